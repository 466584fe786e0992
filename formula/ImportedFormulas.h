#pragma once

#include <string>

class CIndLibrary;

// The formula numbers of the exchange files: a registered file's number is 100 or more.
inline constexpr unsigned kFirstRegisteredNumber = 100;
inline constexpr unsigned kUserFormulaNumber = 2;

// Reads a formula file to import into the temporary library imported. Its formulas keep a
// registered number (100 or more: locked in the formula manager) with the file's text; any other
// number becomes the user's 2 with an empty text, so that no file puts its formulas among the
// system ones (number 1, written into Sys2.daf).
void LoadImportedFormulas(const std::string& path, CIndLibrary& imported);
