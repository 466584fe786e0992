#pragma once

#include <QProcess>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quotarium::test {

// The quotesim program as a child process; the ports of its hosts are read from its first lines.
// Generating the market takes a while on a loaded machine, hence the generous waits.
class QuoteSimProcess {
 public:
  QuoteSimProcess(std::uint32_t seed, int count, std::uint32_t date, int time, const QStringList& options = {},
                  int hosts = 1) {
    m_process.start(QUOTESIM_BINARY, QStringList{"--port", "0", "--seed", QString::number(seed), "--count",
                                                QString::number(count), "--date", QString::number(date), "--time",
                                                QString::number(time)} +
                                        options);
    if (!m_process.waitForStarted(kWaitMs)) return;
    const QByteArray prefix = "quotesim listening on 127.0.0.1:";
    while (static_cast<int>(m_ports.size()) < hosts) {
      while (!m_process.canReadLine() && m_process.waitForReadyRead(kWaitMs)) {
      }
      if (!m_process.canReadLine()) return;
      const QByteArray line = m_process.readLine().trimmed();
      if (!line.startsWith(prefix)) return;
      m_ports.push_back(static_cast<std::uint16_t>(line.mid(prefix.size()).toUInt()));
    }
    // With --news-port the partner's news interface follows on a line of its own.
    if (!options.contains("--news-port")) return;
    while (!m_process.canReadLine() && m_process.waitForReadyRead(kWaitMs)) {
    }
    const QByteArray newsPrefix = "quotesim news on 127.0.0.1:";
    const QByteArray line = m_process.readLine().trimmed();
    if (line.startsWith(newsPrefix)) m_newsPort = static_cast<std::uint16_t>(line.mid(newsPrefix.size()).toUInt());
  }
  ~QuoteSimProcess() {
    m_process.terminate();
    m_process.waitForFinished(kWaitMs);
  }
  std::uint16_t Port(std::size_t i = 0) const { return i < m_ports.size() ? m_ports[i] : 0; }
  std::size_t Count() const { return m_ports.size(); }
  // The port of the partner's news interface; 0 without --news-port.
  std::uint16_t NewsPort() const { return m_newsPort; }
  qint64 ProcessId() const { return m_process.processId(); }
  bool StoppedCleanly() {
    m_process.terminate();
    return m_process.waitForFinished(kWaitMs) && m_process.exitStatus() == QProcess::NormalExit &&
           m_process.exitCode() == 0;
  }

 private:
  static constexpr int kWaitMs = 30000;
  QProcess m_process;
  std::vector<std::uint16_t> m_ports;
  std::uint16_t m_newsPort = 0;
};

}  // namespace quotarium::test
