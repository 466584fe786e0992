// The function catalogue as the insert-function dialog reads it from Func.dat.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/streams/Buffer.h"
#include "formula/FuncArray.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, so 4 is stored as 4, 0.
void Short(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// The count is in bytes, not characters: four Chinese characters in GBK count as 8. The wide form
// adds a zero upper half, which limits a text to 65535 bytes.
void Text(Bytes& b, const Bytes& gbk, bool wide) {
  Short(b, static_cast<uint16_t>(gbk.size()));
  if (wide) Short(b, 0);
  b.insert(b.end(), gbk.begin(), gbk.end());
}
// The terminating zero is left out, since the count alone ends a text.
Bytes Ascii(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }

// One record: name and type with 16-bit counts, insertion text and description with 32-bit ones.
void Entry(Bytes& b, const char* name, const Bytes& type, const char* insert) {
  Text(b, Ascii(name), false);
  Text(b, type, false);
  Text(b, Ascii(insert), true);
  Text(b, Ascii("d"), true);
}

const Bytes kQuotes = {0xD0, 0xD0, 0xC7, 0xE9, 0xBA, 0xAF, 0xCA, 0xFD};  // 行情函数 in GBK
const Bytes kOther = {0xC6, 0xE4, 0xCB, 0xFC};                           // 其它

struct Record {
  const char* name;
  const Bytes* type;
  const char* insert;
};
// The same name twice: the second is dropped.
const Record kRecords[] = {{"MA", &kQuotes, "MA(X,N)"}, {"CLOSE", &kQuotes, "CLOSE"}, {"MA", &kOther, "again"},
                           {"ABS", &kQuotes, "ABS(X)"}};

// The catalogue, and where each record ends.
Bytes Catalogue(std::vector<std::size_t>* ends = nullptr) {
  Bytes b;
  // The count covers the records stored, including the repeated name, so it is 4 although only
  // three entries are kept.
  Short(b, 4);
  for (const Record& r : kRecords) {
    Entry(b, r.name, *r.type, r.insert);
    // Offsets are measured from the start of the file and include the two count bytes, so they can
    // be compared with a cut position.
    if (ends != nullptr) ends->push_back(b.size());
  }
  return b;
}

std::vector<std::string> Names(const CFuncArray& a) {
  std::vector<std::string> names;
  for (int i = 0; i < a.GetSize(); ++i) names.push_back(a.GetAt(i).m_strName);
  return names;
}

CFuncArray Read(const Bytes& bytes) {
  CBuffer buffer;
  buffer.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // The bytes are written first; the buffer is switched to reading only afterwards.
  buffer.readMode = true;
  CFuncArray out;
  ReadFuncCatalogue(buffer, out);
  return out;
}

TEST(FuncArrayTest, HandWrittenCatalogueIsReadByNameOnce) {
  const CFuncArray a = Read(Catalogue());
  // Entries come out sorted by name, not in file order.
  EXPECT_EQ(Names(a), (std::vector<std::string>{"ABS", "CLOSE", "MA"}));
  // The lookup takes a whole entry, but a probe with just its name filled in is enough.
  const CFunc& ma = a.GetAt(a.Find([] {
    CFunc probe;
    probe.m_strName = "MA";
    return probe;
  }()));
  EXPECT_EQ(ma.m_strType, "行情函数");
  EXPECT_EQ(ma.m_strInsert, "MA(X,N)") << "the first of two equal entries stays";
  EXPECT_EQ(ma.m_strDescribe, "d");
  CFunc missing;
  missing.m_strName = "MB";
  EXPECT_EQ(a.Find(missing), -1);

  // A count of 0 or below reads nothing.
  Bytes negative;
  // As a signed 16-bit number this is -1. A complete entry follows, so an empty result comes from
  // the count and not from missing data.
  Short(negative, 0xFFFF);
  Entry(negative, "MA", kQuotes, "MA");
  EXPECT_EQ(Read(negative).GetSize(), 0);
}

TEST(FuncArrayTest, FileCutAnywhereKeepsTheEntriesBeforeTheCut) {
  std::vector<std::size_t> ends;
  const Bytes full = Catalogue(&ends);
  // The loop includes the full size, so the uncut file is checked as well.
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    const CFuncArray a = Read(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
    int whole = 0;
    // A record counts only when its last byte lies before the cut; a partly present one must not
    // appear.
    for (std::size_t e : ends) whole += e <= cut ? 1 : 0;
    // Three whole records are MA, CLOSE and MA again, giving 2 entries; all four give 3.
    const int expected = whole >= 3 ? whole - 1 : whole;  // the second "MA" adds nothing
    EXPECT_EQ(a.GetSize(), expected) << "cut at " << cut;
  }
}

}  // namespace
