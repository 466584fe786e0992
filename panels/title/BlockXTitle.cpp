/*
 * Draws a skinned title bar with one or two titles and an optional button that opens a linked
 * page, runs a command, or both. Drawing also computes the button's rectangle, which the mouse
 * handlers test, so hits follow the last drawn position. The mouse handlers and the menu change
 * small state flags and repaint at once. The white style selects different images, so each change
 * to it has to reload the skin before the bar is drawn again.
 */
#include "panels/title/BlockXTitle.h"

#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "skin/core/SkinLooks.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {
constexpr int kXTitleFont = 19;

IXTitleDialog g_noDialog;
// Points at a default object instead of null, so the settings command can call it unchecked. An
// installed dialog is not owned and must outlive its use here.
IXTitleDialog* g_dialog = &g_noDialog;

}  // namespace

void SetXTitleDialog(IXTitleDialog* dialog) { g_dialog = dialog != nullptr ? dialog : &g_noDialog; }

CBlockXTitle::CBlockXTitle(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = kType;
  m_nBkMode = kBkOwnerPaints;
}

BOOL CBlockXTitle::LoadSkin(BOOL reload) {
  CSkinManager* skin = GetSkinManager();
  const char* suffix = m_bWhite ? "W" : "";
  m_pLeft = skin->GetImage("BlockXTitle", std::string("XTitleL") + suffix, "image");
  m_pRight = skin->GetImage("BlockXTitle", std::string("XTitleR") + suffix, "image");
  m_pMiddle = skin->GetImage("BlockXTitle", std::string("XTitleM") + suffix, "image");
  m_pButton = skin->GetImage("BlockXTitle", std::string("XButton1") + suffix, "image");
  // The command button has no white variant, so its name takes no suffix.
  m_pLinkButton = skin->GetImage("BlockXTitle", "XButton2", "image");
  return CBlockWnd::LoadSkin(reload);
}

void CBlockXTitle::OnDraw(CDC* dc) {
  CBlockWnd::OnDraw(dc);
  const CRect& r = m_rcDraw;
  const COLORREF key = GetSkinManager()->GetTransparentColor();
  const int wL = ImageLoaded(m_pLeft) ? m_pLeft->GetWidth() : 0;
  // Without a left image the titles and the button are centred in the full height of the bar.
  const int hL = ImageLoaded(m_pLeft) ? m_pLeft->GetHeight() : r.Height();
  const int wR = ImageLoaded(m_pRight) ? m_pRight->GetWidth() : 0;
  if (ImageLoaded(m_pLeft))
    m_pLeft->TransparentBlt(dc, CRect(r.left, r.top, r.left + wL, r.top + hL), CRect(0, 0, wL, hL), key);
  if (ImageLoaded(m_pMiddle))
    m_pMiddle->StretchBlt(dc, CRect(r.left + wL, r.top, r.left + wL + (r.Width() - 2 * wL), r.top + hL),
                          CRect(0, 0, m_pMiddle->GetWidth(), m_pMiddle->GetHeight()));
  if (ImageLoaded(m_pRight)) {
    const int x = r.right - 2 * wL + wR;
    m_pRight->TransparentBlt(dc, CRect(x, r.top, x + wR, r.top + m_pRight->GetHeight()),
                             CRect(0, 0, wR, m_pRight->GetHeight()), key);
  }

  CFont* old = dc->SelectObject(SharedFonts().Font(kXTitleFont));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetColorScheme()[m_bWhite ? 10 : 53]);
  const int middle = (r.left + r.right) / 2;
  // Two titles are each centred in their own half; a lone title, whichever it is, is left-aligned
  // 10 pixels in.
  if (!m_strTitle1.empty() && !m_strTitle2.empty()) {
    CRect one(r.left + wL, r.top, middle, r.top + hL);
    CRect two(middle, r.top, r.right - wR, r.top + hL);
    dc->DrawText(m_strTitle1, &one, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->DrawText(m_strTitle2, &two, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else if (!m_strTitle1.empty() || !m_strTitle2.empty()) {
    CRect one(r.left + 10, r.top, r.right, r.top + hL);
    dc->DrawText(m_strTitle1.empty() ? m_strTitle2 : m_strTitle1, &one, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  dc->SelectObject(old);

  if (!m_bShowButton) return;
  CImage* image = m_nCommandId != 0 ? m_pLinkButton : m_pButton;
  if (!ImageLoaded(image)) return;
  // The command image holds four looks and the plain one three. Only looks 0 to 2 are drawn here:
  // normal, hover and pressed, with pressed winning over hover.
  const SkinLooks looks(*image, m_nCommandId != 0 ? 4 : 3);
  // The command button sits at a fixed offset from the left; the plain one keeps 12 pixels free on
  // the right, so a right edge of 300 and a width of 16 give x = 272.
  const int x = m_nCommandId != 0 ? r.left + 115 : r.right - 12 - looks.width;
  const int y = r.top + (hL - looks.height) / 2;
  m_rcButton = CRect(x, y, x + looks.width, y + looks.height);
  image->StretchBlt(dc, m_rcButton, looks.Look(m_bPressed ? 2 : m_bHover ? 1 : 0));
}

void CBlockXTitle::Repaint() {
  if (GetSafeHwnd() == nullptr) return;
  Invalidate(FALSE);
  // Paints now instead of waiting for the message queue, so a state change is visible before the
  // handler goes on.
  UpdateWindow();
}

void CBlockXTitle::OnLButtonDown(UINT flags, int x, int y) {
  if (m_rcButton.PtInRect(CPoint(x, y))) {
    m_bPressed = 1;
    Repaint();
  }
  CBlockWnd::OnLButtonDown(flags, x, y);
}

void CBlockXTitle::OnLButtonUp(UINT flags, int x, int y) {
  if (m_rcButton.PtInRect(CPoint(x, y))) {
    m_bPressed = 0;
    // The released look is painted before the actions below, since the command may keep this
    // handler waiting.
    Repaint();
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && m_nLinkedPage != 0)
      main->PostMessage(kOpenStockPage, static_cast<WPARAM>(m_nLinkedPage), static_cast<LPARAM>(m_nStockId));
    if (main != nullptr && m_nCommandId != 0) main->SendMessage(WM_COMMAND, static_cast<WPARAM>(m_nCommandId), 0);
  }
  CBlockWnd::OnLButtonUp(flags, x, y);
}

void CBlockXTitle::OnMouseMove(UINT flags, int x, int y) {
  const std::uint8_t hover = m_rcButton.PtInRect(CPoint(x, y)) ? 1 : 0;
  // Repaints only when the cursor enters or leaves the button, not on every move.
  if (hover != m_bHover) {
    m_bHover = hover;
    Repaint();
  }
  CBlockWnd::OnMouseMove(flags, x, y);
}

BOOL CBlockXTitle::BuildContextMenu(CMenu* menu, int x, int y) {
  // The bar's own commands are offered only while the layout is being edited; the base class adds
  // its items either way.
  if (g_bLayoutEdit) {
    menu->AppendMenu(MF_STRING, kCmdSettings, "设置标题栏");
    menu->AppendMenu(MF_STRING, kCmdFixHeight, "固定标题栏高度");
    menu->AppendMenu(MF_STRING, kCmdShowButton, "显示按钮");
    menu->AppendMenu(MF_STRING, kCmdWhite, "白色风格");
  }
  return CBlockWnd::BuildContextMenu(menu, x, y);
}

BOOL CBlockXTitle::OnMenuCommand(UINT id, int arg) {
  switch (id) {
    case kCmdFixHeight: m_bFixedHeight = m_bFixedHeight ? 0 : 1; return TRUE;
    case kCmdSettings: g_dialog->Edit(this, m_strTitle1, m_strTitle2, m_nLinkedPage, m_nCommandId); return TRUE;
    case kCmdShowButton:
      m_bShowButton = m_bShowButton ? 0 : 1;
      Repaint();
      return TRUE;
    case kCmdWhite:
      m_bWhite = m_bWhite ? 0 : 1;
      // The images are chosen by m_bWhite, so they are fetched again after the flag flips and
      // before the repaint.
      LoadSkin(TRUE);
      Repaint();
      return TRUE;
    default: return CBlockWnd::OnMenuCommand(id, arg);
  }
}

BOOL CBlockXTitle::OnUpdateCmdUI(CCmdUI* cmdUI) {
  switch (cmdUI->m_nID) {
    case kCmdFixHeight:
      cmdUI->Enable(TRUE);
      cmdUI->SetCheck(m_bFixedHeight);
      return TRUE;
    case kCmdShowButton:
      cmdUI->Enable(TRUE);
      cmdUI->SetCheck(m_bShowButton);
      return TRUE;
    case kCmdSettings:
    case kCmdWhite: cmdUI->Enable(TRUE); return TRUE;
    default: return CBlockWnd::OnUpdateCmdUI(cmdUI);
  }
}

int CBlockXTitle::LoadState(CBuffer& buffer, int key) {
  const int base = CBlockWnd::LoadState(buffer, key);
  if (base < 0) return base;
  try {
    const std::uint16_t version = buffer.ReadShort();
    buffer.ReadString(m_strTitle1);
    buffer.ReadString(m_strTitle2);
    m_bShowButton = buffer.ReadByte();
    m_nLinkedPage = static_cast<std::int32_t>(buffer.ReadInt());
    // Older data lacks the later fields: version 1 ends after the linked page, version 2 adds the
    // command and version 3 the white flag. A missing field becomes 0.
    m_nCommandId = version > 1 ? static_cast<std::int32_t>(buffer.ReadInt()) : 0;
    m_bWhite = version > 2 ? buffer.ReadByte() : 0;
  } catch (const CStreamError& e) {
    // Data that ends early is reported as -1, with the fields read so far already changed; other
    // stream errors go on to the caller.
    if (!e.IsShortData()) throw;
    return -1;
  }
  // The style is known only after reading, so the white images are loaded here.
  if (m_bWhite) LoadSkin(TRUE);
  return 0;
}

void CBlockXTitle::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  // The order must match LoadState field by field. A new field goes at the end with a higher
  // version, so that older data can still be read.
  buffer.WriteShort(kVersion);
  buffer.WriteString(m_strTitle1);
  buffer.WriteString(m_strTitle2);
  buffer.WriteByte(m_bShowButton);
  // The cast is undone on loading: -1 is written as 0xFFFFFFFF and reads back as -1.
  buffer.WriteInt(static_cast<std::uint32_t>(m_nLinkedPage));
  buffer.WriteInt(static_cast<std::uint32_t>(m_nCommandId));
  buffer.WriteByte(m_bWhite);
}
