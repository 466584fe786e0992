#pragma once

#include <string>

#include "core/streams/Buffer.h"

// The whole file in a stream set for reading from the front; empty when it cannot be read.
inline void LoadStoreFile(CBuffer& buffer, const std::string& path) {
  buffer.Reserve(4096);
  buffer.readMode = true;
  buffer.LoadFile(path);
}
