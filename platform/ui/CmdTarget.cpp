/*
 * Routes commands by scanning a table of handlers in the order they were entered; the first
 * suitable entry decides. The same OnCmdMsg runs a command, asks whether one exists, or lets an
 * update handler set the state of a menu item. CCmdUI::DoUpdate drives the last two, and the
 * CCmdUI setters pass the result to the menu by position.
 */
#include "platform/ui/CmdTarget.h"

#include "platform/ui/Menu.h"

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  for (const Entry& e : m_commandMap) {
    if (nID < e.first || nID > e.last) continue;
    if (nCode == e.code && e.code != CN_COMMAND && e.command) {
      // A non-null pExtra turns the call into a question: TRUE is returned but nothing runs.
      if (pExtra == nullptr) e.command(nID);
      return TRUE;
    }
    if (nCode == CN_COMMAND && e.code == CN_COMMAND && e.command) {
      if (pExtra == nullptr) e.command(nID);
      return TRUE;
    }
    if (nCode == CN_UPDATE_COMMAND_UI && e.update) {
      auto* ui = static_cast<CCmdUI*>(pExtra);
      // Cleared before the handler runs. If the handler calls ContinueRouting, the result is FALSE
      // and the caller may ask another target; later entries here are not tried.
      ui->m_bContinueRouting = FALSE;
      e.update(ui);
      return !ui->m_bContinueRouting;
    }
  }
  return FALSE;
}

void CCmdTarget::OnCommandId(UINT id, std::function<void()> handler) {
  m_commandMap.push_back({CN_COMMAND, id, id, [h = std::move(handler)](UINT) { h(); }, {}});
}

// Both ends of the range are included, and the handler is given the id that came in.
void CCmdTarget::OnCommandRange(UINT first, UINT last, std::function<void(UINT)> handler) {
  m_commandMap.push_back({CN_COMMAND, first, last, std::move(handler), {}});
}

void CCmdTarget::OnUpdateCommandUI(UINT id, std::function<void(CCmdUI*)> handler) {
  m_commandMap.push_back({CN_UPDATE_COMMAND_UI, id, id, {}, std::move(handler)});
}

void CCmdTarget::OnUpdateCommandUIRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler) {
  m_commandMap.push_back({CN_UPDATE_COMMAND_UI, first, last, {}, std::move(handler)});
}

void CCmdTarget::OnControlNotify(UINT code, UINT id, std::function<void()> handler) {
  m_commandMap.push_back({static_cast<int>(code), id, id, [h = std::move(handler)](UINT) { h(); }, {}});
}

void CCmdUI::Enable(BOOL on) {
  if (m_pMenu != nullptr) m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
  // Set even without a menu, as DoUpdate reads it to learn whether a handler has chosen the state.
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
  if (m_pMenu != nullptr) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check != 0 ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(BOOL on) {
  if (m_pMenu == nullptr) return;
  m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_CHECKED : MF_UNCHECKED));
  m_pMenu->SetItemRadio(m_nIndex, on);
}

void CCmdUI::SetText(const std::string& text) {
  if (m_pMenu != nullptr) m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING, m_nID, text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
  if (m_nID == 0 || target == nullptr) return TRUE;
  m_bEnableChanged = FALSE;
  BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
  // A handler that called Enable and then ContinueRouting counts as unhandled, yet its choice is
  // kept.
  if (!handled && disableIfNoHandler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO probe;
    // The probe makes this a question only, so updating a menu does not run its commands.
    Enable(target->OnCmdMsg(m_nID, CN_COMMAND, &probe));
  }
  return handled;
}
