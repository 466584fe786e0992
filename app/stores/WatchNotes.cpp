/*
 * Stores per-stock notes as a length-prefixed binary list and converts it to and from a form with
 * CRLF line ends. Saving encodes the notes, widens the line ends and writes the result; loading
 * undoes the steps in reverse and merges notes into the sorted set. Lengths count bytes of the
 * logical form, so parsing must come after the line ends are restored.
 */
#include "app/stores/WatchNotes.h"

#include <algorithm>

#include "platform/base/AtomicFile.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"

namespace {

void PutLe32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// A cursor over the logical bytes; every take checks what is left.
struct Reader {
  // The view does not own the bytes, so the string behind it must outlive the reader.
  std::string_view bytes;
  std::size_t pos = 0;
  // pos must never pass the end, or this unsigned difference would wrap to a huge value.
  std::size_t Left() const { return bytes.size() - pos; }
  bool TakeU32(std::uint32_t& v) {
    if (Left() < 4) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
    v = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    pos += 4;
    return true;
  }
};

}  // namespace

int CStockNoteSet::Insert(CStockNote note) {
  auto it = std::lower_bound(m_notes.begin(), m_notes.end(), note.stockId,
                             [](const CStockNote& n, std::int32_t id) { return n.stockId < id; });
  if (it != m_notes.end() && it->stockId == note.stockId) return -1;
  const auto pos = static_cast<int>(it - m_notes.begin());
  m_notes.insert(it, std::move(note));
  return pos;
}

std::string CWatchNotes::FilePath() { return NativePath(JoinPath(GetSharedFolder(), "ZXGNote.dat")); }

std::string CWatchNotes::ToTextMode(std::string_view logical) {
  std::string out;
  out.reserve(logical.size() + logical.size() / 16);
  for (char c : logical) {
    // This applies to any 0x0A byte, also inside a number: a length of 10 is stored as 0D 0A 00 00
    // 00.
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

std::string CWatchNotes::FromTextMode(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // Only the '\r' directly before '\n' is dropped, so a stored "\r\r\n" gives back the logical
    // "\r\n".
    if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
    out.push_back(stored[i]);
  }
  return out;
}

std::string CWatchNotes::Encode(const std::vector<CStockNote>& notes) {
  std::string out;
  PutLe32(out, static_cast<std::uint32_t>(notes.size()));
  for (const CStockNote& note : notes) {
    PutLe32(out, static_cast<std::uint32_t>(note.stockId));
    PutLe32(out, static_cast<std::uint32_t>(note.entries.size()));
    for (const std::string& line : note.entries) {
      const std::string gbk = Utf8ToGbk(line);
      // The length counts GBK bytes, not UTF-8 bytes; a common Chinese character takes two here
      // instead of three.
      PutLe32(out, static_cast<std::uint32_t>(gbk.size()));
      out += gbk;
    }
  }
  return out;
}

void CWatchNotes::LoadWatchNotes(const std::string& path) {
  std::string stored;
  if (!ReadWholeFile(NativePath(path), &stored)) return;
  const std::string logical = FromTextMode(stored);
  Reader r{logical};
  std::uint32_t count = 0;
  if (!r.TakeU32(count)) return;
  // A note takes at least 8 bytes, a line at least 4.
  for (std::uint32_t i = 0; i < count && r.Left() >= 8; ++i) {
    CStockNote note;
    std::uint32_t id = 0, lines = 0;
    r.TakeU32(id);
    r.TakeU32(lines);
    note.stockId = static_cast<std::int32_t>(id);
    // With 20 bytes left at most 5 lines can follow, so a count of 6 ends the load. The unfinished
    // note is dropped because it enters the set only after its last line.
    if (lines > r.Left() / 4) return;
    for (std::uint32_t k = 0; k < lines; ++k) {
      std::uint32_t length = 0;
      if (!r.TakeU32(length) || length > r.Left()) return;
      std::string_view bytes(logical.data() + r.pos, length);
      // The cursor moves by the full length before the text is cut at a NUL, so the next line is
      // still found.
      r.pos += length;
      bytes = bytes.substr(0, bytes.find('\0'));
      note.entries.push_back(GbkToUtf8(bytes));
    }
    // The result is ignored on purpose of the merge: for a stock already listed the set keeps its
    // own note.
    m_notes.Insert(std::move(note));
  }
}

void CWatchNotes::SaveWatchNotes() const {
  // The folder must exist before the file can be written into it.
  CreateFolder(GetSharedFolder());
  SaveFileAtomically(FilePath(), ToTextMode(Encode(m_notes.Items())));
}
