/*
 * Builds four small modal windows that each change receivable instalments through one service
 * call: GravaDevolucao, CancelaRecebimento, AlteraParcela or TrocaCobranca. The controls carry the
 * data: the constructor or the opener fills them, and the OK handler reads them back, calls the
 * service and shows its message on refusal. In the return and alteration windows a refusal that
 * names a field leaves the window open for correction. In the three windows that have aoTerminar,
 * it runs just before the modal result is set, so the opener can reload its rows.
 */
#include "backoffice/finance/parcela_receber_form.h"

#include <common/data_digitada.h>
#include "backoffice/finance/receber_form_util.h"
#include "backoffice/finance/registros_form.h"

#include <common/register_forms.h>

namespace backoffice::finance {

using namespace receber_ui;

// ================================================================= return, cancellation, changes

TFrmCTRDevolucao::TFrmCTRDevolucao(ui::Component* owner, platform::db::Database& db, int codigo, int sequencia,
                                   Currency valor, Currency devolucao)
    : TForm(owner), db_(db), codigo_(codigo), sequencia_(sequencia) {
    SetName("FrmCTRDevolucao");
    SetCaption("Devolução");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(300, 150);
    EdtCodigo = Leitura(this, this, "Código", "EdtCodigo", 10, 8, 70);
    EdtSeq = Cria<common::TEdit>(this, this, "EdtSeq", 84, 24, 30);
    EdtSeq->SetReadOnly(true);
    // Read-only, yet more than display: BtnOkClick reads the instalment's value back from this
    // control and passes it to GravaDevolucao together with the return.
    EdtValor = MoedaRotulada(this, this, "Valor da Parcela", 0, "EdtValor", 130, 8);
    EdtValor->SetReadOnly(true);
    EdtDevolucao = MoedaRotulada(this, this, "Valor da Devolução", 0, "EdtDevolucao", 10, 54);
    BtnOk = Botao(this, this, "BtnOk", "&OK", 100, 110, 90);
    BtnCancelar = Botao(this, this, "BtnCancelar", "&Cancelar", 196, 110, 90);
    EdtCodigo->SetText(std::to_string(codigo));
    EdtSeq->SetText(std::to_string(sequencia));
    PoeValor(*EdtValor, valor);
    PoeValor(*EdtDevolucao, devolucao);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeDialogo(*this, BtnOk, BtnCancelar);
    OnShow = [this](ui::Component&) {
        if (EdtDevolucao->CanFocus()) EdtDevolucao->SetFocus();
    };
    Criado();
}

void TFrmCTRDevolucao::BtnOkClick() {
    if (!common::CamposDaJanelaValidos(*this)) return;  // an amount it cannot read is no return of 0
    const auto r = GravaDevolucao(db_, codigo_, sequencia_, Valor(*EdtValor), Valor(*EdtDevolucao));
    if (!r.ok) {
        Aviso(r.mensagem);
        // Only whether a field is named matters here, since EdtDevolucao is the one editable
        // field. A refusal without a field shows its message and then closes the window with mrOk,
        // as a success does.
        if (!r.campo.empty()) {
            if (EdtDevolucao->CanFocus()) EdtDevolucao->SetFocus();
            return;
        }
    }
    SetModalResult(ui::mrOk);
}

TFrmCancelaRecebimento::TFrmCancelaRecebimento(ui::Component* owner, platform::db::Database& db) : TForm(owner), db_(db) {
    SetName("FrmCancelaRecebimento");
    SetCaption("Cancelamento de Recebimento");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(520, 220);
    EdtCod = Leitura(this, this, "Código", "EdtCod", 10, 8, 70);
    EdtSeq = Leitura(this, this, "Seq.", "EdtSeq", 86, 8, 40);
    EdtEmissao = Leitura(this, this, "Emissão", "EdtEmissao", 132, 8, 90);
    EdtVencimento = Leitura(this, this, "Vencimento", "EdtVencimento", 228, 8, 90);
    EdtRecebimento = Leitura(this, this, "Recebimento", "EdtRecebimento", 324, 8, 90);
    EdtDocumento = Leitura(this, this, "Documento", "EdtDocumento", 10, 52, 160);
    EdtValorBruto = MoedaRotulada(this, this, "Valor Bruto", 0, "EdtValorBruto", 176, 52);
    EdtValorRecebido = MoedaRotulada(this, this, "Valor Recebido", 0, "EdtValorRecebido", 292, 52);
    EdtTipoRec = Leitura(this, this, "Tipo Rec.", "EdtTipoRec", 408, 52, 100);
    EdtCodCli = Leitura(this, this, "Cód.Cliente", "EdtCodCli", 10, 96, 70);
    EdtNomeCli = Leitura(this, this, "Descrição do Cliente", "EdtNomeCli", 86, 96, 420);
    for (auto* e : {EdtValorBruto, EdtValorRecebido}) e->SetReadOnly(true);
    BtnOk = Botao(this, this, "BtnOk", "&OK", 320, 170, 90);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 416, 170, 90);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeDialogo(*this, BtnOk, BtnSair);
    Criado();
}

// The key comes from the text of EdtCod and EdtSeq, so whoever opens the window must fill both
// before OK; text that is no number becomes 0. Answering no skips the cancellation, but aoTerminar
// still runs and the window still closes with mrOk.
void TFrmCancelaRecebimento::BtnOkClick() {
    if (Pergunta("Confirma o Cancelamento do Recebimento desta Parcela?")) {
        const auto r = CancelaRecebimento(db_, platform::sys::StrToIntDef(Trim(EdtCod->Text()), 0),
                                          platform::sys::StrToIntDef(Trim(EdtSeq->Text()), 0));
        if (!r.ok) {
            // The lack of permission is recognised by its message text, so CancelaRecebimento has
            // to return exactly common::kSemPermissao for the special notice to appear; other
            // refusals go to Erro.
            if (r.mensagem == common::kSemPermissao) common::MostraSemPermissao();
            else Erro(r.mensagem);
        }
    }
    if (aoTerminar) aoTerminar();
    SetModalResult(ui::mrOk);
}

TFrmAlteraParcela::TFrmAlteraParcela(ui::Component* owner, platform::db::Database& db) : TForm(owner), db_(db) {
    SetName("FrmAlteraParcela");
    SetCaption("Alterar Parcelas");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(560, 120);
    EdtCodigo = Leitura(this, this, "Código", "EdtCodigo", 10, 8, 60);
    EdtSeq = Leitura(this, this, "Seq.", "EdtSeq", 76, 8, 36);
    EdtEmissao = DataRotulada(this, this, "Data Emissão", 0, "EdtEmissao", 118, 8);
    EdtVenc = DataRotulada(this, this, "Data Venc.", 0, "EdtVenc", 214, 8);
    EdtPagto = DataRotulada(this, this, "Data Pagto", 0, "EdtPagto", 310, 8);
    EdtValor = MoedaRotulada(this, this, "Valor", 0, "EdtValor", 406, 8, 90);
    EdtParcela = Leitura(this, this, "Parc.", "EdtParcela", 502, 8, 44);
    BtnOk = Botao(this, this, "BtnOk", "&Ok", 360, 76, 90);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 456, 76, 90);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    // The handler captures e by value because it runs long after the loop variable is gone; each
    // of the three edits thus checks its own text.
    for (auto* e : {EdtEmissao, EdtVenc, EdtPagto})
        e->OnExit = [this, e](ui::Component&) {
            // Leaving for the exit button or out of the window skips the check, so a half-typed
            // date cannot hold back a user who is giving up.
            if (BtnSair->Focused() || common::SaindoDaJanela(*e)) return;
            // A masked edit may still hold its separators when nothing was typed, so a text
            // without digits, such as "  /  /    ", counts as blank.
            const bool vazio = Trim(e->Text()).empty() || e->Text().find_first_of("0123456789") == std::string::npos;
            // The payment date is the only one that may be left blank on exit; the other two go on
            // to LeData even when blank.
            if (e == EdtPagto && vazio) return;
            if (!LeData(e->Text())) {
                Aviso("Data Inválida");
                if (e->CanFocus()) e->SetFocus();
            }
        };
    TeclasDeDialogo(*this, BtnOk, BtnSair);
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

// Runs on show, so the opener must set EdtValor and Tag beforehand. The value found here becomes
// valorOriginal in the change: opened with 100,00 and edited to 90,00, the service receives both
// amounts. A value filled in after the show would leave original_ out of step.
void TFrmAlteraParcela::FormShow() {
    original_ = Valor(*EdtValor);
    EdtPagto->SetEnabled(Tag() == 0);
}

void TFrmAlteraParcela::BtnOkClick() {
    // A date or amount it cannot read is refused with its field, never saved as 30/12/1899 or 0.
    // A blank date is no wrong one: the change names it ("Digite a data de ...") after the value.
    if (!common::CamposDaJanelaValidos(*this)) return;
    AlteracaoParcela a;
    a.codigo = platform::sys::StrToIntDef(Trim(EdtCodigo->Text()), 0);
    a.sequencia = platform::sys::StrToIntDef(Trim(EdtSeq->Text()), 0);
    a.parcela = platform::sys::StrToIntDef(Trim(EdtParcela->Text()), 0);
    // A date that LeData cannot give travels as 0, which stands for "no date" in the emissao and
    // vencto sent to AlteraParcela.
    a.emissao = LeData(EdtEmissao->Text()).value_or(0);
    a.vencto = LeData(EdtVenc->Text()).value_or(0);
    a.valor = Valor(*EdtValor);
    a.valorOriginal = original_;
    a.fechamentoVenda = Tag() == 0;
    // The payment date is read only in the Tag 0 mode, matching the field FormShow enables. It
    // stays optional, without the fallback to 0 used for the other two dates, so "not paid"
    // remains distinct from a date.
    if (a.fechamentoVenda) a.pagto = LeData(EdtPagto->Text());
    const auto r = AlteraParcela(db_, a);
    if (!r.ok) {
        Aviso(r.mensagem);
        // The service names the field by its control name, so these strings must stay equal to
        // what AlteraParcela returns; renaming a control on one side alone would lose the focus.
        if (r.campo == "EdtValor" && EdtValor->CanFocus()) EdtValor->SetFocus();
        if (r.campo == "EdtEmissao" && EdtEmissao->CanFocus()) EdtEmissao->SetFocus();
        if (r.campo == "EdtVenc" && EdtVenc->CanFocus()) EdtVenc->SetFocus();
        // With a field named, the window stays open and the caller is not told to reload. Without
        // one, the message has been shown and the window closes as after a success.
        if (!r.campo.empty()) return;
    }
    if (aoTerminar) aoTerminar();
    SetModalResult(ui::mrOk);
}

TFrmTrocaCobranca::TFrmTrocaCobranca(ui::Component* owner, platform::db::Database& db,
                                     std::vector<std::pair<int, int>> parcelas)
    : TForm(owner), db_(db), parcelas_(std::move(parcelas)) {
    SetName("FrmTrocaCobranca");
    SetCaption("Troca Tipo de Cobrança");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(460, 110);
    EdtCodCob = Rotulado<common::TEdit>(this, this, "Cod.Cobrança(*)", 0, "EdtCodCob", 10, 8, 70);
    BtnConsCob = Cria<ui::SpeedButton>(this, this, "BtnConsCob", 82, 24, 24, 22);
    BtnConsCob->SetCaption("...");
    EdtNomeCob = Rotulado<common::TEdit>(this, this, "Descrição do Tipo de Cobrança", 0, "EdtNomeCob", 110, 8, 340);
    EdtNomeCob->SetReadOnly(true);
    EdtNomeCob->SetCharCase(ui::CharCase::UpperCase);
    EdtNomeCob->SetMaxLength(50);
    BtnOk = Botao(this, this, "BtnOk", "&OK", 264, 66, 90);
    BtnCancela = Botao(this, this, "BtnCancela", "&Cancela", 360, 66, 90);
    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(db, "TIPO_COBRANCA", "COD_COB", "NOME_COB");
    d.mensagem = "Tipo de Cobrança não Cadastrado";
    // Lets the user leave the code field for the cancel button without the code being verified
    // first.
    d.semVerificar = [this] { return BtnCancela->Focused(); };
    d.consulta = "FrmConsTipoCobranca";
    d.tag = 5;
    d.criaConsulta = [this, &db] { return CriaTFrmConsTipoCobranca(this, db); };
    d.abreCadastro = [this, &db] { AbreCadastroModal<TFrmCadTipoCobranca>(this, db); };
    // The pointer is copied at this moment, so BtnOk must already have been created.
    d.focoAposConsulta = BtnOk;
    // The code field works on these existing edits and button, so it is built after them, and
    // after every setting of d, which is moved away here.
    campoCob_ = std::make_unique<common::CampoCodigo>(*EdtCodCob, *EdtNomeCob, std::move(d), BtnConsCob);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnCancela->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeDialogo(*this, BtnOk, BtnCancela);
    OnShow = [this](ui::Component&) {
        // Each show starts with an empty charge type, so a code put in before the window is shown
        // does not survive.
        EdtCodCob->Clear();
        EdtNomeCob->Clear();
        if (EdtCodCob->CanFocus()) EdtCodCob->SetFocus();
    };
    Criado();
}

// Drops the code field while the edits and the button it was built on still exist, ahead of the
// base class's teardown.
TFrmTrocaCobranca::~TFrmTrocaCobranca() { campoCob_.reset(); }

void TFrmTrocaCobranca::BtnOkClick() {
    // A charge type its lookup does not know is refused there (its message, its focus).
    if (!campoCob_->Verifica()) return;
    // One code goes to all the chosen instalments in a single call, as typed text and not as a
    // number. A failure is shown but does not keep the window open, and aoTerminar runs in either
    // case.
    const auto r = TrocaCobranca(db_, EdtCodCob->Text(), parcelas_);
    if (!r.ok) Erro(r.mensagem);
    if (aoTerminar) aoTerminar();
    SetModalResult(ui::mrOk);
}

}  // namespace backoffice::finance
