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

  TDateTime GetDataHora() override;
  std::string GetNumCupom() override { return RetornaInfoECF("18"); }
  std::string GetNumECF() override;
  std::string GetNumSerie() override { return RetornaInfoECF("25"); }
  std::string GetNumVersao() override;
  double GetSubtotal() override { return RetornaValorRegistrador("00"); }
  double GetTotalPago() override { return fsTotalPago; }
  std::string GetCNPJ() override { return RetornaInfoECF("30"); }
  std::string GetIE() override { return RetornaInfoECF("31"); }
  double GetGrandeTotal() override { return RetornaValorRegistrador("01"); }
  std::string GetNumCRO() override;
  std::string GetNumGNF() override { return RetornaInfoECF("20"); }
  std::string GetNumCRZ() override { return RetornaInfoECF("24"); }
  std::string GetNumCOOInicial() override { return RetornaInfoECF("17"); }
  double GetVendaBruta() override;
  double GetTotalCancelamentos() override { return RetornaValorRegistrador("02"); }
  double GetTotalDescontos() override { return RetornaValorRegistrador("04"); }
  double GetTotalAcrescimos() override { return RetornaValorRegistrador("05"); }
  double GetTotalSubstituicaoTributaria() override { return RetornaValorRegistrador("15"); }
  double GetTotalNaoTributado() override { return RetornaValorRegistrador("14"); }
  double GetTotalIsencao() override { return RetornaValorRegistrador("13"); }
  bool GetGavetaAberta() override { return false; }
  bool GetHorarioVerao() override { return false; }
  bool GetArredonda() override { return false; }
  bool GetPoucoPapel() override;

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
  std::string fsNumVersao, fsNumECF, fsNumCRO;
  double fsTotalPago = 0;

 private:
  // The answer's length at the last read of a reading of unknown length.
  std::size_t fsLidoAntes = 0;
};

}  // namespace devices::ecf
