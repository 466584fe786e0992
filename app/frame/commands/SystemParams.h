#pragma once

struct CAppSettings;
class CDlgSysParam;

// The system parameters as the dialog shows them and back.

// Fills the dialog: fees as the stored ten-thousandths, the multi-day count as its size with the
// reverse box for a negative one.
void FillSystemParams(const CAppSettings& settings, CDlgSysParam& dialog);

// What storing the dialog's values changed of what the pop-ups and the connection depend on.
struct CSystemParamChanges {
  bool popups = false;      // the multi-minute length, the multi-day count or the rise-speed window
  bool riseSpeed = false;   // the rise-speed window: the connection asks again
};

// Takes the values back into the settings and writes them to the profile. Fees are rounded to the
// nearest ten-thousandth, so that 0.57 stays 0.57 however often it is confirmed; a multi-day count
// of 0 keeps the old one.
CSystemParamChanges StoreSystemParams(const CDlgSysParam& dialog, CAppSettings& settings);
