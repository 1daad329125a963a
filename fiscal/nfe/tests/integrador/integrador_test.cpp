// The Integrador's folder exchange on real folders with a fake clock; the
// outside program is played by the clock's pause, which takes the command
// files and writes answers.
#include <fiscal/nfe/integrador/orviintegrador.h>
#include <fiscal/nfe/integrador/vfpe.h>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <utility>

namespace fiscal::nfe {
namespace {

namespace fs = std::filesystem;

// Time passes here only when Dormir is called, so a wait of many seconds costs the test nothing
// and the total waited can be checked closely. Agora and the count of milliseconds move together
// in that one place.
class RelogioFalso : public TRelogioIntegrador {
 public:
  // This start instant is repeated as text in the expected file names (20261219100000) and in the
  // backup day folder (20261219); a change here has to be made there too.
  platform::sys::TDateTime agora = platform::sys::EncodeDateTime(2026, 12, 19, 10, 0, 0);
  double decorridoMs = 0;
  std::function<void()> aoDormir;
  platform::sys::TDateTime Agora() override { return agora; }
  void Dormir(unsigned ms) override {
    // TDateTime counts in days, so milliseconds are divided by the 86400000 of a day. The time
    // moves before the hook runs, so an answer written by the hook appears as if it came during
    // the pause.
    agora += ms / 86400000.0;
    decorridoMs += ms;
    // The hook stays empty in the time-out test, and calling an empty std::function would throw,
    // hence the check.
    if (aoDormir) aoDormir();
  }
};

// Binary mode keeps the bytes as they are on disk, so texts can be compared exactly. A file that
// can't be opened reads as an empty string.
std::string Ler(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole list is gathered before the caller touches a file, so Responder can delete while it
// walks the result. A folder that doesn't exist raises a filesystem error.
std::vector<fs::path> Arquivos(const fs::path& pasta) {
  std::vector<fs::path> r;
  for (const auto& e : fs::recursive_directory_iterator(pasta))
    if (e.is_regular_file()) r.push_back(e.path());
  // Directory iteration has no fixed order; sorting makes the result comparable with an expected
  // vector.
  std::sort(r.begin(), r.end());
  return r;
}

// The session number must be in the first Valor, and `corpo` goes in as raw XML, unescaped, beside
// IntegradorResposta and not inside it.
std::string Resposta(int sessao, const std::string& corpo, const std::string& codigo = "AP") {
  return "<Integrador><Identificador><Valor>" + std::to_string(sessao) +
         "</Valor></Identificador><IntegradorResposta><Codigo>" + codigo +
         "</Codigo><Valor>Processado</Valor></IntegradorResposta>" + corpo + "</Integrador>";
}

class Integrador : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(entrada);
    fs::create_directories(saida);
    // The folders exist before the component is told of them. The clock is passed by address, so
    // it has to live as long as the component uses it.
    integrador.SetPastaInput(entrada.string());
    integrador.SetPastaOutput(saida.string());
    integrador.SetRelogio(&relogio);
    integrador.OnGravarLog = [this](const std::string& s, bool&) { log.push_back(s); };
  }
  // The outside program: takes the command of a session and answers it with `corpo`.
  void Responder(const std::string& corpo, const std::string& codigo = "AP") {
    // The arguments are captured by value because the hook runs later, inside Enviar, when they
    // are gone. Each call of Responder replaces the previous hook, so the last body set is the one
    // answered.
    relogio.aoDormir = [this, corpo, codigo] {
      for (const fs::path& p : Arquivos(entrada)) {
        // Commands are first created with the .tmp extension, as the log lines of the time-out
        // test show; taking only .xml avoids reading one that is not finished.
        if (p.extension() != ".xml") continue;
        comando = Ler(p);
        nomeComando = p.filename().string();
        // Removing the command marks it as taken and keeps the next pause from answering it a
        // second time.
        fs::remove(p);
        // The 7 is the length of "<Valor>". In a command that starts
        // "<Integrador><Identificador><Valor>555</Valor>" the tag is found at 27, so a is 34, the
        // closing tag is at 37, and the three characters between them give session 555.
        const std::size_t a = comando.find("<Valor>") + 7;
        const int sessao = std::stoi(comando.substr(a, comando.find("</Valor>") - a));
        // The stream is a temporary, destroyed at the end of the statement, so the answer is
        // flushed and closed before Dormir returns and the component looks at the folder again.
        std::ofstream(saida / ("resp-" + std::to_string(sessao) + ".xml")) << Resposta(sessao, corpo, codigo);
      }
    };
  }
  int Contar(const std::string& prefixo) const {
    // rfind with position 0 matches only at the start of the line. Thus "Apagando arquivo: " does
    // not count the lines that begin "Apagando arquivo não processado: ".
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefixo, 0) == 0; }));
  }
  // Declaration order matters from here on: the two paths are built from dir, and relogio is
  // declared before integrador so that it is destroyed after the component that points to it.
  platform::sys::TempFolder dir{"integrador"};
  fs::path entrada = fs::path(dir.Path()) / "Input", saida = fs::path(dir.Path()) / "Output";
  RelogioFalso relogio;
  TOrviIntegrador integrador;
  std::vector<std::string> log;
  // Text and name of the last command taken by Responder. They are overwritten by each new command
  // and stay empty if none was taken.
  std::string comando, nomeComando;
};

// No hook is set, so nobody takes the command and only the fake time advances. A SetTimeout of 10
// does not shorten the wait below the 25 seconds expected here.
TEST_F(Integrador, NoAnswerWaits25SecondsResendingEvery5) {
  integrador.SetTimeout(10);
  integrador.NomeComponente = "NFCE";
  integrador.SetNomeMetodo("NfeStatusServico", false);
  try {
    integrador.Enviar(true);
    FAIL() << "no time-out";
  } catch (const EComandoIntegradorException& e) {
    EXPECT_STREQ(e.what(), "Sem Resposta do Integrador");
  }
  EXPECT_TRUE(integrador.ErroTimeout());
  EXPECT_GE(relogio.decorridoMs, 25000);
  // The margin of 200 ms leaves room for the last polling pause to run past the limit.
  EXPECT_LT(relogio.decorridoMs, 25200);
  // The first command and four re-sends, at 5, 10, 15 and 20 seconds, make five creations. Each
  // re-send first deletes the untouched file before it, which gives four, and the time-out deletes
  // the fifth with the plain message, so 4 + 1 deletions match 5 creations.
  EXPECT_EQ(Contar("Apagando arquivo não processado: "), 4);
  EXPECT_EQ(Contar("Criando arquivo: "), 5);
  EXPECT_EQ(Contar("Apagando arquivo: "), 1);
  EXPECT_TRUE(Arquivos(entrada).empty());  // no command file left behind
  // Each re-send carries the time it was made.
  const std::string base = entrada.string() + "/nfestatusservico-20261219100000-" +
                           std::to_string(integrador.NumeroSessao());
  EXPECT_NE(std::find(log.begin(), log.end(), "Criando arquivo: " + base + ".tmp"), log.end());
  // The re-send keeps the first timestamp and session number and adds only a suffix: 10:00:00 plus
  // 5 seconds gives "-100005".
  EXPECT_NE(std::find(log.begin(), log.end(), "Criando arquivo: " + base + "-100005.tmp"), log.end());
}

TEST_F(Integrador, TheAnswerOfTheSessionIsConsumedOthersStay) {
  // The generated session numbers end at 999998, so 1000000 can't match the session of this test
  // by chance.
  std::ofstream(saida / "outra.xml") << Resposta(1000000, "<retorno>x</retorno>");
  // In the file the value starts with a backslash and a quote. The expected result "a|b||c" shows
  // that this pair is dropped and that the text of the inner retorno is what comes back.
  Responder("<Resposta><retorno>\\\"a|b||c</retorno></Resposta>");
  integrador.NomeComponente = "NFCE";
  // With true the method gains an "H" in front, as in HNfeAutorizacaoLote below; the time-out test
  // passes false and gets the bare name. The file name uses the same name in lower case.
  integrador.SetNomeMetodo("NfeAutorizacaoLote", true);
  // Each entry is name=value. A CDATA value must pass through untouched, while plain text is
  // escaped, so "1 < 2" is written as "1 &lt; 2".
  integrador.Parametros = {"dados=<![CDATA[<NFe/>]]>", "texto=1 < 2"};
  EXPECT_EQ(integrador.Enviar(true), "a|b||c");
  // The result is also split at each bar, and the empty piece between two bars is kept, so later
  // positions don't shift: "a|b||c" gives four entries.
  EXPECT_EQ(integrador.Respostas, (std::vector<std::string>{"a", "b", "", "c"}));
  // Only the start of the name is compared because the session number that follows is drawn at
  // random.
  EXPECT_EQ(nomeComando.rfind("hnfeautorizacaolote-20261219100000-", 0), 0u) << nomeComando;
  const std::string sessao = std::to_string(integrador.NumeroSessao());
  // The session number is expected twice, as the identifier and as a numeroSessao parameter placed
  // ahead of the ones given by the caller.
  EXPECT_EQ(comando, "<Integrador><Identificador><Valor>" + sessao +
                         "</Valor></Identificador><Componente Nome=\"NFCE\"><Metodo Nome=\"HNfeAutorizacaoLote\">"
                         "<Parametros><Parametro><Nome>numeroSessao</Nome><Valor>" + sessao +
                         "</Valor></Parametro><Parametro><Nome>dados</Nome><Valor><![CDATA[<NFe/>]]></Valor>"
                         "</Parametro><Parametro><Nome>texto</Nome><Valor>1 &lt; 2</Valor></Parametro></Parametros>"
                         "</Metodo></Componente></Integrador>");
  // Only the answer carrying this session's number was removed; a file of another session must
  // remain for whoever waits for it.
  EXPECT_EQ(Arquivos(saida), (std::vector<fs::path>{saida / "outra.xml"}));
  EXPECT_EQ(integrador.ComandoIntegrador().IntegradorResposta.Codigo, "AP");
  EXPECT_TRUE(Arquivos(entrada).empty());
}

TEST_F(Integrador, ResultByAnswerKind) {
  struct Caso {
    const char* corpo;
    const char* codigo;
    bool falha;
    const char* esperado;  // the result, or the failure's text
  } casos[] = {
      {"<Resposta>7|8</Resposta>", "AP", false, "7|8"},
      {"<retorno>ok</retorno>", "EE", false, nullptr},  // the whole answer
      {"<Erro><Mensagem>recusado</Mensagem></Erro>", "AP", true, "<Erro><Mensagem>recusado</Mensagem></Erro>"},
  };
  integrador.NomeMetodo = "M";
  for (const Caso& c : casos) {
    // A new hook per row, since the body and code were captured by value in the last one.
    Responder(c.corpo, c.codigo);
    if (c.falha) {
      try {
        integrador.Enviar(false);
        // Reached only if Enviar returned normally; ADD_FAILURE records that and lets the other
        // rows run.
        ADD_FAILURE() << c.corpo;
      } catch (const EIntegradorException& e) {
        EXPECT_EQ(std::string(e.what()), c.esperado);
      }
      continue;
    }
    const std::string r = integrador.Enviar(false);
    // The expected whole answer holds the session number, which is known only after Enviar has
    // drawn it, so the result is stored first and the text is built afterwards.
    EXPECT_EQ(r, c.esperado ? c.esperado : Resposta(integrador.NumeroSessao(), c.corpo, c.codigo)) << c.corpo;
  }
  integrador.NomeMetodo.clear();
  // An empty method name is refused with an exception. The hook of the last row is still set, but
  // its answer plays no part in this check.
  EXPECT_THROW(integrador.Enviar(false), EIntegradorException);  // "NomeMetodo não definido"
}

TEST_F(Integrador, SessionNumbers) {
  int pedido = -5;
  // The handler reads pedido by reference, so changing the variable below changes what the next
  // call proposes.
  integrador.OnGetNumeroSessao = [&](int& n) { n = pedido; };
  const int n = integrador.GerarNumeroSessao();
  // A negative proposal is dropped and replaced by a number from 0 to 999998, while 77 further
  // down is taken as it is.
  EXPECT_GE(n, 0);
  EXPECT_LE(n, 999998);
  EXPECT_NE(n, -5);
  pedido = 77;
  EXPECT_EQ(integrador.GerarNumeroSessao(), 77);
  integrador.OnGetNumeroSessao = nullptr;
  std::set<int> vistos;
  for (int i = 0; i < 20; ++i) vistos.insert(integrador.GerarNumeroSessao());
  // Twenty random draws may repeat, so the test asks for at least 16 different numbers and not for
  // 20.
  EXPECT_GT(vistos.size(), 15u);
}

TEST_F(Integrador, CardDataNeverReachesTheLogOrTheBackupCopies) {
  const std::string backup = dir.Path() + "backup";
  integrador.SetPastaBackup(backup);
  integrador.ArqLOG = dir.Path() + "integrador.log";
  // The fixture's handler is taken away, so this test looks at what lands in the file named by
  // ArqLOG and not at the log vector.
  integrador.OnGravarLog = nullptr;
  integrador.OnGetNumeroSessao = [](int& n) { n = 555; };  // no digits of the card by chance
  Responder("<retorno>ok</retorno><Bin>498765</Bin><DonoCartao>MARIA DA SILVA</DonoCartao>");
  TStatusPagamento s;
  s.ChaveAcessoValidador = "chave";
  s.Bin = "498765";
  s.DonoCartao = "MARIA DA SILVA";
  s.DataExpiracao = "12/29";
  s.UltimosQuatroDigitos = 4321;
  s.Identificador = 5;
  auto r = integrador.EnviarStatusPagamento(s);
  EXPECT_EQ(r->Retorno, "ok");
  EXPECT_EQ(s.Identificador, integrador.NumeroSessao());  // the session number, whatever was there
  // Masking must apply to the written copies alone: the command in the input folder still needs
  // the real number.
  EXPECT_NE(comando.find("<Valor>498765</Valor>"), std::string::npos);  // the validator gets it

  // The copies lie in a folder named after the day of the fake clock. The count is asserted
  // because the searches below would prove little on an empty list.
  const auto copias = Arquivos(backup + "/20261219");
  ASSERT_EQ(copias.size(), 2u);  // the command and the answer
  std::string tudo = Ler(integrador.ArqLOG);
  for (const fs::path& p : copias) tudo += Ler(p);
  // Shows that the command really was recorded, so that the missing card data can't be explained
  // by there being no text at all.
  EXPECT_NE(tudo.find("EnviarStatusPagamento"), std::string::npos);
  for (const char* segredo : {"498765", "MARIA", "12/29", "4321"}) EXPECT_EQ(tudo.find(segredo), std::string::npos) << segredo;

  // Opt-in: without a log file and a backup folder nothing is written.
  TOrviIntegrador calado;
  // It shares the fixture's folders and clock, so the hook set by Responder answers this second
  // component as well.
  calado.SetPastaInput(entrada.string());
  calado.SetPastaOutput(saida.string());
  calado.SetRelogio(&relogio);
  calado.NomeMetodo = "M";
  // The first part filled this folder; removing it means that whatever exists after the send was
  // written by the second component.
  fs::remove_all(backup);
  calado.Enviar(false);
  EXPECT_FALSE(fs::exists(backup));
}

TEST_F(Integrador, PaymentCommandsAndAnswers) {
  TEnviarPagamento p;
  p.ChaveAcessoValidador = "26359854-5698-1365-9856-965478231456";
  p.ChaveRequisicao = "26359854-5698-1365-9856-965478231456";
  p.Estabelecimento = "10";
  p.SerialPOS = "ABC123";
  p.CNPJ = "11222333000181";
  // Amounts are expected with two decimals and a point: 1.8 becomes "1.80" and 10.5 becomes
  // "10.50".
  p.IcmsBase = 1.8;
  p.ValorTotalVenda = 10.5;
  p.HabilitarMultiplosPagamentos = true;
  p.CodigoMoeda = "BRL";
  p.EmitirCupomNFCE = false;
  p.OrigemPagamento = "Mesa 1";
  // AsXMLString writes this number as given; the later EnviarPagamento replaces it with the
  // session number.
  p.Identificador = 42;
  const std::string esperado =
      "<Integrador><Identificador><Valor>42</Valor></Identificador><Componente Nome=\"VFP-e\">"
      "<Metodo Nome=\"EnviarPagamento\"><Construtor><Parametros><Parametro><Nome>chaveAcessoValidador</Nome>"
      "<Valor>26359854-5698-1365-9856-965478231456</Valor></Parametro></Parametros></Construtor><Parametros>"
      "<Parametro><Nome>ChaveRequisicao</Nome><Valor>26359854-5698-1365-9856-965478231456</Valor></Parametro>"
      "<Parametro><Nome>Estabelecimento</Nome><Valor>10</Valor></Parametro>"
      "<Parametro><Nome>SerialPos</Nome><Valor>ABC123</Valor></Parametro>"
      "<Parametro><Nome>Cnpj</Nome><Valor>11222333000181</Valor></Parametro>"
      "<Parametro><Nome>IcmsBase</Nome><Valor>1.80</Valor></Parametro>"
      "<Parametro><Nome>ValorTotalVenda</Nome><Valor>10.50</Valor></Parametro>"
      "<Parametro><Nome>HabilitarMultiplosPagamentos</Nome><Valor>true</Valor></Parametro>"
      "<Parametro><Nome>HabilitarControleAntiFraude</Nome><Valor>false</Valor></Parametro>"
      "<Parametro><Nome>CodigoMoeda</Nome><Valor>BRL</Valor></Parametro>"
      "<Parametro><Nome>EmitirCupomNFCE</Nome><Valor>false</Valor></Parametro>"
      "<Parametro><Nome>OrigemPagamento</Nome><Valor>Mesa 1</Valor></Parametro>"
      "</Parametros></Metodo></Componente></Integrador>";
  // The whole text is compared, so tag spelling and parameter order count.
  // HabilitarControleAntiFraude was not set above and is still written, as false.
  EXPECT_EQ(p.AsXMLString(), esperado);
  // Only the configured validator key takes the decimal comma: by default the
  // one validator known to read it so, and none when the setting is emptied.
  EXPECT_EQ(integrador.ChaveValidadorValorComVirgula, "7A41B0E6-D5F8-4E27-8B63-09AD4C1E5F72");
  {
    // A copy is changed, so that p keeps its own key for the send below.
    TEnviarPagamento padrao = p;
    padrao.ChaveAcessoValidador = kChaveValidadorValorComVirgulaPadrao;
    // The comma form also drops the trailing zero: 10.5 is "10,5" here but "10.50" in the point
    // form.
    EXPECT_NE(padrao.AsXMLString().find("<Nome>ValorTotalVenda</Nome><Valor>10,5</Valor>"), std::string::npos);
    padrao.ChaveValidadorValorComVirgula.clear();
    EXPECT_NE(padrao.AsXMLString().find("<Nome>ValorTotalVenda</Nome><Valor>10.50</Valor>"), std::string::npos);
  }
  // p was not given this setting, so the comma seen in the command below has to come from the
  // component's own value, applied during EnviarPagamento.
  integrador.ChaveValidadorValorComVirgula = p.ChaveAcessoValidador;
  Responder("<IDPagamento>991</IDPagamento><Mensagem>Pagamento registrado</Mensagem>"
            "<StatusPagamento>Aprovado</StatusPagamento>");
  auto r = integrador.EnviarPagamento(p);
  EXPECT_NE(comando.find("<Nome>ValorTotalVenda</Nome><Valor>10,5</Valor>"), std::string::npos) << comando;
  EXPECT_EQ(p.Identificador, integrador.NumeroSessao());
  EXPECT_EQ(r->IDPagamento, 991);
  EXPECT_EQ(r->StatusPagamento, "Aprovado");
  EXPECT_EQ(r->IntegradorResposta.Identificador, integrador.NumeroSessao());

  TEnviarPagamento lido;
  // The fields are read from bare tags without a root element. Text that is not a number in a
  // numeric tag raises an exception, as the last check of this block shows.
  lido.SetAsXMLString("<identificador>7</identificador><chaveAcessoValidador>k</chaveAcessoValidador>"
                      "<ValorTotalVenda>12.30</ValorTotalVenda>");
  EXPECT_EQ(lido.Identificador, 7);
  EXPECT_EQ(lido.ChaveAcessoValidador, "k");
  EXPECT_DOUBLE_EQ(lido.ValorTotalVenda, 12.3);
  EXPECT_THROW(lido.SetAsXMLString("<identificador>x</identificador>"), EIntegradorException);

  // A status answer with neither "retorno" nor "Integrador", in any case, goes whole into Retorno.
  const std::pair<const char*, const char*> status[] = {
      {"Pagamento confirmado", "Pagamento confirmado"}, {"<RETORNO>aceito</RETORNO>", "aceito"}, {"<x>INTEGRADOR</x>", ""}};
  // The third row contains the word INTEGRADOR, so it is not taken whole, and it has no retorno
  // tag, so Retorno stays empty.
  for (const auto& [texto, retorno] : status) {
    TRespostaStatusPagamento s;
    s.SetXML(texto);
    EXPECT_EQ(s.Retorno, retorno) << texto;
  }
  TRespostaVerificarStatusValidador v;
  v.SetXML("<Integrador><CodigoAutorizacao>A1</CodigoAutorizacao><Parcelas>3</Parcelas>"
           "<ValorPagamento>25.40</ValorPagamento><idFila>12</idFila></Integrador>");
  EXPECT_EQ(v.CodigoAutorizacao, "A1");
  EXPECT_EQ(v.Parcelas, 3);
  EXPECT_DOUBLE_EQ(v.ValorPagamento, 25.4);
  EXPECT_EQ(v.IDFila, 12);
  // A tag absent from the answer leaves its field empty and is no error.
  EXPECT_EQ(v.Bin, "");
}

// The head every request shares: identifier, component, method and the validator key.
std::string Cabeca(int id, const std::string& metodo, const std::string& chave) {
  // The last Parametros is left open on purpose: Par adds the entries and kFim closes everything,
  // so the three only make sense together.
  return "<Integrador><Identificador><Valor>" + std::to_string(id) + "</Valor></Identificador><Componente Nome=\"VFP-e\">"
         "<Metodo Nome=\"" + metodo + "\"><Construtor><Parametros><Parametro><Nome>chaveAcessoValidador</Nome><Valor>" +
         chave + "</Valor></Parametro></Parametros></Construtor><Parametros>";
}

std::string Par(const std::string& nome, const std::string& valor) {
  // The value is inserted as it is, so callers pass the escaped form, such as "Banco &amp; Cia".
  return "<Parametro><Nome>" + nome + "</Nome><Valor>" + valor + "</Valor></Parametro>";
}

constexpr const char* kFim = "</Parametros></Metodo></Componente></Integrador>";

TEST(VFPe, EachRequestWritesItsExactCommand) {
  TStatusPagamento s;
  s.Identificador = 9;
  s.ChaveAcessoValidador = "K";
  s.CodigoAutorizacao = "AUT 01";
  s.Bin = "498765";
  // The accent and the double space are deliberate: the command must hold "JOSE DA SILVA", with
  // plain letters and single spaces.
  s.DonoCartao = "JOSÉ  DA SILVA";
  s.DataExpiracao = "12/29";
  s.InstituicaoFinanceira = "Banco & Cia";
  s.Parcelas = 3;
  s.CodigoPagamento = "P1";
  s.ValorPagamento = 25.4;
  s.IDFila = 77;
  s.Tipo = "1";
  s.UltimosQuatroDigitos = 4321;
  EXPECT_EQ(s.AsXMLString(), Cabeca(9, "EnviarStatusPagamento", "K") + Par("CodigoAutorizacao", "AUT 01") +
                                 Par("Bin", "498765") + Par("DonoCartao", "JOSE DA SILVA") +
                                 Par("DataExpiracao", "12/29") + Par("InstituicaoFinanceira", "Banco &amp; Cia") +
                                 Par("Parcelas", "3") + Par("CodigoPagamento", "P1") + Par("ValorPagamento", "25.40") +
                                 Par("idFila", "77") + Par("Tipo", "1") + Par("UltimosQuatroDigitos", "4321") + kFim);

  TVerificarStatusValidador v;
  v.Identificador = 10;
  v.ChaveAcessoValidador = "K";
  v.IDFila = 5;
  v.CNPJ = "11222333000181";
  // The tag is "cnpj" here but "CNPJ" in the RespostaFiscal command; the comparison is case
  // sensitive, so the two must not be unified.
  EXPECT_EQ(v.AsXMLString(), Cabeca(10, "VerificarStatusValidador", "K") + Par("idFila", "5") +
                                 Par("cnpj", "11222333000181") + kFim);

  TRespostaFiscal f;
  f.Identificador = 11;
  f.ChaveAcessoValidador = "K";
  f.IDFila = 5;
  f.ChaveAcesso = "35261211222333000181650010000000011000000019";
  f.Nsu = "123";
  f.NumerodeAprovacao = "A9";
  f.Bandeira = "VISA";
  f.Adquirente = "REDE";
  f.CNPJ = "11222333000181";
  f.ImpressaoFiscal = "<b>Cupom</b>";
  f.NumeroDocumento = "1";
  EXPECT_EQ(f.AsXMLString(), Cabeca(11, "RespostaFiscal", "K") + Par("idFila", "5") +
                                 Par("ChaveAcesso", f.ChaveAcesso) + Par("Nsu", "123") +
                                 Par("NumerodeAprovacao", "A9") + Par("Bandeira", "VISA") + Par("Adquirente", "REDE") +
                                 Par("CNPJ", "11222333000181") + Par("ImpressaoFiscal", "&lt;b&gt;Cupom&lt;/b&gt;") +
                                 Par("NumeroDocumento", "1") + kFim);

  // The writer keeps its alerts: a value over 99 characters is written whole, and GerarXml says so.
  TRespostaFiscalW w(f);
  EXPECT_TRUE(w.GerarXml());
  // Without indentation no white space comes between the tags, which the exact comparisons above
  // depend on.
  EXPECT_FALSE(w.Opcoes().IdentarXML);
  // The writer was built on f before this change and sees it in the next GerarXml, so it works on
  // the object itself and not on a copy. One hundred characters is the first length over the
  // limit.
  f.ImpressaoFiscal = std::string(100, 'x');
  EXPECT_FALSE(w.GerarXml());
  EXPECT_EQ(w.Gerador().ListaDeAlertas.size(), 1u);
  EXPECT_NE(w.Gerador().ArquivoFormatoXML.find(Par("ImpressaoFiscal", std::string(100, 'x'))), std::string::npos);
  // The same value is written again: the list would hold two alerts if it were not cleared.
  EXPECT_FALSE(w.GerarXml());
  EXPECT_EQ(w.Gerador().ListaDeAlertas.size(), 1u);  // emptied before each writing
}

TEST(VFPe, EachAnswerReadsItself) {
  // The Integrador element stays open; each use adds its own body and closes it.
  const std::string cabeca = "<Integrador><Identificador><Valor>321</Valor></Identificador><IntegradorResposta>"
                             "<Codigo>AP</Codigo><Valor>Processado</Valor></IntegradorResposta>";
  TRespostaPagamento p;
  // The odd spellings idpagamento and MENSAGEM check that tags are found whatever their case.
  p.SetXML(cabeca + "<Resposta><idpagamento>991</idpagamento><MENSAGEM>ok</MENSAGEM>"
           "<StatusPagamento>Aprovado</StatusPagamento><retorno>x</retorno></Resposta></Integrador>");
  EXPECT_EQ(p.IDPagamento, 991);
  EXPECT_EQ(p.Mensagem, "ok");
  EXPECT_EQ(p.StatusPagamento, "Aprovado");
  EXPECT_EQ(p.Retorno, "x");
  EXPECT_EQ(p.IntegradorResposta.Identificador, 321);
  EXPECT_EQ(p.IntegradorResposta.Codigo, "AP");
  EXPECT_EQ(p.IntegradorResposta.Valor, "Processado");
  // Read again, nothing of the first answer stays; XML is the text read.
  p.SetAsXMLString("<Mensagem>outra</Mensagem>");
  EXPECT_EQ(p.IDPagamento, 0);
  EXPECT_EQ(p.Mensagem, "outra");
  EXPECT_EQ(p.IntegradorResposta.Identificador, 0);
  EXPECT_EQ(p.XML(), "<Mensagem>outra</Mensagem>");

  TRetornoRespostaFiscal f;
  // For this answer the text of retorno is the identifier, and it is kept as a string.
  f.SetXML(cabeca + "<retorno>55</retorno></Integrador>");
  EXPECT_EQ(f.IdRespostaFiscal, "55");
  EXPECT_EQ(f.IntegradorResposta.Identificador, 321);
  // Text without any tag is taken whole as the identifier. The session number 321 of the first
  // reading must fall back to 0.
  f.SetXML("8800");
  EXPECT_EQ(f.IdRespostaFiscal, "8800");
  EXPECT_EQ(f.IntegradorResposta.Identificador, 0);

  // A reader used on its own.
  TRespostaVerificarStatusValidador v;
  // The reader is tied to v and fills it directly; the text is placed in Arquivo by hand before
  // LerXml.
  TRespostaVerificarStatusValidadorR r(v);
  r.Leitor().Arquivo = cabeca + "<Bin>498765</Bin><DonoCartao>MARIA</DonoCartao><DataExpiracao>12/29</DataExpiracao>"
                                "<InstituicaoFinanceira>B</InstituicaoFinanceira><UltimosQuatroDigitos>4321"
                                "</UltimosQuatroDigitos><CodigoPagamento>C</CodigoPagamento><Tipo>1</Tipo>"
                                "<retorno>r</retorno></Integrador>";
  EXPECT_TRUE(r.LerXml());
  EXPECT_EQ(v.Bin, "498765");
  EXPECT_EQ(v.DonoCartao, "MARIA");
  EXPECT_EQ(v.DataExpiracao, "12/29");
  EXPECT_EQ(v.InstituicaoFinanceira, "B");
  EXPECT_EQ(v.UltimosQuatroDigitos, 4321);
  EXPECT_EQ(v.CodigoPagamento, "C");
  EXPECT_EQ(v.Tipo, "1");
  EXPECT_EQ(v.Retorno, "r");
  EXPECT_EQ(v.IntegradorResposta.Codigo, "AP");
  EXPECT_TRUE(v.XML().empty());  // the reader fills the fields only
}

}  // namespace
}  // namespace fiscal::nfe
