// The card duplicates: a sale's card instalments, their document numbers,
// and one duplicate a selected instalment on the 36 × 140 matrix page.
#include "backoffice/finance/cartao_form.h"
#include "backoffice/finance/comum_pagar_form.h"
#include "backoffice/finance/cartao_form_util.h"
#include "backoffice/finance/contas_corrente.h"
#include "backoffice/finance/receber_form.h"

#include <common/amount_words.h>
#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/text_helpers.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

using common::Cria;
using common::CriaRotulo;
using platform::util::Trim;

using namespace cartao_ui;

namespace {

std::string DataTexto(TDateTime d) { return platform::sys::FormatDateTime("dd/mm/yyyy", d); }
// Creates a label with its edit 16 pixels below, so a field placed at y 16 has its edit at 32,
// level with the search button and the total beside it. Fields are read-only unless the caller
// passes false, as the sale code does.
common::TEdit* Campo(ui::Component* dono, ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w,
                     bool leitura = true) {
    CriaRotulo(dono, pai, rotulo, x, y, w);
    auto* e = Cria<common::TEdit>(dono, pai, nome, x, y + 16, w);
    e->SetReadOnly(leitura);
    return e;
}


}  // namespace

// Builds the window and wires its events. The four action buttons start disabled, and
// BtnConfirmaClick enables them once a sale with instalments has been loaded.
TFrmDuplicataADM::TFrmDuplicataADM(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TForm(owner), servico_(db, codEmp, 0) {
    SetName("FrmDuplicataADM");
    SetCaption("Contas a Receber Cartão [Duplicata]");
    SetClientSize(900, 520);
    auto* g = form_ui::ComTexto<ui::GroupBox>(this, this, "GrpVenda", "Venda", 8, 4, 884, 100);
    EdtCodVenda = Campo(this, g, "EdtCodVenda", "Venda", 8, 16, 80, false);
    common::SoDigitos(*EdtCodVenda);
    BtnConsVenda = form_ui::Botao(this, g, "BtnConsVenda", "...", 90, 32, 24, 22);
    EdtData = Campo(this, g, "EdtData", "Data Venda", 120, 16, 90);
    CriaRotulo(this, g, "Total Venda", 216, 16, 100);
    EdtTotalVenda = Cria<common::TCurrencyEdit>(this, g, "EdtTotalVenda", 216, 32, 100);
    EdtTotalVenda->SetDecimalPlaces(2);
    EdtTotalVenda->SetReadOnly(true);
    EdtCodCli = Campo(this, g, "EdtCodCli", "Cliente", 322, 16, 60);
    EdtNomeCli = Campo(this, g, "EdtNomeCli", "", 386, 16, 260);
    EdtNF = Campo(this, g, "EdtNF", "Nota Fiscal", 652, 16, 80);
    EdtCOO = Campo(this, g, "EdtCOO", "Cupom Fiscal", 738, 16, 80);
    BtnConfirma = Botao(this, g, "BtnConfirma", "&OK", 8, 64, 100);
    BtnSair = Botao(this, g, "BtnSair", "&Sair", 114, 64, 100);
    ds_ = new ui::DataSource(this);
    // The dataset belongs to the member lista_, which is why the destructor has to detach the
    // grid.
    ds_->SetDataSet(&lista_.Dados());
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 110, 884, 330);
    DBGrid1->SetDataSource(ds_);
    DBGrid1->SetMultiSelect(true);
    // Only the first entry spells out std::tuple; the other braces take their type from it.
    for (auto [c, t, w] : {std::tuple{"PARCELA", "PARC.", 50}, {"EMISSAO", "EMISSÃO", 90}, {"VENCIMENTO", "VENCTO", 90},
                           {"VALOR", "VALOR", 100}, {"DOCUMENTO", "DOCUMENTO", 160},
                           {"CODIGO_DUPLICATA", "DUPLICATA", 90}, {"BANDEIRA", "BANDEIRA", 200}}) {
        auto& col = DBGrid1->AddColumn(c, t, w);
        // c is a const char*, so a bare == would compare addresses. Building a std::string makes
        // it compare the text.
        if (std::string(c) == "VALOR") {
            col.displayFormat = ",#0.00";
            col.alignment = ui::Alignment::RightJustify;
        }
    }
    BtnDoc = Botao(this, this, "BtnDoc", "&Num.Documento", 8, 448, 140);
    BtnImpressao = Botao(this, this, "BtnImpressao", "&Impressão Duplicata", 154, 448, 140);
    BtnSelecionar = Botao(this, this, "BtnSelecionar", "Selecionar Totas", 300, 448, 140);
    BtnAltera = Botao(this, this, "BtnAltera", "&Alterar Parcela", 446, 448, 140);
    PanelDoc = Cria<ui::Panel>(this, this, "PanelDoc", 300, 200, 300, 110);
    auto* gd = form_ui::ComTexto<ui::GroupBox>(this, PanelDoc, "GrpDoc", "Número do Documento", 6, 6, 288, 98);
    EdtDoc = Cria<common::TEdit>(this, gd, "EdtDoc", 8, 24, 270);
    EdtDoc->SetCharCase(ui::CharCase::UpperCase);
    EdtDoc->SetMaxLength(20);
    BtnOK = Botao(this, gd, "BtnOK", "&OK", 70, 60, 100);
    BtnCancelar = Botao(this, gd, "BtnCancelar", "&Cancelar", 176, 60, 100);
    // The panel is an overlay for typing a document number; BtnDocClick shows it, and BtnOK,
    // Cancelar or Esc hides it.
    PanelDoc->SetVisible(false);
    for (auto* b : {BtnDoc, BtnImpressao, BtnSelecionar, BtnAltera}) b->SetEnabled(false);

    // Without the hook the button does nothing. A chosen sale only has its code written into the
    // field; its data is loaded when BtnConfirma is clicked.
    BtnConsVenda->OnClick = [this](ui::Component&) {
        if (!GanchosDoCartao().consultaVenda) return;
        GanchosDoCartao().consultaVenda(*this, 4, [this](int codVen, int) {
            EdtCodVenda->SetText(std::to_string(codVen));
            Foca(EdtCodVenda);
        });
    };
    BtnConfirma->OnClick = [this](ui::Component&) { BtnConfirmaClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    // Two buttons carry the caption OK: BtnConfirma loads the sale, while BtnOK, inside the panel,
    // saves the document number.
    form_ui::Cliques(this, {{BtnDoc, &TFrmDuplicataADM::BtnDocClick}, {BtnOK, &TFrmDuplicataADM::BtnOKClick}});
    BtnCancelar->OnClick = [this](ui::Component&) {
        PanelDoc->SetVisible(false);
        Foca(DBGrid1);
    };
    BtnSelecionar->OnClick = [this](ui::Component&) {
        // Clearing first matters because toggling would unmark the rows the user had already
        // marked.
        DBGrid1->ClearSelection();
        for (int i = 0; i < DBGrid1->RowCount(); ++i) DBGrid1->ToggleRow(i);
        lista_.Dados().First();
    };
    form_ui::Cliques(this, {{BtnImpressao, &TFrmDuplicataADM::BtnImpressaoClick},
                            {BtnAltera, &TFrmDuplicataADM::BtnAlteraClick}});
    SetKeyPreview(true);
    // Esc closes the number panel if it is open and the form otherwise. F2 opens the sale search,
    // but only from the sale field. Enter moves to the next control, except on a button or the
    // grid, which keep their own handling of it. The key is set to 0 once handled so that it is
    // not processed a second time.
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            if (PanelDoc->Visible()) {
                PanelDoc->SetVisible(false);
                Foca(DBGrid1);
            } else {
                Close();
            }
        } else if (key == ui::VK_F2 && ActiveControl() == EdtCodVenda) {
            key = 0;
            BtnConsVenda->Click();
        } else if (key == ui::VK_RETURN && !dynamic_cast<ui::Button*>(ActiveControl()) &&
                   !dynamic_cast<ui::DBGrid*>(ActiveControl())) {
            key = 0;
            SelectNext(ActiveControl());
        }
    };
    OnShow = [this](ui::Component&) { Foca(EdtCodVenda); };
    Criado();
}

// lista_ is destroyed before the base class, so the grid and ds_ must let go of its dataset here.
TFrmDuplicataADM::~TFrmDuplicataADM() {
    form_ui::SoltaGrade(DBGrid1, ds_);
}

// Loads the sale typed in EdtCodVenda and also serves as the refresh: saving a number, changing an
// instalment and printing call it to read the rows again. It works from the text in the field, so
// a code changed there in the meantime loads that other sale.
void TFrmDuplicataADM::BtnConfirmaClick() {
    const std::string cod = Trim(EdtCodVenda->Text());
    if (cod.empty()) {
        ui::ShowMessage("Digite o código da venda");
        return Foca(EdtCodVenda);
    }
    // The old sale is dropped before the query, so a failed search cannot leave the previous
    // instalments behind the buttons.
    venda_.reset();
    parcelas_.clear();
    try {
        // Text that is not a valid integer becomes 0 and is looked up as sale 0.
        venda_ = servico_.VendaDuplicata(platform::sys::StrToIntDef(cod, 0));
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar os dados da venda");
    }
    // The fields are blanked first because the invoice and the coupon are written below only when
    // greater than zero; otherwise those of the previous sale would remain.
    for (auto* e : {EdtData, EdtCodCli, EdtNomeCli, EdtNF, EdtCOO}) e->SetText("");
    EdtTotalVenda->SetValue(0);
    if (!venda_) {
        lista_.Carrega({});
        ui::ShowMessage("Venda não encontrada");
        Foca(EdtCodVenda);
    } else {
        EdtData->SetText(DataTexto(venda_->data));
        EdtTotalVenda->SetValue(venda_->total.ToDouble());
        EdtCodCli->SetText(std::to_string(venda_->codCli));
        EdtNomeCli->SetText(venda_->nomeCli);
        if (venda_->notaFiscal > 0) EdtNF->SetText(std::to_string(venda_->notaFiscal));
        if (venda_->cupom > 0) EdtCOO->SetText(std::to_string(venda_->cupom));
        try {
            // If this throws, parcelas_ stays empty: the sale's header is still shown, with an
            // empty grid and the action buttons disabled.
            parcelas_ = servico_.ParcelasDuplicata(venda_->codigo);
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
        }
        std::vector<LinhaCartao> linhas;
        // Keeps the order of parcelas_, since the other handlers use the grid row number as an
        // index into that vector.
        for (const auto& p : parcelas_) linhas.push_back(p.linha);
        lista_.Carrega(linhas);
        Foca(DBGrid1);
    }
    const bool ativo = venda_ && !parcelas_.empty();
    for (auto* b : {BtnDoc, BtnImpressao, BtnSelecionar, BtnAltera}) b->SetEnabled(ativo);
}

void TFrmDuplicataADM::BtnDocClick() {
    const int i = DBGrid1->SelectedRow();
    // SelectedRow can fall outside the list, for instance when nothing is selected, so the index
    // is tested before parcelas_ is read.
    if (i < 0 || i >= Parcelas()) return;
    EdtDoc->SetText(parcelas_[static_cast<std::size_t>(i)].linha.documento);
    PanelDoc->SetVisible(true);
    Foca(EdtDoc);
}

// Saves the typed number for the selected instalment. The row is taken before the refresh, which
// rebuilds parcelas_ and the grid. A refusal shows its message, with a window of its own for a
// missing permission, and in either case the list is read again and the panel closes.
void TFrmDuplicataADM::BtnOKClick() {
    const int i = DBGrid1->SelectedRow();
    if (i >= 0 && i < Parcelas()) {
        const auto r = servico_.GravaDocumento(parcelas_[static_cast<std::size_t>(i)].linha.codigo, EdtDoc->Text());
        if (!r.ok) {
            if (r.mensagem == common::kSemPermissao) common::MostraSemPermissao();
            else ui::ShowMessage(r.mensagem);
        }
    }
    BtnConfirmaClick();
    Foca(DBGrid1);
    PanelDoc->SetVisible(false);
}

void TFrmDuplicataADM::BtnAlteraClick() {
    const int i = DBGrid1->SelectedRow();
    if (i < 0 || i >= Parcelas()) return;
    // The dialog gets the same service and a callback that reloads this sale. It is a local
    // object, so it lives just until ShowModal returns, and the captured this stays valid
    // throughout.
    TFrmAlteraParcelaADM a(this, servico_, kAcessoDuplicataAdm, [this] { BtnConfirmaClick(); });
    a.SetTag(1);
    a.Preenche(parcelas_[static_cast<std::size_t>(i)].linha);
    a.ShowModal();
}

// Composes one page for each marked instalment that has or obtains a number, then sends the pages
// out together.
void TFrmDuplicataADM::BtnImpressaoClick() {
    const auto sel = DBGrid1->SelectedRows();
    if (sel.empty()) return ui::ShowMessage("Nenhuma parcela selecionada");
    if (!venda_) return;
    common::TMatriz m(140, 17, 36);
    // Keeps page breaks between pages and, after the loop, tells whether there is anything to
    // print. With three rows marked and the second failing to get a number, two pages are composed
    // with one break between them.
    bool primeira = true;
    for (int i : sel) {
        if (i < 0 || i >= Parcelas()) continue;
        const auto& p = parcelas_[static_cast<std::size_t>(i)];
        // Printed only with its number: a failed numbering prints nothing for it.
        int numero = 0;
        try {
            // An instalment that already has a number keeps it, so a reprint shows the same one;
            // the service is asked only when there is none.
            numero = p.linha.duplicata > 0 ? p.linha.duplicata : servico_.NumeroDuplicata(p.linha.codigo);
        } catch (const SemPermissao&) {
            common::MostraSemPermissao();
            // A missing permission ends the loop, as it would stop the next unnumbered rows too;
            // other errors skip just their own row. Pages composed before the break are still
            // printed.
            break;
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
            continue;
        }
        if (!primeira) m.NovaPagina();
        primeira = false;
        // The count passed is that of the sale's loaded instalments, not of the marked ones.
        MontaDuplicataCartao(m, *venda_, p, Parcelas(), numero);
    }
    if (!primeira) {
        // When the imprime callback is set it receives the pages in place of the normal output.
        if (imprime) imprime(m);
        else SaidaMatriz(this, "Duplicatas", m);
    }
    // Reads the sale again so that numbers obtained in the loop appear in the DUPLICATA column.
    BtnConfirmaClick();
}

}  // namespace backoffice::finance
