#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/sys/CriticalSection.h"

// The diagnostic log <program folder>/ZtLog.txt. It is written only when the user has created the
// file; each entry is "[y/m/d hh:mm:ss <ticks>]: message " and callers end messages with "\n".
class CLogFile {
 public:
  static constexpr std::size_t kMaxMessage = 102000;

  CLogFile() = default;
  ~CLogFile();
  CLogFile(const CLogFile&) = delete;
  CLogFile& operator=(const CLogFile&) = delete;

  // 1 opened for appending, 0 when the file does not exist (logging off), -1 when it cannot be
  // opened. An open file is closed first.
  int Open();
  // Appends one entry when the file is open; the number of entries written (0 or 1). Messages
  // longer than kMaxMessage bytes are cut, never inside a character.
  int Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Close();

 private:
  void CloseLocked();

  CCriticalSection m_lock;
  std::FILE* m_file = nullptr;
};

// The one log of the process, made on the first call.
CLogFile& GetLogFile();
