#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Geometry.h"

// Where the drawing-tools bar floats: the saved point, or the desktop's centre for a coordinate
// below 0 or within 50 pixels of the right edge (100 of the bottom).
CPoint DrawToolBarPlace(CPoint saved, const CRect& desktop);
// Where the price query bar floats: a left outside the same range becomes 0, a top 300.
CPoint ValueBarPlace(CPoint saved, const CRect& desktop);
// The point stored at shut-down for a bar whose window stands at windowRect: its top-left less
// inset, the top also less the small caption's height.
CPoint StoredBarPoint(const CRect& windowRect, int smallCaption, int inset);
// Where a bar floats again from its place: each coordinate that is the stored one gets back what
// StoredBarPoint took off (the bars float without caption or border, so a bar comes back where it
// was instead of creeping up and to the left with every start).
CPoint RestoredBarPoint(CPoint place, CPoint stored, int smallCaption, int inset);

// The first day (yyyymmdd) of the trade-in notice for a user name: 18 July 2010, plus 10 days
// for a name shorter than 3 characters, else plus the digit the name ends in.
std::int32_t TradeInNoticeFirstDay(const std::string& userName);

// The automatic closing job's due test of the five-second timer.
struct CAutoSaveInput {
  bool sysAutoSave = false;
  std::int32_t sysSave = 0;  // minutes after 15:00
  std::int32_t marketDate = 0;
  std::int32_t autoSaveDate = 0;
  std::int32_t saveDate = 0;
  std::uint32_t runSeconds = 0;
  std::int32_t localSeconds = 0;
};
bool AutoSaveDue(const CAutoSaveInput& in);
