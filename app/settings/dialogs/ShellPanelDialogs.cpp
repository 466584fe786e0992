#include "app/settings/dialogs/ShellPanelDialogs.h"

#include "app/settings/dialogs/DlgAdjuestWnd.h"
#include "app/settings/dialogs/DlgQuoteSetting.h"
#include "app/settings/dialogs/DlgSetTab.h"
#include "app/settings/dialogs/DlgSetXTitle.h"

bool CShellPanelDialogs::EditMargins(CWnd* parent, int* margins) {
  // The panel keeps its gaps as left, right, top, bottom.
  CDlgAdjuestWnd dlg(parent);
  dlg.m_nLeft = margins[0];
  dlg.m_nRight = margins[1];
  dlg.m_nTop = margins[2];
  dlg.m_nBottom = margins[3];
  if (dlg.DoModal() != IDOK) return false;
  margins[0] = dlg.m_nLeft;
  margins[1] = dlg.m_nRight;
  margins[2] = dlg.m_nTop;
  margins[3] = dlg.m_nBottom;
  return true;
}

bool CShellPanelDialogs::EditQuoteSettings(CWnd* parent, CQuoteWindowSettings& values) {
  CDlgQuoteSetting dlg(parent);
  dlg.m_bTwoColumns = values.twoHalves;
  dlg.m_nFontSize = values.fontSize;
  dlg.m_bPaging = values.paging;
  dlg.m_bHeader = values.header;
  dlg.m_bPageRoll = values.pageRoll;
  dlg.m_nFixedRows = values.fixedColumns;
  dlg.m_bTitle = values.title;
  dlg.m_bRowNumbers = values.rowNumbers;
  dlg.m_strTitle = values.titleText;
  if (dlg.DoModal() != IDOK) return false;
  values.twoHalves = dlg.m_bTwoColumns;
  values.fontSize = dlg.m_nFontSize;
  values.paging = dlg.m_bPaging;
  values.header = dlg.m_bHeader;
  values.pageRoll = dlg.m_bPageRoll;
  values.fixedColumns = dlg.m_nFixedRows;
  values.title = dlg.m_bTitle;
  values.rowNumbers = dlg.m_bRowNumbers;
  values.titleText = dlg.m_strTitle;
  return true;
}

bool CShellPanelDialogs::EditTab(CWnd* parent, CTabDialogData& data, bool spacingOnly) {
  CDlgSetTab dlg(parent);
  dlg.m_nLevel = data.level;
  dlg.m_strTitle = data.caption;
  dlg.m_nWndId = data.wndId;
  dlg.m_nPageId = data.pageId;
  dlg.m_nLeftSpacing = data.leftSpacing;
  dlg.m_nShownId = data.shownId;
  dlg.m_nState = data.state;
  dlg.m_bSpacingOnly = spacingOnly;
  if (dlg.DoModal() != IDOK) return false;
  data.leftSpacing = dlg.m_nLeftSpacing;
  if (spacingOnly) return true;
  data.level = dlg.m_nLevel;
  data.caption = dlg.m_strTitle;
  data.wndId = dlg.m_nWndId;
  data.pageId = dlg.m_nPageId;
  data.shownId = dlg.m_nShownId;
  data.state = dlg.m_nState;
  return true;
}

bool CShellPanelDialogs::Edit(CWnd* parent, std::string& title1, std::string& title2, int& page, int& command) {
  CDlgSetXTitle dlg(parent);
  dlg.m_strName1 = title1;
  dlg.m_strName2 = title2;
  dlg.m_nLinkedPage = page;
  dlg.m_nCommandId = command;
  if (dlg.DoModal() != IDOK) return false;
  title1 = dlg.m_strName1;
  title2 = dlg.m_strName2;
  page = dlg.m_nLinkedPage;
  command = dlg.m_nCommandId;
  return true;
}
