/*
 * Runs real proxy programs as child processes and plays the peers around them on 127.0.0.1. Each
 * Start method passes StartWithRetries a lambda that writes the configuration for a given port and
 * calls Spawn, which forks the program and waits until the port answers. Stop ends the children
 * and deletes their folder, and must have run before the object goes, so the destructor calls it.
 * The two in-process servers each run a thread that polls for 10 ms at a time, so that it soon
 * sees m_stop; their mutex guards what the thread shares with the test.
 */
#include "tests/support/ProxyFixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quotarium::test {

namespace {

using Clock = std::chrono::steady_clock;

// The account the proxies run as when the tests run as root.
bool NobodyIds(uid_t& uid, gid_t& gid) {
  // Without such an account uid and gid stay as they were, and Spawn then keeps the current user.
  const passwd* pw = getpwnam("nobody");
  if (pw == nullptr) return false;
  uid = pw->pw_uid;
  gid = pw->pw_gid;
  return true;
}

// A listening socket on 127.0.0.1 at a free port.
int Listen(std::uint16_t& port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // The port is left at 0, so bind lets the kernel choose one; getsockname then reads the choice
  // back.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  listen(s, 8);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return s;
}

// Reads one zero-terminated field; false on close or when told to stop.
bool ReadUntilZero(int s, std::string& out, const std::atomic<bool>& stop) {
  // Reads one byte at a time so that nothing after the zero is consumed: those bytes belong to the
  // next field or to the relayed stream.
  while (!stop) {
    pollfd p{s, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) continue;
    char c;
    if (recv(s, &c, 1, 0) != 1) return false;
    if (c == 0) return true;
    out.push_back(c);
  }
  return false;
}

// Gives the exit code, 127 when execv fails, or -1 when a signal ended the program. execv does not
// search PATH, so argv[0] has to be a full path.
int RunAndWait(const std::vector<std::string>& argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    execv(args[0], args.data());
    // _exit skips the atexit handlers inherited from the test process, one of which deletes its
    // temporary root.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Probes with a real connection, so the server sees a client that connects and leaves without
// sending a byte.
bool PortOpen(std::uint16_t port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

std::uint16_t FreeLoopbackPort() {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

ProxyProcess::~ProxyProcess() { Stop(); }

// Does nothing while a folder exists. On failure m_dir stays empty, which StartWithRetries checks.
void ProxyProcess::PrepareDir() {
  if (!m_dir.empty()) return;
  std::string tmpl = (std::filesystem::temp_directory_path() / "quotarium-proxy-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) return;
  m_dir = tmpl;
  // mkdtemp creates the folder with mode 0700, which would shut out the other account.
  chmod(m_dir.c_str(), 0755);
}

std::string ProxyProcess::Write(const std::string& name, const std::string& text) {
  const std::string path = m_dir + "/" + name;
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // a program is started on it.
  std::ofstream(path) << text;
  return path;
}

// True once the port accepts a connection; false when the fork fails, the child exits first or 60
// seconds pass. After a timeout the child stays in m_children, so Stop still ends it.
bool ProxyProcess::Spawn(const std::vector<std::string>& argv, std::uint16_t port, const std::string& logName) {
  const std::string logPath = m_dir + "/" + logName;
  m_logs.push_back(logPath);
  uid_t uid = 0;
  gid_t gid = 0;
  const bool drop = geteuid() == 0 && NobodyIds(uid, gid);
  if (drop) {
    // The files were written as root. They and the folder change owner so that the program can
    // read its keys and create its own pid and log files there.
    for (const auto& e : std::filesystem::recursive_directory_iterator(m_dir)) lchown(e.path().c_str(), uid, gid);
    chown(m_dir.c_str(), uid, gid);
  }
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (drop && log >= 0) fchown(log, uid, gid);

  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // Set in the child and again in the parent: whichever runs first, the group exists before Stop
    // signals it by -pid.
    setpgid(0, 0);
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    // The duplicates do not inherit O_CLOEXEC, so they survive execv while the original descriptor
    // closes.
    dup2(log, 1);
    dup2(log, 2);
    // The groups go first, since after setuid the process may no longer change them. If a step
    // fails the child exits with 126 rather than run the program as root.
    if (drop && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
    execv(args[0], args.data());
    _exit(127);
  }
  setpgid(pid, pid);
  if (log >= 0) close(log);
  m_children.push_back(pid);

  const auto end = Clock::now() + std::chrono::seconds(60);
  while (Clock::now() < end) {
    if (PortOpen(port)) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      // This child is already reaped, so its pid must not stay in the list for Stop to signal.
      m_children.pop_back();
      return false;
    }
    usleep(10000);
  }
  return false;
}

// Another process can take the free port before the proxy binds it, hence three attempts, each
// with a new port. Stop deletes the folder between attempts, so start has to write its files anew
// on each call.
bool ProxyProcess::StartWithRetries(const std::function<bool(std::uint16_t)>& start) {
  PrepareDir();
  if (m_dir.empty()) return false;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::uint16_t port = FreeLoopbackPort();
    if (start(port)) {
      m_port = port;
      return true;
    }
    Stop();
    PrepareDir();
  }
  return false;
}

// With -d tinyproxy stays in the foreground, so the pid Spawn watches is that of the proxy itself.
// Without a user there is no BasicAuth line and no password is asked for.
bool ProxyProcess::StartTinyproxy(const std::string& user, const std::string& password) {
  return StartWithRetries([&](std::uint16_t port) {
    std::string conf = "Port " + std::to_string(port) + "\nListen 127.0.0.1\nTimeout 30\nLogLevel Info\n";
    if (!user.empty()) conf += "BasicAuth " + user + " " + password + "\n";
    const std::string path = Write("tinyproxy.conf", conf);
    return Spawn({"/usr/bin/tinyproxy", "-d", "-c", path}, port, "tinyproxy.log");
  });
}

// -N keeps squid in the foreground as the watched child, and -n gives each instance a service name
// of its own, such as sqt40001 for port 40001. The zero shutdown_lifetime lets it end at once on
// SIGTERM, within the five seconds Stop allows.
bool ProxyProcess::StartSquid(const std::string& user, const std::string& password) {
  return StartWithRetries([&](std::uint16_t port) {
    RunAndWait({"/bin/sh", "-c", "echo \"" + user + ":$(openssl passwd -apr1 " + password + ")\" > " + m_dir + "/passwd"});
    const std::string conf = "http_port 127.0.0.1:" + std::to_string(port) + "\npid_filename " + m_dir +
                             "/squid.pid\ncache_log " + m_dir + "/cache.log\naccess_log stdio:" + m_dir +
                             "/access.log\ncoredump_dir " + m_dir +
                             "\ncache deny all\nnetdb_filename none\npinger_enable off\nshutdown_lifetime 0 seconds\n"
                             "auth_param basic program /usr/lib/squid/basic_ncsa_auth " + m_dir +
                             "/passwd\nauth_param basic realm test\nacl authed proxy_auth REQUIRED\n"
                             "http_access allow authed\nhttp_access deny all\n";
    const std::string path = Write("squid.conf", conf);
    return Spawn({"/usr/sbin/squid", "-N", "-n", "sqt" + std::to_string(port), "-f", path}, port, "squid.log");
  });
}

bool ProxyProcess::StartMicrosocks(const std::string& user, const std::string& password) {
  return StartWithRetries([&](std::uint16_t port) {
    std::vector<std::string> argv{"/usr/bin/microsocks", "-i", "127.0.0.1", "-p", std::to_string(port)};
    if (!user.empty()) argv.insert(argv.end(), {"-u", user, "-P", password});
    return Spawn(argv, port, "microsocks.log");
  });
}

// danted is started without its daemon flag, so it stays the watched child, and its stderr lands
// in danted.log.
bool ProxyProcess::StartDante() {
  return StartWithRetries([&](std::uint16_t port) {
    const std::string conf = "logoutput: stderr\ninternal: 127.0.0.1 port = " + std::to_string(port) +
                             "\nexternal: 127.0.0.1\nclientmethod: none\nsocksmethod: none\n"
                             "client pass {\n  from: 127.0.0.0/8 to: 0.0.0.0/0\n}\n"
                             "socks pass {\n  from: 127.0.0.0/8 to: 0.0.0.0/0\n  command: connect\n}\n";
    const std::string path = Write("danted.conf", conf);
    return Spawn({"/usr/sbin/danted", "-f", path, "-p", m_dir + "/danted.pid"}, port, "danted.log");
  });
}

// Takes two children: sshd on a port of its own, then the ssh client, whose -D listener on port is
// the SOCKS proxy. sshd must answer first because the client connects at once.
bool ProxyProcess::StartSshSocks() {
  return StartWithRetries([&](std::uint16_t port) {
    // ssh-keygen asks before it overwrites a key, so keys of an earlier start have to go first.
    std::filesystem::remove(m_dir + "/hostkey");
    std::filesystem::remove(m_dir + "/clientkey");
    std::filesystem::remove(m_dir + "/clientkey.pub");
    if (RunAndWait({"/usr/bin/ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", m_dir + "/hostkey"}) != 0 ||
        RunAndWait({"/usr/bin/ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", m_dir + "/clientkey"}) != 0)
      return false;
    std::filesystem::copy_file(m_dir + "/clientkey.pub", m_dir + "/authorized_keys",
                               std::filesystem::copy_options::overwrite_existing);
    const std::uint16_t sshPort = FreeLoopbackPort();
    const std::string conf = "ListenAddress 127.0.0.1\nPort " + std::to_string(sshPort) + "\nHostKey " + m_dir +
                             "/hostkey\nPidFile " + m_dir + "/sshd.pid\nAuthorizedKeysFile " + m_dir +
                             "/authorized_keys\nStrictModes no\nUsePAM yes\nPasswordAuthentication no\n"
                             "KbdInteractiveAuthentication no\nAllowTcpForwarding yes\nPermitTTY no\n";
    const std::string path = Write("sshd_config", conf);
    // ssh and sshd refuse private keys that others can read.
    chmod((m_dir + "/hostkey").c_str(), 0600);
    chmod((m_dir + "/clientkey").c_str(), 0600);
    if (!Spawn({"/usr/sbin/sshd", "-D", "-e", "-f", path}, sshPort, "sshd.log")) return false;
    // An sshd without root can log in just the user it runs as, so the client names that same
    // account.
    const std::string account = geteuid() == 0 ? "nobody" : (getpwuid(geteuid()) ? getpwuid(geteuid())->pw_name : "");
    // env replaces itself with ssh, so the pid stays the same. ExitOnForwardFailure makes ssh exit
    // when it cannot bind the port, which Spawn reports as a failure and StartWithRetries answers
    // with a new port.
    const bool ok = Spawn({"/usr/bin/env", "HOME=" + m_dir, "/usr/bin/ssh", "-N", "-F", "none", "-D",
                           "127.0.0.1:" + std::to_string(port), "-p", std::to_string(sshPort), "-i",
                           m_dir + "/clientkey", "-o", "BatchMode=yes", "-o", "StrictHostKeyChecking=no", "-o",
                           "UserKnownHostsFile=/dev/null", "-o", "ExitOnForwardFailure=yes", "-o", "LogLevel=ERROR",
                           account + "@127.0.0.1"},
                          port, "ssh.log");
    return ok;
  });
}

// Each group gets SIGTERM, then SIGKILL if its leader has not exited after 5 seconds, then up to 2
// seconds (200 times 10 ms) for the rest of the group. The folder goes last, when the programs no
// longer write to it. A second call finds nothing to do.
void ProxyProcess::Stop() {
  // The last started first (the ssh client before its sshd).
  for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
    const pid_t pid = *it;
    kill(-pid, SIGTERM);
    const auto end = Clock::now() + std::chrono::seconds(5);
    bool exited = false;
    while (Clock::now() < end) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        exited = true;
        break;
      }
      usleep(5000);
    }
    if (!exited) {
      kill(-pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    // Helpers of the group (danted's children, squid's authenticator) end with it.
    for (int i = 0; i < 200 && kill(-pid, 0) == 0; ++i) usleep(10000);
  }
  m_children.clear();
  m_port = 0;
  if (!m_dir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    m_dir.clear();
  }
}

// Joins the logs in the order of the Spawn calls, each under its path; an unreadable file leaves
// just the heading. Call it before Stop, which deletes the files.
std::string ProxyProcess::Log() const {
  std::string all;
  for (const auto& path : m_logs) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    all += "== " + path + "\n" + text.str();
  }
  return all;
}

OriginServer::OriginServer() {
  m_listener = Listen(m_port);
  // Started last, because Run uses the listener.
  m_thread = std::thread([this] { Run(); });
}

OriginServer::~OriginServer() {
  // The thread must have ended before the listener it polls is closed.
  m_stop = true;
  m_thread.join();
  close(m_listener);
  CloseClient();
}

void OriginServer::Run() {
  while (!m_stop) {
    int client;
    {
      // Takes a copy under the lock and polls without it, so Send and CloseClient need not wait
      // for the poll.
      std::lock_guard lock(m_mutex);
      client = m_client;
    }
    pollfd fds[2] = {{m_listener, POLLIN, 0}, {client, POLLIN, 0}};
    if (poll(fds, client >= 0 ? 2 : 1, 10) <= 0) continue;
    if (fds[0].revents & POLLIN) {
      const int accepted = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (accepted >= 0) {
        std::lock_guard lock(m_mutex);
        // A new client replaces the current one, and the record starts afresh in the same locked
        // step.
        if (m_client >= 0) close(m_client);
        m_client = accepted;
        m_received.clear();
        ++m_accepted;
      }
      // The copied client may just have been closed, so its poll result is no longer used.
      continue;
    }
    if (client >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      char chunk[8192];
      const ssize_t n = recv(client, chunk, sizeof chunk, 0);
      std::lock_guard lock(m_mutex);
      // The test may have closed this client during recv; what was read is then dropped.
      if (m_client != client) continue;
      if (n > 0) {
        m_received.append(chunk, static_cast<std::size_t>(n));
      } else {
        close(m_client);
        m_client = -1;
      }
    }
  }
}

std::string OriginServer::Received() const {
  std::lock_guard lock(m_mutex);
  return m_received;
}

void OriginServer::ClearReceived() {
  std::lock_guard lock(m_mutex);
  m_received.clear();
}

bool OriginServer::Send(const std::string& bytes) {
  std::lock_guard lock(m_mutex);
  if (m_client < 0) return false;
  // MSG_NOSIGNAL turns a connection closed by the peer into an error; otherwise SIGPIPE would end
  // the test process. A partial send counts as failure.
  return send(m_client, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

void OriginServer::CloseClient(bool reset) {
  std::lock_guard lock(m_mutex);
  if (m_client >= 0 && reset) {
    // Lingering for zero seconds makes close send a reset instead of the normal end of the
    // connection.
    const linger abort{1, 0};
    setsockopt(m_client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  }
  if (m_client >= 0) close(m_client);
  m_client = -1;
}

Socks4aNamePeer::Socks4aNamePeer(std::string name, std::uint16_t targetPort)
    : m_name(std::move(name)), m_targetPort(targetPort) {
  m_listener = Listen(m_port);
  m_thread = std::thread([this] { Run(); });
}

Socks4aNamePeer::~Socks4aNamePeer() {
  m_stop = true;
  m_thread.join();
  close(m_listener);
}

std::string Socks4aNamePeer::RequestedName() const {
  std::lock_guard lock(m_mutex);
  return m_requested;
}

// Serves a single client: reads its request, answers, relays and ends.
void Socks4aNamePeer::Run() {
  int client = -1;
  while (!m_stop && client < 0) {
    pollfd p{m_listener, POLLIN, 0};
    if (poll(&p, 1, 10) > 0) client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
  }
  if (client < 0) return;
  // 04 01, port, 0.0.0.x, user id, 00, name, 00.
  unsigned char head[8];
  std::size_t got = 0;
  // TCP may deliver the 8 bytes in pieces, so they are collected until the head is full.
  while (!m_stop && got < sizeof head) {
    pollfd p{client, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) continue;
    const ssize_t n = recv(client, head + got, sizeof head - got, 0);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  std::string user, name;
  const bool request = got == sizeof head && head[0] == 4 && head[1] == 1 && head[4] == 0 && head[5] == 0 &&
                       head[6] == 0 && head[7] != 0 && ReadUntilZero(client, user, m_stop) &&
                       ReadUntilZero(client, name, m_stop);
  {
    std::lock_guard lock(m_mutex);
    // Stored for refused names too, so a test can see what was asked.
    m_requested = name;
  }
  int target = -1;
  if (request && name == m_name) {
    target = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(m_targetPort);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(target, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      close(target);
      target = -1;
    }
  }
  // 0x5A grants the request, 0x5B rejects it, also when the target cannot be reached.
  const unsigned char reply[8] = {0, static_cast<unsigned char>(target >= 0 ? 0x5A : 0x5B), 0, 0, 0, 0, 0, 0};
  send(client, reply, sizeof reply, MSG_NOSIGNAL);
  while (!m_stop && target >= 0) {
    pollfd fds[2] = {{client, POLLIN, 0}, {target, POLLIN, 0}};
    if (poll(fds, 2, 10) <= 0) continue;
    char chunk[8192];
    bool open = true;
    // Entry 0 is the client and 1 the target, so 1 - i is the other side. An end or error on
    // either side stops the relay in both directions.
    for (int i = 0; i < 2 && open; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = recv(fds[i].fd, chunk, sizeof chunk, 0);
      open = n > 0 && send(fds[1 - i].fd, chunk, static_cast<std::size_t>(n), MSG_NOSIGNAL) == n;
    }
    if (!open) break;
  }
  if (target >= 0) close(target);
  close(client);
}

}  // namespace quotarium::test
