/*
 * Builds and drives the windows of a PED sale: entering it, closing it with its payments, and
 * finding a note to cancel it. Each window copies what was typed into a logic object, calls it and
 * shows the text it returns or leaves in Mensagem; an empty returned text means the step was
 * accepted. A sale goes header, lines, closing: saving the header locks its panel and opens the
 * line's, and the closing does not open while the sale's code is 0. The closing works on the entry
 * window's own logic object and, once it succeeds, has that window start the next sale.
 */
#include "pos/gerenciador/forms/ped_forms.h"

#include "pos/consultas/consultas_dav.h"
#include "pos/core/consulta.h"

#include "pos/gerenciador/forms/controles.h"
#include "pos/gerenciador/forms/gerenciador_forms.h"
#include "pos/gerenciador/forms/janelas_pdv.h"

#include <common/dialog.h>
#include <common/escala_tela.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace pos::gerenciador {

namespace ui = platform::ui;
using namespace controles;

namespace {

// x and y are the label's corner; the edit sits 18 below it. An edit placed without a label must
// add that itself: EdtNomecli is at 68 to line up with EdtCodcli, whose label is at 50.
ui::Edit* CampoRotulado(ui::Form* f, ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w) {
    Rotulo(f, pai, (std::string("lbl") + nome).c_str(), rotulo, x, y, w, 16);
    return Novo<ui::Edit>(f, pai, nome, x, y + 18, w, 24);
}
// A blank text, or one NumeroCurto refuses, gives 0. The test comes before std::stoi because that
// throws on text that is not a number or does not fit an int.
int Inteiro(ui::Edit* e) {
    const std::string t = util::Trim(e->Text());
    return contabil::NumeroCurto(t) ? std::stoi(t) : 0;
}
// Text that does not read as an amount counts as zero, so a blank discount is simply no discount
// and callers need no check of their own.
Currency Valor(const std::string& t) {
    Currency c;
    return Currency::TryFromString(util::Trim(t), c) ? c : Currency();
}
std::string Moeda(Currency c) { return sys::FormatFloat(",#0.00", c.ToDouble()); }
// A grid without rows keeps one empty row under its titles, current as before any row was shown.
void LinhaVazia(ui::StringGrid* g) {
    Linhas(g, 0);
    // Row 0 holds the titles, so row 1 is the empty one.
    g->SetRow(1);
}

}  // namespace

// The one instance is made on the first call and handed out by reference: what the start-up sets
// in it is what every later call sees.
JanelasPDV& JanelasDoPDV() {
    static JanelasPDV j;
    return j;
}

// The base is built before ped_ exists. The six titles given here set the order of the cells
// LinhasDeTexto must return.
TFrmVendasPED::TFrmVendasPED(ui::Component* owner)
    : TFrmMestreDetalhe(owner, AmbientePronto().dm->IBDatabaseServer(), common::BarraPropria(ui::VK_F5),
                        {{{"", "Ordem", 60}, {"", "Produto", 80}, {"", "Quant.", 80}, {"", "Valor", 90},
                          {"", "Desconto", 90}, {"", "Total", 100}},
                         {},
                         {}}) {
    AmbienteNFCe& a = AmbientePronto();
    // Made before the controls and handlers below, because Codigo() and the handlers use ped_
    // without testing it.
    ped_ = std::make_unique<TVendasPED>(*a.dm, *a.fiscal);
    ped_->LeCasasDecimais();
    SetName("FrmVendasPED");
    SetCaption("Vendas [PED]");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(860, 560);
    SetKeyPreview(true);
    // The note's own data first and the sale type last: Enter through the
    // header ends on the sale type, whose exit saves it.
    Panel3 = Novo<ui::Panel>(this, this, "Panel3", 0, 40, 860, 100);
    Rotulo(this, Panel3, "lblEdtData", "Data", 8, 4, 110, 16);
    EdtData = Novo<ui::DateTimePicker>(this, Panel3, "EdtData", 8, 22, 110, 24);
    EdtNumero = CampoRotulado(this, Panel3, "EdtNumero", "Número", 126, 4, 90);
    EdtModelo = CampoRotulado(this, Panel3, "EdtModelo", "Modelo", 224, 4, 50);
    EdtSerie = CampoRotulado(this, Panel3, "EdtSerie", "Série", 282, 4, 50);
    EdtCodigo = CampoRotulado(this, Panel3, "EdtCodigo", "Código", 340, 4, 90);
    EdtCodcli = CampoRotulado(this, Panel3, "EdtCodcli", "Cliente", 8, 50, 60);
    EdtNomecli = Novo<ui::Edit>(this, Panel3, "EdtNomecli", 72, 68, 200, 24);
    EdtCodVend = CampoRotulado(this, Panel3, "EdtCodVend", "Vendedor", 280, 50, 60);
    EdtNomeVend = Novo<ui::Edit>(this, Panel3, "EdtNomeVend", 344, 68, 150, 24);
    EdtCodTPV = CampoRotulado(this, Panel3, "EdtCodTPV", "Tipo de Venda", 502, 50, 60);
    EdtNomeTPV = Novo<ui::Edit>(this, Panel3, "EdtNomeTPV", 566, 68, 286, 24);
    // The names and the sale's code are shown, not typed: Enter passes them by.
    for (ui::Edit* e : {EdtNomecli, EdtNomeVend, EdtNomeTPV, EdtCodigo}) {
        e->SetReadOnly(true);
        e->SetTabStop(false);
    }
    for (ui::Edit* e : {EdtCodcli, EdtCodVend, EdtCodTPV, EdtNumero}) SoDigitos(e);
    Panel4 = Novo<ui::Panel>(this, this, "Panel4", 0, 144, 860, 56);
    EdtCodPro = CampoRotulado(this, Panel4, "EdtCodPro", "Produto", 8, 4, 120);
    EdtNomePro = Novo<ui::Edit>(this, Panel4, "EdtNomePro", 132, 22, 250, 24);
    EdtNomePro->SetReadOnly(true);
    EdtNomePro->SetTabStop(false);
    EdtQuant = CampoRotulado(this, Panel4, "EdtQuant", "Quantidade", 390, 4, 80);
    // The quantity shows the register's decimals once left, as the sale screen's does.
    EdtQuant->OnExit = [this](ui::Component&) {
        Currency q;
        const std::string t = util::Trim(EdtQuant->Text());
        // A blank quantity is rewritten as zero in the register's format; text that is not a
        // number stays as typed for the user to correct.
        if (t.empty() || Currency::TryFromString(t, q)) EdtQuant->SetText(ped_->TextoQuantidade(q));
    };
    EdtValorUnit = CampoRotulado(this, Panel4, "EdtValorUnit", "Valor Unit.", 478, 4, 90);
    EdtDescVr = CampoRotulado(this, Panel4, "EdtDescVr", "Desconto R$", 576, 4, 90);
    BtnGrava = Botao(this, Panel4, "BtnGrava", "&Grava", 674, 20, 84, 30, [this] { BtnGravaClick(); });
    BotaoCancelaItem = Botao(this, Panel4, "BtnCancelar", "&Cancelar", 764, 20, 84, 30, [this] { CancelaItem(); });
    // The header's panel goes first and the line's second, the order AbrePaineis takes its two
    // flags in.
    UsaPaineis(Panel3, Panel4);
    // The header's codes are checked on leaving (not for the tool bar): the
    // name, or the message with the focus back; the sale type saves the header
    // once the codes are all there.
    // A lookup or another window opened over the screen leaves the code the
    // active control: nobody moved on from it.
    const auto naBarra = [this](const ui::Control* campo) {
        // During an exit the active control is already the one the focus is going to. The test of
        // campo keeps a null active control from counting as a match when no field is passed.
        const ui::Control* a = ActiveControl();
        return a == BotaoGravar || a == BotaoAlterar || a == BtnFechar || a == BotaoSair || !Visible() ||
               (campo && a == campo);
    };
    // Closing, or the header already saved: nobody moved on from the field.
    const auto noCabecalho = [this, naBarra](const ui::Control* campo) { return naBarra(campo) || !Panel3->Enabled(); };
    // A refused code takes the focus back from the field it went to: that field's exit is not
    // checked (an empty sale type would refuse and take it back again, without end).
    const auto confere = [this](ui::Edit* cod, ui::Edit* nome, const std::string& m, const std::string& achado) {
        // The name is replaced before the message shows, so a refused code never stands beside the
        // name of the code before it.
        nome->SetText(m.empty() ? achado : std::string());
        if (m.empty()) return true;
        // Raised before the message as well as before SetFocus, since both can make another header
        // field run its exit.
        devolvendo_ = true;
        // The destructor lowers the flag on each way out, an exception included. Left up, it would
        // switch off the checks of all three header codes.
        struct Fim {
            bool& b;
            ~Fim() { b = false; }
        } fim{devolvendo_};
        ui::ShowMessage(m);
        cod->SetFocus();
        return false;
    };
    EdtCodcli->OnExit = [this, noCabecalho, confere](ui::Component&) {
        // The situation and release windows take the focus from the code: that exit is not checked again.
        if (noCabecalho(EdtCodcli) || conferindoCliente_ || devolvendo_) return;
        conferindoCliente_ = true;
        ped_->EdtCodcli = Inteiro(EdtCodcli);
        // Cleared first because a blank code is refused on the next line without calling
        // EdtCodcliExit, and the flags would still be those of the customer before.
        ped_->ClienteAtivo = ped_->ClienteBloqueado = false;
        const std::string m = util::Trim(EdtCodcli->Text()).empty() ? "Erro ao Buscar o Cliente" : ped_->EdtCodcliExit();
        confere(EdtCodcli, EdtNomecli, m, ped_->EdtNomecli);
        ConfereSituacao();
        conferindoCliente_ = false;
    };
    // A blank seller is let through here, so the user can move about the header; the sale type's
    // exit sends the focus back to it before saving.
    EdtCodVend->OnExit = [this, noCabecalho, confere](ui::Component&) {
        if (noCabecalho(EdtCodVend) || devolvendo_ || util::Trim(EdtCodVend->Text()).empty()) return;
        ped_->EdtCodVend = Inteiro(EdtCodVend);
        confere(EdtCodVend, EdtNomeVend, ped_->EdtCodVendExit(), ped_->EdtNomeVend);
    };
    EdtCodTPV->OnExit = [this, noCabecalho, confere](ui::Component&) {
        if (noCabecalho(EdtCodTPV) || devolvendo_) return;
        // Unlike the seller's, a blank sale type is not skipped: Inteiro makes it 0 and
        // EdtCodTPVExit judges that.
        ped_->EdtCodTPV = Inteiro(EdtCodTPV);
        if (!confere(EdtCodTPV, EdtNomeTPV, ped_->EdtCodTPVExit(), ped_->EdtNomeTPV)) return;
        // The first blank in this order gets the focus and ends the exit. With customer 5, no
        // seller and sale type 1, the focus goes to the seller and nothing is saved.
        for (ui::Edit* e : {EdtCodcli, EdtCodVend, EdtCodTPV})
            if (util::Trim(e->Text()).empty()) return e->SetFocus();
        // Checks the three codes again before saving. Once it succeeds Panel3 is disabled, which
        // makes noCabecalho true and stops later header exits from saving again.
        BtnGravarClick();
    };
    EdtCodPro->OnExit = [this, naBarra](ui::Component&) {
        // Going to the grid is not checked either, so a line can be picked for cancelling with a
        // half-typed product code in the edit.
        if (util::Trim(EdtCodPro->Text()).empty() || naBarra(nullptr) || ActiveControl() == GradeLinhas) return;
        // Emptied before the search, so the product of the code typed earlier is not carried over
        // to this one.
        produto_ = {};
        const std::string m = ped_->EdtCodProExit(EdtCodPro->Text(), produto_);
        if (!m.empty()) {
            ui::ShowMessage(m);
            EdtNomePro->Clear();
            EdtCodPro->SetFocus();
            return;
        }
        EdtNomePro->SetText(produto_.NOME_PRO);
        // Written at each accepted exit of the code: a price typed by hand is replaced by the
        // product's if the user goes back through the code.
        EdtValorUnit->SetText(Moeda(produto_.Valor));
    };
    CriaGradeDeTexto(this, {8, 206, 844, 270});
    auto* gb = Novo<ui::GroupBox>(this, this, "GBTotal", 8, 482, 844, 70);
    gb->SetCaption("Total");
    Rotulo(this, gb, "lblBruto", "Total Bruto:", 8, 24, 90, 18);
    EdtTotalBruto = Novo<ui::Label>(this, gb, "EdtTotalBruto", 100, 24, 100, 18);
    Rotulo(this, gb, "lblDesc", "Desconto Item:", 220, 24, 100, 18);
    EdtTotalDesc = Novo<ui::Label>(this, gb, "EdtTotalDesc", 322, 24, 100, 18);
    Rotulo(this, gb, "lblLiq", "Total Líquido:", 440, 24, 100, 18);
    EdtTotalLiq = Novo<ui::Label>(this, gb, "EdtTotalLiq", 542, 24, 100, 18);
    BotaoGravar = Botao(this, this, "BtnGravar", "Salvar (F6)", 8, 4, 110, 30, [this] { BtnGravarClick(); });
    BotaoGravar->SetHint("Salvar Registro (F6)");
    // A saved header is not changed on this screen: the button has no action.
    BotaoAlterar = Botao(this, this, "BtnAlterar", "Alterar (F8)", 126, 4, 110, 30, [] {});
    BotaoAlterar->SetHint("Alterar Registro (F8)");
    BtnFechar = Botao(this, this, "BtnFechar", "Fechar (F5)", 244, 4, 110, 30, [this] { BtnFecharClick(); });
    BotaoSair = Botao(this, this, "BtnSair", "Sair [ESC]", 362, 4, 110, 30, [this] { Close(); });
    BotaoSair->SetHint("Sair [ESC]");
    // The parameters are read again at each showing, before the new sale is prepared.
    OnShow = [this](ui::Component&) {
        ped_->LeParametros();
        LimpaNovaVenda();
    };
    // Enter moves to the next control (on a focused button, presses it).
    TeclasDeNavegacao(true, false, true);
    Criado();
    common::EscalaFormulario(*this, false, common::FatoresDaTela(ui::Screen::Width(), ui::Screen::Height()));
}

// Runs after each checked exit of the customer code. It ends quietly when no situation is to be
// shown, when the delay is within the limit, or when a supervisor releases it; otherwise the focus
// returns to the customer.
void TFrmVendasPED::ConfereSituacao() {
    if (!ped_->MostraSituacao()) return;
    const JanelasPDV& j = JanelasDoPDV();
    // With no situation window set the delay counts as 0 days, and AtrasoExcedido is still asked.
    const int dias = j.SituacaoCliente ? j.SituacaoCliente(this, 2, ped_->EdtCodcli) : 0;
    if (!ped_->AtrasoExcedido(dias)) return;
    ui::ShowMessage("O Cliente ultrapassou o atrazo máximo");
    std::string usuario, senha;
    // Closing the release window gives no second message and falls to the SetFocus below; a name
    // and password that LiberaAtraso refuses are told first and end in the same place.
    if (j.PedeLiberacao && j.PedeLiberacao(this, 3, "", usuario, senha)) {
        const std::string m = ped_->LiberaAtraso(usuario, senha);
        if (m.empty()) return;
        ui::ShowMessage(m);
    }
    EdtCodcli->SetFocus();
}

// F2 depends on which code edit has the focus; elsewhere it passes through untouched. The keys
// that open a window are zeroed before it opens, so they are not handled again once it closes.
void TFrmVendasPED::TeclaDaJanela(ui::Word& k, ui::ShiftState) {
    if (k == ui::VK_F2 && EdtCodcli->Focused()) {
        k = 0;
        if (JanelasDoPDV().ConsultaCliente) JanelasDoPDV().ConsultaCliente(this, 7, EdtCodcli, EdtNomecli);
    } else if (k == ui::VK_F10) {
        k = 0;
        if (JanelasDoPDV().MenuFiscal) JanelasDoPDV().MenuFiscal(this);
    } else if (k == ui::VK_F2 && EdtCodVend->Focused()) {
        k = 0;
        consultas::EscolheCodigo(consultas::CriaTFrmConsVend(this, AmbientePronto().dm->IBDatabaseServer()), 4,
                                 EdtCodVend, EdtNomeVend, EdtCodTPV);
    } else if (k == ui::VK_F2 && EdtCodTPV->Focused()) {
        k = 0;
        consultas::EscolheCodigo(consultas::CriaTFrmConsTipoVenda(this, AmbientePronto().dm->IBDatabaseServer()), 3,
                                 EdtCodTPV, EdtNomeTPV);
    } else if (k == ui::VK_F6) {
        // Once the header is saved F6 would start a second sale.
        if (BotaoGravar->Enabled()) BtnGravarClick();
    }
    else if (k == ui::VK_ESCAPE) Close();
}

// Called at each showing and by the closing window after a sale is closed. The logic is reset
// first, because the steps after it read from it.
void TFrmVendasPED::LimpaNovaVenda() {
    ped_->LimpaNovaVenda();
    // The form's edits are plain ones, which LimpaCampos leaves: the last sale's stayed on screen.
    for (ui::Edit* e : {EdtCodcli, EdtNomecli, EdtCodVend, EdtNomeVend, EdtCodTPV, EdtNomeTPV, EdtNumero, EdtCodigo,
                        EdtCodPro, EdtNomePro, EdtValorUnit, EdtDescVr})
        e->Clear();
    // Without this, Grava could record the last sale's product in the new one, as the clearing of
    // the edits does not touch it.
    produto_ = {};
    // Botoes('N') also runs LimpaCampos, so the starting values are written after it.
    Botoes('N');
    EdtData->SetDate(sys::Date());
    // Model, series and quantity are not in the list cleared above because they get their starting
    // values here.
    EdtModelo->SetText("02");
    EdtSerie->SetText("D");
    EdtQuant->SetText(ped_->TextoQuantidade(Currency(1)));
    AbrePaineis(true, false);
    // Comes after the logic's reset, so the grid and totals no longer show the last sale's.
    BuscaItens();
    if (Visible()) EdtData->SetFocus();
}

// Reached from the button, from F6 and from the sale type's exit. True only when the header was
// saved; a false return leaves the header open for correction.
bool TFrmVendasPED::BtnGravarClick() {
    ped_->EdtData = EdtData->Date();
    ped_->EdtCodcli = Inteiro(EdtCodcli);
    ped_->EdtCodVend = Inteiro(EdtCodVend);
    ped_->EdtCodTPV = Inteiro(EdtCodTPV);
    // All three checks run while the list is built, and only then are their messages looked at in
    // order. If customer and seller are both refused, only the customer's message shows and the
    // focus goes there.
    for (auto [m, campo] : {std::pair{ped_->EdtCodcliExit(), EdtCodcli}, std::pair{ped_->EdtCodVendExit(), EdtCodVend},
                            std::pair{ped_->EdtCodTPVExit(), EdtCodTPV}})
        if (!m.empty()) {
            ui::ShowMessage(m);
            campo->SetFocus();
            return false;
        }
    // F6 can save from inside a field, before its exit has filled in the name, so the names are
    // written again from what the checks found.
    EdtNomecli->SetText(ped_->EdtNomecli);
    EdtNomeVend->SetText(ped_->EdtNomeVend);
    EdtNomeTPV->SetText(ped_->EdtNomeTPV);
    ped_->EdtNumero = EdtNumero->Text();
    ped_->EdtModelo = EdtModelo->Text();
    ped_->EdtSerie = EdtSerie->Text();
    const std::string m = ped_->BtnGravarClick();
    if (!m.empty()) {
        ui::ShowMessage(m);
        return false;
    }
    // The code exists only after the save; from here Codigo() returns it and BtnFecharClick lets
    // the sale be closed.
    EdtCodigo->SetText(std::to_string(ped_->EdtCodigo));
    AbrePaineis(false, true);
    Botoes('G');
    BuscaItens();
    if (Visible()) EdtCodPro->SetFocus();
    return true;
}

// 'N' clears the screen, save on, change off. 'A' gives the same buttons without clearing. 'G'
// keeps the screen, save off, change on. 'C' and 'E' clear it and turn both off. Any other letter
// clears it and leaves only change on.
void TFrmVendasPED::Botoes(char acao) {
    const bool grava = acao == 'N' || acao == 'A';
    if (acao == 'N' || (!grava && acao != 'G')) LimpaCampos();
    BotaoGravar->SetEnabled(grava);
    BotaoAlterar->SetEnabled(!grava && acao != 'C' && acao != 'E');
}

void TFrmVendasPED::BtnGravaClick() {
    // COD_PRO 0 means no product has been found since the last line or the last new sale, so there
    // is nothing to record and nothing is said.
    if (produto_.COD_PRO == 0) return;
    const std::string m = ped_->BtnGravaClick(produto_.COD_PRO, ped_->Quantidade(EdtQuant->Text()),
                                              Valor(EdtValorUnit->Text()), Valor(EdtDescVr->Text()), produto_.Promocao);
    // The next test compares the message's text, so the two wordings must stay the same as those
    // TVendasPED returns. After any other message the line is cleared just as after a success.
    if (!m.empty()) ui::ShowMessage(m);
    // A quantity or price of 0 is typed again; the line stays.
    if (m == "Digite a Quantidade" || m == "Digite o Valor Unitário") {
        (m == "Digite a Quantidade" ? EdtQuant : EdtValorUnit)->SetFocus();
        return;
    }
    // Emptied with the edits, so a second click on Grava does not record the same line twice.
    produto_ = {};
    for (ui::Edit* e : {EdtCodPro, EdtNomePro, EdtValorUnit, EdtDescVr}) e->Clear();
    EdtQuant->SetText(ped_->TextoQuantidade(Currency(1)));
    BuscaItens();
    if (Visible() && EdtCodPro->Enabled()) EdtCodPro->SetFocus();
}

// Works in two calls to the logic with the line's ORDEM: the first, with false, only finds out
// whether the line may be cancelled, and the second carries the user's answer.
bool TFrmVendasPED::CancelaItem() {
    const int r = LinhaAtual();
    // A sale without lines still shows one empty row; this test turns it away, as index 0 is not
    // below a size of 0.
    if (r < 0 || r >= static_cast<int>(ped_->Itens.size())) return false;
    // The last line left is refused before anything is asked.
    if (const std::string m = ped_->BtnCancelarClick(ped_->Itens[static_cast<std::size_t>(r)].ORDEM, false); !m.empty()) {
        ui::ShowMessage(m);
        BuscaItens();
        return false;
    }
    const bool sim = ui::MessageBox("Confirma o Cancelamento do Item?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
    // Called for a No as well, with sim false; a message it returns is shown either way.
    const std::string m = ped_->BtnCancelarClick(ped_->Itens[static_cast<std::size_t>(r)].ORDEM, sim);
    if (!m.empty()) ui::ShowMessage(m);
    BuscaItens();
    // True needs both the user's Yes and an empty message, so a refused cancelling counts as none.
    return sim && m.empty();
}

// One row for each item, in the order of Itens, cancelled ones included. ItensLidos and
// CancelaItem find an item by its row's position, so leaving out or sorting rows here would colour
// or cancel the wrong line.
std::vector<std::vector<std::string>> TFrmVendasPED::LinhasDeTexto() {
    std::vector<std::vector<std::string>> linhas;
    for (const auto& i : ped_->Itens)
        linhas.push_back({std::to_string(i.ORDEM), std::to_string(i.COD_PRO), sys::FormatFloat(",#0.000", i.QUANT.ToDouble()),
                          Moeda(i.VALOR), Moeda(i.DESCONTO), Moeda(i.Total())});
    return linhas;
}

void TFrmVendasPED::ItensLidos() {
    // Comes before the colouring, so the empty row is also reset.
    if (ped_->Itens.empty()) LinhaVazia(GradeLinhas);
    EdtTotalBruto->SetCaption(Moeda(ped_->EdtTotalBruto));
    EdtTotalDesc->SetCaption(Moeda(ped_->EdtTotalDesc));
    EdtTotalLiq->SetCaption(Moeda(ped_->EdtTotalLiq));
    // Every row gets its colour, so none is left from the sale before.
    for (int r = 1; r < GradeLinhas->RowCount(); ++r) {
        // Grid row 1 is Itens[0], as row 0 holds the titles. The size test on the next line covers
        // the empty row of a sale without lines.
        const auto i = static_cast<std::size_t>(r - 1);
        const bool cancelado = i < ped_->Itens.size() && ped_->Itens[i].CANCELADO;
        GradeLinhas->SetRowColor(r, cancelado ? std::optional<ui::TColor>(ui::clRed) : std::nullopt);
    }
}

void TFrmVendasPED::BtnFecharClick() {
    // The tool bar takes the focus first: the field left runs its exit.
    if (Visible() && BtnFechar->CanFocus()) BtnFechar->SetFocus();
    // A code of 0 means the header was not saved yet, so there is no sale to close.
    if (ped_->EdtCodigo == 0) return;
    // Lives only for this call and keeps a reference to this window, which outlasts it because
    // ShowModal returns first.
    TFrmFechaVendaPED f(this, *this);
    f.ShowModal();
}

TFrmFechaVendaPED::TFrmFechaVendaPED(ui::Component* owner, TFrmVendasPED& tela) : TForm(owner), tela_(tela) {
    AmbienteNFCe& a = AmbientePronto();
    // Gets the entry window's own logic object, not a copy to be handed back: both windows work on
    // the same sale.
    fecha_ = std::make_unique<TFechaVendaPED>(*a.dm, *a.fiscal, tela.Logica());
    fecha_->LancaCheques = [this](Currency total) {
        if (const auto& lanca = JanelasDoPDV().LancaCheques)
            lanca(this, tela_.Logica().EdtCodigo, total, tela_.Logica().EdtCodcli);
    };
    fecha_->LancaParcelas = [this](Currency total) {
        // Without a window set this is false, the same answer as instalments the user did not
        // confirm.
        const auto& lanca = JanelasDoPDV().LancaParcelas;
        return lanca && lanca(this, tela_.Logica().EdtCodigo, tela_.Logica().EdtCodTPV, total);
    };
    fecha_->DadosAdm = [this](Currency total) {
        if (const auto& dados = JanelasDoPDV().DadosAdm) dados(this, tela_.Logica().EdtCodigo, total);
    };
    SetName("FrmFechaVendaPED");
    SetCaption("Formas Pagamento");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(520, 400);
    SetKeyPreview(true);
    Rotulo(this, this, "lblFormas", "Formas de Pagamentos", 8, 8, 300, 18);
    DBGridFormas = Novo<ui::StringGrid>(this, this, "DBGridFormas", 8, 28, 504, 220);
    Grade(DBGridFormas, {{"Forma", 300}, {"Valor", 150}});
    // The grid is entered on its first row; leaving it shows the change of the values typed.
    DBGridFormas->OnEnter = [this](ui::Component&) { DBGridFormas->SetRow(1); };
    DBGridFormas->OnExit = [this](ui::Component&) {
        // Read before Mostra, which rewrites every cell from CDSFormas: the other way round the
        // typed values would be lost.
        LeGrade();
        Mostra();
    };
    auto* pd = PanelDesconto = Novo<ui::GroupBox>(this, this, "PanelDesconto", 8, 254, 330, 70);
    pd->SetCaption("Desconto");
    Rotulo(this, pd, "lblValor", "Valor (R$)", 8, 20, 100, 16);
    EdtValorDesconto = Novo<ui::Edit>(this, pd, "EdtValorDesconto", 8, 38, 140, 24);
    Rotulo(this, pd, "lblPerc", "Percentual(%)", 160, 20, 100, 16);
    EdtPercentualDesconto = Novo<ui::Edit>(this, pd, "EdtPercentualDesconto", 160, 38, 140, 24);
    // Each discount edit's exit; the release lasts while the focus stays in the two.
    const auto saiDoDesconto = [this](ui::Edit* edit, ui::Edit* outro, bool percentual) {
        // Blank or unreadable text counts as 0 and is not refused; it goes on as a zero discount.
        const Currency v = Valor(edit->Text());
        if (v < Currency()) {
            ui::ShowMessage("Valor do Desconto não pode ser negativo");
            edit->SetFocus();
            return;
        }
        if (percentual) fecha_->DescontoPorPercentual(v);
        else fecha_->DescontoPorValor(v);
        // A discount of zero after the call empties both edits, so neither keeps a figure that is
        // not being applied.
        if (fecha_->Desconto == Currency()) {
            EdtValorDesconto->Clear();
            EdtPercentualDesconto->Clear();
        } else if (percentual) {
            EdtValorDesconto->SetText(Moeda(fecha_->Desconto));
        }
        // The active control is where the focus is going. From value to percentage the
        // supervisor's release stays; to the grid or the OK button it is withdrawn.
        if (ActiveControl() != outro) fecha_->RetiraLiberacao();
        Mostra();
    };
    EdtValorDesconto->OnExit = [this, saiDoDesconto](ui::Component&) {
        saiDoDesconto(EdtValorDesconto, EdtPercentualDesconto, false);
    };
    EdtPercentualDesconto->OnExit = [this, saiDoDesconto](ui::Component&) {
        saiDoDesconto(EdtPercentualDesconto, EdtValorDesconto, true);
    };
    Rotulo(this, this, "lblTroco", "TROCO", 350, 262, 80, 18);
    EdtTroco = Novo<ui::Label>(this, this, "EdtTroco", 350, 284, 160, 24);
    BtnOk = Botao(this, this, "BtnOk", "&OK", 412, 350, 100, 30, [this] { BtnOkClick(); });
    Rotulo(this, this, "lblStatus", "F2 [Total Produtos]   F3 [Desconto]   F4 [Desc.c/senha]", 8, 370, 400, 18);
    // Enter goes on to the next control; Up and Down move between the discount edits.
    TeclasDeNavegacao(true, false, true);
    // Page Down does the same as the OK button. Up and Down are taken over only inside the
    // discount edits, so in the grid they keep moving between rows.
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        const ui::Control* a = ActiveControl();
        const bool desconto = a == EdtValorDesconto || a == EdtPercentualDesconto;
        // Leaving this way does not reset the entry window: the sale stays there and can be closed
        // later.
        if (k == ui::VK_ESCAPE) Close();
        else if (k == ui::VK_NEXT) BtnOkClick();
        else if (desconto && (k == ui::VK_DOWN || k == ui::VK_UP)) {
            SelectNext(ActiveControl(), k == ui::VK_DOWN);
            k = 0;
        } else if (k == 'G' && s.Has(ui::ssCtrl)) {
            // The fiscal printer may be absent, in which case the key is still used up but no
            // drawer opens.
            if (TFiscalECF* ecf = AmbientePronto().ecf) ecf->AbreGavetaECF();
            k = 0;
        } else if (k == ui::VK_F2) {
            k = 0;
            if (JanelasDoPDV().TotalProdutos) JanelasDoPDV().TotalProdutos(this, fecha_->Promocao, fecha_->ForaPromocao);
        } else if (k == ui::VK_F3) {
            k = 0;
            DescontoMaximo();
        } else if (k == ui::VK_F4) {
            k = 0;
            LiberaDesconto();
        }
    };
    OnShow = [this](ui::Component&) {
        // Run before Mostra, which shows the state and any message it leaves.
        fecha_->FormShow();
        Mostra();
    };
    fecha_->FormasPagamento();
    Mostra();
    Criado();
}

void TFrmFechaVendaPED::DescontoMaximo() {
    if (!fecha_->DescontoMaximoAplicavel()) return;
    EdtPercentualDesconto->SetText(sys::FormatFloat("0.00", fecha_->DescontoMaximo.ToDouble()));
    // Changing the text does not run the exit, so it is called by hand; the maximum then takes the
    // same path as a percentage typed by the user.
    EdtPercentualDesconto->OnExit(*EdtPercentualDesconto);
}

bool TFrmFechaVendaPED::LiberaDesconto() {
    const JanelasPDV& j = JanelasDoPDV();
    std::string usuario, senha;
    const std::string status = "Desconto Máximo: " + sys::FormatFloat("0.00", fecha_->DescontoMaximo.ToDouble());
    // With no window set, or when it is closed, nothing changes and the logic is not asked.
    if (!j.PedeLiberacao || !j.PedeLiberacao(this, 1, status, usuario, senha)) return false;
    const bool liberado = fecha_->LiberaDesconto(usuario, senha);
    // Must come before the focus: it enables PanelDesconto when the release allows it, and an edit
    // in a disabled panel cannot take the focus.
    Mostra();
    if (liberado) EdtPercentualDesconto->SetFocus();
    return liberado;
}

// Redraws the window from the logic and writes over anything typed in the grid, so LeGrade must
// come first where typed values matter.
void TFrmFechaVendaPED::Mostra() {
    const auto& f = fecha_->CDSFormas;
    Linhas(DBGridFormas, f.size());
    for (std::size_t i = 0; i < f.size(); ++i) {
        DBGridFormas->SetCells(0, static_cast<int>(i) + 1, f[i].DESCRICAO);
        DBGridFormas->SetCells(1, static_cast<int>(i) + 1, Moeda(f[i].VALOR));
    }
    // Computed at each redraw, before its result is read on the next line, so the change follows
    // the payments just taken in.
    fecha_->CalculaTroco();
    EdtTroco->SetCaption(Moeda(fecha_->EdtTroco));
    PanelDesconto->SetEnabled(fecha_->DescontoHabilitado);
    if (!fecha_->Mensagem.empty()) {
        ui::ShowMessage(fecha_->Mensagem);
        // Cleared once shown; otherwise the next redraw would show the same message again.
        fecha_->Mensagem.clear();
    }
}

// Grid row i + 1 is payment i, the same pairing Mostra uses. A blank cell reads as zero.
void TFrmFechaVendaPED::LeGrade() {
    auto& f = fecha_->CDSFormas;
    for (std::size_t i = 0; i < f.size(); ++i) {
        // A value over the most a payment takes is not taken: the row keeps its value.
        const Currency v = Valor(DBGridFormas->Cells(1, static_cast<int>(i) + 1));
        // A refused figure stays visible in the cell until Mostra puts the kept value back.
        if (fecha_->ValorAceito(v)) f[i].VALOR = v;
    }
}

void TFrmFechaVendaPED::BtnOkClick() {
    // Off while the closing runs, so another click does not start it again. After a success it
    // stays off, as the window is going away.
    BtnOk->SetEnabled(false);
    // Page Down can get here with the focus still in the grid, whose exit has then not run;
    // without this the last value typed would be missed.
    LeGrade();
    if (fecha_->BtnOkClick()) {
        // The next sale starts on the entry screen as the closing goes.
        tela_.LimpaNovaVenda();
        SetModalResult(ui::mrOk);
        return;
    }
    // Instalments not confirmed leave nothing to say.
    if (!fecha_->Mensagem.empty()) ui::ShowMessage(fecha_->Mensagem);
    // Cleared here because this message was not shown through Mostra, which would otherwise repeat
    // it.
    fecha_->Mensagem.clear();
    if (DBGridFormas->CanFocus()) DBGridFormas->SetFocus();
    BtnOk->SetEnabled(true);
}

// The base starts with an empty layout, and the real one is built in the body once cons_ exists.
TFrmConsVendasPED::TFrmConsVendasPED(ui::Component* owner) : TFrmConsNovo(owner, LayoutDescrito{}) {
    cons_ = std::make_unique<TConsVendasPED>(*AmbientePronto().dm, *AmbientePronto().fiscal);
    MontaLayout(
        {.nome = "FrmConsVendasPED", .titulo = "Consulta Vendas [PED]", .largura = 760, .altura = 460,
         .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
         .pecas = {Peca(ComboCons, "ComboCons", {8, 8, 200, 24}, {},
                        [](common::TComboBox& c) {
                            for (const char* s : {"CÓDIGO", "PERÍODO", "NÚMERO DA NOTA FISCAL"}) c.Items().Add(s);
                        }),
                   Peca(EdtCons, "EdtCons", {216, 8, 120, 24}, {}, [](common::TEdit& e) { SoDigitos(&e); }),
                   Peca(EdtDataInicio, "EdtDataInicio", {344, 8, 110, 24}),
                   Peca(EdtDataFinal, "EdtDataFinal", {460, 8, 110, 24}),
                   PecaBotao(BtnOK, "BtnOk", "&Ok", {580, 6, 90, 30}),
                   Peca(DBGrid1, "DBGrid1", {8, 44, 744, 380}, {},
                        [](ui::StringGrid& g) {
                            Grade(&g, {{"Código", 70}, {"Nota", 80}, {"Série", 50}, {"Cliente", 260}, {"Total", 100},
                                       {"Cancelada", 80}});
                        }),
                   Peca<ui::Label>(nullptr, "lblStatus", {8, 432, 500, 18},
                                   "Duplo Clique ou Enter para Cancelar a Nota Fiscal")},
         .pesquisa = [this] { BtnOkClick(); }});
    // The layout fills the lookup base's BtnOK; this window's BtnOk differs only in case and is
    // made to point at the same button.
    BtnOk = BtnOK;
    LigaLinhas(DBGrid1, 1, 3);
    ComboCons->OnChange = [this](ui::Component&) {
        // Index 1 is "PERÍODO" in the list added above, so the two must change together. That kind
        // shows the two dates; the others show the edit.
        const bool periodo = ComboCons->ItemIndex() == 1;
        EdtDataInicio->SetDate(sys::Date());
        EdtDataFinal->SetDate(sys::Date());
        EdtCons->Clear();
        EdtCons->SetVisible(!periodo);
        EdtDataInicio->SetVisible(periodo);
        EdtDataFinal->SetVisible(periodo);
    };
    DBGrid1->OnDblClick = [this](ui::Component&) { Cancela(); };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) Close();
        else if (k == ui::VK_RETURN && DBGrid1->Focused()) Cancela();
    };
    // The kind kept by the station is shown; this window never writes it.
    OnShow = [this](ui::Component&) {
        ComboCons->SetItemIndex(LePosicaoCombo());
        // Run by hand so that the right fields are visible for the kind just set, with the dates
        // at today and the edit empty.
        ComboCons->OnChange(*ComboCons);
    };
    Criado();
}

void TFrmConsVendasPED::BtnOkClick() {
    // With nothing chosen the index is -1, which would be outside the list; the first kind,
    // "CÓDIGO", is used instead.
    const int i = ComboCons->ItemIndex() < 0 ? 0 : ComboCons->ItemIndex();
    // The kind goes as its text, not its index, so rewording an item in the list changes what
    // Busca receives.
    const std::string m = cons_->Busca(ComboCons->Items()[i], EdtCons->Text(), EdtDataInicio->Date(), EdtDataFinal->Date());
    // Drawn before the message, so the grid behind it already matches the search just made.
    Mostra();
    if (!m.empty()) {
        ui::ShowMessage(m);
        // Under "PERÍODO" the edit is hidden and cannot take the focus.
        if (EdtCons->CanFocus()) EdtCons->SetFocus();
        return;
    }
    // Enter there cancels the note found.
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TFrmConsVendasPED::Cancela() {
    const auto r = LinhaAtual();
    // No current row, or the empty row shown when nothing was found, ends here.
    if (!r || *r >= cons_->Linhas.size()) return;
    // A note already cancelled is told at once, without asking for confirmation.
    if (cons_->Linhas[*r].CANCELADA_VEN == 1) {
        ui::ShowMessage("Nota Fiscal cancelada");
        return;
    }
    const bool sim = ui::MessageBox("Confirma o Cancelamento da Nota Fiscal?", "Atenção",
                                    ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
    // The row's position is passed as the index into Linhas, and the call is made for a No too,
    // with sim false.
    const std::string m = cons_->Cancela(static_cast<int>(*r), sim);
    if (!m.empty()) ui::ShowMessage(m);
    // Redrawn whatever the answer, so a note just cancelled gets its "S".
    Mostra();
}

// Rows follow the order of Linhas, which Cancela relies on to find the note by its row. The cells
// follow the six titles set in the constructor.
void TFrmConsVendasPED::Mostra() {
    std::vector<common::LinhaConsulta> linhas;
    for (const auto& v : cons_->Linhas)
        linhas.push_back({{std::to_string(v.COD_VEN), std::to_string(v.NUMERO_NOTA_FISCAL), v.SERIE_NOTA_FISCAL,
                           v.NOME_CLI, Moeda(v.TOTAL_VEN), v.CANCELADA_VEN == 1 ? "S" : ""}});
    // PoeLinhas returning false is the case with no rows to select, and the grid is then left with
    // its one empty row.
    if (!PoeLinhas(linhas)) LinhaVazia(DBGrid1);
}

}  // namespace pos::gerenciador
