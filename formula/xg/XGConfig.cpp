/*
 * Reads the definition files and the saved condition sets from XML, and writes and merges the
 * saved sets. Definitions are taken as UTF-8, while saved sets may be GBK and are converted on the
 * way in and out, so the rest of the program sees UTF-8. The parse functions append to the
 * caller's array, and leave it alone when the text has no root element. The file functions wrap
 * them, and MergeXGSelfConfig combines reading two files with writing one.
 */
#include "formula/xg/XGConfig.h"

#include <tinyxml.h>

#include <cctype>
#include <charconv>
#include <cstring>

#include "core/goods/Folders.h"
#include "core/util/XmlText.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"

namespace {

// An integer as "%d" reads it, also in hexadecimal after "0x": the low 32 bits of the number, so
// that a category mask keeps its top bit however it is written. False without a digit.
bool ParseInt(const char* text, std::int32_t& out) {
  if (text == nullptr) return false;
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  unsigned base = 10;
  // A hexadecimal digit must follow the prefix; otherwise "0x" reads as the decimal 0 and stops at
  // the x.
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && std::isxdigit(static_cast<unsigned char>(text[2]))) {
    base = 16;
    text += 2;
  }
  std::uint64_t value = 0;
  bool digits = false;
  for (;; ++text) {
    const unsigned char c = static_cast<unsigned char>(*text);
    unsigned digit = 0;
    if (std::isdigit(c)) digit = c - '0';
    else if (base == 16 && std::isxdigit(c)) digit = static_cast<unsigned>(std::tolower(c) - 'a' + 10);
    else break;
    // Overflow wraps in 64 unsigned bits, which leaves the low 32 bits right. "0x80000000",
    // "2147483648" and "-2147483648" all end up as the same 32 bits.
    value = value * base + digit;
    digits = true;
  }
  if (!digits) return false;
  // Two's complement negation in unsigned arithmetic, which has no overflow case: 1 becomes all
  // ones and is cast to -1.
  if (negative) value = ~value + 1;
  out = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return true;
}

// A decimal as "%lf" reads it, whatever the locale.
bool ParseDouble(const char* text, double& out) {
  if (text == nullptr) return false;
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  // std::from_chars accepts a minus sign but no plus, so the plus is skipped here.
  if (*text == '+') ++text;
  const char* end = text + std::strlen(text);
  double value = 0;
  // Text after the number is ignored. On failure, a number out of range included, out keeps its
  // value.
  if (std::from_chars(text, end, value).ec != std::errc()) return false;
  out = value;
  return true;
}

// The result is dropped because a missing or unreadable attribute leaves the field as it was,
// which makes the initial value of the struct the default.
void ReadInt(const TiXmlElement& e, const char* name, std::int32_t& field) { ParseInt(e.Attribute(name), field); }
void ReadDouble(const TiXmlElement& e, const char* name, double& field) { ParseDouble(e.Attribute(name), field); }

// Building a std::string from a null pointer is undefined, and TinyXML returns null for an absent
// attribute or text.
std::string Text(const char* text) { return text != nullptr ? text : ""; }

CXGFilter ReadFilter(const TiXmlElement& e) {
  CXGFilter f;
  // The name is the element's text, while the numbers are attributes.
  f.name = Text(e.GetText());
  ReadInt(e, "operator", f.op);
  ReadDouble(e, "val1", f.val1);
  ReadDouble(e, "val2", f.val2);
  ReadDouble(e, "val3", f.val3);
  ReadDouble(e, "max", f.max);
  ReadDouble(e, "min", f.min);
  ReadInt(e, "fdbl", f.fdbl);
  ReadInt(e, "yszzt", f.yszzt);
  return f;
}

CXGCondition ReadGroup(const TiXmlElement& e) {
  CXGCondition g;
  g.name = Text(e.Attribute("name"));
  ReadInt(e, "ID", g.id);
  ReadInt(e, "ShowType", g.showType);
  ReadInt(e, "Status", g.status);
  // Each child element of Filters is read as a filter, whatever its tag; an absent Filters leaves
  // the group without any.
  if (const TiXmlElement* filters = e.FirstChildElement("Filters"))
    for (const TiXmlElement* f = filters->FirstChildElement(); f != nullptr; f = f->NextSiblingElement())
      g.filters.push_back(ReadFilter(*f));
  return g;
}

CXGDefClass ReadClass(const TiXmlElement& e) {
  CXGDefClass c;
  c.name = Text(e.Attribute("Name"));
  ReadInt(e, "type", c.type);
  ReadInt(e, "style", c.style);
  ReadInt(e, "selmode", c.selmode);
  ReadInt(e, "class_h", c.classH);
  ReadInt(e, "cond_h", c.condH);
  ReadInt(e, "space_w", c.spaceW);
  if (const TiXmlElement* groups = e.FirstChildElement("Conditions"))
    for (const TiXmlElement* g = groups->FirstChildElement(); g != nullptr; g = g->NextSiblingElement())
      c.conditions.push_back(ReadGroup(*g));
  return c;
}

// Whether the document declares an encoding other than UTF-8: its texts are then GBK.
bool DeclaresLegacyText(const TiXmlDocument& doc) {
  for (const TiXmlNode* n = doc.FirstChild(); n != nullptr; n = n->NextSibling()) {
    const TiXmlDeclaration* declaration = n->ToDeclaration();
    if (declaration == nullptr) continue;
    const char* encoding = declaration->Encoding();
    // The first declaration decides; one that names no encoding counts as UTF-8, as does a
    // document without a declaration.
    if (encoding == nullptr || *encoding == 0) return false;
    std::string e(encoding);
    for (char& ch : e) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return e != "UTF-8" && e != "UTF8";
  }
  return false;
}

CXGCondItem ReadItem(const TiXmlElement& e, bool legacy) {
  const auto text = [&e, legacy](const char* name) {
    const std::string value = Text(e.Attribute(name));
    return legacy ? GbkToUtf8(value) : value;
  };
  CXGCondItem item;
  // The attribute is spelled this way in the files, and FormatXGSelfConfig writes the same
  // spelling. Changing it in one place would lose the condition names of sets already saved.
  item.condition = text("Conditon");
  item.filter = text("Filter");
  // A missing number reads 0; the byte fields keep the low 8 bits of what is written.
  std::int32_t n = 0;
  ReadInt(e, "GroupID", item.groupId);
  // Goes through n because the field is a byte: 300 is kept as 44, and -1 as 255.
  if (ParseInt(e.Attribute("CondType"), n)) item.conditionType = static_cast<std::uint8_t>(n);
  ReadInt(e, "MinVal", item.minimum);
  ReadInt(e, "MaxVal", item.maximum);
  if (ParseInt(e.Attribute("Type"), n)) item.type = static_cast<std::uint8_t>(n);
  if (ParseInt(e.Attribute("Style"), n)) item.style = static_cast<std::uint8_t>(n);
  return item;
}

bool ReadText(const std::string& path, std::string& text) { return ReadWholeFile(path, &text); }

}  // namespace

// Orders by GBK bytes, not by the UTF-8 ones. Names that convert to the same GBK bytes count as
// equal.
bool CXGNameLess::operator()(const std::string& a, const std::string& b) const { return Utf8ToGbk(a) < Utf8ToGbk(b); }

void ParseXGConfig(CXGDefClassArray& classes, const std::string& text) {
  TiXmlDocument doc;
  const TiXmlElement* root = ParseXmlText(doc, text, TIXML_ENCODING_UTF8) ? doc.RootElement() : nullptr;
  if (root == nullptr) return;
  for (const TiXmlElement* c = root->FirstChildElement(); c != nullptr; c = c->NextSiblingElement())
    classes.push_back(ReadClass(*c));
}

void ParseXGSelfConfig(CXGCondClassArray& classes, const std::string& text) {
  TiXmlDocument doc;
  const TiXmlElement* root = ParseXmlText(doc, text, TIXML_ENCODING_UNKNOWN) ? doc.RootElement() : nullptr;
  if (root == nullptr) return;
  // Decided once for the document, since the set names and the item texts have to be converted
  // alike.
  const bool legacy = DeclaresLegacyText(doc);
  for (const TiXmlElement* c = root->FirstChildElement(); c != nullptr; c = c->NextSiblingElement()) {
    CXGCondClass set;
    set.name = legacy ? GbkToUtf8(Text(c->Attribute("Name"))) : Text(c->Attribute("Name"));
    // Here each Conditions element is one chosen condition directly under its set; in a definition
    // file Conditions is the container of the groups.
    for (const TiXmlElement* i = c->FirstChildElement("Conditions"); i != nullptr; i = i->NextSiblingElement())
      set.items.push_back(ReadItem(*i, legacy));
    classes.push_back(std::move(set));
  }
}

int ReadXGConfig(CXGDefClassArray& classes, const std::string& path) {
  std::string text;
  if (ReadText(path, text)) ParseXGConfig(classes, text);
  // Also 0 when the file could not be read; the caller notices just that nothing was appended.
  return 0;
}

int ReadXGSelfConfig(CXGCondClassArray& classes, const std::string& path) {
  std::string text;
  if (ReadText(path, text)) ParseXGSelfConfig(classes, text);
  return 0;
}

std::string FormatXGSelfConfig(const CXGCondSets& sets) {
  TiXmlDocument doc;
  // The declared encoding must agree with the Utf8ToGbk calls below: on reading,
  // DeclaresLegacyText takes it as the sign to convert the texts back.
  doc.LinkEndChild(new TiXmlDeclaration("1.0", "gb2312", ""));
  auto* root = new TiXmlElement("Config");
  // LinkEndChild hands the node to its parent, which deletes it, so the raw new calls here need no
  // delete.
  doc.LinkEndChild(root);
  for (const auto& [name, items] : sets) {
    auto* set = new TiXmlElement("Class");
    set->SetAttribute("Name", Utf8ToGbk(name));
    for (const CXGCondItem& item : items) {
      auto* e = new TiXmlElement("Conditions");
      e->SetAttribute("Conditon", Utf8ToGbk(item.condition));
      e->SetAttribute("Filter", Utf8ToGbk(item.filter));
      e->SetAttribute("GroupID", item.groupId);
      e->SetAttribute("CondType", item.conditionType);
      e->SetAttribute("MinVal", item.minimum);
      e->SetAttribute("MaxVal", item.maximum);
      // Written as a signed byte, so 255 appears as -1, and ReadItem's cast turns it back into
      // 255. CondType is written unsigned and reads back unchanged too.
      e->SetAttribute("Type", static_cast<std::int8_t>(item.type));
      e->SetAttribute("Style", static_cast<std::int8_t>(item.style));
      set->LinkEndChild(e);
    }
    root->LinkEndChild(set);
  }
  TiXmlPrinter printer;
  doc.Accept(&printer);
  return printer.Str();
}

int WriteXGSelfConfig(const std::string& path, const CXGCondSets& sets) {
  // The folder is made first, so that a first save finds a place for its file.
  EnsureParentFolder(path);
  // Here 1 means written and 0 failed, unlike the read functions, whose 0 carries no verdict.
  return SaveFileAtomically(path, FormatXGSelfConfig(sets)) ? 1 : 0;
}

int MergeXGSelfConfig(const std::string& source, const std::string& target) {
  CXGCondClassArray present, imported;
  ReadXGSelfConfig(present, target);
  ReadXGSelfConfig(imported, source);
  CXGCondSets sets;
  // The order matters because emplace leaves an existing entry as it is, so the target's set wins
  // over an imported one of the same name. With A and B in the target and B and C in the source,
  // the result is A, the target's B, and C.
  for (const CXGCondClassArray* file : {&present, &imported})
    for (const CXGCondClass& set : *file) sets.emplace(set.name, set.items);
  return WriteXGSelfConfig(target, sets);
}
