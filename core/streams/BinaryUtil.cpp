#include "core/streams/BinaryUtil.h"

#include <sys/mman.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::array<uint16_t, 256> kCrc16Table = [] {
  std::array<uint16_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t crc = i << 8;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
    table[i] = static_cast<uint16_t>(crc);
  }
  return table;
}();

int SwapBytes(void* destination, const void* source, int size) {
  if (size == 4) {
    uint32_t v;
    std::memcpy(&v, source, 4);
    v = __builtin_bswap32(v);
    std::memcpy(destination, &v, 4);
  } else {
    uint16_t v;
    std::memcpy(&v, source, 2);
    v = __builtin_bswap16(v);
    std::memcpy(destination, &v, 2);
  }
  return size;
}

}  // namespace

uint8_t ByteSum(const void* data, std::size_t count) {
  const auto* p = static_cast<const uint8_t*>(data);
  uint32_t sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += p[i];
  return static_cast<uint8_t>(sum);
}

uint16_t Crc16(const void* data, std::size_t count) {
  const auto* p = static_cast<const uint8_t*>(data);
  uint16_t crc = 0;
  for (std::size_t i = 0; i < count; ++i) {
    crc = static_cast<uint16_t>((crc << 8) ^ kCrc16Table[((crc >> 8) ^ p[i]) & 0xFF]);
  }
  return crc;
}

int NetToHostOrder(void* destination, const void* source, int size) { return SwapBytes(destination, source, size); }
int HostToNetOrder(void* destination, const void* source, int size) { return SwapBytes(destination, source, size); }

void* AllocZeroed(std::size_t size) { return std::calloc(size == 0 ? 1 : size, 1); }
void FreeBlock(void* block) { std::free(block); }

void* VirtualAllocZeroed(std::size_t size) {
  if (size == 0) return nullptr;
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

void VirtualFreeBlock(void* block, std::size_t size) {
  if (block != nullptr) munmap(block, size);
}

int64_t RoundToInt64(double value) { return static_cast<int64_t>(std::llround(value)); }

void LinearRegressionEnds(const double* values, int count, double& first, double& last) {
  if (values == nullptr || count <= 0) return;
  if (count < 3) {
    first = values[0];
    last = values[count - 1];
    return;
  }
  double sx = 0, sy = 0, sxy = 0, sxx = 0;
  for (int i = 0; i < count; ++i) {
    const double x = i + 1;
    sx += x;
    sy += values[i];
    sxy += x * values[i];
    sxx += x * x;
  }
  const double n = count;
  const double b = (n * sxy - sy * sx) / (n * sxx - sx * sx);
  const double a = (sy - b * sx) / n;
  first = a + b;
  last = a + n * b;
}

uint32_t CodeToGoodsId(uint32_t code) {
  if (code == 0) return 0;
  if ((code >= 600000 && code <= 699999) || code / 10000 == 51) return code;
  return 1000000 + code;
}
