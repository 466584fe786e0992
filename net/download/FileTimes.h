#pragma once

#include <cstdint>
#include <string>

// Sets a file's modification time to a local date (yyyymmdd) and time (HHMMSS) when both are
// valid; false otherwise or when the file cannot be touched.
bool SetFileLocalTime(const std::string& path, std::uint32_t date, std::uint32_t time);
