// Every test program's main: the tests, then the engine ended in order and
// within a bound (platform/db/engine.h), never in the library's exit handlers.
#include <platform/db/engine.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    platform::db::ExitAfterEngine(RUN_ALL_TESTS());
}
