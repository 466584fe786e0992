#include "core/goods/ParamValues.h"

#include <algorithm>

#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"

namespace {
constexpr const char* kParamTag = "qdx ind param v3.00";
}

void InsertParamValue(std::vector<CParamValue>& values, const CParamValue& value) {
  auto it = std::lower_bound(values.begin(), values.end(), value);
  if (it != values.end() && *it == value) {
    *it = value;
  } else {
    values.insert(it, value);
  }
}

void LoadParamValues(const std::string& path, std::vector<CParamValue>& values) {
  values.clear();
  CBuffer b;
  b.readMode = true;
  b.LoadFile(path);
  try {
    std::string tag;
    b.ReadString(tag);
    if (tag != kParamTag) return;
    for (std::uint32_t n = b.ReadInt(); n > 0; --n) {
      CParamValue v;
      v.Read(b);
      auto it = std::lower_bound(values.begin(), values.end(), v);
      if (it == values.end() || !(*it == v)) values.insert(it, v);
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
  }
}

bool SaveParamValues(const std::string& path, const std::vector<CParamValue>& values) {
  CBuffer b;
  b.WriteString(kParamTag);
  b.WriteInt(static_cast<std::uint32_t>(values.size()));
  for (const CParamValue& v : values) v.Write(b);
  EnsureParentFolder(path);
  return b.SaveFile(path);
}
