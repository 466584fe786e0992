/*
 * Copies grid columns, words their headers and keeps the values computed per stock. StoreValue
 * holds m_values ascending by id, which the binary search in FindValue relies on. Both take the
 * column's value lock, so one thread can store while another looks up.
 */
#include "panels/grid/GridEntry.h"

#include <algorithm>

CGridEntry& CGridEntry::operator=(const CGridEntry& other) {
  if (this == &other) return *this;
  m_nKind = other.m_nKind;
  m_nFieldId = other.m_nFieldId;
  m_nWidth = other.m_nWidth;
  m_nLeft = other.m_nLeft;
  m_nRight = other.m_nRight;
  m_bVisible = other.m_bVisible;
  m_strDisplayName = other.m_strDisplayName;
  m_indLine = other.m_indLine;
  m_interval = other.m_interval;
  {
    // Locks both columns' mutexes together without deadlock, even if two threads copy in opposite
    // directions; the mutex itself is not copied.
    std::scoped_lock lock(m_valueLock, other.m_valueLock);
    m_values = other.m_values;
  }
  m_strGroupTitle = other.m_strGroupTitle;
  return *this;
}

bool CGridEntry::IsIcon() const {
  return m_nKind == kColumnField && (m_nFieldId == kFieldDeleteIcon || m_nFieldId == kFieldAlarmIcon ||
                                     m_nFieldId == kFieldNoteIcon || m_nFieldId == kFieldAddIcon);
}

std::string CGridEntry::GetHeaderText(int index) const {
  // Index 0 gets this title whatever the column's kind or display name.
  if (index == 0) return "名称";
  if (m_nKind == kColumnIndicator) return m_strDisplayName.empty() ? IndicatorName() : m_strDisplayName;
  if (m_nKind == kColumnInterval) return m_strDisplayName.empty() ? m_interval.GetName() : m_strDisplayName;
  return {};
}

std::string CGridEntry::GetDescription() const {
  if (m_nKind == kColumnIndicator) {
    CIndLineDesc line = m_indLine;
    return line.GetText();
  }
  if (m_nKind == kColumnInterval) return m_interval.GetCaption();
  return {};
}

namespace {

bool ById(const CBoardValueItem& v, std::uint32_t id) { return v.id < id; }

}  // namespace

bool CGridEntry::FindValue(std::uint32_t stockId, double& value) const {
  bool stale = false;
  return FindValue(stockId, 0, value, stale);
}

bool CGridEntry::FindValue(std::uint32_t stockId, std::uint32_t quoteTime, double& value, bool& stale) const {
  std::lock_guard lock(m_valueLock);
  const auto it = std::lower_bound(m_values.begin(), m_values.end(), stockId, ById);
  // A record with hasValue 0 counts as absent, and value and stale are then left untouched.
  if (it == m_values.end() || it->id != stockId || it->hasValue == 0) return false;
  value = it->value;
  stale = it->quoteTime != quoteTime;
  return true;
}

void CGridEntry::StoreValue(const CBoardValueItem& item) {
  std::lock_guard lock(m_valueLock);
  const auto it = std::lower_bound(m_values.begin(), m_values.end(), item.id, ById);
  // With ids 3 and 7 stored, id 7 overwrites its record, while id 5 goes in before 7, so ids stay
  // unique and sorted.
  if (it != m_values.end() && it->id == item.id)
    *it = item;
  else
    m_values.insert(it, item);
}
