// The star chart's frame: layout, axes over the points, value tips, settings and record.
#include "charts/star/BlockSectorChartBase.h"

#include <algorithm>
#include <cstdio>

#include "core/boards/BoardStats.h"
#include "core/streams/Buffer.h"
#include "core/streams/BufferNumbers.h"
#include "core/util/SortedInsert.h"
#include "formula/IndInstance.h"
#include "panels/tips/TipSmall.h"
#include "platform/base/Encoding.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "skin/fonts/SharedFonts.h"

namespace {
constexpr std::uint16_t kDefaultFieldY = 11;  // 5日涨跌
constexpr std::uint16_t kDefaultFieldX = 13;  // 5日换手
constexpr int kNetBuyFirst = 22;              // 主力净买, 5日净买: in yuan

std::string FormatAxisValue(const CValueAxis& axis, double v) {
  // The axis's label format must take one double; text that does not fit the buffer is cut to 63
  // characters.
  char text[64];
  std::snprintf(text, sizeof text, axis.GetLabelFormat().c_str(), v);
  return text;
}
}  // namespace

CBlockSectorChartBase::CBlockSectorChartBase(IPanelPageNode* node) : CBlockWnd(node) {
  m_axisX.m_nDecimals = 2;
  m_axisY.m_nDecimals = 2;
}

std::string CBlockSectorChartBase::FieldTitle(std::uint16_t field) {
  const auto* end = std::end(kOfferedFields);
  // The name is looked up only for offered fields, so a loaded record with field 14 gets "?".
  return std::find(std::begin(kOfferedFields), end, field) != end ? GetBoardFieldName(field) : "?";
}

double CBlockSectorChartBase::StatValue(const CBoard& block, std::uint16_t field) {
  const auto raw = static_cast<double>(block.GetStat(field).GetValue());
  // A raw 250,000,000 yuan of net buying becomes 2.5, while a raw 523 in a percent field becomes
  // 5.23.
  return field >= kNetBuyFirst && field < kBoardStatCount ? raw * 1e-8 : raw * 0.01;
}

int CBlockSectorChartBase::InsertPoint(const CStarPoint& point) {
  // Order and equality both look at blockId alone, so a second point for a block is refused even
  // when its x and y differ.
  return InsertSortedUnique(
      m_arrPoints, point, 1, [](const CStarPoint& a, const CStarPoint& b) { return a.blockId < b.blockId; },
      [](const CStarPoint& a, const CStarPoint& b) { return a.blockId == b.blockId; });
}

const CStarHit* CBlockSectorChartBase::HitTest(int x, int y) const {
  // Where dots overlap, the one recorded first wins. The returned pointer points into m_arrHits
  // and holds only until that vector changes.
  for (const CStarHit& hit : m_arrHits)
    if (hit.rect.PtInRect(CPoint(x, y))) return &hit;
  return nullptr;
}

void CBlockSectorChartBase::SetAxisTitles() {
  m_axisX.m_strTitle = FieldTitle(m_nFieldX);
  m_axisY.m_strTitle = FieldTitle(m_nFieldY);
}

void CBlockSectorChartBase::ComputeRanges() {
  // On an empty vector minmax_element returns end iterators, which must not be dereferenced, so
  // having no points needs its own range.
  if (m_arrPoints.empty()) {
    m_axisX.m_dMin = m_axisY.m_dMin = 0;
    m_axisX.m_dMax = m_axisY.m_dMax = 10;
  } else {
    const auto [xMin, xMax] = std::minmax_element(m_arrPoints.begin(), m_arrPoints.end(),
                                                  [](const CStarPoint& a, const CStarPoint& b) { return a.x < b.x; });
    const auto [yMin, yMax] = std::minmax_element(m_arrPoints.begin(), m_arrPoints.end(),
                                                  [](const CStarPoint& a, const CStarPoint& b) { return a.y < b.y; });
    m_axisX.m_dMin = xMin->x;
    m_axisX.m_dMax = xMax->x;
    m_axisY.m_dMin = yMin->y;
    m_axisY.m_dMax = yMax->y;
  }
  // Ticks are computed here after a range change and again in RecalcLayout after the axis
  // rectangles move.
  m_axisY.CalcTicks();
  m_axisX.CalcTicks();
}

void CBlockSectorChartBase::RecalcLayout() {
  const CRect& d = m_rcDraw;
  const int hL = SharedFonts().MainCell().height;
  const CCharCell& small = SharedFonts().SmallCell();
  m_rcTitle = CRect(d.left, d.top, d.right, d.top + hL + 1);
  const int t = m_rcTitle.bottom;
  // The left axis gets eight small characters plus 12 pixels. With d.left 0 and a character width
  // of 6, x0 is 60 and the plot starts at 61, leaving the axis column free.
  const int x0 = d.left + 8 * small.width + 12;
  const int yb = d.bottom - small.height - 3;
  m_rcPlot = CRect(x0 + 1, t + 1, d.right, yb - 1);
  m_axisX.m_rc = CRect(x0, yb, d.right - 4, d.bottom);
  m_axisX.CalcTicks();
  m_axisY.m_rc = CRect(d.left, t + 5, x0, yb);
  m_axisY.CalcTicks();
}

void CBlockSectorChartBase::ResetContent() {
  CBlockWnd::ResetContent();
  // A nonzero field means a record or the settings dialog has already chosen the axes, so later
  // resets keep the user's choice and only a fresh chart takes the defaults.
  if (m_nFieldX != 0) return;
  m_dRefX = 5.0;
  m_bRefX = 1;
  m_bRefY = 1;
  m_dRefY = 2.0;
  m_nFieldY = kDefaultFieldY;
  m_nFieldX = kDefaultFieldX;
  SetAxisTitles();
}

void CBlockSectorChartBase::SetBlockFrom(const CBoard& block) {
  // Compared before the members are overwritten, since afterwards nothing would differ. Block 123
  // becomes stock 2000123, and the block id is recovered by taking that modulo 1,000,000, so ids
  // must stay below 1,000,000.
  const bool changed = m_board.boardId != block.boardId || m_nStockId != static_cast<int>(2000000 + block.boardId);
  m_nStockId = static_cast<int>(2000000 + block.boardId);
  m_board.boardId = block.boardId;
  m_board.categoryMask = 0;
  m_board.className = block.className;
  m_board.boardName = block.boardName;
  // The page hears of the new current block once.
  if (changed) FireEvent(2);
}

void CBlockSectorChartBase::ShowValueTips(int x, int y) {
  CTipSmall* xTip = PanelPopups().GetTipSmall(0);
  CTipSmall* yTip = PanelPopups().GetTipSmall(1);
  // Tips 0 and 1 come from the same PanelPopups that the full chart's crosshair uses. A window is
  // needed to turn client coordinates into screen ones.
  if (xTip == nullptr || yTip == nullptr || GetSafeHwnd() == nullptr) return;
  if (!m_rcPlot.PtInRect(CPoint(x, y))) {
    xTip->HideShown();
    yTip->HideShown();
    return;
  }
  const CCharCell& small = SharedFonts().SmallCell();
  const std::string xText = FormatAxisValue(m_axisX, m_axisX.PixelToValue(x));
  // Width is counted in GBK bytes, so a Chinese character takes two cells. "12.50" gives 5 + 2 = 7
  // cells, or 42 pixels at a width of 6.
  const int w = small.width * (static_cast<int>(Utf8ToGbk(xText).size()) + 2);
  CRect xRect(x - w / 2, m_axisX.m_rc.top, x - w / 2 + w, m_axisX.m_rc.bottom);
  ClientToScreen(&xRect);
  xTip->ShowAt(this, xRect, xText);
  const int h = small.height + 2;
  // The tip is centred on the mouse row and is as wide as the value axis, so it covers that axis's
  // labels.
  CRect yRect(m_rcDraw.left, y - h / 2, m_rcDraw.left + m_axisY.m_rc.Width(), y - h / 2 + h);
  ClientToScreen(&yRect);
  yTip->ShowAt(this, yRect, FormatAxisValue(m_axisY, m_axisY.PixelToValue(y)));
}

// Menu and settings

BOOL CBlockSectorChartBase::BuildContextMenu(CMenu* menu, int x, int y) {
  menu->AppendMenu(MF_STRING, kCmdSettings, "设置...");
  CBlockWnd::BuildContextMenu(menu, x, y);
  return TRUE;
}

BOOL CBlockSectorChartBase::OnMenuCommand(UINT id, int data) {
  if (id != kCmdSettings) return CBlockWnd::OnMenuCommand(id, data);
  RunSettingsDialog();
  return TRUE;
}

BOOL CBlockSectorChartBase::OnUpdateCmdUI(CCmdUI* cmdUI) {
  if (cmdUI->m_nID != kCmdSettings) return CBlockWnd::OnUpdateCmdUI(cmdUI);
  // Uses the same condition as the early return in RunSettingsDialog, so the command is enabled
  // only when it can open a dialog.
  cmdUI->Enable(StarChartSettingsEditor() != nullptr);
  return TRUE;
}

void CBlockSectorChartBase::RunSettingsDialog() {
  IStarChartSettingsEditor* editor = StarChartSettingsEditor();
  if (editor == nullptr) return;
  // The dialog edits a copy, so cancelling leaves the chart as it was. The values must follow the
  // declaration order of CStarChartSettings, or x and y settings would be swapped without an
  // error.
  CStarChartSettings s{m_nFieldX, m_nFieldY, m_bRefX, m_dRefX, m_bRefY, m_dRefY};
  if (!editor->Edit(this, s)) return;
  m_nFieldX = s.fieldX;
  m_nFieldY = s.fieldY;
  m_bRefX = s.refX;
  m_dRefX = s.valueX;
  m_bRefY = s.refY;
  m_dRefY = s.valueY;
  // The order matters: ComputeRanges reads the extent from the points, so BuildPoints has to run
  // before it.
  SetAxisTitles();
  BuildPoints();
  ComputeRanges();
  if (m_pOwnerView != nullptr) m_pOwnerView->SetModified();
  if (!m_bHidden && GetSafeHwnd() != nullptr) Invalidate();
}

// Record

void CBlockSectorChartBase::SaveState(CBuffer& buffer, int key) {
  // LoadState reads the fields in exactly this order, base part first; a change on one side needs
  // the same change on the other.
  CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(kRecordVersion);
  buffer.WriteShort(m_nFieldX);
  buffer.WriteShort(m_nFieldY);
  buffer.WriteByte(m_bRefX);
  WriteF64(buffer, m_dRefX);
  buffer.WriteByte(m_bRefY);
  WriteF64(buffer, m_dRefY);
}

int CBlockSectorChartBase::LoadState(CBuffer& buffer, int key) {
  const int base = CBlockWnd::LoadState(buffer, key);
  if (base != 0) return base;
  try {
    const std::uint16_t version = buffer.ReadShort();
    if (version >= 2) {
      m_nFieldX = buffer.ReadShort();
      m_nFieldY = buffer.ReadShort();
    } else {
      // The first records named the axes by two indicator lines.
      std::string text;
      // These values are read only to move the stream past them; without that, the reference-line
      // fields below would be read from the wrong position.
      buffer.ReadString(text);
      buffer.ReadString(text);
      for (int i = 0; i < 2; ++i) CIndInstance().Read(buffer);
      m_nFieldY = kDefaultFieldY;
      m_nFieldX = kDefaultFieldX;
    }
    m_bRefX = buffer.ReadByte();
    m_dRefX = ReadF64(buffer);
    m_bRefY = buffer.ReadByte();
    m_dRefY = ReadF64(buffer);
  } catch (const CStreamError& e) {
    // A record that ends early returns -1, and fields read before the end keep their new values,
    // so the titles are refreshed here too. Other stream errors go on to the caller.
    if (!e.IsShortData()) throw;
    SetAxisTitles();
    return -1;
  }
  SetAxisTitles();
  return 0;
}
