#pragma once

#include <string>

#include "core/util/IdValueArray.h"

class CBuffer;

// The hits of the last screening as the result list keeps them in Self\XGJG.dat.
std::string ScreeningHitsPath();
// Inserts every record of the file into hits, which are not emptied first: a record equal in id
// and first time to one present is passed over. A foreign tag adds nothing; a short file adds
// what was read before its end.
void ReadScreeningHits(CBuffer& buffer, CIdValueArray& hits);
void LoadScreeningHits(const std::string& path, CIdValueArray& hits);
// Writes the hits in place of the file (a failed write is not reported).
void SaveScreeningHits(const std::string& path, const CIdValueArray& hits);
