#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "panels/base/BlockWnd.h"

class CBuffer;

// The news strip of the status bar: the latest focus-news titles scrolling from right to left in
// an endless loop; a click asks for the text of the title under the mouse.
class CBlockStatusScroll : public CBlockWnd {
 public:
  static constexpr int kFocusNews = 704;
  static constexpr int kNewsByAddress = 705;
  static constexpr int kGap = 40;
  static constexpr int kStep = 3;

  struct NewsItem {
    std::uint16_t kind = 0;
    std::string title;
    std::string link;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
  };

  CBlockStatusScroll();
  using CBlockWnd::OnLButtonUp;

  // The request bodies.
  static void WriteFocusRequest(CBuffer& out, int stockId);
  static void WriteAddressRequest(CBuffer& out, const std::string& link);

  BOOL LoadSkin(BOOL reload) override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnInfoPush(const std::string& text, int stockId, int category) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

  void RequestText();
  void Refresh() override;
  void Step();
  // Lays one cycle out with the given title widths (in pixels) over a strip of the given width.
  void LayoutWidths(const std::vector<int>& widths, int stripWidth);
  void LayoutItems();
  // The item under a click at x, or -1 for a gap.
  int HitItem(int x) const;

  // Long jobs raise it around a pass; while above 0 the strip stands still. Any thread.
  void Pause() { ++m_nPause; }
  void Resume() { --m_nPause; }

  CImage* m_pLeftCap = nullptr;
  CImage* m_pMiddle = nullptr;
  CImage* m_pRightCap = nullptr;
  std::int32_t m_bScrolling = 1;
  std::atomic<std::int32_t> m_nPause{0};
  std::int32_t m_nOffset = 1048576;
  std::int32_t m_nCycle = 0;
  std::vector<NewsItem> m_items;
  std::vector<std::uint16_t> m_starts;
  std::vector<std::uint16_t> m_ends;
};
