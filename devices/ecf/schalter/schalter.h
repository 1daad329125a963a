#pragma once
// TOrviECFSchalter: Schalter fiscal printers. A command is ESC "f" + code + parameters + the
// two's complement of the byte sum (the frame sums to 0 modulo 256); a text line is ESC "n" +
// text + CR. The printer answers one result byte, or a data answer framed like a command whose
// length the command knows beforehand (or a report ended by EOT). descricao_schalter.cpp holds
// the model row, the result codes, the queries with their fields and the state letters; the
// frame, whose sum covers its start and whose answers have a length fixed per command, stays here.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloSchalter();

// A query's answer has a length fixed per command, which the generic frame cannot say.
struct TOrviECFSchalterCampo {
  std::string Nome{};
  int Posicao = 1, Tamanho = 1;  // from 1 over the whole answer
};
struct TOrviECFSchalterConsulta {
  std::string Codigo{};
  int Tamanho = 1;   // bytes of the whole answer
  int TimeOut = 0;   // seconds (0: the port's)
  std::vector<TOrviECFSchalterCampo> Campos{};
};
const std::map<std::string, TOrviECFSchalterConsulta>& ConsultasSchalter();
// The state letter of the short status: a value, not a bit, so not the description's Bits.
const std::map<char, TOrviECFEstado>& EstadosSchalter();

// The message of a result code ("" for success 0 and for a data answer).
std::string MensagemErroSchalter(int codigo, const std::string& modelo);

class TOrviECFSchalter : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFSchalter(platform::device::TOrviDevice* device);

  static std::string MontaComando(const std::string& cmd);
  // A field of a query's answer (empty, or cut, past its end); Letra: its first byte or a blank.
  static std::string Campo(const std::string& resposta, const std::string& consulta, const std::string& campo);
  static char Letra(const std::string& resposta, const std::string& consulta, const std::string& campo);
  int BytesResp() const { return fsBytesResp; }
  void SetBytesResp(int v) { fsBytesResp = v; }
  double Versao();

  void Ativar() override;
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  bool VerificaFimImpressao(TDateTime& tempoLimite) override;
  TOrviECFEstado GetEstado() override;
  bool GetGavetaAberta() override;
  bool GetPoucoPapel() override;
  std::string GetNumSerie() override;
  std::string GetNumVersao() override;

  // Readers (operacoes_schalter.cpp).
  TDateTime GetDataHora() override;
  std::string GetNumCupom() override;
  std::string GetNumECF() override;
  std::string GetNumLoja() override;
  double GetSubtotal() override;
  double GetTotalPago() override { return fsTotalPago; }
  std::string GetCNPJ() override;
  std::string GetIE() override;
  TDateTime GetDataMovimento() override;
  double GetGrandeTotal() override;
  std::string GetNumCRO() override;
  std::string GetNumCRZ() override;
  double GetVendaBruta() override;
  double GetTotalAcrescimos() override;
  double GetTotalCancelamentos() override;
  double GetTotalDescontos() override;
  double GetTotalSubstituicaoTributaria() override;
  double GetTotalNaoTributado() override;
  double GetTotalIsencao() override;
  std::string GetNumCOOInicial() override;
  int GetNumUltItem() override;
  bool GetHorarioVerao() override { return false; }
  bool GetArredonda() override { return true; }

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

 private:
  std::string Envia(const std::string& cmd, int bytesResp = 1, int timeOut = 0, bool aguarda = false);
  // Sends a query of ConsultasSchalter (with the row's index, if any); returns the whole answer.
  std::string Consulta(const std::string& nome, const std::string& indice = "", bool aguarda = false);

  const std::string& DadosUsuario();
  const std::string& DadosLeituraX();
  std::string Operador8();
  std::string Texto(const std::string& t);

  int fsBytesResp = 1;
  std::string fsNumVersao, fsNumECF;
  double fsTotalPago = 0;
  bool fsEmPagamento = false;
  std::string fsDadosUsuario, fsDadosLeituraX;
};

}  // namespace devices::ecf
