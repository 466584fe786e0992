#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/sys/CrashHandler.h"

// Crash reports of the program: text reports (reason, version, backtrace; no memory image) in the
// private folder <program folder>/Dump/, named DUMP-<process>-<thread>-<yyyymmdd>-<hhmmss>.dmp.

// Creates the report folder (mode 0700) and installs the fatal-signal handler; false when the
// folder cannot be made private.
bool InstallCrashDumps(const char* programVersion);

// The report name for the given moment inside folder (which ends with '/'); 0 when it does not fit.
int FormatDumpFileName(char* buffer, std::size_t size, const char* folder, long processId, long threadId,
                       const CrashTime& time);
// The report name for now, this process and this thread; 1, or 0 when it does not fit.
int MakeDumpFileName(char* buffer, std::size_t size);

// Writes a report for reason; non-zero on success.
int WriteMiniDump(const char* reason);
// Writes a report and prints the outcome; 1 (run the handler). Safe inside a signal handler.
int CrashDumpFilter(const char* reason);

// Runs a guarded procedure: an exception that escapes it is reported, "Exception occurred..." is
// printed and the result is 0.
int RunCrashGuarded(const std::function<int()>& procedure);
