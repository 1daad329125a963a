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

  // departs: only a serial port, and the command set is found by which identification query the printer answers
  void Ativar() override;
  // The readers' rows of the printer's set: "MFD", "FS2000", "FS345", "FS315" (FS-345 firmware up to 344).
  // departs: the set is known only after detection (model register 082 answered, else 1B C3's header)
  std::string ConjuntoLeitores() const override;
  // departs: warning 40 and codes 35 and 99 are sent again up to ten times, each try logged
  std::string EnviaComando_ECF(const std::string& cmd) override;
  // departs: an answer ends at the CR after its colon, a serial reading only at FF CR
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  // departs: polled with the set's status command outside the command path, six silent reads at most
  bool VerificaFimImpressao(TDateTime& tempoLimite) override;
  // departs: registers exist only on the MFD; the answer is taken by its echo, asked up to three times
  std::string RetornaInfoECF(const std::string& registrador) override;

  // departs: detection: a model query with a 1 s time-out and no retries, then 1B C3's header names the older sets
  std::string GetNumVersao() override;
  // departs: the model name found at detection stands; register 081 only when detection named none
  std::string GetSubModeloECF() override;
  // departs: the state comes from the open document first (registers 056/057 or a letter), then the digits
  TOrviECFEstado GetEstado() override;
  void ComutaOnLine();
  // departs: the COO the opening answer brought while a coupon is open; the FS-345 counts one ahead while one is open
  std::string GetNumCupom() override;
  // departs: the MFD keeps the subtotal its answers brought; the FS-315's has 21 digits
  double GetSubtotal() override;
  // departs: the older sets keep none: the subtotal less what is left to pay
  double GetTotalPago() override;
  // departs: the older sets' moment is an answer's last twelve digits, the century today's
  TDateTime GetDataHora() override;
  // departs: the FS-345 names its user by the first slot it does not know, asked one by one
  std::string GetUsuarioAtual() override;
  // departs: the older sets' moment is 1B DD's last twelve digits however long the answer, the century today's
  TDateTime GetDataHoraSB() override;
  // departs: 01/01/2000 is no movement yet; the FS-345's ddmmyy takes today's century, a refusal no date
  TDateTime GetDataMovimento() override;
  // departs: the CCF the opening answer brought; the older sets count none apart from the COO
  std::string GetNumCCF() override;
  // departs: one answer (register 140) fills the whole Z record, its rates, receipts and reports by their tables' order
  std::string GetDadosUltimaReducaoZ() override;
  // departs: register 027 is the day before's last COO: the first is one more
  std::string GetNumCOOInicial() override;
  // departs: the item the sale's answer brought stands over register 058
  int GetNumUltItem() override;
  // departs: FS-345 configuration place 6 read once, a short answer kept as off (a kept reader row keeps only what it read)
  bool GetArredonda() override;
  // departs: the MFD's twelve non-taxed totalizers are fixed names, not read from the printer
  void CarregaTotalizadoresNaoTributados() override;
  // departs: a list whose totals come 13 digits each from 209 of register 003, one per totalizer loaded
  void LerTotaisTotalizadoresNaoTributados() override;
  // The 1B F4 answer of the FS-345 set (counters and totals), kept until totals change.
  std::string LeRetorno244();

  // departs: a list: MFD 16 places of 5 (kind, rate) up to the last rate set; older sets a letter per rate, lower case for a service
  void CarregaAliquotas() override;
  // departs: the rate code is rewritten for the set ("T05" -> "T05", F1 -> 17 on the MFD, "F " on the older sets)
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  using TOrviECFClass::AchaICMSAliquota;
  // departs: forms, receipts and the FS-345 linked receipts come in one answer (two registers on the MFD), at places per set
  void CarregaFormasPagamento() override;
  // departs: a list's totals: register 003 by 13 on the MFD, 1B F0 by 14 from 92 on the FS-345
  void LerTotaisAliquota() override;
  // departs: one indexed register read per form and receipt on the MFD; older sets by places of one answer
  void LerTotaisFormaPagamento() override;
  // departs: the sum of the receipts' totals, the linked ones from the FS-345's list of their own
  double GetTotalNaoFiscal() override;
  // departs: only the older sets have needles; levels below 3 go as light, the others as strong
  void ImpactoAgulhas(int nivelForca) override;
  // departs: register 113 says whether the printer cuts; the FS-700L cuts only partially, later models take 01 for a full cut
  void CortaPapel(bool corteParcial) override;
  // departs: allowed only on some models and firmware; the answer's text lies between its fields and its end
  bool DecodificaTexto(char operacao, const std::string& texto, std::string& resposta) override;
  // departs: refused on the FS-2000, an existing rate refused and a free place sought on the MFD, the rates read back
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  // departs: a list from two registers (128 names by 15, 044 counters by 4), MFD only
  void CarregaRelatoriosGerenciais() override;
  // departs: an existing name refused, the first free place from 2 sought, the table read back
  void ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) override;
  // departs: a free place sought (a number on the MFD, a letter on the FS-345), and the FS-345's linked receipt programmed with the form
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  // departs: a free place from 3 on the MFD; the FS-345 takes a kind (V, +, -) and checks its own list for linked ones
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo, const std::string& posicao) override;
  // The FS-345 linked receipts (loaded with the payment forms).
  TOrviECFComprovantesNaoFiscais& ComprovantesNaoFiscaisVinculado();
  TOrviECFComprovanteNaoFiscal* AchaCNFVincDescricao(const std::string& descricao);
  TOrviECFComprovanteNaoFiscal* AchaCNFVincIndice(const std::string& indice);
  // departs: the MFD's opening answer brings the COO and CCF the driver keeps; pre-sale mode is switched on newer models
  void AbreCupom() override;
  // departs: the item's command, its quantity's form and its discount's kind depend on the set, model and firmware
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaICMS, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  // departs: MFD only; by amount or percentage, a different layout each
  void DescontoAcrescimoItemAnterior(double valorDescontoAcrescimo, const std::string& descontoAcrescimo,
                                     const std::string& tipoDescontoAcrescimo, int numItem) override;
  // departs: the subtotal the MFD's answer brings is kept, and the amount to pay starts from it
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  // departs: the MFD's answer brings what is left to pay, signed; the older sets' is counted down by the driver
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  // departs: the consumer not yet printed goes first (its failure does not stop the closing), lines get CR LF, a bitmap before them
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  // departs: the MFD reverses the linked receipts after the last fiscal document first, then closes what is left open
  void CancelaCupom(int numCOOCancelar) override;
  // departs: closes only what the printer says is open (register 056, or the set's state letter)
  void FechaRelatorio() override;
  // departs: the bitmap index (refused above 5, dropped when the text has a bar code) goes as ESC B n before the
  // text, whose lines get CR LF and which is cut at 619; the older sets close nothing but end the payment
  void FechaNaoFiscal(const std::string& observacao, int indiceBMP) override;
  // departs: the bitmap index is checked first; the older sets take the base's receipt
  void Sangria(double valor, const std::string& obs, const std::string& descricaoCNF, const std::string& descricaoFPG,
               int indiceBMP) override;
  // departs: the bitmap index is checked first; the older sets take the base's receipt
  void Suprimento(double valor, const std::string& obs, const std::string& descricaoCNF,
                  const std::string& descricaoFPG, int indiceBMP) override;
  // departs: on the MFD an open coupon (extended 078) is cancelled and the Z tried once more
  void ReducaoZ(TDateTime dataHora) override;
  // departs: the MFD checks the report is programmed; the older sets open the one report they have
  void AbreRelatorioGerencial(int indice) override;
  // departs: the MFD takes blocks of 620 at most cut at a line feed, a time-out by their lines; the older sets a line each
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  // departs: a form letter becomes its number on the MFD; the FS-345 finds the linked receipt by code or by the form's name
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  // departs: the reading comes down the line up to FF CR, its print controls taken out
  void LeituraXSerial(std::vector<std::string>& linhas) override;
  // departs: the time-out is 20 s and 2 s for each whole day between the two moments; a row adds 1 s a calendar day
  void LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool simplificada) override;
  // departs: each end goes as six digits that drop a sign and keep a wider number's first six (formats refuse both);
  // the time-out is 20 s and 2 s a Z
  void LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada) override;
  // departs: the reading comes down the line up to FF CR; the time-out grows with the range
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  // departs: the reading comes down the line up to FF CR; the time-out grows with the range
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  // departs: the reading comes down the line up to FF CR, the documents as a filter of 31 flags
  void LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                        const TOrviECFTipoDocumentoSet& documentos) override;
  // departs: the reading comes down the line up to FF CR, the documents as a filter of 31 flags
  void LeituraMFDSerial(int cooInicial, int cooFinal, std::vector<std::string>& linhas,
                        const TOrviECFTipoDocumentoSet& documentos) override;
  // departs: the lines go to the printer and to the maker's library for its files
  void IdentificaPAF(const std::string& nomeVersao, const std::string& md5) override;
  // departs: the printer's own print-control bytes for each tag (tags.cpp)
  std::string TraduzirTag(const std::string& tag) override;
  // departs: bar codes as the printer's own commands (tags.cpp)
  std::string TraduzirTagBloco(const std::string& tag, const std::string& conteudo) override;
  // departs: a command per field with the operator asked between them (position, print, remove, endorse)
  void ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido, const std::string& cidade,
                     TDateTime data, const std::string& observacao) override;
  // 31 characters "0"/"1": the first 18 say which document kinds are in the set.
  static std::string MontaFiltroDocumentos(const TOrviECFTipoDocumentoSet& documentos);
  // The text of a serial reading without the printer's print-control sequences.
  static std::string RemoveComandosImpressao(std::string texto);
  int NumUltimoItem() const { return fsNumUltimoItem_; }
  double TotalAPagar() const { return fsTotalAPagar_; }
  // FS-345 quantity text: fitted to the width by rounding, with the given separator.
  static std::string QuantidadeFS345(double qtd, int largura, const std::string& separador);

  // Files through DarumaFrameWork.dll (darumafw.cpp): the library takes the port for the call.
  // departs: the maker's library does it, taking the port for the call
  void EspelhoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos) override;
  // departs: the maker's library does it, taking the port for the call
  void EspelhoMFD_DLL(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos) override;
  // departs: the maker's library does it, taking the port for the call
  void ArquivoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos, TOrviECFFinalizaArqMFD finalidade) override;
  // departs: the maker's library does it, taking the port for the call
  void ArquivoMFD_DLL(int contInicial, int contFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos, TOrviECFFinalizaArqMFD finalidade,
                      TOrviECFTipoContador tipoContador) override;
  // departs: the maker's library does it, taking the port for the call
  void ArquivoMF_Binario_DLL(const std::string& nomeArquivo) override;
  // departs: the maker's library does it, taking the port for the call
  void ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD tipo, const std::string& nomeArquivo,
                              const std::string& stringInicial, const std::string& stringFinal) override;
  // departs: the maker's library does it, taking the port for the call
  void PafMF_GerarCAT52(TDateTime dataInicial, TDateTime dataFinal, const std::string& dirArquivos,
                        const std::string& numeroSerie) override;
  // departs: the maker's library does it, taking the port for the call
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
  // departs: a register's answer is taken by its echo, asked up to three times (RetornaInfoECF);
  // the FS-345 counters' answer (1B F4) is kept until an operation changes the totals.
  std::string LeOrigem(const TOrviECFLeitor& l) override;
  // departs: the COO, the subtotal and the FS-345 counters are kept from other commands' answers (the
  // coupon's opening and subtotal, 1B F4) and the rounding switch with a short answer kept as off, none by a reader row
  void Esquece(const std::string& nome) override;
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
  // `comando`: the description's command of a reading sent down the line.
  void LeituraSerial(const std::string& comando, const TOrviECFValores& valores, int timeOut,
                     std::vector<std::string>& linhas);
  // The fiscal memory's reading of the set, printed or sent down the line.
  void LeituraMFImpressa(const std::string& faixa, bool simplificada, int timeOut);
  void LeituraMFSerial(const std::string& faixa, bool simplificada, int timeOut, std::vector<std::string>& linhas);

  std::string fsNumVersao_, fsUsuarioAtual_, fsNumCupom_, fsNumCCF_, fsSubModeloECF_;
  int fsNumUltimoItem_ = 0;
  std::unique_ptr<TOrviECFComprovantesNaoFiscais> fsCNFVinc_;
  double fsSubTotal_ = 0;
  char fsArredonda_ = ' ', fsTipoRel_ = ' ';
  TOrviModelosDaruma fsModeloDaruma_ = TOrviModelosDaruma::fsIndefinido;
  int fsErro_ = 0, fsErroSTD_ = 0, fsCodAviso_ = 0;
};

}  // namespace devices::ecf
