#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Writes a file so that a crash never leaves half of it: the bytes go to a temporary file in the
// same folder, which is flushed to disk and renamed over the target by Commit. Without Commit
// (or when a step fails) the target stays as it was.
class CAtomicFile {
 public:
  explicit CAtomicFile(std::string_view path);
  ~CAtomicFile();
  CAtomicFile(const CAtomicFile&) = delete;
  CAtomicFile& operator=(const CAtomicFile&) = delete;

  bool IsOpen() const { return m_fd >= 0; }
  bool Write(const void* data, std::size_t size);
  bool Write(std::string_view data) { return Write(data.data(), data.size()); }
  bool Commit();
  void Discard();

  // Makes every Commit fail just before the rename, as a crash there would.
  static void FailBeforeRenameForTesting(bool fail);

 private:
  friend class CAtomicFileSet;
  // Closes the temporary file unflushed and hands over its path (empty when writing failed).
  std::string CloseUnflushed();

  std::string m_path;
  std::string m_tempPath;
  int m_fd = -1;
  bool m_failed = false;
};

bool SaveFileAtomically(std::string_view path, std::string_view content);

// Many files replaced together (an export of one file per stock), each as CAtomicFile replaces
// one: Add writes a file's temporary file at once; Commit flushes them all with one sync of their
// file system, then renames each over its target. A crash leaves every target whole, old or new,
// at the cost of one flush for the set instead of two per file. Temporary files not committed go
// with the set.
class CAtomicFileSet {
 public:
  CAtomicFileSet() = default;
  ~CAtomicFileSet();
  CAtomicFileSet(const CAtomicFileSet&) = delete;
  CAtomicFileSet& operator=(const CAtomicFileSet&) = delete;

  // False when the temporary file could not be made or written (the target stays as it was).
  bool Add(std::string_view path, std::string_view content);
  // The number of files that now hold their new content.
  std::size_t Commit();

 private:
  struct Pending {
    std::string target;
    std::string temp;
  };
  std::vector<Pending> m_pending;
};
