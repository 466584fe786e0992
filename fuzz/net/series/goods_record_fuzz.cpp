// A goods record of the goods file read in the form of a version (the first byte, 1 to 25),
// then written and read back in the current form.
#include <cstddef>
#include <cstdint>

#include "core/goods/Goods.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int version = 1 + data[0] % kGoodsFileVersion;
  CBuffer in;
  in.Write(data + 1, static_cast<std::uint32_t>(size - 1));
  in.readMode = true;
  CGoods goods;
  goods.market = static_cast<std::uint8_t>(data[0] >> 6);
  goods.code = 600000;
  try {
    goods.Read(in, version);
  } catch (const CStreamError& e) {
    if (e.Code() != kStreamShortRead) __builtin_trap();
    return 0;
  }
  CBuffer out;
  goods.Write(out, kGoodsFileVersion);
  out.readMode = true;
  CGoods again;
  again.market = goods.market;
  again.code = goods.code;
  again.Read(out, kGoodsFileVersion);
  if (out.GetReadPos() != out.GetLength()) __builtin_trap();
  return 0;
}
