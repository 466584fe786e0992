/*
 * Runs the path helpers and the atomic file writers against real files, with a TempDir for each
 * test that touches the disk. Put and Get do the writing and reading for most tests, so a fault in
 * SaveFileAtomically or ReadWholeFile shows up in many of them at once. The AtomicFile tests stop
 * a save at different points (before the rename, by dropping the object, by ending the process)
 * and then read the target again, which must hold its old content in full.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/AtomicFile.h"
#include "platform/base/Path.h"
#include "tests/support/TestEnvironment.h"

using quotarium::test::TempDir;

namespace {
// A fatal assertion in a helper returns from the helper alone, so after a failed write the calling
// test runs on, already marked as failed.
void Put(const std::string& path, std::string_view text) { ASSERT_TRUE(SaveFileAtomically(path, text)); }
// Uses EXPECT because a fatal gtest assertion needs a function that returns void.
std::string Get(const std::string& path) {
  std::string s;
  EXPECT_TRUE(ReadWholeFile(path, &s)) << path;
  return s;
}
}  // namespace

TEST(Path, JoinAndNative) {
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  } cases[] = {
      {"/p/ztBourseX/", "L2Data\\Day.dat", "/p/ztBourseX/L2Data/Day.dat"},
      {"/p/ztBourseX", "L2Data\\Day.dat", "/p/ztBourseX/L2Data/Day.dat"},
      {"C\\prog\\", "\\Self\\L2Host.dat", "C/prog/Self/L2Host.dat"},
      {"", "Temp\\x.dyn", "Temp/x.dyn"},
      {"/p/", "沪A股\\板块.BLK", "/p/沪A股/板块.BLK"},
  };
  // One slash must stand between the parts, whether the folder ends in a slash, in a backslash or
  // in nothing. An empty folder adds none, so the name stays relative.
  for (const auto& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.name;
  EXPECT_EQ(NativePath("Group\\1\\a.BLK"), "Group/1/a.BLK");
}

TEST(Path, FindsExistingNameWhateverItsCase) {
  TempDir dir;
  ASSERT_TRUE(CreateFolder(JoinPath(dir.str(), "L2Data/Sub")));
  Put(JoinPath(dir.str(), "L2Data/Sub/Goods5.dat"), "x");
  // Folders and file name are both matched without regard to case, and the answer is spelled as on
  // disk.
  EXPECT_EQ(FindPathNoCase(JoinPath(dir.str(), "l2data\\SUB\\goods5.DAT")),
            JoinPath(dir.str(), "L2Data/Sub/Goods5.dat"));
  EXPECT_EQ(FindPathNoCase(JoinPath(dir.str(), "L2Data/Sub/Goods5.dat")), JoinPath(dir.str(), "L2Data/Sub/Goods5.dat"));
  EXPECT_EQ(FindPathNoCase(JoinPath(dir.str(), "l2data/missing.dat")), "");
}

TEST(Path, WildcardListing) {
  TempDir dir;
  for (const char* n : {"20130102_sh.dyn", "20130102_SZ.DYN", "20130103_sh.min", "ab.dyn", "板块.BLK"})
    Put(JoinPath(dir.str(), n), "12345");
  // A folder whose name fits a file pattern: listings return folders too, which is why "*" finds
  // six entries, five files and this one.
  ASSERT_TRUE(CreateFolder(JoinPath(dir.str(), "2013folder.dyn")));
  auto names = [&](const char* pattern) {
    std::vector<std::string> out;
    for (const auto& e : ListFiles(JoinPath(dir.str(), pattern))) out.push_back(e.name);
    return out;
  };
  // The extension matches in either case, but the order is by byte: 'S' comes before 's', and '0'
  // before the 'f' of the folder.
  EXPECT_EQ(names("2013*.dyn"), (std::vector<std::string>{"20130102_SZ.DYN", "20130102_sh.dyn", "2013folder.dyn"}));
  // The ninth character must be an underscore, which rules out 2013folder.dyn, where it is 'e'.
  EXPECT_EQ(names("????????_s?.dyn"), (std::vector<std::string>{"20130102_SZ.DYN", "20130102_sh.dyn"}));
  EXPECT_EQ(names("??.BLK"), (std::vector<std::string>{"板块.BLK"}));  // '?' is one character
  EXPECT_EQ(names("*").size(), 6u);
  auto entries = ListFiles(JoinPath(dir.str(), "ab.*"));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].size, 5u);
  EXPECT_FALSE(entries[0].isFolder);
  EXPECT_TRUE(ListFiles(JoinPath(dir.str(), "nothere/*")).empty());
  // The final '?' needs one character after the b: Z fills it here, while the next text ends at
  // the b and fails.
  EXPECT_TRUE(MatchWildcard("*a*b?", "xxaYYbZ"));
  EXPECT_FALSE(MatchWildcard("*a*b?", "xxaYYb"));
}

TEST(Path, CopyMoveDeleteAndTimes) {
  TempDir dir;
  std::string a = JoinPath(dir.str(), "a.dat"), b = JoinPath(dir.str(), "b.dat"), c = JoinPath(dir.str(), "c.dat");
  Put(a, "first");
  EXPECT_TRUE(CopyFile(a, b));
  EXPECT_EQ(Get(b), "first");
  Put(a, "second");
  // With true as the third argument an existing target makes the copy fail and stay as it was; the
  // call above, without it, is the plain form.
  EXPECT_FALSE(CopyFile(a, b, true));
  EXPECT_EQ(Get(b), "first");
  EXPECT_TRUE(MoveFile(a, b));  // replaces b
  EXPECT_FALSE(FileExists(a));
  EXPECT_EQ(Get(b), "second");
  EXPECT_FALSE(CopyFile(a, c));
  EXPECT_EQ(GetFileSize(b), 6);
  EXPECT_EQ(GetFileSize(a), -1);

  EXPECT_TRUE(SetFileModifiedTime(b, 1357093230));
  EXPECT_EQ(GetFileModifiedTime(b), 1357093230);
  EXPECT_FALSE(SetFileModifiedTime(a, 1));

  EXPECT_TRUE(DeleteFile(b));
  EXPECT_FALSE(DeleteFile(b));
  std::string sub = JoinPath(dir.str(), "x/y");
  ASSERT_TRUE(CreateFolder(sub));
  Put(JoinPath(sub, "f"), "1");
  // DeleteFile refuses a folder, while DeleteFolder below removes x together with the y/f inside
  // it.
  EXPECT_FALSE(DeleteFile(sub));
  EXPECT_TRUE(DeleteFolder(JoinPath(dir.str(), "x")));
  EXPECT_FALSE(FolderExists(JoinPath(dir.str(), "x")));
}

// A file is read whole: a large one byte for byte, one the system gives no size for (the kernel's
// own files) to its end, an empty one as empty, a missing one or a folder not at all.
TEST(Path, ReadWholeFileReadsEveryByte) {
  TempDir dir;
  std::string big(3 << 20, '\0');
  // i * 7 alone repeats every 256 bytes, so blocks would look alike. Adding i / 4096 shifts each
  // block by one (byte 0 is 0, byte 4096 is 1), so a block read twice or out of place shows.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 4096);
  const std::string path = JoinPath(dir.str(), "big.idx");
  Put(path, big);
  EXPECT_EQ(Get(path), big);
  const std::string status = Get("/proc/self/status");
  EXPECT_NE(status.find("Name:"), std::string::npos);
  Put(path, "");
  // Filled beforehand, so that reading an empty file has to clear the string and not just leave it
  // alone.
  std::string s = "old";
  EXPECT_TRUE(ReadWholeFile(path, &s));
  EXPECT_EQ(s, "");
  EXPECT_FALSE(ReadWholeFile(JoinPath(dir.str(), "none.idx"), &s));
  EXPECT_FALSE(ReadWholeFile(dir.str(), &s));  // a folder is no file
}

TEST(AtomicFile, FailureBeforeRenameLeavesOldFileWhole) {
  TempDir dir;
  std::string path = JoinPath(dir.str(), "Goods5.dat");
  std::string old(100000, 'o');
  Put(path, old);
  chmod(path.c_str(), 0600);

  // The switch is static and acts on every later save, including the one inside
  // SaveFileAtomically, so it must be off again before a test saves for real.
  CAtomicFile::FailBeforeRenameForTesting(true);
  {
    // The inner scope ends the object's life before the folder is listed, since the temporary file
    // has to be gone by then.
    CAtomicFile f(path);
    ASSERT_TRUE(f.IsOpen());
    EXPECT_TRUE(f.Write(std::string(50000, 'n')));
    EXPECT_FALSE(f.Commit());
  }
  EXPECT_FALSE(SaveFileAtomically(path, "new"));
  CAtomicFile::FailBeforeRenameForTesting(false);
  EXPECT_EQ(Get(path), old);

  {
    CAtomicFile f(path);  // dropped without Commit
    f.Write("half");
  }
  EXPECT_EQ(Get(path), old);
  EXPECT_EQ(ListFiles(JoinPath(dir.str(), "*")).size(), 1u) << "no temporary file may stay behind";

  EXPECT_TRUE(SaveFileAtomically(path, "new"));
  EXPECT_EQ(Get(path), "new");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the replaced file keeps its permissions";
  EXPECT_FALSE(SaveFileAtomically(JoinPath(dir.str(), "no/such/folder/f"), "x"));
}

TEST(AtomicFile, ProcessKilledHalfWayLeavesOldFileWhole) {
  TempDir dir;
  std::string path = JoinPath(dir.str(), "Day.dat");
  Put(path, "old content");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CAtomicFile f(path);
    f.Write(std::string(1 << 20, 'n'));
    // _exit runs no destructors, so f gets no chance to tidy up, and the child does not go on into
    // the remaining tests.
    _exit(0);  // dies before Commit, as a killed writer would
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(Get(path), "old content");
}

TEST(AtomicFile, ASetReplacesItsFilesOnlyWhenItCommits) {
  TempDir dir;
  const std::string a = JoinPath(dir.str(), "600000.txt"), b = JoinPath(dir.str(), "600004.txt");
  Put(a, "old a");
  {
    CAtomicFileSet set;
    EXPECT_TRUE(set.Add(a, "new a"));
    EXPECT_TRUE(set.Add(b, "new b"));
    // A file that cannot be prepared is reported by Add itself, before any Commit.
    EXPECT_FALSE(set.Add(JoinPath(dir.str(), "no/such/folder/f"), "x"));
    EXPECT_EQ(Get(a), "old a") << "nothing is replaced before the commit";
    EXPECT_FALSE(FileExists(b));
  }  // dropped without Commit
  EXPECT_EQ(Get(a), "old a");
  EXPECT_EQ(ListFiles(JoinPath(dir.str(), "*")).size(), 1u) << "no temporary file may stay behind";

  CAtomicFile::FailBeforeRenameForTesting(true);
  {
    CAtomicFileSet set;
    set.Add(a, "new a");
    // Commit returns how many files it replaced: 0 when the rename is made to fail, 2 for the full
    // set below.
    EXPECT_EQ(set.Commit(), 0u);
  }
  CAtomicFile::FailBeforeRenameForTesting(false);
  EXPECT_EQ(Get(a), "old a");
  EXPECT_EQ(ListFiles(JoinPath(dir.str(), "*")).size(), 1u);

  CAtomicFileSet set;
  set.Add(a, "new a");
  set.Add(b, "new b");
  EXPECT_EQ(set.Commit(), 2u);
  EXPECT_EQ(Get(a), "new a");
  EXPECT_EQ(Get(b), "new b");
  EXPECT_EQ(ListFiles(JoinPath(dir.str(), "*")).size(), 2u);
}
