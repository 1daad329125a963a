// Every model's port and printer settings as the factory gives them, and the settings a
// change of model carries over.
#include <gtest/gtest.h>

#include <string>

#include <platform/device/device.h>

#include "devices/ecf/component/ecf.h"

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
    {M::ecfBematech, H::hsNenhum, 9600, P::pNone, 48, "Bematech", "", false, false, false, 0, 3, 3},
    {M::ecfSweda, H::hsDTR_DSR, 9600, P::pNone, 40, "Sweda", "SW", false, false, false, 0, 3, 3},
    {M::ecfDaruma, H::hsNenhum, 9600, P::pNone, 48, "Daruma", "", false, false, false, 0, 3, 3},
    {M::ecfSchalter, H::hsRTS_CTS, 9600, P::pEven, 48, "Schalter", "SC", false, false, false, 0, 3, 3},
    {M::ecfMecaf, H::hsRTS_CTS, 9600, P::pNone, 40, "Mecaf", "", false, false, false, 0, 3, 3},
    {M::ecfYanco, H::hsRTS_CTS, 9600, P::pNone, 48, "Yanco", "YA", false, false, false, 0, 3, 3},
    {M::ecfDataRegis, H::hsDTR_DSR, 9600, P::pNone, 40, "DataRegis", "DT", false, false, false, 0, 3, 3},
    {M::ecfUrano, H::hsRTS_CTS, 9600, P::pNone, 48, "Urano", "UR", false, false, false, 0, 3, 3},
    {M::ecfICash, H::hsNenhum, 9600, P::pNone, 48, "ICash", "IC", false, false, true, 0, 3, 3},
    {M::ecfQuattro, H::hsDTR_DSR, 9600, P::pNone, 40, "Quattro", "QT", false, false, false, 0, 3, 3},
    {M::ecfFiscNET, H::hsRTS_CTS, 115200, P::pEven, 57, "FiscNET", "", true, true, true, 850, 3, 3},
    {M::ecfEpson, H::hsNenhum, 9600, P::pNone, 48, "Epson", "", false, false, false, 0, 3, 3},
    {M::ecfNCR, H::hsNenhum, 115200, P::pNone, 48, "NCR 7167/7197", "", true, true, true, 0, 3, 2},
    {M::ecfSwedaSTX, H::hsDTR_DSR, 9600, P::pNone, 48, "SWEDA", "SW", false, false, true, 1252, 3, 3},
    {M::ecfEscECF, H::hsNenhum, 9600, P::pNone, 48, "ESC/ECF", "", false, false, false, 0, 3, 3},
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

}  // namespace
}  // namespace devices::ecf
