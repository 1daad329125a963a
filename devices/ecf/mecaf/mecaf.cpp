#include "mecaf.h"
#include "devices/ecf/util/pausa.h"

#include "devices/ecf/util/texto.h"

#include <platform/device/device.h>
#include <platform/device/deviceerror.h>
#include <platform/device/portmap.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <chrono>
#include <thread>

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;
namespace txt = platform::util;
using E = TOrviECFEstado;

namespace {

void Dorme(int ms) { Pausa(ms); }

std::string Copia(const std::string& s, std::size_t pos, std::size_t n) {
  return pos >= 1 && pos - 1 < s.size() ? s.substr(pos - 1, n) : std::string();
}

// Commands whose answer is data from position 6 on: registers, rates, counters, status, clock
// and the serial readings. Their first two data digits are no result code.
bool ComandoDeDados(const std::string& cmd) {
  return cmd.size() >= 2 && cmd[0] == '3' && cmd[1] >= '0' && cmd[1] <= '7' && cmd[1] != '5';
}

}  // namespace

std::string MensagemErroMecaf(int codigo) {
  const TOrviECFStatus& st = ProtocoloMecaf()->Status;
  if (const TOrviECFCodigoErro* e = st.Erro(codigo)) return e->Mensagem;
  return FormataMsg(st.ErroDesconhecido, {std::to_string(codigo)});
}

TOrviECFMecaf::TOrviECFMecaf(dev::TOrviDevice* device) : TOrviECFProtocoloClass(device, ProtocoloMecaf()) {}

// departs: the firmware's dialect is told by its version text, not by a field.
bool TOrviECFMecaf::VersaoDialetoB() {
  const std::string v = GetNumVersao();
  for (const char* d : {"201", "301", "302", "400"})
    if (v.find(d) != std::string::npos) return true;
  return false;
}

std::string TOrviECFMecaf::Dobra(const std::string& texto) {
  std::string t = txt::RemoveAccents(texto);
  for (char& c : t) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u < 0x20 || u > 0x7E) && c != '\b' && c != '\n' && c != '\r') c = ' ';
  }
  return t;
}

// departs: the answer starts with STX alone and carries its result as text, so it is read here.
std::string TOrviECFMecaf::EnviaComando_ECF(const std::string& cmd) {
  ComandoEnviado.clear();
  RespostaComando.clear();
  const std::string quadro = MontaQuadro(Protocolo().Quadro, cmd, 0);
  dev::TOrviDevice* d = Device();
  d->SetDeadLockTimeOut(2000);
  while (ComandoEnviado.empty()) {
    d->Limpar();
    if (TransmiteComando(quadro)) ComandoEnviado = quadro;
  }
  Dorme(20);
  LeResposta();
  const std::string& a = RespostaComando;
  const std::string r = a.size() >= 2 ? a.substr(1, a.size() - 2) : std::string();
  const std::string c = Copia(r, 6, 2);
  const int codigo = c.size() == 2 && std::isdigit(static_cast<unsigned char>(c[0])) &&
                             std::isdigit(static_cast<unsigned char>(c[1]))
                         ? std::stoi(c)
                         : 0;
  // The code is two decimal digits behind the sign, not a status byte: read here.
  if (r.starts_with("-")) {
    const TOrviECFCodigoErro* e = Protocolo().Status.Erro(codigo);
    if (e && e->Classe == TOrviECFClasseErro::SemPapel) {
      DoOnErrorSemPapel();
      return r;
    }
    throw EOrviECFSemResposta("Erro retornado pela Impressora: " + ModeloStr() + "\n\n" + MensagemErroMecaf(codigo));
  }
  if (r.starts_with("+") && codigo == 1 && !ComandoDeDados(cmd)) {
    // Only a command's own answer carries a result code there; a register read's data does not.
    DoOnMsgPoucoPapel();
  }
  if (IntervaloAposComando > 0) Dorme(IntervaloAposComando);
  GuardaResposta("", r);
  // departs: the status bytes of "32" come as hex digits in the data; kept as bytes for the table's bits.
  if (cmd == Protocolo().Comando(TOrviECFOperacao::Estado)->Codigo) {
    std::string b;
    for (const char* byte : {"A", "D", "B", "C"}) b += static_cast<char>(ByteHex(Campo(TOrviECFOperacao::Estado, byte)));
    GuardaResposta(b, r);
  }
  return r;
}

// departs: the answer ends at its ETX, whatever its length.
bool TOrviECFMecaf::VerificaFimLeitura(std::string& retorno, TDateTime&) {
  return !retorno.empty() && retorno.back() == '\x03';
}

int TOrviECFMecaf::ByteHex(const std::string& h) {
  try {
    std::size_t fim = 0;
    const int v = std::stoi(h, &fim, 16);
    return fim == h.size() && h.size() == 2 ? v : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

int TOrviECFMecaf::Flags84() { return ByteHex(Registrador("34M84", "flags")); }

TOrviECFEstado TOrviECFMecaf::GetEstado() {
  using S = TOrviECFSinal;
  if (!Ativo()) {
    estado_ = E::estNaoInicializada;
    return estado_;
  }
  Executa(TOrviECFOperacao::Estado);
  const bool requerZ = Sinal(S::RequerZ), requerX = Sinal(S::RequerX), bloqueada = Sinal(S::Bloqueada),
             aberto = Sinal(S::CupomAberto), pagamento = Sinal(S::Pagamento);
  // departs: a closed day blocks the printer only while it is the same day, register 83's date.
  std::string data;
  if (bloqueada) {
    data = Registrador("34M83", "data");
    std::erase(data, '/');
  }
  E e;
  if (requerZ)
    e = E::estRequerZ;
  else if (requerX)
    e = E::estRequerX;
  else if (bloqueada && data == sys::FormatDateTime("ddmmyy", sys::Date()))
    e = E::estBloqueada;
  else if (aberto)
    e = pagamento ? E::estPagamento : E::estVenda;
  else
    // departs: the report flags are register 84's, not the status command's.
    e = (Flags84() & 7) ? E::estRelatorio : E::estLivre;
  estado_ = e;
  return e;
}

bool TOrviECFMecaf::GetArredonda() {
  // departs: bit 0x40 of register 84's flags, written as hex digits (a Bit reader reads a raw byte), kept for the activation.
  if (fsArredonda == ' ') fsArredonda = (Flags84() & 0x40) ? 'S' : 'N';
  return fsArredonda == 'S';
}

// departs: serial ports only; the version read decides the dialect and the columns.
void TOrviECFMecaf::Ativar() {
  if (!Device()->IsSerialPort() && Device()->Kind() != dev::TOrviPortKind::pkSimulada)
    throw EOrviECFErro("A impressora: " + ModeloStr() + " requer\nPorta Serial:  (COM1, COM2, COM3, ...)");
  Device()->SetHandShake(Protocolo().Modelo.HandShake);
  TOrviECFClass::Ativar();
  EsqueceMemorizados();
  fsCNPJ.clear();
  fsIE.clear();
  fsArredonda = ' ';
  try {
    if (GetNumVersao().empty()) throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr());
    if (VersaoDialetoB()) colunas_ = 48;
    if (GetNumVersao().find("302") != std::string::npos) colunas_ = 40;
  } catch (...) {
    Desativar();
    throw;
  }
}

}  // namespace devices::ecf
