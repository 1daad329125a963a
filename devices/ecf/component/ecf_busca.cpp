// Printer and port search, inside the driver's wait window (key C cancels).
#include <algorithm>
#include <chrono>
#include <thread>

#include <platform/device/portmap.h>
#include <platform/util/text.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace util = platform::util;

namespace {
bool Procurar(const std::string& porta) { return util::UpperCase(util::Trim(porta)) == "PROCURAR"; }
}  // namespace

bool TOrviECF::PortaExcluida(const std::string& porta) const {
  std::string nome = util::UpperCase(util::Trim(porta));
  std::string resolvida = platform::device::PortMap().Resolve(porta);
  for (const std::string& e : PortasExcluidas) {
    std::string x = util::UpperCase(util::Trim(e));
    if (x == nome || platform::device::PortMap().Resolve(e) == resolvida) return true;
  }
  return false;
}

bool TOrviECF::AcharECF(bool procuraModelo, bool procuraPorta, int aTimeOut) {
  bool achou = false;
  if (procurandoECF_ || (!procuraModelo && !procuraPorta)) return false;
  if (procuraPorta) device_.SetPorta("procurar");
  ecf_->GravaLog(std::string("AcharECF: ") + (procuraModelo ? " ProcuraModelo" : "") +
                 (procuraPorta ? " ProcuraPorta" : ""));
  procurandoECF_ = true;
  try {
    if (!procuraModelo) {
      achou = AcharPorta(aTimeOut);
    } else {
      for (int m = static_cast<int>(TOrviECFModelo::ecfBematech);
           m <= static_cast<int>(TOrviECFModelo::ecfECFVirtual) && procurandoECF_ && !achou; ++m) {
        try {
          SetModelo(static_cast<TOrviECFModelo>(m));
          achou = AcharPorta(aTimeOut);
        } catch (const std::exception&) {
        }
      }
    }
  } catch (...) {
    procurandoECF_ = false;
    Desativar();
    if (procuraModelo) SetModelo(TOrviECFModelo::ecfNenhum);
    throw;
  }
  procurandoECF_ = false;
  Desativar();
  if (!achou && procuraModelo) SetModelo(TOrviECFModelo::ecfNenhum);
  return achou;
}

bool TOrviECF::AcharPorta(int aTimeOut) {
  if (procurandoPorta_) return false;
  ecf_->GravaLog("AcharPorta( " + std::to_string(aTimeOut) + " )");
  if (modelo_ == TOrviECFModelo::ecfNenhum) throw EOrviECFErro("Modelo não definido");
  if (modelo_ == TOrviECFModelo::ecfNaoFiscal)
    throw EOrviECFErro(FormataMsg("Modelo: %s não consegue efetuar busca automática de Porta", {ecf_->ModeloStr()}) +
                       "\r\nFavor definir a Porta Ex: (COM1, LPT1, /dev/lp0, etc)");
  std::string porta = device_.Porta();
  int timeOut = ecf_->TimeOut();
  bool retentar = ecf_->Retentar;
  procurandoPorta_ = true;
  bool achou = false;
  auto restaura = [&] {
    ecf_->FormMsgControla = true;
    procurandoPorta_ = false;
    ecf_->SetTimeOut(timeOut);
    ecf_->Retentar = retentar;
    if (!achou) {
      Desativar();
      device_.SetPorta(porta);
    }
  };
  try {
    ecf_->Retentar = false;
    if (aTimeOut != 0) ecf_->SetTimeOut(aTimeOut);
    ecf_->FormMsgControla = false;
    ecf_->FormMsgDoProcedure([this] { ProcuraPortaECF(); }, 67);
    if (device_.Porta() == "abortado") {
      device_.SetPorta("");
      procurandoECF_ = false;
    }
    achou = !device_.Porta().empty();
  } catch (...) {
    restaura();
    throw;
  }
  restaura();
  return achou;
}

void TOrviECF::ProcuraPortaECF() {
  std::string porta = device_.Porta();
  bool achou = false;
  if (!util::Trim(porta).empty() && !Procurar(porta)) {
    achou = TestaPortaECF();
  } else {
    std::vector<std::string> portas;
    platform::device::TOrviDevice::AcharPortasSeriais(portas, 64);
    for (const std::string& p : portas) {
      if (achou || ecf_->FormMsgEstado() != TOrviFormMsgEstado::fmsProcessando) break;
      // Ports set aside for other devices of the station are never probed.
      if (PortaExcluida(p)) continue;
      device_.SetPorta(p);
      achou = TestaPortaECF();
    }
  }
  if (!achou) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    device_.SetPorta(ecf_->FormMsgEstado() == TOrviFormMsgEstado::fmsAbortado ? "abortado" : "");
  }
}

bool TOrviECF::TestaPortaECF() {
  try {
    Desativar();
    try {
      device_.Limpar();
    } catch (...) {
    }
    std::string msg = FormataMsg("Procurando por ECF: %s na porta: %s ", {ecf_->ModeloStr(), device_.Porta()});
    if (ecf_->ExibeMensagem || ecf_->BloqueiaMouseTeclado) msg += " Pressione <C> para cancelar";
    ecf_->FormMsgPinta(msg);
    if (ecf_->FormMsgEstado() != TOrviFormMsgEstado::fmsProcessando) return false;
    Ativar();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace devices::ecf
