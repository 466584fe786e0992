#include "tests/support/TestEnvironment.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

// Sanitizer settings compiled into every test program, so ctest and direct runs behave alike.
// They live here because this file is always linked in.
extern "C" {
// Leaks inside system libraries that the tests cannot free; our own code stays checked.
const char* __lsan_default_suppressions() {
  // Qt's sound sample cache keeps the network manager it reads files with for the process's life.
  // The web engine keeps objects of its own until the process ends.
  return "leak:libdbus-1.so\n"
         "leak:libQt6WebEngineCore.so\n"
         "leak:libfontconfig.so\n"
         "leak:QSampleCache::networkAccessManager\n"
         "leak:QNetworkAccessManager::QNetworkAccessManager\n";
}
const char* __ubsan_default_options() { return "print_stacktrace=1"; }
}

namespace quotarium::test {

namespace {
std::filesystem::path& Root() {
  static std::filesystem::path root;
  return root;
}
}  // namespace

void PrepareProcessEnvironment() {
  if (std::getenv("TZ") == nullptr) setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  std::string tmpl = (std::filesystem::temp_directory_path() / "quotarium-test-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) std::abort();
  Root() = tmpl;
  std::filesystem::create_directories(Root() / "config");
  std::filesystem::create_directories(Root() / "data");
  std::filesystem::create_directories(Root() / "runtime");
  std::filesystem::permissions(Root() / "runtime", std::filesystem::perms::owner_all);
  setenv("XDG_CONFIG_HOME", (Root() / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (Root() / "data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (Root() / "runtime").c_str(), 1);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(Root(), ec);
  });
}

TempDir::TempDir() {
  static int counter = 0;
  m_path = Root() / ("t" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(m_path);
  std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace quotarium::test
