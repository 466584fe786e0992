#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Messages.h"

class QWidget;
class CDC;
class CFont;
class CMenu;
class CRgn;

using HCURSOR = struct HCURSOR__*;

struct COPYDATASTRUCT {
  UINT_PTR dwData = 0;
  DWORD cbData = 0;
  const void* lpData = nullptr;
};

// GetWindow relations.
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

// A window: a C++ object that owns a QWidget and receives its events as the handlers below. Every
// message passes WindowProc, which calls the handler; a handler's default (Default) does what the
// system would do. Drawing goes into a retained image of the client area that the widget shows, so
// client DCs may draw at any time.
class CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }
  // The window of a handle, or null when the window is gone.
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd) { return FromHandle(hwnd); }
  // The window that owns widget or its nearest ancestor.
  static CWnd* FromWidget(const QWidget* widget);
  QWidget* GetWidget() const;

  // Creation. className is accepted for the callers' sake and ignored.
  virtual BOOL Create(const char* className, const std::string& windowName, DWORD style, const CRect& rect,
                      CWnd* parent, UINT id, void* createParams = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, const char* className, const std::string& windowName, DWORD style,
                        const CRect& rect, CWnd* parent, UINT id, void* createParams = nullptr);
  // Makes an existing widget this window (standard controls): its events reach the handlers and
  // whatever a handler leaves to Default goes on to the widget. Takes ownership of widget.
  BOOL CreateFromWidget(QWidget* widget, DWORD style, const CRect& rect, CWnd* parent, UINT id);
  virtual BOOL DestroyWindow();
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void PostNcDestroy() {}

  // Messages.
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  LRESULT Default();
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);
  // A handler of a private message, in place of a message-map entry; an empty one removes it.
  void OnMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler);
  // The message being handled (valid inside a handler).
  const MSG* GetCurrentMessage() const;

  // Handlers.
  virtual int OnCreate(LPCREATESTRUCT cs);
  virtual void OnDestroy();
  virtual void OnNcDestroy();
  virtual void OnPaint();
  virtual BOOL OnEraseBkgnd(CDC* dc);
  virtual void OnSize(UINT type, int cx, int cy);
  virtual void OnMove(int x, int y);
  virtual void OnShowWindow(BOOL show, UINT status);
  virtual void OnLButtonDown(UINT flags, CPoint point);
  virtual void OnLButtonUp(UINT flags, CPoint point);
  virtual void OnLButtonDblClk(UINT flags, CPoint point);
  virtual void OnRButtonDown(UINT flags, CPoint point);
  virtual void OnRButtonUp(UINT flags, CPoint point);
  virtual void OnRButtonDblClk(UINT flags, CPoint point);
  virtual void OnMButtonDown(UINT flags, CPoint point);
  virtual void OnMButtonUp(UINT flags, CPoint point);
  virtual void OnMouseMove(UINT flags, CPoint point);
  // point in screen coordinates, as the system gives it.
  virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  virtual void OnMouseHover(UINT flags, CPoint point);
  virtual void OnMouseLeave();
  virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
  virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
  virtual void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  virtual void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
  // ch is a Unicode code point (control characters as their codes: 8, 9, 13, 27).
  virtual void OnChar(UINT ch, UINT repeat, UINT flags);
  virtual void OnSetFocus(CWnd* oldWnd);
  virtual void OnKillFocus(CWnd* newWnd);
  virtual void OnTimer(UINT_PTR id);
  virtual void OnClose();
  virtual void OnSysCommand(UINT id, LPARAM lParam);
  virtual void OnGetMinMaxInfo(MINMAXINFO* info);
  virtual void OnActivate(UINT state, CWnd* other, BOOL minimized);
  virtual void OnActivateApp(BOOL active, DWORD threadId);
  virtual void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
  // bar is the scroll-bar control that sent it, or null for the window's own bars.
  virtual void OnHScroll(UINT code, UINT pos, CWnd* bar);
  virtual void OnVScroll(UINT code, UINT pos, CWnd* bar);
  virtual void OnEnable(BOOL enable);
  virtual BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);

  // Position and size. MoveWindow takes the parent's client coordinates for children and screen
  // coordinates for top-level windows; GetWindowRect gives screen coordinates.
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(const CRect& rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void GetClientRect(CRect* rect) const;
  void GetWindowRect(CRect* rect) const;
  void ClientToScreen(CPoint* point) const;
  void ClientToScreen(CRect* rect) const;
  void ScreenToClient(CPoint* point) const;
  void ScreenToClient(CRect* rect) const;
  void CenterWindow(CWnd* alternate = nullptr);

  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  void SetWindowText(const std::string& text);
  std::string GetWindowText() const;
  void GetWindowText(std::string& text) const { text = GetWindowText(); }
  int GetWindowTextLength() const { return static_cast<int>(GetWindowText().size()); }
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

  // Relations.
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* newParent);
  CWnd* GetOwner() const;
  void SetOwner(CWnd* owner);
  CWnd* GetTopLevelParent() const;
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  CWnd* GetWindow(UINT relation) const;
  BOOL IsChild(const CWnd* wnd) const;
  CWnd* ChildWindowFromPoint(CPoint point) const;  // client coordinates
  static CWnd* WindowFromPoint(CPoint point);      // screen coordinates

  // Input.
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* SetFocus();
  static CWnd* GetFocus();
  static CWnd* GetActiveWindow();
  CWnd* SetActiveWindow();
  BOOL SetForegroundWindow();
  void BringWindowToTop();

  // Painting.
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
  void InvalidateRgn(const CRgn* rgn, BOOL erase = TRUE);
  void ValidateRect(const CRect* rect);
  void UpdateWindow();
  BOOL RedrawWindow(const CRect* rect = nullptr, const CRgn* rgn = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_ERASE);
  BOOL GetUpdateRect(CRect* rect, BOOL erase = FALSE) const;
  CDC* GetDC();
  int ReleaseDC(CDC* dc);
  // The window's shape; null gives back the rectangle. The region is copied.
  int SetWindowRgn(const CRgn* rgn, BOOL redraw);

  // Non-client area (what WM_NCCALCSIZE answers): the client area lies inside these margins of the
  // window (left, top, right, bottom widths); children, client coordinates and the retained image
  // follow it. Whoever sets margins paints and hit-tests them.
  void SetNonClientMargins(const CRect& margins);
  CRect GetNonClientMargins() const;
  // A move or a resize of a top-level window by the mouse, handed to the desktop (what a caption
  // or border hit starts). hitCode is HTCAPTION or one of HTLEFT..HTBOTTOMRIGHT.
  BOOL StartSystemMoveOrSize(UINT hitCode);
  // The window's system menu (restore, move, size, minimise, maximise and close), made on first
  // use; revert puts the standard one back and answers null. A grayed close item keeps SC_CLOSE
  // from closing the window.
  CMenu* GetSystemMenu(BOOL revert);

  // Timers fire as WM_TIMER with the id; setting an id again restarts it.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* unused = nullptr);
  BOOL KillTimer(UINT_PTR id);

  // Menu of a top-level window.
  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* menu);
  void DrawMenuBar() {}

  // Modal loop: runs until EndModalLoop (through the user-interface runner, which tests replace).
  virtual INT_PTR RunModalLoop(DWORD flags = 0);
  virtual void EndModalLoop(INT_PTR result);
  BOOL ContinueModal() const;
  INT_PTR GetModalResult() const;

  struct Impl;
  Impl& GetImpl() const { return *m_impl; }

 private:
  BOOL CreateWidget(const CREATESTRUCT& cs, const std::string& windowName, QWidget* widget);
  void DestroyTree();

  std::unique_ptr<Impl> m_impl;
};

// Free functions of the window system.
BOOL IsWindow(HWND hwnd);
// Safe from any thread; a message to a handle whose window is gone is dropped.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// From another thread the call waits until the user-interface thread handled it; 0 for a window
// that is gone.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// An object a posted message owns: the handler sees it as lParam during the call and it is freed
// afterwards, also when the window is gone and the message is dropped.
class CMessagePayload {
 public:
  virtual ~CMessagePayload() = default;
};
BOOL PostMessageOwned(HWND hwnd, UINT message, WPARAM wParam, std::unique_ptr<CMessagePayload> payload);

// Layered windows: LWA_ALPHA makes the whole window translucent, LWA_COLORKEY leaves out the
// pixels of the key colour (the window's shape follows what it paints).
inline constexpr DWORD LWA_COLORKEY = 0x1;
inline constexpr DWORD LWA_ALPHA = 0x2;
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);

BOOL ReleaseCapture();
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
// Asks for one WM_MOUSELEAVE when the mouse leaves the window.
BOOL TrackMouseLeave(HWND hwnd);
HWND GetFocusHandle();

// Cursors.
HCURSOR LoadStandardCursor(UINT id);
HCURSOR SetCursor(HCURSOR cursor);
BOOL GetCursorPos(CPoint* point);
// The screen point of the last mouse message, x in the low word and y in the high one (signed).
DWORD GetMessagePos();
BOOL SetCursorPos(int x, int y);
inline constexpr UINT IDC_ARROW = 32512;
inline constexpr UINT IDC_IBEAM = 32513;
inline constexpr UINT IDC_WAIT = 32514;
inline constexpr UINT IDC_CROSS = 32515;
inline constexpr UINT IDC_UPARROW = 32516;
inline constexpr UINT IDC_SIZENWSE = 32642;
inline constexpr UINT IDC_SIZENESW = 32643;
inline constexpr UINT IDC_SIZEWE = 32644;
inline constexpr UINT IDC_SIZENS = 32645;
inline constexpr UINT IDC_SIZEALL = 32646;
inline constexpr UINT IDC_NO = 32648;
inline constexpr UINT IDC_HAND = 32649;

// Key state of the keyboard now, as GetKeyState gives it (high bit set while down).
short GetKeyState(int virtualKey);
short GetAsyncKeyState(int virtualKey);

// Hit-test codes of WM_SETCURSOR.
inline constexpr UINT HTNOWHERE = 0;
inline constexpr UINT HTCLIENT = 1;
inline constexpr UINT HTCAPTION = 2;
inline constexpr UINT HTSYSMENU = 3;
inline constexpr UINT HTMENU = 5;
inline constexpr UINT HTMINBUTTON = 8;
inline constexpr UINT HTMAXBUTTON = 9;
inline constexpr UINT HTLEFT = 10;
inline constexpr UINT HTRIGHT = 11;
inline constexpr UINT HTTOP = 12;
inline constexpr UINT HTTOPLEFT = 13;
inline constexpr UINT HTTOPRIGHT = 14;
inline constexpr UINT HTBOTTOM = 15;
inline constexpr UINT HTBOTTOMLEFT = 16;
inline constexpr UINT HTBOTTOMRIGHT = 17;
inline constexpr UINT HTCLOSE = 20;
inline constexpr UINT HTHELP = 21;
