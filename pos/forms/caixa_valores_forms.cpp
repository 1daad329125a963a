/*
 * Records cash taken from or added to the register, and offers a small dialog that asks for an
 * amount or a text. In the first window Tag() decides the operation: FormShow words the labels by
 * it and BtnOKClick branches on it, so it has to be set before the window is shown. Atualiza
 * reloads the grid and the total from PosicaoCaixa. The dialog is run by ValorEmReais and
 * ValorMemo, which change the caller's variable only when the user confirms.
 */
#include "pos/forms/caixa_valores_forms.h"

#include "pos/forms/caixa_comum.h"
#include "pos/forms/caixa_forms.h"
#include "pos/forms/menu_fiscal.h"

namespace pos {

using namespace caixa_comum;

// Green for "Entradas", grey for "Neutro" and red for any other text. The comparison is exact, so
// a difference in case or a trailing space also ends in red.
ui::StringGrid::RowColors CoresLinhaCaixa(const std::string& tipo) {
    const ui::TColor fundo = tipo == "Entradas" ? ui::RGB(0xAA, 0xFF, 0xAA)
                             : tipo == "Neutro" ? ui::RGB(0xF3, 0xF3, 0xF3)
                                                : ui::RGB(0xFF, 0xBB, 0xBB);
    return {ui::clBlack, fundo};
}

TFrmEntradaValores::TFrmEntradaValores(ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf, TDMRelatorios& rel)
    : TForm(owner), dm_(dm), ecf_(ecf), rel_(rel) {
    SetName("FrmEntradaValores");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(460, 360);
    TeclasPadrao(this);
    Label1 = common::CriaRotulo(this, this, "Valor :", 16, 12, 140, 18);
    EdtValor = Campo<ui::CurrencyEdit>(this, "EdtValor", 16, 32, 150);
    common::CriaRotulo(this, this, "Total em Caixa :", 200, 12, 140, 18);
    EdtTotal = Campo<ui::CurrencyEdit>(this, "EdtTotal", 200, 32, 150);
    EdtTotal->SetReadOnly(true);
    common::CriaRotulo(this, this, "Observação : ", 16, 64, 140, 18);
    edtOBS = Campo<common::TEdit>(this, "edtOBS", 16, 84, 420);
    edtOBS->SetCharCase(ui::CharCase::UpperCase);
    edtOBS->SetMaxLength(40);
    Caixa = common::Cria<ui::StringGrid>(this, this, "Caixa", 16, 120, 420, 180);
    Caixa->SetColCount(3);
    Caixa->SetFixedRows(1);
    // Only the heading row exists until Atualiza sets the real count.
    Caixa->SetRowCount(1);
    Caixa->SetCells(0, 0, "  Descrição");
    Caixa->SetCells(1, 0, "TIPO");
    Caixa->SetCells(2, 0, " Valor");
    Caixa->SetColWidths(0, 220);
    Caixa->SetColWidths(1, 90);
    Caixa->SetColWidths(2, 100);
    BtnOK = Botao(this, "BtnOK", "&OK", 16, 316);
    BtnMenuFiscal = Botao(this, "BtnMenuFiscal", "&Menu Fiscal", 166, 316);
    BtnCancelar = Botao(this, "BtnCancelar", "&Cancelar", 316, 316);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnMenuFiscal->OnClick = [](ui::Component&) { MostraModal<TFrmMenuFiscal>(); };
    BtnCancelar->OnClick = [this](ui::Component&) { Close(); };
    common::CriaRotulo(this, this, "ESC p/sair", 16, 344, 140, 16);
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
    ScaleForm(*this, false);
}

void TFrmEntradaValores::Atualiza() {
    const PosicaoDoCaixa p = PosicaoCaixa(dm_, sys::Date());
    // One row more than the data, for the heading: three lines give four rows and fill rows 1 to
    // 3. With no lines only the heading remains.
    Caixa->SetRowCount(static_cast<int>(p.linhas.size()) + 1);
    for (std::size_t i = 0; i < p.linhas.size(); ++i) {
        const LinhaCaixa& l = p.linhas[i];
        const int r = static_cast<int>(i) + 1;
        Caixa->SetCells(0, r, l.DESCRICAO);
        Caixa->SetCells(1, r, l.TIPO);
        Caixa->SetCells(2, r, Reais(l.VALOR));
        Caixa->SetRowColors(r, CoresLinhaCaixa(l.TIPO));
    }
    total_ = p.total;
    EdtTotal->SetValue(total_.ToDouble());
}

void TFrmEntradaValores::FormShow() {
    // Tag 0 is a withdrawal and any other value a supply. BtnOKClick makes the same test, so the
    // two must change together.
    const bool sangria = Tag() == 0;
    SetCaption(sangria ? "Sangria" : "Suprimento");
    Label1->SetCaption(sangria ? "Valor da Sangria" : "Valor do Suprimento");
    // Amount and note are cleared on every show, so a window used again does not offer its last
    // entry.
    EdtValor->SetValue(0);
    edtOBS->SetText("");
    EdtValor->SetFocus();
    Atualiza();
}

void TFrmEntradaValores::BtnOKClick() {
    const Currency valor = Currency::FromDouble(EdtValor->Value());
    // Tests the Currency value, the one that gets recorded, and refuses zero as well as negative
    // amounts.
    if (valor <= Currency()) {
        common::MensagemDialogo("Verifique o Valor Digitado", "Sangria/Suprimento", "ERRO");
        EdtValor->SetFocus();
        return;
    }
    // The question reuses the label's text, as in "Confirma o Valor da Sangria ?".
    if (!common::MensagemDialogo("Confirma o " + Label1->Caption() + " ?", "Sangria/Suprimento", "PERGUNTA")) return;
    if (Tag() == 0) {
        std::vector<std::string> comprovante;
        const std::string m = RegistraSangria(dm_, ecf_, valor, edtOBS->Text(), &comprovante);
        // This case must be tested before the general one below, which keeps the window open for
        // another try. An empty m means the withdrawal was recorded, and only then is the slip
        // printed.
        if (m == kErroGravaSangria) {
            // The printer has already withdrawn: asking again would withdraw twice.
            common::MensagemDialogo(m, "Sangria/Suprimento", "ERRO");
        } else if (!m.empty()) {
            // The printer's own failure was shown by it; nothing was recorded.
            if (m != kFalhaSangriaECF) common::MensagemDialogo(m, "Sangria/Suprimento", "ERRO");
            EdtValor->SetFocus();
            Atualiza();
            return;
        } else {
            ImprimeLinhas(rel_, comprovante);
        }
    } else {
        // The printer goes first: a result other than 0 leaves the window open with the position
        // reloaded, and neither the record nor the slip is made.
        if (ecf_.SuprimentoECF(valor) != 0) {
            Atualiza();
            return;
        }
        ecf_.GravaSuprimentoECF(valor);
        ImprimeLinhas(rel_, ComprovanteSangriaSuprimento(false, valor, dm_.sessao.CodUsu, dm_.sessao.NomeUsu,
                                                         edtOBS->Text()));
    }
    common::MensagemDialogo("Processo Concluído", "Sangria/Suprimento", "INFO");
    Close();
}

TfrmEntradaValoresDiversos::TfrmEntradaValoresDiversos(ui::Component* owner) : TForm(owner) {
    SetName("frmEntradaValoresDiversos");
    SetCaption("Entrada de Valores");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 220);
    // Set directly and not through TeclasPadrao, because Esc is handled in OnKeyDown below, where
    // it has to end the dialog with mrCancel.
    SetKeyPreview(true);
    pnlCaption = new ui::Panel(this);
    pnlCaption->SetParent(this);
    pnlCaption->SetBounds(0, 0, 420, 36);
    edtValor = Campo<ui::CurrencyEdit>(this, "edtValor", 110, 60, 200);
    edtValor->SetVisible(false);
    edtValor->SetAlignment(ui::Alignment::Center);
    edtMemo = new ui::Memo(this);
    edtMemo->SetName("edtMemo");
    edtMemo->SetParent(this);
    edtMemo->SetBounds(16, 44, 388, 110);
    edtMemo->SetCharCase(ui::CharCase::UpperCase);
    edtMemo->SetVisible(false);
    btnCancela = Botao(this, "btnCancela", "Cancelar ( ESC )", 16, 170);
    btnConfirma = Botao(this, "btnConfirma", "Confirmar ( CTRL + ENTER )", 204, 170);
    btnConfirma->SetWidth(200);
    btnConfirma->SetDefault(true);
    btnConfirma->SetModalResult(ui::mrOk);
    btnCancela->SetModalResult(ui::mrCancel);
    // With key preview the form gets the key before the focused control does, so Ctrl+Enter
    // confirms from inside the memo too. Clearing key keeps it from also acting there.
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState s) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            SetModalResult(ui::mrCancel);
        } else if (key == ui::VK_RETURN && s.Has(ui::ssCtrl)) {
            key = 0;
            SetModalResult(ui::mrOk);
        }
    };
    // The choice between memo and amount is made on show and not in the constructor, since
    // TipoEntrada is assigned after the object is built.
    OnShow = [this](ui::Component&) {
        const bool memo = TipoEntrada == TfrmEntradaValoresDiversosTipo::etrMemo;
        edtMemo->SetVisible(memo);
        edtValor->SetVisible(!memo);
        // Enter in the memo is a new line, as a memo wants its returns:
        // the text is confirmed with Ctrl+Enter only.
        btnConfirma->SetDefault(!memo);
        if (memo) edtMemo->SetFocus();
        else edtValor->SetFocus();
    };
    Criado();
}

// valor is both the starting amount and the result; on cancel it keeps what the caller passed.
// TipoEntrada is left at its default here, so that default must not be etrMemo.
bool TfrmEntradaValoresDiversos::ValorEmReais(double& valor, const std::string& titulo) {
    TfrmEntradaValoresDiversos f;
    f.SetCaption(titulo);
    f.pnlCaption->SetCaption(titulo);
    f.edtValor->SetValue(valor);
    if (f.ShowModal() != ui::mrOk) return false;
    valor = f.edtValor->Value();
    return true;
}

bool TfrmEntradaValoresDiversos::ValorMemo(std::string& valor, const std::string& titulo) {
    TfrmEntradaValoresDiversos f;
    // Has to precede ShowModal, because OnShow reads it to pick the visible field.
    f.TipoEntrada = TfrmEntradaValoresDiversosTipo::etrMemo;
    f.SetCaption(titulo);
    f.pnlCaption->SetCaption(titulo);
    f.edtMemo->SetText(valor);
    if (f.ShowModal() != ui::mrOk) return false;
    // Converted on the way out as well, so the result is in upper case even where the text came
    // from the caller and was not typed.
    valor = util::UpperCase(f.edtMemo->Text());
    return true;
}

}  // namespace pos
