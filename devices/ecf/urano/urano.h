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

  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  void Ativar() override;
  TOrviECFEstado GetEstado() override;
  std::string RetornaInfoECF(const std::string& registrador) override;

  // departs: the date and the time are two registers.
  TDateTime GetDataHora() override;
  // departs: the amount paid is the driver's own count of the coupon's payments.
  double GetTotalPago() override { return fsTotalPago; }
  // departs: the grand total less register 32, two reads.
  double GetVendaBruta() override;

  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
  TOrviECFAliquota* AchaICMSAliquota(double aliquota, char tipo = ' ') override {
    return TOrviECFClass::AchaICMSAliquota(aliquota, tipo);
  }
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void ProgramaFormaPagamento(std::string&, bool, const std::string&) override {}
  void CarregaComprovantesNaoFiscais() override;
  void ProgramaComprovanteNaoFiscal(std::string&, const std::string&, const std::string&) override {}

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
  void NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                         const std::string& obs, int indiceBMP) override;
  void AbreNaoFiscal(const std::string&, const std::string&, const std::string&) override {}
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  void AbreGaveta() override;
  void LeituraX() override;
  void AbreRelatorioGerencial(int) override {}
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  void LinhaCupomVinculado(const std::string& linha) override { LinhaRelatorioGerencial(linha, 0); }
  void FechaRelatorio() override;
  void PulaLinhas(int numLinhas = 0) override;
  void MudaHorarioVerao() override {}
  void MudaHorarioVerao(bool) override {}
  void MudaArredondamento(bool) override {}
  void LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool simplificada) override;
  void LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada) override;
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraMemoriaFiscalSerial(int, int, std::vector<std::string>&, bool) override {}

 protected:
  int fsBytesResp = 0;
  double fsTotalPago = 0;

 protected:
  // departs: the answer has no frame; a register's length (21 bytes) is the command's.
  std::string LeOrigem(const TOrviECFLeitor& l) override;

 private:
  // The answer's length at the last read of a reading of unknown length.
  std::size_t fsLidoAntes = 0;
};

}  // namespace devices::ecf
