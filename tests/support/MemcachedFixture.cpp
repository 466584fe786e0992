/*
 * Runs a memcached child process for a test and talks to it through a libmemcached client. The
 * constructor looks for a free port, starts the child and creates the client only once the port
 * answers. If that fails the pid stays -1 and the client null, so Started() has to be checked
 * before the other calls. The destructor frees the client, then kills and reaps the child.
 */
#include "tests/support/MemcachedFixture.h"

#include <fcntl.h>
#include <libmemcached/memcached.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "tests/support/ProxyFixture.h"

namespace quotarium::test {

namespace {

// Starts memcached on the port; the child's pid once the port answers, else -1.
pid_t Spawn(std::uint16_t port) {
  std::vector<std::string> argv{"/usr/bin/memcached", "-l", "127.0.0.1", "-p", std::to_string(port), "-m", "64"};
  // memcached refuses to run as root unless a user is named.
  if (geteuid() == 0) argv.insert(argv.end(), {"-u", "nobody"});
  std::vector<char*> args;
  // The pointers lead into argv's strings, so they are taken only after argv has its final size.
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execv(args[0], args.data());
    // Reached only when execv fails. _exit leaves the parent's buffers and exit handlers alone,
    // and the parent sees the child's end in its waitpid loop.
    _exit(127);
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    if (PortOpen(port)) return pid;
    int status = 0;
    // The child has ended, for instance because the port was taken. It is reaped here, so its pid
    // must not be used again.
    if (waitpid(pid, &status, WNOHANG) == pid) return -1;
    usleep(5000);
  }
  // Ten seconds without an answer: the child is removed so that the next attempt leaves no process
  // behind.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

}  // namespace

MemcachedServer::MemcachedServer() {
  // A free port found a moment ago may be taken by another test by then: others are tried.
  for (int attempt = 0; attempt < 5 && m_pid < 0; ++attempt) {
    m_port = FreeLoopbackPort();
    m_pid = Spawn(m_port);
  }
  if (m_pid < 0) return;
  m_client = memcached_create(nullptr);
  memcached_server_add(m_client, "127.0.0.1", m_port);
}

MemcachedServer::~MemcachedServer() {
  if (m_client != nullptr) memcached_free(m_client);
  // The check is needed: kill with -1 would signal every process the user may signal.
  if (m_pid <= 0) return;
  kill(m_pid, SIGKILL);  // a graceful stop waits a second for its worker threads
  waitpid(m_pid, nullptr, 0);
}

std::string MemcachedServer::Address() const { return "127.0.0.1:" + std::to_string(m_port); }

void MemcachedServer::WriteHostFile(const std::string& path) const {
  // Binary mode keeps the CRLF line ends as written, and the temporary stream is closed before the
  // function returns.
  std::ofstream(path, std::ios::binary) << "[Host]\r\nQSCount=1\r\nQSIP1=127.0.0.1\r\nQSPort1=" << m_port << "\r\n";
}

bool MemcachedServer::Set(const std::string& key, const std::string& value) {
  // The two zeros are expiry and flags: the item doesn't expire.
  return memcached_set(m_client, key.data(), key.size(), value.data(), value.size(), 0, 0) == MEMCACHED_SUCCESS;
}

// Gives 0 for a failed query as well as for a true zero, so a test should compare with a count it
// expects to be higher.
std::uint64_t MemcachedServer::Statistic(const char* name) {
  memcached_return_t rc = MEMCACHED_SUCCESS;
  memcached_stat_st* stats = memcached_stat(m_client, nullptr, &rc);
  if (stats == nullptr) return 0;
  char* value = memcached_stat_get_value(m_client, stats, name, &rc);
  const std::uint64_t n = value != nullptr ? std::strtoull(value, nullptr, 10) : 0;
  // The value is allocated by the library for the caller, apart from the statistics, so both are
  // released.
  std::free(value);
  memcached_stat_free(m_client, stats);
  return n;
}

std::uint64_t MemcachedServer::Gets() { return Statistic("cmd_get"); }
std::uint64_t MemcachedServer::Hits() { return Statistic("get_hits"); }

void MemcachedServer::Pause() { kill(m_pid, SIGSTOP); }

void MemcachedServer::Resume() { kill(m_pid, SIGCONT); }

}  // namespace quotarium::test
