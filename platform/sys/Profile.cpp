/*
 * Serves two kinds of INI settings. The application profile is read on first use, answered from
 * memory and saved whole when a value changes. Private files are looked up by path, checked
 * against the disk at each access and converted between GBK on disk and UTF-8 in memory. Each kind
 * has its own mutex, held through the file work, so a read never sees a half-made change by
 * another thread.
 */
#include "platform/sys/Profile.h"

#include <sys/stat.h>

#include <map>
#include <mutex>

#include "platform/base/AtomicFile.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "platform/sys/IniFile.h"

namespace {

// The application profile, read once and kept in memory.
struct AppProfile {
  // Guards the other fields; LoadLocked and SaveLocked expect the caller to hold it.
  std::mutex mutex;
  std::string key{kApplicationFolderName};
  std::string path;  // empty until loaded
  CIniFile ini;
  bool unsaved = false;  // the last save failed: the file lags behind ini

  void LoadLocked() {
    // A set path means loaded, even when the file was missing and ini stayed empty. Later changes
    // to the file by others are not seen until SetProfileKey clears the path.
    if (!path.empty()) return;
    path = JoinPath(GetConfigFolder(), key + ".ini");
    std::string text;
    ini = CIniFile();
    if (ReadWholeFile(path, &text)) ini.Parse(text);
  }
  bool SaveLocked() {
    CreateFolder(GetConfigFolder());
    return SaveFileAtomically(path, ini.Serialize());
  }
};

AppProfile& Profile() {
  static AppProfile p;
  return p;
}

// Private profile files, cached by path while their size and time stay the same.
struct CachedIni {
  struct timespec mtime {};
  // No file has size -1, so a fresh or reset entry never passes SameStamp and is read again.
  off_t size = -1;
  CIniFile ini;
};

std::mutex g_privateMutex;
std::map<std::string, CachedIni> g_privateFiles;

std::string ResolvePrivatePath(std::string_view path) {
  std::string found = FindPathNoCase(path);
  // When no existing file matches, the name as given is used, so a write can create it.
  return found.empty() ? NativePath(path) : found;
}

bool SameStamp(const CachedIni& c, const struct stat& st) {
  return c.size == st.st_size && c.mtime.tv_sec == st.st_mtim.tv_sec && c.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

// Under g_privateMutex.
const CIniFile& LoadPrivate(const std::string& path) {
  CachedIni& c = g_privateFiles[path];
  // The stamp is taken before the read. If the file changes in between, the old stamp is stored
  // with the new text, and the next call sees a difference and reads again.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    c = CachedIni();
    return c.ini;
  }
  if (SameStamp(c, st)) return c.ini;
  std::string bytes;
  // Reset first, so that a failed read leaves no old values and no valid stamp.
  c = CachedIni();
  if (ReadWholeFile(path, &bytes)) {
    c.ini.Parse(GbkToUtf8(bytes));
    c.mtime = st.st_mtim;
    c.size = st.st_size;
  }
  return c.ini;
}

}  // namespace

void SetProfileKey(std::string_view key) {
  auto& p = Profile();
  std::lock_guard lock(p.mutex);
  p.key = key;
  // The next access finds no path and loads the file of the new key.
  p.path.clear();
}

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue) {
  auto& p = Profile();
  std::lock_guard lock(p.mutex);
  p.LoadLocked();
  return p.ini.Get(section, key).value_or(std::string(defaultValue));
}

int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) {
  auto& p = Profile();
  std::lock_guard lock(p.mutex);
  p.LoadLocked();
  auto text = p.ini.Get(section, key);
  if (!text) return defaultValue;
  auto v = ParseProfileInt(*text);
  // The cast keeps the low 32 bits, so 0xFFFFFFFF, parsed as 4294967295, comes out as -1.
  return v ? static_cast<int>(*v) : defaultValue;
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
  auto& p = Profile();
  std::lock_guard lock(p.mutex);
  p.LoadLocked();
  // A value the file already holds is not written again (dialogs write their settings back on
  // every close).
  if (!p.unsaved && p.ini.Get(section, key) == value) return true;
  p.ini.Set(section, key, value);
  // After a failed save the new value stays in memory, and the flag makes the next write try the
  // disk again even if its value is unchanged.
  p.unsaved = !p.SaveLocked();
  return !p.unsaved;
}

bool WriteProfileInt(std::string_view section, std::string_view key, int value) {
  return WriteProfileString(section, key, std::to_string(value));
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::string_view path) {
  std::lock_guard lock(g_privateMutex);
  return LoadPrivate(ResolvePrivatePath(path)).Get(section, key).value_or(std::string(defaultValue));
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, std::string_view path) {
  std::lock_guard lock(g_privateMutex);
  auto text = LoadPrivate(ResolvePrivatePath(path)).Get(section, key);
  if (!text) return defaultValue;
  // A missing key gives the default, but a value without digits gives 0, unlike GetProfileInt,
  // which gives the default for both.
  return static_cast<int>(ParseProfileInt(*text).value_or(0));
}

bool WritePrivateProfileString(std::string_view section, const char* key, const char* value, std::string_view path) {
  std::lock_guard lock(g_privateMutex);
  std::string resolved = ResolvePrivatePath(path);
  // The edit is made on a copy, so a failed save leaves the cached file as it was.
  CIniFile ini = LoadPrivate(resolved);
  if (key == nullptr) ini.RemoveSection(section);
  else if (value == nullptr) ini.RemoveKey(section, key);
  else ini.Set(section, key, value);
  if (!SaveFileAtomically(resolved, Utf8ToGbk(ini.Serialize()))) return false;
  // Dropping the entry makes the next access read the new file without relying on its time and
  // size.
  g_privateFiles.erase(resolved);
  return true;
}

std::vector<std::string> GetPrivateProfileSectionNames(std::string_view path) {
  std::lock_guard lock(g_privateMutex);
  return LoadPrivate(ResolvePrivatePath(path)).SectionNames();
}

std::vector<std::string> GetPrivateProfileKeys(std::string_view section, std::string_view path) {
  std::lock_guard lock(g_privateMutex);
  return LoadPrivate(ResolvePrivatePath(path)).KeyNames(section);
}
