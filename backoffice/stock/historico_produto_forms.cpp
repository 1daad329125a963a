/*
 * Puts a product's history on screen through three kinds of window: lookups that fill a grid,
 * reports that are shown or printed, and the day-by-day stock statement. They share a base that
 * holds the product field, the service and the cash-register list, and that turns the controls
 * into a FiltroHistorico. A run first checks the input, then calls the service inside a try block,
 * and failures end as a message on screen. The two lookups differ only in their Definicao, and the
 * two reports in one flag. Handlers already set on OnShow and OnClose are captured and called by
 * the new ones, so the earlier behaviour is kept.
 */
#include "backoffice/stock/historico_produto_forms.h"

#include <backoffice/products/controles.h>
#include <common/master_detail_form.h>

#include <common/control_builder.h>
#include <platform/report/model.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <algorithm>

namespace backoffice::stock {

namespace sys = platform::sys;
using common::Cria;
using platform::util::Trim;

namespace {

std::string Quantidade(Currency v) { return sys::FormatCurr("#,##0.000", v); }

// Setting the focus is skipped for a null control or one that cannot take it, so callers need not
// test first.
void Foca(ui::Control* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

}  // namespace

// ---- shared

TFrmHistoricoBase::TFrmHistoricoBase(ui::Component* owner, ContextoRelEstoque ctx, const char* codigo,
                                     const char* nome, int tag, bool comOk)
    : TFrmRelEstoqueBase(owner, ctx, true), service_(ctx.db), tag_(tag) {
    // The product field starts with an empty factory for its lookup window; DefineConsultaProduto
    // links it again later with a real one.
    CaixaCodigo(Produto, this, codigo, nome, "Produto", 8, 66, DefProduto({}), true, {}, false);
    CheckEmp->SetBounds(276, 28, 180, 20);
    // Windows with an OK button have a single way to run, so the two report buttons are hidden and
    // OK asks for the on-screen output.
    if (comOk) {
        BtnOk = products::CriaBotao(this, this, "BtnOk", "&OK", 0, 0, 96, 28);
        BtnOk->OnClick = [this](ui::Component&) { Executa(reports::SaidaRelatorio::Visualizar); };
        BtnVis->SetVisible(false);
        BtnImp->SetVisible(false);
    }
}

common::DefinicaoCampoCodigo TFrmHistoricoBase::DefProduto(std::function<ui::Form*()> cria) {
    return Def("produto", "cod_pro", "nome_pro", "Produto não Cadastrado", "FrmConsProd", tag_, std::move(cria));
}

// Passes through DefProduto again, so the table, columns, message and tag stay the same and only
// the factory changes.
void TFrmHistoricoBase::DefineConsultaProduto(std::function<ui::Form*()> cria) {
    Liga(Produto, DefProduto(std::move(cria)), {BtnSair}, false);
}

// Spaces alone count as empty. This tests only that something was typed, not that the product
// exists.
bool TFrmHistoricoBase::TemProduto(const char* mensagem) {
    if (!Trim(Produto.cod->Text()).empty()) return true;
    ui::ShowMessage(mensagem);
    Foca(Produto.cod);
    return false;
}

// The company code is filled in even when all companies are ticked; todasEmpresas travels with it,
// and the choice is made where the query is built.
FiltroHistorico TFrmHistoricoBase::Filtro(int codCai) const {
    FiltroHistorico f;
    f.codPro = reports::CodigoDoCampo(*Produto.cod);
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.todasEmpresas = CheckEmp->Checked();
    f.codEmp = codEmp_;
    f.codUsu = Contexto().codUsu;
    f.codCai = codCai;
    return f;
}

// The combo gets its texts in the order of caixas_, so an item index is also an index into that
// vector. Sorting or adding items in the combo alone would make CaixaEscolhido return the wrong
// register.
void TFrmHistoricoBase::PreencheCaixas(common::TComboBox& combo) {
    caixas_ = service_.Caixas();
    combo.Items().Clear();
    for (const auto& c : caixas_) combo.Items().Add(c.texto);
    combo.SetItemIndex(0);
}

int TFrmHistoricoBase::CaixaEscolhido(const common::TComboBox& combo) const {
    const int i = combo.ItemIndex();
    return i >= 0 && i < static_cast<int>(caixas_.size()) ? caixas_[i].codigo : -1;
}

// ---- lookups

struct TFrmConsHistorico::Definicao {
    const char* nome;
    int tag;
    const char* titulo;
    const char* rotuloQtd;  // the count label's name
    // Must be a column of the query that abre opens, since SomaHistorico reads it by name on each
    // row.
    const char* colunaQtd;  // the quantity summed
    bool entradas;          // the labels' wording
    // Decides whether the register combo is created; without it the filter goes out with -1.
    bool porCaixa;
    // The service method that asks for the right and opens the query, called through this pointer
    // so that BtnOkClick serves both lookups.
    void (HistoricoProduto::*abre)(platform::db::Query&, const FiltroHistorico&);
    std::vector<common::ColunaItens> colunas;
};

namespace {

const TFrmConsHistorico::Definicao& DefEntradas() {
    // Static, so the reference returned stays valid for as long as any window uses it. The item
    // columns listed here, such as PERC_ICMS, come from the I.* of ConsultaEntradasProduto.
    static const TFrmConsHistorico::Definicao d{
        "FrmConsEntradasProduto", 6, "Consulta de Produtos por Entrada", "LQtdEntradas", "QTD_PRO", true, false,
        &HistoricoProduto::AbreEntradas,
        {{"COD_ENT", "COD.", 50}, {"DATAENT_ENT", "DATA ENT.", 76}, {"RAZAO_FOR", "FORNECEDOR", 200},
         {"QTD_PRO", "QUANT.", 70, ",#0.00"}, {"VALOR_UNIT_PRO", "VALOR UNIT.", 80, ",#0.0000"},
         {"CUSTO", "CUSTO", 80, ",#0.0000"}, {"PERC_ICMS", "% ICMS", 50}, {"PERC_IPI", "% IPI", 50},
         {"PERC_DESC", "% DESC.", 50}, {"PERC_ACRES", "% ACRES.", 50}, {"COD_EMP", "EMP", 40}}};
    return d;
}

const TFrmConsHistorico::Definicao& DefVendas() {
    // These columns must appear in the explicit SELECT list of ConsultaVendasProduto; a new one
    // has to be added in both places.
    static const TFrmConsHistorico::Definicao d{
        "FrmConsProdVenda", 7, "Consulta de Produtos por Venda", "LQtdVendas", "QUANT", false, true,
        &HistoricoProduto::AbreVendas,
        {{"COD_VEN", "COD.", 50}, {"DATA_VEN", "DATA", 76}, {"NOME_CLI", "CLIENTE", 160},
         {"QUANT", "QUANT", 60, ",#0.000"}, {"VALOR", "VALOR", 60, ",#0.00"}, {"DESCONTO", "DESCONTO", 60, ",#0.00"},
         {"DESCRICAO", "UNID.", 40}, {"COD_EMP", "EMP", 36}, {"CUPOM_FISCAL_VEN", "COO", 50}, {"R04_CCF", "CCF", 50},
         {"NUMERO_NOTA_FISCAL", "NOTA FISCAL", 70}, {"NOME_USU", "USUÁRIO", 90}}};
    return d;
}

}  // namespace

TFrmConsHistorico::TFrmConsHistorico(ui::Component* owner, ContextoRelEstoque ctx, const Definicao& def)
    : TFrmHistoricoBase(owner, std::move(ctx), "EdtCodPro", "EdtNomePro", def.tag, true), def_(def) {
    SetName(def.nome);
    SetClientSize(780, 470);
    if (def.porCaixa) {
        auto* l = Cria<ui::Label>(this, this, "LblCaixa", 470, 10, 60, 16);
        l->SetCaption("Caixa");
        ComboCaixa = Combo("ComboCaixa", {}, 470, 28, 200);
        PreencheCaixas(*ComboCaixa);
    }
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 126, 764, 270);
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&q_);
    DBGrid1->SetDataSource(ds_);
    for (const auto& c : def.colunas) {
        auto& coluna = DBGrid1->AddColumn(c.campo, c.titulo, c.largura);
        // Columns without a format keep the grid's default display.
        if (!c.formato.empty()) coluna.displayFormat = c.formato;
    }
    DBGrid1->ApplyColumns();
    LQtd = Cria<ui::Label>(this, this, def.rotuloQtd, 8, 402, 300, 16);
    LQtdItens = Cria<ui::Label>(this, this, "LQtdItens", 320, 402, 440, 16);
    for (auto* l : {LQtd, LQtdItens}) l->SetCaption("");
    OnShow = [this, show = OnShow](ui::Component& c) {
        if (show) show(c);
        EdtDataIni->SetDate(sys::Date() - 30);
        EdtDataFin->SetDate(sys::Date());
        CheckEmp->SetChecked(false);
        if (ComboCaixa) ComboCaixa->SetItemIndex(0);
        Foca(Produto.cod);
    };
    OnClose = [this, fecha = OnClose](ui::Component& c, ui::CloseAction& a) {
        q_.Close();
        if (fecha) fecha(c, a);
    };
    Termina(def.titulo, 430);
    // Set after Termina, so these positions are the ones that stand.
    BtnOk->SetBounds(8, 430, 96, 28);
    BtnSair->SetBounds(110, 430, 96, 28);
}

void TFrmConsHistorico::BtnOkClick() {
    if (!TemProduto(kDigiteCodigoProduto)) return;
    // Compared as whole days, so a period that starts and ends on the same day passes whatever
    // time of day the values carry.
    if (static_cast<long>(EdtDataIni->Date()) > static_cast<long>(EdtDataFin->Date())) {
        ui::ShowMessage(kDataFinalMenor);
        Foca(EdtDataIni);
        return;
    }
    try {
        const FiltroHistorico f = Filtro(ComboCaixa ? CaixaEscolhido(*ComboCaixa) : -1);
        (service_.*def_.abre)(q_, f);
        // Runs after the query is open and leaves it on its first row, so the grid shows the top
        // of the list. With no rows the count label reads "0 Entrada(s)" or "0 Venda(s)".
        const TotalHistorico t = SomaHistorico(q_, def_.colunaQtd);
        LQtd->SetCaption(RotuloContagem(t, def_.entradas));
        LQtdItens->SetCaption(RotuloQuantidade(t, def_.entradas));
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

TFrmConsEntradasProduto::TFrmConsEntradasProduto(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmConsHistorico(owner, std::move(ctx), DefEntradas()) {}

TFrmConsProdVenda::TFrmConsProdVenda(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmConsHistorico(owner, std::move(ctx), DefVendas()) {}

// ---- reports

TFrmRelHistoricoProduto::TFrmRelHistoricoProduto(ui::Component* owner, ContextoRelEstoque ctx, bool vendas)
    : TFrmHistoricoBase(owner, std::move(ctx), "EdtCod", "EdtNome", vendas ? 14 : 13, false), vendas_(vendas) {
    SetName(vendas ? "FrmRelVendasProduto" : "FrmRelEntradasProduto");
    SetClientSize(440, vendas ? 200 : 170);
    // Only the sales report filters by register, so the combo exists in that case alone and the
    // code that reads it tests vendas_ first.
    if (vendas) {
        auto* l = Cria<ui::Label>(this, this, "LblCaixa", 8, 122, 60, 16);
        l->SetCaption("Caixa");
        ComboCaixa = Combo("ComboCaixa", {}, 8, 140, 200);
        PreencheCaixas(*ComboCaixa);
        OnShow = [this, show = OnShow](ui::Component& c) {
            if (show) show(c);
            ComboCaixa->SetItemIndex(0);
        };
    }
    OnClose = [this, fecha = OnClose](ui::Component& c, ui::CloseAction& a) {
        if (fecha) fecha(c, a);
        q_.Close();
    };
    Termina(vendas ? "Relatório de Vendas por Produto" : "Relatório de Entradas por Produto", vendas ? 168 : 128);
}

void TFrmRelHistoricoProduto::Executa(reports::SaidaRelatorio saida) {
    if (!TemProduto(kDigiteCodigoProduto)) return;
    try {
        // The purchase query never applies a register condition, so the entries report needs no
        // code here.
        const FiltroHistorico f = vendas_ ? Filtro(CaixaEscolhido(*ComboCaixa)) : Filtro();
        // The MontaRel functions only build the query and title and ask for no right, so it has to
        // be asked here, before anything runs.
        ExigeAcessoHistorico(vendas_ ? kFuncaoRelVendasProduto : kFuncaoRelEntradasProduto);
        const RelHistorico r = vendas_ ? MontaRelVendasProduto(f) : MontaRelEntradasProduto(f);
        reports::ExecucaoRelatorio e;
        e.modelo = r.modelo;
        e.titulo = r.titulo;
        e.manterAberta = true;
        // The label texts are captured by value, so the callback does not read the form's controls
        // when the report is prepared. Code " 15 " with name "ARROZ" gives "Produto: 15- ARROZ".
        e.prepara = [produto = RotuloProduto(Trim(Produto.cod->Text()), Produto.nome->Text()),
                     caixa = vendas_ ? RotuloCaixa(ComboCaixa->Text()) : std::string()](platform::report::Report& rep) {
            rep.setVariable("PRODUTO", produto);
            // Sales always pass a text starting with "Caixa: ", so an empty one means the entries
            // report, which is left without this variable.
            if (!caixa.empty()) rep.setVariable("CAIXA", caixa);
        };
        reports::ExecutaRelatorio(Contexto(), q_, r.consulta, e, saida);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

TFrmRelEntradasProduto::TFrmRelEntradasProduto(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelHistoricoProduto(owner, std::move(ctx), false) {}

TFrmRelVendasProduto::TFrmRelVendasProduto(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmRelHistoricoProduto(owner, std::move(ctx), true) {}

// ---- stock statement

TFrmExtratoEstoque::TFrmExtratoEstoque(ui::Component* owner, ContextoRelEstoque ctx)
    : TFrmHistoricoBase(owner, std::move(ctx), "EdtCodPro", "EdtNomePro", 17, true) {
    SetName("FrmExtratoEstoque");
    DefineTeclas(reports::TeclaEsc::Fecha, reports::TeclaEnter::Nenhuma);
    SetClientSize(780, 470);
    // The statement runs from a single date, so the period fields of the base give way to the date
    // group built below.
    GrpPeriodo->SetVisible(false);
    auto* g = Cria<ui::GroupBox>(this, this, "GrpData", 8, 8, 260, 52);
    g->SetCaption("Data");
    EdtData = Cria<common::TMaskEdit>(this, g, "EdtData", 10, 20, 90);
    EdtData->SetEditMask("00/00/0000;1;_");
    auto* l = Cria<ui::Label>(this, g, "LblInicio", 110, 4, 140, 16);
    l->SetCaption("Inicio Estoque");
    EdtInicioEstoque = Cria<common::TMaskEdit>(this, g, "EdtInicioEstoque", 110, 20, 90);
    EdtInicioEstoque->SetEditMask("00/00/0000;1;_");
    // Display only: the value comes from the company's parameters, and the check uses inicio_, not
    // this text.
    EdtInicioEstoque->SetEnabled(false);
    SG = Cria<ui::StringGrid>(this, this, "SG", 8, 126, 764, 296);
    SG->SetColCount(6);
    // One heading row and one blank row, the shape BtnOkClick returns to before each run.
    SG->SetRowCount(2);
    SG->SetFixedRows(1);
    // The six widths add up to 759, which fits the grid's width of 764.
    const int larguras[] = {76, 87, 90, 91, 364, 51};
    for (int c = 0; c < 6; ++c) SG->SetColWidths(c, larguras[c]);
    EdtData->OnExit = [this](ui::Component&) { EdtDataExit(); };
    OnShow = [this, show = OnShow](ui::Component& c) {
        if (show) show(c);
        FormShow();
    };
    Termina("Extrato de Estoque", 430);
    BtnOk->SetBounds(8, 430, 96, 28);
    BtnSair->SetBounds(110, 430, 96, 28);
}

void TFrmExtratoEstoque::FormShow() {
    const char* titulos[] = {"DATA", "ENTRADAS", "SAÍDAS", "SALDO", "HISTÓRICO", "EMP"};
    for (int c = 0; c < 6; ++c) SG->SetCells(c, 0, titulos[c]);
    // Cleared before the read, so a start date from an earlier showing cannot survive when the
    // company has none or the read fails.
    inicio_.reset();
    EdtInicioEstoque->SetText("");
    try {
        inicio_ = service_.InicioEstoque(codEmp_);
        if (inicio_) EdtInicioEstoque->SetText(sys::FormatDateTime("dd/mm/yyyy", *inicio_));
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    EdtData->SetText(sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
    Produto.cod->SetText("");
    Produto.nome->SetText("");
    Foca(Produto.cod);
}

// True means the field may be left. A bad date, such as a 31st of February, shows the message and
// brings the focus back.
bool TFrmExtratoEstoque::EdtDataExit() {
    // The check is skipped when the user is heading for the exit button or the window is closing;
    // otherwise an unfinished date would hold them in the field.
    if (BtnSair->Focused() || Fechando()) return true;
    TDateTime d = 0;
    if (sys::TryStrToDate(EdtData->Text(), d)) return true;
    ui::ShowMessage("Data Inválida");
    Foca(EdtData);
    return false;
}

void TFrmExtratoEstoque::BtnOkClick() {
    // Emptied before the checks, so a refused run does not leave the previous product's statement
    // under the new input.
    SG->SetRowCount(2);
    for (int c = 0; c < 6; ++c) SG->SetCells(c, 1, "");
    if (!TemProduto("Digite o código do produto")) return;
    TDateTime data = 0;
    // Parsed again because EdtDataExit keeps no value and lets some exits pass without checking.
    if (!sys::TryStrToDate(EdtData->Text(), data)) {
        ui::ShowMessage("Data Inválida");
        Foca(EdtData);
        return;
    }
    std::vector<LinhaExtrato> linhas;
    try {
        // Code 0 asks for every company of the user, who is passed along for that case.
        linhas = service_.Extrato(CheckEmp->Checked() ? 0 : codEmp_, reports::CodigoDoCampo(*Produto.cod), data,
                                  inicio_, Contexto().codUsu);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        // This refusal is recognised by its text, so the service must throw exactly this constant
        // for the focus to go to the date. Other errors leave the focus alone.
        if (std::string(e.what()) == kDataAntesInicioEstoque) Foca(EdtData);
        return;
    }
    // One row more than the lines, for the headings, and never fewer than two: 5 lines give 6
    // rows, and 0 lines keep the blank row.
    SG->SetRowCount(static_cast<int>(std::max<std::size_t>(linhas.size(), 1)) + 1);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas[i];
        const int r = static_cast<int>(i) + 1;
        // The first line shows only its balance, and its two movement columns stay blank. The code
        // relies on the service returning that opening line first.
        const bool anterior = i == 0;
        SG->SetCells(0, r, l.data);
        SG->SetCells(1, r, anterior ? "" : Quantidade(l.entradas));
        SG->SetCells(2, r, anterior ? "" : Quantidade(l.saidas));
        SG->SetCells(3, r, Quantidade(l.saldo));
        SG->SetCells(4, r, l.historico);
        SG->SetCells(5, r, l.empresa);
    }
}

}  // namespace backoffice::stock
