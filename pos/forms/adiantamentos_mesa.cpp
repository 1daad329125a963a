#include "pos/forms/adiantamentos_mesa.h"
#include "pos/forms/atalhos.h"
#include "pos/forms/controles.h"
#include "pos/forms/mesas_comum.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace pos {

using namespace mesas_ui;

TfrmAdiantamentosMesa::TfrmAdiantamentosMesa(ui::Component* owner, mesas::TServicoMesas& servico) : TForm(owner), s_(servico) {
    controles::Janela(*this, "frmAdiantamentosMesa", "Adiantamento Mesa", 620, 380);
    common::CriaRotulo(this, this, "Moeda", 10, 8);
    cbbMoedas = Novo<ui::ComboBox>(this, "cbbMoedas", 10, 26, 140, 26);
    cbbMoedas->SetStyle(ui::ComboStyle::DropDownList);
    common::CriaRotulo(this, this, "Descrição", 160, 8);
    edtDescricao = Novo<common::TEdit>(this, "edtDescricao", 160, 26, 200, 26);
    edtDescricao->SetCharCase(ui::CharCase::UpperCase);
    common::CriaRotulo(this, this, "Forma de Pagamento", 370, 8);
    cbbFormas = Novo<ui::ComboBox>(this, "cbbFormas", 370, 26, 140, 26);
    cbbFormas->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* f : {"DINHEIRO", "CARTAO DE CREDITO", "CARTAO DE DEBITO", "CHEQUE", "DEPOSITO", "PIX"}) cbbFormas->Items().Add(f);
    common::CriaRotulo(this, this, "Valor", 520, 8);
    edtValor = Novo<common::TEdit>(this, "edtValor", 520, 26, 90, 26);
    DBGrid1 = Novo<ui::StringGrid>(this, "DBGrid1", 10, 62, 600, 280);
    DBGrid1->SetColCount(3);
    DBGrid1->SetRowCount(1);
    DBGrid1->SetCells(0, 0, " Descrição ");
    DBGrid1->SetCells(1, 0, " Valor ");
    DBGrid1->SetCells(2, 0, "Forma de Pagamento");
    DBGrid1->SetColWidths(0, 280);
    lblTeclas = common::CriaRotulo(this, this, "[ F2 ] Novo   [ F3 ] Adiciona    [ F4 ] Navega    [ Del ] Apaga   [ESC] Sair", 10, 352, 600);
    Aviso = [](const std::string& t, const std::string& titulo, const std::string& icone) { common::MensagemDialogo(t, titulo, icone); };
    Atalhos(*this, {{ui::VK_ESCAPE, [this] { Close(); }},
                    {ui::VK_F2, [this] { LimpaCampos(); }},
                    {ui::VK_F3, [this] { Adiciona(true); }},
                    {ui::VK_F4, [this] { DBGrid1->SetFocus(); }},
                    {ui::VK_DELETE, [this] { ApagaAtual(); }, [this] { return DBGrid1->Focused(); }},
                    {ui::VK_RETURN, [this] { Adiciona(false); }, [this] { return edtDescricao->Focused(); }}});
    // Enter moves on (in the description it adds the advance, above).
    TeclasDeNavegacao(true, false, true);
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

void TfrmAdiantamentosMesa::FormShow() {
    MostraAdiantamentos();
    LimpaCampos();
}

void TfrmAdiantamentosMesa::MostraAdiantamentos() {
    linhas_ = s_.Adiantamentos(CodigoDaMesa);
    DBGrid1->SetRowCount(static_cast<int>(linhas_.size()) + 1);
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        DBGrid1->SetCells(0, r, linhas_[i].descricao);
        DBGrid1->SetCells(1, r, sys::FormatCurr(",0.00", linhas_[i].valor));
        DBGrid1->SetCells(2, r, linhas_[i].forma);
    }
    if (!linhas_.empty()) DBGrid1->SetRow(1);
    cbbMoedas->Items().Clear();
    taxas_.clear();
    cbbMoedas->Items().Add("PADRAO");
    taxas_.push_back(Currency(1));
    for (const auto& [nome, taxa] : s_.Moedas()) {
        cbbMoedas->Items().Add(nome);
        taxas_.push_back(taxa);
    }
    cbbMoedas->SetItemIndex(0);
}

void TfrmAdiantamentosMesa::LimpaCampos() {
    cbbMoedas->SetItemIndex(0);
    edtDescricao->SetText("");
    cbbFormas->SetItemIndex(0);
    edtValor->SetText("0,00");
    if (cbbMoedas->CanFocus()) cbbMoedas->SetFocus();
}

void TfrmAdiantamentosMesa::Adiciona(bool convertida) {
    if (util::Trim(edtDescricao->Text()).empty()) {
        if (Aviso) Aviso("Digite a descrição!", "Adiantamentos", "INFO");
        edtDescricao->SetFocus();
        return;
    }
    Currency valor;
    Currency::TryFromString(util::StringReplace(util::Trim(edtValor->Text()), ".", "", util::rfReplaceAll), valor);
    const int moeda = cbbMoedas->ItemIndex();
    if (convertida && moeda >= 0 && static_cast<std::size_t>(moeda) < taxas_.size()) valor = (valor * taxas_[moeda]).RoundTo(2);
    try {
        s_.InsereAdiantamento(CodigoDaMesa, util::Trim(edtDescricao->Text()), cbbFormas->Text(), valor);
    } catch (const std::exception&) {
        if (Aviso) Aviso("Erro Inserindo Adiantamento", convertida ? "Adiantamentos" : "Adinatamentos", "ERRO");
    }
    LimpaCampos();
    MostraAdiantamentos();
}

void TfrmAdiantamentosMesa::ApagaAtual() {
    const int r = DBGrid1->Row();
    if (r < 1 || static_cast<std::size_t>(r) > linhas_.size()) return;
    try {
        s_.ExcluiAdiantamento(CodigoDaMesa, linhas_[static_cast<std::size_t>(r) - 1].ordem);
    } catch (const std::exception& e) {
        if (Aviso) Aviso(std::string("Erro ao excluir o adiantamento: ") + e.what(), "Adiantamentos", "ERRO");
    }
    MostraAdiantamentos();
}

}  // namespace pos
