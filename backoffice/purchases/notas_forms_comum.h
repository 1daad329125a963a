#pragma once
// What the invoice-area forms share: a push button placed with its caption,
// the register toolbar for an action letter, and the one-column lookup of a
// code's name.
#include "backoffice/purchases/form_helpers.h"

#include <backoffice/products/formularios.h>
#include <common/register_forms.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace backoffice::purchases::detail {

inline ui::Button* Botao(ui::Component* dono, ui::Control* pai, const char* nome, const char* texto, int x, int y,
                         int w = 80) {
    auto* b = Poe<ui::Button>(dono, pai, nome, x, y, w, 26);
    b->SetCaption(texto);
    return b;
}

// "N" new, "A" alter, "G" saved or shown, "C" cancelled, "E" deleted.
inline void BotoesCadastro(common::TFrmCadastroNovo& f, char a) {
    const bool edita = a == 'N' || a == 'A';
    if (a == 'N' || a == 'C' || a == 'E') f.LimpaCampos();
    f.BtnNovo->SetEnabled(!edita);
    f.BtnGravar->SetEnabled(edita);
    f.BtnCancelar->SetEnabled(edita);
    f.BtnAlterar->SetEnabled(a == 'G');
    f.BtnExcluir->SetEnabled(a == 'A' || a == 'G');
    if (edita) f.BtnConsultar->SetEnabled(false);
    else if (a != 'G') f.BtnConsultar->SetEnabled(true);
}

// The trimmed first column of `sql` with :C = codigo; "" without a row.
inline std::string NomeDoCodigo(platform::db::Database& banco, const std::string& sql, int codigo) {
    platform::db::Transaction t(banco);
    platform::db::TransactionScope scope(t);
    platform::db::Query q(banco, t);
    q.SetSQL(sql);
    q.ParamByName("C").SetAsInteger(codigo);
    q.Open();
    return q.Eof() ? std::string() : platform::util::Trim(q.Fields(0).AsString());
}

// What F2 and F3 open from a code field: the lookup (its receiver name and
// Tag), the register (none when empty) and what the chosen row fills.
struct ConsultaCampo {
    const char* receptor = "";
    const char* consulta = "";
    int tag = 0;
    const char* cadastro = "";
    std::function<void(const common::Escolha&)> escolhe;
};
using ConsultasCampos = std::vector<std::pair<ui::Control*, std::function<ConsultaCampo()>>>;

// F2 in a listed field that has the focus opens its lookup, F3 its register
// with Tag 0, both through `abre` (modal); true when the key was used.
inline bool TeclaConsulta(const ConsultasCampos& campos, const std::function<void(const std::string&, int)>& abre,
                          ui::Word& k) {
    if (k != ui::VK_F2 && k != ui::VK_F3) return false;
    for (const auto& [campo, alvo] : campos) {
        if (!campo->Focused()) continue;
        const bool f2 = k == ui::VK_F2;
        k = 0;
        if (!abre) return true;
        const ConsultaCampo a = alvo();
        if (f2) {
            common::ReceptorTemporario r(a.receptor, a.tag, a.escolhe);
            abre(a.consulta, a.tag);
        } else if (*a.cadastro) {
            abre(a.cadastro, 0);
        }
        return true;
    }
    return false;
}

}  // namespace backoffice::purchases::detail
