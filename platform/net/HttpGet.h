#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A plain HTTP/1.1 GET for worker threads: blocking, with a connect and a read time-out and a
// bound on the body. The read time-out is the whole time allowed for the answer to arrive.

struct CHttpResponse {
  int status = 0;
  std::string contentType;  // the Content-Type header as sent
  std::string body;         // de-chunked
};

// Reads a response from the bytes as they arrive: status line, headers, then a body delimited by
// Content-Length, chunked transfer coding or the end of the connection.
class CHttpResponseReader {
 public:
  enum State { kMore, kDone, kFailed };

  explicit CHttpResponseReader(std::size_t bodyLimit) : m_bodyLimit(bodyLimit) {}

  State Feed(std::string_view bytes);
  // The peer closed the connection: a body that runs to the end is complete.
  State Finish();
  const CHttpResponse& Response() const { return m_response; }

 private:
  State ParseHead();
  State ParseBody();
  State ParseChunks();
  State Fail() { return m_state = kFailed; }

  std::size_t m_bodyLimit;
  std::string m_pending;
  CHttpResponse m_response;
  State m_state = kMore;
  bool m_headDone = false;
  bool m_chunked = false;
  bool m_toClose = false;
  std::size_t m_length = 0;
  std::size_t m_chunkLeft = 0;  // bytes of the current chunk still to come
  bool m_inChunk = false;
};

struct CHttpLimits {
  int connectMs = 5000;
  int readMs = 10000;
  std::size_t bodyLimit = 4u << 20;
};

// GET http://host:port target ("/path?query"). True with the response read whole; false when
// the host does not resolve, a time-out passes, the body exceeds its bound or the answer is
// malformed.
bool HttpGet(const std::string& host, std::uint16_t port, const std::string& target, const CHttpLimits& limits,
             CHttpResponse& out);
