// The pane's part of the chart's context menu.
#include <memory>

#include "charts/pane/ChartPane.h"
#include "charts/pic/BlockPic.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/StockInd.h"
#include "formula/condition/IndSignalTest.h"
#include "platform/ui/Menu.h"

namespace {

// Detach gives the submenu's handle to the parent menu. If popup kept it, its destructor would
// destroy a submenu that the parent still shows.
void AppendPopup(CMenu* menu, std::unique_ptr<CMenu> popup, const char* title) {
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup->Detach()), title);
}

std::unique_ptr<CMenu> Popup() {
  auto popup = std::make_unique<CMenu>();
  popup->CreatePopupMenu();
  return popup;
}

}  // namespace

// Appends the entries that fit the pane and the chart's current state. The result is 0 on each
// path, so it does not tell whether anything was added.
int CChartPane::BuildMenu(CMenu* menu) {
  if (m_pChart == nullptr || menu == nullptr) return 0;
  CBlockPic& chart = *m_pChart;
  if (m_bMain) {
    // A system indication shown on the main pane takes the pane's whole part.
    if (chart.m_cStyle == 0 && (chart.m_pColorSystem != nullptr || !chart.m_arrSystems.empty())) {
      // The system under the pointer, else the one shown first.
      const CIndSignalTest* system = chart.m_pSelSystem;
      // The enclosing test guarantees a system here: if the list is empty, the colour-candle
      // system must exist.
      if (system == nullptr)
        system = chart.m_arrSystems.empty() ? chart.m_pColorSystem.get() : chart.m_arrSystems.front().get();
      menu->AppendMenu(MF_SEPARATOR);
      if (system->m_nClass == CIndSignalTest::kColorCandles) {
        menu->AppendMenu(MF_STRING, 39964, "删除五彩K线");
      } else {
        const bool trading = system->m_nClass == CIndSignalTest::kTradingSystem;
        menu->AppendMenu(MF_STRING, 39961, trading ? "交易系统收益" : "调整成功率标准");
        menu->AppendMenu(MF_STRING, 39962, "调整参数");
        menu->AppendMenu(MF_STRING, 39963, "修改系统指示");
        menu->AppendMenu(MF_STRING, 39964, "删除系统指示");
      }
      // Leaving here keeps the axis, overlay and indicator entries out of the menu while a system
      // is shown.
      return 0;
    }
    if (chart.IsIntraday()) {
      const CGoods* goods = GoodsFind(static_cast<SecurityId>(chart.m_nStockId));
      // The limit-price axis is offered only when the stock has both limits; with either at 0 the
      // entry is left out.
      if (goods != nullptr && goods->limitUp != 0 && goods->limitDown != 0) {
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, 39950, "涨跌停坐标");
      }
    } else if (chart.IsKLine()) {
      menu->AppendMenu(MF_SEPARATOR);
      std::unique_ptr<CMenu> axes = Popup();
      axes->AppendMenu(MF_STRING, 39951, "普通坐标");
      axes->AppendMenu(MF_STRING, 39952, "百分比坐标");
      axes->AppendMenu(MF_STRING, 39953, "对数坐标");
      AppendPopup(menu, std::move(axes), "坐标类型");
      std::unique_ptr<CMenu> lines = Popup();
      const char* const kinds[] = {"K线\tK", "美国线\tB", "价格线\tP", "Veltrace\tC", "宝塔线\tT", "压缩线\tV"};
      // The command follows the position in the list, from 39941 for the first to 39946 for the
      // sixth. The order matches the line types Paint switches on, entry i being type i + 1, so a
      // new entry belongs at the end.
      for (UINT i = 0; i < 6; ++i) lines->AppendMenu(MF_STRING, 39941 + i, kinds[i]);
      AppendPopup(menu, std::move(lines), "主图线型");
    }
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, 32013, "叠加大盘指数");
    menu->AppendMenu(MF_STRING, 39970, "主图叠加...");
  }
  menu->AppendMenu(MF_SEPARATOR);
  // Without an indicator the pane offers just the choice of one and the axis flip. Deleting is
  // limited to the main and volume panes.
  if (const CStockInd* ind = GetIndicator()) {
    menu->AppendMenu(MF_STRING, 39972, "设置" + m_strName + "参数");
    menu->AppendMenu(MF_STRING, 39973, "设置" + m_strName + "颜色、线宽");
    menu->AppendMenu(MF_STRING, 39974, m_strName + " 指标用法");
    if (ind->m_group.m_nClass < 100) menu->AppendMenu(MF_STRING, 39975, "设置" + m_strName);
    if (m_bMain || m_bVolume) menu->AppendMenu(MF_STRING, 39977, "删除指标");
  }
  menu->AppendMenu(MF_STRING, 39976, "选择指标...");
  menu->AppendMenu(MF_STRING, 39979, "翻转坐标");
  return 0;
}
