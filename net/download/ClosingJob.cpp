#include "net/download/ClosingJob.h"

#include <fmt/format.h>

#include <memory>

#include "core/goods/Dividends.h"
#include "core/goods/Fundamentals.h"
#include "net/download/DownloadQueue.h"
#include "net/download/FileDownloadRequest.h"
#include "net/download/HistoryRequest.h"
#include "net/download/StockListRequest.h"
#include "net/download/UpdatePackageRequest.h"
#include "net/protocol/ServerTimeRequest.h"
#include "platform/sys/Profile.h"

ClosingJobDates& GetClosingJobDates() {
  static ClosingJobDates dates;
  return dates;
}

void ClosingJobDates::Load() {
  for (int i = 0; i < 10; ++i) {
    processed[i] = static_cast<std::uint32_t>(GetProfileInt("SystemL2", fmt::format("SaveDate{}", i + 1), 0));
  }
}

void ClosingJobDates::MarkProcessed(int i, std::uint32_t date) {
  processed[i] = date;
  queued[i] = 0;
  WriteProfileInt("SystemL2", fmt::format("SaveDate{}", i + 1), static_cast<int>(date));
}

ClosingJobSettings ClosingJobSettings::Load() {
  ClosingJobSettings s;
  s.autoSave = GetProfileInt("System", "SysAutoSave", 1);
  s.minuteType = GetProfileInt("System", "SysSPZY_Type", 3);
  s.arcanix = GetProfileInt("System", "SysSPZY_ARNX", 0);
  s.saveMinutes = GetProfileInt("System", "SysSave", 20);
  return s;
}

void ClosingJobSettings::Save() const {
  WriteProfileInt("System", "SysAutoSave", autoSave);
  WriteProfileInt("System", "SysSPZY_Type", minuteType);
  WriteProfileInt("System", "SysSPZY_ARNX", arcanix);
}

namespace {

void StartClosingBatch() {
  CDownloadQueue& queue = Downloads();
  queue.SetCompletion(1, UM_CLOSING_JOB);
  queue.StartIfIdle();
}

}  // namespace

int QueueClosingJob(const ClosingJobSettings& settings, std::uint32_t tradingDate) {
  ClosingJobDates& dates = GetClosingJobDates();
  CDownloadQueue& queue = Downloads();
  int count = 0;
  for (int m = 0; m < 5; ++m) {
    dates.queued[m] = tradingDate;
    dates.processed[m] = 0;
    queue.Append(std::make_unique<CHistoryRequest>(m, kHistoryQuotes));
    ++count;
  }
  if (settings.WantsMinutes()) {
    for (int m = 0; m < 5; ++m) {
      dates.queued[5 + m] = tradingDate;
      dates.processed[5 + m] = 0;
      queue.Append(std::make_unique<CHistoryRequest>(m, static_cast<std::uint8_t>(settings.minuteType + 1)));
      ++count;
    }
  }
  if (settings.arcanix != 0) {
    queue.Append(std::make_unique<CUpdatePackageRequest>(kPackageArcanix));
    ++count;
  }
  StartClosingBatch();
  return count;
}

int QueueAutomaticClosingJob(const ClosingJobSettings& settings, std::uint32_t tradingDate) {
  if (settings.autoSave == 0 || tradingDate == 0) return 0;
  ClosingJobDates& dates = GetClosingJobDates();
  CDownloadQueue& queue = Downloads();
  int count = 0;
  for (int m = 0; m < 5; ++m) {
    if (DownloadFileDates()[m].load() != tradingDate) continue;
    if (dates.processed[m] != tradingDate && dates.queued[m] != tradingDate) {
      dates.queued[m] = tradingDate;
      queue.Append(std::make_unique<CHistoryRequest>(m, kHistoryQuotes));
      ++count;
      if (m == 0 && settings.arcanix != 0) {
        queue.Append(std::make_unique<CUpdatePackageRequest>(kPackageArcanix));
        ++count;
      }
    }
    const int f = 5 + m;
    if (settings.WantsMinutes() && dates.processed[f] != tradingDate && dates.queued[f] != tradingDate) {
      dates.queued[f] = tradingDate;
      queue.Append(std::make_unique<CHistoryRequest>(m, static_cast<std::uint8_t>(settings.minuteType + 1)));
      ++count;
    }
  }
  if (count > 0) StartClosingBatch();
  return count;
}

bool ClosingJobComplete(const ClosingJobSettings& settings, std::uint32_t tradingDate) {
  const ClosingJobDates& dates = GetClosingJobDates();
  const int files = settings.WantsMinutes() ? 10 : 5;
  for (int i = 0; i < files; ++i) {
    if (dates.processed[i].load() != tradingDate) return false;
  }
  return true;
}

std::uint32_t GetClosingJobDoneDate() { return static_cast<std::uint32_t>(GetProfileInt("SystemL2", "SaveDate", 0)); }

void SetClosingJobDoneDate(std::uint32_t date) { WriteProfileInt("SystemL2", "SaveDate", static_cast<int>(date)); }

int QueueDailyDownloads(std::uint32_t tradingDate) {
  if (tradingDate == 0 || static_cast<std::uint32_t>(GetProfileInt("SystemL2", "DownDate", 0)) == tradingDate) return 0;
  auto stamp = [](const char* section, const char* key) {
    return static_cast<std::uint32_t>(GetProfileInt(section, key, 0));
  };
  CDownloadQueue& queue = Downloads();
  queue.Append(std::make_unique<CStockListRequest>());
  queue.Append(
      std::make_unique<CFileDownloadRequest>(kFileDividends, FhspTable().GetStamp(0), FhspTable().GetStamp(1)));
  queue.Append(
      std::make_unique<CFileDownloadRequest>(kFileFundamentals, JbmTable().GetStamp(0), JbmTable().GetStamp(1)));
  queue.Append(std::make_unique<CFileDownloadRequest>(kFileBoards, stamp("Group", "Date"), stamp("Group", "Time")));
  queue.Append(std::make_unique<CFileDownloadRequest>(kFileScroll, stamp("Scroll", "Date"), stamp("Scroll", "Time")));
  queue.Append(std::make_unique<CFileDownloadRequest>(kFileNewListings, stamp("NewGoodsID", "Date"),
                                                      stamp("NewGoodsID", "Time")));
  queue.Append(std::make_unique<CFileDownloadRequest>(kFileBoardNames, 0, 0));
  WriteProfileInt("SystemL2", "DownDate", static_cast<int>(tradingDate));
  queue.StartIfIdle();
  return 7;
}
