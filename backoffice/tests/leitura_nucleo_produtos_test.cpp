// A second reading of the core, product and stock windows: the keys and
// messages their builders' tables left unpressed, on the running back office.
#include "backoffice/tests/estacao_teclas.h"

#include <platform/ui/testing/tabela_teclas.h>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class LeituraNucleoProdutos : public EstacaoTeclas {
protected:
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

// The stock documents' "&Exclui" right after two lines are saved: the grid
// stands on the last line, shown current, and the delete takes exactly it.
TEST_F(LeituraNucleoProdutos, ExcluiALinhaAtualDosDocumentosDeEstoque) {
    Sql("INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (1, 'INVENTARIO', 'E')");
    Sql("INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (2, 'DEPOSITO')");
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

}  // namespace
}  // namespace backoffice::testing
