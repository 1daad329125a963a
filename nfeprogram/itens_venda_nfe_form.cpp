/*
 * Shows an invoice's items in a grid and lets the user correct each NCM in a single edit box below
 * it. Edits stay in cdsItens until the save button sends the whole list to GravaNcmItens. The
 * index atual_ ties the edit box to one item: Posta stores the box into that item, and Seleciona
 * posts the old item before it loads the next.
 */
#include "nfeprogram/itens_venda_nfe_form.h"

#include <common/control_builder.h>
#include <common/dialog.h>

#include <platform/ui/application.h>

#include <algorithm>

namespace nfeprogram {

namespace ui = platform::ui;

void MostraItensVendaNfe(TDM& dm, int codNf) {
    TfrmItensVendaNfe f(nullptr, dm.IBDatabase());
    f.Carrega(codNf);
    f.ShowModal();
}

TfrmItensVendaNfe::TfrmItensVendaNfe(ui::Component* owner, platform::db::Database& db) : TForm(owner), db_(db) {
    SetName("frmItensVendaNfe");
    SetCaption("Itens da NF-e");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(620, 169);
    GridItens = common::Cria<ui::StringGrid>(this, this, "GridItens", 4, 4, 612, 109);
    GridItens->SetColCount(4);
    GridItens->SetRowCount(1);
    const char* titulos[] = {"N.Item", "Código", "Descrição", "NCM"};
    const int larguras[] = {60, 70, 370, 90};
    for (int c = 0; c < 4; ++c) {
        GridItens->SetCells(c, 0, titulos[c]);
        GridItens->SetColWidths(c, larguras[c]);
    }
    LblNCM = common::CriaRotulo(this, this, "NCM :", 8, 128, 40);
    EdtNCM = common::Cria<common::TEdit>(this, this, "EdtNCM", 50, 124, 110);
    // Ten characters fit an NCM typed with its dots, such as "0101.21.00".
    EdtNCM->SetMaxLength(10);
    BtnGravar = common::Cria<ui::Button>(this, this, "BtnGravar", 300, 120, 150, 30);
    BtnGravar->SetCaption("Gravar e fechar");
    BtnCancelar = common::Cria<ui::Button>(this, this, "BtnCancelar", 458, 120, 150, 30);
    BtnCancelar->SetCaption("Cancelar e Fechar");
    BtnCancelar->SetCancel(true);  // Esc leaves without writing

    // Grid row 0 holds the titles, so grid row r shows cdsItens[r - 1].
    GridItens->OnSelectCell = [this](ui::Component&, int, int row, bool&) {
        if (row >= 1) Seleciona(row - 1);
    };
    // Rows are never deleted.
    GridItens->OnKeyDown = [](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_DELETE) key = 0;
    };
    // Digits and the NCM's dots only.
    EdtNCM->OnKeyPress = [](ui::Component&, char32_t& k) {
        // Codes 8 and 13 are Backspace and Enter, which must get through along with the digits and
        // dots.
        if (!(k >= '0' && k <= '9') && k != '.' && k != 8 && k != 13) k = 0;
    };
    EdtNCM->OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key != ui::VK_RETURN) return;
        key = 0;
        Posta();
        // The next item is atual_ + 1 and its grid row is one more: from item 0 the cursor goes to
        // row 2. On the last item it stays put.
        if (atual_ + 1 < static_cast<int>(cdsItens.size())) GridItens->SetRow(atual_ + 2);
    };
    BtnGravar->OnClick = [this](ui::Component&) { BtnGravarClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { BtnCancelarClick(); };
    Criado();
}

void TfrmItensVendaNfe::Carrega(int codNf) {
    cdsItens = LeItensNcm(db_, codNf);
    const int rows = static_cast<int>(cdsItens.size());
    // Three items give 20 * 3 + 149 = 209 pixels, of which the grid takes 149 and the bottom strip
    // 60. The height is capped at the screen's when that is known (above 0).
    const int altura = 20 * rows + 149;
    const int tela = ui::Screen::Height();
    SetClientSize(ClientWidth(), tela > 0 && altura >= tela ? tela : altura);
    const int h = ClientHeight();
    GridItens->SetHeight(std::max(40, h - 60));
    for (ui::Control* c : {static_cast<ui::Control*>(LblNCM), static_cast<ui::Control*>(EdtNCM),
                           static_cast<ui::Control*>(BtnGravar), static_cast<ui::Control*>(BtnCancelar)})
        c->SetTop(h - (c == LblNCM ? 41 : c == EdtNCM ? 45 : 49));
    // With no current item, the Posta inside Seleciona(0) does nothing; a stale index would put
    // the edit box's old text into the newly loaded list.
    atual_ = -1;
    MostraGrid();
    if (!cdsItens.empty()) Seleciona(0);
}

void TfrmItensVendaNfe::MostraGrid() {
    GridItens->SetRowCount(static_cast<int>(cdsItens.size()) + 1);
    for (std::size_t k = 0; k < cdsItens.size(); ++k) {
        const auto& i = cdsItens[k];
        const int r = static_cast<int>(k) + 1;
        GridItens->SetCells(0, r, std::to_string(i.ordem));
        GridItens->SetCells(1, r, std::to_string(i.codPro));
        GridItens->SetCells(2, r, i.descCupom);
        GridItens->SetCells(3, r, i.ncm);
    }
}

void TfrmItensVendaNfe::Seleciona(int linha) {
    // Reselecting the current row must not reload the edit box, or text typed but not yet posted
    // would be lost.
    if (linha == atual_) return;
    // Must run before atual_ changes, since Posta writes to the item atual_ points at.
    Posta();
    if (linha < 0 || linha >= static_cast<int>(cdsItens.size())) return;
    atual_ = linha;
    EdtNCM->SetText(cdsItens[static_cast<std::size_t>(linha)].ncm);
}

void TfrmItensVendaNfe::Posta() {
    if (atual_ < 0 || atual_ >= static_cast<int>(cdsItens.size())) return;
    auto& i = cdsItens[static_cast<std::size_t>(atual_)];
    // Only digits are kept, so "0101.21.00" becomes "01012100" in the item, the edit box and the
    // grid cell alike. A wrong length is accepted here and refused on saving.
    i.ncm = DigitosNcm(EdtNCM->Text());
    EdtNCM->SetText(i.ncm);
    GridItens->SetCells(3, atual_ + 1, i.ncm);
}

void TfrmItensVendaNfe::BtnGravarClick() {
    // The item being edited may not have been posted yet, as that otherwise happens on Enter or a
    // row change.
    Posta();
    try {
        GravaNcmItens(db_, cdsItens);
    } catch (const ErroNcmItens& e) {
        common::MensagemDialogo(e.what(), "Atenção", "INFO");
        // The error counts items from 0, so item 2 is grid row 3. The window stays open with the
        // other corrections still in cdsItens.
        GridItens->SetRow(e.linha + 1);
        Seleciona(e.linha);
        if (EdtNCM->CanFocus()) EdtNCM->SetFocus();
        return;
    } catch (const std::exception& e) {
        // Nothing was written: the whole grid is one transaction.
        common::MensagemDialogo(std::string("Erro ao gravar o NCM dos produtos: ") + e.what(), "Atenção", "ERRO");
        return;
    }
    Close();
}

// Corrections not saved exist only in cdsItens, so closing drops them.
void TfrmItensVendaNfe::BtnCancelarClick() { Close(); }

}  // namespace nfeprogram
