#include "platform/ui/desktop/Sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "platform/base/Path.h"
#include "platform/ui/desktop/DesktopLog.h"

namespace {

QSoundEffect* Effect() {
  static QSoundEffect* effect = nullptr;
  if (effect == nullptr && QCoreApplication::instance() != nullptr) {
    effect = new QSoundEffect;
    effect->setParent(QCoreApplication::instance());
  }
  return effect;
}

}  // namespace

BOOL PlaySound(const std::string& file, void*, DWORD flags) {
  QSoundEffect* effect = Effect();
  if (effect == nullptr) return FALSE;
  if (file.empty() || (flags & SND_PURGE)) {
    effect->stop();
    return TRUE;
  }
  if ((flags & SND_NOSTOP) && effect->isPlaying()) return FALSE;
  const QString path = QString::fromStdString(NativePath(file));
  if (!QFileInfo(path).isFile()) return FALSE;
  if (QMediaDevices::defaultAudioOutput().isNull()) qCInfo(lcDesktop) << "no sound device: " << path << "is not heard";
  effect->stop();
  effect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  effect->setLoopCount((flags & SND_LOOP) ? QSoundEffect::Infinite : 1);
  effect->play();
  return TRUE;
}

bool IsSoundPlaying() {
  QSoundEffect* effect = Effect();
  return effect != nullptr && effect->isPlaying();
}

bool IsSoundLoading() {
  QSoundEffect* effect = Effect();
  return effect != nullptr && effect->status() == QSoundEffect::Loading;
}
