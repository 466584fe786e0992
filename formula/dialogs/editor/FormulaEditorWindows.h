#pragma once

#include "formula/dialogs/tree/FormulaTreeDialogs.h"

// What the formula tree's commands open of the formula editor's windows: the editor itself, the
// password box, the text viewer and the pattern design dialog.
class CFormulaEditorWindows : public IFormulaTreeDialogs {
 public:
  // The editor's password edit stays empty at every opening: only the digest is kept.
  bool EditFormula(CWnd* parent, const std::string& className, const std::string& password, CStockInd& formula) override;
  bool AskPassword(CWnd* parent, const std::string& caption, const std::string& prompt, const std::string& digest,
                   std::string& typed) override;
  void ShowText(CWnd* parent, const std::string& caption, const std::string& text) override;
  bool DesignPattern(CWnd* parent, CMatchPattern& pattern, int kind) override;
};
