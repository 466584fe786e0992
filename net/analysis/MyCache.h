#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct memcached_st;

// The memcached client of the analysis cache over libmemcached: one handle for the servers of the
// list, and one lock around each get, since the analysis-data worker and the dot-score job share
// it. Its messages go to the log.
class MyCache {
 public:
  MyCache() = default;
  ~MyCache();
  MyCache(const MyCache&) = delete;
  MyCache& operator=(const MyCache&) = delete;

  // Creates the handle and adds the "host:port" servers, then sets the behaviours; -9 for an
  // empty list (no handle), else 0 or the code of the first behaviour refused. A handle made
  // before goes first.
  int AddServers(const std::vector<std::string>& servers);
  // The value of the key up to its first zero byte; "" for an empty key, without servers and on
  // any failure.
  std::string get(std::string_view key);

 private:
  int setProp();

  memcached_st* m_handle = nullptr;
  std::uint32_t m_flags = 0;  // the item flags of each get, not looked at
  std::mutex m_lock;
};

// Hands the list of "host:port" texts to the client.
void ConnectCacheServers(MyCache& cache, const std::vector<std::string>& servers);
// The value of a key; with convert the text is made sound UTF-8 (the program's text), invalid
// bytes replaced.
std::string FetchCacheItem(MyCache& cache, std::string_view key, bool convert);

// Field index of the text split at separator: the whole text at every index when the separator
// does not occur, "" past the last field.
std::string SplitField(std::string_view text, std::string_view separator, int index);
