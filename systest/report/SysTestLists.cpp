// The result list (one row per stock result) and the transaction list of the listed stock.
#include <fmt/printf.h>

#include "platform/ui/controls/ListCtrl.h"
#include "systest/test/SysTest.h"

// Fills the two list controls from the test's stored results and transactions, emptying each list
// first. Filling the result list also resets the listing filter to 0, so a transaction list filled
// after it shows every stock's trades until the filter is set again. A percentage whose divisor is
// 0 leaves its cell blank.
void CSysTest::FillResultList(CListCtrl& list) {
  m_nListingFilter = 0;
  list.DeleteAllItems();
  const double d = m_nTestDays;
  for (std::size_t i = 0; i < m_arrResults.size(); ++i) {
    const CSysTestStockResult& r = m_arrResults[i];
    // The item data holds the stock id times ten, so whoever reads it back must divide by ten.
    const int row = list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, static_cast<int>(i), r.name, 0, 0,
                                    i == 0 ? 5 : 4, static_cast<LPARAM>(r.stockId) * 10);
    const int t = r.winningTrades + r.losingTrades;
    if (r.initialCapital != 0) {
      const double profit = r.netProfit / r.initialCapital * 100;
      list.SetItemText(row, 1, fmt::sprintf("%.02f%%", profit));
      // Scales the return linearly to a year: 20% over 73 days shows as 100.00%.
      if (d != 0) list.SetItemText(row, 2, fmt::sprintf("%.02f%%", profit * 365 / d));
    }
    if (t != 0) list.SetItemText(row, 3, fmt::sprintf("%.02f%%", r.winningTrades * 100.0 / t));
    list.SetItemText(row, 4, fmt::sprintf("%d", t));
    if (r.signalCount != 0) list.SetItemText(row, 5, fmt::sprintf("%.02f%%", r.targetHits * 100.0 / r.signalCount));
  }
  if (list.GetItemCount() > 0) list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CSysTest::FillTransactionList(CListCtrl& list) const {
  list.DeleteAllItems();
  int row = 0;
  for (const CSysTestTransaction& t : m_arrTransactions.items) {
    // Filter 0 lets all stocks through; row advances only for transactions that are shown.
    if (m_nListingFilter != 0 && t.stockId != m_nListingFilter) continue;
    const bool buy = t.kind == 0;
    // Kind 2 and unlisted kinds keep this word.
    const char* word = "平仓";
    switch (t.kind) {
      case 0: word = "买入"; break;
      case 1: word = "卖出"; break;
      case 3: word = "止赢"; break;
      case 4: word = "止损"; break;
      case 5: word = "回落"; break;
      case 6: word = "横盘"; break;
      default: break;
    }
    // Item data is 1 for a gain, 2 for a loss, and 0 for a buy or a break-even close.
    const LPARAM data = buy ? 0 : t.profit > 0 ? 1 : t.profit < 0 ? 2 : 0;
    // Dates are packed decimals: 20240315 becomes 24/03/15.
    const std::string date = fmt::sprintf("%02ld/%02ld/%02ld", t.date / 10000 % 100, t.date / 100 % 100, t.date % 100);
    const int item = list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, row++, date, 0, 0, buy ? 1 : 2, data);
    list.SetItemText(item, 1, t.name);
    list.SetItemText(item, 2, word);
    list.SetItemText(item, 3, fmt::sprintf("%.03f", t.price));
    list.SetItemText(item, 4, fmt::sprintf(buy ? "%ld" : "-%ld", t.shares));
    if (!buy) list.SetItemText(item, 5, fmt::sprintf("%+.02f", t.profit));
  }
}
