#include "skin/dialogs/DlgFlyTip.h"

#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr int kLeftOfPoint = 106;

}  // namespace

CDlgFlyTip::CDlgFlyTip(CWnd* owner) : CDialog(IDD, owner), m_pOwner(owner) {
  m_dialogStyle = WS_POPUP;
  Layout().Size(186, 95);
  for (auto [id, x, width, button] : {std::tuple{kDeleteId, 13, 39, &m_btnDelete}, std::tuple{kCancelId, 62, 38, &m_btnCancel}})
    Layout().Control(CDialogLayout::At(x, 36, width, 14), [id, button](CDialog& d, const CRect& r) {
      return button->Create("", WS_CHILD | WS_VISIBLE, r, &d, id);
    });
}

BOOL CDlgFlyTip::CreateTip(CWnd* owner) {
  m_pOwner = owner;
  return Create(IDD, owner);
}

void CDlgFlyTip::SetText(const std::string& text) {
  m_strText = text;
  if (GetSafeHwnd() != nullptr) Invalidate();
}

BOOL CDlgFlyTip::OnInitDialog() {
  CDialog::OnInitDialog();
  ModifyStyleEx(0, WS_EX_LAYERED);
  SetLayeredWindowAttributes(m_hWnd, kKeyColor, 255, LWA_COLORKEY);
  CSkinManager* skin = GetSkinManager();
  if (m_pBackground == nullptr) m_pBackground = skin->GetImage("DlgZXGTip", "bk_ground", "image");
  if (m_pQuestion == nullptr) m_pQuestion = skin->GetImage("DlgZXGTip", "Wenhao", "image");
  CImage* buttonImage = skin->GetImage("DlgZXGTip", "ZXGTipBtn", "image");
  CFont* font = SharedFonts().Font(CSharedFonts::kSmallFont);
  for (auto [button, text] : {std::pair{&m_btnDelete, "删除"}, std::pair{&m_btnCancel, "取消"}}) {
    button->LoadBitmap(buttonImage);
    button->SetBtnText(text, RGB(230, 230, 230), RGB(255, 255, 255), RGB(255, 200, 0));
    button->SetBtnFont(font);
  }
  return TRUE;
}

void CDlgFlyTip::ShowAt(int x, int y) {
  const int width = m_pBackground != nullptr && !m_pBackground->IsNull() ? m_pBackground->GetWidth() : 186;
  const int height = m_pBackground != nullptr && !m_pBackground->IsNull() ? m_pBackground->GetHeight() : 95;
  SetWindowPos(nullptr, x - kLeftOfPoint, y, width, height, SWP_NOZORDER | SWP_SHOWWINDOW);
}

void CDlgFlyTip::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, kKeyColor);
  for (auto [image, at] : {std::pair{m_pBackground, CPoint(0, 0)}, std::pair{m_pQuestion, CPoint(2, 22)}}) {
    if (image == nullptr || image->IsNull()) continue;
    const CRect source(0, 0, image->GetWidth(), image->GetHeight());
    image->TransparentBlt(&dc, CRect(at.x, at.y, at.x + source.Width(), at.y + source.Height()), source, kKeyColor);
  }
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  CFont* old = dc.SelectObject(SharedFonts().Font(CSharedFonts::kSmallFont));
  CRect text(25, 25, 180, 45);
  dc.DrawText(m_strText, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  dc.SelectObject(old);
}

BOOL CDlgFlyTip::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kDeleteId || id == kCancelId) {
    Answer(id == kDeleteId ? 1 : 2);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgFlyTip::Answer(int choice) {
  if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
    m_pOwner->PostMessage(UM_FLYTIP_CHOICE, static_cast<WPARAM>(choice), static_cast<LPARAM>(m_nValue));
  EndDialog(IDOK);
}
