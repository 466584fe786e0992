#pragma once

#include <filesystem>
#include <string>

namespace quotarium::test {

// Beijing time unless the caller chose a zone; the configuration and data folders point at a
// private temporary folder so that no test touches the user's files.
void PrepareProcessEnvironment();

// The whole content of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// A fresh empty folder under the process's temporary root, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return m_path; }
  std::string str() const { return m_path.string(); }

 private:
  std::filesystem::path m_path;
};

}  // namespace quotarium::test
