#pragma once

#include <string>

#include "charts/cells/BlockPicNullCmd.h"

// The panel frame's small intraday chart of the stock (sub-type 110): a text line over today's
// minutes and their volumes, no keys, drags, commands or context menu. The day, index and extra
// sub-charts are built on it.
class CBlockSubMinute : public CBlockPicNullCmd {
 public:
  static constexpr int kType = 110;

  explicit CBlockSubMinute(IPanelPageNode* node = nullptr);
  void ResetContent() override;
  // After the panel record a version word only.
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  void DrawTextLine(CDC* dc) override;

 protected:
  // The two fixed panes over `visible` bars, without a quote header.
  void MakeSubPanes(int visible);
  // The text line's band at the client top (empty without a text line).
  CRect TextBand() const;
  // The band filled and its text drawn in the strip's colours; the rule along its last row.
  void FillTextBand(CDC* dc, const CRect& band) const;
  void RuleTextBand(CDC* dc, const CRect& band) const;
  // As many bars as the plot holds at 4 pixels a bar (a day's minutes on an intraday chart), the
  // shown window at its end; the bars of a moved window are asked for.
  void FitBarsToPlot();
};
