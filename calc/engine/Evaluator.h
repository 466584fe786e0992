#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/BarColumns.h"
#include "calc/engine/Program.h"

namespace calc {

// Bars of another period or stock, in the record layout of the period; owns the records.
struct OtherBars {
  std::unique_ptr<uint8_t[], void (*)(void*)> bytes{nullptr, std::free};
  int count = 0;
};

// What a run asks of the program outside the bars: quote items, fundamentals, float shares,
// the minute number of a bar, and the bars of other periods and stocks.
class ScalarSource {
 public:
  virtual ~ScalarSource() = default;
  virtual double DynaInfo(int item) = 0;
  virtual double Finance(int item) = 0;
  virtual double Capital() = 0;
  // Quote item of another stock (the market's index).
  virtual double DynaInfoOf(uint32_t key, int item) { (void)key; (void)item; return 0; }
  // 1 + the minute of today's session of a bar time yymmddHHMM; 0 for another day.
  virtual int TodayMinuteNo(uint32_t time) { (void)time; return 0; }
  // The bound stock's bars merged into another period (key 0) or another stock's bars of a
  // period; false when there are none.
  virtual bool Bars(uint32_t key, int period, int multiplier, OtherBars& out) {
    (void)key; (void)period; (void)multiplier; (void)out;
    return false;
  }
  // The security id of the bound stock (market × 1,000,000 + code).
  virtual uint32_t StockKey() { return 0; }
};

struct EvalContext {
  const void* bars = nullptr;
  int period = 4;
  int multiplier = 1;
  int barCount = 0;
  int firstBar = 0;  // bars [firstBar, endBar) may be read
  int endBar = 0;
  const double* params = nullptr;
  int paramCount = 0;
  ScalarSource* source = nullptr;
  // Columns of the bars, bound to them by the caller; null: the workspace's own.
  BarColumns* columns = nullptr;
  // Per output line (Program::outputs), room for barCount values that the line's column may be
  // computed into directly (null: none); Workspace::direct tells which were.
  double* const* outputBuffers = nullptr;
  // The one output line the caller reads (-1: every output and draw line): nothing that only
  // the others need is computed, and they are left as they were.
  int onlyOutput = -1;
};

// Per-object working storage of runs; kept between runs so repeated runs do not allocate.
struct Workspace {
  std::vector<std::vector<double>> columns;
  // Where each column's values are read: its storage, a bar column or an output buffer.
  std::vector<const double*> data;
  std::vector<double*> target;       // an output buffer a column is computed into, or null
  std::vector<uint8_t> direct;       // per output line: computed into its buffer by the last run
  BarColumns bars;                   // columns of the bars when the caller keeps none
  std::vector<double> scalars;
  std::vector<int> need;
  std::vector<int> start;
  std::vector<int> scratch;
  std::vector<double> values;
  std::vector<uint8_t> seeded;
  // Recursive averages: their value seed[c] at bar seedBar[c] (-1 none) from an earlier run of
  // the same data. A run starts from a seed at the bar before the first it needs, and leaves
  // new seeds for the next run.
  std::vector<double> seed;
  std::vector<int> seedBar;
  // Hash of the run's one-value-per-run inputs (parameters, quote items, fundamentals) that left
  // the seeds: seeds of other values are dropped.
  uint64_t seedScalars = 0;
  std::vector<std::pair<double, int>> fades;  // look-backs of the recursive averages' weights
};

constexpr int64_t kMaxCells = 16LL * 1024 * 1024;  // doubles of working storage per run
constexpr int64_t kWorkBudget = 400LL * 1000 * 1000;

// Computes every column the outputs need for bars [first, last). False with a message when the
// formula needs more storage or work than a run may take.
bool Evaluate(const Program& program, const EvalContext& ctx, int first, int last, Workspace& ws,
              std::string& error);

// Whether runs of the program leave seeds (recursive averages of data a version covers).
bool HasSeeds(const Program& program);

// The value of an operand at a bar after a run.
inline double ValueAt(const Workspace& ws, const Operand& op, int i) {
  return op.column ? ws.data[static_cast<std::size_t>(op.index)][static_cast<std::size_t>(i)]
                   : ws.scalars[static_cast<std::size_t>(op.index)];
}

constexpr int kMaxOtherBars = 1 << 22;  // bars of another stock or period a run takes

// The market index that INDEXC ... read for a stock: Shanghai's composite for Shanghai, the
// Shenzhen component for Shenzhen; 0 for other markets.
uint32_t IndexKeyOf(uint32_t stock);

// The language's PERIOD number of a period code and multiplier.
int PeriodNumber(int period, int multiplier);

}  // namespace calc
