// The tab bar's settings record and its layout-edit menu.
#include <algorithm>

#include "core/streams/Buffer.h"
#include "core/streams/BufferNumbers.h"
#include "panels/tabbar/BlockTab.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"

namespace {

constexpr std::uint16_t kTabRecordVersion = 2;
enum : UINT {
  kCmdAddTab = 58103,
  kCmdEditTab = 58104,
  kCmdPageMode = 58105,
  kCmdIndicatorMode = 58106,
  kCmdRadioMode = 58107,
  kCmdBigSize = 58108,
  kCmdNormalSize = 58109,
  kCmdLeftSpacing = 58110,
  kCmdDeleteTab = 58112,
};

ITabDialog g_noDialog;
ITabDialog* g_pTabDialog = &g_noDialog;

}  // namespace

void SetTabDialog(ITabDialog* dialog) { g_pTabDialog = dialog != nullptr ? dialog : &g_noDialog; }

void CBlockTab::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(kTabRecordVersion);
  buffer.WriteByte(m_nMode);
  auto count = [](const auto& group) { return static_cast<std::uint32_t>(group.size()); };
  if (m_nMode == kPageMode || m_nMode == kInfoMode) {
    buffer.WriteInt(count(m_pageTabs));
    for (const auto& tab : m_pageTabs) {
      buffer.WriteInt(static_cast<std::uint32_t>(tab->state));
      buffer.WriteInt(static_cast<std::uint32_t>(tab->pageId));
      buffer.WriteShort(tab->shownField);
      buffer.WriteString(tab->caption);
    }
  }
  if (m_nMode == kPageMode) {
    buffer.WriteInt(count(m_boardTabs));
    for (const auto& tab : m_boardTabs) {
      buffer.WriteInt(static_cast<std::uint32_t>(tab->state));
      buffer.WriteInt(static_cast<std::uint32_t>(tab->wndId));
      buffer.WriteShort(tab->shownField);
      buffer.WriteString(tab->caption);
    }
    buffer.WriteInt(static_cast<std::uint32_t>(m_nBoardCurrent));
  } else if (m_nMode != kInfoMode) {
    buffer.WriteInt(count(m_optionTabs));
    for (const auto& tab : m_optionTabs) {
      buffer.WriteInt(static_cast<std::uint32_t>(tab->state));
      buffer.WriteShort(tab->shownField);
      buffer.WriteString(tab->caption);
    }
    buffer.WriteInt(static_cast<std::uint32_t>(m_nSelectedCount));
    buffer.WriteInt(static_cast<std::uint32_t>(m_nLastSelected));
    buffer.WriteInt(static_cast<std::uint32_t>(m_nRadioCurrent));
  }
  buffer.WriteByte(m_nSize);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nLeftSpacing));
}

int CBlockTab::LoadState(CBuffer& buffer, int key) {
  const int base = CBlockWnd::LoadState(buffer, key);
  if (base != 0) return base;
  try {
    const std::uint16_t version = buffer.ReadShort();
    m_nMode = buffer.ReadByte();
    if (m_nMode == kPageMode || m_nMode == kInfoMode) {
      const std::int32_t n = ReadI32(buffer);
      for (std::int32_t i = 0; i < n; ++i) {
        auto tab = std::make_unique<CTabItem>(CTabItem::kPageTab);
        tab->state = ReadI32(buffer);
        tab->pageId = ReadI32(buffer);
        if (version >= 2) tab->shownField = buffer.ReadShort();
        buffer.ReadString(tab->caption);
        if (m_nMode == kInfoMode) {
          tab->state &= CTabItem::kSelected;
          if (tab->state != 0) m_nInfoCurrent = static_cast<int>(m_pageTabs.size());
        } else {
          tab->state &= ~CTabItem::kHovered;
        }
        AddItem(tab.release());
      }
    }
    if (m_nMode == kPageMode) {
      const std::int32_t m = ReadI32(buffer);
      for (std::int32_t j = 0; j < m; ++j) {
        auto tab = std::make_unique<CTabItem>(CTabItem::kBoardTab);
        tab->state = ReadI32(buffer) & ~CTabItem::kHovered;
        tab->wndId = ReadI32(buffer);
        if (version >= 2) tab->shownField = buffer.ReadShort();
        buffer.ReadString(tab->caption);
        m_boardTabs.push_back(std::move(tab));
      }
      m_nBoardCurrent = ReadI32(buffer);
    } else if (m_nMode != kInfoMode) {
      const std::int32_t k = ReadI32(buffer);
      for (std::int32_t i = 0; i < k; ++i) {
        auto tab = std::make_unique<CTabItem>(CTabItem::kOptionTab);
        tab->state = ReadI32(buffer) & ~CTabItem::kHovered;
        if (version >= 2) tab->shownField = buffer.ReadShort();
        buffer.ReadString(tab->caption);
        m_optionTabs.push_back(std::move(tab));
      }
      m_nSelectedCount = ReadI32(buffer);
      m_nLastSelected = ReadI32(buffer);
      m_nRadioCurrent = ReadI32(buffer);
    }
    m_nSize = buffer.ReadByte();
    m_nLeftSpacing = ReadI32(buffer);
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -1;
  }
  return 0;
}

BOOL CBlockTab::BuildContextMenu(CMenu* menu, int x, int y) {
  if (!g_bLayoutEdit) return FALSE;
  m_nMenuHit = HitTest(x, y);
  menu->AppendMenu(MF_STRING, kCmdAddTab, "添加按钮");
  menu->AppendMenu(MF_STRING, kCmdEditTab, "编辑按钮");
  menu->AppendMenu(MF_STRING, kCmdDeleteTab, "删除按钮");
  menu->AppendMenu(MF_STRING, kCmdPageMode, "版面tab");
  menu->AppendMenu(MF_STRING, kCmdIndicatorMode, "指标tab");
  menu->AppendMenu(MF_STRING, kCmdRadioMode, "单选tab");
  menu->AppendMenu(MF_STRING, kCmdBigSize, "大尺寸");
  menu->AppendMenu(MF_STRING, kCmdNormalSize, "正常尺寸");
  menu->AppendMenu(MF_STRING, kCmdLeftSpacing, "左边间隔");
  return CBlockWnd::BuildContextMenu(menu, x, y) || TRUE;
}

void CBlockTab::AddTabFromDialog() {
  CTabDialogData data;
  if (!g_pTabDialog->EditTab(this, data, false) || data.level < 0) return;
  auto* tab = new CTabItem(data.level);
  tab->caption = data.caption;
  tab->shownField = static_cast<std::uint16_t>(data.shownId & 0xffff);
  tab->stockId = m_nStockId;
  if (m_nMode == kPageMode) {
    if (data.pageId > 0 && data.level == 0)
      tab->pageId = data.pageId;
    else if (data.wndId != 0 && data.level == 1)
      tab->wndId = data.wndId;
    if (data.state & CTabItem::kSelected) tab->state |= CTabItem::kSelected;
  }
  AddItem(tab);
  LayoutGroups();
}

void CBlockTab::EditTabFromDialog() {
  CTabItem* tab = ItemOfHit(m_nMenuHit);
  if (tab == nullptr) return;
  CTabDialogData data{tab->caption, tab->kind, tab->pageId, tab->wndId, tab->state, tab->shownField, m_nLeftSpacing};
  if (!g_pTabDialog->EditTab(this, data, false)) return;
  tab->caption = data.caption;
  tab->wndId = data.wndId;
  tab->pageId = data.pageId;
  tab->kind = data.level;
  tab->state = data.state;
  tab->shownField = static_cast<std::uint16_t>(data.shownId & 0xffff);
  tab->stockId = m_nStockId;
}

BOOL CBlockTab::OnMenuCommand(UINT id, int extra) {
  auto resize = [this](std::uint8_t size) {
    m_nSize = size;
    RecalcLayout();
    if (GetSafeHwnd() != nullptr) {
      Invalidate(TRUE);
      UpdateWindow();
    }
  };
  switch (id) {
    case kCmdAddTab: AddTabFromDialog(); return TRUE;
    case kCmdEditTab: EditTabFromDialog(); return TRUE;
    case kCmdDeleteTab: {
      auto erase = [](std::vector<std::unique_ptr<CTabItem>>& group, int i) {
        if (i >= 0 && i < static_cast<int>(group.size())) group.erase(group.begin() + i);
      };
      if (m_nMenuHit >= 200)
        erase(m_optionTabs, m_nMenuHit - 200);
      else if (m_nMenuHit >= 100)
        erase(m_boardTabs, m_nMenuHit - 100);
      else
        erase(m_pageTabs, m_nMenuHit);
      return TRUE;
    }
    case kCmdPageMode: m_nMode = kPageMode; return TRUE;
    case kCmdIndicatorMode: m_nMode = kIndicatorMode; return TRUE;
    case kCmdRadioMode: m_nMode = kRadioMode; return TRUE;
    case kCmdBigSize: resize(1); return TRUE;
    case kCmdNormalSize: resize(0); return TRUE;
    case kCmdLeftSpacing: {
      CTabDialogData data;
      data.leftSpacing = m_nLeftSpacing;
      if (g_pTabDialog->EditTab(this, data, true)) m_nLeftSpacing = data.leftSpacing;
      RecalcLayout();
      return TRUE;
    }
    default: return CBlockWnd::OnMenuCommand(id, extra);
  }
}

BOOL CBlockTab::OnUpdateCmdUI(CCmdUI* cmdUI) {
  cmdUI->Enable(TRUE);
  switch (cmdUI->m_nID) {
    case kCmdPageMode: cmdUI->SetCheck(m_nMode == kPageMode); break;
    case kCmdIndicatorMode: cmdUI->SetCheck(m_nMode == kIndicatorMode); break;
    case kCmdRadioMode: cmdUI->SetCheck(m_nMode == kRadioMode); break;
    case kCmdBigSize: cmdUI->SetCheck(m_nSize == 1); break;
    case kCmdNormalSize: cmdUI->SetCheck(m_nSize == 0); break;
    default: break;
  }
  return TRUE;
}
