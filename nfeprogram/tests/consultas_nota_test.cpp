// The invoice form's lookups through MVNFe's real start-up on the demo
// station: every F2 and "..." route of its code fields opens the real lookup
// (the back office's window), a choice comes back to its field, and every
// form class the program's sources name is registered.
#include <nfeprogram/cons_vendas_cf_form.h>
#include <nfeprogram/dm.h>
#include <nfeprogram/forms.h>
#include <nfeprogram/nota_fiscal_form.h>
#include <nfeprogram/startup.h>

#include <common/cadastro_cliente_form.h>
#include <common/cadastro_convenio.h>
#include <common/cadastro_fornecedor.h>
#include <common/cadastro_tipo_venda.h>
#include <common/cadastro_transportadora.h>
#include <common/consulta_produto_form.h>
#include <common/dialog.h>
#include <common/em_construcao.h>
#include <common/entrada_token.h>
#include <common/lookup_form.h>
#include <platform/db/lookup.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/uitest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "programa_nfe_test.h"

namespace {

namespace ui = platform::ui;

// Named by a route and not built in this program yet; the list only shrinks.
const std::set<std::string> kAindaSubstitutos = {};

// Adds nothing to the base fixture but a suite name. The tests rely on its NaNota, which hands
// them the invoice form inside the running program.
class ConsultasNota : public nfeprogram::testing::ProgramaNFeTest {};

// Works through a table of routes: each one is triggered on the same invoice form, the handler
// notes which window opened, and where a choice is made the field must be filled afterwards.
TEST_F(ConsultasNota, EveryRouteOfTheCodeFieldsOpensTheRealLookupAndTheChoiceComesBack) {
    // campo may be left empty; then only the window's name is checked. It reads the field that a
    // choice has to fill.
    struct Rota {
        const char* nome;
        std::function<void(nfeprogram::TFrmNotaFiscal&)> abre;
        const char* janela;   // the lookup's form name
        bool escolhe;         // search all and take the first row
        std::function<std::string(nfeprogram::TFrmNotaFiscal&)> campo;
    };
    // Takes a plain function pointer, so only lambdas without captures fit. The pointer is copied
    // into the returned closure, which can therefore outlive this call. The focus comes first
    // because the key goes to the focused control.
    auto f2 = [](ui::Control* (*c)(nfeprogram::TFrmNotaFiscal&)) {
        return [c](nfeprogram::TFrmNotaFiscal& f) {
            Focus(*c(f));
            PressKey(ui::VK_F2);
        };
    };
    const std::vector<Rota> rotas = {
        {"F2 in Cliente", f2([](nfeprogram::TFrmNotaFiscal& f) -> ui::Control* { return f.EdtCliFor; }), "FrmConsCli",
         true, [](nfeprogram::TFrmNotaFiscal& f) { return f.EdtNomeCliFor->Text(); }},
        {"... of Cliente", [](nfeprogram::TFrmNotaFiscal& f) { f.BtnConsCliFor->Click(); }, "FrmConsCli", false, {}},
        {"F2 in Fornecedor",
         [](nfeprogram::TFrmNotaFiscal& f) {
             // Switches the customer field to suppliers and calls the handler directly. The switch
             // stays on for the routes that follow, so the two customer routes have to come before
             // this one.
             f.ComboCliFor->SetItemIndex(1);
             f.ComboCliFor->OnSelect(*f.ComboCliFor);
             Focus(*f.EdtCliFor);
             PressKey(ui::VK_F2);
         },
         "FrmConsFor", true, [](nfeprogram::TFrmNotaFiscal& f) { return f.EdtCliFor->Text(); }},
        {"F2 in Tipo Venda", f2([](nfeprogram::TFrmNotaFiscal& f) -> ui::Control* { return f.EdtCodTPV; }),
         "FrmConsTipoVenda", true, [](nfeprogram::TFrmNotaFiscal& f) { return f.EdtCodTPV->Text(); }},
        {"... of Tipo Venda", [](nfeprogram::TFrmNotaFiscal& f) { f.BtnConsTPV->Click(); }, "FrmConsTipoVenda", false,
         {}},
        {"F2 in Transportadora", f2([](nfeprogram::TFrmNotaFiscal& f) -> ui::Control* { return f.cod_tra; }),
         "FrmConsTransp", false, {}},
        {"... of Transportadora", [](nfeprogram::TFrmNotaFiscal& f) { f.BtnConsTra->Click(); }, "FrmConsTransp", false,
         {}},
        {"F2 in Modelo", f2([](nfeprogram::TFrmNotaFiscal& f) -> ui::Control* { return f.EdtModelo; }),
         "FrmConsModelo", true, [](nfeprogram::TFrmNotaFiscal& f) { return f.EdtModelo->Text(); }},
        {"... of Modelo", [](nfeprogram::TFrmNotaFiscal& f) { f.BtnConsModelo->Click(); }, "FrmConsModelo", false, {}},
        {"F2 in the item's product",
         [](nfeprogram::TFrmNotaFiscal& f) {
             // The product code belongs to an item, so one is started first; it stays open until
             // the test cancels it at the end.
             f.itNovo->Click();
             Focus(*f.EdtCodPro);
             PressKey(ui::VK_F2);
         },
         "FrmConsProd", true, [](nfeprogram::TFrmNotaFiscal& f) { return f.EdtCodPro->Text(); }},
    };
    std::vector<std::string> substitutos;
    NaNota([&](nfeprogram::TFrmNotaFiscal& f) {
        for (const Rota& r : rotas) {
            SCOPED_TRACE(r.nome);
            std::string aberta;
            bool substituto = false;
            // Armed anew for each route, since a handler serves one window.
            OnNextModal([&](ui::Form& m) {
                // A form under construction is noted by the class it was asked for and closed; the
                // route is then judged against kAindaSubstitutos and not by its window name.
                if (auto* e = dynamic_cast<common::TFrmEmConstrucao*>(&m)) {
                    substituto = true;
                    aberta = e->Classe();
                    m.Close();
                    return;
                }
                // Stored before the cast is checked, so a window of the wrong kind still shows its
                // name in the comparison below.
                aberta = m.Name();
                auto* c = dynamic_cast<common::TFrmConsNovo*>(&m);
                ASSERT_NE(c, nullptr);
                if (r.escolhe) {
                    c->ComboCons->SetItemIndex(1);  // by name: an empty text lists every row
                    // The product lookup keeps a search button of its own.
                    auto* produto = dynamic_cast<common::consultas::TFrmConsProd*>(&m);
                    (produto ? produto->BtnOk : c->BtnOK)->Click();
                    // Takes the row the search left selected and hands it back to the invoice
                    // form.
                    c->BtnLocalizar->Click();
                }
                // A choice may have closed the window already, so it is closed here only if it is
                // still visible.
                if (m.Visible()) m.Close();
            });
            r.abre(f);
            if (substituto) {
                substitutos.push_back(aberta);
                continue;
            }
            EXPECT_EQ(aberta, r.janela);
            // An empty std::function counts as false, which skips the routes without a field to
            // check. For the others any text will do, because the first row depends on the demo's
            // data.
            if (r.campo) {
                EXPECT_FALSE(r.campo(f).empty());
            }
        }
        // Drops the item begun by the product route, so the invoice form can be left without it.
        f.itCancelar->Click();
    });
    // The list is empty now, so a single route that opens a form under construction gives a count
    // of 0 and fails the test.
    for (const auto& s : substitutos) EXPECT_EQ(kAindaSubstitutos.count(s), 1u) << s << " opens a stand-in";
    std::cout << substitutos.size() << " route(s) of the invoice form still open a stand-in\n";
}

// F2 on a new item's empty product code: the real lookup takes the focus with
// no "Informe o código do Produto!" over it; the empty code is still refused
// when the field is left for another field of the note.
TEST_F(ConsultasNota, F2OnAnEmptyProductOpensTheLookupWithoutTheEmptyCodeMessage) {
    // Counts over all messages shown since the test began, so the result only grows: 0 with the
    // lookup open, 0 after it closes, 1 once the field is left empty.
    auto vazio = [this] {
        int n = 0;
        for (const auto& m : Messages().Shown()) n += m.text == "Informe o código do Produto!";
        return n;
    };
    NaNota([&](nfeprogram::TFrmNotaFiscal& f) {
        // The invoice gets a valid customer before the item is started. The code is read from the
        // table, so the test does not depend on a fixed number.
        const auto cli = platform::db::QueryInt(nfeprogram::DM()->IBDatabase(), "SELECT MIN(COD_CLI) FROM CLIENTE");
        Focus(*f.EdtCliFor);
        Type(std::to_string(cli));
        Focus(*f.EdtCodTPV);
        // A filled name proves that the code was accepted when the focus moved on.
        ASSERT_FALSE(f.EdtNomeCliFor->Text().empty());
        f.itNovo->Click();
        Focus(*f.EdtCodPro);
        ASSERT_TRUE(f.EdtCodPro->Focused());
        bool aberta = false;
        OnNextModal([&](ui::Form& m) {
            aberta = dynamic_cast<common::TFrmConsNovo*>(&m) != nullptr;
            // Moves the focus into the lookup's own field, the moment at which leaving the product
            // code could raise the message.
            if (auto* c = dynamic_cast<common::TFrmConsNovo*>(&m)) Focus(*c->EdtCons);
            // Checked while the lookup is still open, because a message shown over it is what must
            // not happen.
            EXPECT_EQ(vazio(), 0);
            m.Close();
        });
        PressKey(ui::VK_F2);
        EXPECT_TRUE(aberta);
        EXPECT_EQ(vazio(), 0);
        // Set beforehand for the message that the change of focus below brings up.
        Messages().Answer(ui::IDOK);
        // Closing the lookup without a choice has to return the focus to the product code, or the
        // next step would not be leaving that field.
        ASSERT_TRUE(f.EdtCodPro->Focused());
        Focus(*f.EdtQuant);
        // The message comes exactly once, and the focus is sent back to the field that is still
        // empty.
        EXPECT_EQ(vazio(), 1);
        EXPECT_TRUE(f.EdtCodPro->Focused());
        f.itCancelar->Click();
    });
}

// Every form class the program's sources name is one it registers (or one
// still on the list above): a class left out would open the stand-in.
// The sales consult's "+" beside the invoice's customer and F3 in that field
// open the customer register itself, in the program's earlier form (no
// seller page), and a customer typed there is saved.
TEST_F(ConsultasNota, TheSalesConsultOpensTheRealCustomerRegisterAndItSaves) {
    // Both routes must lead to the same register, so the table holds only a name for the trace and
    // the action.
    struct Rota {
        const char* nome;
        std::function<void(nfeprogram::TFrmConsVendasCF&)> abre;
    };
    const std::vector<Rota> rotas = {
        {"+ beside the customer", [](nfeprogram::TFrmConsVendasCF& c) { c.BtnAddCliFor->Click(); }},
        {"F3 in the customer",
         [](nfeprogram::TFrmConsVendasCF& c) {
             Focus(*c.EdtCliFor);
             PressKey(ui::VK_F3);
         }},
    };
    NaNota([&](nfeprogram::TFrmNotaFiscal& nota) {
        auto& banco = nfeprogram::DM()->IBDatabase();
        // Codes for the class and agreement fields of the register, read from the tables so that
        // they are sure to exist.
        const auto cla = platform::db::QueryInt(banco, "SELECT MIN(COD_CLA) FROM CLASSIF_CLIENTE");
        const auto con = platform::db::QueryInt(banco, "SELECT MIN(COD_CON) FROM CONVENIO");
        int n = 0;
        for (const Rota& r : rotas) {
            SCOPED_TRACE(r.nome);
            // Each route has a name of its own, ending in 1 or 2. The count of 1 at the end thus
            // proves that this route saved its customer, not the one before.
            const std::string nome = "CLIENTE DA NOTA " + std::to_string(++n);
            bool viu = false;
            OnNextModal([&](ui::Form& m) {
                auto& cons = dynamic_cast<nfeprogram::TFrmConsVendasCF&>(m);
                // The register opens from inside the consult, so its handler is armed here, before
                // the route is triggered.
                OnNextModal([&](ui::Form& f) {
                    viu = true;
                    EXPECT_EQ(dynamic_cast<common::TFrmEmConstrucao*>(&f), nullptr) << "a stand-in opened";
                    auto* cad = dynamic_cast<common::clientes::TFrmCadCli*>(&f);
                    ASSERT_NE(cad, nullptr) << f.Name();
                    EXPECT_FALSE(cad->TabOutros->TabVisible());
                    // Starts a new record before the fields are filled in; the save below then has
                    // to report success.
                    cad->BtnNovoClick();
                    cad->EdtNome->SetText(nome);
                    cad->cod_cla->SetText(std::to_string(cla));
                    cad->EdtCodConvenio->SetText(std::to_string(con));
                    EXPECT_TRUE(cad->BtnGravarClick());
                    cad->Close();
                });
                r.abre(cons);
                // The route returns once the register is closed. Closing the consult as well lets
                // ImportaVendasCF return with no sale taken.
                cons.Close();
            });
            nfeprogram::ImportaVendasCF(*nfeprogram::DM(), nota);
            // Set at the start of the inner handler, so it tells a route that opened nothing from
            // one that opened the wrong form.
            EXPECT_TRUE(viu);
            EXPECT_EQ(platform::db::QueryInt(banco, "SELECT COUNT(*) FROM CLIENTE WHERE NOME_CLI = :N", {{"N", nome}}), 1);
        }
    });
}

// F3 in each code of the header and the "+" beside it open the real register
// of that field modally with Tag 0 (the customer's or, for "FORNECEDOR", the
// supplier's; the sale type's; the carrier's), never nothing, never a stand-in.
TEST_F(ConsultasNota, F3AndThePlusButtonsOfTheHeaderOpenTheRegisterOfTheirField) {
    // cadastro is compared with the text built by the classe lambda below, so the names in the
    // table must match the ones it returns.
    struct Rota {
        const char* nome;
        bool fornecedor;  // the combo on "FORNECEDOR"
        std::function<void(nfeprogram::TFrmNotaFiscal&)> abre;
        const char* cadastro;
    };
    // The counterpart of f2 in the lookup test: focus on the field, then the key.
    auto f3 = [](ui::Control* (*c)(nfeprogram::TFrmNotaFiscal&)) {
        return [c](nfeprogram::TFrmNotaFiscal& f) {
            Focus(*c(f));
            PressKey(ui::VK_F3);
        };
    };
    auto cliFor = [](nfeprogram::TFrmNotaFiscal& f) -> ui::Control* { return f.EdtCliFor; };
    auto tpv = [](nfeprogram::TFrmNotaFiscal& f) -> ui::Control* { return f.EdtCodTPV; };
    const std::vector<Rota> rotas = {
        {"F3 in Cliente", false, f3(cliFor), "TFrmCadCli"},
        {"+ of Cliente", false, [](nfeprogram::TFrmNotaFiscal& f) { f.BtnCadCliFor->Click(); }, "TFrmCadCli"},
        {"F3 in Fornecedor", true, f3(cliFor), "TFrmCadFor"},
        {"+ of Fornecedor", true, [](nfeprogram::TFrmNotaFiscal& f) { f.BtnCadCliFor->Click(); }, "TFrmCadFor"},
        {"F3 in Tipo Venda", false, f3(tpv), "TFrmCadTipoVenda"},
        {"+ of Tipo Venda", false, [](nfeprogram::TFrmNotaFiscal& f) { f.BtnCadTPV->Click(); }, "TFrmCadTipoVenda"},
        {"+ of Transportadora", false, [](nfeprogram::TFrmNotaFiscal& f) { f.BtnCadTra->Click(); }, "TFrmCadTransp"},
    };
    // Tells the registers apart by their C++ type instead of their window name. A form outside the
    // list gives its own name, so the failed comparison shows what opened.
    auto classe = [](ui::Form& m) -> std::string {
        if (dynamic_cast<common::TFrmEmConstrucao*>(&m)) return "stand-in";
        if (dynamic_cast<common::clientes::TFrmCadCli*>(&m)) return "TFrmCadCli";
        if (dynamic_cast<common::fornecedores::TFrmCadFor*>(&m)) return "TFrmCadFor";
        if (dynamic_cast<common::vendas::TFrmCadTipoVenda*>(&m)) return "TFrmCadTipoVenda";
        if (dynamic_cast<common::transportadoras::TFrmCadTransp*>(&m)) return "TFrmCadTransp";
        return m.Name();
    };
    NaNota([&](nfeprogram::TFrmNotaFiscal& f) {
        for (const Rota& r : rotas) {
            SCOPED_TRACE(r.nome);
            // Set on each route, in both directions, because the supplier routes would otherwise
            // leave the combo switched for those after them.
            f.ComboCliFor->SetItemIndex(r.fornecedor ? 1 : 0);
            f.ComboCliFor->OnSelect(*f.ComboCliFor);
            // Stays empty if no window opens, so a button that does nothing fails the comparison
            // just as a wrong form does.
            std::vector<std::string> abertas;
            OnNextModal([&](ui::Form& m) {
                // Class and tag in one text, for example "TFrmCadCli:0".
                abertas.push_back(classe(m) + ":" + std::to_string(m.Tag()));
                // This program's supplier register has no company-data lookup.
                if (auto* cad = dynamic_cast<common::fornecedores::TFrmCadFor*>(&m)) {
                    EXPECT_FALSE(cad->sSpeedButton1->Visible());
                }
                m.Close();
            });
            r.abre(f);
            EXPECT_EQ(abertas, std::vector<std::string>{std::string(r.cadastro) + ":0"});
        }
    });
}

// A supplier and a sale type saved in the registers F3 opens are then found by
// their codes in the invoice; the sale type's classification field opens its
// real lookup in this program too.
TEST_F(ConsultasNota, TheSupplierAndSaleTypeRegistersOfF3SaveAndTheInvoiceFindsTheirCodes) {
    NaNota([&](nfeprogram::TFrmNotaFiscal& f) {
        auto& banco = nfeprogram::DM()->IBDatabase();
        // The sale type is saved with this classification, so the table must hold at least one;
        // the check below stops the test otherwise.
        const auto cla = platform::db::QueryInt(banco, "SELECT MIN(CODIGO) FROM CLASSIFICACAO_CONTAS_RECEBER");
        ASSERT_GT(cla, 0);
        f.ComboCliFor->SetItemIndex(1);
        f.ComboCliFor->OnSelect(*f.ComboCliFor);
        bool viu = false;
        OnNextModal([&](ui::Form& m) {
            auto* cad = dynamic_cast<common::fornecedores::TFrmCadFor*>(&m);
            // A failed check leaves only this handler. As viu is set after it, the test itself
            // then stops at the check on viu.
            ASSERT_NE(cad, nullptr) << m.Name();
            viu = true;
            // Filled in without a call to BtnNovoClick: opened by F3, the register is ready for a
            // new supplier.
            cad->EdtNome->SetText("ATACADO DA NOTA");
            // The check digits have to be right: for 112223330001 the weighted sum is 102,
            // remainder 3 by 11, giving 8; with that 8 added it is 120, remainder 10, giving 1.
            cad->EdtCNPJ->SetText("11.222.333/0001-81");
            EXPECT_TRUE(cad->BtnGravarClick());
            cad->Close();
        });
        Focus(*f.EdtCliFor);
        PressKey(ui::VK_F3);
        ASSERT_TRUE(viu);
        // The code is assigned by the save, so it is found again by the name typed above.
        const auto codFor = platform::db::QueryInt(
            banco, "SELECT MAX(COD_FOR) FROM FORNECEDOR WHERE RAZAO_FOR = 'ATACADO DA NOTA'");
        ASSERT_GT(codFor, 0);
        f.EdtCliFor->SetText(std::to_string(codFor));
        // Leaving the field makes the invoice look the code up; the name it shows proves that the
        // saved supplier is found.
        Focus(*f.EdtCodTPV);
        EXPECT_EQ(f.EdtNomeCliFor->Text(), "ATACADO DA NOTA");

        // Reset, since the value left by the supplier's register would hide a sale type register
        // that did not open.
        viu = false;
        std::string consultaClassif;
        OnNextModal([&](ui::Form& m) {
            auto* cad = dynamic_cast<common::vendas::TFrmCadTipoVenda*>(&m);
            ASSERT_NE(cad, nullptr) << m.Name();
            viu = true;
            // Notes which lookup opens and closes it without a choice, which is why the
            // classification code is typed further down.
            OnNextModal([&](ui::Form& c) {
                consultaClassif = c.Name();
                c.Close();
            });
            cad->BtnConsClassif->Click();
            cad->EdtDescricao->SetText("PRAZO DA NOTA");
            cad->EdtQtdParc->SetText("2");
            cad->EdtCodClassif->SetText(std::to_string(cla));
            EXPECT_TRUE(cad->BtnGravarClick());
            cad->Close();
        });
        Focus(*f.EdtCodTPV);
        PressKey(ui::VK_F3);
        ASSERT_TRUE(viu);
        // The text stays empty if the button opened nothing, so this covers that case too.
        EXPECT_EQ(consultaClassif, "FrmConsClassifContasReceber");
        const auto codTpv =
            platform::db::QueryInt(banco, "SELECT MAX(COD_TPV) FROM TIPO_VENDA WHERE NOME_TPV = 'PRAZO DA NOTA'");
        ASSERT_GT(codTpv, 0);
        f.EdtCodTPV->SetText(std::to_string(codTpv));
        // The focus goes on to the carrier so that the sale type field is left and its name is
        // looked up.
        Focus(*f.cod_tra);
        EXPECT_EQ(f.EdtNomeTPV->Text(), "PRAZO DA NOTA");
    });
}

// F3 in the invoice's carrier opens the real carrier register modally with
// Tag 0; a carrier saved there is then found by its code in the invoice.
TEST_F(ConsultasNota, F3InTheInvoicesCarrierOpensTheCarrierRegisterAndItSaves) {
    // The same round trip as for the supplier: save in the register, read the new code back by
    // name, type it in the invoice and leave the field.
    NaNota([&](nfeprogram::TFrmNotaFiscal& f) {
        auto& banco = nfeprogram::DM()->IBDatabase();
        bool viu = false;
        OnNextModal([&](ui::Form& m) {
            viu = true;
            auto* cad = dynamic_cast<common::transportadoras::TFrmCadTransp*>(&m);
            ASSERT_NE(cad, nullptr) << m.Name();
            EXPECT_EQ(m.Tag(), 0);
            // This register is put into a new record explicitly before the name is typed.
            cad->BtnNovoClick();
            cad->EdtNome->SetText("TRANSPORTES DA NOTA");
            EXPECT_TRUE(cad->BtnGravarClick());
            cad->Close();
        });
        Focus(*f.cod_tra);
        PressKey(ui::VK_F3);
        ASSERT_TRUE(viu);
        const auto cod = platform::db::QueryInt(
            banco, "SELECT MAX(COD_TRA) FROM TRANSPORTADORA WHERE NOME_TRA = 'TRANSPORTES DA NOTA'");
        ASSERT_GT(cod, 0);
        f.cod_tra->SetText(std::to_string(cod));
        // Any other field of the header would do; what counts is leaving cod_tra so that the name
        // is filled.
        Focus(*f.EdtCodTPV);
        EXPECT_EQ(f.EdtNomeTra->Text(), "TRANSPORTES DA NOTA");
    });
}

// The "+" beside the class and the agreement of MVNFe's customer register
// open their real registers (never nothing, never a stand-in), and a class
// saved there is found by its code back in the customer register.
TEST_F(ConsultasNota, ThePlusButtonsOfTheCustomerRegisterOpenTheClassAndAgreementRegisters) {
    // Three levels of windows: the invoice, the customer register opened by F3, and the class or
    // agreement register opened from that. Each handler is armed inside the window that triggers
    // it.
    NaNota([&](nfeprogram::TFrmNotaFiscal& f) {
        std::vector<std::string> abertas;
        OnNextModal([&](ui::Form& m) {
            auto* cad = dynamic_cast<common::clientes::TFrmCadCli*>(&m);
            ASSERT_NE(cad, nullptr) << m.Name();
            OnNextModal([&](ui::Form& c) {
                auto* cla = dynamic_cast<common::clientes::TFrmCadClassifCliente*>(&c);
                // A form of another type is noted by its window name and saves nothing, so the
                // list compared at the end shows what came instead.
                abertas.push_back(cla ? "TFrmCadClassifCliente" : c.Name());
                if (cla) {
                    cla->BtnNovoClick();
                    cla->EdtNome->SetText("CLASSE DA NOTA");
                    EXPECT_TRUE(cla->BtnGravarClick());
                }
                c.Close();
            });
            cad->BtnAddCla->Click();
            // The handler for the class register has been used up, so the agreement's button needs
            // one of its own.
            OnNextModal([&](ui::Form& c) {
                abertas.push_back(dynamic_cast<common::clientes::TFrmCadConvenio*>(&c) ? "TFrmCadConvenio" : c.Name());
                c.Close();
            });
            cad->BtnAddConvenio->Click();
            // Looked up only after the class register has closed, when the new class is already
            // stored.
            const auto cla = platform::db::QueryInt(nfeprogram::DM()->IBDatabase(),
                                                    "SELECT MAX(COD_CLA) FROM CLASSIF_CLIENTE WHERE NOME_CLA = 'CLASSE DA NOTA'");
            // Begins a customer, so that the class code can be typed in the register.
            cad->BtnNovoClick();
            // The page with the class field has to be in front before the field can take the
            // focus.
            cad->Paginas->SetActivePage(cad->TabDados);
            Focus(*cad->cod_cla);
            cad->cod_cla->SetText(std::to_string(cla));
            // Leaving the class field fills its name from the code, which shows that the new class
            // is known to the register that was open all along.
            Focus(*cad->EdtCodConvenio);
            EXPECT_EQ(cad->EdtNomeCla->Text(), "CLASSE DA NOTA");
            // Closed without saving: the customer begun here served only for the lookup.
            m.Close();
        });
        // The handler above runs inside this key press, so abertas is complete when the next line
        // compares it.
        Focus(*f.EdtCliFor);
        PressKey(ui::VK_F3);
        EXPECT_EQ(abertas, (std::vector<std::string>{"TFrmCadClassifCliente", "TFrmCadConvenio"}));
    });
}

// Reads the program's source text instead of running it: quoted form class names are collected
// line by line and each one is looked up in the registry. A class that no other test opens is
// covered in this way too.
TEST_F(ConsultasNota, EveryFormClassTheProgramNamesIsRegistered) {
    const char* fontes = std::getenv("MV_SOURCE_DIR");
    // The sources cannot be found without the variable, so the test is skipped rather than failed
    // when it is run by hand.
    if (!fontes) GTEST_SKIP() << "MV_SOURCE_DIR is not set (CTest sets it)";
    // The start-up does not run in this test, so the registration is called directly; without it
    // the registry would lack these names.
    nfeprogram::RegistraFormsNFe();
    // Matches a name between quotes that starts with TFrm or Tfrm, and captures it without the
    // quotes. A name put together from pieces at run time does not match.
    const std::regex nome("\"(T[Ff]rm[A-Za-z0-9_]+)\"");
    std::map<std::string, std::vector<std::string>> faltam;
    int nomes = 0;
    const std::filesystem::path raiz = std::filesystem::path(fontes) / "nfeprogram";
    for (const auto& e : std::filesystem::recursive_directory_iterator(raiz)) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        // Tests quote class names too, also as plain expected texts, and those do not have to be
        // registered.
        if (e.path().string().find("/tests/") != std::string::npos) continue;
        std::ifstream in(e.path());
        std::string linha;
        // Reading by line gives n, the line number reported beside the file. The inner loop takes
        // each match of a line, so two names on one line both count.
        for (int n = 1; std::getline(in, linha); ++n)
            for (std::sregex_iterator m(linha.begin(), linha.end(), nome), fim; m != fim; ++m) {
                ++nomes;
                const std::string classe = (*m)[1];
                if (!nfeprogram::FormNFeRegistrado(classe) && !kAindaSubstitutos.count(classe))
                    faltam[classe].push_back(std::filesystem::relative(e.path(), raiz).string() + ":" +
                                             std::to_string(n));
            }
    }
    // Guards against a scan that proves nothing: with no source read or no name matched, faltam
    // would be empty and the check below would pass.
    EXPECT_GT(nomes, 10);
    std::string lista;
    // Gathers one line per class with each place that names it, so a single failure shows all that
    // is left to register.
    for (const auto& [classe, onde] : faltam) {
        lista += classe + " at";
        for (const auto& l : onde) lista += " " + l;
        lista += "\n";
    }
    EXPECT_TRUE(faltam.empty()) << "named and not registered:\n" << lista;
}

}  // namespace
