#include "info/text/BlockInfoNet.h"

#include <cstring>

#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "core/util/ShellHelpers.h"
#include "info/list/BlockInfoBase.h"
#include "info/list/DlgInfoText.h"
#include "info/list/InfoListHost.h"
#include "info/text/BlockWeb.h"
#include "net/protocol/RequestTypes.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"

namespace {

constexpr int kFirstPartner = 700;
constexpr int kFirstServerList = 800;
std::uint16_t TextRequestType(int category) {
  return category < kFirstServerList ? static_cast<std::uint16_t>(kTypeInfoText) : InfoRequestType(category);
}

}  // namespace

CBlockInfoNet::CBlockInfoNet(IPanelPageNode* node) : CBlockWnd(node) { m_nRequestType = kTypeInfoText; }

void CBlockInfoNet::SetItem(const CInfoItem& item) {
  m_item = item;
  m_nRequestType = TextRequestType(m_item.category);
}

std::string CBlockInfoNet::GetText() const {
  if (m_text.empty()) return {};
  return GbkToUtf8(std::string_view(m_text.data(), std::strlen(m_text.data())));
}

void CBlockInfoNet::RequestText() {
  const int category = m_item.category;
  m_nRequestType = TextRequestType(category);
  if (category >= kFirstServerList) {
    CBlockWnd::RequestData();
    return;
  }
  if (category >= kFirstPartner) {
    QueuePartnerRequest();
    TellHolders(true, m_item.title);
    return;
  }
  ReadLocalText();
  TellHolders(false, m_item.title);
  if (IsLive()) CBlockWnd::RequestData();
}

void CBlockInfoNet::QueuePartnerRequest() {
  std::string link = m_item.link;
  const std::size_t hash = link.find('#');
  if (hash != std::string::npos) link.resize(hash);
  const std::string encoded = UrlEncode(link);
  CBuffer request;
  request.WriteInt(static_cast<std::uint32_t>(4 + 2 + 2 + encoded.size()));
  request.WriteInt(static_cast<std::uint32_t>(m_item.stockId));
  request.WriteShort(static_cast<std::uint16_t>(m_item.category + 2));
  request.WriteString(encoded);
  InfoListHost().QueuePartnerRequest(request);
}

void CBlockInfoNet::ReadLocalText() {
  const std::string path = m_item.GetTextPath();
  std::string file;
  if (path.empty() || !ReadWholeFile(path, &file)) {
    m_text.clear();
    return;
  }
  // A negative offset reads nothing; a length past the file's end is cut to what the file holds.
  const std::int64_t offset = m_item.textOffset;
  const auto held = static_cast<std::int64_t>(file.size()) - offset;
  if (offset < 0 || held < 0) {
    m_text.clear();
    return;
  }
  std::int64_t length = m_item.textLength < 1 ? held : m_item.textLength;
  if (length > held) length = held;
  m_text.assign(file.begin() + offset, file.begin() + offset + length);
  m_text.push_back('\0');
  m_nTextSize = static_cast<std::int32_t>(length);
  m_nReceivedEnd = m_nTextSize;
  OnTextReady();
}

BOOL CBlockInfoNet::WriteRequest(CBuffer& body) {
  m_nRequestType = TextRequestType(m_item.category);
  if (m_item.category < kFirstServerList) {
    body.WriteString("");
    body.WriteShort(static_cast<std::uint16_t>(m_item.category));
    body.WriteInt(static_cast<std::uint32_t>(m_item.stockId));
    body.WriteInt(static_cast<std::uint32_t>(m_item.textOffset));
    body.WriteInt(static_cast<std::uint32_t>(m_item.textLength));
    return TRUE;
  }
  body.WriteInt(m_item.category == kFirstServerList ? static_cast<std::uint32_t>(m_item.stockId) : CBlockInfoBase::kAllStocksKey);
  body.WriteInt(static_cast<std::uint32_t>(m_item.serverId));
  return TRUE;
}

BOOL CBlockInfoNet::ReadTextReply(CBuffer& body) {
  return m_item.category < kFirstServerList ? ReadChunkReply(body) : ReadServerListText(body);
}

BOOL CBlockInfoNet::ReadChunkReply(CBuffer& body) {
  std::string ignored;
  body.ReadString(ignored);
  const auto category = static_cast<std::int16_t>(body.ReadShort());
  const auto stockId = static_cast<std::int32_t>(body.ReadInt());
  const auto textOffset = static_cast<std::int32_t>(body.ReadInt());
  const std::uint32_t total = body.ReadInt();
  if (category != m_item.category || stockId != m_item.stockId || textOffset != m_item.textOffset ||
      static_cast<std::int32_t>(total) != m_item.textLength)
    return TRUE;
  const auto chunkOffset = static_cast<std::int32_t>(body.ReadInt());
  const std::uint16_t chunkLength = body.ReadShort();
  // Bounds in 64 bits: an offset near 2^31 must not pass as a small sum.
  if (total > kMaxTextSize || chunkOffset < 0 || chunkLength < 1 ||
      static_cast<std::uint64_t>(chunkOffset) + chunkLength > total)
    return TRUE;
  if (chunkLength > body.GetSize()) throw CStreamError(kStreamShortRead);
  if (static_cast<std::uint32_t>(m_nTextSize) != total || m_text.empty()) {
    m_text.assign(total + 1, '\0');
    m_nTextSize = static_cast<std::int32_t>(total);
  }
  body.Read(m_text.data() + chunkOffset, chunkLength);
  m_nReceivedEnd = chunkOffset + chunkLength;
  OnTextProgress(chunkOffset);
  if (m_nReceivedEnd != m_nTextSize) return TRUE;
  m_text[static_cast<std::size_t>(m_nTextSize)] = '\0';
  TellHolders(true, m_item.title);
  StoreText();
  return TRUE;
}

BOOL CBlockInfoNet::ReadServerListText(CBuffer& body) {
  const std::uint32_t key = body.ReadInt();
  if (m_item.category == kFirstServerList && key != static_cast<std::uint32_t>(m_item.stockId)) return FALSE;
  CBuffer entry;
  if (!ReadPackedServerBlock(body, entry) || entry.ReadByte() != 1) return FALSE;
  std::string text, title, spare;
  entry.ReadString(text);
  entry.ReadString(title);
  entry.ReadString(spare);
  entry.ReadString(spare);
  SetWholeText(Utf8ToGbk(text));
  TellHolders(true, title);
  return TRUE;
}

void CBlockInfoNet::SetWholeText(const std::string& gbk) {
  m_text.assign(gbk.begin(), gbk.end());
  m_text.push_back('\0');
  m_nTextSize = static_cast<std::int32_t>(gbk.size());
  m_nReceivedEnd = m_nTextSize;
  OnTextReady();
}

void CBlockInfoNet::TellHolders(bool withArticle, const std::string& title) {
  if (m_pTextDialog != nullptr) m_pTextDialog->ShowItemText();
  if (withArticle && m_pWebPanel != nullptr) m_pWebPanel->SetArticle(GetText(), title);
}

void CBlockInfoNet::StoreText() const {
  const std::string path = m_item.GetTextPath();
  if (path.empty() || m_item.textOffset < 0) return;
  std::string file;
  ReadWholeFile(path, &file);
  const auto at = static_cast<std::size_t>(m_item.textOffset);
  const auto size = static_cast<std::size_t>(m_nTextSize);
  if (file.size() < at + size) file.resize(at + size, '\0');
  std::memcpy(file.data() + at, m_text.data(), size);
  EnsureParentFolder(path);
  SaveFileAtomically(path, file);
}
