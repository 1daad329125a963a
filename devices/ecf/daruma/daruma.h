#pragma once
// TOrviECFDaruma: the Daruma fiscal printers and their three command sets (MFD, FS-2000,
// FS-345). The model row is the description ProtocoloDaruma(); the exchange departs from
// the generic driver: a command ends with CR or (FS and GS 06 commands) with an XOR byte
// and a NUL filler, the answer is the text from its colon to the last CR, the error
// fields sit at fixed places of it, and a few codes are tried again up to ten times.
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloDaruma();

enum class TOrviModelosDaruma {
  fs315, fs345, fs2000, fs600, fs2100T, fs600USB, fs700L, fs700H, fs700M, fsMACH1, fsMACH2, fsMACH3, fsIndefinido
};

// The driver's error texts (any other code: "Erro retornado pelo ECF: NN").
std::string DescricaoErroDaruma(int codigo);
// The extended error texts (1 to 301; any other code: "Erro não documentado").
std::string DescricaoErroEstendido(int codigo);
// The maker's reason codes (any other code: "Erro não catalogado!").
std::string DescricaoErroFabricanteDaruma(int codigo);

class TOrviECFDaruma : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFDaruma(platform::device::TOrviDevice* device);

  // CR after a plain command; the XOR byte after an FS or GS 06 command, and a NUL after
  // an FS command whose XOR is ESC, FS or GS.
  static std::string PreparaComando(const std::string& cmd);
  // From the last colon of the first run of colons to the end, when a CR follows it.
  static std::string ExtraiResposta(const std::string& recebido);

  void Ativar() override;
  // The MFD's register readers are rows of the description; the older sets read its constants.
  std::string ConjuntoLeitores() const override { return mfd_ ? "MFD" : ""; }
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  bool VerificaFimImpressao(TDateTime& tempoLimite) override;
  std::string RetornaInfoECF(const std::string& registrador) override;

  std::string GetNumVersao() override;
  std::string GetSubModeloECF() override;
  TOrviECFEstado GetEstado() override;
  bool GetGavetaAberta() override;
  bool GetPoucoPapel() override;
  void ComutaOnLine();
  // The decimals are the printer's own (read at detection); callers cannot change them.
  void SetDecimaisPreco(int) override {}
  void SetDecimaisQtd(int) override {}
  std::string GetNumCupom() override;
  double GetSubtotal() override;
  double GetTotalPago() override;
  TDateTime GetDataHora() override;
  std::string GetNumECF() override;
  std::string GetNumLoja() override;
  std::string GetNumSerie() override;
  std::string GetCNPJ() override;
  std::string GetIE() override;
  std::string GetIM() override;
  std::string GetCliche() override;
  std::string GetUsuarioAtual() override;
  TDateTime GetDataHoraSB() override;
  TDateTime GetDataMovimento() override;
  TDateTime GetDataHoraUltimaReducaoZ() override;
  double GetGrandeTotal() override;
  std::string GetNumCRO() override;
  std::string GetNumCCF() override;
  std::string GetNumGNF() override;
  std::string GetNumCRZ() override;
  double GetVendaBruta() override;
  double GetTotalTroco() override;
  double GetTotalAcrescimos() override;
  double GetTotalCancelamentos() override;
  double GetTotalDescontos() override;
  std::string GetDadosUltimaReducaoZ() override;
  double GetTotalSubstituicaoTributaria() override;
  double GetTotalNaoTributado() override;
  double GetTotalIsencao() override;
  double GetTotalIsencaoISSQN() override;
  double GetTotalNaoTributadoISSQN() override;
  double GetTotalSubstituicaoTributariaISSQN() override;
  std::string GetNumCOOInicial() override;
  int GetNumUltItem() override;
  bool GetHorarioVerao() override;
  bool GetArredonda() override;
  void CarregaTotalizadoresNaoTributados() override;
  void LerTotaisTotalizadoresNaoTributados() override;
  // The 1B F4 answer of the FS-345 set (counters and totals), kept until totals change.
  std::string LeRetorno244();

  void CarregaAliquotas() override;
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  using TOrviECFClass::AchaICMSAliquota;
  void CarregaFormasPagamento() override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisAliquota() override;
  void LerTotaisFormaPagamento() override;
  void LerTotaisComprovanteNaoFiscal() override { LerTotaisFormaPagamento(); }
  double GetTotalNaoFiscal() override;
  void MudaHorarioVerao() override;
  void MudaHorarioVerao(bool horarioVerao) override;
  void MudaArredondamento(bool arredonda) override;
  void ImpactoAgulhas(int nivelForca) override;
  void SegundaViaVinculado() override;
  void ReimpressaoVinculado() override;
  void IdentificaOperador(const std::string& nome) override;
  void CortaPapel(bool corteParcial) override;
  bool DecodificaTexto(char operacao, const std::string& texto, std::string& resposta) override;
  void LerTotaisRelatoriosGerenciais() override { CarregaRelatoriosGerenciais(); }
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  void CarregaRelatoriosGerenciais() override;
  void ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) override;
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo, const std::string& posicao) override;
  // The FS-345 linked receipts (loaded with the payment forms).
  TOrviECFComprovantesNaoFiscais& ComprovantesNaoFiscaisVinculado();
  TOrviECFComprovanteNaoFiscal* AchaCNFVincDescricao(const std::string& descricao);
  TOrviECFComprovanteNaoFiscal* AchaCNFVincIndice(const std::string& indice);
  void AbreCupom() override;
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaICMS, double qtd,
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
  void CancelaItemVendido(int numItem) override;
  void FechaRelatorio() override;
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  void SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string& mensagemRodape) override;
  void EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                bool imprimeVinculado) override;
  void FechaNaoFiscal(const std::string& observacao, int indiceBMP) override;
  void CancelaNaoFiscal() override;
  void CancelaItemNaoFiscal(int item) override;
  void Sangria(double valor, const std::string& obs, const std::string& descricaoCNF, const std::string& descricaoFPG,
               int indiceBMP) override;
  void Suprimento(double valor, const std::string& obs, const std::string& descricaoCNF,
                  const std::string& descricaoFPG, int indiceBMP) override;
  void AbreGaveta() override;
  void LeituraX() override;
  void ReducaoZ(TDateTime dataHora) override;
  void AbreRelatorioGerencial(int indice) override;
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  void LinhaCupomVinculado(const std::string& linha) override { LinhaRelatorioGerencial(linha, 0); }
  void LeituraXSerial(std::vector<std::string>& linhas) override;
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
  void IdentificaPAF(const std::string& nomeVersao, const std::string& md5) override;
  std::string TraduzirTag(const std::string& tag) override;
  std::string TraduzirTagBloco(const std::string& tag, const std::string& conteudo) override;
  void ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido, const std::string& cidade,
                     TDateTime data, const std::string& observacao) override;
  void CancelaImpressaoCheque() override;
  // 31 characters "0"/"1": the first 18 say which document kinds are in the set.
  static std::string MontaFiltroDocumentos(const TOrviECFTipoDocumentoSet& documentos);
  // The text of a serial reading without the printer's print-control sequences.
  static std::string RemoveComandosImpressao(std::string texto);
  int NumUltimoItem() const { return fsNumUltimoItem_; }
  double TotalAPagar() const { return fsTotalAPagar_; }
  // FS-345 quantity text: fitted to the width by rounding, with the given separator.
  static std::string QuantidadeFS345(double qtd, int largura, const std::string& separador);

  // Files through DarumaFrameWork.dll (darumafw.cpp): the library takes the port for the call.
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
                        const std::string& numeroSerie) override;
  void ProgramarBitmapPromocional(int indice, const std::string& pathArquivo, TOrviAlinhamento alinhamento) override;
  static std::string DescricaoRetornoDLL(int codigo);
  // Set when the driver works for the ESC/ECF driver (SCU on, reports on line).
  bool ProtocoloUnico = false;

  TOrviModelosDaruma ModeloDaruma() const { return fsModeloDaruma_; }
  bool ConjuntoFS2000() const { return !mfd_ && fsNumVersao_ == "2000"; }
  bool ConjuntoFS345() const { return !mfd_ && fsNumVersao_ != "2000"; }
  int Erro() const { return fsErro_; }
  int ErroSTD() const { return fsErroSTD_; }
  int CodAviso() const { return fsCodAviso_; }

 protected:
  // departs: a register's answer is taken by its echo, asked up to three times (RetornaInfoECF).
  std::string LeOrigem(const TOrviECFLeitor& l) override;
  bool fsEmPagamento_ = false;
  double fsTotalAPagar_ = -987654;
  std::string fsRet244_;
  bool fsEsperaFFCR_ = false;
  void ZeraPagamento();

 private:
  struct Biblioteca;
  std::shared_ptr<Biblioteca> dll_;
  void CarregaFuncoesDLL();
  void ConfiguraDLL(const std::string& pasta);
  void DescarregaDLL();
  void ArquivoRelatorio(const std::string& relatorio, const std::string& tipo, const std::string& inicio,
                        const std::string& fim, const std::string& saida, const std::string& nomeArquivo);
  std::string ExecutaComandoDaruma(const std::string& cmd);
  int ValidaIndiceBMP(int indice, const std::string& texto);
  // `comando`: the description's command ("Sangria.MFD", "Suprimento.MFD").
  void SangriaSuprimento(const char* comando, double valor, const std::string& obs, int indiceBMP);
  // The named status command of the printer's set (its state and end of printing), and the
  // one of its drawer and paper.
  std::string StatusDoConjunto() const;
  std::string StatusDosSensores() const;
  // The suffix of the description's commands for this printer's set: ".MFD", ".FS2000", ".FS345".
  std::string Conjunto() const;
  bool FS345Novo() const;
  double TotalF0(std::size_t de);
  double SomaNaoTributados(const std::string& indice);
  // `comando`: the description's command of a reading sent down the line.
  void LeituraSerial(const std::string& comando, const TOrviECFValores& valores, int timeOut,
                     std::vector<std::string>& linhas);
  // The fiscal memory's reading of the set, printed or sent down the line.
  void LeituraMFImpressa(const std::string& faixa, bool simplificada, int timeOut);
  void LeituraMFSerial(const std::string& faixa, bool simplificada, int timeOut, std::vector<std::string>& linhas);

  std::string fsNumVersao_, fsNumECF_, fsNumLoja_, fsUsuarioAtual_, fsNumCupom_, fsNumCCF_, fsSubModeloECF_, fsNumCRO_;
  int fsNumUltimoItem_ = 0;
  std::unique_ptr<TOrviECFComprovantesNaoFiscais> fsCNFVinc_;
  double fsSubTotal_ = 0;
  char fsArredonda_ = ' ', fsTipoRel_ = ' ';
  TOrviModelosDaruma fsModeloDaruma_ = TOrviModelosDaruma::fsIndefinido;
  int fsErro_ = 0, fsErroSTD_ = 0, fsCodAviso_ = 0;
};

}  // namespace devices::ecf
