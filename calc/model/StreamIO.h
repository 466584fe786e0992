#pragma once

#include <cstdint>
#include <cstring>

#include "core/streams/Buffer.h"
#include "core/streams/BufferNumbers.h"

// Little-endian numbers of the engine's records on a CBuffer.
namespace calc {

using ::ReadF64;
using ::ReadI16;
using ::ReadI32;
using ::WriteI16;
using ::WriteF64;
using ::WriteI32;

}  // namespace calc
