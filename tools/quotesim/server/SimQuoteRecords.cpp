#include "tools/quotesim/server/SimQuoteRecords.h"

#include "core/goods/Goods.h"
#include "tools/quotesim/market/SimMarket.h"

CSimQuoteRecords::CSimQuoteRecords(const CSimMarket& market)
    : m_market(market), m_records(market.Securities().size()), m_times(market.Securities().size(), -1) {}

CSimQuoteRecords::~CSimQuoteRecords() = default;

CGoods& CSimQuoteRecords::At(std::size_t place, int hhmmss) {
  std::unique_ptr<CGoods>& goods = m_records[place];
  const CSimSecurity& s = m_market.Securities()[place];
  if (goods == nullptr) {
    goods = std::make_unique<CGoods>();
    m_market.FillGoods(*goods, s.id);
  }
  if (m_times[place] != hhmmss) {
    goods->ApplySnapshot(m_market.SnapshotAt(s.id, hhmmss), true);
    m_times[place] = hhmmss;
  }
  return *goods;
}

CGoods* CSimQuoteRecords::Find(std::uint32_t id, int hhmmss) {
  const CSimSecurity* s = m_market.Find(id);
  if (s == nullptr) return nullptr;
  return &At(static_cast<std::size_t>(s - m_market.Securities().data()), hhmmss);
}
