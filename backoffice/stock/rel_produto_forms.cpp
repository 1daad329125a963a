/*
 * Builds four report forms from declarative layouts and turns the state of their controls into a
 * report run. Each layout is a constant whose control names must match the strings the header
 * passes to NaPagina and CodigoNaPagina. A constructor gives the layout to the base class,
 * attaches handlers, sets starting choices and calls Termina last. Executa then reads the controls
 * afresh: three forms fill an options struct, let a Monta function turn it into a report and hand
 * that to Roda, while the changed-products form opens its own query through ExecutaRelatorio.
 */
#include "backoffice/stock/rel_produto_forms.h"

#include "backoffice/stock/relatorios_comum.h"

namespace backoffice::stock {

using namespace relatorio;

namespace {

// The order of the RdgTipo items is part of the logic. RdgTipoClick enables GB for index 3
// (Intervalo), GBGrupo for 4 and gbTipo for 5, and Executa passes the raw index on, so inserting
// or moving an item shifts all of these.
const reports::DefinicaoEscolha kListaProdutos{
    "FrmRelProd", 480, 440, "Relatório de Produtos", 402,
    {d::Radio("RdgTipo", "Produtos",
              {"Pesados", "Não Pesados", "Todos", "Intervalo", "Secção/Grupo/Subgrupo", "Tipo de Produto"}, 8, 8, 230,
              160),
     d::Radio("RdgEstoque", "", {"Controla Estoque", "Não Controla Estoque", "Todos"}, 246, 8, 226, 94),
     d::Radio("RdgOrdem", "Ordem de Impressão", kOrdem, 246, 106, 226, 62, 2),
     d::Faixa("GB", "Produto Inicial/Final", 8, 174, 464, "produto", 20),
     d::Grupo("GBGrupo", "Secção/Grupo/Subgrupo", 8, 262, 464, 78),
     d::Rotulo("Secção :", 8, 22, 66, "GBGrupo"), d::Combo("Sec", {}, 76, 20, 150, "GBGrupo"),
     d::Rotulo("Grupo :", 236, 22, 66, "GBGrupo"), d::Combo("Grupo", {}, 304, 20, 150, "GBGrupo"),
     d::Rotulo("Subgrupo :", 8, 50, 66, "GBGrupo"), d::Combo("Subgrupo", {}, 76, 48, 150, "GBGrupo"),
     d::Grupo("gbTipo", " Tipo do Produto ", 8, 344, 464, 50), d::Rotulo("Tipo Produto :", 8, 22, 90, "gbTipo"),
     d::Combo("TipoProduto", {}, 100, 20, 300, "gbTipo")}};

// The box's focus leaves the ICMS group unchecked; an empty group is refused.
const reports::DefinicaoEscolha kGrupoIcms{
    "FrmRelProdGRP", 440, 240, "Relatório de Produtos por Grupo de ICMS", 186,
    {d::Radio("RdgOrdem", "Ordem de Impressão", kOrdem, 8, 8, 200, 56, 2),
     d::Radio("RdgTipo", "Tipo", {kTiposGrupoIcms[0], kTiposGrupoIcms[1], kTiposGrupoIcms[2], kTiposGrupoIcms[3]}, 216,
              8, 216, 76, 2),
     d::Caixa("CheckGrupos", "Todos os Grupos", 8, 98),
     d::Codigo("EdtCod", "EdtNome", "Grupo de ICMS", 8, 120, "grupoIcms", 2)
         .Verificando({"CheckGrupos"}, false)
         .ComTodos("CheckGrupos")}};

// Executa passes the combo positions on as plain indexes, so the item order matters: in ComboTipo
// 0 is the general list, 1 goes by manufacturer and 2 by section. The range starts as a
// manufacturer range and is linked again by ComboTipoChange.
const reports::DefinicaoEscolha kTabelaPreco{
    "FrmRelProduto", 460, 300, "Relatório da Tabela de Preço", 210,
    {d::Rotulo("Impressão por", 8, 8, 150), d::Combo("ComboTipo", {"GERAL", "FABRICANTE", "SEÇÃO"}, 8, 26, 140),
     d::Rotulo("Ativo/Não Ativo", 156, 8, 150),
     d::Combo("ComboAtivo", {"TODOS", "ATIVOS", "NÃO ATIVOS"}, 156, 26, 140),
     d::Caixa("Check", "Todos os Fabricantes", 304, 28, 150), d::Faixa("GB", "", 8, 56, 444, "fabricante", 4).ComTodos("Check"),
     d::Rotulo("Produtos Pesados", 8, 148, 150),
     d::Combo("ComboPesados", {"Pesados", "Não Pesados", "Todos"}, 8, 166, 140),
     d::Rotulo("Produtos Marcados", 156, 148, 150),
     d::Combo("ComboMarcados", {"Marcados", "Não Marcados", "Todos"}, 156, 166, 140),
     d::Rotulo("Ordem para Impressão", 304, 148, 150),
     d::Combo("ComboOrdem", {"Código", "Nome", "Referência"}, 304, 166, 148)}};

// The header's members EdtDtIni and EdtDtFin are bound to the names EdtDataIni and EdtDataFin used
// here, so a rename has to be made in both places.
const reports::DefinicaoEscolha kAlterados{"FrmRelProdutosAlterados", 400, 150, "Relatório de Produtos Alterados", 100,
                                           {d::Grupo("GrpPeriodoHora", "Período", 8, 8, 384, 80),
                                            d::Mascara("EdtDataIni", "00/00/0000;1;_", 8, 20, 90, "GrpPeriodoHora"),
                                            d::Mascara("EdtHoraIni", "!90:00:00;1;_", 104, 20, 70, "GrpPeriodoHora"),
                                            d::Mascara("EdtDataFin", "00/00/0000;1;_", 8, 48, 90, "GrpPeriodoHora"),
                                            d::Mascara("EdtHoraFin", "!90:00:00;1;_", 104, 48, 70, "GrpPeriodoHora"),
                                            d::Caixa("CheckSecao", "Agrupar por Seção", 200, 40, 180)}};

}  // namespace

// ---- Product list

TFrmRelProd::TFrmRelProd(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), false, kListaProdutos) {
    DefineTeclas(reports::TeclaEsc::Fecha, reports::TeclaEnter::Nenhuma);
    RdgTipo->OnClick = [this](ui::Component&) { RdgTipoClick(); };
    Sec->OnChange = [this](ui::Component&) { SecChange(); };
    Grupo->OnChange = [this](ui::Component&) { GrupoChange(); };
    RdgTipo->SetItemIndex(2);
    RdgEstoque->SetItemIndex(2);
    RdgTipoClick();
    Termina(kListaProdutos);
}

namespace {

// "0 - TODOS" then the entries.
void PreencheTodos(common::TComboBox& c, const std::vector<EntradaCodigo>& entradas) {
    c.Items().Clear();
    c.Items().Add("0 - TODOS");
    Preenche(c, entradas);
    c.SetItemIndex(0);
}

// Text of the selected entry, or an empty string when nothing is selected; the test keeps index -1
// from reaching Items().
std::string Entrada(common::TComboBox& cb) {
    return cb.ItemIndex() >= 0 ? cb.Items()[cb.ItemIndex()] : std::string();
}

}  // namespace

// Links both ends of the range again, tag 20 for EdtCodIni (k = 0) and 21 for EdtCodFin (k = 1).
// `cria` is copied into each definition, so both ends open the same lookup.
void TFrmRelProd::DefineConsultaProduto(std::function<ui::Form*()> cria) {
    for (int k = 0; k < 2; ++k) {
        auto def = DefDaBusca("produto", 20 + k);
        def.criaConsulta = cria;
        Liga(CodigoNaPagina(k ? "EdtCodFin" : "EdtCodIni"), std::move(def), {BtnSair});
    }
}

// Every change of kind empties the range and the three section combos first. Executa reads those
// combos whatever the kind, so entries left from an earlier choice would otherwise reach the
// report options.
void TFrmRelProd::RdgTipoClick() {
    LimpaFaixa(CodigoNaPagina("EdtCodIni"), CodigoNaPagina("EdtCodFin"));
    for (auto* c : {Sec, Grupo, Subgrupo}) c->Items().Clear();
    const int k = RdgTipo->ItemIndex();
    GB->SetEnabled(k == 3);
    // Must come after GB is enabled, since a control inside a disabled group cannot take the
    // focus.
    if (k == 3 && EdtCodIni->CanFocus()) EdtCodIni->SetFocus();
    GBGrupo->SetEnabled(k == 4);
    gbTipo->SetEnabled(k == 5);
    if (k == 4) {
        PreencheTodos(*Sec, Secoes(db_));
        PreencheTodos(*Grupo, {});
        PreencheTodos(*Subgrupo, {});
    } else if (k == 5) {
        TipoProduto->Items().Clear();
        Preenche(*TipoProduto, TiposProduto(db_, false), 4);
        // With no product types the index becomes -1, and Entrada then gives Executa an empty
        // string.
        TipoProduto->SetItemIndex(TipoProduto->Items().Count() ? 0 : -1);
    }
}

void TFrmRelProd::SecChange() {
    if (Sec->ItemIndex() < 0) return;
    const int sec = CodigoDaEntrada(Sec->Items()[Sec->ItemIndex()]);
    if (sec < 0) return;
    PreencheTodos(*Grupo, GruposDaSecao(db_, sec));
    PreencheTodos(*Subgrupo, {});
}

void TFrmRelProd::GrupoChange() {
    if (Grupo->ItemIndex() < 0) return;
    const int grupo = CodigoDaEntrada(Grupo->Items()[Grupo->ItemIndex()]);
    if (grupo < 0) return;
    PreencheTodos(*Subgrupo, SubgruposDoGrupo(db_, grupo));
}

void TFrmRelProd::Executa(reports::SaidaRelatorio saida) {
    OpcoesListaProdutos o;
    o.tipo = RdgTipo->ItemIndex();
    // The codes are read only for the range kind; for the others codIni and codFin keep the
    // defaults of the struct.
    if (o.tipo == 3) {
        o.codIni = reports::CodigoDoCampo(*EdtCodIni);
        o.codFin = reports::CodigoDoCampo(*EdtCodFin);
    }
    o.secao = Entrada(*Sec);
    o.grupo = Entrada(*Grupo);
    o.subGrupo = Entrada(*Subgrupo);
    o.tipoProduto = Entrada(*TipoProduto);
    o.estoque = RdgEstoque->ItemIndex();
    o.porNome = RdgOrdem->ItemIndex() == 1;
    const RelEstoque rel = MontaRelProd(o);
    ExecucaoRelatorio e;
    e.prepara = [rel](rpt::Report& r) { Variaveis(r, rel); };
    Roda(rel, e, saida);
}

// ---- Products by ICMS group

TFrmRelProdGRP::TFrmRelProdGRP(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), false, kGrupoIcms) {
    CheckGrupos->SetChecked(true);
    Grupo.grupo->SetEnabled(false);
    // The init-capture copies the handler already in OnShow before the new one replaces it, so the
    // earlier behaviour still runs first and the focus set here comes last.
    OnShow = [this, show = OnShow](ui::Component& c) {
        if (show) show(c);
        if (BtnVis->CanFocus()) BtnVis->SetFocus();
    };
    Termina(kGrupoIcms);
}

void TFrmRelProdGRP::Executa(reports::SaidaRelatorio saida) {
    OpcoesProdutosGrupoIcms o;
    o.tipo = RdgTipo->ItemIndex();
    o.todos = CheckGrupos->Checked();
    if (!o.todos) o.grupo = reports::CodigoDoCampo(*Grupo.cod);
    o.porNome = RdgOrdem->ItemIndex() == 1;
    const RelEstoque rel = MontaRelProdGRP(o);
    // The heading shows the group's name, while the selection above goes by its code.
    const std::string grupo =
        CheckGrupos->Checked() ? "Grupo de ICMS = TODOS" : "Grupo de ICMS = " + Trim(Grupo.nome->Text());
    ExecucaoRelatorio e;
    e.prepara = [grupo, rel](rpt::Report& r) {
        r.setVariable("GRUPO", grupo);
        Variaveis(r, rel);
    };
    Roda(rel, e, saida);
}

// ---- Price table

TFrmRelProduto::TFrmRelProduto(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), false, kTabelaPreco) {
    ComboTipo->OnChange = [this](ui::Component&) { ComboTipoChange(); };
    // Closes the form's query before passing control to the close handler that was there before.
    OnClose = [this, fecha = OnClose](ui::Component& c, ui::CloseAction& a) {
        q_.Close();
        if (fecha) fecha(c, a);
    };
    ComboOrdem->SetItemIndex(1);
    ComboPesados->SetItemIndex(2);
    ComboMarcados->SetItemIndex(2);
    ComboTipoChange();
    // Opening: the focus on the kind.
    OnShow = [this, antes = OnShow](ui::Component& c) {
        if (antes) antes(c);
        if (ComboTipo->CanFocus()) ComboTipo->SetFocus();
    };
    Termina(kTabelaPreco);
}

// Adapts the one range to the chosen kind. For the general list the check box is hidden, the range
// disabled and nothing linked. Otherwise the captions change and Ini and Fin are linked again,
// because the same two fields hold manufacturer codes for kind 1 and section codes for kind 2;
// clearing them first keeps a code of one from being read as the other.
void TFrmRelProduto::ComboTipoChange() {
    const int k = ComboTipo->ItemIndex();
    LimpaFaixa(Ini, Fin);
    Check->SetVisible(k > 0);
    GB->SetEnabled(k > 0);
    if (k == 0) return;
    Check->SetChecked(false);
    Check->SetCaption(k == 1 ? "Todos os Fabricantes" : "Todos as Seções");
    GB->SetCaption(k == 1 ? "Fabricante Inicial/Final" : "Seção Inicial/Final");
    LigaFaixa(Ini, Fin, k == 1, 4, nullptr, {BtnSair, Check});
}

void TFrmRelProduto::Executa(reports::SaidaRelatorio saida) {
    OpcoesTabelaPreco o;
    o.por = ComboTipo->ItemIndex();
    o.todos = Check->Checked();
    // The range counts only for a list by manufacturer or section without "all" checked; otherwise
    // ini and fin keep their defaults.
    if (o.por > 0 && !o.todos) {
        o.ini = reports::CodigoDoCampo(*Ini.cod);
        o.fin = reports::CodigoDoCampo(*Fin.cod);
    }
    o.ativo = ComboAtivo->ItemIndex();
    o.pesados = ComboPesados->ItemIndex();
    o.marcados = ComboMarcados->ItemIndex();
    o.ordem = ComboOrdem->ItemIndex();
    ExecucaoRelatorio e;
    // Only the list by section repeats its group heading, built from the section code and name in
    // the query.
    if (o.por == 2)
        e.prepara = [](rpt::Report& r) { RepeteCabecalhoGrupo(r, "Secao", "[Q.COD_SEC] - [Q.NOME_SEC]"); };
    Roda(MontaRelProduto(o), e, saida);
}

// ---- Changed products

TFrmRelProdutosAlterados::TFrmRelProdutosAlterados(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), false, kAlterados) {
    // Gives a field its check on exit. The handler refers to the control itself, not to a local,
    // so it stays valid after the constructor returns. Leaving through BtnSair or while the form
    // closes skips the check, so a half-typed value does not hold the user in the form.
    auto valida = [this](common::TMaskEdit& e, bool hora) {
        e.OnExit = [this, &e, hora](ui::Component&) {
            if (BtnSair->Focused() || Fechando()) return;
            sys::TDateTime v;
            const bool ok = hora ? sys::TryStrToTime(Trim(e.Text()), v) : sys::TryStrToDate(e.Text(), v);
            if (ok) return;
            ui::ShowMessage(hora ? "Hora Inválida" : "Data Inválida");
            if (e.CanFocus()) e.SetFocus();
        };
    };
    valida(*EdtDtIni, false);
    valida(*EdtDtFin, false);
    valida(*EdtHoraIni, true);
    valida(*EdtHoraFin, true);
    // The defaults are set on each showing, not once in the constructor, so reopening the form
    // returns to today from 00:00:00 to 23:59:59, ungrouped.
    OnShow = [this, show = OnShow](ui::Component& c) {
        if (show) show(c);
        CheckSecao->SetChecked(false);
        EdtHoraIni->SetText("00:00:00");
        EdtHoraFin->SetText("23:59:59");
        EdtDtIni->SetText(sys::DateToStr(sys::Date()));
        EdtDtFin->SetText(sys::DateToStr(sys::Date()));
        if (EdtDtIni->CanFocus()) EdtDtIni->SetFocus();
    };
    Termina(kAlterados);
}

// Parses all four fields again, because the exit handlers keep no parsed value and do not run for
// a field that was never left. A bad value shows a message and ends before any query is opened.
void TFrmRelProdutosAlterados::Executa(reports::SaidaRelatorio saida) {
    sys::TDateTime di, df, hi, hf;
    if (!sys::TryStrToDate(EdtDtIni->Text(), di) || !sys::TryStrToDate(EdtDtFin->Text(), df)) {
        ui::ShowMessage("Data Inválida");
        return;
    }
    if (!sys::TryStrToTime(Trim(EdtHoraIni->Text()), hi) || !sys::TryStrToTime(Trim(EdtHoraFin->Text()), hf)) {
        ui::ShowMessage("Hora Inválida");
        return;
    }
    const bool porSecao = CheckSecao->Checked();
    ExecucaoRelatorio e;
    e.modelo = "RelProdutosAlterados.rpt";
    e.titulo = "Relatório de Produtos Alterados no Período: " + Trim(EdtDtIni->Text()) + " a " + Trim(EdtDtFin->Text());
    e.prepara = [porSecao](rpt::Report& r) {
        // The section band is shown only when grouping; a model without a band of that name is
        // accepted.
        if (auto* b = r.findBand("Secao")) b->visible = porSecao;
    };
    // Date and time are joined into one instant at each end, so the 10th at 08:00 to the 12th at
    // 17:00 is passed as a single span, not as 08:00 to 17:00 on each day.
    const sys::TDateTime inicio = sys::DateOf(di) + sys::TimeOf(hi), fim = sys::DateOf(df) + sys::TimeOf(hf);
    reports::ExecutaRelatorio(
        Contexto(), q_, [=](db::Query& q) { AbreProdutosAlterados(q, inicio, fim, porSecao); }, e, saida);
}

}  // namespace backoffice::stock
