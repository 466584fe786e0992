#pragma once

#include "platform/ui/controls/Dialog.h"

class CImage;

inline constexpr UINT UM_SHOW_LOGIN = 0x870D;

// The borderless tip "网络连接异常，请检查服务器。" with a "设置" button, shown above the status
// bar's connection indicator while the connection stays bad. A click on the button asks the main
// window to show the login dialog.
class CDlgSocketTip : public CDialog {
 public:
  static constexpr UINT IDD = 289;
  // The colour left out of the layered window.
  static constexpr COLORREF kKeyColour = RGB(90, 89, 103);

  CDlgSocketTip();

  // Shows the tip when it is armed; 0 without doing anything otherwise.
  BOOL ShowIfArmed();
  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnOK() override;
  // Draws the button in state 0 normal, 1 hover or 2 pressed; without a DC on the window's own.
  void DrawButton(const CRect& rect, const std::string& text, int state, CDC* dc = nullptr);

  const CRect& ButtonRect() const { return m_buttonRect; }
  int m_armed = 0;

 private:
  CImage* m_background = nullptr;
  CImage* m_button = nullptr;
  CRect m_buttonRect;
  bool m_pressedInside = false;
};
