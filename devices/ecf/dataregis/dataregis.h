#pragma once
// TOrviECFDataRegis: DataRegis fiscal printers. A command is FE, sequence (1-250), letter,
// LEN, parameters and the 8-bit sum of letter to the last parameter; the printer answers EOT
// (done), ACK (the result is asked for with a status request) or 08 with data blocks (FE,
// sequence, letter, LEN, data, sum, [SUB] CR), each block acknowledged with EOT. The printer
// keeps no running payment totals, so the open coupon lives in the driver and in its state
// file OrviECFDataRegis<NNN>.ini, which survives a restart. The description
// (descricao_dataregis.cpp) holds the model, the frame's bytes and the result letters; the
// acknowledgement cycle and the firmware families do not fit the engine and stay here.
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloDataRegis();

// The message of a result letter from the description ("" for success "K"); codes 1 and 2
// are the driver's.
std::string MensagemErroDataRegis(int letra);
// The status data of "R" (0-based places): the state letter, "N" for low paper, "N" for the
// drawer closed, the result letter of the last command.
struct TOrviECFStatusDataRegis {
  std::size_t Estado, PoucoPapel, Gaveta, Resultado;
};
const TOrviECFStatusDataRegis& StatusDataRegis();
// The state a state letter stands for (estDesconhecido for any other).
TOrviECFEstado EstadoDataRegis(char letra);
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

  void Ativar() override;
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  bool VerificaFimImpressao(TDateTime& tempoLimite) override;

  TOrviECFEstado GetEstado() override;
  bool GetGavetaAberta() override;
  bool GetPoucoPapel() override;
  std::string GetNumVersao() override;

  // Readers (operacoes_dataregis.cpp).
  TDateTime GetDataHora() override;
  std::string GetNumCupom() override;
  std::string GetNumECF() override;
  std::string GetNumSerie() override;
  double GetSubtotal() override;
  double GetTotalPago() override { return fsTotalPago; }
  std::string GetCNPJ() override;
  std::string GetIE() override;
  TDateTime GetDataMovimento() override { return GetDataHora(); }
  double GetGrandeTotal() override;
  std::string GetNumCRO() override;
  std::string GetNumCCF() override;
  std::string GetNumCRZ() override;
  double GetVendaBruta() override;
  double GetTotalAcrescimos() override;
  double GetTotalCancelamentos() override;
  double GetTotalDescontos() override;
  double GetTotalSubstituicaoTributaria() override;
  double GetTotalNaoTributado() override;
  double GetTotalIsencao() override;
  std::string GetNumCOOInicial() override;
  int GetNumUltItem() override { return static_cast<int>(fsItensCupom.size()); }
  bool GetHorarioVerao() override;
  bool GetArredonda() override { return true; }
  bool GetChequePronto() override { return true; }

  // Tables.
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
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
  void CarregaUnidadesMedida() override;
  void ProgramaUnidadeMedida(std::string& descricao) override;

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
  void NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                         const std::string& obs, int indiceBMP) override;
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  void SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string& mensagemRodape) override;
  void EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                bool imprimeVinculado) override;
  void FechaNaoFiscal(const std::string& observacao, int indiceBMP) override;
  void CancelaNaoFiscal() override;

  // Reports, readings, cheque and the rest.
  void AbreGaveta() override;
  void LeituraX() override;
  void LeituraXSerial(std::vector<std::string>& linhas) override;
  void ReducaoZ(TDateTime dataHora) override;
  void AbreRelatorioGerencial(int indice) override;
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  void LinhaCupomVinculado(const std::string& linha) override;
  void FechaRelatorio() override;
  void ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido, const std::string& cidade,
                     TDateTime data, const std::string& observacao) override;
  void CancelaImpressaoCheque() override;
  void MudaHorarioVerao() override;
  void MudaHorarioVerao(bool entrando) override;
  void LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool simplificada) override;
  void LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada) override;
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void IdentificaOperador(const std::string& nome) override;

  void GravaArqINI();
  void LeArqINI();

 private:
  std::string Envia(const std::string& cmd, int timeOut = 0, bool aguarda = false);
  std::string Comando(const std::string& nome, TOrviECFValores valores = {}, int timeOut = 0, bool aguarda = false);
  void Imprime(TOrviECFOperacao op);
  std::string Identificacao();
  void EnviaMensagemRodape(const std::string& mensagem);
  void LimpaCupom(bool total);
  void CarregaModelosCheque();

  std::string fsNumVersao, fsNumSerie, fsNumECF;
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
