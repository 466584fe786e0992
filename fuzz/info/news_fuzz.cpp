// The partner news answers: the first byte picks the HTTP response reader (fed in two pieces at
// a point the second byte chooses) or the news list reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "info/news/NewsListXml.h"
#include "platform/net/HttpGet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  if (data[0] % 2 == 0) {
    CHttpResponseReader reader(4096);
    const std::size_t cut = data[1] % (bytes.size() + 1);
    if (reader.Feed(std::string_view(bytes).substr(0, cut)) == CHttpResponseReader::kMore &&
        reader.Feed(std::string_view(bytes).substr(cut)) == CHttpResponseReader::kMore)
      reader.Finish();
    return 0;
  }
  std::vector<std::string> titles, urls, contents;
  int pages = 0;
  std::int16_t count = 0;
  std::uint8_t more = 0;
  ReadNewsListXml(titles, urls, contents, bytes, &pages, &count, &more);
  return 0;
}
