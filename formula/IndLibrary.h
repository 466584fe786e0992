#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "calc/model/Records.h"
#include "formula/IndArray.h"
#include "platform/base/Color.h"

class CBuffer;
class CIndConditionGroup;

// The formulas the program knows, their groups, the global parameter values and the user's
// favourite indicators. Loaded on the user-interface thread; workers copy what they compute on
// through CopyFormula, which takes the library's lock, and dialogs change it under Lock().
class CIndLibrary {
 public:
  CIndLibrary();
  ~CIndLibrary();
  CIndLibrary(const CIndLibrary&) = delete;
  CIndLibrary& operator=(const CIndLibrary&) = delete;

  // Reads a formula file ("qdx ind v2.00" or "v3.00"), adding to the library: a formula equal to
  // one present is dropped. A short file keeps what was read; the four "其他" groups are added.
  void LoadDaf(const std::string& path);
  // Writes the formulas of file number (all for 0) atomically; false when the file was not written.
  bool SaveDaf(const std::string& path, uint32_t number, const std::string& digest) const;

  void LoadGlobalParamValues(const std::string& path);
  bool SaveGlobalParamValues(const std::string& path) const;
  bool FindGlobalParamValue(const CParamValue& key, double& value) const;

  void LoadFavourites(const std::string& path);
  bool SaveFavourites(const std::string& path) const;
  // The favourites that name a technical indicator of the library, in favourites order.
  void GetFavourites(std::vector<std::string>& out) const;
  void GetNamesInGroup(int16_t cls, const std::string& group, std::vector<std::string>& out) const;

  // The combined conditions of Self\XG_Ind_ZH20.dat ("qdx ind ZH v2.00"): loading replaces them
  // and keeps the complete records of a short file; a foreign tag reads nothing.
  void LoadConditionGroups(const std::string& path);
  bool SaveConditionGroups(const std::string& path) const;
  void ReadConditionGroups(CBuffer& buffer);
  void WriteConditionGroups(CBuffer& buffer) const;
  void LoadConditionGroups();
  bool SaveConditionGroups() const;
  void ClearConditionGroups();
  // Removes the first combined condition of that name (exact comparison); false when none.
  bool RemoveConditionGroup(const std::string& name);
  // The first combined condition of that name, or null. Changed only under Lock().
  CIndConditionGroup* FindConditionGroup(const std::string& name) const;
  // A copy of the first combined condition of that name, taken under the lock; false when none.
  bool CopyConditionGroup(const std::string& name, CIndConditionGroup& out) const;

  // A copy of the formula of that class and name; false when the library has none.
  bool CopyFormula(int16_t cls, const std::string& name, CStockInd& out) const;

  // Held by whoever changes the library while workers may copy from it.
  std::mutex& Lock() const { return m_lock; }

  std::vector<CQRIndGroup> m_arrGroup;  // ascending
  CQRIndArray m_arrInd;
  std::vector<CParamValue> m_arrParamValue;  // ascending
  CStockInd m_indScratch;
  std::string m_strText;
  uint32_t m_nID = 0;
  std::string m_strPassword;
  std::vector<std::string> m_arrFavourite;
  std::vector<std::unique_ptr<CIndConditionGroup>> m_arrConditionGroups;

 private:
  void InsertGroup(const CQRIndGroup& group);
  mutable std::mutex m_lock;
};

// The program's library, loaded at start-up by LoadIndLibrary.
CIndLibrary& IndLibrary();
// Sys2.daf, Self\Self.daf, Self\Param.QR, Self\XG_Ind_ZH20.dat and Self\Ind_CY.dat of the program
// folder, in that order.
void LoadIndLibrary(CIndLibrary& library);
// Sys2.daf with the system formulas and Self\Self.daf with the user's; false when one failed.
bool SaveIndLibrary(const CIndLibrary& library);

// The text lines a formula's text items show at a bar: (text, colour) pairs.
using FormulaTextLine = std::pair<std::string, COLORREF>;
void CollectFormulaTextLines(const CQRIndBase& formula, std::vector<FormulaTextLine>& lines, int bar);
