/*
 * Shows one of several sub-panels under a header made of a button caption, an optional name strip
 * and an optional information strip. m_subPanels owns the sub-panels and m_pCurrentSubPanel points
 * at the shown one, which gets input, requests and notifications; replay goes to all of them, and
 * stock and board changes to those that follow. RecalcLayout turns the strip settings, the stock
 * and the shown panel's type into the rectangles that painting and StripGeometry read.
 * ToggleSubPanel adds or removes a sub-panel, and SelectSubPanel switches between them.
 */
#include "panels/frame/BlockFrame.h"

#include <algorithm>

#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/DrawHelpers.h"
#include "core/util/ColorScheme.h"
#include "net/protocol/DataSocket.h"
#include "net/series/SeriesRequest.h"
#include "panels/frame/StockPanelShell.h"
#include "panels/frame/SubPanelRegistry.h"
#include "platform/sys/Profile.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/controls/Button.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr int kButtonFont = 2;  // 微软雅黑 at the smaller size
constexpr UINT kButtonIds[4] = {kCmdFrameInfo, kCmdFrameFiveLevel, kCmdFrameWatch, kCmdFrameF10};
constexpr const char* kButtonTexts[4] = {"盘口", "五档", "+自选", "F10"};

int LineSkip() { return GetProfileInt("User", "LineSkipSpace", 3); }

int SubTypeOf(const CBlockWnd* panel) { return panel != nullptr ? panel->m_nType : 0; }

// The display byte of an index futures record: 2 for five levels a side. Other records have none.
std::uint8_t FuturesDisplayByte(const CGoods& goods) { return goods.IsFutures() ? goods.levelFlag : 0; }

// The cast gives null for another kind of socket as well as for none, and an unconnected socket is
// not asked.
void RequestSnapshotsAgain() {
  auto* socket = dynamic_cast<CDataSocket*>(SeriesSocket());
  if (socket != nullptr && socket->connected) socket->RequestSnapshots();
}

}  // namespace

CBlockFrame::CBlockFrame(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = 100;
  m_nFollowFlags = 1;
  m_bFrameOwnsMenu = TRUE;
  m_nBkMode = kBkOwnerPaints;
  m_nStockId = 1;  // as a record naming no known stock loads
  m_bReplayCapable = TRUE;  // it hands the replay to its sub-panels
  // Button clicks take the same road as menu commands. The id is captured by value because the
  // handler outlives the loop variable.
  for (const UINT id : kButtonIds) OnCommandId(id, [this, id] { OnMenuCommand(id, 0); });
  OnMessage(UM_WATCHLIST_REMOVE, [this](WPARAM, LPARAM) -> LRESULT {
    OnWatchListRemove();
    return 0;
  });
}

CBlockFrame::~CBlockFrame() {
  m_pCurrentSubPanel = nullptr;
  RemoveAllSubPanels();
  for (CHoverButton& button : m_buttons)
    if (button.GetSafeHwnd() != nullptr) button.DestroyWindow();
}

int CBlockFrame::OnCreate(LPCREATESTRUCT cs) {
  const COLORREF* scheme = GetColorScheme();
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    CHoverButton& button = m_buttons[i];
    // Returning -1 from OnCreate makes the creation of the frame window fail.
    if (!button.Create(kButtonTexts[i], WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(), this, kButtonIds[i])) return -1;
    button.SetBtnFont(SharedFonts().Font(kButtonFont));
    const COLORREF text = i < 2 ? scheme[57] : scheme[10];
    button.SetBtnText(kButtonTexts[i], text, scheme[49], scheme[49]);
  }
  // The first two buttons form one group, checked to match m_nFiveLevelChoice: 0 for the first, 1
  // for the second.
  m_buttons[0].BandingGroup(nullptr, m_nFiveLevelChoice == 0);
  m_buttons[1].BandingGroup(&m_buttons[0], m_nFiveLevelChoice == 1);
  return CBlockWnd::OnCreate(cs);
}

BOOL CBlockFrame::LoadSkin(BOOL reload) {
  CBlockWnd::LoadSkin(reload);
  CSkinManager* skin = GetSkinManager();
  const char* keys[4] = {"InfoBtn", "PanBtn", "AddSelfGoods", "AddSelfGoods"};
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    CImage* image = skin->GetImage("BlockFrame", keys[i], "image");
    // A missing or empty image is skipped, and the button keeps the look it had.
    if (image != nullptr && !image->IsNull() && m_buttons[i].GetSafeHwnd() != nullptr) m_buttons[i].LoadBitmap(image);
  }
  return TRUE;
}

// Layout and painting

// The skin's button images may be narrower than the texts: the button widens to its text.
int CBlockFrame::ButtonWidth(int i) {
  // Measures the text in a memory device context, so it needs no visible window. Example: an image
  // 40 wide and a text 48 wide give max(40, 48 + 12) = 60.
  CHoverButton& button = m_buttons[static_cast<std::size_t>(i)];
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = dc.SelectObject(SharedFonts().Font(kButtonFont));
  const int text = dc.GetTextExtent(kButtonTexts[i]).cx;
  dc.SelectObject(old);
  return std::max(button.GetBtnWidth(), text + 12);
}

bool CBlockFrame::HidesStrip(const CBlockWnd* panel) const {
  // The chip and five-level sub-panels are shown without the information strip; a null panel
  // counts as type 0.
  const int type = SubTypeOf(panel);
  return type == kSubTypeChip || type == kSubTypeFiveLevel;
}

CStripGeometry CBlockFrame::StripGeometry() const {
  // The result is only as fresh as the last RecalcLayout, which sets the caption, strip heights
  // and content rectangle used here.
  CStripGeometry geo;
  const CCharCell& small = SharedFonts().SmallCell();
  geo.h = small.height;
  geo.c = small.width;
  geo.g = LineSkip();
  geo.indent = m_nLabelIndent;
  const int top = m_rcCaption.bottom + m_nNameStripHeight;
  geo.strip = CRect(m_rcContent.left, top, m_rcContent.right, top + m_nInfoStripHeight);
  geo.contentBottom = m_rcContent.bottom;
  return geo;
}

CRect CBlockFrame::NameBand() const {
  // The band lies one pixel inside the strip: caption bottom 40 and strip height 18 give 41 to 57.
  // With no name strip the height is 0 and the rectangle is inverted, so callers test m_bNameStrip
  // first.
  return CRect(m_rcContent.left, m_rcCaption.bottom + 1, m_rcContent.right,
               m_rcCaption.bottom + m_nNameStripHeight - 1);
}

// Stacks caption, name strip and information strip from the top of m_rcDraw and gives the rest to
// the sub-panels. It depends on the stock, strip mode and items, futures kind, shown panel and
// whether any sub-panel exists, and it does not repaint.
void CBlockFrame::RecalcLayout() {
  const int h = SharedFonts().SmallCell().height;
  const int g = LineSkip();
  const CRect& d = m_rcDraw;
  const bool haveButtons = m_buttons[0].GetSafeHwnd() != nullptr;
  // With buttons 22 high the caption is 40 high; before the buttons exist it is 18.
  const int captionHeight = (haveButtons ? m_buttons[0].GetBtnHeight() : 0) + 18;
  m_rcCaption = CRect(d.left, d.top, d.right, d.top + captionHeight);
  if (haveButtons) {
    const int top = (m_rcCaption.top + m_rcCaption.bottom) / 2 - m_buttons[2].GetBtnHeight() / 2;
    int widths[4];
    for (int i = 0; i < 4; ++i) widths[i] = ButtonWidth(i);
    // The right-hand pair is placed from the right edge inwards. With d.right 300, g 3 and widths
    // 60 and 40, the watch button starts at 300 - 3 - 60 = 237 and the F10 button at 237 - 2 - 40
    // = 195.
    const int watchLeft = d.right - g - widths[2];
    const int lefts[4] = {d.left, d.left + widths[0], watchLeft, watchLeft - 2 - widths[3]};
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
      m_buttons[i].MoveWindow(lefts[i], top, widths[i], m_buttons[i].GetBtnHeight(), FALSE);
  }

  m_nNameStripHeight = 0;
  if (m_bNameStrip) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(SharedFonts().Font(4));
    m_nNameStripHeight = dc.GetTextExtent("汉字").cy + 2;
    dc.SelectObject(old);
  }

  const SecurityId id = static_cast<SecurityId>(m_nStockId);
  // These values stand when no strip is shown; the branches below replace them by the kind of
  // stock.
  m_nInfoLayout = kStripCustom;
  m_nInfoStripHeight = 0;
  if (m_nStripMode != 0 && !HidesStrip(m_pCurrentSubPanel)) {
    if (IsFuturesId(id)) {
      m_nInfoLayout = m_nFuturesKind == 2 ? kStripFutures5 : kStripFutures1;
      // Futures with display byte 2 need 22 rows, others 14. With a cell height of 14 that is 16 *
      // 22 = 352 against 16 * 14 = 224.
      m_nInfoStripHeight = (h + 2) * (m_nFuturesKind == 2 ? 22 : 14);
    } else if (MarketOf(id) == kMarketHongKong) {
      m_nInfoLayout = kStripHongKong;
      m_nInfoStripHeight = (h + 2) * 10;
    } else if (GetDataLevel(id) == 0) {
      m_nInfoLayout = kStripIndex;
      m_nInfoStripHeight = 9 * (h + g) + 2 * g;
    } else {
      // The five-level blocks stand side by side: one block's items give the rows.
      const bool blocks = m_stripItems.data() == FiveLevelStripItems().data();
      const int n = static_cast<int>(blocks ? m_stripItems.size() / 2 : m_stripItems.size());
      // Two items share a row and an odd one gets its own: 9 items make (9 + 1) / 2 = 5 rows.
      m_nInfoStripHeight = (n + 1) / 2 * (h + g);
    }
  }
  m_rcContent = d;
  // The minimum keeps the content from starting below the panel: in a low window it becomes empty,
  // not inverted.
  m_rcContent.top = std::min(d.bottom, m_rcCaption.bottom + m_nNameStripHeight + m_nInfoStripHeight + 2 * g);
  m_rcHeader = CRect(m_rcContent.left, d.top, m_rcContent.right, m_rcContent.top);
  // The memory image covers the header only while a sub-panel paints the content.
  m_rcClient = m_subPanels.empty() ? d : m_rcHeader;
  // Hidden sub-panels are moved too, so each already has the right size when it is selected.
  for (const auto& panel : m_subPanels)
    if (panel->GetSafeHwnd() != nullptr) panel->MoveWindow(m_rcContent, FALSE);
}

void CBlockFrame::OnPaint() {
  // Even with nothing to draw, a CPaintDC must be made: it validates the window, and without it
  // WM_PAINT would keep coming.
  if (m_rcHeader.IsRectEmpty()) {
    CPaintDC dc(this);
    return;
  }
  CBlockWnd::OnPaint();
}

void CBlockFrame::OnDraw(CDC* dc) {
  CBlockWnd::OnDraw(dc);
  const COLORREF* scheme = GetColorScheme();
  if (m_bNameStrip) DrawNameStrip(dc, NameBand(), static_cast<std::uint32_t>(m_nStockId));
  const int g = LineSkip();
  DrawEdgeLine(dc, CRect(m_rcCaption.left + g, m_rcCaption.top, m_rcCaption.right - g, m_rcCaption.bottom), scheme[50],
               scheme[51], 1);
  // During replay the strip keeps its height but is left without figures.
  if (!HidesStrip(m_pCurrentSubPanel) && m_nInfoStripHeight > 0 && !m_bInReplay) {
    // The item table is recognised by its address, not its contents, so the table functions must
    // keep returning the same storage.
    const bool blocks = m_stripItems.data() == FiveLevelStripItems().data();
    const std::span<const CStripItem> items =
        m_nInfoLayout == kStripCustom ? m_stripItems : StripItemsOf(static_cast<StripLayout>(m_nInfoLayout));
    DrawInfoStrip(dc, StripGeometry(), static_cast<StripLayout>(m_nInfoLayout), m_nStripMode, items, blocks,
                  static_cast<std::uint32_t>(m_nStockId));
  }
}

void CBlockFrame::Repaint() {
  if (GetSafeHwnd() == nullptr) return;
  Invalidate();
  UpdateWindow();
}

// Chooses the items only. m_nStripMode is set by the caller, and the layout has to be recalculated
// afterwards because the item count decides the strip's height.
void CBlockFrame::SetStripMode(int mode, BOOL level2StripOnPage) {
  if (mode == 1) {
    if (level2StripOnPage)
      m_stripItems = Level2QuoteStripItems();
    else
      m_stripItems = m_nFiveLevelChoice == 0 ? QuoteStripItems() : FiveLevelStripItems();
  } else if (mode == 2) {
    m_stripItems = Level2LadderItems();
  } else {
    m_stripItems = {};
  }
}

void CBlockFrame::SyncLevel2Strip(BOOL present, int) {
  // Only mode 1 has items that depend on whether the page shows a ladder.
  if (m_nStripMode != 1) return;
  // The Level-2 items are already in use, so a repeated notice costs no new layout or repaint.
  if (present && m_stripItems.data() == Level2QuoteStripItems().data()) return;
  SetStripMode(1, present);
  RecalcLayout();
  Repaint();
}

// Sub-panels

int CBlockFrame::AddSubPanel(std::unique_ptr<CBlockWnd> panel) {
  panel->m_pParentBlock = this;
  // An index of 0 or more makes IsLive treat the panel as part of a frame, live only while it is
  // the current one.
  panel->m_nFrameIndex = 0;
  // The list stays sorted by type, with equal types in order of arrival: adding 102 to 101 and 103
  // puts it at index 1. The two caption buttons rely on this order when they select entries 0 and
  // 1.
  const auto at =
      std::find_if(m_subPanels.begin(), m_subPanels.end(), [&](const auto& p) { return p->m_nType > panel->m_nType; });
  // The index is taken before the insertion, which may invalidate the iterators.
  const auto index = at - m_subPanels.begin();
  m_subPanels.insert(at, std::move(panel));
  return static_cast<int>(index);
}

int CBlockFrame::FindSubPanel(int subType) const {
  for (std::size_t i = 0; i < m_subPanels.size(); ++i)
    if (m_subPanels[i]->m_nType == subType) return static_cast<int>(i);
  return -1;
}

int CBlockFrame::SelectSubPanel(CBlockWnd* panel) {
  CBlockWnd* old = m_pCurrentSubPanel;
  if (panel == old) return 1;
  if (old != nullptr) {
    // The old panel gives up its data and requests before it is hidden, so only the shown panel
    // keeps a subscription.
    old->ClearData();
    old->SetHidden(TRUE);
    if (old->GetSafeHwnd() != nullptr) old->ShowWindow(SW_HIDE);
    old->m_bActive = FALSE;
  }
  // The pointer must change before panel->Refresh below, because IsLive compares the panel with it
  // and would refuse the request.
  m_pCurrentSubPanel = panel;
  // The frame's layout depends on the shown panel only through HidesStrip, so a switch between two
  // panels that both keep the strip needs no new one.
  const bool relayout = SubTypeOf(old) != SubTypeOf(panel) && (HidesStrip(old) || HidesStrip(panel));
  if (panel != nullptr) {
    // The stock is passed whatever the panel's follow flags say, since SetStock skips panels that
    // do not follow while they are hidden.
    panel->SetStock(m_nStockId, &m_board);
    panel->Refresh();
    RequestSnapshotsAgain();
    panel->m_bActive = m_bActive;
    m_nFollowFlags = panel->m_nFollowFlags;
    // The frame comes first: it may change m_rcContent, which the panel is then moved to.
    if (relayout) RecalcLayout();
    panel->RecalcLayout();
    panel->SetHidden(FALSE);
    if (panel->GetSafeHwnd() != nullptr) {
      panel->ShowWindow(SW_SHOW);
      panel->MoveWindow(m_rcContent, TRUE);
    }
  } else if (relayout) {
    RecalcLayout();
  }
  Repaint();
  return 1;
}

void CBlockFrame::RemoveAllSubPanels() {
  // Cleared before the windows go, so that nothing arriving during their destruction is passed to
  // a dying panel. The objects are freed only after every window is destroyed.
  m_pCurrentSubPanel = nullptr;
  for (auto& panel : m_subPanels)
    if (panel->GetSafeHwnd() != nullptr) panel->DestroyWindow();
  m_subPanels.clear();
}

// Adds a sub-panel of the type and shows it when the frame has none, otherwise removes the first
// one found. A type that cannot be created, or whose window fails, leaves the frame unchanged.
void CBlockFrame::ToggleSubPanel(int subType) {
  const int index = FindSubPanel(subType);
  if (index < 0) {
    std::unique_ptr<CBlockWnd> panel = CreateSubBlock(subType);
    if (panel == nullptr) return;
    // Owner and parent are set before Create, so that code running while the window is made can
    // already use them.
    panel->m_pOwnerView = m_pOwnerView;
    panel->m_pParentBlock = this;
    if (!panel->Create(this)) return;
    panel->ResetContent();
    // A panel added during replay joins it before it is selected, so the Refresh in SelectSubPanel
    // asks for no live data. A time of 0 means none has been set yet.
    if (m_bInReplay) {
      panel->EnterReplay();
      if (m_nReplayTime != 0) panel->SetReplayTime(m_nReplayTime);
    }
    // The plain pointer is kept because the move below empties the unique_ptr.
    CBlockWnd* added = panel.get();
    AddSubPanel(std::move(panel));
    RecalcLayout();
    SelectSubPanel(added);
    return;
  }
  // The panel leaves the list but stays alive to the end of the method, since SelectSubPanel still
  // has to clear and hide it as the old one.
  std::unique_ptr<CBlockWnd> removed = std::move(m_subPanels[static_cast<std::size_t>(index)]);
  m_subPanels.erase(m_subPanels.begin() + index);
  if (removed.get() == m_pCurrentSubPanel) {
    // After the erase the same index names the following panel. Removing index 1 of three shows
    // the former third; removing index 2 shows the one now last, at index 1.
    CBlockWnd* next = nullptr;
    if (static_cast<std::size_t>(index) < m_subPanels.size())
      next = m_subPanels[static_cast<std::size_t>(index)].get();
    else if (!m_subPanels.empty())
      next = m_subPanels.back().get();
    SelectSubPanel(next);
  } else {
    if (m_subPanels.size() == 1) RecalcLayout();
    Repaint();
  }
  if (m_subPanels.empty()) RecalcLayout();  // the frame paints its content area again
  if (removed->GetSafeHwnd() != nullptr) removed->DestroyWindow();
}

// Stock and board

BOOL CBlockFrame::SetStock(int stockId, const CBoard* board) {
  // An unchanged stock ends here, so neither the sub-panels nor the stamps are touched.
  if (stockId == m_nStockId) return TRUE;
  CBlockWnd::SetStock(stockId, board);
  if (m_buttons[3].GetSafeHwnd() != nullptr)
    m_buttons[3].EnableWindow(IsNotSectorBoardId(static_cast<SecurityId>(stockId)));
  UpdateCaptionButtons();
  // The stamps belong to the old stock; zeroed, they let the next OnQuotesChanged take the new
  // stock's nonzero counters as a change.
  std::fill(std::begin(m_stamps), std::end(m_stamps), 0);
  for (const auto& panel : m_subPanels)
    if (panel->m_nFollowFlags & 1) panel->SetStock(stockId, board);
  if (m_bTipFromName) RefreshTip();
  return TRUE;
}

BOOL CBlockFrame::SetBoard(const CBoard* board) {
  if (board == nullptr) return TRUE;
  if (board->className == m_board.className && board->boardName == m_board.boardName) return TRUE;
  for (const auto& panel : m_subPanels)
    if (panel->m_nFollowFlags & 2) panel->SetBoard(board);
  return TRUE;
}

void CBlockFrame::SetWatchButtonText(bool inList) {
  const COLORREF* scheme = GetColorScheme();
  ::SetWatchButtonText(m_buttons[2], inList, scheme[10], scheme[49]);
}

void CBlockFrame::UpdateCaptionButtons() {
  // An index has neither of the first two buttons. Visibility is compared first, so ShowWindow is
  // called only when it has to change.
  const bool index = IsIndexId(static_cast<SecurityId>(m_nStockId));
  for (std::size_t i = 0; i < 2; ++i) {
    CHoverButton& button = m_buttons[i];
    if (button.GetSafeHwnd() == nullptr) continue;
    if (index && button.IsWindowVisible())
      button.ShowWindow(SW_HIDE);
    else if (!index && !button.IsWindowVisible())
      button.ShowWindow(SW_SHOW);
  }
  SetWatchButtonText(InWatchList(static_cast<std::uint32_t>(m_nStockId)));
}

void CBlockFrame::ShowWatchListTip() {
  const std::uint32_t id = static_cast<std::uint32_t>(m_nStockId);
  // Worked out before OfferWatchList, which may change the list. The text is read again only after
  // an offer to add; OnWatchListRemove sets it after a removal.
  const bool adding = GoodsFind(id) != nullptr && !InWatchList(id);
  OfferWatchList(id, m_buttons[2], this);
  if (adding) SetWatchButtonText(InWatchList(id));
}

void CBlockFrame::OnWatchListRemove() {
  if (StockPanelShell().WatchListAddRemove(static_cast<std::uint32_t>(m_nStockId), true) != 0)
    SetWatchButtonText(false);
}

// Passed to the current sub-panel

BOOL CBlockFrame::OnMouseWheel(UINT flags, short delta, int x, int y) {
  return m_pCurrentSubPanel != nullptr ? m_pCurrentSubPanel->OnMouseWheel(flags, delta, x, y) : FALSE;
}

BOOL CBlockFrame::OnKeyDown(UINT vk) {
  if (m_pCurrentSubPanel != nullptr && m_pCurrentSubPanel->OnKeyDown(vk)) return TRUE;
  return CBlockWnd::OnKeyDown(vk);
}

void CBlockFrame::Refresh() {
  // Only the shown sub-panel asks for data; hidden ones were cleared when SelectSubPanel put them
  // away.
  if (m_pCurrentSubPanel != nullptr) m_pCurrentSubPanel->Refresh();
}

void CBlockFrame::CancelRequest() {
  if (m_pCurrentSubPanel != nullptr) m_pCurrentSubPanel->CancelRequest();
}

void CBlockFrame::CollectStocks(std::vector<int>& ids) {
  if (m_pCurrentSubPanel != nullptr) m_pCurrentSubPanel->CollectStocks(ids);
}

void CBlockFrame::EnterReplay() {
  CBlockWnd::EnterReplay();
  // The time of an earlier replay must not reach a sub-panel that ToggleSubPanel adds before the
  // new one has a time.
  m_nReplayTime = 0;
  // Hidden sub-panels enter too, so switching during the replay shows a replaying panel.
  for (const auto& panel : m_subPanels) panel->EnterReplay();
}

void CBlockFrame::SetReplayTime(int hhmmss) {
  // Kept for sub-panels added later in the replay.
  m_nReplayTime = hhmmss;
  for (const auto& panel : m_subPanels) panel->SetReplayTime(hhmmss);
}

void CBlockFrame::LeaveReplay() {
  // The frame first: its refresh reaches the shown sub-panel while that still replays, and asks
  // nothing; each sub-panel then refreshes as it leaves (only the shown one asks for data).
  CBlockWnd::LeaveReplay();
  for (const auto& panel : m_subPanels) panel->LeaveReplay();
}

void CBlockFrame::OnQuotesChanged() {
  // The stamps are left alone while hidden, so a change in that time is still noticed at the first
  // call after the frame is shown.
  if (m_bHidden) return;
  if (m_bInReplay) {
    // The strips show no figures while the page replays.
    if (m_pCurrentSubPanel != nullptr && m_pCurrentSubPanel->TakesQuotes()) m_pCurrentSubPanel->OnQuotesChanged();
    return;
  }
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  if (goods != nullptr) {
    const auto stamp = [](std::uint32_t counter) { return static_cast<std::int32_t>(counter); };
    if (m_nStripMode != 0 &&
        (stamp(goods->updateCounters[0]) != m_stamps[0] || stamp(goods->updateCounters[1]) != m_stamps[1])) {
      m_stamps[0] = stamp(goods->updateCounters[0]);
      m_stamps[1] = stamp(goods->updateCounters[1]);
      // A futures stock changing to or from display byte 2 switches between 14 and 22 rows, so the
      // layout must follow before the header is painted.
      if (FuturesDisplayByte(*goods) != m_nFuturesKind) {
        m_nFuturesKind = FuturesDisplayByte(*goods);
        RecalcLayout();
      }
      if (GetSafeHwnd() != nullptr) {
        InvalidateRect(&m_rcHeader, FALSE);
        UpdateWindow();
      }
    }
    // The third counter drives the open name tip alone, apart from the header.
    if (stamp(goods->updateCounters[2]) != m_stamps[2]) {
      m_stamps[2] = stamp(goods->updateCounters[2]);
      if (m_bTipFromName) {
        std::vector<std::string> lines;
        GetStockTipLines(lines);
        PanelTip().Show(lines, static_cast<int>(lines.size()), this);
      }
    }
  }
  // The sub-panel is told on every call, even when the frame's own stamps have not moved.
  if (m_pCurrentSubPanel != nullptr) m_pCurrentSubPanel->OnQuotesChanged();
}

void CBlockFrame::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == UM_PANELS_REFRESH) {
    Repaint();
  } else if (message == UM_SKIN_CHANGED) {
    LoadSkin(TRUE);
    Repaint();
  } else if (BoardsChangedNotice(message, wParam)) {
    SetWatchButtonText(InWatchList(static_cast<std::uint32_t>(m_nStockId)));
  }
  // The sub-panel gets each notification, including those the frame has handled itself.
  if (m_pCurrentSubPanel != nullptr) m_pCurrentSubPanel->OnNotify(message, wParam, lParam);
}

// Tips

BOOL CBlockFrame::GetStockTipLines(std::vector<std::string>& lines) {
  // The leading :: is needed, since the member of the same name hides the free function.
  return ::GetStockTipLines(static_cast<std::uint32_t>(m_nStockId), lines);
}

int CBlockFrame::GetTipText(int x, int y, std::vector<std::string>& lines) {
  // Set anew at each question. SetStock and OnQuotesChanged refresh the tip only while it came
  // from the name strip.
  m_bTipFromName = 0;
  if (m_bNameStrip && NameBand().PtInRect(CPoint(x, y))) {
    m_bTipFromName = 1;
    GetStockTipLines(lines);
    return static_cast<int>(lines.size());
  }
  return CBlockWnd::GetTipText(x, y, lines);
}

// Menu and commands

BOOL CBlockFrame::BuildContextMenu(CMenu* menu, int x, int y) {
  if (!g_bLayoutEdit) return TRUE;
  CBlockWnd::BuildContextMenu(menu, x, y);
  menu->AppendMenu(MF_STRING, kCmdFrameNameStrip, "附加股票名称");
  menu->AppendMenu(MF_STRING, kCmdFrameInfoStrip, "附加动态信息");
  menu->AppendMenu(MF_STRING, kCmdFrameLadder, "附加Level2买卖盘");
  if (m_subPanels.size() >= 2)
    menu->AppendMenu(MF_STRING, kCmdFrameToolSide, m_nToolBarSide == 1 ? "底部工具条" : "左侧工具条");
  CMenu popup;
  popup.CreatePopupMenu();
  // The sub-panel type is carried in the command id, and OnMenuCommand gets it back by subtracting
  // kCmdFrameSubPanel.
  for (const CSubPanelMenuEntry& entry : SubPanelMenuEntries())
    popup.AppendMenu(MF_STRING, kCmdFrameSubPanel + static_cast<UINT>(entry.subType), entry.text);
  // Detach hands the pop-up to the outer menu, which destroys it with itself; otherwise the local
  // CMenu would destroy it at the end of this method.
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "窗口属性");
  return TRUE;
}

BOOL CBlockFrame::OnMenuCommand(UINT id, int arg) {
  // These two commands show a sub-panel that exists already; without one the base class gets the
  // command.
  if (id == 39901 || id == 39930) {
    const int index = FindSubPanel(id == 39901 ? kSubTypeChip : kSubTypeJiePan);
    if (index < 0) return CBlockWnd::OnMenuCommand(id, arg);
    SelectSubPanel(GetSubPanel(index));
    return TRUE;
  }
  switch (id) {
    case kCmdFrameNameStrip: m_bNameStrip = m_bNameStrip ? 0 : 1; break;
    case kCmdFrameInfoStrip:
      if (m_nStripMode == 1) {
        m_nStripMode = 0;
        m_stripItems = {};
      } else {
        const bool wasLadder = m_nStripMode == 2;
        // The mode is cleared before the page is asked about ladders, so this frame's own ladder,
        // now going, is not counted.
        m_nStripMode = 0;
        const bool ladderOnPage = m_pOwnerView != nullptr && m_pOwnerView->PageHasLevel2Strip();
        if (wasLadder && m_pOwnerView != nullptr) m_pOwnerView->BroadcastLevel2Strip(ladderOnPage, 1);
        m_nStripMode = 1;
        SetStripMode(1, ladderOnPage);
      }
      break;
    case kCmdFrameLadder:
      if (m_nStripMode == 2) {
        m_nStripMode = 0;
        m_stripItems = {};
        // The mode is 0 by now, so the page's answer tells whether another panel still shows a
        // ladder.
        if (m_pOwnerView != nullptr) m_pOwnerView->BroadcastLevel2Strip(m_pOwnerView->PageHasLevel2Strip(), 1);
      } else {
        m_nStripMode = 2;
        SetStripMode(2, FALSE);
        if (m_pOwnerView != nullptr) m_pOwnerView->BroadcastLevel2Strip(true, 1);
      }
      break;
    case kCmdFrameToolSide: m_nToolBarSide = m_nToolBarSide ? 0 : 1; break;
    case kCmdFrameInfo:
    case kCmdFrameFiveLevel: {
      const std::size_t which = id == kCmdFrameInfo ? 0 : 1;
      // The choice is stored even when there are fewer than two sub-panels to switch between;
      // SetStripMode reads it for the items of mode 1.
      m_nFiveLevelChoice = static_cast<std::uint8_t>(which);
      if (m_buttons[which].GetSafeHwnd() != nullptr) m_buttons[which].SetBtnCheck(TRUE);
      if (m_subPanels.size() >= 2) SelectSubPanel(m_subPanels[which].get());
      return TRUE;
    }
    case kCmdFrameWatch: ShowWatchListTip(); return TRUE;
    case kCmdFrameF10:
      StockPanelShell().OpenPage(ProgramFile("L2Charts\\666.cht"), m_nStockId, &m_board, true);
      return TRUE;
    default:
      // Ids up to 56000 encode sub-panel types from 101 on.
      if (id >= kCmdFrameSubPanel + 101 && id <= 56000) {
        ToggleSubPanel(static_cast<int>(id - kCmdFrameSubPanel));
        return TRUE;
      }
      // The shown sub-panel has the last word on other commands; the base class is asked only when
      // there is none.
      if (m_pCurrentSubPanel != nullptr) return m_pCurrentSubPanel->OnMenuCommand(id, arg);
      return CBlockWnd::OnMenuCommand(id, arg);
  }
  // Commands that change the header break out of the switch to here, as they may alter its height;
  // the others have returned.
  RecalcLayout();
  Repaint();
  return TRUE;
}

BOOL CBlockFrame::OnUpdateCmdUI(CCmdUI* cmdUI) {
  const UINT id = cmdUI->m_nID;
  // -1 marks a command that is not the frame's own; 0 and 1 both enable the item and set its check
  // mark.
  int check = -1;
  if (id == kCmdFrameNameStrip)
    check = m_bNameStrip ? 1 : 0;
  else if (id == kCmdFrameInfoStrip)
    check = m_nStripMode == 1 ? 1 : 0;
  else if (id == kCmdFrameLadder)
    check = m_nStripMode == 2 ? 1 : 0;
  else if (id >= kCmdFrameToolSide && id <= 56000)
    check = FindSubPanel(static_cast<int>(id - kCmdFrameSubPanel)) >= 0;
  if (check >= 0) {
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(check);
    return TRUE;
  }
  if (m_pCurrentSubPanel != nullptr) return m_pCurrentSubPanel->OnUpdateCmdUI(cmdUI);
  return CBlockWnd::OnUpdateCmdUI(cmdUI);
}
