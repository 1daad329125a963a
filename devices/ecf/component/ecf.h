/*
 * Gives the host one object to work with while the driver behind it changes with the printer
 * model. Calls reach the driver from three sides: the host through the public operations, the
 * driver's own default code through TOrviECFComponente, and the RFD journal through
 * TOrviRFDImpressora. The component keeps what has to outlast a driver, such as the device, the
 * events, the links to the PAF-ECF helpers, the mirror and the last state read. The model, the
 * virtual printer and those links are set up first, and Ativar follows. Many operations come in
 * overloads told apart only by the types of their arguments, so a changed signature can silently
 * redirect existing calls.
 */
#pragma once
// TOrviECF: the fiscal-printer component. It owns the device and exactly one
// driver, chosen by Modelo (the factory carries the common settings over to
// the new driver), activates and deactivates it and reads the printer state.
//
// Built so far: construction, the model factory, Ativar / Desativar, Estado
// with OnChangeEstado, ComandoLOG and the component operations the driver's
// defaults go through (TOrviECFComponente), forwarded to the driver. The
// operation frame with its events, the coupon and non-fiscal operations, the
// mirror and the PAF-ECF links come with the next steps.
#include <functional>
#include <memory>
#include <string>

#include <platform/device/device.h>
#include <platform/sys/format_settings.h>

#include "devices/ecf/component/bobina.h"
#include "devices/ecf/driver/ecfclass.h"
#include "devices/ecf/protocol/descricao.h"
#include "devices/ecf/util/tags.h"
#include "fiscal/paf/aac.h"
#include "fiscal/paf/ead.h"
#include "fiscal/paf/rfd_impressora.h"

namespace devices::ecf {

// The order matters: the search in AcharECF starts at ecfBematech, so an enumerator placed before
// it is not tried. A new model also needs its branch in CriaDriver and in ProtocoloDoModelo, or it
// runs on the generic driver with a default description.
enum class TOrviECFModelo {
  ecfNenhum, ecfNaoFiscal, ecfBematech, ecfSweda, ecfDaruma, ecfSchalter, ecfMecaf, ecfYanco, ecfDataRegis,
  ecfUrano, ecfICash, ecfQuattro, ecfFiscNET, ecfEpson, ecfNCR, ecfSwedaSTX, ecfEscECF, ecfECFVirtual
};

// The RFD journal the component feeds (fiscal/paf's TOrviRFD implements it).
using TOrviECFRFD = fiscal::paf::TOrviRFDJornal;

// Used only through pointers in this header, so the declaration is enough here; the source file
// includes the full type.
class TOrviECFVirtual;

// The component's hold on its driver: owned, or lent by a virtual printer.
struct TOrviECFDriverDeleter {
  // The default makes a pointer wrapped without an explicit deleter an owned one. SetModelo passes
  // false for the virtual printer's driver, and the rest of the code reads this flag to know
  // whether the driver's Componente pointer must be cleared by hand.
  bool proprio = true;
  void operator()(TOrviECFClass* p) const {
    if (proprio) delete p;
  }
};
using TOrviECFDriverPtr = std::unique_ptr<TOrviECFClass, TOrviECFDriverDeleter>;

// The two bases are the two ways in from the other side: drivers call the component through the
// first, the journal reads the printer through the second.
class TOrviECF : public TOrviECFComponente, public fiscal::paf::TOrviRFDImpressora {
 public:
  using TOrviECFOnChangeEstado = std::function<void(TOrviECFEstado anterior, TOrviECFEstado atual)>;
  using TOrviECFEventoOnError = std::function<void(bool& tratado)>;
  using TNotifyEvent = std::function<void()>;
  using TOrviECFOnAbreNaoFiscal =
      std::function<void(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco)>;
  using TOrviECFOnSubtotalizaNaoFiscal = std::function<void(double descontoAcrescimo, const std::string& mensagem)>;
  using TOrviECFOnEfetuaPagamentoNaoFiscal = std::function<void(const std::string& codFormaPagto, double valor,
                                                                const std::string& observacao, bool imprimeVinculado)>;
  using TOrviECFOnFechaNaoFiscal = std::function<void(const std::string& observacao, int indiceBMP)>;
  using TOrviECFOnCancelaItemNaoFiscal = std::function<void(int numItem)>;
  using TOrviECFOnAbreCupom = TOrviECFOnAbreNaoFiscal;
  using TOrviECFOnVendeItem = std::function<void(
      const std::string& codigo, const std::string& descricao, const std::string& aliquotaICMS, double qtd,
      double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
      const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo)>;
  using TOrviECFOnSubtotalizaCupom = TOrviECFOnSubtotalizaNaoFiscal;
  using TOrviECFOnEfetuaPagamento = TOrviECFOnEfetuaPagamentoNaoFiscal;
  using TOrviECFOnFechaCupom = TOrviECFOnFechaNaoFiscal;
  using TOrviECFOnCancelaItemVendido = TOrviECFOnCancelaItemNaoFiscal;
  using TOrviECFOnSangria = std::function<void(double valor, const std::string& obs, const std::string& descricaoCNF,
                                               const std::string& descricaoFPG)>;

  // Starts on port COM1 with the ecfNenhum driver. Ativar throws until SetModelo has chosen a
  // model.
  TOrviECF();
  // Closes the printer if it is still active, then takes the component off its virtual printer.
  ~TOrviECF() override;
  // A copy would be wrong in several places: the driver holds a pointer to this component and to
  // its ConfigBarras, and the tag and mirror handlers capture this.
  TOrviECF(const TOrviECF&) = delete;
  TOrviECF& operator=(const TOrviECF&) = delete;

  // The port is set here before Ativar. An empty port or "PROCURAR" makes the activation search
  // for the printer.
  platform::device::TOrviDevice& Device() { return device_; }
  // The reference is good only until SetModelo, UsaDriver or SetECFVirtual replaces the driver, so
  // fetch it again after those calls instead of keeping it.
  TOrviECFClass& ECF() { return *ecf_; }

  // Tells the model last chosen, which need not match the driver in use after UsaDriver.
  TOrviECFModelo Modelo() const { return modelo_; }
  // Creates the model's driver, keeping the common settings of the old one.
  void SetModelo(TOrviECFModelo modelo);
  // Puts a driver made elsewhere in place of the current one (inactive only): a
  // driver outside the factory, or a recording one in tests. The model is kept.
  void UsaDriver(std::unique_ptr<TOrviECFClass> driver);
  // Serves both sides: the host asks it, and so can code that knows the component only through a
  // base class.
  bool Ativo() const override { return ativo_; }
  // Both calls return at once when the component is already in the state asked for, so setting the
  // same value twice is harmless. TestarDialog uses this to put the earlier state back.
  void SetAtivo(bool v) { v ? Ativar() : Desativar(); }
  // Throws EOrviECFErro without a model. An error from the driver leaves the component inactive,
  // and an error from the journal closes the printer again before it is passed on.
  void Ativar();
  // Does nothing when inactive. The driver is closed first and the journal afterwards, if it was
  // running.
  void Desativar();
  // The printer state; OnChangeEstado fires when it differs from the last one read.
  TOrviECFEstado Estado();
  // The first reading is compared with estNaoInicializada, so it normally fires on the first
  // activation. The handler runs inside Estado, which Ativar calls as well, and what it throws
  // reaches the caller of either.
  TOrviECFOnChangeEstado OnChangeEstado;

  // Sets the driver's log text of the next operation (and empties its last command and answer).
  void SetComandoLOG(const std::string& texto);
  // Refers to the driver's own string, so the reference ends when the driver is replaced;
  // SetModelo carries the name over to the next driver.
  const std::string& Operador() const { return ecf_->Operador; }
  // Only stores the name and marks it for identification. The printer receives it on the next
  // Ativar, not during this call.
  void SetOperador(const std::string& operador);

  // Numbers in log texts and the texts the component writes (the station's by default).
  platform::sys::FormatSettings Formato = platform::sys::DefaultFormatSettings();

  // ---- fiscal coupon (operation frame; the mirror steps and the PAF-ECF footer come
  // with their Parts) ----
  void AbreCupom(const std::string& cpfCnpj = "", const std::string& nome = "", const std::string& endereco = "",
                 bool modoPreVenda = false);
  void AbreBilhetePassagem(const std::string& origem, const std::string& destino, const std::string& linha,
                           const std::string& agencia, TDateTime dataHora, const std::string& poltrona,
                           const std::string& plataforma, TOrviECFTipoBilhete tipo, const std::string& ufDestino,
                           const std::string& passageiroRG, const std::string& passageiroNome,
                           const std::string& passageiroEnd);
  using TOrviECFOnAbreBilhetePassagem = std::function<void(
      const std::string&, const std::string&, const std::string&, const std::string&, TDateTime, const std::string&,
      const std::string&, TOrviECFTipoBilhete, const std::string&, const std::string&, const std::string&,
      const std::string&)>;
  // The unnamed parameters follow those of AbreBilhetePassagem one for one: four texts, the date,
  // two texts, the ticket type and four texts. Eleven of the values before and after the date are
  // easy to confuse, so keep both lists in the same order.
  TOrviECFOnAbreBilhetePassagem OnAntesAbreBilhetePassagem;
  void IdentificaConsumidor(const std::string& cpfCnpj, const std::string& nome = "",
                            const std::string& endereco = "");
  void TestaPodeAbrirCupom();
  void LegendaInmetroProximoItem();
  // The texts are taken by value, so the operation can work on them without touching the caller's
  // strings. With the defaults "%" and "D" the amount is a percentage to take off: 10 stands for
  // ten percent discount, and 0 leaves the price alone.
  void VendeItem(std::string codigo, std::string descricao, std::string aliquotaICMS, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo = 0, std::string unidade = "",
                 std::string tipoDescontoAcrescimo = "%", std::string descontoAcrescimo = "D",
                 int codDepartamento = -1);
  // The item with its full fiscal data; the first ten fields as in VendeItem.
  void VendeItemEx(TOrviECFItemEx item);
  // The two text arguments come in the opposite order from VendeItem: here "D" is first and "%"
  // second. Both are strings, so a swapped call still compiles.
  void DescontoAcrescimoItemAnterior(double valorDescontoAcrescimo, std::string descontoAcrescimo = "D",
                                     std::string tipoDescontoAcrescimo = "%", int numItem = 0);
  void CancelaItemVendido(int numItem);
  void CancelaItemVendidoParcial(int numItem, double quantidade);
  // Takes the kind as a string, while CancelaDescontoAcrescimoSubTotal takes a single char.
  void CancelaDescontoAcrescimoItem(int numItem, const std::string& tipoAcrescimoDesconto);
  void SubtotalizaCupom(double descontoAcrescimo = 0, const std::string& mensagemRodape = "");
  void CancelaDescontoAcrescimoSubTotal(char tipoAcrescimoDesconto);
  // The events for this operation carry the first four values only; a handler does not see
  // codMeioPagamento.
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao = "",
                       bool imprimeVinculado = false, int codMeioPagamento = 0);
  void EstornaPagamento(const std::string& codFormaPagtoEstornar, const std::string& codFormaPagtoEfetivar,
                        double valor, const std::string& observacao = "");
  void FechaCupom(const std::string& observacao = "", int indiceBMP = 0);
  void CancelaCupom(int numCOOCancelar = 0);
  // The formatting tags the component knows (31, bound to the driver's translation).
  TOrviTagProcessor& TagProcessor() { return tags_; }
  // Goes through tags_, whose handlers lead back to TraduzirTag and TraduzirTagBloco, so the
  // result depends on the driver in use at the time of the call.
  std::string DecodificarTagsFormatacao(const std::string& texto);

  // ---- settings with a rule of their own, and the printer readers (each labels the
  // driver's log: "only if empty" readers keep an operation's own log text) ----
  void SetDecimaisPreco(int v);  // 0 to 3
  void SetDecimaisQtd(int v);    // 0 to 4
  void SetTempoInicioMsg(int v);  // never above TimeOut
  TDateTime DataHora();
  std::string NumCupom();
  // A second name for the same reading, log label included.
  std::string NumCOO() { return NumCupom(); }
  std::string NumECF();
  std::string NumLoja();
  std::string NumSerie();
  TDateTime DataMovimento();
  TDateTime DataHoraUltimaReducaoZ();
  TOrviECFTipoDocumento TipoUltimoDocumento();
  std::string UsuarioAtual();
  bool PoucoPapel();
  bool HorarioVerao();
  std::string DadosReducaoZ();
  std::string DadosUltimaReducaoZ();
  std::string CNPJ();
  std::string IE();
  std::string IM();
  double GrandeTotal();
  std::string MFAdicional();
  std::string Cliche();
  std::string NumCRO();
  std::string NumCCF();
  std::string NumGNF();
  std::string NumGNFC();
  std::string NumGRG();
  std::string NumCDC();
  std::string NumCFC();
  std::string NumCFD();
  std::string NumNCN();
  std::string NumCCDC();
  std::string NumCRZ();
  std::string NumCOOInicial();
  std::string NumSerieMFD();
  std::string NumVersao();
  std::string NumReducoesZRestantes();
  std::string SubModeloECF();
  std::string PAF();
  TDateTime DataHoraSB();
  int NumUltItem();
  bool ParamDescontoISSQN();
  TOrviECFTotalizadoresNaoTributados& TotalizadoresNaoTributados();
  double VendaBruta();
  double TotalAcrescimos();
  double TotalCancelamentos();
  double TotalCancelamentosEmAberto();
  double TotalDescontos();
  double TotalTroco();
  double TotalSubstituicaoTributaria();
  double TotalNaoTributado();
  double TotalIsencao();
  double TotalNaoFiscal();
  double TotalAcrescimosISSQN();
  double TotalCancelamentosISSQN();
  double TotalDescontosISSQN();
  double TotalSubstituicaoTributariaISSQN();
  double TotalIsencaoISSQN();
  double TotalNaoTributadoISSQN();
  double TotalAcrescimosOPNF();
  double TotalCancelamentosOPNF();
  double TotalDescontosOPNF();
  TOrviECFDadosRZ& DadosReducaoZClass();
  // Goes straight to the driver, so it leaves ComandoLOG alone. Numbers in the text follow
  // Formato, and changing Formato changes this output.
  std::string MontaDadosReducaoZ() { return ecf_->DadosReducaoZClass().MontaDadosReducaoZ(Formato); }
  // Forwarded without setting a log text, so the current ComandoLOG, command and answer are not
  // touched by the component.
  bool EmLinha(int lTimeOut = 1) { return ecf_->EmLinha(lTimeOut); }
  void CancelaImpressaoCheque();

  // The PAF-ECF footer of the coupon from InfoRodapeCupom (empties the fuel list).
  std::string GetRodapePaf();
  bool QuebraLinhaRodape = false;

  // The paper-roll mirror (MemoBobina, MemoParams, OnBobinaAdicionaLinhas).
  TOrviECFBobina& Bobina() { return bobina_; }
  // Activates if needed, shows the printer's identification and restores Ativo.
  bool TestarDialog();
  // The driver holds a pointer to this object and not a copy. A change made here is visible to the
  // driver at once, and it outlasts a change of model without being carried over.
  TOrviECFConfigBarras ConfigBarras;
  // The driver rounds item totals (or the detail memory does).
  bool Arredonda() override;
  // Handlers get the consumer's three fields; modoPreVenda is not passed to them.
  TOrviECFOnAbreCupom OnAntesAbreCupom, OnDepoisAbreCupom;
  // The handler is given no details of the error, only a flag by reference that it may set.
  TOrviECFEventoOnError OnErrorAbreCupom;
  // Nine of the ten arguments of VendeItem reach the handlers; codDepartamento is the one left
  // out.
  TOrviECFOnVendeItem OnAntesVendeItem, OnDepoisVendeItem;
  TOrviECFEventoOnError OnErrorVendeItem;
  TOrviECFOnSubtotalizaCupom OnAntesSubtotalizaCupom, OnDepoisSubtotalizaCupom;
  TOrviECFEventoOnError OnErrorSubtotalizaCupom;
  TOrviECFOnEfetuaPagamento OnAntesEfetuaPagamento, OnDepoisEfetuaPagamento;
  TOrviECFEventoOnError OnErrorEfetuaPagamento;
  TOrviECFOnFechaCupom OnAntesFechaCupom, OnDepoisFechaCupom;
  TOrviECFEventoOnError OnErrorFechaCupom;
  // These take no arguments, so a handler can't tell from the call which COO was passed to
  // CancelaCupom.
  TNotifyEvent OnAntesCancelaCupom, OnDepoisCancelaCupom;
  TOrviECFEventoOnError OnErrorCancelaCupom;
  // Only the item number is passed, so this signature has no place for the quantity of
  // CancelaItemVendidoParcial.
  TOrviECFOnCancelaItemVendido OnAntesCancelaItemVendido, OnDepoisCancelaItemVendido;
  TOrviECFEventoOnError OnErrorCancelaItemVendido;

  // ---- non-fiscal receipts, withdrawals and supplies (operation frame; mirror steps
  // come with the paper-roll mirror) ----
  void CancelaItemNaoFiscal(int item);
  // Takes in one call what the separate steps take between them: the item's code and value, the
  // payment method, and the closing text with its bitmap index. None of the arguments has a
  // default.
  void NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                         const std::string& obs, int indiceBMP);
  // Withdrawals and supplies share their argument list and one private routine, SangriaSuprimento,
  // whose first argument tells them apart. A change to one list has to be made to the other.
  void Sangria(double valor, const std::string& obs = "", const std::string& descricaoCNF = "",
               const std::string& descricaoFPG = "", int indiceBMP = 0);
  void Suprimento(double valor, const std::string& obs = "", const std::string& descricaoCNF = "",
                  const std::string& descricaoFPG = "", int indiceBMP = 0);
  int EstornaCCD(bool todos);
  TOrviECFOnAbreNaoFiscal OnAntesAbreNaoFiscal, OnDepoisAbreNaoFiscal;
  TOrviECFEventoOnError OnErrorAbreNaoFiscal;
  TOrviECFOnSubtotalizaNaoFiscal OnAntesSubtotalizaNaoFiscal, OnDepoisSubtotalizaNaoFiscal;
  TOrviECFEventoOnError OnErrorSubtotalizaNaoFiscal;
  TOrviECFOnEfetuaPagamentoNaoFiscal OnAntesEfetuaPagamentoNaoFiscal, OnDepoisEfetuaPagamentoNaoFiscal;
  TOrviECFEventoOnError OnErrorEfetuaPagamentoNaoFiscal;
  TOrviECFOnFechaNaoFiscal OnAntesFechaNaoFiscal, OnDepoisFechaNaoFiscal;
  TOrviECFEventoOnError OnErrorFechaNaoFiscal;
  TNotifyEvent OnAntesCancelaNaoFiscal, OnDepoisCancelaNaoFiscal;
  TOrviECFEventoOnError OnErrorCancelaNaoFiscal;
  TOrviECFOnCancelaItemNaoFiscal OnAntesCancelaItemNaoFiscal, OnDepoisCancelaItemNaoFiscal;
  TOrviECFEventoOnError OnErrorCancelaItemNaoFiscal;
  // All four use one handler type, so a single function can serve both operations, though it is
  // not told which one is running. The bitmap index is not passed.
  TOrviECFOnSangria OnAntesSangria, OnDepoisSangria, OnAntesSuprimento, OnDepoisSuprimento;
  TOrviECFEventoOnError OnErrorSangria, OnErrorSuprimento;

  // The component operations of the driver's defaults; those not framed yet go to the driver.
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;
  // No events are declared for this step; the other steps of a non-fiscal receipt have theirs.
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  void SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string& mensagemRodape) override;
  // Has no default arguments, unlike EfetuaPagamento on the coupon side, so callers must give the
  // note and the linked-receipt flag.
  void EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                bool imprimeVinculado) override;
  void FechaNaoFiscal(const std::string& observacao, int indiceBMP) override;
  void CancelaNaoFiscal() override;
  void FechaRelatorio() override;
  void AbreRelatorioGerencial(int indice) override;
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  // The form with four arguments belongs to the driver interface. The overload with three,
  // declared further down for the host, leaves out codComprovanteNaoFiscal.
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  void LinhaCupomVinculado(const std::string& linha) override;
  void PulaLinhas(int numLinhas) override;
  void CortaPapel(bool corteParcial) override;
  // The table readings are overrides so that driver code can ask for them through the component,
  // just as the host does. The signatures must stay equal to those in the base, or override stops
  // the build.
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
  void CarregaTotalizadoresNaoTributados() override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void CarregaRelatoriosGerenciais() override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override;
  void CarregaUnidadesMedida() override;

  // ---- PAF-ECF links, grand total, signing, item rounding ----
  fiscal::paf::TOrviAAC* AAC() const { return aac_; }
  // The object is not owned: the destructor does not delete it, and it has to live as long as it
  // is linked.
  void SetAAC(fiscal::paf::TOrviAAC* aac);  // refused while active
  TOrviECFRFD* RFD() const override { return rfd_; }
  // Linking alone does not start the journal. Ativar switches it on and Desativar switches it off,
  // so a new link takes effect with the next activation.
  void SetRFD(TOrviECFRFD* rfd) override;  // refused while active
  fiscal::paf::TOrviEAD* EAD() const { return ead_; }
  void SetEAD(fiscal::paf::TOrviEAD* ead);
  bool VerificarApenasNumeroSerieNoAAC = false;
  fiscal::paf::TOrviEADCalc OnPAFCalcEAD;
  fiscal::paf::TOrviEADGetChave OnPAFGetKeyRSA;
  // A linked journal may still be off, since Ativar passes it over for the non-fiscal and virtual
  // models and for printers with an MFD it ignores. Test this and not the link alone before
  // feeding it.
  bool RFDAtivo() const { return rfd_ && rfd_->Ativo(); }
  // What the journal reads (ecf_rfd.cpp): straight from the driver, without the readers' log labels and trimming.
  const platform::sys::FormatSettings& FormatoRFD() const override { return Formato; }
  bool MFDImpressora() override;
  bool ContribuinteNaImpressora() const override;
  std::string RFDIDImpressora() override;
  // Kept apart from NumSerie because labelling the log also empties the last command and answer,
  // and a journal reading made during an operation must not do that to it.
  std::string LeNumSerie() override;
  std::string LeCNPJ() override;
  std::string LeIE() override;
  std::string LeNumCRO() override;
  std::string LeNumCRZ() override;
  std::string LeNumCupom() override;
  std::string LeNumCCF() override;
  std::string LeNumGNF() override;
  std::string LeNumGRG() override;
  std::string LeNumCDC() override;
  std::string LeNumVersao() override;
  std::string LeNumECF() override;
  TDateTime LeDataMovimento() override;
  double LeSubtotal() override;
  std::string LeDadosUltimaReducaoZ() override;
  fiscal::paf::TOrviRFDConsumidor LeConsumidor() override;
  // The printer must be listed in the auxiliary file with the same grand total.
  void DoVerificaValorGT();
  // Writes the printer's grand total into the auxiliary file.
  void DoAtualizarValorGT();
  // Ativar empties the cache too, so this is for a change of printer data while the component
  // stays active.
  void LimpaNumSerieCache() { numSerieCache_.clear(); }
  bool AssinaArquivoComEAD(const std::string& arquivo);
  void IdentificaPAF(const std::string& nomeVersao, const std::string& md5);
  double CalculaTotalItem(double qtd, double valorUnitario, int decimais, char flagAT);
  // The quantity is passed by reference and may come back changed; hand over a copy if the
  // original is still needed. The unit price goes in by value and stays as it was.
  void ArredondarPorQtd(double& qtd, double valorUnitario, int precisao = -2);

  // ---- pass-through operations ----
  std::string EnviaComando(const std::string& cmd);
  std::string EnviaComando(const std::string& cmd, int lTimeOut);
  void CorrigeEstadoErro(bool reducaoZ = true);
  void AbreGaveta();
  bool GavetaSinalInvertido = false;
  bool GavetaAberta();
  bool ChequePronto();
  double Subtotal();
  double TotalPago();
  void ImpactoAgulhas(int nivelForca = 2);
  void ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido,
                     const std::string& cidade, TDateTime data, const std::string& observacao);
  std::string LeituraCMC7();
  void MudaHorarioVerao();
  // States the wanted setting outright, where the overload without arguments leaves it to the
  // operation.
  void MudaHorarioVerao(bool eHorarioVerao);
  void MudaArredondamento(bool arredondar);
  void PreparaTEF();
  void IdentificaOperador(const std::string& nome);
  std::string RetornaInfoECF(const std::string& registrador);
  // The decoded text comes back through resposta, and the return value is separate from it, so
  // check the result before using the text.
  bool DecodificaTexto(char operacao, const std::string& texto, std::string& resposta);
  void ProgramarBitmapPromocional(int indice, const std::string& pathArquivo, TOrviAlinhamento alinhamento);

  // ---- management reports, linked receipts (blocks of MaxLinhasBuffer lines), DAV ----
  void RelatorioGerencial(const std::vector<std::string>& relatorio, int vias = 1, int indice = 0);
  void CupomVinculado(const std::string& coo, const std::string& codFormaPagto, double valor,
                      const std::vector<std::string>& relatorio, int vias = 1);
  // The third argument selects the overload. With a number there, as in ("000123", "01", 50.0,
  // linhas), the shorter form is called; with a text, this one, and the value moves to fourth
  // place.
  void CupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                      const std::string& codComprovanteNaoFiscal, double valor,
                      const std::vector<std::string>& relatorio, int vias = 1);
  // Not an override but an addition for the host. It has to be declared in this class beside the
  // version with four arguments, since a name declared here hides the same name in a base.
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto, double valor);
  void SegundaViaVinculado();
  void ReimpressaoVinculado();
  // The tag processor's handlers: the driver's translation, or the component's defaults.
  std::string TraduzirTag(const std::string& tag);
  // The constructor wires this to the tag processor. It receives the text inside the tag as well
  // as the tag, where TraduzirTag gets the tag alone.
  std::string TraduzirTagBloco(const std::string& tag, const std::string& conteudo);
  // These events pass the report index, so they have their own types in place of the plain
  // notification used by the linked receipt.
  std::function<void(int indice)> OnAntesAbreRelatorioGerencial, OnDepoisAbreRelatorioGerencial;
  std::function<void(bool& tratado, int indice)> OnErrorAbreRelatorioGerencial;
  TNotifyEvent OnAntesAbreCupomVinculado, OnDepoisAbreCupomVinculado, OnAntesFechaRelatorio, OnDepoisFechaRelatorio;
  TOrviECFEventoOnError OnErrorAbreCupomVinculado, OnErrorFechaRelatorio;
  // A DAV takes several calls: this one, DAV_RegistrarItem for each item, then DAV_Fechar. What is
  // kept between them lives in one pair of fields, so a component can work on only one DAV at a
  // time.
  void DAV_Abrir(TDateTime emissao, const std::string& descrDocumento, const std::string& numero,
                 const std::string& situacao, const std::string& vendedor, const std::string& observacao,
                 const std::string& cnpjCpf, const std::string& nomeCliente, const std::string& endereco,
                 const std::string& numFabricacao, const std::string& marca, const std::string& modelo,
                 const std::string& ano, const std::string& placa, const std::string& renavam, int indice);
  void DAV_RegistrarItem(const std::string& codigo, const std::string& descricao, const std::string& unid,
                         double quantidade, double vlrUnitario, double vlrDesconto, double vlrAcrescimo,
                         bool cancelado);
  void DAV_Fechar(const std::string& observacao, double vlrDesconto, double vlrAcrescimo);

  // ---- the printer's tables (log texts, trimmed indexes, descriptions in the printer's code page) ----
  TOrviECFAliquotas& Aliquotas();
  // Needs a string variable, because the text is taken by non-const reference and may be
  // rewritten. AchaICMSAliquota("18") does not compile, while AchaICMSAliquota(18) converts to
  // double and calls the overload below.
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS);
  TOrviECFAliquota* AchaICMSAliquota(double aliquota, char tipo = ' ');
  TOrviECFAliquota* AchaICMSIndice(const std::string& indice);
  // The type defaults to 'T' here but to a blank in AchaICMSAliquota, so programming 18 and then
  // searching for 18 with the defaults does not ask for the same type.
  void ProgramaAliquota(double aliquota, char tipo = 'T', const std::string& posicao = "");
  void LerTotaisTotalizadoresNaoTributados();
  TOrviECFTotalizadorNaoTributado* AchaTotalizadorNaoTributadoIndice(const std::string& indice);
  double SomaTotalizadorNaoTributadoIndice(const std::string& indice);
  TOrviECFFormasPagamento& FormasPagamento();
  // The defaults ask for a search that is not exact and ignores case but still tells accents
  // apart. Pass true as the last argument when "Cartao" should be compared with "Cartão"
  // regardless of the accent.
  TOrviECFFormaPagamento* AchaFPGDescricao(const std::string& descricao, bool buscaExata = false,
                                           bool ignorarCase = true, bool ignorarAcentos = false);
  TOrviECFFormaPagamento* AchaFPGIndice(const std::string& indice);
  // The description is taken by non-const reference, so a literal is refused and the caller's
  // variable may hold another text afterwards. The other operations that program a description
  // work the same way.
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado = true, const std::string& posicao = "");
  TOrviECFRelatoriosGerenciais& RelatoriosGerenciais();
  void LerTotaisRelatoriosGerenciais();
  // Has no accent option, unlike the search for payment methods.
  TOrviECFRelatorioGerencial* AchaRGDescricao(const std::string& descricao, bool buscaExata = false,
                                              bool ignorarCase = true);
  TOrviECFRelatorioGerencial* AchaRGIndice(const std::string& indice);
  void ProgramaRelatoriosGerenciais(std::string& descricao, const std::string& posicao = "");
  TOrviECFComprovantesNaoFiscais& ComprovantesNaoFiscais();
  TOrviECFComprovanteNaoFiscal* AchaCNFDescricao(const std::string& descricao, bool buscaExata = false,
                                                 bool ignorarCase = true);
  TOrviECFComprovanteNaoFiscal* AchaCNFIndice(const std::string& indice);
  TOrviECFComprovanteNaoFiscal* AchaCNFFormaPagamento(const std::string& codFPG);
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo = "",
                                    const std::string& posicao = "");
  TOrviECFUnidadesMedida& UnidadesMedida();
  TOrviECFUnidadeMedida* AchaUMDDescricao(const std::string& descricao);
  TOrviECFUnidadeMedida* AchaUMDIndice(const std::string& indice);
  void ProgramaUnidadeMedida(std::string& descricao);

  // The virtual printer whose driver the model ecfECFVirtual uses (not owned; refused while active).
  TOrviECFVirtual* ECFVirtual() const { return ecfVirtual_; }
  // If the current model uses the old virtual printer's driver, the model drops back to ecfNenhum.
  // To work with the new printer, select ecfECFVirtual again afterwards, since SetModelo refuses
  // that model while no virtual printer is linked.
  void SetECFVirtual(TOrviECFVirtual* ecfVirtual);

  // ---- printer and port search ----
  // Tries every model from ecfBematech on (ProcuraModelo) and/or the serial ports; ends inactive.
  bool AcharECF(bool procuraModelo = true, bool procuraPorta = true, int aTimeOut = 3);
  // Tries the ports with the current model; on success stays active on the port found.
  bool AcharPorta(int aTimeOut = 3);
  // Ports the search never probes (held for other devices of the station): names or port texts.
  std::vector<std::string> PortasExcluidas;

  // ---- PAF-ECF fiscal menu (files signed with EAD; reports printed in one copy) ----
  void PafMF_LX_Impressao();
  // Integers mean Z reduction numbers: PafMF_LMFC_Impressao(1, 10) covers reductions 1 to 10.
  // Dates must be passed as TDateTime to reach the overload below, and the same split runs through
  // the rest of this group.
  void PafMF_LMFC_Impressao(int crzInicial, int crzFinal);
  void PafMF_LMFC_Impressao(TDateTime dataInicial, TDateTime dataFinal);
  void PafMF_LMFS_Impressao(int crzInicial, int crzFinal);
  void PafMF_LMFS_Impressao(TDateTime dataInicial, TDateTime dataFinal);
  void PafMF_LMFC_Espelho(int crzInicial, int crzFinal, const std::string& pathArquivo);
  void PafMF_LMFC_Espelho(TDateTime dataInicial, TDateTime dataFinal, const std::string& pathArquivo);
  void PafMF_LMFS_Espelho(int crzInicial, int crzFinal, const std::string& pathArquivo);
  void PafMF_LMFS_Espelho(TDateTime dataInicial, TDateTime dataFinal, const std::string& pathArquivo);
  // The integer range counts COO numbers here and not CRZ as in the LMFC and LMFS calls. Both are
  // plain int, so the compiler can't catch a mix-up.
  void PafMF_MFD_Espelho(int cooInicial, int cooFinal, const std::string& pathArquivo);
  void PafMF_MFD_Espelho(TDateTime dataInicial, TDateTime dataFinal, const std::string& pathArquivo);
  void PafMF_LMFC_Cotepe1704(int crzInicial, int crzFinal, const std::string& pathArquivo);
  void PafMF_LMFC_Cotepe1704(TDateTime dataInicial, TDateTime dataFinal, const std::string& pathArquivo);
  void PafMF_MFD_Cotepe1704(int cooInicial, int cooFinal, const std::string& pathArquivo);
  void PafMF_MFD_Cotepe1704(TDateTime dataInicial, TDateTime dataFinal, const std::string& pathArquivo);
  void GerarNotaGaucha(TDateTime dataInicial, TDateTime dataFinal, const std::string& pathArquivo);
  void PafMF_GerarCAT52(TDateTime dataInicial, TDateTime dataFinal, const std::string& dirArquivos);
  void PafMF_ArqMF_Binario(const std::string& pathArquivo, bool assinar = true);
  void PafMF_ArqMFD_Binario(const std::string& pathArquivo, TDateTime dataInicial = 0, TDateTime dataFinal = 0,
                            bool assinar = true);
  void PafMF_RelMeiosPagamento(TOrviECFFormasPagamento& formasPagamento, const std::string& tituloRelatorio = "",
                               int indiceRelatorio = 0);
  void PafMF_RelDAVEmitidos(fiscal::paf::TOrviECFDAVs& davsEmitidos, const std::string& tituloRelatorio = "",
                            int indiceRelatorio = 0);
  void PafMF_RelIdentificacaoPafECF(const fiscal::paf::TOrviECFIdentificacaoPAF* identificacaoPaf = nullptr,
                                    int indiceRelatorio = 0);
  void PafMF_RelParametrosConfiguracao(const fiscal::paf::TOrviECFInfoPaf* infoPafECF = nullptr,
                                       int indiceRelatorio = 0);
  // Chosen when the first argument is a text. A call without arguments goes to the overload above,
  // because this one has no default for its first parameter.
  void PafMF_RelParametrosConfiguracao(const std::string& perfilRequisitos, int indiceRelatorio = 0);

  // ---- readings, Z reduction, fiscal-memory and detail-memory downloads ----
  void LeituraX();
  // Fills the caller's list, while the overload below takes a file name. A string literal can only
  // mean the file.
  void LeituraXSerial(std::vector<std::string>& linhas);
  void LeituraXSerial(const std::string& nomeArquivo);
  // Mirror and RFD only when the state changed; the RFD gets the Z data read before.
  void ReducaoZ(TDateTime dataHora = 0);
  // The types of the first two arguments decide between a range of reductions and a range of
  // dates. The simplified form has to be asked for, as the flag defaults to false.
  void LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada = false);
  void LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool simplificada = false);
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada = false);
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada = false);
  // Differs from the form that returns lines only in the third argument: a string names a file, a
  // vector of strings receives the text.
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, const std::string& nomeArquivo,
                                  bool simplificada = false);
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                  bool simplificada = false);
  // With no set given, all documents are asked for through docTodos. The default is repeated in
  // each overload, so a change has to be made in all of them.
  void LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                        const TOrviECFTipoDocumentoSet& documentos = {TOrviECFTipoDocumento::docTodos});
  void LeituraMFDSerial(int cooInicial, int cooFinal, std::vector<std::string>& linhas,
                        const TOrviECFTipoDocumentoSet& documentos = {TOrviECFTipoDocumento::docTodos});
  void LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                        const TOrviECFTipoDocumentoSet& documentos = {TOrviECFTipoDocumento::docTodos});
  void LeituraMFDSerial(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                        const TOrviECFTipoDocumentoSet& documentos = {TOrviECFTipoDocumento::docTodos});
  void EspelhoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos = {TOrviECFTipoDocumento::docTodos});
  void EspelhoMFD_DLL(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos = {TOrviECFTipoDocumento::docTodos});
  void ArquivoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos = {TOrviECFTipoDocumento::docTodos},
                      TOrviECFFinalizaArqMFD finalidade = TOrviECFFinalizaArqMFD::finMFD);
  // Has no defaults, since tipoContador must say what the two numbers count. A call with fewer
  // than six arguments can't reach this overload and is matched against the one with dates.
  void ArquivoMFD_DLL(int contInicial, int contFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos, TOrviECFFinalizaArqMFD finalidade,
                      TOrviECFTipoContador tipoContador);
  void ArquivoMF_Binario_DLL(const std::string& nomeArquivo);
  void ArquivoMFD_Binario_DLL(const std::string& nomeArquivo);
  // Restricts the download by date; the overload below does so by COO, and the one above takes no
  // range at all.
  void ArquivoMFD_Binario_DLL(const std::string& nomeArquivo, TDateTime dataInicial, TDateTime dataFinal);
  void ArquivoMFD_Binario_DLL(const std::string& nomeArquivo, int cooInicial, int cooFinal);
  // "ECF <model> não é MFD" on a printer without a detail memory.
  void TestaSeE_MFD();
  TNotifyEvent OnAntesLeituraX, OnDepoisLeituraX, OnAntesReducaoZ, OnDepoisReducaoZ;
  TOrviECFEventoOnError OnErrorLeituraX, OnErrorReducaoZ;

  // The driver a model gets: the generic driver on the model's protocol description (for
  // the makers not described yet, only the model's row of settings).
  static std::unique_ptr<TOrviECFClass> CriaDriver(TOrviECFModelo modelo, platform::device::TOrviDevice* device);
  // Static like CriaDriver, so a model's description can be read without a component or a printer.
  static std::shared_ptr<const TOrviECFProtocolo> ProtocoloDoModelo(TOrviECFModelo modelo);

 private:
  // Declared before ecf_ on purpose of lifetime: members are destroyed in reverse order, so an
  // owned driver, which was given a pointer to this device, goes first. Keep this order.
  platform::device::TOrviDevice device_;
  // Filled by the constructor and used without a null check throughout, so code that replaces the
  // driver must leave a valid one behind.
  TOrviECFDriverPtr ecf_;
  TOrviECFVirtual* ecfVirtual_ = nullptr;
  TOrviECFModelo modelo_ = TOrviECFModelo::ecfNenhum;
  // Turned on only after the driver opened and off only after it closed. While it is on, changes
  // of model, driver and virtual printer are refused.
  bool ativo_ = false;
  // Starts on and goes off only when the printer accepts the operator. A different name turns it
  // on again, and so a failed identification is repeated on the next Ativar.
  bool identificarOperador_ = true;
  // Not reset by Desativar, so a new activation that finds the printer in the same state raises no
  // event.
  TOrviECFEstado ultimoEstadoObtido_ = TOrviECFEstado::estNaoInicializada;
  fiscal::paf::TOrviAAC* aac_ = nullptr;
  TOrviECFRFD* rfd_ = nullptr;
  // A plain link like the two above, not owned; eadInterno_ below is the one the component owns
  // and deletes.
  fiscal::paf::TOrviEAD* ead_ = nullptr;
  std::unique_ptr<fiscal::paf::TOrviEAD> eadInterno_;
  // Emptied by each activation, because another printer may be on the port by then.
  std::string numSerieCache_;

  bool registrouRFDCNF_ = false;
  // On activation with a coupon open, its item count and totals are loaded from the printer, so
  // the mirror continues with the right figures.
  TOrviECFBobina bobina_;
  TOrviTagProcessor tags_;
  std::string mensagemRodape_;

  fiscal::paf::TOrviEAD& EADEmUso();
  std::string Num(double v) const;
  template <class F>
  auto Le(const char* log, bool sempre, F leitura) {
    // With sempre false, a text already set by the running operation wins: if ComandoLOG holds
    // "Estado", a reading inside it leaves that text, command and answer as they are. With sempre
    // true, or with an empty text, the label is set and both are emptied. This must come before
    // the reading, which produces the new command and answer.
    if (sempre || ecf_->ComandoLOG.empty()) SetComandoLOG(log);
    return leitura();
  }
  void RecarregaAAC() {
    // The link is optional, so without an auxiliary file the call does nothing.
    if (aac_) aac_->VerificaReCarregarArquivo();
  }
  void VerificacoesDeAbertura();
  std::string AliquotaRFD(const std::string& aliquotaICMS);
  // Takes the item by non-const reference, so it may adjust the fields, and ConcluiVendeItem must
  // be given that same item and not the caller's first version.
  std::string PreparaVendeItem(TOrviECFItemEx& item);
  void ConcluiVendeItem(const TOrviECFItemEx& item);
  std::string LinhasRodapeAbastecimentos();
  std::string LinhasRodapeRestaurante();
  std::string LinhasRodapeProgramas();
  std::string LinhasRodapeImposto();
  void BobinaItem(const std::string& codigo, const std::string& descricao, const std::string& aliquota, double qtd,
                  double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                  const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo);
  void BobinaCancelamento(bool aberto, bool emVenda, const std::string& titulo1, const std::string& titulo2,
                          const std::string& rotuloCOO, const std::string& coo, double subtotal);
  // The flag picks the operation: true for a withdrawal, false for a supply. The remaining
  // arguments are those of the two public methods, in the same order.
  void SangriaSuprimento(bool sangria, double valor, const std::string& obs, const std::string& descricaoCNF,
                         const std::string& descricaoFPG, int indiceBMP);
  void PreencheNumSerieCache();
  std::string Data(TDateTime d) const;
  void DecodificaLinhas(std::vector<std::string>& linhas);
  void BobinaLeitura(const char* operacao, const char* titulo);
  void EnviaBlocoRG(const std::string& bloco, int indiceBMP);
  void BobinaVinculado();
  void LogSeVazio(const std::string& texto);
  bool carregandoTabela_ = false;
  int indiceGerencial_ = 0;
  bool procurandoECF_ = false, procurandoPorta_ = false;
  std::string Valor(const char* mascara, double v, int largura) const;
  std::string Centro(const std::string& texto) const;
  void AssinaImagemBinaria(const std::string& path, bool assinar, const char* tipo);
  bool PortaExcluida(const std::string& porta) const;
  void ProcuraPortaECF();
  bool TestaPortaECF();
  // These two carry the DAV from one call to the next, so they belong to the document being built
  // and not to a single item.
  int davItens_ = 0;
  double davTotal_ = 0;
};

}  // namespace devices::ecf
