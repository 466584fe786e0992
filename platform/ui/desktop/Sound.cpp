#include "platform/ui/desktop/Sound.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "platform/base/Path.h"
#include "platform/ui/desktop/DesktopLog.h"

namespace {

// The one player, made on the first sound that plays: making it starts the audio system.
QSoundEffect* Effect(bool make) {
  static QSoundEffect* effect = nullptr;
  if (effect == nullptr && make && QCoreApplication::instance() != nullptr) {
    effect = new QSoundEffect;
    effect->setParent(QCoreApplication::instance());
  }
  return effect;
}

std::function<void(UINT)>& BeepRecorder() {
  static std::function<void(UINT)> recorder;
  return recorder;
}

}  // namespace

BOOL MessageBeep(UINT type) {
  if (const auto& recorder = BeepRecorder()) recorder(type);
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return FALSE;
  QApplication::beep();
  return TRUE;
}

void SetMessageBeepRecorder(std::function<void(UINT)> recorder) { BeepRecorder() = std::move(recorder); }

BOOL PlaySound(const std::string& file, void*, DWORD flags) {
  if (QCoreApplication::instance() == nullptr) return FALSE;
  if (file.empty() || (flags & SND_PURGE)) {
    if (QSoundEffect* effect = Effect(false)) effect->stop();
    return TRUE;
  }
  const QString path = QString::fromStdString(NativePath(file));
  if (!QFileInfo(path).isFile()) return FALSE;
  QSoundEffect* effect = Effect(true);
  if ((flags & SND_NOSTOP) && effect->isPlaying()) return FALSE;
  if (QMediaDevices::defaultAudioOutput().isNull()) qCInfo(lcDesktop) << "no sound device: " << path << "is not heard";
  effect->stop();
  effect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  effect->setLoopCount((flags & SND_LOOP) ? QSoundEffect::Infinite : 1);
  effect->play();
  return TRUE;
}

bool IsSoundPlaying() {
  QSoundEffect* effect = Effect(false);
  return effect != nullptr && effect->isPlaying();
}

bool IsSoundLoading() {
  QSoundEffect* effect = Effect(false);
  return effect != nullptr && effect->status() == QSoundEffect::Loading;
}
