#pragma once
// TOrviAAC: the ciphered PAF-ECF auxiliary file of a station ("config_paf.mvpdv"
// beside the program): the station's PAF identification, the MD5 of the list of
// authenticated files, free parameter lines and the serial number, CRO and
// grand total of every fiscal printer the station may use.
//
// The file is an INI text in the station's ANSI code page, closed by a
// "CRC:" line (CRC-16/ARC of the text before it) and scrambled with a repeating
// key that the owner supplies through OnGetChave (an installation setting, see
// chaves.h; never built in). The point of sale, its configurator and the
// configuration tool read and write the same file.
//
// Writing goes to a temporary file beside it, which replaces the file only
// once it is complete (and on disk, with EfetuarFlush); a failed write leaves
// the previous file in place. Reading checks everything before taking any of
// the file's values over.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <time.h>

#include <platform/sys/error.h>

#include "fiscal/paf/pafclass.h"

namespace fiscal::paf {

class EOrviAAC : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};
class EOrviAAC_ArqNaoEncontrado : public EOrviAAC {
 public:
  using EOrviAAC::EOrviAAC;
};
class EOrviAAC_SemNomeArquivo : public EOrviAAC {
 public:
  using EOrviAAC::EOrviAAC;
};
class EOrviAAC_SemChave : public EOrviAAC {
 public:
  using EOrviAAC::EOrviAAC;
};
class EOrviAAC_SemResposta : public EOrviAAC {
 public:
  using EOrviAAC::EOrviAAC;
};
class EOrviAAC_ArquivoInvalido : public EOrviAAC {
 public:
  using EOrviAAC::EOrviAAC;
};
class EOrviAAC_NumSerieNaoEncontrado : public EOrviAAC {
 public:
  using EOrviAAC::EOrviAAC;
};
// Raised by the fiscal-printer component when a printer's grand total differs.
class EOrviAAC_ValorGTInvalido : public EOrviAAC {
 public:
  using EOrviAAC::EOrviAAC;
};

class TOrviAAC {
 public:
  TOrviAAC();
  TOrviAAC(const TOrviAAC&) = delete;
  TOrviAAC& operator=(const TOrviAAC&) = delete;

  // A name with a folder ("\" Windows-style, or "/") is taken as it is; a bare
  // name lies in the program's folder.
  const std::string& NomeArquivoAux() const { return nomeArquivoAux_; }
  void SetNomeArquivoAux(std::string_view nome);
  const std::string& NomeCompleto() const { return nomeCompleto_; }

  bool CriarBAK = true;
  bool EfetuarFlush = true;
  bool GravarDadosSH = true;
  bool GravarDadosPAF = true;
  bool GravarConfigApp = true;
  bool GravarTodosECFs = true;
  std::string ArqLOG;

  TOrviECFIdentificacaoPAF& IdentPAF() { return identPAF_; }
  const TOrviECFIdentificacaoPAF& IdentPAF() const { return identPAF_; }
  std::vector<std::string>& Params() { return params_; }
  void SetParams(const std::vector<std::string>& linhas) { params_ = linhas; }

  // The cipher key as OnGetChave answers it now (not kept).
  std::string Chave() const;
  // Last-write date-time of the file when it was last read or written; 0 before
  // the first read and after a failed check.
  TDateTime DtHrArquivo() const { return dtHrArquivo_; }
  bool ArquivoInvalido() const { return dtHrArquivo_ <= 0; }

  std::function<void(std::string& chave)> OnGetChave;
  std::function<void(const std::string& conteudoArquivo, std::string& resposta)> OnCrypt;
  std::function<void(const std::string& conteudoCriptografado, std::string& resposta)> OnDeCrypt;
  std::function<void(bool& continua)> OnAntesAbrirArquivo;
  std::function<void(bool& continua)> OnAntesGravarArquivo;
  std::function<void()> OnDepoisAbrirArquivo;
  std::function<void()> OnDepoisGravarArquivo;
  std::function<void(const std::string& numSerie, double& valorGT)> VerificarRecomporValorGT;
  std::function<void(const std::string& numSerie, double valorGT, int& cro, int& cni)> VerificarRecomporNumSerie;

  void AbrirArquivo();
  void SalvarArquivo();
  // Reads the file again when it is invalid or changed on disk since it was read.
  void VerificaReCarregarArquivo();

  // Serial compared trimmed; nullptr when absent.
  TOrviAACECF* AchaECF(std::string_view numSerie);
  // Serial compared exactly; -1 when absent.
  int AchaIndiceECF(std::string_view numSerie);
  // 0 equal (or recomposed), -2 different (valorGT receives the stored one), -1 unknown printer.
  int VerificarGTECF(std::string_view numSerie, double& valorGT);
  void AtualizarValorGT(std::string_view numSerie, double valorGT);
  void AtualizarMD5(std::string_view md5);

  // The plain text of the file (INI text and "CRC:" line) as SalvarArquivo would cipher it, in ANSI bytes.
  std::string TextoArquivo() const;
  // The built-in scramble; the same routine ciphers and deciphers.
  static std::string Cifra(std::string_view texto, std::string_view chave);

 private:
  void GravaLog(std::string_view texto) const;
  std::string ChaveObrigatoria() const;
  bool LeDataHoraArquivo(struct timespec& mtime) const;

  std::string nomeArquivoAux_, nomeCompleto_;
  TOrviECFIdentificacaoPAF identPAF_;
  std::vector<std::string> params_;
  TDateTime dtHrArquivo_ = 0;
  struct timespec mtime_ = {};
};

}  // namespace fiscal::paf
