#pragma once

#include <string>

class CTaskbarNotifier;

// Where the application announces a new information message: the notifier window shows a text,
// and a sound file plays without waiting for it.
class INewMessageNotifier {
 public:
  virtual ~INewMessageNotifier() = default;
  virtual void Show(const std::string& text) = 0;
  virtual void PlaySoundFile(const std::string& path) = 0;
};

// The application's notifier window for the texts; the sound plays through the desktop's player.
class CTaskbarMessageNotifier : public INewMessageNotifier {
 public:
  explicit CTaskbarMessageNotifier(CTaskbarNotifier& window) : m_window(window) {}
  void Show(const std::string& text) override;
  void PlaySoundFile(const std::string& path) override;

 private:
  CTaskbarNotifier& m_window;
};
