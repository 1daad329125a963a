/*
 * Runs the dialog that settles the selected instalments, and the smaller one that asks for the
 * dates and value of what stays pending. The settlement dialog fills its fields from the rows in
 * `pedido_`. On OK it writes the fields back there, has the service plan the settlement, asks for
 * confirmation, settles how the pending part is handled and only then calls Baixa. The outcome
 * stays in `resultado_` for the caller to read once the window has closed.
 */
#include "backoffice/finance/recebimento_form.h"
#include "backoffice/finance/ganchos_receber.h"
#include "backoffice/finance/receber_form_util.h"

#include <common/data_digitada.h>
#include <common/register_forms.h>

namespace backoffice::finance {

using namespace receber_ui;

// ================================================================= pending instalment

TFrmParcelaPendente::TFrmParcelaPendente(ui::Component* owner) : TForm(owner) {
    SetName("FrmParcelaPendente");
    SetCaption("Parcela Pendente");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(330, 130);
    CriaRotulo(this, this, "Data Emissão", 10, 8);
    EdtEmissao = CriaData(this, this, "EdtEmissao", 10, 26);
    CriaRotulo(this, this, "Vencimento", 110, 8);
    EdtVenc = CriaData(this, this, "EdtVenc", 110, 26);
    CriaRotulo(this, this, "Valor", 210, 8);
    EdtValor = Moeda(this, this, "EdtValor", 210, 26);
    BtnOk = Botao(this, this, "BtnOk", "&OK", 130, 80, 90);
    BtnCancelar = Botao(this, this, "BtnCancelar", "&Cancelar", 228, 80, 90);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { SetModalResult(ui::mrCancel); };
    // The handler captures `e` by value: the loop variable is gone by the time the event fires.
    for (auto* e : {EdtEmissao, EdtVenc})
        e->OnExit = [this, e](ui::Component&) { DataExit(*e); };
    TeclasDeDialogo(*this, BtnOk, BtnCancelar);
    Criado();
}

// Serves both as exit handler, where the result is ignored, and as a check in BtnOkClick, where
// false stops the OK.
bool TFrmParcelaPendente::DataExit(common::TMaskEdit& e) {
    // Without this, a half-typed date would hold the user in the field and get in the way of
    // Cancel.
    if (BtnCancelar->Focused() || common::SaindoDaJanela(e)) return true;
    if (LeData(e.Text())) return true;
    Aviso("Data Inválida");
    if (e.CanFocus()) e.SetFocus();
    return false;
}

// An unreadable date comes out as 0, so BtnOkClick runs DataExit on both fields before comparing
// them.
TDateTime TFrmParcelaPendente::Emissao() const { return LeData(EdtEmissao->Text()).value_or(0); }
TDateTime TFrmParcelaPendente::Vencimento() const { return LeData(EdtVenc->Text()).value_or(0); }

void TFrmParcelaPendente::BtnOkClick() {
    if (!common::CamposDaJanelaValidos(*this)) return;
    if (Valor(*EdtValor) == Currency()) {
        Aviso("Digite o Valor da Parcela");
        if (EdtValor->CanFocus()) EdtValor->SetFocus();
        return;
    }
    if (!DataExit(*EdtEmissao) || !DataExit(*EdtVenc)) return;
    // A due date equal to the issue date is accepted.
    if (Vencimento() < Emissao()) {
        Aviso("A data de vencimento não pode ser menor que a data de emissão");
        if (EdtVenc->CanFocus()) EdtVenc->SetFocus();
        return;
    }
    SetModalResult(ui::mrOk);
}

// ================================================================= settlement dialog

TFrmRecebimento::TFrmRecebimento(ui::Component* owner, Recebimento& servico, PedidoBaixa pedido,
                                 const ParametrosRecebimento& p)
    : TForm(owner), servico_(servico), pedido_(std::move(pedido)), parametros_(p) {
    SetName("FrmRecebimento");
    SetCaption("Recebimento");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(380, 300);
    int y = 10;
    // Each call adds one captioned money field and moves `y` down 30, so the order of the table
    // below is the order on screen.
    auto linha = [&](const char* rotulo, const char* nome) {
        CriaRotulo(this, this, rotulo, 14, y + 3, 140);
        auto* e = Moeda(this, this, nome, 160, y, 130);
        y += 30;
        return e;
    };
    for (auto [campo, a, b] :
         {std::tuple{&EdtTotalBruto, "Valor Bruto", "EdtTotalBruto"}, {&EdtDevol, "Devol.", "EdtDevol"},
          {&EdtAcres, "Acréscimo", "EdtAcres"}, {&EdtDesc, "Desconto", "EdtDesc"},
          {&EdtTotalLiq, "Valor Líquido", "EdtTotalLiq"}, {&EdtValorRec, "Valor Recebido", "EdtValorRec"}})
        *campo = linha(a, b);
    // These three are derived from the rows and the other fields, so they are shown but not typed.
    for (auto* e : {EdtTotalBruto, EdtDevol, EdtTotalLiq}) e->SetReadOnly(true);
    CriaRotulo(this, this, "Data do Recebimento", 14, y + 3, 140);
    EdtData = CriaData(this, this, "EdtData", 160, y, 100);
    y += 30;
    CriaRotulo(this, this, "Forma de Pagamento", 14, y + 3, 140);
    ComboForma = Cria<common::TComboBox>(this, this, "ComboForma", 160, y, 200);
    ComboForma->SetStyle(ui::ComboStyle::DropDownList);
    y += 40;
    BtnOk = Botao(this, this, "BtnOk", "&OK", 170, y, 90);
    BtnCancelar = Botao(this, this, "BtnCancelar", "&Cancelar", 270, y, 90);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { SetModalResult(ui::mrCancel); };
    EdtAcres->OnExit = [this](ui::Component&) { RecalculaLiquido(); };
    EdtDesc->OnExit = [this](ui::Component&) { RecalculaLiquido(); };

    // Each row's total already holds its interest, so this net agrees with what RecalculaLiquido
    // gives for a zero discount.
    Currency bruto, devol, liquido;
    for (const auto& l : pedido_.linhas) {
        bruto += l.valores.valor;
        devol += l.valores.devolucao;
        juros_ += l.valores.acrescimo;
        liquido += l.valores.total;
    }
    PoeValor(*EdtTotalBruto, bruto);
    PoeValor(*EdtDevol, devol);
    PoeValor(*EdtAcres, juros_);
    PoeValor(*EdtDesc, Currency());
    PoeValor(*EdtTotalLiq, liquido);
    // The amount received starts as the whole net: an untouched dialog settles the selection in
    // full.
    PoeValor(*EdtValorRec, liquido);
    EdtData->SetText(DataTexto(platform::sys::Date()));
    // Without the right, the addition stays at the computed interest and the discount at zero,
    // since neither field can be edited.
    const bool acrescimo = common::Acesso(kAcessoAcrescimoDesconto, "I");
    EdtAcres->SetReadOnly(!acrescimo);
    EdtDesc->SetReadOnly(!acrescimo);
    EdtData->SetReadOnly(!common::Acesso(kAcessoDataRecebimento, "I"));
    // A failure here does not stop the dialog: it opens with an empty list, and BtnOkClick then
    // sends payment code 0.
    try {
        formas_ = servico_.Formas();
    } catch (const std::exception&) {
        Erro("Erro ao buscar as formas de pagamento");
    }
    // Items go in the order of `formas_`, because BtnOkClick uses the combo's index to look up the
    // code there.
    for (const auto& f : formas_) ComboForma->Items().Add(f.item);
    if (!formas_.empty()) ComboForma->SetItemIndex(0);
    // Focus is set on show, since the controls cannot take it while the form is still being built.
    OnShow = [this](ui::Component&) { FormShow(); };
    TeclasDeDialogo(*this, BtnOk, BtnCancelar);
    Criado();
}

void TFrmRecebimento::FormShow() {
    // Starts at the first field the user may change: the addition, or the amount received when the
    // addition is read-only.
    ui::Control* c = EdtAcres->ReadOnly() ? static_cast<ui::Control*>(EdtValorRec) : EdtAcres;
    if (c->CanFocus()) c->SetFocus();
}

void TFrmRecebimento::RecalculaLiquido() {
    // While either field cannot be read, the totals keep their last figures.
    if (common::CampoErrado(*EdtAcres) || common::CampoErrado(*EdtDesc)) return;
    const Currency liquido = Valor(*EdtTotalBruto) - Valor(*EdtDevol) + Valor(*EdtAcres) - Valor(*EdtDesc);
    PoeValor(*EdtTotalLiq, liquido);
    // The amount received follows the net, so a partial amount typed earlier is overwritten when
    // the addition or discount is left. Gross 500, returns 50 and addition 10 put 460 in both
    // fields.
    PoeValor(*EdtValorRec, liquido);
}

void TFrmRecebimento::BtnOkClick() {
    // A date or amount that cannot be read is refused, never settled as today or 0.
    if (!common::CamposDaJanelaValidos(*this)) return;
    const auto data = LeData(EdtData->Text());
    if (!data) {
        common::RecusaCampo(EdtData);  // an empty date is no date either
        return;
    }
    // The fields are copied again at each press, so a retry after a refusal carries the corrected
    // values.
    pedido_.recebido = Valor(*EdtValorRec);
    pedido_.acrescimo = Valor(*EdtAcres);
    pedido_.desconto = Valor(*EdtDesc);
    // Sends the net the user sees, so the received amount is checked against that figure.
    pedido_.liquidoMostrado = Valor(*EdtTotalLiq);
    pedido_.data = *data;
    const int i = ComboForma->ItemIndex();
    // With nothing selected the index is -1, and the code sent is 0.
    pedido_.codForma = i >= 0 && i < static_cast<int>(formas_.size()) ? formas_[static_cast<std::size_t>(i)].codigo : 0;
    PlanoBaixa plano = servico_.Planeja(pedido_);
    if (!plano.ok()) {
        Aviso(plano.recusa);
        // PlanejaBaixa names only these two fields; anything but "EdtAcres" sends the focus to the
        // amount received.
        ui::Control* c = plano.campo == "EdtAcres" ? static_cast<ui::Control*>(EdtAcres) : EdtValorRec;
        if (c->CanFocus()) c->SetFocus();
        return;
    }
    // A No returns without a modal result, so the dialog stays open and Baixa has not been called.
    if (!Pergunta("Confirma o Recebimento?")) return;
    // The plan may have left out rows the amount does not reach, so its net replaces the one
    // shown. For three rows of 100 and 150 received, 300 becomes 200 and 50 is pending.
    PoeValor(*EdtTotalLiq, plano.liquido);
    pedido_.liquidoMostrado = plano.liquido;
    pedido_.pendente = {};
    if (plano.pendente > Currency()) {
        // With the question switched off, the pending part is marked automatic and nothing is
        // asked. Otherwise a No, or leaving the pending dialog without OK, ends as Nenhuma.
        if (!parametros_.perguntaPendente) {
            pedido_.pendente.tipo = Pendente::Tipo::Automatica;
        } else if (!Pergunta("Deseja Gerar a parcela do valor pendente?")) {
            pedido_.pendente.tipo = Pendente::Tipo::Nenhuma;
        } else {
            // `partes` has one entry per row reached, counted from the front of `linhas`, so its
            // last index is also that of the last row settled. That row lends its dates when
            // `manterData` is set; if not, today and 30 days later are proposed.
            const auto& ultima = pedido_.linhas[plano.partes.size() - 1];
            TFrmParcelaPendente p(this);
            const TDateTime hoje = platform::sys::Date();
            p.EdtEmissao->SetText(DataTexto(parametros_.manterData ? ultima.emissao : hoje));
            p.EdtVenc->SetText(DataTexto(parametros_.manterData ? ultima.vencto : platform::sys::IncDay(hoje, 30)));
            // Only a proposal: the value sent on is read back from the field after OK, so the user
            // may change it.
            PoeValor(*p.EdtValor, plano.pendente);
            if (p.ShowModal() == ui::mrOk)
                pedido_.pendente = {Pendente::Tipo::Informada, Valor(*p.EdtValor), p.Emissao(), p.Vencimento()};
            else
                pedido_.pendente.tipo = Pendente::Tipo::Nenhuma;
        }
    }
    resultado_ = servico_.Baixa(pedido_);
    // The dialog closes with mrOk even after an error message, so the caller must look at
    // Resultado() to know whether the settlement went through. The cheque hook is optional and is
    // tested before the call.
    if (!resultado_.ok) Erro(resultado_.mensagem);
    else if (resultado_.abreCheque && Ganchos().lancaCheque) Ganchos().lancaCheque();
    SetModalResult(ui::mrOk);
}

}  // namespace backoffice::finance
