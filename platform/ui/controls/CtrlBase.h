#pragma once

#include <QPointer>

#include <string>

#include "platform/ui/Wnd.h"

class CBrush;
class CDC;
class QWidget;
namespace wndlayer {
class ColorQuestion;
}

// Common notification codes of the controls (WM_NOTIFY).
inline constexpr UINT NM_FIRST = 0;
inline constexpr UINT NM_CLICK = NM_FIRST - 2;
inline constexpr UINT NM_DBLCLK = NM_FIRST - 3;
inline constexpr UINT NM_RETURN = NM_FIRST - 4;
inline constexpr UINT NM_RCLICK = NM_FIRST - 5;
inline constexpr UINT NM_RDBLCLK = NM_FIRST - 6;
inline constexpr UINT NM_SETFOCUS = NM_FIRST - 7;
inline constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;
inline constexpr UINT NM_CUSTOMDRAW = NM_FIRST - 12;

inline constexpr UINT WM_DRAWITEM = 0x002B;

// Control colours: before a control paints, it asks itself (CtlColor, reflected) and then its
// parent (the WM_CTLCOLOR message of its kind, wParam the DC, lParam the control) for the text
// colour (set on the DC) and the background brush.
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_STATIC = 6;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;

// A standard control: a window over a Qt widget that tells its parent what happens as WM_COMMAND
// (control id and code in wParam, the control in lParam) or WM_NOTIFY (control id, NMHDR*).
// A WM_NOTIFY goes to the control's own OnChildNotify first (reflection); the parent sees it only
// when the control did not take it.
class CCtrlBase : public CWnd {
 public:
  // A notification of this control, reflected back to it; TRUE when taken (result is the answer).
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The reflected colour question: a brush (and the DC's text colour) to take, null to leave it to
  // the parent.
  virtual CBrush* CtlColor(CDC* dc, UINT ctlColor);

  // WM_COMMAND with code to the parent.
  void NotifyCommand(UINT code);
  // Fills hdr's window, id and code; reflects it, then sends WM_NOTIFY to the parent.
  LRESULT NotifyParent(NMHDR& hdr, UINT code);

 protected:
  // Makes widget this control and announces it to the skinning seam under className.
  BOOL CreateControl(QWidget* widget, const char* className, DWORD style, const CRect& rect, CWnd* parent, UINT id);
  // The colours the control shows when nobody answers the colour question (after the control's
  // own colour setters changed them).
  void KeepColorsAsBase();

 private:
  // The filter that asks the colour question of this control (null for kinds that ask none).
  QPointer<wndlayer::ColorQuestion> m_colorQuestion;
};
