#pragma once

#include "panels/base/BlockWnd.h"

// The application title part of the status bar.
class CAppTitleStrip : public CBlockWnd {
 public:
  CAppTitleStrip() : CBlockWnd(nullptr) {}
  void OnDraw(CDC* dc) override;
};
