/*
 * Fetches one HTTP resource over a plain TCP socket, with limits on time and body size. HttpGet
 * connects, sends the request and passes received bytes to CHttpResponseReader, which needs no
 * socket and accepts them cut at any point. The reader collects bytes in m_pending, parses the
 * head once, then takes the body by chunks, by Content-Length or up to the close of the
 * connection. Its state stays kMore until the response is complete or has failed.
 */
#include "platform/net/HttpGet.h"

#include <fmt/format.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>

namespace {

// Header names and the chunked token are compared without regard to letter case; the unsigned
// casts keep bytes above 0x7F valid for tolower.
bool NoCaseEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool ParseSize(std::string_view text, int base, std::size_t& out) {
  // Fifteen digits at most keep the value from overflowing: even in hex that is 60 bits. A sign, a
  // space or a prefix is refused, as every character must be a digit.
  if (text.empty() || text.size() > 15) return false;
  std::size_t v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    // "1a" in base 16: 0 * 16 + 1 = 1, then 1 * 16 + 10 = 26.
    v = v * base + d;
  }
  out = v;
  return true;
}

// Closes the descriptor on each return path of HttpGet.
class Socket {
 public:
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
  int fd = -1;
};

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // Never negative, because poll takes a negative timeout as waiting without end.
  return left > 0 ? static_cast<int>(left) : 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, MsLeft(deadline));
    // Also true when poll reports an error or hang-up; the socket call that follows finds out
    // which.
    if (n > 0) return true;
    // A signal merely restarts the wait, with the time left computed afresh, so signals cannot
    // extend the deadline.
    if (n == 0 || errno != EINTR) return false;
  }
}

}  // namespace

CHttpResponseReader::State CHttpResponseReader::Feed(std::string_view bytes) {
  if (m_state != kMore) return m_state;
  m_pending.append(bytes);
  if (!m_headDone) {
    const State s = ParseHead();
    // ParseHead returns kMore both for an unfinished head and for a complete one; m_headDone tells
    // them apart, and body bytes that came with the head are parsed in this same call.
    if (s != kMore || !m_headDone) return s;
  }
  return ParseBody();
}

CHttpResponseReader::State CHttpResponseReader::Finish() {
  if (m_state != kMore) return m_state;
  // The close of the connection is a proper end just for a body without a declared length; in the
  // other cases it means the response was cut short.
  if (m_headDone && m_toClose) return m_state = kDone;
  return Fail();
}

CHttpResponseReader::State CHttpResponseReader::ParseHead() {
  const std::size_t end = m_pending.find("\r\n\r\n");
  // The blank line has not come yet. The size check keeps a peer that never sends it from filling
  // memory.
  if (end == std::string::npos) return m_pending.size() > 65536 ? Fail() : kMore;
  const std::string_view head(m_pending.data(), end);
  std::size_t lineEnd = head.find("\r\n");
  const std::string_view status = head.substr(0, lineEnd);
  // In "HTTP/1.1 200 OK" the space is at index 8 and the code at 9 to 11, hence at least 12
  // characters.
  if (status.substr(0, 7) != "HTTP/1." || status.size() < 12 || status[8] != ' ') return Fail();
  std::size_t code = 0;
  if (!ParseSize(status.substr(9, 3), 10, code)) return Fail();
  m_response.status = static_cast<int>(code);
  bool haveLength = false;
  while (lineEnd != std::string_view::npos) {
    const std::size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    // The last header has no line break inside head, so it runs to the end, and lineEnd being npos
    // then stops the loop.
    const std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - start);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return Fail();
    const std::string_view name = Trim(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));
    if (NoCaseEqual(name, "Content-Length")) {
      if (!ParseSize(value, 10, m_length)) return Fail();
      haveLength = true;
    } else if (NoCaseEqual(name, "Transfer-Encoding")) {
      m_chunked = NoCaseEqual(value, "chunked");
      // Another coding could not be decoded here, so the response is refused rather than handed on
      // encoded.
      if (!m_chunked) return Fail();
    } else if (NoCaseEqual(name, "Content-Type")) {
      m_response.contentType = std::string(value);
    }
  }
  // Refuses an oversized body before any of it is stored.
  if (haveLength && m_length > m_bodyLimit) return Fail();
  // With neither chunks nor a length, the body lasts until the peer closes, which Finish accepts.
  m_toClose = !m_chunked && !haveLength;
  m_pending.erase(0, end + 4);
  m_headDone = true;
  return kMore;
}

CHttpResponseReader::State CHttpResponseReader::ParseBody() {
  // Chunks take precedence over a Content-Length sent with them.
  if (m_chunked) return ParseChunks();
  std::string& body = m_response.body;
  body.append(m_pending);
  m_pending.clear();
  if (body.size() > m_bodyLimit || (!m_toClose && body.size() > m_length)) return Fail();
  // A length of 0 is complete at once, right after the head.
  if (!m_toClose && body.size() == m_length) return m_state = kDone;
  return kMore;
}

// Alternates between a size line and the data it announces, and returns kMore wherever the bytes
// run out. m_inChunk and m_chunkLeft hold the place, so the next call resumes in mid-chunk.
CHttpResponseReader::State CHttpResponseReader::ParseChunks() {
  for (;;) {
    if (m_inChunk) {
      const std::size_t take = std::min(m_chunkLeft, m_pending.size());
      m_response.body.append(m_pending, 0, take);
      m_pending.erase(0, take);
      m_chunkLeft -= take;
      if (m_chunkLeft > 0) return kMore;
      // The line break after the data may arrive later; with m_chunkLeft at 0 the next call takes
      // nothing and comes back to this check.
      if (m_pending.size() < 2) return kMore;
      if (m_pending.compare(0, 2, "\r\n") != 0) return Fail();
      m_pending.erase(0, 2);
      m_inChunk = false;
    }
    const std::size_t eol = m_pending.find("\r\n");
    if (eol == std::string::npos) return m_pending.size() > 1024 ? Fail() : kMore;
    std::string_view sizeText(m_pending.data(), eol);
    // Drops a chunk extension: "1a;name=x" leaves "1a".
    sizeText = Trim(sizeText.substr(0, sizeText.find(';')));
    std::size_t size = 0;
    if (!ParseSize(sizeText, 16, size)) return Fail();
    if (size == 0) {
      // The last chunk; trailers, if any, are not needed.
      return m_state = kDone;
    }
    // Compares with the room left, so nothing can overflow: with a limit of 100 and 90 bytes
    // stored, a chunk of 20 exceeds 10 and fails. The min keeps the subtraction from wrapping.
    if (size > m_bodyLimit - std::min(m_bodyLimit, m_response.body.size())) return Fail();
    m_pending.erase(0, eol + 2);
    m_chunkLeft = size;
    m_inChunk = true;
  }
}

bool HttpGet(const std::string& host, std::uint16_t port, const std::string& target, const CHttpLimits& limits,
             CHttpResponse& out) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr) return false;
  Socket s;
  // Non-blocking, so that connect returns at once and the waiting is done by WaitFor with a time
  // limit.
  s.fd = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, found->ai_protocol);
  const int rc = s.fd < 0 ? -1 : ::connect(s.fd, found->ai_addr, found->ai_addrlen);
  ::freeaddrinfo(found);
  if (s.fd < 0 || (rc != 0 && errno != EINPROGRESS)) return false;
  if (rc != 0) {
    if (!WaitFor(s.fd, POLLOUT, Clock::now() + std::chrono::milliseconds(limits.connectMs))) return false;
    int error = 0;
    socklen_t len = sizeof error;
    // Writability says that the attempt has ended, not that it succeeded; SO_ERROR holds the
    // outcome.
    if (::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) return false;
  }
  // One deadline for sending and receiving together, so a peer that trickles bytes cannot prolong
  // the request.
  const auto deadline = Clock::now() + std::chrono::milliseconds(limits.readMs);
  const std::string request =
      fmt::format("GET {} HTTP/1.1\r\nHost: {}:{}\r\nAccept: */*\r\nConnection: close\r\n\r\n", target, host, port);
  for (std::size_t sent = 0; sent < request.size();) {
    if (!WaitFor(s.fd, POLLOUT, deadline)) return false;
    // MSG_NOSIGNAL makes a closed peer an error here instead of a SIGPIPE that would end the
    // process. A partial send continues from the new offset.
    const ssize_t n = ::send(s.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    if (n > 0) sent += static_cast<std::size_t>(n);
  }
  CHttpResponseReader reader(limits.bodyLimit);
  char buffer[16384];
  CHttpResponseReader::State state = CHttpResponseReader::kMore;
  while (state == CHttpResponseReader::kMore) {
    if (!WaitFor(s.fd, POLLIN, deadline)) return false;
    const ssize_t n = ::recv(s.fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n < 0) return false;
    state = n == 0 ? reader.Finish() : reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  if (state != CHttpResponseReader::kDone) return false;
  // out is written on success alone. Success means a complete response, whatever its status: a 404
  // also returns true, so the caller must look at status.
  out = reader.Response();
  return true;
}
