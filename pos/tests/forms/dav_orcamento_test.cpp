// The budget DAV window and its consult, offscreen, on a database made from
// db/: the header's refusals, the lines typed read back from the grid and the
// database, the closing, and the consult's list of open budgets; the
// pre-sale's and the service order's header codes.
#include "pos/forms/cliente_forms.h"
#include "pos/forms/dav_orcamento.h"
#include "pos/forms/os_ordem_servico.h"
#include "pos/forms/pre_venda.h"
#include "pos/forms/produto_forms.h"
#include "pos/tests/escolha_consulta.h"
#include "pos/tests/station.h"

#include <common/dialog.h>

#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pos {
namespace {

namespace ui = platform::ui;

class Orcamento : public testing::EstacaoSobre<ui::testing::UiTest> {
protected:
    void SetUp() override {
        EstacaoSobre::SetUp();
        Sql({"INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI) VALUES (1, 'F', 'CONSUMIDOR FINAL')",
             "INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (1, 'CAIXA', 'S')",
             "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV) VALUES (1, 'A VISTA', 'V')",
             "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV) VALUES (2, 'A PRAZO', 'P')",
             "INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (91, 'CX12')",
             "INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (92, 'FD')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, VALOR_PRO, PRECO_PRAZO_PRO, CODIGO_BARRA_PRO, ATIVO_PRO, "
             "CODIGO_UNIDADE_SAIDA) VALUES (2702, 'REFRIGERANTE LATA', 'REFRI', 4.5, 5.25, '7891234567895', 'S', 91)",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, VALOR_PRO, PRECO_PRAZO_PRO, ATIVO_PRO, "
             "CODIGO_UNIDADE_SAIDA) VALUES (2703, 'PAO', 'PAO', 0.75, 0.8, 'S', 92)"});
    }
    // Runs `acao`; `aviso` is the message box it must show (answered), none when "".
    bool Tenta(const std::function<bool()>& acao, const std::string& aviso) {
        bool veio = false;
        if (!aviso.empty())
            OnNextModal([&](ui::Form& box) {
                veio = true;
                auto* d = dynamic_cast<common::TfrmDialog*>(&box);
                EXPECT_EQ(d ? d->Men->Caption() : "(" + box.Caption() + ")", aviso);
                box.Close();
            });
        const bool ok = acao();
        EXPECT_EQ(veio, !aviso.empty()) << aviso;
        return ok;
    }
    // The header's codes of the demo's customer, seller and sale type.
    static void Cabecalho(TFrmDavOrcamento& f) {
        f.EdtCodcli->SetText("1");
        f.EdtCodVend->SetText("1");
        f.EdtCodTPV->SetText("1");
    }
    static std::vector<std::string> Linha(const ui::StringGrid& g, int r) {
        std::vector<std::string> l;
        for (int c = 0; c < g.ColCount(); ++c) l.push_back(g.Cells(c, r));
        return l;
    }
};

TEST_F(Orcamento, HeaderRefusedForEachUnknownCode) {
    struct Caso {
        const char *cli, *vend, *tpv, *aviso;
    };
    TFrmDavOrcamento f(nullptr, dm, nullptr);
    f.Show();
    Sql({"INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI) VALUES (7, 'F', 'INATIVO', 'N')",
         "INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, BLOQUEADO_CLI) VALUES (8, 'F', 'BLOQUEADO', 'S')",
         "INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (4, 'PARADO', 'N')"});
    for (const Caso& c : {Caso{"9", "1", "1", "Cliente não Cadastrado"}, Caso{"", "1", "1", "Erro ao Buscar o Cliente"},
                          Caso{"7", "1", "1", "Cliente Desativado!"}, Caso{"8", "1", "1", "Cliente Bloqueado"},
                          Caso{"1", "9", "1", "Vendedor não Cadastrado"}, Caso{"1", "1x", "1", "Vendedor não Cadastrado"},
                          Caso{"1", "4", "1", "Vendedor não Ativo"},
                          Caso{"1", "1", "9", "Tipo de Venda não Cadastrado"}}) {
        SCOPED_TRACE(std::string(c.cli) + "/" + c.vend + "/" + c.tpv);
        f.EdtCodcli->SetText(c.cli);
        f.EdtCodVend->SetText(c.vend);
        f.EdtCodTPV->SetText(c.tpv);
        EXPECT_FALSE(Tenta([&] { return f.BtnGravarClick(); }, c.aviso));
        EXPECT_FALSE(f.Aberto());
        EXPECT_EQ(f.EdtSequencia->Text(), "");
    }
    // No line goes in without a header.
    f.EdtCodPro->SetText("2702");
    EXPECT_FALSE(f.GravaItem());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ORCAMENTO"), "0");
    f.Close();
}

// A header's read the database refuses is told as the save's error, with its text.
TEST_F(Orcamento, HeaderReadRefusedIsTheSavesError) {
    TFrmDavOrcamento f(nullptr, dm, nullptr);
    f.Show();
    Cabecalho(f);
    dm.IBDatabaseServer().Close();
    bool veio = false;
    OnNextModal([&](ui::Form& box) {
        veio = true;
        auto& d = dynamic_cast<common::TfrmDialog&>(box);
        EXPECT_EQ(d.Caption(), "DAV [Orçamento]");
        EXPECT_EQ(d.ICONE, "ERRO");
        // The box shows the line break as a new line.
        EXPECT_TRUE(d.Men->Caption().starts_with("Erro ao Gravar o Orçamento\n")) << d.Men->Caption();
        EXPECT_GT(d.Men->Caption().size(), std::string("Erro ao Gravar o Orçamento\n").size());
        box.Close();
    });
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_TRUE(veio);
    EXPECT_FALSE(f.Aberto());
    dm.IBDatabaseServer().Open();
    // The next save, the database back, tells nothing and opens the budget.
    EXPECT_TRUE(f.BtnGravarClick());
    f.Hide();  // open: closing is refused
}

// F2 in the customer opens its lookup (Tag 6); F2 in the seller hands the
// lookup's row back (an inactive seller refused there) and moves on to the
// sale type; F2 in the sale type hands its row back and stays. Leaving a
// code checks it; leaving the sale type with the three codes saves the header.
TEST_F(Orcamento, SellerAndSaleTypeLookupsOnF2) {
    Sql({"INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (2, 'DORA', 'N')",
         "INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (3, 'RITA', 'S')"});
    TFrmDavOrcamento f(nullptr, dm, nullptr);
    f.Show();
    const auto escolhe = testing::EscolhePorCodigo;
    int abertas = 0;
    // F2 in the customer is its lookup (Tag 6).
    OnNextModal([&](ui::Form& m) {
        auto* c = dynamic_cast<fechamento::TFrmConsCli*>(&m);
        if (c) {
            ++abertas;
            EXPECT_EQ(c->Consulta.Tag, 6);
        }
        m.Close();
    });
    Focus(*f.EdtCodcli);
    PressKey(ui::VK_F2);
    EXPECT_EQ(abertas, 1);
    f.EdtCodcli->SetText("1");
    Focus(*f.EdtCodVend);
    EXPECT_EQ(f.EdtNomecli->Text(), "CONSUMIDOR FINAL");
    // An unknown code is refused on leaving: its name cleared, the focus back.
    f.EdtCodVend->SetText("9");
    f.EdtNomeVend->SetText("X");
    OnNextModal([](ui::Form& box) {
        EXPECT_EQ(dynamic_cast<common::TfrmDialog&>(box).Men->Caption(), "Vendedor não Cadastrado");
        box.Close();
    });
    Focus(*f.EdtCodcli);
    EXPECT_TRUE(f.EdtCodVend->Focused());
    EXPECT_EQ(f.EdtNomeVend->Text(), "");
    const auto f2 = [&](ui::Edit& campo, std::function<void(common::TFrmConsTabela&)> passo) {
        OnNextModal([&, passo](ui::Form& c) {
            ++abertas;
            passo(dynamic_cast<common::TFrmConsTabela&>(c));
        });
        Focus(campo);
        PressKey(ui::VK_F2);
    };
    f2(*f.EdtCodVend, [&](common::TFrmConsTabela& c) {
        EXPECT_EQ(c.Caption(), "Consulta de Vendedor");
        EXPECT_EQ(c.Tag(), 3);
        escolhe(c, "2");
        EXPECT_EQ(Messages().Last().text, "Vendedor não ativo");
        EXPECT_TRUE(c.Showing());
        escolhe(c, "3");
        EXPECT_FALSE(c.Showing());
    });
    EXPECT_EQ(f.EdtCodVend->Text(), "3");
    EXPECT_TRUE(f.EdtCodTPV->Focused());
    f2(*f.EdtCodTPV, [&](common::TFrmConsTabela& c) {
        EXPECT_EQ(c.Caption(), "Consulta Tipo de Venda");
        EXPECT_EQ(c.Tag(), 2);
        escolhe(c, "2");
    });
    EXPECT_EQ(f.EdtCodTPV->Text(), "2");
    EXPECT_TRUE(f.EdtCodTPV->Focused());
    EXPECT_EQ(abertas, 3);
    EXPECT_EQ(f.EdtNomeVend->Text(), "RITA");
    EXPECT_EQ(f.EdtNomeTPV->Text(), "A PRAZO");
    EXPECT_FALSE(f.Aberto());
    // Enter moves on as Tab: leaving the sale type saves the header with the codes chosen.
    Focus(*f.EdtCodTPV);
    PressKey(ui::VK_RETURN);
    ASSERT_TRUE(f.Aberto());
    EXPECT_EQ(Um("SELECT COD_VEND || ':' || COD_TPV FROM ORCAMENTO"), "3:2");
    EXPECT_TRUE(f.EdtCodPro->Focused());
    EXPECT_FALSE(f.Panel3->Enabled());
    EXPECT_TRUE(f.Panel4->Enabled());
    f.Hide();
}

// The buttons beside the codes open the same lookups as F2 there, the row
// chosen coming back with its name; the product's leaves the focus on its code.
TEST_F(Orcamento, SpeedButtonsOpenTheCodesLookups) {
    TFrmDavOrcamento f(nullptr, dm, nullptr);
    f.Show();
    f.EdtCodcli->SetText("1");
    struct Caso {
        ui::SpeedButton* botao;
        const char* consulta;  // the lookup's caption
        int tag;
        common::TEdit *codigo, *nome;
        const char* nomeAchado;
    };
    // The customer's lookup is its own window: closed, it hands nothing back.
    bool cliente = false;
    OnNextModal([&](ui::Form& m) {
        auto* c = dynamic_cast<fechamento::TFrmConsCli*>(&m);
        cliente = c && c->Consulta.Tag == 6;
        m.Close();
    });
    f.BtnConsCli->Click();
    EXPECT_TRUE(cliente);
    for (const Caso& c : {Caso{f.BtnConsVend, "Consulta de Vendedor", 3, f.EdtCodVend, f.EdtNomeVend, "CAIXA"},
                          Caso{f.BtnConsTPV, "Consulta Tipo de Venda", 2, f.EdtCodTPV, f.EdtNomeTPV, "A VISTA"}}) {
        SCOPED_TRACE(c.consulta);
        bool aberta = false;
        OnNextModal([&](ui::Form& m) {
            auto& consulta = dynamic_cast<common::TFrmConsTabela&>(m);
            aberta = true;
            EXPECT_EQ(consulta.Caption(), c.consulta);
            EXPECT_EQ(consulta.Tag(), c.tag);
            testing::EscolhePorCodigo(consulta, "1");
        });
        c.botao->Click();
        EXPECT_TRUE(aberta);
        EXPECT_EQ(c.codigo->Text(), "1");
        EXPECT_EQ(c.nome->Text(), c.nomeAchado);
    }
    ASSERT_TRUE(f.BtnGravarClick());
    // The header saved, its buttons are shut with it.
    EXPECT_FALSE(f.BtnConsVend->Enabled());
    int tag = -1;
    OnNextModal([&](ui::Form& m) {
        tag = m.Tag();
        auto& p = dynamic_cast<TFrmConsProd&>(m);
        ASSERT_TRUE(p.AoEscolherCodigo);
        p.AoEscolherCodigo(2703, "PAO");
        m.Close();
    });
    Focus(*f.EdtQuant);
    f.BtnConsPro->Click();
    EXPECT_EQ(tag, 3);
    EXPECT_EQ(f.EdtCodPro->Text(), "2703");
    EXPECT_EQ(f.EdtNomePro->Text(), "PAO");
    EXPECT_TRUE(f.EdtCodPro->Focused());
    // Leaving the code prices the product chosen.
    Focus(*f.EdtQuant);
    EXPECT_EQ(f.EdtValorUnit->Text(), "0,75");
    f.Hide();  // open: closing is refused
}

// Leaving an empty seller tells nothing and keeps what is shown; an unknown
// one is refused there. The customer is asked for even when empty.
TEST_F(Orcamento, EmptySellerIsLeftAsItIs) {
    struct Caso {
        common::TEdit* TFrmDavOrcamento::* campo;
        common::TEdit* TFrmDavOrcamento::* nome;
        const char *codigo, *aviso, *nomeFica;
        bool volta;
    };
    for (const Caso& c : {Caso{&TFrmDavOrcamento::EdtCodVend, &TFrmDavOrcamento::EdtNomeVend, "", "", "X", false},
                          Caso{&TFrmDavOrcamento::EdtCodVend, &TFrmDavOrcamento::EdtNomeVend, "9",
                               "Vendedor não Cadastrado", "", true},
                          Caso{&TFrmDavOrcamento::EdtCodVend, &TFrmDavOrcamento::EdtNomeVend, "1", "", "CAIXA", false},
                          Caso{&TFrmDavOrcamento::EdtCodcli, &TFrmDavOrcamento::EdtNomecli, "",
                               "Erro ao Buscar o Cliente", "", true}}) {
        TFrmDavOrcamento f(nullptr, dm, nullptr);
        f.Show();
        common::TEdit& campo = *(f.*c.campo);
        SCOPED_TRACE(campo.Name() + " '" + c.codigo + "'");
        if (&campo != f.EdtCodcli) f.EdtCodcli->SetText("1");
        Focus(campo);
        campo.SetText(c.codigo);
        (f.*c.nome)->SetText("X");
        Tenta([&] {
            Focus(*f.EdtCodTPV);
            return true;
        }, c.aviso);
        EXPECT_EQ((f.*c.nome)->Text(), c.nomeFica);
        EXPECT_EQ(campo.Focused(), c.volta);
        f.Close();
    }
}

// Two refusals of one code are told in turn: a customer inactive and
// blocked; a sale type whose read the database refuses, then not found (the
// sale-type rule the pre-sale shares).
TEST_F(Orcamento, TwoRefusalsToldInTurn) {
    Sql({"INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (7, 'F', 'PARADO', 'N', 'S')"});
    TFrmDavOrcamento f(nullptr, dm, nullptr);
    f.Show();
    std::vector<std::string> vistas;
    const auto responde = [&](int n) {
        for (int i = 0; i < n; ++i)
            OnNextModal([&](ui::Form& box) {
                vistas.push_back(dynamic_cast<common::TfrmDialog&>(box).Men->Caption());
                box.Close();
            });
    };
    Focus(*f.EdtCodcli);
    f.EdtCodcli->SetText("7");
    responde(2);
    Focus(*f.EdtCodVend);
    EXPECT_EQ(vistas, (std::vector<std::string>{"Cliente Desativado!", "Cliente Bloqueado"}));
    EXPECT_EQ(f.EdtNomecli->Text(), "");
    EXPECT_TRUE(f.EdtCodcli->Focused());
    f.EdtCodcli->SetText("1");
    f.EdtCodVend->SetText("1");
    Focus(*f.EdtCodTPV);
    f.EdtCodTPV->SetText("1");
    vistas.clear();
    dm.IBDatabaseServer().Close();
    responde(2);
    Focus(*f.EdtCodcli);
    dm.IBDatabaseServer().Open();
    EXPECT_EQ(vistas, (std::vector<std::string>{"Erro ao Selecionar o(a) tipo_venda", "Tipo de Venda não Cadastrado"}));
    EXPECT_TRUE(f.EdtCodTPV->Focused());
    EXPECT_FALSE(f.Aberto());
    f.Close();
}

// A line's value keeps four decimals (1,5 x 0,75 = 1,125): the totals add
// them as they are, and the closing records two decimals, ties to even.
TEST_F(Orcamento, LineValuesKeepFourDecimalsTillTheTotal) {
    struct Caso {
        int linhas;
        const char *mostrado, *gravado;  // net total; TOTAL in cents
    };
    for (const Caso& c : {Caso{1, "1,12", "112"}, Caso{2, "2,25", "225"}}) {
        SCOPED_TRACE(c.linhas);
        Sql({"DELETE FROM ITENS_ORCAMENTO", "DELETE FROM ORCAMENTO"});
        TFrmDavOrcamento f(nullptr, dm, nullptr);
        f.Show();
        Cabecalho(f);
        ASSERT_TRUE(f.BtnGravarClick());
        for (int i = 0; i < c.linhas; ++i) {
            f.EdtCodPro->SetText("2703");
            f.EdtQuant->SetText("1,5");
            ASSERT_TRUE(f.GravaItem());
        }
        EXPECT_EQ(f.EdtTotalBruto->Caption(), c.mostrado);
        EXPECT_EQ(f.EdtTotalLiq->Caption(), c.mostrado);
        ASSERT_TRUE(f.BtnFecharClick());
        EXPECT_EQ(Um("SELECT CAST(TOTAL * 100 AS INTEGER) FROM ORCAMENTO"), c.gravado);
        f.Close();
    }
}

// The quantity takes the register's decimals (2, else 3): shown so on
// leaving it, saved rounded to them, and a quantity rounded to nothing is asked again.
TEST_F(Orcamento, QuantityTakesTheRegistersDecimals) {
    struct Caso {
        const char* casas;  // CAIXA.CASAS_DECIMAIS
        const char *inicial, *digitado, *mostrado;
        const char* gravado;  // in ten-thousandths
        const char* aviso;
    };
    for (const Caso& c : {Caso{"2", "1,00", "1,555", "1,56", "15600", ""},
                          Caso{"2", "1,00", "0,004", "0,00", "", "Digite a Quantidade"},
                          Caso{"3", "1,000", "1,5555", "1,556", "15560", ""},
                          Caso{"3", "1,000", "0,004", "0,004", "40", ""},
                          Caso{"4", "1,000", "1,2345", "1,235", "12350", ""},
                          Caso{"NULL", "1,000", "2", "2,000", "20000", ""}}) {
        SCOPED_TRACE(std::string(c.casas) + " " + c.digitado);
        Sql({"UPDATE CAIXA SET CASAS_DECIMAIS = " + std::string(c.casas) + " WHERE COD_CAI = 1 AND COD_EMP = 1",
             "DELETE FROM ITENS_ORCAMENTO"});
        TFrmDavOrcamento f(nullptr, dm, nullptr);
        f.Show();
        Cabecalho(f);
        ASSERT_TRUE(f.BtnGravarClick());
        EXPECT_EQ(f.EdtQuant->Text(), c.inicial);
        f.EdtCodPro->SetText("2703");
        Focus(*f.EdtQuant);
        f.EdtQuant->SetText(c.digitado);
        Focus(*f.EdtDescVr);
        EXPECT_EQ(f.EdtQuant->Text(), c.mostrado);
        EXPECT_EQ(Tenta([&] { return f.GravaItem(); }, c.aviso), std::string(c.aviso).empty());
        EXPECT_EQ(Um("SELECT CAST(QUANT * 10000 AS INTEGER) FROM ITENS_ORCAMENTO"), c.gravado);
        f.Hide();  // open: closing is refused
    }
}

// F9 joins another open budget by its number (before the header the panel
// takes nothing): its lines continue this one's and its header goes; an empty or this budget's own number is refused and
// the panel stays; Esc hides it. F2 in the product code and Ctrl+P open the
// product lookup (the latter for the price only).
TEST_F(Orcamento, F9JoinsAnotherBudgetAndTheProductLookups) {
    std::string outro;
    {
        TFrmDavOrcamento b(nullptr, dm, nullptr);
        b.Show();
        Cabecalho(b);
        ASSERT_TRUE(b.BtnGravarClick());
        outro = b.EdtSequencia->Text();
        b.EdtCodPro->SetText("2703");
        ASSERT_TRUE(b.GravaItem());
        b.Hide();
    }
    TFrmDavOrcamento f(nullptr, dm, nullptr);
    f.Show();
    // Before the header is saved the panel shows and takes nothing (a box would fail the test).
    Focus(*f.EdtCodcli);
    PressKey(ui::VK_F9);
    EXPECT_TRUE(f.PanelJuntarOrcamento->Visible());
    EXPECT_FALSE(f.EdtSeqOrcamento->Enabled());
    EXPECT_FALSE(f.BtnOK->Enabled());
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f.PanelJuntarOrcamento->Visible());
    Cabecalho(f);
    ASSERT_TRUE(f.BtnGravarClick());
    f.EdtCodPro->SetText("2702");
    ASSERT_TRUE(f.GravaItem());
    Focus(*f.EdtCodPro);
    PressKey(ui::VK_F9);
    ASSERT_TRUE(f.PanelJuntarOrcamento->Visible());
    EXPECT_TRUE(f.EdtSeqOrcamento->Focused());
    struct Caso {
        std::string numero;
        const char* aviso;
    };
    for (const Caso& c : {Caso{"", "Digite o Número do Orçamento"},
                          Caso{f.EdtSequencia->Text(), "Verifique o Número do Orçamento"}}) {
        f.EdtSeqOrcamento->SetText(c.numero);
        EXPECT_FALSE(Tenta([&] { return f.BtnOKClick(); }, c.aviso));
        EXPECT_TRUE(f.PanelJuntarOrcamento->Visible()) << c.numero;
    }
    f.EdtSeqOrcamento->SetText(outro);
    EXPECT_TRUE(Tenta([&] { return f.BtnOKClick(); }, ""));
    EXPECT_FALSE(f.PanelJuntarOrcamento->Visible());
    EXPECT_EQ(f.GradeLinhas->RowCount(), 3);  // titles, its line and the joined one
    EXPECT_EQ(f.EdtTotalLiq->Caption(), "5,25");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ORCAMENTO"), "1");
    Focus(*f.EdtCodPro);
    PressKey(ui::VK_F9);
    ASSERT_TRUE(f.PanelJuntarOrcamento->Visible());
    Focus(*f.EdtSeqOrcamento);
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f.PanelJuntarOrcamento->Visible());
    EXPECT_TRUE(f.Showing());
    // Esc with the panel hidden does nothing (a box would fail the test); F10,
    // the budget open, is the fiscal menu.
    PressKey(ui::VK_ESCAPE);
    EXPECT_TRUE(f.Showing());
    bool menu = false;
    OnNextModal([&](ui::Form& m) {
        menu = m.Name() == "FrmMenuFiscal";
        m.Close();
    });
    PressKey(ui::VK_F10);
    EXPECT_TRUE(menu);
    std::vector<int> tags;
    for (int i = 0; i < 2; ++i)
        OnNextModal([&](ui::Form& m) {
            tags.push_back(m.Tag());
            m.Close();
        });
    Focus(*f.EdtCodPro);
    PressKey(ui::VK_F2);
    Focus(*f.EdtCodPro);
    PressKey('P', ui::ssCtrl);
    EXPECT_EQ(tags, (std::vector<int>{3, 999}));
    f.Hide();  // open: closing is refused
}

// "&Cancelar" cancels the grid's line once confirmed (out of the total, its row
// kept as cancelled); the last valid line is refused with the day's closing message.
TEST_F(Orcamento, LineCancelledButNeverTheLastOne) {
    TFrmDavOrcamento f(nullptr, dm, nullptr);
    f.Show();
    Cabecalho(f);
    ASSERT_TRUE(f.BtnGravarClick());
    for (const char* produto : {"2702", "2703"}) {
        f.EdtCodPro->SetText(produto);
        ASSERT_TRUE(f.GravaItem());
    }
    ASSERT_EQ(f.EdtTotalLiq->Caption(), "5,25");
    const auto responde = [this](const std::string& texto, bool sim) {
        OnNextModal([texto, sim](ui::Form& box) {
            auto* d = dynamic_cast<common::TfrmDialog*>(&box);
            EXPECT_EQ(d ? d->Men->Caption() : "(" + box.Caption() + ")", texto);
            if (d && sim) d->SimClick();
            else if (d) d->NaoClick();
            else box.Close();
        });
    };
    f.GradeLinhas->SetRow(2);
    responde("Confirma o Cancelamento do Item?", false);
    EXPECT_FALSE(f.CancelaItem());
    EXPECT_EQ(f.EdtTotalLiq->Caption(), "5,25");
    responde("Confirma o Cancelamento do Item?", true);
    EXPECT_TRUE(f.CancelaItem());
    EXPECT_EQ(f.EdtTotalLiq->Caption(), "4,50");
    EXPECT_EQ(Um("SELECT LIST(ORDEM || ':' || CANCELADO, ' ') FROM ITENS_ORCAMENTO"), "1:0 2:1");
    f.GradeLinhas->SetRow(1);
    responde("Não pode cancelar todos os itens, \no orçamento sera cancelado no fechamento do dia.", true);
    EXPECT_FALSE(f.CancelaItem());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_ORCAMENTO WHERE CANCELADO = 0"), "1");
    f.Hide();  // open: closing is refused
}

// A double click takes a valid line back into the edits (its price and
// totals shown); saving writes that line again. A cancelled line stays.
TEST_F(Orcamento, LineTakenBackFromTheGridIsSavedAgain) {
    TFrmDavOrcamento f(nullptr, dm, nullptr);
    f.Show();
    Cabecalho(f);
    ASSERT_TRUE(f.BtnGravarClick());
    for (const char* produto : {"2702", "2703", "2703"}) {
        f.EdtCodPro->SetText(produto);
        ASSERT_TRUE(f.GravaItem());
    }
    Sql({"UPDATE ITENS_ORCAMENTO SET CANCELADO = 1 WHERE ORDEM = 3"});
    f.BuscaItens();
    f.GradeLinhas->SetRow(3);
    f.GradeLinhas->OnDblClick(*f.GradeLinhas);
    EXPECT_EQ(f.EdtCodPro->Text(), "");
    f.GradeLinhas->SetRow(1);
    f.GradeLinhas->OnDblClick(*f.GradeLinhas);
    EXPECT_EQ(f.EdtCodPro->Text(), "2702");
    EXPECT_EQ(f.EdtValorUnit->Text(), "4,50");
    EXPECT_TRUE(f.EdtQuant->Focused());
    f.EdtQuant->SetText("3");
    f.EdtDescVr->SetText("0,50");
    Focus(*f.EdtCodPro);  // leaving the discount totals the line
    EXPECT_EQ(f.EdtTotalBR->Text(), "13,50");
    EXPECT_EQ(f.EdtTotalProd->Text(), "13,00");
    ASSERT_TRUE(f.GravaItem());
    EXPECT_EQ(Um("SELECT LIST(ORDEM || ':' || COD_PRO || ':' || CAST(QUANT AS NUMERIC(9,3)) || ':' || "
                 "CAST(DESCONTO AS NUMERIC(9,2)), ' ') FROM (SELECT * FROM ITENS_ORCAMENTO ORDER BY ORDEM)"),
              "1:2702:3.000:0.50 2:2703:1.000:0.00 3:2703:1.000:0.00");
    EXPECT_EQ(f.EdtTotalLiq->Caption(), "13,75");
    f.Hide();  // open: closing is refused
}

TEST_F(Orcamento, LinesTypedAreReadBackFromTheGridAndTheDatabase) {
    TFrmDavOrcamento f(nullptr, dm, nullptr);
    f.Show();
    Cabecalho(f);
    ASSERT_TRUE(f.BtnGravarClick());
    ASSERT_TRUE(f.Aberto());
    const std::string numero = f.EdtSequencia->Text();
    EXPECT_EQ(numero.size(), 10u);
    EXPECT_EQ(f.GradeLinhas->RowCount(), 1);
    // The sale type typed after the header is not the budget's: its lines keep the header's prices.
    f.EdtCodTPV->SetText("2");
    Sql({"INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, ATIVO_PRO) VALUES (2704, 'PARADO', 3, 'N')",
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, ATIVO_PRO) VALUES (2705, 'SEM PRECO', 0, 'S')"});
    struct Caso {
        const char *produto, *quant, *aviso;
        int linhas;  // in the grid below its titles
        const char* total;
        const char* desconto = "";
    };
    for (const Caso& c : {Caso{"2702", "2", "", 1, "9,00"}, Caso{"7891234567895", "1", "", 2, "13,50"},
                          Caso{"9999", "1", "Produto nao Cadastrado ou Desativado", 2, "13,50"},
                          Caso{"2704", "1", "Produto nao Cadastrado ou Desativado", 2, "13,50"},
                          Caso{"2705", "1", "Produto sem valor", 2, "13,50"},
                          Caso{"", "1", "Produto não Cadastrado", 2, "13,50"},
                          Caso{"2703", "0", "Digite a Quantidade", 2, "13,50"},
                          Caso{"2703", "x", "Quantidade inválida", 2, "13,50"},
                          Caso{"2703", "1,5", "", 3, "14,62"},
                          Caso{"2703", "2", "", 4, "15,62", "0,50"}}) {
        SCOPED_TRACE(std::string(c.produto) + " x " + c.quant);
        f.EdtCodPro->SetText(c.produto);
        f.EdtQuant->SetText(c.quant);
        f.EdtDescVr->SetText(c.desconto);
        const bool ok = Tenta([&] { return f.GravaItem(); }, c.aviso);
        EXPECT_EQ(ok, std::string(c.aviso).empty());
        EXPECT_EQ(f.GradeLinhas->RowCount(), c.linhas + 1);
        EXPECT_EQ(f.EdtTotalLiq->Caption(), c.total);
        if (ok) {
            EXPECT_EQ(f.EdtCodPro->Text(), "");
            EXPECT_EQ(f.EdtQuant->Text(), "1,000");
        }
    }
    // The columns: order, code, the product's name, quantity, its sale unit, price, total and discount.
    EXPECT_EQ(Linha(*f.GradeLinhas, 0), (std::vector<std::string>{"ORD", "COD.", "PRODUTO", "QUANT", "UND", "VALOR",
                                                                   "TOTAL", "DESCONTO"}));
    EXPECT_EQ(Linha(*f.GradeLinhas, 1),
              (std::vector<std::string>{"1", "2702", "REFRIGERANTE LATA", "2,000", "CX12", "4,50", "9,00", "0,00"}));
    EXPECT_EQ(Linha(*f.GradeLinhas, 2),
              (std::vector<std::string>{"2", "2702", "REFRIGERANTE LATA", "1,000", "CX12", "4,50", "4,50", "0,00"}));
    EXPECT_EQ(Linha(*f.GradeLinhas, 3),
              (std::vector<std::string>{"3", "2703", "PAO", "1,500", "FD", "0,75", "1,12", "0,00"}));
    EXPECT_EQ(Linha(*f.GradeLinhas, 4),
              (std::vector<std::string>{"4", "2703", "PAO", "2,000", "FD", "0,75", "1,00", "0,50"}));
    EXPECT_EQ(f.EdtTotalBruto->Caption(), "16,12");
    EXPECT_EQ(f.EdtTotalDesc->Caption(), "0,50");
    EXPECT_EQ(Um("SELECT LIST(ORDEM || ':' || COD_PRO || ':' || CAST(QUANT AS NUMERIC(9,3)) || ':' || "
                 "CAST(VALOR AS NUMERIC(9,2)) || ':' || CANCELADO, ' ') FROM (SELECT * FROM ITENS_ORCAMENTO ORDER BY ORDEM)"),
              "1:2702:2.000:4.50:0 2:2702:1.000:4.50:0 3:2703:1.500:0.75:0 4:2703:2.000:0.75:0");
    EXPECT_EQ(Um("SELECT COD_CLI || ':' || COD_VEND || ':' || COD_TPV || ':' || STATUS FROM ORCAMENTO"), "1:1:1:0");
    // A second save of the header keeps the budget open as it is.
    EXPECT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ORCAMENTO"), "1");

    // F5 records the total; the window is ready for the next budget.
    Focus(*f.EdtCodPro);
    PressKey(ui::VK_F5);
    EXPECT_FALSE(f.Aberto());
    EXPECT_EQ(f.GradeLinhas->RowCount(), 1);
    EXPECT_EQ(f.EdtTotalLiq->Caption(), "0,00");
    EXPECT_EQ(f.EdtSequencia->Text(), "");
    EXPECT_EQ(Um("SELECT CAST(TOTAL AS NUMERIC(9,2)) || ':' || STATUS FROM ORCAMENTO"), "15.62:0");

    // The consult lists the open budget; an empty list chooses nothing.
    TFrmConsOrcamento c(nullptr, dm, nullptr);
    c.Show();
    c.ComboCons->SetItemIndex(2);  // "ORÇAMENTO EM ABERTO"
    c.ComboConsChange();
    c.BtnOkClick();
    ASSERT_EQ(c.Grade->RowCount(), 2);
    EXPECT_EQ(Linha(*c.Grade, 0), (std::vector<std::string>{"SEQUÊNCIA", "STATUS", "DATA", "TOTAL", "CLIENTE",
                                                             "TIPO VENDA", "VENDEDOR", "COO VENDA"}));
    EXPECT_EQ(c.Grade->Cells(0, 1), numero);
    EXPECT_EQ(c.Grade->Cells(4, 1), "CONSUMIDOR FINAL");
    EXPECT_EQ(c.Grade->Cells(3, 1), "R$ 15,62");
    EXPECT_EQ(c.CodigoAtual(), std::stoi(Um("SELECT CODIGO FROM ORCAMENTO")));
    Sql({"UPDATE ORCAMENTO SET STATUS = 3"});
    c.BtnOkClick();
    EXPECT_EQ(c.Grade->RowCount(), 1);
    EXPECT_EQ(c.CodigoAtual(), 0);
    c.Button1Click();  // nothing chosen: nothing printed, nothing said
    Focus(*c.Grade);
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(c.Showing());
    f.Close();
}

// The consult's three search kinds over budgets of every state and of two
// companies; only an open one prints, and F10 opens the fiscal menu.
TEST_F(Orcamento, ConsultSearchKindsStatusAndPrint) {
    Sql({"INSERT INTO ORCAMENTO (CODIGO, SEQUENCIA_DAV, COD_EMP, COD_CLI, COD_TPV, COD_VEND, DATA, TOTAL, STATUS, "
         "COO_VENDA) VALUES (11, 501, 1, 1, 1, 1, '2026-12-01', 10, 0, NULL)",
         "INSERT INTO ORCAMENTO (CODIGO, SEQUENCIA_DAV, COD_EMP, COD_CLI, COD_TPV, COD_VEND, DATA, TOTAL, STATUS, "
         "COO_VENDA) VALUES (12, 502, 1, 1, 2, 1, '2026-12-05', 20, 1, 77)",
         "INSERT INTO ORCAMENTO (CODIGO, SEQUENCIA_DAV, COD_EMP, COD_CLI, COD_TPV, COD_VEND, DATA, TOTAL, STATUS, "
         "COO_VENDA) VALUES (13, 503, 1, 1, 1, 1, '2026-12-10', 30, 3, NULL)",
         "INSERT INTO ORCAMENTO (CODIGO, SEQUENCIA_DAV, COD_EMP, COD_CLI, COD_TPV, COD_VEND, DATA, TOTAL, STATUS, "
         "COO_VENDA) VALUES (14, 504, 1, 1, 1, 1, '2026-12-20', 40, 0, NULL)"});
    if (Um("SELECT COUNT(*) FROM EMPRESA WHERE COD_EMP = 2") == "0")
        Sql({"INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP) VALUES (2, 'OUTRA')"});
    Sql({"INSERT INTO ORCAMENTO (CODIGO, SEQUENCIA_DAV, COD_EMP, COD_CLI, COD_TPV, COD_VEND, DATA, TOTAL, STATUS) "
         "VALUES (15, 505, 2, 1, 1, 1, '2026-12-05', 50, 0)"});
    struct Caso {
        int tipo;
        const char *chave, *ini, *fin, *grupo;
        std::vector<std::string> seqs, status;
    };
    TFrmConsOrcamento c(nullptr, dm, nullptr);
    c.Show();
    EXPECT_EQ(c.ComboCons->Items().Count(), 3);
    for (const Caso& k : {
             Caso{0, "502", "", "", "Código do Orçamento", {"0000000502"}, {"FECHADO"}},
             Caso{0, "505", "", "", "Código do Orçamento", {}, {}},  // another company's
             Caso{1, "", "2026-12-05", "2026-12-10", "Data", {"0000000502", "0000000503"}, {"FECHADO", "IMPRESSO"}},
             Caso{2, "", "", "", "", {"0000000501", "0000000504"}, {"ABERTO", "ABERTO"}},
         }) {
        SCOPED_TRACE(std::to_string(k.tipo) + " " + k.chave);
        c.ComboCons->SetItemIndex(k.tipo);
        c.ComboConsChange();
        EXPECT_EQ(c.GB2->Caption(), k.grupo);
        EXPECT_EQ(c.GB2->Enabled(), k.tipo != 2);
        EXPECT_EQ(c.EdtDataIni->Visible(), k.tipo == 1);
        EXPECT_EQ(c.EdtCons->Text(), "");
        c.EdtCons->SetText(k.chave);
        if (*k.ini) {
            c.EdtDataIni->SetDate(platform::sys::EncodeDate(2026, 12, std::stoi(std::string(k.ini).substr(8))));
            c.EdtDataFin->SetDate(platform::sys::EncodeDate(2026, 12, std::stoi(std::string(k.fin).substr(8))));
        }
        c.BtnOkClick();
        ASSERT_EQ(c.Grade->RowCount(), static_cast<int>(k.seqs.size()) + 1);
        for (std::size_t i = 0; i < k.seqs.size(); ++i) {
            EXPECT_EQ(c.Grade->Cells(0, static_cast<int>(i) + 1), k.seqs[i]);
            EXPECT_EQ(c.Grade->Cells(1, static_cast<int>(i) + 1), k.status[i]);
        }
    }
    // By number with nothing typed: no search, the number asked for.
    c.ComboCons->SetItemIndex(0);
    c.ComboConsChange();
    c.BtnOkClick();
    EXPECT_EQ(c.Grade->RowCount(), 3);
    // A closed budget's row shows its sale's COO and does not print.
    c.EdtCons->SetText("502");
    c.BtnOkClick();
    EXPECT_EQ(Linha(*c.Grade, 1), (std::vector<std::string>{"0000000502", "FECHADO", "05/12/2026", "R$ 20,00",
                                                             "CONSUMIDOR FINAL", "A PRAZO", "CAIXA", "77"}));
    c.Button1Click();  // nothing said, nothing changed
    EXPECT_EQ(Um("SELECT STATUS FROM ORCAMENTO WHERE CODIGO = 12"), "1");
    // F10 is the fiscal menu.
    bool menu = false;
    OnNextModal([&](ui::Form& m) {
        menu = m.Name() == "FrmMenuFiscal";
        m.Close();
    });
    Focus(*c.Grade);
    PressKey(ui::VK_F10);
    EXPECT_TRUE(menu);
    c.Close();
}

// The pre-sale and the service order, each with its edits by name.
class EntradaDAV : public Orcamento {
protected:
    void SetUp() override {
        Orcamento::SetUp();
        Sql({"INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (2, 'DORA', 'N')",
             "INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (3, 'RITA', 'S')",
             "INSERT INTO MARCAS (CODIGO, DESCRICAO) VALUES (1, 'FIAT')",
             "INSERT INTO MODELOS (CODIGO, DESCRICAO) VALUES (1, 'UNO')"});
    }
    struct Janela {
        std::unique_ptr<TFrmEntradaDAV> f;
        std::vector<common::TEdit*> edits;
        common::TEdit& operator[](const std::string& nome) const {
            for (common::TEdit* e : edits)
                if (e->Name() == nome) return *e;
            throw std::logic_error(nome);
        }
    };
    Janela Abre(bool os) {
        Janela j;
        if (os) {
            auto* f = new TFrmDAVOrdemServico(nullptr, dm, nullptr);
            j.f.reset(f);
            j.edits = {f->EdtCodMarca, f->EdtNomeMarca, f->EdtCodModelo, f->EdtNomeModelo,
                       f->EdtAnoFabricacao};
        } else {
            j.f = std::make_unique<TFrmPreVenda>(nullptr, dm, nullptr);
        }
        for (common::TEdit* e : {j.f->EdtData, j.f->EdtCodcli, j.f->EdtCodVend, j.f->EdtNomeVend, j.f->EdtCodTPV,
                                 j.f->EdtNomeTPV})
            j.edits.push_back(e);
        j.f->Show();
        return j;
    }
};

// F2 in each header code opens its lookup under the window's Tag; the row
// chosen comes back with its name and the focus moves on as it did.
TEST_F(EntradaDAV, HeaderCodesLookedUpOnF2) {
    struct Caso {
        bool os;
        const char *campo, *titulo;
        int tag;
        const char *codigo, *nomeCampo, *nome, *foco;
    };
    for (const Caso& c :
         {Caso{false, "EdtCodVend", "Consulta de Vendedor", 1, "3", "EdtNomeVend", "RITA", "EdtCodTPV"},
          // Its own exit then moves on to the customer still empty.
          Caso{false, "EdtCodTPV", "Consulta Tipo de Venda", 1, "2", "EdtNomeTPV", "A PRAZO", "EdtCodcli"},
          Caso{true, "EdtCodTPV", "Consulta Tipo de Venda", 4, "2", "EdtNomeTPV", "A PRAZO", "EdtCodMarca"},
          Caso{true, "EdtCodMarca", "Consulta de Marcas", 0, "1", "EdtNomeMarca", "FIAT", "EdtCodModelo"},
          Caso{true, "EdtCodModelo", "Consulta de Modelo", 0, "1", "EdtNomeModelo", "UNO", "EdtAnoFabricacao"}}) {
        SCOPED_TRACE(std::string(c.os ? "OS " : "pre-sale ") + c.campo);
        const Janela j = Abre(c.os);
        bool aberta = false;
        OnNextModal([&](ui::Form& m) {
            aberta = true;
            auto& consulta = dynamic_cast<common::TFrmConsTabela&>(m);
            EXPECT_EQ(consulta.Caption(), c.titulo);
            EXPECT_EQ(consulta.Tag(), c.tag);
            testing::EscolhePorCodigo(consulta, c.codigo);
        });
        Focus(j[c.campo]);
        PressKey(ui::VK_F2);
        EXPECT_TRUE(aberta);
        EXPECT_EQ(j[c.campo].Text(), c.codigo);
        EXPECT_EQ(j[c.nomeCampo].Text(), c.nome);
        EXPECT_TRUE(j[c.foco].Focused());
        j.f->Close();
    }
}

// Leaving a header code checks it: refused with the window's notice, the name
// cleared and the focus back; an empty one tells nothing; the pre-sale's sale
// type found moves on to the customer still empty.
TEST_F(EntradaDAV, HeaderCodesCheckedOnLeaving) {
    struct Caso {
        bool os;
        const char *campo, *codigo, *nomeCampo, *aviso, *nome, *foco;
        bool foraDoAr = false;  // the database gone
    };
    for (const Caso& c :
         {Caso{false, "EdtCodVend", "9", "EdtNomeVend", "Vendedor não Cadastrado", "", "EdtCodVend"},
          Caso{false, "EdtCodVend", "2", "EdtNomeVend", "Vendedor não Ativo", "", "EdtCodVend"},
          Caso{false, "EdtCodVend", "3", "EdtNomeVend", "", "RITA", "EdtData"},
          Caso{false, "EdtCodVend", "", "EdtNomeVend", "", "X", "EdtData"},
          Caso{false, "EdtCodVend", "3", "EdtNomeVend", "Erro ao Buscar o Vendedor", "", "EdtCodVend", true},
          Caso{false, "EdtCodTPV", "9", "EdtNomeTPV", "Tipo de Venda não Cadastrado", "", "EdtCodTPV"},
          Caso{false, "EdtCodTPV", "1", "EdtNomeTPV", "", "A VISTA", "EdtCodcli"},
          Caso{true, "EdtCodTPV", "9", "EdtNomeTPV", "Tipo de Venda não Cadastrado", "", "EdtCodTPV"},
          Caso{true, "EdtCodMarca", "9", "EdtNomeMarca", "Marca não Cadastrada", "", "EdtCodMarca"},
          Caso{true, "EdtCodMarca", "1", "EdtNomeMarca", "", "FIAT", "EdtData"},
          Caso{true, "EdtCodMarca", "1", "EdtNomeMarca", "Marca não Cadastrada", "", "EdtCodMarca", true},
          Caso{true, "EdtCodModelo", "9", "EdtNomeModelo", "Modelo não Cadastrado", "", "EdtCodModelo"},
          Caso{true, "EdtCodModelo", "", "EdtNomeModelo", "", "X", "EdtData"}}) {
        SCOPED_TRACE(std::string(c.os ? "OS " : "pre-sale ") + c.campo + " '" + c.codigo + "'");
        const Janela j = Abre(c.os);
        Focus(j[c.campo]);
        j[c.campo].SetText(c.codigo);
        j[c.nomeCampo].SetText("X");
        if (c.foraDoAr) dm.IBDatabaseServer().Close();
        Tenta([&] {
            Focus(j["EdtData"]);
            return true;
        }, c.aviso);
        if (c.foraDoAr) dm.IBDatabaseServer().Open();
        EXPECT_EQ(j[c.nomeCampo].Text(), c.nome);
        EXPECT_TRUE(j[c.foco].Focused());
        j.f->Close();
    }
}

// Saving the header checks its codes again: the pre-sale's empty seller and
// sale type, the order's unknown brand, model and sale type.
TEST_F(EntradaDAV, HeaderCodesCheckedOnSaving) {
    struct Caso {
        bool os;
        const char *vend, *tpv, *marca, *modelo, *aviso, *foco;
    };
    for (const Caso& c : {Caso{false, "", "1", "", "", "Vendedor não Cadastrado", "EdtCodVend"},
                          Caso{false, "3", "", "", "", "Tipo de Venda não Cadastrado", "EdtCodTPV"},
                          Caso{true, "", "1", "9", "1", "Marca não Cadastrada", "EdtCodMarca"},
                          Caso{true, "", "1", "1", "9", "Modelo não Cadastrado", "EdtCodModelo"},
                          Caso{true, "", "9", "1", "1", "Tipo de Venda não Cadastrado", "EdtCodTPV"}}) {
        SCOPED_TRACE(std::string(c.os ? "OS " : "pre-sale ") + c.aviso);
        const Janela j = Abre(c.os);
        j["EdtCodcli"].SetText("1");
        j["EdtCodTPV"].SetText(c.tpv);
        j["EdtCodVend"].SetText(c.vend);
        if (c.os) {
            j["EdtCodMarca"].SetText(c.marca);
            j["EdtCodModelo"].SetText(c.modelo);
        }
        // Customer 1 is the station's default one: no situation is shown.
        EXPECT_FALSE(Tenta([&] { return j.f->BtnGravarClick(); }, c.aviso));
        EXPECT_TRUE(j[c.foco].Focused());
        EXPECT_EQ(Um("SELECT COUNT(*) FROM PRE_VENDA") + Um("SELECT COUNT(*) FROM ORDEM_SERVICO"), "00");
        j.f->Close();
    }
}

// The order's plate is typed in its mask: three letters, the dash, four digits;
// a letter where a digit goes and a fifth digit are not taken; saved with the dash.
TEST_F(EntradaDAV, OrderPlateTypedInItsMask) {
    struct Caso {
        const char *digitado, *placa;
    };
    for (const Caso& c : {Caso{"ABC1234", "ABC-1234"}, Caso{"ABCD1234", "ABC-1234"}, Caso{"ABC12345", "ABC-1234"}, Caso{"abc-9876", "abc-9876"}}) {
        SCOPED_TRACE(c.digitado);
        Sql({"DELETE FROM ORDEM_SERVICO"});
        const Janela j = Abre(true);
        auto& os = dynamic_cast<TFrmDAVOrdemServico&>(*j.f);
        EXPECT_EQ(os.EdtPlaca->EditMask(), "LLL-9999;1;_");
        Focus(*os.EdtPlaca);
        Type(c.digitado);
        EXPECT_EQ(os.EdtPlaca->Text(), c.placa);
        for (const char* campo : {"EdtCodcli", "EdtCodTPV", "EdtCodMarca", "EdtCodModelo"}) j[campo].SetText("1");
        EXPECT_TRUE(Tenta([&] { return j.f->BtnGravarClick(); }, ""));
        EXPECT_EQ(Um("SELECT PLACA FROM ORDEM_SERVICO"), c.placa);
        Tenta([&] {
            j.f->Close();
            return true;
        }, "OS Aberta");
    }
}

}  // namespace
}  // namespace pos
