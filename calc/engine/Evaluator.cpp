#include "calc/engine/Evaluator.h"

#include <algorithm>
#include <climits>

#include "calc/Bars.h"
#include "calc/engine/Elementwise.h"
#include "calc/engine/Functions.h"
#include "calc/engine/Kernels.h"

namespace calc {
namespace {

constexpr int kAll = INT_MAX / 4;  // look-back that reaches the first bar

struct Lookback {
  int self = 0;    // bars before the first wanted output that the operation must compute
  int window = 0;  // further bars of input that its first computed bar reads
};

Lookback WindowOf(double n, bool cumulativeAtZero) {
  const int len = Length(n);
  if (len > 0) return {0, len - 1};
  if (len == 0 && cumulativeAtZero) return {kAll, 0};
  return {0, 0};
}

Lookback LookbackOf(const Instr& in, const std::vector<double>& scalars) {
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
      if (!scalar(1, n)) return {kAll, 0};
      return {n >= 1 ? FadeBars(2 / (n + 1)) : 0, 0};
    case Op::kSma:
      if (!scalar(1, n) || !scalar(2, m)) return {kAll, 0};
      return {n > 0 && m > 0 && m <= n ? FadeBars(m / n) : 0, 0};
    case Op::kDma:
      if (!scalar(1, n)) return {kAll, 0};
      return {FadeBars(n), 0};
    case Op::kCross:
      return {0, 1};
    case Op::kLongCross:
      if (!scalar(2, n)) return {0, kAll};
      return {0, Length(n) > 0 ? Length(n) : 0};
    case Op::kBarsLast: case Op::kBarsCount: case Op::kFilter: case Op::kPeakBars: case Op::kTroughBars:
      return {kAll, 0};
    default:
      return {0, 0};
  }
}

double ScalarOf(const Instr& in, const EvalContext& ctx, const std::vector<double>& s) {
  auto arg = [&](int k) { return s[static_cast<std::size_t>(in.arg[k].index)]; };
  switch (in.op) {
    case Op::kConst: return in.value;
    case Op::kParam: {
      const int i = static_cast<int>(in.value);
      return i < ctx.paramCount && ctx.params != nullptr ? ctx.params[i] : 0;
    }
    case Op::kDynaInfo: return ctx.source ? ctx.source->DynaInfo(DynaInfoItem(Length(arg(0)))) : 0;
    case Op::kFinance: return ctx.source ? ctx.source->Finance(Length(arg(0))) : 0;
    case Op::kCapital: return ctx.source ? ctx.source->Capital() : 0;
    case Op::kPeriod: return PeriodNumber(ctx.period, ctx.multiplier);
    default:
      return ApplyScalar(in.op, in.argc > 0 ? arg(0) : 0, in.argc > 1 ? arg(1) : 0, in.argc > 2 ? arg(2) : 0);
  }
}

bool RunColumn(const Instr& in, const EvalContext& ctx, int d0, int lo, int hi, Workspace& ws, int64_t& budget) {
  double* out = ws.columns[static_cast<std::size_t>(in.out.index)].data();
  Src src[3];
  for (int k = 0; k < in.argc; ++k) {
    if (in.arg[k].column) src[k].col = ws.columns[static_cast<std::size_t>(in.arg[k].index)].data();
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
    default:
      break;
  }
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
  if (ws.seeded[static_cast<std::size_t>(in.out.index)]) {
    a.seeded = true;
    a.seed = ws.seed[static_cast<std::size_t>(in.out.index)];
  }
  if (in.argc > 1) {
    if (in.op == Op::kCross || in.op == Op::kLongCross) a.y = src[1].col; else a.n = src[1];
  }
  if (in.argc > 2) {
    if (in.op == Op::kLongCross) a.n = src[2]; else a.m = src[2];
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
    default: return false;
  }
}

bool IsBarField(Op op) { return op >= Op::kOpen && op <= Op::kAmount; }
bool IsSeedable(Op op) { return op == Op::kEma || op == Op::kSma || op == Op::kDma; }

}  // namespace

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

bool Evaluate(const Program& p, const EvalContext& ctx, int first, int last, Workspace& ws, std::string& error) {
  const int n = ctx.barCount;
  const int d0 = std::clamp(ctx.firstBar, 0, n);
  const int d1 = ctx.endBar > d0 && ctx.endBar <= n ? ctx.endBar : n;
  first = std::max(first, d0);
  last = std::min(last, d1);
  if (static_cast<int64_t>(p.columnCount) * n > kMaxCells) {
    error = "数据量太大,无法计算";
    return false;
  }
  ws.scalars.assign(static_cast<std::size_t>(p.scalarCount), 0.0);
  for (const Instr& in : p.code)
    if (!in.out.column) ws.scalars[static_cast<std::size_t>(in.out.index)] = ScalarOf(in, ctx, ws.scalars);
  if (first >= last || ctx.bars == nullptr) return true;

  // Which bars each column must hold, from the outputs back to the bar data.
  const auto columns = static_cast<std::size_t>(p.columnCount);
  ws.need.assign(columns, INT_MAX);
  ws.start.assign(columns, INT_MAX);
  ws.seeded.assign(columns, 0);
  if (ws.seed.size() != columns || ws.seedBar.size() != columns) {
    ws.seed.assign(columns, kInvalid);
    ws.seedBar.assign(columns, -1);
  }
  for (const OutputLine& line : p.outputs)
    if (line.source.column) ws.need[static_cast<std::size_t>(line.source.index)] = first;
  for (auto it = p.code.rbegin(); it != p.code.rend(); ++it) {
    if (!it->out.column) continue;
    const auto c = static_cast<std::size_t>(it->out.index);
    if (ws.need[c] == INT_MAX) continue;
    Lookback lb = LookbackOf(*it, ws.scalars);
    if (IsSeedable(it->op) && ws.need[c] > d0 && ws.seedBar[c] == ws.need[c] - 1) {
      lb = {0, 0};
      ws.seeded[c] = 1;
    }
    const int start = std::max(d0, ws.need[c] - lb.self);
    const int input = std::max(d0, start - lb.window);
    ws.start[c] = start;
    for (int k = 0; k < it->argc; ++k) {
      if (!it->arg[k].column) continue;
      int& need = ws.need[static_cast<std::size_t>(it->arg[k].index)];
      need = std::min(need, input);
    }
  }

  if (ws.columns.size() < columns) ws.columns.resize(columns);
  for (std::size_t c = 0; c < columns; ++c)
    if (ws.start[c] != INT_MAX && ws.columns[c].size() < static_cast<std::size_t>(n))
      ws.columns[c].resize(static_cast<std::size_t>(n), kInvalid);

  // Bar data in one pass over the records.
  BarField fields[6];
  double* outs[6];
  int starts[6];
  int gathered = 0;
  for (const Instr& in : p.code) {
    if (!IsBarField(in.op)) continue;
    const auto c = static_cast<std::size_t>(in.out.index);
    if (ws.start[c] == INT_MAX) continue;
    fields[gathered] = static_cast<BarField>(static_cast<int>(in.op) - static_cast<int>(Op::kOpen));
    outs[gathered] = ws.columns[c].data();
    starts[gathered] = ws.start[c];
    ++gathered;
  }
  if (gathered > 0) GatherFields(ctx.bars, ctx.period, fields, outs, starts, gathered, last);

  int64_t budget = kWorkBudget;
  for (const Instr& in : p.code) {
    if (!in.out.column || IsBarField(in.op)) continue;
    const auto c = static_cast<std::size_t>(in.out.index);
    if (ws.start[c] == INT_MAX) continue;
    if (!RunColumn(in, ctx, d0, ws.start[c], last, ws, budget)) {
      error = "公式计算量太大,已停止";
      ws.seedBar.assign(columns, -1);
      return false;
    }
  }

  // Seeds for the next run: the bar before the first this run needed, else the one before the
  // last bar, which is where a run of the last bar alone starts.
  for (const Instr& in : p.code) {
    if (!IsSeedable(in.op)) continue;
    const auto c = static_cast<std::size_t>(in.out.index);
    if (ws.start[c] == INT_MAX || ws.seeded[c]) continue;
    int bar = ws.need[c] - 1;
    if (bar < ws.start[c]) bar = last - 2;
    if (bar >= ws.start[c]) {
      ws.seedBar[c] = bar;
      ws.seed[c] = ws.columns[c][static_cast<std::size_t>(bar)];
    } else {
      ws.seedBar[c] = -1;
    }
  }
  return true;
}

}  // namespace calc
