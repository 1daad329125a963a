/*
 * Runs the dialogs that end a service order and the order window's buttons that open them. The
 * closing window checks the payment terms, shows the change calculator when money is received, has
 * FechamentoOSService deliver the order and then prints it. The order window saves a pending edit
 * before delivering or exporting, because the service works from the stored row, and reloads its
 * list afterwards. Service errors arrive as exceptions and are shown by Mostra.
 */
#include "backoffice/sales/os_fechamento_form.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/nomes.h"
#include "backoffice/sales/os_impressao.h"
#include "backoffice/sales/os_mma_form.h"

#include <common/data_digitada.h>
#include <common/control_builder.h>
#include <common/register_forms.h>
#include <common/table_register.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

namespace {
// A refused permission is told apart only by its text, so the service must throw kSemPermissao
// unchanged for the right message to appear.
void Mostra(const std::exception& e) {
    if (std::string(e.what()) == common::kSemPermissao) return common::MostraSemPermissao();
    ui::ShowMessage(e.what());
}
// Blank text, or a number too large for an int, reads as 0. ParcelasDoFechamentoOS then refuses 0
// instalments if a rest remains.
int Inteiro(const common::TEdit& e) { return sys::StrToIntDef(Trim(e.Text()), 0); }
}  // namespace

// ---- change ----------------------------------------------------------------------

TfrmMMA_TROCO::TfrmMMA_TROCO(ui::Component* owner, Currency aPagar) : common::TForm(owner), aPagar_(aPagar) {
    SetName("frmMMA_TROCO");
    SetCaption("Calculo do troco");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(300, 130);
    CriaRotulo(this, this, "Valor a pagar :", 10, 14);
    LblValor = ComTexto<ui::Label>(this, this, "LblValor", ReaisOS(aPagar), 120, 14, 160, 16);
    CriaRotulo(this, this, "Dinheiro :", 10, 48);
    EdtDinheiro = Cria<common::TCurrencyEdit>(this, this, "EdtDinheiro", 120, 44, 120);
    EdtDinheiro->SetDecimalPlaces(2);
    CriaRotulo(this, this, "Troco", 10, 86);
    LblTroco = Cria<ui::Label>(this, this, "LblTroco", 120, 86, 160, 16);
    EdtDinheiro->OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key != ui::VK_RETURN) return;
        // Clearing the key consumes the Enter, so it gets no further handling after the
        // calculation.
        key = 0;
        EdtDinheiroEnter();
    };
    Criado();
}

// Cash minus the amount due: 50.00 given for 30.00 shows 20.00, while 20.00 given shows -10.00.
void TfrmMMA_TROCO::EdtDinheiroEnter() {
    Currency t = Currency::FromDouble(EdtDinheiro->Value());
    t -= aPagar_;
    LblTroco->SetCaption(ReaisOS(t));
}

// ---- closing ---------------------------------------------------------------------

TfrmMMA_Fechamento::TfrmMMA_Fechamento(ui::Component* owner, platform::db::Database& db, ContextoOS ctx, Currency total,
                                       int codCli, int codOS)
    : common::TForm(owner), db_(db), ctx_(ctx), servico_(db, ctx), total_(total), codCli_(codCli), codOS_(codOS) {
    SetName("frmMMA_Fechamento");
    SetCaption("Fechamento de ordem de serviço");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 230);
    auto valor = [this](const char* nome, const char* rotulo, int y) {
        CriaRotulo(this, this, rotulo, 10, y + 4, 150);
        auto* e = Cria<common::TCurrencyEdit>(this, this, nome, 170, y, 120);
        e->SetDecimalPlaces(2);
        return e;
    };
    EdtValorTotal = valor("EdtValorTotal", "Valor total :", 10);
    EdtValorTotal->SetReadOnly(true);
    EdtEntrada = valor("EdtEntrada", "Valor da entrada :", 42);
    CriaRotulo(this, this, "Numero de parcelas :", 10, 78, 150);
    EdtParcelas = Cria<common::TEdit>(this, this, "EdtParcelas", 170, 74, 60);
    CriaRotulo(this, this, "Dias entre parcelas :", 10, 110, 150);
    EdtDias = Cria<common::TEdit>(this, this, "EdtDias", 170, 106, 60);
    for (auto* e : {EdtParcelas, EdtDias}) common::SoDigitos(*e);
    EdtRestante = valor("EdtRestante", "Restante a parcelar :", 138);
    EdtRestante->SetReadOnly(true);
    BtnFinalizar = ComTexto<ui::Button>(this, this, "BtnFinalizar", "Finalizar", 60, 186, 120, 30);
    BtnCancelarFechamento = ComTexto<ui::Button>(this, this, "BtnCancelarFechamento", "Cancelar Fechamento", 190, 186,
                                                 150, 30);
    EdtEntrada->OnExit = [this](ui::Component&) { EdtEntradaExit(); };
    BtnFinalizar->OnClick = [this](ui::Component&) { BtnFinalizarClick(); };
    BtnCancelarFechamento->OnClick = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

// Runs on each show, so terms typed earlier do not survive into another opening of the window.
void TfrmMMA_Fechamento::FormShow() {
    SetCaption("Fechamento da OS --> " + std::to_string(codOS_));
    EdtValorTotal->SetValue(total_.ToDouble());
    EdtEntrada->SetValue(0);
    EdtRestante->SetValue(0);
    EdtParcelas->SetText("0");
    EdtDias->SetText("0");
}

// The down payment is rounded to cents here, so the window's check, the change calculator and the
// service all use one value.
PedidoFechamentoOS TfrmMMA_Fechamento::Pedido() const {
    return {total_, Currency::FromDouble(EdtEntrada->Value()).RoundHalfEven(2), Inteiro(*EdtParcelas), Inteiro(*EdtDias)};
}

void TfrmMMA_Fechamento::EdtEntradaExit() {
    if (common::CampoErrado(*EdtEntrada)) return;  // refused at the save, never read as 0
    const auto p = Pedido();
    // On refusal the remaining amount keeps its former value.
    if (p.entrada > p.total) return ui::ShowMessage(kOSEntradaMaior);
    Currency r = p.total;
    r -= p.entrada;
    EdtRestante->SetValue(r.ToDouble());
}

// The order matters: field check, terms check, change window, delivery, printing. Up to Fecha a
// return leaves the order untouched and this window open for correction.
void TfrmMMA_Fechamento::BtnFinalizarClick() {
    if (!common::CamposDaJanelaValidos(*this)) return;
    const auto p = Pedido();
    try {
        // Called only for its exceptions; the rows are discarded, and Fecha builds them again from
        // the stored total.
        ParcelasDoFechamentoOS(p, sys::Date());  // refused before the change window and any write
    } catch (const std::exception& e) {
        return Mostra(e);
    }
    Currency r = p.total;
    r -= p.entrada;
    EdtRestante->SetValue(r.ToDouble());
    // Shown when money changes hands now. With 100.00 due and nothing down, `r` is 100.00 and the
    // window is skipped; with nothing down, `r` is zero only for a zero total.
    if (p.entrada > Currency() || r == Currency()) {
        TfrmMMA_TROCO troco(this, p.entrada);
        troco.ShowModal();
    }
    try {
        servico_.Fecha(codOS_, p);
    } catch (const std::exception& e) {
        return Mostra(e);
    }
    // Fecha has committed by this point, so a printing error below is shown but does not undo the
    // delivery, and the success message still follows.
    entregue_ = true;
    // In lavanderia mode nothing is printed here; that receipt comes from the order window's print
    // button once the status is ENTREGUE PRONTO.
    if (!ctx_.modo.lavanderia) {
        try {
            ImprimeEntregaOS(this, db_, ctx_, codOS_);
        } catch (const std::exception& e) {
            Mostra(e);
        }
    }
    ui::ShowMessage("Entrega efetuada com sucesso!");
    Close();
}

// ---- settings --------------------------------------------------------------------

TfrmMMA_ConfigT::TfrmMMA_ConfigT(ui::Component* owner, platform::db::Database& db, ContextoOS ctx)
    : common::TForm(owner), servico_(db, ctx) {
    SetName("frmMMA_ConfigT");
    SetCaption("Configuração da OS");
    SetClientSize(560, 440);
    CriaRotulo(this, this, "Termo de entrada", 8, 8);
    MemoEntrada = Cria<common::TMemo>(this, this, "MemoEntrada", 8, 26, 544, 170);
    CriaRotulo(this, this, "Termo de saida", 8, 204);
    MemoSaida = Cria<common::TMemo>(this, this, "MemoSaida", 8, 222, 544, 170);
    BtnSalvar = ComTexto<ui::Button>(this, this, "BtnSalvar", "Salvar alterações", 240, 400, 150, 30);
    BtnCancelar = ComTexto<ui::Button>(this, this, "BtnCancelar", "Cancelar alterações", 400, 400, 150, 30);
    // The stored terms are loaded before the first show, since a save writes both memos back,
    // changed or not.
    const auto c = servico_.LeConfig();
    MemoEntrada->SetText(c.termoEntrada);
    MemoSaida->SetText(c.termoSaida);
    BtnSalvar->OnClick = [this](ui::Component&) { BtnSalvarClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { Close(); };
    Criado();
}

void TfrmMMA_ConfigT::BtnSalvarClick() {
    try {
        servico_.GravaConfig({MemoEntrada->Text(), MemoSaida->Text()});
    } catch (const std::exception& e) {
        // The window stays open after a failure, so the typed text is not lost.
        return Mostra(e);
    }
    Close();
}

// ---- the order window's actions ---------------------------------------------------

void TFrmMMA_OS::BtnEntregarProntoClick() {
    if (!atual_.cod) return;
    try {
        // The pending edit goes to the database first; otherwise the closing would use the
        // subtotal and status from before it.
        if (editando_) {
            os_.Grava(LeCampos(), historico_);
            SaiDaEdicao();
        }
        const auto o = os_.Le(atual_.cod);
        if (o.status != "PRONTO") return ui::ShowMessage("Somente uma OS pronta é entregue!");
        TfrmMMA_Fechamento f(this, db_, ctx_, o.subTotal, o.codCli, o.cod);
        f.ShowModal();
    } catch (const std::exception& e) {
        Mostra(e);
    }
    // Taken before Recarrega, so the return to the order does not depend on what the reload leaves
    // in `atual_`. This also runs after an error.
    const int cod = atual_.cod;
    Recarrega();
    Posiciona(cod);
}

void TFrmMMA_OS::BtnExportarClick() {
    const int cod = atual_.cod;
    // Any other status ends quietly. ExportaParaVenda checks the status again under its lock, as
    // the order can change between the two reads.
    if (!cod || Trim(os_.Le(cod).status) != "PRONTO FINALIZAR") return;
    try {
        if (editando_) {
            os_.Grava(LeCampos(), historico_);
            SaiDaEdicao();
        }
        FechamentoOSService(db_, ctx_).ExportaParaVenda(cod);
    } catch (const std::exception& e) {
        Mostra(e);
    }
    Recarrega();
    Posiciona(cod);
}

void TFrmMMA_OS::BtnConfigClick() {
    if (!common::Acesso(kAcessoOS, "A")) return common::MostraSemPermissao();
    {
        TfrmMMA_ConfigT f(this, db_, ctx_);
        f.ShowModal();
    }
    EdtBusca->SetText("");
    Recarrega();
}

}  // namespace backoffice::sales
