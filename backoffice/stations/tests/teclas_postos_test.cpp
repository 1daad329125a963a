// The keys and buttons of the fuel-station settings and the quick-key groups,
// pressed on the real windows of the back office signed in on the demo station.
#include "backoffice/tests/estacao_teclas.h"

namespace backoffice::testing {
namespace {

class TeclasPostosETeclas : public EstacaoTeclas {
protected:
    static bool Ligado(Form& f, const char* botao) { return Controle(f, botao).Enabled(); }
    // The buttons of a page as browsing ("Novo" only) or editing ("Salvar", "Cancelar") leave them.
    static Juizo Editando(const std::string& pagina, bool sim, bool comNovo = true) {
        return [pagina, sim, comNovo](Form& f) -> std::string {
            if (Ligado(f, ("BtnSalvar" + pagina).c_str()) != sim || Ligado(f, ("BtnCancelar" + pagina).c_str()) != sim)
                return std::string("Salvar/Cancelar ") + (sim ? "disabled" : "enabled");
            if (comNovo && Ligado(f, ("BtnNovo" + pagina).c_str()) == sim) return std::string("Novo ") + (sim ? "enabled" : "disabled");
            return "";
        };
    }
};

// "Configurar Postos de Combustíveis": typing starts a row, "Novo", "Salvar",
// "Cancelar", the tank's product search only while editing, a double click
// on a row edits it.
TEST_F(TeclasPostosETeclas, ConfiguradorPostos) {
    const char* J = "Configurador Postos";
    const auto tanque = [](Form& f) {
        Clica("Tanques");
        Clica("BtnNovoTanque");
        Focus(Controle(f, "EdtCapacidade"));
        ui::automation::SendKeys("1000");
    };
    const auto tanques = [] { return Um("SELECT COUNT(*) FROM POSTO_TANQUES WHERE COD_EMP = 1"); };
    std::string antes;
    RodaTabela(
        {
            // Shown on "Concentrador", browsing.
            {J, "", "", Efeito::Confere, "", {}, 0, {}, Editando("Conc", false, false)},
            // Typing in a field starts the company's row; "Salvar" stores it, "Cancelar" drops it.
            {J, "EdtPorta", "COM1", Efeito::Confere, "", {}, 0, {}, Editando("Conc", true, false)},
            {J, "EdtPorta", "{Ctrl+A}COM7", Efeito::Confere, "", {}, 0, {},
             [](Form&) -> std::string {
                 const auto p = Um("SELECT PORTA FROM POSTO_CONFIG WHERE COD_EMP = 1");
                 return p == "COM7" ? "" : "stored " + p;
             },
             "BtnSalvarConc"},
            {J, "EdtPorta", "{Ctrl+A}COM9", Efeito::Valor, "COM7", "EdtPorta", 0, {}, {}, "BtnCancelarConc"},
            // The tank's product search outside an edit opens nothing; in a new tank the product lookup
            // (Tag 101) hands the product back.
            {J, "", "", Efeito::Confere, "", {}, 0, [](Form&) { Clica("Tanques"); },
             [](Form& f) -> std::string { return Ligado(f, "BtnBuscaProduto") ? "the search enabled while browsing" : ""; }},
            {J, "", "", Efeito::Abre, "FrmConsProd$", {}, 0, tanque, {}, "BtnBuscaProduto"},
            {J, "", "", Efeito::Valor, "2704", "EdtCodProduto", 0, Depois(tanque, EscolheNaConsulta("2704", "Código")), {},
             "BtnBuscaProduto"},
            // "Novo" then "Salvar": the tank numbered by the database, shown in the list.
            {J, "", "", Efeito::Confere, "", {}, 0, tanque, Editando("Tanque", true)},
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois([&](Form&) { antes = tanques(); }, Depois(tanque, EscolheNaConsulta("2704", "Código"))),
             [&](Form& f) -> std::string {
                 if (tanques() != std::to_string(std::stoi(antes) + 1)) return "tanks " + antes + " -> " + tanques();
                 return Editando("Tanque", false)(f);
             },
             "BtnSalvarTanque"},
            // A double click on a tank of the list edits it.
            {J, "", "", Efeito::Confere, "", {}, 0, [](Form&) { Clica("Tanques"); }, Editando("Tanque", true),
             "2x GridTanques"},
            // A nozzle without its number is refused and stays in editing.
            {J, "", "", Efeito::Confere, "", {}, 0,
             [](Form& f) {
                 Clica("Bicos");
                 Clica("BtnNovoBico");
                 Focus(Controle(f, "EdtFisico"));
                 ui::automation::SendKeys("001");
             },
             [this](Form& f) -> std::string {
                 if (Messages().Shown().empty()) return "no message";
                 return Editando("Bico", true)(f);
             },
             "BtnSalvarBico"},
            // The pump's seal date takes the mask's digits.
            {J, "EdtDataAplicacao", "010227", Efeito::Valor, "01/02/27", "EdtDataAplicacao", 0,
             [](Form&) {
                 Clica("Bombas");
                 Clica("BtnNovoBomba");
             }},
        },
        DoMenu("C2"));
}

// "Grupos de Teclas": the base register's keys, the products panel only while
// altering, its product code's F2 and checks, its "&Gravar".
TEST_F(TeclasPostosETeclas, GruposDeTeclas) {
    const char* J = "Cadastro de Grupo de Teclas";
    RodaTabela(LinhasDoRegistro({J, "edtTecla", "frmConsTeclasAtalho", "", "", false}), DoMenu("C1031"));
    // The group (made again for each row) shown by the lookup, then F8 Alterar.
    const auto grupo = [](Form&) {
        Sql("UPDATE OR INSERT INTO GRUPO_TECLAS (TECLA, DESCRICAO) VALUES ('Q', 'TECLAS LIVRE') MATCHING (TECLA)");
    };
    const auto mostrado = Depois(grupo, Depois(Teclas("{F7}"), Depois(EscolheNaConsulta("Q", "Código"), Teclas("{F2}"))));
    const auto alterando = Depois(mostrado, Teclas("{F8}"));
    RodaTabela(
        {
            {J, "", "", Efeito::Confere, "", {}, 0, mostrado,
             [](Form& f) -> std::string { return Controle(f, "pnlTeclas").Visible() ? "the products panel shown" : ""; }},
            {J, "", "", Efeito::Foco, "edtDescricao", {}, 0, alterando,
             [](Form& f) -> std::string { return Controle(f, "pnlTeclas").Visible() ? "" : "no products panel"; }},
            {J, "edtCodPro", "{F2}", Efeito::Abre, "FrmConsProd$", {}, 0, alterando},
            {J, "edtCodPro", "{F2}", Efeito::Foco, "btnGravarTecla", {}, 0, Depois(alterando, EscolheNaConsulta("2704", "Código"))},
            {J, "edtCodPro", "99999{Tab}", Efeito::Mensagem, "Produto não Cadastrado", {}, 0, alterando},
            // A letter as the slot: "&Gravar" refuses it.
            {J, "edtCodPro", "2704{Tab}{Alt+G}", Efeito::Mensagem, "Erro ao Gravar Tecla", {}, 0,
             Depois(alterando, Digita({{"edtNum", "x"}}))},
            // F9 Excluir: the group and its products go, without a question.
            {J, "", "{F9}", Efeito::Confere, "", {}, 0, mostrado,
             [](Form&) -> std::string {
                 const auto n = Um("SELECT COUNT(*) FROM GRUPO_TECLAS WHERE TECLA = 'Q'");
                 return n == "0" ? "" : "the group kept";
             }},
        },
        DoMenu("C1031"));
}

}  // namespace
}  // namespace backoffice::testing
