#pragma once

#include <QColor>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sys/Folders.h"
#include "skin/core/SkinManager.h"
#include "tests/support/TestEnvironment.h"

// Program and shared folders in a temporary folder, and a fresh skin manager.
class SkinFixture {
 public:
  SkinFixture() {
    SetProgramFolder((dir.path() / "prog").string());
    SetSharedFolder((dir.path() / "share").string());
    FreeSkinManager();
  }
  ~SkinFixture() { FreeSkinManager(); }

  std::filesystem::path Program(const std::string& relative) const { return dir.path() / "prog" / relative; }
  std::filesystem::path Shared(const std::string& relative) const { return dir.path() / "share" / relative; }

  static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // A one-colour PNG of the size.
  static std::string Png(int w, int h, QColor color);
  static void WritePng(const std::filesystem::path& path, int w, int h, QColor color) {
    WriteFile(path, Png(w, h, color));
  }

  quotarium::test::TempDir dir;
};

// A skin definition with the given groups (element text inside <zt_skin>).
inline std::string SkinXml(const std::string& groups) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zt_skin>" + groups + "</zt_skin>\n";
}
