#pragma once

#include <string>

#include "app/frame/notices/QuoteQueryFrame.h"
#include "platform/net/LocalServer.h"

// The local quote query served to the user's other programs on a socket in the runtime folder
// that only the user reaches. The answers come from the goods table; the user-interface thread
// never waits on a client.
class CQuoteQueryServer {
 public:
  // The socket's place: quote-query in the user's runtime folder; empty without one.
  static std::string DefaultPath();
  // Starts serving at path with the lookup (the goods table when empty).
  bool Start(const std::string& path, QuoteLookup lookup = {}, CLocalServer::Limits limits = {});
  void Stop() { m_server.Close(); }
  CLocalServer& Server() { return m_server; }

 private:
  CLocalServer m_server;
};

// A stock's quote from the goods table.
bool LookUpQuoteInGoods(std::uint32_t id, CQuoteOfStock& quote);
