// The invoice windows offscreen over a database made from db/: a manual
// invoice with its header saved, two items typed and the totals computed; a
// sent note neither altered nor deleted; the CFOP first-digit rule; the
// invoice data of an other exit generated with its NF-e handed over.
#include <backoffice/purchases/nota_forms.h>
#include <backoffice/purchases/outros_movimentos.h>

#include "backoffice/products/tests/registros_fixture.h"
#include "backoffice/purchases/tests/consulta_simulada.h"

#include <db/testing/exclusao_documentos.h>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace ui = platform::ui;
namespace bp = backoffice::purchases;
platform::sys::Currency C(const char* s) { return platform::sys::Currency::FromString(s); }

// Outgoing notes take a first digit of 5 inside the state and 6 outside it, entries 1 and 2. An
// empty recusa means the CFOP is accepted. A blank CFOP counts as not typed and gets its own
// message, not the one about the digit.
TEST(NotaCfop, PrimeiroDigitoPorTipoEEstado) {
    struct Caso {
        int tipo;
        bool dentro;
        const char* cfop;
        const char* recusa;
    } casos[] = {
        {bp::NotaVendas, true, "5102", ""},
        {bp::NotaVendas, true, "6102", "CFOP Inválido para Saídas no Estado"},
        {bp::NotaVendas, false, "5102", "CFOP Inválido para Saídas Fora do Estado"},
        {bp::NotaOutrasSaidas, false, "6949", ""},
        {bp::NotaEntradas, true, "1102", ""},
        {bp::NotaEntradas, true, "5102", "CFOP Inválido para Entradas no Estado"},
        {bp::NotaEntradas, false, "1102", "CFOP Inválido para Entradas Fora do Estado"},
        {bp::NotaEntradas, false, "2102", ""},
        {bp::NotaVendas, true, " ", "Digite o CFOP"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(bp::RecusaCfop(c.tipo, c.dentro, c.cfop).value_or(""), c.recusa) << c.tipo << " " << c.cfop;
}

// Fixture with one row in each register a header needs, coded 1, which is why the tests type 1
// into the customer, sale type and carrier fields. The products 10 (10.00) and 11 (7.50) carry
// just the codes for an in-state contributor, so a test that wants a CFOP for another kind of
// customer fills in those columns itself.
class TelasNota : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        RegistrosTest::SetUp();
        // The base set-up has to come before this: an UPDATE that finds no PARAMETROS row for
        // company 1 changes nothing, and the form would then miss the defaults the tests expect in
        // its header.
        Sql("UPDATE PARAMETROS SET CODIFICACAO_FISCAL = '55', SERIE_NF = '1', ESPECIE_NF = 'CAIXA', MARCA_NF = 'MV', "
            "TIPO_FRETE_NF = 0 WHERE COD_EMP = 1");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS, CALCULA_PIS_COFINS) VALUES (5102, 'VENDA', 'S', 'S')");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) "
            "VALUES (1, 'TRIBUTADO 18', 'N', 18, 'TRI')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, ESTRES_CLI) VALUES (1, 'CLIENTE SP', 'J', "
            "'33.000.167/0001-01', 'SP')");
        Sql("INSERT INTO TRANSPORTADORA (COD_TRA, NOME_TRA) VALUES (1, 'TRANSPORTES RAPIDO')");
        // No instalments and no down payment, so the billing tests raise QTDPARCELAS_TPV before
        // they build the form.
        Sql("INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV, "
            "POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (1, 'A VISTA', 0, 0, 0, 'N', 0, 1)");
        for (auto [cod, nome, valor] : {std::tuple{10, "CERVEJA LATA", "10"}, std::tuple{11, "REFRIGERANTE 2L", "7.5"}})
            Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, CST_CONT_EST, ICMS_CONT_EST, CFOP_VENDAS_CONT_EST, "
                "CST_PIS, CST_COFINS) VALUES (" + std::to_string(cod) + ", '" + nome + "', " + valor +
                ", '000', 1, 5102, '01', '01')");
    }
    // Pictures go to the folder named in MV_UI_PNG_DIR when it is set, otherwise to the folder of
    // the test database. The slash is added to the variable's value alone, as Folder() is joined
    // to file names without one.
    void Png(ui::Form& f, const std::string& nome) {
        const char* pasta = std::getenv("MV_UI_PNG_DIR");
        SavePng(f, (pasta ? std::string(pasta) + "/" : tdb.Folder()) + nome);
    }
    // A contributor customer, sale type and carrier 1 typed into the header.
    void Cabecalho(bp::TFrmNotaFiscal& f) {
        // Index 0 replaces the default, CONSUMIDOR FINAL. It has to be a contributor, because the
        // products seeded above hold a CFOP for contributors alone and an empty CFOP is refused.
        f.ComboTipoCliente->SetItemIndex(0);
        for (auto* e : {f.EdtCliFor, f.EdtCodTPV, f.cod_tra}) {
            // Moving the focus on to the next field is what runs the exit lookup of the one
            // before, so the last move, to EdtModelo, is needed for the carrier.
            Focus(*e);
            e->SetText("1");
        }
        Focus(*f.EdtModelo);
    }
    // Types one item and stores it. The product's exit handler is called by hand and before the
    // quantity, as it fills in the price and the fiscal codes. BtnGravaClick stores the item,
    // while BtnGravarClick stores the header.
    void Item(bp::TFrmNotaFiscal& f, const char* produto, double quant) {
        f.EdtCodPro->SetText(produto);
        f.EdtCodProExit();
        f.EdtQuant->SetValue(quant);
        f.BtnGravaClick();
    }

    // Company 1 and cash register 1. Tests add their callbacks to this before they build the form
    // that takes it.
    bp::ContextoNota ctx = [] {
        bp::ContextoNota c;
        c.codEmp = c.caixa = 1;
        return c;
    }();
};

TEST_F(TelasNota, NotaComDoisItensCabecalhoTotaisEEnviada) {
    std::vector<int> enviadas;
    // Takes the place of issuing the NF-e: it records the note's code, so the calls can be counted
    // and nothing is transmitted.
    ctx.emiteNFe = [&](int cod) { enviadas.push_back(cod); };
    bp::TFrmNotaFiscal f(nullptr, tdb.Db(), ctx);
    f.Show();
    EXPECT_EQ(f.ComboTipo->Text(), "VENDAS");
    EXPECT_EQ(f.EdtModelo->Text(), "55");
    EXPECT_EQ(f.EdtEspecie->Text(), "CAIXA");
    EXPECT_EQ(f.ComboTipoCliente->Text(), "CONSUMIDOR FINAL");
    EXPECT_FALSE(f.BtnFinalizar->Enabled());
    f.ComboTipoCliente->SetItemIndex(0);
    for (auto* e : {f.EdtCliFor, f.EdtCodTPV, f.cod_tra}) {
        Focus(*e);
        e->SetText("1");
    }
    Focus(*f.EdtModelo);
    EXPECT_EQ(f.EdtNomeCliFor->Text(), "CLIENTE SP");
    EXPECT_EQ(f.EdtNomeTPV->Text(), "A VISTA");
    // Model 2 belongs to the fiscal printer.
    f.EdtModelo->SetText("2");
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Modelo 2 tem que ser lançada no PAF-ECF");
    f.EdtModelo->SetText("55");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_TRUE(f.NotaAberta());
    EXPECT_TRUE(f.DentroEstado());
    EXPECT_EQ(f.EdtNumero->Text(), "1");
    const std::string cod = f.EdtCod->Text();
    // The four columns joined: C for the contributor, customer 1, carrier 1 and freight option 1.
    // TIPO_FRETE_NF is 0 in PARAMETROS, so the stored value is the option's index plus one.
    EXPECT_EQ(Um("SELECT TIPO_CLIENTE || COD_CLI || COD_TRA || FRETE_CONTA_NF FROM NOTA_FISCAL WHERE COD_NF = " + cod),
              "C111");

    Item(f, "10", 3);
    EXPECT_EQ(f.EdtCFOP->Text(), "");  // cleared for the next item
    Item(f, "11", 2);
    EXPECT_EQ(f.Itens().RecordCount(), 2);
    EXPECT_DOUBLE_EQ(f.EdtTotalProd->Value(), 45.0);
    EXPECT_DOUBLE_EQ(f.EdtValorICMS->Value(), 8.1);  // 18 % of 45.00
    f.Paginas->SetActivePage(f.TabNota);
    Png(f, "FrmNotaFiscal.png");

    // "Novo" and closing refuse while the note is open.
    f.BtnNovoClick();
    EXPECT_EQ(Messages().Last().text, "Nota Fiscal Aberta!, Finalize.");
    // An open note is refused before the question about sending, so no answer is queued for this
    // click.
    f.BtnEnviarNFeClick();
    EXPECT_EQ(Messages().Last().text, "Nota aberta precisa finalizar!");
    f.BtnFinalizarClick();
    EXPECT_FALSE(f.NotaAberta());
    EXPECT_EQ(Um("SELECT VALOR_TOTAL_NF FROM NOTA_FISCAL WHERE COD_NF = " + cod), "45");
    // The answer is queued before the click, since the question is put and answered inside it.
    Messages().Answer(ui::IDYES);
    f.BtnEnviarNFeClick();
    EXPECT_EQ(Messages().Last().text,
              "Não Esqueça de gerar as faturas antes de Enviar!\nEnviar a nota fiscal n. 1 ?");
    ASSERT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(std::to_string(enviadas[0]), cod);

    // Once sent it is neither altered nor deleted.
    Sql("UPDATE NOTA_FISCAL SET CHAVE_ACESSO_NFE = '35261211222333000181550010000000011000000011' WHERE COD_NF = " + cod);
    // The access key went straight into the table while the form stayed open, so the refusals that
    // follow show that the note's state is read at the click and not kept from when it was loaded.
    f.BtnAlterarClick();
    EXPECT_EQ(Messages().Last().text, "NF-e ja foi enviada não pode ser alterada!");
    f.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "NF-e ja foi enviada não pode ser excluida!");
    f.BtnEnviarNFeClick();
    EXPECT_EQ(Messages().Last().text, "NF-e ja foi enviada não pode ser alterada!");
    EXPECT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM NOTA_FISCAL"), "1");
}

// A finished note whose delete is refused (an instalment already received)
// stays as it was, finished, with its lines shown, and the window closes.
TEST_F(TelasNota, ExclusaoRecusadaDeixaANotaFinalizadaEFecha) {
    bp::TFrmNotaFiscal f(nullptr, tdb.Db(), ctx);
    f.Show();
    f.ComboTipoCliente->SetItemIndex(0);  // a contributor: the product's CFOP
    for (auto* e : {f.EdtCliFor, f.EdtCodTPV, f.cod_tra}) {
        Focus(*e);
        e->SetText("1");
    }
    Focus(*f.EdtModelo);
    ASSERT_TRUE(f.BtnGravarClick());
    Item(f, "10", 3);
    ASSERT_EQ(f.Itens().RecordCount(), 1) << Messages().Last().text;
    f.BtnFinalizarClick();
    ASSERT_FALSE(f.NotaAberta());
    const std::string cod = f.EdtCod->Text();
    // A payment date and an amount paid make this instalment a received one. The check after it
    // guards the set-up: without a paid row linked to the note there would be nothing to refuse
    // the delete.
    Sql(db::testing::Receber(9100, ", COD_NF, DTPAGTO_CTR, VLRPAGO_CTR", ", " + cod + ", CURRENT_DATE, 10"));
    ASSERT_EQ(Um("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL AND COD_NF = " + cod), "1");
    // Two boxes come up in one click, the confirmation and then the error, so two answers are
    // queued in that order.
    Messages().Answer(ui::IDYES);
    Messages().Answer(ui::IDOK);
    f.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Erro ao Excluir a Nota Fiscal\nA nota tem parcelas já recebidas.");
    EXPECT_FALSE(f.NotaAberta());
    EXPECT_EQ(f.EdtCod->Text(), cod);
    EXPECT_EQ(f.Itens().RecordCount(), 1);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = " + cod), "1");
    // The count is taken before closing, because a note left open would make Close put up a
    // message and refuse.
    const auto vistas = Messages().Shown().size();
    f.Close();
    EXPECT_FALSE(f.Showing());
    EXPECT_EQ(Messages().Shown().size(), vistas);  // no "Nota Fiscal Aberta!"
}

// The billing tab: three instalments generated, listed with their total and
// the difference to the note's, one changed, one deleted and then all, each
// with its receivable; a down payment due on the issue date reads "ENTRADA"
// and a whole payment "A VISTA"; a line whose CFOP the fiscal printer
// registers blocks every button.
TEST_F(TelasNota, FaturaGeraAlteraExcluiEMostraEntradaEAVista) {
    Sql("UPDATE TIPO_VENDA SET QTDPARCELAS_TPV = 3, DIASPRIPARC_TPV = 30, DIASENTREPARC_TPV = 30 WHERE COD_TPV = 1");
    bp::TFrmNotaFiscal f(nullptr, tdb.Db(), ctx);
    f.Show();
    Cabecalho(f);
    // A fixed issue date makes the due dates fixed: 31/03, 30/04 and 30/05/2027. It is typed
    // before the header is saved, as the instalments count from it.
    f.EdtEmissao->SetText("01/03/2027");
    ASSERT_TRUE(f.BtnGravarClick());
    Item(f, "10", 10);  // 100.00
    f.BtnFinalizarClick();
    const std::string cod = f.EdtCod->Text();
    // Counts the note's receivables by their document number, which is NF, a blank and the note's
    // code. onde narrows the count with further SQL conditions and has to start with AND.
    const auto receber = [&](const std::string& onde) {
        return Um("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = 'NF " + cod + "'" + onde);
    };
    f.Paginas->SetActivePage(f.TabFatura);
    f.BtnGerarClick();
    // Row 0 holds the headings, so three instalments make four rows. Cells takes the column first,
    // and the first instalment is number 2 because 1 belongs to the down payment.
    ASSERT_EQ(f.GridFatura->RowCount(), 4);
    EXPECT_EQ(f.GridFatura->Cells(0, 1), "2");
    EXPECT_EQ(f.GridFatura->Cells(1, 1), "31/03/2027");
    EXPECT_EQ(f.GridFatura->Cells(2, 1), "33,34");
    EXPECT_EQ(f.GridFatura->Cells(2, 3), "33,33");
    EXPECT_DOUBLE_EQ(f.EdtTotalParcelas->Value(), 100.0);
    EXPECT_DOUBLE_EQ(f.EdtAuxTotal->Value(), 100.0);
    EXPECT_DOUBLE_EQ(f.EdtDiferenca->Value(), 0.0);

    // "Alterar": the panel with the row's date and value; "OK" writes both rows.
    f.GridFatura->SetRow(2);
    f.BtnAlterarParcelaClick();
    ASSERT_TRUE(f.PanelParcela->Visible());
    EXPECT_EQ(f.EdtVenc->Text(), "30/04/2027");
    f.EdtVenc->SetText("01/03/2027");
    // 40 in place of 33.33 brings the sum to 33.34 + 40 + 33.33 = 106.67, and the difference is
    // the note's total less that sum, -6.67.
    f.EdtValorParcela->SetValue(40);
    f.BtnOkParcelaClick();
    EXPECT_FALSE(f.PanelParcela->Visible());
    // Due on the issue date but worth less than the note, so it reads as a down payment, though
    // the sale type has none.
    EXPECT_EQ(f.GridFatura->Cells(1, 2), "ENTRADA");
    EXPECT_DOUBLE_EQ(f.EdtDiferenca->Value(), -6.67);
    EXPECT_EQ(receber(" AND PARCELA_CTR = 3 AND VALOR_CTR = 40 AND VENCTO_CTR = '2027-03-01'"), "1");

    // "Excluir" asks, and takes the duplicate with its receivable.
    Messages().Answer(ui::IDNO);
    f.BtnExcluirParcelaClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão da Parcela?");
    EXPECT_EQ(f.GridFatura->RowCount(), 4);
    Messages().Answer(ui::IDYES);
    f.BtnExcluirParcelaClick();
    EXPECT_EQ(f.GridFatura->RowCount(), 3);
    EXPECT_EQ(receber(" AND PARCELA_CTR = 3"), "0");
    EXPECT_EQ(receber(""), "2");

    // One duplicate of the whole note due on the issue date.
    f.GridFatura->SetRow(1);
    f.BtnAlterarParcelaClick();
    f.EdtVenc->SetText("01/03/2027");
    // The value equals the note's total of 100, which makes the row read A VISTA and not ENTRADA.
    // Another instalment is still listed, so the text depends on this row's own value and date.
    f.EdtValorParcela->SetValue(100);
    f.BtnOkParcelaClick();
    EXPECT_EQ(f.GridFatura->Cells(1, 1), "A VISTA");

    // The fiscal printer's CFOP: nothing happens, not even the question.
    Sql("UPDATE CFOP SET REGISTRADO_ECF = 'S' WHERE COD_CFO = 5102");
    const auto vistas = Messages().Shown().size();
    // The flag was set on the CFOP of the note's one item while the form was open, so the buttons
    // have to look it up at the click.
    f.BtnExcluirTudoClick();
    f.BtnGerarClick();
    f.BtnAlterarParcelaClick();
    EXPECT_EQ(Messages().Shown().size(), vistas);
    EXPECT_FALSE(f.PanelParcela->Visible());
    EXPECT_EQ(receber(""), "2");

    Sql("UPDATE CFOP SET REGISTRADO_ECF = 'N' WHERE COD_CFO = 5102");
    Messages().Answer(ui::IDYES);
    f.BtnExcluirTudoClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão das Parcelas?");
    EXPECT_EQ(f.GridFatura->RowCount(), 1);
    EXPECT_EQ(receber(""), "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = " + cod), "0");
}

// "Gerar" splits the total the form shows (a freight typed, not yet stored),
// leaving a billing field brings the totals up to date, and a sale type that
// cannot be read is said while the old split still goes.
TEST_F(TelasNota, FaturaDoTotalDaTelaRecalculadaAoSairESemTipoDeVenda) {
    Sql("UPDATE TIPO_VENDA SET QTDPARCELAS_TPV = 2, DIASPRIPARC_TPV = 30, DIASENTREPARC_TPV = 30 WHERE COD_TPV = 1");
    bp::TFrmNotaFiscal f(nullptr, tdb.Db(), ctx);
    f.Show();
    Cabecalho(f);
    ASSERT_TRUE(f.BtnGravarClick());
    Item(f, "10", 10);  // 100.00
    f.BtnFinalizarClick();
    const std::string cod = f.EdtCod->Text();
    f.Paginas->SetActivePage(f.TabTotais);
    Focus(*f.EdtFrete);
    f.EdtFrete->SetValue(20);
    // Leaving the freight field is what recomputes the total, 100 + 20 = 120.
    Focus(*f.EdtSeguro);
    ASSERT_DOUBLE_EQ(f.EdtTotalNF->Value(), 120.0);
    f.Paginas->SetActivePage(f.TabFatura);
    f.BtnGerarClick();
    ASSERT_EQ(f.GridFatura->RowCount(), 3);
    // 120 in two equal parts. The freight is not put on the first instalment here, which would
    // give 70 and 50, as DivideParcelas does when it is told the freight.
    EXPECT_EQ(f.GridFatura->Cells(2, 1), "60,00");
    EXPECT_EQ(f.GridFatura->Cells(2, 2), "60,00");
    EXPECT_EQ(Um("SELECT SUM(VALOR_CTR) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = 'NF " + cod + "'"), "120");

    // A charge set behind the form's back shows once a billing field is left.
    Focus(*f.GridFatura);
    // EdtSeguro does not have the focus, so its own exit does not run; entering and leaving
    // EdtAuxTotal is what brings in the 10: 100 + 20 + 10 = 130.
    f.EdtSeguro->SetValue(10);
    Focus(*f.EdtAuxTotal);
    Focus(*f.GridFatura);
    EXPECT_DOUBLE_EQ(f.EdtTotalNF->Value(), 130.0);

    // Renaming the column makes the query for the sale type fail, which a missing row would not
    // do.
    Sql("ALTER TABLE TIPO_VENDA ALTER COLUMN POSSUI_ENTRADA TO SEM_ENTRADA");
    f.BtnGerarClick();
    EXPECT_EQ(Messages().Last().text, "Erro ao buscar o tipo de venda");
    // The two instalments already made are gone with their receivables and none take their place,
    // so after the message the note is left without billing.
    EXPECT_EQ(f.GridFatura->RowCount(), 1);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = " + cod), "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = 'NF " + cod + "'"), "0");
}

// A product typed for a customer brings that customer's price (never for a
// supplier) and its stock; leaving the ICMS group looks it up with its rate;
// a CFOP with a complementary text puts it in once its first digit is right.
TEST_F(TelasNota, ItemComPrecoDoClienteEstoqueGrupoETextoDoCfop) {
    // 8.25 against the register's 10.00, so the value shown tells which price was used.
    Sql("INSERT INTO CLIENTE_PRECO (COD_CLIENTE, COD_PRODUTO, VALOR_VENDA) VALUES (1, 10, 8.25)");
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (10, 1, 1, 12)");
    Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS, INF_COMPL_NF) VALUES (6102, 'VENDA FORA', 'S', 'FORA')");
    Sql("UPDATE CFOP SET INF_COMPL_NF = 'ICMS DIFERIDO' WHERE COD_CFO = 5102");
    bp::TFrmNotaFiscal f(nullptr, tdb.Db(), ctx);
    f.Show();
    Cabecalho(f);
    ASSERT_TRUE(f.BtnGravarClick());
    const auto produto = [&](const char* cod) {
        f.EdtCodPro->SetText(cod);
        f.EdtCodProExit();
    };
    produto("10");
    EXPECT_DOUBLE_EQ(f.EdtUnit->Value(), 8.25);
    EXPECT_DOUBLE_EQ(f.EdtEstoque->Value(), 12.0);
    produto("99");
    EXPECT_EQ(Messages().Last().text, "Produto não Cadastrado");
    // An unknown product blanks the stock, while product 11, known but without an ESTOQUE row,
    // shows zero.
    EXPECT_EQ(f.EdtEstoque->Text(), "");
    // Index 1 is the supplier. The code typed is still 1, which is also the customer with the
    // special price, so the price must depend on the kind of party and not on the code alone.
    f.ComboCliFor->SetItemIndex(1);
    produto("10");
    EXPECT_DOUBLE_EQ(f.EdtUnit->Value(), 10.0);
    f.ComboCliFor->SetItemIndex(0);
    produto("11");
    EXPECT_DOUBLE_EQ(f.EdtUnit->Value(), 7.5);
    EXPECT_DOUBLE_EQ(f.EdtEstoque->Value(), 0.0);

    // Leaves the field through a real focus change, so the exit handler runs as it does for a
    // user. ProcessEvents lets queued work finish before the result is checked.
    const auto sai = [&](common::TEdit& c, const char* texto) {
        Focus(c);
        c.SetText(texto);
        Focus(*f.EdtUnidade);
        ProcessEvents();
    };
    sai(*f.EdtCodGrp, "99");
    EXPECT_DOUBLE_EQ(f.EdtAliq->Value(), 0.0);
    sai(*f.EdtCodGrp, "1");
    EXPECT_DOUBLE_EQ(f.EdtAliq->Value(), 18.0);

    // A marker: 6102 has a text of its own, FORA, which must not reach the memo when the first
    // digit is refused. The accepted CFOP's text then replaces the marker and is not appended to
    // it.
    f.MemoObs->SetText("ANTES");
    sai(*f.EdtCFOP, "6102");
    EXPECT_EQ(Messages().Last().text, "CFOP Inválido para Saídas no Estado");
    EXPECT_EQ(f.MemoObs->Text(), "ANTES");
    sai(*f.EdtCFOP, "5102");
    EXPECT_EQ(f.MemoObs->Text(), "ICMS DIFERIDO");
}

// A company that sums by CST gets one line per CST and rate in the
// complementary information after each item, and one that sums the items'
// quantities gets them as the volumes quantity; a typed freight changes the
// note total on leaving its field.
TEST_F(TelasNota, SomaPorCstQuantidadeDosVolumesEFreteDigitado) {
    Sql("UPDATE PARAMETROS SET SOMAR_POR_CST_NF = 'S', SOMAR_QTD_ITENS_NF = 'S' WHERE COD_EMP = 1");
    Sql("UPDATE PRODUTO SET CST_CONT_EST = '040' WHERE COD_PRO = 11");
    bp::TFrmNotaFiscal f(nullptr, tdb.Db(), ctx);
    f.Show();
    Cabecalho(f);
    ASSERT_TRUE(f.BtnGravarClick());
    Item(f, "10", 2);
    // Base and ICMS of the CST: 2 x 10.00 = 20.00 and 18 % of it. The text is rebuilt after each
    // item, so the line for 000 still appears once in the second check.
    EXPECT_EQ(f.MemoObs->Text(), "CST 000        20,00      3,60");
    EXPECT_EQ(f.EdtQuantidade->Text(), "2");
    Item(f, "11", 3);
    ASSERT_EQ(f.Itens().RecordCount(), 2);
    // 3 x 7.50 = 22.50 and 18 % of it, 4.05: the rate comes from the product's ICMS group, and
    // changing the CST to 040 does not clear it.
    EXPECT_EQ(f.MemoObs->Text(), "CST 000        20,00      3,60\nCST 040        22,50      4,05");
    EXPECT_EQ(f.EdtQuantidade->Text(), "5");

    f.Paginas->SetActivePage(f.TabTotais);
    Focus(*f.EdtFrete);
    f.EdtFrete->SetValue(10);
    Focus(*f.EdtSeguro);
    EXPECT_DOUBLE_EQ(f.EdtTotalNF->Value(), 52.5);
}

// Goods returned by a customer (CFOP 1202) come in as an other entry: its note
// is a return (type 7) with the note returned referenced, asked for before
// anything is written, and its NF-e is issued at once, no question asked. The
// entry's delete is then refused while its NF-e stands.
TEST_F(TelasNota, DevolucaoDeOutraEntradaReferenciadaEEmitida) {
    Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS) VALUES (1202, 'DEVOLUCAO DE VENDA', 'S')");
    Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, CNPJ_FOR, EST_FOR) VALUES (5, 'CLIENTE QUE DEVOLVE', "
        "'33.000.167/0001-01', 'SP')");
    Sql("INSERT INTO OUTRAS_ENTRADAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_FOR, COD_EMP, CANCELADA, TOTAL_OUTRA) "
        "VALUES (1, CURRENT_DATE, 1, 5, 1, 0, 100)");
    Sql("INSERT INTO ITENS_OUTRAS_ENTRADAS (COD_OUTRA, ORDEM, COD_PRO, COD_EMP, QUANT_ITEM, VALOR_ITEM, CFOP, "
        "CODIGO_LOCAL_ESTOQUE, COD_GRP, CST, ALIQ_ICMS, REDUCAO_ICMS, IPI) "
        "VALUES (1, 1, 10, 1, 10, 10, 1202, 1, 1, '000', 18, 0, 0)");
    std::vector<int> enviadas;
    ctx.emiteNFe = [&](int cod) { enviadas.push_back(cod); };
    bp::DadosMovimento m;
    m.origem = bp::OrigemNota::OutraEntrada;
    m.codEmp = 1;
    m.codParte = 5;
    m.codMovimento = 1;
    m.emissao = platform::sys::Date();
    m.totalMovimento = platform::sys::Currency::FromString("100");
    m.tipoEmp = 1;
    // The items are read back from the entry's rows, so the inserts above have to come first.
    m.itens = bp::ItensOutroMovimento(tdb.Db(), bp::OrigemNota::OutraEntrada, 1);
    // Guards the set-up: the key field, the note type and the direct issue checked below all rest
    // on the movement being taken as a return.
    ASSERT_TRUE(bp::DevolucaoDeEntrada(m));
    bp::TFrmDadosNotaFiscal f(nullptr, tdb.Db(), ctx, m);
    f.Show();
    EXPECT_TRUE(f.EdtChaveDevolvida->Visible());
    f.EdtCodTransp->SetText("1");
    f.EdtCodTranspExit();
    // The carrier is already given, so the missing key is what stops this click; the empty table
    // shows that the check comes before the first write.
    f.BtnGeraNFClick();
    EXPECT_EQ(Messages().Last().text, bp::kMsgChaveDevolvida);
    EXPECT_TRUE(f.EdtChaveDevolvida->Focused());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM NOTA_FISCAL"), "0");
    const std::string devolvida = "35261211222333000181550010000000011000000011";
    f.EdtChaveDevolvida->SetText(devolvida);
    const auto vistas = Messages().Shown().size();
    f.BtnGeraNFClick();
    EXPECT_EQ(Messages().Shown().size(), vistas) << "asked: " << Messages().Last().text;
    const std::string cod = std::to_string(f.Gerada().codNf);
    EXPECT_EQ(enviadas, std::vector<int>{f.Gerada().codNf}) << "the return's NF-e issued at once";
    EXPECT_EQ(Um("SELECT TIPO_NOTA_FISCAL FROM NOTA_FISCAL WHERE COD_NF = " + cod), "7");
    EXPECT_EQ(Um("SELECT CHAVE FROM NOTA_FISCAL_REF WHERE COD_NF = " + cod), devolvida);
    // The entry now holds the note's code, which ties it to the NF-e that blocks its delete below.
    EXPECT_EQ(Um("SELECT COD_NF FROM OUTRAS_ENTRADAS WHERE COD_OUTRA = 1"), cod);

    // Authorised: the entry stays with its NF-e.
    Sql("UPDATE NOTA_FISCAL SET CHAVE_ACESSO_NFE = '35270111222333000181550010000000021000000021', "
        "PROTOCOLO_NFE = '135270000000001' WHERE COD_NF = " + cod);
    // A try block instead of EXPECT_THROW, as the text of the error is checked too; ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        bp::ExcluiOutroMovimento(tdb.Db(), bp::OrigemNota::OutraEntrada, 1);
        ADD_FAILURE() << "deleted";
    } catch (const bp::ErroNota& e) {
        EXPECT_STREQ(e.what(), "NF-e ja foi enviada não pode ser excluida!");
    }
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_OUTRAS_ENTRADAS WHERE COD_OUTRA = 1"), "1");
}

TEST_F(TelasNota, DadosDaNotaDeOutraSaidaGeraEEmite) {
    Sql("INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_CLI, COD_EMP, CANCELADA, TOTAL_OUTRA) "
        "VALUES (1, CURRENT_DATE, 1, 1, 1, 0, 100)");
    Sql("INSERT INTO ITENS_OUTRAS_SAIDAS (COD_OUTRA, ORDEM, COD_PRO, COD_EMP, QUANT_ITEM, VALOR_ITEM, CFOP, "
        "CODIGO_LOCAL_ESTOQUE, COD_GRP, CST, ALIQ_ICMS, REDUCAO_ICMS, IPI) "
        "VALUES (1, 1, 10, 1, 10, 10, 5102, 1, 1, '000', 18, 0, 0)");
    std::vector<int> enviadas;
    ctx.emiteNFe = [&](int cod) { enviadas.push_back(cod); };
    bp::DadosMovimento m;
    m.origem = bp::OrigemNota::OutraSaida;
    m.codEmp = 1;
    m.codParte = 1;
    m.codMovimento = 1;
    m.emissao = platform::sys::Date();
    m.totalMovimento = platform::sys::Currency::FromString("100");
    m.tipoEmp = 1;
    m.itens = bp::ItensOutroMovimento(tdb.Db(), bp::OrigemNota::OutraSaida, 1);
    bp::TFrmDadosNotaFiscal f(nullptr, tdb.Db(), ctx, m);
    f.Show();
    EXPECT_EQ(f.Caption(), "Dados Nota Fiscal");
    EXPECT_EQ(f.EdtDataSaida->Text(), platform::sys::DateToStr(platform::sys::Date()));
    f.BtnGeraNFClick();
    // The carrier is required. The first click is refused, and the single NF-e counted at the end
    // shows that it issued nothing.
    EXPECT_EQ(Messages().Last().text, "Digite o código da transportadora");
    f.EdtCodTransp->SetText("1");
    // The exit handler looks the code up and shows the name; it is called by hand because the
    // focus does not move here.
    f.EdtCodTranspExit();
    EXPECT_EQ(f.EdtNomeTransp->Text(), "TRANSPORTES RAPIDO");
    f.EdtEspecie->SetText("CAIXA");
    f.EdtQuantidade->SetText("2");
    f.MemoObs->SetText("ENTREGA NO BALCAO");
    Png(f, "FrmDadosNotaFiscal.png");
    f.BtnGeraNFClick();
    ASSERT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(enviadas[0], f.Gerada().codNf);
    EXPECT_EQ(Um("SELECT COD_NF FROM OUTRAS_SAIDAS WHERE COD_OUTRA = 1"), std::to_string(f.Gerada().codNf));
    EXPECT_EQ(Um("SELECT ESPECIE_NF || QUANTIDADE_NF FROM NOTA_FISCAL"), "CAIXA2");
}

}  // namespace

namespace {

TEST_F(TelasNota, NotaMatricialImprimeCabecalhoEItensEMarcaImpressa) {
    // The line feed in the complementary text matters: on paper the two lines have to come out as
    // one, separated by a blank. The stored total of 37.50 agrees with the two items, 30.00 and
    // 7.50.
    Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, COD_CLI, COD_TRA, DATA_EMISSAO_NF, "
        "DATA_SAIDA_NF, VALOR_TOTAL_NF, INF_COMPL_NF) VALUES (3, 1, 17, '1', 1, 1, '2026-03-01', '2026-03-02', 37.5, "
        "'LINHA 1' || ASCII_CHAR(10) || 'LINHA 2')");
    Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, UNIDADE, QUANT, UNIT, CST, ALIQ) VALUES "
        "(3, 1, 10, 'UN', 3, 10, '000', 18)");
    Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, UNIDADE, QUANT, UNIT, CST, ALIQ) VALUES "
        "(3, 2, 11, 'UN', 1, 7.5, '000', 18)");
    const std::string arq = tdb.Folder() + "nota.prn";
    ASSERT_TRUE(bp::ImprimeNotaMatricial(tdb.Db(), 3, arq));
    std::ifstream in(arq, std::ios::binary);
    const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text is searched by fragments, which leaves the layout between them free. 30,00 is the
    // first item's 3 x 10.
    for (const char* parte : {"NOTA FISCAL No. 17  SERIE 1", "EMISSAO 01/03/2026", "CLIENTE SP", "CERVEJA LATA",
                              "REFRIGERANTE 2L", "30,00", "TOTAL DA NOTA 37,50", "TRANSPORTES RAPIDO", "LINHA 1 LINHA 2"})
        EXPECT_NE(texto.find(parte), std::string::npos) << parte;
    EXPECT_EQ(Um("SELECT NOTA_IMPRESSA FROM NOTA_FISCAL WHERE COD_NF = 3"), "S");
    // An unknown note gives false instead of throwing.
    EXPECT_FALSE(bp::ImprimeNotaMatricial(tdb.Db(), 99, arq));
}

}  // namespace

namespace {

TEST_F(TelasNota, EmailDaNotaAchaXmlEPdfEODestinatario) {
    Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, EMAIL_FOR) VALUES (5, 'FORNECEDOR', 'compras@fornecedor.com.br')");
    Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, COD_FOR, DATA_EMISSAO_NF, STATUS_TRANSMITIDA) "
        "VALUES (6, 1, 30, 5, '2026-12-01', 'N')");
    const std::string chave = "35261211222333000181550010000000301000000306";
    const std::string base = tdb.Folder();
    // The log folder ends in a slash and the other two do not; both forms have to lead to the
    // right file.
    const bp::PastasNota pastas{base + "transmitidas", base + "log/", base + "pdf"};
    // Gives the refusal's text, or an empty string when the e-mail can be prepared. Each step
    // below removes one reason, so the next message shows the order of the checks: transmission,
    // key, protocol, XML, PDF.
    auto recusa = [&] {
        try {
            bp::PreparaEmailNota(tdb.Db(), 6, pastas);
        } catch (const bp::ErroNota& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(recusa(), "NFe não transmitida");
    Sql("UPDATE NOTA_FISCAL SET STATUS_TRANSMITIDA = 'S'");
    EXPECT_EQ(recusa(), "NFe sem chave de acesso");
    Sql("UPDATE NOTA_FISCAL SET CHAVE_ACESSO_NFE = '" + chave + "'");
    EXPECT_EQ(recusa(), "NFe sem protocolo");
    Sql("UPDATE NOTA_FISCAL SET PROTOCOLO_NFE = '135260000000001'");
    EXPECT_EQ(recusa(), "XML da NFe não encontrada");
    std::filesystem::create_directories(base + "log");
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // when the next call looks for it.
    std::ofstream(base + "log/" + chave + "-nfe.xml") << "<nfeProc/>";
    EXPECT_EQ(recusa(), "PDF da NFe não encontrada");
    std::filesystem::create_directories(base + "pdf");
    std::ofstream(base + "pdf/" + chave + ".pdf") << "%PDF";
    // The month folder of sent notes comes before the log folder.
    std::filesystem::create_directories(base + "transmitidas/202612/nfe");
    // 202612 is the year and month of the note's issue, 2026-12-01. The copy in the log folder
    // stays, so the path returned shows which of the two was taken.
    std::ofstream(base + "transmitidas/202612/nfe/" + chave + "-nfe.xml") << "<nfeProc/>";
    const bp::EmailNota e = bp::PreparaEmailNota(tdb.Db(), 6, pastas);
    EXPECT_EQ(e.xml, base + "transmitidas/202612/nfe/" + chave + "-nfe.xml");
    EXPECT_EQ(e.pdf, base + "pdf/" + chave + ".pdf");
    // The note has a supplier and no customer, so the address is the supplier's.
    EXPECT_EQ(e.para, "compras@fornecedor.com.br");

    // Where the components file it: the year folder of its issue or of its sending, this
    // year's or last year's (a note of the state's 31 December e-mailed on 1 January).
    std::filesystem::remove(base + "transmitidas/202612/nfe/" + chave + "-nfe.xml");
    // Both earlier copies have to go, or one of them could be found in place of the file in the
    // year folder.
    std::filesystem::remove(base + "log/" + chave + "-nfe.xml");
    int ano = 0, mes = 0, dia = 0;
    // The years come from the clock, so the case does not age, while the note's own issue year is
    // fixed at 2026.
    platform::sys::DecodeDate(platform::sys::Now(), ano, mes, dia);
    for (int a : {ano, ano - 1}) {
        const std::string xml = base + "transmitidas/" + std::to_string(a) + "/" + chave + "-nfe.xml";
        std::filesystem::create_directories(base + "transmitidas/" + std::to_string(a));
        std::ofstream(xml) << "<nfeProc/>";
        EXPECT_EQ(bp::PreparaEmailNota(tdb.Db(), 6, pastas).xml, xml) << a;
        // Removed within the loop so that last year's folder is tried with this year's already
        // empty.
        std::filesystem::remove(xml);
    }
    EXPECT_EQ(recusa(), "XML da NFe não encontrada");
    // The DANFE as the components print it.
    std::ofstream(base + "log/" + chave + "-nfe.xml") << "<nfeProc/>";
    // Renamed, not copied, so that the name ending in -nfe.pdf is the one match left.
    std::filesystem::rename(base + "pdf/" + chave + ".pdf", base + "pdf/" + chave + "-nfe.pdf");
    EXPECT_EQ(bp::PreparaEmailNota(tdb.Db(), 6, pastas).pdf, base + "pdf/" + chave + "-nfe.pdf");
    std::filesystem::remove(base + "pdf/" + chave + "-nfe.pdf");
    EXPECT_EQ(recusa(), "PDF da NFe não encontrada");
}

TEST_F(TelasNota, ConsultaDeNotaRecusaCanceladaEEntregaAOutra) {
    // Two notes of one customer, 4 cancelled and 5 live. The second has its own type and freight
    // option, so the form's fields show that it was the one loaded.
    Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, COD_CLI, DATA_EMISSAO_NF, "
        "CANCELADA_NF, TIPO_NOTA_FISCAL, FRETE_CONTA_NF) VALUES (4, 1, 20, '1', 1, CURRENT_DATE, 'S', 0, '1')");
    Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, COD_CLI, DATA_EMISSAO_NF, "
        "CANCELADA_NF, TIPO_NOTA_FISCAL, FRETE_CONTA_NF, COD_TRA, COD_TPV) VALUES (5, 1, 21, '1', 1, CURRENT_DATE, "
        "'N', 4, '2', 1, 1)");
    bp::TFrmNotaFiscal f(nullptr, tdb.Db(), ctx);
    // The handler is registered before the click that opens the window, since the click does not
    // return until the window is done.
    OnNextModal([](ui::Form& m) {
        auto& c = static_cast<bp::TFrmConsNotaFiscal&>(m);
        c.BtnOkClick();
        ASSERT_EQ(c.Linhas(), 2);
        // Row 1 is the cancelled note: it is refused and the window stays open, which lets the
        // same handler go on to row 2.
        c.Grid->SetRow(1);
        c.BtnLocalizarClick();
        c.Grid->SetRow(2);
        c.BtnLocalizarClick();
    });
    f.Show();
    f.BtnConsultarClick();
    EXPECT_EQ(Messages().Shown().at(Messages().Shown().size() - 1).text, "Nota Fiscal Cancelada, não pode ser alterada.");
    EXPECT_EQ(f.EdtCod->Text(), "5");
    EXPECT_EQ(f.ComboTipo->Text(), "OUTRAS SAIDAS");
    EXPECT_EQ(f.EdtNomeCliFor->Text(), "CLIENTE SP");
    EXPECT_EQ(f.RdgFrete->ItemIndex(), 1);
    EXPECT_TRUE(f.BtnEnviarNFe->Enabled());
}

}  // namespace

namespace {

TEST_F(TelasNota, PropostaDoItemPorEstadoTipoDeClienteETipoDeNota) {
    // The CFOP of a coupon's note comes from the company's parameters, not from the product; its
    // CST still comes from the product.
    Sql("UPDATE PARAMETROS SET CFOP_CUPOM_ESTADO = 5929, CFOP_CUPOM_FORA = 6929 WHERE COD_EMP = 1");
    // Product 10 now has three sets of codes: contributor in the state (5102, with ST and an added
    // 40 %), consumer in the state (5405) and contributor outside it (6102). Consumer outside is
    // left unset, which is why the coupon case for RJ expects an empty CST.
    Sql("UPDATE PRODUTO SET CST_CF_EST = '060', CFOP_VENDAS_CF_EST = 5405, ICMS_CF_EST = 1, CST_CONT_FORA = '000', "
        "CFOP_VENDAS_CONT_FORA = 6102, ICMS_CONT_FORA = 1, ST_CONT_EST = 'S', VR_AGREG_CONT_EST = 40 WHERE COD_PRO = 10");
    // A row for the customer's state, here PR, takes precedence over the product's out-of-state
    // codes; RJ has none and keeps 6102.
    Sql("INSERT INTO ALIQUOTA_PRODUTO_ESTADO (COD_PRO, ESTADO, ALIQUOTA, COD_CFO, VR_AGREGADO, CST) VALUES "
        "(10, 'PR', 12, 6403, 35, '010')");
    struct Caso {
        int tipo;
        bool dentro, contribuinte;
        const char* uf;
        const char *cfop, *cst;
        bool st;
        // destino is -1 where no destination rate is proposed, which keeps it apart from a
        // proposed rate of zero.
        double mva, destino;
    } casos[] = {
        {bp::NotaVendas, true, true, "SP", "5102", "000", true, 40, -1},
        {bp::NotaVendas, true, false, "SP", "5405", "060", false, 0, -1},
        {bp::NotaVendasCupom, true, false, "SP", "5929", "060", false, 0, -1},
        {bp::NotaVendasCupom, false, false, "RJ", "6929", "", false, 0, -1},
        {bp::NotaVendas, false, true, "RJ", "6102", "000", false, 0, -1},
        {bp::NotaVendas, false, true, "PR", "6403", "010", true, 35, 12},
        {bp::NotaDevolucao, true, true, "SP", "", "000", true, 40, -1},
    };
    // In the last case a return gets the contributor's CST and ST, but its CFOP is left empty.
    for (const auto& c : casos) {
        bp::ContextoItemNota k{1, c.tipo, c.dentro, c.contribuinte, c.uf};
        const auto p = bp::PropostaItem(tdb.Db(), "10", k);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->cfop, c.cfop) << c.tipo << c.uf << c.contribuinte;
        EXPECT_EQ(p->cst, c.cst) << c.tipo << c.uf << c.contribuinte;
        EXPECT_EQ(p->subTributaria, c.st) << c.tipo << c.uf;
        EXPECT_DOUBLE_EQ(p->vrAgregado.ToDouble(), c.mva) << c.uf;
        EXPECT_DOUBLE_EQ(p->aliqDestino ? p->aliqDestino->ToDouble() : -1, c.destino) << c.uf;
    }
    EXPECT_FALSE(bp::PropostaItem(tdb.Db(), "99", {1, bp::NotaVendas, true, false, "SP"}));
}

TEST_F(TelasNota, TeclasF2EF3NosCamposDoCabecalho) {
    // Plays the lookup windows: it records which class was opened with which number and hands back
    // escolha. It is declared before the form because the callback in ctx holds a reference to it.
    backoffice::testing::ConsultaSimulada consulta;
    ctx.abreForm = [&consulta](const std::string& c, int t) { consulta(c, t); };
    using Aberto = std::pair<std::string, int>;
    Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, CNPJ_FOR, EST_FOR) VALUES (1, 'FORNECEDOR SP', "
        "'33.000.167/0001-01', 'SP')");
    bp::TFrmNotaFiscal f(nullptr, tdb.Db(), ctx);
    f.Show();
    // Leaving the field afterwards checks the code as usual, so the rows exist.
    struct Caso {
        // foco is the field that must have the focus after F2; for the carrier it stays in the
        // field itself. An empty cadastro means that F3 opens nothing.
        common::TEdit *campo, *nome;
        const char *codigo, *descricao;
        int combo;  // 0 customer, 1 supplier
        Aberto consulta, cadastro;
        common::TEdit* foco;
    } casos[] = {
        {f.EdtCliFor, f.EdtNomeCliFor, "1", "CLIENTE SP", 0, {"TFrmConsCli", 18}, {"TFrmCadCli", 0}, f.EdtCodTPV},
        {f.EdtCliFor, f.EdtNomeCliFor, "1", "FORNECEDOR SP", 1, {"TFrmConsFor", 17}, {"TFrmCadFor", 0}, f.EdtCodTPV},
        {f.EdtCodTPV, f.EdtNomeTPV, "1", "A VISTA", 0, {"TFrmConsTipoVenda", 9}, {"TFrmCadTipoVenda", 0}, f.cod_tra},
        {f.cod_tra, f.EdtNomeTra, "1", "TRANSPORTES RAPIDO", 0, {"TFrmConsTransp", 2}, {"TFrmCadTransp", 0}, f.cod_tra},
        {f.EdtModelo, nullptr, "55", "NOTA FISCAL", 0, {"TFrmConsModelo", 5}, {}, f.EdtSerie},
    };
    for (const auto& c : casos) {
        // The same field serves customer and supplier, so the combo has to be set before the key
        // to choose which window opens.
        f.ComboCliFor->SetItemIndex(c.combo);
        Focus(*c.campo);
        // The choice is set and the log cleared before the key, since the window opens and answers
        // within PressKey.
        consulta.escolha = {c.codigo, c.descricao, {}};
        consulta.abertos.clear();
        PressKey(ui::VK_F2);
        EXPECT_EQ(consulta.Ultimo(), c.consulta);
        EXPECT_EQ(c.campo->Text(), c.codigo) << c.consulta.first;
        if (c.nome) {
            EXPECT_EQ(c.nome->Text(), c.descricao) << c.consulta.first;
        }
        EXPECT_TRUE(c.foco->Focused()) << c.consulta.first;
        Focus(*c.campo);
        consulta.abertos.clear();
        PressKey(ui::VK_F3);
        if (c.cadastro.first.empty()) {
            EXPECT_TRUE(consulta.abertos.empty());
        } else {
            EXPECT_EQ(consulta.Ultimo(), c.cadastro);
        }
    }
    // The items' lookups, then the CST check on leaving a CST field.
    f.ComboTipoCliente->SetItemIndex(0);
    ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    // The memo: capitals, and Enter stays in it (no key preview there).
    f.Paginas->SetActivePage(f.TabComplementares);
    Focus(*f.MemoObs);
    Type("obs 1");
    EXPECT_EQ(f.MemoObs->Text(), "OBS 1");
    EXPECT_FALSE(f.KeyPreview());
    f.Paginas->SetActivePage(f.TabNota);
    Focus(*f.EdtCodGrp);
    EXPECT_TRUE(f.KeyPreview());

    Focus(*f.EdtCodGrp);
    consulta.escolha = {"1", "TRIBUTADO 18", {}};
    PressKey(ui::VK_F2);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmConsGRP", 12}));
    EXPECT_TRUE(f.EdtCFOP->Focused());
    consulta.escolha = {"5102", "VENDA", {}};
    // No Focus call here: the group's lookup has left the focus in EdtCFOP, so the key goes there.
    PressKey(ui::VK_F2);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmConsCFOP", 10}));
    EXPECT_EQ(f.EdtNomeCFOP->Text(), "VENDA");
    EXPECT_TRUE(f.EdtCST->Focused());
    f.EdtCST->SetText("99");
    Focus(*f.EdtCstPis);
    EXPECT_EQ(Messages().Last().text, "CST Inválido");
    EXPECT_TRUE(f.EdtCST->Focused());
    const auto caixas = Messages().Shown().size();
    f.EdtCST->SetText("020");
    Focus(*f.EdtCstPis);
    Focus(*f.EdtCsosn);
    EXPECT_EQ(Messages().Shown().size(), caixas);
    f.BtnCancelarClick();
}

TEST_F(TelasNota, DadosDaNotaDeVendaTrazemAsInformacoesDoCfop) {
    // Different CFOPs inside and outside the state, each with its own text, so the memo shows
    // which was chosen: the customer in SP gets the text of 5102 and the one in RJ that of 6102.
    // The blanks around the first text are trimmed.
    Sql("UPDATE PRODUTO SET CFOP_VENDAS_CF_EST = 5102, CFOP_VENDAS_CF_FORA = 6102 WHERE COD_PRO = 10");
    Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS, INF_COMPL_NF) VALUES (6102, 'VENDA FORA', 'S', 'FORA')");
    Sql("UPDATE CFOP SET INF_COMPL_NF = ' ICMS NO ESTADO ' WHERE COD_CFO = 5102");
    Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, ESTRES_CLI) VALUES (2, 'CLIENTE RJ', 'F', "
        "'123.456.789-09', 'RJ')");
    for (auto [cliente, esperado] : {std::pair{1, "ICMS NO ESTADO"}, std::pair{2, "FORA"}}) {
        bp::DadosMovimento d;
        d.origem = bp::OrigemNota::Venda;
        d.codEmp = 1;
        d.codParte = cliente;
        // No items are given, so the CFOP has to come from this product.
        d.codProAtual = 10;
        bp::TFrmDadosNotaFiscal f(nullptr, tdb.Db(), ctx, d);
        f.Show();
        EXPECT_EQ(f.MemoObs->Text(), esperado) << cliente;
        f.Close();
    }
}

// A closed back-office sale as the invoice data form takes it: its customer,
// sale type, discount and net total, the live goods lines with the product's
// in-state codes (an item's own discount in its unit value), the service
// apart; then the note the form generates: the items taxed as for any
// movement, the sale linked, its own receivables the note's (not a second
// set), the services file in the company's folder.
TEST_F(TelasNota, NotaDeUmaVendaFechada) {
    Sql("UPDATE PRODUTO SET CST_CF_EST = '000', ICMS_CF_EST = 1, RED_CF_EST = 0, CFOP_VENDAS_CF_EST = 5102, "
        "CST_CF_FORA = '000', ICMS_CF_FORA = 1, CFOP_VENDAS_CF_FORA = 6102, CSOSN = '102', ALIQUOTA_PIS = 1.65 "
        "WHERE COD_PRO IN (10, 11)");
    Sql("INSERT INTO TIPO_PRODUTO (CODIGO, DESCRICAO, SERVICO) VALUES (9, 'SERVICO', 'S')");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, CODIGO_TIPO) VALUES (12, 'INSTALACAO', 50, 9)");
    Sql("INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (2, 'PROMISSORIA', 'PR')");
    // 7 is the good sale. 8 has no form of payment, 9 already points at a note and 10 belongs to
    // company 2, one refusal each; 99 in the list below does not exist.
    for (auto [ven, emp, formas, nf] : {std::tuple{7, 1, true, 0}, std::tuple{8, 1, false, 0},
                                        std::tuple{9, 1, true, 5}, std::tuple{10, 2, true, 0}}) {
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CLI, COD_TPV, DATA_VEN, DESCONTO_VEN, TOTAL_VEN, CANCELADA_VEN, "
            "COD_NF) VALUES (" + std::to_string(ven) + ", " + std::to_string(emp) + ", 1, 1, '2027-03-01', 5, 93, 0, " +
            (nf ? std::to_string(nf) : "NULL") + ")");
        if (formas)
            Sql("INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (" + std::to_string(ven) +
                ", 2, 93)");
    }
    // After order and product come quantity, price, discount and the cancelled flag. The live
    // items make 20 + (30 - 2) + 50 = 98, and less the sale's discount of 5 that is the 93 stored
    // as its total.
    for (const char* i : {"1, 10, 2, 10, 0, 0", "2, 11, 4, 7.5, 2, 0", "3, 11, 1, 7.5, 0, 1", "4, 12, 1, 50, 0, 0"})
        Sql(std::string("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO, COD_EMP) "
                        "VALUES (7, ") + i + ", 1)");
    // Two instalments of 46.50 make the 93. They exist before the note, which has to take them
    // over.
    for (auto [ctr, parc, venc] : {std::tuple{901, 2, "2027-03-31"}, std::tuple{902, 3, "2027-04-30"}})
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, VENCTO_CTR, "
            "VALOR_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (" + std::to_string(ctr) + ", 1, 1, "
            "'2027-03-01', 7, 1, '" + venc + "', 46.5, 1, " + std::to_string(parc) + ", 1)");

    for (auto [ven, recusa] : {std::pair{8, "Venda não finalizada"}, std::pair{9, "Venda já possui nota fiscal"},
                               std::pair{10, "Venda de outra empresa"}, std::pair{99, "Venda não encontrada"}}) {
        try {
            bp::MovimentoDaVenda(tdb.Db(), 1, ven);
            ADD_FAILURE() << ven;
        } catch (const bp::ErroNota& e) {
            EXPECT_STREQ(e.what(), recusa) << ven;
        }
    }

    const auto venda = bp::MovimentoDaVenda(tdb.Db(), 1, 7);
    const auto& d = venda.dados;
    EXPECT_TRUE(venda.dentroEstado);
    EXPECT_EQ(d.origem, bp::OrigemNota::Venda);
    EXPECT_EQ(d.codParte, 1);
    EXPECT_EQ(d.codTpv, 1);
    EXPECT_EQ(d.codMovimento, 7);
    EXPECT_EQ(d.emissao, platform::sys::EncodeDate(2027, 3, 1));
    EXPECT_EQ(d.desconto, C("5"));
    EXPECT_EQ(d.totalMovimento, C("93"));
    ASSERT_EQ(d.itens.size(), 2u) << "the cancelled item and the service are no items";
    EXPECT_EQ(d.itens[0].codCfo, 5102);
    EXPECT_EQ(d.itens[0].cst, "000");
    EXPECT_EQ(d.itens[0].codGrp, 1);
    EXPECT_EQ(d.itens[0].aliq, C("18"));
    EXPECT_EQ(d.itens[0].csosn, "102");
    EXPECT_EQ(d.itens[1].unit, C("7")) << "(4 x 7,50 - 2) / 4";
    ASSERT_EQ(d.servicos.size(), 3u);
    EXPECT_EQ(d.servicos[0], "DESCRICAO : INSTALACAO      QUANT : 1     VALOR UNID.: 50,00     TOTAL :50,00");
    EXPECT_EQ(d.servicos[2], " SubTotal : 50,00");

    // A copy, because d is const: the carrier and the exit date, which the form would ask for, are
    // filled in by hand.
    auto m = d;
    m.codTransp = "1";
    m.saida = m.emissao;
    const auto nota = bp::GeraNotaMovimento(tdb.Db(), m);
    const std::string n = std::to_string(nota.codNf);
    EXPECT_EQ(Um("SELECT COD_CLI FROM NOTA_FISCAL WHERE COD_NF = " + n), "1");
    EXPECT_EQ(Um("SELECT COD_VENDA FROM NOTA_FISCAL WHERE COD_NF = " + n), "7");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = " + n), "2");
    EXPECT_EQ(Um("SELECT CSOSN FROM ITENS_NOTA_FISCAL WHERE ORDEM = 1 AND COD_NF = " + n), "102");
    // The goods alone, 2 x 10 and 4 x 7; the service of 50 stays out.
    EXPECT_EQ(Um("SELECT VALOR_TOTAL_PROD_NF FROM NOTA_FISCAL WHERE COD_NF = " + n), "48");
    EXPECT_EQ(Um("SELECT VALOR_TOTAL_NF FROM NOTA_FISCAL WHERE COD_NF = " + n), "43") << "48 less the closing's 5";
    EXPECT_EQ(Um("SELECT COD_NF FROM VENDAS WHERE COD_VEN = 7"), n);
    EXPECT_EQ(Um("SELECT CODIFICACAO_FISCAL FROM VENDAS WHERE COD_VEN = 7"), "55");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM CONTAS_RECEBER"), "2") << "the sale's receivables, not a second set";
    // The same two rows now carry the note's code and document number.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_NF = " + n + " AND NUMDOCUMENTO_CTR = 'NF " + n + "'"),
              "2");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = " + n), "2");
    // A second call is refused because the sale now holds a COD_NF, as sale 9 did.
    EXPECT_THROW(bp::MovimentoDaVenda(tdb.Db(), 1, 7), bp::ErroNota) << "a sale has one note";

    // The test does not make this folder, so the call below has to create it.
    Sql("UPDATE PARAMETROS SET PASTA_TXT_SERV = '" + tdb.Folder() + "servicos' WHERE COD_EMP = 1");
    const std::string arquivo = bp::GravaServicosNota(tdb.Db(), 1, nota.numero, d.servicos);
    ASSERT_FALSE(arquivo.empty());
    EXPECT_EQ(std::filesystem::path(arquivo).filename().string(), "SERVIÇOS_NF_" + std::to_string(nota.numero) + ".txt");
    std::ifstream in(arquivo, std::ios::binary);
    const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Lines end in CR LF, and the second is the single blank of servicos[1].
    EXPECT_EQ(texto, d.servicos[0] + "\r\n \r\n SubTotal : 50,00\r\n");
}

TEST_F(TelasNota, CupomFiscalImportaAVendaUmaVez) {
    Sql("UPDATE PARAMETROS SET CFOP_CUPOM_ESTADO = 5929, CFOP_CUPOM_FORA = 6929 WHERE COD_EMP = 1");
    Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS) VALUES (5929, 'CUPOM', 'N')");
    // The serial number is what NOTA_FISCAL_CF stores as the ECF of the coupon.
    Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, R01_NUMERO_SERIE) VALUES (3, 1, 'BE0912345')");
    // 7 is this company's and not imported; 8 is company 2's and 9 is already imported, so one
    // sale is listed. The coupon number is 4 followed by the sale's code, 47 for sale 7.
    for (auto [ven, emp, importado] : {std::tuple{7, 1, "N"}, std::tuple{8, 2, "N"}, std::tuple{9, 1, "S"}})
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_CLI, CANCELADA_VEN, CUPOM_FISCAL_VEN, "
            "IMPORTADO_NFE) VALUES (" + std::to_string(ven) + ", " + std::to_string(emp) + ", 3, CURRENT_DATE, 1, 0, 4" +
            std::to_string(ven) + ", '" + importado + "')");
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, CANCELADO) VALUES (7, 1, 10, 1, 2, 10, 0)");
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, CANCELADO) VALUES (7, 2, 11, 1, 1, 7.5, 1)");
    bp::TFrmNotaFiscal f(nullptr, tdb.Db(), ctx);
    f.Show();
    f.BtnCupom->OnClick(*f.BtnCupom);
    EXPECT_EQ(Messages().Last().text, "Nota fiscal não está aberta");
    // The type's value serves as the combo's index. With this type the imported item takes the
    // company's coupon CFOP, 5929.
    f.ComboTipo->SetItemIndex(bp::NotaVendasCupom);
    f.ComboTipoCliente->SetItemIndex(0);
    for (auto* e : {f.EdtCliFor, f.EdtCodTPV, f.cod_tra}) {
        Focus(*e);
        e->SetText("1");
    }
    Focus(*f.EdtModelo);
    ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    const std::string cod = f.EdtCod->Text();
    // The start values differ from the ones expected, so a handler that did not run fails the
    // checks.
    std::size_t listadas = 0, depois = 99;
    OnNextModal([&](ui::Form& m) {
        auto& c = dynamic_cast<bp::TFrmConsVendasCF&>(m);
        c.BtnOkClick();
        listadas = c.Vendas().size();  // this company's, not yet imported
        c.Grid->SetRow(1);
        c.BtnImportarClick();
        // Importing refreshes the list: the sale is marked as imported and drops out.
        depois = c.Vendas().size();
        c.Close();
    });
    f.BtnCupom->OnClick(*f.BtnCupom);
    EXPECT_EQ(listadas, 1u);
    EXPECT_EQ(depois, 0u);
    EXPECT_EQ(f.Itens().RecordCount(), 1);  // the cancelled item stays out
    EXPECT_EQ(Um("SELECT COD_CFO || '/' || QUANT || '/' || UNIT FROM ITENS_NOTA_FISCAL WHERE COD_NF = " + cod),
              "5929/2.000/10.000");
    EXPECT_EQ(Um("SELECT COD_VEN || '/' || COO || '/' || ECF FROM NOTA_FISCAL_CF WHERE COD_NF = " + cod),
              "7/47/BE0912345");
    EXPECT_EQ(Um("SELECT IMPORTADO_NFE FROM VENDAS WHERE COD_VEN = 7"), "S");

    // Another company's sale is refused, nothing written.
    bp::VendaCupom outra;
    // Built by hand, since the window does not list another company's sales; the check is
    // therefore in the import itself.
    outra.codVen = 8;
    outra.codEmp = 2;
    try {
        bp::ImportaVendaCupom(tdb.Db(), std::stoi(cod), 1, {}, outra);
        ADD_FAILURE();
    } catch (const bp::ErroNota& e) {
        // rfind from position 0 compares the beginning alone; the rest of the message is left
        // open.
        EXPECT_EQ(std::string(e.what()).rfind("Você está logado na empresa 1", 0), 0u) << e.what();
    }
    EXPECT_EQ(Um("SELECT COUNT(*) FROM NOTA_FISCAL_CF"), "1");
    f.BtnCancelarClick();
}

TEST_F(TelasNota, DadosDaNotaTransportadoraPorF2EF3) {
    backoffice::testing::ConsultaSimulada consulta;
    consulta.escolha = {"1", "TRANSPORTES RAPIDO", {}};
    ctx.abreForm = [&consulta](const std::string& c, int t) { consulta(c, t); };
    bp::DadosMovimento d;
    d.codEmp = 1;
    d.codParte = 1;
    bp::TFrmDadosNotaFiscal f(nullptr, tdb.Db(), ctx, d);
    f.Show();
    Focus(*f.EdtCodTransp);
    PressKey(ui::VK_F2);
    // The same window as in the invoice form, opened with 3 where that form passes 2.
    EXPECT_EQ(consulta.Ultimo(), (std::pair<std::string, int>{"TFrmConsTransp", 3}));
    EXPECT_EQ(f.EdtCodTransp->Text(), "1");
    EXPECT_EQ(f.EdtNomeTransp->Text(), "TRANSPORTES RAPIDO");
    // The focus has stayed in the carrier field after F2, so F3 needs no Focus before it.
    PressKey(ui::VK_F3);
    EXPECT_EQ(consulta.Ultimo(), (std::pair<std::string, int>{"TFrmCadTransp", 0}));
    f.Close();
}

}  // namespace

namespace {

// Cancelar leaves a header with a customer and a carrier not registered, by
// the button or by F7; leaving a wrong customer for a wrong carrier tells the
// customer's message once and gives it the focus back.
TEST_F(TelasNota, CancelarSaiSemConferirOCampoDeixado) {
    bp::TFrmNotaFiscal f(nullptr, tdb.Db(), ctx);
    // The shared check has the test's own name. It gets the customer field, the carrier field and
    // the message expected for the customer.
    CancelarSaiSemConferirOCampoDeixado(f, *f.EdtCliFor, *f.cod_tra, "Cliente não Cadastrado");
}

}  // namespace

namespace {

// Leaving each code field of the invoice: the name it shows, or its own
// message with the focus back (the supplier's, the model 2's and the CFOP
// rule's messages included; an empty CFOP asks for one).
TEST_F(TelasNota, CadaCampoDeCodigoAoSair) {
    Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, CNPJ_FOR, EST_FOR) VALUES (1, 'FORNECEDOR SP', "
        "'33.000.167/0001-01', 'SP')");
    Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS, CALCULA_PIS_COFINS) VALUES (6102, 'VENDA FORA', 'N', 'N')");
    bp::TFrmNotaFiscal f(nullptr, tdb.Db(), ctx);
    f.Show();
    struct Caso {
        common::TEdit *campo, *nome;
        int combo;  // 0 customer, 1 supplier
        const char* texto;
        const char* mensagem;  // "" none
        // What the name field must show afterwards. A refused code can still show a name, as 6102
        // does: it is registered but has the wrong first digit for the state.
        const char* nomeVisto;
    } cabecalho[] = {
        {f.EdtCliFor, f.EdtNomeCliFor, 0, "9", "Cliente não Cadastrado", ""},
        {f.EdtCliFor, f.EdtNomeCliFor, 1, "9", "Forncedor não Cadastrado", ""},
        {f.EdtCliFor, f.EdtNomeCliFor, 1, "1", "", "FORNECEDOR SP"},
        {f.EdtCliFor, f.EdtNomeCliFor, 0, "1", "", "CLIENTE SP"},
        {f.EdtCodTPV, f.EdtNomeTPV, 0, "7", "Tipo de Venda não Cadastrado", ""},
        {f.EdtCodTPV, f.EdtNomeTPV, 0, "1", "", "A VISTA"},
        {f.cod_tra, f.EdtNomeTra, 0, "7", "Transportadora não Cadastrada", ""},
        {f.cod_tra, f.EdtNomeTra, 0, "1", "", "TRANSPORTES RAPIDO"},
        {f.EdtModelo, nullptr, 0, "02", "Modelo 2 tem que ser lançada no PAF-ECF", ""},
        {f.EdtModelo, nullptr, 0, "77", "Modelo de Nota Fiscal não Cadastrado", ""},
        {f.EdtModelo, nullptr, 0, "55", "", ""},
    };
    // Types the text, leaves for destino and compares the whole list of messages raised on the
    // way, so a message told twice fails as well as one missing. After a message the focus must be
    // back in the field, otherwise in destino, and the text typed stays in both cases.
    auto confere = [&](const Caso& c, ui::Control& destino) {
        SCOPED_TRACE(c.campo->Name() + " '" + c.texto + "'");
        f.ComboCliFor->SetItemIndex(c.combo);
        Focus(*c.campo);
        c.campo->SetText(c.texto);
        const auto antes = Messages().Shown().size();
        Focus(destino);
        ProcessEvents();
        std::vector<std::string> textos;
        for (auto i = antes; i < Messages().Shown().size(); ++i) textos.push_back(Messages().Shown()[i].text);
        EXPECT_EQ(textos, *c.mensagem ? std::vector<std::string>{c.mensagem} : std::vector<std::string>{});
        EXPECT_EQ(f.ActiveControl(), *c.mensagem ? static_cast<ui::Control*>(c.campo) : &destino);
        EXPECT_EQ(c.campo->Text(), c.texto);
        if (c.nome) {
            EXPECT_EQ(c.nome->Text(), c.nomeVisto);
        }
    };
    // The order of the rows matters: the last one for each field is a good code, and the
    // customer's comes after the supplier's, so the header is left fit to be saved just below.
    for (const auto& c : cabecalho) confere(c, *f.EdtSerie);
    f.ComboTipoCliente->SetItemIndex(0);
    ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    Caso itens[] = {
        {f.EdtCodPro, f.EdtNomePro, 0, "99", "Produto não Cadastrado", ""},
        {f.EdtCodPro, f.EdtNomePro, 0, "10", "", "CERVEJA LATA"},
        {f.EdtCFOP, f.EdtNomeCFOP, 0, "", "Digite o CFOP", ""},
        {f.EdtCFOP, f.EdtNomeCFOP, 0, "5999", "CFOP não Cadastrado", ""},
        {f.EdtCFOP, f.EdtNomeCFOP, 0, "6102", "CFOP Inválido para Saídas no Estado", "VENDA FORA"},
        {f.EdtCFOP, f.EdtNomeCFOP, 0, "5102", "", "VENDA"},
        {f.EdtCodGrp, f.EdtNomeGrp, 0, "99", "Grupo de ICMS não Cadastrado", ""},
        {f.EdtCodGrp, f.EdtNomeGrp, 0, "1", "", "TRIBUTADO 18"},
    };
    for (const auto& c : itens) confere(c, *f.EdtCF);  // a click on a field further on (Tab from the product goes to its quantity)
    EXPECT_EQ(f.EdtCST->Text(), "000");  // the product's proposal
    f.BtnCancelarClick();
}

}  // namespace
