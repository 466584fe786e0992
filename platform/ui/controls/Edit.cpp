#include "platform/ui/controls/Edit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/base/Encoding.h"

namespace {

// A multi-line edit with the text property that window texts go through; lines of a window
// text end in CR LF.
class MultiLineEdit : public QPlainTextEdit {
  Q_OBJECT
  Q_PROPERTY(QString text READ Text WRITE SetText)

 public:
  QString Text() const { return toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")); }
  void SetText(const QString& text) { setPlainText(QString(text).remove(QLatin1Char('\r'))); }
};

// Keeps a line edit's text within its byte limit and to digits for ES_NUMBER.
class EditValidator : public QValidator {
 public:
  EditValidator(QObject* parent, const int* limit, bool digitsOnly) : QValidator(parent), m_limit(limit), m_digits(digitsOnly) {}
  State validate(QString& input, int&) const override {
    if (m_digits)
      for (QChar c : input)
        if (!c.isDigit()) return Invalid;
    if (*m_limit > 0 && static_cast<int>(GbkLength(input.toStdString())) > *m_limit) return Invalid;
    return Acceptable;
  }

 private:
  const int* m_limit;
  bool m_digits;
};

}  // namespace

BOOL CEdit::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  QWidget* widget = nullptr;
  if (style & ES_MULTILINE) {
    auto* edit = new MultiLineEdit;
    edit->setReadOnly((style & ES_READONLY) != 0);
    edit->setLineWrapMode((style & WS_HSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    if (!(style & WS_BORDER)) edit->setFrameShape(QFrame::NoFrame);
    widget = edit;
  } else {
    auto* edit = new QLineEdit;
    edit->setFrame((style & WS_BORDER) != 0);  // without WS_BORDER the parent draws the field around it
    edit->setReadOnly((style & ES_READONLY) != 0);
    if (style & ES_PASSWORD) edit->setEchoMode(QLineEdit::Password);
    if ((style & 0x3) == ES_CENTER) edit->setAlignment(Qt::AlignCenter);
    else if ((style & 0x3) == ES_RIGHT) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setValidator(new EditValidator(edit, &m_limit, (style & ES_NUMBER) != 0));
    widget = edit;
  }
  if (!CreateControl(widget, "Edit", style, rect, parent, id)) return FALSE;
  HWND self = m_hWnd;
  auto notify = [self](UINT code) {
    if (auto* e = dynamic_cast<CEdit*>(CWnd::FromHandle(self))) e->NotifyCommand(code);
  };
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    QObject::connect(line, &QLineEdit::textChanged, line, [notify] { notify(EN_CHANGE); });
    QObject::connect(line, &QLineEdit::inputRejected, line, [notify, self] {
      auto* e = dynamic_cast<CEdit*>(CWnd::FromHandle(self));
      if (e != nullptr && e->m_limit > 0) notify(EN_MAXTEXT);
    });
  } else {
    auto* text = static_cast<QPlainTextEdit*>(widget);
    QObject::connect(text, &QPlainTextEdit::textChanged, text, [notify] { notify(EN_CHANGE); });
  }
  return TRUE;
}

void CEdit::LimitText(int maxBytes) { m_limit = std::max(0, maxBytes); }

BOOL CEdit::SetReadOnly(BOOL readOnly) {
  if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) line->setReadOnly(readOnly != FALSE);
  else if (auto* text = qobject_cast<QPlainTextEdit*>(GetWidget())) text->setReadOnly(readOnly != FALSE);
  else return FALSE;
  ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
  return TRUE;
}

void CEdit::SetPasswordChar(char ch) {
  if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) line->setEchoMode(ch != 0 ? QLineEdit::Password : QLineEdit::Normal);
}

void CEdit::SetSel(int start, int end, BOOL) {
  if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
    const int n = static_cast<int>(line->text().size());
    if (start < 0) {
      line->deselect();
      return;
    }
    if (end < 0 || end > n) end = n;
    start = std::min(start, n);
    line->setSelection(start, end - start);
    if (end == start) line->setCursorPosition(start);
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(GetWidget())) {
    QTextCursor c = text->textCursor();
    const int n = static_cast<int>(text->toPlainText().size());
    if (start < 0) {
      c.clearSelection();
    } else {
      if (end < 0 || end > n) end = n;
      c.setPosition(std::min(start, n));
      c.setPosition(end, QTextCursor::KeepAnchor);
    }
    text->setTextCursor(c);
  }
}

void CEdit::GetSel(int& start, int& end) const {
  start = end = 0;
  if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
    if (line->hasSelectedText()) {
      start = line->selectionStart();
      end = line->selectionEnd();
    } else {
      start = end = line->cursorPosition();
    }
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(GetWidget())) {
    const QTextCursor c = text->textCursor();
    start = c.selectionStart();
    end = c.selectionEnd();
  }
}

DWORD CEdit::GetSel() const {
  int start = 0;
  int end = 0;
  GetSel(start, end);
  return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
}

void CEdit::ReplaceSel(const std::string& text, BOOL) {
  if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) line->insert(QString::fromStdString(text));
  else if (auto* edit = qobject_cast<QPlainTextEdit*>(GetWidget())) edit->insertPlainText(QString::fromStdString(text));
}

void CEdit::Clear() {
  if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) line->del();
  else if (auto* edit = qobject_cast<QPlainTextEdit*>(GetWidget())) edit->textCursor().removeSelectedText();
}

BOOL CEdit::SetCueBanner(const std::string& prompt) {
  if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) line->setPlaceholderText(QString::fromStdString(prompt));
  else if (auto* edit = qobject_cast<QPlainTextEdit*>(GetWidget())) edit->setPlaceholderText(QString::fromStdString(prompt));
  else return FALSE;
  return TRUE;
}

int CEdit::LineFromChar(int index) const {
  auto* edit = qobject_cast<QPlainTextEdit*>(GetWidget());
  if (edit == nullptr) return 0;
  if (index < 0) index = edit->textCursor().position();
  return edit->document()->findBlock(index).blockNumber();
}

int CEdit::GetLineCount() const {
  auto* edit = qobject_cast<QPlainTextEdit*>(GetWidget());
  return edit != nullptr ? edit->document()->blockCount() : 1;
}

void CEdit::OnSetFocus(CWnd*) {
  Default();
  NotifyCommand(EN_SETFOCUS);
}

void CEdit::OnKillFocus(CWnd*) {
  Default();
  NotifyCommand(EN_KILLFOCUS);
}

#include "Edit.moc"
