/*
 * Lets the user recolour the items of a colour scheme and choose a font size. The selected row of
 * the item list is the index into m_colors; swatch clicks and the colour chooser change that entry
 * and raise m_bModified. SaveScheme writes the table only when that flag is set, and it has to run
 * before LoadColorScheme replaces the table. The scheme combo also takes typed names, which pass
 * through TakeTypedScheme when it loses focus or on OK.
 */
#include "skin/dialogs/DlgColorScheme.h"

#include <QComboBox>

#include <iterator>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/FileDialog.h"
#include "skin/core/SkinManager.h"

namespace {

// The position is the meaning: entry i names m_colors[i]. The assertion below checks only the
// count, so a swapped pair would compile and recolour the wrong item.
constexpr const char* kItemNames[] = {
    "背景",         "高亮度背景",   "系统提示",     "系统文字",     "画面外框",     "小边框",       "股票名称",
    "股票代码",     "数值说明",     "日期时间",     "报价-标题",    "报价-上涨",    "报价-平盘",    "报价-下跌",
    "报价-总手",    "报价-现手",    "报价-金额",    "即时图-价格",  "即时图-均价",  "即时图-量比",  "图形-文字",
    "图形-坐标",    "图形-阳线",    "图形-阴线",    "图形-美国线",  "图形-临界线",  "图形-画线",    "指标线1",
    "指标线2",      "指标线3",      "指标线4",      "指标线5",      "指标线6",      "指标线7",      "指标线8",
    "指标线9",      "指标线10",     "指标线11",     "指标线12",     "指标线13",     "指标线14",     "指标线15",
    "工具条-背景",  "工具条-边框",  "工具条-文字",  "工具条-高亮文字", "Quorvin图-红色", "Quorvin图-蓝色",
    "选中字高亮",   "选中字高亮特殊", "边框线1",    "边框线2",      "非主题背景下字色", "Title颜色",
    "非主背景边框线1", "非主背景边框线2", "报表标题背景色", "灰色按钮常态字颜色", "价格线渐变的起始色",
    "价格线渐变的结束色", "输入框背景色", "主窗体背景渐变的起始色", "主窗体背景渐变的结束色", "窗体的框颜色"};
static_assert(std::size(kItemNames) == kColorSchemeSize);

// Null when the control has no widget or it is not a QComboBox; both helpers below handle that.
QComboBox* ComboBox(const CComboBox& combo) { return qobject_cast<QComboBox*>(combo.GetWidget()); }

std::string ComboText(const CComboBox& combo) {
  QComboBox* box = ComboBox(combo);
  return box != nullptr ? box->currentText().toStdString() : std::string();
}

// The index of the first entry that starts with text, -1 for none.
int FindStarting(const CComboBox& combo, const std::string& text) {
  // Qt compares without regard to case unless Qt::MatchCaseSensitive is given, so "blue" finds
  // "BlueSky".
  QComboBox* box = ComboBox(combo);
  return box != nullptr ? box->findText(QString::fromStdString(text), Qt::MatchStartsWith) : -1;
}

}  // namespace

const char* CDlgColorScheme::ItemName(int index) {
  return index >= 0 && index < kColorSchemeSize ? kItemNames[index] : "";
}

CDlgColorScheme::CDlgColorScheme(CWnd* parent) : CDialog(IDD, parent) {
  COLORREF palette[kPaletteSize];
  InitColorPalette16(palette);
  // The swatches get their colours before any window exists; OnSelchangeItemList later compares
  // the items with them.
  for (int i = 0; i < kSwatchCount; ++i) m_swatches[static_cast<std::size_t>(i)].m_color = palette[i];
  using L = CDialogLayout;
  Layout().Caption("外观设置").Size(270, 190);
  Layout().Static(0xFFFF, "系统配色方案", L::At(10, 10, 60, 10));
  Layout().Combo(kSchemeCombo, L::At(70, 8, 110, 80), CBS_DROPDOWN, &m_schemeCombo);
  // The list is made by a callback with the dialog's own m_itemList, once the layout supplies the
  // parent and the rectangle.
  Layout().Control(L::At(10, 26, 120, 150), [this](CDialog& d, const CRect& r) {
    return m_itemList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY, r, &d, kItemList);
  });
  Layout().Button(0xFFFF, "颜色", L::At(140, 26, 120, 92), BS_GROUPBOX);
  // Four swatches to a row: number 5 falls in column 1, row 1, at x = 150 + 27 = 177 and y = 40 +
  // 18 = 58.
  for (int i = 0; i < kSwatchCount; ++i)
    Layout().Button(kFirstSwatch + static_cast<UINT>(i), "", L::At(150 + (i % 4) * 27, 40 + (i / 4) * 18, 22, 14),
                    BS_OWNERDRAW, &m_swatches[static_cast<std::size_t>(i)]);
  Layout().Button(kOtherColor, "其它", L::At(190, 8, 50, 14));
  // WS_GROUP here and on the OK button bounds the radio group, and the ids run on from
  // kFirstFontRadio. DDX_Radio relies on this to turn the choice into 0, 1 or 2 in m_nFontType,
  // with -1 for none.
  Layout().Button(kFirstFontRadio, "小字体", L::At(145, 126, 40, 10), BS_AUTORADIOBUTTON | WS_GROUP);
  Layout().Button(kFirstFontRadio + 1, "大字体", L::At(185, 126, 40, 10), BS_AUTORADIOBUTTON);
  Layout().Button(kFirstFontRadio + 2, "超大字体", L::At(225, 126, 44, 10), BS_AUTORADIOBUTTON);
  Layout().Button(IDOK, "确认", L::At(150, 162, 50, 14), BS_DEFPUSHBUTTON | WS_GROUP);
  Layout().Button(IDCANCEL, "取消", L::At(208, 162, 50, 14));
}

BOOL CDlgColorScheme::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < kColorSchemeSize; ++i) m_itemList.AddString(kItemNames[i]);
  m_itemList.SetCurSel(0);
  m_schemeCombo.AddString(GetSkinManager()->GetCurrentSkinName());
  m_schemeCombo.SetCurSel(0);
  // A scheme name set by the caller wins if the combo holds it exactly; otherwise the current
  // skin's name, selected above, stays.
  const int named = m_schemeCombo.FindStringExact(-1, m_strScheme);
  if (named >= 0) m_schemeCombo.SetCurSel(named);
  // Does nothing unless m_bModified was already set; it comes before the load that overwrites
  // m_colors.
  SaveScheme();
  if (m_schemeCombo.GetCurSel() >= 0) {
    m_strScheme = m_schemeCombo.GetLBText(m_schemeCombo.GetCurSel());
    LoadColorScheme(m_strScheme, m_colors.data());
    OnSelchangeItemList();
  }
  return TRUE;
}

void CDlgColorScheme::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kSchemeCombo, m_schemeCombo);
  DDX_Control(dx, kItemList, m_itemList);
  DDX_Radio(dx, kFirstFontRadio, m_nFontType);
  for (int i = 0; i < kSwatchCount; ++i) DDX_Control(dx, kFirstSwatch + i, m_swatches[static_cast<std::size_t>(i)]);
}

BOOL CDlgColorScheme::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id >= kFirstSwatch && id < kFirstSwatch + kSwatchCount && code == BN_CLICKED) {
    OnSwatchClicked(static_cast<int>(id - kFirstSwatch));
    return TRUE;
  }
  if (id == kItemList && code == LBN_SELCHANGE) OnSelchangeItemList();
  else if (id == kSchemeCombo && code == CBN_SELCHANGE) OnSelchangeSchemeCombo();
  else if (id == kSchemeCombo && code == CBN_KILLFOCUS) OnKillfocusSchemeCombo();
  else if (id == kOtherColor && code == BN_CLICKED) OnOtherColor();
  else return CDialog::OnCommand(wParam, lParam);
  return TRUE;
}

// Keeps at most one swatch marked, with m_nHighlight as its index or -1 for none. The old mark is
// cleared before the new one is set, and a swatch without a window changes its flag but is not
// redrawn.
void CDlgColorScheme::SetHighlight(int swatch) {
  if (swatch == m_nHighlight) return;
  if (m_nHighlight >= 0) {
    CColorSwatchButton& old = m_swatches[static_cast<std::size_t>(m_nHighlight)];
    old.m_bSample = FALSE;
    if (old.GetSafeHwnd() != nullptr) old.Invalidate();
  }
  m_nHighlight = swatch;
  if (swatch >= 0) {
    CColorSwatchButton& now = m_swatches[static_cast<std::size_t>(swatch)];
    now.m_bSample = TRUE;
    if (now.GetSafeHwnd() != nullptr) now.Invalidate();
  }
}

void CDlgColorScheme::OnSelchangeItemList() {
  const int item = m_itemList.GetCurSel();
  if (item < 0 || item >= kColorSchemeSize) return;
  // The first swatch of equal colour is marked; if none matches, -1 removes the mark. An item
  // coloured through the chooser may well have no swatch.
  int found = -1;
  for (int i = 0; i < kSwatchCount && found < 0; ++i)
    if (m_swatches[static_cast<std::size_t>(i)].m_color == m_colors[static_cast<std::size_t>(item)]) found = i;
  SetHighlight(found);
}

void CDlgColorScheme::OnSwatchClicked(int index) {
  if (index < 0 || index >= kSwatchCount || index == m_nHighlight) return;
  const int item = m_itemList.GetCurSel();
  if (item < 0 || item >= kColorSchemeSize) return;
  // Only the table in memory changes here; the file waits for SaveScheme.
  m_bModified = TRUE;
  m_colors[static_cast<std::size_t>(item)] = m_swatches[static_cast<std::size_t>(index)].m_color;
  SetHighlight(index);
}

void CDlgColorScheme::OnOtherColor() {
  const int item = m_itemList.GetCurSel();
  if (item < 0 || item >= kColorSchemeSize) return;
  // The chooser needs 16 custom colours and may write to them, so it gets a copy and the swatches
  // keep theirs.
  COLORREF custom[kSwatchCount];
  for (int i = 0; i < kSwatchCount; ++i) custom[i] = m_swatches[static_cast<std::size_t>(i)].m_color;
  CColorDialog chooser(m_colors[static_cast<std::size_t>(item)], CC_RGBINIT | CC_FULLOPEN, this);
  chooser.m_cc.lpCustColors = custom;
  // Cancelling leaves both the colour and m_bModified as they were.
  if (chooser.DoModal() != IDOK) return;
  m_colors[static_cast<std::size_t>(item)] = chooser.GetColor();
  m_bModified = TRUE;
}

void CDlgColorScheme::OnSelchangeSchemeCombo() {
  // Edits made under the previous selection are saved first, since the load below overwrites them
  // in m_colors.
  SaveScheme();
  m_strScheme = ComboText(m_schemeCombo);
  LoadColorScheme(m_strScheme, m_colors.data());
  OnSelchangeItemList();
}

// With the one entry "Blue", typing "Bl" selects "Blue" and returns FALSE, while "Green" is added
// and returns TRUE. Selecting the entry first matters, because OnSelchangeSchemeCombo reads the
// name back from the combo's text.
BOOL CDlgColorScheme::TakeTypedScheme() {
  const std::string text = ComboText(m_schemeCombo);
  // An empty text would count as the start of the first entry and select it.
  if (text.empty()) return FALSE;
  const bool add = FindStarting(m_schemeCombo, text) < 0;
  const int index = add ? m_schemeCombo.AddString(text) : FindStarting(m_schemeCombo, text);
  m_schemeCombo.SetCurSel(index);
  OnSelchangeSchemeCombo();
  // Set after the switch: set earlier, it would make the SaveScheme inside OnSelchangeSchemeCombo
  // write the previous colours even if unedited. Now the new scheme's colours are written at the
  // next save.
  if (add) m_bModified = TRUE;
  return add;
}

void CDlgColorScheme::OnKillfocusSchemeCombo() { TakeTypedScheme(); }

void CDlgColorScheme::OnOK() {
  const std::string text = ComboText(m_schemeCombo);
  // Enter can confirm while the combo still has the focus, so a new name is taken in here before
  // saving. A name that already matches an entry is not loaded again, which would replace the
  // colours in m_colors.
  if (!text.empty() && FindStarting(m_schemeCombo, text) < 0) TakeTypedScheme();
  SaveScheme();
  CDialog::OnOK();
}

void CDlgColorScheme::SaveScheme() {
  if (m_bModified) SaveColorSchemeFile(m_colors.data());
}
