#pragma once

#include <algorithm>
#include <cstdint>

#include "level2/cancel/CancelRanking.h"
#include "net/protocol/RequestTypes.h"
#include "panels/scroll/BlockL2Scroll.h"

// 撤单: the market's largest single cancelled orders, sell orders (委卖撤单) beside buy orders
// (委买撤单), ten a side, each with its rank, stock, time, price and volume. Of the page's stock
// it takes only the board letter of the ranking: 'B' for a Shanghai B share, else 'A'. The last
// ranking of each kind and letter stays for the program (request 22501).
class CBlockCancel : public CBlockL2Scroll {
 public:
  static constexpr std::uint16_t kType = 108;
  static constexpr std::uint16_t kRequestType = kTypeCancelRanking;

  explicit CBlockCancel(IPanelPageNode* node);
  using CBlockWnd::Create;
  using CBlockL2Scroll::OnKeyDown;
  using CBlockL2Scroll::OnLButtonUp;
  using CBlockL2Scroll::OnMouseWheel;

  void SetKind(std::uint8_t kind);
  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  void ResetContent() override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  void Refresh() override;
  BOOL WriteRequest(CBuffer& body) override;
  BOOL OnReply(CBuffer& body) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  int GetRowCount() override { return std::max(m_sell.count, m_buy.count); }

  std::uint8_t Kind() const { return m_nKind; }
  std::uint8_t Letter() const { return m_nLetter; }
  const CancelBlock& SellBlock() const { return m_sell; }
  const CancelBlock& BuyBlock() const { return m_buy; }
  int RankWidth() const { return m_nRankWidth; }
  int TimeWidth() const { return m_nTimeWidth; }
  int NameWidth() const { return m_nNameWidth; }

 private:
  void RecalcMaxima();
  void RecalcWidths();
  void DrawHalf(CDC* dc, const CancelBlock& block, const char* title, int left, int right);

  std::uint8_t m_nKind = kCancelLargest;
  std::uint8_t m_nLetter = kLetterA;
  CancelBlock m_sell;
  CancelBlock m_buy;
  std::uint32_t m_nHighestPrice = 0;
  std::uint32_t m_nHighestVolume = 0;
  int m_nRankWidth = 0;
  int m_nNameWidth = 0;
  int m_nTimeWidth = 0;
  int m_nPriceWidth = 0;
  int m_nVolumeWidth = 0;
  int m_nGap = 0;
};

// 累计撤单: the stocks with the largest cancelled volume of the day, each row its rank, stock and
// volume.
class CBlockCancelTotal : public CBlockCancel {
 public:
  static constexpr std::uint16_t kType = 109;
  explicit CBlockCancelTotal(IPanelPageNode* node);
};
