#pragma once
// A file component set up for one month in a temporary folder, with the messages of
// OnError collected, and helpers to pick lines of the written file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fiscal/sped/efdicms/spedfiscal.h"
#include "testutil.h"

namespace fiscal::sped::efdicms::testing {

using testutil::Cur;
using testutil::Data;

class EfdFixture : public ::testing::Test {
 protected:
  void SetUp() override { Configura(Data(2024, 3, 1), Data(2024, 3, 31)); }

  void Configura(TDateTime ini, TDateTime fim) {
    efd.SetPath(dir.Path());
    efd.SetArquivo("efd.txt");
    efd.SetDT_INI(ini);
    efd.SetDT_FIN(fim);
    efd.SetOnError([this](const std::string& m) { erros.push_back(m); });
    auto& r = efd.Bloco_0().Registro0000New();
    r.COD_VER = TOrviVersaoLeiauteSPEDFiscal::vlVersao119;
    r.NOME = "MERCADO EXEMPLO LTDA";
    r.CNPJ = "11222333000181";
    r.UF = "SP";
    r.IE = "110042490114";
    r.COD_MUN = 3550308;
    r.IND_PERFIL = TOrviIndPerfil::pfPerfilA;
    r.IND_ATIV = TOrviIndAtiv::atOutros;
  }

  std::vector<std::string> Gera() {
    efd.SaveFileTXT();
    return testutil::ReadLines(efd.NomeArquivo());
  }

  // Lines of one register code, in file order.
  static std::vector<std::string> Linhas(const std::vector<std::string>& lines, const std::string& reg) {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.rfind("|" + reg + "|", 0) == 0) out.push_back(l);
    return out;
  }
  static std::string Linha(const std::vector<std::string>& lines, const std::string& reg) {
    auto l = Linhas(lines, reg);
    return l.empty() ? std::string() : l.front();
  }
  static std::vector<std::string> Codigos(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(testutil::Campos(l).at(0));
    return out;
  }

  testutil::TempDir dir;
  TOrviSPEDFiscal efd;
  std::vector<std::string> erros;
};

}  // namespace fiscal::sped::efdicms::testing
