#pragma once

#include <cstdint>

// The fees of the system tests in millionths of the traded amount ("System" "SysBuyFei" and
// "SysSellFei"); start-up sets them from the profile.
struct SysTestFees {
  std::int32_t buyFei = 7500;
  std::int32_t sellFei = 7500;

  double BuyFactor() const { return 1 + buyFei * 0.000001; }
  double SellFactor() const { return 1 - sellFei * 0.000001; }
};

SysTestFees& GetSysTestFees();
