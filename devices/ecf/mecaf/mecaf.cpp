#include "mecaf.h"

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

void Dorme(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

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
  return r;
}

bool TOrviECFMecaf::VerificaFimLeitura(std::string& retorno, TDateTime&) {
  return !retorno.empty() && retorno.back() == '\x03';
}

std::string TOrviECFMecaf::Envia(const std::string& cmd, int timeOut) {
  const std::string c = CodificarPaginaDeCodigoECF(cmd);
  return timeOut > 0 ? EnviaComando(c, timeOut) : EnviaComando(c);
}

std::string TOrviECFMecaf::Registro(int n) {
  const std::string r = Envia("34M" + std::string(n < 10 ? "0" : "") + std::to_string(n));
  return r.starts_with("+") ? r : std::string();
}

int TOrviECFMecaf::ByteHex(const std::string& r, std::size_t pos) {
  const std::string h = Copia(r, pos, 2);
  try {
    std::size_t fim = 0;
    const int v = std::stoi(h, &fim, 16);
    return fim == h.size() && h.size() == 2 ? v : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

std::string TOrviECFMecaf::GetNumVersao() {
  if (fsNumVersao.empty()) fsNumVersao = Copia(Registro(47), 6, 7);
  return fsNumVersao;
}

std::string TOrviECFMecaf::Status32() {
  const std::string r = Executa(TOrviECFOperacao::Estado);
  std::string b;
  for (std::size_t pos : {6, 10, 12, 14}) b += static_cast<char>(ByteHex(r, pos));
  return b;
}

bool TOrviECFMecaf::Sinal32(const std::string& bytes, TOrviECFSinal s) const {
  for (const TOrviECFBit& b : Protocolo().Status.Bits)
    if (b.Sinal == s && static_cast<unsigned char>(bytes[static_cast<std::size_t>(b.Byte)]) & b.Mascara) return true;
  return false;
}

TOrviECFEstado TOrviECFMecaf::GetEstado() {
  using S = TOrviECFSinal;
  if (!Ativo()) {
    estado_ = E::estNaoInicializada;
    return estado_;
  }
  const std::string s = Status32();
  // A closed day blocks the printer only while it is the same day: the date is register 83's.
  std::string data;
  if (Sinal32(s, S::Bloqueada)) {
    data = Copia(Registro(83), 6, 8);
    std::erase(data, '/');
  }
  E e;
  if (Sinal32(s, S::RequerZ))
    e = E::estRequerZ;
  else if (Sinal32(s, S::RequerX))
    e = E::estRequerX;
  else if (Sinal32(s, S::Bloqueada) && data == sys::FormatDateTime("ddmmyy", sys::Date()))
    e = E::estBloqueada;
  else if (Sinal32(s, S::CupomAberto))
    e = Sinal32(s, S::Pagamento) ? E::estPagamento : E::estVenda;
  else
    // The report flags are register 84's, not the status command's.
    e = (ByteHex(Registro(84), 6) & 7) ? E::estRelatorio : E::estLivre;
  estado_ = e;
  return e;
}

bool TOrviECFMecaf::GetPoucoPapel() { return Sinal32(Status32(), TOrviECFSinal::PoucoPapel); }
// The description has no sign for the drawer, the clock or the cheque: their bits are read here.
bool TOrviECFMecaf::GetGavetaAberta() { return Status32()[1] & 2; }
bool TOrviECFMecaf::GetHorarioVerao() { return Status32()[0] & 0x40; }
bool TOrviECFMecaf::GetChequePronto() { return Status32()[2] & 4; }

bool TOrviECFMecaf::GetArredonda() {
  if (fsArredonda == ' ') fsArredonda = (ByteHex(Registro(84), 6) & 0x40) ? 'S' : 'N';
  return fsArredonda == 'S';
}

void TOrviECFMecaf::Ativar() {
  if (!Device()->IsSerialPort() && Device()->Kind() != dev::TOrviPortKind::pkSimulada)
    throw EOrviECFErro("A impressora: " + ModeloStr() + " requer\nPorta Serial:  (COM1, COM2, COM3, ...)");
  Device()->SetHandShake(Protocolo().Modelo.HandShake);
  TOrviECFClass::Ativar();
  fsNumVersao.clear();
  fsNumECF.clear();
  fsNumCRO.clear();
  fsCNPJ.clear();
  fsIE.clear();
  fsArredonda = ' ';
  try {
    if (GetNumVersao().empty()) throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr());
    if (VersaoDialetoB()) colunas_ = 48;
    if (fsNumVersao.find("302") != std::string::npos) colunas_ = 40;
  } catch (...) {
    Desativar();
    throw;
  }
}

}  // namespace devices::ecf
