/*
 * Carries out the payment side of a sale: discount, payment forms with their amounts, change,
 * instalments and receipts. The constructor takes the net total from the sale entry, picks a
 * default form and loads formas_; the grid displays that list and one floating editor changes its
 * rows. Leaving a discount field recomputes the net total and rebuilds the list, while a posted
 * amount updates the change. OK checks the list against the amount due, hands it to the service as
 * one DadosFechamento, then shows the instalments or asks for card data. The instalment query has
 * its own transaction, ended before the service is told to change receivables.
 */
#include "backoffice/sales/venda_fechamento_form.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/nomes.h"
#include "backoffice/sales/recibo_venda_form.h"
#include "backoffice/sales/venda_form.h"

#include <common/data_digitada.h>
#include <backoffice/finance/cartao_form.h>
#include <backoffice/finance/receber_form.h>

#include <common/control_builder.h>
#include <common/register_forms.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

namespace {

// Turns a typed amount into whole cents, a tie going to the even cent: 10.125 gives 10.12 and
// 10.375 gives 10.38. The sums and comparisons of the closing then never meet fractions of a cent.
Currency Valor(const common::TCurrencyEdit& e) { return Currency::FromDouble(e.Value()).RoundHalfEven(2); }
void Poe(common::TCurrencyEdit& e, Currency c) { e.SetValue(c.ToDouble()); }
common::TCurrencyEdit* Campo(ui::Component* dono, ui::Control* pai, const char* nome, const char* legenda, int x, int y,
                             int w = 110) {
    common::CriaRotulo(dono, pai, legenda, x, y, w);
    auto* e = Cria<common::TCurrencyEdit>(dono, pai, nome, x, y + 18, w, 22);
    e->SetDecimalPlaces(2);
    return e;
}

// The editor is laid over the grid by these sizes, so they must agree with the rows and the first
// column as drawn. For row 3 PoeEditor puts it 1 + 3 * 20 = 61 pixels below the grid's top and 201
// pixels right of its left edge.
constexpr int kLinhaGrade = 20, kColunaDescricao = 200;

}  // namespace

// One slot for all closings, created on the first call whatever the start-up order. It is empty
// until a module assigns its cheque window, so BtnOkClick tests it before calling.
std::function<void(TFrmFechaVenda&)>& TFrmFechaVenda::LancaCheques() {
    static std::function<void(TFrmFechaVenda&)> f;
    return f;
}
// Works as the cheque slot does: while nothing is assigned, a click on BtnGeraNF has no effect.
std::function<void(TFrmFechaVenda&)>& TFrmFechaVenda::GeraNF() {
    static std::function<void(TFrmFechaVenda&)> f;
    return f;
}

// trParcelas_ must exist before parcelas_, which is bound to it; the member order in the header
// decides that, not this list. In the body the controls come first, then the totals and
// FormaPadrao, and CarregaFormas last, because it writes to the grid and to EdtTroco and places
// the total on FormaPadrao.
TFrmFechaVenda::TFrmFechaVenda(ui::Component* owner, platform::db::Database& db, TFrmVenda& venda)
    : TForm(owner), db_(db), venda_(venda), servico_(db, venda.Contexto().codEmp, venda.Contexto().codCaixa),
      trParcelas_(db), parcelas_(db, trParcelas_) {
    SetName("FrmFechaVenda");
    SetCaption("Fechamento da Venda");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(720, 430);
    EdtSubTotal = Campo(this, this, "EdtSubTotal", "Sub Total", 8, 8);
    EdtSubTotal->SetReadOnly(true);
    PanelDesconto = Cria<ui::Panel>(this, this, "PanelDesconto", 124, 4, 232, 50);
    EdtPercentualDesconto = Campo(this, PanelDesconto, "EdtPercentualDesconto", "%", 4, 4);
    EdtValorDesconto = Campo(this, PanelDesconto, "EdtValorDesconto", "R$", 118, 4);
    EdtTotalLiquido = Campo(this, this, "EdtTotalLiquido", "Total Líquido", 364, 8);
    EdtTotalLiquido->SetReadOnly(true);
    EdtTroco = Campo(this, this, "EdtTroco", "TROCO", 482, 8);
    EdtTroco->SetReadOnly(true);
    common::CriaRotulo(this, this, "Formas de Pagamentos", 8, 62, 200);
    DBGridFormas = Cria<ui::StringGrid>(this, this, "DBGridFormas", 8, 80, 332, 300);
    DBGridFormas->SetFixedRows(0);
    DBGridFormas->SetColCount(2);
    DBGridFormas->SetColWidths(0, kColunaDescricao);
    DBGridFormas->SetColWidths(1, 120);
    EdtValorForma = Cria<common::TCurrencyEdit>(this, this, "EdtValorForma", 0, 0, 120, kLinhaGrade);
    EdtValorForma->SetDecimalPlaces(2);
    EdtValorForma->SetTabStop(false);
    EdtValorForma->SetVisible(false);
    common::CriaRotulo(this, this, "Parcelas", 352, 62, 200);
    DBGridParcelasCTR = Cria<ui::DBGrid>(this, this, "DBGridParcelasCTR", 352, 80, 360, 260);
    dsParcelas_ = FonteDe(this, parcelas_);
    DBGridParcelasCTR->SetDataSource(dsParcelas_);
    PoeColunas(*DBGridParcelasCTR, {{"PARCELA_CTR", "PARC", 40}, {"DATA_CTR", "EMISSÃO", 80, "dd/mm/yyyy"},
                                    {"VALOR_CTR", "VALOR", 80, ",0.00"}, {"VENCTO_CTR", "VENCTO", 80, "dd/mm/yyyy"},
                                    {"DTPAGTO_CTR", "PAGTO.", 80, "dd/mm/yyyy"}});
    DBGridParcelasCTR->ApplyColumns();
    BtnAlteraParcela = ComTexto<ui::Button>(this, this, "BtnAlteraParcela", "&Alterar", 352, 346, 90, 28);
    BtnExcluirParcela = ComTexto<ui::Button>(this, this, "BtnExcluirParcela", "&Exclui", 448, 346, 90, 28);
    BtnOk = ComTexto<ui::Button>(this, this, "BtnOk", "&OK", 8, 390, 100, 30);
    BtnGeraNF = ComTexto<ui::Button>(this, this, "BtnGeraNF", "Gerar NF", 116, 390, 100, 30);
    BtnGeraNF->SetEnabled(false);
    SpeedButton1 = ComTexto<ui::Button>(this, this, "SpeedButton1", "Imprimir Carnê", 224, 390, 110, 30);
    Button1 = ComTexto<ui::Button>(this, this, "Button1", "Imprimir Matricial", 352, 390, 120, 30);
    Button2 = ComTexto<ui::Button>(this, this, "Button2", "Imprimir Laser", 480, 390, 110, 30);

    EdtPercentualDesconto->OnExit = [this](ui::Component&) { EdtPercentualDescontoExit(); };
    EdtValorDesconto->OnExit = [this](ui::Component&) { EdtValorDescontoExit(); };
    // Accepts the amount column alone and posts the row being left before the editor moves, or its
    // typed amount would be overwritten. While PoeEditor itself moves the grid's row, movendo_
    // makes this handler leave at once, so a row moved by code is not refused for its column.
    DBGridFormas->OnSelectCell = [this](ui::Component&, int col, int row, bool& pode) {
        if (movendo_) return;
        pode = col == 1;
        if (pode && row != linhaEditor_) {
            PostaEditor();
            PoeEditor(row);
            Foca(EdtValorForma);
        }
    };
    DBGridFormas->OnEnter = [this](ui::Component&) {
        PoeEditor(0);
        Foca(EdtValorForma);
    };
    EdtValorForma->OnExit = [this](ui::Component&) { PostaEditor(); };
    // Enter and Down lead to the next row, Up to the previous one, posting first because PoeEditor
    // replaces the editor's text. With three forms, Enter on row 2 gives 3 and moves to the OK
    // button; Up on row 0 gives -1 and stays there. The key is zeroed so it has no second effect.
    EdtValorForma->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        const int n = static_cast<int>(formas_.size());
        if (k != ui::VK_RETURN && k != ui::VK_DOWN && k != ui::VK_UP) return;
        PostaEditor();
        const int prox = k == ui::VK_UP ? linhaEditor_ - 1 : linhaEditor_ + 1;
        k = 0;
        if (prox >= 0 && prox < n) {
            PoeEditor(prox);
            Foca(EdtValorForma);
        } else if (prox >= n) {
            Foca(BtnOk);
        }
    };
    Cliques(this, {{BtnOk, &TFrmFechaVenda::BtnOkClick}, {BtnAlteraParcela, &TFrmFechaVenda::BtnAlteraParcelaClick},
            {BtnExcluirParcela, &TFrmFechaVenda::BtnExcluirParcelaClick}});
    SpeedButton1->OnClick = [this](ui::Component&) { ImprimeCarne(*this); };
    Button1->OnClick = [this](ui::Component&) { ImprimeRecibo80(*this); };
    Button2->OnClick = [this](ui::Component&) { ImprimeReciboA4(*this); };
    BtnGeraNF->OnClick = [this](ui::Component&) {
        if (GeraNF()) GeraNF()(*this);
    };
    SetKeyPreview(true);
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            Close();
        } else if (k == ui::VK_RETURN && ActiveControl() != EdtValorForma &&
                   !dynamic_cast<ui::Button*>(ActiveControl())) {
            // Enter moves on; the payment amount's editor and a focused button take their own.
            k = 0;
            SelectNext(ActiveControl());
        }
    };
    // Enter moves on; the payment amount keeps its own Enter (down the list)
    // and a focused button is pressed.
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        ui::Control* c = ActiveControl();
        if (k != 13 || c == EdtValorForma || dynamic_cast<ui::Button*>(c)) return;
        k = 0;
        SelectNext(c);
    };
    FechaAoSair(*this, trParcelas_, {&parcelas_});

    // What the sale entry hands over: its net total, the discount fields by DESCONTO_TOTAL_VENDA.
    Poe(*EdtSubTotal, venda.Totais().liquido);
    Poe(*EdtTotalLiquido, venda.Totais().liquido);
    const bool desconto = venda.Logica().Parametros().descontoTotal;
    EdtPercentualDesconto->SetEnabled(desconto);
    EdtValorDesconto->SetEnabled(desconto);
    // A failed read leaves 0, the same value FormaDoTipo gives when the type has no form, so the
    // window still opens but the list has no default form.
    try {
        FormaPadrao = servico_.FormaDoTipo(venda.VendaVista() ? "DN" : "PR");
    } catch (const std::exception&) {
        FormaPadrao = 0;
    }
    CarregaFormas();
    // Nothing is recorded yet at this point, so the invoice button waits for BtnOkClick.
    // BuscaParcelas is more than a read here: it asks the service to balance the sale's
    // receivables to the "PR" amount the list holds at opening.
    OnShow = [this](ui::Component&) {
        BtnGeraNF->SetEnabled(false);
        BuscaParcelas();
    };
    Criado();
}

// Members are destroyed before the TForm base, so the grid would outlive its query. It is detached
// from the data source first and the query is closed while its transaction still exists.
TFrmFechaVenda::~TFrmFechaVenda() {
    Solta(DBGridParcelasCTR, dsParcelas_);
    parcelas_.Close();
}

Currency TFrmFechaVenda::Liquido() const { return Valor(*EdtTotalLiquido); }

// Starts the list again from the sale's full net total, so amounts typed earlier are dropped. It
// also serves a discount set back to zero, because SoFormasComDesconto may have taken forms out
// and this brings them back. When a read fails, formas_ keeps its former rows and the operator is
// told.
void TFrmFechaVenda::CarregaFormas() {
    TotalVenda = venda_.Totais().liquido;
    std::string motivo;
    try {
        const auto todas = servico_.Formas();
        const std::string credito = servico_.TipoCredito(std::atoi(venda_.EdtCodcli->Text().c_str()));
        formas_ = ListaDeFormas(todas, credito, FormaPadrao, TotalVenda);
        // A term sale the customer's credit type does not allow: said, not left without its form.
        motivo = MotivoFormaNaoOferecida(todas, credito, FormaPadrao);
    } catch (const std::exception&) {
        ui::ShowMessage("erro ao buscar as formas de pagamento");
    }
    if (!motivo.empty()) ui::ShowMessage(motivo);
    MostraFormas();
    Troco();
}

// The editor is hidden and linhaEditor_ reset before the rows are redrawn: the list may have
// become shorter, and an old index would post an amount to a different form.
void TFrmFechaVenda::MostraFormas() {
    linhaEditor_ = -1;
    EdtValorForma->SetVisible(false);
    DBGridFormas->SetRowCount(static_cast<int>(formas_.size()));
    for (std::size_t i = 0; i < formas_.size(); ++i) {
        DBGridFormas->SetCells(0, static_cast<int>(i), formas_[i].descricao);
        DBGridFormas->SetCells(1, static_cast<int>(i), sys::FormatCurr(",0.00", formas_[i].valor));
    }
}

// Moves the editor to a row and loads that row's amount, replacing whatever the editor held;
// callers post first when the old text matters. A row outside the list is ignored, which also
// covers an empty list.
void TFrmFechaVenda::PoeEditor(int linha) {
    if (linha < 0 || linha >= static_cast<int>(formas_.size())) return;
    linhaEditor_ = linha;
    EdtValorForma->SetBounds(DBGridFormas->Left() + 1 + kColunaDescricao, DBGridFormas->Top() + 1 + linha * kLinhaGrade,
                             120, kLinhaGrade);
    Poe(*EdtValorForma, formas_[static_cast<std::size_t>(linha)].valor);
    EdtValorForma->SetVisible(true);
    movendo_ = true;
    DBGridFormas->SetRow(linha);
    movendo_ = false;
}

// Writes the editor's amount back into formas_. Posting twice is harmless: key handling posts,
// then the loss of focus posts the same two-decimal amount again.
void TFrmFechaVenda::PostaEditor() {
    if (linhaEditor_ < 0 || !EdtValorForma->Visible()) return;
    if (common::CampoErrado(*EdtValorForma)) return;  // kept as typed: OK refuses it
    const int linha = linhaEditor_;
    DefineValor(linha, Valor(*EdtValorForma));
    PoeEditor(linha);  // the grid stays on the posted row
}

// Sets formas_ and the cell together so that they do not drift apart. A negative amount is held as
// zero: -5.00 is stored and shown as 0.00.
void TFrmFechaVenda::DefineValor(int linha, Currency valor) {
    if (linha < 0 || linha >= static_cast<int>(formas_.size())) return;
    formas_[static_cast<std::size_t>(linha)].valor = valor < Currency() ? Currency() : valor;
    DBGridFormas->SetCells(1, linha, sys::FormatCurr(",0.00", formas_[static_cast<std::size_t>(linha)].valor));
    Troco();
}

// Stays negative until the forms cover the total: 80.00 paid against 100.00 shows -20.00.
void TFrmFechaVenda::Troco() { Poe(*EdtTroco, TotalPago(formas_) - Liquido()); }

// Applies a discount just entered to the list. If a form grants it, the default form takes the net
// total; otherwise the discount, both its fields and the net total go back, and the panel is
// disabled, which nothing in this class reverses. EdtTotalLiquido must already hold the discounted
// total when this is called.
void TFrmFechaVenda::RegraDesconto() {
    if (SoFormasComDesconto(formas_, FormaPadrao, Liquido())) {
        MostraFormas();
        return;
    }
    DescontoVenda = {};
    EdtPercentualDesconto->SetValue(0);
    EdtValorDesconto->SetValue(0);
    Poe(*EdtTotalLiquido, Valor(*EdtSubTotal));
    PanelDesconto->SetEnabled(false);
    ui::ShowMessage("Formas de Pagamento não concedem desconto");
}

void TFrmFechaVenda::EdtPercentualDescontoExit() {
    if (common::CampoErrado(*EdtPercentualDesconto)) return;  // refused at OK, never read as 0
    const auto p = Currency::FromDouble(EdtPercentualDesconto->Value());
    if (p < Currency()) {
        ui::ShowMessage("Valor do Desconto não pode ser negativo");
        Foca(EdtPercentualDesconto);
        return;
    }
    if (p == Currency()) {
        DescontoVenda = {};
        EdtValorDesconto->SetValue(0);
        Poe(*EdtTotalLiquido, Valor(*EdtSubTotal));
        CarregaFormas();
        return;
    }
    DescontoVenda = DescontoDaVenda(Valor(*EdtSubTotal), p);
    Poe(*EdtValorDesconto, DescontoVenda);
    Poe(*EdtTotalLiquido, Valor(*EdtSubTotal) - DescontoVenda);
    RegraDesconto();
    // After a granted discount the default form holds exactly the net total, so there is no change
    // left to show.
    EdtTroco->SetValue(0);
}

// The amount counterpart of the percentage. A percentage just applied has left its result in this
// field, so tabbing on through it applies the same amount again and the net total does not move.
void TFrmFechaVenda::EdtValorDescontoExit() {
    if (common::CampoErrado(*EdtValorDesconto)) return;  // refused at OK, never read as 0
    const auto v = Valor(*EdtValorDesconto);
    if (v < Currency()) {
        ui::ShowMessage("Valor do Desconto não pode ser negativo");
        Foca(EdtValorDesconto);
        return;
    }
    if (v == Currency()) {
        DescontoVenda = {};
        EdtPercentualDesconto->SetValue(0);
        Poe(*EdtTotalLiquido, Valor(*EdtSubTotal));
        CarregaFormas();
    } else {
        DescontoVenda = v;
        Poe(*EdtTotalLiquido, Valor(*EdtSubTotal) - DescontoVenda);
        RegraDesconto();
    }
    EdtTroco->SetValue(0);
}

// Records the closing. The checks come before the first write, and an early return leaves the
// window open with the entries as they are, so the operator can correct them and press OK again.
void TFrmFechaVenda::BtnOkClick() {
    // An amount the form cannot read is refused, never recorded as 0: the form's row by its name.
    if (linhaEditor_ >= 0 && EdtValorForma->Visible() && common::CampoErrado(*EdtValorForma)) {
        ui::ShowMessage("Valor Inválido no campo \"" + formas_[static_cast<std::size_t>(linhaEditor_)].descricao + "\"");
        Foca(EdtValorForma);
        return;
    }
    if (!common::CamposDaJanelaValidos(*this)) return;
    // Comes after the field checks, because PostaEditor skips an unreadable amount without a
    // message.
    PostaEditor();
    // Taken from the two stored amounts, not from the change field, and used for both checks and
    // for the record: 200.00 less 10.00 gives 190.00.
    const Currency devido = TotalVenda - DescontoVenda;
    // The order of the rows counts. For 100.00 due, rows of 60.00 and 50.00 pass with 10.00 over;
    // rows of 100.00 and 20.00 are refused, since the second has an amount after the total was
    // reached.
    if (!CobreOValor(formas_, devido)) {
        ui::ShowMessage(kVerifiqueFormas);
        Foca(DBGridFormas);
        return;
    }
    // Cards may equal the amount due but not exceed it, so change cannot come out of a card:
    // 120.00 on "CA" for 100.00 due stops here even though the coverage check passed.
    if (TotalDoTipo(formas_, "CA") > devido) {
        ui::ShowMessage(kVerifiqueCartoes);
        PoeEditor(0);
        Foca(DBGridFormas);
        return;
    }
    // The parameter is looked up when there is a cheque amount and not otherwise. The cheque
    // window runs before the sale is recorded.
    if (TotalDoTipo(formas_, "CH") > Currency() && servico_.LancaChequeCaixa() && LancaCheques()) LancaCheques()(*this);
    DadosFechamento d;
    d.codVen = std::atoi(venda_.EdtCod->Text().c_str());
    d.codCli = std::atoi(venda_.EdtCodcli->Text().c_str());
    d.codTpv = std::atoi(venda_.EdtCodTPV->Text().c_str());
    // A date that cannot be read falls back to today, so the record does not go out with an empty
    // date.
    if (!sys::TryStrToDate(venda_.EdtData->EditText(), d.data)) d.data = sys::Date();
    d.subtotal = Valor(*EdtSubTotal);
    d.desconto = DescontoVenda;
    d.liquido = devido;
    // What was paid above the amount due: 120.00 for 100.00 gives 20.00. The coverage check keeps
    // it from being negative.
    d.troco = TotalPago(formas_) - devido;
    d.formas = formas_;
    try {
        servico_.Grava(d);
    } catch (const SemPermissaoVenda&) {
        common::MostraSemPermissao();
        return;
    } catch (const std::exception&) {
        ui::ShowMessage("erro atualizando a tabela vendas");
        return;
    }
    Poe(*EdtTroco, d.troco);
    ui::ShowMessage("Venda atualizada com sucesso.");
    // Term sales go to their instalments, read again because Grava rewrites them. The card data is
    // asked for when there is no "PR" amount and "CA" has one, starting from a single instalment.
    if (TotalDoTipo(formas_, "PR") > Currency()) {
        BuscaParcelas();
        Foca(DBGridParcelasCTR);
    } else if (const auto cartao = TotalDoTipo(formas_, "CA"); cartao > Currency()) {
        finance::TFrmDadosAdm f(this, db_, venda_.Contexto().codEmp, venda_.Contexto().codCaixa,
                                {d.codVen, d.codCli, d.data});
        Poe(*f.EdtValor, cartao);
        f.EdtParcelamento->SetText("1");
        f.ShowModal();
    }
    BtnGeraNF->SetEnabled(true);
    if (ui::MessageBox("Deseja imprimir comprovante não fiscal?", "Fechando Venda", ui::MB_YESNO | ui::MB_ICONQUESTION) ==
        ui::IDYES)
        ImprimeRecibo55(*this);
}

// Balances the receivables to the "PR" amount, then reads them again. The query is closed and its
// transaction committed first, so that a new transaction can start and the grid reads what the
// service wrote. A balancing error is shown, and the rows are still opened.
void TFrmFechaVenda::BuscaParcelas() {
    const int cod = std::atoi(venda_.EdtCod->Text().c_str());
    parcelas_.Close();
    if (trParcelas_.InTransaction()) trParcelas_.Commit();
    try {
        servico_.EquilibraParcelas(cod, TotalDoTipo(formas_, "PR"));
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    trParcelas_.StartTransaction();
    servico_.AbreParcelas(parcelas_, cod);
}

// Copies the current row into the change window as text, a null date becoming an empty field. The
// list is read again when that window reports its end and once more after it closes, so it is
// current whichever way the window was left.
void TFrmFechaVenda::BtnAlteraParcelaClick() {
    if (!parcelas_.Active() || parcelas_.IsEmpty() || parcelas_.FieldByName("COD_CTR").IsNull()) return;
    auto data = [this](const char* campo) {
        const auto& f = parcelas_.FieldByName(campo);
        return f.IsNull() ? std::string() : sys::FormatDateTime("dd/mm/yyyy", f.AsDateTime());
    };
    finance::TFrmAlteraParcela f(this, db_);
    f.SetTag(0);
    f.EdtCodigo->SetText(parcelas_.FieldByName("COD_CTR").AsString());
    f.EdtSeq->SetText(parcelas_.FieldByName("SEQUENCIA_CTR").AsString());
    f.EdtEmissao->SetText(data("DATA_CTR"));
    f.EdtVenc->SetText(data("VENCTO_CTR"));
    Poe(*f.EdtValor, parcelas_.FieldByName("VALOR_CTR").AsCurrency());
    f.EdtPagto->SetText(data("DTPAGTO_CTR"));
    f.EdtParcela->SetText(parcelas_.FieldByName("PARCELA_CTR").AsString());
    f.aoTerminar = [this] { BuscaParcelas(); };
    f.ShowModal();
    BuscaParcelas();
}

// Deletes the current instalment once confirmed; the service spreads the "PR" amount over the
// rest.
void TFrmFechaVenda::BtnExcluirParcelaClick() {
    if (!parcelas_.Active() || parcelas_.IsEmpty() || parcelas_.FieldByName("COD_CTR").IsNull()) return;
    if (ui::MessageBox("Confirma a Exclusão da Parcela?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // Both keys are read before the query closes, since its fields are gone afterwards.
    // BuscaParcelas runs after a failure too, because the list was closed for the attempt.
    const int cod = parcelas_.FieldByName("COD_CTR").AsInteger();
    const int seq = parcelas_.FieldByName("SEQUENCIA_CTR").AsInteger();
    parcelas_.Close();
    if (trParcelas_.InTransaction()) trParcelas_.Commit();
    try {
        servico_.ExcluiParcela(cod, seq, std::atoi(venda_.EdtCod->Text().c_str()), TotalDoTipo(formas_, "PR"));
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Excluir a Parcela");
    }
    BuscaParcelas();
}

}  // namespace backoffice::sales
