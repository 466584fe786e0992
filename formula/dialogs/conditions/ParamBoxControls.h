#pragma once

#include <string>

#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/controls/ParamScrollBox.h"

class CDC;
class CDialog;
class CDialogLayout;
class CIndCondition;

// The parameter box of the condition dialogs: the box (1003) with an edit and a spin per
// parameter where its description names one, the description's measuring edit (1013) and the
// templates of the edits and spins (1045, 1046), all hidden but the box, in an etched frame.
class CParamBoxControls {
 public:
  enum : UINT { kBox = 1003, kMeasure = 1013, kEditTemplate = 1045, kSpinTemplate = 1046 };

  void AddToLayout(CDialogLayout& layout, const CRect& dlu);
  // After the dialog's controls exist: the box's inner window and the frame 2 pixels around it.
  void Create(CDialog& dialog);
  // The rows of the condition's parameters under its parameter text, upper-cased; the owner gets
  // UM_PARAMBOX_CHANGED when a value is edited.
  void Show(CWnd* owner, const std::string& description, CIndCondition& condition);
  // The edited text of the last UM_PARAMBOX_CHANGED.
  const std::string& EditedText() { return m_box.Inner().m_strBuffer; }
  void PaintFrame(CDC* dc) const;

  CParamScrollBox m_box;
  CEdit m_measure, m_editTemplate;
  CSpinButtonCtrl m_spinTemplate;
  CRect m_rcFrame;

 private:
  // Each mark followed by blanks enough that its edit and spin leave the text after it free.
  std::string WidenMarks(CWnd* owner, const std::string& text) const;
};

// UM_PARAMBOX_CHANGED: the edited text as parameter i of the condition (its override).
void SetEditedParam(CIndCondition& condition, int i, const std::string& text);
