// The Banese and TicketCar clients against their payment programs, and the
// steps the direct clients share.
#include <sys/stat.h>

#include "devices/tef/tests/tef_teste.h"

namespace devices::tef {
namespace {

using teste::TEFTeste;
using teste::TPeerLinhas;
namespace sys = platform::sys;

// Runs the Banese and TicketCar clients against peers that play the payment programs by exchanging
// files. The client writes a request file, the peer records it and writes status and answer files,
// and the client turns these into a pending response with a backup copy. Each peer's
// PedidoPendente is given to relogio before the operation starts. Tests then compare the recorded
// requests byte for byte, and follow the backup copies until confirmation, cancellation or
// deletion removes them.
class TEFDiretoTeste : public TEFTeste {
protected:
    void SetUp() override {
        TEFTeste::SetUp();
        Preparar(tef);
    }
    // Sorted, because directory order is not defined. The error code makes a folder that doesn't
    // exist yet count as empty instead of throwing.
    std::vector<std::string> Backups() const {
        std::vector<std::string> n;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(Local("C:\\PAF_ECF\\TEFBck"), ec))
            if (e.is_regular_file()) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
    TOrviTEFD tef;
};

// The Banese program: status first, then one answer line.
std::unique_ptr<TPeerLinhas> PeerBanese(const std::function<std::string(const std::string&)>& local,
                                        const std::string& codigo, const std::string& texto) {
    const std::string sts = local("C:\\bcard\\resp\\status.txt");
    const std::string resp = local("C:\\bcard\\resp\\resposta.txt");
    // Captured by value: the handler runs after this function has returned, when its parameters
    // and local paths are gone.
    return std::make_unique<TPeerLinhas>(local("C:\\bcard\\req\\pergunta.txt"), [=](const std::string& pedido) {
        // Only payment requests get an answer. The CF confirmation is recorded by the peer but
        // left unanswered.
        if (pedido.rfind("SP", 0) != 0) return;
        teste::EscreverAtomico(sts, "OK\r\n");
        // Holds the answer back until the client has removed the status file, so the two arrive in
        // order. The wait is bounded at 2000 rounds of a millisecond or more, so a client that
        // never removes it can't hang the peer.
        for (int i = 0; i < 2000 && std::filesystem::exists(sts); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The two-digit result code follows 18 fixed characters, and the text begins after four
        // more zeros.
        teste::EscreverAtomico(resp, "SP0001TTTTC0000000" + codigo + "0000" + texto + "\r\n");
    });
}

TEST_F(TEFDiretoTeste, BaneseNeedsItsHostEvent) {
    try {
        tef.Inicializar(gpBanese);
        FAIL();
    } catch (const EOrviTEFDErro& e) {
        EXPECT_EQ(std::string(e.what()), "Evento \"OnObtemInformacao\" não programado");
    }
    // An initialisation that fails must not leave the client marked as initialised.
    EXPECT_FALSE(tef.Inicializado(gpBanese));
}

TEST_F(TEFDiretoTeste, BanesePaymentLineReceiptAndConfirmation) {
    // One unbroken text that the client cuts into lines of 40 characters: 18 letters and 22
    // spaces, then 7 + 16 + 17 around the card number, then the remaining 11.
    const std::string recibo = std::string("BANESECARD CREDITO                      ") + "CARTAO " + teste::kPAN +
                               "                 " + "VALOR 12,50";
    auto peer = PeerBanese([this](const std::string& w) { return Local(w); }, "00", recibo);
    relogio.pedidoPendente = peer->PedidoPendente();
    // Answers the client's question about what to do: 2 leads to a payment here, while 1 leads to
    // the reprint in the refusal test.
    tef.TEFBanese().OnObtemInformacao = [](int& item) { item = 2; };
    // Keeps the response pending after CRT, so that it can be inspected before the coupon is
    // closed explicitly.
    tef.SetAutoFinalizarCupom(false);
    host.aPagar = 12.50;
    tef.Inicializar(gpBanese);
    ASSERT_TRUE(tef.CRT(12.50, "03", "123"));

    // The confirmation has no answer: wait until the program took it.
    ASSERT_TRUE(teste::Aguardar([&] { return peer->Recebidos().size() >= 2; }));
    const auto pedidos = peer->Recebidos();
    // The amount is sent in cents, padded to 12 digits: 12.50 becomes 000000001250, and 0.05
    // becomes 000000000005.
    EXPECT_EQ(pedidos[0], "SP0001TTTTC000000001250\r\n");
    EXPECT_EQ(pedidos[1], "CF0000TTTT00\r\n");
    EXPECT_EQ(TOrviTEFDBanese::LinhaPagamento(0.05), "SP0001TTTTC000000000005");

    ASSERT_EQ(tef.RespostasPendentes().Count(), 1);
    const TOrviTEFDResp& r = tef.RespostasPendentes()[0];
    EXPECT_EQ(r.NSU, "140309");  // the time of the request
    EXPECT_EQ(r.ModalidadePagtoDescrita, "T.E.F.");
    EXPECT_DOUBLE_EQ(r.ValorTotal, 12.50);
    EXPECT_EQ(r.TextoEspecialOperador, "IMPRIMINDO...");
    // The receipt comes from the saved answer, whose card number is masked.
    EXPECT_EQ(r.ImagemComprovante1aVia,
              (std::vector<std::string>{"BANESECARD CREDITO                      ",
                                        "CARTAO 411111******1111                 ", "VALOR 12,50"}));
    EXPECT_EQ(r.ImagemComprovante2aVia.size(), 3u);  // the first copy appended to an empty second
    EXPECT_EQ(Backups(), std::vector<std::string>{"Orvi_Banese_001.tef"});
    struct stat st {};
    ASSERT_EQ(stat(Local("C:\\bcard\\resposta.txt").c_str(), &st), 0);
    // The mask keeps the permission bits only. 0600 means that just the owner may read or write
    // the saved answer, which holds the receipt.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    tef.FinalizarCupom();
    // Printing ends the transaction: the backup copy goes, and a second confirmation reaches the
    // program as the third request.
    tef.ImprimirTransacoesPendentes();
    EXPECT_TRUE(host.Houve("Pagamento 03 12,50"));
    EXPECT_TRUE(Backups().empty());
    EXPECT_TRUE(teste::Aguardar([&] { return peer->Recebidos().size() == 3; }));
    EXPECT_EQ(peer->Recebidos().back(), "CF0000TTTT00\r\n");
}

TEST_F(TEFDiretoTeste, BaneseRefusalShowsTheProgramsText) {
    auto peer = PeerBanese([this](const std::string& w) { return Local(w); }, "05", "SALDO INSUFICIENTE");
    relogio.pedidoPendente = peer->PedidoPendente();
    tef.TEFBanese().OnObtemInformacao = [](int& item) { item = 2; };
    host.aPagar = 12.50;
    tef.Inicializar(gpBanese);
    // A refusal is a plain false, not an exception, and leaves neither a saved answer nor a
    // backup.
    EXPECT_FALSE(tef.CRT(12.50, "03", "123"));
    EXPECT_TRUE(host.Houve("Msg opmOK: SALDO INSUFICIENTE"));
    EXPECT_FALSE(sys::FileExists(Local("C:\\bcard\\resposta.txt")));
    EXPECT_EQ(peer->Recebidos().size(), 1u);  // no confirmation
    EXPECT_TRUE(Backups().empty());

    // The reprint without a saved answer says so.
    tef.TEFBanese().OnObtemInformacao = [](int& item) { item = 1; };
    // ADM still returns true when there was nothing to print; the operator learns of it from the
    // message alone.
    EXPECT_TRUE(tef.ADM());
    EXPECT_TRUE(host.Houve("Msg opmOK: Não existe arquivo de resposta para imprimir"));
    try {
        // This client can't be started from here, so activation is refused with an error.
        tef.AtivarGP(gpBanese);
        FAIL();
    } catch (const EOrviTEFDErro& e) {
        EXPECT_EQ(std::string(e.what()), "CliBanese não pode ser ativado localmente");
    }
}

// Adds the sale data the TicketCar client asks the host for, and a peer for its request, answer
// and status files.
class TEFTicketCarTeste : public TEFDiretoTeste {
protected:
    void SetUp() override {
        TEFDiretoTeste::SetUp();
        // Unnamed parameters are left as the client passed them. The named values can be found
        // again in the request that the payment test compares.
        tc.OnObtemDadosVenda = [](int& numGNF, int& numCOO, int&, int& codProduto, int&, int&, int&,
                                  std::string& codTCS, std::string& descricao, double& quant, double& desconto,
                                  double& unitario) {
            numGNF = 7;
            numCOO = 123;
            codProduto = 55;
            codTCS = "T1";
            descricao = "GASOLINA";
            quant = 1.5;
            desconto = 0;
            unitario = 17.267;
        };
        tef.SetAutoFinalizarCupom(false);
        host.aPagar = 25.90;
    }
    std::unique_ptr<TPeerLinhas> Peer(const std::string& status, bool comResposta = true) {
        const std::string sts = Local("C:\\TCS\\RX\\INTTCS.RET");
        const std::string resp = Local("C:\\TCS\\RX\\INTTCS.001");
        auto peer = std::make_unique<TPeerLinhas>(Local("C:\\TCS\\TX\\INTTCS.001"), [=](const std::string&) {
            // The receipt is written before the status, so it is already in place when the client
            // sees the status. Without comResposta there is only a status, as when the program
            // reports an error.
            if (comResposta)
                teste::EscreverAtomico(resp, "514-000 = 2\r\n515-001 = \"LINHA UM\"\r\n515-002 = \"LINHA DOIS\"\r\n");
            teste::EscreverAtomico(sts, status);
        });
        relogio.pedidoPendente = peer->PedidoPendente();
        return peer;
    }
    // Binds to a base class member, which is already constructed when this reference is
    // initialised.
    TOrviTEFDTicketCar& tc = tef.TEFTicketCar();
};

TEST_F(TEFTicketCarTeste, NeedsItsHostEvents) {
    // Removes the handler that SetUp installed, to bring back the missing event.
    tc.OnObtemDadosVenda = nullptr;
    try {
        tef.Inicializar(gpTicketCar);
        FAIL();
    } catch (const EOrviTEFDErro& e) {
        EXPECT_EQ(std::string(e.what()), "Evento \"OnObtemDadosVenda\" não programado");
    }
}

TEST_F(TEFTicketCarTeste, PaymentRequestStartsTheProgramAndReadsTheReceipt) {
    auto peer = Peer("517-000 = 0\r\n");
    tef.Inicializar(gpTicketCar);
    ASSERT_TRUE(tef.CRT(25.90, "05", "123"));
    const auto pedidos = peer->Recebidos();
    ASSERT_EQ(pedidos.size(), 1u);
    // Numbers travel without a decimal separator, each with its own scale: quantity 1.5 as 150,
    // amount 25.90 as 2590, unit price 17.267 as 17267. The record ends with 999-999.
    EXPECT_EQ(pedidos[0],
              "500-000 = CRT\r\n501-000 = 50589\r\n502-000 = 0\r\n503-000 = 7\r\n504-000 = 123\r\n505-000 = 0\r\n"
              "506-000 = T1\r\n507-000 = 150\r\n508-000 = 0\r\n509-000 = 55\r\n509-001 = GASOLINA\r\n"
              "510-000 = 2590\r\n518-000 = 0\r\n519-000 = 17267\r\n520-000 = 0\r\n521-000 = 0\r\n522-000 = 0\r\n"
              "999-999 = 0\r\n");
    EXPECT_EQ(host.programas, std::vector<std::string>{"C:\\TCS\\tcs.exe"});
    ASSERT_EQ(tef.RespostasPendentes().Count(), 1);
    const TOrviTEFDResp& r = tef.RespostasPendentes()[0];
    // The receipt lines come from the 515 entries, without their quotation marks.
    EXPECT_EQ(r.ImagemComprovante1aVia, (std::vector<std::string>{"LINHA UM", "LINHA DOIS"}));
    EXPECT_EQ(r.NSU, "140309");
    EXPECT_DOUBLE_EQ(r.ValorTotal, 25.90);
    EXPECT_EQ(r.IndiceFPG_ECF(), "05");
    EXPECT_EQ(Backups(), std::vector<std::string>{"Orvi_TicketCar_001.tef"});
    EXPECT_FALSE(sys::FileExists(Local(tc.ArqReq())));
    tef.CancelarTransacoesPendentes();  // nothing to send; the copies go
    EXPECT_TRUE(Backups().empty());
}

TEST_F(TEFTicketCarTeste, ProgramErrorIsShownAndEndsTheOperation) {
    auto peer = Peer("517-000 = 1\r\n517-001 = CARTAO BLOQUEADO\r\n", false);
    tef.Inicializar(gpTicketCar);
    // Unlike a Banese refusal, an error status here makes CRT throw after the program's text has
    // been shown, and no response is left pending.
    EXPECT_THROW(tef.CRT(25.90, "05", "123"), EOrviTEFDErro);
    EXPECT_TRUE(host.Houve("Msg opmOK: CARTAO BLOQUEADO"));
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());
}

TEST_F(TEFTicketCarTeste, PriceUpdateSendsTheHostsLines) {
    // Price updating makes a second event compulsory, so Inicializar fails until
    // OnObtemListaProdutos is set and then succeeds on the same object.
    tc.AtualizaPrecos = true;
    try {
        tef.Inicializar(gpTicketCar);
        FAIL();
    } catch (const EOrviTEFDErro& e) {
        EXPECT_EQ(std::string(e.what()), "Evento \"OnObtemListaProdutos\" não programado");
    }
    tc.OnObtemListaProdutos = [](std::vector<std::string>& l) { l = {"600-000 = 1", "999-999 = 0"}; };
    auto peer = Peer("517-000 = 0\r\n");
    tef.Inicializar(gpTicketCar);
    EXPECT_TRUE(tef.ADM(gpTicketCar));
    // The host's lines are sent as they are, each ended by a line break, with nothing added by the
    // client.
    EXPECT_EQ(peer->Recebidos(), std::vector<std::string>{"600-000 = 1\r\n999-999 = 0\r\n"});
    // For a price update the program is started with /A, which the payment request does not use.
    EXPECT_EQ(host.programas, std::vector<std::string>{"C:\\TCS\\tcs.exe /A"});
    EXPECT_TRUE(host.Houve("opeAbreGerencial"));
    EXPECT_TRUE(host.Houve("ImprimeVia trGerencial 1 (2 linhas)"));
    EXPECT_EQ(Backups().size(), 1u);  // the receipt's copy, as the printing routine makes it
}

TEST_F(TEFDiretoTeste, AutomaticPaymentNumbersFromThePendingCount) {
    auto peer = PeerBanese([this](const std::string& w) { return Local(w); }, "00", "RECIBO");
    relogio.pedidoPendente = peer->PedidoPendente();
    tef.TEFBanese().OnObtemInformacao = [](int& item) { item = 2; };
    // With this setting CRT sends the payment to the printer itself, so it is seen below without a
    // call to FinalizarCupom.
    tef.SetAutoEfetuarPagamento(true);
    tef.SetAutoFinalizarCupom(false);
    host.aPagar = 20;
    tef.Inicializar(gpBanese);
    ASSERT_TRUE(tef.CRT(10.005, "03", "1"));
    EXPECT_TRUE(host.Houve("Pagamento 03 10,01"));
    // Receipts and backups rely on this numbering: the first payment is 2.
    EXPECT_EQ(tef.RespostasPendentes()[0].OrdemPagamento(), 2);
    EXPECT_DOUBLE_EQ(tef.RespostasPendentes().SaldoAPagar, 10.00);  // 9,995: the half goes to the even cent
    // Deleting the pending responses removes their backup copies as well.
    tef.ApagarRespostasPendentes();
    EXPECT_TRUE(Backups().empty());
}

TEST_F(TEFDiretoTeste, ConfirmationOfLeftCopiesTellsTheNSUs) {
    // Made by hand because Inicializar, which otherwise provides the backup folder, is not called
    // here.
    std::filesystem::create_directories(Local("C:\\PAF_ECF\\TEFBck"));
    // Stands for a copy left by an earlier run. Entry 134-000 holds the NSU that the message must
    // repeat.
    teste::EscreverAtomico(Local("C:\\PAF_ECF\\TEFBck") + "/Orvi_TicketCar_001.tef", "134-000 = 101010\r\n");
    tef.TEFTicketCar().ConfirmarEReimprimirTransacoesPendentes();
    EXPECT_TRUE(host.Houve("Msg opmOK: Transação TEF efetuada.\r\nFavor Re-Imprimir Ultimo Cupom \r\nNSU: 101010"));
    EXPECT_TRUE(Backups().empty());
    // Cleared so that only the second call counts: the copy is gone by then, and with nothing to
    // confirm no message may appear.
    host.mensagens.clear();
    tef.TEFTicketCar().ConfirmarEReimprimirTransacoesPendentes();
    EXPECT_TRUE(host.mensagens.empty());
}

}  // namespace
}  // namespace devices::tef
