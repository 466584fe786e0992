#include "net/dialogs/maintenance/PageDeleteData.h"

#include "core/goods/ChangedGoods.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/maintenance/LocalHistory.h"
#include "platform/base/Clock.h"
#include "platform/ui/controls/MessageBox.h"

CPageDeleteData::CPageDeleteData() : CPropertyPage(IDD, "数据删除") {
  using L = CDialogLayout;
  Layout()
      .Size(250, 150)
      .Static(65535, "请谨慎使用数据删除功能!!!", L::At(10, 10, 200, 10))
      .Static(65535, "删除下列数据:", L::At(10, 30, 100, 10))
      .Static(65535, "日期", L::At(10, 50, 20, 10))
      .Control(L::At(36, 48, 80, 14),
               [this](CDialog& d, const CRect& r) {
                 return m_from.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kFrom);
               })
      .Static(65535, "-", L::At(122, 50, 10, 10))
      .Control(L::At(136, 48, 80, 14),
               [this](CDialog& d, const CRect& r) {
                 return m_to.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kTo);
               })
      .Button(kRun, "执行...", L::At(186, 80, 50, 14))
      .Control(L::At(10, 134, 226, 8), [this](CDialog& d, const CRect& r) {
        return m_progress.Create(WS_CHILD | PBS_SMOOTH, r, &d, kProgress);
      });
  OnCommandId(kRun, [this] { OnRun(); });
}

BOOL CPageDeleteData::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_progress.ShowWindow(SW_HIDE);  // shown only while working
  SYSTEMTIME now;
  GetLocalTime(&now);
  m_from.SetTime(&now);
  m_to.SetTime(&now);
  return TRUE;
}

int CPageDeleteData::OnRun() {
  const auto from = static_cast<std::uint32_t>(m_from.GetDate());
  const auto to = static_cast<std::uint32_t>(m_to.GetDate());
  if (to < from) {
    MessageBox("日期错误!", "", MB_ICONWARNING);
    return -1;
  }
  CGoodsTable& table = GoodsTable();
  const std::size_t count = table.GetCount();
  m_progress.SetRange32(0, static_cast<int>(count));
  m_progress.ShowWindow(SW_SHOW);
  int dropped = 0;
  for (std::size_t i = 0; i < count; ++i) {
    m_progress.SetPos(static_cast<int>(i));
    CGoods* goods = table.GetAt(i);
    if (goods == nullptr) continue;
    dropped += DeleteLocalBars(*goods, LocalBars::kDay, from, to);
    dropped += DeleteLocalBars(*goods, LocalBars::kFiveMinute, from % 1000000 * 10000 + 930, to % 1000000 * 10000 + 1500);
  }
  m_progress.ShowWindow(SW_HIDE);
  NotifyStocksChanged();
  MessageBox("数据删除完成!", "", MB_ICONINFORMATION);
  return dropped;
}
