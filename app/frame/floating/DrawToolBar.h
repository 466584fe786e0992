#pragma once

#include <string>
#include <vector>

#include "platform/ui/Frame.h"

class CBlockWnd;

// The bar's commands: 34951 select and move, 34952-34970 the drawing tools, 34971 delete.
inline constexpr UINT kDrawToolFirst = 34951;
inline constexpr UINT kDrawToolLast = 34971;

// The floating drawing-tools bar "画线": one button per drawing tool of the chart that showed it
// last. A button sends its command to that chart; the chart's own state checks and greys the
// buttons. The bar floats in a frame of its own, tells its chart when it is hidden, and goes with
// its frame when that chart is gone.
class CDrawToolBar : public CControlBar {
 public:
  static constexpr int kBorder = 5;
  static constexpr int kButtonWidth = 23;
  static constexpr int kButtonHeight = 22;

  CDrawToolBar();

  // The bar as a child of its floating frame, with the 21 tool buttons.
  BOOL CreateBar(CWnd* frame, UINT id);
  void SetButtons(const UINT* ids, int count);
  int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
  // n buttons to a row: button i ends a row when (i + 1) is a multiple of n; the floating frame
  // takes the new size.
  void SetWrapCount(int n);
  int GetWrapCount() const { return m_nWrapCount; }
  // The number of buttons of each row, top to bottom.
  std::vector<int> RowLengths() const;
  CRect GetButtonRect(int index) const;
  int HitButton(CPoint point) const;
  UINT GetButtonId(int index) const { return m_buttons[static_cast<std::size_t>(index)].id; }
  bool IsButtonChecked(int index) const { return m_buttons[static_cast<std::size_t>(index)].checked; }
  bool IsButtonEnabled(int index) const { return m_buttons[static_cast<std::size_t>(index)].enabled; }

  // The chart the bar serves; null when none.
  void SetOwnerPanel(CBlockWnd* panel);
  CBlockWnd* GetOwnerPanel() const { return m_pOwnerPanel; }
  // The owner, when it is still a window, hears that the bar was hidden (UM_TOOLBAR_HIDDEN).
  void TellOwnerHidden();
  // Asks the owner which buttons are enabled and checked; repaints what changed.
  void UpdateButtonStates();

  // The tool name of a command, as its tip shows it.
  static const char* ToolName(UINT id);

  CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnShowWindow(BOOL show, UINT status) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnTimer(UINT_PTR id) override;

 private:
  struct Button {
    UINT id = 0;
    bool wrapped = false;
    bool enabled = true;
    bool checked = false;
  };
  void SetHot(int index);
  void ShowTip(int index);
  void HideTip();

  std::vector<Button> m_buttons;
  CBlockWnd* m_pOwnerPanel = nullptr;
  HWND m_hOwner = nullptr;
  int m_nWrapCount = 3;
  int m_nHot = -1;
  int m_nPressed = -1;
  bool m_bTracking = false;
};
