/*
 * Drives Daruma fiscal printers over a serial port, turning the calls of the common printer class
 * into framed commands and cutting the answers up by fixed character positions. Activation runs
 * GetNumVersao, which finds the model and sets mfd_ and fsNumVersao_; nearly everything else picks
 * between the MFD, FS-2000 and FS-345 command sets by these two, so detection has to come first.
 * EnviaComando_ECF repeats ExecutaComandoDaruma on certain error codes, and the latter leaves the
 * codes in members for it. Coupon numbers, subtotal, last item and the counters' answer are kept
 * between calls, and the methods that change them on the printer clear or renew them.
 */
#include "daruma.h"
#include "devices/ecf/util/pausa.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <thread>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/ecf/daruma/tags.h"
#include "devices/ecf/driver/dadosrz.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;
namespace util = platform::util;

namespace {

constexpr char FS = 0x1C, GS = 0x1D;
// A TDateTime counts days, so one second is 1/86400 of a unit; a limit is written as Now() plus
// seconds times this constant.
constexpr double kSegundo = 1.0 / 86400.0;

void Dorme(int ms) { Pausa(ms); }

// Fills with zeros on the left but never cuts: Z(7, 3) gives "007" and Z(1234, 3) stays "1234".
// The function N further down cuts instead.
std::string Z(int n, int largura) {
  std::string s = std::to_string(n);
  return s.size() < static_cast<std::size_t>(largura) ? std::string(static_cast<std::size_t>(largura) - s.size(), '0') + s
                                                      : s;
}

// The number at 1-based position `pos` of `len` characters; 0 when absent or not numeric.
int Numero(const std::string& r, std::size_t pos, std::size_t len) {
  // Positions start at 1, so pos must not be 0. On ":E35", Numero(r, 3, 2) takes the two
  // characters after ":E" and gives 35. The test for digits keeps signs and blanks from being read
  // as part of a number.
  if (r.size() < pos - 1 + len) return 0;
  const std::string t = r.substr(pos - 1, len);
  if (t.find_first_not_of("0123456789") != std::string::npos) return 0;
  return sys::StrToIntDef(t, 0);
}


}  // namespace

std::string DescricaoErroDaruma(int codigo) {
  const TOrviECFStatus& st = ProtocoloDaruma()->Status;
  const TOrviECFCodigoErro* e = st.Erro(codigo);
  // A code missing from the table still gets a text, made from the table's phrase for unknown
  // errors and the code in at least two digits, such as 07.
  return e ? e->Mensagem : TextoErroDesconhecido(st.ErroDesconhecido, Z(codigo, 2), "");
}

std::string DescricaoErroEstendido(int codigo) { return ProtocoloDaruma()->TabelaErro("estendido")->Mensagem(codigo); }

std::string DescricaoErroFabricanteDaruma(int codigo) {
  return ProtocoloDaruma()->TabelaErro("fabricante")->Mensagem(codigo);
}

TOrviECFDaruma::TOrviECFDaruma(dev::TOrviDevice* device) : TOrviECFProtocoloClass(device, ProtocoloDaruma()) {
  ZeraPagamento();
}

void TOrviECFDaruma::ZeraPagamento() {
  // This value marks that no amount to pay is known. GetTotalPago compares with exactly this
  // number and answers 0 for it, so the two places must change together.
  fsTotalAPagar_ = -987654;
  fsEmPagamento_ = false;
  fsRet244_.clear();
}

std::string TOrviECFDaruma::PreparaComando(const std::string& cmd) {
  return cmd.empty() ? std::string() : MontaQuadroDoComando(*ProtocoloDaruma(), cmd);
}

std::string TOrviECFDaruma::ExtraiResposta(const std::string& s) {
  // The answer starts at the last colon of the first run of colons and needs a CR somewhere after
  // it. Noise followed by "::E35" and CR gives ":E35" plus the CR. Later bytes are kept, so the
  // parsers count the colon as position 1 and their length checks include the end bytes. An empty
  // result means no complete answer, which VerificaFimLeitura relies on.
  std::size_t p = s.find(':');
  if (p == std::string::npos) return "";
  while (p + 1 < s.size() && s[p + 1] == ':') ++p;
  const std::size_t cr = s.rfind('\r');
  if (cr == std::string::npos || p >= cr) return "";
  return s.substr(p);
}

void TOrviECFDaruma::Ativar() {
  if (!Device() || !Device()->IsSerialPort())
    throw EOrviECFErro("A impressora: " + ModeloStr() + " requer\nPorta Serial:  (COM1, COM2, COM3, ...)");
  TOrviECFProtocoloClass::Ativar();
  // What was learned from a printer used before must go. Clearing fsNumVersao_ matters most:
  // GetNumVersao returns at once while it holds text, and the model would not be detected again.
  fsNumVersao_.clear();
  fsUsuarioAtual_.clear();
  fsNumCupom_.clear();
  fsNumCCF_.clear();
  fsRet244_.clear();
  fsArredonda_ = fsTipoRel_ = ' ';
  fsNumUltimoItem_ = 0;
  fsSubTotal_ = 0;
  mfd_ = termica_ = false;
  fsEsperaFFCR_ = false;
  fsModeloDaruma_ = TOrviModelosDaruma::fsIndefinido;
  fsSubModeloECF_.clear();
  SetModeloDetectado(std::string());
  try {
    GetEstado();
    // This call performs the detection. Thrown inside the try, the refusal also passes through
    // Desativar, so a failed activation does not leave the device active.
    if (GetNumVersao().empty()) throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr());
    // Must follow GetNumVersao, since ConjuntoLeitores chooses by mfd_ and the version that the
    // detection has just stored.
    SetVariante(ConjuntoLeitores());
    // The rows bound to models name those the detection knows.
    SetModeloDetectado(fsModeloDaruma_ == TOrviModelosDaruma::fsIndefinido ? std::string() : fsSubModeloECF_);
    ComutaOnLine();
  } catch (...) {
    Desativar();
    throw;
  }
}

std::string TOrviECFDaruma::ExecutaComandoDaruma(const std::string& cmd) {
  // The three codes describe this attempt alone. EnviaComando_ECF reads them after an exception,
  // so they have to be zero before anything here can fail; a failure before an answer is parsed
  // then shows zeros.
  fsErro_ = fsErroSTD_ = fsCodAviso_ = 0;
  ComandoEnviado.clear();
  RespostaComando.clear();
  const std::string quadro = PreparaComando(cmd);
  dev::TOrviDevice* d = Device();
  d->SetDeadLockTimeOut(2000);
  // Sends until TransmiteComando reports success. Limpar runs before each send so that bytes left
  // from an earlier exchange are not taken for the start of this answer.
  while (ComandoEnviado.empty()) {
    d->Limpar();
    if (TransmiteComando(quadro)) ComandoEnviado = quadro;
  }
  LeResposta();
  // The answer is already in RespostaComando, so a failure while clearing the port is no reason to
  // lose it.
  try {
    d->Limpar();
  } catch (const std::exception&) {
  }
  RespostaComando = ExtraiResposta(RespostaComando);
  GuardaResposta("", RespostaComando);
  const std::string& r = RespostaComando;
  if (r.starts_with(":E")) fsErro_ = Numero(r, 3, 2);
  // On the FS-2000 the third and fourth characters are the code whatever the second one is, and
  // "00" means success.
  if (fsNumVersao_ == "2000" && r.size() >= 4 && r.substr(2, 2) != "00") fsErro_ = Numero(r, 3, 2);
  // Frames led by FS, other than those with R next, answer with fixed fields after the colon: two
  // digits of error, three of extended error, two of warning. ":3507840" gives 35, 78 and 40. This
  // replaces whatever the two tests above found.
  if (quadro.size() > 2 && quadro[0] == FS && quadro[1] != 'R') {
    fsErro_ = Numero(r, 2, 2);
    fsErroSTD_ = Numero(r, 4, 3);
    fsCodAviso_ = Numero(r, 7, 2);
  }
  // Code 08 is no error on the FS-2000 (its set of codes differs there).
  if (fsNumVersao_ == "2000" && fsErro_ == 8) fsErro_ = 0;
  const TOrviECFProtocolo& p = Protocolo();
  // Null both for code 0 and for a code the table does not know. The unknown code still gets a
  // message below, but no class, so it cannot count as a paper condition.
  const TOrviECFCodigoErro* erro = fsErro_ != 0 ? p.Status.Erro(fsErro_) : nullptr;
  const TOrviECFTabelaErros* estendidos = p.TabelaErro("estendido");
  const TOrviECFCodigoErro* estendido = fsErroSTD_ != 0 ? estendidos->Erro(fsErroSTD_) : nullptr;
  const bool aviso = erro && erro->Classe == TOrviECFClasseErro::PoucoPapel;
  // Paper running low leaves the message empty: it raises the event and the command counts as
  // done.
  std::string msg = fsErro_ == 0 || aviso ? "" : DescricaoErroDaruma(fsErro_);
  // The warning field's bit 1 is paper near its end too (a field the status table cannot place).
  if (aviso || ((fsCodAviso_ & 1) && msg.empty())) DoOnMsgPoucoPapel("");
  if (!msg.empty()) {
    // The printer's prefix with the model goes in front and the extended error behind, its code
    // always in three digits, such as 078. ReducaoZ looks for that code in the text, so the format
    // matters beyond display.
    msg = TextoErroDesconhecido(p.Status.PrefixoErro, "", ModeloStr()) + msg;
    if (fsErroSTD_ != 0)
      msg += "\r\nErro estendido (" + Z(fsErroSTD_, 3) + " -> " + estendidos->Mensagem(fsErroSTD_) + ")";
  }
  // The end of paper goes to its own handling, also when only the extended code says so.
  auto fimDePapel = [](const TOrviECFCodigoErro* e) { return e && e->Classe == TOrviECFClasseErro::FimDePapel; };
  // Tested before the message, so the end of paper does not become the ordinary exception. When
  // the handler returns, so does the answer, as after a success. The pause at the end follows just
  // the commands without a message.
  if (fimDePapel(erro) || fimDePapel(estendido))
    DoOnErrorSemPapel();
  else if (!msg.empty())
    throw EOrviECFSemResposta(msg);
  else
    Dorme(IntervaloAposComando);
  return RespostaComando;
}

std::string TOrviECFDaruma::EnviaComando_ECF(const std::string& cmd) {
  // Clears the end-mark mode on each way out, exceptions included. LeituraSerial switches it on
  // for one reading; left on, it would make the next ordinary command wait for FF CR, which
  // VerificaFimLeitura then demands.
  struct Fim {
    bool& b;
    ~Fim() { b = false; }
  } fim{fsEsperaFFCR_};
  for (int tentativa = 1;; ++tentativa) {
    try {
      return ExecutaComandoDaruma(cmd);
    } catch (const std::exception&) {
      GravaLog("Daruma: Falha no Envio do CMD. Tentativa: " + std::to_string(tentativa) +
               " - Erro: " + std::to_string(fsErro_) + " - Estendido: " + std::to_string(fsErroSTD_) + " -> " +
               DescricaoErroEstendido(fsErroSTD_) + " Cod.Aviso: " + std::to_string(fsCodAviso_));
      // Just these codes are worth another try. Any other failure leaves on the first attempt, and
      // so does one where no answer arrived, because the codes are still zero then.
      if (!(fsCodAviso_ == 40 || fsErro_ == 35 || fsErro_ == 99)) throw;
      GravaLog("        Tentando novamente");
      Dorme(100);
      // After the tenth try the printer's last error stands: nothing was done.
      if (tentativa >= 10) throw;
    }
  }
}

bool TOrviECFDaruma::VerificaFimLeitura(std::string& retorno, TDateTime&) {
  // Bytes still waiting mean the answer goes on, even when a CR has already been seen in the
  // middle of it.
  if (retorno.empty() || Device()->BytesParaLer() > 0) return false;
  if (fsEsperaFFCR_) {
    // The mark is looked for in the last five bytes alone, which allows a few bytes behind it and
    // ignores an FF CR deep inside a long reading. With 12 bytes received the search starts at
    // offset 7.
    const std::size_t desde = retorno.size() > 5 ? retorno.size() - 5 : 0;
    return retorno.find("\xFF\r", desde) != std::string::npos;
  }
  return !ExtraiResposta(retorno).empty();
}

// The suffix is joined to a command's name, so "FechaCupom" becomes "FechaCupom.MFD". An
// unrecognised older model falls to the FS-345 set.
std::string TOrviECFDaruma::Conjunto() const {
  if (mfd_) return ".MFD";
  return fsNumVersao_ == "2000" ? ".FS2000" : ".FS345";
}

std::string TOrviECFDaruma::ConjuntoLeitores() const {
  if (mfd_) return "MFD";
  if (fsNumVersao_ == "2000") return "FS2000";
  // The readers split the older set by version: 345 reads as "FS345", while 315 and other numbers
  // up to 344 read as "FS315".
  return FS345Novo() ? "FS345" : "FS315";
}

std::string TOrviECFDaruma::StatusDoConjunto() const {
  if (mfd_) return "Status.MFD";
  return fsNumVersao_ == "2000" ? "Status.FS2000" : "Status";
}

std::string TOrviECFDaruma::StatusDosSensores() const { return ConjuntoFS2000() ? "Status.FS2000" : "Status"; }

bool TOrviECFDaruma::VerificaFimImpressao(TDateTime& tempoLimite) {
  dev::TOrviDevice* d = Device();
  // Polled by the caller until it gives true. While the printer is not on line nothing is sent;
  // the short sleep keeps the polling from spinning.
  if (!EmLinha(1)) {
    Dorme(100);
    return false;
  }
  // departs: polled beside the command path (no error fields, no retries, six silent reads at most).
  try {
    const std::string quadro = PreparaComando(Protocolo().Comando(StatusDoConjunto())->Codigo);
    Dorme(100);
    d->Limpar();
    d->EnviaString(quadro);
  } catch (const std::exception&) {
  }
  std::string recebido;
  TDateTime semUso = 0;
  // Counts reads that failed with nothing waiting at the port. A failure while bytes are pending
  // does not count, since the next pass can still collect them.
  for (int vazias = 0; vazias <= 5;) {
    try {
      recebido += d->LeString(200);
    } catch (const std::exception&) {
      if (d->BytesParaLer() == 0) {
        ++vazias;
        Dorme(50);
      }
    }
    // The second argument exists because the signature asks for it; VerificaFimLeitura does not
    // use it.
    if (VerificaFimLeitura(recebido, semUso)) break;
  }
  const std::string r = ExtraiResposta(recebido);
  try {
    d->Limpar();
  } catch (const std::exception&) {
  }
  if (r.empty()) return false;
  // A valid answer proves the printer is alive, so the limit moves to TimeOut() seconds from now,
  // even if the digits say it is still printing. Without this a long document would run out of
  // time while printing normally. No answer leaves the limit as it was.
  tempoLimite = sys::Now() + TimeOut() * kSegundo;
  return SinalDosDigitos(Protocolo().Digitos.at(StatusDoConjunto()), TOrviECFSinal::ImpressaoConcluida, r);
}

std::string TOrviECFDaruma::RetornaInfoECF(const std::string& registrador) {
  // Registers exist for the MFD models alone. The older sets get an empty text, which callers then
  // turn into 0 or "not known".
  if (!mfd_) return "";
  const int n = sys::StrToIntDef(util::Trim(registrador), 0);
  if (n < 1 || n > 578)
    throw EOrviECFErro("Não existe nenhum Informação com o Registrador: " + registrador + "(" + std::to_string(n) + ")");
  std::string r;
  for (int i = 0; i < 3; ++i) {
    r = Executa("Registro", {{"registro", static_cast<double>(n)}});
    // The answer must repeat the register's number in three digits behind the colon and the byte
    // C8; otherwise it belongs to another question and is asked again. After three such answers
    // the last one is returned as it came.
    if (r.starts_with(":\xC8" + Z(n, 3))) {
      // Drops the five header characters and the final byte: for register 083, a 12-byte answer
      // leaves the six characters "010400". NULs become blanks so that Trim can take them off the
      // ends.
      std::string v = r.size() > 6 ? r.substr(5, r.size() - 6) : std::string();
      for (char& c : v)
        if (c == '\0') c = ' ';
      return util::Trim(v);
    }
    Dorme(200);
  }
  return r;
}

std::string TOrviECFDaruma::LeOrigem(const TOrviECFLeitor& l) {
  // Sends two sources of the generic readers through this class: the counters through the kept
  // answer, the registers through RetornaInfoECF, which checks and strips the header. The
  // register's number must be stored as a double, or std::get throws.
  if (l.Comando == "Contadores.FS345") return LeRetorno244();
  if (l.Comando != "Registro") return TOrviECFProtocoloClass::LeOrigem(l);
  return RetornaInfoECF(Z(static_cast<int>(std::get<double>(l.Valores.at("registro"))), 3));
}

std::string TOrviECFDaruma::GetNumVersao() {
  // Detection runs once per activation, and this text is what marks it as done. The call also sets
  // mfd_, the model and, on MFD printers, the decimals.
  if (!fsNumVersao_.empty()) return fsNumVersao_;
  using M = TOrviModelosDaruma;
  const int timeOut = TimeOut();
  const bool retentar = Retentar;
  // The first question is one that older printers do not know, so it is tried with a timeout of 1
  // and no retries to make that failure quick. The former values are kept aside and put back
  // afterwards.
  SetTimeOut(1);
  Retentar = false;
  try {
    const std::string r = Executa("Registro", {{"registro", 82.0}});
    static const std::map<std::string, std::pair<M, const char*>> kModelos = {
        {"010053", {M::fs600, "FS-600"}},   {"010054", {M::fs2100T, "FS-2100T"}}, {"010058", {M::fs600USB, "FS-600 USB"}},
        {"010059", {M::fs700L, "FS-700L"}}, {"010060", {M::fs700H, "FS-700H"}},   {"010061", {M::fs700M, "FS-700M"}},
        {"010063", {M::fsMACH1, "MACH1"}},  {"010064", {M::fsMACH2, "MACH2"}},    {"010062", {M::fsMACH3, "MACH3"}}};
    // The six characters after the header are the model's code: "010063" finds MACH1. A short
    // answer becomes an empty key, which is not in the map.
    auto m = kModelos.find(r.size() >= 11 ? r.substr(5, 6) : std::string());
    if (m != kModelos.end()) {
      fsModeloDaruma_ = m->second.first;
      fsSubModeloECF_ = m->second.second;
    } else {
      // An unlisted code still counts as an MFD printer. The empty name makes GetSubModeloECF read
      // it from register 081 when asked.
      fsSubModeloECF_.clear();
    }
    mfd_ = termica_ = true;
  } catch (const std::exception&) {
    // An older printer does not know the model query.
    mfd_ = termica_ = false;
    // The fallback question may use retries again, but still runs with the short timeout. If it
    // fails too, the timeout is restored in the catch below before the exception leaves.
    Retentar = retentar;
    try {
      const std::string r = Executa("Identificacao.ESC");
      const std::string cab = r.substr(0, 6);
      if (cab == ":10043") {
        fsNumVersao_ = "345", fsModeloDaruma_ = M::fs345, fsSubModeloECF_ = "FS-345";
      } else if (cab == ":10033") {
        fsNumVersao_ = "315", fsModeloDaruma_ = M::fs315, fsSubModeloECF_ = "FS-315";
      } else if (cab == ":10004") {
        fsNumVersao_ = "2000", fsModeloDaruma_ = M::fs2000, fsSubModeloECF_ = "FS-2000";
      } else {
        // An unrecognised printer is known by what it sent: characters 2 to 5, or, in a short
        // answer, all between the colon and the last byte, so ":12" and CR gives "12".
        fsNumVersao_ = r.size() >= 6 ? r.substr(1, 4) : (r.size() > 2 ? r.substr(1, r.size() - 2) : std::string());
        fsModeloDaruma_ = M::fsIndefinido;
        fsSubModeloECF_.clear();
      }
    } catch (...) {
      SetTimeOut(timeOut);
      throw;
    }
  }
  SetTimeOut(timeOut);
  Retentar = retentar;
  // Comes after the normal timeout is back, and needs mfd_ already set, because RetornaInfoECF
  // answers nothing without it.
  if (mfd_) {
    fsNumVersao_ = RetornaInfoECF("083");
    // Three and two decimals hold unless register 139 brings digits: "23" gives two for quantities
    // and three for prices. Each digit is judged by itself, so a one-character answer changes the
    // quantity alone. VendeItem scales by these numbers.
    TOrviECFClass::SetDecimaisQtd(3);
    TOrviECFClass::SetDecimaisPreco(2);
    const std::string dec = RetornaInfoECF("139");
    if (!dec.empty() && dec[0] >= '0' && dec[0] <= '9') TOrviECFClass::SetDecimaisQtd(dec[0] - '0');
    if (dec.size() > 1 && dec[1] >= '0' && dec[1] <= '9') TOrviECFClass::SetDecimaisPreco(dec[1] - '0');
  }
  return fsNumVersao_;
}

std::string TOrviECFDaruma::GetSubModeloECF() {
  // Asks just once, if the answer has text. The older sets have no registers, so an unidentified
  // one stays without a name.
  if (util::Trim(fsSubModeloECF_).empty()) fsSubModeloECF_ = util::Trim(RetornaInfoECF("081"));
  return fsSubModeloECF_;
}

void TOrviECFDaruma::ComutaOnLine() {
  if (mfd_) Executa("EmLinha");
}

TOrviECFEstado TOrviECFDaruma::GetEstado() {
  using E = TOrviECFEstado;
  if (!Ativo()) return estado_ = E::estNaoInicializada;
  E e = E::estDesconhecido;
  // departs: the state comes from two sources: the open document (MFD registers 056/057, the
  // older sets' letter of the counters' answer) and, only when none is open, the status digits.
  if (mfd_) {
    const int tipo = sys::StrToIntDef(RetornaInfoECF("056"), 0);
    if (tipo == 1) {
      const int fase = sys::StrToIntDef(RetornaInfoECF("057"), 0);
      // With a coupon open, phase 1 is selling and phases 2 to 4 are payment; any other number
      // leaves the state unknown.
      e = fase == 1 ? E::estVenda : (fase >= 2 && fase <= 4 ? E::estPagamento : E::estDesconhecido);
    } else if (tipo == 2) {
      e = E::estNaoFiscal;
    } else if (tipo == 3 || tipo == 4) {
      e = E::estRelatorio;
    } else {
      // departs: an answer without the state's digit (5) is asked again, three reads at most.
      for (int i = 0; i < 3; ++i) {
        if (i > 0) Dorme(200);
        if (DigitoHexa(Executa("Status.MFD"), 5) >= 0) break;
      }
      // EstadoDosDigitos gets a name and not an answer, so the status command has to be the last
      // one sent before it. Digits that name no state mean the printer is free.
      e = EstadoDosDigitos("Status.MFD").value_or(E::estLivre);
    }
  } else if (fsNumVersao_ == "2000") {
    // While a payment is under way the printer is not asked. The flag is set by SubtotalizaCupom
    // and EfetuaPagamento and cleared by ZeraPagamento, so those have to stay in step with the
    // coupon.
    if (fsEmPagamento_) {
      e = E::estPagamento;
    } else {
      const std::string r = Executa("Estado.FS2000");
      // The seventh character decides. A character outside the listed ranges, or a short answer,
      // leaves the state unknown; just '0' goes on to the status digits, which may still refine
      // "free".
      const char c = r.size() >= 7 ? r[6] : ' ';
      if (c == '0') e = E::estLivre;
      else if (c == '1') e = E::estVenda;
      else if (c >= '2' && c <= '5') e = E::estRelatorio;
      else if (c >= '7' && c <= '9') e = E::estPagamento;
      if (e == E::estLivre) {
        Executa("Status.FS2000");
        e = EstadoDosDigitos("Status.FS2000").value_or(E::estLivre);
      }
    }
  } else {
    if (fsEmPagamento_) {
      e = E::estPagamento;
    } else {
      const std::string r = Executa("Estado.FS345");
      const char c = r.size() >= 8 ? r[7] : ' ';
      // Here the state is the eighth character, and whatever is not '0', '1' or '3', a short
      // answer included, counts as free and is checked against the status digits.
      e = c == '1' ? E::estVenda : (c == '0' || c == '3') ? E::estRelatorio : E::estLivre;
      if (e == E::estLivre) {
        Executa("Status");
        e = EstadoDosDigitos("Status").value_or(E::estLivre);
      }
    }
  }
  return estado_ = e;
}

// ---- coupon -------------------------------------------------------------------

namespace {

constexpr char FF = '\xFF';

// Turns an amount into whole units of its last decimal. The inner rounding removes binary noise
// first: 1.015 times 100 is stored slightly under 101.5, and without that step it would become 101
// instead of 102. A true half then goes to the even neighbour under the default rounding mode, so
// 1.025 gives 102.
long long Escala(double valor, int decimais) {
  return static_cast<long long>(std::nearbyint(std::round(valor * std::pow(10.0, decimais) * 1e6) / 1e6));
}
// N digits, zero-filled; a longer value keeps its first N characters.
std::string N(long long v, int largura) {
  // The sign is dropped, so N(-5, 2) gives "05".
  std::string s = std::to_string(v < 0 ? -v : v);
  const auto w = static_cast<std::size_t>(largura);
  return s.size() >= w ? s.substr(0, w) : std::string(w - s.size(), '0') + s;
}
std::string Ate(const std::string& t, std::size_t n) { return t.substr(0, n); }
std::string Pad(const std::string& t, std::size_t n) {
  // The result has exactly n characters. Cutting first keeps the count of blanks from going below
  // zero.
  std::string r = t.substr(0, n);
  return r + std::string(n - r.size(), ' ');
}
int Versao(const std::string& v) {
  // Keeps the digits alone, at most nine so that the number fits an int: "01.04.00" and "010400"
  // both give 10400. A text without digits gives 0, lower than any version tested here.
  std::string d;
  for (char c : v)
    if (c >= '0' && c <= '9') d += c;
  return d.empty() ? 0 : sys::StrToIntDef(d.substr(0, 9), 0);
}
std::string Decimal(double v, int decimais) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimais, v);
  std::string s = b;
  // Zeros are removed just behind a decimal point: 1.500000 becomes "1.5" and 2.000000 becomes
  // "2". Without the test, 100 printed with no decimals would shrink to "1".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

std::string TOrviECFDaruma::QuantidadeFS345(double qtd, int largura, const std::string& separador) {
  std::string t = Decimal(qtd, 6);
  // Too long a text gives up decimals, not whole digits. With width 6, 12.3456 has two whole
  // digits, which leaves 6 - 2 - 1 = 3 decimals: 12.346, sent as "12,346" when the separator is a
  // comma. Shorter texts are filled with zeros on the left.
  if (static_cast<int>(t.size()) > largura) {
    const std::size_t ponto = t.find('.');
    const int inteiros = static_cast<int>(ponto == std::string::npos ? t.size() : ponto);
    t = Decimal(sys::RoundABNT(qtd, std::max(0, largura - inteiros - 1)), 6);
  }
  const std::size_t ponto = t.find('.');
  if (ponto != std::string::npos) t.replace(ponto, 1, separador);
  return t.size() < static_cast<std::size_t>(largura) ? std::string(static_cast<std::size_t>(largura) - t.size(), '0') + t
                                                      : t;
}

std::string TOrviECFDaruma::GetNumCupom() {
  // The number brought by the coupon's opening is preferred; register 026 is read when none is
  // kept. Methods that open other documents clear the kept number for this reason.
  if (mfd_) return !util::Trim(fsNumCupom_).empty() ? util::Trim(fsNumCupom_) : RetornaInfoECF("026");
  if (fsNumVersao_ == "2000") {
    if (!fsNumCupom_.empty()) return fsNumCupom_;
    const std::string r = Executa("Estado.FS2000");
    return N(sys::StrToIntDef(r.size() >= 13 ? r.substr(7, 6) : std::string(), 0), 6);
  }
  const std::string r = Executa("Estado.FS345");
  int n = sys::StrToIntDef(r.size() >= 14 ? r.substr(8, 6) : std::string(), 0);
  // With '2' as the eighth character, the counter is one ahead of the coupon: 000124 is reported
  // as 000123.
  if (r.size() >= 8 && r[7] == '2') --n;
  return N(n, 6);
}

// departs: the MFD's subtotal is the one the last subtotal or closing answer brought, the
// register only before it; the FS-315's has 21 digits, beyond an amount's 18.
double TOrviECFDaruma::GetSubtotal() {
  if (mfd_ && fsSubTotal_ > 0) return fsSubTotal_;
  if (ConjuntoLeitores() != "FS315") return TOrviECFProtocoloClass::GetSubtotal();
  const std::string r = Executa("Estado.FS345");
  // The amount is in hundredths at characters 31 to 51; an answer too short to hold it gives 0.
  return r.size() >= 51 ? static_cast<double>(std::strtoll(r.substr(30, 21).c_str(), nullptr, 10)) / 100.0 : 0;
}

void TOrviECFDaruma::CarregaAliquotas() {
  TOrviECFProtocoloClass::CarregaAliquotas();
  TOrviECFAliquotas& lista = Aliquotas();
  if (mfd_) {
    // Register 125 holds up to 16 entries of five characters, a type digit and the rate in
    // hundredths. "01800" is a T rate of 18.00, while a first character other than '0' makes it
    // type S.
    const std::string r = RetornaInfoECF("125");
    auto entrada = [&r](int i) { return r.size() >= static_cast<std::size_t>(5 * i) ? r.substr(5 * (i - 1), 5) : std::string(); };
    auto valida = [](const std::string& e) { return !util::Trim(e).empty() && !(e.size() > 1 && e[1] == FF); };
    int n = 16;
    // Searches backwards for the last slot with a rate above zero, so empty slots at the end are
    // left out while zero rates between used ones stay. If no rate is above zero, n remains 16 and
    // the valid slots are all listed.
    for (int i = 16; i >= 1; --i) {
      const std::string e = entrada(i);
      if (valida(e) && sys::StrToIntDef(e.substr(1, 4), 0) > 0) {
        n = i;
        break;
      }
    }
    for (int i = 1; i <= n; ++i) {
      const std::string e = entrada(i);
      if (!valida(e)) continue;
      TOrviECFAliquota* a = lista.New();
      // The index comes from the slot and not from the list's length, so a skipped slot does not
      // renumber those after it.
      a->Indice = N(i, 2);
      a->Aliquota = sys::StrToIntDef(e.substr(1, 4), 0) / 100.0;
      a->SetTipo(e[0] == '0' ? 'T' : 'S');
    }
    return;
  }
  const bool fs2000 = fsNumVersao_ == "2000";
  std::string r = Executa("Aliquotas.ESC");
  const std::size_t corte = fs2000 ? 3 : 1;
  r = r.size() > 2 + corte ? r.substr(2, r.size() - 2 - corte) : std::string();
  for (std::size_t i = 0; i + 5 <= r.size(); i += 5) {
    const std::string e = r.substr(i, 5);
    const std::string taxa = fs2000 ? e.substr(0, 4) : e.substr(1, 4);
    // An entry whose rate is not four digits is an unused slot.
    if (taxa.find_first_not_of("0123456789") != std::string::npos) continue;
    TOrviECFAliquota* a = lista.New();
    a->Indice = std::string("T") + static_cast<char>(std::toupper(static_cast<unsigned char>(e[0])));
    a->Aliquota = sys::StrToIntDef(taxa, 0) / 100.0;
    // On the FS-345 the letter's case carries the type: "a0500" becomes index "TA", rate 5.00 and
    // type S, while "A0500" keeps the default type.
    if (std::islower(static_cast<unsigned char>(e[0]))) a->SetTipo('S');
  }
}

TOrviECFAliquota* TOrviECFDaruma::AchaICMSAliquota(std::string& t) {
  if (!t.empty() && (t[0] == 'T' || t[0] == 't')) {
    if (t.size() > 1 && std::isalpha(static_cast<unsigned char>(t[1]))) {
      t = "T" + t.substr(0, 2);
    } else {
      // One digit after the T is filled up to two, so "T5" is searched as "T05".
      std::string n = t.substr(1, 2);
      t = "T" + std::string(n.size() < 2 ? 2 - n.size() : 0, '0') + n;
    }
  }
  // The search uses the index as the tables know it; just afterwards is t rewritten for the sale
  // command. MFD models take a number, "F1" becoming "17", and the older sets take the letter and
  // a blank, "F ". The caller must pass on the changed text, and may do so even when the pointer
  // is null.
  TOrviECFAliquota* a = TOrviECFProtocoloClass::AchaICMSAliquota(t);
  if (mfd_) {
    static const std::map<std::string, std::string> kCodigos = {
        {"F1", "17"}, {"F2", "18"},  {"I1", "19"},  {"I2", "20"},  {"N1", "21"},  {"N2", "22"},
        {"FS1", "23"}, {"FS2", "24"}, {"IS1", "25"}, {"IS2", "26"}, {"NS1", "27"}, {"NS2", "28"}};
    auto i = kCodigos.find(t);
    if (i != kCodigos.end()) t = i->second;
  } else if (!t.empty() && (t[0] == 'F' || t[0] == 'I' || t[0] == 'N')) {
    t = std::string(1, t[0]) + " ";
  }
  return a;
}

void TOrviECFDaruma::CarregaFormasPagamento() {
  // Forms, receipts and (FS-345) linked receipts come together; a failure leaves none.
  fsCNFVinc_ = std::make_unique<TOrviECFComprovantesNaoFiscais>();
  std::string r1, r2;
  if (mfd_) {
    r1 = RetornaInfoECF("126");
    r2 = RetornaInfoECF("127");
  } else {
    r1 = Executa(ConjuntoFS2000() ? "Tabelas.FS2000" : "Tabelas.FS345");
  }
  // The calls name the common base class to step past this class's own overrides, which would
  // query the printer again. The accessors come after them, so the references belong to the lists
  // now being filled.
  TOrviECFClass::CarregaFormasPagamento();
  TOrviECFClass::CarregaComprovantesNaoFiscais();
  TOrviECFFormasPagamento& formas = FormasPagamento();
  TOrviECFComprovantesNaoFiscais& cnfs = ComprovantesNaoFiscais();
  // The register reads come trimmed: the last entry may be short.
  auto entrada = [](const std::string& r, std::size_t de, std::size_t n) {
    return r.size() >= de ? r.substr(de - 1, n) : std::string();
  };
  // A slot is free when it is blank or has FF as its second character.
  auto livre = [](const std::string& e) { return util::Trim(e).empty() || (e.size() > 1 && e[1] == FF); };
  if (mfd_) {
    for (int i = 1; i <= 20; ++i) {
      // Slots are 15 characters wide, so slot 3 starts at character 31. Slot 1 is the one form
      // that accepts no linked receipt.
      const std::string e = entrada(r1, static_cast<std::size_t>(15 * (i - 1) + 1), 15);
      if (livre(e)) continue;
      TOrviECFFormaPagamento* f = formas.New();
      f->Indice = N(i, 2);
      f->Descricao = DecodificarPaginaDeCodigoECF(util::Trim(e));
      f->PermiteVinculado = i != 1;
    }
    for (int i = 1; i <= 20; ++i) {
      const std::string e = entrada(r2, static_cast<std::size_t>(15 * (i - 1) + 1), 15);
      if (livre(e)) continue;
      TOrviECFComprovanteNaoFiscal* c = cnfs.New();
      c->Indice = N(i, 2);
      c->Descricao = DecodificarPaginaDeCodigoECF(util::Trim(e));
      c->PermiteVinculado = false;
    }
  } else if (ConjuntoFS2000()) {
    for (int i = 1; i <= 16; ++i) {
      const std::string e = entrada(r1, static_cast<std::size_t>(33 + 22 * (i - 1)), 22);
      if (livre(e)) continue;
      TOrviECFComprovanteNaoFiscal* c = cnfs.New();
      // Slots 1 to 16 are named by the letters A to P here and in the FS-345 set, unlike the
      // two-digit numbers of the MFD models.
      c->Indice = std::string(1, static_cast<char>('A' + i - 1));
      c->Descricao = DecodificarPaginaDeCodigoECF(util::Trim(e));
    }
    for (int i = 1; i <= 32; ++i) {
      const std::string e = entrada(r1, static_cast<std::size_t>(721 + 22 * (i - 1)), 22);
      const std::string desc = e.size() > 1 ? util::Trim(e.substr(1, 17)) : "";
      if (desc.empty() || static_cast<unsigned char>(e[1]) == 0xFF) continue;
      TOrviECFFormaPagamento* f = formas.New();
      // The 32 forms are numbered in two ranges: slots 1 to 16 keep their number, and slots 17 to
      // 32 become 51 to 66.
      f->Indice = N(i <= 16 ? i : i + 34, 2);
      f->Descricao = DecodificarPaginaDeCodigoECF(desc);
      f->PermiteVinculado = e[0] == 'V';
    }
  } else {
    // One answer holds three adjoining areas of 16 slots: receipts from character 22 in steps of
    // 22, linked receipts from 374 in steps of 21, and forms from 710 in steps of 18. The ends
    // agree: 22 + 16 * 22 = 374 and 374 + 16 * 21 = 710. A wrong width would shift the slots
    // behind it.
    for (int i = 1; i <= 16; ++i) {
      const std::string letra(1, static_cast<char>('A' + i - 1));
      const std::string fp = entrada(r1, static_cast<std::size_t>(710 + 18 * (i - 1)), 18);
      const std::string dfp = fp.size() > 1 ? util::Trim(fp.substr(1, 17)) : "";
      // A form still called "PAGAMENTO TIPO" plus its own letter counts as not programmed and is
      // left out, which also leaves its letter free for ProgramaFormaPagamento.
      if (!dfp.empty() && static_cast<unsigned char>(fp[1]) != 0xFF && util::UpperCase(dfp) != "PAGAMENTO TIPO " + letra) {
        TOrviECFFormaPagamento* f = formas.New();
        f->Indice = letra;
        f->Descricao = DecodificarPaginaDeCodigoECF(dfp);
        f->PermiteVinculado = fp[0] == 'V';
      }
      const std::string cn = entrada(r1, static_cast<std::size_t>(22 + 22 * (i - 1)), 22);
      const std::string dcn = cn.size() > 1 ? util::Trim(cn.substr(1, 21)) : "";
      if (!dcn.empty() && static_cast<unsigned char>(cn[1]) != 0xFF) {
        TOrviECFComprovanteNaoFiscal* c = cnfs.New();
        c->Indice = letra;
        c->Descricao = DecodificarPaginaDeCodigoECF(dcn);
        c->PermiteVinculado = false;
      }
      const std::string vi = entrada(r1, static_cast<std::size_t>(374 + 21 * (i - 1)), 21);
      if (!livre(vi)) {
        TOrviECFComprovanteNaoFiscal* c = fsCNFVinc_->New();
        c->Indice = letra;
        c->Descricao = DecodificarPaginaDeCodigoECF(util::Trim(vi));
        c->PermiteVinculado = true;
      }
    }
  }
}


TOrviECFComprovantesNaoFiscais& TOrviECFDaruma::ComprovantesNaoFiscaisVinculado() {
  // Loaded on first use. A new load of the payment forms replaces the list object, so references
  // and entry pointers obtained from here or from the two searches below do not outlive it.
  if (!fsCNFVinc_) CarregaFormasPagamento();
  return *fsCNFVinc_;
}

TOrviECFComprovanteNaoFiscal* TOrviECFDaruma::AchaCNFVincDescricao(const std::string& descricao) {
  // Both sides are trimmed and put in upper case, so a description padded for the printer still
  // matches.
  const std::string d = util::UpperCase(util::Trim(descricao));
  for (const auto& c : ComprovantesNaoFiscaisVinculado())
    if (util::UpperCase(util::Trim(c->Descricao)) == d) return c.get();
  return nullptr;
}

TOrviECFComprovanteNaoFiscal* TOrviECFDaruma::AchaCNFVincIndice(const std::string& indice) {
  // The index has to match exactly, without trimming, and null means it is not registered.
  for (const auto& c : ComprovantesNaoFiscaisVinculado())
    if (c->Indice == indice) return c.get();
  return nullptr;
}

void TOrviECFDaruma::ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) {
  const std::string taxa = N(Escala(aliquota, 2), 4);
  tipo = static_cast<char>(std::toupper(static_cast<unsigned char>(tipo)));
  if (ConjuntoFS2000()) throw EOrviECFErro("ProgramaAliquota ainda não implemenado na FS2000");
  if (mfd_) {
    TOrviECFAliquotas& lista = Aliquotas();
    // The same rate may exist once as T and once as S; just an equal pair is refused, before
    // anything is sent.
    if (lista.AchaICMSAliquota(aliquota, tipo == 'S' ? 'S' : 'T'))
      throw EOrviECFErro("Aliquota (" + sys::FormatFloat("###,##0.00", aliquota) + ") já existe.");
    int pos = sys::StrToIntDef(util::Trim(posicao), 0);
    if (pos < 1 || pos > 16) {
      pos = 0;
      for (int i = 1; i <= 16 && pos == 0; ++i)
        if (!lista.AchaICMSIndice(N(i, 2))) pos = i;
      if (pos == 0) throw EOrviECFErro("Não há espaço para programar novas Aliquotas !");
    }
  }
  // The rate goes in hundredths, 18.00 as 1800, and the type field is filled for S alone.
  TOrviECFValores v = {{"taxa", static_cast<double>(Escala(aliquota, 2))}};
  if (tipo == 'S') v["tipo"] = std::string("S");
  Executa("ProgramaAliquota.ESC", v);
  // The table is read back, so the list shows the entry under the index the printer gave it.
  CarregaAliquotas();
}

void TOrviECFDaruma::CarregaRelatoriosGerenciais() {
  if (ConjuntoFS2000()) throw EOrviECFErro("ProgramaRelatorioGerencial ainda não implemenado na FS2000");
  if (!mfd_) throw EOrviECFErro("ECF FS345 não suporta RelatorioGerencial");
  // Descriptions and counters sit in two registers and share the slot number: slot 3 has its text
  // at offset 30 and its four-digit counter at offset 8. A counter beyond the end of its register
  // is 0.
  const std::string d = RetornaInfoECF("128");
  const std::string c = RetornaInfoECF("044");
  TOrviECFClass::CarregaRelatoriosGerenciais();
  TOrviECFRelatoriosGerenciais& lista = RelatoriosGerenciais();
  for (int i = 1; i <= 20; ++i) {
    const auto de = static_cast<std::size_t>(15 * (i - 1));
    // The register arrives trimmed, so its text may end before slot 20; no later slot can hold
    // anything.
    if (d.size() <= de) break;
    const std::string e = d.substr(de, 15);
    if (util::Trim(e).empty() || static_cast<unsigned char>(e[1]) == 0xFF) continue;
    TOrviECFRelatorioGerencial* g = lista.New();
    g->Indice = N(i, 2);
    g->Descricao = DecodificarPaginaDeCodigoECF(util::Trim(e));
    const auto dc = static_cast<std::size_t>(4 * (i - 1));
    g->Contador = c.size() >= dc + 4 ? sys::StrToIntDef(c.substr(dc, 4), 0) : 0;
  }
}

void TOrviECFDaruma::ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) {
  TOrviECFRelatoriosGerenciais& lista = RelatoriosGerenciais();
  descricao = util::Trim(descricao);
  if (lista.AchaRGDescricao(descricao, true, true))
    throw EOrviECFErro("Relatório Gerencial (" + descricao + ") já existe.");
  int pos = sys::StrToIntDef(util::Trim(posicao), 0);
  // Slot 1 cannot be chosen: AbreRelatorioGerencial falls back to it when no index is given. A
  // position outside 2 to 20, or one that is not a number, means the first free slot, and a full
  // table is refused before the command goes out.
  if (pos < 2 || pos > 20) {
    pos = 0;
    for (int i = 2; i <= 20 && pos == 0; ++i)
      if (!lista.AchaRGIndice(N(i, 2))) pos = i;
    if (pos == 0) throw EOrviECFErro("Não há espaço para programar novos RGs");
  }
  Executa("ProgramaRelatorio.MFD", {{"posicao", static_cast<double>(pos)}, {"descricao", descricao}});
  CarregaRelatoriosGerenciais();
}

void TOrviECFDaruma::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) {
  TOrviECFFormasPagamento& formas = FormasPagamento();
  if (formas.AchaFPGDescricao(util::Trim(descricao), true, true, false))
    throw EOrviECFErro("Forma de Pagamento já cadastrada");
  if (ConjuntoFS2000()) throw EOrviECFErro("ProgramaFormaPagamento ainda não implemenado na FS2000");
  if (mfd_) {
    // The caller's string itself is filled up with blanks or cut to the width the command needs,
    // 15 characters here and 17 for the FS-345.
    descricao = Pad(descricao, 15);
    int pos = sys::StrToIntDef(util::Trim(posicao), 0);
    if (pos < 2 || pos > 15) {
      pos = 0;
      for (int i = 2; i <= 20 && pos == 0; ++i)
        if (!formas.AchaFPGIndice(N(i, 2))) pos = i;
      if (pos == 0) throw EOrviECFErro("Não há espaço para programar novas Formas de Pagamento");
    }
    Executa("ProgramaForma.MFD", {{"posicao", static_cast<double>(pos)}, {"descricao", descricao}});
    CarregaFormasPagamento();
    return;
  }
  descricao = Pad(descricao, 17);
  // The default is -1 and not 0, because positions here run from 0 to 15 for A to P; an empty
  // position would otherwise always choose A.
  int pos = sys::StrToIntDef(util::Trim(posicao), -1);
  char letra = 0;
  if (pos >= 0 && pos <= 15) {
    letra = static_cast<char>('A' + pos);
  } else {
    // The search goes one letter beyond the last slot. Arriving at Q means A to P are taken, and
    // the test for a letter above P then refuses it.
    for (char l = 'A'; l < 'A' + 17 && !letra; ++l)
      if (!formas.AchaFPGIndice(std::string(1, l))) letra = l;
  }
  if (!letra || letra > 'P') throw EOrviECFErro("Não há espaço para programar novas Formas de Pagamento");
  Executa("ProgramaForma.FS345", {{"vinculado", std::string(permiteVinculado ? "V" : "X")},
                                  {"letra", std::string(1, letra)},
                                  {"descricao", descricao}});
  // Nothing is read back on this path, so the new form is added to the list by hand.
  TOrviECFFormaPagamento* f = formas.New();
  f->Indice = std::string(1, letra);
  f->Descricao = util::Trim(descricao);
  f->PermiteVinculado = permiteVinculado;
  // A form that permits a linked receipt needs one of the same description, which
  // AbreCupomVinculado looks up by that name. It is created when missing. That call reloads the
  // tables, so f must not be used after it.
  if (permiteVinculado && !AchaCNFVincDescricao(descricao)) {
    // Works on a copy, since the method called changes its argument.
    std::string d = util::Trim(descricao);
    ProgramaComprovanteNaoFiscal(d, "V", "");
  }
}

void TOrviECFDaruma::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                                  const std::string& posicao) {
  TOrviECFComprovantesNaoFiscais& cnfs = ComprovantesNaoFiscais();
  descricao = util::Trim(descricao);
  if (ConjuntoFS2000()) throw EOrviECFErro("ProgramaComprovanteNaoFiscal ainda não implemenado na FS2000");
  const std::string existe = "Comprovante não fiscal (" + descricao + ") já existe.";
  if (mfd_) {
    if (cnfs.AchaCNFDescricao(descricao, true, true)) throw EOrviECFErro(existe);
    int pos = sys::StrToIntDef(util::Trim(posicao), 0);
    // New receipts go to slots 3 to 20; any other position, or none, picks the first free one in
    // that range.
    if (pos < 3 || pos > 20) {
      pos = 0;
      for (int i = 3; i <= 20 && pos == 0; ++i)
        if (!cnfs.AchaCNFIndice(N(i, 2))) pos = i;
      if (pos == 0) throw EOrviECFErro("Não há espaço para programar novas CNFs");
    }
    Executa("ProgramaComprovante.MFD", {{"posicao", static_cast<double>(pos)}, {"descricao", descricao}});
  } else {
    std::string t = util::UpperCase(util::Trim(tipo));
    // An empty type means a linked receipt.
    if (t.empty()) t = "V";
    if (t.size() != 1 || std::string("V+-").find(t) == std::string::npos)
      throw EOrviECFErro("Os Tipos válidos para Daruma são:\r\nV  Comprovante Vinculado\r\n+  Entrada de Recursos\r\n"
                         "-  Saida de Recursos");
    // Linked receipts live in their own list, so type V is checked there and "+" and "-" in the
    // ordinary one. The same description may exist in both.
    if (t == "V" ? AchaCNFVincDescricao(descricao) != nullptr : cnfs.AchaCNFDescricao(descricao, true, true) != nullptr)
      throw EOrviECFErro(existe);
    Executa("ProgramaComprovante.FS345", {{"tipo", t}, {"descricao", descricao}});
  }
  // This one load renews forms, receipts and linked receipts together, so pointers into the
  // earlier lists must not be kept across the call.
  CarregaFormasPagamento();
}

void TOrviECFDaruma::AbreCupom() {
  // The values of the previous coupon go before the command is sent. If the opening fails, the
  // getters ask the printer instead of answering with old numbers.
  fsSubTotal_ = 0;
  fsNumCupom_.clear();
  fsNumCCF_.clear();
  fsNumUltimoItem_ = 0;
  AguardaImpressao = true;
  if (mfd_) {
    TOrviECFConsumidor& c = Consumidor();
    Executa("AbreCupom.MFD", {{"documento", c.Documento()}, {"nome", c.Nome()}, {"endereco", c.Endereco()}});
    // The consumer went out with the opening, so FechaCupom must not send it again.
    c.SetEnviado(true);
    // Both numbers are fields of the opening's answer and have to be taken before another command,
    // such as the one for pre-sale below, replaces it.
    fsNumCupom_ = Campo("AbreCupom.MFD", "COO");
    fsNumCCF_ = Campo("AbreCupom.MFD", "CCF");
    // Compares by the order of the enumeration, so a model added to it must be placed with care.
    if (ModoPreVenda && fsModeloDaruma_ > TOrviModelosDaruma::fs700M) Executa("PreVenda.MFD");
  } else {
    Executa("AbreCupom.ESC");
  }
  ZeraPagamento();
}

void TOrviECFDaruma::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaICMS,
                               double qtd, double valorUnitario, double valorDescontoAcrescimo,
                               const std::string& unidade, const std::string& tipoDescontoAcrescimo,
                               const std::string& descontoAcrescimo, int) {
  using M = TOrviModelosDaruma;
  // The limit holds for the three command sets and is checked before anything is sent.
  if (qtd > 99999) throw EOrviECFCMDInvalido("Quantidade deve ser inferior a 99999.");
  const bool percentual = tipoDescontoAcrescimo == "%";
  const bool desconto = descontoAcrescimo == "D";
  if (mfd_) {
    // Scaled here by the printer's own decimals (read at detection); a value too wide is refused.
    TOrviECFValores v = {{"aliquota", aliquotaICMS},
                         {"qtd", static_cast<double>(Escala(qtd, DecimaisQtd()))},
                         {"valorUnitario", static_cast<double>(Escala(valorUnitario, DecimaisPreco()))},
                         {"tamanho", std::string(DescricaoGrande ? "00" : "18")},
                         {"codigo", codigo},
                         {"unidade", unidade},
                         {"descricao", util::TrimRight(Ate(descricao, 233))}};
    std::string r;
    // Models placed after fs700L in the enumeration, and the fs700L itself with a version above
    // 10000, take the rounding choice inside the sale. The others need a separate command before
    // it.
    if (fsModeloDaruma_ > M::fs700L || (fsModeloDaruma_ == M::fs700L && Versao(fsNumVersao_) > 10000)) {
      v["arredonda"] = std::string(ArredondaItemMFD ? "A" : "T");
      r = Executa("VendeItem.MFD", v);
    } else {
      if (ArredondaItemMFD) {
        try {
          Executa("ArredondaItem.MFD");
        } catch (const EOrviECFErro&) {
          // A printer that refuses the switch is not asked again on the following items, and this
          // item is sold all the same.
          ArredondaItemMFD = false;
        }
      }
      r = Executa("VendeItem.MFDAntiga", v);
    }
    // Characters 10 to 12 of the answer are the item's number. It must be read before the
    // discount, which is a command of its own and names the item by that number.
    fsNumUltimoItem_ = sys::StrToIntDef(r.size() >= 12 ? r.substr(9, 3) : std::string(), 0);
    if (valorDescontoAcrescimo > 0)
      DescontoAcrescimoItemAnterior(valorDescontoAcrescimo, descontoAcrescimo, tipoDescontoAcrescimo, fsNumUltimoItem_);
  } else {
    ArredondaItemMFD = false;
    // The older sets send the magnitudes; a value too wide for its digits is refused.
    auto inteiro = [](double valor, int decimais) { return static_cast<double>(std::llabs(Escala(valor, decimais))); };
    TOrviECFValores v = {{"aliquota", aliquotaICMS}, {"codigo", codigo}, {"unidade", unidade}};
    if (fsNumVersao_ == "2000") {
      const bool comValor = valorDescontoAcrescimo > 0;
      // The code joins kind and direction: 0 and 1 are discounts by percentage and by value, 2 and
      // 3 the same for surcharges. Without an amount the code is 0 and the value 0.
      v["tipo"] = std::string(!comValor ? "0" : percentual ? (desconto ? "0" : "2") : (desconto ? "1" : "3"));
      v["valor"] = comValor ? inteiro(valorDescontoAcrescimo, 2) : 0.0;
      v["valorUnitario"] = inteiro(valorUnitario, 3);
      v["qtd"] = inteiro(qtd, 3);
      v["descricao"] = util::TrimRight(Ate(descricao, 200));
      Executa(comValor && percentual ? "VendeItemPercentual.FS2000" : "VendeItem.FS2000", v);
    } else {
      // The FS-345 takes the discount as a percentage of the item's gross amount.
      const double bruto = valorUnitario * qtd;
      // The percentage is in hundredths. A discount of 5.00 on 2 x 25.00 gives 5 / 50 * 10000 =
      // 1000, which is 10.00%. An item worth nothing gets 0, which avoids the division by zero.
      const long long pct = percentual ? Escala(valorDescontoAcrescimo, 2)
                                       : (bruto > 0 ? std::llround(valorDescontoAcrescimo / bruto * 10000) : 0);
      v["tipo"] = std::string(desconto ? "0" : "1");
      v["valor"] = static_cast<double>(std::llabs(pct));
      if (Versao(GetNumVersao()) < 345) {
        v["descricao"] = descricao;
        v["valorUnitario"] = inteiro(valorUnitario, 2);
        v["qtd"] = QuantidadeFS345(qtd, 5, "");
        Executa("VendeItemAntigo.FS345", v);
      } else {
        v["descricao"] = util::TrimRight(Ate(descricao, 174));
        v["valorUnitario"] = inteiro(valorUnitario, 3);
        // Up to two decimals the quantity goes as text, 1.25 as "001,25"; with more, a different
        // command takes it in thousandths, 1.255 as 1255. The small tolerance keeps binary noise
        // in a value like 1.25 from counting as a third decimal.
        if (std::fabs(qtd * 100 - std::round(qtd * 100)) > 1e-9) {
          v["qtd"] = inteiro(sys::RoundABNT(qtd, 3), 3);
          Executa("VendeItemFracionado.FS345", v);
        } else {
          v["qtd"] = QuantidadeFS345(qtd, 6, ",");
          Executa("VendeItem.FS345", v);
        }
      }
    }
  }
  ZeraPagamento();
}

void TOrviECFDaruma::DescontoAcrescimoItemAnterior(double valor, const std::string& descontoAcrescimo,
                                                   const std::string& tipoDescontoAcrescimo, int numItem) {
  // The older sets receive the discount inside the sale command, so there is nothing to send here.
  if (!mfd_) return;
  const bool desconto = descontoAcrescimo == "D";
  const bool percentual = tipoDescontoAcrescimo == "%";
  // Percentages and values are both sent in hundredths: 10% goes as 1000 and 5.00 as 500. The type
  // codes are those VendeItem uses for the FS-2000.
  Executa(percentual ? "DescontoItemPercentual.MFD" : "DescontoItem.MFD",
          {{"item", static_cast<double>(numItem)},
           {"tipo", std::string(percentual ? (desconto ? "0" : "2") : (desconto ? "1" : "3"))},
           {"valor", static_cast<double>(Escala(valor, 2))}});
}

void TOrviECFDaruma::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  // The sign picks the type and the magnitude is sent: -2.50 goes as type "1" with 250. Zero also
  // goes as type "1", so a plain subtotal is a discount of nothing.
  Executa("Subtotaliza" + Conjunto(), {{"tipo", std::string(descontoAcrescimo <= 0 ? "1" : "3")},
                                        {"valor", static_cast<double>(Escala(std::fabs(descontoAcrescimo), 2))}});
  if (mfd_)
    fsSubTotal_ = static_cast<double>(std::strtoll(Campo("Subtotaliza.MFD", "subtotal").c_str(), nullptr, 10)) / 100.0;
  fsEmPagamento_ = true;
  // Follows the assignment of fsSubTotal_, because on MFD models GetSubtotal prefers that value
  // when it is above zero. This amount is what the payments are taken from.
  fsTotalAPagar_ = GetSubtotal();
  fsRet244_.clear();
}

void TOrviECFDaruma::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                     bool, int) {
  Executa("Pagamento" + Conjunto(), {{"formaPagamento", codFormaPagto},
                                      {"valor", static_cast<double>(Escala(valor, 2))},
                                      {"observacao", observacao},
                                      {"observacaoESC", observacao}});
  if (!mfd_) {
    // The older sets are followed by calculation: 50.00 less a payment of 30.00 leaves 20.00, and
    // paying 60.00 leaves -10.00.
    fsTotalAPagar_ = sys::RoundABNT(fsTotalAPagar_ - valor, 2);
  } else if (UltimosDados().size() >= 22) {
    // The MFD answer states what is missing, with its sign in a separate field. An answer shorter
    // than 22 characters leaves the former amount standing.
    const double v = static_cast<double>(std::strtoll(Campo("Pagamento.MFD", "falta").c_str(), nullptr, 10)) / 100.0;
    fsTotalAPagar_ = sys::RoundABNT(Campo("Pagamento.MFD", "sinal") == "-" ? -v : v, 2);
  }
  fsEmPagamento_ = true;
  fsRet244_.clear();
}

void TOrviECFDaruma::FechaCupom(const std::string& observacao, int indiceBMP) {
  if (indiceBMP > 5) throw EOrviECFErro("Indice do bitmap deve ser um valor entre 1 e 5, ou 0 para nenhum.");
  // A barcode tag in the text takes precedence over the bitmap, which is then left out.
  if (indiceBMP > 0 && PossuiTagCodBarra(observacao)) indiceBMP = 0;
  TOrviECFConsumidor& c = Consumidor();
  // Sent just when the opening did not carry it. After a failure the mark stays unset and the
  // closing goes on.
  if (!c.Enviado()) {
    try {
      AguardaImpressao = true;
      // An MFD printer with version "010400" does not take the MFD command; it falls to the next
      // branch and gets the FS-345 one.
      if (mfd_ && fsNumVersao_ != "010400")
        Executa("Consumidor.MFD", {{"documento", c.Documento()}, {"nome", c.Nome()}, {"endereco", c.Endereco()}});
      else if (fsNumVersao_ != "2000")
        Executa("Consumidor.FS345", {{"documento", c.Documento()}, {"nome", c.Nome()}, {"endereco", c.Endereco()}});
      else
        Executa("Consumidor.FS2000", {{"documento", c.Documento()}, {"nome", c.Nome()}, {"endereco", c.Endereco()}});
      c.SetEnviado(true);
    } catch (const std::exception&) {
      // The coupon still closes without the consumer.
    }
  }
  std::string obs;
  // Line feeds become CR LF, and an FF byte ends the text.
  for (char ch : observacao) obs += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  obs += FF;
  AguardaImpressao = true;
  if (mfd_) {
    // The literal is split because B is a hexadecimal digit: written as one, the escape would
    // swallow it and give a different character.
    if (indiceBMP > 0) obs = "\x1B" "B" + std::to_string(indiceBMP) + obs;
    Executa("FechaCupom.MFD", {{"texto", obs}});
    // Keeps the coupon's final total from the closing answer, so GetSubtotal can still give it
    // after the coupon is closed.
    fsSubTotal_ = static_cast<double>(std::strtoll(Campo("FechaCupom.MFD", "total").c_str(), nullptr, 10)) / 100.0;
  } else {
    Executa("FechaCupom" + Conjunto(), {{"texto", obs}});
  }
  ZeraPagamento();
}

void TOrviECFDaruma::CancelaCupom(int) {
  // Also makes the loop below work: with the kept number gone, GetNumCupom reads the printer's
  // current number instead of the coupon's own.
  fsNumCupom_.clear();
  AguardaImpressao = true;
  if (mfd_) {
    const std::string r046 = Executa("Registro", {{"registro", 46.0}});
    // A '0' right after the five header characters means there is nothing to cancel. The raw
    // answer is used here, so its header has to be counted.
    if (r046.size() >= 6 && r046[5] == '0') throw EOrviECFCMDInvalido("Não existe documento para cancelar.");
    try {
      const std::string r050 = Executa("Registro", {{"registro", 50.0}});
      const int ultimo = sys::StrToIntDef(r050.size() >= 11 ? r050.substr(5, 6) : std::string(), 0);
      // Reverses the documents numbered above the one in register 50, newest first: with 125
      // current and 123 in the register, it takes 125 and then 124. Each reversal stands between
      // two closings, one for a receipt still open and one for the reversal itself.
      for (int coo = sys::StrToIntDef(GetNumCupom(), 0); coo > ultimo; --coo) {
        Executa("FechaVinculado.MFD", {}, 15);
        Executa("EstornoVinculado.MFD", {{"coo", static_cast<double>(coo)}});
        Executa("FechaVinculado.MFD", {}, 15);
      }
    } catch (const std::exception&) {
      // Linked receipts that cannot be reversed do not stop the cancellation.
    }
    AguardaImpressao = true;
    Executa("CancelaCupom.MFD");
    fsNumCupom_.clear();
    fsNumCCF_.clear();
  } else {
    Executa("CancelaCupom" + Conjunto());
  }
  ZeraPagamento();
  // Closes a non-fiscal document that may still be open. It asks the printer first and sends no
  // closing when none is reported.
  FechaRelatorio();
}

void TOrviECFDaruma::FechaRelatorio() {
  if (mfd_) {
    // The same register GetEstado reads tells which of the three closings fits; any other value
    // sends none.
    const std::string t = util::Trim(RetornaInfoECF("056"));
    if (t == "2") Executa("FechaNaoFiscal.MFD");
    else if (t == "3") Executa("FechaVinculado.MFD");
    else if (t == "4") Executa("FechaRelatorio.MFD");
    // Forgets the kind of report, so that LinhaRelatorioGerencial asks the printer again before
    // writing to the next one.
    fsTipoRel_ = ' ';
  } else if (fsNumVersao_ == "2000") {
    const std::string r = Executa("Estado.FS2000");
    if (r.size() >= 7 && r[6] >= '2' && r[6] <= '5') {
      AguardaImpressao = true;
      Executa("FechaRelatorio.FS2000");
    }
  } else {
    const std::string r = Executa("Estado.FS345");
    if (r.size() >= 8 && (r[7] == '0' || r[7] == '3')) {
      AguardaImpressao = true;
      Executa("FechaRelatorio.FS345");
    }
  }
}

// ---- readers ---------------------------------------------------------------------

namespace {
// Reads digits as hundredths: "0000000012345" is 123.45, and a blank field is 0.
double Valor(const std::string& t) { return static_cast<double>(std::strtoll(util::Trim(t).c_str(), nullptr, 10)) / 100.0; }
// Characters `de` to `ate` (1-based, the colon is 1) of an answer of the ESC sets; empty when
// the answer is shorter or is not an answer (no colon).
std::string Pos(const std::string& r, std::size_t de, std::size_t ate) {
  if (!r.starts_with(":") || r.size() < ate) return "";
  // Both ends are included: on ":12AB", Pos(r, 2, 3) gives "12".
  return r.substr(de - 1, ate - de + 1);
}
double ValorEm(const std::string& r, std::size_t de, std::size_t ate) {
  const std::string t = Pos(r, de, ate);
  // A field with any other character gives 0, where strtoll would have returned the digits before
  // it.
  if (t.empty() || util::Trim(t).find_first_not_of("0123456789") != std::string::npos) return 0;
  return sys::RoundABNT(Valor(t), 2);
}

// ddmmyyyy[hhnnss]; 0 when not a date.
TDateTime DataMFD(const std::string& t) {
  // A missing part becomes -1, which no date or time accepts, so a short text ends as 0 and not as
  // a wrong date.
  auto n = [&t](std::size_t i, std::size_t l) { return sys::StrToIntDef(t.size() >= i + l ? t.substr(i, l) : "", -1); };
  TDateTime d = 0;
  if (!sys::TryEncodeDate(n(4, 4), n(2, 2), n(0, 2), d)) return 0;
  TDateTime h = 0;
  // The time is added just when all 14 characters are there and it is valid; otherwise the date
  // stands with midnight.
  if (t.size() >= 14 && sys::TryEncodeTime(n(8, 2), n(10, 2), n(12, 2), 0, h)) d += h;
  return d;
}
// The last 12 bytes ddmmyyhhnnss of an answer (its end bytes aside), the century from
// today; 0 when not a date.
TDateTime DataCurta(std::string r) {
  if (!r.starts_with(":")) return 0;
  while (!r.empty() && (r.back() == '\r' || r.back() == '\xFF')) r.pop_back();
  if (r.size() < 13) return 0;
  const std::string t = r.substr(r.size() - 12);
  // Integer division cuts the year to its century: 2024 / 100 * 100 is 2000, so a year field of
  // "24" becomes 2024.
  const int seculo = sys::YearOf(sys::Now()) / 100 * 100;
  return DataMFD(t.substr(0, 4) + std::to_string(seculo + sys::StrToIntDef(t.substr(4, 2), 0)) + t.substr(6, 6));
}
}  // namespace

// departs: the older sets keep no total paid: the subtotal less what the payments left to pay.
double TOrviECFDaruma::GetTotalPago() {
  if (mfd_) return TOrviECFProtocoloClass::GetTotalPago();
  // The marker set by ZeraPagamento means no payment was begun. Otherwise, with a subtotal of
  // 50.00 and 20.00 still to pay, the result is 30.00.
  if (fsTotalAPagar_ == -987654) return 0;
  return sys::RoundABNT(GetSubtotal() - fsTotalAPagar_, 2);
}
// departs: the older sets' moment is the answer's last twelve digits (ddmmyyhhnnss) whatever
// comes before them, the century today's.
TDateTime TOrviECFDaruma::GetDataHora() {
  return mfd_ ? TOrviECFProtocoloClass::GetDataHora() : DataCurta(Executa("DataHora.ESC"));
}
TDateTime TOrviECFDaruma::GetDataHoraSB() {
  return mfd_ ? TOrviECFProtocoloClass::GetDataHoraSB() : DataCurta(Executa("DataHoraSB.ESC"));
}
bool TOrviECFDaruma::FS345Novo() const { return ConjuntoFS345() && Versao(fsNumVersao_) > 344; }
// departs: the older FS-345 firmware names its current user by the first slot it does not
// know ("??"), asked slot by slot.
std::string TOrviECFDaruma::GetUsuarioAtual() {
  if (!FS345Novo()) return TOrviECFProtocoloClass::GetUsuarioAtual();
  if (fsUsuarioAtual_.empty()) {
    for (int i = 1; i <= 50; ++i) {
      const std::string r = Executa("Usuario.FS345", {{"usuario", static_cast<double>(i)}});
      if (r.starts_with(":") && r.size() >= 3 && r.substr(1, 2) == "??") {
        fsUsuarioAtual_ = N(i - 1, 2);
        break;
      }
    }
  }
  return fsUsuarioAtual_;
}
// departs: 01/01/2000 in the MFD's register is no movement yet; the FS-345 gives ddmmyy with
// the century today's, and a refused question is no date.
TDateTime TOrviECFDaruma::GetDataMovimento() {
  if (!mfd_) {
    if (!FS345Novo()) return 0;
    try {
      const std::string r = Executa("DataMovimento.FS345");
      const std::string d = Pos(r, 2, 7);
      const int seculo = sys::YearOf(sys::Now()) / 100 * 100;
      // The year is completed with today's century: "150324" becomes "15032024" in this century
      // before it is read as a date.
      return d.empty() ? 0 : DataMFD(d.substr(0, 4) + std::to_string(seculo + sys::StrToIntDef(d.substr(4, 2), 0)));
    } catch (const std::exception&) {
      return 0;
    }
  }
  const std::string r = RetornaInfoECF("070");
  return r.substr(0, 8) == "01012000" ? 0 : DataMFD(r.substr(0, 8));
}
// departs: the MFD's CCF is the one the coupon's opening answer brought, the register only
// before it; the older sets count no CCF apart from the COO.
std::string TOrviECFDaruma::GetNumCCF() {
  if (!mfd_) return GetNumCupom();
  return !fsNumCCF_.empty() ? fsNumCCF_ : RetornaInfoECF("030");
}

void TOrviECFDaruma::CarregaTotalizadoresNaoTributados() {
  if (!mfd_) {
    TOrviECFProtocoloClass::CarregaTotalizadoresNaoTributados();
    return;
  }
  TOrviECFProtocoloClass::CarregaTotalizadoresNaoTributados();
  TOrviECFTotalizadoresNaoTributados& l = TotalizadoresNaoTributados();
  // Replaces whatever the base class listed by twelve fixed entries. Their order is that of the
  // totals in register 003, which LerTotaisTotalizadoresNaoTributados assigns by position, so it
  // must not be changed on one side alone.
  l.Clear();
  for (const char* i : {"F1", "F2", "I1", "I2", "N1", "N2"}) l.New()->Indice = i;
  for (const char* i : {"FS1", "FS2", "IS1", "IS2", "NS1", "NS2"}) {
    TOrviECFTotalizadorNaoTributado* t = l.New();
    t->Indice = i;
    t->SetTipo('S');
  }
}

void TOrviECFDaruma::LerTotaisTotalizadoresNaoTributados() {
  if (!mfd_) {
    TOrviECFProtocoloClass::LerTotaisTotalizadoresNaoTributados();
    return;
  }
  TOrviECFTotalizadoresNaoTributados& l = TotalizadoresNaoTributados();
  const std::string r = RetornaInfoECF("003");
  for (int k = 0; k < l.Count(); ++k) {
    // The first 208 characters are the 16 rate totals of 13 digits that LerTotaisAliquota reads.
    // F1 therefore starts at offset 208 and F2 at 221.
    const auto de = static_cast<std::size_t>(13 * k + 208);
    l[k]->Total = r.size() >= de + 13 ? sys::RoundABNT(Valor(r.substr(de, 13)), 2) : 0;
  }
}

// departs: register 027 is the last COO of the day before: the first is one more.
std::string TOrviECFDaruma::GetNumCOOInicial() {
  if (mfd_) return N(sys::StrToIntDef(RetornaInfoECF("027"), 0) + 1, 6);
  return TOrviECFProtocoloClass::GetNumCOOInicial();
}
// departs: the MFD's last item is the one the sale's answer brought, the register only before it.
int TOrviECFDaruma::GetNumUltItem() {
  if (mfd_) return fsNumUltimoItem_ > 0 ? fsNumUltimoItem_ : sys::StrToIntDef(RetornaInfoECF("058"), 0);
  return TOrviECFProtocoloClass::GetNumUltItem();
}
// departs: read once, a short answer kept as off; forgotten when the switch is sent (Esquece "Arredonda").
bool TOrviECFDaruma::GetArredonda() {
  if (fsArredonda_ == ' ') {
    // A blank means not read yet. "Off" is stored before the question, so if the command throws,
    // later calls answer false without asking again.
    fsArredonda_ = 'N';
    if (ConjuntoFS345() && Pos(Executa("Configuracao.ESC"), 6, 6) == "1") fsArredonda_ = 'S';
  }
  return fsArredonda_ == 'S';
}

void TOrviECFDaruma::Esquece(const std::string& nome) {
  // Each kept value is dropped under its own name, and the name then goes on to the base class for
  // what that one keeps.
  if (nome == "NumCupom") fsNumCupom_.clear();
  if (nome == "Contadores.FS345") fsRet244_.clear();
  if (nome == "Subtotal") fsSubTotal_ = 0;
  if (nome == "Arredonda") fsArredonda_ = ' ';
  TOrviECFProtocoloClass::Esquece(nome);
}

std::string TOrviECFDaruma::LeRetorno244() {
  if (fsRet244_.empty()) {
    const std::string r = Executa("Contadores.FS345");
    // Kept just when it begins with the expected header. Anything else gives an empty text and is
    // asked for again next time.
    if (r.starts_with(":\x1B\xF4")) fsRet244_ = r;
  }
  return fsRet244_;
}

std::string TOrviECFDaruma::GetDadosUltimaReducaoZ() {
  if (!mfd_) return "";
  TOrviECFDadosRZ& z = DadosReducaoZClass();
  z.Clear();
  // The tables supply names and indexes, while the amounts come from register 140. Fetching them
  // first also loads any table not read yet.
  TOrviECFAliquotas& aliquotas = Aliquotas();
  TOrviECFComprovantesNaoFiscais& cnfs = ComprovantesNaoFiscais();
  TOrviECFRelatoriosGerenciais& rgs = RelatoriosGerenciais();
  z.DataHoraEmissao = GetDataHoraUltimaReducaoZ();
  const std::string r = RetornaInfoECF("140");
  // Positions count from 1. A field beyond the end of the register is empty and so gives 0.
  auto campo = [&r](std::size_t de, std::size_t n) { return r.size() >= de - 1 + n ? r.substr(de - 1, n) : std::string(); };
  auto valor = [&](std::size_t de, std::size_t n) { return sys::RoundABNT(Valor(campo(de, n)), 2); };
  auto inteiro = [&](std::size_t de, std::size_t n) { return sys::StrToIntDef(campo(de, n), 0); };
  TDateTime movimento = 0;
  if (sys::TryEncodeDate(2000 + inteiro(7, 2), inteiro(3, 2), inteiro(1, 2), movimento)) z.SetDataDoMovimento(movimento);
  z.ValorGrandeTotal = valor(9, 18);
  // Gross sales are the difference of two 18-digit totals: 1000.00 less 900.00 gives 100.00.
  z.ValorVendaBruta = sys::RoundABNT(z.ValorGrandeTotal - valor(27, 18), 2);
  z.DescontoICMS = valor(45, 14);
  z.DescontoISSQN = valor(59, 14);
  z.CancelamentoICMS = valor(73, 14);
  z.CancelamentoISSQN = valor(87, 14);
  z.AcrescimoICMS = valor(101, 14);
  z.AcrescimoISSQN = valor(115, 14);
  int i = 0;
  for (const auto& a : aliquotas) {
    // Each rate is copied, so the figures of the report do not overwrite the totals in the live
    // table; the report takes over the copy. Sixteen fields of 14 digits run from character 129 up
    // to 353, where the next group starts.
    auto copia = std::make_unique<TOrviECFAliquota>();
    copia->Assign(*a);
    copia->Total = i < 16 ? valor(129 + 14 * static_cast<std::size_t>(i), 14) : 0;
    z.AdicionaAliquota(std::move(copia));
    ++i;
  }
  // Each of these categories has two fields in the register, and the report shows their sum.
  z.SubstituicaoTributariaICMS = sys::RoundABNT(valor(353, 14) + valor(367, 14), 2);
  z.IsentoICMS = sys::RoundABNT(valor(381, 14) + valor(395, 14), 2);
  z.NaoTributadoICMS = sys::RoundABNT(valor(409, 14) + valor(423, 14), 2);
  z.SubstituicaoTributariaISSQN = sys::RoundABNT(valor(437, 14) + valor(451, 14), 2);
  z.IsentoISSQN = sys::RoundABNT(valor(465, 14) + valor(479, 14), 2);
  z.NaoTributadoISSQN = sys::RoundABNT(valor(493, 14) + valor(507, 14), 2);
  i = 0;
  for (const auto& c : cnfs) {
    TOrviECFComprovanteNaoFiscal* n = z.TotalizadoresNaoFiscais().New();
    n->Assign(*c);
    // The register has room for 20 receipts: totals from 521 to 800 and counters from 1005 to
    // 1084. Later entries are listed without reading figures for them.
    if (i < 20) {
      n->Total = valor(521 + 14 * static_cast<std::size_t>(i), 14);
      n->Contador = inteiro(1005 + 4 * static_cast<std::size_t>(i), 4);
    }
    ++i;
  }
  z.DescontoOPNF = valor(801, 14);
  z.CancelamentoOPNF = valor(815, 14);
  z.AcrescimoOPNF = valor(829, 14);
  z.CRO = inteiro(923, 4);
  z.CRZ = inteiro(927, 4);
  z.COO = inteiro(935, 6);
  z.GNF = inteiro(941, 6);
  z.CCF = inteiro(947, 6);
  z.GRG = inteiro(959, 6);
  z.CFD = inteiro(965, 6);
  z.CFC = inteiro(985, 4);
  z.NCN = inteiro(997, 4);
  z.CDC = inteiro(1001, 4);
  i = 0;
  for (const auto& g : rgs) {
    TOrviECFRelatorioGerencial* n = z.RelatorioGerencial().New();
    n->Assign(*g);
    if (i < 20) n->Contador = inteiro(1085 + 4 * static_cast<std::size_t>(i), 4);
    ++i;
  }
  // Works from the fields above, so it has to come after the last of them and before the text is
  // built.
  z.CalculaValoresVirtuais();
  return z.MontaDadosReducaoZ();
}

// ---- non-fiscal receipts -------------------------------------------------------

int TOrviECFDaruma::ValidaIndiceBMP(int indice, const std::string& texto) {
  if (indice > 5) throw EOrviECFErro("Indice do bitmap deve ser um valor entre 1 e 5, ou 0 para nenhum.");
  // A negative index passes through unchanged, and the callers treat anything not above zero as no
  // bitmap.
  return indice > 0 && PossuiTagCodBarra(texto) ? 0 : indice;
}

void TOrviECFDaruma::FechaNaoFiscal(const std::string& observacao, int indiceBMP) {
  if (mfd_) {
    const int bmp = ValidaIndiceBMP(indiceBMP, observacao);
    std::string obs;
    for (char ch : observacao) obs += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    // The text is cut after line feeds have grown to two characters and before the bitmap command
    // is put in front, so that command is never lost to the cut.
    obs = obs.substr(0, 619);
    if (bmp > 0) obs = "\x1B" "B" + std::to_string(bmp) + obs;
    Executa("FechaNaoFiscalTexto.MFD", {{"texto", obs}});
  }
  fsEmPagamento_ = false;
  fsRet244_.clear();
}

void TOrviECFDaruma::SangriaSuprimento(const char* comando, double valor, const std::string& obs, int indiceBMP) {
  const std::string prefixo = indiceBMP > 0 ? "\x1B" "B" + std::to_string(indiceBMP) : std::string();
  Executa(comando, {{"valor", static_cast<double>(Escala(valor, 2))}, {"texto", prefixo + obs}});
}

void TOrviECFDaruma::Sangria(double valor, const std::string& obs, const std::string& descricaoCNF,
                             const std::string& descricaoFPG, int indiceBMP) {
  // A withdrawal prints a document of its own, so the kept coupon number would be out of date.
  fsNumCupom_.clear();
  const int bmp = ValidaIndiceBMP(indiceBMP, obs);
  // The descriptions of receipt and payment form matter to the base class's way alone; the MFD
  // command has no place for them.
  if (!mfd_) return TOrviECFProtocoloClass::Sangria(valor, obs, descricaoCNF, descricaoFPG, bmp);
  SangriaSuprimento("Sangria.MFD", valor, obs, bmp);
}

void TOrviECFDaruma::Suprimento(double valor, const std::string& obs, const std::string& descricaoCNF,
                                const std::string& descricaoFPG, int indiceBMP) {
  fsNumCupom_.clear();
  const int bmp = ValidaIndiceBMP(indiceBMP, obs);
  if (!mfd_) return TOrviECFProtocoloClass::Suprimento(valor, obs, descricaoCNF, descricaoFPG, bmp);
  SangriaSuprimento("Suprimento.MFD", valor, obs, bmp);
}

// ---- reports and readings ------------------------------------------------------

void TOrviECFDaruma::ReducaoZ(TDateTime dataHora) {
  fsNumCupom_.clear();
  // A zero date means none was given and sends an empty field.
  const std::string dh = dataHora == 0 ? std::string() : sys::FormatDateTime("ddmmyyhhnnss", dataHora);
  AguardaImpressao = true;
  if (mfd_) {
    try {
      Executa("ReducaoZ.MFD", {{"dataHora", dh}});
    } catch (const EOrviECFErro& e) {
      // The cause is recognised by the text: ExecutaComandoDaruma writes the extended code into
      // the message in three digits. Changing that format there would stop this recovery.
      if (std::string(e.what()).find("078") == std::string::npos) throw;
      // A coupon left open blocks the Z: cancel it and try once more; a second failure stands.
      CancelaCupom(0);
      AguardaImpressao = true;
      Executa("ReducaoZ.MFD", {{"dataHora", dh}});
    }
  } else {
    Executa("ReducaoZ" + Conjunto(), {{"dataHora", dh}});
  }
  fsRet244_.clear();
}

void TOrviECFDaruma::AbreRelatorioGerencial(int indice) {
  fsNumCupom_.clear();
  AguardaImpressao = true;
  if (mfd_) {
    // Zero or less opens report 1 without looking it up. Any other index has to be in the table,
    // or the call is refused before it reaches the printer.
    if (indice <= 0) {
      Executa("AbreRelatorio.MFD", {{"indice", 1.0}});
    } else {
      if (!AchaRGIndice(N(indice, 2)))
        throw EOrviECFErro("Relatório Gerencial: " + N(indice, 2) + " não foi cadastrado.");
      Executa("AbreRelatorio.MFD", {{"indice", static_cast<double>(indice)}});
    }
    // Remembered so that LinhaRelatorioGerencial can choose its command without asking the
    // printer.
    fsTipoRel_ = 'G';
  } else {
    Executa("AbreRelatorio" + Conjunto());
  }
}

void TOrviECFDaruma::LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) {
  std::string texto;
  for (const std::string& l : QuebraLinhas(linha, Colunas())) texto += l + "\n";
  // The loop ends each wrapped line with a line feed; the last one is taken back when the caller's
  // text did not end with one.
  if (!texto.empty() && (linha.empty() || linha.back() != '\n')) texto.pop_back();
  if (!mfd_) {
    for (const std::string& l : QuebraLinhas(linha, Colunas())) Executa("LinhaRelatorio" + Conjunto(), {{"texto", l}});
    return;
  }
  if (indiceBMP > 5) throw EOrviECFErro("Indice do bitmap deve ser um valor entre 1 e 5, ou 0 para nenhum.");
  if (indiceBMP > 0 && PossuiTagCodBarra(texto)) indiceBMP = 0;
  // Asks for the open document just when the kind is unknown, for example when this object did not
  // open it itself.
  if (fsTipoRel_ != 'G' && fsTipoRel_ != 'V') {
    const std::string t = util::Trim(RetornaInfoECF("056"));
    fsTipoRel_ = t == "4" ? 'G' : t == "3" ? 'V' : ' ';
  }
  const std::size_t colunas = static_cast<std::size_t>(std::max(1, Colunas()));
  std::size_t pos = 0;
  while (pos < texto.size()) {
    std::size_t n = texto.size() - pos;
    if (n >= 620) {
      // A block holds at most 619 characters and ends at the last line feed within them, so lines
      // are not split. Without a line feed in reach, the block is one line's width.
      const std::size_t lf = texto.rfind('\n', pos + 618);
      n = lf != std::string::npos && lf >= pos ? lf - pos + 1 : colunas;
    }
    std::string bloco = texto.substr(pos, n);
    int linhas = 0;
    for (char c : bloco) linhas += c == '\n';
    // The wait grows with the lines: 40 give 10. From 16 lines on the value exceeds 3, and then
    // the end of printing is awaited as well.
    const int timeOut = linhas / 4;
    AguardaImpressao = timeOut > 3;
    if (indiceBMP > 0) bloco = "\x1B" "B" + std::to_string(indiceBMP) + bloco;
    EnviaComando(CorpoDe(fsTipoRel_ == 'V' ? "LinhaVinculado.MFD" : "LinhaRelatorio.MFD", {{"texto", bloco}}), timeOut);
    pos += n;
    // After a block cut at the line width, the line feed that follows directly is skipped, so it
    // does not open the next block.
    if (n == colunas && texto[pos - 1] != '\n' && pos < texto.size() && texto[pos] == '\n') ++pos;
  }
}

void TOrviECFDaruma::AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                                        const std::string& codComprovanteNaoFiscal, double valor) {
  fsNumCupom_.clear();
  const std::string c = util::Trim(coo);
  // Filled to six digits, so "123" becomes "000123"; a longer number is left alone.
  const std::string numero = std::string(c.size() < 6 ? 6 - c.size() : 0, '0') + c;
  const double centavos = static_cast<double>(Escala(valor, 2));
  AguardaImpressao = true;
  if (mfd_) {
    std::string cod = codFormaPagto;
    // A payment form given by letter is turned into the MFD number, "C" into "03".
    if (!cod.empty() && std::all_of(cod.begin(), cod.end(), [](unsigned char ch) { return std::isalpha(ch); }))
      cod = N(std::toupper(static_cast<unsigned char>(cod[0])) - 'A' + 1, 2);
    TOrviECFConsumidor& cons = Consumidor();
    Executa("AbreVinculado.MFD", {{"formaPagamento", cod},
                                  {"coo", numero},
                                  {"valor", centavos},
                                  {"documento", cons.Documento()},
                                  {"nome", cons.Nome()},
                                  {"endereco", cons.Endereco()}});
    cons.SetEnviado(true);
    fsTipoRel_ = 'V';
  } else if (fsNumVersao_ == "2000") {
    Executa("AbreVinculado.FS2000", {{"formaPagamento", codFormaPagto}, {"coo", numero}, {"valor", centavos}});
  } else {
    if (!AchaFPGIndice(codFormaPagto))
      throw EOrviECFErro("Forma de Pagamento: " + codFormaPagto + " não foi cadastrada.");
    TOrviECFComprovanteNaoFiscal* vinc = nullptr;
    if (!util::Trim(codComprovanteNaoFiscal).empty()) {
      vinc = AchaCNFVincIndice(codComprovanteNaoFiscal);
      if (!vinc)
        throw EOrviECFErro("Comprovante NÃO Fiscal Vinculado: " + codComprovanteNaoFiscal + " não cadastrado.");
    } else {
      // Without an explicit receipt, the one whose description equals the payment form's is used,
      // the pairing that ProgramaFormaPagamento sets up.
      const std::string desc = AchaFPGIndice(codFormaPagto)->Descricao;
      vinc = AchaCNFVincDescricao(desc);
      if (!vinc)
        throw EOrviECFErro("Não existe nenhum Comprovante NÃO Fiscal Vinculado com a Descrição: " + desc);
    }
    Executa("AbreVinculado.FS345",
            {{"comprovante", vinc->Indice}, {"formaPagamento", codFormaPagto}, {"coo", numero}, {"valor", centavos}});
  }
}


// ---- readings, identification, tags, cheque ------------------------------------------

std::string TOrviECFDaruma::MontaFiltroDocumentos(const TOrviECFTipoDocumentoSet& documentos) {
  using D = TOrviECFTipoDocumento;
  const bool todos = documentos.empty() || (documentos.size() == 1 && documentos.count(D::docTodos));
  if (todos) return std::string(31, '1');
  // The order of this list is the position of each flag in the filter. Eighteen flags and thirteen
  // fixed ones make the 31 characters; choosing docRZ alone gives "1", seventeen "0" and thirteen
  // "1".
  static const D ordem[] = {D::docRZ,          D::docLX,          D::docCF,           D::docCFBP,
                            D::docCupomAdicional, D::docCFCancelamento, D::docCCD,       D::docAdicionalCCD,
                            D::docSegViaCCD,   D::docReimpressaoCCD, D::docEstornoCCD, D::docCNF,
                            D::docCNFCancelamento, D::docSangria,   D::docSuprimento,   D::docEstornoPagto,
                            D::docRG,          D::docLMF};
  std::string r;
  for (D d : ordem) r += documentos.count(d) ? '1' : '0';
  return r + std::string(13, '1');
}

std::string TOrviECFDaruma::RemoveComandosImpressao(std::string texto) {
  // Longest first, so that ESC W 0 goes whole before a lone byte of it could.
  static const std::vector<std::string> comandos = [] {
    // Commands that contain a NUL are built with an explicit length, because a plain literal would
    // end at the NUL and leave a shorter command.
    std::vector<std::string> c = {std::string(1, '\0'), "\x03", "\x0E", "\x0F", "\x12", "\x14", "\x16",
                                  "\x1B\x0E", "\x1B\x0F", "\x1BW0", "\x1BW1", "\x1BG0", "\x1BG1",
                                  std::string("\x1B" "E\0", 3), "\x1B" "E\x01", std::string("\x1B-\0", 3), "\x1B-\x01",
                                  std::string("\x1B.\0", 3), "\x1B.\x01", std::string("\x1B*\0", 3), "\x1B*\x01",
                                  "\x1B@\x18", "\x1B@"};
    std::stable_sort(c.begin(), c.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return c;
  }();
  for (const std::string& c : comandos)
    for (std::size_t p = texto.find(c); p != std::string::npos; p = texto.find(c, p)) texto.erase(p, c.size());
  return texto;
}

void TOrviECFDaruma::LeituraSerial(const std::string& comando, const TOrviECFValores& valores, int timeOut,
                                   std::vector<std::string>& linhas) {
  linhas.clear();
  const std::string cmd = CorpoDe(comando, valores);
  // Tells VerificaFimLeitura to wait for the end mark, since a reading contains CRs of its own.
  // EnviaComando_ECF clears it; the catch below covers a failure before that point.
  fsEsperaFFCR_ = true;
  std::string r;
  try {
    r = EnviaComando(cmd, timeOut);
  } catch (...) {
    fsEsperaFFCR_ = false;
    throw;
  }
  // The answer's own fields (colon, and the error fields of an FS "F" command) and the end
  // mark FF CR are not part of the reading.
  std::size_t inicio = r.starts_with(":") ? 1 : 0;
  // Eight characters are the colon and the 2 + 3 + 2 digits of the error fields that
  // ExecutaComandoDaruma reads. The minimum keeps a short answer from being cut beyond its end.
  if (inicio && cmd.size() > 1 && cmd[0] == '\x1C' && cmd[1] == 'F') inicio = std::min<std::size_t>(8, r.size());
  std::string texto = r.substr(inicio);
  if (const std::size_t fim = texto.rfind("\xFF\r"); fim != std::string::npos) texto.erase(fim);
  linhas = util::SplitLines(RemoveComandosImpressao(texto));
}

void TOrviECFDaruma::LeituraXSerial(std::vector<std::string>& linhas) {
  linhas.clear();
  fsNumCupom_.clear();
  // On the older sets nothing is read and the list comes back empty.
  if (mfd_) LeituraSerial("LeituraXSerial.MFD", {}, 10, linhas);
  fsRet244_.clear();
}

void TOrviECFDaruma::LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada) {
  fsNumCupom_.clear();
  AguardaImpressao = true;
  const std::string faixa = N(reducaoInicial, 6) + N(reducaoFinal, 6);
  // The time allowed grows with the range: reductions 10 to 15 give 2 * 5 + 20 = 30. The readings
  // by date count days in the same way.
  LeituraMFImpressa(faixa, simplificada, 2 * (reducaoFinal - reducaoInicial) + 20);
}

void TOrviECFDaruma::LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool simplificada) {
  fsNumCupom_.clear();
  AguardaImpressao = true;
  const std::string faixa = sys::FormatDateTime("ddmmyy", dataInicial) + sys::FormatDateTime("ddmmyy", dataFinal);
  LeituraMFImpressa(faixa, simplificada, 2 * sys::DaysBetween(dataInicial, dataFinal) + 20);
}

void TOrviECFDaruma::LeituraMFImpressa(const std::string& faixa, bool simplificada, int timeOut) {
  // The simplified and the full reading differ in this field alone: a number on MFD printers, the
  // case of a letter on the others.
  const std::string tipo = mfd_ ? (simplificada ? "2" : "3") : (simplificada ? "X" : "x");
  EnviaComando(CorpoDe(mfd_ ? "LeituraMF.MFD" : ConjuntoFS2000() ? "LeituraMF.FS2000" : "LeituraMF.FS345",
                       {{"tipo", tipo}, {"faixa", faixa}}),
               timeOut);
}

void TOrviECFDaruma::LeituraMFSerial(const std::string& faixa, bool simplificada, int timeOut,
                                     std::vector<std::string>& linhas) {
  const std::string tipo = mfd_ ? (simplificada ? "0" : "1") : (simplificada ? "S" : "s");
  LeituraSerial(mfd_ ? "LeituraMF.MFD" : "LeituraMF.FS345", {{"tipo", tipo}, {"faixa", faixa}}, timeOut, linhas);
}

void TOrviECFDaruma::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                                bool simplificada) {
  fsNumCupom_.clear();
  LeituraMFSerial(N(reducaoInicial, 6) + N(reducaoFinal, 6), simplificada, 2 * (reducaoFinal - reducaoInicial) + 20,
                  linhas);
}

void TOrviECFDaruma::LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal,
                                                std::vector<std::string>& linhas, bool simplificada) {
  fsNumCupom_.clear();
  LeituraMFSerial(sys::FormatDateTime("ddmmyy", dataInicial) + sys::FormatDateTime("ddmmyy", dataFinal), simplificada,
                  2 * sys::DaysBetween(dataInicial, dataFinal) + 20, linhas);
}

void TOrviECFDaruma::LeituraMFDSerial(int cooInicial, int cooFinal, std::vector<std::string>& linhas,
                                      const TOrviECFTipoDocumentoSet& documentos) {
  fsNumCupom_.clear();
  // Type "12" goes with a range of document numbers and "11", in the next method, with a range of
  // dates. Documents 100 to 110 allow 5 * 10 + 20 = 70.
  LeituraSerial("LeituraMFD.MFD",
                {{"faixa", N(cooInicial, 6) + N(cooFinal, 6)}, {"tipo", std::string("12")},
                 {"filtro", MontaFiltroDocumentos(documentos)}},
                5 * (cooFinal - cooInicial) + 20, linhas);
}

void TOrviECFDaruma::LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                      const TOrviECFTipoDocumentoSet& documentos) {
  fsNumCupom_.clear();
  LeituraSerial("LeituraMFD.MFD",
                {{"faixa", sys::FormatDateTime("ddmmyy", dataInicial) + sys::FormatDateTime("ddmmyy", dataFinal)},
                 {"tipo", std::string("11")},
                 {"filtro", MontaFiltroDocumentos(documentos)}},
                30 * sys::DaysBetween(dataInicial, dataFinal) + 20, linhas);
}

std::string TOrviECFDaruma::TraduzirTag(const std::string& tag) { return TraduzTagDaruma(tag); }

std::string TOrviECFDaruma::TraduzirTagBloco(const std::string& tag, const std::string& conteudo) {
  return TraduzTagBlocoDaruma(tag, conteudo, ConfigBarras, true);
}

void TOrviECFDaruma::ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido,
                                   const std::string& cidade, TDateTime data, const std::string& observacao) {
  bool continuar = true;
  DoOnChequeEstado(TOrviECFCHQEstado::chqIdle, continuar);
  const double b = sys::StrToIntDef(util::Trim(banco), 0);
  // The texts are cut to the lengths used here, 65, 25 and 80 characters, after blanks at the ends
  // are removed. A bank that is not a number goes as 0.
  const std::string fav = Ate(util::Trim(favorecido), 65);
  const std::string cid = Ate(util::Trim(cidade), 25);
  const std::string obs = Ate(util::Trim(observacao), 80);
  Executa("Cheque.Modo");
  Executa("Cheque.Banco", {{"banco", b}});
  Executa("Cheque.Cidade", {{"cidade", cid}});
  Executa("Cheque.Data", {{"data", sys::FormatDateTime("ddmmyyyy", data)}});
  Executa("Cheque.Favorecido", {{"favorecido", fav}});
  AguardaImpressao = true;
  // Set to true again before the question, so that an earlier handler's answer does not count. A
  // refusal here still comes before the value is sent, and cancels the cheque.
  continuar = true;
  DoOnChequeEstado(TOrviECFCHQEstado::chqPosicione, continuar);
  if (!continuar) {
    CancelaImpressaoCheque();
    return;
  }
  DoOnChequeEstado(TOrviECFCHQEstado::chqImprimindo, continuar);
  Executa("Cheque.Valor", {{"valor", static_cast<double>(Escala(std::fabs(valor), 2))}});
  DoOnChequeEstado(TOrviECFCHQEstado::chqRetire, continuar);
  // The back is printed just when there is a note for it, after a question of its own. A refusal
  // at this point cancels what remains, with the value already sent.
  if (!obs.empty()) {
    AguardaImpressao = true;
    continuar = true;
    DoOnChequeEstado(TOrviECFCHQEstado::chqAutenticacao, continuar);
    if (continuar)
      Executa("Cheque.Verso", {{"texto", obs}});
    else
      CancelaImpressaoCheque();
  }
}

// ---- totals of the tables, switches -------------------------------------------------

void TOrviECFDaruma::LerTotaisAliquota() {
  TOrviECFAliquotas& lista = Aliquotas();
  if (mfd_) {
    const std::string r = RetornaInfoECF("003");
    for (int k = 0; k < lista.Count(); ++k) {
      const auto de = static_cast<std::size_t>(13 * k);
      // Totals have 13 digits in the MFD register; a field beyond its end is 0. The FS-345 branch
      // below uses 14 digits from character 92 on, so its second field starts at 106.
      lista[k]->Total = r.size() >= de + 13 ? sys::RoundABNT(Valor(r.substr(de, 13)), 2) : 0;
    }
  } else if (FS345Novo()) {
    const std::string r = Executa("Totais.FS345");
    for (int k = 0; k < lista.Count(); ++k)
      lista[k]->Total = ValorEm(r, static_cast<std::size_t>(92 + 14 * k), static_cast<std::size_t>(92 + 14 * k + 13));
  }
}

void TOrviECFDaruma::LerTotaisFormaPagamento() {
  // Drops the kept counters so the totals come from a new answer; LeRetorno244 would otherwise
  // return the one read earlier.
  fsRet244_.clear();
  TOrviECFFormasPagamento& formas = FormasPagamento();
  TOrviECFComprovantesNaoFiscais& cnfs = ComprovantesNaoFiscais();
  auto valor = [](const std::string& r, std::size_t de, std::size_t n) {
    return r.size() >= de - 1 + n ? sys::RoundABNT(Valor(r.substr(de - 1, n)), 2) : 0.0;
  };
  if (mfd_) {
    // The MFD models need one question per entry, and the printer counts entries from 1. The
    // amount follows the five header characters and so starts at position 6.
    for (int k = 1; k <= formas.Count(); ++k)
      formas[k - 1]->Total = valor(Executa("RegistroIndexado", {{"registro", 9.0}, {"indice", static_cast<double>(k)}}), 6, 13);
    for (int k = 1; k <= cnfs.Count(); ++k) {
      cnfs[k - 1]->Total = valor(Executa("RegistroIndexado", {{"registro", 10.0}, {"indice", static_cast<double>(k)}}), 6, 13);
      const std::string c = Executa("RegistroIndexado", {{"registro", 11.0}, {"indice", static_cast<double>(k)}});
      cnfs[k - 1]->Contador = c.size() >= 9 ? sys::StrToIntDef(c.substr(5, 4), 0) : 0;
    }
  } else if (ConjuntoFS2000()) {
    const std::string r = Executa("Contadores.FS2000");
    for (int k = 0; k < formas.Count(); ++k) formas[k]->Total = valor(r, static_cast<std::size_t>(163 + 14 * k), 14);
  } else if (FS345Novo()) {
    const std::string r = LeRetorno244();
    for (int k = 0; k < formas.Count(); ++k) formas[k]->Total = valor(r, static_cast<std::size_t>(50 + 14 * k), 14);
    // Each receipt takes 18 characters, 14 of total and 4 of counter. With the start at 288, the
    // second one has its total at 306 to 319 and its counter at 320 to 323.
    auto totais = [&](TOrviECFComprovantesNaoFiscais& l, std::size_t inicio) {
      int k = 0;
      for (const auto& c : l) {
        const auto de = inicio + static_cast<std::size_t>(18 * k++);
        c->Total = valor(r, de, 14);
        c->Contador = r.size() >= de + 17 ? sys::StrToIntDef(r.substr(de + 13, 4), 0) : 0;
      }
    };
    totais(cnfs, 288);
    totais(ComprovantesNaoFiscaisVinculado(), 618);
  }
}

double TOrviECFDaruma::GetTotalNaoFiscal() {
  // The totals are refreshed first, then added from both lists. The test on PermiteVinculado
  // counts ordinary receipts in the first and linked ones in the second, each rounded to cents
  // before adding.
  LerTotaisComprovanteNaoFiscal();
  double soma = 0;
  for (const auto& c : ComprovantesNaoFiscais())
    if (!c->PermiteVinculado) soma += sys::RoundABNT(c->Total, 2);
  for (const auto& c : ComprovantesNaoFiscaisVinculado())
    if (c->PermiteVinculado) soma += sys::RoundABNT(c->Total, 2);
  return sys::RoundABNT(soma, 2);
}

void TOrviECFDaruma::ImpactoAgulhas(int nivelForca) {
  if (mfd_) return;
  // Levels below 3 select the normal impact, 3 and above the strong one; MFD models take no such
  // command.
  Executa("ImpactoAgulhas.ESC", {{"forte", nivelForca < 3 ? 0.0 : 1.0}});
}

void TOrviECFDaruma::CortaPapel(bool corteParcial) {
  if (!mfd_) {
    TOrviECFProtocoloClass::CortaPapel(corteParcial);
    return;
  }
  const std::string r = RetornaInfoECF("113");
  // A comparison of text: an empty register, or one starting with '0', is below "1" and leaves the
  // cut to the base class, as does the fs700L.
  if (r < "1" || fsModeloDaruma_ == TOrviModelosDaruma::fs700L) {
    TOrviECFProtocoloClass::CortaPapel(corteParcial);
    return;
  }
  Executa(fsModeloDaruma_ > TOrviModelosDaruma::fs700L && !corteParcial ? "CorteTotal.MFD" : "CorteParcial.MFD");
  Dorme(100);
}

bool TOrviECFDaruma::DecodificaTexto(char operacao, const std::string& texto, std::string& resposta) {
  using M = TOrviModelosDaruma;
  if (!mfd_) throw EOrviECFErro("A Impressora não suporta este comando ! ");
  const int versao = Versao(fsNumVersao_);
  const M m = fsModeloDaruma_;
  // The version must be above 10400 for the two FS-600 models and at least 10001 for the FS-700
  // ones, so "010400" is still refused on an FS-600. Other models are refused at any version.
  const bool permitido = ((m == M::fs600 || m == M::fs600USB) && versao > 10400) ||
                         ((m == M::fs700L || m == M::fs700H || m == M::fs700M) && versao >= 10001);
  if (!permitido) throw EOrviECFErro("Versão do Firmeware da Impressora não suporta este comando ! ");
  const std::string r = Executa("Decodifica.MFD", {{"operacao", std::string(1, operacao)}, {"texto", texto}});
  // Nine characters in front and three at the end frame the content; an answer of 12 or fewer has
  // none.
  resposta = r.size() > 12 ? r.substr(9, r.size() - 12) : std::string();
  // The result is false in one case, operation 'V' answered with "0". Other operations give true,
  // and the caller takes the text from resposta.
  return !(operacao == 'V' && resposta == "0");
}

}  // namespace devices::ecf
