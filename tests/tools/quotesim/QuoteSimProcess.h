#pragma once

#include <QProcess>

#include <cstdint>

namespace quotarium::test {

// The quotesim program as a child process; the port is read from its first line, waited for up to
// startMs.
class QuoteSimProcess {
 public:
  QuoteSimProcess(std::uint32_t seed, int count, std::uint32_t date, int time, int startMs = 5000) {
    process_.start(QUOTESIM_BINARY, {"--port", "0", "--seed", QString::number(seed), "--count",
                                     QString::number(count), "--date", QString::number(date), "--time",
                                     QString::number(time)});
    if (!process_.waitForStarted(startMs)) return;
    const QByteArray prefix = "quotesim listening on 127.0.0.1:";
    while (!process_.canReadLine() && process_.waitForReadyRead(startMs)) {
    }
    const QByteArray line = process_.readLine().trimmed();
    if (line.startsWith(prefix)) port_ = static_cast<std::uint16_t>(line.mid(prefix.size()).toUInt());
  }
  ~QuoteSimProcess() {
    process_.terminate();
    process_.waitForFinished(5000);
  }
  std::uint16_t Port() const { return port_; }
  bool StoppedCleanly() {
    process_.terminate();
    return process_.waitForFinished(5000) && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
  }

 private:
  QProcess process_;
  std::uint16_t port_ = 0;
};

}  // namespace quotarium::test
