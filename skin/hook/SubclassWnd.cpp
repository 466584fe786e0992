#include "skin/hook/SubclassWnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <unordered_map>

namespace {

// Window handle -> first skinner of its chain.
std::unordered_map<HWND, CSubclassWnd*>& Chains() {
  static std::unordered_map<HWND, CSubclassWnd*> chains;
  return chains;
}

}  // namespace

CSubclassWnd::~CSubclassWnd() {
  if (m_hWnd != nullptr) CSubclassWnd::AttachHwnd(nullptr);
}

CSubclassWnd* CSubclassWnd::FirstOf(HWND hwnd) {
  auto it = Chains().find(hwnd);
  return it == Chains().end() ? nullptr : it->second;
}

BOOL CSubclassWnd::AttachHwnd(HWND hwnd) {
  auto& chains = Chains();
  if (m_hWnd != nullptr) {
    // Unlink from the chain of the window attached so far.
    auto it = chains.find(m_hWnd);
    if (it != chains.end()) {
      if (it->second == this) {
        if (m_next != nullptr) it->second = m_next;
        else chains.erase(it);
      } else {
        for (CSubclassWnd* s = it->second; s != nullptr; s = s->m_next)
          if (s->m_next == this) {
            s->m_next = m_next;
            break;
          }
      }
    }
    if (CWnd* wnd = CWnd::FromHandle(m_hWnd); wnd != nullptr && wnd->GetWidget() != nullptr)
      wnd->GetWidget()->removeEventFilter(this);
    m_next = nullptr;
    m_hWnd = nullptr;
  }
  if (hwnd == nullptr) return TRUE;
  CWnd* wnd = CWnd::FromHandle(hwnd);
  if (wnd == nullptr || wnd->GetWidget() == nullptr) return FALSE;
  m_hWnd = hwnd;
  auto it = chains.find(hwnd);
  m_next = it != chains.end() ? it->second : nullptr;
  chains[hwnd] = this;
  // Qt asks the filter installed last first: the newest skinner heads the chain.
  wnd->GetWidget()->installEventFilter(this);
  return TRUE;
}

BOOL CSubclassWnd::Default(QEvent* event) {
  if (m_passing || m_hWnd == nullptr) return FALSE;
  CWnd* wnd = CWnd::FromHandle(m_hWnd);
  if (wnd == nullptr || wnd->GetWidget() == nullptr) return FALSE;
  m_passing = true;
  QCoreApplication::sendEvent(wnd->GetWidget(), event);
  m_passing = false;
  return TRUE;
}

bool CSubclassWnd::eventFilter(QObject* watched, QEvent* event) {
  if (m_passing || m_hWnd == nullptr) return false;
  CWnd* wnd = CWnd::FromHandle(m_hWnd);
  if (wnd == nullptr || watched != wnd->GetWidget()) return false;
  return WindowProc(event) != FALSE;
}
