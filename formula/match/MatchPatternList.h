#pragma once

#include <string>
#include <vector>

#include "formula/match/MatchPattern.h"

// The stored patterns, ascending by name with no name twice, and the match methods in file
// order with the default method's name. Read and changed on the user-interface thread only;
// conditions hold copies of the patterns they match.
class CMatchPatternList {
 public:
  bool Get(const std::string& name, CMatchPattern* out) const;
  bool Remove(const std::string& name);
  // The position where the pattern went, or -1 when its name is present (that one stays).
  int InsertSorted(const CMatchPattern& pattern);
  bool GetMethod(const std::string& name, CMatchMethod* out) const;
  bool SetMethod(const std::string& name, const CMatchMethod* in);
  bool RemoveMethod(const std::string& name);

  // Self\Match.dat and Self\Method.dat of the program folder; a foreign header reads nothing and
  // a short file keeps the complete records before its end.
  void LoadMatchPatterns(const std::string& path);
  bool SaveMatchPatterns(const std::string& path) const;
  void LoadMatchMethods(const std::string& path);
  bool SaveMatchMethods(const std::string& path) const;
  // The same from a file's bytes in a read-mode buffer, and into one.
  void ReadMatchPatterns(CBuffer& buffer);
  void WriteMatchPatterns(CBuffer& buffer) const;
  void ReadMatchMethods(CBuffer& buffer);
  void WriteMatchMethods(CBuffer& buffer) const;
  void LoadMatchPatterns();
  bool SaveMatchPatterns() const;
  void LoadMatchMethods();
  bool SaveMatchMethods() const;

  std::vector<CMatchPattern> m_arrPatterns;
  std::vector<CMatchMethod> m_arrMethods;
  std::string m_strDefaultMethod;
};

CMatchPatternList& MatchPatternList();

bool ComparePatternNameGreater(const CMatchPattern& a, const CMatchPattern& b);
bool ComparePatternNameEqual(const CMatchPattern& a, const CMatchPattern& b);
bool ComparePatternNameLess(const CMatchPattern& a, const CMatchPattern& b);
