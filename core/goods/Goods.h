#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/goods/BarRecords.h"
#include "core/goods/Fundamentals.h"
#include "core/goods/GoodsSeries.h"
#include "core/goods/OrderQueue.h"
#include "core/goods/ParamValues.h"
#include "core/goods/QuoteSnapshot.h"
#include "core/goods/SecurityId.h"
#include "core/streams/CompactNumber.h"
#include "platform/sys/CriticalSection.h"

class CBuffer;

// Per-minute and breadth values of a quote that carries detail values; owned by its record.
struct CGoodsL2Detail {
  CompactNumber minuteRun1[241];
  CompactNumber minuteRun2[241];
  std::uint8_t valueCount = 0;
  std::uint32_t values[10] = {};
  std::uint16_t rising = 0, flat = 0, falling = 0;
  std::uint16_t breadth[3] = {};

  void Clear() { *this = CGoodsL2Detail{}; }
};

// Category flags: the masks of the system boards.
enum GoodsCategory : std::uint32_t {
  kCatShIndex = 0x1,
  kCatShA = 0x2,
  kCatShB = 0x4,
  kCatShFund = 0x8,
  kCatShBond = 0x10,
  kCatShConvertible = 0x20,
  kCatShRepo = 0x40,
  kCatShST = 0x80,
  kCatShN = 0x200,
  kCatShOther = 0x400,
  kCatSz4 = 0x800,
  kCatSzIndex = 0x1000,
  kCatSzA = 0x2000,
  kCatSzB = 0x4000,
  kCatSzFund = 0x8000,
  kCatSzBond = 0x10000,
  kCatSzConvertible = 0x20000,
  kCatSzST = 0x40000,
  kCatSzN = 0x100000,
  kCatConceptBoard = 0x200000,
  kCatIndustryBoard = 0x400000,
  kCatRegionBoard = 0x800000,
  kCatCustomIndex = 0x1000000,
  kCatSme = 0x2000000,
  kCatWarrant = 0x4000000,
  kCatHongKong = 0x8000000,
  kCatChiNext = 0x10000000,
  kCatSzOther = 0x20000000,
  kCatFutures = 0x40000000,
};
constexpr std::uint32_t kCatAShares = kCatShA | kCatSzA | kCatSme | kCatChiNext;

// The version of the goods file's records when written.
constexpr int kGoodsFileVersion = 25;

// 涨停 stored as this means the stock has no price limit.
constexpr std::uint32_t kNoPriceLimit = 999999990;

// The record of one security. Writers of quote fields, of the series cache and of the reference
// count hold `lock`; readers of single fields take no lock.
class CGoods {
 public:
  CGoods();
  ~CGoods();
  CGoods(const CGoods&) = delete;
  CGoods& operator=(const CGoods&) = delete;

  // Identity.
  SecurityId GetId() const { return MakeSecurityId(market, code); }
  std::string GetName() const;
  // The 8 name bytes up to the first zero (GBK).
  std::string GetNameBytes() const;
  void SetName(std::string_view utf8);
  std::string GetCodeText() const { return FormatCodeText(market, code); }
  std::string GetCode6() const;
  std::string GetMarketFolder() const { return ::GetMarketFolder(market); }
  std::string GetStatusLetters() const;
  std::string GetIndustryName() const;
  void GetTradingStates(std::vector<std::string>& out) const;
  std::string GetPhaseName() const;
  std::int32_t GetGrade() const { return grade; }
  std::string GetGradeText() const;
  bool HasLastPrice() const { return last != 0; }

  bool IsIndex() const { return IsIndexId(GetId()); }
  bool IsThreeDecimalPrice() const { return ::IsThreeDecimalPrice(GetId()); }
  bool IsWarrant() const { return IsWarrantId(GetId()); }
  bool IsFutures() const { return market == kMarketFutures; }
  bool IsHongKong() const { return market == kMarketHongKong || market == kMarketHongKong2; }
  bool IsBoard() const { return market == kMarketBoard; }
  int GetPriceFormat() const { return ::GetPriceFormat(GetId()); }
  int GetPriceDivisor() const { return ::GetPriceDivisor(GetId()); }
  int GetAmountUnit() const { return ::GetAmountUnit(GetId()); }
  int GetLotSize() const { return ::GetLotSize(GetId()); }
  std::uint32_t GetPriceScale() const;
  std::uint32_t GetRefPrice() const;
  double GetBarAvgPrice(const CKLineBar& bar) const;

  // Kind byte, category flags and price-limit ratio from id and name.
  void Classify();
  // Pinyin abbreviations of the name for the keyboard search.
  void BuildPinyin();

  // Users of the record; the parameter list is loaded at the first and saved at the last.
  void AddRef();
  void Release();
  // The per-stock parameter file: shared folder + Self\<market folder>\Tool\<code>.par.
  std::string GetParamFilePath() const;
  // Per-stock files of the shared folder; src names an information source folder (none for
  // the empty source and the home source).
  std::string GetBaseInfoPath(std::string_view src) const;
  std::string GetF10Path(std::string_view src) const;
  std::string GetInfo1Path(std::string_view src, bool hidden) const;
  std::string GetInfo2Path(std::string_view src, bool hidden) const;
  std::string GetToolFilePath(int n) const;
  std::string GetRelationFilePath() const;

  // The record in the goods file, in the form of a version (kGoodsFileVersion when written).
  // Read takes the fields of its version, the others keep their values; then it classifies the
  // record, builds its abbreviations and takes its fundamentals. A short buffer throws the
  // stream's error, with the fields read before kept.
  void Write(CBuffer& buffer, int version) const;
  void Read(CBuffer& buffer, int version);
  void LoadParams();
  void SaveParams();

  // Series cache.
  CGoodsSeries* GetSeries(std::uint16_t kind, std::int16_t period, std::uint8_t subKey, std::uint32_t key);
  CGoodsSeries* CreateTempSeries(std::uint16_t kind, std::int16_t period, std::uint8_t subKey);
  CGoodsSeries* CreateKind5Series(std::uint32_t value);
  void ReleaseSeries(CGoodsSeries* series);
  void ReleaseAllSeries();
  void NotifySeries();
  std::size_t GetSeriesCount() const { return m_series.size(); }
  CGoodsSeries* GetCachedSeries(std::size_t i) const;

  // Fundamentals.
  void LoadFundamentals();
  void SetFundamentals(const CJbmRecord& record);
  void ReloadFundamentals();
  void UpdateShareCounts();

  // Quote updates.
  void ClearQuote(bool clearLevels);
  void ResetForNewDay();
  // A decoded quote into the record, prices times the price scale; full also takes its ladder.
  void ApplySnapshot(const CQuoteSnapshot& s, bool full);
  // Today's day bar from the record: 1, or 0 (an all-zero bar) without a last price.
  int MakeTodayBar(CBarRecord& bar) const;
  // A day bar whose volume exceeds the record's replaces its prices, volumes and size statistics.
  void ApplyDayBar(const CBarRecord& bar);
  // Records dated today stamp the quote date and time.
  void ApplyDailyRecords(const CDayRecord40* records, int count);

  // Field vocabulary.
  std::int64_t GetFieldValue(int fieldId) const;
  double GetFieldDouble(int fieldId) const;
  void SetFieldValue(int fieldId, std::int64_t value);
  std::int8_t Compare(const CGoods& other, int fieldId, int direction) const;

  // Ladder: ask level k (1..10) and bid level k.
  static constexpr int AskIndex(int level) { return 10 - level; }
  static constexpr int BidIndex(int level) { return 9 + level; }

  CCriticalSection lock;

  std::uint8_t market = 255;
  std::uint32_t code = 0xFFFFFFFF;
  std::uint32_t reserved1 = 0;
  std::uint32_t quoteDate = 0;
  std::uint32_t quoteTime = 0;
  std::uint32_t priceScale = 0;
  std::uint8_t levelFlag = 2;
  char name[8] = {};
  std::string englishName;
  char statusLetters[4] = {};
  std::int8_t phase = -1;
  std::uint32_t lastClose = 0;
  CompactNumber floatShares;
  CompactNumber totalShares;
  std::uint32_t limitUp = 0;
  std::uint32_t limitDown = 0;
  std::uint32_t prevSettlement = 0;
  CompactNumber prevOpenInterest;
  std::uint32_t settlement = 0;
  std::uint32_t reserved2 = 0;
  std::uint32_t refCloses[3] = {};  // yesterday's, weekly and 5-day change bases
  CompactNumber avgVolume5;
  CompactNumber volume4;
  CompactNumber mainNetBuy4;
  std::uint16_t industryCode = 0;
  // The server boards the stock belongs to, from the board files: its region, up to 16 concepts
  // and the mask of every concept (concept g is bit (g - 1) % 32 of word (g - 1) / 32, the fourth
  // word for all above 96).
  std::uint16_t regionCode = 0;
  std::uint16_t conceptCount = 0;
  std::uint16_t concepts[16] = {};
  std::uint32_t conceptMask[4] = {};
  std::uint8_t dayCounters[4] = {};
  std::uint32_t close10 = 0;
  std::uint32_t close20 = 0;
  std::uint32_t indexStats[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFFFF};
  std::uint32_t nominalPrice = 0;
  std::uint32_t open = 0, high = 0, low = 0, last = 0;
  CompactNumber volume;
  CompactNumber amount;
  std::uint32_t trades = 0;
  CompactNumber openInterest;
  std::uint32_t ladderPrices[20] = {};  // ask 10 .. ask 1, bid 1 .. bid 10
  CompactNumber ladderVolumes[20];
  std::uint32_t avgBidPrice = 0, avgAskPrice = 0;
  CompactNumber totalBidVolume, totalAskVolume;
  CompactNumber innerVolume;
  CompactNumber currentVolume;
  std::int8_t quoteFlag = 0;
  CompactNumber openInterestChange;
  std::uint32_t earlierPrice = 0;
  std::int32_t strength = 0;
  double scores[8] = {};
  char gradeText[12] = {};
  std::int32_t grade = 0;
  CQuoteSnapshot lastSnapshot;
  COrderQueueBook book;
  std::vector<std::string> pinyin;
  std::uint8_t kind = 0;
  std::uint32_t categoryFlags = 0;
  std::uint32_t changedFlag = 0;
  std::int32_t refCount = 0;
  std::vector<CParamValue> params;  // ascending; read and written under lock
  CJbmRecord jbm;
  std::uint32_t saveFlag = 1;
  std::uint32_t updateCounters[3] = {};  // static data, quotes, status or index statistics
  double limitRatio = 0.10;
  std::int32_t tradingLine = 0;
  // The linked share: the H share of an A share, the A share of an H share; 0 without one.
  std::uint32_t ahLink = 0;
  std::unique_ptr<CGoodsL2Detail> detail;

  // Index statistics by position.
  enum IndexStat { kSampleCount = 0, kSampleAverage = 2, kAverageShares = 4, kMarketValue = 5, kShare = 6, kStaticPe = 7, kLevel = 8 };

 private:
  std::vector<std::unique_ptr<CGoodsSeries>> m_series;
};

// Process-wide lists the pinyin abbreviations draw on, as GBK lines of a capital letter followed
// by characters: the supplement (HZNew.txt of the shared folder) and the polyphone list.
void SetPinyinSupplement(std::vector<std::string> gbkLines);
void SetPolyphoneList(std::vector<std::string> gbkEntries);
// Reads HZNew.txt of the shared folder; a missing file gives an empty list.
void LoadPinyinSupplement();
// Reads the entries PY1..PYn of section "PY" of L2Data\ZXMenu.ini in the program folder; true
// when the number of entries changed (the abbreviations of every record are then rebuilt).
bool LoadPolyphoneList();
