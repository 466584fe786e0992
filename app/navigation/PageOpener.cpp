/*
 * Turns menu commands, stock choices and picked files into page windows, and edits the watch list.
 * OnCommand looks an id up in the tables below and mostly ends in OpenPage, which reuses a window
 * of the same page family or has OpenDocument make one; a load result of 0 means success. OpenPage
 * also keeps the shared last chart kind and period in step with the page. Watch list edits change
 * the stored board first and are then passed to the sync object, if there is one.
 */
#include "app/navigation/PageOpener.h"

#include <QUrl>

#include <fmt/format.h>

#include "app/navigation/DlgAbout.h"
#include "app/navigation/StockView.h"
#include "app/navigation/WatchListSync.h"
#include "app/pages/frame/ChildFrame.h"
#include "app/pages/frame/PageHistory.h"
#include "app/pages/view/PageNames.h"
#include "app/pages/view/StockBaseView.h"
#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Folders.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/util/Period.h"
#include "platform/base/Path.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Document.h"
#include "platform/ui/Frame.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr char kWatchListName[] = "自选股";

// One page may serve several commands with different stocks: 32862 and 32874 both open page 333,
// with stock 1 and stock 1399001.
struct IndexCommand {
  UINT id;
  int page;
  std::int32_t stock;  // 0: the page without a stock
};

// The 大盘分析 menu.
constexpr IndexCommand kIndexCommands[] = {
    {32862, 333, 1}, {32874, 333, 1399001}, {32863, 340, 1},       {32864, 340, 10},      {32865, 340, 2},
    {32866, 340, 3}, {32872, 340, 1399106}, {32873, 340, 1399001}, {32875, 340, 1399002}, {32876, 340, 1399003},
    {32867, 341, 1}, {32877, 341, 1399001}, {32871, 342, 11},      {32881, 342, 1399305}, {32870, 343, 0},
    {32879, 344, 0}, {32882, 345, 0}};

// Pages opened with neither stock nor board. Two ids may share a page, as 57600 and 33001 do with
// 111.
struct PageCommand {
  UINT id;
  int page;
};
constexpr PageCommand kPageCommands[] = {{57600, 111}, {33001, 111}, {33002, 112}, {33003, 113}, {33004, 222},
                                         {33005, 223}, {33006, 224}, {33007, 225}, {33009, 555}, {33019, 901}};

// Commands that hand a code to m_runShortcut instead of opening a page themselves.
struct CodeCommand {
  UINT id;
  const char* code;
};
constexpr CodeCommand kCodeCommands[] = {{33020, "."},           {32958, "/"},        {33022, "IF"},
                                         {32968, "totalindex#"}, {32969, "shindex#"}, {32970, "szindex#"},
                                         {32971, "999"}};

// The holdings views: command, template resource and title.
struct HoldingsCommand {
  UINT id;
  UINT resourceId;
  const char* title;
};
constexpr HoldingsCommand kHoldingsCommands[] = {
    {33010, 132, "基金十大持股"}, {33012, 138, "基金股东明细"}, {33011, 139, "基金持股统计"},
    {33013, 133, "股票十大股东"}, {33014, 136, "股东持股统计"}, {33015, 137, "股东人数统计"},
    {33016, 134, "股票券商席位"}, {33017, 135, "席位露面统计"}, {33021, 157, "基金持股明细"}};

constexpr char kPageExt[] = "*.CHT";
constexpr char kPageFilter[] = "Orvane版面设置文件 (*.CHT)|*.CHT|";

// The system board of every A share.
constexpr int kAllAShares = 11;

// 个股分析: the intraday page in the intraday chart mode, else the K-line page.
constexpr UINT kStockAnalysisCommand = 33008;
// The result agrees with the current chart kind, so OpenPage leaves kind and period alone when it
// gets this page.
int StockAnalysisPage() { return LastChartKind() == 2 ? 444 : 455; }

}  // namespace

// Opens only absolute http or https addresses with a host; a local path or a bare host name
// without a scheme returns false. Strict mode rejects a malformed address instead of repairing it.
bool OpenWebAddress(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty()) return false;
  return OpenWithDesktop(url.toString(QUrl::FullyEncoded).toStdString());
}

CPageOpener::CPageOpener(CDocTemplate* pages, CMDIFrameWnd* frame, IWatchListSync* sync)
    : m_pPages(pages), m_pFrame(frame), m_pSync(sync) {}

std::string CPageOpener::PagePath(int page) { return ProgramFile(fmt::format("L2Charts\\{}.CHT", page)); }

// Null without a frame or without an active child window.
CView* CPageOpener::ActiveAnyView() const {
  if (m_pFrame == nullptr) return nullptr;
  CMDIChildWnd* child = m_pFrame->MDIGetActive();
  return child != nullptr ? child->GetActiveView() : nullptr;
}

// Also null when the active view is of another class, so callers must check it even while a window
// is open.
CStockBaseView* CPageOpener::ActiveView() const { return dynamic_cast<CStockBaseView*>(ActiveAnyView()); }

// Shows a page and returns 0 on success. The first view in document order that shows this page or
// one of its family is reused and ends the search; a new window is made only when there is none.
int CPageOpener::OpenPage(const std::string& path, int kind, const std::int32_t* stockId, const CBoard* board,
                          bool addHistory) {
  if (addHistory) PageHistory().Add(path, kind, stockId, board);
  const int page = PageNumberFromPath(path);
  // Chart kind 2 belongs to page 444 and the other kinds to 455. Opening 455 while the kind is 2
  // changes it to 4 with period 1; if the kind is already 4, for example, the period is left as it
  // was.
  if (page == 455 && LastChartKind() == 2) {
    LastChartKind() = 4;
    LastChartPeriod() = 1;
  } else if (page == 444 && LastChartKind() != 2) {
    LastChartKind() = 2;
    LastChartPeriod() = 0;
  }
  CStockBaseView* active = ActiveView();
  if (m_pPages != nullptr) {
    for (CDocument* doc : m_pPages->GetDocuments()) {
      for (CView* v : doc->GetViews()) {
        auto* view = dynamic_cast<CStockBaseView*>(v);
        if (view == nullptr) continue;
        // Family 4 never counts as the same page, so its pages are loaded again even when the
        // number matches. Elsewhere, asking for 333 while 333 is shown only switches the goods.
        const bool samePage = view->m_nPageNumber == page && PageFamily(page) != 4;
        if (!samePage && PageFamily(view->m_nPageNumber) != PageFamily(page)) continue;
        // The view that was active at the start is already in front and is not activated again.
        if (view != active)
          if (CFrameWnd* frame = view->GetParentFrame()) frame->ActivateFrame(-1);
        if (samePage) {
          view->SetGoods(kind, stockId, board);
          return 0;
        }
        const int result = view->LoadPage(path, kind, stockId, board);
        // Title and page number change only after a successful load, so they keep describing the
        // page the window had. Pages from 100 up leave the title alone.
        if (result == 0) {
          if (page < 100) doc->SetTitle(GetPageGroupName(page));
          if (auto* child = dynamic_cast<CChildFrame*>(view->GetParentFrame())) child->SetPageNumber(page);
        }
        return result;
      }
    }
  }
  CDocument* doc = OpenDocument(m_pPages, GetPageGroupName(page), page);
  if (doc == nullptr) return -1;
  // The new window is expected to be the active one. The document check keeps the page from being
  // loaded into an older window when it is not.
  CStockBaseView* view = ActiveView();
  const int result = view != nullptr && view->GetDocument() == doc ? view->LoadPage(path, kind, stockId, board) : -1;
  // A window made for a page that cannot be read goes again: the page shown before stays in front
  // rather than an empty window.
  if (result != 0) doc->OnCloseDocument();
  return result;
}

// Makes a new, visible window for an empty document. The page number goes to the frame of the
// first view, and only if that is a CChildFrame; page 0 is passed for views that have no page.
CDocument* CPageOpener::OpenDocument(CDocTemplate* docTemplate, const std::string& title, int page) {
  if (docTemplate == nullptr) return nullptr;
  CDocument* doc = docTemplate->OpenDocumentFile("", TRUE);
  if (doc == nullptr) return nullptr;
  CFrameWnd* frame = doc->GetViews().empty() ? nullptr : doc->GetViews()[0]->GetParentFrame();
  if (auto* child = dynamic_cast<CChildFrame*>(frame)) child->SetPageNumber(page);
  doc->SetTitle(title);
  return doc;
}

// Keeps one window per template: an existing document with a view is brought to the front and the
// title is ignored. Documents without views are passed over.
CView* CPageOpener::OpenView(CDocTemplate* docTemplate, const std::string& title) {
  if (docTemplate == nullptr) return nullptr;
  for (CDocument* doc : docTemplate->GetDocuments()) {
    if (doc->GetViews().empty()) continue;
    CView* view = doc->GetViews().front();
    if (CFrameWnd* frame = view->GetParentFrame()) frame->ActivateFrame(-1);
    return view;
  }
  if (OpenDocument(docTemplate, title, 0) == nullptr) return nullptr;
  return ActiveAnyView();
}

// The application keeps ownership of the template, so callers must not delete it.
CDocTemplate* CPageOpener::FindTemplate(UINT resourceId) {
  if (CWinApp* app = AfxGetApp())
    for (const auto& each : app->GetDocTemplates())
      if (each->GetResourceId() == resourceId) return each.get();
  return nullptr;
}

void CPageOpener::OpenHoldingsView(UINT resourceId, const char* title) {
  CDocTemplate* docTemplate = FindTemplate(resourceId);
  if (docTemplate == nullptr) return;
  // Each template shows one view class: the active view is of that class when its document is
  // the template's.
  if (CView* active = ActiveAnyView())
    if (CDocument* doc = active->GetDocument(); doc != nullptr && doc->GetDocTemplate() == docTemplate) return;
  OpenView(docTemplate, title);
}

// Unlike OpenPage, this always makes a new window and adds nothing to the page history. If the
// file does not load, that window is closed again before the message appears.
void CPageOpener::OpenPageFile() {
  CFileDialog dialog(TRUE, kPageExt, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kPageFilter, m_pFrame);
  if (dialog.DoModal() != IDOK) return;
  const std::string path = dialog.GetPathName();
  const int page = PageNumberFromPath(path);
  CDocument* doc = OpenDocument(m_pPages, GetPageGroupName(page), page);
  if (doc == nullptr) return;
  CStockBaseView* view = ActiveView();
  if (view != nullptr && view->GetDocument() == doc && view->LoadPage(path, 0, nullptr, nullptr) == 0) return;
  doc->OnCloseDocument();
  AfxMessageBox("文件格式错误", MB_OK);
}

// A null template means every template of the application, handled by one further call for each.
// The messages are posted, so views handle them later from the message loop; wParam and lParam
// must not point to data that ends with the caller.
void CPageOpener::PostToAllViews(CDocTemplate* docTemplate, UINT message, WPARAM wParam, LPARAM lParam) {
  if (docTemplate == nullptr) {
    if (CWinApp* app = AfxGetApp())
      for (const auto& each : app->GetDocTemplates()) PostToAllViews(each.get(), message, wParam, lParam);
    return;
  }
  for (CDocument* doc : docTemplate->GetDocuments())
    for (CView* view : doc->GetViews()) view->PostMessage(message, wParam, lParam);
}

void CPageOpener::OnBoardsChanged() { PostToAllViews(m_pPages, UM_BOARDS_CHANGED, 0, 0); }

// Chooses the board a stock's page is opened with, from the id alone except for the three pages
// tested at the end.
CBoard CPageOpener::StockPageBoard(int page, std::uint32_t stockId) {
  struct BoardGroup {
    std::uint32_t thousands;
    std::uint32_t mask;
    const char* name;
  };
  static constexpr BoardGroup kGroups[] = {
      {2001, 0x200000, "概念板块"}, {2002, 0x400000, "行业板块"}, {2003, 0x800000, "地区板块"}};
  CBoard board(0, std::string(kSystemBoardClass));
  const auto id = static_cast<SecurityId>(stockId);
  // Integer division picks the group: 2001005 / 10000 is 200 and 2001005 / 1000 is 2001, which
  // selects mask 0x200000. An id such as 2004001 enters this branch but matches no group, so the
  // board keeps its initial mask and name.
  if (stockId / 10000 == 200) {
    for (const BoardGroup& g : kGroups)
      if (stockId / 1000 == g.thousands) {
        board.categoryMask = g.mask;
        board.boardName = g.name;
      }
  } else if (IsIndexId(id)) {
    board.categoryMask = 0x1001;
    board.boardName = "指数";
  } else if (!IsWarrantId(id) && !IsBondId(id)) {
    board.SetSystemType(kAllAShares);
  }
  board.Load();
  // These pages take the A share board whatever the stock is, so the board is set and loaded a
  // second time.
  if (page == 9100 || page == 9200 || page == 9300) {
    board.SetSystemType(kAllAShares);
    board.Load();
  }
  return board;
}

int CPageOpener::OpenStockPage(int page, std::uint32_t stockId) {
  const CBoard board = StockPageBoard(page, stockId);
  const auto stock = static_cast<std::int32_t>(stockId);
  // Stock and board are locals of this call, so nothing reached through OpenPage may keep these
  // pointers after it returns.
  return OpenPage(PageTargetPath(stock, page), 1, &stock, &board, true);
}

// Has to list the same ids that OnCommand handles: a new command table needs a loop here, one in
// OnCommand and, if it opens pages, one in CanRun.
std::vector<UINT> CPageOpener::CommandIds() {
  std::vector<UINT> ids{kAboutCommand, kFileOpenCommand, kStockAnalysisCommand, kPartnerWizardCommand};
  for (const HoldingsCommand& c : kHoldingsCommands) ids.push_back(c.id);
  for (const PageCommand& c : kPageCommands) ids.push_back(c.id);
  for (const IndexCommand& c : kIndexCommands) ids.push_back(c.id);
  for (const CodeCommand& c : kCodeCommands) ids.push_back(c.id);
  return ids;
}

// A holdings command needs its template, a page command its file: 32874 maps to page 333, so
// 333.CHT must exist. Ids without a page, such as the code commands, leave page at 0 and count as
// runnable.
bool CPageOpener::CanRun(UINT id) const {
  for (const HoldingsCommand& c : kHoldingsCommands)
    if (c.id == id) return FindTemplate(c.resourceId) != nullptr;
  int page = id == kStockAnalysisCommand ? StockAnalysisPage() : 0;
  for (const PageCommand& c : kPageCommands)
    if (c.id == id) page = c.page;
  for (const IndexCommand& c : kIndexCommands)
    if (c.id == id) page = c.page;
  return page == 0 || FileExists(PagePath(page));
}

// The result tells whether the id belongs here, not whether the page opened: OpenPage's return
// value is dropped. False is left for ids that match no command.
bool CPageOpener::OnCommand(UINT id) {
  if (id == kAboutCommand) {
    CDlgAbout about(m_pFrame);
    about.DoModal();
    return true;
  }
  if (id == kFileOpenCommand) {
    OpenPageFile();
    return true;
  }
  for (const HoldingsCommand& c : kHoldingsCommands)
    if (c.id == id) return OpenHoldingsView(c.resourceId, c.title), true;
  for (const PageCommand& c : kPageCommands)
    if (c.id == id) return OpenPage(PagePath(c.page), 0, nullptr, nullptr, true), true;
  if (id == kStockAnalysisCommand) {
    OpenPage(PagePath(StockAnalysisPage()), 0, nullptr, nullptr, true);
    return true;
  }
  for (const IndexCommand& c : kIndexCommands) {
    if (c.id != id) continue;
    if (c.stock == 0) {
      OpenPage(PagePath(c.page), 0, nullptr, nullptr, true);
    } else {
      // The index pages get system board 0 along with the stock. Command 32863, for instance,
      // opens page 340 with stock 1 and this board.
      CBoard indices;
      indices.SetSystemType(0);
      indices.Load();
      OpenPage(PagePath(c.page), 1, &c.stock, &indices, true);
    }
    return true;
  }
  for (const CodeCommand& c : kCodeCommands) {
    if (c.id != id) continue;
    // Without a handler nothing runs, but the command still counts as handled.
    if (m_runShortcut) m_runShortcut(1, c.code);
    return true;
  }
  if (id == kPartnerWizardCommand) {
    std::string address = GetProfileString(kPartnerSection, kPartnerWizardKey);
    // An empty setting falls back to the default; either address then has to pass the checks of
    // OpenWebAddress.
    if (address.empty()) address = kPartnerWizardDefault;
    OpenWebAddress(address);
    return true;
  }
  return false;
}

// Class and name must both match, which keeps changes to other user boards out of the sync
// requests.
bool CPageOpener::IsWatchList(const CBoard* board) const {
  return board != nullptr && board->className == kUserBoardClass && board->boardName == kWatchListName;
}

// Returns 1 only when the stored board really changed. Adding a stock that is present, removing
// one that is absent and adding an id the goods table does not know all give 0. Removal works by
// class and name and leaves the caller's board object as it was.
int CPageOpener::ChangeOne(CBoard* board, std::uint32_t id, bool remove) {
  const bool present = BoardContains(board->className, board->boardName, id) != 0;
  if (remove) return present && RemoveFromBoard(board->className, board->boardName, id) != 0 ? 1 : 0;
  if (present) return 0;
  CGoods* goods = GoodsFind(id);
  if (goods == nullptr) return 0;
  // Loading first makes the save write the stored list plus the new stock, not just what the
  // caller's object happened to hold.
  board->Load();
  if (board->InsertGoods(goods) < 0) return 0;
  board->Save();
  return 1;
}

int CPageOpener::WatchListAddRemove(CBoard* board, std::uint32_t id, bool remove) {
  // The watch list test has to come first, because it also catches a null board before ChangeOne
  // uses it.
  if (!IsWatchList(board) || ChangeOne(board, id, remove) == 0) return 0;
  if (m_pSync != nullptr) m_pSync->Request({remove ? kSyncRemoveOne : kSyncAddOne, {id}});
  return 1;
}

// Gathers the ids that really changed into one request. With an id given twice in an add, the
// second finds the stock present and is not listed again.
int CPageOpener::WatchListAddMany(CBoard* board, const std::vector<std::uint32_t>& ids, bool remove) {
  if (!IsWatchList(board)) return 0;
  std::vector<std::uint32_t> changed;
  for (std::uint32_t id : ids)
    if (ChangeOne(board, id, remove) != 0) changed.push_back(id);
  // Taken before the vector is moved into the request, since its contents cannot be relied on
  // afterwards.
  const bool any = !changed.empty();
  if (m_pSync != nullptr) m_pSync->Request({remove ? kSyncRemoveList : kSyncAddList, std::move(changed)});
  return any ? 1 : 0;
}
