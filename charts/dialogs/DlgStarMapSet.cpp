/*
 * Lets the user choose a star chart's two axis statistics and their reference lines in a modal
 * dialog. The editor class copies the chart's settings into the dialog's members, runs it, and
 * copies them back only after OK. In between, the combo boxes are handled by hand in OnInitDialog
 * and OnOK, while the checks and values travel through DoDataExchange. List positions stand for
 * positions in kFields throughout, so the lists must keep that array's order.
 */
#include "charts/dialogs/DlgStarMapSet.h"

#include <algorithm>
#include <iterator>

#include "core/boards/BoardStats.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

// Gives the position in kFields, so 13 yields 3 and 11 yields 1. A field that is not offered
// yields -1, which leaves its combo box without a selection until the user picks one.
int ListIndexOf(int field) {
  const auto* it = std::find(std::begin(CDlgStarMapSet::kFields), std::end(CDlgStarMapSet::kFields), field);
  return it != std::end(CDlgStarMapSet::kFields) ? static_cast<int>(it - std::begin(CDlgStarMapSet::kFields)) : -1;
}

}  // namespace

CDlgStarMapSet::CDlgStarMapSet(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("设置星空图")
      .Size(200, 96)
      .Static(0xFFFF, "横向栏目:", L::At(8, 10, 40, 9))
      .Combo(kHorizontal, L::At(50, 8, 60, 100), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, &m_horizontal)
      .Button(kHorizontalLine, "显示坐标线", L::At(116, 8, 50, 12), BS_AUTOCHECKBOX | WS_TABSTOP, &m_horizontalLine)
      .Edit(kHorizontalValue, L::At(168, 8, 26, 12), ES_AUTOHSCROLL | WS_TABSTOP, &m_horizontalValue)
      .Static(0xFFFF, "纵向栏目:", L::At(8, 32, 40, 9))
      .Combo(kVertical, L::At(50, 30, 60, 100), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, &m_vertical)
      .Button(kVerticalLine, "显示坐标线", L::At(116, 30, 50, 12), BS_AUTOCHECKBOX | WS_TABSTOP, &m_verticalLine)
      .Edit(kVerticalValue, L::At(168, 30, 26, 12), ES_AUTOHSCROLL | WS_TABSTOP, &m_verticalValue)
      .Button(IDOK, "确定", L::At(86, 74, 50, 14), BS_DEFPUSHBUTTON | WS_TABSTOP)
      .Button(IDCANCEL, "取消", L::At(144, 74, 50, 14), WS_TABSTOP);
  OnCommandId(kHorizontalLine, [this] { EnableValues(); });
  OnCommandId(kVerticalLine, [this] { EnableValues(); });
}

BOOL CDlgStarMapSet::OnInitDialog() {
  CDialog::OnInitDialog();
  // Strings go in by kFields order and the boxes have no CBS_SORT style; OnOK relies on this to
  // turn a selection back into a field.
  for (CComboBox* list : {&m_horizontal, &m_vertical})
    for (int field : kFields) list->AddString(GetBoardFieldName(field));
  m_horizontal.SetCurSel(ListIndexOf(m_nHorizontal));
  m_vertical.SetCurSel(ListIndexOf(m_nVertical));
  EnableValues();
  CenterWindow();
  return TRUE;
}

void CDlgStarMapSet::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kHorizontalLine, m_bHorizontalLine);
  DDX_Check(dx, kVerticalLine, m_bVerticalLine);
  DDX_Text(dx, kHorizontalValue, m_dHorizontalValue);
  DDX_Text(dx, kVerticalValue, m_dVerticalValue);
  if (!dx->m_bSaveAndValidate) EnableValues();
}

// Reads the buttons rather than the m_b members, because a click changes the button at once and
// the members only at the next UpdateData(TRUE).
void CDlgStarMapSet::EnableValues() {
  m_horizontalValue.EnableWindow(m_horizontalLine.GetCheck() == BST_CHECKED);
  m_verticalValue.EnableWindow(m_verticalLine.GetCheck() == BST_CHECKED);
}

void CDlgStarMapSet::OnOK() {
  const int horizontal = m_horizontal.GetCurSel(), vertical = m_vertical.GetCurSel();
  const int count = static_cast<int>(std::size(kFields));
  if (horizontal < 0 || horizontal >= count) {
    MessageBox("请选择横向栏目！", "", MB_OK | MB_ICONWARNING);
    return;
  }
  if (vertical < 0 || vertical >= count) {
    MessageBox("请选择纵向栏目！", "", MB_OK | MB_ICONWARNING);
    return;
  }
  // Fails when a value does not parse, which keeps the dialog open with both field members
  // unchanged. A disabled edit is exchanged too.
  if (!UpdateData(TRUE)) return;
  m_nHorizontal = static_cast<std::int16_t>(kFields[horizontal]);
  m_nVertical = static_cast<std::int16_t>(kFields[vertical]);
  EndDialog(IDOK);
}

bool CStarMapSettingsEditor::Edit(CWnd* parent, CStarChartSettings& settings) {
  CDlgStarMapSet dialog(parent);
  dialog.m_nHorizontal = static_cast<std::int16_t>(settings.fieldX);
  dialog.m_nVertical = static_cast<std::int16_t>(settings.fieldY);
  dialog.m_bHorizontalLine = settings.refX;
  dialog.m_dHorizontalValue = settings.valueX;
  dialog.m_bVerticalLine = settings.refY;
  dialog.m_dVerticalValue = settings.valueY;
  // Any result but IDOK leaves the caller's settings untouched.
  if (dialog.DoModal() != IDOK) return false;
  settings.fieldX = static_cast<std::uint16_t>(dialog.m_nHorizontal);
  settings.fieldY = static_cast<std::uint16_t>(dialog.m_nVertical);
  settings.refX = static_cast<std::uint8_t>(dialog.m_bHorizontalLine != 0 ? 1 : 0);
  settings.valueX = dialog.m_dHorizontalValue;
  settings.refY = static_cast<std::uint8_t>(dialog.m_bVerticalLine != 0 ? 1 : 0);
  settings.valueY = dialog.m_dVerticalValue;
  return true;
}
