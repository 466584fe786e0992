/*
 * Answers system queries for sizes, the work area and colours, taking screen geometry and the drag
 * distance from Qt and the rest from fixed values. Only the primary screen is consulted; without
 * one, a 1024 by 768 screen is assumed. Unknown metrics give 0 and unknown colours black, so a
 * caller cannot tell them from real answers.
 */
#include "platform/ui/SystemMetrics.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include "platform/base/Geometry.h"

int GetSystemMetrics(int index) {
  const QScreen* s = QGuiApplication::primaryScreen();
  const QRect g = s != nullptr ? s->geometry() : QRect(0, 0, 1024, 768);
  const QRect a = s != nullptr ? s->availableGeometry() : g;
  switch (index) {
    case SM_CXSCREEN: return g.width();
    case SM_CYSCREEN: return g.height();
    case SM_CXFULLSCREEN: return a.width();
    case SM_CYFULLSCREEN: return a.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CYSMCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return QApplication::startDragDistance();
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
  }
}

BOOL SystemParametersInfo(UINT action, UINT, void* param, UINT) {
  if (action != SPI_GETWORKAREA || param == nullptr) return FALSE;
  const QScreen* s = QGuiApplication::primaryScreen();
  // The right and bottom edges are computed as origin plus size because QRect::right() is one
  // less. An area 1920 wide starting at 0 must give 1920, not 1919.
  const QRect a = s != nullptr ? s->availableGeometry() : QRect(0, 0, 1024, 768);
  *static_cast<CRect*>(param) = CRect(a.left(), a.top(), a.left() + a.width(), a.top() + a.height());
  return TRUE;
}

// The palette is fixed and does not follow the desktop's theme, so colours drawn in pairs, such as
// highlight and highlight text, stay matched.
COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT: return RGB(0, 0, 0);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(128, 128, 128);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    default: return RGB(0, 0, 0);
  }
}
