/*
 * Turns one class of a definition file into groups with items, and carries the user's choices
 * between a list and the window that holds the chosen conditions. SetData with kSetClass drops the
 * old groups and rebuilds them through BuildGroup, which reads the style, type and selection mode
 * stored just before. Choose reports a choice with UM_SEL_ADD, and FetchChosen asks for the
 * current choices with UM_SEL_GET. The list itself keeps no copy of them, just the group last
 * chosen in.
 */
#include "formula/smartsel/SelCond.h"

#include <cmath>
#include <cstdint>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/util/DiagnosisGrades.h"
#include "formula/smartsel/SelMessages.h"
#include "platform/ui/Dc.h"
#include "platform/ui/controls/MessageBox.h"
#include "skin/fonts/SharedFonts.h"

namespace {

// Toward zero, held within 32 bits (a value of an imported file may be any number).
std::int32_t Truncated(double v) {
  // Casting a double that does not fit 32 bits is undefined, so the range is tested first. The
  // negated comparison is also true for a NaN, which then gives 0.
  if (!(v > -2147483649.0)) return v < 0 ? INT32_MIN : 0;  // below the range, or not a number
  if (!(v < 2147483648.0)) return INT32_MAX;
  return static_cast<std::int32_t>(std::trunc(v));
}

std::unique_ptr<CSelCondItem> ItemOf(const CXGFilter& f) {
  auto item = std::make_unique<CSelCondItem>();
  item->text = f.name;
  // Comparison 3 with yszzt 1 packs to 3 * 16 + 1 = 49. The byte has room for four bits of each,
  // so higher bits of either are lost.
  item->op = static_cast<std::uint8_t>(static_cast<std::uint32_t>(f.op) * 16u + static_cast<std::uint32_t>(f.yszzt & 15));
  item->val1 = Truncated(f.val1);
  item->val2 = Truncated(f.val2);
  item->max = Truncated(f.max);
  item->min = Truncated(f.min);
  item->factor = f.fdbl;
  return item;
}

}  // namespace

CBlockSelCond::CBlockSelCond(IPanelPageNode* node, std::uint8_t index) : CBlockEx(node), m_nIndex(index) {
  m_borders[0] = 1;
  m_borders[1] = 1;
}

CBlockSelCond::~CBlockSelCond() = default;

LRESULT CBlockSelCond::OnHostMessage(WPARAM key, LPARAM value) {
  return SetData(static_cast<int>(key), reinterpret_cast<void*>(value));
}

int CBlockSelCond::SetData(int kind, void* data) {
  switch (kind) {
    case kSetClass: {
      if (data == nullptr) return -1;
      const auto& def = *static_cast<const CXGDefClass*>(data);
      // Frees the groups and items whose raw pointers Choose sends out, so a pointer kept from
      // before a reload dangles.
      m_groups.clear();
      m_nStyle = static_cast<std::uint8_t>(def.style);
      m_nClassType = static_cast<std::uint8_t>(def.type);
      m_strTitle = def.name;
      m_nTitleHeight = def.classH;
      m_nRowHeight = def.condH;
      m_nSpacing = def.spaceW;
      m_nSingle = static_cast<std::uint8_t>(def.selmode);
      // Runs last because BuildGroup copies m_nStyle, m_nClassType and m_nSingle into each group.
      for (const CXGCondition& condition : def.conditions) BuildGroup(def, condition);
      return 0;
    }
    case kSetNotifyTarget:
      if (data == nullptr) return 1;
      m_pNotifyTarget = static_cast<CWnd*>(data);
      return 0;
    case kSetStyle:
      if (data == nullptr) return 1;
      m_nStyle = *static_cast<const std::uint8_t*>(data);
      return 0;
    default: return 1;
  }
}

void CBlockSelCond::BuildGroup(const CXGDefClass& def, const CXGCondition& condition) {
  auto group = std::make_unique<CSelCondGroup>();
  // A scope class keeps all 32 bits, since its id is tested against categoryFlags below. Other
  // classes drop the high half: 0x10005 becomes 5.
  group->id = def.type == 1 ? condition.id : (condition.id & 0xFFFF);
  group->name = condition.name;
  group->type = m_nClassType;
  group->style = m_nStyle;
  group->single = m_nSingle;
  group->status = static_cast<std::uint8_t>(condition.status);
  group->showType = condition.showType;
  // Groups of another style are stored without items; for style 1 IsChosen accordingly matches on
  // the group name alone.
  if (m_nStyle == 2) {
    if (def.type == 2 || (condition.name == "市场" && def.type != 3)) {
      for (const CXGFilter& f : condition.filters) group->items.push_back(ItemOf(f));
    } else if (def.type == 1) {
      // The boards of the group's category, from the goods table.
      CGoodsTable& table = GoodsTable();
      // Held for the whole pass, because the records are read through pointers into the table. The
      // items take copies of what they need.
      table.Lock().LockShared();
      for (std::size_t i = 0; i < table.GetCount(); ++i) {
        const CGoods* goods = table.GetAt(i);
        if (goods == nullptr || (goods->categoryFlags & static_cast<std::uint32_t>(group->id)) == 0) continue;
        auto item = std::make_unique<CSelCondItem>();
        item->text = goods->GetName();
        // Keeps the remainder of the id: 2001005 gives 1005.
        item->val1 = static_cast<std::int32_t>(goods->GetId() % 2000000);
        group->items.push_back(std::move(item));
      }
      table.Lock().UnlockShared();
    } else if (def.type == 3) {
      for (const auto& [text, number] : DiagnosisGradeMap().Entries()) {
        auto item = std::make_unique<CSelCondItem>();
        item->text = text;
        // In the packing of ItemOf this is comparison 4 with flag 0; the grade's number is the
        // value compared with.
        item->op = 0x40;
        item->val1 = number;
        group->items.push_back(std::move(item));
      }
    }
  }
  m_groups.push_back(std::move(group));
}

BOOL CBlockSelCond::IsChosen(const std::vector<CXGCondItem>& chosen, const std::string& group,
                             const std::string& item) const {
  if (m_nCurGroup == -1) return FALSE;
  for (const CXGCondItem& c : chosen)
    if (c.condition == group && (m_nStyle == 1 || c.filter == item)) return TRUE;
  return FALSE;
}

CWnd* CBlockSelCond::NotifyTarget() const { return m_pNotifyTarget != nullptr ? m_pNotifyTarget : GetParent(); }

std::vector<CXGCondItem> CBlockSelCond::FetchChosen() const {
  std::vector<CXGCondItem> chosen;
  // SendMessage returns after the target has handled the message, so it may fill this local vector
  // through its address. Without a live window the result is empty.
  if (CWnd* target = NotifyTarget(); target != nullptr && target->GetSafeHwnd() != nullptr)
    target->SendMessage(UM_SEL_GET, reinterpret_cast<WPARAM>(&chosen), 0);
  return chosen;
}

bool CBlockSelCond::Choose(int group, CSelCondItem* item) {
  // Set before the checks, so the group becomes current even when the choice is refused or no
  // window is there to take it.
  m_nCurGroup = group;
  CWnd* target = NotifyTarget();
  if (target == nullptr || target->GetSafeHwnd() == nullptr || group < 0 ||
      group >= static_cast<int>(m_groups.size()))
    return false;
  const LRESULT answer = target->SendMessage(UM_SEL_ADD, reinterpret_cast<WPARAM>(m_groups[group].get()),
                                             reinterpret_cast<LPARAM>(item));
  // Any answer but 0 counts as a refusal and brings up the message.
  if (answer == 0) return true;
  MessageBox(this, kTooManyConditions, "", MB_OK);
  return false;
}

CFont* CBlockSelCond::ListFont() { return SharedFonts().Font(CSharedFonts::kTextFont); }

int CBlockSelCond::ListFontHeight() {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = dc.SelectObject(ListFont());
  const int h = dc.GetTextExtent("国").cy;
  // The shared font must be out of the DC before the DC is destroyed.
  dc.SelectObject(old);
  return h;
}
