/*
 * Forwards requests to the news client and turns an answer's XML text into a list, its titles,
 * links and contents filled by one reader call.
 */
#include "app/shell/ShellNewsSource.h"

#include "info/news/NewsApiThread.h"
#include "info/news/NewsListXml.h"

void CShellNewsSource::QueueRequest(const CBuffer& request) { m_news.QueueRequest(request); }

CNewsList CShellNewsSource::ReadNewsList(const std::string& text) {
  CNewsList list;
  ReadNewsListXml(list.titles, list.links, list.contents, text, nullptr, nullptr, nullptr);
  return list;
}
