#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CInfoItemArray;

// The local files of the information lists: "DEZUVUZI" index files of 1024-byte records and the
// text files that hold the items' texts back to back (GBK, no terminator).
//
// Index file: "DEZUVUZI", bytes 1 and 1, u16 record count (0: file length / 1024), 4 reserved
// bytes, then the records. Record: kind, low byte of the flags, 0, i32 date, i32 time, 500-byte
// title, 80-byte text field, i32 textOffset, i32 textLength, four related codes of 9 bytes
// ("%07ld" of the security id and a NUL), the rest unused.

inline constexpr std::size_t kInfoIndexHeaderSize = 16;
inline constexpr std::size_t kInfoIndexRecordSize = 1024;
// The bytes of a record that carry something.
inline constexpr std::size_t kInfoIndexRecordUsed = 635;

// An index record between its bytes and an item.
struct CInfoIndexRecord {
  std::uint8_t kind = 0;
  std::uint8_t flags = 0;
  std::uint8_t reserved = 0;
  std::int32_t date = 0;
  std::int32_t time = 0;
  std::string title;      // UTF-8; at most 500 GBK bytes written, 499 read
  std::string textField;  // UTF-8; at most 80 GBK bytes written, 79 read
  std::int32_t textOffset = 0;
  std::int32_t textLength = 0;
  std::int32_t relatedIds[4] = {0, 0, 0, 0};
};

// Reads the first kInfoIndexRecordUsed bytes of a record. A related code is its digits after the
// market digit; it becomes the Shenzhen id when such a stock exists.
void DecodeInfoIndexRecord(const char* bytes, CInfoIndexRecord& record);
// Writes kInfoIndexRecordUsed bytes.
void EncodeInfoIndexRecord(const CInfoIndexRecord& record, char* bytes);

// The index and text file of a list; empty when the category has no local file or its stock is
// not in the goods table. Outside categories 300-399 an empty provider means the current one.
std::string GetInfoIndexPath(std::string_view provider, int category, std::int32_t stockId);
std::string GetInfoTextPath(std::string_view provider, int category, std::int32_t stockId);

// Empties the list and fills it from the list's index file. Records of category 101 not of the
// market date and records with a negative text offset or length are left out; equal records
// collapse; a short or unreadable file gives what was read.
void LoadInfoIndex(std::string_view provider, int category, std::int32_t stockId, CInfoItemArray& list);
// The same from the file's bytes.
void ReadInfoIndex(std::string_view bytes, std::string_view provider, int category, std::int32_t stockId,
                   CInfoItemArray& list);
// Writes the list as an index file, replacing the file; errors end the writing silently.
void SaveInfoIndex(const std::string& path, const CInfoItemArray& list);
// SaveInfoIndex at the list's index file, when it has one.
void SaveInfoIndexFor(std::string_view provider, int category, std::int32_t stockId, const CInfoItemArray& list);
