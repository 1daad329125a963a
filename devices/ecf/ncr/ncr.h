#pragma once
// TOrviECFNCR: NCR 7167/7197 fiscal printers. A command is SOH, sequence, code, length,
// parameters each ended by "\" and an 8-bit sum; the printer acknowledges it (ACK, DC1
// busy, NAK) and the answer is asked for with ENQ: a data answer (SOH ... with fixed-width
// fields) or an error (CAN, group and number). The two-phase cycle and the fixed field
// widths per command do not fit the byte frames of the generic engine: every command of
// the description, the engine's operations' too, goes through this driver's frame (EnviaDescrito).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloNCR();

// The text of an error code (group, number); "" for a code the printer does not document.
std::string DescricaoErroNCR(int grupo, int numero);

class TOrviECFNCRComando {
 public:
  // A new code takes the next sequence number (255 wraps to 1) and clears the rest.
  void SetComando(const std::string& comando);
  const std::string& Comando() const { return fsComando; }
  void AddParam(const std::string& param) { fsParams.push_back(param); }
  const std::vector<std::string>& Params() const { return fsParams; }
  int TimeOut() const { return fsTimeOut; }
  void SetTimeOut(int segundos) { fsTimeOut = segundos; }
  unsigned char Seq() const { return fsSeq; }
  void SetSeq(unsigned char seq) { fsSeq = seq; }
  std::string PacoteEnvio() const;

 private:
  std::string fsComando;
  std::vector<std::string> fsParams;
  unsigned char fsSeq = 1;
  int fsTimeOut = 0;
};

class TOrviECFNCRResposta {
 public:
  // Parses the answer (an empty one only clears); EOrviECFErro for a broken one.
  void SetResposta(const std::string& resposta);
  const std::string& Resposta() const { return fsResposta; }
  const std::string& Retorno() const { return fsRetorno; }
  std::string DescRetorno() const;
  const std::vector<std::string>& Params() const { return fsParams; }
  const std::string& ChkSum() const { return fsChkSum; }
  unsigned char Seq() const { return fsSeq; }
  unsigned char Cmd() const { return fsCmd; }
  // The field widths of a command's answer (none for a command outside the table).
  static std::vector<unsigned char> CarregaPosParam(unsigned char cmd);

 private:
  std::string fsResposta, fsRetorno, fsChkSum;
  unsigned char fsSeq = 0, fsCmd = 0;
  std::vector<std::string> fsParams;
  std::vector<unsigned char> fsPosParam;
};

class TOrviECFNCR : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFNCR(platform::device::TOrviDevice* device);

  TOrviECFNCRComando& NCRComando() { return fsNCRComando; }
  TOrviECFNCRResposta& NCRResposta() { return fsNCRResposta; }
  bool ImprimeChequeDisponivel() const { return fsImprimeCheque; }
  bool LeituraCMC7Disponivel() const { return fsLeituraCMC7; }

  void Ativar() override;
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;

  // Readers (operacoes_ncr.cpp).
  TDateTime GetDataHora() override;
  std::string GetNumLoja() override;
  std::string GetNumVersao() override;
  std::string GetCNPJ() override;
  std::string GetIE() override;
  TOrviECFEstado GetEstado() override;
  bool GetHorarioVerao() override;

  // Tables.
  void CarregaAliquotas() override;
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override;
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                    const std::string& posicao) override;

  // The operations below map their arguments onto the description's named commands.
  // Coupon and non-fiscal receipts.
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  void CancelaCupom(int numCOOCancelar) override;
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;
  void NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                         const std::string& obs, int indiceBMP) override;

  // Reports, readings, linked receipts, cheque and the rest.
  void LeituraX() override;
  void ReducaoZ(TDateTime dataHora) override;
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  void FechaRelatorio() override;
  void ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido, const std::string& cidade,
                     TDateTime data, const std::string& observacao) override;
  std::string LeituraCMC7() override;
  using TOrviECFProtocoloClass::MudaHorarioVerao;
  void MudaHorarioVerao(bool entrando) override;
  void CorrigeEstadoErro(bool reducao = true) override;

  // The sequence of a payment of the open document ("" for none): the first of the
  // method given, or without one the first that issued a linked receipt.
  std::string BuscaSequenciaPagamento(const std::string& codFormaPagto);
  // Item total: quantity times price truncated to whole cents.
  static double TotalItem(double qtd, double valorUnitario);

 private:
  // Sends the command made of the code and parameters (texts in the printer's code page).
  void Envia(const std::string& comando, const std::vector<std::string>& params = {}, int timeOut = 0);
  std::string EnviaDescrito(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut) override;
  // departs: a reader's command goes in this driver's own frame, its field "n" the answer's n-th width.
  std::string LeOrigem(const TOrviECFLeitor& l) override;
  // Field i of the last answer; a field the answer lacks is a clear driver error.
  const std::string& Campo(std::size_t i) const;
  double Valor(std::size_t i) const;
  void PercorreTabela(const std::string& contagem, const std::string& inicio, const std::string& proximo,
                      const std::function<void(const std::string& indice)>& registro);
  void Sincronizar();
  // Waits out a DC1 (busy) answer; the first one of a loop sets the deadline (TimeOut).
  void AguardaOcupada(std::chrono::steady_clock::time_point& limite);

  TOrviECFNCRComando fsNCRComando;
  TOrviECFNCRResposta fsNCRResposta;
  std::string fsNumLoja, fsCNPJ, fsIE, fsHorarioVerao;
  bool fsImprimeCheque = false, fsLeituraCMC7 = false;
};

}  // namespace devices::ecf
