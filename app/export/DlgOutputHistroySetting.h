#pragma once

#include <string>
#include <vector>

#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/RangeCtrls.h"

class CGoods;

// "历史数据导出": a quote list's stocks as text files of their locally held bars, with the list's
// columns ("开始导出") or the fixed indicator columns ("固定指标生成").
class CDlgOutputHistroySetting : public CDialog {
 public:
  static constexpr UINT IDD = 244;
  enum : UINT {
    kStart = 1045,
    kEnd = 1046,
    kFolder = 1047,
    kPeriod = 1096,
    kProgress = 1097,
    kChooseFolder = 1069,
    kExport = 1078,
    kFixed = 1098,
    kQuit = 1099,
  };

  // The list's stocks and its comma-terminated column titles and names.
  CDlgOutputHistroySetting(std::vector<CGoods*> stocks, std::string titles, std::string names, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  void OnChooseFolder();
  // The number of files written, −1 when the folder or the dates were refused.
  int OnExport();
  int OnFixed();

  std::uint32_t m_start = 0;
  std::uint32_t m_end = 0;
  std::string m_folder;

 private:
  void OnPeriodChanged();
  bool TakeFolder();
  template <class Write>
  int ForEachStock(Write write);

  std::vector<CGoods*> m_stocks;
  std::string m_titles;
  std::string m_names;
  std::uint16_t m_kind = 4;
  std::int16_t m_multiplier = 1;
  CComboBox m_period;
  CProgressCtrl m_progress;
};
