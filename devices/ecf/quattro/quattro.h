#pragma once
// TOrviECFQuattro: Quattro fiscal printers. A command is ESC "." + text + "}", with no length,
// sequence or checksum; the answer is text between "." and "}": ".+" and four characters on
// success, ".-P00n" / ".-P" for the line and the printer's status, ".-" + text + a 3-digit code
// for an error. The model row, the frame, the error codes and the registers the readers take
// their fields from are the description (descricao_quattro.cpp); the line-status answers and
// the paper warning by sequence are not frames the engine reads, so the exchange stays here.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloQuattro();

// The message of an error code ("" for a code without one: the answer's own text is used).
std::string MensagemErroQuattro(int codigo);
// The 63 built-in cheque layouts: "bank(3)layout(14)", in their order.
const std::vector<std::string>& ModelosChequeQuattro();

class TOrviECFQuattro : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFQuattro(platform::device::TOrviDevice* device);

  const std::string& OldSeq() const { return fsOldSeq; }
  bool Fechando() const { return fsFechando; }
  const std::string& ArqFormato_ChequeTXT() const { return fsArqFormato_ChequeTXT; }
  void SetArqFormato_ChequeTXT(const std::string& v);
  const std::vector<std::string>& ModelosCheque();
  std::string AchaModeloBanco(const std::string& banco);
  // A command whose answer comes in parts ("++" until ".]}"), as text lines.
  void LeRelatorioSerial(const std::string& cmd, std::vector<std::string>& linhas);

  void Ativar() override;
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  bool VerificaFimImpressao(TDateTime& tempoLimite) override;
  TOrviECFEstado GetEstado() override;
  bool GetGavetaAberta() override;

  // Readers (operacoes_quattro.cpp).
  TDateTime GetDataHora() override;
  double GetSubtotal() override;
  double GetTotalPago() override;
  std::string GetCNPJ() override;
  std::string GetIE() override;
  TDateTime GetDataMovimento() override;
  double GetTotalCancelamentos() override;
  int GetNumUltItem() override;
  bool GetHorarioVerao() override;
  bool GetArredonda() override;

  // Tables.
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
  using TOrviECFClass::AchaICMSAliquota;
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override;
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
  void EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                bool imprimeVinculado) override;

  // Reports, readings and the rest.
  void LeituraXSerial(std::vector<std::string>& linhas) override;
  void ReducaoZ(TDateTime dataHora) override;
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  void FechaRelatorio() override;
  void PulaLinhas(int numLinhas = 0) override;
  void ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido, const std::string& cidade,
                     TDateTime data, const std::string& observacao) override;
  void CancelaImpressaoCheque() override;
  void MudaArredondamento(bool arredondar) override;
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;

 private:
  std::string Envia(const std::string& cmd, int timeOut = 0, bool aguarda = false);
  // A named command of the description whose printing is awaited.
  std::string Imprime(const std::string& nome, const TOrviECFValores& valores = {}, int timeOut = 0);
  // A named command, its texts in the printer's code page before the table sizes them.
  std::string Comanda(const std::string& nome, const TOrviECFValores& valores = {}, int timeOut = 0);
  TOrviECFValores Codifica(TOrviECFValores valores);
  std::string Usuario(bool cnpj);
  // The field `campo` of each register in turn, appended to `texto`; false when one lacked its
  // start (with paraNaFalta the rest are not read).
  bool Junta(std::initializer_list<const char*> codigos, const std::string& campo, std::string& texto, bool paraNaFalta);
  void CarregaModelosCheque();

  char fsArredonda = ' ';
  std::string fsOldSeq;
  bool fsFechando = false;
  std::vector<std::string> fsModelosCheque;
  std::string fsArqFormato_ChequeTXT;
};

}  // namespace devices::ecf
