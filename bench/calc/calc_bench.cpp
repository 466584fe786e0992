// Formula evaluation over a market: 5,000 stocks of 4,000 day bars, stock by stock through the
// engine's normal path (bind, Alloc, Calc, read lines), against memcpy and hand-written loops.
//
// The bars of 250 distinct stocks (180 MB, far beyond the caches) are cycled 20 times, so that
// every run touches 20 million bars. Each stock's bars keep their columns, as a bar series does:
// they are read out of the records on the first run and shared by every formula after it; the
// hand-written loops read the same columns.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "calc/BarColumns.h"
#include "calc/SystemFormulas.h"

namespace {

constexpr int kStocks = 5000;
constexpr int kDistinct = 250;
constexpr int kBars = 4000;
constexpr int kRecord = 180;

struct Market {
  std::vector<std::vector<uint8_t>> stocks;
  std::vector<calc::BarColumns> columns = std::vector<calc::BarColumns>(kDistinct);
  Market() {
    uint32_t s = 12345;
    for (int k = 0; k < kDistinct; ++k) {
      std::vector<uint8_t> bars(static_cast<std::size_t>(kBars) * kRecord, 0);
      double price = 10 + k % 50;
      for (int i = 0; i < kBars; ++i) {
        s = s * 1664525u + 1013904223u;
        const double r = static_cast<double>(s >> 8) / (1u << 24);
        const double o = price;
        price = std::max(1.0, price * (1 + (r - 0.5) * 0.06));
        const double f[6] = {o, std::max(o, price) * 1.01, std::min(o, price) * 0.99, price, price * 1e6, 1e5 + r * 1e5};
        uint8_t* p = bars.data() + static_cast<std::size_t>(i) * kRecord;
        const uint32_t t = 20000101u + static_cast<uint32_t>(i);
        std::memcpy(p, &t, 4);
        std::memcpy(p + 8, f, sizeof f);
      }
      stocks.push_back(std::move(bars));
    }
  }
  const uint8_t* Stock(int i) const { return stocks[static_cast<std::size_t>(i % kDistinct)].data(); }
  calc::BarColumns* Columns(int i) { return &columns[static_cast<std::size_t>(i % kDistinct)]; }
  // A field column of a stock, made current.
  const double* Field(int i, calc::BarField field) {
    calc::BarColumns* c = Columns(i);
    c->Bind(Stock(i), kBars, 4, 1);
    const int from = 0;
    c->Need(&field, &from, 1);
    return c->Column(field);
  }
};

Market& TheMarket() {
  static Market m;
  return m;
}

CQRIndBase Compiled(const std::string& name, const std::string& params, const std::string& text) {
  CQRIndBase ind;
  ind.m_strName = name;
  std::string m;
  int s, e;
  ind.Str2Param(params, m, s, e);
  for (std::size_t i = 0; i < ind.m_arrParam.size(); ++i) ind.m_arrParam[i].SetValue(ind.GetParamValue(static_cast<int>(i)));
  ind.Str2Exp(text, m, s, e);
  return ind;
}

CQRIndBase System(const char* name) {
  for (const CQRIndBase& f : calc::SystemFormulas())
    if (f.m_strName == name) return Compiled(f.m_strName, f.m_strParam, f.m_strExp);
  return {};
}

// One stock through the normal path; returns a value so that the work is kept.
double Run(CQRIndBase& ind, const uint8_t* bars, calc::BarColumns* columns, int first, int last, uint32_t key = 0) {
  ind.m_nStockKey = key;
  ind.m_pColumns = columns;
  ind.m_nDataVersion = 1;  // the bars of a stock never change here
  ind.m_nPeriod = 4;
  ind.m_nMultiplier = 1;
  ind.m_pBars = bars;
  ind.m_nBarCount = kBars;
  ind.m_nFirstBar = 0;
  ind.m_nEndBar = kBars;
  ind.Alloc(kBars);
  ind.Calc(first, last);
  const double v = ind.m_arrExp.back().m_pValue[kBars - 1];
  ind.Change();
  return v;
}

void BM_MemcpyBars(benchmark::State& state) {
  const Market& m = TheMarket();
  std::vector<uint8_t> dest(static_cast<std::size_t>(kBars) * kRecord);
  for (auto _ : state) {
    for (int k = 0; k < kStocks; ++k) {
      std::memcpy(dest.data(), m.Stock(k), dest.size());
      benchmark::DoNotOptimize(dest.data());
    }
  }
}
BENCHMARK(BM_MemcpyBars)->Unit(benchmark::kMillisecond);

void BM_MemcpyColumn(benchmark::State& state) {
  Market& m = TheMarket();
  std::vector<double> dest(kBars);
  for (auto _ : state) {
    for (int k = 0; k < kStocks; ++k) {
      std::memcpy(dest.data(), m.Field(k, calc::BarField::kClose), kBars * sizeof(double));
      benchmark::DoNotOptimize(dest.data());
    }
  }
}
BENCHMARK(BM_MemcpyColumn)->Unit(benchmark::kMillisecond);

void BM_EngineMa20(benchmark::State& state) {
  Market& m = TheMarket();
  CQRIndBase ind = Compiled("M", "", "MA(CLOSE,20)");
  for (auto _ : state) {
    double sum = 0;
    for (int k = 0; k < kStocks; ++k) sum += Run(ind, m.Stock(k), m.Columns(k), 0, kBars);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EngineMa20)->Unit(benchmark::kMillisecond);

// The same where the caller keeps no columns: every run reads the close out of the records.
void BM_EngineMa20FromRecords(benchmark::State& state) {
  const Market& m = TheMarket();
  CQRIndBase ind = Compiled("M", "", "MA(CLOSE,20)");
  for (auto _ : state) {
    double sum = 0;
    for (int k = 0; k < kStocks; ++k) sum += Run(ind, m.Stock(k), nullptr, 0, kBars);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EngineMa20FromRecords)->Unit(benchmark::kMillisecond);

// The three sets: MACD, KDJ and MA5/10/20.
struct EngineSet {
  CQRIndBase macd = System("MACD");
  CQRIndBase kdj = System("KDJ");
  CQRIndBase ma = Compiled("MA3", "", "MA5:MA(CLOSE,5);MA10:MA(CLOSE,10);MA20:MA(CLOSE,20);");
  double Run(const uint8_t* bars, calc::BarColumns* columns, int first, int last, uint32_t key) {
    return ::Run(macd, bars, columns, first, last, key) + ::Run(kdj, bars, columns, first, last, key) +
           ::Run(ma, bars, columns, first, last, key);
  }
};

void BM_EngineSet(benchmark::State& state) {
  Market& m = TheMarket();
  EngineSet set;
  for (auto _ : state) {
    double sum = 0;
    for (int k = 0; k < kStocks; ++k) sum += set.Run(m.Stock(k), m.Columns(k), 0, kBars, static_cast<uint32_t>(k));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EngineSet)->Unit(benchmark::kMillisecond);

// A quote-list refresh: the same column objects run the last bar of every stock, as on every
// refresh after the first.
void BM_EngineSetLastBar(benchmark::State& state) {
  Market& m = TheMarket();
  EngineSet set;
  for (auto _ : state) {
    double sum = 0;
    for (int k = 0; k < kStocks; ++k) sum += set.Run(m.Stock(k), m.Columns(k), kBars - 1, kBars, static_cast<uint32_t>(k));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EngineSetLastBar)->Unit(benchmark::kMillisecond);

// The same where the caller keeps no columns: the bars each run needs are read out of the records.
void BM_EngineSetLastBarFromRecords(benchmark::State& state) {
  const Market& m = TheMarket();
  EngineSet set;
  for (auto _ : state) {
    double sum = 0;
    for (int k = 0; k < kStocks; ++k) sum += set.Run(m.Stock(k), nullptr, kBars - 1, kBars, static_cast<uint32_t>(k));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EngineSetLastBarFromRecords)->Unit(benchmark::kMillisecond);

// The first refresh: fresh objects that have run no stock before.
void BM_EngineSetLastBarFirstRefresh(benchmark::State& state) {
  Market& m = TheMarket();
  const EngineSet prepared;
  for (auto _ : state) {
    EngineSet set = prepared;
    double sum = 0;
    for (int k = 0; k < kStocks; ++k) sum += set.Run(m.Stock(k), m.Columns(k), kBars - 1, kBars, static_cast<uint32_t>(k));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EngineSetLastBarFirstRefresh)->Unit(benchmark::kMillisecond);

// Hand-written loops over the same columns computing the same lines into arrays of their own.
struct HandSet {
  const double *c = nullptr, *h = nullptr, *l = nullptr;
  std::vector<double> ema12, ema26, dif, dea, macd, rsv, k, d, j, ma5, ma10, ma20;
  HandSet() {
    for (auto* v : {&ema12, &ema26, &dif, &dea, &macd, &rsv, &k, &d, &j, &ma5, &ma10, &ma20}) v->resize(kBars);
  }
  static void Ema(const double* x, double a, std::vector<double>& y) {
    y[0] = x[0];
    for (int i = 1; i < kBars; ++i) y[i] = a * x[i] + (1 - a) * y[i - 1];
  }
  static void Ma(const double* x, int n, std::vector<double>& y) {
    double s = 0;
    for (int i = 0; i < kBars; ++i) {
      s += x[i];
      if (i >= n) s -= x[i - n];
      y[i] = i >= n - 1 ? s / n : NAN;
    }
  }
  double Run(Market& m, int stock) {
    c = m.Field(stock, calc::BarField::kClose);
    h = m.Field(stock, calc::BarField::kHigh);
    l = m.Field(stock, calc::BarField::kLow);
    Ema(c, 2.0 / 13, ema12);
    Ema(c, 2.0 / 27, ema26);
    for (int i = 0; i < kBars; ++i) dif[i] = ema12[i] - ema26[i];
    Ema(dif.data(), 2.0 / 10, dea);
    for (int i = 0; i < kBars; ++i) macd[i] = (dif[i] - dea[i]) * 2;
    for (int i = 0; i < kBars; ++i) {
      double hi = h[i], lo = l[i];
      for (int t = std::max(0, i - 8); t < i; ++t) {
        hi = std::max(hi, h[t]);
        lo = std::min(lo, l[t]);
      }
      rsv[i] = (c[i] - lo) / (hi - lo) * 100;
    }
    Ema(rsv.data(), 1.0 / 3, k);
    Ema(k.data(), 1.0 / 3, d);
    for (int i = 0; i < kBars; ++i) j[i] = 3 * k[i] - 2 * d[i];
    Ma(c, 5, ma5);
    Ma(c, 10, ma10);
    Ma(c, 20, ma20);
    return macd[kBars - 1] + j[kBars - 1] + ma20[kBars - 1];
  }
};

void BM_HandSet(benchmark::State& state) {
  Market& m = TheMarket();
  HandSet set;
  for (auto _ : state) {
    double sum = 0;
    for (int k = 0; k < kStocks; ++k) sum += set.Run(m, k);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_HandSet)->Unit(benchmark::kMillisecond);

void BM_HandMa20(benchmark::State& state) {
  Market& m = TheMarket();
  std::vector<double> y(kBars);
  for (auto _ : state) {
    double sum = 0;
    for (int k = 0; k < kStocks; ++k) {
      HandSet::Ma(m.Field(k, calc::BarField::kClose), 20, y);
      sum += y[kBars - 1];
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_HandMa20)->Unit(benchmark::kMillisecond);

// An optimisation: a two-parameter MA-cross system over one stock's 4,000 bars, 10,000
// combinations through the expression reader (one compile).
void BM_ReaderOptimisation(benchmark::State& state) {
  const Market& m = TheMarket();
  CQRIndBase ind = Compiled("X", "S(1,100,5,1);L(101,200,120,1)",
                            "ENTERLONG:CROSS(MA(C,S),MA(C,L));EXITLONG:CROSS(MA(C,L),MA(C,S));");
  ind.m_pBars = m.Stock(0);
  ind.m_nBarCount = ind.m_nEndBar = kBars;
  ind.Alloc(kBars);
  const int combos = CombinationCount(ind.m_arrParam);
  std::vector<double> table(static_cast<std::size_t>(combos) * 2);
  g_GetArrayBuffer(ind.m_arrParam, table.data(), table.size(), 0);
  for (auto _ : state) {
    CNewExpReaderBase reader;
    reader.DoAlloc(kBars);
    reader.m_pFormula = &ind;
    reader.LoadElementData();
    double sum = 0;
    for (int k = 0; k < combos; ++k) {
      ind.m_arrParam[0].SetValue(table[static_cast<std::size_t>(2 * k)]);
      ind.m_arrParam[1].SetValue(table[static_cast<std::size_t>(2 * k + 1)]);
      ind.Change();
      reader.SetExpNeedCalc();
      reader.SetElementCalcLength();
      reader.DoCalc(0);
      sum += ind.m_arrExp[0].m_pValue[kBars - 1];
    }
    reader.FreeElementData();
    benchmark::DoNotOptimize(sum);
  }
  state.counters["combinations"] = combos;
}
BENCHMARK(BM_ReaderOptimisation)->Unit(benchmark::kMillisecond);

// A whole-market screen: a three-condition formula on the last of 1,000 bars of 5,000 stocks,
// on two threads, each with its own copy of the formula.
void BM_Screen(benchmark::State& state) {
  const Market& m = TheMarket();
  constexpr int kScreenBars = 1000;
  const CQRIndBase formula =
      Compiled("XG", "", "C>MA(C,20) AND V>MA(V,5)*1.2 AND COUNT(C>REF(C,1),10)>=5;");
  for (auto _ : state) {
    int hits[2] = {0, 0};
    auto work = [&](int part) {
      CQRIndBase ind = formula;
      for (int k = part; k < kStocks; k += 2) {
        ind.m_nStockKey = static_cast<uint32_t>(k);
        ind.m_pBars = m.Stock(k);
        ind.m_nBarCount = ind.m_nEndBar = kScreenBars;
        ind.Alloc(kScreenBars);
        ind.Calc(kScreenBars - 1, kScreenBars);
        hits[part] += ind.m_arrExp[0].m_pValue[kScreenBars - 1] != 0;
      }
    };
    std::thread other(work, 1);
    work(0);
    other.join();
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_Screen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
