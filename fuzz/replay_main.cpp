// Runs every file of the given folders through the fuzz target once: the seed corpus as a test.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Stands in for the fuzzing engine: main turns its arguments into a list of files, and RunFile
// hands each one's bytes to the linked target. A trap or abort in the target ends the whole
// process, while an unreadable file is noted and the rest still run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

static bool RunFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", p.c_str());
    return false;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An exact-size heap block, so that AddressSanitizer sees any read past the end.
  auto* block = new uint8_t[data.size() + (data.empty() ? 1 : 0)];
  std::copy(data.begin(), data.end(), block);
  LLVMFuzzerTestOneInput(data.empty() ? nullptr : block, data.size());
  delete[] block;
  return true;
}

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  size_t n = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    fs::path arg(argv[i]);
    if (fs::is_directory(arg)) {
      std::vector<fs::path> files;
      for (const auto& e : fs::recursive_directory_iterator(arg))
        if (e.is_regular_file()) files.push_back(e.path());
      // Directory iteration has no fixed order; sorting makes runs repeatable.
      std::sort(files.begin(), files.end());
      for (const auto& f : files) {
        // The call is on the right of &=, so it still happens after an earlier failure.
        ok &= RunFile(f);
        ++n;
      }
    } else if (fs::exists(arg)) {
      ok &= RunFile(arg);
      ++n;
    } else {
      std::fprintf(stderr, "no such corpus: %s\n", arg.c_str());
      ok = false;
    }
  }
  std::printf("replayed %zu inputs\n", n);
  // Zero inputs count as failure, so an empty corpus folder cannot pass.
  return ok && n > 0 ? 0 : 1;
}
