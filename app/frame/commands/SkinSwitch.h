#pragma once

#include <string>

class CMainFrame;

// What a change of skin does, one step after the other. The main window's steps re-dress the
// whole terminal; tests record them.
class ISkinSwitchSteps {
 public:
  virtual ~ISkinSwitchSteps() = default;
  virtual bool IsPackMode() const = 0;
  // 1. The new name becomes the current skin's.
  virtual void StoreSkinName(const std::string& name) = 0;
  // 2. Pack mode only: the skin's pack from the shared folder.
  virtual void LoadSkinPack(const std::string& name) = 0;
  // 3. The skin's definition and its transparent colour.
  virtual void LoadSkinDefinition() = 0;
  // 4. Dialogs take the new skin's theme file.
  virtual void ApplyTheme() = 0;
  // 5. Every view hears of the change (its panels reload their images).
  virtual void TellViews() = 0;
  // 6. The name goes to the profile.
  virtual void WriteSkinName(const std::string& name) = 0;
  // 7. The title bar, the pop-up frame, the status bar and the keyboard box reload their images.
  virtual void ReloadBars() = 0;
  // 8. The colour scheme is read from the new skin and every view repaints.
  virtual void ReloadColours() = 0;
  // 9. The status bar and the keyboard box repaint at once.
  virtual void RepaintBars() = 0;
};

// Switches from the current skin to the chosen one; nothing happens when it is the same one.
// True when the skin changed.
bool SwitchSkin(const std::string& current, const std::string& chosen, ISkinSwitchSteps& steps);

// The main window's steps.
class CFrameSkinSteps : public ISkinSwitchSteps {
 public:
  explicit CFrameSkinSteps(CMainFrame& frame) : m_frame(frame) {}
  bool IsPackMode() const override;
  void StoreSkinName(const std::string& name) override;
  void LoadSkinPack(const std::string& name) override;
  void LoadSkinDefinition() override;
  void ApplyTheme() override;
  void TellViews() override;
  void WriteSkinName(const std::string& name) override;
  void ReloadBars() override;
  void ReloadColours() override;
  void RepaintBars() override;

 private:
  CMainFrame& m_frame;
};
