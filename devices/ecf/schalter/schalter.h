#pragma once
// TOrviECFSchalter: Schalter fiscal printers. The frame, the queries with their answers'
// fields, the readers, the state letters and the result codes are the description
// (descricao_schalter.cpp); the exchange, whose answer is one result byte or a data answer
// of a length the command knows, stays here.
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloSchalter();

// The message of a result code ("" for success 0 and for a data answer).
std::string MensagemErroSchalter(int codigo, const std::string& modelo);

class TOrviECFSchalter : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFSchalter(platform::device::TOrviDevice* device);

  // The command's frame (an empty command: nothing).
  static std::string MontaComando(const std::string& cmd);
  // A field of a query's answer (empty, or cut, past its end); Letra: its first byte or a blank.
  static std::string Campo(const std::string& resposta, const std::string& consulta, const std::string& campo);
  static char Letra(const std::string& resposta, const std::string& consulta, const std::string& campo);
  int BytesResp() const { return fsBytesResp; }
  void SetBytesResp(int v) { fsBytesResp = v; }
  double Versao();

  // departs: a port that is not serial is refused before it opens, and an activation whose
  // identification gives no serial number is undone.
  void Ativar() override;
  // departs: the answer is one result byte, or a data answer framed like the command whose length
  // the command knows (a report ends with EOT); NUL is success only alone on a quiet line.
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  // departs: the end of a printing is the short status answering again, asked for between reads.
  bool VerificaFimImpressao(TDateTime& tempoLimite) override;
  // departs: the printer has no payment state: from the subtotal to the coupon's end the driver
  // knows it is paying and asks nothing; otherwise the description's state letters.
  TOrviECFEstado GetEstado() override;
  // departs: firmware that refuses the identification is 2.04; its mark becomes the process's
  // decimal separator, read once per activation, and the number picks the commands' variant.
  std::string GetNumVersao() override;

  // departs: a refused long status is asked for twice more (a reader's Tentativas repeat only an
  // empty answer); a fiscal coupon already closed ("2" at 8) outside a sale has moved the
  // counter on, so one is taken off.
  std::string GetNumCupom() override;
  // departs: the amount paid is the driver's own count of the coupon's payments: the printer
  // keeps none.
  double GetTotalPago() override { return fsTotalPago; }
  // departs: a day the X-reading data lacks (or garbles) is the printer clock's: one reader
  // falling back on another.
  TDateTime GetDataMovimento() override;
  // departs: the X-reading's counter is the next Z's, so a constant 1 is taken off the number
  // read, and a failed read is "0000".
  std::string GetNumCRZ() override;

  // Tables.
  // departs: each table row is a query of its own by index (rates 00-15, methods and receipts
  // 00-19), kept only when active and named; firmware up to 3 has money as its only method.
  void CarregaAliquotas() override;
  void CarregaFormasPagamento() override;
  void CarregaComprovantesNaoFiscais() override;
  using TOrviECFProtocoloClass::AchaICMSAliquota;
  // departs: F, I and N are fixed indexes that moved with firmware 3 (16-18, before 12-14); a
  // rate "T" takes two digits.
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  // departs: a position not given is the first index free in the table read back, and the new
  // row joins the driver's list; a method that permits a linked receipt programs one for it,
  // and linking a receipt to a method asks the operator first.
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                    const std::string& posicao) override;

  // Coupon and non-fiscal receipts.
  // departs: an identified consumer goes after the opening on firmware above 3 (a refusal waits
  // until the printer answers again), older firmware prints its own header lines instead.
  void AbreCupom() override;
  // departs: the quantity's places are cut to fit 7 characters and the price's decimals (2 or 3)
  // follow it; older firmware sends the item's total; a discount is a second command.
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  // departs: the printer has no payment state: after the subtotal's rows the driver knows the
  // coupon is paying and nothing is paid yet.
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  // departs: the driver adds up what was paid (the printer keeps no total paid); on firmware
  // above 3 the observation, cut to 48, is a printed text line after the payment.
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  // departs: the observation goes first as at most 8 text lines, and the paper is advanced after.
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  // departs: a coupon being paid is first paid up in money and closed, then cancelled as the
  // last coupon; a sale is cancelled by another command.
  void CancelaCupom(int numCOOCancelar) override;
  // departs: after the opening and the receipt's own command, the consumer's document goes in
  // the CNPJ's field or the CPF's by its length, and only when given.
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;

  // Reports, readings and the rest.
  // departs: after the Z (its row), the linked receipts left pending are read one by one from
  // 30 registers and each closed and cancelled, and the cached X-reading dropped.
  void ReducaoZ(TDateTime dataHora) override;
  // departs: the lines are the kept X-reading's answer, asked only once a coupon step has
  // dropped it (a row's command is always sent).
  void LeituraXSerial(std::vector<std::string>& linhas) override;
  // departs: lines go through the base's line printing: an empty line prints a blank one (a row
  // by line sends none), and each is awaited 6 s, then the on-line check.
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  // departs: the method and its receipt are looked up in the tables (the method's own receipt when
  // none is given) and refused when missing or not linkable; the opening command goes first.
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  // departs: the toggle is refused as the directed change is, as not implemented under the
  // directed form's name (EOrviECFCMDInvalido); a row's Recusa raises a plain error.
  void MudaHorarioVerao() override { MudaHorarioVerao(true); }
  using TOrviECFProtocoloClass::MudaHorarioVerao;
  // departs: linked receipts left pending are closed first (their failure does not stop it).
  void CorrigeEstadoErro(bool reducao = true) override;

  // Linked receipts left pending are closed (and their coupons cancelled) after the Z.
  void CancelaVinculadosPendentes();

 protected:
  // departs: the user's data and the X-reading's are read once and kept until a coupon step
  // changes them; the user's data is asked for with the user's number from the short status.
  std::string LeOrigem(const TOrviECFLeitor& l) override;
  // departs: the X-reading's answer is kept whole by the driver, one answer feeding many
  // readers; a command that makes it stale drops it.
  void Esquece(const std::string& nome) override;
  // departs: the answer has no frame of its own: its length is the command's (BytesResposta, one
  // result byte when 0), and it is kept whole, ESC "f" and code first, as its fields count.
  std::string EnviaDescrito(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut) override;

 private:
  // Sends a query of the description (with the row's index, if any); returns the whole answer.
  std::string Consulta(const std::string& nome, const std::string& indice = "");

  const std::string& DadosUsuario();
  const std::string& DadosLeituraX();
  std::string Operador8();
  std::string Texto(const std::string& t);

  int fsBytesResp = 1;
  std::string fsNumVersao;
  double fsTotalPago = 0;
  bool fsEmPagamento = false;
  std::string fsDadosUsuario, fsDadosLeituraX;
};

}  // namespace devices::ecf
