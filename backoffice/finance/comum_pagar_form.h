#pragma once
// What the payables, bank-account, collection and cheque windows share of
// their layout and keys: buttons, labelled inputs, grid fields and columns
// read from tables, the dialogs' Esc and Enter. Internal to the forms of
// this folder that include it.
#include "backoffice/finance/comum_pagar.h"

#include <common/campo_codigo.h>
#include <common/control_builder.h>
#include <common/eventos_form.h>
#include <common/grid_builder.h>
#include <common/interposer.h>
#include <common/master_detail_form.h>
#include <common/register_forms.h>

#include <platform/db/memdataset.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace backoffice::finance::form_ui {

namespace ui = platform::ui;
namespace db = platform::db;
using common::Cria;
using common::CriaRotulo;
using platform::util::Trim;
using T = db::DataType;

inline constexpr const char* kValor = ",#0.00";

inline void Foca(ui::Control* c) { common::FocaSePode(c); }

// The message, then the focus back on the input at fault (none: stays).
inline void Avisa(ui::Control* c, const std::string& msg) {
    ui::ShowMessage(msg);
    Foca(c);
}

inline ui::Button* Botao(ui::Component* dono, ui::Control* pai, const char* nome, const char* texto, int x, int y,
                         int w = 100, int h = 28) {
    return common::CriaBotao(dono, pai, nome, texto, x, y, w, h);
}

// Today in each date of a period.
inline void Hoje(std::initializer_list<ui::DateTimePicker*> datas) {
    const auto hoje = platform::sys::Date();
    for (auto* d : datas) d->SetDate(hoje);
}

using common::ComTexto;
using common::Janela;

// An input with its caption above it.
template <class T>
T* Rotulado(ui::Component* dono, ui::Control* pai, const std::string& nome, const std::string& rotulo, int x, int y,
            int w, int wRotulo = common::kRotuloDaEntrada) {
    return common::ComRotulo<T>(dono, pai, nome, rotulo, x, y, w, wRotulo);
}

// A code with its lookup button and read-only name beside it, the caption above.
inline void CodigoComNome(common::ControlesCodigo& c, ui::Component* dono, ui::Control* pai, const std::string& cod,
                          const std::string& cons, const std::string& nome, const char* rotulo, int x, int y,
                          int wNome) {
    common::CriaRotulo(dono, pai, rotulo, x, y, 100);
    c.cod = common::Cria<common::TAlignedit>(dono, pai, cod, x, y + 16, 60);
    c.btn = common::Cria<ui::Button>(dono, pai, cons, x + 62, y + 16, 24);
    c.btn->SetCaption("...");
    c.nome = common::Cria<common::TEdit>(dono, pai, nome, x + 88, y + 16, wNome);
    c.nome->SetReadOnly(true);
}

// A code, its button and name inside a group box (8/70/96 from the left).
template <class B>
void CodigoNoGrupo(ui::Component* dono, ui::GroupBox* g, const std::string& cod, const std::string& cons,
                   const std::string& nome, common::TAlignedit*& eCod, B*& btn, common::TEdit*& eNome, int wNome) {
    eCod = common::Cria<common::TAlignedit>(dono, g, cod, 8, 20, 60);
    btn = common::Cria<B>(dono, g, cons, 70, 20, 24);
    btn->SetCaption("...");
    eNome = common::Cria<common::TEdit>(dono, g, nome, 96, 20, wNome);
    eNome->SetReadOnly(true);
}

using finance::CampoLista;
using finance::CriaCampos;
using finance::DataOuNulo;
using finance::PoeLinha;

struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
    const char* formato = "";  // a format right-aligns the column
};

inline void Colunas(ui::DBGrid& g, std::initializer_list<Coluna> colunas) {
    for (const auto& c : colunas) {
        auto& col = g.AddColumn(c.campo, c.titulo, c.largura);
        if (*c.formato) {
            col.displayFormat = c.formato;
            col.alignment = ui::Alignment::RightJustify;
        }
    }
}

// A grid over a memory list: the list's fields, its data source and the columns.
inline ui::DBGrid* CriaGrade(ui::Component* dono, ui::Control* pai, const std::string& nome, int x, int y, int w, int h,
                             db::MemDataSet& lista, ui::DataSource*& ds, std::span<const CampoLista> campos,
                             int tamTexto, std::initializer_list<Coluna> colunas = {}) {
    ds = common::FonteDe(dono, lista);
    CriaCampos(lista, campos, tamTexto);
    auto* g = common::GradeDe(dono, pai, nome, x, y, w, h, ds);
    Colunas(*g, colunas);
    return g;
}

// Let go of the list before the grid and its source are destroyed.
inline void SoltaGrade(ui::DBGrid* g, ui::DataSource* ds) { common::SoltaDados(g, ds); }

// Rows whose `campo` holds "S" in red.
inline std::function<std::optional<ui::TColor>(db::DataSet&)> VermelhoQuando(const char* campo) {
    return [campo](db::DataSet& d) -> std::optional<ui::TColor> {
        if (platform::util::Trim(d.FieldByName(campo).AsString()) == "S") return ui::clRed;
        return std::nullopt;
    };
}

// `destino` from the service's `busca`; a failure shown as its message, false.
template <class D, class F>
bool Busca(D& destino, F&& busca) {
    try {
        destino = busca();
        return true;
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return false;
    }
}

// Runs an action of a service: a refused right shows the "no permission"
// box, any other failure its message. True when it ran through.
template <class F>
bool Tenta(F&& acao) {
    try {
        acao();
        return true;
    } catch (const SemPermissao&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    return false;
}

using common::EnterComoTab;
using common::FechaComEsc;

// The window frees itself on closing when shown without blocking; a modal
// one belongs to whoever made it (often on its stack), which frees it.
inline void LiberaAoFechar(common::TForm& f) {
    f.OnClose = [&f](ui::Component&, ui::CloseAction& a) {
        a = f.Modal() ? ui::CloseAction::Hide : ui::CloseAction::Free;
    };
}

// A code of `tabela` with its name: the message when not found, the lookup under `tag`.
inline common::DefinicaoCampoCodigo DefinicaoDaTabela(platform::db::Database& db, const char* tabela,
                                                      const char* codigo, const char* nome, const char* mensagem,
                                                      const char* consulta, int tag) {
    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(db, tabela, codigo, nome);
    d.mensagem = mensagem;
    d.consulta = consulta;
    d.tag = tag;
    return d;
}

// A code looked up by its number through `nome` (a service's read).
inline common::BuscaDeCodigo BuscaPorNumero(std::function<std::optional<std::string>(int)> nome) {
    return [nome = std::move(nome)](const std::string& c) -> std::optional<common::CodigoAchado> {
        int cod = 0;
        if (!platform::sys::TryStrToInt(c, cod)) return std::nullopt;
        auto n = nome(cod);
        if (!n) return std::nullopt;
        return common::CodigoAchado{c, *n};
    };
}

// A memory list read from value rows: each column's name, kind and value;
// a member of the row gives its kind (a TDateTime member is a date, see Data).
template <class Linha>
struct ColunaDe {
    using Valor = std::function<db::Value(const Linha&)>;
    ColunaDe(const char* n, db::DataType t, Valor v, int tam = 100)
        : nome(n), tipo(t), valor(std::move(v)), tamanho(tam) {}
    ColunaDe(const char* n, int Linha::*m) : ColunaDe(n, db::DataType::Integer, Membro(m)) {}
    ColunaDe(const char* n, platform::sys::Currency Linha::*m) : ColunaDe(n, db::DataType::Currency, Membro(m)) {}
    ColunaDe(const char* n, std::string Linha::*m, int tam = 100)
        : ColunaDe(n, db::DataType::String, Membro(m), tam) {}
    const char* nome;
    db::DataType tipo;
    Valor valor;
    int tamanho;  // texts

private:
    template <class V>
    static Valor Membro(V Linha::*m) {
        return [m](const Linha& l) { return db::Value(l.*m); };
    }
};
template <class Linha>
ColunaDe<Linha> Data(const char* nome, platform::sys::TDateTime Linha::*m) {
    return {nome, db::DataType::Date, [m](const Linha& l) { return db::Value::DateTime(l.*m); }};
}
template <class Linha>
void DefineLista(db::MemDataSet& m, const std::vector<ColunaDe<Linha>>& colunas) {
    for (const auto& c : colunas) m.AddFieldDef(c.nome, c.tipo, c.tipo == db::DataType::String ? c.tamanho : 0);
    m.CreateDataSet();
}
// The rows in list order (a NULL value leaves the field empty), the first current.
template <class Linha>
void EncheLista(db::MemDataSet& m, const std::vector<ColunaDe<Linha>>& colunas, const std::vector<Linha>& linhas) {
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

// The same columns as the fields of a document's lines read in one go, and
// the rows of those lines in list order.
template <class Linha>
std::vector<common::CampoDaLista> CamposDaLista(const std::vector<ColunaDe<Linha>>& colunas) {
    std::vector<common::CampoDaLista> campos;
    for (const auto& c : colunas) campos.push_back({c.nome, c.tipo, c.tipo == db::DataType::String ? c.tamanho : 0});
    return campos;
}
template <class Linha>
std::vector<std::vector<db::Value>> LinhasDaLista(const std::vector<ColunaDe<Linha>>& colunas,
                                                  const std::vector<Linha>& linhas) {
    std::vector<std::vector<db::Value>> r;
    for (const auto& l : linhas) {
        auto& row = r.emplace_back();
        for (const auto& c : colunas) row.push_back(c.valor(l));
    }
    return r;
}

using common::GradeSobre;

// Each control's click runs its handler of the form.
template <class Form>
void Cliques(Form* f, common::HandlersDoForm<Form> botoes) {
    common::AoClicar<Form>(f, botoes);
}

// The window's own show step after the one it had (a report selection's base).
inline void AposMostrar(common::TForm& f, std::function<void()> passo) {
    auto antes = f.OnShow;
    f.OnShow = [antes, passo = std::move(passo)](ui::Component& c) {
        if (antes) antes(c);
        passo();
    };
}

}  // namespace backoffice::finance::form_ui
