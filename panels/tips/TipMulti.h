#pragma once

#include <string>
#include <vector>

#include "panels/base/PanelHost.h"
#include "platform/ui/Wnd.h"

class CImage;

// The skinned multi-line tip of the main window. A panel fills its lines (the first is the title)
// and asks it to show; it appears half a second later beside the mouse with an arrow pointing at
// it, and places itself so that it stays on the screen. Colour-keyed on RGB(240, 0, 255).
class CTipMulti : public CWnd, public IPanelTip {
 public:
  using CWnd::Create;
  static constexpr COLORREF kKeyColor = RGB(240, 0, 255);
  static constexpr UINT_PTR kShowTimer = 1;
  static constexpr UINT kShowDelayMs = 500;
  // Placement flags.
  static constexpr int kBelow = 1;
  static constexpr int kAbove = 2;
  static constexpr int kArrowRight = 4;
  static constexpr int kArrowLeft = 8;

  // A 100 × 100 pop-up, hidden, owned by the frame.
  BOOL Create(CWnd* frame);
  // show: visible: placed again and repainted; hidden with no timer pending: the 500 ms timer
  // starts. Either way data is kept. Not show: hidden, lines and data cleared, timer killed.
  void ShowTip(BOOL show, const void* data);

  // The panels' tip: a count of 0 hides it.
  void Show(const std::vector<std::string>& lines, int count, CBlockWnd* owner) override;
  void Hide() override { ShowTip(FALSE, nullptr); }
  CBlockWnd* GetOwner() const override;
  void ForgetOwner() { m_pData = nullptr; }

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnTimer(UINT_PTR id) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnShowWindow(BOOL show, UINT status) override;
  void OnDestroy() override;
  void OnSetFocus(CWnd* oldWnd) override;

  // Places the tip at the point (or the mouse) and shows it.
  void Place();
  int GetPlacement() const { return m_nPlacement; }
  UINT_PTR GetTimerId() const { return m_nTimerId; }
  const CRect& GetArrowRect() const { return m_rcArrow; }
  const CRect& GetTextRect() const { return m_rcText; }

  std::vector<std::string> m_lines;
  // Shown at instead of the mouse position when its x is not 0 (screen coordinates).
  CPoint m_ptFixed{0, 0};

 private:
  void LoadImages();
  void LayoutParts();
  int ImageHeight(const CImage* image) const;
  int ImageWidth(const CImage* image) const;

  const void* m_pData = nullptr;
  UINT_PTR m_nTimerId = 0;
  int m_nTextWidth = 0;
  int m_nLineHeight = 0;
  int m_nPlacement = kBelow | kArrowLeft;
  CRect m_rcContent;
  CRect m_rcText;
  CRect m_rcArrow;
  CRect m_rcTitle;
  CImage* m_pArrowUp = nullptr;
  CImage* m_pArrowDown = nullptr;
  CImage* m_pTitleL = nullptr;
  CImage* m_pTitleM = nullptr;
  CImage* m_pTitleR = nullptr;
  CImage* m_pContentMidL = nullptr;
  CImage* m_pContentMidR = nullptr;
  CImage* m_pContentBtmL = nullptr;
  CImage* m_pContentBtmM = nullptr;
  CImage* m_pContentBtmR = nullptr;
};
