#include "info/list/BlockInfoBase.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/info/InfoFiles.h"
#include "core/streams/Buffer.h"
#include "core/streams/LzhufCodec.h"
#include "info/list/DlgInfoText.h"
#include "info/list/InfoListHost.h"
#include "platform/sys/Profile.h"

namespace {

constexpr int kCategoryPartnerStock = 700;
constexpr int kCategoryPartnerList = 701;
constexpr int kCategoryServerLists = 800;
constexpr int kCategoryExperts = 801;
constexpr int kPartnerPages = 6;
constexpr std::uint16_t kPartnerPageSize = 15;
// The extended information list: one server-list entry per author.
constexpr std::uint16_t kPanelInfoEx = 50;

bool IsPerStock(int category) {
  return category == 101 || category == 102 || category == kCategoryPartnerStock ||
         category == kCategoryPartnerList || category == kCategoryServerLists;
}

// "yyyy-mm-dd hh:mm:ss" into yyyymmdd and hhmmss; what does not parse is 0, and so is a date or
// a time with a field out of its range.
void ParseDateTime(const std::string& text, CInfoItem& item) {
  int f[6] = {0, 0, 0, 0, 0, 0};
  std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
  const bool dateFits = f[0] >= 1 && f[1] >= 1 && f[1] <= 12 && f[2] >= 1 && f[2] <= 31;
  const bool timeFits = f[3] >= 0 && f[3] <= 23 && f[4] >= 0 && f[4] <= 59 && f[5] >= 0 && f[5] <= 59;
  item.date = dateFits ? (f[0] * 100 + f[1]) * 100 + f[2] : 0;
  item.time = timeFits ? (f[3] * 100 + f[4]) * 100 + f[5] : 0;
}

}  // namespace

std::uint16_t InfoRequestType(int category) {
  if (category < kCategoryPartnerStock) return kTypeInfoList;
  if (category == 800 || category == 803) return kTypeStockServerList;
  if (category == kCategoryExperts) return kTypeExpertList;
  if (category == 802) return kTypeNoticeList;
  return 0;
}

bool ReadPackedServerBlock(CBuffer& body, CBuffer& out) {
  const std::uint32_t size = body.ReadInt();
  if (size > body.GetSize()) throw CStreamError(kStreamShortRead);
  std::vector<std::uint8_t> packed(size);
  if (size != 0) body.Read(packed.data(), size);
  CLzhufCodec codec;
  codec.SetInput(packed.data(), size);
  if (codec.Decode() != 1) return false;
  out.Write(codec.GetOutput(), codec.GetOutputLength());
  return true;
}

CBlockInfoBase::CBlockInfoBase(IPanelPageNode* node) : CBlockWnd(node) {
  m_nRequestType = kTypeInfoList;
  GetInfoMenuProvider(m_providerEntry);
}

CBlockInfoBase::~CBlockInfoBase() {
  CDlgInfoText* dialog = InfoListHost().InfoTextDialog();
  if (dialog != nullptr && dialog->GetOwner() == this) dialog->SetOwner(nullptr);
}

void CBlockInfoBase::SetCategory(std::int16_t category) {
  if (category == m_nCategory) return;
  m_nCategory = category;
  m_items.RemoveAll();
  m_bLocalLoaded = 0;
}

BOOL CBlockInfoBase::SetStock(int stockId, const CBoard* board) {
  if (stockId == m_nStockId) return TRUE;
  CBlockWnd::SetStock(stockId, board);
  if (IsPerStock(m_nCategory)) {
    m_items.RemoveAll();
    RequestData();
  }
  return TRUE;
}

void CBlockInfoBase::RequestData() {
  const int category = m_nCategory;
  if (category < kCategoryPartnerStock) {
    if (!IsLive() || m_bRequestEnabled == 0) return;
    // While a reply replaces the list, its panel may ask for more rows: the local file must not
    // come back in then, with its own total in place of the server's.
    if (m_items.IsEmpty() && !m_bReadingReply) {
      LoadInfoIndex("", category, m_nStockId, m_items);
      m_nTotalCount = static_cast<std::int16_t>(m_items.GetCount());
      m_bLocalLoaded = 1;
      OnTotalChanged();
    }
  } else if (category == kCategoryPartnerStock) {
    CBuffer request;
    request.WriteInt(6);
    request.WriteInt(static_cast<std::uint32_t>(m_nStockId));
    request.WriteShort(kCategoryPartnerStock);
    InfoListHost().QueuePartnerRequest(request);
    return;
  } else if (category == kCategoryPartnerList) {
    if (!m_items.IsEmpty()) return;
    for (std::uint16_t page = 0; page < kPartnerPages; ++page) {
      CBuffer request;
      request.WriteInt(10);
      request.WriteInt(static_cast<std::uint32_t>(m_nStockId));
      request.WriteShort(kCategoryPartnerList);
      request.WriteShort(kPartnerPageSize);
      request.WriteShort(page);
      InfoListHost().QueuePartnerRequest(request);
    }
    return;
  } else if (category < kCategoryServerLists) {
    return;
  }
  m_nRequestType = InfoRequestType(category);
  CBlockWnd::RequestData();
}

BOOL CBlockInfoBase::WriteRequest(CBuffer& body) {
  m_nRequestType = InfoRequestType(m_nCategory);
  if (m_nCategory < kCategoryServerLists) {
    if (m_bRequestEnabled == 0) return FALSE;
    body.WriteString("");
    body.WriteShort(static_cast<std::uint16_t>(m_nCategory));
    body.WriteInt(static_cast<std::uint32_t>(m_nStockId));
    body.WriteShort(static_cast<std::uint16_t>(m_nRowsPerPage));
    body.WriteShort(static_cast<std::uint16_t>(m_nWantedCount < 0 ? m_nRowsPerPage : m_nWantedCount));
    return TRUE;
  }
  body.WriteInt(m_nCategory == kCategoryServerLists ? static_cast<std::uint32_t>(m_nStockId) : kAllStocksKey);
  body.WriteInt(0);
  return TRUE;
}

BOOL CBlockInfoBase::ReadReply(CBuffer& body) {
  return m_nCategory < kCategoryServerLists ? ReadInfoList(body) : ReadServerList(body);
}

BOOL CBlockInfoBase::ReadInfoList(CBuffer& body) {
  std::string ignored;
  body.ReadString(ignored);
  const auto category = static_cast<std::int16_t>(body.ReadShort());
  const auto stockId = static_cast<std::int32_t>(body.ReadInt());
  if (category != m_nCategory || stockId != m_nStockId) return TRUE;
  OnReplyAccepted();
  const std::uint8_t replace = body.ReadByte();
  m_nTotalCount = static_cast<std::int16_t>(body.ReadShort());
  if (replace == 1) {
    m_bReadingReply = true;
    OnTotalChanged();
    m_bReadingReply = false;
    m_items.RemoveAll();
    m_bLocalLoaded = 0;
  }
  const std::uint16_t n = body.ReadShort();
  CInfoItem last;
  for (std::uint16_t i = 0; i < n; ++i) {
    CInfoItem item;
    item.kind = body.ReadByte();
    item.flags = static_cast<std::int16_t>(body.ReadShort());
    item.date = static_cast<std::int32_t>(body.ReadInt());
    item.time = static_cast<std::int32_t>(body.ReadInt());
    body.ReadString(item.title);
    item.textOffset = static_cast<std::int32_t>(body.ReadInt());
    item.textLength = static_cast<std::int32_t>(body.ReadInt());
    item.stockId = static_cast<std::int32_t>(body.ReadInt());
    if (item.kind == 2) body.ReadString(item.link);
    item.category = m_nCategory;
    const int held = m_items.Find(item);
    if (held >= 0) m_items.RemoveAt(static_cast<std::size_t>(held));
    m_items.InsertSorted(item);
    last = std::move(item);
  }
  if (m_bAnnounceNew == 1 && n > 0) AnnounceIfNew(last);
  SaveInfoIndexFor("", m_nCategory, m_nStockId, m_items);
  OnListChanged();
  CDlgInfoText* dialog = InfoListHost().InfoTextDialog();
  if (dialog != nullptr && dialog->GetOwner() == this) dialog->SetItemList(m_items);
  return TRUE;
}

void CBlockInfoBase::AnnounceIfNew(const CInfoItem& item) {
  IInfoListHost& host = InfoListHost();
  if (item.date == host.newestDate && item.time == host.newestTime) return;
  host.newestDate = item.date;
  host.newestTime = item.time;
  WriteProfileInt("System", "InfoDate", item.date);
  WriteProfileInt("System", "InfoTime", item.time);
  host.ShowNewMessage(item);
}

BOOL CBlockInfoBase::ReadServerList(CBuffer& body) {
  const std::uint32_t key = body.ReadInt();
  const std::uint32_t wanted =
      m_nCategory == kCategoryServerLists ? static_cast<std::uint32_t>(m_nStockId) : kAllStocksKey;
  if (key != wanted) return FALSE;
  CBuffer list;
  if (!ReadPackedServerBlock(body, list) || list.ReadByte() != 0) return FALSE;
  list.ReadShort();
  const std::uint32_t count = list.ReadInt();
  const auto cap = static_cast<std::size_t>(std::max<int>(m_nMaxItems, 0));
  for (std::uint32_t read = 0; read < count && m_items.GetCount() < cap; ++read) {
    CInfoItem entry;
    entry.serverId = static_cast<std::int32_t>(list.ReadInt());
    list.ReadString(entry.title);
    list.ReadString(entry.dateTimeText);
    list.ReadString(entry.author);
    list.ReadString(entry.extra1);
    list.ReadString(entry.extra2);
    entry.stockId = m_nStockId;
    entry.category = m_nCategory;
    ParseDateTime(entry.dateTimeText, entry);
    MergeServerEntry(entry);
  }
  if (m_nTotalCount != static_cast<std::int16_t>(m_items.GetCount())) {
    m_nTotalCount = static_cast<std::int16_t>(m_items.GetCount());
    OnTotalChanged();
  }
  OnListChanged();
  return TRUE;
}

void CBlockInfoBase::MergeServerEntry(const CInfoItem& entry) {
  if (m_nCategory == kCategoryExperts && m_nType == kPanelInfoEx) {
    for (const CInfoItem& held : m_items)
      if (held.author.find(entry.author) != std::string::npos) return;
    m_items.Add(entry);
    return;
  }
  m_items.InsertSorted(entry);
}
