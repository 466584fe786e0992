#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/streams/Buffer.h"
#include "tools/quotesim/market/SimNews.h"

class CSimMarket;

// The texts behind the information lists. A news item's text is its own stretch of the list's
// text file, made up from the list and the offset, exactly as long as the list says; a stock's
// company information is the sections of its F10 text one after the other, and its section list
// (category 100) points into that text.
namespace siminfo {

// The GBK text of length bytes at offset of a list's text file.
std::string NewsText(const CSimMarket& market, int category, std::uint32_t stockId, std::uint32_t offset,
                     std::uint32_t length);
// A stock's whole company-information text (GBK) and its sections, oldest first.
std::string CompanyText(const CSimMarket& market, std::uint32_t stockId);
std::vector<CSimNewsItem> CompanySections(const CSimMarket& market, std::uint32_t stockId);

// The bytes a 25301 request asks for: string, u16 category, u32 stock, u32 text offset, u32
// length; empty when there is no such text.
std::string AskedText(const CSimMarket& market, CBuffer& body, std::uint16_t& category, std::uint32_t& stockId,
                      std::uint32_t& offset, std::uint32_t& length);

// 25301 answers: the text in chunks of 4,096 bytes in order, each repeating the request's
// fields and the total: ..., u32 chunk offset, u16 chunk length, the bytes.
std::vector<CBuffer> TextChunks(std::uint16_t category, std::uint32_t stockId, std::uint32_t offset,
                                const std::string& text);

}  // namespace siminfo
