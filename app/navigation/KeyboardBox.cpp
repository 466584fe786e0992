#include "app/navigation/KeyboardBox.h"

#include <algorithm>
#include <cctype>

#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/NewMenuBar.h"
#include "platform/ui/WinApp.h"
#include "skin/core/SkinManager.h"

namespace {

constexpr BYTE kDraftQuality = 1;
constexpr BYTE kSwissFamily = 0x20;
constexpr int kSchemeEditBackground = 60;
constexpr int kDropDownWidth = 160;
constexpr int kDropDownHeight = 150;
// Without a match the drop-down is one row that says so.
constexpr int kNoMatchHeight = 24;
constexpr int kGoAreaWidth = 25;
// The picture's field: its border and the ends kept unstretched.
constexpr int kFieldBorder = 1;
constexpr int kFieldEnd = 4;

// The box's colours are for a light background; on a dark skin the text is drawn light.
bool IsDark(COLORREF c) { return GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114 < 128000; }

bool IsSearchChar(UINT ch) { return ch < 0x80 && (std::isalnum(static_cast<int>(ch)) != 0 || ch == '.' || ch == '/'); }

}  // namespace

CDlgKeyboardNew::CDlgKeyboardNew() : CDialog(IDD), m_pSearch(std::make_unique<CKeyboardSearch>(this)) {
  m_dialogStyle = WS_CHILD;
  // Borderless: the picture draws the field around the edit.
  Layout().Size(135, 31).Control(CDialogLayout::At(7, 4, 110, 12), [this](CDialog& dialog, const CRect& pixels) {
    return m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, pixels, &dialog, kEditId);
  });
  OnMessage(UM_KBD_FOCUS_CHECK, [this](WPARAM, LPARAM) -> LRESULT {
    CheckKeyboard();
    return 0;
  });
}

CDlgKeyboardNew::~CDlgKeyboardNew() {
  if (m_list.GetSafeHwnd() != nullptr) m_list.DestroyWindow();
}

BOOL CDlgKeyboardNew::CreateOn(CWnd* parent) { return Create(IDD, parent); }

void CDlgKeyboardNew::LoadBackground(BOOL) {
  if (CSkinManager* skin = GetSkinManager())
    m_pBkImage = skin->GetImage("StatusBar", m_bDialogStyle != 0 ? "EditInputBKSP" : "EditInputBK", "image");
  if (GetSafeHwnd() != nullptr) Invalidate();
}

BOOL CDlgKeyboardNew::OnInitDialog() {
  CDialog::OnInitDialog();
  ModifyStyleEx(0, WS_EX_LAYERED);
  SetLayeredWindowAttributes(GetSafeHwnd(), m_crKey, 0, LWA_COLORKEY);
  m_font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, kDraftQuality,
                    VARIABLE_PITCH | kSwissFamily, "Arial");
  m_edit.SetFont(&m_font);
  m_whiteBrush.CreateSolidBrush(RGB(255, 255, 255));
  m_crScheme = GetColorScheme()[kSchemeEditBackground];
  m_schemeBrush.CreateSolidBrush(m_crScheme);
  ShowPrompt();
  m_list.Create(CDlgKeyBoradList::IDD, nullptr);
  m_list.m_pOwner = this;
  LoadBackground(FALSE);
  CRect client;
  GetClientRect(&client);
  OnSize(0, client.Width(), client.Height());
  m_edit.SetFocus();
  return FALSE;
}

void CDlgKeyboardNew::ShowPrompt() {
  m_edit.SetWindowText(std::string(kKeyboardPrompt));
  m_edit.Invalidate();
}

bool CDlgKeyboardNew::ShowsPrompt() const { return m_edit.GetWindowText() == kKeyboardPrompt; }

void CDlgKeyboardNew::ShowChoice() {
  m_edit.SetWindowText(m_pSearch->GetCurrent().text);
  m_bShowsChoice = true;
}

void CDlgKeyboardNew::Dismiss() {
  m_bShowsChoice = false;
  m_pSearch->Reset();
  ShowPrompt();
  HideDropDown();
}

void CDlgKeyboardNew::HideDropDown() {
  if (m_list.GetSafeHwnd() != nullptr && m_list.IsWindowVisible()) m_list.ShowWindow(SW_HIDE);
}

bool CDlgKeyboardNew::HandleChar(UINT ch) {
  if (GetSafeHwnd() == nullptr) return false;
  if (ch != VK_BACK && !IsSearchChar(ch)) return false;
  if (CWnd::GetFocus() != &m_edit && IsWindowVisible()) m_edit.SetFocus();
  if (m_bShowsChoice) {
    m_bShowsChoice = false;
    m_edit.SetWindowText("");
  }
  if (ch == VK_BACK) {
    if (ShowsPrompt()) m_edit.SetWindowText("");
    m_pSearch->OnBackspace(m_edit);
    return true;
  }
  if (ShowsPrompt()) m_edit.SetWindowText("");
  m_pSearch->OnChar(m_edit, static_cast<char>(ch));
  return true;
}

BOOL CDlgKeyboardNew::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_CHAR && msg->wParam != VK_ESCAPE && msg->wParam != VK_RETURN) {
    HandleChar(static_cast<UINT>(msg->wParam));
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && MoveHighlight(static_cast<UINT>(msg->wParam))) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

bool CDlgKeyboardNew::MoveHighlight(UINT vk) {
  if (vk != VK_UP && vk != VK_DOWN && vk != VK_PRIOR && vk != VK_NEXT) return false;
  if (m_list.GetSafeHwnd() == nullptr || !m_list.IsWindowVisible() || m_list.ShowsNoMatch()) return false;
  CListCtrl& list = m_list.m_list;
  const int count = list.GetItemCount();
  if (count <= 0) return false;
  const int page = std::max(1, list.GetCountPerPage());
  const int step = vk == VK_UP ? -1 : vk == VK_DOWN ? 1 : vk == VK_PRIOR ? -page : page;
  const int from = std::max(0, list.GetNextItem(-1, LVNI_SELECTED));
  const int to = std::clamp(from + step, 0, count - 1);
  // The drop-down's selection change makes the highlighted line the match that Enter hands on.
  list.SetItemState(to, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list.EnsureVisible(to, FALSE);
  return true;
}

void CDlgKeyboardNew::OnKeyboardResults(int count) {
  if (m_edit.GetWindowText().empty()) return;
  CRect client;
  GetClientRect(&client);
  CPoint corner(client.left + 5, client.bottom);
  ClientToScreen(&corner);
  const int height = count > 0 ? kDropDownHeight : kNoMatchHeight;
  CRect shown;
  m_list.GetWindowRect(&shown);
  if (shown != CRect(corner.x, corner.y, corner.x + kDropDownWidth, corner.y + height))
    m_list.SetWindowPos(nullptr, corner.x, corner.y, kDropDownWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
  m_list.ShowNoMatch(count == 0);
  if (!m_list.IsWindowVisible()) m_list.ShowWindow(SW_SHOWNOACTIVATE);
  m_list.m_list.SetItemCountEx(count);
  m_list.m_list.Invalidate();
  if (count > 0) m_list.m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CDlgKeyboardNew::OnKeyboardReset() {
  m_bShowsChoice = false;
  ShowPrompt();
  HideDropDown();
}

bool CDlgKeyboardNew::IsMainWindowBox() const {
  CWnd* parent = GetParent();
  return parent == nullptr || dynamic_cast<CNewMenuBar*>(parent) != nullptr ||
         dynamic_cast<CFrameWnd*>(parent) != nullptr;
}

void CDlgKeyboardNew::OnOK() {
  const CKeyboardMatch& current = m_pSearch->GetCurrent();
  m_edit.SetWindowText(current.text.substr(0, 255));
  if (IsMainWindowBox()) {
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(UM_WIZARD_GO, 0, 0);
  } else {
    GetParent()->PostMessage(UM_WIZARD_GO, static_cast<WPARAM>(current.id), 0);
  }
  m_bShowsChoice = false;
  ShowPrompt();
  HideDropDown();
  ReturnKeyboard();
}

void CDlgKeyboardNew::OnCancel() {
  Dismiss();
  ReturnKeyboard();
}

void CDlgKeyboardNew::ReturnKeyboard() {
  CWnd* owner = IsMainWindowBox() ? AfxGetMainWnd() : GetParent();
  if (dynamic_cast<CFrameWnd*>(owner) == nullptr) return;
  if (CWnd::GetActiveWindow() != owner) owner->SetActiveWindow();
  owner->SetFocus();
}

void CDlgKeyboardNew::CheckKeyboard() {
  CWnd* focus = CWnd::GetFocus();
  if (focus == &m_edit) return;
  if (focus != nullptr && m_list.GetSafeHwnd() != nullptr && (focus == &m_list || m_list.IsChild(focus))) return;
  if (ShowsPrompt() && (m_list.GetSafeHwnd() == nullptr || !m_list.IsWindowVisible())) return;
  Dismiss();
}

BOOL CDlgKeyboardNew::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_KILLFOCUS) PostMessage(UM_KBD_FOCUS_CHECK);
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgKeyboardNew::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  LoadBackground(FALSE);
  const int height = m_pBkImage != nullptr && !m_pBkImage->IsNull() ? std::min(m_pBkImage->GetHeight(), cy) : cy;
  m_rcPicture = CRect(0, 0, cx, height);
  if (m_edit.GetSafeHwnd() == nullptr) return;
  // One line of the edit's font, centred in the field inside the picture's border.
  CClientDC dc(&m_edit);
  CFont* old = dc.SelectObject(&m_font);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(old);
  const int field = std::max(0, m_rcPicture.Height() - 2 * kFieldBorder);
  const int editHeight = std::min(field, std::max<int>(tm.tmHeight + 2, m_rcPicture.Height() - 9));
  m_edit.MoveWindow(m_rcPicture.left + 10, m_rcPicture.top + (m_rcPicture.Height() - editHeight) / 2,
                    m_rcPicture.Width() - 40, editHeight);
}

void CDlgKeyboardNew::OnPaint() {
  CPaintDC dc(this);
  // What the image leaves uncovered is of the colour key, so it shows what lies below.
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_crKey);
  if (m_pBkImage == nullptr || m_pBkImage->IsNull()) return;
  // The field's ends as they are, its middle stretched to the box's width.
  const int w = m_pBkImage->GetWidth(), h = m_rcPicture.Height();
  const int end = std::min(kFieldEnd, w / 2);
  if (w >= m_rcPicture.Width() || end == 0) {
    m_pBkImage->Draw(&dc, 0, 0);
    return;
  }
  const int right = m_rcPicture.right;
  m_pBkImage->Draw(&dc, CRect(0, 0, end, h), CRect(0, 0, end, h));
  m_pBkImage->Draw(&dc, CRect(end, 0, right - end, h), CRect(end, 0, w - end, h));
  m_pBkImage->Draw(&dc, CRect(right - end, 0, right, h), CRect(w - end, 0, w, h));
}

void CDlgKeyboardNew::OnLButtonDown(UINT flags, CPoint point) {
  if (m_rcPicture.PtInRect(point) && point.x >= m_rcPicture.right - kGoAreaWidth)
    if (CWnd* parent = GetParent()) parent->PostMessage(UM_WIZARD_GO, 0, 0);
  CDialog::OnLButtonDown(flags, point);
}

CBrush* CDlgKeyboardNew::OnCtlColor(CDC* dc, CWnd* ctrl, UINT ctlColor) {
  if (ctrl != &m_edit) return CDialog::OnCtlColor(dc, ctrl, ctlColor);
  CBrush* brush = m_bDialogStyle != 0 ? &m_whiteBrush : &m_schemeBrush;
  if (IsDark(m_bDialogStyle != 0 ? RGB(255, 255, 255) : m_crScheme))
    dc->SetTextColor(ShowsPrompt() ? RGB(120, 160, 190) : RGB(235, 235, 235));
  else
    dc->SetTextColor(ShowsPrompt() ? RGB(0, 42, 64) : RGB(30, 30, 30));
  dc->SetBkMode(TRANSPARENT);
  return brush;
}
