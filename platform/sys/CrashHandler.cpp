#include "platform/sys/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/sys/Thread.h"

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS};

CrashReporter g_reporter = nullptr;
char g_version[128] = "";
long g_zoneOffset = 0;  // seconds east of UTC
std::atomic<DWORD> g_reportOwner{0};
char g_altStack[64 * 1024];

void WriteAll(int fd, const char* text, std::size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, text, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text += w;
    n -= static_cast<std::size_t>(w);
  }
}

void WriteText(int fd, const char* text) { WriteAll(fd, text, strlen(text)); }

// Days since 1970-01-01 to a civil date.
void CivilFromDays(long z, int* y, int* m, int* d) {
  z += 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long doe = z - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = static_cast<int>(yoe + era * 400 + (*m <= 2 ? 1 : 0));
}

void OnFatalSignal(int sig, siginfo_t*, void*) {
  const char* name = sigabbrev_np(sig);
  char reason[64];
  CrashText(reason, sizeof reason).Add("signal ").Add(sig).Add(" (SIG").Add(name ? name : "?").Add(")");
  if (g_reporter != nullptr) g_reporter(reason);
  // The handler was installed to run once: the signal now ends the process as it would have.
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

CrashText::CrashText(char* buffer, std::size_t size) : m_buffer(buffer), m_size(size), m_fits(size > 0) {
  if (m_size > 0) m_buffer[0] = '\0';
}

CrashText& CrashText::Add(const char* text) {
  for (; *text != '\0'; ++text) {
    if (m_length + 1 >= m_size) {
      m_fits = false;
      break;
    }
    m_buffer[m_length++] = *text;
  }
  if (m_size > 0) m_buffer[m_length] = '\0';
  return *this;
}

CrashText& CrashText::Add(long value, int width) {
  char digits[32];
  int n = 0;
  unsigned long v = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0 && n < 30);
  while (n < width && n < 30) digits[n++] = '0';
  if (value < 0) digits[n++] = '-';
  char text[32];
  for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
  text[n] = '\0';
  return Add(text);
}

CrashTime CrashLocalTime() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  long t = static_cast<long>(ts.tv_sec) + g_zoneOffset;
  long days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
  long secs = t - days * 86400;
  CrashTime ct{};
  CivilFromDays(days, &ct.year, &ct.month, &ct.day);
  ct.hour = static_cast<int>(secs / 3600);
  ct.minute = static_cast<int>(secs / 60 % 60);
  ct.second = static_cast<int>(secs % 60);
  return ct;
}

bool WriteCrashReport(const char* path, const char* reason) {
  // One report at a time; a thread that crashes while writing its own report does not wait.
  const DWORD me = GetCurrentThreadId();
  DWORD owner = 0;
  while (!g_reportOwner.compare_exchange_weak(owner, me)) {
    if (owner == me) return false;
    owner = 0;
    sched_yield();
  }
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    int saved = errno;
    g_reportOwner.store(0);
    errno = saved;
    return false;
  }
  CrashTime t = CrashLocalTime();
  char head[1024];
  CrashText(head, sizeof head)
      .Add("Crash report\nReason: ").Add(reason)
      .Add("\nVersion: ").Add(g_version)
      .Add("\nProcess: ").Add(static_cast<long>(GetCurrentProcessId()))
      .Add("\nThread: ").Add(static_cast<long>(me))
      .Add("\nTime: ").Add(t.year, 4).Add("-").Add(t.month, 2).Add("-").Add(t.day, 2)
      .Add(" ").Add(t.hour, 2).Add(":").Add(t.minute, 2).Add(":").Add(t.second, 2)
      .Add("\nBacktrace:\n");
  WriteText(fd, head);
  void* frames[64];
  int n = backtrace(frames, 64);
  backtrace_symbols_fd(frames, n, fd);
  bool ok = fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  g_reportOwner.store(0);
  return ok;
}

void WriteToStdout(const char* text) { WriteText(STDOUT_FILENO, text); }

void InstallCrashHandler(CrashReporter reporter, const char* version) {
  g_reporter = reporter;
  CrashText(g_version, sizeof g_version).Add(version != nullptr ? version : "");
  time_t now = time(nullptr);
  struct tm tm {};
  localtime_r(&now, &tm);
  g_zoneOffset = tm.tm_gmtoff;
  // Loads the unwinder now; inside a handler it must not be loaded for the first time.
  void* frames[4];
  backtrace(frames, 4);

  stack_t alt{};
  alt.ss_sp = g_altStack;
  alt.ss_size = sizeof g_altStack;
  sigaltstack(&alt, nullptr);  // a handler for a stack overflow needs a stack of its own
  struct sigaction sa {};
  sa.sa_sigaction = OnFatalSignal;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&sa.sa_mask);
  for (int sig : kFatalSignals) sigaction(sig, &sa, nullptr);
}
