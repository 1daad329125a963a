// A second reading of the core, product and stock windows: the keys and
// messages their builders' tables left unpressed, on the running back office.
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/startup.h>

#include <common/data_digitada.h>
#include <common/interposer.h>

#include <db/demo_station.h>
#include <platform/ui/application.h>
#include <platform/ui/automation.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/testing/tabela_teclas.h>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class LeituraNucleoProdutos : public EstacaoTeclas {
protected:
    // The price list (C018) searched by its first kind, `teclas` pressed on its first row (ÁGUA, by name).
    ui::testing::AbreJanela NaListaDePrecos(std::string teclas) {
        return DeOutra(DoMenu("C018"), [teclas](ui::Form& f) {
            auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCons"));
            c.SetItemIndex(0);
            c.OnChange(c);
            Controle(f, "BtnOk").Click();
            ProcessEvents();
            Teclas(teclas)(f);
        });
    }
    // The sign-in as the start-up shows it, on a data module of its own; a row
    // that leaves it open ends it with Esc and the program goes on.
    ui::testing::AbreJanela NoLogin() {
        return [this](const std::function<void(ui::Form&)>& naJanela) {
            TDM dm;
            bool saiu = false;
            OnNextModal([naJanela, &saiu](ui::Form& f) {
                naJanela(f);
                if (f.Showing()) {
                    ui::automation::SendKeys("{Esc}");
                    saiu = true;
                }
            });
            partida_ = CriaDataModule(dm);
            if (saiu) ui::detail::ResetTerminated();
        };
    }
    Partida partida_ = Partida::Erro;
    // A register's Consultar (after Cancelar): its lookup searched by name
    // (the kind "NOME", second of the lookup) for `nome`, the row handed over.
    std::function<void(ui::Form&)> ConsultadoPorNome(std::string nome) {
        return [this, nome](ui::Form& f) {
            Teclas("{F7}")(f);
            OnNextModal([nome](ui::Form& m) {
                auto& c = dynamic_cast<ui::ComboBox&>(Controle(m, "ComboCons"));
                c.SetItemIndex(1);
                if (c.OnChange) c.OnChange(c);
                Campo(m, "EdtCons").SetText(nome);
                Controle(m, "BtnOk").Click();
                ProcessEvents();
                Controle(m, "BtnLocalizar").Click();
                ProcessEvents();
                if (m.Showing() && m.ModalResult() == ui::mrNone) m.SetModalResult(ui::mrCancel);
            });
            Teclas("{F2}")(f);
        };
    }
    // A combo's item (or a radio group's) chosen as a click chooses it.
    static Passo Combo(std::string nome, int i) {
        return [nome, i](ui::Form& f) {
            auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, nome));
            c.SetItemIndex(i);
            if (c.OnChange) c.OnChange(c);
        };
    }
    static Passo Radio(std::string nome, int i) {
        return [nome, i](ui::Form& f) {
            auto& r = dynamic_cast<ui::RadioGroup&>(Controle(f, nome));
            r.SetItemIndex(i);
            if (r.OnClick) r.OnClick(r);
        };
    }
    // The price list by key word, ÁGUA (the first by name) current, then `teclas`.
    ui::testing::AbreJanela DaListaDePrecos(std::string teclas) {
        return DeOutra(DoMenu("C018"), [teclas](ui::Form& f) {
            Combo("ComboCons", 0)(f);
            Controle(f, "BtnOk").Click();
            ProcessEvents();
            Teclas(teclas)(f);
        });
    }
    // A row's check: the named control enabled or not.
    static std::function<std::string(ui::Form&)> Ligado(std::string nome, bool on) {
        return [nome, on](ui::Form& f) -> std::string {
            return Controle(f, nome).Enabled() == on ? std::string() : nome + (on ? " disabled" : " enabled");
        };
    }
    // A row's check: a grid's column titled as the window shows it.
    static std::function<std::string(ui::Form&)> Coluna(std::string grade, std::string titulo) {
        return [grade, titulo](ui::Form& f) -> std::string {
            auto& g = Grade(f, grade);
            for (const auto& c : g.Columns())
                if (c.title == titulo) return {};
            return "a column \"" + titulo + "\" in " + grade;
        };
    }
};

// The sign-in: a name not registered, the password cleared on entering the
// name, the name in capitals, the buttons under the mouse.
TEST_F(LeituraNucleoProdutos, Login) {
    const char* j = "Usuário e Senha";
    const auto foco = [](std::string nome) {
        return [nome](ui::Form&) { return ui::testing::NomeDoFoco() == nome ? "" : "the focus on " + nome; };
    };
    RodaTabela(
        {
            {j, "Edtsenha", "x{Enter}", Efeito::Mensagem, "Usuário não Cadastrado", {}, 0, Poe("Edtusu", "NINGUEM"),
             foco("Edtusu")},
            {j, "Edtsenha", "abc", Efeito::Valor, "", "Edtsenha", 0, {}, {}, "Edtusu"},
            {j, "Edtusu", "{Home}{Shift+End}{Del}adm", Efeito::Valor, "ADM", "Edtusu"},
            {j, "", "", Efeito::Abre, "^Alterar Senha", {}, 0, {}, {}, "SpeedButton3"},
        },
        NoLogin());
    RodaTabela({{j, "", "", Efeito::Fecha, "", {}, 0, {}, {}, "SpeedButton2"}}, NoLogin());
    EXPECT_EQ(partida_, Partida::Saiu) << "\"Sair do sistema\" ends the program";
    EXPECT_TRUE(ui::Application::Terminated());
    ui::detail::ResetTerminated();
}

// Selecionar Empresa from the menu: Alt+E and Alt+S, the status bar's text,
// and Sair leaving the company in force.
TEST_F(LeituraNucleoProdutos, EscolhaDaEmpresa) {
    const char* j = "Selecionar Empresa";
    const int antes = Dm().sessao.CodEmp;
    RodaTabela(
        {
            {j, "DBGrid1", "{Alt+e}", Efeito::Fecha, ""},
            {j, "DBGrid1", "{Alt+s}", Efeito::Fecha, ""},
            {j, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 const std::string t = dynamic_cast<ui::StatusBar&>(Controle(f, "StatusBar1")).SimpleText();
                 return t == "Selecione a empresa desejada" ? "" : "the status bar shows \"" + t + "\"";
             }},
        },
        DoMenu("B001"));
    EXPECT_FALSE(ui::Application::Terminated());
    EXPECT_EQ(Dm().sessao.CodEmp, antes) << "Sair leaves the company in force";
}

// Alterar Preço/Custo: the code inputs of each criterion, their lookups by F2,
// their refusals and their digits.
TEST_F(LeituraNucleoProdutos, CriteriosDaAlteracaoDePreco) {
    const char* j = "Alteração de Preço";
    const auto criterio = [](int i) {
        return [i](ui::Form& f) {
            auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCons"));
            c.SetItemIndex(i);
            c.OnChange(c);
        };
    };
    struct Caso {
        int item;
        const char *campo, *consulta, *naoCadastrado;
    } casos[] = {
        {4, "EdtCodSec", "^Consulta de Seção", "Seção não cadastrada"},
        {5, "EdtCodigo", "FrmConsLab", "Fabricante não cadastrado"},
        {6, "EdtCodigo", "FrmConsGRP", "Grupo de ICMS não cadastrado"},
        {7, "EdtCodigo", "FrmConsSetorEstoque", "Setor de Estoque não cadastrado"},
    };
    std::vector<LinhaTecla> linhas;
    for (const auto& c : casos) {
        linhas.push_back({j, c.campo, "{F2}", Efeito::Abre, c.consulta, {}, 0, criterio(c.item)});
        linhas.push_back({j, c.campo, "999{Tab}", Efeito::Mensagem, c.naoCadastrado, {}, 0, criterio(c.item),
                          [campo = std::string(c.campo)](ui::Form&) {
                              return ui::testing::NomeDoFoco() == campo ? "" : "the focus kept on " + campo;
                          }});
        linhas.push_back({j, c.campo, "a1b", Efeito::Valor, "1", c.campo, 0, criterio(c.item)});
    }
    // A group under a section not registered, a subgroup without its group.
    linhas.push_back({j, "EdtCodGrupo", "99{Tab}", Efeito::Mensagem, "Grupo não Cadastrado", {}, 0,
                      Depois(criterio(4), Poe("EdtCodSec", "1"))});
    linhas.push_back({j, "EdtCodSub", "1{Tab}", Efeito::Foco, "EdtCodGrupo", {}, 0,
                      Depois(criterio(4), Poe("EdtCodSec", "1"))});
    // Enter moves on in the code inputs.
    linhas.push_back({j, "EdtCodSec", "{Enter}", Efeito::Foco, "EdtCodGrupo", {}, 0, criterio(4)});
    RodaTabela(linhas, DoMenu("C018"));
}

// Consultas > Cadastro > Produto: OK in the code modes without a code, and
// the code's digits.
TEST_F(LeituraNucleoProdutos, ConsultaDeProdutoPorCodigo) {
    const char* j = "Consulta de Produto";
    const auto modo = [](int i) {
        return [i](ui::Form& f) {
            auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCons"));
            c.SetItemIndex(i);
            if (c.OnChange) c.OnChange(c);
        };
    };
    const auto foco = [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtCod" ? "" : "the focus on the code"; };
    RodaTabela(
        {
            {j, "", "", Efeito::Mensagem, "Digite o código do fabricante", {}, 0, modo(4), foco, "BtnOk"},
            {j, "", "", Efeito::Mensagem, "Digite o código da seção", {}, 0, modo(5), foco, "BtnOk"},
            {j, "EdtCod", "a1b", Efeito::Valor, "1", "EdtCod", 0, modo(4)},
        },
        DoMenu("C107"));
}

// The price list's single-product change (Simples Nacional): "&OK" saves and
// closes, the list read again with the price; "&Cancelar" closes unsaved.
TEST_F(LeituraNucleoProdutos, AlteraPrecoDeUmProduto) {
    const std::string antes = Um("SELECT VALOR_PRO FROM PRODUTO WHERE COD_PRO = 2704");
    const auto aberta = NaListaDePrecos("{Enter}");
    const char* j = "Altera Preço";
    const auto valor = [](ui::Form& f) { dynamic_cast<common::TCurrencyEdit&>(Controle(f, "EdtValor")).SetValue(3.25); };
    RodaTabela({{j, "EdtValor", "{Alt+c}", Efeito::Fecha, "", {}, 0, valor}}, aberta);
    EXPECT_EQ(Um("SELECT VALOR_PRO FROM PRODUTO WHERE COD_PRO = 2704"), antes) << "Cancelar saved";
    RodaTabela({{j, "EdtValor", "{Alt+o}", Efeito::Fecha, "", {}, 0, valor}}, aberta);
    EXPECT_EQ(Um("SELECT VALOR_PRO FROM PRODUTO WHERE COD_PRO = 2704"), "3,25") << "OK did not save";
}

// Cadastros > Fornecedor: Alterar and Excluir on a supplier chosen through
// Consultar (a delete answered No keeps it shown: the form is cleared only
// once the row is gone, so a kept record never looks deleted); a new one's
// defaults.
TEST_F(LeituraNucleoProdutos, CadastroDeFornecedor) {
    Sql("UPDATE OR INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, FJ_FOR, EST_FOR) VALUES (900, 'ZZ LEITURA', 'J', 'ES')");
    const char* j = "Cadastro de Fornecedor";
    const auto mostrado = ConsultadoPorNome("ZZ LEITURA");
    RodaTabela(
        {
            {j, "", "{F8}", Efeito::Foco, "EdtNome", {}, 0, mostrado,
             [](ui::Form& f) { return Texto(f, "EdtNome") == "ZZ LEITURA" ? "" : "the supplier not shown"; }},
            {j, "", "{F9}", Efeito::Mensagem, "Confirma a Exclusão?", {}, ui::IDNO, mostrado,
             [this](ui::Form& f) {
                 if (Um("SELECT COUNT(*) FROM FORNECEDOR WHERE COD_FOR = 900") != "1") return std::string("deleted");
                 return Texto(f, "EdtNome") == "ZZ LEITURA" ? std::string() : std::string("the supplier cleared");
             }},
            {j, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 const std::string e = Texto(f, "ComboEst"), k = Texto(f, "ComboFJ");
                 return e == "ES" && k.rfind("J", 0) == 0 ? std::string() : "state " + e + ", kind " + k;
             }},
        },
        DoMenu("C002"));
}

// Cadastros > Grupo ICMS: the toolbar on a group chosen through Consultar (F8
// on the name), and a new group's defaults.
TEST_F(LeituraNucleoProdutos, GrupoDeIcms) {
    Sql("UPDATE OR INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ALIQUOTA_GRP, TIPO_GRP, ECF, ICMS_SERVICO_GRP) "
        "VALUES (900, 'ZZ LEITURA', 0, 'ISE', 'N', 'I')");
    const char* j = "Cadastro de Grupo de ICMS";
    Registro r{j, "CheckECF", "^Consulta de Grupo de ICMS", "Digite o Nome do Grupo"};
    r.busca = "ZZ LEITURA";
    r.primeiroAlterar = "EdtNome";
    auto linhas = LinhasDoRegistro(r);
    linhas.push_back({j, "", "", Efeito::Confere, "", {}, 0, {}, [](ui::Form& f) {
                          const std::string t = Texto(f, "ComboTipo"), s = Texto(f, "ComboICMSServico");
                          return t == "TRIBUTADA" && s == "ICMS" ? std::string() : "kind " + t + ", " + s;
                      }});
    RodaTabela(linhas, DoMenu("C005"));
}

// Cadastros > Empresa: the toolbar on a company chosen through Consultar, and
// "Config. EFD Pis Cofins" only while a company is typed.
TEST_F(LeituraNucleoProdutos, CadastroDeEmpresa) {
    Sql("UPDATE OR INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP, EST_EMP) VALUES (900, 'ZZ LEITURA', 'ES')");
    const char* j = "Cadastro de Empresa";
    Registro r{j, "EdtNome", "^Consulta de Empresa", "Preencha todos os campos obrigatórios! campo: Razão Social"};
    r.busca = "ZZ LEITURA";
    auto linhas = LinhasDoRegistro(r);
    linhas.push_back({j, "", "", Efeito::Confere, "", {}, 0, {},
                      [](ui::Form& f) { return Ligado("BConfigEFD", true)(f) + (Texto(f, "ComboEst") == "ES" ? "" : " not ES"); }});
    linhas.push_back({j, "", "{F7}", Efeito::Confere, "", {}, 0, {}, Ligado("BConfigEFD", false)});
    RodaTabela(linhas, DoMenu("C1"));
}

// The stock locations and adjustment reasons: the toolbar on a record chosen
// through Consultar; a blank description and an empty reason refused.
TEST_F(LeituraNucleoProdutos, LocaisEMotivos) {
    Sql("UPDATE OR INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (900, 'ZZ LEITURA')");
    Sql("UPDATE OR INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (900, 'ZZ LEITURA', 'X')");
    const char* l = "Cadastro de Locais de Estoque";
    Registro locais{l, "EdtNome", "^Consulta de Locais de Estoque", "Digite o Nome da Classificação"};
    locais.busca = "ZZ LEITURA";
    auto linhas = LinhasDoRegistro(locais);
    linhas.push_back({l, "EdtNome", "   {F6}", Efeito::Mensagem, "Digite o Nome da Classificação"});
    RodaTabela(linhas, DoMenu("LocaisdeEstoque2"));
    const char* m = "Cadastro de Motivo de Acerto de Estoque";
    Registro motivos{m, "EdtNome", "^Consulta de Motivo de Acerto", "Digite o Nome do Motivo"};
    motivos.busca = "ZZ LEITURA";
    linhas = LinhasDoRegistro(motivos);
    // A reason stored with anything but "E" shows as "SAÍDA".
    linhas.push_back({m, "", "{F7}{F2}", Efeito::Valor, "SAÍDA", "ComboMotivo", 0, EscolheNaConsulta("ZZ LEITURA")});
    RodaTabela(linhas, DoMenu("C012"));
}

// Gera Arquivos Balança without a model chosen; the scale sectors' toolbar
// on a sector chosen through Consultar.
TEST_F(LeituraNucleoProdutos, BalancaESetores) {
    RodaTabela({{"Gera Arquivos Balança", "", "", Efeito::Mensagem, "Selecione o tipo de balança", {}, 0,
                 [](ui::Form& f) { dynamic_cast<ui::ComboBox&>(Controle(f, "ComboBalanca")).SetItemIndex(-1); }, {},
                 "BtnOK"}},
               DoMenu("P002"));
    Sql("UPDATE OR INSERT INTO SETOR_BALANCA (COD_SET, NOME_SET) VALUES (900, 'ZZ LEITURA')");
    Registro r{"Cadastro de Setor de Balança", "EdtNome", "^Consulta de Setores de Balança", "Digite o Nome do Setor"};
    r.busca = "ZZ LEITURA";
    RodaTabela(LinhasDoRegistro(r), DoMenu("C020"));
}

// Cadastros > Produto > Embalagem: the toolbar on a package chosen through
// Consultar (F8 on the description); the product code's digits.
TEST_F(LeituraNucleoProdutos, CadastroDeEmbalagem) {
    Sql("UPDATE OR INSERT INTO PRODUTO_EMBALAGENS (CODIGO, DESCRICAO, COD_PRO, QUANT, CODIGO_BARRA) "
        "VALUES (900, 'ZZ LEITURA', 2701, 2, '99000000000090')");
    const char* j = "Cadastro de Embalagens";
    Registro r{j, "EdtCodBarra", "^Consulta de Embalagens", "Digite a Descrição da Embalagem"};
    r.busca = "ZZ LEITURA";
    r.primeiroAlterar = "EdtNome";
    auto linhas = LinhasDoRegistro(r);
    linhas.push_back({j, "EdtCodPro", "a1b", Efeito::Valor, "1", "EdtCodPro"});
    RodaTabela(linhas, DoMenu("C236"));
}

// Utilitários > Recálculo Estoque: it opens on the location; the digits; Sair
// with an unknown location closes without a word; the run to its end.
TEST_F(LeituraNucleoProdutos, RecalculoDeEstoque) {
    const char* j = "Recálculo de Estoque";
    RodaTabela(
        {
            {j, "", "", Efeito::Foco, "EdtCodLocal"},
            {j, "EdtCodLocal", "a1b", Efeito::Valor, "1", "EdtCodLocal"},
            {j, "EdtCodSetor", "a1b", Efeito::Valor, "1", "EdtCodSetor"},
            {j, "EdtCodLocal", "99", Efeito::Fecha, "", {}, 0, {}, {}, "BtnSair"},
            {j, "EdtCodLocal", "{Esc}", Efeito::Fecha, ""},
            {j, "EdtCodLocal", "{Alt+o}", Efeito::Mensagem, "Processo concluído", {}, ui::IDYES,
             Depois(Poe("EdtCodLocal", "1"), Poe("EdtCodSetor", "1"))},
        },
        DoMenu("P001"));
}

// The price list's composition (F9): a component saved, "&Excluir" asks and
// removes it; a component already there is refused; an unknown one named.
TEST_F(LeituraNucleoProdutos, ComposicaoDoProduto) {
    const auto aberta = NaListaDePrecos("{F9}");
    const char* j = "Produtos Composição";
    const auto componente = [this](ui::Form& f) {
        Sql("DELETE FROM PRODUTOS_COMPOSICAO WHERE COD_PRO = 2704");
        Focus(Controle(f, "EdtCodPro"));
        Teclas("2701{Tab}2{Alt+g}")(f);
    };
    const auto componentes = [this](std::string n) {
        return [this, n](ui::Form&) {
            const std::string v = Um("SELECT COUNT(*) FROM PRODUTOS_COMPOSICAO WHERE COD_PRO = 2704");
            return v == n ? std::string() : "components: " + v;
        };
    };
    RodaTabela(
        {
            {j, "", "{Alt+e}", Efeito::Mensagem, "Confirma a Exclusão do Produto?", {}, ui::IDYES, componente,
             componentes("0")},
            {j, "EdtCodPro", "2701{Tab}2{Alt+g}", Efeito::Mensagem, "Erro ao gravar o Produto \nVerifique se está gravado",
             {}, 0, componente, componentes("1")},
            {j, "EdtCodPro", "9999{Tab}", Efeito::Mensagem, "Produto não Cadastrado"},
            {j, "EdtCodPro", "a1b", Efeito::Valor, "1", "EdtCodPro"},
        },
        aberta);
}

// Cadastros > Produto > Promoção: the dates' refusals, the list's buttons,
// "&Cancelar" and a declined confirmation.
TEST_F(LeituraNucleoProdutos, CadastroDePromocao) {
    Sql("UPDATE OR INSERT INTO PROMOCOES (COD_PROMOCAO, COD_PRO, DATA_INICIO, DATA_TERMINO, VALOR_PROMOCAO, COD_EMP, "
        "TIPO_PROMOCAO) VALUES (900, 2702, CURRENT_DATE, CURRENT_DATE + 5, 3, NULL, 1)");
    const char* j = "Cadastro de Preços Promocionais";
    const auto data = [](int dias) { return platform::sys::DateToStr(platform::sys::Date() + dias); };
    const auto periodo = [&](int ini, int fim) {
        return Depois(Poe("EdtInicio", data(ini)), Depois(Poe("EdtTermino", data(fim)), Teclas("2702{Tab}")));
    };
    const auto foco = [](std::string nome) {
        return [nome](ui::Form&) { return ui::testing::NomeDoFoco() == nome ? "" : "the focus on " + nome; };
    };
    RodaTabela(
        {
            // A date that is no date, in either field: the focus on the start.
            {j, "EdtInicio", "{Home}31022027{Tab}", Efeito::Mensagem, "Data Inválida", {}, 0, {}, foco("EdtInicio")},
            {j, "EdtTermino", "{Home}31022027{Tab}", Efeito::Mensagem, "Data Inválida", {}, 0, {}, foco("EdtInicio")},
            // The end before the start, the end before today; the end on the start accepted.
            {j, "EdtPromocao", "3,50{Tab}", Efeito::Mensagem, "O término tem que ser maior que o início", {}, 0,
             periodo(2, 1), foco("EdtInicio")},
            {j, "EdtPromocao", "3,50{Tab}", Efeito::Mensagem, "O término tem que ser maior ou igual hoje", {}, 0,
             periodo(-3, -1), foco("EdtInicio")},
            // Declined: nothing saved, the fields kept for another try.
            {j, "EdtPromocao", "3,50{Tab}", Efeito::Mensagem, "Confirma a Promoção?", {}, ui::IDNO, periodo(0, 0),
             [this](ui::Form& f) {
                 if (Um("SELECT COUNT(*) FROM PROMOCOES") != "1") return std::string("a promotion saved");
                 return Texto(f, "EdtCodProd") == "2702" ? std::string() : "the product cleared";
             }},
            // "&Cancelar" clears the product and the price, the focus on the product.
            {j, "EdtCodEmp", "{Alt+c}", Efeito::Foco, "EdtCodProd", {}, 0, Teclas("2702{Tab}"),
             [](ui::Form& f) { return Texto(f, "EdtNomeProd").empty() ? "" : "the product's name kept"; }},
            // The list: its product filter refused when unknown; "Alterar Promoção" and "Apagar Promoção".
            {j, "EdtCodProd1", "9999{Tab}", Efeito::Mensagem, "Produto não Cadastrado"},
            {j, "", "", Efeito::Foco, "EdtCodProd", {}, 0, {},
             [](ui::Form& f) { return Texto(f, "cod_promocao") == "900" ? "" : "the promotion 900 not shown"; },
             "BtnAltera"},
            {j, "", "", Efeito::Mensagem, "Confirma a Exclusão da Promoção?", {}, ui::IDNO, {},
             [this](ui::Form&) { return Um("SELECT COUNT(*) FROM PROMOCOES") == "1" ? "" : "deleted on No"; },
             "BtnDelete"},
        },
        DoMenu("C031"));
}

// Cadastros > Produto > Produto: a product chosen by Consultar is shown to
// alter; Excluir asks, Replicar copies it; ST without its MVA is refused.
TEST_F(LeituraNucleoProdutos, CadastroDeProduto) {
    const char* j = "Cadastro de Produto";
    const auto mostrado = ConsultadoPorNome("AGUA");
    const auto novo = [](ui::Form& f) {
        Teclas("{F7}{F5}")(f);
        for (const char* n : {"EdtNome", "EdtDescCupom"}) Campo(f, n).SetText("FEIJAO CARIOCA");
        dynamic_cast<common::TCurrencyEdit&>(Controle(f, "EdtValor")).SetValue(7);
    };
    RodaTabela(
        {
            // Shown to alter: Gravar, Excluir and Replicar on.
            {j, "", "", Efeito::Confere, "", {}, 0, mostrado,
             [](ui::Form& f) {
                 return Ligado("BtnGravar", true)(f) + Ligado("BtnExcluir", true)(f) +
                        Ligado("btnNovoEdit", true)(f);
             }},
            {j, "", "{F9}", Efeito::Mensagem, "Confirma a Exclusão?", {}, ui::IDNO, mostrado,
             [this](ui::Form&) {
                 return Um("SELECT COUNT(*) FROM PRODUTO WHERE COD_PRO = 2704") == "1" ? "" : "deleted on No";
             }},
            {j, "", "", Efeito::Confere, "", {}, 0, mostrado,
             [](ui::Form& f) {
                 const std::string nome = Texto(f, "EdtNome");
                 if (nome.size() < 2 || nome.substr(nome.size() - 2) != " R") return "the name \"" + nome + "\"";
                 return Texto(f, "cod_pro").empty() && Texto(f, "EdtCodBarra").empty() ? std::string()
                                                                                       : std::string("code or barcode kept");
             },
             "Replicar"},
            // "ST" ticked with no MVA: refused on saving, the focus on the MVA.
            {j, "", "{F6}", Efeito::Mensagem, "Parâmetro ST está marcado, é necessário digitar valor de MVA", {}, 0,
             Depois(novo, [](ui::Form&) {
                 ui::automation::Click("Fiscal");
                 ui::automation::Click("CheckSTContEst");
             }),
             [this](ui::Form&) {
                 if (ui::testing::NomeDoFoco() != "EdtVrAgregContEst") return "the focus on " + ui::testing::NomeDoFoco();
                 return Um("SELECT COUNT(*) FROM PRODUTO WHERE NOME_PRO = 'FEIJAO CARIOCA'") == "0" ? std::string()
                                                                                                 : std::string("saved");
             }},
        },
        DoMenu("C007"));
}

// The groups and subgroups a section's save opens: Enter, the digits, the
// subgroup's empty name and both delete questions.
TEST_F(LeituraNucleoProdutos, GruposESubGruposDaSecao) {
    const char* j = "Grupo/subGrupo da Seção";
    int secoes = 0;
    const auto aberta = DeOutra(DoMenu("C006"), [&secoes](ui::Form& f) {
        Teclas("{Tab}acougue " + std::to_string(++secoes) + "{F6}")(f);
    });
    // A group (and under it a subgroup) saved, as the clerk does with the buttons.
    const auto grupo = [](ui::Form& f) {
        Campo(f, "EdtNomeGrupo").SetText("BOVINOS");
        Controle(f, "BtnGravaGrupo").Click();
    };
    const auto subgrupo = Depois(grupo, [](ui::Form& f) {
        Campo(f, "EdtNomeSubGrupo").SetText("CORTES");
        Controle(f, "Button1").Click();
    });
    RodaTabela(
        {
            {j, "EdtCodGrupo", "{Enter}", Efeito::Foco, "EdtNomeGrupo"},
            {j, "EdtCodSubGrupo", "{Enter}", Efeito::Foco, "EdtNomeSubGrupo"},
            {j, "EdtCodGrupo", "a7b", Efeito::Valor, "7", "EdtCodGrupo"},
            {j, "EdtCodSubGrupo", "a7b", Efeito::Valor, "7", "EdtCodSubGrupo"},
            {j, "", "", Efeito::Mensagem, "Digite o nome do subgrupo", {}, 0, grupo, {}, "Button1"},
            {j, "", "", Efeito::Mensagem, "Confirma a Exclusão do Grupo?", {}, ui::IDNO, grupo, {}, "BtnExcluiGrupo"},
            {j, "", "", Efeito::Mensagem, "Confirma a Exclusão do SubGrupo?", {}, ui::IDNO, subgrupo, {}, "Button2"},
            {j, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 const std::string t = dynamic_cast<ui::StatusBar&>(Controle(f, "StatusBar1")).SimpleText();
                 return t == "Duplo Clique para Alterar" ? "" : "the status line \"" + t + "\"";
             }},
        },
        aberta);
}

// The seven product-related registers' toolbar keys, with a record chosen
// through Consultar: F8 back on the field a new record starts on, F9 asked.
TEST_F(LeituraNucleoProdutos, CadastrosDeProdutoComRegistro) {
    // A record of each that nothing names (a record in use is refused before the question).
    for (const char* sql :
         {"UPDATE OR INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (900, 'ZZ LEITURA')",
          "UPDATE OR INSERT INTO RECEITAS (COD_RECEITA, INGREDIENTES) VALUES (900, 'ZZ LEITURA')",
          "UPDATE OR INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (900, 'ZZLEIT')",
          "UPDATE OR INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU) VALUES (900, 'ZZ LEITURA', 1)",
          "UPDATE OR INSERT INTO FUNCIONARIO (COD_FUN, DATA_ADM_FUN, NOME_FUN) VALUES (900, CURRENT_DATE, 'ZZ LEITURA')",
          "UPDATE OR INSERT INTO TIPO_PRODUTO (CODIGO, DESCRICAO, SERVICO) VALUES (900, 'ZZ LEITURA', 'N')",
          "UPDATE OR INSERT INTO MODELOS (CODIGO, DESCRICAO) VALUES (900, 'ZZ LEITURA')"})
        Sql(sql);
    struct Caso {
        const char *item, *janela, *inicio, *falta, *consulta, *busca;
    } casos[] = {
        {"C004", "Cadastro de Fabricante", "EdtNome", "Digite a Descrição", "^Consulta de Fabricante", "ZZ LEITURA"},
        {"C034", "Cadastro de Receitas", "MemoIngredientes", "Digite a Receita", "^Consulta de Receitas", "ZZ LEITURA"},
        {"C027", "Cadastro de Unidade de Medida", "EdtNome", "Digite o Nome da Unidade", "^Consulta Unidade de Medida",
         "ZZLEIT"},
        {"SetoresdeEstoque1", "Cadastro de Setores de Estoque", "EdtNome", "Digite o Nome da Classificação",
         "^Consulta de Setores de Estoque", "ZZ LEITURA"},
        {"C014", "Cadastro de Funcionário", "EdtDataAdm", "Digite o Nome do Funcionário", "^Consulta de Funcionário",
         "ZZ LEITURA"},
        {"C035", "Cadastro de Tipo de Produto", "EdtNome", "Digite a Descrição", "^Consulta de Tipo de Produto",
         "ZZ LEITURA"},
        {"C029", "Cadastro de Modelo", "EdtNome", "Digite o Nome do Modelo", "^Consulta de Modelo", "ZZ LEITURA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        Registro r{c.janela, c.inicio, c.consulta, c.falta};
        r.busca = c.busca;
        RodaTabela(LinhasDoRegistro(r), DoMenu(c.item));
    }
}

// Utilitários > Usuário: the codes refused, a company linked twice, the
// unlink's question, the mail page's port preset and its test's first check.
TEST_F(LeituraNucleoProdutos, CadastroDeUsuario) {
    const char* u = "Cadastro de Usuário";
    int usuarios = 0;
    const auto salvo = [&usuarios](ui::Form& f) {  // a new user saved: its companies' panel opens
        Campo(f, "EdtNome").SetText("LEITOR" + std::to_string(++usuarios));
        Campo(f, "Cod_grupo").SetText("1");
        Teclas("{F6}")(f);
    };
    const auto ligada = Depois(salvo, Teclas("1{Alt+g}"));  // company 1 linked
    const auto email = [](ui::Form&) { ui::automation::Click("Email"); };
    RodaTabela(
        {
            {u, "Cod_grupo", "99{Tab}", Efeito::Mensagem, "Grupo de Usuário não Cadastrado"},
            {u, "Cod_grupo", "{Tab}", Efeito::Mensagem, "Grupo de Usuário não Cadastrado"},
            {u, "cod_emp", "99{Tab}", Efeito::Mensagem, "Empresa não Cadastrada", {}, 0, salvo},
            {u, "cod_emp", "1{Alt+g}", Efeito::Mensagem, "erro ao gravar a empresa/usuário\rVerifique se já foi gravado",
             {}, 0, ligada,
             [this, &usuarios](ui::Form&) {
                 const std::string n = Um("SELECT COUNT(*) FROM EMPRESA_USUARIO E JOIN USUARIO U ON U.COD_USU = E.COD_USU "
                                          "WHERE U.NOME_USU = 'LEITOR" + std::to_string(usuarios) + "'");
                 return n == "1" ? std::string() : "links: " + n;
             }},
            {u, "cod_emp", "{Alt+e}", Efeito::Mensagem, "Confirma a Exclusão?", {}, ui::IDNO, ligada},
            {u, "edtEmail", "caixa@loja.com.br{Tab}", Efeito::Valor, "587", "edtPorta", 0,
             Depois(email, Poe("edtPorta", "25"))},
            {u, "edtPorta", "a2b", Efeito::Valor, "2", "edtPorta", 0, email},
            {u, "", "", Efeito::Mensagem, "Campo Email não pode ser vazio!", {}, 0, email, {}, "btnTeste"},
        },
        DoMenu("B003"));
}

// Definição de Acesso: a function granted and revoked for a group that is no
// super group; Sair with an unknown code closes without a word.
TEST_F(LeituraNucleoProdutos, DefinicaoDeAcesso) {
    Sql("UPDATE OR INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (900, 'LEITURA', 'N')");
    const char* a = "Definição de Acesso aos Grupos de Usuário";
    const auto concedidas = [this](std::string n) {
        return [this, n](ui::Form&) {
            const std::string v = Um("SELECT COUNT(*) FROM FUNCOES_GRUPO_USUARIO WHERE COD_GRUPO = 900");
            return v == n ? std::string() : "grants: " + v;
        };
    };
    RodaTabela(
        {
            {a, "Cod_grupo", "900{Tab}{Enter}{Alt+g}", Efeito::Confere, "", {}, 0, {}, concedidas("1")},
            {a, "Cod_grupo", "900{Tab}{Enter}{Alt+e}", Efeito::Confere, "", {}, 0, {}, concedidas("0")},
            {a, "Cod_grupo", "99", Efeito::Fecha, "", {}, 0, {}, {}, "BtnSair"},
        },
        DoMenu("B004"));
}

// Cadastro Mensagens Caixa: "Excluir" removes the current message at once,
// without a question; with the list empty it does nothing.
TEST_F(LeituraNucleoProdutos, MensagensDoCaixa) {
    const char* j = "Cadastro Mensagens Caixa";
    const auto quantas = [this](std::string n) {
        return [this, n](ui::Form&) {
            const std::string v = Um("SELECT COUNT(*) FROM MENSAGENS");
            return v == n ? std::string() : "messages: " + v;
        };
    };
    Sql("DELETE FROM MENSAGENS");
    RodaTabela({{j, "", "", Efeito::Confere, "", {}, 0, {}, quantas("0"), "sSpeedButton2"},
                {j, "", "", Efeito::Confere, "", {}, 0,
                 [](ui::Form& f) {
                     Campo(f, "Edit1").SetText("OFERTA DO DIA");
                     Controle(f, "sSpeedButton1").Click();
                 },
                 quantas("0"), "sSpeedButton2"}},
               DoMenu("C1023"));
}

// Utilitários > Configurações: the coded fields the builders' table left, the
// digits-only fields, the boxes that switch others, the default paths'
// question and "&Cancelar".
TEST_F(LeituraNucleoProdutos, Configuracoes) {
    const char* j = "Configurações";
    std::vector<LinhaTecla> linhas = {
        {j, "EdtCodTVPrazo", "{Ctrl+A}99{Tab}", Efeito::Mensagem, "Tipo de Venda não Cadastrado"},
        {j, "EdtCodLocalOrigem", "{Ctrl+A}99{Tab}", Efeito::Mensagem, "Local de Estoque não Cadastrado"},
        {j, "EdtCodLocalDestino", "{Ctrl+A}99{Tab}", Efeito::Mensagem, "Local de Estoque não Cadastrado"},
        {j, "edtRest_codpro", "{Ctrl+A}99999{Tab}", Efeito::Mensagem, "Serviço não encontrado não Cadastrado", {}, 0,
         [](ui::Form& f) {  // the service is asked only with the waiters' commission ticked
             auto& b = dynamic_cast<ui::CheckBox&>(Controle(f, "chkRest_comissao"));
             common::MostraPaginasDe(&b);
             if (!b.Checked()) {
                 Focus(b);
                 PressKey(ui::VK_SPACE);
             }
         }},
        {j, "edtCodCedente", "{Ctrl+A}999{Tab}", Efeito::Valor, "Cedente Não Encontrado", "edtDescricaoCedente"},
        {j, "", "", Efeito::Mensagem, "Deseja carregar o caminho padrão?", {}, ui::IDNO,
         [](ui::Form& f) { common::MostraPaginasDe(&Controle(f, "sBitBtn1")); }, {}, "sBitBtn1"},
        {j, "", "{Alt+c}", Efeito::Fecha, ""},
    };
    for (const char* campo : {"cod_cli", "EdtCodTPV", "EdtCodTVPrazo", "EdtcodCob", "cod_doc", "EdtCodLocal",
                              "EdtCarencia", "EdtNegativo", "EdtAtrazoMaximo", "EdtNumNFInicial"})
        linhas.push_back({j, campo, "{Ctrl+A}a7b", Efeito::Valor, "7", campo});
    // Each box and what it switches: ticked by a click, the other control enabled; again, disabled.
    struct Caixa {
        const char *caixa, *controlado;
    } caixas[] = {{"CheckRecibo", "CheckRecECF"},
                  {"edtChkPiscar", "pnTouch"},
                  {"chkRest_comissao", "pnlRestComissoes"},
                  {"ChkUsarSenhaConf", "EdtSenhaConf"}};
    for (const auto& c : caixas)
        linhas.push_back({j, "", "", Efeito::Confere, "", {}, 0,
                          [caixa = std::string(c.caixa)](ui::Form& f) {
                              auto& b = dynamic_cast<ui::CheckBox&>(Controle(f, caixa));
                              if (b.Checked()) b.SetChecked(false);
                              common::MostraPaginasDe(&b);
                              Focus(b);
                              PressKey(ui::VK_SPACE);
                          },
                          Ligado(c.controlado, true)});
    RodaTabela(linhas, DoMenu("B005"));
}

// Registro de Produção: the saved header's Alterar and Excluir, the line
// buttons' refusals, the lookups' refusals and the location's digits.
TEST_F(LeituraNucleoProdutos, RegistroDeProducao) {
    const char* j = "Registro de Produção";
    const auto salvo = Teclas("{Tab}1{F6}");  // a header saved on location 1: the lines open
    RodaTabela(
        {
            // F8 on a saved record: only the date can change.
            {j, "", "{F8}", Efeito::Foco, "EdtData", {}, 0, salvo, Ligado("EdtCodLocal", false)},
            // F9 asks before deleting (answered No: the record stays).
            {j, "", "{F9}", Efeito::Mensagem, "Confirma a Exclusão do Registro?", {}, ui::IDNO, salvo},
            // The line's "&Grava" without a product, and with a zero quantity.
            {j, "", "{Alt+g}", Efeito::Mensagem, "Digite o código do produto", {}, 0, salvo},
            {j, "EdtQuant", "0{Alt+g}", Efeito::Mensagem, "Digite a quantidade", {}, 0,
             Depois(salvo, Teclas("2702{Tab}"))},
            // An unknown product and an unknown location.
            {j, "EdtCodPro", "99999{Tab}", Efeito::Mensagem, "Produto não Cadastrado", {}, 0, salvo},
            {j, "EdtCodLocal", "999{Tab}", Efeito::Mensagem, "Local de Estoque não Cadastrado"},
            // The location takes digits only.
            {j, "EdtCodLocal", "a1b", Efeito::Valor, "1", "EdtCodLocal"},
            // Enter moves on in the line: the product found, the quantity.
            {j, "EdtCodPro", "2702{Enter}", Efeito::Foco, "EdtQuant", {}, 0, salvo},
            // A line saved, then "&Exclui" asks first.
            {j, "EdtCodPro", "2702{Tab}{Alt+g}{Alt+e}", Efeito::Mensagem, "Confirma a Exclusão do Item?", {}, ui::IDNO,
             salvo},
            // The lines' grid names its product column as the window's design.
            {j, "", "", Efeito::Confere, "", {}, 0, {}, Coluna("DBGrid1", "DESCRIÇÃO DO PRODUTO")},
        },
        DoMenu("RegistrodeProduo1"));
}

// Transf.Entre Locais de Estoque: the saved transfer's delete question, the
// locations' and the line's refusals, the stocks shown for the product found.
TEST_F(LeituraNucleoProdutos, TransferenciaEntreLocais) {
    Sql("UPDATE OR INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (2, 'DEPOSITO')");
    const char* j = "Transferência entre Locais de Estoque";
    auto caixas = std::make_shared<std::size_t>(0);
    const auto salva = [](ui::Form& f) {
        Focus(Controle(f, "EdtCodOrigem"));
        Teclas("{End}{Bs}{Bs}1{Tab}{Tab}{End}{Bs}{Bs}2{F6}")(f);
    };
    const auto foco = [](std::string nome) {
        return [nome](ui::Form&) { return ui::testing::NomeDoFoco() == nome ? "" : "the focus on " + nome; };
    };
    RodaTabela(
        {
            {j, "", "{F9}", Efeito::Mensagem, "Confirma a Exclusão do Lançamento?", {}, ui::IDNO, salva},
            {j, "EdtCodOrigem", "{End}{Bs}{Bs}99{Tab}", Efeito::Mensagem, "Local de Estoque não Cadastrado", {}, 0, {},
             foco("EdtCodOrigem")},
            {j, "EdtCodDestino", "{End}{Bs}{Bs}99{Tab}", Efeito::Mensagem, "Local de Estoque não Cadastrado", {}, 0, {},
             foco("EdtCodDestino")},
            {j, "EdtCodOrigem", "{End}{Bs}{Bs}a1b", Efeito::Valor, "1", "EdtCodOrigem"},
            // "&Grava" without a product only goes back to it; a zero quantity is refused.
            {j, "", "{Alt+g}", Efeito::Foco, "EdtCodPro", {}, 0, Depois(salva, [this, caixas](ui::Form&) {
                 *caixas = Messages().Shown().size();
             }),
             [this, caixas](ui::Form&) {
                 return Messages().Shown().size() == *caixas ? "" : "a box: " + Messages().Last().text;
             }},
            {j, "EdtQuant", "0{Alt+g}", Efeito::Mensagem, "Digite a quantidade", {}, 0, Depois(salva, Teclas("2701{Tab}")),
             foco("EdtQuant")},
            {j, "EdtCodPro", "9999{Tab}", Efeito::Mensagem, "Produto não Cadastrado", {}, 0, salva, foco("EdtCodPro")},
            // A product found: the quantity next, each location's stock shown.
            {j, "EdtCodPro", "2701{Tab}", Efeito::Foco, "EdtQuant", {}, 0, salva,
             [](ui::Form& f) {
                 return Texto(f, "EdtEstoqueOrigem").empty() || Texto(f, "EdtEstoqueDestino").empty()
                            ? std::string("the stocks not shown")
                            : std::string();
             }},
        },
        DoMenu("ransfEntreLocaisdeEstoque1"));
}

// Acerto de Estoque: the saved adjustment's Alterar (only the date and the
// note open) and Excluir question; the location refused; a zero quantity.
TEST_F(LeituraNucleoProdutos, AcertoDeEstoque) {
    Sql("UPDATE OR INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (1, 'INVENTARIO', 'E')");
    const char* j = "Acerto de Estoque";
    const auto salvo = Teclas("{Tab}1{Tab}1{F6}");
    RodaTabela(
        {
            {j, "", "{F8}", Efeito::Foco, "EdtData", {}, 0, salvo,
             [](ui::Form& f) {
                 return Ligado("EdtCodMot", false)(f) + Ligado("EdtCodLocal", false)(f) + Ligado("MemoOBS", true)(f);
             }},
            {j, "", "{F9}", Efeito::Mensagem, "Confirma a Exclusão do Acerto?", {}, ui::IDNO, salvo},
            {j, "EdtCodLocal", "99{Tab}", Efeito::Mensagem, "Local de Estoque não Cadastrado"},
            {j, "EdtCodMot", "a1b", Efeito::Valor, "1", "EdtCodMot"},
            {j, "EdtQuant", "0{Alt+g}", Efeito::Mensagem, "Digite a quantidade", {}, 0, Depois(salvo, Teclas("2701{Tab}"))},
        },
        DoMenu("M012"));
}

// The stock documents' "&Exclui" right after two lines are saved: the grid
// stands on the last line, shown current, and the delete takes exactly it.
TEST_F(LeituraNucleoProdutos, ExcluiALinhaAtualDosDocumentosDeEstoque) {
    Sql("UPDATE OR INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (1, 'INVENTARIO', 'E')");
    Sql("UPDATE OR INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (2, 'DEPOSITO')");
    struct Caso {
        const char *item, *janela, *foco, *cabecalho;
    } casos[] = {
        {"RegistrodeProduo1", "Registro de Produção", "EdtData", "{Tab}1{F6}"},
        {"M012", "Acerto de Estoque", "EdtData", "{Tab}1{Tab}1{F6}"},
        {"ransfEntreLocaisdeEstoque1", "Transferência entre Locais de Estoque", "EdtCodOrigem",
         "{End}{Bs}{Bs}1{Tab}{Tab}{End}{Bs}{Bs}2{F6}"},
    };
    const auto umaLinha = [](ui::Form& f) -> std::string {
        auto& g = Grade(f, "DBGrid1");
        if (g.RowCount() != 1) return "one line left (" + std::to_string(g.RowCount()) + ")";
        return ui::testing::NomeDoFoco() == "EdtCodPro" ? "" : "the focus back on the product";
    };
    for (const auto& c : casos)
        RodaTabela({{c.janela, "", "{Alt+e}", Efeito::Mensagem, "Confirma a Exclusão do Item?", {}, ui::IDYES,
                     Depois([foco = std::string(c.foco)](ui::Form& f) { Focus(Controle(f, foco)); },
                            Teclas(std::string(c.cabecalho) + "2701{Tab}{Alt+g}2702{Tab}{Alt+g}")),
                     umaLinha}},
                   DoMenu(c.item));
}

// The price list's section move (F7): the codes' refusals and digits, "&OK"
// with nothing selected kept open, the question declined writing nothing,
// and a confirmation with the group empty leaving group and subgroup null.
TEST_F(LeituraNucleoProdutos, MoveDeSecao) {
    Sql("UPDATE OR INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (901, 'ZZ LEITURA')");
    Sql("UPDATE OR INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU) VALUES (901, 'ZZ LEITURA', 1)");
    const std::string antes = Um("SELECT COD_SEC FROM PRODUTO WHERE COD_PRO = 2704");
    const char* j = "Alterar Seção/Setor Estoque";
    const auto foco = [](std::string nome) {
        return [nome](ui::Form&) { return ui::testing::NomeDoFoco() == nome ? "" : "the focus on " + nome; };
    };
    const auto secao = [this](std::string esperado) {
        return [this, esperado](ui::Form&) {
            const std::string v = Um("SELECT COD_SEC FROM PRODUTO WHERE COD_PRO = 2704");
            return v == esperado ? std::string() : "section " + v;
        };
    };
    const auto codigos = Depois(Poe("EdtCodSec", "901"),
                                Depois(Poe("EdtCodGrupo", ""), Depois(Poe("EdtCodSub", ""), Poe("EdtCodSetor", "901"))));
    RodaTabela(
        {
            {j, "EdtCodSec", "{Home}{Shift+End}{Del}9999{Tab}", Efeito::Mensagem, "Seção não Cadastrada", {}, 0, {},
             foco("EdtCodSec")},
            {j, "EdtCodSetor", "{Home}{Shift+End}{Del}9999{Tab}", Efeito::Mensagem, "Setor não Cadastrado", {}, 0, {},
             foco("EdtCodSetor")},
            {j, "EdtCodGrupo", "{Home}{Shift+End}{Del}9999{Tab}", Efeito::Mensagem, "Grupo não Cadastrado", {}, 0,
             Poe("EdtCodSec", "901"),
             [](ui::Form& f) {
                 return ui::testing::NomeDoFoco() == "EdtCodGrupo" && Texto(f, "EdtCodGrupo").empty()
                            ? std::string()
                            : "the group kept or left: " + Texto(f, "EdtCodGrupo");
             }},
            {j, "EdtCodSec", "{Home}{Shift+End}{Del}a1b", Efeito::Valor, "1", "EdtCodSec"},
            {j, "EdtCodSetor", "{Home}{Shift+End}{Del}a1b", Efeito::Valor, "1", "EdtCodSetor"},
            {j, "", "{Alt+o}", Efeito::Mensagem, "Nenhum produto selecionado", {}, 0, codigos,
             [](ui::Form& f) { return f.Showing() ? "" : "the form closed"; }},
            {j, "", "{Alt+c}", Efeito::Fecha, ""},
        },
        DaListaDePrecos("{F7}"));
    RodaTabela({{j, "", "{Alt+o}", Efeito::Mensagem, "Confirma a Atualização da Seção?", {}, ui::IDNO, codigos,
                 [secao, antes](ui::Form& f) { return f.Showing() ? std::string("the form open") : secao(antes)(f); }}},
               DaListaDePrecos("{Ctrl+Space}{F7}"));
    RodaTabela({{j, "", "{Alt+o}", Efeito::Mensagem, "Confirma a Atualização da Seção?", {}, ui::IDYES, codigos,
                 [this, secao](ui::Form& f) {
                     const std::string r = secao("901")(f);
                     if (!r.empty()) return r;
                     const std::string g = Um("SELECT COALESCE(COD_GRUPO, -1) || '/' || COALESCE(SUB_GRUPO, -1) || '/' || "
                                              "CODIGO_SETOR_ESTOQUE FROM PRODUTO WHERE COD_PRO = 2704");
                     return g == "-1/-1/901" ? std::string() : "group/subgroup/sector " + g;
                 }}},
               DaListaDePrecos("{Ctrl+Space}{F7}"));
    Sql("UPDATE PRODUTO SET COD_SEC = " + (antes == "<null>" ? std::string("NULL") : antes) + " WHERE COD_PRO = 2704");
}

// The price list's last purchase and sale (F3): the buttons as each move
// leaves them, and the status text.
TEST_F(LeituraNucleoProdutos, UltimaCompraVenda) {
    const auto aberta = DaListaDePrecos("{F3}");
    const char* j = "Última Compra / Venda";
    const bool comCompras =
        Um("SELECT COUNT(*) FROM ITENS_ENTRADA WHERE COD_PRO = 2704 AND COD_EMP = " + std::to_string(Dm().sessao.CodEmp)) !=
        "0";
    const auto botoes = [](bool p, bool a, bool n, bool u) {
        return [=](ui::Form& f) {
            return Ligado("BtnPrimeiro", p)(f) + Ligado("BtnAnterior", a)(f) + Ligado("BtnProximo", n)(f) +
                   Ligado("BtnUltimo", u)(f);
        };
    };
    std::vector<LinhaTecla> linhas;
    if (comCompras) {
        linhas.push_back({j, "", "", Efeito::Confere, "", {}, 0, {}, botoes(true, true, false, false)});
        linhas.push_back({j, "", "", Efeito::Confere, "", {}, 0, {}, botoes(false, false, true, true), "BtnPrimeiro"});
        linhas.push_back({j, "", "", Efeito::Confere, "", {}, 0, {}, botoes(true, true, false, false), "BtnUltimo"});
    } else {
        linhas.push_back({j, "", "", Efeito::Confere, "", {}, 0, {}, botoes(false, false, false, false)});
    }
    linhas.push_back({j, "", "", Efeito::Confere, "", {}, 0, {}, [](ui::Form& f) -> std::string {
                          auto* sb = dynamic_cast<ui::StatusBar*>(ui::testing::ControleDe(f, "StatusBar1"));
                          if (!sb) return "no status bar";
                          const std::string t = sb->SimpleText().empty() ? sb->PanelText(0) : sb->SimpleText();
                          return t == "ESC p/sair" ? "" : "the status bar shows \"" + t + "\"";
                      }});
    RodaTabela(linhas, aberta);
}

// The price formation (Lucro Real): "&Gravar" asks first and stays open on
// No; the credit panel's "Gra&var" asks; the status bar's texts.
TEST_F(LeituraNucleoProdutos, FormacaoDePreco) {
    // Lucro Real for this test only.
    const std::shared_ptr<void> volta(nullptr, [tipo = std::exchange(Dm().sessao.TipoEmp, 1)](void*) {
        Dm().sessao.TipoEmp = tipo;
    });
    const auto aberta = DaListaDePrecos("{Enter}");
    const char* j = "Formação de Preço de Venda";
    const std::string custo = Um("SELECT CREDITO_ICMS FROM PRODUTO WHERE COD_PRO = 2704");
    RodaTabela(
        {
            {j, "", "{Alt+g}", Efeito::Mensagem, "Confirma a Atualização do Produto?", {}, ui::IDNO, {},
             [](ui::Form& f) { return f.Showing() ? "" : "closed on No"; }},
            {j, "", "{F4}{Alt+v}", Efeito::Mensagem, "Confirma a Atualização do Crédito de ICMS?", {}, ui::IDNO,
             [](ui::Form& f) { dynamic_cast<common::TCurrencyEdit&>(Controle(f, "EdtMargemLucro")).SetValue(20); },
             [this, custo](ui::Form&) {
                 return Um("SELECT CREDITO_ICMS FROM PRODUTO WHERE COD_PRO = 2704") == custo ? "" : "the credit stored";
             }},
            {j, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 auto& sb = dynamic_cast<ui::StatusBar&>(Controle(f, "StatusBar1"));
                 return sb.PanelText(0) == "ESC p/sair" && sb.PanelText(1) == "[F4] p/Alterar o Crédito de ICMS"
                            ? ""
                            : "the status bar";
             }},
            // The margin on the price: cost 10, margin 20 suggests 12,50.
            {j, "EdtMargemLucro", "{Enter}", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) {
                 dynamic_cast<common::TCurrencyEdit&>(Controle(f, "EdtCusto")).SetValue(10);
                 dynamic_cast<common::TCurrencyEdit&>(Controle(f, "EdtMargemLucro")).SetValue(20);
             },
             [](ui::Form& f) {
                 const double v = dynamic_cast<common::TCurrencyEdit&>(Controle(f, "EdtSugestao")).Value();
                 return v > 12.4999 && v < 12.5001 ? std::string() : "suggested " + std::to_string(v);
             }},
        },
        aberta);
}

// The product lookup's consigned stock: the product named above the lines,
// only the company's lines of customers registered, the columns in order.
TEST_F(LeituraNucleoProdutos, EstoqueConsignado) {
    const std::string emp = std::to_string(Dm().sessao.CodEmp), outra = std::to_string(Dm().sessao.CodEmp + 900);
    Sql("UPDATE OR INSERT INTO ESTOQUE_CONSIGNADO (COD, COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, COD_CLI, QUANT, COD_VENDA) "
        "VALUES (901, " + emp + ", 2704, 1, 1, 3, 1)");
    Sql("UPDATE OR INSERT INTO ESTOQUE_CONSIGNADO (COD, COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, COD_CLI, QUANT, COD_VENDA) "
        "VALUES (902, " + outra + ", 2704, 1, 1, 77, 1)");
    const auto aberta = DeOutra(DoMenu("C107"), [](ui::Form& f) {
        auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCons"));
        c.SetItemIndex(1);
        if (c.OnChange) c.OnChange(c);
        Poe("EdtCons", "")(f);
        Controle(f, "BtnOk").Click();
        ProcessEvents();
        Clica("Button1");  // ÁGUA, the first by name
    });
    RodaTabela(
        {{"Estoque Consignado", "", "", Efeito::Confere, "", {}, 0, {},
          [](ui::Form& f) -> std::string {
              if (Texto(f, "Produto") != "2704 - AGUA MINERAL 500ML") return "the label \"" + Texto(f, "Produto") + "\"";
              auto& g = Grade(f, "DBGrid1");
              const char* titulos[] = {" Cód. Cliente ", " Nome do Cliente", " Quantidade ", " Data da venda",
                                       " Telefone Residencial ", " Telefone celular "};
              if (g.Columns().size() != std::size(titulos)) return "columns: " + std::to_string(g.Columns().size());
              for (std::size_t i = 0; i < std::size(titulos); ++i)
                  if (g.Columns()[i].title != titulos[i]) return "column " + std::to_string(i) + " " + g.Columns()[i].title;
              bool tres = false;
              for (int r = 0; r < g.RowCount(); ++r) {
                  const std::string q = g.CellText(2, r);
                  if (q.rfind("77", 0) == 0) return std::string("another company's line listed");
                  tres = tres || q.rfind("3", 0) == 0;
              }
              return tres ? "" : "the company's line not listed";
          }}},
        aberta);
    Sql("DELETE FROM ESTOQUE_CONSIGNADO WHERE COD IN (901, 902)");
}

// The price list's tax change (F8): the ICMS panel's twelve inputs all
// required, the codes' refusals, the federal panel on its own, the exemption
// box and the questions.
TEST_F(LeituraNucleoProdutos, AlteracaoDeImpostos) {
    const char* j = "Alterar Grupo de ICMS";
    const std::string grp = Um("SELECT MIN(COD_GRP) FROM GRUPO_ICMS"), cfo = Um("SELECT MIN(COD_CFO) FROM CFOP");
    // All twelve filled but the outside final consumer's CST.
    const auto quase = [grp, cfo](ui::Form& f) {
        for (const char* l : {"ContEst", "ContFora", "CFEst", "CFFora"}) {
            Campo(f, std::string("EdtICMS") + l).SetText(grp);
            Campo(f, std::string("EdtCST") + l).SetText("000");
        }
        for (const char* c : {"EdtCFOPVEstCont", "EdtCFOPVForaCont", "EdtCFOPVEstCF", "EdtCFOPVForaCF"})
            Campo(f, c).SetText(cfo);
        Campo(f, "EdtCSTCFFora").SetText(" ");
    };
    const auto todos = Depois(quase, Poe("EdtCSTCFFora", "000"));
    const auto foco = [](std::string nome) {
        return [nome](ui::Form&) { return ui::testing::NomeDoFoco() == nome ? "" : "the focus on " + nome; };
    };
    const auto isento = [](ui::Form& f) {
        auto& b = dynamic_cast<ui::CheckBox&>(Controle(f, "CheckPisCofins"));
        if (b.Checked()) b.SetChecked(false);
        Focus(b);
        PressKey(ui::VK_SPACE);
    };
    RodaTabela(
        {
            {j, "", "", Efeito::Mensagem, "Verifique se os campos, tem que preencher todos", {}, 0, quase,
             foco("EdtICMSContEst"), "BtnOKGRP"},
            {j, "", "", Efeito::Mensagem, "Nenhum produto selecionado", {}, 0, todos, {}, "BtnOKGRP"},
            {j, "", "", Efeito::Mensagem, "Nenhum produto selecionado", {}, 0, {}, {}, "BtnOKImpostos"},
            {j, "EdtICMSCFFora", "9999{Tab}", Efeito::Mensagem, "Grupo de ICMS não Cadastrado", {}, 0, {},
             foco("EdtICMSCFFora")},
            {j, "EdtCFOPVForaCF", "9{Tab}", Efeito::Mensagem, "CFOP não Cadastrado", {}, 0, {}, foco("EdtCFOPVForaCF")},
            {j, "EdtICMSContEst", "a1b", Efeito::Valor, "1", "EdtICMSContEst"},
            {j, "", "", Efeito::Confere, "", {}, 0,
             Depois(Depois(Poe("EdtAliqPis", "1,65"), Poe("EdtAliqCofins", "7,60")), isento),
             [](ui::Form& f) {
                 return Ligado("EdtAliqPis", false)(f) + Ligado("EdtAliqCofins", false)(f) +
                        (Texto(f, "EdtAliqPis") == "0,00" || Texto(f, "EdtAliqPis").empty() ? "" : " PIS kept");
             }},
            {j, "CheckPisCofins", " ", Efeito::Foco, "EdtAliqPis", {}, 0, isento, Ligado("EdtAliqCofins", true)},
            {j, "", "", Efeito::Fecha, "", {}, 0, {}, {}, "BtnCancelarImpostos"},
            {j, "", "", Efeito::Fecha, "", {}, 0, {}, {}, "BtnCancelarGRP"},
        },
        DaListaDePrecos("{F8}"));
    // Selected: the ICMS question declined writes nothing; the federal panel
    // confirmed with the exemption writes 0, 0 and "S" and stays open.
    const std::string icms = Um("SELECT CST_CF_FORA FROM PRODUTO WHERE COD_PRO = 2704");
    RodaTabela(
        {
            {j, "", "", Efeito::Mensagem, "Confirma a Atualização do Grupo de ICMS?", {}, ui::IDNO, todos,
             [this, icms](ui::Form&) {
                 return Um("SELECT CST_CF_FORA FROM PRODUTO WHERE COD_PRO = 2704") == icms ? "" : "written on No";
             },
             "BtnOKGRP"},
            {j, "", "", Efeito::Mensagem, "Confirma a Atualização dos Impostos?", {}, ui::IDYES, isento,
             [this](ui::Form& f) {
                 if (!f.Showing()) return std::string("the form closed");
                 const std::string v = Um("SELECT ALIQUOTA_PIS || '/' || ALIQUOTA_COFINS || '/' || ISENTO_PIS_COFINS_PRO "
                                          "FROM PRODUTO WHERE COD_PRO = 2704");
                 return v.rfind("0", 0) == 0 && v.find("/0") != std::string::npos && v.back() == 'S' ? std::string()
                                                                                                      : "written " + v;
             },
             "BtnOKImpostos"},
        },
        DaListaDePrecos("{Ctrl+Space}{F8}"));
    Sql("UPDATE PRODUTO SET ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6, ISENTO_PIS_COFINS_PRO = 'N' WHERE COD_PRO = 2704");
}

// The product reports' "all" boxes: ticked again, the code and its name are
// cleared and out of reach; and whether leaving an empty code looks it up.
TEST_F(LeituraNucleoProdutos, CaixasTodosDosRelatorios) {
    struct Caso {
        const char *item, *janela, *caixa, *codigo, *nome, *depois;
        const char* vazio;  // the message of an empty code left ("" = none)
    } casos[] = {
        {"R101", "Relatório de Entradas", "CheckFor", "EdtCodFor", "EdtNomeFor", "{Tab}", "Fornecedor não Cadastrado"},
        {"R114", "Relatório de Produtos Vendidos", "CheckTipo", "EdtCod", "EdtNome", "{Tab}", "Seção não Cadastrada"},
        {"R116", "Relatório de Balanço de Compra e Venda por Produto", "Check", "EdtCod", "EdtNome", "{Tab}",
         "Seção não Cadastrada"},
        {"R022", "Relatório de Margem de Lucro", "Check", "EdtCodIni", "EdtNomeIni", "{Tab}", ""},
        {"R113", "Rel. de Prod. Abaixo do Mínimo", "CheckSecao", "EdtCodSec", "EdtNomeSec", "{Tab}", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        const std::string caixa = c.caixa, codigo = c.codigo, nome = c.nome;
        const auto desmarca = [caixa](ui::Form&) { Clica(caixa); };
        std::vector<LinhaTecla> linhas = {
            {c.janela, "", "", Efeito::Confere, "", {}, 0,
             [caixa, codigo, nome](ui::Form& f) {
                 Clica(caixa);
                 Campo(f, codigo).SetText("1");
                 Campo(f, nome).SetText("X");
             },
             [codigo, nome](ui::Form& f) {
                 if (!Texto(f, codigo).empty() || !Texto(f, nome).empty()) return std::string("the code or name kept");
                 return Controle(f, codigo).CanFocus() ? std::string("the code still reachable") : std::string();
             },
             c.caixa},
        };
        if (*c.vazio)
            linhas.push_back({c.janela, c.codigo, c.depois, Efeito::Mensagem, c.vazio, {}, 0, desmarca});
        else
            linhas.push_back({c.janela, c.codigo, c.depois, Efeito::Confere, "", {}, 0, desmarca,
                              [](ui::Form& f) {
                                  return f.Showing() ? std::string() : std::string("closed");
                              }});
        RodaTabela(linhas, DoMenu(c.item));
    }
    // The other kind of the same code: the empty one named as that kind.
    const auto tipo = [](const char* radio, const char* caixa) {
        return Depois(Radio(radio, 1), [caixa](ui::Form&) { Clica(caixa); });
    };
    RodaTabela({{"Relatório de Produtos Vendidos", "EdtCod", "{Tab}", Efeito::Mensagem, "Fabricante não Cadastrado", {},
                 0, tipo("RdgTipo", "CheckTipo")}},
               DoMenu("R114"));
    RodaTabela({{"Relatório de Balanço de Compra e Venda por Produto", "EdtCod", "{Tab}", Efeito::Mensagem,
                 "Fornecedor não cadastrado", {}, 0, tipo("RDG", "Check")}},
               DoMenu("R116"));
}

// Relatorio do Inventário: as it opens, the search kind's label and mask,
// the start page's digits, the PIS/COFINS summary printed without the
// grouping question, a delete on an empty list only refreshing it.
TEST_F(LeituraNucleoProdutos, RelatorioDoInventario) {
    ComRelatorios();
    RodaTabela({{"Gerar Inventário", "", "", Efeito::Confere, "", {}, 0, {},
                 [this](ui::Form&) {
                     return Um("SELECT COUNT(*) FROM INVENTARIO_ESTOQUE") == "0" ? "no inventory made" : "";
                 },
                 "Button1"}},
               DoMenu("P009"));
    const char* r = "Relatorio do Inventário";
    const auto lista = [](ui::Form&) { Clica("BtnOK"); };
    const auto data = [](ui::Form& f) {
        auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCons"));
        c.SetItemIndex(1);
        if (c.OnChange) c.OnChange(c);
    };
    const auto marca = [](const char* caixa) {
        return [caixa](ui::Form& f) { dynamic_cast<ui::CheckBox&>(Controle(f, caixa)).SetChecked(true); };
    };
    auto caixas = std::make_shared<std::size_t>(0);
    RodaTabela(
        {
            {r, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 const std::string p = Texto(f, "EdtPagInicial"), t = Texto(f, "LTipo");
                 return p == "1" && t == "Código" ? std::string() : "start page " + p + ", kind " + t;
             }},
            {r, "", "", Efeito::Valor, "Data", "LTipo", 0, data},
            {r, "EdtPagInicial", "{Home}{Shift+End}{Del}a5b", Efeito::Valor, "5", "EdtPagInicial"},
            {r, "", "", Efeito::Confere, "", {}, 0,
             Depois(Depois(lista, marca("CheckResumoPisCofins")),
                    [this, caixas](ui::Form&) { *caixas = Messages().Shown().size(); }),
             [this, caixas](ui::Form& f) {
                 if (Messages().Shown().size() != *caixas) return "a box: " + Messages().Last().text;
                 return Relatorio("")(f);
             },
             "BtnImp"},
            {r, "", "", Efeito::Mensagem, "Agrupar por Grupo de ICMS?", {}, ui::IDYES,
             Depois(lista, marca("CheckPrecoVenda")), Relatorio(""), "BtnImp"},
            {r, "EdtCons", "99999", Efeito::Confere, "", {}, 0, {},
             [this](ui::Form& f) {
                 const std::string antes = Um("SELECT COUNT(*) FROM INVENTARIO_ESTOQUE");
                 Clica("BtnOK");
                 Clica("BtnExcluir");
                 if (Um("SELECT COUNT(*) FROM INVENTARIO_ESTOQUE") != antes) return std::string("deleted");
                 return Grade(f, "DBGrid1").RowCount() == 0 ? std::string() : std::string("rows listed");
             }},
        },
        DoMenu("R111"));
}

// Resumo estoque consignado: a line three days old and one without a date
// painted, one two days old not; the legend.
TEST_F(LeituraNucleoProdutos, ResumoDoConsignado) {
    const std::string emp = std::to_string(Dm().sessao.CodEmp);
    const auto linha = [&](int cod, const char* quant, const char* data) {
        Sql("UPDATE OR INSERT INTO ESTOQUE_CONSIGNADO (COD, COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, COD_CLI, QUANT, "
            "COD_VENDA, DATA) VALUES (" + std::to_string(cod) + ", " + emp + ", 2704, 1, 1, " + quant + ", 1, " + data + ")");
    };
    linha(911, "31", "CURRENT_DATE - 3");
    linha(912, "32", "CURRENT_DATE - 2");
    linha(913, "33", "NULL");
    RodaTabela({{"Resumo estoque consignado", "", "", Efeito::Confere, "", {}, 0, {},
                 [](ui::Form& f) -> std::string {
                     if (Texto(f, "LblLegenda") != "Consignados a mais de 2 dias.") return "the legend";
                     auto& g = Grade(f, "DBGrid1");
                     std::string falta;
                     int achadas = 0;
                     for (int r = 0; r < g.RowCount(); ++r) {
                         const std::string q = g.CellText(2, r);
                         const bool pintada = g.RowBackground(r).has_value();
                         for (auto [quant, deve] : {std::pair{"31", true}, {"32", false}, {"33", true}}) {
                             if (q.rfind(quant, 0) != 0) continue;
                             ++achadas;
                             if (pintada != deve) falta += std::string(" ") + quant + (deve ? " not painted" : " painted");
                         }
                     }
                     return achadas == 3 ? falta : "lines listed: " + std::to_string(achadas);
                 }}},
               DoMenu("R999"));
    Sql("DELETE FROM ESTOQUE_CONSIGNADO WHERE COD IN (911, 912, 913)");
}

// Relatório de Estoque: as it opens, the price boxes excluding each other,
// the codes' refusals in each kind, and the run's header lines.
TEST_F(LeituraNucleoProdutos, RelatorioDeEstoque) {
    ComRelatorios();
    Sql("UPDATE OR INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (901, 'ZZ LEITURA')");
    const char* j = "Relatório de Estoque";
    const auto clica = [](const char* nome) { return [nome](ui::Form&) { Clica(nome); }; };
    const auto tipo = [](int i) { return Depois(Radio("RDGSecaoSetorFab", i), [](ui::Form&) { Clica("Check"); }); };
    const auto foco = [](std::string nome) {
        return [nome](ui::Form&) { return ui::testing::NomeDoFoco() == nome ? "" : "the focus on " + nome; };
    };
    const auto marcada = [](const char* caixa) {
        return [caixa](ui::Form& f) { return dynamic_cast<ui::CheckBox&>(Controle(f, caixa)).Checked(); };
    };
    RodaTabela(
        {
            {j, "", "", Efeito::Confere, "", {}, 0, {},
             [marcada](ui::Form& f) -> std::string {
                 for (const char* c : {"CheckSecao", "CheckLocal", "Check"})
                     if (!marcada(c)(f)) return std::string(c) + " not ticked";
                 for (const char* r : {"Rdg", "Rdg1", "RDGSecaoSetorFab"})
                     if (dynamic_cast<ui::RadioGroup&>(Controle(f, r)).ItemIndex() != 0) return std::string(r) + " not first";
                 return Controle(f, "EdtCodSec").CanFocus() || Controle(f, "EdtCodLocal").CanFocus()
                            ? std::string("a code open")
                            : std::string();
             }},
            {j, "", "", Efeito::Confere, "", {}, 0, clica("CheckPrecoVenda"),
             [marcada](ui::Form& f) {
                 return marcada("CheckCustoVenda")(f) && !marcada("CheckPrecoVenda")(f) ? "" : "both price boxes";
             },
             "CheckCustoVenda"},
            {j, "EdtCodSec", "9999{Tab}", Efeito::Mensagem, "Seção não Cadastrada", {}, 0, clica("CheckSecao"),
             foco("EdtCodSec")},
            {j, "EdtCodGrupo", "9999{Tab}", Efeito::Mensagem, "Grupo não Cadastrado", {}, 0,
             Depois(clica("CheckSecao"), Poe("EdtCodSec", "901")),
             [](ui::Form& f) {
                 return ui::testing::NomeDoFoco() == "EdtCodGrupo" && Texto(f, "EdtCodGrupo").empty()
                            ? std::string()
                            : std::string("the group kept or left");
             }},
            {j, "EdtCodSub", "9{Tab}", Efeito::Foco, "EdtCodGrupo", {}, 0,
             Depois(clica("CheckSecao"), Poe("EdtCodSec", "901")),
             [](ui::Form& f) { return Texto(f, "EdtCodSub").empty() ? "" : "the subgroup kept"; }},
            {j, "EdtCodSec", "a1b", Efeito::Valor, "1", "EdtCodSec", 0, clica("CheckSecao")},
            {j, "EdtCod", "9999{Tab}", Efeito::Mensagem, "Setor de Estoque não Cadastrado", {}, 0, tipo(1),
             foco("EdtCod")},
            {j, "EdtCod", "{F2}", Efeito::Abre, "FrmConsSetorEstoque", {}, 0, tipo(1)},
            {j, "EdtCod", "9999{Tab}", Efeito::Mensagem, "Fabricante não Cadastrado", {}, 0, tipo(2), foco("EdtCod")},
            {j, "EdtCod", "{F2}", Efeito::Abre, "FrmConsLab", {}, 0, tipo(2)},
            {j, "EdtCodLocal", "9999{Tab}", Efeito::Mensagem, "Local de Estoque não Cadastrado", {}, 0,
             clica("CheckLocal"), foco("EdtCodLocal")},
            {j, "", "", Efeito::Confere, "", {}, 0, {}, RelatorioCom("", "Local de Estoque: Todos"), "BtnVis"},
            {j, "", "", Efeito::Confere, "", {}, 0, {}, RelatorioCom("", "Seção: Todas"), "BtnVis"},
        },
        DoMenu("R118"));
}

// The ICMS-group, ABC-curve and price-table reports: their opening choices,
// the boxes, the codes' refusals and the filter lines printed.
TEST_F(LeituraNucleoProdutos, RelatoriosDeGrupoCurvaETabela) {
    ComRelatorios();
    const auto foco = [](std::string nome) {
        return [nome](ui::Form&) { return ui::testing::NomeDoFoco() == nome ? "" : "the focus on " + nome; };
    };
    const char* g = "Relatório de Produtos por Grupo de ICMS";
    RodaTabela(
        {
            {g, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 if (!dynamic_cast<ui::CheckBox&>(Controle(f, "CheckGrupos")).Checked()) return "all groups not ticked";
                 return Controle(f, "EdtCod").CanFocus() ? "the group open" : "";
             }},
            {g, "", "", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) {
                 Clica("CheckGrupos");
                 Campo(f, "EdtCod").SetText("1");
             },
             [](ui::Form& f) {
                 return Texto(f, "EdtCod").empty() && !Controle(f, "EdtCod").CanFocus() ? "" : "the group kept open";
             },
             "CheckGrupos"},
            {g, "", "", Efeito::Confere, "", {}, 0, {}, RelatorioCom("", "Grupo de ICMS = TODOS"), "BtnVis"},
            {g, "", "", Efeito::Confere, "", {}, 0, {}, RelatorioCom("", "Tipo = PF no Estado"), "BtnVis"},
        },
        DoMenu("R023"));
    const char* a = "Relatório de Curva ABC";
    RodaTabela(
        {
            {a, "EdtCodProd", "99999{Tab}", Efeito::Mensagem, "Produto não Cadastrado", {}, 0, {}, foco("EdtCodProd")},
            {a, "EdtCodCli", "99999{Tab}", Efeito::Mensagem, "Cliente não Cadastrado", {}, 0, {}, foco("EdtCodCli")},
            {a, "edtCodSecao", "9999{Tab}", Efeito::Mensagem, "Seção não cadastrada", {}, 0, {}, foco("edtCodSecao")},
            // "0" or nothing means none: code and name cleared, nothing asked (the section's group too).
            {a, "EdtCodProd", "0{Tab}", Efeito::Valor, "", "EdtCodProd", 0, Poe("EdtProduto", "X")},
            {a, "EdtCodCli", "0{Tab}", Efeito::Valor, "", "EdtNomeCli", 0, Poe("EdtNomeCli", "X")},
            {a, "edtCodSecao", "0{Tab}", Efeito::Valor, "", "edtCodGrupo", 0,
             Depois(Poe("edtSecao", "X"), Poe("edtCodGrupo", "1"))},
            {a, "EdtCodProd", "{Tab}", Efeito::Valor, "", "EdtProduto", 0, Poe("EdtProduto", "X")},
            {a, "EdtCodCli", "a1b", Efeito::Valor, "1", "EdtCodCli"},
        },
        DoMenu("R115"));
    const char* t = "Relatório da Tabela de Preço";
    const auto tipo = [](int i) { return Combo("ComboTipo", i); };
    RodaTabela(
        {
            {t, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 const std::string v = Texto(f, "ComboTipo") + "/" + Texto(f, "ComboAtivo") + "/" + Texto(f, "ComboOrdem") +
                                       "/" + Texto(f, "ComboPesados") + "/" + Texto(f, "ComboMarcados");
                 if (v != "GERAL/TODOS/Nome/Todos/Todos") return "opens with " + v;
                 return Controle(f, "Check").Visible() ? "the box shown" : "";
             }},
            {t, "", "", Efeito::Valor, "Todos os Fabricantes [ ]", "Check", 0, tipo(1)},
            {t, "", "", Efeito::Valor, "Todos as Seções [ ]", "Check", 0, tipo(2)},
            {t, "EdtCodIni", "9999{Tab}", Efeito::Mensagem, "Fabricante não Cadastrado", {}, 0, tipo(1),
             foco("EdtCodIni")},
            {t, "EdtCodFin", "9999{Tab}", Efeito::Mensagem, "Seção não Cadastrada", {}, 0, tipo(2), foco("EdtCodFin")},
            {t, "ComboTipo", "{Enter}", Efeito::Foco, "ComboAtivo"},
            {t, "", "", Efeito::Confere, "", {}, 0, Depois(tipo(1), [](ui::Form& f) { Campo(f, "EdtCodIni").SetText("1"); }),
             [](ui::Form& f) {
                 return Texto(f, "EdtCodIni").empty() && !Controle(f, "EdtCodIni").CanFocus() ? "" : "the range kept open";
             },
             "Check"},
        },
        DoMenu("R020"));
}

// The register lists: "Código" chosen as they open, each printing its own
// title; the changed products' period, its refusals and its title.
TEST_F(LeituraNucleoProdutos, ListasEProdutosAlterados) {
    ComRelatorios();
    struct Lista {
        const char *item, *janela, *titulo;
    } listas[] = {
        {"R001", "Relatório de Empresa", "Relatório de Empresa"},
        {"R002", "Relatório de Fornecedor", "Relatório de Fornecedor"},
        {"R003", "Relatório de Convênio", "Relatório de Convênio"},
        {"R009", "Relatório de Fabricante", "Relatório de Fabricante"},
        {"R010", "Relatório de Grupo de ICMS", "Relatório de Grupo de ICMS"},
        {"R011", "Relatório de Seção", "Relatório de Seção"},
        {"R008", "Relatório de Classificação de Cliente", "Relatório de Classificação de Cliente"},
        {"R012", "Relatório de Bancos", "Relatório de Banco"},
        {"R013", "Relatório de Contas Corrente", "Relatório de Contas Corrente"},
        {"R014", "Relatório de Motivo de Acerto", "Relatório de Motivo de Acerto"},
        {"R016", "Relatório de Funcionário", "Relatório de Funcionário"},
        {"R017", "Relatório de Tipo de Venda", "Relatório de Tipo de Venda"},
    };
    for (const auto& l : listas) {
        SCOPED_TRACE(l.item);
        RodaTabela({{l.janela, "", "", Efeito::Confere, "", {}, 0, {},
                     [](ui::Form& f) {
                         return dynamic_cast<ui::RadioGroup&>(Controle(f, "Rdg")).ItemIndex() == 0 ? "" : "not by code";
                     }},
                    {l.janela, "", "", Efeito::Confere, "", {}, 0, {}, RelatorioCom("", l.titulo), "BtnVis"}},
                   DoMenu(l.item));
    }
    const char* a = "Relatório de Produtos Alterados";
    const std::string hoje = platform::sys::DateToStr(platform::sys::Date());
    RodaTabela(
        {
            {a, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 if (dynamic_cast<ui::CheckBox&>(Controle(f, "CheckSecao")).Checked()) return "grouped by section";
                 const std::string i = Texto(f, "EdtHoraIni"), e = Texto(f, "EdtHoraFin");
                 return i == "00:00:00" && e == "23:59:59" ? std::string() : "times " + i + " " + e;
             }},
            {a, "EdtDataIni", "{Home}31022027{Tab}", Efeito::Mensagem, "Data Inválida"},
            {a, "EdtHoraIni", "{Home}99{Tab}", Efeito::Mensagem, "Hora Inválida"},
            {a, "", "", Efeito::Confere, "", {}, 0, {},
             RelatorioCom("", "Relatório de Produtos Alterados no Período: " + hoje + " a " + hoje), "BtnVis"},
        },
        DoMenu("R027"));
}

// Custo Acumulado de Vendas: it opens on today's start date; the heading and
// the period printed.
TEST_F(LeituraNucleoProdutos, CustoAcumuladoDeVendas) {
    ComRelatorios();
    const char* j = "Relatório Custo Acumulado de Vendas";
    const std::string hoje = platform::sys::DateToStr(platform::sys::Date());
    RodaTabela(
        {
            {j, "", "", Efeito::Foco, "EdtDataIni", {}, 0, {},
             [hoje](ui::Form& f) {
                 return Texto(f, "EdtDataIni") == hoje && Texto(f, "EdtDataFin") == hoje ? "" : "the dates not today";
             }},
            {j, "", "", Efeito::Confere, "", {}, 0, {}, RelatorioCom("", "Relatório de Vendas / Custo Acumulado"), "BtnVis"},
            {j, "", "", Efeito::Confere, "", {}, 0, {}, RelatorioCom("", "Período: " + hoje + " a " + hoje), "BtnVis"},
        },
        DoMenu("R1025"));
}

// Custo/Custo Médio: "TODOS" and "Nome" as it opens, the range closed; the
// section range's refusal, a last code chosen moving to the order; the title.
TEST_F(LeituraNucleoProdutos, RelatorioDeCusto) {
    ComRelatorios();
    const char* j = "Relatório de Custo/Custo Médio dos Produtos";
    const auto tipo = [](int i) { return Combo("ComboTipo", i); };
    RodaTabela(
        {
            {j, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 if (Texto(f, "ComboTipo") != "TODOS") return "kind " + Texto(f, "ComboTipo");
                 if (dynamic_cast<ui::RadioGroup&>(Controle(f, "rdg")).ItemIndex() != 1) return "not by name";
                 return Controle(f, "EdtCodIni").CanFocus() ? "the range open" : "";
             }},
            {j, "EdtCodFin", "9999{Tab}", Efeito::Mensagem, "Seção não Cadastrada", {}, 0, tipo(2),
             [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtCodFin" ? "" : "the focus left the code"; }},
            {j, "EdtCodFin", "{F2}", Efeito::Foco, "rdg", {}, 0, Depois(tipo(1), EscolheNaConsulta(Como::DuploClique))},
            {j, "", "", Efeito::Confere, "", {}, 0, {}, RelatorioCom("", "Relatório de Custo dos Produtos"), "BtnVis"},
        },
        DoMenu("R130"));
}

// Marcar Produtos Tabela Preço: "Só Marcados" and "Nome" as it opens, the
// status text; in "Só Marcados" a toggled product leaves, the cursor on the
// one after it; a null mark shown in "Não Marcados" becomes "S". Desativa
// Produtos: its status empty, then "Concluído".
TEST_F(LeituraNucleoProdutos, MarcacaoEDesativacao) {
    const char* m = "Marcar produto para sair na Tabela de Preço";
    const auto tipo = [](int i) { return Depois(Radio("RDGTipo", i), [](ui::Form&) { Clica("BtnOK"); }); };
    const auto atual = [](ui::Form& f) {
        auto& g = Grade(f, "DBGrid1");
        return g.SelectedRow() >= 0 ? g.CellText(0, g.SelectedRow()) : std::string("<none>");
    };
    RodaTabela(
        {
            {m, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 const int t = dynamic_cast<ui::RadioGroup&>(Controle(f, "RDGTipo")).ItemIndex();
                 const int o = dynamic_cast<ui::RadioGroup&>(Controle(f, "RDGOrdem")).ItemIndex();
                 if (t != 0 || o != 1) return "kind " + std::to_string(t) + ", order " + std::to_string(o);
                 const std::string st = dynamic_cast<ui::StatusBar&>(Controle(f, "StatusBar1")).PanelText(0);
                 return st == "Use um duplo click ou enter para marcar ou desmarcar o produto" ? "" : "status " + st;
             }},
            // ÁGUA (2704) and ARROZ (2701) marked, by name: toggling ÁGUA leaves ARROZ current.
            {m, "DBGrid1", "{Enter}", Efeito::Confere, "", {}, 0,
             Depois(
                 [this](ui::Form&) {
                     Sql("UPDATE PRODUTO SET SAIR_TABELA_PRECO = 'N'");
                     Sql("UPDATE PRODUTO SET SAIR_TABELA_PRECO = 'S' WHERE COD_PRO IN (2704, 2701)");
                 },
                 tipo(0)),
             [this, atual](ui::Form& f) -> std::string {
                 if (Um("SELECT SAIR_TABELA_PRECO FROM PRODUTO WHERE COD_PRO = 2704") != "N") return "2704 not unmarked";
                 if (Grade(f, "DBGrid1").RowCount() != 1) return "rows " + std::to_string(Grade(f, "DBGrid1").RowCount());
                 return atual(f) == "2701" ? "" : "the cursor on " + atual(f);
             }},
            {m, "DBGrid1", "{Enter}", Efeito::Confere, "", {}, 0,
             Depois([this](ui::Form&) { Sql("UPDATE PRODUTO SET SAIR_TABELA_PRECO = NULL WHERE COD_PRO = 2704"); },
                    tipo(1)),
             [this](ui::Form&) {
                 return Um("SELECT SAIR_TABELA_PRECO FROM PRODUTO WHERE COD_PRO = 2704") == "S" ? "" : "null not marked";
             }},
        },
        DoMenu("P005"));
    Sql("UPDATE PRODUTO SET SAIR_TABELA_PRECO = 'N'");
    const auto estado = [](std::string esperado) {
        return [esperado](ui::Form& f) {
            const std::string t = dynamic_cast<ui::StatusBar&>(Controle(f, "SB")).SimpleText();
            return t == esperado ? std::string() : "status \"" + t + "\"";
        };
    };
    // The run deactivates what was not sold since the date: the station's products are active again after.
    const std::string ativos = Um("SELECT LIST(COD_PRO) FROM PRODUTO WHERE COALESCE(ATIVO_PRO, 'S') <> 'N'");
    RodaTabela({{"Desativar Produtos", "", "", Efeito::Confere, "", {}, 0, {}, estado("")},
                {"Desativar Produtos", "", "", Efeito::Confere, "", {}, 0, {}, estado("Concluído"), "BtnOK"}},
               DoMenu("P006"));
    if (ativos != "<null>" && ativos != "<none>") Sql("UPDATE PRODUTO SET ATIVO_PRO = 'S' WHERE COD_PRO IN (" + ativos + ")");
}

// The supplier and section lookups' hand-over to the reports: code and name
// written back, the focus where each opener wants it.
TEST_F(LeituraNucleoProdutos, ConsultasDeFornecedorESecaoDevolvem) {
    const auto clica = [](const char* nome) { return [nome](ui::Form&) { Clica(nome); }; };
    struct Caso {
        const char *item, *janela, *campo, *nome, *foco;
        Passo prepara;
    } casos[] = {
        {"R116", "Relatório de Balanço de Compra e Venda por Produto", "EdtCod", "EdtNome", "BtnVis", clica("Check")},
        {"R116", "Relatório de Balanço de Compra e Venda por Produto", "EdtCod", "EdtNome", "BtnVis",
         Depois(Radio("RDG", 1), clica("Check"))},
        {"R022", "Relatório de Margem de Lucro", "EdtCodIni", "EdtNomeIni", "EdtCodFin", clica("Check")},
        {"R140", "Relatorio [Giro dos Produtos]", "EdtCodIni", "EdtNomeIni", "EdtCodFin", clica("CheckSecao")},
        {"R101", "Relatório de Entradas", "EdtCodFor", "EdtNomeFor", "", clica("CheckFor")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.item) + " " + c.campo);
        const std::string campo = c.campo, nome = c.nome, foco = c.foco;
        RodaTabela({{c.janela, c.campo, "{F2}", Efeito::Confere, "", {}, 0,
                     Depois(c.prepara, EscolheNaConsulta(Como::DuploClique)),
                     [campo, nome, foco](ui::Form& f) -> std::string {
                         if (Texto(f, campo).empty() || Texto(f, nome).empty()) return "nothing handed back";
                         if (!foco.empty() && ui::testing::NomeDoFoco() != foco)
                             return "the focus on " + ui::testing::NomeDoFoco();
                         return {};
                     }}},
                   DoMenu(c.item));
    }
}

// The product register's page "Balança": the sector's key map, a key taken in
// the sector refused with its name (free in another), an unknown recipe, an
// empty sector, and "NÃO PESADO" clearing and closing the five edits.
TEST_F(LeituraNucleoProdutos, BalancaDoProduto) {
    Sql("UPDATE OR INSERT INTO SETOR_BALANCA (COD_SET, NOME_SET) VALUES (902, 'PADARIA LEITURA')");
    Sql("UPDATE PRODUTO SET PRODUTO_PESADO_PRO = 'P', COD_SETOR = 1, TECLA_ATALHO_PRO = 5 WHERE COD_PRO = 2703");
    const char* j = "Cadastro de Produto";
    const auto peso = [](int i) { return Combo("ComboPeso", i); };
    // Weighed, the sector typed and left as the clerk does.
    const auto setor = [peso](std::string cod) {
        return Depois(peso(1), [cod](ui::Form& f) {
            common::MostraPaginasDe(&Controle(f, "cod_set"));
            Focus(Controle(f, "cod_set"));
            Teclas("{Ctrl+A}" + cod + "{Tab}")(f);
        });
    };
    const auto foco = [](std::string nome) {
        return [nome](ui::Form&) { return ui::testing::NomeDoFoco() == nome ? "" : "the focus on " + nome; };
    };
    RodaTabela(
        {
            {j, "", "", Efeito::Confere, "", {}, 0, setor("1"),
             [](ui::Form& f) -> std::string {
                 for (auto [n, v] : {std::pair{5, "5"}, {6, ""}, {64, "64"}, {128, "128"}, {192, "192"}})
                     if (Texto(f, "Edt_" + std::to_string(n)) != v)
                         return "key " + std::to_string(n) + " shows \"" + Texto(f, "Edt_" + std::to_string(n)) + "\"";
                 return {};
             }},
            {j, "EdtTecla", "5{Tab}", Efeito::Mensagem, "Esta Tecla já está cadastrada no setor FRIOS", {}, 0, setor("1"),
             foco("EdtTecla")},
            {j, "EdtTecla", "5{Tab}", Efeito::Confere, "", {}, 0, setor("902"),
             [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtTecla" ? "refused in another sector" : ""; }},
            {j, "EdtTecla", "192{Tab}", Efeito::Mensagem, "Tecla Inválida", {}, 0, setor("1"), foco("EdtTecla")},
            {j, "EdtCodReceita", "9999{Tab}", Efeito::Mensagem, "Receita não Cadastrada", {}, 0, setor("1"),
             foco("EdtCodReceita")},
            {j, "cod_set", "{Tab}", Efeito::Mensagem, "Setor não Cadastrado", {}, 0, Depois(peso(1), Poe("cod_set", ""))},
            {j, "", "", Efeito::Confere, "", {}, 0,
             Depois(Depois(setor("1"), Depois(Poe("EdtTecla", "7"), Poe("EdtDiasValidade", "3"))), peso(0)),
             [](ui::Form& f) -> std::string {
                 for (const char* c : {"cod_set", "EdtNomeSetor", "EdtTecla", "EdtCodReceita", "EdtDiasValidade"}) {
                     if (!Texto(f, c).empty()) return std::string(c) + " kept";
                     if (Controle(f, c).Enabled()) return std::string(c) + " enabled";
                 }
                 return {};
             }},
        },
        DoMenu("C007"));
    Sql("UPDATE PRODUTO SET PRODUTO_PESADO_PRO = 'N', COD_SETOR = NULL, TECLA_ATALHO_PRO = NULL WHERE COD_PRO = 2703");
}

// The program's message box as information (the register's required field):
// "OK" alone, focused; Enter closes it; Esc, with no "&Não" to press, not.
TEST_F(LeituraNucleoProdutos, CaixaDeInformacao) {
    const auto caixa = DeOutra(DoMenu("C1"), [](ui::Form&) { ui::automation::SendKeys("{F6}"); });
    const char* j = "Preencha todos os campos obrigatórios";
    RodaTabela(
        {
            {j, "", "", Efeito::Foco, "Sim", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 if (Texto(f, "Sim") != "OK") return "the button \"" + Texto(f, "Sim") + "\"";
                 if (Controle(f, "Nao").Visible()) return "Não shown";
                 return f.Caption() == ui::Application::Title() ? std::string() : "the title \"" + f.Caption() + "\"";
             }},
            {j, "", "{Enter}", Efeito::Fecha, ""},
            {j, "", "{Esc}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) { return f.Showing() ? "" : "Esc closed it"; }},
        },
        caixa);
}

// Produtos Promoção: its opening choices, the kinds' boxes, a starting-
// promotions run titled so; Atualiza Promoção with the scheduled prices.
TEST_F(LeituraNucleoProdutos, PromocoesRelatorioEAtualizacao) {
    ComRelatorios();
    const char* r = "Relatório de Preços Promocionais";
    const auto indice = [](ui::Form& f, const char* nome) {
        return dynamic_cast<ui::RadioGroup&>(Controle(f, nome)).ItemIndex();
    };
    RodaTabela(
        {
            {r, "", "", Efeito::Confere, "", {}, 0, {},
             [indice](ui::Form& f) -> std::string {
                 if (indice(f, "RdgImp") != 1 || indice(f, "RdgTipo") != 0 || indice(f, "RdgTipo1") != 0)
                     return "opens with other choices";
                 if (Controle(f, "Check").Enabled() || Controle(f, "EdtCodIni").CanFocus()) return "Geral left open";
                 return Texto(f, "Check").rfind("Todos", 0) == 0 ? "" : "the box \"" + Texto(f, "Check") + "\"";
             }},
            {r, "", "", Efeito::Confere, "", {}, 0, Radio("RdgTipo", 2),
             [](ui::Form& f) {
                 return Texto(f, "Check").rfind("Todos as Fabricantes", 0) == 0 ? "" : "the box \"" + Texto(f, "Check") + "\"";
             }},
            {r, "", "", Efeito::Confere, "", {}, 0, Radio("RdgTipo1", 1),
             RelatorioCom("", "Relatório de Produto Promocionais [Iniciando]"), "BtnVis"},
        },
        DoMenu("R141"));
    Sql("UPDATE PRODUTO SET PRECO_PROGRAMADO = 31.5 WHERE COD_PRO = 2701");
    const std::string antes = Um("SELECT VALOR_PRO FROM PRODUTO WHERE COD_PRO = 2701");
    RodaTabela({{"Atualizar Promoções", "", "", Efeito::Mensagem, "Processo Concluído", {}, 0,
                 [](ui::Form& f) { dynamic_cast<ui::CheckBox&>(Controle(f, "CheckProg")).SetChecked(true); },
                 [this](ui::Form&) {
                     const std::string v = Um("SELECT VALOR_PRO || '/' || PRECO_PROGRAMADO FROM PRODUTO WHERE COD_PRO = 2701");
                     return v.rfind("31.5", 0) == 0 && v.substr(v.find('/') + 1).find_first_not_of("0.") ==
                                                              std::string::npos
                                ? std::string()
                                : "price/scheduled " + v;
                 },
                 "BtnOK"}},
               DoMenu("P008"));
    std::string valor = antes;
    for (auto& ch : valor)
        if (ch == ',') ch = '.';
    Sql("UPDATE PRODUTO SET VALOR_PRO = " + valor + " WHERE COD_PRO = 2701");
}

}  // namespace
}  // namespace backoffice::testing
