/*
 * Gives a test its own temporary program and shared folders and its own profile key, and builds
 * the byte strings for binary fixture files. The constructor sets the folders up before the test
 * body runs, so Program and Shared give paths below them at once.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "tests/support/TestEnvironment.h"

// Program and shared folders of their own, and a profile of their own.
class AppFixture {
 public:
  explicit AppFixture(const std::string& profileKey = "ztBourseX") {
    SetProgramFolder((dir.path() / "prog").string());
    SetSharedFolder((dir.path() / "share").string());
    std::filesystem::create_directories(dir.path() / "prog" / "L2Data");
    std::filesystem::create_directories(dir.path() / "share");
    // Settings left under this key by an earlier run would otherwise leak into the test.
    std::filesystem::remove(GetConfigFolder() + profileKey + ".ini");
    SetProfileKey(profileKey);
  }
  std::filesystem::path Program(const std::string& relative) const { return dir.path() / "prog" / relative; }
  std::filesystem::path Shared(const std::string& relative) const { return dir.path() / "share" / relative; }
  static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // An output stream does not create missing folders.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  quotarium::test::TempDir dir;
};

// Little-endian pieces of hand-written fixtures.
inline std::string U16(unsigned v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// Low half first: 0x12345678 becomes the bytes 78 56 34 12.
inline std::string U32(unsigned v) { return U16(v & 0xFFFF) + U16(v >> 16); }
// The prefix counts bytes, not characters: two double-byte characters give a length of 4.
inline std::string Str16(const std::string& gbk) { return U16(static_cast<unsigned>(gbk.size())) + gbk; }
inline std::string Str32(const std::string& gbk) { return U32(static_cast<unsigned>(gbk.size())) + gbk; }
