#include "info/news/NewsListXml.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>

#include "core/util/XmlText.h"

namespace {

std::string TextOf(const TiXmlElement* e) {
  const char* text = e->GetText();
  return text != nullptr ? text : "";
}

void ReadRow(const TiXmlElement* row, std::vector<std::string>& titles, std::vector<std::string>& addresses) {
  for (const TiXmlElement* e = row->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    if (std::strcmp(e->Value(), "title") == 0) titles.push_back(TextOf(e));
    else if (std::strcmp(e->Value(), "url") == 0) addresses.push_back(TextOf(e));
  }
}

}  // namespace

int ReadNewsListXml(std::vector<std::string>& titles, std::vector<std::string>& addresses,
                    std::vector<std::string>& contents, const std::string& xml, int* totalPages,
                    std::int16_t* totalCount, std::uint8_t* morePages) {
  TiXmlDocument doc;
  if (!ParseXmlText(doc, xml, TIXML_ENCODING_UTF8)) return 0;
  const TiXmlElement* info = doc.FirstChildElement("info");
  const TiXmlElement* data = info != nullptr ? info->FirstChildElement("data") : nullptr;
  if (data == nullptr || data->FirstChildElement() == nullptr) return 0;
  for (const TiXmlElement* e = data->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    const std::string name = e->Value();
    if (name == "p") {
      if (TextOf(e) == "1" && morePages != nullptr) *morePages = 1;
    } else if (name == "totalPages") {
      if (totalPages != nullptr) *totalPages = std::atoi(TextOf(e).c_str());
    } else if (name == "totalCount") {
      if (totalCount != nullptr) *totalCount = static_cast<std::int16_t>(std::atoi(TextOf(e).c_str()));
    } else if (name == "content") {
      contents.push_back(TextOf(e));
    } else if (name == "title") {
      titles.push_back(TextOf(e));
    } else if (name == "url") {
      addresses.push_back(TextOf(e));
    } else if (name == "row") {
      ReadRow(e, titles, addresses);
    } else if (name == "data") {
      for (const TiXmlElement* row = e->FirstChildElement("row"); row != nullptr; row = row->NextSiblingElement("row"))
        ReadRow(row, titles, addresses);
    }
  }
  return 1;
}
