/*
 * Keeps a list box's rows, texts, item data and selection directly in a QListWidget. Methods that
 * change rows or selection block the widget's signals while they work, so the two connections made
 * in Create report only what the user does. Rows are addressed by index, and a bad index usually
 * gives LB_ERR.
 */
#include "platform/ui/controls/ListBox.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace {
QListWidget* Box(const CWnd* w) { return static_cast<QListWidget*>(w->GetWidget()); }
}  // namespace

BOOL CListBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  auto* box = new QListWidget;
  box->setSortingEnabled(false);
  // LBS_EXTENDEDSEL wins when LBS_MULTIPLESEL is set as well.
  if (style & LBS_EXTENDEDSEL) box->setSelectionMode(QAbstractItemView::ExtendedSelection);
  else if (style & LBS_MULTIPLESEL) box->setSelectionMode(QAbstractItemView::MultiSelection);
  else box->setSelectionMode(QAbstractItemView::SingleSelection);
  box->setUniformItemSizes(true);
  if (style & LBS_MULTICOLUMN) {
    box->setFlow(QListView::TopToBottom);
    box->setWrapping(true);
    box->setResizeMode(QListView::Adjust);
  }
  if (!CreateControl(box, "ListBox", style, rect, parent, id)) return FALSE;
  // The handlers capture the handle and look the control up when a signal comes, so they do
  // nothing once it is gone. LBS_NOTIFY is read once, here; a later style change has no effect on
  // them.
  HWND self = m_hWnd;
  const bool notify = (style & LBS_NOTIFY) != 0;
  QObject::connect(box, &QListWidget::itemSelectionChanged, box, [self, notify] {
    if (auto* l = dynamic_cast<CListBox*>(CWnd::FromHandle(self)); l != nullptr && notify) l->NotifyCommand(LBN_SELCHANGE);
  });
  QObject::connect(box, &QListWidget::itemDoubleClicked, box, [self, notify] {
    if (auto* l = dynamic_cast<CListBox*>(CWnd::FromHandle(self)); l != nullptr && notify) l->NotifyCommand(LBN_DBLCLK);
  });
  return TRUE;
}

// The widget's own sorting is off, so the place is found here. Equal texts count as smaller, which
// puts a new one after them: "b" added to "a", "B", "c" goes in at 2. The scan relies on the rows
// being in order already.
int CListBox::AddString(const std::string& text) {
  if (GetStyle() & LBS_SORT) {
    const QString t = QString::fromStdString(text);
    int at = 0;
    while (at < Box(this)->count() && QString::compare(Box(this)->item(at)->text(), t, Qt::CaseInsensitive) <= 0) ++at;
    return InsertString(at, text);
  }
  return InsertString(-1, text);
}

// A negative index or one past the end appends, and the result is the index really used.
int CListBox::InsertString(int index, const std::string& text) {
  QListWidget* box = Box(this);
  const int at = index < 0 || index > box->count() ? box->count() : index;
  const QSignalBlocker quiet(box);
  box->insertItem(at, QString::fromStdString(text));
  return at;
}

int CListBox::DeleteString(int index) {
  QListWidget* box = Box(this);
  if (index < 0 || index >= box->count()) return LB_ERR;
  const QSignalBlocker quiet(box);
  // takeItem hands the item over to the caller, so it must be deleted here.
  delete box->takeItem(index);
  return box->count();
}

void CListBox::ResetContent() {
  const QSignalBlocker quiet(Box(this));
  Box(this)->clear();
}

int CListBox::GetCount() const { return Box(this)->count(); }

int CListBox::GetCurSel() const {
  QListWidget* box = Box(this);
  // A row can be current without being selected, so a single-selection box asks the selection. The
  // other modes return the current row, selected or not.
  if (box->selectionMode() == QAbstractItemView::SingleSelection) {
    const auto items = box->selectedItems();
    return items.isEmpty() ? LB_ERR : box->row(items.front());
  }
  return box->currentRow() >= 0 ? box->currentRow() : LB_ERR;
}

int CListBox::SetCurSel(int index) {
  QListWidget* box = Box(this);
  const QSignalBlocker quiet(box);
  // Both cases clear the selection, but only -1 counts as a request to do so and returns 0.
  if (index < 0 || index >= box->count()) {
    box->clearSelection();
    box->setCurrentRow(-1);
    return index == -1 ? 0 : LB_ERR;
  }
  box->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  box->scrollToItem(box->item(index));
  return index;
}

int CListBox::GetText(int index, std::string& text) const {
  QListWidget* box = Box(this);
  if (index < 0 || index >= box->count()) return LB_ERR;
  text = box->item(index)->text().toStdString();
  // The length is in UTF-8 bytes, not characters, so "é" counts as 2.
  return static_cast<int>(text.size());
}

std::string CListBox::GetText(int index) const {
  std::string text;
  GetText(index, text);
  return text;
}

int CListBox::SetItemData(int index, UINT_PTR data) {
  QListWidget* box = Box(this);
  if (index < 0 || index >= box->count()) return LB_ERR;
  box->item(index)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
  return 0;
}

UINT_PTR CListBox::GetItemData(int index) const {
  QListWidget* box = Box(this);
  if (index < 0 || index >= box->count()) return static_cast<UINT_PTR>(LB_ERR);
  // A row that never got data has an empty variant here and returns 0.
  return static_cast<UINT_PTR>(box->item(index)->data(Qt::UserRole).toULongLong());
}

int CListBox::FindStringExact(int start, const std::string& text) const {
  QListWidget* box = Box(this);
  const QString t = QString::fromStdString(text);
  const int n = box->count();
  for (int k = 1; k <= n; ++k) {
    // Starts after start and wraps round, testing start itself last. With 3 rows, start 1 tries 2,
    // 0, 1; start -1 gives (-1 + 1 + 3) % 3 = 0 and tries 0, 1, 2. Adding n keeps the sum from
    // going negative.
    const int i = (start + k + n) % n;
    if (box->item(i)->text().compare(t, Qt::CaseInsensitive) == 0) return i;
  }
  return LB_ERR;
}

int CListBox::GetSel(int index) const {
  QListWidget* box = Box(this);
  if (index < 0 || index >= box->count()) return LB_ERR;
  return box->item(index)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL select) {
  QListWidget* box = Box(this);
  const QSignalBlocker quiet(box);
  // Index -1 applies the change to all rows.
  if (index == -1) {
    for (int i = 0; i < box->count(); ++i) box->item(i)->setSelected(select != FALSE);
    return 0;
  }
  if (index < 0 || index >= box->count()) return LB_ERR;
  box->item(index)->setSelected(select != FALSE);
  return 0;
}

int CListBox::GetSelCount() const { return static_cast<int>(Box(this)->selectedItems().size()); }

std::vector<int> CListBox::GetSelItems() const {
  std::vector<int> rows;
  QListWidget* box = Box(this);
  for (int i = 0; i < box->count(); ++i)
    if (box->item(i)->isSelected()) rows.push_back(i);
  return rows;
}

int CListBox::GetTopIndex() const {
  // Probes a point just inside the corner; an empty list has no item there and gives 0.
  QListWidgetItem* top = Box(this)->itemAt(2, 2);
  return top != nullptr ? Box(this)->row(top) : 0;
}

int CListBox::SetTopIndex(int index) {
  QListWidget* box = Box(this);
  if (index < 0 || index >= box->count()) return LB_ERR;
  box->scrollToItem(box->item(index), QAbstractItemView::PositionAtTop);
  return 0;
}
