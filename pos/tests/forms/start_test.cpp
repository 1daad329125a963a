// The program on the demo station: the login, the main form and the opening
// form from a start, the configurator gate and the single copy per station.
#include "common/dialog.h"
#include "pos/core/estacao_unica.h"
#include "pos/demo_aux.h"
#include "pos/forms/abertura_caixa.h"
#include "pos/forms/caixa_relatorios_forms.h"
#include "pos/forms/escala.h"
#include "pos/forms/login_form.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/sale/demo_venda.h"
#include "pos/startup.h"

#include <common/lookup_form.h>
#include <db/demo_station.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/preview/previewform.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>
#include <platform/sys/single_instance.h>
#include <platform/ui/testing/uitest.h>

#include <platform/net/tests/free_port.h>

#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <sstream>
#include <tuple>

namespace pos {
namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;

// Pictures go to MV_POS_PNG_DIR when set (to look at), else to the test's folder.
std::string Png(const sys::TempFolder& pasta, const std::string& nome) {
    const char* dir = std::getenv("MV_POS_PNG_DIR");
    return (dir && *dir ? sys::IncludeTrailingPathDelimiter(dir) : pasta.Path()) + nome;
}

// The text of a saved HTML page, read back by libxml2 (a line per div), and its images.
std::string TextoDaPagina(const std::string& html, int& imagens) {
    std::ifstream in(html, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string pagina = ss.str();
    htmlDocPtr doc = htmlReadMemory(pagina.data(), static_cast<int>(pagina.size()), html.c_str(), "UTF-8",
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (!doc) {
        ADD_FAILURE() << pagina.substr(0, 300);
        return "";
    }
    std::string texto;
    std::function<void(xmlNodePtr)> anda = [&](xmlNodePtr no) {
        for (xmlNodePtr c = no; c; c = c->next) {
            if (c->type == XML_TEXT_NODE && c->content) texto += reinterpret_cast<const char*>(c->content);
            if (c->type == XML_ELEMENT_NODE) {
                const std::string nome = reinterpret_cast<const char*>(c->name);
                if (nome == "img") ++imagens;
                if (nome == "br") texto += " ";
                if (nome == "div") texto += "\n";
            }
            anda(c->children);
        }
    };
    anda(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    return texto;
}

class Partida : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        setenv("MV_HOME", home.Path().c_str(), 1);
        setenv("MV_DATA", dados.Path().c_str(), 1);
    }
    void TearDown() override {
        gerenciador::Ambiente() = {};  // the start filled it with this test's objects
        gerenciador::ItensVendaNFCe() = nullptr;
        MenuFiscal() = {};
        unsetenv("MV_HOME");
        unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    // The demo station and the program's first objects; ADM signs in at the
    // login form (`aoEntrar` sees it first).
    void PreparaEntrada(Programa& p, std::function<void(TFrmSenha&)> aoEntrar = {}) {
        // Made afresh for each test, never recovered: without forced writes.
        db::PrepareDemoStation(home.Path(), dados.Path(), /*asyncWrites=*/true);
        PreparaArquivoAuxiliarDemo(home.Path());
        p.FrmPadraoPafECf = std::make_unique<TFrmPadraoPafECf>();
        p.DM = std::make_unique<TDM>();
        p.ECF = std::make_unique<devices::ecf::TOrviECF>();
        p.Fiscal = std::make_unique<TFiscalECF>(*p.DM, *p.ECF);
        OnNextModal([aoEntrar](ui::Form& f) {
            auto& login = dynamic_cast<TFrmSenha&>(f);
            login.Edtusu->SetText("ADM");
            login.Edtsenha->SetText("1234");
            if (aoEntrar) aoEntrar(login);
            login.BtnOKClick();
        });
    }
    sys::TempFolder home{"pos-home"}, dados{"pos-dados"};
};

TEST_F(Partida, LoginFormPrincipalEAberturaNaEstacaoDemo) {
    Programa p;
    PreparaEntrada(p, [this](TFrmSenha& login) { SavePng(login, Png(home, "pos-login.png")); });
    ASSERT_TRUE(CriaDataModule(p, {}));
    EXPECT_FALSE(p.ErroArquivoAuxiliar);
    EXPECT_EQ(p.DM->sessao.CodUsu, 1);
    EXPECT_TRUE(p.DM->sessao.SemECF);  // the demo has no fiscal printer

    TFrmPadraoPafECf& f = *p.FrmPadraoPafECf;
    TDMRelatorios rel;
    f.Liga(p.DM.get(), p.Fiscal.get(), &rel);
    bool abriu = false;
    f.AbreAberturaCaixa = [&] {
        TFrmAberturaCaixa a(nullptr, *p.DM, *p.Fiscal);
        OnNextModal([&](ui::Form& form) {
            auto& ab = dynamic_cast<TFrmAberturaCaixa&>(form);
            EXPECT_EQ(ab.EdtCodCaixa->Text(), "1");
            EXPECT_EQ(ab.EdtNomeCaixa->Text(), "CAIXA 001");
            SavePng(ab, Png(home, "pos-abertura.png"));
            abriu = true;
            ab.Close();
        });
        a.ShowModal();
    };
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.Caption(), "MVNFCe 7.12");
    EXPECT_EQ(f.SB->PanelText(1), "ADM");
    EXPECT_FALSE(f.L000->Visible());  // no printer: its readings are hidden
    SavePng(f, Png(home, "pos-principal.png"));
    f.L001->Click();
    EXPECT_TRUE(abriu);
    for (const char* n : {"pos-login.png", "pos-principal.png", "pos-abertura.png"})
        EXPECT_GT(std::filesystem::file_size(Png(home, n)), 1000u) << n;
    f.Close();
}

// The sign-in window's "( ALT + M ) Menu Fiscal": Alt+M there opens the
// fiscal menu before anyone signs in, and its functions have what they need.
TEST_F(Partida, AltMNoLoginAbreOMenuFiscal) {
    Programa p;
    bool menu = false;
    PreparaEntrada(p, [&](TFrmSenha& login) {
        EXPECT_EQ(login.LMenuFiscal->Caption(), "( ALT + M ) Menu Fiscal");
        OnNextModal([&](ui::Form& m) {
            auto& f = dynamic_cast<TFrmMenuFiscal&>(m);
            menu = true;
            EXPECT_EQ(MenuFiscal().dm, p.DM.get());
            EXPECT_NE(MenuFiscal().registros, nullptr);
            EXPECT_EQ(f.Caption(), "Menu Fiscal");
            f.Close();
        });
        ui::Word k = 'M';
        login.OnKeyDown(login, k, ui::ssAlt);
        EXPECT_TRUE(login.Showing());
        // Back in the user field, the password was cleared: typed again.
        login.Edtsenha->SetText("1234");
    });
    ASSERT_TRUE(CriaDataModule(p, {}));
    EXPECT_TRUE(menu);
    EXPECT_EQ(p.DM->sessao.CodUsu, 1);
}

TEST_F(Partida, VendasDoMenuAbreATelaDeVendasDaEstacaoDemo) {
    Programa p;
    PreparaEntrada(p);
    ASSERT_TRUE(CriaDataModule(p, {}));
    ASSERT_TRUE(p.Procedimentos);
    ASSERT_TRUE(p.DANFCe);
    GravaDadosDemoVenda(p.DM->IBDatabaseServer());  // what MvDemoPdv writes
    TFrmPadraoPafECf& f = *p.FrmPadraoPafECf;
    TDMRelatorios rel;
    f.Liga(p.DM.get(), p.Fiscal.get(), &rel);
    f.AbreVendas = [&] { AbreTelaVendas(p); };
    f.Show();
    ProcessEvents();
    bool abriu = false;
    OnNextModal([&](ui::Form& form) {
        auto& v = dynamic_cast<TFrmVendasCaixa&>(form);
        EXPECT_EQ(v.Caption(), "Vendas MV NFC-e");
        EXPECT_EQ(v.PanelNomeProduto->Caption(), "CAIXA LIVRE");
        EXPECT_NE(v.Titulo->Caption().find("[ MERCADO DEMONSTRAÇÃO LTDA ]"), std::string::npos);
        EXPECT_EQ(v.info2->Caption(), "Cliente : CONSUMIDOR FINAL");
        abriu = true;
        ui::Word f1 = ui::VK_F1;  // back to the main form
        v.FormKeyDown(f1, {});
    });
    {
        // Vendas opens the sale screen on an opened register only (this station's is today).
        platform::db::TransactionScope scope(p.DM->IBDatabaseServer().DefaultTransaction());
        platform::db::Query q(p.DM->IBDatabaseServer());
        q.SetSQL("INSERT INTO ABRE_FECHA_CAIXA (CODIGO, COD_EMP, COD_CAI, COD_USU, DATA_ABRE, HORA_ABRE) "
                 "VALUES (GEN_ID(GNT_COD_ABRE_FECHA_CAIXA, 1), 1, 1, 1, CURRENT_DATE, CURRENT_TIME)");
        q.ExecSQL();
        scope.Commit();
    }
    f.M001->Click();
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(f.Visible());
    f.Close();
}

// On a station whose profile opens the tables, a sale file of the command line
// opens the sale screen instead (it imports the file); without one, the tables.
TEST_F(Partida, EntradaComArquivoDeVendaAbreAVendaMesmoNoPerfilDeMesas) {
    Programa p;
    PreparaEntrada(p);
    ASSERT_TRUE(CriaDataModule(p, {}));
    CriaObjetosDaPartida(p);
    ASSERT_TRUE(p.Fiscal->ECF().AAC());
    p.Fiscal->ECF().AAC()->IdentPAF().Paf.BarSimilarECFComum = true;
    TFrmPadraoPafECf& f = *p.FrmPadraoPafECf;
    std::vector<std::string> abertas;
    f.AbreVendas = [&] { abertas.push_back("vendas"); };
    f.AbreMesas = [&] { abertas.push_back("mesas"); };
    {
        platform::db::TransactionScope scope(p.DM->IBDatabaseServer().DefaultTransaction());
        platform::db::Query q(p.DM->IBDatabaseServer());
        q.SetSQL("INSERT INTO ABRE_FECHA_CAIXA (CODIGO, COD_EMP, COD_CAI, COD_USU, DATA_ABRE, HORA_ABRE) "
                 "VALUES (GEN_ID(GNT_COD_ABRE_FECHA_CAIXA, 1), 1, 1, 1, CURRENT_DATE, CURRENT_TIME)");
        q.ExecSQL();
        scope.Commit();
    }
    p.ParamArquivoVenda = home.File("venda.txt");
    f.EntradaDoCaixa();
    p.ParamArquivoVenda.clear();
    f.EntradaDoCaixa();
    EXPECT_EQ(abertas, (std::vector<std::string>{"vendas", "mesas"}));
}

TEST_F(Partida, GerenciadorAbertoDoProgramaUsaOsObjetosDoPrograma) {
    Programa p;
    PreparaEntrada(p);
    ASSERT_TRUE(CriaDataModule(p, {}));
    ASSERT_TRUE(p.Procedimentos);
    TFrmPadraoPafECf& f = *p.FrmPadraoPafECf;
    f.Liga(p.DM.get(), p.Fiscal.get(), nullptr);  // the signed-in ADM's data module, as the start-up hands it over
    bool abriu = false;
    OnNextModal([&](ui::Form& form) {
        auto& g = dynamic_cast<gerenciador::TfrmGerenciador&>(form);
        EXPECT_EQ(&g.Logica().Dm(), p.DM.get());
        EXPECT_EQ(&g.Logica().NFCe(), p.NFCe.get());
        EXPECT_EQ(&g.Logica().Fiscal(), p.Procedimentos.get());
        EXPECT_EQ(gerenciador::Ambiente().ecf, p.Fiscal.get());
        EXPECT_TRUE(gerenciador::Ambiente().ImprimeDANFCe);
        EXPECT_TRUE(gerenciador::ItensVendaNFCe());  // "Dados da Venda/NFC-e" opens TfrmItensVenda
        abriu = true;
        form.Close();
    });
    f.G1->Click();
    EXPECT_TRUE(abriu);
}

// The DANFCe's footer carries the installation's software-house site, and each
// NFC-e of the sale re-reads the company's settings into the program's component.
TEST_F(Partida, DANFCeComOSiteDaInstalacaoENFCeConfiguradaACadaDocumento) {
    Programa p;
    PreparaEntrada(p);
    sys::TIniFile(sys::FindFileNoCase(home.Path(), "PafEcf.ini")).WriteString("SOFTWARE_HOUSE", "SITE", "www.exemplo.com.br");
    ASSERT_TRUE(CriaDataModule(p, {}));
    ASSERT_TRUE(p.DANFCe && p.Procedimentos);
    EXPECT_EQ(p.DANFCe->Sistema, "MVNFCe v4.0");
    EXPECT_EQ(p.DANFCe->Site, "www.exemplo.com.br");
    ASSERT_TRUE(p.Procedimentos->ConfiguraNFCe);
    const auto ambiente = p.NFCe->Configuracoes().WebServices().Ambiente;
    const auto outro = ambiente == fiscal::dfe::taProducao ? fiscal::dfe::taHomologacao : fiscal::dfe::taProducao;
    {
        platform::db::Database& db = p.DM->IBDatabaseServer();
        platform::db::Transaction t(db);
        platform::db::Query q(db, t);
        q.SetSQL("UPDATE PARAMETROS SET NFCE_AMBIENTE = :A WHERE COD_EMP = :E");
        q.ParamByName("A").SetAsInteger(outro == fiscal::dfe::taProducao ? 0 : 1);
        q.ParamByName("E").SetAsInteger(p.DM->sessao.CodEmp);
        t.EnsureActive();
        q.ExecSQL();
        t.Commit();
    }
    p.Procedimentos->ConfiguraNFCe();
    EXPECT_EQ(p.NFCe->Configuracoes().WebServices().Ambiente, outro);
}

// The NFC-e manager's "Visualizar" on the program's own DANFCe: the preview, saved
// from it as HTML and read back by libxml2 holding the coupon; "Imprimir" writes the
// PDF without a window, and the preview is off again after either.
TEST_F(Partida, DANFCeVisualizadoNoGerenciadorSalvoEmHtml) {
    const char* fonte = std::getenv("MV_SOURCE_DIR");
    if (!fonte) GTEST_SKIP() << "MV_SOURCE_DIR is not set";
    Programa p;
    PreparaEntrada(p);
    ASSERT_TRUE(CriaDataModule(p, {}));
    const auto imprime = gerenciador::Ambiente().ImprimeDANFCe;
    ASSERT_TRUE(imprime);
    ASSERT_TRUE(p.NFCe->NotasFiscais.LoadFromFile(std::string(fonte) + "/fiscal/nfe/tests/golden/nfce01.xml"));
    const fiscal::nfe::NotaFiscal& nota = p.NFCe->NotasFiscais[0];

    const std::string html = home.Path() + "cupom.html";
    int previas = 0;
    OnNextModal([&](ui::Form& f) {
        auto& previa = dynamic_cast<platform::report::PreviewForm&>(f);
        ++previas;
        OnNextFileDialog(html);
        EXPECT_EQ(previa.Pages().exportToFile(), html);
        f.Close();
    });
    imprime(nota, true);
    EXPECT_EQ(previas, 1);
    EXPECT_FALSE(p.DANFCe->MostraPreview);
    imprime(nota, false);  // no modal expected: a second preview would fail the test
    EXPECT_EQ(previas, 1);
    EXPECT_FALSE(p.DANFCe->MostraPreview);
    EXPECT_EQ(p.DANFCe->ArquivoPDF(), p.PastaPDF + nota.NumID() + "-nfe.pdf");
    EXPECT_TRUE(std::filesystem::exists(p.DANFCe->ArquivoPDF())) << p.DANFCe->ArquivoPDF();

    int qr = 0;
    const std::string texto = TextoDaPagina(html, qr);
    EXPECT_GE(qr, 1) << "the QR code";
    std::size_t depois = 0;
    for (const std::string& e : {std::string("DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA"),
                                 std::string("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO"), std::string("40,00"),
                                 std::string("NFC-e nº 000000123")}) {
        const std::size_t i = texto.find(e, depois);
        EXPECT_NE(i, std::string::npos) << e << "\n" << texto;
        if (i != std::string::npos) depois = i;
    }
}

// The same "Visualizar" on a cancelled row: the preview of its cancellation, saved
// as HTML; "Imprimir" writes the event's PDF without a window.
TEST_F(Partida, CancelamentoVisualizadoNoGerenciadorSalvoEmHtml) {
    const char* fonte = std::getenv("MV_SOURCE_DIR");
    if (!fonte) GTEST_SKIP() << "MV_SOURCE_DIR is not set";
    Programa p;
    PreparaEntrada(p);
    ASSERT_TRUE(CriaDataModule(p, {}));
    const auto imprime = gerenciador::AmbientePronto().ImprimeEvento;
    ASSERT_TRUE(imprime);
    ASSERT_TRUE(p.NFCe->NotasFiscais.LoadFromFile(std::string(fonte) + "/fiscal/nfe/tests/golden/nfce01.xml"));
    const std::string evento = home.Path() + "evento.xml";  // none on file: the document alone
    const std::string pdf = "110111" + p.NFCe->NotasFiscais[0].NumID() + "01-procEventoNFe.pdf";

    const std::string html = home.Path() + "cancelamento.html";
    int previas = 0;
    OnNextModal([&](ui::Form& f) {
        auto& previa = dynamic_cast<platform::report::PreviewForm&>(f);
        ++previas;
        OnNextFileDialog(html);
        EXPECT_EQ(previa.Pages().exportToFile(), html);
        f.Close();
    });
    imprime(evento, true);
    EXPECT_EQ(previas, 1);
    int imagens = 0;
    const std::string texto = TextoDaPagina(html, imagens);
    for (const char* e : {"DOCUMENTO CANCELADO", "NFC-e CANCELADA"}) EXPECT_NE(texto.find(e), std::string::npos) << e;

    imprime(evento, false);  // no modal expected: a second preview would fail the test
    EXPECT_EQ(previas, 1);
    int pdfs = 0;
    for (const std::string& pasta : {home.Path(), dados.Path()})
        for (const auto& e : std::filesystem::recursive_directory_iterator(pasta)) pdfs += e.path().filename() == pdf;
    EXPECT_EQ(pdfs, 1) << pdf;
}

// The station on the receipt printer its configurator offers ("NAO FISCAL", on
// its file): the paper carries the shop's name, address and CNPJ from the
// company's register, not the driver's sample header.
TEST_F(Partida, ImpressoraNaoFiscalImprimeOCabecalhoDaEmpresa) {
    Programa p;
    PreparaEntrada(p);
    const std::string papel = home.Path() + "ArquivoECF.txt";
    {
        sys::TIniFile paf(sys::FindFileNoCase(home.Path(), "PafEcf.ini"));
        paf.WriteString("ECF", "MODELO", "1");
        paf.WriteString("ECF", "PORTA", papel);
    }
    // The emulator's legal warning at its activation, accepted as the shop does.
    Messages().Answer(ui::IDYES);
    // The printer's wait window, should the machine be slow.
    OnNextModal([](ui::Form& f) { f.Close(); });
    ASSERT_TRUE(CriaDataModule(p, {}));
    ASSERT_TRUE(p.ECF->Ativo());
    EXPECT_EQ(p.ECF->Modelo(), devices::ecf::TOrviECFModelo::ecfNaoFiscal);
    // Authorised in the auxiliary file, as the configurator leaves it.
    fiscal::paf::TOrviAACECF* autorizada = p.OrviAAC1->IdentPAF().ECFsAutorizados.New();
    autorizada->NumeroSerie = platform::util::Trim(p.ECF->NumSerie());
    autorizada->SetValorGT(p.ECF->GrandeTotal());
    std::string avisos;
    p.DM->Aviso = [&](const std::string& t, const std::string&, const std::string&) { avisos += t + "\n"; };
    EXPECT_EQ(p.Fiscal->RelatorioGerencialECF({"TESTE"}, 1), 0) << avisos;
    auto le = [](const std::string& arquivo) {
        std::ifstream in(arquivo, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string impresso = le(papel);
    // (The paper is in the printer's code page: the accented letters are not UTF-8 there.)
    for (const char* e : {"MERCADO DEMONSTRA", ", 100 - S", "PAULO - SP - 01001-000", "CNPJ: 11.222.333/0001-81"})
        EXPECT_NE(impresso.find(e), std::string::npos) << e << "\n" << impresso;
    for (const char* e : {"Nome da Empresa", "01.234.567/0001-22"})
        EXPECT_EQ(impresso.find(e), std::string::npos) << e << "\n" << impresso;
    // The printer's own data say the same.
    EXPECT_NE(le(sys::FindFileNoCase(home.Path(), "OrviECF001.INI")).find("CNPJ=11.222.333/0001-81"), std::string::npos);
    p.ECF->Desativar();
}

TEST_F(Partida, CaixaEmUsoEmOutraEstacaoRecusaAPartida) {
    // Another station already runs register 1 of the demo database.
    // Made afresh for each test, never recovered: without forced writes.
    const db::DemoStation demo = db::PrepareDemoStation(home.Path(), dados.Path(), /*asyncWrites=*/true);
    PreparaArquivoAuxiliarDemo(home.Path());
    TDM outra;
    outra.Pasta = home.Path();
    platform::db::ConnectionSettings s;
    s.database = demo.database;
    outra.Conecta(s);
    outra.sessao.CodEmp = 1;
    outra.sessao.CodCaixa = 1;
    ASSERT_EQ(VerificaEstacaoUnica(outra, "PDV-BALCAO"), "");

    Programa p;
    p.FrmPadraoPafECf = std::make_unique<TFrmPadraoPafECf>();
    p.DM = std::make_unique<TDM>();
    p.ECF = std::make_unique<devices::ecf::TOrviECF>();
    p.Fiscal = std::make_unique<TFiscalECF>(*p.DM, *p.ECF);
    std::string caixa;
    OnNextModal([&](ui::Form& m) {
        auto& d = dynamic_cast<common::TfrmDialog&>(m);
        caixa = d.Men->Caption() + "|" + d.Caption();
        d.Close();
    });
    EXPECT_FALSE(CriaDataModule(p, {}));
    EXPECT_EQ(caixa, "O caixa 1 já está em uso na estação PDV-BALCAO. Cada caixa só pode ser usado por uma "
                     "estação.|MVPDV - Caixa");
}

// From the attach to the sign-in window the start-up reads and checks in one
// transaction: every start marks the database's header page, which a forced
// write the station waits for then carries to disk. And in one connection:
// the one opened as the application started is the one the data module uses.
TEST_F(Partida, DaConexaoAoLoginUmaSoTransacao) {
    // Made afresh for each test, never recovered: without forced writes.
    const db::DemoStation demo = db::PrepareDemoStation(home.Path(), dados.Path(), /*asyncWrites=*/true);
    PreparaArquivoAuxiliarDemo(home.Path());
    std::int64_t antes = 0;
    {
        platform::db::ConnectionSettings s;
        s.database = demo.database;
        platform::db::Database d(s);
        d.Open();
        antes = d.NextTransaction();
    }
    std::int64_t noLogin = -1;
    int conexoes = -1;
    std::string ini;
    OnNextModal([&](ui::Form& f) {
        auto* login = dynamic_cast<TFrmSenha*>(&f);
        ASSERT_NE(login, nullptr) << f.Caption();
        noLogin = DM()->IBDatabaseServer().NextTransaction();
        platform::db::ConnectionSettings s;
        s.database = demo.database;
        platform::db::Database outra(s);
        outra.Open();
        platform::db::TransactionScope scope(outra.DefaultTransaction());
        platform::db::Query q(outra);
        q.SetSQL("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                 "AND MON$SYSTEM_FLAG = 0");
        q.Open();
        conexoes = q.Fields(0).AsInteger();
        q.Close();
        scope.Commit();
        // What the checks read is in place: the company and its printer header.
        EXPECT_EQ(DM()->sessao.RazaoEmp, "MERCADO DEMONSTRAÇÃO LTDA");
        ini = sys::TIniFile(sys::FindFileNoCase(home.Path(), "OrviECF001.ini")).ReadString("Cabecalho", "LIN003");
        login->BtnCancelarClick();
    });
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    EXPECT_EQ(RunMVNFCe(1, argv), 0);
    EXPECT_EQ(noLogin - antes, 1);
    EXPECT_EQ(conexoes, 1);
    EXPECT_EQ(ini.rfind("CNPJ: ", 0), 0u) << ini;
}

// The checks of that one transaction refuse as they did each in its own, in
// their order (the schema before the version), before any sign-in window.
TEST_F(Partida, VerificacoesDaPartidaRecusamNaOrdemAntesDoLogin) {
    struct Caso {
        bool semGatilho, outraVersao;
        int empresa;
        const char* visto;
    };
    const Caso casos[] = {
        {true, true, 1, "O banco de dados precisa ser atualizado: ITENS_CONTA_CLIENTE_COZINHA|MVPDV - Banco"},
        {false, true, 1,
         "Versão do PDV difere da versão do SERVIDOR!\nVersão do PDV: 7.11\nVersão do Servidor: 7.12|MVPDV - Versão"},
        {false, false, 99, "Empresa não cadastrada|MVPDV - Empresa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.visto);
        sys::TempFolder h{"pos-home-recusa"}, d{"pos-dados-recusa"};
        setenv("MV_HOME", h.Path().c_str(), 1);
        setenv("MV_DATA", d.Path().c_str(), 1);
        // Made afresh for each test, never recovered: without forced writes.
        const db::DemoStation demo = db::PrepareDemoStation(h.Path(), d.Path(), /*asyncWrites=*/true);
        PreparaArquivoAuxiliarDemo(h.Path());
        if (c.semGatilho) {
            platform::db::ConnectionSettings s;
            s.database = demo.database;
            platform::db::Database banco(s);
            banco.Open();
            platform::db::TransactionScope scope(banco.DefaultTransaction());
            platform::db::Query q(banco);
            q.SetSQL("DROP TRIGGER ITENS_CONTA_CLIENTE_COZINHA");
            q.ExecSQL();
            scope.Commit();
        }
        if (c.outraVersao) sys::TIniFile(sys::FindFileNoCase(h.Path(), "versao.txt")).WriteString("Controle", "Release", "11");
        sys::TIniFile(sys::FindFileNoCase(h.Path(), "PafEcf.ini"))
            .WriteString("ConfiguracaoLocal", "Empresa", std::to_string(c.empresa));
        std::string visto;
        OnNextModal([&](ui::Form& f) {
            if (auto* login = dynamic_cast<TFrmSenha*>(&f)) {
                visto = "(sign-in window)";
                login->BtnCancelarClick();
            } else if (auto* dlg = dynamic_cast<common::TfrmDialog*>(&f)) {
                visto = dlg->Men->Caption() + "|" + dlg->Caption();
                dlg->Close();
            } else {
                visto = "(" + f.Caption() + ")";
                f.Close();
            }
        });
        char nome[] = "MVNFCe";
        char* argv[] = {nome, nullptr};
        RunMVNFCe(1, argv);
        EXPECT_EQ(visto, c.visto);
    }
}

// The database opens while the program makes its windows; when it cannot be
// opened, the start shows the same error a plain opening shows, where it
// always did: after the configuration and before any sign-in window.
TEST_F(Partida, BancoQueNaoAbreMostraOErroAntesDoLogin) {
    // Made afresh for each test, never recovered: without forced writes.
    db::PrepareDemoStation(home.Path(), dados.Path(), /*asyncWrites=*/true);
    PreparaArquivoAuxiliarDemo(home.Path());
    const std::string ausente = dados.File("nao-existe.fdb");
    sys::TIniFile(sys::FindFileNoCase(home.Path(), "dovuzazodav.ini"))
        .WriteString("ConfiguracaoLocal", "CaminhoBanco", ausente);
    std::string esperado;
    try {
        TDM direto;
        direto.Conecta(Conexao(home.Path()));
    } catch (const std::exception& e) {
        esperado = e.what();
    }
    ASSERT_FALSE(esperado.empty());
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    EXPECT_EQ(RunMVNFCe(1, argv), 1);  // and no modal form (the sign-in) was shown
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Messages().Shown()[0].text, esperado);
}

// The station's database server down: the start says it could not connect, and to what,
// not that a connection ended, and starts nothing.
TEST_F(Partida, ServidorForaDoArDizQueNaoConectouEAQue) {
    db::PrepareDemoStation(home.Path(), dados.Path(), /*asyncWrites=*/true);
    PreparaArquivoAuxiliarDemo(home.Path());
    const std::string banco =
        "127.0.0.1/" + std::to_string(platform::net::testing::FreeLoopbackPort()) + ":" + dados.File("BANCO.GDB");
    sys::TIniFile ini(sys::FindFileNoCase(home.Path(), "dovuzazodav.ini"));
    ini.WriteString("ConfiguracaoLocal", "SERVIDOR", "");
    ini.WriteString("ConfiguracaoLocal", "CaminhoBanco", banco);
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    EXPECT_EQ(RunMVNFCe(1, argv), 1);
    ASSERT_EQ(Messages().Shown().size(), 1u);
    const std::string texto = Messages().Shown()[0].text;
    EXPECT_EQ(texto.rfind("Não foi possível conectar ao banco de dados " + banco + ": ", 0), 0u) << texto;
    EXPECT_EQ(texto.find("foi encerrada"), std::string::npos) << texto;
}

// SERVIDOR and CaminhoBanco read as every program of the station reads them:
// the demo's empty server with its own server inside the path, the
// configuration tool's host in both, a server beside a bare path.
TEST_F(Partida, OBancoDaEstacaoLidoComoOsOutrosProgramas) {
    const struct {
        const char *servidor, *caminho, *nome;
    } casos[] = {
        {"", "localhost/53162:/d/dados/MVDEMO.FDB", "localhost/53162:/d/dados/MVDEMO.FDB"},
        {"srv01", "srv01:C:\\MV\\BANCO.GDB", "srv01:C:\\MV\\BANCO.GDB"},
        {"srv01", "C:\\MV\\BANCO.GDB", "srv01:C:\\MV\\BANCO.GDB"},
        {"", " /d/dados/MVDEMO.FDB ", "/d/dados/MVDEMO.FDB"},
    };
    for (const auto& c : casos) {
        sys::TIniFile ini(sys::FindFileNoCase(home.Path(), "dovuzazodav.ini"));
        ini.WriteString("ConfiguracaoLocal", "SERVIDOR", c.servidor);
        ini.WriteString("ConfiguracaoLocal", "CaminhoBanco", c.caminho);
        EXPECT_EQ(Conexao(home.Path()).database, c.nome) << c.servidor << " | " << c.caminho;
    }
}

TEST_F(Partida, SemArquivoAuxiliarOConfiguradorAbreEOProgramaTermina) {
    std::string titulo;
    OnNextModal([&](ui::Form& f) {
        titulo = f.Caption();
        // Even with the station's file written by then, the run ends with the
        // configurator: no sign-in, no message follows.
        std::ofstream(home.File("config_paf.mvpdv")) << "x";
        f.Close();
    });
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    EXPECT_EQ(RunMVNFCe(1, argv), 0);
    EXPECT_EQ(titulo, "Configurador MVPDV");
    EXPECT_TRUE(Messages().Shown().empty());
}

// A user name without its password signs in at the login form, as a plain start.
TEST_F(Partida, SoOUsuarioNaLinhaDeComandoMostraOLogin) {
    db::PrepareDemoStation(home.Path(), dados.Path(), /*asyncWrites=*/true);
    PreparaArquivoAuxiliarDemo(home.Path());
    bool login = false;
    OnNextModal([&](ui::Form& f) {
        auto* l = dynamic_cast<TFrmSenha*>(&f);
        ASSERT_NE(l, nullptr) << f.Caption();
        login = true;
        l->BtnCancelarClick();
    });
    char nome[] = "MVNFCe", usuario[] = "ADM";
    char* argv[] = {nome, usuario, nullptr};
    EXPECT_EQ(RunMVNFCe(2, argv), 0);
    EXPECT_TRUE(login);
}

// In the program the lookups are scaled to the screen as they are made, as the
// program's other windows; outside it (the other programs) they keep their size.
TEST_F(Partida, ConsultasEscaladasParaATelaAoSeremCriadas) {
    db::PrepareDemoStation(home.Path(), dados.Path(), /*asyncWrites=*/true);
    PreparaArquivoAuxiliarDemo(home.Path());
    // The base and a descendant that builds its own layout: each scaled once.
    const auto tamanho = [] {
        common::TFrmConsNovo c;
        c.DoCreate();
        TDM dm;
        TDMRelatorios rel;
        TFrmConsVendasCaixa v(nullptr, dm, rel);
        return std::make_tuple(c.Width(), c.DBGrid->Width(), v.DBGrid2->Width());
    };
    const auto projetado = tamanho();
    // Measured while the program runs (at its sign-in), then left there.
    std::tuple<int, int, int> noPrograma;
    OnNextModal([&](ui::Form& f) {
        auto& login = dynamic_cast<TFrmSenha&>(f);
        noPrograma = tamanho();
        login.BtnCancelarClick();
    });
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    EXPECT_EQ(RunMVNFCe(1, argv), 0);
    const FatoresTela t = FatoresDaTela();
    ASSERT_NE(t.PW, 100.0);
    const auto escalado = [&](int designado) { return static_cast<int>(std::nearbyint(designado * t.PW / 100)); };
    EXPECT_EQ(std::get<0>(noPrograma), escalado(std::get<0>(projetado)));
    EXPECT_EQ(std::get<1>(noPrograma), escalado(std::get<1>(projetado)));
    EXPECT_EQ(std::get<2>(projetado), 488);  // the totals grid as laid out
    EXPECT_EQ(std::get<2>(noPrograma), escalado(488));
    EXPECT_EQ(tamanho(), projetado);
}

TEST_F(Partida, SegundaCopiaTerminaEmSilencio) {
    sys::SingleInstance primeira(kMutex);
    ASSERT_FALSE(primeira.AlreadyRunning());
    const std::string cmd = std::string("QT_QPA_PLATFORM=offscreen '") + MV_MVNFCE_EXE + "' > '" +
                            home.File("saida.txt") + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    EXPECT_EQ(std::filesystem::file_size(home.File("saida.txt")), 0u);
}

// The NFC-e's status event shows the web-service window while it sends and
// hides it when the component is idle; later statuses show nothing.
class StatusNFCe : public ui::testing::UiTest {};

TEST_F(StatusNFCe, JanelaDoWebServiceSegueOStatusDoComponente) {
    Programa p;
    p.NFCe = std::make_unique<fiscal::nfe::TOrviNFe>();
    p.NFCe->OnStatusChange = [&p] { NFCeStatusChange(p); };
    p.NFCe->SetStatus(fiscal::nfe::stDistDFeInt);
    EXPECT_FALSE(p.frmStatus);
    p.NFCe->SetStatus(fiscal::nfe::stNFeRecepcao);
    ASSERT_TRUE(p.frmStatus);
    EXPECT_TRUE(p.frmStatus->Visible());
    EXPECT_EQ(p.frmStatus->lblStatus->Caption(), "Enviando dados da NFCe...");
    p.NFCe->SetStatus(fiscal::nfe::stNFeInutilizacao);
    EXPECT_EQ(p.frmStatus->lblStatus->Caption(), "Enviando pedido de Inutilização...");
    p.NFCe->SetStatus(fiscal::nfe::stIdle);
    EXPECT_FALSE(p.frmStatus->Visible());
}

}  // namespace
}  // namespace pos
