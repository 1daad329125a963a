/*
 * Builds the two payables lookup windows on one shared base that owns the database read, the grid
 * and the actions on its rows. A search turns the filter controls into a filter struct, and the
 * service returns a source that fills the grid's dataset as rows are read. Each row read is also
 * appended to contas_, so the selected grid row indexes that vector directly. The derived
 * constructors create the filter controls first and hook up the supplier field afterwards. The
 * period window then sums its list in a separate query, run from a timer when the list is still
 * filling.
 */
#include "backoffice/finance/cons_pagar_form.h"
#include "backoffice/finance/comum_pagar_form.h"

#include <common/cancela_pagto_form.h>
#include <common/control_builder.h>
#include <common/register_forms.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

using namespace form_ui;

namespace {

// The window is both owner and parent of the button, so `dono` must really be a Control: the
// static_cast does not check it.
ui::Button* Botao(ui::Component* dono, const char* nome, const char* texto, int x, int y, int w = 100) {
    return form_ui::Botao(dono, static_cast<ui::Control*>(dono), nome, texto, x, y, w);
}

// The grid's fields, in the order of Linha's values.
constexpr form_ui::CampoLista kCampos[] = {
    {"COD_CPT", T::Integer},     {"SEQUENCIA_CTP", T::Integer},  {"COD_EMP", T::Integer},
    {"DATA_CTP", T::Date},       {"DTVENCTO_CTP", T::Date},      {"DTPAGTO_CTP", T::Date},
    {"RAZAO_FOR", T::String},    {"TIPO_DOC_CTP", T::String},    {"NUM_DOC_CTP", T::String},
    {"VALOR_CTP", T::Currency},  {"ACRESCIMO_CTP", T::Currency}, {"DESCONTO_CTP", T::Currency},
    {"VALOR_PAGO_CTP", T::Currency}, {"COD_ENTRADA", T::Integer}, {"CONTA", T::String},
    {"CENTRO_CUSTO", T::String}, {"CODIGO_FORMA_PAGAMENTO", T::Integer}, {"CHEQUE", T::String},
    {"OBS_CTP", T::String},      {"DUPLICATA_PENDENTE", T::String}};

// A payable's grid row (no date, entry or payment form: NULL).
void Linha(const ContaPagar& c, std::vector<db::Value>& r) {
    // A zero TDateTime stands for no date here and becomes NULL, so the grid shows an empty cell
    // instead of the calendar's day zero.
    auto data = [](TDateTime v) { return v != 0 ? db::Value::DateTime(v) : db::Value::Null(); };
    // Values go by position, so this list must match kCampos entry for entry: a field added or
    // moved in one has to change in the other. The pending flag travels as "S" or "N", the text
    // the row colour and DUPLICATA_PENDENTE column work from.
    r = {db::Value(c.codCpt), db::Value(c.seq), db::Value(c.codEmp), data(c.data), data(c.vencimento),
         c.pagamento ? data(*c.pagamento) : db::Value::Null(), db::Value(c.razaoFor), db::Value(c.tipoDoc),
         db::Value(c.numDoc), db::Value(c.valor), db::Value(c.acrescimo), db::Value(c.desconto),
         db::Value(c.valorPago), c.codEntrada ? db::Value(*c.codEntrada) : db::Value::Null(),
         db::Value(ContaCentroCustoMascarada(c.conta)), db::Value(c.centroCusto),
         c.codFormaPagamento ? db::Value(c.codFormaPagamento) : db::Value::Null(), db::Value(c.cheque),
         db::Value(c.obs), db::Value(std::string(c.pendente ? "S" : "N"))};
}

}  // namespace

// ---- shared ----------------------------------------------------------------------

TFrmConsPagarBase::TFrmConsPagarBase(ui::Component* owner, platform::db::Database& db, int codEmp,
                                     JanelasPagar janelas, int codUsu)
    : TFrmConsNovo(owner, LayoutProprio{}), db_(db), consulta_(db, codEmp, codUsu),
      trLista_(db, db::Isolation::ReadOnlyCommitted), lista_(db, trLista_), empresas_(db, trLista_),
      classe_(db, trLista_), centro_(db, trLista_),
      mantida_{lista_, [this] { LinhasConsulta().Close(); }, &empresas_, &classe_, &centro_}, contasPagar_(db, codEmp, codUsu),
      janelas_(std::move(janelas)) {
    // Half a window: the list and its buttons; each payables lookup above names itself and lays out its filters.
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(980, 560);
    SetKeyPreview(true);
    form_ui::CriaCampos(LinhasConsulta(), kCampos, 100);
    CriaGradeLinhas(this, "DBGrid1", 8, 90, 964, 390);
    DBGrid1->OnRowColor = form_ui::VermelhoQuando("DUPLICATA_PENDENTE");
    // Mouse and keyboard both lead to Moveu, since the buttons depend on the selected row however
    // it was reached.
    DBGrid1->OnClick = [this](ui::Component&) { Moveu(); };
    DBGrid1->OnKeyUp = [this](ui::Component&, ui::Word&, ui::ShiftState) { Moveu(); };
    CriaLegenda(this, 8, 492, {{"PnlPendente", ui::clRed, "Duplicata Pendente", 120}});
    BtnItens = Botao(this, "BtnItens", "&Itens", 560, 488);
    BtnPendente = Botao(this, "BtnPendente", "&Marcar como Pendente", 666, 488, 160);
    BtnSair = Botao(this, "BtnSair", "&Sair", 872, 524);
    form_ui::Cliques(this, {{BtnItens, &TFrmConsPagarBase::BtnItensClick},
                            {BtnPendente, &TFrmConsPagarBase::BtnPendenteClick}});
    form_ui::FechaComEsc(*this);
    form_ui::EnterComoTab(*this, DBGrid1);
    form_ui::LiberaAoFechar(*this);
}

// The supplier field goes first: LigaFornecedor gave it references to this window's edits and a
// callback supplied by the derived window.
TFrmConsPagarBase::~TFrmConsPagarBase() {
    campoFor_.reset();
    // The list's source reads the kept statement, which goes before the list.
    LinhasConsulta().Close();
}

// Call it only after the derived constructor has created EdtDataIni, EdtCodFor, EdtNomeFor and
// BtnConsFor, because the edits are dereferenced here. `semVerificar` is kept and asked later, so
// whatever it captures must live as long as the field.
void TFrmConsPagarBase::LigaFornecedor(int tag, std::function<bool()> semVerificar) {
    auto d = DefinicaoFornecedor(db_, tag, janelas_);
    d.focoAposConsulta = EdtDataIni;
    d.semVerificar = std::move(semVerificar);
    campoFor_ = std::make_unique<common::CampoCodigo>(*EdtCodFor, *EdtNomeFor, std::move(d), BtnConsFor);
}

// Null when no row is selected or the list is empty. The pointer reaches into contas_, so it dies
// with the next search, and may die as soon as another row is read and the vector grows. Copy what
// is needed before doing either.
const ContaPagar* TFrmConsPagarBase::Atual() const {
    const int i = DBGrid1->SelectedRow();
    if (i < 0 || i >= static_cast<int>(contas_.size())) return nullptr;
    return &contas_[i];
}

// The grid row is written before the payable is moved into contas_, as the move may empty its
// strings. One push per row read keeps contas_[i] in step with dataset row i. The callback
// outlives this call, since rows may still arrive after the search returns.
ConsultaPagarService::CadaConta TFrmConsPagarBase::AoLer() {
    return [this](ContaPagar c, std::vector<db::Value>& row) {
        Linha(c, row);
        contas_.push_back(std::move(c));
    };
}

// `busca` must make the source and may throw on a refused filter. It is called once, before this
// returns, so callers can capture their local filter by reference.
void TFrmConsPagarBase::Mostra(const std::function<std::unique_ptr<db::QuerySource>()>& busca) {
    {
        // Read as the grid wants the rows; it is told once the first is in
        // (not of the last search's end before, which would rebuild it twice).
        db::ControlsDisabled carga(LinhasConsulta());
        // It runs before contas_ is cleared: when a check throws, the previous rows and their
        // payables stay together. Clearing must in turn come before Fill, whose first row has to
        // land at index 0.
        auto fonte = busca();
        contas_.clear();
        LinhasConsulta().Fill(std::move(fonte));
        LinhasConsulta().First();
    }
    // A payable remembered by BtnPendenteClick is selected again after the list is reread. Zero
    // means none, and the reset makes it serve a single search.
    if (lembrado_) LinhasConsulta().Locate("COD_CPT", db::Value(lembrado_));
    lembrado_ = 0;
    // Selecting a row from code does not go through the grid's click or key handlers, so the
    // buttons are refreshed by hand. With an empty list this disables BtnItens.
    Moveu();
}

void TFrmConsPagarBase::Moveu() {
    const ContaPagar* c = Atual();
    BtnItens->SetEnabled(c && c->codEntrada.has_value());
    BtnPendente->SetCaption(c && c->pendente ? "&Desmarcar Pendencia" : "&Marcar como Pendente");
}

// The button is normally disabled without an entry, but the handler checks again, including that a
// window opener was supplied. tagItens_ tells the opener which lookup is asking.
void TFrmConsPagarBase::BtnItensClick() {
    const ContaPagar* c = Atual();
    if (!c || !c->codEntrada || !janelas_.itensEntrada) return;
    janelas_.itensEntrada(*c->codEntrada, tagItens_);
}

void TFrmConsPagarBase::BtnPendenteClick() {
    const ContaPagar* c = Atual();
    if (!c) return;
    // Copied now because the search at the end clears contas_, after which `c` points nowhere.
    lembrado_ = c->codCpt;
    try {
        contasPagar_.AlternaPendente(c->codCpt, c->seq);
    } catch (const SemPermissao&) {
        // A refused permission has its own message; other failures get one general text, without
        // the exception's own words.
        common::MostraSemPermissao();
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao atualizar o contas a pagar");
    }
    // The derived window's search runs again whether the change succeeded or not, so the grid
    // shows what the database holds and the caption follows the row's real state.
    BtnOkClick();
}

// ---- launch lookup ---------------------------------------------------------------

TFrmConsLancPagar::TFrmConsLancPagar(ui::Component* owner, platform::db::Database& db, int codEmp,
                                     JanelasPagar janelas, int codUsu)
    : TFrmConsPagarBase(owner, db, codEmp, std::move(janelas), codUsu) {
    SetName("FrmConsLancPagar");
    SetCaption("Consulta Lançamentos Contas Pagar");
    CriaRotulo(this, this, "Consultar por", 8, 6, 100);
    ComboCons = Cria<common::TComboBox>(this, this, "ComboCons", 8, 24, 170);
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    // The position in this list is cast straight to ConsultaLancPagar, so the order must stay that
    // of the enum: index 3, "FORNECEDOR", is Fornecedor.
    for (const char* k : {"DATA EMISSÃO", "DATA VENCIMENTO", "CÓDIGO", "FORNECEDOR", "DUPLICATAS PENDENTES",
                          "NÚMERO DOCUMENTO"})
        ComboCons->Items().Add(k);
    GB2 = common::CriaPeriodo(this, this, "GB2", "Período", 186, 4, EdtDataIni, EdtDataFin);
    GB3 = Cria<ui::GroupBox>(this, this, "GB3", 442, 4, 340, 50);
    EdtCod = Cria<common::TEdit>(this, GB3, "EdtCod", 8, 20, 120);
    common::SoDigitos(*EdtCod);
    form_ui::CodigoNoGrupo(this, GB3, "EdtCodFor", "BtnConsFor", "EdtNomeFor", EdtCodFor, BtnConsFor, EdtNomeFor, 236);
    CheckEmp = form_ui::ComTexto<ui::CheckBox>(this, this, "CheckEmp", "Todas as Empresas", 790, 10, 140);
    BtnOk = Botao(this, "BtnOk", "&OK", 790, 34, 80);
    BtnLocalizar = Botao(this, "BtnLocalizar", "&Localizar", 454, 488);
    form_ui::Colunas(*DBGrid1, {{"COD_CPT", "CÓD.", 50}, {"SEQUENCIA_CTP", "SEQ.", 35}, {"COD_EMP", "EMP.", 35},
                                {"DATA_CTP", "EMISSÃO", 80}, {"DTVENCTO_CTP", "VENCIMENTO", 80},
                                {"DTPAGTO_CTP", "PAGTO.", 80}, {"RAZAO_FOR", "FORNECEDOR", 180},
                                {"TIPO_DOC_CTP", "TIPO DOCUMENTO", 100}, {"NUM_DOC_CTP", "NUM.DOCUMENTO", 90},
                                {"VALOR_CTP", "VALOR", 80, kValor}, {"ACRESCIMO_CTP", "ACRÉSCIMO", 80, kValor},
                                {"DESCONTO_CTP", "DESCONTO", 80, kValor},
                                {"VALOR_PAGO_CTP", "TOTAL PAGO", 80, kValor}, {"COD_ENTRADA", "COD.ENTRADA", 70},
                                {"CONTA", "CONTA", 70}, {"CENTRO_CUSTO", "CENTRO DE CUSTO", 120}});
    // The supplier field's check is waived while the focus is on the exit button or the kind list,
    // so a half-typed code does not hold the user back from leaving or changing the kind.
    LigaFornecedor(2, [this] { return BtnSair->Focused() || ComboCons->Focused(); });
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    LigaPesquisaEscolha([this] { BtnOkClick(); }, [this] { BtnLocalizarClick(); });
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

void TFrmConsLancPagar::FormShow() {
    CheckEmp->SetChecked(true);
    BtnItens->SetEnabled(false);
    ComboCons->SetItemIndex(0);
    // Called directly so the filter controls match index 0 without relying on the assignment to
    // raise OnChange.
    ComboConsChange();
    // The keyboard starts on the kind, not on the still empty list.
    if (ComboCons->CanFocus()) ComboCons->SetFocus();
}

void TFrmConsLancPagar::ComboConsChange() {
    using K = ConsultaLancPagar;
    const auto k = static_cast<K>(ComboCons->ItemIndex());
    // The period stays open for Fornecedor and Pendentes as well; a code or document number is
    // searched without one.
    const bool periodo = k != K::Codigo && k != K::NumeroDocumento;
    const bool fornecedor = k == K::Fornecedor;
    GB2->SetEnabled(periodo);
    if (k == K::Emissao) GB2->SetCaption("Data de Emissão");
    else if (k == K::Vencimento) GB2->SetCaption("Data de Vencimento");
    GB3->SetVisible(k != K::Pendentes);
    // For the two date kinds the group stays visible but disabled and untitled; for Pendentes it
    // is hidden altogether.
    GB3->SetEnabled(k == K::Codigo || k == K::Fornecedor || k == K::NumeroDocumento);
    GB3->SetCaption(k == K::Codigo ? "Código" : k == K::Fornecedor ? "Fornecedor" : k == K::NumeroDocumento ? "Número do Documento" : "");
    EdtCod->SetVisible(!fornecedor);
    for (ui::Control* c : std::initializer_list<ui::Control*>{EdtCodFor, BtnConsFor, EdtNomeFor}) c->SetVisible(fornecedor);
    if (k != K::Emissao && k != K::Vencimento) EdtCod->SetText("");
    if (fornecedor) campoFor_->Limpa();
    // The dates go back to today for these three kinds. The others leave them alone: a period of 1
    // to 10 March typed under Vencimento is still there after switching to Pendentes.
    if (k == K::Emissao || k == K::Vencimento || fornecedor) {
        form_ui::Hoje({EdtDataIni, EdtDataFin});
    }
    // The focus stays on the kind, so the arrows go on through the kinds.
}

void TFrmConsLancPagar::BtnOkClick() {
    FiltroConsLancPagar f;
    f.tipo = static_cast<ConsultaLancPagar>(ComboCons->ItemIndex());
    // Every filter is filled whatever the kind, and the service picks by `tipo`. The dates
    // therefore count even while GB2 is disabled: an inverted period is refused for a code search
    // too.
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.texto = EdtCod->Text();
    f.codFor = campoFor_->Inteiro();
    f.todasEmpresas = CheckEmp->Checked();
    // Whoever opens the window chooses its role through Tag: 1 limits the list to paid ones and
    // makes BtnLocalizar open the cancellation.
    f.soPagas = Tag() == 1;
    try {
        Mostra([&] { return consulta_.LancamentosAoLer(f, AoLer(), &mantida_); });
    } catch (const ErroFinanceiro& e) {
        // The message text itself decides the focus: the two about an empty code or number send it
        // to EdtCod, the rest name no control. Both sides must keep using the same constants.
        const std::string m = e.what();
        form_ui::Avisa(m == kDigiteCodigoLancamento || m == kDigiteNumeroDocumento ? EdtCod : nullptr, m);
        return;
    }
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TFrmConsLancPagar::BtnLocalizarClick() {
    const ContaPagar* c = Atual();
    if (!c) return;
    if (Tag() == 1) {
        common::TFrmCancelaPagto cancela(this, db_, false, kAcessoCancelaPagto);
        // Held by value because `c` points into contas_, and the handler runs later, inside the
        // modal loop.
        const int cod = c->codCpt, seq = c->seq;
        // The window's own OnShow is kept and run first, then the payable is loaded into the shown
        // form. Replacing the handler outright would drop whatever the constructor had set up.
        auto show = cancela.OnShow;
        cancela.OnShow = [&cancela, show, cod, seq](ui::Component& f) {
            if (show) show(f);
            cancela.Carrega(cod, seq);
        };
        cancela.ShowModal();
        return;
    }
    // The callback gets a reference into contas_ and runs before the window closes; a caller that
    // wants the payable afterwards must copy it.
    if (aoEscolher) aoEscolher(*c);
    // A modal window ends through its result, which tells the caller that a choice was made;
    // otherwise it is simply closed.
    if (Modal()) SetModalResult(ui::mrOk);
    else Close();
}

// ---- payables of a period ----------------------------------------------------------

TFrmConsPagar::TFrmConsPagar(ui::Component* owner, platform::db::Database& db, int codEmp, JanelasPagar janelas,
                             int codUsu)
    : TFrmConsPagarBase(owner, db, codEmp, std::move(janelas), codUsu) {
    SetName("FrmConsPagar");
    tagItens_ = 2;
    SetCaption("Consulta de Contas a Pagar");
    GB2 = common::CriaPeriodo(this, this, "GB2", "Período", 8, 4, EdtDataIni, EdtDataFin);
    RDG = form_ui::ComTexto<ui::RadioGroup>(this, this, "RDG", "Contas", 266, 4, 180, 50);
    RDG->SetColumns(2);
    // BtnOkClick reads index 0 as paid, so "Pagas" has to stay first.
    RDG->Items().Add("Pagas");
    RDG->Items().Add("A Pagar");
    auto* grpFor = form_ui::ComTexto<ui::GroupBox>(this, this, "GrpFornecedor", "Fornecedor", 454, 4, 340, 50);
    form_ui::CodigoNoGrupo(this, grpFor, "EdtCodFor", "BtnConsFor", "EdtNomeFor", EdtCodFor, BtnConsFor, EdtNomeFor,
                           236);
    CheckEmp = form_ui::ComTexto<ui::CheckBox>(this, this, "CheckEmp", "Todas as Empresas", 8, 62, 150);
    CheckPendente =
        form_ui::ComTexto<ui::CheckBox>(this, this, "CheckPendente", "Somente os Títulos Pendentes", 170, 62, 230);
    BtnOk = Botao(this, "BtnOk", "&OK", 802, 18, 80);
    LTotal = CriaTotal(this, "LTotal", 300, 494, 120);
    form_ui::Colunas(*DBGrid1, {{"COD_CPT", "CÓD.", 50}, {"SEQUENCIA_CTP", "SEQ", 35},
                                {"NUM_DOC_CTP", "NUM.DOC.", 80}, {"DATA_CTP", "EMISSÃO", 80},
                                {"DTVENCTO_CTP", "VENCIMENTO", 80}, {"DTPAGTO_CTP", "DATA PAGTO.", 80},
                                {"RAZAO_FOR", "FORNECEDOR", 180}, {"VALOR_CTP", "VALOR", 80, kValor},
                                {"TIPO_DOC_CTP", "TIPO DOCUMENTO", 100},
                                {"VALOR_PAGO_CTP", "VALOR PAGO", 80, kValor},
                                {"DESCONTO_CTP", "DESCONTO", 80, kValor},
                                {"ACRESCIMO_CTP", "ACRÉSCIMO", 80, kValor}, {"CODIGO_FORMA_PAGAMENTO", "CONTA", 50},
                                {"CHEQUE", "CHEQUE", 70}, {"CONTA", "CENTRO CUSTO", 80}, {"OBS_CTP", "OBS", 120},
                                {"COD_EMP", "EMP", 35}});
    LigaFornecedor(4, [this] { return BtnSair->Focused(); });
    LigaPesquisa([this] { BtnOkClick(); });
    OnShow = [this](ui::Component&) { FormShow(); };
    // The timer belongs to the form and starts disabled. It only postpones the sum until the
    // message loop runs again, letting the first rows appear before the engine is asked for the
    // total.
    soma_ = new ui::Timer(this);
    soma_->SetEnabled(false);
    soma_->SetInterval(1);
    soma_->OnTimer = [this](ui::Component&) { TerminaTotal(); };
    Criado();
}

void TFrmConsPagar::FormShow() {
    // Drops a sum still waiting and a remembered row, so nothing from an earlier showing reaches
    // the fresh window.
    soma_->SetEnabled(false);
    aSomar_.reset();
    lembrado_ = 0;
    LTotal->SetCaption("0,00");
    campoFor_->Limpa();
    form_ui::Hoje({EdtDataIni, EdtDataFin});
    RDG->SetItemIndex(1);
    CheckEmp->SetChecked(true);
    BtnItens->SetEnabled(false);
    CheckPendente->SetChecked(false);
    if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
}

void TFrmConsPagar::BtnOkClick() {
    FiltroConsPagar f;
    f.pagas = RDG->ItemIndex() == 0;
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.codFor = campoFor_->Inteiro();
    f.todasEmpresas = CheckEmp->Checked();
    f.soPendentes = CheckPendente->Checked();
    // The waiting sum is cancelled before the search, or the timer could show the old filter's
    // total beside the new list. If the search is refused, no sum is pending.
    soma_->SetEnabled(false);
    aSomar_.reset();
    try {
        Mostra([&] { return consulta_.ContasAoLer(f, AoLer(), &mantida_); });
    } catch (const ErroFinanceiro& e) {
        form_ui::Avisa(nullptr, e.what());
        return;
    }
    // The period's total in one sum by the engine, while the list is read as it is wanted.
    aSomar_ = f;
    // A list already read to its end has no more rows to wait for, so the total comes at once;
    // otherwise "..." stands in until the timer fires.
    if (!LinhasConsulta().Filling()) return TerminaTotal();
    LTotal->SetCaption("...");
    soma_->SetEnabled(true);
}

void TFrmConsPagar::TerminaTotal() {
    // Turning the timer off makes it fire once per search; left on, it would tick again every
    // interval.
    soma_->SetEnabled(false);
    if (!aSomar_) return;
    // The filter is copied and the pending one cleared before the query, so a second call finds
    // nothing to do, even if the query fails. The sum uses the filter of the search, not what the
    // controls say by now.
    const FiltroConsPagar f = *aSomar_;
    aSomar_.reset();
    Currency total;
    try {
        total = consulta_.TotalContas(f);
    } catch (const std::exception& e) {
        // A blank caption avoids showing a figure that does not belong to the list. The rows stay
        // usable and the buttons keep their state.
        LTotal->SetCaption("");
        return form_ui::Avisa(nullptr, e.what());
    }
    LTotal->SetCaption(FormataValor(total));
    // With a total of 0,00, as for an empty list, both row buttons go off. With 150,00 BtnPendente
    // comes back on, while BtnItens keeps what Moveu decided for the selected row.
    if (!(total > Currency())) {
        BtnItens->SetEnabled(false);
        BtnPendente->SetEnabled(false);
    } else {
        BtnPendente->SetEnabled(true);
    }
}

}  // namespace backoffice::finance
