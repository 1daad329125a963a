#pragma once
// Layout pieces the finance windows share: grids over a dataset of the form,
// their columns, the memory lists behind them and the Esc key.
#include <common/campo_codigo.h>
#include <common/control_builder.h>
#include <common/interposer.h>
#include <platform/db/dataset.h>
#include <platform/db/memdataset.h>
#include <platform/db/value.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/datetime.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backoffice::finance::comum_ui {

namespace ui = platform::ui;
using common::Cria;
using common::CriaRotulo;

// A grid column; a ",#0.00" format right-aligns it.
struct ColunaLista {
    const char* campo;
    const char* titulo;
    int largura;
    const char* formato = "";
};
inline void Colunas(ui::DBGrid& g, std::initializer_list<ColunaLista> colunas) {
    for (const auto& c : colunas) {
        auto& col = g.AddColumn(c.campo, c.titulo, c.largura);
        if (!*c.formato) continue;
        col.displayFormat = c.formato;
        if (*c.formato == ',') col.alignment = ui::Alignment::RightJustify;
    }
}

// The fields of a memory list (texts 100 characters), created.
struct CampoLista {
    const char* nome;
    platform::db::DataType tipo;
};
inline void Campos(platform::db::MemDataSet& m, std::initializer_list<CampoLista> campos) {
    for (const auto& c : campos) m.AddFieldDef(c.nome, c.tipo, c.tipo == platform::db::DataType::String ? 100 : 0);
    m.CreateDataSet();
}

// A memory list read from value rows: each column's name, kind and value;
// a member of the row gives its kind (a TDateTime member is a date, see Data).
template <class Linha>
struct ColunaDe {
    using Valor = std::function<platform::db::Value(const Linha&)>;
    ColunaDe(const char* n, platform::db::DataType t, Valor v, int tam = 100)
        : nome(n), tipo(t), valor(std::move(v)), tamanho(tam) {}
    ColunaDe(const char* n, int Linha::*m) : ColunaDe(n, platform::db::DataType::Integer, Membro(m)) {}
    ColunaDe(const char* n, platform::sys::Currency Linha::*m)
        : ColunaDe(n, platform::db::DataType::Currency, Membro(m)) {}
    ColunaDe(const char* n, std::string Linha::*m, int tam = 100)
        : ColunaDe(n, platform::db::DataType::String, Membro(m), tam) {}
    const char* nome;
    platform::db::DataType tipo;
    Valor valor;
    int tamanho;  // texts

private:
    template <class T>
    static Valor Membro(T Linha::*m) {
        return [m](const Linha& l) { return platform::db::Value(l.*m); };
    }
};
template <class Linha>
ColunaDe<Linha> Data(const char* nome, platform::sys::TDateTime Linha::*m) {
    return {nome, platform::db::DataType::Date, [m](const Linha& l) { return platform::db::Value::DateTime(l.*m); }};
}
template <class Linha>
void DefineLista(platform::db::MemDataSet& m, const std::vector<ColunaDe<Linha>>& colunas) {
    for (const auto& c : colunas)
        m.AddFieldDef(c.nome, c.tipo, c.tipo == platform::db::DataType::String ? c.tamanho : 0);
    m.CreateDataSet();
}
// The rows in list order (a NULL value leaves the field empty), the first current.
template <class Linha>
void EncheLista(platform::db::MemDataSet& m, const std::vector<ColunaDe<Linha>>& colunas,
                const std::vector<Linha>& linhas) {
    m.EmptyDataSet();
    for (const auto& l : linhas) {
        m.Append();
        for (const auto& c : colunas) {
            auto v = c.valor(l);
            if (!v.IsNull()) m.FieldByName(c.nome).SetValue(v);
        }
        m.Post();
    }
    m.First();
}

// A grid over `dados` through a data source of the form's own; Solta lets go
// of both before the dataset goes.
inline ui::DBGrid* GradeSobre(ui::Component* dono, ui::Control* pai, const char* nome, platform::db::DataSet& dados,
                              ui::DataSource*& ds, int x, int y, int w, int h) {
    ds = new ui::DataSource(dono);
    ds->SetDataSet(&dados);
    auto* g = common::Cria<ui::DBGrid>(dono, pai, nome, x, y, w, h);
    g->SetDataSource(ds);
    return g;
}
inline void Solta(ui::DBGrid* g, ui::DataSource* ds) {
    g->SetDataSource(nullptr);
    ds->SetDataSet(nullptr);
}

inline ui::Button* BotaoEm(ui::Component* dono, ui::Control* pai, const char* nome, const char* texto, int x, int y,
                           int w, int h) {
    auto* b = common::Cria<ui::Button>(dono, pai, nome, x, y, w, h);
    b->SetCaption(texto);
    return b;
}

// A code looked up by its number: the name `nome` gives it, or not found
// (as a text that is not a number).
inline common::BuscaDeCodigo BuscaPorNumero(std::function<std::optional<std::string>(int)> nome) {
    return [nome = std::move(nome)](const std::string& c) -> std::optional<common::CodigoAchado> {
        int cod = 0;
        if (!platform::sys::TryStrToInt(c, cod)) return std::nullopt;
        auto n = nome(cod);
        if (!n) return std::nullopt;
        return common::CodigoAchado{c, *n};
    };
}

// A code, its lookup button and its name on the row of a box.
inline void CodigoNoGrupo(ui::Component* dono, ui::Control* grupo, common::TAlignedit*& cod, ui::Button*& btn,
                          common::TEdit*& nome, const char* nCod, const char* nBtn, const char* nNome, int wNome) {
    cod = common::Cria<common::TAlignedit>(dono, grupo, nCod, 8, 20, 60);
    btn = common::Cria<ui::Button>(dono, grupo, nBtn, 70, 20, 24);
    btn->SetCaption("...");
    nome = common::Cria<common::TEdit>(dono, grupo, nNome, 96, 20, wNome);
    nome->SetReadOnly(true);
}

// Each control's click runs its handler of the form.
template <class Form>
void Cliques(Form* f, std::initializer_list<std::pair<ui::Control*, void (Form::*)()>> botoes) {
    for (auto [b, h] : botoes) b->OnClick = [f, h](ui::Component&) { (f->*h)(); };
}

// The window's own show step after the one it had (a report selection's base).
inline void AposMostrar(common::TForm& f, std::function<void()> passo) {
    auto antes = f.OnShow;
    f.OnShow = [antes, passo = std::move(passo)](ui::Component& c) {
        if (antes) antes(c);
        passo();
    };
}

// Both dates today.
inline void Hoje(ui::DateTimePicker* ini, ui::DateTimePicker* fim) {
    ini->SetDate(platform::sys::Date());
    fim->SetDate(platform::sys::Date());
}

// Esc closes the window.
inline void EscFecha(common::TForm& f) {
    f.OnKeyDown = [&f](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            f.Close();
        }
    };
}

}  // namespace backoffice::finance::comum_ui
