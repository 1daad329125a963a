#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/emulated/ecfvirtual.h"
#include "fiscal/paf/aac.h"
#include "fiscal/paf/tests/testkeys.h"

namespace devices::ecf {
namespace {

namespace fs = std::filesystem;
namespace sys = platform::sys;

// The virtual printer with memory files of its own, keeping the report texts.
class Menu : public TOrviECFVirtualClass {
 public:
  Menu() : TOrviECFVirtualClass(nullptr) {}
  std::vector<std::string> textos;
  void LinhaRelatorioGerencial(const std::string& linha, int bmp) override {
    textos.push_back(linha);
    TOrviECFVirtualClass::LinhaRelatorioGerencial(linha, bmp);
  }
  std::string TraduzirTag(const std::string&) override { return ""; }
  std::string TraduzirTagBloco(const std::string&, const std::string& c) override { return c; }
  void LeituraMemoriaFiscalSerial(int ini, int fim, std::vector<std::string>& l, bool) override {
    l = {"LEITURA DA MEMORIA FISCAL", "CRZ " + std::to_string(ini) + " A " + std::to_string(fim)};
  }
  static void Grava(const std::string& arq, const std::string& conteudo) {
    std::ofstream(arq, std::ios::binary) << conteudo;
  }
  void EspelhoMFD_DLL(int, int, const std::string& arq, const TOrviECFTipoDocumentoSet&) override {
    Grava(arq, "ESPELHO\r\n");
  }
  void ArquivoMFD_DLL(TDateTime, TDateTime, const std::string& arq, const TOrviECFTipoDocumentoSet&,
                      TOrviECFFinalizaArqMFD f) override {
    Grava(arq, "E01 " + std::to_string(static_cast<int>(f)) + "\r\n");
  }
  void ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD, const std::string& arq, const std::string&,
                              const std::string&) override {
    Grava(arq, std::string("\x01\x02\x00\xff", 4));
  }
};

std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> r;
  std::string l;
  std::istringstream in(texto);
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    r.push_back(l);
  }
  return r;
}

class MenuPAF : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = tmp_.Path();
    sys::SetFixedNow(sys::EncodeDateTime(2026, 3, 10, 9, 0, 0));
    ecf_.SetModelo(TOrviECFModelo::ecfMecaf);
    auto drv = std::make_unique<Menu>();
    drv->SetNomeArqINI((dir_ / "orviecf001.ini").string());
    drv->SetNumSerie("VIRT0001");
    drv_ = drv.get();
    ecf_.UsaDriver(std::move(drv));
    ecf_.OnPAFGetKeyRSA = [](std::string& k) { k = fiscal::paf::testing::Chaves().privada; };
  }
  void TearDown() override {
    ecf_.Desativar();
    sys::ClearFixedNow();
    fs::remove_all(dir_);
  }
  std::string Arq(const char* n) { return (dir_ / n).string(); }
  sys::TempFolder tmp_{"menupaf"};
  fs::path dir_;
  TOrviECF ecf_;
  Menu* drv_ = nullptr;
};

TEST_F(MenuPAF, PaymentMeansOverTwoDays) {
  ecf_.Ativar();
  TOrviECFFormasPagamento f;
  auto item = [&](const char* d, const char* tipo, TDateTime data, double total) {
    TOrviECFFormaPagamento* x = f.New();
    x->Descricao = d;
    x->TipoDoc = tipo;
    x->Data = data;
    x->Total = total;
  };
  TDateTime d1 = sys::EncodeDate(2026, 3, 10), d2 = sys::EncodeDate(2026, 3, 11);
  item("DINHEIRO", "CUPOM FISCAL", d1, 10);
  item("CARTAO", "CUPOM FISCAL", d1, 20);
  item("dinheiro", "cupom fiscal", d1, 5.5);
  item("DINHEIRO", "CUPOM FISCAL", d2, 1234.5);
  ecf_.PafMF_RelMeiosPagamento(f, "", 1);
  ASSERT_EQ(drv_->textos.size(), 1u);
  std::vector<std::string> esperado = {
      "",
      "",
      "DATA DE ACUMULAÇÃO: 10/03/2026",
      "Identificação   Tipo                    Valor R$",
      "--------------- ------------------- ------------",
      "CARTAO          CUPOM FISCAL               20,00",
      "DINHEIRO        CUPOM FISCAL               15,50",
      std::string(48, '-'),
      "Sub-Total                                  35,50",
      "",
      "",
      "",
      "DATA DE ACUMULAÇÃO: 11/03/2026",
      "Identificação   Tipo                    Valor R$",
      "--------------- ------------------- ------------",
      "DINHEIRO        CUPOM FISCAL            1.234,50",
      std::string(48, '-'),
      "Sub-Total                               1.234,50",
      "",
      "",
      "",
      "                  TOTAL GERAL                   ",
      "",
      "Identificação                           Valor R$",
      "--------------------------- --------------------",
      "CARTAO                                     20,00",
      "DINHEIRO                                1.250,00",
      std::string(48, '-'),
      "TOTAL" + std::string(35, ' ') + "1.270,00",
      ""};
  EXPECT_EQ(Linhas(drv_->textos[0]), esperado);

  // Index 0 prints the title block first.
  drv_->textos.clear();
  ecf_.PafMF_RelMeiosPagamento(f, "", 0);
  EXPECT_EQ(Linhas(drv_->textos.at(0)).at(2), std::string(15, ' ') + "MEIOS DE PAGAMENTO" + std::string(15, ' '));
}

TEST_F(MenuPAF, ConfigurationOfALaterVersionPrintsOnlyTheProfile) {
  fiscal::paf::TOrviAAC aac;
  std::string chave = fiscal::paf::testing::NovaChaveAAC();
  aac.SetNomeArquivoAux(Arq("config_paf.aux"));
  aac.OnGetChave = [&](std::string& c) { c = chave; };
  aac.IdentPAF().Empresa.SetCNPJ("11222333000181");
  aac.IdentPAF().Empresa.RazaoSocial = "Orvi";
  aac.IdentPAF().Paf.Nome = "PDV";
  aac.IdentPAF().Paf.SetVersao("1.0");
  aac.IdentPAF().VersaoER = "02.01";
  aac.IdentPAF().Paf.PerfilRequisitos = "T";
  aac.IdentPAF().Paf.UFContribuinte = "SP";
  aac.IdentPAF().ECFsAutorizados.New()->NumeroSerie = "VIRT0001";
  aac.SalvarArquivo();
  ecf_.SetAAC(&aac);
  ecf_.Ativar();
  ecf_.PafMF_RelParametrosConfiguracao(nullptr, 1);
  ASSERT_EQ(drv_->textos.size(), 1u);
  std::vector<std::string> l = Linhas(drv_->textos[0]);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[4], "Perfil de Requisitos Configurado: T - UF: SP");

  drv_->textos.clear();
  aac.IdentPAF().VersaoER = "01.10";
  aac.SalvarArquivo();
  ecf_.PafMF_RelParametrosConfiguracao(nullptr, 1);
  std::string t = drv_->textos.at(0);
  EXPECT_NE(t.find("Nome Comercial.........: "), std::string::npos);
  EXPECT_NE(t.find("ITEM 4: TROCO EM CARTÃO"), std::string::npos);
  ecf_.Desativar();
  ecf_.SetAAC(nullptr);
}

TEST_F(MenuPAF, EverySavedFileEndsWithAnAcceptedEAD) {
  ecf_.Ativar();
  fiscal::paf::TOrviEAD ead;
  ead.OnGetChavePublica = [](std::string& k) { k = fiscal::paf::testing::Chaves().publica; };
  ecf_.PafMF_LMFC_Espelho(1, 3, Arq("lmfc.txt"));
  ecf_.PafMF_MFD_Espelho(1, 9, Arq("espelho.txt"));
  ecf_.PafMF_MFD_Cotepe1704(sys::EncodeDate(2026, 3, 1), sys::EncodeDate(2026, 3, 9), Arq("cotepe.txt"));
  ecf_.GerarNotaGaucha(sys::EncodeDate(2026, 3, 1), sys::EncodeDate(2026, 3, 9), Arq("gaucha.txt"));
  for (const char* n : {"lmfc.txt", "espelho.txt", "cotepe.txt", "gaucha.txt"}) {
    EXPECT_TRUE(ead.VerificarEADArquivo(Arq(n))) << n;
    EXPECT_EQ(ead.LeEADArquivo(Arq(n)).substr(0, 3), "EAD") << n;
  }
  std::ifstream lmfc(Arq("lmfc.txt"));
  std::string primeira;
  std::getline(lmfc, primeira);
  EXPECT_EQ(primeira, "LEITURA DA MEMORIA FISCAL\r");

  // A binary image keeps its bytes; its signature goes to the .TXT beside it.
  ecf_.PafMF_ArqMFD_Binario(Arq("mfd.bin"), sys::EncodeDate(2026, 3, 1), 0, true);
  std::ifstream txt(Arq("mfd.TXT"));
  std::string linha;
  std::getline(txt, linha);
  ASSERT_EQ(linha.substr(0, 3), "EAD");
  std::ifstream bin(Arq("mfd.bin"), std::ios::binary);
  EXPECT_TRUE(ead.VerificarEAD(bin, linha.substr(3, 256)));
  EXPECT_EQ(fs::file_size(Arq("mfd.bin")), 4u);
}

}  // namespace
}  // namespace devices::ecf
