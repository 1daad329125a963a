#pragma once
// Salted password hashes: "pbkdf2-sha256$<iterations>$<salt b64>$<hash b64>".
#include <string>
#include <string_view>

namespace platform::util {

inline constexpr int kPasswordIterations = 120000;

// A new random 16-byte salt each call; throws platform::sys::Exception when
// no random bytes can be had.
std::string HashPassword(std::string_view plain, int iterations = kPasswordIterations);
// Constant-time compare; false for a malformed stored text.
bool VerifyPassword(std::string_view plain, std::string_view stored);

}  // namespace platform::util
