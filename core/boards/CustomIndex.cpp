/*
 * Keeps the component list of a user-defined index, stores and restores it through a buffer, and
 * ties it to records of the goods table. Read fills the fields, AttachGoods resolves the index's
 * own record and those of its components, and GetWeight turns the resolved records into weights.
 * Goods pointers are caches: they are never written, and a null one is looked up again on demand.
 */
#include "core/boards/CustomIndex.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsFields.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "platform/base/Encoding.h"

double CIndexComponent::GetWeight(int indexType) {
  // Own and equal weights return before any lookup, so they work for stocks without a record.
  if (indexType == 3) return static_cast<double>(weight);
  if (indexType != 0 && indexType != 1) return 1;
  // A failed lookup leaves goods null, so the next call tries again.
  if (goods == nullptr) goods = GoodsFind(id);
  if (goods == nullptr) return 0;
  return static_cast<double>(goods->GetFieldValue(indexType == 0 ? kFieldTotalShares : kFieldFloatShares)) * 0.0001;
}

std::string GetCustomIndexTypeName(int type) {
  switch (type) {
    case 1: return "流通股加权指数";
    case 2: return "等权指数";
    case 3: return "自定义指数";
    default: return "总股本加权指数";
  }
}

CCustomIndex& CCustomIndex::operator=(const CCustomIndex& other) {
  if (this == &other) return *this;
  suspended = other.suspended;
  code = other.code;
  name = other.name;
  baseDate = other.baseDate;
  baseValue = other.baseValue;
  type = other.type;
  components = other.components;
  // The copy starts detached; GetGoods or Refresh attaches it later.
  m_goods = nullptr;
  return *this;
}

int CCustomIndex::SetComponent(const CIndexComponent& component) {
  for (CIndexComponent& c : components) {
    if (c.id == component.id) {
      // Replaces the whole element in place, cached goods pointer included, so the list order
      // stays.
      c = component;
      return 0;
    }
  }
  components.push_back(component);
  return 1;
}

void CCustomIndex::RemoveComponent(std::uint32_t stockId) {
  const auto it = std::find_if(components.begin(), components.end(),
                               [stockId](const CIndexComponent& c) { return c.id == stockId; });
  if (it != components.end()) components.erase(it);
}

void CCustomIndex::Read(CBuffer& b) {
  // The field order must match Write. Existing components and the attached record are left alone.
  code = b.ReadInt();
  b.ReadString(name);
  baseDate = b.ReadInt();
  baseValue = b.ReadInt();
  type = b.ReadShort();
  for (unsigned n = b.ReadShort(); n > 0; --n) {
    CIndexComponent c;
    c.id = b.ReadInt();
    c.weight = b.ReadInt();
    c.extra = b.ReadInt();
    components.push_back(c);
  }
}

void CCustomIndex::Write(CBuffer& b) const {
  b.WriteInt(code);
  b.WriteString(name);
  b.WriteInt(baseDate);
  b.WriteInt(baseValue);
  b.WriteShort(type);
  // The stored count has 16 bits. Limiting count and loop to the same n keeps the reader aligned;
  // components past 65,535 are not written.
  const std::size_t n = std::min<std::size_t>(components.size(), 0xFFFF);
  b.WriteShort(static_cast<std::uint16_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    b.WriteInt(components[i].id);
    b.WriteInt(components[i].weight);
    b.WriteInt(components[i].extra);
  }
}

int CCustomIndex::AttachGoods() {
  m_goods = GoodsFindOrAdd(MakeSecurityId(kMarketBoard, code));
  if (m_goods != nullptr) {
    // The name's first 8 bytes, zero-padded.
    const std::string gbk = Utf8ToGbk(name);
    // Clearing first leaves no tail of a longer earlier name.
    std::fill(std::begin(m_goods->name), std::end(m_goods->name), '\0');
    std::copy_n(gbk.begin(), std::min<std::size_t>(gbk.size(), sizeof m_goods->name), m_goods->name);
  }
  for (CIndexComponent& c : components) c.goods = GoodsFind(c.id);
  return static_cast<int>(components.size());
}

void CCustomIndex::GetGoods(int allowSuspended) {
  if (suspended != 0 && allowSuspended == 0) return;
  if (m_goods == nullptr) AttachGoods();
}

void CCustomIndex::Refresh() {
  if (m_goods == nullptr) AttachGoods();
  if (m_goods != nullptr) {
    m_goods->ResetForNewDay();
    m_goods->ReloadFundamentals();
  }
  if (m_goods == nullptr) AttachGoods();
}
