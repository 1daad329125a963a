// The V&SPague frames, and the client against a payment program of our own
// on 127.0.0.1 that answers from a script.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <csignal>
#include <random>
#include <regex>
#include <thread>

#include "devices/tef/clients/vespague.h"
#include "devices/tef/testing/vespaguepeer.h"
#include "devices/tef/tests/tef_teste.h"

// POSIX leaves this variable for the program to declare. SimulatorProgramServesTheTcpClient hands
// it to posix_spawn so that the simulator inherits the test's own environment.
extern char** environ;

namespace devices::tef {
namespace {

using teste::TEFTeste;
using testing::FrameVS;
using testing::TCamposVS;
using testing::TPeerVeSPague;
namespace sys = platform::sys;

// ---- the frame format ----

TEST(VeSPagueFrame, ParsesValuesListsAndLineBreaks) {
    // The frame goes in as Windows-1252 bytes and the getters give UTF-8, so "Não" must survive
    // the conversion. A CRLF between the quotes belongs to the value and comes out as a single \n,
    // even right after the opening quote, while a CRLF after the closing quote ends the field.
    TOrviTEFDVeSPagueCmd c;
    c.SetFrameEnvio(sys::Utf8ToCp1252("sequencial=\"7\"\r\nretorno=\"0\"\r\nmensagem=\"PRIMEIRA\r\nSEGUNDA\"\r\n"
                                      "inicio=\"\r\nDEPOIS\"\r\nlista=\"A\";\"B\";\"C\"\r\nacento=\"Não\"\r\n"
                                      "automacao_coleta_sequencial=\"0\"\r\n"));
    EXPECT_EQ(c.GetParamString("mensagem"), "PRIMEIRA\nSEGUNDA");
    EXPECT_EQ(c.GetParamString("inicio"), "\nDEPOIS");
    EXPECT_EQ(c.GetParamStrings("lista"), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(c.GetParamString("acento"), "Não");
    EXPECT_FALSE(c.IsColeta);  // automacao_coleta_sequencial 0
    EXPECT_EQ(c.Sequencial(), 7);
    EXPECT_EQ(c.Sequencial(), 7);
    EXPECT_EQ(c.LeiturasSequencial(), 1);  // cached
    EXPECT_EQ(c.Retorno(), 0);
    // Clear must also drop the cached sequence. The next read parses again, which takes the
    // counter from 1 to 2, and finds 0 because no field is left.
    c.Clear();
    EXPECT_EQ(c.Sequencial(), 0);
    EXPECT_EQ(c.LeiturasSequencial(), 2);

    // A collection frame has no plain sequencial here, so Sequencial() answers from
    // automacao_coleta_sequencial. The scripts below rely on this to learn which question a reply
    // belongs to.
    TOrviTEFDVeSPagueCmd coleta;
    coleta.SetFrameEnvio("automacao_coleta_sequencial=\"3\"\r\nautomacao_coleta_retorno=\"0\"\r\n");
    EXPECT_TRUE(coleta.IsColeta);
    EXPECT_EQ(coleta.Sequencial(), 3);

    // A new command already carries sequencial 1 and retorno 1 before anything is added. Fields
    // keep their order of insertion, so setting servico a second time leaves it third instead of
    // moving it to the end. A list is written with its own quotes inside the field's quotes, and a
    // double uses a point and no padding: 1234.5.
    TOrviTEFDVeSPagueCmd w;
    w.SetServico("executar");
    w.AddParamDouble("transacao_valor", 1234.5);
    w.AddParamStrings("opcoes", {"A", "B"});
    w.AddParamString("transacao", "Cartão");
    w.AddParamString("servico", "executar");  // replaced in its place
    EXPECT_EQ(w.FrameEnvio(), sys::Utf8ToCp1252("sequencial=\"1\"\r\nretorno=\"1\"\r\nservico=\"executar\"\r\n"
                                                "transacao_valor=\"1234.5\"\r\nopcoes=\"\"A\";\"B\"\"\r\n"
                                                "transacao=\"Cartão\"\r\n"));
    // These exact bytes mark the end of a frame on the wire, and the socket test at the end splits
    // its stream on the same string. A changed tab or line break here would leave both sides
    // waiting for an end that does not come.
    EXPECT_EQ(TOrviTEFDVeSPague::Terminador(), "\r\n\t\t\r\n\t\t\t\r\n\t\t\r\n\t");
}

TEST(VeSPagueFrame, DatesAndNumbers) {
    struct Caso {
        std::string texto;
        TDateTime esperado;
    };
    // A text may hold the date, the time or both; the part left out counts as zero. Text that is
    // no date, and a date out of range such as month 13, day 45, give 0 instead of an exception.
    const Caso casos[] = {
        {"2024-03-05 14:30:15.250", sys::EncodeDateTime(2024, 3, 5, 14, 30, 15, 250)},
        {"05/03/2024", sys::EncodeDate(2024, 3, 5)},
        {"14:30:15.250", sys::EncodeTime(14, 30, 15, 250)},
        {"sem data", 0},
        {"2024-13-45", 0},
    };
    // TDateTime counts in days, as in Delphi, so 1e-9 is about 0.09 ms. That absorbs
    // floating-point rounding but would still show a lost millisecond.
    for (const auto& c : casos) EXPECT_NEAR(LerDataHoraVS(c.texto), c.esperado, 1e-9) << c.texto;
    const TDateTime d = sys::EncodeDateTime(2024, 3, 5, 14, 30, 15, 250);
    EXPECT_EQ(FormatarDataHoraVS("d", d), "2024-03-05");
    EXPECT_EQ(FormatarDataHoraVS("T", d), "14:30:15.250");
    EXPECT_EQ(FormatarDataHoraVS("", d), "2024-03-05 14:30:15.250");
    // With a comma present, the comma is the decimal mark and the points are thousands separators:
    // "1.234,56" is 1234.56. Without a comma the point is the decimal mark, so "12.5" stays 12.5.
    // Unreadable or empty text reads as 0.
    const std::pair<std::string, double> numeros[] = {{"12.5", 12.5}, {"12,50", 12.5}, {"1.234,56", 1234.56},
                                                      {"x", 0}, {"", 0}};
    for (const auto& [t, v] : numeros) EXPECT_DOUBLE_EQ(LerNumeroVS(t), v) << t;
}

TEST(VeSPagueResposta, MapsResultKeys) {
    struct Caso {
        std::string tipoCartao;
        int tipo;
        bool debito, credito;
    };
    // The card type is matched without regard to case: "Debito" and "credito" are both recognised.
    // Another kind, such as voucher, gets the same type 10 as credit but sets neither flag, so
    // type 10 alone does not prove a credit card.
    for (const Caso& c : {Caso{"Debito", 20, true, false}, Caso{"credito", 10, false, true},
                          Caso{"voucher", 10, false, false}}) {
        TOrviTEFDRespVeSPague r;
        // GravaInformacao takes the value with its quotes, as it stands in the frame, and the
        // properties are filled when ConteudoToProperty runs. Calling it before the last field is
        // stored would miss that field.
        r.GravaInformacao("transacao_tipo_cartao", "\"" + c.tipoCartao + "\"");
        r.ConteudoToProperty();
        EXPECT_EQ(r.TipoTransacao, c.tipo) << c.tipoCartao;
        EXPECT_EQ(r.Debito, c.debito) << c.tipoCartao;
        EXPECT_EQ(r.Credito, c.credito) << c.tipoCartao;
    }
    TOrviTEFDRespVeSPague r;
    // Values and due dates are paired by position. The first pair, "0" with an empty date, is no
    // instalment and is dropped, so three entries give two instalments and Parcelas[1] is the
    // third entry: 50,00 due on 05/05/2024.
    r.GravaInformacao("transacao_parcela_valor", "\"0\";\"50.00\";\"50,00\"");
    r.GravaInformacao("transacao_parcela_vencimento", "\"\";\"05/04/2024\";\"05/05/2024\"");
    r.GravaInformacao("transacao_valor", "\"100.00\"");
    r.GravaInformacao("transacao_financiado", "\"Estabelecimento\"");
    // The receipt's line break travels as the literal text \x0D\x0A, not as control bytes. It is
    // decoded into separate lines, here L1 and L2, which also gives the line count of 2.
    r.GravaInformacao("transacao_comprovante_2via", "\"L1\\x0D\\x0AL2\"");
    r.GravaInformacao("transacao_cartao_numero", "\"" + teste::kPAN + "\"");
    r.GravaInformacao("transacao_cartao_validade", "\"12/29\"");
    r.Conteudo.GravaInformacao(27, 0, "Cartao Vender|3");
    r.ConteudoToProperty();
    ASSERT_EQ(r.Parcelas.size(), 2u);
    EXPECT_DOUBLE_EQ(r.Parcelas[1].Valor, 50);
    EXPECT_NEAR(r.Parcelas[1].Vencimento, sys::EncodeDate(2024, 5, 5), 1e-9);
    EXPECT_DOUBLE_EQ(r.ValorTotal, 100);
    EXPECT_EQ(r.TipoParcelamento, 0);
    EXPECT_EQ(r.ImagemComprovante2aVia, (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(r.QtdLinhasComprovante, 2);
    EXPECT_EQ(r.Finalizacao, "Cartao Vender|3");
    // The last four digits are taken from the card number before it is kept out of the content, so
    // the property is filled although the text checked next no longer holds the number.
    EXPECT_EQ(r.NFCeSAT.UltimosQuatroDigitos, "1111");
    // Neither the full number nor the expiry is kept in the content.
    EXPECT_EQ(r.Conteudo.Texto().find(teste::kPAN), std::string::npos);
    EXPECT_EQ(r.Conteudo.Texto().find("12/29"), std::string::npos);

    // Two values against three due dates cannot be paired with certainty, so no instalment is made
    // at all, not even for the entries that would line up.
    TOrviTEFDRespVeSPague d;
    d.GravaInformacao("transacao_parcela_valor", "\"0\";\"50.00\"");
    d.GravaInformacao("transacao_parcela_vencimento", "\"\";\"05/04/2024\";\"05/05/2024\"");
    d.ConteudoToProperty();
    EXPECT_TRUE(d.Parcelas.empty());  // lists of different lengths
}

// ---- the client against the loopback peer ----

TCamposVS Base(TOrviTEFDVeSPagueCmd& p, int retorno = 1) {
    // Echoes the request's sequence and service, which lets the client match the answer to what it
    // sent. For a collection reply the echoed sequence would be the question's number, so scripts
    // that answer such replies write the sequence themselves.
    return {{"sequencial", sys::IntToStr(p.Sequencial())}, {"retorno", sys::IntToStr(retorno)},
            {"servico", p.Servico()}};
}

class VeSPagueTeste : public TEFTeste {
protected:
    void SetUp() override {
        TEFTeste::SetUp();
        Preparar(tef);
        cliente().ArqLOG = "C:\\PAF_ECF\\VeSPague.log";
        // 100 is the lowest value the setter takes, as SettingsAndReturnCodes shows by trying 99.
        // It keeps the tests that wait for a silent program short.
        cliente().SetTimeOut(100);
        // The handler captures this and reads itemMenu when the menu opens, so a test may choose
        // the item after SetUp. Only the title and the number of options are recorded, as in
        // "Forma:2".
        cliente().OnExibeMenu = [this](const std::string& t, const std::vector<std::string>& o,
                                       const std::vector<std::string>&, int& item) {
            menus.push_back(t + ":" + std::to_string(o.size()));
            item = itemMenu;
        };
        cliente().OnObtemCampo = [this](const std::string& t, const std::string&, char tipo, std::string& r,
                                        bool& digitado) {
            campos.push_back(t + ":" + std::string(1, tipo));
            // The question was pushed just above, so size() is already its number: the first one
            // asked takes respostasCampo[0]. Once the answers run out the field gets an empty
            // text, still marked as typed.
            r = campos.size() <= respostasCampo.size() ? respostasCampo[campos.size() - 1] : "";
            digitado = true;
        };
    }
    TOrviTEFDVeSPague& cliente() { return tef.TEFVeSPague(); }
    // Call this before Inicializar, which opens the connection; until then the client holds its
    // default port and would not reach the peer.
    void Ligar(TPeerVeSPague& peer) { cliente().Porta = std::to_string(peer.Porta()); }
    // Another component of the station (the next start's), on the same program and dialogs.
    TOrviTEFDVeSPague& OutroCaixa(TOrviTEFD& outro, TPeerVeSPague& peer) {
        // The second component gets its own client but copies the fixture's dialog handlers. These
        // still point at the fixture, so its questions land in the same menus and campos and use
        // up the same answers.
        Preparar(outro);
        auto& vs = outro.TEFVeSPague();
        vs.Porta = std::to_string(peer.Porta());
        vs.SetTimeOut(100);
        vs.OnExibeMenu = cliente().OnExibeMenu;
        vs.OnObtemCampo = cliente().OnObtemCampo;
        return vs;
    }
    // The log is written in Windows-1252. Converting it lets the tests search for accented text
    // such as "Tentativa de conexão" with the UTF-8 literals of this source.
    std::string Log() { return sys::Cp1252ToUtf8(teste::LerTexto(Local("C:\\PAF_ECF\\VeSPague.log"))); }

    TOrviTEFD tef;
    std::vector<std::string> menus, campos, respostasCampo;
    int itemMenu = -1;
};

// Opens and closes conversations and confirms; 'executar' goes to 'transacao'.
TPeerVeSPague::Script Servidor(std::function<TPeerVeSPague::TAcao(TOrviTEFDVeSPagueCmd&)> executar) {
    // The callback is captured by value because the returned script outlives this call. What the
    // callback itself captured by reference is not copied: those test variables have to be
    // declared before the peer.
    return [executar](TOrviTEFDVeSPagueCmd& p) {
        TPeerVeSPague::TAcao a;
        // An executar with retorno 1 is a request and goes to the test; with 0 (confirm) or 9
        // (undo) it is a settlement and is just acknowledged. Collection replies are let through
        // first of all, since they too can carry a retorno of 0 or 9 and would otherwise be taken
        // for settlements.
        if (!p.IsColeta && (p.Servico() == "iniciar" || p.Servico() == "finalizar" ||
                            (p.Servico() == "executar" && p.Retorno() != 1))) {
            a.respostas.push_back(FrameVS(Base(p)));
            return a;
        }
        return executar(p);
    };
}

TEST_F(VeSPagueTeste, FirstFrameOpensTheConversationAndWrongSequenceIsResent) {
    // Counts only iniciar frames, because && skips the increment for other services. So just the
    // first iniciar is answered with retorno 2, and the resent one gets the normal echo.
    int vezes = 0;
    TPeerVeSPague peer([&](TOrviTEFDVeSPagueCmd& p) {
        TPeerVeSPague::TAcao a;
        // The first "iniciar" is told its sequence is wrong: the server is at 40.
        if (p.Servico() == "iniciar" && vezes++ == 0) a.respostas.push_back(FrameVS({{"sequencial", "40"}, {"retorno", "2"}}));
        else a.respostas.push_back(FrameVS(Base(p)));
        return a;
    });
    Ligar(peer);
    tef.Inicializar(gpVeSPague);
    const auto brutos = peer.Brutos();
    ASSERT_GE(brutos.size(), 2u);
    // rfind with position 0 can match only at the start, which makes this a prefix test: the order
    // of the first fields is checked and whatever follows them is left open.
    EXPECT_EQ(brutos[0].rfind("sequencial=\"1\"\r\nretorno=\"1\"\r\nservico=\"iniciar\"\r\naplicacao=\"\"\r\n", 0), 0u)
        << brutos[0];
    // The expected second frame is the first with only its sequence changed from 1 to 40. Any
    // other difference, such as a field lost or added in the resend, fails the comparison.
    std::string segundo = brutos[0];
    segundo.replace(0, std::string("sequencial=\"1\"").size(), "sequencial=\"40\"");
    EXPECT_EQ(brutos[1], segundo);
    const std::string log = Log();
    for (const char* marca : {"TRANSMITINDO ->", "  TRANSMITIDO, (0) ", "Aguardando Resposta do V&SPague",
                              "<- RECEBIDO", "VeSPague Inicializado VeSPague"})
        EXPECT_NE(log.find(marca), std::string::npos) << marca;
}

TEST_F(VeSPagueTeste, CardSaleWithCollectionDialogueConfirmsAndCloses) {
    respostasCampo = {"12/29"};
    TPeerVeSPague peer(Servidor([&](TOrviTEFDVeSPagueCmd& p) {
        TPeerVeSPague::TAcao a;
        // The script keeps no state: the number of the question just answered tells it what to
        // send next, and 0 stands for the payment request itself. After question 5 it sends the
        // approval with sequencial 2 written out, because p is then a collection reply and
        // p.Sequencial() would give 5, not the number of the executar.
        const std::int64_t etapa = p.IsColeta ? p.Sequencial() : 0;
        auto coleta = [&](std::int64_t n, TCamposVS extra) {
            TCamposVS c{{"automacao_coleta_sequencial", sys::IntToStr(n)}, {"automacao_coleta_retorno", "0"}};
            c.insert(c.end(), extra.begin(), extra.end());
            a.respostas.push_back(FrameVS(c));
        };
        if (!p.IsColeta) coleta(1, {{"automacao_coleta_mensagem", "Confirma?"}, {"automacao_coleta_opcao", "\"Sim\";\"Não\""}});
        else if (etapa == 1) coleta(2, {{"automacao_coleta_mensagem", "Escolha"}, {"automacao_coleta_opcao", "\"A\""}});
        else if (etapa == 2) coleta(3, {{"automacao_coleta_mensagem", "Valor"}, {"automacao_coleta_tipo", "N"}});
        else if (etapa == 3) coleta(4, {{"automacao_coleta_mensagem", "Validade"}, {"automacao_coleta_tipo", "X"}});
        else if (etapa == 4) coleta(5, {{"automacao_coleta_mensagem", "Forma"}, {"automacao_coleta_opcao", "\"Credito\";\"Debito\""}});
        else
            a.respostas.push_back(FrameVS({{"sequencial", "2"}, {"retorno", "0"}, {"servico", "executar"},
                                           {"transacao_nsu", "987654"}, {"transacao_autorizacao", "A1B2C3"},
                                           {"transacao_administradora", "VISA"}, {"transacao_valor", "10.50"},
                                           {"transacao_cartao_numero", teste::kPAN},
                                           {"transacao_cartao_titular", teste::kTitular},
                                           {"transacao_comprovante_1via", "VIA 1\\x0D\\x0ACARTAO " + teste::kPAN},
                                           {"transacao_comprovante_2via", "VIA 2"}}));
        return a;
    }));
    Ligar(peer);
    // Three sources answer the five questions: the host's mrYes becomes "Sim", the two typed
    // fields give the amount and the expiry, and itemMenu picks the form of payment. The single
    // option "A" needs no answer.
    host.respostas = {mrYes};
    respostasCampo = {"12,50", "12/29"};
    // Menu items count from 0, so 1 picks the second option, "Debito".
    itemMenu = 1;
    tef.Inicializar(gpVeSPague);
    ASSERT_TRUE(tef.CRT(10.50, "01", "42"));

    // Sim/Não is a yes/no question to the host; one option is taken as it is.
    EXPECT_EQ(host.mensagens.at(0), "Confirma?");
    EXPECT_EQ(menus, (std::vector<std::string>{"Forma:2"}));
    EXPECT_EQ(campos, (std::vector<std::string>{"Valor:N", "Validade:X"}));
    const auto pedidos = peer.Pedidos();
    std::vector<std::string> informacoes;
    for (auto p : pedidos)
        if (p.IsColeta) informacoes.push_back(p.GetParamString("automacao_coleta_informacao"));
    // A field of type N is sent as a number, so the typed "12,50" goes out as 12.5, while type X
    // goes out as typed.
    EXPECT_EQ(informacoes, (std::vector<std::string>{"Sim", "A", "12.5", "12/29", "Debito"}));
    // The executar carries the amount, the adjustment and then nothing else.
    auto executar = pedidos[1];
    EXPECT_EQ(executar.Servico(), "executar");
    EXPECT_EQ(executar.GetParamString("transacao"), "Cartao Vender");
    EXPECT_EQ(executar.GetParamString("transacao_valor"), "10.5");
    EXPECT_EQ(executar.GetParamString("transacao_valor_ajuste"), "0");

    // The coupon closed, the receipt printed, then the confirmation and the close.
    EXPECT_TRUE(host.Houve("FechaCupom") || host.Houve("opeFechaCupom")) << "eventos";
    // Counted from the end, as the collection replies sit in between. The confirmation has to come
    // before finalizar, and it carries the sequence of the payment it settles, 2, not a new one.
    const auto& ultimo = pedidos[pedidos.size() - 1];
    auto confirmacao = pedidos[pedidos.size() - 2];
    EXPECT_EQ(confirmacao.Servico(), "executar");
    EXPECT_EQ(confirmacao.Retorno(), 0);
    EXPECT_EQ(confirmacao.Sequencial(), 2);
    EXPECT_EQ(confirmacao.GetParamString("transacao"), "Cartao Vender");
    EXPECT_EQ(TOrviTEFDVeSPagueCmd(ultimo).Servico(), "finalizar");

    // Nothing typed, no card number and no holder name in the log.
    const std::string log = Log();
    EXPECT_EQ(log.find("12/29"), std::string::npos);
    EXPECT_EQ(log.find(teste::kPAN), std::string::npos);
    EXPECT_EQ(log.find(teste::kTitular), std::string::npos);
    // The number is masked, not removed: the first six and last four digits remain. It must be
    // masked inside the receipt text too, since the script also puts it in the first copy.
    EXPECT_NE(log.find("411111******1111"), std::string::npos);
}

TEST_F(VeSPagueTeste, RefusedConnectionStartsTheProgramAndRetriesTenTimes) {
    // A port nobody listens on.
    int porta = 0;
    {
        // The peer is opened only to get a free port from the system. Leaving the block closes it,
        // so a connection to that port is refused at once.
        TPeerVeSPague livre([](TOrviTEFDVeSPagueCmd&) { return TPeerVeSPague::TAcao{}; });
        porta = livre.Porta();
    }
    cliente().Porta = std::to_string(porta);
    cliente().SetGPExeName("C:\\VeSPague\\cliente.exe");
    cliente().GPExeParams = "127.0.0.1 " + std::to_string(porta);
    try {
        tef.Inicializar(gpVeSPague);
        // Reached only if no exception came. FAIL() returns from the test instead of throwing, so
        // the handler below does not swallow it.
        FAIL();
    } catch (const EOrviTEFDErro& e) {
        EXPECT_EQ(std::string(e.what()), "Erro ao conectar no V&SPague\r\nEndereço: localhost\r\nPorta: " +
                                             std::to_string(porta) + "\r\nErro: 10061-Connection refused");
    }
    // Ten attempts, but a single start of the program: it is launched for the refused connection,
    // not once per attempt.
    ASSERT_EQ(host.programas.size(), 1u);
    EXPECT_EQ(host.programas[0], "C:\\VeSPague\\cliente.exe 127.0.0.1 " + std::to_string(porta));
    const std::string log = Log();
    // Attempts are numbered from 0, so ten of them end at 9. The search for "1" would also match a
    // line with 10, which is why the absence of 10 is checked separately.
    for (int i = 0; i < 10; ++i) EXPECT_NE(log.find("Tentativa de conexão " + std::to_string(i)), std::string::npos) << i;
    EXPECT_EQ(log.find("Tentativa de conexão 10"), std::string::npos);

    // The program comes up while the client retries: the connection is made.
    std::unique_ptr<TPeerVeSPague> peer;
    host.programas.clear();
    // This hook runs inside Inicializar, while the client is retrying. Opening the peer here on
    // the refused port shows that a later attempt finds it and that the client recovers from the
    // earlier failure without being rebuilt.
    tef.IniciarPrograma = [&](const std::string&, const std::vector<std::string>&) {
        peer = std::make_unique<TPeerVeSPague>(Servidor([](TOrviTEFDVeSPagueCmd&) { return TPeerVeSPague::TAcao{}; }), porta);
    };
    tef.Inicializar(gpVeSPague);
    EXPECT_TRUE(tef.Inicializado(gpVeSPague));
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->Conexoes(), 1);
}

TEST_F(VeSPagueTeste, ResetConnectionIsReopenedOnceAndTimeOutAsksTheHost) {
    int iniciar = 0;
    int aguardas = 0;
    TPeerVeSPague peer([&](TOrviTEFDVeSPagueCmd& p) {
        TPeerVeSPague::TAcao a;
        // The only collection frame in this test is the client's interruption, sent with retorno
        // 9. It is answered with retorno 3 so that the conversation has an end.
        if (p.IsColeta) {  // the interruption: the transaction ends
            a.respostas.push_back(FrameVS({{"sequencial", "3"}, {"retorno", "3"}, {"servico", "executar"},
                                           {"mensagem", "OPERACAO CANCELADA"}}));
            return a;
        }
        if (p.Servico() == "executar" && p.Retorno() == 1) return a;  // never answers
        a.respostas.push_back(FrameVS(Base(p)));
        // The program drops the connection after opening the first conversation.
        a.fechar = p.Servico() == "iniciar" && iniciar++ == 0;
        return a;
    });
    Ligar(peer);
    tef.OnAguardaResp = [&](const std::string& arquivo, int, bool& interromper) {
        // The event also names what is being waited for, and only "23" is counted here. The third
        // call sets interromper, so the client has gone through three waits by then.
        if (arquivo == "23") interromper = ++aguardas == 3;
    };
    tef.Inicializar(gpVeSPague);
    host.aPagar = 5;
    EXPECT_FALSE(tef.CRT(5, "01"));
    EXPECT_EQ(peer.Conexoes(), 2);
    EXPECT_NE(Log().find("** Tentando Re-conexao"), std::string::npos);
    EXPECT_EQ(aguardas, 3);  // once per TimeOut until the operator interrupts
    EXPECT_NE(Log().find("** Interrompido pelo usuário **"), std::string::npos);
    // The interruption is sent as the client leaves; the peer's thread may read it a moment later.
    auto abortou = [&] {
        for (auto p : peer.Pedidos())
            if (p.IsColeta && p.Retorno() == 9) return true;
        return false;
    };
    // Looks up to 200 times with 10 ms between, about 2 s in all, and stops as soon as the frame
    // is seen.
    for (int i = 0; i < 200 && !abortou(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(abortou());
    // The interruption ends the wait at once: not approved, left to be undone at the next start.
    EXPECT_EQ(host.mensagens.back(), "Transação TEF interrompida pelo operador.\r\nTransação TEF não aprovada.");
    // The two records differ on purpose: nothing is pending for this sale, yet its backup copy
    // stays on disk. The next start needs that copy to undo a transaction the program may still
    // hold.
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());
    EXPECT_EQ(tef.TEFVeSPague().ListarBackups().size(), 1u);
}

TEST_F(VeSPagueTeste, SettingsAndReturnCodes) {
    // A refused value throws and leaves the old one in force, here the 100 from SetUp. SetNumVias
    // behaves differently: 1 raises no error, yet 2 is what reads back.
    EXPECT_THROW(cliente().SetTimeOut(99), EOrviTEFDErro);
    EXPECT_EQ(cliente().TimeOut(), 100);
    cliente().SetNumVias(1);
    EXPECT_EQ(cliente().NumVias(), 2);
    EXPECT_EQ(cliente().EnderecoIP, "localhost");
    EXPECT_EQ(cliente().Porta, "60906");

    TOrviTEFDVeSPague& c = cliente();
    // The handler is checked before any connection is tried: no peer is listening for this test
    // yet, and the error still names the missing event instead of a refused connection.
    c.OnExibeMenu = nullptr;
    try {
        tef.Inicializar(gpVeSPague);
        FAIL();
    } catch (const EOrviTEFDErro& e) {
        EXPECT_EQ(std::string(e.what()), "Evento \"OnExibeMenu\" não programado");
    }
    c.OnExibeMenu = [](const std::string&, const std::vector<std::string>&, const std::vector<std::string>&, int&) {};

    // Codes from 2 up: the server's text, else the default one; 4 without text passes.
    struct Caso {
        int retorno;
        std::string mensagem, erro;
    };
    // Each row is the retorno sent, the server's text and the exception text expected. Codes 5 and
    // 8 without a text get the default one, and 6 shows the server's. Codes 3 and 4 raise nothing,
    // but the sale must still come back as not approved.
    const Caso casos[] = {{5, "", "Parâmetros insuficientes ou inválidos"},
                          {8, "", "Tempo limite de espera excedido"},
                          {6, "FALHA NO HOST", "FALHA NO HOST"},
                          {4, "", ""},
                          {3, "NEGADA", ""}};
    for (const auto& caso : casos) {
        TPeerVeSPague peer(Servidor([&](TOrviTEFDVeSPagueCmd& p) {
            TPeerVeSPague::TAcao a;
            TCamposVS f = Base(p, caso.retorno);
            if (!caso.mensagem.empty()) f.push_back({"mensagem", caso.mensagem});
            a.respostas.push_back(FrameVS(f));
            return a;
        }));
        Ligar(peer);
        tef.Inicializar(gpVeSPague);
        host.aPagar = 3;
        std::string erro;
        // Starts as true and keeps that value when CRT throws. The last check therefore fails only
        // if CRT returned true without an exception, which none of these codes may do.
        bool aprovada = true;
        try {
            aprovada = tef.CRT(3, "01");
        } catch (const EOrviTEFDSTSInvalido& e) {
            erro = e.what();
        }
        EXPECT_EQ(erro, caso.erro) << caso.retorno;
        EXPECT_FALSE(aprovada && erro.empty()) << caso.retorno;
        // The amount of a zero-value request is left out.
        tef.DesInicializar(gpVeSPague);
    }
}

TEST_F(VeSPagueTeste, SimulatorScriptApprovesConfirmsAndRefusesAboveTheLimit) {
    std::vector<std::string> atendidas;
    testing::TRoteiroVeSPague roteiro([&](const testing::TSimuladorTEF::TTransacao& t) {
        atendidas.push_back(t.Header + (t.Aprovada ? "+" : "-"));
    });
    // Sales on both sides of the limit of 100: 10.50 is approved and 150 refused.
    roteiro.DefineLimite(100);
    TPeerVeSPague peer([&](TOrviTEFDVeSPagueCmd& p) { return roteiro(p); });
    Ligar(peer);
    tef.Inicializar(gpVeSPague);
    host.aPagar = 10.50;
    ASSERT_TRUE(tef.CRT(10.50, "01", "7"));
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());  // closed and confirmed
    // The first sale closed its coupon, so the host is put back into the sale state before the
    // second one starts.
    host.estado = 'V';
    host.aPagar = 150;
    EXPECT_FALSE(tef.CRT(150, "01", "8"));
    // The approved sale is followed by its confirmation. The refused one ends at "CRT-", with no
    // settlement, because there is nothing to confirm or undo.
    EXPECT_EQ(atendidas, (std::vector<std::string>{"CRT+", "CNF+", "CRT-"}));
    EXPECT_EQ(host.mensagens.back(), "TRANSACAO NEGADA");
    // The approved receipt was printed: two copies on a gerencial report.
    EXPECT_TRUE(host.Houve("ImprimeVia trGerencial 1 (6 linhas)") || host.Houve("ImprimeVia trVinculado 1 (6 linhas)"))
        << host.eventos.size();
}


TEST_F(VeSPagueTeste, AdministrativeMenuFromTheServersListWithoutAValue) {
    TPeerVeSPague peer(Servidor([&](TOrviTEFDVeSPagueCmd& p) {
        TPeerVeSPague::TAcao a;
        TCamposVS f = Base(p);
        if (p.Servico() == "consultar")
            f.push_back({"transacao", "\"Cartao Vender\";\"Administracao Reimprimir\";\"Cheque Consultar\";"
                                      "\"Administracao Cancelar\""});
        else
            f.push_back({"mensagem", "OPERACAO CONCLUIDA"});
        a.respostas.push_back(FrameVS(f));
        return a;
    }));
    Ligar(peer);
    // Index 1 of the sorted list. Without the card and cheque entries the server sends Reimprimir,
    // then Cancelar; sorted, Cancelar comes first and index 1 is Reimprimir. Taking the server's
    // order instead would run a cancellation, and the check on transacao below would show it.
    itemMenu = 1;
    tef.Inicializar(gpVeSPague);
    EXPECT_TRUE(tef.ADM(gpVeSPague));
    // Card and cheque names are left out, the rest sorted.
    EXPECT_EQ(menus, (std::vector<std::string>{"Escolha a Transação:2"}));
    TOrviTEFDVeSPagueCmd executar;
    for (auto p : peer.Pedidos())
        if (p.Servico() == "executar") executar = p;
    EXPECT_EQ(executar.GetParamString("transacao"), "Administracao Reimprimir");
    // An administrative request has no amount, and the field must be absent, not sent as zero.
    EXPECT_FALSE(executar.TemParam("transacao_valor"));
    EXPECT_EQ(host.mensagens.back(), "OPERACAO CONCLUIDA");
    EXPECT_EQ(TOrviTEFDVeSPagueCmd(peer.Pedidos().back()).Servico(), "finalizar");
}

TEST_F(VeSPagueTeste, ApprovalOfAnotherAmountIsUndoneNotRecorded) {
    TPeerVeSPague peer(Servidor([&](TOrviTEFDVeSPagueCmd& p) {
        TPeerVeSPague::TAcao a;
        // The answer is complete and approved, but for 9.00 against the 10.50 asked. Only the
        // amount can make the client turn it down.
        a.respostas.push_back(FrameVS({{"sequencial", sys::IntToStr(p.Sequencial())}, {"retorno", "0"},
                                       {"servico", "executar"}, {"transacao_nsu", "111"}, {"transacao_autorizacao", "A1"},
                                       {"transacao_valor", "9.00"},
                                       {"transacao_comprovante_1via", "VIA"}}));
        return a;
    }));
    Ligar(peer);
    tef.Inicializar(gpVeSPague);
    host.aPagar = 10.50;
    EXPECT_FALSE(tef.CRT(10.50, "01", "9"));
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());
    EXPECT_EQ(host.mensagens.back(),
              "Valor aprovado pelo TEF (R$ 9,00) diferente do valor da transação (R$ 10,50).\r\nTransação não confirmada.");
    bool desfeita = false;
    // Retorno 9 on an executar is the undo. The program holds an approval at this point, so
    // refusing it locally is not enough: it has to be told.
    for (auto p : peer.Pedidos()) desfeita = desfeita || (p.Servico() == "executar" && p.Retorno() == 9);
    EXPECT_TRUE(desfeita);
    EXPECT_FALSE(host.Houve("opeFechaCupom"));
}

TEST_F(VeSPagueTeste, ReceiptAlreadyConfirmedByTheProgramSendsNoConfirmation) {
    TPeerVeSPague peer(Servidor([&](TOrviTEFDVeSPagueCmd& p) {
        TPeerVeSPague::TAcao a;
        // Retorno 1, where the other approvals here have 0, says the program has already confirmed
        // the transaction. With 0 the client would owe it a confirmation frame.
        a.respostas.push_back(FrameVS({{"sequencial", sys::IntToStr(p.Sequencial())}, {"retorno", "1"},
                                       {"servico", "executar"}, {"transacao_nsu", "222"}, {"transacao_autorizacao", "A2"},
                                       {"transacao_valor", "4.00"},
                                       {"transacao_comprovante_1via", "VIA UNICA"}}));
        return a;
    }));
    Ligar(peer);
    tef.Inicializar(gpVeSPague);
    host.aPagar = 4;
    ASSERT_TRUE(tef.CRT(4, "01", "10"));
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());
    int executar = 0;
    // Request and settlement share the service name, so counting every executar catches a
    // confirmation (0) as well as an undo (9).
    for (auto p : peer.Pedidos()) executar += p.Servico() == "executar";
    EXPECT_EQ(executar, 1);  // the payment only: no confirmation frame
    EXPECT_EQ(TOrviTEFDVeSPagueCmd(peer.Pedidos().back()).Servico(), "finalizar");
}

TEST_F(VeSPagueTeste, CancellationAsksOnceAndConfirmsAtOnceWithoutABackupCopy) {
    TPeerVeSPague peer(Servidor([&](TOrviTEFDVeSPagueCmd& p) {
        TPeerVeSPague::TAcao a;
        // The request counts as step 2, so the questions run from 3 to 5 and match the filled
        // places of perguntas: 3 Data, 4 Docto, 5 Valor. The reply to 5 brings message 6, which
        // offers no options and has no type, and the reply to 6 brings the result.
        const std::int64_t etapa = p.IsColeta ? p.Sequencial() : 2;
        auto coleta = [&](std::int64_t n, TCamposVS extra) {
            TCamposVS c{{"automacao_coleta_sequencial", sys::IntToStr(n)}, {"automacao_coleta_retorno", "0"}};
            c.insert(c.end(), extra.begin(), extra.end());
            a.respostas.push_back(FrameVS(c));
        };
        if (etapa < 5) {
            const char* perguntas[] = {"", "", "", "Data", "Docto", "Valor"};
            coleta(etapa + 1, {{"automacao_coleta_mensagem", perguntas[etapa + 1]},
                               {"automacao_coleta_tipo", etapa + 1 == 5 ? "N" : "X"}});
        } else if (etapa == 5) {
            coleta(6, {{"automacao_coleta_mensagem", "Solicitando autorizacao"}});
        } else {
            a.respostas.push_back(FrameVS({{"sequencial", "2"}, {"retorno", "0"}, {"servico", "executar"},
                                           {"transacao_nsu", "555"}, {"transacao_comprovante_1via", "CANCELAMENTO"}}));
        }
        return a;
    }));
    Ligar(peer);
    respostasCampo = {"17/12/2026", "42", "7,50"};
    host.respostas = {mrYes};
    tef.Inicializar(gpVeSPague);
    EXPECT_TRUE(tef.CNC("", "123", sys::EncodeDate(2026, 12, 17), 7.5));
    ASSERT_GE(host.mensagens.size(), 1u);
    int perguntas = 0;
    for (const auto& m : host.mensagens)
        if (m.find("Confirma o cancelamento") != std::string::npos) {
            ++perguntas;
            // The question is built from what was typed in the dialogue: document 42 and the
            // amount 7,50, shown as 7.5. The 123 passed to CNC is the NSU of the request and does
            // not appear.
            EXPECT_EQ(m, "Data da Venda: 17/12/2026\r\nValor da Venda: 7.5\r\nDocto: 42\r\n\r\n"
                         "Confirma o cancelamento desta transação?");
        }
    EXPECT_EQ(perguntas, 1);
    const auto pedidos = peer.Pedidos();
    auto executar = pedidos[1];
    EXPECT_EQ(executar.GetParamString("transacao"), "Administracao Cancelar");
    EXPECT_EQ(executar.GetParamString("transacao_nsu"), "123");
    EXPECT_EQ(executar.GetParamString("transacao_data"), "17/12/2026");
    bool confirmada = false;
    // Collection replies are left out, because they can carry retorno 0 without confirming
    // anything.
    for (auto p : pedidos) confirmada = confirmada || (!p.IsColeta && p.Servico() == "executar" && p.Retorno() == 0);
    EXPECT_TRUE(confirmada);
    EXPECT_TRUE(host.Houve("opeAbreGerencial"));
    // The operator confirmed: no backup copy of the cancellation is kept.
    EXPECT_EQ(Log().find("VeSPague CopiarResposta: "), std::string::npos);
    EXPECT_NE(Log().find("VeSPague ProcessarResposta: CNC"), std::string::npos);
}

// The simulator program the demo starts plays the V&SPague program on a port
// of its own: a card sale goes through it and is confirmed.
TEST_F(VeSPagueTeste, SimulatorProgramServesTheTcpClient) {
    const std::string saida = raiz.Path() + "simulador-tef.log";
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    // Sends the child's standard output, descriptor 1, to a file. The test learns from it when the
    // program is ready, which port it took and which transactions it served.
    posix_spawn_file_actions_addopen(&acoes, 1, saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The station's settings file learns the port (the demo station reads it there).
    const std::string ini = raiz.Path() + "PafEcf.ini";
    // Port 0 lets the program choose a free port, so the test cannot collide with another one. The
    // number is read back from its output.
    std::vector<std::string> args = {MV_SIMULADOR_TEF, "--data", raiz.Path(), "--porta", "0", "--ini", ini};
    std::vector<char*> argv;
    // argv holds pointers into the strings of args, so args must not change or go away before the
    // spawn. The null pointer added last marks the end of the list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself instead of setting errno, so 0 is the success
    // value.
    ASSERT_EQ(posix_spawn(&pid, MV_SIMULADOR_TEF, &acoes, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&acoes);
    ASSERT_TRUE(teste::Aguardar([&] { return teste::LerTexto(saida).find("pronto em") != std::string::npos; }));
    std::smatch m;
    // The match results point into this string. It has to be a named variable that lives as long
    // as m, and searching the temporary from LerTexto directly would leave m[1] dangling.
    const std::string texto = teste::LerTexto(saida);
    ASSERT_TRUE(std::regex_search(texto, m, std::regex("V&SPague em 127\\.0\\.0\\.1:(\\d+)"))) << texto;
    EXPECT_NE(teste::LerTexto(ini).find("VESPAGUE_PORTA=" + m[1].str()), std::string::npos) << teste::LerTexto(ini);
    cliente().Porta = m[1].str();

    tef.Inicializar(gpVeSPague);
    host.aPagar = 25;
    ASSERT_TRUE(tef.CRT(25, "01", "77"));
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());
    EXPECT_NE(std::find(host.mensagens.begin(), host.mensagens.end(), "INSIRA OU PASSE O CARTAO"), host.mensagens.end());
    // The confirmation is logged by another process, possibly after CRT has returned here, so the
    // line is waited for. The sale's own line comes earlier in the log and can then be checked
    // without waiting.
    ASSERT_TRUE(teste::Aguardar([&] { return teste::LerTexto(saida).find("CNF - 0,00 aprovada") != std::string::npos; }))
        << teste::LerTexto(saida);
    EXPECT_TRUE(std::regex_search(teste::LerTexto(saida), std::regex("CRT \\d{6} 25,00 aprovada")));
    tef.DesInicializar(gpVeSPague);
    kill(pid, SIGTERM);
    int estado = 0;
    ASSERT_EQ(waitpid(pid, &estado, 0), pid);
    // The program must handle SIGTERM and leave with code 0. Being ended by the signal itself
    // would make WIFEXITED false.
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
}

// ---- a hostile payment program ----

// Answers that lack what an approval needs, a frame far over the limit and
// silence: none is a payment; nothing is recorded or confirmed, the operator
// is told why, and the client serves the next sale.
TEST_F(VeSPagueTeste, HostileAnswersAreNeverTakenAsApprovals) {
    // A fixed seed: the standard defines the generator's output, so a failure can be repeated with
    // the same 4000 bytes.
    std::mt19937 gerador(85);
    std::string lixo;
    for (int i = 0; i < 4000; ++i) lixo += static_cast<char>(gerador() % 256);
    struct Caso {
        const char* nome;
        std::function<std::string(std::int64_t seq)> resposta;  // empty: silence
    };
    const std::vector<Caso> casos = {
        {"random bytes", [&](std::int64_t) { return lixo; }},
        {"only sequencial, retorno 0, servico",
         [](std::int64_t seq) {
             return FrameVS({{"sequencial", sys::IntToStr(seq)}, {"retorno", "0"}, {"servico", "executar"}});
         }},
        {"the same with a 50 MB mensagem",
         [](std::int64_t seq) {
             // 50u << 20 is 52,428,800 characters in one field, so the frame passes the reader's
             // limit long before its end arrives.
             return FrameVS({{"sequencial", sys::IntToStr(seq)}, {"retorno", "0"}, {"servico", "executar"},
                             {"mensagem", std::string(50u << 20, 'A')}});
         }},
        {"NSU and amount but no authorisation",
         [](std::int64_t seq) {
             return FrameVS({{"sequencial", sys::IntToStr(seq)}, {"retorno", "0"}, {"servico", "executar"},
                             {"transacao_nsu", "1"}, {"transacao_valor", "10.50"}});
         }},
        {"a whole approval with retorno \"OK\"",
         [](std::int64_t seq) {
             return FrameVS({{"sequencial", sys::IntToStr(seq)}, {"retorno", "OK"}, {"servico", "executar"},
                             {"transacao_nsu", "1"}, {"transacao_autorizacao", "A1"}, {"transacao_valor", "10.50"}});
         }},
        {"a whole approval of another request's sequencial",
         [](std::int64_t seq) {
             // Everything an approval needs is there, but the sequence is one less than the
             // request's. It could belong to an earlier sale, so it must not pay for this one.
             return FrameVS({{"sequencial", sys::IntToStr(seq - 1)}, {"retorno", "0"}, {"servico", "executar"},
                             {"transacao_nsu", "2"}, {"transacao_autorizacao", "A2"}, {"transacao_valor", "10.50"}});
         }},
        {"a whole approval without its sequencial",
         [](std::int64_t) {
             return FrameVS({{"retorno", "0"}, {"servico", "executar"}, {"transacao_nsu", "3"},
                             {"transacao_autorizacao", "A3"}, {"transacao_valor", "10.50"}});
         }},
        {"silence", nullptr},
    };
    // Shared with the script, which captures it by reference: the loop below uses it as its
    // counter and so selects the answer the peer gives.
    std::size_t caso = 0;
    bool aprovar = false;
    TPeerVeSPague peer(Servidor([&](TOrviTEFDVeSPagueCmd& p) {
        TPeerVeSPague::TAcao a;
        if (aprovar) {
            // With the test card's data on lines out of the layout: the log keeps none of it.
            a.respostas.push_back(FrameVS({{"sequencial", sys::IntToStr(p.Sequencial())}, {"retorno", "0"},
                                           {"servico", "executar"}, {"transacao_nsu", "333"},
                                           {"transacao_autorizacao", "A3"}, {"transacao_valor", "10.50"},
                                           {"transacao_cartao_numero", teste::kPAN}}) +
                                  "titular : " + teste::kTitular + "\r\nvalidade:" + teste::kValidade + "\r\n");
        } else if (casos[caso].resposta) {
            // An empty function tests as false, so for the "silence" case no answer is added and
            // the request stays open.
            a.respostas.push_back(casos[caso].resposta(p.Sequencial()));
        }
        return a;
    }));
    Ligar(peer);
    // Puts an end to the wait in the silence case. No one interrupts in this test, so the limit is
    // what brings CRT back.
    cliente().EsperaMaxima = 1;
    tef.Inicializar(gpVeSPague);
    int aprovadas = 0;
    for (caso = 0; caso < casos.size(); ++caso) {
        SCOPED_TRACE(casos[caso].nome);
        host.mensagens.clear();
        host.eventos.clear();
        host.estado = 'V';
        host.aPagar = 10.50;
        // The peer keeps the requests of all rounds. Starting from this count limits the search
        // for a confirmation to the current one.
        const std::size_t antes = peer.Pedidos().size();
        const bool aprovada = tef.CRT(10.50, "01", "50");
        aprovadas += aprovada;
        EXPECT_FALSE(aprovada);
        EXPECT_TRUE(tef.RespostasPendentes().Vazia());
        EXPECT_FALSE(host.Houve("opeFechaCupom"));
        EXPECT_TRUE(!host.mensagens.empty() && host.mensagens.back().find("Transação") != std::string::npos);
        const auto pedidos = peer.Pedidos();
        for (std::size_t i = antes; i < pedidos.size(); ++i) {
            auto p = pedidos[i];
            EXPECT_FALSE(!p.IsColeta && p.Servico() == "executar" && p.Retorno() == 0) << "a confirmation went out";
        }
    }
    std::cout << "hostile answers taken as approvals: " << aprovadas << " of " << casos.size() << "\n";
    // The client is still there for the next sale.
    host.mensagens.clear();
    // Must be set before the next sale. After the loop caso equals casos.size(), and the script
    // stays within the list only because it tests aprovar first.
    aprovar = true;
    host.aPagar = 10.50;
    EXPECT_TRUE(tef.CRT(10.50, "01", "51"));
}

TEST_F(VeSPagueTeste, RefusalsTellTheOperatorWhy) {
    // The script reads this string at each request, so one peer and one connection serve both
    // refusals.
    std::string resposta;
    TPeerVeSPague peer(Servidor([&](TOrviTEFDVeSPagueCmd&) {
        TPeerVeSPague::TAcao a;
        a.respostas.push_back(resposta);
        return a;
    }));
    Ligar(peer);
    tef.Inicializar(gpVeSPague);
    // The first frame lacks three fields and the message must name all of them, not just the first
    // one found. The second has those fields but no retorno, which gets a text of its own.
    const struct {
        TCamposVS campos;
        const char* texto;
    } casos[] = {
        {{{"retorno", "0"}, {"servico", "executar"}},
         "Resposta do V&SPague sem NSU, autorização, valor.\r\nTransação não confirmada."},
        {{{"servico", "executar"}, {"transacao_nsu", "1"}, {"transacao_autorizacao", "A"}, {"transacao_valor", "10.50"}},
         "Resposta do V&SPague sem código de retorno.\r\nTransação não confirmada."},
    };
    for (const auto& c : casos) {
        resposta = FrameVS(c.campos);
        host.aPagar = 10.50;
        EXPECT_FALSE(tef.CRT(10.50, "01", "52"));
        EXPECT_EQ(host.mensagens.back(), c.texto);
    }
}

// The operator's interruption ends a silent program's wait at once, without a
// time limit; the transaction, which the program may still hold, is undone
// at the next start whatever the printer shows.
TEST_F(VeSPagueTeste, InterruptedWaitEndsAtOnceAndIsUndoneAtTheNextStart) {
    // The same interrupted sale is resumed with the printer in two states. An approved sale may be
    // settled by what the printer shows, but this one had no answer, so both rounds must end in an
    // undo.
    for (const char estado : {'V', 'L'}) {
        SCOPED_TRACE(std::string("printer ") + estado);
        std::int64_t sequencia = 0;
        TPeerVeSPague peer(Servidor([&](TOrviTEFDVeSPagueCmd& p) {
            // Remembers the number of the payment request, so that the settlement sent at the next
            // start can be tied to this very sale.
            if (!p.IsColeta && p.Servico() == "executar") sequencia = p.Sequencial();
            return TPeerVeSPague::TAcao{};  // never answers the payment
        }));
        int aguardas = 0;
        {
            // The inner block stands for the station's first run. Its component is destroyed at
            // the end, so what the next start knows about the sale comes from the backup copy on
            // disk.
            TOrviTEFD caixa;
            auto& vs = OutroCaixa(caixa, peer);
            // With 0 the wait has no time limit, so the interruption is the only thing that can
            // end it and a failure here shows as a hang.
            vs.EsperaMaxima = 0;
            caixa.OnAguardaResp = [&](const std::string& a, int, bool& interromper) {
                if (a == "23") interromper = ++aguardas >= 1;
            };
            caixa.Inicializar(gpVeSPague);
            host.estado = 'V';
            host.aPagar = 10.50;
            EXPECT_FALSE(caixa.CRT(10.50, "01", "60"));
            EXPECT_EQ(aguardas, 1);
            EXPECT_EQ(vs.ListarBackups().size(), 1u);
        }
        host.estado = estado;
        TOrviTEFD retomada;
        auto& vs = OutroCaixa(retomada, peer);
        // The settlement happens inside Inicializar: the copy is found, the undo is sent and the
        // copy is removed, with no further call from the test.
        retomada.Inicializar(gpVeSPague);
        int desfeitas = 0, confirmadas = 0;
        for (auto p : peer.Pedidos()) {
            // Skipping collection frames matters: the interruption itself carries retorno 9 and
            // would be counted as a second undo.
            if (p.IsColeta || p.Servico() != "executar" || p.Sequencial() != sequencia) continue;
            desfeitas += p.Retorno() == 9;
            confirmadas += p.Retorno() == 0;
        }
        EXPECT_EQ(desfeitas, 1);
        EXPECT_EQ(confirmadas, 0);
        EXPECT_TRUE(vs.ListarBackups().empty());
    }
}

// An approval whose coupon never closed (the station stopped before it) is undone at the
// next start; the undone transaction is told with the network and NSU its copy holds.
TEST_F(VeSPagueTeste, ApprovalUndoneAtTheNextStartToldWithItsNetworkAndNSU) {
    TPeerVeSPague peer(Servidor([&](TOrviTEFDVeSPagueCmd& p) {
        TPeerVeSPague::TAcao a;
        a.respostas.push_back(FrameVS({{"sequencial", sys::IntToStr(p.Sequencial())}, {"retorno", "0"},
                                       {"servico", "executar"}, {"transacao_nsu", "987654"},
                                       {"transacao_autorizacao", "A1B2C3"}, {"transacao_rede", "REDE TESTE"},
                                       {"transacao_administradora", "VISA"}, {"transacao_valor", "10.50"},
                                       {"transacao_comprovante_1via", "VIA 1"}}));
        return a;
    }));
    {
        TOrviTEFD caixa;
        auto& vs = OutroCaixa(caixa, peer);
        // Without automatic closing, CRT returns with the sale approved and the coupon open. The
        // backup copy is then still there when the component goes away, which is the state this
        // test needs.
        caixa.SetAutoFinalizarCupom(false);
        caixa.Inicializar(gpVeSPague);
        host.estado = 'V';
        host.aPagar = 10.50;
        ASSERT_TRUE(caixa.CRT(10.50, "01", "61"));
        ASSERT_EQ(vs.ListarBackups().size(), 1u);
    }
    // The next start, the coupon still open on the printer.
    host.estado = 'V';
    TOrviTEFD retomada;
    auto& vs = OutroCaixa(retomada, peer);
    std::vector<std::string> canceladas;
    retomada.OnDepoisCancelarTransacoes = [&](TOrviTEFDRespostasPendentes& l) {
        // The texts are copied while the event runs, so the check below does not depend on the
        // list after Inicializar returns.
        for (int i = 0; i < l.Count(); ++i) canceladas.push_back(l[i].Header + "|" + l[i].Rede + "|" + l[i].NSU);
    };
    retomada.Inicializar(gpVeSPague);
    // The second field is the value sent as transacao_administradora, VISA, and not the one sent
    // as transacao_rede.
    EXPECT_EQ(canceladas, (std::vector<std::string>{"CRT|VISA|987654"}));
    EXPECT_TRUE(vs.ListarBackups().empty());
}

// The reader takes frames split anywhere, even across the terminator, and
// refuses one over its limit without reading the rest.
TEST(TEFSocket, FramesSplitAnywhereAndTheSizeLimit) {
    const int escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in end{};
    end.sin_family = AF_INET;
    end.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(escuta, reinterpret_cast<sockaddr*>(&end), sizeof end), 0);
    ASSERT_EQ(::listen(escuta, 1), 0);
    // The port was left at 0, so bind picks one. The call that follows writes it into end, and tam
    // must hold the size of the structure beforehand.
    socklen_t tam = sizeof end;
    ::getsockname(escuta, reinterpret_cast<sockaddr*>(&end), &tam);
    const std::string& t = TOrviTEFDVeSPague::Terminador();
    // 64 KiB of content, the largest the reader accepts. The terminator is not counted, as the
    // frame sent with it must still pass.
    const std::string limite(64 * 1024, 'x');
    // Written by the server thread and read by the test, hence atomic.
    std::atomic<long> enviados{0};
    std::thread servidor([&] {
        const int fd = ::accept(escuta, nullptr, nullptr);
        // Byte by byte: two frames, the second one's terminator split too.
        for (char c : "A=\"1\"" + t + "B=\"2\"" + t) {
            ::send(fd, &c, 1, MSG_NOSIGNAL);
            // The pause makes it likely that the reader sees the bytes in separate pieces, so it
            // has to find a terminator that is spread over several reads.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::send(fd, (limite + t).data(), limite.size() + t.size(), MSG_NOSIGNAL);
        const std::string bloco(1 << 20, 'y');
        // Offers 64 blocks of 1 MiB with no terminator among them, so a reader without a limit
        // would take in everything.
        for (int i = 0; i < 64; ++i) {
            const ssize_t n = ::send(fd, bloco.data(), bloco.size(), MSG_NOSIGNAL);
            // Once the client has closed its side, send fails and the loop ends. MSG_NOSIGNAL
            // turns this into an error return; the SIGPIPE sent otherwise would end the whole test
            // program.
            if (n <= 0) break;
            enviados += n;
        }
        ::close(fd);
    });
    TOrviTEFSocket s;
    // The connection succeeds even if the thread has not reached accept yet, because listen
    // already queues it.
    ASSERT_EQ(s.Conectar("127.0.0.1", std::to_string(ntohs(end.sin_port))), 0);
    std::string dados;
    ASSERT_EQ(s.ReceberAte(t, 5000, dados), 0);
    EXPECT_EQ(dados, "A=\"1\"");
    // Part of the second frame may have arrived with the first. Whatever was read past a
    // terminator must be kept for this call and not dropped.
    ASSERT_EQ(s.ReceberAte(t, 5000, dados), 0);
    EXPECT_EQ(dados, "B=\"2\"");
    ASSERT_EQ(s.ReceberAte(t, 5000, dados), 0);  // exactly at the limit
    EXPECT_EQ(dados.size(), limite.size());
    EXPECT_EQ(s.ReceberAte(t, 5000, dados), kSocketMensagemLonga);
    // Closing is part of the refusal: the rest of the long frame is still on its way and could not
    // be told from a new one. It also releases the sender, without which the join below could
    // block.
    EXPECT_FALSE(s.Conectado());
    servidor.join();
    ::close(escuta);
    // The bound is the full 67,108,864 bytes, not something near 64 KiB, because the system's
    // socket buffers accept data that the reader never takes.
    EXPECT_LT(enviados.load(), 64L << 20);  // the flood was not taken in
}

}  // namespace
}  // namespace devices::tef
