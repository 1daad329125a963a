#include "fiscal/paf/ead.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <platform/cert/tests/testpki.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include "testkeys.h"
#include "testutil.h"

namespace fiscal::paf {
namespace {

namespace sys = platform::sys;

using testing::Grava;
using testing::Le;

std::string DeHexa(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

bool TemFerramenta(const char* nome) {
  return std::system(("command -v " + std::string(nome) + " >/dev/null 2>&1").c_str()) == 0;
}

class EAD : public ::testing::Test {
 protected:
  void SetUp() override {
    ead.OnGetChavePrivada = [](std::string& c) { c = testing::Chaves().privada; };
    ead.OnGetChavePublica = [](std::string& c) { c = testing::Chaves().publica; };
  }
  std::string Arquivo(const std::string& nome, const std::string& conteudo) {
    std::string n = dir.File(nome);
    Grava(n, conteudo);
    return n;
  }
  sys::TempFolder dir{"paf-ead"};
  TOrviEAD ead;
};

TEST_F(EAD, SignedFileEndsWithTheEADLineAndVerifiesWithOpenSSL) {
  std::string nome = Arquivo("reg.txt", "U1000000000000000\r\nA2linha sem quebra");
  std::string linha = ead.AssinarArquivoComEAD(nome, true);
  std::string tudo = Le(nome);
  ASSERT_EQ(linha.size(), 259u);
  EXPECT_EQ(tudo, "U1000000000000000\r\nA2linha sem quebra\r\n" + linha);
  EXPECT_EQ(linha.substr(0, 3), "EAD");
  EXPECT_EQ(linha.substr(3).find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_TRUE(ead.VerificarEADArquivo(nome));
  EXPECT_EQ(ead.UltimaVerificacao(), TOrviEADVerificacao::vrPKCS1v15);

  if (!TemFerramenta("openssl")) GTEST_SKIP() << "openssl not installed";
  std::string conteudo = dir.File("conteudo.bin"), sig = dir.File("sig.bin"), pub = dir.File("pub.pem");
  Grava(conteudo, tudo.substr(0, tudo.size() - 259));
  Grava(sig, DeHexa(linha.substr(3)));
  Grava(pub, testing::Chaves().publica);
  std::string cmd = "openssl dgst -md5 -verify " + pub + " -signature " + sig + " " + conteudo + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(EAD, LineBreakBeforeTheEADLine) {
  std::string lf = Arquivo("lf.txt", "A2x\n");
  std::string linha = ead.AssinarArquivoComEAD(lf, false);
  EXPECT_EQ(Le(lf), "A2x\n" + linha);
  std::string vazio = Arquivo("vazio.txt", "");
  linha = ead.AssinarArquivoComEAD(vazio, false);
  EXPECT_EQ(Le(vazio), "\r\n" + linha);
}

TEST_F(EAD, SigningTwice) {
  std::string nome = Arquivo("a.txt", "A2abc\r\n");
  ead.AssinarArquivoComEAD(nome, true);
  std::string segunda = ead.AssinarArquivoComEAD(nome, true);
  EXPECT_EQ(Le(nome), "A2abc\r\n" + segunda);
  EXPECT_TRUE(ead.VerificarEADArquivo(nome));

  std::string primeira = ead.AssinarArquivoComEAD(nome, false);
  std::string t = Le(nome);
  EXPECT_EQ(t, "A2abc\r\n" + segunda + "\r\n" + primeira);
  EXPECT_TRUE(ead.VerificarEADArquivo(nome));
}

TEST_F(EAD, ReadAndRemoveWithTrailingLineBreaks) {
  std::string nome = Arquivo("b.txt", "A2abc\r\n");
  std::string linha = ead.AssinarArquivoComEAD(nome, false);
  std::ofstream(nome, std::ios::binary | std::ios::app) << "\r\n";
  EXPECT_EQ(ead.LeEADArquivo(nome), linha + "\r\n");
  EXPECT_TRUE(ead.VerificarEADArquivo(nome));
  EXPECT_EQ(ead.RemoveEADArquivo(nome), linha + "\r\n");
  EXPECT_EQ(Le(nome), "A2abc\r\n");
  EXPECT_EQ(ead.LeEADArquivo(nome), "");

  std::string texto = "A2abc\r\n" + linha;
  EXPECT_EQ(ead.RemoveEAD(texto), linha);
  EXPECT_EQ(texto, "A2abc\r\n");
}

TEST_F(EAD, EADChecks) {
  std::string nome = Arquivo("c.txt", "A2abc\r\n");
  std::string linha = ead.AssinarArquivoComEAD(nome, false);
  std::string conteudo = "A2abc\r\n";

  std::string minusculas = linha;
  for (char& c : minusculas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_TRUE(ead.VerificarEAD(conteudo + minusculas));

  std::istringstream in(conteudo);
  try {
    ead.VerificarEAD(in, linha.substr(0, 258));
    FAIL();
  } catch (const EOrviEADException& e) {
    EXPECT_STREQ(e.what(), "EAD deve conter 256 caracteres");
  }
  try {
    ead.VerificarEAD(std::string_view("A2abc\r\n"));
    FAIL();
  } catch (const EOrviEADException& e) {
    EXPECT_STREQ(e.what(), "Registro EAD não informado ou não existe no final do Arquivo");
  }
  try {
    ead.VerificarEAD(std::string_view("A2abd\r\n" + linha));
    FAIL();
  } catch (const EOrviEADException& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("Não foi possível verificar a assinatura do arquivo:\r\n\r\n"));
  }
  EXPECT_TRUE(ead.VerificarEAD(std::vector<std::string>{"A2abc", linha}));
  EXPECT_THROW(ead.VerificarEAD(std::vector<std::string>{}), EOrviEADException);
}

// A signature made the way makers' libraries do it: the digest inside a block
// that is raw-RSA encrypted with the private key, without PKCS#1 padding.
TEST_F(EAD, RawRSASignatureOfMakersLibrariesStillVerifies) {
  std::string conteudo = "R01ECF do fabricante\r\n";
  std::string md5 = DeHexa(ead.CalcularHash(std::string_view(conteudo)));
  std::string bloco(128, '\x5A');
  bloco[0] = '\0';
  bloco.replace(40, 16, md5);
  BIO* bio = BIO_new_mem_buf(testing::Chaves().privada.data(), static_cast<int>(testing::Chaves().privada.size()));
  EVP_PKEY* pkey = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(pkey, nullptr);
  ASSERT_GT(EVP_PKEY_sign_init(ctx), 0);
  ASSERT_GT(EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_NO_PADDING), 0);
  std::string sig(128, '\0');
  std::size_t len = sig.size();
  ASSERT_GT(EVP_PKEY_sign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                          reinterpret_cast<const unsigned char*>(bloco.data()), bloco.size()),
            0);
  EVP_PKEY_CTX_free(ctx);
  EVP_PKEY_free(pkey);
  static const char* d = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : sig) hex += std::string{d[c >> 4], d[c & 15]};
  EXPECT_TRUE(ead.VerificarEAD(conteudo + "EAD" + hex));
  EXPECT_EQ(ead.UltimaVerificacao(), TOrviEADVerificacao::vrRSASemPadding);
}

TEST_F(EAD, Digests) {
  struct Caso {
    TOrviEADDgst d;
    const char* hex;
  } casos[] = {
      {TOrviEADDgst::dgstMD4, "A448017AAF21D8525FC10AE87AA6729D"},
      {TOrviEADDgst::dgstMD5, "900150983CD24FB0D6963F7D28E17F72"},
      {TOrviEADDgst::dgstRMD160, "8EB208F7E05D987A9B044A8E98C6B087F15A0BFC"},
      {TOrviEADDgst::dgstSHA1, "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {TOrviEADDgst::dgstSHA256, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
  };
  for (const auto& c : casos) EXPECT_EQ(ead.CalcularHash(std::string_view("abc"), c.d), c.hex) << NomeDigest(c.d);
  EXPECT_EQ(ead.CalcularHash(std::string_view("abc"), TOrviEADDgst::dgstMD5, TOrviEADDgstOutput::outBase64),
            "kAFQmDzST7DWlj99KOF/cg==");
  EXPECT_EQ(ead.CalcularHash(std::string_view("abc"), TOrviEADDgst::dgstMD5, TOrviEADDgstOutput::outBinary).size(), 16u);
  try {
    ead.CalcularHash(std::string_view("abc"), TOrviEADDgst::dgstSHA);
    FAIL() << "SHA-0 is not in this OpenSSL";
  } catch (const EOrviEADException& e) {
    EXPECT_STREQ(e.what(), "Erro ao carregar Digest: sha");
  }
  EXPECT_EQ(ead.MD5FromFile(Arquivo("vazio", "")), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(ead.MD5FromString("ção"), ead.CalcularHash(std::string_view("\xE7\xE3o")));
  EXPECT_EQ(ead.CalcularHash(std::vector<std::string>{"a", "b"}), ead.CalcularHash(std::string_view("a\r\nb\r\n")));
  ead.SetBufferSize(100);
  EXPECT_EQ(ead.BufferSize(), 1024);

  std::vector<std::pair<std::int64_t, std::int64_t>> passos;
  ead.OnProgress = [&](std::int64_t p, std::int64_t t) { passos.emplace_back(p, t); };
  ead.MD5FromFile(Arquivo("grande", std::string(2500, 'x')));
  std::vector<std::pair<std::int64_t, std::int64_t>> esperado = {{0, 2500}, {1024, 2500}, {2048, 2500}, {2500, 2500}};
  EXPECT_EQ(passos, esperado);
}

TEST_F(EAD, FileNameChecksAndMissingKeys) {
  try {
    ead.MD5FromFile("  ");
    FAIL();
  } catch (const EOrviEADException& e) {
    EXPECT_STREQ(e.what(), "Nome do arquivo não informado!");
  }
  std::string nenhum = dir.File("nenhum.txt");
  try {
    ead.AssinarArquivoComEAD(nenhum, true);
    FAIL();
  } catch (const EOrviEADException& e) {
    EXPECT_EQ(e.Message(), "Arquivo: " + nenhum + " não encontrado!");
  }
  TOrviEAD semChave;
  EXPECT_THROW(semChave.CalcularEAD(std::string_view("x")), EOrviEADException);
  try {
    semChave.VerificarEAD(std::string_view("x"));
  } catch (const EOrviEADException&) {
  }
  semChave.ChavePrivadaPadrao = testing::Chaves().privada;
  EXPECT_EQ(semChave.CalcularEAD(std::string_view("x")).size(), 256u);
  try {
    std::istringstream in("x");
    semChave.VerificarEAD(in, std::string(256, 'A'));
    FAIL();
  } catch (const EOrviEADException& e) {
    EXPECT_STREQ(e.what(), "Chave RSA Publica não especificada no evento: \"OnGetChavePublica\"");
  }
}

TEST_F(EAD, GeneratedKeysSignAndVerify) {
  std::string pub, priv;
  ead.GerarChaves(pub, priv);
  EXPECT_TRUE(priv.starts_with("-----BEGIN RSA PRIVATE KEY-----"));
  EXPECT_TRUE(pub.starts_with("-----BEGIN PUBLIC KEY-----"));
  TOrviEAD outro;
  outro.OnGetChavePrivada = [&](std::string& c) { c = priv; };
  outro.OnGetChavePublica = [&](std::string& c) { c = pub; };
  std::string sig = outro.CalcularAssinatura(std::string_view("conteudo"), TOrviEADDgst::dgstSHA256,
                                             TOrviEADDgstOutput::outBinary);
  EXPECT_TRUE(outro.VerificarAssinatura(std::string_view("conteudo"), sig, TOrviEADDgst::dgstSHA256));
  EXPECT_FALSE(outro.VerificarAssinatura(std::string_view("conteudx"), sig, TOrviEADDgst::dgstSHA256));
  EXPECT_TRUE(outro.VerificarEAD("A2\r\nEAD" + outro.CalcularEAD(std::string_view("A2\r\n"))));
  std::string modulo, expoente;
  outro.CalcularModuloeExpoente(modulo, expoente);
  EXPECT_EQ(expoente, "10001");
  EXPECT_EQ(modulo.size(), 256u);
  EXPECT_EQ(outro.CalcularChavePublica(), pub);
}

TEST_F(EAD, PublicKeyForms) {
  std::string ssh = ead.ConverteChavePublicaParaOpenSSH();
  EXPECT_TRUE(ssh.starts_with("ssh-rsa AAAAB3NzaC1yc2E"));
  EXPECT_EQ(ssh.find('\n'), std::string::npos);
  EXPECT_EQ(ead.ConverterChavePublicaDeOpenSSH(ssh), testing::Chaves().publica);
  EXPECT_EQ(ead.ConverterChavePublicaDeOpenSSH(ssh + " comentario@host"), testing::Chaves().publica);
  // "ssh-dss" in place of "ssh-rsa".
  std::string outroTipo = "ssh-dss AAAAB3NzaC1kc3MAAAADAQAB";
  try {
    ead.ConverterChavePublicaDeOpenSSH(outroTipo);
    FAIL();
  } catch (const EOrviEADException& e) {
    EXPECT_STREQ(e.what(), "Conteudo de chave Publica de OpenSSH inválido");
  }

  ASSERT_TRUE(ead.GerarXMLeECFc("Orvi Sistemas", dir.Path().substr(0, dir.Path().size() - 1)));
  std::string xmlArq = dir.File("Orvi Sistemas.xml");
  std::string xml = Le(xmlArq);
  EXPECT_TRUE(xml.starts_with("<?xml version=\"1.0\"?>\r\n\r\n<empresa_desenvolvedora>\r\n  <nome>Orvi Sistemas</nome>\r\n"
                              "  <chave>\r\n    <modulo>"));
  EXPECT_TRUE(xml.ends_with("</modulo>\r\n    <expoente_publico>10001</expoente_publico>\r\n  </chave>\r\n"
                            "</empresa_desenvolvedora>\r\n\r\n"));
  EXPECT_EQ(ead.ConverteXMLeECFcParaOpenSSL(xmlArq), testing::Chaves().publica);
  // The XML form verifies as a public key.
  TOrviEAD porXML;
  porXML.OnGetChavePublica = [&](std::string& c) { c = xml; };
  std::string linha = "EAD" + ead.CalcularEAD(std::string_view("A2\r\n"));
  EXPECT_TRUE(porXML.VerificarEAD("A2\r\n" + linha));
  porXML.OnGetChavePublica = [](std::string& c) { c = "<modulo></modulo><expoente_publico>10001</expoente_publico>"; };
  EXPECT_THROW(porXML.VerificarEAD("A2\r\n" + linha), EOrviEADException);
  porXML.OnGetChavePublica = [](std::string& c) { c = "<modulo>ABC</modulo><expoente_publico>XYZ</expoente_publico>"; };
  try {
    porXML.VerificarEAD("A2\r\n" + linha);
    FAIL();
  } catch (const EOrviEADException& e) {
    EXPECT_STREQ(e.what(), "Erro: Expoente inválido");
  }

  if (!TemFerramenta("ssh-keygen")) GTEST_SKIP() << "ssh-keygen not installed";
  std::string pubSsh = dir.File("id_rsa.pub");
  Grava(pubSsh, ssh + "\n");
  EXPECT_EQ(std::system(("ssh-keygen -l -f '" + pubSsh + "' >/dev/null 2>&1").c_str()), 0);
}

TEST_F(EAD, KeysFromPFX) {
  const auto& pki = platform::cert::testing::TestPki::shared();
  std::string pub, priv;
  ead.LerChavesArquivoPFX(pki.company.p12.string(), pki.password, pub, priv);
  EXPECT_TRUE(priv.starts_with("-----BEGIN RSA PRIVATE KEY-----"));
  EXPECT_TRUE(pub.starts_with("-----BEGIN PUBLIC KEY-----"));
  try {
    ead.LerChavesArquivoPFX(pki.company.p12.string(), "senha errada", pub, priv);
    FAIL();
  } catch (const EOrviEADException& e) {
    EXPECT_STREQ(e.what(), "Erro ao interpretar PFX");
  }
  EXPECT_TRUE(pub.empty() && priv.empty());
  try {
    ead.LerChavesPFX(std::string_view("isto não é um PFX"), "x", pub, priv);
    FAIL();
  } catch (const EOrviEADException& e) {
    EXPECT_STREQ(e.what(), "Erro ao ler PFX");
  }
}

TEST_F(EAD, OpenSSLVersion) {
  EXPECT_TRUE(ead.OpenSSL_Version().starts_with("OpenSSL "));
  EXPECT_FALSE(ead.OpenSSL_OldVersion());
}

}  // namespace
}  // namespace fiscal::paf
