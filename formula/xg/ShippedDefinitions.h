#pragma once

#include <string>

// The definition files of the screening page as the program ships them.
const std::string& ShippedXGConfig();
const std::string& ShippedZDXGConfig();

// Writes each definition file that the shared folder lacks; those there stay. False when one could
// not be written.
bool InstallScreeningDefinitions();
