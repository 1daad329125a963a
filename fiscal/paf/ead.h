#pragma once
// TOrviEAD: digests and RSA signatures (OpenSSL libcrypto) and the EAD line
// that closes every PAF-ECF text file: "EAD" and 256 upper-case hexadecimal
// digits, the PKCS#1 v1.5 RSA signature (1024-bit key) of the MD5 of every
// byte before that line. The same signature verifies with
// `openssl dgst -md5 -verify <public.pem> -signature <bytes>`.
//
// Keys are texts: a PEM private key (PKCS#1 or PKCS#8), a PEM public key
// (SubjectPublicKeyInfo), or the eECFc XML form (modulus and public exponent;
// public only). The private key comes from OnGetChavePrivada or, when that
// answers nothing, from ChavePrivadaPadrao (an installation setting, see
// chaves.h); with neither, signing raises. Keys are loaded for each operation
// and released at its end; they are never logged.
//
// Texts given as std::string are taken as their bytes; string lists as their
// lines, each converted to the station's ANSI code page and followed by CR LF.
// MD5FromString converts its (UTF-8) text to the ANSI code page first.
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include <platform/sys/error.h>

namespace fiscal::paf {

enum class TOrviEADDgst { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };
enum class TOrviEADDgstOutput { outHexa, outBase64, outBinary };
// Which test accepted the last EAD that VerificarEAD passed.
enum class TOrviEADVerificacao {
  vrNenhuma,
  vrPKCS1v15,       // a PKCS#1 v1.5 signature of the MD5
  vrRSASemPadding,  // the MD5 found inside the raw RSA decryption (files signed by makers' libraries)
};

using TOrviEADGetChave = std::function<void(std::string& chave)>;
using TOrviEADOnProgress = std::function<void(std::int64_t posByte, std::int64_t totalSize)>;
// A handler that signs the named file itself, in place of a TOrviEAD.
using TOrviEADCalc = std::function<void(const std::string& arquivo)>;

class EOrviEADException : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};

// The OpenSSL name of a digest ("md5", "rmd160" ...).
std::string_view NomeDigest(TOrviEADDgst digest);

class TOrviEAD {
 public:
  TOrviEAD();
  TOrviEAD(const TOrviEAD&) = delete;
  TOrviEAD& operator=(const TOrviEAD&) = delete;

  int BufferSize() const { return bufferSize_; }
  void SetBufferSize(int valor) { bufferSize_ = valor < 1024 ? 1024 : valor; }
  TOrviEADGetChave OnGetChavePrivada;
  TOrviEADGetChave OnGetChavePublica;
  TOrviEADOnProgress OnProgress;
  std::string ChavePrivadaPadrao;

  // Digests.
  std::string MD5FromFile(const std::string& arquivo);
  std::string MD5FromString(std::string_view texto);
  std::string CalcularHashArquivo(const std::string& arquivo, TOrviEADDgst digest = TOrviEADDgst::dgstMD5,
                                  TOrviEADDgstOutput saida = TOrviEADDgstOutput::outHexa);
  std::string CalcularHash(std::string_view bytes, TOrviEADDgst digest = TOrviEADDgst::dgstMD5,
                           TOrviEADDgstOutput saida = TOrviEADDgstOutput::outHexa);
  std::string CalcularHash(const std::vector<std::string>& linhas, TOrviEADDgst digest = TOrviEADDgst::dgstMD5,
                           TOrviEADDgstOutput saida = TOrviEADDgstOutput::outHexa);
  std::string CalcularHash(std::istream& stream, TOrviEADDgst digest = TOrviEADDgst::dgstMD5,
                           TOrviEADDgstOutput saida = TOrviEADDgstOutput::outHexa);

  // Signatures with the private key.
  std::string CalcularAssinaturaArquivo(const std::string& arquivo, TOrviEADDgst digest = TOrviEADDgst::dgstMD5,
                                        TOrviEADDgstOutput saida = TOrviEADDgstOutput::outHexa);
  std::string CalcularAssinatura(std::string_view bytes, TOrviEADDgst digest = TOrviEADDgst::dgstMD5,
                                 TOrviEADDgstOutput saida = TOrviEADDgstOutput::outHexa);
  std::string CalcularAssinatura(const std::vector<std::string>& linhas, TOrviEADDgst digest = TOrviEADDgst::dgstMD5,
                                 TOrviEADDgstOutput saida = TOrviEADDgstOutput::outHexa);
  std::string CalcularAssinatura(std::istream& stream, TOrviEADDgst digest = TOrviEADDgst::dgstMD5,
                                 TOrviEADDgstOutput saida = TOrviEADDgstOutput::outHexa);
  // True when the public key verifies the raw signature bytes; false on a mismatch.
  bool VerificarAssinatura(std::string_view bytes, std::string_view assinatura,
                           TOrviEADDgst digest = TOrviEADDgst::dgstMD5);
  bool VerificarAssinatura(const std::vector<std::string>& linhas, std::string_view assinatura,
                           TOrviEADDgst digest = TOrviEADDgst::dgstMD5);
  bool VerificarAssinatura(std::istream& stream, std::string_view assinatura,
                           TOrviEADDgst digest = TOrviEADDgst::dgstMD5);

  // EAD: the MD5 signature in upper-case hexadecimal, without "EAD".
  std::string CalcularEADArquivo(const std::string& arquivo);
  std::string CalcularEAD(std::string_view bytes);
  std::string CalcularEAD(const std::vector<std::string>& linhas);
  std::string CalcularEAD(std::istream& stream);
  // Signs the file in place; returns the line appended ("EAD" + digits).
  std::string AssinarArquivoComEAD(const std::string& arquivo, bool removeEADSeExistir);
  // The EAD line at the end, in capitals, with the line breaks after it; "" when none.
  std::string LeEADArquivo(const std::string& arquivo);
  std::string LeEAD(std::istream& stream);
  // Removes the EAD line and the line breaks after it; returns what LeEAD found.
  std::string RemoveEADArquivo(const std::string& arquivo);
  std::string RemoveEAD(std::string& conteudo);
  // True, or raises EOrviEADException; UltimaVerificacao tells which test passed.
  bool VerificarEADArquivo(const std::string& arquivo);
  bool VerificarEAD(std::string_view texto);
  bool VerificarEAD(const std::vector<std::string>& linhas);
  bool VerificarEAD(std::istream& stream, std::string_view ead);
  TOrviEADVerificacao UltimaVerificacao() const { return ultimaVerificacao_; }

  // Keys and key forms.
  void GerarChaves(std::string& chavePublica, std::string& chavePrivada);
  void LerChavesArquivoPFX(const std::string& arquivoPFX, const std::string& senha, std::string& chavePublica,
                           std::string& chavePrivada);
  void LerChavesPFX(std::string_view dadosPFX, const std::string& senha, std::string& chavePublica,
                    std::string& chavePrivada);
  void LerChavesPFX(std::istream& streamPFX, const std::string& senha, std::string& chavePublica,
                    std::string& chavePrivada);
  std::string GerarXMLeECFc(const std::string& nomeSwHouse);
  bool GerarXMLeECFc(const std::string& nomeSwHouse, const std::string& diretorio);
  std::string ConverteXMLeECFcParaOpenSSL(const std::string& arquivoXML);
  void CalcularModuloeExpoente(std::string& modulo, std::string& expoente);
  std::string CalcularChavePublica();
  std::string ConverteChavePublicaParaOpenSSH();
  std::string ConverterChavePublicaDeOpenSSH(std::string_view chavePublicaOpenSSH);
  bool OpenSSL_OldVersion();
  std::string OpenSSL_Version() const;

 private:
  std::string ChavePrivadaTexto() const;
  std::string ChavePublicaTexto() const;
  void Progresso(std::int64_t pos, std::int64_t total) const {
    if (OnProgress) OnProgress(pos, total);
  }

  int bufferSize_ = 32768;
  TOrviEADVerificacao ultimaVerificacao_ = TOrviEADVerificacao::vrNenhuma;
  int versaoAntiga_ = -1;
};

}  // namespace fiscal::paf
