/*
 * Implements a rich edit on QTextEdit, where formats from the caller are turned into Qt formats
 * and merged into the selection or the caret. The caret and selection in the widget are the state
 * the methods share: SetSel places them, and formatting and ReplaceSel act on them. Positions
 * count UTF-16 units with one LF per line break, so they differ from offsets into the window text,
 * which has CR LF, and from byte offsets into a std::string.
 */
#include "platform/ui/controls/RichEditCtrl.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/ui/Gdi.h"
#include "platform/ui/QtColor.h"

namespace {

// A rich edit whose window text is its plain text with CR LF line ends.
class RichEdit : public QTextEdit {
  Q_OBJECT
  Q_PROPERTY(QString text READ Text WRITE SetText)

 public:
  QString Text() const { return toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")); }
  // Drops every CR, leaving one LF per line break for Text() to expand again. A CR on its own
  // disappears: "a\rb" becomes "ab".
  void SetText(const QString& text) { setPlainText(QString(text).remove(QLatin1Char('\r'))); }
};

QTextEdit* Edit(const CWnd* w) { return static_cast<QTextEdit*>(w->GetWidget()); }

// Sets only the properties named in dwMask. The others stay absent from the result, so merging it
// leaves those aspects of the text as they were.
QTextCharFormat ToQFormat(const CHARFORMAT& f) {
  QTextCharFormat q;
  if (f.dwMask & CFM_BOLD) q.setFontWeight((f.dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
  if (f.dwMask & CFM_ITALIC) q.setFontItalic((f.dwEffects & CFE_ITALIC) != 0);
  if (f.dwMask & CFM_UNDERLINE) q.setFontUnderline((f.dwEffects & CFE_UNDERLINE) != 0);
  if (f.dwMask & CFM_COLOR) q.setForeground(ToQColor(f.crTextColor));
  // Twips to points, fractions kept: 210 gives 10.5. Heights of zero or less are skipped, as Qt
  // needs a positive size.
  if ((f.dwMask & CFM_SIZE) && f.yHeight > 0) q.setFontPointSize(f.yHeight / 20.0);
  if ((f.dwMask & CFM_FACE) && !f.szFaceName.empty())
    q.setFontFamilies({QString::fromStdString(MapFaceName(f.szFaceName))});
  return q;
}

}  // namespace

BOOL CRichEditCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  auto* edit = new RichEdit;
  // Pasted text comes in plain; formats set through this class still apply.
  edit->setAcceptRichText(false);
  edit->setReadOnly((style & 0x0800) != 0);  // ES_READONLY
  return CreateControl(edit, "RichEdit20A", style, rect, parent, id);
}

// SetSel(0, -1) selects everything, and a negative start drops the selection but keeps the caret.
// An end before start puts the caret in front of the anchor; GetSel still returns the smaller
// position first.
void CRichEditCtrl::SetSel(long start, long end) {
  QTextCursor c = Edit(this)->textCursor();
  const long n = GetTextLength();
  if (start < 0) {
    c.clearSelection();
  } else {
    if (end < 0 || end > n) end = n;
    // The first call moves anchor and caret together, the second only the caret. textCursor()
    // hands out a copy, so nothing shows until setTextCursor.
    c.setPosition(static_cast<int>(std::min(start, n)));
    c.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
  }
  Edit(this)->setTextCursor(c);
}

void CRichEditCtrl::GetSel(long& start, long& end) const {
  const QTextCursor c = Edit(this)->textCursor();
  start = c.selectionStart();
  end = c.selectionEnd();
}

void CRichEditCtrl::ReplaceSel(const std::string& text, BOOL) {
  QTextCursor c = Edit(this)->textCursor();
  // insertText replaces the selection and uses the cursor's current character format, which is how
  // a format set just before at an empty selection reaches the new text.
  c.insertText(QString::fromStdString(text).remove(QLatin1Char('\r')));
  Edit(this)->setTextCursor(c);
}

BOOL CRichEditCtrl::SetSelectionCharFormat(const CHARFORMAT& format) {
  QTextCursor c = Edit(this)->textCursor();
  if (c.hasSelection()) c.mergeCharFormat(ToQFormat(format));
  else Edit(this)->mergeCurrentCharFormat(ToQFormat(format));
  return TRUE;
}

BOOL CRichEditCtrl::SetDefaultCharFormat(const CHARFORMAT& format) {
  // A separate cursor formats the existing text, so the user's selection stays put. The merge into
  // the current format afterwards covers text inserted at the caret, also in an empty document.
  QTextCursor all(Edit(this)->document());
  all.select(QTextCursor::Document);
  all.mergeCharFormat(ToQFormat(format));
  Edit(this)->mergeCurrentCharFormat(ToQFormat(format));
  return TRUE;
}

BOOL CRichEditCtrl::SetParaFormat(const PARAFORMAT& format) {
  if ((format.dwMask & PFM_ALIGNMENT) == 0) return TRUE;
  QTextCursor c = Edit(this)->textCursor();
  QTextBlockFormat block = c.blockFormat();
  const Qt::Alignment align = format.wAlignment == PFA_CENTER  ? Qt::AlignHCenter
                              : format.wAlignment == PFA_RIGHT ? Qt::AlignRight
                                                               : Qt::AlignLeft;
  block.setAlignment(align);
  c.mergeBlockFormat(block);
  Edit(this)->setTextCursor(c);
  return TRUE;
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL useSystem, COLORREF color) {
  QPalette pal = Edit(this)->palette();
  const QColor old = pal.color(QPalette::Base);
  // With useSystem the colour argument is ignored and the application's default palette supplies
  // the background.
  pal.setColor(QPalette::Base, useSystem ? QPalette().color(QPalette::Base) : ToQColor(color));
  Edit(this)->setPalette(pal);
  return RGB(old.red(), old.green(), old.blue());
}

BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly) {
  Edit(this)->setReadOnly(readOnly != FALSE);
  return TRUE;
}

// Counts paragraphs, not wrapped rows; an empty document has one.
int CRichEditCtrl::GetLineCount() const { return Edit(this)->document()->blockCount(); }

void CRichEditCtrl::LineScroll(int lines, int) {
  QScrollBar* bar = Edit(this)->verticalScrollBar();
  // The scroll bar counts pixels, so lines are converted by the height of a line in the widget's
  // font. Qt limits the result to the bar's range.
  bar->setValue(bar->value() + lines * Edit(this)->fontMetrics().lineSpacing());
}

long CRichEditCtrl::GetTextLength() const { return static_cast<long>(Edit(this)->toPlainText().size()); }

std::string CRichEditCtrl::GetPlainText() const { return Edit(this)->toPlainText().toStdString(); }

CHARFORMAT CRichEditCtrl::GetCharFormatAt(long position) const {
  QTextCursor c(Edit(this)->document());
  // charFormat() describes the character before the cursor, so the cursor goes one past the one
  // asked for: position 0 of "ab" reads at 1. At the end of the text it stays put and reads the
  // last character.
  c.setPosition(static_cast<int>(position) + 1 <= GetTextLength() ? static_cast<int>(position) + 1 : static_cast<int>(position));
  const QTextCharFormat q = c.charFormat();
  CHARFORMAT f;
  f.dwMask = CFM_BOLD | CFM_COLOR;
  f.dwEffects = q.fontWeight() >= QFont::Bold ? CFE_BOLD : 0;
  const QColor color = q.foreground().color();
  f.crTextColor = RGB(color.red(), color.green(), color.blue());
  return f;
}

PARAFORMAT CRichEditCtrl::GetParaFormatAt(long position) const {
  QTextCursor c(Edit(this)->document());
  c.setPosition(static_cast<int>(std::min(position, GetTextLength())));
  PARAFORMAT f;
  f.dwMask = PFM_ALIGNMENT;
  const Qt::Alignment align = c.blockFormat().alignment();
  f.wAlignment = (align & Qt::AlignHCenter) ? PFA_CENTER : (align & Qt::AlignRight) ? PFA_RIGHT : PFA_LEFT;
  return f;
}

// The order matters: the caret goes to the end with nothing selected, so the colour changes no
// existing text and is picked up by ReplaceSel. Any earlier selection is lost.
void AppendColoredText(CRichEditCtrl& edit, const std::string& text, COLORREF color) {
  const long end = edit.GetTextLength();
  edit.SetSel(end, end);
  CHARFORMAT format;
  format.dwMask = CFM_COLOR;
  format.crTextColor = color;
  edit.SetSelectionCharFormat(format);
  edit.ReplaceSel(text);
}

#include "RichEditCtrl.moc"
