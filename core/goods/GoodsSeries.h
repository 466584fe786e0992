#pragma once

#include <cstdint>
#include <memory>

class CBuffer;
class CGoods;
class COwnerRequest;

// The data of one kind for one stock, shared by the panels that show it through its reference
// count. The kinds with data of their own derive from it (the series layer installs a factory
// per kind); kind 50 is this plain holder.
class CGoodsSeries {
 public:
  CGoodsSeries() = default;
  virtual ~CGoodsSeries() = default;
  CGoodsSeries(const CGoodsSeries&) = delete;
  CGoodsSeries& operator=(const CGoodsSeries&) = delete;

  virtual void Subscribe() {}
  virtual void Unsubscribe() {}
  virtual bool WriteRequest(CBuffer&) { return false; }
  virtual bool ParseReply(CBuffer&) { return false; }
  virtual void Clear() {}
  virtual void LoadCache() {}
  virtual void SaveCache() {}
  virtual void Refresh() {}
  virtual bool QueryFlag() { return false; }
  // Gives up one reference through the owner (CGoods::ReleaseSeries).
  virtual void Release();
  virtual void RequestFrom(int, bool) {}
  virtual int GetCount() { return count; }
  virtual int GetHeldCount() { return 0; }

  CGoods* owner = nullptr;
  std::uint16_t kind = 0;
  std::int16_t period = 0;
  std::uint8_t subKey = 0;
  std::int32_t key = 0;
  std::int32_t refCount = 0;
  std::int32_t changed = 0;
  COwnerRequest* request = nullptr;
  std::int16_t requestType = 0;
  std::int32_t count = 0;
  std::int32_t firstWanted = -1;
  std::int32_t updateCount = 0;
  std::int32_t fullSeen = 0;
  // Held by uncached series (temporary, kind 5): the cache does not own them.
  bool cached = false;
};

// What a factory is given: the keys of the series to make. value is the date of a kind-5 series.
struct SeriesKeys {
  std::uint16_t kind;
  std::int16_t period;
  std::uint8_t subKey;
  std::int32_t key;
  std::uint32_t value;
};

using SeriesFactory = std::unique_ptr<CGoodsSeries> (*)(CGoods& owner, const SeriesKeys& keys);

// Installs the factory of a kind (null removes it). Kind 50 needs none.
void SetSeriesFactory(std::uint16_t kind, SeriesFactory factory);
// A new series of the kind with owner and keys set, or null for an unknown kind.
std::unique_ptr<CGoodsSeries> MakeSeries(CGoods& owner, const SeriesKeys& keys);
