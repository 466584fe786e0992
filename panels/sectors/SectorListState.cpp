// The sector list's settings: the page record holds a version only; the layout lives in the
// panel's own file beside the page, L2Charts\<page>.<window id>.
#include <fmt/format.h>

#include <algorithm>

#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "panels/sectors/BlockSectorList.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Path.h"

std::string CBlockSectorList::OwnFilePath() const {
  const int page = m_pOwnerView != nullptr ? m_pOwnerView->GetPageNumber() : 0;
  return NativePath(ProgramFile(fmt::format("L2Charts\\{}.{}", page, m_nWndId)));
}

void CBlockSectorList::ReadFields(CBuffer& buffer) {
  const std::uint16_t version = buffer.ReadShort();
  if (version < kOwnFileVersion) return;
  m_nKind = static_cast<std::int8_t>(buffer.ReadByte());
  m_nSortColumn = static_cast<std::int16_t>(buffer.ReadShort());
  m_nSortDirection = buffer.ReadByte();
  const auto count = static_cast<std::int16_t>(buffer.ReadShort());
  if (count < 0) throw CStreamError(-2);
  m_columns.clear();
  for (int i = 0; i < count; ++i) {
    const auto field = static_cast<std::int16_t>(buffer.ReadShort());
    const std::uint16_t width = buffer.ReadShort();
    // A row holds 50 values, and a column shows the name or one of the 24 statistics.
    if (field < -1 || field >= 24 || m_columns.size() >= static_cast<std::size_t>(kMaxColumns)) continue;
    m_columns.push_back({field, width});
  }
  m_nFixedColumns = static_cast<std::int16_t>(buffer.ReadShort());
  m_bRowNumbers = buffer.ReadByte();
  m_bGridLines = buffer.ReadByte();
  m_nRowNumberWidth = static_cast<std::int16_t>(std::max<int>(4, static_cast<std::int16_t>(buffer.ReadShort())));
}

void CBlockSectorList::WriteFields(CBuffer& buffer) const {
  buffer.WriteShort(kType);
  buffer.WriteShort(kOwnFileVersion);
  buffer.WriteByte(static_cast<std::uint8_t>(m_nKind));
  buffer.WriteShort(static_cast<std::uint16_t>(m_nSortColumn));
  buffer.WriteByte(m_nSortDirection);
  buffer.WriteShort(static_cast<std::uint16_t>(m_columns.size()));
  for (const Column& c : m_columns) {
    buffer.WriteShort(static_cast<std::uint16_t>(c.fieldId));
    buffer.WriteShort(c.width);
  }
  buffer.WriteShort(static_cast<std::uint16_t>(m_nFixedColumns));
  buffer.WriteByte(m_bRowNumbers ? 1 : 0);
  buffer.WriteByte(m_bGridLines ? 1 : 0);
  buffer.WriteShort(static_cast<std::uint16_t>(m_nRowNumberWidth));
}

void CBlockSectorList::SaveOwnFile() {
  CBuffer buffer;
  WriteFields(buffer);
  const std::string path = OwnFilePath();
  EnsureParentFolder(path);
  buffer.SaveFile(path);
}

int CBlockSectorList::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  if (const int r = LoadVersionedState(buffer, key, version); r < 0) return r;
  if (version < 2) {
    ResetContent();
    return 0;
  }
  if (key > 0) m_nWndId = key;
  CBuffer own;
  own.SetMinSize(2048, false);
  try {
    own.LoadFile(OwnFilePath());
    own.readMode = true;
    if (own.GetLength() >= 2 && own.ReadShort() == kType) ReadFields(own);
  } catch (const CStreamError& e) {
    if (e.Code() == -2) return -1;
    if (!e.IsShortData()) throw;
  }
  m_nFixedColumns = static_cast<std::int16_t>(
      std::clamp<int>(m_nFixedColumns, 1, std::max<int>(1, static_cast<int>(m_columns.size()))));
  ResetContent();
  return 0;
}

void CBlockSectorList::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(kOwnFileVersion);
  SaveOwnFile();
}
