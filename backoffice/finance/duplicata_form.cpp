/*
 * Drives a window that prints receivables as duplicates or as a carnet through DuplicataService.
 * On the sales tab the typed code loads venda_ and then parcelas_, and linhas_ shows the same
 * instalments in the same order, so a grid row number is also an index into parcelas_. Printing
 * draws the numbers first, builds the output next, hands it to mostraMatriz or mostraCarne, and
 * then rereads the instalments. The other tab works on one receivable held in avulsa_, apart from
 * the sale. Both tabs leave their last matrix printout in the shared paginas_ and impressao_.
 */
#include "backoffice/finance/duplicata_form.h"
#include "backoffice/finance/comum_pagar_form.h"
#include "backoffice/finance/cartao_form.h"
#include "backoffice/finance/receber_form.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/report/engine.h>
#include <platform/report/preview/previewform.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
namespace sys = platform::sys;
using common::Cria;
using common::CriaRotulo;
using platform::util::Trim;

namespace {

// A zero date counts as absent and gives an empty text, so an unset date leaves its box blank.
std::string Data(TDateTime d) { return d ? sys::FormatDateTime("dd/mm/yyyy", d) : ""; }


// The default for mostraCarne. The two names must match the data sets the template refers to, and
// both are bound before prepare works on the report.
void PreviaCarne(db::MemDataSet& parcelas, db::MemDataSet& itens) {
    auto r = platform::report::loadTemplate("carne.fr3");
    r.bindDataSet("PARCELAS", parcelas);
    r.bindDataSet("ITENSVENDA", itens);
    platform::report::showPreview(platform::report::prepare(r));
}

}  // namespace

// Builds the controls in code, then wires the handlers. The service keeps a reference to the
// caller's db, which must outlive the window. mostraMatriz and mostraCarne get their defaults
// here, so a caller who wants another output replaces them after construction.
TFrmCTRDuplicata::TFrmCTRDuplicata(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa)
    : TForm(owner), db_(db), codEmp_(codEmp), codCaixa_(codCaixa), servico_(db) {
    form_ui::Janela(*this, "FrmCTRDuplicata", "Contas a Receber [Duplicata]", 760, 520);

    PageControl1 = Cria<ui::PageControl>(this, this, "PageControl1", 0, 0, 760, 520);
    auto pagina = [](ui::PageControl& p, const char* nome, const char* titulo) {
        auto* t = new ui::TabSheet(p);
        t->SetName(nome);
        t->SetCaption(titulo);
        return t;
    };
    TabVendas = pagina(*PageControl1, "TabVendas", "Vendas");
    TabAvulsa = pagina(*PageControl1, "TabAvulsa", "Avulsa");
    // Makes a read-only box with its label 16 above it: y 24 puts the label at 8. An empty rotulo
    // makes no label, for a name box that sits right of its code box.
    auto leitura = [this](ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w) {
        if (*rotulo) CriaRotulo(this, pai, rotulo, x, y - 16);
        auto* e = Cria<common::TEdit>(this, pai, nome, x, y, w);
        e->SetReadOnly(true);
        return e;
    };
    auto botao = [this](ui::Control* pai, const char* nome, const char* texto, int x, int y, int w, int h) {
        auto* b = Cria<ui::Button>(this, pai, nome, x, y, w, h);
        b->SetCaption(texto);
        return b;
    };

    // ---- "Vendas" ----
    CriaRotulo(this, TabVendas, "Venda", 8, 8);
    EdtVenda = Cria<common::TAlignedit>(this, TabVendas, "EdtVenda", 8, 24, 80);
    common::SoDigitos(*EdtVenda);
    BtnConsVenda = Cria<ui::SpeedButton>(this, TabVendas, "BtnConsVenda", 90, 24, 24, 22);
    BtnConsVenda->SetCaption("...");
    // The sales consult under Tag 3 hands the chosen sale back.
    BtnConsVenda->OnClick = [this](ui::Component&) {
        // Without the hook installed the button does nothing.
        if (!GanchosDoCartao().consultaVenda) return;
        // The chosen code is just placed in the box; the sale is not loaded until BtnOkClick runs.
        GanchosDoCartao().consultaVenda(*this, 3, [this](int codVen, int) {
            EdtVenda->SetText(std::to_string(codVen));
            if (EdtVenda->CanFocus()) EdtVenda->SetFocus();
        });
    };
    BtnOk = botao(TabVendas, "BtnOk", "&OK", 120, 22, 60, 26);
    BtnSair = botao(TabVendas, "BtnSair", "&Sair", 186, 22, 60, 26);
    EdtDataVenda = leitura(TabVendas, "EdtDataVenda", "Data Venda", 260, 24, 90);
    EdtTotalVenda = leitura(TabVendas, "EdtTotalVenda", "Total Venda", 356, 24, 100);
    EdtTotalVenda->SetAlignment(ui::Alignment::RightJustify);
    EdtNotaFiscal = leitura(TabVendas, "EdtNotaFiscal", "Nota Fiscal", 462, 24, 90);
    EdtCupom = leitura(TabVendas, "EdtCupom", "Cupom Fiscal", 558, 24, 90);
    EdtCodCli = leitura(TabVendas, "EdtCodCli", "Cliente", 8, 70, 60);
    EdtNomeCli = leitura(TabVendas, "EdtNomeCli", "", 70, 70, 300);
    EdtCodTpv = leitura(TabVendas, "EdtCodTpv", "Tipo de Venda", 380, 70, 50);
    EdtNomeTpv = leitura(TabVendas, "EdtNomeTpv", "", 432, 70, 216);

    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&linhas_);
    using T = db::DataType;
    // These field names are repeated in Colunas below and in BuscaParcelas, so a rename has to
    // reach all three places.
    form_ui::CriaCampos(linhas_,
                        {{"PARCELA_CTR", T::Integer},
                         {"DATA_CTR", T::Date},
                         {"VENCTO_CTR", T::Date},
                         {"VALOR_CTR", T::Currency},
                         {"NUMDOCUMENTO_CTR", T::String},
                         {"CODIGO_DUPLICATA", T::Integer},
                         {"DESCRICAO", T::String}},
                        60);
    DBGrid1 = Cria<ui::DBGrid>(this, TabVendas, "DBGrid1", 8, 102, 740, 300);
    DBGrid1->SetDataSource(ds_);
    DBGrid1->SetMultiSelect(true);
    form_ui::Colunas(*DBGrid1, {{"PARCELA_CTR", "PARC", 44}, {"DATA_CTR", "EMISSÃO", 84},
                                {"VENCTO_CTR", "VENCTO", 84}, {"VALOR_CTR", "VALOR", 90, form_ui::kValor},
                                {"NUMDOCUMENTO_CTR", "DOCUMENTO", 150}, {"CODIGO_DUPLICATA", "DUPLICATA", 80},
                                {"DESCRICAO", "TIPO", 180}});
    // Running left edge for embaixo, which captures it by reference: widths 120 and 140 put the
    // first three buttons at 8, 134 and 280. The order of the calls is the order on screen.
    int x = 8;
    auto embaixo = [&](const char* nome, const char* texto, int w) {
        auto* b = botao(TabVendas, nome, texto, x, 412, w, 30);
        x += w + 6;
        return b;
    };
    BtnNumDoc = embaixo("BtnNumDoc", "&Num.Documento", 120);
    BtnImprime = embaixo("BtnImprime", "&Impressão Duplicata", 140);
    BtnSelTodas = embaixo("BtnSelTodas", "Selecionar Totas", 120);
    BtnAlterar = embaixo("BtnAlterar", "&Alterar Parcela", 120);
    BtnCarne = embaixo("BtnCarne", "&Gerar Carnê", 110);

    PnlDocumento = Cria<ui::Panel>(this, TabVendas, "PnlDocumento", 200, 180, 340, 90);
    CriaRotulo(this, PnlDocumento, "Número do Documento", 10, 8);
    EdtNumDoc = Cria<common::TEdit>(this, PnlDocumento, "EdtNumDoc", 10, 26, 320);
    EdtNumDoc->SetCharCase(ui::CharCase::UpperCase);
    EdtNumDoc->SetMaxLength(20);
    BtnOkDoc = botao(PnlDocumento, "BtnOkDoc", "&OK", 180, 56, 70, 26);
    BtnCancelaDoc = botao(PnlDocumento, "BtnCancelaDoc", "&Cancelar", 258, 56, 72, 26);
    PnlDocumento->SetVisible(false);

    // ---- "Avulsa" ----
    CriaRotulo(this, TabAvulsa, "Codigo", 8, 8);
    EdtCodigo = Cria<common::TAlignedit>(this, TabAvulsa, "EdtCodigo", 8, 24, 80);
    common::SoDigitos(*EdtCodigo);
    CriaRotulo(this, TabAvulsa, "Sequência", 96, 8);
    EdtSequencia = Cria<common::TAlignedit>(this, TabAvulsa, "EdtSequencia", 96, 24, 60);
    common::SoDigitos(*EdtSequencia);
    BtnOkAvulsa = botao(TabAvulsa, "BtnOkAvulsa", "&OK", 164, 22, 60, 26);
    BtnSairAvulsa = botao(TabAvulsa, "BtnSairAvulsa", "&Sair", 230, 22, 60, 26);
    EdtCodCliAvulsa = leitura(TabAvulsa, "EdtCodCliAvulsa", "Cliente", 8, 70, 60);
    EdtNomeCliAvulsa = leitura(TabAvulsa, "EdtNomeCliAvulsa", "", 70, 70, 300);
    EdtEmissao = leitura(TabAvulsa, "EdtEmissao", "Emissão", 8, 116, 90);
    EdtValor = leitura(TabAvulsa, "EdtValor", "Valor", 104, 116, 100);
    EdtValor->SetAlignment(ui::Alignment::RightJustify);
    EdtVencimento = leitura(TabAvulsa, "EdtVencimento", "Vencimento", 210, 116, 90);
    EdtDocumento = leitura(TabAvulsa, "EdtDocumento", "Documento", 306, 116, 150);
    EdtDuplicata = leitura(TabAvulsa, "EdtDuplicata", "Duplicata", 462, 116, 80);
    EdtParcela = leitura(TabAvulsa, "EdtParcela", "Parcela", 548, 116, 50);
    BtnImprimeAvulsa = botao(TabAvulsa, "BtnImprimeAvulsa", "&Impressão Duplicata", 8, 160, 140, 30);
    BtnLancamento = botao(TabAvulsa, "BtnLancamento", "Lançamento", 154, 160, 110, 30);

    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    form_ui::Cliques(this, {{BtnSelTodas, &TFrmCTRDuplicata::BtnSelTodasClick},
                            {BtnNumDoc, &TFrmCTRDuplicata::BtnNumDocClick},
                            {BtnOkDoc, &TFrmCTRDuplicata::BtnOkDocClick}});
    BtnCancelaDoc->OnClick = [this](ui::Component&) { PnlDocumento->SetVisible(false); };
    form_ui::Cliques(this, {{BtnAlterar, &TFrmCTRDuplicata::BtnAlterarClick},
                            {BtnImprime, &TFrmCTRDuplicata::BtnImprimeClick},
                            {BtnCarne, &TFrmCTRDuplicata::BtnCarneClick},
                            {BtnOkAvulsa, &TFrmCTRDuplicata::BtnOkAvulsaClick}});
    BtnSairAvulsa->OnClick = [this](ui::Component&) { Close(); };
    form_ui::Cliques(this, {{BtnImprimeAvulsa, &TFrmCTRDuplicata::BtnImprimeAvulsaClick},
                            {BtnLancamento, &TFrmCTRDuplicata::BtnLancamentoClick}});
    // The text argument is ignored and paginas_ is printed instead, so a handler must store
    // paginas_ before it calls mostraMatriz.
    mostraMatriz = [this](const std::string&) { SaidaMatriz(this, "Duplicatas", paginas_); };
    mostraCarne = PreviaCarne;
    // A handled key is set to 0 so that it is not processed further. Escape hides the document
    // panel when it is open, and it takes a second Escape to close the window.
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        // F2 in the sale code, or in the single receivable's code or sequence, is the sales lookup.
        if (k == ui::VK_F2) {
            const ui::Control* c = ActiveControl();
            if (c == EdtVenda || c == EdtCodigo || c == EdtSequencia) {
                k = 0;
                BtnConsVenda->Click();
            }
            return;
        }
        if (k != ui::VK_ESCAPE) return;
        k = 0;
        if (PnlDocumento->Visible())
            PnlDocumento->SetVisible(false);
        else
            Close();
    };
    // Enter moves on to the next control, except in the grid, where the key is left to the grid.
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13 && ActiveControl() != DBGrid1) {
            k = 0;
            SelectNext(ActiveControl());
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    form_ui::LiberaAoFechar(*this);
    Criado();
}

// linhas_ is a member and is destroyed before the base form, so SoltaGrade gets the grid and its
// data source here, while the data set they read still exists.
TFrmCTRDuplicata::~TFrmCTRDuplicata() {
    form_ui::SoltaGrade(DBGrid1, ds_);
}

// Each showing starts on the sales tab with nothing loaded. The typed codes are emptied here
// because LimpaVenda and LimpaAvulsa leave them alone.
void TFrmCTRDuplicata::FormShow() {
    PageControl1->SetActivePage(TabVendas);
    PnlDocumento->SetVisible(false);
    EdtVenda->SetText("");
    LimpaVenda();
    LimpaAvulsa();
    EdtCodigo->SetText("");
    EdtSequencia->SetText("");
    if (EdtVenda->CanFocus()) EdtVenda->SetFocus();
}

// Drops the loaded sale but keeps the code in EdtVenda, so the user can correct it after a failed
// lookup. The sale, its instalments, the count and the grid rows are reset together; leaving one
// behind would let a handler act on the previous sale. Botoes comes last because it reads the
// count just set to zero.
void TFrmCTRDuplicata::LimpaVenda() {
    for (auto* e : {EdtDataVenda, EdtTotalVenda, EdtNotaFiscal, EdtCupom, EdtCodCli, EdtNomeCli, EdtCodTpv, EdtNomeTpv})
        e->SetText("");
    venda_.reset();
    parcelas_.clear();
    numeroParcelas_ = 0;
    linhas_.EmptyDataSet();
    Botoes();
}

// Keeps the typed code and sequence. With avulsa_ empty, BtnImprimeAvulsaClick stops before it
// draws a number.
void TFrmCTRDuplicata::LimpaAvulsa() {
    for (auto* e : {EdtCodCliAvulsa, EdtNomeCliAvulsa, EdtEmissao, EdtValor, EdtVencimento, EdtDocumento, EdtDuplicata,
                    EdtParcela})
        e->SetText("");
    avulsa_.reset();
}

// Has to run after each change of numeroParcelas_. BtnCarne is not in the list; BtnCarneClick
// itself returns when there are no instalments.
void TFrmCTRDuplicata::Botoes() {
    for (auto* b : {BtnNumDoc, BtnImprime, BtnSelTodas, BtnAlterar}) b->SetEnabled(numeroParcelas_ > 0);
}

// Loads the sale whose code is in EdtVenda. It also serves as the refresh after a document number
// is saved or an instalment is changed, and a pointer obtained from Atual must not be used after
// it.
void TFrmCTRDuplicata::BtnOkClick() {
    const std::string texto = Trim(EdtVenda->Text());
    if (texto.empty()) {
        ui::ShowMessage(kDigiteCodigoVenda);
        if (EdtVenda->CanFocus()) EdtVenda->SetFocus();
        return;
    }
    int cod = 0;
    // Text that does not fit an int, such as 99999999999, becomes -1 and goes through the same
    // lookup as a real code.
    if (!sys::TryStrToInt(texto, cod)) cod = -1;
    try {
        venda_ = servico_.Venda(cod);
    } catch (const std::exception& e) {
        // When Venda throws, venda_ still holds the sale loaded before, so it is cleared rather
        // than left standing beside the new code.
        LimpaVenda();
        ui::ShowMessage(e.what());
        return;
    }
    if (!venda_) {
        LimpaVenda();
        ui::ShowMessage(kVendaNaoEncontrada);
        if (EdtVenda->CanFocus()) EdtVenda->SetFocus();
        return;
    }
    EdtDataVenda->SetText(Data(venda_->data));
    EdtTotalVenda->SetText(FormataValor(venda_->total));
    EdtCodCli->SetText(std::to_string(venda_->codCli));
    EdtNomeCli->SetText(venda_->cliente);
    EdtCodTpv->SetText(std::to_string(venda_->codTpv));
    EdtNomeTpv->SetText(venda_->tipoVenda);
    EdtNotaFiscal->SetText(venda_->notaFiscal);
    // A coupon of 0 means the sale has none, and the box stays empty.
    EdtCupom->SetText(venda_->cupom > 0 ? std::to_string(venda_->cupom) : "");
    BuscaParcelas();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

// Rereads the instalments of venda_ and rebuilds the grid from them. Without a sale, or after a
// failed read, the list is empty, the count is 0 and Botoes disables its buttons.
void TFrmCTRDuplicata::BuscaParcelas() {
    try {
        parcelas_ = venda_ ? servico_.Parcelas(venda_->cod) : std::vector<ParcelaDuplicata>{};
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        parcelas_.clear();
    }
    // The count is the number of the last instalment, not the number of rows: rows numbered 2 and
    // 3 give 3. This relies on Parcelas returning the highest number last.
    numeroParcelas_ = parcelas_.empty() ? 0 : parcelas_.back().parcela;
    linhas_.EmptyDataSet();
    // Rows are added in the order of parcelas_. Sorting or filtering linhas_ alone would make
    // Atual and BtnImprimeClick pick the wrong instalment. An absent duplicate number goes in as
    // an empty Value, not as 0.
    for (const auto& p : parcelas_)
        form_ui::PoeLinha(linhas_, {{"PARCELA_CTR", p.parcela}, {"DATA_CTR", db::Value::DateTime(p.data)},
                                    {"VENCTO_CTR", db::Value::DateTime(p.vencto)}, {"VALOR_CTR", p.valor},
                                    {"NUMDOCUMENTO_CTR", p.numDocumento},
                                    {"CODIGO_DUPLICATA", p.duplicata ? db::Value(*p.duplicata) : db::Value()},
                                    {"DESCRICAO", p.classificacao}});
    linhas_.First();
    Botoes();
}

// Maps the grid's selected row to its instalment, or gives null when the row is outside the list,
// as with an empty grid. The result points into parcelas_ and holds until the next BuscaParcelas
// or LimpaVenda.
const ParcelaDuplicata* TFrmCTRDuplicata::Atual() const {
    const int i = DBGrid1->SelectedRow();
    if (i < 0 || i >= static_cast<int>(parcelas_.size())) return nullptr;
    return &parcelas_[static_cast<std::size_t>(i)];
}

// ToggleRow flips a row, so the selection is cleared first; otherwise rows already chosen would
// drop out.
void TFrmCTRDuplicata::BtnSelTodasClick() {
    DBGrid1->ClearSelection();
    for (int i = 0; i < DBGrid1->RowCount(); ++i) DBGrid1->ToggleRow(i);
    linhas_.First();
}

// Opens the panel with the stored number. Nothing is written until BtnOkDocClick, which takes
// whatever row is selected at that moment.
void TFrmCTRDuplicata::BtnNumDocClick() {
    const auto* p = Atual();
    if (!p) return;
    EdtNumDoc->SetText(p->numDocumento);
    PnlDocumento->SetVisible(true);
    if (EdtNumDoc->CanFocus()) EdtNumDoc->SetFocus();
}

// The instalment is not touched after the save, because BtnOkClick replaces parcelas_. The sale is
// reread and the panel hidden whether or not the save succeeded.
void TFrmCTRDuplicata::BtnOkDocClick() {
    if (const auto* p = Atual()) {
        try {
            servico_.GravaNumDocumento(p->codCtr, p->seq, EdtNumDoc->Text());
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
        }
    }
    BtnOkClick();
    PnlDocumento->SetVisible(false);
}

// Copies the instalment's values into the change window before showing it. The callback reloads
// through BtnOkClick and does not capture p, which that reload leaves dangling.
void TFrmCTRDuplicata::BtnAlterarClick() {
    const auto* p = Atual();
    if (!p) return;
    TFrmAlteraParcela a(this, db_);
    a.SetTag(1);
    a.EdtCodigo->SetText(std::to_string(p->codCtr));
    a.EdtSeq->SetText(std::to_string(p->seq));
    a.EdtEmissao->SetText(Data(p->data));
    a.EdtVenc->SetText(Data(p->vencto));
    a.EdtValor->SetValue(p->valor.ToDouble());
    a.EdtParcela->SetText(std::to_string(p->parcela));
    a.aoTerminar = [this] { BtnOkClick(); };
    a.ShowModal();
}

void TFrmCTRDuplicata::BtnImprimeClick() {
    std::vector<std::size_t> escolhidas;
    // Indices are kept instead of copies, so that numbers and instalments can be paired by
    // position below.
    for (int linha : DBGrid1->SelectedRows())
        if (linha >= 0 && linha < static_cast<int>(parcelas_.size())) escolhidas.push_back(static_cast<std::size_t>(linha));
    if (escolhidas.empty() || !venda_) {
        ui::ShowMessage(kNenhumaParcelaDuplicata);
        return;
    }
    std::vector<std::pair<int, int>> chaves;
    for (auto i : escolhidas) chaves.push_back({parcelas_[i].codCtr, parcelas_[i].seq});
    std::vector<int> numeros;
    try {
        numeros = servico_.Numera(chaves);
    } catch (const std::exception& e) {
        // Never a page numbered "000000": nothing goes to the printer.
        ui::ShowMessage(e.what());
        return;
    }
    std::vector<PaginaDuplicata> paginas;
    // numeros follows the order of chaves: with rows 0 and 2 selected, numeros[1] belongs to
    // parcelas_[2].
    for (std::size_t k = 0; k < escolhidas.size(); ++k)
        paginas.push_back(PaginaDaParcela(parcelas_[escolhidas[k]], *venda_, numeroParcelas_, numeros[k]));
    paginas_ = MontaDuplicatas(paginas);
    impressao_ = paginas_.Texto();
    if (mostraMatriz) mostraMatriz(impressao_);
    // The numbers just drawn are stored but not yet in parcelas_; rereading brings them into the
    // grid.
    BuscaParcelas();
}

// Covers every instalment of the sale, whatever is selected in the grid. A filled parcelas_ also
// means venda_ is set, since BuscaParcelas fills the list from a loaded sale and LimpaVenda clears
// both, so venda_ is used below without a test.
void TFrmCTRDuplicata::BtnCarneClick() {
    if (parcelas_.empty()) return;
    std::vector<std::pair<int, int>> chaves;
    for (const auto& p : parcelas_) chaves.push_back({p.codCtr, p.seq});
    try {
        // The carnet carries each instalment's duplicate number: all drawn first.
        const auto numeros = servico_.Numera(chaves);
        // The numbers go into the loaded instalments because MontaParcelasCarne reads them from
        // there.
        for (std::size_t i = 0; i < parcelas_.size(); ++i) parcelas_[i].duplicata = numeros[i];
        db::MemDataSet parcelas, itens;
        MontaParcelasCarne(parcelas_, parcelas);
        MontaItensCarne(servico_.Itens(venda_->cod), itens);
        // Both data sets end with this block, so a replacement for mostraCarne must not keep
        // references to them.
        if (mostraCarne) mostraCarne(parcelas, itens);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "", "INFO");
    }
    // Runs after a failure too: if Itens throws after Numera, the numbers are already stored and
    // the reread shows them.
    BuscaParcelas();
}

// Looks up one receivable by code and sequence; when either is blank the page stays as it is. Text
// that does not convert is searched as 0. When nothing is found the previous receivable is
// cleared, so it cannot be printed under the new code.
void TFrmCTRDuplicata::BtnOkAvulsaClick() {
    const std::string c = Trim(EdtCodigo->Text()), s = Trim(EdtSequencia->Text());
    if (c.empty() || s.empty()) return;
    if (!form_ui::Busca(avulsa_, [&] { return servico_.Lancamento(sys::StrToIntDef(c, 0), sys::StrToIntDef(s, 0)); }))
        return;
    if (!avulsa_) {
        LimpaAvulsa();
        if (EdtCodigo->CanFocus()) EdtCodigo->SetFocus();
        return;
    }
    EdtParcela->SetText(std::to_string(avulsa_->parcela));
    EdtCodCliAvulsa->SetText(std::to_string(avulsa_->codCli));
    EdtNomeCliAvulsa->SetText(avulsa_->nome);
    EdtEmissao->SetText(Data(avulsa_->data));
    EdtVencimento->SetText(Data(avulsa_->vencto));
    EdtDocumento->SetText(avulsa_->numDocumento);
    EdtValor->SetText(FormataValor(avulsa_->valor));
    EdtDuplicata->SetText(avulsa_->duplicata ? std::to_string(*avulsa_->duplicata) : "");
}

void TFrmCTRDuplicata::BtnImprimeAvulsaClick() {
    if (Trim(EdtCodigo->Text()).empty() || Trim(EdtSequencia->Text()).empty()) return;
    // What is printed is the receivable of the code typed, read now.
    BtnOkAvulsaClick();
    if (!avulsa_) return;
    int numero = 0;
    try {
        // One key gives one number. at(0) turns an empty result into an exception, which then
        // takes the same way out as a failed draw.
        numero = servico_.Numera({{avulsa_->codCtr, avulsa_->seq}}).at(0);
    } catch (const std::exception& e) {
        EdtDuplicata->SetText("");
        ui::ShowMessage(e.what());
        return;
    }
    EdtDuplicata->SetText(std::to_string(numero));
    avulsa_->duplicata = numero;
    // There is no sale here, so an empty one and a count of 0 are passed, and the top amount and
    // the reference are then set from the receivable itself.
    PaginaDuplicata g = PaginaDaParcela(*avulsa_, VendaDuplicata{}, 0, numero);
    g.valorTopo = avulsa_->valor;
    g.referencia = avulsa_->numDocumento;
    paginas_ = MontaDuplicatas({g});
    impressao_ = paginas_.Texto();
    if (mostraMatriz) mostraMatriz(impressao_);
}

// The receivable on the page is not reread when this window closes; BtnImprimeAvulsaClick reads it
// again before printing.
void TFrmCTRDuplicata::BtnLancamentoClick() {
    TFrmLancContasReceber l(this, db_, codEmp_, codCaixa_);
    l.SetTag(0);
    l.ShowModal();
}

}  // namespace backoffice::finance
