#pragma once
// An EFD Contribuições component set up for one month in a temporary folder, with the
// messages of OnError collected, helpers to pick lines and to recount block 9.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fiscal/sped/efdcontrib/spedpiscofins.h"
#include "testutil.h"

namespace fiscal::sped::efdcontrib::testing {

using testutil::Cur;
using testutil::Data;

class ContribFixture : public ::testing::Test {
 public:
  // The accountant, the regime and the head office: the smallest useful block 0.
  static void Bloco0Minimo(TOrviSPEDPisCofins& c);

 protected:
  void SetUp() override { Configura(Data(2024, 3, 1), Data(2024, 3, 31)); }

  void Configura(TDateTime ini, TDateTime fim) {
    efd.SetPath(dir.Path());
    efd.SetArquivo("contrib.txt");
    efd.SetDT_INI(ini);
    efd.SetDT_FIN(fim);
    efd.SetOnError([this](const std::string& m) { erros.push_back(m); });
    Empresa(efd);
  }

  // 0000 of a wholesale company in São Paulo under the newest layout.
  static void Empresa(TOrviSPEDPisCofins& c) {
    auto& r = c.Bloco_0().Registro0000New();
    r.COD_VER = TOrviVersaoLeiauteSPEDContribuicoes::vlVersao320;
    r.TIPO_ESCRIT = TOrviTipoEscrit::tpEscrOriginal;
    r.IND_SIT_ESP = TOrviIndSitEsp::indNenhum;
    r.NOME = "MERCADO EXEMPLO LTDA";
    r.CNPJ = "11222333000181";
    r.UF = "SP";
    r.COD_MUN = 3550308;
    r.IND_NAT_PJ = TOrviIndNatPJ::indNatPJSocEmpresariaGeral;
    r.IND_ATIV = TOrviIndAtiv::indAtivComercio;
  }

  static void Bloco0MinimoDe(TOrviSPEDPisCofins& c) {
    auto& b0 = c.Bloco_0();
    auto& ct = b0.Registro0100New();
    ct.NOME = "CONTABIL EXEMPLO";
    ct.CPF = "52998224725";
    ct.CRC = "SP123456";
    ct.CEP = "01001000";
    ct.END = "RUA DIREITA";
    ct.NUM = "10";
    ct.BAIRRO = "SE";
    ct.FONE = "1133334444";
    ct.EMAIL = "contabil@exemplo.com.br";
    ct.COD_MUN = 3550308;
    auto& r110 = b0.Registro0110New();
    r110.COD_INC_TRIB = TOrviCodIncTrib::codEscrOpIncNaoCumulativo;
    r110.IND_APRO_CRED = TOrviIndAproCred::indMetodoApropriacaoDireta;
    r110.COD_TIPO_CONT = TOrviCodTipoCont::codIndTipoConExclAliqBasica;
    auto& e = b0.Registro0140New();
    e.COD_EST = "1";
    e.NOME = "MERCADO EXEMPLO LTDA";
    e.CNPJ = "11222333000181";
    e.UF = "SP";
    e.IE = "110042490114";
    e.COD_MUN = 3550308;
  }

  std::vector<std::string> Gera() {
    efd.SaveFileTXT();
    return testutil::ReadLines(efd.NomeArquivo());
  }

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

  // Block 9 against the lines of the file: every code once in 9900 with its real count,
  // 9990 the lines of block 9, 9999 all lines.
  static void ConfereBloco9(const std::vector<std::string>& lines) {
    std::map<std::string, int> reais, listados;
    int bloco9 = 0;
    for (const auto& l : lines) {
      auto c = testutil::Campos(l);
      ++reais[c.at(0)];
      if (c[0][0] == '9') ++bloco9;
      if (c[0] == "9900") {
        EXPECT_EQ(listados.count(c.at(1)), 0u) << c[1] << " listed twice";
        listados[c.at(1)] = std::stoi(c.at(2));
      }
    }
    EXPECT_EQ(listados, reais);
    ASSERT_FALSE(Linha(lines, "9990").empty());
    EXPECT_EQ(Linha(lines, "9990"), "|9990|" + std::to_string(bloco9) + "|");
    EXPECT_EQ(lines.back(), "|9999|" + std::to_string(lines.size()) + "|");
  }

  testutil::TempDir dir;
  TOrviSPEDPisCofins efd;
  std::vector<std::string> erros;
};

inline void ContribFixture::Bloco0Minimo(TOrviSPEDPisCofins& c) { Bloco0MinimoDe(c); }

}  // namespace fiscal::sped::efdcontrib::testing
