#pragma once

#include <string>
#include <vector>

// Starts program with its arguments as given, each one argument, never through a shell; the
// program runs on by itself. False when it could not be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments = {},
                  const std::string& workingFolder = {}, long long* processId = nullptr);
