#pragma once
// TOrviECFSwedaSTX: Sweda printers of the STX block protocol. A command is STX, a sequence
// byte (43-254), the text ("34|A4"), ETX and the byte sum; the printer acknowledges the
// frame, then answers in blocks, each acknowledged or refused by the host, among them "!"
// blocks that report a change of state, ">" blocks of a reading sent to the port and runs
// compressed as byte, ESC, count. The description (descricao_swedastx.cpp) holds the model
// row, the command frame and the error and state codes with their texts; the block cycle
// with its acknowledgements is this driver's own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloSwedaSTX();

// One answered information section.
struct TOrviECFSwedaInfo34 {
  std::string Secao;
  std::string Dados;
};

// The sections answered since the last command that may change them.
class TOrviECFSwedaCache {
 public:
  void Add(const std::string& secao, const std::string& dados) { itens_.push_back({secao, dados}); }
  int Count() const { return static_cast<int>(itens_.size()); }
  const TOrviECFSwedaInfo34& Objects(int i) const { return itens_.at(static_cast<std::size_t>(i)); }
  // Index of the first entry of exactly that section, or -1.
  int AchaSecao(const std::string& secao) const;
  void Clear() { itens_.clear(); }

 private:
  std::vector<TOrviECFSwedaInfo34> itens_;
};

class TOrviECFSwedaSTX : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFSwedaSTX(platform::device::TOrviDevice* device);

  // Frame of a command with the next sequence byte ("" for an empty command).
  std::string PreparaCmd(const std::string& cmd);
  static unsigned char CalcCheckSum(std::string_view bytes);
  static std::string DescricaoErro(int codigo);
  static std::string RemoveBlocosStatus(const std::string& resposta);
  static std::string DescompactaResposta(const std::string& resposta);
  static std::string ExtraiTextoRelatorio(const std::string& resposta);
  static std::string LimpaRetorno(const std::string& texto);
  static std::string FormataValor(int decimais, double valor);

  unsigned char SEQ() const { return fsSEQ; }
  void SetSEQ(unsigned char seq) { fsSEQ = seq; }
  const std::string& VerProtocolo() const { return fsVerProtocolo; }
  const TOrviECFSwedaCache& Cache() const { return fsCache34; }

  void Ativar() override;
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  bool VerificaFimImpressao(TDateTime& tempoLimite) override;
  std::string RetornaInfoECF(const std::string& registrador) override;

  // Readers: the description's rows (descricao_swedastx.cpp); these compute (leituras_swedastx.cpp).
  std::string GetNumSerieMFD() override;
  std::string GetNumReducoesZRestantes() override;
  double GetTotalSubstituicaoTributaria() override;
  double GetTotalNaoTributado() override;
  double GetTotalIsencao() override;
  double GetTotalIsencaoISSQN() override;
  double GetTotalNaoTributadoISSQN() override;
  double GetTotalSubstituicaoTributariaISSQN() override;
  double SomaNaoTributados(const char* indice);

  // Tables (leituras_swedastx.cpp).
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
  using TOrviECFClass::AchaICMSAliquota;
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  void CarregaTotalizadoresNaoTributados() override;
  void LerTotaisTotalizadoresNaoTributados() override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void CarregaRelatoriosGerenciais() override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override;

  // Documents, reports, cheque, identification and tags (documentos_swedastx.cpp).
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
  void CancelaDescontoAcrescimoItem(int numItem, const std::string& tipoAcrescimoDesconto) override;
  void NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                         const std::string& obs, int indiceBMP) override;
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  void AbreRelatorioGerencial(int indice) override;
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void FechaRelatorio() override;
  void CortaPapel(bool corteParcial = false) override;
  void ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido, const std::string& cidade,
                     TDateTime data, const std::string& observacao) override;
  std::string LeituraCMC7() override;
  void IdentificaPAF(const std::string& nomeVersao, const std::string& md5) override;
  std::string TraduzirTag(const std::string& tag) override;
  std::string TraduzirTagBloco(const std::string& tag, const std::string& conteudo) override;
  // A bar-code command block to travel inside a report's text.
  std::string MontaCodBarras(char tipo, const std::string& conteudo, int tamanhoFixo);

  // Readings, the Z reduction and its data (reducao_swedastx.cpp).
  void LeituraXSerial(std::vector<std::string>& linhas) override;
  void ReducaoZ(TDateTime dataHora) override;
  std::string GetDadosUltimaReducaoZ() override;
  void CorrigeEstadoErro(bool reducao = true) override;
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                        const TOrviECFTipoDocumentoSet& documentos) override;
  void LeituraMFDSerial(int cooInicial, int cooFinal, std::vector<std::string>& linhas,
                        const TOrviECFTipoDocumentoSet& documentos) override;
  // The total behind a label of the reduction record (0 when missing).
  static double ValorTotalizador(const std::string& registro, const std::string& rotulo);
  // How many times a Z refused for an open document is issued at most.
  static constexpr int kTentativasReducaoZ = 3;

  // Files through CONVECF.DLL (arquivos_swedastx.cpp).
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
  void ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD tipo, const std::string& nomeArquivo, const std::string& inicial,
                              const std::string& final) override;
  void PafMF_GerarCAT52(TDateTime dataInicial, TDateTime dataFinal, const std::string& dirArquivos,
                        const std::string& numeroSerie = "") override;
  static std::string DescricaoErroDLL(int codigo);

 protected:
  unsigned char fsSEQ = 42;
  std::string fsVerProtocolo;
  TOrviECFSwedaCache fsCache34;
  std::string fsRespostasComando;
  int fsFalhasRX = 0;
  bool fsPoucoPapel = false;
  std::string fsSubModelo;
  std::string fsApplicationPath;

  // The protocol letter is after the given one (features of newer firmware).
  bool ProtocoloApos(char letra) const { return !fsVerProtocolo.empty() && fsVerProtocolo[0] > letra; }
  // The section's data cleaned of NUL bytes and cut at its first ETX.
  std::string Secao(const std::string& secao) { return LimpaRetorno(RetornaInfoECF(secao)); }
  // A field of an information section, as the description's register row reads it.
  std::string CampoSecao(const char* secao, const char* campo) { return CampoDe(secao, campo, Secao(secao)); }
  std::string LeOrigem(const TOrviECFLeitor& l) override;

 private:
  // The consumer command, "0" at the opening or "1" at the closing.
  void EnviaConsumidor(const char* momento);
  // The reduction record of "65|9999" or "65|0000".
  std::string RegistroReducao(const char* qual);
  // The lines of a reading sent to the port.
  std::vector<std::string> LinhasRelatorio(const std::string& resposta);
  // The maker's library, bound once per driver.
  struct Biblioteca;
  std::shared_ptr<Biblioteca> dll_;
  void CarregaFuncoesDLL();
  void AbrePortaDLL();
  // One library run: the port handed over, SWC.INI written, the work, the port closed and
  // the driver as active as it was, also on failure.
  void ExecutaDLL(const std::function<void()>& trabalho, bool ignoraRestauracao = false);
};

}  // namespace devices::ecf
