#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/streams/CompactNumber.h"
#include "core/streams/StreamError.h"

// The growable byte stream under every network message and binary file.
//
// Writers append little-endian integers, raw blocks and length-prefixed strings at the end. In
// removal mode (the default) a read takes bytes from the front and removes them; with readMode
// set (by the owner, before the first read) a read copies bytes at a read cursor and advances it.
// A read past the end throws CStreamError(kStreamShortRead) and leaves the stream unchanged.
//
// Strings are UTF-8 inside the program and GBK bytes in the stream; their counts are GBK byte
// counts. Storage comes straight from virtual memory, grown by doubling from a page granule.
class CBuffer {
 public:
  CBuffer();
  ~CBuffer();
  CBuffer(const CBuffer&) = delete;
  CBuffer& operator=(const CBuffer&) = delete;
  // Moving hands the block over and leaves the source empty, without storage.
  CBuffer(CBuffer&& other) noexcept;
  CBuffer& operator=(CBuffer&& other) noexcept;

  // Bytes still to read.
  uint32_t GetSize() const {
    if (m_data == nullptr) return 0;
    return readMode ? m_length - m_readPos : m_length;
  }
  // Storage at offset from the start of the block (not from the read cursor); null without storage.
  uint8_t* GetData(uint32_t offset = 0) const { return m_data == nullptr ? nullptr : m_data + offset; }
  // Bytes stored, counted from the start of the block.
  uint32_t GetLength() const { return m_length; }
  uint32_t GetCapacity() const { return m_capacity; }
  // The read cursor (read mode).
  uint32_t GetReadPos() const { return m_readPos; }

  uint32_t Reserve(uint32_t n);
  uint32_t Compact(uint32_t n);
  uint32_t SetMinSize(uint32_t n, bool keep);

  uint32_t Write(const void* source, uint32_t n) {
    if (n == 0) return 0;
    if (uint64_t{m_length} + n > m_capacity) Grow(uint64_t{m_length} + n);
    std::memcpy(m_data + m_length, source, n);
    m_length += n;
    return n;
  }
  uint32_t Read(void* destination, uint32_t n) {
    if (readMode) {
      if (n > m_length - m_readPos) throw CStreamError(kStreamShortRead);
      if (n != 0) {
        std::memcpy(destination, m_data + m_readPos, n);
        m_readPos += n;
      }
    } else {
      if (n > m_length) throw CStreamError(kStreamShortRead);
      if (n != 0) TakeFront(destination, n);
    }
    CompactAfterRead();
    return n;
  }
  // Read mode: advances the cursor; removal mode: removes n bytes from the front.
  void Skip(uint32_t n) {
    if (!readMode) return SkipFront(n);
    if (n > m_length - m_readPos) throw CStreamError(kStreamShortRead);
    m_readPos += n;
  }
  uint32_t RemoveHead(uint32_t n);
  uint32_t RemoveTail(uint32_t n);
  void Clear();

  void WriteByte(uint8_t v) { Write(&v, 1); }
  void WriteShort(uint16_t v) { WriteLittle(v); }
  void WriteInt(uint32_t v) { WriteLittle(v); }
  void WriteCompact(CompactNumber v) { WriteLittle(v.GetWord()); }
  uint8_t ReadByte() {
    uint8_t v;
    Read(&v, 1);
    return v;
  }
  uint16_t ReadShort() { return ReadLittle<uint16_t>(); }
  uint32_t ReadInt() { return ReadLittle<uint32_t>(); }
  CompactNumber ReadCompact() { return CompactNumber().SetWord(ReadLittle<uint32_t>()); }

  // Short form: a 16-bit GBK byte count (kept to its low 16 bits) and that many bytes.
  uint32_t WriteString(std::string_view text);
  // Empties text, reads one short-form string; the bytes are cut at a zero byte.
  uint32_t ReadString(std::string& text);
  // Long form: a 32-bit count.
  uint32_t WriteLongString(std::string_view text);
  uint32_t ReadLongString(std::string& text);
  // The text's GBK bytes, zero-padded to whole 8-byte blocks (a whole extra block when the
  // length is already a multiple of 8), DES-enciphered block by block under the first 8 bytes
  // of the key; written with a 16-bit count.
  uint32_t WriteEncryptedString(std::string_view text, std::string_view key);

  // Appends the whole content of the file; leaves the stream unchanged when it cannot be read.
  void LoadFile(const std::string& path);
  // Writes the whole content (from the start of the block) to the file, atomically; false when
  // the file was not written. Does nothing for an empty stream (false).
  bool SaveFile(const std::string& path) const;

 private:
  template <typename T>
  void WriteLittle(T v) {
    uint8_t bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
    Write(bytes, sizeof(T));
  }
  template <typename T>
  T ReadLittle() {
    uint8_t bytes[sizeof(T)];
    Read(bytes, sizeof(T));
    T v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v = static_cast<T>(v | (T{bytes[i]} << (8 * i)));
    return v;
  }
  // The bit stream moves the read cursor over the groups its codes take.
  friend class CBitStream;

  // Reserve for a length that may not fit 32 bits (then std::bad_alloc).
  void Grow(uint64_t n);
  void TakeFront(void* destination, uint32_t n);
  void SkipFront(uint32_t n);
  // Compact(length) with its early outs inline: in read mode nothing was removed.
  void CompactAfterRead() {
    if (m_keepCapacity || m_capacity <= m_minCapacity || m_capacity < 2 * static_cast<uint64_t>(m_length)) return;
    Compact(m_length);
  }
  // Checks that count bytes remain and takes them as a GBK string cut at a zero byte.
  void TakeString(std::string& text, uint32_t count);
  void Replace(uint32_t size);

  uint8_t* m_data = nullptr;
  uint32_t m_length = 0;
  uint32_t m_capacity = 0;
  uint32_t m_minCapacity = 0;
  bool m_keepCapacity = false;

 public:
  // Set by the owner before the first read: reads advance the cursor instead of removing bytes.
  bool readMode = false;

 private:
  uint32_t m_readPos = 0;
};

// Reads a buffer at its cursor for the scope's life (bit streams start at the cursor), then puts
// its mode back.
class CReadModeScope {
 public:
  explicit CReadModeScope(CBuffer& buffer) : m_buffer(buffer), m_before(buffer.readMode) { buffer.readMode = true; }
  ~CReadModeScope() { m_buffer.readMode = m_before; }
  CReadModeScope(const CReadModeScope&) = delete;
  CReadModeScope& operator=(const CReadModeScope&) = delete;

 private:
  CBuffer& m_buffer;
  bool m_before;
};
