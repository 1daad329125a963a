#pragma once
// The checkout windows' small builders and code-field helpers, shared by their
// family files.
#include "pos/checkout/pagamento.h"
#include "pos/core/dm.h"
#include "pos/forms/cliente_forms.h"
#include "pos/forms/controles.h"
#include "pos/forms/escala.h"
#include "pos/forms/venda_comum.h"

#include <common/campo_codigo.h>
#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/lookup_form.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>
#include <platform/util/text.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pos::fechamento {

using common::Cria;

namespace comum {

inline ui::Label* Rotulo(ui::Form* f, const std::string& texto, int x, int y, int w = 120) {
    return common::ComTexto<ui::Label>(f, f, "", texto, x, y, w);
}

inline int Numero(const ui::Edit* e) { return sys::StrToIntDef(util::Trim(e->Text()), 0); }

using Campos = std::vector<std::pair<std::string, ui::Edit*>>;

// Read-only fields under their captions, two columns, from the top `y`.
inline Campos CamposSoLeitura(ui::Form* f, const std::vector<std::pair<std::string, std::string>>& valores, int y) {
    Campos r;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const int x = 12 + static_cast<int>(i % 2) * 300, linha = y + static_cast<int>(i / 2) * 30;
        Rotulo(f, valores[i].first + ":", x, linha + 2, 110);
        auto* e = Cria<ui::Edit>(f, f, "", x + 112, linha, 176);
        e->SetReadOnly(true);
        e->SetText(valores[i].second);
        r.emplace_back(valores[i].first, e);
    }
    return r;
}

// Alt+M over the window's own keys: the fiscal menu while no document is open
// at the sale screen.
inline void ComMenuFiscalAltM(ui::Form& f) {
    auto proprio = f.OnKeyDown;
    f.OnKeyDown = [proprio](ui::Component& c, ui::Word& k, ui::ShiftState s) {
        if (proprio) proprio(c, k, s);
        if (k) venda_comum::MenuFiscalAltM(k, s);
    };
}

// The background picture of a card-payment window, when there is one.
inline void Fundo(ui::Image* imagem, const std::string& arquivo) {
    if (arquivo.empty() || !sys::FileExists(arquivo)) return;
    try {
        imagem->LoadFromFile(arquivo);
    } catch (const std::exception&) {
        // A picture that does not load leaves the plain background.
    }
}

// A code looked up by a service that shows its own refusals: the name it
// gives, none when it refused.
inline common::BuscaDeCodigo PeloNome(std::function<std::string(int)> nome) {
    return [nome = std::move(nome)](const std::string& c) -> std::optional<common::CodigoAchado> {
        std::string n = nome(sys::StrToIntDef(c, 0));
        if (n.empty()) return std::nullopt;
        return common::CodigoAchado{"", std::move(n)};
    };
}

// A lookup window of `w` x `h`: the search kind (`comboW` wide, `indice`
// chosen) and text with "&OK", the grid of `colunas` widths, "&Localizar"
// (enabled by the caller once there are rows) and "&Sair". Enter in the text
// and "&OK" search; a double click and "&Localizar" choose.
inline common::LayoutConsulta LayoutDeConsulta(const char* nome, const char* caption, int w, int h, int comboW,
                                               std::vector<std::string> tipos, int indice, std::vector<int> colunas,
                                               ui::ComboBox*& combo, ui::Edit*& texto, ui::StringGrid*& grid,
                                               ui::Button*& localizar, std::function<void()> pesquisa,
                                               std::function<void()> escolhe) {
    using B = common::TFrmConsNovo;
    auto clique = [](std::function<void()> faz) {
        return [faz = std::move(faz)](ui::Button& b) { b.OnClick = [faz](ui::Component&) { faz(); }; };
    };
    return {.nome = nome,
            .titulo = caption, .largura = w, .altura = h, .posicao = ui::Position::ScreenCenter,
            .pecas = {B::PecaLista(combo, "ComboCons", {12, 12, comboW}, std::move(tipos), 0, {},
                                   [indice](ui::ComboBox& c) { c.SetItemIndex(indice); }),
                      B::Peca(texto, "EdtCons", {20 + comboW, 12, w - 132 - comboW}, {},
                              [pesquisa](ui::Edit& e) {
                                  // Taken here: the window's Enter would then choose on the grid the search focused.
                                  e.OnKeyDown = [pesquisa](ui::Component&, ui::Word& k, ui::ShiftState) {
                                      if (k != ui::VK_RETURN) return;
                                      k = 0;
                                      pesquisa();
                                  };
                              }),
                      B::Peca<ui::Button>(nullptr, "BtnOk", {w - 112, 10, 100, 26}, "&OK", clique(pesquisa)),
                      B::Peca(grid, "Grid", {12, 44, w - 24, h - 100}, {},
                              [colunas = std::move(colunas), escolhe](ui::StringGrid& g) {
                                  g.SetColCount(static_cast<int>(colunas.size()));
                                  int c = 0;
                                  for (int largura : colunas) g.SetColWidths(c++, largura);
                                  g.OnDblClick = [escolhe](ui::Component&) { escolhe(); };
                              }),
                      B::Peca(localizar, "BtnLocalizar", {w - 240, h - 44, 110, 32}, "&Localizar",
                              [escolhe, clique](ui::Button& b) {
                                  clique(escolhe)(b);
                                  b.SetEnabled(false);
                              }),
                      B::Peca<ui::Button>(nullptr, "BtnSair", {w - 122, h - 44, 110, 32}, "&Sair",
                                          [](ui::Button& b) { b.SetModalResult(ui::mrCancel); })}};
}

// The grid of a LayoutDeConsulta lookup, once it is created: Enter moves on
// to "&Localizar" (which chooses), F2 goes back to the search text.
inline void TeclasDaGrade(ui::Form& f, ui::StringGrid* grid, ui::Edit* texto, ui::Button* localizar) {
    f.OnKeyDown = [grid, texto, localizar, anterior = f.OnKeyDown](ui::Component& c, ui::Word& k, ui::ShiftState s) {
        if (grid->Focused() && k == ui::VK_F2) {
            k = 0;
            texto->SetFocus();
            return;
        }
        if (grid->Focused() && k == ui::VK_RETURN) {
            k = 0;
            if (localizar->Visible() && localizar->Enabled()) localizar->SetFocus();
            return;
        }
        if (anterior) anterior(c, k, s);
    };
}

inline std::string Valor(const Campos& campos, const std::string& titulo) {
    for (const auto& [t, e] : campos)
        if (t == titulo) return e->Text();
    return "";
}

}  // namespace comum

}  // namespace pos::fechamento
