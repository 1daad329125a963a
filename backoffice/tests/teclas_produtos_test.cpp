// The keys of the product windows (products, prices, promotions, scale and
// label files) pressed on the real windows, opened from their menu items.
#include "backoffice/tests/teclas_station.h"

#include <platform/ui/automation.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>


namespace {

using namespace backoffice;
using namespace backoffice::testing;
namespace ui = platform::ui;
namespace aut = platform::ui::automation;

class TeclasProdutos : public TeclasStation {};

// Cadastros > Produto > Promoção: an impossible date left by the mouse, then
// Esc with the date still wrong. Each box runs the events while it is up, as
// a box's own loop does (the window freed on closing went under the second
// box). The window closes; the program goes on and opens it again.
TEST_F(TeclasProdutos, PromocaoComDataInvalidaFechadaPorEsc) {
    Messages().onUnanswered = [](const ui::MessageRequest& r) {
        ProcessEvents();
        return r.DefaultButton();
    };
    bool fechada = false;
    DoMenu("C031")([&](Form& f) {
        QPointer<QWidget> viva(f.Widget());
        ASSERT_TRUE(aut::SendKeys("2702{Tab}"));
        ASSERT_TRUE(aut::Click("EdtInicio"));
        ASSERT_TRUE(aut::SendKeys("{Home}31022027"));
        ASSERT_TRUE(aut::Click("EdtPromocao"));
        ASSERT_FALSE(Messages().Shown().empty());
        EXPECT_EQ(Messages().Last().text, "Data Inválida");
        EXPECT_EQ(ui::testing::NomeDoFoco(), "EdtInicio");
        ASSERT_TRUE(aut::SendKeys("{Esc}"));
        ProcessEvents();
        fechada = !viva || !f.Showing();
        if (!fechada) Fecha(f);
    });
    EXPECT_TRUE(fechada);
    bool deNovo = false;
    DoMenu("C031")([&](Form& f) {
        deNovo = f.Showing();
        Fecha(f);
    });
    EXPECT_TRUE(deNovo);
}

// Utilitários > Atualiza Preços Programados: the marks are the rows the grid
// paints as chosen, the status bar counts them, and the update takes them
// alone. Rows by name: ÁGUA 2704, ARROZ 2701, REFRIGERANTE 2702.
TEST_F(TeclasProdutos, PrecosProgramados) {
    Sql("UPDATE PRODUTO SET PRECO_PROGRAMADO = 30 WHERE COD_PRO = 2701");
    Sql("UPDATE PRODUTO SET PRECO_PROGRAMADO = 5 WHERE COD_PRO = 2702");
    Sql("UPDATE PRODUTO SET PRECO_PROGRAMADO = 2.5 WHERE COD_PRO = 2704");
    auto grade = [](Form& f) -> ui::DBGrid& { return *dynamic_cast<ui::DBGrid*>(ui::testing::ControleDe(f, "DBGrid1")); };
    auto marcadas = [grade](std::vector<int> esperadas, std::string barra) {
        return [grade, esperadas, barra](Form& f) -> std::string {
            auto& g = grade(f);
            std::vector<int> pintadas;
            for (int i = 0; i < g.RowCount(); ++i)
                if (g.RowSelected(i)) pintadas.push_back(i);
            const std::string sb = dynamic_cast<ui::StatusBar*>(ui::testing::ControleDe(f, "SB"))->SimpleText();
            if (pintadas != esperadas) return "rows painted as marked: " + std::to_string(pintadas.size());
            if (sb != barra) return "status bar \"" + sb + "\"";
            return {};
        };
    };
    auto precos = [this](const char* esperado) {
        return [this, esperado](Form&) -> std::string {
            const std::string v = Um("SELECT LIST(COD_PRO || ':' || VALOR_PRO || '/' || PRECO_PROGRAMADO, ' ') FROM "
                                     "(SELECT * FROM PRODUTO WHERE COD_PRO IN (2701, 2702, 2704) ORDER BY COD_PRO)");
            return v == esperado ? std::string() : "prices " + v;
        };
    };
    RodaTabela(
        {
            // Space marks the current row, painted; a second Space unmarks it.
            {"Preços Programados", "DBGrid1", " ", Efeito::Confere, "", {}, 0, {}, marcadas({0}, "1 selecionado(s)")},
            {"Preços Programados", "DBGrid1", "  ", Efeito::Confere, "", {}, 0, {}, marcadas({}, "ESC p/ Sair")},
            // Down alone moves the cursor and clears the marks, as the grid shows.
            {"Preços Programados", "DBGrid1", " {Down}", Efeito::Confere, "", {}, 0, {}, marcadas({}, "ESC p/ Sair")},
            // "Selecionar &Tudo" marks every row.
            {"Preços Programados", "DBGrid1", "{Alt+T}", Efeito::Confere, "", {}, 0, {},
             marcadas({0, 1, 2}, "3 selecionado(s)")},
            // Nothing marked: the update says so, even with a row highlighted after a mark
            // that Down cleared (the row first marked is not updated).
            {"Preços Programados", "DBGrid1", "{Alt+A}", Efeito::Mensagem, "Nenhum produto Selecionado"},
            {"Preços Programados", "DBGrid1", " {Down}{Alt+A}", Efeito::Mensagem, "Nenhum produto Selecionado", {}, 0, {},
             precos("2701:27.90/30.00 2702:4.50/5.00 2704:2.00/2.50")},
            // Space on ÁGUA, Ctrl+Down to ARROZ, Space: both painted and counted; the update takes
            // those two; the list read again has no marks and no count.
            {"Preços Programados", "DBGrid1", " {Ctrl+Down} ", Efeito::Confere, "", {}, 0, {}, marcadas({0, 1}, "2 selecionado(s)")},
            {"Preços Programados", "DBGrid1", " {Ctrl+Down} {Alt+A}", Efeito::Mensagem, "Confirma a Atualização?", {}, ui::IDYES,
             {}, [=](Form& f) {
                 const std::string p = precos("2701:30.00/0.00 2702:4.50/5.00 2704:2.50/0.00")(f);
                 return p.empty() ? marcadas({}, "ESC p/ Sair")(f) : p;
             }},
            // Esc closes ("ESC p/ Sair").
            {"Preços Programados", "DBGrid1", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("P010"));
}

// Cadastros > Produto > Promoção: the keys of the register and its list.
TEST_F(TeclasProdutos, CadastroDePromocao) {
    const char* j = "Cadastro de Preços Promocionais";
    RodaTabela(
        {
            // F2 in the product: its lookup; the one chosen comes back and the focus goes to the company.
            {j, "EdtCodProd", "{F2}", Efeito::Abre, "^Consulta de Produto"},
            {j, "EdtCodProd", "{F2}", Efeito::Foco, "EdtCodEmp", {}, 0, EscolheNaConsulta()},
            {j, "EdtCodProd", "{F3}", Efeito::Abre, "^Cadastro de Produto"},
            // F2 in the company: the companies; the one chosen moves the focus to the start date.
            {j, "EdtCodEmp", "{F2}", Efeito::Abre, "^Consulta de Empresa"},
            {j, "EdtCodEmp", "{F2}", Efeito::Foco, "EdtInicio", {}, 0, EscolheNaConsulta()},
            {j, "EdtCodProd1", "{F2}", Efeito::Abre, "^Consulta de Produto"},
            // Enter moves on in the fields' tab order (the read-only ones passed over).
            {j, "EdtCodProd", "2702{Enter}", Efeito::Foco, "EdtCodEmp"},
            {j, "EdtCodEmp", "{Enter}", Efeito::Foco, "EdtInicio"},
            {j, "EdtCodProd", "9999{Tab}", Efeito::Mensagem, "Produto não Cadastrado"},
            {j, "EdtCodEmp", "99{Tab}", Efeito::Mensagem, "Empresa não Cadastrada"},
            // Leaving the price starts the entry: the question; Yes saves, the list read again and
            // the product cleared and focused for the next one.
            {j, "EdtCodProd", "2702{Tab}{Tab}{Tab}{Tab}{Tab}3,50{Tab}", Efeito::Mensagem, "Confirma a Promoção?", {},
             ui::IDYES, {},
             [this](Form& f) {
                 if (Um("SELECT COUNT(*) FROM PROMOCOES WHERE COD_PRO = 2702") != "1") return std::string("not saved");
                 if (ui::testing::NomeDoFoco() != "EdtCodProd") return "the focus on " + ui::testing::NomeDoFoco();
                 auto* g = dynamic_cast<ui::DBGrid*>(ui::testing::ControleDe(f, "DBGrid1"));
                 return g->RowCount() == 1 ? std::string() : std::string("the list not read again");
             }},
            // A price above the sale price refused.
            {j, "EdtCodProd", "2702{Tab}{Tab}{Tab}{Tab}{Tab}9,50{Tab}", Efeito::Mensagem,
             "O preço de promocional está maior que o preco de venda"},
            // Enter in the list: the row to alter, the focus on the product.
            {j, "DBGrid1", "{Enter}", Efeito::Foco, "EdtCodProd", {}, 0, {},
             [](Form& f) {
                 const std::string c = aut::WidgetText(ui::testing::ControleDe(f, "EdtCodProd")->Widget());
                 return c == "2702" ? std::string() : "the product field shows " + c;
             }},
            {j, "EdtCodProd", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C031"));
}

// Consultas > Cadastro > Produto (Tag 1): the lookup's keys, its marks and
// the promotion of the marked rows.
TEST_F(TeclasProdutos, ConsultaDeProduto) {
    const char* j = "Consulta de Produto";
    const auto lista = [](Form& f) {
        auto* c = dynamic_cast<ui::ComboBox*>(ui::testing::ControleDe(f, "ComboCons"));
        c->SetItemIndex(1);
        if (c->OnChange) c->OnChange(*c);
        aut::Click("BtnOk");
    };
    RodaTabela(
        {
            {j, "ComboCons", "{Enter}", Efeito::Foco, "EdtCons"},
            {j, "ComboCons", "{F2}", Efeito::Foco, "EdtCons"},
            // A letter in the list goes to the first name that begins with it.
            {j, "", "r", Efeito::Confere, "", {}, 0, lista,
             [](Form& f) {
                 auto* g = dynamic_cast<ui::DBGrid*>(ui::testing::ControleDe(f, "DBGrid"));
                 const int r = g->SelectedRow();
                 return r >= 0 && g->CellText(4, r).rfind("REFRIGERANTE", 0) == 0 ? std::string() : "not on REFRIGERANTE";
             }},
            // Space marks the row, painted; "Promoção" with none marked says so, with a mark opens the period.
            {j, "", " ", Efeito::Confere, "", {}, 0, lista,
             [](Form& f) {
                 auto* g = dynamic_cast<ui::DBGrid*>(ui::testing::ControleDe(f, "DBGrid"));
                 return g->RowSelected(0) ? std::string() : std::string("the row not painted marked");
             }},
            {j, "", "", Efeito::Mensagem, "Nenhum produto selecionado", {}, 0, lista, {}, "BtnPromocao"},
            {j, "", "", Efeito::Abre, "^Promoção", {}, 0,
             [lista](Form& f) {
                 lista(f);
                 aut::SendKeys(" ");
             },
             {}, "BtnPromocao"},
            // A double click (and Enter) on the list: the product register showing it.
            {j, "", "", Efeito::Abre, "^Cadastro de Produto", {}, 0, lista, {}, "DBGrid", true},
            {j, "", "{Enter}", Efeito::Abre, "^Cadastro de Produto", {}, 0, lista},
            {j, "ComboCons", "{Esc}", Efeito::Fecha, ""},
            // In "FABRICANTE" the code: F2 its lookup, an unknown one refused.
            {j, "EdtCod", "{F2}", Efeito::Abre, "^Consulta de Fabricante", {}, 0,
             [](Form& f) {
                 auto* c = dynamic_cast<ui::ComboBox*>(ui::testing::ControleDe(f, "ComboCons"));
                 c->SetItemIndex(4);
                 if (c->OnChange) c->OnChange(*c);
             }},
        },
        DoMenu("C107"));
}

}  // namespace
