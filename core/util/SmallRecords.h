#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CBuffer;

// A parameter override of an indicator line or condition.
struct CNamedValue {
  std::string name;
  double value = 0;

  // The name as a short string, then the 8 value bytes.
  int Read(CBuffer& buffer);
  int Write(CBuffer& buffer) const;
};

// Comparisons of a key text with a value's name, byte-wise on their GBK bytes.
bool CompareNameGreater(const std::string& key, const CNamedValue& v);
bool CompareNameEqual(const std::string& key, const CNamedValue& v);
bool CompareNameLess(const std::string& key, const CNamedValue& v);

// One hit of a screening run.
struct CIdValueRecord {
  std::uint32_t id = 0;
  std::uint8_t flag = 0;
  std::uint32_t key = 0;
  std::uint32_t extra = 0;
  double value = 0;

  static constexpr std::uint32_t kStoredSize = 21;
  int Read(CBuffer& buffer);
  int Write(CBuffer& buffer) const;
};

// Ordered by id, then by key.
bool CompareIdValueGreater(const CIdValueRecord& a, const CIdValueRecord& b);
bool CompareIdValueEqual(const CIdValueRecord& a, const CIdValueRecord& b);
bool CompareIdValueLess(const CIdValueRecord& a, const CIdValueRecord& b);

// The screening result file Self\XGJG.dat: the tag "qdx xgjg v2.00" with a 16-bit count while the
// records fit 32,767, else "qdx xgjg v2.01" with a 32-bit count, then the 21-byte records. A
// foreign tag gives nothing; a short file keeps the records read.
void LoadScreeningResults(const std::string& path, std::vector<CIdValueRecord>& records);
void SaveScreeningResults(const std::string& path, const std::vector<CIdValueRecord>& records);
void ReadScreeningResults(CBuffer& buffer, std::vector<CIdValueRecord>& records);
void WriteScreeningResults(CBuffer& buffer, const std::vector<CIdValueRecord>& records);

// A row of the keyboard wizard's command list.
struct KeyWizardEntry {
  std::int32_t kind = 0;
  std::string code;
  std::string text;
};

// Equal: same kind, code and text; ordered by kind, then text, then code (GBK bytes).
bool KeyWizardEntryEqual(const KeyWizardEntry& a, const KeyWizardEntry& b);
bool KeyWizardEntryLess(const KeyWizardEntry& a, const KeyWizardEntry& b);
bool KeyWizardEntryGreater(const KeyWizardEntry& a, const KeyWizardEntry& b);
