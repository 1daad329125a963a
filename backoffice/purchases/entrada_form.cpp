/*
 * Builds and drives the screen for purchase entries: a header panel, an item panel and a grid of
 * items that shares the item panel's place. Saving the header opens the entry (aberta_), works out
 * the rates in taxas_, the stock location and the in-state flag, and only then are items typed,
 * costed and written through servico_. While an entry is open, the form refuses to close or to
 * start another. Finalising clears that flag, offers the fiscal book record through livro_ and
 * then proposes the account payable. Code fields share one lookup mechanism, set up once in
 * LigaCampos.
 */
#include "backoffice/purchases/entrada_form.h"

#include <backoffice/base/cliques.h>
#include "backoffice/purchases/form_helpers.h"
#include "backoffice/purchases/painel_lancamento.h"

#include "backoffice/purchases/formularios.h"
#include "backoffice/purchases/codigos.h"

#include <backoffice/products/forms_fornecedor.h>
#include <backoffice/products/formularios.h>
#include <common/text_helpers.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace backoffice::purchases {

using namespace detail;

namespace {

// The currency edits take floating point, so a computed Currency amount is converted here on its
// way to the screen.
void Poe(common::TCurrencyEdit* e, Currency v) { e->SetValue(v.ToDouble()); }

// Used by both date fields. Their exit check and CabecalhoDaTela parse the resulting text as a
// date, so a change of mask has to keep the text in a form that those conversions accept.
constexpr const char* kMascaraData = "!99/99/0000;1;_";

// The access key set here is the same one that BtnImportarXMLClick tests by itself. If it changes,
// change it in both places, or the import button will follow another permission than the rest of
// the form.
common::DefinicaoCabecalho CabecalhoDaEntrada() {
    common::DefinicaoCabecalho d;
    d.acesso = "M001";
    d.novoSemDireitoLimpa = true;
    d.novoMantemLinhas = true;
    d.cancelarGravado = "Entrada já foi gravada";
    d.confirmaExclusao = "Confirma a Exclusão da Entrada?";
    d.perguntaNaoPorPadrao = true;
    return d;
}

common::DefinicaoItens ItensDaEntrada(db::Database& banco) {
    // Both callbacks hold the database by reference and build a short-lived EntradaService for
    // each call. The database object must therefore outlive the form that keeps this definition.
    auto d = LinhasDoLancamento([&banco](db::Query& q, int codEnt) { EntradaService(banco).AbreItens(q, codEnt); },
                                [&banco](int codEnt, int ordem) { EntradaService(banco).ExcluiItem(codEnt, ordem); },
                                "Erro ao Excluir o Item");
    // Each pair is a field name of the item query and its column title. The names must match what
    // AbreItens selects. EditaItem also reads fields with no column here, such as QTDUND_ENT,
    // COD_GRP and TIPO_GRP, so the query has to supply more than this list.
    const char* colunas[][2] = {{"ORDEM", "ITEM"},           {"COD_PRO", "COD.PROD."},
                                {"NOME_PRO", "DESCRIÇÃO DO PRODUTO"}, {"CST", "CST"},
                                {"QTD_PRO", "QTD."},         {"VALOR_UNIT_PRO", "UNIT."},
                                {"VALOR_TOTAL", "TOTAL"},    {"CUSTO", "CUSTO"},
                                {"PERC_ICMS", "ICMS(%)"},    {"PERC_BCR", "BCR(%)"},
                                {"PERC_ST", "ST(%)"},        {"VALOR_SUB_TRIBUTARIA", "Vlr.Sub.Trib."},
                                {"PERC_IPI", "IPI(%)"},      {"VALOR_IPI", "Vlr.IPI"},
                                {"PERC_DESC", "DESC(%)"},    {"VALOR_DESCONTO", "VL.DESC."},
                                {"PERC_ACRES", "ACRÉS(%)"},  {"VALOR_ACRESCIMO", "VL.ACRESC."},
                                {"COD_CFOP", "CFOP"}};
    // The conversion to std::string makes the test compare text; with two plain char pointers it
    // would compare addresses. The description column gets a width of 220 and the others 70.
    for (auto& c : colunas) d.colunas.push_back({c[0], c[1], std::string(c[0]) == "NOME_PRO" ? 220 : 70});
    return d;
}

}  // namespace

// The order of construction matters. The panels come first, because they create the controls
// behind the member pointers; the code after them moves buttons, attaches handlers and hands those
// pointers to the lookup definitions.
TFrmEntradas::TFrmEntradas(ui::Component* owner, db::Database& db, ContextoEntrada ctx)
    : TFrmMestreDetalhe(owner, db, CabecalhoDaEntrada(), ItensDaEntrada(db)), ctx_(std::move(ctx)), servico_(db),
      livro_(db) {
    SetName("FrmEntradas");
    SetCaption("Entradas");
    SetClientSize(900, 640);
    new ui::ToolButton(*ToolBar1, true);
    BtnImportarXML = new ui::ToolButton(*ToolBar1);
    BtnImportarXML->SetName("BtnImportarXML");
    BtnImportarXML->SetCaption("Importar XML");
    BtnFinalizar = new ui::ToolButton(*ToolBar1);
    BtnFinalizar->SetName("BtnFinalizar");
    BtnFinalizar->SetCaption("Finalizar");

    using C = ControleDoPainel;
    // Top of the first row of totals in the header panel. The second row sits 40 below it, at 136,
    // which still fits the panel's height of 176.
    const int yv = 96;
    // Each entry passes the address of a member pointer, which the helper fills with the control
    // it creates. Until this call returns, the Edt, Combo and Check members of the header cannot
    // be used.
    PanelCab = PainelDoLancamento(
        this, Panel1, "PanelCab", 0, 0, 900, 176,
        {C{&EdtCodigo, "EdtCodigo", "Código", 8, 4, 70}.SoLeitura(),
         C{&EdtCodTipo, "EdtCodTipo", "Tipo de Entradas", 86, 4, 50},
         C{&EdtNomeTipo, "EdtNomeTipo", "", 140, 4, 200}.SoLeitura(),
         C{&EdtEmissao, "EdtEmissao", "Emissão(*)", 348, 4, 90}.Mascara(kMascaraData),
         C{&EdtEntrada, "EdtEntrada", "Entrada(*)", 446, 4, 90}.Mascara(kMascaraData),
         C{&ComboTipo, "ComboTipo", "A Vista/Prazo", 544, 4, 100}.Itens({"A VISTA", "A PRAZO"}),
         C{&EdtModelo, "EdtModelo", "Modelo", 652, 4, 40},
         C{&EdtNomeModelo, "EdtNomeModelo", "", 696, 4, 196}.SoLeitura(),
         C{&EdtCodFor, "EdtCodFor", "Cod.Forn.(*)", 8, 46, 110},
         C{&EdtNomeFor, "EdtNomeFor", "", 122, 46, 330}.SoLeitura(),
         C{&EdtNumNF, "EdtNumNF", "Nota Fiscal", 460, 46, 80}.Maximo(6),
         C{&EdtSerie, "EdtSerie", "Serie", 548, 46, 40}.Maximo(3),
         C{&CheckFrete, "CheckFrete", "Frete Incluso", 600, 50, 200},
         C{&CheckICMSSub, "CheckICMSSub", "ICMS Sub.Trib.Incluso", 600, 72, 200},
         C{&CheckCustoSemDesc, "CheckCustoSemDesc", "Custo sem Desconto", 600, 94, 200},
         C{&EdtTotalProdutos, "EdtTotalProdutos", "Total Produtos", 8, yv, 100},
         C{&EdtAcres, "EdtAcres", "Acréscimo", 114, yv, 80},
         C{&EdtDesc, "EdtDesc", "Desconto", 200, yv, 80},
         C{&EdtFrete, "EdtFrete", "Frete", 286, yv, 80},
         C{&EdtICMSFrete, "EdtICMSFrete", "ICMS Frete", 372, yv, 80},
         C{&EdtBaseSub, "EdtBaseSub", "Base S.Trib.", 8, yv + 40, 100},
         C{&EdtICMSSub, "EdtICMSSub", "ICMS S.Trib.", 114, yv + 40, 100},
         C{&EdtTotalNF, "EdtTotalNF", "Total da NF", 220, yv + 40, 110}});

    // Tops of the lower three rows of the item panel: conversion and prices, percentages and
    // amounts, then the buttons. The last row starts at 136 within a height of 170.
    const int y1 = 44, y2 = 86, y3 = 136;
    PanelItens = PainelDoLancamento(
        this, Panel1, "PanelItens", 0, 180, 900, 170,
        {C{&EdtOrdem, "EdtOrdem", "Item", 8, 2, 40}.SoLeitura(),
         C{&EdtCodPro, "EdtCodPro", "Cod.Produto", 52, 2, 110},
         C{&EdtNomePro, "EdtNomePro", "", 166, 2, 300}.SoLeitura(),
         C{&EdtCFOP, "EdtCFOP", "Cod.CFOP.(*)", 472, 2, 60},
         C{&EdtNomeCFOP, "EdtNomeCFOP", "", 536, 2, 180}.SoLeitura(),
         C{&EdtCodGRP, "EdtCodGRP", "Grupo ICMS(*)", 722, 2, 50},
         C{&EdtNomeGRP, "EdtNomeGRP", "", 776, 2, 116}.SoLeitura(),
         // The conversion row's captions name the product's entry unit.
         C{&LblUnidade, "LblUnidade", "Unidade", 8, y1, 70},
         C{&EdtUnidade, "EdtUnidade", "", 8, y1, 70},
         C{&LblQuantidade, "LblQuantidade", "Quantidade", 82, y1, 70},
         C{&EdtQuantidade, "EdtQuantidade", "", 82, y1, 70},
         C{&LblQuantidade2, "LblQuantidade2", "", 156, y1, 60},
         C{&EdtQuantidade2, "EdtQuantidade2", "", 156, y1, 60}.SoLeitura(),
         C{&EdtQtd, "EdtQtd", "Quant.", 220, y1, 80}.Casas(3),
         C{&LblValorUnidade, "LblValorUnidade", "Valor Unidade", 304, y1, 90},
         C{&EdtValorUnidade, "EdtValorUnidade", "", 304, y1, 90},
         C{&EdtUnit, "EdtUnit", "Unit.", 398, y1, 90}.Casas(4),
         C{&EdtTotal, "EdtTotal", "Total", 492, y1, 100},
         C{&EdtCST, "EdtCST", "CST", 598, y1, 50}.Maximo(3),
         C{&EdtICMS, "EdtICMS", "ICMS(%)", 654, y1, 60},
         C{&EdtBCR, "EdtBCR", "BCR(%)", 720, y1, 60},
         C{&EdtDescPerc, "EdtDescPerc", "Desc.(%)", 8, y2, 70},
         C{&EdtDescValor, "EdtDescValor", "Desc.(R$)", 82, y2, 80},
         C{&EdtAcresPerc, "EdtAcresPerc", "Acrésc.(%)", 166, y2, 70},
         C{&EdtAcresValor, "EdtAcresValor", "Acrésc.(R$)", 240, y2, 80},
         C{&EdtSTPerc, "EdtSTPerc", "Sub.Trib(%)", 324, y2, 70}.Casas(4),
         C{&EdtSTValor, "EdtSTValor", "Sub.Trib(R$)", 398, y2, 80},
         C{&EdtIPIPerc, "EdtIPIPerc", "IPI(%)", 482, y2, 60},
         C{&EdtIPIValor, "EdtIPIValor", "IPI(R$)", 546, y2, 80},
         C{&EdtCusto, "EdtCusto", "Custo", 630, y2, 90}.Casas(4),
         C{&EdtMargem, "EdtMargem", "Margem", 726, y2, 70}.SoLeitura(),
         C{&EdtPVenda, "EdtPVenda", "P.Venda", 800, y2, 90}.SoLeitura(),
         C{&LblGrupoVenda, "LblGrupoVenda", "", 490, y3 + 6, 400},
         C{&BtnGrava, "BtnGrava", "&Grava", 8, y3, 80},
         C{&BtnItens, "BtnItens", "&Itens", 94, y3, 80},
         C{&BtnNovoItem, "BtnNovoItem", "&Novo", 180, y3, 80},
         C{&BtnExclui, "BtnExclui", "&Exclui", 266, y3, 80},
         C{&BtnRecalcular, "BtnRecalcular", "&Recalcular Custo", 352, y3, 130}});

    // The grid starts at the same top as the item panel, 180, and is taller, 340 against 170. The
    // two overlap, so the code that shows one of them hides the other.
    CriaGrade(Panel1, {0, 180, 900, 340});
    // "&Novo", "&Exclui" and "&Recalcular Custo" act on the item list, so they stay
    // below it when the list takes the item panel's place.
    for (auto* b : {BtnNovoItem, BtnExclui, BtnRecalcular}) {
        // The buttons were created inside the item panel and would vanish with it. With Panel1 as
        // parent they stay visible while the list is shown, and their top becomes 180 + 340 + 6 =
        // 526, just under the grid.
        b->SetParent(Panel1);
        b->SetTop(180 + 340 + 6);
    }

    SoDigitos(EdtCST);
    // Needs every code, name and follow-up edit to exist already: the definitions copy pointers
    // such as EdtTotalProdutos and EdtCST by value, so a control created later would be stored as
    // an unset pointer.
    LigaCampos();
    EdtNumNF->OnExit = [this](ui::Component&) { EdtNumNFExit(); };
    EdtCST->OnExit = [this](ui::Component&) { EdtCSTExit(); };
    // Package count, package size, package price and the two percentages feed the same arithmetic,
    // so leaving any of them recomputes the whole chain.
    for (auto* e : {EdtUnidade, EdtQuantidade, EdtValorUnidade, EdtDescPerc, EdtAcresPerc})
        e->OnExit = [this](ui::Component&) { ConversaoExit(); };
    for (auto* e : {EdtIPIPerc, EdtIPIValor}) e->OnExit = [this](ui::Component&) { EdtIPIExit(); };
    for (auto* d : {EdtEmissao, EdtEntrada})
        d->OnExit = [this, d](ui::Component&) {
            // Text that does not convert to a date brings the focus back, because CabecalhoDaTela
            // later converts both dates without a fallback. The handler captures d by value, since
            // the loop variable is gone by the time the event fires.
            platform::sys::TDateTime t;
            if (BarraTemFoco() || platform::sys::TryStrToDate(d->Text(), t)) return;
            ui::ShowMessage("Data Inválida");
            Volta(d);
        };
    LigaCliques(this, {{BtnGrava, &TFrmEntradas::BtnGravaClick}, {BtnItens, &TFrmEntradas::BtnItensClick},
                       {BtnNovoItem, &TFrmEntradas::BtnNovoItemClick}, {BtnExclui, &TFrmEntradas::BtnExcluiClick},
                       {BtnRecalcular, &TFrmEntradas::BtnRecalcularClick},
                       {BtnFinalizar, &TFrmEntradas::BtnFinalizarClick},
                       {BtnImportarXML, &TFrmEntradas::BtnImportarXMLClick}});
    DBGrid1->OnDblClick = [this](ui::Component&) { EditaItem(); };
    DBGrid1->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN) {
            k = 0;
            EditaItem();
        } else if (k == ui::VK_F3 && ctx_.formacaoPreco && Itens().Active() && !Itens().Eof()) {
            // Zeroing the key marks it as used. The query test before it keeps F3 from reading a
            // row when the list is closed or stands past its last item.
            k = 0;
            // The form takes the item's cost and ICMS per unit from this row.
            auto& q = Itens();
            ctx_.formacaoPreco(q.FieldByName("COD_PRO").AsInteger(), q.FieldByName("NOME_PRO").AsString(),
                               q.FieldByName("CUSTO").AsCurrency(), q.FieldByName("VALOR_ICMS").AsCurrency(),
                               q.FieldByName("QTD_PRO").AsCurrency());
            // The rows are read again after the price form returns, so the list does not go on
            // showing what was loaded before it.
            BuscaItens();
        }
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        // The lookup fields get the key before the form's shortcuts do. A key that one of them
        // uses ends here, so it cannot also trigger a form command such as the entry search.
        for (auto* c : {campoTipo_, campoFor_, campoModelo_, campoProduto_, campoGrupo_, campoCfop_})
            if (c->UsaTecla(k)) return;  // the field's own lookup or register
        FormKeyDownEntrada(k, s);
    };
    // An open entry blocks closing. The flag fechando_ takes the final answer in both directions:
    // a permitted close silences the field checks, and a refused one turns them on again.
    OnCloseQuery = [this](ui::Component&, bool& pode) {
        if (aberta_) {
            ui::ShowMessage("Nota Fiscal de Entrada Aberta");
            pode = false;
        }
        fechando_ = pode;
    };
    Criado();
}

// Controls may still lose the focus while the form is torn down. BarraTemFoco tests fechando_
// first, so an exit handler that asks it stops there without going on to the tool bar.
TFrmEntradas::~TFrmEntradas() { fechando_ = true; }

// Leaving a field because the form closes checks nothing.
bool TFrmEntradas::BarraTemFoco() const { return fechando_ || Cancelando() || voltando_ || ToolBar1->Focused(); }

// Used by the checks that reject a field. Foca alone would let the exit handler of the field being
// left run its own check and message.
void TFrmEntradas::Volta(ui::Control* c) {
    // A field's check sends the focus back to it; the field the focus left for
    // is not checked on the way, or two wrong fields would pull it to and fro.
    voltando_ = true;
    Foca(c);
    voltando_ = false;
}

// Form-wide shortcuts. Escape works in two steps: with the item panel in use it goes to the item
// list, and from the list it tries to close, which OnCloseQuery may still refuse. Keys not handled
// here go on to the base form's FormKeyDown.
void TFrmEntradas::FormKeyDownEntrada(ui::Word& k, ui::ShiftState s) {
    if (k == ui::VK_ESCAPE) {
        k = 0;
        if (PanelItens->Visible() && PanelItens->Enabled() && BtnItens->Enabled()) BtnItensClick();
        else Close();
        return;
    }
    if (k == ui::VK_F12) {
        k = 0;
        // The item grid keeps its own keys, and F12 is not one of them.
        if (BtnFinalizar->Enabled() && !DBGrid1->Focused()) BtnFinalizarClick();
        return;
    }
    // The search opens only when both buttons are enabled, so F2 does nothing while a header is
    // being edited. The key is consumed in either case and does not reach the base handler.
    if (k == ui::VK_F2) {
        if (BtnConsultar->Enabled() && BtnNovo->Enabled()) BtnConsultarClick();
        k = 0;
        return;
    }
    FormKeyDown(k, s);
}

// Sets the tool bar for a state letter. N and A are the editing states, with save and cancel on
// and import, new and search off. N, C and E also clear the fields, whereas G keeps them on screen
// and enables altering.
void TFrmEntradas::Botoes(char a) {
    const bool edita = a == 'N' || a == 'A';
    if (a == 'N' || a == 'C' || a == 'E') LimpaCampos();
    BtnImportarXML->SetEnabled(!edita);
    BtnNovo->SetEnabled(!edita);
    BtnGravar->SetEnabled(edita);
    BtnCancelar->SetEnabled(edita);
    BtnAlterar->SetEnabled(a == 'G');
    BtnExcluir->SetEnabled(a == 'A' || a == 'G');
    // State G leaves the search button as it was, so its state after G depends on the call before;
    // N and A disable it, and the remaining letters enable it.
    if (edita) BtnConsultar->SetEnabled(false);
    else if (a != 'G') BtnConsultar->SetEnabled(true);
}

int TFrmEntradas::Codigo() const { return platform::sys::StrToIntDef(EdtCodigo->Text(), 0); }

// Returns the form to its idle state; AntesDeNovo reuses it before a new entry. It does not touch
// aberta_, which is why AntesDeNovo tests that flag first. A local_ of 0 means that the stock
// location has yet to be looked up.
void TFrmEntradas::AoMostrar() {
    fechando_ = false;
    numeroAvisado_.clear();
    PanelItens->SetVisible(false);
    DBGrid1->SetVisible(true);
    PanelItens->SetEnabled(false);
    FechaLinhas();
    BtnFinalizar->SetEnabled(false);
    local_ = 0;
}

// BtnRecalcular is left out because its handler checks by itself that the list is visible and its
// query open.
void TFrmEntradas::FechaLinhas() {
    for (auto* b : {BtnGrava, BtnNovoItem, BtnExclui, BtnItens}) b->SetEnabled(false);
}

// The fields must already hold the entry: the in-state flag comes from the supplier code on
// screen, and finalising is enabled only when there is an entry code.
void TFrmEntradas::MostraGravado() {
    Botoes('G');
    VerificaNoEstado();
    // A saved entry shown again (an imported one, one looked up) can be finalised
    // as it is: nothing to alter and save again first.
    BtnFinalizar->SetEnabled(!Trim(EdtCodigo->Text()).empty());
}

void TFrmEntradas::PreparaInclusao() {
    EdtEmissao->SetText(platform::sys::DateToStr(platform::sys::Date()));
    EdtEntrada->SetText(platform::sys::DateToStr(platform::sys::Date()));
    // Index 1 is \"A PRAZO\", which CabecalhoDaTela saves as P; index 0, \"A VISTA\", becomes V.
    ComboTipo->SetItemIndex(1);
    Foca(EdtCodTipo);
}

// Compares the supplier with the company, taking a blank or non-numeric supplier code as 0. The
// result decides both the CFOP suggested for a product and the first digit that the CFOP check
// accepts. It is refreshed when an entry is saved or shown, not when the supplier field is left.
void TFrmEntradas::VerificaNoEstado() {
    DentroEstado = servico_.DentroEstado(platform::sys::StrToIntDef(Trim(EdtCodFor->Text()), 0), ctx_.codEmp);
}

int TFrmEntradas::BuscaLocalEstoque() {
    return servico_.BuscaLocalEstoque(platform::sys::StrToIntDef(Trim(EdtCodTipo->Text()), 0));
}

int TFrmEntradas::Ordem() { return servico_.Ordem(platform::sys::StrToIntDef(EdtCodigo->Text(), 0)); }

// The values are matched to CabecalhoEntrada by position. Several neighbours have the same type,
// so swapping two of them would still compile and would silently change the rates and the
// recalculated costs.
CabecalhoEntrada TFrmEntradas::CabecalhoAtual() const {
    return {ValorDe(EdtTotalProdutos), ValorDe(EdtAcres),          ValorDe(EdtDesc),
            ValorDe(EdtFrete),         ValorDe(EdtICMSSub),        CheckFrete->Checked(),
            CheckICMSSub->Checked(), CheckCustoSemDesc->Checked()};
}

// Derives the header's rates that CalculaCusto and CalculaItem take for each item. It must run
// again whenever the header amounts change. The qualified name reaches the free function;
// unqualified, the call would find this method itself.
void TFrmEntradas::BuscaTaxas() { taxas_ = purchases::BuscaTaxas(CabecalhoAtual()); }

// The first argument is ignored: the choice depends on the entry type's CFOPs, the in-state flag
// and the group type. The caller treats a result of 0 or less as no suggestion.
int TFrmEntradas::BuscaCFOP(int, const std::string& tipoGrupo) {
    return purchases::BuscaCFOP(servico_.CfopsDoTipo(platform::sys::StrToIntDef(Trim(EdtCodTipo->Text()), 0)),
                                DentroEstado, tipoGrupo);
}

// Reads the whole header from the screen. The supplier code and the two dates have no fallback
// value, so a failed conversion throws, and GravaCabecalho, which calls this inside its try block,
// reports it as a failed save.
CabecalhoGravar TFrmEntradas::CabecalhoDaTela() const {
    CabecalhoGravar c;
    c.codEnt = platform::sys::StrToIntDef(EdtCodigo->Text(), 0);
    c.codEmp = ctx_.codEmp;
    c.codFor = platform::sys::StrToInt(Trim(EdtCodFor->Text()));
    c.codigoES = platform::sys::StrToIntDef(Trim(EdtCodTipo->Text()), 0);
    c.emissao = platform::sys::StrToDate(EdtEmissao->Text());
    c.entrada = platform::sys::StrToDate(EdtEntrada->Text());
    c.total = ValorDe(EdtTotalNF);
    c.totalProdutos = ValorDe(EdtTotalProdutos);
    c.acrescimo = ValorDe(EdtAcres);
    c.desconto = ValorDe(EdtDesc);
    c.frete = ValorDe(EdtFrete);
    c.icmsFrete = ValorDe(EdtICMSFrete);
    c.baseSub = ValorDe(EdtBaseSub);
    c.icmsSub = ValorDe(EdtICMSSub);
    c.tipoEnt = ComboTipo->ItemIndex() == 0 ? "V" : "P";
    c.numero = EdtNumNF->Text();
    c.serie = EdtSerie->Text();
    c.modelo = EdtModelo->Text();
    c.freteIncluso = CheckFrete->Checked();
    c.icmsSubIncluso = CheckICMSSub->Checked();
    c.custoSemDesconto = CheckCustoSemDesc->Checked();
    return c;
}

// Saves the header and prepares the item panel. A zero total or a blank supplier stops it before
// anything is written. A failed save is reported and returned as false, but the refresh at the end
// runs in both cases.
bool TFrmEntradas::GravaCabecalho() {
    if (EdtTotalNF->Value() == 0) {
        ui::ShowMessage("Digite o Total da Nota");
        Foca(EdtTotalNF);
        return false;
    }
    if (Trim(EdtCodFor->Text()).empty()) {
        ui::ShowMessage("Digite o Código do Fornecedor");
        Foca(EdtCodFor);
        return false;
    }
    bool ok = true;
    try {
        const CabecalhoGravar c = CabecalhoDaTela();
        // An insert puts the new code into EdtCodigo at once, because the item steps below, such
        // as Ordem in LimpaItens, read the entry code from that field.
        if (inserindo_) EdtCodigo->SetText(std::to_string(servico_.InsereCabecalho(c)));
        else servico_.AlteraCabecalho(c);
    } catch (const std::exception&) {
        ok = false;
    }
    // From here the entry counts as open, and neither closing nor a new entry is allowed until it
    // is finalised, cancelled or deleted.
    aberta_ = ok;
    if (!ok) {
        BtnFinalizar->SetEnabled(false);
        ui::ShowMessage("Erro ao Gravar a Entrada");
    }
    // The order matters: LimpaItens fills the tax substitution and discount percentages from
    // taxas_, so the rates must be computed first. A newly inserted entry has no items yet, so the
    // list is loaded only after an alteration.
    VerificaNoEstado();
    BuscaTaxas();
    local_ = BuscaLocalEstoque();
    LimpaItens();
    if (!inserindo_) BuscaItens();
    return ok;
}

// Opens the item panel ready for typing. New and delete act on the list, so they stay off until
// BtnItensClick shows it.
void TFrmEntradas::AposGravar() {
    PanelItens->SetVisible(true);
    DBGrid1->SetVisible(false);
    BtnGrava->SetEnabled(true);
    BtnItens->SetEnabled(true);
    BtnNovoItem->SetEnabled(false);
    BtnExclui->SetEnabled(false);
    BtnFinalizar->SetEnabled(true);
    Foca(EdtCodPro);
}

// Returning false refuses the new entry. Otherwise the form goes back to its idle state, which
// also forgets the last invoice number warned about.
bool TFrmEntradas::AntesDeNovo() {
    if (aberta_) {
        ui::ShowMessage("Entrada Aberta");
        return false;
    }
    AoMostrar();
    return true;
}

void TFrmEntradas::PreparaAlteracao() { Foca(EdtEmissao); }

bool TFrmEntradas::AntesDeCancelar() {
    if (CabecalhoAberto()) {
        aberta_ = false;
        FechaLinhas();
    }
    return true;
}

void TFrmEntradas::ExcluiCabecalho() {
    try {
        servico_.ExcluiEntrada(platform::sys::StrToInt(EdtCodigo->Text()));
    } catch (const std::exception& e) {
        // A failed delete leaves the entry in place, so it is marked open again and finalising is
        // enabled as a way out. The exception is then thrown on with a readable prefix, leaving
        // its handling to the caller.
        aberta_ = true;
        BtnFinalizar->SetEnabled(true);
        AbrePaineis(false, false);
        FechaLinhas();
        throw std::runtime_error(std::string("Erro ao Excluir a Entrada\n") + e.what());
    }
}

void TFrmEntradas::AposExcluir() {
    aberta_ = false;
    BtnFinalizar->SetEnabled(false);
    FechaLinhas();
}

void TFrmEntradas::BtnConsultarClick() {
    // The ctx_ callbacks are supplied from outside and may be empty, so they are tested before
    // each call; calling an empty std::function would throw.
    if (ctx_.consulta) ctx_.consulta(*this);
}

void TFrmEntradas::BtnImportarXMLClick() {
    if (inserindo_ && !common::Acesso("M001", "I")) {
        common::MostraSemPermissao();
        return;
    }
    if (ctx_.importador) ctx_.importador();
}

// Finds the lookup that belongs to an edit by comparing addresses, not contents. Any edit that is
// not one of the six code fields gives a null pointer, which both callers test.
common::CampoCodigo* TFrmEntradas::CampoDe(const common::TEdit* codigo) const {
    for (auto* c : {campoTipo_, campoFor_, campoModelo_, campoProduto_, campoGrupo_, campoCfop_})
        if (&c->Codigo() == codigo) return c;
    return nullptr;
}

void TFrmEntradas::ConsultaCampo(common::TEdit* campo) {
    if (auto* c = CampoDe(campo)) c->AbreConsulta();
}

// A field without a register has an empty abreCadastro, so it is tested as well as the field
// itself.
void TFrmEntradas::CadastroCampo(common::TEdit* campo) {
    if (auto* c = CampoDe(campo); c && c->Definicao().abreCadastro) c->Definicao().abreCadastro();
}

// Describes the six code fields: how a code is searched, which messages appear, which window looks
// it up and where the focus goes next. The common parts are added by liga, which has to be called
// before the definition is moved into Campo.
void TFrmEntradas::LigaCampos() {
    auto inteiro = [](const std::string& c) { return platform::sys::StrToIntDef(c, 0); };
    auto liga = [this](common::DefinicaoCampoCodigo& d, const char* consulta, int tag, const char* cadastro) {
        d.consulta = consulta;
        d.tag = tag;
        if (*cadastro)
            d.abreCadastro = [this, cadastro] {
                // The lambda keeps only the pointer to the register name, so the name must outlive
                // the form; the string literals passed below do.
                if (ctx_.abreForm) ctx_.abreForm(cadastro, 0);
            };
        // A definition that brings its own semVerificar keeps it. The CFOP field relies on this,
        // and so must set it before calling liga.
        if (!d.semVerificar) d.semVerificar = [this] { return BarraTemFoco(); };
        d.volta = [this](ui::Control& c) { Volta(&c); };
    };
    {
        common::DefinicaoCampoCodigo d;
        d.busca = [this, inteiro](const std::string& c) -> std::optional<common::CodigoAchado> {
            const auto nome = NomeTipoES(db_, inteiro(c), "E");
            if (!nome) return std::nullopt;
            return common::CodigoAchado{"", *nome};
        };
        d.mensagem = "Tipo não Cadastrado";
        d.mensagemErro = "Erro ao Buscar o Tipo de Outras Saídas";
        d.vazioSemMensagem = false;
        d.criaConsulta = [this] { return CriaTFrmConsTipoES(nullptr, db_); };
        liga(d, "FrmConsTipoES", 8, "TFrmCadTipoES");
        campoTipo_ = &Campo(*EdtCodTipo, *EdtNomeTipo, std::move(d));
    }
    {
        common::DefinicaoCampoCodigo d;
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            const auto f = FornecedorDaEntrada(db_, c);
            if (!f) return std::nullopt;
            return common::CodigoAchado{f->codigo, f->nome};
        };
        d.mensagem = "Fornecedor não Cadastrado";
        d.mensagemErro = d.mensagemVazio = "Erro ao buscar o Fornecedor";
        d.vazioSemMensagem = false;
        d.limpaCodigo = true;
        d.criaConsulta = [this] { return new products::TFrmConsFor(nullptr, db_); };
        d.focoAposConsulta = EdtTotalProdutos;
        liga(d, "FrmConsFor", 6, "TFrmCadFor");
        campoFor_ = &Campo(*EdtCodFor, *EdtNomeFor, std::move(d));
    }
    {
        common::DefinicaoCampoCodigo d;
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            const auto m = ModeloDocumento(db_, c);
            // A model whose name is blank is treated like one that does not exist, so it gets the
            // same message.
            if (!m || Trim(m->nome).empty()) return std::nullopt;
            return common::CodigoAchado{"", m->nome};
        };
        d.mensagem = "Modelo de Nota Fiscal não Cadastrado";
        d.vazioSemMensagem = false;
        d.soDigitos = false;
        d.criaConsulta = [this] { return CriaTFrmConsModelo(nullptr, db_); };
        d.focoAposConsulta = EdtSerie;
        liga(d, "FrmConsModelo", 2, "");
        campoModelo_ = &Campo(*EdtModelo, *EdtNomeModelo, std::move(d));
    }
    {
        common::DefinicaoCampoCodigo d;
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            // The product read here is kept in produtoLido_, because CodigoAchado carries only
            // code and name. The aoAchar and confere steps take unit, price, margin and active
            // flag from it, so the search has to run before them.
            produtoLido_ = servico_.Produto(c);
            if (!produtoLido_) return std::nullopt;
            return common::CodigoAchado{produtoLido_->codigo, produtoLido_->nome};
        };
        d.mensagem = "Produto não Cadastrado";
        d.mensagemErro = "Erro ao Buscar o Produto";
        d.soDigitos = false;
        d.aoAchar = [this](const common::CodigoAchado&) {
            // A row of the lookup brings code and name; its look-up follows.
            if (!produtoLido_ || produtoLido_->codigo != Trim(EdtCodPro->Text())) return;
            EdtQuantidade->SetValue(produtoLido_->porEmbalagem);
            EdtQuantidade2->SetValue(produtoLido_->porEmbalagem);
            // An inactive product gets its package size but no captions, prices or CFOP; confere
            // then rejects it.
            if (!produtoLido_->ativo) return;
            // The captions follow the product's entry unit. With the unit CX they read
            // \"Quant.CX\", \"CX C/\" and \"Vl.CX\".
            const std::string& u = produtoLido_->unidade;
            LblUnidade->SetCaption("Quant." + u);
            LblQuantidade->SetCaption(u + " C/");
            LblQuantidade2->SetCaption(u + " C/");
            LblValorUnidade->SetCaption("Vl." + u);
            LblGrupoVenda->SetCaption(produtoLido_->nomeGrupo);
            EdtMargem->SetValue(produtoLido_->margem);
            EdtPVenda->SetValue(produtoLido_->valorVenda);
            tipoGrupo_ = produtoLido_->tipoGrupo;
            // Suggests a CFOP for the product's group type and the supplier's location. Without a
            // suitable one, the field keeps what it holds.
            const int cfop = BuscaCFOP(platform::sys::StrToInt(EdtCodPro->Text()), tipoGrupo_);
            if (cfop > 0) EdtCFOP->SetText(std::to_string(cfop));
        };
        // An empty string accepts the code; any other text is the reason for refusing it. The name
        // is cleared too, so that a refused product does not look accepted.
        d.confere = [this](const common::CodigoAchado&) {
            if (!produtoLido_ || produtoLido_->ativo) return std::string();
            EdtNomePro->SetText("");
            return std::string("Produto não Ativo");
        };
        d.abreConsulta = [this] {
            if (ctx_.abreForm) ctx_.abreForm("TFrmConsProd", 2);  // the product lookup sits above this folder
        };
        d.verificaAposConsulta = true;
        d.focoAposConsulta = EdtCFOP;
        liga(d, "FrmConsProd", 2, "TFrmCadProduto");
        campoProduto_ = &Campo(*EdtCodPro, *EdtNomePro, std::move(d));
    }
    {
        common::DefinicaoCampoCodigo d;
        d.busca = [this, inteiro](const std::string& c) -> std::optional<common::CodigoAchado> {
            const auto g = LeGrupoIcms(db_, inteiro(c));
            if (!g) return std::nullopt;
            // The search also fills the ICMS rate and the group type, which the item calculation
            // uses later. The group type replaces the one that came with the product.
            EdtICMS->SetValue(g->aliquota.ToDouble());
            tipoGrupo_ = g->tipo;
            return common::CodigoAchado{"", g->nome};
        };
        d.mensagem = "Grupo de ICMS não cadastrado";
        d.mensagemErro = "Erro ao buscar o Grupo de ICMS";
        d.vazioSemMensagem = false;
        d.aoLimpar = [this] { EdtICMS->SetValue(0); };
        d.criaConsulta = [this] { return stock::CriaTFrmConsGRP(nullptr, db_); };
        d.verificaAposConsulta = true;
        d.focoAposConsulta = EdtCST;
        liga(d, "FrmConsGRP", 4, "TFrmCadGICMS");
        campoGrupo_ = &Campo(*EdtCodGRP, *EdtNomeGRP, std::move(d));
    }
    {
        common::DefinicaoCampoCodigo d;
        d.busca = [this, inteiro](const std::string& c) -> std::optional<common::CodigoAchado> {
            const auto cfop = LeCfop(db_, inteiro(c));
            if (!cfop || cfop->nome.empty()) return std::nullopt;
            return common::CodigoAchado{"", cfop->nome};
        };
        d.mensagem = "CFOP não Cadastrado";
        d.confere = [this](const common::CodigoAchado&) {
            // The first digit must agree with the in-state flag: 1102 passes for a supplier in the
            // same state, 2102 for one outside it. For a blank field the character read is the
            // string's terminator, which matches neither digit.
            const char primeiro = Trim(EdtCFOP->Text())[0];
            if (DentroEstado && primeiro != '1') return std::string("CFOP inválido para Entrada no Estado");
            if (!DentroEstado && primeiro != '2') return std::string("CFOP inválido para Entrada Fora do Estado");
            return std::string();
        };
        // Leaving for the tool bar drops the name shown.
        d.semVerificar = [this] {
            if (!BarraTemFoco()) return false;
            EdtNomeCFOP->SetText("");
            return true;
        };
        d.criaConsulta = [this] { return CriaTFrmConsCFOP(nullptr, db_); };
        d.focoAposConsulta = EdtCodGRP;
        liga(d, "FrmConsCFOP", 7, "TFrmCadCFOP");
        campoCfop_ = &Campo(*EdtCFOP, *EdtNomeCFOP, std::move(d));
    }
}

void TFrmEntradas::EdtCodTipoExit() {
    if (!BarraTemFoco()) campoTipo_->Verifica();
}

void TFrmEntradas::EdtCodForExit() {
    if (!BarraTemFoco()) campoFor_->Verifica();
}

// Checks whether the invoice number is already on another entry. A blank number sends the focus
// back unless the user is heading for the tool bar, whereas a filled one is looked up even then.
void TFrmEntradas::EdtNumNFExit() {
    if (fechando_) return;
    const std::string n = Trim(EdtNumNF->Text());
    if (n.empty()) {
        if (!BarraTemFoco()) Volta(EdtNumNF);
        return;
    }
    std::vector<EntradaExistente> v;
    try {
        v = servico_.DocumentosExistentes(n);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao verificar se o documento já foi lançado");
        Volta(EdtNumNF);
        return;
    }
    // The same number is not asked about again when the focus comes back to it.
    if (v.empty() || n == numeroAvisado_) return;
    // The number is remembered before the question is asked. If the user answers no and returns to
    // the field, leaving it again with the same number passes without a second question.
    numeroAvisado_ = n;
    if (!Sim("Documento existente na(s) entrada(s):\n" + LinhasDocumentoExistente(v))) Volta(EdtNumNF);
}

void TFrmEntradas::EdtModeloExit() {
    if (!BarraTemFoco()) campoModelo_->Verifica();
}

void TFrmEntradas::EdtCodProExit() {
    if (!BarraTemFoco()) campoProduto_->Verifica();
}

void TFrmEntradas::EdtCodGRPExit() {
    if (!BarraTemFoco()) campoGrupo_->Verifica();
}

// Asks the definition's own semVerificar instead of BarraTemFoco, so that leaving for the tool bar
// also drops the CFOP name here.
void TFrmEntradas::EdtCFOPExit() {
    if (!campoCfop_->Definicao().semVerificar()) campoCfop_->Verifica();
}

void TFrmEntradas::EdtCSTExit() {
    if (BarraTemFoco() || common::ValidaCST(EdtCST->Text())) return;
    ui::ShowMessage("CST Inválido");
    Volta(EdtCST);
}

// Turns packages into units. With 3 packages of 12 at 60.00 each, the quantity becomes 36, the
// unit price 60 / 12 = 5.00 and the total 3 * 60 = 180.00; a discount of 10% then gives 18.00.
void TFrmEntradas::ConversaoExit() {
    // Package conversions are floating point, as the panel has them.
    const double pacotes = EdtUnidade->Value(), porPacote = EdtQuantidade->Value();
    // The read-only copy is set first because the price step below divides by it. Its test for a
    // value above 0 also rules out a division by zero.
    EdtQuantidade2->SetValue(porPacote);
    if (pacotes > 0 && porPacote > 0) EdtQtd->SetValue(pacotes * porPacote);
    // Without a package price, the unit price and total stay as typed, so an item can also be
    // entered directly per unit.
    if (EdtValorUnidade->Value() > 0 && EdtQuantidade2->Value() > 0) {
        EdtUnit->SetValue(EdtValorUnidade->Value() / EdtQuantidade2->Value());
        EdtTotal->SetValue(pacotes * EdtValorUnidade->Value());
    }
    // Runs after the total is settled, since the amounts are percentages of it. A percentage of 0
    // leaves the amount alone, which keeps a discount or surcharge typed as a value.
    if (EdtDescPerc->Value() > 0) EdtDescValor->SetValue(EdtTotal->Value() * EdtDescPerc->Value() / 100);
    if (EdtAcresPerc->Value() > 0) EdtAcresValor->SetValue(EdtTotal->Value() * EdtAcresPerc->Value() / 100);
}

// Recomputes the cost from the item fields and the header rates in taxas_. Besides the two IPI
// fields, BtnGravaClick calls it when the cost is still 0.
void TFrmEntradas::EdtIPIExit() {
    Poe(EdtCusto, CalculaCusto(taxas_, CheckCustoSemDesc->Checked(), ValorDe(EdtUnit), ValorDe(EdtQtd), ValorDe(EdtDescValor),
                               ValorDe(EdtAcresValor), ValorDe(EdtIPIPerc), ValorDe(EdtSTPerc), ValorDe(EdtSTValor), ValorDe(EdtIPIValor)));
}

void TFrmEntradas::LimpaItens() {
    for (auto* e : {EdtCodPro, EdtNomePro, EdtCodGRP, EdtNomeGRP, EdtCFOP, EdtNomeCFOP, EdtCST}) e->SetText("");
    for (auto* e : {EdtUnidade, EdtQuantidade, EdtQuantidade2, EdtQtd, EdtValorUnidade, EdtUnit, EdtTotal,
                    EdtDescValor, EdtAcresPerc, EdtAcresValor, EdtIPIPerc, EdtIPIValor, EdtSTValor, EdtICMS, EdtBCR,
                    EdtCusto, EdtMargem, EdtPVenda})
        e->SetValue(0);
    LblGrupoVenda->SetCaption("");
    // A new item starts with the header's substitution and discount percentages instead of 0, so
    // BuscaTaxas must have run for the current header.
    Poe(EdtSTPerc, taxas_.subTrib);
    Poe(EdtDescPerc, taxas_.desconto);
    tipoGrupo_.clear();
    // The number comes from the service for the entry code on screen, so EdtCodigo has to be set
    // before the item fields are cleared.
    EdtOrdem->SetText(std::to_string(Ordem()));
}

// Validates, costs and writes one item. Either the package price or the unit price is enough. If
// the write fails, the fields and the insert or edit mode stay as they are, so the user can
// correct the item and save again.
void TFrmEntradas::BtnGravaClick() {
    if (Trim(EdtCodPro->Text()).empty()) {
        ui::ShowMessage("Digite o código do produto");
        Foca(EdtCodPro);
        return;
    }
    if (EdtValorUnidade->Value() == 0 && EdtUnit->Value() == 0) {
        ui::ShowMessage("Digite o valor do Item");
        Foca(EdtValorUnidade);
        return;
    }
    // Zero means that no location has been found so far, so the lookup is tried again from the
    // current entry type.
    if (local_ == 0) local_ = BuscaLocalEstoque();
    // Covers an item saved without passing through the IPI fields. A cost that is already filled,
    // whether typed or computed, is kept.
    if (EdtCusto->Value() == 0) EdtIPIExit();
    // Filled by position, like the header values. The same amounts are copied into the record
    // below and given to CalculaItem, so the stored inputs and the stored results belong together.
    ItemEntrada e{ValorDe(EdtQtd),   ValorDe(EdtUnit), ValorDe(EdtDescValor), ValorDe(EdtAcresValor), ValorDe(EdtSTPerc),
                  ValorDe(EdtSTValor), ValorDe(EdtBCR), ValorDe(EdtICMS),     tipoGrupo_};
    ItemGravar i;
    i.codEnt = platform::sys::StrToInt(EdtCodigo->Text());
    i.codEmp = ctx_.codEmp;
    // A new item takes the number shown on screen, or a fresh one if that text is not a number. An
    // edited item keeps the number noted by EditaItem, so the write reaches the row that was
    // opened.
    i.ordem = itemInsere_ ? platform::sys::StrToIntDef(EdtOrdem->Text(), Ordem()) : ordemEdit_;
    i.codPro = platform::sys::StrToIntDef(EdtCodPro->Text(), 0);
    i.local = local_;
    int n = 0;
    // Group and CFOP are assigned only when the text is a number; otherwise the record keeps its
    // initial value for them.
    if (platform::sys::TryStrToInt(Trim(EdtCodGRP->Text()), n)) i.grupo = n;
    if (platform::sys::TryStrToInt(Trim(EdtCFOP->Text()), n)) i.cfop = n;
    i.cst = Trim(EdtCST->Text());
    i.quant = e.quant;
    i.unidPorEmbalagem = ValorDe(EdtQuantidade2);
    i.unit = e.unit;
    i.custo = ValorDe(EdtCusto);
    i.percDesc = ValorDe(EdtDescPerc);
    i.descontoValor = e.descontoValor;
    i.percAcres = ValorDe(EdtAcresPerc);
    i.acrescimoValor = e.acrescimoValor;
    i.percIpi = ValorDe(EdtIPIPerc);
    i.valorIpi = ValorDe(EdtIPIValor);
    i.percIcms = e.aliquota;
    i.percBcr = e.bcr;
    i.percSt = e.stPerc;
    i.valorSt = e.stValor;
    i.valores = CalculaItem(e, taxas_);
    try {
        servico_.GravaItem(i, itemInsere_);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Gravar o Item");
        return;
    }
    // After an edit the panel goes back to insert mode. Without this, the next item typed would be
    // written over the one just edited.
    itemInsere_ = true;
    LimpaItens();
    BuscaItens();
    Foca(EdtCodPro);
}

// Swaps the item panel for the list, reloads it and enables the two buttons that act on it.
void TFrmEntradas::BtnItensClick() {
    PanelItens->SetVisible(false);
    DBGrid1->SetVisible(true);
    SB->SetSimpleText("Pressione F3 para Calcular Preço de venda");
    BuscaItens();
    BtnNovoItem->SetEnabled(true);
    BtnExclui->SetEnabled(true);
    Foca(DBGrid1);
}

void TFrmEntradas::BtnNovoItemClick() {
    itemInsere_ = true;
    PanelItens->SetVisible(true);
    DBGrid1->SetVisible(false);
    LimpaItens();
    Foca(EdtCodPro);
}

// Loads the current row into the item panel for editing. It does nothing when the list is closed
// or empty. The mode and ordemEdit_ set here tell BtnGravaClick which row to update.
void TFrmEntradas::EditaItem() {
    auto& q = Itens();
    if (!q.Active() || q.Eof()) return;
    itemInsere_ = false;
    ordemEdit_ = q.FieldByName("ORDEM").AsInteger();
    const double porPacote = q.FieldByName("QTDUND_ENT").AsFloat(), unit = q.FieldByName("VALOR_UNIT_PRO").AsFloat(),
                 quant = q.FieldByName("QTD_PRO").AsFloat();
    PanelItens->SetVisible(true);
    DBGrid1->SetVisible(false);
    EdtOrdem->SetText(std::to_string(ordemEdit_));
    EdtCodPro->SetText(q.FieldByName("COD_PRO").AsString());
    EdtNomePro->SetText(q.FieldByName("NOME_PRO").AsString());
    // The row stores units, so the package fields are worked back from them: 36 units at 5.00 with
    // 12 per package show as 3 packages at 60.00. Without a package size the division is skipped
    // and the unit values are shown directly.
    if (porPacote > 0) {
        EdtUnidade->SetValue(quant / porPacote);
        EdtQuantidade->SetValue(porPacote);
        EdtQuantidade2->SetValue(porPacote);
        EdtValorUnidade->SetValue(unit * porPacote);
        EdtQtd->SetValue(quant / porPacote * porPacote);
    } else {
        EdtUnidade->SetValue(0);
        EdtQtd->SetValue(quant);
        EdtValorUnidade->SetValue(unit);
    }
    EdtUnit->SetValue(unit);
    EdtTotal->SetValue(quant * unit);
    EdtDescPerc->SetValue(q.FieldByName("PERC_DESC").AsFloat());
    EdtDescValor->SetValue(q.FieldByName("VALOR_DESCONTO").AsFloat());
    EdtAcresPerc->SetValue(q.FieldByName("PERC_ACRES").AsFloat());
    EdtAcresValor->SetValue(q.FieldByName("VALOR_ACRESCIMO").AsFloat());
    EdtIPIPerc->SetValue(q.FieldByName("PERC_IPI").AsFloat());
    EdtIPIValor->SetValue(q.FieldByName("VALOR_IPI").AsFloat());
    EdtSTPerc->SetValue(q.FieldByName("PERC_ST").AsFloat());
    EdtSTValor->SetValue(q.FieldByName("VALOR_SUB_TRIBUTARIA").AsFloat());
    EdtICMS->SetValue(q.FieldByName("PERC_ICMS").AsFloat());
    EdtBCR->SetValue(q.FieldByName("PERC_BCR").AsFloat());
    EdtCusto->SetValue(q.FieldByName("CUSTO").AsFloat());
    EdtCodGRP->SetText(q.FieldByName("COD_GRP").AsString());
    EdtCFOP->SetText(q.FieldByName("COD_CFOP").AsString());
    EdtCST->SetText(q.FieldByName("CST").AsString());
    tipoGrupo_ = q.FieldByName("TIPO_GRP").AsString();
    // The row supplies only the codes of group and CFOP, so the fields' own checks are run to look
    // the codes up.
    EdtCodGRPExit();
    EdtCFOPExit();
    Foca(EdtCFOP);
}

void TFrmEntradas::BtnExcluiClick() {
    if (!ExcluiItemAtual()) return;
    itemInsere_ = true;
    LimpaItens();
    BuscaItens();
}

// Works on the saved items, not on the one being typed, and so requires the list to be on screen
// and open.
void TFrmEntradas::BtnRecalcularClick() {
    if (!DBGrid1->Visible() || !Itens().Active()) return;
    if (!Sim("Confirma o Recalculo do Custo?")) return;
    // The header amounts come from the screen. The service returns one entry for each item it
    // could not write, and each gives a message; the list is reloaded afterwards either way, so it
    // shows the costs that were saved.
    for (int falha : servico_.RecalculaCustos(platform::sys::StrToInt(EdtCodigo->Text()), CabecalhoAtual())) {
        (void)falha;
        ui::ShowMessage("Erro ao Gravar o Item! \nVerifique que já foi lançado");
    }
    BuscaItens();
}

// Closes the entry, then handles the fiscal book and the account payable in turn. Trouble with the
// book is reported but does not stop the payable, which depends only on its own permission.
void TFrmEntradas::BtnFinalizarClick() {
    aberta_ = false;
    const int codEnt = platform::sys::StrToInt(EdtCodigo->Text());
    try {
        if (livro_.GeraLivro(ctx_.codEmp)) {
            int registro = 0;
            const auto existente = livro_.RegistroDaEntrada(codEnt);
            // A record is generated when none exists or the user agrees to redo it; if the user
            // declines, the existing one is shown. After a failed generation registro stays 0 and
            // nothing is displayed.
            if (!existente || Sim("Refazer o Registro de Entrada?")) {
                try {
                    registro = livro_.GerarSintegra(codEnt, ctx_.codEmp);
                } catch (const std::exception&) {
                    ui::ShowMessage("Erro ao gravar na tabela registro_livro_entradas");
                }
            } else {
                registro = *existente;
            }
            if (registro && ctx_.mostraRegistro) ctx_.mostraRegistro(registro);
        }
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao verificar o Registro de Entrada");
    }
    if (!common::Acesso("M005", "I")) {
        common::MostraSemPermissao();
        return;
    }
    PropostaContasPagar p;
    p.codEnt = codEnt;
    p.codFor = platform::sys::StrToIntDef(EdtCodFor->Text(), 0);
    p.fornecedor = EdtNomeFor->Text();
    p.numero = EdtNumNF->Text();
    p.emissao = platform::sys::StrToDate(EdtEmissao->Text());
    p.entrada = platform::sys::StrToDate(EdtEntrada->Text());
    // The proposed due date is the issue date plus 30 calendar days, not one month: an invoice
    // issued on the 1st of a 31-day month falls due on the 31st of that same month.
    p.vencimento = platform::sys::IncDay(p.emissao, 30);
    p.valor = ValorDe(EdtTotalNF);
    AbreLancamentoContasPagar(p);
}

// Shows a stored entry. If the code is not found, the header fields keep what they had.
void TFrmEntradas::Preenche(int codEnt) {
    if (const auto e = servico_.Le(codEnt)) {
        const CabecalhoGravar& c = e->cabecalho;
        auto v = [](common::TCurrencyEdit* ed, Currency x) { ed->SetValue(x.ToDouble()); };
        EdtCodigo->SetText(e->codigo);
        EdtEmissao->SetText(platform::sys::DateToStr(c.emissao));
        EdtEntrada->SetText(platform::sys::DateToStr(c.entrada));
        // Code and name go in together from the entry just read, so the name does not need a
        // search of its own.
        campoFor_->Define(e->codFor, e->fornecedor);
        v(EdtTotalNF, c.total);
        v(EdtTotalProdutos, c.totalProdutos);
        v(EdtAcres, c.acrescimo);
        v(EdtDesc, c.desconto);
        v(EdtFrete, c.frete);
        v(EdtICMSFrete, c.icmsFrete);
        EdtNumNF->SetText(e->numero);
        // The reverse of the mapping in CabecalhoDaTela: V selects the first option and any other
        // value the second.
        ComboTipo->SetItemIndex(c.tipoEnt == "V" ? 0 : 1);
        EdtSerie->SetText(e->serie);
        v(EdtBaseSub, c.baseSub);
        v(EdtICMSSub, c.icmsSub);
        CheckFrete->SetChecked(c.freteIncluso);
        CheckICMSSub->SetChecked(c.icmsSubIncluso);
        CheckCustoSemDesc->SetChecked(c.custoSemDesconto);
        EdtModelo->SetText(c.modelo);
        campoTipo_->Define(e->codigoES, e->nomeES);
    }
    // Comes after the fields are filled, because the rates are computed from the header amounts on
    // screen.
    BuscaTaxas();
    BuscaItens();
}

}  // namespace backoffice::purchases
