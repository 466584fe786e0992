// The receive path end to end: snapshot replies of a moving market, as a server session sends
// them (key packet, then XOR-scrambled replies: the open request's whole answer, then the changes
// of every step of the clock), arrive over a loopback TCP connection at the terminal's socket,
// which cuts, verifies, decodes and dispatches them to their request; the request decodes every
// quote into its goods record. Beside it, the same bytes read from the same kind of connection
// and thrown away.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/protocol/PacketCodec.h"
#include "net/protocol/ProxySocket.h"
#include "net/protocol/ServerKey.h"
#include "net/protocol/SnapshotRequest.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimServerKey.h"
#include "tools/quotesim/server/SimSession.h"

namespace {

constexpr int kSecurities = 3000;
constexpr int kTicks = 60;  // three seconds apart, from 09:30

// What the server sends for one snapshot request of every key over kTicks steps: the answer,
// then the pushed changes of each later step; and the request's id.
struct Traffic {
  std::vector<std::uint8_t> stream;
  std::vector<std::uint32_t> keys;
  std::uint32_t requestId = 0;
  std::uint32_t lastTime = 0;  // the first key's quote time in the last reply
  std::int64_t quotes = 0;     // the quotes the replies carry: all, then the changed ones
  int replies = 0;             // one a step that changed a quote
};

const CSimMarket& Market() {
  static const CSimMarket market(5, kSecurities);
  return market;
}

const Traffic& TheTraffic() {
  static const Traffic traffic = [] {
    Traffic t;
    if (!ReadServerPublicKey()) throw std::runtime_error("no server key");
    CSimServerKey key;
    std::string error;
    if (!key.Load(QUOTESIM_KEY_FILE, error)) throw std::runtime_error(error);
    int now = 93000;
    CSimSession session(Market(), key, CSimSession::Clock{[&] { return now; }, [] { return 20101220u; }});
    for (const CSimSecurity& s : Market().Securities()) {
      t.keys.push_back(s.id);
      Market().FillGoods(*GoodsFindOrAdd(s.id), s.id);
    }
    CSnapshotRequest request;
    request.SetKeys(t.keys);
    t.requestId = request.header.requestId;
    CPacketCodec terminal;
    CBuffer packet;
    request.Build(packet);
    terminal.Encode(kEncodingPlain, packet);
    std::vector<CQuoteSnapshot> sent;
    for (int i = 0; i < kTicks; ++i) {
      now = 93000 + (i * 3 / 60) * 100 + i * 3 % 60;
      const bool pushed = i == 0 ? session.Receive(packet.GetData(), packet.GetSize()) : session.PushUpdates();
      if (!pushed) throw std::runtime_error("session dropped");
      if (session.Output().GetSize() != 0) ++t.replies;
      t.stream.insert(t.stream.end(), session.Output().GetData(), session.Output().GetData() + session.Output().GetSize());
      session.Output().Clear();
      for (std::size_t k = 0; k < t.keys.size(); ++k) {
        const CQuoteSnapshot q = Market().SnapshotAt(t.keys[k], now);
        if (i == 0) sent.push_back(q);
        if (i == 0 || q.words != sent[k].words) ++t.quotes;
        sent[k] = q;
      }
    }
    t.lastTime = Market().SnapshotAt(t.keys.front(), now)[CQuoteSnapshot::kTime];
    return t;
  }();
  return traffic;
}

QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "bench_net_receive_path";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

// A loopback server that sends the stream to every connection it accepts and then reads what
// the client sent until the client closes.
class StreamServer {
 public:
  explicit StreamServer(const std::vector<std::uint8_t>& stream) : m_stream(stream) {
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&a), n) != 0 || listen(m_listener, 4) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
      throw std::runtime_error("no loopback listener");
    }
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~StreamServer() {
    m_stop = true;
    shutdown(m_listener, SHUT_RDWR);
    close(m_listener);
    m_thread.join();
  }
  std::uint16_t Port() const { return m_port; }

 private:
  void Serve() {
    while (!m_stop) {
      const int c = accept(m_listener, nullptr, nullptr);
      if (c < 0) return;
      for (std::size_t at = 0; at < m_stream.size();) {
        const ssize_t n = send(c, m_stream.data() + at, m_stream.size() - at, MSG_NOSIGNAL);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
      }
      char scratch[4096];
      while (recv(c, scratch, sizeof scratch, 0) > 0) {
      }
      close(c);
    }
  }

  const std::vector<std::uint8_t>& m_stream;
  int m_listener = -1;
  std::uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// The terminal's socket, counting the packets it dispatched.
class CountingSocket : public CProxySocket {
 public:
  void DispatchPacket(const CPacketHeader& header) override {
    CProxySocket::DispatchPacket(header);
    ++packets;
  }
  void ReportStatus(const std::string&, int kind) override { failed = failed || kind == 1; }
  int packets = 0;
  bool failed = false;
};

// Argument 1: the socket's receive and body buffers keep a capacity of 1 MiB, so that a large
// reply does not give its memory back after every packet (argument 0: the socket as it is).
void BM_ReceiveSnapshotReplies(benchmark::State& state) {
  App();
  const Traffic& traffic = TheTraffic();
  StreamServer server(traffic.stream);
  for (auto _ : state) {
    state.PauseTiming();
    auto socket = std::make_unique<CountingSocket>();
    socket->serverAddress = "127.0.0.1";
    socket->serverPort = server.Port();
    if (state.range(0) != 0) {
      socket->receiveBuffer.SetMinSize(1 << 20, true);
      socket->bodyBuffer.SetMinSize(1 << 20, true);
    }
    auto* request = new CSnapshotRequest;  // the pending list owns it
    request->SetKeys(traffic.keys);
    request->header.requestId = traffic.requestId;
    socket->QueueRequest(request);
    state.ResumeTiming();
    socket->Connect();
    while (socket->packets < traffic.replies && !socket->failed) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.PauseTiming();
    socket->Disconnect();
    if (socket->failed || GoodsFind(traffic.keys.front())->quoteTime != traffic.lastTime) {
      state.SkipWithError("the replies did not arrive whole");
      break;
    }
    socket.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * traffic.stream.size()));
  state.counters["quotes"] = benchmark::Counter(static_cast<double>(traffic.quotes), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["stream_MB"] = static_cast<double>(traffic.stream.size()) / 1e6;
}
BENCHMARK(BM_ReceiveSnapshotReplies)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the same bytes over a loopback connection, read in the same 64 KiB pieces.
void BM_LoopbackReadOnly(benchmark::State& state) {
  const Traffic& traffic = TheTraffic();
  StreamServer server(traffic.stream);
  for (auto _ : state) {
    const int c = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(server.Port());
    if (connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      state.SkipWithError("no connection");
      break;
    }
    std::size_t got = 0;
    static char chunk[64 * 1024];
    while (got < traffic.stream.size()) {
      const ssize_t n = recv(c, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    close(c);
    benchmark::DoNotOptimize(got);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * traffic.stream.size()));
}
BENCHMARK(BM_LoopbackReadOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
