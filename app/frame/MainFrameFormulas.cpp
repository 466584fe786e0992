// The formula windows of the main window's menus: the favourite indicators (40009) and the
// formula manager (39786), after which the library is saved whatever the answer and the active
// page's chart takes up the formula edited last.
#include "app/frame/MainFrame.h"
#include "app/pages/view/StockBaseView.h"
#include "app/settings/AppSettings.h"
#include "formula/IndLibrary.h"
#include "formula/dialogs/editor/DlgFormulaEdit.h"
#include "formula/dialogs/manager/DlgFormulaManager.h"
#include "formula/dialogs/pickers/DlgFavouriteInd.h"
#include "panels/base/BlockWnd.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr UINT kFormulaManagerCommand = 39786;
constexpr UINT kFavouritesCommand = 40009;
constexpr UINT kFormulaChangedCommand = 37815;

}  // namespace

void CMainFrame::InstallFormulaCommands() {
  m_toolDialogs.Register(kFavouritesCommand, CToolDialog::Modal([](CWnd* parent) {
                           CDlgFavouriteInd dialog(parent);
                           dialog.DoModal();
                         }));
  m_toolDialogs.Register(kFormulaManagerCommand, CToolDialog::Modal([this](CWnd* parent) {
                           CDlgFormulaManager manager(parent);
                           manager.m_bSystemUsers = GetAppSettings().sysUser;
                           manager.DoModal();
                           for (const std::string& file : SaveIndLibrary(IndLibrary()))
                             MessageBox(parent, LibrarySaveFailure(file), "", MB_OK | MB_ICONWARNING);
                           auto* view = dynamic_cast<CStockBaseView*>(ActivePageView());
                           CBlockWnd* chart = view != nullptr ? view->PageChart() : nullptr;
                           if (chart != nullptr && LastEditedFormula() != nullptr)
                             chart->OnMenuCommand(kFormulaChangedCommand, 0);
                         }));
}
