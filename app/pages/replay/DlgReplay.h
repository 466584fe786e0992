#pragma once

#include <string>

#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Dialog.h"
#include "skin/controls/SkinButton.h"

class CStockBaseView;

// 回放: the floating control of one page view's replay of the trading day: start and pause, the
// start and the end of the day, ten minutes back and forward, the speed, and the replay clock in
// the caption. A modeless dialog of the main window: its window lives from Open to its close, the
// object as long as the main window.
class CDlgReplay : public CDialog {
 public:
  static constexpr UINT IDD = 219;
  enum : UINT {
    kPlay = 1092,
    kFirst = 1093,
    kBack = 1094,
    kForward = 1095,
    kLast = 1096,
    kSpeed = 1104,
  };
  enum : UINT { kIconPlay = 220, kIconLast = 221, kIconFirst = 222, kIconBack = 223, kIconForward = 224, kIconPause = 225 };
  static constexpr UINT_PTR kTimer = 10;
  static constexpr int kSpeeds = 11;

  explicit CDlgReplay(CWnd* parent = nullptr);
  ~CDlgReplay() override;

  // Attaches the view and shows the window, created on first use at the stored place.
  void Open(CStockBaseView* view);
  // The attached view goes: the window hides and forgets it.
  void ViewDestroyed(CStockBaseView* view);
  CStockBaseView* View() const { return m_pView; }
  int SpeedIndex() const { return m_nSpeedIndex; }
  // The text of the speed list entry and its step in seconds.
  static const char* SpeedText(int index);
  // The caption for a replay clock (hhmmss).
  static std::string Caption(int hhmmss);
  // One timer tick: the clock steps while the view plays.
  void Tick();
  // The main window's shut-down: the place is stored.
  void SavePlace();

  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnOK() override {}
  void OnTimer(UINT_PTR id) override;
  void OnShowWindow(BOOL show, UINT status) override;
  void OnDestroy() override;

  // The five buttons post to the view; the list sets the speed.
  void OnButton(int wParam);
  void OnSpeedChosen();
  void UpdatePlayButton();
  CSkinButton& Button(int i) { return m_buttons[i]; }

 private:
  void Close();

  CStockBaseView* m_pView = nullptr;
  int m_nSpeedIndex = 1;
  int m_nTimerBase = 60;
  bool m_bPlayIcon = true;  // the start button shows 开始
  CComboBox m_speed;
  CSkinButton m_buttons[5];
};

// The main window's replay control (null before the main window made it and after it went).
void SetReplayDialog(CDlgReplay* dialog);
CDlgReplay* ReplayDialog();
