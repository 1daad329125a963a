// The entries-book register and the product's purchase history on screen,
// offscreen over a database made from db/: a line CFOP beginning with 5
// refused, a record typed by hand with its lines, the last sale by the
// highest sale code, and a purchase worked back to the unit price.
#include <backoffice/purchases/consulta_entradas.h>
#include <backoffice/purchases/livro_form.h>
#include <backoffice/purchases/ultima_compra.h>

#include <common/register_forms.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include "compras_fixture.h"
#include "consulta_simulada.h"

#include <cstdlib>

namespace {

namespace ui = platform::ui;
using namespace backoffice::purchases;

// Each test gets a fresh temporary database, filled by the fixture before the form is built. The
// forms take that database directly, so what a test inserts with b.Sql is what they read.
class Telas : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The access check is a process-wide hook, so granting everything here would carry over
        // into later tests if TearDown did not put an empty one back.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        b.Cadastros();
    }
    void TearDown() override {
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    platform::sys::TempFolder pasta{"mvcons"};
    db::testing::TempDatabase tdb;
    // Members are built in declaration order and b works on tdb, so tdb must stay declared above
    // it.
    backoffice::purchases::testing::ComprasBanco b{tdb};
};

// The entries book's lookups: the model under Tag 3, the CFOP under Tag 11,
// F3 in the CNPJ the supplier's register and in the CFOP the CFOP's.
TEST_F(Telas, RegistroDeEntradasAbreConsultasECadastrosDosCampos) {
    // Declared before the form because the AbreForm lambda holds it by reference and must not
    // outlive it. It records the last class and tag asked for, and hands back whatever was put in
    // escolha.
    backoffice::testing::ConsultaSimulada consulta;
    using Aberto = std::pair<std::string, int>;
    TFrmRegEntradas f(nullptr, tdb.Db(), 1);
    f.AbreForm = [&consulta](const std::string& classe, int tag) { consulta(classe, tag); };
    f.Show();
    Focus(*f.EdtCNPJ);
    PressKey(ui::VK_F3);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmCadFor", 0}));
    f.EdtCNPJ->SetText("11222333000181");
    f.EdtCNPJExit();
    f.EdtNumNF->SetText("55");
    Focus(*f.EdtCodModelo);
    // The row to return has to be set before F2, since the lookup answers during the key press
    // itself.
    consulta.escolha = {"55", "NOTA FISCAL ELETRONICA", {}};
    PressKey(ui::VK_F2);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmConsModelo", 3}));
    EXPECT_EQ(f.EdtCodModelo->Text(), "55");
    // Choosing a model does more than fill the code: the focus moves on to the series, as it would
    // after typing.
    EXPECT_TRUE(f.EdtSerie->Focused());
    f.EdtTotalNF->SetValue(100);
    // The header is saved before any line field is used. ASSERT stops the test here, because the
    // CFOP steps below mean nothing without a saved record.
    ASSERT_TRUE(f.BtnGravarClick());
    Focus(*f.EdtCFOP);
    consulta.escolha = {"1102", "", {}};
    PressKey(ui::VK_F2);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmConsCFOP", 11}));
    EXPECT_EQ(f.EdtCFOP->Text(), "1102");
    Focus(*f.EdtCFOP);
    PressKey(ui::VK_F3);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmCadCFOP", 0}));
    // The confirmation is asked inside the click, so the answer has to be waiting beforehand.
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
}

// The handlers of the fields are called directly after SetText, which stands for the user leaving
// each field.
TEST_F(Telas, RegistroDeEntradasRecusaCfopDeSaida) {
    TFrmRegEntradas f(nullptr, tdb.Db(), 1);
    f.Show();
    EXPECT_EQ(f.ComboEmitente->Text(), "Terceiro");
    f.EdtCNPJ->SetText("11222333000181");
    f.EdtCNPJExit();
    // Only the CNPJ was typed. Supplier code 901 is found from it on leaving the field.
    EXPECT_EQ(f.EdtCodFor->Text(), "901");
    f.EdtNumNF->SetText("55");
    f.EdtCodModelo->SetText("55");
    f.EdtTotalNF->SetValue(100);
    ASSERT_TRUE(f.BtnGravarClick());
    // The stored letters come from the form's defaults: "Terceiro" in the combo is written as T,
    // and the situation as N.
    EXPECT_EQ(b.Um("SELECT CNPJ || '/' || EMITENTE || '/' || SITUACAO FROM REGISTRO_LIVRO_ENTRADAS"),
              "11222333000181/T/N");

    Focus(*f.EdtCFOP);
    // 5102 and 1102 differ only in the first digit, so the refusal of one and the acceptance of
    // the other rest on that digit alone.
    f.EdtCFOP->SetText("5102");
    f.EdtCFOPExit();
    EXPECT_EQ(Messages().Last().text, "CFOP nao é Válido para Entradas");
    f.EdtCFOP->SetText("1102");
    f.EdtCFOPExit();
    EXPECT_EQ(f.EdtNomeCFOP->Text(), "CFOP 1102");
    f.EdtValorContabil->SetValue(100);
    f.BtnGravaClick();
    EXPECT_EQ(f.Itens().RecordCount(), 1);
    const char* png = std::getenv("MV_UI_PNG_DIR");
    SavePng(f, (png ? std::string(png) + "/" : pasta.Path()) + "FrmRegEntradas.png");

    f.BtnCancelarClick();
    EXPECT_EQ(Messages().Last().text, "Lançamento gravado");
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_ENTRADAS"), 0);
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_ENTRADAS"), 0);  // lines go with the record
}

TEST_F(Telas, ConsultaDoRegistroMostraORegistroEscolhido) {
    // Record 7 carries the fields checked at the end: model 08, sub-series 2 and CIF_FOB 1. Record
    // 8 differs by supplier and record 9 by company, so each filter has a row to leave out.
    b.Sql("INSERT INTO REGISTRO_LIVRO_ENTRADAS (CODIGO, DATA, COD_FOR, CNPJ, CODIFICACAO_FISCAL, SERIE_NOTA,"
          " NUMERO_NOTA, EMITENTE, VALOR_TOTAL, SITUACAO, CODIGO_EMPRESA, UF, SUB_SERIE, CIF_FOB) VALUES"
          " (7, CURRENT_DATE, 901, '11222333000181', '08', '1', 321, 'T', 80, 'N', 1, 'SP', '2', 1)");
    b.Sql("INSERT INTO REGISTRO_LIVRO_ENTRADAS (CODIGO, DATA, COD_FOR, CNPJ, CODIFICACAO_FISCAL, NUMERO_NOTA,"
          " EMITENTE, VALOR_TOTAL, SITUACAO, CODIGO_EMPRESA) VALUES"
          " (8, CURRENT_DATE, 902, '33000167000101', '01', 322, 'T', 90, 'N', 1)");
    b.Sql("INSERT INTO REGISTRO_LIVRO_ENTRADAS (CODIGO, DATA, COD_FOR, CNPJ, CODIFICACAO_FISCAL, NUMERO_NOTA,"
          " EMITENTE, VALOR_TOTAL, SITUACAO, CODIGO_EMPRESA) VALUES"
          " (9, CURRENT_DATE, 901, '11222333000181', '01', 323, 'T', 99, 'N', 2)");  // another company
    b.Sql("INSERT INTO ITENS_REGISTRO_LIVRO_ENTRADAS (CODIGO, ORDEM, CFOP, VALOR_TOTAL, CODIGO_EMPRESA)"
          " VALUES (7, 1, 1102, 80, 1)");
    TFrmRegEntradas f(nullptr, tdb.Db(), 1);
    f.Show();
    // Starts at -1 so that a callback that never ran can't be mistaken for a search that found
    // nothing.
    int achados = -1;
    // The callback drives the lookup from inside BtnConsultarClick, in the user's place. An ASSERT
    // in it leaves only the lambda, and the test goes on with the checks after the click.
    f.aoConsultar = [&](TFrmConsRegEntradas& c) {
        c.Show();
        EXPECT_EQ(c.Caption(), "Consulta do Registro de Entradas");
        c.BtnOkClick();
        achados = c.Dados().RecordCount();
        // The spaces around the CNPJ must be ignored, otherwise record 7 would not match.
        c.EdtCNPJ->SetText(" 11222333000181 ");
        c.BtnOkClick();
        ASSERT_EQ(c.Dados().RecordCount(), 1);
        // The name is not in the rows inserted above. It is read from the supplier's own register.
        EXPECT_EQ(c.Dados().FieldByName("RAZAO_FOR").AsString(), "DISTRIBUIDORA MODELO LTDA");
        c.BtnOk->Click();  // the button runs the same search
        EXPECT_EQ(c.Dados().RecordCount(), 1);
        c.BtnLocalizarClick();
    };
    f.BtnConsultarClick();
    // Records 7 and 8. Record 9 belongs to company 2, while the form was opened for company 1.
    EXPECT_EQ(achados, 2);
    EXPECT_EQ(f.Tag(), 1);
    EXPECT_EQ(f.EdtCod->Text(), "7");
    EXPECT_EQ(f.EdtSubSerie->Text(), "2");
    EXPECT_EQ(f.ComboFrete->ItemIndex(), 1);
    EXPECT_TRUE(f.ComboFrete->Visible());  // model 08 is a transport document
    EXPECT_EQ(f.Itens().RecordCount(), 1);
    // A record brought from the lookup is shown locked, and BtnAlterar is what is offered for
    // changing it.
    EXPECT_FALSE(f.PanelCab->Enabled());
    EXPECT_TRUE(f.BtnAlterar->Enabled());
}

TEST_F(Telas, UltimaCompraEVenda) {
    // Two customers, so that the name on screen tells which sale was picked: 5 for sale 10, 6 for
    // sales 9 and 11.
    b.Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (5, 'MARIA DA SILVA')");
    b.Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (6, 'JOAO SOUZA')");
    b.Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, COD_CLI, CUPOM_FISCAL_VEN) VALUES (10, 1, '2026-12-18', 5, 77)");
    b.Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, COD_CLI) VALUES (9, 1, '2026-12-19', 6)");
    b.Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, COD_CLI) VALUES (11, 1, '2026-12-19', 6)");
    b.Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, CANCELADO, VENDA_CANCELADA)"
          " VALUES (10, 1, 9001, 1, 2, 4.5, 0, 0)");
    b.Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, CANCELADO, VENDA_CANCELADA)"
          " VALUES (9, 1, 9001, 1, 1, 4.0, 0, 0)");  // a later date but a lower code
    // Sale 11 has the highest code, but its line is marked cancelled while the sale itself is not,
    // so the line's own flag must rule it out. That leaves sale 10.
    b.Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, CANCELADO, VENDA_CANCELADA)"
          " VALUES (11, 1, 9001, 1, 1, 4.0, 1, 0)");  // cancelled
    b.Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, COD_FOR, DATAEMI_ENT, DATAENT_ENT, TOTAL_ENT, FRETE_ENT,"
          " VALOR_ICMS_SUB, ACRES_ENT, DESC_ENT, FRETE_INCLUSO, ICMS_SUB_INCLUSO, NUMNF_ENT) VALUES (1, 1, 901,"
          " '2026-11-01', '2026-11-02', 500, 0, 0, 0, 0, 'N', 'N', '1')");
    b.Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, COD_FOR, DATAEMI_ENT, DATAENT_ENT, TOTAL_ENT, FRETE_ENT,"
          " VALOR_ICMS_SUB, ACRES_ENT, DESC_ENT, FRETE_INCLUSO, ICMS_SUB_INCLUSO, NUMNF_ENT) VALUES (2, 1, 901,"
          " '2026-12-01', '2026-12-02', 1100, 50, 100, 0, 20, 'S', 'S', '2')");
    // Both entries get the same line, 12 units at 10, so any difference in the worked prices comes
    // from the invoice headers.
    for (int e : {1, 2})
        b.Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, COD_EMP, ORDEM, COD_PRO, QTD_PRO, VALOR_UNIT_PRO, VALOR_DESCONTO,"
              " VALOR_ACRESCIMO, PERC_ICMS, PERC_IPI) VALUES (" + std::to_string(e) + ", 1, 1, 9001, 12, 10, 0, 0, 18, 0)");
    TFrmUltimaCompra f(nullptr, tdb.Db(), 1);
    // The product is set before Show, and the labels are already filled once the window is up.
    f.EdtCodPro->SetText("9001");
    f.Show();
    auto& q = *f.Quadro;
    EXPECT_EQ(q.LCliente->Caption(), "MARIA DA SILVA");
    EXPECT_EQ(q.LCOO->Caption(), "77");
    EXPECT_EQ(q.LNFSaida->Caption(), "");
    // The latest purchase first: freight 4.5455 % of the invoice, the rest over the goods.
    EXPECT_EQ(q.LNF->Caption(), "2");
    // 50 of freight over the total of 1100 is 4.5455 %, which on the unit price of 10 gives 0,45.
    EXPECT_EQ(q.LFrete->Caption(), "0,45");
    // The discount and the tax fit a base of 1020, that is 1100 less the 100 of tax plus the 20 of
    // discount: 10 x 20 / 1020 is 0,20 and 10 x 100 / 1020 is 0,98.
    EXPECT_EQ(q.LVlDesconto->Caption(), "0,20");
    EXPECT_EQ(q.LVlSubTrib->Caption(), "0,98");
    EXPECT_EQ(q.LICMS->Caption(), "18,00%");
    // The panel opens on the newest purchase, so there is nothing to go forward to.
    EXPECT_FALSE(q.BtnUltimo->Enabled());
    EXPECT_TRUE(q.BtnAnterior->Enabled());
    q.BtnAnterior->Click();
    EXPECT_EQ(q.LNF->Caption(), "1");
    EXPECT_EQ(q.LFrete->Caption(), "0,00");
    q.BtnAnterior->Click();  // before the first
    EXPECT_FALSE(q.BtnPrimeiro->Enabled());
    EXPECT_TRUE(q.BtnProximo->Enabled());

    // A product never bought nor sold.
    q.Mostra("9002");
    // The labels of product 9001 must be cleared, not left standing beside the new code.
    EXPECT_EQ(q.LCliente->Caption(), "");
    for (auto* bt : {q.BtnPrimeiro, q.BtnAnterior, q.BtnProximo, q.BtnUltimo}) EXPECT_FALSE(bt->Enabled());
    // An empty code must be accepted too, and leaves the panel blank.
    q.Mostra("");
    EXPECT_EQ(q.LNF->Caption(), "");
}

}  // namespace

namespace {

TEST_F(Telas, ConsultaDasEntradas) {
    ::setenv("MV_HOME", pasta.Path().c_str(), 1);
    b.Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, COD_FOR, DATAEMI_ENT, DATAENT_ENT, TOTAL_ENT, NUMNF_ENT, TIPO_ENT,"
          " CODIGO_ES) VALUES (1, 1, 901, '2026-12-01', '2026-12-02', 100, '123', 'V', 1)");
    b.Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, COD_FOR, DATAEMI_ENT, DATAENT_ENT, TOTAL_ENT, NUMNF_ENT, TIPO_ENT)"
          " VALUES (2, 2, 901, '2026-12-01', '2026-12-02', 50.5, '1234', 'P')");
    // MATCHING makes this work whether or not the fixture has already linked user 1 to company 2.
    b.Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
    int aberta = 0;
    TFrmConsEntrada f(nullptr, tdb.Db(), 1, [&](int c) { aberta = c; }, {}, 1);
    f.Show();
    // Kind 0 is what a window opens with when no earlier one has left its choice.
    EXPECT_EQ(f.ComboCons->ItemIndex(), 0);
    f.BtnOkClick();
    // Without CheckEmp only company 1's entry is listed, so the total is 100,00 and not 150,50.
    EXPECT_EQ(f.Dados().RecordCount(), 1);
    EXPECT_EQ(f.EdtTotal->Text(), "100,00");
    f.CheckEmp->SetChecked(true);
    f.ComboCons->SetItemIndex(4);
    f.ComboConsChange();
    // "123" is also the beginning of "1234", and with CheckEmp on both entries are within reach.
    // One row therefore proves the number is compared whole.
    f.EdtCons->SetText("123");  // the number exactly
    f.BtnOkClick();
    ASSERT_EQ(f.Dados().RecordCount(), 1);
    EXPECT_EQ(f.Dados().FieldByName("CALC_TIPO").AsString(), "A VISTA");
    f.EdtCons->SetText("1234");
    f.BtnOkClick();
    f.BtnLocalizarClick();  // another company's entry is listed but not opened
    EXPECT_EQ(Messages().Last().text, "Voce está logado na empresa 1\nEsta Entrada pertence à empesa 2");
    // The callback that opens an entry must not have run: the refusal comes before it.
    EXPECT_EQ(aberta, 0);
    f.EdtCons->SetText("999");
    f.BtnOkClick();
    // A search without rows brings the total back to zero and does not keep the 50,50 of the one
    // before.
    EXPECT_EQ(f.EdtTotal->Text(), "0,00");

    TFrmItensEntradas itens(nullptr, tdb.Db());
    // Inserted after the window was built but before Mostra, which is the call that reads the
    // lines.
    b.Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, COD_EMP, ORDEM, COD_PRO, QTD_PRO, VALOR_UNIT_PRO) VALUES (1, 1, 1, 9001, 2, 3)");
    itens.Mostra(1);
    EXPECT_EQ(itens.EdtNumNF->Text(), "123");
    EXPECT_EQ(itens.Itens().RecordCount(), 1);
    ::unsetenv("MV_HOME");
}

// By supplier, F2 in the code (and the button beside it) opens the supplier
// lookup with Tag 7, whose row comes back into the code and the name.
TEST_F(Telas, ConsultaDasEntradasFornecedorPorF2) {
    ::setenv("MV_HOME", pasta.Path().c_str(), 1);
    TFrmConsEntrada f(nullptr, tdb.Db(), 1, {}, {});
    int abertas = 0;
    // Replaces the opening of the real lookup. It finds the receiver the form registered under Tag
    // 7 and calls it with a row, just as a choice there would; the ASSERT guards against a
    // receiver that was not registered.
    f.ConsultaFornecedorPor([&] {
        ++abertas;
        const common::Receptor* r = common::ReceptoresDe("FrmConsFor").Busca(7);
        ASSERT_TRUE(r);
        (*r)(common::Escolha{"901", "FORNECEDOR TESTE", {}});
    });
    f.Show();
    f.ComboCons->SetItemIndex(3);
    f.ComboConsChange();
    EXPECT_TRUE(f.BtnConsFor->Visible());
    Focus(*f.EdtCodFor);
    PressKey(platform::ui::VK_F2);
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(f.EdtCodFor->Text(), "901");
    EXPECT_EQ(f.EdtNomeFor->Text(), "FORNECEDOR TESTE");
    // Emptied so that the 901 checked next can only have come from the button.
    f.EdtCodFor->SetText("");
    f.BtnConsFor->Click();
    EXPECT_EQ(abertas, 2);
    EXPECT_EQ(f.EdtCodFor->Text(), "901");
    f.ComboCons->SetItemIndex(0);
    f.ComboConsChange();
    // The button belongs to the supplier kind alone and goes away with it.
    EXPECT_FALSE(f.BtnConsFor->Visible());
    ::unsetenv("MV_HOME");
}

TEST_F(Telas, ConsultaDasEntradasLembraOTipoEEscolheComDuploClique) {
    ::setenv("MV_HOME", pasta.Path().c_str(), 1);
    b.Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, COD_FOR, DATAEMI_ENT, DATAENT_ENT, TOTAL_ENT, NUMNF_ENT, TIPO_ENT)"
          " VALUES (3, 1, 901, '2026-12-01', '2026-12-02', 10, '77', 'V')");
    // The kind left on closing is the one the next consult opens with.
    for (int tipo : {4, 2, 0}) {
        // The last round goes back to 0, which shows that the default kind is also remembered over
        // an earlier choice. It also leaves the window below opening with kind 0.
        TFrmConsEntrada f(nullptr, tdb.Db(), 1, {}, {}, 1);
        f.Show();
        f.ComboCons->SetItemIndex(tipo);
        f.Close();
        // A second window is built while the first still exists but is closed, so the kind must
        // have been stored by Close and not by the destructor.
        TFrmConsEntrada g(nullptr, tdb.Db(), 1, {}, {}, 1);
        g.Show();
        EXPECT_EQ(g.ComboCons->ItemIndex(), tipo);
    }
    int aberta = 0;
    TFrmConsEntrada f(nullptr, tdb.Db(), 1, [&](int c) { aberta = c; }, {}, 1);
    f.Show();
    f.BtnOk->Click();
    ASSERT_EQ(f.Dados().RecordCount(), 1);
    // The grid's event is called directly, and the entry under the cursor, code 3, must reach the
    // same callback that opens entries.
    f.DBGrid1->OnDblClick(*f.DBGrid1);
    EXPECT_EQ(aberta, 3);
    ::unsetenv("MV_HOME");
}

}  // namespace
