#pragma once
// TOrviECFEpson: the Epson fiscal printers. The model row is the description
// ProtocoloEpson(); the frame (quadro_epson.h) departs from the generic engine: FS-separated
// fields with escapes, a printer that acknowledges, may send a progress frame, and answers
// with a sequence number. On a library port ("DLL") every command goes through
// InterfaceEpson.dll instead, and the serial port stays closed.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "devices/ecf/epson/quadro_epson.h"
#include "devices/ecf/epson/tags_epson.h"
#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloEpson();
// The 45-character position record of a bank (key "001"; "000" and then the built-in
// layout when missing) from the cheque-position file.
std::string PosicaoChequeEpson(const std::string& arquivo, const std::string& banco);
// The library's document mask (65535 for every document) and its file names.
int TipoDocumentosEpsonDLL(const TOrviECFTipoDocumentoSet& documentos);
std::string DobraBarras(const std::string& nome);

class TOrviECFEpson : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFEpson(platform::device::TOrviDevice* device);
  ~TOrviECFEpson() override;

  bool VerificaChecksum = true;
  std::string ArquivoPosCheque = "poscheque.dat";
  TOrviECFEpsonComando& EpsonComando() { return comando_; }
  const TOrviECFEpsonResposta& EpsonResposta() const { return resposta_; }
  bool UsarDLL() const { return fsUsarDLL_; }
  bool IsFBIII() const { return fsIsFBIII_; }
  bool ImprimeChequeHabilitado() const { return fsImprimeCheque_; }
  bool LeituraCMC7Habilitada() const { return fsLeituraCMC7_; }

  void Ativar() override;
  void Desativar() override;
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  TOrviECFEstado GetEstado() override;

  std::string TraduzirTag(const std::string& tag) override;
  std::string TraduzirTagBloco(const std::string& tag, const std::string& conteudo) override;
  // This driver's bold, underline and expanded state; a new document starts with none.
  TOrviEpsonAtributos& Atributos() { return atributos_; }

  // Cheques and CMC-7 (cheque_epson.cpp): nothing without the ability read at activation.
  void ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido, const std::string& cidade,
                     TDateTime data, const std::string& observacao) override;
  void CancelaImpressaoCheque() override;
  bool GetChequePronto() override;
  std::string LeituraCMC7() override;

  // The memory files through the library (arquivos_epson.cpp).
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
  void ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD tipo, const std::string& nomeArquivo,
                              const std::string& stringInicial, const std::string& stringFinal) override;

  // The document operations (documentos_epson.cpp).
  void AbreCupom() override;
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  void DescontoAcrescimoItemAnterior(double valorDescontoAcrescimo, const std::string& descontoAcrescimo,
                                     const std::string& tipoDescontoAcrescimo, int numItem) override;
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  void CancelaCupom(int numCOOCancelar) override;
  void NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                         const std::string& obs, int indiceBMP) override;
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;
  void SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string& mensagemRodape) override;
  void EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                bool imprimeVinculado) override;
  void FechaNaoFiscal(const std::string& observacao, int indiceBMP) override;
  void Suprimento(double valor, const std::string& obs, const std::string& descricaoCNF,
                  const std::string& descricaoFPG, int indiceBMP) override;
  int EstornaCCD(bool todos) override;
  void LeituraX() override;
  void ReducaoZ(TDateTime dataHora) override;
  void AbreRelatorioGerencial(int indice) override;
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  void FechaRelatorio() override;
  void CorrigeEstadoErro(bool reducao = true) override;
  void IdentificaOperador(const std::string& nome) override;
  void IdentificaPAF(const std::string& nomeVersao, const std::string& md5) override;
  std::string GetPAF() override;
  // The readers the documents rest on: clock "0502", last document "0908" (the COO, summer
  // time "0511", the drawer "0708" and the ISSQN discount "0513" are the description's readers).
  TDateTime GetDataHora() override;
  TOrviECFTipoDocumento GetTipoUltimoDocumento() override;

  // Attempts of the automatic repeats (cancellation after 0A15, Z after 0107/0503/0102).
  static constexpr int kTentativasRepeticao = 3;
  double TotalPagoDriver() const { return fsTotalPago_; }
  bool EmPagamento() const { return fsEmPagamento_; }

  // The counters ("0907"), totals ("0906"), the fiscal day ("080A"), the owner data ("0507")
  // and the equipment data ("0402") are the description's readers, served by LeOrigem.
  TDateTime GetDataHoraSB() override;
  double GetSubtotal() override;
  double GetTotalPago() override;
  int GetNumUltItem() override;
  bool GetPoucoPapel() override;

  void CarregaAliquotas() override;
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  using TOrviECFProtocoloClass::AchaICMSAliquota;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  void CarregaComprovantesNaoFiscais() override;
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo, const std::string& posicao) override;
  TOrviECFComprovanteNaoFiscal* AchaCNFDescricao(const std::string& descricao, bool buscaExata = false,
                                                 bool ignorarCase = true) override;
  void CarregaRelatoriosGerenciais() override;
  void ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) override;

  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraXSerial(std::vector<std::string>& linhas) override;
  std::string GetDadosUltimaReducaoZ() override;
  // Payment forms sit at positions 1 to 20 of the printer.
  static constexpr int kMaxFormasPagamento = 20;
  // "ddmmyyyy" and "hhnnss"; a field that is not a number raises the conversion error.
  static TDateTime DataHoraEpson(const std::string& data, const std::string& hora);

  // Empties the cached information answers (0906, 0907, 080A).
  void LimpaCache(bool zerarRespostas);
  // The kept answers by name ("Totais", "Contadores", "Jornada"; the engine's "RespostasComando")
  // and the paid sum ("TotalPago"), as a command of the description makes them stale.
  // departs: those are whole raw answers and a running sum the driver holds, not readers the engine keeps.
  void Esquece(const std::string& nome) override;
  std::string LeRet0906() { return LeRet("Totais", fsRet0906_); }
  std::string LeRet0907() { return LeRet("Contadores", fsRet0907_); }
  std::string LeRet080A() { return LeRet("Jornada", fsRet080A_); }
  // Sends the command object as it stands; the answer is in EpsonResposta().
  void Envia(const std::string& comando);

 protected:
  // departs: the counters', totals' and fiscal day's answers are cached until a document changes them.
  std::string LeOrigem(const TOrviECFLeitor& l) override;
  std::string EnviaDescrito(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut) override;
  bool fsEmPagamento_ = false;
  double fsTotalPago_ = 0;
  std::string fsPAF1_, fsPAF2_;

 private:
  void Prepara(const std::string& comando, const std::string& extensao = "0000");
  // A command of the description: its code, its first parameter as the extension, the rest
  // as fields; Comanda sends it (a row marked Guarda keeps its answer fields in RespostasComando,
  // the engine's). Resposta is a field of its answer as the printer sent it.
  void PreparaComando(const std::string& nome, const TOrviECFValores& valores = {});
  void PreparaComando(const TOrviECFComando& c, const TOrviECFValores& valores);
  void Comanda(const std::string& nome, const TOrviECFValores& valores = {});
  std::string Resposta(const std::string& nome, const std::string& campo) const;
  void EnviaPreparado();
  void EnviaConsumidor(const std::string& extensao);
  void EnviaRodape(const std::string& observacao);
  void EnviaPAF();
  void InicioDocumento();
  void Pagamento(const char* comando, const std::string& codFormaPagto, double valor, const std::string& observacao);
  void InicializaECF();
  // Polls while `continua` says so, for at most the command's time-out.
  void EsperaStatus(const std::function<bool()>& continua);
  std::string LeRet(const char* comando, std::string& cache);
  // Runs a table load; on any error the table is dropped, to be loaded again.
  template <class F>
  void CarregaTabela(TOrviECFTabela tabela, F&& carga);
  // The serial reading loop: fields before the last (or from `primeiroCampo`) are lines.
  void LeituraSerialEpson(const std::string& extensao, const std::string& extensaoSeguinte, TOrviECFValores valores,
                          std::vector<std::string>& linhas);
  struct Biblioteca;
  std::unique_ptr<Biblioteca> dll_;
  void CarregaFuncoesEpsonDLL();
  void AbrePortaDLL();
  void FechaPortaDLL(bool reativar);
  template <class F>
  void ComPortaDLL(F&& chamada);
  void ObterDadosDLL(const std::string& inicio, const std::string& fim, int faixa, int mascara, int tipo, int geracao,
                     const std::string& nomeArquivo, const char* sufixo, bool aspas);
  void BinarioDLL(const std::string& nomeArquivo, const char* funcao, const char* memoria,
                  const std::function<int()>& chamada);

  TOrviEpsonAtributos atributos_;
  TOrviECFEpsonComando comando_;
  TOrviECFEpsonResposta resposta_{&VerificaChecksum};
  bool fsUsarDLL_ = false, fsTentaDetectarVelocidade_ = true, fsIsFBIII_ = false;
  bool fsImprimeCheque_ = false, fsLeituraCMC7_ = false;
  // The last owner ("0507") and equipment ("0402") answers of this activation.
  std::string fsRet0507_, fsRet0402_;
  TDateTime fsDataHoraSB_ = 0;
  std::string fsRet0906_, fsRet0907_, fsRet080A_;
  std::size_t fsBytesIn_ = 0;
  unsigned char fsByteACK_ = 0;
};

}  // namespace devices::ecf
