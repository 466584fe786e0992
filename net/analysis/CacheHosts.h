#pragma once

#include <string>
#include <vector>

class IniFile;

// The "host:port" servers of the [Host] section: QSCount of them from QSIP<i> and QSPort<i>, the
// port as a number; none for a count below 1. A count past the keys of the section stops there.
std::vector<std::string> CacheHostsOf(const IniFile& ini);
// The servers of the file (qshost.ini); none when it cannot be read.
std::vector<std::string> LoadCacheHosts(const std::string& hostFile);
