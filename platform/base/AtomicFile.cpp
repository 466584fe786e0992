#include "platform/base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/base/Path.h"

namespace {

std::atomic<bool> g_failBeforeRename{false};

std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

CAtomicFile::CAtomicFile(std::string_view path) : path_(NativePath(path)) {
  std::string name = path_.substr(path_.rfind('/') == std::string::npos ? 0 : path_.rfind('/') + 1);
  tempPath_ = JoinPath(FolderOf(path_), "." + name + ".tmp-XXXXXX");
  fd_ = mkostemp(tempPath_.data(), O_CLOEXEC);
  if (fd_ < 0) return;
  // Keep the permissions of the file being replaced; a new file gets the usual 0644.
  struct stat st {};
  mode_t mode = stat(path_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  fchmod(fd_, mode);
}

CAtomicFile::~CAtomicFile() { Discard(); }

bool CAtomicFile::Write(const void* data, std::size_t size) {
  if (fd_ < 0 || failed_) return false;
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd_, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool CAtomicFile::Commit() {
  if (fd_ < 0 || failed_) {
    Discard();
    return false;
  }
  bool ok = fsync(fd_) == 0;
  ok = close(fd_) == 0 && ok;
  fd_ = -1;
  if (!ok || g_failBeforeRename.load()) {
    unlink(tempPath_.c_str());
    return false;
  }
  if (rename(tempPath_.c_str(), path_.c_str()) != 0) {
    unlink(tempPath_.c_str());
    return false;
  }
  SyncFolder(FolderOf(path_));
  return true;
}

void CAtomicFile::Discard() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  unlink(tempPath_.c_str());
}

void CAtomicFile::FailBeforeRenameForTesting(bool fail) { g_failBeforeRename.store(fail); }

bool SaveFileAtomically(std::string_view path, std::string_view content) {
  CAtomicFile file(path);
  return file.Write(content) && file.Commit();
}
