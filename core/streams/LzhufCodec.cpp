/*
 * Compresses and expands blocks with LZSS matching over a sliding window, followed by adaptive
 * Huffman coding. Encode keeps the window's strings in binary search trees; InsertNode adds the
 * string at the current position and leaves the best match in m_matchPosition and m_matchLength,
 * which the main loop turns into a symbol, plus a position for a match. Decode replays the symbols
 * into a window that starts out the same. Both directions call StartHuff first and Update once per
 * symbol, since their Huffman trees must change in step.
 */
#include "core/streams/LzhufCodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace {

// Fixed code of the upper 6 position bits: code lengths, and the canonical codes they give
// (left-aligned in 8 bits).
constexpr uint8_t kPositionLength[64] = {
    3, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,
};

struct PositionTables {
  std::array<uint8_t, 64> code{};     // left-aligned code of each upper position value
  std::array<uint8_t, 256> upper{};   // decoding: upper position bits for the next 8 stream bits
  std::array<uint8_t, 256> length{};  // decoding: their code length
};

// Built at compile time. Each code fills all the decoding entries that begin with it: value 0 has
// the 3-bit code 000 and takes entries 0 to 31, value 1 has 0010 and takes 32 to 47.
constexpr PositionTables kPosition = [] {
  PositionTables t;
  unsigned code = 0;
  for (int i = 0; i < 64; ++i) {
    const int len = kPositionLength[i];
    t.code[i] = static_cast<uint8_t>(code << (8 - len));
    for (unsigned b = 0; b < (1u << (8 - len)); ++b) {
      t.upper[(code << (8 - len)) | b] = static_cast<uint8_t>(i);
      t.length[(code << (8 - len)) | b] = static_cast<uint8_t>(len);
    }
    // The next canonical code is this one plus 1, widened when the length grows: after 000 comes
    // 001, which becomes 0010.
    if (i + 1 < 64) code = (code + 1) << (kPositionLength[i + 1] - len);
  }
  return t;
}();

// MSB-first bit reader; bits past the end of the input read as zeros.
class BitReader {
 public:
  BitReader(const uint8_t* p, const uint8_t* end) : m_p(p), m_end(end) {}
  unsigned Bit() {
    if (m_count == 0) Refill();
    const unsigned bit = static_cast<unsigned>(m_bits >> 63);
    m_bits <<= 1;
    --m_count;
    return bit;
  }
  // n must be at least 1, because a shift by 64 is undefined.
  unsigned Bits(int n) {
    if (m_count < n) Refill();
    const unsigned v = static_cast<unsigned>(m_bits >> (64 - n));
    m_bits <<= n;
    m_count -= n;
    return v;
  }

 private:
  // Leaves at least 57 bits buffered. Unread bits sit at the top with zeros below, so a new byte
  // can be ORed in.
  void Refill() {
    while (m_count <= 56) {
      const uint64_t byte = m_p < m_end ? *m_p++ : 0;
      m_bits |= byte << (56 - m_count);
      m_count += 8;
    }
  }
  const uint8_t* m_p;
  const uint8_t* m_end;
  uint64_t m_bits = 0;
  int m_count = 0;
};

}  // namespace

CLzhufCodec::CLzhufCodec() = default;

const uint8_t* CLzhufCodec::StableInput(std::vector<uint8_t>& copy) const {
  const uint8_t* begin = m_output.data();
  if (m_input >= begin && m_input < begin + m_output.size()) {
    copy.assign(m_input, m_input + m_inputSize);
    return copy.data();
  }
  return m_input;
}

// Every symbol starts with frequency 1. Nodes are kept in order of rising frequency and siblings
// are adjacent, so m_son names just the first child; a value of T or more is a leaf for symbol
// m_son - T.
void CLzhufCodec::StartHuff() {
  for (int i = 0; i < kSymbols; ++i) {
    m_freq[i] = 1;
    m_son[i] = i + T;
    m_prnt[i + T] = i;
  }
  for (int i = 0, j = kSymbols; j <= R; i += 2, ++j) {
    m_freq[j] = m_freq[i] + m_freq[i + 1];
    m_son[j] = i;
    m_prnt[i] = m_prnt[i + 1] = j;
  }
  // A sentinel above any real frequency stops the scan in Update at the root; the root's parent 0
  // ends its climb.
  m_freq[T] = 0xFFFF;
  m_prnt[R] = 0;
}

void CLzhufCodec::Reconstruct() {
  // Collect the leaves in the first half with their frequencies halved.
  int j = 0;
  for (int i = 0; i < T; ++i) {
    if (m_son[i] >= T) {
      // Rounding up keeps every frequency at 1 or more.
      m_freq[j] = (m_freq[i] + 1) / 2;
      m_son[j] = m_son[i];
      ++j;
    }
  }
  // Join pairs into inner nodes, each placed in frequency order.
  for (int i = 0, k = kSymbols; k < T; i += 2, ++k) {
    const unsigned f = m_freq[i] + m_freq[i + 1];
    // The scan needs no lower bound: f is at least m_freq[i + 1], so the new node lands above its
    // children and their indices stay valid.
    int at = k - 1;
    while (f < m_freq[at]) --at;
    ++at;
    std::copy_backward(m_freq + at, m_freq + k, m_freq + k + 1);
    m_freq[at] = f;
    std::copy_backward(m_son + at, m_son + k, m_son + k + 1);
    m_son[at] = i;
  }
  // Parent links are rebuilt last, because the insertions above moved nodes.
  for (int i = 0; i < T; ++i) {
    const int k = m_son[i];
    m_prnt[k] = i;
    if (k < T) m_prnt[k + 1] = i;
  }
}

// Counts one use of symbol c from its leaf up to the root, restoring the frequency order on the
// way. The tree is halved first when the root reaches kMaxFreq.
void CLzhufCodec::Update(int c) {
  if (m_freq[R] == kMaxFreq) Reconstruct();
  c = m_prnt[c + T];
  do {
    const unsigned k = ++m_freq[c];
    int l = c + 1;
    // The node swaps with the last one of lower frequency, then the climb goes on from there. In a
    // fresh tree symbol 0 rises to 2 and moves from node 0 to node 313, as node 314 already has 2.
    if (k > m_freq[l]) {
      while (k > m_freq[++l]) {
      }
      --l;
      m_freq[c] = m_freq[l];
      m_freq[l] = k;
      const int i = m_son[c];
      m_prnt[i] = l;
      if (i < T) m_prnt[i + 1] = l;
      const int j = m_son[l];
      m_son[l] = i;
      m_prnt[j] = c;
      if (j < T) m_prnt[j + 1] = c;
      m_son[c] = j;
      c = l;
    }
  } while ((c = m_prnt[c]) != 0);
}

// Entries N + 1 to N + 256 of m_rson are the roots, one per first byte. A parent of kNil marks a
// position that is in no tree.
void CLzhufCodec::InitTree() {
  for (int i = N + 1; i <= N + 256; ++i) m_rson[i] = kNil;
  for (int i = 0; i < N; ++i) m_dad[i] = kNil;
}

// Searches while it descends, so the match it reports is with strings inserted earlier. The F
// bytes at r must already be in m_text.
void CLzhufCodec::InsertNode(int r) {
  int cmp = 1;
  const uint8_t* key = &m_text[r];
  int p = N + 1 + key[0];
  m_rson[r] = m_lson[r] = kNil;
  m_matchLength = 0;
  for (;;) {
    if (cmp >= 0) {
      if (m_rson[p] == kNil) {
        m_rson[p] = r;
        m_dad[r] = p;
        return;
      }
      p = m_rson[p];
    } else {
      if (m_lson[p] == kNil) {
        m_lson[p] = r;
        m_dad[r] = p;
        return;
      }
      p = m_lson[p];
    }
    int i = 1;
    for (; i < F; ++i) {
      cmp = key[i] - m_text[p + i];
      if (cmp != 0) break;
    }
    if (i > kThreshold) {
      // Distance minus one, 0 for the byte just before r. Among equal lengths the nearest wins, as
      // small positions get the shorter codes.
      const int position = ((r - p) & (N - 1)) - 1;
      if (i > m_matchLength) {
        m_matchPosition = position;
        m_matchLength = i;
        if (i >= F) break;
      } else if (i == m_matchLength && position < m_matchPosition) {
        m_matchPosition = position;
      }
    }
  }
  // A full-length match: the new node takes the old one's place.
  m_dad[r] = m_dad[p];
  m_lson[r] = m_lson[p];
  m_rson[r] = m_rson[p];
  // A missing child is kNil, so this may write the spare entry m_dad[N], which is harmless.
  m_dad[m_lson[p]] = r;
  m_dad[m_rson[p]] = r;
  // The right link is tested first because a root has no entry in m_lson; its child hangs on the
  // right.
  if (m_rson[m_dad[p]] == p) {
    m_rson[m_dad[p]] = r;
  } else {
    m_lson[m_dad[p]] = r;
  }
  m_dad[p] = kNil;
}

// A position that was never inserted, or was replaced by a full-length match, has no parent and is
// skipped.
void CLzhufCodec::DeleteNode(int p) {
  if (m_dad[p] == kNil) return;
  int q;
  if (m_rson[p] == kNil) {
    q = m_lson[p];
  } else if (m_lson[p] == kNil) {
    q = m_rson[p];
  } else {
    // With two children, the largest node of the left subtree takes the place of p, which keeps
    // the search order.
    q = m_lson[p];
    if (m_rson[q] != kNil) {
      do {
        q = m_rson[q];
      } while (m_rson[q] != kNil);
      m_rson[m_dad[q]] = m_lson[q];
      m_dad[m_lson[q]] = m_dad[q];
      m_lson[q] = m_lson[p];
      m_dad[m_lson[p]] = q;
    }
    m_rson[q] = m_rson[p];
    m_dad[m_rson[p]] = q;
  }
  m_dad[q] = m_dad[p];
  if (m_rson[m_dad[p]] == p) {
    m_rson[m_dad[p]] = q;
  } else {
    m_lson[m_dad[p]] = q;
  }
  m_dad[p] = kNil;
}

// At most 7 bits are pending on entry. The bits of code below the top length ones must be zero, or
// they would be ORed into the codes that follow.
void CLzhufCodec::PutCode(int length, uint32_t code) {
  m_putBuffer |= static_cast<uint64_t>(code) << (32 - m_putLength);
  m_putLength += length;
  while (m_putLength >= 8) {
    if (m_putPos >= m_output.size()) m_output.resize(m_output.size() + m_output.size() / 2 + 64);
    m_output[m_putPos++] = static_cast<uint8_t>(m_putBuffer >> 56);
    m_putBuffer <<= 8;
    m_putLength -= 8;
  }
}

void CLzhufCodec::FlushBits() {
  if (m_putLength > 0) {
    m_putLength = 7;  // completes the last byte with zero bits
    PutCode(1, 0);
  }
}

void CLzhufCodec::EncodeChar(int c) {
  // Walk from the leaf to the root; the branch taken at each node is its address's low bit.
  uint32_t code = 0;
  int length = 0;
  int k = m_prnt[c + T];
  do {
    // Shifting right leaves the branch nearest the root in the top bit, the first one the decoder
    // reads.
    code >>= 1;
    if (k & 1) code |= 0x80000000u;
    ++length;
  } while ((k = m_prnt[k]) != R);
  PutCode(length, code);
  Update(c);
}

// Position 100 has upper part 1 and lower part 36, so it is written as 0010 and then 100100.
void CLzhufCodec::EncodePosition(int position) {
  const int upper = position >> 6;
  PutCode(kPositionLength[upper], static_cast<uint32_t>(kPosition.code[upper]) << 24);
  PutCode(6, static_cast<uint32_t>(position & 0x3F) << 26);
}

int CLzhufCodec::Encode() {
  if (m_input == nullptr || m_inputSize == 0 || m_inputSize > kMaxSize) return 0;
  try {
    std::vector<uint8_t> copy;
    // Done before m_output is resized, which could free the bytes the input points to.
    const uint8_t* input = StableInput(copy);
    const std::size_t needed = std::size_t{m_inputSize} + 2048;
    if (m_output.size() < needed) m_output.assign(needed, 0);
    for (int i = 0; i < 4; ++i) m_output[i] = static_cast<uint8_t>(m_inputSize >> (8 * i));
    m_putPos = 4;
    m_putBuffer = 0;
    m_putLength = 0;

    StartHuff();
    InitTree();
    const uint8_t* in = input;
    const uint8_t* inEnd = input + m_inputSize;
    int s = 0;
    int r = N - F;
    std::memset(m_text, 0, sizeof m_text);
    std::memset(m_text, ' ', r);
    int len = 0;
    for (; len < F && in < inEnd; ++len) m_text[r + len] = *in++;
    // The strings that begin in the leading spaces go in first, so data opening with spaces can
    // match them. The string at r goes last, because its match is what the loop codes first.
    for (int i = 1; i <= F; ++i) InsertNode(r - i);
    InsertNode(r);
    do {
      // Near the end a match can run into bytes that are not input, so it is cut to what remains.
      if (m_matchLength > len) m_matchLength = len;
      if (m_matchLength <= kThreshold) {
        m_matchLength = 1;
        EncodeChar(m_text[r]);
      } else {
        // Match lengths 3 to 60 become symbols 256 to 313.
        EncodeChar(255 - kThreshold + m_matchLength);
        EncodePosition(m_matchPosition);
      }
      const int last = m_matchLength;
      int i = 0;
      for (; i < last && in < inEnd; ++i) {
        const uint8_t c = *in++;
        // The old string at s leaves the tree before its byte is overwritten. As s runs F ahead of
        // r, the new byte completes the string inserted next.
        DeleteNode(s);
        m_text[s] = c;
        // The first F - 1 bytes are repeated past the window's end, so comparisons need not wrap.
        if (s < F - 1) m_text[s + N] = c;
        s = (s + 1) & (N - 1);
        r = (r + 1) & (N - 1);
        InsertNode(r);
      }
      // With the input used up, the window still advances while the lookahead shrinks.
      for (; i < last; ++i) {
        DeleteNode(s);
        s = (s + 1) & (N - 1);
        r = (r + 1) & (N - 1);
        if (--len) InsertNode(r);
      }
    } while (len > 0);
    FlushBits();
    m_outputLength = static_cast<uint32_t>(m_putPos);
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int CLzhufCodec::Decode() {
  if (m_input == nullptr || m_inputSize < 4) return 0;
  const uint32_t size = m_input[0] | (uint32_t{m_input[1]} << 8) | (uint32_t{m_input[2]} << 16) |
                        (uint32_t{m_input[3]} << 24);
  if (size == 0 || size > kMaxSize) return 0;
  // Every coded bit yields at most 6 bytes (a 60-byte match costs 10 bits or more), so a size
  // beyond that bound cannot come from a real encoder; refused before anything is allocated.
  if (size > 48 * (uint64_t{m_inputSize} - 4) + 48) return 0;
  try {
    std::vector<uint8_t> copy;
    const uint8_t* input = StableInput(copy);
    // Room for a final match that runs past the announced size.
    const std::size_t needed = std::size_t{size} + F;
    if (m_output.size() < needed) m_output.assign(needed, 0);
    StartHuff();
    std::memset(m_text, ' ', N - F);
    int r = N - F;
    BitReader bits(input + 4, input + m_inputSize);
    uint8_t* out = m_output.data();
    std::size_t count = 0;
    while (count < size) {
      int c = m_son[R];
      while (c < T) c = m_son[c + static_cast<int>(bits.Bit())];
      c -= T;
      Update(c);
      if (c < 256) {
        out[count++] = static_cast<uint8_t>(c);
        m_text[r] = static_cast<uint8_t>(c);
        r = (r + 1) & (N - 1);
      } else {
        unsigned first = bits.Bits(8);
        // The position takes its code length plus 6 bits, and 8 are already read. For position 100
        // first is 0x29 with length 4; two more zero bits give 164, whose low 6 bits are 36.
        const int extraBits = kPosition.length[first] - 2;
        const unsigned upper = kPosition.upper[first];
        const unsigned rest = extraBits > 0 ? (first << extraBits) | bits.Bits(extraBits) : first;
        const int position = static_cast<int>((upper << 6) | (rest & 0x3F));
        const int from = (r - position - 1) & (N - 1);
        const int length = c - 255 + kThreshold;
        // Copied byte by byte because source and destination may overlap: position 0 with length 5
        // repeats the last byte five times.
        for (int k = 0; k < length; ++k) {
          const uint8_t b = m_text[(from + k) & (N - 1)];
          out[count++] = b;
          m_text[r] = b;
          r = (r + 1) & (N - 1);
        }
      }
    }
    // A final match is counted whole, so this can exceed the announced size by up to 59.
    m_outputLength = static_cast<uint32_t>(count);
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}
