/*
 * Runs five reports over a period: products sold, turnover, purchase and sale balance, accumulated
 * cost of sales and the ABC curve. Constructors wire the controls of a constant layout and finish
 * with Termina; Executa copies the choices and starts the run. The first three get query and
 * template from a MontaRel function through Roda, while the last two name their template
 * themselves and open q_ in a callback. Where one code field serves two kinds of code, a click
 * handler rebinds it, and that must happen before the code is read.
 */
#include "backoffice/stock/rel_movimento_forms.h"

#include <common/consultas_nota.h>

#include "backoffice/stock/relatorios_comum.h"

namespace backoffice::stock {

using namespace relatorio;

namespace {

const reports::DefinicaoEscolha kProdutosVendidos{
    "FrmRelProdutosVendidos", 440, 330, "Relatório de Produtos Vendidos", 260,
    {d::Radio("RdgTipo", "", {"SEÇÃO", "FABRICANTE"}, 276, 8, 156, 70),
     d::Caixa("CheckTipo", "Todas as Seções", 8, 66), d::Codigo("EdtCod", "EdtNome", "Seção", 8, 88, "secao", 3).ComTodos("CheckTipo"),
     d::Grupo("GrpOperador", "Operador", 8, 146, 420, 76), d::Combo("Operador", {}, 8, 20, 300, "GrpOperador"),
     d::Caixa("todosop", "Todos operadores", 8, 48, 200, "GrpOperador")}};

const reports::DefinicaoEscolha kGiro{"FrmRelGiro", 440, 290, "Relatorio [Giro dos Produtos]", 220,
                                      {d::Caixa("CheckSecao", "Todas as Seções", 8, 66),
                                       d::Faixa("GrpSecao", "Seção Inicial/Final", 8, 88, 420, "secao", 6).ComTodos("CheckSecao"),
                                       d::Radio("Rdg", "Ordem de Impressão", kOrdem, 276, 8, 156, 56, 2)}};

const reports::DefinicaoEscolha kBalanco{
    "FrmRelBal", 440, 260, "Relatório de Balanço de Compra e Venda por Produto", 212,
    {d::Radio("RDG", "", {"SEÇÃO", "FORNECEDOR"}, 276, 8, 156, 70), d::Caixa("Check", "Todas as Seções", 8, 66),
     d::Codigo("EdtCod", "EdtNome", "Seção", 8, 88, "secao", 8).ComTodos("Check"),
     d::Radio("RdgOrdem", "Ordem Impressão", kOrdem, 8, 146, 200, 56, 2)}};

// The control list is empty: the form works with just the period and the company box that the base
// supplies.
const reports::DefinicaoEscolha kCustoAcumulado{"FrmRelVendasCustoAcumulado", 320, 140,
                                                "Relatório Custo Acumulado de Vendas", 96, {}};

// The positions in rdgOrdem, rgLucro and rgCusto are what Executa reads, so reordering the
// captions changes the meaning of a run.
const reports::DefinicaoEscolha kCurvaAbc{
    "FrmRelCurvaABC", 470, 514, "Relatório de Curva ABC", 478,
    {d::Codigo("EdtCodCli", "EdtNomeCli", "Cliente", 8, 66, "cliente", 50),
     d::Codigo("EdtCodProd", "EdtProduto", "Produto", 8, 122, "produto", 104),
     d::Codigo("edtCodSecao", "edtSecao", "Seção", 8, 178, "secaoAbc", 22),
     d::Grupo("GrpGrupo", "Grupo / SubGrupo", 8, 234, 454, 80), d::Numero("edtCodGrupo", 8, 20, 60, "GrpGrupo"),
     d::Texto("edtGrupo", 76, 20, 300, "GrpGrupo"), d::Numero("edtCodSubGrupo", 8, 48, 60, "GrpGrupo"),
     d::Texto("edtSubGrupo", 76, 48, 300, "GrpGrupo"),
     d::Radio("rdgOrdem", "Ordenar por ",
              {"Produto", "Venda Bruta", "Valor Custo", "Lucro Líquido", "Quantidade Venda", "Quantidade Estoque"}, 8,
              318, 454, 74, 3),
     d::Radio("rgLucro", "Analisar ", {"Lucro da Venda", "Lucro do Custo"}, 8, 396, 224, 74),
     d::Radio("rgCusto", "Custo ", {"Último Custo", "Custo da Venda"}, 238, 396, 224, 74)}};

}  // namespace

// ---- Products sold

TFrmRelProdutosVendidos::TFrmRelProdutosVendidos(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), true, kProdutosVendidos) {
    DefineTeclas(reports::TeclaEsc::Fecha, reports::TeclaEnter::Nenhuma);
    CheckEmp->SetBounds(8, 228, 200, 20);
    // Executa passes the chosen text on as it stands, so the "code - name" shape is part of what
    // MontaRelProdutosVendidos receives, not just display.
    for (const auto& u : Operadores(db_))
        Operador->Items().Add(common::CompletaEsquerda(u.codigoTexto, "2", "0") + " - " + u.descricao);
    Operador->SetItemIndex(-1);
    // No selection (-1) means every operator. Unticking the box selects the first user so that the
    // run has one; with an empty list the selection stays at -1 and the run still covers everyone.
    todosop->OnClick = [this](ui::Component&) {
        if (todosop->Checked()) {
            Operador->SetItemIndex(-1);
        } else if (Operador->Items().Count() > 0) {
            Operador->SetItemIndex(0);
            if (Operador->CanFocus()) Operador->SetFocus();
        }
    };
    RdgTipo->OnClick = [this](ui::Component&) { RdgTipoClick(); };
    RdgTipoClick();
    CheckTipo->SetChecked(true);
    todosop->SetChecked(true);
    // The box starts ticked, so the code group starts disabled, whether or not SetChecked raised a
    // click.
    GB.grupo->SetEnabled(false);
    Termina(kProdutosVendidos);
}

// One code group serves sections and manufacturers. The lookup, the group's caption and the text
// of the "all" box change in the same call, so they cannot disagree.
void TFrmRelProdutosVendidos::RdgTipoClick() {
    const bool fab = RdgTipo->ItemIndex() == 1;
    Religa(GB, fab ? DefFabricante(3) : DefSecao(3), {BtnSair, CheckTipo, RdgTipo}, CheckTipo,
           fab ? "Fabricante" : "Seção", fab ? "Todos os Fabricantes" : "Todas as Seções", false);
}

void TFrmRelProdutosVendidos::Executa(reports::SaidaRelatorio saida) {
    // An invalid period ends the run before any option is read.
    if (!PeriodoValido()) return;
    OpcoesProdutosVendidos o;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.porFabricante = RdgTipo->ItemIndex() == 1;
    // With the box ticked the code stays unset, which is different from a code of 0.
    if (!CheckTipo->Checked()) o.codigo = reports::CodigoDoCampo(*GB.cod);
    o.todasEmpresas = CheckEmp->Checked();
    o.codEmp = codEmp_;
    o.codUsu = Contexto().codUsu;
    if (Operador->ItemIndex() >= 0) o.operador = Operador->Items()[Operador->ItemIndex()];
    ExecucaoRelatorio e;
    // The template is used unchanged for sections. For manufacturers the group breaks on COD_LAB
    // and its heading shows that code and name, so the query must return both columns.
    e.prepara = [fab = o.porFabricante](rpt::Report& r) {
        if (!fab) return;
        if (auto* b = r.findBand("Grupo")) b->condition = "Q.COD_LAB";
        if (auto* t = Texto(r, "QRGrupo")) t->text = "[Q.COD_LAB] - [Q.NOME_LAB]";
    };
    Roda(MontaRelProdutosVendidos(o), e, saida);
}

// ---- Turnover

TFrmRelGiro::TFrmRelGiro(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), true, kGiro) {
    DefineTeclas(reports::TeclaEsc::Nenhuma, reports::TeclaEnter::Nenhuma);
    CheckEmp->SetBounds(8, 180, 200, 20);
    CheckSecao->SetChecked(true);
    Termina(kGiro);
}

void TFrmRelGiro::Executa(reports::SaidaRelatorio saida) {
    const bool todas = CheckSecao->Checked();
    OpcoesGiro o;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.codEmp = CheckEmp->Checked() ? 0 : codEmp_;
    o.codUsu = Contexto().codUsu;
    // The range fields are not read while the box is ticked, so codes left in them cannot narrow
    // the report.
    o.secaoIni = todas ? 0 : reports::CodigoDoCampo(*Ini.cod);
    o.secaoFin = todas ? 0 : reports::CodigoDoCampo(*Fin.cod);
    o.porNome = Rdg->ItemIndex() == 1;
    Roda(MontaRelGiro(o), {}, saida);
}

// ---- Purchase and sale balance

TFrmRelBal::TFrmRelBal(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), true, kBalanco) {
    CheckEmp->SetBounds(220, 160, 200, 20);
    RDG->OnClick = [this](ui::Component&) { RDGClick(); };
    RDGClick();  // the section's binding, its lookup's hand-over to "&Visualizar" with it
    RdgOrdem->OnClick = [this](ui::Component&) {
        GB.cod->SetText("");
        GB.nome->SetText("");
    };
    // The earlier OnShow handler is kept in the capture and runs first; then each showing goes
    // back to the "all" choice.
    OnShow = [this, show = OnShow](ui::Component& c) {
        if (show) show(c);
        Check->SetChecked(true);
    };
    Check->SetChecked(true);
    Termina(kBalanco);
}

void TFrmRelBal::RDGClick() {
    const bool fornecedor = RDG->ItemIndex() == 1;
    // The definition is adjusted before the call because Religa takes it by move; a change made to
    // def afterwards would have no effect.
    auto def = fornecedor ? DefFornecedor(19) : DefSecao(8);
    if (fornecedor) def.mensagem = "Fornecedor não cadastrado";
    def.focoAposConsulta = BtnVis;
    Religa(GB, std::move(def), {BtnSair, Check, RDG}, Check,
           fornecedor ? "Fornecedor" : "Seção", fornecedor ? "Todos os Fornecedores" : "Todas as Seções", false);
}

void TFrmRelBal::Executa(reports::SaidaRelatorio saida) {
    OpcoesBalanco o;
    o.porFornecedor = RDG->ItemIndex() == 1;
    o.porNome = RdgOrdem->ItemIndex() == 1;
    o.codEmp = CheckEmp->Checked() ? 0 : codEmp_;
    o.codUsu = Contexto().codUsu;
    o.codigo = Check->Checked() ? 0 : reports::CodigoDoCampo(*GB.cod);
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    // The heading repeats the choice in words, using the name shown beside the code rather than
    // the code itself.
    std::string aux;
    if (o.porFornecedor) aux = Check->Checked() ? "Fornecedor: Todos" : "Fornecedor: " + Trim(GB.nome->Text());
    else aux = Check->Checked() ? "Seção: Todas" : "Seção: " + Trim(GB.nome->Text());
    ExecucaoRelatorio e;
    e.prepara = [aux](rpt::Report& r) { r.setVariable("AUX", aux); };
    Roda(MontaRelBal(o), e, saida);
}

// ---- Accumulated cost of sales

TFrmRelVendasCustoAcumulado::TFrmRelVendasCustoAcumulado(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), true, kCustoAcumulado) {
    CheckEmp->SetBounds(8, 66, 200, 20);
    // The dates are set after the earlier handler has run, so today wins over any period that
    // handler may have put there.
    OnShow = [this, show = OnShow](ui::Component& c) {
        if (show) show(c);
        EdtDataIni->SetDate(sys::Date());
        EdtDataFin->SetDate(sys::Date());
        if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
    };
    Termina(kCustoAcumulado);
}

void TFrmRelVendasCustoAcumulado::Executa(reports::SaidaRelatorio saida) {
    const int emp = CheckEmp->Checked() ? 0 : codEmp_;
    const sys::TDateTime ini = EdtDataIni->Date(), fim = EdtDataFin->Date();
    ExecucaoRelatorio e;
    e.modelo = "RelVendasCustoAcumulado.rpt";
    e.titulo = "Relatório de Vendas / Custo Acumulado";
    // The station's report printer, for the preview's print button.
    e.impressora = sys::TIniFile(sys::FindFileNoCase(sys::ProgramFolder(), "dovuzazodav.ini"))
                       .ReadString("ConfiguracaoLocal", "IMPRESSORA_REL");
    const std::string periodo = "Período: " + sys::FormatDateTime("dd/mm/yyyy", ini) + " a " +
                                sys::FormatDateTime("dd/mm/yyyy", fim);
    e.prepara = [periodo](rpt::Report& r) {
        r.setVariable("PERIODO", periodo);
        auto* b = r.findBand("Detalhe");
        if (!b) return;
        // The lines alternate: the light 3-D colour, then white.
        auto linha = std::make_shared<int>(0);
        b->beforePrint = [linha](rpt::Band& band) {
            const rpt::Color fundo = (*linha)++ % 2 == 0 ? rpt::Color{227, 227, 227, 255} : rpt::Color::white();
            // The colour goes to the text objects only; other kinds of object on the band fail the
            // cast and are skipped.
            for (auto& o : band.objects)
                if (auto* t = dynamic_cast<rpt::TextObject*>(o.get())) t->fill = fundo;
        };
    };
    // The company, the dates and the user are copied into the callback, so opening the query reads
    // nothing from the form.
    reports::ExecutaRelatorio(
        Contexto(), q_, [=, usu = Contexto().codUsu](db::Query& q) { AbreCustoAcumulado(q, emp, ini, fim, usu); }, e, saida);
}

// ---- ABC curve

TFrmRelCurvaABC::TFrmRelCurvaABC(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), true, kCurvaAbc) {
    SecaoAbc.campo->Definicao().focoAposConsulta = edtCodGrupo;
    // The group and subgroup of the chosen section: a code not found keeps the focus where it goes.
    auto grupo = DefGrupoDaSecao(*SecaoAbc.cod, 6);
    grupo.voltaFoco = false;
    campoGrupo_ = std::make_unique<common::CampoCodigo>(*edtCodGrupo, *edtGrupo, std::move(grupo));
    auto sub = DefSubGrupoDaSecao(*SecaoAbc.cod, *edtCodGrupo, "SubGrupo não cadastrado");
    sub.consulta = "FrmConsSubGrupo";
    sub.tag = 5;
    // The lookup form is created on demand, so it works from the section and group fields as they
    // are at that moment.
    sub.criaConsulta = [this] { return ConsultaGrupo(*SecaoAbc.cod, edtCodGrupo); };
    sub.voltaFoco = false;
    campoSub_ = std::make_unique<common::CampoCodigo>(*edtCodSubGrupo, *edtSubGrupo, std::move(sub));
    edtCodGrupo->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !Fechando()) edtCodGrupoExit();
    };
    edtCodSubGrupo->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !Fechando()) edtCodSubGrupoExit();
    };
    // This report covers the current company alone: Executa fills codEmp from codEmp_ without
    // asking the box.
    CheckEmp->SetVisible(false);
    SetKeyPreview(true);
    // F2 or the button in the customer: the customer lookup (Tag 50) fills code and name.
    auto cliente = DefDaBusca("cliente", 50);
    cliente.criaConsulta = [this] { return new common::consultas::TFrmConsCli(this, db_, codEmp_); };
    // The binding comes before ZeroEhNenhum, which wraps the test found in the current definition;
    // binding afterwards would replace the definition and drop the wrapper.
    Liga(Cliente, std::move(cliente), {BtnSair});
    ZeroEhNenhum(Cliente);
    ZeroEhNenhum(Produto);
    // Group and subgroup codes belong to a section, so emptying the section empties them as well.
    ZeroEhNenhum(SecaoAbc, [this] {
        // The casts bring code and name fields, which are of different classes, to the common base
        // that the list needs.
        for (auto* e : {static_cast<ui::CustomEdit*>(edtCodGrupo), static_cast<ui::CustomEdit*>(edtGrupo),
                        static_cast<ui::CustomEdit*>(edtCodSubGrupo), static_cast<ui::CustomEdit*>(edtSubGrupo)})
            e->SetText("");
    });
    Termina(kCurvaAbc);
}

// Makes a blank or "0" code mean no filter. The new test answers true to skip the lookup: at once
// when the form is closing or being left, and for blank or "0" after clearing code, name and
// whatever tambem adds. For a code such as "12" the previous test decides, and without one the
// lookup takes place. The control set is captured by reference, so it must outlive the binding.
void TFrmRelCurvaABC::ZeroEhNenhum(common::ControlesCodigo& c, std::function<void()> tambem) {
    auto& d = c.campo->Definicao();
    d.semVerificar = [this, &c, antes = d.semVerificar, tambem] {
        if (Fechando() || BtnSair->Focused()) return true;
        const std::string t = Trim(c.cod->Text());
        if (!t.empty() && t != "0") return antes && antes();
        c.cod->SetText("");
        c.nome->SetText("");
        if (tambem) tambem();
        return true;
    };
}

// Lets the caller supply the form that the product lookup opens. The field is bound anew with a
// fresh definition, so the blank or "0" rule has to be applied again afterwards.
void TFrmRelCurvaABC::DefineConsultaProduto(std::function<ui::Form*()> cria) {
    auto def = DefDaBusca("produto", 104);
    def.criaConsulta = std::move(cria);
    Liga(Produto, std::move(def), {BtnSair});
    ZeroEhNenhum(Produto);
}

bool TFrmRelCurvaABC::edtCodGrupoExit() {
    const std::string cod = Trim(edtCodGrupo->Text());
    if (cod.empty() || cod == "0") {
        edtCodGrupo->SetText("");
        edtGrupo->SetText("");
        return true;
    }
    // A group is looked up within its section, so without one the check stops here with a message
    // and the typed group stays.
    if (Trim(SecaoAbc.cod->Text()).empty()) {
        ui::ShowMessage("Selecione uma seção!");
        return false;
    }
    if (!campoGrupo_->Verifica()) return false;
    // A subgroup belongs to the group that was just confirmed. It is cleared even if the group
    // code did not change, so passing through the group field means choosing the subgroup again.
    edtCodSubGrupo->SetText("");
    edtSubGrupo->SetText("");
    return true;
}

bool TFrmRelCurvaABC::edtCodSubGrupoExit() {
    const std::string cod = Trim(edtCodSubGrupo->Text());
    if (cod.empty() || cod == "0") {
        edtCodSubGrupo->SetText("");
        edtSubGrupo->SetText("");
        return true;
    }
    // Testing the group is enough here, because emptying the section also empties the group.
    if (Trim(edtCodGrupo->Text()).empty()) {
        ui::ShowMessage("Selecione um grupo!");
        return false;
    }
    return campoSub_->Verifica();
}

void TFrmRelCurvaABC::Executa(reports::SaidaRelatorio saida) {
    // The template is loaded only to find out whether it can be; the result is dropped. A failure
    // ends the run with a message before the query is opened.
    try {
        rpt::loadTemplate("EstoqueCurvaABC.rpt");
    } catch (const std::exception&) {
        ui::ShowMessage("Arquivo EstoqueCurvaABC.rpt não encontrado!");
        return;
    }
    FiltroCurvaABC f;
    f.codEmp = codEmp_;
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.codPro = CodigoOuZero(*Produto.cod);
    f.codCli = CodigoOuZero(*Cliente.cod);
    f.secao = CodigoOuZero(*SecaoAbc.cod);
    f.grupo = CodigoOuZero(*edtCodGrupo);
    f.subGrupo = CodigoOuZero(*edtCodSubGrupo);
    // With nothing selected the index is -1, so the two tests fall back to the first captions:
    // profit on the sale and last cost.
    f.lucroDaVenda = rgLucro->ItemIndex() != 1;
    f.custoDaVenda = rgCusto->ItemIndex() == 1;
    // The position itself is the sort order, from 0 for Produto to 5 for Quantidade Estoque; no
    // selection counts as 0.
    f.ordem = std::max(0, rdgOrdem->ItemIndex());
    const std::string produto = f.codPro ? Trim(Produto.nome->Text()) : "Todos";
    const std::string cliente = f.codCli ? Trim(Cliente.nome->Text()) : "Todos";
    ExecucaoRelatorio e;
    e.modelo = "EstoqueCurvaABC.rpt";
    e.dataset = "ABC";
    e.cabecalhoPadrao = false;
    // MEDIA is computed from the rows of q_, so the callback keeps a pointer to the form and needs
    // the query open when it runs. The other values are copies.
    e.prepara = [this, f, produto, cliente](rpt::Report& r) {
        r.setVariable("DATAINI", sys::DateToStr(f.inicio));
        r.setVariable("DATAFIM", sys::DateToStr(f.fim));
        r.setVariable("PRODUTO", produto);
        r.setVariable("CLIENTE", cliente);
        r.setVariable("LUCRO", f.lucroDaVenda ? "Lucro Venda %" : "Lucro Custo %");
        r.setVariable("MEDIA", MediaPercentualPositivo(q_));
    };
    reports::ExecutaRelatorio(
        Contexto(), q_, [f](db::Query& q) { AbreCurvaABC(q, f); }, e, saida);
}

}  // namespace backoffice::stock
