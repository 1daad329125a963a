/*
 * Computes digests and RSA signatures over text, streams and files, and appends, reads, strips and
 * checks the EAD line, a hexadecimal MD5 signature that closes a file. Input is wrapped in a
 * Fonte, which Percorre feeds to OpenSSL in chunks, so large files are not loaded whole. Signing
 * and checking ask for the key text on each call, parse it with LeChave and pass the result to
 * Assina or VerificaDigest. Methods that change a file hold an exclusive lock from the first read
 * to the last write. OpenSSL handles belong to Ptr, and Erro turns failures into
 * EOrviEADException.
 */
#include "ead.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>

#include <platform/cert/crypto.h>
#include <platform/sys/encoding.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace fiscal::paf {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

// A 1024-bit RSA signature is 128 bytes, hence 256 hexadecimal digits. LeEADDe steps back exactly
// this far from the end of the content.
const std::size_t kTamanhoLinhaEAD = 259;  // "EAD" + 256 digits

// One deleter with an overload per OpenSSL type, so Ptr<T> picks the matching free function at
// compile time. A new handle type needs its overload here before Ptr can hold it.
struct Libera {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
  void operator()(EVP_MD* p) const { EVP_MD_free(p); }
  void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
  void operator()(BIO* p) const { BIO_free(p); }
  void operator()(BIGNUM* p) const { BN_free(p); }
  void operator()(BN_CTX* p) const { BN_CTX_free(p); }
  void operator()(PKCS12* p) const { PKCS12_free(p); }
  void operator()(X509* p) const { X509_free(p); }
  void operator()(OSSL_PARAM_BLD* p) const { OSSL_PARAM_BLD_free(p); }
  void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
template <class T>
using Ptr = std::unique_ptr<T, Libera>;
using PKey = Ptr<EVP_PKEY>;

// OpenSSL keeps its errors in a queue per thread. Emptying it before the throw keeps stale entries
// from being taken for errors of a later call.
[[noreturn]] void Erro(const std::string& msg) {
  ERR_clear_error();
  throw EOrviEADException(msg);
}

// md2, md4 and rmd160 live in OpenSSL's legacy provider.
void IniciaOpenSSL() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Loading any provider by hand turns off OpenSSL's automatic loading of the default one, so it
    // must be named here too. Without it RSA and the SHA digests would be missing.
    OSSL_PROVIDER_load(nullptr, "default");
    OSSL_PROVIDER_load(nullptr, "legacy");
  });
}

std::string TextoBio(BIO* bio) {
  char* data = nullptr;
  // `data` points into the BIO's own buffer, so the bytes are copied out before the caller frees
  // the BIO.
  long n = BIO_get_mem_data(bio, &data);
  return n > 0 ? std::string(data, static_cast<std::size_t>(n)) : std::string();
}

std::string Hexa(std::string_view bytes) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

// Accepts both letter cases; a character that is no hexadecimal digit counts as 0.
int ValorHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0;
}

// Works on pairs and drops an odd last digit: "41F" gives the single byte 0x41. BytesDeHexa pads
// first where the length may be odd.
std::string DeHexa(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(ValorHexa(hex[i]) * 16 + ValorHexa(hex[i + 1]));
  return out;
}

// Digests and signatures both arrive here as raw bytes. A 16-byte MD5 becomes 32 uppercase digits
// as outHexa and passes unchanged as outBinary.
std::string Converte(const std::string& bytes, TOrviEADDgstOutput saida) {
  switch (saida) {
    case TOrviEADDgstOutput::outHexa:
      return Hexa(bytes);
    case TOrviEADDgstOutput::outBase64:
      return util::Trim(platform::cert::base64Encode(bytes));
    case TOrviEADDgstOutput::outBinary:
      break;
  }
  return bytes;
}

// Gives the lines the bytes they would have in a file: Windows-1252 text with CR LF after each
// line, the last one included. {"a", "b"} becomes "a\r\nb\r\n", so the hash matches that of a file
// with those bytes.
std::string TextoDasLinhas(const std::vector<std::string>& linhas) {
  std::string out;
  for (const auto& l : linhas) out += sys::Utf8ToCp1252(l) + "\r\n";
  return out;
}

void VerificaArquivo(const std::string& arquivo) {
  if (util::Trim(arquivo).empty()) Erro("Nome do arquivo não informado!");
  if (!sys::FileExists(arquivo)) Erro("Arquivo: " + arquivo + " não encontrado!");
}

// A source of bytes read from its start in chunks.
struct Fonte {
  // Fills the buffer with up to n bytes and returns how many it wrote, 0 at the end or on a read
  // error.
  std::function<std::size_t(char*, std::size_t)> ler;
  // The number of bytes to process, which may be less than the source holds: VerificarEAD lowers
  // it to leave the EAD line out of the digest.
  std::int64_t tamanho = 0;
};

Fonte FonteDeTexto(std::string_view bytes) {
  // The position is shared because std::function may copy the lambda, and the copies must go on
  // from the same place. The text itself is not copied and must outlive the Fonte.
  auto pos = std::make_shared<std::size_t>(0);
  return {[bytes, pos](char* buf, std::size_t n) {
            n = std::min(n, bytes.size() - *pos);
            std::memcpy(buf, bytes.data() + *pos, n);
            *pos += n;
            return n;
          },
          static_cast<std::int64_t>(bytes.size())};
}

Fonte FonteDeStream(std::istream& in) {
  // A stream read to its end refuses to seek until its state is cleared. Measuring the size moves
  // the position, so it is set back to the start; a stream that cannot tell its position counts as
  // empty.
  in.clear();
  in.seekg(0, std::ios::end);
  std::int64_t tamanho = in.tellg() < 0 ? 0 : static_cast<std::int64_t>(in.tellg());
  in.seekg(0, std::ios::beg);
  return {[&in](char* buf, std::size_t n) {
            in.read(buf, static_cast<std::streamsize>(n));
            return static_cast<std::size_t>(in.gcount());
          },
          tamanho};
}

// Keeps its own offset and reads with pread, so the descriptor's position is neither used nor
// moved. The descriptor must stay open for as long as the Fonte is read.
Fonte FonteDeDescritor(int fd, std::int64_t tamanho) {
  auto pos = std::make_shared<off_t>(0);
  return {[fd, pos](char* buf, std::size_t n) {
            ssize_t r = ::pread(fd, buf, n, *pos);
            if (r <= 0) return std::size_t{0};
            *pos += r;
            return static_cast<std::size_t>(r);
          },
          tamanho};
}

// The EAD line at the end of `tamanho` bytes that lerEm(offset, n) reads.
std::string LeEADDe(std::int64_t tamanho, const std::function<std::string(std::int64_t, std::size_t)>& lerEm) {
  // The line breaks after the EAD line are collected and returned with it, since callers use the
  // length of the result to cut the file. With 1000 bytes of content, 259 of EAD and CR LF, the
  // size is 1261, `fim` stops at 1259, the line is read from offset 1000 and 261 characters come
  // back; 1261 - 261 leaves the content.
  std::string quebras;
  std::int64_t fim = tamanho;
  while (fim > 0) {
    std::string c = lerEm(fim - 1, 1);
    if (c.size() != 1 || (c[0] != '\r' && c[0] != '\n')) break;
    quebras.insert(0, c);
    --fim;
  }
  // Content too short to hold an EAD line yields an empty result, as does a last line that does
  // not start with "EAD". The read below would otherwise start at a negative offset.
  if (fim < static_cast<std::int64_t>(kTamanhoLinhaEAD)) return {};
  std::string linha = util::Trim(lerEm(fim - static_cast<std::int64_t>(kTamanhoLinhaEAD), kTamanhoLinhaEAD));
  for (char& c : linha) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!linha.starts_with("EAD")) return {};
  return linha + quebras;
}

// The result is shorter than n near the end of the file and empty when the read fails, so callers
// compare the content or the size.
std::string LeEm(int fd, std::int64_t pos, std::size_t n) {
  std::string buf(n, '\0');
  ssize_t r = ::pread(fd, buf.data(), n, pos);
  buf.resize(r > 0 ? static_cast<std::size_t>(r) : 0);
  return buf;
}

// An open file whose other writers are kept out while it is worked on.
class ArquivoTravado {
 public:
  ArquivoTravado(const std::string& nome, bool escrita) {
    fd_ = ::open(nome.c_str(), escrita ? O_RDWR : O_RDONLY);
    if (fd_ < 0) throw sys::Exception("Não foi possível abrir o arquivo \"" + nome + "\"");
    // The lock is shared for reading and exclusive for writing, and it binds programs that also
    // use flock. LOCK_NB makes a busy file fail at once instead of waiting. The descriptor is
    // closed by hand on failure because the destructor does not run when the constructor throws.
    if (::flock(fd_, (escrita ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
      ::close(fd_);
      throw sys::Exception("Arquivo \"" + nome + "\" em uso por outro processo");
    }
  }
  // Closing the descriptor also releases the lock.
  ~ArquivoTravado() { ::close(fd_); }
  int fd() const { return fd_; }
  std::int64_t Tamanho() const {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 ? st.st_size : 0;
  }

 private:
  int fd_ = -1;
};

// The fetch looks through the loaded providers, so IniciaOpenSSL must run first. An algorithm that
// the installed OpenSSL does not offer ends here as an error.
Ptr<EVP_MD> CarregaDigest(TOrviEADDgst digest) {
  IniciaOpenSSL();
  std::string nome(NomeDigest(digest));
  EVP_MD* md = EVP_MD_fetch(nullptr, nome.c_str(), nullptr);
  if (!md) Erro("Erro ao carregar Digest: " + nome);
  return Ptr<EVP_MD>(md);
}

// Builds a public key from hexadecimal modulus and exponent, the form used in the eECFc XML and,
// after decoding, for OpenSSH keys.
PKey ChaveDeModuloExpoente(std::string_view moduloHex, std::string_view expoenteHex) {
  std::string mod = util::Trim(moduloHex), exp = util::Trim(expoenteHex);
  if (mod.empty()) Erro("Erro: Modulo não informada");
  if (exp.empty()) Erro("Erro: Expoente não informado");
  BIGNUM* e = nullptr;
  // BN_hex2bn returns how many digits it could use, so a count below the text length reveals a
  // stray character: "10001" gives 5 and passes, "100G1" gives 3 and fails.
  if (BN_hex2bn(&e, exp.c_str()) != static_cast<int>(exp.size())) {
    // Freed by hand because Erro throws before a Ptr has taken the number over.
    BN_free(e);
    Erro("Erro: Expoente inválido");
  }
  Ptr<BIGNUM> pe(e);
  BIGNUM* n = nullptr;
  if (BN_hex2bn(&n, mod.c_str()) != static_cast<int>(mod.size())) {
    BN_free(n);
    Erro("Erro: Modulo inválido");
  }
  Ptr<BIGNUM> pn(n);
  Ptr<OSSL_PARAM_BLD> bld(OSSL_PARAM_BLD_new());
  Ptr<OSSL_PARAM> params;
  Ptr<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  EVP_PKEY* pkey = nullptr;
  bool ok = bld && ctx && OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_N, pn.get()) &&
            OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_E, pe.get());
  if (ok) params.reset(OSSL_PARAM_BLD_to_param(bld.get()));
  // Each step runs only if the ones before it succeeded, so no null context or parameter list
  // reaches OpenSSL.
  ok = ok && params && EVP_PKEY_fromdata_init(ctx.get()) > 0 &&
       EVP_PKEY_fromdata(ctx.get(), &pkey, EVP_PKEY_PUBLIC_KEY, params.get()) > 0;
  if (!ok || !pkey) Erro("Erro ao atribuir Chave lida");
  return PKey(pkey);
}

// Takes the first occurrence of the tag. A missing opening tag gives an empty text, which
// ChaveDeModuloExpoente rejects; without a closing tag the rest of the text is taken.
std::string EntreTags(std::string_view texto, std::string_view tag) {
  std::string abre = "<" + std::string(tag) + ">", fecha = "</" + std::string(tag) + ">";
  std::size_t a = texto.find(abre);
  if (a == std::string_view::npos) return {};
  a += abre.size();
  std::size_t f = texto.find(fecha, a);
  return std::string(texto.substr(a, f == std::string_view::npos ? std::string_view::npos : f - a));
}

// Accepts two forms of key text: XML with a <modulo> tag, which gives a public key whatever
// `privada` says, and PEM, where `privada` selects the kind of block expected.
PKey LeChave(const std::string& texto, bool privada) {
  IniciaOpenSSL();
  if (texto.find("<modulo>") != std::string::npos)
    return ChaveDeModuloExpoente(EntreTags(texto, "modulo"), EntreTags(texto, "expoente_publico"));
  std::string pem = util::Trim(texto);
  for (std::size_t p; (p = pem.find("\r\n")) != std::string::npos;) pem.replace(p, 2, "\n");
  // The BIO reads straight from `pem` without copying, so `pem` must not change or go away while
  // the BIO is in use.
  Ptr<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  EVP_PKEY* pkey = privada ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                           : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
  if (!pkey) Erro("Erro ao ler a Chave");
  return PKey(pkey);
}

std::string PemPublica(EVP_PKEY* pkey) {
  Ptr<BIO> bio(BIO_new(BIO_s_mem()));
  if (!PEM_write_bio_PUBKEY(bio.get(), pkey)) return {};
  return TextoBio(bio.get());
}

std::string PemPrivada(EVP_PKEY* pkey) {
  Ptr<BIO> bio(BIO_new(BIO_s_mem()));
  // The traditional form writes PKCS#1 ("BEGIN RSA PRIVATE KEY") rather than PKCS#8, and the null
  // cipher leaves it unencrypted.
  if (!PEM_write_bio_PrivateKey_traditional(bio.get(), pkey, nullptr, nullptr, 0, nullptr, nullptr)) return {};
  return TextoBio(bio.get());
}

// OpenSSL allocates the number because `bn` starts null, and the returned Ptr owns it. Keys of
// another type are refused first, since they have no modulus or public exponent.
Ptr<BIGNUM> ParametroRSA(EVP_PKEY* pkey, const char* nome) {
  BIGNUM* bn = nullptr;
  if (EVP_PKEY_get_base_id(pkey) != EVP_PKEY_RSA || !EVP_PKEY_get_bn_param(pkey, nome, &bn))
    Erro("Erro ao ler chave Publica RSA");
  return Ptr<BIGNUM>(bn);
}

// 65537 comes out as "10001", and zero as "0".
std::string HexaBN(const BIGNUM* bn) {
  char* h = BN_bn2hex(bn);
  std::string out = h ? h : "";
  OPENSSL_free(h);
  // BN_bn2hex writes whole bytes ("010001"); the key forms want no leading zeros.
  std::size_t p = out.find_first_not_of('0');
  return p == std::string::npos ? "0" : out.substr(p);
}

// 4-byte big-endian length and the bytes: one field of an OpenSSH key blob.
std::string CampoSSH(std::string_view bytes) {
  std::string out;
  std::uint32_t n = static_cast<std::uint32_t>(bytes.size());
  // The shifts 24, 16, 8 and 0 write the highest byte first: the 7 bytes of "ssh-rsa" get the
  // prefix 00 00 00 07.
  for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((n >> s) & 0xFF);
  return out.append(bytes);
}

// Takes one field off the front and moves the caller's view past it, so successive calls walk
// through the blob. After a false result the view may already have lost its length bytes and
// should not be read further.
bool LeCampoSSH(std::string_view& blob, std::string& campo) {
  if (blob.size() < 4) return false;
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>(blob[static_cast<std::size_t>(i)]);
  blob.remove_prefix(4);
  // The announced length is compared with what is left before anything is copied, so a truncated
  // blob is refused.
  if (n > blob.size()) return false;
  campo = std::string(blob.substr(0, n));
  blob.remove_prefix(n);
  return true;
}

std::string BytesDeHexa(std::string hex) {
  // HexaBN strips leading zeros, so odd lengths are normal here: "10001" becomes "010001" and then
  // the bytes 01 00 01.
  if (hex.size() % 2) hex.insert(0, "0");
  return DeHexa(hex);
}

}  // namespace

std::string_view NomeDigest(TOrviEADDgst digest) {
  switch (digest) {
    case TOrviEADDgst::dgstMD2: return "md2";
    case TOrviEADDgst::dgstMD4: return "md4";
    case TOrviEADDgst::dgstMD5: return "md5";
    case TOrviEADDgst::dgstRMD160: return "rmd160";
    case TOrviEADDgst::dgstSHA: return "sha";
    case TOrviEADDgst::dgstSHA1: return "sha1";
    case TOrviEADDgst::dgstSHA256: return "sha256";
    case TOrviEADDgst::dgstSHA512: return "sha512";
  }
  return "md5";
}

TOrviEAD::TOrviEAD() { IniciaOpenSSL(); }

// The callback has priority, and ChavePrivadaPadrao serves when there is no callback or it leaves
// the text empty. The callback is asked on each call, so a changed key takes effect at once.
std::string TOrviEAD::ChavePrivadaTexto() const {
  std::string chave;
  if (OnGetChavePrivada) OnGetChavePrivada(chave);
  if (chave.empty()) chave = ChavePrivadaPadrao;
  if (chave.empty())
    Erro("Chave RSA Privada não especificada no evento: \"OnGetChavePrivada\" nem na configuração ChavePrivadaPadrao");
  return chave;
}

// Unlike the private key there is no configured fallback: without an answer from the callback this
// throws.
std::string TOrviEAD::ChavePublicaTexto() const {
  std::string chave;
  if (OnGetChavePublica) OnGetChavePublica(chave);
  if (chave.empty()) Erro("Chave RSA Publica não especificada no evento: \"OnGetChavePublica\"");
  return chave;
}

// ---- digests and signatures ----------------------------------------------

namespace {

// Feeds the source to `alimenta` in chunks of `buffer` bytes, reporting progress.
void Percorre(Fonte& f, int buffer, const TOrviEADOnProgress& progresso,
              const std::function<bool(const char*, std::size_t)>& alimenta) {
  if (progresso) progresso(0, f.tamanho);
  std::vector<char> buf(static_cast<std::size_t>(buffer));
  std::int64_t lidos = 0;
  while (lidos < f.tamanho) {
    // Never asks for more than `tamanho` allows, so bytes beyond it stay out of the digest. With
    // 1000 bytes and a buffer of 600 the requests are 600 and 400.
    std::size_t pedir = static_cast<std::size_t>(std::min<std::int64_t>(buffer, f.tamanho - lidos));
    std::size_t n = f.ler(buf.data(), pedir);
    // A source that ends before `tamanho` would otherwise keep this loop running forever.
    if (n == 0) break;
    if (!alimenta(buf.data(), n)) Erro("Erro ao calcular o Digest do conteúdo");
    lidos += static_cast<std::int64_t>(n);
    if (progresso) progresso(lidos, f.tamanho);
  }
}

std::string Digere(Fonte& f, TOrviEADDgst digest, int buffer, const TOrviEADOnProgress& progresso) {
  Ptr<EVP_MD> md = CarregaDigest(digest);
  Ptr<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md.get(), nullptr) != 1) Erro("Erro ao carregar Digest: " + std::string(NomeDigest(digest)));
  Percorre(f, buffer, progresso,
           [&](const char* b, std::size_t n) { return EVP_DigestUpdate(ctx.get(), b, n) == 1; });
  // The buffer fits the longest digest OpenSSL can produce; `len` gives the actual size, 16 for
  // MD5.
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(ctx.get(), out, &len) != 1) Erro("Erro ao calcular o Digest do conteúdo");
  return std::string(reinterpret_cast<char*>(out), len);
}

std::string Assina(Fonte& f, TOrviEADDgst digest, EVP_PKEY* pkey, int buffer, const TOrviEADOnProgress& progresso) {
  Ptr<EVP_MD> md = CarregaDigest(digest);
  Ptr<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
  // No padding is set, so an RSA key signs with OpenSSL's default, PKCS#1 v1.5, which is also what
  // VerificaDigest sets explicitly.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, md.get(), nullptr, pkey) != 1)
    Erro("Erro ao calcular a assinatura: a chave informada não é uma chave privada RSA válida");
  Percorre(f, buffer, progresso,
           [&](const char* b, std::size_t n) { return EVP_DigestSignUpdate(ctx.get(), b, n) == 1; });
  std::size_t len = 0;
  // The first call, without a buffer, only asks how much room is needed, 128 bytes for a 1024-bit
  // key. The second writes the signature and sets `len` to the length used.
  if (EVP_DigestSignFinal(ctx.get(), nullptr, &len) != 1) Erro("Erro ao calcular a assinatura");
  std::string sig(len, '\0');
  if (EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len) != 1)
    Erro("Erro ao calcular a assinatura");
  sig.resize(len);
  return sig;
}

// PKCS#1 v1.5 check of a signature over an already computed digest.
bool VerificaDigest(EVP_PKEY* pkey, TOrviEADDgst digest, std::string_view md, std::string_view assinatura) {
  Ptr<EVP_MD> tipo = CarregaDigest(digest);
  Ptr<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new(pkey, nullptr));
  // False covers both a signature that does not match and a step that could not be set up; neither
  // throws.
  bool ok = ctx && EVP_PKEY_verify_init(ctx.get()) > 0 &&
            EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) > 0 &&
            EVP_PKEY_CTX_set_signature_md(ctx.get(), tipo.get()) > 0 &&
            EVP_PKEY_verify(ctx.get(), reinterpret_cast<const unsigned char*>(assinatura.data()), assinatura.size(),
                            reinterpret_cast<const unsigned char*>(md.data()), md.size()) == 1;
  // A failed check is an ordinary outcome here, and VerificarEAD goes on with another method, so
  // its errors must not stay in the queue.
  ERR_clear_error();
  return ok;
}

}  // namespace

// Algorithm and output form come from the default arguments of CalcularHashArquivo, so changing
// those defaults changes this result too.
std::string TOrviEAD::MD5FromFile(const std::string& arquivo) { return CalcularHashArquivo(arquivo); }

// The text is converted from UTF-8 first, whereas CalcularHash takes bytes as they are: "ã" is
// hashed as the one byte E3, not as C3 A3.
std::string TOrviEAD::MD5FromString(std::string_view texto) { return CalcularHash(sys::Utf8ToCp1252(texto)); }

std::string TOrviEAD::CalcularHashArquivo(const std::string& arquivo, TOrviEADDgst digest, TOrviEADDgstOutput saida) {
  VerificaArquivo(arquivo);
  // The shared lock lasts until the method returns, so it covers the size query and the whole
  // digest.
  ArquivoTravado f(arquivo, false);
  Fonte fonte = FonteDeDescritor(f.fd(), f.Tamanho());
  return Converte(Digere(fonte, digest, bufferSize_, OnProgress), saida);
}

std::string TOrviEAD::CalcularHash(std::string_view bytes, TOrviEADDgst digest, TOrviEADDgstOutput saida) {
  Fonte f = FonteDeTexto(bytes);
  return Converte(Digere(f, digest, bufferSize_, OnProgress), saida);
}

std::string TOrviEAD::CalcularHash(const std::vector<std::string>& linhas, TOrviEADDgst digest,
                                   TOrviEADDgstOutput saida) {
  // The temporary text lives until the end of this full expression, so the view stays valid for
  // the whole call.
  return CalcularHash(std::string_view(TextoDasLinhas(linhas)), digest, saida);
}

std::string TOrviEAD::CalcularHash(std::istream& stream, TOrviEADDgst digest, TOrviEADDgstOutput saida) {
  Fonte f = FonteDeStream(stream);
  return Converte(Digere(f, digest, bufferSize_, OnProgress), saida);
}

std::string TOrviEAD::CalcularAssinaturaArquivo(const std::string& arquivo, TOrviEADDgst digest,
                                                TOrviEADDgstOutput saida) {
  VerificaArquivo(arquivo);
  ArquivoTravado f(arquivo, false);
  Fonte fonte = FonteDeDescritor(f.fd(), f.Tamanho());
  PKey chave = LeChave(ChavePrivadaTexto(), true);
  return Converte(Assina(fonte, digest, chave.get(), bufferSize_, OnProgress), saida);
}

std::string TOrviEAD::CalcularAssinatura(std::string_view bytes, TOrviEADDgst digest, TOrviEADDgstOutput saida) {
  PKey chave = LeChave(ChavePrivadaTexto(), true);
  Fonte f = FonteDeTexto(bytes);
  return Converte(Assina(f, digest, chave.get(), bufferSize_, OnProgress), saida);
}

std::string TOrviEAD::CalcularAssinatura(const std::vector<std::string>& linhas, TOrviEADDgst digest,
                                         TOrviEADDgstOutput saida) {
  return CalcularAssinatura(std::string_view(TextoDasLinhas(linhas)), digest, saida);
}

std::string TOrviEAD::CalcularAssinatura(std::istream& stream, TOrviEADDgst digest, TOrviEADDgstOutput saida) {
  PKey chave = LeChave(ChavePrivadaTexto(), true);
  Fonte f = FonteDeStream(stream);
  return Converte(Assina(f, digest, chave.get(), bufferSize_, OnProgress), saida);
}

// `assinatura` is the raw signature, as CalcularAssinatura gives it with outBinary; hexadecimal or
// Base64 text must be decoded beforehand.
bool TOrviEAD::VerificarAssinatura(std::string_view bytes, std::string_view assinatura, TOrviEADDgst digest) {
  PKey chave = LeChave(ChavePublicaTexto(), false);
  Fonte f = FonteDeTexto(bytes);
  return VerificaDigest(chave.get(), digest, Digere(f, digest, bufferSize_, OnProgress), assinatura);
}

bool TOrviEAD::VerificarAssinatura(const std::vector<std::string>& linhas, std::string_view assinatura,
                                   TOrviEADDgst digest) {
  return VerificarAssinatura(std::string_view(TextoDasLinhas(linhas)), assinatura, digest);
}

bool TOrviEAD::VerificarAssinatura(std::istream& stream, std::string_view assinatura, TOrviEADDgst digest) {
  PKey chave = LeChave(ChavePublicaTexto(), false);
  Fonte f = FonteDeStream(stream);
  return VerificaDigest(chave.get(), digest, Digere(f, digest, bufferSize_, OnProgress), assinatura);
}

// ---- EAD -------------------------------------------------------------------

std::string TOrviEAD::CalcularEADArquivo(const std::string& arquivo) { return CalcularAssinaturaArquivo(arquivo); }
// The CalcularEAD family relies on the default digest and output form of CalcularAssinatura and
// returns the signature without the "EAD" prefix.
std::string TOrviEAD::CalcularEAD(std::string_view bytes) { return CalcularAssinatura(bytes); }
std::string TOrviEAD::CalcularEAD(const std::vector<std::string>& linhas) { return CalcularAssinatura(linhas); }
std::string TOrviEAD::CalcularEAD(std::istream& stream) { return CalcularAssinatura(stream); }

std::string TOrviEAD::AssinarArquivoComEAD(const std::string& arquivo, bool removeEADSeExistir) {
  VerificaArquivo(arquivo);
  // One exclusive lock covers removing the old line, signing and appending, so another program
  // using the lock cannot see or change the file in between.
  ArquivoTravado f(arquivo, true);
  int fd = f.fd();
  if (removeEADSeExistir) {
    std::int64_t tamanho = f.Tamanho();
    std::string ead = LeEADDe(tamanho, [fd](std::int64_t p, std::size_t n) { return LeEm(fd, p, n); });
    if (!ead.empty() && ::ftruncate(fd, tamanho - static_cast<std::int64_t>(ead.size())) != 0)
      throw sys::Exception("Erro ao remover EAD do arquivo \"" + arquivo + "\"");
  }
  // The size is taken again because the truncation above may have shortened the file.
  std::int64_t tamanho = f.Tamanho();
  // The EAD must start on a line of its own, and the break before it belongs to the signed
  // content. A file holding "abc" grows to 5 bytes, all 5 are signed and the EAD goes to offset 5;
  // an empty file gets a break as well.
  if (tamanho == 0 || LeEm(fd, tamanho - 1, 1) != "\n") {
    if (::pwrite(fd, "\r\n", 2, tamanho) != 2) Erro("Erro ao gravar LineBreak");
    tamanho += 2;
  }
  PKey chave = LeChave(ChavePrivadaTexto(), true);
  // The source ends at `tamanho`, the same offset where the line is written, so the signature
  // covers exactly what precedes it.
  Fonte fonte = FonteDeDescritor(fd, tamanho);
  std::string linha = "EAD" + Hexa(Assina(fonte, TOrviEADDgst::dgstMD5, chave.get(), bufferSize_, OnProgress));
  // No line break follows the digits, so the EAD line ends the file.
  if (::pwrite(fd, linha.data(), linha.size(), tamanho) != static_cast<ssize_t>(linha.size()))
    throw sys::Exception("Erro ao gravar EAD no arquivo \"" + arquivo + "\"");
  return linha;
}

std::string TOrviEAD::LeEADArquivo(const std::string& arquivo) {
  VerificaArquivo(arquivo);
  ArquivoTravado f(arquivo, false);
  int fd = f.fd();
  return LeEADDe(f.Tamanho(), [fd](std::int64_t p, std::size_t n) { return LeEm(fd, p, n); });
}

std::string TOrviEAD::LeEAD(std::istream& stream) {
  stream.clear();
  stream.seekg(0, std::ios::end);
  std::int64_t tamanho = stream.tellg() < 0 ? 0 : static_cast<std::int64_t>(stream.tellg());
  return LeEADDe(tamanho, [&stream](std::int64_t p, std::size_t n) {
    std::string buf(n, '\0');
    // Each read starts from a cleared state, as an earlier one may have left the stream failed or
    // at its end. The position is left wherever the last read stopped, so callers must rewind
    // before reading on.
    stream.clear();
    stream.seekg(p);
    stream.read(buf.data(), static_cast<std::streamsize>(n));
    buf.resize(static_cast<std::size_t>(stream.gcount()));
    return buf;
  });
}

std::string TOrviEAD::RemoveEADArquivo(const std::string& arquivo) {
  VerificaArquivo(arquivo);
  ArquivoTravado f(arquivo, true);
  int fd = f.fd();
  std::int64_t tamanho = f.Tamanho();
  // The returned text includes the line breaks that followed the EAD line, so its size is exactly
  // what has to be cut off. Without an EAD line the file stays as it is and the result is empty.
  std::string ead = LeEADDe(tamanho, [fd](std::int64_t p, std::size_t n) { return LeEm(fd, p, n); });
  if (!ead.empty() && ::ftruncate(fd, tamanho - static_cast<std::int64_t>(ead.size())) != 0)
    throw sys::Exception("Erro ao remover EAD do arquivo \"" + arquivo + "\"");
  return ead;
}

std::string TOrviEAD::RemoveEAD(std::string& conteudo) {
  std::string ead = LeEADDe(static_cast<std::int64_t>(conteudo.size()),
                            [&conteudo](std::int64_t p, std::size_t n) { return conteudo.substr(static_cast<std::size_t>(p), n); });
  // An empty `ead` makes this a resize to the same size.
  conteudo.resize(conteudo.size() - ead.size());
  return ead;
}

bool TOrviEAD::VerificarEADArquivo(const std::string& arquivo) {
  VerificaArquivo(arquivo);
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw sys::Exception("Não foi possível abrir o arquivo \"" + arquivo + "\"");
  // The empty second argument makes the stream version look for the EAD line at the end of the
  // content itself.
  return VerificarEAD(in, "");
}

bool TOrviEAD::VerificarEAD(std::string_view texto) {
  std::istringstream in{std::string(texto)};
  return VerificarEAD(in, "");
}

bool TOrviEAD::VerificarEAD(const std::vector<std::string>& linhas) {
  if (linhas.empty()) Erro("Conteudo Informado é vazio");
  // The last element is taken as the EAD line, and the others are joined again with CR LF after
  // each, as signing would have seen them.
  std::vector<std::string> conteudo(linhas.begin(), linhas.end() - 1);
  std::istringstream in{TextoDasLinhas(conteudo)};
  return VerificarEAD(in, linhas.back());
}

// Returns true or throws; a signature that does not match is not reported as false. It tries the
// standard PKCS#1 v1.5 check first and the raw RSA result second, and ultimaVerificacao_ records
// which one succeeded.
bool TOrviEAD::VerificarEAD(std::istream& stream, std::string_view eadInformado) {
  // Reset before anything can throw, so a failed call does not leave the result of an earlier one.
  ultimaVerificacao_ = TOrviEADVerificacao::vrNenhuma;
  std::string ead = util::Trim(eadInformado);
  Fonte fonte = FonteDeStream(stream);
  if (ead.empty()) {
    ead = LeEAD(stream);
    // LeEAD has moved the stream, so the source is built again from the start and shortened by the
    // EAD line. This must happen before the trim below, while `ead` still counts its line breaks.
    fonte = FonteDeStream(stream);
    fonte.tamanho -= static_cast<std::int64_t>(ead.size());
    // The line breaks after the EAD line are not part of it.
    ead = util::Trim(ead);
  }
  // The prefix is optional and may be in either letter case, so the bare 256 digits are accepted
  // too.
  if (ead.size() >= 3 && util::UpperCase(ead.substr(0, 3)) == "EAD") ead.erase(0, 3);
  if (ead.empty()) Erro("Registro EAD não informado ou não existe no final do Arquivo");
  if (ead.size() != 256) Erro("EAD deve conter 256 caracteres");
  std::string assinatura = DeHexa(ead);

  PKey chave = LeChave(ChavePublicaTexto(), false);
  std::string md5 = Digere(fonte, TOrviEADDgst::dgstMD5, bufferSize_, OnProgress);
  if (VerificaDigest(chave.get(), TOrviEADDgst::dgstMD5, md5, assinatura)) {
    ultimaVerificacao_ = TOrviEADVerificacao::vrPKCS1v15;
    return true;
  }

  // Makers' libraries sign a scrambled MD5; the raw RSA result still holds the digest.
  if (md5.size() != 16) Erro("Erro ao calcular MD5 do arquivo sem EAD");
  Ptr<BIGNUM> n = ParametroRSA(chave.get(), OSSL_PKEY_PARAM_RSA_N);
  Ptr<BIGNUM> e = ParametroRSA(chave.get(), OSSL_PKEY_PARAM_RSA_E);
  Ptr<BIGNUM> s(BN_bin2bn(reinterpret_cast<const unsigned char*>(assinatura.data()),
                          static_cast<int>(assinatura.size()), nullptr));
  Ptr<BIGNUM> r(BN_new());
  Ptr<BN_CTX> bctx(BN_CTX_new());
  int tamanhoChave = EVP_PKEY_get_size(chave.get());
  // The raw operation is defined only for a signature below the modulus, and the fixed block of
  // 128 bytes requires a 1024-bit key.
  if (!s || !r || !bctx || tamanhoChave != 128 || BN_cmp(s.get(), n.get()) >= 0 ||
      !BN_mod_exp(r.get(), s.get(), e.get(), n.get(), bctx.get()))
    Erro("Erro ao descriptografar EAD");
  // Padding to the full 128 bytes keeps leading zeros, which a plain conversion of the number
  // would drop.
  std::string claro(128, '\0');
  if (BN_bn2binpad(r.get(), reinterpret_cast<unsigned char*>(claro.data()), 128) != 128)
    Erro("Erro ao descriptografar EAD");
  if (claro.find(md5) != std::string::npos) {
    ultimaVerificacao_ = TOrviEADVerificacao::vrRSASemPadding;
    return true;
  }
  Erro(
      "Não foi possível verificar a assinatura do arquivo:\r\n\r\n"
      "Verifique se a chave informada é mesmo a chave correta antes de continuar.\r\n\r\n"
      "Verifique também se o arquivo foi assinado com a DLL de algum fabricante de impressoras fiscais, os "
      "fabricantes de impressoras fiscais criptografam o MD5 do arquivo antes de efetuar a criptografia para a "
      "assinatura EAD o que torna possível a verificação da assinatura somente utilizando o aplicativo eECFc, "
      "somente este aplicativo possui as rotinas de descriptografia para cada fabricante.");
}

// ---- keys ------------------------------------------------------------------

void TOrviEAD::GerarChaves(std::string& chavePublica, std::string& chavePrivada) {
  // Both outputs are emptied first, so a failure does not leave the caller with old keys.
  chavePublica.clear();
  chavePrivada.clear();
  // 1024 bits gives signatures of 256 digits, the length that the EAD methods expect.
  PKey pkey(EVP_RSA_gen(1024));
  if (!pkey) Erro("Erro ao gerar par de Chaves RSA");
  chavePrivada = PemPrivada(pkey.get());
  // The public key is taken from the exported private text read back in, which also shows that
  // this text can be loaded.
  PKey relida = LeChave(chavePrivada, true);
  chavePublica = PemPublica(relida.get());
}

void TOrviEAD::LerChavesArquivoPFX(const std::string& arquivoPFX, const std::string& senha,
                                   std::string& chavePublica, std::string& chavePrivada) {
  VerificaArquivo(arquivoPFX);
  std::ifstream in(arquivoPFX, std::ios::binary);
  if (!in) throw sys::Exception("Não foi possível abrir o arquivo \"" + arquivoPFX + "\"");
  LerChavesPFX(in, senha, chavePublica, chavePrivada);
}

void TOrviEAD::LerChavesPFX(std::string_view dadosPFX, const std::string& senha, std::string& chavePublica,
                            std::string& chavePrivada) {
  std::istringstream in{std::string(dadosPFX)};
  LerChavesPFX(in, senha, chavePublica, chavePrivada);
}

void TOrviEAD::LerChavesPFX(std::istream& streamPFX, const std::string& senha, std::string& chavePublica,
                            std::string& chavePrivada) {
  chavePublica.clear();
  chavePrivada.clear();
  IniciaOpenSSL();
  // The stream may already have been read, so its state is cleared and it is read from the
  // beginning.
  streamPFX.clear();
  streamPFX.seekg(0);
  std::ostringstream ss;
  ss << streamPFX.rdbuf();
  std::string dados = ss.str();
  Ptr<BIO> bio(BIO_new_mem_buf(dados.data(), static_cast<int>(dados.size())));
  Ptr<PKCS12> p12(d2i_PKCS12_bio(bio.get(), nullptr));
  if (!p12) Erro("Erro ao ler PFX");
  EVP_PKEY* pkey = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* ca = nullptr;
  std::string senhaAnsi = sys::Utf8ToCp1252(senha);
  int ok = PKCS12_parse(p12.get(), senhaAnsi.c_str(), &pkey, &cert, &ca);
  // Everything PKCS12_parse handed out is put under an owner or freed before the result is
  // checked, so nothing leaks when Erro throws. The additional certificates are not used.
  Ptr<X509> pcert(cert);
  sk_X509_pop_free(ca, X509_free);
  PKey chave(pkey);
  if (!ok || !chave) Erro("Erro ao interpretar PFX");
  chavePrivada = PemPrivada(chave.get());
  chavePublica = PemPublica(chave.get());
}

// Both values come out as uppercase hexadecimal without leading zeros, the form that the eECFc XML
// carries.
void TOrviEAD::CalcularModuloeExpoente(std::string& modulo, std::string& expoente) {
  modulo.clear();
  expoente.clear();
  PKey chave = LeChave(ChavePublicaTexto(), false);
  modulo = HexaBN(ParametroRSA(chave.get(), OSSL_PKEY_PARAM_RSA_N).get());
  expoente = HexaBN(ParametroRSA(chave.get(), OSSL_PKEY_PARAM_RSA_E).get());
}

std::string TOrviEAD::GerarXMLeECFc(const std::string& nomeSwHouse) {
  std::string modulo, expoente;
  CalcularModuloeExpoente(modulo, expoente);
  // The names <modulo> and <expoente_publico> must match those that LeChave and
  // ConverteXMLeECFcParaOpenSSL look up, because this XML can be read back as a public key.
  return "<?xml version=\"1.0\"?>\r\n"
         "\r\n"
         "<empresa_desenvolvedora>\r\n"
         "  <nome>" + nomeSwHouse + "</nome>\r\n"
         "  <chave>\r\n"
         "    <modulo>" + modulo + "</modulo>\r\n"
         "    <expoente_publico>" + expoente + "</expoente_publico>\r\n"
         "  </chave>\r\n"
         "</empresa_desenvolvedora>\r\n";
}

bool TOrviEAD::GerarXMLeECFc(const std::string& nomeSwHouse, const std::string& diretorio) {
  std::string pasta = util::Trim(diretorio);
  // The separator follows the style of the given folder: "C:\temp" gets a backslash and "/tmp/x" a
  // slash. An empty folder stays empty, so the file goes to the current directory.
  if (!pasta.empty() && pasta.back() != '\\' && pasta.back() != '/') pasta += pasta.find('\\') != std::string::npos ? '\\' : '/';
  std::string xml = GerarXMLeECFc(nomeSwHouse) + "\r\n";
  std::string nome = pasta + nomeSwHouse + ".xml";
  if (nome.find('\\') != std::string::npos) nome = sys::MapWindowsPath(nome);
  std::ofstream out(nome, std::ios::binary | std::ios::trunc);
  out << xml;
  // Closing before the test flushes the buffer, so an error such as a full disk is noticed. The
  // method returns true or throws.
  out.close();
  if (!out) throw sys::Exception("Erro ao gravar o arquivo \"" + nome + "\"");
  return true;
}

std::string TOrviEAD::ConverteXMLeECFcParaOpenSSL(const std::string& arquivoXML) {
  if (!sys::FileExists(arquivoXML)) Erro("Arquivo: " + arquivoXML + " não encontrado!");
  std::ifstream in(arquivoXML, std::ios::binary);
  std::string texto;
  for (std::string linha; std::getline(in, linha);) {
    // Line ends may be LF or CR LF; the CR is dropped here and CR LF is added back, so both give
    // the same text.
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    texto += linha + "\r\n";
  }
  // A missing tag arrives as an empty text and ends in the error for a missing modulus or
  // exponent.
  PKey chave = ChaveDeModuloExpoente(EntreTags(texto, "modulo"), EntreTags(texto, "expoente_publico"));
  return PemPublica(chave.get());
}

// Needs only the private key, because it contains the public values; OnGetChavePublica is not
// called.
std::string TOrviEAD::CalcularChavePublica() {
  PKey chave = LeChave(ChavePrivadaTexto(), true);
  return PemPublica(chave.get());
}

std::string TOrviEAD::ConverteChavePublicaParaOpenSSH() {
  std::string modulo, expoente;
  CalcularModuloeExpoente(modulo, expoente);
  // The field order is type, exponent, modulus. Exponent "10001" is written as 00 00 00 03 01 00
  // 01. SSH numbers are signed, so the zero byte before the modulus keeps one whose top bit is set
  // from being read as negative.
  std::string blob = CampoSSH("ssh-rsa") + CampoSSH(BytesDeHexa(expoente)) +
                     CampoSSH(std::string(1, '\0') + BytesDeHexa(modulo));
  return "ssh-rsa " + platform::cert::base64Encode(blob);
}

std::string TOrviEAD::ConverterChavePublicaDeOpenSSH(std::string_view chavePublicaOpenSSH) {
  std::string texto(chavePublicaOpenSSH);
  std::size_t ini = texto.find(' ');
  // The Base64 part lies between the first and the second space, so "ssh-rsa AAAA nome" gives
  // "AAAA". A text without spaces is taken whole.
  std::string parte = texto;
  if (ini != std::string::npos) {
    std::size_t fim = texto.find(' ', ini + 1);
    parte = texto.substr(ini + 1, fim == std::string::npos ? std::string::npos : fim - ini - 1);
  }
  std::string blob;
  try {
    blob = platform::cert::base64Decode(parte);
  } catch (const std::exception&) {
    Erro("Conteudo de chave Publica de OpenSSH inválido");
  }
  std::string_view resto(blob);
  std::string tipo, expoente, modulo;
  if (!LeCampoSSH(resto, tipo) || tipo != "ssh-rsa") Erro("Conteudo de chave Publica de OpenSSH inválido");
  if (!LeCampoSSH(resto, expoente) || !LeCampoSSH(resto, modulo)) Erro("Conteudo de chave Publica de OpenSSH inválido");
  // The zero byte in front of the modulus does no harm: it becomes two more zero digits, which do
  // not change the number.
  PKey chave = ChaveDeModuloExpoente(Hexa(modulo), Hexa(expoente));
  return PemPublica(chave.get());
}

bool TOrviEAD::OpenSSL_OldVersion() {
  // A negative value means not determined yet; afterwards 0 or 1 is kept, so the version is
  // examined once per object.
  if (versaoAntiga_ < 0) {
    std::vector<int> partes;
    unsigned long num = OpenSSL_version_num();
    if (num > 0) {
      char hex[32];
      // Nine digits are two each for major, minor and fix and three for the rest. Version 1.1.0 as
      // 0x1010000F prints as "01010000F" and splits into 1, 1, 0 and 15.
      std::snprintf(hex, sizeof hex, "%09lX", num);
      std::string h(hex);
      for (auto [p, n] : {std::pair{0, 2}, {2, 2}, {4, 2}, {6, 3}})
        partes.push_back(static_cast<int>(std::strtol(h.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(n)).c_str(), nullptr, 16)));
    } else {
      // When no number is available the second word of the version text is split at the dots:
      // "OpenSSL 1.1.0" gives 1, 1 and 0.
      std::vector<std::string> palavras = util::SplitString(OpenSSL_Version(), " ");
      for (const auto& s : util::SplitString(palavras.size() > 1 ? palavras[1] : "", "."))
        partes.push_back(std::atoi(s.c_str()));
    }
    // Exactly three parts are compared: the fourth is dropped and missing ones count as 0.
    partes.resize(3, 0);
    static const int kMinima[] = {1, 1, 0};
    // Compares part by part from the left, so 1.0.x is old while 1.1.0 itself is not.
    versaoAntiga_ = std::lexicographical_compare(partes.begin(), partes.begin() + 3, kMinima, kMinima + 3) ? 1 : 0;
  }
  return versaoAntiga_ == 1;
}

std::string TOrviEAD::OpenSSL_Version() const { return OpenSSL_version(OPENSSL_VERSION); }

}  // namespace fiscal::paf
