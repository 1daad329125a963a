#pragma once
// The emulated printers keep no fiscal memory: its readings, the MFD's mirror
// and their files are refused plainly, naming the printer, never as a missing
// command.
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
  void ArquivoMFD_DLL(TDateTime, TDateTime, const std::string&, const TOrviECFTipoDocumentoSet&,
                      TOrviECFFinalizaArqMFD) override {
    Recusa();
  }
  void ArquivoMFD_DLL(int, int, const std::string&, const TOrviECFTipoDocumentoSet&, TOrviECFFinalizaArqMFD,
                      TOrviECFTipoContador) override {
    Recusa();
  }
  void ArquivoMF_Binario_DLL(const std::string&) override { Recusa(); }
  void ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD, const std::string&, const std::string&,
                              const std::string&) override {
    Recusa();
  }

 private:
  [[noreturn]] void Recusa() const {
    throw EOrviECFErro("A impressora " + this->ModeloStr() +
                       " não tem memória fiscal: não há leitura da memória fiscal nem espelho ou arquivo da MFD.");
  }
};

}  // namespace devices::ecf
