#pragma once

#include <string>
#include <vector>

// One board by its class and name, as the board pickers return it.
struct CBoardRef {
  std::string className;
  std::string boardName;
};
using CBoardRefArray = std::vector<CBoardRef>;
