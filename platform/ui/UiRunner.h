#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/ui/Messages.h"

class CMenu;
class CWnd;
class QImage;

// The window as it shows now, children included (paints what waits to be painted first).
QImage GrabWindow(const CWnd& wnd);

// How a menu bar's drop-down may end without a command: current is the title it hangs under, of
// count titles; titleAt names the bar's title under a screen point (-1 for none).
struct CDropDownTrack {
  int current = 0;
  int count = 0;
  std::function<int(CPoint screen)> titleAt;
};

// Modal loops and pop-up menus go through the runner. The default one runs real event loops and
// menus; tests install a scripted one and answer each loop and menu in turn.
class CUiRunner {
 public:
  virtual ~CUiRunner() = default;
  // Runs wnd's modal loop until EndModal; returns the result.
  virtual INT_PTR RunModal(CWnd& wnd) = 0;
  virtual void EndModal(CWnd& wnd, INT_PTR result) = 0;
  // Shows menu at the screen point; the chosen command, 0 for none.
  virtual UINT TrackPopup(CMenu& menu, UINT flags, CPoint point, CWnd* owner) = 0;
  // A menu bar's drop-down at the screen point, as TrackPopup. While it is open, the mouse over
  // another title, and Left or Right where no sub-menu takes them, close it and set *next to the
  // title they lead to; otherwise *next is -1. Here: as TrackPopup.
  virtual UINT TrackDropDown(CMenu& menu, CPoint point, CWnd* owner, const CDropDownTrack& track, int* next);
};

CUiRunner& GetUiRunner();
// Installs runner (null: the default one); returns the one before.
CUiRunner* SetUiRunner(CUiRunner* runner);

// The runner tests use: each modal loop and each menu takes the next scripted answer; one that
// finds none is noted as a failure and gives IDCANCEL or no command, so nothing waits.
class CScriptedUiRunner : public CUiRunner {
 public:
  using ModalAction = std::function<INT_PTR(CWnd&)>;
  using MenuAction = std::function<UINT(CMenu&)>;

  CScriptedUiRunner();   // installs itself
  ~CScriptedUiRunner() override;  // puts the previous runner back
  CScriptedUiRunner(const CScriptedUiRunner&) = delete;
  CScriptedUiRunner& operator=(const CScriptedUiRunner&) = delete;

  // The action gets the window of the loop; its result ends the loop, unless it ended the loop
  // itself with EndModalLoop.
  void OnNextModal(ModalAction action);
  void OnNextMenu(MenuAction action);
  // Chooses command from the next menu after its update pass (also inside sub-menus); a missing or
  // grayed item is a failure and chooses nothing.
  void ChooseFromNextMenu(UINT command);

  const std::vector<std::string>& Failures() const { return m_failures; }
  int ModalCount() const { return m_modalCount; }
  int MenuCount() const { return m_menuCount; }

  INT_PTR RunModal(CWnd& wnd) override;
  void EndModal(CWnd& wnd, INT_PTR result) override;
  UINT TrackPopup(CMenu& menu, UINT flags, CPoint point, CWnd* owner) override;

 private:
  std::vector<ModalAction> m_modal;
  std::vector<std::pair<MenuAction, UINT>> m_menus;
  std::vector<std::string> m_failures;
  CUiRunner* m_previous;
  int m_modalCount = 0;
  int m_menuCount = 0;
};
