// The CEST search, the employee register's masked fields and the stock
// sector's user, on a database made from db/.
#include <backoffice/products/forms_fornecedor.h>

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include "registros_fixture.h"
#include "../../purchases/tests/consulta_simulada.h"

#include <cstdlib>

namespace {

namespace ui = platform::ui;
namespace p = backoffice::products;

class Produtos : public backoffice::testing::RegistrosTest {
protected:
};

TEST_F(Produtos, CestSearchComparesThePaddedWidthsOnly) {
    // The code is tried at each width from its own up to eight digits, filled with zeros on the
    // right, with the full width first. Eight digits leave a single candidate, and a ninth is cut
    // off.
    EXPECT_EQ(p::CandidatosNCM("2106"), (std::vector<std::string>{"21060000", "2106", "21060", "210600", "2106000"}));
    EXPECT_EQ(p::CandidatosNCM("21069090"), (std::vector<std::string>{"21069090"}));
    EXPECT_EQ(p::CandidatosNCM("210690901"), (std::vector<std::string>{"21069090"}));
    int cest = 1;
    // The codes are numbered in this order, so the first five are the widths of 2106 and get
    // 1700001 to 1700005. The last three must stay out: 21061000 merely begins with the same
    // digits, and 21 and 210 are shorter than the code asked for.
    for (const char* ncm : {"2106", "21060", "210600", "2106000", "21060000", "21061000", "21", "210"}) {
        Sql("INSERT INTO CEST (CEST, NCM, DESCRICAO) VALUES ('" + std::to_string(1700000 + cest) + "', '" + ncm +
            "', 'ITEM " + std::to_string(cest) + "')");
        ++cest;
    }
    platform::db::Transaction tr(tdb.Db());
    platform::db::Query q(tdb.Db(), tr);
    p::PesquisaCEST(q, "2106");
    std::vector<std::string> achados;
    for (; !q.Eof(); q.Next()) achados.push_back(q.FieldByName("CEST").AsString());
    // The query is closed before its transaction is committed.
    q.Close();
    tr.Commit();
    // Sorted because the test is about which rows are found, not their order.
    std::sort(achados.begin(), achados.end());
    EXPECT_EQ(achados, (std::vector<std::string>{"1700001", "1700002", "1700003", "1700004", "1700005"}));

    // Registered before the search is called, since BuscarCEST does not return until its window
    // has been answered.
    OnNextModal([](ui::Form& f) {
        auto& b = dynamic_cast<p::TfrmBuscaCest&>(f);
        EXPECT_EQ(b.Caption(), "Localizar CEST para NCM");
        ASSERT_EQ(b.DBGrid1->RowCount(), 5);
        b.DBGrid1->SelectRow(2);
        EXPECT_TRUE(b.BtnConfirmar->Enabled());
        b.BtnConfirmar->Click();
    });
    const std::string escolhido = p::TfrmBuscaCest::BuscarCEST(tdb.Db(), "2106");
    // Which row is third depends on the grid's order, so the test checks just that the result is a
    // seven-digit code from the inserted series.
    EXPECT_EQ(escolhido.size(), 7u);
    EXPECT_EQ(escolhido.substr(0, 5), "17000");
    // Cancelling gives an empty string, the same result as when there is nothing to choose.
    OnNextModal([](ui::Form& f) { dynamic_cast<p::TfrmBuscaCest&>(f).BtnCancelar->Click(); });
    EXPECT_EQ(p::TfrmBuscaCest::BuscarCEST(tdb.Db(), "2106"), "");
    // No CEST for the NCM: an empty grid and no confirmation.
    OnNextModal([](ui::Form& f) {
        auto& b = dynamic_cast<p::TfrmBuscaCest&>(f);
        EXPECT_EQ(b.DBGrid1->RowCount(), 0);
        EXPECT_FALSE(b.BtnConfirmar->Enabled());
        b.BtnCancelar->Click();
    });
    EXPECT_EQ(p::TfrmBuscaCest::BuscarCEST(tdb.Db(), "99999999"), "");
}

TEST_F(Produtos, EmployeePhonesAndPostalCodeAreStoredAsDigits) {
    p::TFrmCadFunc f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    EXPECT_TRUE(f.EdtDataAdm->Focused());
    // The admission date must not begin with the mask's blank, so the field opens already filled.
    EXPECT_FALSE(f.EdtDataAdm->EditText().find('_') == 0);
    f.EdtNome->SetText("ANA");
    // Typed without punctuation and stored that way; the mask comes back only on display, where
    // 1133334444 reads (11)3333-4444. The CPF differs: it is stored with its dots and dash.
    f.EdtTel->SetText("1133334444");
    f.EdtCel->SetText("98887777");
    f.EdtCPF->SetText("111.444.777-35");
    f.ComboEst->SetItemIndex(7);
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(Um("SELECT TEL_FUN FROM FUNCIONARIO"), "1133334444");
    EXPECT_EQ(Um("SELECT CEL_FUN FROM FUNCIONARIO"), "98887777");
    EXPECT_EQ(Um("SELECT CEP_FUN FROM FUNCIONARIO"), "<null>");  // the untouched mask stores nothing
    EXPECT_EQ(Um("SELECT DATA_DEM_FUN FROM FUNCIONARIO"), "<null>");
    EXPECT_EQ(Um("SELECT CPF_FUN FROM FUNCIONARIO"), "111.444.777-35");
    EXPECT_EQ(Um("SELECT EST_FUN FROM FUNCIONARIO"), "ES");
    // Written straight to the table, because the postal code was left blank in the form and its
    // display needs a value.
    Sql("UPDATE FUNCIONARIO SET CEP_FUN = '29100000'");
    f.Botoes('C');
    // Reads the saved record back into the fields, so the texts checked below come from the
    // database and not from what was typed.
    ASSERT_TRUE(f.MostraCodigo(1));
    EXPECT_EQ(f.EdtTel->EditText(), "(11)3333-4444");
    EXPECT_EQ(f.EdtCep->EditText(), "29100-000");
    EXPECT_EQ(f.ComboEst->Text(), "ES");
    // An invalid CPF and an invalid date are refused on leaving.
    f.BtnAlterar->Click();
    // The right check digits for 111.444.777 are 35, so changing the last one to 0 is enough to
    // make the number invalid.
    f.EdtCPF->SetText("111.444.777-30");
    f.EdtCPFExit();
    EXPECT_EQ(Messages().Last().text, "CPF Inválido");
    // Day 31 does not exist in February: each part looks fine alone, but the date is refused as a
    // whole.
    f.EdtDataDem->SetText("31/02/2025");
    f.EdtDataDem->OnExit(*f.EdtDataDem);
    EXPECT_EQ(Messages().Last().text, "Data Inválida");
    f.Close();
}

TEST_F(Produtos, StockSectorNeedsAUserAndHidesWithoutOne) {
    p::TFrmCadSetorEstoque f(nullptr, tdb.Db());
    // The user lookup (Tag 1) as the program shows it: the chosen user comes
    // back through its receiver.
    int consultas = 0;
    // Plays the part of the lookup window: it finds the receiver registered for FrmConsUsu under
    // Tag 1 and hands it a code and a name. If none is registered the call is just counted, and
    // the checks on the fields fail.
    f.ConsultaUsuario = [&consultas] {
        ++consultas;
        if (const auto* r = common::ReceptoresDe("FrmConsUsu").Busca(1)) (*r)({"1", "ADM", {}});
    };
    f.SetTag(0);
    f.Show();
    // F2 acts on the focused field, so the user code takes the focus first.
    Focus(*f.EdtCodUsu);
    PressKey(platform::ui::VK_F2);
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(f.EdtCodUsu->Text(), "1");
    EXPECT_EQ(f.EdtNomeUsu->Text(), "ADM");
    // Emptied so that the 1 found afterwards must come from the button and not from the F2 before
    // it.
    f.EdtCodUsu->SetText("");
    f.BtnConsUsu->Click();
    EXPECT_EQ(consultas, 2);
    EXPECT_EQ(f.EdtCodUsu->Text(), "1");
    // Typed codes are checked on leaving the field: 77 is refused with a message, while 1 is found
    // and its name filled in.
    f.EdtCodUsu->SetText("77");
    f.EdtCodUsuExit();
    EXPECT_EQ(Messages().Last().text, "Usuário não cadastrado");
    f.EdtCodUsu->SetText("1");
    f.EdtCodUsuExit();
    EXPECT_FALSE(f.EdtNomeUsu->Text().empty());
    f.EdtNome->SetText(" FRIOS ");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(Um("SELECT DESCRICAO FROM SETORES_ESTOQUE"), "FRIOS");
    // The form is given no start date, so saving must supply one itself.
    EXPECT_NE(Um("SELECT DATA_INICIO_ESTOQUE FROM SETORES_ESTOQUE"), "<null>");
    // User 99 is not registered. Two sectors now exist, but the search returns one record, as the
    // sector without a valid user is left out.
    Sql("INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU) VALUES (2, 'ORFAO', 99)");
    std::unique_ptr<common::TFrmConsTabela> c(p::CriaTFrmConsSetorEstoque(nullptr, tdb.Db()));
    c->Show();
    c->ComboCons->SetItemIndex(2);
    c->BtnOKClick();
    EXPECT_EQ(c->Dados().RecordCount(), 1u);
    // Lower-case text is found by neither kind: the search text is upper case.
    c->Close();
    f.Close();
}

}  // namespace

namespace {

TEST_F(Produtos, PackageBarcodesClashWithProductsAndOtherPackagesAlsoAtSave) {
    // The product whose bar code the package will try to use; its code 5 is the one quoted in the
    // refusal.
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_BARRA_PRO) VALUES (5, 'CAFE', '7890000000055')");
    p::TFrmCadEmbalagem f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    EXPECT_TRUE(f.EdtCodBarra->Focused());
    // Blanks alone count as no description, and that is the first thing saving asks for. The
    // quantity is asked for once the description and product are in place.
    f.EdtNome->SetText("   ");
    f.BtnGravar->Click();
    EXPECT_EQ(Messages().Last().text, "Digite a Descrição da Embalagem");
    f.EdtNome->SetText("CAIXA COM 12");
    // There is no product 6, so the exit check returns false; 5 returns true and fills in the
    // name.
    f.EdtCodPro->SetText("6");
    EXPECT_FALSE(f.EdtCodProExit());
    EXPECT_EQ(Messages().Last().text, "Produto não cadastrado");
    f.EdtCodPro->SetText("5");
    EXPECT_TRUE(f.EdtCodProExit());
    EXPECT_EQ(f.EdtNomePro->Text(), "CAFE");
    f.BtnGravar->Click();
    EXPECT_EQ(Messages().Last().text, "Digite a quantidade");
    // The quantity is stored with two decimals, so 12.345 is read back as 12.35.
    f.EdtQuant->SetValue(12.345);
    f.edtValor->SetValue(99.9);
    // The product's own bar code, typed without leaving the field: refused at save.
    f.EdtCodBarra->SetText("7890000000055");
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Codigo de Barras cadastrado no Produto cod.: 5");
    // The refused save must leave no row behind.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTO_EMBALAGENS"), "0");
    // The blanks around the code are removed before it is stored.
    f.EdtCodBarra->SetText(" 7890000000099 ");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(f.codigo->Text(), "1");
    EXPECT_EQ(Um("SELECT CODIGO_BARRA || '|' || QUANT FROM PRODUTO_EMBALAGENS"), "7890000000099|12.35");
    // Its own bar code again while altering: no clash; a second package with it: the first one's code.
    f.BtnAlterar->Click();
    EXPECT_TRUE(f.EdtCodBarraExit());
    // Leaves the first package unchanged before a new one is begun.
    f.BtnCancelar->Click();
    f.BtnNovo->Click();
    f.EdtCodBarra->SetText("7890000000099");
    EXPECT_FALSE(f.EdtCodBarraExit());
    EXPECT_EQ(Messages().Last().text, "Codigo de Barras cadastrado na Embalagem cod.: 1");
    f.Close();
}

// The package's product: F2 or "Consultar Produto" opens the product lookup
// under Tag 30, F3 or "Cadastrar Produto" the product register.
TEST_F(Produtos, PackageProductCodeOpensTheProductLookupAndRegister) {
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (5, 'CAFE')");
    // Records each form asked for with its Tag and answers with escolha. Declared before the form,
    // so it outlives the callback that refers to it.
    backoffice::testing::ConsultaSimulada consulta;
    p::TFrmCadEmbalagem f(nullptr, tdb.Db());
    f.AbreForm = [&consulta](const std::string& c, int t) { consulta(c, t); };
    f.SetTag(0);
    f.Show();
    using Aberto = std::pair<std::string, int>;
    Focus(*f.EdtCodPro);
    consulta.escolha = {"5", "CAFE", {}};
    PressKey(platform::ui::VK_F2);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmConsProd", 30}));
    EXPECT_EQ(f.EdtCodPro->Text(), "5");
    EXPECT_EQ(f.EdtNomePro->Text(), "CAFE");
    // A chosen product moves the focus on to the quantity, which is why the code is focused again
    // before F3.
    EXPECT_TRUE(f.EdtQuant->Focused());
    Focus(*f.EdtCodPro);
    PressKey(platform::ui::VK_F3);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmCadProduto", 0}));
    // Cleared so that the button has to fill it; the same choice is still set and 5 comes back.
    // This is the third opening, after F2 and F3.
    f.EdtCodPro->SetText("");
    f.BtnConsPro->Click();
    EXPECT_EQ(consulta.abertos.size(), 3u);
    EXPECT_EQ(f.EdtCodPro->Text(), "5");
    f.BtnAddPro->Click();
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmCadProduto", 0}));
    // Away from the code F2 stays the toolbar's (Consultar is off while editing).
    Focus(*f.EdtNome);
    PressKey(platform::ui::VK_F2);
    // The count stays at the four openings made so far, so F2 on the description did not reach the
    // product lookup.
    EXPECT_EQ(consulta.abertos.size(), 4u);
    f.BtnCancelar->Click();
    f.Close();
}

}  // namespace
