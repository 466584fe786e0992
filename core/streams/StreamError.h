#pragma once

#include <exception>

// Codes thrown by the byte and bit streams.
enum StreamErrorCode : int {
  kStreamShortRead = -1,    // a CBuffer read past its end
  kBitStreamShort = -2,     // a bit-stream read past its data
  kBitCodeUnknown = -3,     // no table, an empty table, or no matching code
  kBitStreamNoBuffer = -4,  // a bit stream without a buffer
};

// The one exception type of the streams. Loaders catch it, keep what they have read when the
// code is kStreamShortRead or kBitStreamShort, and pass every other failure on.
class CStreamError : public std::exception {
 public:
  explicit CStreamError(int code) noexcept : m_code(code) {}
  int Code() const noexcept { return m_code; }
  // True for the two codes after which a loader keeps what it has read.
  bool IsShortData() const noexcept { return m_code == kStreamShortRead || m_code == kBitStreamShort; }
  const char* what() const noexcept override;

 private:
  int m_code;
};
