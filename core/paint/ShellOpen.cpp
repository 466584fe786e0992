#include "core/paint/ShellOpen.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/ui/Desktop.h"

namespace {

constexpr int kOpened = 33;
constexpr int kFileNotFound = 2;
constexpr int kNotOpened = 31;  // no association

// Files the program hands to the desktop: pages, documents and pictures, never programs.
bool IsDocumentType(const QString& path) {
  static const std::array<const char*, 16> kTypes = {"htm", "html", "mht", "pdf", "txt", "rtf", "doc", "docx",
                                                     "xls", "xlsx", "chm", "png", "jpg", "jpeg", "gif", "bmp"};
  const std::string ext = QFileInfo(path).suffix().toLower().toStdString();
  return std::find(kTypes.begin(), kTypes.end(), ext) != kTypes.end();
}

bool IsWebAddress(const QUrl& url) {
  return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

QByteArray HtmlEscape(const QByteArray& in) {
  QByteArray out;
  for (char c : in) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c; break;
    }
  }
  return out;
}

// Form data "a=1&b=x%20y" as (name, value) byte pairs, "+" and %xx decoded.
std::vector<std::pair<QByteArray, QByteArray>> FormFields(const QByteArray& data) {
  std::vector<std::pair<QByteArray, QByteArray>> fields;
  for (const QByteArray& part : data.split('&')) {
    if (part.isEmpty()) continue;
    const qsizetype eq = part.indexOf('=');
    auto decode = [](QByteArray s) { return QByteArray::fromPercentEncoding(s.replace('+', ' ')); };
    fields.emplace_back(decode(part.left(eq < 0 ? part.size() : eq)), eq < 0 ? QByteArray() : decode(part.mid(eq + 1)));
  }
  return fields;
}

}  // namespace

int OpenDocument(const std::string& pathOrUrl, int) {
  const QString text = QString::fromStdString(pathOrUrl).trimmed();
  const QUrl url(text, QUrl::StrictMode);
  if (IsWebAddress(url)) return OpenWithDesktop(url.toString(QUrl::FullyEncoded).toStdString()) ? kOpened : kNotOpened;
  QString path;
  if (url.isValid() && url.scheme() == "file") path = url.toLocalFile();
  else if (url.scheme().size() <= 1) path = QDir::fromNativeSeparators(text);  // a plain path
  if (path.isEmpty() || !IsDocumentType(path)) return kNotOpened;
  if (!QFileInfo(path).isFile()) return kFileNotFound;
  return OpenWithDesktop(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString().toStdString()) ? kOpened
                                                                                                           : kNotOpened;
}

bool OpenUrlWithPost(const std::string& urlWithQuery) {
  const std::size_t q = urlWithQuery.find('?');
  if (q == std::string::npos || q == 0 || q + 1 >= urlWithQuery.size()) return false;
  const QUrl address(QString::fromStdString(urlWithQuery.substr(0, q)), QUrl::StrictMode);
  if (!IsWebAddress(address)) return false;
  // A page that posts the form at once; its bytes are GBK so that the browser sends the field
  // bytes back as they were.
  QByteArray page = "<!DOCTYPE html><html><head><meta charset=\"gbk\"></head><body onload=\"document.forms[0].submit()\">"
                    "<form method=\"post\" accept-charset=\"gbk\" enctype=\"application/x-www-form-urlencoded\" action=\"";
  page += HtmlEscape(address.toString(QUrl::FullyEncoded).toUtf8());
  page += "\">";
  for (const auto& [name, value] : FormFields(QByteArray::fromStdString(urlWithQuery.substr(q + 1))))
    page += "<input type=\"hidden\" name=\"" + HtmlEscape(name) + "\" value=\"" + HtmlEscape(value) + "\">";
  page += "<noscript><input type=\"submit\"></noscript></form></body></html>";
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QTemporaryFile file(folder + "/quotarium-post-XXXXXX.html");
  file.setAutoRemove(false);  // the browser reads it after we return
  if (!file.open() || file.write(page) != page.size() || !file.flush()) return false;
  file.close();
  return OpenWithDesktop(QUrl::fromLocalFile(file.fileName()).toString().toStdString());
}
