// MVNFe's windows that save a date or an amount, through the program's real
// start-up: each typed wrong and left by a click into another field is
// refused at the save (the window's message, the focus on the field), and no
// impossible value reaches the database.
#include <nfeprogram/carta_correcao_form.h>
#include <nfeprogram/cons_vendas_cf_form.h>
#include <nfeprogram/dm.h>
#include <nfeprogram/forms.h>
#include <nfeprogram/nota_fiscal_form.h>

#include <db/testing/contagens.h>

#include <common/data_digitada.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <platform/db/lookup.h>
#include <platform/sys/datetime.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/uitest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "programa_nfe_test.h"

namespace {

namespace ui = platform::ui;

const std::vector<std::string> kDatasErradas = {"31/02/2027", "99/99/9999", "12/13/2027"};
const std::vector<std::string> kValoresErrados = {"12,3,4", "abc", "1.2.3", "12345678901234567"};

class CamposDigitados : public nfeprogram::testing::ProgramaNFeTest {
protected:
    // Each wrong text in every field of `campos` (typed, then a click into
    // `fora`), then `grava`: refused with the field's message and the focus on
    // a wrong field. The fields get their first text back after each case.
    void Varre(const std::string& janela, ui::Form& f, const std::vector<ui::CustomEdit*>& campos, ui::Control& fora,
               const std::vector<std::string>& errados, const std::function<bool()>& grava) {
        std::vector<std::string> antes;
        for (auto* c : campos) antes.push_back(c->Text());
        for (const auto& errado : errados) {
            for (auto* c : campos) {
                common::MostraPaginasDe(c);  // its tab clicked
                if (!c->CanFocus()) {
                    falhas_.push_back(janela + ": " + c->Name() + " cannot take the focus");
                    return;
                }
                Focus(*c);
                c->SetText(errado);
                common::MostraPaginasDe(&fora);
                Focus(fora);  // a click elsewhere: no keyboard exit
            }
            // Left, a wrong text stays to be refused (never replaced by a value).
            bool ficou = false;
            for (auto* c : campos) ficou = ficou || c->Text() == errado;
            if (!ficou) {
                falhas_.push_back(janela + " \"" + errado + "\": replaced on leaving");
                continue;
            }
            Messages().Clear();
            const bool gravou = grava();
            auto* ativo = f.ActiveControl();
            const bool noCampo = std::find(campos.begin(), campos.end(), ativo) != campos.end();
            const std::string esperado =
                dynamic_cast<ui::MaskEdit*>(ativo) ? "Data Inválida" : ativo ? common::ValorInvalido(*ativo) : "";
            bool recusou = false;
            for (const auto& m : Messages().Shown()) recusou = recusou || m.text == esperado;
            if (gravou || !recusou || !noCampo)
                falhas_.push_back(janela + " \"" + errado + "\": " +
                                  (gravou ? "saved" : !noCampo ? "focus not on a wrong field" : "no " + esperado) + " (focus " +
                                  (ativo ? ativo->Name() : "none") + ", shown \"" +
                                  (Messages().Shown().empty() ? "" : Messages().Shown().back().text) + "\")");
            for (std::size_t i = 0; i < campos.size(); ++i) campos[i]->SetText(antes[i]);
        }
        ++varridas_;
    }
    std::vector<std::string> falhas_;
    int varridas_ = 0;
};

// Every register MVNFe opens by class, and its invoice's header, item and
// instalment: dates and amounts typed wrong and left by the mouse are
// refused at the save; no date before 1900 and no row more in any table.
TEST_F(CamposDigitados, EveryWindowRefusesAWrongDateOrAmountLeftByTheMouseAtItsSave) {
    NaNota([&](nfeprogram::TFrmNotaFiscal& nota) {
        auto& banco = nfeprogram::DM()->IBDatabase();
        const auto antes = db::testing::LinhasPorTabela(banco);
        const auto datasAntes = db::testing::DatasImpossiveis(banco);
        Messages().onUnanswered = [](const ui::MessageRequest&) { return ui::IDNO; };
        for (const std::string& classe : nfeprogram::FormsNFeRegistrados()) {
            // The registers; the lookups, the manager and the scale export save no typed value.
            if (classe.rfind("TFrmCad", 0) != 0) continue;
            ui::Form* form = nfeprogram::CriaFormNFe(classe, classe, 0);
            ASSERT_NE(form, nullptr) << classe;
            auto* cad = dynamic_cast<common::TFrmCadastroNovo*>(form);
            ASSERT_NE(cad, nullptr) << classe;
            form->Show();
            if (cad->BtnNovo && cad->BtnNovo->Enabled() && cad->BtnNovo->Visible()) cad->BtnNovo->Click();
            ProcessEvents();
            std::vector<ui::CustomEdit*> datas, valores;
            ui::Control* fora = nullptr;
            for (std::size_t i = 0; i < form->ComponentCount(); ++i) {
                auto* c = form->Components(i);
                if (auto* m = dynamic_cast<common::TMaskEdit*>(c);
                    m && common::MascaraDeData(m->EditMask()) && m->CanFocus() && !m->ReadOnly())
                    datas.push_back(m);
                else if (auto* v = dynamic_cast<common::TCurrencyEdit*>(c); v && v->CanFocus() && !v->ReadOnly())
                    valores.push_back(v);
                else if (auto* e = dynamic_cast<common::TEdit*>(c); e && e->CanFocus() && !fora)
                    fora = e;
            }
            if (fora && cad->BtnGravar && cad->BtnGravar->Enabled()) {
                if (!datas.empty()) Varre(classe, *form, datas, *fora, kDatasErradas, [cad] { return cad->BtnGravarClick(); });
                if (!valores.empty())
                    Varre(classe, *form, valores, *fora, kValoresErrados, [cad] { return cad->BtnGravarClick(); });
            }
            if (form->Showing()) form->Close();
            ProcessEvents();
        }
        // The correction letter's date, confirmed with OK.
        std::unique_ptr<ui::Form> carta(nfeprogram::CriaFormNFe("TfrmCadCartaCorrecao", "", 0));
        auto* cce = dynamic_cast<nfeprogram::TfrmCadCartaCorrecao*>(carta.get());
        ASSERT_NE(cce, nullptr);
        cce->OnClose = nullptr;  // freed here
        OnNextModal([&](ui::Form&) {
            cce->Correcao->SetText("CORRIGE O ENDERECO DO DESTINATARIO");
            Varre("TfrmCadCartaCorrecao", *cce, {cce->Data}, *cce->Correcao, kDatasErradas, [&] {
                cce->BitBtn1->Click();
                return cce->ModalResult() == ui::mrOk;
            });
            cce->BitBtn2->Click();
        });
        cce->ShowModal();
        EXPECT_TRUE(cce->Cancelado);
        // The invoice: its header's dates and amounts, an item's, an instalment's.
        if (nota.BtnNovo->Enabled()) nota.BtnNovo->Click();
        Varre("TFrmNotaFiscal", nota, {nota.EdtEmissao, nota.EdtDataSaida}, *nota.EdtCliFor, kDatasErradas,
              [&] { return nota.BtnGravarClick(); });
        Varre("TFrmNotaFiscal", nota, {nota.EdtPesoBruto, nota.EdtPesoLiquido, nota.EdtFrete, nota.EdtSeguro, nota.EdtDesp},
              *nota.EdtCliFor, kValoresErrados, [&] { return nota.BtnGravarClick(); });
        // An item of product 2701 for customer 2, typed as a clerk does.
        nota.Paginas->SetActivePage(nota.TabNota);
        Focus(*nota.EdtCliFor);
        Type("2");
        Focus(*nota.EdtCodTPV);
        nota.itNovo->Click();
        Focus(*nota.EdtCodPro);
        Type("2701");
        Focus(*nota.EdtQuant);
        ASSERT_FALSE(nota.EdtNomeProduto->Text().empty());
        Varre("the invoice's item", nota, {nota.EdtQuant, nota.EdtValorUnit, nota.PercDesc, nota.Desconto},
              *nota.EdtCodPro, kValoresErrados, [&] {
                  nota.itGravar->Click();
                  return !nota.itGravar->Enabled();  // the item left the editor
              });
        nota.itCancelar->Click();
        nota.PanelParcela->SetVisible(true);
        auto instalment = [&] {
            nota.BtnOkParcela->Click();
            return !nota.PanelParcela->Visible();
        };
        nota.EdtValorParcela->SetValue(10);
        Varre("the invoice's instalment", nota, {nota.EdtVenc}, *nota.EdtValorParcela, kDatasErradas, instalment);
        nota.EdtVenc->SetText("10/03/2027");
        Varre("the invoice's instalment", nota, {nota.EdtValorParcela}, *nota.EdtVenc, kValoresErrados, instalment);
        nota.BtnCancelarParcela->Click();
        nota.BtnCancelar->Click();  // the note left unsaved closes its window
        std::string lista;
        for (const auto& f : falhas_) lista += f + "\n";
        std::cout << varridas_ << " sets of fields swept\n";
        EXPECT_GE(varridas_, 8);
        EXPECT_TRUE(falhas_.empty()) << lista;
        EXPECT_EQ(db::testing::DatasImpossiveis(banco), datasAntes);
        const auto depois = db::testing::LinhasPorTabela(banco);
        for (const auto& [tabela, n] : depois) EXPECT_EQ(n, antes.count(tabela) ? antes.at(tabela) : 0) << tabela;
    });
}

// "Copiar NFCe Espelho" (the manager's consult over a new invoice): the
// invoice customer typed as a code no one registered, left by the mouse (its
// exit names nothing, as its Part says), is refused at "Gerar NF-e": said,
// the focus on it, no sale linked, no row more in any table.
TEST_F(CamposDigitados, CopiedSalesRefuseACustomerNoOneRegistered) {
    NaNota([&](nfeprogram::TFrmNotaFiscal& nota) {
        auto& banco = nfeprogram::DM()->IBDatabase();
        const auto antes = db::testing::LinhasPorTabela(banco);
        std::string disse, foco;
        OnNextModal([&](ui::Form& m) {
            auto& cons = dynamic_cast<nfeprogram::TFrmConsVendasCF&>(m);
            cons.EdtDataIni->SetDate(platform::sys::Date() - 7);
            cons.BtnOKClick();  // the week's sales, the demo's four NFC-e among them
            for (int r = 0; r < static_cast<int>(cons.QConsVendasM.size()); ++r)
                if (cons.QConsVendasM[static_cast<std::size_t>(r)].temNfce) {
                    cons.DBGrid1->SelectRow(r);
                    cons.DBGrid1CellClick();
                }
            Focus(*cons.EdtCliFor);
            cons.EdtCliFor->SetText("999");
            Focus(*cons.DBGrid1);  // a click elsewhere
            OnNextModal([&](ui::Form& d) {
                disse = dynamic_cast<common::TfrmDialog&>(d).Men->Caption();
                d.Close();
            });
            cons.BtnLocalizar->Click();
            ProcessEvents();
            foco = cons.ActiveControl() ? cons.ActiveControl()->Name() : "";
            cons.BtnSair->Click();
        });
        EXPECT_FALSE(nfeprogram::ImportaVendasCF(*nfeprogram::DM(), nota));
        EXPECT_EQ(disse, "Cliente não Cadastrado");
        EXPECT_EQ(foco, "EdtCliFor");
        EXPECT_TRUE(nota.itens2.empty());
        EXPECT_EQ(db::testing::LinhasPorTabela(banco), antes);
    });
}

// The invoice's codes no one registered, pasted over a registered one and left
// by the mouse: its save (the header's F6, the item's "Gravar") refuses each
// with its lookup's message and the focus on it; no row more in any table.
TEST_F(CamposDigitados, TheInvoiceRefusesACodeNoOneRegisteredAtItsSave) {
    NaNota([&](nfeprogram::TFrmNotaFiscal& nota) {
        auto& banco = nfeprogram::DM()->IBDatabase();
        const auto antes = db::testing::LinhasPorTabela(banco);
        if (nota.BtnNovo->Enabled()) nota.BtnNovo->Click();
        nota.Paginas->SetActivePage(nota.TabNota);
        auto clica = [&](ui::Control& c) {
            common::MostraPaginasDe(&c);  // its tab clicked
            Focus(c);
        };
        auto digita = [&](ui::CustomEdit& e, const char* texto) {
            clica(e);
            e.SetText(texto);
        };
        // A header as a clerk types it: customer 2, sale type 1, carrier 1.
        digita(*nota.EdtCliFor, "2");
        digita(*nota.EdtCodTPV, "1");
        digita(*nota.cod_tra, "1");
        clica(*nota.EdtCliFor);
        struct Caso {
            const char* nome;
            ui::CustomEdit* campo;
            const char* recusa;
        };
        const Caso casos[] = {
            {"customer", nota.EdtCliFor, "Cliente não Cadastrado"},
            {"sale type", nota.EdtCodTPV, "Tipo de Venda não Cadastrado"},
            {"carrier", nota.cod_tra, "Transportadora não Cadastrada"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            const std::string bom = c.campo->Text();
            digita(*c.campo, "999");
            clica(*nota.EdtPesoBruto);  // a click elsewhere
            Messages().Clear();
            EXPECT_FALSE(nota.BtnGravarClick());
            bool disse = false;
            for (const auto& m : Messages().Shown()) disse = disse || m.text == c.recusa;
            EXPECT_TRUE(disse) << (Messages().Shown().empty() ? "" : Messages().Shown().back().text);
            EXPECT_EQ(nota.ActiveControl(), c.campo) << (nota.ActiveControl() ? nota.ActiveControl()->Name() : "");
            digita(*c.campo, bom.c_str());
            clica(*nota.EdtPesoBruto);
        }
        EXPECT_EQ(db::testing::LinhasPorTabela(banco), antes);
        nota.BtnCancelar->Click();
    });
}

}  // namespace
