/*
 * Lets the user pick a formula function by type and hands back the text to insert. OnInitDialog
 * loads the catalogue and the types; choosing a type refills the function tree, and choosing a
 * function shows its description. Function items carry only a name, so both the description and
 * the final result go back to m_arrFunc through EntryOf.
 */
#include "formula/dialogs/editor/DlgInsertFunc.h"

#include "calc/model/FuncCatalogue.h"
#include "core/goods/Folders.h"
#include "platform/ui/controls/Button.h"

namespace {

constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_SHOWSELALWAYS;

}  // namespace

CDlgInsertFunc::CDlgInsertFunc(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("插入函数")
      .Size(300, 212)
      .Static(0xFFFF, "函数类型", L::At(7, 6, 60, 9))
      .Control(L::At(7, 17, 82, 120), [this](CDialog& d, const CRect& r) { return m_types.Create(kTreeStyle, r, &d, kTypes); })
      .Static(0xFFFF, "函数名称", L::At(96, 6, 60, 9))
      .Control(L::At(96, 17, 197, 120),
               [this](CDialog& d, const CRect& r) { return m_functions.Create(kTreeStyle, r, &d, kFunctions); })
      .Edit(kDescribe, L::At(7, 142, 286, 44), ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, &m_describe)
      .Button(IDOK, "确定", L::At(187, 192, 50, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", L::At(243, 192, 50, 14));
}

BOOL CDlgInsertFunc::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_arrFunc.RemoveAll();
  LoadFuncCatalogue(ProgramFile("Func.dat"), m_arrFunc);
  for (const std::string& type : calc::kFuncTypes) m_types.InsertItem(type);
  return TRUE;
}

void CDlgInsertFunc::OnTypeSelected(HTREEITEM item) {
  const std::string type = m_types.GetItemText(item);
  // Selecting the current type again returns here, which leaves the function list and the
  // description as they are.
  if (item == nullptr || type == m_strCurrentType) return;
  m_strCurrentType = type;
  // The first entry of kFuncTypes stands for every type, so it applies no filter.
  const bool all = type == calc::kFuncTypes.front();
  m_functions.DeleteAllItems();
  m_describe.SetWindowText("");
  for (int i = 0; i < m_arrFunc.GetSize(); ++i) {
    const CFunc& entry = m_arrFunc.GetAt(i);
    // The tree sorts by name, so an item's position says nothing about its index in m_arrFunc.
    if (all || entry.m_strType == type) m_functions.InsertItem(entry.m_strName, TVI_ROOT, TVI_SORT);
  }
}

int CDlgInsertFunc::EntryOf(HTREEITEM item) const {
  if (item == nullptr) return -1;
  // The probe has just its name filled in, so the lookup rests on the name alone.
  CFunc probe;
  probe.m_strName = m_functions.GetItemText(item);
  return m_arrFunc.Find(probe);
}

void CDlgInsertFunc::OnFunctionSelected(HTREEITEM item) {
  const int at = EntryOf(item);
  if (at >= 0) m_describe.SetWindowText(m_arrFunc.GetAt(at).m_strDescribe);
}

BOOL CDlgInsertFunc::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // Both trees report here; idFrom tells them apart, and the newly selected item comes from the
  // notice itself.
  if (hdr->code == TVN_SELCHANGED && (hdr->idFrom == kTypes || hdr->idFrom == kFunctions)) {
    const HTREEITEM item = reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem;
    if (hdr->idFrom == kTypes)
      OnTypeSelected(item);
    else
      OnFunctionSelected(item);
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgInsertFunc::OnOK() {
  // Clearing first keeps an earlier result from surviving when no function is selected or the
  // lookup gives -1.
  m_strResult.clear();
  const int at = EntryOf(m_functions.GetSelectedItem());
  if (at >= 0) m_strResult = m_arrFunc.GetAt(at).m_strInsert;
  EndDialog(IDOK);
}
