#include "tools/quotesim/market/SimFundamentals.h"

#include <algorithm>
#include <cmath>

#include "core/goods/Goods.h"
#include "tools/quotesim/market/SimHash.h"

namespace {

using namespace simhash;

// The record's indexes (stored in shares, yuan, millionths of a yuan a share and hundredths of a
// percent; the average holding in ten-thousandths of a share).
enum Field {
  kTotal = 0,
  kState = 1,
  kLegal = 2,
  kA = 3,
  kB = 4,
  kH = 5,
  kStaff = 6,
  kAssets = 7,
  kCurrentAssets = 8,
  kFixedAssets = 9,
  kIntangibles = 10,
  kLongInvestments = 11,
  kCurrentDebts = 12,
  kLongDebts = 13,
  kCapitalReserve = 14,
  kReservePerShare = 15,
  kEquity = 16,
  kRevenue = 17,
  kGrossProfit = 18,
  kOtherProfit = 19,
  kOperatingProfit = 20,
  kInvestmentIncome = 21,
  kSubsidies = 22,
  kNonOperating = 23,
  kAdjustments = 24,
  kProfitBeforeTax = 25,
  kNetProfit = 26,
  kRetained = 27,
  kRetainedPerShare = 28,
  kEarningsPerShare = 29,
  kNetAssetsPerShare = 30,
  kAdjustedNetAssetsPerShare = 31,
  kEquityRatio = 32,
  kReturnOnEquity = 33,
  kRestrictedA = 34,
  kRestrictedB = 35,
  kHolders = 36,
  kAverageHolding = 37,
};

}  // namespace

std::uint32_t SimReportDate(std::uint32_t tradingDate) {
  const std::uint32_t year = tradingDate / 10000, day = tradingDate % 10000;
  // The year's report comes out with the first quarter's, by the end of April.
  if (day >= 1031) return year * 10000 + 930;
  if (day >= 831) return year * 10000 + 630;
  if (day >= 430) return year * 10000 + 331;
  return (year - 1) * 10000 + 930;
}

CJbmRecord SimFundamentals(std::uint32_t seed, const CSimSecurity& s, std::uint32_t tradingDate) {
  CJbmRecord r;
  if (s.simClass != SimClass::kShare && s.simClass != SimClass::kHongKong) return r;
  auto h = [&](std::uint64_t salt) { return Hash(seed, s.id, salt, 0xF0DA); };
  auto set = [&](int index, double value) { r.SetInt64(index, std::llround(value)); };
  r.id = s.id;
  r.date = SimReportDate(tradingDate);
  const double months = r.date / 100 % 100;

  // Shares: the float is the listed class; of the rest some is still restricted, the others
  // are state and legal-person shares.
  const double total = static_cast<double>(s.totalShares), floating = static_cast<double>(s.floatShares);
  const int listed = s.simClass == SimClass::kHongKong ? kH : s.category & (kCatShB | kCatSzB) ? kB : kA;
  const double held = total - floating;
  const double restricted = std::round(held * Uniform(h(1), 0, 0.4));
  const double state = std::round((held - restricted) * Uniform(h(2), 0, 0.7));
  set(kTotal, total);
  set(listed, floating);
  set(listed == kB ? kRestrictedB : kRestrictedA, restricted);
  set(kState, state);
  set(kLegal, held - restricted - state);
  set(kStaff, 0);

  // Per share: a year's earnings at a price-earnings ratio of about twenty-five (one company
  // in ten loses money), net assets at a price-to-book ratio of about two and a half.
  const double price = s.prevClose / 1000.0;
  const bool loses = Unit(h(3)) < 0.1;
  const double yearEarnings = price / LogUniform(h(4), 8, 90) * (loses ? -Uniform(h(5), 0.1, 0.5) : 1);
  const double earnings = yearEarnings * months / 12;
  const double netAssets = price / LogUniform(h(6), 0.8, 8);
  set(kEarningsPerShare, earnings * 1e6);
  set(kNetAssetsPerShare, netAssets * 1e6);
  set(kAdjustedNetAssetsPerShare, netAssets * Uniform(h(7), 0.97, 1.0) * 1e6);
  set(kReturnOnEquity, earnings / netAssets * 1e4);

  // The balance sheet: equity is a third to two thirds of the assets.
  const double equity = netAssets * total;
  const double equityRatio = Uniform(h(8), 0.3, 0.7);
  const double assets = equity / equityRatio, debts = assets - equity;
  const double current = assets * Uniform(h(9), 0.35, 0.7);
  const double fixed = (assets - current) * Uniform(h(10), 0.3, 0.7);
  set(kAssets, assets);
  set(kCurrentAssets, current);
  set(kFixedAssets, fixed);
  set(kIntangibles, (assets - current - fixed) * Uniform(h(11), 0.1, 0.4));
  set(kLongInvestments, (assets - current - fixed) * Uniform(h(12), 0.1, 0.4));
  const double currentDebts = debts * Uniform(h(13), 0.6, 0.9);
  set(kCurrentDebts, currentDebts);
  set(kLongDebts, debts - currentDebts);
  set(kEquity, equity);
  set(kEquityRatio, equityRatio * 1e4);
  const double reserve = equity * Uniform(h(14), 0.15, 0.4), retained = equity * Uniform(h(15), 0.1, 0.45);
  set(kCapitalReserve, reserve);
  set(kReservePerShare, reserve / total * 1e6);
  set(kRetained, retained);
  set(kRetainedPerShare, retained / total * 1e6);

  // The profits of the months reported: the net margin sets the revenue; a fifth of the profit
  // before tax goes in tax; the gross profit pays the business's expenses and leaves the
  // operating profit.
  const double net = earnings * total;
  const double netMargin = Uniform(h(16), 0.03, 0.25);
  const double revenue = std::fabs(net) / netMargin;
  const double beforeTax = net > 0 ? net / 0.8 : net;
  const double nonOperating = revenue * Uniform(h(17), -0.005, 0.01);
  const double subsidies = revenue * Uniform(h(18), 0, 0.01);
  const double investment = revenue * Uniform(h(19), -0.005, 0.02);
  const double operating = beforeTax - nonOperating - subsidies - investment;
  const double other = revenue * Uniform(h(20), 0, 0.01);
  set(kRevenue, revenue);
  const double expenses = revenue * Uniform(h(21), 0.1, 0.35) + std::max(-operating, 0.0);
  set(kGrossProfit, operating + expenses - other);
  set(kOtherProfit, other);
  set(kOperatingProfit, operating);
  set(kInvestmentIncome, investment);
  set(kSubsidies, subsidies);
  set(kNonOperating, nonOperating);
  set(kAdjustments, 0);
  set(kProfitBeforeTax, beforeTax);
  set(kNetProfit, net);

  // Holders: each holds some twenty thousand to a hundred and fifty thousand yuan of the float.
  const double holders = std::max(1000.0, std::round(floating * price / LogUniform(h(22), 2e4, 1.5e5)));
  set(kHolders, holders);
  set(kAverageHolding, floating / holders * 1e4);
  return r;
}
