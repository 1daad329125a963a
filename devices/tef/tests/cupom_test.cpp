// Coupon closing, payment groups, receipt printing and the value checks,
// through the test host with responses made here.
#include "devices/tef/tests/tef_teste.h"

namespace devices::tef {
namespace {

using teste::TEFTeste;
namespace sys = platform::sys;

// Drives closing, grouping and printing of pending responses with gpTefDial as the current client.
// Tests add responses through Pendente and set host.aPagar and host.estado as the coupon's balance
// and the printer's state. They then call FinalizarCupom, followed by ImprimirTransacoesPendentes
// where receipts matter. Closing gives the responses their payment order, so it comes first unless
// a test sets the order itself or expects printing to stop. Results are read from host.eventos,
// which keeps the sequence as well as the number of events.
class TEFCupomTeste : public TEFTeste {
protected:
    void SetUp() override {
        TEFTeste::SetUp();
        Preparar(tef);
        tef.SetGPAtual(gpTefDial);
    }
    // A pending response already confirmed, so printing needs no client.
    TOrviTEFDResp& Pendente(const std::string& header, const std::string& indice, double valor, int vias = 2) {
        auto r = std::make_unique<TOrviTEFDRespTXT>();
        r->TipoGP = gpTefDial;
        r->Header = header;
        r->ValorTotal = valor;
        r->DocumentoVinculado = "77";
        r->SetIndiceFPG_ECF(indice);
        r->SetCNFEnviado(true);
        // With vias at 0 both images stay empty, which makes a response without a receipt; 1 fills
        // only the first copy.
        if (vias > 0) r->ImagemComprovante1aVia = {"VIA 1"};
        if (vias > 1) r->ImagemComprovante2aVia = {"VIA 2"};
        // The list owns the response from here on. The returned reference lets a test adjust it,
        // but serves only while the response is pending.
        return tef.RespostasPendentes().Add(std::move(r));
    }
    // Counts the events that begin with the prefix. Matching at position 0 matters: "Pagamento"
    // must not count "opeImprimePagamentos".
    int Contar(const std::string& prefixo) const {
        return static_cast<int>(std::count_if(host.eventos.begin(), host.eventos.end(),
                                              [&](const std::string& e) { return e.rfind(prefixo, 0) == 0; }));
    }
    TOrviTEFD tef;
};

TEST_F(TEFCupomTeste, TwoCardsOfOneFormPayOnceAndPrintInOneLinkedReceipt) {
    Pendente("CRT", "03", 4);
    Pendente("CRT", "03", 6.5);
    // Equal to 4 + 6.5, so the single payment of the group settles the coupon in full.
    host.aPagar = 10.5;
    host.estado = 'P';
    tef.FinalizarCupom();
    EXPECT_EQ(Contar("Pagamento"), 1);
    EXPECT_TRUE(host.Houve("Pagamento 03 10,50"));
    EXPECT_EQ(tef.RespostasPendentes()[0].OrdemPagamento(), 1);
    EXPECT_EQ(tef.RespostasPendentes()[1].OrdemPagamento(), 1);
    EXPECT_EQ(host.estado, 'L');

    tef.ImprimirTransacoesPendentes();
    EXPECT_EQ(Contar("AbreVinculado"), 1);
    EXPECT_TRUE(host.Houve("AbreVinculado 77 03 10,50"));
    // Two responses with two copies each, all printed inside the one linked receipt opened above.
    EXPECT_EQ(Contar("ImprimeVia trVinculado"), 4);
    // A notice after every copy but the very last one printed.
    EXPECT_EQ(Contar("Msg opmDestaqueVia"), 3);
    EXPECT_TRUE(host.Houve("Msg opmDestaqueVia: Destaque a 2ª Via"));
    EXPECT_EQ(host.eventos.back(), "opeFechaVinculado");
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());
}

TEST_F(TEFCupomTeste, ChequeInGerencialComesLastWithOrder999) {
    tef.CHQEmGerencial = true;
    Pendente("CRT", "03", 2);
    Pendente("CHQ", "04", 3);
    Pendente("CRT", "03", 5);
    // Grouping works before closing too. The two "03" responses meet in one group of 2 + 5 = 7
    // although the cheque stands between them in the list.
    TOrviTEFDArrayGrupoRespostasPendentes g;
    tef.AgruparRespostasPendentes(g);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].IndiceFPG_ECF, "03");
    EXPECT_DOUBLE_EQ(g[0].Total, 7);
    host.aPagar = 10;
    host.estado = 'P';
    tef.FinalizarCupom();
    EXPECT_EQ(tef.RespostasPendentes()[0].OrdemPagamento(), 1);
    // Order 999 moves the cheque behind the card group when the responses are grouped again.
    EXPECT_EQ(tef.RespostasPendentes()[1].OrdemPagamento(), 999);
    EXPECT_EQ(tef.RespostasPendentes()[2].OrdemPagamento(), 1);
    tef.AgruparRespostasPendentes(g);
    EXPECT_EQ(g.back().OrdemPagamento, 999);

    tef.ImprimirTransacoesPendentes();
    // The linked receipt has to be closed before the management report with the cheque is opened.
    EXPECT_LT(host.Indice("opeFechaVinculado"), host.Indice("opeAbreGerencial"));
    EXPECT_TRUE(host.Houve("ImprimeVia trGerencial 1 (1 linhas)"));
}

TEST_F(TEFCupomTeste, NonFiscalReceiptIsSubtotalledPaidAndClosedIgnoringStepErrors) {
    Pendente("CRT", "03", 10.5);
    host.estado = 'N';
    tef.OnComandaECFSubtotaliza = [&](double, int& r) {
        host.eventos.push_back("Subtotaliza");
        r = 0;  // fails: ignored on a non-fiscal receipt
    };
    tef.FinalizarCupom();
    EXPECT_TRUE(host.Houve("Subtotaliza"));
    EXPECT_TRUE(host.Houve("Pagamento 03 10,50"));
    EXPECT_TRUE(host.Houve("opeFechaCupom"));
    EXPECT_EQ(host.estado, 'L');
}

TEST_F(TEFCupomTeste, CouponStillOwingIsLeftOpenWithoutError) {
    Pendente("CRT", "03", 4);
    host.aPagar = 10;
    host.estado = 'P';
    // 4 paid against 10 leaves the coupon short, so the payments are printed but the closing
    // command is not sent and the printer stays in 'P'.
    tef.OnInfoECF = [&](TOrviTEFDInfoECF info, std::string& r) {
        r = info == ineEstadoECF ? std::string(1, host.estado)
            : info == ineSubTotal ? sys::FormatFloat("0.00", host.aPagar)
                                  : "1";
    };
    tef.FinalizarCupom();
    EXPECT_TRUE(host.Houve("opeImprimePagamentos"));
    EXPECT_FALSE(host.Houve("opeFechaCupom"));
    EXPECT_EQ(host.estado, 'P');
}

TEST_F(TEFCupomTeste, PrinterRefusalWhileClosingCancelsTheCoupon) {
    Pendente("CRT", "03", 10.5);
    host.estado = 'P';
    // Every payment is refused. When the operator declines to retry, the coupon is cancelled and
    // the pending list emptied, without an exception for the caller.
    tef.OnComandaECFPagamento = [](const std::string&, double, int& r) { r = 0; };
    host.respostas = {mrNo};
    tef.FinalizarCupom();
    EXPECT_TRUE(host.Houve("Msg opmYesNo: Erro na impressão.\r\nDeseja tentar novamente ?"));
    EXPECT_TRUE(host.Houve("opeCancelaCupom"));
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());
}

TEST_F(TEFCupomTeste, ResponseWithoutReceiptOnlyShowsItsTexts) {
    TOrviTEFDResp& r = Pendente("CRT", "03", 10.5, 0);
    r.TextoEspecialOperador = "OPERADOR";
    r.TextoEspecialCliente = "CLIENTE";
    // Set by hand, because this test prints without closing a coupon first.
    r.SetOrdemPagamento(1);
    host.estado = 'L';
    tef.ImprimirTransacoesPendentes();
    // The operator's and the customer's texts share one message, parted by a blank line.
    EXPECT_TRUE(host.Houve("Msg opmOK: OPERADOR\r\n\r\nCLIENTE"));
    EXPECT_EQ(Contar("ImprimeVia"), 0);
    EXPECT_EQ(Contar("AbreVinculado"), 0);
}

TEST_F(TEFCupomTeste, PrinterThatCannotBeFreedStopsBeforePrinting) {
    Pendente("CRT", "03", 10.5);
    // The printer starts in 'O' and does not become free, so the error must come before the first
    // copy is printed.
    host.estado = 'O';
    try {
        tef.ImprimirTransacoesPendentes();
        FAIL();
    } catch (const EOrviTEFDECF& e) {
        EXPECT_EQ(std::string(e.what()), "ECF não está LIVRE");
    }
    EXPECT_EQ(Contar("ImprimeVia"), 0);
}

TEST_F(TEFCupomTeste, PaymentValuesAreChecked) {
    TOrviTEFDClass& c = tef.TEFDial();
    auto erro = [&](double v) {
        try {
            c.VerificarValorTransacao(v);
        } catch (const EOrviTEFDErro& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    host.aPagar = 50;
    // 0.004 is less than half a cent and counts as no value at all.
    EXPECT_EQ(erro(0.004), "Valor inválido");
    EXPECT_EQ(erro(50.01), "Operação TEF deve ser limitada ao Saldo restante a Pagar");
    EXPECT_EQ(erro(50), "");
    // Allowed change raises the limit from the balance of 50 to 50 + 10 = 60: exactly 60 passes
    // and 60.02 does not.
    tef.TrocoMaximo = 10;
    EXPECT_EQ(erro(60), "");
    EXPECT_EQ(erro(60.02), "Operação TEF permite Troco Máximo de R$ 10,00");
    host.estado = 'L';
    EXPECT_EQ(erro(10), "ECF deve estar em Estado de \"Venda\", \"Pagamento\" ou \"Não Fiscal\"");
    host.estado = 'V';
    // This has to come before Pendente, since MultiplosCartoes can't be changed while responses
    // are pending. The one response then uses up the limit of 1, and the value of 5 is refused
    // although it fits the balance.
    tef.SetMultiplosCartoes(true);
    tef.SetNumeroMaximoCartoes(1);
    Pendente("CRT", "03", 5);
    EXPECT_EQ(erro(5), "Multiplos Cartões Limitado a 1 operações.");
}

}  // namespace
}  // namespace devices::tef
