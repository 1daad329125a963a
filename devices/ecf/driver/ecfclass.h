#pragma once
// TOrviECFClass: the abstract fiscal-printer driver. Every command goes
// through EnviaComando: log, busy guard, on-line check, the driver's
// EnviaComando_ECF (frame, TransmiteComando, LeResposta) and the ERRO banner
// on failure. LeResposta polls the device in 100 ms slices until the driver's
// VerificaFimLeitura says the answer is whole; every byte that arrives
// starts TimeOut again. The device belongs to the owning component.
//
// The toolkit side of the wait window and the message boxes are interfaces
// (TOrviECFJanela, TOrviECFMensagens) the user-interface layer provides;
// without them the wait runs in place and no dialog is shown. Desktop input
// blocking does not exist on this platform: it is reported unavailable.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <platform/device/device.h>
#include <platform/sys/datetime.h>

#include <platform/ui/types.h>

#include "devices/ecf/driver/dadosrz.h"
#include "devices/ecf/driver/erros.h"
#include "devices/ecf/driver/rodape.h"
#include "devices/ecf/driver/tabelas.h"
#include "devices/ecf/driver/tipos.h"

namespace devices::ecf {

struct TOrviECFFichaModelo;

enum class TOrviECFEstado {
  estNaoInicializada, estDesconhecido, estLivre, estVenda, estPagamento, estRelatorio, estBloqueada, estRequerZ,
  estRequerX, estNaoFiscal
};
// The enumeration name of a state ("estLivre"), as the log and messages write it.
const char* NomeEstado(TOrviECFEstado e);
enum class TOrviFormMsgEstado { fmsNenhum, fmsProcessando, fmsConcluido, fmsAbortado };
enum class TOrviECFCHQEstado { chqIdle, chqPosicione, chqImprimindo, chqRetire, chqAutenticacao };

// The toolkit side of the wait window: a borderless window in front of the
// application (a headless one in tests).
class TOrviECFJanela {
 public:
  virtual ~TOrviECFJanela() = default;
  // The application shows its main window (the wait window may open).
  virtual bool AplicacaoVisivel() const = 0;
  // Opens the window, 0 x 0 until painted, and runs `executa` in its turn
  // (modal: from a timer of the window's own loop); returns once it closed.
  virtual void Mostra(const std::function<void()>& executa, bool modal) = 0;
  virtual void Pinta(const std::string& texto) = 0;
  virtual void Encolhe() = 0;
  virtual void Fecha() = 0;
  // Lets the application handle its pending events while the driver waits.
  virtual void ProcessaMensagens() {}
};

// Message boxes: a Yes/No question and an error with OK.
class TOrviECFMensagens {
 public:
  virtual ~TOrviECFMensagens() = default;
  virtual bool Pergunta(const std::string& texto) = 0;
  virtual void Erro(const std::string& texto) = 0;
  virtual void Informa(const std::string& texto) { (void)texto; }
};

// Bar-code settings of the component that drivers print bar codes with.
struct TOrviECFConfigBarras {
  int LarguraLinha = 0;
  int Altura = 0;
  bool MostrarCodigo = true;
  int Margem = 0;
};

// The component's operations that the base defaults go through, so that each
// step logs and updates the mirror and files as if the caller had made it.
// Without a component the driver's own operations run.
class TOrviECFComponente {
 public:
  virtual ~TOrviECFComponente() = default;
  virtual void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) = 0;
  virtual void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) = 0;
  virtual void SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string& mensagemRodape) = 0;
  virtual void EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                        bool imprimeVinculado) = 0;
  virtual void FechaNaoFiscal(const std::string& observacao, int indiceBMP) = 0;
  virtual void CancelaNaoFiscal() = 0;
  virtual void FechaRelatorio() = 0;
  virtual void AbreRelatorioGerencial(int indice) = 0;
  virtual void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) = 0;
  virtual void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                                  const std::string& codComprovanteNaoFiscal, double valor) = 0;
  virtual void LinhaCupomVinculado(const std::string& linha) = 0;
  virtual void PulaLinhas(int numLinhas) = 0;
  virtual void CortaPapel(bool corteParcial) = 0;
  virtual void CarregaAliquotas() = 0;
  virtual void LerTotaisAliquota() = 0;
  virtual void CarregaTotalizadoresNaoTributados() = 0;
  virtual void CarregaFormasPagamento() = 0;
  virtual void LerTotaisFormaPagamento() = 0;
  virtual void CarregaRelatoriosGerenciais() = 0;
  virtual void CarregaComprovantesNaoFiscais() = 0;
  virtual void LerTotaisComprovanteNaoFiscal() = 0;
  virtual void CarregaUnidadesMedida() = 0;
};

// The taxpayer's data that the makers' libraries put into fiscal files (Sintegra, SPED).
struct TOrviECFContribuinte {
  std::string RazaoSocial, Endereco, Numero, Complemento, Bairro, Cidade, CEP, Telefone, Fax, Contato;
  std::string CodigoMunicipio;  // IBGE, 7 digits
};

// The settings a change of model carries over to the new driver, copied whole (the
// component's links to the window and the message boxes among them). Every other
// setting starts from the new driver's own defaults.
struct TOrviECFConfiguracao {
  using TOrviECFMsgAguarde = std::function<void(const std::string& mensagem)>;
  using TOrviECFMsgRetentar = std::function<void(const std::string& mensagem, const std::string& situacao, bool& result)>;
  using TOrviGravarLog = std::function<void(const std::string& linha, bool& tratado)>;
  using TNotifyEvent = std::function<void()>;

  bool Retentar = true, ControlePorta = false, BloqueiaMouseTeclado = true, ExibeMensagem = true;
  int TempoInicioMsg = 3, IntervaloAposComando = 100;
  std::string MsgAguarde = "Aguardando a resposta da Impressora: %d segundos";
  std::string MsgTrabalhando = "Impressora está trabalhando";
  std::string MsgRelatorio = "Imprimindo %s  %dª Via ";
  int PausaRelatorio = 5, LinhasEntreCupons = 7, MaxLinhasBuffer = 0;
  int MsgPoucoPapel = 30;
  bool DescricaoGrande = false;
  bool ArredondaPorQtd = false, ArredondaItemMFD = false, IgnorarTagsFormatacao = false;
  std::string ArqLOG;
  TOrviECFContribuinte Contribuinte;
  // The two 256-digit key texts the MFD mirror and file functions of the makers' libraries
  // require; never written to the log.
  std::string ChaveMFD1, ChaveMFD2;
  // The wait window's colour and font (plain values; the form layer applies them).
  platform::ui::TColor FormMsgColor = platform::ui::clHighlight;
  platform::ui::Font FormMsgFonte;

  TOrviECFMsgAguarde OnMsgAguarde;
  TNotifyEvent OnAguardandoRespostaChange, OnMsgPoucoPapel;
  TOrviECFMsgRetentar OnMsgRetentar;
  TOrviGravarLog OnGravarLog;

  // The user-interface layer's window and message boxes (may stay null).
  TOrviECFJanela* Janela = nullptr;
  TOrviECFMensagens* Mensagens = nullptr;
};

class TOrviECFClass : public TOrviECFConfiguracao {
 public:
  using TOrviECFOnChequeEstado = std::function<void(TOrviECFCHQEstado estado, bool& continuar)>;

  // device: the owning component's (none for the virtual ECF); its default values are applied.
  explicit TOrviECFClass(platform::device::TOrviDevice* device);
  virtual ~TOrviECFClass();
  TOrviECFClass(const TOrviECFClass&) = delete;
  TOrviECFClass& operator=(const TOrviECFClass&) = delete;

  platform::device::TOrviDevice* Device() const { return device_; }
  bool Ativo() const { return ativo_; }
  void SetAtivo(bool v) { v ? Ativar() : Desativar(); }
  virtual void Ativar();
  virtual void Desativar();

  // Settings of this driver alone (the carried ones are TOrviECFConfiguracao's; the
  // component forwards to both).
  std::string MsgPausaRelatorio = "Destaque a %dª via, <ENTER> proxima, %d seg.";
  std::string Operador;
  bool IgnorarErroSemPapel = false;
  std::string ComandoLOG;
  bool AguardaImpressao = false;
  bool FormMsgControla = true;
  int PaginaDeCodigo = 0;
  bool ModoPreVenda = false;
  std::string ComandoEnviado, RespostaComando;

  int DecimaisPreco() const { return decimaisPreco_; }
  virtual void SetDecimaisPreco(int v) { decimaisPreco_ = v; }
  int DecimaisQtd() const { return decimaisQtd_; }
  virtual void SetDecimaisQtd(int v) { decimaisQtd_ = v; }
  int TimeOut() const { return device_ ? device_->TimeOut() : 0; }
  void SetTimeOut(int segundos) {
    if (device_) device_->SetTimeOut(segundos);
  }
  std::string PathDLL() const;
  void SetPathDLL(std::string_view v) { pathDLL_ = std::string(v); }

  TNotifyEvent OnErrorSemPapel;
  TOrviECFOnChequeEstado OnChequeEstado;

  int Colunas() const { return colunas_; }
  int NumMaxLinhasRodape() const { return numMaxLinhasRodape_; }
  const std::string& RFDID() const { return rfdid_; }
  std::string ModeloStr() const { return GetModeloStr(); }
  bool MFD() const { return mfd_; }
  bool Termica() const { return termica_; }
  bool IdentificaConsumidorRodape() const { return identificaConsumidorRodape_; }
  TOrviFormMsgEstado FormMsgEstado() const { return formMsgEstado_; }
  bool AguardandoResposta() const { return aguardandoResposta_; }
  void SetAguardandoResposta(bool v);
  virtual TOrviECFEstado GetEstado() { return estado_; }
  TOrviECFEstado Estado() { return GetEstado(); }

  TOrviECFRodape& InfoRodapeCupom() { return rodape_; }
  TOrviECFConsumidor& Consumidor() { return consumidor_; }
  TOrviECFDadosRZ& DadosReducaoZClass() { return dadosRZ_; }

  // The command frame.
  std::string EnviaComando(const std::string& cmd);
  std::string EnviaComando(const std::string& cmd, int lTimeOut);
  // Ends the wait for the printer at once (the operator's request; any thread): the
  // command fails with EOrviECFTimeOut "Espera pela impressora ... interrompida".
  void InterrompeEspera() { interromper_ = true; }
  // "porta COM1 a 9600 bps": what an answer outside the protocol asks to be checked.
  std::string DescricaoPorta() const;
  std::string EnviaComando(const std::string& cmd, int lTimeOut, int lTempoInicioMsg);

  // Slots of the frame a driver overrides.
  virtual std::string EnviaComando_ECF(const std::string& cmd);
  virtual void LeResposta();
  virtual bool TransmiteComando(const std::string& bytes);
  virtual bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite);
  virtual bool VerificaFimImpressao(TDateTime& tempoLimite);
  virtual void VerificaEmLinha(int timeOut = 3);
  virtual bool EmLinha(int lTimeOut = 1);
  virtual std::string GetModeloStr() const { return modeloStr_; }

  // ---- operation slots (defaults: not implemented, or built on the others) ----
  TOrviECFComponente* Componente = nullptr;
  TOrviECFComponente* ComponenteECFDoDriver() const { return Componente; }

  virtual TDateTime GetDataHora();
  virtual std::string GetNumCupom() { return ""; }
  virtual std::string GetNumECF() { return "001"; }
  virtual std::string GetNumLoja() { return "001"; }
  virtual std::string GetNumSerie() { return ""; }
  virtual std::string GetNumSerieMFD() { return ""; }
  virtual std::string GetNumVersao() { return ""; }
  virtual double GetSubtotal() { return 0; }
  virtual double GetTotalPago() { return 0; }
  virtual std::string GetNumReducoesZRestantes();
  virtual std::string GetCNPJ() { return ""; }
  virtual std::string GetIE() { return ""; }
  virtual std::string GetIM() { return ""; }
  virtual std::string GetCliche() { return ""; }
  virtual std::string GetUsuarioAtual() { return ""; }
  virtual TDateTime GetDataHoraSB();
  virtual std::string GetSubModeloECF() { return ""; }
  virtual std::string GetPAF() { return ""; }
  virtual TDateTime GetDataMovimento();
  virtual TDateTime GetDataHoraUltimaReducaoZ() { return 0; }
  virtual double GetGrandeTotal() { return 0; }
  virtual std::string GetNumCRO() { return "001"; }
  virtual std::string GetNumCCF() { return ""; }
  virtual std::string GetNumGNF() { return ""; }
  virtual std::string GetNumGRG() { return ""; }
  virtual std::string GetNumCDC() { return ""; }
  virtual std::string GetNumCFC() { return ""; }
  virtual std::string GetNumGNFC() { return ""; }
  virtual std::string GetNumCRZ() { return "00000"; }
  virtual std::string GetNumCFD() { return ""; }
  virtual std::string GetNumNCN() { return ""; }
  virtual std::string GetNumCCDC() { return ""; }
  virtual double GetVendaBruta() { return 0; }
  virtual double GetTotalTroco() { return 0; }
  virtual double GetTotalAcrescimos() { return 0; }
  virtual double GetTotalCancelamentos() { return 0; }
  virtual double GetTotalCancelamentosEmAberto() { return 0; }
  virtual double GetTotalDescontos() { return 0; }
  virtual double GetTotalSubstituicaoTributaria() { return 0; }
  virtual double GetTotalNaoTributado() { return 0; }
  virtual double GetTotalIsencao() { return 0; }
  virtual double GetTotalNaoFiscal();
  virtual double GetTotalAcrescimosISSQN() { return 0; }
  virtual double GetTotalCancelamentosISSQN() { return 0; }
  virtual double GetTotalCancelamentosEmAbertoISSQN() { return 0; }
  virtual double GetTotalDescontosISSQN() { return 0; }
  virtual double GetTotalIsencaoISSQN() { return 0; }
  virtual double GetTotalNaoTributadoISSQN() { return 0; }
  virtual double GetTotalSubstituicaoTributariaISSQN() { return 0; }
  virtual double GetTotalAcrescimosOPNF() { return 0; }
  virtual double GetTotalCancelamentosOPNF() { return 0; }
  virtual double GetTotalDescontosOPNF() { return 0; }
  virtual std::string GetNumCOOInicial() { return ""; }
  virtual int GetNumUltItem() { return 0; }
  virtual std::string GetDadosUltimaReducaoZ() { ErroNaoImplementado("DadosUltimaReducaoZ"); }
  virtual std::string GetDadosReducaoZ();
  virtual bool GetGavetaAberta() { return false; }
  virtual bool GetPoucoPapel() { return false; }
  virtual bool GetHorarioVerao() { return false; }
  virtual bool GetArredonda() { return false; }
  virtual bool GetChequePronto() { return true; }
  virtual bool GetParamDescontoISSQN();
  virtual TOrviECFTipoDocumento GetTipoUltimoDocumento() { return TOrviECFTipoDocumento::docNenhum; }

  virtual void ListaRelatorioGerencial(const std::vector<std::string>& relatorio, int vias, int indice);
  virtual void ListaCupomVinculado(const std::vector<std::string>& relatorio, int vias);

  // Tables (loaded on first use through the component).
  TOrviECFAliquotas& Aliquotas();
  TOrviECFTotalizadoresNaoTributados& TotalizadoresNaoTributados();
  TOrviECFFormasPagamento& FormasPagamento();
  TOrviECFRelatoriosGerenciais& RelatoriosGerenciais();
  TOrviECFComprovantesNaoFiscais& ComprovantesNaoFiscais();
  TOrviECFUnidadesMedida& UnidadesMedida();
  virtual void CarregaAliquotas() { aliquotas_ = std::make_unique<TOrviECFAliquotas>(); }
  virtual void LerTotaisAliquota() { ErroNaoImplementado("LerTotaisAliquota"); }
  virtual TOrviECFAliquota* AchaICMSAliquota(double aliquota, char tipo = ' ');
  virtual TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS);
  virtual TOrviECFAliquota* AchaICMSIndice(const std::string& indice);
  virtual void ProgramaAliquota(double, char, const std::string&) { ErroNaoImplementado("ProgramaAliquota"); }
  virtual void CarregaTotalizadoresNaoTributados();
  virtual void LerTotaisTotalizadoresNaoTributados();
  virtual TOrviECFTotalizadorNaoTributado* AchaTotalizadorNaoTributadoIndice(const std::string& indice);
  double SomaTotalizadorNaoTributadoIndice(const std::string& indice);
  virtual void CarregaFormasPagamento() { formasPagamento_ = std::make_unique<TOrviECFFormasPagamento>(); }
  virtual void LerTotaisFormaPagamento() { ErroNaoImplementado("LerTotaisFormaPagamento"); }
  virtual TOrviECFFormaPagamento* AchaFPGDescricao(const std::string& descricao, bool buscaExata = false,
                                                   bool ignorarCase = true, bool ignorarAcentos = false);
  virtual TOrviECFFormaPagamento* AchaFPGIndice(const std::string& indice);
  virtual void ProgramaFormaPagamento(std::string&, bool, const std::string&) { ErroNaoImplementado("ProgramaFormaPagamento"); }
  virtual void CarregaRelatoriosGerenciais() { relatorios_ = std::make_unique<TOrviECFRelatoriosGerenciais>(); }
  virtual void LerTotaisRelatoriosGerenciais() { ErroNaoImplementado("LerTotaisRelatoriosGerenciais"); }
  virtual TOrviECFRelatorioGerencial* AchaRGDescricao(const std::string& descricao, bool buscaExata = false,
                                                      bool ignorarCase = true);
  virtual TOrviECFRelatorioGerencial* AchaRGIndice(const std::string& indice);
  virtual void ProgramaRelatorioGerencial(std::string&, const std::string&) {
    ErroNaoImplementado("ProgramaRelatóriosGerenciais");
  }
  virtual void CarregaComprovantesNaoFiscais() { comprovantes_ = std::make_unique<TOrviECFComprovantesNaoFiscais>(); }
  virtual void LerTotaisComprovanteNaoFiscal() { ErroNaoImplementado("LerTotaisComprovanteNaoFiscal"); }
  virtual TOrviECFComprovanteNaoFiscal* AchaCNFDescricao(const std::string& descricao, bool buscaExata = false,
                                                         bool ignorarCase = true);
  virtual TOrviECFComprovanteNaoFiscal* AchaCNFIndice(const std::string& indice);
  virtual TOrviECFComprovanteNaoFiscal* AchaCNFFormaPagamento(const std::string& codFPG);
  virtual void ProgramaComprovanteNaoFiscal(std::string&, const std::string&, const std::string&) {
    ErroNaoImplementado("ProgramaComprovanteNaoFiscal");
  }
  virtual void CarregaUnidadesMedida() { unidades_ = std::make_unique<TOrviECFUnidadesMedida>(); }
  virtual TOrviECFUnidadeMedida* AchaUMDDescricao(const std::string& descricao);
  virtual TOrviECFUnidadeMedida* AchaUMDIndice(const std::string& indice);
  virtual void ProgramaUnidadeMedida(std::string&) { ErroNaoImplementado("ProgramaUnidadeMedida"); }

  // Coupon.
  virtual void AbreCupom() { ErroNaoImplementado("AbreCupom"); }
  virtual void AbreBilhetePassagem(const std::string&, const std::string&, const std::string&, const std::string&,
                                   TDateTime, const std::string&, const std::string&, TOrviECFTipoBilhete,
                                   const std::string&, const std::string&, const std::string&, const std::string&) {
    ErroNaoImplementado("AbreBilhetePassagem");
  }
  virtual void LegendaInmetroProximoItem() { ErroNaoImplementado("LegendaInmetroProximoItem"); }
  virtual void VendeItem(const std::string&, const std::string&, const std::string&, double, double, double,
                         const std::string&, const std::string&, const std::string&, int) {
    ErroNaoImplementado("VendeItem");
  }
  virtual void VendeItemEx(const TOrviECFItemEx&) { ErroNaoImplementado("VendeItemEx"); }
  virtual void DescontoAcrescimoItemAnterior(double, const std::string&, const std::string&, int) {
    ErroNaoImplementado("DescontoAcrescimoItemAnterior");
  }
  virtual void SubtotalizaCupom(double, const std::string&) { ErroNaoImplementado("SubtotalizaCupom"); }
  virtual void CancelaDescontoAcrescimoSubTotal(char) { ErroNaoImplementado("CancelaDescontoAcrescimoSubTotal"); }
  virtual void EfetuaPagamento(const std::string&, double, const std::string&, bool, int) {
    ErroNaoImplementado("EfetuaPagamento");
  }
  virtual void EstornaPagamento(const std::string&, const std::string&, double, const std::string&) {
    ErroNaoImplementado("EstornaPagamento");
  }
  virtual void FechaCupom(const std::string&, int) { ErroNaoImplementado("FechaCupom"); }
  virtual void CancelaCupom(int) { ErroNaoImplementado("CancelaCupom"); }
  virtual void CancelaItemVendido(int) { ErroNaoImplementado("CancelaItemVendido"); }
  virtual void CancelaItemVendidoParcial(int, double) { ErroNaoImplementado("CancelaItemVendidoParcial"); }
  virtual void CancelaDescontoAcrescimoItem(int, const std::string&) {
    ErroNaoImplementado("CancelaDescontoAcrescimoItem");
  }

  // Non-fiscal receipts, withdrawals, supplies.
  virtual void NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                                 const std::string& obs, int indiceBMP);
  virtual void AbreNaoFiscal(const std::string&, const std::string&, const std::string&) {
    ErroNaoImplementado("AbreNaoFiscal");
  }
  virtual void RegistraItemNaoFiscal(const std::string&, double, const std::string&) {
    ErroNaoImplementado("RegistraItemNaoFiscal");
  }
  virtual void SubtotalizaNaoFiscal(double d, const std::string& msg) { SubtotalizaCupom(d, msg); }
  virtual void EfetuaPagamentoNaoFiscal(const std::string& cod, double valor, const std::string& obs, bool vinc) {
    EfetuaPagamento(cod, valor, obs, vinc, 0);
  }
  virtual void FechaNaoFiscal(const std::string& obs, int bmp) { FechaCupom(obs, bmp); }
  virtual void CancelaNaoFiscal() { CancelaCupom(0); }
  virtual void CancelaItemNaoFiscal(int) { ErroNaoImplementado("CancelaItemNaoFiscal"); }
  virtual void Sangria(double valor, const std::string& obs, const std::string& descricaoCNF,
                       const std::string& descricaoFPG, int indiceBMP);
  virtual void Suprimento(double valor, const std::string& obs, const std::string& descricaoCNF,
                          const std::string& descricaoFPG, int indiceBMP) {
    Sangria(valor, obs, descricaoCNF, descricaoFPG, indiceBMP);
  }
  virtual int EstornaCCD(bool) { ErroNaoImplementado("EstornaCCD"); }

  // Readings, reports, linked coupons, paper.
  virtual void AbreGaveta();
  virtual void LeituraX() { ErroNaoImplementado("LeituraX"); }
  virtual void LeituraXSerial(std::vector<std::string>&) { ErroNaoImplementado("LeituraXSerial"); }
  virtual void ReducaoZ(TDateTime) { ErroNaoImplementado("ReducaoZ"); }
  virtual void AbreRelatorioGerencial(int) { ErroNaoImplementado("AbreRelatorioGerencial"); }
  virtual void LinhaRelatorioGerencial(const std::string&, int) { ErroNaoImplementado("LinhaRelatorioGerencial"); }
  virtual void AbreCupomVinculado(const std::string&, const std::string&, const std::string&, double) {
    ErroNaoImplementado("AbreCupomVinculado");
  }
  virtual void LinhaCupomVinculado(const std::string&) { ErroNaoImplementado("LinhaCupomVinculado"); }
  virtual void SegundaViaVinculado() { ErroNaoImplementado("SegundaViaVinculado"); }
  virtual void ReimpressaoVinculado() { ErroNaoImplementado("ReimpressãoVinculado"); }
  virtual void FechaRelatorio() { ErroNaoImplementado("FechaRelatorio"); }
  virtual void PulaLinhas(int numLinhas = 0);
  virtual void CortaPapel(bool corteParcial = false);
  virtual void ImprimeCheque(const std::string&, double, const std::string&, const std::string&, TDateTime,
                             const std::string&);
  virtual void CancelaImpressaoCheque() { ErroNaoImplementado("CancelaImpressaoCheque"); }
  virtual std::string LeituraCMC7();
  virtual void MudaHorarioVerao() { ErroNaoImplementado("MudaHorarioVerao"); }
  virtual void MudaHorarioVerao(bool) { ErroNaoImplementado("MudaHorarioVerao(EHorarioVerao: Boolean)"); }
  virtual void MudaArredondamento(bool) { ErroNaoImplementado("MudaArredondamento"); }
  virtual void PreparaTEF();
  virtual void CorrigeEstadoErro(bool reducao = true);
  virtual void ImpactoAgulhas(int nivelForca = 2);
  virtual void LeituraMemoriaFiscal(TDateTime, TDateTime, bool) { ErroNaoImplementado("LeituraMemoriaFiscal"); }
  virtual void LeituraMemoriaFiscal(int, int, bool) { ErroNaoImplementado("LeituraMemoriaFiscal"); }
  virtual void LeituraMemoriaFiscalSerial(TDateTime, TDateTime, std::vector<std::string>&, bool) {
    ErroNaoImplementado("LeituraMemoriaFiscalSerial");
  }
  virtual void LeituraMemoriaFiscalSerial(int, int, std::vector<std::string>&, bool) {
    ErroNaoImplementado("LeituraMemoriaFiscalSerial");
  }
  virtual void LeituraMFDSerial(TDateTime, TDateTime, std::vector<std::string>&, const TOrviECFTipoDocumentoSet&) {
    ErroNaoImplementado("LeituraMFDSerial");
  }
  virtual void LeituraMFDSerial(int, int, std::vector<std::string>&, const TOrviECFTipoDocumentoSet&) {
    ErroNaoImplementado("LeituraMFDSerial");
  }
  virtual void EspelhoMFD_DLL(TDateTime, TDateTime, const std::string&, const TOrviECFTipoDocumentoSet&) {
    ErroNaoImplementado("EspelhoMFD_DLL");
  }
  virtual void EspelhoMFD_DLL(int, int, const std::string&, const TOrviECFTipoDocumentoSet&) {
    ErroNaoImplementado("EspelhoMFD_DLL");
  }
  virtual void ArquivoMFD_DLL(TDateTime, TDateTime, const std::string&, const TOrviECFTipoDocumentoSet&,
                              TOrviECFFinalizaArqMFD) {
    ErroNaoImplementado("ArquivoMFD_DLL");
  }
  virtual void ArquivoMFD_DLL(int, int, const std::string&, const TOrviECFTipoDocumentoSet&, TOrviECFFinalizaArqMFD,
                              TOrviECFTipoContador) {
    ErroNaoImplementado("ArquivoMFD_DLL");
  }
  virtual void ArquivoMF_Binario_DLL(const std::string&) { ErroNaoImplementado("ArquivoMF_Binario_DLL"); }
  virtual void ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD, const std::string&, const std::string&,
                                      const std::string&) {
    ErroNaoImplementado("ArquivoMFD_Binario_DLL");
  }
  virtual void PafMF_GerarCAT52(TDateTime dataInicial, TDateTime dataFinal, const std::string& dirArquivos,
                                const std::string& numeroSerie = "");
  virtual void IdentificaOperador(const std::string&) {}
  virtual void IdentificaPAF(const std::string&, const std::string&) { ErroNaoImplementado("IdentificaPAF"); }
  virtual std::string RetornaInfoECF(const std::string&) { ErroNaoImplementado("RetornaInfoECF"); }
  virtual bool TestaPodeAbrirCupom();
  virtual bool DecodificaTexto(char, const std::string&, std::string&) { ErroNaoImplementado("DecodificaTexto"); }
  virtual void ProgramarBitmapPromocional(int, const std::string&, TOrviAlinhamento) {
    ErroNaoImplementado("ProgramarBitmapPromocional");
  }

  // Formatting tags: printer bytes of one tag ("<e>", "</e>"; base: none, so tags
  // vanish) and of a tag with its content (base: the two tags around the content).
  virtual std::string TraduzirTag(const std::string& tag);
  virtual std::string TraduzirTagBloco(const std::string& tag, const std::string& conteudo);
  virtual bool PossuiTagCodBarra(const std::string& texto);
  // The owning component's bar-code settings (defaults without one).
  TOrviECFConfigBarras* ConfigBarras = nullptr;

  // Text to printer bytes and back. Code page 0: accents removed, ANSI (1252); 850,
  // 852, 1252 and 28591 as such; any other goes as 0.
  virtual std::string CodificarPaginaDeCodigoECF(const std::string& texto);
  virtual std::string DecodificarPaginaDeCodigoECF(const std::string& bytes);

  // Reports printed copy by copy inside the wait window.
  void RelatorioGerencial(const std::vector<std::string>& relatorio, int vias = 1, int indice = 0);
  void CupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                      const std::string& codComprovanteNaoFiscal, double valor,
                      const std::vector<std::string>& relatorio, int vias = 1);

  // Services for drivers.
  void GravaLog(const std::string& texto, bool traduz = false);
  [[noreturn]] void ErroNaoImplementado(const std::string& nome) const;
  void DoOnMsgPoucoPapel(const std::string& mensagem = "");
  // Lets the next low-paper warning show at once (a driver does it when a coupon opens).
  void ZeraUltimaMsgPoucoPapel() { ultimaMsgPoucoPapel_ = 0; }
  void DoOnErrorSemPapel();
  void DoOnChequeEstado(TOrviECFCHQEstado estado, bool& continuar);
  bool DoOnMsgRetentar(const std::string& mensagem, const std::string& situacao);
  void ImprimirLinhaALinha(const std::string& texto, const std::string& comando);
  void AtivaPorta();
  void DesativaPorta();

  // The wait window.
  bool FormMsgDoProcedure(const std::function<void()>& procedimento, int teclaParaFechar);
  void FormMsgPinta(const std::string& texto);
  void FormMsgTeclaPressionada(int& tecla);
  bool FormMsgPodeFechar() const { return formMsgEstado_ != TOrviFormMsgEstado::fmsProcessando; }
  void AguardaPausaRelatorio(int via);
  // Desktop input blocking is not available here; kept for drivers that ask.
  static bool BloqueioDisponivel() { return false; }

  // The address that ends the not-implemented message.
  static std::string EnderecoForum;

 protected:
  // Clears the Z data and fills its header (clock, serials, ECF and store numbers), each read
  // on its own: the first step of every reading of a Z's data.
  void IniciaDadosReducaoZ();
  // The model's port and printer settings from its row (protocol/descricao.h).
  void AplicaFichaModelo(const TOrviECFFichaModelo& f);
  // Whether a table is loaded; a driver whose load fails drops it, so the next use loads it again.
  enum class TOrviECFTabela { Aliquotas, FormasPagamento, RelatoriosGerenciais, ComprovantesNaoFiscais };
  bool TabelaCarregada(TOrviECFTabela t) const {
    switch (t) {
      case TOrviECFTabela::Aliquotas: return aliquotas_ != nullptr;
      case TOrviECFTabela::FormasPagamento: return formasPagamento_ != nullptr;
      case TOrviECFTabela::RelatoriosGerenciais: return relatorios_ != nullptr;
      case TOrviECFTabela::ComprovantesNaoFiscais: return comprovantes_ != nullptr;
    }
    return false;
  }
  void DescartaTabela(TOrviECFTabela t) {
    switch (t) {
      case TOrviECFTabela::Aliquotas: aliquotas_.reset(); break;
      case TOrviECFTabela::FormasPagamento: formasPagamento_.reset(); break;
      case TOrviECFTabela::RelatoriosGerenciais: relatorios_.reset(); break;
      case TOrviECFTabela::ComprovantesNaoFiscais: comprovantes_.reset(); break;
    }
  }
  // An answer that is not the protocol's: most often the port's speed or parity.
  [[noreturn]] void RespostaForaDoProtocolo(const std::string& texto) const;
  // The port's own time-out: a long operation raises TimeOut for the printing, but the
  // printer's first answer (acknowledgement or reply) is due within this.
  int TimeOutDaPorta() const { return timeOutPorta_ > 0 && timeOutPorta_ < TimeOut() ? timeOutPorta_ : TimeOut(); }
  // The protocol answers every command at once (the printing is followed by other
  // means): the wait for the first byte is the port's time-out, not the command's.
  bool RespostaImediata = false;
  bool Interrompido() const { return interromper_; }
  int colunas_ = 48, numMaxLinhasRodape_ = 8;
  std::string rfdid_, modeloStr_ = "Não Definido";
  bool mfd_ = false, termica_ = false, identificaConsumidorRodape_ = false;
  TOrviECFEstado estado_ = TOrviECFEstado::estNaoInicializada;

 private:
  void AguardaResposta();
  void FormMsgExecuta();
  std::string Mascara(std::string texto) const;

  platform::device::TOrviDevice* device_;
  bool ativo_ = false;
  bool aguardandoResposta_ = false;
  int bytesRec_ = 0;
  int timeOutPorta_ = 0;
  std::atomic<bool> interromper_{false};
  int decimaisPreco_ = 3, decimaisQtd_ = 3;
  std::string pathDLL_;
  TDateTime ultimaMsgPoucoPapel_ = 0;
  bool janelaAberta_ = false;
  std::function<void()> formMsgProcedimento_;
  int formMsgTeclaParaFechar_ = 0;
  TOrviFormMsgEstado formMsgEstado_ = TOrviFormMsgEstado::fmsNenhum;
  std::string formMsgException_;
  TOrviECFComponente& Comp();
  void ListaCopias(const char* tipo, const char* fechando, int vias, const std::function<void()>& imprime);
  void ImprimeCopias(const std::function<void()>& lista);
  std::unique_ptr<TOrviECFComponente> proprio_;
  std::unique_ptr<TOrviECFAliquotas> aliquotas_;
  std::unique_ptr<TOrviECFTotalizadoresNaoTributados> totalizadores_;
  std::unique_ptr<TOrviECFFormasPagamento> formasPagamento_;
  std::unique_ptr<TOrviECFRelatoriosGerenciais> relatorios_;
  std::unique_ptr<TOrviECFComprovantesNaoFiscais> comprovantes_;
  std::unique_ptr<TOrviECFUnidadesMedida> unidades_;
  std::vector<std::string> relatorio_;
  int vias_ = 0, indiceRG_ = 0;
  TOrviECFRodape rodape_;
  TOrviECFConsumidor consumidor_;
  TOrviECFDadosRZ dadosRZ_;
};

}  // namespace devices::ecf
