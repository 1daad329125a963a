/*
 * Checks how the component and its model driver fit together: choosing a model creates a driver
 * and sets up the device, and changing it carries the shared settings across. Activation is played
 * against a scripted peer on a pseudo-terminal, so the driver's start-up exchanges must come in
 * the scripted order. The last test swaps in a small driver with fixed answers and reads the text
 * that the component's test dialog shows.
 */
#include "devices/ecf/component/ecf.h"

#include <fstream>
#include <sstream>

#include <platform/device/ptypeer.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

namespace devices::ecf {
namespace {

namespace dev = platform::device;

TEST(Componente, ModelChangeKeepsTheCommonSettings) {
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfFiscNET);
  EXPECT_EQ(ecf.ECF().PaginaDeCodigo, 850);
  ecf.ECF().SetTimeOut(9);
  ecf.SetOperador("Maria");
  ecf.ECF().SetDecimaisPreco(2);
  ecf.ECF().ArqLOG = "/tmp/nao-usado.log";
  // The setter drops the "MD5:" label but keeps the space after it, so the value stored and
  // carried over is " ABCDEF".
  ecf.ECF().InfoRodapeCupom().SetMD5("MD5: ABCDEF");
  ecf.ECF().MsgPausaRelatorio = "outra pausa";
  ecf.SetModelo(TOrviECFModelo::ecfSwedaSTX);
  // Taken after the model change, because that replaces the driver object; a reference held from
  // before would no longer be the current driver.
  TOrviECFClass& d = ecf.ECF();
  EXPECT_EQ(d.ModeloStr(), "SWEDA");
  EXPECT_EQ(d.TimeOut(), 9);
  EXPECT_EQ(d.Operador, "Maria");
  EXPECT_EQ(d.DecimaisPreco(), 2);
  EXPECT_EQ(d.ArqLOG, "/tmp/nao-usado.log");
  EXPECT_EQ(d.InfoRodapeCupom().MD5(), " ABCDEF");
  // Code page and pause message belong to the driver: they take the new model's values (850
  // becomes 1252), even where the old text had been changed by the caller.
  EXPECT_EQ(d.PaginaDeCodigo, 1252);
  EXPECT_EQ(d.MsgPausaRelatorio, "Destaque a %dª via, <ENTER> proxima, %d seg.");
}

TEST(Componente, FactoryRows) {
  struct Caso {
    TOrviECFModelo m;
    const char* nome;
    const char* rfdid;
    int colunas;
    dev::THandShake hs;
  } casos[] = {{TOrviECFModelo::ecfSchalter, "Schalter", "SC", 48, dev::THandShake::hsRTS_CTS},
               {TOrviECFModelo::ecfMecaf, "Mecaf", "", 40, dev::THandShake::hsRTS_CTS},
               {TOrviECFModelo::ecfSweda, "Sweda", "SW", 40, dev::THandShake::hsDTR_DSR},
               {TOrviECFModelo::ecfDataRegis, "DataRegis", "DT", 40, dev::THandShake::hsDTR_DSR},
               {TOrviECFModelo::ecfUrano, "Urano", "UR", 48, dev::THandShake::hsRTS_CTS},
               {TOrviECFModelo::ecfYanco, "Yanco", "YA", 48, dev::THandShake::hsRTS_CTS},
               {TOrviECFModelo::ecfICash, "ICash", "IC", 48, dev::THandShake::hsNenhum},
               {TOrviECFModelo::ecfQuattro, "Quattro", "QT", 40, dev::THandShake::hsDTR_DSR},
               {TOrviECFModelo::ecfFiscNET, "FiscNET", "", 57, dev::THandShake::hsRTS_CTS},
               {TOrviECFModelo::ecfNCR, "NCR 7167/7197", "", 48, dev::THandShake::hsNenhum}};
  for (const auto& c : casos) {
    // A fresh component for each row, since settings carried over from a previous model would hide
    // what the model itself sets.
    TOrviECF ecf;
    ecf.SetModelo(c.m);
    EXPECT_EQ(ecf.ECF().ModeloStr(), c.nome);
    EXPECT_EQ(ecf.ECF().RFDID(), c.rfdid) << c.nome;
    EXPECT_EQ(ecf.ECF().Colunas(), c.colunas) << c.nome;
    EXPECT_EQ(ecf.Device().HandShake(), c.hs) << c.nome;
  }
  TOrviECF ncr;
  ncr.SetModelo(TOrviECFModelo::ecfNCR);
  EXPECT_EQ(ncr.Device().Baud(), 115200);
  // The factory's own value; a change of model then carries the old driver's over.
  EXPECT_EQ(TOrviECF::CriaDriver(TOrviECFModelo::ecfNCR, nullptr)->DecimaisPreco(), 2);
  EXPECT_EQ(ncr.ECF().DecimaisPreco(), 3);
  EXPECT_TRUE(ncr.ECF().MFD());
  EXPECT_TRUE(ncr.ECF().IdentificaConsumidorRodape());
  // The NCR driver sells; what it does not do still raises the not-implemented error.
  EXPECT_THROW(ncr.ECF().EstornaPagamento("01", "02", 1, ""), EOrviECFCMDInvalido);
}

TEST(Componente, ActivationAndState) {
  TOrviECF ecf;
  try {
    ecf.Ativar();
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Modelo não definido");
  }
  auto peer = std::make_shared<dev::TSimulatedPeer>();
  // The Sweda driver's start-up: model letter, version, then the state the component reads.
  std::string modelo(125, '0'), versao(30, '0');
  modelo.replace(0, 3, ".+C");
  modelo[6] = '1';
  modelo[124] = 'C';
  versao.replace(0, 3, ".+C");
  versao[6] = 'G';
  versao.replace(27, 3, "1.1");
  peer->Expect("\x1B.271}").Answer(modelo + "}").Expect("\x1B.27G}").Answer(versao + "}");
  // The state is asked for twice with the same answer, so the change event below must still fire
  // only once.
  peer->Expect("\x1B.28}").Answer(".+C000}").Expect("\x1B.28}").Answer(".+C000}");
  dev::TPtyPeer pty(peer);
  platform::sys::TempFolder dir("ecf-comp");
  ecf.SetModelo(TOrviECFModelo::ecfSweda);
  ecf.Device().SetPorta(pty.SlavePath());
  ecf.ECF().ArqLOG = dir.File("ecf.log");
  std::vector<std::pair<TOrviECFEstado, TOrviECFEstado>> mudancas;
  // The first argument is the state being left and the second the new one, which is why the first
  // entry begins at estNaoInicializada.
  ecf.OnChangeEstado = [&](TOrviECFEstado a, TOrviECFEstado b) { mudancas.emplace_back(a, b); };
  ecf.Ativar();
  EXPECT_TRUE(ecf.Ativo());
  EXPECT_TRUE(ecf.Device().Ativo());
  EXPECT_EQ(ecf.Estado(), TOrviECFEstado::estDesconhecido);
  ASSERT_EQ(mudancas.size(), 1u);  // once per change seen
  EXPECT_EQ(mudancas[0].first, TOrviECFEstado::estNaoInicializada);
  // Setting the current model again is accepted even while active; only a different model is
  // refused, since that would replace a driver in use.
  ecf.SetModelo(TOrviECFModelo::ecfSweda);  // the same model while active: nothing
  try {
    ecf.SetModelo(TOrviECFModelo::ecfMecaf);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Não é possível mudar o Modelo com o ECF Ativo");
  }
  ecf.Desativar();
  EXPECT_FALSE(ecf.Device().Ativo());
  // Read after deactivation and in binary mode, so that the \r\n line ends in the log can be
  // matched exactly.
  std::ifstream in(dir.File("ecf.log"), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("   estDesconhecido\r\n"), std::string::npos);
  EXPECT_NE(ss.str().find(" - Modelo: Sweda - Porta: "), std::string::npos);
  // Fails if a scripted exchange was left unplayed, which the checks on state alone would not
  // show.
  EXPECT_TRUE(peer->ScriptDone());
}

}  // namespace
}  // namespace devices::ecf

namespace devices::ecf {
namespace {

// Keeps the text of the last information message for the test and answers no to every question.
class Mensagens : public TOrviECFMensagens {
 public:
  std::string informado;
  bool Pergunta(const std::string&) override { return false; }
  void Erro(const std::string&) override {}
  void Informa(const std::string& texto) override { informado = texto; }
};

TEST(Componente, TestarDialogRestoresTheActiveFlag) {
  // Built on a null device, with overrides that return fixed values and send nothing, so no
  // printer is needed to fill in the report.
  class Identificada : public TOrviECFClass {
   public:
    Identificada() : TOrviECFClass(nullptr) { modeloStr_ = "Teste"; }
    std::string GetNumSerie() override { return "BE01"; }
    std::string GetNumVersao() override { return "01.00"; }
    TDateTime GetDataHora() override { return platform::sys::EncodeDateTime(2024, 5, 10, 9, 8, 7); }
  };
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfSweda);
  ecf.Device().SetPorta("/dev/null-nao-usada");
  // The replacement driver's own name, "Teste", appears in the report in place of the Sweda model
  // chosen earlier.
  ecf.UsaDriver(std::make_unique<Identificada>());
  Mensagens m;
  ecf.ECF().Mensagens = &m;
  EXPECT_TRUE(ecf.TestarDialog());
  // The component was inactive before the dialog, so it must be inactive again afterwards.
  EXPECT_FALSE(ecf.Ativo());
  // Columns and printer number are not overridden in Identificada; 48 and 001 come from the base
  // driver.
  EXPECT_EQ(m.informado, "Impressora: Teste\r\nVersão: 01.00\r\nColunas: 48\r\n\r\nNumero de Serie: BE01\r\n"
                         "Numero do ECF: 001\r\nData / Hora: 10/05/2024 09:08:07 ");
  // The driver points at the component's own bar-code settings instead of holding a copy, so a
  // change made on the component reaches the driver at once.
  EXPECT_EQ(ecf.ECF().ConfigBarras, &ecf.ConfigBarras);
}

}  // namespace
}  // namespace devices::ecf
