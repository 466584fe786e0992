/*
 * Converts host lists between fixed-length byte records and entries. Reading first works out from
 * the total length, and if need be the content, which of two record sizes applies; writing uses
 * the current form only. The system mark is not stored in the records but supplied by the caller
 * on reading.
 */
#include "net/hosts/HostFile.h"

#include <cstring>

#include "core/streams/TextHelpers.h"

namespace {

constexpr int kTextBytes = 20;
constexpr std::size_t kAddressAt = 20;
constexpr std::size_t kPortAt = 40;
constexpr std::size_t kProtocolAt = 42;

std::uint16_t ReadU16(const char* p) {
  // Read as unsigned bytes, since a signed char would spoil values from 0x80 up: A1 41 gives
  // 0x41A1, which is 16801.
  const auto* b = reinterpret_cast<const std::uint8_t*>(p);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t ReadU32(const char* p) {
  const auto* b = reinterpret_cast<const std::uint8_t*>(p);
  return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24);
}

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Text as the savers write it: no control bytes, and after a zero byte only padding.
bool IsPaddedText(const char* field) {
  bool ended = false;
  for (int i = 0; i < kTextBytes; ++i) {
    const auto c = static_cast<unsigned char>(field[i]);
    if (ended) {
      if (c != 0 && c != ' ') return false;
    } else if (c == 0) {
      ended = true;
    } else if (c < 0x20 || c == 0x7F) {
      return false;
    }
  }
  return true;
}

// Whether the bytes read as 46-byte records look like what the savers write.
bool LooksLikeCurrentForm(std::string_view bytes) {
  for (std::size_t at = 0; at + kHostRecord <= bytes.size(); at += kHostRecord) {
    const char* record = bytes.data() + at;
    // Read at the wrong record size, these four bytes usually fall on text or a port and give a
    // larger number.
    if (ReadU32(record + kProtocolAt) > 1) return false;
    if (!IsPaddedText(record) || !IsPaddedText(record + kAddressAt)) return false;
  }
  return true;
}

}  // namespace

std::size_t HostRecordSize(std::string_view bytes) {
  const bool old = bytes.size() % kHostRecordOld == 0;
  const bool current = bytes.size() % kHostRecord == 0;
  // When both sizes divide the length, the content decides; empty input counts as the current
  // form.
  if (old && current) return bytes.empty() || LooksLikeCurrentForm(bytes) ? kHostRecord : kHostRecordOld;
  if (old) return kHostRecordOld;
  if (current) return kHostRecord;
  return 0;
}

std::vector<CHostEntry> ReadHostRecords(std::string_view bytes, std::uint8_t system) {
  std::vector<CHostEntry> entries;
  const std::size_t size = HostRecordSize(bytes);
  if (size == 0) return entries;
  for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
    const char* record = bytes.data() + at;
    CHostEntry e;
    e.address = FixedToString(record + kAddressAt, kTextBytes);
    // The address is the key of the list, so a record without one is dropped.
    if (e.address.empty()) continue;
    e.name = FixedToString(record, kTextBytes);
    e.port = ReadU16(record + kPortAt);
    // The old form has no protocol field, so its hosts get 1, packets in HTTP POST requests.
    e.protocol = size == kHostRecord ? static_cast<std::int32_t>(ReadU32(record + kProtocolAt)) : 1;
    e.system = system;
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string HostRecordBytes(const std::vector<CHostEntry>& entries) {
  std::string out;
  out.reserve(entries.size() * kHostRecord);
  for (const CHostEntry& e : entries) {
    // The order of the appends must match the offsets the reader uses: name at 0, address at 20,
    // port at 40, protocol at 42.
    char text[kTextBytes];
    StringToFixed(text, e.name, kTextBytes);
    out.append(text, kTextBytes);
    StringToFixed(text, e.address, kTextBytes);
    out.append(text, kTextBytes);
    AppendLittleEndian(out, e.port, 2);
    AppendLittleEndian(out, static_cast<std::uint32_t>(e.protocol), 4);
  }
  return out;
}
