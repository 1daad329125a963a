// The bank tests' main: the codes they produced are written for the outside check.
#include <gtest/gtest.h>

#include "harness.h"

#include <platform/db/engine.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new boleto::banks_testing::GravaCodigos);
    platform::db::ExitAfterEngine(RUN_ALL_TESTS());
}
