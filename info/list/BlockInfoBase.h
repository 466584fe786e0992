#pragma once

#include <cstdint>

#include "core/info/InfoItemArray.h"
#include "core/info/InfoMenu.h"
#include "net/protocol/RequestTypes.h"
#include "panels/base/BlockWnd.h"

// The base of every panel that shows a list of information items. It keeps the current category's
// list, starts it from the local index file, asks the quote server for what is new (25201 below
// category 800, the compressed server lists 28801, 32001 and 32101 from 800 on) or the partner
// news interface (700, 701), merges the replies, saves the merged list back and, when asked to,
// announces a newly arrived item. It draws nothing; its subclasses draw and react to the user.
class CBlockInfoBase : public CBlockWnd {
 public:
  // The key of the server lists that belong to no stock.
  static constexpr std::uint32_t kAllStocksKey = 999999999;

  explicit CBlockInfoBase(IPanelPageNode* node);
  ~CBlockInfoBase() override;

  // After the total changed or the list was replaced; when a reply below 800 is taken, before its
  // items are read; after the items of a reply were merged.
  virtual void OnTotalChanged() {}
  virtual void OnReplyAccepted() {}
  virtual void OnListChanged() {}

  BOOL SetStock(int stockId, const CBoard* board) override;
  void RequestData() override;
  BOOL WriteRequest(CBuffer& body) override;
  BOOL OnReply(CBuffer& body) override { return ReadReply(body); }
  BOOL ReadReply(CBuffer& body);

  // A new category empties the list; the next RequestData loads the local file again.
  void SetCategory(std::int16_t category);
  std::int16_t GetCategory() const { return m_nCategory; }
  const CInfoItemArray& GetItems() const { return m_items; }

  std::int32_t m_bRequestEnabled = 1;
  std::int32_t m_bAnnounceNew = 0;
  CInfoMenuItem m_providerEntry;
  std::int16_t m_nCategory = 0;
  CInfoItemArray m_items;
  std::int16_t m_nTotalCount = -1;
  std::int16_t m_nWantedCount = -1;
  std::int16_t m_nRowsPerPage = 0;
  std::int32_t m_nPageCount = 0;
  std::int16_t m_nMaxItems = 0;
  std::int32_t m_bLocalLoaded = 0;

 private:
  BOOL ReadInfoList(CBuffer& body);
  // A reply that replaces the list is being read.
  bool m_bReadingReply = false;
  BOOL ReadServerList(CBuffer& body);
  void AnnounceIfNew(const CInfoItem& item);
  void MergeServerEntry(const CInfoItem& entry);
};

// The request type of a category's list; 0 for the partner's and the unknown ones.
std::uint16_t InfoRequestType(int category);
// The packed block of a server-list reply (u32 size, size bytes of LZHUF) expanded into out;
// false when it does not decode.
bool ReadPackedServerBlock(CBuffer& body, CBuffer& out);
