#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/info/InfoItem.h"
#include "panels/base/BlockWnd.h"

class CBlockWeb;
class CDlgInfoText;

// The holder of one information item's text: read from the local text file, fetched from the
// quote server in chunks (25301, written back into the text file once whole), from a server list
// in one packed block (28801, 32001, 32101) or through the partner news interface by the item's
// link (702, 703). It shows nothing itself; the holder that keeps it (the text dialog, the web
// panel, the paged text) is told after every change.
class CBlockInfoNet : public CBlockWnd {
 public:
  // Texts are news and company sections: a server total past this is refused.
  static constexpr std::uint32_t kMaxTextSize = 16u << 20;

  explicit CBlockInfoNet(IPanelPageNode* node);

  // A new text starts; the old one stays shown until the new one arrives.
  virtual void SetItem(const CInfoItem& item);
  // The whole text is in the buffer; a chunk at chunkOffset came in.
  virtual void OnTextReady() {}
  virtual void OnTextProgress(int /*chunkOffset*/) {}

  void RequestData() override { RequestText(); }
  BOOL WriteRequest(CBuffer& body) override;
  BOOL OnReply(CBuffer& body) override { return ReadTextReply(body); }

  void RequestText();
  BOOL ReadTextReply(CBuffer& body);

  const CInfoItem& GetItem() const { return m_item; }
  // The text's bytes as held (GBK; a part while chunks are still coming) and as UTF-8.
  const char* GetTextBytes() const { return m_text.empty() ? nullptr : m_text.data(); }
  std::string GetText() const;
  bool HasText() const { return !m_text.empty(); }

  CInfoItem m_item;
  CDlgInfoText* m_pTextDialog = nullptr;
  std::int32_t m_nTextSize = 0;
  std::int32_t m_nReceivedEnd = 0;
  // m_nTextSize + 1 bytes, the last one 0; empty: no buffer.
  std::vector<char> m_text;
  CBlockWeb* m_pWebPanel = nullptr;

 private:
  void ReadLocalText();
  void QueuePartnerRequest();
  BOOL ReadChunkReply(CBuffer& body);
  BOOL ReadServerListText(CBuffer& body);
  void SetWholeText(const std::string& gbk);
  void TellHolders(bool withArticle, const std::string& title);
  void StoreText() const;
};
