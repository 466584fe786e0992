#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/quotesim/market/SimSecurity.h"

// One section of a security's company information: its title and text (UTF-8), and the date it
// speaks of.
struct SimInfoSection {
  std::string title;
  std::string text;
  std::uint32_t date = 0;
};

// The company information of a generated security, section by section. A share or Hong Kong
// stock gets its latest news, profile, business, share structure, finances, dividends,
// holders and institutional holdings, all from its generated record and latest report; other
// securities one section of basic facts.
std::vector<SimInfoSection> SimCompanyInfo(std::uint32_t seed, const CSimSecurity& s, std::uint32_t tradingDate);
