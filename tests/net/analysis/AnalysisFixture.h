#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/analysis/SddCache.h"
#include "tests/support/MemcachedFixture.h"
#include "tests/support/TestEnvironment.h"

// A real memcached on a free loopback port, a qshost.ini naming it, and the analysis cache
// connected to it.
class AnalysisFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Started()) << "memcached did not start (scripts/setup installs it)";
    hostFile = (dir.path() / "qshost.ini").string();
    server.WriteHostFile(hostFile);
    cache = std::make_unique<SddCache>(hostFile);
  }
  // The gets the server answered since the last call.
  std::uint64_t NewGets() {
    const std::uint64_t now = server.Gets();
    const std::uint64_t n = now - m_lastGets;
    m_lastGets = now;
    return n;
  }

  quotarium::test::TempDir dir;
  quotarium::test::MemcachedServer server;
  std::string hostFile;
  std::unique_ptr<SddCache> cache;

 private:
  std::uint64_t m_lastGets = 0;
};
