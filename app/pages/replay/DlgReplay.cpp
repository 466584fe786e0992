/*
 * Drives the replay of one attached view, which holds the state itself: running flag, clock, step
 * and speed position. Button clicks go to the view as posted UM_REPLAY messages, while a chosen
 * speed is written straight into it and followed by SetScrollStep. In the other direction a window
 * timer steps the view's clock while it plays and copies the time into the caption. The view is
 * held as a raw pointer, so ViewDestroyed has to be called before an attached view goes.
 */
#include "app/pages/replay/DlgReplay.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include <fmt/format.h>

#include "app/pages/view/StockBaseView.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Resources.h"

namespace {

CDlgReplay* g_replayDialog = nullptr;

constexpr const char* kSection = "Review";
constexpr const char* kSpeedTexts[CDlgReplay::kSpeeds] = {"10秒", "30秒",    "1分", "1分30秒", "2分", "2分30秒",
                                                          "3分",  "3分30秒", "4分", "4分30秒", "5分"};
constexpr int kIconSize = 16;

struct ButtonSpec {
  UINT id;
  UINT icon;
  const char* tip;
};
// The position in this table is the button number used throughout: OnButton posts it as the wParam
// of UM_REPLAY, so reordering the rows changes what the view is asked to do. Row 0 must stay the
// play button, whose icon and tip are swapped by index.
constexpr ButtonSpec kButtons[5] = {{CDlgReplay::kPlay, CDlgReplay::kIconPlay, "开始"},
                                    {CDlgReplay::kFirst, CDlgReplay::kIconFirst, "最前面"},
                                    {CDlgReplay::kBack, CDlgReplay::kIconBack, "后退10分钟"},
                                    {CDlgReplay::kForward, CDlgReplay::kIconForward, "前进10分钟"},
                                    {CDlgReplay::kLast, CDlgReplay::kIconLast, "最后面"}};

// The media glyphs in dark grey on a clear ground: triangles pointing left or right, bars for the
// ends and for the pause.
QImage Glyph(UINT icon) {
  QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor ink(48, 52, 64);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  // x is the left edge for both directions: triangle(5, true, 8) has its base at 5 and its tip at
  // 13, triangle(5, false, 5) its tip at 5 and its base at 10.
  auto triangle = [&](double x, bool right, double width) {
    QPainterPath path;
    path.moveTo(right ? x : x + width, 3);
    path.lineTo(right ? x + width : x, 8);
    path.lineTo(right ? x : x + width, 13);
    path.closeSubpath();
    p.drawPath(path);
  };
  switch (icon) {
    case CDlgReplay::kIconPlay: triangle(5, true, 8); break;
    case CDlgReplay::kIconPause:
      p.drawRect(QRectF(4, 3, 3, 10));
      p.drawRect(QRectF(9, 3, 3, 10));
      break;
    case CDlgReplay::kIconFirst:
      p.drawRect(QRectF(3, 3, 2, 10));
      triangle(5, false, 5);
      triangle(9.5, false, 5);
      break;
    case CDlgReplay::kIconLast:
      triangle(1.5, true, 5);
      triangle(6, true, 5);
      p.drawRect(QRectF(11, 3, 2, 10));
      break;
    case CDlgReplay::kIconBack:
      triangle(2, false, 6);
      triangle(8, false, 6);
      break;
    default:
      triangle(2, true, 6);
      triangle(8, true, 6);
      break;
  }
  return image;
}

void RegisterGlyphs() {
  // The static initialiser runs once, however many dialogs are made. The loop needs the icon ids
  // to stay consecutive, 220 to 225.
  static const bool done = [] {
    for (UINT icon = CDlgReplay::kIconPlay; icon <= CDlgReplay::kIconPause; ++icon)
      RegisterResourceImage(ResourceKind::Icon, icon, [icon] { return Glyph(icon); });
    return true;
  }();
  (void)done;
}

}  // namespace

void SetReplayDialog(CDlgReplay* dialog) { g_replayDialog = dialog; }
CDlgReplay* ReplayDialog() { return g_replayDialog; }

CDlgReplay::CDlgReplay(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  RegisterGlyphs();
  m_dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  Layout().Caption("回放").Size(176, 24);
  for (int i = 0; i < 5; ++i) AddSkinButton(Layout(), kButtons[i].id, "", L::At(4 + 18 * i, 4, 16, 16), 0, m_buttons[i]);
  Layout().Combo(kSpeed, L::At(98, 5, 74, 120), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, &m_speed);
  for (int i = 0; i < 5; ++i) OnCommandId(kButtons[i].id, [this, i] { OnButton(i); });
  OnControlNotify(CBN_SELCHANGE, kSpeed, [this] { OnSpeedChosen(); });
}

CDlgReplay::~CDlgReplay() {
  // Another dialog may have been registered since, and its pointer must stay.
  if (g_replayDialog == this) g_replayDialog = nullptr;
}

const char* CDlgReplay::SpeedText(int index) { return index >= 0 && index < kSpeeds ? kSpeedTexts[index] : ""; }

std::string CDlgReplay::Caption(int hhmmss) {
  // Takes the decimal digits apart: 93005 gives 9, 930 % 100 = 30 and 5, shown as 回放9:30:05.
  return fmt::format("回放{}:{:02}:{:02}", hhmmss / 10000, hhmmss / 100 % 100, hhmmss % 100);
}

void CDlgReplay::Open(CStockBaseView* view) {
  // Set before Create, because OnInitDialog pushes the speed into m_pView. For a window that
  // already exists the else branch does the same.
  m_pView = view;
  // The speed the view keeps in the profile is the one shown.
  if (view != nullptr) m_nSpeedIndex = std::clamp(view->m_nReplaySpeedPos, 0, kSpeeds - 1);
  if (GetSafeHwnd() == nullptr) {
    if (!Create(IDD, m_pParentWnd)) return;
    // -1 means no stored place. Both values must be zero or more, otherwise the window is centred.
    const int left = GetProfileInt(kSection, "Left", -1), top = GetProfileInt(kSection, "Top", -1);
    if (left >= 0 && top >= 0)
      SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    else
      CenterWindow();
  } else {
    m_speed.SetCurSel(m_nSpeedIndex);
    if (view != nullptr) {
      view->m_nReplaySpeedPos = m_nSpeedIndex;
      view->SetScrollStep();
    }
  }
  SetWindowText(view != nullptr && view->m_bReplayMode ? Caption(view->m_nReplayTime) : "回放");
  ShowWindow(SW_SHOW);
  UpdatePlayButton();
}

void CDlgReplay::ViewDestroyed(CStockBaseView* view) {
  // Any view may report its end here; only the attached one counts. The window is hidden, not
  // destroyed, and its timer ticks on without effect because Tick returns on a null view.
  if (view == nullptr || view != m_pView) return;
  m_pView = nullptr;
  if (GetSafeHwnd() != nullptr) ShowWindow(SW_HIDE);
}

BOOL CDlgReplay::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < kSpeeds; ++i) m_speed.AddString(kSpeedTexts[i]);
  m_speed.SetCurSel(m_nSpeedIndex);
  if (m_pView != nullptr) {
    m_pView->m_nReplaySpeedPos = m_nSpeedIndex;
    m_pView->SetScrollStep();
  }
  for (int i = 0; i < 5; ++i) {
    m_buttons[i].SetIcon(static_cast<int>(kButtons[i].icon), kSkinImageNone);
    m_buttons[i].SetTooltipText(kButtons[i].tip);
  }
  // Must agree with the icon just set from kButtons, since UpdatePlayButton does nothing when this
  // flag already fits. A window created again would otherwise keep the flag of the last one.
  m_bPlayIcon = true;
  // A base of 60 gives 60 * 1000 / 60 = 1000 ms, one tick a second.
  SetTimer(kTimer, static_cast<UINT>(m_nTimerBase * 1000 / 60));
  return TRUE;
}

void CDlgReplay::OnDestroy() {
  KillTimer(kTimer);
  CDialog::OnDestroy();
}

void CDlgReplay::OnButton(int i) {
  if (m_pView == nullptr) return;
  if (i == 0) {
    // This is the state before the click, as the message is posted and handled later. A running
    // replay is about to pause, so the button goes back to 开始.
    const bool playing = m_pView->m_bReplayRunning != 0;
    m_bPlayIcon = playing;
    m_buttons[0].SetIcon(static_cast<int>(playing ? kIconPlay : kIconPause), kSkinImageNone);
    m_buttons[0].SetTooltipText(playing ? "开始" : "暂停");
  }
  m_pView->PostMessage(UM_REPLAY, static_cast<WPARAM>(i), 0);
}

void CDlgReplay::OnSpeedChosen() {
  const int chosen = m_speed.GetCurSel();
  if (chosen < 0 || chosen >= kSpeeds || chosen == m_nSpeedIndex) return;
  m_nSpeedIndex = chosen;
  if (m_pView == nullptr) return;
  m_pView->m_nReplaySpeedPos = chosen;
  m_pView->SetScrollStep();
}

void CDlgReplay::Tick() {
  if (m_pView == nullptr || !m_pView->m_bReplayMode) return;
  if (m_pView->m_bReplayRunning) {
    m_pView->StepReplayTime(m_pView->m_nReplayStep);
    m_pView->ApplyReplayTime();
  }
  // The caption follows the clock also when a button moved it.
  const std::string caption = Caption(m_pView->m_nReplayTime);
  // Comparing first leaves the title bar alone while the clock stands still.
  if (GetSafeHwnd() != nullptr && GetWindowText() != caption) SetWindowText(caption);
}

void CDlgReplay::OnTimer(UINT_PTR id) {
  if (id == kTimer)
    Tick();
  else
    CDialog::OnTimer(id);
}

void CDlgReplay::UpdatePlayButton() {
  const bool playing = m_pView != nullptr && m_pView->m_bReplayRunning != 0;
  // The flag is the opposite of playing, so equality with !playing means the button is already
  // right.
  if (GetSafeHwnd() == nullptr || m_bPlayIcon == !playing) return;
  m_bPlayIcon = !playing;
  m_buttons[0].SetIcon(static_cast<int>(playing ? kIconPause : kIconPlay), kSkinImageNone);
  m_buttons[0].SetTooltipText(playing ? "暂停" : "开始");
}

void CDlgReplay::OnShowWindow(BOOL show, UINT status) {
  CDialog::OnShowWindow(show, status);
  if (show) UpdatePlayButton();
}

void CDlgReplay::SavePlace() {
  if (GetSafeHwnd() == nullptr) return;
  CRect rect;
  GetWindowRect(&rect);
  WriteProfileInt(kSection, "Left", rect.left);
  WriteProfileInt(kSection, "Top", rect.top);
}

void CDlgReplay::OnCancel() { Close(); }

void CDlgReplay::Close() {
  // The order matters: the view is reset while still attached, and the place is saved while the
  // window exists, as SavePlace needs its handle. The object lives on, so Open can create the
  // window again.
  if (m_pView != nullptr) m_pView->ResetPageFlags(true);
  m_pView = nullptr;
  SavePlace();
  DestroyWindow();
}
