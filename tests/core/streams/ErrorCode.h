#pragma once

#include <functional>

#include "core/streams/StreamError.h"

// The code of the CStreamError that f throws, or 0 when it throws none.
inline int ErrorCodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const CStreamError& e) {
    return e.Code();
  }
  return 0;
}
