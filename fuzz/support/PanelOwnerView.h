#pragma once

#include "panels/base/PanelHost.h"
#include "platform/ui/Wnd.h"

// The page view a panel frame's sub-panels are created on, for the fuzz targets and their seeds.
class CFuzzOwnerView : public CWnd, public IPanelOwnerView {
 public:
  CWnd* GetViewWnd() override { return GetSafeHwnd() != nullptr ? this : nullptr; }
};
