#pragma once

#include <string>
#include <vector>

#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Static.h"

class CDialog;
class CDialogLayout;
class CIndCondition;

// The comparison of a condition in the two dialogs that set one up: the line (or trading
// signal, or fundamentals field), the operator and its one or two values, shown as the kind of
// condition asks. "Show" enables and shows a control, "hide" disables and hides it.
class CComparisonControls {
 public:
  enum : UINT {
    kLineLabel = 1112,
    kLine = 1057,
    kLineUnit = 1113,
    kOperator = 1081,
    kValue1 = 1082,
    kBetween = 1110,
    kValue2 = 1083,
    kBetweenEnd = 1114,
  };

  // Adds the controls in two rows from the point (dialog units), the line row first.
  void AddToLayout(CDialogLayout& layout, int x, int y);
  // Fills and shows them for the condition; the line and operator handlers run once without
  // reading the controls back.
  void Show(CIndCondition& condition);
  // CBN_SELCHANGE of the line and of the operator.
  void OnLineChanged(CIndCondition& condition);
  void OnOperatorChanged(CIndCondition& condition);
  // Reads line, values (value 2 while its box is enabled) and operator (0 outside 0..7).
  void ReadInto(CIndCondition& condition) const;
  void HideAll();

  CStatic m_lineLabel, m_lineUnit, m_between, m_betweenEnd;
  CComboBox m_line, m_operator, m_value1, m_value2;

 private:
  // The drawn lines of the condition's indicator other than its own line.
  std::vector<std::string> OtherLines(const CIndCondition& condition) const;
  // The box lists the lines and shows value: selected when listed, else as text (fallback when
  // empty).
  static void FillValue(CComboBox& box, const std::vector<std::string>& lines, std::string& value,
                        const char* fallback);

  bool m_bFilling = false;
};

// The outputs of the indicator that are drawn (a draw style above 0), in order.
std::vector<std::string> DrawnLineNames(const CIndCondition& condition);
