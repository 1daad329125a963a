#pragma once
// TOrviECFUrano: Urano printers of the ESC "f" protocol. The frame, the status texts and the
// commands of fixed fields are the description (descricao_urano.cpp); the answer, one status
// byte ("!" accepted) and a length known only to the command, has no frame of its own, so the
// exchange and the commands whose fields depend on their values stay here.
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloUrano();

class TOrviECFUrano : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFUrano(platform::device::TOrviDevice* device);

  // The text of a status byte ("" for "!").
  static std::string DescricaoStatus(char status);
  // A register's answer read as a number with "." as decimal point, rounded to 2 places.
  double RetornaValorRegistrador(const std::string& registrador);
  double TotalPago() const { return fsTotalPago; }

  // departs: the answer has no frame: one status byte, then as many bytes as the command
  // brings (a reading of unknown length ends when the line goes quiet).
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  // departs: serial ports only, and a printer that gives no version is not there.
  void Ativar() override;
  // departs: the raw register read ("24" + nn) the program may ask for by number.
  std::string RetornaInfoECF(const std::string& registrador) override;

  // departs: the date and the time are two registers, two commands (CampoSeguinte joins fields of one answer).
  TDateTime GetDataHora() override;
  // departs: the amount paid is the driver's own count of the coupon's payments.
  double GetTotalPago() override { return fsTotalPago; }
  // departs: the grand total less register 32, the grand total asked first (a Minuendo row reads its own register first).
  double GetVendaBruta() override;

  // departs: each table entry is a register of its own, a text to take apart (rate and type letter).
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
  using TOrviECFProtocoloClass::AchaICMSAliquota;
  // departs: F, I and N are the fixed indexes "16" to "18"; a rate is "T" + two digits.
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void CarregaComprovantesNaoFiscais() override;

  // departs: "header already printed" means the coupon is open; every coupon step resets the
  // amount paid the driver keeps; the item's quantity and price take two forms by the quantity.
  void AbreCupom() override;
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  // departs: a surcharge and a discount are two commands chosen by the sign, and a zero sends neither.
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  // departs: the amount paid is the driver's own sum of the payments (the printer reports none),
  // and the linked-receipt flag goes as "1" / "0" where the base's value is "S" / "N".
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  // departs: the consumer's line goes only when identified, its kind told by the document's length,
  // and the message only when not blank, each a command of its own before the closing.
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  // departs: the state picks the command (free: the last coupon; open: this one; else none), and a
  // report left open is closed after.
  void CancelaCupom(int numCOOCancelar) override;
  // departs: opening sends nothing (the item "41" starts the receipt); the whole receipt is
  // cancelled when one of its steps fails.
  void NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                         const std::string& obs, int indiceBMP) override;
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  // departs: the lines go in blocks of ten, each fitted to the columns, "06" + 480 bytes NUL-filled.
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  // departs: 0 lines is the driver's lines between coupons (the row would send "00").
  void PulaLinhas(int numLinhas = 0) override;
  // departs: the time-out is 30 s times the days, or the reductions, of the range (at least one);
  // a row's time-out is a fixed part plus the range's size.
  void LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool simplificada) override;
  void LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada) override;
  // departs: an answer of unknown length, ended by the line going quiet; the time-out is the
  // port's plus a fifth of the days.
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  using TOrviECFProtocoloClass::LeituraMemoriaFiscalSerial;

 protected:
  int fsBytesResp = 0;
  double fsTotalPago = 0;

  // departs: the answer has no frame; a register's length (21 bytes) is the command's.
  std::string LeOrigem(const TOrviECFLeitor& l) override;

 private:
  // The answer's length at the last read of a reading of unknown length.
  std::size_t fsLidoAntes = 0;
};

}  // namespace devices::ecf
