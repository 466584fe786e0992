#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CBuffer;
class CGoods;

// One stock of a custom index with its own weight.
struct CIndexComponent {
  std::uint32_t id = 0;
  std::uint32_t weight = 1;  // own weight, unsigned
  std::uint32_t extra = 0;   // stored with the component
  const CGoods* goods = nullptr;  // cached on first use, not stored

  // By index type: 0 total shares × 0.0001, 1 float shares × 0.0001, 3 the own weight, else 1.
  // A stock without a record weighs 0 in types 0 and 1.
  double GetWeight(int indexType);
};

// "总股本加权指数", "流通股加权指数", "等权指数" or "自定义指数" by type (0 for unknown types).
std::string GetCustomIndexTypeName(int type);

// An index the user defines over stocks, shown as the board record (market 2, code).
class CCustomIndex {
 public:
  CCustomIndex() = default;
  CCustomIndex(const CCustomIndex& other) { *this = other; }
  // Copies everything but the attached record.
  CCustomIndex& operator=(const CCustomIndex& other);
  virtual ~CCustomIndex() = default;

  // 0 when a component of that stock was replaced, 1 when appended.
  int SetComponent(const CIndexComponent& component);
  void RemoveComponent(std::uint32_t stockId);
  // Read components are appended.
  void Read(CBuffer& buffer);
  void Write(CBuffer& buffer) const;
  // Finds or creates the goods record, names it and caches the components' records; the number
  // of components.
  int AttachGoods();
  // Attaches unless suspended (allowSuspended 0) or attached already.
  void GetGoods(int allowSuspended);
  // Attaches when needed, then the daily reset and the fundamentals reload of the record.
  void Refresh();
  CGoods* GetAttachedGoods() const { return m_goods; }

  std::uint8_t suspended = 0;  // not stored
  std::uint32_t code = 4001;
  std::string name;
  std::uint32_t baseDate = 20000101;
  std::uint32_t baseValue = 1000000;
  std::uint16_t type = 0;
  std::vector<CIndexComponent> components;

 private:
  CGoods* m_goods = nullptr;
};
