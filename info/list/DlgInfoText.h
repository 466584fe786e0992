#pragma once

#include <string>

class CBlockWnd;
class CInfoItemArray;
struct CInfoItem;

// What the information panels use of the main window's information text pop-up: a modeless window
// that shows one item's text as a page, owned by the panel whose list and text it shows. This
// one shows nothing; the pop-up itself derives from it.
class CDlgInfoText {
 public:
  virtual ~CDlgInfoText() = default;

  // The panel whose items the dialog shows and that fetches their texts; null: none.
  CBlockWnd* GetOwner() const { return m_pOwner; }
  void SetOwner(CBlockWnd* owner) { m_pOwner = owner; }

  // Replaces the dialog's item list with a copy.
  virtual void SetItemList(const CInfoItemArray&) {}
  // Shows an item: its title as the caption, its text fetched by the owner.
  virtual void SetItem(const CInfoItem&) {}
  // Rebuilds the page from the owner's text.
  virtual void ShowItemText() {}
  // Shows plain text.
  virtual void ShowText(const std::string& /*title*/, const std::string& /*body*/) {}
  // Restored and shown; hidden; whether it is on screen.
  virtual void Show() {}
  virtual void Hide() {}
  virtual bool IsShown() const { return false; }

 private:
  CBlockWnd* m_pOwner = nullptr;
};
