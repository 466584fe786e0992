#pragma once

#include "panels/base/BlockWnd.h"

// The panel base with three hooks for panels that host or are hosted: the extent of their content
// and a message from their host.
class CBlockEx : public CBlockWnd {
 public:
  using CBlockWnd::CBlockWnd;
  virtual int GetContentRows() { return 0; }
  virtual int GetContentWidth() { return 0; }
  virtual LRESULT OnHostMessage(WPARAM, LPARAM) { return 0; }
};
