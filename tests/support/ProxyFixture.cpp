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

// The account the proxies run as when the tests run as root.
bool NobodyIds(uid_t& uid, gid_t& gid) {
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
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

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

void ProxyProcess::PrepareDir() {
  if (!dir_.empty()) return;
  std::string tmpl = (std::filesystem::temp_directory_path() / "quotarium-proxy-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) return;
  dir_ = tmpl;
  chmod(dir_.c_str(), 0755);
}

std::string ProxyProcess::Write(const std::string& name, const std::string& text) {
  const std::string path = dir_ + "/" + name;
  std::ofstream(path) << text;
  return path;
}

bool ProxyProcess::Spawn(const std::vector<std::string>& argv, std::uint16_t port, const std::string& logName) {
  const std::string logPath = dir_ + "/" + logName;
  logs_.push_back(logPath);
  uid_t uid = 0;
  gid_t gid = 0;
  const bool drop = geteuid() == 0 && NobodyIds(uid, gid);
  if (drop) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_)) lchown(e.path().c_str(), uid, gid);
    chown(dir_.c_str(), uid, gid);
  }
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (drop && log >= 0) fchown(log, uid, gid);

  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    setpgid(0, 0);
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(log, 1);
    dup2(log, 2);
    if (drop && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
    execv(args[0], args.data());
    _exit(127);
  }
  setpgid(pid, pid);
  if (log >= 0) close(log);
  children_.push_back(pid);

  const auto end = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < end) {
    if (PortOpen(port)) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      children_.pop_back();
      return false;
    }
    usleep(10000);
  }
  return false;
}

bool ProxyProcess::StartWithRetries(const std::function<bool(std::uint16_t)>& start) {
  PrepareDir();
  if (dir_.empty()) return false;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::uint16_t port = FreeLoopbackPort();
    if (start(port)) {
      port_ = port;
      return true;
    }
    Stop();
    PrepareDir();
  }
  return false;
}

bool ProxyProcess::StartTinyproxy(const std::string& user, const std::string& password) {
  return StartWithRetries([&](std::uint16_t port) {
    std::string conf = "Port " + std::to_string(port) + "\nListen 127.0.0.1\nTimeout 30\nLogLevel Info\n";
    if (!user.empty()) conf += "BasicAuth " + user + " " + password + "\n";
    const std::string path = Write("tinyproxy.conf", conf);
    return Spawn({"/usr/bin/tinyproxy", "-d", "-c", path}, port, "tinyproxy.log");
  });
}

bool ProxyProcess::StartSquid(const std::string& user, const std::string& password) {
  return StartWithRetries([&](std::uint16_t port) {
    RunAndWait({"/bin/sh", "-c", "echo \"" + user + ":$(openssl passwd -apr1 " + password + ")\" > " + dir_ + "/passwd"});
    const std::string conf = "http_port 127.0.0.1:" + std::to_string(port) + "\npid_filename " + dir_ +
                             "/squid.pid\ncache_log " + dir_ + "/cache.log\naccess_log stdio:" + dir_ +
                             "/access.log\ncoredump_dir " + dir_ +
                             "\ncache deny all\nnetdb_filename none\npinger_enable off\nshutdown_lifetime 0 seconds\n"
                             "auth_param basic program /usr/lib/squid/basic_ncsa_auth " + dir_ +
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

bool ProxyProcess::StartDante() {
  return StartWithRetries([&](std::uint16_t port) {
    const std::string conf = "logoutput: stderr\ninternal: 127.0.0.1 port = " + std::to_string(port) +
                             "\nexternal: 127.0.0.1\nclientmethod: none\nsocksmethod: none\n"
                             "client pass {\n  from: 127.0.0.0/8 to: 0.0.0.0/0\n}\n"
                             "socks pass {\n  from: 127.0.0.0/8 to: 0.0.0.0/0\n  command: connect\n}\n";
    const std::string path = Write("danted.conf", conf);
    return Spawn({"/usr/sbin/danted", "-f", path, "-p", dir_ + "/danted.pid"}, port, "danted.log");
  });
}

bool ProxyProcess::StartSshSocks() {
  return StartWithRetries([&](std::uint16_t port) {
    std::filesystem::remove(dir_ + "/hostkey");
    std::filesystem::remove(dir_ + "/clientkey");
    std::filesystem::remove(dir_ + "/clientkey.pub");
    if (RunAndWait({"/usr/bin/ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", dir_ + "/hostkey"}) != 0 ||
        RunAndWait({"/usr/bin/ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", dir_ + "/clientkey"}) != 0)
      return false;
    std::filesystem::copy_file(dir_ + "/clientkey.pub", dir_ + "/authorized_keys",
                               std::filesystem::copy_options::overwrite_existing);
    const std::uint16_t sshPort = FreeLoopbackPort();
    const std::string conf = "ListenAddress 127.0.0.1\nPort " + std::to_string(sshPort) + "\nHostKey " + dir_ +
                             "/hostkey\nPidFile " + dir_ + "/sshd.pid\nAuthorizedKeysFile " + dir_ +
                             "/authorized_keys\nStrictModes no\nUsePAM yes\nPasswordAuthentication no\n"
                             "KbdInteractiveAuthentication no\nAllowTcpForwarding yes\nPermitTTY no\n";
    const std::string path = Write("sshd_config", conf);
    chmod((dir_ + "/hostkey").c_str(), 0600);
    chmod((dir_ + "/clientkey").c_str(), 0600);
    if (!Spawn({"/usr/sbin/sshd", "-D", "-e", "-f", path}, sshPort, "sshd.log")) return false;
    const std::string account = geteuid() == 0 ? "nobody" : (getpwuid(geteuid()) ? getpwuid(geteuid())->pw_name : "");
    const bool ok = Spawn({"/usr/bin/env", "HOME=" + dir_, "/usr/bin/ssh", "-N", "-F", "none", "-D",
                           "127.0.0.1:" + std::to_string(port), "-p", std::to_string(sshPort), "-i",
                           dir_ + "/clientkey", "-o", "BatchMode=yes", "-o", "StrictHostKeyChecking=no", "-o",
                           "UserKnownHostsFile=/dev/null", "-o", "ExitOnForwardFailure=yes", "-o", "LogLevel=ERROR",
                           account + "@127.0.0.1"},
                          port, "ssh.log");
    return ok;
  });
}

void ProxyProcess::Stop() {
  // The last started first (the ssh client before its sshd).
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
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
  children_.clear();
  port_ = 0;
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    dir_.clear();
  }
}

std::string ProxyProcess::Log() const {
  std::string all;
  for (const auto& path : logs_) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    all += "== " + path + "\n" + text.str();
  }
  return all;
}

OriginServer::OriginServer() {
  listener_ = Listen(port_);
  thread_ = std::thread([this] { Run(); });
}

OriginServer::~OriginServer() {
  stop_ = true;
  thread_.join();
  close(listener_);
  CloseClient();
}

void OriginServer::Run() {
  while (!stop_) {
    int client;
    {
      std::lock_guard lock(mutex_);
      client = client_;
    }
    pollfd fds[2] = {{listener_, POLLIN, 0}, {client, POLLIN, 0}};
    if (poll(fds, client >= 0 ? 2 : 1, 10) <= 0) continue;
    if (fds[0].revents & POLLIN) {
      const int accepted = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (accepted >= 0) {
        std::lock_guard lock(mutex_);
        if (client_ >= 0) close(client_);
        client_ = accepted;
        received_.clear();
        ++accepted_;
      }
      continue;
    }
    if (client >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      char chunk[8192];
      const ssize_t n = recv(client, chunk, sizeof chunk, 0);
      std::lock_guard lock(mutex_);
      if (client_ != client) continue;
      if (n > 0) {
        received_.append(chunk, static_cast<std::size_t>(n));
      } else {
        close(client_);
        client_ = -1;
      }
    }
  }
}

std::string OriginServer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

void OriginServer::ClearReceived() {
  std::lock_guard lock(mutex_);
  received_.clear();
}

bool OriginServer::Send(const std::string& bytes) {
  std::lock_guard lock(mutex_);
  if (client_ < 0) return false;
  return send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

void OriginServer::CloseClient(bool reset) {
  std::lock_guard lock(mutex_);
  if (client_ >= 0 && reset) {
    const linger abort{1, 0};
    setsockopt(client_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  }
  if (client_ >= 0) close(client_);
  client_ = -1;
}

Socks4aNamePeer::Socks4aNamePeer(std::string name, std::uint16_t targetPort)
    : name_(std::move(name)), targetPort_(targetPort) {
  listener_ = Listen(port_);
  thread_ = std::thread([this] { Run(); });
}

Socks4aNamePeer::~Socks4aNamePeer() {
  stop_ = true;
  thread_.join();
  close(listener_);
}

std::string Socks4aNamePeer::RequestedName() const {
  std::lock_guard lock(mutex_);
  return requested_;
}

void Socks4aNamePeer::Run() {
  int client = -1;
  while (!stop_ && client < 0) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 10) > 0) client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  }
  if (client < 0) return;
  // 04 01, port, 0.0.0.x, user id, 00, name, 00.
  unsigned char head[8];
  std::size_t got = 0;
  while (!stop_ && got < sizeof head) {
    pollfd p{client, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) continue;
    const ssize_t n = recv(client, head + got, sizeof head - got, 0);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  std::string user, name;
  const bool request = got == sizeof head && head[0] == 4 && head[1] == 1 && head[4] == 0 && head[5] == 0 &&
                       head[6] == 0 && head[7] != 0 && ReadUntilZero(client, user, stop_) &&
                       ReadUntilZero(client, name, stop_);
  {
    std::lock_guard lock(mutex_);
    requested_ = name;
  }
  int target = -1;
  if (request && name == name_) {
    target = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(targetPort_);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(target, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      close(target);
      target = -1;
    }
  }
  const unsigned char reply[8] = {0, static_cast<unsigned char>(target >= 0 ? 0x5A : 0x5B), 0, 0, 0, 0, 0, 0};
  send(client, reply, sizeof reply, MSG_NOSIGNAL);
  while (!stop_ && target >= 0) {
    pollfd fds[2] = {{client, POLLIN, 0}, {target, POLLIN, 0}};
    if (poll(fds, 2, 10) <= 0) continue;
    char chunk[8192];
    bool open = true;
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
