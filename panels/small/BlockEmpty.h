#pragma once

#include "panels/base/BlockWnd.h"

// The placeholder panel (type 35): background, borders and the settings record only.
class CBlockEmpty : public CBlockWnd {
 public:
  explicit CBlockEmpty(IPanelPageNode* node) : CBlockWnd(node) { m_nType = 35; }
};
