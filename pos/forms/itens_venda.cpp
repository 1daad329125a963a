#include "pos/forms/itens_venda.h"
#include "pos/forms/atalhos.h"
#include "pos/forms/controles.h"
#include "pos/forms/mesas_comum.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/ui/application.h>

#include <algorithm>

namespace pos {

using namespace mesas_ui;

TfrmItensVenda::TfrmItensVenda(ui::Component* owner, ContextoJanelas& dm, int codVenda)
    : TForm(owner), covenda(std::to_string(codVenda)), s_(dm, codVenda) {
    controles::Janela(*this, "frmItensVenda", "Dados da Venda/NFC-e", 620, 400);
    Aviso = [](const std::string& t) { common::MensagemDialogo(t, "Dados da Venda/NFC-e", "ERRO"); };
    cdsItens = Novo<ui::StringGrid>(this, "cdsItens", 8, 8, 604, 220);
    cdsItens->SetColCount(4);
    cdsItens->SetRowCount(1);
    const char* titulos[] = {"N.Item", "Código", "Descrição", "NCM"};
    for (int i = 0; i < 4; ++i) cdsItens->SetCells(i, 0, titulos[i]);
    cdsItens->SetColWidths(2, 300);
    cdsItens->OnSelectCell = [this](ui::Component&, int, int row, bool&) {
        PostaNcm();
        linha_ = row - 1;
        MostraLinha();
    };
    common::CriaRotulo(this, this, "NCM", 8, 234);
    edtNcm = Novo<common::TEdit>(this, "edtNcm", 8, 252, 160, 26);
    edtNcm->OnExit = [this](ui::Component&) { PostaNcm(); };
    common::CriaRotulo(this, this, "Chave", 8, 284);
    edtchave = Novo<common::TEdit>(this, "edtchave", 8, 302, 604, 26);
    common::CriaRotulo(this, this, "Protocolo", 8, 332);
    edtprotocolo = Novo<common::TEdit>(this, "edtprotocolo", 8, 350, 300, 26);
    btnGravar = Novo<ui::Button>(this, "btnGravar", 340, 350, 130, 34);
    btnGravar->SetCaption("Gravar e fechar");
    btnGravar->OnClick = [this](ui::Component&) { GravarEFechar(); };
    btnCancelar = Novo<ui::Button>(this, "btnCancelar", 482, 350, 130, 34);
    btnCancelar->SetCaption("Cancelar e Fechar");
    btnCancelar->SetModalResult(ui::mrCancel);
    Atalhos(*this, {{ui::VK_ESCAPE, [this] { SetModalResult(ui::mrCancel); }},
                    {ui::VK_RETURN, [this] { PostaNcm(); }, [this] { return edtNcm->Focused(); }}});
    OnShow = [this](ui::Component&) { FormShow(); };
}

void TfrmItensVenda::FormShow() {
    try {
        Itens = s_.Itens();
        const auto [chave, protocolo] = s_.DadosNFCe();
        edtchave->SetText(chave);
        edtprotocolo->SetText(protocolo);
    } catch (const std::exception& e) {
        Aviso(e.what());
    }
    cdsItens->SetRowCount(static_cast<int>(Itens.size()) + 1);
    for (std::size_t i = 0; i < Itens.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        cdsItens->SetCells(0, r, std::to_string(Itens[i].ordem));
        cdsItens->SetCells(1, r, std::to_string(Itens[i].codPro));
        cdsItens->SetCells(2, r, Itens[i].descCupom);
        cdsItens->SetCells(3, r, Itens[i].ncm);
    }
    // 20 pixels an item and the rest of the window, never above the screen.
    SetClientSize(620, std::min(149 + 20 * static_cast<int>(Itens.size()) + 180, std::max(400, ui::Screen::Height())));
    linha_ = Itens.empty() ? -1 : 0;
    if (!Itens.empty()) cdsItens->SetRow(1);
    MostraLinha();
}

void TfrmItensVenda::MostraLinha() {
    edtNcm->SetText(linha_ >= 0 && linha_ < static_cast<int>(Itens.size()) ? Itens[static_cast<std::size_t>(linha_)].ncm : "");
}

void TfrmItensVenda::PostaNcm() {
    if (linha_ < 0 || linha_ >= static_cast<int>(Itens.size())) return;
    const std::string n = LimpaNcm(edtNcm->Text());
    Itens[static_cast<std::size_t>(linha_)].ncm = n;
    cdsItens->SetCells(3, linha_ + 1, n);
}

bool TfrmItensVenda::GravarEFechar() {
    PostaNcm();
    try {
        s_.Grava(Itens, edtchave->Text(), edtprotocolo->Text());
    } catch (const std::exception& e) {
        Aviso(e.what());
        return false;
    }
    SetModalResult(ui::mrOk);
    return true;
}

void TfrmItensVenda::Mostra(ui::Component* owner, ContextoJanelas& dm, int codVenda) {
    TfrmItensVenda f(owner, dm, codVenda);
    f.ShowModal();
}

}  // namespace pos
