/*
 * Lists the accounts of tables, tabs or hotel rooms by state, with the items of the selected one
 * below, and reprints the closing of a room. A state button or Enter in the find field leads to
 * BtnAbertasClick, which renews linhas_ and the grid together; MostraItens and I1Click then reach
 * an account through its position in linhas_. The mode given at construction sets the headings and
 * decides whether the printing controls and the daily value exist.
 */
#include "pos/forms/cons_mesas.h"
#include "pos/forms/atalhos.h"
#include "pos/forms/mesas_comum.h"
#include "pos/forms/hotel.h"
#include "pos/forms/itens_conta.h"
#include "pos/forms/modulos.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

#include <cmath>

namespace pos {

using namespace mesas_ui;

namespace {
// Other states give an empty text, among them 4, which I1Click accepts for a reprint.
const char* TextoStatus(int s) {
    switch (s) {
    case 0: return "ABERTA";
    case 1: return "FECHADA";
    case 2: return "CANCELADA";
    default: return "";
    }
}
}  // namespace

TFrmConsMesasAbertas::TFrmConsMesasAbertas(ui::Component* owner, mesas::TServicoMesas& servico, mesas::Modo modo)
    : TFrmConsNovo(owner, LayoutDescrito{}), s_(servico), modo_(modo) {
    // The last number is the state each button asks for: 0 to 2 as named in TextoStatus, 3 for
    // all. The left positions advance by 114, the width of 110 plus a gap of 4.
    auto pecas = BotoesDeStatus(this, 10, 110, 30,
                                {{&BtnAbertas, "BtnAbertas", "&Abertas", 10, 0},
                                 {&BtnFechadas, "BtnFechadas", "&Fechadas", 124, 1},
                                 {&BtnCanceladas, "BtnCanceladas", "&Canceladas", 238, 2},
                                 {&BtnTodas, "BtnTodas", "&Todas", 352, 3}});
    for (auto& p : std::initializer_list<common::PecaConsulta>{
             PecaRotulo("Período para Fechadas ou Todas", 480, 0),
             Peca(edtDataIni, "edtDataIni", {480, 16, 120, 26}),
             Peca(edtDataFin, "edtDataFin", {610, 16, 120, 26}),
             PecaRotulo("Localizar (F3)", 10, 48),
             Peca(edtLozaliza, "edtLozaliza", {110, 46, 300, 26}),
             PecaGradeTexto(DBGrid1, "DBGrid1", {10, 80, 840, 220},
                            {modo == mesas::Modo::Hotel ? "QUARTO" : modo == mesas::Modo::Comanda ? "COMANDA" : "MESA",
                             "CLIENTE", "TELEFONE", "DT. ABERTURA", "HR. ABERTURA", "TEMPO", "TOTAL", "STATUS"}),
             PecaRotulo(lblTotal, "Total: ", 10, 306, 300),
             PecaRotulo("Itens da conta", 10, 330),
             PecaGradeTexto(DBGridItens, "DBGridItens", {10, 350, 840, 170},
                            {"ITEM", "CÓD", "DESCRIÇÃO", "VEND.", "NOME", "VALOR UN.", "QUANT.", "STATUS", "TOTAL"}),
             PecaRotulo(lblValorTotal, "Valor Total: ", 10, 528, 300),
             PecaRotulo(lblValorDiaria, "", 330, 528, 300)})
        pecas.push_back(p);
    // Outside hotel mode btnImprimir stays null, so code that uses it must test it first.
    if (modo == mesas::Modo::Hotel)
        pecas.push_back(Peca(btnImprimir, "btnImprimir", {740, 10, 110, 30}, "Imprimir", [this](ui::Button& b) {
            // Disabled until the closed accounts are listed, since there is nothing to reprint
            // before that.
            b.SetEnabled(false);
            b.OnClick = [this](ui::Component&) { I1Click(); };
        }));
    MontaLayout({.nome = "FrmConsMesasAbertas", .titulo = modo == mesas::Modo::Hotel     ? "Consulta de quartos abertos"
                           : modo == mesas::Modo::Comanda ? "Consulta de comandas abertas"
                                                          : "Consulta de mesas abertas",
                 .largura = 860, .altura = 560, .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
                 .pecas = std::move(pecas),
                 .formShow = true});
    // Column 1 holds the customer here, and column 2 the description in the items grid below; both
    // get more room for long text.
    DBGrid1->SetColWidths(1, 220);
    LigaLinhas(DBGrid1, 1, 1);
    DBGridItens->SetColWidths(2, 220);
    lblValorDiaria->SetName("lblValorDiaria");
    if (modo == mesas::Modo::Hotel) {
        PopupQuartos = new ui::PopupMenu(this);
        I1 = new ui::MenuItem(PopupQuartos->Items());
        I1->SetName("I1");
        I1->SetCaption("Imprimir 2º Via do Fechamento");
        I1->OnClick = [this](ui::Component&) { I1Click(); };
        DBGrid1->SetPopupMenu(PopupQuartos);
        // Only a super group sees what the stays were worth.
        bool super = false;
        // A failed check counts as not being a super group: the amounts stay hidden and the window
        // still opens.
        try {
            super = s_.SuperGrupoUsuario();
        } catch (const std::exception&) {
        }
        if (!super) {
            // A width of zero hides the TOTAL column but keeps it in place, so the cells filled by
            // BtnAbertasClick need no other order.
            DBGrid1->SetColWidths(6, 0);
            lblTotal->SetVisible(false);
        }
    }
    // Held in a member so that it can be replaced. It throws when the hotel module is not started,
    // instead of calling through a null pointer.
    ImprimeFechamento = [](int conta) {
        if (!DMHotel()) throw mesas::ErroMesas("Hotel não iniciado");
        DMHotel()->ReimprimeFechamentoHotel(conta);
    };
    // The row being selected: the grid's own Row() moves after this handler.
    DBGrid1->OnSelectCell = [this](ui::Component&, int, int row, bool&) { MostraItens(row); };
    Atalhos(*this, {{ui::VK_ESCAPE, [this] { Close(); }},
                    {ui::VK_F3,
                     [this] {
                         // Only the text is cleared; the list keeps its rows until Enter or a
                         // state button searches again.
                         edtLozaliza->SetText("");
                         edtLozaliza->SetFocus();
                     }},
                    {ui::VK_F10, [] { MostraModal<TFrmMenuFiscal>(); }},
                    {ui::VK_RETURN, [this] { BtnAbertasClick(-1); }, [this] { return edtLozaliza->Focused(); }}});
}

// Both dates start at today, so the period covers a single day until the user widens it.
// StatusConsulta is not reset here, so Enter repeats the last state, or the open accounts at
// first.
void TFrmConsMesasAbertas::FormShow() {
    edtDataIni->SetDate(sys::Date());
    edtDataFin->SetDate(sys::Date());
    lblTotal->SetCaption("Total: ");
    if (BtnAbertas->CanFocus()) BtnAbertas->SetFocus();
}

void TFrmConsMesasAbertas::BtnAbertasClick(int status) {
    // A status of -1 repeats the last state: after "&Fechadas", Enter keeps printing enabled,
    // while "&Todas" (3) disables it.
    if (btnImprimir) btnImprimir->SetEnabled(status == 1 || (status < 0 && StatusConsulta == 1));
    if (status >= 0) StatusConsulta = status;
    // Renewed before the grid is filled, so a row selected during the filling already points into
    // the new accounts.
    linhas_ = s_.ContasConsulta(StatusConsulta, edtDataIni->Date(), edtDataFin->Date(), edtLozaliza->Text());
    std::vector<common::LinhaConsulta> linhas;
    Currency total;
    for (const auto& l : linhas_) {
        // Shown as a time of day: a span of a day or more shows its remainder.
        const sys::TDateTime fim = l.status == 0 ? sys::Now() : l.fechamento;
        // An open account counts up to now, another up to its closing; states above 2 show no
        // time. Opened at 22:00 and closed at 01:30 the next day gives 03:30:00, and a span of 25
        // hours shows 01:00:00.
        const std::string tempo = l.status <= 2 ? sys::FormatDateTime("hh:nn:ss", fim - l.abertura) : "";
        linhas.push_back({{l.mesa, l.cliente, l.telefone, sys::FormatDateTime("dd/mm/yyyy", l.abertura),
                           sys::FormatDateTime("hh:nn:ss", l.abertura), tempo, sys::FormatCurr(",#0.00", l.total),
                           TextoStatus(l.status)}});
        total += l.total;
    }
    PoeLinhas(linhas);
    lblTotal->SetCaption("Total: " + sys::FormatCurr(",#0.00", total));
    // List rows count from 1, under the heading. With no accounts, 0 is passed so that the items
    // of the previous list are cleared.
    MostraItens(linhas_.empty() ? 0 : 1);
}

// A row without an account still goes through the whole method with an empty list, which wipes the
// items and brings the totals to zero.
void TFrmConsMesasAbertas::MostraItens(int r) {
    const auto conta = LinhaDa(r);
    std::vector<mesas::ItemConta> itens;
    if (conta) itens = s_.Itens(linhas_[*conta].codigo);
    PoeItens(*DBGridItens, LinhasDosItens(itens, false));
    lblValorTotal->SetCaption("Valor Total: " + sys::FormatCurr(",#0.00", TotalValido(itens)));
    if (modo_ == mesas::Modo::Hotel)
        lblValorDiaria->SetCaption("Valor Diária: " +
                                   sys::FormatCurr(",#0.00", conta ? linhas_[*conta].totalDiaria : Currency()));
}

// The button and the pop-up item both end here. The state is tested on the row itself because the
// pop-up is not disabled, and under "&Todas" it can be opened on an account of another state.
void TFrmConsMesasAbertas::I1Click() {
    const auto i = LinhaAtual();
    if (!i) return;
    const auto& l = linhas_[*i];
    if (l.status != 1 && l.status != 4) {
        common::MensagemDialogo("Impressão da 2º via apenas para os quartos que foram fechados!", "Atenção", "INFO");
        return;
    }
    // A failure in the report becomes a message, and the window stays usable.
    try {
        ImprimeFechamento(l.codigo);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "Atenção", "INFO");
    }
}

}  // namespace pos
