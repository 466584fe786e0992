/*
 * Collects typed characters in an edit and lists the matching entries after each change, leaving
 * the chosen one in m_chosen. Focus stays in the list, so PreTranslateMessage takes the characters
 * first and hands them to AddChar and RemoveChar, which both go through Rebuild. The caller sets
 * m_sources, m_bStockOnly and m_nFirstChar before the dialog starts, because OnInitDialog already
 * builds the first list from them.
 */
#include "app/navigation/KeyboardWizard.h"

#include <cctype>

#include "platform/base/VirtualKeys.h"

namespace {
// The range test comes first because isalnum is undefined for values that do not fit an unsigned
// char.
bool IsWizardChar(UINT ch) { return ch < 0x80 && (std::isalnum(static_cast<int>(ch)) != 0 || ch == '.' || ch == '/'); }
}  // namespace

CDlgKeyboard::CDlgKeyboard(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  m_dialogStyle = WS_POPUP | WS_BORDER;
  Layout()
      .Size(103, 123)
      .Edit(kEditId, L::At(19, 2, 82, 12), ES_AUTOHSCROLL, &m_edit)
      .Control(L::At(19, 16, 82, 105), [this](CDialog& d, const CRect& r) {
        // No LBS_SORT here: row i of the list has to stay m_entries[i], which OnCommand relies on.
        return m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, r, &d, kListId);
      });
}

BOOL CDlgKeyboard::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* parent = GetParent() != nullptr ? GetParent() : m_pParentWnd) {
    CRect outer, box;
    parent->GetWindowRect(&outer);
    GetWindowRect(&box);
    SetWindowPos(nullptr, outer.right - 5 - box.Width(), outer.bottom - 5 - box.Height(), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Codes are padded with blanks: a fixed-pitch font keeps the names in one column.
  m_listFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, FIXED_PITCH | 0x30,
                        "Noto Sans Mono CJK SC");
  m_list.SetFont(&m_listFont);
  AddChar(static_cast<UINT>(m_nFirstChar));
  m_list.SetFocus();
  // FALSE keeps the focus just given to the list; TRUE would let the dialog choose the control.
  return FALSE;
}

BOOL CDlgKeyboard::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_CHAR && msg->wParam != VK_ESCAPE && msg->wParam != VK_RETURN) {
    if (msg->wParam == VK_BACK)
      RemoveChar();
    else if (IsWizardChar(static_cast<UINT>(msg->wParam)))
      AddChar(static_cast<UINT>(msg->wParam));
    // Other characters, such as '*', are swallowed here so that the list never sees them.
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void CDlgKeyboard::AddChar(UINT ch) {
  if (ch == 0) return;
  std::string text = m_edit.GetWindowText();
  if (static_cast<int>(text.size()) >= kWizardMaxChars) return;
  text += static_cast<char>(std::toupper(static_cast<int>(ch)));
  m_edit.SetWindowText(text);
  Rebuild();
}

void CDlgKeyboard::RemoveChar() {
  std::string text = m_edit.GetWindowText();
  // "AB" becomes "A", but Backspace on "A" closes the dialog instead of leaving an empty text.
  if (text.size() < 2) {
    OnCancel();
    return;
  }
  text.pop_back();
  m_edit.SetWindowText(text);
  Rebuild();
}

void CDlgKeyboard::Rebuild() {
  m_sources.stocksOnly = m_bStockOnly != 0;
  m_entries = BuildWizardEntries(m_edit.GetWindowText(), m_sources);
  m_list.ResetContent();
  for (const KeyWizardEntry& entry : m_entries) m_list.AddString(entry.text);
  if (m_entries.empty()) return;
  m_list.SetCurSel(0);
  // Set directly, so that OK without moving the selection returns the first entry.
  m_chosen = m_entries.front();
}

BOOL CDlgKeyboard::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kListId) {
    const int selected = m_list.GetCurSel();
    if (HIWORD(wParam) == LBN_SELCHANGE && selected >= 0 && selected < static_cast<int>(m_entries.size()))
      m_chosen = m_entries[static_cast<std::size_t>(selected)];
    if (HIWORD(wParam) == LBN_DBLCLK) OnOK();
    return TRUE;
  }
  if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_SETFOCUS) {
    m_list.SetFocus();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgKeyboard::OnOK() {
  EndDialog(IDOK);
  // Clearing the entries does not affect m_chosen, which holds its own copy.
  m_edit.SetWindowText("");
  m_entries.clear();
}

void CDlgKeyboard::OnCancel() {
  m_edit.SetWindowText("");
  m_entries.clear();
  EndDialog(IDCANCEL);
}
