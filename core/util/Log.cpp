#include "core/util/Log.h"

#include <fmt/format.h>

#include <cstdarg>
#include <mutex>

#include "platform/base/Clock.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"

namespace {

// Drops a UTF-8 character cut off at the end of text.
void TrimPartialCharacter(std::string& text) {
  std::size_t n = text.size();
  std::size_t lead = n;
  while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80 && n - lead < 3) --lead;
  if (lead == 0) return;
  unsigned char c = static_cast<unsigned char>(text[lead - 1]);
  std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  if (n - (lead - 1) < need) text.resize(lead - 1);
}

}  // namespace

CLogFile::~CLogFile() { CloseLocked(); }

int CLogFile::Open() {
  std::lock_guard guard(m_lock);
  CloseLocked();
  std::string path = FindPathNoCase(JoinPath(GetProgramFolder(), "ZtLog.txt"));
  if (path.empty() || !FileExists(path)) return 0;
  m_file = std::fopen(path.c_str(), "ae");
  if (m_file == nullptr) return -1;
  std::fseek(m_file, 0, SEEK_END);
  return 1;
}

int CLogFile::Write(const char* format, ...) {
  std::lock_guard guard(m_lock);
  if (m_file == nullptr) return 0;
  std::string message(kMaxMessage + 1, '\0');
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(message.data(), message.size(), format, args);
  va_end(args);
  if (n < 0) return 0;
  if (static_cast<std::size_t>(n) > kMaxMessage) {
    message.resize(kMaxMessage);
    TrimPartialCharacter(message);
  } else {
    message.resize(static_cast<std::size_t>(n));
  }
  SYSTEMTIME t{};
  GetLocalTime(&t);
  std::string entry = fmt::format("[{}/{}/{} {:02}:{:02}:{:02} <{}>]: {} ", t.wYear, t.wMonth, t.wDay, t.wHour,
                                  t.wMinute, t.wSecond, static_cast<int>(GetTickCount()), message);
  std::fwrite(entry.data(), 1, entry.size(), m_file);
  std::fflush(m_file);
  return 1;
}

void CLogFile::Close() {
  std::lock_guard guard(m_lock);
  CloseLocked();
}

void CLogFile::CloseLocked() {
  if (m_file == nullptr) return;
  std::fclose(m_file);
  m_file = nullptr;
}

CLogFile& GetLogFile() {
  static CLogFile log;
  return log;
}
