#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
  std::string m_path;
  std::string m_tempPath;
  int m_fd = -1;
  bool m_failed = false;
};

bool SaveFileAtomically(std::string_view path, std::string_view content);
