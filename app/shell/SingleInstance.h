#pragma once

#include <string>

// The one-instance lock of the program: an exclusive lock on a file of the configuration
// folder. The system drops it with the process, so a killed instance leaves nothing behind.
class CSingleInstance {
 public:
  CSingleInstance() = default;
  ~CSingleInstance();
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  // False when another holder has the lock (or the file cannot be made).
  bool Acquire(const std::string& path);
  void Release();

 private:
  int m_fd = -1;
};

// The lock file of the current profile ("QuotariumX2.0" in the configuration folder).
std::string SingleInstancePath();
