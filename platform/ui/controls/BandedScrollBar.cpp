/*
 * Paints a scroll bar band by band through the current style. The mouse and hover handlers note
 * which part is hovered or pressed, since the base class keeps that to itself, and paintEvent puts
 * those notes into the style option. Each band then draws the whole control, shifted so that only
 * its own lines land in the image.
 */
#include "platform/ui/controls/BandedScrollBar.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include <algorithm>

CBandedScrollBar::CBandedScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

QStyle::SubControl CBandedScrollBar::PartAt(const QPoint& point) const {
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &opt, point, this);
}

bool CBandedScrollBar::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: m_hover = PartAt(static_cast<QHoverEvent*>(e)->position().toPoint()); break;
    case QEvent::HoverLeave: m_hover = QStyle::SC_None; break;
    default: break;
  }
  return QScrollBar::event(e);
}

void CBandedScrollBar::mousePressEvent(QMouseEvent* e) {
  // The part is looked up before the base class handles the press, because that can move the
  // slider and put another part under the pointer.
  const QStyle::SubControl part = PartAt(e->position().toPoint());
  QScrollBar::mousePressEvent(e);
  const bool taken = e->isAccepted() && (e->button() == Qt::LeftButton || e->button() == Qt::MiddleButton);
  // A slider being dragged overrides the part hit, since some presses make the slider jump to the
  // pointer. Presses the base class did not take leave nothing pressed.
  m_pressed = isSliderDown() ? QStyle::SC_ScrollBarSlider : taken ? part : QStyle::SC_None;
  m_pointerOutsidePressed = false;
}

void CBandedScrollBar::mouseReleaseEvent(QMouseEvent* e) {
  QScrollBar::mouseReleaseEvent(e);
  // With two buttons held, the part stays pressed until the last one is let go.
  if (e->buttons() == Qt::NoButton) m_pressed = QStyle::SC_None;
}

void CBandedScrollBar::mouseMoveEvent(QMouseEvent* e) {
  // The slider is left out: it stays sunken while dragged, even when the pointer leaves it.
  if (m_pressed != QStyle::SC_None && m_pressed != QStyle::SC_ScrollBarSlider)
    m_pointerOutsidePressed = PartAt(e->position().toPoint()) != m_pressed;
  QScrollBar::mouseMoveEvent(e);
}

void CBandedScrollBar::paintEvent(QPaintEvent* e) {
  const qreal ratio = devicePixelRatioF();
  // Counted in device lines: at a ratio of 2 a band is 32 logical lines high, which are 64 in the
  // image.
  const int bandLines = std::max(1, static_cast<int>(kBandLines / ratio));
  const QRect dirty = e->rect();
  if (dirty.height() <= bandLines) {
    QScrollBar::paintEvent(e);
    return;
  }
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  opt.subControls = QStyle::SC_All;
  if (m_pressed != QStyle::SC_None) {
    opt.activeSubControls = m_pressed;
    if (!m_pointerOutsidePressed) opt.state |= QStyle::State_Sunken;
  } else {
    opt.activeSubControls = m_hover;
  }
  // Each band is painted whole into an image of its own: a clip on the widget's painter would
  // change how lines crossing the band's edges are drawn.
  const QSize bandSize(width(), bandLines);
  // The image is kept between paints and made anew only when the width or the ratio changes.
  if (m_band.size() != bandSize * ratio) {
    m_band = QImage(bandSize * ratio, QImage::Format_ARGB32_Premultiplied);
    m_band.setDevicePixelRatio(ratio);
  }
  QPainter painter(this);
  for (int top = dirty.top(); top <= dirty.bottom(); top += bandLines) {
    m_band.fill(Qt::transparent);
    {
      QPainter band(&m_band);
      band.translate(0, -top);
      style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &band, this);
    }
    painter.drawImage(QPoint(0, top), m_band);
  }
}
