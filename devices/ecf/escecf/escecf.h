#pragma once
// TOrviECFEscECF: fiscal printers of several makers that speak ESC/ECF. The brand is read
// at activation (register 15) and adapts a few behaviours (Bematech, Daruma, Epson). Every
// operation fills the command object and sends it through the protocol object: the serial
// one, or the Epson library one on a library port. Values the printer returned (counters,
// subtotal, payments) are kept in a small response memory, saved to OrviECFEscECF<NNN>.txt.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/driver/ecfclass.h"
#include "devices/ecf/protocol/ecfprotocolo.h"
#include "devices/ecf/epson/tags_epson.h"
#include "devices/ecf/escecf/protocolo_escecf.h"

namespace devices::ecf {

// A response-memory number: "," and "." removed, in hundredths (0 when not a number).
double NumeroMemoria(const std::string& valor);

class TOrviECFEscECF : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFEscECF(platform::device::TOrviDevice* device);
  ~TOrviECFEscECF() override;

  std::string NomeArqMemoria;
  const std::string& ArqMemoria() const { return fsArqMemoria_; }
  const std::string& MarcaECF() const { return fsMarcaECF_; }
  TOrviECFEscECFComando& EscECFComando() { return comando_; }
  TOrviECFEscECFResposta& EscECFResposta() { return resposta_; }
  TOrviECFEscECFProtocolo& EscECFProtocolo() { return *protocolo_; }
  bool IsBematech() const;
  bool IsDaruma() const;
  bool IsEpson() const;
  TOrviECFEscECFMarca Marca() const;

  // The response memory is the engine's RespostasComando: name -> value as the printer sent it.
  void SalvaRespostasMemoria(bool forcar);
  void LeRespostasMemoria();
  bool EmPagamento() const { return fsEmPagamento_; }
  // Z reductions refused for the date (CAT 13 or 16, reason 3) are repeated without it at
  // most this many times; then the printer's error stands.
  static constexpr int kTentativasReducaoZ = 3;

  void Ativar() override;
  void Desativar() override;
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  std::string GetModeloStr() const override;
  // Sends the command object as it stands.
  void Envia();
  // The driver base's activation and deactivation (the protocols call them).
  void AtivarBase() { TOrviECFClass::Ativar(); }
  void DesativarBase() { TOrviECFProtocoloClass::Desativar(); }
  std::string DescreveErroRetorno(const TOrviECFEscECFResposta& r) const;

  // Commands (escecf.cpp).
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
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;
  void FechaNaoFiscal(const std::string& observacao, int indiceBMP) override;
  void Sangria(double valor, const std::string& obs, const std::string& descricaoCNF, const std::string& descricaoFPG,
               int indiceBMP) override;
  void Suprimento(double valor, const std::string& obs, const std::string& descricaoCNF,
                  const std::string& descricaoFPG, int indiceBMP) override;
  int EstornaCCD(bool todos) override;
  int EstornaCCD(int numCupomFiscal, bool aDiante);
  void LeituraXSerial(std::vector<std::string>& linhas) override;
  void ReducaoZ(TDateTime dataHora) override;
  void AbreRelatorioGerencial(int indice) override;
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void IdentificaOperador(const std::string& nome) override;
  void IdentificaPAF(const std::string& nomeVersao, const std::string& md5) override;
  // departs: the PAF text the program gave, as kept; nothing is asked of the printer.
  std::string GetPAF() override { return fsPAF_; }
  void EnviaConsumidor();
  std::string CapturaXMLCupom(const std::string& inicial, const std::string& final, int tipo);

  // The memory files through a driver of the printer's maker.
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
  void PafMF_GerarCAT52(TDateTime dataInicial, TDateTime dataFinal, const std::string& dirArquivos,
                        const std::string& numeroSerie = "") override;
  // The maker's driver sharing this device (none for other brands).
  std::unique_ptr<TOrviECFClass> CriaECFMarca();
  void DestroiECFMarca(std::unique_ptr<TOrviECFClass>& marca);

  // Registers, readers and tables (leitores_escecf.cpp).
  std::string RetornaInfoECF(const std::string& registrador) override;
  TDateTime GetDataHora() override;
  std::string GetNumCupom() override;
  // departs: ECF number, firmware and model are register 15's, read once at activation with the brand.
  std::string GetNumECF() override { return fsNumECF_; }
  std::string GetNumLoja() override;
  std::string GetNumVersao() override { return fsNumVersao_; }
  double GetSubtotal() override;
  double GetTotalPago() override;
  std::string GetCliche() override;
  TDateTime GetDataHoraSB() override;
  // departs: the model is register 15's field read at activation with the brand, not asked again.
  std::string GetSubModeloECF() override { return fsModeloECF_; }
  TDateTime GetDataMovimento() override;
  int GetNumUltItem() override;
  // departs: the non-taxed totals add the table's totalizers of a kind.
  double GetTotalIsencao() override { return TotalNaoTributado("I"); }
  double GetTotalNaoTributado() override { return TotalNaoTributado("N"); }
  double GetTotalSubstituicaoTributaria() override { return TotalNaoTributado("F"); }
  double GetTotalIsencaoISSQN() override { return TotalNaoTributado("IS"); }
  double GetTotalNaoTributadoISSQN() override { return TotalNaoTributado("NS"); }
  double GetTotalSubstituicaoTributariaISSQN() override { return TotalNaoTributado("FS"); }
  bool GetHorarioVerao() override;
  TOrviECFTipoDocumento GetTipoUltimoDocumento() override;
  TOrviECFEstado GetEstado() override;
  std::string GetDadosUltimaReducaoZ() override;

  void CarregaAliquotas() override;
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  using TOrviECFClass::AchaICMSAliquota;
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  void CarregaTotalizadoresNaoTributados() override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  TOrviECFFormaPagamento* AchaFPGDescricao(const std::string& descricao, bool buscaExata = false,
                                           bool ignorarCase = true, bool ignorarAcentos = false) override;
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  void CarregaRelatoriosGerenciais() override;
  void LerTotaisRelatoriosGerenciais() override;
  TOrviECFRelatorioGerencial* AchaRGDescricao(const std::string& descricao, bool buscaExata = false,
                                              bool ignorarCase = true) override;
  void ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override;
  TOrviECFComprovanteNaoFiscal* AchaCNFDescricao(const std::string& descricao, bool buscaExata = false,
                                                 bool ignorarCase = true) override;
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo, const std::string& posicao) override;
  // Accents off, other non-printable characters as blanks, 15 characters.
  static std::string AjustaDescricaoTabela(const std::string& descricao);

  // Tags (Part of the makers' routines).
  std::string TraduzirTag(const std::string& tag) override;
  std::string TraduzirTagBloco(const std::string& tag, const std::string& conteudo) override;

  // Text preparation.
  std::string AjustaQuebrasLinha(const std::string& texto) const;
  std::string AjustaLinhasColunas(const std::string& texto, int maxLinhas) const;

 private:
  friend class TOrviECFEscECFProtocolo;
  friend class TOrviECFEscECFProtocoloEpsonDLL;
  // departs: the kept answers are written to the response-memory file, which outlives the driver.
  void AposGuardar(const TOrviECFComando& c) override { SalvaRespostasMemoria(c.GuardaRenova); }
  // departs: the payment phase ("EmPagamento") is a flag the driver sets from the steps it ran, not a reader.
  void Esquece(const std::string& nome) override;
  // The consumer's values for the commands that carry it.
  TOrviECFValores ValoresConsumidor(TOrviECFValores outros = {});
  std::string Param(std::size_t campo) const;
  // departs: a register's field is asked with command 26 through this printer's exchange.
  std::string LeOrigem(const TOrviECFLeitor& l) override;
  std::string EnviaDescrito(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut) override;  // answer field (from 1); list-index error when missing
  std::string Campo(const std::string& registrador, std::size_t campo);
  double TotalNaoTributado(const std::string& prefixo);
  void ReducaoZTentativa(TDateTime dataHora, int tentativa);
  void LeituraSerial(std::vector<std::string>& linhas);
  void AposFechamento();
  template <class F>
  void ComMarca(F&& operacao);
  template <class F>
  void CarregaTabela(TOrviECFTabela tabela, F&& carga);
  int ProximaPosicao(int ultimoIndice, int quantidade, const std::string& posicao) const;
  // The last Z from a serial fiscal-memory reading of that reduction (Bematech).
  void LeDadosRZPorLMF(int crz);

  std::string fsPAF_, fsNumVersao_, fsVersaoEscECF_, fsNumECF_, fsNumLoja_;
  TDateTime fsDataHoraSB_ = 0;
  TOrviECFEscECFComando comando_;
  TOrviECFEscECFResposta resposta_;
  std::unique_ptr<TOrviECFEscECFProtocolo> protocolo_;
  std::string fsMarcaECF_, fsModeloECF_;
  bool fsEmPagamento_ = false;
  std::string fsArqMemoria_, fsDeviceParams_;
  TOrviEpsonAtributos atributos_;
};

}  // namespace devices::ecf
