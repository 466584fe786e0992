/*
 * A date or time picker over QDateTimeEdit that speaks SYSTEMTIME and yyyymmdd numbers. Create
 * picks the format and connects the edit's change signal, which reaches the parent as
 * DTN_DATETIMECHANGE with the new value. SetTime and SetDate block that signal, so values set by
 * the program are not reported. Methods that read or set the value need the widget that Create
 * makes.
 */
#include "platform/ui/controls/DateTimeCtrl.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

namespace {

QDateTimeEdit* DateEdit(const CWnd* w) { return static_cast<QDateTimeEdit*>(w->GetWidget()); }

// Fields that form no real date or time, such as month 13, give an invalid QDateTime, which
// SetTime refuses.
QDateTime FromSystemTime(const SYSTEMTIME& st) {
  return QDateTime(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds));
}

SYSTEMTIME ToSystemTime(const QDateTime& t) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(t.date().year());
  st.wMonth = static_cast<WORD>(t.date().month());
  st.wDay = static_cast<WORD>(t.date().day());
  // Qt counts Monday as 1 to Sunday as 7, while SYSTEMTIME has Sunday as 0; the remainder turns 7
  // into 0 and leaves the others.
  st.wDayOfWeek = static_cast<WORD>(t.date().dayOfWeek() % 7);
  st.wHour = static_cast<WORD>(t.time().hour());
  st.wMinute = static_cast<WORD>(t.time().minute());
  st.wSecond = static_cast<WORD>(t.time().second());
  st.wMilliseconds = static_cast<WORD>(t.time().msec());
  return st;
}

// A click selects the part of the date under it, so that digits typed next replace that part, as
// in the system's date picker (the edit alone would put a caret into a full part and refuse them).
class SelectPartOnClick final : public QObject {
 public:
  explicit SelectPartOnClick(QDateTimeEdit* edit) : QObject(edit), m_edit(edit) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // Put off until the event loop runs again: the edit has then handled the release and placed
    // its caret, which decides the current section. Selecting at once would come before that.
    if (e->type() == QEvent::MouseButtonRelease)
      QTimer::singleShot(0, m_edit, [edit = m_edit] {
        if (edit != nullptr) edit->setSelectedSection(edit->currentSection());
      });
    return false;
  }

 private:
  QPointer<QDateTimeEdit> m_edit;
};

}  // namespace

BOOL CDateTimeCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  auto* edit = new QDateTimeEdit(QDateTime::currentDateTime());
  // Compared with the whole mask, so a style that shares only some of its bits does not count as a
  // time format.
  const bool time = (style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
  edit->setDisplayFormat(time ? QStringLiteral("HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
  edit->setCalendarPopup(!time && !(style & DTS_UPDOWN));
  // The filter sits on the inner line edit, as that is the widget the clicks in the text go to.
  if (auto* text = edit->findChild<QLineEdit*>()) text->installEventFilter(new SelectPartOnClick(edit));
  if (!CreateControl(edit, "SysDateTimePick32", style, rect, parent, id)) return FALSE;
  HWND self = m_hWnd;
  QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, edit, [self](const QDateTime& now) {
    if (auto* d = dynamic_cast<CDateTimeCtrl*>(CWnd::FromHandle(self))) {
      NMDATETIMECHANGE nm;
      nm.st = ToSystemTime(now);
      d->NotifyParent(nm.hdr, DTN_DATETIMECHANGE);
    }
  });
  return TRUE;
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* time) {
  if (time == nullptr) return FALSE;
  const QDateTime t = FromSystemTime(*time);
  // A refused time leaves the shown value as it was.
  if (!t.isValid()) return FALSE;
  const QSignalBlocker quiet(DateEdit(this));
  DateEdit(this)->setDateTime(t);
  return TRUE;
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* time) const {
  *time = ToSystemTime(DateEdit(this)->dateTime());
  return 0;  // GDT_VALID
}

BOOL CDateTimeCtrl::SetDate(int yyyymmdd) {
  // 20240315 gives 20240315 / 10000 = 2024, 202403 % 100 = 3 and 20240315 % 100 = 15. Impossible
  // dates such as 20240230 are refused.
  const QDate d(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
  if (!d.isValid()) return FALSE;
  const QSignalBlocker quiet(DateEdit(this));
  // Only the date changes; the time of day held by the edit stays.
  DateEdit(this)->setDate(d);
  return TRUE;
}

int CDateTimeCtrl::GetDate() const {
  const QDate d = DateEdit(this)->date();
  // The reverse of SetDate: 2024 * 10000 + 3 * 100 + 15 = 20240315.
  return d.year() * 10000 + d.month() * 100 + d.day();
}

BOOL CDateTimeCtrl::SetFormat(const std::string& format) {
  // The system's 'tt' (AM/PM) is Qt's 'AP'; the other letters read alike.
  DateEdit(this)->setDisplayFormat(QString::fromStdString(format).replace(QStringLiteral("tt"), QStringLiteral("AP")));
  return TRUE;
}

BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* minTime, const SYSTEMTIME* maxTime) {
  // A null bound stays as it is. Qt moves a value outside the new range to its edge, and since
  // signals are not blocked here, the parent hears of that as a change.
  if (minTime != nullptr) DateEdit(this)->setMinimumDateTime(FromSystemTime(*minTime));
  if (maxTime != nullptr) DateEdit(this)->setMaximumDateTime(FromSystemTime(*maxTime));
  return TRUE;
}
