// The page view: page-wide state, the active panel, the background and the command routing.
#include "app/pages/view/StockBaseView.h"

#include <mutex>

#include "app/pages/view/PageNames.h"

#include "app/pages/replay/DlgReplay.h"

#include "app/pages/tree/PageServices.h"
#include "app/pages/view/KeyBindings.h"
#include "core/boards/BoardContext.h"
#include "core/goods/Folders.h"
#include "core/paint/DrawHelpers.h"
#include "core/streams/Buffer.h"
#include "panels/base/BlockWnd.h"
#include "platform/base/Path.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Image.h"

namespace {
// One pointer for all page views, not owned. ReplacePageRoot and OnPageNodeDestroyed keep it from
// outliving its node.
CPageNode* g_navigationPage = nullptr;
// Commands every panel of the page is offered through the page tree.
constexpr UINT kPageWideCommands[] = {39901, 39930};
constexpr UINT kReplayCommand = 39947;
}  // namespace

CStockBaseView::CStockBaseView() : m_strNewPagePath(ProgramFile("L2Charts\\NewFile.CHT")) {
  m_nSplitterLock = 1;
  m_nReplaySpeedPos = GetProfileInt("Review", "Pos", 1);
  // Derives the replay step from m_nReplaySpeedPos, so the saved position has to be read first.
  SetScrollStep();
  OnMessage(UM_REPLAY, [this](WPARAM w, LPARAM) { return OnReplay(w); });
  OnMessage(UM_PAINT_PARENT_BK, [this](WPARAM w, LPARAM l) { return OnPaintParentBk(w, l); });
  // 行情回放: the main window's replay control takes this view.
  OnCommandId(kReplayCommand, [this] {
    if (CDlgReplay* replay = ReplayDialog()) replay->Open(this);
  });
  OnUpdateCommandUI(kReplayCommand, [](CCmdUI* ui) { ui->Enable(TRUE); });
}

CStockBaseView::~CStockBaseView() {
  m_eventQueue.clear();
  // The replay dialog may hold this view from Open, so it is told before the page is deleted.
  if (CDlgReplay* replay = ReplayDialog()) replay->ViewDestroyed(this);
  WriteProfileInt("Review", "Pos", m_nReplaySpeedPos);
  m_pPage.reset();
}

CPageNode* CStockBaseView::NavigationPage() { return g_navigationPage; }
void CStockBaseView::SetNavigationPage(CPageNode* page) { g_navigationPage = page; }

int CStockBaseView::OnCreate(LPCREATESTRUCT cs) {
  if (CSplitView::OnCreate(cs) == -1) return -1;
  m_pPage = std::make_unique<CPageNode>(this, nullptr);
  LoadKeyBindings();
  SetFocus();
  // The memory bitmap is first made in OnSize. Until then this call only picks the image and the
  // colours.
  LoadBackgroundImages(0);
  return 0;
}

void CStockBaseView::OnDestroy() {
  CSplitView::OnDestroy();
  // Saving needs the page tree, so it comes before the reset below. A page without a path is not
  // saved.
  if (m_bModified && !m_strPagePath.empty()) {
    SavePage(m_strPagePath);
    m_bModified = 0;
  }
  m_pPage.reset();
}

void CStockBaseView::ReplacePageRoot(std::unique_ptr<CPageNode> root) {
  // Moved before the assignment deletes the old root. OnPageNodeDestroyed then no longer takes the
  // old root for the navigation page, and the shared navigation list survives.
  if (g_navigationPage == m_pPage.get()) g_navigationPage = root.get();
  m_pPage = std::move(root);
}

// Compares the pointer without following it, so it can be called for a node that is already being
// destroyed.
void CStockBaseView::OnPageNodeDestroyed(CPageNode* node) {
  if (m_pCurrentNode == node) m_pCurrentNode = nullptr;
  if (node != g_navigationPage) return;
  g_navigationPage = nullptr;
  {
    // The lock covers only the shared board context and is released at the end of this block,
    // before the key list is queued.
    std::lock_guard hold(NavigationLock());
    CBoardContext& context = BoardContext();
    context.current = 0;
    context.navigation.clear();
    ++context.changeCounter;
  }
  QueuePageKeyList();
}

void CStockBaseView::LayoutPage() {
  if (m_pPage == nullptr || GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  m_pPage->Layout(client);
}

// Saves the edited old page, reads the new one into the existing tree, then hands it the stock or
// board, lays it out and activates it. An empty path gives a new page and ignores the stock and
// board. The old page stays on -1, but its pending changes have been saved by then.
int CStockBaseView::LoadPage(const std::string& path, int kind, const std::int32_t* stockId, const CBoard* board) {
  if (m_bModified && !m_strPagePath.empty()) {
    SavePage(m_strPagePath);
    m_bModified = 0;
  }
  if (path.empty()) {
    NewPage();
    LayoutPage();
    return 0;
  }
  if (m_pPage == nullptr) return -1;
  // Page names come in any letter case ("L2Charts\666.cht" for the shipped 666.CHT): the file
  // is the one whose name matches with the case ignored.
  std::string file = path;
  if (!FileExists(NativePath(file))) {
    const std::string found = FindPathNoCase(file);
    if (!found.empty()) file = found;
  }
  const std::int64_t size = GetFileSize(NativePath(file));
  if (size <= kMinPageFileSize || size > kMaxPageFileSize) return -1;
  CBuffer buffer;
  buffer.LoadFile(NativePath(file));
  buffer.readMode = true;
  // Panels read their own files by the page number while the page is read.
  const std::int32_t previousNumber = m_nPageNumber;
  // "L2Charts\666.cht" gives 666. The previous number is put back if the bytes are refused.
  m_nPageNumber = PageNumberFromPath(path);
  if (ReadPageBytes(buffer) != 0) {
    m_nPageNumber = previousNumber;
    return -1;
  }
  // Keeps the name found on disk, so a later save writes to the same file instead of a second one
  // in another letter case.
  m_strPagePath = file;
  bool registered = false;
  // Read after ReadPageBytes, so kind 3 goes by the page just loaded, not the one it replaced.
  const bool followsStock = (m_pPage->m_nPageFlags & kPageFollowsStock) != 0;
  const bool followsBoard = (m_pPage->m_nPageFlags & kPageFollowsBoard) != 0;
  // The stock has priority when a page follows both. With kind 3 and a missing stock or board such
  // a page gets neither, because the board branch is an else.
  if (kind == 1 || (kind == 3 && followsStock)) {
    if (stockId != nullptr && board != nullptr) {
      m_pPage->SetGoods(*stockId, board);
      std::lock_guard hold(NavigationLock());
      BoardContext().SetBoard(static_cast<std::uint32_t>(*stockId), board);
      g_navigationPage = m_pPage.get();
      registered = true;
    }
  } else if ((kind == 2 || (kind == 3 && followsBoard)) && board != nullptr) {
    m_pPage->SetBlock(*board);
  }
  m_pPage->SyncLevel2Strip(m_pPage->HasLevel2Strip(), 0);
  LayoutPage();
  // Applies to the two stock analysis pages alone, 444 for minutes and 455 for bars.
  if ((m_nPageNumber == 444 || m_nPageNumber == 455) && GetProfileInt("BlockPic", "bHidePicRight", 0) != 0)
    m_pPage->Relayout(true);
  // A page loaded into a replaying view replays at the view's clock.
  if (m_bReplayMode) {
    m_pPage->EnterReplay();
    ApplyReplayTime();
  }
  m_pPage->ActivatePage();
  RequestPageSnapshots();
  if (registered) QueuePageKeyList();
  // ReadPageBytes left no panel active, so the first leaf's panel takes over.
  SetActivePanel(m_pPage->FirstLeaf()->GetPanel());
  m_bAutoRotation = 0;
  m_nRotationTicks = 0;
  return 0;
}

// Reads the 13-byte tag, the 4-byte version and the fields that version has, then the page tree.
// Tag and version make up the 17 bytes of kMinPageFileSize, so an accepted file has at least one
// byte after them.
int CStockBaseView::ReadPageBytes(CBuffer& buffer) {
  const std::uint32_t size = buffer.GetLength();
  constexpr std::uint32_t tagLength = sizeof(kPageFileTag) - 1;
  if (size <= kMinPageFileSize || size > kMaxPageFileSize) return -1;
  if (std::string_view(reinterpret_cast<const char*>(buffer.GetData()), tagLength) != kPageFileTag) return -1;
  buffer.Skip(tagLength);
  // A file that ends inside the fixed fields of its version is refused before anything changes.
  const std::int32_t version = static_cast<std::int32_t>(buffer.ReadInt());
  // Version 2002 needs 4 * 2 + 16 = 24 bytes, version 2001 needs 8, version 2000 needs 4 and older
  // ones none.
  const std::uint32_t fixed = 4 * ((version >= 2000) + (version >= 2001)) + (version >= 2002 ? 16 : 0);
  if (size - buffer.GetReadPos() < fixed) return -1;
  // Both pointers lead into the tree that is about to be read over. This one is cleared separately
  // because SetActivePanel returns early when no panel is active.
  m_pCurrentNode = nullptr;
  SetActivePanel(nullptr);
  // A file too old for a field leaves the view's present value in place.
  if (version >= 2000) m_nSplitterLock = static_cast<std::int32_t>(buffer.ReadInt());
  if (version >= 2001) m_nBkStyle = static_cast<std::int32_t>(buffer.ReadInt());
  if (version >= 2002)
    for (std::int32_t& margin : m_bkMargins) margin = static_cast<std::int32_t>(buffer.ReadInt());
  // The image depends on m_nBkStyle, so it is chosen after the style has been read.
  if (version >= 2001) LoadBackgroundImages(1);
  m_pPage->ReadPageHeader(buffer);
  m_pPage->ReadNode(buffer);
  return 0;
}

// The order must match ReadPageBytes: tag, version, lock, style and four margins make 13 + 4 + 24
// = 41 bytes before the page's own data.
void CStockBaseView::WritePageBytes(CBuffer& buffer) const {
  buffer.Reserve(2048);
  buffer.Write(kPageFileTag, sizeof(kPageFileTag) - 1);
  buffer.WriteInt(static_cast<std::uint32_t>(kPageFileVersion));
  buffer.WriteInt(static_cast<std::uint32_t>(m_nSplitterLock));
  buffer.WriteInt(static_cast<std::uint32_t>(m_nBkStyle));
  for (std::int32_t margin : m_bkMargins) buffer.WriteInt(static_cast<std::uint32_t>(margin));
  m_pPage->WritePageHeader(buffer);
  m_pPage->WriteNode(buffer);
}

// Leaves m_bModified alone: the callers clear it. The outcome of the write is not reported.
void CStockBaseView::SavePage(const std::string& path) {
  if (m_pPage == nullptr) return;
  CBuffer buffer;
  WritePageBytes(buffer);
  const std::string native = NativePath(path);
  EnsureParentFolder(native);
  buffer.SaveFile(native);
}

void CStockBaseView::NewPage() {
  // The panel is deactivated while it still exists, before Clear empties the tree.
  SetActivePanel(nullptr);
  m_pCurrentNode = nullptr;
  if (m_pPage == nullptr) return;
  m_pPage->Clear();
  // Without flags the page follows neither stock nor board, so ShowGoodsOnPage and ShowBoardOnPage
  // return false for it.
  m_pPage->m_nPageFlags = 0;
  SetActivePanel(m_pPage->CreatePanel(0));
  m_strPagePath = m_strNewPagePath;
  m_nPageNumber = 0;
  m_bAutoRotation = 0;
  m_nRotationTicks = 0;
}

// Chooses between stock and board as LoadPage does, but leaves the navigation list alone. Kind 0
// does nothing at all; a kind whose data is missing still requests snapshots and repaints.
void CStockBaseView::SetGoods(int kind, const std::int32_t* stockId, const CBoard* board) {
  if (kind == 0 || m_pPage == nullptr) return;
  const bool followsStock = (m_pPage->m_nPageFlags & kPageFollowsStock) != 0;
  const bool followsBoard = (m_pPage->m_nPageFlags & kPageFollowsBoard) != 0;
  if (kind == 1 || (kind == 3 && followsStock)) {
    if (stockId != nullptr) {
      if (board != nullptr) {
        m_pPage->SetGoods(*stockId, board);
      } else {
        // The goods record keeps no board type of its own yet: every stock goes with all stocks.
        CBoard own;
        own.SetSystemType(10);
        own.Load();
        m_pPage->SetGoods(*stockId, &own);
      }
    }
  } else if ((kind == 2 || (kind == 3 && followsBoard)) && board != nullptr) {
    m_pPage->SetBlock(*board);
  }
  RequestPageSnapshots();
  Invalidate();
}

// Answers whether the page has the level 2 strip, so a page without one gives false even though
// its tree exists.
bool CStockBaseView::HasPageTree() const { return m_pPage != nullptr && m_pPage->HasLevel2Strip(); }

// Does no hit testing: it passes the strip's state on to the page tree.
void CStockBaseView::HitTestPage(bool present, int value) {
  if (m_pPage != nullptr) m_pPage->SyncLevel2Strip(present, value);
}

// The old panel is switched off before the new one is switched on, and m_pActivePanel already
// names the new panel when its SetActive runs. The same panel again is a no-op.
void CStockBaseView::SetActivePanel(CBlockWnd* panel) {
  if (panel == m_pActivePanel) return;
  if (m_pActivePanel != nullptr) m_pActivePanel->SetActive(FALSE);
  m_pActivePanel = panel;
  if (panel != nullptr) panel->SetActive(TRUE);
  m_pCurrentNode = panel != nullptr ? dynamic_cast<CPageNode*>(panel->m_pNode) : nullptr;
}

// Clears the pointers without calling the panel, so it works while the panel is being destroyed.
// PageChart then picks another chart when next asked.
void CStockBaseView::ForgetPanel(CBlockWnd* panel) {
  if (m_pActivePanel == panel) m_pActivePanel = nullptr;
  if (m_pMainChart == panel) m_pMainChart = nullptr;
}

void CStockBaseView::QueueWndEvent(const CWndEvent& event, int stockId, const CBoard& board) {
  // The entry holds its own board, so the caller's need not live until the message arrives. It is
  // stored before the message is posted, one message for each event.
  m_eventQueue.push_back({event, stockId, board});
  PostMessage(UM_WND_EVENT, 0, 0);
}

void CStockBaseView::BuildPageMenu(CMenu* menu) {
  if (m_pPage != nullptr && menu != nullptr) m_pPage->BuildPageMenu(*menu);
}

void CStockBaseView::BroadcastToPage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pPage != nullptr) m_pPage->Broadcast(message, wParam, lParam);
}

// False tells the caller that the page does not follow stocks and was left unchanged.
bool CStockBaseView::ShowGoodsOnPage(int stockId, const CBoard& board) {
  if (m_pPage == nullptr || (m_pPage->m_nPageFlags & kPageFollowsStock) == 0) return false;
  m_pPage->SetGoods(stockId, &board);
  return true;
}

bool CStockBaseView::ShowBoardOnPage(const CBoard& board) {
  if (m_pPage == nullptr || (m_pPage->m_nPageFlags & kPageFollowsBoard) == 0) return false;
  m_pPage->SetBlock(board);
  return true;
}

// The choice is remembered in m_pMainChart until ForgetPanel clears it, so the search does not run
// on each call.
CBlockWnd* CStockBaseView::PageChart() {
  // Without a chosen main chart the first chart panel of the page serves.
  if (m_pMainChart == nullptr && m_pPage != nullptr)
    m_pPage->ForEachPanel([this](CBlockWnd& panel) {
      // Once a chart is found the pointer is set, and the remaining panels fail this test.
      if (m_pMainChart == nullptr && dynamic_cast<IChartBarsSource*>(&panel) != nullptr) m_pMainChart = &panel;
    });
  return m_pMainChart;
}

IChartBarsSource* CStockBaseView::GetMainChart() { return dynamic_cast<IChartBarsSource*>(PageChart()); }

bool CStockBaseView::GetChartBars(CChartBarsView& out) {
  const IChartBarsSource* source = GetMainChart();
  return source != nullptr && source->GetChartBars(out);
}

void CStockBaseView::LoadPageFile(int index) {
  // The index counts from the first page menu id, so 0 stands for that id itself.
  if (m_pPage != nullptr) m_pPage->LoadPageFile(kPageMenuFirstId + static_cast<UINT>(index), 0);
}

// Offers a message to the active panel first, or to the page tree for the page-wide ids, and to
// the base class when nobody took it. Without an active panel it goes straight to the base class.
BOOL CStockBaseView::OnCmdMsg(UINT id, int code, void* extra) {
  if (m_pActivePanel != nullptr) {
    // A command that carries extra data is not run here but left to the base class.
    if (code == CN_COMMAND && extra == nullptr) {
      bool pageWide = false;
      for (UINT c : kPageWideCommands) pageWide = pageWide || c == id;
      if (pageWide ? m_pPage->LoadPageFile(id, 0) : m_pActivePanel->OnMenuCommand(id, 0)) return TRUE;
    } else if (code == CN_UPDATE_COMMAND_UI && m_pActivePanel->OnUpdateCmdUI(static_cast<CCmdUI*>(extra))) {
      return TRUE;
    }
  }
  return CSplitView::OnCmdMsg(id, code, extra);
}

BOOL CStockBaseView::OnMouseWheel(UINT flags, short delta, CPoint point) {
  if (m_pActivePanel == nullptr) return FALSE;
  CPoint inPanel = point;
  m_pActivePanel->ScreenToClient(&inPanel);
  if (m_pActivePanel->OnMouseWheel(flags, delta, inPanel.x, inPanel.y)) return TRUE;
  // A turn the panel does not use becomes a page key: towards the user Page Down, away from the
  // user Page Up.
  PostMessage(WM_KEYDOWN, delta < 0 ? VK_NEXT : VK_PRIOR, 0);
  return TRUE;
}

void CStockBaseView::OnSetFocus(CWnd* old) {
  CSplitView::OnSetFocus(old);
  if (m_pActivePanel == nullptr) return;
  // SetActivePanel would return early for the same panel, so the panel is called directly. Its
  // flag is cleared first to make the call a change from inactive to active.
  m_pActivePanel->m_bActive = FALSE;
  m_pActivePanel->SetActive(TRUE);
}
