#include "platform/base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

CAtomicFile::CAtomicFile(std::string_view path) : m_path(NativePath(path)) {
  std::string name = m_path.substr(m_path.rfind('/') == std::string::npos ? 0 : m_path.rfind('/') + 1);
  m_tempPath = JoinPath(FolderOf(m_path), "." + name + ".tmp-XXXXXX");
  m_fd = mkostemp(m_tempPath.data(), O_CLOEXEC);
  if (m_fd < 0) return;
  // Keep the permissions of the file being replaced; a new file gets the usual 0644.
  struct stat st {};
  mode_t mode = stat(m_path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  fchmod(m_fd, mode);
}

CAtomicFile::~CAtomicFile() { Discard(); }

bool CAtomicFile::Write(const void* data, std::size_t size) {
  if (m_fd < 0 || m_failed) return false;
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(m_fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      m_failed = true;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool CAtomicFile::Commit() {
  if (m_fd < 0 || m_failed) {
    Discard();
    return false;
  }
  bool ok = fsync(m_fd) == 0;
  ok = close(m_fd) == 0 && ok;
  m_fd = -1;
  if (!ok || g_failBeforeRename.load()) {
    unlink(m_tempPath.c_str());
    return false;
  }
  if (rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
    unlink(m_tempPath.c_str());
    return false;
  }
  SyncFolder(FolderOf(m_path));
  return true;
}

void CAtomicFile::Discard() {
  if (m_fd < 0) return;
  close(m_fd);
  m_fd = -1;
  unlink(m_tempPath.c_str());
}

std::string CAtomicFile::CloseUnflushed() {
  if (m_fd < 0) return {};
  const bool ok = !m_failed && close(m_fd) == 0;
  m_fd = -1;
  if (!ok) {
    unlink(m_tempPath.c_str());
    return {};
  }
  return m_tempPath;
}

void CAtomicFile::FailBeforeRenameForTesting(bool fail) { g_failBeforeRename.store(fail); }

bool SaveFileAtomically(std::string_view path, std::string_view content) {
  CAtomicFile file(path);
  return file.Write(content) && file.Commit();
}

CAtomicFileSet::~CAtomicFileSet() {
  for (const Pending& p : m_pending) unlink(p.temp.c_str());
}

bool CAtomicFileSet::Add(std::string_view path, std::string_view content) {
  CAtomicFile file(path);
  if (!file.Write(content)) return false;
  std::string temp = file.CloseUnflushed();
  if (temp.empty()) return false;
  m_pending.push_back({file.m_path, std::move(temp)});
  return true;
}

std::size_t CAtomicFileSet::Commit() {
  std::vector<std::string> folders;
  for (const Pending& p : m_pending) folders.push_back(FolderOf(p.target));
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  // One flush of each file system the new contents lie on, before any target is replaced.
  bool flushed = true;
  for (const std::string& folder : folders) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    flushed = fd >= 0 && syncfs(fd) == 0 && flushed;
    if (fd >= 0) close(fd);
  }
  std::size_t replaced = 0;
  for (const Pending& p : m_pending) {
    if (flushed && !g_failBeforeRename.load() && rename(p.temp.c_str(), p.target.c_str()) == 0)
      ++replaced;
    else
      unlink(p.temp.c_str());
  }
  m_pending.clear();
  for (const std::string& folder : folders) SyncFolder(folder);
  return replaced;
}
