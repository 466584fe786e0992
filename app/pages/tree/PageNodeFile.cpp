// The page tree in the page file (header and node records) and the page commands.
#include <fmt/format.h>

#include "app/pages/tree/PageNode.h"
#include "app/pages/tree/PageServices.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Folders.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/streams/BufferNumbers.h"
#include "panels/base/BlockWnd.h"
#include "platform/ui/Menu.h"

namespace {
constexpr std::uint16_t kHeaderVersion = 2;
constexpr std::uint16_t kNodeVersion = 2;
// Commands every panel of the page is offered.
constexpr UINT kPanelPageCommands[] = {39901, 39930, 58103};

// Bad data in a page record; handled as a short read.
struct PageDataError {};

}  // namespace

void CPageNode::WritePageHeader(CBuffer& buffer) const {
  buffer.WriteShort(kHeaderVersion);
  WriteI32(buffer, m_nPageFlags);
  WriteI32(buffer, m_nStockId);
  buffer.WriteString(m_board.className);
  buffer.WriteString(m_board.boardName);
  buffer.WriteInt(m_board.categoryMask);
  WriteI32(buffer, static_cast<std::int32_t>(m_pageEvents.size()));
  for (const CWndEvent& e : m_pageEvents) {
    for (std::int32_t v : {e.eventKey, e.actionKind, e.target, e.reserved1, e.reserved2}) WriteI32(buffer, v);
    buffer.WriteString(e.text);
  }
}

void CPageNode::ReadPageHeader(CBuffer& buffer) {
  try {
    const std::uint16_t version = buffer.ReadShort();
    m_nPageFlags = ReadI32(buffer);
    ReadI32(buffer);
    m_nStockId = kStockIdAfterRead;
    CBoard board;
    buffer.ReadString(board.className);
    buffer.ReadString(board.boardName);
    board.categoryMask = buffer.ReadInt();
    if (BoardContains(board.className, board.boardName, static_cast<std::uint32_t>(m_nStockId)) != 0) {
      m_board = board;
    } else {
      m_board = CBoard();
      m_board.SetSystemType(10);
    }
    m_board.Load();
    m_pageEvents.clear();
    const std::int32_t count = ReadI32(buffer);
    if (count < 0 || count > kMaxPageEvents) throw PageDataError{};
    for (std::int32_t i = 0; i < count; ++i) {
      CWndEvent e;
      e.eventKey = ReadI32(buffer);
      e.actionKind = ReadI32(buffer);
      e.target = ReadI32(buffer);
      e.reserved1 = ReadI32(buffer);
      e.reserved2 = ReadI32(buffer);
      if (version >= 2) buffer.ReadString(e.text);
      m_pageEvents.push_back(e);
    }
  } catch (const PageDataError&) {
  } catch (const CStreamError& e) {
    if (e.Code() != kStreamShortRead) throw;
  }
}

void CPageNode::WriteNode(CBuffer& buffer) const {
  buffer.WriteShort(kNodeVersion);
  WriteI32(buffer, m_nFixedSize);
  WriteI32(buffer, m_nWndIdCounter);
  if (IsLeaf()) {
    buffer.WriteShort(0);
    if (m_pPanel != nullptr) {
      buffer.WriteShort(m_pPanel->m_nType);
      m_pPanel->SaveState(buffer, -1);
    } else {
      // A leaf whose panel could not be made is stored as a plain panel.
      buffer.WriteShort(0);
      CBlockWnd plain(nullptr);
      plain.SaveState(buffer, -1);
    }
    return;
  }
  buffer.WriteShort(1);
  buffer.WriteByte(m_pBar->IsVertical() ? 1 : 0);
  buffer.WriteShort(static_cast<std::uint16_t>(m_nFirstSize));
  buffer.WriteShort(static_cast<std::uint16_t>(m_nCollapsedWidth > 0 ? m_nCollapsedWidth : m_nSecondSize));
  m_pLeft->WriteNode(buffer);
  m_pRight->WriteNode(buffer);
}

void CPageNode::ReadNode(CBuffer& buffer) {
  try {
    ReadNodeContent(buffer);
  } catch (const PageDataError&) {
    Clear();
    CreatePanel(0);
  } catch (const CStreamError& e) {
    if (e.Code() != kStreamShortRead) throw;
    Clear();
    CreatePanel(0);
  }
}

void CPageNode::ReadNodeContent(CBuffer& buffer) {
  Clear();
  const std::uint16_t version = buffer.ReadShort();
  if (version >= 2) m_nFixedSize = ReadI32(buffer);
  const std::int32_t counter = ReadI32(buffer);
  if (counter < 0) throw PageDataError{};
  m_nWndIdCounter = counter;
  const std::uint16_t kind = buffer.ReadShort();
  if (kind == 0) {
    const std::uint16_t type = buffer.ReadShort();
    if (CBlockWnd* panel = CreatePanel(type))
      if (panel->LoadState(buffer, -1) != 0) throw PageDataError{};
    return;
  }
  if (kind != 1) throw PageDataError{};
  const bool vertical = buffer.ReadByte() != 0;
  MakeSplit(vertical);
  m_nFirstSize = buffer.ReadShort();
  m_nSecondSize = buffer.ReadShort();
  m_pLeft->ReadNode(buffer);
  m_pRight->ReadNode(buffer);
}

bool CPageNode::BuildPageMenu(CMenu& menu) const {
  if (m_pageEvents.empty()) return false;
  if (menu.GetMenuItemCount() > 0) menu.AppendMenu(MF_SEPARATOR);
  for (std::size_t i = 0; i < m_pageEvents.size(); ++i) {
    const CWndEvent& e = m_pageEvents[i];
    const std::string text = e.text.empty() ? fmt::format("页面{}", -e.target) : e.text;
    menu.AppendMenu(MF_STRING, kPageMenuFirstId + i, text);
  }
  return true;
}

bool CPageNode::LoadPageFile(UINT id, int argument) {
  for (UINT panelCommand : kPanelPageCommands) {
    if (id != panelCommand) continue;
    if (m_pLeft != nullptr && m_pLeft->LoadPageFile(id, argument)) return true;
    if (m_pRight != nullptr && m_pRight->LoadPageFile(id, argument)) return true;
    return m_pPanel != nullptr && m_pPanel->OnMenuCommand(id, argument);
  }
  const long long index = static_cast<long long>(id) - kPageMenuFirstId;
  if (index < 0 || index >= static_cast<long long>(m_pageEvents.size())) return false;
  const int page = -m_pageEvents[static_cast<std::size_t>(index)].target;
  const std::string name = page / 100 == 4
                               ? fmt::format("{}\\{}.CHT", GetChartFolder(static_cast<SecurityId>(m_nStockId)), page)
                               : fmt::format("{}.CHT", page);
  const std::int32_t stock = m_nStockId;
  const CBoard board = m_board;
  PageServices().OpenPage(ProgramFile("L2Charts\\" + name), 3, &stock, &board, true);
  return true;
}
