#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "charts/paint/ChartPaintValueBar.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Frame.h"

class CImage;

// The main window's floating value bar: the data of the chart bar under the cursor. The chart
// feeds it one record of its kind; the bar keeps its owner chart by window handle, so a chart
// that is gone gets nothing when the bar is hidden. It floats in a frame of its own, which takes
// its size, and the mouse drags it by its body.
class CPriceSearchBar : public CControlBar, public IChartValueBar {
 public:
  CPriceSearchBar();

  // The bar as a child of the frame it floats in.
  BOOL CreateBar(CWnd* frame, UINT id);
  // Makes the bar's own dock context the first time, then lets the mouse drag the bar.
  void EnableDocking(DWORD style);
  // The background and close-button images of the skin.
  void LoadSkin();
  // The chart that feeds the bar; null clears it.
  void SetOwnerChart(CWnd* chart);
  HWND GetOwnerChart() const { return m_hOwner; }
  // Hides the bar and its floating frame as its close button does.
  void HideBar();

  bool FollowsChart(const CWnd* chart) const override;
  std::string GetCaption() const override { return m_strCaption; }
  void SetCaption(const std::string& caption) override;
  CSize GetSize() const override { return m_szAsked; }
  void Resize(int width, int height) override;
  void SetBar(int kind, CGoods* goods, double reference, const std::uint8_t* record, int size) override;
  // The size of the background of the kind: the bar is at least that large.
  CSize GetBackgroundSize() const;
  // The size asked, at least that of the background: the floating frame takes it.
  CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

  // 0 normal, 1 hover, 2 pressed: how the close button was drawn last.
  int m_nCloseState = 0;
  CRect m_rcClose;
  int m_nKind = 4;
  CGoods* m_pGoods = nullptr;
  double m_dReference = 1.0;
  std::array<std::uint8_t, 40> m_tick{};
  std::array<std::uint8_t, 444> m_minute{};
  std::array<std::uint8_t, 180> m_bar{};
  std::array<std::uint8_t, 36> m_pastMinute{};

 protected:
  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  void OnShowWindow(BOOL show, UINT status) override;

 private:
  void Draw(CDC* dc);
  void DrawCloseButton(CDC* dc, int state);
  void DrawRows(CDC* dc);
  // Stores the record when it differs; true when it did.
  template <std::size_t N>
  bool Keep(std::array<std::uint8_t, N>& kept, const std::uint8_t* record, int size);
  const CImage* Background() const;

  HWND m_hOwner = nullptr;
  std::string m_strCaption;
  CSize m_szAsked{100, 100};
  CImage* m_pHis = nullptr;
  CImage* m_pKLine = nullptr;
  CImage* m_pClose = nullptr;
  bool m_bTracking = false;
  bool m_bResizing = false;
};
