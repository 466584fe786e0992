#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/ListBox.h"

// "设置常用指标": the library's favourite indicators (Self\Ind_CY.dat) in the user's order, chosen
// from the technical indicators of the library. OK stores and saves them; Cancel changes nothing.
class CDlgFavouriteInd : public CDialog {
 public:
  static constexpr UINT IDD = 247;
  enum : UINT { kCandidates = 1113, kFavourites = 1114, kAdd = 1002, kRemove = 1011, kUp = 1501, kDown = 1502 };

  explicit CDlgFavouriteInd(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnAdd();
  void OnRemove();
  void MoveFavourite(int step);

  std::vector<std::string> m_arrCandidates;
  std::vector<std::string> m_arrFavourites;

  CListBox m_candidates;
  CListBox m_favourites;

 private:
  void UpdateButtons();
};
