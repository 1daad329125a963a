/*
 * Shows one account item in a modal window of read-only fields, with its insertion and
 * cancellation data in two groups. The constructor turns the item's values into text once and
 * keeps no reference to it, so later changes to the item do not appear.
 */
#include "pos/forms/detalhes_item_mesa.h"
#include "pos/forms/atalhos.h"
#include "pos/forms/controles.h"
#include "pos/forms/mesas_comum.h"

#include <common/control_builder.h>
#include <platform/sys/format.h>
#include <platform/ui/extctrls.h>

namespace pos {

using namespace mesas_ui;

namespace {

// Places a label at `y` and its edit 18 px lower, 26 px high: a field at y = 8 has its edit from
// 26 to 52, which clears the next row at 60. Coordinates are relative to `pai`, while `dono` is
// the owner.
common::TEdit* Campo(ui::Component* dono, ui::Control* pai, const char* nome, const std::string& rotulo,
                     const std::string& valor, int x, int y, int w) {
    common::CriaRotulo(dono, pai, rotulo, x, y, w);
    auto* e = common::Cria<common::TEdit>(dono, pai, nome, x, y + 18, w, 26);
    e->SetText(valor);
    e->SetReadOnly(true);
    return e;
}

// A zero date means that the event has no time recorded, so an item never cancelled shows a blank
// and not the calendar's base date.
std::string Momento(sys::TDateTime t) { return t == 0 ? "" : sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", t); }

}  // namespace

TfrmDetalhesItemMesa::TfrmDetalhesItemMesa(ui::Component* owner, const mesas::ItemConta& i) : TForm(owner) {
    controles::Janela(*this, "frmDetalhesItemMesa", "Detalhes do Item", 600, 330);
    edtOrdem = Campo(this, this, "edtOrdem", "Ordem", std::to_string(i.ordem), 10, 8, 80);
    edtCodigoBarras = Campo(this, this, "edtCodigoBarras", "Código Barras", i.codigoBarras, 100, 8, 180);
    edtVendedor = Campo(this, this, "edtVendedor", "Garçom/Vendedor", i.nomeVend, 290, 8, 300);
    edtDescricao = Campo(this, this, "edtDescricao", "Descrição do Produto", i.nomePro, 10, 60, 580);
    edtValor = Campo(this, this, "edtValor", "Valor Unidade", sys::FormatCurr(",0.00", i.valor), 10, 112, 180);
    // Quantities take three decimals where money takes two, so 0.355 is shown in full.
    edtQuantidade = Campo(this, this, "edtQuantidade", "Quantidade", sys::FormatCurr(",0.000", i.quant), 200, 112, 180);
    edtTotal = Campo(this, this, "edtTotal", "Total", sys::FormatCurr(",0.00", i.Total()), 390, 112, 200);
    auto* insercao = Novo<ui::GroupBox>(this, "gbInsercao", 10, 166, 285, 116);
    insercao->SetCaption("Dados da Inserção");
    // The form owns the field but the group box is its parent, so x = 8, y = 18 count from the
    // group's corner.
    edtInsertDh = Campo(this, insercao, "edtInsertDh", "Data Hora", Momento(i.insertDh), 8, 18, 268);
    edtInsertPc = Campo(this, insercao, "edtInsertPc", "Terminal", i.insertPc, 8, 64, 130);
    edtInsertUser = Campo(this, insercao, "edtInsertUser", "Usuário", i.insertUser, 146, 64, 130);
    auto* cancelamento = Novo<ui::GroupBox>(this, "gbCancelamento", 305, 166, 285, 116);
    cancelamento->SetCaption("Dados do Cancelamento");
    edtCancelDh = Campo(this, cancelamento, "edtCancelDh", "Data Hora", Momento(i.cancelDh), 8, 18, 268);
    edtCancelPc = Campo(this, cancelamento, "edtCancelPc", "Terminal", i.cancelPc, 8, 64, 130);
    edtCancelUser = Campo(this, cancelamento, "edtCancelUser", "Usuário", i.cancelUser, 146, 64, 130);
    btnFechar = Novo<ui::Button>(this, "btnFechar", 490, 292, 100, 30);
    btnFechar->SetCaption("Fechar");
    btnFechar->SetModalResult(ui::mrCancel);
    btnFechar->SetCancel(true);
    // Esc gives the same mrCancel result as the Fechar button.
    Atalhos(*this, {{ui::VK_ESCAPE, [this] { SetModalResult(ui::mrCancel); }}});
}

void TfrmDetalhesItemMesa::ShowForm(ui::Component* owner, const mesas::ItemConta& item) {
    TfrmDetalhesItemMesa f(owner, item);
    f.ShowModal();
}

}  // namespace pos
