#include "panels/rank/BlockRankGrid.h"

CBlockRankGrid::CBlockRankGrid(IPanelPageNode* node) : CBlockGrid(node) {
  m_nType = kType;
  m_nTitleMode = 1;
  BuildCells();
}

void CBlockRankGrid::BuildCells() {
  constexpr std::uint8_t kDown = 255, kUp = 1;
  std::vector<CellPlan> plans = {
      {-140, kDown, "今日涨幅排名"}, {-140, kUp, "今日跌幅排名"},   {-145, kDown, "今日震幅排名"},
      {-141, kDown, "5分钟涨幅排名"}, {-141, kUp, "5分钟跌幅排名"}, {-160, kDown, "今日量比排名"},
      {-180, kDown, "委比前十名"},    {-180, kUp, "委比后十名"},     {501, kDown, "总金额排名"},
  };
  if (m_nVariant != 0) {
    plans[6] = {-142, kDown, "5日涨跌前十"};
    plans[7] = {-163, kDown, "5日换手前十"};
  }
  MakeCells(3, 3, plans);
}

BOOL CBlockRankGrid::OnWizardCommand(int, const std::string& text) {
  if (text.size() != 2 && text != "830") return FALSE;
  int type = -1;
  std::uint8_t variant = 0;
  if (text == "830") {
    type = 14;
  } else if (text[0] == '8' && text[1] >= '1' && text[1] <= '9') {
    type = text[1] - '0';
  } else if (text[0] == '3' && text[1] >= '1' && text[1] <= '3') {
    type = 40 + (text[1] - '0');
    variant = 1;
  } else {
    return FALSE;
  }
  const bool cellsChanged = variant != m_nVariant;
  if (cellsChanged) {
    m_nVariant = variant;
    BuildCells();
  }
  const bool boardChanged = m_board.boardType != type || m_board.className != kSystemBoardClass;
  if (boardChanged) m_board.SetSystemType(type);
  if (!cellsChanged && !boardChanged) return FALSE;
  ResetContent();
  if (!m_bHidden) {
    RequestData();
    RepaintNow();
  }
  return TRUE;
}
