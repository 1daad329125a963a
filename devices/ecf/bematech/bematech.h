#pragma once
// TOrviECFBematech: the Bematech fiscal printers. The model row, the frame, the commands
// with their answer lengths, the register table and the ST3 error texts are the description
// ProtocoloBematech() (descricao_bematech.cpp); the driver departs from the generic one
// where the table cannot say it: every command is acknowledged by one byte before its
// answer, the answer has no frame (data then ST1 ST2, plus ST3 on the FS protocol), the
// prefix (ESC or FS) is found at activation, and several operations depend on the firmware.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devices/ecf/driver/cheque.h"
#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloBematech();

// The texts of the status bits (bit 0 first) and of the FS protocol's error numbers.
const std::vector<std::string>& MensagensST1Bematech();
const std::vector<std::string>& MensagensST2Bematech();
const std::vector<std::string>& MensagensST3Bematech();  // 219 entries, 0 to 218

// Register number -> answer bytes and whether they come as BCD.
struct TOrviBematechRegistro {
  int Bytes = 2;
  bool BCD = true;
};
TOrviBematechRegistro RegistroBematech(int numero);
// Each byte as two digits, high half first; halves 10-15 as the characters ':' to '?'.
std::string BcdParaTexto(const std::string& bytes);

class TOrviECFBematech : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFBematech(platform::device::TOrviDevice* device);

  // departs: the prefix (FS, else ESC) is found by which one the printer acknowledges, and the
  // columns by the serial's maker code.
  void Ativar() override;
  // departs: one acknowledgement byte before an unframed answer (data, ST1 ST2, plus ST3 on FS).
  std::string EnviaComando_ECF(const std::string& cmd) override;
  // departs: the answer's end is its row's byte count plus the status bytes, or an ETX with a
  // second's silence after it.
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  // departs: the end of printing is a status request answered by ACK then ST1 ST2, ten misses failing.
  bool VerificaFimImpressao(TDateTime& tempoLimite) override;
  // departs: a register's length and BCD coding are its own (RegistroBematech), its number as text.
  std::string RetornaInfoECF(const std::string& registrador) override;

  // The last exchange.
  int ACK() const { return fsACK_; }
  int ST1() const { return fsST1_; }
  int ST2() const { return fsST2_; }
  int ST3() const { return fsST3_; }
  bool ProtocoloFS() const { return fs25MFD_; }
  // Only the protocol's ACK: 255 is what a wrong speed turns a reply into.
  static bool ACKValido(int b) { return b == 6; }
  // STX, length and sum (16 bits, low first) around the command with its ESC or FS prefix.
  std::string PreparaComando(const std::string& cmd) const { return Quadro(cmd, fs25MFD_); }
  static std::string Quadro(const std::string& cmd, bool protocoloFS);

  // The readers the table cannot carry (the others are rows of the description):
  // departs: the state is register 17's bits, then more registers on MFD thermal printers.
  TOrviECFEstado GetEstado() override;
  // departs: reading the version also finds the protocol (FS or ESC) and the MFD thermal kind.
  std::string GetNumVersao() override;
  // departs: register 40 on the FS protocol (register 0 when it fails or on ESC).
  std::string GetNumSerie() override;
  // departs: the COO command's 3-byte answer is BCD (reader rows read a named command's bytes as
  // they come).
  std::string GetNumCupom() override;
  // departs: FS only; the version's reading keeps characters 16-35 of register 60, the whole
  // register trimmed is read only when that left nothing.
  std::string GetSubModeloECF() override;
  // departs: the text is the one IdentificaPAF last sent, kept by the driver, not read from the printer.
  std::string GetPAF() override { return fsPAF_; }
  // departs: register 23's BCD ddmmyyhhnnss with the year always 20yy (a reader's mask puts yy
  // from 50 in the 1900s); zeros or an impossible date read 0.
  TDateTime GetDataHora() override;
  // departs: register 27's BCD ddmmyy, the year always 20yy; "000000" reads 0.
  TDateTime GetDataMovimento() override;
  // departs: register 26's BCD ddmmyyhhnnss, the year always 20yy; "000000" reads 0.
  TDateTime GetDataHoraUltimaReducaoZ() override;
  // departs: the last Z's BCD record ("X" on MFD, ">7" else) is placed into the tables read first:
  // each rate's total by its place, the totalisers' by their number with withdrawal and supply
  // first, the reports' counters in order; on ESC the CRO and CRZ come from their registers.
  std::string GetDadosUltimaReducaoZ() override;
  // departs: the grand total less the ">7" record's (BCD), taken only when the record is long
  // enough to hold its COO (a refusal counts 0); the COO's next number is kept for GetNumCOOInicial.
  double GetVendaBruta() override;
  // departs: MFD printers in a coupon have registers 65 / 66; the others take the subtotal command.
  double GetSubtotal() override;
  // departs: register 22, or the driver's own count when it is not a number.
  double GetTotalPago() override;
  // departs: from register 72 and the COO on MFD printers, else the last Z's COO.
  std::string GetNumCOOInicial() override;
  // departs: bit 6 of ST1 of the last answer; the answer is unframed, so ST1 is the driver's
  // own (the engine's status bytes are not filled).
  bool GetPoucoPapel() override { return (fsST1_ & 0x40) != 0; }
  // departs: 0 unless GetEstado() reads free, then the base's software-house moment.
  TDateTime GetDataHoraSB() override;
  // departs: FS register 42; on ESC the first 18 characters of register 2 once its blanks are
  // trimmed (a reader's Posicao counts on the answer as it came, blanks and all).
  std::string GetCNPJ() override;
  // departs: FS register 43; on ESC the second 18 characters of register 2 once its blanks are trimmed.
  std::string GetIE() override;
  // departs: FS register 44; on ESC the third 18 characters of register 2 once its blanks are trimmed.
  std::string GetIM() override;
  // departs: the change total is BCD digits (four implied decimals) of register 32, asked with an
  // 8 s time-out; reader rows read a named command's bytes as they come, not as BCD.
  double GetTotalTroco() override;

  // departs: the rates are BCD digits counted up to the last non-zero one, the ISS kind a bit of
  // register 29 per rate.
  void CarregaAliquotas() override;
  // departs: "Tn" takes two digits, and F, I, N go back as "FF"/"SF" style codes the printer wants.
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  using TOrviECFClass::AchaICMSAliquota;
  // departs: the table is read back from the printer after programming.
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  // departs: FS keeps 20 forms with two decimals, ESC 50 with four; the index is the record's
  // place, free records skipped, the linked flag a "U" on FS and any form but the first on ESC.
  void CarregaFormasPagamento() override;
  // departs: the rates' totals are BCD records of the partial totals, kept until a document step.
  void LerTotaisAliquota() override;
  // departs: the printer answers the new form's index, which joins the driver's list.
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  // departs: on ESC a form is found by programming it (the printer gives the index of a known one).
  TOrviECFFormaPagamento* AchaFPGDescricao(const std::string& descricao, bool buscaExata = false,
                                           bool ignorarCase = true, bool ignorarAcentos = false) override;
  // departs: MFD printers only, 30 records, a free one marked FF, its counter in BCD.
  void CarregaRelatoriosGerenciais() override;
  // departs: the place is the first free one from 2 to 30 when none is given; read back after.
  void ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) override;
  // departs: BCD records, then withdrawal and supply put first from the partial totals and (FS) a
  // counters command.
  void CarregaComprovantesNaoFiscais() override;
  // departs: the place is the next free one when none is given, and joins the driver's list.
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo, const std::string& posicao) override;

  // departs: the answer, up to ETX, is split into lines with its NUL bytes kept (the operations
  // table's reading turns them into blanks).
  void LeituraXSerial(std::vector<std::string>& linhas) override;
  // departs: the time-out is half the range's days plus 30 s, and the answer comes as lines.
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  // departs: the time-out is half the range of reductions plus 30 s, and the answer comes as lines.
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  // departs: the time-out is half the range's days plus 30 s, and the answer comes as lines.
  void LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                        const TOrviECFTipoDocumentoSet& documentos) override;
  // departs: the time-out is twice the COO range plus 30 s, the user number of register 11 goes
  // with the range, and the answer comes as lines.
  void LeituraMFDSerial(int cooInicial, int cooFinal, std::vector<std::string>& linhas,
                        const TOrviECFTipoDocumentoSet& documentos) override;

  // departs: the command is chosen by how much of the consumer is given (and the protocol),
  // and the consumer is marked sent.
  void AbreCupom() override;
  // departs: the ticket's kind is checked (0-8), and date and hour go from one moment.
  void AbreBilhetePassagem(const std::string& origem, const std::string& destino, const std::string& linha,
                           const std::string& agencia, TDateTime dataHora, const std::string& poltrona,
                           const std::string& plataforma, TOrviECFTipoBilhete tipo, const std::string& ufDestino,
                           const std::string& passageiroRG, const std::string& passageiroNome,
                           const std::string& passageiroEnd) override;
  // departs: the item's form and its fields' widths follow the firmware, the price's decimals
  // and the discount's kind; a refused rounding item is sent again in the older form.
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaICMS, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  // departs: quantity and price carry the item's own decimals, and a CEST goes after the item
  // in a second command naming the item's number.
  void VendeItemEx(const TOrviECFItemEx& item) override;
  // departs: FS printers only; the command is chosen by percent or value, the item by default the last.
  void DescontoAcrescimoItemAnterior(double valorDescontoAcrescimo, const std::string& descontoAcrescimo,
                                     const std::string& tipoDescontoAcrescimo, int numItem) override;
  // departs: the sign of the amount becomes the letter "d" or "a"; the kept partial totals are dropped.
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  // departs: the driver sums the payments (register 22 may not be a number).
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  // departs: the closing text carries the consumer not yet sent and the operator, cut to 492.
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  // departs: by register 17 (and 65 on FS) an open linked receipt is closed, or an empty coupon
  // given an item, before the cancel; a report left open is closed after it.
  void CancelaCupom(int numCOOCancelar) override;
  // departs: on ESC one command with the form's text; on FS the engine's several commands.
  void NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                         const std::string& obs, int indiceBMP) override;
  // departs: FS only, the command chosen by how much of the consumer is given; ESC sends nothing.
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;
  // departs: on FS "SA"/"SU" become 29/30; on ESC the one item is kept for the closing's single command.
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  // departs: on ESC the discount is added to the kept item; on FS the sign becomes "d"/"a".
  void SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string& mensagemRodape) override;
  // departs: on ESC the form is kept for the closing's single command.
  void EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                bool imprimeVinculado) override;
  // departs: on ESC the kept item, form and amount go now as one command.
  void FechaNaoFiscal(const std::string& observacao, int indiceBMP) override;
  // departs: FS only (ESC sends nothing); the kept partial totals are dropped.
  void CancelaNaoFiscal() override;
  // departs: thermal printers take pieces of up to 620 bytes cut at a line end, each awaited by
  // its count of lines; the others line by line.
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  // departs: with an amount (FS or firmware above 3.09) the COO form is tried first, the plain one
  // after a refusal; the form goes by its text.
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  // departs: thermal printers take pieces of up to 620 bytes cut at a line end, each awaited by
  // its count of lines, under the linked receipt's command; the others line by line.
  void LinhaCupomVinculado(const std::string& linha) override;
  // departs: on MFD printers the cut is an escape sequence inside a report, the base's after a refusal.
  void CortaPapel(bool corteParcial) override;
  // departs: after the printer's own correction a coupon left open is opened and cancelled.
  void CorrigeEstadoErro(bool reducao) override;
  // departs: the bank's layout comes from the cheque models, the city right-aligned in 27.
  void ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido, const std::string& cidade,
                     TDateTime data, const std::string& observacao) override;
  // departs: no moment given sends the bare command (the generic operation sends the clock's now);
  // a moment goes in the command that also sets the clock.
  void ReducaoZ(TDateTime dataHora) override;
  // departs: on MFD a report by index (checked in the table), else the X-reading report.
  void AbreRelatorioGerencial(int indice) override;
  // departs: refused on FS and before firmware 3.10, the level kept within 1-3.
  void ImpactoAgulhas(int nivelForca) override;
  // departs: after the command, md5 and name blank-filled to 42 each are kept for GetPAF.
  void IdentificaPAF(const std::string& nomeVersao, const std::string& md5) override;
  // departs: the formatting tags map to escape sequences by tags.cpp's table (the description has
  // no table of tags).
  std::string TraduzirTag(const std::string& tag) override;
  // departs: block tags (bar codes, QR) take the printer's settings and the content's length.
  std::string TraduzirTagBloco(const std::string& tag, const std::string& conteudo) override;

  // The memory files through the maker's library (bemafi.cpp): the port is handed to the
  // library for the call and taken back afterwards; no command of the table goes on it.
  // departs: the maker's library writes the MFD mirror of a date range while it holds the port.
  void EspelhoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos) override;
  // departs: the maker's library writes the MFD mirror of a COO range while it holds the port.
  void EspelhoMFD_DLL(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos) override;
  // departs: the maker's library writes the file of the purpose (MFD, Sintegra, SPED) while it holds
  // the port, the contributor's data checked before the port is handed over.
  void ArquivoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos, TOrviECFFinalizaArqMFD finalidade) override;
  // departs: the maker's library writes the MFD file of a COO or CRZ range while it holds the port.
  void ArquivoMFD_DLL(int contInicial, int contFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos, TOrviECFFinalizaArqMFD finalidade,
                      TOrviECFTipoContador tipoContador) override;
  // departs: the maker's library copies the fiscal memory's bytes into the file while it holds the port.
  void ArquivoMF_Binario_DLL(const std::string& nomeArquivo) override;
  // departs: the maker's library copies the MFD's bytes (whole, by dates or by COO) into the file
  // while it holds the port.
  void ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD tipo, const std::string& nomeArquivo,
                              const std::string& stringInicial, const std::string& stringFinal) override;
  // departs: the maker's library copies the MFD of the range to download.mfd, then writes one CAT 52
  // file a day from that copy, while it holds the port.
  void PafMF_GerarCAT52(TDateTime dataInicial, TDateTime dataFinal, const std::string& dirArquivos,
                        const std::string& numeroSerie) override;
  // Set when the driver works for the ESC/ECF driver ([Sistema] ProtocoloUnico=1).
  bool ProtocoloUnico = false;
  std::string UsuarioDLL();
  static std::string DescricaoRetornoDLL(int codigo);
  // The settings file of the library: its folder's file in any letter case, else BemaFi32.INI.
  std::string ArquivoINIDLL() const;

  // The closing text of a coupon (consumer not sent yet, observation, operator), cut to 492.
  std::string TextoFechamento(const std::string& observacao);

 protected:
  // departs: a register's answer length and BCD coding are its own (RegistroBematech), so a
  // reader's register is read by Registro, another command by Envia with its row's length;
  // the partial totals' BCD answer is kept until a document step.
  std::string LeOrigem(const TOrviECFLeitor& l) override;

 private:
  std::string Registro(int numero, int timeOut = 0);
  // Sends a command of the description; its answer has the row's data bytes, or `bytes`
  // (negative: up to ETX). timeOut > 0 in place of the row's.
  std::string Envia(const std::string& nome, const TOrviECFValores& valores = {}, int timeOut = 0,
                    std::optional<int> bytes = std::nullopt);
  int VersaoFirmware();
  // The variant the readers and time-outs follow: "MFD", "FS" or "ESC".
  void AjustaVariante();
  const std::string& TotalizadoresParciais();
  // A 7-byte BCD total of the partial totals, in reais, by its field in the description.
  double Parcial(const char* campo);
  void LeituraSerial(const std::string& comando, const TOrviECFValores& valores, int timeOut,
                     std::vector<std::string>& linhas);
  void ImprimeLinhas(const std::string& linha, const std::string& comando, bool relatorio);
  // Sends with the retry question off, restoring it afterwards.
  template <class F>
  auto SemRetentar(F&& f);

  int fsACK_ = 0, fsST1_ = 0, fsST2_ = 0, fsST3_ = 0;
  bool fs25MFD_ = false;
  int fsBytesResp_ = 0;
  int fsFalhasFimImpressao_ = 0;
  std::string fsProp_, fsPAF_;
  std::string fsNumVersao_, fsSubModeloECF_, fsNumCOOInicial_;
  double fsTotalPago_ = 0;
  std::string fsTotalizadoresParciais_;
  std::string fsNFCodCNF_, fsNFCodFPG_;
  double fsNFValor_ = 0;
  TOrviCHQModelos fsModelosCheque_;

  struct Biblioteca;
  std::shared_ptr<Biblioteca> dll_;
  void CarregaFuncoesDLL();
  void DescarregaDLL();
  void ConfiguraDLL(const std::string& porta, const std::string& pasta);
  void AbrePortaDLL(const std::string& pasta);
  void FechaPortaDLL(bool ativo);
  template <class F>
  void ComPortaDLL(const std::string& arquivo, bool apagar, F&& f);
  const std::string& Chave(int n) const;
};

}  // namespace devices::ecf
