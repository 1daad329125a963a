// FiscNET command and answer objects: the frame, the parameter encodings and the
// answer parsing, with no printer behind them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <platform/sys/datetime.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/driver/erros.h"
#include "devices/ecf/fiscnet/fiscnet.h"

namespace devices::ecf {
namespace {

TEST(FiscNETComando, FrameCountsUpToTheLastParameter) {
  TOrviECFFiscNETComando c;
  for (int i = 0; i < 7; ++i) c.SetNomeComando("LeInteiro");
  c.AddParamString("NomeInteiro", "COO");
  EXPECT_EQ(c.Comando(), "{7;LeInteiro;NomeInteiro=\"COO\";30}");
  // No parameters: two ";" in a row; an empty string parameter is left out.
  c.SetNomeComando("  EmiteLeituraX ");
  c.AddParamString("Destino", "");
  EXPECT_EQ(c.Comando(), "{8;EmiteLeituraX;;17}");
  c.TimeOut = 30;
  c.SetNomeComando("LeTexto");
  EXPECT_EQ(c.TimeOut, 0);
}

TEST(FiscNETComando, CounterRunsFrom1To250AndBack) {
  TOrviECFFiscNETComando c;
  c.SetNomeComando("A");
  EXPECT_EQ(c.Cont(), 1);
  for (int i = 1; i < 250; ++i) c.SetNomeComando("A");
  EXPECT_EQ(c.Cont(), 250);
  c.SetNomeComando("A");
  EXPECT_EQ(c.Cont(), 1);
}

TEST(FiscNETComando, EncodesEachKind) {
  struct Caso {
    std::string valor, esperado;
  };
  const std::vector<Caso> textos = {
      {"a\"b", "T=\"a\\\"b\""},
      {"a\\b", "T=\"a\\\\b\""},
      {"a\r\nb", "T=\"a\\x0D\\x0Ab\""},
      {std::string("p\xE7o"), "T=\"p\\xE7o\""},
      {"\\x41", "T=\"\\x41\""},  // an escape the caller wrote stays one
  };
  for (const Caso& k : textos) {
    TOrviECFFiscNETComando c;
    c.SetNomeComando("C");
    c.AddParamString("T", k.valor);
    ASSERT_EQ(c.Params().size(), 1u);
    EXPECT_EQ(c.Params()[0], k.esperado) << k.valor;
  }
  TOrviECFFiscNETComando c;
  c.SetNomeComando("C");
  c.AddParamDouble("R", 3.14159);
  c.AddParamDouble("R", 2);
  c.AddParamDouble("R", 1.5);
  c.AddParamDouble("R", -0.99);
  c.AddParamInteger("I", -12);
  c.AddParamBool("B", true);
  c.AddParamBool("B", false);
  const TDateTime t = platform::sys::EncodeDateTime(2026, 3, 1, 8, 5, 9);
  c.AddParamDateTime("D", 'D', t);
  c.AddParamDateTime("H", 'H', t);
  EXPECT_EQ(c.Params(), (std::vector<std::string>{"R=3,1416", "R=2", "R=1,5", "R=-0,99", "I=-12", "B=t", "B=f",
                                                  "D=#01/03/2026#", "H=#08:05:09#"}));
}

TEST(FiscNETResposta, ParsesNamedValues) {
  TOrviECFFiscNETResposta r;
  r.SetResposta("{12;0;ValorTexto=\"di\\\"z \\x41\" ValorData=#01/03/2026# ValorInteiro=5;60}");
  EXPECT_EQ(r.Cont(), 12);
  EXPECT_EQ(r.CodRetorno(), 0);
  EXPECT_EQ(r.Tamanho(), 60);
  EXPECT_EQ(r.Params(), (std::vector<std::string>{"ValorTexto=di\"z A", "ValorData=01/03/2026", "ValorInteiro=5"}));
  EXPECT_EQ(r.Valor("valortexto"), "di\"z A");
  EXPECT_EQ(r.Valor("Ausente"), "");
  r.SetResposta("{3;0;;5}");
  EXPECT_TRUE(r.Params().empty());
  EXPECT_THROW(r.SetResposta("{x;0;;5}"), EOrviECFErro);
  try {
    r.SetResposta("{3;zz;;5}");
    ADD_FAILURE();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Cod.Retorno inválido");
  }
  r.SetResposta("");
  EXPECT_TRUE(r.Params().empty());
}

TEST(FiscNET, RefusesAPortThatIsNotSerial) {
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfFiscNET);
  ecf.Device().SetPorta(::testing::TempDir() + "fiscnet_saida.txt");
  try {
    ecf.Ativar();
    ADD_FAILURE();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "A impressora: FiscNET requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)");
  }
  EXPECT_FALSE(ecf.Ativo());
}

TEST(FiscNET, CleansPrinterTextToItsRulerWidth) {
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfFiscNET);
  auto& d = dynamic_cast<TOrviECFFiscNET&>(ecf.ECF());
  const std::string regua(40, '-');
  EXPECT_EQ(d.LimpaTextoImpressao("\x1B" "E1" "AB\x1B" "E0" "\n" + regua + "\n" + std::string(45, 'x')),
            "AB\n" + regua + "\n" + std::string(40, 'x') + "\n" + std::string(5, 'x') + "\n");
}

}  // namespace
}  // namespace devices::ecf
