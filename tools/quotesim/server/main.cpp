// quotesim: the local quote server. Serves the generated market of a seed to terminals on
// 127.0.0.1, raw or through the HTTP POST tunnel.
#include <fmt/format.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimServer.h"
#include "tools/quotesim/server/SimServerKey.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int) { stopRequested = 1; }

struct Options {
  long port = 0;
  long seed = 1;
  long count = 3000;
  std::optional<int> time;             // HHMMSS; the clock of Shanghai without
  std::optional<std::uint32_t> date;   // YYYYMMDD; today in Shanghai without
  std::string keyFile = QUOTESIM_KEY_FILE;
};

constexpr char kUsage[] =
    "usage: quotesim --port N --seed S [--count C] [--date YYYYMMDD] [--time HHMMSS] [--key FILE]\n";

bool ParseNumber(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < low || v > high) return false;
  out = v;
  return true;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    long v = 0;
    if (name == "--port") {
      if (!ParseNumber(value, 0, 65535, o.port)) return false;
    } else if (name == "--seed") {
      if (!ParseNumber(value, 0, 0xFFFFFFFFL, o.seed)) return false;
    } else if (name == "--count") {
      if (!ParseNumber(value, 1, 100000, o.count)) return false;
    } else if (name == "--time") {
      if (!ParseNumber(value, 0, 235959, v)) return false;
      o.time = static_cast<int>(v);
    } else if (name == "--date") {
      if (!ParseNumber(value, 19900101, 29991231, v)) return false;
      o.date = static_cast<std::uint32_t>(v);
    } else if (name == "--key") {
      o.keyFile = value;
    } else {
      return false;
    }
  }
  return true;
}

// The wall clock in Shanghai (UTC+8 all year).
std::tm ShanghaiNow() {
  const std::time_t now = std::time(nullptr) + 8 * 3600;
  std::tm t{};
  gmtime_r(&now, &t);
  return t;
}

int TimeOfDay(const std::tm& t) { return t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec; }
std::uint32_t DateOf(const std::tm& t) {
  return static_cast<std::uint32_t>((t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  CSimServerKey key;
  std::string error;
  if (!key.Load(o.keyFile, error)) {
    fmt::print(stderr, "quotesim: cannot read the key {}: {}\n", o.keyFile, error);
    return 1;
  }
  const std::uint32_t tradingDate = o.date.value_or(DateOf(ShanghaiNow()));
  const CSimMarket market(static_cast<std::uint32_t>(o.seed), static_cast<int>(o.count), tradingDate);
  CSimSession::Clock clock;
  if (o.time) {
    clock.timeOfDay = [t = *o.time] { return t; };
    clock.date = [tradingDate] { return tradingDate; };
  } else {
    clock.timeOfDay = [] { return TimeOfDay(ShanghaiNow()); };
    clock.date = [] { return DateOf(ShanghaiNow()); };
  }

  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  CSimServer server(market, key, clock);
  if (!server.Listen(static_cast<std::uint16_t>(o.port))) {
    fmt::print(stderr, "quotesim: cannot listen on 127.0.0.1:{}: {}\n", o.port, std::strerror(errno));
    return 1;
  }
  fmt::print("quotesim listening on 127.0.0.1:{}\n", server.Port());
  std::fflush(stdout);
  server.Run(stopRequested);
  return 0;
}
