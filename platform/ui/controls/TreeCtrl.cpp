#include "platform/ui/controls/TreeCtrl.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <cstring>

#include "platform/ui/SystemMetrics.h"
#include "platform/ui/controls/ItemViewInput.h"
#include "platform/ui/QtColor.h"

namespace {

constexpr int kDataRole = Qt::UserRole;

CTreeCtrl* TreeOf(HWND h) { return dynamic_cast<CTreeCtrl*>(CWnd::FromHandle(h)); }


void FillItem(TVITEM& tv, QTreeWidgetItem* item) {
  tv.mask = TVIF_HANDLE | TVIF_PARAM;
  tv.hItem = CTreeCtrl::HandleOf(item);
  tv.lParam = item != nullptr ? static_cast<LPARAM>(item->data(0, kDataRole).toLongLong()) : 0;
}

// Asks the parent before the caret moves: TVN_SELCHANGING may keep the old selection.
class TreeSelection : public QItemSelectionModel {
 public:
  TreeSelection(QAbstractItemModel* model, QObject* parent) : QItemSelectionModel(model, parent) {}
  HWND tree = nullptr;

  bool asked = false;  // the caller asked TVN_SELCHANGING already

  void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
    if (index != currentIndex() && !asked && Vetoed(index)) {
      m_vetoed = index;
      return;
    }
    m_vetoed = QPersistentModelIndex();
    QItemSelectionModel::setCurrentIndex(index, command);
  }
  void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
    if (m_vetoed.isValid() && index == m_vetoed) return;
    QItemSelectionModel::select(index, command);
  }
  void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override {
    if (m_vetoed.isValid() && selection.contains(m_vetoed)) return;
    QItemSelectionModel::select(selection, command);
  }

 private:
  bool Vetoed(const QModelIndex& next) {
    CTreeCtrl* t = TreeOf(tree);
    auto* w = t != nullptr ? static_cast<QTreeWidget*>(t->GetWidget()) : nullptr;
    if (w == nullptr) return false;
    NMTREEVIEW nm;
    nm.action = t->m_selectionAction;
    FillItem(nm.itemOld, w->currentItem());
    FillItem(nm.itemNew, w->itemFromIndex(next));
    return t->NotifyParent(nm.hdr, TVN_SELCHANGING) != 0;
  }

  QPersistentModelIndex m_vetoed;
};

// Item colours from NM_CUSTOMDRAW, asked once per paint pass and item; clicks as the plain tree
// control takes them.
class TreeWidget : public QTreeWidget {
 public:
  HWND tree = nullptr;
  LRESULT prepaint = CDRF_DODEFAULT;

 protected:
  // A press selects the item under it alone, whatever keys are held; one on no item keeps the
  // selection.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override {
    if (event != nullptr && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
      return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
    return QTreeWidget::selectionCommand(index, event);
  }

  void paintEvent(QPaintEvent* e) override {
    if (CTreeCtrl* t = TreeOf(tree)) {
      NMTVCUSTOMDRAW cd;
      cd.nmcd.dwDrawStage = CDDS_PREPAINT;
      cd.nmcd.rc = CRect(0, 0, viewport()->width(), viewport()->height());
      prepaint = t->NotifyParent(cd.nmcd.hdr, NM_CUSTOMDRAW);
      if (!IsWindow(tree)) return;
    }
    QTreeWidget::paintEvent(e);
  }
};

class TreeDelegate : public QStyledItemDelegate {
 public:
  // The view owns its delegate.
  TreeDelegate(HWND tree, QObject* view) : QStyledItemDelegate(view), m_tree(tree) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    CTreeCtrl* t = TreeOf(m_tree);
    auto* w = t != nullptr ? static_cast<TreeWidget*>(t->GetWidget()) : nullptr;
    if (w == nullptr || !(w->prepaint & CDRF_NOTIFYITEMDRAW)) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QTreeWidgetItem* item = w->itemFromIndex(index);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    NMTVCUSTOMDRAW cd;
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    const QRect r = option.rect;
    cd.nmcd.rc = CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    cd.nmcd.dwItemSpec = reinterpret_cast<UINT_PTR>(item);
    cd.nmcd.uItemState = selected ? CDIS_SELECTED : 0;
    cd.nmcd.lItemlParam = static_cast<LPARAM>(index.data(kDataRole).toLongLong());
    const COLORREF defText = ToColorRef(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const COLORREF defBk = ToColorRef(option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
    cd.clrText = defText;
    cd.clrTextBk = defBk;
    for (QTreeWidgetItem* p = item != nullptr ? item->parent() : nullptr; p != nullptr; p = p->parent()) ++cd.iLevel;
    const LRESULT answer = t->NotifyParent(cd.nmcd.hdr, NM_CUSTOMDRAW);
    if (!IsWindow(m_tree) || (answer & CDRF_SKIPDEFAULT)) return;
    QStyleOptionViewItem opt = option;
    if (cd.clrText != defText) {
      opt.palette.setColor(QPalette::Text, ToQColor(cd.clrText));
      opt.palette.setColor(QPalette::HighlightedText, ToQColor(cd.clrText));
    }
    if (cd.clrTextBk != defBk) painter->fillRect(r, ToQColor(cd.clrTextBk));
    QStyledItemDelegate::paint(painter, opt, index);
  }

 private:
  HWND m_tree;
};

}  // namespace

CTreeCtrl::CTreeCtrl() = default;

CTreeCtrl::~CTreeCtrl() {
  m_labelEdit.reset();
  delete m_dragFrame.data();
  if (m_hWnd != nullptr) DestroyWindow();
}

QTreeWidget* CTreeCtrl::Tree() const { return static_cast<QTreeWidget*>(GetWidget()); }

QTreeWidgetItem* CTreeCtrl::ItemOf(HTREEITEM item) const {
  if (item == nullptr || item == TVI_ROOT || item == TVI_FIRST || item == TVI_LAST || item == TVI_SORT) return nullptr;
  return reinterpret_cast<QTreeWidgetItem*>(item);
}

BOOL CTreeCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  auto* tree = new TreeWidget;
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  tree->setRootIsDecorated((style & TVS_LINESATROOT) != 0 || (style & TVS_HASBUTTONS) != 0);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree->setExpandsOnDoubleClick(true);
  tree->setUniformRowHeights(true);
  auto* selection = new TreeSelection(tree->model(), tree);
  QItemSelectionModel* old = tree->selectionModel();
  tree->setSelectionModel(selection);
  delete old;
  if (!CreateControl(tree, "SysTreeView32", style, rect, parent, id)) return FALSE;
  HWND self = m_hWnd;
  tree->tree = self;
  selection->tree = self;
  tree->setItemDelegate(new TreeDelegate(self, tree));
  QObject::connect(selection, &QItemSelectionModel::currentChanged, tree, [self](const QModelIndex& now, const QModelIndex& before) {
    CTreeCtrl* t = TreeOf(self);
    if (t == nullptr || t->m_quietCaret) return;
    NMTREEVIEW nm;
    nm.action = t->m_selectionAction;
    FillItem(nm.itemOld, t->Tree()->itemFromIndex(before));
    FillItem(nm.itemNew, t->Tree()->itemFromIndex(now));
    t->NotifyParent(nm.hdr, TVN_SELCHANGED);
  });
  auto expandNote = [self](QTreeWidgetItem* item, bool expanding) {
    CTreeCtrl* t = TreeOf(self);
    if (t == nullptr || t->m_quietExpand) return;
    NMTREEVIEW nm;
    nm.action = expanding ? TVE_EXPAND : TVE_COLLAPSE;
    FillItem(nm.itemNew, item);
    nm.itemNew.state = expanding ? TVIS_EXPANDED : 0;
    if (t->NotifyParent(nm.hdr, TVN_ITEMEXPANDING) != 0) {
      if (!IsWindow(self)) return;
      t->m_quietExpand = true;
      item->setExpanded(!expanding);
      t->m_quietExpand = false;
      return;
    }
    if (IsWindow(self)) t->NotifyParent(nm.hdr, TVN_ITEMEXPANDED);
  };
  QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [expandNote](QTreeWidgetItem* i) { expandNote(i, true); });
  QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [expandNote](QTreeWidgetItem* i) { expandNote(i, false); });
  // The action of a selection change: by mouse or keyboard while such input is handled.
  struct ActionFilter : QObject {
    explicit ActionFilter(HWND h) : tree(h) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (CTreeCtrl* t = TreeOf(tree)) {
        if (e->type() == QEvent::MouseButtonPress) t->m_selectionAction = TVC_BYMOUSE;
        else if (e->type() == QEvent::KeyPress) t->m_selectionAction = TVC_BYKEYBOARD;
        else if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyRelease) t->m_selectionAction = TVC_UNKNOWN;
      }
      return false;
    }
    HWND tree;
  };
  auto* action = new ActionFilter(self);
  action->setParent(tree);
  tree->viewport()->installEventFilter(action);
  tree->installEventFilter(action);
  RouteItemViewInput(
      *this, tree,
      [self](UINT code, QPoint, UINT) {
        if (CTreeCtrl* t = TreeOf(self)) {
          NMHDR hdr;
          t->NotifyParent(hdr, code);
        }
      },
      [self](UINT vk) {
        if (CTreeCtrl* t = TreeOf(self)) {
          NMTVKEYDOWN nm;
          nm.wVKey = static_cast<WORD>(vk);
          t->NotifyParent(nm.hdr, TVN_KEYDOWN);
        }
      });
  return TRUE;
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}

HTREEITEM CTreeCtrl::InsertItem(UINT mask, const std::string& text, int, int, UINT state, UINT stateMask, LPARAM lParam,
                                HTREEITEM parent, HTREEITEM after) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return nullptr;
  QTreeWidgetItem* owner = ItemOf(parent);
  if (owner == nullptr) owner = tree->invisibleRootItem();
  auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(text)));
  item->setData(0, kDataRole, static_cast<qlonglong>((mask & TVIF_PARAM) ? lParam : 0));
  if (GetStyle() & TVS_CHECKBOXES) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
  }
  int at = owner->childCount();
  if (after == TVI_FIRST) {
    at = 0;
  } else if (after == TVI_SORT) {
    const QString t = item->text(0);
    at = 0;
    while (at < owner->childCount() && QString::localeAwareCompare(owner->child(at)->text(0), t) <= 0) ++at;
  } else if (QTreeWidgetItem* prev = ItemOf(after); prev != nullptr && prev->parent() == (owner == tree->invisibleRootItem() ? nullptr : owner)) {
    at = owner->indexOfChild(prev) + 1;
  }
  {
    // Inserting never moves the caret.
    const QSignalBlocker quiet(tree->selectionModel());
    owner->insertChild(at, item);
  }
  const HTREEITEM handle = HandleOf(item);
  if (mask & TVIF_STATE) SetItemState(handle, state, stateMask);
  return handle;
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return FALSE;
  if (item == TVI_ROOT || item == nullptr) return DeleteAllItems();
  QTreeWidgetItem* victim = ItemOf(item);
  if (victim == nullptr) return FALSE;
  HWND self = m_hWnd;
  // Children first, each announced.
  std::vector<QTreeWidgetItem*> stack{victim};
  std::vector<QTreeWidgetItem*> order;
  while (!stack.empty()) {
    QTreeWidgetItem* i = stack.back();
    stack.pop_back();
    order.push_back(i);
    for (int c = 0; c < i->childCount(); ++c) stack.push_back(i->child(c));
  }
  for (auto it = order.rbegin(); it != order.rend() && IsWindow(self); ++it) {
    NMTREEVIEW nm;
    FillItem(nm.itemOld, *it);
    NotifyParent(nm.hdr, TVN_DELETEITEM);
  }
  if (!IsWindow(self)) return FALSE;
  // An editor on a deleted item closes without a word when its end comes.
  for (QTreeWidgetItem* i : order)
    if (HandleOf(i) == m_labelItem) m_labelItem = nullptr;
  delete victim;
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return FALSE;
  HWND self = m_hWnd;
  while (tree->topLevelItemCount() > 0 && IsWindow(self)) DeleteItem(HandleOf(tree->topLevelItem(tree->topLevelItemCount() - 1)));
  return TRUE;
}

UINT CTreeCtrl::GetCount() const {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return 0;
  UINT n = 0;
  for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) ++n;
  return n;
}

std::string CTreeCtrl::GetItemText(HTREEITEM item) const {
  QTreeWidgetItem* i = ItemOf(item);
  return i != nullptr ? i->text(0).toStdString() : std::string();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, const std::string& text) {
  QTreeWidgetItem* i = ItemOf(item);
  if (i == nullptr) return FALSE;
  i->setText(0, QString::fromStdString(text));
  return TRUE;
}

UINT_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  QTreeWidgetItem* i = ItemOf(item);
  return i != nullptr ? static_cast<UINT_PTR>(i->data(0, kDataRole).toLongLong()) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, UINT_PTR data) {
  QTreeWidgetItem* i = ItemOf(item);
  if (i == nullptr) return FALSE;
  i->setData(0, kDataRole, static_cast<qlonglong>(data));
  return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
  QTreeWidgetItem* i = ItemOf(item);
  if (i == nullptr) return 0;
  UINT state = 0;
  // The selection model holds the selection (the item's own flag follows only its setter).
  QTreeWidget* tree = Tree();
  if (tree->selectionModel()->isSelected(tree->indexFromItem(i))) state |= TVIS_SELECTED;
  if (i->isExpanded()) state |= TVIS_EXPANDED;
  if (i->font(0).bold()) state |= TVIS_BOLD;
  if (GetStyle() & TVS_CHECKBOXES) state |= i->checkState(0) == Qt::Checked ? 0x2000 : 0x1000;
  return state & mask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
  QTreeWidgetItem* i = ItemOf(item);
  if (i == nullptr) return FALSE;
  if (mask & TVIS_BOLD) {
    QFont f = i->font(0);
    f.setBold((state & TVIS_BOLD) != 0);
    i->setFont(0, f);
  }
  if (mask & TVIS_EXPANDED) Expand(item, (state & TVIS_EXPANDED) ? TVE_EXPAND : TVE_COLLAPSE);
  if (mask & TVIS_SELECTED) i->setSelected((state & TVIS_SELECTED) != 0);
  if ((mask & TVIS_STATEIMAGEMASK) && (state & TVIS_STATEIMAGEMASK))
    i->setCheckState(0, (state & TVIS_STATEIMAGEMASK) == 0x2000 ? Qt::Checked : Qt::Unchecked);
  return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM item) const {
  QTreeWidgetItem* i = ItemOf(item);
  return i != nullptr && i->checkState(0) == Qt::Checked;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM item, BOOL check) {
  QTreeWidgetItem* i = ItemOf(item);
  if (i == nullptr) return FALSE;
  i->setCheckState(0, check ? Qt::Checked : Qt::Unchecked);
  return TRUE;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
  QTreeWidget* tree = Tree();
  return tree != nullptr && tree->topLevelItemCount() > 0 ? HandleOf(tree->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
  QTreeWidgetItem* i = ItemOf(item);
  return i != nullptr ? HandleOf(i->parent()) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
  QTreeWidgetItem* i = ItemOf(item);
  if (i == nullptr) return GetRootItem();
  return i->childCount() > 0 ? HandleOf(i->child(0)) : nullptr;
}

namespace {
QTreeWidgetItem* Sibling(QTreeWidget* tree, QTreeWidgetItem* i, int step) {
  QTreeWidgetItem* parent = i->parent() != nullptr ? i->parent() : tree->invisibleRootItem();
  const int at = parent->indexOfChild(i) + step;
  return at >= 0 && at < parent->childCount() ? parent->child(at) : nullptr;
}
}  // namespace

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
  QTreeWidgetItem* i = ItemOf(item);
  return i != nullptr ? HandleOf(Sibling(Tree(), i, 1)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const {
  QTreeWidgetItem* i = ItemOf(item);
  return i != nullptr ? HandleOf(Sibling(Tree(), i, -1)) : nullptr;
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return nullptr;
  QTreeWidgetItem* top = tree->itemAt(1, 1);
  return HandleOf(top != nullptr ? top : tree->topLevelItem(0));
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM item) const {
  QTreeWidgetItem* i = ItemOf(item);
  return i != nullptr ? HandleOf(Tree()->itemBelow(i)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM item) const {
  QTreeWidgetItem* i = ItemOf(item);
  return i != nullptr ? HandleOf(Tree()->itemAbove(i)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
  switch (code) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(item);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(item);
    case TVGN_PARENT: return GetParentItem(item);
    case TVGN_CHILD: return GetChildItem(item);
    case TVGN_FIRSTVISIBLE: return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE: return GetNextVisibleItem(item);
    case TVGN_PREVIOUSVISIBLE: return GetPrevVisibleItem(item);
    case TVGN_CARET: return GetSelectedItem();
    default: return nullptr;
  }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
  QTreeWidgetItem* i = ItemOf(item);
  return i != nullptr && (i->childCount() > 0 || i->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator);
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
  QTreeWidget* tree = Tree();
  return tree != nullptr ? HandleOf(tree->currentItem()) : nullptr;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }

BOOL CTreeCtrl::Select(HTREEITEM item, UINT code) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return FALSE;
  QTreeWidgetItem* i = ItemOf(item);
  if (code == TVGN_FIRSTVISIBLE) {
    if (i == nullptr) return FALSE;
    tree->scrollToItem(i, QAbstractItemView::PositionAtTop);
    return TRUE;
  }
  const UINT before = m_selectionAction;
  m_selectionAction = TVC_UNKNOWN;
  if (i == nullptr) tree->setCurrentItem(nullptr);
  else tree->setCurrentItem(i, 0, QItemSelectionModel::ClearAndSelect);
  m_selectionAction = before;
  if (i != nullptr && tree->currentItem() != i) return FALSE;  // vetoed
  if (i != nullptr) tree->scrollToItem(i);
  return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
  QTreeWidgetItem* i = ItemOf(item);
  if (i == nullptr) return FALSE;
  m_quietExpand = true;
  if (code == TVE_EXPAND) i->setExpanded(true);
  else if (code == TVE_COLLAPSE) i->setExpanded(false);
  else if (code == TVE_TOGGLE) i->setExpanded(!i->isExpanded());
  m_quietExpand = false;
  return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) {
  QTreeWidgetItem* i = ItemOf(item);
  if (i == nullptr) return FALSE;
  m_quietExpand = true;
  for (QTreeWidgetItem* p = i->parent(); p != nullptr; p = p->parent()) p->setExpanded(true);
  m_quietExpand = false;
  Tree()->scrollToItem(i);
  return TRUE;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, CRect* rect, BOOL textOnly) const {
  QTreeWidgetItem* i = ItemOf(item);
  if (i == nullptr) return FALSE;
  QRect r = Tree()->visualItemRect(i);
  if (!r.isValid()) return FALSE;
  if (!textOnly) r.setLeft(0), r.setRight(Tree()->viewport()->width() - 1);
  *rect = CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
  return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  QTreeWidget* tree = Tree();
  QTreeWidgetItem* i = tree->itemAt(point.x, point.y);
  UINT f = TVHT_NOWHERE;
  if (i != nullptr) {
    const QRect r = tree->visualItemRect(i);
    if (point.x < r.left()) f = ItemHasChildren(HandleOf(i)) && point.x >= r.left() - tree->indentation() ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    else if ((GetStyle() & TVS_CHECKBOXES) && point.x < r.left() + 20) f = TVHT_ONITEMSTATEICON;
    else f = TVHT_ONITEMLABEL;
  }
  if (flags != nullptr) *flags = f;
  return HandleOf(i);
}

BOOL CTreeCtrl::SortChildren(HTREEITEM item) {
  QTreeWidgetItem* i = ItemOf(item);
  QTreeWidgetItem* owner = i != nullptr ? i : Tree()->invisibleRootItem();
  const QSignalBlocker quiet(Tree()->selectionModel());
  owner->sortChildren(0, Qt::AscendingOrder);
  return TRUE;
}

BOOL CTreeCtrl::MoveCaret(HTREEITEM item) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return FALSE;
  QTreeWidgetItem* old = tree->currentItem();
  QTreeWidgetItem* next = ItemOf(item);
  if (next == old) return TRUE;
  HWND self = m_hWnd;
  NMTREEVIEW nm;
  nm.action = m_selectionAction;
  FillItem(nm.itemOld, old);
  FillItem(nm.itemNew, next);
  if (NotifyParent(nm.hdr, TVN_SELCHANGING) != 0 || !IsWindow(self)) return FALSE;
  auto* selection = static_cast<TreeSelection*>(tree->selectionModel());
  selection->asked = true;
  m_quietCaret = true;
  selection->setCurrentIndex(next != nullptr ? tree->indexFromItem(next) : QModelIndex(), QItemSelectionModel::NoUpdate);
  m_quietCaret = false;
  selection->asked = false;
  if (old != nullptr) old->setSelected(false);
  if (next != nullptr) {
    next->setSelected(true);
    tree->scrollToItem(next);
  }
  NotifyParent(nm.hdr, TVN_SELCHANGED);
  return TRUE;
}
