#pragma once

#include <cstdint>
#include <string>

#include "watch/tree/TreeMulti.h"

// Posted by the block tree: to itself after a rejected name (wParam the error code), to its
// parent after a finished edit (wParam 1 when it created a block) and after a selection change
// (wParam the new caret item, none when a class was deselected).
inline constexpr UINT UM_BLOCKTREE_EDIT_ERROR = 0x464;
inline constexpr UINT UM_BLOCKTREE_EDIT_DONE = 0x4C8;
inline constexpr UINT UM_BLOCKTREE_SELCHANGE = 0x52C;

// The board store as a two-level tree: board classes at the root, their blocks below. Classes and
// blocks are created, renamed and deleted through in-place label editing; one class is the
// default class of the profile ("GroupSet" "DefaultClass"). Owners set the public settings before
// Fill.
class CBlockTree : public CTreeMulti {
 public:
  static constexpr UINT_PTR kClassData = 100;
  static constexpr UINT_PTR kBlockData = 1000;
  static constexpr int kClassImage = 1;
  static constexpr int kBlockImage = 2;
  enum EditError { kNoName = 0, kBadChar = 1, kClassTaken = 2, kBlockTaken = 3, kClassNotCreated = 4, kBlockNotCreated = 5 };

  CBlockTree();

  void Fill();
  void AddClass();
  BOOL AddBlock(const std::string& className, const std::string& blockName);
  BOOL RenameSelected();
  BOOL DeleteSelected();
  int EndPendingEdit();
  BOOL CancelPendingEdit();
  HTREEITEM SelectClass(const std::string& className);
  void SelectBlock(const std::string& className, const std::string& blockName);
  HTREEITEM RefillClass(const std::string& className);
  HTREEITEM FindClassNode(const std::string& className) const;
  HTREEITEM AddClassNode(const std::string& className);
  BOOL FillBlocks(HTREEITEM classNode);
  static bool IsValidName(const std::string& name);

  bool IsBlock(HTREEITEM item) const { return item != nullptr && GetItemData(item) == kBlockData; }
  int GetPendingEdit() const { return m_nPendingEdit; }

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  std::string m_strDefaultClass;
  std::uint32_t m_nFilterId = 0;
  int m_bShowSystemClasses = 1;
  int m_bShowBlocks = 1;
  int m_bShowUserClasses = 1;

 private:
  void OnBeginLabelEdit(HTREEITEM item);
  void OnEndLabelEdit();
  void OnSelChanged(const NMTREEVIEW& nm);
  void OnEditError(int code);
  void CommitNewBlock();
  void CommitNewClass();
  void CommitBlockRename(const std::string& name);
  void CommitClassRename(const std::string& name);
  void FinishEdit(WPARAM createdBlock);
  void PostEditError(int code);
  void SetDefaultClass(const std::string& name);

  int m_nPendingEdit = 0;
  int m_bNotify = 1;
  std::string m_strOldName;
  HTREEITEM m_hEditItem = nullptr;
};
