#pragma once

#include <string>

class CWnd;

// Test and demonstration equipment: a window that downloads the day bars of the board 全部股票 as
// the data download asks for them, tests the shipped MA cross trading system over them with every
// stock in one account, and shows the test's summary, report and settings in rich edits beside
// its result and transaction lists. A probe command opens it.
void OpenSysTestProbe(CWnd* owner);
// Where its parts lie on the screen and how far the test has come, as a JSON value ("null" when
// closed).
std::string SysTestProbeState();
