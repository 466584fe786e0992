#pragma once

#include <string>
#include <string_view>

// The folders the program keeps its files in. Every folder name ends with '/'.

// The name of the program's folders under the user's configuration and data folders.
inline constexpr std::string_view kApplicationFolderName = "ztBourseX";

// $XDG_CONFIG_HOME/ztBourseX/ (~/.config/ztBourseX/): the profile and the secret key.
std::string GetConfigFolder();
// $XDG_DATA_HOME/ztBourseX/ (~/.local/share/ztBourseX/): where the program and shared folders
// lie unless the profile names others.
std::string GetDefaultDataFolder();

// The user's own folder for sockets and other run-time files, made readable by the user only:
// $XDG_RUNTIME_DIR/ztBourseX/, or the configuration folder's run/ without a runtime folder.
// Empty when it cannot be made so.
std::string GetRuntimeFolder();

// The user's documents folder ($XDG_DOCUMENTS_DIR, else ~/Documents when it exists, else ~/):
// where files the user exports go by default.
std::string GetPersonalFolder();

// The program folder (quote data, logs, settings files) and the shared folder. Both start as the
// default data folder; the application sets them from its profile, tests at will.
std::string GetProgramFolder();
void SetProgramFolder(std::string_view folder);
std::string GetSharedFolder();
void SetSharedFolder(std::string_view folder);
