/*
 * Pure calculations for the main frame: bar positions, the first day of a notice and the due test
 * of the closing job. Everything comes in as arguments, so no window or clock is needed.
 */
#include "app/frame/FramePlaces.h"

#include <cctype>
#include <ctime>

CPoint DrawToolBarPlace(CPoint saved, const CRect& desktop) {
  const CPoint centre = desktop.CenterPoint();
  CPoint place = saved;
  if (place.x < 0 || place.x >= desktop.Width() - 50) place.x = centre.x;
  if (place.y < 0 || place.y >= desktop.Height() - 100) place.y = centre.y;
  return place;
}

CPoint ValueBarPlace(CPoint saved, const CRect& desktop) {
  CPoint place = saved;
  if (place.x < 0 || place.x >= desktop.Width() - 50) place.x = 0;
  if (place.y < 0 || place.y >= desktop.Height() - 100) place.y = 300;
  return place;
}

CPoint StoredBarPoint(const CRect& windowRect, int smallCaption, int inset) {
  return CPoint(windowRect.left - inset, windowRect.top - smallCaption - inset);
}

CPoint RestoredBarPoint(CPoint place, CPoint stored, int smallCaption, int inset) {
  // The coordinates are tested separately: one that was replaced by a default no longer matches
  // the stored value and gets nothing added.
  if (place.x == stored.x) place.x += inset;
  if (place.y == stored.y) place.y += smallCaption + inset;
  return place;
}

std::int32_t TradeInNoticeFirstDay(const std::string& userName) {
  int days = 0;
  if (userName.size() < 3) {
    days = 10;
  } else {
    const char last = userName.back();
    // "user7" gives 18 + 7, so 20100725; a final 0 or a letter gives 20100718, and "ab" gives
    // 20100728.
    if (std::isdigit(static_cast<unsigned char>(last)) && last >= '1') days = last - '0';
  }
  std::tm day{};
  day.tm_year = 2010 - 1900;
  day.tm_mon = 6;
  day.tm_mday = 18 + days;
  day.tm_hour = 12;
  std::mktime(&day);
  return (day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday;
}

bool AutoSaveDue(const CAutoSaveInput& in) {
  // With sysSave 30 the limit is (30 + 900) * 60 = 55800 seconds, so the job is due from 15:30:01.
  return in.sysAutoSave && in.sysSave > 0 && in.marketDate != in.autoSaveDate && in.marketDate != in.saveDate &&
         in.runSeconds > 60 && in.localSeconds > (in.sysSave + 900) * 60;
}
