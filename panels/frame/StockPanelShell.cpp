#include "panels/frame/StockPanelShell.h"

#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "platform/ui/HoverButton.h"
#include "skin/dialogs/DlgEditLine.h"

namespace {
IStockPanelShell g_defaultShell;
IStockPanelShell* g_shell = &g_defaultShell;
}  // namespace

bool IStockPanelShell::EditLine(CWnd* parent, const std::string& caption, const std::string& prompt,
                                std::string& text) {
  return CDlgEditLine::Ask(parent, caption, prompt, text);
}

void SetStockPanelShell(IStockPanelShell* shell) { g_shell = shell != nullptr ? shell : &g_defaultShell; }
IStockPanelShell& StockPanelShell() { return *g_shell; }

bool InWatchList(std::uint32_t id) { return BoardContains("自定义板块", "自选股", id) != 0; }

bool OfferWatchList(std::uint32_t id, CWnd& button, CWnd* owner) {
  const CGoods* goods = GoodsFind(id);
  if (goods == nullptr) return false;
  CRect rect;
  if (button.GetSafeHwnd() != nullptr) button.GetWindowRect(&rect);
  const CPoint at((rect.left + rect.right) / 2 - 104, rect.bottom);
  IStockPanelShell& shell = StockPanelShell();
  if (InWatchList(id)) {
    shell.ShowWatchListTip(at, goods->GetName(), false, owner);
    return false;
  }
  shell.ShowWatchListTip(at, goods->GetName(), true, owner);
  return shell.WatchListAddRemove(id, false) != 0;
}

void SetWatchButtonText(CHoverButton& button, bool inList, COLORREF text, COLORREF hover) {
  if (button.GetSafeHwnd() == nullptr) return;
  button.SetBtnText(inList ? "-自选" : "+自选", text, hover, hover);
  button.Invalidate();
}

bool BoardsChangedNotice(UINT message, WPARAM wParam) { return message == UM_BOARDS_CHANGED && wParam == 0; }
