/*
 * Runs a tab control on QTabBar and turns Qt's single change signal into the pair TCN_SELCHANGING
 * and TCN_SELCHANGE. The signal handler and the methods share the last known tab index through
 * m_previous. Methods that alter tabs block the bar's signals and update that index themselves, so
 * only changes from outside them notify the parent.
 */
#include "platform/ui/controls/TabCtrl.h"

#include <QSignalBlocker>
#include <QTabBar>

namespace {

QTabBar* Bar(const CWnd* w) { return static_cast<QTabBar*>(w->GetWidget()); }

}  // namespace

BOOL CTabCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  auto* bar = new QTabBar;
  bar->setExpanding(false);
  bar->setDrawBase(true);
  if (!CreateControl(bar, "SysTabControl32", style, rect, parent, id)) return FALSE;
  HWND self = m_hWnd;
  auto previous = std::make_shared<int>(-1);
  // Qt signals after the switch, so the bar is set back before asking. A click from tab 0 to 2
  // goes to 0 silently, sends TCN_SELCHANGING, then goes to 2 and sends TCN_SELCHANGE.
  QObject::connect(bar, &QTabBar::currentChanged, bar, [self, bar, previous](int now) {
    auto* tab = dynamic_cast<CTabCtrl*>(CWnd::FromHandle(self));
    const int before = *previous;
    *previous = now;
    if (tab == nullptr || before == now) return;
    // Asked with the old tab selected, as the system asks.
    {
      const QSignalBlocker quiet(bar);
      bar->setCurrentIndex(before);
    }
    NMHDR hdr;
    // On refusal the bar already shows the old tab, so only the record is put back.
    if (tab->NotifyParent(hdr, TCN_SELCHANGING) != 0 || !IsWindow(self)) {
      *previous = before;
      return;
    }
    {
      const QSignalBlocker quiet(bar);
      bar->setCurrentIndex(now);
    }
    *previous = now;
    tab->NotifyParent(hdr, TCN_SELCHANGE);
  });
  m_previous = previous;
  return TRUE;
}

int CTabCtrl::InsertItem(int index, const std::string& text, LPARAM param) {
  QTabBar* bar = Bar(this);
  const QSignalBlocker quiet(bar);
  const int at = bar->insertTab(index < 0 || index > bar->count() ? bar->count() : index, QString::fromStdString(text));
  bar->setTabData(at, static_cast<qlonglong>(param));
  // Inserting at or before the current tab shifts its index, and the first tab becomes current, so
  // the record is read back from the bar.
  if (m_previous) *m_previous = bar->currentIndex();
  return at;
}

BOOL CTabCtrl::DeleteItem(int index) {
  QTabBar* bar = Bar(this);
  if (index < 0 || index >= bar->count()) return FALSE;
  const QSignalBlocker quiet(bar);
  bar->removeTab(index);
  if (m_previous) *m_previous = bar->currentIndex();
  return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
  QTabBar* bar = Bar(this);
  const QSignalBlocker quiet(bar);
  while (bar->count() > 0) bar->removeTab(0);
  if (m_previous) *m_previous = -1;
  return TRUE;
}

int CTabCtrl::GetItemCount() const { return Bar(this)->count(); }
int CTabCtrl::GetCurSel() const { return Bar(this)->currentIndex(); }

int CTabCtrl::SetCurSel(int index) {
  QTabBar* bar = Bar(this);
  if (index < 0 || index >= bar->count()) return -1;
  const int old = bar->currentIndex();
  const QSignalBlocker quiet(bar);
  bar->setCurrentIndex(index);
  if (m_previous) *m_previous = index;
  return old;
}

std::string CTabCtrl::GetItemText(int index) const { return Bar(this)->tabText(index).toStdString(); }
LPARAM CTabCtrl::GetItemData(int index) const { return static_cast<LPARAM>(Bar(this)->tabData(index).toLongLong()); }

BOOL CTabCtrl::GetItemRect(int index, CRect* rect) const {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  // QRect's right and bottom are inclusive, CRect's exclusive: a tab at 0 of width 50 has right()
  // 49 and yields 50.
  const QRect r = Bar(this)->tabRect(index);
  *rect = CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
  return TRUE;
}

void CTabCtrl::AdjustRect(BOOL larger, CRect* rect) const {
  // With tabs 24 high, a top of 0 becomes 26 for the page area; larger reverses this exactly.
  const int tabs = Bar(this)->sizeHint().height();
  if (larger) {
    rect->top -= tabs;
    rect->InflateRect(2, 2);
  } else {
    rect->top += tabs;
    rect->DeflateRect(2, 2);
  }
}
