/*
 * Prepares a private dump folder at start-up and writes a text report there when a fatal signal
 * arrives or an exception escapes a guarded procedure. InstallCrashDumps has to run first: it
 * stores the folder path in a fixed buffer, from which later reports build their names. Both
 * routes meet in CrashDumpFilter, which writes the report and prints the outcome.
 */
#include "core/util/CrashDump.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Thread.h"

namespace {

// Fixed at install, so a signal handler can read it.
char g_dumpFolder[4096] = "";

bool EnsureDumpFolder() {
  std::string folder = JoinPath(GetProgramFolder(), "Dump/");
  if (folder.size() >= sizeof g_dumpFolder) return false;
  if (!CreateFolder(folder)) return false;
  struct stat st {};
  // lstat does not follow a symbolic link, so a link in the folder's place fails the directory
  // test. The folder must also belong to the effective user.
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
  if ((st.st_mode & 0777) != 0700 && chmod(folder.c_str(), 0700) != 0) return false;
  // Stored after the checks have passed, so an empty g_dumpFolder tells WriteMiniDump that there
  // is no usable folder.
  CrashText(g_dumpFolder, sizeof g_dumpFolder).Add(folder.c_str());
  return true;
}

void ReportSignal(const char* reason) { CrashDumpFilter(reason); }

}  // namespace

int FormatDumpFileName(char* buffer, std::size_t size, const char* folder, long processId, long threadId,
                       const CrashTime& t) {
  // Process 12 and thread 34 on 5 March 2024 at 09:07:02 give "DUMP-12-34-20240305-090702.dmp"
  // after the folder.
  CrashText text(buffer, size);
  text.Add(folder).Add("DUMP-").Add(processId).Add("-").Add(threadId).Add("-");
  text.Add(t.year, 4).Add(t.month, 2).Add(t.day, 2).Add("-").Add(t.hour, 2).Add(t.minute, 2).Add(t.second, 2);
  text.Add(".dmp");
  return text.Fits() ? 1 : 0;
}

int MakeDumpFileName(char* buffer, std::size_t size) {
  return FormatDumpFileName(buffer, size, g_dumpFolder, static_cast<long>(GetCurrentProcessId()),
                            static_cast<long>(GetCurrentThreadId()), CrashLocalTime());
}

bool InstallCrashDumps(const char* programVersion) {
  bool ok = EnsureDumpFolder();
  // Installed even when the folder failed: a crash then still prints its failure message, with
  // ENOENT as the error.
  InstallCrashHandler(ReportSignal, programVersion);
  return ok;
}

int WriteMiniDump(const char* reason) {
  if (g_dumpFolder[0] == '\0') {
    errno = ENOENT;
    return 0;
  }
  char path[262 + sizeof g_dumpFolder];
  if (!MakeDumpFileName(path, sizeof path)) return 0;
  return WriteCrashReport(path, reason) ? 1 : 0;
}

int CrashDumpFilter(const char* reason) {
  if (WriteMiniDump(reason)) {
    WriteToStdout("Successfully wrote crash dump\n");
  } else {
    char text[96];
    CrashText(text, sizeof text).Add("Failed to write crash dump (GetLastError() == ").Add(static_cast<long>(errno)).Add("\n");
    WriteToStdout(text);
  }
  return 1;
}

int RunCrashGuarded(const std::function<int()>& procedure) {
  std::string reason;
  try {
    return procedure();
  } catch (const std::exception& e) {
    // Copied here because the exception, and with it the text of what(), may be gone once the
    // catch block ends.
    reason = std::string("exception: ") + e.what();
  } catch (...) {
    reason = "exception of an unknown type";
  }
  std::fflush(stdout);
  CrashDumpFilter(reason.c_str());
  WriteToStdout("Exception occurred...\n");
  return 0;
}
