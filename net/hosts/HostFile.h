#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/hosts/HostEntry.h"

// The host files L2Host.dat (system hosts) and Self\L2Host.dat (user hosts): no header, fixed
// little-endian records of a 20-byte name, a 20-byte address (GBK, blank-padded), a u16 port and,
// in the 46-byte form that is always written, a u32 protocol; 42-byte records are the older form
// and give protocol 1.

inline constexpr std::size_t kHostRecordOld = 42;
inline constexpr std::size_t kHostRecord = 46;

// The record size the file's bytes hold, 0 when the length fits neither form. A length that fits
// both (a multiple of 966) is read in the 46-byte form when every protocol word is 0 or 1 and
// every text field is padded text, else in the 42-byte form.
std::size_t HostRecordSize(std::string_view bytes);

// The records of a host file in file order, with the given system flag; records without an
// address are left out (duplicates are the list's to judge).
std::vector<CHostEntry> ReadHostRecords(std::string_view bytes, std::uint8_t system);

// One 46-byte record per entry.
std::string HostRecordBytes(const std::vector<CHostEntry>& entries);
