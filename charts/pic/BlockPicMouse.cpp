// Mouse presses, moves and releases on the chart: splitters, the time-axis drag, panning, the
// range box, drawing and moving tools, the crosshair and clicks on pane titles and strip cells.
#include <algorithm>
#include <cmath>

#include "charts/pic/BlockPic.h"
#include "charts/pic/ChartCursors.h"
#include "charts/pic/ChartHost.h"
#include "charts/pane/ChartPane.h"
#include "charts/dialogs/DlgCurPic.h"
#include "charts/tools/MarkTools.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/GoodsSeries.h"
#include "formula/StockInd.h"
#include "panels/base/PanelHost.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Wnd.h"

namespace {

// Turns presses, moves and releases into one gesture at a time, chosen on the press and ended on
// the release. OnLButtonDown records it as a pressed splitter index, a drag object in m_pDrag or a
// moving tool in m_toolMover; OnMouseMove feeds whichever is set, and a release that finds none
// goes to OnClick. m_bRepaintNow is 0 while a gesture runs and goes back to 1 on the release. The
// crosshair is moved through MoveCrosshair, which remembers the pointer moves it causes so that
// OnMouseMove can tell them from the user's.
constexpr int kModeBox = 1;
constexpr int kModeTimeAxis = 2;
constexpr int kModePan = 3;
constexpr int kCmdPickTool = 34951;
constexpr int kCmdParallel = 34956;
constexpr int kCmdText = 34965;
constexpr int kInfoBandHeight = 15;
constexpr int kStripOther = 2;  // the "其他" cell of the bottom strip
constexpr UINT kCmdFirstStripName = 41001;
// Pointer moves of the keys awaiting their mouse move: more are not outstanding at once.
constexpr std::size_t kPointerMovesKept = 8;

// Only these two tools can lend their line to the parallel tool. Null counts as no line, so the
// last tool of an empty list can be passed in.
bool IsLineTool(const CDrawTool* tool) {
  return tool != nullptr && (tool->GetName() == "LineTool" || tool->GetName() == "QSLineTool");
}

}  // namespace

// Marks just the strips the crosshair covers, so MoveCrosshair calls it twice: before the cursor
// changes, to erase the old lines, and after, to draw the new ones. A cursor outside the shown
// bars marks nothing.
void CBlockPic::InvalidateCrosshair() {
  if (GetSafeHwnd() == nullptr || m_nCursor < m_nFirstShown || m_nCursor >= m_nEndShown) return;
  const int x = BarToX(m_nCursor);
  // Three pixels wide, as the right edge of a rectangle is exclusive: x = 200 marks 199 to 201.
  CRect vertical(x - 1, m_rcPlot.top, x + 2, m_rcPlot.bottom);
  InvalidateRect(&vertical, FALSE);
  if (m_nCursorAux >= m_rcPlot.top && m_nCursorAux < m_rcPlot.bottom) {
    CRect horizontal(m_rcClient.left, m_nCursorAux - 1, m_rcClient.right, m_nCursorAux + 2);
    InvalidateRect(&horizontal, FALSE);
  }
  for (auto& pane : m_arrPanes)
    if (!pane->m_bHidden) InvalidateRect(&pane->m_rcTitle, FALSE);
}

// A negative y asks for the height of the bar's close in the main pane; without a pane, or for a
// bar outside the valid range, the old height stays. With movePointer the system pointer is
// carried along to the same point.
void CBlockPic::MoveCrosshair(int bar, int y, bool movePointer) {
  InvalidateCrosshair();
  m_nCursor = bar;
  if (y < 0)
    y = !m_arrPanes.empty() && bar >= m_nFirstValid && bar < m_nEndValid ? GetPane(0)->ValueToY(GetBarClose(bar), true)
                                                                         : m_nCursorAux;
  m_nCursorAux = y;
  if (movePointer && GetSafeHwnd() != nullptr) {
    CPoint pointer(BarToX(bar), y);
    ClientToScreen(&pointer);
    // The window system delivers the move as a mouse move some time later, maybe after the next
    // key: it must not take the cursor back to this bar then.
    if (m_arrPointerMoves.size() >= kPointerMovesKept) m_arrPointerMoves.erase(m_arrPointerMoves.begin());
    // Stored before SetCursorPos and in screen coordinates, so the entry is already there when the
    // move comes back. TakePointerMove converts its point the same way before it compares.
    m_arrPointerMoves.push_back(pointer);
    SetCursorPos(pointer.x, pointer.y);
  }
  InvalidateCrosshair();
  if (GetSafeHwnd() != nullptr) UpdateWindow();
  // Sent last, so that receivers find the new bar and height already in place.
  ChartHost().Broadcast(this, UM_CHART_CHANGED, 2, 0);
}

// Tells whether a mouse move is one that MoveCrosshair caused, and forgets it. With A, B and C
// outstanding, a move at B returns true and leaves only C; a move at some other point returns
// false and empties the list.
bool CBlockPic::TakePointerMove(int x, int y) {
  if (m_arrPointerMoves.empty()) return false;
  CPoint at(x, y);
  if (GetSafeHwnd() != nullptr) ClientToScreen(&at);
  const auto it = std::find(m_arrPointerMoves.begin(), m_arrPointerMoves.end(), at);
  const bool own = it != m_arrPointerMoves.end();
  // The moves before it came back in it, or not at all (the pointer was already there).
  m_arrPointerMoves.erase(m_arrPointerMoves.begin(), own ? it + 1 : m_arrPointerMoves.end());
  return own;
}

// The point, in client coordinates, is where the value bar appears, not where the crosshair goes:
// OnLButtonDblClk places that afterwards with MoveCrosshair.
void CBlockPic::SwitchCrosshairOn(CPoint at) {
  IChartHost& host = ChartHost();
  // The bar comes up first: its showing gives the page's charts their remembered crosshair state,
  // which must not switch off the crosshair asked for here.
  if (!host.IsValueBarVisible()) {
    if (GetSafeHwnd() != nullptr) ClientToScreen(&at);
    host.ShowValueBar(this, at);
  }
  m_bCrosshair = 1;
  host.FeedValueBar(this);
}

// The first target hit takes the press: picture menu, splitters, time axis, then a pane's plot
// with the current tool.
void CBlockPic::OnLButtonDown(UINT, int x, int y) {
  if (OverPicMenu(x, y)) {
    m_picMenu->OnLButtonDown(CPoint(x, y));
    return;
  }
  // OnLButtonUp returns for the same styles, so these charts neither begin nor end a gesture.
  if (m_cStyle == 1 || m_cStyle == 3 || m_cStyle == 4) return;
  for (std::size_t i = 0; i < m_arrSplitters.size(); ++i)
    if (m_arrSplitters[i].HitTest(x, y)) {
      // The index also tells OnMouseMove and OnLButtonUp that a splitter drag is running.
      // LayoutPanesV, which rebuilds the list, sets it back to -1.
      m_nPressedSplitter = static_cast<int>(i);
      m_arrSplitters[i].BeginDrag(this, x, y);
      m_bRepaintNow = 0;
      return;
    }
  CRect axis = m_rcTimeAxis;
  // OnMouseMove shrinks the axis in the same way, so the cursor shape and the press agree on where
  // it begins.
  axis.DeflateRect(1, 1);
  if (axis.PtInRect(CPoint(x, y))) {
    m_pDrag.reset();
    if (IsKLine() || m_nKind == kChartTicks) {
      m_nDragMode = kModeTimeAxis;
      m_pDrag = std::make_unique<CChartDrag>();
      m_pDrag->m_pOwner = this;
      // PanTo counts from this bar and from the press point, not from the last move, so rounding
      // does not add up during the drag.
      m_pDrag->m_nFirstShown = m_nFirstShown;
      m_pDrag->BeginDrag(x, y);
      g_bMouseCapture = TRUE;
      m_bRepaintNow = 0;
    }
    SetChartCursor(GetToolCursor(x, y, m_nDragMode));
    return;
  }
  if (m_nToolCmd == 0) return;
  CChartPane* pane = nullptr;
  for (auto& p : m_arrPanes)
    if (!p->m_bHidden && p->HitTitle(x, y) == kPaneHitPlot) {
      pane = p.get();
      break;
    }
  if (pane == nullptr) return;
  // Pane 0 goes by an empty name. The drag keeps name and index instead of a pointer, and PanTo
  // looks the pane up again on each move.
  m_strPaneName = pane->m_nIndex == 0 ? std::string() : pane->m_strName;
  m_pDrag.reset();
  // A tool selected earlier is let go first; the pick branch below may select one again.
  if (m_toolMover.tool != nullptr) {
    m_toolMover = CToolMover{};
    Repaint();
  }
  // Command 1 pans when m_bPanMode is set and otherwise draws the range box, kModeBox being 1 as
  // well. Other commands serve as the mode unchanged.
  m_nDragMode = m_nToolCmd == 1 && m_bPanMode ? kModePan : m_nToolCmd;
  if (m_nToolCmd == kCmdPickTool) {
    const auto [tool, part] = HitTestTools(x, y);
    if (tool != nullptr) {
      m_toolMover.tool = tool;
      m_toolMover.part = part;
      m_toolMover.moving = true;
      m_toolMover.moves = 0;
      // Painted once before its outline is drawn over it.
      Repaint();
      tool->BeginMove(part, x, y);
      g_bMouseCapture = TRUE;
      m_bRepaintNow = 0;
    } else {
      // A press that misses the tools works as command 1 would, so panning and the range box stay
      // within reach while picking.
      m_nDragMode = m_bPanMode ? kModePan : kModeBox;
    }
  }
  m_nSnapY = -1;
  std::unique_ptr<CChartDrag> drag;
  if (m_nDragMode == kModeBox) {
    drag = std::make_unique<CChartDrag>();
  } else if (m_nDragMode == kModePan) {
    drag = std::make_unique<CChartDrag>();
    // The vertical shift is counted from the offset at the press as well.
    drag->m_dPaneOffset = pane->m_dOffset;
  } else if (m_nDragMode >= 34952 && m_nDragMode <= 34970) {
    std::unique_ptr<CDrawTool> tool = m_nDragMode == kCmdParallel ? std::make_unique<ParallelLineTool>()
                                                                  : CreateDrawTool(ToolClassOfCommand(m_nDragMode));
    // The parallel tool needs a line to follow: a copy of the last tool drawn, if that is a line
    // tool. With no tools, another kind last or a line that HoldLine refuses, the tool is dropped
    // and no drag starts.
    if (m_nDragMode == kCmdParallel) {
      const CDrawTool* last = m_arrTools.empty() ? nullptr : m_arrTools.back().get();
      std::unique_ptr<CDrawTool> line = IsLineTool(last) ? CopyDrawTool(*last) : nullptr;
      if (line == nullptr || !tool->HoldLine(std::move(line))) tool.reset();
    }
    drag = std::move(tool);
  }
  // Null when an existing tool was picked for moving or no drawing tool could be made; m_pDrag
  // then stays empty.
  if (drag != nullptr) {
    drag->m_pOwner = this;
    drag->m_strPaneName = m_strPaneName;
    drag->m_nPaneIndex = pane->m_nIndex;
    drag->m_nFirstShown = m_nFirstShown;
    drag->BeginDrag(x, y);
    m_pDrag = std::move(drag);
    g_bMouseCapture = TRUE;
    m_bRepaintNow = 0;
  }
  SetChartCursor(GetToolCursor(x, y, m_nDragMode));
}

// The first case that fits takes the double click: information band, event 1, day popup, then the
// panes. The base class gets it only when no visible pane's plot was hit.
void CBlockPic::OnLButtonDblClk(UINT flags, int x, int y) {
  if (m_cStyle == 1 || m_cStyle == 3 || m_cStyle == 4) return;
  if (!m_arrPanes.empty() && ChartHost().HasInfoItems()) {
    // The band under the main pane's title strip: the information text, as Enter.
    const int top = GetPane(0)->m_rcTitle.bottom;
    // A visible quote header makes the band taller: a title ending at 20 and a header of 22 pixels
    // give y from 20 to 56.
    const int band = kInfoBandHeight + (m_bQuoteHeader ? m_rcQuoteHeader.Height() : 0);
    if (y >= top && y < top + band) {
      ChartHost().ShowInfoText(this);
      return;
    }
  }
  // A chart with an event of key 1 fires it in place of the actions below.
  if (std::any_of(m_events.begin(), m_events.end(), [](const CWndEvent& e) { return e.eventKey == 1; })) {
    FireEvent(1);
    return;
  }
  // Opens the day of the crosshair bar, not of the bar under the pointer, so a cursor on a shown
  // bar is required.
  if (m_nKind == kChartDayBars && m_nSubPeriod == 1 && m_nBarCount > 0 && m_nCursor >= m_nFirstShown &&
      m_nCursor < m_nEndShown) {
    OpenHistoryTrend(m_nCursor);
    return;
  }
  bool body = false;
  for (auto& pane : m_arrPanes) {
    if (pane->m_bHidden) continue;
    const int hit = pane->HitTitle(x, y);
    if (hit <= 0) continue;
    // A hit anywhere on the pane selects it, but only one on the plot goes on to move the
    // crosshair.
    if (!m_bCell) m_nSelPane = pane->m_nIndex;
    if (hit != kPaneHitPlot) continue;
    body = true;
    const int bar = XToBar(x);
    if (bar < m_nFirstShown || bar >= m_nEndShown || bar == m_nCursor) continue;
    if (!m_bCrosshair) {
      // The value bar goes to the half away from the pointer: in a plot from 0 to 800, x = 500
      // puts it at 0 and x = 300 at 680.
      const int middle = (m_rcPlot.left + m_rcPlot.right) / 2;
      SwitchCrosshairOn(CPoint(x > middle ? m_rcPlot.left : m_rcPlot.right - 120, m_rcPlot.top + 20));
    }
    MoveCrosshair(bar, y, false);
  }
  if (!body) CBlockWnd::OnLButtonDblClk(flags, x, y);
}

// While the popup has a window the call does nothing, so the day it shows is not replaced.
void CBlockPic::OpenHistoryTrend(int bar) {
  CDlgCurPic& popup = HistoryTrendPopup();
  if (popup.GetSafeHwnd() != nullptr) return;
  const std::uint32_t date = GetBarDate(bar);
  // The current market day is passed as 0, other days by their date.
  popup.SetDay(date == GetMarketClock().marketDate ? 0 : date);
  popup.SetStockId(m_nStockId);
  CWnd* page = m_pOwnerView != nullptr ? m_pOwnerView->GetViewWnd() : nullptr;
  if (popup.CreatePopup(page)) popup.ShowWindow(SW_SHOW);
}

// Needs m_pDrag. Scrolls by whole bars: at 8 pixels a bar, 20 pixels to the right give a delta of
// 2, and the first shown bar becomes the one at the press minus 2.
void CBlockPic::PanTo(int x, int y) {
  const int dx = x - m_pDrag->m_ptStart.x;
  const double width = GetBarWidth();
  int delta = width > 0 ? static_cast<int>(dx / width) : 0;
  // A drag shorter than one bar still scrolls by one, or by six with more than 400 bars visible:
  // at 8 pixels a bar, a dx of -3 gives -1.
  if (delta == 0 && dx != 0) delta = (m_nVisible > 400 ? 6 : 1) * (dx < 0 ? -1 : 1);
  const int first = m_nFirstShown;
  m_nFirstShown = m_pDrag->m_nFirstShown - delta;
  bool offsetMoved = false;
  if (m_nDragMode == kModePan) {
    if (CChartPane* pane = FindPane(m_pDrag->m_nPaneIndex, m_pDrag->m_strPaneName)) {
      // The value at the press point less the value under the pointer, added to the starting
      // offset: 10.0 at the press, 10.5 now and an offset of 0 give -0.5.
      const double offset = pane->YToValue(m_pDrag->m_ptStart.y) + m_pDrag->m_dPaneOffset - pane->YToValue(y);
      offsetMoved = offset != pane->m_dOffset;
      pane->m_dOffset = offset;
      if (offsetMoved && first == m_nFirstShown) pane->ApplyRange();
    }
  }
  if (first != m_nFirstShown) {
    // The subtraction can run past either end of the data, so the range is clamped before the
    // request and the ranges are worked out.
    ClampShownRange();
    if (m_pSeries != nullptr) m_pSeries->RequestFrom(GetRequestCount(), true);
    ResetPaneMarks();
    UpdateRanges();
    Repaint();
  } else if (offsetMoved) {
    Repaint();
  }
}

void CBlockPic::OnMouseMove(UINT flags, int x, int y) {
  // Taken before the first return, so a move that ends over the menu or during a drag leaves the
  // list too.
  const bool ownMove = TakePointerMove(x, y);
  if (OverPicMenu(x, y)) {
    m_picMenu->OnMouseMove(CPoint(x, y));
    SetTimer(kPicMenuHoverTimer, 100, nullptr);
    return;
  }
  std::vector<std::string> lines;
  const int count = GetTipText(x, y, lines);
  PanelTip().Show(lines, count, this);
  if (m_cStyle == 3) {
    CBlockWnd::OnMouseMove(flags, x, y);
    return;
  }
  // A running gesture takes the move and returns, so cursor shapes, the crosshair and the
  // broadcast below are for a free pointer only.
  if (m_nPressedSplitter >= 0 && m_nPressedSplitter < static_cast<int>(m_arrSplitters.size())) {
    m_arrSplitters[static_cast<std::size_t>(m_nPressedSplitter)].DragTo(x, y);
    return;
  }
  int cursor = -1;
  if (m_pDrag != nullptr) {
    SetChartCursor(GetToolCursor(x, y, m_nDragMode));
    m_pDrag->DragTo(x, y);
    // A drawn tool shows its own outline while it is dragged.
    if (m_nDragMode == kModeTimeAxis || m_nDragMode == kModePan)
      PanTo(x, y);
    else if (GetSafeHwnd() != nullptr && m_nDragMode <= 100)
      Repaint();
    return;
  }
  if (m_toolMover.tool != nullptr && m_toolMover.moving) {
    SetChartCursor(GetToolCursor(x, y, m_nDragMode));
    m_toolMover.tool->MoveTo(x, y);
    ++m_toolMover.moves;
    return;
  }
  CRect axis = m_rcTimeAxis;
  axis.DeflateRect(1, 1);
  if (axis.PtInRect(CPoint(x, y))) {
    // This return leaves the cursor shape as it is and also skips the tip and the broadcast.
    if (IsIntraday() || m_cStyle == 4) return;
    cursor = kCursorTimeAxis;
  } else {
    for (CDrawItem& splitter : m_arrSplitters)
      if (splitter.HitTest(x, y)) {
        SetCursor(splitter.GetCursor());
        return;
      }
    for (auto& pane : m_arrPanes) {
      if (pane->m_bHidden || pane->HitTitle(x, y) != kPaneHitPlot) continue;
      cursor = GetToolCursor(x, y, m_nToolCmd);
      if (m_bDrawTools) ChartHost().ShowToolBar(this, true);
      if (m_bCrosshair && !m_bLockCursor) {
        ChartHost().FeedValueBar(this);
        const int bar = XToBar(x);
        // A move made by MoveCrosshair itself is ignored. The height is compared too, since the
        // horizontal line follows the pointer within a single bar.
        if (!ownMove && bar >= m_nFirstShown && bar < m_nEndShown && (bar != m_nCursor || y != m_nCursorAux))
          MoveCrosshair(bar, y, false);
      }
      break;
    }
  }
  ShowInfoMineTip(x, y);
  ChartHost().Broadcast(this, UM_CHART_CHANGED, 3, y);
  SetChartCursor(cursor < 0 ? kCursorArrow : cursor);
}

void CBlockPic::OnLButtonUp(UINT, int x, int y) {
  if (OverPicMenu(x, y)) {
    m_picMenu->OnClick(CPoint(x, y));
    return;
  }
  if (m_cStyle == 1 || m_cStyle == 3 || m_cStyle == 4) return;
  if (m_nPressedSplitter >= 0 && m_nPressedSplitter < static_cast<int>(m_arrSplitters.size())) {
    CDrawItem& splitter = m_arrSplitters[static_cast<std::size_t>(m_nPressedSplitter)];
    splitter.EndDrag(this);
    m_bRepaintNow = 1;
    // Copied while the splitter reference surely holds, as a layout of the panes clears
    // m_arrSplitters.
    const int j = splitter.m_nOwnerIndex, pos = splitter.m_nPos;
    m_nPressedSplitter = -1;
    if (j >= 0 && j < GetPaneCount() - 1) {
      // Both panes take the same edge and stay flush. m_nWeight is not touched here; SaveState
      // works it out from the heights.
      GetPane(j)->m_rcPane.bottom = pos;
      GetPane(j + 1)->m_rcPane.top = pos;
      GetPane(j)->Layout();
      GetPane(j + 1)->Layout();
      if (m_nStateFlag) MarkLayoutChanged();
    }
    Repaint();
    return;
  }
  m_nPressedTitle = -1;
  SetChartCursor(kCursorArrow);
  if (m_pDrag != nullptr) {
    g_bMouseCapture = FALSE;
    m_pDrag->DragTo(x, y);
    m_pDrag->EndDrag();
    // Box and mode are copied because m_pDrag is released or reset before they are used.
    const CRect box = m_pDrag->GetRect();
    const int mode = m_nDragMode;
    if (mode > 100) {
      auto* tool = dynamic_cast<CDrawTool*>(m_pDrag.get());
      std::unique_ptr<CDrawTool> kept;
      // A drag that is too small leaves kept null, so a stray click adds no tool.
      if (tool != nullptr && tool->IsBigEnough()) {
        if (mode == kCmdParallel) {
          // Only the held line is kept; the parallel tool around it goes with the reset below.
          kept = tool->TakeHeldLine();
        } else if (mode == kCmdText) {
          // The box opens where the drag ended, at the tool's second point.
          std::string text;
          // On a false answer m_pDrag still owns the tool, and the reset below destroys it.
          if (ChartHost().AskToolText(this, tool->m_ptCurrent, text)) {
            tool->SetText(text);
            kept.reset(static_cast<CDrawTool*>(m_pDrag.release()));
          }
        } else {
          // Ownership moves to kept. The static cast is valid because the dynamic cast above
          // succeeded.
          kept.reset(static_cast<CDrawTool*>(m_pDrag.release()));
        }
      }
      if (kept != nullptr) {
        kept->m_pOwner = this;
        m_arrTools.push_back(std::move(kept));
        m_toolMover = CToolMover{};
        m_toolMover.tool = m_arrTools.back().get();
        SaveDrawTools();
      }
      // Kept or not, a drawing ends in pick mode, so a tool command draws at most once.
      m_nToolCmd = kCmdPickTool;
    }
    m_pDrag.reset();
    m_bRepaintNow = 1;
    Repaint();
    m_bRepaintPending = 0;
    if (mode == kModeBox) {
      // A box up to 10 pixels wide selects no range, which absorbs a slightly shaky click.
      if (box.Width() > 10) OnRangeBox(box);
    } else if (mode == kModeTimeAxis || mode == kModePan) {
      m_nDragMode = kModeBox;
    }
    return;
  }
  if (m_toolMover.tool != nullptr && m_toolMover.moving) {
    g_bMouseCapture = FALSE;
    m_toolMover.tool->EndMove();
    SaveDrawTools();
    m_bRepaintNow = 1;
    Repaint();
    m_bRepaintPending = 0;
    // Only the move ends: the tool itself stays selected in m_toolMover.
    m_toolMover.moving = false;
    m_toolMover.part = 0;
    m_toolMover.moves = 0;
    return;
  }
  OnClick(x, y);
}

void CBlockPic::OnClick(int x, int y) {
  if (m_cStyle == 3) return;
  if (m_bTabStrip && y >= m_rcTimeAxis.bottom) {
    const auto cell = std::find_if(m_arrTabItems.begin(), m_arrTabItems.end(),
                                   [&](const CTabItem& item) { return item.rect.PtInRect(CPoint(x, y)); });
    if (cell != m_arrTabItems.end()) {
      const int kind = cell->kind;
      if (kind == kStripOther) {
        PopStripOtherMenu(x, y);
      } else if (kind == 0 || kind == 1) {
        if (kind != m_bTabStripAlt) {
          m_bTabStripAlt = static_cast<std::uint8_t>(kind);
          RepaintStrip();
        }
      } else {
        // The caption is copied, so the handler does not depend on the cell staying in
        // m_arrTabItems.
        OnStripItem(std::string(cell->caption));
      }
      return;
    }
  }
  if (!m_arrPanes.empty()) m_arrPanes.front()->HitTestSignals(x, y);
  for (auto& pane : m_arrPanes) {
    if (pane->m_bHidden) continue;
    const int code = pane->HitTitle(x, y);
    if (code <= 0) continue;
    // Shows the indicator's comment, if it has one, and leaves the selected pane unchanged.
    if (code == kPaneHitUsage) {
      const CStockInd* ind = pane->GetIndicator();
      if (ind != nullptr && !ind->m_strComment.empty())
        ChartHost().ShowText(ind->m_strName + " 指标用法", ind->m_strComment);
      return;
    }
    if (!m_bCell) m_nSelPane = pane->m_nIndex;
    Repaint();
    return;
  }
}

// Item ids count up from kCmdFirstStripName by position in m_arrIndNames, so index 3 gets 41004.
void CBlockPic::PopStripOtherMenu(int x, int y) {
  CMenu menu;
  menu.CreatePopupMenu();
  for (std::size_t i = 0; i < m_arrIndNames.size(); ++i) {
    const std::string& name = m_arrIndNames[i];
    // The alternate strip checks the name equal to the current template; otherwise each name found
    // on a pane is checked.
    const bool checked = m_bTabStripAlt ? name == m_strTemplate : FindPaneByIndicator(name) >= 0;
    menu.AppendMenu(MF_STRING | (checked ? MF_CHECKED : 0U), kCmdFirstStripName + static_cast<UINT>(i), name);
  }
  CPoint at(x, y);
  if (GetSafeHwnd() != nullptr) ClientToScreen(&at);
  CWnd* owner = m_pOwnerView != nullptr && m_pOwnerView->GetViewWnd() != nullptr ? m_pOwnerView->GetViewWnd() : this;
  // TPM_RETURNCMD hands back the chosen id, or 0 when the menu is dismissed, so the menu can be
  // destroyed before the command runs.
  const auto id = static_cast<UINT>(menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, owner));
  menu.DestroyMenu();
  if (id != 0) OnMenuCommand(id, 0);
}
