#pragma once

#include <string>
#include <vector>

#include "calc/model/Records.h"

// Formula parameter files: the tag "qdx ind param v3.00", a 32-bit count and the values.

// Empties the list and reads the file, keeping the values in key order (the first of equal keys
// wins); a missing or foreign file leaves the list empty, a short one keeps the values before its end.
void LoadParamValues(const std::string& path, std::vector<CParamValue>& values);
// Written atomically; false when the file was not written.
bool SaveParamValues(const std::string& path, const std::vector<CParamValue>& values);
// Inserts in key order; a value of an equal key replaces the held one.
void InsertParamValue(std::vector<CParamValue>& values, const CParamValue& value);
