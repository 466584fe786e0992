/*
 * File and folder operations that take UTF-8 names with either separator and pass them through
 * NativePath before they reach the system. Failures come back as false, an empty string, 0 or -1,
 * with std::error_code overloads keeping the filesystem calls from throwing for system errors.
 * ListFiles filters a folder scan through MatchWildcard, and CopyFile writes through CAtomicFile
 * so that the target is replaced at the final Commit.
 */
#include "platform/base/Path.h"

#include <sys/stat.h>
#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/base/AsciiCase.h"
#include "platform/base/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// Length of the UTF-8 character that starts at s[i] (1 for a stray byte).
std::size_t CharLength(std::string_view s, std::size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length: 0xE4 is 1110 0100, so 3 bytes. The min below keeps
  // a character cut off at the end from running past the text.
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}

fs::path ToPath(std::string_view p) { return fs::path(NativePath(p)); }

}  // namespace

std::string NativePath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out = NativePath(folder);
  std::string tail = NativePath(name);
  while (!tail.empty() && tail.front() == '/') tail.erase(0, 1);
  // An empty folder adds no slash, since that would turn a relative name into one at the root.
  if (out.empty()) return tail;
  if (out.back() != '/') out.push_back('/');
  return out + tail;
}

std::string FindPathNoCase(std::string_view path) {
  std::string native = NativePath(path);
  std::error_code ec;
  if (fs::exists(native, ec)) return native;
  fs::path p(native);
  // An absolute path starts at its root and a relative one at nothing, so the result stays
  // relative when the input was.
  fs::path found = p.has_root_directory() ? p.root_path() : fs::path();
  for (const auto& part : p.relative_path()) {
    if (part.empty()) continue;
    fs::path exact = found / part;
    if (fs::exists(exact, ec)) {
      found = exact;
      continue;
    }
    // An empty path cannot be iterated, so the first component of a relative path is searched in
    // the current folder.
    fs::path folder = found.empty() ? fs::path(".") : found;
    bool matched = false;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      // The first entry that matches is taken; when several differ just in case, the folder's own
      // listing order decides.
      if (EqualNoCase(it->path().filename().string(), part.string())) {
        found /= it->path().filename();
        matched = true;
        break;
      }
    }
    if (!matched) return {};
  }
  return found.string();
}

bool FileExists(std::string_view path) {
  std::error_code ec;
  return fs::is_regular_file(ToPath(path), ec);
}

bool FolderExists(std::string_view path) {
  std::error_code ec;
  return fs::is_directory(ToPath(path), ec);
}

bool CreateFolder(std::string_view path) {
  std::error_code ec;
  fs::path p = ToPath(path);
  fs::create_directories(p, ec);
  return fs::is_directory(p, ec);
}

// Greedy matching with one point of return: the last '*' and the place in name where its run ends.
// On a mismatch the run grows by one character and matching resumes after the star. For "*ab" and
// "aab" the run is first empty, 'b' fails against the second 'a', the run becomes "a", and the
// rest matches. Earlier stars need no return, as the latest one can absorb whatever they could.
bool MatchWildcard(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      // Steps over a whole UTF-8 character, so '?' stands for one Chinese character and not for
      // one of its bytes.
      n += CharLength(name, n);
    } else if (p < pattern.size() && LowerAscii(pattern[p]) == LowerAscii(name[n])) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      starN += CharLength(name, starN);
      n = starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<FileEntry> ListFiles(std::string_view pattern) {
  std::string native = NativePath(pattern);
  auto slash = native.rfind('/');
  std::string folder = slash == std::string::npos ? "." : native.substr(0, slash == 0 ? 1 : slash);
  std::string mask = slash == std::string::npos ? native : native.substr(slash + 1);
  if (mask.empty()) mask = "*";
  std::vector<FileEntry> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!MatchWildcard(mask, name)) continue;
    struct stat st {};
    // An entry that vanished since the scan, or a link without a target, is left out and does not
    // end the listing.
    if (stat(it->path().c_str(), &st) != 0) continue;
    FileEntry e;
    e.name = std::move(name);
    e.isFolder = S_ISDIR(st.st_mode);
    e.size = e.isFolder ? 0 : static_cast<std::uint64_t>(st.st_size);
    e.modified = st.st_mtime;
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
  return out;
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
  if (failIfExists && FileExists(to)) return false;
  std::ifstream in(ToPath(from), std::ios::binary);
  if (!in) return false;
  CAtomicFile out(to);
  char buf[1 << 16];
  while (in) {
    in.read(buf, sizeof buf);
    // The last read usually comes up short and sets the fail state while still delivering bytes,
    // so the count decides and not the stream state.
    if (in.gcount() > 0 && !out.Write(buf, static_cast<std::size_t>(in.gcount()))) return false;
  }
  // End of file also ends the loop; bad() singles out a real read error, which must not lead to a
  // Commit.
  if (in.bad()) return false;
  return out.Commit();
}

bool MoveFile(std::string_view from, std::string_view to) {
  std::error_code ec;
  fs::rename(ToPath(from), ToPath(to), ec);
  return !ec;
}

bool DeleteFile(std::string_view path) {
  std::error_code ec;
  fs::path p = ToPath(path);
  // The folder test is needed because fs::remove would also delete an empty folder. A missing file
  // gives false.
  return !fs::is_directory(p, ec) && fs::remove(p, ec);
}

bool DeleteFolder(std::string_view path) {
  std::error_code ec;
  fs::path p = ToPath(path);
  if (!fs::is_directory(p, ec)) return false;
  fs::remove_all(p, ec);
  return !ec;
}

std::time_t GetFileModifiedTime(std::string_view path) {
  struct stat st {};
  return stat(NativePath(path).c_str(), &st) == 0 ? st.st_mtime : 0;
}

bool SetFileModifiedTime(std::string_view path, std::time_t modified) {
  timespec times[2];
  times[0].tv_sec = 0;
  // Leaves the access time as it is; tv_sec of that entry is then ignored.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = modified;
  times[1].tv_nsec = 0;
  return utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0) == 0;
}

std::int64_t GetFileSize(std::string_view path) {
  struct stat st {};
  // A folder gives -1 as well, not just a missing file.
  if (stat(NativePath(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool ReadWholeFile(std::string_view path, std::string* content) {
  // A folder opens but its reading throws: it is no file to read.
  std::error_code ec;
  if (std::filesystem::is_directory(ToPath(path), ec)) return false;
  std::ifstream in(ToPath(path), std::ios::binary);
  if (!in) return false;
  // One read of the size the file has; what it grew by meanwhile (or all of a file without a
  // size) follows piece by piece.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  // From here the old content is gone, even if a later read error makes the result false; the
  // earlier returns leave it untouched.
  content->clear();
  if (size > 0) {
    content->resize(static_cast<std::size_t>(size));
    in.read(content->data(), size);
    // Cuts the buffer to what arrived, in case the file shrank after its size was taken.
    content->resize(static_cast<std::size_t>(in.gcount()));
  }
  content->append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}
