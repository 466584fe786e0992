#pragma once

#include <atomic>

class CSysTest;

enum class SysTestOutcome { kDone, kStopped, kRefused };

// A test over its stocks and dates: the buy condition built with its signals kept, the trades of
// every stock (on workers, each with its own copy of the condition; the trades are merged by buy
// time and stock index, so the result does not depend on their number), the portfolio (one
// account for the whole market, else each stock alone) and the summary row. With a run count
// other than 1 it is an optimisation of the test's own formula: one such pass per combination of
// the optimisation parameters' steps, each kept as a run of the test with its parameter values;
// the stocks' bars are then kept between the runs. Clears the previous transactions, results and
// runs first. Stops between stocks and runs once stop is set; refuses a test of more than 10,000
// runs, an optimisation whose parameters are not its formula's, or a combined condition that is
// not in the library.
SysTestOutcome RunSysTest(CSysTest& test, const std::atomic<bool>* stop = nullptr, int workers = 1);
