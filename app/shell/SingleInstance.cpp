/*
 * Holds a non-blocking flock on a file for as long as its descriptor stays open.
 */
#include "app/shell/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/sys/Folders.h"

CSingleInstance::~CSingleInstance() { Release(); }

bool CSingleInstance::Acquire(const std::string& path) {
  // A lock still held from an earlier call goes first; flock would refuse a second open of the
  // same file even within this process.
  Release();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // O_CLOEXEC keeps the descriptor out of programs started by exec, which would otherwise hold the
  // lock on.
  m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (m_fd < 0) return false;
  if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
    Release();
    return false;
  }
  return true;
}

// Closing drops the lock but leaves the file in place; -1 makes a repeated call harmless.
void CSingleInstance::Release() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

std::string SingleInstancePath() { return GetConfigFolder() + "QuotariumX2.0.lock"; }
