#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Types.h"

class CRequestList;

inline constexpr UINT UM_CONNECTION = 0x8064;

// What the data socket needs of the application shell, its main window and its download dialog.
// The shell installs its implementation at start-up; without one, none of this happens.
class IDataSocketHost {
 public:
  virtual ~IDataSocketHost() = default;
  // Adds the keys the main window always needs (the main indices, the status-bar indices, the
  // alarm list); nothing while the main window does not exist.
  virtual void CollectSnapshotKeys(std::vector<std::uint32_t>& keys) = 0;
  // A session has started: the main window asks for its data again.
  virtual void OnSessionStarted() = 0;
  // The download dialog puts its waiting downloads back into its queue.
  virtual void QueueWaitingDownloads() = 0;
  // The connection goes down: the download dialog takes its running request out of the pending
  // list when that request survives reconnects, and parks its queued requests so marked.
  virtual void ParkDownloads(CRequestList& pending) = 0;
  // Posts UM_CONNECTION to the main window when it exists.
  virtual void PostConnection(WPARAM wParam, LPARAM lParam) = 0;
  // The server's trading date moved on: the start-of-day clearing of yesterday's intraday data,
  // which sets the new trading date.
  virtual void ClearPreviousDay(std::uint32_t tradingDate) = 0;
};

void SetDataSocketHost(IDataSocketHost* host);
IDataSocketHost* DataSocketHost();
