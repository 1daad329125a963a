#include "pos/forms/abertura_caixa.h"
#include "pos/forms/controles.h"

#include "pos/cash/caixa.h"
#include "pos/forms/escala.h"
#include "pos/forms/modulos.h"

#include <common/dialog.h>

#include <platform/sys/format.h>
#include <platform/ui/stdctrls.h>

namespace pos {

namespace ui = platform::ui;
namespace sys = platform::sys;

TFrmAberturaCaixa::TFrmAberturaCaixa(ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf)
    : TForm(owner), dm_(dm), ecf_(ecf) {
    controles::Janela(*this, "FrmAberturaCaixa", "Abertura do Caixa", 420, 230);
    auto rotulo = [this](const char* t, int x, int y) {
        auto* l = new ui::Label(this);
        l->SetParent(this);
        l->SetCaption(t);
        l->SetBounds(x, y, 120, 18);
    };
    rotulo("Cód.Caixa", 16, 12);
    EdtCodCaixa = new common::TEdit(this);
    EdtCodCaixa->SetName("EdtCodCaixa");
    EdtCodCaixa->SetParent(this);
    EdtCodCaixa->SetReadOnly(true);
    EdtCodCaixa->SetBounds(16, 32, 70, 24);
    EdtNomeCaixa = new common::TEdit(this);
    EdtNomeCaixa->SetName("EdtNomeCaixa");
    EdtNomeCaixa->SetParent(this);
    EdtNomeCaixa->SetReadOnly(true);
    EdtNomeCaixa->SetBounds(92, 32, 310, 24);
    rotulo("Data Abertura", 16, 66);
    EdtData = new ui::MaskEdit(this);
    EdtData->SetName("EdtData");
    EdtData->SetParent(this);
    EdtData->SetEditMask("99/99/9999;1;_");
    EdtData->SetBounds(16, 86, 110, 24);
    rotulo("Hora Abertura", 140, 66);
    EdtHora = new ui::MaskEdit(this);
    EdtHora->SetName("EdtHora");
    EdtHora->SetParent(this);
    EdtHora->SetEditMask("99:99;1;_");
    EdtHora->SetBounds(140, 86, 80, 24);
    rotulo("Valor Suprimento", 236, 66);
    EdtSuprimento = new ui::CurrencyEdit(this);
    EdtSuprimento->SetName("EdtSuprimento");
    EdtSuprimento->SetParent(this);
    EdtSuprimento->SetBounds(236, 86, 166, 24);
    auto botao = [this](const char* nome, const char* caption, int x) {
        auto* b = new ui::Button(this);
        b->SetName(nome);
        b->SetParent(this);
        b->SetCaption(caption);
        b->SetBounds(x, 140, 120, 32);
        return b;
    };
    BtnOk = botao("BtnOk", "&OK", 16);
    BtnMenuFiscal = botao("BtnMenuFiscal", "&Menu Fiscal", 150);
    BtnCancelar = botao("BtnCancelar", "&Sair", 284);
    pnAguarde = new ui::Panel(this);
    pnAguarde->SetParent(this);
    pnAguarde->SetCaption("Aguarde... Abrindo o caixa.");
    pnAguarde->SetBounds(60, 60, 300, 60);
    pnAguarde->SetVisible(false);

    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { Close(); };
    BtnMenuFiscal->OnClick = [](ui::Component&) { MostraModal<TFrmMenuFiscal>(); };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            Close();
        } else if (key == ui::VK_RETURN && !dynamic_cast<ui::Button*>(ActiveControl())) {
            // A focused button keeps Enter to be pressed.
            key = 0;
            SelectNext(ActiveControl());
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
    ScaleForm(*this, false);
}

void TFrmAberturaCaixa::FormShow() {
    EdtCodCaixa->SetText(std::to_string(dm_.sessao.CodCaixa));
    std::string nome;
    try {
        nome = dm_.CampoDoCaixa("DESC_CAI");
    } catch (const std::exception&) {
        nome.clear();
    }
    if (nome.empty()) common::MensagemDialogo("Caixa não Cadastrado", "MVPDV - Aviso", "ERRO");
    EdtNomeCaixa->SetText(nome);
    EdtData->SetText(sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
    EdtHora->SetText(sys::FormatDateTime("hh:nn", sys::Now()));
    EdtData->SetFocus();
}

void TFrmAberturaCaixa::BtnOkClick() {
    const Currency sup = Currency::FromDouble(EdtSuprimento->Value());
    sys::TDateTime data = 0, hora = 0;
    if (!sys::TryStrToDate(EdtData->Text(), data)) {
        common::MensagemDialogo("Data inválida", "Abertura do Caixa", "ERRO");
        EdtData->SetFocus();
        return;
    }
    if (!sys::TryStrToTime(EdtHora->Text(), hora)) hora = sys::Time();
    // Checks first; the question only for a register that may open.
    std::string m = AbreCaixa(dm_, ecf_, data, hora, sup, false);
    if (!m.empty()) {
        common::MensagemDialogo(m, "Abertura do Caixa", "ERRO");
        if (sup < Currency()) EdtSuprimento->SetFocus();
        return;
    }
    if (common::MensagemDialogo("Deseja abrir o Caixa?", "Abertura do Caixa", "PERGUNTA")) {
        pnAguarde->SetVisible(true);
        m = AbreCaixa(dm_, ecf_, data, hora, sup, true);
        pnAguarde->SetVisible(false);
        if (!m.empty()) common::MensagemDialogo(m, "Abertura do Caixa", "ERRO");
    }
    if (dm_.sessao.REST_TIPO != "HOTEL") dm_.VerificaFicha();
    Close();
}

}  // namespace pos
