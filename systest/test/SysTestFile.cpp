/*
 * Stores a test in a binary buffer and restores it, with Save and Load moving that buffer to and
 * from disk. The tag at the front picks one of two layouts, which differ in the width of counts,
 * stock indexes and sell bars; the narrow one is written when all of these fit. Nothing in the
 * stream names a field, so a read must follow the order and width of its write. The test days and
 * the step counts are worked out again while reading.
 */
#include <cstdint>

#include "calc/model/StreamIO.h"
#include "core/streams/Buffer.h"
#include "core/streams/BufferNumbers.h"
#include "systest/test/SysTest.h"

using calc::ReadF64;
using calc::WriteF64;

namespace {

// Counts stop at 32767 because ReadCount takes a narrow one as signed; stock indexes and sell bars
// are read back without that cast and may use all 16 bits.
constexpr std::uint32_t kNarrowCount = 32767;
constexpr std::uint32_t kNarrowIndex = 65535;

// The narrow branch cuts n to 16 bits and relies on FitsNarrowFile having checked it first: a
// count of 40000 would come back as -25536 and so read as none.
void WriteCount(CBuffer& b, std::size_t n, bool wide) {
  if (wide)
    b.WriteInt(static_cast<std::uint32_t>(n));
  else
    b.WriteShort(static_cast<std::uint16_t>(n));
}

// A narrow count is signed 16 bits: a negative one reads as none.
std::uint32_t ReadCount(CBuffer& b, bool wide) {
  if (wide) return b.ReadInt();
  const auto n = static_cast<std::int16_t>(b.ReadShort());
  return n < 0 ? 0 : static_cast<std::uint32_t>(n);
}

void WriteTransactions(CBuffer& b, const CSysTestTransactionArray& list, bool wide) {
  WriteCount(b, list.items.size(), wide);
  for (const CSysTestTransaction& t : list.items) t.Write(b, wide);
}

// Going through InsertSorted keeps the list's order and uniqueness whatever order the file has.
// Entries are added one by one, so those before a cut in the data survive it.
void ReadTransactions(CBuffer& b, CSysTestTransactionArray& list, bool wide) {
  const std::uint32_t n = ReadCount(b, wide);
  for (std::uint32_t i = 0; i < n; ++i) {
    CSysTestTransaction t;
    t.Read(b, wide);
    list.InsertSorted(t);
  }
}

// Only the count depends on the layout: the numbers in a result have the same width in both.
void WriteResults(CBuffer& b, const std::vector<CSysTestStockResult>& list, bool wide) {
  WriteCount(b, list.size(), wide);
  for (const CSysTestStockResult& r : list) r.Write(b);
}

void ReadResults(CBuffer& b, std::vector<CSysTestStockResult>& list, bool wide) {
  const std::uint32_t n = ReadCount(b, wide);
  for (std::uint32_t i = 0; i < n; ++i) {
    CSysTestStockResult r;
    r.Read(b);
    list.push_back(std::move(r));
  }
}

// A negative index or bar also calls for the wide layout, since -1 cut to 16 bits would come back
// as 65535.
bool TransactionsFit(const CSysTestTransactionArray& list) {
  if (list.items.size() > kNarrowCount) return false;
  for (const CSysTestTransaction& t : list.items)
    if (t.stockIndex < 0 || t.stockIndex > static_cast<std::int32_t>(kNarrowIndex) || t.sellBar < 0 ||
        t.sellBar > static_cast<std::int32_t>(kNarrowIndex))
      return false;
  return true;
}

}  // namespace

// The fields used only by open positions are left out, so a transaction read back has them at
// their defaults.
void CSysTestTransaction::Write(CBuffer& b, bool wide) const {
  if (wide)
    b.WriteInt(static_cast<std::uint32_t>(stockIndex));
  else
    b.WriteShort(static_cast<std::uint16_t>(stockIndex));
  b.WriteInt(stockId);
  b.WriteString(name);
  b.WriteByte(kind);
  b.WriteInt(date);
  if (wide)
    b.WriteInt(static_cast<std::uint32_t>(sellBar));
  else
    b.WriteShort(static_cast<std::uint16_t>(sellBar));
  WriteF64(b, price);
  b.WriteInt(shares);
  WriteF64(b, cost);
  WriteF64(b, profit);
}

void CSysTestTransaction::Read(CBuffer& b, bool wide) {
  stockIndex = wide ? ReadI32(b) : b.ReadShort();
  stockId = b.ReadInt();
  b.ReadString(name);
  kind = b.ReadByte();
  date = b.ReadInt();
  sellBar = wide ? ReadI32(b) : b.ReadShort();
  price = ReadF64(b);
  shares = b.ReadInt();
  cost = ReadF64(b);
  profit = ReadF64(b);
}

// The value lists here and in Read must name the same fields in the same order. Swapping two of
// one type in only one of them would still load without an error, but with the values exchanged.
// The shares held, the last buy amount and the bars are not written.
void CSysTestStockResult::Write(CBuffer& b) const {
  b.WriteInt(stockId);
  b.WriteString(name);
  for (double v : {initialCapital, turnover, fees, netProfit, grossProfit, grossLoss, largestWin, largestLoss,
                   largestFloatingProfit, largestFloatingLoss})
    WriteF64(b, v);
  for (std::int32_t v : {signalCount, winningTrades, losingTrades, longestWinningRun, longestLosingRun, testedBars,
                         reserved, winningHoldingBars, losingHoldingBars})
    b.WriteInt(static_cast<std::uint32_t>(v));
  for (double v : {shareBars, averageHolding, largestHolding, exposureBars, averageExposure, largestExposure})
    WriteF64(b, v);
  b.WriteInt(static_cast<std::uint32_t>(targetHits));
  for (std::int32_t v : successCounts) b.WriteInt(static_cast<std::uint32_t>(v));
  b.WriteInt(static_cast<std::uint32_t>(currentWinningRun));
  b.WriteInt(static_cast<std::uint32_t>(currentLosingRun));
  WriteF64(b, buyAndHold);
}

void CSysTestStockResult::Read(CBuffer& b) {
  stockId = b.ReadInt();
  b.ReadString(name);
  for (double* v : {&initialCapital, &turnover, &fees, &netProfit, &grossProfit, &grossLoss, &largestWin, &largestLoss,
                    &largestFloatingProfit, &largestFloatingLoss})
    *v = ReadF64(b);
  for (std::int32_t* v : {&signalCount, &winningTrades, &losingTrades, &longestWinningRun, &longestLosingRun, &testedBars,
                          &reserved, &winningHoldingBars, &losingHoldingBars})
    *v = ReadI32(b);
  for (double* v : {&shareBars, &averageHolding, &largestHolding, &exposureBars, &averageExposure, &largestExposure})
    *v = ReadF64(b);
  targetHits = ReadI32(b);
  for (std::int32_t& v : successCounts) v = ReadI32(b);
  currentWinningRun = ReadI32(b);
  currentLosingRun = ReadI32(b);
  buyAndHold = ReadF64(b);
}

// The width is chosen for the file as a whole: a single oversized list or index, even inside one
// optimisation run, makes every count wide.
bool CSysTest::FitsNarrowFile() const {
  const auto fits = [](std::size_t n) { return n <= kNarrowCount; };
  if (!fits(m_arrStockIds.size()) || !fits(m_arrOptParams.size()) || !fits(m_arrResults.size()) ||
      !fits(m_arrRuns.size()) || !TransactionsFit(m_arrTransactions))
    return false;
  for (const CSysTestRun& run : m_arrRuns)
    if (!fits(run.values.size()) || !fits(run.results.size()) || !TransactionsFit(run.transactions)) return false;
  return true;
}

void CSysTest::WriteTest(CBuffer& b) const {
  // The width has to be settled before anything is written, because the tag that announces it
  // comes first.
  const bool wide = !FitsNarrowFile();
  b.WriteString(wide ? kTag21 : kTag20);
  CIndCondition::Write(b);
  b.WriteString(m_strGroupName);
  b.WriteInt(m_nStartDate);
  b.WriteInt(m_nEndDate);
  b.WriteByte(m_bNoForcedClose);
  b.WriteShort(m_nMoneyMode);
  WriteF64(b, m_dMoneyValue);
  b.WriteShort(m_nRepeatMode);
  WriteF64(b, m_dRepeatValue);
  b.WriteByte(m_bIgnore);
  b.WriteInt(m_nIgnoreBars);
  m_closeConditions.Write(b);
  b.WriteShort(m_bWholeMarket);
  b.WriteInt(m_nMaxHoldings);
  b.WriteShort(m_bPerBuyLimit);
  b.WriteInt(m_nMaxPerBuy);
  b.WriteInt(m_nInitialCapital);
  WriteCount(b, m_arrStockIds.size(), wide);
  for (std::uint32_t id : m_arrStockIds) b.WriteInt(id);
  WriteCount(b, m_arrOptParams.size(), wide);
  for (const CQRParam& p : m_arrOptParams) p.Write(b);
  b.WriteInt(m_nRunCount);
  WriteTransactions(b, m_arrTransactions, wide);
  WriteResults(b, m_arrResults, wide);
  WriteCount(b, m_arrRuns.size(), wide);
  for (const CSysTestRun& run : m_arrRuns) {
    WriteCount(b, run.values.size(), wide);
    for (double v : run.values) WriteF64(b, v);
    WriteTransactions(b, run.transactions, wide);
    WriteResults(b, run.results, wide);
  }
}

void CSysTest::ReadTest(CBuffer& b) {
  // The lists are emptied first because reading appends to them. The settings are overwritten only
  // as they are reached, so those beyond a cut keep the values they had before the call.
  m_arrStockIds.clear();
  m_arrOptParams.clear();
  m_arrTransactions.items.clear();
  m_arrResults.clear();
  m_arrRuns.clear();
  CReadModeScope scope(b);
  try {
    std::string tag;
    b.ReadString(tag);
    // An unknown tag ends the read with the lists empty and the settings untouched.
    if (tag != kTag20 && tag != kTag21) return;
    const bool wide = tag == kTag21;
    CIndCondition::Read(b);
    b.ReadString(m_strGroupName);
    m_nStartDate = b.ReadInt();
    m_nEndDate = b.ReadInt();
    // The days are not in the file. Working them out as soon as both dates are known keeps them in
    // step even if the data ends further on.
    CalcTestDays();
    m_bNoForcedClose = b.ReadByte();
    m_nMoneyMode = b.ReadShort();
    m_dMoneyValue = ReadF64(b);
    m_nRepeatMode = b.ReadShort();
    m_dRepeatValue = ReadF64(b);
    m_bIgnore = b.ReadByte();
    m_nIgnoreBars = b.ReadInt();
    m_closeConditions.Read(b);
    m_bWholeMarket = b.ReadShort();
    m_nMaxHoldings = b.ReadInt();
    m_bPerBuyLimit = b.ReadShort();
    m_nMaxPerBuy = b.ReadInt();
    m_nInitialCapital = b.ReadInt();
    for (std::uint32_t n = ReadCount(b, wide); n > 0; --n) m_arrStockIds.push_back(b.ReadInt());
    for (std::uint32_t n = ReadCount(b, wide); n > 0; --n) {
      CQRParam p;
      p.Read(b);
      m_arrOptParams.push_back(p);
    }
    // This also fills in the step count of each parameter. The stored run count must still be read
    // to move past it, but the product wins where the two differ.
    const std::uint32_t product = CountRuns(m_arrOptParams);
    m_nRunCount = b.ReadInt();
    if (m_nRunCount != product) m_nRunCount = product;
    ReadTransactions(b, m_arrTransactions, wide);
    ReadResults(b, m_arrResults, wide);
    for (std::uint32_t n = ReadCount(b, wide); n > 0; --n) {
      CSysTestRun run;
      for (std::uint32_t m = ReadCount(b, wide); m > 0; --m) run.values.push_back(ReadF64(b));
      ReadTransactions(b, run.transactions, wide);
      ReadResults(b, run.results, wide);
      // A run is added only once its values, transactions and results are all read, so a cut
      // inside a run drops that run whole and keeps the ones before it.
      m_arrRuns.push_back(std::move(run));
    }
  } catch (const CStreamError& e) {
    // A file cut short keeps what was read before the cut.
    if (!e.IsShortData()) throw;
  }
}

void CSysTest::Save(const std::string& path) const {
  CBuffer b;
  WriteTest(b);
  b.SaveFile(path);
}

// ReadTest does the clearing, so an error thrown by LoadFile leaves the test as it was.
void CSysTest::Load(const std::string& path) {
  CBuffer b;
  b.LoadFile(path);
  ReadTest(b);
}
