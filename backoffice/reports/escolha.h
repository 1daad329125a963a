#pragma once
// A report's filter page as data: each control in tab order with its place,
// caption and choices. `TFrmSelecaoRelatorio::MontaPagina` builds the page and
// finds its controls by name afterwards (`NaPagina`, `CodigoNaPagina`).
#include <string>
#include <vector>

namespace backoffice::reports {

struct ItemEscolha {
    enum class Tipo { Radio, Caixa, Combo, Rotulo, Grupo, Painel, Numero, Texto, Mascara, Codigo, Faixa };
    Tipo tipo;
    std::string nome;
    std::string caption;  // a mask's edit mask; a code's box caption
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<std::string> itens = {};
    int colunas = 1;
    std::string dentro = {};  // the group or panel it lies in; "" the window
    // A code field: its name field, the lookup it is bound to (the area names
    // them) under `tag`, in a box of its own or straight on `dentro`, the
    // controls whose focus leaves it unchecked, an empty code unchecked.
    std::string nomeNome = {};
    std::string busca = {};
    int tag = 0;
    bool comGrupo = true;
    std::vector<std::string> semVerificar = {};
    bool soComCodigo = true;
    // A code field's or range's "all" box: ticked, the codes are emptied and
    // closed; unticked, open with the (first) code focused.
    std::string todos = {};

    ItemEscolha ComTodos(std::string caixa) const {
        auto i = *this;
        i.todos = std::move(caixa);
        return i;
    }
    ItemEscolha Verificando(std::vector<std::string> sem, bool soCom) const {
        auto i = *this;
        i.semVerificar = std::move(sem);
        i.soComCodigo = soCom;
        return i;
    }
};

// The window's name, client size and caption, the buttons' row, its controls.
struct DefinicaoEscolha {
    std::string nome;
    int largura = 0, altura = 0;
    std::string caption;
    int topoBotoes = 0;
    std::vector<ItemEscolha> itens;
};

namespace escolha {

using Itens = std::vector<std::string>;
// A radio group, its first item chosen.
ItemEscolha Radio(std::string nome, std::string caption, Itens itens, int x, int y, int w, int h, int colunas = 1,
                  std::string dentro = {});
ItemEscolha Caixa(std::string nome, std::string caption, int x, int y, int w = 220, std::string dentro = {});
// A drop-down list, its first item chosen when it has any.
ItemEscolha Combo(std::string nome, Itens itens, int x, int y, int w, std::string dentro = {});
ItemEscolha Rotulo(std::string texto, int x, int y, int w, std::string dentro = {});
ItemEscolha Grupo(std::string nome, std::string caption, int x, int y, int w, int h, std::string dentro = {});
ItemEscolha Painel(std::string nome, int x, int y, int w, int h);
// A code typed right-aligned (`Numero`), a plain text, a masked text.
ItemEscolha Numero(std::string nome, int x, int y, int w, std::string dentro = {});
ItemEscolha Texto(std::string nome, int x, int y, int w, std::string dentro = {});
ItemEscolha Mascara(std::string nome, std::string mascara, int x, int y, int w, std::string dentro = {});
// Code `nome`, its "..." button and name `nomeNome`, in a 420 x 52 box
// captioned `caption` or (`comGrupo` false) straight on `dentro`.
ItemEscolha Codigo(std::string nome, std::string nomeNome, std::string caption, int x, int y, std::string busca, int tag,
                   bool comGrupo = true, std::string dentro = {});
// A start/end range: box `nome` (w x 84) holding EdtCodIni/EdtNomeIni over
// EdtCodFin/EdtNomeFin, bound to `busca` under tags `tag` and `tag + 1`.
ItemEscolha Faixa(std::string nome, std::string caption, int x, int y, int w, std::string busca, int tag);

}  // namespace escolha

}  // namespace backoffice::reports
