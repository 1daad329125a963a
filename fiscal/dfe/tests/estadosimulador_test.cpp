// The simulator's store: records with any text come back as written, and a
// store that was cut or is not one is refused rather than read as empty.
#include <fiscal/dfe/testing/estadosimulador.h>

#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fiscal::dfe::testing {
namespace {

TEST(EstadoSimulador, RecordsComeBackAndDamagedStoresAreRefused) {
  platform::sys::TempFolder dir{"estado-simulador"};
  const std::string arquivo = dir.Path() + "sub/nfe.txt";
  EXPECT_TRUE(LerRegistros(arquivo).empty());  // a first start
  const std::vector<Registro> registros{
      {"aut", "35240511222333000181650010000000011123456780", "135200000000001"},
      {"ev", "tab\there", "line\nbreak\r\n", "back\\slash\\t", ""},
      {"seq", "7"}};
  GravarRegistros(arquivo, registros);
  EXPECT_EQ(LerRegistros(arquivo), registros);
  EXPECT_FALSE(std::filesystem::exists(arquivo + ".tmp"));

  std::ifstream in(arquivo, std::ios::binary);
  const std::string texto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const struct {
    const char* caso;
    std::string conteudo;
  } danificados[] = {
      {"cut before its closing line", texto.substr(0, texto.size() - 2)},
      {"another file", "[Simulador]\nPorta=50443\n"},
      {"empty", ""},
      {"an escape cut at the end", "MvSimuladorSefaz estado 1\nev\\\n.\n"},
  };
  for (const auto& d : danificados) {
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << d.conteudo;
    EXPECT_THROW(LerRegistros(arquivo), std::runtime_error) << d.caso;
  }
}

}  // namespace
}  // namespace fiscal::dfe::testing
