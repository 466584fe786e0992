#include "core/streams/Buffer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "core/streams/Coder.h"
#include "tests/core/streams/ErrorCode.h"
#include "tests/support/TestEnvironment.h"

namespace {

std::vector<uint8_t> Bytes(const CBuffer& b, uint32_t from = 0) {
  if (b.GetData() == nullptr) return {};
  return std::vector<uint8_t>(b.GetData(from), b.GetData(b.GetLength()));
}

std::vector<uint8_t> FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Fill(CBuffer& b, uint32_t n) {
  std::vector<uint8_t> bytes(n, 0x5A);
  b.Write(bytes.data(), n);
}

}  // namespace

TEST(Buffer, NewStreamHasNoStorageAndGrowsByGranuleDoubling) {
  ASSERT_EQ(sysconf(_SC_PAGESIZE), 4096);
  CBuffer b;
  EXPECT_EQ(b.GetSize(), 0u);
  EXPECT_EQ(b.GetData(), nullptr);
  EXPECT_EQ(b.GetCapacity(), 0u);
  b.WriteByte(1);
  EXPECT_EQ(b.GetCapacity(), 8192u);

  CBuffer big;
  Fill(big, 20000);
  EXPECT_EQ(big.GetCapacity(), 32768u);
  EXPECT_EQ(big.GetSize(), 20000u);
}

TEST(Buffer, CompactionAfterRemovalHasHysteresis) {
  struct Case {
    uint32_t left;
    uint32_t capacity;
  } cases[] = {{1000, 1024}, {5000, 8192}, {0, 8192}};
  for (const Case& c : cases) {
    CBuffer b;
    Fill(b, 8000);
    ASSERT_EQ(b.GetCapacity(), 8192u);
    std::vector<uint8_t> out(8000 - c.left);
    b.Read(out.data(), static_cast<uint32_t>(out.size()));
    EXPECT_EQ(b.GetSize(), c.left);
    EXPECT_EQ(b.GetCapacity(), c.capacity) << "left " << c.left;
  }

  CBuffer kept;
  kept.SetMinSize(4096, true);
  Fill(kept, 8000);
  ASSERT_EQ(kept.GetCapacity(), 8192u);
  kept.RemoveHead(7999);
  EXPECT_EQ(kept.GetCapacity(), 8192u);
  kept.Clear();
  EXPECT_EQ(kept.GetCapacity(), 8192u);
}

TEST(Buffer, ContentSurvivesGrowthAndShrinking) {
  CBuffer b;
  for (uint32_t i = 0; i < 10000; ++i) b.WriteInt(i);
  uint32_t sum = 0;
  for (uint32_t i = 0; i < 9990; ++i) sum += (b.ReadInt() == i);
  EXPECT_EQ(sum, 9990u);
  EXPECT_LT(b.GetCapacity(), 1024u + 1);
  for (uint32_t i = 9990; i < 10000; ++i) EXPECT_EQ(b.ReadInt(), i);
}

TEST(Buffer, LittleEndianIntegersAndCompactWord) {
  CBuffer b;
  b.WriteByte(0xAB);
  b.WriteShort(0x1234);
  b.WriteInt(0x89ABCDEF);
  b.WriteCompact(CompactNumber(268435456));
  EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{0xAB, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0x00, 0x00, 0x00, 0x21}));
  b.readMode = true;
  EXPECT_EQ(b.ReadByte(), 0xAB);
  EXPECT_EQ(b.ReadShort(), 0x1234);
  EXPECT_EQ(b.ReadInt(), 0x89ABCDEFu);
  EXPECT_EQ(b.ReadCompact().GetValue(), 268435456);
}

TEST(Buffer, ShortReadThrowsAndLeavesStreamUnchanged) {
  for (bool readMode : {false, true}) {
    CBuffer b;
    b.readMode = readMode;
    b.WriteByte(1);
    b.WriteShort(0x0302);
    EXPECT_EQ(ErrorCodeOf([&] { b.ReadInt(); }), kStreamShortRead);
    EXPECT_EQ(b.GetSize(), 3u);
    EXPECT_EQ(ErrorCodeOf([&] { b.Skip(4); }), kStreamShortRead);
    EXPECT_EQ(b.ReadByte(), 1);
    EXPECT_EQ(b.ReadShort(), 0x0302);
    EXPECT_EQ(ErrorCodeOf([&] { b.ReadByte(); }), kStreamShortRead);
  }
}

TEST(Buffer, ReadModeKeepsContentRemovalModeTakesIt) {
  CBuffer b;
  b.WriteInt(7);
  b.WriteInt(8);
  b.readMode = true;
  b.Skip(4);
  EXPECT_EQ(b.ReadInt(), 8u);
  EXPECT_EQ(b.GetSize(), 0u);
  EXPECT_EQ(b.GetLength(), 8u);

  CBuffer q;
  q.WriteInt(7);
  q.WriteInt(8);
  q.Skip(4);
  EXPECT_EQ(q.GetLength(), 4u);
  EXPECT_EQ(q.ReadInt(), 8u);
  EXPECT_EQ(q.GetSize(), 0u);
}

TEST(Buffer, MoveHandsTheBlockOver) {
  CBuffer a;
  a.readMode = true;
  a.WriteInt(42);
  a.WriteInt(43);
  a.ReadInt();
  CBuffer b(std::move(a));
  EXPECT_EQ(a.GetData(), nullptr);
  EXPECT_EQ(a.GetSize(), 0u);
  EXPECT_EQ(b.ReadInt(), 43u);
  CBuffer c;
  c.WriteByte(1);
  c = std::move(b);
  EXPECT_EQ(c.GetLength(), 8u);
  EXPECT_EQ(c.GetSize(), 0u);
}

TEST(Buffer, RemoveHeadAndTailClampToLength) {
  CBuffer b;
  for (uint8_t i = 0; i < 6; ++i) b.WriteByte(i);
  EXPECT_EQ(b.RemoveHead(2), 2u);
  EXPECT_EQ(b.RemoveTail(1), 1u);
  EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{2, 3, 4}));
  EXPECT_EQ(b.RemoveTail(10), 3u);
  EXPECT_EQ(b.RemoveHead(10), 0u);
  EXPECT_EQ(b.GetSize(), 0u);
}

TEST(Buffer, ShortStrings) {
  CBuffer b;
  EXPECT_EQ(b.WriteString("abc"), 5u);
  EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{0x03, 0x00, 0x61, 0x62, 0x63}));
  EXPECT_EQ(b.WriteString(""), 2u);
  b.readMode = true;
  std::string s = "old";
  EXPECT_EQ(b.ReadString(s), 5u);
  EXPECT_EQ(s, "abc");
  s = "old";
  EXPECT_EQ(b.ReadString(s), 2u);
  EXPECT_EQ(s, "");
  EXPECT_EQ(b.GetSize(), 0u);
}

TEST(Buffer, StringsAreGbkBytesWithGbkCounts) {
  CBuffer b;
  EXPECT_EQ(b.WriteString("沪A股"), 7u);
  EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{0x05, 0x00, 0xBB, 0xA6, 0x41, 0xB9, 0xC9}));
  EXPECT_EQ(b.WriteLongString("沪A股"), 9u);
  EXPECT_EQ(Bytes(b, 7), (std::vector<uint8_t>{0x05, 0x00, 0x00, 0x00, 0xBB, 0xA6, 0x41, 0xB9, 0xC9}));
  std::string s;
  EXPECT_EQ(b.ReadString(s), 7u);
  EXPECT_EQ(s, "沪A股");
  EXPECT_EQ(b.ReadLongString(s), 9u);
  EXPECT_EQ(s, "沪A股");
}

TEST(Buffer, StringWithZeroIsCutButFullyConsumed) {
  CBuffer b;
  const uint8_t stored[] = {0x05, 0x00, 'a', 'b', 0x00, 'c', 'd', 0x7F};
  b.Write(stored, sizeof stored);
  b.readMode = true;
  std::string s;
  EXPECT_EQ(b.ReadString(s), 7u);
  EXPECT_EQ(s, "ab");
  EXPECT_EQ(b.ReadByte(), 0x7F);
}

TEST(Buffer, StringLongerThanStreamThrowsAfterCount) {
  for (bool longForm : {false, true}) {
    CBuffer b;
    b.readMode = true;
    if (longForm) {
      b.WriteInt(0xFFFFFFF0u);
    } else {
      b.WriteShort(10);
    }
    b.Write("abc", 3);
    std::string s = "x";
    EXPECT_EQ(ErrorCodeOf([&] { longForm ? b.ReadLongString(s) : b.ReadString(s); }), kStreamShortRead);
    EXPECT_EQ(s, "");
    EXPECT_EQ(b.GetSize(), 3u);
  }
}

TEST(Buffer, ShortStringKeepsLow16BitsOfCount) {
  CBuffer b;
  const std::string text(65536 + 3, 'x');
  EXPECT_EQ(b.WriteString(text), 5u);
  EXPECT_EQ(b.GetSize(), 5u);
}

TEST(Buffer, EncryptedStringPadsToWholeBlocks) {
  struct Case {
    std::string text;
    uint16_t count;
  } cases[] = {{"12345678", 16}, {"abc", 8}, {"", 0}};
  for (const Case& c : cases) {
    CBuffer b;
    EXPECT_EQ(b.WriteEncryptedString(c.text, "secretkey"), c.count + 2u);
    b.readMode = true;
    ASSERT_EQ(b.ReadShort(), c.count);
    ASSERT_EQ(b.GetSize(), c.count);
    const uint8_t key[8] = {'s', 'e', 'c', 'r', 'e', 't', 'k', 'e'};
    std::string plain;
    for (uint16_t i = 0; i < c.count; i += 8) {
      uint8_t block[8];
      CDESCoder::EnCodeDES(b.GetData(b.GetReadPos() + i), key, block, 0);
      plain.append(reinterpret_cast<char*>(block), 8);
    }
    std::string expected = c.text;
    expected.resize(c.count, '\0');
    EXPECT_EQ(plain, expected);
  }
}

TEST(Buffer, ShortKeyIsZeroFilled) {
  CBuffer b;
  b.WriteEncryptedString("abc", "k");
  const uint8_t key[8] = {'k'};
  const uint8_t plain[8] = {'a', 'b', 'c'};
  uint8_t expected[8];
  CDESCoder::EnCodeDES(plain, key, expected, 1);
  EXPECT_EQ(Bytes(b, 2), std::vector<uint8_t>(expected, expected + 8));
}

TEST(Buffer, SaveAndLoadFiles) {
  quotarium::test::TempDir dir;
  const auto path = dir.path() / "data.bin";
  {
    std::ofstream(path, std::ios::binary) << "old";
  }
  CBuffer empty;
  empty.SaveFile(path.string());
  EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));

  CBuffer b;
  b.WriteInt(0x04030201);
  b.WriteByte(5);
  b.readMode = true;
  b.ReadShort();
  b.SaveFile(path.string());
  EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  CBuffer in;
  in.readMode = true;
  in.SetMinSize(4096, true);
  in.WriteByte(9);
  in.LoadFile(path.string());
  EXPECT_EQ(Bytes(in), (std::vector<uint8_t>{9, 1, 2, 3, 4, 5}));

  CBuffer missing;
  missing.LoadFile((dir.path() / "none.bin").string());
  EXPECT_EQ(missing.GetSize(), 0u);
  EXPECT_EQ(missing.GetData(), nullptr);
}
