#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

namespace quotarium::test {

// Deletes the windows a test destroyed as soon as it ends. Outside an event loop they would stay,
// hidden, until some later loop; a window-system event still queued for one (its activation, from
// a modal loop the scripted runner answered at once) would then reach the next test and take the
// keyboard from that test's window.
class DeleteDestroyedWindowsAfterEachTest : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

inline void InstallQtTestEnd() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new DeleteDestroyedWindowsAfterEachTest);
}

}  // namespace quotarium::test
