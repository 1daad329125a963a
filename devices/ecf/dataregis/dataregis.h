#pragma once
// TOrviECFDataRegis: DataRegis fiscal printers. A command is FE, sequence (1-250), letter,
// LEN, parameters and the 8-bit sum of letter to the last parameter; the printer answers EOT
// (done), ACK (the result is asked for with a status request) or 08 with data blocks (FE,
// sequence, letter, LEN, data, sum, [SUB] CR), each block acknowledged with EOT. The printer
// keeps no running payment totals, so the open coupon lives in the driver and in its state
// file OrviECFDataRegis<NNN>.ini, which survives a restart. The description
// (descricao_dataregis.cpp) holds the model, the frame's bytes, the commands and readers of
// each firmware family (the driver's variant) and the result letters; the acknowledgement
// cycle and the driver-kept coupon stay here.
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloDataRegis();

// The message of a result letter from the description ("" for success "K"); codes 1 and 2
// are the driver's.
std::string MensagemErroDataRegis(int letra);
// The 83 built-in cheque layouts: "bank(3) name(24) layout(20)", in their order.
const std::vector<std::string>& ModelosChequeDataRegis();

class TOrviECFDataRegis : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFDataRegis(platform::device::TOrviDevice* device);

  std::string PreparaCmd(const std::string& cmd);
  // The data of an answer's blocks; `valida` (when given) is false when a block's sequence
  // or sum is wrong.
  static std::string ExtraiRetorno(std::string resposta, bool* valida = nullptr, int seq = -1);
  int Seq() const { return fsSEQ; }
  bool Versao03() const { return fsNumVersao.ends_with("03"); }
  bool Versao04() const { return fsNumVersao.ends_with("04"); }
  bool Versao0506() const { return fsNumVersao.ends_with("05") || fsNumVersao.ends_with("06"); }

  const std::string& NomeArqINI() const { return fsNomeArqINI; }
  void SetNomeArqINI(const std::string& v) { fsNomeArqINI = v; }
  const std::string& ArqINI() const { return fsArqINI; }
  const std::string& ArqPrgBcoTXT() const { return fsArqPrgBcoTXT; }
  void SetArqPrgBcoTXT(const std::string& v);
  const std::vector<std::string>& ModelosCheque();
  std::string AchaModeloBanco(const std::string& banco);
  const std::vector<std::string>& ItensCupom() const { return fsItensCupom; }
  double TotalAcumulado() const { return fsTotalAcumulado; }
  double DescontoAcrescimo() const { return fsDescontoAcrescimo; }
  int GetOperador();
  void SetOperador(long long codigo);

  // departs: the family is told by which identification the printer answers (PS, then l,
  // then PA), and sets the variant the description's rows are bound to.
  std::string GetNumVersao() override;
  // departs: the version probe runs before any family is known, and the state file is read back.
  void Ativar() override;
  // departs: the printer answers EOT (done), ACK (the result then asked with "R") or 08 with
  // blocks each acknowledged by EOT; a garbled block asks again.
  std::string EnviaComando_ECF(const std::string& cmd) override;
  // departs: each block read is acknowledged with EOT, and an ACK sends the status request itself.
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  // departs: the end of printing is a status request whose state letter is not "X".
  bool VerificaFimImpressao(TDateTime& tempoLimite) override;

  // Readers the driver keeps (operacoes_dataregis.cpp); the rest are the description's rows.
  // departs: the serial read last names the printer in the state file.
  std::string GetNumSerie() override;
  // departs: the printer keeps no payments: the subtotal is its sign letter and amount with the
  // driver's discount and payments.
  double GetSubtotal() override;
  // departs: the printer keeps no payments; the driver sums them.
  double GetTotalPago() override { return fsTotalPago; }
  // departs: the coupon's items are the driver's list (the printer cannot say how many).
  int GetNumUltItem() override { return static_cast<int>(fsItensCupom.size()); }
  // departs: the F, I and N totals are the rate table's rows found by the letter each was loaded with.
  double GetTotalSubstituicaoTributaria() override;
  // departs: the rate table's row loaded under the letter N.
  double GetTotalNaoTributado() override;
  // departs: the rate table's row loaded under the letter I.
  double GetTotalIsencao() override;

  // Tables.
  // departs: "p" holds rates of varying length, each starting at its letter; 03/04's "Q" a
  // count and 5-byte rates; F, I and N rows are remembered by their letter.
  void CarregaAliquotas() override;
  // departs: 03/04's totals come in "GSN" after 229 bytes, one 33-byte record per rate loaded.
  void LerTotaisAliquota() override;
  using TOrviECFClass::AchaICMSAliquota;
  // departs: F, I and N are the rows remembered by letter; "S"/"T" take a two-digit index.
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  // departs: the index is the record's place (03/04: 30-byte slots, free ones skipped), the
  // text in the printer's code page.
  void CarregaFormasPagamento() override;
  // departs: a repeated text is refused, and the new form joins the driver's list at the next index.
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  // departs: two lists make the table, "q" numbered from 01 and "W" from 90 (none on 03/04).
  void CarregaComprovantesNaoFiscais() override;
  // departs: the caller's description is given back cut or padded to the printer's 20 characters
  // (a row cannot write an argument back).
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                    const std::string& posicao) override;
  // departs: units exist on 05/06 only, 4-byte records of index and text.
  void CarregaUnidadesMedida() override;
  // departs: a known unit is not sent, and the table is read back after programming.
  void ProgramaUnidadeMedida(std::string& descricao) override;

  // Coupon and non-fiscal receipts: the printer keeps no open coupon, the driver does.
  // departs: a coupon is opened by its first item; a free printer only clears the driver's coupon.
  void AbreCupom() override;
  // departs: the letter depends on the price's decimals and on the surcharge, and the item is
  // kept (with the state file) for its cancellation, which sends it again.
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  // departs: the discount is kept by the driver for the first payment; only the footer goes now.
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  // departs: the subtotal's discount, kept by the driver, goes with the first payment.
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  // departs: the printer closes the coupon with its last payment; only the driver's coupon is cleared.
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  // departs: an open coupon is paid in full before it is cancelled (one totalled at zero is not).
  void CancelaCupom(int numCOOCancelar) override;
  // departs: the cancellation sends the driver's kept item again under "b".
  void CancelaItemVendido(int numItem) override;
  // departs: several commands make the receipt (item, payment, footer).
  void NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                         const std::string& obs, int indiceBMP) override;
  // departs: nothing is sent; the driver's payments start from zero.
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;
  // departs: the receipt must be 90-99 and the observation fills 36 or 76 with underscores.
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  // departs: only the footer goes; the driver refuses a second subtotal.
  void SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string& mensagemRodape) override;
  // departs: the driver sums the payments it sends.
  void EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                bool imprimeVinculado) override;
  // departs: the receipt closes with its payment; only the footer message goes.
  void FechaNaoFiscal(const std::string& observacao, int indiceBMP) override;

  // Reports, readings, cheque and the rest.
  // departs: the reading closes the day's coupon the driver keeps, its state file cleared.
  void LeituraX() override;
  // departs: the reduction closes the day's coupon the driver keeps, its state file cleared.
  void ReducaoZ(TDateTime dataHora) override;
  // departs: each line goes as its own command under the report's head, cut to the columns.
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  // departs: the payment form must be one of the table's before the receipt is opened.
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  // departs: each line goes as its own command under the receipt's head, cut to the columns.
  void LinhaCupomVinculado(const std::string& linha) override;
  // departs: only in the report state; a refused "k" is sent again as "K".
  void FechaRelatorio() override;
  // departs: the bank's layout comes from the cheque table (built-in or the user's file).
  void ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido, const std::string& cidade,
                     TDateTime data, const std::string& observacao) override;
  // departs: the change is refused near midnight, and its direction read from the clock.
  void MudaHorarioVerao() override;
  // departs: the toggle only when the clock is not already as asked; the toggle is this driver's
  // own (refused near midnight), so there is no toggle row for the table to run.
  void MudaHorarioVerao(bool entrando) override;
  // departs: the operator is a number taken from the name's digits.
  void IdentificaOperador(const std::string& nome) override;

  void GravaArqINI();
  void LeArqINI();

 private:
  std::string Envia(const std::string& cmd, int timeOut = 0, bool aguarda = false);
  std::string Comando(const std::string& nome, TOrviECFValores valores = {}, int timeOut = 0, bool aguarda = false);
  void Imprime(TOrviECFOperacao op);
  void EnviaMensagemRodape(const std::string& mensagem);
  void LimpaCupom(bool total);
  void CarregaModelosCheque();

  std::string fsNumVersao, fsNumSerie;
  std::string fsErroVersao;  // why the version could not be read
  int fsSEQ = 0;
  std::vector<std::string> fsModelosCheque;
  double fsDescontoAcrescimo = 0, fsTotalPago = 0, fsTotalAcumulado = 0;
  std::vector<std::string> fsItensCupom;
  std::string fsIndFF, fsIndNN, fsIndII;
  std::string fsArqPrgBcoTXT, fsNomeArqINI, fsArqINI;
  std::size_t fsTamanhoVisto = 0;  // the answer's size when last looked at
  int fsSeqResposta = 0;            // the sequence the answer being read must carry
};

}  // namespace devices::ecf
