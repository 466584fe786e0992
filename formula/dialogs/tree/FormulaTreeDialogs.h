#pragma once

#include <string>

class CMatchPattern;
class CStockInd;
class CWnd;

// The windows the formula tree's commands open that live with the formula editor and the pattern
// dialogs. The application installs them; until then each answers as a cancelled dialog would,
// and the text viewer shows the text in a message box.
class IFormulaTreeDialogs {
 public:
  virtual ~IFormulaTreeDialogs() = default;
  // The formula editor on formula, a copy of a formula of the class; true on OK with the edit in
  // formula. password is what the user typed to open a protected formula.
  virtual bool EditFormula(CWnd* /*parent*/, const std::string& /*className*/, const std::string& /*password*/,
                           CStockInd& /*formula*/) {
    return false;
  }
  // The password box: true when the typed text matches the stored digest, the text in typed.
  virtual bool AskPassword(CWnd* /*parent*/, const std::string& /*caption*/, const std::string& /*prompt*/,
                           const std::string& /*digest*/, std::string& /*typed*/) {
    return false;
  }
  // A read-only text under the caption.
  virtual void ShowText(CWnd* parent, const std::string& caption, const std::string& text);
  // The pattern design dialog on pattern (kind 0 real K-lines, 1 a drawn trend); true on OK with
  // the design in pattern.
  virtual bool DesignPattern(CWnd* /*parent*/, CMatchPattern& /*pattern*/, int /*kind*/) { return false; }
};

// Installed by the application; null restores the default answers.
void SetFormulaTreeDialogs(IFormulaTreeDialogs* dialogs);
IFormulaTreeDialogs& FormulaTreeDialogs();
