#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The skin pack file (<name>.skn): u32 entry count, then per entry a 260-byte NUL-terminated
// name (GBK, a relative path with backslashes), a u32 size and the bytes. No header, no checksum.
inline constexpr std::size_t kSkinPackNameSize = 260;

struct SkinPackFileEntry {
  std::string name;  // as stored (GBK bytes, backslashes)
  std::string data;
};

// Reads a whole pack. Every entry must be whole, its name terminated within its 260 bytes,
// relative (no separator or drive at its start) and free of "..": a pack that breaks any of these
// is refused whole (false, entries empty), since its names become paths.
bool ParseSkinPack(std::string_view bytes, std::vector<SkinPackFileEntry>* entries);
bool ReadSkinPackFile(const std::string& path, std::vector<SkinPackFileEntry>* entries);

// True when the entry name may become a path under the skin folder.
bool IsSafeSkinEntryName(std::string_view name);

// The pack's bytes; names longer than 259 bytes are refused (empty result).
std::string BuildSkinPack(const std::vector<SkinPackFileEntry>& entries);
