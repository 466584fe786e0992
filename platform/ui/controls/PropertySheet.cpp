#include "platform/ui/controls/PropertySheet.h"

#include <QWidget>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/TabCtrl.h"

namespace {
constexpr UINT kTabId = 0x3020;
constexpr int kMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
}  // namespace

// ---- page ----

CPropertyPage::CPropertyPage(UINT templateId, std::string caption) : CDialog(templateId), m_caption(std::move(caption)) {
  m_dialogStyle = WS_CHILD | DS_CONTROL;
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
void CPropertyPage::OnOK() {}
BOOL CPropertyPage::OnApply() {
  OnOK();
  m_modified = FALSE;
  return TRUE;
}
void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL changed) {
  m_modified = changed;
  if (CWnd* sheet = GetParent())
    if (CWnd* apply = sheet->GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(changed);
}

// ---- sheet ----

CPropertySheet::CPropertySheet(std::string caption, CWnd* parent, UINT selectPage)
    : CDialog(0, parent), m_startPage(selectPage) {
  Layout().Caption(std::move(caption));
}

CPropertySheet::~CPropertySheet() {
  if (m_hWnd != nullptr) DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (page == nullptr) return;
  m_pages.push_back(page);
  if (m_tab && m_tab->m_hWnd != nullptr) {
    m_tab->InsertItem(GetPageCount() - 1, page->GetCaption());
    page->Create(0, this);
    page->ShowWindow(SW_HIDE);
  }
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_active); }

BOOL CPropertySheet::OnInitDialog() {
  // The pages decide the size: the largest page plus the tabs and the button row.
  CSize pageSize(200, 100);
  for (CPropertyPage* page : m_pages) {
    if (!page->Create(0, this)) return FALSE;
    CRect r;
    page->GetClientRect(&r);
    pageSize.cx = std::max(pageSize.cx, static_cast<int>(r.Width()));
    pageSize.cy = std::max(pageSize.cy, static_cast<int>(r.Height()));
    page->ShowWindow(SW_HIDE);
  }
  m_tab = std::make_unique<CTabCtrl>();
  m_tab->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(kMargin, kMargin, kMargin + pageSize.cx, kMargin + 24), this, kTabId);
  // The tabs are in before the bar is measured: an empty bar has no height.
  for (int i = 0; i < GetPageCount(); ++i) m_tab->InsertItem(i, m_pages[static_cast<std::size_t>(i)]->GetCaption());
  const int tabHeight = m_tab->GetWidget()->sizeHint().height();
  m_tab->MoveWindow(kMargin, kMargin, pageSize.cx, tabHeight);
  const int pageTop = kMargin + tabHeight;
  for (CPropertyPage* page : m_pages) page->MoveWindow(kMargin, pageTop, pageSize.cx, pageSize.cy);
  const int width = pageSize.cx + 2 * kMargin;
  const int buttonsTop = pageTop + pageSize.cy + kMargin;
  struct Spec {
    UINT id;
    const char* text;
  };
  std::vector<Spec> buttons{{IDOK, "确定"}, {IDCANCEL, "取消"}};
  if (!(m_psh & PSH_NOAPPLYNOW)) buttons.push_back({ID_APPLY_NOW, "应用(&A)"});
  int x = width - kMargin - static_cast<int>(buttons.size()) * (kButtonWidth + 6) + 6;
  for (const Spec& b : buttons) {
    auto& button = AdoptControl(std::make_unique<CButton>());
    button.Create(b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | (b.id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                  CRect(x, buttonsTop, x + kButtonWidth, buttonsTop + kButtonHeight), this, b.id);
    x += kButtonWidth + 6;
  }
  if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(FALSE);
  ResizeClientArea(width, buttonsTop + kButtonHeight + kMargin);
  CenterWindow();
  SetActivePage(static_cast<int>(std::min<UINT>(m_startPage, static_cast<UINT>(std::max(0, GetPageCount() - 1)))));
  return TRUE;
}

BOOL CPropertySheet::SetActivePage(int index) {
  CPropertyPage* next = GetPage(index);
  if (next == nullptr) return FALSE;
  if (CPropertyPage* current = GetActivePage(); current != nullptr && current != next) {
    if (!current->OnKillActive()) {
      if (m_tab) m_tab->SetCurSel(m_active);
      return FALSE;
    }
    current->ShowWindow(SW_HIDE);
  }
  m_active = index;
  if (m_tab) m_tab->SetCurSel(index);
  next->ShowWindow(SW_SHOW);
  next->OnSetActive();
  return TRUE;
}

BOOL CPropertySheet::ApplyAll(bool ok) {
  if (CPropertyPage* current = GetActivePage(); current != nullptr && !current->OnKillActive()) return FALSE;
  for (CPropertyPage* page : m_pages) {
    if (page->m_hWnd == nullptr) continue;
    if (ok) page->OnOK();
    else if (!page->OnApply()) return FALSE;
  }
  if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(FALSE);
  return TRUE;
}

void CPropertySheet::OnOK() {
  if (ApplyAll(true)) EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
  for (CPropertyPage* page : m_pages)
    if (page->m_hWnd != nullptr) page->OnCancel();
  EndDialog(IDCANCEL);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == ID_APPLY_NOW && HIWORD(wParam) == BN_CLICKED) {
    ApplyAll(false);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (m_tab && hdr->hwndFrom == m_tab->m_hWnd) {
    if (hdr->code == TCN_SELCHANGING) {
      CPropertyPage* current = GetActivePage();
      *result = current != nullptr && !current->OnKillActive() ? TRUE : FALSE;
      return TRUE;
    }
    if (hdr->code == TCN_SELCHANGE) {
      const int index = m_tab->GetCurSel();
      if (CPropertyPage* current = GetActivePage(); current != nullptr && index != m_active) current->ShowWindow(SW_HIDE);
      m_active = index;
      if (CPropertyPage* next = GetActivePage()) {
        next->ShowWindow(SW_SHOW);
        next->OnSetActive();
      }
      return TRUE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, result);
}
