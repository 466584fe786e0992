#pragma once

#include <cstdint>
#include <vector>

// LZHUF compression: a 4-byte little-endian size of the expanded data, then the LZHUF bit
// stream (most significant bit first, the last byte completed with zero bits). LZSS over a
// 4096-byte window searched with a binary tree, matches of 3 to 60 bytes, literals and lengths
// coded with an adaptive Huffman code, the upper 6 position bits with a fixed code.
//
// One codec serves one job at a time and keeps its output buffer for the next call.
class CLzhufCodec {
 public:
  static constexpr uint32_t kMaxSize = 0x10000000;  // largest expanded size a block may announce

  CLzhufCodec();
  CLzhufCodec(const CLzhufCodec&) = delete;
  CLzhufCodec& operator=(const CLzhufCodec&) = delete;

  // The bytes to encode or decode (not owned).
  void SetInput(const void* data, uint32_t size) {
    m_input = static_cast<const uint8_t*>(data);
    m_inputSize = size;
  }
  // 1, or 0 for an empty (or too large) input or a failure.
  int Encode();
  // 1, or 0 for a missing header, a size of 0 or above kMaxSize, a size the input cannot hold,
  // or a failure. On 0 the output length keeps its previous value.
  int Decode();

  const uint8_t* GetOutput() const { return m_output.data(); }
  uint32_t GetOutputLength() const { return m_outputLength; }

 private:
  static constexpr int N = 4096;
  static constexpr int F = 60;
  static constexpr int kThreshold = 2;
  static constexpr int kNil = N;
  static constexpr int kSymbols = 256 - kThreshold + F;  // 314
  static constexpr int T = kSymbols * 2 - 1;             // 627 tree nodes
  static constexpr int R = T - 1;                        // the root
  static constexpr unsigned kMaxFreq = 0x8000;

  // The input, copied first when it lies in the codec's own output buffer (which the run
  // rewrites).
  const uint8_t* StableInput(std::vector<uint8_t>& copy) const;

  void StartHuff();
  void Reconstruct();
  void Update(int c);
  void InitTree();
  void InsertNode(int r);
  void DeleteNode(int p);

  void PutCode(int length, uint32_t code);  // the top `length` bits of code
  void EncodeChar(int c);
  void EncodePosition(int position);
  void FlushBits();

  const uint8_t* m_input = nullptr;
  uint32_t m_inputSize = 0;
  std::vector<uint8_t> m_output;
  uint32_t m_outputLength = 0;

  // Window and match tree.
  uint8_t m_text[N + F - 1];
  int m_lson[N + 1];
  int m_rson[N + 257];
  int m_dad[N + 1];
  int m_matchPosition = 0;
  int m_matchLength = 0;

  // Adaptive Huffman tree.
  unsigned m_freq[T + 1];
  int m_prnt[T + kSymbols];
  int m_son[T];

  // Encoder bit output.
  uint64_t m_putBuffer = 0;
  int m_putLength = 0;
  std::size_t m_putPos = 0;
};
