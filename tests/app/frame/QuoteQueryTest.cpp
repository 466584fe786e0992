// The local quote query: frames read off hand-written bytes, the records filled from the stocks,
// and the server on a real socket with its limits.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstring>

#include "app/frame/notices/QuoteQueryServer.h"
#include "tests/app/AppFixture.h"
#include "tests/support/TestEnvironment.h"

namespace {

std::string Header(std::uint32_t kind, std::uint32_t size) { return U32(kind) + U32(size); }
// A request record: the id, then 20 bytes the answer must not take as they are, except where it fills.
std::string Record(std::uint32_t id) { return U32(id) + U32(0xAAAAAAAA) + std::string(8, 'x') + "yuvwxyzq"; }

std::vector<std::string> FramesOf(const std::string& bytes, bool* good = nullptr, std::size_t chunk = 0) {
  CQuoteQueryReader reader;
  std::vector<std::string> frames;
  bool ok = true;
  const std::size_t step = chunk == 0 ? bytes.size() : chunk;
  for (std::size_t at = 0; ok && at < bytes.size(); at += step)
    ok = reader.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, std::min(step, bytes.size() - at),
                     [&](std::vector<std::uint8_t>& r) { frames.emplace_back(r.begin(), r.end()); });
  if (good != nullptr) *good = ok;
  return frames;
}

TEST(QuoteQueryFrames, RequestsOfOneTo199RecordsAreReadAndAnyOtherSizeEndsTheStream) {
  std::string records199;
  for (int i = 0; i < 199; ++i) records199 += Record(600000 + i);
  bool good = false;
  std::vector<std::string> frames = FramesOf(Header(100, 199 * 24) + records199, &good, 7);
  EXPECT_TRUE(good);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], records199);
  // Two frames in one read, the second one whole only with its last byte.
  frames = FramesOf(Header(100, 24) + Record(1) + Header(100, 48) + Record(2) + Record(3), &good);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1].size(), 48u);
  // The header decides at once: nothing after a bad one is taken.
  struct Bad {
    std::uint32_t kind, size;
  };
  for (const Bad& bad : {Bad{100, 200 * 24}, Bad{100, 25}, Bad{100, 0}, Bad{101, 24}, Bad{0, 24}, Bad{100, 0xFFFFFFF0}}) {
    frames = FramesOf(Header(bad.kind, bad.size) + Record(1), &good);
    EXPECT_FALSE(good) << bad.kind << " " << bad.size;
    EXPECT_TRUE(frames.empty());
  }
  // Half a frame is kept until the rest comes.
  frames = FramesOf(Header(100, 24) + Record(1).substr(0, 10), &good);
  EXPECT_TRUE(good);
  EXPECT_TRUE(frames.empty());
}

TEST(QuoteQueryFrames, KnownStocksGetPriceNameAndTerminatorUnknownOnesComeBackAsTheyWere) {
  const auto lookup = [](std::uint32_t id, CQuoteOfStock& q) {
    if (id == 1) return false;
    q.previousClose = 10250;
    q.last = id == 600000 ? 10380 : -1;
    std::memcpy(q.name, "\xc6\xd6\xb7\xa2\xd2\xf8\xd0\xd0", 8);  // 浦发银行
    return true;
  };
  const std::string request = Record(600000) + Record(1) + Record(600001);
  std::vector<std::uint8_t> records(request.begin(), request.end());
  FillQuoteRecords(records, lookup);
  const std::string answer = QuoteAnswerFrame(records);
  const std::string expected = Header(101, 72) + U32(600000) + U32(10380) + "\xc6\xd6\xb7\xa2\xd2\xf8\xd0\xd0" +
                               std::string(1, '\0') + "uvwxyzq" + Record(1) + U32(600001) + U32(10250) +
                               "\xc6\xd6\xb7\xa2\xd2\xf8\xd0\xd0" + std::string(1, '\0') + "uvwxyzq";
  EXPECT_EQ(answer, expected);
}

// A client of the server, on this thread: the server answers while the client waits, because the
// waiting turns the event loop.
class Client {
 public:
  explicit Client(const std::string& path) {
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  }
  ~Client() { ::close(fd); }
  void Send(const std::string& bytes) const { ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // Reads until count bytes came, the server closed, or the time (a minute unless told) ran out.
  std::string Read(std::size_t count, int ms = 60000) {
    std::string got;
    QElapsedTimer timer;
    timer.start();
    while (got.size() < count && timer.elapsed() < ms) {
      QCoreApplication::processEvents();
      char buffer[8192];
      const ssize_t n = ::recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT);
      if (n == 0) {
        closed = true;
        break;
      }
      if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
      else ::usleep(2000);
    }
    return got;
  }
  int fd = -1;
  bool connected = false;
  bool closed = false;
};

class QuoteQueryServerTest : public testing::Test {
 protected:
  void Start(CLocalServer::Limits limits) {
    ASSERT_TRUE(server.Start(path, [](std::uint32_t id, CQuoteOfStock& q) {
      if (id != 600000) return false;
      q.last = 10380;
      std::memcpy(q.name, "PUFA    ", 8);
      return true;
    }, limits));
  }
  quotarium::test::TempDir dir;
  std::string path = (dir.path() / "quote-query").string();
  CQuoteQueryServer server;
};

TEST_F(QuoteQueryServerTest, AnswersOnItsUserOnlySocketAndEndsABadFrameWithoutAnAnswer) {
  Start({});
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  Client client(path);
  ASSERT_TRUE(client.connected);
  client.Send(Header(100, 24) + Record(600000));
  const std::string answer = client.Read(32);
  ASSERT_EQ(answer.size(), 32u);
  EXPECT_EQ(answer.substr(0, 8), Header(101, 24));
  EXPECT_EQ(answer.substr(12, 4), U32(10380));
  EXPECT_EQ(answer.substr(16, 8), "PUFA    ");
  // 25 bytes: the connection ends and nothing comes back.
  client.Send(Header(100, 25) + std::string(25, 'z'));
  EXPECT_TRUE(client.Read(1).empty());
  EXPECT_TRUE(client.closed);
  // A socket left by an earlier run is replaced; the server goes with its file.
  server.Stop();
  EXPECT_NE(::stat(path.c_str(), &st), 0);
}

TEST_F(QuoteQueryServerTest, HalfAFrameMeetsTheIdleTimeAndTooManyClientsTheLimit) {
  Start({2, 150, 64 * 1024, 16 * 1024});
  // The idle time counts from a client's last bytes, never before it connected.
  QElapsedTimer timer;
  timer.start();
  Client first(path), second(path), third(path);
  third.Read(1);
  EXPECT_TRUE(third.closed);  // beyond the limit
  first.Send(Header(100, 24) + "abc");
  EXPECT_TRUE(first.Read(1).empty());
  EXPECT_TRUE(first.closed);
  EXPECT_GE(timer.elapsed(), 100);
  second.Read(1);
  EXPECT_TRUE(second.closed);
  EXPECT_EQ(server.Server().ConnectionCount(), 0u);
}

TEST_F(QuoteQueryServerTest, AClientThatNeverReadsIsDroppedWhenItsAnswersPileUp) {
  Start({4, 5000, 4096, 16 * 1024});
  Client flooder(path);
  int shrink = 4096;
  ::setsockopt(flooder.fd, SOL_SOCKET, SO_RCVBUF, &shrink, sizeof(shrink));
  std::string frames;
  for (int i = 0; i < 200; ++i) frames += Header(100, 199 * 24) + std::string(199 * 24, '\1');
  // The client writes without reading; the server stays responsive and drops it.
  ::send(flooder.fd, frames.data(), frames.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  QElapsedTimer timer;
  timer.start();
  while (server.Server().ConnectionCount() > 0 && timer.elapsed() < 60000) QCoreApplication::processEvents();
  EXPECT_EQ(server.Server().ConnectionCount(), 0u);
  Client other(path);
  other.Send(Header(100, 24) + Record(600000));
  EXPECT_EQ(other.Read(32).size(), 32u);
}

}  // namespace
