#include "app/settings/dialogs/DlgSetSkin.h"

#include <algorithm>

#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "platform/ui/Dc.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

CDlgSetSkin::CDlgSetSkin(CWnd* parent) : CDialog(IDD, parent) {
  m_dialogStyle = WS_CHILD | DS_CONTROL;
  Layout().Size(336, 150);
  CSkinManager* skins = GetSkinManager();
  skins->EnumSkins();
  for (int i = 0; i < skins->GetSkinCount(); ++i) m_names.push_back(skins->GetSkinName(i));
  const auto first = std::find(m_names.begin(), m_names.end(), kDefaultSkinName);
  if (first != m_names.end()) std::rotate(m_names.begin(), first, first + 1);
}

BOOL CDlgSetSkin::OnInitDialog() {
  CDialog::OnInitDialog();
  m_buttons.clear();
  const std::string current = GetSkinManager()->GetCurrentSkinName();
  for (std::size_t i = 0; i < m_names.size(); ++i) {
    auto button = std::make_unique<CButton>();
    const int y = 30 + 30 * static_cast<int>(i);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    button->Create(m_names[i], style, CRect(30, y, 150, y + 20), this, kFirstSkinButton + static_cast<UINT>(i));
    button->SetFont(SharedFonts().Font(CSharedFonts::kTextFont));
    if (m_names[i] == current) {
      button->SetCheck(BST_CHECKED);
      m_strChosen = current;
      LoadPreview(current);
    }
    m_buttons.push_back(std::move(button));
  }
  return TRUE;
}

void CDlgSetSkin::LoadPreview(const std::string& name) {
  const std::string path = GetSkinManager()->IsFolderMode()
                               ? JoinPath(GetProgramFolder(), "Skin/" + name + "/DemoPic.png")
                               : JoinPath(GetProgramFolder(), "Skin/Common/" + name + ".png");
  m_preview.Destroy();
  m_preview.Load(path);
}

BOOL CDlgSetSkin::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) != BN_CLICKED || id < kFirstSkinButton || id >= kFirstSkinButton + m_names.size())
    return CDialog::OnCommand(wParam, lParam);
  // Only the first 64 skins can be chosen.
  if (id > kLastSkinButton) return TRUE;
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    m_buttons[i]->SetCheck(kFirstSkinButton + i == id ? BST_CHECKED : BST_UNCHECKED);
  m_strChosen = m_names[id - kFirstSkinButton];
  if (HasPreview()) {
    LoadPreview(m_strChosen);
    Invalidate();
  }
  return TRUE;
}

void CDlgSetSkin::OnPaint() {
  CPaintDC dc(this);
  if (!m_preview.IsNull()) m_preview.Draw(&dc, 180, 10);
}
