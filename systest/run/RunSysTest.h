#pragma once

#include <atomic>

class CSysTest;

enum class SysTestOutcome { kDone, kStopped, kRefused };

// One run of a test over its stocks and dates: the buy condition built with its signals kept,
// the trades of every stock (on workers, each with its own copy of the condition; the trades are
// merged by buy time and stock index, so the result does not depend on their number), the
// portfolio (one account for the whole market, else each stock alone), the summary row. Clears
// the previous transactions and results first. Stops between stocks once stop is set; refuses a
// test of more than 10,000 optimisation runs or whose combined condition is not in the library.
SysTestOutcome RunSysTest(CSysTest& test, const std::atomic<bool>* stop = nullptr, int workers = 1);
