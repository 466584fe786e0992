#pragma once

#include <string>

// Starting the program with the desktop session: an XDG autostart entry
// ($XDG_CONFIG_HOME/autostart/<name>.desktop) that runs program, in place of the machine-wide
// "Run" value of the system the program was written for. The file is written atomically.
bool SetAutostartEntry(const std::string& name, const std::string& program);
// True also when there was no entry.
bool RemoveAutostartEntry(const std::string& name);
bool HasAutostartEntry(const std::string& name);
std::string AutostartEntryPath(const std::string& name);
