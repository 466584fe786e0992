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
    process_.start(QUOTESIM_BINARY, QStringList{"--port", "0", "--seed", QString::number(seed), "--count",
                                                QString::number(count), "--date", QString::number(date), "--time",
                                                QString::number(time)} +
                                        options);
    if (!process_.waitForStarted(kWaitMs)) return;
    const QByteArray prefix = "quotesim listening on 127.0.0.1:";
    while (static_cast<int>(ports_.size()) < hosts) {
      while (!process_.canReadLine() && process_.waitForReadyRead(kWaitMs)) {
      }
      if (!process_.canReadLine()) return;
      const QByteArray line = process_.readLine().trimmed();
      if (!line.startsWith(prefix)) return;
      ports_.push_back(static_cast<std::uint16_t>(line.mid(prefix.size()).toUInt()));
    }
  }
  ~QuoteSimProcess() {
    process_.terminate();
    process_.waitForFinished(kWaitMs);
  }
  std::uint16_t Port(std::size_t i = 0) const { return i < ports_.size() ? ports_[i] : 0; }
  std::size_t Count() const { return ports_.size(); }
  bool StoppedCleanly() {
    process_.terminate();
    return process_.waitForFinished(kWaitMs) && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
  }

 private:
  static constexpr int kWaitMs = 30000;
  QProcess process_;
  std::vector<std::uint16_t> ports_;
};

}  // namespace quotarium::test
