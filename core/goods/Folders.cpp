#include "core/goods/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace {

std::mutex g_mutex;
std::string g_program;
std::string g_shared;

std::string WithSeparator(std::string folder) {
  for (char& c : folder) {
    if (c == '\\') c = '/';
  }
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string DefaultFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && *data != '\0') return WithSeparator(std::string(data) + "/ztBourseX");
  const char* home = std::getenv("HOME");
  return WithSeparator(std::string(home != nullptr ? home : ".") + "/.local/share/ztBourseX");
}

std::string Join(const std::string& folder, std::string_view relative) {
  std::string path = folder;
  for (char c : relative) path += c == '\\' ? '/' : c;
  return path;
}

}  // namespace

std::string GetProgramFolder() {
  std::lock_guard lock(g_mutex);
  if (g_program.empty()) g_program = DefaultFolder();
  return g_program;
}

std::string GetSharedFolder() {
  std::lock_guard lock(g_mutex);
  if (g_shared.empty()) g_shared = DefaultFolder();
  return g_shared;
}

void SetProgramFolder(std::string folder) {
  std::lock_guard lock(g_mutex);
  g_program = folder.empty() ? std::string() : WithSeparator(std::move(folder));
}

void SetSharedFolder(std::string folder) {
  std::lock_guard lock(g_mutex);
  g_shared = folder.empty() ? std::string() : WithSeparator(std::move(folder));
}

std::string ProgramFile(std::string_view relative) { return Join(GetProgramFolder(), relative); }
std::string SharedFile(std::string_view relative) { return Join(GetSharedFolder(), relative); }

void EnsureParentFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
}
