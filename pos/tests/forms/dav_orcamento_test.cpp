// The budget DAV window and its consult, offscreen, on a database made from
// db/: the header's refusals, the lines typed read back from the grid and the
// database, the closing, and the consult's list of open budgets.
#include "pos/forms/dav_orcamento.h"
#include "pos/tests/escolha_consulta.h"
#include "pos/tests/station.h"

#include <common/dialog.h>

#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <functional>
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
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, VALOR_PRO, PRECO_PRAZO_PRO, CODIGO_BARRA_PRO) VALUES "
             "(2702, 'REFRI', 'REFRI', 4.5, 5.25, '7891234567895')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, VALOR_PRO, PRECO_PRAZO_PRO) VALUES (2703, 'PAO', "
             "'PAO', 0.75, 0.8)"});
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
    for (const Caso& c : {Caso{"9", "1", "1", "Cliente não cadastrado"}, Caso{"", "1", "1", "Cliente não cadastrado"},
                          Caso{"1", "9", "1", "Vendedor não cadastrado"}, Caso{"1", "1x", "1", "Vendedor não cadastrado"},
                          Caso{"1", "1", "9", "Tipo de venda não cadastrado"}}) {
        SCOPED_TRACE(std::string(c.cli) + "/" + c.vend + "/" + c.tpv);
        f.EdtCodCli->SetText(c.cli);
        f.EdtCodVend->SetText(c.vend);
        f.EdtCodTpv->SetText(c.tpv);
        EXPECT_FALSE(Tenta([&] { return f.GravaCabecalho(); }, c.aviso));
        EXPECT_FALSE(f.Aberto());
        EXPECT_EQ(f.EdtSequencia->Caption(), "");
    }
    // No line goes in without a header.
    f.EdtCodPro->SetText("2702");
    EXPECT_FALSE(f.InsereItem());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ORCAMENTO"), "0");
    f.Close();
}

// A header's read the database refuses is told as the save's error, with its text.
TEST_F(Orcamento, HeaderReadRefusedIsTheSavesError) {
    TFrmDavOrcamento f(nullptr, dm, nullptr);
    f.Show();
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
    EXPECT_FALSE(f.GravaCabecalho());
    EXPECT_TRUE(veio);
    EXPECT_FALSE(f.Aberto());
    dm.IBDatabaseServer().Open();
    // The next save, the database back, tells nothing and opens the budget.
    EXPECT_TRUE(f.GravaCabecalho());
    f.Close();
}

// F2 in the seller hands the lookup's row back (an inactive seller refused
// there) and moves on to the sale type; F2 in the sale type hands its row
// back and stays; F2 in the customer opens nothing. Leaving a code checks
// nothing: the header's codes are checked when it is saved.
TEST_F(Orcamento, SellerAndSaleTypeLookupsOnF2) {
    Sql({"INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (2, 'DORA', 'N')",
         "INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (3, 'RITA', 'S')"});
    TFrmDavOrcamento f(nullptr, dm, nullptr);
    f.Show();
    const auto escolhe = testing::EscolhePorCodigo;
    int abertas = 0;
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
    EXPECT_TRUE(f.EdtCodTpv->Focused());
    f2(*f.EdtCodTpv, [&](common::TFrmConsTabela& c) {
        EXPECT_EQ(c.Caption(), "Consulta Tipo de Venda");
        EXPECT_EQ(c.Tag(), 2);
        escolhe(c, "2");
    });
    EXPECT_EQ(f.EdtCodTpv->Text(), "2");
    EXPECT_TRUE(f.EdtCodTpv->Focused());
    EXPECT_EQ(abertas, 2);
    // No lookup on the customer; unknown codes pass from field to field unchecked
    // (any window shown here fails the test).
    Focus(*f.EdtCodCli);
    PressKey(ui::VK_F2);
    f.EdtCodCli->SetText("9");
    Focus(*f.EdtCodVend);
    f.EdtCodVend->SetText("9");
    Focus(*f.EdtCodTpv);
    EXPECT_TRUE(f.EdtCodTpv->Focused());
    EXPECT_EQ(f.EdtCodCli->Text(), "9");
    EXPECT_EQ(f.EdtCodVend->Text(), "9");
    // Saved, the header takes the codes chosen.
    f.EdtCodCli->SetText("1");
    f.EdtCodVend->SetText("3");
    ASSERT_TRUE(f.GravaCabecalho());
    EXPECT_EQ(Um("SELECT COD_VEND || ':' || COD_TPV FROM ORCAMENTO"), "3:2");
    f.Close();
}

TEST_F(Orcamento, LinesTypedAreReadBackFromTheGridAndTheDatabase) {
    TFrmDavOrcamento f(nullptr, dm, nullptr);
    f.Show();
    ASSERT_TRUE(f.GravaCabecalho());
    ASSERT_TRUE(f.Aberto());
    const std::string numero = f.EdtSequencia->Caption();
    EXPECT_EQ(numero.size(), 10u);
    EXPECT_EQ(f.Grade->RowCount(), 1);
    // The sale type typed after the header is not the budget's: its lines keep the header's prices.
    f.EdtCodTpv->SetText("2");
    struct Caso {
        const char *produto, *quant, *aviso;
        int linhas;  // in the grid below its titles
        const char* total;
    };
    for (const Caso& c : {Caso{"2702", "2", "", 1, "9,00"}, Caso{"7891234567895", "1", "", 2, "13,50"},
                          Caso{"9999", "1", "Produto não Cadastrado", 2, "13,50"},
                          Caso{"", "1", "Produto não Cadastrado", 2, "13,50"},
                          Caso{"2703", "0", "Quantidade inválida", 2, "13,50"},
                          Caso{"2703", "x", "Quantidade inválida", 2, "13,50"},
                          Caso{"2703", "1,5", "", 3, "14,62"}}) {
        SCOPED_TRACE(std::string(c.produto) + " x " + c.quant);
        f.EdtCodPro->SetText(c.produto);
        f.EdtQuant->SetText(c.quant);
        const bool ok = Tenta([&] { return f.InsereItem(); }, c.aviso);
        EXPECT_EQ(ok, std::string(c.aviso).empty());
        EXPECT_EQ(f.Grade->RowCount(), c.linhas + 1);
        EXPECT_EQ(f.LblTotal->Caption(), c.total);
        if (ok) {
            EXPECT_EQ(f.EdtCodPro->Text(), "");
            EXPECT_EQ(f.EdtQuant->Text(), "1");
        }
    }
    EXPECT_EQ(Linha(*f.Grade, 0), (std::vector<std::string>{"Item", "Descrição", "Qtd", "Valor", "Total"}));
    EXPECT_EQ(Linha(*f.Grade, 1), (std::vector<std::string>{"1", "REFRI", "2,000", "4,50", "9,00"}));
    EXPECT_EQ(Linha(*f.Grade, 2), (std::vector<std::string>{"2", "REFRI", "1,000", "4,50", "4,50"}));
    EXPECT_EQ(Linha(*f.Grade, 3), (std::vector<std::string>{"3", "PAO", "1,500", "0,75", "1,12"}));
    EXPECT_EQ(Um("SELECT LIST(ORDEM || ':' || COD_PRO || ':' || CAST(QUANT AS NUMERIC(9,3)) || ':' || "
                 "CAST(VALOR AS NUMERIC(9,2)) || ':' || CANCELADO, ' ') FROM (SELECT * FROM ITENS_ORCAMENTO ORDER BY ORDEM)"),
              "1:2702:2.000:4.50:0 2:2702:1.000:4.50:0 3:2703:1.500:0.75:0");
    EXPECT_EQ(Um("SELECT COD_CLI || ':' || COD_VEND || ':' || COD_TPV || ':' || STATUS FROM ORCAMENTO"), "1:1:1:0");
    // A second save of the header keeps the budget open as it is.
    EXPECT_TRUE(f.GravaCabecalho());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ORCAMENTO"), "1");

    // F5 records the total; the window is ready for the next budget.
    Focus(*f.EdtCodPro);
    PressKey(ui::VK_F5);
    EXPECT_FALSE(f.Aberto());
    EXPECT_EQ(f.Grade->RowCount(), 1);
    EXPECT_EQ(f.LblTotal->Caption(), "0,00");
    EXPECT_EQ(f.EdtSequencia->Caption(), "");
    EXPECT_EQ(Um("SELECT CAST(TOTAL AS NUMERIC(9,2)) || ':' || STATUS FROM ORCAMENTO"), "14.62:0");

    // The consult lists the open budget; an empty list chooses nothing.
    TFrmConsOrcamento c(nullptr, dm, nullptr);
    c.Show();
    ASSERT_EQ(c.Grade->RowCount(), 2);
    EXPECT_EQ(Linha(*c.Grade, 0), (std::vector<std::string>{"Número", "Data", "Cliente", "Total"}));
    EXPECT_EQ(c.Grade->Cells(0, 1), numero);
    EXPECT_EQ(c.Grade->Cells(2, 1), "CONSUMIDOR FINAL");
    EXPECT_EQ(c.Grade->Cells(3, 1), "14,62");
    EXPECT_EQ(c.CodigoAtual(), std::stoi(Um("SELECT CODIGO FROM ORCAMENTO")));
    Sql({"UPDATE ORCAMENTO SET STATUS = 3"});
    c.Pesquisa();
    EXPECT_EQ(c.Grade->RowCount(), 1);
    EXPECT_EQ(c.CodigoAtual(), 0);
    c.Button1Click();  // nothing chosen: nothing printed, nothing said
    Focus(*c.Grade);
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(c.Showing());
    f.Close();
}

}  // namespace
}  // namespace pos
