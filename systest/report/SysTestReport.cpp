// The settings text, the summary and the report of a test, as coloured runs.
#include <fmt/printf.h>

#include "core/streams/TextHelpers.h"
#include "formula/IndLibrary.h"
#include "systest/report/TextRuns.h"
#include "systest/test/SysTest.h"

namespace {

// Builds the settings, summary and report texts of a test as coloured runs, and writes them into a
// rich edit control. Summary and report describe one result row, picked by the listing filter, and
// consist of the title alone when no such row exists. Building leaves the test unchanged and
// touches no control; only the three Write methods at the end do, through Show. Figures whose
// divisor is 0 come out as an empty value, so the label and the column padding stay in place.
constexpr COLORREF kBlack = CColoredText::kBlack;
constexpr COLORREF kBlue = CColoredText::kBlue;
constexpr COLORREF kRed = CColoredText::kRed;
constexpr const char* kLineEnd = "\r\n";

// Splits a packed decimal date: 20240315 becomes 2024/03/15.
std::string Date(std::uint32_t d) { return fmt::sprintf("%ld/%02ld/%02ld", d / 10000, d / 100 % 100, d % 100); }

// "%.02f" and the like, empty when the divisor is 0.
std::string Ratio(const char* format, double numerator, double divisor) {
  // Guards only the divisor passed in. A division inside the numerator is done by the caller
  // before this check and needs its own.
  return divisor == 0 ? std::string() : fmt::sprintf(format, numerator / divisor);
}

// Separators are added after formatting, so the sign and unit in the format pass through that step
// too.
std::string Money(const char* format, double value) { return AddThousandsSeparators(fmt::sprintf(format, value)); }

// The row the listing filter names: the summary row for 0.
const CSysTestStockResult* ListedRow(const CSysTest& t) {
  // The pointer refers into m_arrResults and is valid only until that vector changes.
  const int i = t.FindResult(t.m_nListingFilter);
  return i < 0 ? nullptr : &t.m_arrResults[static_cast<std::size_t>(i)];
}

std::string StockCount(const CSysTest& t, const CSysTestStockResult& r) {
  // One row is the summary and not a stock, so 11 rows give "10".
  return t.m_nListingFilter == 0 ? fmt::sprintf("%ld", static_cast<long>(t.m_arrResults.size()) - 1) : r.name;
}

const char* StockLabel(const CSysTest& t) { return t.m_nListingFilter == 0 ? "测试股票数:" : "测试股票:"; }

}  // namespace

// The full form adds the tested stocks and the optimised parameters; the short form leaves both
// out.
CColoredText CSysTest::SysTestSettingsText(bool full) const {
  CColoredText out;
  out.title.push_back({"系统测试设定\r\n", kBlack});
  out.Add("测试方法：", kBlack);
  // An empty group name means the test runs its own formula. A group name that is no longer in the
  // library leaves the method label without a value.
  if (m_strGroupName.empty()) {
    out.Add(CQRIndBase::Class2Name(m_ind.m_group.m_nClass) + "-" + m_ind.m_strName, kBlue);
  } else if (const CIndConditionGroup* found = IndLibrary().FindConditionGroup(m_strGroupName)) {
    // Indicators are prepared on a copy, so the library's group stays as it was.
    CIndConditionGroup group = *found;
    group.PrepareIndicators();
    out.Add("组合条件-" + m_strGroupName + "\r\n" + group.GetText(), kBlue);
  }
  out.Add("\r\n测试时间：", kBlack);
  out.Add(fmt::sprintf("%s－%s  %s", Date(m_nStartDate), Date(m_nEndDate),
                       m_bNoForcedClose == 1 ? "不计强制平仓" : "计算强制平仓"),
          kBlue);
  if (full) {
    // A single stock is shown by its id, any other number of stocks as a count.
    if (m_arrStockIds.size() == 1) {
      out.Add("\r\n测试股票：", kBlack);
      out.Add(fmt::sprintf("%ld", m_arrStockIds[0]), kBlue);
    } else {
      out.Add("\r\n测试股票：共计", kBlack);
      out.Add(fmt::sprintf("%d", m_arrStockIds.size()), kBlue);
      out.Add("只", kBlack);
    }
    // In the full form the capital shares the line with the stocks; otherwise it starts a line of
    // its own.
    out.Add("\t\t\t初始投入：", kBlack);
  } else {
    out.Add("\r\n初始投入：", kBlack);
  }
  out.Add(fmt::sprintf("%ld元", m_nInitialCapital), kBlue);
  out.Add("\r\n买入条件：", kBlack);
  // Takes just the condition out of the test, as a separate object to produce the text from.
  CIndCondition condition = *this;
  // The condition is spelled out only for an ungrouped formula of class 0; a group or another
  // class gets the fixed wording.
  out.Add(m_strGroupName.empty() && m_ind.m_group.m_nClass == 0 ? condition.GetText() : "公式中定义的买入条件", kBlue);
  out.Add("\r\n\t当条件满足时  ：", kBlack);
  switch (m_nMoneyMode) {
    case 1: out.Add(fmt::sprintf("按照收盘价使用%.02f%%资金买入", m_dMoneyValue), kBlue); break;
    case 2: out.Add(fmt::sprintf("按照收盘价投入%.02f元购买", m_dMoneyValue), kBlue); break;
    case 3: out.Add(fmt::sprintf("按照收盘价买入%.0f股", m_dMoneyValue), kBlue); break;
    default: out.Add("按照收盘价使用全部资金买入", kBlue); break;
  }
  // With mode 0 all funds go into a purchase, so how repeated signals are sized is not described.
  if (m_nMoneyMode != 0) {
    out.Add("\r\n\t出现连续信号时：", kBlack);
    switch (m_nRepeatMode) {
      case 1: out.Add("与上一信号等同买入", kBlue); break;
      case 2: out.Add(fmt::sprintf("较前一信号减少%.02f%%买入", m_dRepeatValue), kBlue); break;
      case 3: out.Add(fmt::sprintf("较前一信号增加%.02f%%买入", m_dRepeatValue), kBlue); break;
      default: out.Add("不再买入", kBlue); break;
    }
    // The ignored interval matters only when repeated signals buy at all, so repeat mode 0 hides
    // it even if the flag is set.
    if (m_nRepeatMode != 0 && m_bIgnore != 0) out.Add(fmt::sprintf("，忽略%ld日内的连续信号", m_nIgnoreBars), kBlue);
  }
  out.Add("\r\n卖出条件：", kBlack);
  out.Add(m_strGroupName.empty() && m_ind.m_group.m_nClass == 2 ? "公式中定义的卖出条件" : "无卖出条件", kBlue);
  out.Add("\r\n平仓条件：(按照收盘价平仓)", kBlack);
  const CInd_PCTJ& c = m_closeConditions;
  // Lays the closing rules out two to a line: newLine says whether the next rule starts a line or
  // follows after tabs, and flips with each rule.
  bool newLine = true;
  const auto rule = [&](const std::string& text) {
    out.Add((newLine ? "\r\n\t" : "\t\t\t") + text, kBlue);
    newLine = !newLine;
  };
  if (c.m_bHold != 0) {
    out.Add(fmt::sprintf("\r\n\t买入%ld天后平仓", c.m_nHoldBars), kBlue);
    // The holding rule has opened a line itself, so the next rule joins it. With holding,
    // take-profit and stop-loss set, the first two share a line and the third starts a new one.
    newLine = false;
  }
  if (c.m_bTakeProfit != 0) rule(fmt::sprintf("利润达到%.02f%%止赢", c.m_dTakeProfit));
  if (c.m_bStopLoss != 0) rule(fmt::sprintf("亏损达到%.02f%%止损", c.m_dStopLoss));
  if (c.m_bFallBack != 0) rule(fmt::sprintf("%ld周期内回落亏损达到%.02f%%平仓", c.m_nFallBackBars, c.m_dFallBack));
  if (c.m_bSideways != 0) rule(fmt::sprintf("%ld周期内横盘,振幅低于%.02f%%平仓", c.m_nSidewaysBars, c.m_dSideways));
  if (m_bWholeMarket != 0) {
    out.Add("\r\n采用全市场模型测试", kRed);
    out.Add("\r\n\t最大持有股票数：", kBlack);
    out.Add(fmt::sprintf("%ld", m_nMaxHoldings), kBlue);
    if (m_bPerBuyLimit != 0) {
      out.Add("\t\t\t最大单次买入股票数：", kBlack);
      out.Add(fmt::sprintf("%ld", m_nMaxPerBuy), kBlue);
    }
  }
  // A single run has nothing to optimise, so the parameter ranges appear only from two runs up,
  // and only for parameters marked for optimising.
  if (full && m_nRunCount > 1) {
    out.Add("\r\n系统将对以下参数进行优化:", kRed);
    out.Add("( 优化次数", kBlack);
    out.Add(fmt::sprintf(" %ld ", m_nRunCount), kBlue);
    out.Add(")", kBlack);
    for (const CQRParam& p : m_arrOptParams)
      if (p.m_bOptimize != 0)
        out.Add(fmt::sprintf("\r\n\t%s:范围( %.02f--%.02f ), 步长: %.02f", p.m_strName, p.m_dMin, p.m_dMax, p.m_dStep),
                kBlue);
  }
  return out;
}

CColoredText CSysTest::SysTestSummaryText() const {
  CColoredText out;
  out.title.push_back({"系统测试摘要\r\n", kBlue});
  const CSysTestStockResult* row = ListedRow(*this);
  if (row == nullptr) return out;
  const CSysTestStockResult& r = *row;
  constexpr int w = 13;
  // Days, trades and signals are held as doubles so that the ratios below keep their fractions.
  const double d = m_nTestDays, t = r.winningTrades + r.losingTrades, s = r.signalCount;
  out.Item(StockLabel(*this), StockCount(*this, r), kBlue, w, kLineEnd);
  // The factor 36500 is 365 days times 100 percent: a profit of 20000 on 100000 over 73 days gives
  // 0.2 * 36500 / 73 = 100.00%. The capital is tested here because Ratio sees only the days.
  out.Item("年均回报率:", r.initialCapital == 0 ? "" : Ratio("%.02f%%", r.netProfit / r.initialCapital * 36500, d), kRed,
           w, "  ");
  out.Item("年均交易次数:", Ratio("%.02f次", t * 365, d), kRed, w, kLineEnd);
  out.Item("胜率:", Ratio("%.02f%%", r.winningTrades * 100.0, t), kRed, w, "  ");
  out.Item("成功率:", Ratio("%.02f%%", r.targetHits * 100.0, s), kRed, w, kLineEnd);
  out.Item("平均利润:", Ratio("%.02f元", r.netProfit, t), kBlue, w, "  ");
  out.Item("年均信号数量:", Ratio("%.02f次", s * 365, d), kBlue, w, kLineEnd);
  // A largest win that is not above 0, or a largest loss that is not below 0, means there was none
  // and is left blank.
  out.Item("最大单次盈利:", r.largestWin > 0 ? fmt::sprintf("%.02f元", r.largestWin) : "", kBlue, w, "  ");
  out.Item("最大单次亏损:", r.largestLoss < 0 ? fmt::sprintf("%.02f元", r.largestLoss) : "", kBlue, w, kLineEnd);
  out.Item("交易次数:", fmt::sprintf("%d", static_cast<int>(t)), kBlue, w, "  ");
  out.Item("盈利交易次数:", fmt::sprintf("%d", r.winningTrades), kBlue, w, "");
  // Continues the line of the winning trades with their share of all trades; without trades there
  // is nothing to divide by and it is dropped.
  if (t != 0) {
    out.Add("  (占", kBlack);
    out.Add(fmt::sprintf("%.02f%%", r.winningTrades * 100.0 / t), kBlue);
    out.Add(")", kBlack);
  }
  return out;
}

CColoredText CSysTest::SysTestReportText() const {
  CColoredText out;
  out.title.push_back({"系统测试报告\r\n", kBlue});
  const CSysTestStockResult* row = ListedRow(*this);
  if (row == nullptr) return out;
  const CSysTestStockResult& r = *row;
  constexpr int w = 18;
  const double d = m_nTestDays, s = r.signalCount;
  const double wins = r.winningTrades, losses = r.losingTrades, t = wins + losses;
  const double cap = r.initialCapital;
  // Writes one amount in blue, with thousands separators; then is the gap or line end after it,
  // and format may bring another sign or unit.
  const auto money = [&](const char* label, double value, const char* then, const char* format = "%.02f元") {
    out.Item(label, Money(format, value), kBlue, w, then);
  };
  out.Item(StockLabel(*this), StockCount(*this, r), kBlue, w, kLineEnd);
  money("净利润:", r.netProfit, "  ");
  out.Item("净利润率:", Ratio("%.02f%%", r.netProfit * 100, cap), kBlue, w, kLineEnd);
  money("总盈利:", r.grossProfit, "  ");
  // The gross loss is kept as a positive amount, so the format supplies the minus sign.
  money("总亏损:", r.grossLoss, "\r\n\r\n", "-%.02f元");
  out.Item("交易次数:", fmt::sprintf("%d次", static_cast<int>(t)), kBlue, w, "  ");
  out.Item("胜率:", Ratio("%.02f%%", wins * 100, t), kRed, w, kLineEnd);
  out.Item("年均交易次数:", Ratio("%.02f次", t * 365, d), kRed, w, "  ");
  out.Item("盈利/亏损交易次数:", fmt::sprintf("%d/%d", r.winningTrades, r.losingTrades), kBlue, w, "\r\n\r\n");
  out.Item("最大单次盈利:", r.largestWin > 0 ? Money("%.02f元", r.largestWin) : "", kBlue, w, "  ");
  out.Item("最大单次亏损:", r.largestLoss < 0 ? Money("%.02f元", r.largestLoss) : "", kBlue, w, kLineEnd);
  out.Item("平均盈利:", wins == 0 ? "" : Money("%.02f元", r.grossProfit / wins), kBlue, w, "  ");
  out.Item("平均亏损:", losses == 0 ? "" : Money("-%.02f元", r.grossLoss / losses), kBlue, w, kLineEnd);
  out.Item("平均利润:", t == 0 ? "" : Money("%.02f元", r.netProfit / t), kBlue, w, "  ");
  // Average win over average loss, rearranged into one division so that a single zero test covers
  // both no wins and no gross loss. Four wins totalling 800 and two losses totalling 200 give 2 *
  // 800 / (4 * 200) = 2.00.
  out.Item("平均盈利/平均亏损:", Ratio("%.02f", losses * r.grossProfit, wins * r.grossLoss), kBlue, w, "\r\n\r\n");
  out.Item("最大连续盈利次数:", fmt::sprintf("%ld", r.longestWinningRun), kBlue, w, "  ");
  out.Item("最大连续亏损次数:", fmt::sprintf("%ld", r.longestLosingRun), kBlue, w, kLineEnd);
  // The bar counts are read as unsigned 32-bit values, then widened to double so that their sum
  // cannot wrap and the averages keep fractions.
  const double winBars = static_cast<std::uint32_t>(r.winningHoldingBars);
  const double lossBars = static_cast<std::uint32_t>(r.losingHoldingBars);
  out.Item("交易平均周期数:", Ratio("%.02f", winBars + lossBars, t), kBlue, w, kLineEnd);
  out.Item("盈利交易平均周期:", Ratio("%.02f", winBars, wins), kBlue, w, "  ");
  out.Item("亏损交易平均周期:", Ratio("%.02f", lossBars, losses), kBlue, w, kLineEnd);
  // Ranges from -1, all loss, to 1, all profit: 300 won and 100 lost give 200 / 400 = 0.50.
  out.Item("盈利系数:", Ratio("%.02f", r.grossProfit - r.grossLoss, r.grossProfit + r.grossLoss), kBlue, w,
           "\r\n\r\n");
  money("最大浮动盈利:", r.largestFloatingProfit, "  ");
  money("最大浮动亏损:", r.largestFloatingLoss, kLineEnd);
  money("最大浮动盈亏差:", r.largestFloatingProfit - r.largestFloatingLoss, "\r\n\r\n");
  money("总投入:", cap, "  ");
  out.Item("年回报率:", cap == 0 ? "" : Ratio("%.02f%%", r.netProfit / cap * 36500, d), kRed, w, kLineEnd);
  out.Item("简单买入持有回报:", fmt::sprintf("%.02f%%", r.buyAndHold), kBlue, w, "  ");
  // buyAndHold is already a percentage, so the yearly figure takes 365 and not 36500: 10% over 73
  // days gives 50.00%.
  out.Item("买入持有年回报率:", Ratio("%.02f%%", r.buyAndHold * 365, d), kBlue, w, "\r\n\r\n");
  money("总交易额:", r.turnover, "  ");
  money("交易费:", r.fees, kLineEnd);
  // Turns negative when the test lost money, and is blank when the net profit is exactly 0.
  out.Item("交易费/利润:", Ratio("%.02f", r.fees, r.netProfit), kBlue, w, "\r\n\r\n");
  out.Item("测试时间:", Date(m_nStartDate) + "---" + Date(m_nEndDate), kBlue, w, "");
  out.Add("  共", kBlack);
  out.Add(fmt::sprintf("%ld", m_nTestDays), kBlue);
  out.Add("天\r\n", kBlack);
  out.Item("测试周期数:", fmt::sprintf("%ld", static_cast<std::uint32_t>(r.testedBars)), kBlue, w, kLineEnd);
  out.Item("平均仓位:", fmt::sprintf("%.02f%%", r.averageExposure), kBlue, w, "  ");
  out.Item("最大仓位:", fmt::sprintf("%.02f%%", r.largestExposure), kBlue, w, "\r\n\r");
  money("平均持仓量:", r.averageHolding, "  ", "%.02f股");
  money("最大持仓量:", r.largestHolding, "\r\n\r\n", "%.02f股");
  out.Add("-----------------------------", kBlack);
  out.Add("-买入信号统计", kRed);
  out.Add("-----------------------------------\r\n", kBlack);
  out.Add("(统计所有买入信号点情况，不考虑交易测试中资金及策略造成的信号删除问题)\r\n", kBlack);
  // From here on the percentages are shares of all buy signals, s, and not of the trades made, t,
  // so they can differ widely from the winning rate above.
  out.Item("成功率:", Ratio("%.02f%%", r.targetHits * 100.0, s), kRed, w, kLineEnd);
  out.Item("信号数量:", fmt::sprintf("%d", r.signalCount), kBlue, w, "  ");
  out.Item("年均信号数量:", Ratio("%.02f", s * 365, d), kBlue, w, kLineEnd);
  // The counts are not in display order: entries 1, 2 and 3 belong to five, ten and twenty bars,
  // while entry 0 is the target period and is printed last.
  out.Item("五周期获利概率:", Ratio("%.02f%%", r.successCounts[1] * 100.0, s), kBlue, w, "  ");
  out.Item("十周期获利概率:", Ratio("%.02f%%", r.successCounts[2] * 100.0, s), kBlue, w, kLineEnd);
  out.Item("二十周期获利概率:", Ratio("%.02f%%", r.successCounts[3] * 100.0, s), kBlue, w, "  ");
  out.Item("目标周期获利概率:", Ratio("%.02f%%", r.successCounts[0] * 100.0, s), kBlue, w, "\r\n\r\n");
  return out;
}

// Show empties the control first, so each of these three replaces what it held.
void CSysTest::WriteSysTestSettings(CRichEditCtrl& edit, bool full) const { SysTestSettingsText(full).Show(edit); }
void CSysTest::WriteSysTestSummary(CRichEditCtrl& edit) const { SysTestSummaryText().Show(edit); }
void CSysTest::WriteSysTestReport(CRichEditCtrl& edit) const { SysTestReportText().Show(edit); }
