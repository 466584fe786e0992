#include "info/news/NewsApiThread.h"

#include <fmt/format.h>

#include <cstring>
#include <memory>

#include "core/goods/SecurityId.h"
#include "panels/status/StatusNews.h"
#include "platform/base/Charset.h"

namespace {

constexpr std::uint32_t kRequestLimit = 1u << 16;

// The charset parameter of a Content-Type or the encoding of an XML declaration; empty when
// neither names one.
std::string DeclaredCharset(const CHttpResponse& response) {
  auto valueAfter = [](const std::string& text, const char* key) -> std::string {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t at = lower.find(key);
    if (at == std::string::npos) return {};
    at += std::strlen(key);
    while (at < text.size() && (text[at] == ' ' || text[at] == '=' || text[at] == '"' || text[at] == '\'')) ++at;
    std::size_t end = at;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-' || text[end] == '_'))
      ++end;
    return text.substr(at, end - at);
  };
  std::string charset = valueAfter(response.contentType, "charset");
  if (!charset.empty()) return charset;
  if (response.body.compare(0, 5, "<?xml") == 0) {
    const std::string declaration = response.body.substr(0, response.body.find("?>"));
    return valueAfter(declaration, "encoding");
  }
  return {};
}

}  // namespace

CNewsApiThread::CNewsApiThread() {
  m_queue.SetMinSize(8192, false);
  m_current.SetMinSize(8192, false);
  Start(THREAD_PRIORITY_BELOW_NORMAL);
}

CNewsApiThread::~CNewsApiThread() { Stop(); }

void CNewsApiThread::QueueRequest(const CBuffer& request) {
  if (request.GetLength() < 4) return;
  std::uint32_t length = 0;
  std::memcpy(&length, request.GetData(), 4);
  // A request runs to its stated length; one that claims more than it holds is not queued.
  if (length > request.GetLength() - 4 || length > kRequestLimit) return;
  std::lock_guard guard(m_lock);
  m_queue.Write(request.GetData(), length + 4);
}

void CNewsApiThread::SetHost(const std::string& host) {
  std::lock_guard guard(m_lock);
  m_host = host;
}

void CNewsApiThread::SetReplyWindow(HWND window) {
  std::lock_guard guard(m_lock);
  m_replyWindow = window;
}

void CNewsApiThread::SetLimits(const CHttpLimits& limits) {
  std::lock_guard guard(m_lock);
  m_limits = limits;
}

std::string CNewsApiThread::BuildTarget(CBuffer& request, std::uint32_t id, std::uint16_t category) {
  switch (category) {
    case 700: {
      const unsigned market = MarketOf(id);
      const std::string q = market == kMarketShanghai   ? fmt::format("sh{:06d}", CodeOf(id))
                            : market == kMarketShenzhen ? fmt::format("sz{:06d}", CodeOf(id))
                                                        : std::string();
      return fmt::format("/kvox/?_c=news&_a=getLatestNews&q={}&fmt=xml", q);
    }
    case 701:
    case 704: {
      const int limit = request.ReadShort();
      const int page = request.ReadShort();
      if (page == 0) return fmt::format("/kvox/?_c=news&_a=getFocusNews&lmt={}&fmt=xml", limit);
      return fmt::format("/kvox/?_c=news&_a=getFocusNews&lmt={}&fmt=xml&p={}", limit, page + 1);
    }
    case 702:
    case 703:
    case 705: {
      std::string address;
      request.ReadString(address);
      return fmt::format("/kvox/?_c=news&_a=getNewsByUrl&q={}&fmt=xml", address);
    }
    default:
      return {};
  }
}

int CNewsApiThread::Run() {
  for (;;) {
    if (m_stopEvent.Wait(10) == WAIT_OBJECT_0) break;
    while (TakeRequest()) {
      Serve();
      if (m_stopEvent.Wait(0) == WAIT_OBJECT_0) return 0;
    }
  }
  return 0;
}

bool CNewsApiThread::TakeRequest() {
  std::lock_guard guard(m_lock);
  if (m_queue.GetSize() < 4) return false;
  const std::uint32_t length = m_queue.ReadInt();
  m_current.Clear();
  m_current.Write(m_queue.GetData(), length);
  m_queue.RemoveHead(length);
  return true;
}

void CNewsApiThread::Serve() {
  std::string host;
  HWND window;
  CHttpLimits limits;
  {
    std::lock_guard guard(m_lock);
    host = m_host;
    window = m_replyWindow;
    limits = m_limits;
  }
  std::uint32_t id = 0;
  std::uint16_t category = 0;
  std::string target;
  try {
    id = m_current.ReadInt();
    category = m_current.ReadShort();
    target = BuildTarget(m_current, id, category);
  } catch (const CStreamError&) {
    return;
  }
  if (target.empty() || host.empty() || window == nullptr) return;
  std::uint16_t port = 80;
  const std::size_t colon = host.rfind(':');
  if (colon != std::string::npos) {
    port = static_cast<std::uint16_t>(std::atoi(host.c_str() + colon + 1));
    host.resize(colon);
  }
  CHttpResponse response;
  if (!HttpGet(host, port, target, limits, response)) return;
  const std::string text = CharsetToUtf8(response.body, DeclaredCharset(response));
  PostMessageOwned(window, UM_INFO_PUSH, 0, std::make_unique<CNewsReply>(text, static_cast<std::int32_t>(id),
                                                                         static_cast<std::int16_t>(category)));
}
