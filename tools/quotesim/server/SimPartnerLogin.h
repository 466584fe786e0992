#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "tools/quotesim/server/SimHttp.h"

// The partner's web login, for one configured account: the login page, whose form posts the user
// name and password back to it; a right pair gets a session cookie and is sent on to the
// account-information address, which answers the session's account on one "result" line
// ("result:'user~password'"). A wrong pair gets the page again with its error; the account
// address without a session answers no account.
class CSimPartnerLogin {
 public:
  static constexpr char kLoginPath[] = "/stock/sother/kvoxLogin.html";
  static constexpr char kAccountPath[] = "/kvox/?_c=user&_a=getUserInfo";

  CSimPartnerLogin(std::string user, std::string password) : m_user(std::move(user)), m_password(std::move(password)) {}

  // The reply to a request of the login's; nothing for any other target.
  std::optional<CSimHttpReply> Answer(const CSimHttpRequest& request);

 private:
  std::string Page(const std::string& error) const;
  bool HasSession(const std::string& cookie);

  std::string m_user;
  std::string m_password;
  std::mutex m_mutex;
  std::set<std::string> m_sessions;
};
