#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/DockContext.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"

class CDocument;
class CView;
class CFrameWnd;
class CMenu;
struct CCreateContext;

// Ids of the frame's parts.
inline constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
inline constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_MENUBAR = 0xE81F;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
inline constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

// Control-bar styles.
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
inline constexpr DWORD CBRS_BORDER_3D = 0x0080;
inline constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
inline constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
inline constexpr DWORD CBRS_GRIPPER = 0x00400000;

// Frame styles.
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// A bar along a side of its frame (menu bar, status bar, tool bars) or floating in a frame of its
// own.
class CControlBar : public CWnd {
 public:
  CControlBar();
  ~CControlBar() override;

  // The size the bar takes: its height when along the top or bottom.
  virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
  // The idle update pass of the bar's buttons.
  virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style) { m_dwStyle = style; }
  // Lets the mouse drag the bar: gives it the layer's dock context unless it has one. The sides it
  // may dock on are not kept: the layer's frames dock no bar (a drag floats it).
  void EnableDocking(DWORD style);
  CDockContext* GetDockContext() const { return m_pDockContext.get(); }
  void SetBarHeight(int height) { m_height = height; }

  // A press on a bar with a dock context starts its drag.
  void OnLButtonDown(UINT flags, CPoint point) override;

 protected:
  DWORD m_dwStyle = CBRS_ALIGN_TOP;
  int m_height = 24;
  std::unique_ptr<CDockContext> m_pDockContext;
};

// The status area: panes of text from left to right, the first one stretching.
class CStatusBar : public CControlBar {
 public:
  using CWnd::Create;
  virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  BOOL SetIndicators(const UINT* ids, int count);
  BOOL SetPaneText(int index, const std::string& text, BOOL update = TRUE);
  std::string GetPaneText(int index) const;
  void SetPaneWidth(int index, int width);
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  void OnPaint() override;

 private:
  struct Pane {
    UINT id;
    std::string text;
    int width;
  };
  std::vector<Pane> m_panes;
};

// A frame window: bars along its sides, one view (or the MDI client) in the rest, command routing
// to its active view first, accelerators and the menu update pass.
class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Creates the frame with the menu, accelerators and title of resourceId.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                         CCreateContext* context = nullptr);
  BOOL CreateFrame(const std::string& title, DWORD style, const CRect& rect, CWnd* parent = nullptr,
                   UINT menuId = 0, DWORD exStyle = 0, CCreateContext* context = nullptr);

  virtual void RecalcLayout(BOOL notify = TRUE);
  virtual CView* GetActiveView() const;
  void SetActiveView(CView* view, BOOL notify = TRUE);
  virtual CFrameWnd* GetActiveFrame() { return this; }
  CDocument* GetActiveDocument();
  virtual void ActivateFrame(int cmdShow = -1);
  virtual void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
  virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
  CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
  CControlBar* GetControlBar(UINT id) const;
  void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
  void EnableDocking(DWORD) {}
  // The frame's menu bar: the menu shown across the top (null hides it).
  void SetFrameMenu(CMenu* menu);
  CMenu* GetFrameMenu() const { return m_menu.get(); }
  // The idle update of the frame's bars (also sent as WM_IDLEUPDATECMDUI).
  virtual void OnIdleUpdateCmdUI();

  BOOL OnCmdMsg(UINT id, int code, void* extra) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) override;
  void OnSetFocus(CWnd* old) override;
  void OnDestroy() override;
  void PostNcDestroy() override;

  BOOL m_bAutoMenuEnable = TRUE;
  HACCEL m_hAccelTable = nullptr;

 protected:
  // Routes through the view and then this frame; the application is added by the top frame.
  BOOL RouteToViewAndSelf(UINT id, int code, void* extra);
  std::unique_ptr<CMenu> m_menu;
  UINT m_resourceId = 0;

 private:
  CView* m_activeView = nullptr;
  CCreateContext* m_creating = nullptr;
  std::unique_ptr<CControlBar> m_menuBar;
};

class CMDIChildWnd;

// The main frame of a multiple-document program: its client is the MDI client, whose children
// are the document frames.
class CMDIFrameWnd : public CFrameWnd {
 public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override;

  CWnd* GetMDIClient() const { return m_client.get(); }
  CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
  void MDIActivate(CWnd* child);
  void MDIMaximize(CWnd* child);
  void MDINext();
  std::vector<CMDIChildWnd*> GetMDIChildren() const;

  CFrameWnd* GetActiveFrame() override;
  CView* GetActiveView() const override;
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
  BOOL OnCmdMsg(UINT id, int code, void* extra) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void RecalcLayout(BOOL notify = TRUE) override;
  void OnIdleUpdateCmdUI() override;
  // The keyboard goes on to the active document frame, which gives it to its view.
  void OnSetFocus(CWnd* old) override;

  // Called by the children.
  void ChildCreated(CMDIChildWnd* child);
  void ChildDestroyed(CMDIChildWnd* child);

 private:
  std::unique_ptr<CWnd> m_client;
  std::vector<CMDIChildWnd*> m_order;  // activation order, active last
};

// A document frame inside the MDI client; maximised children fill the client.
class CMDIChildWnd : public CFrameWnd {
 public:
  BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                 CCreateContext* context = nullptr) override;
  BOOL CreateChild(const std::string& title, DWORD style, const CRect& rect, CMDIFrameWnd* parent,
                   CCreateContext* context = nullptr);
  CMDIFrameWnd* GetMDIFrame() const;
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();
  void MDIDestroy();
  void ActivateFrame(int cmdShow = -1) override;
  // WM_MDIACTIVATE: activate is TRUE for the child being activated.
  virtual void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
  BOOL OnCmdMsg(UINT id, int code, void* extra) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnDestroy() override;
  void OnSysCommand(UINT id, LPARAM lParam) override;
  void OnClose() override;

 private:
  CMDIFrameWnd* m_mdiFrame = nullptr;
};

inline constexpr UINT WM_MDIMAXIMIZE = 0x0225;
