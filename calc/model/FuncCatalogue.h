#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/model/Records.h"

class CBuffer;

// The function catalogue (Func.dat): its source text, one function a line
// "name|type|insertion|description" ('#' comments, "\n" escapes), and its stored form: an i16
// count, then each entry's CFunc record.
namespace calc {

// The types of the insert-function dialog in their order; the first lists every entry and is no
// entry's type.
extern const std::vector<std::string> kFuncTypes;

// False with the line's number in the error for a malformed line or an unknown type.
bool ParseFuncCatalogue(std::string_view text, std::vector<CFunc>& out, std::string& error);
void WriteFuncCatalogue(const std::vector<CFunc>& entries, CBuffer& buffer);

}  // namespace calc
