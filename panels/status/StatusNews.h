#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Wnd.h"

class CBuffer;

// The partner news client's answer: posted to the main window with PostMessageOwned, the reply
// as the payload; the main window hands it to the active page's panels and to the status bar.
inline constexpr UINT UM_INFO_PUSH = 0x870C;
struct CNewsReply : CMessagePayload {
  CNewsReply(std::string text_, std::int32_t id_, std::int16_t category_)
      : text(std::move(text_)), id(id_), category(category_) {}
  std::string text;
  std::int32_t id = 0;
  std::int16_t category = 0;
};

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
