#include "net/maintenance/DacFile.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kTagText = sizeof(kDacTag) - 1;
static_assert(kTagText == 14);

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

void PutI64(std::string& out, std::int64_t v) {
  const auto u = static_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(u >> (8 * i)));
}

std::uint32_t GetU32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::int64_t GetI64(const std::uint8_t* p) {
  return static_cast<std::int64_t>(std::uint64_t{GetU32(p)} | std::uint64_t{GetU32(p + 4)} << 32);
}

// A record as the file holds it: time, open, high, low, close, volume, amount, trades.
void PutRecord(std::string& out, const CLocalBarRecord& r) {
  PutU32(out, r.date);
  PutU32(out, r.open);
  PutU32(out, r.high);
  PutU32(out, r.low);
  PutU32(out, r.close);
  PutI64(out, r.volume);
  PutI64(out, r.amount);
  PutU32(out, r.trades);
}

CLocalBarRecord GetRecord(const std::uint8_t* p) {
  CLocalBarRecord r{};
  r.date = GetU32(p);
  r.open = GetU32(p + 4);
  r.high = GetU32(p + 8);
  r.low = GetU32(p + 12);
  r.close = GetU32(p + 16);
  r.volume = GetI64(p + 20);
  r.amount = GetI64(p + 28);
  r.trades = GetU32(p + 36);
  return r;
}

}  // namespace

CDacWriter::CDacWriter(bool day) {
  m_bytes.push_back(static_cast<char>(kTagText));
  m_bytes.push_back(0);
  m_bytes.append(kDacTag, kTagText);
  m_bytes.push_back(day ? 1 : 0);
}

void CDacWriter::AddBlock(std::uint32_t id, const CLocalBarRecord* records, std::size_t count) {
  if (count == 0 || records == nullptr) return;
  PutU32(m_bytes, id);
  PutU32(m_bytes, static_cast<std::uint32_t>(count));
  for (std::size_t i = 0; i < count; ++i) PutRecord(m_bytes, records[i]);
}

DacReadResult ReadDac(const std::uint8_t* data, std::size_t size, bool& day,
                      const std::function<void(std::uint32_t, const CLocalBarRecord*, std::uint32_t)>& block) {
  if (size < 2 + kTagText || data[0] != kTagText || data[1] != 0 ||
      std::memcmp(data + 2, kDacTag, kTagText) != 0)
    return DacReadResult::kOtherTag;
  std::size_t pos = 2 + kTagText;
  if (pos >= size) return DacReadResult::kOk;
  day = data[pos++] != 0;
  std::vector<CLocalBarRecord> records;
  while (size - pos >= 8) {
    const std::uint32_t id = GetU32(data + pos);
    const std::uint32_t n = GetU32(data + pos + 4);
    const std::uint64_t need = 8 + std::uint64_t{40} * n;
    if (need > size - pos) break;
    records.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) records[i] = GetRecord(data + pos + 8 + std::size_t{40} * i);
    pos += static_cast<std::size_t>(need);
    block(id, records.data(), n);
  }
  return DacReadResult::kOk;
}
