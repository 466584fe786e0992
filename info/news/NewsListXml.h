#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads a partner news list (UTF-8 XML): under info/data, "p" 1 sets morePages, "totalPages" and
// "totalCount" their numbers, "content", "title" and "url" append to contents, titles and
// addresses, and "row" (also inside a nested "data") appends its title and url. The arrays are
// appended to, not cleared. 0, with nothing touched, when there is no info/data with a child.
int ReadNewsListXml(std::vector<std::string>& titles, std::vector<std::string>& addresses,
                    std::vector<std::string>& contents, const std::string& xml, int* totalPages,
                    std::int16_t* totalCount, std::uint8_t* morePages);
