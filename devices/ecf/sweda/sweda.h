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

  // departs: only a serial port carries the protocol, and the generation is read from the
  // model letter of "271" and the version of "27G" (or "27H") before anything else.
  void Ativar() override;
  // departs: the answer is text from "." to "}" with no frame; DTR (or RTS) drops while the
  // command goes, and the error is found by digits at places 4 to 6 of ".-P" and its token.
  std::string EnviaComando_ECF(const std::string& cmd) override;
  // departs: an answer ends at "}", possibly followed by CR LF, and an error answer cancels
  // the wait for the end of printing.
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  // departs: the printing has ended when the status "23" holds no "6" at places 4 to 6
  // (generation A: a "271" with a COO), after a minimum wait that follows the time-out.
  bool VerificaFimImpressao(TDateTime& tempoLimite) override;
  // departs: the state is the document's letter and name at places that move by generation,
  // weighed with the amounts after "!" and the paid amount the driver keeps.
  TOrviECFEstado GetEstado() override;
  // departs: "27G" gives the version only when its record letter is "G" ("0.3" otherwise),
  // and "271" the model letter only when its record letter is "1".
  std::string GetNumVersao() override;
  // departs: the name is looked up (SubModeloSweda) from the model letter of "271", read once at activation.
  std::string GetSubModeloECF() override { return fsSubModeloECF; }
  // departs: the printer rounds on generation A and on B with firmware 1.0 (both read at activation).
  bool GetArredonda() override { return fsArredonda; }

  // Counters, totals, dates and flags are the description's readers; these depart from
  // what a reader row can say (leituras_sweda.cpp).
  // departs: the count left is the fiscal memory's 3693 reductions minus the CRZ read.
  std::string GetNumReducoesZRestantes() override;
  // departs: the registrations are those of the last of five user blocks that holds a CNPJ.
  std::string GetCNPJ() override;
  // departs: the state registration of that same last block that holds a CNPJ.
  std::string GetIE() override;
  // departs: the city registration of that same last block that holds a CNPJ.
  std::string GetIM() override;
  // departs: the user is the number of the last of five blocks that holds a CNPJ, by its letter.
  std::string GetUsuarioAtual() override;
  // departs: five header lines joined from three answers, the first two only under ".+T".
  std::string GetCliche() override;
  // departs: an item count that is not a number is an error, not 0.
  int GetNumUltItem() override;
  // departs: the paid amount is kept by the driver within a coupon and, asked of the printer,
  // is the subtotal less the balance, only while the document's letter is "P".
  double GetTotalPago() override;
  // departs: the date counts only when the answer holds the letter "H", at a place that
  // moves with the detail memory.
  TDateTime GetDataHoraSB() override;
  // departs: a printer that does not answer gives today's date.
  TDateTime GetDataMovimento() override;
  // departs: the drawer is asked on "22" on model letter B, whatever its generation.
  bool GetGavetaAberta() override;
  // departs: asking for the paper forgets the last good answer's token first.
  bool GetPoucoPapel() override;

  // The tables (leituras_sweda.cpp).
  // departs: the rates are one text cut from a chain of "293" to "295", broken off at the
  // first answer that is not ".+T", in entries of 7 (generation A: 16) characters.
  void CarregaAliquotas() override;
  // departs: the rates' totals are one text joined from "273" to "275", 15 characters a rate.
  void LerTotaisAliquota() override;
  using TOrviECFClass::AchaICMSAliquota;
  // departs: the station's codes become the printer's ("SF" is "FS1", "T18" is "TT18").
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  // departs: the position is the first number free under both letters T and S.
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  // departs: the forms are cut from a chain of answers, and up to generation C their
  // linked-receipt flags lie in a block apart from the descriptions.
  void CarregaFormasPagamento() override;
  // departs: the forms' totals are joined from "276" and "277" (ST also "27L", padded to 16).
  void LerTotaisFormaPagamento() override;
  // departs: the printer takes its whole table again, the new form inserted at its position.
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  // departs: the names come from a chain of four answers and their counters from "27K"
  // only when the chain is whole.
  void CarregaRelatoriosGerenciais() override;
  // departs: the position is the first free from 2, and a description already there is refused.
  void ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) override;
  // departs: the names are one text from a chain of answers; a broken chain keeps the old
  // table, and the first two are indexed "A " and "B ".
  void CarregaComprovantesNaoFiscais() override;
  // departs: counters and totals are one text joined from "277" to "27E", from the third receipt on.
  void LerTotaisComprovanteNaoFiscal() override;
  // departs: a description may start with its sign ("+", "-", "&"), so it is found at place 1 or 2.
  TOrviECFComprovanteNaoFiscal* AchaCNFDescricao(const std::string& descricao, bool buscaExata = false,
                                                 bool ignorarCase = true) override;
  // departs: the printer takes its whole table again, each entry led by its sign.
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                    const std::string& posicao) override;

  // Documents, reports, readings and cheques (documentos_sweda.cpp).
  // departs: the consumer's document goes from generation B on, and the coupon is open
  // only once "28" reads "VENDAS".
  void AbreCupom() override;
  // departs: the item's total is computed here, rounded or cut as the generation does, the
  // long description taken past the 23rd character, and its discount is a second command.
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  // departs: below generation D the amount goes also as the process's decimal text "00.00".
  void DescontoAcrescimoItemAnterior(double valorDescontoAcrescimo, const std::string& descontoAcrescimo,
                                     const std::string& tipoDescontoAcrescimo, int numItem) override;
  // departs: a discount and a surcharge are two commands, the subtotal a third, and the
  // paid amount the driver keeps starts at 0.
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  // departs: below generation D one linked receipt per coupon, the print wait follows the
  // model letter, and the paid amount is polled from the printer until it shows.
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  // departs: the message goes as up to 8 lines of "0" and 40 characters, after a second's
  // pause below ST, and the coupon is closed only once "28" reads free.
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  // departs: a refused cancel is retried after paying and closing the coupon (below ST)
  // or, on ST, after reversing each linked receipt the printer names ("ESTORNAR CCD").
  void CancelaCupom(int numCOOCancelar) override;
  // departs: the receipt is opened on the group ("&") the item falls under, unless "28" shows one open.
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  // departs: subtotal and payment may fail without ending the receipt; any other failure cancels it.
  void NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                         const std::string& obs, int indiceBMP) override;
  // departs: only ST sends the X to the computer, in parts asked for with "++".
  void LeituraXSerial(std::vector<std::string>& linhas) override;
  // departs: up to D the printer needs 30 s before its status is asked, then "28" is watched for a free state.
  void ReducaoZ(TDateTime dataHora) override;
  // departs: the report is opened by its description, found in the driver's table by index.
  void AbreRelatorioGerencial(int indice) override;
  // departs: a long line goes as several, each filled to the columns.
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  // departs: a COO that is not a number goes as blanks, and the bytes are kept to reopen the next copy.
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  // departs: what closes depends on the document "28" names; D closes twice, and B 1.1
  // after a linked receipt takes an X and a clock read.
  void FechaRelatorio() override;
  // departs: 0 lines means the lines between coupons, and at most 9 go.
  void PulaLinhas(int numLinhas = 0) override;
  // departs: below C the copies go in one report, fed and cut between them.
  void ListaRelatorioGerencial(const std::vector<std::string>& relatorio, int vias, int indice) override;
  // departs: below C each copy is reopened with the kept bytes, and all close at the end.
  void ListaCupomVinculado(const std::vector<std::string>& relatorio, int vias) override;
  // departs: the time-out grows by the reductions read either way round, where a row adds the
  // final less the first (less than the command's own for a reversed range).
  void LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada) override;
  using TOrviECFProtocoloClass::LeituraMemoriaFiscal;  // by dates: the table's row
  // departs: the reading comes to the computer in parts asked for with "++" until ".]}".
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  // departs: the reading comes to the computer in parts asked for with "++" until ".]}".
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  // departs: only ST has the memory; it comes in parts asked for with "++", then a pause.
  void LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                        const TOrviECFTipoDocumentoSet& documentos) override;
  // departs: only ST has the memory; it comes in parts asked for with "++", then a pause.
  void LeituraMFDSerial(int cooInicial, int cooFinal, std::vector<std::string>& linhas,
                        const TOrviECFTipoDocumentoSet& documentos) override;
  // departs: the layout goes first, the cheque twice on B, then the driver waits for the
  // cheque to leave (asking the operator after 25 s).
  void ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido, const std::string& cidade,
                     TDateTime data, const std::string& observacao) override;
  // departs: only ST reads, and the code lies between ".{" and the closing brace.
  std::string LeituraCMC7() override;
  // departs: the command follows the model letter (B, C, E, H open on "21"), and a failure is ignored.
  void AbreGaveta() override;
  // departs: after the base's correction the clock is set to the computer's, a failure ignored.
  void CorrigeEstadoErro(bool reducao = true) override;

  // Memory files through CONVECF.DLL (arquivos_sweda.cpp).
  // The maker's library writes these files; it takes the port while it works.
  // departs: the library's mirror by dates, the port handed over and taken back.
  void EspelhoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos) override;
  // departs: the library's mirror by COO, the port handed over and taken back.
  void EspelhoMFD_DLL(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos) override;
  // departs: the fiscal memory is downloaded to MF.BIN first, then the library builds the file.
  void ArquivoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos, TOrviECFFinalizaArqMFD finalidade) override;
  // departs: the fiscal memory is downloaded to MF.BIN first, then the library builds the file.
  void ArquivoMFD_DLL(int contInicial, int contFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos, TOrviECFFinalizaArqMFD finalidade,
                      TOrviECFTipoContador tipoContador) override;
  // departs: the library downloads the fiscal memory's bytes to the file.
  void ArquivoMF_Binario_DLL(const std::string& nomeArquivo) override;

  // Waits up to milliseconds for one of the states; ends silently on time-out.
  void AguardaEstado(const std::set<TOrviECFEstado>& estados, int milissegundos);
  // A report the printer sends to the computer: the command, then "++" until ".]}".
  void LeRelatorioSerial(const std::string& cmd, std::vector<std::string>& linhas);
  // Drains what the line still brings, logs it and purges the port.
  void DescartaBuffer(const std::string& origem);

 protected:
  std::string fsNumVersao, fsSubModeloECF;
  char fsModeloSweda = ' ';
  bool fsArredonda = false;
  int fsVinculado = 0;
  std::string fsOldSeq;
  double fsTotalPago = -1;
  std::string fsCMDVinculado;
  TOrviECFSwedaVersao fsVersaoSweda = TOrviECFSwedaVersao::swdNenhum;
  TDateTime fsEsperaMinima = 0;
  bool fsEmVinculado = false;
  // departs: the reader rows differ by the generation read at activation ("A", "ST" ...).
  std::string ConjuntoLeitores() const override { return Variante(); }

 private:
  void Linha(bool alta);
  // Sends with the end-of-print wait and at least the seconds given.
  std::string ImprimeBytes(const std::string& cmd, int timeOut);
  // The maker's library, bound once per driver.
  struct Biblioteca;
  std::shared_ptr<Biblioteca> dll_;
  void CarregaFuncoesDLL();
  void AbrePortaDLL();
  // Hands the port to the library for the work and takes it back, also on failure.
  void ComPortaDaDLL(const std::function<void()>& trabalho, bool ignoraReativacao = false);
  void ArquivoMFD(const std::string& inicio, const std::string& fim, const std::string& nomeArquivo);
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
