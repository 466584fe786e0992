/*
 * Serves quote queries over a local socket. Start gives the server a factory that builds a session
 * with its own reader and its own copy of the lookup. The session feeds incoming bytes to the
 * reader, which hands over the query records; the lookup fills them in place and the answer frame
 * is appended to the outgoing text.
 */
#include "app/frame/notices/QuoteQueryServer.h"

#include <cstring>
#include <memory>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "platform/sys/Folders.h"

namespace {

class CQuoteQuerySession : public CLocalServer::CSession {
 public:
  explicit CQuoteQuerySession(QuoteLookup lookup) : m_lookup(std::move(lookup)) {}
  bool OnBytes(const std::uint8_t* data, std::size_t size, std::string& out) override {
    return m_reader.Feed(data, size, [&](std::vector<std::uint8_t>& records) {
      FillQuoteRecords(records, m_lookup);
      out += QuoteAnswerFrame(records);
    });
  }

 private:
  CQuoteQueryReader m_reader;
  QuoteLookup m_lookup;
};

}  // namespace

bool LookUpQuoteInGoods(std::uint32_t id, CQuoteOfStock& quote) {
  const CGoods* goods = GoodsTable().Find(static_cast<SecurityId>(id));
  if (goods == nullptr) return false;
  quote.last = static_cast<std::int32_t>(goods->GetFieldValue(4));
  quote.previousClose = static_cast<std::int32_t>(goods->GetFieldValue(0));
  std::memcpy(quote.name, goods->name, sizeof(quote.name));
  return true;
}

std::string CQuoteQueryServer::DefaultPath() {
  const std::string folder = GetRuntimeFolder();
  return folder.empty() ? std::string() : folder + "quote-query";
}

bool CQuoteQueryServer::Start(const std::string& path, QuoteLookup lookup, CLocalServer::Limits limits) {
  // An empty std::function would throw when called, so the default goes in before the factory
  // copies the lookup.
  if (!lookup) lookup = LookUpQuoteInGoods;
  return m_server.Listen(
      path, [lookup] { return std::make_unique<CQuoteQuerySession>(lookup); }, limits);
}
