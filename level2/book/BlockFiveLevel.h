#pragma once

#include <cstdint>

#include "panels/base/BlockWnd.h"

class CGoods;
class CImage;

// 五档: the five ask levels above the five bid levels with their prices, volumes and bars.
class CBlockMmp : public CBlockWnd {
 public:
  explicit CBlockMmp(IPanelPageNode* node);
  using CBlockWnd::Create;
  using CBlockWnd::OnNotify;

  BOOL LoadSkin(BOOL reload) override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnQuotesChanged() override;

  const CRect& TitleRect() const { return m_rcTitle; }
  const CRect& BodyRect() const { return m_rcBody; }
  // The row rectangle and the bar of row i (0..9): the row is empty when the panel has no room for
  // it, the bar when the level has no volume.
  CRect RowRect(int i) const;
  CRect BarRect(int i) const;

  // Where the label ends, the price and the volume end (right-aligned); whether the labels keep only
  // their circled digit.
  struct Columns {
    int labelRight = 0, priceRight = 0, volumeRight = 0;
    bool shortLabels = false;
  };
  // The columns' usual places, moved apart where texts of those widths would run into each other.
  Columns PlaceColumns(int labelWidth, int priceWidth, int volumeWidth) const;
  const Columns& GetColumns() const { return m_columns; }

 private:
  int PriceTextWidth(CDC* dc, const CGoods* goods) const;
  int VolumeTextWidth(CDC* dc, const CGoods* goods) const;

  CRect m_rcTitle, m_rcBody;
  CImage* m_pTitle = nullptr;
  CImage* m_pSell = nullptr;
  CImage* m_pBuy = nullptr;
  std::uint32_t m_stamps[2] = {};
  Columns m_columns;
};

// 五档成交: the five levels on the left and the tick-trade panel on the right.
class CBlockFiveLevel : public CBlockWnd {
 public:
  explicit CBlockFiveLevel(IPanelPageNode* node);
  using CBlockWnd::Create;
  using CBlockWnd::OnNotify;

  int OnCreate(LPCREATESTRUCT cs) override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override { CBlockWnd::OnDraw(dc); }
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
};
