/*
 * Runs the serial exchange with a fiscal printer and turns its text answers into errors, states
 * and report lines. EnviaComando_ECF frames and sends one command, then sorts the answer by its
 * prefix into success, line status, printer status or coded error. The report reader, drawer test
 * and state query send their commands through the base class and interpret the text that comes
 * back. The sequence in fsOldSeq links exchanges: a success stores it, and a later paper warning
 * is judged against it.
 */
#include "quattro.h"
#include "devices/ecf/util/pausa.h"

#include <platform/device/device.h>
#include <platform/device/deviceerror.h>
#include <platform/device/portmap.h>
#include <platform/sys/format.h>

#include <chrono>
#include <thread>

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;
using E = TOrviECFEstado;

namespace {

void Dorme(int ms) { Pausa(ms); }

// Positions count from 1; one outside the text yields a space, so short answers need no length
// check first.
char Car(const std::string& s, std::size_t pos) { return pos >= 1 && pos <= s.size() ? s[pos - 1] : ' '; }

std::string Copia(const std::string& s, std::size_t pos, std::size_t n) {
  return pos >= 1 && pos - 1 < s.size() ? s.substr(pos - 1, n) : std::string();
}

const char* const kChecklist =
    "\r\nVerifique:\r\n- A impressora está ligada ? \r\n- A tampa está aberta ?\r\n- Os cabos estão conectados ?";

}  // namespace

TOrviECFQuattro::TOrviECFQuattro(dev::TOrviDevice* device) : TOrviECFProtocoloClass(device, ProtocoloQuattro()) {
  // The answer comes at once; a reading's printing is followed by the status requests.
  RespostaImediata = true;
}

// departs: the line-status answers (".-P00n") and the paper warning told by the sequence are not frames.
std::string TOrviECFQuattro::EnviaComando_ECF(const std::string& cmd) {
  const bool continuacao = cmd == "++";
  ComandoEnviado.clear();
  RespostaComando.clear();
  const std::string quadro = MontaQuadro(Protocolo().Quadro, cmd, 0);
  dev::TOrviDevice* d = Device();
  d->SetDeadLockTimeOut(2000);
  // There is no retry limit here: the loop ends when TransmiteComando returns true or something
  // throws.
  while (ComandoEnviado.empty()) {
    if (!continuacao) d->Limpar();
    if (TransmiteComando(quadro)) ComandoEnviado = quadro;
  }
  // A device error while setting the control lines is dropped, and the answer is still read.
  try {
    if (d->HandShake() == dev::THandShake::hsDTR_DSR) d->SetDTR(true);
    if (!d->CTS()) d->SetRTS(false);
  } catch (const dev::EOrviDevice&) {
  }
  LeResposta();
  // Silence becomes a made-up error answer, so it takes the ".-" branch below with " 98" as its
  // code.
  std::string a = RespostaComando.empty() ? ".-0001ERRO:         98}" : RespostaComando;
  std::string erro;
  bool checklist = false;
  bool semPapel = false;
  // The prefixes go from narrow to wide, because ".-P00" also matches ".-P" and ".-". In ".-P002}"
  // a[5] is '2'. A digit without a case leaves erro empty, yet the checklist added later still
  // makes it an error.
  if (a.size() == 7 && a.starts_with(".-P00")) {
    switch (a[5]) {
      case '2': erro = "Comando não foi enviado a Impressora."; break;
      case '3': erro = "Impressora fora de linha ou sem papel."; break;
      case '4':
      case '6': erro = "Não foi recebida a resposta da Impressora."; break;
      default: break;
    }
    checklist = true;
  } else if (a.starts_with(".-P")) {
    const char c = Car(a, 6);
    if (c == '1') {
      erro = "Impressora fora de linha\r\n";
      checklist = true;
    } else if (c == '5') {
      // A sequence differing from the last success means the command was taken, so this is only a
      // warning and the answer is returned. The same sequence means no progress and counts as end
      // of paper.
      if (Copia(a, 9, 4) != fsOldSeq)
        DoOnMsgPoucoPapel("Papel acabando");
      else
        erro = "FIM DE PAPEL";
    }
  } else if (a.starts_with(".-")) {
    const std::string t = a.size() >= 4 ? a.substr(a.size() - 4, 3) : std::string();
    const int codigo = sys::StrToInt(t);
    erro = MensagemErroQuattro(codigo);
    // The answer's own text lies between the six leading characters and the closing "}". The size
    // test keeps the unsigned subtraction from wrapping.
    if (erro.empty()) erro = a.size() > 7 ? a.substr(6, a.size() - 7) : std::string();
    const TOrviECFCodigoErro* linha = Protocolo().Status.Erro(codigo);
    semPapel = linha && linha->Classe == TOrviECFClasseErro::FimDePapel;
  } else if (a.starts_with(".+")) {
    fsOldSeq = Copia(a, 3, 4);
  }
  if (checklist) erro += kChecklist;
  if (!erro.empty()) {
    // Paper end is reported through DoOnErrorSemPapel and, unless that throws, the answer goes
    // back to the caller; other errors throw.
    if (semPapel || erro == "FIM DE PAPEL") {
      DoOnErrorSemPapel();
      return a;
    }
    throw EOrviECFSemResposta(TextoErroDesconhecido(Protocolo().Status.PrefixoErro, "", ModeloStr()) + erro);
  }
  if (IntervaloAposComando > 0) Dorme(IntervaloAposComando);
  return a;
}

// departs: an answer starts with "." alone, not with the command's ESC ".", and ends at its "}".
bool TOrviECFQuattro::VerificaFimLeitura(std::string& retorno, TDateTime&) {
  return retorno.size() > 2 && retorno.back() == '}';
}

// departs: the end of printing is polled with a raw "23" outside the send cycle.
bool TOrviECFQuattro::VerificaFimImpressao(TDateTime&) {
  if (!EmLinha(1)) {
    Dorme(100);
    return false;
  }
  dev::TOrviDevice* d = Device();
  try {
    d->Limpar();
    // Written by hand, this request leaves RespostaComando and fsOldSeq as the last real command
    // set them.
    d->EnviaString("\x1B.23}");
    Dorme(20);
  } catch (const std::exception&) {
  }
  std::string b;
  TDateTime t = 0;
  bool completo = false;
  for (int i = 0; i < 10 && !(completo = VerificaFimLeitura(b, t)); ++i) {
    try {
      b += d->LeString(100);
    } catch (const std::exception&) {
    }
  }
  // An incomplete answer counts as still printing.
  return completo && Car(b, 6) == '0';
}

// departs: the report comes in parts, each asked for with "++" until ".]}".
void TOrviECFQuattro::LeRelatorioSerial(const std::string& cmd, std::vector<std::string>& linhas) {
  linhas.clear();
  // The destructor puts both settings back on every exit, including the rethrow below.
  struct Restaura {
    TOrviECFQuattro* e;
    bool retentar;
    int inicio;
    ~Restaura() {
      e->Retentar = retentar;
      e->TempoInicioMsg = inicio;
    }
  } restaura{this, Retentar, TempoInicioMsg};
  Retentar = false;
  TempoInicioMsg = 10;
  std::string buffer;
  try {
    buffer = EnviaComando(cmd, 10);
    // Searching the whole buffer finds a terminator split between two parts.
    while (buffer.find(".]}") == std::string::npos) {
      try {
        buffer += EnviaComando("++", 10);
      } catch (const EOrviECFErro&) {
        // A refused continuation ends the report with "41" but keeps the parts already read; a
        // failure of the first command is rethrown instead.
        EnviaComando("41");
        break;
      }
    }
  } catch (...) {
    try {
      EnviaComando("41");
    } catch (const std::exception&) {
    }
    throw;
  }
  // Terminators go first, since their "}" would otherwise be taken as a line end.
  for (std::size_t p = buffer.find(".]}"); p != std::string::npos; p = buffer.find(".]}")) buffer.erase(p, 3);
  while (!buffer.empty()) {
    std::size_t a = buffer.find('}');
    a = a == std::string::npos ? buffer.size() : a;
    const std::size_t b = buffer.find(".+");
    // A ".+" header before the line's end is skipped with its four characters: ".+0001ABC}DEF}"
    // gives "ABC", then "DEF". One found after it belongs to a later line.
    const std::size_t inicio = b == std::string::npos || b > a ? 0 : b + 6;
    linhas.push_back(inicio < a ? buffer.substr(inicio, a - inicio) : std::string());
    buffer.erase(0, std::min(a + 1, buffer.size()));
  }
}

// departs: the state is spread over registers "28", "5608", "5606" and "5605", read in turn.
TOrviECFEstado TOrviECFQuattro::GetEstado() {
  if (!Ativo()) {
    estado_ = E::estNaoInicializada;
    return estado_;
  }
  const std::string r = LeRegistrador("28");
  // Without a "!" the answer is not trusted and the previous state stands.
  if (r.find('!') == std::string::npos) return estado_;
  const std::string s = CampoDe("28", "estado", r), x = CampoDe("28", "leituraX", r);
  E e = E::estDesconhecido;
  // The order sets the priority: a pending Z outranks a pending X, then blocked, then the local
  // closing flag. The further registers are read only while the state is undecided.
  if (s == "F")
    e = E::estRequerZ;
  else if (x == "N")
    e = E::estRequerX;
  else if (s == "S")
    e = E::estBloqueada;
  else if (fsFechando)
    e = E::estPagamento;
  if (e == E::estDesconhecido && Registrador("5608", "pagamento").find('S') != std::string::npos)
    e = E::estPagamento;
  if (e == E::estDesconhecido) {
    const std::string v = LeRegistrador("5606");
    if (CampoDe("5606", "aberto", v) == "S") {
      if (CampoDe("5606", "venda", v) == "S")
        e = E::estVenda;
      else if (CampoDe("5606", "relatorio", v) == "S")
        e = E::estRelatorio;
    }
  }
  if (e == E::estDesconhecido && Registrador("5605", "relatorio") == "S") e = E::estRelatorio;
  if (e == E::estDesconhecido) e = E::estLivre;
  estado_ = e;
  return e;
}

// departs: open is any answer but ".+G000"; a reader's flag is told only by equality.
bool TOrviECFQuattro::GetGavetaAberta() { return !EnviaComando("22").starts_with(".+G000"); }

// departs: a serial port only, and no activation without the firmware version.
void TOrviECFQuattro::Ativar() {
  if (!Device()->IsSerialPort() && Device()->Kind() != dev::TOrviPortKind::pkSimulada)
    throw EOrviECFErro("A impressora: " + ModeloStr() + " requer\nPorta Serial:  (COM1, COM2, COM3, ...)");
  TOrviECFProtocoloClass::Ativar();
  modeloStr_ = "Quattro";
  try {
    Device()->Limpar();
    Dorme(100);
    if (GetNumVersao().empty()) throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr());
  } catch (...) {
    // The base class is already active here, so a failed version check must undo that before the
    // error goes on.
    Desativar();
    throw;
  }
}

}  // namespace devices::ecf
