#pragma once

#include <string>

#include "platform/base/Clock.h"
#include "platform/ui/controls/CtrlBase.h"

inline constexpr DWORD DTS_SHORTDATEFORMAT = 0x0;
inline constexpr DWORD DTS_UPDOWN = 0x1;
inline constexpr DWORD DTS_LONGDATEFORMAT = 0x4;
inline constexpr DWORD DTS_TIMEFORMAT = 0x9;
inline constexpr UINT DTN_DATETIMECHANGE = static_cast<UINT>(-759);

struct NMDATETIMECHANGE {
  NMHDR hdr;
  DWORD dwFlags = 0;
  SYSTEMTIME st{};
};

// A date (or, with DTS_TIMEFORMAT, time) picker over QDateTimeEdit with a calendar pop-up; a
// change by the user reaches the parent as DTN_DATETIMECHANGE.
class CDateTimeCtrl : public CCtrlBase {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  BOOL SetTime(const SYSTEMTIME* time);
  DWORD GetTime(SYSTEMTIME* time) const;
  // The date as yyyymmdd, the form the stored settings use.
  BOOL SetDate(int yyyymmdd);
  int GetDate() const;
  // Format in the system's letters (yyyy, MM, dd, HH, mm, ss).
  BOOL SetFormat(const std::string& format);
  BOOL SetRange(const SYSTEMTIME* minTime, const SYSTEMTIME* maxTime);
};
