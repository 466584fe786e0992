/*
 * Shows the version and rights in a small box whose link button opens a fixed web address. The
 * constructor describes the layout and the link's command, and OnInitDialog centres the box and
 * places the focus.
 */
#include "app/navigation/DlgAbout.h"

#include <fmt/format.h>

#include "app/navigation/PageOpener.h"
#include "app/settings/AppSettings.h"
#include "platform/ui/controls/Button.h"

namespace {

constexpr char kMakerSite[] = "https://www.orvane.com.cn/";

}  // namespace

CDlgAbout::CDlgAbout(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("关于 Quotarium")
      .Size(200, 84)
      .Static(0, fmt::format("Quotarium 行情终端  版本 {}", kProgramVersionText), L::At(12, 10, 180, 10))
      .Static(0, "沪深 Level-2 行情与分析  版权所有 (C) Orvane", L::At(12, 26, 180, 10))
      .Control(L::At(12, 44, 110, 12),
               [this](CDialog& d, const CRect& r) {
                 return m_link.Create("www.orvane.com.cn", WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kLink);
               })
      .Button(IDOK, "确定", L::At(140, 62, 50, 14), BS_DEFPUSHBUTTON);
  OnCommandId(kLink, [] { OpenWebAddress(kMakerSite); });
}

BOOL CDlgAbout::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  // The keyboard starts on OK, so Enter closes the box rather than opening the site.
  if (CWnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
  // FALSE says the focus is already placed. TRUE would let the dialog code put it on the first tab
  // stop, the link.
  return FALSE;
}
