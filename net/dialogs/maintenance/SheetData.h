#pragma once

#include "net/dialogs/maintenance/PageDeleteData.h"
#include "net/dialogs/maintenance/PageExportData.h"
#include "net/dialogs/maintenance/PageImportData.h"
#include "platform/ui/controls/PropertySheet.h"

// "数据管理": export, import and delete of the local history, without Apply or Help.
class CSheetData : public CPropertySheet {
 public:
  explicit CSheetData(std::string title = "数据管理", CWnd* parent = nullptr, UINT firstPage = 0);

  CPageExportData m_export;
  CPageImportData m_import;
  CPageDeleteData m_delete;
};
