#pragma once

#include <cstddef>

// Crash reports: on a fatal signal (or when asked) a short text report is written — the reason,
// the program version, process and thread, the time and a backtrace; no memory image. Everything
// here may run inside a signal handler: no allocation, no locks but the report lock.

struct CrashTime {
  int year, month, day, hour, minute, second;
};

// Called with a reason such as "signal 11 (SIGSEGV)"; must be safe inside a signal handler.
using CrashReporter = void (*)(const char* reason);

// Installs handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT and SIGSYS that call reporter
// once and then end the process with the same signal. version is copied for the reports.
void InstallCrashHandler(CrashReporter reporter, const char* version);

// Writes a report to a new file at path (mode 0600); reports from several threads are written
// one after another. False, with errno set, when the file cannot be written.
bool WriteCrashReport(const char* path, const char* reason);

// Writes text to standard output.
void WriteToStdout(const char* text);

// The local time, safe inside a signal handler (the zone offset is the one at install time).
CrashTime CrashLocalTime();

// Appends text or a number to a fixed buffer, keeping it terminated; false once it overflowed.
class CrashText {
 public:
  CrashText(char* buffer, std::size_t size);
  CrashText& Add(const char* text);
  CrashText& Add(long value, int width = 0);  // zero-padded to width
  bool Fits() const { return m_fits; }
  std::size_t Length() const { return m_length; }

 private:
  char* m_buffer;
  std::size_t m_size;
  std::size_t m_length = 0;
  bool m_fits;
};
