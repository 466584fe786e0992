#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dialog.h"

// The page "皮肤设置" of the settings dialog: one radio button per installed skin (深海蓝 first)
// and the chosen skin's preview. The container reads the chosen name on OK.
class CDlgSetSkin : public CDialog {
 public:
  static constexpr UINT IDD = 255;
  static constexpr UINT kFirstSkinButton = 10001;
  static constexpr UINT kLastSkinButton = 10064;

  explicit CDlgSetSkin(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnPaint() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override {}
  void OnCancel() override {}

  const std::vector<std::string>& SkinNames() const { return m_names; }
  std::string m_strChosen;
  bool HasPreview() const { return !m_preview.IsNull(); }

 private:
  void LoadPreview(const std::string& name);

  std::vector<std::string> m_names;
  std::vector<std::unique_ptr<CButton>> m_buttons;
  CImage m_preview;
};
