/*
 * Runs the history export dialog modally over the given stocks; an empty list returns before any
 * dialog is built.
 */
#include "app/export/HistoryExportHost.h"

#include "app/export/DlgOutputHistroySetting.h"

void CShellHistoryExport::Run(CWnd* parent, const std::vector<CGoods*>& stocks, const std::string& titles,
                              const std::string& names) {
  if (stocks.empty()) return;
  CDlgOutputHistroySetting dialog(stocks, titles, names, parent);
  dialog.DoModal();
}
