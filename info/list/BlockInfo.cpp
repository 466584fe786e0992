/*
 * Keeps a list of information items for one stock and category, draws it in pages and hands the
 * chosen item to a text dialog or to the page's web panel. SetCategory empties the list and resets
 * the counters; UpdateRows and ShowRowsFrom then work out the visible rows and call RequestData
 * when they reach past what was asked for before. Partner answers come in through OnInfoPush, and
 * OnListChanged restores the selection and repaints. Keys, clicks and menu commands change the
 * same few fields: first row, last row, selected row and category.
 */
#include "info/list/BlockInfo.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "core/goods/GlobalClock.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/util/ColorScheme.h"
#include "info/list/DlgInfoText.h"
#include "info/list/InfoListHost.h"
#include "info/news/NewsListXml.h"
#include "info/text/BlockWeb.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr int kTitleFont = 13;
constexpr int kListFont = CSharedFonts::kTextFont;
constexpr int kColorBack = 0;
constexpr int kColorDate = 9;
constexpr int kColorFrameInner = 50;
constexpr int kColorFrameOuter = 51;

// Menu commands.
constexpr UINT kCmdOwnColumn = 50000;
constexpr UINT kCmdTodayNews = 50100;
constexpr UINT kCmdBrokerNews = 50101;
constexpr UINT kCmdProviderColumn = 50102;
constexpr UINT kCmdPartner = 50200;
constexpr UINT kCmdServerList = 50300;
constexpr UINT kCmdGroup3 = 50400;
constexpr UINT kCmdLast = 50997;
constexpr UINT kCmdShowTitle = 51003;
constexpr UINT kCmdShowDate = 51004;
constexpr UINT kCmdShowPaging = 51005;
constexpr UINT kCmdNoBackground = 51006;
constexpr UINT kCmdPopupText = 51007;

// An image that is not loaded counts as height 0, so the title or paging strip that takes its
// height from it collapses instead of failing.
int HeightOf(const CImage* image) { return ImageLoaded(image) ? image->GetHeight() : 0; }

}  // namespace

// The column ranges 1 to 99 and 300 to 399 have no names here and give the default text;
// InfoCategoryTitle looks those up before it falls back to this function.
std::string InfoCategoryShortTitle(int category) {
  switch (category) {
    case 101: return "最 新 公 告";
    case 102:
    case 800: return "个 股 公 告";
    case 201:
    case 701: return "今 日 新 闻";
    case 202: return "券 商 信 息";
    case 700: return "个 股 新 闻";
    default: return "未 知";
  }
}

std::string InfoCategoryTitle(int category, const CInfoMenuItem& provider) {
  if (category >= 1 && category <= 99) {
    // Provider columns count from 1: category 3 is entries[2], and a category beyond the list
    // gives the unknown text.
    const auto n = static_cast<std::size_t>(category);
    return n <= provider.entries.size() ? provider.entries[n - 1] : "未 知";
  }
  if (category >= 800 && category <= 802) {
    const std::vector<CInfoMenuItem>& groups = InfoMenuGroups();
    const auto entry = static_cast<std::size_t>(category - 800);
    // The group list may hold fewer than three groups, so its size is tested before groups[2] is
    // touched. Category 801 then reads entry 1 of that group.
    if (groups.size() < 3 || entry >= groups[2].entries.size()) return "未 知";
    return groups[2].entries[entry];
  }
  if (category >= 300 && category <= 399) {
    const auto entry = static_cast<std::size_t>(category - 300);
    return entry < OwnColumnNames().size() ? OwnColumnNames()[entry] : "未 知";
  }
  return InfoCategoryShortTitle(category);
}

// Reads the date from the path segment between the last two slashes: "news/20240115/77.html" gives
// 20240115. A link without a slash gets the market's current date, and a segment that does not
// start with a number gives 0 through atoi.
std::int32_t PartnerLinkDate(const std::string& link) {
  const std::size_t last = link.rfind('/');
  if (last == std::string::npos) return static_cast<std::int32_t>(GetMarketClock().valueDate.load());
  const std::size_t before = last == 0 ? std::string::npos : link.rfind('/', last - 1);
  const std::size_t from = before == std::string::npos ? 0 : before + 1;
  return std::atoi(link.substr(from, last - from).c_str());
}

CBlockInfo::CBlockInfo(IPanelPageNode* node) : CBlockInfoBase(node) {
  m_nType = kType;
  m_nFollowFlags = 1;
  // A nonzero start value matters because UpdateRows divides by it and may run before the first
  // layout has counted the rows.
  m_nRowsPerPage = 20;
  // These events hold for a panel without a saved record; LoadState clears them before it reads.
  AddWndEvent({1, 1, 1, 0, 0, {}});
  AddWndEvent({4, 1, 1, 0, 0, {}});
}

CBlockInfo::~CBlockInfo() = default;

int CBlockInfo::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockInfoBase::OnCreate(cs) == -1) return -1;
  // Kept at zero size: its range follows the list, but it is never seen.
  m_scrollBar.Create(WS_CHILD | SBS_VERT, CRect(), this, static_cast<UINT>(-1));
  return 0;
}

void CBlockInfo::OnDestroy() {
  CBlockInfoBase::OnDestroy();
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.DestroyWindow();
}

BOOL CBlockInfo::LoadSkin(BOOL reload) {
  CSkinManager* skin = GetSkinManager();
  const char* suffix = m_nStyle == 1 ? "Ex" : "";
  m_pTitleLeft = skin->GetImage("BlockInfo", std::string("TitleL") + suffix, "image");
  m_pTitleMiddle = skin->GetImage("BlockInfo", std::string("TitleM") + suffix, "image");
  m_pTitleRight = skin->GetImage("BlockInfo", std::string("TitleR") + suffix, "image");
  m_pPageBack = skin->GetImage("BlockInfo", std::string("InfoPageBK") + suffix, "image");
  const BOOL result = CBlockInfoBase::LoadSkin(reload);
  // Chosen after the base class has run its own LoadSkin, so that m_pBkImage is read in its state
  // after the load. Style 1 uses the paging strip's image for the whole background.
  m_pBackground = m_nStyle == 1 ? m_pPageBack : m_pBkImage;
  return result;
}

// Categories

void CBlockInfo::SetCategory(std::int16_t category) {
  // The -1 in m_nWantedCount makes the next UpdateRows ask for data even for an empty list: with a
  // total of -1 the last row comes out as 0, and 0 is greater than -1.
  m_nFirstRow = 0;
  m_nLastRow = -1;
  m_nSelectedRow = -1;
  m_nTotalCount = -1;
  m_nWantedCount = -1;
  m_bLocalLoaded = 0;
  m_items.RemoveAll();
  m_nCategory = category;
  // The provider's names must be there before TitleOf runs, since categories 1 to 99 take their
  // title from them. A name already filled in is not fetched again.
  if (m_providerEntry.name.empty()) GetInfoMenuProvider(m_providerEntry);
  m_strTitle = TitleOf(category);
}

std::string CBlockInfo::TitleOf(std::int16_t category) { return InfoCategoryTitle(category, m_providerEntry); }

// Changes the number and the title only; items, counters and selection stay, unlike in
// SetCategory.
void CBlockInfo::SetCategoryTitle(std::int16_t category) {
  m_nCategory = category;
  m_strTitle = InfoCategoryShortTitle(category);
}

// Apply ignores the category already shown, so this direct call is the way to empty the list and
// start the same category afresh.
void CBlockInfo::ResetContent() { SetCategory(m_nCategory); }

void CBlockInfo::Apply(std::int16_t category) {
  if (category == m_nCategory) return;
  SetCategory(category);
  RequestData();
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void CBlockInfo::StepColumn(bool forward) {
  int first = 0, count = 0;
  if (m_nCategory >= 1 && m_nCategory <= 99) {
    first = 1;
    count = static_cast<int>(m_providerEntry.entries.size());
  } else if (m_nCategory >= 300 && m_nCategory <= 399) {
    first = 300;
    count = static_cast<int>(OwnColumnNames().size());
  }
  if (count <= 0) return;
  // Adding count before the second remainder keeps the index from going negative, so the columns
  // wrap both ways. With 5 provider columns, stepping back from category 1 gives -1 % 5 = -1, then
  // 4, so category 5.
  const int index = ((m_nCategory - first + (forward ? 1 : -1)) % count + count) % count;
  Apply(static_cast<std::int16_t>(first + index));
}

// Layout

void CBlockInfo::RecalcLayout() {
  m_nMaxItems = kMaxItems;
  m_nRowHeight = RowHeightOf();
  m_rcList = m_rcDraw;
  // Both strips start with no height, lying on the panel's top and bottom edges, so a strip that
  // is switched off takes no space and cannot be hit.
  m_rcTitle = CRect(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top);
  m_rcPaging = CRect(m_rcDraw.left, m_rcDraw.bottom, m_rcDraw.right, m_rcDraw.bottom);
  if (m_bShowTitle) {
    // Style 1 draws its title from the middle image alone, so that image sets the height; the
    // other style takes it from the left piece. OnDraw makes the same distinction.
    m_rcTitle.bottom = m_rcDraw.top + HeightOf(m_nStyle == 1 ? m_pTitleMiddle : m_pTitleLeft);
    m_rcList.top = m_rcTitle.bottom;
  }
  if (m_bShowPaging) {
    m_rcPaging.top = m_rcDraw.bottom - HeightOf(m_pPageBack);
    m_rcList.bottom = m_rcPaging.top;
  }
  // Only whole rows count: a list 510 pixels high with rows of 25 holds 20 and leaves 10 pixels
  // blank. The lower limit of 1 keeps later divisions by m_nRowsPerPage valid in a panel too small
  // for one row.
  const auto rows = static_cast<std::int16_t>(std::max(m_rcList.Height() / m_nRowHeight, 1));
  if (rows != m_nRowsPerPage) {
    m_nRowsPerPage = rows;
    if (m_bShowPaging && !IsPartner()) RebuildPageBar(m_nTotalCount / m_nRowsPerPage);
  }
  UpdateRows();
}

std::int16_t CBlockInfo::RowHeightOf() const {
  return static_cast<std::int16_t>(SharedFonts().Font(kListFont)->GetHeight() + 11);
}

void CBlockInfo::RebuildPageBar(int count) {
  // A list whose total is still -1 gives a count of 0 here, and a long one is cut to the number of
  // buttons the bar can hold.
  m_nPageCount = std::clamp(count, 0, CPageButtonBar::kMaxButtons);
  m_pageBar.Build(m_nPageCount, m_rcPaging, m_nStyle, SharedFonts().Font(kListFont));
}

void CBlockInfo::UpdateRows() {
  if (m_items.IsEmpty()) {
    m_nFirstRow = 0;
    m_nLastRow = 0;
    m_nSelectedRow = -1;
  } else if (m_nSelectedRow >= 0) {
    // The selection decides the page: row 45 with 20 rows a page puts the first row at 40. Without
    // paging the window starts at row 0. Code that wants to move the window itself must clear the
    // selection first.
    m_nFirstRow = static_cast<std::int16_t>(m_bShowPaging ? m_nSelectedRow / m_nRowsPerPage * m_nRowsPerPage : 0);
  }
  m_nLastRow = static_cast<std::int16_t>(std::max(std::min<int>(m_nFirstRow + m_nRowsPerPage, m_nTotalCount), 0));
  if (m_nLastRow > m_nWantedCount) {
    // Stored before the request, so that a further UpdateRows with the same window does not ask
    // again. The count only grows until SetCategory resets it, so going back to earlier rows sends
    // nothing.
    m_nWantedCount = m_nLastRow;
    RequestData();
  }
  if (ValidSelection()) {
    m_currentItem = m_items.ElementAt(static_cast<std::size_t>(m_nSelectedRow));
    // The bar numbers its pages from 1, so row 45 at 20 rows a page marks page 3.
    if (IsPartner() && m_bShowPaging) m_pageBar.SetCurrent(m_nSelectedRow / m_nRowsPerPage + 1);
  }
  m_nMaxFirstRow = static_cast<std::int16_t>(std::max(m_nTotalCount - m_nRowsPerPage, 0));
  m_nFirstRow = std::min(m_nFirstRow, m_nMaxFirstRow);
  if (m_scrollBar.GetSafeHwnd() == nullptr) return;
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMax = m_nMaxFirstRow;
  info.nPage = static_cast<UINT>(m_nRowsPerPage);
  info.nPos = m_nFirstRow;
  m_scrollBar.SetScrollInfo(&info, FALSE);
}

// Moves the window without touching the selection, so the selected row may end up outside the
// visible part. The request rule is the one in UpdateRows.
void CBlockInfo::ShowRowsFrom(int first) {
  m_nFirstRow = static_cast<std::int16_t>(std::max(first, 0));
  m_nLastRow = static_cast<std::int16_t>(std::max(std::min<int>(m_nFirstRow + m_nRowsPerPage, m_nTotalCount), 0));
  if (m_nLastRow > m_nWantedCount) {
    m_nWantedCount = m_nLastRow;
    RequestData();
  }
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.SetScrollPos(m_nFirstRow, FALSE);
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

bool CBlockInfo::ValidSelection() const {
  return m_nSelectedRow >= 0 && static_cast<std::size_t>(m_nSelectedRow) < m_items.GetCount();
}

CRect CBlockInfo::RowRect(int row) const {
  const int top = m_rcList.top + m_nRowHeight * (row - m_nFirstRow);
  return {m_rcList.left, top, m_rcList.right, top + m_nRowHeight};
}

int CBlockInfo::RowAt(CPoint point) const {
  if (!m_rcList.PtInRect(point)) return -1;
  // The offset counts from the first visible row: 60 pixels below the list's top, with rows of 25
  // and a first row of 20, is row 22. Blank space under the last loaded item gives -1.
  const int row = m_nFirstRow + (point.y - m_rcList.top) / std::max<int>(m_nRowHeight, 1);
  const int end = std::min<int>(m_nLastRow, static_cast<int>(m_items.GetCount()));
  return row < end ? row : -1;
}

// Drawing

std::string CBlockInfo::DateText(const CInfoItem& item) const {
  const auto today = static_cast<std::int32_t>(GetMarketClock().valueDate.load());
  // The time is packed as hours, minutes and seconds: 93015 on today's date shows as 09:30. A time
  // below 100 has no hour or minute and shows the date instead, so 20240115 gives month 01 and day
  // 15.
  if (item.time / 100 != 0 && item.date == today)
    return fmt::format("{:02d}:{:02d}", item.time / 10000, item.time / 100 % 100);
  return fmt::format("{:02d}月{:02d}日", item.date / 100 % 100, item.date % 100);
}

void CBlockInfo::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  const COLORREF* scheme = GetColorScheme();
  // In the two modes where someone else paints, a loaded image is left out and nothing is filled
  // in its place. The plain fill runs only when there is no image.
  if (ImageLoaded(m_pBackground) && m_nBkMode != kBkOwnerPaints && m_nBkMode != kBkParentPaints) {
    int w = m_pBackground->GetWidth(), h = m_pBackground->GetHeight();
    // Cuts the source rather than the target: of an image 600 pixels high in a panel of 400, only
    // the top 400 are used.
    if (m_nBkMode == kBkImageHeightLimited) h = std::min(h, m_rcDraw.Height());
    if (m_nBkMode == kBkImageWidthLimited) w = std::min(w, m_rcDraw.Width());
    const CRect below(m_rcDraw.left, m_rcTitle.bottom, m_rcDraw.right, m_rcDraw.bottom);
    m_pBackground->StretchBlt(dc, below, CRect(0, 0, w, h));
  } else if (!ImageLoaded(m_pBackground)) {
    dc->FillSolidRect(&m_rcDraw, scheme[kColorBack]);
  }
  dc->SetBkMode(TRANSPARENT);
  if (m_bShowTitle && m_rcTitle.Height() > 0) {
    if (m_nStyle == 1) {
      if (ImageLoaded(m_pTitleMiddle))
        m_pTitleMiddle->StretchBlt(dc, m_rcTitle, CRect(0, 0, m_pTitleMiddle->GetWidth(), m_pTitleMiddle->GetHeight()));
    } else if (ImageLoaded(m_pTitleLeft) && ImageLoaded(m_pTitleMiddle) && ImageLoaded(m_pTitleRight)) {
      const int lw = m_pTitleLeft->GetWidth(), rw = m_pTitleRight->GetWidth(), h = m_rcTitle.Height();
      m_pTitleLeft->BitBlt(dc, m_rcTitle.left, m_rcTitle.top);
      m_pTitleMiddle->StretchBlt(dc, CRect(m_rcTitle.left + lw, m_rcTitle.top, m_rcTitle.right - rw, m_rcTitle.bottom),
                                 CRect(0, 0, m_pTitleMiddle->GetWidth(), h));
      m_pTitleRight->BitBlt(dc, m_rcTitle.right - rw, m_rcTitle.top);
    }
    // The previous font is kept and selected again after the text, because the device context
    // belongs to the caller.
    CFont* old = dc->SelectObject(SharedFonts().Font(kTitleFont));
    dc->SetTextColor(scheme[kColorText]);
    dc->DrawText(m_strTitle, CRect(m_rcTitle.left + 20, m_rcTitle.top, m_rcTitle.right, m_rcTitle.bottom),
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(old);
  }
  if (m_bShowPaging) {
    if (ImageLoaded(m_pPageBack))
      m_pPageBack->StretchBlt(dc, m_rcPaging, CRect(0, 0, m_pPageBack->GetWidth(), m_pPageBack->GetHeight()));
    m_pageBar.Draw(dc);
  }
  CFont* old = dc->SelectObject(SharedFonts().Font(kListFont));
  DrawRows(dc);
  dc->SelectObject(old);
  if (m_nStyle == 1 && m_bDrawFrame) {
    CRect frame = m_rcDraw;
    dc->Draw3dRect(&frame, scheme[kColorFrameOuter], scheme[kColorFrameOuter]);
    frame.DeflateRect(1, 1);
    dc->Draw3dRect(&frame, scheme[kColorFrameInner], scheme[kColorFrameInner]);
  }
}

int CBlockInfo::DrawDate(CDC* dc, const CInfoItem& item, const CRect& row) const {
  if (!m_bShowDate) return row.right;
  const std::string date = DateText(item);
  dc->SetTextColor(GetColorScheme()[m_nStyle == 1 ? kColorText : kColorDate]);
  dc->DrawText(date, CRect(row.left, row.top, row.right - 10, row.bottom), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  const int charWidth = std::max(SharedFonts().MainCell().width, 1);
  // Returns the right limit for the row's title. A clock text is 5 cells wide, a date 8, as its
  // two Chinese characters take two cells each; the colon tells them apart. At 8 pixels a cell
  // that reserves 60 or 84 pixels, with 20 of margin.
  return row.right - ((date.find(':') != std::string::npos ? 5 : 8) * charWidth + 20);
}

void CBlockInfo::DrawRows(CDC* dc) {
  const COLORREF* scheme = GetColorScheme();
  // m_nLastRow follows the announced total, which can run ahead of the items received, so the loop
  // also stops at the item count.
  const int end = std::min<int>(m_nLastRow, static_cast<int>(m_items.GetCount()));
  const int titleLeft = m_bShowDate || m_bShowTitle || m_bShowPaging ? 33 : 20;
  for (int row = m_nFirstRow; row < end; ++row) {
    const CInfoItem& item = m_items.ElementAt(static_cast<std::size_t>(row));
    const CRect rect = RowRect(row);
    // The selection bar appears only in the active panel, though the row stays selected in an
    // inactive one.
    if (row == m_nSelectedRow && m_bActive) dc->FillSolidRect(&rect, scheme[kColorSelection]);
    const int titleRight = DrawDate(dc, item, rect);
    dc->SetTextColor(scheme[kColorText]);
    dc->DrawText(item.title, CRect(rect.left + titleLeft, rect.top, titleRight, rect.bottom),
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
}

// Choosing an item

void CBlockInfo::ShowSelected() {
  // An empty list or a selection of -1 ends here, so callers need not test the row themselves.
  if (!ValidSelection()) return;
  const CInfoItem& item = m_items.ElementAt(static_cast<std::size_t>(m_nSelectedRow));
  if (m_bPopupText == 1) {
    CDlgInfoText* dialog = InfoListHost().InfoTextDialog();
    if (dialog == nullptr) return;
    dialog->SetOwner(this);
    dialog->SetItemList(m_items);
    dialog->SetItem(item);
    dialog->Show();
    return;
  }
  // A list that cannot be seen must not replace the text in the page's web panel. The popup branch
  // above returns before this test and is not bound by it.
  if (m_pOwnerView == nullptr || m_bHidden || (GetSafeHwnd() != nullptr && !IsWindowVisible())) return;
  if (m_bActiveOnly && !m_bActive) return;
  // The cast gives null both when the page has no such panel and when the panel found is of
  // another type; nothing is shown then.
  if (auto* web = dynamic_cast<CBlockWeb*>(m_pOwnerView->FindPagePanel(CBlockWeb::kWndId))) web->ShowItem(item);
}

void CBlockInfo::Select(int row) {
  m_nSelectedRow = static_cast<std::int16_t>(row);
  // The copy of the item, not its row number, lets OnListChanged find the selection again after
  // rows have moved.
  if (ValidSelection()) m_currentItem = m_items.ElementAt(static_cast<std::size_t>(row));
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

bool CBlockInfo::OwnsShownDialog() const {
  const CDlgInfoText* dialog = InfoListHost().InfoTextDialog();
  return dialog != nullptr && dialog->GetOwner() == this && dialog->IsShown();
}

BOOL CBlockInfo::OnKeyDown(UINT vk) {
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool owned = OwnsShownDialog();
  switch (vk) {
    case VK_RETURN:
      ShowSelected();
      return TRUE;
    case VK_ESCAPE:
      if (owned) InfoListHost().InfoTextDialog()->Hide();
      return TRUE;
    case VK_UP:
    case VK_DOWN: {
      const int end = std::min<int>(m_nLastRow, static_cast<int>(m_items.GetCount()));
      if (end <= m_nFirstRow) return TRUE;
      // With nothing selected, either arrow starts at the first visible row. The clamp below holds
      // the selection within the current page: on rows 20 to 39, Down at 39 stays at 39.
      const int from = m_nSelectedRow < 0 ? m_nFirstRow : m_nSelectedRow + (vk == VK_UP ? -1 : 1);
      Select(std::clamp(from, static_cast<int>(m_nFirstRow), end - 1));
      // In popup mode the arrows change the text only while this list's own dialog is open; they
      // do not open it.
      if (m_bPopupText == 0 || owned) ShowSelected();
      return TRUE;
    }
    case VK_PRIOR:
    case VK_NEXT:
      // Ctrl with Page Up or Page Down changes the column; without Ctrl the key is consumed and
      // does nothing.
      if (ctrl) StepColumn(vk == VK_NEXT);
      return TRUE;
    case VK_HOME:
    case VK_END:
      return TRUE;
    default:
      return CBlockInfoBase::OnKeyDown(vk);
  }
}

void CBlockInfo::OnLButtonUp(UINT flags, int x, int y) {
  const CPoint point(x, y);
  const int row = RowAt(point);
  if (row >= 0) {
    if (row != m_nSelectedRow) {
      Select(row);
      // In popup mode a click only selects, and the double click opens the dialog. A click on the
      // row already selected has no effect in either mode.
      if (m_bPopupText == 0) ShowSelected();
    }
    return;
  }
  if (const int page = m_bShowPaging ? m_pageBar.PageAt(point) : 0) {
    // For these two categories the window is set directly and the selection stays. The last row
    // may lie beyond the items held, which DrawRows and RowAt allow for.
    if (m_nCategory == 700 || m_nCategory == 701) {
      m_nFirstRow = static_cast<std::int16_t>((page - 1) * m_nRowsPerPage);
      m_nLastRow = static_cast<std::int16_t>(m_nFirstRow + m_nRowsPerPage);
    } else if (m_nTotalCount > m_nRowsPerPage) {
      // A remaining selection would make UpdateRows jump back to its page; with -1 the first row
      // set here stands, so page 3 at 20 rows starts at row 40.
      m_nSelectedRow = -1;
      m_nFirstRow = static_cast<std::int16_t>((page - 1) * m_nRowsPerPage);
      UpdateRows();
    } else {
      return;
    }
    m_pageBar.SetCurrent(page);
    if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
    return;
  }
  CBlockInfoBase::OnLButtonUp(flags, x, y);
}

void CBlockInfo::OnLButtonDblClk(UINT flags, int x, int y) {
  if (RowAt(CPoint(x, y)) >= 0 && m_bPopupText == 1) {
    ShowSelected();
    return;
  }
  CBlockInfoBase::OnLButtonDblClk(flags, x, y);
}

// Menu

BOOL CBlockInfo::BuildContextMenu(CMenu* menu, int x, int y) {
  if (!g_bLayoutEdit) return FALSE;
  menu->AppendMenu(MF_STRING, kCmdShowTitle, "显示标题栏");
  menu->AppendMenu(MF_STRING, kCmdShowDate, "显示日期");
  menu->AppendMenu(MF_STRING, kCmdShowPaging, "显示翻页区");
  menu->AppendMenu(MF_STRING, kCmdNoBackground, "不描画背景");
  menu->AppendMenu(MF_STRING, kCmdPopupText, "弹出信息窗");
  AppendColumnMenus(menu, 4);
  CBlockInfoBase::BuildContextMenu(menu, x, y);
  return TRUE;
}

void CBlockInfo::AppendColumnMenus(CMenu* menu, std::size_t groupCount) const {
  CMenu own;
  own.CreatePopupMenu();
  for (std::size_t i = 0; i < OwnColumnNames().size(); ++i)
    own.AppendMenu(MF_STRING, kCmdOwnColumn + i, OwnColumnNames()[i]);
  // Detach hands the menu over to its parent; otherwise the local object's destructor would
  // destroy the popup while the parent still refers to it.
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(own.Detach()), "Pilotrade点睛");
  const std::vector<CInfoMenuItem>& groups = InfoMenuGroups();
  const UINT firsts[4] = {kCmdProviderColumn, kCmdPartner, kCmdServerList, kCmdGroup3};
  for (std::size_t g = 0; g < groups.size() && g < groupCount && g < 4; ++g) {
    CMenu popup;
    popup.CreatePopupMenu();
    if (g == 0) {
      popup.AppendMenu(MF_STRING, kCmdTodayNews, "今日新闻");
      popup.AppendMenu(MF_STRING, kCmdBrokerNews, "券商信息");
      popup.AppendMenu(MF_SEPARATOR);
    }
    // The position within the group is added to the group's first command, and CategoryOfCommand
    // turns the sum back into a category. The two must keep the same bases.
    for (std::size_t j = 0; j < groups[g].entries.size(); ++j)
      popup.AppendMenu(MF_STRING, firsts[g] + j, groups[g].entries[j]);
    menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), groups[g].name);
  }
}

bool CBlockInfo::IsColumnCommand(UINT id) { return id >= kCmdOwnColumn && id <= kCmdLast; }

// The tests run in rising order, each relying on the earlier ones having taken the smaller ids.
// Examples: 50003 gives 303, 50102 gives 1, 50201 gives 701 and 50302 gives 802; ids from 50400 on
// give 102.
int CBlockInfo::CategoryOfCommand(UINT id) const {
  if (id < kCmdTodayNews) return 300 + static_cast<int>(id - kCmdOwnColumn);
  if (id == kCmdTodayNews) return 201;
  if (id == kCmdBrokerNews) return 202;
  if (id < kCmdPartner) return static_cast<int>(id - kCmdTodayNews - 1);
  if (id < kCmdServerList) return 700 + static_cast<int>(id - kCmdPartner);
  if (id < kCmdGroup3) return 800 + static_cast<int>(id - kCmdServerList);
  return 102;
}

BOOL CBlockInfo::OnMenuCommand(UINT id, int flags) {
  if (IsColumnCommand(id)) {
    Apply(static_cast<std::int16_t>(CategoryOfCommand(id)));
    return TRUE;
  }
  switch (id) {
    case kCmdShowTitle: m_bShowTitle = !m_bShowTitle; break;
    case kCmdShowDate: m_bShowDate = !m_bShowDate; break;
    case kCmdShowPaging: m_bShowPaging = !m_bShowPaging; break;
    case kCmdPopupText: m_bPopupText = m_bPopupText == 0 ? 1 : 0; break;
    // Switching the background on again sets the height-limited mode, whatever mode was in use
    // before.
    case kCmdNoBackground: SetBkMode(m_nBkMode == kBkOwnerPaints ? kBkImageHeightLimited : kBkOwnerPaints); break;
    default: return CBlockInfoBase::OnMenuCommand(id, flags);
  }
  // Title and paging strips change the room for rows, so the layout is worked out again before the
  // repaint.
  RecalcLayout();
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
  return TRUE;
}

BOOL CBlockInfo::OnUpdateCmdUI(CCmdUI* cmdUI) {
  const UINT id = cmdUI->m_nID;
  if (IsColumnCommand(id)) {
    cmdUI->Enable(TRUE);
    return TRUE;
  }
  int check = -1;
  switch (id) {
    case kCmdShowTitle: check = m_bShowTitle; break;
    case kCmdShowDate: check = m_bShowDate; break;
    case kCmdShowPaging: check = m_bShowPaging; break;
    case kCmdPopupText: check = m_bPopupText; break;
    case kCmdNoBackground: check = m_nBkMode == kBkOwnerPaints; break;
    default: return CBlockInfoBase::OnUpdateCmdUI(cmdUI);
  }
  cmdUI->Enable(TRUE);
  cmdUI->SetCheck(check != 0 ? 1 : 0);
  return TRUE;
}

// Partner answers and list changes

void CBlockInfo::OnInfoPush(const std::string& xml, int stockId, int category) {
  // An answer may arrive after the user has moved to another stock or column; it is dropped here
  // so that it does not mix into the new list.
  if (stockId != m_nStockId || category != m_nCategory) return;
  std::vector<std::string> titles, links, contents;
  int pages = 0;
  std::int16_t total = 0;
  std::uint8_t more = 0;
  ReadNewsListXml(titles, links, contents, xml, &pages, &total, &more);
  for (std::size_t i = 0; i < titles.size() && m_items.GetCount() < static_cast<std::size_t>(kMaxItems); ++i) {
    if (titles[i].empty()) continue;
    const std::string link = i < links.size() ? links[i] : std::string();
    // Every panel of the page gets every answer: an item already held is not added again.
    const bool held = std::any_of(m_items.begin(), m_items.end(), [&](const CInfoItem& x) { return x.link == link; });
    if (held) continue;
    CInfoItem item;
    item.title = titles[i];
    item.provider = "tavrin";
    item.link = link;
    item.category = m_nCategory;
    item.stockId = m_nStockId;
    item.date = PartnerLinkDate(link);
    m_items.Add(item);
  }
  m_nFirstRow = 0;
  m_nSelectedRow = 0;
  const auto count = static_cast<std::int16_t>(m_items.GetCount());
  // Category 700 counts what it holds and shows it as one window, while 701 takes the total from
  // the answer and starts with one page.
  if (m_nCategory == 700) {
    m_nTotalCount = count;
    m_nLastRow = count;
  } else if (m_nCategory == 701) {
    m_nTotalCount = total;
    m_nLastRow = m_nRowsPerPage;
  }
  m_nPageCount = std::min(pages, CPageButtonBar::kMaxButtons);
  if (more) RebuildPageBar(m_nPageCount);
  OnListChanged();
}

void CBlockInfo::OnTotalChanged() {
  m_nFirstRow = 0;
  // Selecting row 0 brings the window back to the top. With 20 rows a page and a total that has
  // just become 50, UpdateRows then asks for the first 20.
  m_nSelectedRow = 0;
  UpdateRows();
  if (m_bShowPaging && m_nCategory != 701) RebuildPageBar(m_nTotalCount / std::max<int>(m_nRowsPerPage, 1));
}

void CBlockInfo::OnListChanged() {
  if (m_bPopupText == 0) {
    // Looks for the item shown before, as new items may have shifted it, and falls back to the
    // first row when it is gone. Popup mode skips this, so an update does not bring up the dialog.
    const int held = m_items.Find(m_currentItem);
    m_nSelectedRow = static_cast<std::int16_t>(held >= 0 ? held : 0);
    ShowSelected();
  }
  if (m_bShowPaging && m_pageBar.IsEmpty() && !IsPartner()) RebuildPageBar(m_nPageCount);
  if (!m_bHidden && GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

// Settings

int CBlockInfo::LoadState(CBuffer& buffer, int key) {
  m_events.clear();  // the record brings its own window events
  const int base = CBlockInfoBase::LoadState(buffer, key);
  if (base < 0) return base;
  std::int16_t category = 0;
  std::int32_t stock = 0;
  try {
    // A kind reads no further than its own version.
    const std::uint16_t version = std::min(buffer.ReadShort(), m_nRecordVersion);
    category = static_cast<std::int16_t>(buffer.ReadShort());
    stock = static_cast<std::int32_t>(buffer.ReadInt());
    // Each block belongs to a later record version; an older record leaves the present values of
    // the fields it lacks.
    if (version > 1) {
      m_bShowTitle = buffer.ReadByte();
      m_bShowPaging = buffer.ReadByte();
    }
    if (version > 2) m_bPopupText = buffer.ReadByte();
    if (version > 3) {
      m_bShowDate = buffer.ReadByte();
      m_nBkMode = static_cast<std::int32_t>(buffer.ReadInt());
    }
  } catch (const CStreamError& e) {
    // A record that ends too early is reported as -1; other stream errors go on to the caller.
    if (!e.IsShortData()) throw;
    return -1;
  }
  if (m_nStyle == 1) m_bShowPaging = 0;
  // A stock that is no longer in the goods table is replaced by id 1.
  if (GoodsFind(static_cast<SecurityId>(stock)) == nullptr) stock = 1;
  m_nStockId = stock;
  // Comes last and empties the list for the loaded category; the request for its data follows from
  // the next UpdateRows.
  SetCategory(category);
  return 0;
}

void CBlockInfo::SaveState(CBuffer& buffer, int key) {
  CBlockInfoBase::SaveState(buffer, key);
  buffer.WriteShort(m_nRecordVersion);
  buffer.WriteShort(static_cast<std::uint16_t>(m_nCategory));
  buffer.WriteInt(static_cast<std::uint32_t>(m_nStockId));
  buffer.WriteByte(static_cast<std::uint8_t>(m_bShowTitle));
  buffer.WriteByte(static_cast<std::uint8_t>(m_bShowPaging));
  buffer.WriteByte(m_bPopupText);
  // Matches the reader, which expects the date flag and background mode only from version 4 on.
  if (m_nRecordVersion < 4) return;
  buffer.WriteByte(static_cast<std::uint8_t>(m_bShowDate));
  buffer.WriteInt(static_cast<std::uint32_t>(m_nBkMode));
}
