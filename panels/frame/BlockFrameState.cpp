// The frame's settings record: the panel record, the frame's own fields and the embedded records
// of its sub-panels.
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "panels/frame/BlockFrame.h"
#include "panels/frame/SubPanelRegistry.h"
#include "platform/ui/Messages.h"

namespace {
constexpr std::uint16_t kFrameVersion = 4;
constexpr int kMaxSubPanels = 32;

// The key a sub-panel's record is stored under: its index plus a hundred times the frame's window
// id, wrapping as 32-bit arithmetic does when a damaged page gives the frame a huge id.
int SubPanelKey(std::size_t index, std::int32_t wndId) {
  return static_cast<int>(static_cast<std::uint32_t>(wndId) * 100u + static_cast<std::uint32_t>(index));
}
}  // namespace

int CBlockFrame::LoadState(CBuffer& buffer, int key) {
  if (CBlockWnd::LoadState(buffer, key) != 0) return -1;
  std::int32_t stockId = 0;
  try {
    const std::uint16_t version = buffer.ReadShort();
    stockId = static_cast<std::int32_t>(buffer.ReadInt());
    if (GoodsFind(static_cast<SecurityId>(stockId)) == nullptr) stockId = 1;
    if (version > 1) {
      m_nReserved = buffer.ReadByte();
      m_bNameStrip = buffer.ReadByte();
      m_nStripMode = buffer.ReadByte();
      SetStripMode(m_nStripMode, FALSE);
    }
    if (version > 3) m_nToolBarSide = buffer.ReadByte();
    const int count = static_cast<std::int16_t>(buffer.ReadShort());
    if (count < 0 || count > kMaxSubPanels) return -1;
    for (int i = 0; i < count; ++i) {
      const int subType = static_cast<std::int32_t>(buffer.ReadInt());
      std::unique_ptr<CBlockWnd> panel = CreateSubBlock(subType);
      // An unknown sub-type's record has no length to skip it by: the rest cannot be read.
      if (panel == nullptr) return -1;
      panel->m_pOwnerView = m_pOwnerView;
      panel->m_pParentBlock = this;
      panel->m_nFrameIndex = 0;
      if (!panel->Create(this)) return -1;
      if (panel->LoadState(buffer, SubPanelKey(static_cast<std::size_t>(i), m_nWndId)) != 0) {
        panel->DestroyWindow();
        return -1;
      }
      panel->SetHidden(TRUE);
      if (panel->GetSafeHwnd() != nullptr) panel->ShowWindow(SW_HIDE);
      panel->m_bActive = FALSE;
      m_subPanels.push_back(std::move(panel));
    }
    buffer.ReadShort();  // the current index: a reloaded frame shows its first sub-panel
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -1;
  }
  if (!m_subPanels.empty()) {
    CBlockWnd* first = m_subPanels.front().get();
    m_pCurrentSubPanel = first;
    first->SetHidden(FALSE);
    if (first->GetSafeHwnd() != nullptr) first->ShowWindow(SW_SHOW);
    first->m_bActive = m_bActive;
    m_nFollowFlags = first->m_nFollowFlags;
  }
  // A new frame stands on stock 1 (see the constructor), which is also a real stock's id: the
  // sub-panels just read take the record's stock all the same.
  m_nStockId = 0;
  SetStock(stockId, nullptr);
  return 0;
}

void CBlockFrame::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(kFrameVersion);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nStockId));
  buffer.WriteByte(m_nReserved);
  buffer.WriteByte(m_bNameStrip);
  buffer.WriteByte(m_nStripMode);
  buffer.WriteByte(m_nToolBarSide);
  const std::size_t count = std::min<std::size_t>(m_subPanels.size(), kMaxSubPanels);
  buffer.WriteShort(static_cast<std::uint16_t>(count));
  std::uint16_t current = 0xFFFF;
  for (std::size_t i = 0; i < count; ++i) {
    CBlockWnd* panel = m_subPanels[i].get();
    buffer.WriteInt(static_cast<std::uint32_t>(panel->m_nType));
    panel->SaveState(buffer, SubPanelKey(i, m_nWndId));
    if (panel == m_pCurrentSubPanel) current = static_cast<std::uint16_t>(i);
  }
  buffer.WriteShort(current);
}
