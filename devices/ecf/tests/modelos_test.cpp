// Every model's port and printer settings as the factory gives them, and the settings a
// change of model carries over.
#include <gtest/gtest.h>

#include <string>

#include <platform/device/device.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/emulated/ecfvirtual.h"

namespace devices::ecf {
namespace {

namespace dev = platform::device;
using M = TOrviECFModelo;
using H = dev::THandShake;
using P = dev::TParity;

struct Linha {
  M modelo;
  H handShake;
  int baud;
  P paridade;
  int colunas;
  const char* modeloStr;
  const char* rfdid;
  bool mfd, termica, consumidorRodape;
  int paginaDeCodigo, decimaisQtd, decimaisPreco;
};

// The values each model had when its settings were still written case by case.
const Linha kLinhas[] = {
    {M::ecfNenhum, H::hsNenhum, 9600, P::pNone, 48, "Não Definido", "", false, false, false, 0, 3, 3},
    {M::ecfBematech, H::hsRTS_CTS, 9600, P::pNone, 48, "Bematech", "BE", false, false, true, 850, 3, 3},
    {M::ecfSweda, H::hsDTR_DSR, 9600, P::pNone, 40, "Sweda", "SW", false, false, false, 0, 3, 3},
    {M::ecfDaruma, H::hsRTS_CTS, 9600, P::pNone, 48, "Daruma", "DR", false, false, true, 28591, 3, 3},
    {M::ecfSchalter, H::hsRTS_CTS, 9600, P::pEven, 48, "Schalter", "SC", false, false, false, 0, 3, 3},
    {M::ecfMecaf, H::hsRTS_CTS, 9600, P::pNone, 40, "Mecaf", "", false, false, false, 0, 3, 3},
    {M::ecfYanco, H::hsRTS_CTS, 9600, P::pNone, 48, "Yanco", "YA", false, false, false, 0, 3, 3},
    {M::ecfDataRegis, H::hsDTR_DSR, 9600, P::pNone, 40, "DataRegis", "DT", false, false, false, 0, 3, 3},
    {M::ecfUrano, H::hsRTS_CTS, 9600, P::pNone, 48, "Urano", "UR", false, false, false, 0, 3, 3},
    {M::ecfICash, H::hsNenhum, 9600, P::pNone, 48, "ICash", "IC", false, false, true, 0, 3, 3},
    {M::ecfQuattro, H::hsDTR_DSR, 9600, P::pNone, 40, "Quattro", "QT", false, false, false, 0, 3, 3},
    {M::ecfFiscNET, H::hsRTS_CTS, 115200, P::pEven, 57, "FiscNET", "", true, true, true, 850, 3, 3},
    {M::ecfEpson, H::hsDTR_DSR, 38400, P::pNone, -1, "Epson", "EP", true, true, true, 850, 3, 3},
    {M::ecfNCR, H::hsNenhum, 115200, P::pNone, 48, "NCR 7167/7197", "", true, true, true, 0, 3, 2},
    {M::ecfSwedaSTX, H::hsDTR_DSR, 9600, P::pNone, 48, "SWEDA", "SW", false, false, true, 1252, 3, 3},
    {M::ecfEscECF, H::hsDTR_DSR, 9600, P::pNone, 48, "EscECF", "", true, true, true, 1252, 3, 3},
    {M::ecfECFVirtual, H::hsNenhum, 9600, P::pNone, 48, "ECF Virtual", "", false, false, false, 0, 3, 3},
};

class ModeloRow : public ::testing::TestWithParam<Linha> {};

TEST_P(ModeloRow, FactoryGivesTheModelsSettings) {
  const Linha& l = GetParam();
  dev::TOrviDevice device;
  // A port left on other values shows that the row sets every one of them.
  device.SetBaud(4800);
  device.SetParity(P::pOdd);
  device.SetHandShake(H::hsXON_XOFF);
  auto d = TOrviECF::CriaDriver(l.modelo, &device);
  EXPECT_EQ(device.HandShake(), l.handShake);
  EXPECT_EQ(device.Baud(), l.baud);
  EXPECT_EQ(device.Parity(), l.paridade);
  EXPECT_EQ(d->Colunas(), l.colunas);
  EXPECT_EQ(d->ModeloStr(), l.modeloStr);
  EXPECT_EQ(d->RFDID(), l.rfdid);
  EXPECT_EQ(d->MFD(), l.mfd);
  EXPECT_EQ(d->Termica(), l.termica);
  EXPECT_EQ(d->IdentificaConsumidorRodape(), l.consumidorRodape);
  EXPECT_EQ(d->PaginaDeCodigo, l.paginaDeCodigo);
  EXPECT_EQ(d->DecimaisQtd(), l.decimaisQtd);
  EXPECT_EQ(d->DecimaisPreco(), l.decimaisPreco);
}

INSTANTIATE_TEST_SUITE_P(Modelos, ModeloRow, ::testing::ValuesIn(kLinhas), [](const auto& info) {
  std::string n;
  for (char c : std::string(info.param.modeloStr))
    if (std::isalnum(static_cast<unsigned char>(c))) n += c;
  return n.empty() ? std::string("Nenhum") : n;
});


struct MensagensNulas : TOrviECFMensagens {
  bool Pergunta(const std::string&) override { return false; }
  void Erro(const std::string&) override {}
};

TEST(TrocaDeModelo, EverySettingSurvivesAndTheRestStartsFromTheNewDefaults) {
  TOrviECFVirtual virtual_;
  TOrviECF ecf;
  ecf.SetECFVirtual(&virtual_);
  ecf.SetModelo(M::ecfSweda);
  TOrviECFClass& a = ecf.ECF();
  int chamadas = 0;
  MensagensNulas mensagens;
  a.Retentar = false;
  a.ControlePorta = true;
  a.BloqueiaMouseTeclado = false;
  a.ExibeMensagem = false;
  a.TempoInicioMsg = 7;
  a.IntervaloAposComando = 250;
  a.MsgAguarde = "espere %d";
  a.MsgTrabalhando = "ocupada";
  a.MsgRelatorio = "via %s %d";
  a.PausaRelatorio = 9;
  a.LinhasEntreCupons = 2;
  a.MaxLinhasBuffer = 20;
  a.MsgPoucoPapel = -1;
  a.DescricaoGrande = true;
  a.ArredondaPorQtd = true;
  a.ArredondaItemMFD = true;
  a.IgnorarTagsFormatacao = true;
  a.ArqLOG = "/tmp/ecf-troca.log";
  a.Contribuinte.RazaoSocial = "MERCADO BOM PRECO LTDA";
  a.Contribuinte.CodigoMunicipio = "3509502";
  a.ChaveMFD1 = std::string(256, 'A');
  a.ChaveMFD2 = std::string(256, 'B');
  a.FormMsgColor = platform::ui::clWindowText;
  a.FormMsgFonte.name = "Courier";
  a.FormMsgFonte.size = 14;
  a.OnMsgAguarde = [&](const std::string&) { ++chamadas; };
  a.OnAguardandoRespostaChange = [&] { chamadas += 10; };
  a.OnMsgPoucoPapel = [&] { chamadas += 100; };
  a.OnMsgRetentar = [&](const std::string&, const std::string&, bool&) { chamadas += 1000; };
  a.OnGravarLog = [&](const std::string&, bool&) { chamadas += 10000; };
  a.Mensagens = &mensagens;
  a.SetTimeOut(11);
  a.SetDecimaisPreco(2);
  a.SetDecimaisQtd(1);
  ecf.SetOperador("Joana");
  // Settings of the old driver alone.
  a.MsgPausaRelatorio = "outra";
  a.IgnorarErroSemPapel = true;
  a.FormMsgControla = false;
  a.OnErrorSemPapel = [] {};
  a.OnChequeEstado = [](TOrviECFCHQEstado, bool&) {};

  // The virtual printer's driver, lent by the linked one, comes last: it has no port to keep the time-out.
  for (M destino : {M::ecfFiscNET, M::ecfBematech, M::ecfNaoFiscal, M::ecfNenhum, M::ecfECFVirtual}) {
    SCOPED_TRACE(static_cast<int>(destino));
    ecf.SetModelo(destino);
    TOrviECFClass& n = ecf.ECF();
    EXPECT_FALSE(n.Retentar);
    EXPECT_TRUE(n.ControlePorta);
    EXPECT_FALSE(n.BloqueiaMouseTeclado);
    EXPECT_FALSE(n.ExibeMensagem);
    EXPECT_EQ(n.TempoInicioMsg, 7);
    EXPECT_EQ(n.IntervaloAposComando, 250);
    EXPECT_EQ(n.MsgAguarde, "espere %d");
    EXPECT_EQ(n.MsgTrabalhando, "ocupada");
    EXPECT_EQ(n.MsgRelatorio, "via %s %d");
    EXPECT_EQ(n.PausaRelatorio, 9);
    EXPECT_EQ(n.LinhasEntreCupons, 2);
    EXPECT_EQ(n.MaxLinhasBuffer, 20);
    EXPECT_EQ(n.MsgPoucoPapel, -1);
    EXPECT_TRUE(n.DescricaoGrande);
    EXPECT_TRUE(n.ArredondaPorQtd);
    EXPECT_TRUE(n.ArredondaItemMFD);
    EXPECT_TRUE(n.IgnorarTagsFormatacao);
    EXPECT_EQ(n.ArqLOG, "/tmp/ecf-troca.log");
    EXPECT_EQ(n.Contribuinte.RazaoSocial, "MERCADO BOM PRECO LTDA");
    EXPECT_EQ(n.Contribuinte.CodigoMunicipio, "3509502");
    EXPECT_EQ(n.ChaveMFD1, std::string(256, 'A'));
    EXPECT_EQ(n.ChaveMFD2, std::string(256, 'B'));
    EXPECT_EQ(n.FormMsgColor, platform::ui::clWindowText);
    EXPECT_EQ(n.FormMsgFonte.name, "Courier");
    EXPECT_EQ(n.FormMsgFonte.size, 14);
    EXPECT_EQ(n.Mensagens, &mensagens);
    if (n.Device()) {
      EXPECT_EQ(n.TimeOut(), 11);
    }
    EXPECT_EQ(n.DecimaisPreco(), 2);
    EXPECT_EQ(n.DecimaisQtd(), 1);
    EXPECT_EQ(n.Operador, "Joana");
    chamadas = 0;
    bool r = false, t = false;
    ASSERT_TRUE(n.OnMsgAguarde && n.OnAguardandoRespostaChange && n.OnMsgPoucoPapel && n.OnMsgRetentar &&
                n.OnGravarLog);
    n.OnMsgAguarde("");
    n.OnAguardandoRespostaChange();
    n.OnMsgPoucoPapel();
    n.OnMsgRetentar("", "", r);
    n.OnGravarLog("", t);
    EXPECT_EQ(chamadas, 11111);
    EXPECT_EQ(n.MsgPausaRelatorio, "Destaque a %dª via, <ENTER> proxima, %d seg.");
    EXPECT_FALSE(n.IgnorarErroSemPapel);
    EXPECT_TRUE(n.FormMsgControla);
    EXPECT_FALSE(n.OnErrorSemPapel);
    EXPECT_FALSE(n.OnChequeEstado);
  }
}

}  // namespace
}  // namespace devices::ecf
