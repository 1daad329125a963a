/*
 * Checks digests and Base64 against known values, and that sealed secrets open only with what
 * sealed them.
 */
#include <platform/cert/crypto.h>

#include <gtest/gtest.h>

using namespace platform::cert;

namespace {

TEST(Crypto, KnownDigests) {
  EXPECT_EQ(digestHex("abc", HashAlgorithm::Sha1), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(digestHex("abc", HashAlgorithm::Sha256),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Base64 of the 20 raw digest bytes, not of the hexadecimal text.
  EXPECT_EQ(digestBase64("abc", HashAlgorithm::Sha1), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
}

TEST(Crypto, Base64RoundTrips) {
  // One, two and three bytes give the paddings "==", "=" and none. The last row states its length
  // because a plain literal would end at its zero byte.
  struct Row {
    std::string plain, encoded;
  } rows[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {std::string("\0\xff", 2), "AP8="}};
  for (const auto& r : rows) {
    EXPECT_EQ(base64Encode(r.plain), r.encoded);
    EXPECT_EQ(base64Decode(r.encoded), r.plain) << r.encoded;
  }
  EXPECT_EQ(base64Decode("Zm9v\r\nYmFy"), "foobar");
}

TEST(Crypto, InvalidBase64) {
  // In turn: a length that is no multiple of four, a foreign character, padding in the middle,
  // padding alone.
  for (const char* bad : {"Zm9", "Zm9v!", "Z=m9", "===="}) {
    EXPECT_FALSE(isBase64(bad)) << bad;
    EXPECT_THROW(base64Decode(bad), CertError) << bad;
  }
  // Empty text is refused here, although base64Decode turns it into "".
  EXPECT_FALSE(isBase64(""));
  EXPECT_TRUE(isBase64("Zm8="));
}

}  // namespace

TEST(Crypto, SealedSecretsOpenOnlyWithTheirKeyAndContext) {
  const std::string key(32, 'k');
  std::string sealed = sealSecret("senha secreta", key, "DFe/Senha");
  EXPECT_EQ(sealed.find("senha"), std::string::npos);
  EXPECT_NE(sealSecret("senha secreta", key, "DFe/Senha"), sealed);  // fresh nonce each time
  EXPECT_EQ(openSecret(sealed, key, "DFe/Senha"), "senha secreta");
  EXPECT_THROW(openSecret(sealed, std::string(32, 'x'), "DFe/Senha"), CertError);
  EXPECT_THROW(openSecret(sealed, key, "Proxy/Senha"), CertError);
  std::string tampered = sealed;
  // A single flipped bit must be enough to stop the secret from opening.
  tampered[14] ^= 1;
  EXPECT_THROW(openSecret(tampered, key, "DFe/Senha"), CertError);
  EXPECT_THROW(openSecret("curto", key), CertError);
  EXPECT_EQ(openSecret(sealSecret("", key), key), "");
  EXPECT_THROW(sealSecret("x", "curta"), CertError);
}
