#pragma once

#include <string>

#include "panels/base/BlockWnd.h"

struct CInfoItem;

// What the information panels use of the page's web panel (window id 41): it shows an item that a
// list hands it, and an article text that a text holder gives it. This one shows nothing; the web
// panel itself derives from it.
class CBlockWeb : public CBlockWnd {
 public:
  using CBlockWnd::CBlockWnd;

  // The page's panel with window id 41 that is a web panel.
  static constexpr std::int32_t kWndId = 41;

  // Shows the item: its address, or its text fetched by the panel's own text holder.
  virtual void ShowItem(const CInfoItem&) {}
  // The text (UTF-8) and title of the article now held.
  virtual void SetArticle(const std::string& /*text*/, const std::string& /*title*/) {}
};
