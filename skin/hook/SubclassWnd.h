#pragma once

#include <QObject>

#include "platform/ui/Wnd.h"

class QEvent;

// Skinner kinds.
inline constexpr int kSkinPushButton = 0;
inline constexpr int kSkinCheckBox = 1;
inline constexpr int kSkinRadioButton = 2;
inline constexpr int kSkinGroupBox = 3;
inline constexpr int kSkinEdit = 5;
inline constexpr int kSkinDialog = 9;

// The base of every skinner: it subclasses one window through an event filter on the window's
// widget. The skinners of one window form a chain, newest first (the filter Qt asks first); what
// a skinner leaves to Default goes to the next one and at the end to the window's own handling.
class CSubclassWnd : public QObject {
 public:
  explicit CSubclassWnd(int kind) : m_kind(kind) {}
  ~CSubclassWnd() override;

  BOOL Attach(CWnd* wnd) { return AttachHwnd(wnd != nullptr ? wnd->m_hWnd : nullptr); }
  // Attaches to hwnd, or detaches with null.
  virtual BOOL AttachHwnd(HWND hwnd);
  BOOL IsAttached() const { return m_hWnd != nullptr; }
  HWND GetHwnd() const { return m_hWnd; }
  CWnd* GetWnd() const { return CWnd::FromHandle(m_hWnd); }
  int Kind() const { return m_kind; }
  // The next skinner of the same window, or null.
  CSubclassWnd* Next() const { return m_next; }
  // The first skinner of a window's chain.
  static CSubclassWnd* FirstOf(HWND hwnd);

 protected:
  // An event of the window as a message; TRUE when the skinner took it (the window's own handling
  // then does not see it). The base passes it on.
  virtual BOOL WindowProc(QEvent* event) { return Default(event); }
  // Passes the event under way to the rest of the chain and the window's own handling now (so a
  // skinner can draw after it); TRUE when the window took it.
  BOOL Default(QEvent* event);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int m_kind;
  HWND m_hWnd = nullptr;
  CSubclassWnd* m_next = nullptr;
  bool m_passing = false;  // Default is passing the current event on
};
