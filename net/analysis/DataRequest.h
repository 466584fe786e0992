#pragma once

#include <string>
#include <vector>

// An analysis-data request and its answer: the goods id as the panel gave it (market ×
// 1,000,000 + code, or a board id), the item key asked for, and the answer's text (text keys) or
// rows (rows keys and "TechTable").
struct CDataRequest {
  int stockId = 0;
  std::string text;
  std::vector<std::string> rows;
  std::string key;
};
