/*
 * Binds a formula to a stock and a bar array and supplies the calculation with quotes, finance
 * data, parameter values and bars of other periods. Prepare compiles the formula, Run calculates
 * over the caller's bars, and Finish lets go of the goods. The goods pointer is either counted,
 * when set by SetStockKey, or borrowed, when set by BindGoods or copied, and m_counted tells
 * which.
 */
#include "formula/StockInd.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "calc/BarRecords.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "formula/IndLibrary.h"
#include "net/series/BarSeries.h"

namespace {

constexpr int kNoField = -9999;
constexpr int16_t kMinutes = 3;
constexpr int16_t kDays = 4;

bool IsBarKind(int16_t period) { return period == kMinutes || period == kDays; }

// Merged bars in a new array from the general allocator, which the engine frees; none when empty.
void HandOver(const std::vector<CKLineBar>& merged, void*& bars, int& count) {
  // On an empty result or a failed allocation count is 0 and bars keeps what it held, so count has
  // to be tested first.
  count = 0;
  if (merged.empty()) return;
  void* p = std::malloc(merged.size() * sizeof(CKLineBar));
  if (p == nullptr) return;
  std::memcpy(p, merged.data(), merged.size() * sizeof(CKLineBar));
  bars = p;
  count = static_cast<int>(merged.size());
}

// Goods field ids of the quote items 3..58.
constexpr std::array<int, 56> kDynaFields = {
    0,    1,    2,    3,    4,    500,  507,  501,  -101, -120, -145, -140, -180, -502,  // 3..16
    -160, 502,  503,  6,    7,    506,  -500, -141, 611,  612,  613,  111,  112,  113,   // 17..30
    610,  609,  608,  6,    6,    113,  -162, 509,  -161, -102, 614,  114,  607,  107,   // 31..44
    kNoField, kNoField, kNoField, 615, 115, 606, 106, 5, -501, 8, 9, -601, -602, -164,   // 45..58
};

}  // namespace

// The copy borrows the goods pointer without adding a reference, so something else must keep the
// goods alive while the copy uses it.
CStockInd::CStockInd(const CStockInd& o) : CQRIndBase(o), m_goods(o.m_goods) {}

CStockInd& CStockInd::operator=(const CStockInd& o) {
  if (this == &o) return *this;
  CQRIndBase::operator=(o);
  // Must come before m_goods changes, because it releases the goods that m_goods still points to.
  ReleaseCounted();
  m_goods = o.m_goods;
  return *this;
}

CStockInd::~CStockInd() { ReleaseCounted(); }

void CStockInd::ReleaseCounted() {
  if (m_counted && m_goods != nullptr) m_goods->Release();
  // Cleared so that a second call, or the destructor, does not release the same reference again.
  // m_goods is left for the caller to replace.
  m_counted = false;
}

void CStockInd::SetStockKey(uint32_t key) {
  m_nStockKey = key;
  CGoods* goods = GoodsFind(key);
  // The same goods keeps its present state, counted or borrowed, so no second reference is taken.
  if (goods == m_goods) return;
  ReleaseCounted();
  m_goods = goods;
  if (m_goods != nullptr) {
    m_goods->AddRef();
    m_counted = true;
  }
}

// Takes no reference: the caller keeps the goods alive until Finish or another bind replaces it.
void CStockInd::BindGoods(CGoods* goods) {
  m_nStockKey = goods != nullptr ? goods->GetId() : 0;
  if (goods == m_goods) return;
  ReleaseCounted();
  m_goods = goods;
}

// The order matters. Stock, period and multiplier are part of the key GetParamValue searches with,
// Str2Param has to fill m_arrParam before values can be set, and the values are in place before
// Str2Exp compiles the expressions. An override of 10 beats a stock value of 20 and a default of
// 5.
int CStockInd::Prepare(uint32_t key, int16_t period, int16_t multiplier, const CParamOverrideArray* overrides) {
  SetStockKey(key);
  m_nPeriod = period;
  m_nMultiplier = multiplier;
  std::string message;
  int start = 0, end = 0;
  Str2Param(m_strParam, message, start, end);
  for (int i = 0; i < static_cast<int>(m_arrParam.size()); ++i) {
    CQRParam& param = m_arrParam[static_cast<std::size_t>(i)];
    const int k = overrides != nullptr ? overrides->Find(param.m_strName) : -1;
    param.SetValue(k >= 0 ? (*overrides)[k].value : GetParamValue(i));
  }
  return Str2Exp(m_strExp, message, start, end);
}

int CStockInd::Run(CGoods* goods, const void* bars, int count, int first, int last, uint64_t version, int onlyLine) {
  BindGoods(goods);
  m_pBars = bars;
  m_nBarCount = count;
  m_nFirstBar = 0;
  m_nEndBar = count;
  m_nDataVersion = version;
  Alloc(count);
  // last is inclusive but Calc's end is not: bars 0 to 99 are passed as Calc(0, 100, onlyLine).
  // The bars are not copied here.
  return Calc(first, last + 1, onlyLine);
}

void CStockInd::Finish() {
  Change();
  BindGoods(nullptr);
}

CGoods* CStockInd::FindGoods(uint32_t key) {
  if (m_goods != nullptr && key == m_nStockKey) return m_goods;
  if (m_cached != nullptr && key == m_cachedKey) return m_cached;
  CGoods* goods = GoodsFind(key);
  // Only a hit is remembered, so a stock missing now is searched for again at the next call.
  if (goods != nullptr) {
    m_cached = goods;
    m_cachedKey = key;
  }
  return goods;
}

// Items 3 to 58 index the table from 0, so item 58 reads entry 55. Items 66, 67 and 68 give -201,
// -202 and -203, and the rest give kNoField.
int CStockInd::DynaInfoField(int item) {
  if (item >= 3 && item <= 58) return kDynaFields[static_cast<std::size_t>(item - 3)];
  if (item >= 66 && item <= 68) return -201 - (item - 66);
  return kNoField;
}

double CStockInd::GetDynaInfo(uint32_t key, int item) {
  CGoods* goods = FindGoods(key);
  return goods != nullptr ? goods->GetFieldDouble(DynaInfoField(item)) : 0.0;
}

double CStockInd::GetFinance(uint32_t key, int index) {
  CGoods* goods = FindGoods(key);
  return goods != nullptr ? goods->jbm.GetDouble(index) : 0.0;
}

double CStockInd::GetFloatLots(uint32_t key) {
  CGoods* goods = FindGoods(key);
  if (goods == nullptr) return 0.0;
  const int lot = GetLotSize(key);
  // The test keeps a lot size of 0 out of the division. With a lot of 100, a field value of
  // 1000000 gives 100.
  return lot > 0 ? goods->GetFieldDouble(505) * 0.01 / lot : 0.0;
}

uint8_t CStockInd::GetStockKind(uint32_t key) {
  CGoods* goods = FindGoods(key);
  return goods != nullptr ? goods->kind : 10;
}

int16_t CStockInd::GetTodayMinuteNo(uint32_t key, uint32_t minuteTime) {
  // The time is yymmddhhmm: 2403150931 gives 240315, and adding 20000000 makes it 20240315,
  // comparable with the trading date. The remainder 931 is the time of day. A bar of another day
  // returns 0.
  const uint32_t day = minuteTime / 10000 + 20000000;
  if (day != GetMarketClock().tradingDate.load()) return 0;
  return static_cast<int16_t>(TimeToMinute(static_cast<int>(minuteTime % 10000), key / 1000000) + 1);
}

double CStockInd::GetLimitRatio(uint32_t key) {
  CGoods* goods = FindGoods(key);
  return goods != nullptr ? goods->limitRatio : 0.1;
}

int CStockInd::HasStock(uint32_t key) { return FindGoods(key) != nullptr ? 1 : 0; }

// The own bars merged into the period, or the bars of a temporary series where the period code
// differs (GetMergedBars).
void CStockInd::GetPeriodBars(int16_t period, int16_t multiplier, void*& bars, int& count) {
  if (!IsBarKind(m_nPeriod) || !IsBarKind(period) || m_goods == nullptr || m_pBars == nullptr) return;
  // The calculation range is cut to the bars that exist, so the merge is never given an index
  // outside the array.
  const int first = std::max(0, m_nFirstBar);
  const int end = std::min(m_nBarCount, m_nEndBar);
  HandOver(GetMergedBars(*m_goods, static_cast<const CKLineBar*>(m_pBars), m_nBarCount, m_nPeriod, first, end, period,
                         multiplier),
           bars, count);
}

// Another stock's bars: those of a temporary series of the period.
void CStockInd::GetStockPeriodBars(uint32_t key, int16_t period, int16_t multiplier, void*& bars, int& count) {
  CGoods* goods = IsBarKind(period) ? FindGoods(key) : nullptr;
  if (goods == nullptr) return;
  // No own bars are passed, since m_pBars belongs to the bound stock and not to the one asked for.
  HandOver(GetMergedBars(*goods, nullptr, 0, period, 0, 0, period, multiplier), bars, count);
}

std::unique_ptr<CNewExpReaderBase> CStockInd::CreateExpReader() { return std::make_unique<CStockExpReader>(); }

// The alternative parameters are stored under the negated class, so a class 2 formula has its
// second set under -2. The index is not checked here; the callers do that.
CParamValue CStockInd::ParamKey(int i) const {
  CParamValue key;
  key.m_nClass = static_cast<int16_t>(m_bAltParam != 0 ? -m_group.m_nClass : m_group.m_nClass);
  key.m_strIndName = m_strName;
  key.m_strParamName = m_arrParam[static_cast<std::size_t>(i)].m_strName;
  key.m_nPeriod = m_nPeriod;
  key.m_nMultiplier = m_nMultiplier;
  return key;
}

// Searches from the most specific source to the least: the value set on the parameter, the stock's
// own, the global one, the default. With 20 stored for the stock, 30 globally and a default of 5
// the result is 20, and without a bound stock it is 30.
double CStockInd::GetParamValue(int i) {
  if (i < 0 || i >= static_cast<int>(m_arrParam.size())) return 0.0;
  const CQRParam& param = m_arrParam[static_cast<std::size_t>(i)];
  if (param.m_bSetValue != 0) return param.m_dValue;
  const CParamValue key = ParamKey(i);
  if (m_goods != nullptr) {
    // Workers read the stock's values while the chart stores them: both under the record's lock.
    std::lock_guard guard(m_goods->lock);
    const auto& list = m_goods->params;
    auto it = std::lower_bound(list.begin(), list.end(), key);
    if (it != list.end() && *it == key) return it->m_dValue;
  }
  double value = 0;
  // The goods lock has ended with the block above, so it is not held together with the library's
  // lock taken here. Code that holds IndLibrary().Lock() must not call this method.
  if (IndLibrary().FindGlobalParamValue(key, value)) return value;
  return param.m_dDefault;
}

// Stores the value in the stock's sorted list and leaves m_arrParam alone, so GetParamValue
// returns it only while the parameter's m_bSetValue is 0.
void CStockInd::SetStockParam(int i, double value) {
  if (i < 0 || i >= static_cast<int>(m_arrParam.size()) || m_goods == nullptr) return;
  CParamValue entry = ParamKey(i);
  entry.m_dValue = value;
  std::lock_guard guard(m_goods->lock);
  InsertParamValue(m_goods->params, entry);
}

int CStockInd::AddCheckedLine(const std::string& text, std::string& error) {
  CStockExpReader reader;
  CQRExp line;
  line.m_strName = "__Temp__";
  line.m_nID = -1;
  line.m_strText = text;
  double errorPos = 0.0;
  uint8_t flag = 1;
  // Anything but 0 means the text was rejected, and the line is not added. On success the new line
  // goes last: with three lines present the returned index is 3.
  if (reader.CheckExp(*this, line, &errorPos, error, &flag) != 0) return -1;
  m_arrExp.push_back(line);
  return static_cast<int>(m_arrExp.size()) - 1;
}

int CStockExpReader::StockExists(uint32_t key) { return GoodsFind(key) != nullptr ? 1 : 0; }

// Searches class 0 only and returns a copy the caller owns, so the library may change while the
// expression is being read.
std::unique_ptr<CQRIndBase> CStockExpReader::FindFormula(const std::string& name) {
  CStockInd found;
  if (!IndLibrary().CopyFormula(0, name, found)) return nullptr;
  return std::make_unique<CStockInd>(found);
}
