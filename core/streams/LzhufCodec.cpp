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
    if (i + 1 < 64) code = (code + 1) << (kPositionLength[i + 1] - len);
  }
  return t;
}();

// MSB-first bit reader; bits past the end of the input read as zeros.
class BitReader {
 public:
  BitReader(const uint8_t* p, const uint8_t* end) : p_(p), end_(end) {}
  unsigned Bit() {
    if (count_ == 0) Refill();
    const unsigned bit = static_cast<unsigned>(bits_ >> 63);
    bits_ <<= 1;
    --count_;
    return bit;
  }
  unsigned Bits(int n) {
    if (count_ < n) Refill();
    const unsigned v = static_cast<unsigned>(bits_ >> (64 - n));
    bits_ <<= n;
    count_ -= n;
    return v;
  }

 private:
  void Refill() {
    while (count_ <= 56) {
      const uint64_t byte = p_ < end_ ? *p_++ : 0;
      bits_ |= byte << (56 - count_);
      count_ += 8;
    }
  }
  const uint8_t* p_;
  const uint8_t* end_;
  uint64_t bits_ = 0;
  int count_ = 0;
};

}  // namespace

CLzhufCodec::CLzhufCodec() = default;

const uint8_t* CLzhufCodec::StableInput(std::vector<uint8_t>& copy) const {
  const uint8_t* begin = output_.data();
  if (input_ >= begin && input_ < begin + output_.size()) {
    copy.assign(input_, input_ + inputSize_);
    return copy.data();
  }
  return input_;
}

void CLzhufCodec::StartHuff() {
  for (int i = 0; i < kSymbols; ++i) {
    freq_[i] = 1;
    son_[i] = i + T;
    prnt_[i + T] = i;
  }
  for (int i = 0, j = kSymbols; j <= R; i += 2, ++j) {
    freq_[j] = freq_[i] + freq_[i + 1];
    son_[j] = i;
    prnt_[i] = prnt_[i + 1] = j;
  }
  freq_[T] = 0xFFFF;
  prnt_[R] = 0;
}

void CLzhufCodec::Reconstruct() {
  // Collect the leaves in the first half with their frequencies halved.
  int j = 0;
  for (int i = 0; i < T; ++i) {
    if (son_[i] >= T) {
      freq_[j] = (freq_[i] + 1) / 2;
      son_[j] = son_[i];
      ++j;
    }
  }
  // Join pairs into inner nodes, each placed in frequency order.
  for (int i = 0, k = kSymbols; k < T; i += 2, ++k) {
    const unsigned f = freq_[i] + freq_[i + 1];
    int at = k - 1;
    while (f < freq_[at]) --at;
    ++at;
    std::copy_backward(freq_ + at, freq_ + k, freq_ + k + 1);
    freq_[at] = f;
    std::copy_backward(son_ + at, son_ + k, son_ + k + 1);
    son_[at] = i;
  }
  for (int i = 0; i < T; ++i) {
    const int k = son_[i];
    prnt_[k] = i;
    if (k < T) prnt_[k + 1] = i;
  }
}

void CLzhufCodec::Update(int c) {
  if (freq_[R] == kMaxFreq) Reconstruct();
  c = prnt_[c + T];
  do {
    const unsigned k = ++freq_[c];
    int l = c + 1;
    if (k > freq_[l]) {
      while (k > freq_[++l]) {
      }
      --l;
      freq_[c] = freq_[l];
      freq_[l] = k;
      const int i = son_[c];
      prnt_[i] = l;
      if (i < T) prnt_[i + 1] = l;
      const int j = son_[l];
      son_[l] = i;
      prnt_[j] = c;
      if (j < T) prnt_[j + 1] = c;
      son_[c] = j;
      c = l;
    }
  } while ((c = prnt_[c]) != 0);
}

void CLzhufCodec::InitTree() {
  for (int i = N + 1; i <= N + 256; ++i) rson_[i] = kNil;
  for (int i = 0; i < N; ++i) dad_[i] = kNil;
}

void CLzhufCodec::InsertNode(int r) {
  int cmp = 1;
  const uint8_t* key = &text_[r];
  int p = N + 1 + key[0];
  rson_[r] = lson_[r] = kNil;
  matchLength_ = 0;
  for (;;) {
    if (cmp >= 0) {
      if (rson_[p] == kNil) {
        rson_[p] = r;
        dad_[r] = p;
        return;
      }
      p = rson_[p];
    } else {
      if (lson_[p] == kNil) {
        lson_[p] = r;
        dad_[r] = p;
        return;
      }
      p = lson_[p];
    }
    int i = 1;
    for (; i < F; ++i) {
      cmp = key[i] - text_[p + i];
      if (cmp != 0) break;
    }
    if (i > kThreshold) {
      const int position = ((r - p) & (N - 1)) - 1;
      if (i > matchLength_) {
        matchPosition_ = position;
        matchLength_ = i;
        if (i >= F) break;
      } else if (i == matchLength_ && position < matchPosition_) {
        matchPosition_ = position;
      }
    }
  }
  // A full-length match: the new node takes the old one's place.
  dad_[r] = dad_[p];
  lson_[r] = lson_[p];
  rson_[r] = rson_[p];
  dad_[lson_[p]] = r;
  dad_[rson_[p]] = r;
  if (rson_[dad_[p]] == p) {
    rson_[dad_[p]] = r;
  } else {
    lson_[dad_[p]] = r;
  }
  dad_[p] = kNil;
}

void CLzhufCodec::DeleteNode(int p) {
  if (dad_[p] == kNil) return;
  int q;
  if (rson_[p] == kNil) {
    q = lson_[p];
  } else if (lson_[p] == kNil) {
    q = rson_[p];
  } else {
    q = lson_[p];
    if (rson_[q] != kNil) {
      do {
        q = rson_[q];
      } while (rson_[q] != kNil);
      rson_[dad_[q]] = lson_[q];
      dad_[lson_[q]] = dad_[q];
      lson_[q] = lson_[p];
      dad_[lson_[p]] = q;
    }
    rson_[q] = rson_[p];
    dad_[rson_[p]] = q;
  }
  dad_[q] = dad_[p];
  if (rson_[dad_[p]] == p) {
    rson_[dad_[p]] = q;
  } else {
    lson_[dad_[p]] = q;
  }
  dad_[p] = kNil;
}

void CLzhufCodec::PutCode(int length, uint32_t code) {
  putBuffer_ |= static_cast<uint64_t>(code) << (32 - putLength_);
  putLength_ += length;
  while (putLength_ >= 8) {
    if (putPos_ >= output_.size()) output_.resize(output_.size() + output_.size() / 2 + 64);
    output_[putPos_++] = static_cast<uint8_t>(putBuffer_ >> 56);
    putBuffer_ <<= 8;
    putLength_ -= 8;
  }
}

void CLzhufCodec::FlushBits() {
  if (putLength_ > 0) {
    putLength_ = 7;  // completes the last byte with zero bits
    PutCode(1, 0);
  }
}

void CLzhufCodec::EncodeChar(int c) {
  // Walk from the leaf to the root; the branch taken at each node is its address's low bit.
  uint32_t code = 0;
  int length = 0;
  int k = prnt_[c + T];
  do {
    code >>= 1;
    if (k & 1) code |= 0x80000000u;
    ++length;
  } while ((k = prnt_[k]) != R);
  PutCode(length, code);
  Update(c);
}

void CLzhufCodec::EncodePosition(int position) {
  const int upper = position >> 6;
  PutCode(kPositionLength[upper], static_cast<uint32_t>(kPosition.code[upper]) << 24);
  PutCode(6, static_cast<uint32_t>(position & 0x3F) << 26);
}

int CLzhufCodec::Encode() {
  if (input_ == nullptr || inputSize_ == 0 || inputSize_ > kMaxSize) return 0;
  try {
    std::vector<uint8_t> copy;
    const uint8_t* input = StableInput(copy);
    const std::size_t needed = std::size_t{inputSize_} + 2048;
    if (output_.size() < needed) output_.assign(needed, 0);
    for (int i = 0; i < 4; ++i) output_[i] = static_cast<uint8_t>(inputSize_ >> (8 * i));
    putPos_ = 4;
    putBuffer_ = 0;
    putLength_ = 0;

    StartHuff();
    InitTree();
    const uint8_t* in = input;
    const uint8_t* inEnd = input + inputSize_;
    int s = 0;
    int r = N - F;
    std::memset(text_, 0, sizeof text_);
    std::memset(text_, ' ', r);
    int len = 0;
    for (; len < F && in < inEnd; ++len) text_[r + len] = *in++;
    for (int i = 1; i <= F; ++i) InsertNode(r - i);
    InsertNode(r);
    do {
      if (matchLength_ > len) matchLength_ = len;
      if (matchLength_ <= kThreshold) {
        matchLength_ = 1;
        EncodeChar(text_[r]);
      } else {
        EncodeChar(255 - kThreshold + matchLength_);
        EncodePosition(matchPosition_);
      }
      const int last = matchLength_;
      int i = 0;
      for (; i < last && in < inEnd; ++i) {
        const uint8_t c = *in++;
        DeleteNode(s);
        text_[s] = c;
        if (s < F - 1) text_[s + N] = c;
        s = (s + 1) & (N - 1);
        r = (r + 1) & (N - 1);
        InsertNode(r);
      }
      for (; i < last; ++i) {
        DeleteNode(s);
        s = (s + 1) & (N - 1);
        r = (r + 1) & (N - 1);
        if (--len) InsertNode(r);
      }
    } while (len > 0);
    FlushBits();
    outputLength_ = static_cast<uint32_t>(putPos_);
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int CLzhufCodec::Decode() {
  if (input_ == nullptr || inputSize_ < 4) return 0;
  const uint32_t size = input_[0] | (uint32_t{input_[1]} << 8) | (uint32_t{input_[2]} << 16) |
                        (uint32_t{input_[3]} << 24);
  if (size == 0 || size > kMaxSize) return 0;
  // Every coded bit yields at most 6 bytes (a 60-byte match costs 10 bits or more), so a size
  // beyond that bound cannot come from a real encoder; refused before anything is allocated.
  if (size > 48 * (uint64_t{inputSize_} - 4) + 48) return 0;
  try {
    std::vector<uint8_t> copy;
    const uint8_t* input = StableInput(copy);
    // Room for a final match that runs past the announced size.
    const std::size_t needed = std::size_t{size} + F;
    if (output_.size() < needed) output_.assign(needed, 0);
    StartHuff();
    std::memset(text_, ' ', N - F);
    int r = N - F;
    BitReader bits(input + 4, input + inputSize_);
    uint8_t* out = output_.data();
    std::size_t count = 0;
    while (count < size) {
      int c = son_[R];
      while (c < T) c = son_[c + static_cast<int>(bits.Bit())];
      c -= T;
      Update(c);
      if (c < 256) {
        out[count++] = static_cast<uint8_t>(c);
        text_[r] = static_cast<uint8_t>(c);
        r = (r + 1) & (N - 1);
      } else {
        unsigned first = bits.Bits(8);
        const int extraBits = kPosition.length[first] - 2;
        const unsigned upper = kPosition.upper[first];
        const unsigned rest = extraBits > 0 ? (first << extraBits) | bits.Bits(extraBits) : first;
        const int position = static_cast<int>((upper << 6) | (rest & 0x3F));
        const int from = (r - position - 1) & (N - 1);
        const int length = c - 255 + kThreshold;
        for (int k = 0; k < length; ++k) {
          const uint8_t b = text_[(from + k) & (N - 1)];
          out[count++] = b;
          text_[r] = b;
          r = (r + 1) & (N - 1);
        }
      }
    }
    outputLength_ = static_cast<uint32_t>(count);
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}
