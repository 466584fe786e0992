/*
 * Reads and moves the scroll bars of windows whose widget is a QAbstractScrollArea, translating
 * between Qt's range and the system's. Each function finds its bar or area first and returns false
 * when there is none, as for SB_CTL. The two scrolling functions compare the position before and
 * after, so they also return FALSE when the bar was already at its end.
 */
#include "platform/ui/ScrollInfo.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QScrollBar>

#include "platform/ui/Wnd.h"
#include "platform/ui/controls/RangeCtrls.h"

namespace {

QAbstractScrollArea* ScrollAreaOf(const CWnd* wnd) {
  return wnd != nullptr ? qobject_cast<QAbstractScrollArea*>(wnd->GetWidget()) : nullptr;
}

QScrollBar* WindowBar(const CWnd* wnd, int bar) {
  QAbstractScrollArea* area = ScrollAreaOf(wnd);
  if (area == nullptr) return nullptr;
  if (bar == SB_HORZ) return area->horizontalScrollBar();
  if (bar == SB_VERT) return area->verticalScrollBar();
  return nullptr;
}

}  // namespace

// Fills every field whatever fMask asks for; on FALSE info is left as it was.
BOOL GetWindowScrollInfo(const CWnd* wnd, int bar, SCROLLINFO* info) {
  QScrollBar* b = WindowBar(wnd, bar);
  if (b == nullptr || info == nullptr) return FALSE;
  info->nMin = b->minimum();
  info->nPage = static_cast<UINT>(b->pageStep());
  // Qt's maximum is the last position of the page's top, while nMax is the last unit of the
  // content. With a maximum of 90 and a page of 10, nMax is 99.
  info->nMax = b->maximum() + b->pageStep() - 1;
  info->nPos = b->value();
  info->nTrackPos = b->sliderPosition();
  return TRUE;
}

bool HasWindowScrollBar(const CWnd* wnd, int bar) {
  QScrollBar* b = WindowBar(wnd, bar);
  return b != nullptr && b->maximum() > b->minimum();
}

BOOL ScrollWindowByCode(CWnd* wnd, int bar, UINT code, int pos) {
  QScrollBar* b = WindowBar(wnd, bar);
  if (b == nullptr) return FALSE;
  const int before = b->value();
  switch (code) {
    case SB_LINEUP: b->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case SB_LINEDOWN: b->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case SB_PAGEUP: b->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case SB_PAGEDOWN: b->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: b->setValue(pos); break;
    case SB_TOP: b->setValue(b->minimum()); break;
    case SB_BOTTOM: b->setValue(b->maximum()); break;
    default: return FALSE;
  }
  return b->value() != before;
}

BOOL ScrollWindowByPixels(CWnd* wnd, int dx, int dy) {
  QAbstractScrollArea* area = ScrollAreaOf(wnd);
  if (area == nullptr) return FALSE;
  QScrollBar* h = area->horizontalScrollBar();
  QScrollBar* v = area->verticalScrollBar();
  const int beforeH = h->value();
  const int beforeV = v->value();
  h->setValue(h->value() + dx);
  auto* items = qobject_cast<QAbstractItemView*>(area);
  // In this mode the vertical bar counts rows, so pixels are divided by the first row's height.
  // With rows of 20, a dy of 50 moves two rows and a dy of 15 none. The height is kept at 1 or
  // more to avoid dividing by zero.
  if (items != nullptr && items->verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
    const QModelIndex first = items->model() != nullptr ? items->model()->index(0, 0) : QModelIndex();
    const int rowHeight = first.isValid() ? std::max(items->visualRect(first).height(), 1) : 1;
    v->setValue(v->value() + dy / rowHeight);
  } else {
    v->setValue(v->value() + dy);
  }
  return h->value() != beforeH || v->value() != beforeV;
}
