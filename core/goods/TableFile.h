#pragma once

#include <string>

#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"

// Whole-file reading and writing of a table that reads and writes itself on a CBuffer
// (Read(CBuffer&) keeps what a short file gave; a missing file reads as empty).
template <typename Table>
void LoadTableFile(Table& table, const std::string& path) {
  CBuffer b;
  b.readMode = true;
  b.SetMinSize(4096, false);
  b.LoadFile(path);
  table.Read(b);
}

template <typename Table>
void SaveTableFile(const Table& table, const std::string& path) {
  CBuffer b;
  b.SetMinSize(4096, false);
  table.Write(b);
  EnsureParentFolder(path);
  b.SaveFile(path);
}
