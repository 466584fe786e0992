/*
 * Keeps the saved patterns and match methods in memory and moves them to and from their two files.
 * Each file is a tag, a 16-bit count and the records, with the default method's name before the
 * count in the methods file. Loading empties the list first, then adds one complete record at a
 * time, so a short-data error costs only the records from that point on. Lookups hand out copies,
 * so an edit takes effect in the list only when it is put back.
 */
#include "formula/match/MatchPatternList.h"

#include <algorithm>

#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "core/util/SortedInsert.h"

namespace {

// Compared in full on reading, so changing a tag makes files already saved read as empty.
constexpr const char* kPatternsTag = "qdx match ver 2.0";
constexpr const char* kMethodsTag = "qdx method ver 1.0";
constexpr const char* kPatternsFile = "Self\\Match.dat";
constexpr const char* kMethodsFile = "Self\\Method.dat";

CBuffer LoadBuffer(const std::string& path) {
  CBuffer b;
  b.SetMinSize(4096, true);
  // CMatchPattern::Read limits its counts by the bytes after the read position, which it works out
  // only in read mode.
  b.readMode = true;
  b.LoadFile(path);
  return b;
}

bool SavePatternBuffer(const std::string& path, const CBuffer& b) {
  // Comes first so that a save can succeed when the folder does not exist yet.
  EnsureParentFolder(path);
  return b.SaveFile(path);
}

// Linear search with an exact, case-sensitive comparison; the first of several equal names wins.
template <class T>
auto FindNamed(std::vector<T>& items, const std::string& name, std::string T::*field) {
  return std::find_if(items.begin(), items.end(), [&](const T& t) { return t.*field == name; });
}

}  // namespace

bool ComparePatternNameGreater(const CMatchPattern& a, const CMatchPattern& b) { return a.m_strName > b.m_strName; }
bool ComparePatternNameEqual(const CMatchPattern& a, const CMatchPattern& b) { return a.m_strName == b.m_strName; }
// Insertion uses this together with the equality test, so both must compare the same key or the
// order and uniqueness of the names are lost.
bool ComparePatternNameLess(const CMatchPattern& a, const CMatchPattern& b) { return a.m_strName < b.m_strName; }

bool CMatchPatternList::Get(const std::string& name, CMatchPattern* out) const {
  // The cast only satisfies FindNamed's parameter type; nothing is modified through it.
  auto& items = const_cast<std::vector<CMatchPattern>&>(m_arrPatterns);
  auto it = FindNamed(items, name, &CMatchPattern::m_strName);
  if (it == items.end()) return false;
  // A null out turns the call into a test for the name's presence.
  if (out != nullptr) *out = *it;
  return true;
}

bool CMatchPatternList::Remove(const std::string& name) {
  auto it = FindNamed(m_arrPatterns, name, &CMatchPattern::m_strName);
  if (it == m_arrPatterns.end()) return false;
  m_arrPatterns.erase(it);
  return true;
}

// A pattern of the same name is not overwritten; to replace one, call Remove first.
int CMatchPatternList::InsertSorted(const CMatchPattern& pattern) {
  return InsertSortedUnique(m_arrPatterns, pattern, 1, ComparePatternNameLess, ComparePatternNameEqual);
}

bool CMatchPatternList::GetMethod(const std::string& name, CMatchMethod* out) const {
  auto& items = const_cast<std::vector<CMatchMethod>&>(m_arrMethods);
  auto it = FindNamed(items, name, &CMatchMethod::m_strName);
  if (it == items.end()) return false;
  if (out != nullptr) *out = *it;
  return true;
}

// Replaces an existing entry and does not add one. The whole method is assigned, name included, so
// an in with another name renames the entry.
bool CMatchPatternList::SetMethod(const std::string& name, const CMatchMethod* in) {
  auto it = FindNamed(m_arrMethods, name, &CMatchMethod::m_strName);
  if (it == m_arrMethods.end() || in == nullptr) return false;
  *it = *in;
  return true;
}

bool CMatchPatternList::RemoveMethod(const std::string& name) {
  auto it = FindNamed(m_arrMethods, name, &CMatchMethod::m_strName);
  if (it == m_arrMethods.end()) return false;
  m_arrMethods.erase(it);
  return true;
}

void CMatchPatternList::ReadMatchPatterns(CBuffer& b) {
  m_arrPatterns.clear();
  try {
    std::string tag;
    b.ReadString(tag);
    if (tag != kPatternsTag) return;
    for (std::uint16_t n = b.ReadShort(); n > 0; --n) {
      CMatchPattern pattern;
      pattern.Read(b);
      // Reached only after the record was read completely: if the third of three is cut off, the
      // first two remain. A repeated name in the file keeps its first record.
      InsertSorted(pattern);
    }
  } catch (const CStreamError& e) {
    // Other stream errors go on to the caller, with the records read so far still in the list.
    if (!e.IsShortData()) throw;
  }
}

void CMatchPatternList::WriteMatchPatterns(CBuffer& b) const {
  b.WriteString(kPatternsTag);
  b.WriteShort(static_cast<std::uint16_t>(m_arrPatterns.size()));
  for (const CMatchPattern& pattern : m_arrPatterns) pattern.Write(b);
}

void CMatchPatternList::LoadMatchPatterns(const std::string& path) {
  CBuffer b = LoadBuffer(path);
  ReadMatchPatterns(b);
}

bool CMatchPatternList::SaveMatchPatterns(const std::string& path) const {
  CBuffer b;
  b.SetMinSize(4096, true);
  WriteMatchPatterns(b);
  return SavePatternBuffer(path, b);
}

void CMatchPatternList::ReadMatchMethods(CBuffer& b) {
  m_arrMethods.clear();
  try {
    std::string tag;
    b.ReadString(tag);
    // A foreign tag leaves the methods empty but the default method's name unchanged.
    if (tag != kMethodsTag) return;
    b.ReadString(m_strDefaultMethod);
    for (std::uint16_t n = b.ReadShort(); n > 0; --n) {
      CMatchMethod method;
      method.Read(b);
      // Appended in file order without a check for equal names, unlike the patterns.
      m_arrMethods.push_back(method);
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
  }
}

void CMatchPatternList::WriteMatchMethods(CBuffer& b) const {
  b.WriteString(kMethodsTag);
  b.WriteString(m_strDefaultMethod);
  b.WriteShort(static_cast<std::uint16_t>(m_arrMethods.size()));
  for (const CMatchMethod& method : m_arrMethods) method.Write(b);
}

void CMatchPatternList::LoadMatchMethods(const std::string& path) {
  CBuffer b = LoadBuffer(path);
  ReadMatchMethods(b);
}

bool CMatchPatternList::SaveMatchMethods(const std::string& path) const {
  CBuffer b;
  b.SetMinSize(4096, true);
  WriteMatchMethods(b);
  return SavePatternBuffer(path, b);
}

void CMatchPatternList::LoadMatchPatterns() { LoadMatchPatterns(ProgramFile(kPatternsFile)); }
bool CMatchPatternList::SaveMatchPatterns() const { return SaveMatchPatterns(ProgramFile(kPatternsFile)); }
void CMatchPatternList::LoadMatchMethods() { LoadMatchMethods(ProgramFile(kMethodsFile)); }
bool CMatchPatternList::SaveMatchMethods() const { return SaveMatchMethods(ProgramFile(kMethodsFile)); }

// Created empty on the first call; the Load methods have to be called to fill it.
CMatchPatternList& MatchPatternList() {
  static CMatchPatternList list;
  return list;
}
