/*
 * Lists the table transfers of a date range and, for the selected one, the items held by its
 * destination account. The constructor builds the window and hooks row selection to the item grid.
 * A query fills linhas_ and the upper grid from the same records in the same order, and that
 * shared order is how a grid row is traced back to its destination code. Both reads go through h_,
 * so nothing here writes to the database.
 */
#include "pos/forms/historico_transf.h"
#include "pos/forms/controles.h"
#include "pos/forms/mesas_comum.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/modulos.h"

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

namespace pos {

using namespace mesas_ui;

// The base receives an empty layout and the real one is mounted in the body, because its pieces
// capture this and fill the member pointers used just below.
TFrmConsTransferencia::TFrmConsTransferencia(ui::Component* owner, mesas::TServicoMesas& servico, mesas::Modo modo)
    : TFrmConsNovo(owner, LayoutDescrito{}), h_(servico.Db(), servico.Ctx()), modo_(modo) {
    // The mode only changes the wording of the two account columns: Comanda gives "COMANDA ORI"
    // and "COMANDA DEST", and a mode other than Hotel or Comanda falls back to "MESA".
    const std::string palavra = mesas::Modo::Hotel == modo ? "QUARTO" : mesas::Modo::Comanda == modo ? "COMANDA" : "MESA";
    MontaLayout(
        {.nome = "FrmConsTransferencia", .titulo = "Consulta de Transferências", .largura = 900, .altura = 560,
         .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
         .pecas = {PecaRotulo("Período", 10, 8),
                   Peca(edtDataIni, "edtDataIni", {10, 26, 110, 26}),
                   PecaRotulo("a", 126, 30),
                   Peca(edtDataFim, "edtDataFim", {140, 26, 110, 26}),
                   PecaBotao(btnConsultar, "btnConsultar", "&Consultar", {270, 20, 120, 36},
                             [this] { btnConsultarClick(); }),
                   PecaGradeTexto(DBGrid1, "DBGrid1", {10, 64, 880, 250},
                                  {"DATA", palavra + " ORI", "CLIENTE ORIGEM", palavra + " DEST", "CLIENTE DESTINO",
                                   "TIPO", "CAIXA", "USUÁRIO"}),
                   PecaRotulo("Itens da transferência", 10, 322),
                   PecaGradeTexto(grdItens, "grdItens", {10, 340, 880, 170},
                                  {"ITEM", "CÓD", "DESCRIÇÃO", "VALOR UN.", "QUANT.", "STATUS", "TOTAL"}),
                   PecaRotulo("Total dos Itens", 640, 522),
                   Peca(edtTotalItens, "edtTotalItens", {740, 518, 150, 26}, {},
                        [](common::TEdit& e) { e.SetReadOnly(true); })},
         .formShow = true});
    DBGrid1->SetColWidths(2, 200);
    DBGrid1->SetColWidths(4, 200);
    LigaLinhas(DBGrid1, 1, 2);
    grdItens->SetColWidths(2, 300);
    DBGrid1->OnSelectCell = [this](ui::Component&, int, int, bool&) { MostraItens(); };
    EscFechaF10MenuFiscal(*this);
}

void TFrmConsTransferencia::FormShow() {
    edtDataIni->SetDate(sys::Date());
    edtDataFim->SetDate(sys::Date());
}

void TFrmConsTransferencia::btnConsultarClick() {
    // linhas_ must be replaced before the grid is refilled, since the selection handler uses the
    // row position as an index into it.
    linhas_ = h_.Transferencias(edtDataIni->Date(), edtDataFim->Date());
    std::vector<common::LinhaConsulta> linhas;
    for (const auto& l : linhas_)
        linhas.push_back({{sys::FormatDateTime("dd/mm/yyyy", l.data), l.mesaOrigem, l.clienteOrigem, l.mesaDestino,
                           l.clienteDestino, l.tipo, l.caixa, l.usuario}});
    PoeLinhas(linhas);
    // Called explicitly so that a query without results also empties the items left from the
    // previous one.
    MostraItens();
}

void TFrmConsTransferencia::MostraItens() {
    std::vector<mesas::TServicoHistoricoTransf::ItemTransferido> itens;
    // With no row the items and their total close too.
    if (const auto i = LinhaAtual()) itens = h_.ItensTransferidos(linhas_[*i].codigoDestino);
    std::vector<common::LinhaConsulta> linhas;
    Currency total;
    for (const auto& it : itens) {
        linhas.push_back({{std::to_string(it.ordem), std::to_string(it.codPro), it.descricao, Dinheiro(it.valor),
                           sys::FormatCurr(",0.000", it.quantidade), it.cancelado ? "CANCELADO" : "", Dinheiro(it.Total())},
                          "",
                          it.cancelado ? std::optional<ui::TColor>(ui::clRed) : std::nullopt});
        total += it.Total();
    }
    PoeItens(*grdItens, linhas);
    // The total is blank only when there are neither transfers nor items; a listed transfer
    // without items shows a zero amount instead.
    edtTotalItens->SetText(itens.empty() && linhas_.empty() ? "" : Dinheiro(total));
}

void TFrmConsTransferencia::ShowHistorico(mesas::TServicoMesas& servico, mesas::Modo modo) {
    // The form lives on the stack without an owner, so it is destroyed when the modal call
    // returns.
    TFrmConsTransferencia f(nullptr, servico, modo);
    f.ShowModal();
}

}  // namespace pos
