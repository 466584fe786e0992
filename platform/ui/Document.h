#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/CmdTarget.h"
#include "platform/ui/Messages.h"

class CDocTemplate;
class CFrameWnd;
class CView;

// A document: the data its views show.
class CDocument : public CCmdTarget {
 public:
  CDocument();
  ~CDocument() override;

  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(const std::string& path);
  // Closes the views' frames and deletes the document.
  virtual void OnCloseDocument();
  virtual void OnChangedViewList();

  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& GetViews() const { return m_views; }
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CCmdTarget* hintObject = nullptr);

  const std::string& GetTitle() const { return m_title; }
  virtual void SetTitle(const std::string& title) { m_title = title; }
  const std::string& GetPathName() const { return m_path; }
  virtual void SetPathName(const std::string& path) { m_path = path; }
  BOOL IsModified() const { return m_modified; }
  void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified; }
  CDocTemplate* GetDocTemplate() const { return m_template; }

  BOOL m_bAutoDelete = TRUE;

 private:
  friend class CDocTemplate;
  std::vector<CView*> m_views;
  std::string m_title;
  std::string m_path;
  BOOL m_modified = FALSE;
  CDocTemplate* m_template = nullptr;
  bool m_closing = false;
};

// What a frame needs to create its view for a document.
struct CCreateContext {
  std::function<CView*()> m_newView;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

// Makes documents with their frames and views; resourceId names the frame's menu and the document
// string ("\nName\nName\nFilter\n.ext").
class CDocTemplate : public CCmdTarget {
 public:
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt };
  CDocTemplate(UINT resourceId, std::function<CDocument*()> newDocument, std::function<CFrameWnd*()> newFrame,
               std::function<CView*()> newView);
  ~CDocTemplate() override;

  // A new document (path empty) or one opened from path, in a new frame; null when it failed.
  virtual CDocument* OpenDocumentFile(const std::string& path, BOOL makeVisible = TRUE);
  virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
  virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
  BOOL GetDocString(std::string& text, DocStringIndex index) const;
  void AddDocument(CDocument* doc);
  void RemoveDocument(CDocument* doc);
  const std::vector<CDocument*>& GetDocuments() const { return m_documents; }
  void CloseAllDocuments(BOOL endSession);
  UINT GetResourceId() const { return m_resourceId; }

 private:
  UINT m_resourceId;
  std::function<CDocument*()> m_newDocument;
  std::function<CFrameWnd*()> m_newFrame;
  std::function<CView*()> m_newView;
  std::vector<CDocument*> m_documents;
  int m_untitled = 0;
};

using CMultiDocTemplate = CDocTemplate;
using CSingleDocTemplate = CDocTemplate;

// A template of document, frame and view classes made with new.
template <class Doc, class Frame, class View>
CDocTemplate* MakeDocTemplate(UINT resourceId) {
  return new CDocTemplate(resourceId, [] { return new Doc; }, [] { return new Frame; }, [] { return new View; });
}
