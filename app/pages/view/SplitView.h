#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/pages/tree/SplitterBar.h"
#include "platform/ui/View.h"

class CSplitView;

// One node of a split view's layout: a leaf places one child window (not owned), an inner node
// two children with a splitter bar. Fixed sizes count character cells, so a column of text keeps
// its width when the font changes.
class CSplitNode : public CSplitterNode {
 public:
  CSplitNode(CSplitView* ownerView, CSplitNode* parent);
  ~CSplitNode() override;
  CSplitNode(const CSplitNode&) = delete;
  CSplitNode& operator=(const CSplitNode&) = delete;

  void Split(bool sideBySide, bool oldWindowFirst, int percentage, CWnd* newWindow);
  void Layout(int left, int top, int right, int bottom);
  void Layout(const CRect& rect) { Layout(rect.left, rect.top, rect.right, rect.bottom); }
  void MoveSplitter(const CRect& bar) override;
  CRect GetNodeRect() const override { return m_rect; }

  CSplitNode* GetLeft() const { return m_pLeft.get(); }
  CSplitNode* GetRight() const { return m_pRight.get(); }
  CSplitterBar* GetBar() const { return m_pBar.get(); }
  const CRect& GetRect() const { return m_rect; }

  CWnd* m_pWindow = nullptr;
  std::int32_t m_nFirstShare = 50;
  std::int32_t m_nSecondShare = 50;
  std::int32_t m_nFixedSize = 0;

 private:
  void PlaceChildren();

  CRect m_rect;
  CSplitView* m_pOwnerView;
  CSplitNode* m_pParent;
  std::unique_ptr<CSplitNode> m_pLeft;
  std::unique_ptr<CSplitNode> m_pRight;
  std::unique_ptr<CSplitterBar> m_pBar;
};

// The view base of the statistics views and of the page view: a split tree of child windows laid
// out in its client area.
class CSplitView : public CView {
 public:
  CSplitView() = default;
  ~CSplitView() override;

  virtual void OnWizardCommand(int /*kind*/, const std::string& /*text*/) {}
  virtual void OnFontChanged() {}

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnSize(UINT type, int cx, int cy) override;

  std::int32_t m_nSplitterLock = 0;
  std::unique_ptr<CSplitNode> m_pRoot;
  std::uint16_t m_nFontSizeClass = 0;
};
