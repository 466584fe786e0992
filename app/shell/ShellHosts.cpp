/*
 * Passes calls from the network and data layers on to the application and its main window. Most
 * window traffic is posted, so the caller does not wait for it to be handled, and it is dropped
 * while there is no main window handle. The status list stands apart: it keeps its own lines and
 * shown flag under one mutex.
 */
#include "app/shell/ShellHosts.h"

#include "app/frame/MainFrame.h"
#include "app/shell/StockApp.h"
#include "platform/ui/Wnd.h"

bool CShellConnectionHost::IsClosing() const { return m_app.IsClosing(); }

void CShellConnectionHost::ShowStatus(const std::string& text, int kind) {
  // The text is queued before the message is posted, so it is already there when the main window
  // handles the message.
  QueueStatusText(text, kind);
  PostSocketStatus(0, 0);
}

void CShellConnectionHost::PostSocketStatus(WPARAM wParam, LPARAM lParam) {
  PostToMainWindow(UM_SOCKET_STATUS, wParam, lParam);
}

void CShellConnectionHost::QueueStatusText(const std::string& text, int kind) {
  // kind is cut to eight bits: 255 survives, 256 would become 0.
  m_app.StatusTexts().PushStatusText(text, static_cast<std::uint8_t>(kind));
}

void CShellConnectionHost::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  if (HWND main = m_app.MainWindowHandle()) ::PostMessage(main, message, wParam, lParam);
}

// Window id 0 means no receiver, and the message is dropped.
void CShellConnectionHost::PostToWindow(WindowId window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window != 0) ::PostMessage(reinterpret_cast<HWND>(window), message, wParam, lParam);
}

// Without a main window the caller's keys stay as they are.
void CShellDataSocketHost::CollectSnapshotKeys(std::vector<std::uint32_t>& keys) {
  if (CMainFrame* frame = m_app.MainFrame()) frame->CollectSnapshotKeys(keys);
}

void CShellDataSocketHost::OnSessionStarted() {
  if (CMainFrame* frame = m_app.MainFrame()) frame->OnSessionStarted();
}

void CShellDataSocketHost::PostConnection(WPARAM wParam, LPARAM lParam) {
  if (HWND main = m_app.MainWindowHandle()) ::PostMessage(main, UM_CONNECTION, wParam, lParam);
}

void CShellDataSocketHost::ClearPreviousDay(std::uint32_t tradingDate) {
  m_app.ClearPreviousDay(static_cast<std::int32_t>(tradingDate));
}

void CShellStatusList::AddLine(const std::string& text, int) {
  std::lock_guard lock(m_mutex);
  // The new line goes in first and the trim follows: an eleventh line pushes out the oldest,
  // leaving ten.
  m_lines.push_back(text);
  while (m_lines.size() > 10) m_lines.pop_front();
}

void CShellStatusList::Clear() {
  std::lock_guard lock(m_mutex);
  m_lines.clear();
}

void CShellStatusList::ShowList(bool show) {
  std::lock_guard lock(m_mutex);
  m_shown = show;
}

// Returns a copy made under the lock, so the caller can walk through it while AddLine goes on.
std::deque<std::string> CShellStatusList::Lines() const {
  std::lock_guard lock(m_mutex);
  return m_lines;
}

bool CShellStatusList::Shown() const {
  std::lock_guard lock(m_mutex);
  return m_shown;
}

void CShellStocksPoster::PostStocksChanged() {
  if (HWND main = m_app.MainWindowHandle()) ::PostMessage(main, UM_STOCKS_CHANGED);
}
