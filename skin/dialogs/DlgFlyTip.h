#pragma once

#include <string>

#include "platform/ui/HoverButton.h"
#include "platform/ui/controls/Dialog.h"

class CImage;

// The fly tip's answer to its owner: wParam 1 "删除", 2 "取消"; lParam the tip's value.
inline constexpr UINT UM_FLYTIP_CHOICE = 0x8770;

// A small see-through bubble with a question mark, one line of text and the buttons "删除" and
// "取消", placed next to a row; the owner learns the answer by a posted message that carries the
// row's value, and the bubble closes.
class CDlgFlyTip : public CDialog {
 public:
  static constexpr UINT IDD = 108;
  static constexpr UINT kDeleteId = 1158;
  static constexpr UINT kCancelId = 1159;
  // The colour the bubble leaves see-through.
  static constexpr COLORREF kKeyColor = RGB(90, 89, 103);

  explicit CDlgFlyTip(CWnd* owner = nullptr);

  // Makes the tip with the owner as its parent; the owner gets the answers.
  BOOL CreateTip(CWnd* owner);
  void SetText(const std::string& text);
  void SetValue(int value) { m_nValue = value; }
  int GetValue() const { return m_nValue; }
  // Left edge at x - 106, top at y, as large as the background image; shown.
  void ShowAt(int x, int y);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnOK() override {}
  void OnCancel() override { Answer(2); }

  CHoverButton m_btnDelete;
  CHoverButton m_btnCancel;

 private:
  void Answer(int choice);

  CWnd* m_pOwner = nullptr;
  CImage* m_pBackground = nullptr;
  CImage* m_pQuestion = nullptr;
  std::string m_strText;
  int m_nValue = 0;
};
