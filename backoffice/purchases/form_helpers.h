#pragma once
// Small helpers the purchase forms share to build and drive their controls.
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/master_detail_form.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/grids.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <functional>
#include <string>
#include <vector>

namespace backoffice::purchases::detail {

namespace ui = platform::ui;
namespace db = platform::db;
using platform::sys::Currency;
using platform::util::Trim;

inline Currency ValorDe(const common::TCurrencyEdit* e) { return Currency::FromDouble(e->Value()); }
// A typed code as a number, 0 when empty or not one.
inline int Inteiro(const std::string& s) { return platform::sys::StrToIntDef(Trim(s), 0); }

// Focus back only where the control can take it (a disabled panel cannot).
inline void Foca(ui::Control* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

// Code fields: digits, Backspace and Enter only; entering selects the text.
inline void SoDigitos(common::TEdit* e) {
    e->OnKeyPress = [](ui::Component&, char32_t& k) {
        if (!((k >= U'0' && k <= U'9') || k == 8 || k == 13)) k = 0;
    };
    e->OnEnter = [e](ui::Component&) { e->SelectAll(); };
}

// A yes/no question with "No" as the default.
inline bool Sim(const std::string& texto, const std::string& titulo = "Atenção") {
    return ui::MessageBox(texto, titulo, ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == ui::IDYES;
}

using common::CampoPorClasse;

// The lines of a posting as read (the grid left on the first), the delete
// asked with "No" the default; `erroExclusao` "" shows the failure's own message.
inline common::DefinicaoItens LinhasDoLancamento(std::function<void(platform::db::Query&, int)> abre,
                                                 std::function<void(int, int)> exclui, const char* erroExclusao) {
    common::DefinicaoItens d;
    d.abre = std::move(abre);
    d.exclui = std::move(exclui);
    d.ultimaLinha = false;
    d.erroExclusao = erroExclusao;
    d.perguntaNaoPorPadrao = true;
    return d;
}

// The header of a posting with lines (a book record, another entry or
// exit): Consultar kept on saving, a refused Novo clearing, "No" the default.
inline common::DefinicaoCabecalho CabecalhoDeLancamento(const char* acesso, const char* confirmaExclusao,
                                                        const char* erroExclusao = "") {
    common::DefinicaoCabecalho d;
    d.acesso = acesso;
    d.consultaFicaAoGravar = true;
    d.novoSemDireitoLimpa = true;
    d.cancelarGravado = "Lançamento gravado";
    d.confirmaExclusao = confirmaExclusao;
    d.erroExclusao = erroExclusao;
    d.perguntaNaoPorPadrao = true;
    return d;
}

// A list's rows below the grid's title row, each row's texts from `textos`;
// the first row chosen when there is one.
template <class Linha, class Textos>
void MostraLinhas(ui::StringGrid* grade, const std::vector<Linha>& linhas, Textos textos) {
    grade->SetRowCount(static_cast<int>(linhas.size()) + 1);
    int r = 1;
    for (const auto& l : linhas) {
        const std::vector<std::string> v = textos(l);
        for (int c = 0; c < static_cast<int>(v.size()); ++c) grade->SetCells(c, r, v[static_cast<std::size_t>(c)]);
        ++r;
    }
    if (!linhas.empty()) grade->SetRow(1);
}

// The list's row the grid has chosen, or nullptr.
template <class Linha>
const Linha* LinhaEscolhida(ui::StringGrid* grade, const std::vector<Linha>& linhas) {
    const int r = grade->Row();
    if (r < 1 || r > static_cast<int>(linhas.size())) return nullptr;
    return &linhas[static_cast<std::size_t>(r - 1)];
}

template <class T>
T* Poe(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y, int w, int h = 22) {
    auto* c = new T(dono);
    c->SetName(nome);
    c->SetParent(pai);
    c->SetBounds(x, y, w, h);
    return c;
}

// The tabs of a page control, one a caption, in order.
inline void Abas(ui::PageControl* paginas, std::initializer_list<std::pair<ui::TabSheet**, const char*>> abas) {
    for (auto [aba, titulo] : abas) {
        *aba = new ui::TabSheet(*paginas);
        (*aba)->SetCaption(titulo);
    }
}

// A push button placed with its caption.
inline ui::Button* Botao(ui::Component* dono, ui::Control* pai, const char* nome, const char* texto, int x, int y,
                         int w = 80, int h = 26) {
    auto* b = Poe<ui::Button>(dono, pai, nome, x, y, w, h);
    b->SetCaption(texto);
    return b;
}

// `depois` runs after what the window already does when it is shown.
template <class Janela>
void TambemAoMostrar(Janela& janela, std::function<void()> depois) {
    auto antes = janela.OnShow;
    janela.OnShow = [antes, depois = std::move(depois)](ui::Component& c) {
        if (antes) antes(c);
        depois();
    };
}

// Today as both dates of a period.
inline void HojeNoPeriodo(ui::DateTimePicker* inicio, ui::DateTimePicker* fim) {
    inicio->SetDate(platform::sys::Date());
    fim->SetDate(platform::sys::Date());
}

// A grid of `dono` showing `dados`.
inline ui::DBGrid* GradeDe(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y, int w, int h,
                           platform::db::DataSet* dados) {
    auto* g = Poe<ui::DBGrid>(dono, pai, nome, x, y, w, h);
    auto* fonte = new ui::DataSource(dono);
    fonte->SetDataSet(dados);
    g->SetDataSource(fonte);
    return g;
}

// A control with its caption above it (none for an empty caption).
template <class T>
T* Cria(ui::Component* dono, ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w) {
    if (rotulo && *rotulo) {
        auto* l = Poe<ui::Label>(dono, pai, "", x, y, w < 70 ? 70 : w, 15);
        l->SetCaption(rotulo);
    }
    return Poe<T>(dono, pai, nome, x, y + 16, w);
}

// A string grid with one fixed row of titles; `largura` gives each column's width.
inline void Titulos(ui::StringGrid* grade, std::initializer_list<const char*> titulos,
                    const std::function<int(int)>& largura) {
    grade->SetColCount(static_cast<int>(titulos.size()));
    grade->SetRowCount(1);
    grade->SetFixedRows(1);
    int c = 0;
    for (const char* t : titulos) {
        grade->SetCells(c, 0, t);
        grade->SetColWidths(c, largura(c));
        ++c;
    }
}

// The lookup's period at the top left ("Período", two dates), both today.
inline void PeriodoDeHoje(ui::Component* dono, ui::Control* pai, common::TMaskEdit*& inicio,
                          common::TMaskEdit*& fim) {
    inicio = Cria<common::TMaskEdit>(dono, pai, "EdtDataIni", "Período", 8, 4, 90);
    fim = Cria<common::TMaskEdit>(dono, pai, "EdtDataFin", "", 104, 4, 90);
    for (auto* d : {inicio, fim}) {
        d->SetEditMask("!99/99/0000;1;_");
        d->SetText(platform::sys::DateToStr(platform::sys::Date()));
    }
}

}  // namespace backoffice::purchases::detail
