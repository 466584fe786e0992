#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "info/text/BlockInfoNet.h"
#include "skin/scrollbar/ScrollBarWnd.h"

// An information text shown by itself: wrapped into lines as the chunks arrive, one page at a
// time under a "第n页/共m页" header, with a skinned scroll bar while the text is longer than a page.
class CBlockInfoPage : public CBlockInfoNet {
 public:
  static constexpr int kBarWidth = 11;

  explicit CBlockInfoPage(IPanelPageNode* node);
  using CBlockWnd::OnKeyDown;
  using CBlockWnd::OnMouseWheel;

  void SetItem(const CInfoItem& item) override;
  void OnTextReady() override;
  void OnTextProgress(int chunkOffset) override;

  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
  BOOL OnKeyDown(UINT vk) override;
  void RequestData() override;
  BOOL LoadSkin(BOOL reload) override;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;

  // The start of the last page.
  int LastPageStart() const;
  // "第n页/共m页" of the shown page; empty without lines.
  std::string PageHeader() const;
  int LineCount() const { return static_cast<int>(m_wrapped.size()); }
  // Line i as text.
  std::string Line(int i) const;

  // The wrapped lines in the text's own GBK bytes: the text is wrapped again on every chunk, and
  // only the lines of the shown page are converted, when they are drawn.
  std::vector<std::string> m_wrapped;
  std::int16_t m_nHeaderHeight = 28;
  std::int16_t m_nLineHeight = 14;
  std::int16_t m_nCharsPerLine = 72;
  std::int16_t m_nLeftMargin = 5;
  std::int16_t m_nLinesPerPage = 2;
  std::int16_t m_nFirstLine = 0;
  std::int16_t m_nMaxFirstLine = 0;
  CScrollBarWnd m_scrollBar;
  BOOL m_bBarShown = FALSE;

 private:
  void Wrap();
  void UpdateScrollBar();
  void ScrollTo(int line);
};
