#include "formula/dialogs/conditions/ParamBoxControls.h"

#include <QString>

#include <algorithm>
#include <cstdlib>

#include "formula/ParamSources.h"
#include "formula/condition/IndCondition.h"
#include "platform/ui/Dc.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/controls/Dialog.h"

void CParamBoxControls::AddToLayout(CDialogLayout& layout, const CRect& dlu) {
  const CRect small = CDialogLayout::At(dlu.left, dlu.top, 20, 12);
  layout
      .Control(dlu, [this](CDialog& d,
                           const CRect& r) { return m_box.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kBox); })
      .Edit(kMeasure, dlu, ES_MULTILINE | ES_READONLY, &m_measure)
      .Edit(kEditTemplate, small, ES_AUTOHSCROLL, &m_editTemplate)
      .Control(CDialogLayout::At(dlu.left + 20, dlu.top, 7, 12), [this](CDialog& d, const CRect& r) {
        return m_spinTemplate.Create(WS_CHILD | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_AUTOBUDDY, r, &d, kSpinTemplate);
      });
}

void CParamBoxControls::Create(CDialog& dialog) {
  for (CWnd* hidden :
       {static_cast<CWnd*>(&m_measure), static_cast<CWnd*>(&m_editTemplate), static_cast<CWnd*>(&m_spinTemplate)}) {
    hidden->EnableWindow(FALSE);
    hidden->ShowWindow(SW_HIDE);
  }
  m_box.CreateInner();
  m_box.GetWindowRect(&m_rcFrame);
  dialog.ScreenToClient(&m_rcFrame);
  m_rcFrame.InflateRect(2, 2);
}

std::string CParamBoxControls::WidenMarks(CWnd* owner, const std::string& text) const {
  CFont* font = owner != nullptr ? owner->GetFont() : nullptr;
  if (font == nullptr || m_editTemplate.GetSafeHwnd() == nullptr || m_spinTemplate.GetSafeHwnd() == nullptr)
    return text;
  CRect edit, spin;
  m_editTemplate.GetWindowRect(&edit);
  m_spinTemplate.GetWindowRect(&spin);
  const int space = std::max(font->GetTextWidth(QStringLiteral(" ")), 1);
  const int wanted = edit.Width() + 2 * spin.Width() + space - font->GetTextWidth(QString(9, ' '));
  const std::string pad(static_cast<std::size_t>(std::max(0, (wanted + space - 1) / space)), ' ');
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const bool mark =
        text.compare(i, 6, "PARAM#") == 0 && i + 6 < text.size() && text[i + 6] >= '0' && text[i + 6] <= '9';
    if (!mark) {
      out += text[i++];
      continue;
    }
    out += text.substr(i, 7) + pad;
    i += 7;
  }
  return out;
}

void CParamBoxControls::Show(CWnd* owner, const std::string& description, CIndCondition& condition) {
  std::string text = description;
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  text = WidenMarks(owner, text);
  m_measure.SetWindowText(text);
  CIndConditionParamSource source(condition);
  m_box.SetIndicatorValues(owner, text, source, &m_editTemplate, &m_spinTemplate);
}

void CParamBoxControls::PaintFrame(CDC* dc) const {
  CRect outer = m_rcFrame;
  dc->Draw3dRect(&outer, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  outer.DeflateRect(1, 1);
  dc->Draw3dRect(&outer, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void SetEditedParam(CIndCondition& condition, int i, const std::string& text) {
  CQRParam param;
  if (i < 0 || !condition.GetParam(static_cast<std::int16_t>(i), param)) return;
  condition.SetParamValue(static_cast<std::int16_t>(i), std::atof(text.c_str()));
}
