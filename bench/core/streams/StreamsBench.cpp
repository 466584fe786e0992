// Hot paths of the streams: fixed records through CBuffer against plain memcpy, prefix-code
// decoding, LZHUF expansion and AES counter mode against mbed TLS's own.
#include <benchmark/benchmark.h>
#include <mbedtls/aes.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/streams/AesCipher.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "core/streams/LzhufCodec.h"

namespace {

// Fixed records as the caches and data files store them: a 32-byte day bar and a 256-byte
// quote snapshot.
template <std::size_t Size>
struct Record {
  // A byte array has no alignment padding, so a record is Size bytes and a vector of them can be
  // copied as one contiguous block.
  uint8_t bytes[Size];
};

// A multiple of both record sizes, so the records fill it with no remainder: 4,096 of 32 bytes or
// 512 of 256.
constexpr std::size_t kRecordBytes = 1 << 17;  // 128 KB of records per pass

template <std::size_t Size>
std::vector<Record<Size>> Records() {
  std::vector<Record<Size>> records(kRecordBytes / Size);
  // memset keeps the low byte of the index, so the fill pattern repeats after 256 records: record
  // 256 holds zeros again, like record 0.
  for (std::size_t i = 0; i < records.size(); ++i) std::memset(records[i].bytes, static_cast<int>(i), Size);
  return records;
}

template <std::size_t Size>
void BM_MemcpyRecords(benchmark::State& state) {
  const auto records = Records<Size>();
  std::vector<uint8_t> store(kRecordBytes);
  std::vector<Record<Size>> back(records.size());
  for (auto _ : state) {
    uint8_t* p = store.data();
    for (const auto& r : records) {
      std::memcpy(p, &r, Size);
      p += Size;
    }
    // A compiler barrier between the writing and the reading half of the pass.
    benchmark::ClobberMemory();
    const uint8_t* q = store.data();
    for (auto& r : back) {
      std::memcpy(&r, q, Size);
      q += Size;
    }
    benchmark::DoNotOptimize(back.data());
    benchmark::ClobberMemory();
  }
  // The factor 2 counts each byte once written and once read, 262,144 bytes per pass. The CBuffer
  // benchmarks below count the same way, so their rates can be compared with this one.
  state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(kRecordBytes));
}
BENCHMARK(BM_MemcpyRecords<32>);
BENCHMARK(BM_MemcpyRecords<256>);

// Writing the records into a stream and reading them back, as a file is built and loaded.
template <std::size_t Size>
void BM_BufferRecords(benchmark::State& state) {
  const auto records = Records<Size>();
  std::vector<Record<Size>> back(records.size());
  CBuffer b;
  // Sizing the buffer before the loop keeps this step out of the timing; each pass then starts
  // from Clear and reads back exactly what it wrote.
  b.SetMinSize(kRecordBytes, true);
  b.readMode = true;
  for (auto _ : state) {
    b.Clear();
    for (const auto& r : records) b.Write(&r, Size);
    benchmark::ClobberMemory();
    for (auto& r : back) b.Read(&r, Size);
    benchmark::DoNotOptimize(back.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(kRecordBytes));
}
BENCHMARK(BM_BufferRecords<32>);
BENCHMARK(BM_BufferRecords<256>);

// A whole array of records in one write and one read, as record tables are stored.
void BM_BufferRecordArray(benchmark::State& state) {
  const auto records = Records<32>();
  std::vector<Record<32>> back(records.size());
  CBuffer b;
  b.SetMinSize(kRecordBytes, true);
  b.readMode = true;
  for (auto _ : state) {
    b.Clear();
    b.Write(records.data(), kRecordBytes);
    benchmark::ClobberMemory();
    b.Read(back.data(), kRecordBytes);
    benchmark::DoNotOptimize(back.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(kRecordBytes));
}
BENCHMARK(BM_BufferRecordArray);

void BM_BufferIntFields(benchmark::State& state) {
  CBuffer b;
  b.SetMinSize(kRecordBytes, true);
  b.readMode = true;
  for (auto _ : state) {
    b.Clear();
    for (uint32_t i = 0; i < kRecordBytes / 4; ++i) b.WriteInt(i);
    // Summing the values gives the reads a result that is used, so the compiler cannot drop them.
    uint32_t sum = 0;
    for (uint32_t i = 0; i < kRecordBytes / 4; ++i) sum += b.ReadInt();
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(kRecordBytes));
}
BENCHMARK(BM_BufferIntFields);

// WriteSigned below writes by these rows, so the two must change together. Each row holds the
// prefix, its length, a kind, the number of data bits and an offset, which is the sum of the
// ranges before it: 8, then 8 + 32 = 40, then 40 + 128 = 168. The last row has no branch in
// WriteSigned.
const BitCodeEntry kSignedRows[] = {
    {0b0, 1, 'I', 4, 0}, {0b10, 2, 'I', 6, 8}, {0b110, 3, 'I', 8, 40}, {0b1110, 4, 'I', 16, 168}, {0b1111, 4, 'O', 32, 0},
};
const CBitCodeTable kSigned(kSignedRows);

// Price differences as the quote messages carry them: mostly small, some larger.
void WriteSigned(CBitStream& w, int v) {
  // Four bits of two's complement hold -8 to 7 without an offset: 5 becomes 0 0101 and -3 becomes
  // 0 1101.
  if (v >= -8 && v <= 7) {
    w.WriteBits(0, 1);
    w.WriteBits(static_cast<uint32_t>(v) & 15, 4);
  } else if (v >= -40 && v <= 39) {
    w.WriteBits(2, 2);
    // Values move toward zero by the 8 already covered, so 8 to 39 become 0 to 31 and -40 to -9
    // become -32 to -1, which fit 6 bits without overlap. For example 20 is stored as 12, and -20
    // as -12, which is 52 after the mask.
    w.WriteBits(static_cast<uint32_t>(v >= 0 ? v - 8 : v + 8) & 63, 6);
  } else if (v >= -168 && v <= 167) {
    w.WriteBits(6, 3);
    w.WriteBits(static_cast<uint32_t>(v >= 0 ? v - 40 : v + 40) & 255, 8);
  } else {
    w.WriteBits(14, 4);
    // The mask keeps 16 bits, so v must lie between -32936 and 32935; the callers here stay within
    // -10000 to 9999.
    w.WriteBits(static_cast<uint32_t>(v >= 0 ? v - 168 : v + 168) & 0xFFFF, 16);
  }
}

void BM_BitStreamDecode(benchmark::State& state) {
  constexpr int kValues = 200000;
  // A fixed seed repeats the same values on each run, so results stay comparable.
  std::mt19937 rng(1);
  std::vector<int> values(kValues);
  for (int& v : values) {
    // Of the values, 70% fall in -8 to 7, 20% in -32 to 31, 8% in -150 to 149 and 2% in -10000 to
    // 9999. With the code lengths of 5, 8, 11 and 20 bits this gives about 6.15 bits per value.
    const uint32_t r = rng() % 100;
    v = r < 70 ? static_cast<int>(rng() % 16) - 8 : r < 90 ? static_cast<int>(rng() % 64) - 32
      : r < 98 ? static_cast<int>(rng() % 300) - 150 : static_cast<int>(rng() % 20000) - 10000;
  }
  CBuffer coded;
  {
    // The inner block ends the writer's life first, so the length and data are taken after its
    // destructor has run.
    CBitStream w(&coded, false);
    for (int v : values) WriteSigned(w, v);
  }
  const uint32_t bytes = coded.GetLength();
  CBuffer b;
  b.SetMinSize(bytes, true);
  b.readMode = true;
  for (auto _ : state) {
    b.Clear();
    // Refilling the buffer is part of the timed pass, so the result includes one copy of the coded
    // bytes besides the decoding.
    b.Write(coded.GetData(), bytes);
    CBitStream s(&b, true);
    int32_t price = 1000;
    // price is both the target and the base passed by address, so each call builds on the value
    // the previous one left.
    for (int i = 0; i < kValues; ++i) s.DecodeInt(price, kSigned, &price, false);
    benchmark::DoNotOptimize(price);
  }
  // The rate is in coded bytes, not in decoded integers.
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["bits/value"] = 8.0 * bytes / kValues;
}
BENCHMARK(BM_BitStreamDecode);

// Tick records as the trade messages carry them: time and price as signed differences, the
// volume in unsigned bands with a verbatim 32-bit escape.
const BitCodeEntry kVolumeRows[] = {
    {0b0, 1, 'D', 8, 0}, {0b10, 2, 'D', 12, 256}, {0b110, 3, 'D', 16, 4352}, {0b111, 3, 'O', 32, 0},
};
// The rows cover 0 to 255, 256 to 4351 and 4352 to 69887, each offset being the end of the band
// before. The tick writer below repeats these limits by hand and must match them.
const CBitCodeTable kVolume(kVolumeRows);

void BM_BitStreamDecodeTicks(benchmark::State& state) {
  constexpr int kTicks = 100000;
  std::mt19937 rng(2);
  CBuffer coded;
  {
    CBitStream w(&coded, false);
    for (int i = 0; i < kTicks; ++i) {
      // Time steps of 0 to 5 and price steps of -4 to 4 both fit the shortest code, 5 bits each,
      // so the volume alone varies in length.
      WriteSigned(w, static_cast<int>(rng() % 6));                     // seconds since the last tick
      WriteSigned(w, static_cast<int>(rng() % 9) - 4);                 // price change in ticks
      // The second test draws a new number, so the shares are 60%, 32% and 8%. The largest volume,
      // 4352 + 65535, still fits the 16-bit band, so the escape is not written.
      const uint32_t volume = rng() % 10 < 6 ? rng() % 256 : rng() % 10 < 8 ? 256 + rng() % 4096 : 4352 + rng() % 65536;
      if (volume < 256) {
        w.WriteBits(0, 1);
        w.WriteBits(volume, 8);
      } else if (volume < 4352) {
        w.WriteBits(2, 2);
        // A volume of 1000 is stored as 744 in 12 bits.
        w.WriteBits(volume - 256, 12);
      } else {
        w.WriteBits(6, 3);
        w.WriteBits(volume - 4352, 16);
      }
    }
  }
  const uint32_t bytes = coded.GetLength();
  CBuffer b;
  b.SetMinSize(bytes, true);
  b.readMode = true;
  for (auto _ : state) {
    b.Clear();
    b.Write(coded.GetData(), bytes);
    CBitStream s(&b, true);
    int32_t time = 0, price = 1000, volume = 0;
    for (int i = 0; i < kTicks; ++i) {
      // The stream carries no field markers, so the reads must follow the order of the writes:
      // time, price, volume. The volume is passed without a base, as it is written as a value and
      // not as a difference.
      s.DecodeInt(time, kSigned, &time, false);
      s.DecodeInt(price, kSigned, &price, false);
      s.DecodeInt(volume, kVolume);
    }
    benchmark::DoNotOptimize(time + price + volume);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["bits/value"] = 8.0 * bytes / (3 * kTicks);
}
BENCHMARK(BM_BitStreamDecodeTicks);

std::vector<uint8_t> CodeListText(std::size_t n) {
  const char* names[] = {"浦发银行", "白云机场", "东风汽车", "中国国贸", "首创股份", "上海机场", "包钢股份", "华能国际",
                         "平安银行", "万科Ａ", "深振业Ａ", "全新好", "神州高铁", "中国宝安", "美丽生态", "深物业Ａ"};
  std::mt19937 rng(9);
  std::string out;
  int code = 600000;
  while (out.size() < n) {
    out += std::to_string(code) + "\t" + names[rng() % 16] + "\t" + std::to_string(rng() % 5000) + "." +
           std::to_string(rng() % 100) + "\t" + std::to_string(rng() % 1000000) + "\r\n";
    code += 1 + static_cast<int>(rng() % 5);
  }
  // Cuts the text to exactly n bytes, which may split the last row or a multi-byte character; the
  // codec takes it as plain bytes.
  out.resize(n);
  return std::vector<uint8_t>(out.begin(), out.end());
}

void LzhufDecode(benchmark::State& state, const std::vector<uint8_t>& data) {
  CLzhufCodec enc;
  enc.SetInput(data.data(), static_cast<uint32_t>(data.size()));
  enc.Encode();
  // The block is encoded once, outside the timing, and copied into a vector of its own for the
  // decoder.
  const std::vector<uint8_t> block(enc.GetOutput(), enc.GetOutput() + enc.GetOutputLength());
  CLzhufCodec dec;
  for (auto _ : state) {
    dec.SetInput(block.data(), static_cast<uint32_t>(block.size()));
    benchmark::DoNotOptimize(dec.Decode());
  }
  // The rate counts expanded bytes, so blocks of different compression can be compared; a ratio
  // below 1 means the block is larger than its input.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
  state.counters["ratio"] = static_cast<double>(data.size()) / static_cast<double>(block.size());
}

void BM_LzhufDecodeText(benchmark::State& state) { LzhufDecode(state, CodeListText(1 << 20)); }
BENCHMARK(BM_LzhufDecodeText);

// Random bytes offer next to no repeats to refer back to, so this is the opposite case to the
// repetitive text above.
void BM_LzhufDecodeRandom(benchmark::State& state) {
  std::mt19937 rng(4);
  std::vector<uint8_t> data(1 << 20);
  for (auto& b : data) b = static_cast<uint8_t>(rng());
  LzhufDecode(state, data);
}
BENCHMARK(BM_LzhufDecodeRandom);

void BM_LzhufEncodeText(benchmark::State& state) {
  const auto data = CodeListText(1 << 20);
  CLzhufCodec enc;
  for (auto _ : state) {
    enc.SetInput(data.data(), static_cast<uint32_t>(data.size()));
    benchmark::DoNotOptimize(enc.Encode());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_LzhufEncodeText);

const uint8_t kAesKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

void BM_AesCtrOurs(benchmark::State& state) {
  std::vector<uint8_t> data(static_cast<std::size_t>(state.range(0)), 0x5A);
  const uint8_t counter[16] = {};
  CAesCipher aes;
  // Key setup stays outside the loop, here and in the mbed TLS benchmark, so the passes time the
  // cipher alone.
  aes.Init(kAesKey, 128, counter);
  for (auto _ : state) {
    aes.CtrCrypt(data.data(), static_cast<int>(data.size()));
    benchmark::DoNotOptimize(data.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AesCtrOurs)->Arg(1024)->Arg(65536);

void BM_AesCtrMbedTls(benchmark::State& state) {
  std::vector<uint8_t> data(static_cast<std::size_t>(state.range(0)), 0x5A);
  mbedtls_aes_context ctx;
  mbedtls_aes_init(&ctx);
  // Counter mode uses the encryption key schedule in both directions.
  mbedtls_aes_setkey_enc(&ctx, kAesKey, 128);
  uint8_t counter[16] = {};
  uint8_t stream[16];
  for (auto _ : state) {
    // Both sizes are multiples of the 16-byte block, so each pass starts on a block boundary. The
    // counter lives outside the loop and moves on by 64 blocks per pass of 1,024 bytes.
    std::size_t offset = 0;
    mbedtls_aes_crypt_ctr(&ctx, data.size(), &offset, counter, stream, data.data(), data.data());
    benchmark::DoNotOptimize(data.data());
  }
  mbedtls_aes_free(&ctx);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AesCtrMbedTls)->Arg(1024)->Arg(65536);

}  // namespace
