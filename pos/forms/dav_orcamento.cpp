/*
 * Runs the window that enters a budget and the one that lists and prints saved budgets. In the
 * first, the header's customer, seller and sale type are checked and saved through orcamento_,
 * which opens the item panel; lines are then typed, priced by the saved sale type and written one
 * at a time. After a save the lines are read back into itens_, the grid is filled from them and
 * the totals are summed again, and closing goes by that total. aberta_, novoCabecalho_ and
 * editando_ hold the state between events. The second window keeps linhas_ in step with its grid,
 * so that the selected row tells which budget to print.
 */
#include "pos/forms/dav_orcamento.h"
#include "pos/forms/controles.h"
#include "pos/forms/dav_campos.h"
#include "pos/forms/dav_janela.h"

#include "pos/consultas/consultas_dav.h"

#include "pos/forms/caixa_forms.h"
#include "pos/forms/cliente_forms.h"
#include "pos/forms/dav_relatorio.h"
#include "pos/forms/escala.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/modulos.h"
#include "pos/forms/produto_forms.h"

#include <common/control_builder.h>
#include <common/dialog.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>

namespace pos {

using namespace controles;

namespace {

void Aviso(const std::string& t) { common::MensagemDialogo(t, "DAV [Orçamento]", "INFO"); }

}  // namespace

// The grid's eight columns are matched by position with the cells LinhasDeTexto returns, so a
// column added, dropped or moved here must change there too. Creation order matters below: the
// lookup buttons take their place from edits that already exist, and the handlers are set on them
// afterwards.
TFrmDavOrcamento::TFrmDavOrcamento(ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf)
    : TFrmEntradaDAV(owner, dm, ecf,
                     {"FrmDavOrcamento", "DAV [Orçamento]", 760, 560, "Orçamento Aberto",
                      "Primeiro gravar o cabeçalho do novo orçamento", 0},
                     {{"", "ORD", 40}, {"", "COD.", 60}, {"", "PRODUTO", 210}, {"", "QUANT", 70}, {"", "UND", 40},
                      {"", "VALOR", 80}, {"", "TOTAL", 80}, {"", "DESCONTO", 80}}),
      orcamento_(dm) {
    Barra({{&BotaoGravar, "BtnGravar", "&Gravar", [this] { BtnGravarClick(); }},
           {&BotaoAlterar, "BtnAlterar", "&Alterar", [this] { BtnAlterarClick(); }},
           {&BtnFechar, "BtnFechar", "F5 - &Fechar", [this] { BtnFecharClick(); }},
           {&BotaoSair, "BtnSair", "&Sair", [this] { Close(); }}});
    BotaoGravar->SetHint("Salvar Registro (F6)");
    BotaoAlterar->SetHint("Alterar Registro (F8)");
    BotaoSair->SetHint("Sair [ESC]");

    Panel3 = dav_campos::Novo<ui::Panel>(this, this, "Panel3", 0, 42, 760, 130);
    Campos(Panel3, {{&EdtData, "Data", "EdtData", 8, 4, 100, true},
                    {&EdtCodcli, "Cod.Cliente", "EdtCodcli", 116, 4, 56},
                    {&EdtNomecli, "Descrição do Cliente", "EdtNomecli", 200, 4, 250, true},
                    {&EdtCodVend, "Cod.Vendedor", "EdtCodVend", 8, 52, 56},
                    {&EdtNomeVend, "Descrição do Vendedor", "EdtNomeVend", 100, 52, 150, true},
                    {&EdtCodTPV, "Cod.Tipo Venda", "EdtCodTPV", 258, 52, 100},
                    {&EdtNomeTPV, "Descrição do Tipo de Venda", "EdtNomeTPV", 386, 52, 190, true},
                    {&EdtCod, "", "EdtCod", 460, 4, 40, true},
                    {&EdtSequencia, "Sequencia", "EdtSequencia", 460, 4, 110, true}});
    // The hidden edit holds the budget's internal code; EdtSequencia, at the same place, shows the
    // number the user knows it by.
    EdtCod->SetVisible(false);
    // The lookup buttons take no focus: the code is not left for them.
    const auto consulta = [this](ui::Control* pai, const char* nome, common::TEdit* codigo) {
        // Placed two pixels right of its edit: EdtCodcli at 116, 56 wide, puts the button at 174,
        // and its 23 pixels end at 197, just before the name at 200. This is worked out before
        // ScaleForm, in design units.
        auto* b = dav_campos::Novo<ui::SpeedButton>(this, pai, nome, codigo->Left() + codigo->Width() + 2,
                                                    codigo->Top(), 23, codigo->Height());
        b->SetCaption("...");
        return b;
    };
    BtnConsCli = consulta(Panel3, "BtnConsCli", EdtCodcli);
    BtnConsVend = consulta(Panel3, "BtnConsVend", EdtCodVend);
    BtnConsTPV = consulta(Panel3, "BtnConsTPV", EdtCodTPV);
    auto* gb = dav_campos::Novo<ui::GroupBox>(this, Panel3, "GBTotal", 584, 0, 170, 124);
    EdtTotalBruto = Total(gb, "Total Bruto:", "EdtTotalBruto", 18, 6, 92, 100, 66);
    EdtTotalDesc = Total(gb, "Desconto Item:", "EdtTotalDesc", 48, 6, 92, 100, 66);
    EdtTotalLiq = Total(gb, "Total Líquido:", "EdtTotalLiq", 78, 6, 92, 100, 66);

    Panel4 = dav_campos::Novo<ui::Panel>(this, this, "Panel4", 0, 174, 760, 360);
    Campos(Panel4, {{&EdtCodPro, "Produto", "EdtCodPro", 8, 4, 86},
                    {&EdtNomePro, "", "EdtNomePro", 122, 4, 250, true},
                    {&EdtQuant, "Quantidade", "EdtQuant", 380, 4, 80},
                    {&EdtValorUnit, "Valor Unit.", "EdtValorUnit", 466, 4, 90, true},
                    {&EdtTotalBR, "Total", "EdtTotalBR", 562, 4, 90, true},
                    {&EdtDescPerc, "Desc.(%)", "EdtDescPerc", 8, 52, 70},
                    {&EdtDescVr, "Desc.(R$)", "EdtDescVr", 84, 52, 90},
                    {&EdtTotalProd, "Total Produto", "EdtTotalProd", 180, 52, 100, true}});
    BtnConsPro = consulta(Panel4, "BtnConsPro", EdtCodPro);
    BtnConsPro->OnClick = [this](ui::Component&) {
        ConsultaProduto(3);
        EdtCodPro->SetFocus();
    };
    // Tab passes over the edits the program fills in, so the keyboard goes from one field to be
    // typed to the next.
    for (common::TEdit* e : {EdtData, EdtNomecli, EdtNomeVend, EdtNomeTPV, EdtCod, EdtSequencia, EdtNomePro,
                             EdtValorUnit, EdtTotalBR, EdtTotalProd})
        e->SetTabStop(false);
    BtnGrava = Botao(Panel4, "BtnGrava", "&Grava", 296, 68, 100, [this] { GravaItem(); });
    BotaoCancelaItem = Botao(Panel4, "BtnCancelar", "&Cancelar", 402, 68, 100, [this] { CancelaItem(); });
    UsaPaineis(Panel3, Panel4);
    CriaGradeDeTexto(Panel4, {8, 104, 744, 250});
    PanelJuntarOrcamento =
        CriaJuntar({"PanelJuntarOrcamento", "Numero do Orçamento", "EdtSeqOrcamento", "OK", 200, 240, 320, 80});
    // CriaJuntar has to run first: editJuntar_ is read here as the edit of the panel it made.
    EdtSeqOrcamento = editJuntar_;
    dav_campos::SoDigitos(EdtSeqOrcamento);
    CriaStatus(536, "[CTRL + P]  Consultar Preço   [F5] Fechar Orçamento   [F9] Juntar Orçamento   "
                    "[F10] Menu Fiscal");
    dav_campos::SoDigitos(EdtCodPro);
    EdtCodPro->OnEnter = [this](ui::Component&) { EdtCodPro->SelectAll(); };

    // The quantity takes the register's decimals, as the sale screen does (3 unless 2).
    casasQuant_ = dm_.CasasDaQuantidade();
    // The lookup lambdas below capture db by reference. As db is itself a reference, they bind to
    // the database object and not to a local of this constructor, so they can still run after it
    // returns, for as long as that object lives.
    auto& db = dm_.IBDatabaseServer();
    // The customer: its name, refused when unknown, inactive or blocked; F2 its lookup (Tag 6).
    common::DefinicaoCampoCodigo cli = fechamento::CampoDoCliente(dm_, 6);
    cli.focoAposConsulta = EdtCodVend;
    // No customer found gives nullopt, which is told as not registered. The two flags travel in
    // the row under the names that confere reads with at(), which throws when a key is missing:
    // rename them in both places.
    cli.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        const paf::TClienteDAV c = paf::LeClienteDAV(dm_.IBDatabaseServer(), dav_campos::Codigo(codigo));
        if (!c.Achou) return std::nullopt;
        return common::CodigoAchado{"", c.Nome, {{"ATIVO_CLI", c.Ativo}, {"BLOQUEADO_CLI", c.Bloqueado}}};
    };
    // Inactive and blocked: both told, one after the other; a refused one shows no name.
    cli.confere = [this](const common::CodigoAchado& a) {
        // Exactly "N" makes a customer inactive and exactly "S" makes it blocked; another value,
        // an empty one included, passes. An empty string returned means accepted.
        const bool desativado = a.linha.at("ATIVO_CLI") == "N", bloqueado = a.linha.at("BLOQUEADO_CLI") == "S";
        if (desativado || bloqueado) EdtNomecli->SetText("");
        if (desativado && bloqueado) Aviso("Cliente Desativado!");
        if (bloqueado) return std::string("Cliente Bloqueado");
        return std::string(desativado ? "Cliente Desativado!" : "");
    };
    cli.mensagem = "Cliente não Cadastrado";
    cli.mensagemErro = "Erro ao Buscar o Cliente";
    cli.mensagemVazio = "Erro ao Buscar o Cliente";
    campoCli_ = CampoDoCabecalho(EdtCodcli, EdtNomecli, std::move(cli), BtnConsCli);
    common::DefinicaoCampoCodigo vend =
        ConsultaDAV("FrmConsVend", 3, [this, &db] { return consultas::CriaTFrmConsVend(this, db); }, EdtCodTPV);
    RegrasVendedorDAV(dm_, vend);
    campoVend_ = CampoDoCabecalho(EdtCodVend, EdtNomeVend, std::move(vend), BtnConsVend);
    common::DefinicaoCampoCodigo tpv = ConsultaDAV("FrmConsTipoVenda", 2, [this, &db] {
        return consultas::CriaTFrmConsTipoVenda(this, db, [this] { AbreMenuFiscal(); });
    });
    RegrasTipoVendaDAV(dm_, tpv);
    // Assigned after RegrasTipoVendaDAV, so that this is the handler that stands. It only raises a
    // flag; the exit handler below decides whether to save.
    tpv.aoAchar = [this](const common::CodigoAchado&) { tpvAchado_ = true; };
    // The field must be built before OnExit is wrapped below: the wrapper keeps the handler found
    // there at that moment and calls it first.
    campoTpv_ = CampoDoCabecalho(EdtCodTPV, EdtNomeTPV, std::move(tpv), BtnConsTPV);
    // Leaving the sale type (the field's own check first) saves the header:
    // nothing typed is left unsaved.
    EdtCodTPV->OnExit = [this, verifica = EdtCodTPV->OnExit](ui::Component& c) {
        // Lowered before the check, so that a hit from an earlier exit cannot save the header when
        // this check is skipped or refuses the code.
        tpvAchado_ = false;
        verifica(c);
        if (tpvAchado_) EdtCodTPVExit();
    };
    // A code equal to the product already held is not looked up again. After a barcode the edit
    // holds the product's own code, so a second exit does nothing, and a line taken from the grid
    // keeps its own price instead of getting today's.
    EdtCodPro->OnExit = [this](ui::Component&) {
        const std::string t = util::Trim(EdtCodPro->Text());
        // Still the form's focus: another window (a message, a lookup) took it.
        if (EdtCodPro->Focused() || GradeLinhas->Focused() || ToolbarFocado() || EdtSeqOrcamento->Focused() || t.empty() ||
            (produto_.CodPro != 0 && t == std::to_string(produto_.CodPro)))
            return;
        EdtCodProExit();
    };
    // Text that is no number stays as typed, for the user to correct; CalculaLinha counts it as
    // zero meanwhile.
    EdtQuant->OnExit = [this](ui::Component&) {
        Currency q;
        if (Quantidade(q)) EdtQuant->SetText(TextoQuantidade(q));
        CalculaLinha();
    };
    for (common::TEdit* e : {EdtValorUnit, EdtTotalBR, EdtDescVr})
        e->OnExit = [this](ui::Component&) { CalculaLinha(); };
    // The percentage only helps to reach the discount in money.
    EdtDescPerc->OnExit = [this](ui::Component&) {
        // A percentage above zero replaces the discount in money: 3 at 10.00 with 5% gives 30.00 *
        // 5 / 100 = 1.50. Zero, or a quantity that cannot be read, leaves the money as it was.
        const Currency perc = dav_campos::Valor(EdtDescPerc);
        Currency q;
        if (perc > Currency() && Quantidade(q))
            EdtDescVr->SetText(dav_campos::Dinheiro(
                (q * dav_campos::Valor(EdtValorUnit) * perc / Currency(100)).RoundHalfEven(4)));
        CalculaLinha();
    };
    Criado();
    ScaleForm(*this, false);
    // Comes last because it writes to the edits, reads the lines into the grid, switches the
    // panels and sets the focus, all of which need the controls built above.
    LimpaNovoOrcamento();
}

// Adds to the definition what the three header codes share, then binds it to the edit. The look-up
// passed in is moved into the wrapping lambda before that lambda takes its place, so the wrapper
// calls the inner one and not itself. The caller owns the field returned and must keep it as long
// as the edit uses it.
std::unique_ptr<common::CampoCodigo> TFrmDavOrcamento::CampoDoCabecalho(common::TEdit* e, common::TEdit* nome,
                                                                        common::DefinicaoCampoCodigo d,
                                                                        ui::SpeedButton* botao) {
    // A look-up the database refused is told as the save's error when saving.
    d.busca = [this, busca = std::move(d.busca)](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        try {
            return busca(codigo);
        } catch (const std::exception& ex) {
            // The text is kept for the message and the exception passed on, so that the field
            // still sees the look-up as failed, not as a code that does not exist.
            erroLeitura_ = ex.what();
            throw;
        }
    };
    d.mostra = [this](const std::string& m) {
        // erroLeitura_ stays set after a failed check on leaving a field, so it alone does not
        // prove that a save is running; gravando_ does.
        if (erroLeitura_.empty() || !gravando_) Aviso(m);
        else common::MensagemDialogo("Erro ao Gravar o Orçamento\r" + erroLeitura_, "DAV [Orçamento]", "ERRO");
    };
    // Checked on leaving while the header is editable, not towards the toolbar
    // (but for the sale type's save: Tab and Enter go round to BtnGravar).
    // An empty seller is left as it is: the save asks for it.
    d.semVerificar = [this, e] {
        // True skips the check. During a save BtnGravarClick checks the codes itself, so a focus
        // change caused by one of its messages must not start another check. With Panel3 disabled
        // the header is already saved and there is nothing to check.
        return gravando_ || !Panel3->Enabled() || !Showing() ||
               (ToolbarFocado() && !(e == EdtCodTPV && BotaoGravar->Focused())) ||
               (e == EdtCodVend && util::Trim(e->Text()).empty());
    };
    auto campo = std::make_unique<common::CampoCodigo>(*e, *nome, std::move(d), botao);
    campo->Obrigatorio(true);
    return campo;
}

// Asked from the exit logic to learn where the focus went: someone heading for a toolbar button
// should not be stopped over a half-typed code.
bool TFrmDavOrcamento::ToolbarFocado() const {
    return BotaoGravar->Focused() || BotaoAlterar->Focused() || BtnFechar->Focused() || BotaoSair->Focused();
}

void TFrmDavOrcamento::TeclaDaJanela(ui::Word& key, ui::ShiftState shift) {
    // The fields come before the window's own keys, so that a lookup key pressed on a header code
    // goes to that code. Below, a key set to 0 is used up, and the return keeps the base from
    // acting on it.
    if (campoCli_->UsaTecla(key) || campoVend_->UsaTecla(key) || campoTpv_->UsaTecla(key)) return;
    // Esc only hides the join panel; F10 is the fiscal menu, a budget open or not.
    if (key == ui::VK_ESCAPE && !PanelJuntarOrcamento->Visible()) {
        key = 0;
        return;
    }
    if (key == ui::VK_F10) {
        key = 0;
        MostraModal<TFrmMenuFiscal>();
        return;
    }
    // The join panel shows before the header is saved too, shut with the lines.
    if (key == ui::VK_F9) {
        key = 0;
        // An earlier number is wiped each time. The panel is shown before it takes the focus, and
        // the focus is asked for only when it is enabled, since a disabled control cannot take it.
        EdtSeqOrcamento->SetText("");
        PanelJuntarOrcamento->SetVisible(true);
        if (PanelJuntarOrcamento->Enabled()) EdtSeqOrcamento->SetFocus();
        return;
    }
    TFrmEntradaDAV::TeclaDaJanela(key, shift);
}

// The null test covers a call that comes before the join panel has been created.
void TFrmDavOrcamento::AbrePaineis(bool cabecalho, bool itens) {
    TFrmEntradaDAV::AbrePaineis(cabecalho, itens);
    if (PanelJuntarOrcamento) PanelJuntarOrcamento->SetEnabled(itens);
}

// Serves the product code alone; the header's codes get the key earlier, in TeclaDaJanela.
void TFrmDavOrcamento::Consulta() {
    if (EdtCodPro->Focused()) ConsultaProduto(3);
}

// Used at creation and after a budget is closed. orcamento_ is cleared before BuscaItens, so the
// grid and totals are read from an empty budget, and the header panel is opened before the
// customer takes the focus.
void TFrmDavOrcamento::LimpaNovoOrcamento() {
    dm_.TabelaPrecoPrazo = 0;
    novoCabecalho_ = true;
    cTotalOrcamento = Currency();
    aberta_ = false;
    orcamento_.Limpa();
    tipoVenda_ = 0;
    itens_.clear();
    Limpa({EdtCodcli, EdtNomecli, EdtCodVend, EdtNomeVend, EdtCodTPV, EdtNomeTPV, EdtCod, EdtSequencia, EdtSeqOrcamento});
    LimpaItens();
    BuscaItens();
    BotaoGravar->SetEnabled(true);
    BotaoAlterar->SetEnabled(false);
    AbrePaineis(true, false);
    EdtData->SetText(sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
    EdtCodcli->SetFocus();
}

void TFrmDavOrcamento::LimpaItens() {
    Limpa({EdtCodPro, EdtNomePro, EdtValorUnit, EdtDescPerc, EdtDescVr, EdtTotalProd, EdtTotalBR});
    // A new line starts at a quantity of one, so a product code alone is enough for a common sale
    // line.
    EdtQuant->SetText(TextoQuantidade(Currency(1)));
    produto_ = {};
    // Without this reset the next line saved would overwrite the one last taken from the grid
    // instead of being added.
    editando_ = 0;
}

// Runs once the sale type was found. The first code still missing gets the focus; with both there,
// the header is saved.
void TFrmDavOrcamento::EdtCodTPVExit() {
    if (util::Trim(EdtCodcli->Text()).empty()) EdtCodcli->SetFocus();
    else if (util::Trim(EdtCodVend->Text()).empty()) EdtCodVend->SetFocus();
    else BtnGravarClick();
}

bool TFrmDavOrcamento::BtnGravarClick() {
    // Going on from here would call Abre again and insert a second budget. BtnAlterarClick lowers
    // novoCabecalho_, which lets a change through.
    if (aberta_ && novoCabecalho_) return true;  // saved and not reopened for a change
    // Clears what an earlier check left, so that an error told below belongs to this save.
    erroLeitura_.clear();
    gravando_ = true;
    // The first code refused ends the chain, so the user gets the messages of one field at a time.
    const bool conferido = campoCli_->Verifica() && campoVend_->Verifica() && campoTpv_->Verifica();
    gravando_ = false;
    if (!conferido) return false;
    const int cli = dav_campos::Codigo(EdtCodcli), vend = dav_campos::Codigo(EdtCodVend),
              tpv = dav_campos::Codigo(EdtCodTPV);
    std::string erro;
    if (novoCabecalho_) {
        try {
            orcamento_.Abre(cli, vend, tpv, sys::Date());
        } catch (const std::exception& e) {
            // Clears what a failed insert may have left, so that the Codigo test below finds no
            // budget open and the next try inserts again.
            orcamento_.Limpa();
            erro = "Erro ao Gravar o Orçamento\r" + std::string(e.what());
        }
    } else {
        // A refusal comes back as text. The budget keeps its code, so it stays open with its
        // former header.
        erro = orcamento_.AlteraCabecalho(cli, vend, tpv);
    }
    // A budget whose header was saved stays open: it is left only through F5.
    aberta_ = orcamento_.Codigo() != 0;
    if (erro.empty()) {
        // Taken only after a successful save: lines are priced by the sale type recorded, not by
        // one typed and refused.
        tipoVenda_ = tpv;
        EdtCod->SetText(std::to_string(orcamento_.Codigo()));
        EdtSequencia->SetText(paf::NumeroDAVOrcamento(orcamento_.Sequencia()));
        AbrePaineis(false, true);
        BotaoGravar->SetEnabled(false);
        BotaoAlterar->SetEnabled(true);
        LimpaItens();
        EdtCodPro->SetFocus();
    } else {
        common::MensagemDialogo(erro, "DAV [Orçamento]", "ERRO");
        // The lines stay shut until the header is saved, also when the refused save was a change
        // to an open budget.
        AbrePaineis(true, false);
    }
    BuscaItens();
    return erro.empty();
}

void TFrmDavOrcamento::BtnAlterarClick() {
    if (!aberta_) return;
    // Stays false until LimpaNovoOrcamento, so every later header save of this budget is an
    // update.
    novoCabecalho_ = false;
    BotaoGravar->SetEnabled(true);
    BotaoAlterar->SetEnabled(false);
    // Both panels are open during a change: lines can still be entered, priced by the sale type
    // saved before.
    AbrePaineis(true, true);
    EdtCodcli->SetFocus();
}

bool TFrmDavOrcamento::EdtCodProExit() {
    // An empty result means found, with produto_ filled in. Otherwise the focus returns to the
    // code, and false stops a GravaItem that called this.
    const std::string erro = paf::ProdutoOrcamento(dm_, EdtCodPro->Text(), tipoVenda_, produto_);
    if (!erro.empty()) {
        Aviso(erro);
        EdtNomePro->SetText("");
        EdtCodPro->SetFocus();
        return false;
    }
    EdtCodPro->SetText(std::to_string(produto_.CodPro));  // a barcode becomes the product's code
    EdtNomePro->SetText(produto_.Nome);
    EdtValorUnit->SetText(dav_campos::Dinheiro(produto_.Valor));
    CalculaLinha();
    return true;
}

// Dots are thousands separators and are dropped: "1.250" reads as 1250. Empty text is zero and
// still returns true, so callers that need a quantity must test for zero themselves; on false, q
// is not to be used.
bool TFrmDavOrcamento::Quantidade(Currency& q) const {
    std::string t = util::Trim(EdtQuant->Text());
    t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
    if (t.empty()) q = Currency();
    else if (!Currency::TryFromString(t, q)) return false;
    q = q.RoundTo(casasQuant_);
    return true;
}

std::string TFrmDavOrcamento::TextoQuantidade(Currency q) const {
    return sys::FormatCurr(casasQuant_ == 2 ? ",0.00" : ",0.000", q);
}

// For display only: 2.5 at 4.00 shows 10.00, and a discount of 1.00 leaves 9.00. GravaItem works
// from the quantity, price and discount, never from these two totals.
void TFrmDavOrcamento::CalculaLinha() {
    Currency q;
    if (!Quantidade(q)) q = Currency();
    const Currency bruto = (q * dav_campos::Valor(EdtValorUnit)).RoundHalfEven(4);
    EdtTotalBR->SetText(dav_campos::Dinheiro(bruto));
    EdtTotalProd->SetText(dav_campos::Dinheiro(bruto - dav_campos::Valor(EdtDescVr)));
}

bool TFrmDavOrcamento::GravaItem() {
    if (!aberta_) return false;
    // A code typed and not looked up yet is looked up now.
    if (produto_.CodPro == 0 || util::Trim(EdtCodPro->Text()) != std::to_string(produto_.CodPro))
        if (!EdtCodProExit()) return false;
    // Tells text that is no number from a true zero, so a mistyped discount is refused instead of
    // being saved as some amount. Empty text is a valid zero.
    const auto numero = [](const common::TEdit* e, Currency& v) {
        std::string t = util::Trim(e->Text());
        t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
        return t.empty() ? (v = Currency(), true) : Currency::TryFromString(t, v);
    };
    Currency quant, desconto, perc;
    if (!Quantidade(quant) || quant < Currency()) {
        Aviso("Quantidade inválida");
        EdtQuant->SetFocus();
        return false;
    }
    // Also reached by an amount too small for the register: 0.0004 is zero once taken to two or
    // three decimals.
    if (quant == Currency()) {
        Aviso("Digite a Quantidade");
        EdtQuant->SetFocus();
        return false;
    }
    // The price is read from the edit, where the product look-up or the line taken from the grid
    // put it.
    const Currency valor = dav_campos::Valor(EdtValorUnit);
    if (valor == Currency()) {
        Aviso("Digite o Valor Unitário");
        EdtValorUnit->SetFocus();
        return false;
    }
    if (!numero(EdtDescVr, desconto) || !numero(EdtDescPerc, perc)) {
        Aviso("Desconto inválido");
        return false;
    }
    // A discount in money wins over the percentage, which counts only while the money is blank: 2
    // at 50.00 with 10% gives 10.00. This covers a save made before the percentage's exit handler
    // filled the money in.
    if (util::Trim(EdtDescVr->Text()).empty() && perc > Currency())
        desconto = (quant * valor * perc / Currency(100)).RoundHalfEven(4);
    // No line below zero, none raised by a negative discount.
    if (desconto < Currency() || desconto > (quant * valor).RoundHalfEven(2)) {
        // The ceiling is the gross in cents: 3 at 3.335 is 10.005, rounded half to even to 10.00,
        // so 10.00 passes and 10.01 does not. A discount equal to the gross is accepted and leaves
        // the line at zero.
        Aviso("Desconto inválido");
        return false;
    }
    std::string erro;
    try {
        // editando_ holds the order number of a line being changed; zero adds a new one.
        // AlteraItem returns its refusal as text, while InsereItem can only fail by throwing, so
        // both end up in erro.
        if (editando_)
            erro = orcamento_.AlteraItem(editando_, produto_.CodPro, quant, valor, desconto, produto_.Promocao);
        else
            orcamento_.InsereItem(produto_.CodPro, quant, valor, desconto, produto_.Promocao);
    } catch (const std::exception&) {
        erro = "Erro ao Gravar o Item";
    }
    // Saved or not, the edits are cleared for the next line.
    return ItemGravado(erro, {}, EdtCodPro);
}

void TFrmDavOrcamento::LinhaEscolhida(int r) {
    // r counts from zero and indexes itens_, which has the grid's order. A cancelled line is not
    // opened for editing.
    if (!aberta_ || r < 0 || r >= static_cast<int>(itens_.size())) return;
    const paf::TItemOrcamento& i = itens_[static_cast<std::size_t>(r)];
    if (i.Cancelado) return;
    editando_ = i.Ordem;
    // The line keeps its own price and promotion mark.
    produto_ = {i.CodPro, i.Nome, i.Valor, i.Promocao};
    EdtCodPro->SetText(std::to_string(i.CodPro));
    EdtNomePro->SetText(i.Nome);
    EdtQuant->SetText(TextoQuantidade(i.Quantidade));
    EdtValorUnit->SetText(dav_campos::Dinheiro(i.Valor));
    // The line brings back its discount in money only; a percentage left from another line would
    // recalculate it on exit.
    EdtDescPerc->SetText("");
    EdtDescVr->SetText(dav_campos::Dinheiro(i.Desconto));
    CalculaLinha();
    EdtQuant->SetFocus();
}

bool TFrmDavOrcamento::CancelaItem() {
    const int r = LinhaAtual();
    if (!aberta_ || r < 0 || r >= static_cast<int>(itens_.size())) return false;
    // A copy, because reading the lines again replaces itens_ and would leave a reference
    // dangling.
    const paf::TItemOrcamento item = itens_[static_cast<std::size_t>(r)];
    int validos = 0;
    for (const auto& i : itens_) validos += i.Cancelado ? 0 : 1;
    // Counts lines not cancelled: of three with two cancelled, one is valid, so the request is
    // refused before any question and the grid is read again.
    if (validos < 2) {
        Aviso(paf::kUltimaLinhaOrcamento);
        BuscaItens();
        return false;
    }
    if (!common::MensagemDialogo("Confirma o Cancelamento do Item?", "Atenção", "PERGUNTA")) return false;
    const std::string erro = orcamento_.CancelaItem(item.Ordem);
    if (!erro.empty()) Aviso(erro);
    return ReleLinhas(erro);
}

bool TFrmDavOrcamento::BtnOKClick() {
    // Each failure fills erro, and Junta is reached only with a number that could be read. On
    // error the panel stays open with the text, ready to be corrected.
    const std::string numero = util::Trim(EdtSeqOrcamento->Text());
    std::int64_t sequencia = 0;
    std::string erro;
    if (numero.empty()) erro = "Digite o Número do Orçamento";
    else if (!sys::TryStrToInt64(numero, sequencia)) erro = "Verifique o Número do Orçamento";
    else erro = orcamento_.Junta(sequencia);
    if (!erro.empty()) {
        Aviso(erro);
        EdtSeqOrcamento->SetFocus();
        return false;
    }
    BuscaItens();
    // The focus leaves the panel before it is hidden, so it is not left on a control out of sight.
    EdtCodPro->SetFocus();
    PanelJuntarOrcamento->SetVisible(false);
    return true;
}

bool TFrmDavOrcamento::BtnFecharClick() {
    // Goes by the total ItensLidos last summed. A budget whose lines are all discounted to zero is
    // refused like an empty one.
    if (!aberta_ || cTotalOrcamento <= Currency()) {
        Aviso("Orçamento sem itens");
        return false;
    }
    try {
        // When closing throws, the method returns before the form is cleared, so the budget stays
        // on screen and can be closed again.
        orcamento_.Fecha(ecf_);
    } catch (const std::exception& e) {
        Aviso(e.what());
        return false;
    }
    // The virtual printer prints no paper: the budget is shown as it printed, as the readings are.
    if (ecf_ && !ecf_->SemImpressora() && ecf_->ImpressoraVirtual() && !ecf_->RelatorioGerencial.empty()) {
        std::string texto;
        for (const std::string& l : ecf_->RelatorioGerencial) texto += l + "\r\n";
        TFrmDocumentoLeitura f(nullptr, "DAV Orçamento", texto);
        f.ShowModal();
    }
    LimpaNovoOrcamento();
    return true;
}

std::vector<std::vector<std::string>> TFrmDavOrcamento::LinhasDeTexto() {
    // itens_ is refreshed together with the rows, in the same order; ItensLidos, LinhaEscolhida
    // and CancelaItem rely on this when they use a row as an index.
    itens_ = orcamento_.Linhas();
    std::vector<std::vector<std::string>> linhas;
    for (const auto& i : itens_)
        linhas.push_back({std::to_string(i.Ordem), std::to_string(i.CodPro), i.Nome,
                          sys::FormatCurr(",0.000", i.Quantidade), i.Unidade, dav_campos::Dinheiro(i.Valor),
                          dav_campos::Dinheiro(i.Total()), dav_campos::Dinheiro(i.Desconto)});
    return linhas;
}

void TFrmDavOrcamento::ItensLidos() {
    Currency bruto, desconto;
    for (std::size_t r = 0; r < itens_.size(); ++r) {
        const auto& i = itens_[r];
        // Grid row 0 is the title, hence the + 1. Valid lines are given no colour explicitly, so
        // red from an earlier read does not stay on a row that now holds another line.
        GradeLinhas->SetRowColor(static_cast<int>(r) + 1,
                                 i.Cancelado ? std::optional<ui::TColor>(ui::clRed) : std::nullopt);
        // Cancelled lines stay visible but do not count: 2 at 10.00 less 1.00, plus a cancelled
        // 5.50, gives 20.00 gross, 1.00 discount and 19.00 net.
        if (i.Cancelado) continue;
        bruto += (i.Quantidade * i.Valor).RoundHalfEven(4);
        desconto += i.Desconto;
    }
    cTotalOrcamento = bruto - desconto;
    EdtTotalBruto->SetCaption(dav_campos::Dinheiro(bruto));
    EdtTotalDesc->SetCaption(dav_campos::Dinheiro(desconto));
    EdtTotalLiq->SetCaption(dav_campos::Dinheiro(cTotalOrcamento));
}

// The position of the chosen search type goes to ConsultaOrcamentos as a number, so the order of
// the three captions is part of the query. The column list must likewise match the cells built in
// BtnOkClick.
TFrmConsOrcamento::TFrmConsOrcamento(ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf)
    : TFrmConsDAV(owner, dm, "FrmConsOrcamento", "Consulta de Orçamento", 480,
                  {"CÓDIGO", "DATA", "ORÇAMENTO EM ABERTO"},
                  {{"", "SEQUÊNCIA", 100}, {"", "STATUS", 80}, {"", "DATA", 80}, {"", "TOTAL", 80},
                   {"", "CLIENTE", 150}, {"", "TIPO VENDA", 90}, {"", "VENDEDOR", 90}, {"", "COO VENDA", 70}}),
      ecf_(ecf) {
    BotaoSair = Botao("BtnSair", "&Sair", 662, 24, 90, [this] { Close(); });
    // A double click on the list prints nothing: "Imprimir DAV" is the choice.
    Grade = CriaGradeDeTexto(this, {12, 72, 736, 330});
    Grade->OnDblClick = nullptr;
    Button1 = Botao("Button1", "Imprimir DAV", 12, 412, 150, [this] { Button1Click(); });
    auto* sb = dav_campos::Novo<ui::StatusBar>(this, this, "StatusBar1", 0, 456, 760, 24);
    sb->SetSimpleText("ESC p/Sair   [F10] Menu Fiscal");
    Conclui();
}

void TFrmConsOrcamento::ComboConsChange() {
    MudaTipoConsulta("Código do Orçamento");
}

void TFrmConsOrcamento::BtnOkClick() {
    std::int64_t seq = 0;
    if (!Sequencia(seq)) return;
    try {
        linhas_ = paf::ConsultaOrcamentos(dm_, ComboCons->ItemIndex(), seq, EdtDataIni->Date(), EdtDataFin->Date());
    } catch (const std::exception& e) {
        // Emptied so that the grid is cleared below and no row of the previous search can still be
        // picked for printing.
        linhas_.clear();
        common::MensagemDialogo("Erro ao buscar os orçamentos\r" + std::string(e.what()), "Consulta de Orçamento",
                                "ERRO");
    }
    std::vector<std::vector<std::string>> linhas;
    for (const auto& l : linhas_)
        linhas.push_back({paf::NumeroDAVOrcamento(l.Sequencia), paf::TextoStatusOrcamento(l.Status),
                          sys::FormatDateTime("dd/mm/yyyy", l.Data), "R$ " + sys::FormatCurr("0.00", l.Total),
                          l.Cliente, l.TipoVenda, l.Vendedor, l.COOVenda ? std::to_string(l.COOVenda) : ""});
    Mostra(linhas);
}

// Zero stands for no budget: nothing selected, or a row beyond the list.
int TFrmConsOrcamento::CodigoAtual() const {
    const int r = LinhaAtual();
    return r >= 0 && r < static_cast<int>(linhas_.size()) ? linhas_[static_cast<std::size_t>(r)].Codigo : 0;
}

void TFrmConsOrcamento::Button1Click() {
    const int r = LinhaAtual();
    // Only an open budget prints.
    if (r < 0 || r >= static_cast<int>(linhas_.size()) || linhas_[static_cast<std::size_t>(r)].Status != 0) return;
    // Copied before printing, since BtnOkClick replaces linhas_.
    const int codigo = linhas_[static_cast<std::size_t>(r)].Codigo;
    // Without a fiscal printer the A5 report is the only print there is: nothing silently.
    if (dm_.config.ParametroConf1 || !ecf_ || ecf_->SemImpressora()) {
        try {
            // After a print the search runs again to show the budget's new status. Here a failure
            // refreshes the list too; on the fiscal path below it does not.
            if (ImprimeDAVNaoFiscal(dm_, codigo)) BtnOkClick();
        } catch (const std::exception& e) {
            common::MensagemDialogo(e.what(), "Consulta de Orçamento", "ERRO");
            BtnOkClick();
        }
        return;
    }
    try {
        // ecf_ cannot be null here: the branch above takes that case and returns.
        if (paf::ImprimeDAVFiscal(dm_, *ecf_, codigo)) BtnOkClick();
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "Consulta de Orçamento", "ERRO");
    }
}

}  // namespace pos
