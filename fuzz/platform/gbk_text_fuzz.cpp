// GBK text from files and the wire: conversion both ways never crashes or over-reads.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/base/Encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::string utf8 = GbkToUtf8(in);
  const std::string back = Utf8ToGbk(utf8);
  (void)GbkLength(utf8);
  (void)Utf8ToGbk(in);
  return back.size() > 4 * size + 16 ? 1 : 0;
}
