/*
 * Sorts a text into web address, file address or plain path and hands it to the desktop's opener.
 * Files must pass the type list and exist; the outcome is returned as a shell-style code.
 */
#include "core/paint/ShellOpen.h"

#include <QDir>
#include <QFileInfo>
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
  // The suffix is lowered first, so "PDF" matches "pdf"; only the part after the last dot counts.
  const std::string ext = QFileInfo(path).suffix().toLower().toStdString();
  return std::find(kTypes.begin(), kTypes.end(), ext) != kTypes.end();
}

bool IsWebAddress(const QUrl& url) {
  return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

}  // namespace

int OpenDocument(const std::string& pathOrUrl, int) {
  const QString text = QString::fromStdString(pathOrUrl).trimmed();
  const QUrl url(text, QUrl::StrictMode);
  if (IsWebAddress(url)) return OpenWithDesktop(url.toString(QUrl::FullyEncoded).toStdString()) ? kOpened : kNotOpened;
  QString path;
  if (url.isValid() && url.scheme() == "file") path = url.toLocalFile();
  else if (url.scheme().size() <= 1) path = QDir::fromNativeSeparators(text);  // a plain path
  // The type is tested before existence, so an unlisted type gives 31 even when no such file
  // exists.
  if (path.isEmpty() || !IsDocumentType(path)) return kNotOpened;
  if (!QFileInfo(path).isFile()) return kFileNotFound;
  return OpenWithDesktop(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString().toStdString()) ? kOpened
                                                                                                           : kNotOpened;
}
