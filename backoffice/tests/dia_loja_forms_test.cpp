// The product of the shop's first day made through the menu's register and
// found again through the menu's lookup, on the demo station.
#include "backoffice/tests/dia_loja.h"

#include <backoffice/finance/contab_form.h>
#include <backoffice/finance/convenio_form.h>
#include <backoffice/finance/receber_form.h>
#include <backoffice/products/cadastro_produto_form.h>
#include <backoffice/products/consulta_produto.h>
#include <backoffice/products/consulta_produto_form.h>
#include <backoffice/products/especificacoes_form.h>
#include <backoffice/purchases/entrada_form.h>
#include <backoffice/sales/clientes_form.h>

#include <cstdlib>

namespace {

using namespace backoffice::testing;

// The same product made as a user makes it: the menu's register, the
// defaults it offers on the demo's registers, the save and its
// specifications window; then the menu's lookup finds it by name.
TEST_F(DiaDaLoja, UmProdutoNovoPeloMenuEAchadoNaConsulta) {
    ASSERT_NO_FATAL_FAILURE(Entra());
    std::vector<platform::ui::Form*> abertos;
    backoffice::DefineAoAbrirForm([&](platform::ui::Form& f, const backoffice::AberturaForm&) { abertos.push_back(&f); });

    bool gravou = false, especificacoes = false;
    OnNextModal([&](platform::ui::Form& f) {
        auto& cad = dynamic_cast<pr::TFrmCadProduto&>(f);
        cad.BtnNovoClick();
        EXPECT_EQ(cad.EdtNomeLab->Text(), "CEREALISTA SÃO JORGE");
        EXPECT_EQ(cad.EdtNomeSec->Text(), "MERCEARIA");
        EXPECT_EQ(cad.EdtNomeSetorEstoque->Text(), "LOJA");
        EXPECT_EQ(cad.EdtCFOPVForaCF->Text(), "6102");
        cad.EdtNome->SetText("CAFE TORRADO E MOIDO 500G");
        cad.EdtDescCupom->SetText("CAFE TORRADO 500G");
        cad.EdtValor->SetValue(18.9);
        OnNextModal([&](platform::ui::Form& d) {
            especificacoes = dynamic_cast<pr::TFrmDefProduto*>(&d) != nullptr;
            d.Close();
        });
        gravou = cad.BtnGravarClick();
        if (!gravou && !Messages().Shown().empty()) ADD_FAILURE() << Messages().Last().text;
        cad.Close();
    });
    backoffice::AbreForm(backoffice::AberturaDaLinha(*backoffice::LinhaDoItem("C007")));
    ASSERT_TRUE(gravou) << "step: product saved through the register";
    EXPECT_TRUE(especificacoes);

    backoffice::AbreForm(backoffice::AberturaDaLinha(*backoffice::LinhaDoItem("C107")));
    ASSERT_FALSE(abertos.empty());
    auto* cons = dynamic_cast<pr::TFrmConsProd*>(abertos.back());
    ASSERT_NE(cons, nullptr) << "step: the product lookup from the menu";
    cons->ComboCons->SetItemIndex(pr::Nome);
    cons->ComboConsChange();
    cons->EdtCons->SetText("CAFE");
    cons->BtnOkClick();
    EXPECT_EQ(cons->DBGrid->RowCount(), 1) << "step: the new product found again by name";
    EXPECT_EQ(cons->Dados().FieldByName("NOME_PRO").AsString(), "CAFE TORRADO E MOIDO 500G");
    if (const char* pasta = std::getenv("MV_UI_PNG_DIR")) SavePng(*cons, std::string(pasta) + "/backoffice_produto_achado.png");
    cons->EdtCons->SetText("");
    cons->BtnOkClick();
    EXPECT_EQ(cons->DBGrid->RowCount(), 7);  // the demo's six and the new one
    cons->Close();
    ProcessEvents();
    backoffice::DefineAoAbrirForm({});
}

// A purchase typed into the menu's purchase entry on the demo's registers:
// entry type 1 and supplier 1 are found by their codes, the item takes the
// type's CFOP, and the stock grows by what was bought.
TEST_F(DiaDaLoja, UmaCompraPelaTelaDeEntradas) {
    ASSERT_NO_FATAL_FAILURE(Entra());
    std::vector<platform::ui::Form*> abertos;
    backoffice::DefineAoAbrirForm([&](platform::ui::Form& f, const backoffice::AberturaForm&) { abertos.push_back(&f); });
    backoffice::AbreForm(backoffice::AberturaDaLinha(*backoffice::LinhaDoItem("M001")));
    ASSERT_FALSE(abertos.empty());
    auto* f = dynamic_cast<backoffice::purchases::TFrmEntradas*>(abertos.back());
    ASSERT_NE(f, nullptr) << "step: the purchase entry from the menu";
    const std::string antes = Estoque(2701);
    Focus(*f->EdtCodTipo);
    f->EdtCodTipo->SetText("1");
    Focus(*f->EdtCodFor);
    EXPECT_EQ(f->EdtNomeTipo->Text(), "COMPRA PARA REVENDA");
    f->EdtCodFor->SetText("1");
    Focus(*f->EdtModelo);
    EXPECT_EQ(f->EdtNomeFor->Text(), "123456785016 - CEREALISTA SÃO JORGE LTDA");
    f->EdtModelo->SetText("55");
    f->EdtNumNF->SetText("2210");
    f->EdtSerie->SetText("1");
    f->EdtTotalProdutos->SetValue(195);
    f->EdtTotalNF->SetValue(195);
    ASSERT_TRUE(f->BtnGravarClick()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
    Focus(*f->EdtCodPro);
    f->EdtCodPro->SetText("2701");
    Focus(*f->EdtUnidade);
    f->EdtUnidade->SetValue(10);
    f->EdtValorUnidade->SetValue(19.5);
    f->ConversaoExit();
    f->EdtCodGRP->SetText("1");
    f->EdtCodGRPExit();
    f->EdtCST->SetText("000");
    f->BtnGravaClick();
    EXPECT_EQ(f->EdtCFOP->Text(), "") << "the item was saved and the panel cleared";
    EXPECT_EQ(Um("SELECT COD_CFOP FROM ITENS_ENTRADA WHERE COD_PRO = 2701"), "1102");
    EXPECT_EQ(Estoque(2701), "50") << "step: stock after the purchase (it was " << antes << ")";
    // Finishing leads to the invoice's payables.
    std::string pagar;
    OnNextModal([&](platform::ui::Form& m) {
        pagar = m.Caption();
        m.Close();
    });
    f->BtnFinalizarClick();
    EXPECT_EQ(pagar, "Lançamento Contas a Pagar");
    EXPECT_FALSE(f->EntradaAberta());
    f->Close();
    ProcessEvents();
    backoffice::DefineAoAbrirForm({});
}

// What the receivables open of the customer module is set by the program's
// start-up: the customer lookup for the code fields and "&Ficha" showing
// the demo's overdue customer in her register.
TEST_F(DiaDaLoja, ORecebimentoAbreAConsultaEAFichaDaCliente) {
    ASSERT_NO_FATAL_FAILURE(Entra());
    namespace f = backoffice::finance;
    ASSERT_TRUE(f::Ganchos().consultaCliente);
    ASSERT_TRUE(f::Ganchos().alteraSituacao);
    ASSERT_TRUE(f::Ganchos().fichaCliente);
    std::unique_ptr<platform::ui::Form> consulta(f::Ganchos().consultaCliente());
    EXPECT_NE(dynamic_cast<backoffice::sales::TFrmConsCli*>(consulta.get()), nullptr) << "step: the customer lookup";
    consulta.reset();
    std::vector<platform::ui::Form*> abertos;
    backoffice::DefineAoAbrirForm([&](platform::ui::Form& f, const backoffice::AberturaForm&) { abertos.push_back(&f); });
    f::Ganchos().fichaCliente(53);
    ASSERT_FALSE(abertos.empty());
    auto* cad = dynamic_cast<backoffice::sales::TFrmCadCli*>(abertos.back());
    ASSERT_NE(cad, nullptr) << "step: the customer register from \"&Ficha\"";
    EXPECT_EQ(cad->EdtNome->Text(), "MARIA DAS GRAÇAS OLIVEIRA");
    cad->Close();
    ProcessEvents();
    backoffice::DefineAoAbrirForm({});
}

// ---- issue 55 ----------------------------------------------------------------
// The start-up hands the receivable entry its accounting entries: the entry
// screen of the saved receivable opens modally with the receivable's data;
// and the menu's agreement receipt lists the demo agreement's member.
TEST_F(DiaDaLoja, OsLancamentosContabeisEORecebimentoDeConvenio) {
    ASSERT_NO_FATAL_FAILURE(Entra());
    namespace f = backoffice::finance;
    ASSERT_TRUE(f::Ganchos().lancamentoContabil) << "step: set by the start-up";
    bool abriu = false;
    OnNextModal([&](platform::ui::Form& form) {
        auto* t = dynamic_cast<f::TFrmLancContabil*>(&form);
        abriu = t != nullptr;
        if (!t) return form.Close();
        EXPECT_EQ(t->Caption(), "Lançamentos Contábeis - Contas a Receber");
        EXPECT_EQ(t->EdtCodigo->Text(), "4711");
        EXPECT_DOUBLE_EQ(t->EdtValorTotal->Value(), 0.0);
        t->Close();  // nothing to balance
    });
    f::Ganchos().lancamentoContabil(4711, 1, platform::sys::Date(), platform::sys::Currency());
    EXPECT_TRUE(abriu) << "step: the entry screen";

    std::vector<platform::ui::Form*> abertos;
    backoffice::DefineAoAbrirForm([&](platform::ui::Form& f, const backoffice::AberturaForm&) { abertos.push_back(&f); });
    backoffice::AbreForm(backoffice::AberturaDaLinha(*backoffice::LinhaDoItem("M017")));
    ASSERT_FALSE(abertos.empty());
    auto* rec = dynamic_cast<f::TFrmRecConvenio*>(abertos.back());
    ASSERT_NE(rec, nullptr) << "step: the agreement receipt from the menu";
    rec->Convenio.campo->Define("63", "METALURGICA UNIÃO LTDA");
    rec->BtnOkClick();
    ASSERT_EQ(rec->Membros().size(), 1u) << "step: the demo member listed";
    EXPECT_EQ(rec->Membros()[0].nomeCli, "ANA PAULA FERREIRA");
    rec->Close();
    ProcessEvents();
    backoffice::DefineAoAbrirForm({});
}
// ---- end of issue 55 -----------------------------------------------------------

}  // namespace
