// The component: clients and their order, settings and their propagation,
// initialisation checks, printer commands and values through the host.
#include "devices/tef/tests/tef_teste.h"

namespace devices::tef {
namespace {

using teste::TEFTeste;
namespace sys = platform::sys;

// Checks the component through what a host program can see: client order, setting values,
// exception texts and the events it raises. The first three tests build a bare TOrviTEFD and
// assign handlers one by one. Those on TEFECFTeste share a tef that SetUp hands to Preparar, then
// replace single events to force an outcome. Error texts are compared whole, so their wording and
// line breaks are part of what callers may rely on. The base fixture lends the test host and
// clock: host.respostas supplies the operator's answers, host.mensagens keeps what was shown, and
// relogio.agora gives the time.
TEST_F(TEFTeste, ClientsInTheirOrderAndTheCurrentOne) {
    TOrviTEFD tef;
    const std::vector<TOrviTEFDTipo> ordem = {
        gpPayGo,    gpPayGoWeb,  gpTefDial,  gpTefAuttar,  gpTefDisc,         gpHiperTef,   gpCliSiTef,   gpVeSPague,
        gpTefGpu,   gpBanese,    gpGoodCard, gpFoxWin,     gpCliDTEF,         gpPetrocard,  gpCrediShop,  gpTicketCar,
        gpConvCard, gpCappta,    gpCliSiTefModular, gpTefDirecao, gpTefDialScopeGetcard, gpTefElgin};
    // This must be an ASSERT: the loop below indexes Clientes() by the positions of ordem and
    // would read past the end of a shorter list.
    ASSERT_EQ(tef.Clientes().size(), ordem.size());
    for (std::size_t i = 0; i < ordem.size(); ++i) EXPECT_EQ(tef.Clientes()[i]->Tipo(), ordem[i]) << i;
    EXPECT_EQ(tef.GPAtual(), gpPayGo);
    EXPECT_EQ(tef.TEF().Name, "PagGo");
    // Selecting gpNenhum is accepted but leaves TEF() on the PagGo client, so callers still get a
    // usable client.
    tef.SetGPAtual(gpNenhum);
    EXPECT_EQ(tef.TEF().Name, "PagGo");
    EXPECT_THROW(TOrviTEFDDial(nullptr), EOrviTEFDErro);
}

TEST_F(TEFTeste, SettingsPropagateAndAreChecked) {
    TOrviTEFD tef;
    // Set first, so that this client differs from the component. The later change to 3 then
    // reaches TEFDisc, while TEFDial keeps its own 1.
    tef.TEFDial().SetNumVias(1);
    tef.SetNumVias(3);
    EXPECT_EQ(tef.TEFDisc().NumVias(), 3);
    EXPECT_EQ(tef.TEFDial().NumVias(), 1);
    // The same rule for EsperaSTS: the client's own 4 survives the component's 9.
    tef.TEFDial().EsperaSTS = 4;
    tef.SetEsperaSTS(9);
    EXPECT_EQ(tef.TEFDisc().EsperaSTS, 9);
    EXPECT_EQ(tef.TEFDial().EsperaSTS, 4);
    EXPECT_EQ(tef.TEFBanese().EsperaSTS, 7);  // not a file-exchange client
    tef.SetArqLOG("tef.log");
    EXPECT_EQ(tef.TEFHiper().ArqLOG, "tef.log");
    tef.SetAutoAtivarGP(false);
    EXPECT_FALSE(tef.TEFElgin().AutoAtivarGP);

    // A negative limit is turned into 0 instead of being refused.
    tef.SetNumeroMaximoCartoes(-3);
    EXPECT_EQ(tef.NumeroMaximoCartoes(), 0);
    // Each value lies one step outside the accepted range of 10 to 500: 9 must give the minimum
    // text, 501 the maximum. The FAIL inside the try catches the case where no exception comes at
    // all, which would otherwise pass unnoticed.
    for (int v : {9, 501}) {
        try {
            tef.SetEsperaSleep(v);
            FAIL() << v;
        } catch (const EOrviTEFDErro& e) {
            EXPECT_EQ(std::string(e.what()), v == 9 ? "Valor mínimo de EsperaSleep deve ser: 10"
                                                    : "Valor máximo de EsperaSleep deve ser: 500");
        }
    }
    // Both limits belong to the range, so neither call may throw.
    tef.SetEsperaSleep(10);
    tef.SetEsperaSleep(500);
    EXPECT_EQ(tef.EsperaSleep(), 500);

    // The trailing separator is dropped on the way in. The path stays in its Windows form here;
    // Local is what maps it to the test folder.
    tef.SetPathBackup("C:\\PAF_ECF\\TEFBck\\");
    EXPECT_EQ(tef.PathBackup(), "C:\\PAF_ECF\\TEFBck");
    // An empty path selects the default folder below the test root rather than clearing the
    // setting.
    tef.SetPathBackup("");
    EXPECT_EQ(tef.PathBackup(), raiz.Path() + "home/TEF");

    // One pending response is enough to lock the three settings tried below, even though this one
    // is blank.
    tef.RespostasPendentes().Add(std::make_unique<TOrviTEFDResp>());
    try {
        tef.SetMultiplosCartoes(true);
        FAIL();
    } catch (const EOrviTEFDErro& e) {
        EXPECT_EQ(std::string(e.what()), "Existem Respostas Pendentes. Não é possível alterar \"MultiplosCartoes\"");
    }
    EXPECT_THROW(tef.SetAutoEfetuarPagamento(true), EOrviTEFDErro);
    EXPECT_THROW(tef.SetAutoFinalizarCupom(false), EOrviTEFDErro);
    tef.SetAutoFinalizarCupom(true);  // unchanged: accepted

    std::vector<TOrviTEFDReqEstado> estados;
    // The event reports changes only: the second call repeats reqIniciando and adds nothing, hence
    // a single entry.
    tef.OnMudaEstadoReq = [&](TOrviTEFDReqEstado e) { estados.push_back(e); };
    tef.SetEstadoReq(reqIniciando);
    tef.SetEstadoReq(reqIniciando);
    EXPECT_EQ(estados.size(), 1u);
}

TEST_F(TEFTeste, InicializarChecksEventsInOrderAndTheBackupFolder) {
    TOrviTEFD tef;
    // Turns the outcome into text, with an empty string for success, so that each step below is
    // one comparison.
    auto erro = [&](TOrviTEFDTipo gp) {
        try {
            tef.Inicializar(gp);
        } catch (const EOrviTEFErro& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // Inicializar stops at the first missing event. Handlers are therefore added one at a time,
    // and each new message shows which check comes next; changing the order of the checks breaks
    // this test.
    EXPECT_EQ(erro(gpNenhum), "Evento \"OnExibeMsg\" não programado");
    tef.OnExibeMsg = [](TOrviTEFDOperacaoMensagem, const std::string&, int&) {};
    EXPECT_EQ(erro(gpNenhum), "Evento \"OnComandaECF\" não programado");
    tef.OnComandaECF = [](TOrviTEFDOperacaoECF, TOrviTEFDResp&, int& r) { r = 1; };
    // With the same handlers set, the argument decides the next complaint: gpCliSiTef asks for
    // OnAguardaResp before the linked receipt event that gpNenhum reports.
    EXPECT_EQ(erro(gpCliSiTef), "Evento \"OnAguardaResp\" não programado");
    EXPECT_EQ(erro(gpNenhum), "Evento \"OnComandaECFAbreVinculado\" não programado");
    tef.OnComandaECFAbreVinculado = [](const std::string&, const std::string&, double, int& r) { r = 1; };
    EXPECT_EQ(erro(gpNenhum), "Evento \"OnComandaECFImprimeVia\" não programado");
    tef.OnComandaECFImprimeVia = [](TOrviTEFDTipoRelatorio, int, const std::vector<std::string>&, int& r) { r = 1; };
    EXPECT_EQ(erro(gpNenhum), "Evento \"OnInfoECF\" não programado");
    tef.OnInfoECF = [](TOrviTEFDInfoECF, std::string& r) { r = "L"; };

    // No client enabled: only the checks and the backup folder.
    tef.SetPathBackup("C:\\PAF_ECF\\TEFBck");
    EXPECT_EQ(erro(gpNenhum), "");
    EXPECT_TRUE(sys::DirectoryExists(Local("C:\\PAF_ECF\\TEFBck")));

    // A folder that cannot be made.
    teste::EscreverAtomico(Local("C:\\bloqueio"), "x");
    tef.SetPathBackup("C:\\bloqueio\\TEFBck");
    EXPECT_EQ(erro(gpNenhum), "Diretório de Backup não existente:\r\nC:\\bloqueio\\TEFBck");

    // Enabled clients that fail are all reported; each is left de-initialised.
    tef.SetPathBackup("C:\\PAF_ECF\\TEFBck");
    // Two enabled clients, each lacking a different event. Their messages are joined in client
    // order, each ended by a line break, so the second client is still tried after the first
    // fails.
    tef.TEFPayGoWeb().Habilitado = true;
    tef.TEFCliDTEF().Habilitado = true;
    EXPECT_EQ(erro(gpNenhum),
              "Evento OnObtemCampo não atribuido\r\n"
              "Evento \"OnExibeMenu\" não programado\r\n");
}

// Holds one prepared component per test, so that a test overrides only the events it is about.
class TEFECFTeste : public TEFTeste {
protected:
    void SetUp() override {
        TEFTeste::SetUp();
        Preparar(tef);
    }
    // Runs f and returns the text of the exception, or an empty string if it finished. Types other
    // than EOrviTEFErro are not caught here and fail the test.
    std::string Erro(const std::function<void()>& f) {
        try {
            f();
        } catch (const EOrviTEFErro& e) {
            return e.what();
        }
        return {};
    }
    TOrviTEFD tef;
};

TEST_F(TEFECFTeste, CommandsReportFailureAndUnhandled) {
    int retorno = 0;
    // The handlers hold retorno by reference, so the loop below changes the outcome of every
    // command without assigning them again.
    tef.OnComandaECF = [&](TOrviTEFDOperacaoECF, TOrviTEFDResp&, int& r) { r = retorno; };
    tef.OnComandaECFPagamento = [&](const std::string&, double, int& r) { r = retorno; };
    tef.OnComandaECFSubtotaliza = [&](double, int& r) { r = retorno; };
    tef.OnComandaECFAbreVinculado = [&](const std::string&, const std::string&, double, int& r) { r = retorno; };
    tef.OnComandaECFImprimeVia = [&](TOrviTEFDTipoRelatorio, int, const std::vector<std::string>&, int& r) {
        r = retorno;
    };
    struct Caso {
        std::function<void()> f;
        const char* falha;
        const char* naoTratado;
    };
    // The texts are written out because they don't follow one pattern: some events end in
    // "tratada", others in "tratado".
    const std::vector<Caso> casos = {
        {[&] { tef.ComandarECF(opeFechaCupom); }, "Erro ao executar Operação: [opeFechaCupom]",
         "Operação [opeFechaCupom] não tratada em \"OnComandaECF\""},
        {[&] { tef.ECFPagamento("03", 1); }, "Erro ao executar \"OnComandaECFPagamento\"",
         "\"OnComandaECFPagamento\" não tratada"},
        {[&] { tef.ECFSubtotaliza(-1); }, "Erro ao executar \"OnComandaECFSubtotaliza\"",
         "\"OnComandaECFSubtotaliza\" não tratada"},
        {[&] { tef.ECFAbreVinculado("1", "03", 1); }, "Erro ao executar \"OnComandaECFAbreVinculado\"",
         "\"OnComandaECFAbreVinculado\" não tratado"},
        {[&] { tef.ECFImprimeVia(trGerencial, 1, {"x"}); }, "Erro ao executar \"OnComandaECFImprimeVia\"",
         "\"OnComandaECFImprimeVia\" não tratado"},
    };
    for (const auto& c : casos) {
        retorno = 0;
        EXPECT_EQ(Erro(c.f), c.falha);
        // A result of -1 is reported as an event the host did not handle, distinct from 0, which
        // is a failed command.
        retorno = -1;
        EXPECT_EQ(Erro(c.f), c.naoTratado);
        retorno = 1;
        EXPECT_EQ(Erro(c.f), "");
    }
    // Without the subtotal event the plain command is used.
    tef.OnComandaECFSubtotaliza = nullptr;
    std::vector<TOrviTEFDOperacaoECF> ops;
    tef.OnComandaECF = [&](TOrviTEFDOperacaoECF op, TOrviTEFDResp&, int& r) {
        ops.push_back(op);
        r = 1;
    };
    tef.ECFSubtotaliza(0);
    EXPECT_EQ(ops, std::vector<TOrviTEFDOperacaoECF>{opeSubTotalizaCupom});
}

TEST_F(TEFECFTeste, PrinterValuesAndState) {
    std::string resposta;
    tef.OnInfoECF = [&](TOrviTEFDInfoECF, std::string& r) { r = resposta; };
    // The state letter is accepted in lower case and returned in upper case.
    resposta = "v";
    EXPECT_EQ(tef.EstadoECF(), 'V');
    resposta = "X";
    EXPECT_EQ(Erro([&] { tef.EstadoECF(); }),
              "Retorno de \"OnInfoEcf( ineEstadoECF, Retorno )\" deve ser:\r\n\"L\" = Livre\r\n\"V\" = Venda de Itens\r\n"
              "\"P\" - Pagamento (ou SubTotal efetuado)\r\n\"C\" ou \"R\" - CDC ou Cupom Vinculado\r\n"
              "\"G\" ou \"R\" - Relatório Gerencial\r\n\"N\" - Recebimento Não Fiscal\r\n\"O\" - Outro");
    // Text that is no number raises an error only when the default is kValorNaoConvertido. With
    // another default, such as the 0 below, that default is returned instead.
    resposta = "abc";
    EXPECT_EQ(Erro([&] { tef.InfoECFAsDouble(ineSubTotal, kValorNaoConvertido); }),
              "Erro na conversão do Valor Retornado de: OnInfoECF( ineSubTotal)");
    EXPECT_EQ(tef.InfoECFAsDouble(ineTotalAPagar, 0), 0);
    // The comma is the decimal separator, and the result has two decimals: 12,345 becomes 12.34,
    // not 12.35.
    resposta = "12,345";
    EXPECT_DOUBLE_EQ(tef.InfoECFAsDouble(ineSubTotal, kValorNaoConvertido), 12.34);

    // A host that answers nothing is asked a bounded number of times, then
    // the operator decides; a handler that raises asks at once.
    resposta = "";
    // Only one answer is supplied. The yes starts another round of attempts, so the question
    // appears a second time before the error ends the call.
    host.respostas = {mrYes};
    EXPECT_EQ(Erro([&] { tef.InfoECFAsString(ineEstadoECF); }), "Impressora não responde");
    EXPECT_EQ(std::count(host.mensagens.begin(), host.mensagens.end(),
                         "Impressora não responde.\r\nDeseja continuar ?"),
              2);
    int chamadas = 0;
    tef.OnInfoECF = [&](TOrviTEFDInfoECF, std::string& r) {
        // Only the first call throws; after the operator's yes the next call answers "L" and the
        // state is read normally.
        if (++chamadas == 1) throw std::runtime_error("porta fechada");
        r = "L";
    };
    host.respostas = {mrYes};
    EXPECT_EQ(tef.EstadoECF(), 'L');
    // Resetting the counter makes the handler throw again. This time the operator says no, and the
    // handler's own text reaches the caller.
    chamadas = 0;
    host.respostas = {mrNo};
    EXPECT_EQ(Erro([&] { tef.EstadoECF(); }), "porta fechada");
}

TEST_F(TEFECFTeste, MessagesKeepTheirMinimumTimeAndReleaseInput) {
    std::vector<bool> bloqueios;
    tef.OnBloqueiaMouseTeclado = [&](bool b, bool&) { bloqueios.push_back(b); };
    tef.BloquearMouseTeclado(true);
    const TDateTime inicio = relogio.agora;
    tef.DoExibeMsg(opmExibirMsgOperador, "Aguarde", true);
    tef.DoExibeMsg(opmOK, "Fim");
    // The operator message stays at least EsperaMinimaMensagemFinal seconds.
    EXPECT_GE(tef.SegundosDesde(inicio), 5.0);
    // The upper bound shows that the minimum time is waited for once, not once for each message.
    EXPECT_LT(tef.SegundosDesde(inicio), 5.6);
    // Two messages but a single release: input is freed once and then locked again, so the lock
    // asked for by the caller is still in force at the end.
    EXPECT_EQ(bloqueios, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(tef.TecladoBloqueado());

    // The QR text reaches the host as an ordinary message marked by the prefix QRCODE=.
    tef.DoExibeQRCode("abc");
    EXPECT_EQ(host.mensagens.back(), "QRCODE=abc");
}

}  // namespace
}  // namespace devices::tef
