/*
 * Sets up time zone and private folders before GoogleTest starts.
 */
#include <gtest/gtest.h>


#include "tests/support/TestEnvironment.h"

int main(int argc, char** argv) {
  quotarium::test::PrepareProcessEnvironment();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
