#pragma once
// TOrviECFSweda: Sweda printers of the ESC "." text protocol (7000 / 9000 impact printers,
// generations A to D, and the ST thermal ones with a detail memory). A command is ESC "."
// + text + "}", with no length, sequence or checksum; the answer is text between "." and
// "}". The description (descricao_sweda.cpp) holds the model row, the frame, the status
// texts and the counter, total and header registers with their fields; the answers of
// text from "." to "}", the ".-P" status places and the waits for the end of printing are
// this driver's own.
#include <memory>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloSweda();
// The sub-model a model letter names ("???" for an unknown letter).
std::string SubModeloSweda(char letra);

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

  // Documents, reports, readings and cheques (documentos_sweda.cpp).
  void AbreCupom() override;
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  void DescontoAcrescimoItemAnterior(double valorDescontoAcrescimo, const std::string& descontoAcrescimo,
                                     const std::string& tipoDescontoAcrescimo, int numItem) override;
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  void CancelaDescontoAcrescimoSubTotal(char tipoAcrescimoDesconto) override;
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  void CancelaCupom(int numCOOCancelar) override;
  void CancelaItemVendido(int numItem) override;
  void AbreNaoFiscal(const std::string&, const std::string&, const std::string&) override {}
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  void NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                         const std::string& obs, int indiceBMP) override;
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
  void CortaPapel(bool corteParcial = false) override;
  void ListaRelatorioGerencial(const std::vector<std::string>& relatorio, int vias, int indice) override;
  void ListaCupomVinculado(const std::vector<std::string>& relatorio, int vias) override;
  void LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool simplificada) override;
  void LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada) override;
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                        const TOrviECFTipoDocumentoSet& documentos) override;
  void LeituraMFDSerial(int cooInicial, int cooFinal, std::vector<std::string>& linhas,
                        const TOrviECFTipoDocumentoSet& documentos) override;
  void ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido, const std::string& cidade,
                     TDateTime data, const std::string& observacao) override;
  void CancelaImpressaoCheque() override;
  std::string LeituraCMC7() override;
  void AbreGaveta() override;
  void MudaHorarioVerao() override { MudaHorarioVerao(!GetHorarioVerao()); }
  void MudaHorarioVerao(bool entrando) override;
  void CorrigeEstadoErro(bool reducao = true) override;
  void IdentificaPAF(const std::string& nomeVersao, const std::string& md5) override;

  // Memory files through CONVECF.DLL (arquivos_sweda.cpp).
  void EspelhoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos) override;
  void EspelhoMFD_DLL(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos) override;
  void ArquivoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos, TOrviECFFinalizaArqMFD finalidade) override;
  void ArquivoMFD_DLL(int contInicial, int contFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos, TOrviECFFinalizaArqMFD finalidade,
                      TOrviECFTipoContador tipoContador) override;
  void ArquivoMF_Binario_DLL(const std::string& nomeArquivo) override;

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
  // Sends with the end-of-print wait and at least the seconds given.
  std::string ImprimeBytes(const std::string& cmd, int timeOut);
  // The same for a command of the description.
  std::string Imprime(const std::string& nome, const TOrviECFValores& valores = {}, int timeOut = 0);
  // The maker's library, bound once per driver.
  struct Biblioteca;
  std::shared_ptr<Biblioteca> dll_;
  void CarregaFuncoesDLL();
  void AbrePortaDLL();
  // Hands the port to the library for the work and takes it back, also on failure.
  void ComPortaDaDLL(const std::function<void()>& trabalho, bool ignoraReativacao = false);
  void ArquivoMFD(const std::string& inicio, const std::string& fim, const std::string& nomeArquivo);
  // A counter of a register read up to 3 times while the printer gives none.
  std::string Contador(const std::string& cmd, const char* campo, int largura);
  // The "28" answer and the place of its first "!" (0: none).
  std::string Le28(int& p);
  // A money field of a register.
  double Total(const std::string& cmd, const char* campo);
  // A field of the last user block that holds a CNPJ.
  std::string BlocoUsuario(const char* campo, std::string* usuario = nullptr);
  struct Elo {
    const char* cmd;
    int de, ate;
  };
  // Each command only after the one before answered with the prefix; false when the chain broke.
  bool Cadeia(std::initializer_list<Elo> elos, const char* prefixo, std::string& texto);
};

}  // namespace devices::ecf
