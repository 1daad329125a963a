/*
 * Takes a payable from entry to payment. TFrmContasPagar and TFrmLancContasPagar save and delete
 * instalments; TFrmContasPagarPag lists the open ones and hands the selected ones to
 * TFrmPagamento. Saving, deleting and paying go through ContasPagarService, whose exceptions are
 * turned into messages here. An instalment is identified by its code and sequence together, so
 * both travel with each request on an existing one. After a payment or a change of the pending
 * flag the list is read again instead of being patched on screen.
 */
#include "backoffice/finance/pagar_form.h"

#include <common/data_digitada.h>
#include "backoffice/finance/cons_pagar_form.h"

#include "backoffice/finance/caixa_form.h"
#include "backoffice/finance/registros_form.h"

#include <common/porta_forms.h>
#include <common/table_register_service.h>
#include <common/control_builder.h>
#include <common/text_helpers.h>

#include "backoffice/finance/comum_pagar_form.h"

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

using namespace form_ui;

namespace {

// Places a label and its amount input on one line. The input starts 112 to the right of x, so x =
// 10 puts it at 122, in line with the date input of the payment dialog; the label sits 4 lower to
// level with the input's text.
common::TCurrencyEdit* Moeda(ui::Component* dono, ui::Control* pai, const char* nome, const char* rotulo, int x,
                             int y) {
    CriaRotulo(dono, pai, rotulo, x, y + 4, 110);
    return Cria<common::TCurrencyEdit>(dono, pai, nome, x + 112, y, 120);
}

// The field order is a contract with LinhaDaConta: value i of a row is written to field i of this
// table. A field added, removed or moved here needs the same change there, in the same position.
constexpr form_ui::CampoLista kCamposConta[] = {
    {"COD_CPT", T::Integer},      {"SEQUENCIA_CTP", T::Integer}, {"NUM_DOC_CTP", T::String},
    {"DTVENCTO_CTP", T::Date},    {"DATA_CTP", T::Date},         {"VALOR_CTP", T::Currency},
    {"RAZAO_FOR", T::String},     {"TIPO_DOC_CTP", T::String},   {"CONTA", T::String},
    {"CENTRO_CUSTO", T::String},  {"OBS_CTP", T::String},        {"COD_EMP", T::Integer},
    {"COD_ENTRADA", T::Integer},  {"DUPLICATA_PENDENTE", T::String}, {"COD_CLASSIFICACAO", T::Integer},
    {"DESCRICAO", T::String},     {"COD_FOR", T::Integer},       {"CODIGO_CENTRO_CUSTO", T::Integer}};

// A payable as a row of kCamposConta.
std::vector<db::Value> LinhaDaConta(const ContaPagar& c) {
    // The due date comes before the issue date, as in kCamposConta. Both are dates, so swapping
    // them would raise no type error and simply show each under the other's heading. A payable
    // without a purchase entry gives a null COD_ENTRADA, which Moveu tests to switch BtnItens.
    return {db::Value(c.codCpt), db::Value(c.seq), db::Value(c.numDoc), db::Value::DateTime(c.vencimento),
            db::Value::DateTime(c.data), db::Value(c.valor), db::Value(c.razaoFor), db::Value(c.tipoDoc),
            db::Value(c.conta), db::Value(c.centroCusto), db::Value(c.obs), db::Value(c.codEmp),
            c.codEntrada ? db::Value(*c.codEntrada) : db::Value::Null(),
            db::Value(std::string(c.pendente ? "S" : "N")), db::Value(c.codClassificacao),
            db::Value(c.classificacao), db::Value(c.codFor), db::Value(c.codCentroCusto)};
}

// Adds one payable as a new row at the end of the dataset. Null values are skipped, so those
// fields stay as Append left them, which is what lets Moveu find COD_ENTRADA null.
void PoeConta(db::MemDataSet& d, const ContaPagar& c) {
    const auto linha = LinhaDaConta(c);
    d.Append();
    for (std::size_t i = 0; i < linha.size(); ++i)
        if (!linha[i].IsNull()) d.FieldByName(kCamposConta[i].first).SetValue(linha[i]);
    d.Post();
}

// The payables are kept by their service (a new one through its procedure,
// a paid one left alone); the register's cycle asks it. The sequence comes
// as the only parent code.
class RegistroContaPagar : public common::RegistroServico {
public:
    RegistroContaPagar(platform::db::Database& db, int codEmp)
        : RegistroServico(db, {"CONTAS_PAGAR", "COD_CPT", {}, "M005", {}, {}, "Erro ao Gravar o Lançamento"}),
          servico(db, codEmp) {}

    // Builds the payable from the column texts bound to the screen and passes it to the service.
    // The checks run in order: the right for a new record, the amount, the two dates, then
    // whatever the service refuses. The parent codes are ignored here, because the sequence is
    // read from its own column.
    common::Resultado Gravar(bool inserindo, const common::Valores& v, const std::vector<int>&,
                             std::optional<int> codigo) override {
        if (inserindo && !Pode("I")) return Recusado();
        const double quantia = Numero(v, "VALOR_CTP");
        // The column name goes with the message, so the result also says which input is at fault.
        if (quantia == 0) return Falha("Digite o Valor", "VALOR_CTP");
        try {
            ContaPagar c;
            // Code 0 marks a new payable for the service; BtnGravarClick of TFrmLancContasPagar
            // follows the same convention.
            c.codCpt = inserindo ? 0 : codigo.value_or(0);
            c.seq = Inteiro(v, "SEQUENCIA_CTP", 1);
            // An unreadable date ends the save here, before the service is called, so no payable
            // is written with a date left unset.
            if (!platform::sys::TryStrToDate(Texto(v, "DATA_CTP"), c.data) ||
                !platform::sys::TryStrToDate(Texto(v, "DTVENCTO_CTP"), c.vencimento))
                return Falha("Erro ao Gravar o Lançamento");
            c.codFor = Inteiro(v, "COD_FOR");
            c.tipoDoc = Texto(v, "TIPO_DOC_CTP");
            c.numDoc = Texto(v, "NUM_DOC_CTP");
            c.obs = Texto(v, "OBS_CTP");
            c.valor = Currency::FromDouble(quantia);
            c.codClassificacao = Inteiro(v, "COD_CLASSIFICACAO");
            c.codCentroCusto = Inteiro(v, "CODIGO_CENTRO_CUSTO");
            c.pendente = Texto(v, "DUPLICATA_PENDENTE") == "S";
            return Gravado(servico.Grava(c));
        } catch (const SemPermissao&) {
            // This handler has to stay ahead of the general one, so that a missing right gets its
            // own answer and not the generic save error.
            return Recusado();
        } catch (const std::exception& e) {
            // The service's error is compared by its text: only kContaPaga reaches the user as it
            // is, and any other cause is replaced by the general message. Rewording the message in
            // one place only would break the match.
            return Falha(std::string(e.what()) == kContaPaga ? kContaPaga : "Erro ao Gravar o Lançamento");
        }
    }

    // Public because TFrmContasPagar binds its own servico_ to this object. It gets here by a
    // static_cast of Logica(), which holds only as long as that window hands its base a
    // RegistroContaPagar.
    ContasPagarService servico;

protected:
    // The sequence is the first parent code, as TFrmContasPagar::Pais supplies it: with {3} the
    // third instalment of the code is deleted, and with an empty list sequence 1.
    common::Resultado ExcluiNoServico(int codigo, const std::vector<int>& pais) override {
        try {
            servico.Exclui(codigo, pais.empty() ? 1 : pais.front());
        } catch (const std::exception& e) {
            return Falha(std::string(e.what()) == kContaPaga ? kContaPaga : "Erro ao excluir o Lançamento");
        }
        // Success uses the same result as a save, carrying the code just deleted.
        return Gravado(codigo);
    }
};

}  // namespace

// The supplier lookup comes from the caller when janelas provides one; otherwise the one set up by
// DefinicaoDaTabela stays in place.
common::DefinicaoCampoCodigo DefinicaoFornecedor(platform::db::Database& db, int tag, const JanelasPagar& janelas) {
    auto d =
        DefinicaoDaTabela(db, "FORNECEDOR", "COD_FOR", "RAZAO_FOR", "Fornecedor não Cadastrado", "FrmConsFor", tag);
    if (janelas.consultaFornecedor) d.criaConsulta = janelas.consultaFornecedor;
    return d;
}

common::DefinicaoCampoCodigo DefinicaoClassifPagar(ui::Component* dono, platform::db::Database& db, int tag) {
    auto d = DefinicaoDaTabela(db, "CLASSIFICACAO_CONTAS_PAGAR", "CODIGO", "DESCRICAO", "Classificação não Cadastrada",
                               "FrmConsClassifContasPagar", tag);
    // Both callbacks keep dono and a reference to db and run long after this function has
    // returned, so the owner and the database must outlive the definition.
    d.criaConsulta = [dono, &db] { return CriaTFrmConsClassifContasPagar(dono, db); };
    d.abreCadastro = [dono, &db] {
        // The right is asked before the window is built; without it nothing opens and the field
        // keeps its content.
        if (!common::EntraNoForm("C036")) return;
        TFrmCadClassifContasPagar c(dono, db);
        c.SetTag(0);
        c.ShowModal();
    };
    return d;
}

// ---- the payment dialog -----------------------------------------------------

TFrmPagamento::TFrmPagamento(ui::Component* owner, ContasPagarService& servico,
                             std::vector<std::pair<int, int>> contas, Currency total)
    : TForm(owner), servico_(servico), contas_(std::move(contas)), total_(total) {
    SetName("FrmPagamento");
    SetCaption("Contas a Pagar - Pagamento");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(520, 270);
    SetKeyPreview(true);
    CriaRotulo(this, this, "Data Pagamento", 10, 14, 110);
    EdtPagto = Cria<common::TMaskEdit>(this, this, "EdtPagto", 122, 10, 100);
    EdtPagto->SetEditMask("99/99/9999;1;_");
    EdtTotal = Moeda(this, this, "EdtTotal", "Total a Pagar", 10, 42);
    // Read-only, as is EdtValorPago: the total comes from the chosen instalments, and the amount
    // paid is worked out from it by AtualizaValorPago.
    EdtTotal->SetReadOnly(true);
    EdtDesc = Moeda(this, this, "EdtDesc", "Desconto", 10, 72);
    EdtAcres = Moeda(this, this, "EdtAcres", "Acréscimo", 10, 102);
    EdtValorPago = Moeda(this, this, "EdtValorPago", "Valor Pago", 10, 132);
    EdtValorPago->SetReadOnly(true);
    CriaRotulo(this, this, "Tipo de Pagamento", 260, 14, 120);
    ComboForma = Cria<common::TComboBox>(this, this, "ComboForma", 260, 34, 250);
    ComboForma->SetStyle(ui::ComboStyle::DropDownList);
    auto* conta = form_ui::ComTexto<ui::GroupBox>(this, this, "GrpConta", "Conta", 260, 64, 250, 52);
    EdtCodConta = Cria<common::TEdit>(this, conta, "EdtCodConta", 8, 20, 50);
    EdtCodConta->SetReadOnly(true);
    EdtNomeConta = Cria<common::TEdit>(this, conta, "EdtNomeConta", 62, 20, 180);
    EdtNomeConta->SetReadOnly(true);
    CriaRotulo(this, this, "Num.Cheque", 260, 130, 90);
    EdtCheque = Cria<common::TEdit>(this, this, "EdtCheque", 352, 126, 120);
    EdtCheque->SetMaxLength(10);
    BtnOk = Botao(this, this, "BtnOk", "&OK", 310, 226, 96);
    BtnCancela = Botao(this, this, "BtnCancela", "&Cancela", 414, 226, 96);
    // A payment carries a single discount and a single addition for the whole list, so they can be
    // typed only when exactly one instalment is being paid. With two or more, both inputs stay
    // disabled at the 0 that FormShow gives them.
    const bool uma = contas_.size() == 1;
    EdtDesc->SetEnabled(uma);
    EdtAcres->SetEnabled(uma);
    try {
        // A failure here does not stop the window: it opens with an empty list, and BtnOkClick
        // then refuses to pay because no form can be selected.
        formas_ = servico_.FormasPagamento();
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar as formas de pagamento");
    }
    // The code travels beside the item: a code above 99 would not fit a prefix.
    for (const auto& f : formas_)
        ComboForma->Items().Add(common::CompletaEsquerda(std::to_string(f.codigo), "2", "0") + "-" + f.descricao);
    // The items were added in the order of formas_, and that order must be kept: ComboFormaChange
    // and BtnOkClick take item i to be formas_[i]. Sorting the list on screen alone would pay with
    // another form than the one shown.
    ComboForma->OnChange = [this](ui::Component&) { ComboFormaChange(); };
    EdtDesc->OnExit = [this](ui::Component&) { AtualizaValorPago(); };
    EdtAcres->OnExit = [this](ui::Component&) { AtualizaValorPago(); };
    EdtPagto->OnExit = [this](ui::Component&) {
        // Going to Cancela or closing the window skips the check; otherwise a half-typed date
        // would raise its message at a user who is giving up.
        if (BtnCancela->Focused() || common::SaindoDaJanela(*EdtPagto)) return;
        TDateTime d;
        if (!platform::sys::TryStrToDate(EdtPagto->Text(), d)) Avisa(EdtPagto, "Data Inválida");
    };
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnCancela->OnClick = [this](ui::Component&) { Close(); };
    form_ui::FechaComEsc(*this);
    // Enter moves on; a focused button takes it as its click.
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13 && !dynamic_cast<ui::Button*>(ActiveControl())) {
            // Zeroing the key keeps the input from handling the same Enter a second time.
            k = 0;
            SelectNext(ActiveControl());
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

void TFrmPagamento::FormShow() {
    EdtPagto->SetText(platform::sys::DateToStr(platform::sys::Date()));
    EdtTotal->SetValue(total_.ToDouble());
    EdtDesc->SetValue(0);
    EdtAcres->SetValue(0);
    EdtValorPago->SetValue(total_.ToDouble());
    if (!formas_.empty()) ComboForma->SetItemIndex(0);
    // Called directly to fill the account of the preselected form. With no forms loaded, the call
    // shows its message and leaves the account blank.
    ComboFormaChange();
    if (EdtPagto->CanFocus()) EdtPagto->SetFocus();
}

void TFrmPagamento::ComboFormaChange() {
    const int i = ComboForma->ItemIndex();
    // An index of -1 means nothing is selected, and the upper bound guards the access to formas_;
    // either case clears the account left by an earlier choice.
    if (i < 0 || i >= static_cast<int>(formas_.size())) {
        ui::ShowMessage("Erro ao buscar a conta");
        EdtCodConta->SetText("");
        EdtNomeConta->SetText("");
        return;
    }
    const auto& f = formas_[static_cast<std::size_t>(i)];
    // A form with account code 0 has no account, so the field is left blank and does not show "0".
    EdtCodConta->SetText(f.codConta ? std::to_string(f.codConta) : "");
    EdtNomeConta->SetText(f.nomeConta);
}

// Recalculates when the discount or the addition is left. If either input cannot be read, the last
// amount stays on screen.
void TFrmPagamento::AtualizaValorPago() {
    if (common::CampoErrado(*EdtAcres) || common::CampoErrado(*EdtDesc)) return;
    // The sum is done in Currency and converted only for the input. A total of 500.00 with an
    // addition of 12.50 and a discount of 20.00 gives 492.50.
    EdtValorPago->SetValue((total_ + Currency::FromDouble(EdtAcres->Value()) - Currency::FromDouble(EdtDesc->Value()))
                               .ToDouble());
}

void TFrmPagamento::BtnOkClick() {
    // A date or amount that cannot be read is refused, never paid as 0.
    if (!common::CamposDaJanelaValidos(*this)) return;
    // Answering No returns with the window still open and its inputs untouched; from here on the
    // window closes whatever the outcome.
    if (ui::MessageBox("Confirma o Pagamento?", "Contas a Pagar", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        Pagamento p;
        // The exception carries no text because it only jumps to the handler below, which shows
        // its own message. The same holds for a missing payment form.
        if (!platform::sys::TryStrToDate(EdtPagto->Text(), p.data)) throw ErroFinanceiro("");
        const int i = ComboForma->ItemIndex();
        if (i < 0 || i >= static_cast<int>(formas_.size())) throw ErroFinanceiro("");
        p.codFormaPagamento = formas_[static_cast<std::size_t>(i)].codigo;
        p.cheque = EdtCheque->Text();
        p.desconto = Currency::FromDouble(EdtDesc->Value());
        p.acrescimo = Currency::FromDouble(EdtAcres->Value());
        // All chosen instalments go in one call, each as a code and sequence pair, with one date,
        // form and cheque number for them all.
        servico_.Paga(contas_, p);
        // Set only after Paga has returned, so a failed payment leaves it as it was.
        pagou_ = true;
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao efetuar os Pagamentos");
    }
    Close();
}

// ---- the payment list ----------------------------------------------------------

TFrmContasPagarPag::TFrmContasPagarPag(ui::Component* owner, platform::db::Database& db, int codEmp,
                                       JanelasPagar janelas, int codUsu)
    : TForm(owner), servico_(db, codEmp, codUsu), janelas_(std::move(janelas)) {
    form_ui::Janela(*this, "FrmContasPagarPag", "Contas a Pagar - Pagamento", 980, 560);
    CriaRotulo(this, this, "Consultar por", 8, 6, 100);
    ComboCons = Cria<common::TComboBox>(this, this, "ComboCons", 8, 24, 130);
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    ComboCons->Items().Add("DATA");
    ComboCons->Items().Add("FORNECEDOR");
    GrpVencimento = common::CriaPeriodo(this, this, "GrpVencimento", "Vencimento", 146, 4, EdtDataIni, EdtDataFin);
    GB3 = form_ui::ComTexto<ui::GroupBox>(this, this, "GB3", "Fornecedor", 402, 4, 330, 50);
    form_ui::CodigoNoGrupo(this, GB3, "EdtCodFor", "BtnConsFor", "EdtNomeFor", EdtCodFor, BtnConsFor, EdtNomeFor, 226);
    CheckEmp = form_ui::ComTexto<ui::CheckBox>(this, this, "CheckEmp", "Todas as Empresas", 740, 8, 140);
    CheckPendente =
        form_ui::ComTexto<ui::CheckBox>(this, this, "CheckPendente", "Somente os Títulos Pendentes", 740, 30, 230);
    BtnOk = Botao(this, this, "BtnOk", "&OK", 880, 4, 90);
    DBGrid1 = form_ui::CriaGrade(this, this, "DBGrid1", 8, 62, 964, 420, contas_, ds_, kCamposConta, 100);
    // Several rows may be chosen; BtnPagarClick adds them up and pays them together.
    DBGrid1->SetMultiSelect(true);
    form_ui::Colunas(*DBGrid1, {{"COD_CPT", "CÓD.", 50}, {"SEQUENCIA_CTP", "SEQ", 35},
                                {"NUM_DOC_CTP", "NÚM.DOC.", 80}, {"DTVENCTO_CTP", "VENCIMENTO", 85},
                                {"DATA_CTP", "EMISSÃO", 85}, {"VALOR_CTP", "VALOR", 85, kValor},
                                {"RAZAO_FOR", "FORNECEDOR", 200}, {"TIPO_DOC_CTP", "TIPO DOCUMENTO", 100},
                                {"CONTA", "CONTA", 70}, {"CENTRO_CUSTO", "CENTRO DE CUSTO", 110},
                                {"OBS_CTP", "OBS", 100}, {"COD_EMP", "EMP", 35}});
    DBGrid1->OnRowColor = form_ui::VermelhoQuando("DUPLICATA_PENDENTE");
    CriaRotulo(this, this, "Total a Pagar:", 8, 496, 100);
    LTotal = Cria<ui::Label>(this, this, "LTotal", 110, 496, 120, 16);
    BtnPagar = Botao(this, this, "BtnPagar", "&Pagar", 560, 490);
    BtnItens = Botao(this, this, "BtnItens", "&Itens Entradas", 666, 490, 110);
    BtnPendente = Botao(this, this, "BtnPendente", "&Marcar como Pendente", 782, 490, 150);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 872, 524);

    auto d = DefinicaoFornecedor(db, 3, janelas_);
    // After a supplier is chosen the focus lands on OK, where Enter counts as a click and starts
    // the search.
    d.focoAposConsulta = BtnOk;
    d.semVerificar = [this] { return BtnSair->Focused(); };
    campoFor_ = std::make_unique<common::CampoCodigo>(*EdtCodFor, *EdtNomeFor, std::move(d), BtnConsFor);

    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    form_ui::Cliques(this, {{BtnOk, &TFrmContasPagarPag::BtnOkClick}, {BtnPagar, &TFrmContasPagarPag::BtnPagarClick},
                            {BtnPendente, &TFrmContasPagarPag::BtnPendenteClick}});
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    // A click and a key both can change the current row, so both refresh the buttons that depend
    // on it.
    DBGrid1->OnClick = [this](ui::Component&) { Moveu(); };
    DBGrid1->OnKeyUp = [this](ui::Component&, ui::Word&, ui::ShiftState) { Moveu(); };
    form_ui::FechaComEsc(*this);
    // Enter moves on; a focused button takes it as its click, the list keeps it.
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13 && !dynamic_cast<ui::Button*>(ActiveControl()) && ActiveControl() != DBGrid1) {
            k = 0;
            SelectNext(ActiveControl());
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    form_ui::LiberaAoFechar(*this);
    Criado();
}

TFrmContasPagarPag::~TFrmContasPagarPag() {
    // The destructor body runs before the members are destroyed, so the grid is released while ds_
    // and contas_ still exist.
    form_ui::SoltaGrade(DBGrid1, ds_);
}

// Opens on due dates from today to today, for all companies, pending or not. No search is made
// yet: the list stays empty and its buttons off until OK is pressed.
void TFrmContasPagarPag::FormShow() {
    CheckEmp->SetChecked(true);
    CheckPendente->SetChecked(false);
    BtnPagar->SetEnabled(false);
    BtnItens->SetEnabled(false);
    LTotal->SetCaption("0,00");
    ComboCons->SetItemIndex(0);
    form_ui::Hoje({EdtDataIni, EdtDataFin});
    ComboConsChange();
}

void TFrmContasPagarPag::ComboConsChange() {
    // Index 1 is "FORNECEDOR", the second item added in the constructor; BtnOkClick tests the same
    // number, so a change in the order of the items concerns both.
    const bool fornecedor = ComboCons->ItemIndex() == 1;
    // Cleared on each change of mode, so a supplier typed earlier does not linger when the user
    // goes back to searching by date.
    campoFor_->Limpa();
    GB3->SetEnabled(fornecedor);
    if (fornecedor) {
        if (EdtCodFor->CanFocus()) EdtCodFor->SetFocus();
    } else if (EdtDataIni->CanFocus()) {
        EdtDataIni->SetFocus();
    }
}

// Brings the buttons in line with the current row: the items button works only for a payable that
// came from a purchase entry, and the pending button names the change it would make, since
// BtnPendenteClick toggles the flag.
void TFrmContasPagarPag::Moveu() {
    if (contas_.RecordCount() == 0) return;
    BtnItens->SetEnabled(!contas_.FieldByName("COD_ENTRADA").IsNull());
    BtnPendente->SetCaption(Trim(contas_.FieldByName("DUPLICATA_PENDENTE").AsString()) == "S"
                                ? "&Desmarcar Pendencia"
                                : "&Marcar como Pendente");
}

// Searches and refills the list. BtnPagarClick and BtnPendenteClick also call it to refresh, so it
// works from the filters on screen at that moment.
void TFrmContasPagarPag::BtnOkClick() {
    FiltroPagamento f;
    f.porFornecedor = ComboCons->ItemIndex() == 1;
    f.codFor = campoFor_->Inteiro();
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.todasEmpresas = CheckEmp->Checked();
    f.soPendentes = CheckPendente->Checked();
    std::vector<ContaPagar> lista;
    try {
        lista = servico_.Abertas(f);
    } catch (const ErroFinanceiro& e) {
        ui::ShowMessage(e.what());
        return;
    }
    // Emptied only after the search has succeeded: when the service refuses the filter, the
    // earlier rows stay on screen.
    contas_.EmptyDataSet();
    Currency total;
    for (const auto& c : lista) {
        // The account is masked on a copy, for display; the payable returned by the service keeps
        // it unmasked.
        auto copia = c;
        copia.conta = ContaCentroCustoMascarada(c.conta);
        PoeConta(contas_, copia);
        total += c.valor;
    }
    contas_.First();
    // The selection is a set of row numbers, which would point at other instalments once the list
    // has been refilled.
    DBGrid1->ClearSelection();
    // The total doubles as the test for something to pay: instalments of 100.00 and 50.00 give
    // 150.00 and switch the buttons on, an empty list gives zero and switches them off.
    const bool algo = total > Currency();
    LTotal->SetCaption(algo ? FormataValor(total) : "0,00");
    BtnPagar->SetEnabled(algo);
    BtnItens->SetEnabled(algo);
    if (algo) {
        // BtnPendenteClick leaves the code here before refreshing, so the user returns to the
        // payable just changed. It is then reset, and an ordinary search starts at the first row.
        if (lembrado_) contas_.Locate("COD_CPT", db::Value(lembrado_));
        lembrado_ = 0;
        // Has to follow the general enabling above, because it switches BtnItens off again if the
        // current row has no purchase entry.
        Moveu();
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    }
}

void TFrmContasPagarPag::BtnPagarClick() {
    std::vector<std::pair<int, int>> escolhidas;
    Currency total;
    for (int row : DBGrid1->SelectedRows()) {
        // Selected rows count from 0 and record numbers from 1, so selected row 0 is record 1.
        // Moving the dataset to each record is what makes the field reads below belong to that
        // row.
        contas_.SetRecNo(static_cast<std::size_t>(row) + 1);
        escolhidas.push_back(
            {contas_.FieldByName("COD_CPT").AsInteger(), contas_.FieldByName("SEQUENCIA_CTP").AsInteger()});
        total += contas_.FieldByName("VALOR_CTP").AsCurrency();
    }
    contas_.First();
    // Enabled buttons only mean that the list has something to pay, not that a row is selected, so
    // an empty choice is answered here.
    if (escolhidas.empty()) {
        ui::ShowMessage("Selecione a(s) Contas");
        return;
    }
    TFrmPagamento p(this, servico_, escolhidas, total);
    p.ShowModal();
    // Refreshes whether the dialog paid, failed or was cancelled, so paid instalments leave the
    // list without its result being consulted.
    BtnOkClick();
}

void TFrmContasPagarPag::BtnPendenteClick() {
    if (contas_.RecordCount() == 0) return;
    // Taken before the refresh, which empties the dataset this code is read from.
    lembrado_ = contas_.FieldByName("COD_CPT").AsInteger();
    try {
        servico_.AlternaPendente(lembrado_, contas_.FieldByName("SEQUENCIA_CTP").AsInteger());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    BtnOkClick();
}

// ---- the manual entry ------------------------------------------------------------------


TFrmContasPagar::TFrmContasPagar(ui::Component* owner, platform::db::Database& db, int codEmp, JanelasPagar janelas,
                                 int codUsu)
    : TFrmCadastroTabela(owner, db, std::make_unique<RegistroContaPagar>(db, codEmp), "cod_cpt"),
      servico_(static_cast<RegistroContaPagar&>(Logica()).servico),
      db_(db),
      janelas_(std::move(janelas)),
      codUsu_(codUsu) {
    SetName("FrmContasPagar");
    SetCaption("Lançamento do Contas a Pagar");
    SetClientSize(720, 380);
    // The code above its input, left-aligned as the other inputs.
    rotuloCodigo->SetBounds(8, 8, 70, 16);
    cod_cpt->SetBounds(8, 24, 70, 22);
    cod_cpt->SetAlignment(ui::Alignment::LeftJustify);
    novoSemDireitoCancela_ = true;
    EdtSeq = form_ui::Rotulado<common::TEdit>(this, Panel1, "EdtSeq", "Seq.", 84, 8, 40);
    EdtSeq->SetReadOnly(true);
    EdtData = form_ui::Rotulado<common::TMaskEdit>(this, Panel1, "EdtData", "Emissão", 130, 8, 90);
    EdtData->SetEditMask("00/00/0000;1;_");
    EdtVenc = form_ui::Rotulado<common::TMaskEdit>(this, Panel1, "EdtVenc", "Vencimento", 226, 8, 90);
    EdtVenc->SetEditMask("00/00/0000;1;_");
    form_ui::CodigoComNome(Fornecedor, this, Panel1, "EdtCodFor", "BtnConsFor", "EdtNomeFor", "Fornecedor", 330, 8,
                           250);
    auto* addFor = Cria<ui::Button>(this, Panel1, "BtnAddFor", 670, 24, 24);
    addFor->SetCaption("+");
    EdtTipoDoc = form_ui::Rotulado<common::TEdit>(this, Panel1, "EdtTipoDoc", "Tipo Documento", 8, 52, 150);
    EdtNumDoc = form_ui::Rotulado<common::TEdit>(this, Panel1, "EdtNumDoc", "Num. Documento", 164, 52, 150);
    // The limits of 20 here and 60 for the observation are repeated in TFrmLancContasPagar, which
    // fills the same columns; change them together.
    for (auto* e : {EdtTipoDoc, EdtNumDoc}) e->SetMaxLength(20);
    EdtValor = form_ui::Rotulado<common::TCurrencyEdit>(this, Panel1, "EdtValor", "Valor", 320, 52, 120);
    EdtObs = form_ui::Rotulado<common::TEdit>(this, Panel1, "EdtObs", "Observação", 8, 96, 432);
    EdtObs->SetMaxLength(60);
    for (auto* e : {EdtTipoDoc, EdtNumDoc, EdtObs}) e->SetCharCase(ui::CharCase::UpperCase);
    form_ui::CodigoComNome(Classificacao, this, Panel1, "EdtCodClassif", "BtnConsClassif", "EdtNomeClassif",
                           "Classificação", 8, 140, 250);
    auto* addClassif = Cria<ui::Button>(this, Panel1, "BtnAddClassif", 348, 156, 24);
    addClassif->SetCaption("+");
    EdtCentroCusto =
        form_ui::Rotulado<common::TMaskEdit>(this, Panel1, "EdtCentroCusto", "Centro de Custo", 8, 184, 80);
    EdtCentroCusto->SetEditMask("9.99.999;0;_");
    // The user types the account number in EdtCentroCusto, but the value saved is the code held
    // here. It is read-only because only the lookup and Mostra fill it.
    EdtCodCentroCusto = Cria<common::TEdit>(this, Panel1, "EdtCodCentroCusto", 92, 200, 50);
    EdtCodCentroCusto->SetReadOnly(true);
    EdtNomeCentroCusto = Cria<common::TEdit>(this, Panel1, "EdtNomeCentroCusto", 146, 200, 250);
    EdtNomeCentroCusto->SetReadOnly(true);
    BtnConsCentroCusto = form_ui::Botao(this, Panel1, "BtnConsCentroCusto", "...", 400, 200, 24, 22);
    BtnAddCentroCusto = form_ui::Botao(this, Panel1, "BtnAddCentroCusto", "+", 426, 200, 24, 22);
    CheckPendente = form_ui::ComTexto<ui::CheckBox>(this, Panel1, "CheckPendente", "Duplicata Pendente", 8, 236, 180);

    // Moving to the toolbar, Cancelar or Sair skips the code checks, so an unfinished record can
    // be abandoned. The supplier and the classification each receive a copy of this test.
    auto semVerificar = [this] { return ToolBar1->Focused() || BtnCancelar->Focused() || BtnSair->Focused(); };
    auto f = DefinicaoFornecedor(db, 1, janelas_);
    if (janelas_.cadastroFornecedor) f.abreCadastro = janelas_.cadastroFornecedor;
    f.focoAposConsulta = Classificacao.cod;
    f.semVerificar = semVerificar;
    Fornecedor.Liga(std::move(f));
    // The supplier register is opened only if the caller supplied it; otherwise the button does
    // nothing.
    addFor->OnClick = [this](ui::Component&) {
        if (janelas_.cadastroFornecedor) janelas_.cadastroFornecedor();
    };
    auto c = DefinicaoClassifPagar(this, db_, 1);
    c.focoAposConsulta = EdtCentroCusto;
    c.semVerificar = semVerificar;
    Classificacao.Liga(std::move(c));
    // Uses the definition's own callback, so the right "C036" is asked here just as it is from the
    // field.
    addClassif->OnClick = [this](ui::Component&) { Classificacao.campo->Definicao().abreCadastro(); };
    // Gives a date input its check on leaving. The handler copies the pointer e, because this
    // lambda's parameter is gone by the time the handler runs.
    auto dataValida = [this](common::TMaskEdit* e) {
        e->OnExit = [this, e](ui::Component&) {
            // Testing the digits alone treats a date with nothing typed as empty even if the text
            // holds the mask's slashes. An empty date may be left here; Gravar refuses it on
            // saving.
            if (ToolBar1->Focused() || BtnSair->Focused() || SoDigitosDe(e->Text()).empty()) return;
            TDateTime d;
            if (!platform::sys::TryStrToDate(e->Text(), d)) Avisa(e, "Data Inválida");
        };
    };
    dataValida(EdtData);
    dataValida(EdtVenc);
    // Created after the code input it fills: the choice made in the lookup is written to
    // EdtCodCentroCusto, which is the input bound to the saved column.
    centro_ = std::make_unique<common::CampoCodigo>(
        *EdtCentroCusto, *EdtNomeCentroCusto,
        DefinicaoCentroCusto(this, db_, *EdtCentroCusto,
                             {.tag = 8, .cadastro = true, .nivel3 = true, .escolhido = CodigoNoCampo(EdtCodCentroCusto),
                              .semVerificar = [this] { return ToolBar1->Focused() || BtnSair->Focused(); }}),
        BtnConsCentroCusto);
    BtnAddCentroCusto->OnClick = [this](ui::Component&) { centro_->Definicao().abreCadastro(); };
    // The base handler is saved first and then wrapped. The three lookup fields are offered the
    // key in turn, and only a key that none of them uses goes on to the base. Calling OnKeyDown
    // inside the new handler, and not the saved copy, would call itself without end.
    auto base = OnKeyDown;
    OnKeyDown = [this, base](ui::Component& s, ui::Word& k, ui::ShiftState sh) {
        if (Fornecedor.campo->UsaTecla(k) || Classificacao.campo->UsaTecla(k) || centro_->UsaTecla(k)) return;
        base(s, k, sh);
    };
    // Ties each column to its input. These names are the ones RegistroContaPagar::Gravar asks for,
    // so a renamed or dropped pair would leave that value unfilled in the saved payable.
    for (auto [coluna, controle] : std::initializer_list<std::pair<const char*, ui::Control*>>{
             {"SEQUENCIA_CTP", EdtSeq}, {"DATA_CTP", EdtData}, {"DTVENCTO_CTP", EdtVenc},
             {"COD_FOR", Fornecedor.cod}, {"TIPO_DOC_CTP", EdtTipoDoc}, {"NUM_DOC_CTP", EdtNumDoc},
             {"VALOR_CTP", EdtValor}, {"OBS_CTP", EdtObs}, {"COD_CLASSIFICACAO", Classificacao.cod},
             {"CODIGO_CENTRO_CUSTO", EdtCodCentroCusto}, {"DUPLICATA_PENDENTE", CheckPendente}})
        Liga(coluna, controle);
    perguntaExclusao_ = "Confirma a Exclusão do Lançamento?";
    focoNovo_ = EdtData;
    form_ui::LiberaAoFechar(*this);
    Criado();
}

// Completes the key for the register: the sequence on screen, or 1 when it is blank or not a
// number. ExcluiNoServico receives it as its first parent code.
std::vector<int> TFrmContasPagar::Pais() const { return {platform::sys::StrToIntDef(EdtSeq->Text(), 1)}; }

// Adds the lookup fields to the base's toolbar change. The inputs open for 'N' and 'A' and close
// for the other actions; 'N', 'C' and 'E' also clear the supplier and the classification, while
// 'G' leaves them showing the saved record.
void TFrmContasPagar::Botoes(char acao) {
    TFrmCadastroTabela::Botoes(acao);
    const bool edita = acao == 'N' || acao == 'A';
    cod_cpt->SetEnabled(edita);  // off with the other inputs while viewing
    if (acao == 'N' || acao == 'C' || acao == 'E') {
        Fornecedor.campo->Limpa();
        Classificacao.campo->Limpa();
    }
    for (auto* c : {&Fornecedor, &Classificacao}) {
        c->campo->SomenteLeitura(!edita);
        c->cod->SetEnabled(edita);
    }
    BtnConsCentroCusto->SetEnabled(edita);
    BtnAddCentroCusto->SetEnabled(edita);
}

// Starts a new record as sequence 1, issued today and pending, with the focus on the issue date.
void TFrmContasPagar::Padroes() {
    EdtData->SetText(platform::sys::DateToStr(platform::sys::Date()));
    EdtSeq->SetText("1");
    CheckPendente->SetChecked(true);
    if (EdtData->CanFocus()) EdtData->SetFocus();
}

bool TFrmContasPagar::EdtCentroCustoExit() { return centro_->Verifica(); }

void TFrmContasPagar::BtnConsultarClick() {
    TFrmConsLancPagar c(this, db_, servico_.Empresa(), janelas_, codUsu_);
    c.SetTag(0);
    // The lookup exists only during this call, so the callback may hold this window without
    // outliving it. The choice comes back through Mostra.
    c.aoEscolher = [this](const ContaPagar& conta) { Mostra(conta); };
    c.ShowModal();
}

void TFrmContasPagar::Mostra(const ContaPagar& c) {
    SetTag(1);
    // Must come before the fields are filled: 'C' clears the supplier and the classification, and
    // run later it would wipe what Mostra has just written.
    Botoes('C');
    cod_cpt->SetText(std::to_string(c.codCpt));
    EdtSeq->SetText(std::to_string(c.seq));
    EdtData->SetText(platform::sys::DateToStr(c.data));
    EdtVenc->SetText(platform::sys::DateToStr(c.vencimento));
    // Code and name are set together from the payable, which already brings the name with it.
    Fornecedor.campo->Define(std::to_string(c.codFor), c.razaoFor);
    EdtTipoDoc->SetText(c.tipoDoc);
    EdtNumDoc->SetText(c.numDoc);
    EdtValor->SetValue(c.valor.ToDouble());
    EdtObs->SetText(c.obs);
    Classificacao.campo->Define(std::to_string(c.codClassificacao), c.classificacao);
    EdtCentroCusto->SetText(c.conta);
    // Code 0 means no cost centre and is shown as blank.
    EdtCodCentroCusto->SetText(c.codCentroCusto ? std::to_string(c.codCentroCusto) : "");
    EdtNomeCentroCusto->SetText(c.centroCusto);
    CheckPendente->SetChecked(c.pendente);
    // With the fields filled, the record counts as an existing one, and 'G' then closes the inputs
    // until the user chooses to change it.
    inserindo = false;
    Botoes('G');
}

// ---- the payables of a purchase entry -------------------------------------------

common::DefinicaoItens TFrmLancContasPagar::Contas(TFrmLancContasPagar& f) {
    // Runs while the base class is still being constructed, before servico_ and the other members
    // of f exist. For that reason f is only captured here; its members are used when the callbacks
    // run.
    common::DefinicaoItens d;
    const auto direita = ui::Alignment::RightJustify;
    d.colunas = {{"COD_CPT", "COD.", 55},           {"SEQUENCIA_CTP", "SEQ.", 40},
                 {"DATA_CTP", "EMISSÃO", 85},       {"DTVENCTO_CTP", "VENCTO", 85},
                 {"TIPO_DOC_CTP", "TIPO DOC.", 110}, {"NUM_DOC_CTP", "NUM.DOC.", 100},
                 {"VALOR_CTP", "VALOR", 90, kValor, direita}, {"OBS_CTP", "OBSERVAÇÃO", 180},
                 {"DESCRICAO", "CLASSIFICAÇÃO", 130}};
    // All the fields of kCamposConta are kept, though the grid shows nine. BtnAlterarClick reads
    // hidden ones such as COD_CLASSIFICACAO and DUPLICATA_PENDENTE from the same rows.
    for (auto [nome, tipo] : kCamposConta) d.campos.push_back({nome, tipo, tipo == T::String ? 100 : 0});
    // The rows are the payables of one purchase entry, in the field order that LinhaDaConta shares
    // with kCamposConta.
    d.lista = [&f](int codEnt) {
        std::vector<std::vector<db::Value>> linhas;
        for (const auto& c : f.servico_.DaEntrada(codEnt)) linhas.push_back(LinhaDaConta(c));
        return linhas;
    };
    d.ultimaLinha = false;
    d.ultimaEscolhida = true;
    d.releSempre = true;
    d.chave = "COD_CPT";
    d.confirmaExclusao = "Confirma a Exclusão do Lançamento?";
    d.erroExclusao = "";
    // The key is only the code, so the sequence is taken from the current row of the list. The
    // cursor must still be on the chosen row when this runs, or another instalment number would be
    // deleted.
    d.exclui = [&f](int, int codCpt) {
        try {
            f.servico_.Exclui(codCpt, f.LinhasLidas().FieldByName("SEQUENCIA_CTP").AsInteger());
        } catch (const ErroFinanceiro& e) {
            // Only the paid-instalment text passes through; other service refusals become the
            // general message. Exceptions of other types leave here unchanged.
            throw ErroFinanceiro(std::string(e.what()) == kContaPaga ? kContaPaga : "Erro ao Excluir o Lançamento");
        }
    };
    return d;
}

TFrmLancContasPagar::TFrmLancContasPagar(ui::Component* owner, platform::db::Database& db, int codEmp,
                                         EntradaParaPagar entrada)
    : TFrmSoLinhas(owner, db, Contas(*this)), servico_(db, codEmp), entrada_(std::move(entrada)) {
    form_ui::Janela(*this, "FrmLancContasPagar", "Lançamento Contas a Pagar", 900, 520);
    // Takes the member pointer by reference and fills it with the input it creates. A max of 0
    // sets no length limit.
    auto texto = [this](common::TEdit*& e, const char* nome, const char* rotulo, int x, int y, int w, int max) {
        CriaRotulo(this, this, rotulo, x, y, w);
        e = Cria<common::TEdit>(this, this, nome, x, y + 16, w);
        e->SetCharCase(ui::CharCase::UpperCase);
        if (max) e->SetMaxLength(max);
    };
    auto data = [this](common::TMaskEdit*& e, const char* nome, const char* rotulo, int x, int y) {
        CriaRotulo(this, this, rotulo, x, y, 90);
        e = Cria<common::TMaskEdit>(this, this, nome, x, y + 16, 90);
        e->SetEditMask("00/00/0000;1;_");
        e->OnExit = [this, e](ui::Component&) {
            // Only going to Sair skips this check. An empty date is reported here too, unlike in
            // TFrmContasPagar.
            if (BtnSair->Focused()) return;
            TDateTime d;
            if (!platform::sys::TryStrToDate(e->Text(), d)) Avisa(e, "Data Inválida");
        };
    };
    texto(EdtCodigo, "EdtCodigo", "Código", 8, 8, 70, 0);
    EdtCodigo->SetReadOnly(true);
    texto(EdtSequencia, "EdtSequencia", "Seq.", 84, 8, 40, 0);
    EdtSequencia->SetReadOnly(true);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 792, 24);  // before the exits that look at it
    data(EdtEmissao, "EdtEmissao", "Emissão", 130, 8);
    data(EdtVencimento, "EdtVencimento", "Vencimento", 226, 8);
    texto(EdtCodFor, "EdtCodFor", "Fornecedor", 322, 8, 60, 0);
    // The supplier is fixed by the purchase entry, so it can be seen but not typed.
    EdtCodFor->SetReadOnly(true);
    EdtNomeFor = Cria<common::TEdit>(this, this, "EdtNomeFor", 386, 24, 300);
    EdtNomeFor->SetReadOnly(true);
    texto(EdtTipoDoc, "EdtTipoDoc", "Tipo Doc.", 8, 52, 150, 20);
    texto(EdtNumDoc, "EdtNumDoc", "Num.Doc.", 164, 52, 150, 20);
    CriaRotulo(this, this, "Valor", 320, 52, 100);
    EdtValor = Cria<common::TCurrencyEdit>(this, this, "EdtValor", 320, 68, 120);
    texto(EdtObs, "EdtObs", "Observação", 446, 52, 340, 60);
    CriaRotulo(this, this, "Classificação", 8, 96, 100);
    EdtCodClassif = Cria<common::TAlignedit>(this, this, "EdtCodClassif", 8, 112, 60);
    auto* consClassif = Cria<ui::Button>(this, this, "BtnConsClassif", 70, 112, 24);
    consClassif->SetCaption("...");
    auto* addClassif = Cria<ui::SpeedButton>(this, this, "BtnAddClassif", 96, 112, 24, 22);
    addClassif->SetCaption("+");
    EdtNomeClassif = Cria<common::TEdit>(this, this, "EdtNomeClassif", 122, 112, 200);
    EdtNomeClassif->SetReadOnly(true);
    CriaRotulo(this, this, "Centro de Custo", 330, 96, 120);
    EdtCentroCusto = Cria<common::TMaskEdit>(this, this, "EdtCentroCusto", 330, 112, 80);
    EdtCentroCusto->SetEditMask("9.99.999;0;_");
    EdtCodCentroCusto = Cria<common::TEdit>(this, this, "EdtCodCentroCusto", 414, 112, 50);
    EdtCodCentroCusto->SetReadOnly(true);
    EdtNomeCentroCusto = Cria<common::TEdit>(this, this, "EdtNomeCentroCusto", 468, 112, 170);
    EdtNomeCentroCusto->SetReadOnly(true);
    BtnConsCentroCusto = Cria<ui::SpeedButton>(this, this, "BtnConsCentroCusto", 642, 112, 24, 22);
    BtnConsCentroCusto->SetCaption("...");
    BtnAddCentroCusto = Cria<ui::SpeedButton>(this, this, "BtnAddCentroCusto", 668, 112, 24, 22);
    BtnAddCentroCusto->SetCaption("+");
    CheckPendente = form_ui::ComTexto<ui::CheckBox>(this, this, "CheckPendente", "Duplicata Pendente", 700, 114, 160);
    BtnGravar = Botao(this, this, "BtnGravar", "&Gravar", 8, 148);
    BtnAlterar = Botao(this, this, "BtnAlterar", "&Alterar", 114, 148);
    BtnExcluir = Botao(this, this, "BtnExcluir", "&Excluir", 220, 148);
    CriaGrade(this, {8, 186, 884, 326});

    auto d = DefinicaoClassifPagar(this, db_, 3);
    d.focoAposConsulta = EdtCentroCusto;
    d.semVerificar = [this] { return BtnSair->Focused(); };
    // Campo returns a reference, and only its address is kept here; this window must not delete
    // it.
    campoClassif_ = &Campo(*EdtCodClassif, *EdtNomeClassif, std::move(d), consClassif);
    addClassif->OnClick = [this](ui::Component&) { campoClassif_->Definicao().abreCadastro(); };
    centro_ = std::make_unique<common::CampoCodigo>(
        *EdtCentroCusto, *EdtNomeCentroCusto,
        DefinicaoCentroCusto(this, db_, *EdtCentroCusto,
                             {.tag = 11, .cadastro = true, .escolhido = CodigoNoCampo(EdtCodCentroCusto),
                              .semVerificar = [this] { return BtnSair->Focused(); }}),
        BtnConsCentroCusto);
    // The lookup's choice moves on to the document type.
    centro_->Definicao().focoAposConsulta = EdtTipoDoc;
    BtnAddCentroCusto->OnClick = [this](ui::Component&) { centro_->Definicao().abreCadastro(); };

    BtnGravar->OnClick = [this](ui::Component&) { BtnGravarClick(); };
    BtnAlterar->OnClick = [this](ui::Component&) { BtnAlterarClick(); };
    BtnExcluir->OnClick = [this](ui::Component&) { BtnExcluirClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    form_ui::FechaComEsc(*this);
    form_ui::EnterComoTab(*this);
    OnShow = [this](ui::Component&) { FormShow(); };
    inserindo_ = true;
    Criado();
}

TFrmLancContasPagar::~TFrmLancContasPagar() = default;

// Records whether the entry already has payables; FormShow uses the answer to choose between an
// empty form and a full proposal.
void TFrmLancContasPagar::ItensLidos() { temContas_ = LinhasLidas().RecordCount() > 0; }

// Prepares the inputs for a further payable of the same entry: issue date and document number are
// proposed again, amount and due date are left for the user. Document type, classification and
// cost centre are not touched, so they can carry over to the next one.
void TFrmLancContasPagar::Limpa() {
    const auto p = PropostaDaEntrada(true, entrada_.emissao, entrada_.entrada, entrada_.numero, entrada_.total);
    EdtCodigo->SetText("");
    EdtSequencia->SetText("1");
    EdtEmissao->SetText(platform::sys::DateToStr(p.emissao));
    EdtNumDoc->SetText(p.numDoc);
    CheckPendente->SetChecked(true);
    EdtValor->SetValue(0);
    EdtVencimento->SetText("");
    EdtObs->SetText("");
}

// With payables already present, the form opens cleared and the focus goes to the list. Without
// them, the proposal also fills in the amount and due date, and the focus goes to the issue date.
void TFrmLancContasPagar::FormShow() {
    inserindo_ = true;
    EdtCodFor->SetText(std::to_string(entrada_.codFor));
    EdtNomeFor->SetText(entrada_.fornecedor);
    // Has to come before the test below, which depends on the list just read.
    BuscaCTP();
    if (temContas_) {
        Limpa();
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        return;
    }
    const auto p = PropostaDaEntrada(false, entrada_.emissao, entrada_.entrada, entrada_.numero, entrada_.total);
    EdtSequencia->SetText("1");
    EdtEmissao->SetText(platform::sys::DateToStr(p.emissao));
    EdtTipoDoc->SetText("");
    EdtNumDoc->SetText(p.numDoc);
    EdtValor->SetValue(p.valor.ToDouble());
    EdtVencimento->SetText(platform::sys::DateToStr(p.vencimento));
    CheckPendente->SetChecked(true);
    if (EdtEmissao->CanFocus()) EdtEmissao->SetFocus();
}

bool TFrmLancContasPagar::EdtCentroCustoExit() { return centro_->Verifica(); }

// Returns true only if the service saved the payable. Each early return keeps the inputs as typed,
// so the user can correct them and try again.
bool TFrmLancContasPagar::BtnGravarClick() {
    // Only a new payable is checked for "I" here; for a change, BtnAlterarClick has already asked
    // for "A".
    if (inserindo_ && !common::Acesso("M005", "I")) {
        common::MostraSemPermissao();
        return false;
    }
    if (SoDigitosDe(EdtVencimento->Text()).empty()) {
        Avisa(EdtVencimento, "Digite a data de vencimento");
        return false;
    }
    if (EdtValor->Value() == 0) {
        Avisa(EdtValor, "Digite o Valor");
        return false;
    }
    // The column is required: said here, before the save, so the proposal on screen stays.
    if (Trim(EdtCodClassif->Text()).empty()) {
        Avisa(EdtCodClassif, "Digite a Classificação");
        return false;
    }
    // Owed already (an imported note's duplicates): the same amount twice is not launched silently.
    if (inserindo_)
        if (const auto p = PerguntaAcimaDaNota(servico_.DaEntrada(entrada_.codEnt),
                                               Currency::FromDouble(EdtValor->Value()), entrada_.total);
            p && ui::MessageBox(*p, "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES) {
            // The question was not answered with Yes: nothing is saved and the amount gets the
            // focus for correction.
            if (EdtValor->CanFocus()) EdtValor->SetFocus();
            return false;
        }
    // The work runs inside a callback, so the outcome comes back through this local, captured by
    // reference.
    bool gravou = false;
    // Saved or refused, the inputs are cleared for the next payable and the list read again.
    GravaLinha(
        [this, &gravou] {
            // Errors are caught inside the callback, so GravaLinha carries on after a refusal just
            // as after a save.
            try {
                ContaPagar c;
                c.codCpt = inserindo_ ? 0 : platform::sys::StrToIntDef(EdtCodigo->Text(), 0);
                c.seq = platform::sys::StrToIntDef(EdtSequencia->Text(), 1);
                // StrToDate throws on an unreadable date, which ends in the last handler below
                // with nothing saved.
                c.data = platform::sys::StrToDate(EdtEmissao->Text());
                c.vencimento = platform::sys::StrToDate(EdtVencimento->Text());
                c.codFor = entrada_.codFor;
                c.tipoDoc = EdtTipoDoc->Text();
                c.numDoc = EdtNumDoc->Text();
                c.obs = EdtObs->Text();
                c.valor = Currency::FromDouble(EdtValor->Value());
                // Ties the payable to the purchase entry, the code by which this window's list is
                // read.
                c.codEntrada = entrada_.codEnt;
                c.codClassificacao = campoClassif_->Inteiro();
                c.codCentroCusto = platform::sys::StrToIntDef(EdtCodCentroCusto->Text(), 0);
                c.pendente = CheckPendente->Checked();
                if (!inserindo_) {
                    // The flag is not changed here: keep what the row has.
                    if (const auto atual = servico_.Le(c.codCpt, c.seq)) c.pendente = atual->pendente;
                }
                const int cod = servico_.Grava(c);
                EdtCodigo->SetText(std::to_string(cod));
                gravou = true;
            } catch (const SemPermissao&) {
                // The handlers go from the specific to the general: a missing right gets the
                // standard notice, a service refusal shows its own text, and anything else the
                // general message.
                common::MostraSemPermissao();
            } catch (const ErroFinanceiro& e) {
                ui::ShowMessage(e.what());
            } catch (const std::exception&) {
                ui::ShowMessage("Erro ao Gravar o Lançamento");
            }
            // Reset after success and failure alike, so the next save creates a new payable. Left
            // false, it would write over the one just changed.
            inserindo_ = true;
        },
        "");
    if (EdtTipoDoc->CanFocus()) EdtTipoDoc->SetFocus();
    return gravou;
}

// Copies the current row into the inputs and leaves insert mode, so BtnGravarClick saves under the
// same code and sequence.
void TFrmLancContasPagar::BtnAlterarClick() {
    if (!common::Acesso("M005", "A")) {
        common::MostraSemPermissao();
        return;
    }
    auto& linha = LinhasLidas();
    // With an empty list there is no row to load, and the form stays in insert mode.
    if (linha.RecordCount() == 0) return;
    inserindo_ = false;
    EdtCodigo->SetText(linha.FieldByName("COD_CPT").AsString());
    EdtSequencia->SetText(linha.FieldByName("SEQUENCIA_CTP").AsString());
    EdtEmissao->SetText(platform::sys::DateToStr(linha.FieldByName("DATA_CTP").AsDateTime()));
    EdtCodFor->SetText(linha.FieldByName("COD_FOR").AsString());
    EdtTipoDoc->SetText(linha.FieldByName("TIPO_DOC_CTP").AsString());
    EdtNumDoc->SetText(linha.FieldByName("NUM_DOC_CTP").AsString());
    EdtValor->SetValue(linha.FieldByName("VALOR_CTP").AsCurrency().ToDouble());
    EdtVencimento->SetText(platform::sys::DateToStr(linha.FieldByName("DTVENCTO_CTP").AsDateTime()));
    EdtObs->SetText(linha.FieldByName("OBS_CTP").AsString());
    campoClassif_->Define(linha.FieldByName("COD_CLASSIFICACAO").AsString(), linha.FieldByName("DESCRICAO").AsString());
    CheckPendente->SetChecked(Trim(linha.FieldByName("DUPLICATA_PENDENTE").AsString()) == "S");
    if (EdtEmissao->CanFocus()) EdtEmissao->SetFocus();
}

void TFrmLancContasPagar::BtnExcluirClick() {
    if (!common::Acesso("M005", "E")) {
        common::MostraSemPermissao();
        return;
    }
    if (LinhasLidas().RecordCount() == 0) return;
    // Asked, deleted or not, the inputs are cleared and the list read again.
    BtnExcluiClick();
    // Any change in progress ends with the cleared inputs, so the next save must be a new payable.
    inserindo_ = true;
}

}  // namespace backoffice::finance
