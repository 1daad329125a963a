// NCR 7167/7197 printers as their manual gives them: the model row and, per command code,
// the widths of the fixed fields of its answer, one after another.
#include <platform/device/params.h>

#include "ncr.h"

namespace devices::ecf {

namespace {

// A command's answer fields "1", "2", ... of these widths, side by side.
TOrviECFComando Resposta(int codigo, std::initializer_list<int> larguras) {
  TOrviECFComando c{.Codigo = std::to_string(codigo), .Nome = std::to_string(codigo)};
  int inicio = 0;
  for (int largura : larguras) {
    c.Campos.push_back({.Nome = std::to_string(c.Campos.size() + 1), .Inicio = inicio, .Tamanho = largura});
    inicio += largura;
  }
  return c;
}

// A command of fixed parameters, run by its name.
TOrviECFComando Fixo(const char* nome, int codigo, std::initializer_list<const char*> params = {}) {
  TOrviECFComando c{.Codigo = std::to_string(codigo), .Nome = nome};
  for (const char* p : params) c.Parametros.push_back({.Fixo = p});
  return c;
}

}  // namespace

std::shared_ptr<const TOrviECFProtocolo> ProtocoloNCR() {
  static const auto p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.Baud = 115200, .Paridade = platform::device::TParity::pNone, .ModeloStr = "NCR 7167/7197", .MFD = true,
                 .Termica = true, .ConsumidorRodape = true, .DecimaisQtd = 3, .DecimaisPreco = 2};
    d->Comandos = {
        Resposta(1, {20, 1, 20, 7, 20, 19, 6, 6, 1}),
        Resposta(3, {3, 20, 20, 20, 18, 6, 6, 1}),
        Resposta(7, {3}),
        Resposta(12, {6, 6, 1}),
        Resposta(15, {4}),
        Resposta(60, {1, 6, 6, 6, 1, 4, 6, 3, 18, 6}),
        Resposta(63, {1}),
        Resposta(64, {2, 2, 4, 1, 1}),
        Resposta(65, {1, 6}),
        Resposta(66, {1, 1, 1}),
        Resposta(67, {1}),
        Resposta(68, {1}),
        Resposta(69, {18}),
        Resposta(70, {18}),
        Resposta(71, {18}),
        Resposta(72, {18, 18}),
        Resposta(74, {18, 4, 4, 4, 4}),
        Resposta(76, {6, 18}),
        Resposta(160, {2}),
        Resposta(161, {4, 6, 6, 1}),
        Resposta(162, {15, 6, 6, 1}),
        Resposta(163, {2}),
        Resposta(165, {2}),
        Resposta(166, {1, 15, 6, 6, 1}),
        Resposta(167, {2}),
        Resposta(169, {2}),
        Resposta(187, {3, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 2, 4}),
        Resposta(189, {2, 2, 2, 6, 6, 1}),
        Resposta(220, {6}),
        Resposta(221, {6}),
        Resposta(224, {4, 4, 4}),
        Resposta(225, {2, 2, 1, 2, 18}),
        Resposta(226, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}),
        // The day's readings, the drawer, the report and the clock.
        Fixo("LeituraX", 19),
        Fixo("LeituraXAbreDia", 18),
        Fixo("ReducaoZ", 17, {"0", "0"}),
        Fixo("AbreGaveta", 206),
        Fixo("AbreRelatorio", 28, {"1"}),
        Fixo("EntraHorarioVerao", 11, {"1"}),
        Fixo("SaiHorarioVerao", 11, {"0"}),
    };
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

}  // namespace devices::ecf
