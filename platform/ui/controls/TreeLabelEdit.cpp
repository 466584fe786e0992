// In-place label editing of the tree view.

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/ui/controls/TreeCtrl.h"

namespace {

// Enter, Esc and the loss of the keyboard close the editor; the closing runs after the key or
// focus event, outside the editor's own handling, because it destroys the editor.
class TreeLabelKeys : public QObject {
 public:
  TreeLabelKeys(HWND tree, QObject* parent) : QObject(parent), m_tree(tree) {}

  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        Close(obj, key == Qt::Key_Escape);
        return true;
      }
    } else if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
      Close(obj, false);
    }
    return false;
  }

 private:
  void Close(QObject* editor, bool cancel) {
    const HWND tree = m_tree;
    QTimer::singleShot(0, editor, [tree, editor, cancel] {
      auto* t = dynamic_cast<CTreeCtrl*>(CWnd::FromHandle(tree));
      if (t != nullptr && t->GetEditControl() != nullptr && t->GetEditControl()->GetWidget() == editor)
        t->EndEditLabelNow(cancel ? TRUE : FALSE);
    });
  }

  HWND m_tree;
};

}  // namespace

bool CTreeCtrl::HasItem(HTREEITEM item) const {
  QTreeWidget* tree = Tree();
  QTreeWidgetItem* wanted = ItemOf(item);
  if (tree == nullptr || wanted == nullptr) return false;
  for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
    if (*it == wanted) return true;
  return false;
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM item) {
  if (m_labelEdit != nullptr) EndEditLabelNow(FALSE);
  QTreeWidget* tree = Tree();
  if (tree == nullptr || !HasItem(item)) return nullptr;
  HWND self = m_hWnd;
  EnsureVisible(item);
  NMTVDISPINFO begin;
  begin.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT;
  begin.item.hItem = item;
  begin.item.lParam = static_cast<LPARAM>(GetItemData(item));
  std::string text = GetItemText(item);
  begin.item.pszText = text.data();
  if (NotifyParent(begin.hdr, TVN_BEGINLABELEDIT) != 0 || !IsWindow(self) || !HasItem(item)) return nullptr;
  QRect r = tree->visualItemRect(ItemOf(item));
  r.translate(tree->viewport()->pos());
  const int width = std::max(r.width() + 40, 120);
  auto edit = std::make_unique<CEdit>();
  if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                    CRect(r.left(), r.top() - 1, r.left() + width, r.bottom() + 2), this, 0))
    return nullptr;
  edit->SetWindowText(GetItemText(item));
  edit->SetSel(0, -1);
  QWidget* w = edit->GetWidget();
  w->installEventFilter(new TreeLabelKeys(self, w));
  w->raise();
  w->setFocus(Qt::OtherFocusReason);
  m_labelEdit = std::move(edit);
  m_labelItem = item;
  return m_labelEdit.get();
}

BOOL CTreeCtrl::EndEditLabelNow(BOOL cancel) {
  if (m_labelEdit == nullptr || m_labelEnding) return FALSE;
  m_labelEnding = true;
  HWND self = m_hWnd;
  const HTREEITEM item = m_labelItem;
  std::string text = m_labelEdit->GetWindowText();
  LRESULT answer = 0;
  if (item != nullptr && HasItem(item)) {
    NMTVDISPINFO end;
    end.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT;
    end.item.hItem = item;
    end.item.lParam = static_cast<LPARAM>(GetItemData(item));
    end.item.pszText = cancel ? nullptr : text.data();
    // The editor stays open while the parent hears of the end, so that it can read the text.
    answer = NotifyParent(end.hdr, TVN_ENDLABELEDIT);
  }
  if (!IsWindow(self)) return TRUE;
  std::unique_ptr<CEdit> closing = std::move(m_labelEdit);
  m_labelItem = nullptr;
  m_labelEnding = false;
  const bool hadFocus = closing->GetWidget() != nullptr && closing->GetWidget()->hasFocus();
  closing.reset();
  if (!cancel && answer != 0 && HasItem(item)) SetItemText(item, text);
  if (hadFocus && GetWidget() != nullptr) GetWidget()->setFocus(Qt::OtherFocusReason);
  return TRUE;
}
