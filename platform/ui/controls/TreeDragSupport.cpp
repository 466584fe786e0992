// What a tree with many selected items needs of its view while the mouse drags: the scroll
// origin, line scrolling, the mouse held by the item area and the inverting band frame.

#include <QPainter>
#include <QScrollBar>
#include <QTreeWidget>

#include "platform/ui/controls/TreeCtrl.h"

namespace {

// A frame over the item area that inverts the pixels under it; the mouse passes through.
class TreeBandFrame : public QWidget {
 public:
  explicit TreeBandFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor white(255, 255, 255);
    const int w = width();
    const int h = height();
    p.fillRect(0, 0, w, 1, white);
    if (h > 1) p.fillRect(0, h - 1, w, 1, white);
    if (h > 2) {
      p.fillRect(0, 1, 1, h - 2, white);
      if (w > 1) p.fillRect(w - 1, 1, 1, h - 2, white);
    }
  }
};

}  // namespace

CPoint CTreeCtrl::GetScrollOrigin() const {
  auto* tree = static_cast<QTreeWidget*>(GetWidget());
  if (tree == nullptr) return CPoint(0, 0);
  int down = tree->verticalScrollBar()->value();
  if (tree->verticalScrollMode() == QAbstractItemView::ScrollPerItem && tree->topLevelItemCount() > 0)
    down *= tree->visualItemRect(tree->topLevelItem(0)).height();
  return CPoint(tree->horizontalScrollBar()->value(), down);
}

void CTreeCtrl::ScrollLines(int across, int down) {
  auto* tree = static_cast<QTreeWidget*>(GetWidget());
  if (tree == nullptr) return;
  const auto step = [](QScrollBar* bar, int n) {
    for (int i = 0; i < std::abs(n); ++i)
      bar->triggerAction(n < 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
  };
  step(tree->horizontalScrollBar(), across);
  step(tree->verticalScrollBar(), down);
}

void CTreeCtrl::CaptureItemArea() {
  if (auto* tree = static_cast<QTreeWidget*>(GetWidget())) tree->viewport()->grabMouse();
}

void CTreeCtrl::ShowDragFrame(const CRect* rect) {
  auto* tree = static_cast<QTreeWidget*>(GetWidget());
  if (tree == nullptr) return;
  if (rect == nullptr) {
    delete m_dragFrame.data();
    return;
  }
  if (m_dragFrame == nullptr) m_dragFrame = new TreeBandFrame(tree->viewport());
  m_dragFrame->setGeometry(rect->left, rect->top, std::max(1, rect->Width()), std::max(1, rect->Height()));
  m_dragFrame->show();
  m_dragFrame->update();
}
