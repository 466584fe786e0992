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
#include <vector>

#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimAnalysisDocuments.h"
#include "tools/quotesim/server/SimDownloadAnswers.h"
#include "tools/quotesim/server/SimPartnerLogin.h"
#include "tools/quotesim/server/SimPartnerNews.h"
#include "tools/quotesim/server/SimServer.h"
#include "tools/quotesim/server/SimServerKey.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t noticeRequested = 0;

void OnStopSignal(int) { stopRequested = 1; }
// SIGUSR1 ends every terminal's session, SIGUSR2 tells them the account logged in elsewhere.
void OnNoticeSignal(int signal) { noticeRequested = signal == SIGUSR1 ? 1 : 2; }

struct Options {
  long port = 0;
  CSimHostProfile host;  // the first host: balancer and data server in one
  std::vector<CSimHostProfile> moreHosts;
  CSimServer::Limits limits;
  long seed = 1;
  long count = 3000;
  std::optional<int> time;             // HHMMSS; the clock of Shanghai without
  bool running = false;                // --start: the clock runs on from time
  std::optional<std::uint32_t> date;   // YYYYMMDD; today in Shanghai without
  std::string keyFile = QUOTESIM_KEY_FILE;
  std::optional<std::uint16_t> newsPort;  // --news-port: the partner's news interface (0: a free port)
  std::string webUser, webPassword;       // --web-login USER:PASSWORD: the partner's login on the news port
  std::string cacheHost;                  // --memcached ADDRESS:PORT: the analysis documents written there
  std::uint16_t cachePort = 0;
};

constexpr char kUsage[] =
    "usage: quotesim --port N --seed S [--count C] [--date YYYYMMDD] [--time|--start HHMMSS] [--key FILE]\n"
    "                [--delay MS] [--load REF/CUR] [--balancer self|none|ADDRESS:PORT]\n"
    "                [--host delay=MS,load=REF/CUR,balancer=...]... [--max-connections N] [--idle-timeout S]\n"
    "                [--download-fault cut|md5] [--package-key FILE] [--news-port N [--web-login USER:PASSWORD]]\n"
    "                [--memcached ADDRESS:PORT]\n"
    "--time stops the clock at a time of day; --start lets it run on from there.\n"
    "Each --host listens on one more free port, standing for one more quote host.\n"
    "--news-port serves the partner's news interface over HTTP (0: on a free port); --web-login adds\n"
    "the partner's login page there, for that one account.\n"
    "--memcached writes the market's analysis documents and dot scores into that memcached first.\n"
    "SIGUSR1 sends every terminal the notice that ends its session, SIGUSR2 the notice that its\n"
    "account logged in elsewhere.\n";

bool ParseNumber(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < low || v > high) return false;
  out = v;
  return true;
}

// "self", "none" or ADDRESS:PORT; self is marked by an empty address.
bool ParseBalancer(const std::string& text, CSimHostProfile& host) {
  if (text == "none") {
    host.dataServer.reset();
    return true;
  }
  if (text == "self") {
    host.dataServer = CSimHostProfile::DataServer{};
    return true;
  }
  const std::size_t colon = text.rfind(':');
  long port = 0;
  if (colon == std::string::npos || colon == 0 || !ParseNumber(text.c_str() + colon + 1, 1, 65535, port)) return false;
  host.dataServer = CSimHostProfile::DataServer{text.substr(0, colon), static_cast<std::uint16_t>(port)};
  return true;
}

bool ParseLoad(const std::string& text, CSimHostProfile& host) {
  const std::size_t slash = text.find('/');
  long reference = 0;
  long current = 0;
  if (slash == std::string::npos || !ParseNumber(text.substr(0, slash).c_str(), 0, 0xFFFFFFFFL, reference) ||
      !ParseNumber(text.c_str() + slash + 1, 0, 0xFFFFFFFFL, current))
    return false;
  host.reference = static_cast<std::uint32_t>(reference);
  host.current = static_cast<std::uint32_t>(current);
  return true;
}

bool ParseHostSetting(const std::string& name, const std::string& value, CSimHostProfile& host) {
  long v = 0;
  if (name == "delay") {
    if (!ParseNumber(value.c_str(), 0, 60000, v)) return false;
    host.delayMs = static_cast<int>(v);
    return true;
  }
  if (name == "load") return ParseLoad(value, host);
  if (name == "balancer") return ParseBalancer(value, host);
  return false;
}

// delay=MS,load=REF/CUR,balancer=...
bool ParseHost(const std::string& settings, CSimHostProfile& host) {
  host.dataServer = CSimHostProfile::DataServer{};
  std::size_t start = 0;
  while (start <= settings.size()) {
    std::size_t end = settings.find(',', start);
    if (end == std::string::npos) end = settings.size();
    const std::string item = settings.substr(start, end - start);
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos || !ParseHostSetting(item.substr(0, eq), item.substr(eq + 1), host)) return false;
    start = end + 1;
  }
  return true;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  o.host.dataServer = CSimHostProfile::DataServer{};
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
    } else if (name == "--time" || name == "--start") {
      if (!ParseNumber(value, 0, 235959, v)) return false;
      o.time = static_cast<int>(v);
      o.running = name == "--start";
    } else if (name == "--date") {
      if (!ParseNumber(value, 19900101, 29991231, v)) return false;
      o.date = static_cast<std::uint32_t>(v);
    } else if (name == "--key") {
      o.keyFile = value;
    } else if (name == "--download-fault") {
      const std::string fault = value;
      if (fault != "cut" && fault != "md5") return false;
      DownloadSettings().fault = fault == "cut" ? SimDownloadFault::kCut : SimDownloadFault::kSpoilMd5;
    } else if (name == "--package-key") {
      DownloadSettings().packageKeyFile = value;
    } else if (name == "--delay" || name == "--load" || name == "--balancer") {
      if (!ParseHostSetting(name.substr(2), value, o.host)) return false;
    } else if (name == "--host") {
      CSimHostProfile host;
      if (!ParseHost(value, host)) return false;
      o.moreHosts.push_back(std::move(host));
    } else if (name == "--news-port") {
      if (!ParseNumber(value, 0, 65535, v)) return false;
      o.newsPort = static_cast<std::uint16_t>(v);
    } else if (name == "--web-login") {
      const std::string pair = value;
      const std::size_t colon = pair.find(':');
      if (colon == 0 || colon == std::string::npos || colon + 1 == pair.size()) return false;
      o.webUser = pair.substr(0, colon);
      o.webPassword = pair.substr(colon + 1);
    } else if (name == "--memcached") {
      const std::string address = value;
      const std::size_t colon = address.rfind(':');
      if (colon == 0 || colon == std::string::npos || !ParseNumber(address.c_str() + colon + 1, 1, 65535, v)) return false;
      o.cacheHost = address.substr(0, colon);
      o.cachePort = static_cast<std::uint16_t>(v);
    } else if (name == "--max-connections") {
      if (!ParseNumber(value, 1, 100000, v)) return false;
      o.limits.maxConnections = static_cast<std::size_t>(v);
    } else if (name == "--idle-timeout") {
      if (!ParseNumber(value, 1, 86400, v)) return false;
      o.limits.idleTimeout = std::chrono::seconds(v);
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
  DownloadSettings().packageKeyFile = QUOTESIM_PACKAGE_KEY_FILE;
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
  std::size_t seeded = 0;
  if (!o.cacheHost.empty()) {
    const std::vector<SimCacheItem> documents = SimAnalysisDocuments(market);
    if (!SeedAnalysisCache(documents, o.cacheHost, o.cachePort, error)) {
      fmt::print(stderr, "quotesim: cannot write the analysis documents into {}:{}: {}\n", o.cacheHost, o.cachePort, error);
      return 1;
    }
    seeded = documents.size();
  }
  CSimSession::Clock clock;
  if (o.time && o.running) {
    // Seconds since the start, added to the starting time.
    const std::time_t started = std::time(nullptr);
    const int from = *o.time / 10000 * 3600 + *o.time / 100 % 100 * 60 + *o.time % 100;
    clock.timeOfDay = [started, from] {
      const int s = static_cast<int>((from + (std::time(nullptr) - started)) % 86400);
      return s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60;
    };
    clock.date = [tradingDate] { return tradingDate; };
  } else if (o.time) {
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
  action.sa_handler = OnNoticeSignal;
  sigaction(SIGUSR1, &action, nullptr);
  sigaction(SIGUSR2, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  CSimServer server(market, key, clock, o.limits);
  if (!server.Listen(static_cast<std::uint16_t>(o.port), o.host)) {
    fmt::print(stderr, "quotesim: cannot listen on 127.0.0.1:{}: {}\n", o.port, std::strerror(errno));
    return 1;
  }
  for (const CSimHostProfile& host : o.moreHosts) {
    if (!server.Listen(0, host)) {
      fmt::print(stderr, "quotesim: cannot listen on 127.0.0.1: {}\n", std::strerror(errno));
      return 1;
    }
  }
  // "self": the balancer names the first host, which is also the data server.
  for (std::size_t i = 0; i < server.HostCount(); ++i) {
    auto& data = server.Profile(i).dataServer;
    if (data && data->address.empty()) *data = {"127.0.0.1", server.Port()};
  }
  for (std::size_t i = 0; i < server.HostCount(); ++i) fmt::print("quotesim listening on 127.0.0.1:{}\n", server.Port(i));
  if (!o.webUser.empty() && !o.newsPort) {
    std::fputs("quotesim: --web-login needs --news-port\n", stderr);
    return 2;
  }
  CSimPartnerLogin login(o.webUser, o.webPassword);
  CSimPartnerNews news(market);
  if (!o.webUser.empty()) news.SetLogin(&login);
  if (o.newsPort) {
    if (!news.Start(*o.newsPort)) {
      fmt::print(stderr, "quotesim: cannot serve the news on 127.0.0.1:{}: {}\n", *o.newsPort, std::strerror(errno));
      return 1;
    }
    fmt::print("quotesim news on 127.0.0.1:{}\n", news.Port());
    if (!o.webUser.empty())
      fmt::print("quotesim login page on http://127.0.0.1:{}{}\n", news.Port(), CSimPartnerLogin::kLoginPath);
  }
  if (seeded != 0) fmt::print("quotesim seeded {} analysis documents into {}:{}\n", seeded, o.cacheHost, o.cachePort);
  std::fflush(stdout);
  server.SetNoticeFlag(&noticeRequested);
  server.Run(stopRequested);
  return 0;
}
