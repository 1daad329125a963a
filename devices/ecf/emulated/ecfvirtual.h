#pragma once
// The virtual ECF: a fiscal printer that lives in software. TOrviECFVirtual
// owns its driver TOrviECFVirtualClass, which keeps the whole memory of a
// printer (counters, grand total, day totals, tables and the open document)
// and writes it to its state file orviecf<NNN>.ini after every change; an
// operation that fails after its checks reads the file back, so memory and
// file always hold the last completed operation.
//
// Numbers and dates in the state file use the driver's Formato (the
// station's by default), never the process locale, so a file reads the same
// whatever the process settings.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <platform/sys/currency.h>
#include <platform/sys/format_settings.h>
#include <platform/sys/ini.h>

#include "devices/ecf/driver/ecfclass.h"
#include "devices/ecf/emulated/sem_memoria_fiscal.h"

namespace devices::ecf {

class TOrviECF;
class TOrviECFVirtual;
class TOrviECFVirtualClass;

// Item rounding of the virtual printer: ABNT rounding to 2 decimals, or
// truncation when the driver does not round.
double RoundECF(bool arredonda, double valor);

class TOrviECFVirtualClassItemCupom {
 public:
  int Sequencia = 0;
  std::string Codigo, Descricao, Unidade;
  double Qtd = 0, ValorUnit = 0, DescAcres = 0;
  int CodDepartamento = 0, AliqPos = 0;
  bool Arredonda = true;
  double TotalBruto() const { return RoundECF(Arredonda, Qtd * ValorUnit); }
  double TotalLiquido() const;
  std::string AsString(const FormatSettings& fs) const;
  void SetAsString(std::string_view texto, const FormatSettings& fs);
};

class TOrviECFVirtualClassPagamentoCupom {
 public:
  int PosFPG = 0;
  double ValorPago = 0;
  std::string Observacao;
  std::string AsString(const FormatSettings& fs) const;
  void SetAsString(std::string_view texto, const FormatSettings& fs);
};

class TOrviECFVirtualClassCNFCupom {
 public:
  int Sequencia = 0, PosCNF = 0;
  double Valor = 0;
  std::string Observacao;
  std::string AsString(const FormatSettings& fs) const;
  void SetAsString(std::string_view texto, const FormatSettings& fs);
};

class TOrviECFVirtualClassAliquotaCupom {
 public:
  int AliqPos = 0;
  double AliqValor = 0;
  char Tipo = 'T';
  double Total = 0, Rateio = 0;
  double TotalLiquido() const { return Total + Rateio; }
  std::string AsString(const FormatSettings& fs) const;
  void SetAsString(std::string_view texto, const FormatSettings& fs);
};

using TOrviECFVirtualClassItensCupom = TOrviECFListaInsert<TOrviECFVirtualClassItemCupom>;
using TOrviECFVirtualClassPagamentosCupom = TOrviECFListaInsert<TOrviECFVirtualClassPagamentoCupom>;
using TOrviECFVirtualClassCNFsCupom = TOrviECFListaInsert<TOrviECFVirtualClassCNFCupom>;
class TOrviECFVirtualClassAliquotasCupom : public TOrviECFListaInsert<TOrviECFVirtualClassAliquotaCupom> {
 public:
  TOrviECFVirtualClassAliquotaCupom* Find(int aPos) const;
  void Remove(const TOrviECFVirtualClassAliquotaCupom* row);
};

// The open (or last) document of the virtual printer. Money is exact.
class TOrviECFVirtualClassCupom {
 public:
  using Currency = platform::sys::Currency;
  explicit TOrviECFVirtualClassCupom(TOrviECFVirtualClass& ecf) : ecf_(ecf) {}

  TOrviECFVirtualClassItensCupom Itens;
  TOrviECFVirtualClassPagamentosCupom Pagamentos;
  TOrviECFVirtualClassCNFsCupom CNF;
  TOrviECFVirtualClassAliquotasCupom Aliquotas;
  Currency TotalPago, SubtotalICMS, SubtotalISSQN, DescAcresSubtotalICMS, DescAcresSubtotalISSQN;
  std::string ChaveDFe;
  Currency SubTotal() const { return SubtotalICMS + SubtotalISSQN; }
  Currency DescAcresSubtotal() const { return DescAcresSubtotalICMS + DescAcresSubtotalISSQN; }
  // Apportions a subtotal discount (negative) or surcharge over the tax rows.
  void SetDescAcresSubtotal(Currency valor);
  void Clear();

  TOrviECFVirtualClassItemCupom* VendeItem(const std::string& codigo, const std::string& descricao, double qtd,
                                           double valorUnit, const std::string& unidade, int codDepartamento,
                                           const TOrviECFAliquota& aliquota);
  void DescAcresItem(TOrviECFVirtualClassItemCupom& item, double valor);
  void CancelaDescAcresItem(TOrviECFVirtualClassItemCupom& item);
  void CancelaItem(int numItem);
  void EfetuaPagamento(int posFPG, double valor, const std::string& observacao);
  TOrviECFVirtualClassCNFCupom* RegistraCNF(int posCNF, double valor, const std::string& observacao);
  void VerificaFaixaItem(int numItem) const;

  void SaveToINI(platform::sys::TMemIniFile& ini, const FormatSettings& fs) const;
  void LoadFromINI(const platform::sys::TMemIniFile& ini, const FormatSettings& fs);

 private:
  // Adds to the subtotal of the row's tax kind.
  void SomaSubtotal(char tipo, Currency valor);
  void SomaAliquota(int aliqPos, double aliqValor, char tipo, double valor);
  void SubtraiAliquota(int aliqPos, double valor);
  TOrviECFVirtualClass& ecf_;
};

class TOrviECFVirtualClass : public TOrviECFSemMemoriaFiscal<TOrviECFClass> {
 public:
  using TOrviECFVirtualLerGravarINI = std::function<void(std::vector<std::string>& conteudoINI, bool& tratado)>;
  using TOrviECFVirtualQuandoCancelarCupom =
      std::function<void(int numCOOCancelar, TOrviECFVirtualClassCupom& cupomVirtual, bool& permiteCancelamento)>;
  using TOrviECFVirtualQuandoMudarEstado = std::function<void(TOrviECFEstado estadoAtual, TOrviECFEstado& novoEstado)>;
  using TOrviECFVirtualQuandoImprimirLinha = std::function<void(const std::string& linha)>;

  explicit TOrviECFVirtualClass(TOrviECFVirtual* owner);
  ~TOrviECFVirtualClass() override;

  TOrviECFVirtual* ECFVirtual() const { return owner_; }
  TOrviECFVirtualQuandoCancelarCupom QuandoCancelarCupom;
  TOrviECFVirtualLerGravarINI QuandoGravarArqINI, QuandoLerArqINI;
  TOrviECFVirtualQuandoMudarEstado QuandoMudarEstado;
  TOrviECFVirtualQuandoImprimirLinha QuandoImprimirLinha;

  // Numbers and dates of the state file.
  platform::sys::FormatSettings Formato = platform::sys::DefaultFormatSettings();

  TOrviECFVirtualClassCupom& Cupom() { return *cupom_; }
  const std::string& NomeArqINI() const { return nomeArqINI_; }
  void SetNomeArqINI(const std::string& v) { nomeArqINI_ = v; }
  const std::string& NumSerie() const { return numSerie_; }
  void SetNumSerie(const std::string& v) { numSerie_ = v; }
  int NumECF() const { return numECF_; }
  void SetNumECF(int v);
  int NumCRO() const { return numCRO_; }
  void SetNumCRO(int v);
  void SetColunas(int v) { colunas_ = v; }
  std::string CNPJ = "01.234.567/0001-22", IE = "012.345.678.90", IM = "1234-0";
  const std::string& ChaveCupom() const { return cupom_->ChaveDFe; }
  void SetChaveCupom(const std::string& v) { cupom_->ChaveDFe = v; }

  void LeArqINI();
  void GravaArqINI();

  void Ativar() override;

  // Readers.
  TDateTime GetDataHora() override;
  std::string GetNumCupom() override;
  std::string GetNumECF() override;
  std::string GetNumSerie() override;
  std::string GetNumVersao() override;
  double GetSubtotal() override;
  double GetTotalPago() override;
  std::string GetNumReducoesZRestantes() override;
  std::string GetCNPJ() override;
  std::string GetIE() override;
  std::string GetIM() override;
  std::string GetUsuarioAtual() override;
  TDateTime GetDataHoraSB() override;
  std::string GetSubModeloECF() override;
  std::string GetPAF() override;
  TDateTime GetDataMovimento() override;
  double GetGrandeTotal() override;
  std::string GetNumCRO() override;
  std::string GetNumCCF() override;
  std::string GetNumGNF() override;
  std::string GetNumGRG() override;
  std::string GetNumCDC() override;
  std::string GetNumCFC() override;
  std::string GetNumGNFC() override;
  std::string GetNumCRZ() override;
  double GetVendaBruta() override;
  double GetTotalAcrescimos() override;
  double GetTotalCancelamentos() override;
  double GetTotalCancelamentosEmAberto() override;
  double GetTotalDescontos() override;
  double GetTotalSubstituicaoTributaria() override;
  double GetTotalNaoTributado() override;
  double GetTotalIsencao() override;
  double GetTotalAcrescimosISSQN() override;
  double GetTotalCancelamentosISSQN() override;
  double GetTotalCancelamentosEmAbertoISSQN() override;
  double GetTotalDescontosISSQN() override;
  double GetTotalIsencaoISSQN() override;
  double GetTotalNaoTributadoISSQN() override;
  double GetTotalSubstituicaoTributariaISSQN() override;
  double GetTotalCancelamentosOPNF() override;
  std::string GetNumCOOInicial() override;
  int GetNumUltItem() override;
  TOrviECFEstado GetEstado() override;
  bool GetHorarioVerao() override;
  bool GetArredonda() override;

  // Tables.
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  using TOrviECFClass::AchaICMSAliquota;
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  void CarregaRelatoriosGerenciais() override;
  void LerTotaisRelatoriosGerenciais() override;
  void ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override;
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                    const std::string& posicao) override;

  // Coupon.
  void AbreCupom() override;
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  void DescontoAcrescimoItemAnterior(double valorDescontoAcrescimo, const std::string& descontoAcrescimo,
                                     const std::string& tipoDescontoAcrescimo, int numItem) override;
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  void CancelaCupom(int numCOOCancelar) override;
  // A coupon of the day, closed earlier, whose document was cancelled since (an NFC-e
  // cancelled at the authority): the day's totals lose it as a cancelled coupon's,
  // without a document of its own. `cupom` is that coupon as it was sold.
  void CancelaCupomEmitido(TOrviECFVirtualClassCupom& cupom);
  void CancelaItemVendido(int numItem) override;
  void CancelaDescontoAcrescimoItem(int numItem, const std::string& tipoAcrescimoDesconto) override;

  // Non-fiscal.
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  void FechaNaoFiscal(const std::string& observacao, int indiceBMP) override;
  void CancelaItemNaoFiscal(int item) override;
  void Sangria(double valor, const std::string& obs, const std::string& descricaoCNF, const std::string& descricaoFPG,
               int indiceBMP) override;

  // Readings and reports.
  void LeituraX() override;
  void ReducaoZ(TDateTime dataHora) override;
  void AbreRelatorioGerencial(int indice) override;
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  void LinhaCupomVinculado(const std::string& linha) override;
  void FechaRelatorio() override;
  void CortaPapel(bool corteParcial = false) override;

  void MudaHorarioVerao() override;
  void MudaHorarioVerao(bool eHorarioVerao) override;
  void IdentificaOperador(const std::string& nome) override;
  void IdentificaPAF(const std::string& nomeVersao, const std::string& md5) override;
  std::string TraduzirTag(const std::string& tag) override;
  std::string TraduzirTagBloco(const std::string& tag, const std::string& conteudo) override;

  double RoundECF(double valor) const { return devices::ecf::RoundECF(ArredondaItemMFD, valor); }

 protected:
  // The slots drivers derived from the virtual printer fill in.
  virtual void AtivarVirtual();
  virtual void INItoClass(const std::vector<std::string>& lista);
  virtual void ClasstoINI(std::vector<std::string>& lista);
  virtual void CriarMemoriaInicial();
  virtual void LeArqINIVirtual(std::vector<std::string>& lista);
  virtual void GravaArqINIVirtual(const std::vector<std::string>& lista);
  virtual void AbreDia();
  virtual void AbreDocumento();
  virtual void AbreDocumentoVirtual() {}
  virtual void VendeItemVirtual(TOrviECFVirtualClassItemCupom&) {}
  virtual void CancelaItemVendidoVirtual(int) {}
  virtual void DescontoAcrescimoItemAnteriorVirtual(TOrviECFVirtualClassItemCupom&, double) {}
  virtual void CancelaDescontoAcrescimoItemVirtual(TOrviECFVirtualClassItemCupom&, const std::string&) {}
  virtual void SubtotalizaCupomVirtual(const std::string&) {}
  virtual void EfetuaPagamentoVirtual(TOrviECFVirtualClassPagamentoCupom&) {}
  virtual void FechaCupomVirtual(const std::string&, int) {}
  virtual void VerificaPodeCancelarCupom(int numCOOCancelar);
  virtual void CancelaCupomVirtual() {}
  // The day's totals without the coupon: open (cancelled before its end), closed, or non-fiscal.
  void BaixaCupom(const TOrviECFVirtualClassCupom& c, bool aberto, bool naoFiscal);
  virtual void LeituraXVirtual() {}
  virtual void ReducaoZVirtual(TDateTime) {}
  virtual void GetEstadoVirtual() {}
  virtual void AbreRelatorioGerencialVirtual(int) {}
  virtual void AbreCupomVinculadoVirtual(const std::string&, TOrviECFFormaPagamento&, double, double,
                                         const std::string&) {}
  virtual void FechaRelatorioVirtual() {}
  virtual void AbreNaoFiscalVirtual(const std::string&, const std::string&, const std::string&) {}
  virtual void RegistraItemNaoFiscalVirtual(TOrviECFVirtualClassCNFCupom&) {}
  virtual void EnviaConsumidor();

  void SetEstadoECFVirtual(TOrviECFEstado novoEstado);
  // Runs the steps; on a failure the memory is read back from the file and the error passes on.
  template <class F>
  void Protegido(F&& passos);

  // Memory.
  std::string paf_;
  bool verao_ = false;
  TDateTime dia_;
  int reducoesZ_ = 0, leiturasX_ = 0, cuponsCancelados_ = 0, cnfCancelados_ = 0, cuponsCanceladosEmAberto_ = 0;
  double cuponsCanceladosTotalICMS_ = 0, cuponsCanceladosTotalISSQN_ = 0, cnfCanceladosTotal_ = 0;
  double cuponsCanceladosEmAbertoTotalICMS_ = 0, cuponsCanceladosEmAbertoTotalISSQN_ = 0;
  int cooInicial_ = 0, cooFinal_ = 0, numCOO_ = 0, numGNF_ = 0, numGRG_ = 0, numCDC_ = 0, numCER_ = 0, numCCF_ = 0;
  double grandeTotal_ = 0, vendaBruta_ = 0;
  double totalDescontosICMS_ = 0, totalAcrescimosICMS_ = 0, totalDescontosISSQN_ = 0, totalAcrescimosISSQN_ = 0;

 private:
  struct CampoINI {
    const char* chave;
    int* inteiro;
    double* decimal;
  };
  std::vector<CampoINI> CamposContadores();
  std::vector<CampoINI> CamposDoDia();
  void AcertaNomeArqINI();
  void VerificaNumItem(int& numItem) const;
  // The discount or surcharge totals of a tax kind.
  double& Descontos(char tipo) { return tipo == 'S' ? totalDescontosISSQN_ : totalDescontosICMS_; }
  double& Acrescimos(char tipo) { return tipo == 'S' ? totalAcrescimosISSQN_ : totalAcrescimosICMS_; }
  char TipoDaAliquota(int aliqPos);
  void CriaAliquotasFixas();
  void CriaFormasPagamentoFixas();
  std::string Log(const std::string& nome);

  TOrviECFVirtual* owner_;
  std::unique_ptr<TOrviECFVirtualClassCupom> cupom_;
  std::string nomeArqINI_, numSerie_;
  int numECF_ = 1, numCRO_ = 1;
};

// The component: owns the driver and lends it to a fiscal-printer component.
class TOrviECFVirtual {
 public:
  TOrviECFVirtual();
  virtual ~TOrviECFVirtual();
  TOrviECFVirtual(const TOrviECFVirtual&) = delete;
  TOrviECFVirtual& operator=(const TOrviECFVirtual&) = delete;

  TOrviECFVirtualClass& ECFVirtualClass() { return *driver_; }
  // The fiscal-printer component that uses this printer (its ECFVirtual is set back).
  TOrviECF* ECF() const { return ecf_; }
  void SetECF(TOrviECF* ecf);
  // The component drops its link (it is going away, or links another printer).
  void LiberaECF(const TOrviECF* ecf) {
    if (ecf_ == ecf) ecf_ = nullptr;
  }
  // The state file: the driver's, or the default one in the program's folder.
  std::string NomeArqINI() const;
  void SetNomeArqINI(const std::string& v) { driver_->SetNomeArqINI(v); }
  void LeArqINI() { driver_->LeArqINI(); }
  void GravaArqINI() { driver_->GravaArqINI(); }

 protected:
  virtual void CreateVirtualClass();
  std::unique_ptr<TOrviECFVirtualClass> driver_;
  TOrviECF* ecf_ = nullptr;
};

// The default state file of a printer number: <program folder>/orviecf<NNN>.ini.
std::string NomeArqINIPadrao(int numECF);

}  // namespace devices::ecf
