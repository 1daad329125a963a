#pragma once
// TOrviECFYanco: Yanco fiscal printers, described in descricao_yanco.cpp (frame, commands,
// fields, result codes). The amount paid is kept in the state file OrviECFYanco.ini, since
// the printer does not report it.
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloYanco();

// The message of a result code ("" for "00").
std::string MensagemErroYanco(const std::string& codigo);

class TOrviECFYanco : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFYanco(platform::device::TOrviDevice* device);

  std::string MontaFrame(const std::string& cmd) { return MontaQuadroNumerado(cmd); }
  int Seq() const { return NumeroSequencia(); }
  void SetSeq(int v) { SetNumeroSequencia(v); }
  // The state file (default OrviECFYanco.ini in the program folder); naming another reads it.
  const std::string& NomeArqINI() const { return fsININame; }
  void SetNomeArqINI(const std::string& v);
  void GravaTotalPago(double valor);

  // departs: serial ports only, and the echo "1FORVI" must answer "ORVI".
  void Ativar() override;
  // departs: the amount paid is the driver's, kept in the state file.
  double GetTotalPago() override { return fsTotalPago; }
  // departs: the payment phase is the driver's own (the status has none once a subtotal is given); the status is asked all the same.
  TOrviECFEstado GetEstado() override;

  // Readers (operacoes_yanco.cpp); the others are rows of the description.
  // departs: the date and the time are two registers, each found among other text.
  TDateTime GetDataHora() override;
  // departs: the number follows a two-letter label after the register's leading blanks.
  std::string GetCNPJ() override;
  std::string GetIE() override;
  // departs: each is the sum of two registers, two commands (the readers' Soma adds fields of one answer).
  double GetTotalAcrescimos() override;
  double GetTotalDescontos() override;
  // departs: summer time is a "V" at the end of the clock's register.
  bool GetHorarioVerao() override;

  // Tables. departs: one answer "2E" holds the rates and the forms, numbered by their place,
  // free places skipped; the rates' totals are registers 54 on.
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
  using TOrviECFProtocoloClass::AchaICMSAliquota;
  // departs: F, I and N are the fixed indexes 14-16; "Tnn" is the index itself.
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  void CarregaFormasPagamento() override;

  // Coupon. The printer reports neither the sale's phase nor the amount paid: the driver keeps
  // both (the amount in the state file), and the item's number.
  // departs: the item counter starts over and the sale phase begins.
  void AbreCupom() override;
  // departs: the item goes with the driver's own item number; a discount or surcharge is a second
  // command whose kind digit (0-3) depends on both the sign and percent/amount.
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  // departs: nothing goes once the payment phase began, nor for a zero adjustment; the state file's
  // amount paid starts over.
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  // departs: the amount paid is added up in the state file, the printer reporting none.
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  // departs: line feeds are dropped from the message, the phases and the state file's amount start
  // over, and the port's input is flushed after the closing.
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  // departs: the command is chosen by the status's coupon digit, and the phases are read back after.
  void CancelaCupom(int numCOOCancelar) override;
  // departs: the payment form is checked against the driver's table before the command goes.
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  // departs: Entra/Sai chosen by the reader at once; as a row it would run the form below, which asks the clock again.
  void MudaHorarioVerao() override;
  // departs: the clock is read first, and the toggle (which reads it again) goes only when it differs.
  void MudaHorarioVerao(bool entrando) override;
  // departs: the time-out is the port's plus a fifth of the range, and the answer's lines keep their NULs.
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;

 private:
  // A named command with its text values in the printer's code page, coded before they are
  // fitted to their widths.
  std::string Envia(const std::string& comando, TOrviECFValores valores = {}, int timeOut = 0);
  double Registro(int n);
  std::string RegistroTexto(int n);
  // The status "25" and one of its fields.
  std::string Status(const std::string& campo);

  bool fsEmPagamento = false, fsEmVenda = false;
  int fsNumItem = 1;
  std::string fsININame;
  double fsTotalPago = 0;
};

}  // namespace devices::ecf
