/*
 * Hosts the information panels in one skinned frame and shows one of them at a time. CreateFrame
 * fixes the mode, and creation, layout, painting and the mouse handlers then branch on it.
 * ShowPanel does the switching: it finds or makes the panel, clears and hides the previous one,
 * passes on the stock and fits the new one into m_rcPanel. m_pCurrentSubPanel is the target for
 * stock changes, notifications and data, and it always points at a panel that m_children holds.
 * SaveState and LoadState carry the made panels, shown or not, through the settings record.
 */
#include "panels/popup/DlgPopFrame.h"

#include <QWidget>

#include <algorithm>

#include "core/streams/Buffer.h"
#include "core/util/ColorScheme.h"
#include "net/protocol/DataSocket.h"
#include "net/series/SeriesRequest.h"
#include "panels/small/BlockEmpty.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"

namespace {

// A null or empty image measures 0, so layout and painting can calculate with it and simply leave
// that part out.
int ImageWidth(const CImage* image) { return image != nullptr && !image->IsNull() ? image->GetWidth() : 0; }
int HeightOf(const CImage* image) { return image != nullptr && !image->IsNull() ? image->GetHeight() : 0; }

// An embedded web view keeps its own keys and wheel.
bool IsEmbeddedBrowser(HWND hwnd) {
  CWnd* wnd = CWnd::FromHandle(hwnd);
  // Climbs the Qt parent chain, so a widget nested inside a web view counts as well as the view
  // itself. A handle without a CWnd or widget gives false.
  for (QWidget* w = wnd != nullptr ? wnd->GetWidget() : nullptr; w != nullptr; w = w->parentWidget())
    if (w->inherits("QWebEngineView")) return true;
  return false;
}

// One maker serves all frames. While it is null, MakePanel falls back to CBlockEmpty.
CDlgPopFrame::PanelMaker g_panelMaker = nullptr;

}  // namespace

void CDlgPopFrame::SetPanelMaker(PanelMaker maker) { g_panelMaker = maker; }

CDlgPopFrame::CDlgPopFrame() : CBlockWnd(nullptr) {}

CDlgPopFrame::~CDlgPopFrame() {
  // This pointer is borrowed from m_children, so it is cleared before the children are removed and
  // cannot be left pointing at one of them.
  m_pCurrentSubPanel = nullptr;
  RemoveAllChildren();
}

bool CDlgPopFrame::IsHostedType(int type) {
  return type == kTypeFundamentals || type == kTypeRating || type == kTypeInfoGrid || type == kTypeComment;
}

BOOL CDlgPopFrame::CreateFrame(CWnd* parent, int mode) {
  if (mode != kModePopup && mode != kModeEmbedded) return FALSE;
  // Stored before the window is made, because OnCreate runs during creation and reads the mode to
  // decide on the layered style.
  m_nMode = mode;
  if (mode == kModeEmbedded) return CBlockWnd::Create(parent);
  return CWnd::CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 1001, 1001), parent, 0);
}

int CDlgPopFrame::OnCreate(LPCREATESTRUCT cs) {
  if (m_nMode == kModePopup) {
    // The key is fixed at creation: a later skin change does not move it.
    m_colorKey = GetSharedTransparentColor();
    // The layered style has to be on first: SetLayeredWindowAttributes fails on a window without
    // it. With LWA_COLORKEY alone the alpha argument, 0 here, is ignored.
    ModifyStyleEx(0, WS_EX_LAYERED);
    SetLayeredWindowAttributes(m_hWnd, m_colorKey, 0, LWA_COLORKEY);
  }
  return CBlockWnd::OnCreate(cs);
}

BOOL CDlgPopFrame::LoadSkin(BOOL reload) {
  CBlockWnd::LoadSkin(reload);
  CSkinManager* skin = GetSkinManager();
  m_pBkImage = skin->GetImage("DlgPopFrame", "BkGround", "image");
  m_pTitleMid = skin->GetImage("DlgPopFrame", "TitleMid", "image");
  m_pTitleLeft = skin->GetImage("DlgPopFrame", "TitleLeft", "image");
  m_pTitleRight = skin->GetImage("DlgPopFrame", "TitleRight", "image");
  m_pDeflate = skin->GetImage("DlgPopFrame", "DeflateBtn", "image");
  m_pExpand = skin->GetImage("DlgPopFrame", "ExpandBtn", "image");
  return TRUE;
}

// Hosted panels

CBlockWnd* CDlgPopFrame::FindPanel(int type) const {
  // Types stay unique because ShowPanel and LoadState call MakePanel only after this search has
  // found nothing.
  for (CBlockWnd* panel : m_children)
    if (panel->m_nType == type) return panel;
  return nullptr;
}

CBlockWnd* CDlgPopFrame::MakePanel(int type) {
  std::unique_ptr<CBlockWnd> made = g_panelMaker != nullptr ? g_panelMaker(static_cast<std::uint16_t>(type)) : nullptr;
  // A maker may return nothing or a panel of another type. Both are replaced, so the type that
  // FindPanel searches for and SaveState writes is the one that was asked for.
  if (made == nullptr || made->m_nType != type) {
    made = std::make_unique<CBlockEmpty>(nullptr);
    made->m_nType = static_cast<std::uint16_t>(type);
  }
  // From here until the insert into m_children nothing owns the panel, which is why a failed
  // Create has to delete it by hand.
  CBlockWnd* panel = made.release();
  panel->m_pOwnerView = m_pOwnerView;
  panel->m_pParentBlock = this;
  panel->m_nFrameIndex = 0;
  // While the frame has no window the panel is filed without one too, and ShowPanel creates it
  // later.
  if (GetSafeHwnd() != nullptr) {
    if (!panel->Create(this)) {
      delete panel;
      return nullptr;
    }
    panel->SetHidden(TRUE);
    panel->ShowWindow(SW_HIDE);
  }
  // Finds the first panel with a higher type, which keeps the list ascending: with 38 and 127
  // present, 53 goes in before 127.
  const auto at =
      std::find_if(m_children.begin(), m_children.end(), [type](const CBlockWnd* p) { return p->m_nType > type; });
  m_children.insert(at, panel);
  return panel;
}

void CDlgPopFrame::ShowPanel(int type) {
  if (!IsHostedType(type)) return;
  CBlockWnd* panel = FindPanel(type);
  if (panel == nullptr) panel = MakePanel(type);
  // Gives a window to a panel that was filed before the frame had its own. If that fails, the
  // panel stays in the list, the previously shown one stays current, and a later call tries again.
  if (panel != nullptr && panel->GetSafeHwnd() == nullptr && GetSafeHwnd() != nullptr && !panel->Create(this))
    panel = nullptr;
  if (panel == nullptr) {
    if (GetSafeHwnd() != nullptr) Invalidate();
    return;
  }
  if (panel == m_pCurrentSubPanel) return;
  if (CBlockWnd* old = m_pCurrentSubPanel) {
    // The outgoing panel is cleared and hidden but keeps its window and its place in m_children,
    // so switching back to it makes nothing new.
    old->ClearData();
    old->SetHidden(TRUE);
    if (old->GetSafeHwnd() != nullptr) old->ShowWindow(SW_HIDE);
  }
  m_pCurrentSubPanel = panel;
  panel->m_pOwnerView = m_pOwnerView;
  // SetStock forwards a change just to the panel shown at that moment, so a panel that was hidden
  // meanwhile catches up here, before Refresh.
  panel->SetStock(m_nStockId, &m_board);
  panel->Refresh();
  // The cast gives null for a missing socket as well as for one of another class, so one test
  // covers both.
  if (auto* socket = dynamic_cast<CDataSocket*>(SeriesSocket()); socket != nullptr && socket->connected)
    socket->RequestSnapshots();
  m_nFollowFlags = panel->m_nFollowFlags;
  panel->RecalcLayout();
  panel->SetHidden(FALSE);
  if (panel->GetSafeHwnd() != nullptr) {
    panel->ShowWindow(SW_SHOW);
    // OnSize moves the current panel alone. A panel that was hidden during a resize still has its
    // old rectangle until this call.
    panel->MoveWindow(m_rcPanel);
  }
  if (GetSafeHwnd() != nullptr) Invalidate();
}

BOOL CDlgPopFrame::OnMenuCommand(UINT id, int arg) {
  // Small ids are the panel types the hosting information panel asks for.
  if (id < 1000) {
    // Ids below 1000 that are no hosted type end here too: ShowPanel ignores them and the base
    // class does not see them.
    ShowPanel(static_cast<int>(id));
    return TRUE;
  }
  return CBlockWnd::OnMenuCommand(id, arg);
}

// Page broadcasts go to the shown panel.

BOOL CDlgPopFrame::SetStock(int stockId, const CBoard* board) {
  if (stockId == m_nStockId) return TRUE;
  m_nStockId = stockId;
  // A null board keeps the stored one for panels shown later, while the current panel receives the
  // null as it was passed.
  if (board != nullptr) m_board = *board;
  if (m_pCurrentSubPanel != nullptr) m_pCurrentSubPanel->SetStock(stockId, board);
  return TRUE;
}

void CDlgPopFrame::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pCurrentSubPanel != nullptr) m_pCurrentSubPanel->OnNotify(message, wParam, lParam);
  CBlockWnd::OnNotify(message, wParam, lParam);
}

void CDlgPopFrame::OnAnalysisData(CDataRequest item) {
  // With no panel shown the item is dropped.
  if (m_pCurrentSubPanel != nullptr) m_pCurrentSubPanel->OnAnalysisData(std::move(item));
}

void CDlgPopFrame::OnInfoPush(const std::string& text, int a, int b) {
  if (m_pCurrentSubPanel != nullptr) m_pCurrentSubPanel->OnInfoPush(text, a, b);
}

// The settings record: the panel's own, then the hosted panels by type.

void CDlgPopFrame::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  // After the base record come a 16-bit count and, for each panel, its type and its own record. No
  // lengths are written, so a reader cannot skip a panel it does not know.
  buffer.WriteShort(static_cast<std::uint16_t>(m_children.size()));
  for (CBlockWnd* panel : m_children) {
    buffer.WriteShort(panel->m_nType);
    panel->SaveState(buffer, key);
  }
}

int CDlgPopFrame::LoadState(CBuffer& buffer, int key) {
  if (CBlockWnd::LoadState(buffer, key) != 0) return -1;
  try {
    const std::uint16_t count = buffer.ReadShort();
    for (std::uint16_t i = 0; i < count; ++i) {
      const int type = buffer.ReadShort();
      // A type of another kind of record: what follows is not ours to parse.
      if (!IsHostedType(type)) return -1;
      // A panel that already exists is loaded in place, so reading a record again adds no
      // duplicates.
      CBlockWnd* panel = FindPanel(type);
      if (panel == nullptr) panel = MakePanel(type);
      if (panel == nullptr) return -1;
      panel->m_pOwnerView = m_pOwnerView;
      if (panel->LoadState(buffer, key) != 0) return -1;
      panel->ResetContent();
    }
  } catch (const CStreamError& e) {
    // Running out of data counts as a bad record and gives -1, with the panels read so far kept.
    // Other stream errors go on to the caller.
    if (!e.IsShortData()) throw;
    return -1;
  }
  return 0;
}

// Layout and painting

void CDlgPopFrame::OnSize(UINT type, int cx, int cy) {
  CBlockWnd::OnSize(type, cx, cy);
  const int rightWidth = ImageWidth(m_pTitleRight);
  CImage* toggle = ToggleImage();
  // The pop-up's left margin makes room for the toggle plus 2 pixels; the embedded frame has no
  // toggle and repeats the right margin's width.
  const int left = m_nMode == kModeEmbedded ? rightWidth : ImageWidth(toggle) + 2;
  m_rcPanel = CRect(left, HeightOf(m_pTitleMid), cx - rightWidth, cy);
  // The image stacks frames of a quarter of its height. With an image 160 high in a window 151
  // high, the toggle is 40 high and starts at (151 - 40) / 2 = 55.
  const int toggleHeight = HeightOf(toggle) / 4;
  const int toggleTop = (cy - toggleHeight) / 2;
  m_rcToggle = CRect(0, toggleTop, ImageWidth(toggle), toggleTop + toggleHeight);
  if (m_pCurrentSubPanel != nullptr && m_pCurrentSubPanel->GetSafeHwnd() != nullptr)
    m_pCurrentSubPanel->MoveWindow(m_rcPanel);
}

void CDlgPopFrame::OnDraw(CDC* dc) {
  if (m_pBkImage == nullptr || m_pBkImage->IsNull()) return;
  const CRect& r = m_rcDraw;
  const COLORREF key = GetSharedTransparentColor();
  // Title strip: the corners keyed, the middle stretched between them.
  const int lw = ImageWidth(m_pTitleLeft);
  const int rw = ImageWidth(m_pTitleRight);
  const int titleHeight = HeightOf(m_pTitleMid);
  const CRect leftCell(r.left, r.top, r.left + lw, r.top + HeightOf(m_pTitleLeft));
  const CRect rightCell(r.right - rw, r.top, r.right, r.top + HeightOf(m_pTitleRight));
  if (m_nMode == kModePopup) {
    // The pixels TransparentBlt skips keep this fill. An embedded frame has no colour key, so its
    // corners keep what is already there.
    dc->FillSolidRect(&leftCell, key);
    dc->FillSolidRect(&rightCell, key);
  }
  if (lw > 0) m_pTitleLeft->TransparentBlt(dc, leftCell, CRect(0, 0, lw, leftCell.Height()), key);
  if (rw > 0) m_pTitleRight->TransparentBlt(dc, rightCell, CRect(0, 0, rw, rightCell.Height()), key);
  if (titleHeight > 0 && r.Width() > lw + rw)
    m_pTitleMid->StretchBlt(dc, CRect(r.left + lw, r.top, r.right - rw, r.top + titleHeight),
                            CRect(0, 0, ImageWidth(m_pTitleMid), titleHeight));
  // The margin columns below the title.
  const int bw = m_pBkImage->GetWidth();
  const int bh = m_pBkImage->GetHeight();
  auto column = [&](const CRect& cell) {
    if (cell.IsRectEmpty()) return;
    // A cell shorter than the image takes just the image's top part, unscaled in height; a taller
    // one stretches the whole image. With bh 300, a cell of 120 uses rows 0 to 120 and a cell of
    // 500 uses all 300.
    m_pBkImage->StretchBlt(dc, cell, CRect(0, 0, bw, std::min(bh, cell.Height())));
  };
  column(CRect(r.left, r.top + titleHeight, m_rcPanel.left, r.bottom));
  column(CRect(m_rcPanel.right, r.top + titleHeight, r.right, r.bottom));
  if (m_nMode == kModePopup) DrawToggle(dc, m_bToggleHot);
  const COLORREF line = GetColorScheme()[63];
  if (line != key) {
    CPen pen(PS_SOLID, 1, line);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(r.left, r.top + titleHeight);
    dc->LineTo(r.left, r.bottom);
    dc->MoveTo(r.right - 1, r.top + titleHeight);
    dc->LineTo(r.right - 1, r.bottom);
    // The old pen goes back before the local one is destroyed, since a GDI object must not be
    // deleted while selected.
    dc->SelectObject(old);
  }
}

void CDlgPopFrame::DrawToggle(CDC* dc, bool hot) {
  CImage* image = ToggleImage();
  if (image == nullptr || image->IsNull() || m_rcToggle.IsRectEmpty()) return;
  const int h = m_rcToggle.Height();
  const int frame = hot ? 1 : 0;
  // Frame 0 is the normal look and frame 1 the hot one: with h 40, the hot frame is cut from rows
  // 40 to 80.
  image->Draw(dc, m_rcToggle, CRect(0, frame * h, m_rcToggle.Width(), (frame + 1) * h));
}

// The toggle (pop-up mode)

void CDlgPopFrame::OnMouseMove(UINT flags, CPoint point) {
  if (m_nMode == kModePopup) {
    if (!m_bTracking) {
      TRACKMOUSEEVENT track;
      track.dwFlags = TME_LEAVE | TME_HOVER;
      track.hwndTrack = m_hWnd;
      track.dwHoverTime = 1;
      m_bTracking = TrackMouseEvent(&track);
    }
    const bool hot = m_rcToggle.PtInRect(point) != FALSE;
    // Draws just when the pointer crosses the toggle's edge, not on each move.
    if (hot != m_bToggleHot) {
      m_bToggleHot = hot;
      CClientDC dc(this);
      DrawToggle(&dc, hot);
    }
  }
  CBlockWnd::OnMouseMove(flags, point);
}

void CDlgPopFrame::OnMouseLeave() {
  // A leave message ends the tracking, so the next move has to request it again.
  m_bTracking = FALSE;
  m_bToggleHot = false;
  if (GetSafeHwnd() != nullptr) Invalidate();
  CBlockWnd::OnMouseLeave();
}

void CDlgPopFrame::Toggle() {
  m_bWide = !m_bWide;
  // Only the narrow width is known here. The wide one depends on the main window's client area and
  // is worked out in PlacePopupIn.
  if (!m_bWide) m_nWidth = kNarrowWidth;
  PanelPopups().PlacePopup();
}

void CDlgPopFrame::OnLButtonUp(UINT flags, CPoint point) {
  if (m_nMode == kModePopup && m_rcToggle.PtInRect(point)) Toggle();
  CBlockWnd::OnLButtonUp(flags, point);
}

// Keys and the wheel over the pop-up belong to the page behind it.
BOOL CDlgPopFrame::PreTranslateMessage(MSG* msg) {
  if (m_pOwnerView != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_MOUSEWHEEL)) {
    CWnd* view = m_pOwnerView->GetViewWnd();
    if (view != nullptr && view->GetSafeHwnd() != nullptr && !IsEmbeddedBrowser(msg->hwnd)) {
      // Returning TRUE stops normal dispatch, so the message is handled by the page's view and not
      // a second time here.
      view->PostMessage(msg->message, msg->wParam, msg->lParam);
      return TRUE;
    }
  }
  return CBlockWnd::PreTranslateMessage(msg);
}
