#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/goods/ChangedGoods.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/streams/LzhufCodec.h"
#include "net/download/DownloadQueue.h"
#include "net/protocol/ConnectionHost.h"
#include "net/protocol/PacketHeader.h"
#include "net/protocol/ProxySocket.h"
#include "platform/sys/Folders.h"
#include "tests/support/TestEnvironment.h"

namespace download_test {

struct Post {
  unsigned message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
};

// Records what the downloads post to the main window.
class RecordingHost : public IConnectionHost {
 public:
  bool IsClosing() const override { return false; }
  void ShowStatus(const std::string&, int) override {}
  void PostSocketStatus(WPARAM, LPARAM) override {}
  void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) override {
    posts.push_back({message, wParam, lParam});
  }
  int Count(unsigned message) const {
    int n = 0;
    for (const Post& p : posts) n += p.message == message ? 1 : 0;
    return n;
  }
  std::vector<Post> posts;
};

// Little-endian byte writer for hand-made replies.
class Bytes {
 public:
  Bytes& u8(std::uint8_t v) {
    data.push_back(v);
    return *this;
  }
  Bytes& u16(std::uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
  Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Bytes& raw(const std::vector<std::uint8_t>& v) {
    data.insert(data.end(), v.begin(), v.end());
    return *this;
  }
  Bytes& text(const std::string& gbk) {
    return u16(static_cast<std::uint16_t>(gbk.size())).raw({gbk.begin(), gbk.end()});
  }
  std::vector<std::uint8_t> data;
};

inline std::vector<std::uint8_t> Pack(const std::vector<std::uint8_t>& plain) {
  CLzhufCodec codec;
  codec.SetInput(plain.data(), static_cast<std::uint32_t>(plain.size()));
  if (codec.Encode() == 0) return {};
  return {codec.GetOutput(), codec.GetOutput() + codec.GetOutputLength()};
}

// Hands one reply body to the request.
template <class Request>
void Reply(Request& request, const std::vector<std::uint8_t>& body) {
  CBuffer buffer;
  buffer.Write(body.data(), static_cast<std::uint32_t>(body.size()));
  buffer.readMode = true;
  request.OnReply(CPacketHeader{}, buffer);
}

// Private folders, an empty goods table, an idle queue on an unconnected socket.
class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFolder(program.str() + "/");
    SetSharedFolder(share.str() + "/");
    TakeChangedGoods();  // no stale records left in the changed list
    GoodsTable().Clear();
    SetConnectionHost(&host);
    Downloads().ClearQueue();
    Downloads().Cancel();
    Downloads().SetSocket(&socket);
    GetMarketClock().tradingDate = 20240315;
  }
  void TearDown() override {
    Downloads().ClearQueue();
    Downloads().Cancel();
    Downloads().SetSocket(nullptr);
    SetConnectionHost(nullptr);
    TakeChangedGoods();  // no stale records left in the changed list
    GoodsTable().Clear();
  }

  quotarium::test::TempDir program;
  quotarium::test::TempDir share;
  RecordingHost host;
  CProxySocket socket;
};

}  // namespace download_test
