#include "formula/dialogs/editor/DlgFormulaEdit.h"

#include <fmt/format.h>

#include <memory>

#include "core/streams/PasswordDigest.h"
#include "formula/IndLibrary.h"
#include "formula/dialogs/editor/DlgFormulaPassword.h"
#include "formula/dialogs/editor/DlgIndBuyRule.h"
#include "formula/dialogs/editor/DlgInsertFunc.h"
#include "formula/dialogs/pickers/DlgSelectInd.h"
#include "formula/dialogs/small/DlgSysCloseCond.h"
#include "formula/dialogs/small/DlgTextView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr const char* kTested = "测试成功";

std::unique_ptr<CStockInd>& LastEdited() {
  static std::unique_ptr<CStockInd> last;
  return last;
}

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.pop_back();
  return text;
}

// A character offset into a window text (lines ending in CR LF) as a position of the rich edit,
// which counts a line break once.
long EditPosition(const std::string& text, int offset) {
  long position = 0;
  int characters = 0;
  for (std::size_t i = 0; i < text.size() && characters < offset; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) continue;  // inside a character
    ++characters;
    if (!(byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) ++position;
  }
  return position;
}

}  // namespace

const CStockInd* LastEditedFormula() { return LastEdited().get(); }

CDlgFormulaEdit::CDlgFormulaEdit(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  constexpr DWORD kRich = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN;
  constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
  Layout()
      .Size(352, 230)
      .Static(0xFFFF, "公式名称", L::At(6, 8, 34, 9))
      .Edit(kName, L::At(42, 6, 96, 13), ES_AUTOHSCROLL | WS_TABSTOP, &m_name)
      .Button(kProtect, "密码保护", L::At(146, 7, 44, 11), kCheck)
      .Edit(kPassword, L::At(192, 6, 96, 13), ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP, &m_password)
      .Static(0xFFFF, "公式描述", L::At(6, 24, 34, 9))
      .Edit(kDescribe, L::At(42, 22, 246, 13), ES_AUTOHSCROLL | WS_TABSTOP, &m_describe)
      .Button(kMainChart, "主图叠加", L::At(42, 39, 50, 11), kCheck)
      .Button(kDecimals, "显示小数", L::At(100, 39, 50, 11), kCheck)
      .Static(0xFFFF, "参数", L::At(6, 54, 34, 9))
      .Control(L::At(42, 53, 246, 42), [this](CDialog& d, const CRect& r) { return m_params.Create(kRich, r, &d, kParams); })
      .Static(0xFFFF, "坐标线（以 ; 分隔）", L::At(6, 101, 74, 9))
      .Edit(kAxis, L::At(82, 99, 206, 13), ES_AUTOHSCROLL | WS_TABSTOP, &m_axis)
      .Button(kRule, "买入规则", L::At(6, 116, 50, 14), WS_TABSTOP)
      .Button(kCopy, "拷贝公式", L::At(60, 116, 50, 14), WS_TABSTOP)
      .Button(kInsert, "插入函数", L::At(114, 116, 50, 14), WS_TABSTOP)
      .Static(kStatus, "", L::At(170, 119, 176, 9))
      .Control(L::At(6, 134, 340, 90), [this](CDialog& d, const CRect& r) { return m_text.Create(kRich, r, &d, kFormula); })
      .Button(IDOK, "确认", L::At(296, 6, 50, 14), BS_DEFPUSHBUTTON | WS_TABSTOP)
      .Button(IDCANCEL, "取消", L::At(296, 22, 50, 14), WS_TABSTOP)
      .Button(kTest, "测试", L::At(296, 38, 50, 14), WS_TABSTOP)
      .Button(kComment, "注释", L::At(296, 62, 50, 14), WS_TABSTOP)
      .Button(kParamHelp, "参数", L::At(296, 78, 50, 14), WS_TABSTOP);
  OnCommandId(kProtect, [this] { OnProtectClicked(); });
  OnCommandId(kTest, [this] { OnTest(); });
  OnCommandId(kComment, [this] { OnEditText(true); });
  OnCommandId(kParamHelp, [this] { OnEditText(false); });
  OnCommandId(kCopy, [this] { OnCopyFormula(); });
  OnCommandId(kInsert, [this] { OnInsertFunction(); });
  OnCommandId(kRule, [this] { OnRule(); });
}

BOOL CDlgFormulaEdit::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SetWindowText(m_strClassCaption + "公式编辑器");
  m_name.SetWindowText(m_formula.m_strName);
  m_describe.SetWindowText(m_formula.m_strDescribe);
  m_params.SetWindowText(m_formula.m_strParam);
  m_axis.SetWindowText(m_formula.m_strAxe);
  m_text.SetWindowText(m_formula.m_strExp);
  CheckDlgButton(kMainChart, m_formula.m_bMainChart != 0);
  CheckDlgButton(kDecimals, m_formula.m_bShowDecimals != 0);
  // Only the digest is kept: a protected formula shows its box checked and an empty password.
  m_strPassword.clear();
  m_password.SetWindowText("");
  const bool protectedFormula = !m_formula.m_strPassword.empty();
  CheckDlgButton(kProtect, protectedFormula);
  m_password.EnableWindow(protectedFormula);
  CWnd* rule = GetDlgItem(kRule);
  if (m_formula.m_group.m_nClass == 2) {
    rule->SetWindowText("止损条件");
  } else if (m_formula.m_group.m_nClass != 0) {
    rule->EnableWindow(FALSE);
    rule->ShowWindow(SW_HIDE);
  }
  GetClientRect(&m_rcClient);
  m_text.GetWindowRect(&m_rcFormula);
  ScreenToClient(&m_rcFormula);
  return TRUE;
}

void CDlgFormulaEdit::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_rcClient.IsRectEmpty() || m_text.GetSafeHwnd() == nullptr) return;
  CRect r = m_rcFormula;
  r.right += cx - m_rcClient.right;
  r.bottom += cy - m_rcClient.bottom;
  if (r.right > r.left && r.bottom > r.top) m_text.MoveWindow(r);
}

void CDlgFormulaEdit::OnProtectClicked() {
  m_password.EnableWindow(IsDlgButtonChecked(kProtect) != 0);
  m_password.SetWindowText("");
}

void CDlgFormulaEdit::ShowStatus(const std::string& text) { SetDlgItemText(kStatus, text); }

int CDlgFormulaEdit::TestFormula(std::string& message) {
  int start = 0, end = 0;
  const std::string params = m_params.GetWindowText();
  if (int code = m_formula.Str2Param(WithoutTrailingBlanks(params), message, start, end)) {
    m_params.SetSel(EditPosition(params, start), EditPosition(params, end));
    m_params.SetFocus();
    return code;
  }
  if (int code = m_formula.Str2Axe(WithoutTrailingBlanks(m_axis.GetWindowText()), message, start, end)) {
    m_axis.SetSel(start, end);
    m_axis.SetFocus();
    return code;
  }
  const std::string text = m_text.GetWindowText();
  if (int code = m_formula.Str2Exp(WithoutTrailingBlanks(text), m_name.GetWindowText(), message, start, end)) {
    m_text.SetSel(EditPosition(text, start), EditPosition(text, end));
    m_text.SetFocus();
    return code;
  }
  return 0;
}

void CDlgFormulaEdit::OnTest() {
  std::string message;
  ShowStatus(TestFormula(message) != 0 ? message : kTested);
}

void CDlgFormulaEdit::OnOK() {
  std::string message;
  if (TestFormula(message) != 0) {
    ShowStatus(message);
    return;
  }
  ShowStatus(kTested);
  m_formula.m_strName = m_name.GetWindowText();
  m_formula.m_strDescribe = m_describe.GetWindowText();
  m_formula.m_strParam = m_params.GetWindowText();
  m_formula.m_strAxe = m_axis.GetWindowText();
  m_formula.m_strExp = m_text.GetWindowText();
  m_formula.m_bMainChart = IsDlgButtonChecked(kMainChart) != 0 ? 1 : 0;
  m_formula.m_bShowDecimals = IsDlgButtonChecked(kDecimals) != 0 ? 1 : 0;
  m_formula.m_strPassword.clear();
  if (IsDlgButtonChecked(kProtect) != 0) {
    m_strPassword = m_password.GetWindowText();
    const std::string digest = MakePasswordDigest(m_strPassword);
    if (digest.empty() || !AskFormulaPassword(this, "校验密码", "请再输入一遍密码:", digest)) {
      MessageBox("密码错误!", "", MB_OK | MB_ICONWARNING);
      return;
    }
    m_formula.m_strPassword = digest;
  }
  m_formula.SetIndName();
  if (IndLibrary().m_arrInd.Find(m_formula) >= 0) {
    MessageBox(fmt::format("在'{}'下的公式'{}'已存在,请换个名称!", m_strClassCaption, m_formula.m_strKeyName), "",
               MB_OK | MB_ICONWARNING);
    m_name.SetFocus();
    m_name.SetSel(0, -1);
    return;
  }
  LastEdited() = std::make_unique<CStockInd>(m_formula);
  EndDialog(IDOK);
}

void CDlgFormulaEdit::OnEditText(bool comments) {
  const std::string& name = m_formula.m_strKeyName.empty() ? m_name.GetWindowText() : m_formula.m_strKeyName;
  CDlgTextView viewer(this);
  viewer.m_strTitle = name + (comments ? " 注释" : " 参数说明");
  viewer.m_strText = comments ? m_formula.m_strComment : m_formula.m_strParamHelp;
  if (viewer.DoModal() != IDOK) return;
  (comments ? m_formula.m_strComment : m_formula.m_strParamHelp) = viewer.m_strText;
}

void CDlgFormulaEdit::OnCopyFormula() {
  CDlgSelectInd picker(this);
  picker.m_nClassMask = 15;
  if (picker.DoModal() != IDOK) return;
  const CStockInd& chosen = picker.m_formula;
  if (!chosen.m_strPassword.empty() &&
      !AskLibraryFormulaPassword(this, "校验密码", "该公式需要输入密码:", chosen))
    return;
  m_formula.m_strParam = chosen.m_strParam;
  m_formula.m_strExp = chosen.m_strExp;
  m_formula.m_strAxe = chosen.m_strAxe;
  m_formula.m_strParamHelp = chosen.m_strParamHelp;
  m_formula.m_strComment = chosen.m_strComment;
  m_params.SetWindowText(m_formula.m_strParam);
  m_text.SetWindowText(m_formula.m_strExp);
  m_axis.SetWindowText(m_formula.m_strAxe);
}

void CDlgFormulaEdit::OnInsertFunction() {
  CDlgInsertFunc dialog(this);
  if (dialog.DoModal() != IDOK || dialog.m_strResult.empty()) return;
  m_text.ReplaceSel(dialog.m_strResult, TRUE);
  m_text.SetFocus();
}

void CDlgFormulaEdit::OnRule() {
  std::string message;
  if (TestFormula(message) != 0) {
    ShowStatus(message);
    return;
  }
  ShowStatus(kTested);
  if (m_formula.m_group.m_nClass == 0) {
    CDlgIndBuyRule rule(this, m_formula);
    rule.DoModal();
  } else if (m_formula.m_group.m_nClass == 2) {
    CDlgSysCloseCond close(this, m_formula);
    close.DoModal();
  }
}
