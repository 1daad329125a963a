// The card-receivable windows offscreen on a database made from db/: the
// card data opened as the sale closing opens it, the entry with the brand
// lookup's Tag 0 and its own lookup, the receipt with its bank postings, the
// duplicates on the matrix page and the card report read back as a PDF.
#include <backoffice/finance/cartao_form.h>
#include <backoffice/finance/registros.h>
#include <backoffice/reports/relatorio.h>

#include <common/register_forms.h>
#include <common/table_register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/report/render.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::sys::Currency;
using platform::sys::EncodeDate;
using platform::sys::TDateTime;

// Builds the amount from decimal text, so that expected values such as 1234567.89 never pass
// through a binary double.
Currency R(const char* s) { return Currency::FromString(s); }
// "2024-01-10" as a date parameter.
pdb::Value D(const char* iso) {
    // Cuts by fixed position, so month and day need two digits: "2024-01-10" gives 2024, 1 and 10.
    const std::string t(iso);
    return pdb::Value::Date(EncodeDate(std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)), std::stoi(t.substr(8, 2))));
}

// Gives each test its own database and home folder, with one administrator (70), three brands, one
// bank account and one sale to work on. Rows are written through Sql and checked through Int,
// beside the forms, so a check sees what was really saved and not what a window shows.
class CartaoForms : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // Grants every right by default. Tests about refused rights install a narrower check
        // later, and TearDown removes whichever one is in place.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        db::RunDemoScripts(tdb.Db(), {"demo/0013_fornecedores_clientes.sql", "demo/0014_venda.sql",
                                      "demo/0050_financeiro.sql"});
        f::SemeiaCentrosCusto(tdb.Db());
        Sql("INSERT INTO ADMINISTRADORA_CARTAO (CODIGO, DESCRICAO, CODIGO_TEF) VALUES (70, 'ADM TESTE', '')");
        // The three brands differ where the forms decide: 71 is credit at 30 days and 2.5 percent,
        // 72 has type 'A', and 73 is inactive.
        Sql("INSERT INTO BANDEIRAS_CARTAO (CODIGO, CODIGO_ADMINISTRADORA, DESCRICAO, ATIVO, TAXA_CREDITO, TAXA_DEBITO, "
            "DIAS_CREDITO, DIAS_DEBITO, TIPO_CARTAO, CODIGO_TEF) VALUES (71, 70, 'CREDITO 30', 'S', 2.5, 1, 30, 1, 'C', '')");
        Sql("INSERT INTO BANDEIRAS_CARTAO (CODIGO, CODIGO_ADMINISTRADORA, DESCRICAO, ATIVO, TAXA_CREDITO, TAXA_DEBITO, "
            "DIAS_CREDITO, DIAS_DEBITO, TIPO_CARTAO, CODIGO_TEF) VALUES (72, 70, 'AMBOS', 'S', 2.5, 1.5, 30, 2, 'A', '')");
        Sql("INSERT INTO BANDEIRAS_CARTAO (CODIGO, CODIGO_ADMINISTRADORA, DESCRICAO, ATIVO, TAXA_CREDITO, TAXA_DEBITO, "
            "DIAS_CREDITO, DIAS_DEBITO, TIPO_CARTAO, CODIGO_TEF) VALUES (73, 70, 'INATIVA', 'N', 2, 2, 30, 30, 'C', '')");
        Sql("INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (10, 'CONTA TESTE')");
        // Customer 1 becomes a company (FJ_CLI 'J') with full address and registrations, which the
        // printed duplicate needs.
        Sql("UPDATE CLIENTE SET ENDRES_CLI = 'RUA A', BAIRES_CLI = 'CENTRO', CIDRES_CLI = 'SANTOS', "
            "CEPRES_CLI = '11000-000', ESTRES_CLI = 'SP', CNPJ_CLI = '12.345.678/0001-95', INSC_ESTADUAL = '123', "
            "FJ_CLI = 'J' WHERE COD_CLI = 1");
        // Sale 900 starts without card instalments; the tests add them. Its coupon number 4521 is
        // what the duplicate window shows as the COO.
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_CLI, TOTAL_VEN, CUPOM_FISCAL_VEN) "
            "VALUES (900, 1, 1, '2024-01-10', 1, 150, 4521)");
    }
    void TearDown() override {
        // The access check is set through a free function and may hold a test's own values, so it
        // is removed before the next test.
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // Runs one statement in a transaction of its own and commits it, so the windows under test,
    // which work in other transactions, can read the row.
    void Sql(const std::string& sql, const pdb::Binds& b = {}) {
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(sql);
        for (const auto& [n, v] : b) q.ParamByName(n).SetValue(v);
        q.ExecSQL();
        s.Commit();
    }
    std::int64_t Int(const std::string& sql, const pdb::Binds& b = {}) { return pdb::QueryInt(tdb.Db(), sql, b); }
    // An open instalment of brand 71.
    void Parcela(const char* valor, const char* emissao, const char* venc, const char* pago = nullptr, int emp = 1) {
        // The text and the binds must agree: without a payment date the statement holds NULL
        // instead of :P, so P is left out of the binds as well. A paid row differs from an open
        // one by DATA_PAGAMENTO alone; VALOR_PAGO stays 0 in both.
        Sql(std::string("INSERT INTO CONTAS_RECEBER_ADM_CARTAO (CODIGO, CODIGO_BANDEIRA, DOCUMENTO, EMISSAO, VENCIMENTO, "
                        "DATA_PAGAMENTO, COD_CAI, COD_EMP, VALOR, VALOR_PAGO, ACRESCIMO, DESCONTO, TAXA, COD_CLI, PARCELA) "
                        "VALUES (GEN_ID(GNT_COD_CTR_ADM, 1), 71, 'CF 1', :E, :V, ") +
                (pago ? ":P" : "NULL") + ", 1, :EMP, :VALOR, 0, 0, 0, 0, 1, 1)",
            pago ? pdb::Binds{{"E", D(emissao)}, {"V", D(venc)}, {"P", D(pago)}, {"EMP", emp}, {"VALOR", R(valor)}}
                 : pdb::Binds{{"E", D(emissao)}, {"V", D(venc)}, {"EMP", emp}, {"VALOR", R(valor)}});
    }
    // Declared before the database, so the folder is created first and removed last.
    platform::sys::TempFolder home{"mvcartao"};
    db::testing::TempDatabase tdb;
};

TEST_F(CartaoForms, CardDataOpenedAsTheSaleClosingSplitsTheCardAmount) {
    // The sale closing makes the form with its sale, sets the card total and
    // one instalment, and shows it modal.
    f::TFrmDadosAdm dados(nullptr, tdb.Db(), 1, 3, {900, 1, EncodeDate(2024, 1, 10)});
    dados.EdtValor->SetValue(100);
    dados.EdtParcelamento->SetText("1");
    // The handler has to be registered before ShowModal, which does not return until the form is
    // closed; that is why it ends with Close.
    OnNextModal([&](ui::Form&) {
        EXPECT_EQ(dados.Caption(), "Cartão");
        EXPECT_EQ(dados.LblStatus->Caption(), "ESC p/ Finalizar");
        Messages().Clear();
        // Brand 73 exists but is inactive, and it gets the same answer as an unknown code.
        dados.Bandeira.cod->SetText("73");
        EXPECT_FALSE(dados.Bandeira.campo->Verifica());
        EXPECT_EQ(Messages().Last().text, "Bandeira não cadastrada");
        // Brand 72 takes both kinds and comes up as debit, while 71 is credit only; looking up one
        // after the other shows that the type follows the brand.
        dados.Bandeira.cod->SetText("72");
        EXPECT_TRUE(dados.Bandeira.campo->Verifica());
        EXPECT_EQ(dados.EdtTipo->Text(), "DÉBITO");
        dados.Bandeira.cod->SetText("71");
        EXPECT_TRUE(dados.Bandeira.campo->Verifica());
        EXPECT_EQ(dados.EdtTipo->Text(), "CRÉDITO");
        EXPECT_EQ(dados.Bandeira.nome->Text(), "CREDITO 30");
        dados.EdtParcelamento->SetText("3");
        dados.BtnOKClick();
        EXPECT_EQ(dados.DBGrid1->RowCount(), 3);
        // 100 in three parts gives 33.33 with one cent left over, which the first instalment
        // takes: 33.34 + 33.33 + 33.33 = 100. CellText takes the column first, then the row.
        EXPECT_EQ(dados.DBGrid1->CellText(3, 0), "33,34");
        EXPECT_EQ(dados.DBGrid1->CellText(3, 1), "33,33");
        // Each instalment falls due 30 days after the one before: the third is 90 days after
        // 10/01/2024, and February has 29 days that year.
        EXPECT_EQ(dados.DBGrid1->CellText(2, 2), "09/04/2024");
        // A successful OK clears the brand and puts the instalments back to 1, ready for another
        // card in the same sale.
        EXPECT_EQ(dados.Bandeira.cod->Text(), "");
        EXPECT_EQ(dados.EdtParcelamento->Text(), "1");
        // A brand typed but never found writes nothing.
        dados.Bandeira.cod->SetText("73");
        dados.EdtValor->SetValue(10);
        dados.BtnOKClick();
        EXPECT_EQ(dados.DBGrid1->RowCount(), 3);
        dados.Close();
    });
    dados.ShowModal();
    // Counts in the table after the window has closed, so the rows are known to be saved and tied
    // to both the sale and its customer.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = 900 AND COD_CLI = 1"), 3);
}

TEST_F(CartaoForms, CardDataDeletesTheChosenInstalmentAskedFirst) {
    f::TFrmDadosAdm dados(nullptr, tdb.Db(), 1, 3, {900, 1, EncodeDate(2024, 1, 10)});
    dados.Show();
    dados.Bandeira.cod->SetText("71");
    dados.EdtValor->SetValue(90);
    dados.EdtParcelamento->SetText("3");
    dados.BtnOKClick();
    ASSERT_EQ(dados.DBGrid1->RowCount(), 3);
    // The code is taken before the delete, because afterwards the second row of the grid is
    // another instalment.
    const int segunda = dados.Linhas().at(1).codigo;
    dados.DBGrid1->SelectRow(1);
    // The answer is queued before the click, since the question is asked and answered inside it.
    Messages().Answer(ui::IDNO);
    dados.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão da Parcela?");
    EXPECT_EQ(dados.DBGrid1->RowCount(), 3);
    // Selected again, so the second attempt does not depend on what the refused one left selected.
    dados.DBGrid1->SelectRow(1);
    Messages().Answer(ui::IDYES);
    dados.BtnExcluirClick();
    EXPECT_EQ(dados.DBGrid1->RowCount(), 2);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = 900"), 2);
    // The count of 2 alone would also pass if the wrong instalment had gone; this ties the delete
    // to the chosen one.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C", {{"C", segunda}}), 0);
    dados.Close();
}

TEST_F(CartaoForms, EntryTakesBrandTermsFromTheBrandLookupAndComesBackFromItsLookup) {
    f::TFrmLancCTRADM lanc(nullptr, tdb.Db(), 1, 3, 1);
    lanc.Show();
    EXPECT_EQ(lanc.Caption(), "Lançamentos Contas a Receber Adm.Cartão Crédito");
    // The issue date must be there before the brand is chosen, because the due date is counted
    // from it: 10/01/2024 plus the 30 days of brand 71 is 09/02/2024.
    lanc.EdtEmissao->SetText("10/01/2024");
    // The brand lookup with Tag 0: the chosen brand's code, name, due date and fee.
    OnNextModal([](ui::Form& c) {
        auto& cons = dynamic_cast<common::TFrmConsTabela&>(c);
        EXPECT_EQ(cons.Tag(), 0);
        cons.BtnOKClick();
        auto& q = cons.Dados();
        // Moves on only while the record is not brand 71, so the loop ends standing on it.
        // BtnLocalizarClick then hands back the current record.
        for (q.First(); !q.Eof() && q.FieldByName("CODIGO").AsInteger() != 71;) q.Next();
        ASSERT_FALSE(q.Eof());
        cons.BtnLocalizarClick();
    });
    ASSERT_TRUE(lanc.Bandeira.campo->AbreConsulta());
    EXPECT_EQ(lanc.Bandeira.cod->Text(), "71");
    EXPECT_EQ(lanc.Bandeira.nome->Text(), "CREDITO 30");
    EXPECT_EQ(lanc.EdtVenc->Text(), "09/02/2024");
    EXPECT_DOUBLE_EQ(lanc.EdtTaxa->Value(), 2.5);
    lanc.Cliente.cod->SetText("1");
    ASSERT_TRUE(lanc.Cliente.campo->Verifica());
    lanc.EdtValor->SetValue(50);
    ASSERT_TRUE(lanc.BtnGravarClick());
    // Saving gives the entry its code and leaves it in the field; the code is used from here on to
    // find the same row.
    const int codigo = platform::sys::StrToInt(lanc.EdtCodigo->Text());
    // The due date is part of the filter, so the one result checks code, date and the instalment
    // number, which was not typed and is expected to be 1.
    EXPECT_EQ(Int("SELECT PARCELA FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C AND VENCIMENTO = '2024-02-09'",
                  {{"C", codigo}}),
              1);
    // One day before the issue date of 10/01/2024, the nearest value the rule refuses.
    lanc.EdtVenc->SetText("09/01/2024");
    lanc.BtnAlterarClick();
    Messages().Clear();
    EXPECT_FALSE(lanc.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "O vencimento não pode ser menor que a data de emissão");
    lanc.BtnCancelarClick();

    // Its lookup hands an open instalment back; a received one is refused.
    Parcela("20", "2024-01-10", "2024-02-09", "2024-02-09");
    // Opens the lookup for January, checks the number of rows and lets the caller choose. The
    // inner handler copies its captures, and it closes the window if the choice left it open,
    // since BtnConsultarClick waits for the modal to end.
    auto abre = [&](int linhas, const std::function<void(f::TFrmConsCTRAdm&)>& escolhe) {
        OnNextModal([=](ui::Form& c) {
            auto& cons = dynamic_cast<f::TFrmConsCTRAdm&>(c);
            cons.EdtDataIni->SetDate(EncodeDate(2024, 1, 1));
            cons.EdtDataFin->SetDate(EncodeDate(2024, 1, 31));
            cons.BtnOkClick();
            EXPECT_EQ(cons.DBGrid1->RowCount(), linhas);
            escolhe(cons);
            if (cons.Visible()) cons.Close();
        });
        lanc.BtnConsultarClick();
    };
    // The refused choice must leave the lookup open, so the open instalment in row 0 can be taken
    // in the same visit.
    abre(2, [&](f::TFrmConsCTRAdm& cons) {
        cons.DBGrid1->SelectRow(1);
        Messages().Clear();
        cons.BtnLocalizarClick();
        EXPECT_EQ(Messages().Last().text, "Esta parcela está paga, \rnão pode ser alterada ou excluida");
        cons.DBGrid1->SelectRow(0);
        cons.BtnLocalizarClick();
    });
    EXPECT_EQ(lanc.Tag(), 1);
    EXPECT_EQ(lanc.EdtCodigo->Text(), std::to_string(codigo));
    EXPECT_EQ(lanc.Bandeira.nome->Text(), "CREDITO 30");
    EXPECT_EQ(lanc.Cliente.nome->Text(), "CONSUMIDOR FINAL");
    // The instalment comes back for viewing: saving stays off until an alteration is started.
    EXPECT_FALSE(lanc.BtnGravar->Enabled());
    lanc.Close();
}

// An entry of brand 71 for customer 1 as the service saves it, as its lookup hands it back.
f::LinhaCartao EntryOfTheService(pdb::Database& db) {
    // Saves through the service and not through the window, so the tests that alter or delete an
    // entry do not depend on the insert path of the form.
    f::LancamentoCartao l;
    l.emissao = EncodeDate(2024, 1, 10);
    l.vencimento = EncodeDate(2024, 2, 9);
    l.documento = "CF 5";
    l.valor = R("40");
    l.taxa = R("2.5");
    l.bandeira = 71, l.codCli = 1, l.parcela = 1;
    EXPECT_TRUE(f::CartaoReceber(db, 1, 3).GravaLancamento(l, true).ok);
    f::LinhaCartao linha;
    // GravaLancamento leaves the new code in l.codigo, so this copy is right only after the save.
    // The two names are not part of the saved entry and are filled in by hand.
    linha.codigo = l.codigo, linha.bandeira = 71, linha.parcela = 1, linha.codCli = 1;
    linha.emissao = l.emissao, linha.vencimento = l.vencimento, linha.valor = l.valor, linha.taxa = l.taxa;
    linha.documento = l.documento, linha.nomeBandeira = "CREDITO 30", linha.nomeCli = "CONSUMIDOR FINAL";
    return linha;
}

TEST_F(CartaoForms, EntryAltersAndDeletesTheInstalmentShown) {
    const auto linha = EntryOfTheService(tdb.Db());
    const pdb::Binds cod{{"C", linha.codigo}};
    f::TFrmLancCTRADM lanc(nullptr, tdb.Db(), 1, 3, 1);
    // Mostra puts the line on screen without the lookup window, so no modal handler is needed
    // here.
    lanc.Mostra(linha);
    EXPECT_EQ(lanc.EdtCodigo->Text(), std::to_string(linha.codigo));
    EXPECT_EQ(lanc.EdtCodigo->Alignment(), ui::Alignment::LeftJustify);
    EXPECT_FALSE(lanc.EdtCodigo->Enabled());
    EXPECT_TRUE(lanc.BtnAlterar->Enabled());

    lanc.BtnAlterarClick();
    EXPECT_FALSE(lanc.inserindo);
    // The code field is disabled while viewing; during an alteration it is enabled but read-only,
    // so it still cannot be typed over.
    EXPECT_TRUE(lanc.EdtCodigo->Enabled());
    EXPECT_TRUE(lanc.EdtCodigo->ReadOnly());
    EXPECT_FALSE(lanc.EdtParcela->Enabled()) << "the instalment of a saved row does not change";
    // A value of 0 is refused and the alteration stays open, so the correction below can be saved
    // without starting again.
    lanc.EdtValor->SetValue(0);
    Messages().Clear();
    EXPECT_FALSE(lanc.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Digite o Valor");
    lanc.EdtValor->SetValue(75);
    lanc.EdtNumDoc->SetText("CF 9");
    ASSERT_TRUE(lanc.BtnGravarClick());
    EXPECT_EQ(lanc.EdtCodigo->Text(), std::to_string(linha.codigo));
    // One row in total shows that the save updated the entry and did not insert a second one.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO"), 1);
    // Only value and document were altered. The other columns are in the filter too, so a field
    // lost on its way through the form would turn the count into 0.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C AND VALOR = 75 AND "
                  "DOCUMENTO = 'CF 9' AND EMISSAO = '2024-01-10' AND VENCIMENTO = '2024-02-09' AND "
                  "CODIGO_BANDEIRA = 71 AND COD_CLI = 1 AND PARCELA = 1 AND TAXA = 2.5",
                  cod),
              1);
    EXPECT_FALSE(lanc.BtnGravar->Enabled());

    Messages().Answer(ui::IDNO);
    lanc.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Lançamento?");
    EXPECT_EQ(Messages().Last().title, "Exclusão");
    // The question defaults to No, so a stray Enter does not delete.
    EXPECT_EQ(Messages().Last().DefaultButton(), ui::IDNO);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO"), 1);
    // Received meanwhile: the delete is refused and the row kept.
    Sql("UPDATE CONTAS_RECEBER_ADM_CARTAO SET DATA_PAGAMENTO = '2024-02-09' WHERE CODIGO = :C", cod);
    Messages().Answer(ui::IDYES);
    lanc.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Esta parcela está paga, \rnão pode ser alterada ou excluida");
    EXPECT_EQ(lanc.EdtCodigo->Text(), std::to_string(linha.codigo));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO"), 1);
    // The payment is taken back, and the same delete that was refused now goes through.
    Sql("UPDATE CONTAS_RECEBER_ADM_CARTAO SET DATA_PAGAMENTO = NULL WHERE CODIGO = :C", cod);
    Messages().Answer(ui::IDYES);
    lanc.BtnExcluirClick();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO"), 0);
    EXPECT_EQ(lanc.EdtCodigo->Text(), "");
    EXPECT_EQ(lanc.Bandeira.nome->Text(), "");
    EXPECT_FALSE(lanc.BtnExcluir->Enabled());
    lanc.Close();
}

// Each toolbar step without its right: the "Aviso" box and nothing changed;
// "Novo" refused also cancels the instalment shown.
TEST_F(CartaoForms, EntryRefusesEachStepWithoutItsRight) {
    // One case per right: its letter, the button handler that needs it, and whether the instalment
    // is still on screen after the refusal.
    struct Caso {
        const char* tipo;
        void (f::TFrmLancCTRADM::*passo)();
        bool mostrado;
    };
    const Caso casos[] = {
        {"I", &f::TFrmLancCTRADM::BtnNovoClick, false},
        {"A", &f::TFrmLancCTRADM::BtnAlterarClick, true},
        {"E", &f::TFrmLancCTRADM::BtnExcluirClick, true},
    };
    const auto linha = EntryOfTheService(tdb.Db());
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        f::TFrmLancCTRADM lanc(nullptr, tdb.Db(), 1, 3, 1);
        lanc.Mostra(linha);
        const std::string tipo = caso.tipo;
        // Refuses just the right of this case and grants the others. The letter is held by value
        // as a std::string, so the check does not depend on the loop variable.
        common::DefineVerificaAcesso([tipo](std::string_view, std::string_view t) { return t != tipo; });
        Messages().Clear();
        (lanc.*caso.passo)();
        // Exactly one message: the delete must stop at the missing right and not go on to ask for
        // confirmation.
        ASSERT_EQ(Messages().Shown().size(), 1u);
        EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
        EXPECT_EQ(Messages().Last().title, "Aviso");
        EXPECT_FALSE(lanc.BtnGravar->Enabled());
        EXPECT_EQ(lanc.EdtCodigo->Text(), caso.mostrado ? std::to_string(linha.codigo) : "");
        EXPECT_EQ(lanc.BtnAlterar->Enabled(), caso.mostrado);
        EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE VALOR = 40"), 1);
        // All rights are given back before the next case builds its form.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        lanc.Close();
    }
}

TEST_F(CartaoForms, ReceiptOfTheSelectionPostsEachInstalmentIntoTheAccount) {
    Parcela("60", "2024-01-10", "2024-02-09");
    Parcela("40", "2024-01-10", "2024-02-10");
    // Would make the total 199 instead of 100 if the list did not keep to company 1.
    Parcela("99", "2024-01-10", "2024-02-10", nullptr, 2);  // another company's
    f::TFrmRECADM rec(nullptr, tdb.Db(), 1, 1);
    rec.Show();
    rec.Adm.cod->SetText("70");
    ASSERT_TRUE(rec.Adm.campo->Verifica());
    EXPECT_EQ(rec.Adm.nome->Text(), "ADM TESTE");
    rec.BtnOkClick();
    ASSERT_EQ(rec.GridAReceber->RowCount(), 2);
    EXPECT_DOUBLE_EQ(rec.EdtTotalBruto->Value(), 100);
    Messages().Clear();
    // Without a selection the click must end at the message and open no receipt window.
    rec.BtnRecClick();
    EXPECT_EQ(Messages().Last().text, "Nenhuma parcela selecionada");
    rec.BtnSelClick();
    EXPECT_EQ(rec.Selecionadas().size(), 2u);
    if (const char* dir = std::getenv("MV_UI_PNG_DIR")) SavePng(rec, std::string(dir) + "/TFrmRECADM.png");
    // Takes the first centre of type 'A' from the seeded ones instead of a fixed code, so the test
    // does not depend on their numbering.
    const std::string centro = pdb::QueryString(tdb.Db(), "SELECT CONTA FROM CENTRO_CUSTO WHERE TIPO = 'A' ORDER BY CODIGO ROWS 1");
    bool aberto = false;
    // The hook receives the receipt window instead of having it shown modal. The flag aberto
    // proves that the checks inside really ran.
    rec.abreRecebimento = [&](f::TFrmCtrAdmRec& r) {
        aberto = true;
        EXPECT_DOUBLE_EQ(r.EdtTotalBruto->Value(), 100);
        r.EdtAcres->SetValue(10);
        r.EdtDesc->SetValue(5);
        r.Recalcula();
        // 100 + 10 - 5 = 105.
        EXPECT_DOUBLE_EQ(r.EdtTotalLiq->Value(), 105);
        // The cost centre is optional until a bank account is found; from then on OK insists on
        // it, as the message below shows.
        EXPECT_FALSE(r.EdtCentroCusto->Obrigatorio());
        r.Conta.cod->SetText("10");
        ASSERT_TRUE(r.Conta.campo->Verifica());
        // The account found: its cost centre is marked required on screen.
        EXPECT_TRUE(r.EdtCentroCusto->Obrigatorio());
        EXPECT_EQ(r.EdtCentroCusto->Color(), common::COR_OBRIGATORIO);
        Messages().Clear();
        r.BtnOKClick();
        EXPECT_EQ(Messages().Last().text, "Digite o Centro de Custo");
        r.EdtCentroCusto->SetText(centro);
        ASSERT_TRUE(r.CentroExit());
        // Stands in for the confirmation question, so the receipt goes ahead without a message
        // box.
        r.confirma = [] { return true; };
        r.BtnOKClick();
    };
    rec.BtnRecClick();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(rec.GridAReceber->RowCount(), 0);
    rec.PC->SetActivePageIndex(1);
    // The second page lists the received instalments; the list is loaded explicitly after changing
    // the page.
    rec.Carrega();
    ASSERT_EQ(rec.GridRecebidas->RowCount(), 2);
    EXPECT_DOUBLE_EQ(rec.EdtTotalAcres->Value(), 10);
    EXPECT_DOUBLE_EQ(rec.EdtTotalDesc->Value(), 5);
    EXPECT_FALSE(rec.BtnRec->Enabled());
    // Addition and discount are shared out in proportion to the value: 60 + 6 - 3 = 63 and 40 + 4
    // - 2 = 42, together the 105 of the receipt. Each instalment gets a posting of its own.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_CONTA = 10 AND VALOR_LAN IN (63, 42)"), 2);
    rec.Close();
}

TEST_F(CartaoForms, DuplicatesNumberOncePrintTheInstalmentFieldAndBreakTheWords) {
    // 1234567.89 divides evenly into three times 411522.63, an amount chosen for the length of its
    // wording.
    ASSERT_TRUE(f::CartaoReceber(tdb.Db(), 1, 1).GravaParcelasDaVenda({900, 1, EncodeDate(2024, 1, 10)}, 71,
                                                                      R("1234567.89"), 3).ok);
    f::TFrmDuplicataADM dup(nullptr, tdb.Db(), 1);
    dup.Show();
    EXPECT_FALSE(dup.BtnImpressao->Enabled());
    // Sale 901 does not exist; printing must stay disabled after the failed search.
    dup.EdtCodVenda->SetText("901");
    Messages().Clear();
    dup.BtnConfirmaClick();
    EXPECT_EQ(Messages().Last().text, "Venda não encontrada");
    EXPECT_FALSE(dup.BtnImpressao->Enabled());
    dup.EdtCodVenda->SetText("900");
    dup.BtnConfirmaClick();
    ASSERT_EQ(dup.Parcelas(), 3);
    EXPECT_EQ(dup.EdtCOO->Text(), "4521");
    // The second instalment's document through the panel.
    dup.DBGrid1->SelectRow(1);
    dup.BtnDocClick();
    EXPECT_TRUE(dup.PanelDoc->Visible());
    dup.EdtDoc->SetText("CF 4521");
    dup.BtnOKClick();
    EXPECT_FALSE(dup.PanelDoc->Visible());
    std::vector<std::string> paginas;
    // Collects the text of each print job instead of sending it to a printer: one string per
    // click, whatever the number of sheets.
    dup.imprime = [&](const common::TMatriz& m) { paginas.push_back(m.Texto()); };
    Messages().Clear();
    dup.BtnImpressaoClick();
    EXPECT_EQ(Messages().Last().text, "Nenhuma parcela selecionada");
    dup.BtnSelecionar->Click();
    dup.BtnImpressaoClick();
    ASSERT_EQ(paginas.size(), 1u);
    std::vector<std::string> folhas;
    {
        std::stringstream ss(paginas[0]);
        // The sheets of a job are separated by form feeds, one sheet per selected instalment.
        for (std::string p; std::getline(ss, p, '\f');) folhas.push_back(p);
    }
    ASSERT_EQ(folhas.size(), 3u);
    // Returns the n-th line of a sheet counting from 1, while the columns given to substr count
    // from 0.
    auto linha = [](const std::string& folha, int n) {
        std::stringstream ss(folha);
        std::string l;
        for (int i = 0; i < n && std::getline(ss, l);) ++i;
        return l;
    };
    // Document, instalment over total, then "-C". The first sheet has no document, so there the
    // same column starts directly with the dash.
    EXPECT_EQ(linha(folhas[1], 13).substr(44, 13), "CF 4521-2/3-C");
    EXPECT_EQ(linha(folhas[0], 13).substr(44, 6), "-1/3-C");
    const std::string numero = linha(folhas[1], 13).substr(86, 6);
    EXPECT_EQ(numero.find_first_not_of("0123456789"), std::string::npos);
    // The number has six digits, and zeros would mean that the sheet was printed before the
    // duplicate was numbered.
    EXPECT_NE(numero, "000000");
    EXPECT_EQ(linha(folhas[0], 24).substr(82, 3), "123");  // a company's state registration
    // 411.522,63 in words passes 73 characters: broken at a blank onto line 27.
    const std::string l26 = linha(folhas[0], 26), l27 = linha(folhas[0], 27);
    // The words start at column 31. The subtraction is unsigned, so a line shorter than 31 wraps
    // round to a huge number and fails here too.
    EXPECT_LE(l26.size() - 31, 73u);
    EXPECT_FALSE(l27.substr(31).empty());
    // The list shows the numbers now; a reprint keeps them.
    EXPECT_FALSE(dup.DBGrid1->CellText(5, 1).empty());
    dup.BtnSelecionar->Click();
    dup.BtnImpressaoClick();
    ASSERT_EQ(paginas.size(), 2u);
    // Equal text throughout means that the reprint reused the stored numbers and did not draw new
    // ones.
    EXPECT_EQ(paginas[1], paginas[0]);
    // An instalment whose numbering is refused is not printed (never as 000000).
    ASSERT_TRUE(f::CartaoReceber(tdb.Db(), 1, 1).GravaParcelasDaVenda({900, 1, EncodeDate(2024, 1, 10)}, 72,
                                                                      R("10"), 1).ok);
    dup.BtnConfirmaClick();
    ASSERT_EQ(dup.Parcelas(), 4);
    // Refuses only the insert right on "Duplicata1", so the window and the already numbered
    // instalments go on working.
    common::DefineVerificaAcesso([](std::string_view c, std::string_view t) { return !(c == "Duplicata1" && t == "I"); });
    dup.BtnSelecionar->Click();
    Messages().Clear();
    dup.BtnImpressaoClick();
    ASSERT_EQ(paginas.size(), 3u);
    // Three sheets have two form feeds between them; a fourth sheet would bring a third one.
    EXPECT_EQ(std::count(paginas[2].begin(), paginas[2].end(), '\f'), 2);  // the three numbered ones
    EXPECT_EQ(paginas[2].find("000000"), std::string::npos);
    EXPECT_EQ(Messages().Last().text, common::kSemPermissao);
    // The refused instalment also stays without a number in the table, so it can still be numbered
    // later.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = 900 AND CODIGO_DUPLICATA IS NULL"), 1);
    dup.Close();
}

TEST_F(CartaoForms, LookupByBrandAndStatementOfReceivedInstalments) {
    // A one-digit code shows both the padding to "07" and the order by number, in which 7 comes
    // before 71.
    Sql("INSERT INTO BANDEIRAS_CARTAO (CODIGO, CODIGO_ADMINISTRADORA, DESCRICAO, ATIVO, TAXA_CREDITO, TAXA_DEBITO, "
        "DIAS_CREDITO, DIAS_DEBITO, TIPO_CARTAO, CODIGO_TEF) VALUES (7, 70, 'SETE', 'S', 1, 1, 1, 1, 'D', '')");
    Parcela("60", "2024-01-10", "2024-02-09");
    Parcela("40", "2024-01-12", "2024-02-11", nullptr, 2);
    // "Todas as Empresas": user 1 of both companies.
    Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
    f::TFrmConsCTRAdm cons(nullptr, tdb.Db(), 1, nullptr, 1);
    cons.Show();
    // Ticked from the start for a user who belongs to both companies.
    EXPECT_TRUE(cons.CheckEmp->Checked());
    cons.ComboCons->SetItemIndex(3);
    cons.ComboConsChange();
    EXPECT_EQ(cons.GB3->Caption(), "Administradora/Bandeira");
    cons.Cod.cod->SetText("1");
    Messages().Clear();
    EXPECT_FALSE(cons.Cod.campo->Verifica());
    EXPECT_EQ(Messages().Last().text, "Banceira não cadastrada");
    cons.Cod.cod->SetText("70");
    ASSERT_TRUE(cons.Cod.campo->Verifica());
    // Brands 7, 71, 72 and 73: the inactive one is offered as well, since old instalments may
    // carry it.
    ASSERT_EQ(cons.ComboBandeira->Items().Count(), 4);
    EXPECT_EQ(cons.ComboBandeira->Items()[0], "07-SETE");
    EXPECT_EQ(cons.ComboBandeira->Items()[1], "71-CREDITO 30");
    cons.EdtDataIni->SetDate(EncodeDate(2024, 1, 1));
    cons.EdtDataFin->SetDate(EncodeDate(2024, 1, 31));
    cons.BtnOkClick();
    EXPECT_EQ(cons.DBGrid1->RowCount(), 0);  // brand 7 has none
    cons.ComboBandeira->SetItemIndex(1);
    cons.BtnOkClick();
    // Both instalments of brand 71, the 60 of company 1 and the 40 of company 2; without the tick
    // only the first remains.
    EXPECT_EQ(cons.DBGrid1->RowCount(), 2);
    cons.CheckEmp->SetChecked(false);
    cons.BtnOkClick();
    EXPECT_EQ(cons.DBGrid1->RowCount(), 1);
    // The start is now one day after the end date of 31/01, the smallest gap that is refused.
    cons.EdtDataIni->SetDate(EncodeDate(2024, 2, 1));
    Messages().Clear();
    cons.BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
    cons.Close();

    // The statement of what was received, with the additions and discounts.
    f::CartaoReceber s(tdb.Db(), 1, 1);
    // The receipt goes through the service and takes only the 60 of company 1, so the 40 of
    // company 2 stays open for the last check.
    f::BaixaCartao b;
    b.data = EncodeDate(2024, 2, 9), b.bruto = R("60"), b.acrescimo = R("6"), b.desconto = R("3");
    ASSERT_TRUE(s.Baixa(s.ParcelasDaAdministradora(70, false, false), b).ok);
    f::TFrmConsAdmCartaoCred ext(nullptr, tdb.Db(), 1, 1);
    ext.Show();
    Messages().Clear();
    ext.BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "Digite o código da Administradora");
    ext.Adm.cod->SetText("70");
    ASSERT_TRUE(ext.Adm.campo->Verifica());
    ext.EdtDataIni->SetDate(EncodeDate(2024, 2, 1));
    ext.EdtDataFin->SetDate(EncodeDate(2024, 2, 28));
    // Item 1 lists the received instalments and item 0 the open ones, as the row counts that
    // follow show.
    ext.Rdg->SetItemIndex(1);
    ext.BtnOkClick();
    ASSERT_EQ(ext.DBGrid1->RowCount(), 1);
    EXPECT_DOUBLE_EQ(ext.EdtTotalAcres->Value(), 6);
    EXPECT_DOUBLE_EQ(ext.EdtTotalDesc->Value(), 3);
    EXPECT_DOUBLE_EQ(ext.EdtTotalLiq->Value(), 60);
    ext.Rdg->SetItemIndex(0);
    ext.BtnOkClick();
    EXPECT_EQ(ext.DBGrid1->RowCount(), 0);
    ext.CheckEmp->SetChecked(true);
    ext.BtnOkClick();
    EXPECT_EQ(ext.DBGrid1->RowCount(), 1);  // the other company's, still open
    ext.Close();
}

// Reads in blocks and appends by length, so the output is kept byte for byte. If the pipe cannot
// be opened, the loop does not start and the result is empty.
std::string Executa(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

// The accounting position takes what was issued up to the end date and not yet received on that
// day. The first row falls due on 14/04, after the period, and this does not keep it out.
TEST_F(CartaoForms, CardReportListsTheAccountingPositionAtTheEndDate) {
    Parcela("15.03", "2024-03-15", "2024-04-14", "2024-04-05");  // open at 31/03: listed
    Parcela("31.03", "2024-03-15", "2024-04-14", "2024-03-31");  // received on the end date: not
    Parcela("1.04", "2024-04-01", "2024-05-01");                 // emitted after it: not
    f::OpcoesRelCartao o;
    o.codBandeira = 71, o.codEmp = 1, o.contabil = true;
    o.inicio = EncodeDate(2024, 3, 1), o.fim = EncodeDate(2024, 3, 31);
    const auto r = f::MontaRelContasReceberCartao(o);
    EXPECT_EQ(r.titulo, "Relatório Contábil de Contas a Receber [Cartão] no Período de: 01/03/2024 a 31/03/2024");
    pdb::Transaction tr(tdb.Db());
    pdb::TransactionScope s(tr);
    pdb::Query q(tdb.Db(), tr);
    // The report's query is applied to a plain query and run here, so the choice of rows is
    // checked even where the PDF cannot be read.
    r.consulta.Aplica(q);
    q.Open();
    std::vector<Currency> valores;
    for (; !q.Eof(); q.Next()) valores.push_back(q.FieldByName("VALOR").AsCurrency());
    EXPECT_EQ(valores, std::vector<Currency>{R("15.03")});
    // Without the accounting flag the title changes; only the title is compared here, no rows are
    // read.
    o.contabil = false;
    o.inicio = EncodeDate(2024, 4, 1), o.fim = EncodeDate(2024, 4, 30);
    EXPECT_EQ(f::MontaRelContasReceberCartao(o).titulo,
              "Relatório de Contas a Receber [Cartão] no Período de: 01/04/2024 a 30/04/2024");

    // Skipping this late gives up the PDF part alone; the checks above have already run.
    if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
    const char* fonte = std::getenv("MV_SOURCE_DIR");
    if (!fonte) GTEST_SKIP() << "MV_SOURCE_DIR is not set (run through ctest)";
    // The template is copied under the test's home folder because SetUp points MV_HOME there.
    std::filesystem::create_directories(home.File("Report"));
    std::filesystem::copy_file(std::string(fonte) + "/Report/RelContasReceberCartao.rpt",
                               home.File("Report/RelContasReceberCartao.rpt"));
    // Writes the prepared report to a PDF instead of presenting it. The hook holds this fixture,
    // so it is taken out again right after the report has run.
    backoffice::reports::DefineApresentacao(
        [this](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
            platform::report::exportPdf(p, home.File("rel.pdf"));
        });
    // Declared before the form that is given it, so it is still alive when the form is destroyed.
    pdb::Transaction padrao(tdb.Db());
    f::TFrmRelContasReceberCartao rel(nullptr, tdb.Db(), {padrao, "EMPRESA TESTE"}, 1);
    rel.Show();
    rel.Adm.cod->SetText("70");
    ASSERT_TRUE(rel.Adm.campo->Verifica());
    EXPECT_EQ(rel.ComboBandeira->Items()[0], "71-CREDITO 30");
    rel.Rdg->SetItemIndex(1);
    rel.EdtDataIni->SetDate(EncodeDate(2024, 3, 1));
    rel.EdtDataFin->SetDate(EncodeDate(2024, 3, 31));
    rel.Executa(backoffice::reports::SaidaRelatorio::Visualizar);
    backoffice::reports::DefineApresentacao({});
    const std::string pdf = Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null");
    EXPECT_NE(pdf.find("Relatório Contábil de Contas a Receber [Cartão]"), std::string::npos) << pdf;
    // The amounts are printed with a decimal comma, so "31,03" cannot be confused with the date
    // 31/03/2024 in the title.
    EXPECT_NE(pdf.find("15,03"), std::string::npos) << pdf;
    EXPECT_EQ(pdf.find("31,03"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("TOTAL"), std::string::npos) << pdf;
    rel.Close();
}

}  // namespace
