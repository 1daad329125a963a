#pragma once
// The emulated printers keep no fiscal memory: its readings and the MFD's
// mirror are refused plainly, naming the printer, never as a missing command.
#include <string>
#include <vector>

#include "devices/ecf/driver/ecfclass.h"
#include "devices/ecf/driver/erros.h"

namespace devices::ecf {

template <class Base>
class TOrviECFSemMemoriaFiscal : public Base {
 public:
  using Base::Base;
  void LeituraMemoriaFiscal(TDateTime, TDateTime, bool) override { Recusa(); }
  void LeituraMemoriaFiscal(int, int, bool) override { Recusa(); }
  void LeituraMemoriaFiscalSerial(TDateTime, TDateTime, std::vector<std::string>&, bool) override { Recusa(); }
  void LeituraMemoriaFiscalSerial(int, int, std::vector<std::string>&, bool) override { Recusa(); }
  void EspelhoMFD_DLL(TDateTime, TDateTime, const std::string&, const TOrviECFTipoDocumentoSet&) override { Recusa(); }
  void EspelhoMFD_DLL(int, int, const std::string&, const TOrviECFTipoDocumentoSet&) override { Recusa(); }

 private:
  [[noreturn]] void Recusa() const {
    throw EOrviECFErro("A impressora " + this->ModeloStr() +
                       " não tem memória fiscal: não há leitura da memória fiscal nem espelho da MFD.");
  }
};

}  // namespace devices::ecf
