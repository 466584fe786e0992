#pragma once

#include <string>

class CMainFrame;

// Test and demonstration equipment: what the main window shows, written as one JSON object to a
// file (a temporary file renamed over it), so that a script that drives the program with real
// input can tell which page and stocks are on screen and where each panel lies. The pixels stay
// the script's own to look at.
//
// {"connection":4,"focus":"CEdit","page":"…/111.CHT","valueBar":{"visible":true,"window":4194310,"rect":[…]},
//  "box":{"text":"600002","dropDown":true,"rect":[l,t,r,b]},"status":{"rect":[…]},
//  "panels":[{"type":21,"stock":600002,"rect":[…],"visible":true,
//             "chart":{"kind":4,"bars":120,"lastTime":20261218,"lastVolume":1234,"drawing":true,
//                      "tools":[{"name":"QSLineTool","pane":"","color":16776960,"time1":…,"value1":…,
//                                "time2":…,"value2":…,"points":[x1,y1,x2,y2],"under":[t1,v1,t2,v2]}]}},
//            {"type":1,"stock":0,"rect":[…],"visible":true,"list":{"firstRow":0,"selectedRow":0}}]}
void WriteScreenState(CMainFrame& frame, const std::string& file);
// A text as a JSON string, for the probes' parts of the state.
std::string JsonQuoted(const std::string& text);
