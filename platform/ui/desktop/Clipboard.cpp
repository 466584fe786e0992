#include "platform/ui/desktop/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/ui/desktop/DesktopLog.h"

bool SetClipboardText(const std::string& text) {
  QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? QGuiApplication::clipboard() : nullptr;
  if (clipboard == nullptr) {
    qCInfo(lcDesktop) << "no clipboard: the text was not copied";
    return false;
  }
  clipboard->setText(QString::fromStdString(text));
  return true;
}

std::string GetClipboardText() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return {};
  return QGuiApplication::clipboard()->text().toStdString();
}
