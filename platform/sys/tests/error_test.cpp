/*
 * Checks that a failed MV_ASSERT logs to stderr and runs its recovery statement, and that
 * Exception can be caught as std::runtime_error with its text intact.
 */
#include <gtest/gtest.h>

#include <platform/sys/error.h>

namespace platform::sys {
namespace {

int Checked(int x) {
    // The recovery statement runs inside this function, so its return leaves Checked with -1
    // before the doubling.
    MV_ASSERT(x > 0, return -1);
    return x * 2;
}

TEST(Error, AssertLogsAndRunsTheRecovery) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Checked(-5), -1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("error_test.cpp:"), std::string::npos);
    EXPECT_NE(log.find("assertion failed: x > 0"), std::string::npos);
    EXPECT_EQ(Checked(4), 8);
}

TEST(Error, ExceptionCarriesItsMessage) {
    try {
        throw Exception("Erro ao Enviar Nota:");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Erro ao Enviar Nota:");
        EXPECT_EQ(dynamic_cast<const Exception&>(e).Message(), "Erro ao Enviar Nota:");
    }
}

}  // namespace
}  // namespace platform::sys
