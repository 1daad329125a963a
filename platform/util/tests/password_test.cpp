#include <gtest/gtest.h>

#include <platform/util/password.h>

namespace platform::util {
namespace {

TEST(Password, HashFormatAndVerify) {
    const std::string stored = HashPassword("senha123", 1000);
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$1000$", 0), 0u);
    EXPECT_TRUE(VerifyPassword("senha123", stored));
    EXPECT_FALSE(VerifyPassword("senha124", stored));
    EXPECT_FALSE(VerifyPassword("", stored));
    EXPECT_NE(HashPassword("senha123", 1000), stored);  // fresh salt each time
}

TEST(Password, DefaultStrengthAndUnicode) {
    const std::string stored = HashPassword("Ação!");
    EXPECT_GE(kPasswordIterations, 100000);
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$" + std::to_string(kPasswordIterations) + "$", 0), 0u);
    EXPECT_TRUE(VerifyPassword("Ação!", stored));
    EXPECT_FALSE(VerifyPassword("Acao!", stored));
}

TEST(Password, KnownVectorAndMalformedStoredText) {
    // RFC 7914 test vector: PBKDF2-HMAC-SHA256("passwd", "salt", 1), first 32 bytes.
    const std::string vector = "pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=";
    EXPECT_TRUE(VerifyPassword("passwd", vector));
    for (const char* bad : {"", "ADM", "pbkdf2-sha256$1$c2FsdA==", "md5$1$c2FsdA==$VSH3ymfBkXdSvw6B8mQE/HWzi+VzdwV6ScCgwN8acQw=",
                            "pbkdf2-sha256$0$c2FsdA==$VSH3", "pbkdf2-sha256$x$c2FsdA==$VSH3",
                            "pbkdf2-sha256$1$***$VSH3", "pbkdf2-sha256$99999999999$c2FsdA==$VSH3"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(VerifyPassword("passwd", bad));
    }
}

}  // namespace
}  // namespace platform::util
