#include "devices/ecf/emulated/ecfnaofiscal.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <platform/device/ptypeer.h>
#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/driver/erros.h"

namespace devices::ecf {
namespace {

namespace dev = platform::device;
namespace sys = platform::sys;

// The message service with a scripted answer to every question.
class Respostas : public TOrviECFMensagens {
 public:
  bool Pergunta(const std::string& texto) override {
    perguntas.push_back(texto);
    return sim;
  }
  void Erro(const std::string&) override {}
  bool sim = true;
  std::vector<std::string> perguntas;
};

std::string Le(const std::string& nome) {
  std::ifstream in(nome, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ImpressoraNaoFiscal : public ::testing::Test {
 protected:
  void SetUp() override {
    pty = std::make_unique<dev::TPtyPeer>(peer);
    device.SetPorta(pty->SlavePath());
    ecf.Mensagens = &respostas;
    ecf.SetNomeArqINI(ini);
    ecf.LinhasEntreCupons = 0;
    ecf.IntervaloAposComando = 1;
  }
  // Waits until the peer got the bytes the printer was sent (generously: the
  // whole suite runs in parallel on loaded machines).
  // All the printer received, once it ends with `fim` past `desde` (the size before a
  // command whose document ends as the one before it does, which must not count).
  std::string Recebido(const std::string& fim, std::size_t desde = 0) {
    for (int i = 0; i < 3000; ++i) {
      std::string r = peer->Received();
      if (r.size() >= desde + fim.size() && r.compare(r.size() - fim.size(), fim.size(), fim) == 0) return r;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return peer->Received();
  }
  std::shared_ptr<dev::TSimulatedPeer> peer = std::make_shared<dev::TSimulatedPeer>();
  std::unique_ptr<dev::TPtyPeer> pty;
  sys::TempFolder dir{"ecf-nf"};
  std::string ini = dir.File("OrviECF001.INI");
  dev::TOrviDevice device;
  Respostas respostas;
  TOrviECFNaoFiscal ecf{&device};
};

TEST_F(ImpressoraNaoFiscal, FirstActivationAsksAndWritesTheStateFile) {
  ecf.Ativar();
  ASSERT_EQ(respostas.perguntas.size(), 1u);
  EXPECT_EQ(respostas.perguntas[0].rfind("Este Emulador destina-se EXCLUSIVAMENTE", 0), 0u);
  EXPECT_NE(respostas.perguntas[0].find("Continua com o uso do Emulador ?"), std::string::npos);

  sys::TIniFile f(ini);
  EXPECT_EQ(f.ReadString("Variaveis", "Aviso_Legal"), "SIM");
  EXPECT_EQ(f.ReadString("Variaveis", "NumSerie").rfind("ORVI01NF", 0), 0u);
  EXPECT_EQ(f.ReadString("Variaveis", "NumSerie").size(), 8u + 12u);  // the trailing blank is trimmed on read
  EXPECT_EQ(f.ReadString("Cabecalho", "LIN000"), "Nome da Empresa");
  EXPECT_EQ(f.ReadString("Cabecalho", "LIN003"), "CNPJ: 01.234.567/0001-22    IE: 012.345.678.90");
  EXPECT_FALSE(f.ValueExists("Cabecalho", "LIN004"));
  EXPECT_EQ(f.ReadString("Cabecalho_Item", "LIN002"), std::string(48, '-'));
  EXPECT_FALSE(f.ValueExists("Cabecalho_Item", "LIN003"));
  EXPECT_TRUE(f.ValueExists("Cabecalho_Item", "MascaraItem"));
  EXPECT_EQ(f.ReadString("Impressora", "Colunas"), "48");
  EXPECT_EQ(f.ReadString("Impressora", "Comando_Abrir_Gaveta"), "#27,#118,#150");
  EXPECT_EQ(f.ReadString("Impressora", "Comando_Corta_Papel_Completo"), "#27,#119");
  EXPECT_EQ(f.ReadString("Impressora", "Comando_Corta_Papel_Parcial"), "#27,#109");
  EXPECT_EQ(f.ReadString("Impressora", "Comando_Incializacao"), "#27,#64");
  EXPECT_EQ(f.ReadString("Impressora", "Comando_Ativar_Condensado"), "#15");
  EXPECT_EQ(f.ReadString("Impressora", "Comando_Expandido_uma_Linha"), "#14");
  EXPECT_EQ(f.ReadString("Impressora", "Comando_Fim_Expandido"), "#20");
  EXPECT_EQ(f.ReadString("Forma_Pagamento00", "Indice"), "01");
  EXPECT_EQ(f.ReadString("Forma_Pagamento00", "Descricao"), "DINHEIRO");
  EXPECT_EQ(f.ReadString("Aliquota00", "Descricao"), "FF");
  EXPECT_EQ(f.ReadString("Aliquota01", "Descricao"), "NN");
  EXPECT_EQ(f.ReadString("Aliquota02", "Descricao"), "II");
  EXPECT_FALSE(f.SectionExists("Aliquota03"));
  EXPECT_EQ(Recebido("\x1b@\x0f"), "\x1b@\x0f");
}

// The shop's identification given before activation wins over whatever the
// state file holds (nothing yet, the sample header, an older header), on the
// paper and in the file, and the file's other sections stay.
TEST_F(ImpressoraNaoFiscal, TheShopsIdentificationReplacesTheFilesHeader) {
  const std::vector<std::string> loja = {"MERCADO DA ESQUINA", "RUA A, 10 - CENTRO", "CAMPINAS - SP - 13000-000",
                                         "CNPJ: 11.222.333/0001-81   IE: 110042490114"};
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
  };
  const Caso casos[] = {
      {"no file yet", [] {}},
      {"the sample header", [&] {
         ecf.Ativar();
         ecf.Desativar();
       }},
      {"an older header of the shop's", [&] {
         ecf.Ativar();
         ecf.Desativar();
         sys::TIniFile f(ini);
         f.WriteString("Cabecalho", "LIN000", "NOME ANTIGO");
         f.WriteString("Impressora", "Colunas", "40");
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    std::filesystem::remove(ini);
    TOrviECFNaoFiscal outra{&device};
    outra.Mensagens = &respostas;
    outra.SetNomeArqINI(ini);
    outra.IntervaloAposComando = 1;
    c.prepara();
    outra.IdentificaLoja(loja, "11.222.333/0001-81", "110042490114");
    outra.Ativar();
    EXPECT_EQ(outra.GetCNPJ(), "11.222.333/0001-81");
    EXPECT_EQ(outra.GetIE(), "110042490114");
    const std::string cliche = outra.GetCliche();
    EXPECT_NE(cliche.find("MERCADO DA ESQUINA"), std::string::npos) << cliche;
    EXPECT_EQ(cliche.find("Nome da Empresa"), std::string::npos) << cliche;
    outra.Desativar();
    sys::TIniFile f(ini);
    for (std::size_t i = 0; i < loja.size(); ++i)
      EXPECT_EQ(f.ReadString("Cabecalho", "LIN00" + std::to_string(i)), loja[i]);
    EXPECT_EQ(f.ReadString("Cabecalho", "LIN000"), "MERCADO DA ESQUINA");
    EXPECT_EQ(f.ReadString("Variaveis", "CNPJ"), "11.222.333/0001-81");
    EXPECT_EQ(f.ReadString("Impressora", "Colunas"), c.nome[0] == 'a' ? "40" : "48");  // the user's sections kept
  }
}

TEST_F(ImpressoraNaoFiscal, WarningIsSilencedOnlyWhenTheStationAllowsTheEmulator) {
  respostas.sim = false;
  EXPECT_THROW(
      try { ecf.Ativar(); } catch (const EOrviECFErro& e) {
        EXPECT_STREQ(e.what(), "Uso indevido do emulador");
        throw;
      },
      EOrviECFErro);
  EXPECT_FALSE(ecf.Ativo());
  EXPECT_FALSE(std::filesystem::exists(ini));

  respostas.sim = true;
  ecf.Ativar();
  ecf.Desativar();
  sys::TIniFile(ini).WriteString("Variaveis", "Aviso_Legal", "NAO");
  respostas.perguntas.clear();
  ecf.Ativar();  // the key alone does not silence it
  EXPECT_EQ(respostas.perguntas.size(), 1u);
  ecf.Desativar();
  ecf.PermiteEmulador = true;
  respostas.perguntas.clear();
  ecf.Ativar();
  EXPECT_TRUE(respostas.perguntas.empty());
  EXPECT_EQ(sys::TIniFile(ini).ReadString("Variaveis", "Aviso_Legal"), "NAO");
}

TEST_F(ImpressoraNaoFiscal, JustifiedCentredAndLeftLines) {
  struct Caso {
    std::string texto;
    int largura;
    std::string esperado;
  };
  for (const Caso& c : std::vector<Caso>{
           {"TOTAL  R$|1.234,50", 24, "TOTAL  R$" + std::string(7, ' ') + "1.234,50"},
           {"a|b|c", 8, "a  b   c"},       // 5 blanks over 2 separators: the last one gets the spare blank
           {"  x|y  ", 5, "x   y"},         // blanks around the text are dropped first
           {"sem separador", 16, "sem separador   "},
           {"0123456789|X", 6, "012345"},   // cut before the separator: no separator left
       })
    EXPECT_EQ(TOrviECFNaoFiscal::LinhaJustificada(c.texto, c.largura), c.esperado) << c.texto;
  EXPECT_EQ(TOrviECFNaoFiscal::LinhaCentralizada("abc", 8), "  abc   ");
  EXPECT_EQ(TOrviECFNaoFiscal::LinhaCentralizada(" X ", 7, '-'), "-- X --");
  EXPECT_EQ(TOrviECFNaoFiscal::LinhaCentralizada("abcdef", 4), "abcd");
  EXPECT_EQ(TOrviECFNaoFiscal::LinhaEsquerda("ab", 4), "ab  ");
  EXPECT_EQ(ecf.ColunasExpandidas(), 24);
  ecf.CmdImpExpandidoUmaLinha.clear();
  EXPECT_EQ(ecf.ColunasExpandidas(), 48);
}

TEST_F(ImpressoraNaoFiscal, SaleOfThreeItemsPrintsTheMaskLinesAndKeepsTheCouponInTheStateFile) {
  ecf.Ativar();
  ecf.ProgramaAliquota(18, 'T', "");
  ecf.AbreCupom();
  const std::string antes = Recebido("VALOR (R$)\r\n" + std::string(48, '-') + "\r\n");
  ecf.VendeItem("7891", "REFRIGERANTE", "04", 3, 2.5, 0, "UN", "%", "D", 0);
  const std::string mascara =
      "001 7891          REFRIGERANTE                  \r\n"
      "      3        UNx2,50      T18,00%        7,50\r\n";
  const std::string tudo = Recebido(mascara);
  ASSERT_GE(tudo.size(), antes.size());
  EXPECT_EQ(tudo.substr(antes.size()), mascara);
  EXPECT_EQ(ecf.GetSubtotal(), 7.5);
  EXPECT_EQ(Le(ecf.ArqBuf()), "");  // printed to the end

  sys::TIniFile f(ini);
  EXPECT_EQ(f.ReadString("Item_Cupom000", "Descricao"), "REFRIGERANTE");
  EXPECT_EQ(f.ReadFloat("Item_Cupom000", "BaseICMS"), 7.5);
  EXPECT_EQ(f.ReadFloat("Aliquota03", "TotalDia"), 7.5);
  EXPECT_EQ(f.ReadInteger("Variaveis", "NumCupom"), 1);

  ecf.SubtotalizaCupom(0, "");
  ecf.EfetuaPagamento("01", 10, "", false, 0);
  EXPECT_NE(Recebido("\x0e" "TROCO  R$           2,50\x14\r\n").find("\x0e" "TOTAL  R$           7,50\x14\r\n"),
            std::string::npos);
  ecf.FechaCupom("", 0);
  EXPECT_NE(Recebido(std::string(48, '=') + "\r\n").find("** N A O   E   C U P O M   F I S C A L **"),
            std::string::npos);
  EXPECT_EQ(ecf.GetEstado(), TOrviECFEstado::estLivre);
  EXPECT_EQ(sys::TIniFile(ini).ReadInteger("Variaveis", "Estado"), static_cast<int>(TOrviECFEstado::estLivre));
}

TEST_F(ImpressoraNaoFiscal, ItemErrors) {
  ecf.Ativar();
  auto erro = [&](const std::string& aliq, double qtd, const char* esperado) {
    try {
      ecf.VendeItem("1", "X", aliq, qtd, 1, 0, "UN", "%", "D", 0);
      ADD_FAILURE() << esperado;
    } catch (const EOrviECFErro& e) {
      EXPECT_STREQ(e.what(), esperado);
    }
  };
  erro("01", 1, "O Estado da Impressora nao é \"VENDA\" Cupom não Aberto");
  ecf.AbreCupom();
  erro("01", 0, "Erro. Parâmetros inválidos.");
  erro("04", 1, "Aliquota 04 Inválida");
  erro("T1", 1, "Aliquota T1 Inválida");
  EXPECT_EQ(ecf.GetNumUltItem(), 0);
}

TEST_F(ImpressoraNaoFiscal, LinesAreInTheRecoveryFileBeforeTheyGoOutAndLeftoversPrintAtTheNextActivation) {
  // Every text goes out with AguardandoResposta raised: look at the recovery file then.
  bool visto = false;
  ecf.OnAguardandoRespostaChange = [&] {
    if (!ecf.AguardandoResposta() || visto) return;
    visto = Le(ecf.ArqBuf()).find("001 7891          REFRIGERANTE") != std::string::npos &&
            peer->Received().find("REFRIGERANTE") == std::string::npos;
  };
  ecf.Ativar();
  ecf.ProgramaAliquota(18, 'T', "");
  ecf.AbreCupom();
  ecf.VendeItem("7891", "REFRIGERANTE", "04", 3, 2.5, 0, "UN", "%", "D", 0);
  EXPECT_TRUE(visto);
  ecf.OnAguardandoRespostaChange = nullptr;
  ecf.Desativar();

  // A document cut short: its lines wait in the recovery file.
  { std::ofstream(ecf.ArqBuf(), std::ios::binary) << "LINHA PERDIDA 1\r\nLINHA PERDIDA 2\r\n"; }
  const std::size_t antes = peer->Received().size();
  ecf.Ativar();
  const std::string depois = Recebido("LINHA PERDIDA 2\r\n").substr(antes);
  EXPECT_EQ(depois, "\x1b@\x0f" "LINHA PERDIDA 1\r\nLINHA PERDIDA 2\r\n");
  EXPECT_EQ(Le(ecf.ArqBuf()), "");
}

TEST_F(ImpressoraNaoFiscal, StateFileFailureAfterPrintingIsReportedAndMemoryKept) {
  ecf.Ativar();
  ecf.ProgramaAliquota(18, 'T', "");
  ecf.AbreCupom();
  // The state file can no longer be written: a folder takes its place.
  const std::string guardado = Le(ini);
  std::filesystem::remove(ini);
  std::filesystem::create_directory(ini);
  EXPECT_THROW(ecf.VendeItem("7891", "REFRIGERANTE", "04", 3, 2.5, 0, "UN", "%", "D", 0), std::exception);
  EXPECT_EQ(ecf.GetNumUltItem(), 0);
  EXPECT_EQ(ecf.GetSubtotal(), 0);
  EXPECT_EQ(ecf.GetGrandeTotal(), 0);
  std::filesystem::remove(ini);
  { std::ofstream(ini, std::ios::binary) << guardado; }
}

TEST_F(ImpressoraNaoFiscal, ItemCancellationReportAndZReduction) {
  ecf.Ativar();
  ecf.ProgramaAliquota(18, 'T', "");
  ecf.AbreCupom();
  ecf.VendeItem("7891", "REFRIGERANTE", "04", 3, 2.5, 0, "UN", "%", "D", 0);
  ecf.VendeItem("7892", "AGUA", "04", 1, 2, 0, "UN", "%", "D", 0);
  ecf.CancelaItemVendido(2);
  EXPECT_NE(Recebido("CANCELADO ITEM: 002\r\n").size(), 0u);
  EXPECT_EQ(ecf.GetSubtotal(), 7.5);
  try {
    ecf.CancelaItemVendido(2);
    ADD_FAILURE();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Item (002) já foi cancelado.");
  }
  ecf.SubtotalizaCupom(0, "");
  ecf.EfetuaPagamento("01", 7.5, "", false, 0);
  ecf.FechaCupom("", 0);

  ecf.AbreRelatorioGerencial(0);
  EXPECT_NE(Recebido("RELATORIO GERENCIAL   \x14\r\n\r\n").find("         GNF:000001         GRG:000001          \r\n"),
            std::string::npos);
  ecf.LinhaRelatorioGerencial("linha um\nlinha dois", 0);
  EXPECT_EQ(Recebido("linha dois\r\n").substr(peer->Received().size() - 22), "linha um\r\nlinha dois\r\n");
  ecf.FechaRelatorio();
  EXPECT_EQ(ecf.GetEstado(), TOrviECFEstado::estLivre);
  const std::size_t antesZ = Recebido(std::string(48, '=') + "\r\n").size();

  ecf.ReducaoZ(0);
  const std::string z = Recebido(std::string(48, '=') + "\r\n", antesZ).substr(antesZ);
  EXPECT_NE(z.find("REDUCAO Z"), std::string::npos);
  EXPECT_NE(z.find("04" + std::string(17, ' ') + "T18,00%" + std::string(18, ' ') + "7,50\r\n"), std::string::npos);
  EXPECT_NE(z.find("T O T A L   R$" + std::string(30, ' ') + "7,50\r\n"), std::string::npos);
  EXPECT_EQ(ecf.GetEstado(), TOrviECFEstado::estBloqueada);
  EXPECT_EQ(ecf.GetVendaBruta(), 0);
  EXPECT_EQ(ecf.GetGrandeTotal(), 9.5);
  EXPECT_EQ(sys::TIniFile(ini).ReadFloat("Aliquota03", "TotalDia"), 0);
  try {
    ecf.ReducaoZ(0);
    ADD_FAILURE();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Dia já foi fechado. Redução Z já emitida");
  }
}

TEST_F(ImpressoraNaoFiscal, ItemDiscountChangeAndCancellationOfTheClosedCoupon) {
  ecf.Ativar();
  ecf.ProgramaAliquota(18, 'T', "");
  ecf.AbreCupom();
  ecf.VendeItem("7891", "REFRIGERANTE", "04", 3, 2.5, 10, "UN", "%", "D", 0);
  // The discount line justified across the 48 columns.
  const std::string desconto = std::string(5, ' ') + "DESCONTO" + std::string(5, ' ') + "-10,00%" +
                               std::string(5, ' ') + "R$ -0,75" + std::string(6, ' ') + "6,75\r\n";
  const std::string item = Recebido(desconto);
  ASSERT_GE(item.size(), desconto.size());
  EXPECT_EQ(item.substr(item.size() - desconto.size()), desconto);
  ASSERT_EQ(ecf.ItensCupom().size(), 1u);
  EXPECT_EQ(ecf.ItensCupom()[0].BaseICMS, 6.75);
  EXPECT_EQ(ecf.ItensCupom()[0].Desconto, -0.75);
  ecf.SubtotalizaCupom(0, "");
  ecf.EfetuaPagamento("01", 10, "", false, 0);
  const std::string pago = Recebido("\x0e" "TROCO  R$           3,25\x14\r\n");
  EXPECT_EQ(pago.find("SOMA"), std::string::npos);  // a single payment has no sum line
  EXPECT_NE(pago.find("\x0e" "TROCO  R$           3,25\x14\r\n"), std::string::npos);
  ecf.FechaCupom("", 0);
  EXPECT_EQ(sys::TIniFile(ini).ReadFloat("Forma_Pagamento00", "TotalDia"), 6.75);
  const std::size_t antes = Recebido(std::string(48, '=') + "\r\n").size();

  ecf.CancelaCupom(0);
  const std::string c = Recebido(std::string(48, '=') + "\r\n", antes).substr(antes);
  EXPECT_NE(c.find("COO:000002\r\n"), std::string::npos) << "no header";
  EXPECT_NE(c.find("COO do Cupom Cancelado:" + std::string(19, ' ') + "000001\r\n"), std::string::npos);
  EXPECT_EQ(ecf.GetNumCupom(), "000002");
  sys::TIniFile f(ini);
  EXPECT_EQ(f.ReadFloat("Aliquota03", "TotalDia"), 0);
  EXPECT_EQ(f.ReadFloat("Forma_Pagamento00", "TotalDia"), 0);
  EXPECT_EQ(f.ReadInteger("Variaveis", "CuponsCancelados"), 1);
  EXPECT_FALSE(f.SectionExists("Item_Cupom000"));
}

TEST_F(ImpressoraNaoFiscal, NonFiscalReceiptAndLinkedReceipt) {
  ecf.Ativar();
  std::string d = "SUPRIMENTO";
  ecf.ProgramaComprovanteNaoFiscal(d, "V", "");
  EXPECT_EQ(d, "SUPRIMENTO          ");
  ecf.AbreNaoFiscal("", "", "");
  ecf.RegistraItemNaoFiscal("01", 50, "");
  EXPECT_NE(Recebido("50,00\r\n").find("001" + std::string(10, ' ') + "SUPRIMENTO" + std::string(20, ' ') + "50,00\r\n"),
            std::string::npos);
  try {
    ecf.RegistraItemNaoFiscal("02", 1, "");
    ADD_FAILURE();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Comprovante Não Fiscal 02 Inválido");
  }
  ecf.SubtotalizaCupom(0, "");
  ecf.EfetuaPagamento("01", 50, "", false, 0);
  ecf.FechaCupom("", 0);
  ecf.AbreCupomVinculado("12", "01", "", 50);
  const std::string v = Recebido("50,00\r\n\r\n");
  EXPECT_NE(v.find("COMPROVANTE NAO FISCAL VINCULADO"), std::string::npos);
  EXPECT_NE(v.find("COO do documento de compra:" + std::string(15, ' ') + "000012\r\n"), std::string::npos);
  ecf.LinhaCupomVinculado("via do cliente");
  ecf.FechaRelatorio();
  EXPECT_EQ(ecf.GetNumCDC(), "000001");
  EXPECT_EQ(ecf.GetEstado(), TOrviECFEstado::estLivre);
}

TEST(NaoFiscalComponente, TheModelGetsTheNonFiscalDriver) {
  TOrviECF ecf;
  ecf.ECF().FormMsgColor = platform::ui::clNavy;  // the wait window's settings survive the change
  ecf.ECF().FormMsgFonte.size = 14;
  ecf.SetModelo(TOrviECFModelo::ecfNaoFiscal);
  auto* d = dynamic_cast<TOrviECFNaoFiscal*>(&ecf.ECF());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->ModeloStr(), "NaoFiscal");
  EXPECT_EQ(sys::ExtractFileName(d->NomeArqINI()), "OrviECF001.INI");
  EXPECT_EQ(d->FormMsgColor, platform::ui::clNavy);
  EXPECT_EQ(d->FormMsgFonte.size, 14);
}

}  // namespace
}  // namespace devices::ecf

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace devices::ecf {
namespace {

// A printer port that takes nothing: the master side of a pseudo-terminal
// that is never read.
class PortaParada {
 public:
  PortaParada() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master_);
    ::unlockpt(master_);
    slave_ = ::ptsname(master_);
    const int s = ::open(slave_.c_str(), O_RDWR | O_NOCTTY);
    termios t{};
    ::tcgetattr(s, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(s, TCSANOW, &t);
    ::close(s);
  }
  ~PortaParada() { ::close(master_); }
  // Fills the terminal's buffer, as a printer that stopped taking bytes
  // leaves it once the lines before are in.
  void Enche() {
    const int s = ::open(slave_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    const std::string bloco(4096, 'x');
    while (::write(s, bloco.data(), bloco.size()) > 0) {
    }
    ::close(s);
  }
  const std::string& Porta() const { return slave_; }
  // The printer takes bytes again: what waits in the terminal is read, and
  // what comes within `ms` after it.
  std::string Drena(int ms) {
    std::string lido;
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    char bloco[4096];
    while (std::chrono::steady_clock::now() < fim) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      const ssize_t n = ::read(master_, bloco, sizeof bloco);
      if (n > 0) lido.append(bloco, static_cast<std::size_t>(n));
    }
    return lido;
  }

 private:
  int master_ = -1;
  std::string slave_;
};

// A coupon open on the printer of a port that has just stopped taking bytes.
struct CupomParado {
  explicit CupomParado(int esperaMs) {
    device.SetPorta(porta.Porta());
    ecf.Mensagens = &respostas;
    ecf.SetNomeArqINI(dir.File("OrviECF001.INI"));
    ecf.LinhasEntreCupons = 0;
    ecf.IntervaloAposComando = 1;
    ecf.Ativar();
    ecf.ProgramaAliquota(18, 'T', "");
    device.SetDeadLockTimeOut(esperaMs);  // the activation set the port up
    ecf.AbreCupom();
    porta.Enche();
  }
  PortaParada porta;
  sys::TempFolder dir{"ecf-parada"};
  Respostas respostas;
  dev::TOrviDevice device;
  TOrviECFNaoFiscal ecf{&device};
};

TEST(ImpressoraNaoFiscalParada, ACouponOf400ItemsFailsWithinThePerByteTimeOut) {
  CupomParado cupom(500);
  TOrviECFNaoFiscal& ecf = cupom.ecf;
  // Each item's lines go out alone: the one the port no longer takes fails
  // one time-out after it started, and the coupon stops there.
  int vendidos = 0;
  std::chrono::steady_clock::duration levou{};
  try {
    for (; vendidos < 400; ++vendidos) {
      const auto inicio = std::chrono::steady_clock::now();
      try {
        ecf.VendeItem("7891", "REFRIGERANTE", "04", 3, 2.5, 0, "UN", "%", "D", 0);
      } catch (...) {
        levou = std::chrono::steady_clock::now() - inicio;
        throw;
      }
    }
    ADD_FAILURE() << "a stalled port took the whole coupon";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Tempo esgotado enviando dados para a porta ", 0), 0u) << e.what();
  }
  EXPECT_LT(vendidos, 50);  // what the line discipline still held
  EXPECT_GE(levou, std::chrono::milliseconds(490));
  EXPECT_LT(levou, std::chrono::milliseconds(2500));
}

// The till goes on with the coupon after the first error (as a sale does):
// once one write ran out its wait, the rest of the job fails at once instead
// of waiting again per line, and once the printer takes bytes again the
// coupon prints on.
TEST(ImpressoraNaoFiscalParada, TheJobFailsWithinOneWritesWaitAndPrintsOnOnceThePrinterIsBack) {
  CupomParado cupom(1000);
  TOrviECFNaoFiscal& ecf = cupom.ecf;
  PortaParada& porta = cupom.porta;
  const auto inicio = std::chrono::steady_clock::now();
  int erros = 0;
  double primeira = 0, maisLonga = 0;  // the first refusal's wait, and the longest of the others'
  for (int i = 0; i < 400; ++i) {
    const auto antes = std::chrono::steady_clock::now();
    try {
      ecf.VendeItem("7891", "REFRIGERANTE", "04", 3, 2.5, 0, "UN", "%", "D", 0);
    } catch (const std::exception& e) {
      const double levou = std::chrono::duration<double>(std::chrono::steady_clock::now() - antes).count();
      if (erros++ == 0) primeira = levou;
      else maisLonga = std::max(maisLonga, levou);
      EXPECT_EQ(std::string(e.what()).rfind("Tempo esgotado enviando dados para a porta ", 0), 0u) << e.what();
    }
  }
  const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  std::cout << "stalled receipt printer: 400 items refused after " << segundos << " s (first refusal "
            << primeira << " s, the others at most " << maisLonga << " s; one write's wait: 1 s)\n";
  EXPECT_GE(erros, 350);
  EXPECT_GE(primeira, 0.95);
  EXPECT_LT(maisLonga, 0.5);  // one write's wait for the job, not one per line
  // The printer is back: the terminal is read, and the coupon prints on.
  porta.Drena(200);
  ecf.VendeItem("7892", "AGUA MINERAL", "04", 1, 2.0, 0, "UN", "%", "D", 0);
  EXPECT_NE(porta.Drena(500).find("AGUA MINERAL"), std::string::npos);
  EXPECT_EQ(ecf.GetSubtotal(), 2.0 + 7.5 * (400 - erros));
}

// The paper and the coupon agree: items the stalled printer refused are not
// sold, and none of them comes out later (at the next activation), when the
// printer is back and the coupon goes on.
TEST(ImpressoraNaoFiscalParada, RefusedItemsAreNeverPrintedLaterAndThePaperHoldsWhatTheCouponHolds) {
  CupomParado cupom(200);
  TOrviECFNaoFiscal& ecf = cupom.ecf;
  PortaParada& porta = cupom.porta;
  // What the line discipline still held goes through; then five refusals.
  int aceitos = 0, recusados = 0;
  for (int i = 0; i < 200 && recusados < 5; ++i) {
    try {
      ecf.VendeItem("7891", "REFRIGERANTE", "04", 3, 2.5, 0, "UN", "%", "D", 0);
      ++aceitos;
    } catch (const std::exception&) {
      ++recusados;
    }
  }
  ASSERT_EQ(recusados, 5);
  EXPECT_EQ(Le(ecf.ArqBuf()), "");
  EXPECT_EQ(ecf.GetNumUltItem(), aceitos);
  porta.Drena(200);  // the printer takes bytes again: what it held comes out
  ecf.Desativar();
  ecf.Ativar();
  ecf.VendeItem("7892", "AGUA MINERAL", "04", 1, 2.0, 0, "UN", "%", "D", 0);
  ecf.VendeItem("7893", "PAO DE QUEIJO", "04", 2, 1.5, 0, "UN", "%", "D", 0);
  ecf.SubtotalizaCupom(0, "");
  ecf.EfetuaPagamento("01", 5000, "", false, 0);
  ecf.FechaCupom("", 0);
  const std::string papel = porta.Drena(500);

  auto vezes = [&](const std::string& texto) {
    int n = 0;
    for (auto p = papel.find(texto); p != std::string::npos; p = papel.find(texto, p + 1)) ++n;
    return n;
  };
  // From the printer's return on, the paper is the coupon's.
  EXPECT_EQ(vezes("REFRIGERANTE"), 0) << papel;
  EXPECT_EQ(vezes("AGUA MINERAL"), 1);
  EXPECT_EQ(vezes("PAO DE QUEIJO"), 1);
  const double total = 7.5 * aceitos + 5;
  ASSERT_EQ(ecf.ItensCupom().size(), static_cast<std::size_t>(aceitos) + 2);
  EXPECT_EQ(ecf.ItensCupom()[static_cast<std::size_t>(aceitos)].Descricao, "AGUA MINERAL");
  EXPECT_NE(papel.find(TOrviECFNaoFiscal::LinhaJustificada("TOTAL  R$|" + sys::FormatFloat("#,###,##0.00", total), 24)),
            std::string::npos)
      << papel;
  EXPECT_EQ(ecf.GetGrandeTotal(), total);
}

}  // namespace
}  // namespace devices::ecf

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <random>

extern char** environ;

namespace devices::ecf {
namespace {

// The coupon the kill test sells: item i (from 1) costs 1,00 + i centavos.
constexpr int kItensMorte = 300;
double PrecoMorte(int i) { return 1.0 + i / 100.0; }

// Run by the kill test in a process of its own: opens a coupon on the state
// file it is given, sells it to the end and tells every step the printer
// acknowledged (open, each item, subtotal, payment, close) with a byte.
TEST(ImpressoraNaoFiscalMorte, DISABLED_Caixa) {
  const char* arquivo = std::getenv("MV_ECF_MORTE_INI");
  const char* fd = std::getenv("MV_ECF_MORTE_FD");
  if (!arquivo || !fd) GTEST_SKIP() << "run by ImpressoraNaoFiscalMorte.TheStateReadBackIsWhatWasAcknowledged";
  const int saida = std::atoi(fd);
  auto avisa = [&] { ASSERT_EQ(::write(saida, "+", 1), 1); };
  auto peer = std::make_shared<dev::TSimulatedPeer>();
  dev::TPtyPeer pty(peer);
  dev::TOrviDevice device;
  device.SetPorta(pty.SlavePath());
  Respostas respostas;
  TOrviECFNaoFiscal ecf(&device);
  ecf.Mensagens = &respostas;
  ecf.SetNomeArqINI(arquivo);
  ecf.LinhasEntreCupons = 0;
  ecf.IntervaloAposComando = 1;
  ecf.Ativar();
  ecf.AbreCupom();
  avisa();
  for (int i = 1; i <= kItensMorte; ++i) {
    ecf.VendeItem(std::to_string(i), "ITEM " + std::to_string(i), "04", 1, PrecoMorte(i), 0, "UN", "%", "D", 0);
    avisa();
  }
  ecf.SubtotalizaCupom(0, "");
  avisa();
  ecf.EfetuaPagamento("01", 1000, "", false, 0);
  avisa();
  ecf.FechaCupom("", 0);
  avisa();
}

// A till killed at any step of a long coupon: the state read back is what the
// printer acknowledged, or that and the one step under way, never less and
// never a torn item.
TEST(ImpressoraNaoFiscalMorte, TheStateReadBackIsWhatWasAcknowledged) {
  std::mt19937 sorte(20270101);
  // Steps: 0 the opening, 1..N the items, N+1 subtotal, N+2 payment, N+3 close.
  // Each kill comes right after the step's acknowledgement or a while into the next.
  const std::vector<int> passos = {0, 1, 2, 3, 57, 150, 299, kItensMorte, kItensMorte + 1, kItensMorte + 2};
  for (int passo : passos) {
    for (int atraso : {0, 1, 2}) {
      SCOPED_TRACE("killed after step " + std::to_string(passo) + ", delay " + std::to_string(atraso));
      sys::TempFolder dir("ecf-morte");
      const std::string ini = dir.File("OrviECF001.INI");
      // A printer made before, as a till has it: the rate programmed once.
      {
        auto peer = std::make_shared<dev::TSimulatedPeer>();
        dev::TPtyPeer pty(peer);
        dev::TOrviDevice device;
        device.SetPorta(pty.SlavePath());
        Respostas respostas;
        TOrviECFNaoFiscal ecf(&device);
        ecf.Mensagens = &respostas;
        ecf.SetNomeArqINI(ini);
        ecf.Ativar();
        ecf.ProgramaAliquota(18, 'T', "");
      }
      int canal[2];
      ASSERT_EQ(::pipe(canal), 0);
      std::vector<std::string> ambiente;
      for (char** e = environ; *e; ++e) ambiente.emplace_back(*e);
      ambiente.push_back("MV_ECF_MORTE_INI=" + ini);
      ambiente.push_back("MV_ECF_MORTE_FD=" + std::to_string(canal[1]));
      std::vector<char*> env;
      for (auto& a : ambiente) env.push_back(a.data());
      env.push_back(nullptr);
      std::string programa = std::filesystem::read_symlink("/proc/self/exe").string();
      std::string filtro = "--gtest_filter=ImpressoraNaoFiscalMorte.DISABLED_Caixa";
      std::string desabilitados = "--gtest_also_run_disabled_tests";
      char* args[] = {programa.data(), filtro.data(), desabilitados.data(), nullptr};
      pid_t pid = 0;
      posix_spawn_file_actions_t acoes;
      posix_spawn_file_actions_init(&acoes);
      posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
      const int criado = ::posix_spawn(&pid, programa.c_str(), &acoes, nullptr, args, env.data());
      posix_spawn_file_actions_destroy(&acoes);
      ASSERT_EQ(criado, 0);
      ::close(canal[1]);
      int confirmados = 0;
      char b;
      while (confirmados <= passo && ::read(canal[0], &b, 1) == 1) ++confirmados;
      ASSERT_EQ(confirmados, passo + 1) << "the till ended before the step";
      if (atraso > 0) std::this_thread::sleep_for(std::chrono::microseconds(sorte() % (atraso * 400)));
      ::kill(pid, SIGKILL);
      int st = 0;
      ::waitpid(pid, &st, 0);
      while (::read(canal[0], &b, 1) == 1) ++confirmados;  // steps done before the kill landed
      ::close(canal[0]);
      const int feito = confirmados - 1;  // the last step acknowledged

      auto peer = std::make_shared<dev::TSimulatedPeer>();
      dev::TPtyPeer pty(peer);
      dev::TOrviDevice device;
      device.SetPorta(pty.SlavePath());
      Respostas respostas;
      TOrviECFNaoFiscal ecf(&device);
      ecf.Mensagens = &respostas;
      ecf.SetNomeArqINI(ini);
      ecf.Ativar();
      const auto& itens = ecf.ItensCupom();
      const int vendidos = std::min(feito, kItensMorte);
      const bool soUmAMais = feito < kItensMorte && static_cast<int>(itens.size()) == vendidos + 1;
      ASSERT_TRUE(static_cast<int>(itens.size()) == vendidos || soUmAMais) << itens.size() << " items read back";
      double soma = 0;
      for (std::size_t i = 0; i < itens.size(); ++i) {
        ASSERT_EQ(itens[i].Codigo, std::to_string(i + 1));
        ASSERT_EQ(itens[i].Descricao, "ITEM " + std::to_string(i + 1));
        ASSERT_DOUBLE_EQ(itens[i].ValorUnit, PrecoMorte(static_cast<int>(i) + 1));
        soma += PrecoMorte(static_cast<int>(i) + 1);
      }
      soma = sys::RoundABNT(soma, 2);
      EXPECT_DOUBLE_EQ(ecf.GetSubtotal(), soma);
      EXPECT_DOUBLE_EQ(ecf.GetGrandeTotal(), soma);
      EXPECT_DOUBLE_EQ(ecf.AliquotasNF()[3].TotalDia, soma);
      // The state: that of the last step acknowledged, or of the one under way.
      const TOrviECFEstado estado = ecf.GetEstado();
      auto de = [](int passo) {
        return passo < kItensMorte ? TOrviECFEstado::estVenda
               : passo <= kItensMorte + 2 ? (passo == kItensMorte ? TOrviECFEstado::estVenda : TOrviECFEstado::estPagamento)
                                          : TOrviECFEstado::estLivre;
      };
      EXPECT_TRUE(estado == de(feito) || estado == de(feito + 1)) << static_cast<int>(estado);
      if (feito == kItensMorte + 2 && estado == TOrviECFEstado::estPagamento) {
        EXPECT_DOUBLE_EQ(ecf.GetTotalPago(), 1000);
      }
    }
  }
}

}  // namespace
}  // namespace devices::ecf
