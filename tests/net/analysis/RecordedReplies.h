#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "net/analysis/DataRequestThread.h"

// The answers the analysis-data worker hands on, in order; while held, the worker waits in its
// hand-over, so that the test knows where it is.
class RecordedReplies : public IAnalysisReplies {
 public:
  void Post(const CDataRequest& answer) override {
    std::unique_lock lock(m_mutex);
    m_answers.push_back(answer);
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return !m_holding; });
  }
  void Hold() {
    const std::lock_guard lock(m_mutex);
    m_holding = true;
  }
  void Release() {
    const std::lock_guard lock(m_mutex);
    m_holding = false;
    m_changed.notify_all();
  }
  // Waits until n answers came; false after a minute.
  bool WaitFor(std::size_t n) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::minutes(1), [&] { return m_answers.size() >= n; });
  }
  std::vector<CDataRequest> Answers() {
    const std::lock_guard lock(m_mutex);
    return m_answers;
  }
  std::size_t Count() {
    const std::lock_guard lock(m_mutex);
    return m_answers.size();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<CDataRequest> m_answers;
  bool m_holding = false;
};
