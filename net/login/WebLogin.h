#pragma once

#include <functional>
#include <string>
#include <string_view>

// The partner's web login: the login page and the account-information address it leads to
// (settings "System" "LoginPage" and "System" "AccountInfoPage"), and the account answer.

// An address the login may load and read the account from: https, or http on the loopback host
// (tests and the local quote server).
bool IsAllowedLoginAddress(std::string_view address);
// Logged in: the browser's address equals the account-information address, letter case included.
bool IsAccountAddress(std::string_view current, std::string_view account);

// Every line of the answer that holds "result": the text 8 characters after its start, up to the
// closing "'", split at the first "~" into user name and password (without "~" the user name is
// empty). A line without "'" after "result" is passed over. The number of lines handed on.
int ParseAccountAnswer(std::string_view answer,
                       const std::function<void(const std::string& user, const std::string& password)>& found);

// The account of the logged-in user, written on the user-interface thread only; kept in memory,
// never logged or stored.
struct WebAccount {
  std::string user;
  std::string password;
};
WebAccount& CurrentWebAccount();
