#pragma once

#include <cstdint>
#include <string>

#include "core/goods/SecurityId.h"

// What a generated security is; it decides the quote format and the fields a quote fills.
enum class SimClass : std::uint8_t {
  kShare,    // A and B shares
  kFund,
  kBond,
  kIndex,    // index values, no ladder
  kFutures,  // index futures: five levels, open interest
  kHongKong, // best bid and ask prices only, nominal price
};

// How the quotes of a class travel: shares, funds and bonds as detail quotes (ten levels and
// both size-statistics blocks), index futures as detail quotes of five levels, indices without
// detail and ladder, Hong Kong stocks with their best bid and ask prices; the unit multiplier
// is the security's priceScale.
constexpr bool IsDetailClass(SimClass c) { return c == SimClass::kShare || c == SimClass::kFund || c == SimClass::kBond; }

// Static data of one generated security. Prices are in the goods record's units (thousandths of
// a yuan, index futures tenths of a point); priceScale converts wire prices into them.
struct CSimSecurity {
  SecurityId id = 0;
  std::uint8_t market = 0;
  std::uint32_t code = 0;
  SimClass simClass = SimClass::kShare;
  std::string name;         // UTF-8; its GBK form fits the 8-byte name field
  std::string englishName;  // pinyin initials
  std::string pinyin;       // the abbreviation the keyboard search builds from the name
  // Classification the record must get from its id and name.
  std::uint8_t kind = 0;
  std::uint32_t category = 0;

  std::uint32_t prevClose = 0;
  std::uint32_t priceScale = 1;  // the quote messages' unit multiplier (10 or 1)
  std::uint32_t tick = 1;        // price step in wire units
  double limitRatio = 0;         // 0: no daily price limit
  std::uint32_t limitUp = 0;     // kNoPriceLimit without a limit
  std::uint32_t limitDown = 0;   // 0 without a limit

  std::int64_t totalShares = 0;
  std::int64_t floatShares = 0;
  std::uint32_t refCloses[3] = {};  // yesterday's, weekly and 5-day change bases
  std::uint32_t close10 = 0, close20 = 0;
  std::int64_t avgVolume5 = 0;   // shares
  std::int64_t volume4 = 0;      // previous 4 days' volume, shares
  std::int64_t mainNetBuy4 = 0;  // amount units
  std::uint32_t prevSettlement = 0;  // index futures
  std::int64_t prevOpenInterest = 0;

  std::uint32_t PrevCloseWire() const { return prevClose / priceScale; }
};
