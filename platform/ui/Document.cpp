/*
 * Ties documents to their views and templates to their documents, and opens and closes them. The
 * lists hold plain pointers, so each add or remove also sets or clears the pointer back. A
 * document with m_bAutoDelete deletes itself in OnCloseDocument, which also runs when its last
 * view is removed.
 */
#include "platform/ui/Document.h"

#include <algorithm>

#include "platform/ui/Frame.h"
#include "platform/ui/View.h"

CDocument::CDocument() = default;

CDocument::~CDocument() {
  if (m_template != nullptr) m_template->RemoveDocument(this);
  for (CView* v : m_views) v->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument() {
  m_path.clear();
  m_modified = FALSE;
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::string& path) {
  m_path = path;
  m_modified = FALSE;
  return TRUE;
}

void CDocument::OnCloseDocument() {
  m_closing = true;
  const BOOL autoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;  // the frames below must not delete the document midway
  // Handles are collected first because m_views can change while frames are destroyed. Two views
  // in one frame list its handle twice, so each handle is looked up again before use.
  std::vector<HWND> frames;
  for (CView* v : m_views)
    if (CFrameWnd* f = v->GetParentFrame()) frames.push_back(f->m_hWnd);
  for (HWND h : frames)
    if (CWnd* f = CWnd::FromHandle(h)) f->DestroyWindow();
  // Must stay last: no member may be touched after it.
  if (autoDelete) delete this;
}

void CDocument::OnChangedViewList() {
  if (m_views.empty() && m_bAutoDelete && !m_closing) OnCloseDocument();
}

void CDocument::AddView(CView* view) {
  if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
  m_views.push_back(view);
  view->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* view) {
  std::erase(m_views, view);
  view->m_pDocument = nullptr;
  // This can delete the document, so neither this method nor its caller may use it afterwards.
  OnChangedViewList();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CCmdTarget* hintObject) {
  // A copy, so that an OnUpdate that adds or removes views does not disturb the loop. A null
  // sender updates every view.
  const std::vector<CView*> views = m_views;
  for (CView* v : views)
    if (v != sender) v->OnUpdate(sender, hint, hintObject);
}

CDocTemplate::CDocTemplate(UINT resourceId, std::function<CDocument*()> newDocument,
                           std::function<CFrameWnd*()> newFrame, std::function<CView*()> newView)
    : m_resourceId(resourceId),
      m_newDocument(std::move(newDocument)),
      m_newFrame(std::move(newFrame)),
      m_newView(std::move(newView)) {}

CDocTemplate::~CDocTemplate() {
  CloseAllDocuments(TRUE);
  // Documents without m_bAutoDelete survive the closing and must not keep a pointer to this
  // template.
  for (CDocument* d : m_documents) d->m_template = nullptr;
}

void CDocTemplate::AddDocument(CDocument* doc) {
  m_documents.push_back(doc);
  doc->m_template = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
  std::erase(m_documents, doc);
  doc->m_template = nullptr;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  // Closing a document takes it out of m_documents, so the loop runs over a copy and checks that
  // each one is still listed.
  const std::vector<CDocument*> docs = m_documents;
  for (CDocument* d : docs)
    if (std::find(m_documents.begin(), m_documents.end(), d) != m_documents.end()) d->OnCloseDocument();
}

BOOL CDocTemplate::GetDocString(std::string& text, DocStringIndex index) const {
  bool found = false;
  const std::string all = LoadResourceString(m_resourceId, &found);
  text.clear();
  if (!found) return FALSE;
  std::size_t start = 0;
  // Fields are separated by '\n': in "A\nBc\nD" index 1 gives start 2 and end 4, so "Bc". A
  // missing or empty field returns FALSE.
  for (int i = 0; i < index; ++i) {
    start = all.find('\n', start);
    if (start == std::string::npos) return FALSE;
    ++start;
  }
  const std::size_t end = all.find('\n', start);
  text = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return !text.empty();
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other) {
  CCreateContext context;
  context.m_newView = m_newView;
  context.m_pCurrentDoc = doc;
  context.m_pNewDocTemplate = this;
  context.m_pCurrentFrame = other;
  CFrameWnd* frame = m_newFrame();
  if (!frame->LoadFrame(m_resourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
    if (frame->m_hWnd == nullptr) delete frame;
    return nullptr;
  }
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible) {
  frame->InitialUpdateFrame(doc, makeVisible);
}

CDocument* CDocTemplate::OpenDocumentFile(const std::string& path, BOOL makeVisible) {
  CDocument* doc = m_newDocument();
  AddDocument(doc);
  const BOOL autoDelete = doc->m_bAutoDelete;
  // If the frame fails and its view is removed again, OnChangedViewList would otherwise delete doc
  // before the code below does.
  doc->m_bAutoDelete = FALSE;  // not while its frame is being made
  CFrameWnd* frame = CreateNewFrame(doc, nullptr);
  doc->m_bAutoDelete = autoDelete;
  if (frame == nullptr) {
    delete doc;
    return nullptr;
  }
  // Kept as a handle, since the document's own code runs next and might close the frame.
  HWND frameHandle = frame->m_hWnd;
  const BOOL ok = path.empty() ? doc->OnNewDocument() : doc->OnOpenDocument(path);
  if (!ok) {
    if (CWnd* f = CWnd::FromHandle(frameHandle)) f->DestroyWindow();
    return nullptr;
  }
  if (path.empty()) {
    std::string name;
    if (!GetDocString(name, docName)) name = "Untitled";
    doc->SetTitle(name + std::to_string(++m_untitled));
  }
  InitialUpdateFrame(frame, doc, makeVisible);
  return doc;
}
