#pragma once

#include <string>

class CWnd;

// Test and demonstration equipment: a window that shows the goods table's A shares (code, name,
// change, volume) in the statistics list inside its scroll-bar frame, sortable by several keys,
// and MACD's parameters from the formula library in a parameter box. A probe command opens it.
void OpenStatListProbe(CWnd* owner);
// Where its parts lie on the screen and what the list shows, as a JSON value ("null" when closed).
std::string StatListProbeState();
