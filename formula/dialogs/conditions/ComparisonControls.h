#pragma once

#include <string>
#include <vector>

#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Static.h"

class CDialog;
class CDialogLayout;
class CIndCondition;
class CInd_MRTJ;

// The operators of a comparison in the order of their codes.
inline constexpr const char* kComparisonOperators[] = {"大于", "小于", "等于", "介于", "上穿", "下破", "维持", "保持"};
inline constexpr int kComparisonOperatorCount = 8;

// The value side of a comparison: the first value, the joining text, the second value and the
// closing "之间".
struct ComparisonValueBoxes {
  CComboBox& value1;
  CStatic& between;
  CComboBox& value2;
  CStatic& betweenEnd;
};

// Shows the value side for the operator code (0 to 7) of the rule: 介于 joins two values with "与"
// and "之间"; 维持 and 保持 count periods ("周期后上穿", "周期后下破") with the first value 5; the
// others take one value. The value boxes list the lines and show the rule's values, selected when
// listed; with defaults an empty first value becomes 5 and an empty second one 10 (the second
// always for 维持 and 保持). With read, the values typed so far are taken into the rule first,
// so that they survive a change of operator.
void ShowComparisonOperator(int code, bool read, bool defaults, const std::vector<std::string>& lines, CInd_MRTJ& rule,
                            const ComparisonValueBoxes& boxes);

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
