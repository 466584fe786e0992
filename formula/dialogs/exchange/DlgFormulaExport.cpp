/*
 * Writes the ticked library formulas to a formula file. Ticks pass through ExportCheck, which asks
 * for the password of a protected formula before the box may stay set. OnOK then checks the
 * number, collects copies into a separate library, confirms the file password, asks for a path and
 * saves. The two option boxes act through the enabled state of their edits, which OnOK reads
 * instead of the boxes.
 */
#include "formula/dialogs/exchange/DlgFormulaExport.h"

#include <fmt/format.h>

#include <cstdlib>

#include "core/streams/PasswordDigest.h"
#include "formula/ImportedFormulas.h"
#include "formula/IndLibrary.h"
#include "formula/dialogs/editor/DlgFormulaPassword.h"
#include "platform/sys/Profile.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/MessageBox.h"

CDlgFormulaExport::CDlgFormulaExport(CWnd* parent) : CFormulaFileDialog(IDD, parent) {
  using L = CDialogLayout;
  constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
  Layout().Caption("输出公式").Size(330, 226);
  Layout()
      .Button(kProtect, "输出文件加密密码", L::At(7, 7, 80, 11), kCheck)
      .Edit(kPassword, L::At(90, 6, 80, 13), ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP);
  AddFormulaControls(L::At(7, 24, 130, 176), L::At(144, 24, 179, 13), L::At(144, 41, 179, 50), L::At(144, 95, 179, 105));
  Layout()
      .Button(kRegistered, "输出注册公式", L::At(7, 207, 60, 11), kCheck)
      .Static(0xFFFF, "编号", L::At(70, 208, 18, 9))
      .Edit(kNumber, L::At(90, 206, 40, 13), ES_AUTOHSCROLL | WS_TABSTOP)
      .Static(0xFFFF, "名称", L::At(136, 208, 18, 9))
      .Edit(kName, L::At(156, 206, 60, 13), ES_AUTOHSCROLL | WS_TABSTOP)
      .Button(IDOK, "输出", L::At(222, 206, 48, 14), BS_DEFPUSHBUTTON | WS_TABSTOP)
      .Button(IDCANCEL, "关闭", L::At(275, 206, 48, 14), WS_TABSTOP);
  OnCommandId(kProtect, [this] { OnToggle(kProtect, {kPassword}); });
  OnCommandId(kRegistered, [this] { OnToggle(kRegistered, {kNumber, kName}); });
}

// The tree lists the live library, so an index from FormulaOf points into the library's own array.
const CQRIndArray& CDlgFormulaExport::Formulas() const { return IndLibrary().m_arrInd; }

BOOL CDlgFormulaExport::OnInitDialog() {
  CFormulaFileDialog::OnInitDialog();
  CenterWindow();
  // The edits start disabled to match the unticked boxes; OnOK would otherwise take them as
  // switched on.
  for (UINT id : {kPassword, kNumber, kName}) GetDlgItem(static_cast<int>(id))->EnableWindow(FALSE);
  BuildTree();
  return TRUE;
}

void CDlgFormulaExport::OnToggle(UINT check, std::initializer_list<UINT> edits) {
  const bool on = IsDlgButtonChecked(static_cast<int>(check)) != 0;
  for (UINT id : edits) {
    CWnd* edit = GetDlgItem(static_cast<int>(id));
    edit->EnableWindow(on);
    // Unticking discards the text, so ticking the box again starts with an empty edit.
    if (!on) edit->SetWindowText("");
  }
}

// Sets the box to its final state itself: an unprotected formula is ticked at once, while a
// protected one is unticked first and ticked again only after its password was accepted.
void CDlgFormulaExport::ExportCheck(HTREEITEM item, bool checked) {
  const int at = FormulaOf(item);
  if (!checked || at < 0) {
    m_tree.SetCheck(item, FALSE);
    return;
  }
  const CStockInd& formula = Formulas().GetAt(at);
  if (formula.m_strPassword.empty()) {
    m_tree.SetCheck(item, TRUE);
    return;
  }
  m_tree.SetCheck(item, FALSE);
  // The copy stays valid while the modal password box is open, whatever happens to the array; the
  // item is checked with HasItem afterwards for the same reason.
  const CStockInd copy = formula;
  if (AskLibraryFormulaPassword(this, "输入公式密码", copy.GetText(), copy) && m_tree.HasItem(item))
    m_tree.SetCheck(item, TRUE);
}

void CDlgFormulaExport::OnFormulaChecked(HTREEITEM item) { ExportCheck(item, m_tree.GetCheck(item) != FALSE); }

void CDlgFormulaExport::OnClassChecked(HTREEITEM node, bool checked) {
  // Only formulas whose state differs are touched. With one of three already ticked, ticking the
  // class handles the other two, and a password already given is not asked for again.
  for (HTREEITEM c = m_tree.GetChildItem(node); c != nullptr; c = m_tree.GetNextSiblingItem(c))
    if ((m_tree.GetCheck(c) != FALSE) != checked) ExportCheck(c, checked);
}

void CDlgFormulaExport::OnOK() {
  uint32_t number = kUserFormulaNumber;
  std::string name;
  if (GetDlgItem(kNumber)->IsWindowEnabled()) {
    // strtol gives 0 for empty or non-numeric text, so such input is refused like a number that is
    // too small.
    const long typed = std::strtol(GetDlgItemText(kNumber).c_str(), nullptr, 10);
    if (typed < static_cast<long>(kFirstRegisteredNumber)) {
      MessageBox("编号必须大于100!", "", MB_OK | MB_ICONWARNING);
      return;
    }
    number = static_cast<uint32_t>(typed);
    name = GetDlgItemText(kName);
  }
  CIndLibrary out;
  for (HTREEITEM item : CheckedFormulaItems()) {
    const int at = FormulaOf(item);
    if (at < 0) continue;
    CStockInd copy = Formulas().GetAt(at);
    // Number and name go into the copy; the library's formula keeps its own.
    copy.SetIndID(number, name);
    out.m_arrInd.InsertSorted(copy);
  }
  if (out.m_arrInd.GetSize() == 0) {
    MessageBox("请选择要输出的公式!", "", MB_OK | MB_ICONWARNING);
    return;
  }
  if (GetDlgItem(kPassword)->IsWindowEnabled()) {
    // The second entry is compared with the digest of the first. An empty digest or a failed
    // confirmation ends the export before a file is chosen.
    const std::string digest = MakePasswordDigest(GetDlgItemText(kPassword));
    if (digest.empty() || !AskFormulaPassword(this, "校验密码", "请再输入一遍密码:", digest)) return;
    out.m_strPassword = digest;
  }
  CFileDialog save(FALSE, "*.DAF", GetProfileString("IndOut", "File", DefaultFormulaFile()).c_str(),
                   OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFormulaFileFilter, this);
  if (save.DoModal() != IDOK) return;
  const std::string path = save.GetPathName();
  // The path is remembered before saving, so it is offered next time even if the save fails.
  WriteProfileString("IndOut", "File", path);
  if (out.SaveDaf(path, number, name))
    MessageBox(fmt::format("共输出{}个公式!", out.m_arrInd.GetSize()), "", MB_OK | MB_ICONINFORMATION);
  else
    MessageBox(LibrarySaveFailure(path), "", MB_OK | MB_ICONWARNING);
}
