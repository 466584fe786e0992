/*
 * Moves the hits of the last screening between the result file and the array in memory: both
 * readers decode into a plain vector and then insert record by record, so the array keeps its own
 * sorting whatever the file's order.
 */
#include "formula/screen/ScreeningHits.h"

#include <vector>

#include "core/goods/Folders.h"

namespace {

void InsertAll(const std::vector<CIdValueRecord>& records, CIdValueArray& hits) {
  for (const CIdValueRecord& r : records) hits.InsertSorted(r);
}

}  // namespace

std::string ScreeningHitsPath() { return ProgramFile("Self\\XGJG.dat"); }

void ReadScreeningHits(CBuffer& buffer, CIdValueArray& hits) {
  std::vector<CIdValueRecord> records;
  ReadScreeningResults(buffer, records);
  InsertAll(records, hits);
}

void LoadScreeningHits(const std::string& path, CIdValueArray& hits) {
  std::vector<CIdValueRecord> records;
  LoadScreeningResults(path, records);
  InsertAll(records, hits);
}

void SaveScreeningHits(const std::string& path, const CIdValueArray& hits) { SaveScreeningResults(path, hits.Items()); }
