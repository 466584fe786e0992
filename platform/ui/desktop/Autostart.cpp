#include "platform/ui/desktop/Autostart.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "platform/base/AtomicFile.h"
#include "platform/ui/desktop/DesktopLog.h"

namespace {

// A program path as one quoted argument of an Exec key.
std::string QuotedExec(const std::string& program) {
  std::string out = "\"";
  for (char c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return out + "\"";
}

// Names become file names: only letters, digits, '-', '_' and '.' are kept.
bool SafeName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

}  // namespace

std::string AutostartEntryPath(const std::string& name) {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return (config + QStringLiteral("/autostart/") + QString::fromStdString(name) + QStringLiteral(".desktop")).toStdString();
}

bool SetAutostartEntry(const std::string& name, const std::string& program) {
  if (!SafeName(name) || program.empty() || program.find('\n') != std::string::npos) return false;
  const std::string path = AutostartEntryPath(name);
  if (!QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath())) return false;
  const std::string text = "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + QuotedExec(program) +
                           "\nX-GNOME-Autostart-enabled=true\nTerminal=false\n";
  CAtomicFile file(path);
  if (!file.IsOpen() || !file.Write(text) || !file.Commit()) {
    qCInfo(lcDesktop) << "autostart entry not written:" << QString::fromStdString(path);
    return false;
  }
  return true;
}

bool RemoveAutostartEntry(const std::string& name) {
  if (!SafeName(name)) return false;
  const QString path = QString::fromStdString(AutostartEntryPath(name));
  return !QFile::exists(path) || QFile::remove(path);
}

bool HasAutostartEntry(const std::string& name) {
  return SafeName(name) && QFile::exists(QString::fromStdString(AutostartEntryPath(name)));
}
