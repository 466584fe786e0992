// The formula windows of the main window's menus: the favourite indicators (40009) and the
// formula manager (39786), after which the library is saved whatever the answer.
#include "app/frame/MainFrame.h"
#include "formula/dialogs/pickers/DlgFavouriteInd.h"

namespace {

constexpr UINT kFavouritesCommand = 40009;

}  // namespace

void CMainFrame::InstallFormulaCommands() {
  m_toolDialogs.Register(kFavouritesCommand, CToolDialog::Modal([](CWnd* parent) {
                           CDlgFavouriteInd dialog(parent);
                           dialog.DoModal();
                         }));
}
