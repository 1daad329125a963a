/*
 * Drives a fiscal printer from a description table: command layouts, framing, status bits, readers
 * and action rows come from protocolo_, and what the table does not describe is mostly left to
 * TOrviECFClass. An operation runs through ExecutaAcao or Executa, then EnviaAceito and
 * EnviaDescrito, while EnviaComando_ECF frames the body, reads the answer and checks its status.
 * Each framed exchange overwrites status_ and dados_, so Campo and Sinal speak of the latest
 * answer and must be called before the next command goes out. Printer data is read through reader
 * rows, whose texts may be kept in memorizados_ until Esquece, Ativar or Desativar drops them.
 */
#include "ecfprotocolo.h"
#include "devices/ecf/util/pausa.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <thread>

#include <platform/device/device.h>
#include <platform/device/deviceerror.h>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;
using Op = TOrviECFOperacao;

namespace {

// Turns the error class of a table row into the matching exception type. FimDePapel and SemPapel
// end in the same type, while Erro and PoucoPapel leave the switch and become a plain
// EOrviECFErro. It never returns, so callers need no code for the case after it.
[[noreturn]] void Lanca(TOrviECFClasseErro classe, const std::string& mensagem) {
  switch (classe) {
    case TOrviECFClasseErro::CMDInvalido: throw EOrviECFCMDInvalido(mensagem);
    case TOrviECFClasseErro::SemResposta: throw EOrviECFSemResposta(mensagem);
    case TOrviECFClasseErro::SemPapel: throw EOrviECFSemPapel(mensagem);
    case TOrviECFClasseErro::TimeOut: throw EOrviECFTimeOut(mensagem);
    case TOrviECFClasseErro::NaoInicializado: throw EOrviECFNaoInicializado(mensagem);
    case TOrviECFClasseErro::Ocupado: throw EOrviECFOcupado(mensagem);
    case TOrviECFClasseErro::FimDePapel: throw EOrviECFSemPapel(mensagem);
    case TOrviECFClasseErro::Erro:
    case TOrviECFClasseErro::PoucoPapel: break;
  }
  throw EOrviECFErro(mensagem);
}

}  // namespace

// The table is shared and const: several printers may hold the same one, so nothing here may write
// to it. It is dereferenced at once, so a null protocolo is not accepted.
TOrviECFProtocoloClass::TOrviECFProtocoloClass(platform::device::TOrviDevice* device,
                                               std::shared_ptr<const TOrviECFProtocolo> protocolo)
    : TOrviECFClass(device), protocolo_(std::move(protocolo)) {
  // Runs ahead of every use of the table's values below.
  protocolo_->Verifica();
  AplicaFichaModelo(protocolo_->Modelo);
  // The row's own decimals are the printer's first ones, even where callers cannot change them.
  if (protocolo_->Modelo.DecimaisDaImpressora && protocolo_->Modelo.DecimaisQtd >= 0)
    TOrviECFClass::SetDecimaisQtd(protocolo_->Modelo.DecimaisQtd);
  // The base setter is called by its qualified name because this class's own SetDecimaisPreco
  // ignores the value exactly when DecimaisDaImpressora is set. A negative figure in the table
  // leaves the base's number of decimals alone.
  if (protocolo_->Modelo.DecimaisDaImpressora && protocolo_->Modelo.DecimaisPreco >= 0)
    TOrviECFClass::SetDecimaisPreco(protocolo_->Modelo.DecimaisPreco);
  // The one-byte sequence needs a start value here too, so that a command sent before Ativar
  // already carries a number of the described range.
  sequencia_ = protocolo_->Quadro.SequenciaInicial;
}

// The cache is emptied before the base activates, so anything read during activation is asked
// anew. The one-byte sequence restarts after it, so the first command following activation carries
// SequenciaInicial; the ASCII counter numero_ is not touched.
void TOrviECFProtocoloClass::Ativar() {
  memorizados_.clear();
  TOrviECFClass::Ativar();
  sequencia_ = protocolo_->Quadro.SequenciaInicial;
}

// Several table rows may map different bits to one signal, and one set bit is enough. With a
// status byte of 0x28 and a mask of 0x08 the result is non-zero, so the signal is on. A byte
// beyond the end of status_ counts as not set, so a short or empty status gives false.
bool TOrviECFProtocoloClass::Sinal(TOrviECFSinal s) const {
  for (const auto& b : protocolo_->Status.Bits)
    if (b.Sinal == s && static_cast<std::size_t>(b.Byte) < status_.size() &&
        (static_cast<unsigned char>(status_[static_cast<std::size_t>(b.Byte)]) & b.Mascara))
      return true;
  return false;
}

// Sends one command and returns the data part of its answer. A table without a frame leaves the
// work to the base, and one with ASCII sequence digits or a separate acknowledgement goes to
// EnviaQuadroNumerado. What remains is the plain case: one frame out, one framed answer back, with
// a refusal answered by sending again.
std::string TOrviECFProtocoloClass::EnviaComando_ECF(const std::string& cmd) {
  const TOrviECFQuadro& q = protocolo_->Quadro;
  if (q.Vazio()) return TOrviECFClass::EnviaComando_ECF(cmd);
  if (q.DigitosSequencia > 0 || q.EsperaACK > 0) return EnviaQuadroNumerado(cmd);
  // What the previous command left is dropped first, so a failure further down cannot leave an old
  // answer to be taken for this one's.
  status_.clear();
  dados_.clear();
  ComandoEnviado.clear();
  RespostaComando.clear();
  // The number sent is kept apart because the counter moves on at once, and LeQuadroResposta needs
  // the one this frame carried.
  const unsigned char seq = sequencia_;
  // The counter advances before sending, so a command that fails still uses up its number. With a
  // first value of 32 and a last of 127, 126 goes to 127 and 127 goes back to 32.
  if (q.Sequencia) sequencia_ = seq >= q.SequenciaFinal ? q.SequenciaInicial : static_cast<unsigned char>(seq + 1);
  // A refused frame goes again as it was, sequence byte included, so the printer can
  // tell a repeat from a new command.
  const std::string quadro = MontaQuadroDoComando(*protocolo_, cmd, seq);
  // The count grows on a refusal, not when TransmiteComando reports false, which simply starts
  // another pass. With Tentativas at 3 the third refusal throws, so the printer refuses the same
  // frame at most three times.
  for (int recusas = 0;;) {
    if (Device()) Device()->Limpar();
    if (!TransmiteComando(quadro)) continue;
    // Set once the transmission went through, so it stays empty while nothing has been sent.
    ComandoEnviado = quadro;
    LeResposta();
    // The empty test must come first: every string starts with an empty prefix, so a table without
    // a NAK would take each answer for a refusal.
    if (q.NAK.empty() || !RespostaComando.starts_with(q.NAK)) break;
    GravaLog("    RX <- " + RespostaComando + " (recusado " + std::to_string(++recusas) + ")", true);
    // Checked after the increment made inside the log line above, so Tentativas at 0 or 1 gives up
    // on the first refusal.
    if (recusas >= q.Tentativas)
      throw EOrviECFSemResposta(FormataMsg("Impressora %s não reconheceu o Comando", {ModeloStr()}));
  }
  TOrviECFResposta r;
  try {
    r = LeQuadroResposta(*protocolo_, RespostaComando, seq, ModeloStr());
  } catch (const EOrviECFSemResposta& e) {
    // Not even the frame's first byte: noise or the port's speed.
    const std::string_view m = e.what();
    // The cause is recognised by the end of the message text, so these two endings must stay equal
    // to what LeQuadroResposta writes. The view points into the exception's own text and is valid
    // while e lives.
    if (m.ends_with(": confirmação") || m.ends_with(": início")) RespostaForaDoProtocolo(e.what());
    throw;
  }
  // Both parts are stored before the check, because VerificaStatus reads them from the members.
  // They also stay there when the check throws, so the status of a refused command can still be
  // looked at.
  status_ = std::move(r.Status);
  dados_ = std::move(r.Dados);
  VerificaStatus();
  return dados_;
}

// Decides whether the bytes gathered so far make a whole answer; false means go on reading. It may
// also shorten retorno: with DescartaSomaErrada garbled bytes are cut away, so the caller must go
// on with the changed buffer.
bool TOrviECFProtocoloClass::VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) {
  if (protocolo_->Quadro.Vazio()) return TOrviECFClass::VerificaFimLeitura(retorno, tempoLimite);
  if (protocolo_->Quadro.DescartaSomaErrada) {
    // Without a possible frame end the checksum is not judged yet, since a frame still arriving
    // would look garbled and be thrown away.
    if (!FimDeQuadroPossivel(*protocolo_, retorno)) return false;
    // A garbled answer is dropped and the printer's next one awaited (one sent again may
    // already follow it).
    const std::size_t p = InicioRespostaValida(*protocolo_, retorno);
    // No valid answer starts anywhere in the buffer, so all of it goes and the wait continues.
    // somaErrada_ records this, which lets EnviaQuadroNumerado tell a time-out after garbled
    // answers from plain silence.
    if (p == std::string::npos) {
      GravaLog("   Resposta com soma inválida descartada: " + retorno, true);
      retorno.clear();
      somaErrada_ = true;
      return false;
    }
    // A good frame follows a bad one. With p at 12 the first twelve bytes are logged and erased,
    // so that retorno begins with the valid answer.
    if (p > 0) {
      GravaLog("   Resposta com soma inválida descartada: " + retorno.substr(0, p), true);
      retorno.erase(0, p);
    }
    return true;
  }
  return RespostaCompleta(protocolo_->Quadro, retorno);
}

// Judges the answer just stored in status_ and dados_. A table with result codes in the data takes
// its own path; otherwise the error byte is looked at first and may throw, and the paper bits are
// reported after it.
void TOrviECFProtocoloClass::VerificaStatus() {
  const TOrviECFStatus& st = protocolo_->Status;
  if (st.CodigoNosDados > 0) return VerificaCodigoTexto();
  if (st.ByteErro >= 0 && static_cast<std::size_t>(st.ByteErro) < status_.size()) {
    // The cast to unsigned char matters for codes above 127, which as a signed char would come out
    // negative and match no row. Code 0 means no error.
    const int codigo = static_cast<unsigned char>(status_[static_cast<std::size_t>(st.ByteErro)]);
    if (codigo != 0) {
      // What happens depends on the row: little paper raises a warning and goes on, missing paper
      // is passed over while IgnorarErroSemPapel is set, and the other classes throw. A code
      // without a row throws too, with the code put into the table's text for unknown errors.
      const TOrviECFCodigoErro* achado = st.Erro(codigo);
      if (!achado) throw EOrviECFErro(TextoErroDesconhecido(st.ErroDesconhecido, codigo, ModeloStr()));
      // Reading the state must work without paper.
      if (achado->Classe == TOrviECFClasseErro::PoucoPapel)
        DoOnMsgPoucoPapel(achado->Mensagem);
      else if (!(achado->Classe == TOrviECFClasseErro::SemPapel && IgnorarErroSemPapel))
        Lanca(achado->Classe, achado->Mensagem);
    }
  }
  // Missing paper outranks little paper, so with both bits set just the more serious one is
  // reported.
  if (Sinal(TOrviECFSinal::SemPapel))
    DoOnErrorSemPapel();
  else if (Sinal(TOrviECFSinal::PoucoPapel))
    DoOnMsgPoucoPapel();
}

// Runs a described operation and returns its answer's data. The names in Esquece are forgotten
// before anything is sent, so values the command makes stale are gone even if it fails halfway;
// EsqueceAoAceitar, handled in EnviaAceito, is the counterpart that waits for success.
std::string TOrviECFProtocoloClass::Executa(Op op, const TOrviECFValores& valores) {
  const TOrviECFComando* c = protocolo_->Comando(op);
  // Relied on not to return, since c is dereferenced on the next line.
  if (!c) ErroNaoImplementado(NomeOperacao(op));
  for (const std::string& n : c->Esquece) Esquece(n);
  // The preceding command goes through Executa as well, with its own Esquece and Antes, so a chain
  // of them must not lead back to its start. Its answer is overwritten by the main command's, and
  // dados_ ends up holding the latter.
  if (c->Antes) Executa(*c->Antes);
  return EnviaAceito(*c, valores, c->TimeOutDe(variante_));
}

// The same steps for a command known by name instead of by operation, with a time-out the caller
// may impose.
std::string TOrviECFProtocoloClass::Executa(const std::string& nome, const TOrviECFValores& valores, int timeOut) {
  const TOrviECFComando* c = protocolo_->Comando(nome);
  if (!c) ErroNaoImplementado(nome);
  for (const std::string& n : c->Esquece) Esquece(n);
  if (c->Antes) Executa(*c->Antes);
  // A positive timeOut wins over the table: 30 against a described 5 gives 30, while 0 falls back
  // to the 5 of the current variant.
  return EnviaAceito(*c, valores, timeOut > 0 ? timeOut : c->TimeOutDe(variante_));
}

// The body is built before the flag is set, so a value that cannot be laid out throws without
// leaving AguardaImpressao on. A timeOut of 0 or less means the command goes out without a
// time-out of its own.
std::string TOrviECFProtocoloClass::EnviaDescrito(const TOrviECFComando& c, const TOrviECFValores& valores,
                                                  int timeOut) {
  const std::string corpo = MontaCorpo(*protocolo_, c, valores, variante_);
  if (c.Imprime) AguardaImpressao = true;
  return timeOut > 0 ? EnviaComando(corpo, timeOut) : EnviaComando(corpo);
}

// Asks the description, not the answer: true means the row names such a field, even if the last
// answer was too short to hold it. An operation without a row gives false.
bool TOrviECFProtocoloClass::TemCampo(Op op, const std::string& nome) const {
  if (const TOrviECFComando* c = protocolo_->Comando(op))
    for (const auto& f : c->Campos)
      if (f.Nome == nome) return true;
  return false;
}

// Cuts the field from dados_ without sending anything, so the same operation must have been the
// last one executed.
std::string TOrviECFProtocoloClass::Campo(Op op, const std::string& nome, int registro) const {
  return Campo(protocolo_->Comando(op), nome, registro, NomeOperacao(op));
}

// Common end of both public forms: c is the described command, or null when there is none, and
// quem is the name shown in the error. Null and an undescribed field both end in the same
// exception at the bottom.
std::string TOrviECFProtocoloClass::Campo(const TOrviECFComando* c, const std::string& nome, int registro,
                                          const std::string& quem) const {
  if (c)
    for (const auto& f : c->Campos)
      if (f.Nome == nome) {
        // A field with an order number belongs to an answer split by separators; registro plays no
        // part in it.
        if (f.Ordem >= 0) return CampoSeparado(*c, nome, CamposSeparados(*protocolo_, dados_));
        // Fixed layout: with records of 52 bytes, a field starting at 3 and registro 2, the
        // position is 2 * 52 + 3 = 107. A field with its own Passo uses that as the stride instead
        // of the record length.
        const auto inicio = static_cast<std::size_t>(registro * (f.Passo > 0 ? f.Passo : c->Registro) + f.Inicio);
        std::string valor;
        // A field that does not fit whole is an error unless it is optional. An optional one of 6
        // bytes starting at 10 in an answer of 13 gives the 3 bytes there are, and gives an empty
        // text if it starts at or past the end.
        if (inicio + static_cast<std::size_t>(f.Tamanho) <= dados_.size())
          valor = dados_.substr(inicio, static_cast<std::size_t>(f.Tamanho));
        else if (!f.Opcional)
          throw EOrviECFSemResposta("Erro. Resposta da Impressora " + ModeloStr() + " inválida: campo " + nome);
        else if (inicio < dados_.size())
          valor = dados_.substr(inicio);
        // A raw field keeps its blanks, which may be part of the value; the others lose them on
        // both sides.
        return f.Bruto ? valor : util::Trim(valor);
      }
  throw EOrviECFErro("Campo " + nome + " desconhecido em " + quem);
}

// Adds one entry per used record of the printer's table to the list the base has prepared, so the
// base call must come first.
void TOrviECFProtocoloClass::CarregaFormasPagamento() {
  TOrviECFClass::CarregaFormasPagamento();
  if (!Tem(Op::FormasPagamento)) return;
  Executa(Op::FormasPagamento);
  const int tamanho = protocolo_->Comando(Op::FormasPagamento)->Registro;
  // An answer of 1040 bytes with records of 52 gives 20 records, and a cut-off tail is dropped by
  // the integer division. A record length of 0 means the whole answer is one record.
  const int registros = tamanho > 0 ? static_cast<int>(dados_.size()) / tamanho : 1;
  TOrviECFFormasPagamento& lista = FormasPagamento();
  for (int i = 0; i < registros; ++i) {
    // The index is read before New, so a free slot leaves no blank entry in the list.
    std::string indice = Campo(Op::FormasPagamento, "indice", i);
    if (indice.empty()) continue;  // a free slot of the printer's table
    TOrviECFFormaPagamento* f = lista.New();
    f->Indice = indice;
    f->Descricao = DecodificarPaginaDeCodigoECF(Campo(Op::FormasPagamento, "descricao", i));
    // TemCampo comes first because Campo throws for a field the row does not describe; without it
    // the entry keeps its initial value.
    if (TemCampo(Op::FormasPagamento, "vinculado")) f->PermiteVinculado = Campo(Op::FormasPagamento, "vinculado", i) == "S";
  }
}

// Three ways to learn the state, from the most specific description to the base: letters in an
// answer, status bits after the state operation, or TOrviECFClass. It usually sends a command, so
// dados_ and status_ are not those of the caller's last command afterwards.
TOrviECFEstado TOrviECFProtocoloClass::GetEstado() {
  if (!protocolo_->ComandoEstado.empty() || !protocolo_->EstadosPorLetras.empty()) return EstadoPorLetras();
  if (!Tem(Op::Estado)) return TOrviECFClass::GetEstado();
  // Nothing can be asked while inactive, so this returns without sending and without touching
  // estado_.
  if (!Ativo()) return TOrviECFEstado::estNaoInicializada;
  Executa(Op::Estado);
  using S = TOrviECFSinal;
  using E = TOrviECFEstado;
  // The order is a ranking, since several bits may be set at once. With both the payment and the
  // open-coupon signal on the state is estPagamento, and a blocked printer is reported as blocked
  // whatever else is open. With none of them on it is estLivre.
  estado_ = Sinal(S::Bloqueada)     ? E::estBloqueada
            : Sinal(S::RequerZ)     ? E::estRequerZ
            : Sinal(S::RequerX)     ? E::estRequerX
            : Sinal(S::Pagamento)   ? E::estPagamento
            : Sinal(S::CupomAberto) ? E::estVenda
            : Sinal(S::Relatorio)   ? E::estRelatorio
            : Sinal(S::NaoFiscal)   ? E::estNaoFiscal
                                    : E::estLivre;
  return estado_;
}

// A reader row wins over the described operation, and the base answers when neither exists.
// GetNumSerie follows the same order.
std::string TOrviECFProtocoloClass::GetNumCupom() {
  if (TemLeitor(TOrviECFInformacao::NumCupom)) return LeTexto(TOrviECFInformacao::NumCupom);
  if (!Tem(Op::NumCupom)) return TOrviECFClass::GetNumCupom();
  Executa(Op::NumCupom);
  return Campo(Op::NumCupom, "COO");
}

std::string TOrviECFProtocoloClass::GetNumSerie() {
  if (TemLeitor(TOrviECFInformacao::NumSerie)) return LeTexto(TOrviECFInformacao::NumSerie);
  if (!Tem(Op::NumSerie)) return TOrviECFClass::GetNumSerie();
  Executa(Op::NumSerie);
  return Campo(Op::NumSerie, "serie");
}

// The consumer's data goes along with the opening command. No action row is looked up here, just
// the command description.
void TOrviECFProtocoloClass::AbreCupom() {
  if (!Tem(Op::AbreCupom)) return TOrviECFClass::AbreCupom();
  const TOrviECFConsumidor& c = Consumidor();
  Executa(Op::AbreCupom, {{"documento", c.Documento()}, {"nome", c.Nome()}, {"endereco", c.Endereco()}});
}

void TOrviECFProtocoloClass::VendeItem(const std::string& codigo, const std::string& descricao,
                                       const std::string& aliquotaICMS, double qtd, double valorUnitario,
                                       double valorDescontoAcrescimo, const std::string& unidade,
                                       const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                                       int codDepartamento) {
  if (!Tem(Op::VendeItem))
    return TOrviECFClass::VendeItem(codigo, descricao, aliquotaICMS, qtd, valorUnitario, valorDescontoAcrescimo,
                                    unidade, tipoDescontoAcrescimo, descontoAcrescimo, codDepartamento);
  // Values travel by name, and the command's description decides which of them are used and how
  // they are laid out. A negative department, as for none given, is sent as 0.
  Executa(Op::VendeItem, {{"codigo", codigo},
                          {"descricao", descricao},
                          {"aliquota", aliquotaICMS},
                          {"qtd", qtd},
                          {"valorUnitario", valorUnitario},
                          {"valorDescontoAcrescimo", valorDescontoAcrescimo},
                          {"unidade", unidade},
                          {"tipoDescontoAcrescimo", tipoDescontoAcrescimo},
                          {"descontoAcrescimo", descontoAcrescimo},
                          {"departamento", static_cast<double>(codDepartamento < 0 ? 0 : codDepartamento)}});
}

// The signed amount is split into a positive value and a letter: -5.00 becomes 5.00 with D, while
// 5.00 and also 0 go with A. ExecutaComo puts the sign back when a row redirects here.
void TOrviECFProtocoloClass::SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) {
  if (ExecutaAcao(TOrviECFAcao::SubtotalizaCupom, {{"valor", std::fabs(descontoAcrescimo)},
                                                   {"descontoAcrescimo", std::string(descontoAcrescimo < 0 ? "D" : "A")},
                                                   {"mensagem", mensagemRodape}}))
    return;
  if (!Tem(Op::SubtotalizaCupom)) return TOrviECFClass::SubtotalizaCupom(descontoAcrescimo, mensagemRodape);
  // The message is coded to the printer's code page here, whereas the action path above gets it
  // plain, because a row with PaginaDeCodigo codes the texts itself and would otherwise do so
  // twice.
  Executa(Op::SubtotalizaCupom, {{"valor", std::fabs(descontoAcrescimo)},
                                 {"descontoAcrescimo", std::string(descontoAcrescimo < 0 ? "D" : "A")},
                                 {"mensagem", CodificarPaginaDeCodigoECF(mensagemRodape)}});
}

// Goes straight to the command description, without looking at action rows, so the note is coded
// to the code page right here. The yes/no argument travels as the letters S and N.
void TOrviECFProtocoloClass::EfetuaPagamento(const std::string& codFormaPagto, double valor,
                                             const std::string& observacao, bool imprimeVinculado,
                                             int codMeioPagamento) {
  if (!Tem(Op::EfetuaPagamento))
    return TOrviECFClass::EfetuaPagamento(codFormaPagto, valor, observacao, imprimeVinculado, codMeioPagamento);
  Executa(Op::EfetuaPagamento, {{"formaPagamento", codFormaPagto},
                                {"valor", valor},
                                {"observacao", CodificarPaginaDeCodigoECF(observacao)},
                                {"vinculado", std::string(imprimeVinculado ? "S" : "N")},
                                {"meioPagamento", static_cast<double>(codMeioPagamento)}});
}

// indiceBMP has no place in the described command and matters just to the base.
void TOrviECFProtocoloClass::FechaCupom(const std::string& observacao, int indiceBMP) {
  if (!Tem(Op::FechaCupom)) return TOrviECFClass::FechaCupom(observacao, indiceBMP);
  Executa(Op::FechaCupom, {{"observacao", CodificarPaginaDeCodigoECF(observacao)}});
}

// A negative coupon number is turned into 0 for the table's paths, while the base receives the
// number as it was given.
void TOrviECFProtocoloClass::CancelaCupom(int numCOOCancelar) {
  if (ExecutaAcao(TOrviECFAcao::CancelaCupom, {{"coo", static_cast<double>(numCOOCancelar < 0 ? 0 : numCOOCancelar)}}))
    return;
  if (!Tem(Op::CancelaCupom)) return TOrviECFClass::CancelaCupom(numCOOCancelar);
  Executa(Op::CancelaCupom, {{"coo", static_cast<double>(numCOOCancelar < 0 ? 0 : numCOOCancelar)}});
}

void TOrviECFProtocoloClass::CancelaItemVendido(int numItem) {
  if (ExecutaAcao(TOrviECFAcao::CancelaItemVendido, {{"item", static_cast<double>(numItem)}})) return;
  if (!Tem(Op::CancelaItemVendido)) return TOrviECFClass::CancelaItemVendido(numItem);
  Executa(Op::CancelaItemVendido, {{"item", static_cast<double>(numItem)}});
}

void TOrviECFProtocoloClass::LeituraX() {
  if (ExecutaAcao(TOrviECFAcao::LeituraX)) return;
  if (!Tem(Op::LeituraX)) return TOrviECFClass::LeituraX();
  Executa(Op::LeituraX);
}

// A dataHora of 0 stands for now in both table paths. The base gets the 0 itself and decides on
// its own what it means.
void TOrviECFProtocoloClass::ReducaoZ(TDateTime dataHora) {
  if (ExecutaAcao(TOrviECFAcao::ReducaoZ, {{"dataHora", dataHora == 0 ? sys::Now() : dataHora}})) return;
  if (!Tem(Op::ReducaoZ)) return TOrviECFClass::ReducaoZ(dataHora);
  Executa(Op::ReducaoZ, {{"dataHora", dataHora == 0 ? sys::Now() : dataHora}});
}

// ---- register reads

std::string TOrviECFProtocoloClass::LeRegistrador(const std::string& codigo) {
  // An unknown register is refused before anything is sent, which also guarantees that r is valid
  // for the prefix test below.
  const TOrviECFRegistrador* r = protocolo_->Registradores.Registrador(codigo);
  if (!r) throw EOrviECFErro("Registrador " + codigo + " desconhecido");
  // The register's code is itself the command body; no row of the command table is involved.
  std::string resposta = EnviaComando(codigo);
  // An answer without the expected prefix is returned as an empty text, not as an error.
  // LeOrigemTentando relies on that to see that the register gave nothing and to ask again.
  return resposta.starts_with(r->Prefixo) ? resposta : std::string();
}

// Works on an answer handed in, not on dados_, so several fields can be cut from one reading
// without asking the printer again.
std::string TOrviECFProtocoloClass::CampoDe(const std::string& codigo, const std::string& nome,
                                            const std::string& resposta) const {
  return CampoRegistrador(protocolo_->Registradores, codigo, nome, resposta);
}

// Asks the printer on every call. To take two fields of one register, read it once with
// LeRegistrador and use CampoDe.
std::string TOrviECFProtocoloClass::Registrador(const std::string& codigo, const std::string& nome) {
  return CampoDe(codigo, nome, LeRegistrador(codigo));
}

}  // namespace devices::ecf

namespace devices::ecf {

// ---- named commands, ASCII sequences, the lone acknowledgement, text result codes ----

std::string TOrviECFProtocoloClass::Campo(const std::string& comando, const std::string& nome, int registro) const {
  return Campo(protocolo_->Comando(comando), nome, registro, comando);
}

// Builds the frame and advances the counter as a side effect, leaving the number used in numero_.
// It must therefore run once per command; a repeat has to send the same text again. An empty
// command gives an empty frame and uses up no number.
std::string TOrviECFProtocoloClass::MontaQuadroNumerado(const std::string& cmd) {
  const TOrviECFQuadro& q = protocolo_->Quadro;
  if (cmd.empty()) return "";
  if (q.DigitosSequencia <= 0) {  // the lone acknowledgement with a one-byte sequence
    const unsigned char seq = sequencia_;
    if (q.Sequencia) sequencia_ = seq >= q.SequenciaFinal ? q.SequenciaInicial : static_cast<unsigned char>(seq + 1);
    // Recorded so that the caller can write the same number as text and compare it with the
    // answer's.
    numero_ = seq;
    return MontaQuadro(q, cmd, seq);
  }
  // Ten to the power of the digit count: 3 digits give 1000, one more than the largest number that
  // fits.
  int maximo = 1;
  for (int i = 0; i < q.DigitosSequencia; ++i) maximo *= 10;
  // Runs from 1 to maximo - 1 and starts over at 1: with 3 digits 998 becomes 999 and 999 becomes
  // 1. Zero is skipped, and a negative counter starts at 1 as well.
  numero_ = numero_ >= maximo - 1 || numero_ < 0 ? 1 : numero_ + 1;
  return MontaQuadro(q, cmd, TextoSequencia(q, numero_));
}

// Exchange for printers that acknowledge a frame separately or number it in ASCII digits. The
// frame is sent until it is acknowledged or the user gives up, then the answer proper is read,
// split and checked.
std::string TOrviECFProtocoloClass::EnviaQuadroNumerado(const std::string& cmd) {
  const TOrviECFQuadro& q = protocolo_->Quadro;
  status_.clear();
  dados_.clear();
  ComandoEnviado.clear();
  RespostaComando.clear();
  // Both flags belong to one exchange. VerificaFimLeitura sets the first while reading and
  // VerificaCodigoTexto obeys the second, so one left over would condemn a good answer.
  somaErrada_ = outraSequencia_ = false;
  const std::string quadro = MontaQuadroNumerado(cmd);
  // Must follow MontaQuadroNumerado, which is what sets numero_ to the number of this frame.
  const std::string sequencia = TextoSequencia(q, numero_);
  platform::device::TOrviDevice* d = Device();
  if (q.BloqueioEnvio > 0) d->SetDeadLockTimeOut(q.BloqueioEnvio);
  d->Limpar();
  // The shorter of the two limits counts: with a time-out of 3 and an EsperaACK of 5, the
  // acknowledgement is awaited for 3 seconds.
  const int limiteAck = std::min(TimeOut(), q.EsperaACK);
  // Each pass sends the same frame with the same number. The loop ends on an acknowledgement, at
  // once when none is expected, or by an exception when the user does not want to try again.
  for (;;) {
    try {
      // The body is empty on purpose: the call itself is repeated until it reports the frame as
      // sent.
      while (!TransmiteComando(quadro)) {
      }
      if (q.EsperaACK <= 0) break;
      // The steady clock keeps the limit right even if the computer's time is changed during the
      // wait.
      const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(limiteAck);
      int b = -1;
      // One read is made even with a limit of 0. A failed read just leaves b at -1 and the
      // deadline decides whether to go on, while any byte that arrives ends the wait and is judged
      // below.
      do {
        try {
          b = d->LeByte(1500);
        } catch (const platform::device::EOrviDevice&) {
        }
      } while (b < 0 && std::chrono::steady_clock::now() < fim);
      // b holds a byte value from 0 to 255, so the character is cast to unsigned char; a signed
      // one above 127 would never be equal.
      if (b >= 0 && !q.ACK.empty() && b == static_cast<unsigned char>(q.ACK[0])) break;
      // Silence and refusal are both thrown as EOrviECFSemResposta, so both land in the handler
      // below, which offers another try.
      if (b < 0) throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não responde (ACK = 0)");
      if (!q.NAK.empty() && b == static_cast<unsigned char>(q.NAK[0]))
        throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não reconheceu o Comando");
      RespostaForaDoProtocolo("Erro. Resposta da Impressora " + ModeloStr() + " inválida");
    } catch (const EOrviECFSemResposta& e) {
      // The port is cleared before the user is asked, so what is left of the failed try does not
      // pose as the next acknowledgement. A refusal to retry passes the same exception on with its
      // type and text.
      d->Limpar();
      if (!DoOnMsgRetentar(e.what() + q.DicaRetentar, "LerACK")) throw;
    }
  }
  ComandoEnviado = quadro;
  try {
    LeResposta();
  } catch (const EOrviECFTimeOut&) {
    // Only garbled answers came: they are the printer's failure, not silence.
    if (!somaErrada_ || protocolo_->Status.CodigoRespostaInvalida.empty()) throw;
    // Makes VerificaCodigoTexto use CodigoRespostaInvalida, whose row then decides on the error
    // raised instead of the time-out.
    outraSequencia_ = true;
    VerificaCodigoTexto();
  }
  // The acknowledgement came alone: the answer is read without it.
  TOrviECFProtocolo semAck;
  // Points to the shared table by default and to the local copy when the acknowledgement was read
  // separately.
  const TOrviECFProtocolo* p = protocolo_.get();
  if (q.EsperaACK > 0 && !q.ACK.empty()) {
    // The shared table is const, so the ACK is blanked in a local one holding the frame and the
    // two status entries filled in here. Left in place, the ACK would be looked for at the start
    // of an answer that no longer has it.
    semAck.Quadro = q;
    semAck.Quadro.ACK.clear();
    semAck.Status.Bytes = protocolo_->Status.Bytes;
    semAck.Status.CodigoRespostaInvalida = protocolo_->Status.CodigoRespostaInvalida;
    p = &semAck;
  }
  // The sequence text of the frame sent goes along so that a late answer to an earlier command can
  // be noticed.
  TOrviECFResposta r = LeQuadroResposta(*p, RespostaComando, sequencia, ModeloStr());
  status_ = std::move(r.Status);
  dados_ = std::move(r.Dados);
  // A foreign number does not throw by itself here; VerificaCodigoTexto turns the flag into the
  // table's code for an invalid answer. It has to be set before VerificaStatus for that.
  outraSequencia_ = r.OutraSequencia;
  VerificaStatus();
  return dados_;
}

// Finds the result code of the last answer and acts on it. Success is assumed first, then replaced
// by the invalid-answer code if the sequence was wrong, or by the data if its length is exactly
// CodigoNosDados. With a length of 4, a 4-character answer is a code and a 20-character one is
// data of a command that worked.
void TOrviECFProtocoloClass::VerificaCodigoTexto() {
  const TOrviECFStatus& st = protocolo_->Status;
  std::string codigo = st.CodigoSucesso;
  if (outraSequencia_)
    codigo = st.CodigoRespostaInvalida;
  else if (dados_.size() == static_cast<std::size_t>(st.CodigoNosDados))
    codigo = dados_;
  // Some printers need a rest after a command that worked. The table asks for it and
  // IntervaloAposComando sets its length, with 0 turning it off.
  if (codigo == st.CodigoSucesso) {
    if (protocolo_->Quadro.PausaAposSucesso && IntervaloAposComando > 0)
      Pausa(IntervaloAposComando);
    return;
  }
  // The same template function fills in the model's name; the code is left empty because the
  // prefix carries none.
  const std::string prefixo = TextoErroDesconhecido(st.PrefixoErro, "", ModeloStr());
  const TOrviECFCodigoErro* achado = st.Erro(codigo);
  // A code without a row counts as a missing answer, unlike in VerificaStatus, where an unknown
  // error byte raises EOrviECFErro.
  if (!achado) throw EOrviECFSemResposta(prefixo + TextoErroDesconhecido(st.ErroDesconhecido, codigo, ModeloStr()));
  // The end of the paper goes through the event instead of Lanca, so whether it stops the command
  // is decided there.
  if (achado->Classe == TOrviECFClasseErro::FimDePapel) return DoOnErrorSemPapel();
  Lanca(achado->Classe, prefixo + achado->Mensagem);
}

// ---- the model's variant

std::string TOrviECFProtocoloClass::CorpoDe(const std::string& nome, const TOrviECFValores& valores) const {
  // Builds the body without sending it or changing any state, so a caller can embed or inspect it.
  const TOrviECFComando* c = protocolo_->Comando(nome);
  if (!c) throw EOrviECFErro("Comando " + nome + " desconhecido em " + ModeloStr());
  return MontaCorpo(*protocolo_, *c, valores, variante_);
}

// An unknown name gives 0, which Executa reads as no time-out imposed, instead of an error.
int TOrviECFProtocoloClass::TimeOutDe(const std::string& nome) const {
  const TOrviECFComando* c = protocolo_->Comando(nome);
  return c ? c->TimeOutDe(variante_) : 0;
}

}  // namespace devices::ecf

namespace devices::ecf {

// ---- status digits

namespace {
// A missing list throws, since an empty one would read as no signal being on and so hide a gap in
// the table. The reference points into the table, so it holds as long as the table does.
const std::vector<TOrviECFDigitoStatus>& DigitosDe(const TOrviECFProtocolo& p, const std::string& comando) {
  const auto i = p.Digitos.find(comando);
  if (i == p.Digitos.end()) throw EOrviECFErro("Dígitos de status de " + comando + " desconhecidos");
  return i->second;
}
}  // namespace

// Looks at dados_, so the named command must have been the last one sent.
bool TOrviECFProtocoloClass::SinalDe(const std::string& comando, TOrviECFSinal s) const {
  return SinalDosDigitos(DigitosDe(*protocolo_, comando), s, dados_);
}

std::optional<TOrviECFEstado> TOrviECFProtocoloClass::EstadoDosDigitos(const std::string& comando) const {
  using S = TOrviECFSinal;
  using E = TOrviECFEstado;
  // Signals without an entry here, such as low paper, say nothing about the state and are passed
  // over in the loop below.
  static const std::map<S, E> kEstados = {{S::Bloqueada, E::estBloqueada}, {S::RequerZ, E::estRequerZ},
                                          {S::RequerX, E::estRequerX},     {S::Pagamento, E::estPagamento},
                                          {S::CupomAberto, E::estVenda},   {S::Relatorio, E::estRelatorio},
                                          {S::NaoFiscal, E::estNaoFiscal}};
  // The order of the digits in the table ranks the states: the first one that is on and has a
  // state wins. With none on the result is empty, leaving the caller to decide what that means.
  for (const auto& d : DigitosDe(*protocolo_, comando)) {
    const auto e = kEstados.find(d.Sinal);
    // The digit is tested alone, in a list of one, because another digit for the same signal has
    // its own place in the ranking.
    if (e != kEstados.end() && SinalDosDigitos({d}, d.Sinal, dados_)) return e->second;
  }
  return std::nullopt;
}

}  // namespace devices::ecf

namespace devices::ecf {

// ---- readers: the description's Leitores ----

namespace {
using I = TOrviECFInformacao;
}

// The reader for this item within the set given by ConjuntoLeitores. The getters check TemLeitor
// first, so the exception is met by direct calls such as LeTexto for an item the table lacks.
const TOrviECFLeitor& TOrviECFProtocoloClass::LeitorDe(TOrviECFInformacao i) const {
  const TOrviECFLeitor* l = protocolo_->Leitor(i, ConjuntoLeitores());
  if (!l) throw EOrviECFErro(std::string("Leitor ") + NomeInformacao(i) + " desconhecido");
  return *l;
}

// Fetches the raw text a reader describes. The first source set wins: constant, operation, named
// command, register. A constant sends nothing. Where CampoSeguinte is given, two fields of the
// same answer are joined, with no second command between them, as it would overwrite the first
// answer.
std::string TOrviECFProtocoloClass::LeOrigem(const TOrviECFLeitor& l) {
  if (l.Constante) return *l.Constante;
  if (l.Operacao) {
    const std::string dados = Executa(*l.Operacao);
    if (!l.CampoSeguinte.empty()) return Campo(*l.Operacao, l.Campo) + Campo(*l.Operacao, l.CampoSeguinte);
    return l.Campo.empty() ? dados : Campo(*l.Operacao, l.Campo);
  }
  if (!l.Comando.empty()) {
    const std::string dados = Executa(l.Comando, l.Valores);
    if (!l.CampoSeguinte.empty()) return Campo(l.Comando, l.Campo) + Campo(l.Comando, l.CampoSeguinte);
    return l.Campo.empty() ? dados : Campo(l.Comando, l.Campo);
  }
  if (!l.Registrador.empty()) {
    const std::string resposta = LeRegistrador(l.Registrador);
    // Kept whole for LeOrigemTentando, which judges by it whether the register answered, and for
    // CampoDaOrigem, which cuts further fields from it.
    respostaOrigem_ = resposta;
    if (!l.CampoSeguinte.empty())
      return CampoDe(l.Registrador, l.Campo, resposta) + CampoDe(l.Registrador, l.CampoSeguinte, resposta);
    return l.Campo.empty() ? resposta : CampoDe(l.Registrador, l.Campo, resposta);
  }
  return "";  // a status bit of the last answer
}

// Raw text of a reader, from the cache if it is kept there. semResposta_ is reset first, so an
// early return does not carry the flag of an earlier reading.
std::string TOrviECFProtocoloClass::TextoDe(const TOrviECFLeitor& l) {
  semResposta_ = false;
  // Checked before the cache, so a kept text is not handed out in another state either. GetEstado
  // may send a command, which does no harm before the source has been read.
  if (l.Estado && GetEstado() != *l.Estado) return "";  // the source holds only in that state
  if (!l.Memoriza) return TrechoLido(l, LeOrigemAceita(l));
  if (auto it = memorizados_.find(l.Informacao); it != memorizados_.end()) return it->second;
  std::string texto = TrechoLido(l, LeOrigemAceita(l));
  // A register that gave no answer is not remembered, not even with MemorizaSempre.
  if (semResposta_) return texto;
  // Nothing read is not kept: the next call asks again.
  if (l.MemorizaSempre || !(l.Bruto ? texto.empty() : util::Trim(texto).empty())) memorizados_[l.Informacao] = texto;
  return texto;
}

// The flag is tested after TextoDe, which sets it. It can be true just for a reader whose
// SemResposta is given, so the dereference has a value; that text is returned as it stands,
// without the reader's conversion.
std::string TOrviECFProtocoloClass::LeTexto(TOrviECFInformacao i) {
  const TOrviECFLeitor& l = LeitorDe(i);
  const std::string texto = TextoDe(l);
  if (semResposta_) return *l.SemResposta;
  return TextoLido(l, texto);
}
// A value may be the sum of several fields of one answer, and may then be taken away from another
// reader's value.
double TOrviECFProtocoloClass::LeValor(TOrviECFInformacao i) {
  const TOrviECFLeitor& l = LeitorDe(i);
  double v = ValorLido(l, TextoDe(l));
  for (const TOrviECFParcela& p : l.Soma)
    if (!p.Campo.empty()) {
      // A copy without its parcels converts one field by the same rules; with them left in, the
      // conversion would see the sum's description again for every field.
      TOrviECFLeitor campo = l;
      campo.Soma.clear();
      v += ValorLido(campo, CampoDaOrigem(l, p.Campo));
    }
  if (!l.Minuendo) return v;
  // The minuend is read last because its command overwrites the answer the parcels were cut from.
  // With a minuend of 100.00, v of 30.25 and two decimals the result is 69.75; the rounding
  // removes the tail left by binary fractions. Distancia gives the size of the difference
  // whichever of the two is larger.
  const double d = sys::SimpleRoundTo(LeValor(*l.Minuendo) - v, -l.Casas);
  return l.Distancia ? std::fabs(d) : d;
}
long long TOrviECFProtocoloClass::LeInteiro(TOrviECFInformacao i) {
  const TOrviECFLeitor& l = LeitorDe(i);
  return InteiroLido(l, TextoDe(l));
}
TDateTime TOrviECFProtocoloClass::LeDataHora(TOrviECFInformacao i) {
  const TOrviECFLeitor& l = LeitorDe(i);
  return DataHoraLida(l, TextoDe(l));
}
// A flag is either converted from the reader's text or, for the conversion Sinal, taken from
// status bits.
bool TOrviECFProtocoloClass::LeFlag(TOrviECFInformacao i) {
  const TOrviECFLeitor& l = LeitorDe(i);
  if (l.Conversao != TOrviECFConversao::Sinal) return FlagLida(l, TextoDe(l));
  // Called for its effect on status_ and dados_, not for its text. This path does not use the
  // cache, and a reader without a source sends nothing and looks at the status of the last answer.
  LeOrigem(l);
  // A named command with status digits: the sign of its answer's digits.
  if (!l.Comando.empty() && protocolo_->Digitos.count(l.Comando)) return SinalDe(l.Comando, l.Sinal);
  return Sinal(l.Sinal);
}

// What was read from this printer must not be offered after the connection ends, since the next
// one may reach another device.
void TOrviECFProtocoloClass::Desativar() {
  memorizados_.clear();
  TOrviECFClass::Desativar();
}

// This getter and those after it follow one rule: if the table has a reader for the item it
// answers, and otherwise the base does. A model gains an item through a reader row, without new
// code here.
std::string TOrviECFProtocoloClass::GetNumECF() {
  const auto i = I::NumECF;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumECF();
}
std::string TOrviECFProtocoloClass::GetNumLoja() {
  const auto i = I::NumLoja;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumLoja();
}
std::string TOrviECFProtocoloClass::GetNumSerieMFD() {
  const auto i = I::NumSerieMFD;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumSerieMFD();
}
std::string TOrviECFProtocoloClass::GetNumVersao() {
  const auto i = I::NumVersao;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumVersao();
}
std::string TOrviECFProtocoloClass::GetNumReducoesZRestantes() {
  const auto i = I::NumReducoesZRestantes;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumReducoesZRestantes();
}
std::string TOrviECFProtocoloClass::GetCNPJ() {
  const auto i = I::CNPJ;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetCNPJ();
}
std::string TOrviECFProtocoloClass::GetIE() {
  const auto i = I::IE;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetIE();
}
std::string TOrviECFProtocoloClass::GetIM() {
  const auto i = I::IM;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetIM();
}
std::string TOrviECFProtocoloClass::GetCliche() {
  const auto i = I::Cliche;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetCliche();
}
std::string TOrviECFProtocoloClass::GetUsuarioAtual() {
  const auto i = I::UsuarioAtual;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetUsuarioAtual();
}
std::string TOrviECFProtocoloClass::GetSubModeloECF() {
  const auto i = I::SubModeloECF;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetSubModeloECF();
}
std::string TOrviECFProtocoloClass::GetPAF() {
  const auto i = I::PAF;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetPAF();
}
std::string TOrviECFProtocoloClass::GetNumCRO() {
  const auto i = I::NumCRO;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumCRO();
}
std::string TOrviECFProtocoloClass::GetNumCCF() {
  const auto i = I::NumCCF;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumCCF();
}
std::string TOrviECFProtocoloClass::GetNumGNF() {
  const auto i = I::NumGNF;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumGNF();
}
std::string TOrviECFProtocoloClass::GetNumGRG() {
  const auto i = I::NumGRG;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumGRG();
}
std::string TOrviECFProtocoloClass::GetNumCDC() {
  const auto i = I::NumCDC;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumCDC();
}
std::string TOrviECFProtocoloClass::GetNumCFC() {
  const auto i = I::NumCFC;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumCFC();
}
std::string TOrviECFProtocoloClass::GetNumGNFC() {
  const auto i = I::NumGNFC;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumGNFC();
}
std::string TOrviECFProtocoloClass::GetNumCRZ() {
  const auto i = I::NumCRZ;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumCRZ();
}
std::string TOrviECFProtocoloClass::GetNumCFD() {
  const auto i = I::NumCFD;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumCFD();
}
std::string TOrviECFProtocoloClass::GetNumNCN() {
  const auto i = I::NumNCN;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumNCN();
}
std::string TOrviECFProtocoloClass::GetNumCCDC() {
  const auto i = I::NumCCDC;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumCCDC();
}
std::string TOrviECFProtocoloClass::GetNumCOOInicial() {
  const auto i = I::NumCOOInicial;
  return TemLeitor(i) ? LeTexto(i) : TOrviECFClass::GetNumCOOInicial();
}
// The amounts follow the same rule through LeValor, so sums and differences described in the
// reader are already worked out in the result.
double TOrviECFProtocoloClass::GetSubtotal() {
  const auto i = I::Subtotal;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetSubtotal();
}
double TOrviECFProtocoloClass::GetTotalPago() {
  const auto i = I::TotalPago;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalPago();
}
double TOrviECFProtocoloClass::GetGrandeTotal() {
  const auto i = I::GrandeTotal;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetGrandeTotal();
}
double TOrviECFProtocoloClass::GetVendaBruta() {
  const auto i = I::VendaBruta;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetVendaBruta();
}
double TOrviECFProtocoloClass::GetTotalTroco() {
  const auto i = I::TotalTroco;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalTroco();
}
double TOrviECFProtocoloClass::GetTotalAcrescimos() {
  const auto i = I::TotalAcrescimos;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalAcrescimos();
}
double TOrviECFProtocoloClass::GetTotalCancelamentos() {
  const auto i = I::TotalCancelamentos;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalCancelamentos();
}
double TOrviECFProtocoloClass::GetTotalCancelamentosEmAberto() {
  const auto i = I::TotalCancelamentosEmAberto;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalCancelamentosEmAberto();
}
double TOrviECFProtocoloClass::GetTotalDescontos() {
  const auto i = I::TotalDescontos;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalDescontos();
}
double TOrviECFProtocoloClass::GetTotalSubstituicaoTributaria() {
  const auto i = I::TotalSubstituicaoTributaria;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalSubstituicaoTributaria();
}
double TOrviECFProtocoloClass::GetTotalNaoTributado() {
  const auto i = I::TotalNaoTributado;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalNaoTributado();
}
double TOrviECFProtocoloClass::GetTotalIsencao() {
  const auto i = I::TotalIsencao;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalIsencao();
}
double TOrviECFProtocoloClass::GetTotalNaoFiscal() {
  const auto i = I::TotalNaoFiscal;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalNaoFiscal();
}
double TOrviECFProtocoloClass::GetTotalAcrescimosISSQN() {
  const auto i = I::TotalAcrescimosISSQN;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalAcrescimosISSQN();
}
double TOrviECFProtocoloClass::GetTotalCancelamentosISSQN() {
  const auto i = I::TotalCancelamentosISSQN;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalCancelamentosISSQN();
}
double TOrviECFProtocoloClass::GetTotalCancelamentosEmAbertoISSQN() {
  const auto i = I::TotalCancelamentosEmAbertoISSQN;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalCancelamentosEmAbertoISSQN();
}
double TOrviECFProtocoloClass::GetTotalDescontosISSQN() {
  const auto i = I::TotalDescontosISSQN;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalDescontosISSQN();
}
double TOrviECFProtocoloClass::GetTotalIsencaoISSQN() {
  const auto i = I::TotalIsencaoISSQN;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalIsencaoISSQN();
}
double TOrviECFProtocoloClass::GetTotalNaoTributadoISSQN() {
  const auto i = I::TotalNaoTributadoISSQN;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalNaoTributadoISSQN();
}
double TOrviECFProtocoloClass::GetTotalSubstituicaoTributariaISSQN() {
  const auto i = I::TotalSubstituicaoTributariaISSQN;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalSubstituicaoTributariaISSQN();
}
double TOrviECFProtocoloClass::GetTotalAcrescimosOPNF() {
  const auto i = I::TotalAcrescimosOPNF;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalAcrescimosOPNF();
}
double TOrviECFProtocoloClass::GetTotalCancelamentosOPNF() {
  const auto i = I::TotalCancelamentosOPNF;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalCancelamentosOPNF();
}
double TOrviECFProtocoloClass::GetTotalDescontosOPNF() {
  const auto i = I::TotalDescontosOPNF;
  return TemLeitor(i) ? LeValor(i) : TOrviECFClass::GetTotalDescontosOPNF();
}
// Dates and times come through LeDataHora, which converts the text by the reader's description.
TDateTime TOrviECFProtocoloClass::GetDataHora() {
  const auto i = I::DataHora;
  return TemLeitor(i) ? LeDataHora(i) : TOrviECFClass::GetDataHora();
}
TDateTime TOrviECFProtocoloClass::GetDataHoraSB() {
  const auto i = I::DataHoraSB;
  return TemLeitor(i) ? LeDataHora(i) : TOrviECFClass::GetDataHoraSB();
}
TDateTime TOrviECFProtocoloClass::GetDataMovimento() {
  const auto i = I::DataMovimento;
  return TemLeitor(i) ? LeDataHora(i) : TOrviECFClass::GetDataMovimento();
}
TDateTime TOrviECFProtocoloClass::GetDataHoraUltimaReducaoZ() {
  const auto i = I::DataHoraUltimaReducaoZ;
  return TemLeitor(i) ? LeDataHora(i) : TOrviECFClass::GetDataHoraUltimaReducaoZ();
}
// The reader gives a long long, and the item number is narrowed to the int callers expect.
int TOrviECFProtocoloClass::GetNumUltItem() {
  const auto i = I::NumUltItem;
  return TemLeitor(i) ? static_cast<int>(LeInteiro(i)) : TOrviECFClass::GetNumUltItem();
}
// Flags go through LeFlag, so the row may point either to a text or to a status bit.
bool TOrviECFProtocoloClass::GetGavetaAberta() {
  const auto i = I::GavetaAberta;
  return TemLeitor(i) ? LeFlag(i) : TOrviECFClass::GetGavetaAberta();
}
bool TOrviECFProtocoloClass::GetPoucoPapel() {
  const auto i = I::PoucoPapel;
  return TemLeitor(i) ? LeFlag(i) : TOrviECFClass::GetPoucoPapel();
}
bool TOrviECFProtocoloClass::GetHorarioVerao() {
  const auto i = I::HorarioVerao;
  return TemLeitor(i) ? LeFlag(i) : TOrviECFClass::GetHorarioVerao();
}
bool TOrviECFProtocoloClass::GetArredonda() {
  const auto i = I::Arredonda;
  return TemLeitor(i) ? LeFlag(i) : TOrviECFClass::GetArredonda();
}
bool TOrviECFProtocoloClass::GetChequePronto() {
  const auto i = I::ChequePronto;
  return TemLeitor(i) ? LeFlag(i) : TOrviECFClass::GetChequePronto();
}
bool TOrviECFProtocoloClass::GetParamDescontoISSQN() {
  const auto i = I::ParamDescontoISSQN;
  return TemLeitor(i) ? LeFlag(i) : TOrviECFClass::GetParamDescontoISSQN();
}

}  // namespace devices::ecf

namespace devices::ecf {

// ---- state by letters (TOrviECFProtocolo::ComandoEstado)

TOrviECFEstado TOrviECFProtocoloClass::EstadoPorLetras() {
  using D = TOrviECFEstadoDescrito;
  using E = TOrviECFEstado;
  // Unlike the path by status bits, this one also records the state in estado_ when the printer is
  // inactive.
  if (!Ativo()) return estado_ = E::estNaoInicializada;
  // Unknown while asked: a failed question leaves it so.
  estado_ = E::estDesconhecido;
  // A named state command takes precedence over the state operation, which serves when the table
  // has letters alone.
  if (protocolo_->ComandoEstado.empty())
    Executa(Op::Estado);
  else
    Executa(protocolo_->ComandoEstado);
  // A described state added to the enumeration needs a row here too, because at() below throws for
  // a key that is missing.
  static const std::map<D, E> kEstados = {{D::Livre, E::estLivre},         {D::Venda, E::estVenda},
                                          {D::Pagamento, E::estPagamento}, {D::Relatorio, E::estRelatorio},
                                          {D::NaoFiscal, E::estNaoFiscal}, {D::RequerZ, E::estRequerZ},
                                          {D::RequerX, E::estRequerX},     {D::Bloqueada, E::estBloqueada},
                                          {D::Desconhecido, E::estDesconhecido}};
  // A condition on another command's answer asks it then; the state's own answer is kept apart.
  const std::string dados = dados_;
  // The callback sends a further command and overwrites dados_, which is why the letters are read
  // from the copy. It runs when a condition calls for it, so a state settled by the first answer
  // costs no extra command.
  const auto e = EstadoDasLetras(protocolo_->EstadosPorLetras, dados, [this](const std::string& comando) {
    Executa(comando);
    return dados_;
  });
  // No matching row leaves the state unknown; it is not taken for free.
  return estado_ = e ? kEstados.at(*e) : E::estDesconhecido;
}

}  // namespace devices::ecf

namespace devices::ecf {
// ---- readers that ask again, and sums over the fields of one answer ----

std::string TOrviECFProtocoloClass::LeOrigemTentando(const TOrviECFLeitor& l) {
  // A register gives nothing when its answer lacks the prefix (a short one is an answer).
  const bool registro = !l.Constante && !l.Operacao && l.Comando.empty() && !l.Registrador.empty();
  // Cleared first, so an answer kept from an earlier register is not mistaken for this one's.
  respostaOrigem_.clear();
  std::string texto = LeOrigem(l);
  // For a register the whole answer counts, so an answer whose field is blank is still an answer.
  // For other sources the text is judged, with blanks counting as nothing unless the reader is
  // raw. The capture by reference lets each call see the latest text.
  auto nada = [&] { return registro ? respostaOrigem_.empty() : (l.Bruto ? texto.empty() : util::Trim(texto).empty()); };
  // The first reading was made above, so Tentativas at 3 means at most three readings with two
  // pauses, and 0 or 1 means a single one. An exception leaves at once and is not tried again.
  for (int t = 1; t < l.Tentativas && nada(); ++t) {
    Pausa(l.PausaTentativas);
    texto = LeOrigem(l);
  }
  // Set just for a register whose reader names a substitute text; LeTexto returns that text and
  // TextoDe keeps it out of the cache.
  semResposta_ = l.SemResposta && registro && respostaOrigem_.empty();
  return texto;
}

// Drops the kept text of the item with this name. The name RespostasComando is special and empties
// the answers stored by GuardaCamposDe. A name that matches nothing is passed over without an
// error.
void TOrviECFProtocoloClass::Esquece(const std::string& nome) {
  std::erase_if(memorizados_, [&nome](const auto& m) { return nome == NomeInformacao(m.first); });
  if (nome == "RespostasComando") RespostasComando.clear();
}

// Some printers refuse a reading that does not apply to them. If the error's message contains the
// reader's Recusa text, RecusaTexto takes the place of the answer and is then trimmed to its part
// and cached like one; other errors go on unchanged.
std::string TOrviECFProtocoloClass::LeOrigemAceita(const TOrviECFLeitor& l) {
  if (!l.Recusa) return LeOrigemTentando(l);
  try {
    return LeOrigemTentando(l);
  } catch (const EOrviECFErro& e) {
    if (std::string(e.what()).find(*l.Recusa) == std::string::npos) throw;
    return l.RecusaTexto;
  }
}

// Sends nothing: it cuts a further field from the answer the reader has just got. A command's
// answer is in dados_ and a register's in respostaOrigem_, so no other exchange may come between.
std::string TOrviECFProtocoloClass::CampoDaOrigem(const TOrviECFLeitor& l, const std::string& campo) const {
  if (!l.Comando.empty()) return Campo(l.Comando, campo);
  return CampoDe(l.Registrador, campo, respostaOrigem_);
}

}  // namespace devices::ecf

namespace devices::ecf {

// ---- operations beyond the 13: the description's Acoes ----

namespace {
using A = TOrviECFAcao;

// Names the yes/no argument of an action, by which ExecutaAcao chooses between a row's Comandos
// and its SeNao. The words must be the ones the calling methods put into the values, such as
// parcial in CortaPapel.
const char* NomeLogico(A a) {
  switch (a) {
    case A::CortaPapel: return "parcial";
    case A::MudaHorarioVeraoPara: return "entrando";
    case A::MudaArredondamento: return "arredonda";
    case A::LeituraMemoriaFiscalPorData: case A::LeituraMemoriaFiscalPorReducao:
    case A::LeituraMemoriaFiscalSerialPorData: case A::LeituraMemoriaFiscalSerialPorReducao: return "simplificada";
    default: return "";
  }
}

// The values hold text or numbers, so a yes or no travels as 1 or 0.
double Um(bool b) { return b ? 1.0 : 0.0; }

// A row's condition on the operation's argument (a missing one never holds).
bool ArgumentoIgual(const TOrviECFValores& valores, const std::string& nome, const std::string& igual) {
  // Text is compared as it is. A number is compared with the number written in the row.
  const auto it = valores.find(nome);
  if (it == valores.end()) return false;
  if (const auto* t = std::get_if<std::string>(&it->second)) return *t == igual;
  char* fim = nullptr;
  const double n = std::strtod(igual.c_str(), &fim);
  // The row's text must be a number to its last character: 1 matches 1.0, while an empty text or
  // 1a matches nothing.
  return fim != igual.c_str() && *fim == '\0' && std::get<double>(it->second) == n;
}

// A serial reading's lines, NULs as blanks unless the operation's rows keep them.
std::vector<std::string> LinhasDe(const TOrviECFProtocolo& p, TOrviECFAcao a, std::string dados) {
  const auto linhas = p.AcoesDe(a);
  // One row with ComNulos is enough to keep the NULs for the whole operation, whichever row was
  // run. The text is taken by value because it is changed in place.
  if (std::none_of(linhas.begin(), linhas.end(), [](const TOrviECFAcaoComando* l) { return l->ComNulos; }))
    for (char& c : dados)
      if (c == '\0') c = ' ';
  return util::SplitLines(dados);
}

// Whole calendar days between two dates, without regard to the time of day or to which comes
// first: 10.9 and 12.1 give 2.
int Dias(TDateTime a, TDateTime b) { return static_cast<int>(std::fabs(std::floor(b) - std::floor(a))); }

}  // namespace

// Carries out an action by the first table row whose conditions all hold, so the order of the rows
// matters. False means the table has no row for the action and the caller should turn to the base.
// True means the table took charge, even if no row held and nothing was sent. The values are a
// private copy, which the steps below change freely.
bool TOrviECFProtocoloClass::ExecutaAcao(TOrviECFAcao a, TOrviECFValores valores, int intervalo,
                                         std::optional<std::string>* dados) {
  const std::vector<const TOrviECFAcaoComando*> linhas = protocolo_->AcoesDe(a);
  if (linhas.empty()) return false;
  std::optional<TOrviECFEstado> estado;
  const TOrviECFAcaoComando* r = nullptr;
  for (const TOrviECFAcaoComando* l : linhas) {
    if (l->Estado) {
      // The state costs a command, so it is asked at the first row that needs it and reused for
      // the others.
      if (!estado) estado = GetEstado();
      if (*estado != *l->Estado) continue;
    }
    // Arguments are tested after the state and before anything is sent for the row itself. All
    // pairs in SeArgumentos must match, in addition to this single one.
    if (!l->SeArgumento.empty() && !ArgumentoIgual(valores, l->SeArgumento, l->SeIgual)) continue;
    if (std::any_of(l->SeArgumentos.begin(), l->SeArgumentos.end(),
                    [&valores](const auto& a) { return !ArgumentoIgual(valores, a.first, a.second); }))
      continue;
    // An empty list of variants places no limit, and the same goes for the models below.
    if (!l->Variantes.empty() && std::find(l->Variantes.begin(), l->Variantes.end(), variante_) == l->Variantes.end())
      continue;
    if (!l->Modelos.empty() && std::find(l->Modelos.begin(), l->Modelos.end(), modeloDetectado_) == l->Modelos.end())
      continue;
    // This condition comes last because it sends a command, which a row ruled out above is thus
    // spared. It is asked again for each row that has one. A list in SeValores accepts any of its
    // entries and replaces the single SeValor.
    if (!l->SeComando.empty()) {
      Executa(l->SeComando);
      const std::string valor = util::Trim(Campo(l->SeComando, l->SeCampo));
      if (l->SeValores.empty() ? valor != l->SeValor
                               : std::find(l->SeValores.begin(), l->SeValores.end(), valor) == l->SeValores.end())
        continue;
    }
    r = l;
    break;
  }
  if (!r) return true;  // no row holds
  // What the row makes stale, once it ran through.
  const auto esqueceApos = [&] {
    // Returns true so that each way out after success can end with it. A command that throws never
    // gets here, so its values stay in the cache.
    for (const std::string& n : r->EsqueceApos) Esquece(n);
    return true;
  };
  if (r->Nada) return esqueceApos();  // nothing to send
  // A row may exist just to refuse the action in a given case; it throws the table's text with the
  // model's name filled in.
  if (!r->Recusa.empty()) throw EOrviECFErro(TextoErroDesconhecido(r->Recusa, "", ModeloStr()));
  // emplace leaves an operator given by the caller alone, whereas the row's own values on the next
  // line replace the caller's.
  valores.emplace("operador", Operador);
  for (const auto& [nome, v] : r->Valores) valores[nome] = v;
  // The row hands the action to another operation. That happens before texts are padded or coded,
  // so the target receives them plain and treats them by its own rows.
  if (r->Como) {
    ExecutaComo(*r->Como, valores);
    return esqueceApos();
  }
  // An action without a yes/no argument counts as on. CortaPapel(false) passes parcial as 0, which
  // picks the SeNao commands if the row has them and the usual ones if not.
  bool ligado = true;
  if (AcaoComLogico(a))
    if (auto it = valores.find(NomeLogico(a)); it != valores.end())
      if (const double* d = std::get_if<double>(&it->second)) ligado = *d != 0;
  // Brings a text to its exact width: with 5, ABCDEFG becomes ABCDE and AB gets three blanks. It
  // comes before the code page step, so the width is counted on the plain text. Numbers are not
  // touched.
  for (const auto& [nome, largura] : r->Ajustados)
    if (auto it = valores.find(nome); it != valores.end())
      if (auto* t = std::get_if<std::string>(&it->second))
        *t = util::PadRight(util::LeftStr(*t, static_cast<std::size_t>(largura)), static_cast<std::size_t>(largura));
  if (r->PaginaDeCodigo)
    for (auto& [nome, v] : valores)
      if (auto* t = std::get_if<std::string>(&v)) *t = CodificarPaginaDeCodigoECF(*t);
  if (r->PausaAntes > 0) Pausa(r->PausaAntes);
  const std::vector<std::string>& comandos = !ligado && !r->SeNao.empty() ? r->SeNao : r->Comandos;
  std::string d;
  // Sends the row's commands in order; the first that throws stops the rest. d ends up with the
  // last command's answer.
  const auto envia = [&] {
    for (const std::string& c : comandos) {
      // The row's time-out wins over the command's own for the current variant.
      int timeOut = r->TimeOut > 0 ? r->TimeOut : TimeOutDe(c);
      // Long readings get more time: an interval of 90 with IntervaloPor at 30 turns a time-out of
      // 30 into 33. The division drops the remainder, and IntervaloPor must not be 0 in such a
      // row.
      if (r->TimeOutPorIntervalo) timeOut += intervalo / r->IntervaloPor;
      d = Executa(c, valores, timeOut);
    }
  };
  // The text is broken to the printer's width and the whole command sequence is sent once for each
  // piece. A missing or numeric linha is treated as an empty text.
  if (r->PorLinha) {
    const auto it = valores.find("linha");
    const std::string* linha = it == valores.end() ? nullptr : std::get_if<std::string>(&it->second);
    for (const std::string& pedaco : QuebraLinhas(linha ? *linha : std::string(), Colunas())) {
      valores["linha"] = pedaco;
      envia();
    }
  } else {
    envia();
  }
  if (r->PausaApos > 0) Pausa(r->PausaApos);
  // The follow-up operation runs once, after all commands went through. It may exchange frames of
  // its own, which is why the answer was kept in d and not left to dados_.
  if (r->Depois) ExecutaComo(*r->Depois, valores);
  // The caller's optional is filled just when this point is reached, so it stays empty for a row
  // that sends nothing or redirects.
  if (dados) *dados = d;
  return esqueceApos();
}

// This and the operations below offer the action to the table first. The base acts just when the
// table has no row for it, not when a row existed but did not apply.
void TOrviECFProtocoloClass::AbreGaveta() {
  if (!ExecutaAcao(A::AbreGaveta)) TOrviECFClass::AbreGaveta();
}
void TOrviECFProtocoloClass::AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome,
                                           const std::string& endereco) {
  if (!ExecutaAcao(A::AbreNaoFiscal, {{"documento", cpfCnpj}, {"nome", nome}, {"endereco", endereco}}))
    TOrviECFClass::AbreNaoFiscal(cpfCnpj, nome, endereco);
}
void TOrviECFProtocoloClass::RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) {
  if (!ExecutaAcao(A::RegistraItemNaoFiscal, {{"comprovante", codCNF}, {"valor", valor}, {"observacao", obs}}))
    TOrviECFClass::RegistraItemNaoFiscal(codCNF, valor, obs);
}
// The sign is split from the amount as in SubtotalizaCupom: -2.00 goes as 2.00 with D.
void TOrviECFProtocoloClass::SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string& mensagemRodape) {
  if (!ExecutaAcao(A::SubtotalizaNaoFiscal, {{"valor", std::fabs(descontoAcrescimo)},
                                             {"descontoAcrescimo", std::string(descontoAcrescimo < 0 ? "D" : "A")},
                                             {"mensagem", mensagemRodape}}))
    TOrviECFClass::SubtotalizaNaoFiscal(descontoAcrescimo, mensagemRodape);
}
void TOrviECFProtocoloClass::EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor,
                                                      const std::string& observacao, bool imprimeVinculado) {
  if (!ExecutaAcao(A::EfetuaPagamentoNaoFiscal, {{"formaPagamento", codFormaPagto},
                                                 {"valor", valor},
                                                 {"observacao", observacao},
                                                 {"vinculado", std::string(imprimeVinculado ? "S" : "N")}}))
    TOrviECFClass::EfetuaPagamentoNaoFiscal(codFormaPagto, valor, observacao, imprimeVinculado);
}
void TOrviECFProtocoloClass::FechaNaoFiscal(const std::string& observacao, int indiceBMP) {
  if (!ExecutaAcao(A::FechaNaoFiscal, {{"observacao", observacao}})) TOrviECFClass::FechaNaoFiscal(observacao, indiceBMP);
}
void TOrviECFProtocoloClass::CancelaNaoFiscal() {
  if (!ExecutaAcao(A::CancelaNaoFiscal)) TOrviECFClass::CancelaNaoFiscal();
}
void TOrviECFProtocoloClass::CancelaItemNaoFiscal(int numItem) {
  if (!ExecutaAcao(A::CancelaItemNaoFiscal, {{"item", static_cast<double>(numItem)}}))
    TOrviECFClass::CancelaItemNaoFiscal(numItem);
}
void TOrviECFProtocoloClass::AbreRelatorioGerencial(int indice) {
  if (!ExecutaAcao(A::AbreRelatorioGerencial, {{"indice", static_cast<double>(indice)}}))
    TOrviECFClass::AbreRelatorioGerencial(indice);
}
// The image index has no counterpart among the row's values and reaches the base alone.
void TOrviECFProtocoloClass::LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) {
  if (!ExecutaAcao(A::LinhaRelatorioGerencial, {{"linha", linha}})) TOrviECFClass::LinhaRelatorioGerencial(linha, indiceBMP);
}
void TOrviECFProtocoloClass::AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                                                const std::string& codComprovanteNaoFiscal, double valor) {
  if (!ExecutaAcao(A::AbreCupomVinculado,
                   {{"coo", coo}, {"formaPagamento", codFormaPagto}, {"comprovante", codComprovanteNaoFiscal}, {"valor", valor}}))
    TOrviECFClass::AbreCupomVinculado(coo, codFormaPagto, codComprovanteNaoFiscal, valor);
}
void TOrviECFProtocoloClass::LinhaCupomVinculado(const std::string& linha) {
  if (!ExecutaAcao(A::LinhaCupomVinculado, {{"linha", linha}})) TOrviECFClass::LinhaCupomVinculado(linha);
}
void TOrviECFProtocoloClass::FechaRelatorio() {
  if (!ExecutaAcao(A::FechaRelatorio)) TOrviECFClass::FechaRelatorio();
}
void TOrviECFProtocoloClass::SegundaViaVinculado() {
  if (!ExecutaAcao(A::SegundaViaVinculado)) TOrviECFClass::SegundaViaVinculado();
}
void TOrviECFProtocoloClass::ReimpressaoVinculado() {
  if (!ExecutaAcao(A::ReimpressaoVinculado)) TOrviECFClass::ReimpressaoVinculado();
}
// Two forms of the count are offered and the row picks one: linhas is the number as given, avanco
// puts LinhasEntreCupons in place of 0. With 0 given and a setting of 7 they are 0 and 7.
void TOrviECFProtocoloClass::PulaLinhas(int numLinhas) {
  if (!ExecutaAcao(A::PulaLinhas, {{"linhas", static_cast<double>(numLinhas)},
                                   {"avanco", static_cast<double>(numLinhas == 0 ? LinhasEntreCupons : numLinhas)}}))
    TOrviECFClass::PulaLinhas(numLinhas);
}
void TOrviECFProtocoloClass::CortaPapel(bool corteParcial) {
  if (!ExecutaAcao(A::CortaPapel, {{"parcial", Um(corteParcial)}})) TOrviECFClass::CortaPapel(corteParcial);
}
void TOrviECFProtocoloClass::CancelaImpressaoCheque() {
  if (!ExecutaAcao(A::CancelaImpressaoCheque)) TOrviECFClass::CancelaImpressaoCheque();
}
// The two overloads stand in for each other. A printer that can just set the mode is toggled by
// asking the present one and setting its opposite. They cannot call each other endlessly, since
// each passes on just when its own action has no rows and the other's has.
void TOrviECFProtocoloClass::MudaHorarioVerao() {
  if (ExecutaAcao(A::MudaHorarioVerao)) return;
  if (TemAcao(A::MudaHorarioVeraoPara)) return MudaHorarioVerao(!GetHorarioVerao());
  TOrviECFClass::MudaHorarioVerao();
}
void TOrviECFProtocoloClass::MudaHorarioVerao(bool entrando) {
  if (ExecutaAcao(A::MudaHorarioVeraoPara, {{"entrando", Um(entrando)}})) return;
  if (TemAcao(A::MudaHorarioVerao)) {
    // The toggle is sent just when the mode differs, because sending it to a printer already in
    // the wanted mode would switch it away.
    if (entrando != GetHorarioVerao()) MudaHorarioVerao();
    return;
  }
  TOrviECFClass::MudaHorarioVerao(entrando);
}
void TOrviECFProtocoloClass::MudaArredondamento(bool arredondar) {
  if (!ExecutaAcao(A::MudaArredondamento, {{"arredonda", Um(arredondar)}})) TOrviECFClass::MudaArredondamento(arredondar);
}
void TOrviECFProtocoloClass::IdentificaOperador(const std::string& nome) {
  if (!ExecutaAcao(A::IdentificaOperador, {{"nome", nome}})) TOrviECFClass::IdentificaOperador(nome);
}
void TOrviECFProtocoloClass::LeituraXSerial(std::vector<std::string>& linhas) {
  // Still empty after a successful call when the row sent no commands; linhas then keeps what the
  // caller had in it.
  std::optional<std::string> d;
  if (!ExecutaAcao(A::LeituraXSerial, {}, 0, &d)) return TOrviECFClass::LeituraXSerial(linhas);
  if (d) linhas = LinhasDe(*protocolo_, A::LeituraXSerial, *d);  // a row that sends nothing leaves them
}
// The number of days goes along as the interval, from which a row with TimeOutPorIntervalo
// lengthens its time-out.
void TOrviECFProtocoloClass::LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool simplificada) {
  if (!ExecutaAcao(A::LeituraMemoriaFiscalPorData,
                   {{"inicio", dataInicial}, {"fim", dataFinal}, {"simplificada", Um(simplificada)}},
                   Dias(dataInicial, dataFinal)))
    TOrviECFClass::LeituraMemoriaFiscal(dataInicial, dataFinal, simplificada);
}
// Here the interval is counted in reductions: from 10 to 40 it is 30.
void TOrviECFProtocoloClass::LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada) {
  if (!ExecutaAcao(A::LeituraMemoriaFiscalPorReducao,
                   {{"inicio", static_cast<double>(reducaoInicial)},
                    {"fim", static_cast<double>(reducaoFinal)},
                    {"simplificada", Um(simplificada)}},
                   reducaoFinal - reducaoInicial))
    TOrviECFClass::LeituraMemoriaFiscal(reducaoInicial, reducaoFinal, simplificada);
}
// As the printed reading by date, but the last command's answer is split into lines for the
// caller.
void TOrviECFProtocoloClass::LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal,
                                                        std::vector<std::string>& linhas, bool simplificada) {
  std::optional<std::string> d;
  if (!ExecutaAcao(A::LeituraMemoriaFiscalSerialPorData,
                   {{"inicio", dataInicial}, {"fim", dataFinal}, {"simplificada", Um(simplificada)}},
                   Dias(dataInicial, dataFinal), &d))
    return TOrviECFClass::LeituraMemoriaFiscalSerial(dataInicial, dataFinal, linhas, simplificada);
  if (d) linhas = LinhasDe(*protocolo_, A::LeituraMemoriaFiscalSerialPorData, *d);  // a row that sends nothing leaves them
}
// The serial reading by reduction numbers has an action of its own, so its rows, and whether they
// keep NULs, are independent of the one by date.
void TOrviECFProtocoloClass::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal,
                                                        std::vector<std::string>& linhas, bool simplificada) {
  std::optional<std::string> d;
  if (!ExecutaAcao(A::LeituraMemoriaFiscalSerialPorReducao,
                   {{"inicio", static_cast<double>(reducaoInicial)},
                    {"fim", static_cast<double>(reducaoFinal)},
                    {"simplificada", Um(simplificada)}},
                   reducaoFinal - reducaoInicial, &d))
    return TOrviECFClass::LeituraMemoriaFiscalSerial(reducaoInicial, reducaoFinal, linhas, simplificada);
  if (d) linhas = LinhasDe(*protocolo_, A::LeituraMemoriaFiscalSerialPorReducao, *d);  // a row that sends nothing leaves them
}

}  // namespace devices::ecf

namespace devices::ecf {

namespace {
// A missing value and one that holds a number both give an empty text, so a redirecting row may
// leave values out.
std::string TextoDos(const TOrviECFValores& v, const char* nome) {
  auto it = v.find(nome);
  if (it == v.end()) return "";
  if (const auto* t = std::get_if<std::string>(&it->second)) return *t;
  return "";
}
// The counterpart for numbers: a missing value or a text gives 0, and a text is not converted.
double NumeroDos(const TOrviECFValores& v, const char* nome) {
  auto it = v.find(nome);
  if (it == v.end()) return 0;
  if (const auto* d = std::get_if<double>(&it->second)) return *d;
  return 0;
}
}  // namespace

// Calls the method for an action named by a row's Como or Depois. It goes through the usual
// methods, so the target's own rows and its fallback to the base apply. Rows must not redirect in
// a circle, as nothing here stops one.
void TOrviECFProtocoloClass::ExecutaComo(TOrviECFAcao a, const TOrviECFValores& v) {
  using A = TOrviECFAcao;
  switch (a) {
    case A::LinhaRelatorioGerencial: return LinhaRelatorioGerencial(TextoDos(v, "linha"), 0);
    case A::FechaRelatorio: return FechaRelatorio();
    case A::AbreGaveta: return AbreGaveta();
    case A::MudaHorarioVerao: return MudaHorarioVerao();
    case A::PulaLinhas: return PulaLinhas(static_cast<int>(NumeroDos(v, "linhas")));
    case A::CarregaAliquotas: return CarregaAliquotas();
    case A::CarregaFormasPagamento: return CarregaFormasPagamento();
    case A::CarregaComprovantesNaoFiscais: return CarregaComprovantesNaoFiscais();
    case A::CarregaRelatoriosGerenciais: return CarregaRelatoriosGerenciais();
    case A::CarregaTotalizadoresNaoTributados: return CarregaTotalizadoresNaoTributados();
    case A::SubtotalizaCupom: {
      const double valor = NumeroDos(v, "valor");
      // Puts the sign back that was split off for the values: 5.00 with D becomes -5.00, and any
      // other letter leaves it positive.
      return SubtotalizaCupom(TextoDos(v, "descontoAcrescimo") == "D" ? -valor : valor, TextoDos(v, "mensagem"));
    }
    case A::FechaCupom: return FechaCupom(TextoDos(v, "observacao"), 0);
    case A::CancelaCupom: return CancelaCupom(static_cast<int>(NumeroDos(v, "coo")));
    case A::EfetuaPagamento:
      // The values of a redirected payment carry no means of payment here, so 0 is passed on.
      return EfetuaPagamento(TextoDos(v, "formaPagamento"), NumeroDos(v, "valor"), TextoDos(v, "observacao"),
                             TextoDos(v, "vinculado") == "S", 0);
    case A::LerTotaisFormaPagamento: return LerTotaisFormaPagamento();
    // An action a row is to redirect to needs a case above; without one the row fails here, with
    // the action's name in the message.
    default: throw EOrviECFErro(std::string("Operação ") + NomeAcao(a) + " não executável");
  }
}

void TOrviECFProtocoloClass::LerTotaisAliquota() {
  if (!ExecutaAcao(TOrviECFAcao::LerTotaisAliquota)) TOrviECFClass::LerTotaisAliquota();
}
void TOrviECFProtocoloClass::LerTotaisFormaPagamento() {
  if (!ExecutaAcao(TOrviECFAcao::LerTotaisFormaPagamento)) TOrviECFClass::LerTotaisFormaPagamento();
}
void TOrviECFProtocoloClass::LerTotaisComprovanteNaoFiscal() {
  if (!ExecutaAcao(TOrviECFAcao::LerTotaisComprovanteNaoFiscal)) TOrviECFClass::LerTotaisComprovanteNaoFiscal();
}
// descricao is a reference the base may write to. The table's path copies it into the values, so
// there the caller's text comes back unchanged.
void TOrviECFProtocoloClass::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado,
                                                    const std::string& posicao) {
  if (!ExecutaAcao(TOrviECFAcao::ProgramaFormaPagamento, {{"descricao", descricao},
                                                          {"vinculado", std::string(permiteVinculado ? "S" : "N")},
                                                          {"posicao", posicao}}))
    TOrviECFClass::ProgramaFormaPagamento(descricao, permiteVinculado, posicao);
}
void TOrviECFProtocoloClass::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                                          const std::string& posicao) {
  if (!ExecutaAcao(TOrviECFAcao::ProgramaComprovanteNaoFiscal,
                   {{"descricao", descricao}, {"tipo", tipo}, {"posicao", posicao}}))
    TOrviECFClass::ProgramaComprovanteNaoFiscal(descricao, tipo, posicao);
}

// ---- the other two tables' totals: the description's Acoes rows ----

void TOrviECFProtocoloClass::LerTotaisRelatoriosGerenciais() {
  if (!ExecutaAcao(TOrviECFAcao::LerTotaisRelatoriosGerenciais)) TOrviECFClass::LerTotaisRelatoriosGerenciais();
}
void TOrviECFProtocoloClass::LerTotaisTotalizadoresNaoTributados() {
  if (!ExecutaAcao(TOrviECFAcao::LerTotaisTotalizadoresNaoTributados))
    TOrviECFClass::LerTotaisTotalizadoresNaoTributados();
}

// ---- programming and identification rows
void TOrviECFProtocoloClass::ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) {
  // The cast avoids undefined behaviour, since toupper must not be given a negative char value.
  const char letra = static_cast<char>(std::toupper(static_cast<unsigned char>(tipo)));
  if (!ExecutaAcao(TOrviECFAcao::ProgramaAliquota, {{"aliquota", aliquota},
                                                    {"tipo", std::string(letra == 'S' ? "S" : "T")},
                                                    {"letra", std::string(1, letra)},
                                                    {"posicao", posicao}}))
    TOrviECFClass::ProgramaAliquota(aliquota, tipo, posicao);
}
void TOrviECFProtocoloClass::ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) {
  if (!ExecutaAcao(TOrviECFAcao::ProgramaRelatorioGerencial, {{"descricao", descricao}, {"posicao", posicao}}))
    TOrviECFClass::ProgramaRelatorioGerencial(descricao, posicao);
}
void TOrviECFProtocoloClass::IdentificaPAF(const std::string& nomeVersao, const std::string& md5) {
  if (!ExecutaAcao(TOrviECFAcao::IdentificaPAF, {{"nome", nomeVersao}, {"md5", md5}}))
    TOrviECFClass::IdentificaPAF(nomeVersao, md5);
}
// The character becomes a text of length one, since the values know no single characters.
void TOrviECFProtocoloClass::CancelaDescontoAcrescimoSubTotal(char tipoAcrescimoDesconto) {
  if (!ExecutaAcao(TOrviECFAcao::CancelaDescontoAcrescimoSubTotal, {{"tipo", std::string(1, tipoAcrescimoDesconto)}}))
    TOrviECFClass::CancelaDescontoAcrescimoSubTotal(tipoAcrescimoDesconto);
}

}  // namespace devices::ecf

namespace devices::ecf {

// ---- decimals the printer keeps ----

void TOrviECFProtocoloClass::SetDecimaisPreco(int v) {
  // Where the printer sets the decimals, a caller's value is dropped without an error. The
  // constructor gets past this by calling the base directly.
  if (!protocolo_->Modelo.DecimaisDaImpressora) TOrviECFClass::SetDecimaisPreco(v);
}
void TOrviECFProtocoloClass::SetDecimaisQtd(int v) {
  if (!protocolo_->Modelo.DecimaisDaImpressora) TOrviECFClass::SetDecimaisQtd(v);
}

void TOrviECFProtocoloClass::CarregaComprovantesNaoFiscais() {
  if (!ExecutaAcao(TOrviECFAcao::CarregaComprovantesNaoFiscais)) TOrviECFClass::CarregaComprovantesNaoFiscais();
}

// ---- answers kept by name (TOrviECFComando::Guarda) ----

std::string TOrviECFProtocoloClass::EnviaAceito(const TOrviECFComando& c, const TOrviECFValores& valores,
                                                int timeOut) {
  // The split fields of the previous answer are dropped before sending, so GuardaCamposDe cannot
  // mix them with this one.
  campos_.reset();
  std::string dados = EnviaDescrito(c, valores, timeOut);
  // Reached just when the command was accepted, as an error throws above. A refused command thus
  // leaves these cached values in place.
  for (const std::string& n : c.EsqueceAoAceitar) Esquece(n);
  if (c.Guarda) {
    GuardaCamposDe(c, dados);
    // AposGuardar comes after the fields are stored, so whatever it does can already rely on them.
    if (c.GuardaAvisa) AposGuardar(c);
  }
  return dados;
}

// Stores the answer's fields by name in RespostasComando. They are gathered in a separate map
// first, so an answer found incomplete under GuardaInteira leaves the earlier values untouched.
void TOrviECFProtocoloClass::GuardaCamposDe(const TOrviECFComando& c, const std::string& dados) {
  std::vector<std::string> separados;
  // Fields already split in campos_ take precedence; the data is split here just when there are
  // none and the table has a separator.
  if (!campos_ && !dados.empty() && !protocolo_->Separador.empty()) separados = CamposSeparados(*protocolo_, dados);
  const std::vector<std::string>& campos = campos_ ? *campos_ : separados;
  std::map<std::string, std::string> novos;
  for (const TOrviECFCampo& f : c.Campos) {
    std::optional<std::string> v;
    // A field is found by its order among the separated parts or by its fixed position. A named
    // one without an order yields nothing here and is treated as missing.
    if (f.Ordem >= 0) {
      if (static_cast<std::size_t>(f.Ordem) < campos.size()) v = campos[static_cast<std::size_t>(f.Ordem)];
    } else if (!f.Nomeado) {
      // No record number is involved, so of an answer with several records just the first one's
      // fields are kept.
      const auto inicio = static_cast<std::size_t>(f.Inicio);
      if (inicio + static_cast<std::size_t>(f.Tamanho) <= dados.size())
        v = dados.substr(inicio, static_cast<std::size_t>(f.Tamanho));
      else if (f.Opcional && inicio < dados.size())
        v = dados.substr(inicio);
    }
    // One missing field gives up the whole answer when the row wants it entire.
    if (!v && c.GuardaInteira) return;
    // Without that demand a missing field is stored as an empty text, so a value from an earlier
    // answer does not remain under its name.
    novos[f.Nome] = v.value_or(std::string());
  }
  // Names this command does not describe keep what other commands stored under them.
  for (auto& [nome, valor] : novos) RespostasComando[nome] = std::move(valor);
}

void TOrviECFProtocoloClass::CancelaItemVendidoParcial(int numItem, double quantidade) {
  if (!ExecutaAcao(A::CancelaItemVendidoParcial, {{"item", static_cast<double>(numItem)}, {"quantidade", quantidade}}))
    TOrviECFClass::CancelaItemVendidoParcial(numItem, quantidade);
}

void TOrviECFProtocoloClass::CancelaDescontoAcrescimoItem(int numItem, const std::string& tipoAcrescimoDesconto) {
  if (!ExecutaAcao(A::CancelaDescontoAcrescimoItem,
                   {{"item", static_cast<double>(numItem)}, {"tipo", tipoAcrescimoDesconto}}))
    TOrviECFClass::CancelaDescontoAcrescimoItem(numItem, tipoAcrescimoDesconto);
}

// The value and its letter arrive already separated and are passed on as given, unlike the signed
// amount of SubtotalizaCupom.
void TOrviECFProtocoloClass::DescontoAcrescimoItemAnterior(double valorDescontoAcrescimo,
                                                           const std::string& descontoAcrescimo,
                                                           const std::string& tipoDescontoAcrescimo, int numItem) {
  if (!ExecutaAcao(A::DescontoAcrescimoItemAnterior, {{"valor", valorDescontoAcrescimo},
                                                      {"descontoAcrescimo", descontoAcrescimo},
                                                      {"tipo", tipoDescontoAcrescimo},
                                                      {"item", static_cast<double>(numItem)}}))
    TOrviECFClass::DescontoAcrescimoItemAnterior(valorDescontoAcrescimo, descontoAcrescimo, tipoDescontoAcrescimo,
                                                 numItem);
}

// The two payment codes travel under separate keys, so a row's commands can use either or both in
// the order the printer wants.
void TOrviECFProtocoloClass::EstornaPagamento(const std::string& codFormaPagtoEstornar,
                                              const std::string& codFormaPagtoEfetivar, double valor,
                                              const std::string& observacao) {
  if (!ExecutaAcao(A::EstornaPagamento, {{"estornar", codFormaPagtoEstornar},
                                         {"efetivar", codFormaPagtoEfetivar},
                                         {"valor", valor},
                                         {"observacao", observacao}}))
    TOrviECFClass::EstornaPagamento(codFormaPagtoEstornar, codFormaPagtoEfetivar, valor, observacao);
}

}  // namespace devices::ecf
