#pragma once

#include <vector>

class CGoods;

// Posted to the main window once per burst of changed records.
constexpr unsigned UM_STOCKS_CHANGED = 0x8321;

// What the application installs to post UM_STOCKS_CHANGED to its main window; callable from
// any thread.
class CStocksChangedPoster {
 public:
  virtual ~CStocksChangedPoster() = default;
  virtual void PostStocksChanged() = 0;
};

// Installed while the main window exists; null before and after (nothing is posted then).
void SetStocksChangedPoster(CStocksChangedPoster* poster);

// The records that replies changed since the last repaint; any thread may append.
void AppendChangedGoods(CGoods* goods);
// Posts UM_STOCKS_CHANGED unless one is already on its way.
void NotifyStocksChanged();
// For the UM_STOCKS_CHANGED handler: re-arms the notice, then takes the listed records.
std::vector<CGoods*> TakeChangedGoods();
