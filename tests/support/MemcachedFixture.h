#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

struct memcached_st;

namespace quotarium::test {

// A real memcached of the system, started as a child on a free loopback port (as nobody when the
// tests run as root) and stopped with the object; its items are written with memcached_set and
// its get statistics read back, through a client of its own.
class MemcachedServer {
 public:
  MemcachedServer();
  ~MemcachedServer();
  MemcachedServer(const MemcachedServer&) = delete;
  MemcachedServer& operator=(const MemcachedServer&) = delete;

  bool Started() const { return m_pid > 0; }
  std::uint16_t Port() const { return m_port; }
  // "127.0.0.1:port".
  std::string Address() const;
  // A qshost.ini naming this one server, written at path.
  void WriteHostFile(const std::string& path) const;

  bool Set(const std::string& key, const std::string& value);
  // The server's count of keys asked for (cmd_get), and of those found (get_hits).
  std::uint64_t Gets();
  std::uint64_t Hits();
  // Holds the server still (SIGSTOP): connections stay and nothing is answered until Resume.
  void Pause();
  void Resume();

 private:
  std::uint64_t Statistic(const char* name);

  pid_t m_pid = -1;
  std::uint16_t m_port = 0;
  memcached_st* m_client = nullptr;
};

}  // namespace quotarium::test
