#pragma once
// The InterfaceEpson.dll exports the Epson driver binds (inside the driver's sources only).
#include <platform/lib/library.h>

#include "devices/ecf/epson/epson.h"

namespace devices::ecf {

using FnAbrir = int(int, int);
using FnFechar = int();
using FnEAD = int(int);
using FnEnviar = int(const char*, char*, char*);
using FnDadosMF = int(const char*, const char*, int, int, int, int, const char*);
using FnArquivo = int(const char*);
using FnBinarios = int(const char*, const char*, int, const char*, const char*);

struct TOrviECFEpson::Biblioteca {
  explicit Biblioteca(const std::string& pasta) : lib("InterfaceEpson.dll", pasta) {}
  platform::lib::TOrviLibrary lib;
  FnDadosMF* ObterDados = nullptr;
  FnAbrir* Abrir = nullptr;
  FnFechar* Fechar = nullptr;
  FnEnviar* Enviar = nullptr;
  FnBinarios* Binarios = nullptr;
  FnArquivo* BinarioMF = nullptr;
  FnArquivo* BinarioMFD = nullptr;
  FnEAD* HabilitaEAD = nullptr;
};

}  // namespace devices::ecf
