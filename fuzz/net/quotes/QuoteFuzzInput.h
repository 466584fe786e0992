// Input layout shared by the quote decoder targets: a flags byte, then (flag 1) a 444-byte
// previous quote, then the message bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/goods/Goods.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"

struct QuoteFuzzInput {
  std::uint8_t flags = 0;
  bool hasPrevious = false;
  CQuoteSnapshot previous;
  CBuffer message;

  QuoteFuzzInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    flags = data[0];
    ++data;
    --size;
    if ((flags & 1) != 0 && size >= sizeof previous) {
      hasPrevious = true;
      std::memcpy(previous.words.data(), data, sizeof previous);
      data += sizeof previous;
      size -= sizeof previous;
    }
    message.Write(data, static_cast<std::uint32_t>(size));
    message.readMode = true;
  }
};

inline bool IsQuoteResult(int r) { return r == 0 || r == 1 || r == -1 || r == -2 || r == -5; }
