/*
 * Wraps a libmemcached handle for reading the analysis cache. AddServers builds a fresh handle,
 * pushes the servers and then applies the table of behaviours through setProp; get reads one
 * value, and FetchCacheItem can repair its UTF-8 afterwards. AddServers and get take the same
 * lock, because the handle must not be replaced or used by another thread during a call.
 */
#include "net/analysis/MyCache.h"

#include <libmemcached/memcached.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/util/Log.h"
#include "platform/base/Encoding.h"

namespace {

struct Behaviour {
  memcached_behavior_t behaviour;
  std::uint64_t value;
  const char* failure;  // the log's text when it is refused, or null
};

// By name: libmemcached builds number their behaviours differently.
constexpr Behaviour kBehaviours[] = {
    {MEMCACHED_BEHAVIOR_BINARY_PROTOCOL, 0, "set MEMCACHED_BEHAVIOR_BINARY_PROTOCOL fail"},
    {MEMCACHED_BEHAVIOR_NOREPLY, 1, "[MyCache::setProp]Error:memcached_behavior_set MEMCACHED_BEHAVIOR_NOREPLY fail"},
    {MEMCACHED_BEHAVIOR_KETAMA_WEIGHTED, 1,
     "[MyCache::setProp]Error:memcached_behavior_set MEMCACHED_BEHAVIOR_KETAMA_WEIGHTED fail"},
    {MEMCACHED_BEHAVIOR_CONNECT_TIMEOUT, 10000, nullptr},
    {MEMCACHED_BEHAVIOR_SND_TIMEOUT, 10000, nullptr},
    {MEMCACHED_BEHAVIOR_RCV_TIMEOUT, 10000, nullptr},
};

}  // namespace

MyCache::~MyCache() {
  if (m_handle != nullptr) memcached_free(m_handle);
}

int MyCache::AddServers(const std::vector<std::string>& servers) {
  if (servers.empty()) return -9;
  const std::lock_guard lock(m_lock);
  if (m_handle != nullptr) memcached_free(m_handle);
  m_handle = memcached_create(nullptr);
  memcached_server_st* list = nullptr;
  for (const std::string& server : servers) {
    const std::string host = SplitField(server, ":", 0);
    // SplitField returns a text without a colon whole at both indexes, so the bare name "cache"
    // gives port 0.
    const int port = std::atoi(SplitField(server, ":", 1).c_str());
    memcached_return_t rc = MEMCACHED_SUCCESS;
    // The append may move the list, so its result has to replace the pointer on each turn.
    list = memcached_server_list_append(list, host.c_str(), static_cast<in_port_t>(port), &rc);
  }
  const memcached_return_t rc = memcached_server_push(m_handle, list);
  if (rc != MEMCACHED_SUCCESS)
    GetLogFile().Write("Couldn't add server: %s\n", memcached_strerror(m_handle, rc));
  else
    GetLogFile().Write("Server push sucessful!\n");
  // The push copies the servers into the handle, so the list is freed here whether or not it
  // succeeded.
  memcached_server_free(list);
  return setProp();
}

int MyCache::setProp() {
  // Entries are applied in table order and the first refusal ends the loop, leaving the later ones
  // unset.
  for (const Behaviour& b : kBehaviours) {
    const memcached_return_t rc = memcached_behavior_set(m_handle, b.behaviour, b.value);
    if (rc == MEMCACHED_SUCCESS) continue;
    if (b.failure != nullptr) GetLogFile().Write("%s\n", b.failure);
    return rc;
  }
  return 0;
}

std::string MyCache::get(std::string_view key) {
  if (key.empty()) return {};
  const std::lock_guard lock(m_lock);
  if (m_handle == nullptr) return {};
  std::size_t length = 0;
  memcached_return_t rc = MEMCACHED_SUCCESS;
  char* value = memcached_get(m_handle, key.data(), key.size(), &length, &m_flags, &rc);
  std::string result;
  if (rc != MEMCACHED_SUCCESS) {
    GetLogFile().Write("memcached_get error=%d|%s\n", static_cast<int>(rc), memcached_strerror(m_handle, rc));
  } else if (value != nullptr) {
    result.assign(value, strnlen(value, length));
  }
  // memcached_get hands over a malloc'ed value that the caller must free; after a miss it is null,
  // which free accepts.
  std::free(value);
  return result;
}

void ConnectCacheServers(MyCache& cache, const std::vector<std::string>& servers) { cache.AddServers(servers); }

std::string FetchCacheItem(MyCache& cache, std::string_view key, bool convert) {
  std::string value = cache.get(key);
  return convert ? RepairUtf8(value) : value;
}

std::string SplitField(std::string_view text, std::string_view separator, int index) {
  if (separator.empty() || text.find(separator) == std::string_view::npos) return std::string(text);
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    const std::size_t next = text.find(separator, start);
    if (next == std::string_view::npos) return {};
    start = next + separator.size();
  }
  // For "a:b" at index 1, start is 2 and no further separator is found; substr then cuts the huge
  // count down to the end and gives "b".
  return std::string(text.substr(start, text.find(separator, start) - start));
}
