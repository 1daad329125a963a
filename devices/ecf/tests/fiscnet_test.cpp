// FiscNET command and answer objects: the frame, the parameter encodings and the
// answer parsing, with no printer behind them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <platform/device/ptypeer.h>
#include <platform/device/simpeer.h>
#include <platform/sys/datetime.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>

#include <platform/lib/library.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/driver/erros.h"
#include "devices/ecf/fiscnet/fiscnet.h"

namespace devices::ecf {
namespace {

// A frame is the counter, the name, the parameters and a size, and the size counts from the
// opening brace to the last character before its own semicolon. Seven namings put the counter at
// 7, and {7;LeInteiro;NomeInteiro="COO" is 3 + 10 + 12 + 5 = 30 characters.
TEST(FiscNETComando, FrameCountsUpToTheLastParameter) {
  TOrviECFFiscNETComando c;
  for (int i = 0; i < 7; ++i) c.SetNomeComando("LeInteiro");
  c.AddParamString("NomeInteiro", "COO");
  EXPECT_EQ(c.Comando(), "{7;LeInteiro;NomeInteiro=\"COO\";30}");
  // No parameters: two ";" in a row; an empty string parameter is left out.
  c.SetNomeComando("  EmiteLeituraX ");
  c.AddParamString("Destino", "");
  // The name is trimmed before it is framed. With no parameters the count ends at the semicolon
  // after the name: {8;EmiteLeituraX; is 17 characters.
  EXPECT_EQ(c.Comando(), "{8;EmiteLeituraX;;17}");
  c.TimeOut = 30;
  // Naming a command starts a new one and drops the previous one's time limit, so a limit has to
  // be set after the name.
  c.SetNomeComando("LeTexto");
  EXPECT_EQ(c.TimeOut, 0);
}

// The counter advances when a command is named, not when its frame is read. Zero is not used:
// after 250 comes 1. The scripted printer further down numbers its frames from 1 in the same way,
// but does not wrap, so one script must stay within 250 exchanges.
TEST(FiscNETComando, CounterRunsFrom1To250AndBack) {
  TOrviECFFiscNETComando c;
  c.SetNomeComando("A");
  EXPECT_EQ(c.Cont(), 1);
  // 249 more namings after the first one, which lands exactly on the upper limit.
  for (int i = 1; i < 250; ++i) c.SetNomeComando("A");
  EXPECT_EQ(c.Cont(), 250);
  c.SetNomeComando("A");
  EXPECT_EQ(c.Cont(), 1);
}

// Texts go between quotes with the quote, the backslash, control characters and bytes above ASCII
// escaped; numbers take a decimal comma; booleans are t or f; dates and times stand between #
// signs.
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
  // A new command per text, so Params() holds just the one under test.
  for (const Caso& k : textos) {
    TOrviECFFiscNETComando c;
    c.SetNomeComando("C");
    c.AddParamString("T", k.valor);
    ASSERT_EQ(c.Params().size(), 1u);
    EXPECT_EQ(c.Params()[0], k.esperado) << k.valor;
  }
  // One command takes several values under the same name: each call appends, and nothing replaces
  // an earlier R. Doubles are rounded to four decimals and lose their trailing zeros, so 3.14159
  // becomes 3,1416, 2 has no comma at all and -0.99 keeps its leading zero.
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
  // The letter picks the half of the same TDateTime that is sent: D the day as dd/mm/yyyy, H the
  // time as hh:mm:ss.
  c.AddParamDateTime("D", 'D', t);
  c.AddParamDateTime("H", 'H', t);
  EXPECT_EQ(c.Params(), (std::vector<std::string>{"R=3,1416", "R=2", "R=1,5", "R=-0,99", "I=-12", "B=t", "B=f",
                                                  "D=#01/03/2026#", "H=#08:05:09#"}));
}

// The answer has the command's shape with the return code in place of the name. The parser must
// not split at the blank or at the escaped quote inside a quoted text, and it removes the quotes
// and # signs, so Params() holds decoded values: \" becomes a quote and \x41 an A.
TEST(FiscNETResposta, ParsesNamedValues) {
  TOrviECFFiscNETResposta r;
  r.SetResposta("{12;0;ValorTexto=\"di\\\"z \\x41\" ValorData=#01/03/2026# ValorInteiro=5;60}");
  EXPECT_EQ(r.Cont(), 12);
  EXPECT_EQ(r.CodRetorno(), 0);
  EXPECT_EQ(r.Tamanho(), 60);
  EXPECT_EQ(r.Params(), (std::vector<std::string>{"ValorTexto=di\"z A", "ValorData=01/03/2026", "ValorInteiro=5"}));
  // Names are looked up without regard to case, and an absent one gives an empty text instead of
  // an error. A caller therefore cannot tell a missing value from an empty one through Valor
  // alone.
  EXPECT_EQ(r.Valor("valortexto"), "di\"z A");
  EXPECT_EQ(r.Valor("Ausente"), "");
  // An answer without values must also clear those of the answer before it, since the same object
  // is used again.
  r.SetResposta("{3;0;;5}");
  EXPECT_TRUE(r.Params().empty());
  // The counter and the return code have to be numbers. Anything else raises, and the message
  // names the field that could not be read.
  EXPECT_THROW(r.SetResposta("{x;0;;5}"), EOrviECFErro);
  try {
    r.SetResposta("{3;zz;;5}");
    ADD_FAILURE();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Cod.Retorno inválido");
  }
  // An empty answer is not an error here: it only leaves the object without values.
  r.SetResposta("");
  EXPECT_TRUE(r.Params().empty());
}

// The refusal comes from Ativar, before any exchange, and the component must be left inactive. A
// plain file in the temporary folder serves as the port that is not serial.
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

// The line of dashes in the text itself gives the width, here 40. Three-byte style sequences such
// as ESC E 1 are removed, a line of 45 characters is broken into 40 and 5, and the last line gains
// its line feed.
TEST(FiscNET, CleansPrinterTextToItsRulerWidth) {
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfFiscNET);
  auto& d = dynamic_cast<TOrviECFFiscNET&>(ecf.ECF());
  const std::string regua(40, '-');
  // The literals are cut after \x1B because E is a hexadecimal digit: written together, the
  // compiler would read \x1BE1 as one escape.
  EXPECT_EQ(d.LimpaTextoImpressao("\x1B" "E1" "AB\x1B" "E0" "\n" + regua + "\n" + std::string(45, 'x')),
            "AB\n" + regua + "\n" + std::string(40, 'x') + "\n" + std::string(5, 'x') + "\n");
}

// The readings come in the printer's code page (850): the wrapping counts bytes and keeps
// every accented byte as it came, for the component to decode afterwards.
TEST(FiscNET, CleansCodePageTextWithoutTouchingItsBytes) {
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfFiscNET);
  auto& d = dynamic_cast<TOrviECFFiscNET&>(ecf.ECF());
  const std::string regua(40, '-');
  const std::string acentos = "CONCILIA\x80\xC7O N\xC6O \x90 \xA2 \x87\xC6";  // "CONCILIAÇÃO NÃO É ó çã"
  // The accented text takes 22 bytes, so 18 points fill the line to 40 and five accented bytes
  // follow. The cut falls right before them, which would show any wrapping that counted characters
  // or decoded the bytes first. The carriage return after the ruler is dropped as well.
  const std::string linha = acentos + std::string(40 - acentos.size(), '.') + "\xE9\xC6\xB5\xC7\x85";
  EXPECT_EQ(d.LimpaTextoImpressao(regua + "\r\n" + linha + "\n" + acentos),
            regua + "\n" + linha.substr(0, 40) + "\n" + linha.substr(40) + "\n" + acentos + "\n");
}

// A FiscNET printer on a pseudo-terminal: each exchange is scripted as the command the
// driver must send and the printer's answer, numbered as the counter runs.
class Impressora {
 public:
  // The activation exchanges are scripted here, so whatever a test adds comes after them. The
  // order is therefore fixed: construct, script every exchange in the order the driver will ask,
  // call Ativa, use the driver, call Fim. peer_ is declared before pty_, which takes it when it is
  // built.
  explicit Impressora(const std::string& versao = "01.00.02", const std::string& marca = "ELGIN")
      : peer_(std::make_shared<platform::device::TSimulatedPeer>()), pty_(peer_), versao_(versao), marca_(marca) {
    Reativa();
    // These two follow the four of Reativa in the first activation only. Taking the port back
    // repeats just the four.
    Ok("LeInteiro", "NomeInteiro=\"EstadoFiscal\"", "ValorInteiro=1");
    Ok("LeInteiro", "NomeInteiro=\"Indicadores\"", "ValorInteiro=0");
  }
  // ecf is declared before peer_ and pty_ and so is destroyed after them. Deactivating it here
  // closes the port while the pseudo-terminal still exists.
  ~Impressora() { ecf.Desativar(); }
  // What the driver's own activation reads (also when it takes the port back).
  void Reativa() {
    // A test that makes the driver give up its port must script this once more for each time the
    // port comes back. The version decides which registers the driver asks for later, and the
    // brand decides which library it uses for memory files.
    Ok("LeTexto", "NomeTexto=\"VersaoSW\"", "ValorTexto=\"" + versao_ + "\"");
    // The stored text is empty, so a coupon closed without a message of its own prints none.
    Ok("LeTexto", "NomeTexto=\"TextoLivre\"", "");
    Ok("LeTexto", "NomeTexto=\"Marca\"", "ValorTexto=\"" + marca_ + "\"");
    Ok("LeTexto", "NomeTexto=\"Modelo\"", "ValorTexto=\"FIT\"");
  }
  const std::string& Porta() const { return pty_.SlavePath(); }
  // Builds commands and answers alike, since both have the same shape; for an answer, nome is the
  // return code. For example, Quadro(1, "0", "ValorInteiro=1") gives {1;0;ValorInteiro=1;19}.
  static std::string Quadro(int cont, const std::string& nome, const std::string& params) {
    std::string corpo = "{" + std::to_string(cont) + ";" + nome + ";" + params;
    // Blanks at the end stay in the frame but are left out of its size, so the count is taken on a
    // trimmed copy.
    std::string aparado = corpo;
    while (!aparado.empty() && aparado.back() == ' ') aparado.pop_back();
    return corpo + ";" + std::to_string(aparado.size()) + "}";
  }
  void Ok(const std::string& cmd, const std::string& params, const std::string& resposta) {
    Troca(cmd, params, 0, resposta);
  }
  // A refusal carries a code other than zero and the printer's name for the error. The driver acts
  // on the code, as the tests with 8014 and 11017 show.
  void Erro(const std::string& cmd, const std::string& params, int codigo, const std::string& nomeErro) {
    Troca(cmd, params, codigo, "NomeErro=\"" + nomeErro + "\" Circunstancia=\"-\"");
  }
  void Troca(const std::string& cmd, const std::string& params, int codigo, const std::string& resposta) {
    // One number serves the command and its answer and has to keep step with the driver's own
    // counter. A command the driver sends without a script, or skips, therefore puts every later
    // frame out of step.
    ++cont_;
    peer_->Expect(Quadro(cont_, cmd, params));
    peer_->Answer(Quadro(cont_, std::to_string(codigo), resposta));
  }
  void Ativa() {
    ecf.SetModelo(TOrviECFModelo::ecfFiscNET);
    ecf.Device().SetPorta(pty_.SlavePath());
    ecf.Device().SetParity(platform::device::TParity::pNone);  // a pseudo-terminal keeps none with RTS/CTS
    // Each exchange is scripted once, so a repeated command would break the sequence. Retries and
    // the pause after a command are switched off, and the time limit is cut so that a failing test
    // ends soon. All of this has to be set before Ativar, which already talks to the printer.
    ecf.ECF().Retentar = false;
    ecf.ECF().IntervaloAposComando = 0;
    ecf.ECF().SetTimeOut(1);
    ecf.Ativar();
  }
  void Fim() {
    // The peer may still be working through the last exchange when the driver returns, so wait up
    // to a second (100 times 10 ms) before judging. Both checks are needed: one finds a wrong
    // command, the other a command that was never sent.
    for (int i = 0; i < 100 && !peer_->ScriptDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(peer_->Mismatches().empty()) << (peer_->Mismatches().empty() ? "" : peer_->Mismatches().front());
    EXPECT_TRUE(peer_->ScriptDone());
  }
  // A reference cast throws if the model is not FiscNET, so this is for use after Ativa has set
  // it.
  TOrviECFFiscNET& Driver() { return dynamic_cast<TOrviECFFiscNET&>(ecf.ECF()); }
  TOrviECF ecf;

 private:
  std::shared_ptr<platform::device::TSimulatedPeer> peer_;
  platform::device::TPtyPeer pty_;
  std::string versao_, marca_;
  int cont_ = 0;
};

std::string Cod(const char* nome, int c) { return std::string(nome) + "=" + std::to_string(c); }
const TDateTime kMar1 = platform::sys::EncodeDate(2026, 3, 1), kMar31 = platform::sys::EncodeDate(2026, 3, 31);

// Rates at codes 0, 1 and 5: the others answer "not loaded" and are skipped.
void RoteiroAliquotas(Impressora& p) {
  // The driver asks all sixteen codes, 0 to 15, whatever the answers are, so a shorter script
  // would fail. The percentages come in three spellings, 18,00 and 7 and 2.5, and all must be
  // read. AliquotaICMS=f makes the rate one of type S.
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
  // Day totals are asked by the code of each loaded rate, so there are three questions for 0, 1
  // and 5 and none for the empty codes.
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaValorAliquota[0]\"", "ValorMoeda=\"1.234,50\"");
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaValorAliquota[1]\"", "ValorMoeda=\"0,00\"");
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaValorAliquota[5]\"", "ValorMoeda=\"10,00\"");
  p.Ativa();
  // This first use of the table is what sends the sixteen reads.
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
  // The text is replaced in place by the code the printer expects. T01 names the rate of code 1,
  // so its leading zero goes; the other letters become fixed negative codes. None of this costs an
  // exchange beyond the table already loaded.
  for (const Caso& k : std::vector<Caso>{{"T01", "1"}, {"F1", "-2"}, {"NS1", "-13"}, {"I1", "-3"}, {"FS1", "-11"}}) {
    std::string t = k.texto;
    p.Driver().AchaICMSAliquota(t);
    EXPECT_EQ(t, k.esperado) << k.texto;
  }
  std::string ruim = "Txy";
  // What follows the T has to be a number; xy raises before anything is sent.
  EXPECT_THROW(p.Driver().AchaICMSAliquota(ruim), EOrviECFCMDInvalido);
  p.Fim();
}

// A failure in the middle leaves the payment table not loaded; the next use loads it
// again. A printer numbering its day totals from 01 answers the probe of 00 with 11017.
TEST(FiscNETTabelas, PaymentTableReloadsAfterAFailureAndProbesTheTotalsBase) {
  // The first load gets code -2 and then fails at code 0, which is not the refusal that marks an
  // empty code. The second load starts again from -2, so the entry read before the failure must
  // not stay and be counted twice.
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
  // The probe tries 00, is told the register does not exist, and settles on 01, the first index
  // that answers. Cartao is then read at 01, while code -2 has a register of its own,
  // TotalDiaDinheiro.
  p.Erro("LeMoeda", "NomeDadoMonetario=\"TotalDiaMeioPagamento[00]\"", 11017, "ErroProtNomeRegistrador");
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaMeioPagamento[01]\"", "ValorMoeda=\"5,00\"");
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaDinheiro\"", "ValorMoeda=\"100,00\"");
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaMeioPagamento[01]\"", "ValorMoeda=\"5,00\"");
  p.Ativa();
  // The failure is not raised to the caller of the load; it only leaves the table to be loaded by
  // the next use.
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
  // All fifteen codes are empty, so the table has no entries, yet the base is still probed.
  // Sixteen refusals, for 00 to 15, must end the search rather than let it run on.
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
    // Only the code is looked for, as the rest of the message is not what this test fixes.
    EXPECT_NE(std::string(e.what()).find("11017"), std::string::npos);
  }
  p.Fim();
}

// The registers read before the last Z's text: CRZ 12, CRO 2, its date without a time, the
// gross sale of that Z.
void RoteiroUltimaZ(Impressora& p) {
  // CRZ is asked twice, and its value 12 is the index of the three registers that follow. Their
  // order is part of the script.
  p.Ok("LeInteiro", "NomeInteiro=\"CRZ\"", "ValorInteiro=12");
  p.Ok("LeInteiro", "NomeInteiro=\"CRO\"", "ValorInteiro=2");
  p.Ok("LeInteiro", "NomeInteiro=\"CRZ\"", "ValorInteiro=12");
  p.Ok("LeData", "NomeData=\"DataReducao[12]\"", "ValorData=#27/12/2026#");
  // Without a time for the reduction the date alone is used, and the failure does not stop the
  // reading.
  p.Erro("LeHora", "NomeHora=\"HoraReducao[12]\"", 11000, "ErroProtNomeRegistrador");
  // A small amount, unlike the one in the 468-character text, so that the tests can tell which
  // source ended up in ValorVendaBruta.
  p.Ok("LeMoeda", "NomeDadoMonetario=\"VendaBrutaReducao[12]\"", "ValorMoeda=\"1,00\"");
}
// The header of the Z data, read before anything else: clock, serials, ECF and store.
void RoteiroCabecalhoZ(Impressora& p) {
  // Six questions in this order, which both tests of the last Z script first.
  p.Ok("LeData", "NomeData=\"Data\"", "ValorData=#28/12/2026#");
  p.Ok("LeHora", "NomeHora=\"Hora\"", "ValorHora=#08:15:00#");
  p.Ok("LeTexto", "NomeTexto=\"NumeroSerieECF\"", "ValorTexto=\"EL0101\"");
  p.Ok("LeTexto", "NomeTexto=\"NumeroSerieMFD\"", "ValorTexto=\"MF01\"");
  p.Ok("LeInteiro", "NomeInteiro=\"ECF\"", "ValorInteiro=7");
  // The refused shop number must not interrupt the rest of the data.
  p.Erro("LeInteiro", "NomeInteiro=\"Loja\"", 11000, "ErroProtNomeRegistrador");
}
void EsperaCabecalhoZ(const TOrviECFDadosRZ& d) {
  EXPECT_EQ(d.DataDaImpressora, platform::sys::EncodeDateTime(2026, 12, 28, 8, 15, 0));
  EXPECT_EQ(d.NumeroDeSerie, "EL0101");
  EXPECT_EQ(d.NumeroDeSerieMFD, "MF01");
  // The ECF number is zero-filled to five places: 7 becomes 00007.
  EXPECT_EQ(d.NumeroDoECF, "00007");
  EXPECT_EQ(d.NumeroDaLoja, "");  // a read that fails leaves its field empty
}
// A number zero-filled to n places, as the Z's text holds it.
std::string Campo(long long v, std::size_t n) {
  // The value must be positive and have at most n digits, since the subtraction is unsigned.
  // Amounts are given in cents: Campo(150, 14) stands for 1.50.
  std::string s = std::to_string(v);
  return std::string(n - s.size(), '0') + s;
}

// The short form holds its fields at fixed places without separators, so one field of the wrong
// length moves all that follow. The script has the driver's order: header, rates, non-fiscal
// receipts, registers of the Z and at last the text itself.
TEST(FiscNETTabelas, LastZFromThe468CharacterText) {
  Impressora p;
  RoteiroCabecalhoZ(p);
  p.Ok("LeAliquota", Cod("CodAliquotaProgramavel", 0), "CodAliquotaProgramavel=0 AliquotaICMS=t PercentualAliquota=18");
  for (int c = 1; c <= 15; ++c)
    p.Erro("LeAliquota", Cod("CodAliquotaProgramavel", c), 8040, "ErroCMDAliquotaNaoCarregada");
  for (int c = 0; c <= 14; ++c) p.Erro("LeNaoFiscal", Cod("CodNaoFiscal", c), 8050, "ErroCMDNaoFiscalIndefinido");
  RoteiroUltimaZ(p);
  // Two characters, 18 for the grand total and then fields of 14. The cancellations start after 20
  // characters, the discounts after 34, the surcharges after 62, the gross sale after 76 and the
  // total of the first rate after 154.
  std::string z = "00" + Campo(123456789, 18) + Campo(150, 14) + Campo(250, 14) + std::string(14, '0') +
                  Campo(100, 14) + Campo(20000, 14) + std::string(64, '0') + Campo(18000, 14);
  // Fill with zeros up to 394, where substitution, exempt and untaxed totals stand in this order.
  // The second filling stops at 450, for the COO, six more digits and the day as ddmmyy, which
  // makes 468.
  z += std::string(394 - z.size(), '0') + Campo(300, 14) + Campo(400, 14) + Campo(500, 14);
  z += std::string(450 - z.size(), '0') + Campo(4321, 6) + "000000" + "271226";
  ASSERT_EQ(z.size(), 468u);
  // Two blanks come after the text, as padding that must not change how its length is understood.
  p.Ok("LeTexto", "NomeTexto=\"DadosUltimaReducaoZ\"", "ValorTexto=\"" + z + "  \"");
  p.Ativa();
  p.ecf.ECF().GetDadosUltimaReducaoZ();
  const TOrviECFDadosRZ& d = p.ecf.ECF().DadosReducaoZClass();
  EsperaCabecalhoZ(d);
  EXPECT_EQ(d.CRZ, 12);
  EXPECT_EQ(d.CRO, 2);
  EXPECT_DOUBLE_EQ(d.ValorGrandeTotal, 1234567.89);
  EXPECT_DOUBLE_EQ(d.CancelamentoICMS, 1.5);
  EXPECT_DOUBLE_EQ(d.DescontoICMS, 2.5);
  EXPECT_DOUBLE_EQ(d.AcrescimoICMS, 1.0);
  // The 200.00 of the text wins over the 1.00 the register gave.
  EXPECT_DOUBLE_EQ(d.ValorVendaBruta, 200.0);
  // Not a field of the text: 200.00 less 1.50 cancelled and 2.50 of discount leaves 196.00. The
  // surcharge of 1.00 does not enter it.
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

// The longer text: the rates' totals by their codes, the non-fiscal totals and counters by
// place, and the COO, the day and the surcharge after them; the gross sale stays the register's.
TEST(FiscNETTabelas, LastZFromTheLongerText) {
  // Three rates and one receipt are loaded here, because the longer text is spread over the tables
  // and each amount must reach its own entry.
  Impressora p;
  RoteiroCabecalhoZ(p);
  RoteiroAliquotas(p);
  for (int c = 0; c <= 14; ++c) {
    if (c == 3)
      p.Ok("LeNaoFiscal", Cod("CodNaoFiscal", c), "CodNaoFiscal=3 NomeNaoFiscal=\"SANGRIA\"");
    else
      p.Erro("LeNaoFiscal", Cod("CodNaoFiscal", c), 8050, "ErroCMDNaoFiscalIndefinido");
  }
  RoteiroUltimaZ(p);
  // Places counted from 1, as the printer's manual counts them.
  auto em = [](std::string& z, std::size_t posicao, const std::string& valor) {
    // Zeros fill the gap up to the place asked for. Nothing moves backwards, so the calls have to
    // go in rising order and no field may run over the next; the length check at the end would
    // show it if one did.
    if (z.size() < posicao - 1) z += std::string(posicao - 1 - z.size(), '0');
    z += valor;
  };
  std::string z = "00";
  em(z, 3, Campo(987654321, 18));
  em(z, 21, Campo(110, 14));
  em(z, 35, Campo(220, 14));
  em(z, 113, Campo(1800, 14));        // rate code 0
  em(z, 127, Campo(700, 14));         // rate code 1
  // Each rate has 14 places from 113 on, by its code and not by its position in the table: code 5
  // starts at 113 + 70 = 183, although it is the third rate loaded.
  em(z, 113 + 5 * 14, Campo(250, 14));  // rate code 5
  em(z, 337, Campo(330, 14));
  em(z, 351, Campo(440, 14));
  em(z, 365, Campo(550, 14));
  // Total and counter of the receipt loaded from code 3, the only one in the table. The counter
  // has 4 places, not 14.
  em(z, 407, Campo(990, 14));
  em(z, 533, Campo(7, 4));
  em(z, 569, Campo(5678, 6));
  em(z, 583, "281226");
  // The surcharge ends the text: 588 characters before it and 14 of its own make 602.
  em(z, 589, Campo(120, 14));
  ASSERT_EQ(z.size(), 602u);
  p.Ok("LeTexto", "NomeTexto=\"DadosUltimaReducaoZ\"", "ValorTexto=\"" + z + "\"");
  p.Ativa();
  p.ecf.ECF().GetDadosUltimaReducaoZ();
  TOrviECFDadosRZ& d = p.ecf.ECF().DadosReducaoZClass();
  EsperaCabecalhoZ(d);
  EXPECT_DOUBLE_EQ(d.ValorGrandeTotal, 9876543.21);
  EXPECT_DOUBLE_EQ(d.CancelamentoICMS, 1.1);
  EXPECT_DOUBLE_EQ(d.DescontoICMS, 2.2);
  // The amount of the register, as this text supplies none.
  EXPECT_DOUBLE_EQ(d.ValorVendaBruta, 1.0);
  EXPECT_DOUBLE_EQ(d.SubstituicaoTributariaICMS, 3.3);
  EXPECT_DOUBLE_EQ(d.IsentoICMS, 4.4);
  EXPECT_DOUBLE_EQ(d.NaoTributadoICMS, 5.5);
  EXPECT_DOUBLE_EQ(d.AcrescimoICMS, 1.2);
  EXPECT_EQ(d.COO, 5678);
  // The day of movement comes from the text, 281226, while the time of issue just below comes from
  // the DataReducao register, which says the 27th. The two dates differ so that a swap would be
  // noticed.
  EXPECT_EQ(d.DataDoMovimento(), platform::sys::EncodeDate(2026, 12, 28));
  EXPECT_EQ(d.DataHoraEmissao, platform::sys::EncodeDate(2026, 12, 27));
  ASSERT_EQ(d.TodasAliquotas().Count(), 3);
  EXPECT_DOUBLE_EQ(d.TodasAliquotas()[0]->Total, 18.0);
  EXPECT_DOUBLE_EQ(d.TodasAliquotas()[1]->Total, 7.0);
  EXPECT_DOUBLE_EQ(d.TodasAliquotas()[2]->Total, 2.5);
  ASSERT_EQ(d.TotalizadoresNaoFiscais().Count(), 1);
  EXPECT_DOUBLE_EQ(d.TotalizadoresNaoFiscais()[0]->Total, 9.9);
  EXPECT_EQ(d.TotalizadoresNaoFiscais()[0]->Contador, 7);
  p.Fim();
}

// Type "s" programs an ISS rate, any other letter an ICMS one; the loaded table gains it.
// Reports read CER[index], non-fiscal receipts CON[two digits]; firmware 01.00.01 lacks
// the summer-time indicator and reads it as off.
TEST(FiscNETTabelas, ProgrammingCountersAndOldFirmware) {
  Impressora p("01.00.01");
  RoteiroAliquotas(p);
  // The place asked for goes as the code, and the description is made of the kind of tax and the
  // percentage with a decimal comma.
  p.Ok("DefineAliquota",
       "AliquotaICMS=f CodAliquotaProgramavel=7 DescricaoAliquota=\"ISS: 2,5%\" PercentualAliquota=2,5",
       "CodAliquotaProgramavel=7");
  // Without a place the code sent is -1 and the printer chooses; its answer names the code it
  // took, here 8.
  p.Ok("DefineAliquota",
       "AliquotaICMS=t CodAliquotaProgramavel=-1 DescricaoAliquota=\"ICMS: 12%\" PercentualAliquota=12",
       "CodAliquotaProgramavel=8");
  // The question was for code 0 but the answer says 3, and the counter asked next is CER[3]. The
  // index kept is thus the one in the answer.
  p.Ok("LeGerencial", Cod("CodGerencial", 0), "CodGerencial=3 NomeGerencial=\"TEF\"");
  for (int c = 1; c <= 19; ++c) p.Erro("LeGerencial", Cod("CodGerencial", c), 8060, "ErroCMDGerencialNaoDefinido");
  p.Ok("LeInteiro", "NomeInteiro=\"CER[3]\"", "ValorInteiro=4");
  for (int c = 0; c <= 14; ++c) {
    if (c == 3)
      p.Ok("LeNaoFiscal", Cod("CodNaoFiscal", c), "CodNaoFiscal=3 NomeNaoFiscal=\"SANGRIA\"");
    else
      p.Erro("LeNaoFiscal", Cod("CodNaoFiscal", c), 8050, "ErroCMDNaoFiscalIndefinido");
  }
  // The probe succeeds at 00, so the totals start there. The same register is then read again for
  // its value, and the single receipt uses index 00 for total and counter although its code is 3.
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaNaoFiscal[00]\"", "ValorMoeda=\"0,00\"");
  p.Ok("LeMoeda", "NomeDadoMonetario=\"TotalDiaNaoFiscal[00]\"", "ValorMoeda=\"7,00\"");
  p.Ok("LeInteiro", "NomeInteiro=\"CON[00]\"", "ValorInteiro=2");
  // A refusal here means that the firmware has no such indicator, so the reader answers false
  // instead of raising.
  p.Erro("LeIndicador", "NomeIndicador=\"HorarioVerao\"", 8000, "ErroCMDIndicadorInexistente");
  p.Ativa();
  TOrviECFClass& d = p.ecf.ECF();
  // Loads the three rates first, as the script expects the sixteen reads before the first
  // DefineAliquota. The two programmed rates then join them to make five.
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

// The filter is a list of the printer's own numbers, rising and without repeats. One type may
// stand for several numbers: three types give five of them in the fourth case. The order is
// numeric, since 15 comes after 7 and 8. An empty result means no filter, which is why docTodos
// wins over any type beside it and docNenhum adds nothing.
TEST(FiscNETDocumentos, DocumentTypesOfAReading) {
  using T = TOrviECFTipoDocumento;
  const std::vector<std::pair<TOrviECFTipoDocumentoSet, std::string>> casos = {
      {{}, ""},
      {{T::docTodos, T::docCF}, ""},
      {{T::docCNF, T::docSangria}, "4,5,6"},
      {{T::docSangria, T::docSuprimento}, "5,6"},
      {{T::docEstornoCCD, T::docLX, T::docCCD}, "1,12,13,14,17"},
      {{T::docCFCancelamento, T::docRG, T::docNenhum}, "7,8,15"},
  };
  for (const auto& [conjunto, esperado] : casos) EXPECT_EQ(TOrviECFFiscNET::ListaTiposDocumento(conjunto), esperado);
}

// The tag bytes hang on the model the printer reported.
struct FiscNETDoModelo : TOrviECFFiscNET {
  // Sets the protected model name directly, in place of what the activation would have read, so
  // that tags can be translated without a printer.
  explicit FiscNETDoModelo(const std::string& modelo) : TOrviECFFiscNET(nullptr) { fsModeloECF_ = modelo; }
};

// TPF2001 and ELGIN K take different bytes for the same tag, and a tag the model has no bytes for
// becomes an empty text rather than being printed.
TEST(FiscNETDocumentos, TagsAndBarCodes) {
  EXPECT_EQ(FiscNETDoModelo("TPF2001").TraduzirTag("<n>"), "\x1B" "E");
  EXPECT_EQ(FiscNETDoModelo("ELGIN K").TraduzirTag("<n>"), "\x1B!\x08");
  // The closing tag ends in a zero byte, so the expected text needs its length; a plain literal
  // would stop at two bytes.
  EXPECT_EQ(FiscNETDoModelo("ELGIN K").TraduzirTag("</e>"), std::string("\x1B!\x00", 3));
  EXPECT_EQ(FiscNETDoModelo("TPF2001").TraduzirTag("<e>"), "\x0E");
  EXPECT_EQ(FiscNETDoModelo("TPF2001").TraduzirTag("</e>"), "");
  EXPECT_EQ(FiscNETDoModelo("TPF2001").TraduzirTag("<s>"), "");

  FiscNETDoModelo d("TPF2001");
  TOrviECFConfigBarras cb;
  cb.MostrarCodigo = false;
  cb.LarguraLinha = 9;
  d.ConfigBarras = &cb;
  // The width is limited to 6, so 9 becomes \x06, and the flag after H is 0 because the code is
  // not to be shown. The data ends with a zero byte. Literals are split before digits that a
  // hexadecimal escape would take in.
  EXPECT_EQ(d.TraduzirTagBloco("<ean13>", "789"), std::string("\x1DH\x00\x1Dw\x06\x1Dk\x02" "789\x00", 13));
  cb.MostrarCodigo = true;
  cb.Altura = 300;
  cb.LarguraLinha = 0;
  // The height is limited to one byte, so 300 becomes \xFF. A width of 0 leaves out the w command
  // altogether, and showing the code adds the f command.
  EXPECT_EQ(d.TraduzirTagBloco("<code39>", "AB"), std::string("\x1DH\x02\x1D" "f\x00\x1Dh\xFF\x1Dk\x04" "AB\x00", 15));
  // A block the driver has no bar code for returns its text unchanged.
  EXPECT_EQ(d.TraduzirTagBloco("<qrcode>", "texto"), "texto");
}

TEST(FiscNETDocumentos, ItemCommandLearntFromTheFirstRefusal) {
  Impressora p;
  const std::string item =
      "CodAliquota=0 CodProduto=\"1\" NomeProduto=\"PAO\" PrecoUnitario=0,5 Quantidade=3 Unidade=\"UN\"";
  // Code 8014 says that the printer does not know this command. The driver repeats the same item
  // as VendaDeItem and remembers the name, so the last sale uses it at once without a refused
  // attempt before it.
  p.Erro("VendeItem", item, 8014, "ErroCMDComandoInexistente");
  p.Ok("VendaDeItem", item, "");
  p.Ok("VendaDeItem", item.substr(0, item.size() - 3) + "U\"", "");
  p.Ativa();
  TOrviECFFiscNET& d = p.Driver();
  // The driver wants the printer's numeric code, which AchaICMSAliquota produces; T1 raises before
  // anything is sent, so it has no exchange in the script.
  EXPECT_THROW(d.VendeItem("1", "PAO", "T1", 3, 0.5, 0, "UN", "$", "D", -1), EOrviECFCMDInvalido);
  // The unit is cut to two characters: UNIDADE goes as UN.
  d.VendeItem("1", "PAO", "0", 3, 0.5, 0, "UNIDADE", "$", "D", -1);
  d.VendeItem("1", "PAO", "0", 3, 0.5, 0, "U", "$", "D", -1);  // "U " loses its blank
  p.Fim();
}


// The consumer given after the opening goes at the close (a refusal still closes the coupon);
// the non-fiscal receipt and the linked receipt carry their codes and values.
TEST(FiscNETDocumentos, ConsumerAtTheCloseNonFiscalAndLinkedReceipts) {
  // The consumer is held by the driver until a close. Enviado turns true only when the printer
  // accepted the identification, so after the refusal with 8000 it remains false although the
  // document was closed.
  Impressora p;
  p.Ok("IdentificaConsumidor", "IdConsumidor=\"123\" NomeConsumidor=\"ANA\"", "");
  p.Ok("EncerraDocumento", "", "");
  p.Erro("IdentificaConsumidor", "IdConsumidor=\"456\"", 8000, "ErroCMDForaDeSequencia");
  p.Ok("EncerraDocumento", "", "");
  p.Ok("AbreCupomNaoFiscal", "IdConsumidor=\"12345678901\"", "");
  p.Ok("EmiteItemNaoFiscal", "CodNaoFiscal=2 Valor=5,5", "");
  p.Ok("LeMeioPagamento", Cod("CodMeioPagamentoProgram", -2),
       "CodMeioPagamentoProgram=-2 NomeMeioPagamento=\"Dinheiro\" PermiteVinculado=f");
  p.Ok("LeMeioPagamento", Cod("CodMeioPagamentoProgram", 0),
       "CodMeioPagamentoProgram=0 NomeMeioPagamento=\"Cartao\" PermiteVinculado=t");
  for (int c = 1; c <= 14; ++c)
    p.Erro("LeMeioPagamento", Cod("CodMeioPagamentoProgram", c), 8035, "ErroCMDFormaPagamentoIndefinida");
  p.Ok("AbreCreditoDebito", "CodMeioPagamento=0 COO=45 Valor=10,25", "");
  p.Ativa();
  TOrviECFFiscNET& d = p.Driver();
  d.Consumidor().AtribuiConsumidor("123", "ANA", "");
  d.FechaCupom("", 0);
  EXPECT_TRUE(d.Consumidor().Enviado());
  d.Consumidor().AtribuiConsumidor("456", "", "");
  d.FechaCupom("", 0);
  EXPECT_FALSE(d.Consumidor().Enviado());
  // Here the consumer goes with the opening itself, so no IdentificaConsumidor is sent.
  d.AbreNaoFiscal("12345678901", "", "");
  // The code is sent as a number, so 02 becomes 2.
  d.RegistraItemNaoFiscal("02", 5.5, "");
  // Loads the table now, so that the two calls below find it and the script can place its reads
  // before the linked receipt.
  d.CarregaFormasPagamento();
  EXPECT_THROW(d.AbreCupomVinculado("45", "7", "", 10.25), EOrviECFErro);  // not in the table: nothing sent
  d.AbreCupomVinculado("45", "0", "", 10.25);
  p.Fim();
}

// Report 0 is defined when the printer lacks it; the X reading asks a register first; the
// report closes only while one is open; paper, drawer and summer time take their codes.
TEST(FiscNETDocumentos, ReportsPaperDrawerAndSummerTime) {
  Impressora p;
  // Asking for report 0 first checks that it exists. The refusal leads to its definition under a
  // default name and then to the opening. Report 3 is opened directly, without a check.
  p.Erro("LeGerencial", Cod("CodGerencial", 0), 8060, "ErroCMDGerencialNaoDefinido");
  p.Ok("DefineGerencial", "CodGerencial=0 DescricaoGerencial=\"Relatorio Gerencial\" NomeGerencial=\"Relatorio Gerencial\"", "");
  p.Ok("AbreGerencial", Cod("CodGerencial", 0), "");
  p.Ok("AbreGerencial", Cod("CodGerencial", 3), "");
  // The state 32 is enough for FechaRelatorio to send the close. The second call finds state 1,
  // looks at the indicators as well, gets 0 and sends nothing.
  p.Ok("LeInteiro", "NomeInteiro=\"EstadoFiscal\"", "ValorInteiro=32");
  p.Ok("EncerraDocumento", "", "");
  p.Ok("LeInteiro", "NomeInteiro=\"EstadoFiscal\"", "ValorInteiro=1");
  p.Ok("LeInteiro", "NomeInteiro=\"Indicadores\"", "ValorInteiro=0");
  // This state is asked by LeituraX and not by the close before it: the reading has this one
  // question ahead of its command.
  p.Ok("LeInteiro", "NomeInteiro=\"EstadoFiscal\"", "ValorInteiro=1");
  p.Ok("EmiteLeituraX", "Destino=\"I\"", "");
  p.Ok("CortaPapel", "TipoCorte=1", "");
  p.Ok("CortaPapel", "TipoCorte=0", "");
  p.Ok("AbreGaveta", "", "");
  p.Ok("AcertaHorarioVerao", "EntradaHV=1", "");
  p.Ok("AcertaHorarioVerao", "EntradaHV=0", "");
  // Three lines go as 90, that is 30 for each line.
  p.Ok("AvancaPapel", "Avanco=90", "");
  p.Ativa();
  TOrviECFFiscNET& d = p.Driver();
  d.AbreRelatorioGerencial(0);
  d.AbreRelatorioGerencial(3);
  d.FechaRelatorio();
  d.FechaRelatorio();  // free: nothing to close
  d.LeituraX();
  d.CortaPapel(true);
  d.CortaPapel(false);
  d.AbreGaveta();
  d.MudaHorarioVerao(true);
  d.MudaHorarioVerao(false);
  d.PulaLinhas(3);
  p.Fim();
}

// The day in progress: the opening date while the day is open (or closed), the date otherwise.
TEST(FiscNETDocumentos, DayOfMovementAndPrinterClock) {
  Impressora p;
  // Both indicators are asked on each call, even when the first already says that the day is open.
  // The values come as ValorTextoIndicador here and as ValorNumericoIndicador in the readers'
  // test, and both have to be understood.
  p.Ok("LeIndicador", "NomeIndicador=\"DiaAberto\"", "ValorTextoIndicador=1");
  p.Ok("LeIndicador", "NomeIndicador=\"DiaFechado\"", "ValorTextoIndicador=0");
  p.Ok("LeData", "NomeData=\"DataAbertura\"", "ValorData=#28/12/2026#");
  p.Ok("LeIndicador", "NomeIndicador=\"DiaAberto\"", "ValorTextoIndicador=0");
  p.Ok("LeIndicador", "NomeIndicador=\"DiaFechado\"", "ValorTextoIndicador=0");
  p.Ok("LeData", "NomeData=\"Data\"", "ValorData=#29/12/2026#");
  p.Ok("LeData", "NomeData=\"Data\"", "ValorData=#30/12/2026#");
  p.Ok("LeHora", "NomeHora=\"Hora\"", "ValorHora=#21:05:09#");
  p.Ativa();
  TOrviECFFiscNET& d = p.Driver();
  EXPECT_EQ(d.GetDataMovimento(), platform::sys::EncodeDate(2026, 12, 28));
  EXPECT_EQ(d.GetDataMovimento(), platform::sys::EncodeDate(2026, 12, 29));
  // A TDateTime counts days, with the time as a fraction: 21:05:09 is 75909 seconds, which is
  // divided by 86400. The sum is not exact in a double, hence the tolerance, which is well below a
  // millisecond.
  EXPECT_NEAR(d.GetDataHora(), platform::sys::EncodeDate(2026, 12, 30) + (21 * 3600 + 5 * 60 + 9) / 86400.0, 1e-9);
  p.Fim();
}

// A report programmed at a place names its code; without one the printer picks it.
TEST(FiscNETTabelas, ReportProgrammedAtAPlaceOrAnyFree) {
  Impressora p;
  // With a place the code goes first in the parameters; with an empty place CodGerencial is left
  // out entirely, unlike the rates, which send -1.
  p.Ok("DefineGerencial", "CodGerencial=3 DescricaoGerencial=\"TEF\" NomeGerencial=\"TEF\"", "");
  p.Ok("DefineGerencial", "DescricaoGerencial=\"CAIXA\" NomeGerencial=\"CAIXA\"", "");
  p.Ativa();
  // The names are passed as variables rather than as literals.
  std::string tef = "TEF", caixa = "CAIXA";
  p.Driver().ProgramaRelatorioGerencial(tef, "3");
  p.Driver().ProgramaRelatorioGerencial(caixa, "");
  p.Fim();
}

// Each reader asks its register by name and reads the value as the printer spells it:
// counters zero-filled (a sign kept, not a number as 0), texts trimmed only for the serial,
// amounts with thousands points and a decimal comma, indicators on at "1". The numbers of
// the ECF and the shop are asked once, the firmware is the one the activation read.
TEST(FiscNETLeitores, EachReaderAsksItsRegisterByName) {
  using L = std::function<std::string(TOrviECFClass&)>;
  // All results are compared as text, so that one table can hold readers of every type: amounts
  // get four decimals, and indicators become S or N.
  const auto n = [](double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", v);
    return std::string(b);
  };
  const auto sn = [](bool v) { return std::string(v ? "S" : "N"); };
  // One row has the exchange to script and the reader that must cause it. An empty comando marks a
  // reader that asks the printer nothing.
  struct Caso {
    const char* comando;
    std::string params, resposta;
    L le;
    std::string esperado;
  };
  const auto inteiro = [](const char* nome, const char* valor, L le, const char* esperado) {
    return Caso{"LeInteiro", std::string("NomeInteiro=\"") + nome + "\"", std::string("ValorInteiro=") + valor, le,
                esperado};
  };
  const auto texto = [](const char* nome, const char* valor, L le, const char* esperado) {
    return Caso{"LeTexto", std::string("NomeTexto=\"") + nome + "\"", std::string("ValorTexto=\"") + valor + "\"", le,
                esperado};
  };
  // The reader is copied into the returned function, because le is a parameter and is gone once
  // the helper ends. A new row needs only the register, its raw answer and the value expected.
  const auto moeda = [&n](const char* nome, const char* valor, std::function<double(TOrviECFClass&)> le, double v) {
    return Caso{"LeMoeda", std::string("NomeDadoMonetario=\"") + nome + "\"", std::string("ValorMoeda=\"") + valor + "\"",
                [le, n](TOrviECFClass& d) { return n(le(d)); }, n(v)};
  };
  const auto indicador = [&sn](const char* nome, const char* valor, std::function<bool(TOrviECFClass&)> le, bool v) {
    return Caso{"LeIndicador", std::string("NomeIndicador=\"") + nome + "\"",
                std::string("ValorNumericoIndicador=") + valor, [le, sn](TOrviECFClass& d) { return sn(le(d)); }, sn(v)};
  };
  using D = TOrviECFClass;
  // The rows are scripted and run in this same order. The counters show the filling: -1 becomes
  // 0000-1, with the sign counted among the six places, and x1 becomes zeros. ECF and Loja are
  // read twice in one row but scripted once, so a second question would put the script out of
  // step. The last row answers 2, which does not count as on.
  const Caso casos[] = {
      inteiro("COO", "123", [](D& d) { return d.GetNumCupom(); }, "000123"),
      inteiro("COO", "-1", [](D& d) { return d.GetNumCupom(); }, "0000-1"),
      inteiro("COO", "x1", [](D& d) { return d.GetNumCupom(); }, "000000"),
      inteiro("ECF", "7", [](D& d) { return d.GetNumECF() + d.GetNumECF(); }, "0000700007"),
      inteiro("Loja", "12", [](D& d) { return d.GetNumLoja() + d.GetNumLoja(); }, "012012"),
      inteiro("CRZRestantes", "3", [](D& d) { return d.GetNumReducoesZRestantes(); }, "000003"),
      inteiro("ContadorProprietarios", "2", [](D& d) { return d.GetUsuarioAtual(); }, "002"),
      inteiro("CRO", "4", [](D& d) { return d.GetNumCRO(); }, "000004"),
      inteiro("CCF", "5", [](D& d) { return d.GetNumCCF(); }, "000005"),
      inteiro("GNF", "6", [](D& d) { return d.GetNumGNF(); }, "000006"),
      inteiro("GRG", "7", [](D& d) { return d.GetNumGRG(); }, "000007"),
      inteiro("CDC", "8", [](D& d) { return d.GetNumCDC(); }, "000008"),
      inteiro("CFC", "9", [](D& d) { return d.GetNumCFC(); }, "000009"),
      inteiro("CRZ", "10", [](D& d) { return d.GetNumCRZ(); }, "000010"),
      inteiro("COOInicioDia", "11", [](D& d) { return d.GetNumCOOInicial(); }, "000011"),
      inteiro("ContadorDocUltimoItemVendido", "4", [](D& d) { return std::to_string(d.GetNumUltItem()); }, "4"),
      texto("NumeroSerieECF", " EL0101 ", [](D& d) { return d.GetNumSerie(); }, "EL0101"),
      texto("NumeroSerieMFD", " MF01 ", [](D& d) { return d.GetNumSerieMFD(); }, " MF01 "),
      texto("CNPJ", " 12.345 ", [](D& d) { return d.GetCNPJ(); }, " 12.345 "),
      texto("IE", "IE1 ", [](D& d) { return d.GetIE(); }, "IE1 "),
      texto("IM", "IM1 ", [](D& d) { return d.GetIM(); }, "IM1 "),
      texto("Cliche", "LOJA ", [](D& d) { return d.GetCliche(); }, "LOJA "),
      texto("TextoLivre", "MD5 ", [](D& d) { return d.GetPAF(); }, "MD5 "),
      {"", "", "", [](D& d) { return d.GetNumVersao(); }, "01.00.02"},
      moeda("TotalDocLiquido", "1.234,56", [](D& d) { return d.GetSubtotal(); }, 1234.56),
      moeda("TotalDocValorPago", "-2,5", [](D& d) { return d.GetTotalPago(); }, -2.5),
      moeda("GT", "12.345.678,91", [](D& d) { return d.GetGrandeTotal(); }, 12345678.91),
      moeda("TotalDiaVendaBruta", "x", [](D& d) { return d.GetVendaBruta(); }, 0),
      moeda("TotalDiaTroco", "1,01", [](D& d) { return d.GetTotalTroco(); }, 1.01),
      moeda("TotalDiaAcrescimos", "1,02", [](D& d) { return d.GetTotalAcrescimos(); }, 1.02),
      moeda("TotalDiaCancelamentosIcms", "1,03", [](D& d) { return d.GetTotalCancelamentos(); }, 1.03),
      moeda("TotalDiaDescontos", "1,04", [](D& d) { return d.GetTotalDescontos(); }, 1.04),
      moeda("TotalDiaSubstituicaoTributariaICMS", "1,05", [](D& d) { return d.GetTotalSubstituicaoTributaria(); }, 1.05),
      moeda("TotalDiaNaoTributadoICMS", "1,06", [](D& d) { return d.GetTotalNaoTributado(); }, 1.06),
      moeda("TotalDiaIsencaoICMS", "1,07", [](D& d) { return d.GetTotalIsencao(); }, 1.07),
      moeda("TotalDiaAcrescimosISSQN", "1,08", [](D& d) { return d.GetTotalAcrescimosISSQN(); }, 1.08),
      moeda("TotalDiaCancelamentosISSQN", "1,09", [](D& d) { return d.GetTotalCancelamentosISSQN(); }, 1.09),
      moeda("TotalDiaDescontosISSQN", "1,1", [](D& d) { return d.GetTotalDescontosISSQN(); }, 1.1),
      moeda("TotalDiaIsencaoISSQN", "1,11", [](D& d) { return d.GetTotalIsencaoISSQN(); }, 1.11),
      moeda("TotalDiaNaoTributadoISSQN", "1,12", [](D& d) { return d.GetTotalNaoTributadoISSQN(); }, 1.12),
      moeda("TotalDiaSubstituicaoTributariaISSQN", "1,13",
            [](D& d) { return d.GetTotalSubstituicaoTributariaISSQN(); }, 1.13),
      moeda("TotalDiaAcrescimosNaoFiscais", "1,14", [](D& d) { return d.GetTotalAcrescimosOPNF(); }, 1.14),
      moeda("TotalDiaCancelamentosNaoFiscais", "1,15", [](D& d) { return d.GetTotalCancelamentosOPNF(); }, 1.15),
      moeda("TotalDiaDescontosNaoFiscais", "1,16", [](D& d) { return d.GetTotalDescontosOPNF(); }, 1.16),
      indicador("SensorGaveta", "1", [](D& d) { return d.GetGavetaAberta(); }, true),
      indicador("SensorGaveta", "0", [](D& d) { return d.GetGavetaAberta(); }, false),
      indicador("SensorCheque", "1", [](D& d) { return d.GetChequePronto(); }, true),
      indicador("SensorPoucoPapel", "1", [](D& d) { return d.GetPoucoPapel(); }, true),
      indicador("HorarioVerao", "2", [](D& d) { return d.GetHorarioVerao(); }, false),
  };
  Impressora p;
  // Script everything first, since the whole sequence has to be ready before the driver starts.
  // The row for the version is skipped here but still run below.
  for (const Caso& c : casos)
    if (*c.comando) p.Ok(c.comando, c.params, c.resposta);
  p.Ativa();
  for (const Caso& c : casos) EXPECT_EQ(c.le(p.ecf.ECF()), c.esperado) << c.params;
  p.Fim();
}

// Payment forms and non-fiscal totalisers programmed at a place or at any free one: the
// on/off parameters go as t / f, the names cut to the printer's widths.
TEST(FiscNETTabelas, PaymentFormsAndNonFiscalTotalisersProgrammed) {
  struct Forma {
    std::string descricao;
    bool vinculado;
    const char* posicao;
    std::string params;
  };
  // 85 characters, longer than either limit: the description is cut to 80 and the name to 16. The
  // cheque's text of 25 shows the name cut while the description stays whole.
  const std::string longa(85, 'L');
  // An empty place and -1 both leave the code out, so the printer picks a free one, while 0 is a
  // real place and is sent.
  const Forma formas[] = {
      {"CARTAO", true, "4",
       "CodMeioPagamentoProgram=4 DescricaoMeioPagamento=\"CARTAO\" NomeMeioPagamento=\"CARTAO\" PermiteVinculado=t"},
      {"CHEQUE PRE DATADO 30 DIAS", false, "",
       "DescricaoMeioPagamento=\"CHEQUE PRE DATADO 30 DIAS\" NomeMeioPagamento=\"CHEQUE PRE DATAD\" PermiteVinculado=f"},
      {"TICKET", true, "-1", "DescricaoMeioPagamento=\"TICKET\" NomeMeioPagamento=\"TICKET\" PermiteVinculado=t"},
      {longa, false, "0",
       "CodMeioPagamentoProgram=0 DescricaoMeioPagamento=\"" + longa.substr(0, 80) + "\" NomeMeioPagamento=\"" +
           longa.substr(0, 16) + "\" PermiteVinculado=f"},
  };
  struct Comprovante {
    std::string descricao;
    const char* tipo;
    const char* posicao;
    std::string params;
  };
  // Without a usable place, empty or x, the code here is -1 instead of being left out. The type
  // becomes t for + and v, and f for -, f and 0.
  const Comprovante comprovantes[] = {
      {"SANGRIA", "-", "2", "CodNaoFiscal=2 DescricaoNaoFiscal=\"SANGRIA\" NomeNaoFiscal=\"SANGRIA\" TipoNaoFiscal=f"},
      {"SUPRIMENTO", "+", "", "CodNaoFiscal=-1 DescricaoNaoFiscal=\"SUPRIMENTO\" NomeNaoFiscal=\"SUPRIMENTO\" TipoNaoFiscal=t"},
      {"TAXA", "f", "x", "CodNaoFiscal=-1 DescricaoNaoFiscal=\"TAXA\" NomeNaoFiscal=\"TAXA\" TipoNaoFiscal=f"},
      {"CONTA", "0", "5", "CodNaoFiscal=5 DescricaoNaoFiscal=\"CONTA\" NomeNaoFiscal=\"CONTA\" TipoNaoFiscal=f"},
      {"VALE", "v", "6", "CodNaoFiscal=6 DescricaoNaoFiscal=\"VALE\" NomeNaoFiscal=\"VALE\" TipoNaoFiscal=t"},
  };
  Impressora p;
  // The printer's answers are the same for every row, because only the commands sent are under
  // test.
  for (const Forma& f : formas) p.Ok("DefineMeioPagamento", f.params, "CodMeioPagamentoProgram=4");
  for (const Comprovante& c : comprovantes) p.Ok("DefineNaoFiscal", c.params, "CodNaoFiscal=2");
  p.Ativa();
  TOrviECFFiscNET& d = p.Driver();
  for (const Forma& f : formas) {
    // A copy, as the call takes a text it may change and the table is constant.
    std::string descricao = f.descricao;
    d.ProgramaFormaPagamento(descricao, f.vinculado, f.posicao);
  }
  for (const Comprovante& c : comprovantes) {
    std::string descricao = c.descricao;
    d.ProgramaComprovanteNaoFiscal(descricao, c.tipo, c.posicao);
  }
  p.Fim();
}

// The memory readings by dates or by counters, printed or sent to the computer, with the
// documents asked for; the printer is given a day per date or per counter more to answer.
// The cheque's endorsement, the CMC-7 line and the PAF text written to the printer.
TEST(FiscNETDocumentos, MemoryReadingsChequeAndPAFText) {
  Impressora p;
  p.Ok("EmiteLeituraMF", "DataFinal=#31/03/2026# DataInicial=#01/03/2026# Destino=\"I\" LeituraSimplificada=f", "");
  p.Ok("EmiteLeituraMF", "Destino=\"I\" LeituraSimplificada=t ReducaoFinal=9 ReducaoInicial=2", "");
  p.Ok("EmiteLeituraMF", "Destino=\"S\" LeituraSimplificada=f ReducaoFinal=3 ReducaoInicial=2", "");
  // The text is fetched piece by piece with LeImpressao until an answer comes back empty, so each
  // reading to the computer needs that last empty exchange in its script.
  p.Ok("LeImpressao", "", "TextoImpressao=\"MEMORIA\\x0AFISCAL\"");
  p.Ok("LeImpressao", "", "");
  p.Ok("EmiteLeituraMF", "DataFinal=#31/03/2026# DataInicial=#01/03/2026# Destino=\"S\" LeituraSimplificada=t", "");
  p.Ok("LeImpressao", "", "");
  p.Ok("EmiteLeituraFitaDetalhe", "DataFinal=#31/03/2026# DataInicial=#01/03/2026# Destino=\"S\" TipoDocumento=\"2,3\"",
       "");
  p.Ok("LeImpressao", "", "TextoImpressao=\"CUPOM\"");
  p.Ok("LeImpressao", "", "");
  p.Ok("EmiteLeituraFitaDetalhe", "COOFinal=20 COOInicial=1 Destino=\"S\" TipoDocumento=\"1\"", "");
  p.Ok("LeImpressao", "", "");
  p.Ok("ChancelaCheque", "", "");
  p.Ok("LeTexto", "NomeTexto=\"CMC7Documento\"", "ValorTexto=\"<00100014<0180000035>\"");
  // The two arguments of IdentificaPAF are stored in reverse order, the second one first, with a
  // line feed between them. The close then prints this text, a line feed, the coupon's message and
  // another line feed.
  p.Ok("EscreveTexto", "NomeTexto=\"TextoLivre\" ValorTexto=\"ABC123\\x0APDV 2.0\"", "");
  p.Ok("ImprimeTexto", "TextoLivre=\"ABC123\\x0APDV 2.0\\x0AObrigado\\x0A\"", "");
  p.Ok("EncerraDocumento", "", "");
  p.Ativa();
  TOrviECFFiscNET& d = p.Driver();
  using T = TOrviECFTipoDocumento;
  d.LeituraMemoriaFiscal(kMar1, kMar31, false);
  // 1 to 31 March are 30 days apart and are added to a base of 30, giving 60; counters 2 to 9 give
  // 30 + 7 = 37 below. The limit has to be looked at now, because naming the next command sets it
  // back to 0.
  EXPECT_EQ(d.FiscNETComando().TimeOut, 60);
  d.LeituraMemoriaFiscal(2, 9, true);
  EXPECT_EQ(d.FiscNETComando().TimeOut, 37);
  std::vector<std::string> linhas;
  d.LeituraMemoriaFiscalSerial(2, 3, linhas, false);
  // The lines replace what the vector held, as the later results show: none keeps lines from the
  // reading before it.
  EXPECT_EQ(linhas, (std::vector<std::string>{"MEMORIA", "FISCAL"}));
  d.LeituraMemoriaFiscalSerial(kMar1, kMar31, linhas, true);
  EXPECT_EQ(linhas, std::vector<std::string>{""});  // nothing printed: one empty line
  d.LeituraMFDSerial(kMar1, kMar31, linhas, {T::docCF, T::docRZ});
  EXPECT_EQ(linhas, (std::vector<std::string>{"CUPOM"}));
  d.LeituraMFDSerial(1, 20, linhas, {T::docLX});
  d.CancelaImpressaoCheque();
  EXPECT_EQ(d.LeituraCMC7(), "<00100014<0180000035>");
  d.IdentificaPAF("PDV 2.0", "ABC123");
  d.FechaCupom("Obrigado", 0);  // the PAF text just written goes before the coupon's own
  p.Fim();
}

// ---- memory files through the makers' libraries ---------------------------------------------

// The simulator library stands for the four makers' libraries; the program folder (where
// ELGIN.ini goes) is a folder of the test's own.
struct BibliotecasFiscNET {
  // The members depend on their order: pasta needs temp, and log needs pasta. File names are
  // joined to pasta directly, so it has to end in a separator. Declare this object before the
  // Impressora, so that the printer is closed while the names and the folder still exist.
  platform::sys::TempFolder temp{"fiscnet_dll"};
  std::string pasta = temp.Path(), log = pasta + "chamadas.log";
  std::string homeAntes;
  bool tinhaHome = false;
  BibliotecasFiscNET() {
    // The table of names belongs to the whole process, so this reaches every library the driver
    // loads from now on, until the destructor puts the names back.
    for (const char* n : {"DLLG2_Gerador.dll", "Elgin.dll", "Leitura.dll", "ATO17.dll"})
      platform::lib::LibraryNames().Set(n, std::string(MVSIM_DIR) + "/libmvsim.so");
    ::setenv("MVSIM_LOG", log.c_str(), 1);
    // Copied into a string at once, because the pointer from getenv may no longer hold after the
    // setenv that follows. The flag tells a variable that was not set from one that was empty.
    if (const char* h = std::getenv("MV_HOME")) tinhaHome = true, homeAntes = h;
    ::setenv("MV_HOME", pasta.c_str(), 1);
  }
  ~BibliotecasFiscNET() {
    // Every variable that a test sets to steer the simulator has to be in this list; one left out
    // would change the tests that run after it in the same process.
    for (const char* v : {"MVSIM_LOG", "MVSIM_SEM_ARQUIVO", "MVSIM_RET_Elgin_AbrePortaSerial",
                          "MVSIM_RET_Elgin_LeMemoriasBinario", "MVSIM_RET_Gera_AtoCotepe1704_Periodo_MF",
                          "MVSIM_RET_DLLReadLeMemorias"})
      ::unsetenv(v);
    if (tinhaHome)
      ::setenv("MV_HOME", homeAntes.c_str(), 1);
    else
      ::unsetenv("MV_HOME");
    // Back to the names' own resolution.
    for (const auto& [n, so] : {std::pair<const char*, const char*>{"DLLG2_Gerador.dll", "libdllg2_gerador.so"},
                                {"Elgin.dll", "libelgin.so"}, {"Leitura.dll", "libleitura.so"}, {"ATO17.dll", "libato17.so"}})
      platform::lib::LibraryNames().Set(n, so);
  }
  // The simulator writes one line per call, with the function and its arguments divided by bars.
  std::string Chamadas() const { return Le(log); }
  void LimpaChamadas() const { std::filesystem::remove(log); }
  static std::string Le(const std::string& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    // A file that does not exist reads as an empty text, so an empty Chamadas() means that no
    // library function was called. Binary mode keeps carriage returns and zero bytes for exact
    // comparison.
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  // "{P}" is the folder, "{porta}" the printer's port; one call a line.
  std::string Expande(const std::vector<std::string>& linhas, const std::string& porta) const {
    std::string r;
    for (std::string l : linhas) {
      // The search goes on after the text just put in, so a replacement that contained its own
      // mark would not be replaced again.
      for (const auto& [de, para] : {std::pair<std::string, std::string>{"{P}", pasta}, {"{porta}", porta}})
        for (std::size_t i = l.find(de); i != std::string::npos; i = l.find(de, i + para.size())) l.replace(i, de.size(), para);
      r += l + "\n";
    }
    return r;
  }
};

// The printer values read before the port is handed over, then the activation that
// takes it back.
void RoteiroSerie(Impressora& p) { p.Ok("LeTexto", "NomeTexto=\"NumeroSerieECF\"", "ValorTexto=\"EL0101 \""); }
// The serial's trailing blank in the script above must not reach the libraries. This number is
// passed to the Elgin.dll functions as the 2 in their arguments.
void RoteiroUsuario(Impressora& p) { p.Ok("LeInteiro", "NomeInteiro=\"ContadorProprietarios\"", "ValorInteiro=2"); }

// Codes from the libraries become the texts that end the driver's messages. 0 and 1 have no text,
// -17 is a stated unknown error, and a code past it, such as -18, gives an empty text rather than
// raising.
TEST(FiscNETArquivos, ResultTextsOfTheGeneratorLibraries) {
  const std::vector<std::pair<int, std::string>> casos = {{-1, "Erro ao executar comando EmiteLeituraX."},
                                                          {-7, "Erro ao executar comando.Data inválida."},
                                                          {-13, "Nome do arquivo inválido"},
                                                          {-17, "Erro Desconhecido."},
                                                          {0, ""},
                                                          {1, ""},
                                                          {-18, ""}};
  for (const auto& [codigo, texto] : casos) EXPECT_EQ(TOrviECFFiscNET::DescricaoErroDLL(codigo), texto) << codigo;
}

// The Cotepe/ATO 17 files: the brand picks the library, the range its text form.
TEST(FiscNETArquivos, CotepeFilesByBrandAndRange) {
  using F = TOrviECFFinalizaArqMFD;
  // Each row fixes the exact library calls with their arguments, so it shows how the driver turns
  // the brand, the kind of range and the purpose into functions and letters.
  struct Caso {
    const char* nome;
    std::string marca;
    bool porContador;
    F finalidade;
    std::string arquivo;  // under the folder; empty: the folder alone
    std::vector<std::string> chamadas;
    std::string gerado;  // the file expected afterwards, under the folder
  };
  // With only a folder given, the DataRegis route builds this file name from the serial and the
  // day, whereas the Elgin route hands over the folder itself.
  const std::string cat52 = NomeArqCAT52("", "EL0101", kMar1);
  // The brand is compared without regard to case, and Termoprinter shares the functions of
  // DataRegis. Elgin has its own library with an opening and a closing of the port; every other
  // brand, an empty one included, takes the pair DLLReadLeMemorias and DLLATO17GeraArquivo. Dates
  // go as 01/03/2026 or 20260301 depending on the function, and counters are filled to six digits.
  const std::vector<Caso> casos = {
      {"DataRegisNFPTDMNaPasta", "DATAREGIS", false, F::finNFPTDM, "",
       {"Gera_AtoCotepe1704_Periodo_MFD|{porta}|FIT|{P}" + cat52 + "|01/03/2026|01/03/2026"}, cat52},
      {"TermoprinterMF", "Termoprinter", false, F::finMF, "cotepe.txt",
       {"Gera_AtoCotepe1704_Periodo_MF|{porta}|FIT|{P}cotepe.txt|01/03/2026|31/03/2026"}, "cotepe.txt"},
      {"ElginNFPTDMNaPasta", "ELGIN", false, F::finNFPTDM, "",
       {"Elgin_AbrePortaSerial", "Elgin_LeMemoriasBinario|{P}Memoria.tdm|EL0101|1",
        "Elgin_GeraArquivoATO17Binario|{P}Memoria.tdm|{P}|20260301|20260301|D|2|TDM", "Elgin_FechaPortaSerial"},
       "Memoria.tdm"},
      {"OutraMFD", "URANO", false, F::finMFD, "cotepe.txt",
       {"DLLReadLeMemorias|{porta}|{P}Orvi.TDM|EL0101|1",
        "DLLATO17GeraArquivo|{P}Orvi.TDM|{P}cotepe.txt|20260301|20260331|M|1|MFD"},
       "cotepe.txt"},
      {"DataRegisContadores", "dataregis", true, F::finMFD, "cotepe.txt",
       {"Gera_PAF|{porta}|FIT|{P}cotepe.txt|000001|000025"}, "cotepe.txt"},
      {"ElginContadores", "Elgin", true, F::finMF, "cotepe.txt",
       {"Elgin_AbrePortaSerial", "Elgin_LeMemoriasBinario|{P}Memoria.tdm|EL0101|1",
        "Elgin_GeraArquivoATO17Binario|{P}Memoria.tdm|{P}cotepe.txt|000001|000025|C|2|MF", "Elgin_FechaPortaSerial"},
       "cotepe.txt"},
      // An empty brand is no DataRegis; by counters finNFPTDM reads the detail memory.
      {"SemMarcaContadoresNFPTDM", "", true, F::finNFPTDM, "cotepe.txt",
       {"DLLReadLeMemorias|{porta}|{P}Orvi.TDM|EL0101|1",
        "DLLATO17GeraArquivo|{P}Orvi.TDM|{P}cotepe.txt|000001|000025|C|1|MFD"},
       "cotepe.txt"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    BibliotecasFiscNET b;
    Impressora p("01.00.02", k.marca);
    // Both values are read for every brand, even where the library call does not use them. They
    // must come before the port is handed over, and Reativa answers the activation after it.
    RoteiroSerie(p);
    RoteiroUsuario(p);
    p.Reativa();
    p.Ativa();
    {
      // An older file already has the name asked for and must be replaced. The inner block closes
      // the stream, so its content is on disk before the driver runs.
      std::ofstream velho(b.pasta + "cotepe.txt");
      velho << "VELHO";
    }
    const std::string arquivo = b.pasta + k.arquivo;
    // Whole numbers choose the version by counters. The finNFPTDM row by dates covers a single
    // day, so both ends are kMar1.
    if (k.porContador)
      p.ecf.ArquivoMFD_DLL(1, 25, arquivo, {}, k.finalidade, TOrviECFTipoContador::tpcCOO);
    else
      p.ecf.ArquivoMFD_DLL(kMar1, k.finalidade == F::finNFPTDM ? kMar1 : kMar31, arquivo, {}, k.finalidade);
    EXPECT_EQ(b.Chamadas(), b.Expande(k.chamadas, p.Porta()));
    EXPECT_TRUE(std::filesystem::exists(b.pasta + k.gerado));
    if (k.gerado == "cotepe.txt") {
      EXPECT_NE(BibliotecasFiscNET::Le(b.pasta + k.gerado), "VELHO");
    }
    EXPECT_TRUE(p.ecf.ECF().Ativo());
    p.Fim();
  }
}

// The binary downloads go to a work file beside the one asked for and are copied onto it.
TEST(FiscNETArquivos, BinaryDownloadsAreCopiedOntoTheNameAskedFor) {
  struct Caso {
    const char* nome;
    std::string marca;
    bool mfd;
    std::string arquivo;
    std::vector<std::string> chamadas;
    std::string conteudo;
  };
  // The expected contents hold a zero byte, so each is given with its length of 5. The range 1 to
  // 10 of the MFD download is not in the library call, which reads the memory whole; for DataRegis
  // the whole memory is asked for as 000001 to 999999. In OMesmoArquivo the work file is itself
  // the name asked for, and it must survive with its content.
  const std::vector<Caso> casos = {
      {"OutraMFD", "URANO", true, "mfd.bin", {"DLLReadLeMemorias|{porta}|{P}OrviMFD.MFD|EL0101|1"},
       std::string("MEM\0\5", 5)},
      {"DataRegisMF", "DATAREGIS", false, "mf.bin", {"Gera_PAF|{porta}|FIT|{P}OrviMF.MF|000001|999999"},
       std::string("PAF\0\4", 5)},
      {"ElginMF", "ELGIN", false, "mf.bin",
       {"Elgin_AbrePortaSerial", "Elgin_LeMemoriasBinario|{P}OrviMF.MF|EL0101|1", "Elgin_FechaPortaSerial"},
       std::string("TDM\0\3", 5)},
      {"OMesmoArquivo", "URANO", false, "OrviMF.MF", {"DLLReadLeMemorias|{porta}|{P}OrviMF.MF|EL0101|1"},
       std::string("MEM\0\5", 5)},
      // Other letters name another file on this file system: it gets the copy.
      {"OutraCaixa", "URANO", false, "orvimf.mf", {"DLLReadLeMemorias|{porta}|{P}OrviMF.MF|EL0101|1"},
       std::string("MEM\0\5", 5)},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    BibliotecasFiscNET b;
    Impressora p("01.00.02", k.marca);
    // A binary download needs only the serial, not the user number, before the port is given up.
    RoteiroSerie(p);
    p.Reativa();
    p.Ativa();
    const std::string arquivo = b.pasta + k.arquivo;
    if (k.mfd)
      p.ecf.ArquivoMFD_Binario_DLL(arquivo, 1, 10);
    else
      p.ecf.ArquivoMF_Binario_DLL(arquivo);
    EXPECT_EQ(b.Chamadas(), b.Expande(k.chamadas, p.Porta()));
    EXPECT_EQ(BibliotecasFiscNET::Le(arquivo), k.conteudo);
    EXPECT_TRUE(p.ecf.ECF().Ativo());
    p.Fim();
  }
}

// Elgin.dll without its settings answers -4: the driver writes ELGIN.ini in the program's
// folder and tries once more; a second failure raises with the second result.
TEST(FiscNETArquivos, ElginWritesItsSettingsAndTriesOnceMore) {
  BibliotecasFiscNET b;
  Impressora p;
  // One round for each of the two downloads. The second opening attempt happens inside a round,
  // while the library has the port, and so adds no exchange.
  RoteiroSerie(p);
  p.Reativa();
  RoteiroSerie(p);
  p.Reativa();
  p.Ativa();
  ::setenv("MVSIM_RET_Elgin_AbrePortaSerial", "-4,1", 1);
  p.ecf.ArquivoMF_Binario_DLL(b.pasta + "mf.bin");
  // The log shows the opening twice and the rest once: after the settings are written only the
  // opening is repeated.
  EXPECT_EQ(b.Chamadas(), "Elgin_AbrePortaSerial\nElgin_AbrePortaSerial\nElgin_LeMemoriasBinario|" + b.pasta +
                              "OrviMF.MF|EL0101|1\nElgin_FechaPortaSerial\n");
  platform::sys::TIniFile ini(b.pasta + "ELGIN.ini");
  EXPECT_EQ(ini.ReadString("Sistema", "Porta"), p.Porta());
  EXPECT_EQ(ini.ReadString("Sistema", "Path"), b.pasta);
  EXPECT_EQ(ini.ReadString("Sistema", "PathRFD"), b.pasta);
  EXPECT_EQ(ini.ReadString("Sistema", "Gera_RFD_REDZ"), "1");
  EXPECT_TRUE(std::filesystem::exists(b.pasta + "mf.bin"));

  b.LimpaChamadas();
  ::setenv("MVSIM_RET_Elgin_AbrePortaSerial", "-4,-5", 1);
  try {
    p.ecf.ArquivoMF_Binario_DLL(b.pasta + "mf.bin");
    ADD_FAILURE();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Erro: -5 ao abrir a Porta com:\r\nElgin_AbrePortaSerial()");
  }
  // No closing call here, since the port was not opened. The driver still takes its own port back,
  // which uses the second Reativa.
  EXPECT_EQ(b.Chamadas(), "Elgin_AbrePortaSerial\nElgin_AbrePortaSerial\n");
  EXPECT_TRUE(p.ecf.ECF().Ativo());
  p.Fim();
}

// Every library failure leaves the driver active again; a library that holds the port
// lets go of it first.
TEST(FiscNETArquivos, FailuresRestoreTheDriver) {
  // The rows cover a bad result code and a library that reports success but leaves no file. For
  // the first the message has the function, the code and, where there is one, its text; for the
  // second it says that the file was not made.
  struct Caso {
    const char* nome;
    std::string marca;
    const char* variavel;
    const char* valor;
    std::string mensagem;  // "{P}" is the folder
    bool binario;  // ArquivoMF_Binario_DLL, else the Cotepe file by dates
    bool fechaElgin;
  };
  // Elgin.dll counts 0 as a failure, although DescricaoErroDLL has no text for it, so that message
  // ends with the number.
  const std::vector<Caso> casos = {
      {"ElginCodigo", "ELGIN", "MVSIM_RET_Elgin_LeMemoriasBinario", "0",
       "Erro ao executar Elgin_LeMemoriasBinario.\r\nCod.: 0", false, true},
      {"ElginSemArquivo", "ELGIN", "MVSIM_SEM_ARQUIVO", "1",
       "Erro na execução de Elgin_LeMemoriasBinario.\r\nArquivo binário não gerado!", true, true},
      {"PeriodoMF", "DATAREGIS", "MVSIM_RET_Gera_AtoCotepe1704_Periodo_MF", "-9",
       "Erro ao executar Gera_AtoCotepe1704_Periodo_MFD.\r\nCod.: -9 - Modelo não permitido.", false, false},
      {"PeriodoSemArquivo", "DATAREGIS", "MVSIM_SEM_ARQUIVO", "1",
       "Erro na execução de Gera_AtoCotepe1704_Periodo_MFD.\r\nArquivo: \"{P}cotepe.txt\" não gerado", false, false},
      {"GeraPAFSemArquivo", "DATAREGIS", "MVSIM_SEM_ARQUIVO", "1",
       "Erro na execução de Gera_PAF.\r\n: \"{P}OrviMF.MF\" não gerado", true, false},
      {"LeituraCodigo", "URANO", "MVSIM_RET_DLLReadLeMemorias", "-12",
       "Erro ao executar DLLReadLeMemorias.\r\nCod.: -12 - Sem Sinal de CTS.", false, false},
      // Success without the work file is no success: nothing would reach the name asked for.
      {"LeituraSemArquivo", "URANO", "MVSIM_SEM_ARQUIVO", "1",
       "Erro na execução de DLLReadLeMemorias.\r\nArquivo: \"{P}OrviMF.MF\" não gerado", true, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    BibliotecasFiscNET b;
    Impressora p("01.00.02", k.marca);
    RoteiroSerie(p);
    // The user number is part of the Cotepe files only. Asking for it in a binary download would
    // be an exchange too many.
    if (!k.binario) RoteiroUsuario(p);
    p.Reativa();
    p.Ativa();
    ::setenv(k.variavel, k.valor, 1);
    try {
      if (k.binario)
        p.ecf.ArquivoMF_Binario_DLL(b.pasta + "mf.bin");
      else
        p.ecf.ArquivoMFD_DLL(kMar1, kMar31, b.pasta + "cotepe.txt", {}, TOrviECFFinalizaArqMFD::finMF);
      ADD_FAILURE();
    } catch (const EOrviECFErro& e) {
      std::string esperado = b.Expande({k.mensagem}, p.Porta());
      // Expande ends each line with a line feed, which the message does not have.
      esperado.pop_back();
      EXPECT_EQ(e.what(), esperado);
    }
    const std::string c = b.Chamadas();
    // Elgin.dll holds the port from its opening to its closing, so the closing has to be the last
    // call even after a failure. The other libraries have no such call.
    EXPECT_EQ(c.ends_with("Elgin_FechaPortaSerial\n"), k.fechaElgin) << c;
    EXPECT_TRUE(p.ecf.ECF().Ativo());
    // A failed binary download must not leave a file under the name asked for, which a caller
    // could take for a good one.
    EXPECT_FALSE(std::filesystem::exists(b.pasta + "mf.bin"));
    p.Fim();
  }
}

// The mirror: Elgin.dll downloads to ".mfd" and formats it; other brands read the detail
// memory over the serial port and load no library.
TEST(FiscNETArquivos, DetailMirror) {
  BibliotecasFiscNET b;
  {
    Impressora p;
    // One user number and three activations: the mirror by counters passes the number, the one by
    // dates has none to pass, and the third mirror fails but still takes the port back.
    RoteiroUsuario(p);
    p.Reativa();
    p.Reativa();
    p.Reativa();
    p.Ativa();
    const std::string espelho = b.pasta + "espelho.txt";
    p.ecf.EspelhoMFD_DLL(1, 20, espelho, {});
    p.ecf.EspelhoMFD_DLL(kMar1, kMar31, espelho, {});
    const std::string mfd = b.pasta + ".mfd";
    // The second argument is 2 for counters and 1 for dates. Counters are filled to six digits,
    // dates go as ddmmyy, and the log writes (null) where the version by dates passes no user.
    EXPECT_EQ(b.Chamadas(), b.Expande({"Elgin_AbrePortaSerial", "Elgin_DownloadMFD|{P}.mfd|2|000001|000020|2",
                                       "Elgin_FormatoDadosMFD|{P}.mfd|{P}espelho.txt|0|2|000001|000020|2",
                                       "Elgin_FechaPortaSerial", "Elgin_AbrePortaSerial",
                                       "Elgin_DownloadMFD|{P}.mfd|1|010326|310326|(null)",
                                       "Elgin_FormatoDadosMFD|{P}.mfd|{P}espelho.txt|0|1|010326|310326|(null)",
                                       "Elgin_FechaPortaSerial"},
                                      p.Porta()));
    EXPECT_EQ(BibliotecasFiscNET::Le(espelho), "ESPELHO MFD\r\n");
    // The download is only a step on the way to the text and is removed once that is written.
    EXPECT_FALSE(std::filesystem::exists(mfd));
    ::setenv("MVSIM_SEM_ARQUIVO", "1", 1);
    try {
      p.ecf.EspelhoMFD_DLL(kMar1, kMar31, espelho, {});
      ADD_FAILURE();
    } catch (const EOrviECFErro& e) {
      EXPECT_EQ(std::string(e.what()), "Erro na execução de Elgin_DownloadMFD.\r\nArquivo: \"" + mfd + "\" não gerado");
    }
    EXPECT_TRUE(p.ecf.ECF().Ativo());
    p.Fim();
  }
  // Empties the log, so that the check at the end speaks for the second brand alone.
  b.LimpaChamadas();
  // Both names now lead to a file that does not exist, so any attempt to load a library would fail
  // and show.
  platform::lib::LibraryNames().Set("Elgin.dll", b.pasta + "ausente.so");
  platform::lib::LibraryNames().Set("DLLG2_Gerador.dll", b.pasta + "ausente.so");
  Impressora p("01.00.02", "DATAREGIS");
  // No document types were asked for, so the TipoDocumento parameter is left out.
  p.Ok("EmiteLeituraFitaDetalhe", "COOFinal=20 COOInicial=1 Destino=\"S\"", "");
  p.Ok("LeImpressao", "", "TextoImpressao=\"COO 1\\x0D\\x0ACOO 2\"");
  p.Ok("LeImpressao", "", "");
  p.Ativa();
  const std::string espelho = b.pasta + "serial.txt";
  p.ecf.EspelhoMFD_DLL(1, 20, espelho, {});
  // The lines received are written again with a carriage return and line feed each, and the last
  // one gets its ending too.
  EXPECT_EQ(BibliotecasFiscNET::Le(espelho), "COO 1\r\nCOO 2\r\n");
  EXPECT_EQ(b.Chamadas(), "");
  p.Fim();
}

// A library or function missing raises before the port is handed over and is bound
// again on the next use; a mapped name without a folder is taken from PathDLL.
TEST(FiscNETArquivos, BindingFailsWithTheFunctionAndItsLibrary) {
  BibliotecasFiscNET b;
  // Written without a folder on purpose: it can be found only through the PathDLL set below. The
  // other library has a full path to nothing, so just one of the pair is missing.
  platform::lib::LibraryNames().Set("Leitura.dll", "libmvsim.so");
  platform::lib::LibraryNames().Set("ATO17.dll", b.pasta + "ausente.so");
  Impressora p("01.00.02", "URANO");
  // The failing attempt reads the serial and stops there, so it needs no Reativa. The second
  // attempt reads the serial again and then does give up the port.
  RoteiroSerie(p);
  RoteiroSerie(p);
  p.Reativa();
  p.Ativa();
  p.ecf.ECF().SetPathDLL(MVSIM_DIR);
  try {
    p.ecf.ArquivoMF_Binario_DLL(b.pasta + "mf.bin");
    ADD_FAILURE();
  } catch (const EOrviECFErro& e) {
    // The message has the function and the name the driver uses for the library, not the path it
    // was mapped to. That DLLATO17GeraArquivo is the one named shows that the first library was
    // found.
    EXPECT_STREQ(e.what(), "Erro ao carregar a função:DLLATO17GeraArquivo de: ATO17.dll");
  }
  EXPECT_TRUE(p.ecf.ECF().Ativo());
  EXPECT_EQ(b.Chamadas(), "");
  // Once the name can be resolved the same call succeeds, so the failed binding must not be kept
  // as final.
  platform::lib::LibraryNames().Set("ATO17.dll", "libmvsim.so");
  p.ecf.ArquivoMF_Binario_DLL(b.pasta + "mf.bin");
  EXPECT_TRUE(std::filesystem::exists(b.pasta + "mf.bin"));
  p.Fim();
}

// The CAT52 files of a period, one per day, each named for its day in the folder.
TEST(FiscNETArquivos, CAT52PerDayThroughTheComponent) {
  BibliotecasFiscNET b;
  Impressora p("01.00.02", "DATAREGIS");
  // The component reads the serial once for itself, and then each day's file goes through the
  // whole round again: serial, user number, port given up and taken back.
  RoteiroSerie(p);
  for (int i = 0; i < 2; ++i) {
    RoteiroSerie(p);
    RoteiroUsuario(p);
    p.Reativa();
  }
  p.Ativa();
  // Adding 1 to a TDateTime is the next day, and both ends of the period count, so this makes two
  // files.
  p.ecf.PafMF_GerarCAT52(kMar1, kMar1 + 1, b.pasta);
  const std::string d1 = NomeArqCAT52("", "EL0101", kMar1), d2 = NomeArqCAT52("", "EL0101", kMar1 + 1);
  // Each call has the same day at both ends, 01/03/2026 and then 02/03/2026.
  EXPECT_EQ(b.Chamadas(), b.Expande({"Gera_AtoCotepe1704_Periodo_MFD|{porta}|FIT|{P}" + d1 + "|01/03/2026|01/03/2026",
                                     "Gera_AtoCotepe1704_Periodo_MFD|{porta}|FIT|{P}" + d2 + "|02/03/2026|02/03/2026"},
                                    p.Porta()));
  EXPECT_TRUE(std::filesystem::exists(b.pasta + d1));
  EXPECT_TRUE(std::filesystem::exists(b.pasta + d2));
  p.Fim();
}

// The ISS discount: permitted only when the register is 15; a printer without the register
// permits none; any other refusal is the caller's error.
TEST(FiscNETLeitores, IssDiscountByTheRegisterOrNoneWithoutIt) {
  Impressora p;
  const std::string iss = "NomeInteiro=\"PermiteISS\"";
  // The four answers are used up in order by the four calls below, so nothing may be remembered
  // from one call to the next.
  p.Ok("LeInteiro", iss, "ValorInteiro=15");
  p.Ok("LeInteiro", iss, "ValorInteiro=3");
  // The same refusal that the totals' probe takes as a register that does not exist; here it means
  // false.
  p.Erro("LeInteiro", iss, 11017, "ErroProtNomeRegistrador");
  p.Erro("LeInteiro", iss, 1, "ErroProtFalhaComunicacao");
  p.Ativa();
  TOrviECFClass& d = p.ecf.ECF();
  EXPECT_TRUE(d.GetParamDescontoISSQN());
  EXPECT_FALSE(d.GetParamDescontoISSQN());
  EXPECT_FALSE(d.GetParamDescontoISSQN());
  // A failed communication says nothing about the permission, so it must not pass for a plain no.
  EXPECT_THROW(d.GetParamDescontoISSQN(), EOrviECFErro);
  p.Fim();
}

}  // namespace
}  // namespace devices::ecf
