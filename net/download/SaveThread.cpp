/*
 * Unpacks the day's downloaded files and feeds their stocks into the goods records on a worker
 * thread. Run walks ten file indexes and marks one processed for the date only when ProcessFile
 * returns 1, so failed or interrupted files are tried again by a later run. Progress gathers in
 * m_progress, and Post sends the sink a copy. The stop flag is looked at between files and between
 * stocks.
 */
#include "net/download/SaveThread.h"

#include <fstream>
#include <iterator>

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/streams/BitStream.h"
#include "core/streams/CompactNumber.h"
#include "core/streams/LzhufCodec.h"
#include "core/util/Period.h"
#include "net/download/ClosingJob.h"
#include "net/download/HistoryRequest.h"
#include "net/series/DailyDataDecoder.h"
#include "net/series/Feeders.h"
#include "net/series/MinuteDecoders.h"
#include "net/series/SnapshotDecode.h"

namespace {

// The words are in a packed number format, so they are decoded, added and packed again; adding the
// raw words would give a wrong value.
std::uint32_t AddCompact(std::uint32_t a, std::uint32_t b) {
  CompactNumber sum;
  sum.SetValue(CompactNumber().SetWord(a).GetValue() + CompactNumber().SetWord(b).GetValue());
  return sum.GetWord();
}

std::string FileCaption(unsigned market, bool dyn, std::uint32_t kind) {
  std::string text = "正在处理" + GetMarketName(market);
  if (dyn) return text + "行情数据...";
  switch (kind) {
    case kHistoryMinute1: return text + "1分钟数据...";
    case kHistoryMinute5: return text + "5分钟数据...";
    case kHistoryMinute30: return text + "30分钟数据...";
    default: return text + "分时走势...";
  }
}

}  // namespace

CSaveThread::~CSaveThread() { Stop(); }

CSaveThread& SaveThread() {
  static CSaveThread thread;
  return thread;
}

void CSaveThread::Post(int code) {
  if (m_sink == nullptr) return;
  SaveProgress update = m_progress;
  update.code = code;
  m_sink->PostUpdate(update);
}

// Once the event has been seen, m_stopFlag keeps the answer true, so later calls return without
// waiting.
bool CSaveThread::StopRequested(DWORD waitMs) {
  if (m_stopFlag != 0) return true;
  if (m_stopEvent.Wait(waitMs) == WAIT_OBJECT_0) m_stopFlag = 1;
  return m_stopFlag != 0;
}

int CSaveThread::Run() {
  m_stopFlag = 0;
  // Read once, so all ten files use the same date even if the market clock moves on during the
  // run.
  const std::uint32_t tradingDate = m_tradingDate != 0 ? m_tradingDate : GetMarketClock().tradingDate.load();
  Post(kSaveShow);
  ClosingJobDates& dates = GetClosingJobDates();
  for (int i = 0; i < 10 && m_stopFlag == 0; ++i) {
    if (StopRequested(1)) break;
    if (dates.processed[i].load() == tradingDate) continue;
    if (ProcessFile(i, tradingDate) == 1) dates.MarkProcessed(i, tradingDate);
  }
  // Done means the loop was not stopped; single files may still have failed and remain unmarked.
  Post(m_stopFlag != 0 ? kSaveHide : kSaveDone);
  return 0;
}

// Stocks applied before a failure stay applied, although the result is 0 and a later run begins
// the file again at its first stock.
int CSaveThread::ProcessFile(int index, std::uint32_t tradingDate) {
  m_progress.range = 1;
  m_progress.position = 0;
  Post(kSaveRefresh);
  // Indexes 0 to 4 are the quote files of markets 0 to 4, and 5 to 9 the minute files of the same
  // markets: index 7 is market 2.
  const bool dyn = index <= 4;
  const unsigned market = static_cast<unsigned>(dyn ? index : index - 5);
  std::ifstream file(HistoryTempPath(tradingDate, market, dyn ? kHistoryQuotes : kHistoryMinute1), std::ios::binary);
  if (!file) return 0;
  const std::vector<char> content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // An 8-byte header precedes the packed data. Without bytes after it there is nothing to decode,
  // and the length passed to the codec below would be zero or wrap.
  if (content.size() <= 8) return 0;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
  const std::uint32_t kind = std::uint32_t{bytes[4]} | std::uint32_t{bytes[5]} << 8 | std::uint32_t{bytes[6]} << 16 |
                             std::uint32_t{bytes[7]} << 24;
  m_progress.caption = FileCaption(market, dyn, kind);
  CLzhufCodec codec;
  codec.SetInput(bytes + 8, static_cast<std::uint32_t>(content.size() - 8));
  if (codec.Decode() == 0 || codec.GetOutputLength() == 0) return 0;
  CBuffer buffer;
  buffer.Write(codec.GetOutput(), codec.GetOutputLength());
  buffer.readMode = true;
  try {
    buffer.ReadShort();
    const std::uint32_t n = buffer.ReadInt();
    m_progress.range = static_cast<std::int32_t>(n);
    CQuoteSnapshot reference;
    for (std::uint32_t j = 0; j < n; ++j) {
      // Between stocks the stop is only looked at: a wait here would cost a millisecond a stock.
      if (StopRequested(0)) return 0;
      const std::uint32_t id = buffer.ReadInt();
      CGoods* goods = GoodsFindOrAdd(id);
      if (goods == nullptr) return 0;
      // Posts for the first stock, which brings out the new caption and range, and then for every
      // hundredth: 250 stocks give positions 0, 100 and 200.
      if (j % 100 == 0) {
        m_progress.position = static_cast<std::int32_t>(j);
        Post(kSaveRefresh);
      }
      goods->lastClose = buffer.ReadInt();
      CBitStream bits(&buffer, true);
      if (dyn) {
        int result = -1;
        goods->lock.Lock();
        // Stream errors are caught inside the locked section so that the unlock below is still
        // reached; the negative result then ends the file.
        try {
          const int daily =
              goods->IsFutures() ? DecodeFuturesDailyData(bits, goods) : DecodeDailyData(bits, goods, true);
          // A failed daily decode only skips this counter; the snapshot's result decides whether
          // the file goes on.
          if (daily >= 0) ++goods->updateCounters[0];
          result = DecodeSnapshot(*goods, bits, reference, true);
        } catch (const CStreamError&) {
          result = -1;
        }
        goods->lock.Unlock();
        if (result < 0) return 0;
        UpdateDayBars(*goods, true);
        ++goods->updateCounters[1];
      } else if (kind == kHistoryTrend) {
        std::vector<CHistoryMinuteRecord> minutes;
        if (DecodeHistoryMinutes(bits, goods, minutes) < 0) return 0;
        FeedSeries(*goods, minutes);
      } else if (kind >= kHistoryMinute1 && kind <= kHistoryMinute30) {
        std::vector<CBarRecord> bars;
        if (DecodeBars(bits, goods, bars, static_cast<int>(kind)) < 0) return 0;
        // AddBars numbers the periods one lower than the file kinds: 1-minute files have kind 2
        // and go in as 1, 5-minute as 2, 30-minute as 3.
        AddBars(*goods, static_cast<int>(kind) - 1, bars, false);
        if (kind == kHistoryMinute1) {
          std::vector<CBarRecord> five;
          AggregateMinuteBars(*goods, 5, bars, five);
          AddBars(*goods, 2, five, false);
          // The 30-minute bars are built from 5-minute bars in both cases: those just merged from
          // a 1-minute file, or those a 5-minute file delivered. A 30-minute file needs no
          // merging.
          bars = std::move(five);
        }
        if (kind <= kHistoryMinute5) {
          std::vector<CBarRecord> thirty;
          AggregateMinuteBars(*goods, 30, bars, thirty);
          AddBars(*goods, 3, thirty, false);
        }
      } else {
        return 0;
      }
    }
  } catch (const CStreamError&) {
    return 0;
  }
  return 1;
}

// Merges neighbouring bars only, so the source must be in time order; a period that comes up again
// later would start a second bar. A work bar with time 0 means none is open yet, and the last open
// bar is pushed after the loop.
void AggregateMinuteBars(const CGoods& goods, int minutes, const std::vector<CBarRecord>& source,
                         std::vector<CBarRecord>& out) {
  const bool futures = goods.IsFutures();
  CBarRecord work;
  for (const CBarRecord& b : source) {
    if (work.time != 0 && IsSamePeriod(work.time, b.time, 3, minutes, goods.market)) {
      work.time = b.time;
      if (work.open == 0) work.open = b.open;
      if (b.high > work.high) work.high = b.high;
      if (work.low == 0 || work.low > b.low) work.low = b.low;
      work.close = b.close;
      // Futures keep the latest bar's count while others add up: 3 followed by 5 gives 5 for
      // futures and 8 otherwise.
      work.trades = futures ? b.trades : work.trades + b.trades;
      work.volume = AddCompact(work.volume, b.volume);
      work.amount = AddCompact(work.amount, b.amount);
      work.innerVolume = AddCompact(work.innerVolume, b.innerVolume);
      work.plainSum1 += b.plainSum1;
      work.plainSum2 += b.plainSum2;
      for (int k = 0; k < 12; ++k) work.classes[k] = AddCompact(work.classes[k], b.classes[k]);
    } else {
      if (work.time != 0) out.push_back(work);
      work = b;
    }
  }
  if (work.time != 0) out.push_back(work);
}
