#include "net/dialogs/maintenance/SheetData.h"

CSheetData::CSheetData(std::string title, CWnd* parent, UINT firstPage)
    : CPropertySheet(std::move(title), parent, firstPage) {
  m_psh |= PSH_NOAPPLYNOW;
  AddPage(&m_export);
  AddPage(&m_import);
  AddPage(&m_delete);
}
