#pragma once

#include "panels/status/StatusNews.h"

class CNewsApiThread;

// The news strip's source: its requests go to the partner news client, its answers are read as
// news lists. The information text pop-up is not there yet: texts are not shown.
class CShellNewsSource : public IStatusNewsSource {
 public:
  explicit CShellNewsSource(CNewsApiThread& news) : m_news(news) {}
  void QueueRequest(const CBuffer& request) override;
  CNewsList ReadNewsList(const std::string& text) override;

 private:
  CNewsApiThread& m_news;
};
