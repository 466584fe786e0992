#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// File names keep the spelling the program gives them ("L2Data\Day.dat"); these helpers turn
// them into paths of this system and do the file operations the program needs. Texts are UTF-8.

// Backslashes become slashes.
std::string NativePath(std::string_view path);

// folder + name with one slash between them; both may use either separator.
std::string JoinPath(std::string_view folder, std::string_view name);

// The path of an existing file or folder whose name matches path with letter case ignored, each
// component in turn (an exact match wins); empty when none exists.
std::string FindPathNoCase(std::string_view path);

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolder(std::string_view path);

struct FileEntry {
  std::string name;  // without the folder
  bool isFolder = false;
  std::uint64_t size = 0;
  std::time_t modified = 0;
};

// Entries of a folder whose names match the last component of the pattern ("Group/*.BLK",
// "Temp\\2013*_?h.dyn"): '*' any run, '?' one character, letter case ignored. Sorted by name;
// "." and ".." are not listed.
std::vector<FileEntry> ListFiles(std::string_view pattern);

// True when name matches a '*'/'?' pattern, letter case ignored.
bool MatchWildcard(std::string_view pattern, std::string_view name);

// Copies a file (to is replaced atomically unless failIfExists and it exists).
bool CopyFile(std::string_view from, std::string_view to, bool failIfExists = false);
// Renames a file or folder, replacing an existing file at to.
bool MoveFile(std::string_view from, std::string_view to);
bool DeleteFile(std::string_view path);
// Removes a folder with everything in it.
bool DeleteFolder(std::string_view path);

// Modification time of a file (0 when it does not exist), and setting it.
std::time_t GetFileModifiedTime(std::string_view path);
bool SetFileModifiedTime(std::string_view path, std::time_t modified);
// Size in bytes, or -1 when the file does not exist.
std::int64_t GetFileSize(std::string_view path);

// The whole content of a file; false when it cannot be read.
bool ReadWholeFile(std::string_view path, std::string* content);
