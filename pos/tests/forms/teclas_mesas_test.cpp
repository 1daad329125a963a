// Key tables of the table service: the tables screen and the windows its
// keys open (transfer, open accounts, advances, item details, customer and
// limit, partial closing, fee), the self-service tabs and the hotel's
// windows, each opened by its opener on the started program.
#include "pos/tests/forms/teclas.h"

#include "pos/forms/hotel.h"
#include "pos/forms/mesas.h"
#include "pos/forms/vendas_caixa.h"

#include <platform/sys/ini.h>
#include <platform/ui/testing/mouse.h>

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

class TeclasMesas : public testing::TeclasPDV {
protected:
    void SetUp() override {
        TeclasPDV::SetUp();
        // The screen's start question on the XML folders answered once for all.
        platform::sys::TIniFile(platform::sys::FindFileNoCase(home.Path(), "dovuzazodav.ini"))
            .WriteString("ConfiguracaoLocal", "SINCRONIZA_XML", "S");
    }
    static TFrmMesas& Mesas(ui::Form& f) { return dynamic_cast<TFrmMesas&>(f); }
    // The tables screen as the main window's "Atendimento Mesas" opens it.
    testing::AbreJanela Tela() { return PeloMenu("A1"); }
    // Table 5 opened by its number, and a can of soda posted on it by Enter.
    // A table opened by its number ("Iniciar o Atendimento da Mesa?" answered Yes the first time).
    std::function<void(ui::Form&)> Abre(const char* numero) {
        return [this, numero](ui::Form& f) {
            Mesas(f).EdtMesa->SetFocus();
            Messages().Answer(ui::IDYES);
            EXPECT_TRUE(ui::automation::SendKeys(std::string(numero) + "{Enter}"));
            Messages().ClearAnswers();
        };
    }
    // The customer and limit chooser as opening table 3 shows it.
    testing::AbreJanela Limite() {
        return [this](const std::function<void(ui::Form&)>& naJanela) {
            Tela()([&](ui::Form& f) {
                Mesas(f).EdtMesa->SetFocus();
                Messages().Answer(ui::IDYES);
                OnNextModal([&](ui::Form& l) { naJanela(l); });
                EXPECT_TRUE(ui::automation::SendKeys("3{Enter}"));
                Messages().ClearAnswers();
                DescartaModaisAlem(0);
                Fecha(f);
            });
        };
    }
    std::function<void(ui::Form&)> ComItem() {
        return [this](ui::Form& f) {
            Abre("5")(f);
            Mesas(f).EdtCodPro->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("2702{Enter}{Enter}"));
        };
    }
};

// The tables screen's key table.
TEST_F(TeclasMesas, TelaDeMesas) {
    NoPrograma([&](Programa&) {
        AbreODia();
        const auto Mesa5 = Abre("5"), Mesa6 = Abre("6"), comItem = ComItem();
        const auto com = [](LinhaTecla l, std::function<void(ui::Form&)> antes) {
            l.antes = [antes, proprio = l.antes](ui::Form& f) {
                antes(f);
                if (proprio) proprio(f);
            };
            return l;
        };
        LinhaTecla f1{"tables: F1", "EdtMesa", "{F1}", Efeito::Confere, ""};
        f1.confere = [](ui::Form& f) { return Mesas(f).PanelAjuda->Visible() ? "" : "no help panel"; };
        LinhaTecla escAjuda{"tables: Esc with the help shown", "EdtMesa", "{F1}{Esc}", Efeito::Confere, ""};
        escAjuda.confere = [](ui::Form& f) {
            if (!f.Showing()) return "closed";
            return Mesas(f).PanelAjuda->Visible() ? "the help still shown" : "";
        };
        LinhaTecla mesa{"tables: Enter in the table opens it", "EdtMesa", "4{Enter}", Efeito::Confere, ""};
        mesa.resposta = ui::IDYES;
        mesa.confere = [](ui::Form& f) { return Mesas(f).CodContaAtual > 0 ? "" : "no account open"; };
        LinhaTecla item{"tables: Enter in the quantity posts", "EdtCodPro", "2702{Enter}{Enter}", Efeito::Confere, ""};
        item.antes = Mesa5;
        item.confere = [](ui::Form& f) {
            return Mesas(f).DBGrid1->RowCount() > 1 ? "" : "no item posted";
        };
        LinhaTecla duplo{"tables: double click on an item", "", "", Efeito::Abre, "frmDetalhesItemMesa"};
        duplo.antes = [comItem](ui::Form& f) {
            comItem(f);
            Mesas(f).DBGrid1->SetRow(1);
        };
        duplo.mouse = [](ui::Form& f) { ui::testing::MouseDoubleClick(*Mesas(f).DBGrid1); };
        LinhaTecla f11{"tables: F11", "EdtCodPro", "{F11}", Efeito::Foco, "edtObs"};
        f11.antes = Mesa5;
        RodaTabela(
            {
                f1,
                escAjuda,
                {"tables: Esc", "EdtMesa", "{Esc}", Efeito::Fecha, ""},
                mesa,
                item,
                duplo,
                f11,
                {"tables: Ctrl+F2", "EdtMesa", "{Ctrl+F2}", Efeito::Abre, "FrmConsCli"},
                com({"tables: F2 in the product", "EdtCodPro", "{F2}", Efeito::Abre, "FrmConsProd"}, Mesa5),
                com({"tables: F2 in the waiter", "EdtCodGarcon", "{F2}", Efeito::Abre, "FrmConsVend"}, Mesa5),
                com(Dialogo("tables: F3 with no items", "EdtMesa", "{F3}", "Não existe itens incluídos !"), Mesa6),
                com({"tables: F3 with items", "EdtMesa", "{F3}", Efeito::Abre, "frmSelecionaItens"}, comItem),
                {"tables: F7", "EdtMesa", "{F7}", Efeito::Abre, "FrmConsMesasAbertas"},
                {"tables: F8", "EdtMesa", "{F8}", Efeito::Abre, "FrmTransfMesa"},
                {"tables: F9", "EdtMesa", "{F9}", Efeito::Abre, "^Criar Mesa"},
                com({"tables: Ctrl+A", "EdtMesa", "{Ctrl+A}", Efeito::Abre, "frmAdiantamentosMesa"}, Mesa5),
                {"tables: Ctrl+G", "EdtMesa", "{Ctrl+G}", Efeito::Abre, "Gerenciador de NFCe"},
                {"tables: Ctrl+J", "MostraMesas", "{Ctrl+J}", Efeito::Abre, "^Juntar Mesa"},
                {"tables: Ctrl+V", "EdtMesa", "{Ctrl+V}", Efeito::Abre, "FrmVendasCaixa"},
            },
            Tela());
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2",
        "UPDATE PARAMETROS SET DELIVERY = 'S'"});
}

// A shop with consumption limits: opening a table asks its customer and
// limit (the chooser), whose keys are F2, F3, F5, F6, F7 and Esc; F12 on an
// open account asks them again.
TEST_F(TeclasMesas, ClienteELimite) {
    NoPrograma([&](Programa&) {
        AbreODia();
        const auto limite = Limite();
        LinhaTecla f3{"customer and limit: F3", "", "{F3}", Efeito::Foco, "edtValor"};
        LinhaTecla f5{"customer and limit: F5 confirms", "", "{F5}", Efeito::Fecha, ""};
        f5.confere = [](ui::Form& f) { return f.ModalResult() == ui::mrOk ? "" : "not confirmed"; };
        RodaTabela(
            {
                f3,
                {"customer and limit: Enter in the value", "", "{F3}{Enter}", Efeito::Foco, "edtLozaliza"},
                {"customer and limit: F6", "", "{F6}", Efeito::Foco, "edtLozaliza"},
                {"customer and limit: F2", "", "{F2}", Efeito::Abre, "frmEditaCliente"},
                {"customer and limit: F7", "", "{F7}", Efeito::Abre, "frmEditaCliente"},
                {"customer and limit: Esc", "", "{Esc}", Efeito::Fecha, ""},
                f5,
            },
            limite);
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2", "UPDATE PARAMETROS SET REST_LIMITECONSUMO = 'S'"});
}

// The windows the tables screen's keys open: transfer (F8), open accounts
// (F7), advances (Ctrl+A), item selection (F3), item details (a double click).
TEST_F(TeclasMesas, JanelasDaTela) {
    NoPrograma([&](Programa&) {
        AbreODia();
        const auto Mesa5 = Abre("5"), comItem = ComItem();
        const auto tela = [this](const char* teclas, std::function<void(ui::Form&)> antes = {}, const char* foco = "EdtMesa") {
            return PelaTecla(Tela(), foco, teclas, std::move(antes));
        };
        // Transfer: Enter on, F10 the fiscal menu, Esc.
        RodaTabela(
            {
                {"transfer: Enter in the origin", "EdtOrigem", "5{Enter}", Efeito::Foco, "EdtDestino"},
                {"transfer: F10", "EdtOrigem", "{F10}", Efeito::Abre, "FrmMenuFiscal"},
                {"transfer: Esc", "EdtOrigem", "{Esc}", Efeito::Fecha, ""},
            },
            tela("{F8}"));
        // Open accounts: F3 clears and focuses the find field, F10, Esc.
        LinhaTecla f3{"open accounts: F3", "DBGrid1", "{F3}", Efeito::Foco, "edtLozaliza"};
        f3.antes = [](ui::Form& f) { dynamic_cast<common::TEdit*>(ui::testing::ControleDe(f, "edtLozaliza"))->SetText("X"); };
        RodaTabela(
            {
                f3,
                {"open accounts: F10", "edtLozaliza", "{F10}", Efeito::Abre, "FrmMenuFiscal"},
                {"open accounts: Esc", "edtLozaliza", "{Esc}", Efeito::Fecha, ""},
            },
            tela("{F7}"));
        // Advances of the open account: F2 new, F3 adds, F4 the list, Del in it deletes, Enter on, Esc.
        const auto adiantamentos = [](ui::Form& f) {
            return dynamic_cast<ui::StringGrid*>(ui::testing::ControleDe(f, "DBGrid1"))->RowCount() - 1;
        };
        auto antes = std::make_shared<int>(0);
        LinhaTecla adiciona{"advances: F3 adds the advance", "edtValor", "{F3}", Efeito::Foco, "cbbMoedas"};
        adiciona.antes = [antes, adiantamentos](ui::Form& f) {
            *antes = adiantamentos(f);
            dynamic_cast<common::TEdit*>(ui::testing::ControleDe(f, "edtDescricao"))->SetText("SINAL");
            dynamic_cast<common::TEdit*>(ui::testing::ControleDe(f, "edtValor"))->SetText("10,00");
        };
        adiciona.confere = [antes, adiantamentos](ui::Form& f) {
            return adiantamentos(f) == *antes + 1 ? std::string() : "no advance added";
        };
        LinhaTecla apaga{"advances: Del in the list deletes the advance", "DBGrid1", "{Delete}", Efeito::Confere, ""};
        apaga.antes = [antes, adiantamentos](ui::Form& f) {
            *antes = adiantamentos(f);
            dynamic_cast<ui::StringGrid*>(ui::testing::ControleDe(f, "DBGrid1"))->SetRow(1);
        };
        apaga.confere = [antes, adiantamentos](ui::Form& f) {
            return adiantamentos(f) == *antes - 1 ? std::string() : "the advance not deleted";
        };
        RodaTabela(
            {
                {"advances: shown on the currency", "", "", Efeito::Foco, "cbbMoedas"},
                {"advances: F4", "cbbMoedas", "{F4}", Efeito::Foco, "DBGrid1"},
                {"advances: F2", "DBGrid1", "{F2}", Efeito::Foco, "cbbMoedas"},
                {"advances: Enter in the currency", "cbbMoedas", "{Enter}", Efeito::Foco, "edtDescricao"},
                Dialogo("advances: F3 with no description", "cbbMoedas", "{F3}", "Digite a descrição!"),
                adiciona,
                apaga,
                {"advances: Esc", "cbbMoedas", "{Esc}", Efeito::Fecha, ""},
            },
            tela("{Ctrl+A}", Mesa5));
        // Open accounts: shown on "&Abertas"; Enter in the find field searches again (table 5 is open).
        LinhaTecla procura{"open accounts: Enter in the find field searches", "edtLozaliza", "{Enter}", Efeito::Confere, ""};
        procura.confere = [](ui::Form& f) {
            return dynamic_cast<ui::StringGrid*>(ui::testing::ControleDe(f, "DBGrid1"))->RowCount() > 1
                       ? std::string()
                       : "no open account listed";
        };
        RodaTabela({{"open accounts: shown on Abertas", "", "", Efeito::Foco, "BtnAbertas"}, procura}, tela("{F7}"));
        // Item selection: F6 with nothing ticked, F3 all, F6 confirms, Esc.
        // It opens with nothing chosen; F3 ticks them all; F6's confirmation sells them on the sale screen (Tag 3).
        LinhaTecla nenhum = Dialogo("item selection: F6 with none ticked", "", "{F6}", "Nenhum Item Selecionado");
        LinhaTecla confirma{"item selection: F3 then F6 confirms", "", "{F3}{F6}", Efeito::Fecha, ""};
        confirma.confere = [](ui::Form& f) { return f.ModalResult() == ui::mrOk ? "" : "not confirmed"; };
        auto venda = std::make_shared<int>(-1);
        confirma.antes = [this, venda](ui::Form&) {
            OnNextModal([venda](ui::Form& v) {
                auto& tela = dynamic_cast<TFrmVendasCaixa&>(v);
                *venda = tela.Tag();
                if (Venda().CodVenda > 0) tela.Venda_.CancelaTudo(false);
                tela.SetModalResult(ui::mrCancel);
            });
        };
        RodaTabela({nenhum, confirma, {"item selection: Esc", "", "{Esc}", Efeito::Fecha, ""}},
                   tela("{F3}", comItem), [](ui::Form&) {});
        EXPECT_EQ(*venda, 3) << "the sale screen of the items chosen";
        // Item details: Esc.
        const auto detalhes = [this, comItem](const std::function<void(ui::Form&)>& naJanela) {
            Tela()([&](ui::Form& f) {
                comItem(f);
                Mesas(f).DBGrid1->SetRow(1);
                OnNextModal([&](ui::Form& d) { naJanela(d); });
                ui::testing::MouseDoubleClick(*Mesas(f).DBGrid1);
                Fecha(f);
            });
        };
        RodaTabela({{"item details: Esc", "", "{Esc}", Efeito::Fecha, ""}}, detalhes);
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2"});
}

// The self-service tabs from the main window: Enter in the tab opens it,
// F2 in the product looks it up, F4 with nothing served, F10, Enter on.
TEST_F(TeclasMesas, SelfService) {
    NoPrograma([&](Programa&) {
        AbreODia();
        const auto comanda = [](ui::Form& f) {
            auto* c = dynamic_cast<common::TEdit*>(ui::testing::ControleDe(f, "EdtConta"));
            c->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("{Enter}"));
        };
        LinhaTecla digitos{"self-service: the tab takes digits", "EdtConta", "a", Efeito::Confere, ""};
        digitos.confere = [](ui::Form& f) {
            const std::string t = dynamic_cast<common::TEdit*>(ui::testing::ControleDe(f, "EdtConta"))->Text();
            return t.find_first_not_of("0123456789") == std::string::npos ? "" : "the tab shows " + t;
        };
        LinhaTecla abre{"self-service: Enter in the tab", "EdtConta", "{Enter}", Efeito::Foco, "EdtCodPro"};
        auto vistos = std::make_shared<std::vector<std::string>>();
        abre.antes = Registra(vistos, 1);
        abre.confere = [this, vistos](ui::Form&) -> std::string {
            DescartaModaisAlem(0);
            return vistos->empty() ? "" : "said " + (*vistos)[0];
        };
        LinhaTecla f2{"self-service: F2 in the product", "EdtCodPro", "{F2}", Efeito::Abre, "FrmConsProd"};
        f2.antes = comanda;
        LinhaTecla f4 = Dialogo("self-service: F4 with nothing served", "EdtCodPro", "{F4}", "Comanda com o valor total zerado");
        f4.antes = [comanda, proprio = f4.antes](ui::Form& f) {
            comanda(f);
            proprio(f);
        };
        RodaTabela(
            {
                digitos,
                abre,
                f2,
                f4,
                {"self-service: F10", "EdtConta", "{F10}", Efeito::Abre, "FrmMenuFiscal"},
            },
            PeloMenu("SelfService1"), [this](ui::Form& f) {
                // What closing asks, kept to see it.
                auto fecho = std::make_shared<std::vector<std::string>>();
                Registra(fecho, 2)(f);
                f.Close();
                ProcessEvents();
                DescartaModaisAlem(0);
                for (const auto& v : *fecho) ADD_FAILURE() << "closing said " << v;
            });
    });
}

// The consults and the quick register the tables screen reaches: the delivery
// orders (F7 on the delivery grid), the transfers' history ("Histórico" of the
// transfer), the new customer of the customer and limit chooser (its F2).
TEST_F(TeclasMesas, ConsultasECadastro) {
    NoPrograma([&](Programa&) {
        AbreODia();
        // Delivery orders: shown on "&Abertas", F3 the find field, F10, Esc.
        LinhaTecla f3{"delivery orders: F3", "DBGrid1", "{F3}", Efeito::Foco, "edtLozaliza"};
        f3.antes = [](ui::Form& f) { dynamic_cast<common::TEdit*>(ui::testing::ControleDe(f, "edtLozaliza"))->SetText("X"); };
        f3.confere = [](ui::Form& f) -> std::string {
            const std::string t = dynamic_cast<common::TEdit*>(ui::testing::ControleDe(f, "edtLozaliza"))->Text();
            return t.empty() ? "" : "the find field kept " + t;
        };
        RodaTabela(
            {
                {"delivery orders: shown on Abertas", "", "", Efeito::Foco, "BtnAbertas"},
                f3,
                {"delivery orders: F10", "edtLozaliza", "{F10}", Efeito::Abre, "FrmMenuFiscal"},
                {"delivery orders: Esc", "edtLozaliza", "{Esc}", Efeito::Fecha, ""},
            },
            PelaTecla(Tela(), "MostraDelivery", "{F7}"));

        // The transfers' history: the transfer's "Histórico" opens it, Esc closes it.
        const auto transfere = PelaTecla(Tela(), "EdtMesa", "{F8}");
        RodaTabela({{"transfer: Enter on Histórico", "btnConsultar", "{Enter}", Efeito::Abre, "FrmConsTransferencia"}},
                   transfere);
        RodaTabela({{"transfers' history: Esc", "", "{Esc}", Efeito::Fecha, ""}},
                   PelaTecla(transfere, "btnConsultar", "{Enter}"));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2", "UPDATE PARAMETROS SET DELIVERY = 'S'"});
}

// The quick register of a new customer, from the chooser's F2: Esc cancels,
// F5 refuses a short CPF and saves a good one as a customer on credit.
TEST_F(TeclasMesas, CadastroRapido) {
    NoPrograma([&](Programa&) {
        AbreODia();
        const auto limite = Limite();
        const auto preenche = [](const char* cpf) {
            return [cpf](ui::Form& f) {
                dynamic_cast<common::TEdit*>(ui::testing::ControleDe(f, "edtNome"))->SetText("CLIENTE DA MESA");
                dynamic_cast<common::TEdit*>(ui::testing::ControleDe(f, "dbedtCNPJ_CLI"))->SetText(cpf);
            };
        };
        LinhaTecla curto = Dialogo("quick customer: F5 with a short CPF", "edtNome", "{F5}",
                                   "CPF Inválido! Deve possuir 11 dígitos.");
        curto.antes = [preenche, proprio = curto.antes](ui::Form& f) {
            preenche("123")(f);
            proprio(f);
        };
        LinhaTecla grava{"quick customer: F5 saves", "edtNome", "{F5}", Efeito::Fecha, ""};
        grava.antes = preenche("52998224725");
        grava.confere = [this](ui::Form& f) -> std::string {
            if (f.ModalResult() != ui::mrOk) return "not confirmed";
            return Um("SELECT COUNT(*) FROM CLIENTE WHERE NOME_CLI = 'CLIENTE DA MESA' AND TIPO_CREDITO_CLI = 'PR'") == "1"
                       ? ""
                       : "no customer saved";
        };
        RodaTabela(
            {
                {"quick customer: Esc", "edtNome", "{Esc}", Efeito::Fecha, ""},
                curto,
                grava,
            },
            PelaTecla(limite, "", "{F2}"));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2", "UPDATE PARAMETROS SET REST_LIMITECONSUMO = 'S'"});
}

// Hotel mode: the rooms' screen's Ctrl+R, Ctrl+Q; opening a room asks its
// check-in (Esc, F2, F3, F5), then its guests; the reservations' keys.
TEST_F(TeclasMesas, Hotel) {
    NoPrograma([&](Programa&) {
        AbreODia();
        LinhaTecla quarto{"rooms: Enter in a room asks its check-in", "EdtMesa", "101{Enter}", Efeito::Abre,
                          "^Verifica Disponibilidade"};
        quarto.resposta = ui::IDYES;
        RodaTabela(
            {
                {"rooms: Ctrl+R", "EdtMesa", "{Ctrl+R}", Efeito::Abre, "^Reservas"},
                {"rooms: Ctrl+Q", "EdtMesa", "{Ctrl+Q}", Efeito::Abre, "^Configuração Hotel"},
                quarto,
            },
            Tela());
        // The check-in as opening room 101 shows it.
        const auto checkin = [this](const std::function<void(ui::Form&)>& naJanela) {
            Tela()([&](ui::Form& f) {
                Mesas(f).EdtMesa->SetFocus();
                OnNextModal([&](ui::Form& c) { naJanela(c); });
                Messages().Answer(ui::IDYES);
                EXPECT_TRUE(ui::automation::SendKeys("101{Enter}"));
                Messages().ClearAnswers();
                DescartaModaisAlem(0);
                Fecha(f);
            });
        };
        RodaTabela(
            {
                {"check-in: shown on the exit date", "", "", Efeito::Foco, "edtSaida"},
                {"check-in: F3", "edtSaida", "{F3}", Efeito::Foco, "edtLocaliza"},
                {"check-in: F2", "edtLocaliza", "{F2}", Efeito::Foco, "edtSaida"},
                {"check-in: Esc", "edtSaida", "{Esc}", Efeito::Fecha, ""},
            },
            checkin);
        // The reservations: F3 the name filter, Esc.
        RodaTabela(
            {
                {"reservations: F3", "", "{F3}", Efeito::Foco, "edtLocaliza"},
                {"reservations: Esc", "", "{Esc}", Efeito::Fecha, ""},
            },
            PelaTecla(Tela(), "EdtMesa", "{Ctrl+R}"));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2", "UPDATE PARAMETROS SET REST_TIPO = 'HOTEL'"});
}

// The room closing the conference (F5) of an occupied room opens: shown on the
// courtesy days; Enter in the discount stores it on the account at once, Esc
// leaves it there, "[ESC] Sair" clears it; F6 finalizes.
TEST_F(TeclasMesas, FechamentoDoQuarto) {
    NoPrograma([&](Programa&) {
        AbreODia();
        // Room 101 checked in through its window (F5), the guests' window closed.
        int conta = 0;
        Tela()([&](ui::Form& f) {
            OnNextModal([](ui::Form&) { EXPECT_TRUE(ui::automation::SendKeys("{F5}")); });
            OnNextModal([](ui::Form& g) { g.Close(); });
            Mesas(f).EdtMesa->SetFocus();
            Messages().Answer(ui::IDYES);
            EXPECT_TRUE(ui::automation::SendKeys("101{Enter}"));
            Messages().ClearAnswers();
            DescartaModaisAlem(0);
            conta = Mesas(f).CodContaAtual;
            Fecha(f);
        });
        ASSERT_GT(conta, 0) << "room 101 not checked in";
        const auto quarto = [](ui::Form& f) {
            Mesas(f).EdtMesa->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("101{Enter}"));
        };
        const auto desconto = [this, conta]() {
            return std::stod(Um("SELECT COALESCE(DESCONTO, 0) FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)));
        };
        const auto comDesconto = [](ui::Form& f) {
            auto& h = dynamic_cast<TfrmFechamentoHotel&>(f);
            h.edtDesconto->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("5{Enter}"));
        };
        LinhaTecla grava{"room closing: Enter in the discount stores it", "edtDesconto", "5{Enter}", Efeito::Confere, ""};
        grava.confere = [desconto](ui::Form&) { return desconto() == 5 ? "" : "the account's discount is not 5"; };
        LinhaTecla esc{"room closing: Esc keeps the discount", "", "{Esc}", Efeito::Fecha, ""};
        esc.antes = comDesconto;
        esc.confere = [desconto](ui::Form&) { return desconto() == 5 ? "" : "the discount lost by Esc"; };
        LinhaTecla sair{"room closing: Enter on Sair clears the discount", "btnSair", "{Enter}", Efeito::Fecha, ""};
        sair.antes = comDesconto;
        sair.confere = [desconto](ui::Form& f) -> std::string {
            if (f.ModalResult() != ui::mrCancel) return "not left with Cancel";
            return desconto() == 0 ? "" : "the discount kept by Sair";
        };
        // F6 finalizes; the conference goes on to the receipt on the sale screen.
        LinhaTecla f6{"room closing: F6 finalizes", "", "{F6}", Efeito::Fecha, ""};
        f6.confere = [](ui::Form& f) { return f.ModalResult() == ui::mrOk ? "" : "not finalized"; };
        auto recebe = std::make_shared<int>(-1);
        auto antes = std::make_shared<std::vector<std::string>>();
        f6.antes = [this, recebe, antes](ui::Form&) {
            auto espera = std::make_shared<std::function<void(ui::Form&)>>();
            *espera = [this, recebe, antes, espera](ui::Form& v) {
                auto* tela = dynamic_cast<TFrmVendasCaixa*>(&v);
                if (!tela) {
                    antes->push_back(TextoDe(v));
                    v.SetModalResult(ui::mrCancel);
                    if (antes->size() < 3) OnNextModal(*espera);
                    return;
                }
                *recebe = tela->Tag();
                if (Venda().CodVenda > 0) tela->Venda_.CancelaTudo(false);
                tela->SetModalResult(ui::mrCancel);
            };
            OnNextModal(*espera);
        };
        RodaTabela(
            {
                {"room closing: shown on the courtesy days", "", "", Efeito::Foco, "edtCortesia"},
                grava,
                esc,
                sair,
                f6,
            },
            PelaTecla(Tela(), "EdtMesa", "{F5}", quarto), [](ui::Form&) {});
        std::string vistos;
        for (const auto& v : *antes) vistos += " [" + v + "]";
        EXPECT_GE(*recebe, 0) << "no sale screen for the room's receipt:" << vistos;
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2", "UPDATE PARAMETROS SET REST_TIPO = 'HOTEL'"});
}

}  // namespace
}  // namespace pos
