// The information chart: its buttons, layout, record and the watch list.
#include "charts/info/BlockInfoPic.h"

#include <algorithm>

#include <fmt/format.h>

#include "charts/paint/ChartMetrics.h"
#include "charts/paint/ChartPaintUtil.h"
#include "core/format/ValueFormat.h"
#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsFields.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/DrawHelpers.h"
#include "core/streams/Buffer.h"
#include "panels/frame/StockPanelShell.h"
#include "platform/sys/Profile.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "platform/ui/controls/Button.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {
constexpr std::uint16_t kInfoPicVersion = 1;
constexpr int kInfoButtonFont = 5;
constexpr int kFieldRows = 5;
// The three button tables run parallel and are indexed by Button, so a reordering has to be made
// in all of them and in the enum together.
constexpr UINT kInfoButtonIds[4] = {CBlockInfoPic::kCmdCheckUp, CBlockInfoPic::kCmdWatchList,
                                    CBlockInfoPic::kCmdIntraday, CBlockInfoPic::kCmdDayKLine};
constexpr const char* kInfoButtonTexts[4] = {"体检", "+自选", "分时", "日K"};
constexpr const char* kInfoButtonImages[4] = {"BtnRight", "BtnMid", "BtnLeft", "BtnMid"};
// Position decides the place in the two-column block: entries 0 to 7 fill four rows, and entry 8
// takes the fifth (8 / 2 = row 4). The industry field spans both columns, so it has to stay last
// and at an even index; more entries need a larger kFieldRows.
constexpr std::int16_t kInfoFields[9] = {-140, 500, 0, 1, 2, 3, -145, -161, -704};
constexpr std::int16_t kIndustryField = -704;
constexpr int kIntradayPage = 444;
constexpr int kKLinePage = 455;

int LineSkip() { return GetProfileInt("User", "LineSkipSpace", 3); }
}  // namespace

CBlockInfoPic::CBlockInfoPic(IPanelPageNode* node) : CBlockPic(node) {
  m_nType = kType;
  m_nBkMode = kBkOwnerPaints;
  m_bShowMine = 0;
  TakeCompactLook(kChartMinuteBars);
  OnCommandId(kCmdCheckUp, [this] { OnCheckUp(); });
  OnCommandId(kCmdIntraday, [this] { OnIntraday(); });
  OnCommandId(kCmdDayKLine, [this] { OnDayKLine(); });
  OnCommandId(kCmdWatchList, [this] { OnWatchList(); });
  OnMessage(UM_WATCHLIST_REMOVE, [this](WPARAM, LPARAM) -> LRESULT {
    OnWatchListRemove();
    return 0;
  });
}

CBlockInfoPic::~CBlockInfoPic() {
  // A button has no window if OnCreate never ran or stopped early, hence the check on each handle.
  for (CHoverButton& button : m_buttons)
    if (button.GetSafeHwnd() != nullptr) button.DestroyWindow();
}

int CBlockInfoPic::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockPic::OnCreate(cs) == -1) return -1;
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    // Created with an empty rectangle; PlaceButtons gives the real position and size. Returning -1
    // makes creation of the chart's window fail.
    if (!m_buttons[i].Create(kInfoButtonTexts[i], WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(), this,
                             kInfoButtonIds[i]))
      return -1;
    m_buttons[i].SetBtnFont(SharedFonts().Font(kInfoButtonFont));
  }
  // Exactly one of the two period buttons starts pressed, as they receive opposite states. The day
  // button is handed the intraday button to form the pair.
  m_buttons[kIntraday].BandingGroup(nullptr, IsIntraday());
  m_buttons[kDay].BandingGroup(&m_buttons[kIntraday], !IsIntraday());
  SetButtonTexts(InWatchList(static_cast<std::uint32_t>(m_nStockId)));
  m_buttons[kCheckUp].EnableWindow(IsAShareId(static_cast<SecurityId>(m_nStockId)));
  // Has to follow the creation loop, since LoadSkin passes over buttons that have no window yet.
  LoadSkin(FALSE);
  return 0;
}

BOOL CBlockInfoPic::LoadSkin(BOOL reload) {
  CSkinManager* skin = GetSkinManager();
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    CImage* image = skin->GetImage("BlockInfoPic", kInfoButtonImages[i], "image");
    // An image that is missing leaves the button without a bitmap, and ButtonWidth then falls back
    // to the text's width.
    if (ImageLoaded(image) && m_buttons[i].GetSafeHwnd() != nullptr) m_buttons[i].LoadBitmap(image);
  }
  return CBlockPic::LoadSkin(reload);
}

void CBlockInfoPic::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  // Refreshes the watch button when the boards change, as the stock may have entered or left the
  // list elsewhere. The base class gets the notice in either case.
  if (BoardsChangedNotice(message, wParam)) SetButtonTexts(InWatchList(static_cast<std::uint32_t>(m_nStockId)));
  CBlockPic::OnNotify(message, wParam, lParam);
}

void CBlockInfoPic::SetButtonTexts(bool inList) {
  const COLORREF text = chartpaint::Scheme(57), hover = chartpaint::Scheme(49);
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    if (i != kWatch && m_buttons[i].GetSafeHwnd() != nullptr) m_buttons[i].SetBtnText(kInfoButtonTexts[i], text, hover, hover);
  SetWatchButtonText(m_buttons[kWatch], inList, text, hover);
}

// Sets the fixed look shared by the constructor and ResetContent; only the chart kind differs. The
// row height of 22 makes the field block 5 * 22 = 110 high.
void CBlockInfoPic::TakeCompactLook(std::uint16_t kind) {
  m_bTabStrip = 0;
  m_bPicTitle = 0;
  m_bSecondAxis = 0;
  m_cStyle = 4;
  m_nStateFlag = 1;
  m_nKind = kind;
  m_nSubPeriod = 0;
  m_nRowHeight = 22;
}

void CBlockInfoPic::ResetContent() {
  // Also sets m_nStateFlag to 1, so the flag can be cleared only after this call. It stays 0 just
  // for the base class's reset.
  TakeCompactLook(kChartIntraday);
  // The chart starts again on today's minutes, not on the period the user chose last; its own
  // switches still set that period.
  m_nStateFlag = 0;
  CBlockPic::ResetContent();
  m_nStateFlag = 1;
}

// Layout

int CBlockInfoPic::ButtonWidth(Button b) {
  // Zero width makes PlaceButtons hide the button and close the gap it would leave.
  if (b == kWatch && !m_bShowWatchButton) return 0;
  CHoverButton& button = m_buttons[static_cast<std::size_t>(b)];
  if (button.GetBtnWidth() > 0) return button.GetBtnWidth();
  // Without the skin's image the button is as wide as its text.
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  // The previous font is selected back before the DC goes away, so the shared font is not left
  // selected in a DC being deleted.
  CFont* old = dc.SelectObject(SharedFonts().Font(kInfoButtonFont));
  const int width = dc.GetTextExtent(kInfoButtonTexts[b]).cx + 12;
  dc.SelectObject(old);
  return width;
}

void CBlockInfoPic::PlaceButtons() {
  // A layout can be asked for before OnCreate has made the buttons.
  if (m_buttons[kCheckUp].GetSafeHwnd() == nullptr) return;
  const int height = std::max(m_buttons[kCheckUp].GetBtnHeight(), 1);
  const int bottom = m_rcPlot.top - 2 * LineSkip();
  int right = m_rcInfo.right;
  // Packs from the right edge leftwards, so on screen the order is intraday, day, watch, check-up.
  // With a right edge of 400 and widths of 40, check-up takes 360 to 400, watch 320 to 360 and day
  // 280 to 320; with the watch button hidden, day moves to 320 to 360.
  for (const Button b : {kCheckUp, kWatch, kDay, kIntraday}) {
    const int width = ButtonWidth(b);
    CHoverButton& button = m_buttons[static_cast<std::size_t>(b)];
    button.MoveWindow(right - width, bottom - height, width, height, FALSE);
    button.ShowWindow(width > 0 ? SW_SHOW : SW_HIDE);
    right -= width;
  }
  // The period button of the chart's kind is the pressed one of the pair.
  m_buttons[IsIntraday() ? kIntraday : kDay].SetBtnCheck(TRUE);
}

void CBlockInfoPic::RecalcLayout() {
  // The base class lays out first, and the rectangles below then replace its title, information,
  // axis and plot bounds. An empty drawing area keeps the base result.
  CBlockPic::RecalcLayout();
  const CRect d = m_rcDraw;
  if (d.IsRectEmpty() || d == CRect()) return;
  m_rcTitle = CRect(d.left, d.top, d.right, d.top + kTitleHeight);
  // With details off the block has no height but keeps its left and right edges, which the buttons
  // and the title still use.
  m_rcInfo = CRect(d.left, m_rcTitle.bottom, d.right, m_rcTitle.bottom + (m_bShowDetails ? kFieldRows * m_nRowHeight : 0));
  const int g = LineSkip();
  const int axisHeight = m_bTimeAxis ? GetChartMetrics().lineHeight3 + 2 : 0;
  // Ends 10 above the bottom of the drawing area, which leaves room for the separator. Without a
  // time axis its height is 0 and the plot reaches down to that same line.
  m_rcTimeAxis = CRect(m_rcClient.left, d.bottom - 10 - axisHeight, m_rcClient.right, d.bottom - 10);
  const int buttons = m_buttons[kCheckUp].GetSafeHwnd() != nullptr ? m_buttons[kCheckUp].GetBtnHeight() : 0;
  // Reserves the button row between the information block and the plot. With the block ending at
  // 150, buttons 20 high and a skip of 3, the plot starts at 176; PlaceButtons, working back from
  // that top, puts the buttons at 150 to 170.
  m_rcPlot.top = m_rcInfo.bottom + buttons + 2 * g;
  m_rcPlot.bottom = m_rcTimeAxis.top;
  RecalcPlotRect();
  LayoutPanesV();
  if (m_bShowDetails) LayoutQuoteCells();
  RelayoutPanes();
  // Runs last because it reads the finished m_rcPlot and m_rcInfo.
  PlaceButtons();
}

// The field block

void CBlockInfoPic::BuildQuoteCells() {
  // Cleared first so that building again does not double the cells.
  m_arrQuoteCells.clear();
  for (const std::int16_t field : kInfoFields) {
    CFieldCell& cell = m_arrQuoteCells.emplace_back();
    cell.id = static_cast<std::uint32_t>(m_nStockId);
    cell.fieldId = field;
  }
}

void CBlockInfoPic::LayoutQuoteCells() {
  const CRect& r = m_rcInfo;
  const int middle = r.left + r.Width() / 2;
  for (std::size_t i = 0; i < m_arrQuoteCells.size(); ++i) {
    CFieldCell& cell = m_arrQuoteCells[i];
    // Two cells share a row: indexes 0 and 1 get row 0, 2 and 3 row 1.
    const int top = r.top + m_nRowHeight * static_cast<int>(i / 2);
    if (cell.fieldId == kIndustryField) {
      CDC dc;
      dc.CreateCompatibleDC(nullptr);
      CFont* old = dc.SelectObject(SharedFonts().Font(CSharedFonts::kSmallFont));
      // The industry value begins right after its label, so the label is measured in the font
      // DrawFieldBlock uses; the two trailing spaces make the gap. The other cells share one
      // rectangle between label and value.
      const int label = dc.GetTextExtent("所属行业  ").cx;
      dc.SelectObject(old);
      cell.SetRect(r.left + 20 + label, top, r.right, top + m_nRowHeight);
      cell.textFormat = DT_SINGLELINE | DT_VCENTER;
    } else if (i % 2 == 0) {
      cell.SetRect(r.left + 20, top, middle - 10, top + m_nRowHeight);
    } else {
      cell.SetRect(middle + 20, top, r.right, top + m_nRowHeight);
    }
  }
}

void CBlockInfoPic::DrawFieldBlock(CDC* dc) {
  const int saved = dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  const int middle = m_rcInfo.left + m_rcInfo.Width() / 2;
  for (std::size_t i = 0; i < m_arrQuoteCells.size(); ++i) {
    // Works on a copy, so putting in the current stock id leaves the stored cell alone. The cells
    // therefore need no rebuilding when the stock changes.
    CFieldCell cell = m_arrQuoteCells[i];
    cell.id = static_cast<std::uint32_t>(m_nStockId);
    // Font and colour are set again for each label, since DrawField paints on the same DC in
    // between.
    dc->SelectObject(SharedFonts().Font(CSharedFonts::kSmallFont));
    dc->SetTextColor(chartpaint::Scheme(8));
    const int left = i % 2 == 0 ? m_rcInfo.left + 20 : middle + 30;
    CRect label(left, cell.rect.top, cell.rect.right, cell.rect.bottom);
    dc->DrawText(GetFieldName(cell.fieldId), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    cell.DrawField(dc, false, cell.fieldId == kIndustryField);
  }
  dc->RestoreDC(saved);
}

// Painting

void CBlockInfoPic::DrawVariantTitle(CDC* dc) {
  const CRect& t = m_rcTitle;
  DrawEdgeLine(dc, CRect(t.left + 20, t.bottom - 2, m_rcInfo.right, t.bottom), chartpaint::Scheme(50),
               chartpaint::Scheme(51), 0);
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  // For an unknown stock only the line under the title is drawn.
  if (goods == nullptr) return;
  const int saved = dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  const int top = t.top + 7, bottom = top + m_nRowHeight;
  const std::string name = goods->GetName();
  dc->SelectObject(SharedFonts().Font(19));
  dc->SetTextColor(chartpaint::Scheme(6));
  CRect nameRect(t.left + 20, top, t.right, bottom);
  dc->DrawText(name, &nameRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // Measured while the name's font is still selected; after the next SelectObject the width would
  // be that of another font.
  const int codeLeft = nameRect.left + dc->GetTextExtent(name).cx + 15;
  dc->SelectObject(SharedFonts().Font(8));
  dc->SetTextColor(chartpaint::Scheme(7));
  CRect codeRect(codeLeft, top, t.right, bottom);
  // Pads the code with zeros to six digits, so 1 is shown as 000001.
  dc->DrawText(fmt::format("{:06d}", goods->code), &codeRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  std::string price = " — ";
  COLORREF colour = chartpaint::Scheme(12);
  // A last price of 0 means there is nothing to show yet: the dash stays, in the same colour as an
  // unchanged price. Otherwise the colour follows the comparison with the reference price.
  if (goods->last != 0) {
    std::string whole, fraction;
    SplitPriceParts(goods->last, goods->GetPriceFormat(), whole, fraction);
    price = whole + "." + fraction;
    const std::uint32_t ref = goods->GetRefPrice();
    colour = chartpaint::Scheme(goods->last > ref ? 11 : goods->last < ref ? 13 : 12);
  }
  dc->SelectObject(SharedFonts().Font(16));
  dc->SetTextColor(colour);
  CRect priceRect(codeLeft, top, m_rcInfo.right - 10, bottom);
  dc->DrawText(price, &priceRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->RestoreDC(saved);
}

void CBlockInfoPic::DrawBottomSeparator(CDC* dc) {
  const CRect& d = m_rcDraw;
  DrawEdgeLine(dc, CRect(m_rcTitle.left + 20, d.bottom - 2, d.right, d.bottom), chartpaint::Scheme(50),
               chartpaint::Scheme(51), 0);
}

void CBlockInfoPic::OnDraw(CDC* dc) {
  if (dc == nullptr || m_bHidden) return;
  // The base chart is painted first so that the field block, title and separator lie on top of it.
  CBlockPic::OnDraw(dc);
  if (m_bShowDetails) DrawFieldBlock(dc);
  DrawVariantTitle(dc);
  if (m_bShowSeparator) DrawBottomSeparator(dc);
}

// Stock, mouse and commands

BOOL CBlockInfoPic::SetStock(int stockId, const CBoard* board) {
  if (stockId != m_nStockId) {
    // m_nStockId still holds the old stock until the base call below, so the buttons are set from
    // the parameter. The base call is made for an unchanged id as well, since the board may
    // differ.
    SetButtonTexts(InWatchList(static_cast<std::uint32_t>(stockId)));
    if (m_buttons[kCheckUp].GetSafeHwnd() != nullptr)
      m_buttons[kCheckUp].EnableWindow(IsAShareId(static_cast<SecurityId>(stockId)));
  }
  return CBlockPic::SetStock(stockId, board);
}

void CBlockInfoPic::OnLButtonDblClk(UINT, int x, int y) {
  if (!m_rcPlot.PtInRect(CPoint(x, y))) return;
  // Only the first event with key 1 is used. Its target is rewritten in place on each
  // double-click, as the page depends on the kind shown at that moment: -444 for intraday, -455
  // for K-lines.
  for (CWndEvent& event : m_events) {
    if (event.eventKey != 1) continue;
    event.target = IsIntraday() ? -kIntradayPage : -kKLinePage;
    if (m_pOwnerView != nullptr) m_pOwnerView->QueueWndEvent(event, m_nStockId, m_board);
    return;
  }
}

BOOL CBlockInfoPic::BuildContextMenu(CMenu* menu, int x, int y) {
  // The three switches are offered only while the layout is being edited; the base class adds its
  // own items either way.
  if (g_bLayoutEdit) {
    menu->AppendMenu(MF_STRING, kCmdShowDetails, "显示股票附加信息");
    menu->AppendMenu(MF_STRING, kCmdShowSeparator, "显示底部分割线");
    menu->AppendMenu(MF_STRING, kCmdShowWatchButton, "显示加自选股按钮");
  }
  return CBlockPic::BuildContextMenu(menu, x, y);
}

BOOL CBlockInfoPic::OnMenuCommand(UINT id, int data) {
  // Maps the command to the flag it flips; a null pointer marks a command that belongs to the base
  // class.
  std::uint8_t* toggled = id == kCmdShowDetails       ? &m_bShowDetails
                          : id == kCmdShowSeparator   ? &m_bShowSeparator
                          : id == kCmdShowWatchButton ? &m_bShowWatchButton
                                                      : nullptr;
  if (toggled == nullptr) return CBlockPic::OnMenuCommand(id, data);
  *toggled = *toggled ? 0 : 1;
  // Each flag can alter the layout or the painting: details change the plot's top, and the watch
  // button shifts its neighbours. So the layout is redone before repainting.
  RecalcLayout();
  Repaint();
  return TRUE;
}

BOOL CBlockInfoPic::OnUpdateCmdUI(CCmdUI* cmdUI) {
  const UINT id = cmdUI->m_nID;
  // The flags are unsigned bytes, so -1 cannot be mistaken for a flag's value and marks a command
  // for the base class.
  const int check = id == kCmdShowDetails       ? m_bShowDetails
                    : id == kCmdShowSeparator   ? m_bShowSeparator
                    : id == kCmdShowWatchButton ? m_bShowWatchButton
                                                : -1;
  if (check < 0) return CBlockPic::OnUpdateCmdUI(cmdUI);
  cmdUI->Enable(TRUE);
  cmdUI->SetCheck(check);
  return TRUE;
}

void CBlockInfoPic::OnCheckUp() {
  if (m_nStockId == 0) return;
  StockPanelShell().OpenPage(ProgramFile("L2Charts\\9100.CHT"), m_nStockId, &m_board, true);
}

void CBlockInfoPic::OnIntraday() {
  // This handler and OnDayKLine send the identical command, so this test alone ties each button to
  // its period. Pressing the button of the period already shown does nothing.
  if (IsIntraday()) return;
  OnWizardCommand(1, "05");
}

void CBlockInfoPic::OnDayKLine() {
  if (!IsIntraday()) return;
  OnWizardCommand(1, "05");
}

void CBlockInfoPic::OnWatchList() {
  const auto id = static_cast<std::uint32_t>(m_nStockId);
  if (GoodsFind(id) == nullptr) return;
  // The text changes only when the offer reports success; otherwise the button keeps its present
  // state.
  if (OfferWatchList(id, m_buttons[kWatch], this)) SetButtonTexts(true);
}

void CBlockInfoPic::OnWatchListRemove() {
  // A result of 0 leaves the button showing the stock as listed.
  if (StockPanelShell().WatchListAddRemove(static_cast<std::uint32_t>(m_nStockId), true) != 0) SetButtonTexts(false);
}

// Record

int CBlockInfoPic::LoadState(CBuffer& buffer, int key) {
  try {
    // The version is not checked, but it must be consumed to bring the three flags into position.
    // The order of reads has to match SaveState.
    buffer.ReadShort();  // any version
    m_bShowDetails = buffer.ReadByte();
    m_bShowSeparator = buffer.ReadByte();
    m_bShowWatchButton = buffer.ReadByte();
  } catch (const CStreamError& e) {
    // A record that ends early gives -1, and flags read before that point keep their new values.
    // Any other stream error goes on to the caller.
    if (!e.IsShortData()) throw;
    return -1;
  }
  return CBlockPic::LoadState(buffer, key);
}

void CBlockInfoPic::SaveState(CBuffer& buffer, int key) {
  buffer.WriteShort(kInfoPicVersion);
  buffer.WriteByte(m_bShowDetails);
  buffer.WriteByte(m_bShowSeparator);
  buffer.WriteByte(m_bShowWatchButton);
  // The base record follows this class's own fields, as LoadState expects.
  CBlockPic::SaveState(buffer, key);
}
