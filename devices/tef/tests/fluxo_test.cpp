// Card payments against a scripted payment program: the request and status
// files, approval and refusal, the coupon closing and receipts, time-outs,
// and the recovery of an interrupted sale.
#include <sys/stat.h>

#include "devices/tef/tests/tef_teste.h"

namespace devices::tef {
namespace {

using teste::TAcaoPeer;
using teste::TEFTeste;
using teste::TPeerArquivos;
namespace sys = platform::sys;

// The question put to the operator when a receipt fails to print. It is matched as a whole event,
// "Msg opmYesNo: " plus this string, so a changed accent or line break in the client's text fails
// the test.
const char* const kErroImpressao = "Erro na impressão.\r\nDeseja tentar novamente ?";

// Base of the tests below: one client under test, plus helpers that read what it leaves on disk.
// No peer is made and Inicializar is not called here. A test builds its peer before it starts the
// client, because Inicializar already sends an ATV that waits for a status.
class TEFFluxoTeste : public TEFTeste {
protected:
    void SetUp() override {
        TEFTeste::SetUp();
        // Restart tests call Preparar again on their second client, so both clients run with the
        // same set-up over the same folders.
        Preparar(tef);
        // Generous in simulated time, so a busy machine never fails a test.
        tef.SetEsperaSTS(60);
        // Debug logging is on because several tests search tef.log, for the masked card number or
        // for the note about a discarded answer.
        tef.TEFDial().LogDebug = true;
    }
    // Plays the payment program on the three files of the given client. The paths are read at this
    // moment, so a client that changes folders while starting needs a peer built on the folders it
    // ends up with, as the PayGo test over the Dial files does. The caller keeps the returned
    // object while requests may still be sent.
    std::unique_ptr<TPeerArquivos> Peer(TOrviTEFDClass& c, TPeerArquivos::Script script) {
        auto peer = std::make_unique<TPeerArquivos>(Local(c.ArqReq()), Local(c.ArqSTS()), Local(c.ArqResp()),
                                                    std::move(script));
        // Ties the test clock to the peer made last; a second peer in the same test takes the tie
        // over from the first.
        relogio.pedidoPendente = peer->PedidoPendente();
        return peer;
    }
    // Approves a CRT and gives the default action to other requests such as ATV, CNF or NCN. The
    // lambda captures nothing, so the script can outlive this call.
    static TPeerArquivos::Script AprovaCartoes() {
        return [](const std::string& h, const TOrviTEFArquivo&) { return h == "CRT" ? teste::Aprovar() : TAcaoPeer(); };
    }
    std::string Backup(const std::string& nome) const { return Local("C:\\PAF_ECF\\TEFBck") + "/" + nome; }
    // Names of the copies in the backup folder. The folder has to exist, since directory_iterator
    // throws otherwise. Subfolders are left out.
    std::vector<std::string> Backups() const {
        std::vector<std::string> n;
        for (const auto& e : std::filesystem::directory_iterator(Local("C:\\PAF_ECF\\TEFBck")))
            if (e.is_regular_file()) n.push_back(e.path().filename().string());
        // Directory order is unspecified; sorting lets the tests compare with a literal list.
        std::sort(n.begin(), n.end());
        return n;
    }
    // The log is in code page 1252 while the literals here are UTF-8. Unconverted, a search for
    // "Arquivo inválido desprezado" would fail on the accent. The file is read anew on each call,
    // so call it after the step under test.
    std::string Log() const { return sys::Cp1252ToUtf8(teste::LerTexto(Local("C:\\PAF_ECF\\tef.log"))); }

    TOrviTEFD tef;
};

TEST_F(TEFFluxoTeste, ApprovedCardLeavesItsBackupThenTheCouponClosesAndConfirms) {
    auto peer = Peer(tef.TEFDial(), AprovaCartoes());
    // With automatic closing off, CRT returns while the coupon is still open, which lets the test
    // examine the backup and the pending list before FinalizarCupom.
    tef.SetAutoFinalizarCupom(false);
    tef.Inicializar(gpTefDial);
    ASSERT_TRUE(tef.CRT(10.50, "03", "123"));

    const TOrviTEFArquivo crt = peer->Ultima("CRT");
    // The amount travels in cents without a separator: 10.50 becomes 1050. The line end in the
    // searched text keeps 10500 from matching.
    EXPECT_EQ(crt.Texto().find("003-000 = 1050\r\n") != std::string::npos, true) << crt.Texto();
    EXPECT_NE(crt.Texto().find("002-000 = 123\r\n"), std::string::npos);
    EXPECT_TRUE(peer->Erros().empty());
    EXPECT_GT(host.aguardaChamadas, 0);

    // The approved response has its backup copy, readable by the user only,
    // with the payment form and the card number masked.
    const std::string backup = Backup("Orvi_TEF_DIAL_001.tef");
    ASSERT_TRUE(sys::FileExists(backup));
    struct stat st {};
    stat(backup.c_str(), &st);
    // st_mode also holds the file type, so the mask keeps just the permission bits; 0600 is read
    // and write for the owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string copia = teste::LerTexto(backup);
    EXPECT_NE(copia.find("899-002 = 03\r\n"), std::string::npos);
    // The first six and last four digits stay and the six between them become asterisks, so the
    // masked number still has 16 characters.
    EXPECT_NE(copia.find("411111******1111"), std::string::npos);
    ASSERT_EQ(tef.RespostasPendentes().Count(), 1);
    // The pending entry holds the path in its Windows form; Local has to map it before a test can
    // open the file.
    EXPECT_EQ(tef.RespostasPendentes()[0].ArqRespPendente, "C:\\TEF_DIAL\\resp\\intpos.001");
    EXPECT_EQ(tef.RespostasPendentes()[0].OrdemPagamento(), 0);

    // These two calls do by hand what CRT does itself when automatic closing is on: close the
    // coupon, then print the receipts and confirm.
    tef.FinalizarCupom();
    tef.ImprimirTransacoesPendentes();
    const auto i = [&](const std::string& e) { return host.Indice(e); };
    // Presence is checked before order, because a missing event has no real position to compare.
    // With the payment at 0 or later, the closing must come at 1 or later and the linked report at
    // 2 or later.
    EXPECT_GE(i("Pagamento 03 10,50"), 0);
    EXPECT_LT(i("Pagamento 03 10,50"), i("opeFechaCupom"));
    EXPECT_LT(i("opeFechaCupom"), i("AbreVinculado 123 03 10,50"));
    EXPECT_LT(i("ImprimeVia trVinculado 1 (3 linhas)"), i("Msg opmDestaqueVia: Destaque a 1ª Via"));
    EXPECT_LT(i("Msg opmDestaqueVia: Destaque a 1ª Via"), i("ImprimeVia trVinculado 2 (2 linhas)"));
    EXPECT_LT(i("ImprimeVia trVinculado 2 (2 linhas)"), i("opeFechaVinculado"));
    // Two copies need one cut between them, so a second prompt after the last copy would be wrong.
    // rfind with position 0 serves as a prefix test.
    EXPECT_EQ(std::count_if(host.eventos.begin(), host.eventos.end(),
                            [](const std::string& e) { return e.rfind("Msg opmDestaqueVia", 0) == 0; }),
              1);
    const TOrviTEFArquivo cnf = peer->Ultima("CNF");
    EXPECT_EQ(cnf.Texto().find("012-000 = 123456\r\n") != std::string::npos, true) << cnf.Texto();
    EXPECT_NE(cnf.Texto().find("027-000 = FIN123456\r\n"), std::string::npos);
    // Once confirmed, the copy, the response file and the pending entry must all be gone. A copy
    // left behind would be taken for an interrupted sale at the next start, as
    // InterruptedSaleIsUndoneAtTheNextStart shows.
    EXPECT_FALSE(sys::FileExists(backup));
    EXPECT_FALSE(sys::FileExists(Local(tef.TEFDial().ArqResp())));
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());
    EXPECT_NE(Log().find("411111******1111"), std::string::npos);  // the debug log holds the masked number
}

// CRT still returns true here because the card was approved. The failed printing shows instead in
// the cancelled coupon and in the NCN sent to the program.
TEST_F(TEFFluxoTeste, PrinterRefusalAsksAndNoUndoesTheTransaction) {
    auto peer = Peer(tef.TEFDial(), AprovaCartoes());
    tef.Inicializar(gpTefDial);
    // For a receipt copy, 0 is the printer's refusal and 1 its success.
    host.retornoImprimeVia = 0;
    host.respostas = {mrNo};
    // Nothing is left to pay: the coupon is closed and printed at once.
    EXPECT_TRUE(tef.CRT(10.50, "03", "123"));
    EXPECT_TRUE(host.Houve("Msg opmYesNo: " + std::string(kErroImpressao)));
    EXPECT_TRUE(host.Houve("opeCancelaCupom"));
    const auto headers = peer->Headers();
    // The header list also holds the ATV and the CRT, so NCN is searched for instead of being
    // expected at a position. The missing CNF proves that the sale was not confirmed before it was
    // undone.
    EXPECT_NE(std::find(headers.begin(), headers.end(), "NCN"), headers.end());
    EXPECT_EQ(std::find(headers.begin(), headers.end(), "CNF"), headers.end());
    EXPECT_TRUE(host.Houve("Msg opmOK: Última Transação TEF foi cancelada\r\n\r\nRede: REDE\r\nNSU: 123456\r\n"
                           "Valor: 10,50"));
    EXPECT_TRUE(Backups().empty());
}

TEST_F(TEFFluxoTeste, PrinterRetryPrintsAllInOneGerencialReport) {
    auto peer = Peer(tef.TEFDial(), AprovaCartoes());
    tef.Inicializar(gpTefDial);
    // Traced: the first call sees 1, answers r = 0 and leaves 0; the second sees 0 and answers r =
    // 1. The counter keeps falling, so later copies succeed too.
    int falhas = 1;
    // This handler takes the place of the usual one, so it has to record the event itself, or the
    // Houve checks below would find nothing.
    tef.OnComandaECFImprimeVia = [&](TOrviTEFDTipoRelatorio tr, int via, const std::vector<std::string>&, int& r) {
        host.eventos.push_back("ImprimeVia " + NomeTipoRelatorio(tr) + " " + std::to_string(via));
        r = falhas-- > 0 ? 0 : 1;
    };
    host.respostas = {mrYes};
    EXPECT_TRUE(tef.CRT(10.50, "03", "123"));
    EXPECT_TRUE(host.Houve("opeAbreGerencial"));
    EXPECT_TRUE(host.Houve("ImprimeVia trGerencial 2"));
    EXPECT_TRUE(host.Houve("opeFechaGerencial"));
    EXPECT_EQ(peer->Headers().back(), "CNF");
    EXPECT_TRUE(Backups().empty());
}

TEST_F(TEFFluxoTeste, SilentPeerEndsWithNotActiveAfterTheTimeOut) {
    // Silence here means that the peer takes the request but writes no status file, which is why
    // both ATV requests still appear among its headers at the end.
    auto peer = Peer(tef.TEFDial(), [](const std::string&, const TOrviTEFArquivo&) {
        TAcaoPeer a;
        a.status = false;
        return a;
    });
    tef.SetEsperaSTS(7);
    const TDateTime inicio = relogio.agora;
    // Caught by hand instead of with EXPECT_THROW because the text is checked as well; FAIL ends
    // the test if nothing was thrown.
    try {
        tef.Inicializar(gpTefDial);
        FAIL();
    } catch (const EOrviTEFDGPNaoResponde& e) {
        EXPECT_EQ(std::string(e.what()), "O gerenciador padrão TEF_DIAL não está ativo !");
    }
    // Two waits of 7 s (before and after starting the program) and its 2 s.
    EXPECT_GE(tef.SegundosDesde(inicio), 16.0);
    // The expected sum is 7 + 2 + 7 = 16, and less than one second is allowed for the steps
    // between. A third wait would give 23.
    EXPECT_LT(tef.SegundosDesde(inicio), 17.0);
    EXPECT_EQ(host.aguardaFim, 2);
    EXPECT_EQ(host.aguardaChamadas, 2 * 30);
    EXPECT_TRUE(host.Houve("Msg opmOK: O Gerenciador Padrão não está ativo e será ativado automaticamente!"));
    EXPECT_EQ(host.programas, std::vector<std::string>{"C:\\TEF_DIAL\\tef_dial.exe"});
    EXPECT_FALSE(tef.Inicializado(gpTefDial));
    EXPECT_EQ(peer->Headers(), (std::vector<std::string>{"ATV", "ATV"}));
}

TEST_F(TEFFluxoTeste, LateAnswerAfterAStrayResponseIsRead) {
    // An answer with another identification comes first and the right one after a delay of 40 ms.
    // The client has to drop the first, note it in the log and go on waiting, or a foreign answer
    // would be attached to this sale.
    auto peer = Peer(tef.TEFDial(), [](const std::string& h, const TOrviTEFArquivo&) {
        if (h != "CRT") return TAcaoPeer();
        TAcaoPeer a = teste::Aprovar();
        a.atrasoMs = 40;
        a.outroIdAntes = true;
        return a;
    });
    tef.SetAutoFinalizarCupom(false);
    tef.Inicializar(gpTefDial);
    EXPECT_TRUE(tef.CRT(10.50, "03", "123"));
    EXPECT_NE(Log().find("Arquivo inválido desprezado"), std::string::npos);
    EXPECT_EQ(tef.RespostasPendentes().Count(), 1);
    tef.CancelarTransacoesPendentes();
    EXPECT_TRUE(Backups().empty());
}

TEST_F(TEFFluxoTeste, MalformedStrayAnswerIsLoggedWithoutCardData) {
    auto peer = Peer(tef.TEFDial(), [](const std::string& h, const TOrviTEFArquivo&) {
        if (h != "CRT") return TAcaoPeer();
        TAcaoPeer a = teste::Aprovar();
        a.outroIdAntes = true;
        // These lines stray from the usual "nnn-nnn = value" layout: no blanks around the sign,
        // one blank missing, leading blanks. A filter that knew just the exact layout would let
        // their values into the log.
        a.camposOutro = {"741-000=FULANO DE TAL", "300-001 =1228", "  747-000 = BELTRANO", "740-000=4111111111111111"};
        return a;
    });
    tef.SetAutoFinalizarCupom(false);
    tef.Inicializar(gpTefDial);
    EXPECT_TRUE(tef.CRT(10.50, "03", "123"));
    const std::string log = Log();
    EXPECT_NE(log.find("Arquivo inválido desprezado"), std::string::npos);
    for (const char* dado : {"FULANO", "1228", "BELTRANO", "4111111111111111"})
        EXPECT_EQ(log.find(dado), std::string::npos) << dado << "\n" << log;
    tef.CancelarTransacoesPendentes();
}

TEST_F(TEFFluxoTeste, StatusOfAnotherRequestIsRefused) {
    auto peer = Peer(tef.TEFDial(), [](const std::string& h, const TOrviTEFArquivo&) {
        TAcaoPeer a;
        // The peer withholds the status of the CRT alone. The ATV of the start is answered as
        // usual, so the failure falls on the payment.
        a.status = h != "CRT";
        return a;
    });
    tef.Inicializar(gpTefDial);
    const std::string sts = Local(tef.TEFDial().ArqSTS());
    const std::string resp = Local(tef.TEFDial().ArqResp());
    // Acts during the CRT's wait and just while no status file exists. The response is written
    // before the status, so by the time the client sees the status both files are on disk and the
    // last two checks can tell that both were removed.
    tef.OnAguardaResp = [&](const std::string& arq, int seg, bool&) {
        if (seg >= 0 && arq == tef.TEFDial().ArqSTS() && tef.Req().Header() == "CRT" && !sys::FileExists(sts)) {
            teste::EscreverAtomico(resp, "000-000 = CRT\r\n001-000 = 1\r\n009-000 = 0\r\n999-999 = 0\r\n");
            teste::EscreverAtomico(sts, "000-000 = CRT\r\n001-000 = 1\r\n999-999 = 0\r\n");
        }
    };
    try {
        tef.CRT(10.50, "03", "123");
        FAIL();
    } catch (const EOrviTEFDSTSInvalido& e) {
        EXPECT_EQ(std::string(e.what()), "Falha na comunicação com o Gereciador Padrão: TEF_DIAL");
    }
    EXPECT_FALSE(sys::FileExists(resp));
    EXPECT_FALSE(sys::FileExists(sts));
}

TEST_F(TEFFluxoTeste, ResponseWaitIsBoundedAndTheOperatorMayGiveUp) {
    auto peer = Peer(tef.TEFDial(), [](const std::string& h, const TOrviTEFArquivo&) {
        TAcaoPeer a;
        // The status does arrive, so the request counts as received; what is missing is the answer
        // to the CRT.
        a.resposta = h != "CRT";
        return a;
    });
    tef.Inicializar(gpTefDial);
    tef.EsperaResposta = 5;
    // Yes buys another 5 seconds and No gives up, hence at least 10 seconds in total and the same
    // question twice.
    host.respostas = {mrYes, mrNo};
    const TDateTime inicio = relogio.agora;
    try {
        tef.CRT(10.50, "03", "123");
        FAIL();
    } catch (const EOrviTEFDGPNaoResponde& e) {
        EXPECT_EQ(std::string(e.what()), "O gerenciador padrão TEF_DIAL não respondeu em 5 segundos");
    }
    EXPECT_GE(tef.SegundosDesde(inicio), 10.0);
    EXPECT_EQ(std::count(host.mensagens.begin(), host.mensagens.end(),
                         "O gerenciador padrão TEF_DIAL não respondeu em 5 segundos.\r\nDeseja continuar aguardando ?"),
              2);
    // Giving up must also clear the waiting state and withdraw the request file, which the payment
    // program could otherwise pick up later.
    EXPECT_FALSE(tef.AguardandoResposta());
    EXPECT_FALSE(sys::FileExists(Local(tef.TEFDial().ArqReq())));
}

// The operator's interruption ends the wait for the answer at once: not
// approved; the answer the program writes afterwards is undone at the next start.
TEST_F(TEFFluxoTeste, InterruptedWaitIsNotApprovedAndALateAnswerIsUndone) {
    auto peer = Peer(tef.TEFDial(), [](const std::string& h, const TOrviTEFArquivo&) {
        // The CRT gets its own NSU, 555001, so that the NCN at the end can be traced to this late
        // answer. The delay of 300 ms puts the answer after the interruption.
        TAcaoPeer a = h == "CRT" ? teste::Aprovar("555001") : TAcaoPeer();
        a.atrasoMs = h == "CRT" ? 300 : 0;
        return a;
    });
    tef.Inicializar(gpTefDial);
    tef.OnAguardaResp = [](const std::string& arquivo, int segundos, bool& interromper) {
        // Interrupts the wait for the answer but not the one for the status, whose path may
        // contain "resp" as well; hence the test for ".sts". Calls with negative seconds are left
        // alone.
        interromper = segundos >= 0 && arquivo.find("resp") != std::string::npos &&
                      arquivo.find(".sts") == std::string::npos;
    };
    try {
        tef.CRT(10.50, "03", "123");
        FAIL();
    } catch (const EOrviTEFDGPNaoResponde& e) {
        EXPECT_EQ(std::string(e.what()), "Transação TEF interrompida pelo operador.");
    }
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());
    EXPECT_TRUE(Backups().empty());
    // Without this pause the next client could start before the late answer is on disk and find
    // nothing to undo.
    ASSERT_TRUE(teste::Aguardar([&] { return sys::FileExists(Local(tef.TEFDial().ArqResp())); }));
    // A second client on the same folders plays the restarted station. It knows nothing of the
    // sale and no backup was made, so the response file is its one source for the undo.
    TOrviTEFD retomada;
    Preparar(retomada);
    retomada.SetEsperaSTS(60);
    // The coupon state decides what the start does with leftovers: with 'V' they are undone, while
    // 'L' leads to a confirmation in ClosedCouponConfirmsTheLeftCopiesWhenConfirmingFirst.
    host.estado = 'V';
    retomada.Inicializar(gpTefDial);
    EXPECT_NE(peer->Ultima("NCN").Texto().find("012-000 = 555001\r\n"), std::string::npos);
    // Ultima gives a file without lines for a header that was not received, so a count of 0 means
    // that no CNF was sent.
    EXPECT_EQ(peer->Ultima("CNF").Count(), 0);
}

TEST_F(TEFFluxoTeste, DeclinedCardAsksWhetherToGoOnWithOtherForms) {
    int cartao = 0;
    auto peer = Peer(tef.TEFDial(), [&](const std::string& h, const TOrviTEFArquivo&) {
        if (h != "CRT") return TAcaoPeer();
        return ++cartao == 1 ? teste::Aprovar() : teste::Recusar();
    });
    tef.SetMultiplosCartoes(true);
    tef.SetNumeroMaximoCartoes(2);
    tef.Inicializar(gpTefDial);
    host.aPagar = 10.50;
    EXPECT_TRUE(tef.CRT(6.00, "03", "123"));
    try {
        // The balance is 10.50 - 6.00 = 4.50 and this is the second of two allowed cards, so it
        // must pay the whole rest; 4.00 would leave 0.50 with no card to cover it. The request for
        // 4.50 below shows that the sale survives this refusal.
        tef.CRT(4.00, "03", "123");
        FAIL();
    } catch (const EOrviTEFDErro& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Multiplos Cartões Limitado a 2 operações.\r\nEsta Operação TEF deve ser igual ao Saldo a Pagar");
    }
    host.respostas = {mrNo};
    EXPECT_FALSE(tef.CRT(4.50, "03", "123"));
    EXPECT_TRUE(host.Houve("Msg opmOK: TRANSACAO NEGADA"));
    EXPECT_TRUE(host.Houve("Msg opmYesNo: Gostaria de continuar a transação com outra(s) forma(s) de pagamento ?"));
    // The first card was confirmed before the second request, so it is cancelled with a CNC.
    const auto h = peer->Headers();
    EXPECT_NE(std::find(h.begin(), h.end(), "CNC"), h.end());
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());
    EXPECT_TRUE(Backups().empty());
}

TEST_F(TEFFluxoTeste, TwoCardsNumberTheirBackupsAndConfirmEach) {
    auto peer = Peer(tef.TEFDial(), [](const std::string& h, const TOrviTEFArquivo& req) {
        // The request is const, so its field is read from a copy. The 6.00 card arrives as 600 and
        // gets NSU 111; the 4.50 card gets 222.
        TOrviTEFArquivo c = req;
        return h == "CRT" ? teste::Aprovar(c.LeInformacao(3, 0).AsString() == "600" ? "111" : "222") : TAcaoPeer();
    });
    std::vector<std::string> vistos;
    // Notes which copies exist when the payment reaches the coupon. Seeing two names proves that
    // the payment waits until both cards are approved. The balance is lowered here because this
    // handler stands for the printer.
    tef.OnComandaECFPagamento = [&](const std::string&, double v, int& r) {
        vistos = Backups();
        host.eventos.push_back("Pagamento " + sys::FormatFloat("0.00", v));
        host.aPagar -= v;
        r = 1;
    };
    tef.SetMultiplosCartoes(true);
    tef.SetNumeroMaximoCartoes(2);
    tef.Inicializar(gpTefDial);
    EXPECT_TRUE(tef.CRT(6.00, "03", "123"));
    EXPECT_TRUE(tef.CRT(4.50, "03", "123"));
    EXPECT_EQ(vistos, (std::vector<std::string>{"Orvi_TEF_DIAL_001.tef", "Orvi_TEF_DIAL_002.tef"}));
    EXPECT_TRUE(host.Houve("Pagamento 10,50"));  // one payment of the group total
    std::vector<std::string> cnfs;
    for (auto& r : peer->Recebidas())
        if (r.LeInformacao(0, 0).AsString() == "CNF") cnfs.push_back(r.LeInformacao(12, 0).AsString());
    EXPECT_EQ(cnfs, (std::vector<std::string>{"111", "222"}));
    EXPECT_TRUE(Backups().empty());
}

TEST_F(TEFFluxoTeste, InterruptedSaleIsUndoneAtTheNextStart) {
    auto peer = Peer(tef.TEFDial(), AprovaCartoes());
    {
        // Leaving the scope destroys this client with its approval still pending. Destruction must
        // settle nothing, as the check for the backup right after it shows.
        TOrviTEFD caixa;
        Preparar(caixa);
        caixa.SetEsperaSTS(60);
        caixa.SetAutoFinalizarCupom(false);
        caixa.Inicializar(gpTefDial);
        ASSERT_TRUE(caixa.CRT(10.50, "03", "123"));
    }  // the program ends before the coupon is closed
    ASSERT_EQ(Backups(), std::vector<std::string>{"Orvi_TEF_DIAL_001.tef"});
    host.estado = 'V';
    tef.Inicializar(gpTefDial);
    const TOrviTEFArquivo ncn = peer->Ultima("NCN");
    EXPECT_NE(ncn.Texto().find("012-000 = 123456\r\n"), std::string::npos) << ncn.Texto();
    EXPECT_TRUE(Backups().empty());
    EXPECT_FALSE(sys::FileExists(Local(tef.TEFDial().ArqResp())));
}

TEST_F(TEFFluxoTeste, ClosedCouponConfirmsTheLeftCopiesWhenConfirmingFirst) {
    auto peer = Peer(tef.TEFDial(), AprovaCartoes());
    {
        TOrviTEFD caixa;
        Preparar(caixa);
        caixa.SetEsperaSTS(60);
        caixa.SetAutoFinalizarCupom(false);
        caixa.Inicializar(gpTefDial);
        ASSERT_TRUE(caixa.CRT(10.50, "03", "123"));
    }
    host.estado = 'L';
    // Set before Inicializar, because the copies left on disk are settled inside that call.
    tef.ConfirmarAntesDosComprovantes = true;
    tef.Inicializar(gpTefDial);
    EXPECT_NE(peer->Ultima("CNF").Texto().find("012-000 = 123456"), std::string::npos);
    EXPECT_TRUE(host.Houve(
        "Msg opmOK: Transação T.E.F. realizada com sucesso.\r\nPara reimpressão, favor solicitar o último cupom.\r\n"
        "NSU: 123456\r\n\r\nNo caso da Cielo, utilize apenas os 6 últimos dígitos"));
    EXPECT_TRUE(Backups().empty());
}

TEST_F(TEFFluxoTeste, SilentProgramAtStartKeepsTheCopiesWhenTheOperatorGivesUp) {
    auto peer = Peer(tef.TEFDial(), [](const std::string&, const TOrviTEFArquivo&) {
        TAcaoPeer a;
        a.status = false;
        return a;
    });
    // Made by hand because the client has not started yet and the copy below needs its folder.
    std::filesystem::create_directories(Local("C:\\PAF_ECF\\TEFBck"));
    teste::EscreverAtomico(Backup("Orvi_TEF_DIAL_001.tef"),
                           "000-000 = CRT\r\n001-000 = 5\r\n009-000 = 0\r\n012-000 = 999\r\n999-999 = 0\r\n");
    tef.SetEsperaSTS(1);
    // With automatic start off, a time-out is not followed by launching the program and waiting
    // again.
    tef.SetAutoAtivarGP(false);
    host.estado = 'V';
    host.respostas = {mrNo};
    EXPECT_THROW(tef.Inicializar(gpTefDial), EOrviTEFDGPNaoResponde);
    // Three tries of the undo, then the operator's choice; the copy stays for the next start.
    EXPECT_EQ(peer->Headers().size(), 4u);
    EXPECT_TRUE(host.Houve("Msg opmYesNo: Não foi possível cancelar as Transações TEF pendentes.\r\n"
                           "O gerenciador padrão TEF_DIAL não está ativo !\r\nDeseja tentar novamente ?"));
    EXPECT_EQ(Backups(), std::vector<std::string>{"Orvi_TEF_DIAL_001.tef"});
}

TEST_F(TEFFluxoTeste, RefusedCancellationOfAConfirmedChargeIsKeptUnresolved) {
    auto peer = Peer(tef.TEFDial(), [](const std::string& h, const TOrviTEFArquivo&) {
        return h == "CNC" ? teste::Recusar() : TAcaoPeer();
    });
    std::filesystem::create_directories(Local("C:\\PAF_ECF\\TEFBck"));
    // Unlike the copy in the previous test, this one carries 899-001 = S, the mark of a charge
    // already confirmed. An NCN no longer fits it, so the client asks for a cancellation with a
    // CNC.
    teste::EscreverAtomico(Backup("Orvi_TEF_DIAL_001.tef"),
                           "000-000 = CRT\r\n001-000 = 5\r\n003-000 = 1050\r\n009-000 = 0\r\n010-000 = REDE\r\n"
                           "012-000 = 999\r\n027-000 = F\r\n899-001 = S\r\n999-999 = 0\r\n");
    host.estado = 'V';
    // The first CNC is refused and Yes sends a second; that is refused too and No ends the tries,
    // which gives two CNC and two questions.
    host.respostas = {mrYes, mrNo};
    tef.Inicializar(gpTefDial);
    const auto h = peer->Headers();
    EXPECT_EQ(std::count(h.begin(), h.end(), "CNC"), 2);
    EXPECT_EQ(std::count(host.mensagens.begin(), host.mensagens.end(),
                         "Não foi possível Cancelar a Transação TEF.\r\nDeseja tentar novamente ?"),
              2);
    // The copy leaves the pending folder but not the disk: it keeps its name in the list of
    // unresolved ones, and the last message tells the operator its path.
    EXPECT_TRUE(Backups().empty());
    const auto lista = tef.TransacoesNaoResolvidas();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(std::filesystem::path(lista[0]).filename(), "Orvi_TEF_DIAL_001.tef");
    EXPECT_NE(host.mensagens.back().find(lista[0]), std::string::npos);
}

TEST_F(TEFFluxoTeste, PayGoSendsItsIdentificationAndCapabilities) {
    TOrviTEFDPayGo& pg = tef.TEFPayGo();
    auto peer = Peer(pg, AprovaCartoes());
    tef.SuportaSaque = false;
    tef.SuportaDesconto = false;
    tef.ImprimirViaClienteReduzida = true;
    tef.SetAutoFinalizarCupom(false);
    tef.Identificacao.SetNomeAplicacao("VPdv");
    tef.OnAguardaResp = nullptr;  // optional for this client
    tef.Inicializar(gpPayGo);
    EXPECT_EQ(pg.ArqReq(), "C:\\PAYGO\\REQ\\intpos.001");
    ASSERT_TRUE(tef.CRT(10.50, "03", "123"));
    TOrviTEFArquivo crt = peer->Ultima("CRT");
    EXPECT_EQ(crt.LeInformacao(706).AsString(), "156");
    EXPECT_EQ(crt.LeInformacao(733).AsString(), "225");
    EXPECT_EQ(crt.LeInformacao(735).AsString(), "VPdv");
    EXPECT_EQ(crt.LeInformacao(725).AsString(), "OrviTEFDPayGo 1.0.2");
    TOrviTEFArquivo atv = peer->Ultima("ATV");
    EXPECT_EQ(atv.LeInformacao(733).AsString(), "225");
    EXPECT_EQ(atv.LeInformacao(706).AsString(), "156");
    // Absence is tested with AchaLinha, since LeInformacao yields an empty text for a missing
    // field, as the check on the NCN below relies on.
    EXPECT_EQ(atv.AchaLinha(717, 0), -1);
    EXPECT_EQ(atv.AchaLinha(725, 0), -1);
    EXPECT_EQ(Backups(), std::vector<std::string>{"Orvi_PagGo_001.tef"});
    tef.CancelarTransacoesPendentes();
    // An undo carries no date of its own, so no 717-000.
    EXPECT_EQ(peer->Ultima("NCN").LeInformacao(717).AsString(), "");
    EXPECT_TRUE(Backups().empty());
}

TEST_F(TEFFluxoTeste, PayGoUsesTheDialFilesWhenOnlyTheDialProgramIsInstalled) {
    std::filesystem::create_directories(Local("C:\\TEF_DIAL\\req"));
    // The peer sits on the Dial files because the PayGo client moves to them during Inicializar;
    // one built on its earlier paths would see no request.
    auto peer = Peer(tef.TEFDial(), [](const std::string&, const TOrviTEFArquivo&) { return TAcaoPeer(); });
    tef.Inicializar(gpPayGo);
    EXPECT_EQ(tef.TEFPayGo().ArqReq(), "C:\\TEF_DIAL\\req\\intpos.001");
    EXPECT_EQ(tef.TEFPayGo().GPExeName(), "C:\\TEF_DIAL\\tef_dial.exe");
    EXPECT_EQ(peer->Headers(), std::vector<std::string>{"ATV"});
}

TEST_F(TEFFluxoTeste, AuttarMarksACardWhileAnotherIsPending) {
    auto peer = Peer(tef.TEFAuttar(), AprovaCartoes());
    tef.SetMultiplosCartoes(true);
    tef.SetNumeroMaximoCartoes(2);
    tef.Inicializar(gpTefAuttar);
    EXPECT_TRUE(tef.CRT(6.00, "03", "123"));
    // The first card goes without field 099; the second carries 099 = 1 because the first is still
    // pending when it is asked for.
    EXPECT_EQ(peer->Ultima("CRT").AchaLinha(99, 0), -1);
    EXPECT_TRUE(tef.CRT(4.50, "03", "123"));
    EXPECT_EQ(peer->Ultima("CRT").LeInformacao(99).AsString(), "1");
    EXPECT_TRUE(Backups().empty());
}

TEST_F(TEFFluxoTeste, ConfirmingFirstSendsTheCNFBeforeAnyReceiptLine) {
    auto peer = Peer(tef.TEFDial(), AprovaCartoes());
    tef.ConfirmarAntesDosComprovantes = true;
    std::vector<std::string> antesDaImpressao;
    tef.OnComandaECFImprimeVia = [&](TOrviTEFDTipoRelatorio, int, const std::vector<std::string>&, int& r) {
        // Keeps the headers as they were at the first copy; later copies must not overwrite them,
        // or a CNF sent between two copies would pass as one sent before printing.
        if (antesDaImpressao.empty()) antesDaImpressao = peer->Headers();
        r = 1;
    };
    host.estado = 'L';  // the copies of an earlier sale are confirmed at start-up, none here
    tef.Inicializar(gpTefDial);
    host.estado = 'V';
    EXPECT_TRUE(tef.CRT(10.50, "03", "123"));
    ASSERT_FALSE(antesDaImpressao.empty());
    EXPECT_EQ(antesDaImpressao.back(), "CNF");
    EXPECT_TRUE(Backups().empty());
}

TEST_F(TEFFluxoTeste, AdministrativeReceiptPrintsOnAGerencialReportAndKeepsThePendingCard) {
    auto peer = Peer(tef.TEFDial(), [](const std::string& h, const TOrviTEFArquivo&) {
        if (h != "ADM") return TAcaoPeer();
        TAcaoPeer a;
        a.campos = {"009-000 = 0", "012-000 = 42", "028-000 = 1", "029-001 = \"RELATORIO\"", "030-000 = PRONTO"};
        return a;
    });
    tef.Inicializar(gpTefDial);
    // A card put on the pending list by hand, without a sale, so that the test can tell whether
    // confirming the ADM touches it.
    auto cartao = std::make_unique<TOrviTEFDRespTXT>();
    cartao->Header = "CRT";
    tef.RespostasPendentes().Add(std::move(cartao));
    std::vector<std::string> relatados;
    tef.OnDepoisConfirmarTransacoes = [&](TOrviTEFDRespostasPendentes& p) {
        for (int k = 0; k < p.Count(); ++k) relatados.push_back(p[k].Header);
    };
    host.estado = 'L';
    EXPECT_TRUE(tef.ADM());
    EXPECT_TRUE(host.Houve("opeAbreGerencial"));
    EXPECT_TRUE(host.Houve("ImprimeVia trGerencial 1 (1 linhas)"));
    EXPECT_TRUE(host.Houve("Msg opmDestaqueVia: Destaque a 2ª Via"));
    EXPECT_TRUE(host.Houve("opeFechaGerencial"));
    EXPECT_EQ(peer->Headers().back(), "CNF");
    EXPECT_EQ(relatados, std::vector<std::string>{"ADM"});
    ASSERT_EQ(tef.RespostasPendentes().Count(), 1);  // the card of the sale is still pending
    EXPECT_EQ(tef.RespostasPendentes()[0].Header, "CRT");
    EXPECT_TRUE(Backups().empty());
}

TEST_F(TEFFluxoTeste, AnswersThatDoNotSayWhatWasAskedAreNotTaken) {
    // An approval of another amount (0,01 for 10,50): not a payment, undone, never confirmed.
    {
        auto peer = Peer(tef.TEFDial(), [](const std::string& h, const TOrviTEFArquivo&) {
            if (h != "CRT") return TAcaoPeer();
            TAcaoPeer a = teste::Aprovar();
            // One cent, against the 1050 of the request; the rest of the answer is a normal
            // approval, so the amount alone has to cause the refusal.
            a.valor = "1";
            return a;
        });
        tef.SetAutoFinalizarCupom(false);
        tef.Inicializar(gpTefDial);
        EXPECT_FALSE(tef.CRT(10.50, "03", "123"));
        EXPECT_TRUE(tef.RespostasPendentes().Vazia());
        EXPECT_TRUE(host.Houve("Msg opmOK: Valor aprovado pelo TEF (R$ 0,01) diferente do valor da transação "
                               "(R$ 10,50).\r\nTransação não confirmada."));
        const auto h = peer->Headers();
        EXPECT_EQ(std::count(h.begin(), h.end(), "CNF"), 0);
        EXPECT_EQ(h.back(), "NCN");
        EXPECT_FALSE(host.Houve("Pagamento 03 10,50"));
        EXPECT_TRUE(Backups().empty());
    }
    // A receipt without the transaction's status (no 009-000): neither printed nor confirmed.
    {
        auto peer = Peer(tef.TEFDial(), [](const std::string& h, const TOrviTEFArquivo&) {
            if (h != "ADM") return TAcaoPeer();
            TAcaoPeer a;
            a.campos = {"012-000 = 42", "028-000 = 1", "029-001 = \"RELATORIO\"", "030-000 = PRONTO"};
            return a;
        });
        host.estado = 'L';
        // The client is still initialised from the first block, while the peer is new, so the
        // headers below belong to this request alone.
        tef.ADM();
        EXPECT_FALSE(host.Houve("opeAbreGerencial"));
        EXPECT_FALSE(host.Houve("ImprimeVia trGerencial 1 (1 linhas)"));
        const auto h = peer->Headers();
        EXPECT_EQ(std::count(h.begin(), h.end(), "CNF"), 0);
        EXPECT_TRUE(Backups().empty());
    }
}

}  // namespace
}  // namespace devices::tef
