/*
 * Lists delivery orders by state, period and search text, shows the items of the selected one and
 * prints its address ticket. A state button or Enter in the search box runs the query, which fills
 * `pedidos_` and the order grid together; selecting a row then loads that order's items. The grid
 * row is the index into `pedidos_`, so the two must change together and keep the same order.
 * Service calls supply the data, and the form keeps just the last result and the last state.
 */
#include "pos/forms/delivery.h"
#include "pos/forms/atalhos.h"
#include "pos/forms/controles.h"
#include "pos/forms/itens_conta.h"
#include "pos/forms/mesas_comum.h"
#include "pos/forms/modulos.h"

#include <common/dialog.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

#include <cmath>

namespace pos {

using namespace mesas_ui;

// Keeps references to the table service and a plain pointer to the reports module, so both must
// outlive the form; `relatorios` may be null, which turns ticket printing off. The parts are
// gathered in `pecas` first because MontaLayout creates the controls from that list, and the grid,
// menu and event settings below it need the controls to exist.
TFrmConsDelivery::TFrmConsDelivery(ui::Component* owner, mesas::TServicoMesas& servico, TDMRelatorios* relatorios)
    : TFrmConsNovo(owner, LayoutDescrito{}), m_(servico), d_(servico.Db(), servico.Ctx()), rel_(relatorios) {
    auto soLeitura = [](common::TEdit& e) { e.SetReadOnly(true); };
    std::vector<common::PecaConsulta> pecas = {
        PecaRotulo("Período ", 10, 8),
        Peca(edtDataIni, "edtDataIni", {10, 26, 110, 26}),
        Peca(edtDataFim, "edtDataFim", {126, 26, 110, 26}),
        PecaRotulo("(F3) Localizar", 250, 8),
        Peca(edtLozaliza, "edtLozaliza", {250, 26, 250, 26}, {},
             [](common::TEdit& e) { e.SetCharCase(ui::CharCase::UpperCase); })};
    for (auto& p : BotoesDeStatus(this, 60, 100, 34,
                                  {{&BtnAbertas, "BtnAbertas", "&Abertas", 10, 0},
                                   {&BtnFechadas, "BtnFechadas", "&Fechadas", 115, 1},
                                   {&BtnCanceladas, "BtnCanceladas", "&Canceladas", 220, 2},
                                   {&BtnTodas, "BtnTodas", "&Todas", 325, 3},
                                   {&BtnEmEntrega, "BtnEmEntrega", "&Em Entrega", 430, 5}}))
        pecas.push_back(std::move(p));
    for (auto& p : std::initializer_list<common::PecaConsulta>{
             PecaGradeTexto(DBGrid1, "DBGrid1", {10, 102, 920, 250},
                            {"PEDIDO", "DELIVERY", "CLIENTE", "TELEFONE", "DT. ABERTURA", "HR. ABERTURA", "TEMPO",
                             "TOTAL", "STATUS"}),
             PecaRotulo("Total", 740, 360),
             Peca(edtTotal, "edtTotal", {790, 356, 140, 26}, {}, soLeitura),
             PecaRotulo("Itens da conta", 10, 372),
             PecaGradeTexto(grdItens, "grdItens", {10, 390, 920, 160},
                            {"ITEM", "CÓD", "DESCRIÇÃO", "VEND.", "NOME", "VALOR UN.", "QUANT.", "STATUS", "TOTAL"}),
             PecaRotulo("Total dos Itens", 690, 564),
             Peca(edtTotalItens, "edtTotalItens", {790, 560, 140, 26}, {}, soLeitura)})
        pecas.push_back(p);
    MontaLayout({.nome = "FrmConsDelivery", .titulo = "Consulta de Delivery", .largura = 940, .altura = 600,
                 .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
                 .pecas = std::move(pecas),
                 .formShow = true});
    DBGrid1->SetColWidths(2, 220);
    LigaLinhas(DBGrid1, 1, 2);
    grdItens->SetColWidths(2, 260);
    PopupMenu1 = new ui::PopupMenu(this);
    menuImpCliente = new ui::MenuItem(PopupMenu1->Items());
    menuImpCliente->SetCaption("Imprimir Endereço do Cliente");
    menuImpCliente->OnClick = [this](ui::Component&) { menuImpClienteClick(); };
    DBGrid1->SetPopupMenu(PopupMenu1);
    // A replaceable hook: menuImpClienteClick sends its message through it and does not call the
    // dialog directly.
    Aviso = [](const std::string& t, const std::string& titulo, const std::string& icone) { common::MensagemDialogo(t, titulo, icone); };
    DBGrid1->OnSelectCell = [this](ui::Component&, int, int, bool&) { QConsContaAfterScroll(); };
    // Enter repeats the search with the last state used, which is 0 (open) until a button is
    // pressed. Zeroing the character consumes the key.
    edtLozaliza->OnKeyPress = [this](ui::Component&, char32_t& c) {
        if (c == U'\r') {
            c = 0;
            BtnAbertasClick(Estado);
        }
    };
    Atalhos(*this, {{ui::VK_ESCAPE, [this] { Close(); }},
                    {ui::VK_F3,
                     [this] {
                         edtLozaliza->SetText("");
                         if (edtLozaliza->CanFocus()) edtLozaliza->SetFocus();
                     }},
                    {ui::VK_F10, [] { MostraModal<TFrmMenuFiscal>(); }}});
}

// Sets the period to today and empties both the grid and `pedidos_`, so no row can point at an
// order of an earlier search. No query runs here; the user starts one.
void TFrmConsDelivery::FormShow() {
    edtDataIni->SetDate(sys::Date());
    edtDataFim->SetDate(sys::Date());
    pedidos_.clear();
    PoeLinhas({});
    grdItens->SetRowCount(1);
    edtTotal->SetText("");
    edtTotalItens->SetText("");
    if (BtnAbertas->CanFocus()) BtnAbertas->SetFocus();
}

// Stores the state before querying, so that Enter in the search box can repeat it. The orders,
// their rows and the total are all rebuilt from the one result.
void TFrmConsDelivery::BtnAbertasClick(int estado) {
    Estado = estado;
    pedidos_ = d_.Pedidos(estado, edtDataIni->Date(), edtDataFim->Date(), edtLozaliza->Text());
    // Read once, so the elapsed times of all rows are measured against the same moment.
    const mesas::TDateTime agora = sys::Now();
    std::vector<common::LinhaConsulta> linhas;
    Currency total;
    for (const auto& p : pedidos_) {
        // Elapsed time is in days and the display takes the fraction: 0.25 shows 06:00:00, and
        // 1.25 shows the same because floor removes the whole day. Zero or a negative time shows
        // blank.
        const mesas::TDateTime tempo = mesas::TServicoDelivery::Tempo(p, agora);
        linhas.push_back({{std::to_string(p.codigo), std::to_string(p.numeroDelivery), p.cliente, p.telefone,
                           sys::FormatDateTime("dd/mm/yyyy", p.abertura), sys::FormatDateTime("hh:nn:ss", p.abertura),
                           tempo > 0 ? sys::FormatDateTime("hh:nn:ss", tempo - std::floor(tempo)) : std::string(),
                           Dinheiro(p.total), mesas::TServicoDelivery::TextoStatus(p.status)}});
        total += p.total;
    }
    PoeLinhas(linhas);
    edtTotal->SetText(Dinheiro(total));
    // Loads the items of the row now current, so the lower grid does not keep those of the
    // previous search.
    QConsContaAfterScroll();
}

// Reads the items again from the service at each call. With no current row the list stays empty,
// which clears the item grid and blanks its total.
void TFrmConsDelivery::QConsContaAfterScroll() {
    std::vector<mesas::ItemConta> itens;
    if (const auto i = LinhaAtual()) itens = m_.Itens(pedidos_[*i].codigo);
    PoeItens(*grdItens, LinhasDosItens(itens, true));
    edtTotalItens->SetText(itens.empty() ? "" : Dinheiro(TotalValido(itens)));
}

void TFrmConsDelivery::menuImpClienteClick() {
    const auto i = LinhaAtual();
    if (!i) return;
    const auto& p = pedidos_[*i];
    // States 0 and 5, open and out for delivery, may print; the others get the message.
    if (p.status != 0 && p.status != 5) {
        Aviso("Pedido já fechado ou cancelado!", "Consulta de Delivery", "INFO");
        return;
    }
    const auto dados = d_.Entrega(p.codigo);
    if (!dados || !rel_) return;  // an order without a customer prints nothing
    // The lines must go between Abre_Simula and Fecha_Simula, which open and close the ticket.
    rel_->Abre_Simula();
    for (const auto& l : mesas::LinhasEnderecoEntrega(*dados)) rel_->Imprime_Strings(l);
    rel_->Fecha_Simula();
}

void TFrmConsDelivery::ShowConsulta(mesas::TServicoMesas& servico, TDMRelatorios* relatorios) {
    // The form lives on the stack without an owner, so it is destroyed when ShowModal returns.
    TFrmConsDelivery f(nullptr, servico, relatorios);
    f.ShowModal();
}

}  // namespace pos
