#pragma once

#include <cstdint>
#include <memory>

#include "charts/cells/BlockPicFlow.h"
#include "platform/ui/controls/Dialog.h"

// The modeless pop-up "历史走势": the minute chart of one past day of a stock (day 0: today),
// over the whole client area: a fund-flow chart.
class CDlgCurPic : public CDialog {
 public:
  static constexpr UINT IDD = 201;

  explicit CDlgCurPic(CWnd* parent = nullptr);
  ~CDlgCurPic() override;

  void SetDay(std::uint32_t date) { m_nDay = date; }
  void SetStockId(int stockId) { m_nStockId = stockId; }
  BOOL CreatePopup(CWnd* parent);
  CBlockPicFlow* GetChart() const { return m_pChart.get(); }

  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnCancel() override;
  void OnClose() override;
  void OnDestroy() override;

  std::int32_t m_nReserved = 0;
  std::uint32_t m_nDay = 0;
  int m_nStockId = 0;

 private:
  std::unique_ptr<CBlockPicFlow> m_pChart;
};

// The one pop-up of the program, made on first use.
CDlgCurPic& HistoryTrendPopup();
// The open pop-up's chart takes the new quotes and bars; nothing when it is closed.
void NotifyHistoryTrend();
// Closes its window and frees it (at the end of the program and of tests).
void FreeHistoryTrendPopup();
