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
  m_strIndicatorName = other.m_strIndicatorName;
  m_interval = other.m_interval;
  {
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
  if (index == 0) return "名称";
  if (m_nKind == kColumnIndicator) return m_strDisplayName.empty() ? m_strIndicatorName : m_strDisplayName;
  if (m_nKind == kColumnInterval) return m_strDisplayName.empty() ? "阶段统计" : m_strDisplayName;
  return {};
}

bool CGridEntry::FindValue(std::uint32_t stockId, double& value) const {
  std::lock_guard lock(m_valueLock);
  const auto it = std::lower_bound(m_values.begin(), m_values.end(), stockId,
                                   [](const CBoardValueItem& v, std::uint32_t id) { return v.id < id; });
  if (it == m_values.end() || it->id != stockId || it->hasValue == 0) return false;
  value = it->value;
  return true;
}
