// FiscNET command and answer objects: the frame, the parameter encodings and the
// answer parsing, with no printer behind them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <platform/device/ptypeer.h>
#include <platform/device/simpeer.h>
#include <platform/sys/datetime.h>

#include <chrono>
#include <memory>
#include <thread>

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

// A FiscNET printer on a pseudo-terminal: each exchange is scripted as the command the
// driver must send and the printer's answer, numbered as the counter runs.
class Impressora {
 public:
  explicit Impressora(const std::string& versao = "01.00.02")
      : peer_(std::make_shared<platform::device::TSimulatedPeer>()), pty_(peer_) {
    Ok("LeTexto", "NomeTexto=\"VersaoSW\"", "ValorTexto=\"" + versao + "\"");
    Ok("LeTexto", "NomeTexto=\"TextoLivre\"", "");
    Ok("LeTexto", "NomeTexto=\"Marca\"", "ValorTexto=\"ELGIN\"");
    Ok("LeTexto", "NomeTexto=\"Modelo\"", "ValorTexto=\"FIT\"");
    Ok("LeInteiro", "NomeInteiro=\"EstadoFiscal\"", "ValorInteiro=1");
    Ok("LeInteiro", "NomeInteiro=\"Indicadores\"", "ValorInteiro=0");
  }
  ~Impressora() { ecf.Desativar(); }
  static std::string Quadro(int cont, const std::string& nome, const std::string& params) {
    std::string corpo = "{" + std::to_string(cont) + ";" + nome + ";" + params;
    std::string aparado = corpo;
    while (!aparado.empty() && aparado.back() == ' ') aparado.pop_back();
    return corpo + ";" + std::to_string(aparado.size()) + "}";
  }
  void Ok(const std::string& cmd, const std::string& params, const std::string& resposta) {
    Troca(cmd, params, 0, resposta);
  }
  void Erro(const std::string& cmd, const std::string& params, int codigo, const std::string& nomeErro) {
    Troca(cmd, params, codigo, "NomeErro=\"" + nomeErro + "\" Circunstancia=\"-\"");
  }
  void Troca(const std::string& cmd, const std::string& params, int codigo, const std::string& resposta) {
    ++cont_;
    peer_->Expect(Quadro(cont_, cmd, params));
    peer_->Answer(Quadro(cont_, std::to_string(codigo), resposta));
  }
  void Ativa() {
    ecf.SetModelo(TOrviECFModelo::ecfFiscNET);
    ecf.Device().SetPorta(pty_.SlavePath());
    ecf.Device().SetParity(platform::device::TParity::pNone);  // a pseudo-terminal keeps none with RTS/CTS
    ecf.ECF().Retentar = false;
    ecf.ECF().IntervaloAposComando = 0;
    ecf.ECF().SetTimeOut(1);
    ecf.Ativar();
  }
  void Fim() {
    for (int i = 0; i < 100 && !peer_->ScriptDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(peer_->Mismatches().empty());
    EXPECT_TRUE(peer_->ScriptDone());
  }
  TOrviECFFiscNET& Driver() { return dynamic_cast<TOrviECFFiscNET&>(ecf.ECF()); }
  TOrviECF ecf;

 private:
  std::shared_ptr<platform::device::TSimulatedPeer> peer_;
  platform::device::TPtyPeer pty_;
  int cont_ = 0;
};

std::string Cod(const char* nome, int c) { return std::string(nome) + "=" + std::to_string(c); }

// Rates at codes 0, 1 and 5: the others answer "not loaded" and are skipped.
void RoteiroAliquotas(Impressora& p) {
  for (int c = 0; c <= 15; ++c) {
    if (c == 0)
      p.Ok("LeAliquota", Cod("CodAliquotaProgramavel", c),
           "CodAliquotaProgramavel=0 AliquotaICMS=t PercentualAliquota=18,00");
    else if (c == 1)
      p.Ok("LeAliquota", Cod("CodAliquotaProgramavel", c),
           "CodAliquotaProgramavel=1 AliquotaICMS=t PercentualAliquota=7");
    else if (c == 5)
      p.Ok("LeAliquota", Cod("CodAliquotaProgramavel", c),
           "CodAliquotaProgramavel=5 AliquotaICMS=f PercentualAliquota=2.5");
    else
      p.Erro("LeAliquota", Cod("CodAliquotaProgramavel", c), 8040, "ErroCMDAliquotaNaoCarregada");
  }
}

TEST(FiscNETTabelas, RatesSkipTheCodesNotLoadedAndMapTaxCodes) {
  Impressora p;
  RoteiroAliquotas(p);
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaValorAliquota[0]\"", "ValorMoeda=\"1.234,50\"");
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaValorAliquota[1]\"", "ValorMoeda=\"0,00\"");
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaValorAliquota[5]\"", "ValorMoeda=\"10,00\"");
  p.Ativa();
  TOrviECFAliquotas& a = p.ecf.ECF().Aliquotas();
  ASSERT_EQ(a.Count(), 3);
  EXPECT_EQ(a[0]->Indice, "0");
  EXPECT_EQ(a[1]->Indice, "1");
  EXPECT_EQ(a[2]->Indice, "5");
  EXPECT_DOUBLE_EQ(a[0]->Aliquota, 18.0);
  EXPECT_DOUBLE_EQ(a[2]->Aliquota, 2.5);
  EXPECT_EQ(a[0]->Tipo(), 'T');
  EXPECT_EQ(a[2]->Tipo(), 'S');
  p.ecf.ECF().LerTotaisAliquota();
  EXPECT_DOUBLE_EQ(a[0]->Total, 1234.5);
  EXPECT_DOUBLE_EQ(a[2]->Total, 10.0);
  struct Caso {
    std::string texto, esperado;
  };
  for (const Caso& k : std::vector<Caso>{{"T01", "1"}, {"F1", "-2"}, {"NS1", "-13"}, {"I1", "-3"}, {"FS1", "-11"}}) {
    std::string t = k.texto;
    p.Driver().AchaICMSAliquota(t);
    EXPECT_EQ(t, k.esperado) << k.texto;
  }
  std::string ruim = "Txy";
  EXPECT_THROW(p.Driver().AchaICMSAliquota(ruim), EOrviECFCMDInvalido);
  p.Fim();
}

// A failure in the middle leaves the payment table not loaded; the next use loads it
// again. A printer numbering its day totals from 01 answers the probe of 00 with 11017.
TEST(FiscNETTabelas, PaymentTableReloadsAfterAFailureAndProbesTheTotalsBase) {
  Impressora p;
  p.Ok("LeMeioPagamento", Cod("CodMeioPagamentoProgram", -2),
       "CodMeioPagamentoProgram=-2 NomeMeioPagamento=\"Dinheiro\" PermiteVinculado=f");
  p.Erro("LeMeioPagamento", Cod("CodMeioPagamentoProgram", 0), 1, "ErroProtFalhaComunicacao");
  p.Ok("LeMeioPagamento", Cod("CodMeioPagamentoProgram", -2),
       "CodMeioPagamentoProgram=-2 NomeMeioPagamento=\"Dinheiro\" PermiteVinculado=f");
  p.Ok("LeMeioPagamento", Cod("CodMeioPagamentoProgram", 0),
       "CodMeioPagamentoProgram=0 NomeMeioPagamento=\"Cartao\" PermiteVinculado=t");
  for (int c = 1; c <= 14; ++c)
    p.Erro("LeMeioPagamento", Cod("CodMeioPagamentoProgram", c), 8035, "ErroCMDFormaPagamentoIndefinida");
  p.Erro("LeMoeda", "NomeDadoMonetario=\"TotalDiaMeioPagamento[00]\"", 11017, "ErroProtNomeRegistrador");
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaMeioPagamento[01]\"", "ValorMoeda=\"5,00\"");
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaDinheiro\"", "ValorMoeda=\"100,00\"");
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaMeioPagamento[01]\"", "ValorMoeda=\"5,00\"");
  p.Ativa();
  p.Driver().CarregaFormasPagamento();
  EXPECT_EQ(p.ecf.ECF().FormasPagamento().Count(), 2);  // loaded again on this use
  TOrviECFFormasPagamento& f = p.ecf.ECF().FormasPagamento();
  EXPECT_EQ(f[0]->Indice, "-2");
  EXPECT_FALSE(f[0]->PermiteVinculado);
  EXPECT_TRUE(f[1]->PermiteVinculado);
  p.ecf.ECF().LerTotaisFormaPagamento();
  EXPECT_DOUBLE_EQ(f[0]->Total, 100.0);
  EXPECT_DOUBLE_EQ(f[1]->Total, 5.0);
  p.Fim();
}

// The probe of the day-total base gives up after 16 indexes with the printer's error.
TEST(FiscNETTabelas, TotalsBaseProbeIsBounded) {
  Impressora p;
  for (int c = 0; c <= 14; ++c) p.Erro("LeNaoFiscal", Cod("CodNaoFiscal", c), 8050, "ErroCMDNaoFiscalIndefinido");
  for (int i = 0; i < 16; ++i) {
    std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    p.Erro("LeMoeda", "NomeDadoMonetario=\"TotalDiaNaoFiscal[" + n + "]\"", 11017, "ErroProtNomeRegistrador");
  }
  p.Ativa();
  try {
    p.ecf.ECF().LerTotaisComprovanteNaoFiscal();
    ADD_FAILURE();
  } catch (const EOrviECFSemResposta& e) {
    EXPECT_NE(std::string(e.what()).find("11017"), std::string::npos);
  }
  p.Fim();
}

TEST(FiscNETTabelas, LastZFromThe468CharacterText) {
  Impressora p;
  p.Ok("LeAliquota", Cod("CodAliquotaProgramavel", 0), "CodAliquotaProgramavel=0 AliquotaICMS=t PercentualAliquota=18");
  for (int c = 1; c <= 15; ++c)
    p.Erro("LeAliquota", Cod("CodAliquotaProgramavel", c), 8040, "ErroCMDAliquotaNaoCarregada");
  for (int c = 0; c <= 14; ++c) p.Erro("LeNaoFiscal", Cod("CodNaoFiscal", c), 8050, "ErroCMDNaoFiscalIndefinido");
  p.Ok("LeInteiro", "NomeInteiro=\"CRZ\"", "ValorInteiro=12");
  p.Ok("LeInteiro", "NomeInteiro=\"CRO\"", "ValorInteiro=2");
  p.Ok("LeInteiro", "NomeInteiro=\"CRZ\"", "ValorInteiro=12");
  p.Ok("LeData", "NomeData=\"DataReducao[12]\"", "ValorData=#27/12/2026#");
  p.Erro("LeHora", "NomeHora=\"HoraReducao[12]\"", 11000, "ErroProtNomeRegistrador");
  p.Ok("LeMoeda", "NomeDadoMonetario=\"VendaBrutaReducao[12]\"", "ValorMoeda=\"1,00\"");
  auto campo = [](long long v, std::size_t n) {
    std::string s = std::to_string(v);
    return std::string(n - s.size(), '0') + s;
  };
  std::string z = "00" + campo(123456789, 18) + campo(150, 14) + campo(250, 14) + std::string(14, '0') +
                  campo(100, 14) + campo(20000, 14) + std::string(64, '0') + campo(18000, 14);
  z += std::string(394 - z.size(), '0') + campo(300, 14) + campo(400, 14) + campo(500, 14);
  z += std::string(450 - z.size(), '0') + campo(4321, 6) + "000000" + "271226";
  ASSERT_EQ(z.size(), 468u);
  p.Ok("LeTexto", "NomeTexto=\"DadosUltimaReducaoZ\"", "ValorTexto=\"" + z + "  \"");
  p.Ativa();
  p.ecf.ECF().GetDadosUltimaReducaoZ();
  const TOrviECFDadosRZ& d = p.ecf.ECF().DadosReducaoZClass();
  EXPECT_EQ(d.CRZ, 12);
  EXPECT_EQ(d.CRO, 2);
  EXPECT_DOUBLE_EQ(d.ValorGrandeTotal, 1234567.89);
  EXPECT_DOUBLE_EQ(d.CancelamentoICMS, 1.5);
  EXPECT_DOUBLE_EQ(d.DescontoICMS, 2.5);
  EXPECT_DOUBLE_EQ(d.AcrescimoICMS, 1.0);
  EXPECT_DOUBLE_EQ(d.ValorVendaBruta, 200.0);
  EXPECT_DOUBLE_EQ(d.VendaLiquida, 196.0);
  EXPECT_DOUBLE_EQ(d.SubstituicaoTributariaICMS, 3.0);
  EXPECT_DOUBLE_EQ(d.IsentoICMS, 4.0);
  EXPECT_DOUBLE_EQ(d.NaoTributadoICMS, 5.0);
  EXPECT_EQ(d.COO, 4321);
  EXPECT_EQ(d.DataDoMovimento(), platform::sys::EncodeDate(2026, 12, 27));
  ASSERT_EQ(d.TodasAliquotas().Count(), 1);
  EXPECT_DOUBLE_EQ(d.TodasAliquotas()[0]->Total, 180.0);
  p.Fim();
}

// Type "s" programs an ISS rate, any other letter an ICMS one; the loaded table gains it.
// Reports read CER[index], non-fiscal receipts CON[two digits]; firmware 01.00.01 lacks
// the summer-time indicator and reads it as off.
TEST(FiscNETTabelas, ProgrammingCountersAndOldFirmware) {
  Impressora p("01.00.01");
  RoteiroAliquotas(p);
  p.Ok("DefineAliquota",
       "AliquotaICMS=f CodAliquotaProgramavel=7 DescricaoAliquota=\"ISS: 2,5%\" PercentualAliquota=2,5",
       "CodAliquotaProgramavel=7");
  p.Ok("DefineAliquota",
       "AliquotaICMS=t CodAliquotaProgramavel=-1 DescricaoAliquota=\"ICMS: 12%\" PercentualAliquota=12",
       "CodAliquotaProgramavel=8");
  p.Ok("LeGerencial", Cod("CodGerencial", 0), "CodGerencial=3 NomeGerencial=\"TEF\"");
  for (int c = 1; c <= 19; ++c) p.Erro("LeGerencial", Cod("CodGerencial", c), 8060, "ErroCMDGerencialNaoDefinido");
  p.Ok("LeInteiro", "NomeInteiro=\"CER[3]\"", "ValorInteiro=4");
  for (int c = 0; c <= 14; ++c) {
    if (c == 3)
      p.Ok("LeNaoFiscal", Cod("CodNaoFiscal", c), "CodNaoFiscal=3 NomeNaoFiscal=\"SANGRIA\"");
    else
      p.Erro("LeNaoFiscal", Cod("CodNaoFiscal", c), 8050, "ErroCMDNaoFiscalIndefinido");
  }
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaNaoFiscal[00]\"", "ValorMoeda=\"0,00\"");
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaNaoFiscal[00]\"", "ValorMoeda=\"7,00\"");
  p.Ok("LeInteiro", "NomeInteiro=\"CON[00]\"", "ValorInteiro=2");
  p.Erro("LeIndicador", "NomeIndicador=\"HorarioVerao\"", 8000, "ErroCMDIndicadorInexistente");
  p.Ativa();
  TOrviECFClass& d = p.ecf.ECF();
  d.Aliquotas();
  d.ProgramaAliquota(2.5, 's', "7");
  d.ProgramaAliquota(12, 'x', "");
  ASSERT_EQ(d.Aliquotas().Count(), 5);
  EXPECT_EQ(d.Aliquotas()[3]->Indice, "7");
  EXPECT_EQ(d.Aliquotas()[3]->Tipo(), 'S');
  EXPECT_EQ(d.Aliquotas()[4]->Tipo(), 'T');
  d.LerTotaisRelatoriosGerenciais();
  EXPECT_EQ(d.RelatoriosGerenciais()[0]->Contador, 4);
  d.LerTotaisComprovanteNaoFiscal();
  EXPECT_DOUBLE_EQ(d.ComprovantesNaoFiscais()[0]->Total, 7.0);
  EXPECT_EQ(d.ComprovantesNaoFiscais()[0]->Contador, 2);
  EXPECT_FALSE(d.GetHorarioVerao());
  p.Fim();
}

}  // namespace
}  // namespace devices::ecf
