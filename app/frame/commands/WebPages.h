#pragma once

#include <functional>
#include <string>

#include "platform/base/Types.h"

// The maker's and the partner's web pages the main window's commands open. Their addresses are
// settings of section "WebPages", empty until set; a command whose address is empty does nothing.

inline constexpr char kWebPagesSection[] = "WebPages";

// The setting of a page command (32773, 32774, 33046-33049, 32776); null for another command.
const char* WebPageKey(UINT command);
// The command's address from the profile.
std::string WebPageAddress(UINT command);
// Opens the command's page with the desktop's opener: http and https pages, and for the service
// mail (32774) also a mailto link. False when there is no address or it is not one of those.
bool OpenWebPage(UINT command);

// The change-password page (32776): the account's name and password go to the page as a posted
// form in the program's own web view, never in the address, never to another program or a file.

// The form: page=updatepwd, the user name and the password, each encoded for a form.
std::string PasswordFormBody(const std::string& user, const std::string& password);
// An address the form may go to: https with a host.
bool IsPasswordPageAddress(const std::string& address);

// What posts a form to an https address in the program's own web view; true when the view took
// it. The browser window installs it; until then nothing can post.
using WebFormPoster = std::function<bool(const std::string& address, const std::string& formBody)>;
void SetWebFormPoster(WebFormPoster poster);
bool HasWebFormPoster();

// The outcome of the change-password command.
enum class PasswordPageResult { kPosted, kNoAddress, kNotHttps, kNoPoster, kRefused };
PasswordPageResult OpenPasswordPage(const std::string& address, const std::string& user, const std::string& password);
