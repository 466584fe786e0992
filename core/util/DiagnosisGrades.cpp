/*
 * Numbers grade texts through one shared map that Build must fill before lookups mean anything.
 */
#include "core/util/DiagnosisGrades.h"

void CDiagnosisGradeMap::Build() {
  static constexpr const char* kGrades[] = {"A+", "A", "A-", "B+", "B", "B-", "C+", "C", "C-", "D+", "D", "D-"};
  m_grades.clear();
  // Counts down along kGrades, so the order of that list sets the numbers.
  int number = 12;
  for (const char* grade : kGrades) m_grades[grade] = number--;
}

// An existing entry keeps its number.
int CDiagnosisGradeMap::Lookup(const std::string& text) { return m_grades.try_emplace(text, 0).first->second; }

int CDiagnosisGradeMap::Number(const std::string& text) const {
  const auto it = m_grades.find(text);
  return it != m_grades.end() ? it->second : 0;
}

CDiagnosisGradeMap& DiagnosisGradeMap() {
  static CDiagnosisGradeMap grades;
  return grades;
}
