#include "core/goods/Goods.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "core/goods/Folders.h"
#include "core/goods/GoodsTable.h"
#include "platform/base/Encoding.h"

CGoods::CGoods() { ResetForNewDay(); }

CGoods::~CGoods() {
  ReleaseAllSeries();
  if (!params.empty()) SaveParams();
}

std::string CGoods::GetNameBytes() const { return std::string(name, strnlen(name, sizeof name)); }

std::string CGoods::GetName() const {
  if (IsFutures()) return fmt::format("股指{:04d}", code);
  return GbkToUtf8(GetNameBytes());
}

void CGoods::SetName(std::string_view utf8) {
  std::string gbk = Utf8ToGbk(utf8);
  std::size_t n = std::min(gbk.size(), sizeof name);
  // Never keep half of a double-byte character.
  std::size_t i = 0;
  while (i < n) {
    std::size_t step = IsGbkLeadByte(static_cast<unsigned char>(gbk[i])) ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  std::memset(name, 0, sizeof name);
  std::memcpy(name, gbk.data(), i);
}

std::string CGoods::GetCode6() const { return fmt::format("{:06d}", code); }

std::string CGoods::GetStatusLetters() const {
  return std::string(statusLetters, strnlen(statusLetters, sizeof statusLetters));
}

std::string CGoods::GetIndustryName() const {
  if (industryCode == 0) return "";
  CGoods* board = GoodsFind(2002000u + industryCode);
  return board != nullptr ? board->GetName() : "";
}

void CGoods::GetTradingStates(std::vector<std::string>& out) const {
  struct State {
    char letter;
    const char* text;
  };
  static const std::vector<State> kLetters[4] = {
      {{'Y', "整天停牌"}, {'H', "暂停交易"}},
      {{'C', "仅可融资"}, {'S', "仅可融券"}, {'A', "可融资融券"}},
      {{'I', "处于发行期间"}, {'J', "再融资发行申购期间"}, {'M', "恢复上市首日"}, {'N', "上市首日"},
       {'V', "当日可网络投票"}, {'W', "W"}, {'X', "除权除息"}},
      {{'A', "收市前发布公告提示"}, {'C', "封闭式基金"}, {'E', "ETF基金"}, {'F', "非交易型基金"},
       {'L', "上市开放式基金"}, {'O', "开放式基金"}},
  };
  for (int i = 0; i < 4; ++i) {
    for (const State& s : kLetters[i]) {
      if (statusLetters[i] == s.letter) out.emplace_back(s.text);
    }
  }
}

std::string CGoods::GetPhaseName() const {
  static const char* const kPhases[8] = {"开市前",       "开盘集合竞价", "连续竞价阶段", "盘中临时停盘",
                                         "收盘集合竞价", "集合竞价闭市", "协议转让结束", "闭市"};
  return phase >= 0 && phase < 8 ? kPhases[phase] : "";
}

std::string CGoods::GetGradeText() const {
  return GbkToUtf8(std::string_view(gradeText, strnlen(gradeText, sizeof gradeText)));
}

std::uint32_t CGoods::GetPriceScale() const {
  if (priceScale > 0) return priceScale;
  SecurityId id = GetId();
  return !::IsThreeDecimalPrice(id) && !IsIndexId(id) && !IsBoard() && !IsFutures() ? 10 : 1;
}

std::uint32_t CGoods::GetRefPrice() const {
  return IsFutures() && prevSettlement != 0 ? prevSettlement : lastClose;
}

double CGoods::GetBarAvgPrice(const CKLineBar& bar) const {
  if (kind != 0 && bar.volume != 0) {
    return bar.amount / bar.volume * (kind == 7 || kind == 8 ? 0.1 : 0.01);
  }
  return (2 * bar.close + bar.high + bar.low) / 4;
}

namespace {

std::uint8_t ShanghaiKind(std::uint32_t code) {
  switch (code / 100000) {
    case 3:
    case 6:
    case 8: return 1;
    case 9: return 2;
    case 5: return code / 10000 == 58 ? 12 : 5;
    default: return 7;
  }
}

std::uint8_t ShenzhenKind(std::uint32_t code) {
  std::uint32_t group = code / 10000;
  if (group == 0) return code >= 2001 && code <= 2999 ? 9 : 3;
  if (group == 20) return 4;
  if (group == 30) return 14;
  if (group >= 15 && group <= 18) return 6;
  if (group == 3) return 12;
  return code / 100000 == 4 ? 20 : 8;
}

std::uint32_t ShanghaiBit(std::uint32_t code) {
  if (code >= 600000 && code <= 699999) return kCatShA;
  if (code >= 900000) return kCatShB;
  if (code >= 580000 && code <= 589999) return kCatWarrant;
  if (code >= 500000 && code <= 599999) return kCatShFund;
  if ((code >= 30 && code <= 99999) || (code >= 120000 && code <= 129999)) return kCatShBond;
  if (code >= 100000 && code <= 119999) return kCatShConvertible;
  if (code >= 201000 && code <= 202999) return kCatShRepo;
  return kCatShOther;
}

std::uint32_t ShenzhenBit(std::uint32_t code) {
  std::uint32_t group = code / 10000;
  if (group == 0) return code >= 2001 && code <= 2999 ? kCatSme : kCatSzA;
  if (group == 20) return kCatSzB;
  if (group == 30) return kCatChiNext;
  if (group >= 15 && group <= 18) return kCatSzFund;
  if (group == 10 || group == 13) return kCatSzBond;
  if (group == 11 || group == 12) return kCatSzConvertible;
  if (group == 3) return kCatWarrant;
  return code / 100000 == 4 ? kCatSz4 : kCatSzOther;
}

}  // namespace

void CGoods::Classify() {
  const SecurityId id = GetId();
  const bool index = IsIndexId(id);
  std::uint32_t bit = 0;
  switch (market) {
    case kMarketShanghai:
      kind = index ? 0 : ShanghaiKind(code);
      bit = index ? kCatShIndex : ShanghaiBit(code);
      if (code == 300) bit |= kCatFutures;
      break;
    case kMarketShenzhen:
      kind = index ? 0 : ShenzhenKind(code);
      bit = index ? kCatSzIndex : ShenzhenBit(code);
      break;
    case kMarketBoard: {
      static const std::uint32_t kBoardBits[4] = {kCatConceptBoard, kCatIndustryBoard, kCatRegionBoard, kCatCustomIndex};
      std::uint32_t group = code / 1000;
      if (group >= 1 && group <= 4) {
        kind = static_cast<std::uint8_t>(40 + group);
        bit = kBoardBits[group - 1];
      }
      break;
    }
    case kMarketHongKong:
      kind = 13;
      bit = kCatHongKong;
      break;
    case kMarketFutures:
      kind = 15;
      bit = kCatFutures;
      break;
    default:
      if (index) kind = 0;
      break;
  }

  const std::string bytes = GetNameBytes();
  std::uint32_t nameBit = 0;
  if (bytes.size() >= 3 && (market == kMarketShanghai || market == kMarketShenzhen)) {
    const bool shanghai = market == kMarketShanghai;
    if (bytes[0] == 'N') {
      nameBit = shanghai ? kCatShN : kCatSzN;
    } else if (bytes.starts_with("ST") || bytes.starts_with("*ST")) {
      nameBit = shanghai ? kCatShST : kCatSzST;
    }
  }
  categoryFlags = bit | nameBit;

  // An S among the single-byte characters of the name (second bytes of Chinese characters can
  // have the same value and do not count).
  bool hasS = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x80) {
      ++i;
    } else if (c == 'S') {
      hasS = true;
    }
  }
  limitRatio = hasS ? 0.05 : 0.10;
}

void CGoods::AddRef() {
  std::lock_guard guard(lock);
  if (refCount <= 0) {
    refCount = 0;
    LoadParams();
  }
  ++refCount;
}

void CGoods::Release() {
  std::lock_guard guard(lock);
  if (--refCount <= 0) {
    refCount = 0;
    if (!params.empty()) SaveParams();
  }
}

std::string CGoods::GetParamFilePath() const {
  return SharedFile(fmt::format("Self\\{}\\Tool\\{:06d}.par", GetMarketFolder(), code));
}

void CGoods::LoadParams() { LoadParamValues(GetParamFilePath(), params); }
void CGoods::SaveParams() { SaveParamValues(GetParamFilePath(), params); }

namespace {

bool IsCachedKind(std::uint16_t kind) {
  switch (kind) {
    case 2: case 3: case 4: case 6: case 11: case 12: case 13: case 14:
    case 21: case 22: case 50: case 101: case 102: case 103:
      return true;
    default:
      return false;
  }
}

bool IsTempKind(std::uint16_t kind) {
  return kind == 3 || kind == 4 || kind == 13 || kind == 50 || kind == 101 || kind == 103;
}

}  // namespace

CGoodsSeries* CGoods::GetSeries(std::uint16_t seriesKind, std::int16_t period, std::uint8_t subKey, std::uint32_t key) {
  std::lock_guard guard(lock);
  const auto signedKey = static_cast<std::int32_t>(key);
  for (const auto& s : m_series) {
    if (s->kind == seriesKind && s->period == period && s->subKey == subKey && s->key == signedKey) {
      ++s->refCount;
      return s.get();
    }
  }
  if (!IsCachedKind(seriesKind)) return nullptr;
  std::unique_ptr<CGoodsSeries> s = MakeSeries(*this, {seriesKind, period, subKey, signedKey, 0});
  if (s == nullptr) return nullptr;
  s->cached = true;
  s->LoadCache();
  s->refCount = 1;
  m_series.push_back(std::move(s));
  return m_series.back().get();
}

CGoodsSeries* CGoods::CreateTempSeries(std::uint16_t seriesKind, std::int16_t period, std::uint8_t subKey) {
  if (!IsTempKind(seriesKind)) return nullptr;
  std::unique_ptr<CGoodsSeries> s = MakeSeries(*this, {seriesKind, period, subKey, 0, 0});
  if (s == nullptr) return nullptr;
  s->LoadCache();
  s->refCount = 1;
  return s.release();
}

CGoodsSeries* CGoods::CreateKind5Series(std::uint32_t value) {
  std::unique_ptr<CGoodsSeries> s = MakeSeries(*this, {5, 0, 0, 1, value});
  if (s == nullptr) return nullptr;
  s->LoadCache();
  s->refCount = 1;
  return s.release();
}

void CGoods::ReleaseSeries(CGoodsSeries* series) {
  if (series == nullptr) return;
  std::lock_guard guard(lock);
  if (--series->refCount > 0) return;
  series->Unsubscribe();
  series->SaveCache();
  if (!series->cached) {
    delete series;
    return;
  }
  auto it = std::find_if(m_series.begin(), m_series.end(), [series](const auto& s) { return s.get() == series; });
  if (it != m_series.end()) m_series.erase(it);
}

void CGoods::ReleaseAllSeries() {
  std::lock_guard guard(lock);
  m_series.clear();
}

void CGoods::NotifySeries() {
  changedFlag = 0;
  std::lock_guard guard(lock);
  for (const auto& s : m_series) s->Refresh();
}

CGoodsSeries* CGoods::GetCachedSeries(std::size_t i) const {
  if (i >= m_series.size()) throw std::out_of_range("series index");
  return m_series[i].get();
}

void CGoods::LoadFundamentals() {
  std::lock_guard guard(lock);
  JbmTable().Lookup(GetId(), jbm);
  if (market == kMarketShanghai || market == kMarketShenzhen) UpdateShareCounts();
}

void CGoods::SetFundamentals(const CJbmRecord& record) {
  std::lock_guard guard(lock);
  jbm = record;
  if (market == kMarketShanghai || market == kMarketShenzhen) UpdateShareCounts();
}

void CGoods::ReloadFundamentals() {
  if (market != kMarketShanghai && market != kMarketShenzhen) return;
  std::lock_guard guard(lock);
  LoadFundamentals();
}

void CGoods::UpdateShareCounts() {
  totalShares.AssignWord(jbm.values[CJbmRecord::kTotalShares]);
  const bool bShares = kind == 2 || kind == 4;
  floatShares.AssignWord(jbm.values[bShares ? CJbmRecord::kBShares : CJbmRecord::kAShares]);
}

void CGoods::ClearQuote(bool clearLevels) {
  std::lock_guard guard(lock);
  quoteTime = 0;
  nominalPrice = 0;
  open = high = low = last = 0;
  volume = CompactNumber();
  amount = CompactNumber();
  trades = 0;
  if (clearLevels) {
    std::fill(std::begin(ladderPrices), std::end(ladderPrices), 0u);
    std::fill(std::begin(ladderVolumes), std::end(ladderVolumes), CompactNumber());
  }
  avgBidPrice = avgAskPrice = 0;
  totalBidVolume = totalAskVolume = CompactNumber();
  innerVolume = currentVolume = CompactNumber();
  quoteFlag = 0;
  earlierPrice = 0;
  strength = 0;
}

void CGoods::ResetForNewDay() {
  std::lock_guard guard(lock);
  std::memset(statusLetters, 0, sizeof statusLetters);
  phase = -1;
  lastClose = 0;
  limitUp = limitDown = 0;
  settlement = prevSettlement = 0;
  prevOpenInterest = CompactNumber();
  std::fill(std::begin(refCloses), std::end(refCloses), 0u);
  close10 = close20 = 0;
  volume4 = avgVolume5 = mainNetBuy4 = CompactNumber();
  std::fill(std::begin(dayCounters), std::end(dayCounters), std::uint8_t{0});
  ClearQuote(true);
  openInterest = CompactNumber();
  openInterestChange = CompactNumber();
  book.Clear();
  std::fill(std::begin(updateCounters), std::end(updateCounters), 0u);
  for (const auto& s : m_series) s->LoadCache();
  if (detail != nullptr) detail->Clear();
}
