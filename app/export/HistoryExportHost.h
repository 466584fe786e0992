#pragma once

#include "panels/base/PanelHost.h"

// Opens the history export dialog for a quote list that has stocks.
class CShellHistoryExport : public IPanelHistoryExport {
 public:
  void Run(CWnd* parent, const std::vector<CGoods*>& stocks, const std::string& titles,
           const std::string& names) override;
};
