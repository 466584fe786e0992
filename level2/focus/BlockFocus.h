#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/util/Locks.h"
#include "level2/focus/FocusLists.h"
#include "net/protocol/PackedReplyJoin.h"
#include "net/protocol/RequestTypes.h"
#include "panels/base/BlockWnd.h"

// The market's focus lists of a signal date (request 26301): a column of the dates, and for the
// chosen date the industry sectors chosen (选板块), the stocks chosen in them (选个股) and the
// stocks chosen by their capital flow (选资金). Ticking a sector shows or hides its stocks; a
// double click on a date asks for its lists, on a stock or sector opens its chart page with the
// chart cursor at the signal date.
class CBlockFocus : public CBlockWnd {
 public:
  static constexpr std::uint16_t kType = 27;
  static constexpr std::uint16_t kRequestType = kTypeFocusLists;
  // Posted to the panel: wParam 1 the date list came or a date was chosen, else ask again; lParam
  // 0 repaints.
  static constexpr UINT kMsgFocusStep = 0x80C8;
  // What the panel has: no dates yet, the dates, the lists of the chosen date.
  enum State : std::uint8_t { kNoDates = 0, kDates = 1, kLists = 2 };

  explicit CBlockFocus(IPanelPageNode* node);
  ~CBlockFocus() override;
  using CBlockWnd::OnLButtonDblClk;
  using CBlockWnd::OnLButtonUp;

  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  void Refresh() override;
  BOOL WriteRequest(CBuffer& body) override;
  BOOL OnReply(CBuffer& body) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  int OnCreate(LPCREATESTRUCT cs) override;

  // Message 0x80C8.
  void OnFocusStep(WPARAM wParam, LPARAM lParam);

  std::uint8_t GetState() const { return m_nState; }
  const std::vector<std::uint32_t>& Dates() const { return m_dates; }
  int ChosenDateRow() const { return m_nDateRow; }
  std::uint32_t ListDate() const { return m_nListDate; }
  const std::vector<FocusEntry>& Sectors() const { return m_lists.sectors; }
  const std::vector<FocusEntry>& Stocks() const { return m_lists.stocks; }
  const std::vector<FocusEntry>& Capital() const { return m_lists.capital; }
  const std::vector<FocusEntry>& ShownStocks() const { return m_shownStocks; }
  const std::vector<FocusEntry>& ShownCapital() const { return m_shownCapital; }
  bool CheckAll() const { return m_bCheckAll != 0; }
  const CRect& ColumnTitle(int column) const { return m_titles[static_cast<std::size_t>(column)]; }
  const CRect& CheckBoxRect() const { return m_rcCheckBox; }
  int TitleHeight() const { return m_nTitleHeight; }
  int RowHeight() const { return m_nRowHeight; }
  // The list row of a point below the titles, -1 on the title row.
  int RowAt(int y) const;
  // Ticks or unticks the sector of that id (key 0: every sector) and shows what is ticked.
  void Filter(std::uint32_t key, bool ticked);

 private:
  void ShowRows();
  const std::vector<FocusEntry>* ColumnList(int column) const;

  std::uint8_t m_nState = kNoDates;
  CPackedReplyJoin m_join;
  int m_nTitleHeight = 20;
  int m_nRowHeight = 10;
  std::array<CRect, 4> m_titles;
  CRect m_rcTitleRest;
  CRect m_rcCheckBox;
  int m_nDateRow = 0;
  std::uint32_t m_nListDate = 0;
  std::vector<std::uint32_t> m_dates;
  FocusLists m_lists;
  std::vector<FocusEntry> m_shownStocks;
  std::vector<FocusEntry> m_shownCapital;
  std::int32_t m_bCheckAll = 1;
  mutable CEventRWLock m_lock;
};
