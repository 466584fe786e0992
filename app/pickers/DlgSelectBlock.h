#pragma once

#include <cstdint>
#include <string>

#include "core/boards/BoardRef.h"
#include "platform/ui/controls/Dialog.h"
#include "watch/tree/BlockTree.h"

// "选择板块": the board tree of the board store; by mode one board, several boards or a board class
// is returned, and in some modes classes and boards are created, renamed and deleted in place.
// The caller sets the inputs, runs DoModal and reads the outputs after IDOK.
class CDlgSelectBlock : public CDialog {
 public:
  static constexpr UINT IDD = 3002;
  enum : UINT { kTree = 1034, kNewClass = 1036, kNewBoard = 1037, kRename = 1033, kDelete = 1004 };
  // Posted to itself in mode 0 to show the preset board once the dialog is up.
  static constexpr UINT kShowPresetMessage = 1424;

  explicit CDlgSelectBlock(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Inputs.
  int m_nMode = 1;  // 0 the result board, 1 (and 3) one board, 2 several, 4 the boards of a stock, 5 a class
  int m_bShowUserClasses = 1;
  std::string m_strClass;  // empty: the tree's default class
  std::string m_strBoard;  // mode 0
  std::uint32_t m_nStockKey = 0;
  int m_bAskOverwrite = 1;
  // Outputs.
  int m_bChanged = 0;
  CBoardRefArray m_result;

  CBlockTree m_tree;

 private:
  void ShowPreset();
  void OnEditDone(bool newBoard);
  void OnSelectionChanged();
  // The edit buttons of the mode while an edit runs (off) and after it (on).
  void SetEditButtons(bool enable);
  void Enable(UINT id, bool on);
  bool IsClassNode(HTREEITEM item) const { return item != nullptr && !m_tree.IsBlock(item); }
  // The board of a board node: (its class, its name).
  CBoardRef BoardOf(HTREEITEM item) const;
  void Tell(const std::string& text);
};
