#include "app/pages/view/KeyBindings.h"

#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "core/streams/BufferNumbers.h"
#include "platform/base/Path.h"

void CKeyboardItem::Read(CBuffer& file) {
  event.eventKey = ReadI32(file);
  event.actionKind = ReadI32(file);
  event.target = ReadI32(file);
  event.reserved1 = ReadI32(file);
  event.reserved2 = ReadI32(file);
  stockId = ReadI32(file);
  file.ReadString(boardClass);
  file.ReadString(boardName);
}

void CKeyboardItem::Write(CBuffer& file) const {
  for (std::int32_t v : {event.eventKey, event.actionKind, event.target, event.reserved1, event.reserved2, stockId})
    WriteI32(file, v);
  file.WriteString(boardClass);
  file.WriteString(boardName);
}

std::vector<CKeyboardItem>& KeyBindings() {
  static std::vector<CKeyboardItem> list;
  return list;
}

std::string KeyBindingsPath() { return ProgramFile("Data\\Key.zt"); }

void LoadKeyBindings() {
  std::vector<CKeyboardItem>& list = KeyBindings();
  list.clear();
  CBuffer file;
  file.LoadFile(NativePath(KeyBindingsPath()));
  file.readMode = true;
  if (file.GetLength() <= 4) return;
  try {
    const std::int32_t count = ReadI32(file);
    for (std::int32_t i = 0; i < count; ++i) {
      CKeyboardItem item;
      item.Read(file);
      list.push_back(std::move(item));
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
  }
}

void SaveKeyBindings() {
  CBuffer file;
  WriteI32(file, static_cast<std::int32_t>(KeyBindings().size()));
  for (const CKeyboardItem& item : KeyBindings()) item.Write(file);
  const std::string path = NativePath(KeyBindingsPath());
  EnsureParentFolder(path);
  file.SaveFile(path);
}
