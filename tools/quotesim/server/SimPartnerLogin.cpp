/*
 * Plays the partner's login site with two targets. A POST to the login path with the right user
 * and password stores a new session id in m_sessions and hands it out as a cookie; the account
 * path then looks that cookie up and reports the account or a refusal. m_mutex guards the session
 * set on both paths. Any other target yields nullopt, leaving the reply to the caller.
 */
#include "tools/quotesim/server/SimPartnerLogin.h"

#include <fmt/format.h>

#include <random>

namespace {

constexpr char kCookie[] = "kvox_session";

// Three random values, each padded to eight hex digits, make an id of 24 characters.
std::string NewSessionId() {
  std::random_device random;
  return fmt::format("{:08x}{:08x}{:08x}", random(), random(), random());
}

// Works in one pass, so the ampersand of an inserted entity is not escaped again. The double quote
// is included for text placed in a quoted attribute.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

// The style's braces are doubled because fmt reads single ones as placeholders. The four
// placeholders take the form's target, the error line, the user and the password, in that order.
std::string CSimPartnerLogin::Page(const std::string& error) const {
  // Laid out for the terminal's login window (385 × 331 with its frame).
  return fmt::format(
      R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>账户登录</title><style>
html,body{{margin:0;background:#10151c;color:#e8e8e8;font:14px "WenQuanYi Micro Hei","Noto Sans CJK SC",sans-serif}}
.box{{padding:16px 26px}}
h1{{font-size:18px;margin:0 0 8px;color:#ff4d40}}
.err{{color:#ffb347;font-size:13px;height:18px}}
label{{display:block;font-size:13px;margin:8px 0 4px;color:#b8c2cf}}
input{{width:100%;box-sizing:border-box;padding:6px 8px;font-size:14px;border:1px solid #3a4656;background:#1b2430;color:#fff}}
input:focus{{outline:none;border-color:#ff4d40}}
button{{margin-top:14px;width:100%;padding:7px;font-size:15px;background:#c8322a;color:#fff;border:0;cursor:pointer}}
.hint{{color:#8a96a6;font-size:12px;margin-top:10px}}
</style></head><body><div class="box">
<h1>合作伙伴账户登录</h1>
<form method="post" action="{}">
<div class="err" id="error">{}</div>
<label for="user">用户名</label><input id="user" name="user" autofocus autocomplete="username">
<label for="password">密码</label><input id="password" name="password" type="password" autocomplete="current-password">
<button id="submit" type="submit">登 录</button>
</form>
<div class="hint">本地演示账户：{}，密码：{}</div>
</div></body></html>
)",
      kLoginPath, Escape(error), Escape(m_user), Escape(m_password));
}

// The name must start the header or follow a space or semicolon, so "xkvox_session=1" is passed
// over. An unknown id doesn't end the search, as a later cookie of the same name may match.
bool CSimPartnerLogin::HasSession(const std::string& cookie) {
  const std::string key = std::string(kCookie) + "=";
  for (std::size_t at = cookie.find(key); at != std::string::npos; at = cookie.find(key, at + 1)) {
    if (at != 0 && cookie[at - 1] != ' ' && cookie[at - 1] != ';') continue;
    const std::size_t start = at + key.size();
    // For the last cookie find returns npos, and the oversized count makes substr take the rest of
    // the header.
    const std::string id = cookie.substr(start, cookie.find(';', start) - start);
    std::lock_guard lock(m_mutex);
    if (m_sessions.count(id) != 0) return true;
  }
  return false;
}

std::optional<CSimHttpReply> CSimPartnerLogin::Answer(const CSimHttpRequest& request) {
  CSimHttpReply reply;
  // rfind at position 0 is a prefix test: the login path matches alone or with a query, but not as
  // the start of a longer path.
  if (request.target == kLoginPath || request.target.rfind(std::string(kLoginPath) + "?", 0) == 0) {
    if (request.method != "POST") {
      reply.body = Page("");
      return reply;
    }
    // SimQueryParam reads only what follows a '?', so the form body is given one.
    const std::string form = "?" + request.body;
    if (SimQueryParam(form, "user") != m_user || SimQueryParam(form, "password") != m_password) {
      reply.body = Page("用户名或密码错误，请重新输入。");
      return reply;
    }
    const std::string id = NewSessionId();
    {
      std::lock_guard lock(m_mutex);
      m_sessions.insert(id);
    }
    // Status 303 makes the browser fetch the account path with GET, bringing the new cookie along.
    reply.status = 303;
    reply.headers = fmt::format("Location: {}\r\nSet-Cookie: {}={}; Path=/; HttpOnly\r\n", kAccountPath, kCookie, id);
    return reply;
  }
  if (request.target == kAccountPath) {
    reply.contentType = "text/plain; charset=utf-8";
    // Without no-store, a refusal cached before the login could be shown again after it.
    reply.headers = "Cache-Control: no-store\r\n";
    reply.body = HasSession(request.cookie) ? fmt::format("{{status:1,\r\nresult:'{}~{}'}}\r\n", m_user, m_password)
                                            : std::string("{status:0,\r\nmsg:'请先登录'}\r\n");
    return reply;
  }
  return std::nullopt;
}
