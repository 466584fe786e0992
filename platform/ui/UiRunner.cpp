/*
 * Runs modal loops and pop-up menus through the installed runner: one with real Qt event loops and
 * menus, or a scripted one that answers from queues. GetUiRunner gives the default while none is
 * installed. The scripted runner installs itself when built and restores its predecessor when
 * destroyed, so nested ones must go in reverse order. A scripted menu still gets its update pass,
 * and a queued command is looked up in it by FindEnabled.
 */
#include "platform/ui/UiRunner.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QMenu>
#include <QWidget>

#include <map>
#include <utility>

#include "platform/ui/Menu.h"
#include "platform/ui/MenuQt.h"
#include "platform/ui/Wnd.h"

namespace {

// Runs real event loops and menus.
class DefaultRunner : public CUiRunner {
 public:
  INT_PTR RunModal(CWnd& wnd) override {
    // Kept because wnd may be destroyed inside the loop: afterwards it is reached only through
    // FromHandle, and a window that is gone counts as IDCANCEL.
    HWND h = wnd.m_hWnd;
    QEventLoop loop;
    m_loops[h] = &loop;
    if (QWidget* w = wnd.GetWidget()) {
      // The other windows take no input while the loop runs. A window takes its modality when it
      // is shown: one on the screen already is shown again, and keeps the keyboard.
      if (w->isWindow() && !w->isModal()) {
        const bool shown = w->isVisible();
        if (shown) w->hide();
        w->setWindowModality(Qt::ApplicationModal);
        if (shown) {
          w->show();
          w->activateWindow();
          QApplication::setActiveWindow(w);
        }
      }
      if (w->isHidden()) wnd.ShowWindow(SW_SHOW);
    }
    // Showing wnd can already have ended its modal state, and an exit on a loop not yet running
    // would not stop a later exec.
    if (wnd.ContinueModal()) loop.exec();
    m_loops.erase(h);
    CWnd* still = CWnd::FromHandle(h);
    return still != nullptr ? still->GetModalResult() : IDCANCEL;
  }

  void EndModal(CWnd& wnd, INT_PTR) override {
    auto it = m_loops.find(wnd.m_hWnd);
    if (it != m_loops.end()) it->second->exit(0);
  }

  UINT TrackPopup(CMenu& menu, UINT flags, CPoint point, CWnd* owner) override {
    unsigned chosen = 0;
    QWidget* parent = owner != nullptr ? owner->GetWidget() : nullptr;
    QMenu* qmenu = wndlayer::BuildQMenu(menu, owner, parent, &chosen);
    const QSize size = qmenu->sizeHint();
    QPoint at(point.x, point.y);
    // point is the edge or middle the flags name: a menu 120 wide at x 500 opens at 380 with
    // TPM_RIGHTALIGN and at 440 with TPM_CENTERALIGN.
    if (flags & TPM_RIGHTALIGN) at.rx() -= size.width();
    else if (flags & TPM_CENTERALIGN) at.rx() -= size.width() / 2;
    if (flags & TPM_BOTTOMALIGN) at.ry() -= size.height();
    else if (flags & TPM_VCENTERALIGN) at.ry() -= size.height() / 2;
    qmenu->exec(at);
    delete qmenu;
    return chosen;
  }

  UINT TrackDropDown(CMenu& menu, CPoint point, CWnd* owner, const CDropDownTrack& track, int* next) override {
    unsigned chosen = 0;
    QMenu* qmenu = wndlayer::BuildQMenu(menu, owner, owner != nullptr ? owner->GetWidget() : nullptr, &chosen);
    *next = wndlayer::ExecDropDown(*qmenu, QPoint(point.x, point.y), track);
    delete qmenu;
    return chosen;
  }

 private:
  // The loops live on RunModal's stack, so an entry must go before RunModal returns. Keyed by
  // window, nested loops can be ended separately.
  std::map<HWND, QEventLoop*> m_loops;
};

DefaultRunner& TheDefault() {
  static DefaultRunner runner;
  return runner;
}

CUiRunner* g_runner = nullptr;

// Finds command in menu or its pop-ups, running the update pass of each pop-up on the way.
bool FindEnabled(CMenu& menu, CWnd* owner, UINT command, bool* grayed) {
  const UINT count = menu.GetMenuItemCount();
  // A count of -1 would be a huge UINT, so it is shut out here.
  for (UINT i = 0; i < count && count != static_cast<UINT>(-1); ++i) {
    const UINT state = menu.GetMenuState(i, MF_BYPOSITION);
    if (state & MF_POPUP) {
      CMenu* sub = menu.GetSubMenu(static_cast<int>(i));
      if (sub == nullptr || (state & (MF_GRAYED | MF_DISABLED))) continue;
      SendInitMenuPopup(owner, *sub, i);
      if (FindEnabled(*sub, owner, command, grayed)) return true;
      continue;
    }
    if (menu.GetMenuItemID(static_cast<int>(i)) == command) {
      *grayed = (state & (MF_GRAYED | MF_DISABLED)) != 0;
      // A grayed match ends the search of this menu only; the caller goes on with the items after
      // the pop-up.
      return !*grayed;
    }
  }
  return false;
}

}  // namespace

QImage GrabWindow(const CWnd& wnd) {
  QWidget* w = wnd.GetWidget();
  return w != nullptr ? w->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

UINT CUiRunner::TrackDropDown(CMenu& menu, CPoint point, CWnd* owner, const CDropDownTrack&, int* next) {
  *next = -1;
  // The scripted runner inherits this, so a drop-down takes its answer from the same queue as a
  // pop-up.
  return TrackPopup(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, point, owner);
}

CUiRunner& GetUiRunner() { return g_runner != nullptr ? *g_runner : TheDefault(); }

CUiRunner* SetUiRunner(CUiRunner* runner) { return std::exchange(g_runner, runner); }

CScriptedUiRunner::CScriptedUiRunner() : m_previous(SetUiRunner(this)) {}

CScriptedUiRunner::~CScriptedUiRunner() { SetUiRunner(m_previous); }

void CScriptedUiRunner::OnNextModal(ModalAction action) { m_modal.push_back(std::move(action)); }

void CScriptedUiRunner::OnNextMenu(MenuAction action) { m_menus.emplace_back(std::move(action), 0); }

void CScriptedUiRunner::ChooseFromNextMenu(UINT command) { m_menus.emplace_back(MenuAction{}, command); }

INT_PTR CScriptedUiRunner::RunModal(CWnd& wnd) {
  ++m_modalCount;
  if (m_modal.empty()) {
    m_failures.push_back("a modal loop opened with no scripted answer");
    return IDCANCEL;
  }
  // Taken off the queue before it runs, as the action may open a further modal loop that needs the
  // next answer.
  ModalAction action = std::move(m_modal.front());
  m_modal.erase(m_modal.begin());
  HWND h = wnd.m_hWnd;
  const INT_PTR answer = action(wnd);
  CWnd* still = CWnd::FromHandle(h);
  // A result the window got by ending its own loop wins. The action's value counts when the window
  // is gone, its loop was not ended or its result is -1.
  if (still != nullptr && !still->ContinueModal() && still->GetModalResult() != -1) return still->GetModalResult();
  return answer;
}

void CScriptedUiRunner::EndModal(CWnd&, INT_PTR) {}

UINT CScriptedUiRunner::TrackPopup(CMenu& menu, UINT, CPoint, CWnd* owner) {
  ++m_menuCount;
  if (m_menus.empty()) {
    m_failures.push_back("a menu opened with no scripted choice");
    return 0;
  }
  auto [action, command] = std::move(m_menus.front());
  m_menus.erase(m_menus.begin());
  SendInitMenuPopup(owner, menu, 0);
  if (action) return action(menu);
  bool grayed = false;
  if (FindEnabled(menu, owner, command, &grayed)) return command;
  m_failures.push_back("command " + std::to_string(command) + (grayed ? " is grayed" : " is not in the menu"));
  return 0;
}
