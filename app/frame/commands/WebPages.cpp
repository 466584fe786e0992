/*
 * Leads a page command to a profile key, the key to an address and the address to an opener; an
 * empty result on the way ends the attempt. The password page takes another path: its address is
 * handed in by the caller, checked, and the form is posted through a single callable shared by the
 * whole process, which has to be set beforehand.
 */
#include "app/frame/commands/WebPages.h"

#include <QUrl>

#include "app/navigation/PageOpener.h"
#include "core/util/ShellHelpers.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Desktop.h"

namespace {

struct WebPage {
  UINT command;
  const char* key;
};
// Two commands may share a setting: 32773 and 33046 both read HomePage.
constexpr WebPage kPages[] = {
    {32773, "HomePage"}, {32774, "ServiceMail"}, {33046, "HomePage"},      {33047, "Forum"},
    {33048, "Feedback"}, {33049, "OnlineService"}, {32776, "ChangePassword"},
};

WebFormPoster& Poster() {
  static WebFormPoster poster;
  return poster;
}

// A mailto link with an address and nothing that could run or open anything else.
bool IsMailLink(const std::string& text) {
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  return url.isValid() && url.scheme() == "mailto" && url.path().contains('@') && !url.path().contains('/');
}

}  // namespace

const char* WebPageKey(UINT command) {
  for (const WebPage& page : kPages)
    if (page.command == command) return page.key;
  return nullptr;
}

std::string WebPageAddress(UINT command) {
  const char* key = WebPageKey(command);
  return key != nullptr ? GetProfileString(kWebPagesSection, key) : std::string();
}

bool OpenWebPage(UINT command) {
  const std::string address = WebPageAddress(command);
  if (address.empty()) return false;
  // Only 32774 takes this branch; a mailto address under another command goes on to OpenWebAddress
  // like any other text.
  if (command == 32774 && IsMailLink(address)) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    return OpenWithDesktop(url.toString(QUrl::FullyEncoded).toStdString());
  }
  return OpenWebAddress(address);
}

std::string PasswordFormBody(const std::string& user, const std::string& password) {
  // The page reads the stored code page, as every form of the maker's pages.
  return "page=updatepwd&user=" + UrlEncode(Utf8ToAnsiString(user)) + "&pwd=" + UrlEncode(Utf8ToAnsiString(password));
}

bool IsPasswordPageAddress(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  return url.isValid() && url.scheme() == "https" && !url.host().isEmpty() && url.userInfo().isEmpty();
}

void SetWebFormPoster(WebFormPoster poster) { Poster() = std::move(poster); }

bool HasWebFormPoster() { return static_cast<bool>(Poster()); }

PasswordPageResult OpenPasswordPage(const std::string& address, const std::string& user, const std::string& password) {
  if (address.empty()) return PasswordPageResult::kNoAddress;
  if (!IsPasswordPageAddress(address)) return PasswordPageResult::kNotHttps;
  if (!Poster()) return PasswordPageResult::kNoPoster;
  // The body holding the password is built only after the address and the poster have passed their
  // checks.
  return Poster()(address, PasswordFormBody(user, password)) ? PasswordPageResult::kPosted : PasswordPageResult::kRefused;
}
