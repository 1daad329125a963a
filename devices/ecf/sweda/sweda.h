#pragma once
// TOrviECFSweda: Sweda printers of the ESC "." text protocol (7000 / 9000 impact printers,
// generations A to D, and the ST thermal ones with a detail memory). A command is ESC "."
// + text + "}", with no length, sequence or checksum; the answer is text between "." and
// "}". The status answers ".-P" and the waits for the end of printing do not fit the
// byte frames of the generic engine, so only the model row is a description.
#include <memory>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloSweda();

// Protocol generations; compared by their order.
enum class TOrviECFSwedaVersao : unsigned char { swdNenhum, swdA, swdB, swdC, swdD, swdST };

class TOrviECFSweda : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFSweda(platform::device::TOrviDevice* device);

  TOrviECFSwedaVersao VersaoSweda() { return GetVersaoSweda(); }
  TOrviECFSwedaVersao GetVersaoSweda();
  char ModeloSweda() const { return fsModeloSweda; }
  TDateTime EsperaMinima() const { return fsEsperaMinima; }
  const std::string& OldSeq() const { return fsOldSeq; }

  // Seconds of the minimum print wait for a time-out (0: none).
  static int SegundosEsperaMinima(int timeOut);
  // The error text an answer maps to ("" for none); a good answer keeps its token in
  // fsOldSeq, and the low-paper warning is given here.
  std::string TextoErroResposta(const std::string& resposta);

  void Ativar() override;
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  bool VerificaFimImpressao(TDateTime& tempoLimite) override;
  TOrviECFEstado GetEstado() override;
  std::string GetNumVersao() override;
  std::string GetSubModeloECF() override { return fsSubModeloECF; }
  bool GetArredonda() override { return fsArredonda; }

  // Counters, identification, totals, dates and flags (leituras_sweda.cpp).
  std::string GetNumCupom() override;
  std::string GetNumECF() override;
  std::string GetNumSerie() override;
  std::string GetNumReducoesZRestantes() override;
  std::string GetCNPJ() override;
  std::string GetIE() override;
  std::string GetIM() override;
  std::string GetCliche() override;
  std::string GetUsuarioAtual() override;
  std::string GetNumCRO() override;
  std::string GetNumCCF() override;
  std::string GetNumGNF() override;
  std::string GetNumGRG() override;
  std::string GetNumCDC() override;
  std::string GetNumCRZ() override;
  std::string GetNumCOOInicial() override;
  int GetNumUltItem() override;
  double GetSubtotal() override;
  double GetTotalPago() override;
  double GetGrandeTotal() override;
  double GetVendaBruta() override;
  double GetTotalTroco() override;
  double GetTotalAcrescimos() override;
  double GetTotalCancelamentos() override;
  double GetTotalDescontos() override;
  double GetTotalSubstituicaoTributaria() override;
  double GetTotalNaoTributado() override;
  double GetTotalIsencao() override;
  double GetTotalAcrescimosISSQN() override;
  double GetTotalCancelamentosISSQN() override;
  double GetTotalDescontosISSQN() override;
  double GetTotalIsencaoISSQN() override;
  double GetTotalNaoTributadoISSQN() override;
  double GetTotalSubstituicaoTributariaISSQN() override;
  TDateTime GetDataHora() override;
  TDateTime GetDataHoraSB() override;
  TDateTime GetDataMovimento() override;
  bool GetGavetaAberta() override;
  bool GetPoucoPapel() override;
  bool GetHorarioVerao() override;
  bool GetChequePronto() override;

  // The tables (leituras_sweda.cpp).
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
  TOrviECFAliquota* AchaICMSAliquota(double aliquota, char tipo = ' ') override {
    return TOrviECFClass::AchaICMSAliquota(aliquota, tipo);
  }
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  void CarregaRelatoriosGerenciais() override;
  void LerTotaisRelatoriosGerenciais() override { CarregaRelatoriosGerenciais(); }
  void ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override;
  TOrviECFComprovanteNaoFiscal* AchaCNFDescricao(const std::string& descricao, bool buscaExata = false,
                                                 bool ignorarCase = true) override;
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                    const std::string& posicao) override;

  // Waits up to milliseconds for one of the states; ends silently on time-out.
  void AguardaEstado(const std::set<TOrviECFEstado>& estados, int milissegundos);
  // A report the printer sends to the computer: the command, then "++" until ".]}".
  void LeRelatorioSerial(const std::string& cmd, std::vector<std::string>& linhas);
  // Drains what the line still brings, logs it and purges the port.
  void DescartaBuffer(const std::string& origem);

 protected:
  std::string fsNumVersao, fsNumCRO, fsSubModeloECF, fsNumECF;
  char fsModeloSweda = ' ';
  bool fsArredonda = false;
  int fsVinculado = 0;
  std::string fsOldSeq;
  double fsTotalPago = -1;
  std::string fsCMDVinculado;
  TOrviECFSwedaVersao fsVersaoSweda = TOrviECFSwedaVersao::swdNenhum;
  TDateTime fsEsperaMinima = 0;
  bool fsEmVinculado = false;

 private:
  void Linha(bool alta);
  // The answer when it starts with the prefix, else "".
  std::string Le(const std::string& cmd, const char* prefixo);
  // A counter read up to 3 times while the printer gives none.
  std::string Contador(const std::string& cmd, int pos, int tamanho, int largura);
  // The "28" answer and the place of its first "!" (0: none).
  std::string Le28(int& p);
  std::string BlocoUsuario(int pos, int tamanho, std::string* usuario = nullptr);
  struct Elo {
    const char* cmd;
    int de, ate;
  };
  // Each command only after the one before answered with the prefix; false when the chain broke.
  bool Cadeia(std::initializer_list<Elo> elos, const char* prefixo, std::string& texto);
};

}  // namespace devices::ecf
