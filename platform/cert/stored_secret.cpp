/*
 * Seals secrets into text for storage and opens them again. sealStored and openStored both take
 * their key from installationKey, which reads the key file at each call and makes it at the first.
 * Both need the same context for one value.
 */
#include <platform/cert/stored_secret.h>

#include <platform/cert/crypto.h>
#include <platform/sys/error.h>
#include <platform/sys/paths.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace platform::cert {

namespace {
constexpr std::string_view kSealed = "v2:";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

std::string installationKey() {
    const char* env = std::getenv("MV_SECRETS_KEY");
    // An empty MV_SECRETS_KEY counts as unset.
    const std::string file = env && *env ? env : platform::sys::DataRoot() + "backoffice-secrets.key";
    std::string material = ReadAll(file);
    if (material.empty()) {
        platform::sys::ForceDirectories(platform::sys::ExtractFilePath(file));
        material = randomBytes(32);
        // O_EXCL: two programs starting at once agree on the first key written.
        const int fd = ::open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        // Another program may have made the file since ReadAll above; its key is then used and the
        // one drawn here dropped.
        if (fd < 0) {
            material = ReadAll(file);
            if (material.empty()) throw platform::sys::Exception("Não foi possível criar a chave das senhas: " + file);
        } else {
            const bool ok = ::write(fd, material.data(), material.size()) == static_cast<ssize_t>(material.size());
            ::close(fd);
            if (!ok) throw platform::sys::Exception("Não foi possível gravar a chave das senhas: " + file);
        }
    }
    // Hashing gives 32 bytes whatever the file's length. With another prefix or other file bytes,
    // values sealed earlier no longer open.
    return digest("backoffice.secrets.v1:" + material, HashAlgorithm::Sha256);
}

std::string storedContext(std::string_view tableColumn, long long row) {
    return std::string(tableColumn) + "/" + std::to_string(row);
}

bool isSealedStored(std::string_view stored) { return stored.substr(0, kSealed.size()) == kSealed; }

std::string sealStored(std::string_view plain, std::string_view context) {
    // Returning before installationKey means an empty value never causes a key file to be made.
    if (plain.empty()) return {};
    return std::string(kSealed) + base64Encode(sealSecret(plain, installationKey(), context));
}

std::string openStored(std::string_view stored, std::string_view context) {
    if (!isSealedStored(stored)) return std::string(stored);
    return openSecret(base64Decode(stored.substr(kSealed.size())), installationKey(), context);
}

}  // namespace platform::cert
