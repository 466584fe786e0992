#include "core/goods/Fundamentals.h"

#include <algorithm>
#include <mutex>

#include "core/goods/Folders.h"
#include "core/goods/TableFile.h"
#include "core/streams/Buffer.h"

namespace {

struct JbmField {
  const char* name;
  const char* unit;
  double factor;
};

constexpr double kShares = 0.0001;
constexpr double kPerShare = 0.000001;

const JbmField kJbmFields[kJbmValueCount] = {
    {"总股本", "万股", kShares},       {"国家股", "万股", kShares},     {"法人股", "万股", kShares},
    {"Ａ股", "万股", kShares},         {"Ｂ股", "万股", kShares},       {"Ｈ股", "万股", kShares},
    {"职工股", "万股", kShares},       {"总资产", "万元", kShares},     {"流动资产", "万元", kShares},
    {"固定资产", "万元", kShares},     {"无形资产", "万元", kShares},   {"长期投资", "万元", kShares},
    {"流动负债", "万元", kShares},     {"长期负债", "万元", kShares},   {"资本公积金", "万元", kShares},
    {"每股公积金", "元", kPerShare},   {"股东权益", "万元", kShares},   {"主营收入", "万元", kShares},
    {"主营利润", "万元", kShares},     {"其他利润", "万元", kShares},   {"营业利润", "万元", kShares},
    {"投资收益", "万元", kShares},     {"补贴收入", "万元", kShares},   {"营业外收支", "万元", kShares},
    {"损益调整", "万元", kShares},     {"利润总额", "万元", kShares},   {"净利润", "万元", kShares},
    {"未分配利润", "万元", kShares},   {"每股未分配", "元", kPerShare}, {"每股收益", "元", kPerShare},
    {"每股净资产", "元", kPerShare},   {"调整净资产", "元", kPerShare}, {"股东权益比", "%", 0.01},
    {"净资收益率", "%", 0.01},         {"限售A 股", "万股", kShares},   {"限售B 股", "万股", kShares},
    {"股东户数", "", 1.0},             {"户均持股", "股", kShares},
};


}  // namespace

std::string GetJbmFieldName(int index) {
  if (index >= 0 && index < kJbmValueCount) return kJbmFields[index].name;
  if (index == kJbmCode) return "代码";
  if (index == kJbmReportDate) return "报告日期";
  return "名称";
}

std::string GetJbmFieldUnit(int index) {
  return index >= 0 && index < kJbmValueCount ? kJbmFields[index].unit : "";
}

int GetJbmFieldWidth(int index) {
  if (index == kJbmCode) return 6;
  return index == kJbmName ? 8 : 12;
}

int GetJbmFieldIndex(const std::string& name) {
  if (name == "报告日期") return kJbmReportDate;
  if (name == "代码") return kJbmCode;
  for (int i = 0; i < kJbmValueCount; ++i) {
    if (name == kJbmFields[i].name) return i;
  }
  return kJbmName;
}

void CJbmRecord::GetValue(CompactNumber& out, int index) const {
  if (index >= 0 && index < kJbmValueCount) {
    out.AssignWord(values[index]);
  } else {
    out.SetValue(index == kJbmReportDate ? date : id);
  }
}

std::int64_t CJbmRecord::GetInt64(int index) const {
  CompactNumber n;
  GetValue(n, index);
  return n.GetValue();
}

double CJbmRecord::GetDouble(int index) const {
  if (index < 0 || index >= kJbmValueCount) return 0;
  return static_cast<double>(CompactNumber().SetWord(values[index]).GetValue()) * kJbmFields[index].factor;
}

void CJbmRecord::Write(CBuffer& b) const {
  b.WriteInt(id);
  b.WriteInt(date);
  for (std::uint32_t w : values) b.WriteInt(w);
  b.WriteInt(trailing[0]);
  b.WriteInt(trailing[1]);
}

void CJbmRecord::Read(CBuffer& b) {
  CJbmRecord r;
  r.id = b.ReadInt();
  r.date = b.ReadInt();
  for (std::uint32_t& w : r.values) w = b.ReadInt();
  r.trailing[0] = b.ReadInt();
  r.trailing[1] = b.ReadInt();
  *this = r;
}

int CJbmTable::FindLocked(std::uint32_t id) const {
  auto it = std::lower_bound(m_records.begin(), m_records.end(), id,
                             [](const CJbmRecord& r, std::uint32_t key) { return r.id < key; });
  return it != m_records.end() && it->id == id ? static_cast<int>(it - m_records.begin()) : -1;
}

int CJbmTable::InsertLocked(const CJbmRecord& record) {
  auto it = std::lower_bound(m_records.begin(), m_records.end(), record.id,
                             [](const CJbmRecord& r, std::uint32_t key) { return r.id < key; });
  if (it != m_records.end() && it->id == record.id) return -1;
  auto at = it - m_records.begin();
  m_records.insert(it, record);
  return static_cast<int>(at);
}

int CJbmTable::InsertSorted(const CJbmRecord& record) {
  std::unique_lock lock(m_mutex);
  return InsertLocked(record);
}

void CJbmTable::Put(const CJbmRecord& record) {
  std::unique_lock lock(m_mutex);
  int i = FindLocked(record.id);
  if (i >= 0) {
    m_records[static_cast<std::size_t>(i)] = record;
  } else {
    InsertLocked(record);
  }
}

void CJbmTable::Lookup(std::uint32_t id, CJbmRecord& out) const {
  std::shared_lock lock(m_mutex);
  int i = FindLocked(id);
  out = i >= 0 ? m_records[static_cast<std::size_t>(i)] : CJbmRecord{};
}

bool CJbmTable::Contains(std::uint32_t id) const {
  std::shared_lock lock(m_mutex);
  return FindLocked(id) >= 0;
}

std::size_t CJbmTable::GetCount() const {
  std::shared_lock lock(m_mutex);
  return m_records.size();
}

std::vector<CJbmRecord> CJbmTable::Snapshot() const {
  std::shared_lock lock(m_mutex);
  return m_records;
}

void CJbmTable::SetStamps(std::uint32_t first, std::uint32_t second) {
  std::unique_lock lock(m_mutex);
  m_stamps[0] = first;
  m_stamps[1] = second;
}

std::uint32_t CJbmTable::GetStamp(int i) const {
  std::shared_lock lock(m_mutex);
  return m_stamps[i];
}

void CJbmTable::Read(CBuffer& b) {
  try {
    b.ReadShort();  // version, not checked
    std::uint32_t first = b.ReadInt();
    std::uint32_t second = b.ReadInt();
    SetStamps(first, second);
    std::uint32_t count = b.ReadInt();
    for (std::uint32_t i = 0; i < count; ++i) {
      CJbmRecord r;
      r.Read(b);
      Put(r);
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
  }
}

void CJbmTable::Write(CBuffer& b) const {
  std::shared_lock lock(m_mutex);
  b.WriteShort(1);
  b.WriteInt(m_stamps[0]);
  b.WriteInt(m_stamps[1]);
  b.WriteInt(static_cast<std::uint32_t>(m_records.size()));
  for (const CJbmRecord& r : m_records) r.Write(b);
}

void CJbmTable::Load(const std::string& path) { LoadTableFile(*this, path); }
void CJbmTable::Save(const std::string& path) const { SaveTableFile(*this, path); }

void CJbmTable::Load() { Load(SharedFile("L2Data\\jbmL2.dat")); }
void CJbmTable::Save() const { Save(SharedFile("L2Data\\jbmL2.dat")); }

CJbmTable& JbmTable() {
  static CJbmTable table;
  return table;
}
