#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Types.h"

class CCmdUI;
class CMenu;
class CWnd;

// Codes of OnCmdMsg.
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// Passed as pExtra with CN_COMMAND to ask whether a handler exists without running it.
struct AFX_CMDHANDLERINFO {};

// The object commands are routed through. Handlers are entered in the constructor of the class
// that owns them, in place of a message map.
class CCmdTarget {
 public:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  virtual ~CCmdTarget() = default;

  // CN_COMMAND runs the handler of nID (pExtra null) or only reports that one exists (pExtra an
  // AFX_CMDHANDLERINFO); CN_UPDATE_COMMAND_UI runs the update handler with pExtra as CCmdUI*.
  // TRUE when this target handled it.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra);

  void OnCommandId(UINT id, std::function<void()> handler);
  void OnCommandRange(UINT first, UINT last, std::function<void(UINT)> handler);
  void OnUpdateCommandUI(UINT id, std::function<void(CCmdUI*)> handler);
  void OnUpdateCommandUIRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler);
  // A control's notification code (WM_COMMAND's high word) from control id.
  void OnControlNotify(UINT code, UINT id, std::function<void()> handler);

 private:
  struct Entry {
    int code;
    UINT first;
    UINT last;
    std::function<void(UINT)> command;
    std::function<void(CCmdUI*)> update;
  };
  std::vector<Entry> m_commandMap;
};

// The state a command's user-interface element (menu item, bar button) takes in an update pass.
class CCmdUI {
 public:
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;  // the menu being updated, when a menu item
  CWnd* m_pOther = nullptr;  // the window being updated, when not a menu item
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  virtual void Enable(BOOL on = TRUE);
  virtual void SetCheck(int check = 1);  // 0 clear, 1 checked, 2 indeterminate
  virtual void SetRadio(BOOL on = TRUE);
  virtual void SetText(const std::string& text);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Offers the update to target; with no update handler the element is disabled when
  // disableIfNoHandler is set and no command handler exists.
  BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};
