#include "info/list/BlockInfoEx.h"

#include <algorithm>
#include <fstream>

#include "core/goods/Folders.h"
#include "core/info/InfoFiles.h"
#include "core/util/ColorScheme.h"
#include "info/news/NewsListXml.h"
#include "platform/base/Encoding.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "skin/core/SkinManager.h"

namespace {

constexpr int kInfoExGridColor = 50;
constexpr UINT kInfoExServerListCmd = 50300;
constexpr int kInfoExIconLeft = 10;
constexpr int kInfoExTitleAfterIcon = 31;

// Appends the bytes to the file, made when missing; answers the file's length before them, or -1.
std::int64_t AppendToInfoTextFile(const std::string& path, const std::string& bytes) {
  EnsureParentFolder(path);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) return -1;
  out.seekp(0, std::ios::end);
  const std::int64_t at = out.tellp();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out ? at : -1;
}

}  // namespace

CBlockInfoEx::CBlockInfoEx(IPanelPageNode* node) : CBlockInfo(node), m_authors(LoadInfoAuthors()) {
  m_nType = kType;
  // The web panel shows an item only while this list is on screen and active.
  m_bActiveOnly = 1;
  m_nRowHeight = kPlainRowHeight;
  m_nRecordVersion = 3;
}

BOOL CBlockInfoEx::LoadSkin(BOOL reload) {
  m_pAuthorIcons = GetSkinManager()->GetImage("BlockInfo", "InfoMJPic", "image");
  return CBlockInfo::LoadSkin(reload);
}

bool CBlockInfoEx::HasIconStrip() const { return ImageLoaded(m_pAuthorIcons); }

std::string CBlockInfoEx::TitleOf(std::int16_t category) {
  if (category >= 300 && category <= 399) {
    const auto entry = static_cast<std::size_t>(category - 300);
    return entry < OwnColumnNames().size() ? OwnColumnNames()[entry] : "未 知";
  }
  if (category >= 1 && category <= 99) {
    const auto n = static_cast<std::size_t>(category);
    return n <= m_providerEntry.entries.size() ? m_providerEntry.entries[n - 1] : "未 知";
  }
  switch (category) {
    case 101: return "个 股 实 时 资 讯";
    case 102: return "公 司 大 事 记";
    case 201: return "今 日 新 闻";
    case 202: return "券 商 信 息";
    default: return "未 知";
  }
}

std::int16_t CBlockInfoEx::RowHeightOf() const {
  return HasIconStrip() ? static_cast<std::int16_t>(m_pAuthorIcons->GetHeight() / 4 + 4) : kPlainRowHeight;
}

int CBlockInfoEx::AuthorIcon(const CInfoItem& item) const {
  const int at = FindInfoAuthor(m_authors, item.author);
  return at < 0 ? -1 : m_authors[static_cast<std::size_t>(at)].icon;
}

// Drawing

void CBlockInfoEx::DrawRows(CDC* dc) {
  const COLORREF* scheme = GetColorScheme();
  const bool strip = HasIconStrip();
  const int iconWidth = strip ? m_pAuthorIcons->GetWidth() : 0;
  const int iconHeight = strip ? m_pAuthorIcons->GetHeight() / kIcons : 0;
  const int end = std::min<int>(m_nLastRow, static_cast<int>(m_items.GetCount()));
  for (int row = m_nFirstRow; row < end; ++row) {
    const CRect rect = RowRect(row);
    if (rect.bottom > m_rcList.bottom) break;
    const CInfoItem& item = m_items.ElementAt(static_cast<std::size_t>(row));
    if (strip && !(row > 0 && row % 3 == 0)) {
      CPen pen(PS_SOLID, 1, scheme[kInfoExGridColor]);
      CPen* old = dc->SelectObject(&pen);
      dc->MoveTo(rect.left, rect.bottom - 1);
      dc->LineTo(rect.right, rect.bottom - 1);
      dc->SelectObject(old);
    }
    const int icon = AuthorIcon(item);
    if (icon < 0) continue;  // not one of the known authors: the row stays blank
    if (row == m_nSelectedRow && m_bActive) dc->FillSolidRect(&rect, scheme[kColorSelection]);
    if (strip) {
      const int top = rect.top + (rect.Height() - iconHeight) / 2;
      const int from = icon * m_pAuthorIcons->GetHeight() / kIcons;
      m_pAuthorIcons->Draw(dc, CRect(rect.left + kInfoExIconLeft, top, rect.left + kInfoExIconLeft + iconWidth, top + iconHeight),
                           CRect(0, from, iconWidth, from + iconHeight));
    }
    const int titleRight = DrawDate(dc, item, rect);
    dc->SetTextColor(scheme[kColorText]);
    dc->DrawText(item.title, CRect(rect.left + iconWidth + kInfoExTitleAfterIcon, rect.top, titleRight, rect.bottom),
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
}

// Keys and clicks

void CBlockInfoEx::PageTo(int first) {
  if (m_nTotalCount <= m_nRowsPerPage) return;
  const int lastPage = m_nRowsPerPage * ((m_nTotalCount - 1) / m_nRowsPerPage);
  first = std::clamp(first, 0, lastPage);
  if (first == m_nFirstRow) return;
  m_nSelectedRow = -1;
  ShowRowsFrom(first);
}

void CBlockInfoEx::MoveSelection(int step) {
  const int count = static_cast<int>(m_items.GetCount());
  if (count == 0) return;
  const int row = m_nSelectedRow < 0 ? m_nFirstRow : std::clamp(m_nSelectedRow + step, 0, count - 1);
  Select(row);
  const int perPage = std::max<int>(m_nRowsPerPage, 1);
  if (row >= m_nFirstRow + perPage)
    ShowRowsFrom(m_nFirstRow + perPage);
  else if (row < m_nFirstRow)
    ShowRowsFrom(std::max(m_nFirstRow - perPage, 0));
  if (OwnsShownDialog()) ShowSelected();
}

BOOL CBlockInfoEx::OnKeyDown(UINT vk) {
  if (GetKeyState(VK_CONTROL) < 0) return CBlockInfo::OnKeyDown(vk);
  switch (vk) {
    case VK_HOME: PageTo(0); return TRUE;
    case VK_END: PageTo(m_nTotalCount - 1); return TRUE;
    case VK_PRIOR: PageTo(m_nFirstRow - m_nRowsPerPage); return TRUE;
    case VK_NEXT: PageTo(m_nFirstRow + m_nRowsPerPage); return TRUE;
    case VK_UP: MoveSelection(-1); return TRUE;
    case VK_DOWN: MoveSelection(1); return TRUE;
    default: return CBlockInfo::OnKeyDown(vk);
  }
}

void CBlockInfoEx::OnLButtonUp(UINT flags, int x, int y) {
  if (const int page = m_bShowPaging && RowAt(CPoint(x, y)) < 0 ? m_pageBar.PageAt(CPoint(x, y)) : 0) {
    if (m_nTotalCount > m_nRowsPerPage) {
      m_pageBar.SetCurrent(page);
      PageTo((page - 1) * m_nRowsPerPage);
    }
    return;
  }
  CBlockInfo::OnLButtonUp(flags, x, y);
}

// Menu

BOOL CBlockInfoEx::BuildContextMenu(CMenu* menu, int x, int y) {
  if (!g_bLayoutEdit) return FALSE;
  AppendColumnMenus(menu, 3);
  CBlockInfoBase::BuildContextMenu(menu, x, y);
  return TRUE;
}

int CBlockInfoEx::CategoryOfCommand(UINT id) const {
  return id >= kInfoExServerListCmd ? 800 + static_cast<int>(id - kInfoExServerListCmd) : CBlockInfo::CategoryOfCommand(id);
}

BOOL CBlockInfoEx::OnMenuCommand(UINT id, int flags) {
  if (!IsColumnCommand(id)) return CBlockInfoBase::OnMenuCommand(id, flags);
  Apply(static_cast<std::int16_t>(CategoryOfCommand(id)));
  return TRUE;
}

BOOL CBlockInfoEx::OnUpdateCmdUI(CCmdUI* cmdUI) {
  if (!IsColumnCommand(cmdUI->m_nID)) return CBlockInfoBase::OnUpdateCmdUI(cmdUI);
  cmdUI->Enable(TRUE);
  return TRUE;
}

// Partner answers: each item's content is kept in the category's text file.

void CBlockInfoEx::OnInfoPush(const std::string& xml, int stockId, int category) {
  if (stockId != m_nStockId || category != m_nCategory) return;
  m_items.RemoveAll();
  std::vector<std::string> titles, links, contents;
  std::int16_t total = 0;
  std::uint8_t more = 0;
  ReadNewsListXml(titles, links, contents, xml, &m_nPageCount, &total, &more);
  const std::string path = GetInfoTextPath("", m_nCategory, m_nStockId);
  for (std::size_t i = 0; i < titles.size() && !path.empty(); ++i) {
    const std::string content = Utf8ToGbk(i < contents.size() ? contents[i] : std::string());
    const std::int64_t at = AppendToInfoTextFile(path, content);
    if (at < 0 || at > INT32_MAX) continue;
    CInfoItem item;
    item.title = titles[i];
    item.category = m_nCategory;
    item.stockId = m_nStockId;
    item.textOffset = static_cast<std::int32_t>(at);
    item.textLength = static_cast<std::int32_t>(content.size());
    const int held = m_items.Find(item);
    if (held >= 0) m_items.RemoveAt(static_cast<std::size_t>(held));
    m_items.InsertSorted(item);
  }
  m_nTotalCount = static_cast<std::int16_t>(m_items.GetCount());
  OnTotalChanged();
  SaveInfoIndexFor("", m_nCategory, m_nStockId, m_items);
  OnListChanged();
}
