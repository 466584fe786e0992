/*
 * Shows web pages in a QWebEngineView behind the CBrowserBackend interface.
 * InstallWebEngineBrowser registers the maker, which builds a backend with a view and page of its
 * own for the events object it is given. Requests go in through Navigate, and the view's address
 * and load signals come out as calls on that object, which must stay alive as long as the backend.
 * Answers that can arrive late are guarded by a token that ends with the backend.
 */
#include "platform/ui/browser/webengine/WebEngineBrowser.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/browser/BrowserBackend.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUOTARIUM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUOTARIUM_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(QUOTARIUM_ADDRESS_SANITIZER)
// Chromium frees some objects through a base class of another size; AddressSanitizer would end
// every process that shows a page.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif

namespace {

// A page that keeps its script console to itself: a page may write there what was typed into it.
class CQuietPage final : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
};

// Percent-encoded, so spaces and letters outside ASCII come out as escapes and the text can be
// used as an address again.
std::string AddressOf(const QUrl& url) { return url.toString(QUrl::FullyEncoded).toStdString(); }

// "Name: value" lines into the request's headers.
void AddHeaders(QWebEngineHttpRequest& request, std::string_view headers) {
  // Each turn cuts one line off the front. "A: 1\r\nB:2" gives name "A" with value "1", then "B"
  // with "2"; the last line needs no line break.
  while (!headers.empty()) {
    const std::size_t end = headers.find('\n');
    std::string_view line = headers.substr(0, end);
    headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t colon = line.find(':');
    // A line without a colon, or with nothing before it, names no header and is passed over; the
    // lines after it still count.
    if (colon == std::string_view::npos || colon == 0) continue;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    // setHeader replaces an earlier value, so of two lines with the same name the later one holds.
    request.setHeader(QByteArray(line.data(), static_cast<qsizetype>(colon)),
                      QByteArray(value.data(), static_cast<qsizetype>(value.size())));
  }
}

class CWebEngineBackend final : public CBrowserBackend {
 public:
  explicit CWebEngineBackend(IBrowserEvents& events) : m_view(new QWebEngineView) {
    m_view->setPage(new CQuietPage(QWebEngineProfile::defaultProfile(), m_view));
    // The handlers hold the token weakly: a strong copy would keep it alive after the backend and
    // defeat the check before events is used.
    const std::weak_ptr<int> alive = m_alive;
    m_connections.push_back(QObject::connect(m_view, &QWebEngineView::urlChanged, m_view, [alive, &events](const QUrl& url) {
      if (!alive.expired()) events.LocationChanged(AddressOf(url));
    }));
    m_connections.push_back(QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [alive, &events](bool ok) {
      if (!alive.expired()) events.LoadFinished(ok);
    }));
  }

  ~CWebEngineBackend() override {
    // The token goes first, so that a signal or a page text arriving from here on finds it expired
    // and no longer reaches the events object or the caller.
    m_alive.reset();
    for (const QMetaObject::Connection& c : m_connections) QObject::disconnect(c);
    if (m_view != nullptr) m_view->stop();
  }

  QWidget* Widget() override { return m_view; }

  void Navigate(const CBrowserRequest& request) override {
    if (m_view == nullptr) return;
    const QUrl url(QString::fromStdString(request.address));
    // A bare address is loaded directly; post data or headers need a request object. Post data
    // alone decides the method, so headers without data still go out as GET.
    if (request.postData.empty() && request.headers.empty()) {
      m_view->load(url);
      return;
    }
    QWebEngineHttpRequest http(url, request.postData.empty() ? QWebEngineHttpRequest::Get : QWebEngineHttpRequest::Post);
    if (!request.postData.empty())
      http.setPostData(QByteArray(request.postData.data(), static_cast<qsizetype>(request.postData.size())));
    AddHeaders(http, request.headers);
    m_view->load(http);
  }

  void Stop() override {
    if (m_view != nullptr) m_view->stop();
  }

  std::string Location() const override { return m_view != nullptr ? AddressOf(m_view->url()) : std::string(); }

  void DocumentText(std::function<void(const std::string& text)> done) override {
    if (m_view == nullptr) return;
    // The text comes later, through a callback. done is not called when the view is already gone
    // or the backend ends before the answer, so a caller must not wait for it.
    m_view->page()->toPlainText([alive = std::weak_ptr<int>(m_alive), done = std::move(done)](const QString& text) {
      if (!alive.expired()) done(text.toStdString());
    });
  }

  void SetContextMenuEnabled(bool on) override {
    if (m_view != nullptr) m_view->setContextMenuPolicy(on ? Qt::DefaultContextMenu : Qt::NoContextMenu);
  }

 private:
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
  // Turns null by itself when Qt deletes the view, for example along with its parent widget; that
  // is why the methods test it before use.
  QPointer<QWebEngineView> m_view;
  std::vector<QMetaObject::Connection> m_connections;
};

std::unique_ptr<CBrowserBackend> MakeWebEngineBackend(IBrowserEvents& events) {
  return std::make_unique<CWebEngineBackend>(events);
}

}  // namespace

void PrepareWebEngineProcess() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The engine's start-up report of its settings is no news to the user.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext=false"));
  // Flags already set in the environment win: then nothing is added here, not even for root.
  if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
}

void InstallWebEngineBrowser() { SetBrowserBackendMaker(&MakeWebEngineBackend); }
