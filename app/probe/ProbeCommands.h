#pragma once

#include <string>

class CMainFrame;

// Test and demonstration equipment: a script that drives the program asks for the commands of
// buttons that are not on screen by writing their ids, one a line, to a file. Each id reaches the
// main window as the command of a button would; a line "code <text>" runs the shortcut code as a
// choice of the keyboard wizard would ("code 81"). The file is then removed. The line
// "fill-slide-tabs" gives every slide tab of the active page that has no pages a quote list and a
// chart, as the screening panel fills one with its condition groups; a line "statlist" opens the
// statistics list's probe window, a line "systest" the system test's, a line "rapidsel <industry board>"
// the rapid-screening grid's; a line "info-popup" shows
// the information pop-up with the information grid of the page's stock; "screening-download" and
// "screening-check" download the day bars the screening road screens and check its result. "flytip" shows the fly tip
// at the main window's centre as a watch-list dialog would, and "reportnotice" the report-season
// notice as a holdings view would.
void RunProbeCommands(CMainFrame& frame, const std::string& file);
// The fly tip's last answer to the main window: [choice, value], or null before one.
std::string FlyTipProbeState();
