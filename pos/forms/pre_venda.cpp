/*
 * Runs the pre-sale's entry, its closing with a discount, and the search that can cancel one. The
 * entry form goes in stages: the header is saved first, which sets `aberta_` and opens the item
 * panel, and only then are lines stored through `pre_`. `itens_` mirrors the grid row by row and
 * is refilled from `pre_`, after which ItensLidos derives cTotalPreVenda from it. That total goes
 * to the closing form, whose mrOk makes the entry form start over with a blank pre-sale. The
 * search form keeps its result in `linhas_`, also matched to the grid by position, and searches
 * again after a cancel.
 */
#include "pos/forms/pre_venda.h"

#include "pos/consultas/consultas_dav.h"
#include "pos/forms/cliente_forms.h"
#include "pos/forms/controles.h"
#include "pos/forms/dav_campos.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/paf/dav.h"

#include <common/dialog.h>

#include <platform/sys/datetime.h>

#include <optional>

namespace pos {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;

using namespace dav_campos;

// Builds the controls first, then the handlers that test their focus, then loads the parameters,
// and only at the end starts a blank pre-sale, which already writes to the fields and moves the
// focus.
TFrmPreVenda::TFrmPreVenda(ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf)
    : TFrmEntradaDAV(owner, dm, ecf,
                     {"FrmPreVenda", "Pré_Venda", 760, 560, "Pré-Venda Aberta",
                      "Primeiro gravar o cabeçalho da nova pre-venda", 90},
                     {{"", "Item", 40}, {"", "Produto", 200}, {"", "Unidade", 60}, {"", "Qtd", 60}, {"", "Valor", 70},
                      {"", "Desconto", 60}, {"", "Total", 70}}),
      pre_(dm) {
    Barra({{&BotaoGravar, "BtnGravar", "&Gravar", [this] { BtnGravarClick(); }},
           {&BotaoAlterar, "BtnAlterar", "&Alterar", [this] { BtnAlterarClick(); }},
           {&BtnFechar, "BtnFechar", "F5 - &Fechar", [this] { BtnFecharClick(); }},
           {&BotaoSair, "BtnSair", "&Sair", [this] { BtnSairClick(); }}});

    Panel3 = Novo<ui::Panel>(this, this, "Panel3", 0, 42, 760, 130);
    Campos(Panel3, {{&EdtData, "Data", "EdtData", 8, 4, 100},
                    {&EdtCodcli, "Cliente", "EdtCodcli", 120, 4, 70},
                    {&EdtNomecli, "", "EdtNomecli", 194, 4, 260, true},
                    {&EdtCodVend, "Vendedor", "EdtCodVend", 8, 52, 70},
                    {&EdtNomeVend, "", "EdtNomeVend", 82, 52, 180, true},
                    {&EdtCodTPV, "Tipo de Venda", "EdtCodTPV", 270, 52, 70},
                    {&EdtNomeTPV, "", "EdtNomeTPV", 344, 52, 110, true},
                    {&EdtCod, "Código", "EdtCod", 464, 4, 90, true},
                    {&EdtSequencia, "Sequência", "EdtSequencia", 464, 52, 110, true}});
    auto* gb = Novo<ui::GroupBox>(this, Panel3, "GBTotal", 584, 0, 170, 124);
    EdtTotalBruto = Total(gb, "Total Bruto:", "EdtTotalBruto", 18, 8, 80, 90, 74);
    EdtTotalDesc = Total(gb, "Desconto Item:", "EdtTotalDesc", 48, 8, 80, 90, 74);
    EdtTotalLiq = Total(gb, "Total Líquido:", "EdtTotalLiq", 78, 8, 80, 90, 74);

    Panel4 = Novo<ui::Panel>(this, this, "Panel4", 0, 174, 760, 360);
    Campos(Panel4, {{&EdtCodPro, "Produto", "EdtCodPro", 8, 4, 110},
                    {&EdtNomePro, "", "EdtNomePro", 122, 4, 250, true},
                    {&EdtQuant, "Quantidade", "EdtQuant", 380, 4, 80},
                    {&EdtValorUnit, "Valor Unit.", "EdtValorUnit", 466, 4, 90},
                    {&EdtTotalBR, "Total", "EdtTotalBR", 562, 4, 90, true},
                    {&EdtDescVr, "Desconto R$", "EdtDescVr", 8, 52, 90},
                    {&EdtTotalProd, "Total Produto", "EdtTotalProd", 104, 52, 100, true}});
    // Two similar names: BtnGrava stores the item line, while BotaoGravar in the bar saves the
    // header. Likewise BotaoCancelaItem carries the component name "BtnCancelar" but cancels one
    // line, not the pre-sale.
    BtnGrava = Botao(Panel4, "BtnGrava", "&Grava", 220, 68, 100, [this] { GravaItem(); });
    BotaoCancelaItem = Botao(Panel4, "BtnCancelar", "&Cancelar", 326, 68, 100, [this] { CancelaItem(); });
    UsaPaineis(Panel3, Panel4);
    CriaGradeDeTexto(Panel4, {8, 104, 560, 250});
    MemoCupom = Novo<ui::Memo>(this, Panel4, "MemoCupom", 574, 104, 180, 250);
    MemoCupom->SetReadOnly(true);
    PanelJuntarPreVenda =
        CriaJuntar({"PanelJuntarPreVenda", "Senha da Pré-Venda", "EdtSenhaPreVenda", "&OK", 200, 240, 360, 100});
    // The base class's edit under this form's own name; the product code's OnExit tests its focus.
    EdtSenhaPreVenda = editJuntar_;
    CriaStatus(536, "F2 Consulta   F5 Fecha   F9 Juntar Pré-Venda   F10 Menu Fiscal   Ctrl+P Preço");

    for (common::TEdit* e : {EdtCodcli, EdtCodPro}) {
        SoDigitos(e);
        e->OnEnter = [e](ui::Component&) { e->SelectAll(); };
    }
    // `db` is a reference, so the lambdas capturing it refer to the database object itself and not
    // to a local of this constructor. They stay usable after it returns, as long as that database
    // lives.
    auto& db = dm_.IBDatabaseServer();
    common::DefinicaoCampoCodigo vend =
        ConsultaDAV("FrmConsVend", 1, [this, &db] { return consultas::CriaTFrmConsVend(this, db); }, EdtCodTPV);
    // The rules must be added before LigaCodigo, because the definition is moved into it and
    // `vend` is not to be used afterwards.
    RegrasVendedorDAV(dm_, vend);
    campoVend_ = &LigaCodigo(EdtCodVend, EdtNomeVend, std::move(vend));
    common::DefinicaoCampoCodigo tpv = ConsultaDAV("FrmConsTipoVenda", 1, [this, &db] {
        return consultas::CriaTFrmConsTipoVenda(this, db, [this] { AbreMenuFiscal(); });
    });
    RegrasTipoVendaDAV(dm_, tpv);
    campoTpv_ = &LigaCodigo(EdtCodTPV, EdtNomeTPV, std::move(tpv));
    // An empty seller or sale type is refused when the header is saved.
    campoVend_->Obrigatorio(true);
    campoTpv_->Obrigatorio(true);
    EdtCodcli->OnExit = [this](ui::Component&) {
        // An empty code is told by the header save; a message box taking the focus is no exit.
        if (!BotaoSair->Focused() && !BotaoGravar->Focused() && !util::Trim(EdtCodcli->Text()).empty())
            ConfereCliente({1, true, true}, parametros_.ClientePadrao, parametros_.AtrasoMaximo);
    };
    EdtCodVend->OnExit = [this](ui::Component&) {
        if (!util::Trim(EdtCodVend->Text()).empty() && !BotaoSair->Focused()) campoVend_->Verifica();
    };
    // Nothing happens on the way to "&Sair", with an empty code or with a refused one. Otherwise
    // the first empty field among customer and seller gets the focus, and the header is saved once
    // neither is empty.
    EdtCodTPV->OnExit = [this](ui::Component&) {
        if (BotaoSair->Focused() || util::Trim(EdtCodTPV->Text()).empty() || !campoTpv_->Verifica()) return;
        if (util::Trim(EdtCodcli->Text()).empty()) EdtCodcli->SetFocus();
        else if (util::Trim(EdtCodVend->Text()).empty()) EdtCodVend->SetFocus();
        else BtnGravarClick();  // all three filled: saved without a further key
    };
    // Looks the product up only when the text differs from the loaded code. With product 7 loaded,
    // "007" differs and is looked up; EdtCodProExit then writes the product's plain code back, so
    // leaving the field again does not repeat the search.
    EdtCodPro->OnExit = [this](ui::Component&) {
        if (!GradeLinhas->Focused() && !BotaoSair->Focused() && !EdtSenhaPreVenda->Focused() &&
            !util::Trim(EdtCodPro->Text()).empty() && util::Trim(EdtCodPro->Text()) != std::to_string(produto_.CodPro))
            EdtCodProExit();
    };
    // Refreshes the two shown totals; nothing is stored. Quantity 1.5 at 2.35 gives 3.525 gross,
    // and a discount of 0.50 leaves 3.025, before Dinheiro formats them.
    auto linha = [this](ui::Component&) {
        const Currency q = Valor(EdtQuant), v = Valor(EdtValorUnit);
        EdtTotalBR->SetText(Dinheiro((q * v).RoundHalfEven(4)));
        EdtTotalProd->SetText(Dinheiro((q * v).RoundHalfEven(4) - Valor(EdtDescVr)));
    };
    EdtValorUnit->OnExit = linha;
    EdtQuant->OnExit = linha;
    EdtDescVr->OnExit = linha;
    Criado();
    // Loaded before the form is used, since the customer check takes its default customer and its
    // limit of overdue days from here.
    parametros_ = paf::ParametrosPreVenda(dm_);
    LimpaNovaPreVenda();
}

// Acts on the field that has the focus, customer or product; with the focus elsewhere it does
// nothing.
void TFrmPreVenda::Consulta() {
    if (EdtCodcli->Focused()) {
        fechamento::TFrmConsCli::Abre(this, dm_, 1, EdtCodcli, EdtNomecli);
    } else if (EdtCodPro->Focused()) {
        ConsultaProduto(1);
    }
}

// Resets `pre_` before the lines are read again, so that the grid and the totals come from the
// blank pre-sale and not from the previous one. The item panel stays shut until BtnGravarClick has
// saved a header.
void TFrmPreVenda::LimpaNovaPreVenda() {
    pre_.Carrega(0, 0);
    cTotalPreVenda = Currency();
    aberta_ = false;
    editando_ = 0;
    itens_.clear();
    Limpa({EdtCodcli, EdtNomecli, EdtCodVend, EdtNomeVend, EdtCodTPV, EdtNomeTPV, EdtCod, EdtSequencia});
    LimpaItens();
    BuscaItens();
    MemoCupom->Clear();
    BotaoGravar->SetEnabled(true);
    BotaoAlterar->SetEnabled(false);
    AbrePaineis(true, false);
    EdtData->SetText(sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
    EdtCodcli->SetFocus();
}

// Clears the loaded product along with its fields, so the next line needs a lookup before it can
// be stored. With `editando_` back at 0 that line is a new one, not a change of the line edited
// before.
void TFrmPreVenda::LimpaItens() {
    Limpa({EdtCodPro, EdtNomePro, EdtValorUnit, EdtTotalBR, EdtDescVr, EdtTotalProd});
    EdtQuant->SetText("1");
    produto_ = {};
    editando_ = 0;
}

// Stops at the first refused check, in the order customer, seller, sale type, date; nothing is
// written until all four pass. Also called by the sale type's OnExit, so it can run without a
// click.
bool TFrmPreVenda::BtnGravarClick() {
    if (!ConfereCliente({1, true, true}, parametros_.ClientePadrao, parametros_.AtrasoMaximo) ||
        !campoVend_->Verifica() || !campoTpv_->Verifica())
        return false;
    sys::TDateTime data = sys::Date();
    if (!sys::TryStrToDate(util::Trim(EdtData->Text()), data)) {
        Aviso("Data inválida");
        EdtData->SetFocus();
        return false;
    }
    bool ok = true;
    // A failure to save is shown and turned into `ok`, so that the panels and buttons below are
    // still put in a consistent state.
    try {
        pre_.GravaCabecalho(dav_campos::Codigo(EdtCodcli), dav_campos::Codigo(EdtCodVend), dav_campos::Codigo(EdtCodTPV), data);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "", "ERRO");
        ok = false;
    }
    if (ok) {
        EdtCod->SetText(std::to_string(pre_.Codigo()));
        EdtSequencia->SetText(paf::NumeroPreVenda(pre_.Sequencia()));
        aberta_ = true;
        AbrePaineis(false, true);
        BotaoGravar->SetEnabled(false);
        BotaoAlterar->SetEnabled(true);
        LimpaItens();
        EdtCodPro->SetFocus();
    } else {
        // After a failed save the header stays open for another try. `aberta_` follows whether
        // `pre_` has a code, which tells a failed change of a stored pre-sale from a first save
        // that never got one.
        aberta_ = pre_.Codigo() != 0;
        AbrePaineis(true, false);
    }
    BuscaItens();
    return ok;
}

// Stores nothing: it only reopens the header while the item panel stays usable. The change is
// written by the next BtnGravarClick, which also swaps the two buttons back.
void TFrmPreVenda::BtnAlterarClick() {
    BotaoGravar->SetEnabled(true);
    BotaoAlterar->SetEnabled(false);
    AbrePaineis(true, true);
    EdtCodcli->SetFocus();
}

// BuscaProduto answers with an error text, empty on success, and fills `produto_`. The sale type's
// code is part of the lookup, so the header must have one by then. A refusal clears the name and
// brings the focus back to the code.
bool TFrmPreVenda::EdtCodProExit() {
    const std::string erro = pre_.BuscaProduto(EdtCodPro->Text(), dav_campos::Codigo(EdtCodTPV), produto_);
    if (!erro.empty()) {
        Aviso(erro);
        EdtNomePro->SetText("");
        EdtCodPro->SetFocus();
        return false;
    }
    // The field takes the product's own code, because OnExit and GravaItem compare the text with
    // CodPro to tell whether the loaded product is still the one shown.
    EdtCodPro->SetText(std::to_string(produto_.CodPro));
    EdtNomePro->SetText(produto_.Nome);
    EdtValorUnit->SetText(Dinheiro(produto_.Valor));
    const Currency q = Valor(EdtQuant);
    EdtTotalBR->SetText(Dinheiro((q * produto_.Valor).RoundHalfEven(4)));
    EdtTotalProd->SetText(EdtTotalBR->Text());
    return true;
}

bool TFrmPreVenda::GravaItem() {
    // Lines belong to a saved header; without one there is nothing to attach them to.
    if (!aberta_) return false;
    // The text may have changed since the last lookup, so a product that does not match it is
    // looked up again before anything is stored.
    if (produto_.CodPro == 0 || std::to_string(produto_.CodPro) != util::Trim(EdtCodPro->Text()))
        if (!EdtCodProExit()) return false;
    // Read after the lookup above, since EdtCodProExit may just have written a new unit price.
    const Currency quant = Valor(EdtQuant), valor = Valor(EdtValorUnit);
    // A line being edited keeps its stored discount, which already holds the promotion.
    const Currency desconto =
        editando_ ? Valor(EdtDescVr) : Valor(EdtDescVr) + (produto_.DescontoPromocao * quant).RoundHalfEven(2);
    // A new line of 3 units with 1.00 typed as discount and a promotion of 0.15 per unit is stored
    // with 1.00 + 0.45 = 1.45. When that line is edited later the field shows 1.45 and is passed
    // on as it stands; adding the promotion again would make it 1.90.
    const std::string erro = pre_.GravaItem(editando_, produto_, quant, valor, desconto, parametros_.EstoqueNegativo);
    return ItemGravado(erro, {{"Digite o Valor Unitário", EdtValorUnit}, {"Erro ao Gravar o Item", EdtCodPro}},
                       EdtQuant);
}

bool TFrmPreVenda::CancelaItem() {
    const int r = LinhaAtual();
    // The grid's row number serves as index into `itens_`, which works because LinhasDeTexto makes
    // exactly one row per item and keeps the cancelled ones.
    if (!aberta_ || r < 0 || r >= static_cast<int>(itens_.size())) return false;
    const paf::TItemPreVenda item = itens_[static_cast<std::size_t>(r)];
    std::string erro;
    int validos = 0;
    for (const auto& i : itens_) validos += i.Cancelado ? 0 : 1;
    // At least one valid line must remain. With three lines of which two are already cancelled,
    // `validos` is 1 and the request is refused before the user is asked.
    if (validos < 2) {
        erro = "Não pode cancelar todos os itens, cancele a pré-venda.";
    } else {
        if (!common::MensagemDialogo("Confirma o Cancelamento do Item?", "Atenção", "PERGUNTA")) return false;
        erro = pre_.CancelaItem(item.Ordem);
    }
    if (!erro.empty()) Aviso(erro);
    return ReleLinhas(erro);
}

// Loads a stored line for editing, without a new product lookup: `produto_` is rebuilt from the
// line, so its stored price stays. As the code field then matches CodPro, GravaItem does not look
// it up either. Cancelled lines cannot be edited.
void TFrmPreVenda::LinhaEscolhida(int r) {
    if (r >= static_cast<int>(itens_.size())) return;
    const paf::TItemPreVenda& i = itens_[static_cast<std::size_t>(r)];
    if (i.Cancelado) return;
    editando_ = i.Ordem;
    produto_.CodPro = i.CodPro;
    produto_.Nome = i.Nome;
    produto_.Valor = i.Valor;
    produto_.Promocao = i.Promocao;
    // The stored discount already includes the promotion, so none is left to add.
    produto_.DescontoPromocao = Currency();
    EdtCodPro->SetText(std::to_string(i.CodPro));
    EdtNomePro->SetText(i.Nome);
    // Written without the thousands separator the grid uses, because Valor reads this text back
    // when the line is stored.
    EdtQuant->SetText(sys::FormatCurr("0.000", i.Quant));
    EdtValorUnit->SetText(Dinheiro(i.Valor));
    EdtDescVr->SetText(Dinheiro(i.Desconto));
    EdtTotalBR->SetText(Dinheiro((i.Quant * i.Valor).RoundHalfEven(4)));
    EdtTotalProd->SetText(Dinheiro(i.Total()));
    EdtQuant->SetFocus();
}

// Besides building the grid's text it refills `itens_`, on which the totals, the row lookups and
// the closing check rely. Rows must keep the order of `itens_`.
std::vector<std::vector<std::string>> TFrmPreVenda::LinhasDeTexto() {
    itens_ = pre_.Itens();
    std::vector<std::vector<std::string>> linhas;
    for (const auto& i : itens_)
        linhas.push_back({std::to_string(i.Ordem), i.Nome + (i.Cancelado ? " (CANCELADO)" : ""), i.Unidade,
                          sys::FormatCurr(",0.000", i.Quant), Dinheiro(i.Valor), Dinheiro(i.Desconto),
                          Dinheiro(i.Total())});
    return linhas;
}

// Needs `itens_` already refilled. Cancelled lines stay visible in the grid but do not count.
// Lines of 2 x 10.00 and 1.5 x 2.35, the second with 0.50 off, give 23.525 gross, 0.50 discount
// and 23.025 net.
void TFrmPreVenda::ItensLidos() {
    Currency bruto, desconto;
    for (const auto& i : itens_)
        if (!i.Cancelado) {
            bruto += (i.Quant * i.Valor).RoundHalfEven(4);
            desconto += i.Desconto;
        }
    cTotalPreVenda = bruto - desconto;
    EdtTotalBruto->SetCaption(Dinheiro(bruto));
    EdtTotalDesc->SetCaption(Dinheiro(desconto));
    EdtTotalLiq->SetCaption(Dinheiro(cTotalPreVenda));
}

bool TFrmPreVenda::BtnOKClick() {
    std::vector<std::string> cupom;
    const std::string erro = pre_.Junta(EdtSenhaPreVenda->Text(), ecf_, &cupom);
    // The printer's trace is shown before the result is judged, so a failed join leaves its trace
    // too.
    for (const std::string& l : cupom) MemoCupom->AppendText(l);
    // These two errors are recognised by their exact text, so the wording must stay equal to what
    // Junta returns. They keep the panel open for another try; any other error is shown, the lines
    // are read again and the panel closes.
    if (erro == "Digite a senha" || erro == "Verifique o Número da Pré Venda") {
        Aviso(erro);
        EdtSenhaPreVenda->SetFocus();
        return false;
    }
    if (!erro.empty()) Aviso(erro);
    BuscaItens();
    // The focus leaves the panel's edit before the panel is hidden.
    EdtCodPro->SetFocus();
    PanelJuntarPreVenda->SetVisible(false);
    return erro.empty();
}

bool TFrmPreVenda::BtnFecharClick() {
    if (itens_.empty() || !aberta_) {
        Aviso("Pré-venda sem itens");
        return false;
    }
    TFrmFechaPreVenda f(this, dm_, pre_.Codigo(), cTotalPreVenda);
    // Going back from the closing form leaves the pre-sale open and the screen as it was; only
    // mrOk clears it for the next customer.
    if (f.ShowModal() != ui::mrOk) return false;
    LimpaNovaPreVenda();
    return true;
}

void TFrmPreVenda::BtnSairClick() {
    // A zero total alone does not prove the pre-sale empty, since discounts can bring lines to
    // nothing; the answer of ExcluiSeVazia decides whether `aberta_` is dropped. The form closes
    // either way.
    if (pre_.Codigo() != 0 && cTotalPreVenda == Currency()) {
        if (pre_.ExcluiSeVazia()) aberta_ = false;
    }
    Close();
}

// Shows the total handed over by the caller and does not compute it again, so the caller's lines
// must be up to date. Both total fields start equal, as no discount is given yet.
TFrmFechaPreVenda::TFrmFechaPreVenda(ui::Component* owner, ContextoJanelas& dm, int codPre, Currency total)
    : TForm(owner), dm_(dm), codPre_(codPre), total_(total) {
    controles::Janela(*this, "FrmFechaPreVenda", "Fechamento de Pre_Venda", 420, 320);
    auto campo = [this](const char* rotulo, const char* nome, int y, bool so = false) {
        Rotulo(this, this, rotulo, 12, y + 4, 130);
        auto* e = Novo<common::TEdit>(this, this, nome, 150, y, 140);
        if (so) e->SetReadOnly(true);
        return e;
    };
    EdtSubTotal = campo("Sub Total", "EdtSubTotal", 12, true);
    EdtDescPerc = campo("Desconto (%)", "EdtDescPerc", 42);
    EdtDescValor = campo("Desconto (R$)", "EdtDescValor", 72);
    EdtTotalLiquido = campo("Total Líquido", "EdtTotalLiquido", 102, true);
    Rotulo(this, this, "Observação", 12, 134, 130);
    MemoOBS = Novo<ui::Memo>(this, this, "MemoOBS", 150, 132, 258, 70);
    EdtSenha = campo("Senha", "EdtSenha", 212);
    BtnOK = Novo<ui::Button>(this, this, "BtnOK", 150, 260, 100, 30);
    BtnOK->SetCaption("&OK");
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair = Novo<ui::Button>(this, this, "BtnSair", 260, 260, 100, 30);
    BtnSair->SetCaption("&Voltar");
    BtnSair->SetModalResult(ui::mrCancel);
    EdtSubTotal->SetText(Dinheiro(total));
    EdtTotalLiquido->SetText(Dinheiro(total));
    EdtDescPerc->OnExit = [this](ui::Component&) { EdtDescPercExit(); };
    EdtDescValor->OnExit = [this](ui::Component&) { EdtDescValorExit(); };
    // The totals are shown, not typed: the keys skip them.
    EdtSubTotal->SetTabStop(false);
    EdtTotalLiquido->SetTabStop(false);
    EscFechaF10MenuFiscal(*this);
    // The focus is set when the window shows, as a control cannot take it before that.
    OnShow = [this](ui::Component&) { EdtDescPerc->SetFocus(); };
    Criado();
    // A failed read of the note only warns; the form still opens and the pre-sale can be closed.
    try {
        MemoOBS->SetText(paf::ObservacaoPreVenda(dm_.IBDatabaseServer(), codPre_, dm_.sessao.CodEmp));
    } catch (const std::exception&) {
        Aviso("Erro ao buscar a observação da pre-venda");
    }
}

// Turns the percentage into an amount and writes it to the value field, which is the one
// BtnOKClick reads. 10% of 33.25 is 3.325, rounded half to even to 3.32, leaving 29.93. Zero
// percent leaves the value field alone, so an amount typed there is kept. There is no upper limit
// here: 100% fills in the whole total, which EdtDescValorExit then refuses.
bool TFrmFechaPreVenda::EdtDescPercExit() {
    cDescontoFechamento = Currency();
    const Currency p = Valor(EdtDescPerc);
    if (p < Currency()) {
        Aviso("Valor do Desconto não pode ser negativo");
        EdtDescPerc->SetFocus();
        return false;
    }
    if (p > Currency()) {
        cDescontoFechamento = (total_ * p / Currency(100)).RoundHalfEven(2);
        EdtDescValor->SetText(Dinheiro(cDescontoFechamento));
        EdtTotalLiquido->SetText(Dinheiro(total_ - cDescontoFechamento));
    }
    return true;
}

// Accepts amounts from zero up to, but not including, the total: on 50.00, 49.99 passes and leaves
// 0.01, while 50.00 is refused. On a total of zero even a zero discount is refused.
// cDescontoFechamento is cleared before the tests, so a refused amount is never left in it.
bool TFrmFechaPreVenda::EdtDescValorExit() {
    const Currency v = Valor(EdtDescValor);
    cDescontoFechamento = Currency();
    if (v < Currency()) {
        Aviso("Valor do Desconto não pode ser negativo");
        EdtDescValor->SetFocus();
        return false;
    }
    if (v >= total_) {
        Aviso("Desconto não pode ser maior ou igual ao total da pre venda");
        EdtDescValor->SetFocus();
        return false;
    }
    cDescontoFechamento = v;
    EdtTotalLiquido->SetText(Dinheiro(total_ - v));
    return true;
}

bool TFrmFechaPreVenda::BtnOKClick() {
    // The discount as it stands in its field, checked again.
    if (!EdtDescValorExit()) return false;
    const std::string erro =
        paf::FechaPreVenda(dm_, codPre_, total_, cDescontoFechamento, EdtSenha->Text(), MemoOBS->Text());
    if (!erro.empty()) {
        Aviso(erro);
        EdtSenha->SetFocus();
        return false;
    }
    // Set only after FechaPreVenda returned no error; BtnFecharClick takes this result as the sign
    // that the pre-sale is closed.
    SetModalResult(ui::mrOk);
    return true;
}

TFrmConsPreVenda::TFrmConsPreVenda(ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf)
    : TFrmConsDAV(owner, dm, "FrmConsPreVenda", "Consulta de Pré-Venda", 500,
                  {"CÓDIGO", "DATA", "PRE-VENDA EM ABERTO"},
                  {{"", "Sequência", 90}, {"", "Data", 80}, {"", "Cliente", 130}, {"", "Vendedor", 80},
                   {"", "Tipo Venda", 70}, {"", "Total", 60}, {"", "Situação", 70}}),
      ecf_(ecf) {
    CriaGradeDeTexto(this, {12, 72, 560, 370});
    MemoCupom = Novo<ui::Memo>(this, this, "MemoCupom", 580, 72, 170, 370);
    MemoCupom->SetReadOnly(true);
    BotaoCancelar = Botao("BtnCancelar", "&Cancelar", 12, 452, 110, [this] { BtnCancelarClick(); });
    BotaoSair = Botao("BtnSair", "&Sair", 132, 452, 110, [this] { Close(); });
    Conclui();
    // Stays off until a search has run, because BtnOkClick is what decides whether cancelling is
    // possible.
    BotaoCancelar->SetEnabled(false);
}

void TFrmConsPreVenda::ComboConsChange() {
    MudaTipoConsulta("Código da Pré-Venda");
}

void TFrmConsPreVenda::BtnOkClick() {
    std::int64_t seq = 0;
    // A refused sequence number ends the search here, with the earlier rows still in place.
    if (!Sequencia(seq)) return;
    try {
        linhas_ = paf::ConsultaPreVendas(dm_, ComboCons->ItemIndex(), seq, EdtDataIni->Date(), EdtDataFin->Date());
    } catch (const std::exception& e) {
        // The old rows are dropped on failure, so the grid is emptied below and no cancel can act
        // on a row of an earlier search.
        linhas_.clear();
        common::MensagemDialogo(e.what(), "Consulta de Pré-Venda", "ERRO");
    }
    std::vector<std::vector<std::string>> linhas;
    std::vector<bool> canceladas;
    for (const auto& l : linhas_) {
        linhas.push_back({paf::NumeroPreVenda(l.Sequencia), sys::FormatDateTime("dd/mm/yyyy", l.Data), l.Cliente,
                          l.Vendedor, l.TipoVenda, Dinheiro(l.Total), paf::TextoStatusPreVenda(l.Status)});
        // Status 2 is a cancelled pre-sale and 1 a closed one, as BtnCancelarClick's messages
        // show. This list runs parallel to `linhas`, one flag per row.
        canceladas.push_back(l.Status == 2);
    }
    BotaoCancelar->SetEnabled(ecf_ && dm_.sessao.ModeloECF < 99);
    Mostra(linhas, canceladas);
}

int TFrmConsPreVenda::CodigoAtual() const {
    const int r = LinhaAtual();
    // Gives 0 when no row is selected or the search found nothing.
    return r >= 0 && r < static_cast<int>(linhas_.size()) ? linhas_[static_cast<std::size_t>(r)].CodPre : 0;
}

void TFrmConsPreVenda::BtnCancelarClick() {
    const int r = LinhaAtual();
    // The button's state is checked here as well, since the method is public and can be called
    // without a click. `ecf_` may be null and is dereferenced further down.
    if (!ecf_ || !BotaoCancelar->Enabled() || r < 0 || r >= static_cast<int>(linhas_.size())) return;
    const paf::TLinhaConsPreVenda l = linhas_[static_cast<std::size_t>(r)];
    if (l.Status == 1) {
        Aviso("Pre-Venda Fechada,   não pode ser Cancelada");
        return;
    }
    if (l.Status == 2) {
        Aviso("Pre-Venda cancelada");
        return;
    }
    if (!common::MensagemDialogo("Confirma o Cancelamento da Pre_Venda " + std::to_string(l.Sequencia) + " ?", "Atenção",
                                 "PERGUNTA"))
        return;
    std::vector<std::string> cupom;
    const std::string erro = paf::CancelaPreVendaConsulta(dm_, *ecf_, l.CodPre, &cupom);
    for (const std::string& c : cupom) MemoCupom->AppendText(c);
    if (!erro.empty()) Aviso(erro);
    // Searches again after a refusal too, so the grid shows the status as stored now.
    BtnOkClick();
}

}  // namespace pos
