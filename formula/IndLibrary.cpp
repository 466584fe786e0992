/*
 * Loads and saves the formula library through tagged CBuffer streams and answers lookups on it.
 * Formulas, groups and global parameter values stay sorted for searching, while favourites and
 * condition groups keep their file order and are scanned. The public methods that touch shared
 * state take m_lock themselves. That mutex is not recursive, so code holding Lock() works on the
 * members directly and must not call a locking method. LoadIndLibrary reads the system formulas
 * before the user's, and that order decides which of two equal formulas stays.
 */
#include "formula/IndLibrary.h"

#include <algorithm>

#include "core/goods/Folders.h"
#include "core/goods/ParamValues.h"
#include "core/streams/Buffer.h"
#include "formula/condition/IndConditionGroup.h"

namespace {

constexpr const char* kDafTagV2 = "qdx ind v2.00";
constexpr const char* kDafTagV3 = "qdx ind v3.00";
constexpr const char* kFavouritesTag = "qdx ind CY v1.00";
constexpr const char* kOtherGroup = "其他";
constexpr const char* kConditionGroupsTag = "qdx ind ZH v2.00";
constexpr const char* kConditionGroupsFile = "Self\\XG_Ind_ZH20.dat";

// The target may lie in a subfolder such as Self, so its folder has to exist before the file is
// written.
bool SaveBuffer(const std::string& path, const CBuffer& b) {
  EnsureParentFolder(path);
  return b.SaveFile(path);
}

// Builds a search key for m_arrInd.Find with only the class and name filled. SetIndName runs last,
// after the fields that identify the formula are in place.
CQRIndBase Probe(int16_t cls, const std::string& name) {
  CQRIndBase probe;
  probe.m_group.m_nClass = cls;
  probe.m_strName = name;
  probe.SetIndName();
  return probe;
}

}  // namespace

CIndLibrary::CIndLibrary() = default;
CIndLibrary::~CIndLibrary() = default;

// lower_bound gives the first group not less than the new one, so inserting there keeps m_arrGroup
// ascending and an equal group is found at that same spot. It takes no lock: LoadDaf calls it with
// m_lock held.
void CIndLibrary::InsertGroup(const CQRIndGroup& group) {
  auto it = std::lower_bound(m_arrGroup.begin(), m_arrGroup.end(), group);
  if (it == m_arrGroup.end() || !(*it == group)) m_arrGroup.insert(it, group);
}

void CIndLibrary::LoadDaf(const std::string& path) {
  CBuffer b;
  b.readMode = true;
  b.LoadFile(path);
  // Taken after the file is in memory, so workers are not held up by the disk.
  std::lock_guard guard(m_lock);
  try {
    std::string tag;
    b.ReadString(tag);
    // An unknown or empty tag gives version 0: no formula is read, but the fallback groups at the
    // end are still added.
    const int version = tag == kDafTagV3 ? 3 : tag == kDafTagV2 ? 2 : 0;
    if (version != 0) {
      m_nID = b.ReadInt();
      b.ReadString(m_strPassword);
      b.ReadString(m_strText);
      const int16_t count = static_cast<int16_t>(b.ReadShort());
      for (int16_t i = 0; i < count; ++i) {
        CStockInd ind;
        ind.m_nIndID = m_nID;
        if (version == 3) ind.ReadV3(b);
        else ind.Read(b);
        // A record stored without a key name needs one before it is searched for and sorted in.
        if (ind.m_strKeyName.empty()) ind.SetIndName();
        ind.SetIndID(m_nID, m_strPassword);
        // The formula already present wins, so a later file cannot replace one from an earlier
        // file. The group below is inserted even when the formula itself is dropped.
        if (m_arrInd.Find(ind) < 0) m_arrInd.InsertSorted(ind);
        InsertGroup(ind.m_group);
      }
    }
  } catch (const CStreamError& e) {
    // A formula is inserted only once it has been read completely, so a file that ends inside a
    // record loses just that record. Other stream errors go on to the caller.
    if (!e.IsShortData()) throw;
  }
  for (int16_t cls = 0; cls <= 3; ++cls) InsertGroup(CQRIndGroup{cls, kOtherGroup});
}

bool CIndLibrary::SaveDaf(const std::string& path, uint32_t number, const std::string& digest) const {
  CBuffer b;
  b.WriteString(kDafTagV3);
  b.WriteInt(number);
  b.WriteString(digest);
  b.WriteString(m_strText);
  // The count stands before the records but is known only after filtering, so the records go to a
  // buffer of their own first. With five formulas of which two carry number 2, saving number 2
  // writes a count of 2 and then those two records.
  CBuffer body;
  uint16_t count = 0;
  {
    std::lock_guard guard(m_lock);
    for (int i = 0; i < m_arrInd.GetSize(); ++i) {
      const CStockInd& ind = m_arrInd.GetAt(i);
      if (number != 0 && ind.m_nIndID != number) continue;
      ind.WriteV3(body);
      ++count;
    }
  }
  b.WriteShort(count);
  if (body.GetLength() > 0) b.Write(body.GetData(), body.GetLength());
  return SaveBuffer(path, b);
}

void CIndLibrary::LoadGlobalParamValues(const std::string& path) {
  std::vector<CParamValue> values;
  // Read into a local vector first, so the lock is held only for the swap and readers see either
  // the old list or the new one.
  LoadParamValues(path, values);
  std::lock_guard guard(m_lock);
  m_arrParamValue = std::move(values);
}

bool CIndLibrary::SaveGlobalParamValues(const std::string& path) const {
  std::lock_guard guard(m_lock);
  return SaveParamValues(path, m_arrParamValue);
}

// The binary search relies on m_arrParamValue being ascending. When nothing matches, value is left
// as it was, so the caller can fall back to another source.
bool CIndLibrary::FindGlobalParamValue(const CParamValue& key, double& value) const {
  std::lock_guard guard(m_lock);
  auto it = std::lower_bound(m_arrParamValue.begin(), m_arrParamValue.end(), key);
  if (it == m_arrParamValue.end() || !(*it == key)) return false;
  value = it->m_dValue;
  return true;
}

void CIndLibrary::LoadFavourites(const std::string& path) {
  std::lock_guard guard(m_lock);
  // Cleared before the tag is checked, so a file with a foreign tag leaves no favourites.
  m_arrFavourite.clear();
  CBuffer b;
  b.readMode = true;
  b.LoadFile(path);
  try {
    std::string tag;
    b.ReadString(tag);
    if (tag != kFavouritesTag) return;
    for (uint16_t n = b.ReadShort(); n > 0; --n) {
      std::string name;
      b.ReadString(name);
      m_arrFavourite.push_back(std::move(name));
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
  }
}

bool CIndLibrary::SaveFavourites(const std::string& path) const {
  CBuffer b;
  std::lock_guard guard(m_lock);
  b.WriteString(kFavouritesTag);
  b.WriteShort(static_cast<uint16_t>(m_arrFavourite.size()));
  for (const std::string& name : m_arrFavourite) b.WriteString(name);
  return SaveBuffer(path, b);
}

void CIndLibrary::GetFavourites(std::vector<std::string>& out) const {
  out.clear();
  std::lock_guard guard(m_lock);
  // Favourites are looked up as class 0. One whose formula is absent is only left out of the
  // result; it stays in m_arrFavourite and is written again by SaveFavourites.
  for (const std::string& name : m_arrFavourite)
    if (m_arrInd.Find(Probe(0, name)) >= 0) out.push_back(name);
}

void CIndLibrary::GetNamesInGroup(int16_t cls, const std::string& group, std::vector<std::string>& out) const {
  out.clear();
  std::lock_guard guard(m_lock);
  for (int i = 0; i < m_arrInd.GetSize(); ++i) {
    const CStockInd& ind = m_arrInd.GetAt(i);
    if (ind.m_group.m_nClass == cls && ind.m_group.m_strName == group) out.push_back(ind.m_strName);
  }
}

// Parses into a local list without the lock and swaps it in at the end. A foreign tag therefore
// empties the library's list, a short file keeps the complete groups, and a rethrown error leaves
// the old list untouched. The swap destroys the previous groups, which ends every pointer
// FindConditionGroup gave out for them.
void CIndLibrary::ReadConditionGroups(CBuffer& b) {
  std::vector<std::unique_ptr<CIndConditionGroup>> groups;
  try {
    std::string tag;
    b.ReadString(tag);
    if (tag == kConditionGroupsTag) {
      for (std::uint16_t n = b.ReadShort(); n > 0; --n) {
        auto group = std::make_unique<CIndConditionGroup>();
        group->Read(b);
        groups.push_back(std::move(group));
      }
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
  }
  std::lock_guard guard(m_lock);
  m_arrConditionGroups = std::move(groups);
}

void CIndLibrary::WriteConditionGroups(CBuffer& b) const {
  std::lock_guard guard(m_lock);
  b.WriteString(kConditionGroupsTag);
  b.WriteShort(static_cast<std::uint16_t>(m_arrConditionGroups.size()));
  for (const auto& group : m_arrConditionGroups) group->Write(b);
}

void CIndLibrary::LoadConditionGroups(const std::string& path) {
  CBuffer b;
  b.SetMinSize(4096, true);
  b.readMode = true;
  b.LoadFile(path);
  ReadConditionGroups(b);
}

bool CIndLibrary::SaveConditionGroups(const std::string& path) const {
  CBuffer b;
  b.SetMinSize(4096, true);
  WriteConditionGroups(b);
  return SaveBuffer(path, b);
}

void CIndLibrary::LoadConditionGroups() { LoadConditionGroups(ProgramFile(kConditionGroupsFile)); }
bool CIndLibrary::SaveConditionGroups() const { return SaveConditionGroups(ProgramFile(kConditionGroupsFile)); }

void CIndLibrary::ClearConditionGroups() {
  std::lock_guard guard(m_lock);
  m_arrConditionGroups.clear();
}

bool CIndLibrary::RemoveConditionGroup(const std::string& name) {
  std::lock_guard guard(m_lock);
  for (auto it = m_arrConditionGroups.begin(); it != m_arrConditionGroups.end(); ++it) {
    if ((*it)->m_strName != name) continue;
    // Erasing destroys the group and invalidates the iterator, so the loop must be left at once.
    m_arrConditionGroups.erase(it);
    return true;
  }
  return false;
}

// The lock covers only the search. The library still owns the returned group, and the pointer is
// good until that group is removed, cleared or replaced by a load.
CIndConditionGroup* CIndLibrary::FindConditionGroup(const std::string& name) const {
  std::lock_guard guard(m_lock);
  for (const auto& group : m_arrConditionGroups)
    if (group->m_strName == name) return group.get();
  return nullptr;
}

// Copies while the lock is held, so the caller keeps no pointer into the library; out is unchanged
// when the name is not found.
bool CIndLibrary::CopyConditionGroup(const std::string& name, CIndConditionGroup& out) const {
  std::lock_guard guard(m_lock);
  for (const auto& group : m_arrConditionGroups) {
    if (group->m_strName != name) continue;
    out = *group;
    return true;
  }
  return false;
}

bool CIndLibrary::CopyFormula(int16_t cls, const std::string& name, CStockInd& out) const {
  std::lock_guard guard(m_lock);
  const int i = m_arrInd.Find(Probe(cls, name));
  if (i < 0) return false;
  out = m_arrInd.GetAt(i);
  return true;
}

CIndLibrary& IndLibrary() {
  static CIndLibrary library;
  return library;
}

// With Sys2.daf read first, a user formula equal to a system one is dropped by LoadDaf.
void LoadIndLibrary(CIndLibrary& library) {
  library.LoadDaf(ProgramFile("Sys2.daf"));
  library.LoadDaf(ProgramFile("Self\\Self.daf"));
  library.LoadGlobalParamValues(ProgramFile("Self\\Param.QR"));
  library.LoadConditionGroups();
  library.LoadFavourites(ProgramFile("Self\\Ind_CY.dat"));
}

// Both files are written before the results are combined, so a failure of the first does not skip
// the second. The numbers 1 and 2 select formulas by m_nIndID.
bool SaveIndLibrary(const CIndLibrary& library) {
  const bool system = library.SaveDaf(ProgramFile("Sys2.daf"), 1, "");
  const bool user = library.SaveDaf(ProgramFile("Self\\Self.daf"), 2, "");
  return system && user;
}
