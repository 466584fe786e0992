#pragma once

#include <string>

class CMainFrame;

// Test equipment: the formula alarms in the state file. InstallAlarmProbe counts the warning
// beeps from then on; AlarmProbeState gives
// {"running":…,"beeps":…,"records":…,"conditions":[{"cells":[…],"data":…,"rect":[…]}],
//  "hits":[{"cells":[…],"data":…,"image":…,"rect":[…]}],
//  "popup":{"visible":…,"caption":…,"tab":…,"alarms":[…],"messages":[…],"rect":[…]},
//  "clock":{"rect":[…],"bell":…},"passes":…,
//  "editor":{"stocks":[{"id":…,"last":…}],"params":[{"text":…,"rect":[…]}]} or null},
// the rows' places on the screen.
void InstallAlarmProbe();
std::string AlarmProbeState(CMainFrame& frame);
