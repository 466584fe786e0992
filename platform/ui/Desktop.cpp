/*
 * Turns a string into a URL and hands it to a replaceable opener shared by the whole process, or
 * to QDesktopServices when none is set.
 */
#include "platform/ui/Desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}
}  // namespace

void SetDesktopOpener(std::function<bool(const std::string& url)> opener) { Opener() = std::move(opener); }

bool OpenWithDesktop(const std::string& urlOrPath) {
  const QString text = QString::fromStdString(urlOrPath);
  QUrl url(text, QUrl::StrictMode);
  // A single letter is a drive, not a scheme: "C:/a.txt" parses with scheme "c".
  if (url.scheme().size() <= 1) url = QUrl::fromLocalFile(text);  // a plain path
  if (!url.isValid()) return false;
  if (Opener()) return Opener()(url.toString(QUrl::FullyEncoded).toStdString());
  return QDesktopServices::openUrl(url);
}
