#include "pos/forms/seleciona_itens.h"
#include "pos/forms/controles.h"
#include "pos/forms/mesas_comum.h"

#include <common/dialog.h>
#include <platform/db/lookup.h>
#include <platform/sys/format.h>
#include <platform/ui/application.h>
#include <platform/util/text.h>

#include <algorithm>

namespace pos {

using namespace mesas_ui;

namespace {
constexpr int kAlturaItem = 34;
constexpr int kTopoItens = 8;
}  // namespace

TfrmSelecionaItens::TfrmSelecionaItens(ui::Component* owner, ContextoJanelas& dm, std::shared_ptr<mesas::TListaItens> lista)
    : TForm(owner), ListaItens(std::move(lista)), dm_(dm) {
    controles::Janela(*this, "frmSelecionaItens", "Selecione os itens", 560, 200);
    Aviso = [](const std::string& t, const std::string& titulo, const std::string& icone) {
        common::MensagemDialogo(t, titulo, icone);
    };
    // The register's quantity decimals, as the sale screen shows them.
    try {
        CasasDecimais = static_cast<int>(platform::db::QueryInt(
            dm_.IBDatabaseServer(), "SELECT CASAS_DECIMAIS FROM CAIXA WHERE COD_CAI = :CAI AND COD_EMP = :EMP",
            {{"CAI", dm_.sessao.CodCaixa}, {"EMP", dm_.sessao.CodEmp}}, 3));
    } catch (const std::exception&) {
        Aviso("Erro ao buscar casas decimais", "", "ERRO");
    }
    if (CasasDecimais < 0 || CasasDecimais > 4) CasasDecimais = 3;
    ListaItens->FormatDisplay = "0." + std::string(static_cast<std::size_t>(CasasDecimais), '0');
    chkTodos = Novo<ui::CheckBox>(this, "chkTodos", 10, 0, 200, 24);
    chkTodos->SetCaption("Marcar Todos ");
    chkTodos->OnClick = [this](ui::Component&) { MarcaTodos(chkTodos->Checked()); };
    lblRodape = mesas_ui::Rotulo(this, "lblRodape", "( F2 ) Muda Quantidade    ( F6 ) Confirmar", 220, 0, 330, 24, 10, true);
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            SetModalResult(ui::mrCancel);
        } else if (k == ui::VK_F3) {
            k = 0;
            chkTodos->SetChecked(!chkTodos->Checked());
            MarcaTodos(chkTodos->Checked());
        } else if (k == ui::VK_F6) {
            k = 0;
            Confirma();
        } else if (k == ui::VK_F2) {
            for (std::size_t i = 0; i < Linhas.size(); ++i)
                if (Linhas[i].check->Focused()) {
                    k = 0;
                    Linhas[i].edit->SetFocus();
                    Linhas[i].edit->SelectAll();
                }
        } else if (k == ui::VK_RETURN) {
            k = 0;
            SelectNext(nullptr);
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
}

std::string TfrmSelecionaItens::Formato() const { return ListaItens->FormatDisplay; }

void TfrmSelecionaItens::CriaItens() {
    ui::Font normal;
    normal.size = 10;
    for (int i = 0; i < ListaItens->Count(); ++i) {
        const mesas::TItemConta& t = ListaItens->GetItensPedido(i);
        const std::string n = std::to_string(i);
        LinhaItem l{};
        l.panel = Novo<ui::Panel>(this, ("Panel" + n).c_str(), 10, kTopoItens + i * kAlturaItem, 540, kAlturaItem - 2);
        l.check = Novo<ui::CheckBox>(l.panel, ("Check" + n).c_str(), 4, 4, 340, 24);
        l.check->SetTag(i);
        l.check->SetCaption(t.TextoMarca());
        l.check->SetFont(normal);
        l.check->SetChecked(t.Selecionado);
        l.label = mesas_ui::Rotulo(l.panel, ("Label" + n).c_str(), t.TextoQuantidade(Formato()), 350, 6, 90, 22);
        l.edit = Novo<common::TEdit>(l.panel, ("Edit" + n).c_str(), 446, 3, 90, 26);
        l.edit->SetTabStop(false);
        l.edit->SetText(sys::FormatFloat(Formato(), t.QauntEdit.ToDouble()));
        // The focused item reads in red and bold.
        l.check->OnEnter = [c = l.check](ui::Component&) {
            ui::Font f = c->Font();
            f.color = ui::clRed;
            f.bold = true;
            c->SetFont(f);
        };
        l.check->OnExit = [c = l.check, normal](ui::Component&) { c->SetFont(normal); };
        l.edit->OnExit = [this, i](ui::Component&) { SaiQuantidade(i); };
        Linhas.push_back(l);
    }
}

void TfrmSelecionaItens::FormShow() {
    if (Linhas.empty() && ListaItens->Count() > 0) CriaItens();
    const int itens = kTopoItens + static_cast<int>(Linhas.size()) * kAlturaItem;
    chkTodos->SetTop(itens + 6);
    lblRodape->SetTop(itens + 6);
    SetClientSize(560, std::min(itens + 40, std::max(200, ui::Screen::Height())));
    // The form opens with nothing chosen.
    chkTodos->SetChecked(false);
    MarcaTodos(false);
    if (!Linhas.empty()) Linhas[0].check->SetFocus();
}

void TfrmSelecionaItens::MarcaTodos(bool sim) {
    for (auto& l : Linhas) l.check->SetChecked(sim);
}

void TfrmSelecionaItens::SaiQuantidade(int i) {
    mesas::TItemConta& t = ListaItens->GetItensPedido(i);
    Currency q;
    const std::string texto = util::StringReplace(util::Trim(Linhas[static_cast<std::size_t>(i)].edit->Text()), ".", "",
                                                  util::rfReplaceAll);
    const bool lida = Currency::TryFromString(texto, q);
    if (lida && q > t.Quant) {
        Aviso("Quantidade Informada Maior que a quantidade real", "Seleção de Itens", "INFO");
        t.QauntEdit = t.Quant;
        Linhas[static_cast<std::size_t>(i)].edit->SetText(sys::FormatFloat(Formato(), t.Quant.ToDouble()));
        Linhas[static_cast<std::size_t>(i)].edit->SetFocus();
        Linhas[static_cast<std::size_t>(i)].edit->SelectAll();
        return;
    }
    // Nothing or less than nothing is no payment: the account's quantity again.
    t.QauntEdit = lida && q > Currency() ? q.RoundTo(4) : t.Quant;
    Linhas[static_cast<std::size_t>(i)].edit->SetText(sys::FormatFloat(Formato(), t.QauntEdit.ToDouble()));
}

void TfrmSelecionaItens::LeItens() {
    for (std::size_t i = 0; i < Linhas.size(); ++i) {
        SaiQuantidade(static_cast<int>(i));
        ListaItens->GetItensPedido(static_cast<int>(i)).Selecionado = Linhas[i].check->Checked();
    }
}

bool TfrmSelecionaItens::Confirma() {
    LeItens();
    if (ListaItens->QuantidadeSelecionada() == 0) {
        Aviso("Nenhum Item Selecionado", "Seleção de itens", "INFO");
        return false;
    }
    SetModalResult(ui::mrOk);
    return true;
}

}  // namespace pos
