#include "app/shell/TaskbarNotifier.h"

#include "app/shell/NewMessageNotifier.h"

#include <QImage>
#include <QWidget>

#include <algorithm>

#include "platform/ui/Dc.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/desktop/Sound.h"

namespace {

constexpr UINT_PTR kTimerAppear = 1;
constexpr UINT_PTR kTimerWait = 2;
constexpr UINT_PTR kTimerDisappear = 3;

// A step of 0 ms would still wait for the next turn of the loop; the timer is asked for 1.
UINT Interval(std::uint32_t ms) { return std::max<UINT>(1, ms); }

}  // namespace

CTaskbarNotifier::CTaskbarNotifier() = default;

CTaskbarNotifier::~CTaskbarNotifier() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

BOOL CTaskbarNotifier::Create(CWnd* parent) {
  m_pParent = parent;
  if (!CreateEx(WS_EX_TOOLWINDOW, nullptr, "", WS_POPUP, CRect(0, 0, 0, 0), parent, 0)) return FALSE;
  // A message that pops up while the user types leaves the keyboard where it is: a window of the
  // tips' kind, never activated.
  if (QWidget* w = GetWidget()) w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | Qt::ToolTip);
  m_hHandCursor = LoadStandardCursor(IDC_HAND);
  return TRUE;
}

BOOL CTaskbarNotifier::SetSkin(const std::string& path, int red, int green, int blue) {
  CImage image;
  if (image.Load(path) != 0 || image.IsNull()) return FALSE;
  m_skin.SetQImage(image.GetQImage());
  m_nWidth = m_skin.GetWidth();
  m_nHeight = m_skin.GetHeight();
  m_rcText = CRect(0, 0, m_nWidth, m_nHeight);
  if (red != -1 && green != -1 && blue != -1) {
    // The region is cut from the image rows, whose width is taken to a multiple of 4.
    const QImage rows = m_skin.GetQImage().copy(0, 0, m_nWidth / 4 * 4, m_nHeight);
    auto region = std::make_unique<CRgn>();
    if (!rows.isNull() &&
        region->CreateFromImageKey(rows, RGB(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue)))) {
      m_pRegion = std::move(region);
      if (GetSafeHwnd() != nullptr) SetWindowRgn(m_pRegion.get(), TRUE);
    }
  }
  return TRUE;
}

void CTaskbarNotifier::SetTextFont(const std::string& face, int pointTenths, int normalStyle, int hoverStyle) {
  auto make = [&](CFont& font, int style) {
    LOGFONT lf{};
    lf.lfHeight = -(pointTenths * 96 + 360) / 720;  // tenths of a point at 96 dots an inch
    lf.lfWeight = (style & kBold) != 0 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style & kItalic) != 0 ? 1 : 0;
    lf.lfUnderline = (style & kUnderline) != 0 ? 1 : 0;
    lf.lfCharSet = GB2312_CHARSET;
    lf.lfFaceName = face;
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
  };
  make(m_normalFont, normalStyle);
  make(m_hoverFont, hoverStyle);
}

void CTaskbarNotifier::SetTextColors(COLORREF normal, COLORREF hover) {
  m_crNormal = normal;
  m_crHover = hover;
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

void CTaskbarNotifier::SetTimes(std::uint32_t toShow, std::uint32_t toLive, std::uint32_t toHide, int increment) {
  m_nTimeToShow = toShow;
  m_nTimeToLive = toLive;
  m_nTimeToHide = toHide;
  m_nIncrement = std::max(1, increment);
}

CTaskbarNotifier::Side CTaskbarNotifier::TaskbarSide(const CRect& workArea, CSize screen) {
  if (workArea.Width() < screen.cx) return workArea.left == 0 ? kRight : kLeft;
  if (workArea.Height() < screen.cy && workArea.top != 0) return kTop;
  return kBottom;
}

CRect CTaskbarNotifier::WorkArea() const {
  CRect work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

CPoint CTaskbarNotifier::ShownPosition(const CRect& work) const {
  CPoint p(m_nX, m_nY);
  switch (m_nDirection) {
    case kRight: p.x = work.right - m_nWidth; break;
    case kLeft: p.x = work.left; break;
    case kTop: p.y = work.top; break;
    default: p.y = work.bottom - m_nHeight; break;
  }
  return p;
}

void CTaskbarNotifier::Show(const std::string& text) {
  m_strText = text;
  const CRect work = WorkArea();
  const Side side = TaskbarSide(work, CSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
  switch (m_nState) {
    case kHidden: {
      ShowWindow(SW_SHOWNOACTIVATE);
      m_nDirection = side;
      const int along = side == kLeft || side == kRight ? m_nWidth : m_nHeight;
      const auto steps = static_cast<std::uint32_t>(std::max(1, along / m_nIncrement));
      m_nShowStep = m_nTimeToShow / steps;
      m_nHideStep = m_nTimeToHide / steps;
      switch (side) {
        case kRight: m_nStartX = work.right, m_nStartY = work.bottom - m_nHeight; break;
        case kLeft: m_nStartX = work.left - m_nWidth, m_nStartY = work.bottom - m_nHeight; break;
        case kTop: m_nStartX = work.right - m_nWidth, m_nStartY = work.top - m_nHeight; break;
        case kBottom: m_nStartX = work.right - m_nWidth, m_nStartY = work.bottom; break;
      }
      m_nX = m_nStartX;
      m_nY = m_nStartY;
      SetTimer(kTimerAppear, Interval(m_nShowStep));
      break;
    }
    case kAppearing: Invalidate(); break;
    case kWaiting:
      Invalidate();
      KillTimer(kTimerWait);
      SetTimer(kTimerWait, Interval(m_nTimeToLive));
      break;
    case kDisappearing: {
      KillTimer(kTimerDisappear);
      SetTimer(kTimerWait, Interval(m_nTimeToLive));
      m_nState = kWaiting;
      const CPoint shown = ShownPosition(work);
      m_nX = shown.x;
      m_nY = shown.y;
      PlaceWindow();
      Invalidate();
      break;
    }
  }
}

void CTaskbarNotifier::Hide() {
  KillTimer(kTimerAppear);
  KillTimer(kTimerWait);
  KillTimer(kTimerDisappear);
  MoveWindow(0, 0, 0, 0);
  ShowWindow(SW_HIDE);
  m_nState = kHidden;
}

void CTaskbarNotifier::PlaceWindow() {
  SetWindowPos(nullptr, m_nX, m_nY, m_nWidth, m_nHeight, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CTaskbarNotifier::OnTimer(UINT_PTR id) {
  const int step = m_nIncrement;
  switch (id) {
    case kTimerAppear: {
      m_nState = kAppearing;
      bool moved = true;
      switch (m_nDirection) {
        case kTop: moved = m_nY - m_nStartY < m_nHeight ? (m_nY += step, true) : false; break;
        case kLeft: moved = m_nX - m_nStartX < m_nWidth ? (m_nX += step, true) : false; break;
        case kRight: moved = m_nStartX - m_nWidth < m_nX ? (m_nX -= step, true) : false; break;
        default: moved = m_nStartY - m_nHeight < m_nY ? (m_nY -= step, true) : false; break;
      }
      if (!moved) {
        KillTimer(kTimerAppear);
        SetTimer(kTimerWait, Interval(m_nTimeToLive));
        m_nState = kWaiting;
      }
      PlaceWindow();
      break;
    }
    case kTimerWait:
      if (!m_bHovering) {
        KillTimer(kTimerWait);
        SetTimer(kTimerDisappear, Interval(m_nHideStep));
      }
      break;
    case kTimerDisappear: {
      m_nState = kDisappearing;
      bool moved = true;
      switch (m_nDirection) {
        case kTop: moved = m_nStartY < m_nY ? (m_nY -= step, true) : false; break;
        case kLeft: moved = m_nStartX < m_nX ? (m_nX -= step, true) : false; break;
        case kRight: moved = m_nX < m_nStartX ? (m_nX += step, true) : false; break;
        default: moved = m_nY < m_nStartY ? (m_nY += step, true) : false; break;
      }
      if (!moved) {
        Hide();
        return;
      }
      PlaceWindow();
      break;
    }
    default: CWnd::OnTimer(id);
  }
}

BOOL CTaskbarNotifier::OnEraseBkgnd(CDC* dc) {
  if (!m_skin.IsNull()) m_skin.Draw(dc, 0, 0);
  return TRUE;
}

void CTaskbarNotifier::OnPaint() {
  CPaintDC dc(this);
  if (!m_skin.IsNull()) m_skin.Draw(&dc, 0, 0);
  CFont& font = m_bHovering ? m_hoverFont : m_normalFont;
  CFont* old = font.GetSafeHandle() != nullptr ? dc.SelectObject(&font) : nullptr;
  dc.SetTextColor(m_bHovering ? m_crHover : m_crNormal);
  dc.SetBkMode(TRANSPARENT);
  // Word-broken lines centred both ways: their height first, then the block placed mid-rect.
  CRect measure = m_rcText;
  dc.DrawText(m_strText, &measure, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  CRect text = m_rcText;
  text.top += std::max(0, (m_rcText.Height() - measure.Height()) / 2);
  dc.DrawText(m_strText, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  if (old != nullptr) dc.SelectObject(old);
}

BOOL CTaskbarNotifier::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (hitTest == HTCLIENT && m_hHandCursor != nullptr) {
    SetCursor(m_hHandCursor);
    return TRUE;
  }
  return CWnd::OnSetCursor(wnd, hitTest, message);
}

void CTaskbarNotifier::OnMouseMove(UINT flags, CPoint point) {
  if (m_pNotifyWnd != nullptr) {
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = GetSafeHwnd();
    track.dwHoverTime = 1;
    TrackMouseEvent(&track);
  }
  CWnd::OnMouseMove(flags, point);
}

void CTaskbarNotifier::OnMouseHover(UINT, CPoint point) {
  const bool hovering = !m_rcClose.PtInRect(point);
  if (hovering == m_bHovering) return;
  m_bHovering = hovering;
  Invalidate();
}

void CTaskbarNotifier::OnMouseLeave() {
  if (!m_bHovering) return;
  m_bHovering = false;
  Invalidate();
}

void CTaskbarNotifier::OnLButtonUp(UINT, CPoint point) {
  if (!m_rcClose.PtInRect(point) && m_pNotifyWnd != nullptr && m_pNotifyWnd->GetSafeHwnd() != nullptr)
    m_pNotifyWnd->PostMessage(UM_NOTIFIER_CLICKED, 0, 0);
  Hide();
}

void CTaskbarMessageNotifier::Show(const std::string& text) {
  if (m_window.GetSafeHwnd() != nullptr) m_window.Show(text);
}

void CTaskbarMessageNotifier::PlaySoundFile(const std::string& path) {
  PlaySound(path, nullptr, SND_ASYNC | SND_FILENAME);
}
