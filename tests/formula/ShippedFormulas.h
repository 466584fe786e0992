#pragma once

#include "formula/IndLibrary.h"

namespace quotarium::test {

// The shipped formulas in the process's library, loaded once (the target defines QUOTARIUM_SYS_DAF).
inline void LoadShippedFormulas() {
  static const bool loaded = [] {
    IndLibrary().LoadDaf(QUOTARIUM_SYS_DAF);
    return true;
  }();
  (void)loaded;
}

}  // namespace quotarium::test
