#include "platform/ui/desktop/RegisteredMessage.h"

#include <map>
#include <mutex>

UINT RegisterWindowMessage(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, UINT> numbers;
  if (name.empty()) return 0;
  std::lock_guard lock(mutex);
  auto [it, added] = numbers.emplace(name, 0xC000 + static_cast<UINT>(numbers.size()));
  if (it->second > 0xFFFF) return 0;
  return it->second;
}
