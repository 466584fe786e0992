#pragma once

#include <cstddef>
#include <cstdint>

// Checksums, byte-order swaps, zero-filled blocks, rounding, a least-squares line and the
// security id of a bare stock code.

// 8-bit sum of the bytes, wrapping.
uint8_t ByteSum(const void* data, std::size_t count);
// CRC-16/XMODEM: polynomial 0x1021, initial 0, no reflection, no final XOR.
uint16_t Crc16(const void* data, std::size_t count);

// Copies the value at source to destination with its bytes reversed: 32-bit when size is 4,
// 16-bit otherwise. Returns size.
int NetToHostOrder(void* destination, const void* source, int size);
int HostToNetOrder(void* destination, const void* source, int size);

// A zero-filled heap block (null when it cannot be had); FreeBlock releases it.
void* AllocZeroed(std::size_t size);
void FreeBlock(void* block);
// A zero-filled block of committed virtual memory, or null; VirtualFreeBlock releases it.
void* VirtualAllocZeroed(std::size_t size);
void VirtualFreeBlock(void* block, std::size_t size);

// The nearest 64-bit integer, halves away from zero.
int64_t RoundToInt64(double value);

// The least-squares line through (1, y1) … (n, yn), at its first and last point. With fewer
// than 3 values, the first and last values themselves; nothing for a null array or n ≤ 0.
void LinearRegressionEnds(const double* values, int count, double& first, double& last);

// 600000-699999 and codes beginning 51 are Shanghai (the code itself); any other non-zero code
// is Shenzhen (1,000,000 + code); 0 stays 0.
uint32_t CodeToGoodsId(uint32_t code);
