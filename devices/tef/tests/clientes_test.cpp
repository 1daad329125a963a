// The clients' defaults, identification and capabilities fields, their
// response parsers and the PayGo acquirer table.
#include "devices/tef/clients/identificacao.h"
#include "devices/tef/clients/redespaygo.h"
#include "devices/tef/tests/tef_teste.h"

namespace devices::tef {
namespace {

using teste::TEFTeste;
namespace sys = platform::sys;

// The paths are compared as plain text, so the case of each letter counts: the temporary file of
// HiperTEF begins with "c:" while its request file begins with "C:". PayGo has no program to start
// and gives an empty name.
TEST_F(TEFTeste, FileClientDefaults) {
    TOrviTEFD tef;
    struct Caso {
        TOrviTEFDTipo tipo;
        const char* nome;
        const char* temp;
        const char* req;
        const char* exe;
    };
    const std::vector<Caso> casos = {
        {gpTefDial, "TEF_DIAL", "C:\\TEF_DIAL\\req\\intpos.tmp", "C:\\TEF_DIAL\\req\\intpos.001", "C:\\TEF_DIAL\\tef_dial.exe"},
        {gpHiperTef, "HiperTEF", "c:\\HiperTEF\\req\\IntPos.tmp", "C:\\HiperTEF\\req\\IntPos.001", "C:\\HiperTEF\\HiperTEF.exe"},
        {gpGoodCard, "GoodCard", "C:\\good\\gettemp.dat", "C:\\good\\getreq.dat", "C:\\good\\GETGoodMed.exe"},
        {gpConvCard, "ConvCard", "C:\\ger_convenio\\tx\\crtsol.tmp", "C:\\ger_convenio\\tx\\crtsol.001",
         "C:\\ger_convcard\\convcard.exe"},
        {gpTefDirecao, "TEF_Direcao", "C:\\TEF_DIAL\\req\\intpos.tmp", "C:\\TEF_DIAL\\req\\intpos.001",
         "C:\\DPOS8\\Bin\\GPDirecao.exe"},
        {gpPayGo, "PagGo", "C:\\PAYGO\\REQ\\intpos.tmp", "C:\\PAYGO\\REQ\\intpos.001", ""},
        {gpTefDialScopeGetcard, "Dial_ScopeGetcard", "C:\\TEF_DIAL\\req\\intpos.tmp", "C:\\TEF_DIAL\\req\\intpos.001",
         "C:\\TEF_DIAL\\tef_dial.exe"},
    };
    for (const auto& c : casos) {
        TOrviTEFDClass& cli = *tef.Cliente(c.tipo);
        EXPECT_EQ(cli.Name, c.nome);
        EXPECT_EQ(cli.ArqTemp(), c.temp) << c.nome;
        EXPECT_EQ(cli.ArqReq(), c.req) << c.nome;
        EXPECT_EQ(cli.GPExeName(), c.exe) << c.nome;
        // The response object must carry the type of its own client, since a response is later
        // matched to its client by that type.
        EXPECT_EQ(cli.Resp().TipoGP, c.tipo) << c.nome;
    }
    EXPECT_EQ(tef.TEFFoxWin().ArqSTS(), "C:\\FwTEF\\rsp\\intpos.sts");
    EXPECT_EQ(tef.TEFConvCard().ArqSTS(), "C:\\ger_convenio\\rx\\crtsol.ok");
}

TEST_F(TEFTeste, AuttarProgramFromTheEnvironment) {
    std::map<std::string, std::string> ambiente = {{"ProgramFiles(x86)", " C:\\Program Files (x86) "}};
    // Looking with count first keeps operator[] from adding an empty entry for each variable that
    // is asked for and missing.
    DefinirLeitorAmbiente([&](const std::string& n) { return ambiente.count(n) ? ambiente[n] : std::string(); });
    {
        // Each block builds a new TOrviTEFD, so a path worked out under the earlier environment
        // cannot carry over. The blanks around the value are trimmed before the rest of the path
        // is added.
        TOrviTEFD tef;
        EXPECT_EQ(tef.TEFAuttar().GPExeName(), "C:\\Program Files (x86)\\Auttar\\IntegradorTEF-IP.exe");
    }
    // Without the (x86) variable the plain ProgramFiles decides; with neither, as in the last
    // block, a fixed folder is used.
    ambiente = {{"ProgramFiles", "D:\\Programas"}};
    {
        TOrviTEFD tef;
        EXPECT_EQ(tef.TEFAuttar().GPExeName(), "D:\\Programas\\Auttar\\IntegradorTEF-IP.exe");
    }
    ambiente.clear();
    {
        TOrviTEFD tef;
        EXPECT_EQ(tef.TEFAuttar().GPExeName(), "C:\\Program Files (x86)\\Auttar\\IntegradorTEF-IP.exe");
    }
    // The reader holds a reference to the local map, so it must be taken out before this function
    // returns.
    DefinirLeitorAmbiente(nullptr);
}

TEST_F(TEFTeste, CapabilitiesAndIdentification) {
    TOrviTEFD tef;
    tef.Identificacao.SetNomeAplicacao(" VPdv ");
    tef.Identificacao.SetVersaoAplicacao("1.0");
    tef.Identificacao.SetSoftwareHouse("VARNESK");
    // Builds a payment request from nothing and returns fields 733, 706, 735 and 716, then the
    // line index of 738, where -1 means the field was not written. Clearing first lets the same
    // client be asked again.
    auto campos = [](TOrviTEFDClass& c) {
        c.Req().Clear();
        c.Req().SetHeader("CRT");
        c.AdicionarIdentificacao();
        TOrviTEFArquivo& a = c.Req().Conteudo();
        return std::vector<std::string>{a.LeInformacao(733).AsString(), a.LeInformacao(706).AsString(),
                                        a.LeInformacao(735).AsString(), a.LeInformacao(716).AsString(),
                                        std::to_string(a.AchaLinha(738, 0))};
    };
    // Here 706 is 15, that is 1 + 2 + 4 + 8. The blanks around the application name have been
    // trimmed.
    EXPECT_EQ(campos(tef.TEFDialScopeGetcard()), (std::vector<std::string>{"210", "15", "VPdv", "VARNESK", "-1"}));
    // PayGo with the defaults: 4 + 1 + 2 + 8 + 128.
    EXPECT_EQ(campos(tef.TEFPayGo()), (std::vector<std::string>{"225", "143", "VPdv", "VARNESK", "-1"}));

    tef.SuportaSaque = false;
    tef.SuportaDesconto = false;
    tef.ImprimirViaClienteReduzida = true;
    // From 143, switching off withdrawal takes 1 and switching off discount takes 2, while the
    // reduced customer copy adds 16: 143 - 3 + 16 = 156. The same steps bring the other client
    // from 15 to 28.
    EXPECT_EQ(tef.TEFPayGo().Capacidades(), 156);
    EXPECT_EQ(tef.TEFDialScopeGetcard().Capacidades(), 28);
    tef.TEFPayGo().SetSuportaReajusteValor(true);
    // Value adjustment adds 96 to the 156 above.
    EXPECT_EQ(tef.TEFPayGo().Capacidades(), 252);

    // Automatic payment changes the sum altogether: PayGo falls to 4 although the reduced copy and
    // the value adjustment are still on. Withdrawal and discount count here when just one of them
    // is supported; with both on, neither bit is set.
    tef.SetAutoEfetuarPagamento(true);
    tef.SuportaSaque = true;
    tef.SuportaDesconto = true;
    EXPECT_EQ(tef.TEFPayGo().Capacidades(), 4);
    EXPECT_EQ(tef.TEFDialScopeGetcard().Capacidades(), 0);
    tef.SuportaSaque = false;
    // Discount alone adds 2 to the 4; further down, withdrawal alone adds 1.
    EXPECT_EQ(tef.TEFPayGo().Capacidades(), 6);
    EXPECT_EQ(tef.TEFDialScopeGetcard().Capacidades(), 2);
    tef.SuportaSaque = true;
    tef.SuportaDesconto = false;
    EXPECT_EQ(tef.TEFPayGo().Capacidades(), 5);
    EXPECT_EQ(tef.TEFDialScopeGetcard().Capacidades(), 1);
}

TEST(TEFRespostas, DistinctCopiesOfScopeGetcardAndPayGo) {
    // Clear comes first so that nothing from the text read before survives in the properties; the
    // same object is used for several texts.
    auto ler = [](TOrviTEFDRespTXT& r, const std::string& texto, bool reduzida = false) {
        r.Clear();
        r.ViaClienteReduzida = reduzida;
        r.Conteudo.CarregarTexto(texto);
        r.ConteudoToProperty();
    };
    // The common receipt in 028 and 029 is the fallback: its line "BASE" must show up just where
    // no specific copy takes its place.
    const std::string base = "009-000 = 0\n012-000 = 77\n028-000 = 1\n029-001 = \"BASE\"\n";
    TOrviTEFDRespScopeGetcard s;
    // With 737 = 1 the customer copy alone is kept, even though the text also brings an
    // establishment copy in 714 and 715.
    ler(s, base + "737-000 = 1\n714-000 = 5\n715-001 = \"L\"\n712-000 = 1\n713-001 = \"CLIENTE\"\n");
    EXPECT_EQ(s.ImagemComprovante1aVia, std::vector<std::string>{"CLIENTE"});
    EXPECT_TRUE(s.ImagemComprovante2aVia.empty());
    EXPECT_EQ(s.QtdLinhasComprovante, 1);
    // No full customer copy is present, so the reduced one in 710 and 711 takes its place, and the
    // second copy falls back to "BASE". Quotes around a line are optional.
    ler(s, base + "712-000 = 0\n710-000 = 2\n711-001 = \"R1\"\n711-002 = R2\n");
    EXPECT_EQ(s.ImagemComprovante1aVia, (std::vector<std::string>{"R1", "R2"}));
    EXPECT_EQ(s.ImagemComprovante2aVia, std::vector<std::string>{"BASE"});
    EXPECT_EQ(s.NFCeSAT.Autorizacao, "77");
    // Amounts arrive in cents, so 1200 becomes 12 and 500 becomes 5. Kind 3 in 732 sets two
    // properties: paid in instalments, and by the shop.
    ler(s, base + "729-000 = 1\n731-000 = 2\n732-000 = 3\n707-000 = 1200\n708-000 = 500\n");
    EXPECT_FALSE(s.Confirmar);
    EXPECT_TRUE(s.Debito);
    EXPECT_EQ(s.TipoOperacao, opParcelado);
    EXPECT_EQ(s.ParceladoPor, parcLoja);
    EXPECT_DOUBLE_EQ(s.ValorOriginal, 12);
    EXPECT_DOUBLE_EQ(s.Saque, 5);

    TOrviTEFDRespPayGo p;
    // A known network code is translated for the fiscal fields (044 gives 012), while
    // CodigoRedeAutorizada keeps it as received. The last four digits are cut from the masked
    // number in 740.
    ler(p, base + "739-000 = 044\n740-000 = 411111******1111\n729-000 = 0\n");
    EXPECT_EQ(p.NFCeSAT.Bandeira, "VISANET");
    EXPECT_EQ(p.NFCeSAT.CodCredenciadora, "012");
    EXPECT_EQ(p.NFCeSAT.CNPJCredenciadora, "01.027.058/0001-91");
    EXPECT_EQ(p.CodigoRedeAutorizada, "044");
    EXPECT_EQ(p.BIN, "411111******1111");
    EXPECT_EQ(p.NFCeSAT.UltimosQuatroDigitos, "1111");
    EXPECT_FALSE(p.Confirmar);  // 729 "0" clears what the common parser set
    // A code that is not a number cannot be translated and passes unchanged into both properties;
    // the brand then comes from 748.
    ler(p, base + "739-000 = abc\n748-000 = MASTER\n");
    EXPECT_EQ(p.CodigoRedeAutorizada, "abc");
    EXPECT_EQ(p.NFCeSAT.CodCredenciadora, "abc");
    EXPECT_EQ(p.NFCeSAT.Bandeira, "MASTER");
}

TEST(TEFRespostas, ReferenceDateAndCardDataOfTheEstablishmentCopy) {
    TOrviTEFDReq req;
    req.SetHeader("CNC");
    req.SetDataHoraTransacaoComprovante(sys::EncodeDateTime(2026, 12, 18, 14, 3, 9));
    // The date is written as year, month, day, hour, minute and second with two digits each.
    detail::GravarDataHoraReferencia(req);
    EXPECT_EQ(req.Conteudo().LeInformacao(717).AsString(), "261218140309");
    req.SetHeader("ATV");
    // The empty text clears the 717 left by the cancellation, so the check below shows that
    // nothing is written for ATV.
    req.GravaInformacao(717, 0, "");
    detail::GravarDataHoraReferencia(req);
    EXPECT_EQ(req.Conteudo().AchaLinha(717, 0), -1);

    TOrviTEFDRespScopeGetcard r;
    std::string texto = "009-000 = 0\n714-000 = 18\n";
    // Sixteen filler lines push the next two to places 17 and 18, where the holder's name and the
    // card digits are read. The index needs three digits, hence the padding that changes at 10.
    for (int n = 1; n <= 16; ++n) texto += "715-" + std::string(n < 10 ? "00" : "0") + std::to_string(n) + " = L\n";
    texto += "715-017 = \"JOSE\"\n715-018 = \" 516292 4321\"\n";
    r.Conteudo.CarregarTexto(texto);
    r.ConteudoToProperty();
    EXPECT_EQ(r.ImagemComprovante2aVia.size(), 18u);
    EXPECT_EQ(r.NFCeSAT.DonoCartao, "JOSE");
    EXPECT_EQ(r.BIN, "516292");
    EXPECT_EQ(r.NFCeSAT.UltimosQuatroDigitos, "4321");
}

TEST_F(TEFTeste, PayGoAcquirerTable) {
    TOrviTEFPayGoTabelaRedes t("", "");
    t.Load();
    EXPECT_TRUE(t.Carregada());
    EXPECT_EQ(t.Count(), 96);
    // The search ignores case. The ASSERT stops the test before a null result would be
    // dereferenced.
    ASSERT_NE(t.FindPGWeb("cielo"), nullptr);
    EXPECT_EQ(t.FindPGWeb("Cielo")->FCodRede, 44);
    ASSERT_NE(t.Find(0), nullptr);
    EXPECT_EQ(t.Find(0)->FNomeTrad, "VISANET");
    EXPECT_EQ(t.Find(112)->FNomeTrad, "PIX ITAU");  // the earlier of two rows
    EXPECT_EQ(t.Find(5), nullptr);
    EXPECT_EQ(t.FindPGWeb("VISANET"), nullptr);  // row 000 has no PayGo Web name
    int semWeb = 0, comSAT = 0;
    for (int i = 0; i < t.Count(); ++i) {
        semWeb += t.Objects(i).FNomePGWeb.empty();
        // 999 stands for a row without a SAT code, as the row with an empty column shows further
        // down.
        comSAT += t.Objects(i).FCodSATCFe != 999;
    }
    EXPECT_EQ(semWeb, 38);
    EXPECT_EQ(comSAT, 9);

    const std::string arquivo = raiz.File("RedesPayGo.txt");
    // Two of the five lines become rows: the "#" line, the code that is not a number and the line
    // with too few columns are skipped.
    teste::EscreverAtomico(arquivo, "#cab\n001|UM|||\n002|DOIS|WEB2|7|11.111.111/0001-11\nxx|NAO|||\n003|CURTA\n");
    t.SetFileName(arquivo);
    EXPECT_EQ(t.Count(), 96);  // reloaded on the next search
    // This search triggers the reload. Code 0 is gone, so the file replaces the built-in rows and
    // is not merged with them.
    EXPECT_EQ(t.Find(0), nullptr);
    EXPECT_EQ(t.Count(), 2);
    EXPECT_EQ(t.Find(1)->FCodSATCFe, 999);
    EXPECT_EQ(t.Find(1)->FCNPJ, "");
    EXPECT_EQ(t.FindPGWeb(" web2 ")->FCNPJ, "11.111.111/0001-11");
    try {
        t.SetFileName(raiz.File("falta.txt"));
        FAIL();
    } catch (const EOrviTEFArquivo& e) {
        EXPECT_EQ(std::string(e.what()), "Arquivo: " + raiz.File("falta.txt") + " não encontrado");
    }
    // The refused name is not kept, so the table goes on with the file it had.
    EXPECT_EQ(t.FileName(), arquivo);
}

}  // namespace
}  // namespace devices::tef
