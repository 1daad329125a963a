#pragma once
// TOrviPAF: owns one writer per PAF-ECF register block and produces the files
// from them: the movement file of a period, the list of authenticated files
// (N, whose MD5 goes to the auxiliary file), the V, W and Z files and the
// technical production index listing. Every save writes a temporary file
// beside the target, signs it with its EAD line and only then puts it in
// place; a failure leaves no half-written or unsigned file and keeps the
// blocks' records for another try. The caller clears EAD / AAC before
// freeing the components they point to.
#include <memory>
#include <string>

#include <platform/sys/error.h>

#include "fiscal/paf/ead.h"
#include "fiscal/paf/paf_ahjsu.h"
#include "fiscal/paf/paf_bc.h"
#include "fiscal/paf/paf_dep.h"
#include "fiscal/paf/paf_fglmt.h"
#include "fiscal/paf/paf_nvwz.h"
#include "fiscal/paf/paf_r.h"
#include "fiscal/paf/paf_titp.h"

namespace fiscal::paf {

class TOrviAAC;

class EOrviPAFException : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};

class TOrviPAF {
 public:
  TOrviPAF();
  ~TOrviPAF();
  TOrviPAF(const TOrviPAF&) = delete;
  TOrviPAF& operator=(const TOrviPAF&) = delete;

  TLayoutPAF Layout() const { return layout_; }
  // A different layout clears every block first.
  void SetLayout(TLayoutPAF layout);
  int LinesBuffer() const { return linesBuffer_; }
  void SetLinesBuffer(int valor);
  // Folder of bare file names, with a trailing delimiter; empty reads as the program's folder.
  std::string Path();
  void SetPath(std::string_view path);
  bool TrimString() const { return trimString_; }
  void SetTrimString(bool valor);
  bool AssinarArquivo = true;
  TOrviEAD* EAD() const { return ead_; }
  void SetEAD(TOrviEAD* ead);
  TOrviAAC* AAC = nullptr;
  const fiscal::sped::TErrorEvent& OnError() const { return onError_; }
  void SetOnError(fiscal::sped::TErrorEvent evento);
  TOrviEADCalc OnPAFCalcEAD;
  TOrviEADGetChave OnPAFGetKeyRSA;

  TPAF_A PAF_A;
  TPAF_B PAF_B;
  TPAF_C PAF_C;
  TPAF_D PAF_D;
  TPAF_E PAF_E;
  TPAF_F PAF_F;
  TPAF_G PAF_G;
  TPAF_H PAF_H;
  TPAF_J PAF_J;
  TPAF_L PAF_L;
  TPAF_M PAF_M;
  TPAF_N PAF_N;
  TPAF_P PAF_P;
  TPAF_R PAF_R;
  TPAF_S PAF_S;
  TPAF_T PAF_T;
  TPAF_TITP PAF_TITP;
  TPAF_U PAF_U;
  TPAF_V PAF_V;
  TPAF_W PAF_W;
  TPAF_Z PAF_Z;

  bool SaveToFile_RegistrosPAF(const std::string& arquivo);
  bool SaveToFile_N(const std::string& arquivo);
  bool SaveToFile_V(const std::string& arquivo);
  bool SaveToFile_W(const std::string& arquivo);
  bool SaveToFile_Z(const std::string& arquivo);
  bool SaveToFile_TITP(const std::string& arquivo);
  bool AssinaArquivoComEAD(const std::string& arquivo);
  TOrviEAD& GetOrviEAD();
  // Clears every block but N and TITP.
  void LimparTodosRegistros();

 private:
  std::string AjustaNomeArquivo(const std::string& arquivo);
  template <class F>
  void Grava(const std::string& destino, F escreve);
  template <class B, class F>
  bool SalvaBloco(const std::string& arquivo, B& bloco, F escreve);
  std::vector<TOrviPAFBloco*> Blocos();

  TLayoutPAF layout_ = TLayoutPAF::lpPAFECF;
  int linesBuffer_ = 1000;
  std::string path_;
  bool trimString_ = true;
  TOrviEAD* ead_ = nullptr;
  std::unique_ptr<TOrviEAD> eadProprio_;
  fiscal::sped::TErrorEvent onError_;
};

}  // namespace fiscal::paf
