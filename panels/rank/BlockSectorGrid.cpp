#include "panels/rank/BlockSectorGrid.h"

#include "core/boards/BoardStore.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "net/dialogs/BoardPickers.h"
#include "platform/ui/Menu.h"
#include "platform/ui/CmdTarget.h"
#include "skin/core/SkinManager.h"

CBlockSectorGrid::CBlockSectorGrid(IPanelPageNode* node) : CBlockGrid(node) {
  m_nType = kType;
  m_nTitleMode = 0;
  CBlockSectorGrid::BuildCells();
}

void CBlockSectorGrid::BuildCells() { MakeCells(1, 2, {{-140, 255, "今日涨幅排名"}, {-140, 1, "今日跌幅排名"}}); }

BOOL CBlockSectorGrid::BuildContextMenu(CMenu* menu, int x, int y) {
  if (g_bLayoutEdit) {
    menu->AppendMenu(MF_STRING, kCmdSelectBoard, "&B:选择板块");
    menu->AppendMenu(MF_SEPARATOR);
  }
  return CBlockGrid::BuildContextMenu(menu, x, y);
}

BOOL CBlockSectorGrid::OnUpdateCmdUI(CCmdUI* cmdUI) {
  if (cmdUI->m_nID == kCmdSelectBoard) {
    cmdUI->Enable(TRUE);
    return TRUE;
  }
  return CBlockGrid::OnUpdateCmdUI(cmdUI);
}

bool CBlockSectorGrid::ChangeBoard(const std::string& className, const std::string& boardName) {
  if (className == m_board.className && boardName == m_board.boardName) return false;
  m_board.className = className;
  m_board.boardName = boardName;
  m_board.categoryMask = className == kSystemBoardClass ? GetSystemBoardMask(boardName) : 0;
  ResetContent();
  RequestData();
  RepaintNow();
  return true;
}

BOOL CBlockSectorGrid::OnMenuCommand(UINT id, int arg) {
  if (id != kCmdSelectBoard) return CBlockGrid::OnMenuCommand(id, arg);
  std::string className = m_board.className, boardName = m_board.boardName;
  if (PickOneBoard(this, className, boardName)) ChangeBoard(className, boardName);
  return TRUE;
}

int CBlockSectorGrid::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  if (const int r = LoadVersionedState(buffer, key, version); r < 0) return r;
  try {
    buffer.ReadString(m_board.className);
    buffer.ReadString(m_board.boardName);
    m_board.categoryMask = buffer.ReadInt();
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -1;
  }
  ResetContent();
  return 0;
}

void CBlockSectorGrid::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(1);
  buffer.WriteString(m_board.className);
  buffer.WriteString(m_board.boardName);
  buffer.WriteInt(m_board.categoryMask);
}

CBlockRakingGrid::CBlockRakingGrid(IPanelPageNode* node) : CBlockSectorGrid(node) {
  m_nType = kType;
  m_nTitleMode = 1;
  m_nHeaderStyle = 1;
  CBlockRakingGrid::BuildCells();
}

void CBlockRakingGrid::BuildCells() { MakeCells(1, 1, {{-140, 255, "今日涨幅排名"}}); }

BOOL CBlockRakingGrid::LoadSkin(BOOL reload) {
  const BOOL result = CBlockSectorGrid::LoadSkin(reload);
  SetBkMode(kBkImageWidthLimited);
  m_pBkImage = GetSkinManager()->GetImage("BlockRakingGrid", "bk_ground", "image");
  return result;
}
