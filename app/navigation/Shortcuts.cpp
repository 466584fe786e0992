#include "app/navigation/Shortcuts.h"

#include <cstdlib>

#include "app/navigation/KeyboardSearch.h"
#include "app/navigation/PageOpener.h"
#include "app/pages/view/SplitView.h"
#include "app/pages/view/StockBaseView.h"
#include "core/boards/Board.h"
#include "core/util/Period.h"
#include "net/protocol/DataSocketHost.h"
#include "panels/base/BlockWnd.h"
#include "platform/ui/View.h"

namespace {

bool InRange(const std::string& text, const char* low, const char* high) {
  return text.size() == 2 && text >= low && text <= high;
}

bool IsListCode(const std::string& t) {
  if (t == "IF" || t == "06" || t == "60" || t == "180" || t == "30" || t == "630" || t == "999" || t == "shindex#" ||
      t == "szindex#" || t == "totalindex#")
    return true;
  if (t.size() == 1) return (t[0] >= '0' && t[0] <= '9') || t[0] == '.' || t[0] == '/';
  return InRange(t, "21", "28") || InRange(t, "61", "69") || t == "6." || t == "6/";
}

bool IsRankingCode(const std::string& t) { return InRange(t, "81", "89") || InRange(t, "31", "33") || t == "830"; }

void OpenCodePage(int page, const std::string& code, IShortcutHost& host) {
  host.OpenPage(CPageOpener::PagePath(page), 0, nullptr, nullptr, true);
  auto* view = dynamic_cast<CStockBaseView*>(host.ActiveView());
  if (view != nullptr && view->m_pActivePanel != nullptr) view->m_pActivePanel->OnWizardCommand(1, code);
}

}  // namespace

int ShortcutRule(const std::string& t) {
  if (t == "LO") return 1;
  if (t == "LOGIN") return 2;
  if (IsListCode(t)) return 3;
  if (IsRankingCode(t)) return 4;
  if (InRange(t, "01", "10")) return 5;
  if (InRange(t, "71", "79")) return 6;
  return 7;
}

void RunShortcut(int kind, const std::string& text, IShortcutHost& host) {
  if (kind == 1) {
    switch (ShortcutRule(text)) {
      case 1: host.PostToMainWindow(UM_CONNECTION, 2, 1); return;
      case 2: host.PostToMainWindow(UM_CONNECTION, 0, 1); return;
      case 3: OpenCodePage(555, text, host); return;
      case 4: OpenCodePage(777, text, host); return;
      case 5: {
        const int value = std::atoi(text.c_str());
        if (value == 3 || value == 4) {
          LastChartKind() = 2;
          LastChartPeriod() = 0;
          const std::int32_t index = value == 3 ? 1 : 1399001;
          CBoard indices;
          indices.SetSystemType(0);
          indices.Load();
          host.OpenPage(CPageOpener::PagePath(333), 3, &index, &indices, true);
        } else if (CView* view = host.ActiveView()) {
          view->SendMessage(WM_KEYDOWN, static_cast<WPARAM>(111 + value), 0);
        }
        return;
      }
      case 6: host.PostToMainWindow(WM_COMMAND, static_cast<WPARAM>(50101 + (text[1] - '0')), 0); break;
      default: break;
    }
  }
  if (auto* view = dynamic_cast<CSplitView*>(host.ActiveView())) view->OnWizardCommand(kind, text);
}

void OnWizardGo(const CKeyboardSearch& boxSearch, IShortcutHost& host) {
  const CKeyboardMatch& match = boxSearch.GetCurrent();
  RunShortcut(match.kind, match.key, host);
}
