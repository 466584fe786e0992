/*
 * Joins a Qt header view to the control object that stands for it. The view finds its control
 * through CWnd::FromWidget and hands it the height, the painting and the mouse events; until
 * Attach has wrapped the view it finds none and behaves as a plain QHeaderView. The control in
 * turn reads and writes widths in the view, and texts, formats and parameters in the view's model.
 * Notices from the view go through NotifyHeader to the control's owner, the list, as WM_NOTIFY.
 */
#include "platform/ui/controls/HeaderCtrl.h"

#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cstring>

#include "platform/ui/Dc.h"

namespace {

class ListHeaderView : public QHeaderView {
 public:
  ListHeaderView() : QHeaderView(Qt::Horizontal) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setStretchLastSection(false);
    // A resize from code, such as SetItem's, sends HDN_ITEMCHANGED alone; HDN_TRACK comes before
    // it only while a divider is dragged.
    connect(this, &QHeaderView::sectionResized, this, [this](int logical, int, int) {
      if (CHeaderCtrl* h = Header()) {
        if (m_tracking) h->NotifyHeader(HDN_TRACK, logical);
        if (IsWindow(h->m_hWnd)) h->NotifyHeader(HDN_ITEMCHANGED, logical);
      }
    });
    connect(this, &QHeaderView::sectionClicked, this, [this](int logical) {
      if (CHeaderCtrl* h = Header()) h->NotifyHeader(HDN_ITEMCLICK, logical);
    });
  }

 protected:
  QSize sizeHint() const override {
    QSize hint = QHeaderView::sizeHint();
    if (CHeaderCtrl* h = Header()) hint.setHeight(h->LayoutHeight(hint.height()));
    return hint;
  }

  void paintEvent(QPaintEvent* e) override {
    CHeaderCtrl* h = Header();
    if (h != nullptr) {
      // PaintHeader draws on an image, so when it returns FALSE nothing of it shows and Qt paints
      // the sections instead.
      QImage image(viewport()->size(), QImage::Format_RGB32);
      CDC dc;
      dc.AttachImage(&image);
      const BOOL painted = h->PaintHeader(&dc, CRect(0, 0, image.width(), image.height()));
      dc.DeleteDC();
      if (painted) {
        QPainter(viewport()).drawImage(0, 0, image);
        return;
      }
    }
    QHeaderView::paintEvent(e);
  }

  void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
    CHeaderCtrl* h = Header();
    if (h == nullptr || !h->IsOwnerDrawn(logical)) {
      QHeaderView::paintSection(painter, rect, logical);
      return;
    }
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Button));
    CDC dc;
    dc.AttachImage(&image);
    // DrawItem works in header coordinates; shifting the origin puts the section at the image's
    // corner. For a section at 120 that is 80 wide, rcItem runs from 120 to 200 and x 120 lands on
    // pixel 0.
    dc.SetViewportOrg(-rect.left(), -rect.top());
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_HEADER;
    dis.CtlID = static_cast<UINT>(h->GetDlgCtrlID());
    dis.itemID = static_cast<UINT>(logical);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = h->m_hWnd;
    dis.hDC = dc.GetSafeHdc();
    // QRect's right and bottom are the last pixel inside, CRect's lie one past it, hence the + 1.
    dis.rcItem = CRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    dis.itemData = static_cast<UINT_PTR>(model()->headerData(logical, Qt::Horizontal, kHeaderParamRole).toLongLong());
    h->DrawItem(&dis);
    dc.DeleteDC();
    painter->drawImage(rect.topLeft(), image);
  }

  void mousePressEvent(QMouseEvent* e) override {
    const int divider = DividerAt(e->position().toPoint().x());
    if (divider >= 0 && e->button() == Qt::LeftButton) {
      // Set before the base class starts the drag, so HDN_BEGINTRACK precedes the first HDN_TRACK.
      m_tracking = true;
      m_trackItem = divider;
      if (CHeaderCtrl* h = Header()) h->NotifyHeader(HDN_BEGINTRACK, divider);
    }
    QHeaderView::mousePressEvent(e);
  }

  void mouseReleaseEvent(QMouseEvent* e) override {
    // The base class goes first, so a resize it still makes is reported before HDN_ENDTRACK. The
    // item is the one remembered at the press, as the mouse may be elsewhere now.
    QHeaderView::mouseReleaseEvent(e);
    if (m_tracking) {
      m_tracking = false;
      if (CHeaderCtrl* h = Header()) h->NotifyHeader(HDN_ENDTRACK, m_trackItem);
    }
  }

  void mouseDoubleClickEvent(QMouseEvent* e) override {
    const int divider = DividerAt(e->position().toPoint().x());
    if (divider >= 0)
      if (CHeaderCtrl* h = Header()) h->NotifyHeader(HDN_DIVIDERDBLCLICK, divider);
    QHeaderView::mouseDoubleClickEvent(e);
  }

 private:
  CHeaderCtrl* Header() const { return dynamic_cast<CHeaderCtrl*>(CWnd::FromWidget(this)); }

  // Walks the sections in visual order and returns the logical index of the one whose right edge
  // is within 3 pixels: a section from 0 to 100 answers for x 97 to 103. Hidden sections are
  // passed over; -1 means no divider.
  int DividerAt(int x) const {
    for (int i = 0; i < count(); ++i) {
      const int logical = logicalIndex(i);
      if (isSectionHidden(logical)) continue;
      const int edge = sectionViewportPosition(logical) + sectionSize(logical);
      if (std::abs(x - edge) <= 3) return logical;
    }
    return -1;
  }

  bool m_tracking = false;
  int m_trackItem = -1;
};

}  // namespace

QHeaderView* MakeListHeaderView() { return new ListHeaderView; }

BOOL CHeaderCtrl::Attach(QHeaderView* header, CWnd* list) {
  if (header == nullptr || list == nullptr) return FALSE;
  const QRect g = header->geometry();
  if (!CreateFromWidget(header, 0, CRect(g.left(), g.top(), g.right() + 1, g.bottom() + 1), nullptr, 0)) return FALSE;
  // NotifyHeader sends to the owner, so this is what leads the notices to the list.
  SetOwner(list);
  return TRUE;
}

namespace {
// The cast is unchecked and holds because Attach wraps a QHeaderView; a null widget stays null,
// which the callers test.
QHeaderView* View(const CHeaderCtrl* h) { return static_cast<QHeaderView*>(h->GetWidget()); }
}  // namespace

int CHeaderCtrl::GetItemCount() const { return View(this) != nullptr ? View(this)->count() : 0; }

BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const {
  QHeaderView* v = View(this);
  if (v == nullptr || index < 0 || index >= v->count() || item == nullptr) return FALSE;
  QAbstractItemModel* m = v->model();
  if (item->mask & HDI_WIDTH) item->cxy = v->sectionSize(index);
  if (item->mask & HDI_FORMAT) item->fmt = m->headerData(index, Qt::Horizontal, kHeaderFormatRole).toInt();
  if (item->mask & HDI_LPARAM) item->lParam = static_cast<LPARAM>(m->headerData(index, Qt::Horizontal, kHeaderParamRole).toLongLong());
  if ((item->mask & HDI_TEXT) && item->pszText != nullptr && item->cchTextMax > 0) {
    const std::string text = m->headerData(index, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
    // Room is kept for the terminator: cchTextMax 4 gives "Wid" of "Width". Both count bytes.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
    std::memcpy(item->pszText, text.data(), n);
    item->pszText[n] = '\0';
  }
  return TRUE;
}

BOOL CHeaderCtrl::SetItem(int index, const HDITEM* item) {
  QHeaderView* v = View(this);
  if (v == nullptr || index < 0 || index >= v->count() || item == nullptr) return FALSE;
  QAbstractItemModel* m = v->model();
  if (item->mask & HDI_TEXT)
    m->setHeaderData(index, Qt::Horizontal, QString::fromStdString(item->pszText != nullptr ? item->pszText : ""));
  if (item->mask & HDI_FORMAT) m->setHeaderData(index, Qt::Horizontal, item->fmt, kHeaderFormatRole);
  if (item->mask & HDI_LPARAM) m->setHeaderData(index, Qt::Horizontal, static_cast<qlonglong>(item->lParam), kHeaderParamRole);
  // A new width makes the view emit sectionResized, so the list gets HDN_ITEMCHANGED from within
  // this call.
  if (item->mask & HDI_WIDTH) v->resizeSection(index, item->cxy);
  v->viewport()->update();
  return TRUE;
}

BOOL CHeaderCtrl::GetItemRect(int index, CRect* rect) const {
  QHeaderView* v = View(this);
  if (v == nullptr || index < 0 || index >= v->count()) return FALSE;
  const int x = v->sectionViewportPosition(index);
  *rect = CRect(x, 0, x + v->sectionSize(index), v->height());
  return TRUE;
}

int CHeaderCtrl::GetItemWidth(int index) const {
  QHeaderView* v = View(this);
  return v != nullptr && index >= 0 && index < v->count() ? v->sectionSize(index) : 0;
}

int CHeaderCtrl::HitTest(HDHITTESTINFO* info) const {
  QHeaderView* v = View(this);
  info->iItem = -1;
  info->flags = HHT_NOWHERE;
  if (v == nullptr || info->pt.y < 0 || info->pt.y >= v->height()) return -1;
  for (int i = 0; i < v->count(); ++i) {
    const int x = v->sectionViewportPosition(i);
    const int right = x + v->sectionSize(i);
    if (v->isSectionHidden(i)) continue;
    // The divider is tested before the body: for an item from 0 to 100, x 98 gives HHT_ONDIVIDER
    // and x 50 HHT_ONHEADER. x 102, though inside the next item, still belongs to this divider.
    if (std::abs(info->pt.x - right) <= 3) {
      info->iItem = i;
      info->flags = HHT_ONDIVIDER;
      return i;
    }
    if (info->pt.x >= x && info->pt.x < right) {
      info->iItem = i;
      info->flags = HHT_ONHEADER;
    }
  }
  return info->iItem;
}

bool CHeaderCtrl::IsOwnerDrawn(int index) const {
  QHeaderView* v = View(this);
  return v != nullptr && (v->model()->headerData(index, Qt::Horizontal, kHeaderFormatRole).toInt() & HDF_OWNERDRAW) != 0;
}

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  QHeaderView* v = View(this);
  if (dc == nullptr || v == nullptr) return;
  CRect rc = dis->rcItem;
  dc->Draw3dRect(&rc, RGB(255, 255, 255), RGB(128, 128, 128));
  rc.DeflateRect(4, 0);
  dc->SetBkMode(TRANSPARENT);
  dc->DrawText(v->model()->headerData(static_cast<int>(dis->itemID), Qt::Horizontal).toString().toStdString(), &rc,
               DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CHeaderCtrl::NotifyHeader(UINT code, int item) {
  NMHEADER nm;
  nm.iItem = item;
  HDITEM hd;
  hd.mask = HDI_WIDTH;
  hd.cxy = GetItemWidth(item);
  // Only the width is filled in, as the mask says. nm and hd live on the stack, so a receiver may
  // use the pointers only until SendMessage returns.
  nm.pitem = &hd;
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  nm.hdr.code = code;
  // The list (the header's owner) sees it first and passes on what it does not take.
  CWnd* list = GetOwner();
  if (list != nullptr) list->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}
