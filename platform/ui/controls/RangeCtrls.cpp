/*
 * Puts progress bars, sliders and spin buttons on top of Qt widgets. The first two keep range and
 * position in the Qt widget itself, while a spin button is a box with two tool buttons and keeps
 * them in its own members. User input runs from a Qt signal to a scroll message for the parent; a
 * spin click first goes through Step, which asks the parent and stores the new position before
 * reporting it. The signal handlers hold the window handle and look the object up again on each
 * signal.
 */
#include "platform/ui/controls/RangeCtrls.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <cstdlib>

#include "platform/ui/QtColor.h"

// ---- progress ----

BOOL CProgressCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  auto* bar = new QProgressBar;
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  if (style & PBS_VERTICAL) bar->setOrientation(Qt::Vertical);
  return CreateControl(bar, "msctls_progress32", style, rect, parent, id);
}

void CProgressCtrl::SetRange32(int lower, int upper) {
  // An upper bound below lower collapses the range to lower..lower. If the current value falls
  // outside the new range, Qt resets the bar to one below its minimum, which SetPos and GetPos
  // allow for.
  static_cast<QProgressBar*>(GetWidget())->setRange(lower, std::max(lower, upper));
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
  auto* bar = static_cast<QProgressBar*>(GetWidget());
  lower = bar->minimum();
  upper = bar->maximum();
}

int CProgressCtrl::SetPos(int pos) {
  auto* bar = static_cast<QProgressBar*>(GetWidget());
  const int old = bar->value() < bar->minimum() ? bar->minimum() : bar->value();
  // QProgressBar ignores values outside its range, so without the clamp SetPos(150) on 0..100
  // would leave the bar where it was instead of filling it.
  bar->setValue(std::clamp(pos, bar->minimum(), bar->maximum()));
  return old;
}

int CProgressCtrl::GetPos() const {
  auto* bar = static_cast<QProgressBar*>(GetWidget());
  // A reset bar holds minimum - 1: with value 0, SetRange32(50, 100) leaves 49 in the widget, and
  // this returns 50.
  return bar->value() < bar->minimum() ? bar->minimum() : bar->value();
}

int CProgressCtrl::SetStep(int step) { return std::exchange(m_step, step); }

int CProgressCtrl::StepIt() {
  auto* bar = static_cast<QProgressBar*>(GetWidget());
  int next = GetPos() + m_step;
  // The overshoot carries on from the minimum: in 0..100 at 95 with step 10, next is 105 and
  // becomes 5. A negative step doesn't wrap; SetPos stops it at the minimum.
  if (next > bar->maximum()) next = bar->minimum() + (next - bar->maximum());  // wraps as the system's does
  return SetPos(next);
}

COLORREF CProgressCtrl::SetBarColor(COLORREF color) {
  QPalette pal = GetWidget()->palette();
  pal.setColor(QPalette::Highlight, ToQColor(color));
  GetWidget()->setPalette(pal);
  return CLR_DEFAULT;
}

COLORREF CProgressCtrl::SetBkColor(COLORREF color) {
  QPalette pal = GetWidget()->palette();
  pal.setColor(QPalette::Base, ToQColor(color));
  pal.setColor(QPalette::Window, ToQColor(color));
  GetWidget()->setPalette(pal);
  return CLR_DEFAULT;
}

// ---- slider ----

namespace {
// The cast is unchecked, so this is valid only once Create has attached a QSlider to the window.
QSlider* Slider(const CWnd* w) { return static_cast<QSlider*>(w->GetWidget()); }
}  // namespace

BOOL CSliderCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  auto* slider = new QSlider((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal);
  slider->setRange(0, 100);
  slider->setTickPosition((style & TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
  if (!CreateControl(slider, "msctls_trackbar32", style, rect, parent, id)) return FALSE;
  // Read after CreateControl, which gives the window its handle. The lambdas below capture the
  // handle rather than this, so a signal for a vanished window finds no object and sends nothing.
  HWND self = m_hWnd;
  const UINT message = (style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  auto send = [self, message](UINT code, int pos) {
    CWnd* w = CWnd::FromHandle(self);
    CWnd* p = w != nullptr ? w->GetParent() : nullptr;
    if (p != nullptr) p->SendMessage(message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(self));
  };
  QObject::connect(slider, &QSlider::sliderMoved, slider, [send](int pos) { send(TB_THUMBTRACK, pos); });
  // Qt emits this after moving sliderPosition but before updating value, hence sliderPosition
  // here: a single step of 1 up from 10 sends SB_LINEDOWN with 11. Drags also arrive here as
  // another action, which is passed over because sliderMoved has already reported them.
  QObject::connect(slider, &QSlider::actionTriggered, slider, [send, slider](int action) {
    if (action == QAbstractSlider::SliderSingleStepAdd) send(SB_LINEDOWN, slider->sliderPosition());
    else if (action == QAbstractSlider::SliderSingleStepSub) send(SB_LINEUP, slider->sliderPosition());
    else if (action == QAbstractSlider::SliderPageStepAdd) send(SB_PAGEDOWN, slider->sliderPosition());
    else if (action == QAbstractSlider::SliderPageStepSub) send(SB_PAGEUP, slider->sliderPosition());
  });
  QObject::connect(slider, &QSlider::sliderReleased, slider, [send, slider] { send(TB_ENDTRACK, slider->value()); });
  return TRUE;
}

// Qt pulls the value into the new range, and the blocker keeps that silent. A maximum below the
// minimum is raised to it.
void CSliderCtrl::SetRange(int minPos, int maxPos, BOOL) {
  const QSignalBlocker quiet(Slider(this));
  Slider(this)->setRange(minPos, maxPos);
}
// The other bound is read back and set again, so the two bounds can be moved one after the other:
// from 0..100, SetRangeMin(200) gives 200..200 and SetRangeMax(300) then gives 200..300.
void CSliderCtrl::SetRangeMin(int minPos, BOOL redraw) { SetRange(minPos, GetRangeMax(), redraw); }
void CSliderCtrl::SetRangeMax(int maxPos, BOOL redraw) { SetRange(GetRangeMin(), maxPos, redraw); }
int CSliderCtrl::GetRangeMin() const { return Slider(this)->minimum(); }
int CSliderCtrl::GetRangeMax() const { return Slider(this)->maximum(); }

void CSliderCtrl::SetPos(int pos) {
  const QSignalBlocker quiet(Slider(this));
  Slider(this)->setValue(pos);
}

int CSliderCtrl::GetPos() const { return Slider(this)->value(); }
void CSliderCtrl::SetTicFreq(int freq) { Slider(this)->setTickInterval(freq); }
int CSliderCtrl::SetPageSize(int size) {
  const int old = Slider(this)->pageStep();
  Slider(this)->setPageStep(size);
  return old;
}
int CSliderCtrl::SetLineSize(int size) {
  const int old = Slider(this)->singleStep();
  Slider(this)->setSingleStep(size);
  return old;
}

// ---- spin ----

BOOL CSpinButtonCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  auto* box = new QWidget;
  const bool horizontal = (style & UDS_HORZ) != 0;
  QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* up = new QToolButton;
  auto* down = new QToolButton;
  up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
  down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
  // Holding an arrow down repeats clicked, and so repeats Step.
  up->setAutoRepeat(true);
  down->setAutoRepeat(true);
  for (QToolButton* b : {up, down}) b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(horizontal ? down : up);
  layout->addWidget(horizontal ? up : down);
  if (!CreateControl(box, "msctls_updown32", style, rect, parent, id)) return FALSE;
  HWND self = m_hWnd;
  QObject::connect(up, &QToolButton::clicked, box, [self] {
    if (auto* s = dynamic_cast<CSpinButtonCtrl*>(CWnd::FromHandle(self))) s->Step(+1);
  });
  QObject::connect(down, &QToolButton::clicked, box, [self] {
    if (auto* s = dynamic_cast<CSpinButtonCtrl*>(CWnd::FromHandle(self))) s->Step(-1);
  });
  // Runs after CreateControl because the walk needs this window among the parent's children. It
  // stops at this window with previous on the sibling just before it; a first child finds none and
  // gets no buddy.
  if ((style & UDS_AUTOBUDDY) && parent != nullptr) {
    CWnd* previous = nullptr;
    for (CWnd* c = parent->GetWindow(GW_CHILD); c != nullptr && c != this; c = c->GetWindow(GW_HWNDNEXT)) previous = c;
    if (previous != nullptr) SetBuddy(previous);
  }
  return TRUE;
}

// lower may be greater than upper, which turns the direction of the arrows round (see Step). The
// stored position isn't adjusted until the next SetPos.
void CSpinButtonCtrl::SetRange32(int lower, int upper) {
  m_lower = lower;
  m_upper = upper;
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  lower = m_lower;
  upper = m_upper;
}

int CSpinButtonCtrl::SetPos(int pos) {
  const int old = m_pos;
  // std::clamp requires its bounds in order, so a reversed range is sorted first.
  m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
  if (CWnd* buddy = GetBuddy(); buddy != nullptr && (GetStyle() & UDS_SETBUDDYINT)) buddy->SetWindowText(fmt::format("{}", m_pos));
  return old;
}

int CSpinButtonCtrl::GetPos32(BOOL* error) const {
  // The buddy's text counts when it holds a number, as the system reads it back.
  if (CWnd* buddy = GetBuddy(); buddy != nullptr && (GetStyle() & UDS_SETBUDDYINT)) {
    const std::string text = buddy->GetWindowText();
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The empty check matters because strtol reads an empty text as 0 with nothing left over. In
    // 0..100, "42" returns 42, while "", "12a" and "142" report an error and return the stored
    // position.
    const bool ok = !text.empty() && *end == '\0' && v >= std::min(m_lower, m_upper) && v <= std::max(m_lower, m_upper);
    if (error != nullptr) *error = !ok;
    return ok ? static_cast<int>(v) : m_pos;
  }
  if (error != nullptr) *error = FALSE;
  return m_pos;
}

int CSpinButtonCtrl::GetPos() const { return GetPos32(); }

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  CWnd* old = GetBuddy();
  m_buddy = buddy != nullptr ? buddy->m_hWnd : nullptr;
  if (buddy != nullptr && (GetStyle() & UDS_ALIGNRIGHT)) {
    CRect br;
    buddy->GetWindowRect(&br);
    // MoveWindow works in the parent's coordinates, but GetWindowRect gives screen ones.
    if (CWnd* p = GetParent()) p->ScreenToClient(&br);
    CRect me;
    GetClientRect(&me);
    const int width = std::max(12, me.Width());
    // The spin button takes its width off the buddy's right end: a buddy from 10 to 110 and a
    // width of 16 leave the buddy 84 wide and put the arrows at 94 to 110.
    buddy->MoveWindow(br.left, br.top, br.Width() - width, br.Height());
    MoveWindow(br.right - width, br.top, width, br.Height());
  }
  return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(m_buddy); }

void CSpinButtonCtrl::Step(int delta) {
  HWND self = m_hWnd;
  const int pos = GetPos32();
  NMUPDOWN nm;
  nm.iPos = pos;
  // Up moves towards m_upper even when the range is reversed: with 100..0, an up click at 40 gives
  // -1 and leads to 39.
  nm.iDelta = m_lower <= m_upper ? delta : -delta;
  // The parent's handler may destroy this window, so the handle is tested before any member is
  // used again. The step below uses nm.iDelta as it stands after the notification.
  if (NotifyParent(nm.hdr, UDN_DELTAPOS) != 0 || !IsWindow(self)) return;
  const int lo = std::min(m_lower, m_upper);
  const int hi = std::max(m_lower, m_upper);
  int next = pos + nm.iDelta;
  // In 0..100, a step up from 100 gives 101, which becomes 0 with UDS_WRAP and stays at 100
  // without it.
  if (next > hi) next = (GetStyle() & UDS_WRAP) ? lo : hi;
  if (next < lo) next = (GetStyle() & UDS_WRAP) ? hi : lo;
  // Stored before the message goes out, so the parent's handler already reads the new position and
  // buddy text.
  SetPos(next);
  if (CWnd* parent = GetParent())
    parent->SendMessage((GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                        MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(static_cast<short>(next))), reinterpret_cast<LPARAM>(self));
}
