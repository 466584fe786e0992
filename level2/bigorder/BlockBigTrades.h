#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "net/protocol/RequestTypes.h"
#include "panels/base/BlockWnd.h"

// One big trade: its time (HHMMSS, the stock's list) or stock (the market's list), the reference
// price its price is coloured against, the price (0.001 yuan), the volume (shares) and the side
// (positive buyer-initiated, negative seller-initiated, 0 neutral).
struct BigTradeEntry {
  std::uint32_t reserved = 0;
  std::uint32_t time = 0;
  std::uint32_t id = 0;
  std::uint32_t refPrice = 0;
  std::uint32_t price = 0;
  std::uint32_t volume = 0;
  std::int8_t direction = 0;
};

// What the two big-trade lists share: at most 20 rows, the newest at the bottom, as many asked for
// as fit; the request and the reply travel in a raw form with big-endian numbers, which the
// panel's WriteRequest and OnReply carry.
class CBlockBigTrades : public CBlockWnd {
 public:
  static constexpr int kMaxEntries = 20;

  explicit CBlockBigTrades(IPanelPageNode* node);
  void RecalcLayout() override;
  void RequestData() override;
  BOOL WriteRequest(CBuffer& body) override;
  BOOL OnReply(CBuffer& body) override;
  void OnDraw(CDC* dc) override;

  int EntryCount() const { return m_nCount; }
  const BigTradeEntry& Entry(int i) const { return m_entries[static_cast<std::size_t>(i)]; }
  int VisibleRows() const { return m_nVisibleRows; }
  // The entries drawn, top to bottom: the last visible-rows ones.
  int FirstShownEntry() const { return m_nCount > m_nVisibleRows ? m_nCount - m_nVisibleRows : 0; }
  virtual std::string Title() const = 0;

 protected:
  // Reads n entries after the count (each a first word, three prices and volume, a side byte)
  // when the count is within 1..20 and the bytes hold them; the bytes consumed.
  int ReadEntries(const BYTE* at, int length, bool timeFirst);
  // The first column of a row; false when the row is not drawn.
  virtual bool DrawFirstColumn(CDC* dc, const BigTradeEntry& e, const CRect& cell) = 0;
  // The security whose lot size the volume column follows.
  virtual std::uint32_t VolumeStock(const BigTradeEntry& e) const = 0;

  std::array<BigTradeEntry, kMaxEntries> m_entries{};
  std::int16_t m_nCount = 0;
  std::int16_t m_nRowHeight = 0;
  std::int16_t m_nVisibleRows = 0;
};

// 大单跟踪: the big trades of the whole market, each row the stock, the price and the volume
// (request 11035). It does not follow the page's stock.
class CBlockBigOrder : public CBlockBigTrades {
 public:
  static constexpr std::uint16_t kType = 7;
  static constexpr std::uint16_t kRequestType = kTypeBigTrades;

  explicit CBlockBigOrder(IPanelPageNode* node);
  int WriteRequestRaw(BYTE* out) override;
  int ReadReplyRaw(const BYTE* in, int length) override;
  std::string Title() const override { return "大单跟踪"; }

 protected:
  bool DrawFirstColumn(CDC* dc, const BigTradeEntry& e, const CRect& cell) override;
  std::uint32_t VolumeStock(const BigTradeEntry& e) const override { return e.id; }
};

// 个股大单: the big trades of the page's stock, each row the time, the price and the volume
// (request 11033).
class CBlockBigStock : public CBlockBigTrades {
 public:
  static constexpr std::uint16_t kType = 8;
  static constexpr std::uint16_t kRequestType = kTypeStockBigTrades;

  explicit CBlockBigStock(IPanelPageNode* node);
  BOOL SetStock(int stockId, const CBoard* board) override;
  int WriteRequestRaw(BYTE* out) override;
  int ReadReplyRaw(const BYTE* in, int length) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  std::string Title() const override;
  std::uint32_t ListDate() const { return m_nListDate; }

 protected:
  bool DrawFirstColumn(CDC* dc, const BigTradeEntry& e, const CRect& cell) override;
  std::uint32_t VolumeStock(const BigTradeEntry&) const override { return static_cast<std::uint32_t>(m_nStockId); }

 private:
  std::uint32_t m_nListDate = 0;
};
