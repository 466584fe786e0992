#pragma once

#include <string>
#include <string_view>
#include <vector>

// The application profile: values by section and key, kept in one INI file (UTF-8) per profile
// key, <configuration folder>/<key>.ini. Writes go to disk at once.

// Chooses the profile key ("ztBourseX" by default) and reads its file anew.
void SetProfileKey(std::string_view key);

int GetProfileInt(std::string_view section, std::string_view key, int defaultValue);
std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue = {});
bool WriteProfileInt(std::string_view section, std::string_view key, int value);
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);

// Private profile files (theme.ini, ZXMenu.ini, qshost.ini ...): INI files whose text is GBK.
// Names are looked up with letter case ignored when the exact spelling does not exist.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::string_view path);
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, std::string_view path);
// A null value removes the key; a null key removes the whole section.
bool WritePrivateProfileString(std::string_view section, const char* key, const char* value, std::string_view path);
// Section names, and key names of one section, in file order.
std::vector<std::string> GetPrivateProfileSectionNames(std::string_view path);
std::vector<std::string> GetPrivateProfileKeys(std::string_view section, std::string_view path);
