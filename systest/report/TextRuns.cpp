#include "systest/report/TextRuns.h"

#include "core/streams/TextHelpers.h"
#include "platform/ui/controls/RichEditCtrl.h"

void CColoredText::Item(const std::string& label, const std::string& value, COLORREF color, int width,
                        const std::string& then) {
  Add(PadLeft(label, width), kBlack);
  Add(PadLeft(value, width), color);
  if (!then.empty()) Add(then, kBlack);
}

void CColoredText::Show(CRichEditCtrl& edit) const {
  edit.SetWindowText("");
  // The items are padded to columns by GBK width: a fixed-pitch face keeps them in line.
  CHARFORMAT face;
  face.dwMask = CFM_FACE;
  face.szFaceName = kFace;
  edit.SetDefaultCharFormat(face);
  PARAFORMAT centre;
  centre.dwMask = PFM_ALIGNMENT;
  centre.wAlignment = PFA_CENTER;
  edit.SetParaFormat(centre);
  for (const CTextRun& run : title) AppendColoredText(edit, run.text, run.color);
  PARAFORMAT left;
  left.dwMask = PFM_ALIGNMENT;
  left.wAlignment = PFA_LEFT;
  edit.SetParaFormat(left);
  for (const CTextRun& run : body) AppendColoredText(edit, run.text, run.color);
  // Read from the title down.
  edit.SetSel(0, 0);
}
