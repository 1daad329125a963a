// The stock adjustment, its lookup and the recalculation on screen.
#include <backoffice/stock/inventario_forms.h>
#include <backoffice/stock/movimentos_forms.h>

#include <backoffice/reports/relatorio.h>

#include "../../products/tests/registros_fixture.h"
#include "../../purchases/tests/consulta_simulada.h"
#include "movimentos_fixture.h"

#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace ui = platform::ui;
namespace s = backoffice::stock;

// Puts the stock records into the database of the form fixture, so the tests here share its
// messages, keyboard helpers and home folder.
class FormsEstoque : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        // The base goes first, since the seed writes into the database that the base provides.
        RegistrosTest::SetUp();
        s::testing::SemeiaCadastros(tdb.Db());
    }
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        // Pictures go to the folder named by the environment variable, or to the test's own home
        // when it is not set. The c_str() pointer is copied within this expression, so it need not
        // live longer.
        return std::string(dir ? dir : home.Path().c_str()) + "/" + nome;
    }
    s::ContextoMovimento ctx{1, 1};  // user 1 of the demo: company 1 only
};

// Follows one adjustment from an empty header to three stored lines. The header must be saved
// before the lines panel opens, and the stock at location 2 is checked at the end as the sum of
// all the lines.
TEST_F(FormsEstoque, AdjustmentSavesItsHeaderThenTakesLinesAndTheCollectorFile) {
    s::TFrmAcertoEstoque f(nullptr, tdb.Db(), ctx);
    f.SetTag(0);
    f.Show();
    ASSERT_TRUE(f.PanelCab->Enabled());
    EXPECT_FALSE(f.PanelItens->Enabled());
    f.BtnGravarClick();
    EXPECT_EQ(Messages().Last().text, "Digite o Motivo do Acerto");
    // Reason 9 is not among the seeded ones. Setting the text does not stand for leaving the
    // field, so the exit handler is called by hand to look the code up.
    f.EdtCodMot->SetText("9");
    f.EdtCodMotExit();
    EXPECT_EQ(Messages().Last().text, "Motivo de Acerto não Cadastrado");
    f.EdtCodMot->SetText("1");
    f.EdtCodMotExit();
    EXPECT_EQ(f.EdtNomeMot->Text(), "CONTAGEM");
    f.EdtCodLocal->SetText("2");
    f.EdtCodLocalExit();
    EXPECT_EQ(f.EdtNomeLocal->Text(), "DEPOSITO");
    f.MemoOBS->SetText("contagem de fevereiro");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(f.cod_ace->Text(), "1");
    EXPECT_TRUE(f.PanelItens->Enabled());
    // Once the header has its number, neither saving again nor cancelling is accepted; each
    // answers with its own message.
    f.BtnGravarClick();
    EXPECT_EQ(Messages().Last().text, "Acerto já gravado");
    f.BtnCancelarClick();
    EXPECT_EQ(Messages().Last().text, "Acerto já foi gravado");

    // A typed line by barcode, with the entry factor, and one by code.
    f.EdtCodPro->SetText("7891234567895");
    // Leaving the field swaps the barcode for the product's code and loads its entry factor, 12.
    f.EdtCodProExit();
    EXPECT_EQ(f.EdtCodPro->Text(), "6");
    EXPECT_DOUBLE_EQ(f.QuantEnt->Value(), 12);
    f.EdtQuant->SetValue(2);
    // With the factor ticked the typed quantity is in entry units: 2 x 12 = 24, which is what the
    // grid shows below.
    f.CheckFator->SetChecked(true);
    f.EdtDataValidade->SetText("31/12/2026");
    f.BtnGravaClick();
    f.EdtCodPro->SetText("1");
    f.EdtCodProExit();
    // A zero quantity is turned down and the product stays in the field, so the next save needs
    // only a new quantity.
    f.EdtQuant->SetValue(0);
    f.BtnGravaClick();
    EXPECT_EQ(Messages().Last().text, "Digite a quantidade");
    f.EdtQuant->SetValue(3.5);
    // Unticked, so 3.5 is stored as typed and not multiplied.
    f.CheckFator->SetChecked(false);
    f.BtnGravaClick();
    EXPECT_EQ(f.DBGrid1->RowCount(), 2);
    EXPECT_EQ(f.DBGrid1->CellText(3, 0), "24,000");
    // The expiry date typed with the line ends up on the product's own record.
    EXPECT_EQ(Um("SELECT DATA_VALIDADE FROM PRODUTO WHERE COD_PRO = 6"), "31/12/2026");
    SavePng(f, Png("acerto_estoque.png"));

    // The collector file: the skipped lines are named, the read one is stored.
    const std::string arquivo = home.Path() + "/coletor.txt";
    // The first barcode has an extra leading zero and must still find product 6, whose barcode is
    // 7891234567895. The second belongs to no product, so it is reported with its line number
    // while the first is imported.
    std::ofstream(arquivo) << "07891234567895,2.5\r\n9999999999999,1\r\n";
    // The file choice and the answer are queued before the click, because the handler asks for
    // both while it runs.
    OnNextFileDialog(arquivo);
    Messages().Answer(ui::IDYES);
    f.BtnColetorClick();
    EXPECT_EQ(Messages().Last().text, "Linhas não importadas: 1\rLinha 2: 9999999999999,1 (produto não cadastrado)");
    EXPECT_EQ(f.DBGrid1->RowCount(), 3);
    // 24 typed with the factor, 3.5 typed without it and 2.5 from the file make 30.
    EXPECT_EQ(Um("SELECT CAST(SUM(ESTOQUE) AS VARCHAR(20)) FROM ESTOQUE WHERE CODIGO_LOCAL_ESTOQUE = 2"), "30.000");
    f.Close();
}

TEST_F(FormsEstoque, LookupOpensOnlyTheSignedInCompanysAdjustments) {
    Sql("INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2)");  // "Todas as Empresas": both of the user's
    Sql("INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, 1, CURRENT_DATE, 2, 1)");
    Sql("INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE, OBSERVACAO) VALUES (2, 2, CURRENT_DATE, 1, 2, 'X')");
    // Stays null until the lookup calls the factory, which lets the test see whether an adjustment
    // form was opened at all.
    s::TFrmAcertoEstoque* aberto = nullptr;
    s::TFrmConsAcertoEstoque c(nullptr, tdb.Db(), ctx);
    // With Tag 1 the lookup opens the chosen adjustment in a form from criaAcerto; with Tag 0, as
    // in the next test, it hands the choice to origem.
    c.SetTag(1);
    c.criaAcerto = [&] { return aberto = new s::TFrmAcertoEstoque(nullptr, tdb.Db(), ctx); };
    c.Show();
    // Without "all companies" ticked, only the adjustment of company 1 is listed.
    c.BtnOKClick();
    EXPECT_EQ(c.DBGrid1->RowCount(), 1);
    c.CheckTodas->SetChecked(true);
    c.BtnOKClick();
    ASSERT_EQ(c.DBGrid1->RowCount(), 2);
    // Row 0 is adjustment 1, of company 2: it may be listed but not opened while company 1 is
    // signed in.
    c.DBGrid1->SelectRow(0);
    c.BtnLocalizarClick();
    EXPECT_EQ(Messages().Last().text, "Você está logado na empresa 1\rEste Acerto de Estoque pertence à empresa 2");
    EXPECT_EQ(aberto, nullptr);
    c.DBGrid1->SelectRow(1);
    c.BtnLocalizarClick();
    ASSERT_NE(aberto, nullptr);
    EXPECT_EQ(aberto->cod_ace->Text(), "2");
    EXPECT_EQ(aberto->EdtNomeMot->Text(), "QUEBRA");
    EXPECT_EQ(aberto->EdtNomeLocal->Text(), "DEPOSITO");
    EXPECT_TRUE(aberto->BtnAlterar->Enabled());
    aberto->Close();
    // The factory makes the form without an owner, so the test deletes it after closing.
    delete aberto;
}

TEST_F(FormsEstoque, LookupByCodeChoosesOnDoubleClickAndRemembersTheKind) {
    Sql("INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, 1, CURRENT_DATE, 1, 1)");
    Sql("INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (2, 2, CURRENT_DATE, 1, 2)");
    s::TFrmAcertoEstoque origem(nullptr, tdb.Db(), ctx);
    origem.Show();
    s::TFrmConsAcertoEstoque c(nullptr, tdb.Db(), ctx);
    c.SetTag(0);
    c.origem = &origem;
    c.Show();
    // The lookup starts on kind 1, by date, where the code field is hidden; kind 0 shows it.
    EXPECT_EQ(c.ComboCons->ItemIndex(), 1);
    EXPECT_FALSE(c.EdtCodigo->Visible());
    c.ComboCons->SetItemIndex(0);
    // The change handler is called by hand after the index is set, and it is what switches the
    // visible fields.
    c.ComboConsChange();
    EXPECT_TRUE(c.EdtCodigo->Visible());
    c.EdtCodigo->SetText("2");
    c.BtnOK->Click();
    ASSERT_EQ(c.DBGrid1->RowCount(), 1);
    // Fires the grid's event directly, with the grid itself as sender, as a double click on the
    // only row would.
    c.DBGrid1->OnDblClick(*c.DBGrid1);
    EXPECT_EQ(origem.cod_ace->Text(), "2");
    EXPECT_EQ(origem.EdtNomeLocal->Text(), "DEPOSITO");
    // The chosen kind is written to an ini file in the test's home, under the form and combo
    // names, so a later opening can start from it.
    EXPECT_EQ(platform::sys::TIniFile(home.File("dovuzazodav.ini")).ReadString("PosicaoCombobox", "FrmConsAcertoEstoque.ComboCons"), "0");
    origem.Close();
}

TEST_F(FormsEstoque, RecalculationAsksItsRightAndReportsTheEnd) {
    // A balance of 5 with no movement behind it: a true recalculation must bring it to zero.
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 1, 5)");
    s::TFrmRecEstoque f(nullptr, tdb.Db(), ctx);
    f.Show();
    f.BtnOKClick();
    EXPECT_EQ(Messages().Last().text, "Verifique o Campos obrigatórios");
    f.EdtCodLocal->SetText("1");
    f.EdtCodLocalExit();
    f.EdtCodSetor->SetText("1");
    f.EdtCodSetorExit();
    EXPECT_EQ(f.EdtNomeSetor->Text(), "GERAL");
    SavePng(f, Png("recalculo_estoque.png"));
    // Denies only the alter right, "A", of the recalculation and grants the rest, so the message
    // below can come from no other check.
    common::DefineVerificaAcesso([](std::string_view funcao, std::string_view tipo) {
        return !(funcao == s::kFuncaoRecalculo && tipo == "A");
    });
    f.BtnOKClick();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    // The balance is still 5, so the right is checked before anything is written.
    EXPECT_EQ(Um("SELECT CAST(ESTOQUE AS VARCHAR(20)) FROM ESTOQUE WHERE COD_PRO = 1"), "5.000");
    // The access check is set through a free function and not on the form, so the refusal would
    // stay in force if it were not replaced here.
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    f.BtnOKClick();
    EXPECT_EQ(Messages().Last().text, "Processo concluído");
    EXPECT_EQ(Um("SELECT CAST(ESTOQUE AS VARCHAR(20)) FROM ESTOQUE WHERE COD_PRO = 1"), "0.000");
    // No exit handler is called this time; the click reads the code from the field itself.
    f.EdtCodSetor->SetText("3");
    f.BtnOKClick();
    EXPECT_EQ(Messages().Last().text, "Setor de Estoque sem data de início do estoque");
    f.Close();
}

TEST_F(FormsEstoque, InventoryIsGeneratedListedPrintedAndDeletedUnderItsRights) {
    // Product 1 gets a unit, a tax group, a cost and a stock of 3 before the inventory is
    // generated; those 3 are the quantity expected in its line.
    Sql("INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')");
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (1, 'TRIBUTADO', 'I', 18)");
    Sql("UPDATE PRODUTO SET ICMS_CF_EST = 1, CODIGO_UNIDADE_SAIDA = 1, PRECO_CUSTO = 2, ISENTO_PIS_COFINS_PRO = 'N' WHERE COD_PRO = 1");
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 1, 3)");
    s::TFrmGeraInventario g(nullptr, tdb.Db(), ctx);
    g.Show();
    // Refuses the generating function whatever the kind of access asked, and the count below shows
    // that no inventory header was left behind.
    common::DefineVerificaAcesso([](std::string_view funcao, std::string_view) { return funcao != s::kFuncaoGeraInventario; });
    g.Button1Click();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM INVENTARIO_ESTOQUE"), "0");
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    g.Button1Click();
    EXPECT_EQ(g.SB->SimpleText(), "Concluído");
    EXPECT_EQ(Um("SELECT CAST(QUANT AS VARCHAR(20)) FROM ITENS_INVENTARIO_ESTOQUE WHERE COD_PRO = 1"), "3.000");
    g.Close();

    std::vector<std::string> titulos;
    // Takes the place of showing reports: each prepared report is noted as title and page count,
    // such as "TITLE/1", so the test can check what would be printed.
    backoffice::reports::DefineApresentacao(
        [&](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string& t) {
            titulos.push_back(t + "/" + std::to_string(p.pages.size()));
        });
    s::TFrmRelInventario r(nullptr, tdb.Db(), ctx, "MERCADO MODELO");
    r.Show();
    r.BtnOKClick();
    ASSERT_EQ(r.DBGrid1->RowCount(), 1);
    // Printing asks whether to group, and the answer picks the report: yes gives the register
    // book, no gives the list of the day.
    Messages().Answer(ui::IDYES);  // grouped
    r.BtnImpClick();
    EXPECT_EQ(titulos, std::vector<std::string>{"LIVRO REGISTRO DE INVENTÁRIO - RI - MODELO P7/1"});
    r.CheckPrecoVenda->SetChecked(true);
    Messages().Answer(ui::IDNO);
    r.BtnImpClick();
    // The inventory was generated in this same test, so the title carries today's date.
    const std::string dia = "Inventário de Estoque no dia: " + platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
    EXPECT_EQ(titulos.back(), dia + "/1");
    r.CheckResumoPisCofins->SetChecked(true);
    r.BtnImpClick();
    // Three clicks give three reports, so the tax summary is printed as a single report and not on
    // top of another one.
    EXPECT_EQ(titulos.size(), 3u);
    EXPECT_EQ(titulos.back(), dia + "/1");
    Messages().Answer(ui::IDYES);
    // Deleting takes the inventory off the grid and its lines out of their table too.
    r.BtnExcluirClick();
    EXPECT_EQ(r.DBGrid1->RowCount(), 0);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_INVENTARIO_ESTOQUE"), "0");
    // The function set above holds a reference to titulos, which ends with this test, so it is
    // taken out before returning.
    backoffice::reports::DefineApresentacao({});
    r.Close();
}

TEST_F(FormsEstoque, TransferRefusesOneLocationAndMovesTheStockLineByLine) {
    // The form takes its starting locations from the company's parameters. Both are 2 here, so
    // saving it untouched meets the check for equal locations.
    Sql("UPDATE PARAMETROS SET DEFAULT_LOCAL_ORIGEM = 2, DEFAULT_LOCAL_DESTINO = 2 WHERE COD_EMP = 1");
    s::TFrmTransfLocaisEstoque f(nullptr, tdb.Db(), ctx);
    f.SetTag(0);
    f.Show();
    EXPECT_EQ(f.EdtNomeOrigem->Text(), "DEPOSITO");
    ASSERT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Local de Estoque de Origem igual o de Destino");
    // The refusal comes before the header is written.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TRANSFERENCIA_LOCAL_ESTOQUE"), "0");
    f.EdtCodDestino->SetText("1");
    ASSERT_TRUE(f.BtnGravarClick());
    f.EdtCodPro->SetText("1");
    f.EdtCodProExit();
    EXPECT_EQ(f.EdtNomePro->Text(), "PRODUTO 1");
    f.EdtQuant->SetValue(0);
    f.BtnGravaClick();
    EXPECT_EQ(Messages().Last().text, "Digite a quantidade");
    f.EdtQuant->SetValue(4);
    f.BtnGravaClick();
    EXPECT_EQ(f.DBGrid1->RowCount(), 1);
    f.EdtCodPro->SetText("1");
    f.EdtCodProExit();
    // No stock existed before, so moving 4 from location 2 to location 1 leaves -4 at the origin
    // and 4 at the destination; a negative balance is accepted.
    EXPECT_DOUBLE_EQ(f.EdtEstoqueOrigem->Value(), -4);
    EXPECT_DOUBLE_EQ(f.EdtEstoqueDestino->Value(), 4);
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_TRANSF_LOCAIS_ESTOQUE"), "0");
    // The sum alone proves nothing, as -4 and 4 already add up to zero before the deletion; the
    // maximum of zero shows that both balances went back.
    EXPECT_EQ(Um("SELECT CAST(SUM(ESTOQUE) AS VARCHAR(20)) || '/' || CAST(MAX(ESTOQUE) AS VARCHAR(20)) FROM ESTOQUE"),
              "0.000/0.000");
    f.Close();
}

// F2 in a code field opens its lookup and takes the choice as if typed, F3
// its register; each form with the Tags its openers hand back under.
TEST_F(FormsEstoque, F2AndF3OnTheCodeFieldsOpenTheirLookupsAndRegisters) {
    // Stands in for the lookups and registers: it notes the name and Tag of each form asked for
    // and hands back the code in escolha. The forms live in inner blocks, so they are gone before
    // it is.
    backoffice::testing::ConsultaSimulada consulta;
    ctx.abreForm = [&consulta](const std::string& c, int t) { consulta(c, t); };
    using Aberto = std::pair<std::string, int>;
    const auto f2 = [&](ui::Control& campo, const char* codigo, Aberto esperado) {
        Focus(campo);
        // The choice is set before the key is pressed, because the lookup hands it back during the
        // key press.
        consulta.escolha = {codigo, "", {}};
        PressKey(ui::VK_F2);
        EXPECT_EQ(consulta.Ultimo(), esperado);
    };
    const auto f3 = [&](ui::Control& campo, Aberto esperado) {
        Focus(campo);
        // An empty expected name means that F3 must open nothing. The last opening would still be
        // an older one, so the number of openings is compared instead.
        const auto n = consulta.abertos.size();
        PressKey(ui::VK_F3);
        if (esperado.first.empty()) {
            EXPECT_EQ(consulta.abertos.size(), n);
        } else {
            EXPECT_EQ(consulta.Ultimo(), esperado);
        }
    };
    {
        s::TFrmAcertoEstoque f(nullptr, tdb.Db(), ctx);
        f.SetTag(0);
        f.Show();
        f2(*f.EdtCodMot, "1", {"TFrmConsMotivo", 2});
        EXPECT_EQ(f.EdtNomeMot->Text(), "CONTAGEM");
        f3(*f.EdtCodMot, {"TFrmCadMotivo", 0});
        f2(*f.EdtCodLocal, "2", {"TFrmConsLocaisEstoque", 2});
        EXPECT_EQ(f.EdtNomeLocal->Text(), "DEPOSITO");
        f3(*f.EdtCodLocal, {});
        // The buttons beside them: the location's register only by its button.
        f.BtnCadLocal->Click();
        EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmCadLocaisEstoque", 0}));
        // The last choice was location 2; it goes back to 1 so that the button finds reason 1 and
        // not "QUEBRA".
        consulta.escolha = {"1", "", {}};
        f.BtnConsMot->Click();
        EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmConsMotivo", 2}));
        EXPECT_EQ(f.EdtNomeMot->Text(), "CONTAGEM");
        f.BtnCadMot->Click();
        EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmCadMotivo", 0}));
        // The product field belongs to the lines, so the header is saved before F2 is tried there.
        ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
        f2(*f.EdtCodPro, "6", {"TFrmConsProd", 4});
        EXPECT_EQ(f.EdtCodPro->Text(), "6");
        EXPECT_DOUBLE_EQ(f.QuantEnt->Value(), 12);
        EXPECT_TRUE(f.EdtQuant->Focused());
        f3(*f.EdtCodPro, {"TFrmCadProduto", 0});
        f.Close();
    }
    {
        s::TFrmTransfLocaisEstoque f(nullptr, tdb.Db(), ctx);
        f.SetTag(0);
        f.Show();
        // Origin and destination share one lookup form, and the Tags 7 and 8 tell which field the
        // choice goes back to. Focus then moves on as it does after typing.
        f2(*f.EdtCodOrigem, "2", {"TFrmConsLocaisEstoque", 7});
        EXPECT_EQ(f.EdtNomeOrigem->Text(), "DEPOSITO");
        EXPECT_TRUE(f.EdtCodDestino->Focused());
        f2(*f.EdtCodDestino, "1", {"TFrmConsLocaisEstoque", 8});
        ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
        f2(*f.EdtCodPro, "1", {"TFrmConsProd", 32});
        EXPECT_EQ(f.EdtNomePro->Text(), "PRODUTO 1");
        EXPECT_TRUE(f.EdtQuant->Focused());
        f3(*f.EdtCodPro, {"TFrmCadProduto", 0});
        f.Close();
    }
    {
        s::TFrmRegistroProducao f(nullptr, tdb.Db(), ctx);
        f.SetTag(0);
        f.Show();
        // Production opens the same location lookup under Tag 5, and the product lookup under 99.
        f2(*f.EdtCodLocal, "1", {"TFrmConsLocaisEstoque", 5});
        ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
        f2(*f.EdtCodPro, "1", {"TFrmConsProd", 99});
        EXPECT_EQ(f.EdtNomePro->Text(), "PRODUTO 1");
        f3(*f.EdtCodPro, {"TFrmCadProduto", 0});
        f.Close();
    }
    {
        s::TFrmRecEstoque f(nullptr, tdb.Db(), ctx);
        f.Show();
        // The recalculation has no header to save: location and sector are its only codes, under
        // Tags 6 and 4.
        f2(*f.EdtCodLocal, "2", {"TFrmConsLocaisEstoque", 6});
        EXPECT_EQ(f.EdtNomeLocal->Text(), "DEPOSITO");
        EXPECT_TRUE(f.EdtCodSetor->Focused());
        f2(*f.EdtCodSetor, "1", {"TFrmConsSetorEstoque", 4});
        EXPECT_EQ(f.EdtNomeSetor->Text(), "GERAL");
        f.Close();
    }
}

// Production raises the stock of what is made and lowers that of its components. Altering the
// record changes only its date, and deleting it undoes both movements.
TEST_F(FormsEstoque, ProductionAddsTheProductTakesItsComponentsAndAltersOnlyTheDate) {
    s::TFrmRegistroProducao f(nullptr, tdb.Db(), ctx);
    f.SetTag(0);
    f.Show();
    f.EdtCodLocal->SetText("1");
    // The location is the only field typed for the header; the date is left as the form gives it.
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(f.EdtCodigo->Text(), "1");
    f.BtnGravarClick();
    EXPECT_EQ(Messages().Last().text, "Registro gravado");
    f.EdtCodPro->SetText("2");
    f.EdtCodProExit();
    f.EdtQuant->SetValue(4);
    f.BtnGravaClick();
    EXPECT_EQ(f.DBGrid1->RowCount(), 1);
    // 4 of product 2 made of 0,5 of product 3 each.
    EXPECT_EQ(Um("SELECT LIST(COD_PRO || '=' || CAST(ESTOQUE AS VARCHAR(20)), ' ') FROM ESTOQUE"), "2=4.000 3=-2.000");
    f.BtnAlterarClick();
    // The location is locked when altering, since the stock of the saved lines was moved there.
    EXPECT_FALSE(f.EdtCodLocal->Enabled());
    f.EdtData->SetDate(platform::sys::EncodeDate(2026, 3, 1));
    ASSERT_TRUE(f.BtnGravarClick());
    // Joining the date with "||" makes the database turn it into text, so it reads year first,
    // unlike the date read as a field in the adjustment test.
    EXPECT_EQ(Um("SELECT DATA || '/' || CODIGO_LOCAL_ESTOQUE FROM REGISTRO_PRODUCAO"), "2026-03-01/1");
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_REGISTRO_PRODUCAO"), "0");
    // The balance rows of products 2 and 3 remain, both at zero; deleting the production does not
    // remove them.
    EXPECT_EQ(Um("SELECT LIST(CAST(ESTOQUE AS VARCHAR(20)), ' ') FROM ESTOQUE"), "0.000 0.000");
    f.Close();
}

// Over more than a page, each day tied across many codes out of step with the
// days: the lookup by date reads only its first page, the keys walk every
// adjustment of the company's period in date then code order.
TEST_F(FormsEstoque, LookupByDateShowsItsFirstPageAndKeysGiveThePeriodInOrder) {
    constexpr int kN = 300;
    std::vector<std::pair<int, int>> esperado;  // day of March, code
    for (int i = 0; i < kN; ++i) {
        // 7919 leaves 119 when divided by 300, and 119 shares no factor with 300, so the codes are
        // 1 to 300 without repeats: 1, 120, 239 and so on. Each fifth row goes to company 2, which
        // leaves 240 of the 300 expected.
        const int cod = 1 + (i * 7919) % kN, dia = 1 + i % 4, emp = i % 5 == 0 ? 2 : 1;
        Sql("INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (" +
            std::to_string(cod) + ", 1, '2026-03-0" + std::to_string(dia) + "', " + std::to_string(emp) + ", 1)");
        if (emp == 1) esperado.emplace_back(dia, cod);
    }
    // Same company but outside the period, on 9 March, so it must appear neither in the walk nor
    // in the final count.
    Sql("INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (999, 1, '2026-03-09', 1, 1)");
    // Pairs compare by day first and then by code, which is the order the lookup must give.
    std::sort(esperado.begin(), esperado.end());
    const int n = static_cast<int>(esperado.size());
    s::TFrmConsAcertoEstoque c(nullptr, tdb.Db(), ctx);
    c.SetTag(1);
    c.Show();
    c.ComboCons->SetItemIndex(1);
    c.ComboConsChange();
    c.DtIni->SetDate(platform::sys::EncodeDate(2026, 3, 1));
    c.DtFin->SetDate(platform::sys::EncodeDate(2026, 3, 4));
    c.CheckTodas->SetChecked(false);
    c.BtnOKClick();
    // Pending events run before the rows read are counted.
    ProcessEvents();
    ui::DBGrid& g = *c.DBGrid1;
    EXPECT_GT(g.RowsRead(), 0);
    // Of the 240 rows, fewer than 120 may have been read so far; reading them all at once would
    // fail here.
    EXPECT_LT(g.RowsRead(), n / 2) << "only the first page is read";
    platform::db::DataSet& ds = *g.Source()->DataSet();
    Focus(g);
    // Each step compares the current record and then moves one row down. The last row gets no key
    // press, so the walk ends on it.
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(ds.FieldByName("COD_ACE").AsInteger(), esperado[i].second) << i;
        if (i + 1 < n) PressKey(ui::VK_DOWN);
    }
    // Reaching the last row must have read everything, and exactly 240 rows: none twice and none
    // from outside the period.
    EXPECT_TRUE(g.AllRowsRead());
    EXPECT_EQ(g.RowsRead(), n);
    c.Close();
}

}  // namespace

namespace {

// A line is saved only for the product the field shows: after a code that
// names nothing, or once the code is cleared, the product found before is
// not saved under it (the transfer kept it and saved it).
TEST_F(FormsEstoque, ALineIsSavedOnlyForTheProductShown) {
    // One row for each form that takes lines: how to create it, and the query that counts its
    // saved lines. The loop then drives all three through their common base.
    struct Caso {
        const char* nome;
        std::function<s::TFrmMovimento*()> cria;
        const char* linhas;
    } casos[] = {
        {"transfer", [&] { return new s::TFrmTransfLocaisEstoque(nullptr, tdb.Db(), ctx); },
         "SELECT COUNT(*) FROM ITENS_TRANSF_LOCAIS_ESTOQUE"},
        {"production", [&] { return new s::TFrmRegistroProducao(nullptr, tdb.Db(), ctx); },
         "SELECT COUNT(*) FROM ITENS_REGISTRO_PRODUCAO"},
        {"adjustment", [&] { return new s::TFrmAcertoEstoque(nullptr, tdb.Db(), ctx); },
         "SELECT COUNT(*) FROM ITENS_ACERTO_ESTOQUE"},
    };
    // Two different default locations let the transfer save its header with nothing typed.
    Sql("UPDATE PARAMETROS SET DEFAULT_LOCAL_ORIGEM = 1, DEFAULT_LOCAL_DESTINO = 2 WHERE COD_EMP = 1");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<s::TFrmMovimento> f(c.cria());
        f->Show();
        // The adjustment needs a reason and a location, and production a location, before their
        // headers can be saved.
        if (auto* a = dynamic_cast<s::TFrmAcertoEstoque*>(f.get())) {
            a->EdtCodMot->SetText("1");
            a->EdtCodLocal->SetText("1");
        }
        if (auto* p = dynamic_cast<s::TFrmRegistroProducao*>(f.get())) p->EdtCodLocal->SetText("1");
        ASSERT_TRUE(f->BtnGravarClick()) << Messages().Last().text;
        // 999 is a code without a product and the empty text is a cleared field; both must make
        // the form let go of product 1.
        for (const char* codigo : {"999", ""}) {
            // Product 1 is found afresh for each case, so there is an earlier product that could
            // wrongly be kept.
            f->EdtCodPro->SetText("1");
            f->EdtCodProExit();
            ASSERT_EQ(f->EdtNomePro->Text(), "PRODUTO 1");
            f->EdtCodPro->SetText(codigo);
            f->EdtCodProExit();
            // A valid quantity, so that only the lack of a product can stop the line.
            f->EdtQuant->SetValue(2);
            f->BtnGravaClick();
            EXPECT_EQ(Um(c.linhas), "0") << "code '" << codigo << "'";
        }
        f->Close();
    }
}

}  // namespace
