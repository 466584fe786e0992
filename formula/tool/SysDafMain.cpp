// Writes the system formula file from the formula texts: quotarium_sysdaf OUT.daf TEXT...
// Every formula is compiled on the way; a formula that does not compile fails the build.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "formula/IndLibrary.h"

namespace {

constexpr uint32_t kSystemNumber = 1;

std::string Trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

// "a; b; c" as the engine's declaration text, one declaration a line.
std::string Declarations(const std::string& list) {
  std::string out, item;
  std::istringstream in(list);
  // Empty pieces are dropped, so "a; b;" and "a;; b" both give "a;", a line break and "b;".
  while (std::getline(in, item, ';')) {
    item = Trim(item);
    if (item.empty()) continue;
    if (!out.empty()) out += "\r\n";
    out += item + ";";
  }
  return out;
}

void SetField(CStockInd& ind, const std::string& key, const std::string& value) {
  // std::stoi throws on text that does not start with a number, as the last branch does on an
  // unknown key. Nothing here catches either, so the run ends before a file is saved.
  if (key == "class") ind.m_group.m_nClass = static_cast<int16_t>(std::stoi(value));
  else if (key == "group") ind.m_group.m_strName = value;
  else if (key == "describe") ind.m_strDescribe = value;
  else if (key == "main") ind.m_bMainChart = static_cast<uint8_t>(std::stoi(value));
  else if (key == "decimals") ind.m_bShowDecimals = static_cast<uint8_t>(std::stoi(value));
  else if (key == "param") ind.m_strParam = Declarations(value);
  else if (key == "axis") ind.m_strAxe = value;
  else if (key == "help") ind.m_strParamHelp = value;
  else if (key == "usage") ind.m_strComment = value;
  else throw std::runtime_error("unknown key " + key);
}

// Formulas of one text file: "== name", "key: value" lines, "--", the formula text.
bool ReadTexts(const std::string& path, CIndLibrary& library) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", path.c_str());
    return false;
  }
  // The formula being read. A formula has no end mark, so finish stores it when the next header
  // arrives and once more after the loop for the last one.
  CStockInd ind;
  bool open = false, body = false;
  auto finish = [&] {
    if (!open) return;
    // Each body line was added with a line break; the ones at the end are taken off here.
    while (!ind.m_strExp.empty() && (ind.m_strExp.back() == '\n' || ind.m_strExp.back() == '\r'))
      ind.m_strExp.pop_back();
    ind.SetIndName();
    ind.SetIndID(kSystemNumber, "");
    library.m_arrInd.InsertSorted(ind);
  };
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tested before the body state, so a formula text cannot hold a line that starts with "== ".
    if (line.rfind("== ", 0) == 0) {
      finish();
      ind = CStockInd();
      ind.m_bShowDecimals = 1;  // values with their decimals unless "decimals: 0"
      ind.m_strName = Trim(line.substr(3));
      open = true;
      body = false;
    } else if (!open || (!body && (line.empty() || line[0] == '#'))) {
      // Skips whatever precedes the first header, and blank or "#" lines among the keys. Inside a
      // body a "#" line is formula text.
      continue;
    } else if (!body && line == "--") {
      // Just the first "--" separates; a later one belongs to the formula text.
      body = true;
    } else if (!body) {
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) {
        std::fprintf(stderr, "%s: %s: bad line '%s'\n", path.c_str(), ind.m_strName.c_str(), line.c_str());
        return false;
      }
      // Splits at the first colon, so a value may contain more: "help: a: b" gives the key "help"
      // and the value "a: b".
      SetField(ind, Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    } else if (!line.empty()) {
      ind.m_strExp += line + "\r\n";
    }
  }
  finish();
  return true;
}

// Works on a copy, so parsing leaves the library's formula as it was read. The parts are parsed in
// order up to the first failure, and the message and positions printed belong to that part.
bool Compiles(CStockInd ind) {
  std::string message;
  int start = 0, end = 0;
  if (ind.Str2Param(ind.m_strParam, message, start, end) != 0 || ind.Str2Axe(ind.m_strAxe, message, start, end) != 0 ||
      ind.Str2Exp(ind.m_strExp, ind.m_strName, message, start, end) != 0) {
    std::fprintf(stderr, "%s: %s at %d..%d\n", ind.m_strName.c_str(), message.c_str(), start, end);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT.daf TEXT...\n", argv[0]);
    return 2;
  }
  CIndLibrary& library = IndLibrary();  // formulas that name other formulas find them here
  library.m_nID = kSystemNumber;
  // All texts are read before any formula is compiled, so a formula may name one from a later
  // file.
  for (int i = 2; i < argc; ++i)
    if (!ReadTexts(argv[i], library)) return 1;
  bool ok = true;
  // Compiles stands left of && so that it runs for each formula even after a failure; one run then
  // reports all the bad ones. Swapping the operands would stop at the first.
  for (int i = 0; i < library.m_arrInd.GetSize(); ++i) ok = Compiles(library.m_arrInd.GetAt(i)) && ok;
  if (!ok) return 1;
  if (!library.SaveDaf(argv[1], kSystemNumber, "")) {
    std::fprintf(stderr, "%s: cannot write\n", argv[1]);
    return 1;
  }
  std::printf("%d formulas\n", library.m_arrInd.GetSize());
  return 0;
}
