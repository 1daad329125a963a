// The fiscal menu and the registers-file form, offscreen, on a database
// made from db/ and the PAF folder in a temp folder.
#include "pos/forms/formas_pagamento_forms.h"
#include "pos/forms/menu_fiscal.h"

#include "pos/forms/dav_orcamento.h"
#include "pos/forms/ecf_programacao.h"
#include "pos/forms/escala.h"
#include "pos/forms/main_form.h"
#include "pos/forms/leituras_mf.h"
#include "pos/forms/modulos.h"

#include <common/dialog.h>

#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <devices/ecf/component/ecf.h>
#include <fiscal/paf/ead.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <sstream>

namespace pos {
namespace {

namespace ui = platform::ui;
namespace sys = platform::sys;

// Gives the path for a screenshot: in the folder named by MV_POS_PNG_DIR when that is set and not
// empty, so the pictures can be kept, otherwise in the test's temp folder. Path() is joined
// without a separator, so it has to end in one.
std::string Png(const sys::TempFolder& pasta, const std::string& nome) {
    const char* dir = std::getenv("MV_POS_PNG_DIR");
    return (dir && *dir ? sys::IncludeTrailingPathDelimiter(dir) : pasta.Path()) + nome;
}

// Reads a file as lines without their CR LF. An empty line in the middle is kept, while the final
// line break adds none: "a\r\n\r\nb\r\n" gives "a", "" and "b". A file that cannot be opened gives
// an empty list, so the tests check the size before they index the result.
std::vector<std::string> Linhas(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::vector<std::string> r;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        r.push_back(l);
    }
    return r;
}

// Sets up a station with its own database, folder, printer object and key pair for each test. The
// members depend on their order: tdb and pasta come before dm, which is connected to them in
// SetUp, and fiscal and registros are built from dm and ecf. Destruction runs the other way round,
// so what is referred to outlives what refers to it.
class MenuFiscal_ : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The stream is a temporary, closed at the end of this statement, so the settings are on
        // disk before CarregaConfiguracao reads them two lines below.
        std::ofstream(pasta.File("PafEcf.ini")) << "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=1\n";
        dm.Pasta = pasta.Path();
        dm.config = CarregaConfiguracao(pasta.Path());
        // Set after the load, since assigning dm.config would overwrite it. The generated files
        // then land in paf/ under the temp folder.
        dm.config.PastaPAF = pasta.Path() + "paf/";
        // Notices are recorded instead of shown, so no window has to be answered for them. The
        // first of the three strings, the message, is the one kept for the tests to compare.
        dm.Aviso = [this](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
        dm.Conecta(tdb.Settings());
        dm.sessao.CodEmp = 1;
        dm.sessao.CodCaixa = 1;
        dm.sessao.CodUsu = 1;  // ADM signed in: the main form's rows ask their rights
        // A new key pair is made for each test: the private key goes into ead, which signs, and
        // the public one into publica, with which Assinado verifies.
        fiscal::paf::TOrviEAD chaves;
        chaves.GerarChaves(publica, ead.ChavePrivadaPadrao);
        ecf.SetEAD(&ead);
        // The windows made without arguments find the data module, the printer functions and the
        // registers through this shared record, so it must be filled before the first of them is
        // created.
        MenuFiscal() = {&dm, &fiscal, &registros};
    }
    void TearDown() override {
        // The record holds pointers to members of this fixture; it is emptied here so that none of
        // them is left pointing at a destroyed object when the next test starts.
        MenuFiscal() = {};
        UiTest::TearDown();
    }
    // Runs the commands in order inside one transaction and commits at the end, so that the forms,
    // which read through dm, find the rows. If a command throws, the commit is not reached.
    void Sql(const std::vector<std::string>& comandos) {
        platform::db::Database& db = tdb.Db();
        platform::db::TransactionScope scope(db.DefaultTransaction());
        platform::db::Query q(db);
        for (const std::string& c : comandos) {
            q.SetSQL(c);
            q.ExecSQL();
        }
        scope.Commit();
    }
    // Checks the file's EAD signature with a separate object that gets the public key through its
    // callback and never the private one. A file signed with another key, or changed after
    // signing, does not pass.
    bool Assinado(const std::string& arquivo) {
        fiscal::paf::TOrviEAD v;
        const std::string k = publica;
        v.OnGetChavePublica = [k](std::string& c) { c = k; };
        return v.VerificarEADArquivo(arquivo);
    }

    db::testing::TempDatabase tdb;
    sys::TempFolder pasta{"pos-menu-fiscal"};
    TDM dm;
    devices::ecf::TOrviECF ecf;
    TFiscalECF fiscal{dm, ecf};
    paf::TdmRegistrosdoPaf registros{dm};
    fiscal::paf::TOrviEAD ead;
    std::string publica;
    std::vector<std::string> avisos;
};

TEST_F(MenuFiscal_, ElevenButtonsInOrderAndEscCloses) {
    TFrmMenuFiscal f;
    EXPECT_EQ(f.Caption(), "Menu Fiscal");
    EXPECT_EQ(f.StatusBar1->SimpleText(), "ESC p/Sair");
    const std::vector<std::pair<ui::Button*, std::string>> botoes{
        {f.BtnLX, "LX"},
        {f.BtnLMFC, "LMFC"},
        {f.BtnLMFS, "LMFS"},
        {f.BtnEspelhoMFD, "Arq. MF"},
        {f.BtnArquivoMFD, "Arq. MFD"},
        {f.BtnIdentificacao, "Identificação PAF-ECF"},
        {f.BtnVendasPeriodo, "Vendas do Período"},
        {f.BtnTransfMesa, "Transf. Mesas"},
        {f.BtnProducao, "Tab.Índice Técnico Produção"},
        {f.btnParametros, "Parametros de Configuração"},
        {f.btnRegistrosPafEcf, "Registros do PAF-ECF"}};
    // Starts below zero so that a first button at Top 0 still counts as lower; after that, two
    // buttons at the same height fail as well as two in the wrong order.
    int topo = -1;
    for (const auto& [b, caption] : botoes) {
        EXPECT_EQ(b->Caption(), caption);
        EXPECT_GT(b->Top(), topo) << caption;
        topo = b->Top();
    }
    const std::string png = Png(pasta, "pos-menu-fiscal.png");
    SavePng(f, png);
    // A size floor instead of a comparison with a stored picture: it catches an empty or missing
    // image without depending on fonts.
    EXPECT_GT(std::filesystem::file_size(png), 2000u);
    // Registered before ShowModal, which returns only when the form is closed. The check that
    // Escape closed it therefore has to be made inside the handler.
    OnNextModal([](ui::Form& m) {
        ui::testing::UiTest::PressKey(ui::VK_ESCAPE);
        EXPECT_FALSE(m.Showing());
    });
    f.ShowModal();
}

TEST_F(MenuFiscal_, WithoutAPrinterItsFunctionsDoNothing) {
    // This model number stands for a station without a fiscal printer in these tests; the tests
    // that need printer functions set 1 instead.
    dm.sessao.ModeloECF = 99;
    TFrmMenuFiscal f;
    // A window or box opened by any of them would fail the test.
    for (ui::Button* b : {f.BtnLX, f.BtnEspelhoMFD, f.BtnIdentificacao, f.BtnTransfMesa, f.btnParametros}) b->Click();
    EXPECT_FALSE(sys::FileExists(pasta.Path() + "paf/ArqMF.txt"));
    // The reading forms still open.
    for (ui::Button* b : {f.BtnLMFC, f.BtnLMFS, f.BtnArquivoMFD}) {
        // Declared inside the loop, so each button has to open a window of its own; a flag set by
        // the previous button cannot hide one that opened nothing.
        bool abriu = false;
        OnNextModal([&](ui::Form& m) {
            abriu = true;
            m.Close();
        });
        b->Click();
        EXPECT_TRUE(abriu) << b->Caption();
    }
}

TEST_F(MenuFiscal_, FiscalMemoryFileIsCopiedAndSignedOnce) {
    dm.sessao.ModeloECF = 1;
    sys::ForceDirectories(pasta.Path() + "paf/");
    // Stands in for what the printer would deliver. It is written in binary so that the CR LF
    // reaches the file unchanged on every platform.
    std::ofstream(pasta.Path() + "paf/ArqMF.bin", std::ios::binary) << "memoria fiscal\r\n";
    TFrmMenuFiscal f;
    // The second click finds the text file of the first already there. Two lines are still
    // expected afterwards, one of content and one of signature; appending to the old file or
    // signing it again would give more.
    for (int vez = 0; vez < 2; ++vez) {
        OnNextModal([](ui::Form& m) { m.Close(); });  // "Arquivo Gerado em : ..."
        f.BtnEspelhoMFD->Click();
    }
    const std::vector<std::string> l = Linhas(pasta.Path() + "paf/ArqMF.txt");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], "memoria fiscal");
    EXPECT_TRUE(l[1].starts_with("EAD"));
    EXPECT_TRUE(Assinado(pasta.Path() + "paf/ArqMF.txt"));
}

TEST_F(MenuFiscal_, ProductionTableIsWrittenAndSigned) {
    // The rows are chosen for the layout: a code of two digits and one of seven, and a quantity
    // with and without a thousands separator.
    Sql({"INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (10, 'PIZZA GRANDE')",
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (1234567, 'MASSA')",
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (20, 'FARINHA')",
         "INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (10, 20, 1.5)",
         "INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (1234567, 20, 1234.5)"});
    TFrmMenuFiscal f;
    f.BtnProducao->Click();
    const std::string arquivo = pasta.Path() + "paf/TabelaProducao.TXT";
    // Asserted, not just expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), "Arquivo " + arquivo + " gerado com sucesso!");
    const std::vector<std::string> l = Linhas(arquivo);
    // Codes are filled with zeros to six digits and longer ones are not cut: 10 becomes 000010,
    // 1234567 stays whole. Quantities are right-aligned with three decimals, so 1.5 and 1234.5 end
    // in the same column as 1,500 and 1.234,500. An empty line closes each product.
    const std::vector<std::string> esperado{"000010 PIZZA GRANDE", "   000020      1,500  FARINHA", "",
                                            "1234567 MASSA",       "   000020  1.234,500  FARINHA", ""};
    ASSERT_EQ(l.size(), esperado.size() + 1);
    // The last line is the signature, which changes with the key made in SetUp, so it is left out
    // of the comparison and verified on its own.
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.end() - 1), esperado);
    EXPECT_TRUE(l.back().starts_with("EAD"));
    EXPECT_TRUE(Assinado(arquivo));
}

TEST_F(MenuFiscal_, RegistersFormHandsThePeriodAndTheProductList) {
    // The register needs its database path before a file can be made for it; a register without
    // one is refused with a notice, as MovementByRegisterOneOrEachOnce shows.
    Sql({"UPDATE CAIXA SET CAMINHO_BANCO = 'localhost:/dados/mv.fdb', R01_NUMERO_SERIE = 'BE0123', "
         "R01_DATAHORA_SB = '2025-01-02 10:20:30', R01_CNPJ_USUARIO = '11222333000181' WHERE COD_CAI = 1",
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_BARRA_PRO) VALUES (2701, 'ARROZ', '7896006711117')"});
    TFrmMenuFiscal menu;
    bool viu = false;
    OnNextModal([&](ui::Form& m) {
        // The cast to a reference throws if another kind of window opened, so the test fails here
        // instead of reading the wrong form.
        auto& f = dynamic_cast<TfrmRegistrosDoPafEcf&>(m);
        viu = true;
        EXPECT_EQ(f.Caption(), "Registros do PAF-ECF");
        EXPECT_EQ(f.EdtDataIni->Date(), sys::Date());
        EXPECT_EQ(f.EdtDataFin->Date(), sys::Date());
        EXPECT_EQ(f.StatusBar1->PanelText(0), "ESC p/sair");
        // Takes the place of the product search window: it fills in the bar code, description and
        // product code that a user's choice would leave in the form.
        f.ConsultaProduto = [](TfrmRegistrosDoPafEcf& r) {
            r.COD_PROParcial = "7896006711117";
            r.DescricaoParcial = "ARROZ";
            r.COD_P = 2701;
        };
        f.Button2->Click();  // nothing to delete
        f.Button1->Click();
        f.Button1->Click();  // the same product again
        // Adding the product twice leaves one row. The grid shows the bar code, while ListaParcial
        // hands over the product code, 2701.
        EXPECT_EQ(f.ParcialCount(), 1);
        EXPECT_EQ(f.DBGrid1->Cells(0, 1), "7896006711117");
        EXPECT_EQ(f.ListaParcial(), "2701");
        f.Button3->Click();
        // The name carries the first and the last day of the period. Both are today here, so on 5
        // March 2025 it would be RegistrosPAF0503202505032025.TXT.
        EXPECT_EQ(avisos.back(), "Arquivo " + dm.config.PastaPAF + "RegistrosPAF" +
                                     sys::FormatDateTime("ddmmyyyy", sys::Date()) +
                                     sys::FormatDateTime("ddmmyyyy", sys::Date()) + ".TXT gerado com sucesso");
        // Row 0 of the grid holds the headings, so the first product is row 1. It must be selected
        // before Button2, which deletes the current row.
        f.DBGrid1->SetRow(1);
        f.Button2->Click();
        EXPECT_EQ(f.ParcialCount(), 0);
        // A handler can be registered from inside another one: this answers the box that opens on
        // top of the form still being shown.
        OnNextModal([](ui::Form& box) { box.Close(); });  // "Você precisa selecionar ao menos um produto!"
        f.Button3->Click();
        const std::string png = Png(pasta, "pos-registros-paf.png");
        SavePng(f, png);
        PressKey(ui::VK_ESCAPE);
    });
    menu.btnRegistrosPafEcf->Click();
    // The checks above run only if the form opened. Without this flag, a button that did nothing
    // would pass them all unnoticed.
    EXPECT_TRUE(viu);
    const std::string arquivo = pasta.Path() + "paf/RegistrosPAF" + sys::FormatDateTime("ddmmyyyy", sys::Date()) +
                                sys::FormatDateTime("ddmmyyyy", sys::Date()) + ".TXT";
    ASSERT_TRUE(sys::FileExists(arquivo));
    EXPECT_TRUE(Assinado(arquivo));
}

// "Movimento por ECF" from the fiscal menu: the company's registers listed,
// the station's chosen; one register gives the period's file, all of them one
// file each, named by each printer, none written over another; a register
// without its database path is told and skipped.
TEST_F(MenuFiscal_, MovementByRegisterOneOrEachOnce) {
    // Registers 1 and 2 are complete and share the same identification code, so their files can
    // differ by serial number alone. Register 3 has no database path.
    Sql({"UPDATE CAIXA SET CAMINHO_BANCO = 'localhost:/dados/mv.fdb', R01_NUMERO_SERIE = 'BE0001', "
         "CODIGO_NACIONAL_IDENTIFICACAO = '010101', R01_DATAHORA_SB = '2025-01-02 10:20:30', "
         "R01_CNPJ_USUARIO = '11222333000181' WHERE COD_CAI = 1",
         "INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI, CAMINHO_BANCO, R01_NUMERO_SERIE, CODIGO_NACIONAL_IDENTIFICACAO, "
         "R01_DATAHORA_SB, R01_CNPJ_USUARIO) VALUES (2, 1, 'CAIXA 002', 'localhost:/dados/mv.fdb', 'BE0002', '010101', "
         "'2025-01-02 10:20:30', '11222333000181')",
         "INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI) VALUES (3, 1, 'CAIXA 003')"});
    const std::string hoje = sys::FormatDateTime("ddmmyyyy", sys::Date());
    const std::string paf = pasta.Path() + "paf/";
    TFrmMenuFiscal menu;
    EXPECT_EQ(menu.btnMovimentoPorECF->Caption(), "Movimento por ECF");
    EXPECT_GT(menu.btnMovimentoPorECF->Top(), menu.btnRegistrosPafEcf->Top());
    bool viu = false;
    OnNextModal([&](ui::Form& m) {
        auto& f = dynamic_cast<TFrmMovimentoPorECF&>(m);
        viu = true;
        EXPECT_EQ(f.Caption(), "Movimento por ECF");
        EXPECT_EQ(f.Caixas(), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(f.CmbECF->Text(), "001 - CAIXA 001");
        // BtnGerarClick returns the paths it wrote. With one register chosen, the name is made of
        // the period, here today twice.
        EXPECT_EQ(f.BtnGerarClick(), std::vector<std::string>{paf + "RegistrosPAF" + hoje + hoje + ".TXT"});
        // Drops the notice of the single file, so that the exact comparison below sees just those
        // of the run over all registers.
        avisos.clear();
        f.ChkTodos->SetChecked(true);
        EXPECT_FALSE(f.CmbECF->Enabled());
        const std::vector<std::string> todos = f.BtnGerarClick();
        // With all registers, the name is the identification code, the serial number filled with
        // zeros to 14 characters, and the date: 010101, then 00000000BE0001, then today. The
        // unconfigured third register adds no path to the list.
        EXPECT_EQ(todos, (std::vector<std::string>{paf + "01010100000000BE0001" + hoje + ".TXT",
                                                   paf + "01010100000000BE0002" + hoje + ".TXT"}));
        for (const std::string& a : todos) EXPECT_TRUE(Assinado(a)) << a;
        // The notices come in the order of the register codes, and the refused register does not
        // undo the two files made before it.
        EXPECT_EQ(avisos, (std::vector<std::string>{"Arquivo " + todos[0] + " gerado com sucesso",
                                                    "Arquivo " + todos[1] + " gerado com sucesso",
                                                    "Caixa desejado não configurado"}));
        PressKey(ui::VK_ESCAPE);
    });
    menu.btnMovimentoPorECF->Click();
    EXPECT_TRUE(viu);
}

// The fiscal menu's "Meios de Pagamento" opens the payment-means report's window.
TEST_F(MenuFiscal_, PaymentMeansFromTheMenu) {
    TFrmMenuFiscal menu;
    EXPECT_EQ(menu.btnMeiosPagamento->Caption(), "Meios de Pagamento");
    // Stays empty if no window opens, so the comparison at the end also proves that the button
    // opened one.
    std::string aberta;
    OnNextModal([&](ui::Form& m) {
        aberta = dynamic_cast<fechamento::TFrmMeiosPagamento&>(m).Caption();
        m.Close();
    });
    menu.btnMeiosPagamento->Click();
    EXPECT_EQ(aberta, "Meios de Pagamento");
}

TEST_F(MenuFiscal_, CouponCancellationTakesOnlyTheLastCoupon) {
    TFrmCancelaCupomFiscal f(nullptr, dm, fiscal);
    EXPECT_EQ(f.Caption(), "Cancelamento de Cupom Fiscal");
    EXPECT_EQ(f.StatusBar1->PanelText(1), "F10 Menu Fiscal");
    // Builds a handler that notes a box's caption and message, joined by "|", and closes it. The
    // text is captured by reference, so the string has to outlive the box.
    auto caixa = [](std::string& texto) {
        return [&texto](ui::Form& m) {
            auto& d = dynamic_cast<common::TfrmDialog&>(m);
            texto = d.Caption() + "|" + d.Men->Caption();
            m.Close();
        };
    };
    std::string texto;
    // An empty COO is refused before the printer is asked for anything about the coupon.
    f.EdtCOO->SetText("");
    OnNextModal(caixa(texto));
    f.Button1Click();
    EXPECT_EQ(texto, "Cancelamento de Cupom Fiscal|Digite o COO do Cupom Fiscal");
    // Not the printer's last coupon: told, nothing asked, the form closes.
    f.Show();
    // The form was shown just above so that the final check means something: a form never shown
    // would also report that it is not showing.
    f.EdtCOO->SetText("123");
    OnNextModal(caixa(texto));
    f.Button1Click();
    EXPECT_EQ(texto, "Cancelamento de Cupom Fiscal|Cupom Fiscal não pode ser cancelado");
    EXPECT_FALSE(f.Showing());
}

TEST_F(MenuFiscal_, SalesOfThePeriodWriteTheSintegraFile) {
    TFrmMenuFiscal menu;
    bool viu = false;
    OnNextModal([&](ui::Form& m) {
        auto& f = dynamic_cast<TFrmVendasPeriodo&>(m);
        viu = true;
        EXPECT_EQ(f.Caption(), "Vendas por Período");
        // The first choice, Sintegra, is the default, so this test presses OK without choosing;
        // the EFD test selects index 1.
        EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(f.StatusBar1->SimpleText(), "ESC p/Sair");
        f.BtnOKClick();
        PressKey(ui::VK_ESCAPE);
    });
    menu.BtnVendasPeriodo->Click();
    ASSERT_TRUE(viu);
    ASSERT_FALSE(avisos.empty());
    EXPECT_TRUE(avisos.back().starts_with("Arquivo gerado com sucesso!\r")) << avisos.back();
    // The notice holds the file name after a carriage return. If there were none, find would give
    // npos, and npos + 1 wraps to 0, so the whole notice would be taken as the name.
    const std::string nome = avisos.back().substr(avisos.back().find('\r') + 1);
    // For Sintegra the notice gives a bare name, looked up in the station's folder and not in
    // paf/. The EFD notice gives a path that can be opened as it is.
    const std::vector<std::string> l = Linhas(pasta.File(nome));
    ASSERT_GE(l.size(), 3u);
    EXPECT_TRUE(l.front().starts_with("10"));
    EXPECT_TRUE(l.back().starts_with("EAD"));
    EXPECT_TRUE(Assinado(pasta.File(nome)));
}

// The EFD choice writes the signed EFD ICMS/IPI file of the demo company.
TEST_F(MenuFiscal_, SalesOfThePeriodWriteTheEfdFile) {
    ::db::RunDemoScripts(tdb.Db(), {"demo/0058_contador.sql"});
    TFrmMenuFiscal menu;
    OnNextModal([&](ui::Form& m) {
        auto& f = dynamic_cast<TFrmVendasPeriodo&>(m);
        f.RadioGroup1->SetItemIndex(1);
        f.BtnOKClick();
        PressKey(ui::VK_ESCAPE);
    });
    menu.BtnVendasPeriodo->Click();
    ASSERT_FALSE(avisos.empty());
    ASSERT_TRUE(avisos.back().starts_with("Arquivo gerado com sucesso!\r")) << avisos.back();
    const std::string arquivo = avisos.back().substr(avisos.back().find('\r') + 1);
    const std::vector<std::string> l = Linhas(arquivo);
    ASSERT_GE(l.size(), 3u);
    EXPECT_TRUE(l.front().starts_with("|0000|008|0|")) << l.front();
    bool contador = false;
    // The record may stand anywhere between the opening line and the signature, so the whole file
    // is searched, and one match is enough.
    for (const std::string& s : l) contador = contador || s.starts_with("|0100|MARIA CONTADORA|12345678909|");
    EXPECT_TRUE(contador);
    EXPECT_TRUE(l.back().starts_with("EAD"));
    EXPECT_TRUE(Assinado(arquivo));
}

TEST_F(MenuFiscal_, ReadingRangesAreChecked) {
    std::vector<std::string> textos;
    // Serves all five refusals below. It is registered again before each click, and the messages
    // gather in textos in the order they appear, to be compared together at the end.
    auto caixa = [&](ui::Form& m) {
        textos.push_back(dynamic_cast<common::TfrmDialog&>(m).Men->Caption());
        m.Close();
    };
    TFrmLMFRed red;
    EXPECT_EQ(red.Caption(), "Leitura de MF por Redução");
    OnNextModal(caixa);
    // Both fields are still empty, which is a different refusal from the reversed range 5 to 4
    // that follows.
    red.BtnOkClick();
    red.EdtRedIni->SetText("5");
    red.EdtRedFin->SetText("4");
    OnNextModal(caixa);
    red.BtnOkClick();
    TFrmLMFData data;
    // The final date is left at today, so a start of tomorrow makes the range run backwards.
    data.EdtDataIni->SetDate(sys::Date() + 1);
    OnNextModal(caixa);
    data.BtnOkClick();
    dm.sessao.ModeloECF = 1;
    TFrmLMF lmf;
    lmf.RdgCRZ->SetChecked(true);
    EXPECT_EQ(lmf.LabelTitulo->Caption(), "Intervalo de CRZ");
    // The final counter is left empty, which gives the message to check the numbers. With 6 typed
    // into it the range 7 to 6 is complete but reversed, and gets a message of its own.
    lmf.EdtCRZInicial->SetText("7");
    OnNextModal(caixa);
    lmf.BtnImprimirClick();
    lmf.EdtCRZFinal->SetText("6");
    OnNextModal(caixa);
    lmf.BtnGravarEspelhoClick();
    EXPECT_EQ(lmf.StatusBar1->PanelText(1), "Aguarde...");  // kept when a check failed
    EXPECT_EQ(textos, (std::vector<std::string>{"Digite a Redução Inicial e a Final",
                                                "A redução final não pode ser menor que a inicial",
                                                "A data final não pode ser menor que a data inicial",
                                                "Verifique as Reduções digitadas",
                                                "A Redução Final esta menor que Redução Inicial"}));
    // The mode is kept for the next opening.
    TFrmLMF outra;
    // A new window takes over the mode of the last one, so the state outlives the form. A test
    // that depends on the mode has to set it first.
    EXPECT_TRUE(outra.RdgCRZ->Checked());
    outra.RdgPeriodo->SetChecked(true);
    EXPECT_EQ(outra.LabelTitulo->Caption(), "Período de Data");
}

// Where each reading window puts the focus: on opening, on a change of mode
// and after a refused range, always on the first field of what is shown; the
// MFD file starts on the dates at every opening, the counters emptied.
TEST_F(MenuFiscal_, ReadingWindowsFocusTheirFirstField) {
    // Each case builds, opens and closes its own window, so that one case's form is gone before
    // the next begins.
    struct Caso {
        const char* nome;
        std::function<void()> passos;  // opens one window and checks it
    };
    auto foco = [](ui::Form& f, ui::Control* esperado) {
        EXPECT_EQ(f.ActiveControl(), esperado) << f.Name() << " wants " << esperado->Name();
    };
    auto fecha = [](ui::Form& box) { box.Close(); };
    const Caso casos[] = {
        {"LMF",
         [&] {
             TFrmLMF lmf;
             // Set explicitly, because the mode is remembered between windows and an earlier test
             // may have left it on the counters.
             lmf.RdgPeriodo->SetChecked(true);
             // The focus is checked inside the handler, since it is the opening by ShowModal that
             // places it.
             OnNextModal([&](ui::Form&) {
                 foco(lmf, lmf.EdtDataIni);
                 lmf.RdgCRZ->SetChecked(true);
                 foco(lmf, lmf.EdtCRZInicial);
                 lmf.RdgPeriodo->SetChecked(true);
                 foco(lmf, lmf.EdtDataIni);
                 lmf.Close();
             });
             lmf.ShowModal();
         }},
        {"LMF by counters",
         [&] {
             TFrmLMF lmf;
             lmf.RdgCRZ->SetChecked(true);
             OnNextModal([&](ui::Form&) {
                 foco(lmf, lmf.EdtCRZInicial);
                 lmf.RdgPeriodo->SetChecked(true);  // dates again for the cases after
                 lmf.Close();
             });
             lmf.ShowModal();
         }},
        {"MFD",
         [&] {
             TFrmEspelhoMFD mfd;
             // Choosing the counters and typing one before opening proves that the opening itself
             // puts the dates back and that the old number is gone.
             mfd.RdgCRZ->SetChecked(true);
             mfd.EdtCOOInicial->SetText("12");
             OnNextModal([&](ui::Form&) {
                 EXPECT_TRUE(mfd.RdgPeriodo->Checked());
                 EXPECT_EQ(mfd.LabelTitulo->Caption(), "Período de Data");
                 foco(mfd, mfd.EdtDataIni);
                 mfd.RdgCRZ->SetChecked(true);
                 EXPECT_EQ(mfd.EdtCOOInicial->Text(), "");
                 foco(mfd, mfd.EdtCOOInicial);
                 mfd.Close();
             });
             mfd.ShowModal();
         }},
        {"LMF by reductions",
         [&] {
             TFrmLMFRed red;
             // Values typed before opening must be emptied by it; joining both texts checks the
             // two fields at once.
             red.EdtRedIni->SetText("3");
             red.EdtRedFin->SetText("9");
             OnNextModal([&](ui::Form&) {
                 EXPECT_EQ(red.EdtRedIni->Text() + red.EdtRedFin->Text(), "");
                 foco(red, red.EdtRedIni);
                 red.Close();
             });
             red.ShowModal();
         }},
        {"LMF by dates",
         [&] {
             TFrmLMFData data;
             data.EdtDataFin->SetDate(sys::Date() - 3);
             OnNextModal([&](ui::Form&) {
                 EXPECT_EQ(data.EdtDataFin->Date(), sys::Date());
                 foco(data, data.EdtDataIni);
                 // The start is today, so an end of yesterday is refused. The focus is first moved
                 // to the button, otherwise finding it on the first field afterwards would prove
                 // nothing.
                 data.EdtDataFin->SetDate(sys::Date() - 1);
                 data.BtnOk->SetFocus();
                 OnNextModal(fecha);  // "A data final não pode ser menor que a data inicial"
                 data.BtnOkClick();
                 foco(data, data.EdtDataIni);
                 data.Close();
             });
             data.ShowModal();
         }},
    };
    for (const Caso& c : casos) {
        // Adds the case's name to any failure reported while it runs, as the checks inside the
        // windows are shared.
        SCOPED_TRACE(c.nome);
        c.passos();
    }
}

// Every window of the fiscal menu, of its readings and of the printer's
// programming is made to the station's screen when created: its width is
// the designed one in the screen's proportion to 1024 x 768.
TEST_F(MenuFiscal_, FiscalWindowsAreScaledToTheScreen) {
    const common::FatoresTela t = FatoresDaTela();
    // On a screen 1024 wide the factor would be 100 percent, and a window that was never scaled
    // would pass too.
    ASSERT_NE(t.largura, 1024) << "the test screen must differ from the designed one";
    // Pairs the designed width with a function that creates the window. Creation is put off until
    // the loop because the scaling happens while the window is being made.
    struct Caso {
        int desenhada;
        std::function<std::unique_ptr<ui::Form>()> cria;
    };
    // Turns each lambda into the one function type of the table, its pointer to a particular form
    // becoming a pointer to ui::Form. The windows of the printer's programming and the coupon
    // cancellation get their objects as arguments, so their lambdas capture this.
    auto de = [](auto fabrica) { return std::function<std::unique_ptr<ui::Form>()>(fabrica); };
    const Caso casos[] = {
        {300, de([] { return std::make_unique<TFrmMenuFiscal>(); })},
        {360, de([] { return std::make_unique<TFrmVendasPeriodo>(); })},
        {520, de([] { return std::make_unique<TfrmRegistrosDoPafEcf>(); })},
        {360, de([] { return std::make_unique<TFrmMovimentoPorECF>(); })},
        {360, de([] { return std::make_unique<TFrmLMF>(); })},
        {360, de([] { return std::make_unique<TFrmEspelhoMFD>(); })},
        {380, de([] { return std::make_unique<TFrmLMFRed>(); })},
        {380, de([] { return std::make_unique<TFrmLMFData>(); })},
        {380, de([this] { return std::make_unique<TFrmHorarioVerao>(nullptr, fiscal); })},
        {400, de([this] { return std::make_unique<TFrmAliquota>(nullptr, fiscal); })},
        {400, de([this] { return std::make_unique<TFrmProgramaRelGerencial>(nullptr, fiscal); })},
        {320, de([this] { return std::make_unique<TFrmCancelaCupomFiscal>(nullptr, dm, fiscal); })},
    };
    for (const Caso& c : casos) {
        const std::unique_ptr<ui::Form> f = c.cria();
        // PW is a percentage: at 125, a window designed 300 wide becomes 375. One pixel is allowed
        // for rounding.
        EXPECT_NEAR(f->Width(), c.desenhada * t.PW / 100, 1.0) << f->Name();
        // The window must be centred by its scaled width: 375 on a screen of 1280 gives a Left of
        // 452. Centring before scaling would give another value.
        EXPECT_EQ(f->Left(), (t.largura - f->Width()) / 2) << f->Name();
    }
}

TEST_F(MenuFiscal_, MfdFileOnAPrinterWithoutDetailMemory) {
    dm.sessao.ModeloECF = 1;
    // The printer model is known but has no detail memory, which is a different case from having
    // no printer at all.
    dm.sessao.EcfMFD = false;
    TFrmEspelhoMFD f;
    std::vector<std::string> textos;
    // Two handlers are queued before the single click, because it brings up two boxes one after
    // the other: the refusal and then the closing message.
    for (int i = 0; i < 2; ++i)
        OnNextModal([&](ui::Form& m) {
            textos.push_back(dynamic_cast<common::TfrmDialog&>(m).Men->Caption());
            m.Close();
        });
    f.BtnGravarEspelhoClick();
    EXPECT_EQ(textos, (std::vector<std::string>{"Função não Suportada pelo Modelo de ECF utilizado", "Processo Concluído"}));
    EXPECT_FALSE(sys::FileExists(pasta.Path() + "paf/MFD_DATA.txt"));
}

TEST_F(MenuFiscal_, BudgetFromTheMainFormsRow) {
    // A budget needs a customer, a seller and a type of sale before it can be saved, and the
    // product brings a price and a bar code for the two ways of entering it.
    Sql({"INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI) VALUES (1, 'F', 'CONSUMIDOR FINAL')",
         "INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (1, 'CAIXA', 'S')",
         "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV) VALUES (1, 'A VISTA', 'V')",
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, VALOR_PRO, CODIGO_BARRA_PRO, ATIVO_PRO) VALUES (2702, 'REFRI', "
         "'REFRI', 4.5, '7891234567895', 'S')"});
    dm.sessao.ModeloECF = 99;
    TFrmPadraoPafECf principal;
    principal.Liga(&dm, &fiscal, nullptr);
    bool viu = false;
    OnNextModal([&](ui::Form& m) {
        auto& f = dynamic_cast<TFrmDavOrcamento&>(m);
        viu = true;
        EXPECT_EQ(f.Caption(), "DAV [Orçamento]");
        f.EdtCodcli->SetText("1");
        f.EdtCodVend->SetText("1");
        f.EdtCodTPV->SetText("1");
        // The budget has to be saved before items can be added; saving also gives it the number of
        // ten characters checked next.
        ASSERT_TRUE(f.BtnGravarClick());
        EXPECT_EQ(f.EdtSequencia->Text().size(), 10u);
        f.EdtCodPro->SetText("2702");
        f.EdtQuant->SetText("2");
        ASSERT_TRUE(f.GravaItem());
        // Two units at 4.50 give 9,00. The third, entered by bar code, is added to that total and
        // makes 13,50.
        EXPECT_EQ(f.EdtTotalLiq->Caption(), "9,00");
        // By its bar code too, as the pre-sale takes it.
        f.EdtCodPro->SetText("7891234567895");
        f.EdtQuant->SetText("1");
        ASSERT_TRUE(f.GravaItem());
        EXPECT_EQ(f.EdtTotalLiq->Caption(), "13,50");
        // Leaving with the budget open is refused.
        OnNextModal([](ui::Form& box) {
            EXPECT_EQ(dynamic_cast<common::TfrmDialog&>(box).Men->Caption(), "Orçamento Aberto");
            box.Close();
        });
        f.BotaoSair->Click();
        EXPECT_TRUE(f.Showing());
        // F5 closes the budget, after which the same button that was refused leaves the form. No
        // box is expected this time, so no handler is registered.
        PressKey(ui::VK_F5);
        EXPECT_FALSE(f.Aberto());
        f.BotaoSair->Click();
    });
    principal.M012->Click();
    EXPECT_TRUE(viu);
    platform::db::Database& db = tdb.Db();
    // Read straight from the database after the form has closed, to see what was stored and not
    // what the form displayed.
    platform::db::TransactionScope scope(db.DefaultTransaction());
    platform::db::Query q(db);
    q.SetSQL("SELECT TOTAL, STATUS, COO FROM ORCAMENTO");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("TOTAL").AsCurrency(), Currency::FromString("13,5"));
    // Closing with F5 leaves the status at 0, and the consult below still lists the budget among
    // the open ones. The empty COO shows that no fiscal coupon has been tied to it.
    EXPECT_EQ(q.FieldByName("STATUS").AsInteger(), 0);
    EXPECT_TRUE(q.FieldByName("COO").IsNull());
    q.Close();
    // Ends this reading transaction before the consult window opens its own queries.
    scope.Commit();

    // The consult lists it; without a fiscal printer "Imprimir DAV" is the A5
    // report, whose template this folder lacks: said, and nothing marked.
    bool consultou = false;
    OnNextModal([&](ui::Form& m) {
        auto& c = dynamic_cast<TFrmConsOrcamento&>(m);
        consultou = true;
        EXPECT_EQ(c.Caption(), "Consulta de Orçamento");
        c.ComboCons->SetItemIndex(2);  // the open budgets
        c.ComboConsChange();
        c.BtnOkClick();
        // The headings count as a row, so 2 means exactly one budget. It is asserted because the
        // cells of row 1 are read next.
        ASSERT_EQ(c.Grade->RowCount(), 2);
        EXPECT_EQ(c.Grade->Cells(4, 1), "CONSUMIDOR FINAL");
        EXPECT_EQ(c.Grade->Cells(3, 1), "R$ 13,50");
        std::string erro;
        OnNextModal([&](ui::Form& box) {
            erro = dynamic_cast<common::TfrmDialog&>(box).Men->Caption();
            box.Close();
        });
        c.Button1Click();
        // Looks for the template's name inside the message, so the wording around it may change
        // without breaking the test.
        EXPECT_NE(erro.find("RelatorioDAV"), std::string::npos) << erro;
        EXPECT_EQ(c.Grade->RowCount(), 2);
        PressKey(ui::VK_ESCAPE);
    });
    principal.M013->Click();
    EXPECT_TRUE(consultou);
}

TEST_F(MenuFiscal_, ReportNameHasAtMostFifteenCharacters) {
    TFrmProgramaRelGerencial f(nullptr, fiscal);
    EXPECT_EQ(f.Caption(), "Programar Relatório Gerencial");
    // The form must be showing before its fields can take the focus and the typed keys.
    f.Show();
    Focus(*f.EdtDescricao);
    // Typed key by key, since the limit applies to what the user enters. The text has 18
    // characters and the last three are refused.
    Type("RELATORIO DE CAIXA");
    EXPECT_EQ(f.EdtDescricao->Text(), "RELATORIO DE CA");
    Focus(*f.EdtIndice);
    // Letters are dropped and do not count towards the length: of a1b23 the digits 1 and 2 are
    // taken, and the 3 no longer fits in the two places.
    Type("a1b23");
    EXPECT_EQ(f.EdtIndice->Text(), "12");
    f.Close();
}

}  // namespace
}  // namespace pos
