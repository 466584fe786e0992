#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/boards/Board.h"
#include "net/analysis/DataRequest.h"
#include "net/protocol/Request.h"
#include "panels/base/PanelHost.h"
#include "panels/base/WndEvent.h"
#include "platform/ui/Wnd.h"
#include "skin/core/ParentBackground.h"

class CBuffer;
class CCmdUI;
class CDC;
class CGoodsSeries;
class CImage;
class CMenu;

// Page broadcasts a panel answers in OnNotify, and the background request.
inline constexpr UINT UM_PANEL_HOVER = 33470;
inline constexpr UINT UM_PANELS_REFRESH = 33473;
inline constexpr UINT UM_SKIN_CHANGED = 34270;
inline constexpr UINT UM_PANELS_REPAINT = 34271;
inline constexpr UINT UM_PAINT_PARENT_BK = kPaintParentBkMessage;

// Background modes.
inline constexpr int kBkImageHeightLimited = 1;
inline constexpr int kBkImageWidthLimited = 2;
inline constexpr int kBkOwnerPaints = 3;
inline constexpr int kBkParentPaints = 4;

// An analysis result on its way to the panels of the active page: the analysis-data worker posts
// it to the main window as the owned payload of WM_SDD_RESULT.
inline constexpr UINT WM_SDD_RESULT = 0x8709;
struct CAnalysisDataReply : CMessagePayload {
  explicit CAnalysisDataReply(CDataRequest data_) : data(std::move(data_)) {}
  CDataRequest data;
};

class CBlockWnd;
// Process-wide state of the panels (user-interface thread only).
extern CBlockWnd* g_pCurBlock;  // the panel under the mouse
extern BOOL g_bMouseCapture;    // a mouse drag is in progress
extern BOOL g_bLayoutEdit;      // layout-edit mode ("ShowMyStyle" of "SystemL2")
extern UINT g_nNextBlockId;     // control id of the next panel window

// The window every panel of a page derives from: double-buffered painting with borders and
// skinned background, mouse tracking and tips, the page broadcasts, the panel's data road (its own
// request or a data series), the layout-edit menu and the settings record.
class CBlockWnd : public CWnd {
 public:
  explicit CBlockWnd(IPanelPageNode* node);
  ~CBlockWnd() override;
  using CWnd::Create;
  using CWnd::OnKeyDown;
  using CWnd::OnMouseWheel;
  using CWnd::OnNotify;

  virtual BOOL Create(CWnd* parent);
  virtual void DrawBorder(CDC* dc);
  virtual void OnDraw(CDC* dc);
  // Whether OnDraw draws a background image.
  bool HasBackgroundImage() const;
  // The part of the background image OnDraw draws that lies in part (a changed cell's area).
  void DrawBackgroundImage(CDC* dc, const CRect& part);
  // Whether DrawBackgroundImage copies the image over every pixel of part, so that nothing drawn
  // there before shows.
  bool BackgroundImageCovers(const CRect& part) const;
  virtual void RecalcLayout() {}
  virtual void OnLButtonDown(UINT, int, int) {}
  virtual void OnLButtonDblClk(UINT flags, int x, int y);
  virtual void OnLButtonUp(UINT, int, int) {}
  virtual void OnMouseMove(UINT flags, int x, int y);
  virtual void OnMouseHover();
  void OnMouseLeave() override;
  virtual void ShowContextMenu(UINT flags, int x, int y);
  virtual BOOL OnMouseWheel(UINT, short, int, int) { return FALSE; }
  virtual void ResetContent();
  virtual void OnPanelDestroy() {}
  virtual BOOL OnWizardCommand(int kind, const std::string& text);
  virtual BOOL OnKeyDown(UINT vk);
  virtual int ReservedKeyHook(int) { return 0; }
  virtual BOOL OnKeyDownExtra(UINT) { return FALSE; }
  virtual int GetTipText(int x, int y, std::vector<std::string>& lines);
  virtual void RefreshTip();
  virtual std::string& GetTitle(std::string& out);
  virtual BOOL BuildContextMenu(CMenu* menu, int x, int y);
  virtual BOOL OnMenuCommand(UINT id, int);
  virtual BOOL OnUpdateCmdUI(CCmdUI* cmdUI);
  virtual void ReservedTextHook(int, const std::string&) {}
  virtual LRESULT ReservedMessageHook(WPARAM, LPARAM) { return 0; }
  virtual BOOL SetStock(int stockId, const CBoard* board);
  virtual BOOL SetBoard(const CBoard*) { return TRUE; }
  virtual void Refresh();
  virtual void RequestData();
  virtual void CancelRequest();
  virtual BOOL WriteRequest(CBuffer&) { return FALSE; }
  // The raw forms of a request body and a reply, for panels that bind them to their WriteRequest
  // and OnReply: bytes written (at most kRawRequestRoom), bytes read of the length given.
  static constexpr int kRawRequestRoom = 64;
  virtual int WriteRequestRaw(BYTE*) { return 0; }
  virtual BOOL OnReply(CBuffer&) { return FALSE; }
  virtual int ReadReplyRaw(const BYTE*, int /*length*/) { return 0; }
  virtual BOOL IsLive();
  virtual void CollectStocks(std::vector<int>& ids);
  virtual void ReservedHook() {}
  virtual void SetHidden(BOOL hidden);
  virtual void SetReplayTime(int hhmmss);
  virtual void EnterReplay();
  virtual void LeaveReplay();
  // What a panel that does not replay shows while its page replays: its frame without figures
  // (the background here; list panels add their titles).
  virtual void OnDrawReplayFrame(CDC* dc) { CBlockWnd::OnDraw(dc); }
  virtual int ClearData();
  virtual void OnQuotesChanged();
  virtual void OnPageMsg33669();
  virtual void OnPageMsg33670();
  virtual BOOL SetActive(BOOL active);
  virtual int LoadState(CBuffer& buffer, int key);
  virtual void SaveState(CBuffer& buffer, int key);
  virtual void OnPageActivate() { Refresh(); }
  virtual void ReservedArgHook(int) {}
  virtual int FireEvent(int eventKey);
  virtual void ReservedHook2() {}
  virtual void OnNotify(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL HasLevel2Strip() { return FALSE; }
  virtual void SyncLevel2Strip(BOOL, int) {}
  virtual BOOL LoadSkin(BOOL reload);
  virtual BOOL ReservedTrueHook() { return TRUE; }
  virtual void SelectBoardGroup(const std::string&, const std::string&) {}
  virtual void OnAnalysisData(CDataRequest) {}
  virtual void OnInfoPush(const std::string&, int, int) {}
  virtual void OnConnectionChanged() {}

  // New data reach the panel: always while it is live, in replay only when it replays itself.
  bool TakesQuotes() const { return !m_bInReplay || m_bReplayCapable; }
  // After the panel's stock changed while it replays: the replay series of the new stock takes
  // the old one's place, so that the replay goes on without live data between.
  void MoveReplayTo(int oldStockId);
  // The panel record followed by a u16 version of the kind's own record: the base's result (a
  // negative one stops), or -1 when the version runs short.
  int LoadVersionedState(CBuffer& buffer, int key, std::uint16_t& version);
  // Appends a window event; a 17th is refused (a settings record holds 16).
  BOOL AddWndEvent(const CWndEvent& event);
  void FocusPanel();
  void RemoveAllChildren();
  void DrawWindowId(BOOL draw);
  void GetRectInOwner(CRect* rect) const;
  int SetBkMode(int mode) { return m_nBkMode = mode; }
  CBlockWnd* GetDelegate() const { return m_pDelegate; }
  // The panel's request while it is queued (null before the first RequestData and after a cancel).
  CPanelRequest* GetPanelRequest() const { return m_pPanelRequest; }

  // Window messages.
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnRButtonDown(UINT flags, CPoint point) override;
  void OnRButtonUp(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseHover(UINT flags, CPoint point) override;

  IPanelOwnerView* m_pOwnerView = nullptr;
  CRect m_rcDraw;
  CRect m_rcExtraCopy;
  CRect m_rcClient;
  IPanelPageNode* m_pNode;
  CBlockWnd* m_pParentBlock = nullptr;
  std::uint16_t m_nType = 0;
  std::int32_t m_nWndId = 0;
  std::int32_t m_nFollowFlags = 0;
  std::int32_t m_bFixedStock = 0;
  CWndEventArray m_events;
  CWndEventCapArray m_eventCaps;
  std::uint16_t m_nRequestType = 0;
  std::uint16_t m_nRequestSeq = 0;
  std::int32_t m_nStockId = 0;
  BOOL m_bActive = FALSE;
  BOOL m_bHidden = FALSE;
  BOOL m_bReplayCapable = FALSE;
  BOOL m_bInReplay = FALSE;
  BOOL m_bReplayStarted = FALSE;
  CGoodsSeries* m_pReplaySeries = nullptr;
  int m_nReplayCount1 = 0;
  int m_nReplayCount2 = 0;
  CGoodsSeries* m_pSeries = nullptr;
  int m_nSeriesValue = 0;
  int m_nSeriesFlags = 0;
  CBoard m_board;
  BOOL m_bDoubleBuffer = TRUE;
  BOOL m_bHasMemDC = FALSE;  // a memory image of the client size exists (after a non-empty WM_SIZE)
  BOOL m_bFrameOwnsMenu = FALSE;
  int m_nFrameIndex = -1;
  std::string m_strShortCaption = "窗";
  std::string m_strCaption = "窗口";
  std::vector<CBlockWnd*> m_children;
  CBlockWnd* m_pDelegate = nullptr;
  int m_nLastX = -1;
  int m_nLastY = -1;
  int m_margins[4] = {10, 10, 10, 10};  // left, right, top, bottom
  int m_nBkMode = kBkImageHeightLimited;
  CImage* m_pBkImage = nullptr;
  int m_borders[4] = {0, 0, 0, 0};  // left, right, top, bottom
  // The sub-panel a panel frame shows (null for other panels).
  CBlockWnd* m_pCurrentSubPanel = nullptr;

 private:
  // The panel as its request's client.
  class RequestClient : public CRequestClient {
   public:
    explicit RequestClient(CBlockWnd& panel) : m_panel(panel) {}
    std::uint16_t GetRequestType() const override { return m_panel.m_nRequestType; }
    void WriteRequest(CBuffer& body) override { m_panel.WriteRequest(body); }
    void OnRequestReply(const CPacketHeader&, CBuffer& body) override { m_panel.OnReply(body); }
    void OnRequestDeleted(CRequest* request) override;

   private:
    CBlockWnd& m_panel;
  };

  void PaintBackground(CDC* dc);
  // OnDraw, or OnDrawReplayFrame while the page replays a panel that does not replay.
  void DrawContent(CDC* dc);
  void DetachRequest();

  RequestClient m_requestClient{*this};
  CPanelRequest* m_pPanelRequest = nullptr;
};
