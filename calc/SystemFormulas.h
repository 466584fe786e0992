#pragma once

#include <vector>

#include "calc/model/QRIndBase.h"

namespace calc {

// The first system formulas written in the language: MA, VOL, MACD, KDJ, RSI, BOLL (class 0,
// library number 1). Their texts are set; callers compile them as any stored formula.
std::vector<CQRIndBase> SystemFormulas();

}  // namespace calc
