/*
 * Works out the folders for the program's files from environment variables, with fallbacks under
 * $HOME. Configuration, data and documents folders are only named here, not created; the run-time
 * folder alone is created and checked. The program and shared folders are process-wide settings
 * behind one mutex, and an unset one is answered with the default data folder worked out anew at
 * each call.
 */
#include "platform/sys/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/base/Path.h"

namespace {

std::mutex g_mutex;
std::string g_programFolder;
std::string g_sharedFolder;

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

// $name when it holds an absolute path, else $HOME/fallback.
std::string XdgFolder(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  if (v != nullptr && v[0] == '/') return v;
  const char* home = std::getenv("HOME");
  return JoinPath(home != nullptr ? home : "/tmp", fallback);
}

}  // namespace

std::string GetConfigFolder() {
  return WithSlash(JoinPath(XdgFolder("XDG_CONFIG_HOME", ".config"), kApplicationFolderName));
}

std::string GetDefaultDataFolder() {
  return WithSlash(JoinPath(XdgFolder("XDG_DATA_HOME", ".local/share"), kApplicationFolderName));
}

std::string GetRuntimeFolder() {
  const char* v = std::getenv("XDG_RUNTIME_DIR");
  const std::string folder =
      v != nullptr && v[0] == '/' ? JoinPath(v, kApplicationFolderName) : JoinPath(GetConfigFolder(), "run");
  std::error_code ec;
  // The error needs no test of its own: chmod and lstat below fail when the folder does not exist.
  std::filesystem::create_directories(folder, ec);
  // Only its owner reaches what lies inside.
  struct stat st {};
  if (::chmod(folder.c_str(), 0700) != 0 || ::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
      st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
    return {};
  // The slash is added only after the checks, because lstat follows a symbolic link whose name
  // ends in one; without it a link fails S_ISDIR.
  return WithSlash(folder);
}

std::string GetPersonalFolder() {
  const char* v = std::getenv("XDG_DOCUMENTS_DIR");
  if (v != nullptr && v[0] == '/') return WithSlash(v);
  const std::string documents = XdgFolder("", "Documents");
  std::error_code ec;
  if (std::filesystem::is_directory(documents, ec)) return WithSlash(documents);
  return WithSlash(XdgFolder("", ""));
}

std::string GetProgramFolder() {
  std::lock_guard lock(g_mutex);
  // GetDefaultDataFolder takes no lock, which matters as g_mutex is held here and is not
  // recursive.
  return g_programFolder.empty() ? GetDefaultDataFolder() : g_programFolder;
}

void SetProgramFolder(std::string_view folder) {
  std::lock_guard lock(g_mutex);
  // An empty name brings the default back.
  g_programFolder = folder.empty() ? std::string() : WithSlash(NativePath(folder));
}

std::string GetSharedFolder() {
  std::lock_guard lock(g_mutex);
  return g_sharedFolder.empty() ? GetDefaultDataFolder() : g_sharedFolder;
}

void SetSharedFolder(std::string_view folder) {
  std::lock_guard lock(g_mutex);
  g_sharedFolder = folder.empty() ? std::string() : WithSlash(NativePath(folder));
}
