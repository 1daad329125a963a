#include "yanco.h"

#include <platform/device/device.h>
#include <platform/device/portmap.h>
#include <platform/sys/currency.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;
using E = TOrviECFEstado;

TOrviECFYanco::TOrviECFYanco(dev::TOrviDevice* device) : TOrviECFProtocoloClass(device, ProtocoloYanco()) {
  SetNomeArqINI(sys::IncludeTrailingPathDelimiter(sys::ProgramFolder()) + "OrviECFYanco.ini");
}

void TOrviECFYanco::SetNomeArqINI(const std::string& v) {
  fsININame = v;
  fsTotalPago = sys::TIniFile(fsININame).ReadFloat("Variaveis", "TotalPago", 0);
}

void TOrviECFYanco::GravaTotalPago(double valor) {
  fsTotalPago = valor != 0 ? sys::RoundABNT(fsTotalPago + valor, 2) : 0;
  sys::TIniFile(fsININame).WriteFloat("Variaveis", "TotalPago", fsTotalPago);
}

std::string TOrviECFYanco::Status(const std::string& campo) {
  Executa("Status");
  return Campo("Status", campo);
}

// The state is spread over two positions of the status, and a coupon in payment is known
// only to the driver: the signal table cannot say it.
TOrviECFEstado TOrviECFYanco::GetEstado() {
  const E e = TOrviECFProtocoloClass::GetEstado();
  return fsEmPagamento && Ativo() ? estado_ = E::estPagamento : e;
}

// Serial only, and the echo test proves the printer is there.
void TOrviECFYanco::Ativar() {
  if (!Device()->IsSerialPort() && Device()->Kind() != dev::TOrviPortKind::pkSimulada)
    throw EOrviECFErro("Esse modelo de impressora requer\nPorta Serial:  (COM1, COM2, COM3, ...)");
  Device()->SetHandShake(dev::THandShake::hsRTS_CTS);
  TOrviECFProtocoloClass::Ativar();
  try {
    if (Executa("Eco") != "ORVI") throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr());
  } catch (...) {
    Desativar();
    throw;
  }
}

}  // namespace devices::ecf
