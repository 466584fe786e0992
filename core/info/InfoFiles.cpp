/*
 * Reads and writes the index files of information lists: a header followed by fixed-size records
 * whose text is GBK, while the program works in UTF-8. A provider, category and stock id are
 * turned into a path, and an empty path means that the list has no file. Loading decodes each
 * record, drops the unsuitable ones and hands the rest to the list in one sorted insertion; saving
 * builds the whole file in memory before writing it.
 */
#include "core/info/InfoFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/goods/Folders.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/info/InfoItemArray.h"
#include "core/info/InfoMenu.h"
#include "core/streams/TextHelpers.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"

namespace {

constexpr char kIndexTag[] = "DEZUVUZI";
constexpr std::size_t kTitleField = 500;
constexpr std::size_t kTextField = 80;
constexpr std::size_t kRelatedField = 9;

std::int32_t GetI32(const char* p) {
  std::uint32_t v = 0;
  // The cast to unsigned char stops bytes of 0x80 and above from being sign-extended over the bits
  // already collected.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<std::int32_t>(v);
}

void PutI32(char* p, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>(v >> (8 * i));
}

// A NUL-padded GBK field read as at most width - 1 bytes.
std::string ReadField(const char* p, std::size_t width) {
  // The length is bounded because WriteField may fill the whole width and leave no NUL.
  const std::string_view gbk(p, strnlen(p, width));
  return GbkToUtf8(gbk.substr(0, WholeCharacters(gbk, width - 1)));
}

// At most width GBK bytes of the text, NUL-padded (the field is zero already).
void WriteField(char* p, std::string_view text, std::size_t width) {
  const std::string gbk = Utf8ToGbk(text);
  std::memcpy(p, gbk.data(), WholeCharacters(gbk, width));
}

// Rebuilds an id from the code digits alone. "1000001" gives code 1, and if the goods table knows
// Shenzhen id 1000001 that id is returned; otherwise the bare code is, which is a Shanghai id.
// Results therefore depend on the goods table being filled beforehand.
std::int32_t ReadRelated(const char* p) {
  // Skip the market digit; the six code digits end at the NUL.
  char digits[kRelatedField] = {};
  std::memcpy(digits, p + 1, kRelatedField - 1);
  const auto code = static_cast<std::int32_t>(std::atol(digits));
  const std::int32_t shenzhen = static_cast<std::int32_t>(MakeSecurityId(kMarketShenzhen, code));
  return code >= 0 && code < 1000000 && GoodsFind(shenzhen) ? shenzhen : code;
}

// An empty provider means the one currently chosen in the information menu. Categories 300 to 399
// skip that query because their path does not contain a provider.
std::string ProviderFor(std::string_view provider, int category) {
  if (!provider.empty() || (category >= 300 && category <= 399)) return std::string(provider);
  CInfoMenuItem current;
  GetInfoMenuProvider(current);
  return current.name;
}

// The file of a list: the index file, or its text file when text is set.
std::string InfoPath(std::string_view provider, int category, std::int32_t stockId, bool text) {
  const std::string source = ProviderFor(provider, category);
  const char* ext = text ? "txt" : "idx";
  if (category >= 1 && category <= 99) return SharedFile(fmt::format("L2Data\\{}\\tszx\\{}.{}", source, category, ext));
  if (category >= 100 && category <= 102) {
    const CGoods* goods = stockId > 0 ? GoodsFind(static_cast<SecurityId>(stockId)) : nullptr;
    // Categories 100 to 102 belong to one stock, so without a known stock there is no path.
    if (goods == nullptr) return {};
    if (category == 100) return text ? goods->GetBaseInfoPath(source) : goods->GetF10Path(source);
    if (category == 101) return goods->GetInfo1Path(source, !text);
    return goods->GetInfo2Path(source, !text);
  }
  if (category == 201)
    return SharedFile(fmt::format("L2Data\\{}\\news\\{:08d}.{}", source, GlobalClock().date.load(), ext));
  if (category == 202) return SharedFile(fmt::format("L2Data\\{}\\news\\qsxx.{}", source, ext));
  if (category >= 300 && category <= 399) return SharedFile(fmt::format("L2Data\\Orvane\\{}.{}", category, ext));
  return {};
}

}  // namespace

// Reads at fixed offsets up to 599 + 4 × 9 = 635 bytes without a length check, so the caller must
// have made sure that the whole record is present. The offsets must match those in
// EncodeInfoIndexRecord.
void DecodeInfoIndexRecord(const char* bytes, CInfoIndexRecord& record) {
  record.kind = static_cast<std::uint8_t>(bytes[0]);
  record.flags = static_cast<std::uint8_t>(bytes[1]);
  record.reserved = static_cast<std::uint8_t>(bytes[2]);
  record.date = GetI32(bytes + 3);
  record.time = GetI32(bytes + 7);
  record.title = ReadField(bytes + 11, kTitleField);
  record.textField = ReadField(bytes + 511, kTextField);
  record.textOffset = GetI32(bytes + 591);
  record.textLength = GetI32(bytes + 595);
  for (int i = 0; i < 4; ++i) record.relatedIds[i] = ReadRelated(bytes + 599 + kRelatedField * i);
}

void EncodeInfoIndexRecord(const CInfoIndexRecord& record, char* bytes) {
  // Clearing first supplies the NUL padding that WriteField and the related codes below do not
  // write themselves.
  std::memset(bytes, 0, kInfoIndexRecordUsed);
  bytes[0] = static_cast<char>(record.kind);
  bytes[1] = static_cast<char>(record.flags);
  bytes[2] = static_cast<char>(record.reserved);
  PutI32(bytes + 3, record.date);
  PutI32(bytes + 7, record.time);
  WriteField(bytes + 11, record.title, kTitleField);
  WriteField(bytes + 511, record.textField, kTextField);
  PutI32(bytes + 591, record.textOffset);
  PutI32(bytes + 595, record.textLength);
  for (int i = 0; i < 4; ++i) {
    // Seven digits put the market digit first, where ReadRelated skips it: id 600000 is stored as
    // "0600000". At most 8 of the 9 bytes are copied, so the field keeps its final NUL.
    const std::string code = fmt::format("{:07d}", record.relatedIds[i]);
    std::memcpy(bytes + 599 + kRelatedField * i, code.data(), std::min(code.size(), kRelatedField - 1));
  }
}

std::string GetInfoIndexPath(std::string_view provider, int category, std::int32_t stockId) {
  return InfoPath(provider, category, stockId, false);
}

std::string GetInfoTextPath(std::string_view provider, int category, std::int32_t stockId) {
  return InfoPath(provider, category, stockId, true);
}

void LoadInfoIndex(std::string_view provider, int category, std::int32_t stockId, CInfoItemArray& list) {
  // Emptied before anything can fail, so a missing path or unreadable file leaves an empty list
  // and not the previous contents.
  list.RemoveAll();
  const std::string path = GetInfoIndexPath(provider, category, stockId);
  if (path.empty()) return;
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return;
  ReadInfoIndex(bytes, provider, category, stockId, list);
}

// Adds to the list without clearing it; LoadInfoIndex does that beforehand.
void ReadInfoIndex(std::string_view bytes, std::string_view provider, int category, std::int32_t stockId,
                   CInfoItemArray& list) {
  if (bytes.size() < kInfoIndexHeaderSize) return;
  // The count is little-endian: bytes 2C 01 give 300. The unsigned casts keep bytes above 7F from
  // turning negative.
  std::size_t count = static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8;
  // This estimate also counts the header's bytes, so it may be too high; the length check in the
  // loop ends the reading in time.
  if (count == 0) count = bytes.size() / kInfoIndexRecordSize;
  const std::uint32_t marketDate = GetMarketClock().valueDate;
  std::vector<CInfoItem> items;
  // Bounded by the file's size, so a count larger than the data does not reserve memory for
  // records that cannot be there.
  items.reserve(std::min(count, bytes.size() / kInfoIndexRecordSize));
  CInfoIndexRecord record;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kInfoIndexHeaderSize + i * kInfoIndexRecordSize;
    // A record cut by the end of the file ends the reading.
    if (at + kInfoIndexRecordSize > bytes.size()) break;
    DecodeInfoIndexRecord(bytes.data() + at, record);
    // A real-time list keeps just the records of the market clock's date, so older entries left in
    // the file do not show up.
    if (category == CInfoItem::kCategoryRealTime && static_cast<std::uint32_t>(record.date) != marketDate) continue;
    if (record.textOffset < 0 || record.textLength < 0) continue;
    CInfoItem item;
    item.kind = record.kind;
    item.flags = static_cast<std::int8_t>(record.flags);
    item.date = record.date;
    item.time = record.time;
    // Moving out of the reused record is fine because the next decode assigns the title again.
    item.title = std::move(record.title);
    item.textOffset = record.textOffset;
    item.textLength = record.textLength;
    item.provider = std::string(provider);
    item.category = static_cast<std::int16_t>(category);
    // A list opened for one stock gives its items that stock; otherwise the first related id of
    // the record is used.
    item.stockId = stockId > 0 ? stockId : record.relatedIds[0];
    if (record.kind == 2) item.link = std::move(record.textField);
    items.push_back(std::move(item));
  }
  list.InsertSorted(std::move(items));
}

void SaveInfoIndex(const std::string& path, const CInfoItemArray& list) {
  const std::size_t n = list.GetCount();
  // Starts zero-filled, so header and record bytes that are not set below are stored as 0.
  std::string bytes(kInfoIndexHeaderSize + n * kInfoIndexRecordSize, '\0');
  std::memcpy(bytes.data(), kIndexTag, 8);
  bytes[8] = 1;
  bytes[9] = 1;
  // A list too long for the 16-bit count is written with count 0: readers take the file length.
  const std::size_t count = n > 0xFFFF ? 0 : n;
  bytes[10] = static_cast<char>(count & 0xFF);
  bytes[11] = static_cast<char>(count >> 8);
  CInfoIndexRecord record;
  for (std::size_t i = 0; i < n; ++i) {
    const CInfoItem& item = list.ElementAt(i);
    record.kind = item.kind;
    record.flags = static_cast<std::uint8_t>(item.flags);
    record.date = item.date;
    record.time = item.time;
    record.title = item.title;
    record.textField = item.kind == 2 ? item.GetTextPath() : item.link;
    record.textOffset = item.textOffset;
    record.textLength = item.textLength;
    record.relatedIds[0] = item.stockId;
    EncodeInfoIndexRecord(record, bytes.data() + kInfoIndexHeaderSize + i * kInfoIndexRecordSize);
  }
  // The folder is made before the save, which needs a place to put the file.
  EnsureParentFolder(NativePath(path));
  SaveFileAtomically(NativePath(path), bytes);
}

void SaveInfoIndexFor(std::string_view provider, int category, std::int32_t stockId, const CInfoItemArray& list) {
  const std::string path = GetInfoIndexPath(provider, category, stockId);
  // Combinations without a path are skipped silently, so the caller is not told that nothing was
  // saved.
  if (!path.empty()) SaveInfoIndex(path, list);
}
