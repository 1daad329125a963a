/*
 * Runs the printer's exchange: EnviaComando_ECF frames a command, sends it until the printer
 * acknowledges it, and then has the answer read. VerificaFimLeitura judges when that answer is
 * whole, and it also writes the ACK or NAK the printer waits for. The status bytes left in fsST1
 * and fsST2 decide between returning the data and throwing. fsLeDadosSerial changes both where an
 * answer ends and where its status bytes lie, so both methods must see the same value during one
 * command.
 */
#include "icash.h"
#include "devices/ecf/util/pausa.h"

#include <platform/device/device.h>
#include <platform/device/deviceerror.h>
#include <platform/device/portmap.h>

#include <chrono>
#include <thread>

namespace devices::ecf {

namespace dev = platform::device;

namespace {

constexpr char STX = 0x02, ETX = 0x03, ACK = 0x06, FF = 0x0C, NAK = 0x15;

void Dorme(int ms) { Pausa(ms); }

// Drops the input waiting, keeping the output: a purge of both could drop the
// acknowledgement just written for the previous answer before it left the port.
void DescartaEntrada(dev::TOrviDevice* d) {
  try {
    // At most 64 rounds, so a line that keeps sending cannot hold the command here.
    for (int i = 0, n = d->BytesParaLer(); n > 0 && i < 64; ++i, n = d->BytesParaLer()) d->LeString(10, n);
  } catch (const std::exception&) {
  }
}

// Where char is signed, a byte from 80h up would otherwise be negative, spoiling the sum and the
// status codes.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

const char* const kDica =
    "\r\n\r\nSe o problema persistir, verifique os cabos, ou\r\nexperimente desligar a impressora durante 5 "
    "seg,\r\nliga-la novamente, e repetir a operação...";

}  // namespace

namespace {

const TOrviECFICashST1* LinhaST1(int st1) {
  for (const TOrviECFICashST1& l : EstadosICash())
    if (l.Codigo == st1) return &l;
  return nullptr;
}

}  // namespace

// A missing ST1 (0) has its own row with an empty text, so only codes outside the table get the
// unknown text.
std::string TextoST1ICash(int st1, const std::string& modelo) {
  const TOrviECFICashST1* l = LinhaST1(st1);
  return l ? l->Texto : TextoErroDesconhecido(kST1DesconhecidoICash, st1, modelo);
}

std::string TextoST2ICash(int st2, const std::string& modelo) {
  if (st2 == ' ') return "";  // success
  const TOrviECFStatus& st = ProtocoloICash()->Status;
  const TOrviECFCodigoErro* e = st.Erro(st2);
  return e ? e->Mensagem : TextoErroDesconhecido(st.ErroDesconhecido, st2, modelo);
}

TOrviECFICash::TOrviECFICash(dev::TOrviDevice* device) : TOrviECFProtocoloClass(device, ProtocoloICash()) {}

std::string TOrviECFICash::PreparaCmd(const std::string& cmd) {
  if (cmd.empty()) return "";
  const std::string q = std::string(1, STX) + cmd + ETX;
  unsigned s = 0;
  // The sum takes in STX and ETX: "67000" gives 2 + 253 + 3 = 258, sent as 01h 02h.
  for (char c : q) s += U(c);
  return q + static_cast<char>((s / 256) % 256) + static_cast<char>(s % 256);
}

// Blanks replace the nulls one for one, so the positions of fixed fields hold.
std::string TOrviECFICash::RemoveNulos(std::string texto) {
  for (char& c : texto)
    if (c == '\0') c = ' ';
  return texto;
}

bool TOrviECFICash::VerificaFimLeitura(std::string& retorno, TDateTime&) {
  const std::size_t n = retorno.size();
  if (n == 2) return true;
  if (fsLeDadosSerial) return n > 3 && retorno[n - 3] == FF;
  if (n <= 8 || retorno[n - 3] != ETX) return false;
  const std::string dados = retorno.substr(3, n - 6);
  dev::TOrviDevice* d = Device();
  // Rebuilding the frame from its data checks the STX, the ETX and both sum bytes in one
  // comparison.
  if (retorno[2] == STX && PreparaCmd(dados) == retorno.substr(2)) {
    d->EnviaByte(ACK);
    return true;
  }
  // A broken frame is refused; the printer sends it again.
  retorno.clear();
  d->Limpar();
  d->EnviaByte(NAK);
  return false;
}

std::string TOrviECFICash::EnviaComando_ECF(const std::string& cmd) {
  // Report mode lasts for one command: the flag is dropped on every exit, a throw included.
  struct Limpa {
    bool& b;
    ~Limpa() { b = false; }
  } limpa{fsLeDadosSerial};
  fsACK = fsST1 = fsST2 = 0;
  ComandoEnviado.clear();
  RespostaComando.clear();
  const std::string quadro = PreparaCmd(cmd);
  dev::TOrviDevice* d = Device();
  d->SetDeadLockTimeOut(2000);
  int falhas = 0;
  while (fsACK != ACK) {
    try {
      fsACK = 0;
      DescartaEntrada(d);
      if (!TransmiteComando(quadro)) continue;
      try {
        // A device error here leaves fsACK at 0, which counts below as no answer.
        fsACK = d->LeByte(1500);
      } catch (const dev::EOrviDevice&) {
      }
      if (fsACK == 0) throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não responde (ACK = 0)");
      if (fsACK == NAK)
        throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não reconheceu o Comando\r\n (ACK = 21)");
      if (fsACK != ACK)
        RespostaForaDoProtocolo("Erro. Resposta da Impressora " + ModeloStr() + " inválida\r\n (ACK = " +
                                  std::to_string(fsACK) + ")");
    } catch (const EOrviECFSemResposta& e) {
      d->Limpar();
      ++falhas;
      fsACK = 0;
      if (falhas < 3) {
        Dorme(100);
        continue;
      }
      // From the third failure on, each further one asks again, as the count is not reset; a
      // refusal rethrows the last error.
      if (!DoOnMsgRetentar(e.what() + std::string(kDica), "LerACK")) throw;
    }
  }
  ComandoEnviado = quadro;
  LeResposta();
  const std::string& r = RespostaComando;
  const std::size_t n = r.size();
  if (fsLeDadosSerial) {
    fsST1 = n >= 2 ? U(r[n - 2]) : 0;
    fsST2 = n >= 1 ? U(r[n - 1]) : 0;
  } else {
    fsST1 = n >= 1 ? U(r[0]) : 0;
    fsST2 = n >= 2 ? U(r[1]) : 0;
  }
  // Skips ST1, ST2, STX and the first two data characters, and drops ETX and the sum: of 14 bytes,
  // the 6 from index 5 remain.
  const std::string resultado = n > 8 ? r.substr(5, n - 8) : std::string();
  const std::string st2 = TextoST2ICash(fsST2, ModeloStr());
  if (!st2.empty())
    throw EOrviECFSemResposta("Erro retornado pela Impressora: " + ModeloStr() + "\r\n\r\nErro..: " + st2 +
                              "\r\nStatus: " + TextoST1ICash(fsST1, ModeloStr()));
  if (IntervaloAposComando > 0) Dorme(IntervaloAposComando);
  GuardaResposta(std::string{static_cast<char>(fsST1), static_cast<char>(fsST2)}, resultado);
  return resultado;
}

void TOrviECFICash::Ativar() {
  if (!Device()->IsSerialPort() && Device()->Kind() != dev::TOrviPortKind::pkSimulada)
    throw EOrviECFErro("A impressora: " + ModeloStr() + " requer\nPorta Serial:  (COM1, COM2, COM3, ...)");
  TOrviECFClass::Ativar();
  try {
    if (GetNumVersao().empty()) throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr());
  } catch (...) {
    // The base class is already active by now, so a failed version read must undo that before the
    // error goes on.
    TOrviECFClass::Desativar();
    throw;
  }
}

}  // namespace devices::ecf
