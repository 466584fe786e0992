/*
 * Builds server replies as raw bytes and hands them to a panel as if they had just arrived. The
 * order of the writes is the format the panel's OnReply reads, so a field moved here breaks the
 * tests that use it. Item lists go out plain, server lists are packed first, and Feed delivers
 * either kind.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/streams/Buffer.h"
#include "core/streams/LzhufCodec.h"
#include "panels/base/BlockWnd.h"

namespace quotarium::test {

struct Item {
  std::uint32_t date, time;
  const char* title;
  std::uint32_t offset;
};

// A 25201 reply body, field by field as the server writes it.
inline std::string InfoReply(std::uint16_t category, std::uint32_t stock, std::uint8_t replace, std::uint16_t total,
                             const std::vector<Item>& items) {
  CBuffer b;
  b.WriteString("");
  b.WriteShort(category);
  b.WriteInt(stock);
  b.WriteByte(replace);
  b.WriteShort(total);
  b.WriteShort(static_cast<std::uint16_t>(items.size()));
  for (const Item& i : items) {
    b.WriteByte(1);
    b.WriteShort(0);
    b.WriteInt(i.date);
    b.WriteInt(i.time);
    b.WriteString(i.title);
    b.WriteInt(i.offset);
    b.WriteInt(100);
    b.WriteInt(stock);
  }
  // The length is passed along because the body holds zero bytes, which would end a plain C string
  // early.
  return {reinterpret_cast<const char*>(b.GetData()), b.GetLength()};
}

// A server-list reply: the key, then the block LZHUF-packed with its size.
inline std::string PackedReply(std::uint32_t key, const CBuffer& block) {
  CLzhufCodec codec;
  codec.SetInput(block.GetData(), block.GetLength());
  // An EXPECT, since ASSERT returns without a value and cannot be used in a function that returns
  // a string.
  EXPECT_EQ(codec.Encode(), 1);
  CBuffer b;
  b.WriteInt(key);
  // This is the packed length, not the length of the block before packing.
  b.WriteInt(codec.GetOutputLength());
  b.Write(codec.GetOutput(), codec.GetOutputLength());
  return {reinterpret_cast<const char*>(b.GetData()), b.GetLength()};
}

struct Entry {
  std::uint32_t serverId;
  std::string author;
  std::string dateTime = "2026-12-17 09:31:05";
};

// A server list: status, a short, the count and the entries, packed.
inline std::string ServerReply(std::uint32_t key, const std::vector<Entry>& entries, std::uint8_t status = 0) {
  CBuffer list;
  list.WriteByte(status);
  list.WriteShort(0);
  list.WriteInt(static_cast<std::uint32_t>(entries.size()));
  for (const Entry& e : entries) {
    list.WriteInt(e.serverId);
    list.WriteString("题目" + std::to_string(e.serverId));
    list.WriteString(e.dateTime);
    list.WriteString(e.author);
    list.WriteString("");
    list.WriteString("");
  }
  return PackedReply(key, list);
}

// The buffer is a fresh copy on each call, so the same bytes can be fed again.
inline BOOL Feed(CBlockWnd& panel, const std::string& bytes) {
  CBuffer b;
  b.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return panel.OnReply(b);
}

}  // namespace quotarium::test
