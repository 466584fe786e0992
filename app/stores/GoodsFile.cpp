/*
 * Reads and writes the goods table's records under a lock that covers both threads and processes.
 * Loading and saving each take that lock for their whole run. Saving takes the table lock inside
 * it, so other code that needs both should keep that order.
 */
#include "app/stores/GoodsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <mutex>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "app/stores/StoreFile.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"

namespace {

std::mutex& ProcessLock() {
  static std::mutex m;
  return m;
}

}  // namespace

std::string GoodsFilePath() { return NativePath(JoinPath(GetProgramFolder(), "L2Data/Goods5.dat")); }

CGoodsFileLock::CGoodsFileLock() {
  // The mutex is not recursive: a thread that already holds a CGoodsFileLock must not call
  // LoadGoodsFile or SaveGoodsRecords.
  ProcessLock().lock();
  // O_CREAT makes the file but not its folder, so the folder has to come first.
  CreateFolder(JoinPath(GetProgramFolder(), "L2Data"));
  m_fd = ::open((GoodsFilePath() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
}

CGoodsFileLock::~CGoodsFileLock() {
  if (m_fd >= 0) {
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
  }
  ProcessLock().unlock();
}

void LoadGoodsFile() {
  CGoodsFileLock lock;
  CBuffer buffer;
  LoadStoreFile(buffer, GoodsFilePath());
  if (buffer.GetSize() == 0) return;
  try {
    const std::uint16_t version = buffer.ReadShort();
    const std::uint32_t count = buffer.ReadInt();
    for (std::uint32_t i = 0; i < count; ++i) {
      CGoods* goods = GoodsFindOrAdd(buffer.ReadInt());
      // Without a record to parse the data, the start of the next id is unknown, so reading stops.
      if (goods == nullptr) break;
      goods->Read(buffer, version);
    }
  } catch (const CStreamError&) {
    // A short file keeps the records read so far.
  }
}

void SaveGoodsRecords() {
  CGoodsFileLock lock;
  try {
    CBuffer buffer;
    buffer.Reserve(4096);
    buffer.WriteShort(kGoodsFileVersion);
    // Holds the place of the count, which is known only after the filter below has run.
    buffer.WriteInt(0);
    std::uint32_t count = 0;
    CGoodsTable& table = GoodsTable();
    table.Lock().LockShared();
    for (std::size_t i = 0; i < table.GetCount(); ++i) {
      const CGoods& goods = *table.GetAt(i);
      // An id is market × 1,000,000 + code, so 1000000 is market 1 with code 0 and is left out.
      if (goods.GetId() % 1000000 == 0 || goods.saveFlag != 1) continue;
      buffer.WriteInt(goods.GetId());
      goods.Write(buffer, kGoodsFileVersion);
      ++count;
    }
    table.Lock().UnlockShared();
    // The count sits after the two version bytes, lowest byte first: 300 becomes 2C 01 00 00 at
    // offsets 2 to 5.
    for (int k = 0; k < 4; ++k) *buffer.GetData(2 + k) = static_cast<std::uint8_t>(count >> (8 * k));
    buffer.SaveFile(GoodsFilePath());
  } catch (const CStreamError&) {
  }
}
