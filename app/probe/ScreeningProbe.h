#pragma once

#include <string>

class CMainFrame;

// Test and demonstration equipment for condition screening: the day bars of the board 全部股票
// downloaded as the data download asks for them, the screening dialog's tree items and the result
// list's rows where they lie on the screen, and a check that computes MACD's DIF 上穿 DEA by hand
// over the dialog's stocks and dates and compares it with the result list and the result board.
// Probe commands start the download ("screening-download") and the check ("screening-check").
void StartScreeningDownload();
void CheckScreening(CMainFrame& frame);
// The state as a JSON value.
std::string ScreeningProbeState(CMainFrame& frame);
