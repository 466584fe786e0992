/*
 * Runs a compiled Program over a range of bars. Evaluate computes the scalars, walks the code
 * backwards to find the first bar each column needs, assigns storage, then runs the column
 * instructions forwards through RunColumn. A Workspace carries buffers and seeds from run to run;
 * a seed lets a recursive average continue from one earlier value instead of a long run-in.
 * RunCrossRef calls Evaluate again for a line of another stock or period, with a workspace of its
 * own. Work is charged to a budget, and a run that uses it up fails with an error.
 */
#include "calc/engine/Evaluator.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "calc/Bars.h"
#include "calc/engine/Elementwise.h"
#include "calc/engine/Functions.h"
#include "calc/engine/Kernels.h"

namespace calc {
namespace {

// Far inside the int range, so subtracting it from a bar index cannot overflow; Evaluate then
// clamps the result to the first readable bar.
constexpr int kAll = INT_MAX / 4;  // look-back that reaches the first bar

// With bar 100 wanted, a 5-bar average has {0, 4}: it computes from bar 100 and reads input from
// bar 96. A recursive average with a fade of 60 has {60, 0}: it computes and reads from bar 40,
// and its results before bar 100 are mere run-in.
struct Lookback {
  int self = 0;    // bars before the first wanted output that the operation must compute
  int window = 0;  // further bars of input that its first computed bar reads
};

// A length of 5 gives {0, 4}. A length of 0 means "since the first bar" for callers that pass
// cumulativeAtZero, so the operation itself must then start at the first bar.
Lookback WindowOf(double n, bool cumulativeAtZero) {
  const int len = Length(n);
  if (len > 0) return {0, len - 1};
  if (len == 0 && cumulativeAtZero) return {kAll, 0};
  return {0, 0};
}

// FadeBars of a weight, remembered for the weights of the runs before.
int Fade(Workspace& ws, double alpha) {
  for (const auto& [a, bars] : ws.fades)
    if (a == alpha) return bars;
  const int bars = FadeBars(alpha);
  // Drops the oldest entry at 16, which keeps the linear search above short.
  if (ws.fades.size() >= 16) ws.fades.erase(ws.fades.begin());
  ws.fades.emplace_back(alpha, bars);
  return bars;
}

// Tells how far back an instruction must start and read. Too small an answer gives wrong values at
// the start of the range, too large a one only costs time, so an unknown length means the whole
// history. A new operation that looks back needs a case here, since the default grants no earlier
// bars.
Lookback LookbackOf(const Instr& in, const std::vector<double>& scalars, Workspace& ws) {
  // Gives false for a column argument, whose value may change from bar to bar; otherwise v
  // receives the scalar, which Evaluate has already computed.
  auto scalar = [&](int k, double& v) {
    if (in.arg[k].column) return false;
    v = scalars[static_cast<std::size_t>(in.arg[k].index)];
    return true;
  };
  double n = 0, m = 0;
  switch (in.op) {
    case Op::kRef:
      if (!scalar(1, n)) return {0, kAll};
      return {0, Length(n) > 0 ? Length(n) : 0};
    case Op::kMa: case Op::kWma: case Op::kStd: case Op::kAveDev: case Op::kSlope:
      if (!scalar(1, n)) return {0, kAll};
      return WindowOf(n, false);
    case Op::kSum: case Op::kHhv: case Op::kLlv: case Op::kHhvBars: case Op::kLlvBars:
    case Op::kCount: case Op::kEvery: case Op::kExist:
      if (!scalar(1, n)) return {0, kAll};
      return WindowOf(n, true);
    case Op::kEma:
      // With a varying length the weight is unknown here, so the recursion starts at the first
      // bar.
      if (!scalar(1, n)) return {kAll, 0};
      // The weight of the newest value is 2 / (n + 1), for example 0.2 for n = 9; the run-in lasts
      // until older values have faded at that weight.
      return {n >= 1 ? Fade(ws, 2 / (n + 1)) : 0, 0};
    case Op::kSma:
      if (!scalar(1, n) || !scalar(2, m)) return {kAll, 0};
      return {n > 0 && m > 0 && m <= n ? Fade(ws, m / n) : 0, 0};
    case Op::kDma:
      if (!scalar(1, n)) return {kAll, 0};
      return {Fade(ws, n), 0};
    case Op::kCross:
      // A crossing compares a bar with the one before it.
      return {0, 1};
    case Op::kLongCross:
      if (!scalar(2, n)) return {0, kAll};
      return {0, Length(n) > 0 ? Length(n) : 0};
    case Op::kBarsLast: case Op::kBarsCount: case Op::kFilter: case Op::kPeakBars: case Op::kTroughBars:
    case Op::kValueWhen: case Op::kBarsSince: case Op::kSumBars: case Op::kTFilter: case Op::kBarsLastCount:
    case Op::kExpMema: case Op::kTma: case Op::kSar: case Op::kSarTurn: case Op::kZig: case Op::kPeak:
    case Op::kTrough:
      // These depend on events or states that may lie any distance back, so they are computed from
      // the first bar.
      return {kAll, 0};
    case Op::kBarsSinceN: case Op::kHod: case Op::kLod:
      if (!scalar(1, n)) return {0, kAll};
      return WindowOf(n, true);
    case Op::kLast:
      if (!scalar(1, n)) return {0, kAll};
      return {0, Length(n) > 0 ? Length(n) : kAll};
    case Op::kDevSq: case Op::kVar: case Op::kVarP: case Op::kStdP: case Op::kForcast:
      if (!scalar(1, n)) return {0, kAll};
      return WindowOf(n, false);
    case Op::kCovar: case Op::kRelate:
      if (!scalar(2, n)) return {0, kAll};
      return WindowOf(n, false);
    default:
      return {0, 0};
  }
}

// The days from 1970-01-01 of a date value 1YYMMDD.
int64_t DayNumber(double d) {
  int64_t y = static_cast<int64_t>(d / 10000) + 1900;
  const int64_t m = static_cast<int64_t>(d / 100) % 100, day = static_cast<int64_t>(d) % 100;
  // Years are counted from March, which puts the leap day at the end of a year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // The day within the March-based year, from 0. For 700102 (1970-01-02) the year is 1969 and this
  // gives 306 + 1 = 307; the function then returns 1.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Bars of another stock or period: field k of the other bar that covers each of our bars: the
// first one whose time is not before ours (a coarser bar carries the time of its last day), of
// the same time for bars of one period.
void AlignOther(const EvalContext& ctx, const uint8_t* other, int count, int otherPeriod, BarField field, bool sameTime,
                int lo, int hi, double* out) {
  // j only moves forward, so both series must be in ascending time order; the whole pass then
  // costs about hi - lo + count steps.
  int j = 0;
  for (int i = lo; i < hi; ++i) {
    const uint32_t t = BarTime(ctx.bars, i, ctx.period);
    while (j < count && BarTime(other, j, otherPeriod) < t) ++j;
    out[i] = j < count && (!sameTime || BarTime(other, j, otherPeriod) == t) ? BarValue(other, j, otherPeriod, field)
                                                                           : kInvalid;
  }
}

// A bar time as yyyymmddHHMM; day bars at the end of their day.
uint64_t TimeKey(uint32_t t, int period) {
  // The end of the day makes a day bar sort at or after the minute bars of its date: 20240315
  // becomes 202403152359.
  if (period == 4) return static_cast<uint64_t>(t) * 10000 + 2359;
  if (period == 13) return t;
  // 2403150935 becomes 202403150935. The cast to 64 bits comes before the multiplication because
  // the result does not fit in 32.
  return (static_cast<uint64_t>(t / 10000) + 20000000) * 10000 + t % 10000;
}

// Rough length of a bar in minutes, to tell coarser periods from finer ones.
int PeriodMinutes(int period, int multiplier) {
  if (period == 3) return multiplier > 0 ? multiplier : 1;
  if (period != 4) return 1;
  // Trading days per bar, indexed by multiplier: multiplier 2 gives 5 days, or 7200. The results
  // serve for comparison alone, so approximate lengths are enough.
  static constexpr int kDays[] = {1, 1, 5, 22, 66, 130, 250};
  return 1440 * (multiplier >= 0 && multiplier <= 6 ? kDays[multiplier] : 1);
}

// A line of another period or stock: computed over those bars, then taken for each of our bars
// from the other bar that covers it (coarser bars carry the time of their last part), from the
// last one at or before it (finer bars), or from the one of the same time.
bool RunCrossRef(const CrossRef& ref, const EvalContext& ctx, int lo, int hi, double* out, int64_t& budget) {
  // Filled first, so that the early return and bars without a match leave kInvalid and not values
  // of a former run.
  std::fill(out + lo, out + hi, kInvalid);
  const int period = ref.period != 0 ? ref.period : ctx.period;
  const int multiplier = ref.period != 0 ? ref.multiplier : ctx.multiplier;
  OtherBars other;
  if (ctx.source == nullptr || !ctx.source->Bars(ref.stock, period, multiplier, other) || !other.bytes ||
      other.count <= 0 || other.count > kMaxOtherBars)
    return true;
  EvalContext sub;
  sub.bars = other.bytes.get();
  sub.period = period;
  sub.multiplier = multiplier;
  sub.barCount = other.count;
  sub.endBar = other.count;
  sub.params = ref.params.data();
  sub.paramCount = static_cast<int>(ref.params.size());
  sub.source = ctx.source;
  // Column and scalar numbers belong to one program, so the nested run cannot share the caller's
  // workspace.
  Workspace ws;
  std::string error;
  // Computes all of the other bars. On failure the nested message is dropped and the caller's
  // Evaluate sets its own.
  if (!Evaluate(*ref.program, sub, 0, other.count, ws, error)) return false;
  const Operand& line = ref.program->outputs[static_cast<std::size_t>(ref.line)].source;
  const bool same = period == ctx.period && multiplier == ctx.multiplier;
  const bool coarser = PeriodMinutes(period, multiplier) > PeriodMinutes(ctx.period, ctx.multiplier);
  int j = 0;
  for (int i = lo; i < hi; ++i) {
    // Both times are turned into the same key form, since day and minute bars store time
    // differently. j stops at the first other bar not before ours.
    const uint64_t key = TimeKey(BarTime(ctx.bars, i, ctx.period), ctx.period);
    while (j < other.count && TimeKey(BarTime(sub.bars, j, period), period) < key) ++j;
    int at = j;
    if (j < other.count) {
      const uint64_t found = TimeKey(BarTime(sub.bars, j, period), period);
      if (same && found != key) at = -1;
      // Finer bars: for our day bar 202403152359, j stops at the next day's first minute bar, so j
      // - 1 is the last one of our day. With j = 0 this gives -1, meaning no bar.
      if (!same && !coarser && found != key) at = j - 1;
    } else if (same || coarser) {
      at = -1;
    } else {
      // All finer bars lie before ours, so the last one still counts; for the same or a coarser
      // period no bar covers ours.
      at = other.count - 1;
    }
    if (at >= 0) out[i] = ValueAt(ws, line, at);
  }
  // Charges the alignment; the nested run counted its work against a budget of its own.
  budget -= (hi - lo) + other.count;
  return budget >= 0;
}

// Arguments are read from s by index, so the instructions that produce them must come earlier in
// the code.
double ScalarOf(const Instr& in, const EvalContext& ctx, const std::vector<double>& s) {
  auto arg = [&](int k) { return s[static_cast<std::size_t>(in.arg[k].index)]; };
  switch (in.op) {
    case Op::kConst: return in.value;
    case Op::kParam: {
      const int i = static_cast<int>(in.value);
      // A parameter the caller did not supply reads as 0.
      return i < ctx.paramCount && ctx.params != nullptr ? ctx.params[i] : 0;
    }
    case Op::kDynaInfo: return ctx.source ? ctx.source->DynaInfo(DynaInfoItem(Length(arg(0)))) : 0;
    case Op::kFinance: return ctx.source ? ctx.source->Finance(Length(arg(0))) : 0;
    case Op::kCapital: return ctx.source ? ctx.source->Capital() : 0;
    case Op::kPeriod: return PeriodNumber(ctx.period, ctx.multiplier);
    // Relies on the range settled by Evaluate, not on the raw one the caller gave.
    case Op::kTotalBars: return ctx.endBar - ctx.firstBar;
    case Op::kIndexDynaInfo:
      return ctx.source ? ctx.source->DynaInfoOf(IndexKeyOf(ctx.source->StockKey()), static_cast<int>(in.value)) : 0;
    default:
      return ApplyScalar(in.op, in.argc > 0 ? arg(0) : 0, in.argc > 1 ? arg(1) : 0, in.argc > 2 ? arg(2) : 0);
  }
}

// Fills out[lo, hi) for one instruction. Its input columns must already hold the bars that
// LookbackOf asked for. False ends the whole run.
bool RunColumn(const Program& p, const Instr& in, const EvalContext& ctx, int d0, int lo, int hi, Workspace& ws,
               int64_t& budget) {
  double* out = ws.target[static_cast<std::size_t>(in.out.index)];
  Src src[5];
  for (int k = 0; k < in.argc; ++k) {
    // A set col marks a column; for a scalar it stays null and value is used.
    if (in.arg[k].column) src[k].col = ws.data[static_cast<std::size_t>(in.arg[k].index)];
    else src[k].value = ws.scalars[static_cast<std::size_t>(in.arg[k].index)];
  }
  switch (in.op) {
    case Op::kDate:
      for (int i = lo; i < hi; ++i) out[i] = BarDate(BarTime(ctx.bars, i, ctx.period), ctx.period);
      return true;
    case Op::kTime:
      for (int i = lo; i < hi; ++i) out[i] = BarClock(BarTime(ctx.bars, i, ctx.period), ctx.period);
      return true;
    case Op::kBroadcast:
      std::fill(out + lo, out + hi, src[0].value);
      return true;
    case Op::kBarExtra:
      GatherExtra(ctx.bars, ctx.period, static_cast<int>(in.value), lo, hi, out);
      return true;
    case Op::kBarPos:
      // Counts from the first readable bar: with d0 = 10, bar 10 gets 1.
      for (int i = lo; i < hi; ++i) out[i] = i - d0 + 1;
      return true;
    case Op::kCurrBarsCount:
      for (int i = lo; i < hi; ++i) out[i] = ctx.endBar - i;
      return true;
    case Op::kIsLastBar:
      for (int i = lo; i < hi; ++i) out[i] = i == ctx.endBar - 1 ? 1 : 0;
      return true;
    case Op::kFromOpen:
      for (int i = lo; i < hi; ++i) {
        const bool minutes = ctx.period == 3 || ctx.period == 2 || ctx.period == 5;
        out[i] = minutes && ctx.source ? ctx.source->TodayMinuteNo(BarTime(ctx.bars, i, ctx.period)) : 0;
      }
      budget -= hi - lo;
      return budget >= 0;
    case Op::kIndexBars: {
      OtherBars other;
      const uint32_t key = ctx.source ? IndexKeyOf(ctx.source->StockKey()) : 0;
      // Without a source key is 0, so this first test also guards the calls through ctx.source
      // after it.
      if (key == 0 || !ctx.source->Bars(key, ctx.period, ctx.multiplier, other) || !other.bytes || other.count <= 0 ||
          other.count > kMaxOtherBars) {
        std::fill(out + lo, out + hi, kInvalid);
        return true;
      }
      AlignOther(ctx, other.bytes.get(), other.count, ctx.period, static_cast<BarField>(static_cast<int>(in.value)),
                 true, lo, hi, out);
      budget -= (hi - lo) + other.count;
      return budget >= 0;
    }
    case Op::kCrossRef:
      return RunCrossRef(p.crossRefs[static_cast<std::size_t>(in.value)], ctx, lo, hi, out, budget);
    case Op::kDateToDay: {
      // "Today" is the date of the last readable bar, not the clock: with 1240315 there, a value
      // of 1240310 gives 5.
      const double today = BarDate(BarTime(ctx.bars, ctx.endBar - 1, ctx.period), ctx.period);
      const int64_t t = DayNumber(today);
      for (int i = lo; i < hi; ++i)
        out[i] = today > 0 && src[0].col[i] > 0 ? static_cast<double>(t - DayNumber(src[0].col[i])) : kInvalid;
      return true;
    }
    default:
      break;
  }
  // Depends on the order of the Op enum: elementwise operations must lie between kNeg and
  // kBetween, or they fall through to the kernels and end in false.
  if (in.op >= Op::kNeg && in.op <= Op::kBetween) {
    ApplyColumns(in.op, src, in.argc, out, lo, hi);
    return true;
  }
  KernelArgs a;
  a.out = out;
  a.x = src[0].col;
  a.d0 = d0;
  a.lo = lo;
  a.hi = hi;
  a.scratch = &ws.scratch;
  a.values = &ws.values;
  a.budget = &budget;
  // The seed is this column's value at bar lo - 1, from which the recursion continues.
  if (ws.seeded[static_cast<std::size_t>(in.out.index)]) {
    a.seeded = true;
    a.seed = ws.seed[static_cast<std::size_t>(in.out.index)];
  }
  const int data = DataArgCount(in.op);
  const double** columns[] = {&a.x, &a.y, &a.z};
  Src* lengths[] = {&a.n, &a.m, &a.k};
  // Data arguments go to x, y, z in order and the rest to n, m, k. With two data arguments, the
  // third argument of the call becomes n.
  for (int k = 0; k < in.argc; ++k) {
    if (k < data) *columns[k] = src[k].col;
    else if (k - data < 3) *lengths[k - data] = src[k];
  }
  switch (in.op) {
    case Op::kRef: return KernelRef(a);
    case Op::kMa: return KernelMa(a);
    case Op::kEma: return KernelEma(a);
    case Op::kSma: return KernelSma(a);
    case Op::kWma: return KernelWma(a);
    case Op::kDma: return KernelDma(a);
    case Op::kSum: return KernelSum(a);
    case Op::kHhv: return KernelExtreme(a, true, false);
    case Op::kLlv: return KernelExtreme(a, false, false);
    case Op::kHhvBars: return KernelExtreme(a, true, true);
    case Op::kLlvBars: return KernelExtreme(a, false, true);
    case Op::kCount: return KernelCount(a);
    case Op::kEvery: return KernelEvery(a);
    case Op::kExist: return KernelExist(a);
    case Op::kCross: return KernelCross(a);
    case Op::kLongCross: return KernelLongCross(a);
    case Op::kBarsLast: return KernelBarsLast(a);
    case Op::kBarsCount: return KernelBarsCount(a);
    case Op::kFilter: return KernelFilter(a);
    case Op::kStd: return KernelStd(a);
    case Op::kAveDev: return KernelAveDev(a);
    case Op::kSlope: return KernelSlope(a);
    case Op::kPeakBars: return KernelTurnBars(a, true);
    case Op::kTroughBars: return KernelTurnBars(a, false);
    case Op::kRefX: return KernelRefX(a, true);
    case Op::kRefXV: return KernelRefX(a, false);
    case Op::kBackSet: return KernelBackSet(a);
    case Op::kValueWhen: return KernelValueWhen(a);
    case Op::kBarsSince: return KernelBarsSince(a);
    case Op::kBarsSinceN: return KernelBarsSinceN(a);
    case Op::kSumBars: return KernelSumBars(a);
    case Op::kLastValue: return KernelLastValue(a);
    case Op::kLast: return KernelLast(a);
    case Op::kHod: return KernelRank(a, true);
    case Op::kLod: return KernelRank(a, false);
    case Op::kTFilter: return KernelTFilter(a);
    case Op::kBarsLastCount: return KernelBarsLastCount(a);
    case Op::kExpMema: return KernelExpMema(a);
    case Op::kTma: return KernelTma(a);
    case Op::kDevSq: return KernelDevSq(a);
    case Op::kVar: return KernelVar(a, false, false);
    case Op::kVarP: return KernelVar(a, true, false);
    case Op::kStdP: return KernelVar(a, true, true);
    case Op::kCovar: return KernelCovar(a);
    case Op::kRelate: return KernelRelate(a);
    case Op::kForcast: return KernelForcast(a);
    case Op::kSar: return KernelSar(a, false);
    case Op::kSarTurn: return KernelSar(a, true);
    case Op::kZig: return KernelZig(a);
    case Op::kPeak: return KernelTurnValue(a, true);
    case Op::kTrough: return KernelTurnValue(a, false);
    default: return false;
  }
}

bool IsBarField(Op op) { return op >= Op::kOpen && op <= Op::kAmount; }
// The whole history of these averages is contained in their last output, so one stored value is
// enough to go on. Columns marked in fedByCallback are left out and get their full run-in each
// time.
bool IsSeedable(const Program& p, const Instr& in) {
  return (in.op == Op::kEma || in.op == Op::kSma || in.op == Op::kDma) &&
         p.fedByCallback[static_cast<std::size_t>(in.out.index)] == 0;
}

uint64_t HashScalars(const std::vector<double>& scalars) {
  uint64_t h = 0x9E3779B97F4A7C15ULL ^ scalars.size();
  for (double v : scalars) {
    uint64_t w;
    // Hashes the bits, so any change in a scalar's representation counts, even 0.0 against -0.0.
    std::memcpy(&w, &v, sizeof w);
    h = (h ^ w) * 0x100000001B3ULL;
    h ^= h >> 31;
  }
  return h;
}

}  // namespace

// Looks at the code alone; true does not mean that a seed is stored.
bool HasSeeds(const Program& p) {
  for (const Instr& in : p.code)
    if (IsSeedable(p, in)) return true;
  return false;
}

// The millions of the key select the market: 1300750 / 1000000 = 1 gives 1399001. A result of 0
// means no index, which callers must check.
uint32_t IndexKeyOf(uint32_t stock) {
  switch (stock / 1000000u) {
    case 0: return 1;                   // Shanghai composite
    case 1: return 1000000u + 399001u;  // Shenzhen component
    default: return 0;
  }
}

// Maps period and multiplier to the number a formula sees: (3, 5) gives 0 and (4, 1) gives 4.
// Multipliers without a number of their own give 8 or 9, and other periods share 7 with (3, 1).
int PeriodNumber(int period, int multiplier) {
  if (period == 3) {
    switch (multiplier) {
      case 1: return 7;
      case 5: return 0;
      case 15: return 1;
      case 30: return 2;
      case 60: return 3;
      default: return 8;
    }
  }
  if (period == 4) {
    switch (multiplier) {
      case 1: return 4;
      case 2: return 5;
      case 3: return 6;
      case 4: return 10;
      case 6: return 11;
      default: return 9;
    }
  }
  return 7;
}

// Results are in ws afterwards, or in the caller's buffers where ws.direct is 1. Column values are
// good from ws.start to the end of the run; bars outside may hold leftovers.
bool Evaluate(const Program& p, const EvalContext& given, int first, int last, Workspace& ws, std::string& error) {
  const int n = given.barCount;
  const int d0 = std::clamp(given.firstBar, 0, n);
  // An end at or before d0, or beyond the data, means all bars: with n = 500, an endBar of 0
  // becomes 500.
  const int d1 = given.endBar > d0 && given.endBar <= n ? given.endBar : n;
  EvalContext ctx = given;  // with the readable range settled
  ctx.firstBar = d0;
  ctx.endBar = d1;
  first = std::max(first, d0);
  last = std::min(last, d1);
  // A value inside the range may depend on later bars, so the run is extended to the last readable
  // one.
  if (p.looksAhead && first < last) last = d1;
  if (static_cast<int64_t>(p.columnCount) * n > kMaxCells) {
    error = "数据量太大,无法计算";
    return false;
  }
  ws.direct.assign(p.outputs.size(), 0);
  ws.scalars.assign(static_cast<std::size_t>(p.scalarCount), 0.0);
  for (const Instr& in : p.code)
    if (!in.out.column) ws.scalars[static_cast<std::size_t>(in.out.index)] = ScalarOf(in, ctx, ws.scalars);
  const uint64_t scalarHash = HashScalars(ws.scalars);
  // A seed made with other lengths or parameters would be wrong. Clearing seedBar makes the size
  // test below reset both arrays. Bars are not compared, so a workspace with seeds belongs to one
  // program and one bar series.
  if (scalarHash != ws.seedScalars) ws.seedBar.clear();
  ws.seedScalars = scalarHash;
  // Scalars are ready by now, so an empty range still succeeds and yields them.
  if (first >= last || ctx.bars == nullptr) return true;

  // Which bars each column must hold, from the outputs back to the bar data.
  const auto columns = static_cast<std::size_t>(p.columnCount);
  // INT_MAX marks a column nobody needs; it is then neither stored nor computed.
  ws.need.assign(columns, INT_MAX);
  ws.start.assign(columns, INT_MAX);
  ws.seeded.assign(columns, 0);
  if (ws.seed.size() != columns || ws.seedBar.size() != columns) {
    ws.seed.assign(columns, kInvalid);
    ws.seedBar.assign(columns, -1);
  }
  const auto wanted = [&ctx](std::size_t k) { return ctx.onlyOutput < 0 || k == static_cast<std::size_t>(ctx.onlyOutput); };
  for (std::size_t k = 0; k < p.outputs.size(); ++k) {
    const Operand& src = p.outputs[k].source;
    if (src.column && wanted(k)) ws.need[static_cast<std::size_t>(src.index)] = first;
  }
  if (ctx.onlyOutput < 0)
    for (const OutputLine& line : p.drawLines)
      if (line.source.column) ws.need[static_cast<std::size_t>(line.source.index)] = first;
  // Backwards, so that all users of a column have stated their need before the instruction that
  // makes it is reached.
  for (auto it = p.code.rbegin(); it != p.code.rend(); ++it) {
    if (!it->out.column) continue;
    const auto c = static_cast<std::size_t>(it->out.index);
    if (ws.need[c] == INT_MAX) continue;
    Lookback lb = LookbackOf(*it, ws.scalars, ws);
    // The seed must be for the bar just before the first needed one; then neither run-in nor
    // earlier input is required.
    if (IsSeedable(p, *it) && ws.need[c] > d0 && ws.seedBar[c] == ws.need[c] - 1) {
      lb = {0, 0};
      ws.seeded[c] = 1;
    }
    // Needs add up along a chain. For a recursive average with fade 60 over a 5-bar average, bar
    // 100 wanted: the outer one starts at 40, the inner one too, and its input must reach back to
    // 36.
    const int start = std::max(d0, ws.need[c] - lb.self);
    const int input = std::max(d0, start - lb.window);
    ws.start[c] = start;
    for (int k = 0; k < it->argc; ++k) {
      if (!it->arg[k].column) continue;
      int& need = ws.need[static_cast<std::size_t>(it->arg[k].index)];
      // A column with several users keeps the earliest start.
      need = std::min(need, input);
    }
  }

  // Storage: bar fields are read from the bar columns, output lines are computed into the
  // caller's buffers where it gave them, other columns into the workspace.
  BarColumns& bars = ctx.columns != nullptr ? *ctx.columns : ws.bars;
  if (ctx.columns == nullptr) bars.Bind(ctx.bars, n, ctx.period, 0);
  BarField fields[6];
  int starts[6];
  int gathered = 0;
  for (const Instr& in : p.code) {
    if (!IsBarField(in.op) || ws.start[static_cast<std::size_t>(in.out.index)] == INT_MAX) continue;
    const auto field = static_cast<BarField>(static_cast<int>(in.op) - static_cast<int>(Op::kOpen));
    int k = 0;
    while (k < gathered && fields[k] != field) ++k;
    // A field read by several instructions is gathered once, from the earliest bar any of them
    // needs.
    if (k == gathered) {
      fields[gathered] = field;
      starts[gathered++] = ws.start[static_cast<std::size_t>(in.out.index)];
    } else {
      starts[k] = std::min(starts[k], ws.start[static_cast<std::size_t>(in.out.index)]);
    }
  }
  if (gathered > 0) bars.Need(fields, starts, gathered);
  if (ws.columns.size() < columns) ws.columns.resize(columns);
  ws.data.assign(columns, nullptr);
  ws.target.assign(columns, nullptr);
  for (const Instr& in : p.code)
    if (IsBarField(in.op))
      ws.data[static_cast<std::size_t>(in.out.index)] =
          bars.Column(static_cast<BarField>(static_cast<int>(in.op) - static_cast<int>(Op::kOpen)));
  if (ctx.outputBuffers != nullptr) {
    for (std::size_t k = 0; k < p.outputs.size(); ++k) {
      const Operand& src = p.outputs[k].source;
      double* buffer = ctx.outputBuffers[k];
      if (buffer == nullptr || !src.column || !wanted(k)) continue;
      const auto c = static_cast<std::size_t>(src.index);
      // Each column is computed into one place. For a bar field, or a second output of the same
      // column, direct[k] stays 0 and the caller's buffer is not written.
      if (ws.target[c] != nullptr || ws.data[c] != nullptr) continue;  // a bar field or taken
      ws.target[c] = buffer;
      ws.direct[k] = 1;
    }
  }
  for (const Instr& in : p.code) {
    if (!in.out.column || IsBarField(in.op)) continue;
    const auto c = static_cast<std::size_t>(in.out.index);
    if (ws.start[c] == INT_MAX) continue;
    if (ws.target[c] == nullptr) {
      // Sized for all n bars although fewer may be computed, because columns are indexed by
      // absolute bar number. Buffers never shrink, so later runs reuse them.
      if (ws.columns[c].size() < static_cast<std::size_t>(n)) ws.columns[c].resize(static_cast<std::size_t>(n), kInvalid);
      ws.target[c] = ws.columns[c].data();
    }
    // Later instructions read this column where it is written, be it the workspace or the caller's
    // buffer.
    ws.data[c] = ws.target[c];
  }

  int64_t budget = kWorkBudget;
  for (const Instr& in : p.code) {
    if (!in.out.column || IsBarField(in.op)) continue;
    const auto c = static_cast<std::size_t>(in.out.index);
    if (ws.start[c] == INT_MAX) continue;
    if (!RunColumn(p, in, ctx, d0, ws.start[c], last, ws, budget)) {
      error = "公式计算量太大,已停止";
      // Columns may be half computed at this point, so no seed is kept.
      ws.seedBar.assign(columns, -1);
      return false;
    }
  }

  // Seeds for the next run: the bar before the first this run needed, else the one before the
  // last bar, which is where a run of the last bar alone starts.
  for (const Instr& in : p.code) {
    if (!IsSeedable(p, in)) continue;
    const auto c = static_cast<std::size_t>(in.out.index);
    // A column that ran from a seed keeps it, so repeating the same range can use it again.
    if (ws.start[c] == INT_MAX || ws.seeded[c]) continue;
    // A full run over 500 bars has need 0, so this gives -1 and the next line picks bar 498, which
    // a later run of bar 499 alone looks for. If that run had no seed and started at 439, need - 1
    // is again 498.
    int bar = ws.need[c] - 1;
    if (bar < ws.start[c]) bar = last - 2;
    if (bar >= ws.start[c]) {
      ws.seedBar[c] = bar;
      ws.seed[c] = ws.data[c][bar];
    } else {
      // No earlier bar was computed, as in a run over a single bar, so nothing can be continued.
      ws.seedBar[c] = -1;
    }
  }
  return true;
}

}  // namespace calc
