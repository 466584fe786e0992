#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "net/protocol/ConnectionHost.h"

namespace quotarium::test {

// The shell as the worker-thread connections see it: records the queued status texts and every
// post, from any thread.
class WorkerRecordingHost : public IConnectionHost {
 public:
  struct Post {
    WindowId window;  // 0 for the main window
    UINT message;
    WPARAM w;
    LPARAM l;
  };

  bool IsClosing() const override { return false; }
  void ShowStatus(const std::string& text, int kind) override { QueueStatusText(text, kind); }
  void PostSocketStatus(WPARAM w, LPARAM l) override { PostToMainWindow(UM_SOCKET_STATUS, w, l); }
  void QueueStatusText(const std::string& text, int kind) override {
    std::lock_guard lock(m_mutex);
    m_texts.emplace_back(text, kind);
  }
  void PostToMainWindow(UINT message, WPARAM w, LPARAM l) override { PostToWindow(0, message, w, l); }
  void PostToWindow(WindowId window, UINT message, WPARAM w, LPARAM l) override {
    std::lock_guard lock(m_mutex);
    m_posts.push_back({window, message, w, l});
  }

  bool SawText(const std::string& text, int kind) const {
    std::lock_guard lock(m_mutex);
    for (const auto& t : m_texts)
      if (t.first == text && t.second == kind) return true;
    return false;
  }
  int CountPosts(WindowId window, UINT message, WPARAM w, LPARAM l) const {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const Post& p : m_posts) n += p.window == window && p.message == message && p.w == w && p.l == l;
    return n;
  }
  int CountMessages(UINT message) const {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const Post& p : m_posts) n += p.message == message;
    return n;
  }
  std::string Texts() const {
    std::lock_guard lock(m_mutex);
    std::string all;
    for (const auto& t : m_texts) all += t.first + " (" + std::to_string(t.second) + ")\n";
    return all;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::pair<std::string, int>> m_texts;
  std::vector<Post> m_posts;
};

// Polls the condition every few milliseconds until it holds or the time runs out.
inline bool WaitUntil(const std::function<bool()>& condition, int ms = 60000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace quotarium::test
