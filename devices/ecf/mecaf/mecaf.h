#pragma once
// TOrviECFMecaf: Mecaf fiscal printers. A command is STX ESC "$" + text + ETX, with no length,
// sequence or checksum; the answer is STX + "+" (accepted) or "-" (refused), four characters,
// the result code or the data, ETX. Registers are read with "34M" + their number. The
// description (descricao_mecaf.cpp) holds the frame, every command with its formats and
// answer fields, the registers, the status bits and the refusal texts; the answer is read here.
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloMecaf();

// The message of a refusal code.
std::string MensagemErroMecaf(int codigo);

class TOrviECFMecaf : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFMecaf(platform::device::TOrviDevice* device);

  bool VersaoDialetoB();
  // Accented letters made plain, anything outside printable ASCII (but BS, LF, CR) a blank.
  static std::string Dobra(const std::string& texto);

  void Ativar() override;
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  TOrviECFEstado GetEstado() override;
  bool GetArredonda() override;

  // Readers (operacoes_mecaf.cpp).
  TDateTime GetDataHora() override;
  double GetTotalPago() override;
  std::string GetCNPJ() override;
  std::string GetIE() override;
  double GetGrandeTotal() override;
  double GetVendaBruta() override;

  // Tables.
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
  using TOrviECFClass::AchaICMSAliquota;
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  void CarregaFormasPagamento() override;
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  void CarregaComprovantesNaoFiscais() override;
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
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;

  // Reports, readings, cheque and the rest.
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void FechaRelatorio() override;
  void ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido, const std::string& cidade,
                     TDateTime data, const std::string& observacao) override;

 private:
  // A named command with its texts in the printer's code page.
  std::string Envia(const std::string& nome, TOrviECFValores valores = {}, int timeOut = 0);
  // What was paid: the subtotal with register 97's balance.
  double Pago(const std::string& r97, double sub);
  // The payment forms or the receipts from their registers.
  void CarregaTotalizadores(int primeiro, int ultimo, bool formas);
  static int ByteHex(const std::string& h);
  int Flags84();

  std::string fsCNPJ, fsIE;
  char fsArredonda = ' ';
  bool fsVinculado = false;
};

}  // namespace devices::ecf
