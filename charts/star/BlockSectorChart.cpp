// The sector star chart: the blocks of its group, their dots, the current block and the menus.
#include "charts/star/BlockSectorChart.h"

#include <cstdio>

#include "charts/paint/ChartPaintUtil.h"
#include "core/boards/BoardList.h"
#include "core/boards/BoardStore.h"
#include "core/paint/DrawHelpers.h"
#include "core/streams/Buffer.h"
#include "core/streams/BufferNumbers.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Menu.h"
#include "skin/fonts/SharedFonts.h"

namespace {
constexpr int kStarDot = 3;
constexpr int kStarGap = 8;
constexpr int kBlockMarket = 2;

std::string ValueText(const CValueAxis& axis, double v) {
  char text[64];
  // The axis's format has to take exactly one double. A result longer than the buffer is cut to 63
  // characters.
  std::snprintf(text, sizeof text, axis.GetLabelFormat().c_str(), v);
  return axis.m_strTitle + ":" + text;
}
}  // namespace

CBlockSectorChart::CBlockSectorChart(IPanelPageNode* node) : CBlockSectorChartBase(node) {
  m_nType = kType;
  m_nFollowFlags = 1;
  // The first industry block: its group is the one shown until the page names a block.
  m_nStockId = 2002001;
  m_nGroup = kIndustries;
  m_eventCaps.push_back({1, 2, {1, 2, 0, 0}});
}

std::string CBlockSectorChart::GroupName(std::uint8_t group) {
  switch (group) {
    case kRegions: return "地区板块";
    case kIndustries: return "行业板块";
    default: return "概念板块";
  }
}

// UpdateWindow paints at once instead of waiting for the message queue, so the drawing and the hit
// areas are current when this returns.
void CBlockSectorChart::Repaint() {
  if (m_bHidden || GetSafeHwnd() == nullptr) return;
  Invalidate();
  UpdateWindow();
}

// Data

void CBlockSectorChart::Refresh() {
  // The list holds plain pointers to the boards and owns none of them.
  m_arrBlocks.clear();
  BoardList().ForEach([this](const CBoard& block) {
    // The thousands of a board's id give its group: id 2001 belongs to group 2.
    if (block.GetId() / 1000 == m_nGroup) m_arrBlocks.push_back(&block);
  });
  // The ranges are computed from the points, so the points have to be built first.
  BuildPoints();
  ComputeRanges();
  CBlockSectorChartBase::Refresh();
}

void CBlockSectorChart::BuildPoints() {
  m_arrPoints.clear();
  for (const CBoard* block : m_arrBlocks)
    InsertPoint({block, block->GetId(), StatValue(*block, m_nFieldX), StatValue(*block, m_nFieldY)});
}

void CBlockSectorChart::OnPageActivate() {
  Refresh();
  BuildPoints();
  ComputeRanges();
}

void CBlockSectorChart::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != UM_BOARDS_CHANGED) {
    CBlockSectorChartBase::OnNotify(message, wParam, lParam);
    return;
  }
  // The points hold copies of the statistics, so changed board data shows up only after they are
  // rebuilt. The list of blocks is kept as Refresh collected it.
  BuildPoints();
  ComputeRanges();
  Repaint();
}

// An id consists of market, group and number: 2002001 gives market 2, group 2 and block 1. An id
// of another market is refused with FALSE and changes nothing; the id already shown is accepted
// without repainting.
BOOL CBlockSectorChart::SetStock(int stockId, const CBoard*) {
  if (stockId / 1000000 != kBlockMarket) return FALSE;
  if (stockId == m_nStockId) return TRUE;
  m_nStockId = stockId;
  const auto group = static_cast<std::uint8_t>(stockId % 1000000 / 1000);
  if (group != m_nGroup) {
    m_nGroup = group;
    // The points belong to one group, so a block of another group requires collecting them anew
    // before the repaint.
    OnPageActivate();
  }
  Repaint();
  return TRUE;
}

// Painting

void CBlockSectorChart::OnDraw(CDC* dc) {
  if (dc == nullptr || m_bHidden || m_rcPlot.IsRectEmpty()) return;
  CBlockSectorChartBase::OnDraw(dc);
  const int saved = dc->SaveDC();
  m_axisY.Paint(dc, false);
  m_axisX.Paint(dc, false);
  // The hit areas are refilled together with the dots below, so the mouse finds what was last
  // drawn.
  m_arrHits.clear();

  dc->SetBkMode(TRANSPARENT);
  dc->SelectObject(SharedFonts().Font(CSharedFonts::kTextFont));
  int x = m_rcTitle.left;
  // Each call writes one text and moves x past it, so the order of calls is the order in the title
  // row. The width is measured with the selected font, which must therefore be set beforehand.
  const auto title = [&](const std::string& text, COLORREF colour) {
    dc->SetTextColor(colour);
    CRect r(x, m_rcTitle.top, m_rcTitle.right, m_rcTitle.bottom);
    dc->DrawText(text, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    x += dc->GetTextExtent(text).cx + kStarGap;
  };
  title(GroupName(m_nGroup), chartpaint::Scheme(2));

  CPen frame(PS_SOLID, 1, chartpaint::Scheme(4));
  dc->SelectObject(&frame);
  dc->MoveTo(m_rcTitle.left, m_rcTitle.bottom - 1);
  dc->LineTo(m_rcTitle.right, m_rcTitle.bottom - 1);
  CPen axisPen(PS_SOLID, 1, chartpaint::Scheme(21));
  dc->SelectObject(&axisPen);
  const int x0 = m_axisY.m_rc.right;
  dc->MoveTo(x0, m_axisY.m_rc.top);
  dc->LineTo(x0, m_axisY.m_rc.bottom);
  if (m_bRefX) {
    const int px = m_axisX.ValueToPixel(m_dRefX, false);
    // A reference value outside the axis range, or exactly on the border of the plot, gets no
    // line.
    if (px > m_rcPlot.left && px < m_rcPlot.right) DrawDashedLine(dc, 3, 3, px, m_rcPlot.top, px, m_rcPlot.bottom);
  }
  if (m_bRefY) {
    const int py = m_axisY.ValueToPixel(m_dRefY, false);
    if (py > m_rcPlot.top && py < m_rcPlot.bottom) DrawDashedLine(dc, 3, 3, m_rcPlot.left, py, m_rcPlot.right, py);
  }

  dc->SelectStockObject(NULL_PEN);
  CBrush rise(chartpaint::Scheme(11)), fall(chartpaint::Scheme(13)), flat(chartpaint::Scheme(12));
  const CStarPoint* current = nullptr;
  for (const CStarPoint& point : m_arrPoints) {
    const int px = m_axisX.ValueToPixel(point.x, false), py = m_axisY.ValueToPixel(point.y, false);
    CRect dot(px - kStarDot, py - kStarDot, px + kStarDot + 1, py + kStarDot + 1);
    // A normal dot is 7 pixels across; the current one grows by 3 on each side to 13. The enlarged
    // rectangle is also its hit area.
    if (point.blockId == CurrentBlockId()) {
      current = &point;
      dot.InflateRect(kStarDot, kStarDot);
    }
    dc->SelectObject(point.y > 0 ? &rise : point.y < 0 ? &fall : &flat);
    dc->Ellipse(&dot);
    m_arrHits.push_back({point.block, dot});
  }
  // When the current block is not in the shown group, the title keeps just the group's name and
  // m_board stays as it was.
  if (current != nullptr) {
    title(current->block->GetName(), chartpaint::Scheme(6));
    title(ValueText(m_axisY, current->y), chartpaint::Scheme(15));
    title(ValueText(m_axisX, current->x), chartpaint::Scheme(15));
    if (m_board.boardId != current->blockId) SetBlockFrom(*current->block);
  }
  // The pens and brushes above are locals, so they have to leave the DC here before they are
  // destroyed.
  dc->RestoreDC(saved);
}

// Mouse and keys

void CBlockSectorChart::OnMouseMove(UINT, int x, int y) {
  ShowValueTips(x, y);
  const CStarHit* hit = HitTest(x, y);
  // Moving over empty space or within the current dot stops here, which avoids a full synchronous
  // repaint on each mouse move.
  if (hit == nullptr || hit->block->GetId() == CurrentBlockId()) return;
  // The block has to be taken from the hit before Repaint, because painting clears and refills
  // m_arrHits and hit points into it.
  SetBlockFrom(*hit->block);
  Repaint();
}

void CBlockSectorChart::HandToPage() {
  // The owner view gets the first chance to show the board; the event is fired when there is no
  // view or it declines.
  if (m_pOwnerView != nullptr && m_pOwnerView->ShowBoardOnPage(m_board)) return;
  FireEvent(1);
}

void CBlockSectorChart::OnLButtonDblClk(UINT flags, int x, int y) {
  const CStarHit* hit = HitTest(x, y);
  if (hit == nullptr) {
    CBlockSectorChartBase::OnLButtonDblClk(flags, x, y);
    return;
  }
  // HandToPage passes on m_board, so the block under the mouse must become current first.
  if (hit->block->GetId() != CurrentBlockId()) SetBlockFrom(*hit->block);
  HandToPage();
  Repaint();
}

BOOL CBlockSectorChart::OnKeyDown(UINT vk) {
  if (vk != VK_RETURN) return CBlockSectorChartBase::OnKeyDown(vk);
  HandToPage();
  return TRUE;
}

// Menu

BOOL CBlockSectorChart::BuildContextMenu(CMenu* menu, int x, int y) {
  menu->AppendMenu(MF_STRING, kCmdRegions, "地区板块");
  menu->AppendMenu(MF_STRING, kCmdIndustries, "行业板块");
  menu->AppendMenu(MF_STRING, kCmdConcepts, "概念板块");
  menu->AppendMenu(MF_SEPARATOR);
  return CBlockSectorChartBase::BuildContextMenu(menu, x, y);
}

BOOL CBlockSectorChart::OnMenuCommand(UINT id, int data) {
  const std::uint8_t group = id == kCmdRegions      ? kRegions
                             : id == kCmdIndustries ? kIndustries
                             : id == kCmdConcepts   ? kConcepts
                                                    : 0;
  // Zero stands for a command that is not one of the three groups; those go to the base class.
  if (group == 0) return CBlockSectorChartBase::OnMenuCommand(id, data);
  if (group == m_nGroup) return TRUE;
  m_nGroup = group;
  OnPageActivate();
  Repaint();
  // Choosing a group takes the same path as the Return key, so the page is told as well.
  OnKeyDown(VK_RETURN);
  return TRUE;
}

BOOL CBlockSectorChart::OnUpdateCmdUI(CCmdUI* cmdUI) {
  const UINT id = cmdUI->m_nID;
  // The range test relies on kCmdRegions being the lowest id and kCmdIndustries the highest, with
  // kCmdConcepts between them. A command added within that range would be treated as the concept
  // entry.
  if (id < kCmdRegions || id > kCmdIndustries) return CBlockSectorChartBase::OnUpdateCmdUI(cmdUI);
  cmdUI->Enable(TRUE);
  cmdUI->SetCheck(id == kCmdRegions ? m_nGroup == kRegions : id == kCmdIndustries ? m_nGroup == kIndustries
                                                                                   : m_nGroup == kConcepts);
  return TRUE;
}

// Record

void CBlockSectorChart::SaveState(CBuffer& buffer, int key) {
  // LoadState reads in this same order: the base record, the version, then the id. The group is
  // not stored, as it follows from the id.
  CBlockSectorChartBase::SaveState(buffer, key);
  buffer.WriteShort(kChartRecordVersion);
  WriteI32(buffer, m_nStockId);
}

int CBlockSectorChart::LoadState(CBuffer& buffer, int key) {
  const int base = CBlockSectorChartBase::LoadState(buffer, key);
  // A failed base record leaves the position in the buffer unreliable, so nothing more is read and
  // its result is passed on.
  if (base != 0) return base;
  try {
    const std::uint16_t version = buffer.ReadShort();
    if (version >= 2) {
      m_nStockId = ReadI32(buffer);
    } else {
      std::string text;
      // Records before version 2 carry two strings here. They are read to move past them, and
      // m_nStockId keeps its present value.
      buffer.ReadString(text);
      buffer.ReadString(text);
    }
  } catch (const CStreamError& e) {
    // A record that ends too early is reported as -1; other stream errors go on to the caller.
    if (!e.IsShortData()) throw;
    return -1;
  }
  // The group has to match the id before OnPageActivate collects the blocks by it.
  m_nGroup = static_cast<std::uint8_t>(m_nStockId % 1000000 / 1000);
  OnPageActivate();
  return 0;
}
