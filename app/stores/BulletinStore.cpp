#include "app/stores/BulletinStore.h"

#include "app/stores/StoreFile.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"

void CBulletinStore::Read(CBuffer& buffer) {
  std::vector<CBulletinRecord> records;
  // Whatever was read when the stream runs short replaces the list all the same.
  struct Commit {
    CBulletinStore* store;
    std::vector<CBulletinRecord>* records;
    ~Commit() { store->SetRecords(std::move(*records)); }
  } commit{this, &records};
  const std::uint32_t n = buffer.ReadInt();
  for (std::uint32_t i = 0; i < n; ++i) {
    CBulletinRecord r;
    r.number = buffer.ReadInt();
    buffer.ReadString(r.title);
    buffer.ReadString(r.source);
    buffer.ReadLongString(r.text);
    records.push_back(std::move(r));
  }
}

void CBulletinStore::Write(CBuffer& buffer) const {
  std::lock_guard guard(m_mutex);
  buffer.WriteInt(static_cast<std::uint32_t>(m_records.size()));
  for (const CBulletinRecord& r : m_records) {
    buffer.WriteInt(r.number);
    buffer.WriteString(r.title);
    buffer.WriteString(r.source);
    buffer.WriteLongString(r.text);
  }
}

std::vector<CBulletinRecord> CBulletinStore::GetRecords() const {
  std::lock_guard guard(m_mutex);
  return m_records;
}

void CBulletinStore::SetRecords(std::vector<CBulletinRecord> records) {
  std::lock_guard guard(m_mutex);
  m_records = std::move(records);
}

std::string CBulletins::FilePath() { return NativePath(JoinPath(GetProgramFolder(), "L2Data/Bulletin.dat")); }

void CBulletins::LoadBulletins() {
  CBuffer buffer;
  LoadStoreFile(buffer, FilePath());
  if (buffer.GetSize() == 0) return;
  try {
    buffer.ReadShort();
    m_stores[0].Read(buffer);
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
