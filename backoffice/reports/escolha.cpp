/*
 * Turns a list of control descriptions into a working report filter page. The small functions fill
 * one description each; MontaPagina walks them in order, creates the controls and registers them
 * by name in pagina_, with code fields also in codigosPagina_. Later items find their container
 * through that registry, so a group or panel has to be listed before what lies in it. A second
 * pass ties the "all" boxes to their fields once the whole page exists.
 */
#include "backoffice/reports/escolha.h"

#include "backoffice/reports/selecao.h"

#include <common/control_builder.h>
#include <platform/ui/edits.h>

namespace backoffice::reports {

namespace escolha {

using T = ItemEscolha::Tipo;

ItemEscolha Radio(std::string nome, std::string caption, Itens itens, int x, int y, int w, int h, int colunas,
                  std::string dentro) {
    // Values are matched to the members of ItemEscolha by position, here and in the functions
    // below. Changing the order of the struct's members means changing these lists as well.
    return {T::Radio, std::move(nome), std::move(caption), x, y, w, h, std::move(itens), colunas, std::move(dentro)};
}
ItemEscolha Caixa(std::string nome, std::string caption, int x, int y, int w, std::string dentro) {
    return {T::Caixa, std::move(nome), std::move(caption), x, y, w, 20, {}, 1, std::move(dentro)};
}
// The height of 22 is only stored: MontaPagina creates the combo without passing a height.
ItemEscolha Combo(std::string nome, Itens itens, int x, int y, int w, std::string dentro) {
    return {T::Combo, std::move(nome), {}, x, y, w, 22, std::move(itens), 1, std::move(dentro)};
}
// Has no name, so a label cannot be looked up later or serve as a container.
ItemEscolha Rotulo(std::string texto, int x, int y, int w, std::string dentro) {
    return {T::Rotulo, {}, std::move(texto), x, y, w, 16, {}, 1, std::move(dentro)};
}
ItemEscolha Grupo(std::string nome, std::string caption, int x, int y, int w, int h, std::string dentro) {
    return {T::Grupo, std::move(nome), std::move(caption), x, y, w, h, {}, 1, std::move(dentro)};
}
// Leaves `dentro` empty, so a panel lies directly on the window.
ItemEscolha Painel(std::string nome, int x, int y, int w, int h) { return {T::Painel, std::move(nome), {}, x, y, w, h}; }
ItemEscolha Numero(std::string nome, int x, int y, int w, std::string dentro) {
    return {T::Numero, std::move(nome), {}, x, y, w, 22, {}, 1, std::move(dentro)};
}
ItemEscolha Texto(std::string nome, int x, int y, int w, std::string dentro) {
    return {T::Texto, std::move(nome), {}, x, y, w, 22, {}, 1, std::move(dentro)};
}
ItemEscolha Mascara(std::string nome, std::string mascara, int x, int y, int w, std::string dentro) {
    return {T::Mascara, std::move(nome), std::move(mascara), x, y, w, 22, {}, 1, std::move(dentro)};
}
ItemEscolha Codigo(std::string nome, std::string nomeNome, std::string caption, int x, int y, std::string busca, int tag,
                   bool comGrupo, std::string dentro) {
    // Width and height stay 0 because CriaCaixaCodigo works with fixed sizes.
    ItemEscolha i{T::Codigo, std::move(nome), std::move(caption), x, y, 0, 0, {}, 1, std::move(dentro)};
    i.nomeNome = std::move(nomeNome);
    i.busca = std::move(busca);
    i.tag = tag;
    i.comGrupo = comGrupo;
    return i;
}

ItemEscolha Faixa(std::string nome, std::string caption, int x, int y, int w, std::string busca, int tag) {
    // The height of 84 holds two code rows, at 20 and 50 inside the box. There is no `dentro`, so
    // a range lies directly on the window.
    ItemEscolha i{T::Faixa, std::move(nome), std::move(caption), x, y, w, 84};
    i.busca = std::move(busca);
    i.tag = tag;
    return i;
}

}  // namespace escolha

// Creates code field, "..." button and name field in a row and stores them in `c`. With a box, x
// and y place the box and the row starts at (8, 20) inside it, ending at 8 + 92 + 300 = 400 of its
// 420. Without one, the row starts at x, y on the parent, the caption goes unused and c.grupo is
// not set.
void TFrmSelecaoRelatorio::CriaCaixaCodigo(common::ControlesCodigo& c, ui::Control* pai, const std::string& codigo,
                                           const std::string& nome, const std::string& caption, int x, int y,
                                           bool comGrupo) {
    using common::Cria;
    ui::Control* dentro = pai;
    int bx = x, by = y;
    if (comGrupo) {
        c.grupo = Cria<ui::GroupBox>(this, pai, "Grp" + codigo, x, y, 420, 52);
        c.grupo->SetCaption(caption);
        dentro = c.grupo;
        bx = 8;
        by = 20;
    }
    c.cod = Cria<common::TAlignedit>(this, dentro, codigo, bx, by, 60);
    c.btn = Cria<ui::Button>(this, dentro, "BtnCons" + codigo, bx + 62, by - 1, 26, 24);
    c.btn->SetCaption("...");
    c.nome = Cria<common::TEdit>(this, dentro, nome, bx + 92, by, 300);
}

void TFrmSelecaoRelatorio::MontaCodigo(const ItemEscolha& i, ui::Control* pai, const LigaCodigo& liga) {
    // A reference to the stored entry, not a copy, so whatever `liga` sets on it is there for
    // later calls of CodigoNaPagina.
    auto& c = codigosPagina_[i.nome];
    CriaCaixaCodigo(c, pai, i.nome, i.nomeNome, i.caption, i.x, i.y, i.comGrupo);
    pagina_[i.nome] = c.cod;
    pagina_[i.nomeNome] = c.nome;
    // The box is registered as "Grp" plus the code's name, so later items can name it as their
    // container.
    if (c.grupo) pagina_[c.grupo->Name()] = c.grupo;
    // Runs last, when the controls exist and are registered. Without a callback the field stays a
    // plain input.
    if (liga) liga(c, i);
}

void TFrmSelecaoRelatorio::MontaPagina(const DefinicaoEscolha& def, const LigaCodigo& liga) {
    using common::Cria;
    using T = ItemEscolha::Tipo;
    SetName(def.nome);
    SetClientSize(def.largura, def.altura);
    for (const auto& i : def.itens) {
        // `at` throws for a name not registered yet, so a wrong or late container name stops the
        // build instead of misplacing the control.
        ui::Control* pai = i.dentro.empty() ? static_cast<ui::Control*>(this) : pagina_.at(i.dentro);
        // Stays null for labels, which are not registered, and for codes and ranges, which
        // register themselves.
        ui::Control* feito = nullptr;
        switch (i.tipo) {
            case T::Radio: {
                auto* r = Cria<ui::RadioGroup>(this, pai, i.nome, i.x, i.y, i.w, i.h);
                r->SetCaption(i.caption);
                r->SetColumns(i.colunas);
                for (const auto& t : i.itens) r->Items().Add(t);
                r->SetItemIndex(0);
                feito = r;
                break;
            }
            case T::Caixa: {
                auto* c = Cria<ui::CheckBox>(this, pai, i.nome, i.x, i.y, i.w, i.h);
                c->SetCaption(i.caption);
                feito = c;
                break;
            }
            case T::Combo: {
                auto* c = Cria<common::TComboBox>(this, pai, i.nome, i.x, i.y, i.w);
                c->SetStyle(ui::ComboStyle::DropDownList);
                for (const auto& t : i.itens) c->Items().Add(t);
                // A list given without choices is left with nothing selected.
                if (!i.itens.empty()) c->SetItemIndex(0);
                feito = c;
                break;
            }
            case T::Rotulo:
                common::CriaRotulo(this, pai, i.caption, i.x, i.y, i.w, i.h);
                break;
            case T::Grupo: {
                auto* g = Cria<ui::GroupBox>(this, pai, i.nome, i.x, i.y, i.w, i.h);
                if (!i.caption.empty()) g->SetCaption(i.caption);
                feito = g;
                break;
            }
            case T::Painel:
                feito = Cria<ui::Panel>(this, pai, i.nome, i.x, i.y, i.w, i.h);
                break;
            case T::Numero:
                feito = Cria<common::TAlignedit>(this, pai, i.nome, i.x, i.y, i.w, i.h);
                break;
            case T::Texto:
                feito = Cria<common::TEdit>(this, pai, i.nome, i.x, i.y, i.w, i.h);
                break;
            case T::Mascara: {
                auto* m = Cria<common::TMaskEdit>(this, pai, i.nome, i.x, i.y, i.w, i.h);
                m->SetEditMask(i.caption);
                feito = m;
                break;
            }
            case T::Codigo:
                MontaCodigo(i, pai, liga);
                break;
            case T::Faixa: {
                auto* g = Cria<ui::GroupBox>(this, pai, i.nome, i.x, i.y, i.w, i.h);
                if (!i.caption.empty()) g->SetCaption(i.caption);
                pagina_[i.nome] = g;
                for (int k = 0; k < 2; ++k) {
                    // The first pass makes the start code at y = 20 under `tag`, the second the
                    // end code at y = 50 under tag + 1. A tag of 5 thus gives 5 and 6. The names
                    // are fixed, so a second range on the same page would land on the same
                    // registry entries.
                    auto ponta = escolha::Codigo(k ? "EdtCodFin" : "EdtCodIni", k ? "EdtNomeFin" : "EdtNomeIni", "", 8,
                                                 k ? 50 : 20, i.busca, i.tag + k, false, i.nome);
                    MontaCodigo(ponta, g, liga);
                }
                // A first code chosen in its lookup moves on to the last one.
                if (auto& ini = CodigoNaPagina("EdtCodIni"); ini.campo && !ini.campo->Definicao().focoAposConsulta)
                    ini.campo->Definicao().focoAposConsulta = CodigoNaPagina("EdtCodFin").cod;
                break;
            }
        }
        if (feito) pagina_[i.nome] = feito;
    }
    // A separate pass, because an "all" box may be listed after the field or range it governs.
    for (const auto& i : def.itens) {
        if (i.todos.empty()) continue;
        auto* caixa = NaPagina<ui::CheckBox>(i.todos);
        if (i.tipo == T::Codigo) {
            auto& c = CodigoNaPagina(i.nome);
            // Dereferences the code's box, so a code field with an "all" box must have been made
            // with comGrupo true.
            LigaCaixaTodos(*caixa, *c.grupo, *c.cod, *c.nome);
            continue;
        }
        // What is not a code field is handled as a range here: the name must be that of a group
        // box, and the click handler looks for EdtCodIni and EdtCodFin.
        auto* grupo = NaPagina<ui::GroupBox>(i.nome);
        caixa->OnClick = [this, caixa, grupo](ui::Component&) {
            TodosNaFaixa(*caixa, *grupo, CodigoNaPagina("EdtCodIni"), CodigoNaPagina("EdtCodFin"));
        };
    }
}

void TFrmSelecaoRelatorio::LimpaFaixa(common::ControlesCodigo& ini, common::ControlesCodigo& fin) {
    // Two loops, because the code and name fields are of different control types and one braced
    // list cannot hold both.
    for (auto* e : {ini.cod, fin.cod}) e->SetText("");
    for (auto* e : {ini.nome, fin.nome}) e->SetText("");
}

void TFrmSelecaoRelatorio::TodosNaFaixa(const ui::CheckBox& todos, ui::GroupBox& caixa, common::ControlesCodigo& ini,
                                        common::ControlesCodigo& fin) {
    // Clears the codes on unticking as well as on ticking, so a range starts empty when it is
    // opened again.
    LimpaFaixa(ini, fin);
    caixa.SetEnabled(!todos.Checked());
    // Comes after the box is enabled, because a control inside a disabled parent cannot take the
    // focus. The CanFocus test also covers a window that is not visible yet.
    if (!todos.Checked() && ini.cod->CanFocus()) ini.cod->SetFocus();
}

}  // namespace backoffice::reports
