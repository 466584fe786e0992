// The quote grid's settings record, its own settings file and the text export.
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "core/format/ValueFormat.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsFields.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "panels/grid/BlockStockList.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"

namespace {

// SaveState stamps this number and LoadState gates fields on it: from 4 the header flag, at 6 a
// list of string pairs, from 8 the create-button option, from 9 the start flag. A new field needs
// a higher number and a gate of its own, or older records are read out of step.
constexpr std::uint16_t kRecordVersion = 9;
constexpr std::uint16_t kOwnFileTag = 2;
constexpr std::uint16_t kOwnFileVersion = 5;
constexpr std::uint16_t kIntervalSpecVersion = 1;

std::int16_t ReadS16(CBuffer& b) { return static_cast<std::int16_t>(b.ReadShort()); }

}  // namespace

// Takes the fields in exactly the order WriteSettings puts them. v is the version of whatever
// holds the block, the panel record or the grid's own file, and both numberings pass through the
// same gates. A buffer that ends early throws, and the members assigned up to then keep their new
// values.
void CBlockStockList::ReadSettings(CBuffer& b, int v) {
  b.ReadString(m_board.className);
  b.ReadString(m_board.boardName);
  m_board.categoryMask = b.ReadInt();
  m_bServerBoard = b.ReadByte();
  const std::int16_t n = ReadS16(b);
  // A negative count is a broken record, handled like one that ends early.
  if (n < 0) throw CStreamError(kStreamShortRead);
  // A stored count of zero leaves the present columns in place.
  if (n > 0) m_columns.clear();
  for (int i = 0; i < n; ++i) {
    auto c = std::make_unique<CGridEntry>();
    c->m_nKind = b.ReadShort();
    if (c->m_nKind == kColumnIndicator) {
      b.ReadString(c->m_strDisplayName);
      c->m_indLine.Read(b);
    } else if (c->m_nKind == kColumnInterval) {
      b.ReadString(c->m_strDisplayName);
      // The interval's version number is read only to step over it.
      b.ReadShort();
      c->m_interval.m_nFromDate = b.ReadInt();
      c->m_interval.m_nToDate = b.ReadInt();
      c->m_interval.m_nKind = b.ReadShort();
    } else {
      c->m_nFieldId = ReadS16(b);
    }
    // The stream holds no field id for indicator and interval columns, so they get the common
    // computed id here, which OnIndicatorDone compares with the sort field.
    if (c->IsComputed()) c->m_nFieldId = kFieldComputed;
    c->m_nWidth = b.ReadShort();
    // Columns beyond the limit are still read in full and then dropped, so that the sort column is
    // read from the right position.
    if (m_columns.size() < static_cast<std::size_t>(kMaxGridColumns)) m_columns.push_back(std::move(c));
  }
  m_nSortColumn = ReadS16(b);
  m_board.sortDirection = b.ReadByte();
  if (m_nSortColumn == 0) m_board.sortDirection = 0;
  const int count = static_cast<int>(m_columns.size());
  // At least the name column stays fixed, also when the block holds no columns and the defaults
  // come later.
  int fixed = std::min<int>(ReadS16(b), count);
  // A stored 5 with 3 columns gives 3; with no columns the minimum is 0 and becomes 1.
  if (fixed < 1) fixed = 1;
  m_nFixedColumns = static_cast<std::int16_t>(fixed);
  m_bGridLines = b.ReadByte();
  m_bRowNumbers = b.ReadByte();
  m_bTwoHalves = b.ReadByte();
  m_nFontSize = b.ReadByte();
  m_nCharWidth = 0;
  // From version 4 the header flag stands ahead of this block, where LoadState needs it to decide
  // where the settings are.
  if (v < 4) m_bHeader = b.ReadByte();
  // Bit 0 is paging and bit 1 page roll, so 3 means both. Below version 5 bit 1 is ignored and
  // m_bPageRoll keeps its value.
  const std::uint8_t paging = b.ReadByte();
  if (v >= 5) m_bPageRoll = (paging >> 1) & 1;
  m_bPaging = paging & 1;
  m_bTitle = b.ReadByte();
  b.ReadString(m_strTitle);
  m_nRowNumberWidth = ReadS16(b);
}

// The counterpart of ReadSettings: a change of order or width here must be made there too. v must
// be the version that the reader will find stored, since it decides about the header byte and the
// page-roll bit.
void CBlockStockList::WriteSettings(CBuffer& b, int v) const {
  b.WriteString(m_board.className);
  b.WriteString(m_board.boardName);
  b.WriteInt(m_board.categoryMask);
  b.WriteByte(static_cast<std::uint8_t>(m_bServerBoard));
  b.WriteShort(static_cast<std::uint16_t>(m_columns.size()));
  for (const auto& c : m_columns) {
    b.WriteShort(c->m_nKind);
    if (c->m_nKind == kColumnIndicator) {
      b.WriteString(c->m_strDisplayName);
      c->m_indLine.Write(b);
    } else if (c->m_nKind == kColumnInterval) {
      b.WriteString(c->m_strDisplayName);
      b.WriteShort(kIntervalSpecVersion);
      b.WriteInt(c->m_interval.m_nFromDate);
      b.WriteInt(c->m_interval.m_nToDate);
      b.WriteShort(static_cast<std::uint16_t>(c->m_interval.m_nKind));
    } else {
      b.WriteShort(static_cast<std::uint16_t>(c->m_nFieldId));
    }
    b.WriteShort(c->m_nWidth);
  }
  // A negative column survives the unsigned cast, because ReadS16 restores the sign.
  b.WriteShort(static_cast<std::uint16_t>(m_nSortColumn));
  b.WriteByte(m_board.sortDirection);
  b.WriteShort(static_cast<std::uint16_t>(m_nFixedColumns));
  b.WriteByte(static_cast<std::uint8_t>(m_bGridLines));
  b.WriteByte(static_cast<std::uint8_t>(m_bRowNumbers));
  b.WriteByte(static_cast<std::uint8_t>(m_bTwoHalves));
  b.WriteByte(static_cast<std::uint8_t>(m_nFontSize));
  if (v < 4) b.WriteByte(static_cast<std::uint8_t>(m_bHeader));
  b.WriteByte(static_cast<std::uint8_t>((m_bPaging ? 1 : 0) | (v >= 5 && m_bPageRoll ? 2 : 0)));
  b.WriteByte(static_cast<std::uint8_t>(m_bTitle));
  b.WriteString(m_strTitle);
  b.WriteShort(static_cast<std::uint16_t>(m_nRowNumberWidth));
}

// The name is made of page number and window id, so page 12 and window 3 give "12.3". Without an
// owner view the page counts as 0. The id must be final before the path is asked for.
std::string CBlockStockList::GetOwnFilePath() const {
  const int page = m_pOwnerView != nullptr ? m_pOwnerView->GetPageNumber() : 0;
  return JoinPath(JoinPath(GetProgramFolder(), "L2Charts"), fmt::format("{}.{}", page, m_nWndId));
}

void CBlockStockList::WriteOwnFile(CBuffer& image) const {
  image.Reserve(2048);
  image.WriteShort(kOwnFileTag);
  image.WriteShort(kOwnFileVersion);
  WriteSettings(image, kOwnFileVersion);
}

// The folder is created first, as the file can't be written into one that doesn't exist.
void CBlockStockList::SaveOwnFile() const {
  CBuffer image;
  WriteOwnFile(image);
  CreateFolder(JoinPath(GetProgramFolder(), "L2Charts"));
  image.SaveFile(GetOwnFilePath());
}

// The base record comes first, then the version and both flags, because LoadState has to know the
// header flag before it can tell where the settings are.
void CBlockStockList::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(kRecordVersion);
  buffer.WriteByte(static_cast<std::uint8_t>(m_bHeader));
  buffer.WriteByte(static_cast<std::uint8_t>(m_bSetStockAtStart));
  // The key is taken over before SaveOwnFile, whose file name contains the id.
  if (key > 0) m_nWndId = key;
  if (m_bHeader)
    SaveOwnFile();
  else
    WriteSettings(buffer, kRecordVersion);
  buffer.WriteByte(m_nCreateButtonOption);
}

// Returns -1 when the base record fails or the data ends early; other stream errors go on to the
// caller. The worker is stopped before anything is read, since its jobs hold raw pointers to the
// columns that ReadSettings destroys.
int CBlockStockList::LoadState(CBuffer& buffer, int key) {
  StopIndicatorThread();
  if (CBlockWnd::LoadState(buffer, key) < 0) return -1;
  try {
    const std::uint16_t v = buffer.ReadShort();
    if (v >= 4) m_bHeader = buffer.ReadByte();
    if (v >= 9) m_bSetStockAtStart = buffer.ReadByte();
    // Version 2 has its settings in the own file in every case, versions from 4 on only with the
    // header flag set.
    if (v == 2 || (v >= 4 && m_bHeader)) {
      if (key > 0) m_nWndId = key;
      CBuffer own;
      own.LoadFile(GetOwnFilePath());
      // The inner handler lets an own file that ends early count as loaded with what was read,
      // where the outer one would fail the whole panel.
      try {
        if (own.ReadShort() == kOwnFileTag) {
          const std::uint16_t inner = own.ReadShort();
          // The own file's version applies here, not v: the two are numbered separately.
          ReadSettings(own, inner);
        }
      } catch (const CStreamError& e) {
        if (!e.IsShortData()) throw;
      }
    } else {
      ReadSettings(buffer, v);
    }
    // The string pairs of version 6 are read and discarded to bring the buffer past them; a
    // negative count skips none.
    if (v == 6) {
      const auto n = static_cast<std::int32_t>(buffer.ReadInt());
      std::string skipped;
      for (std::int32_t i = 0; i < n; ++i) {
        buffer.ReadString(skipped);
        buffer.ReadString(skipped);
      }
    }
    if (v >= 8) m_nCreateButtonOption = buffer.ReadByte();
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -1;
  }
  ResetContent();
  return 0;
}

std::string CBlockStockList::ColumnTitle(std::size_t m) const {
  const CGridEntry& c = *m_columns[m];
  const std::string title = c.GetHeaderText(static_cast<int>(m));
  return title.empty() ? GetFieldName(c.m_nFieldId) : title;
}

// Both lists run in step, one entry for each visible column, and every entry ends in a comma, the
// last one too. Interval columns add an empty name so that the positions still match.
void CBlockStockList::HistoryExportLists(std::string& titles, std::string& names) const {
  titles.clear();
  names.clear();
  for (std::size_t m = 0; m < m_columns.size(); ++m) {
    const CGridEntry& c = *m_columns[m];
    if (!c.m_bVisible) continue;
    titles += (m == 0 ? m_board.GetName() : ColumnTitle(m)) + ",";
    // An interval column names no formula.
    if (c.m_nKind == kColumnIndicator) names += c.IndicatorName() + ",";
    else names += (c.IsComputed() ? std::string() : GetFieldName(c.m_nFieldId)) + ",";
  }
}

// Builds the whole table as tab-separated UTF-8 text, then converts and writes it in one go.
// Returns false if the file can't be opened, written in full or closed.
bool CBlockStockList::ExportText(const std::string& path) const {
  // Binary mode keeps the C library from expanding the line feed in the "\r\n" that endLine adds.
  std::FILE* file = std::fopen(NativePath(path).c_str(), "wb");
  if (file == nullptr) return false;
  std::string text;
  auto endLine = [&] { text += "\r\n"; };
  for (std::size_t m = 0; m < m_columns.size(); ++m) {
    const CGridEntry& c = *m_columns[m];
    if (!c.m_bVisible) continue;
    if (m == 0) {
      text += fmt::format("{:>8}\t  代码\t", m_board.GetName());
    } else {
      text += ColumnTitle(m) + "\t";
    }
  }
  endLine();
  if (m_nTotalRows > 0) {
    for (const CGoods* goods : m_board.members) {
      for (std::size_t m = 0; m < m_columns.size(); ++m) {
        const CGridEntry& c = *m_columns[m];
        if (!c.m_bVisible) continue;
        if (m == 0) {
          if (c.IsComputed())
            text += "                \t";
          else
            text += fmt::format("{:>8}\t{:>6}\t", FormatStockField(0, goods->GetId(), kGridNameField, CompactNumber()),
                                fmt::format("{:06d}", goods->GetFieldValue(-2)));
          continue;
        }
        if (c.IsComputed()) {
          double v = 0;
          // A stock without a computed value gets an empty cell; the tab below is still written
          // and keeps the later columns in line.
          if (c.FindValue(goods->GetId(), v)) text += fmt::format("{:.3f}", v);
        } else {
          text += FormatStockField(0, goods->GetId(), c.m_nFieldId, CompactNumber());
        }
        text += "\t";
      }
      endLine();
    }
  }
  const std::string gbk = Utf8ToGbk(text);
  const bool written = std::fwrite(gbk.data(), 1, gbk.size(), file) == gbk.size();
  // The file is closed whether or not the write succeeded, and a failing close counts as failure
  // because buffered bytes may be written only then.
  return std::fclose(file) == 0 && written;
}
