#include "pos/forms/self_service.h"
#include "pos/forms/atalhos.h"
#include "pos/forms/controles.h"
#include "pos/forms/mesas_comum.h"
#include "pos/forms/modulos.h"
#include "pos/forms/produto_forms.h"

#include <common/dialog.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace pos {

using namespace mesas_ui;

using mesas_ui::Rotulo;

namespace {
using mesas_ui::Inteiro;
using mesas_ui::Valor;
}  // namespace

TFrmSelfService::TFrmSelfService(ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf)
    : TForm(owner), Servico(dm.IBDatabaseServer(), {dm.sessao.CodEmp, dm.sessao.CodCaixa, dm.sessao.CodUsu}), dm_(dm), ecf_(ecf) {
    controles::Janela(*this, "FrmSelfService", "Self Service", 760, 520);
    Rotulo(this, "lblConta", "Comanda", 10, 8, 100, 18);
    EdtConta = Novo<common::TEdit>(this, "EdtConta", 10, 26, 100, 28);
    Rotulo(this, "lblCodPro", "Cod.Prod.(*)", 10, 62, 100, 18);
    EdtCodPro = Novo<common::TEdit>(this, "EdtCodPro", 10, 80, 100, 26);
    Rotulo(this, "lblNomePro", "Descrição do Produto", 116, 62, 200, 18);
    EdtNomePro = Novo<common::TEdit>(this, "EdtNomePro", 116, 80, 260, 26);
    EdtNomePro->SetReadOnly(true);
    Rotulo(this, "lblQuant", "Quantidade", 382, 62, 90, 18);
    EdtQuant = Novo<common::TEdit>(this, "EdtQuant", 382, 80, 90, 26);
    Rotulo(this, "lblX", "X", 476, 84, 12, 18);
    Rotulo(this, "lblValor", "Vl.Unitário", 490, 62, 90, 18);
    EdtValor = Novo<common::TEdit>(this, "EdtValor", 490, 80, 90, 26);
    EdtValor->SetReadOnly(true);
    Rotulo(this, "lblIgual", "=", 584, 84, 12, 18);
    Rotulo(this, "lblTotalItem", "Total", 598, 62, 90, 18);
    EdtTotalItem = Novo<common::TEdit>(this, "EdtTotalItem", 598, 80, 100, 26);
    EdtTotalItem->SetReadOnly(true);
    BtnGravar = Novo<ui::Button>(this, "BtnGravar", 10, 114, 110, 30);
    BtnGravar->SetCaption("&Gravar");
    BtnCancelar = Novo<ui::Button>(this, "BtnCancelar", 126, 114, 110, 30);
    BtnCancelar->SetCaption("&Cancelar");
    BtnConsPro = Novo<ui::Button>(this, "BtnConsPro", 242, 114, 150, 30);
    BtnConsPro->SetCaption("Consultar Produto");
    BtnConsPro->OnClick = [this](ui::Component&) { BtnConsProClick(); };
    BtnSair = Novo<ui::Button>(this, "BtnSair", 640, 114, 110, 30);
    BtnSair->SetCaption("Sair");
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    Rotulo(this, "lblItens", "Itens", 10, 150, 100, 18);
    DBGrid1 = Novo<ui::StringGrid>(this, "DBGrid1", 10, 170, 740, 270);
    const char* colunas[] = {"ITEM", "COD.", "PRODUTO", "QUANT.", "UNITÁRIO", "TOTAL"};
    DBGrid1->SetColCount(6);
    DBGrid1->SetRowCount(1);
    for (int i = 0; i < 6; ++i) DBGrid1->SetCells(i, 0, colunas[i]);
    DBGrid1->SetColWidths(2, 300);
    lblData = Rotulo(this, "lblData", "Data Abertura:", 10, 450, 220, 20);
    lblHora = Rotulo(this, "lblHora", "Hora Abertura:", 240, 450, 200, 20);
    lblCodigo = Rotulo(this, "lblCodigo", "Código:", 450, 450, 120, 20);
    lblTotal = Rotulo(this, "lblTotal", "", 580, 446, 170, 26, 14, true);
    Rotulo(this, "lblTeclas", "[F4] Novo Atendimento    [F10] Menu Fiscal", 10, 490, 420, 20);
    // The status bar's date and clock.
    lblRelogio = Rotulo(this, "lblRelogio", "", 560, 490, 190, 20);
    Timer1 = new ui::Timer(this);
    Timer1->SetInterval(1000);
    Timer1->OnTimer = [this](ui::Component&) { lblRelogio->SetCaption(sys::FormatDateTime("dd/mm/yyyy  hh:nn:ss", sys::Now())); };
    for (auto* e : {EdtConta, EdtCodPro}) common::SoDigitos(*e);
    Aviso = [](const std::string& t, const std::string& titulo, const std::string& icone) { common::MensagemDialogo(t, titulo, icone); };
    Pergunta = [](const std::string& t, const std::string& titulo) {
        return ui::MessageBox(t, titulo, ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
    };
    Gerencial = [this](const std::vector<std::string>& linhas, const std::string& indice) {
        ecf_.RelatorioGerencialECF(linhas, Inteiro(indice, 1));
        return std::pair<int, int>(Inteiro(ecf_.NumeroCupomECF()), Inteiro(ecf_.ContadorRelatorioGerencialECF()));
    };
    // Leaving for "Sair", the items or the tab number looks nothing up: the
    // attendant is going elsewhere, and "&Gravar" looks the code up anyway.
    // The window going, or another window (a lookup, a message) taking the
    // focus, is no exit from the product: nothing to look up then.
    EdtCodPro->OnExit = [this](ui::Component&) {
        if (BtnSair->Focused() || DBGrid1->Focused() || EdtConta->Focused() || fechando_ || ActiveControl() == EdtCodPro)
            return;
        EdtCodProExit();
    };
    EdtQuant->OnExit = [this](ui::Component&) {
        const Currency q = Valor(EdtQuant->Text());
        if (q <= Currency()) {
            EdtQuant->SetText("0");
            EdtCodPro->SetFocus();
            return;
        }
        EdtTotalItem->SetText(sys::FormatCurr(",#0.00", mesas::TotalItem(q, Valor(EdtValor->Text()))));
    };
    OnCloseQuery = [this](ui::Component&, bool&) { fechando_ = true; };
    BtnGravar->OnClick = [this](ui::Component&) { BtnGravarClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { BtnCancelarClick(); };
    Atalhos(*this, {{ui::VK_ESCAPE, [this] { Close(); }},
                    {ui::VK_F4, [this] { NovoAtendimento(); }},
                    {ui::VK_F10, [this] { MostraModal<TFrmMenuFiscal>(); }},
                    {ui::VK_F2, [this] { BtnConsProClick(); }, [this] { return EdtCodPro->Focused(); }},
                    {ui::VK_RETURN, [this] { EdtContaEnter(); }, [this] { return EdtConta->Focused(); }}});
    OnShow = [this](ui::Component&) { FormShow(); };
}

void TFrmSelfService::FormShow() {
    Timer1->OnTimer(*Timer1);
    ProdutoPadrao = 1;
    Garcon = 1;
    LimpaTudo();
}

void TFrmSelfService::SequenciaConta() {
    try {
        // Reserved: two counters never hand out the same number.
        EdtConta->SetText(std::to_string(Servico.ProximaComanda()));
    } catch (const std::exception&) {
        Mostra("Erro ao buscar a sequência da conta");
    }
}

void TFrmSelfService::LimpaItens() {
    EdtCodPro->SetText(std::to_string(ProdutoPadrao));
    EdtNomePro->SetText("");
    EdtQuant->SetText("1");
    EdtValor->SetText("");
    EdtTotalItem->SetText("");
}

void TFrmSelfService::LimpaTudo() {
    CodigoConta = 0;
    itens_.clear();
    DBGrid1->SetRowCount(1);
    SequenciaConta();
    TotalComanda = Currency();
    lblTotal->SetCaption("");
    lblCodigo->SetCaption("Código:");
    lblData->SetCaption("Data Abertura:");
    lblHora->SetCaption("Hora Abertura:");
    HabilitaItens(false);
    LimpaItens();
    if (EdtConta->CanFocus()) EdtConta->SetFocus();
}

// The item line and the grid take input only while a tab is open.
void TFrmSelfService::HabilitaItens(bool on) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{EdtCodPro, EdtNomePro, EdtQuant, EdtValor, EdtTotalItem,
                                                              BtnConsPro, BtnGravar, BtnCancelar, DBGrid1})
        c->SetEnabled(on);
}

void TFrmSelfService::EdtContaEnter() {
    const int numero = Inteiro(EdtConta->Text());
    if (numero <= 0) return;
    std::optional<mesas::Conta> c;
    try {
        c = Servico.ContaAtual(numero);
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra("Erro ao buscar a conta do Cliente");
        return;
    }
    try {
        if (c && c->status == 0) {
            CodigoConta = c->codigo;
            aberturaData_ = sys::FormatDateTime("dd/mm/yyyy", c->dataAbertura);
            aberturaHora_ = sys::FormatDateTime("hh:nn:ss", c->horaAbertura);
        } else {
            CodigoConta = Servico.AbreConta(numero, std::nullopt, {}, std::nullopt, "N");
            aberturaData_ = sys::FormatDateTime("dd/mm/yyyy", sys::Date());
            aberturaHora_ = sys::FormatDateTime("hh:nn:ss", sys::Time());
        }
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra("Erro ao Gravar a Conta do Cliente");
        HabilitaItens(false);
        return;
    }
    lblCodigo->SetCaption("Código: " + std::to_string(CodigoConta));
    lblData->SetCaption("Data Abertura: " + aberturaData_);
    lblHora->SetCaption("Hora Abertura: " + aberturaHora_);
    HabilitaItens(true);
    BuscaItens();
    EdtCodPro->SetFocus();
}

void TFrmSelfService::BtnConsProClick() {
    TFrmConsProd c(this, dm_);
    c.SetTag(2);
    c.AoEscolherCodigo = [this](int codigo, const std::string& nome) {
        EdtCodPro->SetText(std::to_string(codigo));
        EdtNomePro->SetText(nome);
    };
    c.ShowModal();
    if (EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
}

void TFrmSelfService::EdtCodProExit() {
    if (CodigoConta == 0 || util::Trim(EdtCodPro->Text()).empty()) return;
    std::optional<mesas::Produto> p;
    try {
        p = Servico.BuscaProduto(EdtCodPro->Text(), true);
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra("Erro ao buscar o produto");
        return;
    }
    if (!p) {
        EdtCodPro->SetText("");
        EdtNomePro->SetText("");
        EdtValor->SetText("");
        EdtQuant->SetText("");
        EdtTotalItem->SetText("");
        Mostra("Produto não Cadastrado");
        EdtCodPro->SetFocus();
        return;
    }
    EdtCodPro->SetText(std::to_string(p->cod));
    EdtNomePro->SetText(p->nome);
    EdtValor->SetText(sys::FormatCurr(",#0.00", p->valor));
}

void TFrmSelfService::BtnGravarClick() {
    if (CodigoConta == 0) return;
    EdtCodProExit();
    const Currency q = Valor(EdtQuant->Text()), v = Valor(EdtValor->Text());
    if (q == Currency()) {
        Mostra("Digite a Quantidade");
        EdtQuant->SetFocus();
        return;
    }
    if (v == Currency()) {
        Mostra("Digite o Valor Unitário");
        EdtQuant->SetFocus();
        return;
    }
    mesas::NovoItem item;
    item.codPro = Inteiro(EdtCodPro->Text());
    item.codVend = Garcon;
    item.quant = q;
    item.valor = v;
    mesas::Pedido semPedido;
    try {
        Servico.LancaItem(CodigoConta, item, semPedido, false);
    } catch (const std::exception&) {
        Mostra("Erro ao Gravar o Item");
    }
    LimpaItens();
    BuscaItens();
    EdtCodPro->SetFocus();
}

void TFrmSelfService::BtnCancelarClick() {
    const int r = DBGrid1->Row();
    if (CodigoConta == 0 || r < 1 || static_cast<std::size_t>(r) > itens_.size()) return;
    if (!Pergunta("Confirma o Cancelamento do Item?", "Atenção")) return;
    try {
        Servico.CancelaItem(CodigoConta, itens_[static_cast<std::size_t>(r) - 1].ordem);
    } catch (const std::exception&) {
        Mostra("Erro ao Excluir o Item");
    }
    LimpaItens();
    BuscaItens();
    EdtCodPro->SetFocus();
}

void TFrmSelfService::BuscaItens() {
    itens_ = Servico.Itens(CodigoConta);
    DBGrid1->SetRowCount(static_cast<int>(itens_.size()) + 1);
    TotalComanda = Currency();
    for (std::size_t i = 0; i < itens_.size(); ++i) {
        const auto& it = itens_[i];
        const int r = static_cast<int>(i) + 1;
        const std::string c[] = {std::to_string(it.ordem), std::to_string(it.codPro), it.descCupom,
                                 sys::FormatCurr(",#0.000", it.quant), sys::FormatCurr(",#0.00", it.valor),
                                 sys::FormatCurr(",#0.00", it.Total())};
        for (int k = 0; k < 6; ++k) DBGrid1->SetCells(k, r, c[k]);
        DBGrid1->SetRowColor(r, it.cancelado ? std::optional<ui::TColor>(ui::clRed) : std::nullopt);
        if (!it.cancelado) TotalComanda += it.Total();
    }
    lblTotal->SetCaption("R$ " + sys::FormatCurr(",#0.00", TotalComanda));
    try {
        Servico.GravaTotal(CodigoConta, TotalComanda);
    } catch (const std::exception&) {
        Mostra("Erro ao gravar o total da Conta");
    }
}

void TFrmSelfService::NovoAtendimento() {
    if (CodigoConta == 0) return;
    if (TotalComanda <= Currency()) {
        Mostra("Comanda com o valor total zerado");
        return;
    }
    std::vector<mesas::LinhaItem> linhas;
    for (const auto& i : itens_) {
        mesas::LinhaItem l;
        l.ordem = i.ordem;
        l.descricao = i.descCupom;
        l.quantidade = i.quant;
        l.valor = i.valor;
        l.cancelado = i.cancelado;
        if (i.contaOrigem > 0) l.mesaOrigem = sys::FormatFloat("000", i.contaOrigem);
        linhas.push_back(l);
    }
    // The tab field takes the focus before the print: leaving the item line
    // runs its checks now, not once the tab is gone.
    if (EdtConta->CanFocus()) EdtConta->SetFocus();
    const auto texto = mesas::LinhasSelfService(Inteiro(EdtConta->Text()), aberturaData_, aberturaHora_, linhas);
    // On a failure the tab stays on the screen: a second F4 prints it again.
    std::pair<int, int> contadores;
    try {
        contadores = Gerencial(texto, util::Trim(dm_.IndiceRelGerencial("MESA")));
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra(e.what());  // the printer's own message
        return;
    }
    try {
        Servico.GravaConferencia(CodigoConta, mesas::CooConferencia(contadores.first, dm_.sessao.ModeloECF), contadores.second);
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra("Erro ao atualizar a Conta com o COO e Num.ECF");
        return;
    }
    // The printer's report may have taken the window's activation: the next tab is typed here.
    Activate();
    LimpaTudo();
}

}  // namespace pos
