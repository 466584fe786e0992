#include "skin/hook/SubclassEdit.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "platform/ui/SystemMetrics.h"
#include "platform/ui/controls/Edit.h"
#include "skin/hook/ThemeFile.h"

BOOL CSubclassEdit::LoadTheme(const std::string& themePath) {
  m_disabledText = ReadThemeColor("Colours", "ButtonDisableText", themePath, GetSysColor(COLOR_GRAYTEXT));
  m_border = ReadThemeColor("Colours", "WindowBorder", themePath, GetSysColor(COLOR_WINDOWTEXT));
  m_face = ReadThemeColor("Colours", "3DFACE", themePath, GetSysColor(COLOR_BTNFACE));
  m_window = ReadThemeColor("Colours", "Window", themePath, GetSysColor(COLOR_WINDOW));
  m_loaded = true;
  return TRUE;
}

BOOL CSubclassEdit::WindowProc(QEvent* e) {
  if (!m_loaded || e->type() != QEvent::Paint) return FALSE;
  Default(e);
  CWnd* wnd = GetWnd();
  if (wnd == nullptr || wnd->GetWidget() == nullptr) return TRUE;
  QWidget* w = wnd->GetWidget();
  const DWORD style = wnd->GetStyle(), ex = wnd->GetExStyle();
  const bool client = (ex & WS_EX_CLIENTEDGE) != 0, stat = (ex & WS_EX_STATICEDGE) != 0;
  if (!(style & WS_BORDER) && !client && !stat) return TRUE;
  const bool enabled = w->isEnabled();
  auto frame = [&](QPainter& p, int inset, COLORREF c) {
    p.setPen(ColorOf(c));
    p.setBrush(Qt::NoBrush);
    p.drawRect(w->rect().adjusted(inset, inset, -inset - 1, -inset - 1));
  };
  QPainter p(w);
  frame(p, 0, enabled ? m_border : m_disabledText);
  if (client || stat) {
    const COLORREF inner = enabled && !(style & ES_READONLY) ? m_window : m_face;
    frame(p, 1, inner);
    if (client && stat) frame(p, 2, inner);
  }
  return TRUE;
}
