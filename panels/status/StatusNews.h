#pragma once

#include <string>
#include <vector>

class CBuffer;

// The lists of one news answer.
struct CNewsList {
  std::vector<std::string> titles;
  std::vector<std::string> links;
  std::vector<std::string> contents;
};

// What the news strip needs of the partner news client and the information text pop-up. The
// default source sends nothing, reads empty lists and shows nothing.
class IStatusNewsSource {
 public:
  virtual ~IStatusNewsSource() = default;
  // Queues a request body; the answer comes back as a pushed information item.
  virtual void QueueRequest(const CBuffer& /*request*/) {}
  virtual CNewsList ReadNewsList(const std::string& /*text*/) { return {}; }
  virtual void ShowText(const std::string& /*title*/, const std::string& /*content*/) {}
};

// Installed by the shell; null restores the empty source.
void SetStatusNewsSource(IStatusNewsSource* source);
IStatusNewsSource& StatusNewsSource();
