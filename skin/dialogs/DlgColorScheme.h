#pragma once

#include <array>
#include <string>

#include "core/util/ColorScheme.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/ListBox.h"
#include "skin/controls/ColorSwatchButton.h"

// The appearance dialog "外观设置": edits the 64 colours of the current skin's colour scheme with
// 16 swatches or the colour chooser, and picks one of three font sizes. OK writes the edited
// colours to the skin's colour file when anything changed; the caller applies the result.
class CDlgColorScheme : public CDialog {
 public:
  static constexpr UINT IDD = 181;
  static constexpr UINT kSchemeCombo = 1171;
  static constexpr UINT kItemList = 1172;
  static constexpr UINT kOtherColor = 1173;
  static constexpr UINT kFirstSwatch = 1190;
  static constexpr UINT kFirstFontRadio = 1008;
  static constexpr int kSwatchCount = 16;

  explicit CDlgColorScheme(CWnd* parent = nullptr);

  // The names of the colour items, in table order.
  static const char* ItemName(int index);

  int m_nFontType = -1;
  std::string m_strScheme;
  std::array<COLORREF, kColorSchemeSize> m_colors{};
  std::array<CColorSwatchButton, kSwatchCount> m_swatches;
  BOOL m_bModified = FALSE;
  int m_nHighlight = -1;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  void OnSelchangeItemList();
  void OnSelchangeSchemeCombo();
  void OnKillfocusSchemeCombo();
  void OnOtherColor();
  // A click on swatch index (0-15).
  void OnSwatchClicked(int index);
  void SaveScheme();

  CComboBox m_schemeCombo;
  CListBox m_itemList;

 private:
  void SetHighlight(int swatch);
  // Adds a typed scheme name no entry starts with, selects it and loads it; TRUE when added.
  BOOL TakeTypedScheme();
};
