#include "net/download/FileDownloadRequest.h"

#include <cstdio>
#include <cstring>

#include "core/boards/Board.h"
#include "core/boards/BoardList.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Dividends.h"
#include "core/goods/Folders.h"
#include "core/goods/Fundamentals.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/LzhufCodec.h"
#include "net/download/FileTimes.h"
#include "net/download/NewListings.h"
#include "net/protocol/RequestTypes.h"
#include "platform/base/AtomicFile.h"
#include "platform/sys/Profile.h"

namespace {

std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::int64_t I64(const std::uint8_t* p) {
  return static_cast<std::int64_t>(std::uint64_t{U32(p)} | std::uint64_t{U32(p + 4)} << 32);
}

void WriteStamps(const char* section, std::uint32_t date, std::uint32_t time) {
  WriteProfileInt(section, "Date", static_cast<int>(date));
  WriteProfileInt(section, "Time", static_cast<int>(time));
}

// A read-mode buffer over a copy of the bytes.
void FillBuffer(CBuffer& buffer, const std::uint8_t* data, std::size_t size) {
  buffer.Write(data, static_cast<std::uint32_t>(size));
  buffer.readMode = true;
}

const char* const kServerBoardClasses[3] = {"概念板块", "行业板块", "地区板块"};

struct ServerBoard {
  std::string name;
  std::vector<std::uint32_t> ids;
};

}  // namespace

CNewListings& NewListings() {
  static CNewListings list;
  return list;
}

void CFileDownloadRequest::Build(CBuffer& packet) {
  BeginPacket(packet);
  packet.WriteByte(m_kind);
  packet.WriteInt(m_dateStamp);
  packet.WriteInt(m_timeStamp);
  EndPacket(packet, kTypeFileDownload);
}

std::string CFileDownloadRequest::GetTitle() const {
  switch (m_kind) {
    case kFileDividends: return "下载分红送配";
    case kFileFundamentals: return "下载基本面";
    case kFileArcanix: return "下载Arcanix";
    case kFileUpgrade: return "下载升级文件";
    case kFileBoards: return "下载系统板块文件";
    case kFileScroll: return "下载滚动信息文件";
    default: return "下载数据";
  }
}

void CFileDownloadRequest::OnReply(const CPacketHeader&, CBuffer& body) {
  const std::uint8_t flags = body.ReadByte();
  if ((flags & 1) != 0) {
    // An announced size above the cap ends the download: nothing is allocated or applied.
    if (!m_block.Start(body.ReadInt(), kFileDownloadCap)) {
      FinishDownload();
      return;
    }
    m_dateStamp = body.ReadInt();
    m_timeStamp = body.ReadInt();
    m_totalK = static_cast<std::int32_t>(m_block.size >> 10);
  }
  m_block.ReadChunk(body);
  if (m_block.Complete() || (flags & 2) != 0) {
    FinishDownload();
    ApplyFileDownload(m_kind, m_block, m_dateStamp, m_timeStamp);
  }
  ReportBytes(m_block.size, m_block.received);
}

void ApplyFileDownload(std::uint8_t kind, const ChunkedBlock& m_block, std::uint32_t date, std::uint32_t time) {
  if (kind == kFileNewListings && m_block.size == 0) {
    NewListings().Replace({});
    return;
  }
  if (m_block.data.empty() || !m_block.Complete()) return;
  switch (kind) {
    case kFileDividends:
    case kFileFundamentals:
    case kFileBoards:
    case kFileScroll:
    case kFileNewListings:
    case kFileBoardNames: break;
    default: return;
  }
  CLzhufCodec codec;
  codec.SetInput(m_block.data.data(), static_cast<std::uint32_t>(m_block.data.size()));
  if (codec.Decode() == 0 || codec.GetOutputLength() == 0) return;
  const std::uint8_t* data = codec.GetOutput();
  const std::size_t size = codec.GetOutputLength();
  switch (kind) {
    case kFileDividends: ApplyDividends(data, size, date, time); break;
    case kFileFundamentals: ApplyFundamentals(data, size, date, time); break;
    case kFileBoards: ApplyBoardFile(data, size, date, time); break;
    case kFileScroll: ApplyScrollText(data, size, date, time); break;
    case kFileNewListings: ApplyNewListings(data, size, date, time); break;
    case kFileBoardNames: ApplyBoardNames(data, size); break;
    default: break;
  }
}

int ApplyDividends(const std::uint8_t* data, std::size_t size, std::uint32_t date, std::uint32_t time) {
  if (size == 0 || size % 56 != 0) return 0;
  CFhspTable& table = FhspTable();
  for (std::size_t at = 0; at < size; at += 56) {
    const std::uint8_t* p = data + at;
    FhspRecord r;
    r.id = U32(p);
    r.date = U32(p + 4);
    r.cash = I64(p + 8);
    r.bonus = I64(p + 16);
    r.converted = I64(p + 24);
    r.rights = I64(p + 32);
    r.rightsPrice = U32(p + 40);
    r.trailing[0] = U32(p + 44);
    r.trailing[1] = U32(p + 48);
    table.Add(r);
  }
  table.SetStamps(date, time);
  table.Save();
  return 1;
}

int ApplyFundamentals(const std::uint8_t* data, std::size_t size, std::uint32_t date, std::uint32_t time) {
  if (size == 0 || size % sizeof(CJbmRecord) != 0) return 0;
  CJbmTable& table = JbmTable();
  for (std::size_t at = 0; at < size; at += sizeof(CJbmRecord)) {
    CBuffer buffer;
    FillBuffer(buffer, data + at, sizeof(CJbmRecord));
    CJbmRecord record;
    record.Read(buffer);
    table.Put(record);
    if (CGoods* goods = GoodsFind(record.id)) goods->SetFundamentals(record);
  }
  table.SetStamps(date, time);
  table.Save();
  return 1;
}

int ApplyBoardFile(const std::uint8_t* data, std::size_t size, std::uint32_t date, std::uint32_t time) {
  CBuffer buffer;
  FillBuffer(buffer, data, size);
  std::vector<std::vector<ServerBoard>> classes;
  bool whole = true;
  try {
    for (int c = 0; c < 3; ++c) {
      std::vector<ServerBoard> boards(buffer.ReadShort());
      for (ServerBoard& board : boards) {
        buffer.ReadString(board.name);
        board.ids.resize(buffer.ReadShort());
        for (std::uint32_t& id : board.ids) id = buffer.ReadInt();
      }
      classes.push_back(std::move(boards));
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    whole = false;
  }
  // Each class read whole replaces the boards of its folder: the boards the server dropped go.
  for (std::size_t c = 0; c < classes.size(); ++c) {
    const char* className = kServerBoardClasses[c];
    std::vector<std::string> old;
    ListBoards(className, old);
    for (const std::string& name : old) {
      const std::string path = GetBoardFilePath(className, name);
      if (!path.empty()) std::remove(path.c_str());
    }
    for (const ServerBoard& board : classes[c]) {
      if (!IsSafeBoardName(board.name)) continue;
      SaveBoardIds(className, board.name, board.ids);
    }
  }
  if (!whole) return 0;
  WriteStamps("Group", date, time);
  return 1;
}

int ApplyScrollText(const std::uint8_t* data, std::size_t size, std::uint32_t date, std::uint32_t time) {
  const std::string path = SharedFile("scroll.txt");
  EnsureParentFolder(path);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file != nullptr) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    SetFileLocalTime(path, date, time);
  }
  WriteStamps("Scroll", date, time);
  return 1;
}

int ApplyNewListings(const std::uint8_t* data, std::size_t size, std::uint32_t date, std::uint32_t time) {
  if (size % 8 == 0) {
    std::vector<NewListingRecord> records(std::min<std::size_t>(size / 8, 0xFFFF));
    for (std::size_t i = 0; i < records.size(); ++i) {
      records[i].id = U32(data + i * 8);
      records[i].value = U32(data + i * 8 + 4);
    }
    NewListings().Replace(std::move(records));
  }
  WriteStamps("NewGoodsID", date, time);
  return size % 8 == 0 ? 1 : 0;
}

int ApplyBoardNames(const std::uint8_t* data, std::size_t size) {
  CBuffer buffer;
  FillBuffer(buffer, data, size);
  try {
    const std::uint16_t count = buffer.ReadShort();
    for (std::uint16_t i = 0; i < count; ++i) {
      const std::uint32_t id = buffer.ReadInt();
      std::string name;
      buffer.ReadString(name);
      BoardList().BlockFindOrAdd(id)->boardName = name;
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    std::fprintf(stderr, "catch Error %d\n", e.Code());
    return 0;
  }
  PostToMain(UM_BOARD_NAMES, 2, 0);
  return 1;
}
