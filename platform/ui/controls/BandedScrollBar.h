#pragma once

#include <QImage>
#include <QScrollBar>
#include <QStyle>

class QStyleOptionSlider;

// A scroll bar that paints itself in bands a few dozen lines high. The raster engine hands fills
// of a hundred lines or more to worker threads and waits for them, which costs a tall scroll bar
// far more than its few pixels; a band is filled on the painting thread. It looks the same, pixel
// for pixel: the part under the mouse and the pressed part are kept as the plain scroll bar keeps them.
class CBandedScrollBar : public QScrollBar {
 public:
  explicit CBandedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  // The lines one band covers: under what the raster engine shares out.
  static constexpr int kBandLines = 64;

 protected:
  bool event(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QStyle::SubControl PartAt(const QPoint& point) const;

  QStyle::SubControl m_hover = QStyle::SC_None;
  QStyle::SubControl m_pressed = QStyle::SC_None;
  bool m_pointerOutsidePressed = false;
  QImage m_band;
};
