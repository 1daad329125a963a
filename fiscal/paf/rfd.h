#pragma once
// TOrviRFD: the RFD journal of a fiscal printer without a detail memory.
// While the fiscal-printer component prints, it records each coupon (log/
// cupom.ini while open, then e14/e15/e21 lines) and each other document
// (e16) per printer; at the end of the movement day it turns them into the
// signed RFD file of that day (E00 ... E21 records and the EAD line).
//
// It knows the printer only through TOrviRFDImpressora (rfd_impressora.h),
// which the fiscal-printer component implements. Numbers and dates of its
// INI texts use the linked printer's FormatoRFD.
//
// The log-line hash is a CRC with a key: it marks hand-edited lines with
// "?" in the RFD file, it is no security measure.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <platform/sys/datetime.h>
#include <platform/sys/error.h>
#include <platform/sys/format_settings.h>

#include "fiscal/paf/ead.h"
#include "fiscal/paf/rfd_impressora.h"

namespace fiscal::paf {

using platform::sys::TDateTime;

class EOrviRFDDirInvalido : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};
class EOrviRFDSH_Invalido : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};
class EOrviRFDINIIncompleto : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};

struct TOrviRFDItemCupom {
  std::string Codigo, Descricao, Aliquota, Unidade;
  double ValorUnitario = 0, Qtd = 0, Desconto = 0, Acrescimo = 0;
  char Cancelado() const { return cancelado_; }
  void SetCancelado(char c);

 private:
  char cancelado_ = 'N';
};

struct TOrviRFDPagamentoCupom {
  std::string Descricao;
  double ValorPago = 0;
};

class TOrviRFDCupom {
 public:
  std::string NomeArq;
  int CCF = 0, COO = 0;
  TDateTime DataEmissao = 0;
  double SubTotal = 0, Desconto = 0, Acrescimo = 0, TotalLiquido = 0;
  std::string NomeConsumidor;
  std::string DoctoConsumidor() const { return docto_; }
  void SetDoctoConsumidor(const std::string& v);
  std::vector<TOrviRFDItemCupom> Itens;
  std::vector<TOrviRFDPagamentoCupom> Pagamentos;
  char TipoDesconto() const { return tipoDesconto_; }
  char TipoAcrescimo() const { return tipoAcrescimo_; }
  char OrdemDA() const { return ordemDA_; }
  char Cancelado() const { return cancelado_; }
  void SetTipoDesconto(char c);
  void SetTipoAcrescimo(char c);
  void SetOrdemDA(char c);
  void SetCancelado(char c);
  void Clear();
  void Ler(const platform::sys::FormatSettings& fs);
  void Gravar(const platform::sys::FormatSettings& fs) const;

 private:
  std::string docto_;
  char tipoDesconto_ = 'V', tipoAcrescimo_ = 'V', ordemDA_ = 'D', cancelado_ = 'N';
};

class TOrviRFD : public TOrviRFDJornal {
 public:
  using TOrviRFDCalcHashLog = std::function<void(const std::string& linha, std::string& hash)>;
  using TOrviRFDGetKeyHashLog = std::function<void(std::string& chave)>;

  TOrviRFD();
  ~TOrviRFD() override;
  TOrviRFD(const TOrviRFD&) = delete;
  TOrviRFD& operator=(const TOrviRFD&) = delete;

  // The printer (its RFD link is set back); nullptr unlinks.
  TOrviRFDImpressora* ECF() const { return ecf_; }
  void SetECF(TOrviRFDImpressora* ecf);

  // Settings.
  std::string DirRFD() const;
  void SetDirRFD(const std::string& v);
  bool IgnoraEcfMfdValor = true;
  bool IgnoraEcfMfd() const override { return IgnoraEcfMfdValor; }
  void SetSH_RazaoSocial(const std::string& v);
  void SetSH_CNPJ(const std::string& v);
  void SetSH_IE(const std::string& v);
  void SetSH_IM(const std::string& v);
  void SetSH_COO(const std::string& v);
  void SetSH_NomeAplicativo(const std::string& v);
  void SetSH_NumeroAplicativo(const std::string& v);
  void SetSH_VersaoAplicativo(const std::string& v);
  void SetSH_Linha1(const std::string& v);
  void SetSH_Linha2(const std::string& v);
  TOrviEADCalc OnCalcEAD;
  TOrviEADGetChave& OnGetKeyRSA() { return ead_.OnGetChavePrivada; }
  TOrviRFDCalcHashLog OnCalcHashLog;
  TOrviRFDGetKeyHashLog OnGetKeyHashLog;

  // State.
  bool Ativo() const override { return ativo_; }
  const std::string& DirECF() const { return dirECF_; }
  const std::string& DirECFLog() const { return dirECFLog_; }
  const std::string& DirECFMes() const { return dirECFMes_; }
  std::string ArqRFDID() const { return DirRFD() + "/rfdid.ini"; }
  std::string ArqINI() const { return dirECF_.empty() ? "" : dirECF_ + "/OrviRFD.ini"; }
  const std::string& ArqRFD() const { return arqRFD_; }
  const std::string& ArqReducaoZ() const { return arqReducaoZ_; }
  TDateTime DiaMov() const { return diaMov_; }
  const std::string& ECF_NumSerie() const { return numSerie_; }
  int ECF_CROAtual = 0;
  std::string ECF_RFDID() const { return rfdid_; }
  void SetECF_RFDID(const std::string& v);
  TDateTime ECF_DataHoraSwBasico = 0;
  std::string AtoCotepe() const { return atoCotepe_; }
  void SetAtoCotepe(const std::string& v);
  std::string CONT_RazaoSocial() const { return contRazao_; }
  void SetCONT_RazaoSocial(const std::string& v);
  std::string CONT_CNPJ() const { return contCNPJ_; }
  void SetCONT_CNPJ(const std::string& v);
  std::string CONT_IE() const { return contIE_; }
  void SetCONT_IE(const std::string& v);
  std::string CONT_Endereco() const { return contEndereco_; }
  void SetCONT_Endereco(const std::string& v);
  int CONT_NumUsuario = -1;
  TDateTime CONT_DataHoraCadastro = 0;
  int CONT_CROCadastro = -1;
  double CONT_GTCadastro = -1;
  TOrviRFDCupom& Cupom() { return cupom_; }

  // What the printer component calls.
  void Ativar() override;
  void Desativar() override;
  void VerificaParametros() override;
  void AbreCupom() override;
  void VendeItem(const std::string& codigo, const std::string& descricao, double qtd, double valorUnitario,
                 const std::string& unidade, double valorDescAcres, const std::string& aliquota) override;
  void CancelaItemVendido(int numItem) override;
  void SubTotalizaCupom(double descontoAcrescimo) override;
  void EfetuaPagamento(const std::string& descricaoFormaPagto, double valor) override;
  void FechaCupom() override;
  void CancelaCupom(int coo) override;
  void Documento(const std::string& denominacao) override;
  void ReducaoZ(const std::string& dadosReducaoZ) override;

  void LerINI();
  void GravarINI();
  std::string AchaRFDID(const std::string& rfdid);
  static void CriarArqRFDID(const std::string& nomeArq);
  std::string NomeArqRFD(TDateTime dtMov) const;
  // The hash suffix of a log line ("|$|" + hash), "" when the hash is empty.
  std::string SufixoHash(const std::string& linha);
  // Writes the RFD file of the movement day (nothing when there is nothing to write).
  void GerarRFD();

 private:
  const platform::sys::FormatSettings& Fmt() const;
  TOrviRFDImpressora& Impressora() const;
  void VerificaDia();
  void SetDiaMov(TDateTime d);
  void FechaRegistroCupom();
  void AnexaLog(const std::string& arquivo, const std::vector<std::string>& linhas);
  std::string LinhaE14() const;
  std::vector<std::string> LinhasE15() const;
  std::string LinhaE21(int coo, int ccf, int gnf, const std::string& descricao, double valor) const;
  bool CriaReducaoZDaImpressora();
  std::string LogArq(const char* nome) const { return dirECFLog_ + "/" + nome; }
  static void CriaDiretorio(const std::string& dir);

  TOrviRFDImpressora* ecf_ = nullptr;
  bool ativo_ = false;
  std::string dirRFD_;
  std::string shRazao_, shCNPJ_, shIE_, shIM_, shCOO_, shNome_, shNumero_, shVersao_, shLinha1_, shLinha2_;
  std::string dirECF_, dirECFLog_, dirECFMes_, arqRFD_, arqReducaoZ_;
  TDateTime diaMov_ = 0;
  std::string numSerie_, rfdid_, atoCotepe_ = "PC5207 01.00.00";
  std::string contRazao_, contCNPJ_, contIE_, contEndereco_;
  TOrviRFDCupom cupom_;
  TOrviEAD ead_;
};

}  // namespace fiscal::paf
