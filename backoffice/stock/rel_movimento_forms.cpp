#include "backoffice/stock/rel_movimento_forms.h"

#include "backoffice/stock/relatorios_comum.h"

namespace backoffice::stock {

using namespace relatorio;

// ---- Products sold

TFrmRelProdutosVendidos::TFrmRelProdutosVendidos(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), true) {
    SetName("FrmRelProdutosVendidos");
    SetClientSize(440, 330);
    RdgTipo = Radio("RdgTipo", "", {"SEÇÃO", "FABRICANTE"}, 276, 8, 156, 70);
    CheckTipo = Caixa("CheckTipo", "Todas as Seções", 8, 66);
    CaixaCodigo(GB, this, "EdtCod", "EdtNome", "Seção", 8, 88, DefSecao(3));
    reports::LigaCaixaTodos(*CheckTipo, *GB.grupo, *GB.cod, *GB.nome);
    GrpOperador = Cria<ui::GroupBox>(this, this, "GrpOperador", 8, 146, 420, 76);
    GrpOperador->SetCaption("Operador");
    Operador = Cria<common::TComboBox>(this, GrpOperador, "Operador", 8, 20, 300);
    Operador->SetStyle(ui::ComboStyle::DropDownList);
    todosop = Cria<ui::CheckBox>(this, GrpOperador, "todosop", 8, 48, 200, 20);
    todosop->SetCaption("Todos operadores");
    CheckEmp->SetBounds(8, 228, 200, 20);
    for (const auto& u : Operadores(db_))
        Operador->Items().Add(common::CompletaEsquerda(u.codigoTexto, "2", "0") + " - " + u.descricao);
    Operador->SetItemIndex(-1);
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
    GB.grupo->SetEnabled(false);
    Termina("Relatório de Produtos Vendidos", 260);
}

void TFrmRelProdutosVendidos::RdgTipoClick() {
    const bool fab = RdgTipo->ItemIndex() == 1;
    Religa(GB, fab ? DefFabricante(3) : DefSecao(3), {BtnSair, CheckTipo, RdgTipo}, CheckTipo,
           fab ? "Fabricante" : "Seção", fab ? "Todos os Fabricantes" : "Todas as Seções");
}

void TFrmRelProdutosVendidos::Executa(reports::SaidaRelatorio saida) {
    if (!PeriodoValido()) return;
    OpcoesProdutosVendidos o;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.porFabricante = RdgTipo->ItemIndex() == 1;
    if (!CheckTipo->Checked()) o.codigo = reports::CodigoDoCampo(*GB.cod);
    o.todasEmpresas = CheckEmp->Checked();
    o.codEmp = codEmp_;
    if (Operador->ItemIndex() >= 0) o.operador = Operador->Items()[Operador->ItemIndex()];
    const RelEstoque rel = MontaRelProdutosVendidos(o);
    ExecucaoRelatorio e;
    e.modelo = rel.modelo;
    e.titulo = rel.titulo;
    e.prepara = [fab = o.porFabricante](rpt::Report& r) {
        if (!fab) return;
        if (auto* b = r.findBand("Grupo")) b->condition = "Q.COD_LAB";
        if (auto* t = Texto(r, "QRGrupo")) t->text = "[Q.COD_LAB] - [Q.NOME_LAB]";
    };
    reports::ExecutaRelatorio(Contexto(), q_, rel.consulta, e, saida);
}

// ---- Turnover

TFrmRelGiro::TFrmRelGiro(ui::Component* owner, ContextoRelEstoque ctx) : TFrmRelEstoqueBase(owner, std::move(ctx), true) {
    SetName("FrmRelGiro");
    SetClientSize(440, 290);
    CheckSecao = Caixa("CheckSecao", "Todas as Seções", 8, 66);
    GrpSecao = CaixaFaixa(Ini, Fin, "GrpSecao", "Seção Inicial/Final", 8, 88, 420, false, 6);
    Rdg = Radio("Rdg", "Ordem de Impressão", {"Código", "Nome"}, 276, 8, 156, 56, 2);
    CheckEmp->SetBounds(8, 180, 200, 20);
    CheckSecao->OnClick = [this](ui::Component&) { TodosNaFaixa(*CheckSecao, *GrpSecao, Ini, Fin); };
    CheckSecao->SetChecked(true);
    Termina("Relatório de Giro", 220);
}

void TFrmRelGiro::Executa(reports::SaidaRelatorio saida) {
    const bool todas = CheckSecao->Checked();
    OpcoesGiro o;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.codEmp = CheckEmp->Checked() ? 0 : codEmp_;
    o.secaoIni = todas ? 0 : reports::CodigoDoCampo(*Ini.cod);
    o.secaoFin = todas ? 0 : reports::CodigoDoCampo(*Fin.cod);
    o.porNome = Rdg->ItemIndex() == 1;
    const RelEstoque rel = MontaRelGiro(o);
    ExecucaoRelatorio e;
    e.modelo = rel.modelo;
    e.titulo = rel.titulo;
    reports::ExecutaRelatorio(Contexto(), q_, rel.consulta, e, saida);
}

// ---- Purchase and sale balance

TFrmRelBal::TFrmRelBal(ui::Component* owner, ContextoRelEstoque ctx) : TFrmRelEstoqueBase(owner, std::move(ctx), true) {
    SetName("FrmRelBal");
    SetClientSize(440, 260);
    RDG = Radio("RDG", "", {"SEÇÃO", "FORNECEDOR"}, 276, 8, 156, 70);
    Check = Caixa("Check", "Todas as Seções", 8, 66);
    CaixaCodigo(GB, this, "EdtCod", "EdtNome", "Seção", 8, 88, DefSecao(3));
    RdgOrdem = Radio("RdgOrdem", "Ordem Impressão", {"Código", "Nome"}, 8, 146, 200, 56, 2);
    CheckEmp->SetBounds(220, 160, 200, 20);
    reports::LigaCaixaTodos(*Check, *GB.grupo, *GB.cod, *GB.nome);
    RDG->OnClick = [this](ui::Component&) { RDGClick(); };
    RdgOrdem->OnClick = [this](ui::Component&) {
        GB.cod->SetText("");
        GB.nome->SetText("");
    };
    OnShow = [this, show = OnShow](ui::Component& c) {
        if (show) show(c);
        Check->SetChecked(true);
    };
    Check->SetChecked(true);
    Termina("Relatório de Balanço de Compra e Venda", 212);
}

void TFrmRelBal::RDGClick() {
    const bool fornecedor = RDG->ItemIndex() == 1;
    Religa(GB, fornecedor ? DefFornecedor(8) : DefSecao(3), {BtnSair, Check, RDG}, Check,
           fornecedor ? "Fornecedor" : "Seção", fornecedor ? "Todos os Fornecedores" : "Todas as Seções");
}

void TFrmRelBal::Executa(reports::SaidaRelatorio saida) {
    OpcoesBalanco o;
    o.porFornecedor = RDG->ItemIndex() == 1;
    o.porNome = RdgOrdem->ItemIndex() == 1;
    o.codEmp = CheckEmp->Checked() ? 0 : codEmp_;
    o.codigo = Check->Checked() ? 0 : reports::CodigoDoCampo(*GB.cod);
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    const RelEstoque rel = MontaRelBal(o);
    std::string aux;
    if (o.porFornecedor) aux = Check->Checked() ? "Fornecedor: Todos" : "Fornecedor: " + Trim(GB.nome->Text());
    else aux = Check->Checked() ? "Seção: Todas" : "Seção: " + Trim(GB.nome->Text());
    ExecucaoRelatorio e;
    e.modelo = rel.modelo;
    e.titulo = rel.titulo;
    e.prepara = [aux](rpt::Report& r) { r.setVariable("AUX", aux); };
    reports::ExecutaRelatorio(Contexto(), q_, rel.consulta, e, saida);
}

// ---- Accumulated cost of sales

TFrmRelVendasCustoAcumulado::TFrmRelVendasCustoAcumulado(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), true) {
    SetName("FrmRelVendasCustoAcumulado");
    SetClientSize(320, 140);
    CheckEmp->SetBounds(8, 66, 200, 20);
    OnShow = [this, show = OnShow](ui::Component& c) {
        if (show) show(c);
        EdtDataIni->SetDate(sys::Date());
        EdtDataFin->SetDate(sys::Date());
        if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
    };
    Termina("Relatório Custo Acumulado de Vendas", 96);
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
            for (auto& o : band.objects)
                if (auto* t = dynamic_cast<rpt::TextObject*>(o.get())) t->fill = fundo;
        };
    };
    reports::ExecutaRelatorio(
        Contexto(), q_, [=](db::Query& q) { AbreCustoAcumulado(q, emp, ini, fim); }, e, saida);
}

// ---- ABC curve

TFrmRelCurvaABC::TFrmRelCurvaABC(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelEstoqueBase(owner, std::move(ctx), true) {
    SetName("FrmRelCurvaABC");
    SetClientSize(470, 514);
    CaixaCodigo(Cliente, this, "EdtCodCli", "EdtNomeCli", "Cliente", 8, 66,
                Def("cliente", "cod_cli", "nome_cli", "Cliente não Cadastrado", "FrmConsCli", 50, {}));
    CaixaCodigo(Produto, this, "EdtCodProd", "EdtProduto", "Produto", 8, 122,
                Def("produto", "cod_pro", "nome_pro", "Produto não Cadastrado", "FrmConsProd", 104, {}));
    CaixaCodigo(SecaoAbc, this, "edtCodSecao", "edtSecao", "Seção", 8, 178,
                Def("secao", "cod_sec", "nome_sec", "Seção não cadastrada", "FrmConsSecao", 22,
                    [this] { return products::CriaTFrmConsSecao(this, db_); }));
    auto* g = Cria<ui::GroupBox>(this, this, "GrpGrupo", 8, 234, 454, 80);
    g->SetCaption("Grupo / SubGrupo");
    edtCodGrupo = Cria<common::TAlignedit>(this, g, "edtCodGrupo", 8, 20, 60);
    edtGrupo = Cria<common::TEdit>(this, g, "edtGrupo", 76, 20, 300);
    edtCodSubGrupo = Cria<common::TAlignedit>(this, g, "edtCodSubGrupo", 8, 48, 60);
    edtSubGrupo = Cria<common::TEdit>(this, g, "edtSubGrupo", 76, 48, 300);
    SecaoAbc.campo->Definicao().focoAposConsulta = edtCodGrupo;
    // The group and subgroup of the chosen section: a code not found keeps the focus where it goes.
    common::DefinicaoCampoCodigo grupo;
    grupo.busca = [this](const std::string& cod) -> std::optional<common::CodigoAchado> {
        auto nome = products::NomeGrupoSecao(db_, reports::CodigoDoCampo(*SecaoAbc.cod), sys::StrToInt(cod));
        if (!nome) return std::nullopt;
        return common::CodigoAchado{"", *nome};
    };
    grupo.mensagem = "Grupo não Cadastrado";
    grupo.consulta = "FrmConsGrupo";
    grupo.tag = 6;
    grupo.criaConsulta = [this] { return ConsultaGrupo(*SecaoAbc.cod); };
    grupo.limpaCodigo = true;
    grupo.voltaFoco = false;
    campoGrupo_ = std::make_unique<common::CampoCodigo>(*edtCodGrupo, *edtGrupo, std::move(grupo));
    common::DefinicaoCampoCodigo sub;
    sub.busca = [this](const std::string& cod) -> std::optional<common::CodigoAchado> {
        auto nome = products::NomeSubGrupoSecao(db_, reports::CodigoDoCampo(*SecaoAbc.cod),
                                                reports::CodigoDoCampo(*edtCodGrupo), sys::StrToInt(cod));
        if (!nome) return std::nullopt;
        return common::CodigoAchado{"", *nome};
    };
    sub.mensagem = "SubGrupo não cadastrado";
    sub.consulta = "FrmConsSubGrupo";
    sub.tag = 5;
    sub.criaConsulta = [this] { return ConsultaGrupo(*SecaoAbc.cod, edtCodGrupo); };
    sub.voltaFoco = false;
    campoSub_ = std::make_unique<common::CampoCodigo>(*edtCodSubGrupo, *edtSubGrupo, std::move(sub));
    edtCodGrupo->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !Fechando()) edtCodGrupoExit();
    };
    edtCodSubGrupo->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !Fechando()) edtCodSubGrupoExit();
    };
    rdgOrdem = Radio("rdgOrdem", "Ordenar por ",
                     {"Produto", "Venda Bruta", "Valor Custo", "Lucro Líquido", "Quantidade Venda", "Quantidade Estoque"},
                     8, 318, 454, 74, 3);
    rgLucro = Radio("rgLucro", "Analisar ", {"Lucro da Venda", "Lucro do Custo"}, 8, 396, 224, 74);
    rgCusto = Radio("rgCusto", "Custo ", {"Último Custo", "Custo da Venda"}, 238, 396, 224, 74);
    CheckEmp->SetVisible(false);
    SetKeyPreview(true);
    Termina("Relatório de Curva ABC", 478);
}

void TFrmRelCurvaABC::DefineConsultaProduto(std::function<ui::Form*()> cria) {
    Liga(Produto, Def("produto", "cod_pro", "nome_pro", "Produto não Cadastrado", "FrmConsProd", 104, std::move(cria)),
         {BtnSair});
}

bool TFrmRelCurvaABC::edtCodGrupoExit() {
    const std::string cod = Trim(edtCodGrupo->Text());
    if (cod.empty() || cod == "0") {
        edtCodGrupo->SetText("");
        edtGrupo->SetText("");
        return true;
    }
    if (Trim(SecaoAbc.cod->Text()).empty()) {
        ui::ShowMessage("Selecione uma seção!");
        return false;
    }
    if (!campoGrupo_->Verifica()) return false;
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
    if (Trim(edtCodGrupo->Text()).empty()) {
        ui::ShowMessage("Selecione um grupo!");
        return false;
    }
    return campoSub_->Verifica();
}

void TFrmRelCurvaABC::Executa(reports::SaidaRelatorio saida) {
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
    f.lucroDaVenda = rgLucro->ItemIndex() != 1;
    f.custoDaVenda = rgCusto->ItemIndex() == 1;
    f.ordem = std::max(0, rdgOrdem->ItemIndex());
    const std::string produto = f.codPro ? Trim(Produto.nome->Text()) : "Todos";
    const std::string cliente = f.codCli ? Trim(Cliente.nome->Text()) : "Todos";
    ExecucaoRelatorio e;
    e.modelo = "EstoqueCurvaABC.rpt";
    e.dataset = "ABC";
    e.cabecalhoPadrao = false;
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
