#pragma once

#include <cstdint>

// Request type codes of the packet header.
enum RequestType : std::uint16_t {
  kTypeCancelNotice = 0,        // bare header with the cancelled id
  kTypeSessionNotice = 20101,   // sent by the server
  kTypeServerTime = 21103,      // keep-alive and server time
  kTypeSnapshots = 21239,       // quote snapshots of a key list
  kTypeKeyList = 27101,         // key-list exchange (order of the navigation list)
  kTypeRelatedBoards = 27305,   // the sector boards that hold a stock
  kTypeStockList = 21301,       // stock code list
  kTypeFileDownload = 21420,    // file download by kind
  kTypeIndustryRank = 22601,   // the industries of a market ranked by turnover
  kTypeRankCells = 25101,       // top-ten lists of a board by field and direction
  kTypeInfoList = 25201,        // an information list: news, announcements, columns
  kTypeInfoText = 25301,        // an information item's text, in chunks
  kTypeSectorList = 25405,      // the statistics of the sector boards of a kind
  kTypeStockDownloadA = 25701,  // per-stock data downloads
  kTypeStockDownloadB = 26901,
  kTypeVersionNotice = 25803,
  kTypeHistory = 26501,
  kTypeUpdatePackage = 26601,
  kTypeStockServerList = 28801, // compressed server lists of a stock (and the reports list)
  kTypeBalancer = 30101,        // load-balancer question
  kTypeHostProbe = 30201,
  kTypeExpertList = 32001,      // compressed list of the experts' columns
  kTypeNoticeList = 32101,      // compressed list of the exchange's notices
  kTypeStockBigTrades = 11033,  // a stock's big trades (raw, big-endian)
  kTypeBigTrades = 11035,       // the market's big trades (raw, big-endian)
  kTypeCancelRanking = 22501,   // the largest and the cumulative order cancellations
  kTypeSizeDistribution = 22901,  // a stock's trades and orders by size class
  kTypeFocusLists = 26301,      // the focus lists of a signal date, packed in parts
  kTypeMainForceRanks = 27001,  // the main-force rankings, packed in parts
};
