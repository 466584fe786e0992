#include "platform/ui/desktop/Program.h"

#include <QProcess>
#include <QStringList>

#include "platform/base/Path.h"
#include "platform/ui/desktop/DesktopLog.h"

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& workingFolder,
                  long long* processId) {
  if (program.empty()) return false;
  QStringList args;
  for (const std::string& a : arguments) args << QString::fromStdString(a);
  qint64 pid = 0;
  const bool started = QProcess::startDetached(QString::fromStdString(NativePath(program)), args,
                                               QString::fromStdString(workingFolder.empty() ? std::string() : NativePath(workingFolder)), &pid);
  if (!started) qCInfo(lcDesktop) << "could not start" << QString::fromStdString(program);
  if (processId != nullptr) *processId = started ? pid : 0;
  return started;
}
