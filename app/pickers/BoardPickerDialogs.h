#pragma once

#include "net/dialogs/BoardPickers.h"

// The board and stock pickers as the application installs them: CDlgSelectBlock and
// CDlgSelectStock.
class CBoardPickerDialogs : public IBoardPickers {
 public:
  INT_PTR PickBoards(CWnd* parent, const CBoardPickRequest& request, CBoardPickResult& result) override;
  INT_PTR PickStocks(CWnd* parent, bool multiSelect, std::vector<std::uint32_t>& ids) override;
};
