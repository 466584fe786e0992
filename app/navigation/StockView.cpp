#include "app/navigation/StockView.h"

#include <fmt/format.h>

#include "app/navigation/PageOpener.h"
#include "app/pages/frame/PageHistory.h"
#include "app/pages/tree/PageServices.h"
#include "app/pages/view/KeyBindings.h"
#include "app/settings/AppSettings.h"
#include "charts/pic/BlockPic.h"
#include "core/boards/BoardContext.h"
#include "core/boards/BoardStore.h"
#include "core/goods/ChangedGoods.h"
#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "panels/base/BlockWnd.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Frame.h"

namespace {

CPageOpener* g_pageOpener = nullptr;

constexpr int kChartPanel = 21;
constexpr int kChartPanel2 = 36;
constexpr int kEventKeyPressed = 3;

// A chart takes a typed stock in place only as the plain chart, not as one of its variants.
bool TakesWizardStock(const CBlockWnd& panel) {
  if (panel.m_nType != kChartPanel && panel.m_nType != kChartPanel2) return true;
  const auto* chart = dynamic_cast<const CBlockPic*>(&panel);
  return chart != nullptr && chart->m_cStyle == 0;
}

int Modifiers() {
  int bits = 0;
  if (GetKeyState(VK_CONTROL) < 0) bits |= 1;
  if (GetKeyState(VK_MENU) < 0) bits |= 2;
  if (GetKeyState(VK_SHIFT) < 0) bits |= 4;
  return bits;
}

bool IsKeyRecord(const CWndEvent& e, UINT vk, int modifiers) {
  return e.eventKey == kEventKeyPressed && static_cast<UINT>(e.reserved1) == vk && e.reserved2 == modifiers;
}

// The stock's default system board: the one of its kind (Shanghai A shares, ChiNext ...).
CBoard DefaultBoardOf(const CGoods& goods) {
  CBoard board;
  board.SetSystemType(goods.kind);
  board.Load();
  return board;
}

}  // namespace

std::string StockPagePath(std::int32_t stockId, int page) {
  return ProgramFile(fmt::format("L2Charts\\{}\\{}.CHT", GetChartFolder(static_cast<SecurityId>(stockId)), page));
}

int PageFamily(int page) { return page / 100; }

std::string PageTargetPath(std::int32_t stockId, int page) {
  return PageFamily(page) == 4 ? StockPagePath(stockId, page) : ProgramFile(fmt::format("L2Charts\\{}.CHT", page));
}

CChartPeriodState& ProgramChartPeriod() {
  static CChartPeriodState state;
  return state;
}

void SettleChartPeriod() {
  CChartPeriodState& chart = ProgramChartPeriod();
  if (chart.period == 2) {
    chart.kLine = false;
    return;
  }
  chart.period = 4;
  chart.kLine = true;
}

void SetAppPageOpener(CPageOpener* opener) { g_pageOpener = opener; }
CPageOpener* AppPageOpener() { return g_pageOpener; }

CStockView::CStockView() {
  OnMessage(UM_STOCKS_CHANGED, [this](WPARAM, LPARAM) -> LRESULT {
    if (m_pPage != nullptr) m_pPage->NotifyDataChanged();
    return 0;
  });
  OnMessage(UM_PAGE_MESSAGE1, [this](WPARAM, LPARAM) -> LRESULT {
    if (m_pCurrentNode != nullptr) m_pCurrentNode->PageMessage1();
    return 0;
  });
  OnMessage(UM_PAGE_MESSAGE2, [this](WPARAM, LPARAM) -> LRESULT {
    if (m_pCurrentNode != nullptr) m_pCurrentNode->PageMessage2();
    return 0;
  });
  for (UINT message : {static_cast<UINT>(UM_BOARDS_CHANGED), UM_PANELS_REFRESH}) {
    OnMessage(message, [this, message](WPARAM w, LPARAM l) -> LRESULT {
      if (m_pPage != nullptr) m_pPage->Broadcast(message, w, l);
      return 0;
    });
  }
  OnMessage(UM_SKIN_CHANGED, [this](WPARAM w, LPARAM l) -> LRESULT {
    if (m_pPage != nullptr) m_pPage->Broadcast(UM_SKIN_CHANGED, w, l);
    LoadBackgroundImages(1);
    Invalidate();
    return 0;
  });
  OnMessage(UM_CLOCK_TICK, [this](WPARAM w, LPARAM) { return OnClockTick(w); });
  OnMessage(UM_WND_EVENT, [this](WPARAM, LPARAM) { return OnWndEvent(); });
  // Only the ids of the table: the others in their ranges belong to other commands of the menu.
  RegisterLayoutCommands();
  RegisterPageCommands();
}

void CStockView::ActivatePage() {
  if (m_pPage != nullptr) m_pPage->ActivatePage();
}

void CStockView::CollectStocks(std::vector<int>& ids) {
  if (m_pPage != nullptr) m_pPage->CollectStocks(ids);
}

void CStockView::OnSysKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_F10) {
    OnKeyDown(key, repeat, flags);
    return;
  }
  CStockBaseView::OnSysKeyDown(key, repeat, flags);
}

void CStockView::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
  (void)repeat;
  (void)flags;
  if (m_pPage == nullptr) return;
  CBlockWnd* panel = m_pActivePanel;
  switch (vk) {
    case VK_TAB: {
      CPageNode* from = m_pCurrentNode != nullptr ? m_pCurrentNode : m_pPage->FirstLeaf();
      CPageNode* to = GetKeyState(VK_SHIFT) < 0 ? m_pPage->PrevLeaf(from) : m_pPage->NextLeaf(from);
      if (to != nullptr && to->GetPanel() != nullptr) SetActivePanel(to->GetPanel());
      return;
    }
    case VK_ESCAPE:
      if (panel != nullptr && panel->OnKeyDown(vk)) return;
      if (PageFamily(m_nPageNumber) == 1) {
        PageHistory().SetCurrent(0);
      } else {
        std::string path;
        int key = 0, first = 0;
        CBoard board;
        PageHistory().Back(path, key, first, board);
        if (CFrameWnd* frame = GetParentFrame()) frame->PostMessage(WM_CLOSE);
      }
      return;
    case VK_ADD:
    case VK_OEM_PLUS: AddToWatchList(); return;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
      if (panel != nullptr && panel->OnKeyDown(vk)) return;
      m_bAutoRotation = m_bAutoRotation != 0 ? 0 : 1;
      m_nRotationTicks = 0;
      return;
    case VK_PRIOR:
    case VK_NEXT:
      if (GetKeyState(VK_CONTROL) >= 0) {
        // The active panel pages itself when it can (a list), on any page; else the page steps.
        if (panel != nullptr && panel->OnKeyDown(vk)) return;
        StepStock(vk == VK_NEXT);
        return;
      }
      break;
    default: break;
  }
  const int modifiers = Modifiers();
  if (RunKeyBinding(vk, modifiers)) return;
  if (vk >= VK_F1 && vk <= VK_F10) {
    int number = static_cast<int>(vk) - 111;
    if ((modifiers & 4) != 0) number += 10;
    OnWizardCommand(1, fmt::format("{:02d}", number));
  }
}

bool CStockView::RunKeyBinding(UINT vk, int modifiers) {
  const std::vector<CKeyboardItem>& bindings = KeyBindings();
  for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
    if (!IsKeyRecord(it->event, vk, modifiers)) continue;
    OpenBoundPage(it->event, it->stockId, it->boardClass, it->boardName, true);
    return true;
  }
  if (m_pActivePanel != nullptr && m_pActivePanel->OnKeyDown(vk)) return false;
  const CWndEventArray& events = m_pPage->m_pageEvents;
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if (!IsKeyRecord(*it, vk, modifiers)) continue;
    OpenBoundPage(*it, 0, {}, {}, false);
    return true;
  }
  return false;
}

void CStockView::OpenBoundPage(const CWndEvent& event, std::int32_t stockId, const std::string& boardClass,
                               const std::string& boardName, bool fromBindings) {
  const bool ownStock = fromBindings && stockId != 0;
  const std::int32_t stock = ownStock ? stockId : m_pPage->m_nStockId;
  CBoard board;
  if (fromBindings && !boardClass.empty() && !boardName.empty()) {
    board.className = boardClass;
    board.boardName = boardName;
    board.categoryMask = boardClass == kSystemBoardClass ? GetSystemBoardMask(boardName) : 0;
    board.Load();
  } else if (ownStock) {
    board.SetSystemType(0);
    board.Load();
  } else {
    board = m_pPage->m_board;
  }
  const int page = -event.target;
  PageServices().OpenPage(PageTargetPath(stock, page), 3, &stock, &board, true);
}

void CStockView::AddToWatchList() {
  const int family = PageFamily(m_nPageNumber);
  std::int32_t stock = 0;
  if (family == 1 || family == 2 || family == 5) {
    if (m_pActivePanel == nullptr) return;
    if (m_pActivePanel->m_board.className == kUserBoardClass || m_pActivePanel->m_board.boardName == "自选股") return;
    stock = m_pActivePanel->m_nStockId;
  } else if (family == 4) {
    stock = m_pPage->m_nStockId;
  }
  if (stock == 0 || g_pageOpener == nullptr) return;
  CBoard watch;
  watch.className = std::string(kUserBoardClass);
  watch.boardName = "自选股";
  watch.Load();
  CGoods* goods = GoodsFind(static_cast<SecurityId>(stock));
  if (goods == nullptr || watch.IndexOf(static_cast<std::uint32_t>(stock)) >= 0) return;
  if (watch.InsertGoods(goods) < 0) return;
  g_pageOpener->WatchListAddRemove(&watch, static_cast<std::uint32_t>(stock), false);
  watch.Save();
}

void CStockView::ShowStock(std::int32_t stockId, const CBoard* board) {
  m_pPage->SetGoods(stockId, board);
  RequestPageSnapshots();
  Invalidate();
}

void CStockView::StepStock(bool next) {
  const std::uint32_t current = static_cast<std::uint32_t>(m_pPage->m_nStockId);
  CBoardContext& navigation = BoardContext();
  const bool navigationPage = NavigationPage() == m_pPage.get();
  std::uint32_t stock = 0;
  bool fromNavigation = false;
  if (navigationPage) {
    std::lock_guard hold(NavigationLock());
    stock = next ? navigation.Next(current) : navigation.Prev(current);
    fromNavigation = stock != 0;
  }
  if (stock == 0) stock = next ? m_pPage->m_board.NextGoods(current) : m_pPage->m_board.PrevGoods(current);
  if (stock == 0 || stock == current) return;
  if (GetDataLevel(stock) != GetDataLevel(current)) {
    const std::int32_t id = static_cast<std::int32_t>(stock);
    CBoard board = m_pPage->m_board;
    PageServices().OpenPage(StockPagePath(id, m_nPageNumber), 3, &id, &board, true);
    return;
  }
  m_pPage->SetGoods(static_cast<std::int32_t>(stock), nullptr);
  {
    std::lock_guard hold(NavigationLock());
    if (fromNavigation && NavigationPage() == m_pPage.get())
      navigation.SetCurrent(stock);
    else
      navigation.SetBoard(stock, &m_pPage->m_board);
  }
  SetNavigationPage(m_pPage.get());
  RequestPageSnapshots();
  QueuePageKeyList();
  Invalidate();
}

LRESULT CStockView::OnClockTick(WPARAM wParam) {
  if (wParam != 1 || m_bAutoRotation == 0 || m_pPage == nullptr) return 0;
  if (++m_nRotationTicks < GetAppSettings().sysNext) return 0;
  m_nRotationTicks = 0;
  const std::uint32_t current = static_cast<std::uint32_t>(m_pPage->m_nStockId);
  const std::uint32_t stock = m_pPage->m_board.NextGoods(current);
  if (stock != 0 && stock != current) ShowStock(static_cast<std::int32_t>(stock), nullptr);
  return 0;
}

void CStockView::OnWizardCommand(int kind, const std::string& text) {
  CBlockWnd* panel = m_pActivePanel;
  if (panel == nullptr || m_pPage == nullptr) return;
  if (kind != 4) {
    if (!panel->OnWizardCommand(kind, text)) m_pPage->WizardCommand(kind, text);
    return;
  }
  const std::int32_t stock = static_cast<std::int32_t>(std::strtoul(text.c_str(), nullptr, 10));
  CGoods* goods = GoodsFind(static_cast<SecurityId>(stock));
  if (goods == nullptr) return;
  CBoard board = m_pPage->m_board;
  if (board.IndexOf(static_cast<std::uint32_t>(stock)) < 0) board = DefaultBoardOf(*goods);
  if (panel->m_bFixedStock == 0) {
    const bool pageFollows = (m_pPage->m_nPageFlags & 1) != 0;
    if (pageFollows &&
        GetDataLevel(static_cast<SecurityId>(stock)) == GetDataLevel(static_cast<SecurityId>(m_pPage->m_nStockId))) {
      if (m_pPage->SetGoods(stock, &board)) {
        RequestPageSnapshots();
        Invalidate();
        return;
      }
    } else if (!pageFollows && (panel->m_nFollowFlags & 1) != 0) {
      if (TakesWizardStock(*panel) && panel->SetStock(stock, &board)) {
        panel->Refresh();
        RequestPageSnapshots();
        Invalidate();
        return;
      }
    }
  }
  SettleChartPeriod();
  PageServices().OpenPage(GetStockPagePath(static_cast<SecurityId>(stock), ProgramChartPeriod().kLine ? 1 : 0), 1,
                          &stock, &board, true);
}
