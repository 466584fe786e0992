/*
 * Saves and restores a goods record as a flat binary stream, and builds the paths of the files
 * that belong to a security. The stream carries no field tags, so Write and Read must handle the
 * same members in the same order under the same version tests. The version comes from the caller,
 * as do the market and code, which are not in the stream. The path methods combine the market
 * folder and the six-digit code, some with a source folder, and pass the result through
 * SharedFile.
 */
#include <cstring>

#include <fmt/format.h>

#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/streams/Buffer.h"

namespace {

// The information source whose files lie in the folder itself.
constexpr std::string_view kHomeSource = "衡川信息";

// The signed and unsigned overloads move the same 32 bits, so the array templates below work for
// either type. ReadWord binds a reference, so a member of any other width does not compile there.
void WriteWord(CBuffer& b, std::uint32_t v) { b.WriteInt(v); }
void WriteWord(CBuffer& b, std::int32_t v) { b.WriteInt(static_cast<std::uint32_t>(v)); }
void ReadWord(CBuffer& b, std::uint32_t& v) { v = b.ReadInt(); }
void ReadWord(CBuffer& b, std::int32_t& v) { v = static_cast<std::int32_t>(b.ReadInt()); }

// The element count is not written, so the array's size is part of the stream format: resizing a
// member stored this way shifts everything after it.
template <typename T, std::size_t N>
void WriteWords(CBuffer& b, const T (&v)[N]) {
  for (const T& x : v) WriteWord(b, x);
}
template <typename T, std::size_t N>
void ReadWords(CBuffer& b, T (&v)[N]) {
  for (T& x : v) ReadWord(b, x);
}

// The result ends in a backslash, or is empty, so callers can put it directly in front of the file
// name.
std::string SourceFolder(std::string_view src) {
  if (src.empty() || src == kHomeSource) return {};
  return fmt::format("{}\\", src);
}

}  // namespace

// A field added in a later version is guarded by that version, wherever it sits in the stream:
// reserved1 comes second yet needs version 10. A new field needs a new number and the matching
// test at the same place in Read, or streams already saved will be misread from that point on.
void CGoods::Write(CBuffer& b, int v) const {
  b.WriteByte(levelFlag);
  if (v >= 10) WriteWord(b, reserved1);
  b.Write(name, sizeof name);
  WriteWord(b, lastClose);
  b.WriteCompact(floatShares);
  b.WriteCompact(totalShares);
  WriteWord(b, limitUp);
  WriteWord(b, limitDown);
  WriteWord(b, reserved2);
  WriteWords(b, refCloses);
  b.WriteCompact(avgVolume5);
  b.WriteCompact(volume4);
  if (v >= 3) b.WriteCompact(mainNetBuy4);
  if (v >= 10) WriteWord(b, nominalPrice);
  WriteWord(b, open);
  WriteWord(b, high);
  WriteWord(b, low);
  WriteWord(b, last);
  b.WriteCompact(volume);
  b.WriteCompact(amount);
  WriteWord(b, trades);
  WriteWords(b, ladderPrices);
  for (const CompactNumber& c : ladderVolumes) b.WriteCompact(c);
  WriteWord(b, avgBidPrice);
  WriteWord(b, avgAskPrice);
  b.WriteCompact(totalBidVolume);
  b.WriteCompact(totalAskVolume);
  b.WriteCompact(innerVolume);
  b.WriteCompact(currentVolume);
  b.WriteByte(static_cast<std::uint8_t>(quoteFlag));
  WriteWord(b, earlierPrice);
  WriteWord(b, strength);
  if (v >= 2) book.Write(b);
  if (v >= 11) {
    b.WriteString(englishName);
    b.Write(statusLetters, sizeof statusLetters);
    b.WriteByte(static_cast<std::uint8_t>(phase));
  }
  if (v >= 16) {
    b.WriteShort(industryCode);
    // Only the first three counters belong to version 16; the fourth follows separately from
    // version 23, so a loop over the whole array would break the older layouts.
    for (int i = 0; i < 3; ++i) b.WriteByte(dayCounters[i]);
    WriteWord(b, close10);
    WriteWord(b, close20);
  }
  if (v >= 20) {
    WriteWord(b, prevSettlement);
    b.WriteCompact(prevOpenInterest);
    b.WriteCompact(openInterest);
    b.WriteCompact(openInterestChange);
  }
  if (v >= 21) WriteWord(b, settlement);
  if (v >= 23) b.WriteByte(dayCounters[3]);
  if (v >= 24) WriteWord(b, priceScale);
  if (v >= 25) {
    // The scores go out as raw memory, so their element type, count and byte order are part of the
    // format.
    b.Write(scores, sizeof scores);
    b.Write(gradeText, sizeof gradeText);
    WriteWord(b, grade);
  }
}

// Members that version v does not contain keep the value they had before the call, so reading an
// old stream into a used record leaves those members as they were.
void CGoods::Read(CBuffer& b, int v) {
  levelFlag = b.ReadByte();
  if (v >= 10) ReadWord(b, reserved1);
  b.Read(name, sizeof name);
  ReadWord(b, lastClose);
  floatShares = b.ReadCompact();
  totalShares = b.ReadCompact();
  ReadWord(b, limitUp);
  ReadWord(b, limitDown);
  ReadWord(b, reserved2);
  ReadWords(b, refCloses);
  avgVolume5 = b.ReadCompact();
  volume4 = b.ReadCompact();
  if (v >= 3) mainNetBuy4 = b.ReadCompact();
  if (v >= 10) ReadWord(b, nominalPrice);
  ReadWord(b, open);
  ReadWord(b, high);
  ReadWord(b, low);
  ReadWord(b, last);
  volume = b.ReadCompact();
  amount = b.ReadCompact();
  ReadWord(b, trades);
  ReadWords(b, ladderPrices);
  for (CompactNumber& c : ladderVolumes) c = b.ReadCompact();
  ReadWord(b, avgBidPrice);
  ReadWord(b, avgAskPrice);
  totalBidVolume = b.ReadCompact();
  totalAskVolume = b.ReadCompact();
  innerVolume = b.ReadCompact();
  currentVolume = b.ReadCompact();
  quoteFlag = static_cast<std::int8_t>(b.ReadByte());
  ReadWord(b, earlierPrice);
  ReadWord(b, strength);
  if (v >= 2) book.Read(b);
  if (v >= 11) {
    b.ReadString(englishName);
    b.Read(statusLetters, sizeof statusLetters);
    phase = static_cast<std::int8_t>(b.ReadByte());
  }
  if (v >= 16) {
    industryCode = b.ReadShort();
    for (int i = 0; i < 3; ++i) dayCounters[i] = b.ReadByte();
    ReadWord(b, close10);
    ReadWord(b, close20);
  }
  if (v >= 20) {
    ReadWord(b, prevSettlement);
    prevOpenInterest = b.ReadCompact();
    openInterest = b.ReadCompact();
    openInterestChange = b.ReadCompact();
  }
  if (v >= 21) ReadWord(b, settlement);
  if (v >= 23) dayCounters[3] = b.ReadByte();
  if (v >= 24) ReadWord(b, priceScale);
  if (v >= 25) {
    b.Read(scores, sizeof scores);
    b.Read(gradeText, sizeof gradeText);
    ReadWord(b, grade);
  }
  // These come last so that they work on the values just read. The fundamentals are not part of
  // the stream and are loaded separately.
  Classify();
  BuildPinyin();
  LoadFundamentals();
}

// Code 1 is padded to 000001. With an empty source the file lies directly in base; a source named
// abc gives base\abc\000001.TXT.
std::string CGoods::GetBaseInfoPath(std::string_view src) const {
  return SharedFile(fmt::format("L2Data\\{}\\base\\{}{:06d}.TXT", GetMarketFolder(), SourceFolder(src), code));
}

std::string CGoods::GetF10Path(std::string_view src) const {
  return SharedFile(fmt::format("L2Data\\{}\\base\\{}{:06d}.F10", GetMarketFolder(), SourceFolder(src), code));
}

// The hidden flag changes only the extension, HID here and RID in Info2; the ordinary files use
// GEN in both folders.
std::string CGoods::GetInfo1Path(std::string_view src, bool hidden) const {
  return SharedFile(fmt::format("L2Data\\{}\\Info1\\{}{:06d}.{}", GetMarketFolder(), SourceFolder(src), code,
                                hidden ? "HID" : "GEN"));
}

std::string CGoods::GetInfo2Path(std::string_view src, bool hidden) const {
  return SharedFile(fmt::format("L2Data\\{}\\Info2\\{}{:06d}.{}", GetMarketFolder(), SourceFolder(src), code,
                                hidden ? "RID" : "GEN"));
}

// The number becomes part of the extension, so n = 3 gives a file ending in .tl3. Files under Self
// do not depend on an information source.
std::string CGoods::GetToolFilePath(int n) const {
  return SharedFile(fmt::format("Self\\{}\\Tool\\{:06d}.tl{}", GetMarketFolder(), code, n));
}

std::string CGoods::GetRelationFilePath() const {
  return SharedFile(fmt::format("Self\\{}\\Relation\\{:06d}.xgb", GetMarketFolder(), code));
}
