#pragma once
// A fiscal-printer maker as data: the model's port and printer settings, the frame,
// the parameter formats, the command table with its answer fields, and the status and
// error tables. TOrviECFProtocoloClass (ecfprotocolo.h) reads it.
//
// Frame of a command:  Inicio [length] [sequence] code parameters Fim [checksum]
// Frame of an answer:  [ACK] Inicio [length] [sequence] status data Fim [checksum]
// The length counts the bytes from the sequence byte up to, not including, Fim; the
// checksum covers every byte after Inicio up to and including Fim (TOrviECFQuadro's
// TamanhoComChecksum and ChecksumSoCorpo change both for the makers that differ).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <platform/device/params.h>

namespace devices::ecf {

// The port and printer settings of one model.
struct TOrviECFFichaModelo {
  platform::device::THandShake HandShake = platform::device::THandShake::hsNenhum;
  int Baud = 0;  // 0: the port's default
  std::optional<platform::device::TParity> Paridade{};  // unset: the port's default
  int Colunas = 48;
  std::string ModeloStr = "Não Definido";
  std::string RFDID{};
  bool MFD = false, Termica = false, ConsumidorRodape = false;
  int PaginaDeCodigo = 0;
  int DecimaisQtd = -1, DecimaisPreco = -1;  // -1: the driver's default
  int LinhasRodape = -1;                      // footer lines the printer takes (-1: the driver's default)
  // The decimals of quantity and price are the printer's own (the driver reads them at
  // detection): a caller's SetDecimaisQtd / SetDecimaisPreco changes nothing.
  bool DecimaisDaImpressora = false;
};

// The virtual printer's row: its driver (TOrviECFVirtualClass) takes it when made.
const TOrviECFFichaModelo& FichaDoECFVirtual();

// Soma16: low byte first; Soma16Alto: high first; Soma16Hex: the low 16 bits as four upper-case hex digits.
// Soma8Complemento: the byte that brings the covered bytes' sum to 0 modulo 256.
enum class TOrviECFChecksum { Nenhum, Soma8, Soma16, Xor8, Soma16Alto, Soma16Hex, Soma8Complemento };

struct TOrviECFQuadro {
  std::string Inicio{}, Fim{};
  int BytesTamanho = 0;  // 0, 1 or 2 (low byte first)
  TOrviECFChecksum Checksum = TOrviECFChecksum::Nenhum;
  bool Sequencia = false;
  unsigned char SequenciaInicial = 0x20, SequenciaFinal = 0x7E;
  std::string ACK{}, NAK{};  // empty ACK: the printer sends no acknowledgement
  int Tentativas = 3;    // sends of a command the printer refuses with NAK
  // Makers that count the checksum bytes in the length, and that sum the command alone.
  bool TamanhoComChecksum = false;
  bool ChecksumSoCorpo = false;
  // Makers that number commands in ASCII digits: 1 up to all nines, then 1 again, the count
  // kept across activations (0: the sequence is one byte).
  int DigitosSequencia = 0;
  // > 0: the acknowledgement comes alone before the answer, awaited up to this many seconds
  // (never beyond the time-out) in reads of 1500 ms; silence, a refusal or another byte is
  // the operator's to retry (situation "LerACK", DicaRetentar after the message).
  int EsperaACK = 0;
  std::string DicaRetentar{};
  int BloqueioEnvio = 0;            // ms a write may wait on the hand-shake (0: the port's)
  bool DescartaSomaErrada = false;  // an answer with a wrong checksum is dropped, the next awaited
  bool PausaAposSucesso = false;    // IntervaloAposComando after every accepted answer
  bool ChecksumComInicio = false;   // the checksum covers Inicio too
  // Makers that put Escape before certain bytes of a field (Escapados), so a field may hold
  // the frame's own bytes; the end of a frame is then the first Fim not escaped.
  std::string Escape{}, Escapados{};
  // > 0: the length goes after the sequence and this many bytes of the command (its code),
  // and counts only the bytes after them. Commands only: the makers that use it read their
  // answers themselves.
  int TamanhoAposCodigo = 0;
  // Frames with neither an end byte nor a length: a command ends with its checksum, and an
  // answer's length is the command's (TOrviECFComando::BytesResposta), read by the maker's driver.
  bool FimPeloComando = false;
  // Frames without length or escape end wherever these bytes stand: a command holding one is
  // refused (EOrviECFCMDInvalido) rather than sent, so a text cannot end it and start another.
  std::string Reservados{};
  bool Vazio() const { return Inicio.empty() && Fim.empty() && BytesTamanho == 0; }
};

// Byte: the number as one raw byte (0-255); Curto: the number in its shortest form with the
// process's decimal separator ("0,333", "115"); Logico: on/off, as the format's Verdadeiro or Falso bytes.
enum class TOrviECFTipoParametro { Numero, Texto, Data, Byte, Curto, Logico };

// How an amount becomes the whole number of its implied decimals (1.015 at 2 places):
//   ABNT: rounded by ABNT NBR 5891 on its decimal form (102; 12.34500000001 -> 1234, within
//         the rule's tolerance of a half)
//   ParNoInteiro: the value times 10^Decimais as the double holds it, a half to the even
//                 whole (1.015 * 100 is 101.4999...: 101; 0.125 * 100 is 12.5: 12)
//   SeisCasasEPar: that product to six places first (101.5), then a half to the even whole
//                  (102; 2.665000008 -> 267, where ABNT's tolerance gives 266)
//   ComoImpresso: the double's exact value to Decimais places, an exact half to the even, as
//                 the C library prints it (1.255 is 1.25499...: 125; 10.125: 1012)
enum class TOrviECFArredondamento { ABNT, ParNoInteiro, SeisCasasEPar, ComoImpresso };

// How a value becomes bytes: numbers zero-filled on the left, with their decimals
// implied (or after SeparadorDecimal), rounded by ABNT NBR 5891 or truncated, never cut;
// texts blank-filled on the right and cut at the width (Largura 0: as they are);
// dates by Mascara ("ddmmyy").
struct TOrviECFFormato {
  TOrviECFTipoParametro Tipo = TOrviECFTipoParametro::Numero;
  int Largura = 0;
  int Decimais = 0;
  bool Trunca = false;
  char SeparadorDecimal = 0;
  std::string Mascara{};
  int Maximo = 0;  // texts of Largura 0: cut at this many bytes, never filled (0: whole)
  // Numbers: not empty, the text of a value negative or too wide (in place of the generic
  // one), "%s" the value as the station writes it, "%d" the width.
  std::string TextoNaoCabe{};
  // How a number drops the decimals beyond its own (Trunca cuts them, whatever this says).
  TOrviECFArredondamento Arredondamento{};
  // Logico: the bytes of on and of off. The value is a number (0 off, any other on) or the
  // operations' "S" / "N" ("" off too); any other text is refused.
  std::string Verdadeiro = "1", Falso = "0";
  // Numbers: a negative value goes with '-' before it (in place of being refused).
  bool ComSinal = false;
  // Numbers: not empty, the decimals are the operation's value of this name (a setting the
  // driver reads from the printer), in place of Decimais.
  std::string DecimaisDe{};
  // Numbers: a value below 0 or too wide is held to 0 or to the widest that fits, not refused.
  bool Limita = false;
  // Numbers: not 0, the value goes times this (lines as the printer's steps of paper feed).
  double Fator = 0;
  // Texts: the blanks at both ends taken off before the width or the maximum apply.
  bool Apara = false;
};

// The operations a description can carry, and the values each offers its parameters:
//   AbreCupom: documento, nome, endereco (the consumer, when identified)
//   VendeItem: codigo, descricao, aliquota, qtd, valorUnitario, valorDescontoAcrescimo,
//              unidade, tipoDescontoAcrescimo, descontoAcrescimo, departamento
//   SubtotalizaCupom: valor (without sign), descontoAcrescimo ("D" or "A"), mensagem
//   EfetuaPagamento: formaPagamento, valor, observacao, vinculado ("S" or "N"), meioPagamento
//   FechaCupom: observacao          CancelaCupom: coo          CancelaItemVendido: item
//   ReducaoZ: dataHora              Estado, LeituraX, NumCupom, NumSerie, FormasPagamento: none
// Answer fields read: NumCupom "COO", NumSerie "serie"; FormasPagamento, a list of records
// with "indice", "descricao" and, when present, "vinculado" ("S" permits a linked receipt).
enum class TOrviECFOperacao {
  Estado, AbreCupom, VendeItem, SubtotalizaCupom, EfetuaPagamento, FechaCupom, CancelaCupom, CancelaItemVendido,
  LeituraX, ReducaoZ, NumCupom, NumSerie, FormasPagamento
};
const char* NomeOperacao(TOrviECFOperacao op);

struct TOrviECFParametro {
  std::string Valor{};    // the operation's value
  std::string Formato{};  // a name of TOrviECFProtocolo::Formatos
  std::string Fixo{};     // not empty: these bytes go in this place as they are (Valor, Formato unused)
  // ---- parameters that go only sometimes
  // Not empty: the parameter goes only when the driver's variant (a generation, a firmware)
  // is one of these.
  std::vector<std::string> Variantes{};
  // A value the operation does not give sends nothing, or Ausente in its place.
  bool Opcional = false;
  std::string Ausente{};
  std::string Antes{};  // bytes before the value, when it goes
  // ---- makers whose line names each parameter ("Name=value"): the name it goes by there
  // (empty: Valor, then both the name and the value's key).
  std::string Nome{};
  // ---- the name a refused value goes by in its message (empty: Valor), for a value an
  // operation offers under another name than the caller's (PulaLinhas' avanco for linhas).
  std::string Rotulo{};
};

// A field of the answer data (0-based start).
struct TOrviECFCampo {
  std::string Nome{};
  int Inicio = 0, Tamanho = 0;
  bool Opcional = false;  // a shorter answer leaves it empty (otherwise it is a broken answer)
  bool Bruto = false;     // as the printer sent it, blanks kept
  int Passo = 0;          // > 0: the field repeats every Passo bytes (record n at Inicio + n * Passo)
  // >= 0: the field is the answer's Ordem-th (from 0) of the fields split by the protocol's
  // Separador, escapes taken off (Inicio, Tamanho and Passo unused).
  int Ordem = -1;
  // The answer's value of this name, for makers whose answers name their values ("Name=value"),
  // read by the maker's driver (Inicio, Tamanho, Passo and Ordem unused).
  bool Nomeado = false;
  // Register fields that sit after a mark whose place varies: not empty, Inicio counts from
  // the first Marco of the answer (negative: before it); an answer without Marco holds no
  // such field.
  std::string Marco{};
};

struct TOrviECFComando {
  TOrviECFOperacao Operacao{};
  std::string Codigo{};
  std::vector<TOrviECFParametro> Parametros{};
  std::vector<TOrviECFCampo> Campos{};
  int TimeOut = 0;   // seconds the printer may take (0: the port's)
  int Registro = 0;  // > 0: the data is a list of records of this length, the fields within one
  // A command beyond the operations, run by its name (Executa(nome)); Operacao is not read.
  std::string Nome{};
  // Bytes of data the answer brings, for makers whose answer has no frame (-1: up to the end byte).
  int BytesResposta = 0;
  const TOrviECFCampo* Campo(std::string_view nome) const;  // null: not among the fields
  // ---- time-outs that differ by the driver's variant: (variant, seconds) in place of TimeOut
  std::vector<std::pair<std::string, int>> TimeOutNaVariante{};
  int TimeOutDe(const std::string& variante) const;
  // The printer prints on it: the driver awaits the end of printing after the answer
  // (TOrviECFClass::AguardaImpressao), once the bytes are built.
  bool Imprime = false;
  // ---- codes that differ by the driver's variant: (variant, code) in place of Codigo
  std::vector<std::pair<std::string, std::string>> CodigoNaVariante{};
  const std::string& CodigoDe(const std::string& variante) const;
  // ---- what the driver keeps that this command makes stale, forgotten as it is sent (a
  // refused or unanswered command may have changed it too): a reader kept for the activation
  // (by NomeInformacao) or a maker's own kept answer (by its name; TOrviECFProtocoloClass::Esquece)
  std::vector<std::string> Esquece{};
  // ---- a query ahead of a slow command: that operation's command goes first, its answer
  // unused, so a dead line fails within the port's time-out and not after the printing's.
  std::optional<TOrviECFOperacao> Antes{};
  // ---- answers kept by name once the printer accepts the command: its answer fields, as the
  // printer sent them, go to the driver's RespostasComando (by the fields' names), a field the
  // answer lacks as "". A refused or unanswered command keeps nothing and forgets nothing of these.
  bool Guarda = false;
  // Guarda: the fields go only when the answer holds every one (else none goes).
  bool GuardaInteira = false;
  // Forgotten as Esquece's names are, but only once the printer accepted the command (before
  // its fields are kept): a refusal leaves them ("RespostasComando": every kept answer).
  std::vector<std::string> EsqueceAoAceitar{};
  // Guarda: the maker's TOrviECFProtocoloClass::AposGuardar runs once the fields are kept (e.g.
  // to write the kept answers to a file), told GuardaRenova (what it derives from the kept
  // answers taken again, e.g. a total a sale changes).
  bool GuardaAvisa = false, GuardaRenova = false;
};

// What a status bit says.
enum class TOrviECFSinal { SemPapel, PoucoPapel, CupomAberto, Pagamento, Relatorio, NaoFiscal, RequerZ, RequerX, Bloqueada,
                           GavetaAberta, HorarioVerao, ChequePronto, ImpressaoConcluida };
struct TOrviECFBit {
  int Byte = 0;  // index among the status bytes
  unsigned char Mascara = 0;
  TOrviECFSinal Sinal{};
};
// ---- Status as hexadecimal digits of a status command's answer: makers whose status
// command and the digits' places differ by command set give each set's command its rows.
struct TOrviECFDigitoStatus {
  int Posicao = 0;            // 1-based place of the digit in the answer data, as the manuals count
  unsigned char Mascara = 0;  // over the digit's value (0-15)
  TOrviECFSinal Sinal{};
  bool Apagado = false;       // the sign is the bit clear
};

// The exception an error code raises.
// FimDePapel: the driver's paper-end handling (the host's event, or EOrviECFSemPapel "FIM DE PAPEL").
// PoucoPapel: a notice, not an error: the host's low-paper message, and the command stands.
enum class TOrviECFClasseErro { Erro, CMDInvalido, SemResposta, SemPapel, TimeOut, NaoInicializado, Ocupado, FimDePapel, PoucoPapel };
struct TOrviECFCodigoErro {
  int Codigo = 0;
  TOrviECFClasseErro Classe = TOrviECFClasseErro::Erro;
  std::string Mensagem{};
  std::string Texto{};  // a code given as text (the row matches it instead of Codigo)
};

struct TOrviECFStatus {
  int Bytes = 0;      // status bytes at the start of every answer
  int ByteErro = -1;  // the one holding the error code (0 = none); -1: no error byte
  std::vector<TOrviECFBit> Bits{};
  std::vector<TOrviECFCodigoErro> Erros{};
  // A code missing from the table: %d the code, %s the model.
  std::string ErroDesconhecido = "Erro %d na Impressora %s";
  // The table's row for a code (null: missing).
  const TOrviECFCodigoErro* Erro(int codigo) const;

  // Makers whose result is a text code in the data: an answer whose data is exactly
  // CodigoNosDados characters carries it (CodigoSucesso: none); longer data is a success.
  int CodigoNosDados = 0;
  std::string CodigoSucesso = "00";
  // The code an answer of another command's sequence takes, and one that only ever came
  // with a wrong checksum (empty: such an answer is broken).
  std::string CodigoRespostaInvalida{};
  std::string PrefixoErro{};  // before every error text; %s the model
  const TOrviECFCodigoErro* Erro(const std::string& texto) const;
};

// A missing code's text: "%d" becomes the code and "%s" the model, wherever each stands.
std::string TextoErroDesconhecido(std::string formato, int codigo, const std::string& modelo);
std::string TextoErroDesconhecido(std::string formato, const std::string& codigo, const std::string& modelo);

// ---- Register reads beyond the operations: a command whose answer the driver reads by
// named fields. Places are 0-based in the answer the driver's send gives back (the data for
// a framed maker, the whole text for a text-answer maker); a short answer gives what it
// holds of a field, or "".
struct TOrviECFRegistrador {
  std::string Codigo{};
  std::string Prefixo{};  // an answer not starting with it holds no fields
  std::vector<TOrviECFCampo> Campos{};
  const TOrviECFCampo* Campo(const std::string& nome) const;
  // The fields count from the answer's first byte that is not a blank (blanks at both ends
  // taken off first), for makers that pad an answer on the left.
  bool Aparado = false;
};

// A field at a place counted from 1, as the makers' manuals count.
inline TOrviECFCampo CampoNaPosicao(const char* nome, int posicao, int tamanho) { return {nome, posicao - 1, tamanho}; }

struct TOrviECFRegistradores {
  std::vector<TOrviECFRegistrador> Lista{};
  // The register of that command (null: missing).
  const TOrviECFRegistrador* Registrador(const std::string& codigo) const;
  // A broken table raises EOrviECFErro naming what is wrong.
  void Verifica() const;
};

// ---- Frames that depend on the command, and error tables beyond the status's.

// Commands starting with Prefixo take this frame in place of Quadro (answers keep Quadro's).
struct TOrviECFQuadroDoComando {
  std::string Prefixo{};
  TOrviECFQuadro Quadro{};
  // Checksum bytes the printer would take for a command's start: a NUL goes after them.
  std::string NuloAposChecksum{};
};

// A further table of codes (an extended code, a reason code), found by its name.
struct TOrviECFTabelaErros {
  std::string Nome{};
  std::vector<TOrviECFCodigoErro> Erros{};
  std::string ErroDesconhecido{};  // the text of a code missing from it (%d the code, %s the model)
  const TOrviECFCodigoErro* Erro(int codigo) const;
  // The row's text, or ErroDesconhecido for a missing code.
  std::string Mensagem(int codigo, const std::string& modelo = "") const;
};

// ---- Readers: where a reader of the driver (GetNumCRO, GetGrandeTotal, GetPoucoPapel ...)
// takes its value. A reader without a row keeps the driver's own behaviour.
enum class TOrviECFInformacao {
  NumCupom, NumECF, NumLoja, NumSerie, NumSerieMFD, NumVersao, Subtotal, TotalPago, NumReducoesZRestantes, CNPJ, IE,
  IM, Cliche, UsuarioAtual, SubModeloECF, PAF, DataHora, DataHoraSB, DataMovimento, DataHoraUltimaReducaoZ,
  GrandeTotal, NumCRO, NumCCF, NumGNF, NumGRG, NumCDC, NumCFC, NumGNFC, NumCRZ, NumCFD, NumNCN, NumCCDC,
  NumCOOInicial, VendaBruta, TotalTroco, TotalAcrescimos, TotalCancelamentos, TotalCancelamentosEmAberto,
  TotalDescontos, TotalSubstituicaoTributaria, TotalNaoTributado, TotalIsencao, TotalNaoFiscal,
  TotalAcrescimosISSQN, TotalCancelamentosISSQN, TotalCancelamentosEmAbertoISSQN, TotalDescontosISSQN,
  TotalIsencaoISSQN, TotalNaoTributadoISSQN, TotalSubstituicaoTributariaISSQN, TotalAcrescimosOPNF,
  TotalCancelamentosOPNF, TotalDescontosOPNF, NumUltItem, GavetaAberta, PoucoPapel, HorarioVerao, Arredonda,
  ChequePronto, ParamDescontoISSQN
};
const char* NomeInformacao(TOrviECFInformacao i);
// What a reader gives: a text, an amount, a whole number, a moment or a flag.
enum class TOrviECFTipoInformacao { Texto, Valor, Inteiro, DataHora, Flag };
TOrviECFTipoInformacao TipoInformacao(TOrviECFInformacao i);

// How the source's text becomes the reader's value.
enum class TOrviECFConversao {
  Texto,     // trimmed (Bruto: as it came)
  Zeros,     // trimmed and zero-filled on the left to Digitos (a longer one kept whole, nothing stays "")
  Inteiro,   // a whole number of digits alone (anything else: 0)
  Valor,     // an amount: Decimais implied, or a decimal after SeparadorDecimal; rounded to Casas
             // places half away from zero (anything else: 0)
  DataHora,  // by Mascara (dd mm yy yyyy hh nn ss; other characters skip their place); no date: 0
  Igual,     // a flag: the text equals Valor
  Sinal,     // a flag: the status bit Sinal of the source's answer (no source: of the last answer)
  Bit,       // a flag: the first byte of the text (as it came) has one of the bits of Bits (none came: false)
  Diferente, // a flag: the text (trimmed unless Bruto) is not empty and is not Valor
  Contador,  // a whole number of digits alone (anything else: 0) in Digitos digits, zero-filled or cut to its first
  Maior,     // a flag: the text (trimmed unless Bruto) sorts after Valor byte by byte (a level above "0")
};

using TOrviECFValor = std::variant<double, std::string>;
using TOrviECFValores = std::map<std::string, TOrviECFValor>;

// An amount a reader adds (TOrviECFLeitor::Soma): another field of the source's answer by
// its name, or the amount at a 1-based place (Posicao, Largura) of the row's text.
struct TOrviECFParcela {
  TOrviECFParcela(const char* campo) : Campo(campo) {}
  TOrviECFParcela(std::string campo) : Campo(std::move(campo)) {}
  TOrviECFParcela(int posicao, int largura) : Posicao(posicao), Largura(largura) {}
  std::string Campo{};
  int Posicao = 0, Largura = 0;
};

enum class TOrviECFEstado;  // driver/ecfclass.h

struct TOrviECFLeitor {
  TOrviECFInformacao Informacao{};
  // The source, the first that is set: a constant text; an operation of Comandos; a named
  // command with its values; a register of Registradores. None: no command is sent.
  std::optional<std::string> Constante{};
  std::optional<TOrviECFOperacao> Operacao{};
  std::string Comando{};
  TOrviECFValores Valores{};
  std::string Registrador{};
  std::string Campo{};  // the answer's field (empty: the whole answer data)
  TOrviECFConversao Conversao = TOrviECFConversao::Texto;
  int Digitos = 0, Decimais = 0, Casas = 2;
  char SeparadorDecimal = 0;
  std::string Mascara{}, Valor{};
  TOrviECFSinal Sinal{};
  bool Bruto = false;
  bool Memoriza = false;  // read once per activation, kept until the driver is deactivated
  // Not empty: the row of that command set only (the driver's ConjuntoLeitores()); a set
  // without a row of its own takes the reader's row without a set.
  std::string Conjunto{};
  unsigned char Bits = 0;  // Bit: the mask
  // Valor with implied decimals: a '-' or '+' may stand before the digits (a total that can
  // come negative).
  bool ComSinal = false;
  // Texto and Zeros: only the digits of the text are kept ("LJ-02" reads "02").
  bool SoAlgarismos = false;
  // Not empty: that field of the same answer follows Campo's text before the conversion (a
  // date and a time in two fields read as one moment).
  std::string CampoSeguinte{};
  bool IgnoraCaixa = false;  // Igual: upper and lower case alike
  // ---- sources that give nothing at times, and amounts over several fields
  // Reads of the source while it gives nothing (a register: no answer with its prefix),
  // PausaTentativas ms apart (1: once).
  int Tentativas = 1, PausaTentativas = 100;
  // Valor: amounts added, each converted as Campo is. A field (of a register's or a named
  // command's answer, the row naming its own Campo) is added to the row's value; places are
  // parts of the row's text, which then counts only through them (their sum is rounded to
  // Casas; a place the text does not hold whole counts 0).
  std::vector<TOrviECFParcela> Soma{};
  // Valor with SeparadorDecimal: this thousands mark is dropped before the number is read.
  char SeparadorMilhar = 0;
  // ---- a part of the source's text, places added, a difference of two readers
  // Posicao > 0: the text is the source's Largura characters from the 1-based Posicao (as
  // the manuals count); a source that does not hold them whole gives "" (Parcial: what it holds).
  int Posicao = 0, Largura = 0;
  bool Parcial = false;
  std::string Prefixo{};  // not empty: a source not starting with it gives ""
  // Valor: the value is that reader's less this row's (read after this row's source): a
  // total since a start, the grand total less the one at the day's start.
  std::optional<TOrviECFInformacao> Minuendo{};
  // ---- dates read part by part
  // DataHora: each part on its own: an impossible or unreadable date counts 0, an hour,
  // minute or second that is not digits 0, and the time is not checked (25:70 is a day on).
  bool PartesSoltas = false;
  // ---- flags that are a bit clear
  // Bit: the flag is every bit of Bits clear in the first byte (a "busy" bit whose absence
  // means ready); none came: still false.
  bool BitsApagados = false;
  // ---- sources the printer refuses in some states (closed at rest, missing on a firmware):
  // set, a refusal (EOrviECFErro) whose text holds Recusa ("": any refusal) gives RecusaTexto
  // in place of the source's text, so the reader reads it as it reads that text ("": 0, off, empty).
  std::optional<std::string> Recusa{};
  std::string RecusaTexto{};
  // Minuendo: the difference without its sign (the distance between two totals).
  bool Distancia = false;
  // ---- counters the driver keeps whatever they read, and registers that do not answer
  // Memoriza: the first read is kept whatever it gives, nothing included.
  bool MemorizaSempre = false;
  // Set: a register whose answer lacks its prefix gives this text as it is (not converted and,
  // with Memoriza, not kept: the next call asks again).
  std::optional<std::string> SemResposta{};
  // ---- sources that hold only in one state: set, the source is asked only while the driver's
  // GetEstado() is this state, and gives "" otherwise (a sale's last item).
  std::optional<TOrviECFEstado> Estado{};
};

// A reader that is a constant: a text, an amount or a flag as the reader's type wants it.
TOrviECFLeitor LeitorConstante(TOrviECFInformacao i, const std::string& texto);
TOrviECFLeitor LeitorConstante(TOrviECFInformacao i, bool flag);
TOrviECFLeitor LeitorConstante(TOrviECFInformacao i, double valor);

// The conversions of a reader's row applied to the source's text (no command involved).
std::string TextoLido(const TOrviECFLeitor& l, const std::string& texto);
double ValorLido(const TOrviECFLeitor& l, const std::string& texto);
long long InteiroLido(const TOrviECFLeitor& l, const std::string& texto);
double DataHoraLida(const TOrviECFLeitor& l, const std::string& texto);  // a TDateTime
bool FlagLida(const TOrviECFLeitor& l, const std::string& texto);
// The part of the source's text a row takes (Prefixo, Posicao, Largura, Parcial).
std::string TrechoLido(const TOrviECFLeitor& l, const std::string& texto);

// ---- State by the letters and bits of a status answer's data (makers whose status names the
// operation and the document by letters): rows in order of priority, the first whose
// conditions all hold names the state; none holds: the state is unknown.
// Desconhecido: a letter that names no state the driver can act on (the state is unknown).
enum class TOrviECFEstadoDescrito { Livre, Venda, Pagamento, Relatorio, NaoFiscal, RequerZ, RequerX, Bloqueada,
                                    Desconhecido };
struct TOrviECFCondicaoEstado {
  int Posicao = 0;            // 1-based place in the answer data (it must be there)
  std::string Letras{};       // not empty: the byte there is one of these
  unsigned char Mascara = 0;  // not 0: the byte there has one of these bits
  // Not empty: the place is in this named command's answer (empty: ComandoEstado's), asked
  // only once the row's earlier conditions hold, and at most once per reading.
  std::string Comando{};
};
struct TOrviECFEstadoPorLetras {
  std::vector<TOrviECFCondicaoEstado> Condicoes{};
  TOrviECFEstadoDescrito Estado{};
};
// The state of the first row that holds in `dados` (nullopt: none).
std::optional<TOrviECFEstadoDescrito> EstadoDasLetras(const std::vector<TOrviECFEstadoPorLetras>& estados,
                                                      std::string_view dados);
// ---- conditions on another command's answer: `pergunta` sends the named command and gives
// its answer data (null: such a condition never holds).
std::optional<TOrviECFEstadoDescrito> EstadoDasLetras(const std::vector<TOrviECFEstadoPorLetras>& estados,
                                                      std::string_view dados,
                                                      const std::function<std::string(const std::string&)>& pergunta);
// ---- Operations beyond the 13: further operations of the printer class, each a row that
// sends named commands (TOrviECFComando::Nome), the operation's arguments bound as values:
//   AbreGaveta, CancelaNaoFiscal, FechaRelatorio, CancelaImpressaoCheque, MudaHorarioVerao (the
//     toggle), SegundaViaVinculado, ReimpressaoVinculado, LeituraXSerial: none
//   AbreNaoFiscal: documento, nome, endereco      FechaNaoFiscal: observacao
//   RegistraItemNaoFiscal: comprovante, valor, observacao       CancelaItemNaoFiscal: item
//   SubtotalizaNaoFiscal: valor (without sign), descontoAcrescimo ("D" or "A"), mensagem
//   EfetuaPagamentoNaoFiscal: formaPagamento, valor, observacao, vinculado ("S" or "N")
//   AbreRelatorioGerencial: indice               LinhaRelatorioGerencial, LinhaCupomVinculado: linha
//   AbreCupomVinculado: coo, formaPagamento, comprovante, valor
//   PulaLinhas: linhas, avanco (linhas, or the driver's LinhasEntreCupons for 0)
//   CortaPapel: parcial   MudaHorarioVeraoPara: entrando
//   MudaArredondamento: arredonda                IdentificaOperador: nome
//   LeituraMemoriaFiscal{,Serial}PorData: inicio, fim (dates), simplificada
//   LeituraMemoriaFiscal{,Serial}PorReducao: inicio, fim, simplificada
//   LerTotaisAliquota, LerTotaisFormaPagamento, LerTotaisComprovanteNaoFiscal: none
//   ProgramaFormaPagamento: descricao, vinculado ("S" or "N"), posicao
//   ProgramaComprovanteNaoFiscal: descricao, tipo, posicao
//   ProgramaAliquota: aliquota, tipo ("S" for ISS, else "T"), letra (the type upper-cased), posicao
//   ProgramaRelatorioGerencial: descricao, posicao     IdentificaPAF: nome, md5
//   CancelaDescontoAcrescimoSubTotal: tipo (the letter as given)   LerTotaisRelatoriosGerenciais: none
// On/off arguments are 1 or 0; every operation also offers "operador" (the driver's Operador).
// The serial readings give the last command's answer data as lines (NULs read as blanks).
enum class TOrviECFAcao {
  AbreGaveta, AbreNaoFiscal, RegistraItemNaoFiscal, SubtotalizaNaoFiscal, EfetuaPagamentoNaoFiscal, FechaNaoFiscal,
  CancelaNaoFiscal, CancelaItemNaoFiscal, AbreRelatorioGerencial, LinhaRelatorioGerencial, AbreCupomVinculado,
  LinhaCupomVinculado, FechaRelatorio, SegundaViaVinculado, ReimpressaoVinculado, PulaLinhas, CortaPapel,
  CancelaImpressaoCheque, MudaHorarioVerao, MudaHorarioVeraoPara, MudaArredondamento, IdentificaOperador,
  LeituraXSerial, LeituraMemoriaFiscalPorData, LeituraMemoriaFiscalPorReducao, LeituraMemoriaFiscalSerialPorData,
  LeituraMemoriaFiscalSerialPorReducao, LerTotaisAliquota, LerTotaisFormaPagamento, LerTotaisComprovanteNaoFiscal,
  // Only as another row's Como: the tables' loads (the receipts' may have rows of its own, for
  // a printer whose receipts come in another table's answer).
  CarregaAliquotas, CarregaFormasPagamento, CarregaComprovantesNaoFiscais,
  ProgramaFormaPagamento, ProgramaComprovanteNaoFiscal,
  // The other two tables' totals (none), and their loads (only as another row's Como).
  LerTotaisRelatoriosGerenciais, LerTotaisTotalizadoresNaoTributados, CarregaRelatoriosGerenciais,
  CarregaTotalizadoresNaoTributados,
  // The coupon's steps, also as another row's Como for a printer whose non-fiscal receipt is
  // subtotalled, closed or cancelled as a coupon is (the values of the row's operation: valor
  // with descontoAcrescimo "D" for a discount, mensagem; observacao; coo, else 0); FechaCupom
  // only so. Four of the 13, for makers whose command depends on a condition (a field asked
  // first, the state): when the description has rows, they take the place of the operation's command.
  //   LeituraX: none        ReducaoZ: dataHora        CancelaCupom: coo
  //   SubtotalizaCupom: valor (without sign), descontoAcrescimo ("D" or "A"), mensagem
  SubtotalizaCupom, FechaCupom, CancelaCupom, LeituraX, ReducaoZ,
  ProgramaAliquota, ProgramaRelatorioGerencial, IdentificaPAF, CancelaDescontoAcrescimoSubTotal,
  // Only as another row's Como, for a printer that pays a non-fiscal receipt as a coupon:
  //   EfetuaPagamento: formaPagamento, valor, observacao, vinculado ("S" or "N")
  EfetuaPagamento,
  // The item's steps (CancelaItemVendido, one of the 13, also as a row in place of its command):
  //   CancelaItemVendido: item        CancelaItemVendidoParcial: item, quantidade
  //   CancelaDescontoAcrescimoItem: item, tipo ("D" or "A" as given)
  //   DescontoAcrescimoItemAnterior: valor, descontoAcrescimo ("D" or "A"), tipo ("%" or "$"), item
  //   EstornaPagamento: estornar, efetivar (payment forms), valor, observacao
  CancelaItemVendido, CancelaItemVendidoParcial, CancelaDescontoAcrescimoItem, DescontoAcrescimoItemAnterior,
  EstornaPagamento
};
const char* NomeAcao(TOrviECFAcao a);
// Whether the operation has an on/off argument (CortaPapel, MudaHorarioVeraoPara, MudaArredondamento;
// the fiscal memory readings' simplificada: SeNao holds the full reading's commands).
bool AcaoComLogico(TOrviECFAcao a);
// Whether the operation's arguments are a range (the fiscal memory readings).
bool AcaoComIntervalo(TOrviECFAcao a);

enum class TOrviECFEstado;  // driver/ecfclass.h

struct TOrviECFAcaoComando {
  TOrviECFAcao Acao{};
  std::vector<std::string> Comandos{};  // named commands, sent in order with the same values
  // On/off operations: the commands sent when the argument is off (empty: Comandos either way).
  std::vector<std::string> SeNao{};
  TOrviECFValores Valores{};    // fixed values, in place of the operation's of the same name
  bool PaginaDeCodigo = false;  // the texts in the printer's code page
  int TimeOut = 0;              // seconds in place of the command's (0: the command's)
  // Readings: the range's size (days between the dates, final less initial counter) added to the time-out.
  bool TimeOutPorIntervalo = false;
  int PausaAntes = 0;  // ms of quiet before the first command
  int PausaApos = 0;   // ms of quiet after the last command, before the next operation
  // ---- conditions: a row runs only when each of its own holds; the first row that holds runs,
  // and when none holds nothing is sent.
  std::optional<TOrviECFEstado> Estado{};  // the driver's GetEstado() is this state
  // The field SeCampo of the named command SeComando, asked now, equals SeValor (trimmed).
  std::string SeComando{}, SeCampo{}, SeValor{};
  // In place of commands: the printer class's operation of that name, run with this one's
  // arguments by name (those it lacks empty or 0); e.g. a linked receipt's line as a report line.
  std::optional<TOrviECFAcao> Como{};
  bool Nada = false;  // the printer needs no command for it: nothing is sent
  // ---- texts fitted before the code page: (value's name, width) cut and blank-filled to the
  // width as the caller gave them, before PaginaDeCodigo converts them (the printer's width
  // counts the caller's characters, not the converted bytes)
  std::vector<std::pair<std::string, int>> Ajustados{};
  // Operations with a "linha" argument: the line broken at the driver's columns (QuebraLinhas),
  // the commands sent for each piece (none for an empty line).
  bool PorLinha = false;
  // ---- a condition on the operation's own argument: the value SeArgumento is SeIgual (a text
  // as it is; a number equal to SeIgual read as a number), e.g. a zero subtotal adjustment.
  std::string SeArgumento{}, SeIgual{};

  // ---- refusals, variants and read-backs
  // In place of commands: the operation is refused with this text (%s the model) before any byte.
  std::string Recusa{};
  // A condition: not empty, the driver's variant (SetVariante) is one of these.
  std::vector<std::string> Variantes{};
  // TimeOutPorIntervalo: the range's size is divided by this (truncated) before it is added.
  int IntervaloPor = 1;
  // After the commands: the printer class's operation of that name (AcaoExecutavel), run with
  // this one's arguments, e.g. a table read back after programming.
  std::optional<TOrviECFAcao> Depois{};

  // ---- models and what the row makes stale
  // A condition: not empty, the model the driver found at detection (SetModeloDetectado) is
  // one of these, for commands that go by the model within a command set.
  std::vector<std::string> Modelos{};
  // Forgotten (as TOrviECFComando::Esquece) once the row ran through without an error, a row
  // that sends nothing too: a refused command leaves them kept (the commands' own Esquece goes
  // as each is sent, refused or not).
  std::vector<std::string> EsqueceApos{};
  // ---- more conditions on the operation's arguments: each (name, value) holds as SeArgumento
  // with SeIgual does (a discount by percentage: two arguments).
  std::vector<std::pair<std::string, std::string>> SeArgumentos{};
  // ---- a field asked that may hold one of several values: not empty, SeCampo (trimmed) is one
  // of these, in place of SeValor.
  std::vector<std::string> SeValores{};
  // Serial readings: the lines keep the answer's NUL bytes (else read as blanks).
  bool ComNulos = false;
};
// The operations a row's Como may name.
bool AcaoExecutavel(TOrviECFAcao a);

struct TOrviECFProtocolo {
  TOrviECFFichaModelo Modelo{};
  TOrviECFQuadro Quadro{};
  std::map<std::string, TOrviECFFormato> Formatos{};
  std::string Separador{};  // between parameters (empty: fixed widths side by side)
  std::vector<TOrviECFComando> Comandos{};
  TOrviECFStatus Status{};

  const TOrviECFComando* Comando(TOrviECFOperacao op) const;
  const TOrviECFComando* Comando(std::string_view nome) const;  // a named command (null: missing)
  // A broken description raises EOrviECFErro naming what is wrong.
  void Verifica() const;
  TOrviECFRegistradores Registradores{};
  std::vector<TOrviECFQuadroDoComando> QuadrosDoComando{};
  std::vector<TOrviECFTabelaErros> TabelasErro{};
  // The frame a command takes (the first prefix that matches; else Quadro).
  const TOrviECFQuadroDoComando* QuadroDoComando(std::string_view cmd) const;
  const TOrviECFTabelaErros* TabelaErro(std::string_view nome) const;  // null: missing
  // By named command: the status digits its answer carries.
  std::map<std::string, std::vector<TOrviECFDigitoStatus>> Digitos{};

  // The readers' rows (TOrviECFLeitor), one per reader at most.
  std::vector<TOrviECFLeitor> Leitores{};
  const TOrviECFLeitor* Leitor(TOrviECFInformacao i) const;  // null: the driver's own reader
  // The reader's row for a command set (TOrviECFLeitor::Conjunto); null: the driver's own reader.
  const TOrviECFLeitor* Leitor(TOrviECFInformacao i, std::string_view conjunto) const;
  // Not empty: the state is this named command's answer read by EstadosPorLetras (the status
  // bits are then not read for it). Empty with EstadosPorLetras filled: the Estado operation's answer.
  std::string ComandoEstado{};
  std::vector<TOrviECFEstadoPorLetras> EstadosPorLetras{};
  // The readers' sets are the driver's variants (SetVariante), for makers whose readers
  // differ by firmware family.
  bool LeitoresPorVariante = false;

  // The rows of the operations beyond the 13 (TOrviECFAcaoComando), tried in their order.
  std::vector<TOrviECFAcaoComando> Acoes{};
  std::vector<const TOrviECFAcaoComando*> AcoesDe(TOrviECFAcao a) const;  // empty: the driver's own
};

using TOrviECFValor = std::variant<double, std::string>;
using TOrviECFValores = std::map<std::string, TOrviECFValor>;

// The one place where an amount, a quantity, a text or a date becomes printer bytes.
// A number that does not fit, or is negative, raises EOrviECFCMDInvalido with its name.
std::string FormataParametro(const std::string& nome, const TOrviECFFormato& formato, const TOrviECFValor& valor);

// The command's bytes (code and parameters) from the operation's values.
std::string MontaCorpo(const TOrviECFProtocolo& p, const TOrviECFComando& c, const TOrviECFValores& valores);
// The same for the driver's variant: parameters bound to other variants do not go.
std::string MontaCorpo(const TOrviECFProtocolo& p, const TOrviECFComando& c, const TOrviECFValores& valores,
                       const std::string& variante);

std::string MontaQuadro(const TOrviECFQuadro& q, std::string_view corpo, unsigned char sequencia);
// The same with the sequence's bytes as they go (DigitosSequencia's ASCII digits).
std::string MontaQuadro(const TOrviECFQuadro& q, std::string_view corpo, const std::string& sequencia);
// The sequence number n as the frame carries it.
std::string TextoSequencia(const TOrviECFQuadro& q, int n);

// Whether the bytes read so far hold a whole answer (or can never become one).
bool RespostaCompleta(const TOrviECFQuadro& q, std::string_view lido);

struct TOrviECFResposta {
  std::string Status{}, Dados{};
  bool OutraSequencia = false;  // with CodigoRespostaInvalida: the answer is another command's
};
// Takes an answer apart; a broken one raises EOrviECFSemResposta with the model's name.
TOrviECFResposta LeQuadroResposta(const TOrviECFProtocolo& p, std::string_view lido, unsigned char sequencia,
                                  const std::string& modelo);
TOrviECFResposta LeQuadroResposta(const TOrviECFProtocolo& p, std::string_view lido, const std::string& sequencia,
                                  const std::string& modelo);

// With DescartaSomaErrada: whether `lido` ends like a whole frame with at least one data
// byte, and the first start of a frame from there to the end whose checksum is right (npos: none).
std::size_t InicioRespostaValida(const TOrviECFProtocolo& p, std::string_view lido);
bool FimDeQuadroPossivel(const TOrviECFProtocolo& p, std::string_view lido);

// The field of a register answer, untrimmed; a field or command missing from the table
// raises EOrviECFErro naming it.
std::string CampoRegistrador(const TOrviECFRegistradores& t, const std::string& codigo, const std::string& nome,
                             std::string_view resposta);

// ---- separated and escaped fields: makers whose parameters and answer fields go one by
// one between separators, with an escape before the bytes the frame keeps for itself.
std::string EscapaCampo(const TOrviECFQuadro& q, std::string_view campo);
std::string SemEscapes(const TOrviECFQuadro& q, std::string_view campo);
// The answer data split by the protocol's Separador (an escaped one does not split), escapes off.
std::vector<std::string> CamposSeparados(const TOrviECFProtocolo& p, std::string_view dados);
// A field of separated answer fields by its name in the command's row (trimmed unless Bruto);
// a field missing there raises EOrviECFErro, one the answer lacks is "".
std::string CampoSeparado(const TOrviECFComando& c, const std::string& nome, const std::vector<std::string>& campos);

// ---- Frames that depend on the command, and error tables read from text.

// The command in the frame QuadroDoComando gives it, with the NUL after a checksum that asks for one.
std::string MontaQuadroDoComando(const TOrviECFProtocolo& p, std::string_view cmd, unsigned char sequencia = 0);

// The rows of a maker's table kept as text, a "code TAB text" line each (lines without a
// TAB are skipped), all of one class.
std::vector<TOrviECFCodigoErro> ErrosDoTexto(std::string_view texto,
                                             TOrviECFClasseErro classe = TOrviECFClasseErro::Erro);

// ---- makers that frame each parameter themselves (a terminator after each, a code page
// applied one by one): the command's parameters in order, fixed ones as they are, values in
// their formats; a value the command needs and was not given raises EOrviECFErro naming it.
std::vector<std::string> ParametrosDoComando(const TOrviECFProtocolo& p, const TOrviECFComando& c,
                                             const TOrviECFValores& valores);

// ---- status digits (TOrviECFProtocolo::Digitos)
// Whether a row for that sign holds in `dados`; a place without a hexadecimal digit (a
// short or garbled answer) holds no row, set or clear.
bool SinalDosDigitos(const std::vector<TOrviECFDigitoStatus>& digitos, TOrviECFSinal s, std::string_view dados);
// The hexadecimal digit at a 1-based place (-1: none there).
int DigitoHexa(std::string_view dados, int posicao);

}  // namespace devices::ecf
