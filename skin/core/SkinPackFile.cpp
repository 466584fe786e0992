/*
 * Turns the bytes of a skin pack into a list of named entries and back. Reading runs from
 * ReadSkinPackFile to ParseSkinPack, which passes each name through IsSafeSkinEntryName before
 * keeping the entry; BuildSkinPack writes the same layout. The functions share no state, and the
 * caller's list is filled only after the whole pack has passed.
 */
#include "skin/core/SkinPackFile.h"

#include <fstream>
#include <iterator>

namespace {

std::uint32_t Le32(const char* p) {
  // Plain char may be signed: 0x80 would widen to 0xFFFFFF80 and spoil the higher bytes.
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

void PutLe32(std::string& out, std::uint32_t v) {
  // Low byte first whatever the host's byte order: 260 becomes 04 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool IsSafeSkinEntryName(std::string_view name) {
  if (name.empty() || IsSeparator(name.front())) return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  // Matches the two dots anywhere, so a harmless "a..b.png" is refused as well.
  if (name.find("..") != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  return !IsSeparator(name.back());
}

bool ParseSkinPack(std::string_view bytes, std::vector<SkinPackFileEntry>* entries) {
  entries->clear();
  if (bytes.size() < 4) return false;
  const std::uint32_t count = Le32(bytes.data());
  // pos never passes bytes.size(), so the unsigned subtractions below cannot wrap. With 532 bytes,
  // (532 - 4) / 264 allows at most 2 entries.
  std::size_t pos = 4;
  // Each entry takes at least its name and size: the count cannot exceed what the file holds.
  if (count > (bytes.size() - pos) / (kSkinPackNameSize + 4)) return false;
  // Collected locally, so that a failure at a later entry leaves the caller's list empty.
  std::vector<SkinPackFileEntry> read;
  read.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (bytes.size() - pos < kSkinPackNameSize + 4) return false;
    const std::string_view field = bytes.substr(pos, kSkinPackNameSize);
    const std::size_t nul = field.find('\0');
    if (nul == std::string_view::npos) return false;
    const std::string_view name = field.substr(0, nul);
    if (!IsSafeSkinEntryName(name)) return false;
    const std::uint32_t size = Le32(bytes.data() + pos + kSkinPackNameSize);
    pos += kSkinPackNameSize + 4;
    // Compared with what remains; pos + size could overflow where size_t has 32 bits.
    if (size > bytes.size() - pos) return false;
    read.push_back({std::string(name), std::string(bytes.substr(pos, size))});
    pos += size;
  }
  *entries = std::move(read);
  return true;
}

bool ReadSkinPackFile(const std::string& path, std::vector<SkinPackFileEntry>* entries) {
  entries->clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseSkinPack(bytes, entries);
}

std::string BuildSkinPack(const std::vector<SkinPackFileEntry>& entries) {
  std::string out;
  PutLe32(out, static_cast<std::uint32_t>(entries.size()));
  for (const SkinPackFileEntry& e : entries) {
    // 259 bytes is the longest name that still leaves room for the NUL ParseSkinPack looks for.
    if (e.name.size() >= kSkinPackNameSize) return {};
    std::string name = e.name;
    name.resize(kSkinPackNameSize, '\0');
    out += name;
    PutLe32(out, static_cast<std::uint32_t>(e.data.size()));
    out += e.data;
  }
  return out;
}
