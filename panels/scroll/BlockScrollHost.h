#pragma once

#include <cstdint>
#include <memory>

#include "panels/base/BlockWnd.h"
#include "panels/scroll/BlockViewport.h"
#include "skin/scrollbar/ScrollBarWnd.h"

// The state of one of the host's bars, in pixels.
struct CHostBarState {
  std::int32_t shown = 0;
  std::int32_t maxPos = 0;
  std::int32_t thickness = 11;
  std::int32_t page = 0;
  std::int32_t pos = 0;
};

// Scrolls one large content panel by pixels: a vertical and a horizontal skinned bar and a
// viewport child that moves the content by the bars' positions. Every layout scrolls back to the
// top-left corner.
class CBlockScrollHost : public CBlockWnd {
 public:
  // Type 27 for kind 0, 28 for kind 1, 46 for any other kind.
  CBlockScrollHost(IPanelPageNode* node, std::uint8_t kind, std::unique_ptr<CBlockEx> content);
  ~CBlockScrollHost() override;

  void RecalcLayout() override;
  BOOL UpdateVScroll(BOOL relayout);
  BOOL UpdateHScroll(BOOL relayout);
  // Passed through the viewport to the content panel's OnHostMessage; -1 without either.
  int SetContentParam(int key, void* value);
  CBlockViewport* GetViewport() const { return m_pViewport.get(); }

  BOOL OnMenuCommand(UINT id, int arg) override;
  void Refresh() override;
  void OnPageActivate() override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL LoadSkin(BOOL reload) override;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnPaint() override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;
  void OnHScroll(UINT code, UINT pos, CWnd* bar) override;

  std::unique_ptr<CBlockViewport> m_pViewport;
  CScrollBarWnd m_vertBar;
  CHostBarState m_vert;
  CScrollBarWnd m_horzBar;
  CHostBarState m_horz;
  std::uint8_t m_nKind;

 private:
  void LayoutVertical();
  void LayoutHorizontal();
  BOOL UpdateBar(CScrollBarWnd& bar, CHostBarState& state, int content, BOOL relayout);
  // The new position for a scroll code, clamped; true when it changed.
  static bool ScrollPosition(CHostBarState& state, UINT code, UINT pos, CWnd* bar);
};
