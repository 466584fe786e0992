#include "net/dialogs/DlgSocketTip.h"

#include "net/dialogs/DialogSkin.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/WinApp.h"
#include "skin/core/SkinManager.h"

namespace {

constexpr char kTipText[] = "网络连接异常，请检查服务器。";
constexpr char kButtonText[] = "设置";
constexpr int kButtonLeft = 135;
constexpr int kButtonTop = 35;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER;

// The part of the button image that shows a state: a quarter of its height, its four states
// stacked; a quarter of its width when they stand side by side (an image at least four times as
// wide as tall, as the skin's hover buttons take the same image).
CRect StatePart(const CImage& image, int index) {
  const int w = image.GetWidth();
  const int h = image.GetHeight();
  if (w >= 4 * h) return CRect(w / 4 * index, 0, w / 4 * (index + 1), h);
  return CRect(0, h / 4 * index, w, h / 4 * (index + 1));
}

}  // namespace

CDlgSocketTip::CDlgSocketTip() : CDialog(IDD, nullptr) {
  m_dialogStyle = WS_POPUP;
  Layout().Size(186, 90).Button(IDOK, kButtonText, CDialogLayout::At(0, 0, 1, 1), BS_DEFPUSHBUTTON);
}

BOOL CDlgSocketTip::ShowIfArmed() { return m_armed != 0 ? ShowWindow(SW_SHOWNOACTIVATE) : FALSE; }

BOOL CDlgSocketTip::OnInitDialog() {
  CDialog::OnInitDialog();
  GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
  if (m_background == nullptr) m_background = SkinImage("StatusBar", "SocketTip");
  if (m_button == nullptr) m_button = SkinImage("DlgZXGTip", "ZXGTipBtn");
  ModifyStyleEx(0, WS_EX_LAYERED);
  SetLayeredWindowAttributes(m_hWnd, kKeyColour, 255, LWA_COLORKEY);
  if (m_background != nullptr)
    SetWindowPos(nullptr, 0, 0, m_background->GetWidth(), m_background->GetHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const CRect part = m_button != nullptr ? StatePart(*m_button, 0) : CRect();
  m_buttonRect = CRect(kButtonLeft, kButtonTop, kButtonLeft + part.Width(), kButtonTop + part.Height());
  return TRUE;
}

void CDlgSocketTip::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, kKeyColour);
  if (m_background != nullptr)
    m_background->TransparentBlt(&dc, CRect(0, 0, m_background->GetWidth(), m_background->GetHeight()),
                                 CRect(0, 0, m_background->GetWidth(), m_background->GetHeight()), kKeyColour);
  DrawButton(m_buttonRect, kButtonText, 0, &dc);
  CFont* old = dc.SelectObject(&m_dialogFont);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  CRect text(20, 10, 180, 30);
  dc.DrawText(kTipText, &text, kTextFormat);
  dc.SelectObject(old);
}

void CDlgSocketTip::DrawButton(const CRect& rect, const std::string& text, int state, CDC* dc) {
  CDC* own = dc == nullptr ? GetDC() : nullptr;
  CDC* target = dc != nullptr ? dc : own;
  if (target == nullptr) return;
  if (m_button != nullptr) {
    const int index = state == 2 ? 2 : state == 1 ? 1 : 0;
    m_button->TransparentBlt(target, rect, StatePart(*m_button, index), GetSharedTransparentColor());
  }
  CFont* old = target->SelectObject(&m_dialogFont);
  target->SetBkMode(TRANSPARENT);
  target->SetTextColor(SkinTextColor());
  CRect box = rect;
  target->DrawText(text, &box, DT_CENTER | kTextFormat);
  target->SelectObject(old);
  if (own != nullptr) ReleaseDC(own);
}

void CDlgSocketTip::OnMouseMove(UINT flags, CPoint point) {
  DrawButton(m_buttonRect, kButtonText, m_buttonRect.PtInRect(point) ? 1 : 0);
  CDialog::OnMouseMove(flags, point);
}

void CDlgSocketTip::OnLButtonDown(UINT flags, CPoint point) {
  m_pressedInside = m_buttonRect.PtInRect(point) != 0;
  DrawButton(m_buttonRect, kButtonText, m_pressedInside ? 2 : 0);
  CDialog::OnLButtonDown(flags, point);
}

void CDlgSocketTip::OnLButtonUp(UINT flags, CPoint point) {
  if (m_buttonRect.PtInRect(point)) {
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(UM_SHOW_LOGIN, 0, 0);
    m_armed = 0;
    ShowWindow(SW_HIDE);
    EndDialog(IDOK);
  }
  CDialog::OnLButtonUp(flags, point);
}

void CDlgSocketTip::OnOK() {
  ShowWindow(SW_HIDE);
  EndDialog(IDOK);
}
