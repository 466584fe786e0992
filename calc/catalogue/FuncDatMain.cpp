// Writes Func.dat from the catalogue's source text: FuncDat <Func.txt> <Func.dat>.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "calc/model/FuncCatalogue.h"
#include "core/streams/Buffer.h"

// Returns 2 on a wrong argument count and 1 when the text cannot be read or parsed; in both cases
// the output file is not touched.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s Func.txt Func.dat\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<CFunc> entries;
  std::string error;
  // A stream that failed is caught first, so the parser never sees its text.
  if (!in || !calc::ParseFuncCatalogue(text.str(), entries, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], in ? error.c_str() : "cannot be read");
    return 1;
  }
  CBuffer buffer;
  calc::WriteFuncCatalogue(entries, buffer);
  buffer.SaveFile(argv[2]);
  return 0;
}
