#pragma once

// Private to the window layer: a window's state beside its widget.

#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/Menu.h"
#include "platform/ui/Wnd.h"

struct CWnd::Impl {
  QPointer<QWidget> widget;
  bool ownWidget = false;     // a CWndWidget that shows the retained image
  QImage surface;             // retained image of the client area
  QRegion invalid;            // area waiting for OnPaint
  bool erasePending = false;  // the next paint pass erases first
  QRegion paintRegion;        // area of the paint pass under way

  DWORD style = 0;
  DWORD exStyle = 0;
  UINT id = 0;
  CWnd* owner = nullptr;
  CFont* font = nullptr;
  CMenu* menu = nullptr;
  std::unique_ptr<CMenu> systemMenu;  // made on first use
  std::string text;

  std::unordered_map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> handlers;
  std::vector<MSG> messages;  // messages being handled, innermost last
  bool passToWidget = false;  // Default() asked for the widget's own handling
  bool suppressChar = false;

  bool inModal = false;
  INT_PTR modalResult = -1;

  bool colorKeyed = false;  // layered with a colour key
  COLORREF colorKey = 0;

  DWORD trackFlags = 0;
  DWORD hoverMs = 400;

  // Margins of the non-client area a skinner paints (left, top, right, bottom); the client area,
  // its retained image and its coordinates start inside them.
  CRect nc{0, 0, 0, 0};

  CSize lastSize{-1, -1};
  CPoint lastPos{-100000, -100000};
  bool created = false;
  bool destroying = false;
};

// The widget of a window created by CWnd::Create.
class CWndWidget : public QWidget {
 public:
  CWndWidget(CWnd* owner, QWidget* parent, Qt::WindowFlags flags);
  void Detach() { m_owner = nullptr; }
  CWnd* Owner() const { return m_owner; }

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  CWnd* m_owner;
};

namespace wndlayer {

// Routes a Qt event of a window's widget into its messages; true when the event is used up.
bool DispatchEvent(CWnd* wnd, QEvent* e);
// The retained image has the client size; called before drawing and on resizes.
void SyncSurface(CWnd* wnd);
// Runs OnPaint for the invalid area (if any) into the retained image.
void PaintPending(CWnd* wnd);
// Shapes a colour-keyed layered window after what its retained image shows.
void ApplyColorKey(CWnd* wnd);
// Sends WM_SIZE / WM_MOVE when the widget's size or position changed since the last one sent.
void NotifyGeometry(CWnd* wnd);
// Marks area of the retained image as shown anew (after a client DC drew into it).
void ShowSurfaceArea(CWnd* wnd, const QRegion& area);

// Ends the painter a DC holds on image (before the image is replaced).
void ReleasePainter(const QImage* image);
// The image is going away: DCs drawing into it lose it.
void ForgetImage(const QImage* image);

// The client area's top-left corner in the widget, and the client area in widget coordinates.
QPoint ClientOrigin(const CWnd* wnd);
QRect ClientArea(const CWnd* wnd);

// Window table.
HWND Register(CWnd* wnd);
void Unregister(HWND hwnd);
void MapWidget(const QWidget* widget, CWnd* wnd);
void UnmapWidget(const QWidget* widget);

// Cursor of a mouse move: WM_SETCURSOR and the move's handler choose it, then it is applied once.
void BeginCursorPass(CWnd* wnd);
void EndCursorPass();
// The window is going: a cursor pass for it ends without applying.
void ForgetCursorTarget(const CWnd* wnd);
// The windows whose widgets are children of wnd's widget; with includeOwned also owned top-level
// windows.
std::vector<CWnd*> ChildWnds(const CWnd* wnd, bool includeOwned);

// Message parameters of input events.

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
// The key message of a key event (WM_KEYDOWN, WM_SYSKEYUP, ...); vk 0 for keys without a code.
void KeyMessageOf(const QKeyEvent* e, bool down, UINT* message, WPARAM* vk, LPARAM* lParam);

// Keys.
UINT VirtualKeyOf(int qtKey, Qt::KeyboardModifiers mods);
void NoteKey(UINT vk, bool down);
void NoteModifiers(Qt::KeyboardModifiers mods);
// The screen point of the mouse message being handled (GetMessagePos).
void NoteMessagePos(QPoint screen);

// An image for windows and bitmaps to be drawn into. Its rows start an odd number of cache lines
// apart: a vertical line steps from row to row, and rows a multiple of 1024 bytes apart (256, 512,
// 1024, 1280 pixels) all fall on the same few cache sets, which makes each step a miss.
QImage NewDrawingImage(QSize size, QImage::Format format);

}  // namespace wndlayer
