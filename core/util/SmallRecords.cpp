#include "core/util/SmallRecords.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "platform/base/Encoding.h"

namespace {

constexpr const char* kScreeningTag = "qdx xgjg v2.00";
// The same with a 32-bit count, written when the records do not fit the 16-bit one.
constexpr const char* kScreeningWideTag = "qdx xgjg v2.01";
constexpr std::size_t kNarrowScreeningCount = 32767;

void WriteDouble(CBuffer& b, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  b.WriteInt(static_cast<std::uint32_t>(bits));
  b.WriteInt(static_cast<std::uint32_t>(bits >> 32));
}

double ReadDoubleWords(CBuffer& b) {
  std::uint64_t bits = b.ReadInt();
  bits |= static_cast<std::uint64_t>(b.ReadInt()) << 32;
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Texts are ordered by their stored (GBK) bytes, so that Chinese names sort as the program
// always sorted them.
int GbkOrder(const std::string& a, const std::string& b) { return Utf8ToGbk(a).compare(Utf8ToGbk(b)); }

int WizardOrder(const KeyWizardEntry& a, const KeyWizardEntry& b) {
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  if (const int t = GbkOrder(a.text, b.text); t != 0) return t;
  return GbkOrder(a.code, b.code);
}

}  // namespace

int CNamedValue::Read(CBuffer& b) {
  b.ReadString(name);
  value = ReadDoubleWords(b);
  return 1;
}

int CNamedValue::Write(CBuffer& b) const {
  b.WriteString(name);
  WriteDouble(b, value);
  return 1;
}

bool CompareNameGreater(const std::string& key, const CNamedValue& v) { return GbkOrder(key, v.name) > 0; }
bool CompareNameEqual(const std::string& key, const CNamedValue& v) { return key == v.name; }
bool CompareNameLess(const std::string& key, const CNamedValue& v) { return GbkOrder(key, v.name) < 0; }

int CIdValueRecord::Read(CBuffer& b) {
  CIdValueRecord r;
  r.id = b.ReadInt();
  r.flag = b.ReadByte();
  r.key = b.ReadInt();
  r.extra = b.ReadInt();
  r.value = ReadDoubleWords(b);
  *this = r;
  return 1;
}

int CIdValueRecord::Write(CBuffer& b) const {
  b.WriteInt(id);
  b.WriteByte(flag);
  b.WriteInt(key);
  b.WriteInt(extra);
  WriteDouble(b, value);
  return 1;
}

bool CompareIdValueGreater(const CIdValueRecord& a, const CIdValueRecord& b) {
  return std::tie(a.id, a.key) > std::tie(b.id, b.key);
}
bool CompareIdValueEqual(const CIdValueRecord& a, const CIdValueRecord& b) { return a.id == b.id && a.key == b.key; }
bool CompareIdValueLess(const CIdValueRecord& a, const CIdValueRecord& b) {
  return std::tie(a.id, a.key) < std::tie(b.id, b.key);
}

void ReadScreeningResults(CBuffer& b, std::vector<CIdValueRecord>& records) {
  records.clear();
  try {
    std::string tag;
    b.ReadString(tag);
    std::uint32_t n = 0;
    if (tag == kScreeningTag)
      n = b.ReadShort();
    else if (tag == kScreeningWideTag)
      n = b.ReadInt();
    else
      return;
    // A count is not trusted further than the bytes that follow it.
    records.reserve(std::min<std::size_t>(n, b.GetSize() / CIdValueRecord::kStoredSize));
    for (; n > 0; --n) {
      CIdValueRecord r;
      r.Read(b);
      records.push_back(r);
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
  }
}

void WriteScreeningResults(CBuffer& b, const std::vector<CIdValueRecord>& records) {
  const std::size_t n = std::min<std::size_t>(records.size(), 0xFFFFFFFFu);
  if (n <= kNarrowScreeningCount) {
    b.WriteString(kScreeningTag);
    b.WriteShort(static_cast<std::uint16_t>(n));
  } else {
    b.WriteString(kScreeningWideTag);
    b.WriteInt(static_cast<std::uint32_t>(n));
  }
  for (std::size_t i = 0; i < n; ++i) records[i].Write(b);
}

void LoadScreeningResults(const std::string& path, std::vector<CIdValueRecord>& records) {
  CBuffer b;
  b.readMode = true;
  b.LoadFile(path);
  ReadScreeningResults(b, records);
}

void SaveScreeningResults(const std::string& path, const std::vector<CIdValueRecord>& records) {
  CBuffer b;
  WriteScreeningResults(b, records);
  EnsureParentFolder(path);
  b.SaveFile(path);
}

bool KeyWizardEntryEqual(const KeyWizardEntry& a, const KeyWizardEntry& b) {
  return a.kind == b.kind && a.code == b.code && a.text == b.text;
}
bool KeyWizardEntryLess(const KeyWizardEntry& a, const KeyWizardEntry& b) { return WizardOrder(a, b) < 0; }
bool KeyWizardEntryGreater(const KeyWizardEntry& a, const KeyWizardEntry& b) { return WizardOrder(a, b) > 0; }
