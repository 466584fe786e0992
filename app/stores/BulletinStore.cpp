/*
 * Keeps bulletins in two lock-protected stores and saves both to one file. The file layer writes a
 * version, then store 0, then store 1, and loading must read them in that order. Each store takes
 * its own lock, so the two halves of a saved file are not one joint snapshot.
 */
#include "app/stores/BulletinStore.h"

#include "app/stores/StoreFile.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"

void CBulletinStore::Read(CBuffer& buffer) {
  // Records are gathered in a local vector without the lock. A stream error therefore leaves
  // through here with the lock free and the old records untouched.
  std::vector<CBulletinRecord> records;
  const std::uint32_t n = buffer.ReadInt();
  for (std::uint32_t i = 0; i < n; ++i) {
    CBulletinRecord r;
    r.id = buffer.ReadInt();
    buffer.ReadString(r.code);
    buffer.ReadString(r.title);
    buffer.ReadLongString(r.text);
    records.push_back(std::move(r));
  }
  m_lock.LockWrite();
  m_records = std::move(records);
  m_heldCount = static_cast<std::int32_t>(n);
  m_lock.UnlockWrite();
}

void CBulletinStore::Write(CBuffer& buffer) const {
  m_lock.LockRead();
  buffer.WriteInt(static_cast<std::uint32_t>(m_records.size()));
  for (const CBulletinRecord& r : m_records) {
    buffer.WriteInt(r.id);
    buffer.WriteString(r.code);
    buffer.WriteString(r.title);
    buffer.WriteLongString(r.text);
  }
  m_lock.UnlockRead();
}

void CBulletinStore::Clear() {
  m_lock.LockWrite();
  m_records.clear();
  m_heldCount = 0;
  m_lock.UnlockWrite();
}

void CBulletinStore::Append(const std::vector<CBulletinRecord>& records) {
  m_lock.LockWrite();
  // Records go to the end as given, with no check for an id that is already held.
  m_records.insert(m_records.end(), records.begin(), records.end());
  m_heldCount = static_cast<std::int32_t>(m_records.size());
  m_lock.UnlockWrite();
}

void CBulletinStore::GetAll(std::vector<CBulletinRecord>& out) const {
  // Without this test, clearing out would empty the store before the copy.
  if (&out == &m_records) return;
  out.clear();
  m_lock.LockRead();
  out = m_records;
  m_lock.UnlockRead();
}

std::string CBulletins::FilePath() { return NativePath(JoinPath(GetProgramFolder(), "L2Data/Bulletin.dat")); }

void CBulletins::LoadBulletins() {
  CBuffer buffer;
  LoadStoreFile(buffer, FilePath());
  if (buffer.GetSize() == 0) return;
  try {
    buffer.ReadShort();
    m_stores[0].Read(buffer);
    // If this read throws, store 0 already has its new records and store 1 keeps its old ones.
    m_stores[1].Read(buffer);
  } catch (const CStreamError&) {
  }
}

void CBulletins::SaveBulletins() const {
  try {
    CBuffer buffer;
    buffer.Reserve(4096);
    buffer.WriteShort(1);
    m_stores[0].Write(buffer);
    m_stores[1].Write(buffer);
    CreateFolder(JoinPath(GetProgramFolder(), "L2Data"));
    buffer.SaveFile(FilePath());
  } catch (const CStreamError&) {
  }
}
