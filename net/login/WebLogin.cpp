#include "net/login/WebLogin.h"

#include <cctype>

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The host of an address of the scheme (after "scheme://", before any port, path, query or
// fragment; user information is not allowed).
bool HostOf(std::string_view address, std::string_view scheme, std::string& host) {
  const std::string lower = Lower(address);
  const std::string prefix = std::string(scheme) + "://";
  if (lower.rfind(prefix, 0) != 0) return false;
  std::string_view rest = std::string_view(lower).substr(prefix.size());
  const std::size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  if (authority.find('@') != std::string_view::npos || authority.empty()) return false;
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = std::string(authority.substr(1, close - 1));
  } else {
    host = std::string(authority.substr(0, authority.find(':')));
  }
  return !host.empty();
}

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  // 127.0.0.0/8 in dotted form.
  if (host.rfind("127.", 0) != 0) return false;
  int parts = 0;
  std::size_t start = 0;
  while (start <= host.size()) {
    std::size_t dot = host.find('.', start);
    if (dot == std::string::npos) dot = host.size();
    const std::string_view part = std::string_view(host).substr(start, dot - start);
    if (part.empty() || part.size() > 3) return false;
    int v = 0;
    for (char c : part) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      v = v * 10 + (c - '0');
    }
    if (v > 255) return false;
    ++parts;
    start = dot + 1;
  }
  return parts == 4;
}

}  // namespace

bool IsAllowedLoginAddress(std::string_view address) {
  std::string host;
  if (HostOf(address, "https", host)) return true;
  return HostOf(address, "http", host) && IsLoopbackHost(host);
}

bool IsAccountAddress(std::string_view current, std::string_view account) {
  return !account.empty() && current == account;
}

int ParseAccountAnswer(std::string_view answer,
                       const std::function<void(const std::string& user, const std::string& password)>& found) {
  int handed = 0;
  std::size_t start = 0;
  while (start < answer.size()) {
    std::size_t end = answer.find('\n', start);
    if (end == std::string_view::npos) end = answer.size();
    std::string_view line = answer.substr(start, end - start);
    start = end + 1;
    const std::size_t at = line.find("result");
    if (at == std::string_view::npos || at + 8 > line.size()) continue;
    std::string_view value = line.substr(at + 8);
    const std::size_t quote = value.find('\'');
    if (quote == std::string_view::npos) continue;
    value = value.substr(0, quote);
    const std::size_t tilde = value.find('~');
    if (tilde == std::string_view::npos)
      found(std::string(), std::string(value));
    else
      found(std::string(value.substr(0, tilde)), std::string(value.substr(tilde + 1)));
    ++handed;
  }
  return handed;
}

WebAccount& CurrentWebAccount() {
  static WebAccount account;
  return account;
}
