#pragma once

#include "core/boards/Board.h"
#include "formula/condition/IndConditionGroup.h"

// What the signal success-rate test runs on, filled by whoever hands it a condition: the stocks,
// and either the combined condition (when it holds conditions) or the one condition.
struct CSignalTestInput {
  CBoard board;
  CIndConditionGroup group;
  CIndCondition condition;
};
