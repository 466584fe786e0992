/*
 * Shows lists of big trades, with shared request, reply and drawing code in CBlockBigTrades and
 * two panels on top: CBlockBigOrder lists trades of many stocks, CBlockBigStock those of one
 * stock. The layout decides how many rows fit and requests that many; the reply fills m_entries
 * and m_nCount and repaints at once. The derived classes supply the raw request, the reply header
 * and the first column. Numbers in requests and replies are big-endian, while saved state goes
 * through the buffer's own calls.
 */
#include "level2/bigorder/BlockBigTrades.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/paint/ValueDraw.h"
#include "core/streams/BinaryUtil.h"
#include "core/streams/Buffer.h"
#include "core/util/ColorScheme.h"
#include "level2/base/L2Paint.h"
#include "platform/ui/Dc.h"

using namespace l2;

namespace {

// Big-endian numbers of the raw forms.
template <typename T>
int PutBigEndian(BYTE* out, T value) {
  // The returned byte count is what the request writers add up to place the next field.
  return HostToNetOrder(out, &value, sizeof value);
}
template <typename T>
T GetBigEndian(const BYTE* in) {
  // The bytes are copied into a local value, so the input needs no alignment.
  T value{};
  NetToHostOrder(&value, in, sizeof value);
  return value;
}

constexpr int kBigTradeEntryBytes = 17;  // four u32 and the side byte

}  // namespace

CBlockBigTrades::CBlockBigTrades(IPanelPageNode* node) : CBlockWnd(node) {}

void CBlockBigTrades::RecalcLayout() {
  m_nRowHeight = static_cast<std::int16_t>(CharHeight() + 1);
  // One row is taken off for the title. With a height of 200 and rows of 16, 198 / 16 = 12, less 1
  // leaves 11. The inner max avoids dividing by zero, and the clamp keeps the count within
  // m_entries.
  const int rows = std::clamp((m_rcDraw.Height() - 2) / std::max<int>(m_nRowHeight, 1) - 1, 1, kMaxEntries);
  // The row count is part of the request, so a new request is needed only when it changes.
  if (rows == m_nVisibleRows) return;
  m_nVisibleRows = static_cast<std::int16_t>(rows);
  RequestData();
}

void CBlockBigTrades::RequestData() {
  // Live, the old rows are dropped before asking, so they are not shown as the answer to the new
  // request.
  if (IsLive()) m_nCount = 0;
  CBlockWnd::RequestData();
}

BOOL CBlockBigTrades::WriteRequest(CBuffer& body) {
  BYTE raw[kRawRequestRoom];
  const int n = WriteRequestRaw(raw);
  // In replay the raw writers return 0 and the body stays empty.
  if (n > 0) body.Write(raw, static_cast<std::uint32_t>(n));
  return TRUE;
}

BOOL CBlockBigTrades::OnReply(CBuffer& body) {
  body.readMode = true;
  const std::uint32_t length = body.GetSize();
  const int used = ReadReplyRaw(body.GetData(body.GetReadPos()), static_cast<int>(length));
  body.Skip(static_cast<std::uint32_t>(std::clamp<int>(used, 0, static_cast<int>(length))));
  return TRUE;
}

// Returns the bytes used: a 16-bit count, then 17 bytes an entry, so 3 entries need 2 + 51 = 53.
// The first field of an entry is a time or a security id, by timeFirst.
int CBlockBigTrades::ReadEntries(const BYTE* at, int length, bool timeFirst) {
  if (length < 2) return 0;
  const auto n = GetBigEndian<std::int16_t>(at);
  // A count out of range or larger than the data uses up just the count's two bytes and leaves the
  // present list alone.
  if (n < 1 || n > kMaxEntries || length < 2 + n * kBigTradeEntryBytes) return 2;
  const BYTE* p = at + 2;
  for (int i = 0; i < n; ++i, p += kBigTradeEntryBytes) {
    BigTradeEntry e;
    (timeFirst ? e.time : e.id) = GetBigEndian<std::uint32_t>(p);
    e.refPrice = GetBigEndian<std::uint32_t>(p + 4);
    e.price = GetBigEndian<std::uint32_t>(p + 8);
    e.volume = GetBigEndian<std::uint32_t>(p + 12);
    e.direction = static_cast<std::int8_t>(p[16]);
    m_entries[static_cast<std::size_t>(i)] = e;
  }
  m_nCount = n;
  RepaintNow(*this);
  return 2 + n * kBigTradeEntryBytes;
}

void CBlockBigTrades::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  dc->SetBkMode(TRANSPARENT);
  const CRect& r = m_rcDraw;
  const int ch = CharHeight(), cw = CharWidth();
  CFont* oldFont = dc->SelectObject(TextFont());
  dc->SetTextColor(Color(3));
  DrawText(dc, Title(), CRect(r.left + 1, r.top + 1, r.right - 1, r.top + 1 + ch), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  CPen pen(PS_SOLID, 1, Color(5));
  CPen* oldPen = dc->SelectObject(&pen);
  const int lineY = r.top + 1 + ch;
  DrawLine(dc, r.left, lineY, r.right, lineY);
  int top = lineY + 1;
  for (int i = FirstShownEntry(); i < m_nCount; ++i) {
    const BigTradeEntry& e = m_entries[static_cast<std::size_t>(i)];
    const int bottom = top + m_nRowHeight;
    const int x = r.left + 1;
    // A skipped entry does not move top, so the next one takes its place without a gap.
    if (!DrawFirstColumn(dc, e, CRect(x, top, x + 9 * cw, bottom))) continue;
    const std::uint32_t stock = VolumeStock(e);
    // The first column is 9 characters wide and the price 7; the volume gets what is left.
    const CRect price(x + 9 * cw, top, x + 16 * cw, bottom);
    DrawPriceValue(dc, e.price, price, PriceColor(static_cast<int>(e.price), static_cast<int>(e.refPrice)), NumberFont(),
                   GetPriceFormat(static_cast<SecurityId>(stock)), false, false, kRightFormat);
    DrawDirectionMark(dc, e.volume, e.direction, CRect(price.right, top, r.right - 1, bottom), Color(15), NumberFont(),
                      nullptr, stock, true);
    top = bottom;
  }
  // The old pen must come back before the local pen is destroyed at the end of the function.
  dc->SelectObject(oldPen);
  dc->SelectObject(oldFont);
}

CBlockBigOrder::CBlockBigOrder(IPanelPageNode* node) : CBlockBigTrades(node) {
  m_nType = kType;
  m_nRequestType = kRequestType;
}

int CBlockBigOrder::WriteRequestRaw(BYTE* out) {
  if (m_bInReplay) return 0;
  return PutBigEndian<std::int16_t>(out, m_nVisibleRows);
}

int CBlockBigOrder::ReadReplyRaw(const BYTE* in, int length) { return ReadEntries(in, length, false); }

// False for a security the goods table does not know, which makes OnDraw leave out the whole row.
bool CBlockBigOrder::DrawFirstColumn(CDC* dc, const BigTradeEntry& e, const CRect& cell) {
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(e.id));
  if (goods == nullptr) return false;
  dc->SelectObject(TextFont());
  dc->SetTextColor(Color(6));
  DrawText(dc, goods->GetName(), cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  return true;
}

CBlockBigStock::CBlockBigStock(IPanelPageNode* node) : CBlockBigTrades(node) {
  m_nType = kType;
  m_nRequestType = kRequestType;
  m_nFollowFlags |= 1;
}

BOOL CBlockBigStock::SetStock(int stockId, const CBoard* board) {
  // Setting the same stock again keeps its list and date; a different one clears both, since they
  // belong to the old stock.
  if (stockId == m_nStockId) return TRUE;
  CBlockWnd::SetStock(stockId, board);
  m_nListDate = 0;
  m_entries = {};
  m_nCount = 0;
  return TRUE;
}

// Ten bytes: stock id, list date and row count. ReadReplyRaw expects the first two back at the
// start of the reply.
int CBlockBigStock::WriteRequestRaw(BYTE* out) {
  if (m_bInReplay) return 0;
  int n = PutBigEndian<std::uint32_t>(out, static_cast<std::uint32_t>(m_nStockId));
  n += PutBigEndian<std::uint32_t>(out + n, m_nListDate);
  return n + PutBigEndian<std::int16_t>(out + n, m_nVisibleRows);
}

int CBlockBigStock::ReadReplyRaw(const BYTE* in, int length) {
  if (length < 8) return 0;
  // A list of another stock or date is not read on.
  if (GetBigEndian<std::uint32_t>(in) != static_cast<std::uint32_t>(m_nStockId) || GetBigEndian<std::uint32_t>(in + 4) != m_nListDate) return 8;
  return 8 + ReadEntries(in + 8, length - 8, true);
}

std::string CBlockBigStock::Title() const {
  if (m_nListDate == 0) return "个股大单";
  // The date is packed as decimal digits: dividing by 10000 leaves the year, the next two digits
  // are the month and the last two the day.
  return Format("%s(%ld/%02ld/%02ld)", "大单", static_cast<long>(m_nListDate / 10000), static_cast<long>(m_nListDate / 100 % 100),
                static_cast<long>(m_nListDate % 100));
}

bool CBlockBigStock::DrawFirstColumn(CDC* dc, const BigTradeEntry& e, const CRect& cell) {
  dc->SelectObject(NumberFont());
  dc->SetTextColor(Color(9));
  // The time is packed the same way: 93005 splits into 9, 30 and 5 and shows as 09:30:05.
  DrawText(dc, Format("%02ld:%02ld:%02ld", static_cast<long>(e.time / 10000), static_cast<long>(e.time / 100 % 100), static_cast<long>(e.time % 100)),
           cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  return true;
}

int CBlockBigStock::LoadState(CBuffer& buffer, int key) {
  if (const int r = CBlockWnd::LoadState(buffer, key); r != 0) return r;
  std::int32_t id = 0;
  try {
    id = static_cast<std::int32_t>(buffer.ReadInt());
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -1;
  }
  if (GoodsFind(static_cast<SecurityId>(id)) == nullptr) id = 1;
  // Going through SetStock clears the list when the saved stock differs from the present one.
  SetStock(id, nullptr);
  return 0;
}

// The list date is not saved. The stock id must follow the base settings, as LoadState reads them
// in that order.
void CBlockBigStock::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nStockId));
}
