#pragma once

#include <cstdint>
#include <memory>

#include "info/list/BlockInfoBase.h"

class CBlockInfoPage;

// The company information of the current stock (panel type 12): the sections of its company
// text as two rows of eight tiles, and the chosen section's text in a paged text view below.
// The sections come from the stock's local index and then from the quote server, which sends
// the whole list; "最新动态" is chosen when there is one.
class CBlockNews : public CBlockInfoBase {
 public:
  static constexpr int kTilesPerRow = 8;
  static constexpr int kTiles = 16;

  explicit CBlockNews(IPanelPageNode* node);
  ~CBlockNews() override;
  using CBlockWnd::OnKeyDown;
  using CBlockWnd::OnLButtonUp;
  using CBlockWnd::OnMouseWheel;

  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
  BOOL OnKeyDown(UINT vk) override;
  void RequestData() override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  void OnPageActivate() override;
  BOOL LoadSkin(BOOL reload) override;
  void OnReplyAccepted() override;
  void OnListChanged() override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;

  // The tile at a point of the header; -1 outside the shown tiles.
  int TileAt(CPoint point) const;
  CRect TileRect(int index) const;
  CBlockInfoPage& TextView() { return *m_textView; }
  const CBlockInfoPage& TextView() const { return *m_textView; }

  std::int16_t m_nSelectedTile = 0;
  CRect m_rcHeader;
  int m_nTileHeight = 0;

 private:
  void SelectLatest();
  void ShowSelected();
  void Select(int tile);

  std::unique_ptr<CBlockInfoPage> m_textView;
};
