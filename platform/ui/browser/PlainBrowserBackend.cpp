#include <QPointer>
#include <QTextBrowser>
#include <QTimer>

#include <fstream>
#include <iterator>
#include <memory>

#include "platform/base/AsciiCase.h"

#include "platform/net/HttpGet.h"
#include "platform/ui/browser/BrowserBackend.h"

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = LowerAscii(c);
  return s;
}

struct CPlainPage {
  bool ok = false;
  bool html = false;
  std::string text;
};

// http://host[:port]/target, read with the plain GET.
CPlainPage ReadHttp(const std::string& address) {
  CPlainPage page;
  const std::string rest = address.substr(7);
  const std::size_t slash = rest.find_first_of("/?#");
  const std::string authority = rest.substr(0, slash);
  std::string target = slash == std::string::npos ? "/" : rest.substr(slash);
  if (const std::size_t hash = target.find('#'); hash != std::string::npos) target.resize(hash);
  if (target.empty() || target.front() != '/') target = "/" + target;
  std::string host = authority;
  long port = 80;
  if (const std::size_t colon = authority.rfind(':'); colon != std::string::npos && authority.find(']') == std::string::npos) {
    host = authority.substr(0, colon);
    port = std::strtol(authority.c_str() + colon + 1, nullptr, 10);
  }
  if (host.empty() || port <= 0 || port > 65535) return page;
  CHttpResponse response;
  if (!HttpGet(host, static_cast<std::uint16_t>(port), target, CHttpLimits{}, response)) return page;
  page.ok = response.status >= 200 && response.status < 300;
  page.html = Lower(response.contentType).find("html") != std::string::npos;
  page.text = std::move(response.body);
  return page;
}

CPlainPage ReadPage(const std::string& address) {
  const std::string lower = Lower(address);
  if (lower == "about:blank") return {true, false, {}};
  if (lower.rfind("http://", 0) == 0) return ReadHttp(address);
  if (lower.rfind("file://", 0) == 0) {
    std::ifstream in(address.substr(7), std::ios::binary);
    if (!in) return {};
    CPlainPage page{true, lower.find(".htm") != std::string::npos, {}};
    page.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return page;
  }
  return {};
}

class CPlainBrowserBackend final : public CBrowserBackend {
 public:
  explicit CPlainBrowserBackend(IBrowserEvents& events) : m_events(events), m_view(new QTextBrowser) {
    m_view->setOpenLinks(false);
  }
  ~CPlainBrowserBackend() override = default;

  QWidget* Widget() override { return m_view; }

  void Navigate(const CBrowserRequest& request) override {
    // A POST is read as a GET of the address: this engine sends no bodies.
    const int navigation = ++m_navigation;
    QTimer::singleShot(0, m_view, [this, alive = std::weak_ptr<int>(m_alive), navigation, address = request.address] {
      if (alive.expired() || navigation != m_navigation) return;
      const CPlainPage page = ReadPage(address);
      m_location = address;
      if (page.html)
        m_view->setHtml(QString::fromStdString(page.text));
      else
        m_view->setPlainText(QString::fromStdString(page.text));
      const std::weak_ptr<int> still = m_alive;
      m_events.LocationChanged(address);
      if (!still.expired() && navigation == m_navigation) m_events.LoadFinished(page.ok);
    });
  }

  void Stop() override { ++m_navigation; }

  std::string Location() const override { return m_location; }

  void DocumentText(std::function<void(const std::string& text)> done) override {
    QTimer::singleShot(0, m_view, [this, alive = std::weak_ptr<int>(m_alive), done = std::move(done)] {
      if (!alive.expired()) done(m_view->toPlainText().toStdString());
    });
  }

  void SetContextMenuEnabled(bool on) override {
    m_view->setContextMenuPolicy(on ? Qt::DefaultContextMenu : Qt::NoContextMenu);
  }

 private:
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
  IBrowserEvents& m_events;
  QPointer<QTextBrowser> m_view;
  std::string m_location;
  int m_navigation = 0;
};

}  // namespace

std::unique_ptr<CBrowserBackend> MakePlainBrowserBackend(IBrowserEvents& events) {
  return std::make_unique<CPlainBrowserBackend>(events);
}
