// The keys of the product windows (products, prices, promotions, scale and
// label files) pressed on the real windows, opened from their menu items.
#include "backoffice/tests/estacao_teclas.h"

#include <platform/sys/datetime.h>
#include <platform/ui/automation.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>


namespace {

using namespace backoffice;
using namespace backoffice::testing;
namespace ui = platform::ui;
namespace aut = platform::ui::automation;

class TeclasProdutos : public EstacaoTeclas {};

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
            {j, "EdtCodProd", "{F2}", Efeito::Foco, "EdtCodEmp", {}, 0, EscolheNaConsulta(Como::DuploClique)},
            {j, "EdtCodProd", "{F3}", Efeito::Abre, "^Cadastro de Produto"},
            // F2 in the company: the companies; the one chosen moves the focus to the start date.
            {j, "EdtCodEmp", "{F2}", Efeito::Abre, "^Consulta de Empresa"},
            {j, "EdtCodEmp", "{F2}", Efeito::Foco, "EdtInicio", {}, 0, EscolheNaConsulta(Como::DuploClique)},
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
        // The lookup keeps its last search for the program's run: the whole list.
        Poe("EdtCons", "")(f);
        aut::Click("BtnOk");
    };
    const auto modo = [](int i) {
        return [i](Form& f) {
            auto* c = dynamic_cast<ui::ComboBox*>(ui::testing::ControleDe(f, "ComboCons"));
            c->SetItemIndex(i);
            if (c->OnChange) c->OnChange(*c);
        };
    };
    // ÁGUA (first by name) has two units with a customer on consignment.
    Sql("INSERT INTO ESTOQUE_CONSIGNADO (COD, COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, COD_CLI, QUANT, COD_VENDA) "
        "VALUES (1, 1, 2704, 1, 1, 2, 1)");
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
            {j, "", "", Efeito::Abre, "^Cadastro de Produto", {}, 0, lista, {}, "2x DBGrid"},
            {j, "", "{Enter}", Efeito::Abre, "^Cadastro de Produto", {}, 0, lista},
            {j, "ComboCons", "{Esc}", Efeito::Fecha, ""},
            // In "FABRICANTE" the code: F2 from the mode goes to it, F2 in it opens its lookup, an
            // unknown one refused; in "SEÇÃO" the same with the sections.
            {j, "ComboCons", "{F2}", Efeito::Foco, "EdtCod", {}, 0, modo(4)},
            {j, "EdtCod", "{F2}", Efeito::Abre, "^Consulta de Fabricante", {}, 0, modo(4)},
            {j, "EdtCod", "99{Tab}", Efeito::Mensagem, "Fabricante não Cadastrado", {}, 0, modo(4)},
            {j, "EdtCod", "{F2}", Efeito::Abre, "^Consulta de Seção", {}, 0, modo(5)},
            {j, "EdtCod", "99{Tab}", Efeito::Mensagem, "Seção não Cadastrada", {}, 0, modo(5)},
            // "Estoque consignado": the view of the row's consigned stock; without any, nothing.
            {j, "", "", Efeito::Abre, "^Estoque Consignado", {}, 0, lista, {}, "Button1"},
            {j, "", "", Efeito::Confere, "", {}, 0,
             [lista](Form& f) {
                 lista(f);
                 aut::SendKeys("{Down}");
             },
             {}, "Button1"},
        },
        DoMenu("C107"));
}

// Cadastros > Produto > Produto: the register's keys, its lookups and the
// save that ends in the specifications window. Consultar (F2) acts only
// while Novo is enabled, so not while a product is being typed.
TEST_F(TeclasProdutos, CadastroDeProduto) {
    Sql("INSERT INTO SECAO_GRUPO (COD_SEC, COD_GRUPO, DESCRICAO) VALUES (1, 1, 'GRAOS')");
    Sql("INSERT INTO SECAO_GRUPO_SUBGRUPO (COD_SEC, COD_GRUPO, COD_SUBGRUPO, DESCRICAO) VALUES (1, 1, 1, 'ARROZ')");
    const char* j = "Cadastro de Produto";
    const auto nome = [](Form& f) {
        Poe("EdtNome", "FEIJAO PRETO")(f);
        Poe("EdtDescCupom", "FEIJAO PRETO")(f);
    };
    const auto pesado = [](Form& f) {
        auto* c = dynamic_cast<ui::ComboBox*>(ui::testing::ControleDe(f, "ComboPeso"));
        c->SetItemIndex(1);
        if (c->OnChange) c->OnChange(*c);
    };
    RodaTabela(
        {
            // Enter moves on; a new product starts on the barcode.
            {j, "", "{Enter}", Efeito::Foco, "EdtRef"},
            // A barcode another product (or a package) has is refused, the focus back.
            {j, "EdtCodBarra", "7894900011517{Tab}", Efeito::Mensagem, "Codigo de Barras cadastrado no Produto cod.: 2702"},
            {j, "EdtCodBarra", "17894900011514{Tab}", Efeito::Mensagem, "Codigo de Barras cadastrado no Produto cod.: 2701"},
            {j, "EdtCodBarra", "7894900011517{Tab}", Efeito::Foco, "EdtCodBarra"},
            // A name already registered: the warning; Yes goes on to the coupon text, No stays.
            {j, "EdtNome", "AGUA MINERAL 500ML{Tab}", Efeito::Mensagem, "Produto já Cadastrado, deseja continuar?", {},
             ui::IDYES},
            {j, "EdtNome", "AGUA MINERAL 500ML{Tab}", Efeito::Foco, "EdtDescCupom", {}, ui::IDYES},
            {j, "EdtNome", "AGUA MINERAL 500ML{Tab}", Efeito::Foco, "EdtNome", {}, ui::IDNO},
            // Entering the empty coupon text copies the name.
            {j, "EdtNome", "FEIJAO PRETO{Tab}", Efeito::Valor, "FEIJAO PRETO", "EdtDescCupom"},
            // F2 and F3 in the manufacturer; an unknown or empty one refused.
            {j, "cod_lab", "{F2}", Efeito::Abre, "^Consulta de Fabricante"},
            {j, "cod_lab", "{F2}", Efeito::Valor, "BEBIDAS DO VALE", "EdtNomeLab", 0, EscolheNaConsulta(Como::DuploClique)},
            {j, "cod_lab", "{F3}", Efeito::Abre, "^Cadastro de Fabricante"},
            {j, "cod_lab", "{Ctrl+A}99{Tab}", Efeito::Mensagem, "Fabricante não Cadastrado"},
            {j, "cod_lab", "{Ctrl+A}{Backspace}{Tab}", Efeito::Mensagem, "Fabricante não Cadastrado"},
            {j, "cod_lab", "{Ctrl+A}99{Tab}", Efeito::Foco, "cod_lab"},
            // The section: F2, F3, unknown.
            {j, "Cod_sec", "{F2}", Efeito::Abre, "^Consulta de Seç"},
            {j, "Cod_sec", "{F3}", Efeito::Abre, "^Cadastro de Seç"},
            {j, "Cod_sec", "{Ctrl+A}99{Tab}", Efeito::Mensagem, "Seção não Cadastrada"},
            // The group: F2 lists the section's groups; with no section nothing opens.
            {j, "EdtCodGrupo", "{F2}", Efeito::Abre, "^FrmConsGrupo"},
            {j, "EdtCodGrupo", "{F2}", Efeito::Valor, "GRAOS", "EdtNomeGrupo", 0, EscolheNaConsulta(Como::DuploClique)},
            {j, "EdtCodGrupo", "{F2}", Efeito::Foco, "EdtCodGrupo", {}, 0, Poe("Cod_sec", "")},
            {j, "EdtCodGrupo", "9{Tab}", Efeito::Mensagem, "Grupo não Cadastrado"},
            {j, "EdtCodGrupo", "9{Tab}", Efeito::Valor, "", "EdtCodGrupo"},
            // The subgroup: F2 with section and group typed.
            {j, "EdtCodSubGrupo", "{F2}", Efeito::Abre, "^Consulta de SubGrupo", {}, 0, Poe("EdtCodGrupo", "1")},
            {j, "EdtCodSubGrupo", "9{Tab}", Efeito::Mensagem, "Sub-Grupo não Cadastrado", {}, 0,
             Poe("EdtCodGrupo", "1")},
            // Units and stock sector: F2 their lookups, an unknown code refused.
            {j, "EdtCodUndEntrada", "{F2}", Efeito::Abre, "^Consulta Unidade de Medida"},
            {j, "EdtCodUndSaida", "{F2}", Efeito::Abre, "^Consulta Unidade de Medida"},
            {j, "EdtCodUndEntrada", "{Ctrl+A}99{Tab}", Efeito::Mensagem, "Unidade não Cadastrada"},
            {j, "EdtCodUndSaida", "{Ctrl+A}99{Tab}", Efeito::Mensagem, "Unidade não Cadastrada"},
            {j, "EdtCodSetorEstoque", "{F2}", Efeito::Abre, "^Consulta de Setores de Estoque"},
            {j, "EdtCodSetorEstoque", "{Ctrl+A}99{Tab}", Efeito::Mensagem, "Setor de Estoque não Cadastrado"},
            // An impossible expiry date: refused, the focus kept; a year left short is cleared.
            {j, "EdtDataValidade", "{Home}31022027{Tab}", Efeito::Mensagem, "Data inválida"},
            {j, "EdtDataValidade", "{Home}31022027{Tab}", Efeito::Foco, "EdtDataValidade"},
            {j, "EdtDataValidade", "{Home}120520{Tab}", Efeito::Mensagem, "Data Inválida!"},
            // Page "Fiscal": F2 in the ICMS groups and the CFOPs, unknown codes refused; the CEST's
            // F2 wants the NCM.
            {j, "EdtICMSContEst", "{F2}", Efeito::Abre, "^Consulta de Grupo de ICMS"},
            {j, "EdtICMSContEst", "{Ctrl+A}999{Tab}", Efeito::Mensagem, "Grupo de ICMS não Cadastrado"},
            {j, "EdtCFOPVEstCont", "{F2}", Efeito::Abre, "^Consulta de CFOP"},
            {j, "EdtCFOPVEstCont", "{Ctrl+A}9{Tab}", Efeito::Mensagem, "CFOP não Cadastrado"},
            {j, "edtCEST", "{F2}", Efeito::Mensagem, "Preencha o NCM!", {}, 0, Poe("EdtNCM", "")},
            {j, "edtCEST", "{F2}", Efeito::Abre, "^Localizar CEST para NCM", {}, 0, Poe("EdtNCM", "22021000")},
            // Page "Balança": a weighed product's sector (F2, F3, unknown), a reserved key, the recipe's F2.
            {j, "cod_set", "{F2}", Efeito::Abre, "^Consulta de Setores de Balança", {}, 0, pesado},
            {j, "cod_set", "{F3}", Efeito::Abre, "^Cadastro de Setor", {}, 0, pesado},
            {j, "cod_set", "99{Tab}", Efeito::Mensagem, "Setor não Cadastrado", {}, 0, pesado},
            {j, "EdtTecla", "64{Tab}", Efeito::Mensagem, "Tecla Inválida", {}, 0, pesado},
            {j, "EdtCodReceita", "{F2}", Efeito::Abre, "^Consulta de Receitas", {}, 0, pesado},
            {j, "EdtCodReceita", "{F3}", Efeito::Abre, "^Cadastro de Receitas", {}, 0, pesado},
            // Page "Estoque": the stock product's F2 and an unknown one; empty only clears the name.
            {j, "EdtProdEstoque", "{F2}", Efeito::Abre, "^Consulta de Produto"},
            {j, "EdtProdEstoque", "9999{Tab}", Efeito::Mensagem, "Produto não Cadastrado"},
            {j, "EdtProdEstoque", "{Tab}", Efeito::Valor, "", "EdtNomeProdEstoque"},
            // F2 outside the code fields: the product lookup (Consultar).
            {j, "EdtNome", "{F7}{F2}", Efeito::Abre, "^Consulta de Produto"},
            {j, "EdtNome", "{F2}", Efeito::Foco, "EdtNome"},
            // Gravar (F6) with the name empty names the missing field; a zero price asks; the
            // save ends in the specifications window.
            {j, "EdtNome", "{F6}", Efeito::Mensagem, "Preencha todos os campos obrigatórios! campo: Desc. Cupom"},
            {j, "EdtNome", "{F6}", Efeito::Mensagem, "Valor do produto esta zerado. Deseja continuar?", {}, ui::IDNO,
             nome, [](Form& f) {
                 const auto* c = f.ActiveControl();
                 return c && c->Name() == "EdtValor" ? std::string() : std::string("No left the focus elsewhere");
             }},
            {j, "EdtValor", "8,90{F6}", Efeito::Abre, "^Produto \\[Especifica", {}, 0, nome,
             [this](Form&) {
                 return Um("SELECT COUNT(*) FROM PRODUTO WHERE NOME_PRO = 'FEIJAO PRETO'") == "1" ? std::string()
                                                                                              : std::string("not saved");
             }},
            // Cancelar (F7), Novo (F5).
            {j, "EdtNome", "X{F7}", Efeito::Valor, "", "EdtNome"},
            {j, "EdtNome", "{F7}{F5}", Efeito::Foco, "EdtCodBarra"},
            {j, "EdtNome", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C007"));
}

// The specifications window the product register opens after a save: its
// composition and print places (the station's two: COZINHA, COPA).
TEST_F(TeclasProdutos, EspecificacoesDoProduto) {
    const auto salva = [](Form& cadastro) {
        Poe("EdtNome", "MISTO QUENTE")(cadastro);
        Poe("EdtDescCupom", "MISTO QUENTE")(cadastro);
        Poe("EdtValor", "7,50")(cadastro);
        aut::Click("BtnGravar");
    };
    const auto composicao = [](Form& f) {
        dynamic_cast<ui::PageControl&>(*ui::testing::ControleDe(f, "PC")).SetActivePageIndex(1);
    };
    const auto componentes = [this](const char* esperado) {
        return [this, esperado](Form&) -> std::string {
            const std::string v = Um("SELECT LIST(COD_PRO_COMPOSICAO || ':' || QUANT) FROM PRODUTOS_COMPOSICAO");
            return v == esperado ? std::string() : "components " + v;
        };
    };
    const char* j = "Produto [Especificações]";
    RodaTabela(
        {
            // "Selecionar todos" and "Limpar seleção" rewrite the product's print places at once.
            {j, "", "", Efeito::Confere, "", {}, 0, {},
             [this](Form&) {
                 const std::string n = Um("SELECT COUNT(*) FROM PRODUTO_REST_IMP");
                 return n == "2" ? std::string() : "print places " + n;
             },
             "BitBtn2"},
            // The composition page: the code focused; F2 the lookup, the one chosen named and the
            // focus on Concluir; an unknown code refused.
            {j, "", "", Efeito::Foco, "EdtCodPro", {}, 0, composicao},
            {j, "EdtCodPro", "{F2}", Efeito::Abre, "^Consulta de Produto", {}, 0, composicao},
            {j, "EdtCodPro", "{F2}", Efeito::Foco, "BtnConcluir", {}, 0,
             [this, composicao](Form& f) {
                 composicao(f);
                 EscolheNaConsulta(Como::DuploClique)(f);
             }},
            {j, "EdtCodPro", "9999{Tab}", Efeito::Mensagem, "Produto não cadastrado", {}, 0, composicao},
            {j, "EdtCodPro", "{Enter}", Efeito::Foco, "EdtNomePro", {}, 0, composicao},
            // Gravar: the code and the quantity wanted; a component saved, the list read again and
            // the code focused for the next.
            {j, "EdtCodPro", "", Efeito::Mensagem, "Digite o código do Produto", {}, 0, composicao, {}, "BtnGrava"},
            {j, "EdtCodPro", "", Efeito::Mensagem, "Verifique a quantidade", {}, 0,
             [](Form& f) {
                 dynamic_cast<ui::PageControl&>(*ui::testing::ControleDe(f, "PC")).SetActivePageIndex(1);
                 aut::SendKeys("2701{Tab}");
             },
             {}, "BtnGrava"},
            {j, "", "", Efeito::Foco, "EdtCodPro", {}, 0,
             [](Form& f) {
                 dynamic_cast<ui::PageControl&>(*ui::testing::ControleDe(f, "PC")).SetActivePageIndex(1);
                 aut::SendKeys("2703{Tab}");
                 Poe("EdtQuant", "1,500")(f);
             },
             componentes("2703:1.500"), "BtnGrava"},
            // Esc and Concluir close it.
            {j, "", "{Esc}", Efeito::Fecha, ""},
            {j, "", "", Efeito::Fecha, "", {}, 0, {}, {}, "BtnConcluir"},
        },
        DeOutra(DoMenu("C007"), salva));
}

// Cadastros > Fornecedor: the register's keys, its lookups and its save.
TEST_F(TeclasProdutos, CadastroDeFornecedor) {
    const char* j = "Cadastro de Fornecedor";
    const auto pessoa = [](Form& f) {
        auto* c = dynamic_cast<ui::ComboBox*>(ui::testing::ControleDe(f, "ComboFJ"));
        c->SetItemIndex(0);
        if (c->OnChange) c->OnChange(*c);
    };
    RodaTabela(
        {
            // A new supplier starts on the name; Enter moves on.
            {j, "", "", Efeito::Foco, "EdtNome"},
            {j, "EdtNome", "{Enter}", Efeito::Foco, "EdtEnd"},
            // F2 in the document (and "Localizar"): the company-data lookup.
            {j, "EdtCNPJ", "{F2}", Efeito::Abre, "^Consultar Receita"},
            {j, "", "", Efeito::Abre, "^Consultar Receita", {}, 0, {}, {}, "sSpeedButton1"},
            // A wrong CNPJ, or CPF for a person, refused on leaving; the focus back.
            {j, "EdtCNPJ", "11111111111112{Tab}", Efeito::Mensagem, "CNPJ Inválido"},
            {j, "EdtCNPJ", "11111111111112{Tab}", Efeito::Foco, "EdtCNPJ"},
            {j, "EdtCNPJ", "12345678901{Tab}", Efeito::Mensagem, "CPF Inválido", {}, 0, pessoa},
            {j, "EdtCNPJ", "{Tab}", Efeito::Foco, "EdtInsc"},
            // The city's "Consultar": the municipalities.
            {j, "", "", Efeito::Abre, "^Consulta de Municipios", {}, 0, {}, {}, "BtnConsCidade"},
            // Gravar without the name asks for it; with it the supplier is saved and shown saved.
            {j, "EdtNome", "{F6}", Efeito::Mensagem, "Digite Razão Social do Fornecedor"},
            {j, "EdtNome", "ATACADO NORTE{F6}", Efeito::Confere, "", {}, 0, {},
             [this](Form& f) {
                 if (Um("SELECT COUNT(*) FROM FORNECEDOR WHERE RAZAO_FOR = 'ATACADO NORTE'") != "1")
                     return std::string("not saved");
                 auto* a = ui::testing::ControleDe(f, "BtnAlterar");
                 return a && a->Enabled() ? std::string() : std::string("Alterar not enabled after the save");
             }},
            // Consultar (F2) once no supplier is being typed; Esc closes.
            {j, "EdtNome", "{F7}{F2}", Efeito::Abre, "^Consulta de Fornecedor"},
            {j, "EdtNome", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C002"));
}

// Consultas > Cadastro > Fornecedor: the lookup's keys; the one chosen opens
// in its register.
TEST_F(TeclasProdutos, ConsultaDeFornecedor) {
    const char* j = "Consulta de Fornecedor";
    const auto busca = [](Form&) { aut::Click("BtnOk"); };
    RodaTabela(
        {
            {j, "ComboCons", "{Enter}", Efeito::Foco, "EdtCons"},
            // F2 in the grid goes back to the search text.
            {j, "DBGrid", "{F2}", Efeito::Foco, "EdtCons", {}, 0, busca},
            // "Localizar" and a double click hand the row over: the register showing it.
            {j, "", "", Efeito::Abre, "^Cadastro de Fornecedor", {}, 0, busca, {}, "BtnLocalizar"},
            {j, "", "", Efeito::Abre, "^Cadastro de Fornecedor", {}, 0, busca, {}, "2x DBGrid"},
            {j, "ComboCons", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C102"));
}

// Cadastros > Produto > Embalagem: the packages register and its lookup.
TEST_F(TeclasProdutos, CadastroDeEmbalagem) {
    const char* j = "Cadastro de Embalagens";
    RodaTabela(
        {
            // A new package starts on the barcode; Enter moves on.
            {j, "", "", Efeito::Foco, "EdtCodBarra"},
            // A barcode a product or another package has is refused.
            {j, "EdtCodBarra", "7896006711117{Tab}", Efeito::Mensagem, "Codigo de Barras cadastrado no Produto cod.: 2701"},
            {j, "EdtCodBarra", "17894900011514{Tab}", Efeito::Mensagem, "Codigo de Barras cadastrado na Embalagem cod.: 2701"},
            // The product: F2 its lookup (the focus then on the quantity), F3 the product register,
            // an unknown or empty code refused.
            {j, "EdtCodPro", "{F2}", Efeito::Abre, "^Consulta de Produto"},
            {j, "EdtCodPro", "{F2}", Efeito::Foco, "EdtQuant", {}, 0, EscolheNaConsulta(Como::DuploClique)},
            {j, "EdtCodPro", "{F3}", Efeito::Abre, "^Cadastro de Produto"},
            {j, "EdtCodPro", "9999{Tab}", Efeito::Mensagem, "Produto não cadastrado"},
            {j, "EdtCodPro", "{Tab}", Efeito::Mensagem, "Produto não cadastrado"},
            {j, "EdtCodPro", "2701{Enter}", Efeito::Valor, "ARROZ BRANCO TIPO 1 5KG", "EdtNomePro"},
            // Gravar: the description, then the quantity wanted; saved with both.
            {j, "EdtNome", "{F6}", Efeito::Mensagem, "Digite a Descrição da Embalagem"},
            {j, "EdtNome", "   {F6}", Efeito::Mensagem, "Digite a Descrição da Embalagem"},
            {j, "EdtNome", "FARDO{F6}", Efeito::Mensagem, "Digite a quantidade"},
            {j, "EdtNome", "FARDO{F6}", Efeito::Confere, "", {}, 0,
             [](Form& f) {
                 Poe("EdtCodBarra", "27010006")(f);
                 Poe("EdtCodPro", "2701")(f);
                 Poe("EdtQuant", "6,000")(f);
             },
             [this](Form&) {
                 return Um("SELECT COUNT(*) FROM PRODUTO_EMBALAGENS WHERE DESCRICAO = 'FARDO' AND COD_PRO = 2701") == "1"
                            ? std::string()
                            : std::string("not saved");
             }},
            // Consultar (F2) once nothing is typed; Esc closes.
            {j, "EdtNome", "{F7}{F2}", Efeito::Abre, "^Consulta de Embalagens"},
            {j, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C236"));
    // The lookup its Consultar opens: "Localizar" or a double click hands the row to the
    // register, which shows it; Esc hands nothing over.
    const char* c = "Consulta de Embalagens";
    const auto busca = [](Form&) { aut::Click("BtnOK"); };
    std::vector<std::string> mostradas;
    RodaTabela(
        {
            {c, "", "", Efeito::Fecha, "", {}, 0, busca, {}, "BtnLocalizar"},
            {c, "", "", Efeito::Fecha, "", {}, 0, busca, {}, "2x DBGrid"},
            {c, "", "{Esc}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("C236"), [&mostradas](Form& cadastro) {
            aut::SendKeys("{F7}{F2}");
            mostradas.push_back(aut::WidgetText(ui::testing::ControleDe(cadastro, "EdtNome")->Widget()));
        }));
    EXPECT_EQ(mostradas, (std::vector<std::string>{"FARDO", "FARDO", ""}));  // the one saved above comes first
}

// The promotion period the product lookup's "Promoção" opens for the rows
// marked (ÁGUA, the first by name).
TEST_F(TeclasProdutos, PeriodoDaPromocao) {
    const auto abre = [](Form& f) {
        auto* c = dynamic_cast<ui::ComboBox*>(ui::testing::ControleDe(f, "ComboCons"));
        c->SetItemIndex(1);
        if (c->OnChange) c->OnChange(*c);
        aut::Click("BtnOk");
        aut::SendKeys(" ");
        aut::Click("BtnPromocao");
    };
    const auto periodo = [](const char* inicio, const char* termino, const char* preco) {
        return [=](Form& f) {
            Poe("EdtInicio", inicio)(f);
            Poe("EdtTermino", termino)(f);
            Poe("EdtPromocao", preco)(f);
        };
    };
    const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
    const std::string amanha = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date() + 1);
    const char* j = "Promoção";
    RodaTabela(
        {
            // It opens on the kind; Enter moves on; Esc closes.
            {j, "", "", Efeito::Foco, "ComboTipo"},
            {j, "ComboTipo", "{Enter}", Efeito::Foco, "EdtInicio"},
            {j, "", "{Esc}", Efeito::Fecha, ""},
            // OK: a zero price goes back to it; an end before the start, or before today, refused.
            {j, "", "", Efeito::Foco, "EdtPromocao", {}, 0, periodo(hoje.c_str(), amanha.c_str(), "0"), {}, "BtnOK"},
            {j, "", "", Efeito::Mensagem, "O término tem que ser maior que o início", {}, 0,
             periodo(amanha.c_str(), hoje.c_str(), "1,50"), {}, "BtnOK"},
            {j, "", "", Efeito::Mensagem, "O término tem que ser maior ou igual hoje", {}, 0,
             periodo("01/01/2020", "02/01/2020", "1,50"), {}, "BtnOK"},
            // Yes: the marked row's promotion written, the form closed.
            {j, "", "", Efeito::Mensagem, "Confirma a Promoção?", {}, ui::IDYES, periodo(hoje.c_str(), amanha.c_str(), "1,50"),
             [this](Form& f) {
                 if (Um("SELECT COUNT(*) FROM PROMOCOES WHERE COD_PRO = 2704 AND VALOR_PROMOCAO = 1.5") != "1")
                     return std::string("the promotion not written");
                 return f.Showing() && f.ModalResult() == ui::mrNone ? std::string("still open") : std::string();
             },
             "BtnOK"},
        },
        DeOutra(DoMenu("C107"), abre));
}

// The product, purchase and sale reports and lookups: their keys, code
// fields and "all" boxes, and the run they end in.
TEST_F(TeclasProdutos, RelatoriosDeProdutos) {
    ComRelatorios();
    const auto clica = [](const char* nome) { return [nome](Form&) { aut::Click(nome); }; };
    const auto radio = [](const char* nome, int i) {
        return [nome, i](Form& f) {
            auto* r = dynamic_cast<ui::RadioGroup*>(ui::testing::ControleDe(f, nome));
            r->SetItemIndex(i);
            if (r->OnClick) r->OnClick(*r);
        };
    };
    const auto ficou = [](const char* nome) {
        return [nome](Form& f) -> std::string {
            const auto* c = f.ActiveControl();
            return c && c->Name() == nome ? std::string() : std::string("the focus left ") + nome;
        };
    };
    // Entries: Esc through Sair, Enter moves on; the supplier's box, F2 and unknown code; the run.
    const char* e = "Relatório de Entradas";
    RodaTabela(
        {
            {e, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
            {e, "", "", Efeito::Foco, "EdtCodFor", {}, 0, {}, {}, "CheckFor"},
            {e, "EdtCodFor", "{F2}", Efeito::Abre, "^Consulta de Fornecedor", {}, 0, clica("CheckFor")},
            {e, "EdtCodFor", "99{Tab}", Efeito::Mensagem, "Fornecedor não Cadastrado", {}, 0, clica("CheckFor")},
            {e, "", "", Efeito::Confere, "", {}, 0, {}, Relatorio("Relatório de Entradas"), "BtnVis"},
            {e, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R101"));
    // Products sold: Enter stays with the control; section or manufacturer by the kind.
    const char* v = "Relatório de Produtos Vendidos";
    RodaTabela(
        {
            {v, "EdtDataIni", "{Enter}", Efeito::Confere, "", {}, 0, {}, ficou("EdtDataIni")},
            {v, "", "", Efeito::Foco, "EdtCod", {}, 0, {}, {}, "CheckTipo"},
            {v, "EdtCod", "{F2}", Efeito::Abre, "^Consulta de Seção", {}, 0, clica("CheckTipo")},
            {v, "EdtCod", "{F2}", Efeito::Abre, "^Consulta de Fabricante", {}, 0,
             [radio](Form& f) {
                 radio("RdgTipo", 1)(f);
                 aut::Click("CheckTipo");
             }},
            {v, "EdtCod", "99{Tab}", Efeito::Mensagem, "Seção não Cadastrada", {}, 0, clica("CheckTipo")},
            {v, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R114"));
    // Turnover: Esc and Enter stay with the control; the first and last section.
    const char* g = "Relatorio [Giro dos Produtos]";
    RodaTabela(
        {
            {g, "EdtDataIni", "{Esc}", Efeito::Confere, "", {}, 0, {},
             [](Form& f) { return f.Showing() ? std::string() : std::string("Esc closed it"); }},
            {g, "EdtDataIni", "{Enter}", Efeito::Confere, "", {}, 0, {}, ficou("EdtDataIni")},
            {g, "", "", Efeito::Foco, "EdtCodIni", {}, 0, {}, {}, "CheckSecao"},
            {g, "EdtCodIni", "{F2}", Efeito::Abre, "^Consulta de Seção", {}, 0, clica("CheckSecao")},
            {g, "EdtCodFin", "{F2}", Efeito::Abre, "^Consulta de Seção", {}, 0, clica("CheckSecao")},
            {g, "EdtCodIni", "99{Tab}", Efeito::Mensagem, "Seção não Cadastrada", {}, 0, clica("CheckSecao")},
            {g, "EdtCodIni", "{Tab}", Efeito::Foco, "BtnConsEdtCodIni", {}, 0, clica("CheckSecao")},
        },
        DoMenu("R140"));
    // Purchase/sale balance: section or supplier by the kind.
    const char* b = "Relatório de Balanço de Compra e Venda por Produto";
    RodaTabela(
        {
            {b, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
            {b, "", "", Efeito::Foco, "EdtCod", {}, 0, {}, {}, "Check"},
            {b, "EdtCod", "{F2}", Efeito::Abre, "^Consulta de Seção", {}, 0, clica("Check")},
            {b, "EdtCod", "{F2}", Efeito::Abre, "^Consulta de Fornecedor", {}, 0,
             [radio](Form& f) {
                 radio("RDG", 1)(f);
                 aut::Click("Check");
             }},
            {b, "EdtCod", "99{Tab}", Efeito::Mensagem, "Fornecedor não cadastrado", {}, 0,
             [radio](Form& f) {
                 radio("RDG", 1)(f);
                 aut::Click("Check");
             }},
            {b, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R116"));
    // Product list: "Intervalo" focuses the first product; F2 and unknown codes.
    const char* l = "Relatório de Produtos";
    RodaTabela(
        {
            {l, "", "", Efeito::Foco, "EdtCodIni", {}, 0, radio("RdgTipo", 3)},
            {l, "EdtCodIni", "{F2}", Efeito::Abre, "^Consulta de Produto", {}, 0, radio("RdgTipo", 3)},
            {l, "EdtCodFin", "{F2}", Efeito::Abre, "^Consulta de Produto", {}, 0, radio("RdgTipo", 3)},
            {l, "EdtCodIni", "9999{Tab}", Efeito::Mensagem, "Produto não Cadastrado", {}, 0, radio("RdgTipo", 3)},
            {l, "", "", Efeito::Confere, "", {}, 0, {}, Relatorio("Relatório de Produto"), "BtnVis"},
            {l, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R019"));
    const char* m = "Relatório de Margem de Lucro";
    RodaTabela(
        {
            {m, "", "", Efeito::Foco, "EdtCodIni", {}, 0, {}, {}, "Check"},
            {m, "EdtCodIni", "{F2}", Efeito::Abre, "^Consulta de Seção", {}, 0, clica("Check")},
            {m, "EdtCodFin", "99{Tab}", Efeito::Mensagem, "Seção não Cadastrada", {}, 0, clica("Check")},
            {m, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R022"));
    const char* a = "Rel. de Prod. Abaixo do Mínimo";
    RodaTabela(
        {
            {a, "", "", Efeito::Foco, "EdtCodSec", {}, 0, {}, {}, "CheckSecao"},
            {a, "EdtCodSec", "{F2}", Efeito::Abre, "^Consulta de Seção", {}, 0, clica("CheckSecao")},
            {a, "EdtCodSec", "99{Tab}", Efeito::Mensagem, "Seção não Cadastrada", {}, 0, clica("CheckSecao")},
            {a, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R113"));
    // The per-product lookups, reports and statement: the product wanted, its F2, Esc.
    struct PorProduto {
        const char* item;
        const char* janela;
        const char* codigo;
        const char* executa;
        const char* falta;
        bool enterAvanca;
    };
    for (const PorProduto& p : {PorProduto{"C202", "Consulta de Produtos por Entrada", "EdtCodPro", "BtnOk",
                                           "Digite o Código do Produto", true},
                                PorProduto{"C205", "Consulta de Produtos por Venda", "EdtCodPro", "BtnOk",
                                           "Digite o Código do Produto", true},
                                PorProduto{"R102", "Relatório de Entradas por Produto", "EdtCod", "BtnVis",
                                           "Digite o Código do Produto", true},
                                PorProduto{"R104", "Relatório de Vendas por Produto", "EdtCod", "BtnVis",
                                           "Digite o Código do Produto", true},
                                PorProduto{"C232", "Extrato de Estoque", "EdtCodPro", "BtnOk", "Digite o código do produto",
                                           false}}) {
        SCOPED_TRACE(p.item);
        RodaTabela(
            {
                {p.janela, p.codigo, "{F2}", Efeito::Abre, "^Consulta de Produto"},
                {p.janela, p.codigo, "9999{Tab}", Efeito::Mensagem, "Produto não Cadastrado"},
                {p.janela, "", "", Efeito::Mensagem, p.falta, {}, 0, {}, {}, p.executa},
                // Leaving the code always looks it up: a product typed first.
                p.enterAvanca
                    ? LinhaTecla{p.janela, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin", {}, 0, Poe(p.codigo, "2701")}
                    : LinhaTecla{p.janela, "EdtData", "{Enter}", Efeito::Confere, "", {}, 0, Poe(p.codigo, "2701"),
                                 ficou("EdtData")},
                {p.janela, "", "{Esc}", Efeito::Fecha, ""},
            },
            DoMenu(p.item));
    }
}

// Utilitários > Etiquetas: the label queue's keys and its printing question.
TEST_F(TeclasProdutos, EtiquetasDeProduto) {
    const char* j = "Relatório de Etiqueta";
    const auto fila = [this](const char* esperado) {
        return [this, esperado](Form&) -> std::string {
            const std::string v = Um("SELECT LIST(COD_PRO || ':' || QUANT_ETQ || ':' || DESCRICAO) FROM ETIQUETA");
            return v == esperado ? std::string() : "queue " + v;
        };
    };
    const auto umNaFila = [](Form&) {
        aut::SendKeys("2702{Tab}");
        aut::Click("BtnOK");
    };
    const auto modelo = [](int i) {
        return [i](Form& f) {
            auto* r = dynamic_cast<ui::RadioGroup*>(ui::testing::ControleDe(f, "RdgEtq"));
            r->SetItemIndex(i);
        };
    };
    RodaTabela(
        {
            // Enter moves on; F2 the product lookup (the one chosen named, the focus on the
            // quantity); F3 the product register; a code or barcode unknown refused.
            {j, "EdtCodPro", "{Enter}", Efeito::Foco, "EdtQuant"},
            {j, "EdtCodPro", "{F2}", Efeito::Abre, "^Consulta de Produto"},
            {j, "EdtCodPro", "{F2}", Efeito::Foco, "EdtQuant", {}, 0, EscolheNaConsulta(Como::DuploClique)},
            {j, "EdtCodPro", "{F3}", Efeito::Abre, "^Cadastro de Produto"},
            {j, "EdtCodPro", "9999{Tab}", Efeito::Mensagem, "Produto não Cadastrado"},
            {j, "EdtCodPro", "7894900011517{Tab}", Efeito::Valor, "REFRIGERANTE COLA LATA 350ML", "EdtDescEtiqueta"},
            // OK wants the code, the quantity and the description; with them the line is queued,
            // the entry cleared and the code focused for the next.
            {j, "", "", Efeito::Mensagem, "Digite o Código do Produto", {}, 0, {}, {}, "BtnOK"},
            {j, "", "", Efeito::Mensagem, "Digite a Quantidade", {}, 0,
             [](Form& f) {
                 aut::SendKeys("2702{Tab}");
                 Poe("EdtQuant", "")(f);
             },
             {}, "BtnOK"},
            {j, "", "", Efeito::Mensagem, "Digite a Descrição do Produto", {}, 0,
             [](Form& f) {
                 aut::SendKeys("2702{Tab}");
                 Poe("EdtDescEtiqueta", "  ")(f);
             },
             {}, "BtnOK"},
            {j, "", "", Efeito::Foco, "EdtCodPro", {}, 0, umNaFila, fila("2702:1:REFRIGERANTE COLA LATA 350ML")},
            // Excluir and Limpar ask; Imprimir asks, and a clothing layout opens the printer set-up.
            {j, "", "", Efeito::Mensagem, "Confirma a Exclusão do Item?", {}, ui::IDYES,
             [this, umNaFila](Form& f) {
                 Sql("DELETE FROM ETIQUETA");
                 umNaFila(f);
             },
             fila("<null>"), "BtnExc"},
            {j, "", "", Efeito::Mensagem, "Confirma a Exclusão?", {}, ui::IDYES, umNaFila, fila("<null>"), "BtnLimpar"},
            {j, "", "", Efeito::Abre, "^Configuração de etiquetas", {}, ui::IDYES,
             [umNaFila, modelo](Form& f) {
                 umNaFila(f);
                 modelo(3)(f);
             },
             {}, "BtnImp"},
            {j, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R137"));
}

// The scale files, the scale sectors, the product files, the promotion update
// and report, the price-table marks and the deactivation.
TEST_F(TeclasProdutos, BalancaArquivosEPromocoes) {
    ComRelatorios();
    const auto radio = [](const char* nome, int i) {
        return [nome, i](Form& f) {
            auto* r = dynamic_cast<ui::RadioGroup*>(ui::testing::ControleDe(f, nome));
            r->SetItemIndex(i);
            if (r->OnClick) r->OnClick(*r);
        };
    };
    // Scale files: the folder wanted, and one that exists.
    const char* g = "Gera Arquivos Balança";
    RodaTabela(
        {
            {g, "", "", Efeito::Mensagem, "Informe o diretório onde serão gerados os arquivos de carga!", {}, 0,
             Poe("DirBalanca", ""), {}, "BtnOK"},
            {g, "", "", Efeito::Mensagem, "Diretorio informado não existe!", {}, 0, Poe("DirBalanca", "/NAO/EXISTE"), {},
             "BtnOK"},
            {g, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("P002"));
    // Scale sectors: the name wanted; saved; Consultar; the lookup's choice opens the register.
    const char* s = "Cadastro de Setor de Balança";
    RodaTabela(
        {
            {s, "EdtNome", "{F6}", Efeito::Mensagem, "Digite o Nome do Setor"},
            {s, "EdtNome", "PADARIA{F6}", Efeito::Confere, "", {}, 0, {},
             [this](Form&) {
                 return Um("SELECT COUNT(*) FROM SETOR_BALANCA WHERE NOME_SET = 'PADARIA'") == "1" ? std::string()
                                                                                                  : std::string("not saved");
             }},
            {s, "EdtNome", "{F7}{F2}", Efeito::Abre, "^Consulta de Setores de Balança"},
            {s, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C020"));
    RodaTabela({{"Consulta de Setores de Balança", "", "", Efeito::Abre, "^Cadastro de Setor de Balança", {}, 0,
                 [](Form&) { aut::Click("BtnOK"); }, {}, "BtnLocalizar"},
                {"Consulta de Setores de Balança", "", "{Esc}", Efeito::Fecha, ""}},
               DoMenu("C214"));
    RodaTabela({{"Exportar/Importar Produto", "", "{Esc}", Efeito::Fecha, ""}}, DoMenu("P004"));
    // Promotion update: the promotion in force written to the product, "Processo Concluído".
    Sql("INSERT INTO PROMOCOES (COD_PROMOCAO, COD_PRO, DATA_INICIO, DATA_TERMINO, VALOR_PROMOCAO, TIPO_PROMOCAO) "
        "VALUES (901, 2701, CURRENT_DATE - 1, CURRENT_DATE + 5, 24.5, 0)");
    const char* a = "Atualizar Promoções";
    RodaTabela(
        {
            {a, "", "", Efeito::Foco, "EdtData"},
            {a, "", "", Efeito::Mensagem, "Processo Concluído", {}, 0, {},
             [this](Form&) {
                 const std::string v = Um("SELECT PROMOCAO_PRO || '' FROM PRODUTO WHERE COD_PRO = 2701");
                 return v == "24.50" ? std::string() : "promotion " + v;
             },
             "BtnOK"},
            {a, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("P008"));
    // Promotion report: section or manufacturer codes by the kind, F2 and unknown codes; the run.
    const char* r = "Relatório de Preços Promocionais";
    RodaTabela(
        {
            {r, "EdtCodIni", "{F2}", Efeito::Abre, "^Consulta de Seção", {}, 0, radio("RdgTipo", 1)},
            {r, "EdtCodFin", "{F2}", Efeito::Abre, "^Consulta de Fabricante", {}, 0, radio("RdgTipo", 2)},
            {r, "EdtCodIni", "99{Tab}", Efeito::Mensagem, "Seção não cadastrada", {}, 0, radio("RdgTipo", 1)},
            {r, "EdtCodIni", "99{Tab}", Efeito::Mensagem, "Fabricante não cadastrado", {}, 0, radio("RdgTipo", 2)},
            {r, "EdtCodIni", "{Tab}", Efeito::Valor, "", "EdtNomeIni", 0,
             [radio](Form& f) {
                 radio("RdgTipo", 1)(f);
                 Poe("EdtNomeIni", "X")(f);
             }},
            // "Todas as Seções" unticked: the first code focused.
            {r, "", "", Efeito::Foco, "EdtCodIni", {}, 0,
             [radio](Form& f) {
                 radio("RdgTipo", 1)(f);
                 aut::Click("Check");
             },
             {}, "Check"},
            {r, "", "", Efeito::Confere, "", {}, 0, {}, Relatorio("Relatório de Produto Promocionais"), "BtnVis"},
            {r, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R141"));
    // Price-table marks: a double click or Enter toggles the row, the cursor on the next.
    const auto marca = [this](const char* esperado) {
        return [this, esperado](Form&) -> std::string {
            const std::string v = Um("SELECT COALESCE(SAIR_TABELA_PRECO, '-') FROM PRODUTO WHERE COD_PRO = 2704");
            return v == esperado ? std::string() : "SAIR_TABELA_PRECO " + v;
        };
    };
    const auto todos = [radio](Form& f) {
        radio("RDGTipo", 2)(f);
        aut::Click("BtnOK");
    };
    const char* m = "Marcar produto para sair na Tabela de Preço";
    Sql("UPDATE PRODUTO SET SAIR_TABELA_PRECO = 'S' WHERE COD_PRO = 2704");
    RodaTabela(
        {
            {m, "DBGrid1", "{Enter}", Efeito::Confere, "", {}, 0, todos, marca("N")},
            {m, "", "", Efeito::Confere, "", {}, 0, todos, marca("S"), "2x DBGrid1"},
            {m, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("P005"));
    // Deactivation: Esc closes.
    RodaTabela({{"Desativar Produtos", "", "", Efeito::Foco, "EdtData"}, {"Desativar Produtos", "", "{Esc}", Efeito::Fecha, ""}},
               DoMenu("P006"));
}

// The product-related registers: the field a new record starts on, the
// description wanted, Consultar's lookup, Esc; the stock sector's user and
// the employee's dates and CPF.
TEST_F(TeclasProdutos, CadastrosDeProduto) {
    struct Cadastro {
        const char* item;
        const char* janela;
        const char* inicio;
        const char* falta;
        const char* consulta;
    };
    for (const Cadastro& c : {Cadastro{"C004", "Cadastro de Fabricante", "EdtNome", "Digite a Descrição", "^Consulta de Fabricante"},
                              Cadastro{"C034", "Cadastro de Receitas", "MemoIngredientes", "Digite a Receita",
                                       "^Consulta de Receitas"},
                              Cadastro{"C027", "Cadastro de Unidade de Medida", "EdtNome", "Digite o Nome da Unidade",
                                       "^Consulta Unidade de Medida"},
                              Cadastro{"SetoresdeEstoque1", "Cadastro de Setores de Estoque", "EdtNome",
                                       "Digite o Nome da Classificação", "^Consulta de Setores de Estoque"},
                              Cadastro{"C014", "Cadastro de Funcionário", "EdtDataAdm", "Digite o Nome do Funcionário",
                                       "^Consulta de Funcionário"},
                              Cadastro{"C035", "Cadastro de Tipo de Produto", "EdtNome", "Digite a Descrição",
                                       "^Consulta de Tipo de Produto"},
                              Cadastro{"C029", "Cadastro de Modelo", "EdtNome", "Digite o Nome do Modelo",
                                       "^Consulta de Modelo"}}) {
        SCOPED_TRACE(c.item);
        RodaTabela(
            {
                {c.janela, "", "", Efeito::Foco, c.inicio},
                {c.janela, "", "{F6}", Efeito::Mensagem, c.falta},
                {c.janela, "", "{F7}{F2}", Efeito::Abre, c.consulta},
                {c.janela, "", "{Esc}", Efeito::Fecha, ""},
            },
            DoMenu(c.item));
    }
    const char* s = "Cadastro de Setores de Estoque";
    RodaTabela(
        {
            {s, "EdtNome", "DEPOSITO{F6}", Efeito::Mensagem, "Informe o código do usuário"},
            {s, "EdtCodUsu", "{F2}", Efeito::Abre, "^Consulta de Usu"},
            {s, "", "", Efeito::Abre, "^Consulta de Usu", {}, 0, {}, {}, "BtnConsUsu"},
            {s, "EdtCodUsu", "99{Tab}", Efeito::Mensagem, "Usuário não cadastrado"},
            {s, "EdtCodUsu", "99{Tab}", Efeito::Foco, "EdtCodUsu"},
        },
        DoMenu("SetoresdeEstoque1"));
    const char* f = "Cadastro de Funcionário";
    RodaTabela(
        {
            {f, "EdtDataAdm", "{Home}31022027{Tab}", Efeito::Mensagem, "Data Inválida"},
            {f, "EdtDataDem", "31022027{Tab}", Efeito::Mensagem, "Data Inválida"},
            {f, "EdtCPF", "12345678901{Tab}", Efeito::Mensagem, "CPF Inválido"},
            {f, "EdtCPF", "12345678901{Tab}", Efeito::Foco, "EdtCPF"},
        },
        DoMenu("C014"));
}

// Inventories, the stock consult, the changed products, the accumulated cost
// and the register lists: their keys and the run each ends in.
TEST_F(TeclasProdutos, InventarioConsultaEListas) {
    ComRelatorios();
    const auto barra = [](const char* esperado) {
        return [esperado](Form& f) -> std::string {
            auto* sb = dynamic_cast<ui::StatusBar*>(ui::testing::ControleDe(f, "SB"));
            if (!sb) return "no status bar SB";
            const std::string t = sb->SimpleText();
            return t == esperado ? std::string() : "status bar \"" + t + "\"";
        };
    };
    const char* g = "Gerar Inventário";
    RodaTabela(
        {
            {g, "", "", Efeito::Foco, "EdtData"},
            // "Gerar": the inventory made, "Concluído" in the status bar.
            {g, "", "", Efeito::Confere, "", {}, 0, {},
             [this, barra](Form& f) {
                 if (Um("SELECT COUNT(*) FROM INVENTARIO_ESTOQUE") == "0") return std::string("no inventory made");
                 return barra("Concluído")(f);
             },
             "Button1"},
            {g, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("P009"));
    const char* r = "Relatorio do Inventário";
    const auto lista = [](Form&) { aut::Click("BtnOK"); };
    RodaTabela(
        {
            // Deleting asks; printing asks for the grouping, then the book is shown.
            {r, "", "", Efeito::Mensagem, "Confirma a exclusão do Inventário?", {}, ui::IDNO, lista, {}, "BtnExcluir"},
            {r, "", "", Efeito::Mensagem, "Agrupar por Grupo de ICMS?", {}, ui::IDNO, lista, Relatorio(""), "BtnImp"},
            {r, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R111"));
    // The stock consult: Enter moves on, Esc through Sair.
    const char* e = "Consulta de Estoque";
    RodaTabela(
        {
            {e, "EdtCod", "{Enter}", Efeito::Foco, "CheckEmp"},
            {e, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C210"));
    const char* a = "Relatório de Produtos Alterados";
    RodaTabela(
        {
            {a, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtHoraIni"},
            {a, "", "", Efeito::Confere, "", {}, 0, {}, Relatorio("Relatório de Produtos Alterados"), "BtnVis"},
            {a, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R027"));
    RodaTabela({{"Relatório Custo Acumulado de Vendas", "", "", Efeito::Confere, "", {}, 0, {}, Relatorio(""), "BtnVis"}},
               DoMenu("R1025"));
    // The register lists: Visualizar shows the list, Esc closes.
    struct Lista {
        const char* item;
        const char* janela;
    };
    for (const Lista& l : {Lista{"R001", "Relatório de Empresa"}, Lista{"R002", "Relatório de Fornecedor"},
                           Lista{"R003", "Relatório de Convênio"}, Lista{"R009", "Relatório de Fabricante"},
                           Lista{"R010", "Relatório de Grupo de ICMS"}, Lista{"R011", "Relatório de Seção"},
                           Lista{"R008", "Relatório de Classificação de Cliente"}, Lista{"R012", "Relatório de Bancos"},
                           Lista{"R013", "Relatório de Contas Corrente"}, Lista{"R014", "Relatório de Motivo de Acerto"},
                           Lista{"R016", "Relatório de Funcionário"}, Lista{"R017", "Relatório de Tipo de Venda"}}) {
        SCOPED_TRACE(l.item);
        RodaTabela({{l.janela, "", "", Efeito::Confere, "", {}, 0, {}, Relatorio(""), "BtnVis"},
                    {l.janela, "", "{Esc}", Efeito::Fecha, ""}},
                   DoMenu(l.item));
    }
}

}  // namespace
