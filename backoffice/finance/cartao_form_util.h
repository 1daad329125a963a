#pragma once
// What the card-receivable windows share of their layout and keys (internal
// to cartao_form.cpp, cartao_cons_form.cpp and dup_adm_form.cpp).
#include "backoffice/finance/cartao.h"
#include "backoffice/finance/cartao_form.h"
#include "backoffice/finance/comum_pagar_form.h"
#include "backoffice/finance/ganchos_receber.h"
#include "backoffice/finance/registros_form.h"

#include <common/campo_codigo.h>
#include <common/control_builder.h>
#include <common/interposer.h>
#include <platform/sys/format.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/messages.h>

#include <functional>
#include <initializer_list>

namespace backoffice::finance::cartao_ui {

namespace ui = platform::ui;

using form_ui::Foca;

// The card windows' buttons are 26 high.
inline ui::Button* Botao(ui::Component* dono, ui::Control* pai, const char* nome, const char* texto, int x, int y,
                         int w = 100) {
    return form_ui::Botao(dono, pai, nome, texto, x, y, w, 26);
}

// A grid column; a ",#0.00" format right-aligns it.
inline void Coluna(ui::DBGrid& g, const char* campo, const char* titulo, int largura, const char* formato = "") {
    form_ui::Colunas(g, {{campo, titulo, largura, formato}});
}

// Esc closes (unless `esc` took it), Enter moves to the next control (not
// from a button or a grid), F2/F3 go to the code fields first.
inline void TeclasDoDialogo(common::TForm& f, std::initializer_list<common::ControlesCodigo*> campos = {},
                            std::function<bool()> esc = {}) {
    f.SetKeyPreview(true);
    std::vector<common::ControlesCodigo*> cs(campos);
    f.OnKeyDown = [&f, cs, esc](ui::Component&, ui::Word& key, ui::ShiftState) {
        for (auto* c : cs)
            if (c->campo && c->campo->UsaTecla(key)) return;
        if (key == ui::VK_ESCAPE) {
            key = 0;
            if (!esc || !esc()) f.Close();
        } else if (key == ui::VK_RETURN && !dynamic_cast<ui::Button*>(f.ActiveControl()) &&
                   !dynamic_cast<ui::DBGrid*>(f.ActiveControl())) {
            key = 0;
            f.SelectNext(f.ActiveControl());
        }
    };
}

// An administrator code with its name; the lookup hands back under `tag`.
inline common::DefinicaoCampoCodigo DefinicaoAdministradora(CartaoReceber& s, ui::Component* dono, int tag,
                                                            const char* mensagem) {
    common::DefinicaoCampoCodigo d;
    d.busca = [&s](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        auto n = s.NomeAdministradora(platform::sys::StrToIntDef(codigo, 0));
        if (!n) return std::nullopt;
        return common::CodigoAchado{codigo, *n, {}};
    };
    d.mensagem = mensagem;
    d.consulta = "FrmConsAdmCartaoCredito";
    d.tag = tag;
    d.criaConsulta = [dono, &s] { return CriaTFrmConsAdmCartaoCredito(dono, s.Banco()); };
    return d;
}

// A code, its lookup button and its name in a row without captions.
inline void CodigoNomeLinha(common::ControlesCodigo& c, ui::Component* dono, ui::Control* pai, const char* cod,
                            const char* btn, const char* nome, int x, int y, int wNome) {
    c.cod = common::Cria<common::TAlignedit>(dono, pai, cod, x, y, 60);
    c.btn = common::Cria<ui::Button>(dono, pai, btn, x + 62, y, 24, 22);
    c.btn->SetCaption("...");
    c.nome = common::Cria<common::TEdit>(dono, pai, nome, x + 90, y, wNome);
    c.nome->SetReadOnly(true);
}

// A grid over a list, through a data source of the form's own; SoltaGrade
// lets go of both before the list goes.
inline ui::DBGrid* GradeDaLista(ui::Component* dono, ui::Control* pai, const char* nome, ListaCartao& lista,
                                ui::DataSource*& ds, int x, int y, int w, int h) {
    return form_ui::GradeSobre(dono, pai, nome, lista.Dados(), ds, x, y, w, h);
}
inline void SoltaGrade(ui::DBGrid* g, ui::DataSource* ds) { form_ui::SoltaGrade(g, ds); }

// A brand code with its name (Tag 0 of the brand lookup); `achada` keeps the
// brand with its terms, `ativas` refuses an inactive one.
inline common::DefinicaoCampoCodigo DefinicaoBandeira(CartaoReceber& s, ui::Component* dono,
                                                      std::optional<BandeiraAchada>& achada, bool ativas,
                                                      const char* mensagemErro) {
    common::DefinicaoCampoCodigo d;
    d.busca = [&s, &achada, ativas](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        achada = s.Bandeira(platform::sys::StrToIntDef(codigo, 0), ativas);
        if (!achada) return std::nullopt;
        return common::CodigoAchado{codigo, achada->descricao, {}};
    };
    d.mensagem = "Bandeira não cadastrada";
    d.mensagemErro = mensagemErro;
    d.consulta = "FrmConsBandeiraCartao";
    d.tag = 0;
    d.criaConsulta = [dono, &s] { return CriaTFrmConsBandeiraCartao(dono, s.Banco()); };
    d.verificaAposConsulta = true;
    return d;
}

// A customer code with its name; the customer lookup hands back under `tag`.
inline common::DefinicaoCampoCodigo DefinicaoClienteCartao(CartaoReceber& s, int tag) {
    common::DefinicaoCampoCodigo d;
    d.busca = [&s](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        auto n = s.NomeCliente(platform::sys::StrToIntDef(codigo, 0));
        if (!n) return std::nullopt;
        return common::CodigoAchado{codigo, *n, {}};
    };
    d.mensagem = "Cliente não cadastrado";
    d.consulta = "FrmConsCli";
    d.tag = tag;
    d.criaConsulta = [] { return Ganchos().consultaCliente ? Ganchos().consultaCliente() : nullptr; };
    return d;
}

}  // namespace backoffice::finance::cartao_ui
