/*
 * Turns a scroll code into a target line by plain arithmetic on the caller's values; nothing is
 * clamped, so a line up from 0 gives -1.
 */
#include "skin/scrollbar/ScrollCode.h"

#include "platform/ui/controls/RangeCtrls.h"
#include "skin/scrollbar/ScrollBarWnd.h"

std::optional<int> ScrollCodeTarget(UINT code, UINT pos, CWnd* bar, int current, int page, int last) {
  switch (code) {
    case SB_LINEUP: return current - 1;
    case SB_LINEDOWN: return current + 1;
    case SB_PAGEUP: return current - page;
    case SB_PAGEDOWN: return current + page;
    case SB_THUMBTRACK: {
      // The message carries just 16 bits of the position, so a skinned bar is asked for its full
      // value; another or a null bar leaves pos.
      auto* scrollBar = dynamic_cast<CScrollBarWnd*>(bar);
      return scrollBar != nullptr ? scrollBar->GetScrollPos() : static_cast<int>(pos);
    }
    case SB_TOP: return 0;
    case SB_BOTTOM: return last;
    default: return std::nullopt;
  }
}
