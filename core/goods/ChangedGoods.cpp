/*
 * Gathers changed records from any thread under a mutex and lets one notice stand for a burst, so
 * a record must be appended before NotifyStocksChanged is called.
 */
#include "core/goods/ChangedGoods.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<CGoods*> g_changed;
std::atomic<CStocksChangedPoster*> g_poster{nullptr};
std::atomic<bool> g_posted{false};

}  // namespace

void SetStocksChangedPoster(CStocksChangedPoster* poster) {
  g_poster.store(poster);
  // A notice still pending from the previous poster must not silence the new one.
  g_posted.store(false);
}

void AppendChangedGoods(CGoods* goods) {
  std::lock_guard lock(g_mutex);
  g_changed.push_back(goods);
}

void NotifyStocksChanged() {
  CStocksChangedPoster* poster = g_poster.load();
  if (poster == nullptr) return;
  // The exchange lets just one of several racing threads post.
  if (!g_posted.exchange(true)) poster->PostStocksChanged();
}

std::vector<CGoods*> TakeChangedGoods() {
  // Re-armed first, so that a record appended while the handler runs posts again.
  g_posted.store(false);
  std::vector<CGoods*> taken;
  std::lock_guard lock(g_mutex);
  taken.swap(g_changed);
  return taken;
}
