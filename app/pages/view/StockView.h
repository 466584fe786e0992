#pragma once

#include "app/pages/view/StockBaseView.h"
#include "platform/ui/Document.h"

// The document of every page window; the page lives entirely in its view.
class CStockDoc : public CDocument {};

// The view of every page window. Here: the layout commands, which replace the active panel by a
// new panel of the command's kind.
class CStockView : public CStockBaseView {
 public:
  CStockView();
  // The layout command of that id; false when the id is not one.
  bool SetPanelType(UINT id);
};
