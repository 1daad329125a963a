// Staff vouchers on a database made from db/: the register saves and then
// (only then) prints the receipt, the lookup lists by state and brings an
// open voucher back, the settlement of several vouchers is whole or nothing,
// and a cancelled settlement makes the voucher open again.
#include <backoffice/finance/vales.h>
#include <backoffice/finance/vales_form.h>
#include <backoffice/reports/relatorio.h>

#include "backoffice/finance/tests/relatorios_teste.h"

#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/report/render.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::sys::Currency;

// Amounts come from decimal text, so a comparison does not pass through a double.
Currency R(const char* s) { return Currency::FromString(s); }

using backoffice::finance::teste::Executa;
using backoffice::finance::teste::Linha;

// Each test gets its own database with two employees, a temporary home folder and an access check
// that can be turned against one right in the middle of a test. Vouchers can go in through Vale,
// straight into the table, so lookups and settlements start from rows they did not write.
class Vales : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // Every right passes except the one whose letter equals negado; the first argument is
        // ignored. The lambda reads the member at each call, so assigning "I" refuses settling and
        // its cancellation from then on, while "C" still lists.
        common::DefineVerificaAcesso([this](std::string_view, std::string_view t) { return t != negado; });
        Sql("INSERT INTO FUNCIONARIO (COD_FUN, DATA_ADM_FUN, NOME_FUN) VALUES (31, '2020-01-01', 'JOSE CAIXA')");
        Sql("INSERT INTO FUNCIONARIO (COD_FUN, DATA_ADM_FUN, NOME_FUN) VALUES (32, '2020-01-01', 'MARIA ESTOQUE')");
        Sql("UPDATE EMPRESA SET CID_EMP = 'SAO PAULO', EST_EMP = 'SP' WHERE COD_EMP = 1");
    }
    void TearDown() override {
        // Both hooks are set through free functions and can hold lambdas that captured this
        // fixture, so they are emptied before it is destroyed.
        backoffice::reports::DefineApresentacao({});
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    void Sql(const std::string& sql) { backoffice::finance::teste::Sql(tdb.Db(), sql); }
    // pago left out writes NULL, which makes an open voucher. The values are pasted into the SQL
    // as they are: dates as year-month-day, amounts with a decimal point, as in "30.50".
    void Vale(int cod, int fun, const char* data, const char* valor, const char* pago = nullptr) {
        Sql(std::string("INSERT INTO VALES_FUNCIONARIO (COD_VALE, COD_FUN, DATA_VALE, DATA_PAGTO, VALOR_VALE,"
                        " AUTORIZADO_VALE) VALUES (") +
            std::to_string(cod) + ", " + std::to_string(fun) + ", '" + data + "', " +
            (pago ? "'" + std::string(pago) + "'" : "NULL") + ", " + valor + ", 'GERENTE')");
    }
    std::int64_t Abertos() { return pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM VALES_FUNCIONARIO WHERE DATA_PAGTO IS NULL"); }
    // Puts the receipt's template under MV_HOME. False when MV_SOURCE_DIR is unset or pdftotext is
    // not installed; the caller then leaves out the checks on the printed text.
    bool Modelo() {
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        if (!fonte || Executa("command -v pdftotext").empty()) return false;
        std::filesystem::create_directories(home.File("Report"));
        std::filesystem::copy_file(std::string(fonte) + "/Report/vale.rpt", home.File("Report/vale.rpt"));
        return true;
    }
    std::string negado = "-";
    int impressos = 0;
    platform::sys::TempFolder home{"mvvale"};
    db::testing::TempDatabase tdb;
};

TEST_F(Vales, LookupStatesSettlementAndItsCancellation) {
    Vale(1, 31, "2024-03-01", "50");
    Vale(2, 31, "2024-03-05", "30.50");
    Vale(3, 32, "2024-03-02", "70", "2024-03-10");
    f::ValesService s(tdb.Db());
    struct Caso {
        int fun, estado;
        std::vector<int> codigos;
    };
    // Employee 0 means everyone, and the states are 0 open, 1 paid, 2 all. The first case also
    // fixes the order: the dates 1, 2 and 5 March give 1, 3, 2, where an order by code would give
    // 1, 2, 3.
    for (const auto& c : {Caso{0, 2, {1, 3, 2}}, Caso{0, 0, {1, 2}}, Caso{0, 1, {3}}, Caso{31, 2, {1, 2}}}) {
        std::vector<int> vistos;
        for (const auto& v : s.Lista({c.fun, c.estado})) vistos.push_back(v.codigo);
        EXPECT_EQ(vistos, c.codigos) << c.fun << "/" << c.estado;
    }
    EXPECT_FALSE(s.BuscaPago(1).has_value());  // open: not found
    ASSERT_TRUE(s.BuscaPago(3).has_value());
    // Two settled together; one settled meanwhile by another station refuses both.
    EXPECT_THROW(s.Baixa({1, 3}, platform::sys::Date()), f::ErroFinanceiro);
    // Voucher 1 had already been updated when 3 was refused, so two open vouchers prove that its
    // update was undone.
    EXPECT_EQ(Abertos(), 2);
    s.Baixa({1, 2}, platform::sys::Date());
    EXPECT_EQ(Abertos(), 0);
    s.CancelaBaixa(2);
    const auto abertos = s.Lista({31, 0});
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0].codigo, 2);
    EXPECT_THROW(s.CancelaBaixa(2), f::ErroFinanceiro);  // no longer settled
    negado = "I";
    // The missing right must arrive under its own type: it is checked ahead of the part of Baixa
    // that turns every error into one ErroFinanceiro.
    EXPECT_THROW(s.Baixa({2}, platform::sys::Date()), f::SemPermissao);
    EXPECT_THROW(s.CancelaBaixa(3), f::SemPermissao);
    EXPECT_EQ(Abertos(), 1);
}

TEST_F(Vales, RegisterSavesThenPrintsAndAFailedSavePrintsNothing) {
    const bool comModelo = Modelo();
    // Takes the place of the preview: each receipt is counted and exported to a PDF whose text is
    // read further down. It must be set before the save, which is what leads to printing.
    backoffice::reports::DefineApresentacao(
        [this](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
            ++impressos;
            platform::report::exportPdf(p, home.File("rel.pdf"));
        });
    auto* c = new f::TFrmCadVales(nullptr, tdb.Db(), 1);
    c->SetTag(0);
    c->Show();
    EXPECT_EQ(c->Caption(), "Vales Funcionário");
    EXPECT_EQ(c->EdtData->Text(), platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date()));
    // The code is checked when the focus leaves its field, so each try types a code and then moves
    // to the date. 99 belongs to no employee, 31 to JOSE CAIXA.
    Focus(*c->EdtCodFun);
    c->EdtCodFun->SetText("99");
    Focus(*c->EdtData);
    EXPECT_EQ(Messages().Last().text, "Funcionário não cadastrado");
    c->EdtCodFun->SetText("31");
    Focus(*c->EdtData);
    EXPECT_EQ(c->EdtNomeFun->Text(), "JOSE CAIXA");
        if (const char* d = std::getenv("MV_UI_PNG_DIR")) SavePng(*c, std::string(d) + "/TFrmCadVales.png");
    c->EdtData->SetText("04/03/2024");
    c->EdtValor->SetValue(150.25);
    // Blanks and small letters on purpose: the row read back below must hold "GERENTE".
    c->EdtAutorizado->SetText("  gerente  ");
    Messages().Clear();
    // Queued before the click, because the question is asked while BtnGravarClick is still
    // running.
    Messages().Answer(ui::IDYES);
    c->BtnGravarClick();
    ASSERT_FALSE(Messages().Shown().empty());
    EXPECT_EQ(Messages().Shown().back().text, "Confirma a Impressão");
    EXPECT_EQ(Messages().Shown().back().title, "Impressão do Vale");
    // The table held no voucher before, so the highest code is the one just saved.
    const auto cod = pdb::QueryInt(tdb.Db(), "SELECT MAX(COD_VALE) FROM VALES_FUNCIONARIO");
    EXPECT_EQ(c->codigo->Text(), std::to_string(cod));
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT AUTORIZADO_VALE FROM VALES_FUNCIONARIO WHERE COD_VALE = :C",
                               {{"C", static_cast<std::int64_t>(cod)}}),
              "GERENTE");
    if (comModelo) {
        EXPECT_EQ(impressos, 1);
        const std::string t = Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null");
        EXPECT_NE(t.find("Vale Funcionário"), std::string::npos) << t;
        EXPECT_NE(t.find("150,25"), std::string::npos) << t;
        EXPECT_NE(t.find("Recebi (emos) de: "), std::string::npos) << t;
        EXPECT_NE(t.find("cento e cinquenta reais e vinte e cinco centavos"), std::string::npos) << t;
        EXPECT_NE(t.find("SAO PAULO - SP, "), std::string::npos) << t;
        EXPECT_NE(t.find("Eu : JOSE CAIXA"), std::string::npos) << t;
    }
    // A save refused (the right to alter taken away): no print question.
    c->BtnAlterarClick();
    // Denied only after BtnAlterarClick, so that the refusal falls on the save itself.
    negado = "A";
    c->EdtValor->SetValue(10);
    Messages().Clear();
    c->BtnGravarClick();
    for (const auto& m : Messages().Shown()) EXPECT_NE(m.text, "Confirma a Impressão");
    EXPECT_EQ(pdb::QueryValue(tdb.Db(), "SELECT VALOR_VALE FROM VALES_FUNCIONARIO WHERE COD_VALE = :C",
                              {{"C", static_cast<std::int64_t>(cod)}})
                  ->AsCurrency(),
              R("150.25"));
    c->Close();
}

TEST_F(Vales, LookupBringsAnOpenVoucherBackAndRefusesAPaidOne) {
    Vale(1, 31, "2024-03-01", "50");
    Vale(2, 32, "2024-03-02", "70", "2024-03-10");
    std::optional<f::ValeFuncionario> escolhido;
    f::TFrmConsValesFuncionario l(nullptr, tdb.Db(), [&](const f::ValeFuncionario& v) { escolhido = v; });
    l.Show();
    EXPECT_TRUE(l.CheckTodos->Checked());
    EXPECT_EQ(l.RdgEstado->ItemIndex(), 2);
    l.BtnOkClick();
    ASSERT_EQ(l.DBGrid1->RowCount(), 2);
    EXPECT_DOUBLE_EQ(l.EdtTotal->Value(), 120.0);
    // Rows are in date order, so row 1 is voucher 2, the paid one. Choosing it must show the
    // message and leave the callback uncalled.
    l.DBGrid1->SelectRow(1);
    l.BtnLocalizarClick();
    EXPECT_EQ(Messages().Last().text, "Vale pago, não pode ser alterado");
    EXPECT_FALSE(escolhido.has_value());
    l.DBGrid1->SelectRow(0);
    l.BtnLocalizarClick();
    ASSERT_TRUE(escolhido.has_value());
    EXPECT_EQ(escolhido->codigo, 1);

    // Through the register's Consultar: the register shows it saved.
    auto* c = new f::TFrmCadVales(nullptr, tdb.Db(), 1);
    c->Show();
    // Registered before the click, since BtnConsultarClick returns only after the modal lookup has
    // closed. The handler plays the user: it lists, picks the first row and chooses it, which also
    // closes the window.
    OnNextModal([](ui::Form& form) {
        auto& cons = dynamic_cast<f::TFrmConsValesFuncionario&>(form);
        cons.BtnOkClick();
        cons.DBGrid1->SelectRow(0);
        cons.BtnLocalizarClick();
    });
    c->BtnConsultarClick();
    EXPECT_EQ(c->Tag(), 1);
    EXPECT_EQ(c->codigo->Text(), "1");
    EXPECT_EQ(c->EdtNomeFun->Text(), "JOSE CAIXA");
    EXPECT_EQ(c->EdtData->Text(), "01/03/2024");
    c->Close();
}

// The employee lookup under each voucher window's Tag: the register's
// choice moves on to the amount, the settlement's to "&OK".
TEST_F(Vales, EmployeeLookupTakesEachWindowsTagAndMovesOn) {
    auto* cad = new f::TFrmCadVales(nullptr, tdb.Db(), 1);
    cad->SetTag(0);
    auto* baixa = new f::TFrmValesBaixa(nullptr, tdb.Db());
    auto* cons = new f::TFrmConsValesFuncionario(nullptr, tdb.Db(), {});
    struct Caso {
        ui::Form* janela;
        int tag;
        ui::Button* botao;
        common::TEdit* nome;
        ui::Control* proximo;
    };
    // Each case gives the window, the Tag its employee lookup should carry, the button that opens
    // it, the field that receives the name and the control that should hold the focus afterwards;
    // a null control skips that last check.
    for (const Caso& c : {Caso{cad, 2, cad->BtnConsFun, cad->EdtNomeFun, cad->EdtValor},
                          Caso{baixa, 3, baixa->BtnConsFun, baixa->EdtNomeFun, baixa->BtnOk},
                          Caso{cons, 4, cons->BtnConsFun, cons->EdtNomeFun, nullptr}}) {
        SCOPED_TRACE(c.tag);
        c.janela->Show();
        // This window opens with its employee group disabled; the box is unchecked and its handler
        // run so that the button can be used.
        if (c.janela == cons) cons->CheckTodos->SetChecked(false), cons->CheckTodos->Click();
        // No case expects -1, so a lookup that never opened fails the comparison below.
        int tag = -1;
        OnNextModal([&tag](ui::Form& m) {
            auto& l = dynamic_cast<common::TFrmConsTabela&>(m);
            tag = l.Tag();
            l.ComboCons->SetItemIndex(2);  // "Código"
            l.EdtCons->SetText("32");
            l.BtnOKClick();
            // A failed ASSERT in here leaves the lambda only; the checks after the click still
            // run.
            ASSERT_EQ(l.DBGrid->RowCount(), 1);
            l.BtnLocalizarClick();
        });
        c.botao->Click();
        EXPECT_EQ(tag, c.tag);
        EXPECT_EQ(c.nome->Text(), "MARIA ESTOQUE");
        if (c.proximo) {
            EXPECT_TRUE(c.proximo->Focused());
        }
        c.janela->Close();
    }
}

TEST_F(Vales, SettlementAndCancellationWindows) {
    Vale(1, 31, "2024-03-01", "50");
    Vale(2, 31, "2024-03-05", "30");
    auto* b = new f::TFrmValesBaixa(nullptr, tdb.Db());
    b->Show();
    EXPECT_EQ(b->Caption(), "Vales [Baixa]");
    b->BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "Digite o código do funcionário");
    b->EdtCodFun->SetText("31");
    b->BtnOkClick();
    ASSERT_EQ(b->DBGrid1->RowCount(), 2);
    EXPECT_DOUBLE_EQ(b->EdtTotal->Value(), 80.0);
    b->DBGrid1->ClearSelection();
    b->BtnBaixarClick();
    EXPECT_EQ(Messages().Last().text, "Selecione o(s) Vale(s)");
    EXPECT_EQ(Abertos(), 2);
    // Row 1 is voucher 2, dated after voucher 1. Settling it leaves 1 open, and both are needed in
    // the cancellation part below: 1 as the refused code, 2 as the accepted one.
    b->DBGrid1->SelectRow(1);
    Messages().Answer(ui::IDYES);
    b->BtnBaixarClick();
    EXPECT_EQ(Messages().Last().title, "Baixa de Vale(s)");
    EXPECT_EQ(Abertos(), 1);
    EXPECT_EQ(b->DBGrid1->RowCount(), 1);  // listed again
    // The window was not shown modally, so closing frees it and b must not be used from here on.
    b->Close();

    auto* c = new f::TFrmCancelaBaixaVale(nullptr, tdb.Db());
    c->Show();
    c->EdtCodVale->SetText("1");  // open: not a settled voucher
    EXPECT_FALSE(c->BuscaVale());
    EXPECT_EQ(Messages().Last().text, "Lançamento não encontrado");
    c->EdtCodVale->SetText("2");
    ASSERT_TRUE(c->BuscaVale());
    EXPECT_EQ(c->EdtNomeFun->Text(), "JOSE CAIXA");
    EXPECT_EQ(c->EdtValor->Text(), "30,00");
    EXPECT_EQ(c->EdtDataPagto->Text(), platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date()));
    Messages().Answer(ui::IDYES);
    c->BtnOkClick();
    EXPECT_FALSE(c->Achou());
    EXPECT_EQ(Abertos(), 2);
    c->Close();
}

}  // namespace
