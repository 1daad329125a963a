/*
 * Runs four stock report forms: a constant definition lays out each one's controls, the
 * constructor wires events and starting values and closes with Termina on that same definition,
 * and Executa turns the controls into a run. Three forms fill an options struct, let a MontaRel
 * function build the query and pass the result to Roda. The stock form instead fills a filter and
 * calls reports::ExecutaRelatorio with a callback that opens q_. Whatever the template needs
 * beyond the rows travels in the prepara callback, which captures copies taken from the controls
 * beforehand.
 */
#include "backoffice/stock/rel_estoque_forms.h"

#include "backoffice/stock/relatorios_comum.h"

namespace backoffice::stock {

using namespace relatorio;

namespace {

// PanelSecao and PanelSetor have the same bounds, so RDGSecaoSetorFabClick has to keep exactly one
// of them visible. The control names are the keys by which the form's members find their controls;
// a name changed here must change there too.
const reports::DefinicaoEscolha kEstoque{
    "FrmRelEstoque", 460, 420, "Relatório de Estoque", 376,
    {d::Radio("RDGSecaoSetorFab", "", {"Seção/Grupo/SubGrupo", "Setores de Estoque", "Fabricante"}, 8, 8, 444, 44, 3),
     d::Painel("PanelSecao", 8, 56, 444, 110), d::Caixa("CheckSecao", "Todas as Seções", 4, 2, 200, "PanelSecao"),
     d::Numero("EdtCodSec", 4, 26, 60, "PanelSecao"), d::Texto("EdtNomeSec", 70, 26, 360, "PanelSecao"),
     d::Numero("EdtCodGrupo", 4, 52, 60, "PanelSecao"), d::Texto("EdtNomeGrupo", 70, 52, 360, "PanelSecao"),
     d::Numero("EdtCodSub", 4, 78, 60, "PanelSecao"), d::Texto("EdtNomeSub", 70, 78, 360, "PanelSecao"),
     d::Painel("PanelSetor", 8, 56, 444, 110), d::Caixa("Check", "Todos os Setores", 4, 2, 200, "PanelSetor"),
     d::Codigo("EdtCod", "EdtNome", "", 4, 30, "setor", 2, false, "PanelSetor"),
     d::Radio("Rdg", "Ordem de Impressão", kOrdem, 8, 170, 150, 72),
     d::Radio("Rdg1", "", {"Todos", "Só zerados", "Só negativos", "Só com estoque"}, 166, 170, 286, 72, 2),
     d::Caixa("CheckPrecoVenda", "Incluir Preço Venda", 8, 248),
     d::Caixa("CheckCustoVenda", "Incluir Preço de Custo e Venda", 8, 270, 260),
     d::Caixa("CheckValidade", "Incluir Data Validade", 8, 292),
     d::Codigo("EdtCodLocal", "EdtNomeLocal", "Local do Estoque", 8, 314, "local", 4).ComTodos("CheckLocal"),
     d::Caixa("CheckLocal", "Todos os Locais de Estoque", 240, 292, 212)}};

const reports::DefinicaoEscolha kMargem{"FrmRelMargemLucro", 440, 250, "Relatório de Margem de Lucro", 190,
                                        {d::Radio("RdgOrdem", "Ordem de Impressão", kOrdem, 8, 8, 200, 56, 2),
                                         d::Caixa("Check", "Todas as Seções", 8, 70),
                                         d::Caixa("CheckAgrupar", "Agrupar por Seção", 220, 70),
                                         d::Faixa("GrpSecao", "Seção Inicial/Final", 8, 94, 420, "secao", 6)}};

// ComboClassif is empty here because its entries are read from the database in the constructor.
const reports::DefinicaoEscolha kAbaixoMinimo{
    "FrmRelAbaixoMinimo", 440, 260, "Rel. de Prod. Abaixo do Mínimo", 210,
    {d::Radio("RDG", "Ordem para Impressão", kOrdem, 8, 8, 200, 56, 2), d::Caixa("CheckSecao", "Todas as Seções", 8, 70),
     d::Codigo("EdtCodSec", "EdtNomeSec", "Seção", 8, 92, "secao", 3).ComTodos("CheckSecao"),
     d::Grupo("GrpClassif", "Classificação do Produto", 8, 148, 420, 52),
     d::Combo("ComboClassif", {}, 8, 20, 300, "GrpClassif")}};

const reports::DefinicaoEscolha kCusto{"FrmRelCusto", 440, 230, "Relatório de Custo/Custo Médio dos Produtos", 166,
                                       {d::Rotulo("Imprimir por", 8, 8, 120),
                                        d::Combo("ComboTipo", {"TODOS", "FABRICANTE", "SEÇÃO"}, 8, 26, 160),
                                        d::Radio("rdg", "Ordem para Impressão", kOrdem, 220, 8, 208, 56, 2),
                                        d::Faixa("GB", "", 8, 70, 420, "fabricante", 6)}};

}  // namespace

// ---- Stock report

TFrmRelEstoque::TFrmRelEstoque(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), false, kEstoque) {
    auto sec = DefSecao(14);
    sec.semVerificar = SemVerificar({}, EdtCodSec);  // always looked up when not empty
    sec.vazioSemMensagem = false;
    EdtNomeSec->SetCharCase(ui::CharCase::UpperCase);
    campoSecao_ = std::make_unique<common::CampoCodigo>(*EdtCodSec, *EdtNomeSec, std::move(sec));
    // The group and subgroup of the typed section; leaving them checks the codes they need first.
    campoGrupo_ = std::make_unique<common::CampoCodigo>(*EdtCodGrupo, *EdtNomeGrupo, DefGrupoDaSecao(*EdtCodSec, 4));
    auto sub = DefSubGrupoDaSecao(*EdtCodSec, *EdtCodGrupo, "Sub-Grupo não Cadastrado");
    sub.limpaCodigo = true;
    campoSub_ = std::make_unique<common::CampoCodigo>(*EdtCodSub, *EdtNomeSub, std::move(sub));
    // No check is made while the form closes or when the focus went to the exit button, otherwise
    // an incomplete code would hold the user in the form.
    EdtCodGrupo->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !Fechando()) EdtCodGrupoExit();
    };
    EdtCodSub->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !Fechando()) EdtCodSubExit();
    };
    // The two price options exclude each other, since a run uses a single template; both may be
    // off. The handlers cannot chase each other, because an unticked box does nothing in its own
    // handler.
    CheckPrecoVenda->OnClick = [this](ui::Component&) {
        if (CheckPrecoVenda->Checked()) CheckCustoVenda->SetChecked(false);
    };
    CheckCustoVenda->OnClick = [this](ui::Component&) {
        if (CheckCustoVenda->Checked()) CheckPrecoVenda->SetChecked(false);
    };
    // The codes are cleared in both directions, so ticking and unticking the box loses what was
    // typed. The fields are enabled before the focus is tried, as a disabled field could not take
    // it.
    CheckSecao->OnClick = [this](ui::Component&) {
        LimpaGBSecao();
        DesabilitaSecao(!CheckSecao->Checked());
        if (!CheckSecao->Checked() && EdtCodSec->CanFocus()) EdtCodSec->SetFocus();
    };
    Check->OnClick = [this](ui::Component&) {
        Setor.cod->SetText("");
        Setor.nome->SetText("");
        for (ui::Control* c : std::initializer_list<ui::Control*>{Setor.cod, Setor.btn}) c->SetEnabled(!Check->Checked());
        if (!Check->Checked() && Setor.cod->CanFocus()) Setor.cod->SetFocus();
    };
    RDGSecaoSetorFab->OnClick = [this](ui::Component&) { RDGSecaoSetorFabClick(); };
    // The form starts with everything selected. The code fields are disabled explicitly below, so
    // the starting state does not depend on SetChecked raising a click.
    CheckSecao->SetChecked(true);
    Check->SetChecked(true);
    CheckLocal->SetChecked(true);
    Local.grupo->SetEnabled(false);
    DesabilitaSecao(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{Setor.cod, Setor.btn}) c->SetEnabled(false);
    // Called once by hand so that the overlapping panels are already sorted out before the first
    // click.
    RDGSecaoSetorFabClick();
    Termina(kEstoque);
}

void TFrmRelEstoque::LimpaGBSecao() {
    for (auto* e : {EdtCodSec, EdtCodGrupo, EdtCodSub}) e->SetText("");
    for (auto* e : {EdtNomeSec, EdtNomeGrupo, EdtNomeSub}) e->SetText("");
}

// The argument is the new enabled state: true opens the six fields and false closes them, which is
// why the click handler passes the negated box.
void TFrmRelEstoque::DesabilitaSecao(bool habilita) {
    for (auto* e : {EdtCodSec, EdtCodGrupo, EdtCodSub}) e->SetEnabled(habilita);
    for (auto* e : {EdtNomeSec, EdtNomeGrupo, EdtNomeSub}) e->SetEnabled(habilita);
}

// Choices 1 and 2 share PanelSetor and the same code controls; only the binding changes, to the
// stock sector or to the manufacturer. Choice 0 also receives the sector binding, but its panel is
// hidden then.
void TFrmRelEstoque::RDGSecaoSetorFabClick() {
    const int i = RDGSecaoSetorFab->ItemIndex();
    PanelSecao->SetVisible(i == 0);
    PanelSetor->SetVisible(i != 0);
    Religa(Setor, i == 2 ? DefFabricante(11) : DefSetorEstoque(2), {BtnSair, Check});
}

namespace {

// Leaving a group (or subgroup) code: an empty one clears its name; one typed
// before a code it hangs under goes back there (emptied when `limpa`).
bool SaiDoNivel(common::TAlignedit& cod, common::TEdit& nome,
                std::initializer_list<std::pair<common::TAlignedit*, bool>> pais, common::CampoCodigo& campo) {
    // An empty code is a valid answer meaning no restriction at this level, so it passes without a
    // lookup.
    if (Trim(cod.Text()).empty()) {
        nome.SetText("");
        return true;
    }
    // The parents are listed from the top down, so the focus goes to the highest one missing. For
    // a subgroup with neither section nor group, the section gets the focus and the typed subgroup
    // stays; with a section but no group, the subgroup is emptied and the group gets the focus.
    for (auto [pai, limpa] : pais) {
        if (!Trim(pai->Text()).empty()) continue;
        if (limpa) cod.SetText("");
        if (pai->CanFocus()) pai->SetFocus();
        return false;
    }
    // Reached only when each parent has a code, which the lookup of this level depends on.
    return campo.Verifica();
}

}  // namespace

bool TFrmRelEstoque::EdtCodGrupoExit() { return SaiDoNivel(*EdtCodGrupo, *EdtNomeGrupo, {{EdtCodSec, true}}, *campoGrupo_); }

bool TFrmRelEstoque::EdtCodSubExit() {
    return SaiDoNivel(*EdtCodSub, *EdtNomeSub, {{EdtCodSec, false}, {EdtCodGrupo, true}}, *campoSub_);
}

void TFrmRelEstoque::Executa(reports::SaidaRelatorio saida) {
    if (!common::Acesso(kFuncaoRelEstoque, "I")) return common::MostraSemPermissao();
    using F = FiltroRelEstoque;
    F f;
    const int por = RDGSecaoSetorFab->ItemIndex();
    f.por = por == 1 ? F::Por::Setor : (por == 2 ? F::Por::Fabricante : F::Por::Secao);
    // Each panel has its own "all" box, and only the one belonging to the current choice counts.
    f.todos = por == 0 ? CheckSecao->Checked() : Check->Checked();
    f.secao = CodigoOuZero(*EdtCodSec);
    f.grupo = CodigoOuZero(*EdtCodGrupo);
    f.subGrupo = CodigoOuZero(*EdtCodSub);
    f.codigo = CodigoOuZero(*Setor.cod);
    f.local = CheckLocal->Checked() ? 0 : CodigoOuZero(*Local.cod);
    f.sinal = static_cast<F::Sinal>(std::max(0, Rdg1->ItemIndex()));
    f.porNome = Rdg->ItemIndex() == 1;

    std::string titulo;
    if (por == 0) {
        // The title uses the names shown in the fields. Section BEBIDAS with a group named SUCOS
        // and no subgroup gives "Seção: BEBIDAS / SUCOS"; a code of 0 adds nothing.
        titulo = f.todos || Trim(EdtNomeSec->Text()).empty() ? "Seção: Todas" : "Seção: " + Trim(EdtNomeSec->Text());
        if (!f.todos && f.grupo) titulo += " / " + Trim(EdtNomeGrupo->Text());
        if (!f.todos && f.subGrupo) titulo += " / " + Trim(EdtNomeSub->Text());
    } else {
        const std::string rotulo = por == 1 ? "Setor de Estoque: " : "Fabricante: ";
        titulo = rotulo + (f.todos || !f.codigo ? "Todos" : Trim(Setor.nome->Text()));
    }
    const std::string local =
        f.local ? "Local de Estoque: " + Trim(Local.nome->Text()) : std::string("Local de Estoque: Todos");
    ExecucaoRelatorio e;
    // The cost layout is tested first, then the sale price layout; with neither box ticked the
    // plain one is used.
    e.modelo = CheckCustoVenda->Checked() ? "RelEstoqueCustoVenda.rpt"
                                          : (CheckPrecoVenda->Checked() ? "RelEstoquePrecoVenda.rpt" : "RelEstoque.rpt");
    const bool validade = CheckValidade->Checked();
    e.prepara = [titulo, local, validade](rpt::Report& r) {
        r.setVariable("LOCAL", local);
        r.setVariable("FILTRO", titulo);
        r.setVariable("VALIDADE", validade ? 1 : 0);
    };
    reports::ExecutaRelatorio(
        Contexto(), q_, [f](db::Query& q) { AbreRelatorioEstoque(q, f); }, e, saida);
}

// ---- Profit margin

TFrmRelMargemLucro::TFrmRelMargemLucro(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), false, kMargem) {
    DefineTeclas(reports::TeclaEsc::Fecha, reports::TeclaEnter::Nenhuma);
    Check->OnClick = [this](ui::Component&) { CheckClick(); };
    // The handler already in OnShow is copied into the capture before the assignment replaces it,
    // and it runs first; without that copy its work would be lost. Each showing then returns to
    // name order and all sections.
    OnShow = [this, show = OnShow](ui::Component& c) {
        if (show) show(c);
        RdgOrdem->SetItemIndex(1);
        Check->SetChecked(true);
        CheckClick();
    };
    Check->SetChecked(true);
    CheckClick();
    // A run leaves q_ open because Executa sets manterAberta, so the form closes it here, before
    // the earlier handler runs.
    OnClose = [this, fecha = OnClose](ui::Component& c, ui::CloseAction& a) {
        q_.Close();
        if (fecha) fecha(c, a);
    };
    Termina(kMargem);
}

// Runs on each click and also by hand, so it sets the whole state from the box alone. With all
// sections, grouping starts off and is the user's choice; with a range it is on and locked. A
// range typed earlier is cleared either way.
void TFrmRelMargemLucro::CheckClick() {
    const bool todas = Check->Checked();
    LimpaFaixa(Ini, Fin);
    GrpSecao->SetEnabled(!todas);
    // A range is always grouped by section.
    CheckAgrupar->SetChecked(!todas);
    CheckAgrupar->SetEnabled(todas);
    if (!todas && Ini.cod->CanFocus()) Ini.cod->SetFocus();
}

void TFrmRelMargemLucro::Executa(reports::SaidaRelatorio saida) {
    OpcoesMargemLucro o;
    o.codEmp = codEmp_;
    o.todas = Check->Checked();
    if (!o.todas) {
        o.secaoIni = reports::CodigoDoCampo(*Ini.cod);
        o.secaoFin = reports::CodigoDoCampo(*Fin.cod);
    }
    o.agrupar = CheckAgrupar->Checked();
    o.porNome = RdgOrdem->ItemIndex() == 1;
    ExecucaoRelatorio e;
    e.manterAberta = true;
    // The section band is hidden when no grouping is wanted; a template without that band is left
    // as it is.
    e.prepara = [agrupar = o.agrupar](rpt::Report& r) {
        if (auto* b = r.findBand("Secao")) b->visible = agrupar;
    };
    Roda(MontaRelMargemLucro(o), e, saida);
}

// ---- Below minimum

TFrmRelAbaixoMinimo::TFrmRelAbaixoMinimo(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), false, kAbaixoMinimo) {
    DefineTeclas(reports::TeclaEsc::Fecha, reports::TeclaEnter::Nenhuma);
    CheckEmp->SetVisible(true);
    CheckEmp->SetBounds(220, 70, 200, 20);
    // The first entry and its code 0 are added together, and the loop does the same for each type,
    // because Executa uses the combo's index to read tipos_.
    ComboClassif->Items().Add("[00] TODOS");
    tipos_.push_back(0);
    try {
        for (const auto& t : TiposProduto(db_, true)) {
            tipos_.push_back(t.codigo);
            // The code is padded with zeros on the left to two places, in line with the fixed
            // first entry: 7 becomes "[07] " and the description.
            std::string entrada(1, '[');
            entrada += common::CompletaEsquerda(t.codigoTexto, "2", "0");
            entrada += "] " + Trim(t.descricao);
            ComboClassif->Items().Add(entrada);
        }
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar a classificação do produto");
    }
    ComboClassif->SetItemIndex(0);
    CheckSecao->SetChecked(true);
    Termina(kAbaixoMinimo);
}

void TFrmRelAbaixoMinimo::Executa(reports::SaidaRelatorio saida) {
    OpcoesAbaixoMinimo o;
    if (!CheckSecao->Checked()) o.secao = reports::CodigoDoCampo(*Secao.cod);
    const int i = ComboClassif->ItemIndex();
    // Index 0 (all) and -1 (nothing selected) both leave the filter unset; index 3 reads the code
    // in tipos_[3].
    if (i > 0) o.tipoProduto = tipos_[static_cast<size_t>(i)];
    o.todasEmpresas = CheckEmp->Checked();
    o.codEmp = codEmp_;
    o.codUsu = Contexto().codUsu;
    o.porNome = RDG->ItemIndex() == 1;
    const std::string secao = CheckSecao->Checked() ? "Seção: Todas" : "Seção: " + Trim(Secao.nome->Text());
    // The index is tested first because -1 is not a valid position in the list.
    const std::string classif = "Classificação: " + (i >= 0 ? ComboClassif->Items()[i] : std::string());
    ExecucaoRelatorio e;
    e.prepara = [secao, classif](rpt::Report& r) {
        r.setVariable("SECAO", secao);
        r.setVariable("CLASSIF", classif);
    };
    Roda(MontaRelAbaixoMinimo(o), e, saida);
}

// ---- Cost and average cost

TFrmRelCusto::TFrmRelCusto(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), false, kCusto) {
    ComboTipo->OnChange = [this](ui::Component&) { ComboTipoChange(); };
    rdg->SetItemIndex(1);
    ComboTipoChange();
    Termina(kCusto);
}

void TFrmRelCusto::ComboTipoChange() {
    const int k = ComboTipo->ItemIndex();
    LimpaFaixa(Ini, Fin);
    GB->SetEnabled(k > 0);
    if (k == 0) return;
    GB->SetCaption(k == 1 ? "Fabricante Inicial/Final" : "Seção Inicial/Final");
    LigaFaixa(Ini, Fin, k == 1, 6, rdg, {BtnSair});
}

void TFrmRelCusto::Executa(reports::SaidaRelatorio saida) {
    OpcoesCusto o;
    o.codEmp = codEmp_;
    o.por = ComboTipo->ItemIndex();
    o.porNome = rdg->ItemIndex() == 1;
    if (o.por > 0) {
        o.ini = reports::CodigoDoCampo(*Ini.cod);
        o.fin = reports::CodigoDoCampo(*Fin.cod);
    }
    ExecucaoRelatorio e;
    e.prepara = [k = o.por](rpt::Report& r) {
        auto* b = r.findBand("Grupo");
        if (!b) return;
        b->visible = k > 0;
        // The template's own group settings serve the section range. For manufacturers the break
        // condition and the heading are replaced, so the query must return COD_LAB and NOME_LAB.
        if (k == 1) {
            b->condition = "Q.COD_LAB";
            if (auto* t = Texto(r, "QRGrupo")) t->text = "[Q.COD_LAB] - [Q.NOME_LAB]";
        }
    };
    Roda(MontaRelCusto(o), e, saida);
}

}  // namespace backoffice::stock
