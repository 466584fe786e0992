/*
 * Runs a multi-column list on a QTreeView whose model holds either its own rows or only a count.
 * Calls on CListCtrl change ListModel between its begin and end calls, so the view follows, while
 * selection changes, checks, clicks and keys go back to the parent as notifications. For painting,
 * ListView opens a pass and ListDelegate asks the parent about rows and cells, both working on
 * CListCtrl::State. Create must come first, since it makes the model. A parent may destroy the
 * window while it handles a notification, so code that goes on afterwards tests the saved handle
 * with IsWindow.
 */
#include "platform/ui/controls/ListCtrl.h"

#include "platform/ui/ScrollInfo.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/ui/Dc.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WndImpl.h"
#include "platform/ui/controls/BandedScrollBar.h"
#include "platform/ui/controls/ItemViewInput.h"
#include "platform/ui/QtColor.h"

namespace {

// One heading. The header view reads and writes format and param through kHeaderFormatRole and
// kHeaderParamRole.
struct Column {
  QString text;
  int format = LVCFMT_LEFT;
  LPARAM param = 0;
};

// A row of a list that keeps its own data. texts may be shorter than the number of columns, and a
// missing cell reads as empty. image indexes ListModel::images; as it starts at 0, a row inserted
// without an image shows the first one if there is one.
struct Row {
  std::vector<std::string> texts;
  LPARAM data = 0;
  int image = 0;
  bool checked = false;
};

// Null when the handle no longer leads to a window or leads to one of another class. Callbacks and
// paint code hold handles and come through here instead of keeping a pointer.
CListCtrl* ListOf(HWND h) { return dynamic_cast<CListCtrl*>(CWnd::FromHandle(h)); }

// The rows of a list: its own, or a count whose cells come from LVN_GETDISPINFO.
class ListModel : public QAbstractItemModel {
 public:
  HWND list = nullptr;
  bool ownerData = false;
  bool checkBoxes = false;
  std::vector<Column> columns;
  std::vector<Row> rows;
  // Counts only with ownerData, where rows stays empty because InsertItem refuses to add to it.
  int ownerCount = 0;
  std::vector<CImage> images;

  // The row's small image, or null.
  const CImage* ImageOf(int row) const {
    if (ownerData || row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
    const int i = rows[static_cast<std::size_t>(row)].image;
    // The pointer aims into images, so it holds only until SetSmallImages replaces that vector.
    return i >= 0 && i < static_cast<int>(images.size()) ? &images[static_cast<std::size_t>(i)] : nullptr;
  }

  int Count() const { return ownerData ? ownerCount : static_cast<int>(rows.size()); }

  std::string Text(int row, int column) const {
    if (!ownerData) {
      if (row < 0 || row >= static_cast<int>(rows.size())) return {};
      const auto& texts = rows[static_cast<std::size_t>(row)].texts;
      return column >= 0 && column < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(column)] : std::string();
    }
    CListCtrl* l = ListOf(list);
    if (l == nullptr) return {};
    // The parent may write into buffer or point pszText at text of its own; either way the text is
    // copied before buffer goes out of scope. A parent that does nothing leaves the zeroed buffer
    // and so an empty cell. This runs for every read of a cell, painting included, so the parent's
    // handler should be quick.
    char buffer[1024] = {};
    NMLVDISPINFO info;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = row;
    info.item.iSubItem = column;
    info.item.pszText = buffer;
    info.item.cchTextMax = static_cast<int>(sizeof buffer);
    l->NotifyParent(info.hdr, LVN_GETDISPINFO);
    return info.item.pszText != nullptr ? std::string(info.item.pszText) : std::string();
  }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
    // Out-of-range cells give an invalid index, which callers such as SetItemText test instead of
    // checking the column themselves.
    if (parent.isValid() || row < 0 || row >= Count() || column < 0 || column >= static_cast<int>(columns.size()))
      return {};
    return createIndex(row, column);
  }
  // The list is flat: no index has a parent, and rowCount is 0 below any valid index.
  QModelIndex parent(const QModelIndex&) const override { return {}; }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Count(); }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    switch (role) {
      case Qt::DisplayRole: return QString::fromStdString(Text(index.row(), index.column()));
      case Qt::TextAlignmentRole: return AlignmentOf(columns[static_cast<std::size_t>(index.column())].format);
      // Image and check box belong to column 0 alone, and an owner-data list has neither.
      case Qt::DecorationRole:
        if (const CImage* image = index.column() == 0 ? ImageOf(index.row()) : nullptr) return image->GetQImage();
        return {};
      case Qt::CheckStateRole:
        if (checkBoxes && index.column() == 0 && !ownerData)
          return rows[static_cast<std::size_t>(index.row())].checked ? Qt::Checked : Qt::Unchecked;
        return {};
      default: return {};
    }
  }

  // A click on the box and SetItemState both end up here, so the parent hears of either in the
  // same way. Setting the value a row already has succeeds without a notification. Checking a row
  // reports old state 0x1000 and new state 0x2000; unchecking swaps the two.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::CheckStateRole || !checkBoxes || ownerData || !index.isValid()) return false;
    Row& row = rows[static_cast<std::size_t>(index.row())];
    const bool checked = value.toInt() == Qt::Checked;
    if (row.checked == checked) return true;
    row.checked = checked;
    // The row is changed before the view and the parent are told, so both read the new state.
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    if (CListCtrl* l = ListOf(list)) {
      NMLISTVIEW nm;
      nm.iItem = index.row();
      nm.uChanged = LVIF_STATE;
      nm.uOldState = checked ? 0x1000 : 0x2000;
      nm.uNewState = checked ? 0x2000 : 0x1000;
      nm.lParam = row.data;
      l->NotifyParent(nm.hdr, LVN_ITEMCHANGED);
    }
    return true;
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // ItemNeverHasChildren tells the view that it need not look for child rows.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (checkBoxes && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
  }

  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns.size())) return {};
    const Column& c = columns[static_cast<std::size_t>(section)];
    switch (role) {
      case Qt::DisplayRole: return c.text;
      case Qt::TextAlignmentRole: return AlignmentOf(c.format);
      case kHeaderFormatRole: return c.format;
      case kHeaderParamRole: return static_cast<qlonglong>(c.param);
      default: return {};
    }
  }

  // The way back from the header view into columns. A role other than text, format and param is
  // refused, and an accepted one is announced so that the header redraws.
  bool setHeaderData(int section, Qt::Orientation o, const QVariant& value, int role) override {
    if (o != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns.size())) return false;
    Column& c = columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole || role == Qt::EditRole) c.text = value.toString();
    else if (role == kHeaderFormatRole) c.format = value.toInt();
    else if (role == kHeaderParamRole) c.param = static_cast<LPARAM>(value.toLongLong());
    else return false;
    Q_EMIT headerDataChanged(o, section, section);
    return true;
  }

  static QVariant AlignmentOf(int format) {
    // The low two bits of the format hold the alignment; the mask keeps other format flags out of
    // the comparison.
    const int h = (format & 0x3) == LVCFMT_RIGHT ? Qt::AlignRight : (format & 0x3) == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
    return QVariant::fromValue(h | Qt::AlignVCenter);
  }

  using QAbstractItemModel::beginInsertRows;
  using QAbstractItemModel::beginRemoveRows;
  using QAbstractItemModel::beginResetModel;
  using QAbstractItemModel::endInsertRows;
  using QAbstractItemModel::endRemoveRows;
  using QAbstractItemModel::endResetModel;
  using QAbstractItemModel::beginInsertColumns;
  using QAbstractItemModel::endInsertColumns;
  using QAbstractItemModel::beginRemoveColumns;
  using QAbstractItemModel::endRemoveColumns;
};

}  // namespace

// What the public methods share with the view and the delegate during painting. model is a plain
// pointer because the view owns the model. dc and frame belong to a single paint pass: dc points
// to a local of ListView::paintEvent and is reset when a pass ends normally.
struct CListCtrl::State {
  ListModel* model = nullptr;
  // Custom draw of the paint pass under way.
  LRESULT prepaint = CDRF_DODEFAULT;
  // Goes up with each paint. itemRow and itemPass record which row in which pass the stored answer
  // and colours were given for; -1 matches no row and no pass.
  int pass = 0;
  int itemRow = -1;
  int itemPass = -1;
  LRESULT itemAnswer = CDRF_DODEFAULT;
  COLORREF itemText = 0;
  COLORREF itemBk = 0;
  QImage frame;
  CDC* dc = nullptr;
  int rowHeight = 0;  // 0: the style's
};

namespace {

// Paints cells through the custom-draw notifications when the owner asks for them.
class ListDelegate : public QStyledItemDelegate {
 public:
  // The view owns its delegate.
  ListDelegate(HWND list, QObject* view) : QStyledItemDelegate(view), m_list(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    CListCtrl* l = ListOf(m_list);
    CListCtrl::State* st = l != nullptr ? l->m_stateForPaint : nullptr;
    // Only the height is replaced. The view uses uniform row heights, so one answer serves for all
    // rows.
    if (st != nullptr && st->rowHeight > 0) return QSize(QStyledItemDelegate::sizeHint(option, index).width(), st->rowHeight);
    return QStyledItemDelegate::sizeHint(option, index);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    CListCtrl* l = ListOf(m_list);
    CListCtrl::State* st = l != nullptr ? l->m_stateForPaint : nullptr;
    // Outside a pass, or when the parent did not ask for item notifications, Qt paints the cell
    // straight to the viewport.
    if (st == nullptr || st->dc == nullptr || !(st->prepaint & CDRF_NOTIFYITEMDRAW)) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const int row = index.row();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const COLORREF defText = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : l->GetTextColor();
    const COLORREF defBk = selected ? GetSysColor(COLOR_HIGHLIGHT) : l->GetBkColor();
    const QRect rect = option.rect;
    // QRect's right and bottom lie inside the rectangle, CRect's just outside: a cell at x 10 with
    // width 50 has right() 59 and needs 60 here.
    CRect cell(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    const HWND h = m_list;
    // The view calls paint once per cell, but the parent is asked once per row and pass. In a row
    // of four columns the first cell painted sends the notification and the other three reuse the
    // answer and colours.
    if (st->itemRow != row || st->itemPass != st->pass) {
      st->itemRow = row;
      st->itemPass = st->pass;
      NMLVCUSTOMDRAW cd;
      cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
      cd.nmcd.hdc = st->dc->GetSafeHdc();
      l->GetItemRect(row, &cd.nmcd.rc, LVIR_BOUNDS);
      cd.nmcd.dwItemSpec = static_cast<UINT_PTR>(row);
      cd.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | ((option.state & QStyle::State_HasFocus) ? CDIS_FOCUS : 0);
      cd.nmcd.lItemlParam = static_cast<LPARAM>(l->GetItemData(row));
      // The defaults go out in the structure and whatever the parent leaves there is read back, so
      // a parent that changes nothing gets the usual colours.
      cd.clrText = defText;
      cd.clrTextBk = defBk;
      st->itemAnswer = l->NotifyParent(cd.nmcd.hdr, NM_CUSTOMDRAW);
      // The handler may have destroyed the window, and l and st with it, so neither may be touched
      // after a failed test.
      if (!IsWindow(h)) return;
      st->itemText = cd.clrText;
      st->itemBk = cd.clrTextBk;
    }
    // The parent has drawn the row into the frame itself, so this cell only needs its part copied.
    if (st->itemAnswer & CDRF_SKIPDEFAULT) {
      CopyFrame(painter, st, rect);
      return;
    }
    COLORREF text = st->itemText;
    COLORREF bk = st->itemBk;
    LRESULT answer = CDRF_DODEFAULT;
    // The cell starts from the row's colours. Changes made by the parent go into the local text
    // and bk, so they hold for this cell and don't leak into the next one.
    if (st->itemAnswer & CDRF_NOTIFYSUBITEMDRAW) {
      NMLVCUSTOMDRAW cd;
      cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
      cd.nmcd.hdc = st->dc->GetSafeHdc();
      cd.nmcd.rc = cell;
      cd.nmcd.dwItemSpec = static_cast<UINT_PTR>(row);
      cd.nmcd.lItemlParam = static_cast<LPARAM>(l->GetItemData(row));
      cd.iSubItem = index.column();
      cd.clrText = text;
      cd.clrTextBk = bk;
      // Filled before asking, so that a parent that draws the cell itself starts on the row's
      // background. If it doesn't skip the default, the cell is filled again below, since bk may
      // have changed.
      st->dc->FillSolidRect(&cell, bk);
      answer = l->NotifyParent(cd.nmcd.hdr, NM_CUSTOMDRAW);
      if (!IsWindow(h)) return;
      text = cd.clrText;
      bk = cd.clrTextBk;
    }
    if (!(answer & CDRF_SKIPDEFAULT)) {
      st->dc->FillSolidRect(&cell, bk);
      st->dc->SetTextColor(text);
      st->dc->SetBkMode(TRANSPARENT);
      CRect textRect = cell;
      const auto* model = static_cast<const ListModel*>(index.model());
      if (const CImage* image = index.column() == 0 ? model->ImageOf(row) : nullptr) {
        // Centred vertically: in a cell 20 high an image of 16 starts 2 below the top. The text
        // then moves right by the image's width plus 2.
        image->Draw(st->dc, cell.left + 2, cell.top + (cell.Height() - image->GetHeight()) / 2);
        textRect.left += image->GetWidth() + 2;
      }
      textRect.DeflateRect(4, 0);
      const int format = index.model()->headerData(index.column(), Qt::Horizontal, kHeaderFormatRole).toInt() & 0x3;
      const UINT align = format == LVCFMT_RIGHT ? DT_RIGHT : format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
      st->dc->DrawText(index.data().toString().toStdString(), &textRect,
                       DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | align);
    }
    CopyFrame(painter, st, rect);
  }

 private:
  static void CopyFrame(QPainter* painter, CListCtrl::State* st, const QRect& rect) {
    // The device context draws into the same frame, so its painter is let go before the image is
    // read. The frame is as large as the viewport, so source and target use the same coordinates.
    wndlayer::ReleasePainter(&st->frame);
    painter->drawImage(rect.topLeft(), st->frame, rect);
  }

  HWND m_list;
};

// The view: a flat tree view that announces its paint passes for custom draw.
class ListView : public QTreeView {
 public:
  HWND list = nullptr;

 protected:
  // One paint pass: make a frame, ask the parent, let QTreeView paint the cells through
  // ListDelegate, then finish. The answer to CDDS_PREPAINT decides whether the delegate sends item
  // notifications and whether a closing one follows.
  void paintEvent(QPaintEvent* e) override {
    CListCtrl* l = ListOf(list);
    CListCtrl::State* st = l != nullptr ? l->m_stateForPaint : nullptr;
    if (st == nullptr) {
      QTreeView::paintEvent(e);
      return;
    }
    // A new number makes the row answer kept from the last paint stale, even when the same row
    // comes first again.
    ++st->pass;
    st->frame = QImage(viewport()->size(), QImage::Format_RGB32);
    st->frame.fill(ToQColor(l->GetBkColor()));
    CDC dc;
    dc.AttachImage(&st->frame);
    st->dc = &dc;
    NMLVCUSTOMDRAW cd;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.hdc = dc.GetSafeHdc();
    cd.nmcd.rc = CRect(0, 0, viewport()->width(), viewport()->height());
    const HWND h = list;
    st->prepaint = l->NotifyParent(cd.nmcd.hdr, NM_CUSTOMDRAW);
    if (!IsWindow(h)) return;
    QTreeView::paintEvent(e);
    // The parent draws its last layer into the frame after the cells, so the whole frame is copied
    // to the viewport once more.
    if (IsWindow(h) && (st->prepaint & CDRF_NOTIFYPOSTPAINT)) {
      cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
      l->NotifyParent(cd.nmcd.hdr, NM_CUSTOMDRAW);
      wndlayer::ReleasePainter(&st->frame);
      QPainter(viewport()).drawImage(0, 0, st->frame);
    }
    if (IsWindow(h)) {
      // dc is a local, so the shared pointer is cleared before it goes away; the delegate takes a
      // null dc as "no pass under way".
      st->dc = nullptr;
      dc.DeleteDC();
    }
  }
};

// Builds the click notification from a viewport point. Beside or below the rows iItem is -1, and
// lParam is left as the structure's constructor set it.
NMITEMACTIVATE ActivateAt(CListCtrl* l, QPoint p, UINT keyFlags) {
  NMITEMACTIVATE nm;
  LVHITTESTINFO hit;
  hit.pt = CPoint(p.x(), p.y());
  l->SubItemHitTest(&hit);
  nm.iItem = hit.iItem;
  nm.iSubItem = hit.iSubItem;
  nm.ptAction = hit.pt;
  nm.uKeyFlags = keyFlags;
  if (hit.iItem >= 0) nm.lParam = static_cast<LPARAM>(l->GetItemData(hit.iItem));
  return nm;
}

}  // namespace

CListCtrl::CListCtrl()
    : m_state(std::make_unique<State>()), m_bkColor(GetSysColor(COLOR_WINDOW)), m_textColor(GetSysColor(COLOR_WINDOWTEXT)) {}

CListCtrl::~CListCtrl() {
  // The window goes first, while m_state still exists for the view and its painting.
  if (m_hWnd != nullptr) DestroyWindow();
}

QTreeView* CListCtrl::View() const { return static_cast<QTreeView*>(GetWidget()); }

BOOL CListCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  auto* view = new ListView;
  auto* model = new ListModel;
  // The view owns the model, so both are deleted together.
  model->setParent(view);
  model->ownerData = (style & LVS_OWNERDATA) != 0;
  view->setHeader(MakeListHeaderView());
  view->setModel(model);
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  // Lets the view measure one row instead of all, which matters for large owner-data lists.
  view->setUniformRowHeights(true);
  view->setVerticalScrollBar(new CBandedScrollBar(Qt::Vertical));
  view->setAllColumnsShowFocus(true);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setTextElideMode(Qt::ElideRight);
  view->header()->setSectionsMovable(false);
  if (style & LVS_NOCOLUMNHEADER) view->setHeaderHidden(true);
  view->header()->setSectionsClickable((style & LVS_NOSORTHEADER) == 0);
  m_state->model = model;
  if (!CreateControl(view, "SysListView32", style, rect, parent, id)) return FALSE;
  // The handle exists only after CreateControl, so the model, the view and the delegate get it
  // here. Until m_stateForPaint is set below, ListView paints without custom draw.
  model->list = m_hWnd;
  view->list = m_hWnd;
  view->setItemDelegate(new ListDelegate(m_hWnd, view));
  m_stateForPaint = m_state.get();
  // The colour was kept since construction; now there is a view whose palette can take it.
  SetBkColor(m_bkColor);
  HWND self = m_hWnd;
  // Sends one LVN_ITEMCHANGED per row, deselected rows first. Going from row 2 to row 5 reports
  // row 2 with old state LVIS_SELECTED and new state 0, then row 5 with these swapped. The window
  // is tested before each row, because the parent may close it in answer to any of them.
  QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                   [self](const QItemSelection& selected, const QItemSelection& deselected) {
                     CListCtrl* l = ListOf(self);
                     if (l == nullptr) return;
                     auto send = [&](const QItemSelection& sel, bool on) {
                       for (const QItemSelectionRange& range : sel) {
                         for (int row = range.top(); row <= range.bottom() && IsWindow(self); ++row) {
                           NMLISTVIEW nm;
                           nm.iItem = row;
                           nm.uChanged = LVIF_STATE;
                           const UINT focus = l->View()->currentIndex().row() == row ? LVIS_FOCUSED : 0;
                           nm.uOldState = on ? 0 : LVIS_SELECTED;
                           nm.uNewState = on ? (LVIS_SELECTED | focus) : 0;
                           nm.lParam = static_cast<LPARAM>(l->GetItemData(row));
                           l->NotifyParent(nm.hdr, LVN_ITEMCHANGED);
                         }
                       }
                     };
                     send(deselected, false);
                     if (IsWindow(self)) send(selected, true);
                   });
  ForwardViewportEvents();
  return TRUE;
}

void CListCtrl::ForwardViewportEvents() {
  HWND self = m_hWnd;
  // The callbacks capture the handle rather than this. The code that RouteItemViewInput picks,
  // such as NM_CLICK, is passed on unchanged as the notification code.
  RouteItemViewInput(
      *this, View(),
      [self](UINT code, QPoint point, UINT flags) {
        if (CListCtrl* l = ListOf(self)) {
          NMITEMACTIVATE nm = ActivateAt(l, point, flags);
          l->NotifyParent(nm.hdr, code);
        }
      },
      [self](UINT vk) {
        if (CListCtrl* l = ListOf(self)) {
          NMLVKEYDOWN nm;
          nm.wVKey = static_cast<WORD>(vk);
          l->NotifyParent(nm.hdr, LVN_KEYDOWN);
        }
      });
}

// Replaces the whole style word and returns the old one. Check marks live in the rows, so they
// survive LVS_EX_CHECKBOXES being switched off and on again.
DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
  const DWORD old = m_exStyle;
  m_exStyle = exStyle;
  if (QTreeView* v = View()) {
    m_state->model->checkBoxes = (exStyle & LVS_EX_CHECKBOXES) != 0;
    v->viewport()->update();
  }
  return old;
}

// The palette serves what Qt paints, while the stored value serves custom draw and calls made
// before Create.
COLORREF CListCtrl::SetBkColor(COLORREF color) {
  const COLORREF old = m_bkColor;
  m_bkColor = color;
  if (QTreeView* v = View()) {
    QPalette pal = v->palette();
    pal.setColor(QPalette::Base, ToQColor(color));
    v->setPalette(pal);
  }
  return old;
}

COLORREF CListCtrl::SetTextColor(COLORREF color) {
  const COLORREF old = m_textColor;
  m_textColor = color;
  if (QTreeView* v = View()) {
    QPalette pal = v->palette();
    pal.setColor(QPalette::Text, ToQColor(color));
    v->setPalette(pal);
  }
  return old;
}

// There is no separate colour behind the text: this changes the background of the whole list and
// returns the previous one.
COLORREF CListCtrl::SetTextBkColor(COLORREF color) { return SetBkColor(color); }

void CListCtrl::SetRowHeight(int height) {
  // Zero or less goes back to the style's height. The new layout makes the view ask the delegate's
  // sizeHint again.
  m_state->rowHeight = std::max(0, height);
  if (QTreeView* v = View()) v->doItemsLayout();
}

// The position is clamped, and the one really used is returned: column 9 in a list of three
// becomes 3. The last parameter is ignored.
int CListCtrl::InsertColumn(int column, const std::string& heading, int format, int width, int) {
  ListModel* m = m_state->model;
  if (m == nullptr) return -1;
  const int at = std::clamp(column, 0, static_cast<int>(m->columns.size()));
  m->beginInsertColumns({}, at, at);
  m->columns.insert(m->columns.begin() + at, Column{QString::fromStdString(heading), format, 0});
  // Cells move along with their columns: with texts A, B, C and a new column at 1, the row becomes
  // A, empty, B, C. Rows that end before the new column need nothing, since their missing cells
  // read as empty.
  for (Row& r : m->rows)
    if (static_cast<int>(r.texts.size()) > at) r.texts.insert(r.texts.begin() + at, std::string());
  m->endInsertColumns();
  // The header has the section only after endInsertColumns, so the width can't be set earlier. A
  // negative width becomes 100.
  View()->header()->resizeSection(at, width >= 0 ? width : 100);
  return at;
}

BOOL CListCtrl::DeleteColumn(int column) {
  ListModel* m = m_state->model;
  if (m == nullptr || column < 0 || column >= static_cast<int>(m->columns.size())) return FALSE;
  m->beginRemoveColumns({}, column, column);
  m->columns.erase(m->columns.begin() + column);
  // Removes the cell from each row that reaches that far, so that later texts stay under their own
  // headings.
  for (Row& r : m->rows)
    if (static_cast<int>(r.texts.size()) > column) r.texts.erase(r.texts.begin() + column);
  m->endRemoveColumns();
  return TRUE;
}

int CListCtrl::GetColumnCount() const { return m_state->model != nullptr ? static_cast<int>(m_state->model->columns.size()) : 0; }

BOOL CListCtrl::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= GetColumnCount()) return FALSE;
  // Both special widths are handled alike, by fitting the column to its contents.
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) View()->resizeColumnToContents(column);
  else View()->header()->resizeSection(column, width);
  return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const {
  return column >= 0 && column < GetColumnCount() ? View()->header()->sectionSize(column) : 0;
}

// Attaches the built-in m_ownHeader on the first call, unless SubclassHeader has already put
// another object in place. The result is null before the view exists or when attaching fails.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
  if (m_header == nullptr && View() != nullptr && SubclassHeader(m_ownHeader)) return m_header;
  return m_header;
}

// Succeeds once per list; a later call is refused. Only the address is kept, so header must
// outlive its use here.
BOOL CListCtrl::SubclassHeader(CHeaderCtrl& header) {
  if (m_header != nullptr || View() == nullptr) return FALSE;
  if (!header.Attach(View()->header(), this)) return FALSE;
  m_header = &header;
  return TRUE;
}

BOOL CListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // Only messages from the attached header are treated here; the rest go to the base class.
  if (m_header == nullptr || hdr == nullptr || hdr->hwndFrom != m_header->m_hWnd)
    return CCtrlBase::OnNotify(wParam, lParam, result);
  // The header's notifications: a click becomes LVN_COLUMNCLICK; the others go on to the parent.
  HWND self = m_hWnd;
  if (hdr->code == HDN_ITEMCLICK) {
    NMLISTVIEW nm;
    // No row is involved, so iItem is -1 and the clicked column travels in iSubItem.
    nm.iItem = -1;
    nm.iSubItem = reinterpret_cast<NMHEADER*>(lParam)->iItem;
    NotifyParent(nm.hdr, LVN_COLUMNCLICK);
    return TRUE;
  }
  // The message is passed on unchanged, so the parent sees the header's notification as sent, and
  // its answer goes back through result.
  if (CWnd* parent = GetParent(); parent != nullptr && IsWindow(self)) *result = parent->SendMessage(WM_NOTIFY, wParam, lParam);
  return TRUE;
}

int CListCtrl::InsertItem(int item, const std::string& text) { return InsertItem(LVIF_TEXT, item, text, 0, 0, 0, 0); }

int CListCtrl::InsertItem(const LVITEM* item) {
  if (item == nullptr) return -1;
  // A missing text, by mask or by null pointer, becomes an empty one.
  return InsertItem(item->mask, item->iItem, (item->mask & LVIF_TEXT) && item->pszText != nullptr ? item->pszText : "",
                    item->state, item->stateMask, item->iImage, item->lParam);
}

// The other overloads end here. The position is clamped, so any large number appends: 1000 in a
// list of 12 rows returns 12. An owner-data list refuses and returns -1.
int CListCtrl::InsertItem(UINT mask, int item, const std::string& text, UINT state, UINT stateMask, int image, LPARAM lParam) {
  ListModel* m = m_state->model;
  if (m == nullptr || m->ownerData) return -1;
  const int at = std::clamp(item, 0, static_cast<int>(m->rows.size()));
  Row row;
  // At least one cell is made, so texts[0] exists even before any column does.
  row.texts.resize(std::max<std::size_t>(1, m->columns.size()));
  row.texts[0] = text;
  if (mask & LVIF_PARAM) row.data = lParam;
  if (mask & LVIF_IMAGE) row.image = image;
  m->beginInsertRows({}, at, at);
  m->rows.insert(m->rows.begin() + at, std::move(row));
  m->endInsertRows();
  NMLISTVIEW nm;
  nm.iItem = at;
  // Read before the notification, since the parent may change the rows while handling it.
  nm.lParam = m->rows[static_cast<std::size_t>(at)].data;
  HWND self = m_hWnd;
  NotifyParent(nm.hdr, LVN_INSERTITEM);
  // State comes after LVN_INSERTITEM, so the parent knows the row before it hears of a selection
  // or check in it.
  if (IsWindow(self) && (mask & LVIF_STATE)) SetItemState(at, state, stateMask);
  return at;
}

BOOL CListCtrl::SetItemText(int item, int subItem, const std::string& text) {
  ListModel* m = m_state->model;
  if (m == nullptr || m->ownerData || item < 0 || item >= static_cast<int>(m->rows.size()) || subItem < 0) return FALSE;
  auto& texts = m->rows[static_cast<std::size_t>(item)].texts;
  // A row grows on demand: with one text, subItem 3 makes it four, the two between being empty. A
  // subItem without a column is stored too, but has no valid index and causes no repaint.
  if (subItem >= static_cast<int>(texts.size())) texts.resize(static_cast<std::size_t>(subItem) + 1);
  texts[static_cast<std::size_t>(subItem)] = text;
  const QModelIndex index = m->index(item, subItem);
  if (index.isValid()) Q_EMIT m->dataChanged(index, index, {Qt::DisplayRole});
  return TRUE;
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
  // In an owner-data list this asks the parent with LVN_GETDISPINFO.
  return m_state->model != nullptr ? m_state->model->Text(item, subItem) : std::string();
}

BOOL CListCtrl::SetItemData(int item, UINT_PTR data) {
  ListModel* m = m_state->model;
  if (m == nullptr || m->ownerData || item < 0 || item >= static_cast<int>(m->rows.size())) return FALSE;
  // The value isn't displayed, so the view is not told.
  m->rows[static_cast<std::size_t>(item)].data = static_cast<LPARAM>(data);
  return TRUE;
}

BOOL CListCtrl::SetItemImage(int item, int image) {
  ListModel* m = m_state->model;
  if (m == nullptr || m->ownerData || item < 0 || item >= static_cast<int>(m->rows.size())) return FALSE;
  m->rows[static_cast<std::size_t>(item)].image = image;
  const QModelIndex index = m->index(item, 0);
  if (index.isValid()) Q_EMIT m->dataChanged(index, index, {Qt::DecorationRole});
  return TRUE;
}

int CListCtrl::GetItemImage(int item) const {
  ListModel* m = m_state->model;
  if (m == nullptr || m->ownerData || item < 0 || item >= static_cast<int>(m->rows.size())) return 0;
  return m->rows[static_cast<std::size_t>(item)].image;
}

void CListCtrl::SetSmallImages(std::vector<CImage> images) {
  if (ListModel* m = m_state->model) {
    // Rows keep their image numbers, which now refer to the new set; a number outside it shows no
    // image.
    m->images = std::move(images);
    if (QTreeView* v = View()) v->viewport()->update();
  }
}

UINT_PTR CListCtrl::GetItemData(int item) const {
  ListModel* m = m_state->model;
  // An owner-data list stores no values, so its notifications carry 0 in lParam.
  if (m == nullptr || m->ownerData || item < 0 || item >= static_cast<int>(m->rows.size())) return 0;
  return static_cast<UINT_PTR>(m->rows[static_cast<std::size_t>(item)].data);
}

BOOL CListCtrl::DeleteItem(int item) {
  ListModel* m = m_state->model;
  if (m == nullptr || item < 0 || item >= m->Count()) return FALSE;
  HWND self = m_hWnd;
  // The parent hears of the deletion while the row and its data are still there, so it can release
  // what lParam stands for. Only then is the row removed.
  NMLISTVIEW nm;
  nm.iItem = item;
  nm.lParam = static_cast<LPARAM>(GetItemData(item));
  NotifyParent(nm.hdr, LVN_DELETEITEM);
  if (!IsWindow(self)) return FALSE;
  m->beginRemoveRows({}, item, item);
  // An owner-data list has no row to erase; lowering the count is the whole change.
  if (m->ownerData) --m->ownerCount;
  else m->rows.erase(m->rows.begin() + item);
  m->endRemoveRows();
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  ListModel* m = m_state->model;
  if (m == nullptr) return FALSE;
  HWND self = m_hWnd;
  NMLISTVIEW all;
  // A nonzero answer means that the parent wants no LVN_DELETEITEM for the single rows.
  const BOOL quiet = static_cast<BOOL>(NotifyParent(all.hdr, LVN_DELETEALLITEMS));
  // The count and the window are read again at each step, as the handler may change either. Rows
  // stay in place until the loop is over.
  for (int i = 0; !quiet && i < m->Count() && IsWindow(self); ++i) {
    NMLISTVIEW nm;
    nm.iItem = i;
    nm.lParam = static_cast<LPARAM>(GetItemData(i));
    NotifyParent(nm.hdr, LVN_DELETEITEM);
  }
  if (!IsWindow(self)) return FALSE;
  m->beginResetModel();
  m->rows.clear();
  m->ownerCount = 0;
  m->endResetModel();
  return TRUE;
}

int CListCtrl::GetItemCount() const { return m_state->model != nullptr ? m_state->model->Count() : 0; }

void CListCtrl::SetItemCount(int count) { SetItemCountEx(count); }

// Only the difference is announced, so rows that remain keep their selection: 100 to 120 inserts
// rows 100 to 119, and 120 to 50 removes 50 to 119. A list with rows of its own refuses, and the
// second parameter is ignored.
BOOL CListCtrl::SetItemCountEx(int count, DWORD) {
  ListModel* m = m_state->model;
  if (m == nullptr || !m->ownerData) return FALSE;
  count = std::max(0, count);
  if (count > m->ownerCount) {
    m->beginInsertRows({}, m->ownerCount, count - 1);
    m->ownerCount = count;
    m->endInsertRows();
  } else if (count < m->ownerCount) {
    m->beginRemoveRows({}, count, m->ownerCount - 1);
    m->ownerCount = count;
    m->endRemoveRows();
  }
  // The texts behind the remaining rows may differ now, even when the count is the same.
  View()->viewport()->update();
  return TRUE;
}

// Changes only the bits named in mask. A negative item means all rows, and then only LVIS_SELECTED
// is acted on.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  QTreeView* v = View();
  ListModel* m = m_state->model;
  if (v == nullptr || m == nullptr || item >= m->Count()) return FALSE;
  QItemSelectionModel* sel = v->selectionModel();
  if (item < 0) {  // every item
    if (mask & LVIS_SELECTED) {
      if (state & LVIS_SELECTED) v->selectAll();
      else sel->clearSelection();
    }
    return TRUE;
  }
  const QModelIndex index = m->index(item, 0);
  if (mask & LVIS_FOCUSED) {
    // NoUpdate moves the focus without touching the selection, which has its own bit below.
    if (state & LVIS_FOCUSED) sel->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else if (v->currentIndex().row() == item) sel->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
  }
  if (mask & LVIS_SELECTED) {
    // The selection model doesn't enforce the view's single mode by itself, so the old row is
    // cleared along with selecting the new one.
    const bool single = v->selectionMode() == QAbstractItemView::SingleSelection;
    const auto flags = (state & LVIS_SELECTED) ? (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select)
                                               : QItemSelectionModel::Deselect;
    sel->select(index, flags | QItemSelectionModel::Rows);
  }
  // Only 0x2000 counts as checked; any other state image unchecks the row. setData does nothing
  // while check boxes are off.
  if ((mask & LVIS_STATEIMAGEMASK) && !m->ownerData)
    m->setData(index, (state & LVIS_STATEIMAGEMASK) == 0x2000 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
  return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  QTreeView* v = View();
  ListModel* m = m_state->model;
  if (v == nullptr || m == nullptr || item < 0 || item >= m->Count()) return 0;
  UINT state = 0;
  if (v->selectionModel()->isRowSelected(item, {})) state |= LVIS_SELECTED;
  if (v->currentIndex().row() == item) state |= LVIS_FOCUSED;
  // Rows have check bits only while check boxes are on, so GetCheck is false without them.
  if (m->checkBoxes && !m->ownerData) state |= m->rows[static_cast<std::size_t>(item)].checked ? 0x2000 : 0x1000;
  return state & mask;
}

// Looks strictly after start, so -1 begins at row 0. With both flags a row must be selected and
// focused; with neither, the next row is returned. It gives -1 at the end.
int CListCtrl::GetNextItem(int start, UINT flags) const {
  const int n = GetItemCount();
  for (int i = std::max(0, start + 1); i < n; ++i) {
    if ((flags & LVNI_SELECTED) && !(GetItemState(i, LVIS_SELECTED))) continue;
    if ((flags & LVNI_FOCUSED) && !(GetItemState(i, LVIS_FOCUSED))) continue;
    return i;
  }
  return -1;
}

UINT CListCtrl::GetSelectedCount() const {
  QTreeView* v = View();
  return v != nullptr ? static_cast<UINT>(v->selectionModel()->selectedRows().size()) : 0;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  // A position is the row plus 1, because row 0 would otherwise be the null that means "no more".
  return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(first) + 1);
}

// Returns the row that pos stands for and moves pos to the next selected one. With rows 0 and 4
// selected, pos 1 returns 0 and becomes 5; then 5 returns 4 and pos becomes null. The next row is
// looked up at that moment, so deselecting rows within the loop is taken into account.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int item = static_cast<int>(reinterpret_cast<std::uintptr_t>(pos)) - 1;
  const int next = GetNextItem(item, LVNI_SELECTED);
  pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(next) + 1);
  return item;
}

BOOL CListCtrl::SetCheck(int item, BOOL check) {
  // Takes the same way as a click, so a real change sends LVN_ITEMCHANGED.
  return SetItemState(item, check ? 0x2000 : 0x1000, LVIS_STATEIMAGEMASK);
}

BOOL CListCtrl::GetCheck(int item) const { return GetItemState(item, LVIS_STATEIMAGEMASK) == 0x2000; }

BOOL CListCtrl::EnsureVisible(int item, BOOL) {
  if (item < 0 || item >= GetItemCount()) return FALSE;
  View()->scrollTo(m_state->model->index(item, 0), QAbstractItemView::EnsureVisible);
  return TRUE;
}

int CListCtrl::GetTopIndex() const {
  const QModelIndex top = View()->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

int CListCtrl::GetCountPerPage() const {
  QTreeView* v = View();
  int rowHeight = GetItemCount() > 0 ? v->visualRect(m_state->model->index(GetTopIndex(), 0)).height() : 0;
  // Without a measurable row the height is estimated from the font, which also keeps the division
  // below from dividing by zero.
  if (rowHeight <= 0) rowHeight = v->fontMetrics().height() + 4;
  // The division drops a partly visible row: 205 pixels with rows of 20 give 10.
  return std::max(0, v->viewport()->height() / rowHeight);
}

BOOL CListCtrl::GetItemRect(int item, CRect* rect, UINT code) const {
  if (item < 0 || item >= GetItemCount() || GetColumnCount() == 0) return FALSE;
  QTreeView* v = View();
  QRect r = v->visualRect(m_state->model->index(item, 0));
  // The bounds reach to the end of the last column, less the horizontal scroll: 400 of columns
  // scrolled by 30 give right 369 here and 370 in the CRect.
  if (code == LVIR_BOUNDS) r.setRight(v->header()->length() - v->header()->offset() - 1);
  *rect = CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
  return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int code, CRect& rect) const {
  // For column 0, LVIR_BOUNDS means the whole row; other columns get only their own cell.
  if (subItem == 0 && code == LVIR_BOUNDS) return GetItemRect(item, &rect, LVIR_BOUNDS);
  if (item < 0 || item >= GetItemCount() || subItem < 0 || subItem >= GetColumnCount()) return FALSE;
  const QRect r = View()->visualRect(m_state->model->index(item, subItem));
  rect = CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
  return TRUE;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO info;
  info.pt = point;
  const int item = HitTest(&info);
  if (flags != nullptr) *flags = info.flags;
  return item;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const { return SubItemHitTest(info); }

// Both HitTest overloads come here, so they fill iSubItem too. A miss gives item -1 with subitem
// 0.
int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) const {
  const QModelIndex index = View()->indexAt(QPoint(info->pt.x, info->pt.y));
  info->iItem = index.isValid() ? index.row() : -1;
  info->iSubItem = index.isValid() ? index.column() : 0;
  info->flags = index.isValid() ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
  return info->iItem;
}

BOOL CListCtrl::RedrawItems(int first, int last) {
  QTreeView* v = View();
  if (v == nullptr) return FALSE;
  CRect a;
  CRect b;
  // Repaints the strip across the full width from the first row to the last. If either row has no
  // rectangle, for instance because it is out of range, the whole viewport is repainted.
  if (GetItemRect(first, &a, LVIR_BOUNDS) && GetItemRect(last, &b, LVIR_BOUNDS))
    v->viewport()->update(QRect(QPoint(0, a.top), QPoint(v->viewport()->width(), b.bottom)));
  else
    v->viewport()->update();
  return TRUE;
}

// Sorts a list of row numbers, then moves the rows and puts selection and focus back on the rows
// that had them. compare gets the two rows' item data, not their positions, and a stable sort
// leaves equal rows in their order.
BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, LPARAM sortData) {
  ListModel* m = m_state->model;
  if (m == nullptr || m->ownerData || compare == nullptr) return FALSE;
  QTreeView* v = View();
  const int n = static_cast<int>(m->rows.size());
  std::vector<int> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return compare(m->rows[static_cast<std::size_t>(a)].data, m->rows[static_cast<std::size_t>(b)].data, sortData) < 0;
  });
  // The reset below clears the selection model, so the selection and current row are saved first,
  // by old row number.
  std::vector<bool> selected(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) selected[static_cast<std::size_t>(i)] = v->selectionModel()->isRowSelected(i, {});
  const int current = v->currentIndex().row();
  std::vector<Row> rows;
  rows.reserve(m->rows.size());
  for (int i : order) rows.push_back(std::move(m->rows[static_cast<std::size_t>(i)]));
  // Without this the parent would get LVN_ITEMCHANGED for a selection that only moved. The view
  // misses those signals as well, hence the explicit update at the end.
  const QSignalBlocker quiet(v->selectionModel());
  m->beginResetModel();
  m->rows = std::move(rows);
  m->endResetModel();
  QItemSelection keep;
  for (int i = 0; i < n; ++i) {
    // order[i] is the old place of the row now at i. With order 2, 0, 1 and old row 2 selected,
    // the selection returns at row 0.
    const int from = order[static_cast<std::size_t>(i)];
    if (selected[static_cast<std::size_t>(from)]) keep.select(m->index(i, 0), m->index(i, m->columnCount() - 1));
    if (from == current) v->selectionModel()->setCurrentIndex(m->index(i, 0), QItemSelectionModel::NoUpdate);
  }
  v->selectionModel()->select(keep, QItemSelectionModel::Select);
  v->viewport()->update();
  return TRUE;
}

int NewlySelectedItem(LPARAM notify, UINT listId) {
  const auto* header = reinterpret_cast<const NMHDR*>(notify);
  // Source and code are checked before the cast below, since only LVN_ITEMCHANGED is known here to
  // carry an NMLISTVIEW.
  if (header == nullptr || header->idFrom != listId || header->code != LVN_ITEMCHANGED) return -1;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(notify);
  // Only the step from unselected to selected counts, so a check mark or a deselection gives -1.
  const bool selected = (change->uNewState & LVIS_SELECTED) != 0 && (change->uOldState & LVIS_SELECTED) == 0;
  return selected ? change->iItem : -1;
}

void CListCtrl::OnHScroll(UINT code, UINT pos, CWnd* bar) {
  // A non-null bar means that the message comes from a separate scroll bar control, not from the
  // list's own bar.
  if (bar == nullptr) ScrollWindowByCode(this, SB_HORZ, code, static_cast<int>(pos));
}

void CListCtrl::OnVScroll(UINT code, UINT pos, CWnd* bar) {
  if (bar == nullptr) ScrollWindowByCode(this, SB_VERT, code, static_cast<int>(pos));
}
