// The chart's keys, the shortcut texts typed into the keyboard wizard and its tab bars' messages.
#include <algorithm>

#include "charts/pic/BlockPic.h"
#include "charts/pic/ChartHost.h"
#include "charts/pane/ChartPane.h"
#include "core/goods/GoodsSeries.h"
#include "core/goods/SecurityId.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Wnd.h"

namespace {

// Turns keys, typed shortcuts and tab bar messages into changes of the chart's period, indicators,
// zoom, scroll position and crosshair. InstallInteraction wires the messages and commands, and the
// zoom commands run through OnKeyDown like the arrow keys. OnKeyDown offers a key in a fixed
// order: a running mouse drag, drawing by keyboard, scrolling, the chart's own keys, the crosshair
// and last the base class. Typed texts arrive at OnWizardCommand, which OnTabCommand also uses for
// the main pane's indicator.
constexpr UINT kCmdMainLineType = 39941;
constexpr UINT kCmdRemoveSystem = 39964;

// GetKeyState sets the high bit of its 16-bit result while the key is down, which makes the value
// negative.
bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

// The next period of "08" (sub-periods compared as signed 16-bit numbers).
std::pair<std::int16_t, std::int16_t> NextPeriod(std::uint16_t kind, std::int16_t sub) {
  // Minute steps go to the next larger standard length, so a sub-period of 3 goes to 5. The full
  // round is 1, 5, 15, 30, 60 minutes, then day kinds 1 to 6, then back to {3, 1}.
  if (kind == kChartMinuteBars) {
    if (sub < 5) return {3, 5};
    if (sub < 15) return {3, 15};
    if (sub < 30) return {3, 30};
    if (sub < 60) return {3, 60};
    return {4, 1};
  }
  if (kind == kChartDayBars)
    return sub < 6 ? std::pair<std::int16_t, std::int16_t>{4, static_cast<std::int16_t>(sub + 1)}
                   : std::pair<std::int16_t, std::int16_t>{3, 1};
  return {4, 1};
}

}  // namespace

void CBlockPic::InstallInteraction() {
  // The WPARAM carries the address of a std::string, so the sender must keep that string alive
  // until the handler returns.
  OnMessage(UM_TAB_COMMAND, [this](WPARAM w, LPARAM l) { return OnTabCommand(reinterpret_cast<const std::string*>(w), l); });
  OnCommandId(kCmdRemoveSystem, [this] { OnMenuCommand(kCmdRemoveSystem, 0); });
  // The zoom buttons are the up and down keys.
  OnCommandId(kCmdZoomIn, [this] { OnKeyDown(VK_UP); });
  OnCommandId(kCmdZoomOut, [this] { OnKeyDown(VK_DOWN); });
}

BOOL CBlockPic::OnKeyDown(UINT vk) {
  // During a mouse capture the keys have no other effect: F5 or Escape ends the drag, and the rest
  // return at once.
  if (g_bMouseCapture) {
    if ((vk == VK_F5 || vk == VK_ESCAPE) && m_pDrag != nullptr) {
      m_pDrag->EndDrag();
      m_pDrag.reset();
      g_bMouseCapture = FALSE;
      Repaint();
    }
    return FALSE;
  }
  // Asked before the style checks and the zoom, because while a tool is being drawn up and down
  // move the mouse between prices.
  if (OnKeyDownExtra(vk)) return TRUE;
  if (m_cStyle == 1 || m_cStyle == 3 || m_cStyle == 4) return FALSE;
  if (vk == VK_F10) {
    const int thousands = m_nStockId / 1000;
    // For ids from 2001000 to 2003999 F10 is taken here without action, unless IsNotSectorBoardId
    // holds; otherwise it goes on to the code below.
    if (thousands >= 2001 && thousands <= 2003 && !IsNotSectorBoardId(static_cast<SecurityId>(m_nStockId))) return TRUE;
  }
  const bool scrollKey =
      vk == VK_PRIOR || vk == VK_NEXT || vk == VK_HOME || vk == VK_END || vk == VK_LEFT || vk == VK_RIGHT;
  // With Ctrl these keys scroll the window; without it they move the crosshair. The key counts as
  // handled even when ScrollByKey could not move.
  if (CtrlDown() && scrollKey) {
    ScrollByKey(vk);
    return TRUE;
  }
  switch (vk) {
    case VK_RETURN: ChartHost().ShowInfoText(this); return TRUE;
    case VK_SPACE: ToggleMovingAverages(); return TRUE;
    case VK_UP:
    case VK_DOWN: {
      if (ChartHost().MoveInfoSelection(this, vk == VK_UP ? -1 : 1)) return TRUE;
      // Remembered so that other charts are told and the crosshair redrawn only when the zoom
      // changed something; days matters for intraday charts, which zoom by day.
      const int visible = m_nVisible, first = m_nFirstShown, end = m_nEndShown, days = m_nDays;
      Zoom(vk == VK_UP);
      const bool moved = visible != m_nVisible || first != m_nFirstShown || end != m_nEndShown || days != m_nDays;
      if (moved && IsKLine()) ChartHost().Broadcast(this, UM_CHART_CHANGED, 1, 0);
      if (moved && m_bCrosshair && m_nCursor >= 0) MoveCrosshair(m_nCursor, -1, true);
      return TRUE;
    }
    case VK_DELETE:
      if (m_toolMover.tool != nullptr) {
        // A move in progress is ended while the tool still exists, before it is removed.
        if (m_toolMover.moving) m_toolMover.tool->EndMove();
        RemoveTool(m_toolMover.tool);
        SaveDrawTools();
        Repaint();
      } else if (m_pSelSystem != nullptr && GetSafeHwnd() != nullptr) {
        // Posted, so the command runs only after this key has been dealt with.
        PostMessage(WM_COMMAND, kCmdRemoveSystem, 0);
      }
      break;
    default: break;
  }
  if (m_bCrosshair) {
    if (vk == VK_ESCAPE) {
      HideCrosshair(TRUE);
      return TRUE;
    }
    if (MoveCursorByKey(vk)) return TRUE;
    return CBlockWnd::OnKeyDownExtra(vk);
  }
  // Without a crosshair, left alone switches it on, at the last shown bar. The test for valid bars
  // also keeps the clamp's bounds in order.
  if (vk == VK_LEFT && m_nEndValid > m_nFirstValid) {
    SwitchCrosshairOn(CPoint(m_rcPlot.left, m_rcPlot.top + 20));
    MoveCrosshair(std::clamp(m_nEndShown - 1, m_nFirstValid, m_nEndValid - 1), -1, true);
    return TRUE;
  }
  return CBlockWnd::OnKeyDownExtra(vk);
}

// Moves the crosshair by one bar or to an edge of the shown window; Home and End do not scroll.
// Returns true for its four keys even if nothing could move.
bool CBlockPic::MoveCursorByKey(UINT vk) {
  if (vk != VK_LEFT && vk != VK_RIGHT && vk != VK_HOME && vk != VK_END) return false;
  if (m_nEndShown <= m_nFirstShown) return true;
  int cursor = m_nCursor < 0 ? m_nEndShown - 1 : m_nCursor;
  bool shifted = false;
  switch (vk) {
    case VK_LEFT:
      // At the left edge the window moves along: with 50 to 150 shown and the cursor on 50, left
      // shows 49 to 149 with the cursor on 49.
      if (cursor <= m_nFirstShown && m_nFirstShown > 0) {
        --m_nFirstShown;
        --m_nEndShown;
        cursor = m_nFirstShown;
        shifted = true;
      } else if (cursor > m_nFirstShown) {
        --cursor;
      }
      break;
    case VK_RIGHT:
      if (cursor >= m_nEndShown - 1) {
        // The right edge mirrors this, but stops when the end reaches the last valid bar.
        if (m_nEndShown < m_nEndValid) {
          ++m_nFirstShown;
          ++m_nEndShown;
          cursor = m_nEndShown - 1;
          shifted = true;
        }
      } else {
        ++cursor;
      }
      break;
    case VK_HOME: cursor = m_nFirstShown; break;
    default: cursor = m_nEndShown - 1; break;
  }
  ChartHost().FeedValueBar(this);
  if (shifted) {
    if (m_pSeries != nullptr) m_pSeries->RequestFrom(GetRequestCount(), true);
    // After a shift the cursor and ranges must fit the new window before MoveCrosshair works out
    // its place.
    m_nCursor = cursor;
    ResetPaneMarks();
    UpdateRanges();
    Repaint();
  }
  MoveCrosshair(cursor, -1, true);
  return true;
}

// While a tool is drawn, jumps the mouse to the next open, high, low or close of the bar under it,
// upwards or downwards.
BOOL CBlockPic::OnKeyDownExtra(UINT vk) {
  if ((vk != VK_UP && vk != VK_DOWN) || m_cStyle == 1 || m_cStyle == 3) return FALSE;
  const bool drawing = (m_nToolCmd >= 34952 && m_nToolCmd <= 34969) || (m_nToolCmd == 34951 && m_toolMover.moving);
  if (!drawing || m_arrPanes.empty() || !m_pBars) return FALSE;
  CPoint mouse;
  GetCursorPos(&mouse);
  if (GetSafeHwnd() != nullptr) ScreenToClient(&mouse);
  const CChartPane* main = GetPane(0);
  if (!main->m_rcPlot.PtInRect(mouse)) return FALSE;
  const int bar = XToBar(mouse.x);
  if (bar < m_nFirstValid || bar >= m_nEndValid) return FALSE;
  // The search starts from the last snapped height and takes the mouse's own only when none is
  // held, so repeated keys step from price to price.
  if (m_nSnapY < 0) m_nSnapY = mouse.y;
  int best = m_nSnapY;
  for (double v : {GetBarOpen(bar), GetBarHigh(bar), GetBarLow(bar), GetBarClose(bar)}) {
    const int y = main->ValueToY(v, true);
    // Picks the nearest price beyond the start. From 130 with prices at 120, 100, 160 and 140, up
    // gives 120, the next up 100, and a third stays there.
    if (vk == VK_UP ? (y < m_nSnapY && (best == m_nSnapY || y > best))
                    : (y > m_nSnapY && (best == m_nSnapY || y < best)))
      best = y;
  }
  m_nSnapY = best;
  CPoint target(BarToX(bar), m_nSnapY);
  if (target != mouse) {
    if (GetSafeHwnd() != nullptr) ClientToScreen(&target);
    SetCursorPos(target.x, target.y);
  }
  return TRUE;
}

BOOL CBlockPic::OnIndicatorCommand(const std::string& text) {
  static const std::string kLetters = "KBPCTV";
  if (text.size() == 1) {
    // The letter's place is added to the first command, so K gives 39941 and V 39946. A single
    // letter outside the list is refused and not tried as an indicator name.
    const auto i = kLetters.find(text[0]);
    return i != std::string::npos && OnMenuCommand(kCmdMainLineType + static_cast<UINT>(i), 0);
  }
  if (text.empty()) return FALSE;
  ApplyIndicatorToPane(GetPane(0), text);
  Repaint();
  MarkLayoutChanged();
  return TRUE;
}

BOOL CBlockPic::OnWizardCommand(int kind, const std::string& text) {
  if (m_cStyle == 1 || m_cStyle == 3) return FALSE;
  // The pane check is needed here because OnIndicatorCommand uses pane 0 unasked.
  if (kind == 3 && !m_arrPanes.empty() && OnIndicatorCommand(text)) return TRUE;
  if (kind == 1) {
    struct Shortcut {
      const char* text;
      std::int16_t kind, sub;
    };
    // Matched by whole text. The digits do not follow the sub-periods throughout: 94 gives 4 but
    // 95 gives 6.
    static constexpr Shortcut kShortcuts[] = {{"9.", 3, 1},  {"90", 4, -1}, {"91", 4, 1}, {"92", 4, 2},
                                              {"93", 4, 3},  {"94", 4, 4},  {"95", 4, 6}, {"96", 3, 5},
                                              {"97", 3, 15}, {"98", 3, 30}, {"99", 3, 60}};
    if (text == "05") {
      if (m_nKind == kChartDayBars)
        ChangePeriod(kChartIntraday, 0);
      else
        ChangePeriod(kChartDayBars, 1);
      return TRUE;
    }
    if (text == "08") {
      const auto [k, s] = NextPeriod(m_nKind, m_nSubPeriod);
      ChangePeriod(k, s);
      return TRUE;
    }
    for (const Shortcut& s : kShortcuts)
      if (text == s.text) {
        ChangePeriod(s.kind, s.sub);
        return TRUE;
      }
  }
  return CBlockWnd::OnWizardCommand(kind, text);
}

void CBlockPic::ToggleMovingAverages() {
  m_bDrawMA = m_bDrawMA ? 0 : 1;
  if (!m_arrPanes.empty()) {
    CChartPane* main = GetPane(0);
    main->CalcRange();
    if (GetSafeHwnd() != nullptr) {
      // The band takes the full client width so that the axes beside the pane are redrawn with the
      // new range.
      CRect band(m_rcClient.left, main->m_rcPane.top, m_rcClient.right, main->m_rcPane.bottom);
      InvalidateRect(&band, TRUE);
      UpdateWindow();
    }
  }
  MarkLayoutChanged();
}

LRESULT CBlockPic::OnTabCommand(const std::string* text, LPARAM code) {
  if (text == nullptr) return 0;
  // The upper 16 bits choose the target and the lower 16 the change: 0x20003 is mode 2 with change
  // 3, which switches the averages off if they are on.
  const int mode = static_cast<int>((code >> 16) & 0xffff), change = static_cast<int>(code & 0xffff);
  if (mode == 2) {
    if (change == 3 && m_bDrawMA) {
      ToggleMovingAverages();
      return 0;
    }
    if (!m_bDrawMA) ToggleMovingAverages();
    OnWizardCommand(3, *text);
  } else if (mode == 1) {
    ToggleIndicator(*text);
  }
  return 0;
}
