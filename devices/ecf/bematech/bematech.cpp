/*
 * Drives a fiscal printer over a serial port: it frames commands, checks the acknowledgement and
 * status bytes, and turns the answers into receipt, totals and table data. Ativar must run first,
 * since its probing settles fs25MFD_, mfd_ and termica_, which later choose command names, answer
 * layouts and field widths. Named commands go through Envia, which stores the expected answer
 * length in fsBytesResp_ before EnviaComando_ECF uses it to split data from status. Registro and
 * Digitos then cut and decode the fields. Partial totals are cached in fsTotalizadoresParciais_,
 * and methods that change totals clear that cache so the next read asks the printer again.
 */
#include "bematech.h"
#include "devices/ecf/util/pausa.h"

#include <chrono>
#include <cmath>
#include <thread>

#include <platform/device/deviceerror.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/ecf/bematech/tags.h"
#include "devices/ecf/driver/dadosrz.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;
namespace util = platform::util;

namespace {

constexpr char ESC = 27, FS = 28, ETX = 3;
// One second as a fraction of a day, the unit of TDateTime, so that TimeOut() * kSegundo can be
// added to sys::Now().
constexpr double kSegundo = 1.0 / 86400.0;

void Dorme(int ms) { Pausa(ms); }
std::string Hora() { return sys::FormatDateTime("hh:nn:ss:zzz", sys::Now()); }

// Left-pads with zeros and drops the sign: Z(7, 2) gives "07". A number wider than largura is not
// cut, Z(12345, 4) gives "12345", so callers must keep the value within the field or the following
// fields shift.
std::string Z(long long n, int largura) {
  std::string s = std::to_string(n < 0 ? -n : n);
  if (static_cast<int>(s.size()) < largura) s = std::string(static_cast<std::size_t>(largura) - s.size(), '0') + s;
  return s;
}
// Cents (or thousandths) of an amount, rounded to the nearest, ties to even.
long long Escala(double valor, int decimais) {
  // The inner round at six further decimals removes binary noise before the tie is judged. With
  // two decimals 1.005 becomes 100.4999..., is restored to 100.5 and goes to the even 100, while
  // 1.015 goes to 102.
  return static_cast<long long>(std::nearbyint(std::round(valor * std::pow(10.0, decimais) * 1e6) / 1e6));
}
// Returns exactly largura bytes, cutting first and then padding with blanks on the right: A("K",
// 2) gives "K " and A("UN1", 2) gives "UN". Fixed-width command fields depend on this exact
// length.
std::string A(const std::string& t, int largura) {
  std::string r = t.substr(0, static_cast<std::size_t>(largura));
  return r + std::string(static_cast<std::size_t>(largura) - r.size(), ' ');
}

}  // namespace

// Gives two characters per byte, high half first, so bytes 0x12 0x34 become "1234" and leading
// zeros stay. A half above 9 becomes one of the characters ':' to '?', which is why some callers
// test for non-digits before converting.
std::string BcdParaTexto(const std::string& bytes) {
  std::string r;
  for (unsigned char b : bytes)
    for (int meio : {b >> 4, b & 0x0F}) r += static_cast<char>('0' + meio);
  return util::Trim(r);
}

TOrviECFBematech::TOrviECFBematech(dev::TOrviDevice* device) : TOrviECFProtocoloClass(device, ProtocoloBematech()) {}

// Runs f with Retentar off, for probes whose failure is an expected answer and should not lead to
// a retry. The destructor of the local guard puts the old value back on return and on an exception
// alike.
template <class F>
auto TOrviECFBematech::SemRetentar(F&& f) {
  const bool antes = Retentar;
  Retentar = false;
  struct Volta {
    TOrviECFBematech* d;
    bool v;
    ~Volta() { d->Retentar = v; }
  } volta{this, antes};
  return f();
}

std::string TOrviECFBematech::Quadro(const std::string& cmd, bool protocoloFS) {
  std::string c = cmd;
  // The prefix is inserted when the command does not already start with ESC or FS, so a command
  // that brings its own prefix keeps it whatever protocoloFS says.
  if (c.empty() || (c[0] != ESC && c[0] != FS)) c.insert(c.begin(), protocoloFS ? FS : ESC);
  return MontaQuadro(ProtocoloBematech()->Quadro, c, 0);
}

// Opens the port through the base class, forgets what was learned from an earlier connection and
// probes the printer's generation. The steps depend on their order: the protocol must be known
// before the version is read, and the version settles the variant used afterwards.
void TOrviECFBematech::Ativar() {
  if (!Device() || !Device()->IsSerialPort())
    throw EOrviECFErro("A impressora: " + ModeloStr() + " requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)");
  TOrviECFProtocoloClass::Ativar();
  // These caches describe the printer of the previous activation. GetNumVersao returns a non-empty
  // fsNumVersao_ without asking, so leaving it filled would also skip the detection of mfd_ and
  // termica_.
  fsNumVersao_.clear();
  fsSubModeloECF_.clear();
  fsTotalizadoresParciais_.clear();
  fsNumCOOInicial_.clear();
  fsNFCodCNF_.clear();
  fsNFCodFPG_.clear();
  fsProp_.clear();
  mfd_ = termica_ = false;
  fsNFValor_ = 0;
  try {
    // The flag is set before the exchange because it decides both the prefix and the number of
    // status bytes expected, four for FS and two for ESC.
    fs25MFD_ = true;
    try {
      SemRetentar([this] { return Envia("Status"); });
    } catch (const std::exception&) {
      // A printer of the older generation ignores or refuses the FS prefix.
      fs25MFD_ = false;
      // This second try runs with the caller's own Retentar setting. If it fails too, the
      // exception reaches the outer handler and the activation is undone.
      Envia("Status");
    }
    if (!ACKValido(fsACK_)) throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr());
    // A first choice between "FS" and "ESC", as mfd_ is still false here. GetNumVersao calls
    // AjustaVariante again once it has read the model.
    AjustaVariante();
    GetNumVersao();
    // Text that is not a number and values below 1 both end as 1, so "0000" gives "1" and "0003"
    // gives "3".
    fsProp_ = std::to_string(std::max(1, sys::StrToIntDef(util::Trim(Registro(11)), 1)));
    if (GetNumSerie().starts_with("5708")) colunas_ = 40;
  } catch (...) {
    // Any failure after the port was opened closes it again before the exception goes on, so a
    // half-activated device is not left behind.
    Desativar();
    throw;
  }
}

// One full exchange: send the frame until the printer acknowledges it, read the answer, split it
// into data and status bytes, then raise what the status reports. Returns the data without the
// status bytes, still undecoded.
std::string TOrviECFBematech::EnviaComando_ECF(const std::string& cmd) {
  // Puts fsBytesResp_ back to 0 on each way out. VendeItem calls EnviaComando without going
  // through Envia, and would otherwise wait for the answer length of the command before it.
  struct Fim {
    int& n;
    ~Fim() { n = 0; }
  } fim{fsBytesResp_};
  fsACK_ = fsST1_ = fsST2_ = fsST3_ = 0;
  ComandoEnviado.clear();
  RespostaComando.clear();
  fsFalhasFimImpressao_ = 0;
  // Compared with the bare command, before PreparaComando frames it. The result is needed further
  // down, where one status bit is ignored in the answer to a status request.
  const bool pedidoStatus = cmd == Protocolo().Comando("Status")->Codigo;
  const std::string quadro = PreparaComando(cmd);
  dev::TOrviDevice* d = Device();
  d->SetDeadLockTimeOut(2000);
  int falhas = 0;
  // Each turn sends the whole frame again. A failed TransmiteComando also starts a new turn,
  // without adding to falhas.
  while (!ACKValido(fsACK_)) {
    fsACK_ = 0;
    // Bytes left over from an earlier exchange are dropped first, otherwise one of them could be
    // read as the acknowledgement of this command.
    d->Limpar();
    if (!TransmiteComando(quadro)) continue;
    try {
      // The acknowledgement is due at once, also before a long reading.
      fsACK_ = d->LeByte(TimeOutDaPorta() * 1000);
    } catch (const std::exception&) {
      // A failed read counts as acknowledgement 0, so silence and an explicit zero byte share the
      // same handling below.
      fsACK_ = 0;
    }
    GravaLog("   " + Hora() + " RX <- ACK = " + std::to_string(fsACK_) + " Falha: " + std::to_string(falhas));
    try {
      // The handler below retries on EOrviECFSemResposta. An exception of another, unrelated type
      // raised in this block leaves the method at once.
      if (fsACK_ == 0) throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não responde (ACK = 0)");
      // 21 is the ASCII NAK: the printer received something but refused the frame, so sending it
      // again makes sense.
      if (fsACK_ == 21)
        throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não reconheceu o Comando\r\n (ACK = 21)");
      if (!ACKValido(fsACK_))
        RespostaForaDoProtocolo("Erro. Resposta da Impressora " + ModeloStr() + " inválida\r\n (ACK = " +
                                std::to_string(fsACK_) + ")");
    } catch (const EOrviECFSemResposta& e) {
      d->Limpar();
      ++falhas;
      // The first two failures are repeated silently after 100 ms. From the third on,
      // DoOnMsgRetentar is asked after every failure: a yes sends the frame again, a no lets the
      // exception out.
      if (falhas < 3) {
        Dorme(100);
        continue;
      }
      if (!DoOnMsgRetentar(std::string(e.what()) +
                               "\r\n\r\nSe o problema persistir, verifique os cabos, ou\r\n"
                               "experimente desligar a impressora durante 5 seg,\r\n"
                               "liga-la novamente, e repetir a operação...",
                           "LerACK"))
        throw;
    }
  }
  ComandoEnviado = quadro;
  LeResposta();

  std::string dados;
  const std::string& r = RespostaComando;
  // Reads past the end give 0, so a status byte that did not arrive looks like a status without
  // errors.
  auto byte = [&r](std::size_t i) { return i < r.size() ? static_cast<unsigned char>(r[i]) : 0; };
  // A length of zero or more means the data come first and the status bytes follow. With 2 data
  // bytes on an FS printer the answer has 6 bytes: data at 0 and 1, ST1 at 2, ST2 at 3 and ST3 at
  // 4 and 5.
  if (fsBytesResp_ >= 0) {
    const auto n = static_cast<std::size_t>(fsBytesResp_);
    if (r.size() >= n + 2) {
      dados = r.substr(0, n);
      fsST1_ = byte(n);
      fsST2_ = byte(n + 1);
      // ST3 is sent low byte first: bytes 0x10 0x01 give 0x0110, which is 272.
      if (fs25MFD_) fsST3_ = byte(n + 2) | (byte(n + 3) << 8);
    }
  } else if (r.size() >= 2) {
    // With a negative length the order is reversed: status first, then text of unknown size. The
    // last byte is left out of the data, so an FS answer of 10 bytes yields the 5 bytes at
    // positions 4 to 8.
    fsST1_ = byte(0);
    fsST2_ = byte(1);
    const std::size_t inicio = fs25MFD_ ? 4 : 2;
    if (fs25MFD_) fsST3_ = byte(2) | (byte(3) << 8);
    if (r.size() > inicio) dados = r.substr(inicio, r.size() - inicio - 1);
  }
  // Bit 6 of ST1 is treated as a warning: it raises the low-paper event, and the ESC error list
  // below leaves it out so that the command still succeeds.
  if (fsST1_ & 0x40) DoOnMsgPoucoPapel();

  // The answer has no frame for the generic driver to read: the status bytes are taken
  // here, ST3 through the description's error table.
  std::string texto;
  // Bit 7 of ST1 means the paper has run out. It does not raise anything here; it picks the way
  // the error is reported once an error text exists.
  bool semPapel = (fsST1_ & 0x80) != 0;
  if (fs25MFD_) {
    // ST3 counts only with an error bit.
    if (const TOrviECFCodigoErro* e = fsST1_ + fsST2_ != 0 ? Protocolo().Status.Erro(fsST3_) : nullptr) {
      texto = e->Mensagem + "\r\n";
      semPapel = semPapel || e->Classe == TOrviECFClasseErro::SemPapel;
    }
  } else {
    // ESC printers have no ST3, so the text is collected from the single bits of ST1 and ST2, and
    // several errors can be listed together. Bit 1 of ST1 is ignored in the answer to a status
    // request: ST1 = 0x42 there gives no text at all.
    for (int bit = 0; bit < 8; ++bit) {
      if ((fsST1_ >> bit) & 1)
        if (bit != 6 && !(bit == 1 && pedidoStatus)) texto += MensagensST1Bematech()[static_cast<std::size_t>(bit)] + "\r\n";
      if ((fsST2_ >> bit) & 1) texto += MensagensST2Bematech()[static_cast<std::size_t>(bit)] + "\r\n";
    }
  }
  // An empty text means success. Lack of paper goes to its own event instead of the general
  // exception, so that the application can react to it separately.
  if (!texto.empty()) {
    texto = "Erro retornado pela Impressora: " + ModeloStr() + "\r\n\r\n" + texto;
    if (semPapel)
      DoOnErrorSemPapel();
    else
      throw EOrviECFSemResposta(texto);
  } else {
    // The pause gives the printer time before the next command. It is taken after a successful
    // exchange and not on the error path.
    Dorme(IntervaloAposComando);
  }
  return dados;
}

// Tells the reading loop whether retorno already holds a whole answer. It follows the same two
// layouts that EnviaComando_ECF uses to split the answer, so both must be changed together.
bool TOrviECFBematech::VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) {
  if (fsBytesResp_ >= 0)
    return static_cast<int>(retorno.size()) >= fsBytesResp_ + (fs25MFD_ ? 4 : 2);
  // In an answer of unknown length the first two bytes are ST1 and ST2. If either is not zero the
  // answer counts as finished, as waiting for an ETX would only use up the time limit when the
  // command was refused.
  if (retorno.size() >= 2 && (retorno[0] != 0 || retorno[1] != 0)) return true;
  // The ETX is sought in the last six bytes alone: with 100 bytes received the search starts at
  // position 94. An earlier one is taken as part of the data.
  const std::size_t desde = retorno.size() > 6 ? retorno.size() - 6 : 0;
  if (retorno.find(ETX, desde) == std::string::npos) return false;
  std::string mais;
  try {
    // An ETX near the end may still be data, so one more second of reading decides. Silence,
    // whether as an exception or an empty string, confirms that the answer is over.
    mais = Device()->LeString(1000);
  } catch (const std::exception&) {
  }
  if (mais.empty()) return true;
  retorno += mais;
  // More bytes came, so the deadline is moved forward and the loop is told to go on. The next call
  // examines the new tail for another ETX.
  tempoLimite = sys::Now() + TimeOut() * kSegundo;
  return false;
}

// Asks for the status directly on the device instead of through Envia. This leaves fsBytesResp_,
// fsACK_ and RespostaComando of the command being waited for untouched. False means "not finished
// yet", and the caller is expected to ask again.
bool TOrviECFBematech::VerificaFimImpressao(TDateTime& tempoLimite) {
  dev::TOrviDevice* d = Device();
  // A printer that is off line is merely waited for: this path does not add to
  // fsFalhasFimImpressao_.
  if (!EmLinha(1)) {
    Dorme(100);
    GravaLog("   " + Hora() + " VerificaFimImpressao: ECF fora de linha");
    return false;
  }
  int ack = 0;
  bool result = false;
  try {
    const std::string quadro = PreparaComando(Protocolo().Comando("Status")->Codigo);
    GravaLog("   " + Hora() + " VerificaFimImpressao: Pedindo o Status (19)");
    d->Limpar();
    d->EnviaString(quadro);
    ack = d->LeByte(1500);
    // Thrown to reach the handler below, where a wrong acknowledgement is logged and may be
    // counted in the same way as a failed read.
    if (!ACKValido(ack)) throw EOrviECFErro("ACK não válido");
    GravaLog("   " + Hora() + " VerificaFimImpressao: ACK = " + std::to_string(ack) + ", OK... Aguardando ST1 e ST2");
    // A valid acknowledgement shows that the printer is alive, so both the deadline and the
    // failure counter start afresh even if the status bytes do not arrive this time.
    tempoLimite = sys::Now() + TimeOut() * kSegundo;
    fsFalhasFimImpressao_ = 0;
    // Printing counts as finished when both status bytes arrive. Their content is not examined
    // here; it is their arrival that matters.
    result = d->LeString(2000, 2).size() == 2;
  } catch (const std::exception& e) {
    // Counted when no valid acknowledgement came and the running command has an answer of unknown
    // length. A printer that acknowledges but is late with its status is therefore not counted.
    if (!ACKValido(ack) && fsBytesResp_ < 0) ++fsFalhasFimImpressao_;
    const char* classe = dynamic_cast<const EOrviECFErro*>(&e) ? "EOrviECFErro" : "EOrviDevice";
    GravaLog("   " + Hora() + " VerificaFimImpressao: ACK = " + std::to_string(ack) + " - Falhas = " +
                 std::to_string(fsFalhasFimImpressao_) + " - Erro: " + classe + " " + e.what(),
             true);
    result = false;
  }
  // The eleventh counted failure in a row gives up. A valid acknowledgement in between resets the
  // count.
  if (fsFalhasFimImpressao_ > 10)
    throw EOrviECFSemResposta("VerificaFimImpressao: Impressora " + ModeloStr() + " não está em linha");
  return result;
}

// Sends a command by its name in the protocol table. This is the way to use for commands whose
// answer carries data, because it announces the answer length before the exchange.
std::string TOrviECFBematech::Envia(const std::string& nome, const TOrviECFValores& valores, int timeOut,
                                    std::optional<int> bytes) {
  const TOrviECFComando* c = Protocolo().Comando(nome);
  // An explicit length wins over the one in the table, and a name missing from the table counts as
  // 0. Zero or more is a fixed number of data bytes; a negative value means text that ends with
  // ETX.
  fsBytesResp_ = bytes ? *bytes : c ? c->BytesResposta : 0;
  try {
    return Executa(nome, valores, timeOut);
  } catch (...) {
    // Refused before the exchange began (busy, off line): the next command must not
    // wait for this one's answer length.
    fsBytesResp_ = 0;
    throw;
  }
}

std::string TOrviECFBematech::RetornaInfoECF(const std::string& registrador) {
  // Text that is not a number becomes register 0, and larger numbers are reduced to their low
  // byte, so 256 also reads register 0.
  const int n = sys::StrToIntDef(util::Trim(registrador), 0) & 0xFF;
  return Registro(n);
}

// Reads one numbered register. RegistroBematech supplies its length and whether it is packed
// decimal; a packed one is returned as digits, another as raw bytes that can hold flags.
std::string TOrviECFBematech::Registro(int n, int timeOut) {
  n &= 0xFF;
  const TOrviBematechRegistro r = RegistroBematech(n);
  // The length must be passed explicitly, since one command serves all registers and the size of
  // the answer depends on n.
  const std::string dados = Envia("Registro", {{"numero", static_cast<double>(n)}}, timeOut, r.Bytes);
  return r.BCD ? BcdParaTexto(dados) : dados;
}

namespace {
// A field of an answer (of a BCD one, its digits), of record k, or the k-th of a run of equal
// fields when the answer holds no records; empty when the answer is short.
std::string Digitos(const TOrviECFComando& c, const std::string& d, const char* nome, int k = 0) {
  const TOrviECFCampo* f = c.Campo(nome);
  // A name missing from the table is a programming error and throws, whereas an answer that is too
  // short gives an empty string. Callers use the empty string to detect the end of the data.
  if (!f) throw EOrviECFErro(std::string("Campo ") + nome + " desconhecido em " + c.Nome);
  // The step is the record size or, without records, the field's own size. A field with Inicio 4
  // and Tamanho 14 then starts at 4 + 2 * 14 = 32 for k = 2. The positions count characters of d,
  // so a caller must pass digits or raw bytes as the field was described.
  const int passo = c.Registro > 0 ? c.Registro : f->Tamanho;
  const auto de = static_cast<std::size_t>(f->Inicio + k * passo), n = static_cast<std::size_t>(f->Tamanho);
  return d.size() >= de + n ? d.substr(de, n) : std::string();
}
}  // namespace

// ---- readers -----------------------------------------------------------------

TOrviECFEstado TOrviECFBematech::GetEstado() {
  using E = TOrviECFEstado;
  if (!Ativo()) return estado_ = E::estNaoInicializada;
  E estado = E::estDesconhecido;
  // The bits are tested in order of priority. Payment comes before sale because both may be set at
  // once: 0x03 gives estPagamento, which would be reported as estVenda in the opposite order.
  const std::string r17 = Registro(17);
  const unsigned char b = r17.empty() ? 0 : static_cast<unsigned char>(r17[0]);
  if (b & 0x02)
    estado = E::estPagamento;
  else if (b & 0x01)
    estado = E::estVenda;
  else if (b & 0x08)
    estado = E::estBloqueada;
  else if (mfd_ && termica_) {
    // A refusal of register 65 is not fatal: the state stays undecided and the tests below settle
    // it.
    try {
      const std::string r65 = Registro(65);
      const unsigned char f = r65.empty() ? 0 : static_cast<unsigned char>(r65[0]);
      if (f & 0x01)
        estado = E::estNaoFiscal;
      else if (f & 0x06)
        estado = E::estRelatorio;
    } catch (const EOrviECFErro&) {
    }
  }
  if (estado == E::estDesconhecido) {
    estado = E::estLivre;
    // No flag was set, so the printer is free unless the day's closing is overdue. A movement date
    // of 0 means that no valid date was reported, and then the clock is not read.
    const TDateTime movimento = GetDataMovimento();
    if (movimento > 0) {
      const TDateTime agora = GetDataHora();
      // The closing is required when the movement began on an earlier day and it is at least 2
      // o'clock, 2/24 of a day. A movement of the 10th still gives estLivre on the 11th at 01:30
      // and gives estRequerZ from 02:00.
      if (sys::DateOf(movimento) < sys::DateOf(agora) && agora - sys::DateOf(agora) >= 2.0 / 24.0)
        estado = E::estRequerZ;
    }
  }
  return estado_ = estado;
}

// Besides returning the version, the first call identifies the printer and sets fs25MFD_, mfd_,
// termica_ and the variant. Later calls return the stored text and change nothing.
std::string TOrviECFBematech::GetNumVersao() {
  if (!fsNumVersao_.empty()) return fsNumVersao_;
  SemRetentar([this] {
    try {
      // Register 41 doubles as the test for the newer generation. If it is refused, the outer
      // handler reads the version from register 1 instead and clears mfd_.
      fsNumVersao_ = util::Trim(Registro(41));
      fs25MFD_ = true;
      try {
        // The inner try protects the version already read: a printer that refuses register 60
        // keeps it, with mfd_ and termica_ as they were. The model name is taken from position 15,
        // up to 20 characters.
        const std::string r60 = Registro(60);
        fsSubModeloECF_ = util::Trim(r60.size() > 15 ? r60.substr(15, 20) : "");
        mfd_ = termica_ = r60.find("TH ") != std::string::npos || r60.find("VIRTUAL ") != std::string::npos;
      } catch (const EOrviECFErro&) {
      }
    } catch (const EOrviECFErro&) {
      mfd_ = false;
      fsNumVersao_ = util::Trim(Registro(1));
    }
    // The variant must follow the flags just found, in both the successful and the fallback case,
    // because later look-ups in the command table use it.
    AjustaVariante();
    return 0;
  });
  return fsNumVersao_;
}

// mfd_ has precedence over fs25MFD_. To be called again whenever one of the two flags changes.
void TOrviECFBematech::AjustaVariante() { SetVariante(mfd_ ? "MFD" : fs25MFD_ ? "FS" : "ESC"); }

// A version that is not a number counts as 0, so the comparisons with 300, 309 and 310 treat that
// printer as lacking the later commands.
int TOrviECFBematech::VersaoFirmware() { return sys::StrToIntDef(GetNumVersao(), 0); }

std::string TOrviECFBematech::GetNumSerie() {
  if (fs25MFD_) {
    try {
      // Register 40 is tried without retries, as a refusal simply leads to register 0 below.
      return SemRetentar([this] { return util::Trim(Registro(40)); });
    } catch (const EOrviECFErro&) {
    }
  }
  return util::Trim(Registro(0));
}

std::string TOrviECFBematech::GetNumCupom() {
  return BcdParaTexto(Envia("NumCupom"));
}

// Resolves where a described reader takes its value from. Registers and partial totals need the
// decoding of this class; what fits none of the cases goes to the base class.
std::string TOrviECFBematech::LeOrigem(const TOrviECFLeitor& l) {
  // Numeric parameters travel as double in TOrviECFValores, hence the conversion before the
  // register is read.
  if (l.Comando == "Registro") return Registro(static_cast<int>(std::get<double>(l.Valores.at("numero"))));
  // The whole block of partial totals comes from the cache, so reading several of its fields costs
  // one exchange instead of one per field.
  if (l.Comando.starts_with("TotaisParciais"))
    return BcdParaTexto(Digitos(*Protocolo().Comando(l.Comando), TotalizadoresParciais(), l.Campo.c_str()));
  if (!l.Comando.empty() && l.Campo.empty()) return Envia(l.Comando, l.Valores);
  return TOrviECFProtocoloClass::LeOrigem(l);
}

std::string TOrviECFBematech::GetSubModeloECF() {
  if (!fs25MFD_) {
    fsSubModeloECF_.clear();
    return "";
  }
  // GetNumVersao normally fills this with part of register 60. If it is still empty, the whole
  // trimmed register is used.
  if (fsSubModeloECF_.empty()) fsSubModeloECF_ = util::Trim(Registro(60));
  return fsSubModeloECF_;
}

namespace {
// ddmmyy[hhnnss] as digits.
TDateTime DataBCD(const std::string& d) {
  auto par = [&d](std::size_t i) { return sys::StrToIntDef(d.substr(i, 2), 0); };
  // Fewer than six digits, or six zeros, means "no date" and gives 0; an impossible date does so
  // below. GetEstado relies on this 0. par is called after this check, so substr never starts
  // beyond the text.
  if (d.size() < 6 || d.substr(0, 6) == "000000") return 0;
  TDateTime dt = 0;
  // Two-digit years are placed in the 2000s: "150324" gives 15 March 2024. With twelve digits,
  // "150324183000" adds the time 18:30:00.
  if (!sys::TryEncodeDate(2000 + par(4), par(2), par(0), dt)) return 0;
  if (d.size() >= 12) dt += sys::EncodeTime(par(6), par(8), par(10));
  return dt;
}
}  // namespace

TDateTime TOrviECFBematech::GetDataHora() { return DataBCD(Registro(23)); }
TDateTime TOrviECFBematech::GetDataMovimento() { return DataBCD(Registro(27)); }
TDateTime TOrviECFBematech::GetDataHoraUltimaReducaoZ() { return DataBCD(Registro(26)); }


// Fills the data object from one long answer whose layout depends on mfd_, then returns it as
// text. It sends several commands, and the tables it lists are matched to the answer by position
// or index.
std::string TOrviECFBematech::GetDadosUltimaReducaoZ() {
  TOrviECFDadosRZ& z = DadosReducaoZClass();
  z.Clear();
  // The tables are read first so that their totals can be placed.
  TOrviECFAliquotas& aliquotas = Aliquotas();
  TOrviECFComprovantesNaoFiscais& cnfs = ComprovantesNaoFiscais();
  if (mfd_) RelatoriosGerenciais();
  const TOrviECFComando& c = *Protocolo().Comando(mfd_ ? "DadosUltimaReducaoMFD" : "DadosUltimaReducao");
  // The helpers below capture d by reference, so each branch must fill it before using them. A
  // field beyond the end of the answer comes back empty and converts to 0.
  std::string d;
  auto inteiro = [&](const char* nome, int k = 0) {
    return static_cast<int>(std::strtol(Digitos(c, d, nome, k).c_str(), nullptr, 10));
  };
  auto valor = [&](const char* nome, int k = 0) {
    // Amounts are whole cents in the answer: the digits 0012345 give 123.45.
    return sys::RoundABNT(static_cast<double>(std::strtoll(Digitos(c, d, nome, k).c_str(), nullptr, 10)) / 100.0, 2);
  };
  // The n-th rate of the table receives the n-th total of the answer. Copies are filled, so the
  // live table keeps its own totals.
  auto porAliquota = [&] {
    int i = 0;
    for (const auto& a : aliquotas) {
      auto copia = std::make_unique<TOrviECFAliquota>();
      copia->Assign(*a);
      copia->Total = valor("aliquotas", i++);
      z.AdicionaAliquota(std::move(copia));
    }
  };
  // Positions 0 and 1 belong to the withdrawal and supply entries, so a numbered receipt sits one
  // above its number: "01" gives 2. The entries "SA" and "SU" are not numbers and use their place
  // in the list, which CarregaComprovantesNaoFiscais fixes at 0 and 1.
  auto indiceCNF = [](const TOrviECFComprovanteNaoFiscal& cnf, int posicao) {
    const int n = sys::StrToIntDef(util::Trim(cnf.Indice), -1);
    return n >= 0 ? n + 1 : posicao;
  };
  if (mfd_) {
    z.DataHoraEmissao = GetDataHoraUltimaReducaoZ();
    ComandoLOG = "GetDadosUltimaReducaoZ_MFD";
    d = BcdParaTexto(Envia(c.Nome));
    z.CRO = inteiro("CRO");
    z.CRZ = inteiro("CRZ");
    z.COO = inteiro("COO");
    z.GNF = inteiro("GNF");
    z.CCF = inteiro("CCF");
    z.GRG = inteiro("GRG");
    z.CFD = inteiro("CFD");
    z.GNFC = inteiro("GNFC");
    z.CFC = inteiro("CFC");
    z.CDC = inteiro("CDC");
    z.NCN = inteiro("NCN");
    z.CCDC = inteiro("CCDC");
    z.ValorGrandeTotal = valor("grandeTotal");
    porAliquota();
    z.IsentoICMS = valor("isentoICMS");
    z.NaoTributadoICMS = valor("naoTributadoICMS");
    z.SubstituicaoTributariaICMS = valor("substituicaoICMS");
    z.IsentoISSQN = valor("isentoISSQN");
    z.NaoTributadoISSQN = valor("naoTributadoISSQN");
    z.SubstituicaoTributariaISSQN = valor("substituicaoISSQN");
    z.DescontoICMS = valor("descontoICMS");
    z.DescontoISSQN = valor("descontoISSQN");
    z.AcrescimoICMS = valor("acrescimoICMS");
    z.AcrescimoISSQN = valor("acrescimoISSQN");
    z.CancelamentoICMS = valor("cancelamentoICMS");
    z.CancelamentoISSQN = valor("cancelamentoISSQN");
    // Withdrawal and supply first, then totalisers 1-28.
    auto totalCNF = [&](int k) { return k < 2 ? valor("totalSangriaSuprimento", k) : valor("totaisNaoFiscais", k - 2); };
    auto contadorCNF = [&](int k) {
      return k < 2 ? inteiro("contadorSangriaSuprimento", k) : inteiro("contadoresNaoFiscais", k - 2);
    };
    int posicao = 0;
    for (const auto& cnf : cnfs) {
      TOrviECFComprovanteNaoFiscal* n = z.TotalizadoresNaoFiscais().New();
      n->Assign(*cnf);
      const int k = indiceCNF(*cnf, posicao++);
      // The answer has 2 + 28 = 30 places. An entry beyond them keeps the total and counter copied
      // from the table.
      if (k < 30) {
        n->Total = totalCNF(k);
        n->Contador = contadorCNF(k);
      }
    }
    int i = 0;
    for (const auto& r : RelatoriosGerenciais()) {
      TOrviECFRelatorioGerencial* n = z.RelatorioGerencial().New();
      n->Assign(*r);
      // The answer carries 30 report counters; a report further down the list keeps the copied
      // one.
      if (i < 30) n->Contador = inteiro("contadoresRelatorios", i);
      ++i;
    }
    z.DescontoOPNF = valor("descontoOPNF");
    z.AcrescimoOPNF = valor("acrescimoOPNF");
    z.CancelamentoOPNF = valor("cancelamentoOPNF");
    z.SetDataDoMovimento(DataBCD(Digitos(c, d, "dataMovimento")));
  } else {
    ComandoLOG = "GetDadosUltimaReducaoZ";
    d = BcdParaTexto(Envia(c.Nome));
    z.ValorGrandeTotal = valor("grandeTotal");
    z.CancelamentoICMS = valor("cancelamentoICMS");
    z.DescontoICMS = valor("descontoICMS");
    porAliquota();
    z.IsentoICMS = valor("isentoICMS");
    z.NaoTributadoICMS = valor("naoTributadoICMS");
    z.SubstituicaoTributariaICMS = valor("substituicaoICMS");
    int i = 0;
    for (const auto& cnf : cnfs) {
      TOrviECFComprovanteNaoFiscal* n = z.TotalizadoresNaoFiscais().New();
      n->Assign(*cnf);
      // This layout has eleven totals, assigned by place in the list and without counters, so the
      // order of the list matters here too.
      if (i < 11) n->Total = valor("totaisNaoFiscais", i);
      ++i;
    }
    z.COO = inteiro("COO");
    z.SetDataDoMovimento(DataBCD(Digitos(c, d, "dataMovimento")));
    z.AcrescimoICMS = valor("acrescimoICMS");
    // In this branch the two counters come from their own readers instead of from the long answer.
    z.CRO = sys::StrToIntDef(util::Trim(GetNumCRO()), 0);
    z.CRZ = sys::StrToIntDef(util::Trim(GetNumCRZ()), 0);
  }
  // Derived amounts depend on the totals above, so they are computed after the last assignment and
  // before the text is built.
  z.CalculaValoresVirtuais();
  return z.MontaDadosReducaoZ();
}

// The change is one field of the payment forms' answer, with four decimals: the digits 12500 give
// 1.25. A missing field or one with a non-decimal half byte gives 0.
double TOrviECFBematech::GetTotalTroco() {
  const TOrviECFComando& c = *Protocolo().Comando("FormasPagamento");
  const std::string d = BcdParaTexto(Digitos(c, Envia(c.Nome, {}, 8), "troco"));
  if (d.empty() || d.find_first_not_of("0123456789") != std::string::npos) return 0;
  return sys::RoundABNT(static_cast<double>(std::strtoll(d.c_str(), nullptr, 10)) / 10000.0, 4);
}

double TOrviECFBematech::GetSubtotal() {
  if (mfd_) {
    try {
      // Bit 0 of register 65 tells that a non-fiscal receipt is open, whose subtotal is in
      // register 66. If it is not set, or the reading fails, the ordinary Subtotal command is
      // used.
      const std::string r65 = Registro(65);
      if (!r65.empty() && (r65[0] & 0x01)) return sys::StrToIntDef(Registro(66), 0) / 100.0;
    } catch (const EOrviECFErro&) {
    }
  }
  const std::string s = BcdParaTexto(Envia("Subtotal"));
  return static_cast<double>(std::strtoll(s.c_str(), nullptr, 10)) / 100.0;
}

double TOrviECFBematech::GetTotalPago() {
  const std::string s = Registro(22);
  // When the register gives no usable number, the sum kept by EfetuaPagamento since the last reset
  // stands in for it.
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return fsTotalPago_;
  return sys::RoundABNT(static_cast<double>(std::strtoll(s.c_str(), nullptr, 10)) / 100.0, 2);
}

// Gross sales are the present grand total less the one recorded at the last closing: 1500.00 -
// 1200.00 = 300.00. As a side effect it stores the first document number of the day, which
// GetNumCOOInicial depends on.
double TOrviECFBematech::GetVendaBruta() {
  double gtAnterior = 0;
  try {
    const TOrviECFComando& c = *Protocolo().Comando("DadosUltimaReducao");
    const std::string d = BcdParaTexto(Envia(c.Nome));
    // An empty document number shows that the answer is too short. As after a refused command, the
    // earlier total then stays 0 and the result is the full grand total.
    if (!Digitos(c, d, "COO").empty()) {
      gtAnterior = static_cast<double>(std::strtoll(Digitos(c, d, "grandeTotal").c_str(), nullptr, 10)) / 100.0;
      fsNumCOOInicial_ = std::to_string(std::strtoll(Digitos(c, d, "COO").c_str(), nullptr, 10) + 1);
    }
  } catch (const EOrviECFErro&) {
  }
  return sys::RoundABNT(GetGrandeTotal() - gtAnterior, 2);
}

std::string TOrviECFBematech::GetNumCOOInicial() {
  bool guardou = false;
  if (mfd_) {
    try {
      const std::string r72 = Registro(72);
      // The number sits in the last six of the first twelve characters of register 72. A shorter
      // answer or a zero gives 0, and the older way below is used.
      const long long n = r72.size() >= 12 ? std::strtoll(r72.substr(6, 6).c_str(), nullptr, 10) : 0;
      if (n > 0) {
        const long long coo = std::strtoll(GetNumCupom().c_str(), nullptr, 10);
        // The first document is taken as n + 2, but never beyond the present one: n = 100 with a
        // present number of 150 gives "000102", with 101 it gives "000101".
        fsNumCOOInicial_ = Z(std::min(n + 2, coo), 6);
        guardou = true;
      }
    } catch (const EOrviECFErro&) {
    }
  }
  // Called for its side effect of storing fsNumCOOInicial_; the sales figure itself is not needed.
  if (!guardou) GetVendaBruta();
  return fsNumCOOInicial_;
}



TDateTime TOrviECFBematech::GetDataHoraSB() {
  // The value is read while the printer is free; in any other state the result is 0.
  return GetEstado() == TOrviECFEstado::estLivre ? TOrviECFProtocoloClass::GetDataHoraSB() : 0;
}

// The ESC protocol keeps the three numbers in one register, 18 characters each.
std::string TOrviECFBematech::GetCNPJ() { return fs25MFD_ ? Registro(42) : util::Copy(util::Trim(Registro(2)), 1, 18); }
// Positions count from 1, so the second block of 18 characters starts at 19 and the third at 37.
std::string TOrviECFBematech::GetIE() { return fs25MFD_ ? Registro(43) : util::Copy(util::Trim(Registro(2)), 19, 18); }
std::string TOrviECFBematech::GetIM() { return fs25MFD_ ? Registro(44) : util::Copy(util::Trim(Registro(2)), 37, 18); }

// ---- tables ------------------------------------------------------------------

void TOrviECFBematech::CarregaAliquotas() {
  // Both answers are read before the base class resets the list, so a failed exchange does not
  // leave an empty table in place of the old one.
  const std::string flags = Registro(29);
  const std::string resp = Envia("Aliquotas");
  // The first byte is not part of the rates and is skipped. After decoding, each rate takes four
  // digits: "1800" is 18.00 per cent.
  const std::string digitos = BcdParaTexto(resp.size() > 1 ? resp.substr(1) : std::string());
  TOrviECFProtocoloClass::CarregaAliquotas();
  TOrviECFAliquotas& lista = Aliquotas();
  int n = 0;
  // n becomes the last slot in use. Empty slots before it stay in the list, as the totals of the
  // answers are matched by position: 1800, 0000, 0700 gives three entries.
  for (int i = 1; i <= 16; ++i)
    if (static_cast<std::size_t>(i * 4) <= digitos.size() && sys::StrToIntDef(digitos.substr((i - 1) * 4, 4), 0) > 0)
      n = i;
  for (int i = 1; i <= n; ++i) {
    TOrviECFAliquota* a = lista.New();
    a->Indice = Z(i, 2);
    a->Aliquota = sys::RoundABNT(sys::StrToIntDef(digitos.substr((i - 1) * 4, 4), 0) / 100.0, 2);
    const std::size_t byteFlag = static_cast<std::size_t>((i - 1) / 8);
    // The service-tax flags run from the highest bit down, one per slot. Slot 1 is bit 0x80 of the
    // first byte; slot 10 is byte 1 shifted left once, which tests bit 0x40.
    if (byteFlag < flags.size() && ((static_cast<unsigned char>(flags[byteFlag]) << ((i - 1) % 8)) & 0x80)) a->SetTipo('S');
  }
}

// Besides finding the rate, it rewrites the caller's text into the two- or three-character code
// that VendeItem puts in the command.
TOrviECFAliquota* TOrviECFBematech::AchaICMSAliquota(std::string& aliquotaICMS) {
  std::string& t = aliquotaICMS;
  if (!t.empty() && (t[0] == 'T' || t[0] == 't')) {
    std::string n = t.substr(1, 2);
    // The index is brought to two digits, so "T1" and "t1" become "T01".
    t = "T" + std::string(n.size() < 2 ? 2 - n.size() : 0, '0') + n;
  }
  TOrviECFAliquota* r = TOrviECFProtocoloClass::AchaICMSAliquota(t);
  if (!t.empty() && (t[0] == 'F' || t[0] == 'I' || t[0] == 'N')) {
    if (t.size() > 1 && t[1] == 'S')
      t = std::string("S") + t[0];
    else
      t = std::string(2, t[0]);
  }
  return r;
}

void TOrviECFBematech::ProgramaAliquota(double aliquota, char tipo, const std::string&) {
  Envia("ProgramaAliquota", {{"aliquota", aliquota}, {"iss", std::string(tipo == 'S' || tipo == 's' ? "1" : "0")}});
  // The table is read again so that the list shows the new rate in the slot where the printer put
  // it.
  CarregaAliquotas();
}

void TOrviECFBematech::CarregaFormasPagamento() {
  TOrviECFClass::CarregaFormasPagamento();
  TOrviECFFormasPagamento& lista = FormasPagamento();
  // The FS printers keep 20 forms with two decimals in their totals, the ESC ones 50 with four.
  const TOrviECFComando& c = *Protocolo().Comando(fs25MFD_ ? "FormasPagamentoFS" : "FormasPagamento");
  const std::string r = Envia(c.Nome);
  const int formas = fs25MFD_ ? 20 : 50;
  const double escala = fs25MFD_ ? 100.0 : 10000.0;
  for (int k = 0; k < formas; ++k) {
    const std::string campo = Digitos(c, r, "descricao", k);
    // An empty cut means that the answer has ended. A blank description is an unused slot: it is
    // skipped, but the numbering goes on, so Indice stays the printer's own slot number.
    if (campo.empty()) break;
    const std::string desc = util::Trim(campo);
    if (desc.empty()) continue;
    TOrviECFFormaPagamento* f = lista.New();
    f->Indice = Z(k + 1, 2);
    f->Descricao = DecodificarPaginaDeCodigoECF(desc);
    const std::string total = Digitos(c, r, "total", k);
    if (!total.empty())
      f->Total = sys::RoundABNT(static_cast<double>(std::strtoll(BcdParaTexto(total).c_str(), nullptr, 10)) / escala, 4);
    // The first form does not allow a linked receipt. For the others an FS printer reports it with
    // "U", and on ESC printers they are all taken to allow it.
    f->PermiteVinculado = fs25MFD_ ? k >= 1 && Digitos(c, r, "vinculado", k) == "U" : k >= 1;
  }
}

// ---- documents -----------------------------------------------------------------

void TOrviECFBematech::AbreCupom() {
  TOrviECFConsumidor& c = Consumidor();
  const std::string doc = util::Trim(c.Documento());
  const bool enviado = !doc.empty();
  // The consumer's fields go as far as they are given; the older protocol takes the document only.
  const char* comando = "AbreCupom";
  if (enviado) {
    comando = "AbreCupomDocumento";
    // The name decides whether more than the document is sent: an address without a name is left
    // out, and so is a name without a document.
    if (fs25MFD_ && !c.Nome().empty()) comando = c.Endereco().empty() ? "AbreCupomNome" : "AbreCupomEndereco";
  }
  AguardaImpressao = true;
  Envia(comando, {{"documento", doc}, {"nome", c.Nome()}, {"endereco", c.Endereco()}});
  // Marks the consumer as printed so that TextoFechamento does not repeat the data at the end. It
  // is set after the command, so a failed opening leaves it unmarked.
  if (enviado) c.SetEnviado(true);
  fsTotalPago_ = 0;
}

void TOrviECFBematech::AbreBilhetePassagem(const std::string& origem, const std::string& destino,
                                           const std::string& linha, const std::string& agencia, TDateTime dataHora,
                                           const std::string& poltrona, const std::string& plataforma,
                                           TOrviECFTipoBilhete tipo, const std::string& ufDestino,
                                           const std::string& passageiroRG, const std::string& passageiroNome,
                                           const std::string& passageiroEnd) {
  const int t = static_cast<int>(tipo);
  // Checked before anything is sent, as the enum may hold a value outside the range 0 to 8 through
  // a cast.
  if (t < 0 || t > 8) throw EOrviECFErro("Tipo de Bilhete de passagem desconhecido!");
  AguardaImpressao = true;
  Envia("AbreBilhetePassagem", {{"origem", origem},
                                {"destino", destino},
                                {"linha", linha},
                                {"reservado", std::string()},
                                {"agencia", agencia},
                                {"data", dataHora},
                                {"hora", dataHora},
                                {"poltrona", poltrona},
                                {"plataforma", plataforma},
                                {"tipo", static_cast<double>(t)},
                                {"ufDestino", ufDestino},
                                {"rg", passageiroRG},
                                {"nome", passageiroNome},
                                {"endereco", passageiroEnd}});
  // The ticket carries the passenger's data, not those of Consumidor, so the consumer remains to
  // be printed at closing.
  Consumidor().SetEnviado(false);
  fsTotalPago_ = 0;
}

void TOrviECFBematech::VendeItem(const std::string& codigo, const std::string& descricao,
                                 const std::string& aliquotaICMS, double qtd, double valorUnitario,
                                 double valorDescontoAcrescimo, const std::string& unidade,
                                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                                 int codDepartamento) {
  // Tested before any exchange. 9999 itself passes: with three decimals it is 9999000 and just
  // fills the seven-digit quantity field.
  if (qtd > 9999) throw EOrviECFCMDInvalido("Quantidade deve ser inferior a 9999.");
  const std::string desc = util::Trim(descricao);
  const std::string und = A(unidade, 2);
  const bool percentual = tipoDescontoAcrescimo == "%";
  const bool acrescimo = descontoAcrescimo == "A";
  // The item's form and its fields' widths follow the firmware, the price's decimals and the
  // discount's kind, and its texts end in NUL: one row of the table cannot say it.
  if (mfd_ && ArredondaItemMFD) {
    // Builds the discount or surcharge field; dele tells whether the amount belongs to this one.
    // 5.5 per cent gives "0550" and 1.25 gives "00000125". The widths may differ because each
    // field ends in NUL, and the unused one is "0000".
    auto campo = [&](bool dele) {
      if (!dele || valorDescontoAcrescimo == 0) return std::string("0000") + '\0';
      return (percentual ? Z(Escala(valorDescontoAcrescimo, 2), 4) : Z(Escala(valorDescontoAcrescimo, 2), 8)) + '\0';
    };
    try {
      EnviaComando(">I" + A(codigo, 14) + aliquotaICMS + und + Z(Escala(qtd, 3), 7) + Z(Escala(valorUnitario, 3), 8) +
                   campo(!acrescimo) + campo(acrescimo) + desc + '\0');
    } catch (const EOrviECFErro&) {
      // ST1 bit 0x04 is taken as a refusal of this form of the command. The item is then sold
      // again by one of the other forms; any other error goes to the caller.
      if (!(fsST1_ & 0x04)) throw;
      // The flag must be cleared before the recursive call, otherwise it would come back to this
      // branch. It stays cleared, so later items skip the refused form.
      ArredondaItemMFD = false;
      VendeItem(codigo, descricao, aliquotaICMS, qtd, valorUnitario, valorDescontoAcrescimo, unidade,
                tipoDescontoAcrescimo, descontoAcrescimo, codDepartamento);
      return;
    }
  } else if (fs25MFD_ || (descontoAcrescimo != "D" && valorDescontoAcrescimo > 0)) {
    // Used by FS printers, and by ESC printers for a surcharge, because the plain ESC form below
    // has a single field for a discount.
    ArredondaItemMFD = false;
    long long valor = 0;
    // A percentage of nothing needs no look at the rounding mode.
    if (!percentual || valorDescontoAcrescimo == 0) {
      // A plain value goes in cents. A percentage is converted below, since this form takes an
      // amount: 50.00 * 10 gives 500 cents, which is 5.00.
      valor = Escala(valorDescontoAcrescimo, 2);
    } else if (GetArredonda()) {
      // The printer's own mode decides the last cent. 5 per cent of 3.35 is 16.75 cents: 17 when
      // rounding and 16 when truncating.
      valor = std::llround(sys::RoundABNT(valorUnitario * qtd, 2) * valorDescontoAcrescimo);
    } else {
      valor = static_cast<long long>(sys::RoundABNT(valorUnitario * qtd, 2) * valorDescontoAcrescimo);
    }
    const std::string dez0(10, '0');
    // One of the two amounts carries the value and the other is ten zeros. Anything but "D" counts
    // as a surcharge.
    const std::string desconto = descontoAcrescimo != "D" ? dez0 : Z(valor, 10);
    const std::string acresc = descontoAcrescimo != "D" ? Z(valor, 10) : dez0;
    EnviaComando("?" + aliquotaICMS + Z(Escala(valorUnitario, 3), 9) + Z(Escala(qtd, 3), 7) + desconto + acresc + "01" +
                 std::string(20, '0') + und + util::Trim(codigo) + '\0' + desc.substr(0, 200) + '\0');
  } else {
    ArredondaItemMFD = false;
    // A whole quantity goes as four digits and a fraction as seven with three decimals: 3 gives
    // "0003", 1.5 gives "0001500".
    const bool inteira = qtd == std::floor(qtd);
    const std::string q = inteira ? Z(static_cast<long long>(qtd), 4) : Z(Escala(qtd, 3), 7);
    // The tolerance absorbs binary noise, as 0.07 * 100 is not exactly 7. The answer chooses both
    // the price's scale and the command code below, so the two must stay together: 1.25 is sent as
    // "00000125" and 1.255 as "00001255".
    const bool doisDecimais = std::fabs(valorUnitario * 100 - std::round(valorUnitario * 100)) < 1e-6;
    const std::string preco = doisDecimais ? Z(Escala(valorUnitario, 2), 8) : Z(Escala(valorUnitario, 3), 8);
    const std::string desconto =
        percentual ? Z(Escala(valorDescontoAcrescimo, 2), 4) : Z(Escala(valorDescontoAcrescimo, 2), 8);
    const int versao = VersaoFirmware();
    // Unit and long description travel in commands of their own and apply to the next item, so
    // they must precede it. The item itself still carries the first 29 characters of the
    // description.
    if (versao >= 300 && !util::Trim(unidade).empty()) Envia("UnidadeProximoItem", {{"unidade", unidade}});
    if (DescricaoGrande && desc.size() >= 30 && versao >= 300) Envia("DescricaoProximoItem", {{"descricao", desc}});
    EnviaComando(std::string(1, doisDecimais ? '\x09' : '8') + A(codigo, 13) + A(desc, 29) + aliquotaICMS + q + preco +
                 desconto);
  }
  // A sale changes the totals, so the cached block is dropped and the next reader fetches a new
  // one.
  fsTotalPago_ = 0;
  fsTotalizadoresParciais_.clear();
}

void TOrviECFBematech::VendeItemEx(const TOrviECFItemEx& i) {
  if (i.Qtd > 9999) throw EOrviECFCMDInvalido("Quantidade deve ser inferior a 9999.");
  // The field takes one character, and a blank stands for a missing one.
  auto primeiro = [](const std::string& t) { return t.empty() ? std::string(" ") : t.substr(0, 1); };
  std::string ibge = util::Trim(i.CodigoIBGE);
  // The code is brought to seven digits with zeros on the left; a longer one is passed on
  // unchanged.
  if (ibge.size() < 7) ibge = std::string(7 - ibge.size(), '0') + ibge;
  // Quantity and price carry the item's own decimals.
  Envia("VendeItemCompleto", {{"codigo", i.Codigo},
                              {"ean13", i.EAN13},
                              {"descricao", i.Descricao},
                              {"aliquota", i.AliquotaICMS},
                              {"unidade", i.Unidade},
                              {"qtd", static_cast<double>(Escala(i.Qtd, i.CasasDecimaisQtde))},
                              {"valorUnitario", static_cast<double>(Escala(i.ValorUnitario, i.CasasDecimaisValor))},
                              {"arredondaTrunca", std::string(1, i.ArredondaTrunca)},
                              {"tipoDescontoAcrescimo", primeiro(i.TipoDescontoAcrescimo)},
                              {"valorDescontoAcrescimo", i.ValorDescontoAcrescimo},
                              {"ncm", i.NCM},
                              {"cfop", i.CFOP},
                              {"cstICMS", i.CST_ICMS},
                              {"origem", static_cast<double>(i.OrigemProduto)},
                              {"csosn", i.CSOSN},
                              {"baseCalculoSN", i.ValorBaseCalculoSN},
                              {"icmsRetidoSN", i.ValorICMSRetidoSN},
                              {"informacaoAdicional", i.InformacaoAdicional},
                              {"descontoAcrescimo", primeiro(i.DescontoAcrescimo)},
                              {"ibge", ibge},
                              {"modalidadeBC", static_cast<double>(i.ModalidadeBCICMS)},
                              {"reducaoBC", i.PercentualReducaoBCICMS},
                              {"modalidadeBCST", static_cast<double>(i.ModalidadeBCICMSST)},
                              {"margemST", i.PercentualMargemICMSST},
                              {"reducaoBCST", i.PercentualReducaoBCICMSST},
                              {"valorReducaoBCST", i.ValorReducaoBCICMSST},
                              {"aliquotaST", i.AliquotaICMSST},
                              {"valorST", i.ValorICMSST},
                              {"icmsDesonerado", i.ValorICMSDesonerado},
                              {"motivoDesoneracao", static_cast<double>(i.MotivoDesoneracaoICMS)},
                              {"aliquotaCreditoSN", i.AliquotaCalculoCreditoSN},
                              {"creditoSN", i.ValorCreditoICMSSN},
                              {"tributos", i.TotalDosTributos},
                              {"cstPIS", i.CST_PIS},
                              {"baseCalculoPIS", i.BaseCalculoPIS},
                              {"aliquotaPIS", i.AliquotaPIS},
                              {"valorPIS", i.ValorPIS},
                              {"qtdPIS", i.QuantidadeVendidaPIS},
                              {"valorAliquotaPIS", i.ValorAliquotaPIS},
                              {"cstCOFINS", i.CST_COFINS},
                              {"baseCalculoCOFINS", i.BaseCalculoCOFINS},
                              {"aliquotaCOFINS", i.AliquotaCOFINS},
                              {"valorCOFINS", i.ValorCOFINS},
                              {"qtdCOFINS", i.QuantidadeVendidaCOFINS},
                              {"valorAliquotaCOFINS", i.ValorAliquotaCOFINS}});
  fsTotalPago_ = 0;
  fsTotalizadoresParciais_.clear();
  std::string cest;
  // Punctuation is dropped and zeros fill the left up to seven digits: "1.002.00" gives "0100200".
  for (char ch : i.CEST)
    if (ch >= '0' && ch <= '9') cest += ch;
  if (!cest.empty()) {
    if (cest.size() < 7) cest = std::string(7 - cest.size(), '0') + cest;
    // Sent after the sale because it refers to the item by its number, and the item just sold is
    // the last one.
    Envia("CEST", {{"item", static_cast<double>(GetNumUltItem())}, {"cest", cest}});
  }
}

void TOrviECFBematech::DescontoAcrescimoItemAnterior(double valor, const std::string& descontoAcrescimo,
                                                     const std::string& tipoDescontoAcrescimo, int numItem) {
  // On ESC printers the call returns without an exchange and without an error.
  if (!fs25MFD_) return;
  // An item number of 0 or less means the last item sold.
  const int item = numItem > 0 ? numItem : GetNumUltItem();
  const bool percentual = tipoDescontoAcrescimo == "%";
  Envia(percentual ? "DescontoItemPercentual" : "DescontoItemValor",
        {{"descontoAcrescimo", std::string(descontoAcrescimo == "A" ? "A" : "D")},
         {"item", static_cast<double>(item)},
         {percentual ? "percentual" : "valor", valor}});
}

void TOrviECFBematech::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  // The sign selects the letter and the amount goes without it: -2.50 is sent as "d" with 2.50.
  // Zero counts as a surcharge.
  Envia("Subtotaliza",
        {{"descontoAcrescimo", std::string(descontoAcrescimo < 0 ? "d" : "a")}, {"valor", std::fabs(descontoAcrescimo)}});
  fsTotalPago_ = 0;
  fsTotalizadoresParciais_.clear();
}

void TOrviECFBematech::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                       bool imprimeVinculado, int codMeioPagamento) {
  TOrviECFProtocoloClass::EfetuaPagamento(codFormaPagto, valor, observacao, imprimeVinculado, codMeioPagamento);
  // Added after the base class has sent the payment, so a failed one does not enter the sum that
  // GetTotalPago falls back on.
  fsTotalPago_ += sys::RoundABNT(valor, 2);
}

std::string TOrviECFBematech::TextoFechamento(const std::string& observacao) {
  std::string t;
  TOrviECFConsumidor& c = Consumidor();
  // The consumer goes into the closing text if the opening did not print it already, see
  // SetEnviado in AbreCupom.
  if (!c.Enviado() && !c.Documento().empty()) {
    t += "CNPJ/CPF: " + c.Documento() + "\n";
    if (!c.Nome().empty()) t += "Nome: " + c.Nome() + "\n";
    if (!c.Endereco().empty()) t += "Endereco: " + c.Endereco() + "\n";
  }
  t += observacao;
  if (!Operador.empty()) {
    if (!t.empty()) t += "\n";
    t += "Operador: " + Operador;
  }
  if (t.empty() || t.back() != '\n') t += "\n";
  // The closing text is limited to 492 bytes. What is lost is the end, so a long observacao costs
  // the operator line first.
  return t.substr(0, 492);
}

void TOrviECFBematech::FechaCupom(const std::string& observacao, int indiceBMP) {
  AguardaImpressao = true;
  TOrviECFProtocoloClass::FechaCupom(TextoFechamento(observacao), indiceBMP);
  fsTotalPago_ = 0;
}

// Brings the printer to a state that accepts the cancellation, cancels, and then closes a report
// that may be left open.
void TOrviECFBematech::CancelaCupom(int) {
  const std::string r17 = Registro(17);
  const unsigned char f = r17.empty() ? 0 : static_cast<unsigned char>(r17[0]);
  // Bit 0x20 of register 17 means that cancelling is already possible, so the preparation is
  // skipped.
  if (!(f & 0x20)) {
    if (fs25MFD_) {
      unsigned char doc = 0;
      try {
        const std::string r65 = Registro(65);
        doc = r65.empty() ? 0 : static_cast<unsigned char>(r65[0]);
      } catch (const EOrviECFErro&) {
      }
      // A linked receipt still open is ended first. A failure is swallowed, as the cancellation
      // below reports the real outcome.
      if (doc & 0x40) {
        try {
          AguardaImpressao = true;
          Envia("EncerraVinculado");
        } catch (const EOrviECFErro&) {
        }
      }
    } else if (f & 0x01) {
      // An ESC receipt that is open but not yet cancellable gets a dummy item of 0.01, so that
      // there is something to cancel.
      VendeItem("00000", "CUPOM SERA CANCELADO", "NN", 1, 0.01, 0, "", "%", "D", 0);
    }
  }
  AguardaImpressao = true;
  Executa(TOrviECFOperacao::CancelaCupom);
  fsTotalPago_ = 0;
  fsTotalizadoresParciais_.clear();
  // mfd_ printers are asked for their state first; on the others closing is simply tried. Errors
  // are ignored because there may be no report to close.
  if (!mfd_ || GetEstado() == TOrviECFEstado::estRelatorio) {
    try {
      FechaRelatorio();
    } catch (const EOrviECFErro&) {
    }
  }
}

void TOrviECFBematech::ReducaoZ(TDateTime dataHora) {
  // A date of 0 asks for the plain closing; any other value also hands the printer the time to
  // adjust to.
  Envia(dataHora != 0 ? "ReducaoZAjustaHora" : "ReducaoZ", {{"dataHora", dataHora}});
}

void TOrviECFBematech::AbreRelatorioGerencial(int indice) {
  if (mfd_ && indice > 0) {
    // The index is checked against the table before printing starts, so an unknown report fails
    // with a clear message. Without mfd_, or with an index of 0 or less, the report is opened
    // through an X reading instead.
    if (!AchaRGIndice(Z(indice, 2)))
      throw EOrviECFErro("Relatório Gerencial: " + Z(indice, 2) + " não foi cadastrado.");
    AguardaImpressao = true;
    Envia("AbreRelatorio", {{"indice", static_cast<double>(indice)}});
  } else {
    AguardaImpressao = true;
    Envia("AbreRelatorioLeituraX");
  }
}

void TOrviECFBematech::ImpactoAgulhas(int nivelForca) {
  // The setting exists on ESC printers from firmware 310 on. The level is then brought into 1 to
  // 3, so 0 is sent as 1 and 9 as 3.
  if (fs25MFD_ || VersaoFirmware() < 310)
    throw EOrviECFErro("Comando para aumentar o impacto das agulhas não disponível neste modelo de ECF.");
  Envia("ImpactoAgulhas", {{"nivel", static_cast<double>(std::clamp(nivelForca, 1, 3))}});
}

void TOrviECFBematech::IdentificaPAF(const std::string& nomeVersao, const std::string& md5) {
  Envia("IdentificaPAF", {{"md5", md5}, {"nomeVersao", nomeVersao}});
  // Stored after the command succeeded, as two columns of 42 characters each.
  fsPAF_ = A(md5, 42) + A(nomeVersao, 42);
}

std::string TOrviECFBematech::TraduzirTag(const std::string& tag) { return TraduzTagBematech(tag); }

std::string TOrviECFBematech::TraduzirTagBloco(const std::string& tag, const std::string& conteudo) {
  return TraduzTagBlocoBematech(tag, conteudo, *this);
}

// ---- non-fiscal receipts and reports --------------------------------------------

void TOrviECFBematech::NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                                         const std::string& obs, int indiceBMP) {
  fsTotalizadoresParciais_.clear();
  if (fs25MFD_) return TOrviECFProtocoloClass::NaoFiscalCompleto(codCNF, valor, codFormaPagto, obs, indiceBMP);
  // This command names the payment form by its description, so the index must be found in the
  // table before anything is sent.
  TOrviECFFormaPagamento* fpg = AchaFPGIndice(codFormaPagto);
  if (!fpg) throw EOrviECFErro("Forma de pagamento: " + codFormaPagto + " não encontrada");
  AguardaImpressao = true;
  Envia("NaoFiscalCompleto",
        {{"comprovante", codCNF}, {"valor", valor}, {"formaPagamento", CodificarPaginaDeCodigoECF(fpg->Descricao)}});
}

void TOrviECFBematech::AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) {
  fsNFValor_ = 0;
  fsNFCodCNF_.clear();
  fsNFCodFPG_.clear();
  fsTotalizadoresParciais_.clear();
  // An ESC printer receives nothing yet. The fields cleared above collect the receipt, and
  // FechaNaoFiscal sends it in one command.
  if (!fs25MFD_) return;
  const std::string doc = util::TrimRight(cpfCnpj);
  // The consumer's fields go as far as they are given.
  const char* comando = doc.empty()        ? "AbreNaoFiscal"
                        : nome.empty()     ? "AbreNaoFiscalDocumento"
                        : endereco.empty() ? "AbreNaoFiscalNome"
                                           : "AbreNaoFiscalEndereco";
  AguardaImpressao = true;
  Envia(comando, {{"documento", doc}, {"nome", nome}, {"endereco", endereco}});
}

void TOrviECFBematech::RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string&) {
  fsTotalizadoresParciais_.clear();
  if (fs25MFD_) {
    // Withdrawal and supply have letters in the table but the numbers 29 and 30 in this command.
    const std::string cod = codCNF == "SA" ? "29" : codCNF == "SU" ? "30" : codCNF;
    Envia("ItemNaoFiscal", {{"comprovante", cod}, {"valor", valor}});
    fsNFValor_ = 0;
    fsNFCodCNF_.clear();
    return;
  }
  // The older printers take a whole receipt in one command: one item is gathered.
  if (!fsNFCodCNF_.empty()) throw EOrviECFErro("Essa versão de ECF apenas permite o registro de 1 Item não Fiscal");
  // Kept until FechaNaoFiscal. A non-empty code also marks that the one allowed item is taken.
  fsNFCodCNF_ = codCNF;
  fsNFValor_ = valor;
}

void TOrviECFBematech::SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string&) {
  fsTotalizadoresParciais_.clear();
  if (fs25MFD_) {
    Envia("SubtotalizaNaoFiscal",
          {{"descontoAcrescimo", std::string(descontoAcrescimo < 0 ? "d" : "a")}, {"valor", std::fabs(descontoAcrescimo)}});
    return;
  }
  // On ESC printers the adjustment works on the gathered value and stops at zero: 10 with -12
  // gives 0, and FechaNaoFiscal then sends nothing.
  fsNFValor_ = std::max(0.0, fsNFValor_ + descontoAcrescimo);
}

void TOrviECFBematech::EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor,
                                                const std::string& observacao, bool imprimeVinculado) {
  fsTotalizadoresParciais_.clear();
  if (fs25MFD_) return EfetuaPagamento(codFormaPagto, valor, observacao, imprimeVinculado, 0);
  // Just the form is kept, as the single command charges the whole value gathered.
  fsNFCodFPG_ = codFormaPagto;
}

void TOrviECFBematech::FechaNaoFiscal(const std::string& observacao, int indiceBMP) {
  fsTotalizadoresParciais_.clear();
  if (fs25MFD_) {
    AguardaImpressao = true;
    TOrviECFProtocoloClass::FechaCupom(TextoFechamento(observacao), indiceBMP);
    return;
  }
  // Code, form and a positive value are all needed; if one is missing the call ends without an
  // exchange.
  if (!fsNFCodCNF_.empty() && !fsNFCodFPG_.empty() && fsNFValor_ > 0)
    NaoFiscalCompleto(fsNFCodCNF_, fsNFValor_, fsNFCodFPG_, observacao, indiceBMP);
}

void TOrviECFBematech::CancelaNaoFiscal() {
  fsTotalizadoresParciais_.clear();
  if (fs25MFD_) Envia("CancelaNaoFiscal");
}

// Wraps the text to the paper width and sends it as large blocks to thermal printers and line by
// line to the others. relatorio tells the two kinds of document apart for one line-feed rule at
// the end.
void TOrviECFBematech::ImprimeLinhas(const std::string& linha, const std::string& comando, bool relatorio) {
  std::string texto;
  const auto linhas = QuebraLinhas(linha, Colunas());
  // The wrapped lines are joined with a line feed between them and none after the last, so a
  // closing one in the original text is restored just below.
  for (std::size_t i = 0; i < linhas.size(); ++i) texto += linhas[i] + (i + 1 < linhas.size() ? "\n" : "");
  if (!linha.empty() && linha.back() == '\n') texto += "\n";
  if (!termica_) return ImprimirLinhaALinha(texto, Protocolo().Comando(comando)->Codigo);
  const std::size_t colunas = static_cast<std::size_t>(std::max(1, Colunas()));
  std::size_t pos = 0;
  while (pos < texto.size()) {
    std::size_t n = texto.size() - pos;
    // A block holds at most 620 bytes and ends after its last line feed. With the last one at 600
    // the first block has 601 bytes. If there is none, a single line's width is sent.
    if (n > 620) {
      const std::size_t lf = texto.rfind('\n', pos + 619);
      // lf >= pos rejects a line feed found in a block already sent, which would give a length of
      // zero or less and stop the loop from advancing.
      n = lf != std::string::npos && lf >= pos ? lf - pos + 1 : colunas;
    }
    const std::string peca = texto.substr(pos, n);
    int lfs = 0;
    for (char c : peca) lfs += c == '\n';
    // The time limit grows by one for every four line feeds. Waiting for the printing starts above
    // 3: 15 lines give 3 and no wait, 16 give 4 and a wait.
    const int timeOut = lfs / 4;
    AguardaImpressao = timeOut > 3;
    Envia(comando, {{"texto", peca}}, timeOut);
    pos += n;
    // In a report, when a block was cut at full width and a line feed comes next, that line feed
    // is skipped rather than sent at the head of the next block.
    if (relatorio && n == colunas && peca.back() != '\n' && pos < texto.size() && texto[pos] == '\n') ++pos;
  }
}

void TOrviECFBematech::LinhaRelatorioGerencial(const std::string& linha, int) { ImprimeLinhas(linha, "LinhaRelatorio", true); }

void TOrviECFBematech::LinhaCupomVinculado(const std::string& linha) { ImprimeLinhas(linha, "LinhaVinculado", false); }

void TOrviECFBematech::AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto, const std::string&,
                                          double valor) {
  TOrviECFFormaPagamento* fpg = AchaFPGIndice(codFormaPagto);
  if (!fpg) throw EOrviECFErro("Forma de Pagamento: " + codFormaPagto + " não foi cadastrada.");
  const std::string c = util::Trim(coo);
  // The document number is sent with at least six digits: "123" becomes "000123".
  const std::string numero = std::string(c.size() < 6 ? 6 - c.size() : 0, '0') + c;
  const std::string desc = CodificarPaginaDeCodigoECF(fpg->Descricao);
  // The form with value and document number needs an FS printer or firmware 310 and later. If it
  // is refused, the one with the description alone follows.
  if (valor > 0 && (fs25MFD_ || VersaoFirmware() > 309)) {
    try {
      AguardaImpressao = true;
      Envia("AbreVinculadoCOO", {{"formaPagamento", desc}, {"valor", valor}, {"coo", numero}});
      return;
    } catch (const EOrviECFErro&) {
      // Some firmware takes the description alone.
    }
  }
  AguardaImpressao = true;
  Envia("AbreVinculado", {{"formaPagamento", desc}});
}

void TOrviECFBematech::CortaPapel(bool corteParcial) {
  if (!mfd_) return TOrviECFProtocoloClass::CortaPapel(corteParcial);
  // The cut is sent as an escape sequence inside a report line, so outside an open report nothing
  // is done.
  if (GetEstado() != TOrviECFEstado::estRelatorio) return;
  try {
    LinhaRelatorioGerencial(corteParcial ? "\x1Bm" : "\x1Bw", 0);
    Dorme(100);
  } catch (const EOrviECFErro&) {
    // ST1 bit 0x04 is read as a refusal of the sequence, and the base class's way of cutting is
    // tried. Other errors go to the caller.
    if (!(fsST1_ & 0x04)) throw;
    TOrviECFProtocoloClass::CortaPapel(corteParcial);
  }
}

void TOrviECFBematech::CorrigeEstadoErro(bool reducao) {
  try {
    // A failure here is ignored, since the steps below may still bring the printer back.
    Envia("CorrigeEstado");
  } catch (const EOrviECFErro&) {
  }
  Dorme(200);
  TOrviECFProtocoloClass::CorrigeEstadoErro(reducao);
  const TOrviECFEstado e = GetEstado();
  // A sale that survived the correction is cancelled. Opening and cancelling have separate
  // handlers, so the cancellation is tried even when the printer refuses a new receipt.
  if (e == TOrviECFEstado::estVenda || e == TOrviECFEstado::estPagamento) {
    try {
      AbreCupom();
    } catch (const EOrviECFErro&) {
    }
    try {
      CancelaCupom(0);
    } catch (const EOrviECFErro&) {
    }
  }
}

void TOrviECFBematech::ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido,
                                     const std::string& cidade, TDateTime data, const std::string& observacao) {
  // The bank number is brought to three digits, "1" to "001", which is the key of the cheque
  // models.
  const std::string b = Z(sys::StrToInt(util::Trim(banco)), 3);
  TOrviCHQModelo* m = fsModelosCheque_.AchaModeloBanco(b);
  if (!m) throw EOrviECFErro("Modelo de cheque do Banco: " + b + " não encontrado");
  std::string local = util::Trim(cidade).substr(0, 27);
  // The city is aligned to the right within 27 characters, after being cut to that size so that
  // the padding is never negative.
  local = std::string(27 - local.size(), ' ') + local;
  Envia("ImprimeCheque", {{"valor", std::fabs(valor)},
                          {"favorecido", favorecido},
                          {"cidade", local},
                          {"data", data},
                          {"colunaValor", static_cast<double>(m->ColunaValor)},
                          {"colunaExtenso1", static_cast<double>(m->ColunaExtenso1)},
                          {"colunaExtenso2", static_cast<double>(m->ColunaExtenso2)},
                          {"colunaFavorecido", static_cast<double>(m->ColunaFavorecido)},
                          {"colunaLocal", static_cast<double>(m->ColunaLocal)},
                          {"colunaDia", static_cast<double>(m->ColunaDia)},
                          {"colunaMes", static_cast<double>(m->ColunaMes)},
                          {"colunaAno", static_cast<double>(m->ColunaAno)},
                          {"linhaValor", static_cast<double>(m->LinhaValor)},
                          {"linhaExtenso1", static_cast<double>(m->LinhaExtenso1)},
                          {"linhaExtenso2", static_cast<double>(m->LinhaExtenso2)},
                          {"linhaFavorecido", static_cast<double>(m->LinhaFavorecido)},
                          {"linhaLocal", static_cast<double>(m->LinhaLocal)},
                          {"observacao", observacao}});
}

}  // namespace devices::ecf

// ---- partial totals, tables and their programming ------------------------------

namespace devices::ecf {

namespace {
// The bytes 0x12 0x34 give 1234 and an empty field gives 0. Conversion stops at the first half
// byte above 9.
long long NumeroBCD(const std::string& bytes) {
  return std::strtoll(BcdParaTexto(bytes).c_str(), nullptr, 10);
}
}  // namespace

// Returns the cached block, reading it when empty. The result is a reference to the cache itself,
// so it loses its content when a method clears the cache.
const std::string& TOrviECFBematech::TotalizadoresParciais() {
  if (fsTotalizadoresParciais_.empty())
    fsTotalizadoresParciais_ = Envia(mfd_ || fs25MFD_ ? "TotaisParciaisMFD" : "TotaisParciais");
  return fsTotalizadoresParciais_;
}

double TOrviECFBematech::Parcial(const char* campo) {
  const std::string& r = TotalizadoresParciais();
  // The name must be chosen by the same condition as in TotalizadoresParciais, or the fields would
  // be cut by the layout of the other answer.
  const TOrviECFComando& c = *Protocolo().Comando(mfd_ || fs25MFD_ ? "TotaisParciaisMFD" : "TotaisParciais");
  return static_cast<double>(NumeroBCD(Digitos(c, r, campo))) / 100.0;
}

void TOrviECFBematech::LerTotaisAliquota() {
  TOrviECFAliquotas& lista = Aliquotas();
  // Cleared first to force a new reading, as this method exists to refresh the totals.
  fsTotalizadoresParciais_.clear();
  const std::string& r = TotalizadoresParciais();
  const TOrviECFComando& c = *Protocolo().Comando(mfd_ || fs25MFD_ ? "TotaisParciaisMFD" : "TotaisParciais");
  // The answer has places for 16 rates, matched by position; further entries keep their totals.
  for (int i = 0; i < lista.Count() && i < 16; ++i)
    lista[i]->Total = sys::RoundABNT(static_cast<double>(NumeroBCD(Digitos(c, r, "aliquotas", i))) / 100.0, 2);
}

void TOrviECFBematech::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string&) {
  // Padded in the caller's own string, which at the end receives the description held in the list.
  // If the printer answers no index, the padded text stays.
  descricao = A(descricao, 16);
  const std::string r = fs25MFD_ ? Envia("ProgramaFormaFS", {{"descricao", descricao},
                                                              {"vinculado", std::string(permiteVinculado ? "1" : "2")}})
                                 : Envia("ProgramaForma", {{"descricao", descricao}});
  const int indice = sys::StrToIntDef(r, 0);
  if (indice <= 0) return;
  TOrviECFFormasPagamento& lista = FormasPagamento();
  // The list may have been read just now and contain the form already, so it is looked up by the
  // index answered before one is added.
  TOrviECFFormaPagamento* f = lista.AchaFPGIndice(Z(indice, 2));
  if (!f) {
    f = lista.New();
    f->Indice = Z(indice, 2);
    f->Descricao = util::Trim(descricao);
    f->PermiteVinculado = permiteVinculado || !fs25MFD_;
  }
  descricao = f->Descricao;
}

TOrviECFFormaPagamento* TOrviECFBematech::AchaFPGDescricao(const std::string& descricao, bool buscaExata,
                                                          bool ignorarCase, bool ignorarAcentos) {
  // The ESC printers add a form they do not know and answer its index.
  if (!fs25MFD_) {
    // A copy is passed because ProgramaFormaPagamento rewrites its argument, and the search below
    // needs the original text.
    std::string d = descricao;
    ProgramaFormaPagamento(d, true, "");
  }
  return TOrviECFProtocoloClass::AchaFPGDescricao(descricao, buscaExata, ignorarCase, ignorarAcentos);
}

void TOrviECFBematech::CarregaRelatoriosGerenciais() {
  if (!mfd_) {
    TOrviECFProtocoloClass::CarregaRelatoriosGerenciais();
    return;
  }
  // Read before the list is made: a failure leaves it absent, to be read again.
  const TOrviECFComando& c = *Protocolo().Comando("RelatoriosGerenciais");
  const std::string r = Envia(c.Nome);
  TOrviECFProtocoloClass::CarregaRelatoriosGerenciais();
  TOrviECFRelatoriosGerenciais& lista = RelatoriosGerenciais();
  for (int k = 0; k < 30; ++k) {
    const std::string campo = Digitos(c, r, "descricao", k);
    if (campo.empty()) break;
    const std::string desc = util::Trim(campo);
    // 0xFF in this field marks a slot that is not in use even if it has text. Skipped slots still
    // count in Indice.
    if (desc.empty() || Digitos(c, r, "livre", k) == "\xFF") continue;
    TOrviECFRelatorioGerencial* g = lista.New();
    g->Indice = Z(k + 1, 2);
    g->Descricao = DecodificarPaginaDeCodigoECF(desc);
    g->Contador = static_cast<int>(NumeroBCD(Digitos(c, r, "contador", k)));
  }
}

void TOrviECFBematech::ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) {
  TOrviECFRelatoriosGerenciais& lista = RelatoriosGerenciais();
  descricao = util::Trim(descricao);
  int pos = sys::StrToIntDef(util::Trim(posicao), -1);
  if (!mfd_) throw EOrviECFErro("Impressoras sem MFD não suportam Programação de Relatórios Gerenciais");
  if (lista.AchaRGDescricao(descricao, true, true))
    throw EOrviECFErro("Relatório Gerencial (" + descricao + ") já existe.");
  // A position outside 2 to 30 asks for the first free one, searched from 2 upwards. A valid
  // position is used as given.
  if (pos < 2 || pos > 30) {
    pos = -1;
    for (int i = 2; i <= 30 && pos < 0; ++i)
      if (!lista.AchaRGIndice(Z(i, 2))) pos = i;
    if (pos < 0) throw EOrviECFErro("Não há espaço para programar novos RGs");
  }
  Envia("ProgramaRelatorio", {{"posicao", static_cast<double>(pos)}, {"descricao", descricao}});
  CarregaRelatoriosGerenciais();
}

void TOrviECFBematech::CarregaComprovantesNaoFiscais() {
  const TOrviECFComando& cmd = *Protocolo().Comando("ComprovantesNaoFiscais");
  const std::string r = Envia(cmd.Nome);
  TOrviECFProtocoloClass::CarregaComprovantesNaoFiscais();
  TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
  // Integer division ignores an incomplete record at the end: 95 bytes with records of 30 give 3.
  const int registros = static_cast<int>(r.size()) / cmd.Registro;
  for (int k = 0; k < registros; ++k) {
    const std::string desc = util::Trim(Digitos(cmd, r, "descricao", k));
    if (desc.empty()) continue;
    TOrviECFComprovanteNaoFiscal* c = lista.New();
    c->Indice = Z(k + 1, 2);
    c->Descricao = DecodificarPaginaDeCodigoECF(desc);
    c->Contador = static_cast<int>(NumeroBCD(Digitos(cmd, r, "contador", k)));
    // These totals have four decimals, unlike the partial totals read below, which are in cents.
    c->Total = sys::RoundABNT(static_cast<double>(NumeroBCD(Digitos(cmd, r, "total", k))) / 10000.0, 4);
  }
  // Withdrawals and supplies first: the Z data place their totals at positions 0 and 1.
  const TOrviECFComando& cnt = *Protocolo().Comando("ContadoresNaoFiscais");
  std::string contadores;
  // ESC printers are not asked for counters. The text then stays empty and contador gives 0 for
  // both entries.
  if (fs25MFD_) contadores = BcdParaTexto(Envia(cnt.Nome));
  auto contador = [&](const char* nome) {
    const std::string d = Digitos(cnt, contadores, nome);
    return static_cast<int>(std::strtol(d.empty() ? "0" : d.c_str(), nullptr, 10));
  };
  // Both entries are completed, including the exchange behind Parcial, before either is inserted.
  // A failure therefore does not leave just one of them in the list.
  auto sa = std::make_unique<TOrviECFComprovanteNaoFiscal>();
  sa->Indice = "SA";
  sa->Descricao = "Sangria";
  sa->Total = Parcial("sangria");
  sa->Contador = contador("sangria");
  auto su = std::make_unique<TOrviECFComprovanteNaoFiscal>();
  su->Indice = "SU";
  su->Descricao = "Suprimento";
  su->Total = Parcial("suprimento");
  su->Contador = contador("suprimento");
  // The order is fixed: GetDadosUltimaReducaoZ finds the two by their places 0 and 1.
  lista.Insert(0, std::move(sa));
  lista.Insert(1, std::move(su));
}

void TOrviECFBematech::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string&, const std::string& posicao) {
  descricao = A(descricao, 19);
  TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
  int pos = sys::StrToIntDef(util::Trim(posicao), 0);
  // A missing or invalid position becomes the one after the present count, and the limit of 50 is
  // then checked again.
  if (pos < 1 || pos > 50) pos = lista.Count() + 1;
  if (pos > 50) throw EOrviECFErro("Não há espaço para programar novos Comprovantes não Fiscais");
  Envia("ProgramaComprovante", {{"posicao", static_cast<double>(pos)}, {"descricao", descricao}});
  // The new entry is added to the list directly, without another reading of the table.
  TOrviECFComprovanteNaoFiscal* c = lista.New();
  c->Indice = Z(pos, 2);
  c->Descricao = util::Trim(descricao);
}

// ---- readings ------------------------------------------------------------------

void TOrviECFBematech::LeituraSerial(const std::string& comando, const TOrviECFValores& valores, int timeOut,
                                     std::vector<std::string>& linhas) {
  // Emptied before the exchange, so after a failure the caller does not find the lines of an
  // earlier reading.
  linhas.clear();
  linhas = util::SplitLines(Envia(comando, valores, timeOut));
}

void TOrviECFBematech::LeituraXSerial(std::vector<std::string>& linhas) { LeituraSerial("LeituraXSerial", {}, 0, linhas); }

void TOrviECFBematech::LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal,
                                                  std::vector<std::string>& linhas, bool simplificada) {
  // The answer grows with the period, and so does the time limit: half a unit per day plus 30, so
  // 60 days give 60. The letter's case selects the short or the full form.
  LeituraSerial("LeituraMFDataSerial",
                {{"inicio", dataInicial}, {"fim", dataFinal}, {"tipo", std::string(simplificada ? "r" : "R")}},
                sys::DaysBetween(dataInicial, dataFinal) / 2 + 30, linhas);
}

void TOrviECFBematech::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                                  bool simplificada) {
  // The same rule with closings in place of days: numbers 100 to 140 give 40 / 2 + 30 = 50.
  LeituraSerial("LeituraMFReducaoSerial",
                {{"inicio", static_cast<double>(reducaoInicial)},
                 {"fim", static_cast<double>(reducaoFinal)},
                 {"tipo", std::string(simplificada ? "r" : "R")}},
                (reducaoFinal - reducaoInicial) / 2 + 30, linhas);
}

void TOrviECFBematech::LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                        const TOrviECFTipoDocumentoSet&) {
  // The set of document types is not used; the whole period is returned.
  LeituraSerial("LeituraMFDData", {{"inicio", dataInicial}, {"fim", dataFinal}},
                sys::DaysBetween(dataInicial, dataFinal) / 2 + 30, linhas);
}

void TOrviECFBematech::LeituraMFDSerial(int cooInicial, int cooFinal, std::vector<std::string>& linhas,
                                        const TOrviECFTipoDocumentoSet&) {
  const std::string usuario = UsuarioDLL();
  // Single documents are allowed more time than days: two units each plus 30, so numbers 100 to
  // 150 give 130.
  LeituraSerial("LeituraMFDCOO",
                {{"inicio", static_cast<double>(cooInicial)}, {"fim", static_cast<double>(cooFinal)}, {"usuario", usuario}},
                2 * (cooFinal - cooInicial) + 30, linhas);
}

}  // namespace devices::ecf
