#include "tools/quotesim/codec/ListRowEncoder.h"

#include "core/streams/BitStream.h"
#include "net/series/QuoteCodeTables.h"
#include "tools/quotesim/codec/CodeWriter.h"

namespace {

void WriteFull(CBitStream& bits, const CBitCodeTable& table, int slot, const CompactNumber& v) {
  if (QuoteCode::IsPlainGridSlot(slot)) {
    CodeWriter::Int(bits, table, static_cast<std::int32_t>(v.GetValue()));
  } else {
    CodeWriter::Compact(bits, table, v.GetWord());
  }
}

}  // namespace

void EncodeGridCode(CBitStream& bits, std::int32_t value) { CodeWriter::Int(bits, QuoteCode::GridCode, value); }

void EncodeGridRow(CBitStream& bits, const CGridRow& row, const CGridRow* held, std::span<const std::uint16_t> slots) {
  bits.WriteBit(held != nullptr);
  CGridRow sent = held != nullptr ? *held : CGridRow{};
  std::uint8_t sum = 0;
  auto slot = [&](int s) {
    const CBitCodeTable* full = QuoteCode::GridFull(s);
    if (full == nullptr) return;
    const auto i = static_cast<std::size_t>(s);
    const CompactNumber& v = row[i];
    const CBitCodeTable* change = QuoteCode::GridChange(s);
    if (held == nullptr) {
      WriteFull(bits, *full, s, v);
    } else if (change == nullptr) {
      bits.WriteBit(v != sent[i]);
      if (v != sent[i]) WriteFull(bits, *full, s, v);
    } else if (QuoteCode::IsPlainGridSlot(s)) {
      CodeWriter::IntOn(bits, *change, static_cast<std::uint32_t>(v.GetValue()),
                        static_cast<std::uint32_t>(sent[i].GetValue()));
    } else {
      CodeWriter::CompactOn(bits, *change, v.GetWord(), sent[i].GetValue());
    }
    sent[i] = v;
    const std::uint32_t w = v.GetWord();
    sum = static_cast<std::uint8_t>(sum + (w & 0xFF) + (w >> 8 & 0xFF) + (w >> 16 & 0xFF) + (w >> 24));
  };
  slot(13);
  slot(11);
  for (std::uint16_t s : slots) slot(s);
  bits.WriteBits(sum, 8);
}
