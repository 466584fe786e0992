/*
 * Opens the formula editor's modal windows on behalf of the formula tree and passes their outcome
 * back through return values and reference arguments.
 */
#include "formula/dialogs/editor/FormulaEditorWindows.h"

#include "formula/dialogs/editor/DlgFormulaEdit.h"
#include "formula/dialogs/editor/DlgFormulaPassword.h"
#include "formula/dialogs/match/DlgMatchDesign.h"
#include "formula/dialogs/small/DlgTextView.h"

bool CFormulaEditorWindows::EditFormula(CWnd* parent, const std::string& className, const std::string&,
                                        CStockInd& formula) {
  CDlgFormulaEdit editor(parent);
  editor.m_strClassCaption = className;
  // The editor works on its own formula, and the caller's is assigned only after IDOK, so
  // cancelling leaves it unchanged.
  editor.m_formula = formula;
  if (editor.DoModal() != IDOK) return false;
  formula = editor.m_formula;
  return true;
}

bool CFormulaEditorWindows::AskPassword(CWnd* parent, const std::string& caption, const std::string& prompt,
                                        const std::string& digest, std::string& typed) {
  return AskFormulaPassword(parent, caption, prompt, digest, &typed);
}

void CFormulaEditorWindows::ShowText(CWnd* parent, const std::string& caption, const std::string& text) {
  CDlgTextView viewer(parent);
  viewer.m_strTitle = caption;
  viewer.m_strText = text;
  // The viewer is read-only, so there is no result to take from DoModal.
  viewer.m_bReadOnly = 1;
  viewer.DoModal();
}

bool CFormulaEditorWindows::DesignPattern(CWnd* parent, CMatchPattern& pattern, int) {
  return RunMatchDesign(parent, pattern);
}
