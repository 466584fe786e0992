#include "platform/ui/controls/CtrlBase.h"

#include <QWidget>

#include "platform/ui/controls/SkinHook.h"

BOOL CCtrlBase::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CCtrlBase::CreateControl(QWidget* widget, const char* className, DWORD style, const CRect& rect, CWnd* parent,
                              UINT id) {
  if (!CreateFromWidget(widget, style | WS_CHILD, rect, parent, id)) return FALSE;
  NotifyWindowCreated(*this, className);
  return m_hWnd != nullptr;
}

void CCtrlBase::NotifyCommand(UINT code) {
  CWnd* parent = GetParent();
  if (parent == nullptr || m_hWnd == nullptr) return;
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(code)),
                      reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CCtrlBase::NotifyParent(NMHDR& hdr, UINT code) {
  if (m_hWnd == nullptr) return 0;
  hdr.hwndFrom = m_hWnd;
  hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  hdr.code = code;
  HWND self = m_hWnd;
  LRESULT result = 0;
  if (OnChildNotify(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr), &result)) return result;
  if (!IsWindow(self)) return 0;
  CWnd* parent = GetParent();
  if (parent == nullptr) return 0;
  return parent->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}
