#pragma once
// TOrviECFSchalter: Schalter fiscal printers. The frame, the queries with their answers'
// fields, the readers, the state letters and the result codes are the description
// (descricao_schalter.cpp); the exchange, whose answer is one result byte or a data answer
// of a length the command knows, stays here.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloSchalter();

// The state letter of the short status: a value, not a bit, so not the description's Bits.
const std::map<char, TOrviECFEstado>& EstadosSchalter();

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

  // departs: serial ports only, with RTS/CTS, and a printer without a serial number is not there.
  void Ativar() override;
  // departs: the answer is one result byte, or a data answer framed like the command whose length
  // the command knows (a report ends with EOT); NUL is success only alone on a quiet line.
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  // departs: the end of a printing is the short status answering again, asked for between reads.
  bool VerificaFimImpressao(TDateTime& tempoLimite) override;
  // departs: the state is a letter of the short status, not bits; a sale whose long status names
  // no fiscal document is a non-fiscal receipt, and after a payment the driver knows it is paying.
  TOrviECFEstado GetEstado() override;
  // departs: firmware that refuses the identification is 2.04; its mark becomes the process's
  // decimal separator, read once per activation.
  std::string GetNumVersao() override;

  // departs: a refused long status is asked for twice more; a fiscal coupon already closed
  // ("2" at 8) outside a sale has moved the counter on, so one is taken off.
  std::string GetNumCupom() override;
  // departs: the amount paid is the driver's own count of the coupon's payments.
  double GetTotalPago() override { return fsTotalPago; }
  // departs: a day the X-reading data lacks (or garbles) is the printer clock's.
  TDateTime GetDataMovimento() override;
  // departs: the X-reading's counter is the next Z's, so one is taken off ("0000" when unread).
  std::string GetNumCRZ() override;
  // departs: outside a sale there is no last item, and nothing is asked.
  int GetNumUltItem() override;

  // Tables.
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override { CarregaAliquotas(); }
  TOrviECFAliquota* AchaICMSAliquota(double aliquota, char tipo = ' ') override {
    return TOrviECFClass::AchaICMSAliquota(aliquota, tipo);
  }
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override { CarregaFormasPagamento(); }
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override { CarregaComprovantesNaoFiscais(); }
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                    const std::string& posicao) override;

  // Coupon and non-fiscal receipts.
  void AbreCupom() override;
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  void CancelaCupom(int numCOOCancelar) override;
  void CancelaItemVendido(int numItem) override;
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  void SubtotalizaNaoFiscal(double, const std::string&) override {}

  // Reports, readings and the rest.
  void AbreGaveta() override;
  void LeituraX() override;
  void LeituraXSerial(std::vector<std::string>& linhas) override;
  void ReducaoZ(TDateTime dataHora) override;
  void AbreRelatorioGerencial(int indice) override;
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  void LinhaCupomVinculado(const std::string& linha) override { LinhaRelatorioGerencial(linha, 0); }
  void FechaRelatorio() override;
  void PulaLinhas(int numLinhas = 0) override;
  void MudaHorarioVerao() override { MudaHorarioVerao(true); }
  void MudaHorarioVerao(bool entrando) override;
  void CorrigeEstadoErro(bool reducao = true) override;
  void LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool simplificada) override;
  void LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada) override;
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;

  // Linked receipts left pending are closed (and their coupons cancelled) after the Z.
  void CancelaVinculadosPendentes();

 protected:
  // departs: the user's data and the X-reading's are read once and kept until a coupon step
  // changes them; the user's data is asked for with the user's number from the short status.
  std::string LeOrigem(const TOrviECFLeitor& l) override;

 private:
  std::string Envia(const std::string& cmd, int bytesResp = 1, int timeOut = 0, bool aguarda = false);
  // Sends a query of the description (with the row's index, if any); returns the whole answer.
  std::string Consulta(const std::string& nome, const std::string& indice = "", bool aguarda = false);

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
