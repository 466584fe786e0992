#pragma once

#include <map>
#include <string>

// The rating grades of the stock diagnosis by their text: "A+" 12 down to "D-" 1. A text met later
// is added with number 0. Iterated in plain text order ("A", "A+", "A-", "B", ...). Filled and
// changed on the user-interface thread only; workers read it through Number, which adds nothing.
class CDiagnosisGradeMap {
 public:
  // Empties the map and enters the twelve grades.
  void Build();
  // The number of a grade text; an unknown text is added with 0.
  int Lookup(const std::string& text);
  // The number of a grade text, 0 for one not in the map; the map stays as it is.
  int Number(const std::string& text) const;
  const std::map<std::string, int>& Entries() const { return m_grades; }

 private:
  std::map<std::string, int> m_grades;
};

// The application's grade table, filled at start-up.
CDiagnosisGradeMap& DiagnosisGradeMap();
