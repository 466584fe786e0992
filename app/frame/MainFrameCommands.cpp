// The main window's commands: the tabs and the menu pages, the settings menu, the tool dialogs,
// the web pages, the tool programs and the account.
#include <QUrl>

#include <fmt/format.h>

#include "app/blocks/DlgAddZXG.h"
#include "app/blocks/DlgBlockDef.h"
#include "app/frame/MainFrame.h"
#include "app/frame/MainMenu.h"
#include "app/frame/commands/DlgWebPage.h"
#include "app/frame/commands/WebPages.h"
#include "app/navigation/PageOpener.h"
#include "app/navigation/StockView.h"
#include "app/navigation/WatchListSync.h"
#include "app/pages/view/StockBaseView.h"
#include "app/settings/AppSettings.h"
#include "app/settings/dialogs/DlgSetting.h"
#include "app/shell/StockApp.h"
#include "core/goods/Folders.h"
#include "core/paint/ShellOpen.h"
#include "net/dialogs/DlgDataDownload.h"
#include "net/dialogs/DlgDownload.h"
#include "net/dialogs/DlgSetSPZY.h"
#include "net/dialogs/maintenance/SheetData.h"
#include "net/download/DownloadRequest.h"
#include "net/login/WebLogin.h"
#include "panels/base/BlockWnd.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NewMenu.h"
#include "platform/ui/Resources.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/MessageBox.h"
#include "platform/ui/desktop/Program.h"

namespace {

// The tabs of the title bar and the pages they open.
struct TabPage {
  UINT command;
  int page;
};
// InstallCommands registers a handler for each row and OnPageCommand searches the same rows, so a
// new tab needs only a new entry here.
constexpr TabPage kTabPages[] = {{58000, 111},  {58001, 7000}, {58002, 5000}, {58003, 6100},
                                 {58004, 8000}, {58005, 9000}, {58006, 10000}};
// The range is inclusive and covers two pages: OnMenuPageRange sends its last two commands, 50998
// and 50999, to page 889 and the rest to page 888.
constexpr UINT kMenuPageFirst = 50000;
constexpr UINT kMenuPageLast = 50999;

// Menu 295, the title bar's settings menu, in its order.
constexpr UINT kSettingsMenuId = 295;
constexpr UINT kSettingsCommand = 33043;
constexpr UINT kHelpCommand = 33044;
constexpr UINT kAboutMenuCommand = 33045;
constexpr UINT kSwitchLoginCommand = 33050;
constexpr UINT kSyncWatchListCommand = 33053;
struct MenuItem {
  UINT id;
  const char* text;
};
constexpr MenuItem kSettingsMenu[] = {
    {kSettingsCommand, "设置"}, {kHelpCommand, "帮助"}, {kAboutMenuCommand, "关于"},  {33048, "用户反馈"},
    {33049, "客服在线"},        {kSwitchLoginCommand, "换号登陆"}, {kSyncWatchListCommand, "同步自选"},
};

// The modeless tool dialogs and the modal dialogs of later windows, which register themselves.
constexpr UINT kToolDialogCommands[] = {39824, 39900, 39827, 39846, 39845, 39844, 39872, 39873, 40009, 39786, kHelpCommand};
// These two stay out of the list above because their menu items depend on HasTestFileOpeners, not
// on a dialog registered under their own command.
constexpr UINT kSystemTestCommand = 39870;
constexpr UINT kOpenTestFileCommand = 39871;

constexpr UINT kSkinOnlyCommand = 62200;
constexpr UINT kAppearanceCommand = 39771;
constexpr UINT kSystemParamsCommand = 39857;
constexpr UINT kClosingJobSettingsCommand = 39848;
constexpr UINT kDataDownloadCommand = 39823;
constexpr UINT kClosingJobCommand = 39847;
constexpr UINT kShowDownloadsCommand = 33018;
constexpr UINT kClearQuotesCommand = 39858;
constexpr UINT kUpgradeCommand = 39852;
constexpr UINT kDataSheetCommand = 39842;
constexpr UINT kUpgradeHistoryCommand = 32777;
constexpr UINT kBlockDefCommand = 39787;
constexpr UINT kAddWatchListCommand = 58011;
constexpr UINT kHelpTopicsCommand = 57667;
constexpr UINT kNetworkCommand = 39772;
constexpr UINT kTradeProgramCommand = 39835;
constexpr UINT kProgramFolderCommand = 39864;
constexpr UINT kPasswordCommand = 32776;
// Commands the frame leaves to the active page view: the trade key, F11, Ctrl+F11 and two items
// without an action. The menu's items of the trade key and of those two are greyed unless a view
// takes them.
constexpr UINT kViewOnlyCommands[] = {39834, 39843, 39877, 39863, 39878};
// A subset of the list above: 39843 and 39877 get no update handler from the frame, so it does not
// grey them.
constexpr UINT kInactiveMenuCommands[] = {39834, 39863, 39878};
constexpr UINT kWebPageCommands[] = {32773, 32774, 33046, 33047, 33048, 33049};

// The tool programs the user names in section "Tools"; an empty setting greys the item.
struct ToolProgram {
  UINT command;
  const char* key;
  const char* failure;
};
// The handlers in InstallCommands keep references to these rows, so the table must keep static
// storage.
constexpr ToolProgram kToolPrograms[] = {{39865, "Calculator", "无法打开计算器"}, {39866, "Notepad", "无法打开记事本"}};

// Reads the profile on each call, so the menu state and the start of the program both follow a
// changed setting without a restart.
std::string ToolProgramPath(const ToolProgram& tool) { return GetProfileString("Tools", tool.key); }

// Modal: the caller goes on only after the user has closed the box.
void Say(CWnd* parent, const std::string& text, UINT type = MB_OK | MB_ICONINFORMATION) {
  CMessageBox(parent, text, "", type).DoModal();
}

}  // namespace

// Ties the command ids to their handlers, mostly lambdas that hold this and look at session,
// services and dialogs when they run, not now. Whatever may be absent, such as the download dialog
// or the watch-list service, is therefore tested inside the handler.
void CMainFrame::InstallCommands() {
  RegisterPageResources();
  // The items go into a submenu because a pop-up is tracked from a submenu: ShowSettingsMenu loads
  // this menu and shows its item at position 0.
  RegisterMenuResource(kSettingsMenuId, [](CMenu& menu) {
    CMenu sub;
    sub.CreatePopupMenu();
    for (const MenuItem& item : kSettingsMenu) sub.AppendMenu(MF_STRING, item.id, item.text);
    // Detach hands the menu handle over to the parent menu; without it the destructor of the local
    // sub would destroy the pop-up just appended.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "设置");
  });
  OnCommandId(ID_TITLE_SETTINGS, [this] { ShowSettingsMenu(); });
  for (const TabPage& tab : kTabPages) OnCommandId(tab.command, [this, id = tab.command] { OnPageCommand(id); });
  OnCommandRange(kMenuPageFirst, kMenuPageLast, [this](UINT id) { OnMenuPageRange(id); });

  // Settings, skins and appearance.
  OnCommandId(kSettingsCommand, [this] { OnSkinChange(); });
  OnCommandId(kSkinOnlyCommand, [this] { RunSettings(); });
  OnCommandId(kAppearanceCommand, [this] { OnAppearance(); });
  OnCommandId(kSystemParamsCommand, [this] { OnSystemParameters(); });
  OnCommandId(kClosingJobSettingsCommand, [this] { EditClosingJobSettings(this); });

  // Data, closing job and upgrades.
  OnCommandId(kDataDownloadCommand, [this] {
    if (m_downloads != nullptr) RunDataDownload(this, *m_downloads);
  });
  OnCommandId(kCommandDownloadDone, [this] { Say(this, "下载完毕!"); });
  OnCommandId(kClosingJobCommand, [this] { OnClosingJob(); });
  OnCommandId(kShowDownloadsCommand, [this] {
    // The session is tested here as well as in the update handler, since a command can arrive by a
    // way other than the menu item.
    if (SessionUp() && m_downloads != nullptr) m_downloads->ShowAndStart();
  });
  OnUpdateCommandUI(kShowDownloadsCommand, [this](CCmdUI* ui) { ui->Enable(SessionUp()); });
  OnCommandId(kClearQuotesCommand, [this] { OnClearQuotes(); });
  OnCommandId(kUpgradeCommand, [this] { OnUpgradeCheck(); });
  OnMessage(UM_NEW_VERSION, [this](WPARAM w, LPARAM l) { return OnVersionNotice(w, l); });
  OnCommandId(kDataSheetCommand, [this] {
    CSheetData sheet("数据管理", this);
    sheet.DoModal();
  });
  OnCommandId(kUpgradeHistoryCommand, [this] { ShowUpgradeHistory(true); });

  // Dialogs of the frame and of the windows above it.
  m_toolDialogs.Register(kStageStatCommand, {[this] { return m_stageStat.GetSafeHwnd() != nullptr; },
                                             [this](CWnd*) {
                                               // The news strip and the shortcut callback are set
                                               // before ShowStat, so the dialog has both from its
                                               // first showing.
                                               m_stageStat.m_pNewsStrip = &m_status.m_news;
                                               m_stageStat.m_runShortcut = [this](int kind, const std::string& text) {
                                                 RunShortcut(kind, text);
                                               };
                                               m_stageStat.ShowStat();
                                               // Success is judged by the window handle, the same
                                               // test the first callback uses to tell whether the
                                               // dialog exists.
                                               return m_stageStat.GetSafeHwnd() != nullptr;
                                             },
                                             nullptr, [this] { m_stageStat.ShowStat(); }, nullptr});
  // The dialog lives on the stack for the length of DoModal, so each opening starts with a new
  // object.
  m_toolDialogs.Register(kBlockDefCommand, CToolDialog::Modal([](CWnd* parent) {
                           CDlgBlockDef dialog(parent);
                           dialog.DoModal();
                         }));
  m_toolDialogs.Register(kAddWatchListCommand, CToolDialog::Modal([](CWnd* parent) {
                           CDlgAddZXG dialog(parent);
                           dialog.DoModal();
                         }));
  // All three were registered just above, so unlike the next group they need no update handler to
  // grey them. The cast gives the list a single element type.
  for (UINT id : {static_cast<UINT>(kStageStatCommand), kBlockDefCommand, kAddWatchListCommand}) {
    OnCommandId(id, [this, id] { m_toolDialogs.Open(id, this); });
  }
  for (UINT id : kToolDialogCommands) {
    OnCommandId(id, [this, id] { m_toolDialogs.Open(id, this); });
    // Registration is looked up at each menu update, so a dialog that registers after this
    // function has run still enables its item.
    OnUpdateCommandUI(id, [this, id](CCmdUI* ui) { ui->Enable(m_toolDialogs.IsRegistered(id)); });
  }
  OnCommandId(kSystemTestCommand, [this] { m_toolDialogs.OpenSystemTest(ProgramFile("Self\\default.test")); });
  OnCommandId(kOpenTestFileCommand, [this] {
    CFileDialog dialog(TRUE, "*.TST;*.OPT", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "系统测试文件 (*.TST;*.OPT)|*.TST;*.OPT|系统优化文件 (*.OPT)|*.OPT||", this);
    if (dialog.DoModal() == IDOK) m_toolDialogs.OpenTestFile(dialog.GetPathName());
  });
  for (UINT id : {kSystemTestCommand, kOpenTestFileCommand})
    OnUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(m_toolDialogs.HasTestFileOpeners()); });
  // Sent rather than posted: the about command has been handled by the time this handler returns.
  OnCommandId(kAboutMenuCommand, [this] { SendMessage(WM_COMMAND, CPageOpener::kAboutCommand); });
  OnCommandId(kHelpTopicsCommand, [this] {
    // The result follows the ShellExecute convention: values up to 32 are errors, so 2 (file not
    // found) brings the message and 33 does not.
    if (OpenDocument(ProgramFile("Quotarium.chm")) <= 32) Say(this, "无法打开在线帮助");
  });

  // Web pages and tool programs.
  for (UINT id : kWebPageCommands) OnCommandId(id, [id] { OpenWebPage(id); });
  OnCommandId(kPasswordCommand, [this] {
    // The account is fetched at the click, so after a change of login the page gets the current
    // user.
    const WebAccount& account = CurrentWebAccount();
    switch (OpenPasswordPage(WebPageAddress(kPasswordCommand), account.user, account.password)) {
      case PasswordPageResult::kNotHttps: Say(this, "修改密码的页面地址必须是 https 地址。", MB_OK | MB_ICONWARNING); break;
      case PasswordPageResult::kRefused: Say(this, "无法打开修改密码的页面。", MB_OK | MB_ICONWARNING); break;
      default: break;
    }
  });
  // The page window is made by the first form and used again for later ones. The poster holds
  // this, so it must not be called once the frame is gone.
  SetWebFormPoster([this](const std::string& address, const std::string& formBody) {
    if (m_webPage == nullptr) m_webPage = std::make_unique<CDlgWebPage>(this);
    return m_webPage->Post("修改密码", address, formBody);
  });
  OnUpdateCommandUI(kPasswordCommand, [this](CCmdUI* ui) { ui->Enable(SessionUp() && HasWebFormPoster()); });
  OnCommandId(kProgramFolderCommand, [this] {
    const std::string folder = GetProgramFolder();
    // An empty folder skips the open call and goes straight to the message. The path is turned
    // into a file URL first, because the desktop is given an address and not a plain path.
    if (folder.empty() || !OpenWithDesktop(QUrl::fromLocalFile(QString::fromStdString(folder)).toString().toStdString()))
      Say(this, "无法打开资源管理器");
  });
  for (const ToolProgram& tool : kToolPrograms) {
    // Capturing tool by reference is sound because it refers to a row of the static table, not to
    // a loop copy.
    OnCommandId(tool.command, [this, &tool] {
      const std::string program = ToolProgramPath(tool);
      if (program.empty()) return;
      if (!StartProgram(program)) Say(this, tool.failure);
    });
    OnUpdateCommandUI(tool.command, [&tool](CCmdUI* ui) { ui->Enable(!ToolProgramPath(tool).empty()); });
  }
  OnCommandId(kTradeProgramCommand, [this] {
    CAppSettings& settings = GetAppSettings();
    CFileDialog dialog(TRUE, "*.exe", settings.qrTrade.c_str(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "可执行文件 (*.exe)|*.exe|所有文件 (*.*)|*.*||", this);
    // Cancel leaves both the setting in memory and the stored one as they were; OK changes the two
    // together, so they stay equal.
    if (dialog.DoModal() != IDOK) return;
    settings.qrTrade = dialog.GetPathName();
    WriteProfileString("System", "QRTrade", settings.qrTrade);
  });
  for (UINT id : kViewOnlyCommands) OnCommandId(id, [] {});
  for (UINT id : kInactiveMenuCommands) OnUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(FALSE); });

  // Connection and account.
  OnCommandId(kNetworkCommand, [this] {
    // Both are posted to the same window and arrive in this order, so the connection is dropped
    // before the probes start.
    PostMessage(UM_CONNECTION, 0, 0);
    PostMessage(UM_START_PROBES, 0, 0);
  });
  OnCommandId(kSwitchLoginCommand, [this] { OnStartProbes(); });
  OnCommandId(kSyncWatchListCommand, [this] {
    // The service may be null, in which case the command does nothing; the update handler greys
    // the item by the same test.
    if (IWatchListSync* sync = m_services->WatchListSync()) sync->Request({kSyncDownload, {}});
  });
  OnUpdateCommandUI(kSyncWatchListCommand, [this](CCmdUI* ui) { ui->Enable(m_services->WatchListSync() != nullptr); });
}

// Looks the command up in the tab table: 58001 finds page 7000 and opens it with a history entry.
// An id that is not in the table opens nothing.
void CMainFrame::OnPageCommand(UINT id) {
  for (const TabPage& tab : kTabPages)
    if (tab.command == id) OpenPage(CPageOpener::PagePath(tab.page), 0, nullptr, nullptr, true);
}

void CMainFrame::OnMenuPageRange(UINT id) {
  // The command belongs to the menu page's panel: without that page nothing takes it.
  if (OpenPage(CPageOpener::PagePath(id >= 50998 ? 889 : 888), 0, nullptr, nullptr, true) < 0) return;
  // Must come after OpenPage, as the active view is now the one of the page just opened. With no
  // view, a view of another class or no active panel, the command is dropped.
  auto* view = dynamic_cast<CStockBaseView*>(ActivePageView());
  if (view != nullptr && view->m_pActivePanel != nullptr) view->m_pActivePanel->OnMenuCommand(id, -1);
}

void CMainFrame::ShowSettingsMenu() {
  CNewMenu menu;
  menu.LoadMenu(kSettingsMenuId);
  CRect frame;
  GetWindowRect(&frame);
  // The position is in screen coordinates, taken from the window's right edge: a frame with right
  // 1200 and top 0 shows the menu at 1050, 20. The choice reaches the frame as an ordinary
  // command.
  if (CMenu* sub = menu.GetSubMenu(0)) sub->TrackPopupMenu(TPM_RIGHTBUTTON, frame.right - 150, frame.top + 20, this);
  menu.DestroyMenu();
}

// Modal; the skin name is read from the dialog object after its window has closed. The sync
// service passed in may be null.
std::string CMainFrame::RunSettings() {
  CDlgSetting settings(this, m_services->WatchListSync(), &AppStockApp().WatchNotes());
  return settings.DoModal() == IDOK ? settings.m_strSkin : std::string();
}

// Without a page opener the message is dropped. The views handle it after this call has returned,
// and several may get the same lParam, so it must not point to a local or to memory that one
// receiver frees.
void CMainFrame::PostToAllViews(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CPageOpener* opener = AppPageOpener()) opener->PostToAllViews(nullptr, message, wParam, lParam);
}
