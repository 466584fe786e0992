#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// The ten day files of the closing job: 0-4 the quotes of markets 0-4, 5-9 their minute data.
struct ClosingJobDates {
  // The trading date each file was last processed for (SystemL2 SaveDate1..10).
  std::array<std::atomic<std::uint32_t>, 10> processed{};
  // The trading date each file was last put into a download batch (0 after processing).
  std::array<std::atomic<std::uint32_t>, 10> queued{};

  // Reads SaveDate1..10.
  void Load();
  // File i processed for the date: stored, and its queued date cleared.
  void MarkProcessed(int i, std::uint32_t date);
};

ClosingJobDates& GetClosingJobDates();

// The closing-job settings of profile section System.
struct ClosingJobSettings {
  int autoSave = 1;      // SysAutoSave
  int minuteType = 3;    // SysSPZY_Type: 0-3 the history kinds 1-4, 4 day quotes only
  int arcanix = 0;       // SysSPZY_ARNX
  int saveMinutes = 20;  // SysSave

  static ClosingJobSettings Load();
  void Save() const;
  bool WantsMinutes() const { return minuteType >= 0 && minuteType <= 3; }
};

// The user's closing job: the history requests of every market (and the installer) onto the
// download queue, which posts UM_CLOSING_JOB 1 when its batch has run. The number queued.
int QueueClosingJob(const ClosingJobSettings& settings, std::uint32_t tradingDate);
// The automatic form: only the files whose data the server has for the trading date and that are
// neither processed nor queued for it; the available dates are the keep-alive's. The number
// queued (the batch starts when it is more than 0).
int QueueAutomaticClosingJob(const ClosingJobSettings& settings, std::uint32_t tradingDate);

// Whether every file the job wants carries the trading date: the job's report is then shown.
bool ClosingJobComplete(const ClosingJobSettings& settings, std::uint32_t tradingDate);

// The first connection of a trading date: the code list and the file kinds 1, 2, 5, 6, 11 and 12,
// each with the stamps of the local copy, once per trading date (profile SystemL2 DownDate). The
// number queued; the queue starts when nothing runs.
int QueueDailyDownloads(std::uint32_t tradingDate);

// The done date of the last closing job (SystemL2 SaveDate).
std::uint32_t GetClosingJobDoneDate();
void SetClosingJobDoneDate(std::uint32_t date);
