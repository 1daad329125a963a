/*
 * Drives three invoice dialogs and the coupon-sale picker over the storage functions of this
 * namespace: the manual invoice, its lookup, and the data form that turns a movement into a note.
 * In the manual invoice the header is saved first, and the note code it gets lets items, billing
 * and totals be written against it. After a write the form reads items, totals and instalments
 * back from the database instead of patching the screen. `aberta_` marks a note saved but not
 * finalized and blocks closing the form, starting another note or sending it. Refusals arrive as
 * ErroNota and are shown as messages, some of which also decide which field gets the focus.
 */
#include "backoffice/purchases/nota_forms.h"

#include <backoffice/base/cliques.h>
#include "backoffice/purchases/notas_forms_comum.h"
#include "backoffice/purchases/painel_lancamento.h"

#include <common/data_digitada.h>
#include <common/text_helpers.h>
#include <platform/db/dberror.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <tuple>

namespace backoffice::purchases {

using namespace detail;

namespace {

// The middle part of the mask, 1, keeps the literals in the text, so a date field yields its
// slashes along with the digits, which is the form TryStrToDate parses. An unfilled field is
// therefore not an empty string.
constexpr const char* kMascaraData = "!99/99/0000;1;_";
constexpr const char* kAcesso = kAcessoNota;

// Gives no value both for an unfilled field and for a time that does not parse, so a caller that
// must tell them apart tests for empty first, as the exit handler of EdtHora does. The mask keeps
// its colon, so an unfilled field trims to ":" and counts as empty; "14:30" parses, while "25:00"
// gives nothing.
std::optional<platform::sys::TDateTime> Hora(const std::string& texto) {
    const std::string t = Trim(texto);
    if (t.empty() || t == ":") return std::nullopt;
    platform::sys::TDateTime h;
    if (!platform::sys::TryStrToTime(t, h)) return std::nullopt;
    return h;
}

// Settings for the master-detail base form. With passosDaBase off, AntesDeNovo, ConfereCabecalho
// and AntesDeCancelar call the TFrmCadastroNovo steps themselves, at the point where their own
// checks allow it. Turning the flag on means taking those calls out of the hooks as well.
common::DefinicaoCabecalho CabecalhoDaNota() {
    common::DefinicaoCabecalho d;
    d.acesso = kAcesso;
    d.passosDaBase = false;  // taken by the hooks, where this form always took them
    d.confirmaExclusao = "Confirma a Exclusão da Nota Fiscal";
    d.perguntaNaoPorPadrao = true;
    d.consultaFicaAoGravar = true;
    return d;
}

// Describes the item grid for the base form: how to open the lines, how to delete one and which
// columns to show. The delete lambda holds the database by reference, so the database has to
// outlive the form that keeps this definition.
common::DefinicaoItens ItensDaNota(db::Database& banco) {
    auto d = LinhasDoLancamento(
        AbreItensNota, [&banco](int codNf, int ordem) { ExcluiItemNota(banco, codNf, ordem); }, "");
    // Each pair is a field name of the query AbreItensNota opens and the title shown for it. The
    // names must match that query's fields.
    const char* colunas[][2] = {{"ORDEM", "ORD"},         {"COD_PRO", "COD."},     {"NOME_PRO", "PRODUTO"},
                                {"CLASSIFICACAO_FISCAL", "C.F."}, {"UNIDADE", "UND"}, {"QUANT", "QUANT."},
                                {"UNIT", "VALOR UNIT."}, {"TOTAL", "TOTAL"},     {"COD_CFO", "CFOP"},
                                {"CST", "CST"},           {"NOME_GRP", "GRUPO ICMS"}, {"ALIQ", "ICMS(%)"},
                                {"REDUCAO_ICMS", "BCR(%)"}, {"ALIQ_IPI", "IPI(%)"}, {"SUB_TRIBUTARIA", "ST"},
                                {"VR_AGREGADO", "VR.AGREGADO(%)"}, {"ALIQUOTA_FORA_ESTADO", "ALIQ.EST.DESTINO"},
                                {"CST_PIS", "CST PIS"},   {"CST_COFINS", "CST COFINS"}, {"CST_IPI", "CST IPI"},
                                {"CSOSN", "CSOSN"}};
    // The product name gets 200 pixels and the other columns 60.
    for (auto& c : colunas) d.colunas.push_back({c[0], c[1], std::string(c[0]) == "NOME_PRO" ? 200 : 60});
    return d;
}

}  // namespace

// Builds the form in a fixed order: controls first, then the handlers and code fields that point
// at them, then the company's defaults, and Criado last. The lambdas capture `this` and use member
// pointers such as EdtCliFor, so a handler that can fire early must not be wired before the
// control it reads exists.
TFrmNotaFiscal::TFrmNotaFiscal(ui::Component* owner, db::Database& db, ContextoNota ctx)
    : TFrmMestreDetalhe(owner, db, CabecalhoDaNota(), ItensDaNota(db)), ctx_(std::move(ctx)) {
    SetName("FrmNotaFiscal");
    SetCaption("Emissão de Nota Fiscal");
    SetClientSize(940, 670);
    ToolBar1->SetButtonSize(84, 52);
    new ui::ToolButton(*ToolBar1, true);
    BtnFinalizar = new ui::ToolButton(*ToolBar1);
    BtnFinalizar->SetName("BtnFinalizar");
    BtnFinalizar->SetCaption("Finalizar ");
    BtnEnviarNFe = new ui::ToolButton(*ToolBar1);
    BtnEnviarNFe->SetName("BtnEnviarNFe");
    BtnEnviarNFe->SetCaption("Enviar NF-e");
    BtnEnviarEmail = new ui::ToolButton(*ToolBar1);
    BtnEnviarEmail->SetName("BtnEnviarEmail");
    BtnEnviarEmail->SetCaption("Enviar Email");

    Paginas = new ui::PageControl(this);
    Paginas->SetParent(Panel1);
    Paginas->SetBounds(0, 0, 940, 600);
    Abas(Paginas, {{&TabNota, "Nota Fiscal"}, {&TabComplementares, "Dados Complementares"}, {&TabFatura, "Fatura"},
                   {&TabTotais, "Totais"}});

    using C = ControleDoPainel;
    // Each entry passes the address of a member pointer, which the builder fills in. The items of
    // ComboTipo must stay in the order of the TipoNota enum, because the selected index is stored
    // as the note type, compared with NotaVendasCupom and handed to RecusaCfop. Likewise index 1
    // of ComboCliFor means supplier, and index 0 of ComboTipoCliente means contributor.
    PanelCab = PainelDoLancamento(
        this, TabNota, "PanelCab", 0, 0, 936, 142,
        {C{&EdtCod, "EdtCod", "Código", 8, 2, 60}.SoLeitura(),
         C{&ComboTipo, "ComboTipo", "Tipo Nota", 74, 2, 170}.Itens(
             {"VENDAS", "VENDAS COM CUPOM", "TRANSFERÊNCIA", "DEVOLUÇÃO", "OUTRAS SAIDAS", "ENTRADAS"}),
         C{&EdtNumero, "EdtNumero", "Número NF", 250, 2, 80}.SoLeitura(),
         C{&ComboCliFor, "ComboCliFor", "Cliente/Fornecedor", 336, 2, 130}.Itens({"CLIENTE", "FORNECEDOR"}),
         C{&ComboTipoCliente, "ComboTipoCliente", "Tipo do Cliente", 472, 2, 150}.Itens(
             {"CONTRIBUINTE", "CONSUMIDOR FINAL"}),
         C{&EdtModelo, "EdtModelo", "Modelo", 628, 2, 40}.Maximo(2),
         C{&EdtSerie, "EdtSerie", "Serie", 674, 2, 40}.Maximo(3),
         // Captions the customer or supplier choice names.
         C{&LblCliFor, "LblCliFor", "", 8, 44, 90},
         C{&LblNomeCliFor, "LblNomeCliFor", "", 92, 44, 200},
         C{&EdtCliFor, "EdtCliFor", "", 8, 44, 80},
         C{&EdtNomeCliFor, "EdtNomeCliFor", "", 92, 44, 280}.SoLeitura(),
         C{&EdtCodTPV, "EdtCodTPV", "Tipo Venda", 378, 44, 50},
         C{&EdtNomeTPV, "EdtNomeTPV", "", 432, 44, 160}.SoLeitura(),
         C{&cod_tra, "cod_tra", "Transp", 598, 44, 50},
         C{&EdtNomeTra, "EdtNomeTra", "", 652, 44, 200}.SoLeitura(),
         C{&EdtEmissao, "EdtEmissao", "Emissão", 8, 86, 90}.Mascara(kMascaraData),
         C{&EdtDataSaida, "EdtDataSaida", "Saída", 104, 86, 90}.Mascara(kMascaraData),
         C{&EdtHora, "EdtHora", "Hora Saída", 200, 86, 60}.Mascara("99:99;1;_"),
         C{&RdgFrete, "RdgFrete", "Frete por Conta", 268, 82, 600}.Altura(56).Colunas(4).Itens(
             {"(1) Emitente", "(2) Destinatário", "(3) Terceiros", "(4) Sem Frete"})});

    // Itens and Novo stand between the line's two buttons in the tab order.
    PanelItens = PainelDoLancamento(
        this, TabNota, "PanelItens", 0, 146, 936, 170,
        {C{&EdtItens, "EdtItens", "Ord", 8, 2, 40}.SoLeitura(),
         C{&EdtCodPro, "EdtCodPro", "Produto", 52, 2, 110},
         C{&EdtNomePro, "EdtNomePro", "", 166, 2, 280}.SoLeitura(),
         C{&EdtUnidade, "EdtUnidade", "UND", 450, 2, 50},
         C{&EdtQuant, "EdtQuant", "Quant.", 504, 2, 70}.Casas(3),
         C{&EdtUnit, "EdtUnit", "Valor Unit.", 578, 2, 80}.Casas(3),
         C{&EdtTotalItem, "EdtTotalItem", "Total", 662, 2, 90}.SoLeitura(),
         C{&EdtCF, "EdtCF", "C.F.", 756, 2, 40},
         C{&EdtEstoque, "EdtEstoque", "Estoque", 800, 2, 90}.SoLeitura(),
         C{&EdtCFOP, "EdtCFOP", "CFOP", 8, 44, 60},
         C{&EdtNomeCFOP, "EdtNomeCFOP", "", 72, 44, 200}.SoLeitura(),
         C{&EdtCST, "EdtCST", "CST", 276, 44, 44}.Maximo(3),
         C{&EdtCodGrp, "EdtCodGrp", "Grupo ICMS", 324, 44, 50},
         C{&EdtNomeGrp, "EdtNomeGrp", "", 378, 44, 150}.SoLeitura(),
         C{&EdtAliq, "EdtAliq", "ICMS(%)", 532, 44, 60},
         C{&EdtBCR, "EdtBCR", "BCR(%)", 596, 44, 60},
         C{&EdtAliqIPI, "EdtAliqIPI", "IPI(%)", 660, 44, 60},
         C{&CheckST, "CheckST", "ST", 726, 60, 40},
         C{&EdtVrAgregado, "EdtVrAgregado", "VR.AGREGADO(%)", 770, 44, 80},
         C{&EdtAliqEstDestino, "EdtAliqEstDestino", "ALIQ.EST.DESTINO", 854, 44, 76},
         C{&EdtAliqPis, "EdtAliqPis", "PIS(%)", 8, 86, 60},
         C{&EdtAliqCofins, "EdtAliqCofins", "COFINS(%)", 72, 86, 70},
         C{&EdtCstPis, "EdtCstPis", "CST PIS", 146, 86, 70},
         C{&EdtCstCofins, "EdtCstCofins", "CST COFINS", 220, 86, 70},
         C{&EdtCstIpi, "EdtCstIpi", "CST IPI", 294, 86, 70},
         C{&EdtCsosn, "EdtCsosn", "CSOSN", 368, 86, 70},
         C{&BtnGrava, "BtnGrava", "&Grava", 8, 136, 80},
         C{&BtnItens, "BtnItens", "&Itens", 94, 136, 80},
         C{&BtnNovoItem, "BtnNovoItem", "&Novo", 180, 136, 80},
         C{&BtnExclui, "BtnExclui", "&Exclui", 266, 136, 80},
         C{&BtnCupom, "BtnCupom", "&Cupom Fiscal", 352, 136, 110}});

    CriaGrade(TabNota, {0, 320, 936, 250});

    auto* pc = TabComplementares;
    EdtQuantidade = Cria<common::TEdit>(this, pc, "EdtQuantidade", "Quantidade", 8, 8, 80);
    EdtEspecie = Cria<common::TEdit>(this, pc, "EdtEspecie", "Espécie", 94, 8, 100);
    EdtMarca = Cria<common::TEdit>(this, pc, "EdtMarca", "Marca", 200, 8, 100);
    EdtNum = Cria<common::TEdit>(this, pc, "EdtNum", "Número", 306, 8, 100);
    for (auto* e : {EdtQuantidade, EdtEspecie, EdtMarca, EdtNum}) e->SetMaxLength(10);
    EdtPesoBruto = Cria<common::TCurrencyEdit>(this, pc, "EdtPesoBruto", "Peso Bruto", 412, 8, 90);
    EdtPesoLiquido = Cria<common::TCurrencyEdit>(this, pc, "EdtPesoLiquido", "Peso Líquido", 508, 8, 90);
    auto* lm = Poe<ui::Label>(this, pc, "", 8, 56, 300, 15);
    lm->SetCaption("Informações Complementares");
    MemoObs = Poe<common::TMemo>(this, pc, "MemoObs", 8, 72, 900, 160);

    BtnGerar = Botao(this, TabFatura, "BtnGerar", "&Gerar", 8, 8);
    BtnExcluirParcela = Botao(this, TabFatura, "BtnExcluirParcela", "&Excluir", 94, 8);
    BtnExcluirTudo = Botao(this, TabFatura, "BtnExcluirTudo", "&Excluir Tudo", 180, 8, 100);
    BtnAlterarParcela = Botao(this, TabFatura, "BtnAlterarParcela", "&Alterar", 286, 8);
    GridFatura = Poe<ui::StringGrid>(this, TabFatura, "GridFatura", 8, 40, 400, 300);
    Titulos(GridFatura, {"Parcela", "Vencimento", "Valor"}, [](int) { return 120; });
    EdtTotalParcelas = Cria<common::TCurrencyEdit>(this, TabFatura, "EdtTotalParcelas", "Total das Parcelas", 420, 40, 120);
    EdtAuxTotal = Cria<common::TCurrencyEdit>(this, TabFatura, "EdtAuxTotal", "Total da Nota", 420, 84, 120);
    EdtDiferenca = Cria<common::TCurrencyEdit>(this, TabFatura, "EdtDiferenca", "Diferença", 420, 128, 120);
    for (auto* e : {EdtTotalParcelas, EdtAuxTotal, EdtDiferenca}) e->SetReadOnly(true);
    PanelParcela = Poe<ui::Panel>(this, TabFatura, "PanelParcela", 560, 40, 260, 130);
    EdtVenc = Cria<common::TMaskEdit>(this, PanelParcela, "EdtVenc", "Vencimento", 8, 4, 100);
    EdtVenc->SetEditMask(kMascaraData);
    EdtValorParcela = Cria<common::TCurrencyEdit>(this, PanelParcela, "EdtValorParcela", "Valor Parcela", 120, 4, 110);
    BtnOkParcela = Botao(this, PanelParcela, "BtnOkParcela", "&OK", 8, 90);
    BtnCancelarParcela = Botao(this, PanelParcela, "BtnCancelarParcela", "&Cancelar", 94, 90);
    // The instalment panel stays hidden until BtnAlterarParcelaClick fills it; its OK and Cancel
    // buttons both hide it again.
    PanelParcela->SetVisible(false);

    auto* pt = Poe<ui::GroupBox>(this, TabTotais, "GrpCalculo", 4, 4, 920, 200);
    pt->SetCaption("Cálculo do Imposto");
    // The fields flow in rows of six: x runs 8, 126, 244, 362, 480, 598, and the next step, 716,
    // passes 700, so x returns to 8 and y grows by 44. The thirteen fields fill rows at 20, 64 and
    // 108, the last holding just the note total.
    int x = 8, y = 20;
    for (auto [e, n, r] : {std::tuple{&EdtBaseICMS, "EdtBaseICMS", "Base ICMS"},
                           std::tuple{&EdtValorICMS, "EdtValorICMS", "Valor ICMS"},
                           std::tuple{&EdtBaseSub, "EdtBaseSub", "Base Sub."},
                           std::tuple{&EdtValorSub, "EdtValorSub", "Valor Sub."},
                           std::tuple{&EdtTotalProd, "EdtTotalProd", "Valor Produtos"},
                           std::tuple{&EdtFrete, "EdtFrete", "Valor Frete"}, std::tuple{&EdtSeguro, "EdtSeguro", "Valor Seguro"},
                           std::tuple{&EdtDesp, "EdtDesp", "Outras Desp."},
                           std::tuple{&EdtIPI, "EdtIPI", "Valor do IPI"},
                           std::tuple{&EdtDesconto, "EdtDesconto", "Desconto"},
                           std::tuple{&edtTotalPIS, "edtTotalPIS", "Valor PIS"},
                           std::tuple{&edtTotalCofins, "edtTotalCofins", "Valor COFINS"},
                           std::tuple{&EdtTotalNF, "EdtTotalNF", "Valor Total NF"}}) {
        *e = Cria<common::TCurrencyEdit>(this, pt, n, r, x, y, 110);
        x += 118;
        if (x > 700) x = 8, y += 44;
    }
    // Computed amounts cannot be typed over. Freight, insurance, other expenses and discount are
    // left editable because they are the charges ItensLidos passes to TotaisDaNota.
    for (auto* e : {EdtBaseICMS, EdtValorICMS, EdtBaseSub, EdtValorSub, EdtTotalProd, EdtIPI, edtTotalPIS,
                    edtTotalCofins, EdtTotalNF})
        e->SetReadOnly(true);
    // Changing page refreshes the billing tab once a saved note has a total above zero. The total
    // is copied to EdtAuxTotal before BuscaFatura runs, because BuscaFatura works out the
    // difference from that field; the other way round it would compare the instalments with the
    // previous total.
    Paginas->OnChange = [this](ui::Component&) {
        if (CodNf() > 0 && ValorDe(EdtTotalNF) > Currency()) {
            EdtAuxTotal->SetValue(EdtTotalNF->Value());
            BuscaFatura();
        }
    };
    // A typed charge changes the note total at once; leaving a billing field
    // brings the totals up to date too.
    for (auto* e : {EdtFrete, EdtSeguro, EdtDesp, EdtIPI, EdtDesconto, EdtTotalParcelas, EdtAuxTotal,
                    EdtDiferenca, EdtValorParcela})
        e->OnExit = [this](ui::Component&) {
            // ItensLidos queries the database for the current note, so it is skipped without a
            // saved note and once the form is closing, when losing the focus can still fire this
            // handler.
            if (CodNf() > 0 && !fechando_) ItensLidos();
        };

    SoDigitos(EdtQuantidade);
    for (auto* e : {EdtCST, EdtCstPis, EdtCstCofins, EdtCsosn, EdtCstIpi}) SoDigitos(e);
    // The same pair of fields serves customers and suppliers, so the captions follow the choice.
    // PreparaInclusao and Mostra call this handler directly after setting the index in code.
    ComboCliFor->OnChange = [this](ui::Component&) {
        const bool f = ComboCliFor->ItemIndex() == 1;
        LblCliFor->SetCaption(f ? "Fornecedor(*)" : "Cliente(*)");
        LblNomeCliFor->SetCaption(f ? "Nome do Fornecedor" : "Nome do Cliente");
    };
    // Must come after the panels, since it dereferences their edits, and before the form can
    // receive keys, since OnKeyDown walks the campo pointers it sets.
    LigaCampos();
    EdtHora->OnExit = [this](ui::Component&) {
        const std::string h = Trim(EdtHora->Text());
        // An empty time is allowed and is left out here, because Hora would answer it with the
        // same empty result as an invalid one.
        if (BarraTemFoco() || h.empty() || h == ":") return;
        if (!Hora(h)) {
            ui::ShowMessage("Hora Inválida");
            Volta(EdtHora);
        }
    };
    MemoObs->OnChange = [this](ui::Component&) {
        // A warning and nothing more: the text beyond the seventh line stays in the memo.
        if (MemoObs->Lines().Count() > 7) ui::ShowMessage("não ultrapasse 7 linhas");
    };
    // Enter makes a new line in the memo, and what is typed there is in capitals.
    MemoObs->OnEnter = [this](ui::Component&) { SetKeyPreview(false); };
    // The form's key preview must come back when the memo is left, or the form would stop seeing
    // keys before its controls do.
    MemoObs->OnExit = [this](ui::Component&) { SetKeyPreview(true); };
    // Handles the plain letters a to z; accented letters such as "ç" pass through as typed.
    MemoObs->OnKeyPress = [](ui::Component&, char32_t& k) {
        if (k >= U'a' && k <= U'z') k = k - U'a' + U'A';
    };
    // Leaving any CST field checks the ICMS CST.
    for (auto* e : {EdtCST, EdtCstPis, EdtCstCofins, EdtCsosn, EdtCstIpi})
        e->OnExit = [this](ui::Component&) {
            // Whichever of the five fields was left, the value tested is EdtCST, and the focus
            // goes back there. Moving to BtnItens skips the test, so a half-typed item can be
            // abandoned for the list.
            if (BarraTemFoco() || BtnItens->Focused() || common::ValidaCST(Trim(EdtCST->Text()))) return;
            ui::ShowMessage("CST Inválido");
            Volta(EdtCST);
        };
    // Keeps the displayed line total in step with quantity and unit price: 3 at 2.50 shows 7.50.
    // The total is for display and is not among the values BtnGravaClick sends.
    for (auto* e : {EdtQuant, EdtUnit})
        e->OnChange = [this](ui::Component&) { EdtTotalItem->SetValue((ValorDe(EdtQuant) * ValorDe(EdtUnit)).ToDouble()); };
    // Unchecking clears the percentage as well as disabling its field, because BtnGravaClick reads
    // EdtVrAgregado whatever the state of the box and would otherwise store a leftover value.
    CheckST->OnClick = [this](ui::Component&) {
        EdtVrAgregado->SetEnabled(CheckST->Checked());
        if (!CheckST->Checked()) EdtVrAgregado->SetValue(0);
        else Foca(EdtVrAgregado);
    };
    // The customer or supplier definition is brought up to date first, so that a lookup key opens
    // the form for the current choice. The code fields are then offered the key in turn; the first
    // one that uses it ends the handling, and a key none of them wants goes to the form's general
    // shortcuts.
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        AjustaCliFor();
        for (auto* c : {campoCliFor_, campoTra_, campoTpv_, campoModelo_, campoProduto_, campoGrupo_, campoCfop_})
            if (c->UsaTecla(k)) return;  // the field's own lookup or register
        FormKeyDown(k, s);
    };
    LigaCliques(this, {{BtnGrava, &TFrmNotaFiscal::BtnGravaClick}, {BtnExclui, &TFrmNotaFiscal::BtnExcluiClick}});
    // LimpaItens also switches to insert mode and proposes the next order, so the next "&Grava"
    // adds a line even if an existing one was being edited.
    BtnNovoItem->OnClick = [this](ui::Component&) {
        BotoesDoItem(false);
        LimpaItens();
    };
    BtnItens->OnClick = [this](ui::Component&) {
        BotoesDoItem(true);
        Foca(DBGrid1);
    };
    // Imports sales into the note on screen, so it needs a saved note. The item context is taken
    // when the dialog opens and holds for every import made in it. Items and next order are read
    // again after it closes, whether or not something was imported, since the dialog writes
    // straight to the database.
    BtnCupom->OnClick = [this](ui::Component&) {
        if (CodNf() <= 0) {
            ui::ShowMessage("Nota fiscal não está aberta");
            return;
        }
        TFrmConsVendasCF c(this, db_, ctx_.codEmp, CodNf(), ContextoItens());
        c.SetTag(2);
        c.ShowModal();
        BuscaItens();
        BuscaOrdem();
    };
    LigaCliques(this, {{BtnFinalizar, &TFrmNotaFiscal::BtnFinalizarClick},
                       {BtnEnviarNFe, &TFrmNotaFiscal::BtnEnviarNFeClick},
                       {BtnEnviarEmail, &TFrmNotaFiscal::BtnEnviarEmailClick},
                       {BtnGerar, &TFrmNotaFiscal::BtnGerarClick},
                       {BtnExcluirParcela, &TFrmNotaFiscal::BtnExcluirParcelaClick},
                       {BtnExcluirTudo, &TFrmNotaFiscal::BtnExcluirTudoClick},
                       {BtnAlterarParcela, &TFrmNotaFiscal::BtnAlterarParcelaClick},
                       {BtnOkParcela, &TFrmNotaFiscal::BtnOkParcelaClick}});
    BtnCancelarParcela->OnClick = [this](ui::Component&) { PanelParcela->SetVisible(false); };
    // Loads the line under the cursor for editing. Clearing inserindoItem_ is what makes the next
    // "&Grava" update by the ORDEM placed in EdtItens instead of inserting. Text columns that may
    // come padded are trimmed before they are shown.
    DBGrid1->OnDblClick = [this](ui::Component&) {
        auto& q = Itens();
        if (!q.Active() || q.Eof()) return;
        BotoesDoItem(false);
        inserindoItem_ = false;
        EdtItens->SetText(q.FieldByName("ORDEM").AsString());
        EdtCodPro->SetText(q.FieldByName("COD_PRO").AsString());
        EdtNomePro->SetText(q.FieldByName("NOME_PRO").AsString());
        EdtQuant->SetValue(q.FieldByName("QUANT").AsFloat());
        EdtUnit->SetValue(q.FieldByName("UNIT").AsFloat());
        EdtUnidade->SetText(Trim(q.FieldByName("UNIDADE").AsString()));
        EdtCST->SetText(Trim(q.FieldByName("CST").AsString()));
        EdtAliq->SetValue(q.FieldByName("ALIQ").AsFloat());
        EdtAliqIPI->SetValue(q.FieldByName("ALIQ_IPI").AsFloat());
        EdtCodGrp->SetText(q.FieldByName("COD_GRP").AsString());
        EdtNomeGrp->SetText(q.FieldByName("NOME_GRP").AsString());
        EdtCFOP->SetText(q.FieldByName("COD_CFO").AsString());
        EdtCF->SetText(Trim(q.FieldByName("CLASSIFICACAO_FISCAL").AsString()));
        EdtBCR->SetValue(q.FieldByName("REDUCAO_ICMS").AsFloat());
        EdtAliqPis->SetValue(q.FieldByName("ALIQ_PIS").AsFloat());
        EdtAliqCofins->SetValue(q.FieldByName("ALIQ_COFINS").AsFloat());
        EdtCstPis->SetText(Trim(q.FieldByName("CST_PIS").AsString()));
        EdtCstCofins->SetText(Trim(q.FieldByName("CST_COFINS").AsString()));
        EdtCstIpi->SetText(Trim(q.FieldByName("CST_IPI").AsString()));
        EdtCsosn->SetText(Trim(q.FieldByName("CSOSN").AsString()));
        const bool st = Trim(q.FieldByName("SUB_TRIBUTARIA").AsString()) == "S";
        CheckST->SetChecked(st);
        EdtVrAgregado->SetEnabled(st);
        // The aggregate percentage is taken from the row just when SUB_TRIBUTARIA is "S";
        // otherwise the field is disabled and shows 0, the same state the check box handler
        // leaves.
        EdtVrAgregado->SetValue(st ? q.FieldByName("VR_AGREGADO").AsFloat() : 0);
        EdtAliqEstDestino->SetValue(q.FieldByName("ALIQUOTA_FORA_ESTADO").AsFloat());
        Foca(EdtQuant);
    };
    // A note saved but not finalized keeps the form open. When closing is allowed, fechando_ is
    // set here, before the controls lose the focus, so that their exit handlers do not recompute
    // totals for a form on its way out; PreparaInclusao clears it again.
    OnCloseQuery = [this](ui::Component&, bool& pode) {
        if (aberta_) {
            ui::ShowMessage("Nota Fiscal Aberta!, Finalize");
            pode = false;
            return;
        }
        fechando_ = pode;
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        FechaItens();
    };

    // The company's defaults.
    try {
        // The defaults are read once per form and used by PreparaInclusao for each new note. If
        // the read fails, the user is told and the form still opens, with the default members as
        // they were initialised.
        const PadroesNota p = LePadroesNota(db_, ctx_.codEmp);
        modeloPadrao_ = p.modelo;
        seriePadrao_ = p.serie;
        fretePadrao_ = p.frete;
        especiePadrao_ = p.especie;
        marcaPadrao_ = p.marca;
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar os parâmetros");
    }
    Criado();
}

// Tearing down the pages can fire focus and change events into a form already being destroyed. The
// flag silences the exit handlers that would query the database, and the page handler is removed
// outright.
TFrmNotaFiscal::~TFrmNotaFiscal() {
    fechando_ = true;
    Paginas->OnChange = nullptr;  // the pages go one by one, each a change
}

// Common ground of the manual invoice's code fields: the forms for lookup and registration, when
// to skip the check, and how to give the focus back. A caller may replace parts afterwards, as the
// product, ICMS group and CFOP fields do with semVerificar so that BtnItens is exempt too.
common::DefinicaoCampoCodigo TFrmNotaFiscal::DefCampo(const char* consulta, const char* classe, int tag,
                                                  const char* cadastro) {
    auto d = CampoPorClasse(ctx_.abreForm, consulta, classe, tag, cadastro);
    d.semVerificar = [this] { return BarraTemFoco(); };
    d.volta = [this](ui::Control& c) { Volta(&c); };
    return d;
}

// Repoints the one addressee field at customers or suppliers by rewriting its live definition. It
// runs before key handling and before each search, so the form opened and the message shown match
// the current choice. It dereferences campoCliFor_, which LigaCampos must have set.
void TFrmNotaFiscal::AjustaCliFor() {
    const bool f = ComboCliFor->ItemIndex() == 1;
    auto& d = campoCliFor_->Definicao();
    d.consulta = f ? "FrmConsFor" : "FrmConsCli";
    d.tag = f ? 17 : 18;
    d.mensagem = f ? "Forncedor não Cadastrado" : "Cliente não Cadastrado";
    // Just the two openers are taken from this temporary definition. The search, the skip rule and
    // the focus target already in the field stay as LigaCampos set them.
    const auto classes = CampoPorClasse(ctx_.abreForm, "", f ? "TFrmConsFor" : "TFrmConsCli", d.tag,
                                        f ? "TFrmCadFor" : "TFrmCadCli");
    d.abreConsulta = classes.abreConsulta;
    d.abreCadastro = classes.abreCadastro;
}

// Wires the typed codes to their searches. In each definition busca finds the record, aoAchar
// fills what depends on it, and confere may refuse it with a message, an empty string meaning
// accepted. Where a search reads more than a name, the record waits in a member between busca and
// aoAchar and is then dropped, so one search fills the screen once.
void TFrmNotaFiscal::LigaCampos() {
    // Wraps a name for the searches that return nothing else; the code part stays empty, as the
    // typed code is already the key.
    auto nome = [](std::optional<std::string> n) -> std::optional<common::CodigoAchado> {
        if (!n) return std::nullopt;
        return common::CodigoAchado{"", *n};
    };
    // Text that is not a number becomes code 0, so the search runs with 0 instead of throwing.
    auto inteiro = [](const std::string& c) { return platform::sys::StrToIntDef(c, 0); };
    {
        auto d = DefCampo("FrmConsCli", "TFrmConsCli", 18, "TFrmCadCli");
        d.busca = [this, nome, inteiro](const std::string& c) {
            AjustaCliFor();
            return nome(ComboCliFor->ItemIndex() == 1 ? NomeFornecedor(db_, inteiro(c)) : NomeCliente(db_, inteiro(c)));
        };
        d.focoAposConsulta = EdtCodTPV;
        campoCliFor_ = &Campo(*EdtCliFor, *EdtNomeCliFor, std::move(d));
        // Called again now that campoCliFor_ points at the field; inside busca it runs later, at
        // search time.
        AjustaCliFor();
    }
    {
        auto d = DefCampo("FrmConsTransp", "TFrmConsTransp", 2, "TFrmCadTransp");
        d.busca = [this, nome, inteiro](const std::string& c) { return nome(NomeTransportadora(db_, inteiro(c))); };
        d.mensagem = "Transportadora não Cadastrada";
        campoTra_ = &Campo(*cod_tra, *EdtNomeTra, std::move(d));
    }
    {
        auto d = DefCampo("FrmConsTipoVenda", "TFrmConsTipoVenda", 9, "TFrmCadTipoVenda");
        d.busca = [this, nome, inteiro](const std::string& c) { return nome(NomeTipoVenda(db_, inteiro(c))); };
        d.mensagem = "Tipo de Venda não Cadastrado";
        d.focoAposConsulta = cod_tra;
        campoTpv_ = &Campo(*EdtCodTPV, *EdtNomeTPV, std::move(d));
    }
    {
        // A code field needs a control for the name it finds, and this form shows none for the
        // model, so a hidden edit takes it. The form owns it.
        nomeModelo_ = new common::TEdit(this);
        nomeModelo_->SetParent(PanelCab);
        nomeModelo_->SetVisible(false);
        auto d = DefCampo("FrmConsModelo", "TFrmConsModelo", 5, "");
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            if (c == "02") return common::CodigoAchado{};  // refused below, before any look-up
            const auto m = ModeloDocumento(db_, c);
            if (!m) return std::nullopt;
            return common::CodigoAchado{m->codigo, m->nome};
        };
        // The empty result busca returns for "02" counts as found, which lets the search go
        // through to this check and its specific message instead of "Modelo de Nota Fiscal não
        // Cadastrado".
        d.confere = [this](const common::CodigoAchado&) {
            return Trim(EdtModelo->Text()) == "02" ? std::string("Modelo 2 tem que ser lançada no PAF-ECF")
                                                   : std::string();
        };
        d.mensagem = "Modelo de Nota Fiscal não Cadastrado";
        d.soDigitos = false;
        d.focoAposConsulta = EdtSerie;
        campoModelo_ = &Campo(*EdtModelo, *nomeModelo_, std::move(d));
    }
    {
        auto d = DefCampo("FrmConsProd", "TFrmConsProd", 31, "TFrmCadProduto");
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            // The proposal depends on note type, customer type and the addressee's state, all
            // gathered by ContextoItens at this moment. It is kept for aoAchar, so the product is
            // not read twice.
            propostaLida_ = PropostaItem(db_, c, ContextoItens());
            if (!propostaLida_) return std::nullopt;
            // Returns the product's own code even when a bar code was typed. aoAchar fills the
            // item just when the field holds that same code.
            return common::CodigoAchado{std::to_string(propostaLida_->codPro), propostaLida_->nome};
        };
        d.mensagem = "Produto não Cadastrado";
        d.mensagemErro = "Erro ao Buscar os dados do produto";
        d.soDigitos = false;
        d.semVerificar = [this] { return BarraTemFoco() || BtnItens->Focused(); };
        d.aoAchar = [this](const common::CodigoAchado&) {
            // A row of the lookup brings code and name; leaving the field proposes the rest.
            if (!propostaLida_ || platform::sys::StrToIntDef(Trim(EdtCodPro->Text()), 0) != propostaLida_->codPro)
                return;
            const PropostaItemNota& p = *propostaLida_;
            EdtUnit->SetValue(p.valor.ToDouble());
            EdtUnidade->SetText(p.unidade);
            EdtCF->SetText(p.classificacao);
            EdtAliqPis->SetValue(p.aliqPis.ToDouble());
            EdtAliqCofins->SetValue(p.aliqCofins.ToDouble());
            EdtCstPis->SetText(p.cstPis);
            EdtCstCofins->SetText(p.cstCofins);
            EdtCstIpi->SetText(p.cstIpi);
            EdtCsosn->SetText(p.csosn);
            EdtCST->SetText(p.cst);
            EdtCodGrp->SetText(p.codGrp > 0 ? std::to_string(p.codGrp) : std::string());
            EdtNomeGrp->SetText(p.nomeGrp);
            EdtAliq->SetValue(p.aliq.ToDouble());
            EdtAliqIPI->SetValue(p.aliqIpi.ToDouble());
            EdtBCR->SetValue(p.reducao.ToDouble());
            // A proposal without a CFOP also clears the name, so that the previous CFOP's name
            // does not stay beside an empty code.
            EdtCFOP->SetText(p.cfop);
            if (p.cfop.empty()) EdtNomeCFOP->SetText("");
            CheckST->SetChecked(p.subTributaria);
            EdtVrAgregado->SetEnabled(p.subTributaria);
            EdtVrAgregado->SetValue(p.subTributaria ? p.vrAgregado.ToDouble() : 0);
            // Without a rate from ALIQUOTA_PRODUTO_ESTADO the field keeps what it had, which after
            // LimpaItens is 0.
            if (p.aliqDestino) EdtAliqEstDestino->SetValue(p.aliqDestino->ToDouble());
            try {
                // The stock is information for the user: if it cannot be read, the field is
                // emptied and a message shown, but the proposed prices and taxes stay and the item
                // can still be saved.
                EdtEstoque->SetValue(EstoqueDoProduto(db_, p.codPro, ctx_.codEmp).ToDouble());
            } catch (const db::DbError&) {
                EdtEstoque->SetText("");
                ui::ShowMessage("Erro ao buscar o estoque do produto");
            }
            // Dropped once used. A later check of the same code without a new search then leaves
            // alone the values the user has changed since.
            propostaLida_.reset();
            // A product typed and left by Enter or Tab: its quantity next (a click elsewhere is the
            // user's own way; a lookup's choice goes back to the code).
            if (ui::Control::LeavingByKeyboard()) Foca(EdtQuant);
        };
        d.aoLimpar = [this] { EdtEstoque->SetText(""); };
        d.focoAposConsulta = EdtCodPro;
        campoProduto_ = &Campo(*EdtCodPro, *EdtNomePro, std::move(d));
    }
    {
        auto d = DefCampo("FrmConsGRP", "TFrmConsGRP", 12, "TFrmCadGICMS");
        // The rate goes to 0 both when the read fails and when the group does not exist, so a rate
        // from the previous group cannot stay beside a code that did not match. The database error
        // is rethrown after that instead of being taken for a group not found.
        d.busca = [this, inteiro](const std::string& c) -> std::optional<common::CodigoAchado> {
            try {
                grupoLido_ = LeGrupoIcms(db_, inteiro(c));
            } catch (const db::DbError&) {
                EdtAliq->SetValue(0);
                throw;
            }
            if (!grupoLido_) {
                EdtAliq->SetValue(0);
                return std::nullopt;
            }
            return common::CodigoAchado{"", Trim(grupoLido_->nome)};
        };
        d.aoAchar = [this](const common::CodigoAchado&) {
            // The group's rate replaces the one in the field, including a rate the product
            // proposed. Clearing grupoLido_ keeps a later call from applying it again over a typed
            // rate.
            if (grupoLido_) EdtAliq->SetValue(grupoLido_->aliquota.ToDouble());
            grupoLido_.reset();
        };
        d.mensagem = "Grupo de ICMS não Cadastrado";
        d.mensagemErro = "Erro ao buscar o grupo de icms";
        d.semVerificar = [this] { return BarraTemFoco() || BtnItens->Focused(); };
        d.focoAposConsulta = EdtCFOP;
        campoGrupo_ = &Campo(*EdtCodGrp, *EdtNomeGrp, std::move(d));
    }
    {
        auto d = DefCampo("FrmConsCFOP", "TFrmConsCFOP", 10, "TFrmCadCFOP");
        d.busca = [this, inteiro](const std::string& c) -> std::optional<common::CodigoAchado> {
            cfopLido_ = LeCfop(db_, inteiro(c));
            if (!cfopLido_) return std::nullopt;
            return common::CodigoAchado{"", cfopLido_->nome};
        };
        d.mensagem = "CFOP não Cadastrado";
        d.mensagemVazio = "Digite o CFOP";
        d.mensagemErro = "Erro ao buscar o CFOP";
        d.semVerificar = [this] { return BarraTemFoco() || BtnItens->Focused(); };
        d.aoAchar = [this](const common::CodigoAchado&) {
            if (!cfopLido_) return;
            // Held back until confere has judged the CFOP, so that the text of a refused CFOP does
            // not reach the memo.
            infComplCfop_ = cfopLido_->infCompl;
            // A CFOP flagged as free of ICMS, or of PIS and COFINS, forces those rates to 0 on the
            // item. This also happens during the check BtnGravaClick makes, which is why that
            // method reads the rates after it.
            if (cfopLido_->semIcms) EdtAliq->SetValue(0);
            if (cfopLido_->semPisCofins) {
                EdtAliqPis->SetValue(0);
                EdtAliqCofins->SetValue(0);
            }
            cfopLido_.reset();
        };
        d.aoLimpar = [this] {
            // With text still in the field the ICMS rate goes to 0; an emptied field leaves the
            // rate as it was.
            if (!Trim(EdtCFOP->Text()).empty()) EdtAliq->SetValue(0);
        };
        // Tests the CFOP against the note type and the state flag LeEstados last read. When it is
        // accepted and has complementary text, that text replaces the whole memo. The pending text
        // is cleared in both outcomes, so it cannot be credited to the next CFOP typed.
        d.confere = [this](const common::CodigoAchado&) {
            const std::string recusa = RecusaCfop(ComboTipo->ItemIndex(), dentroEstado_, EdtCFOP->Text()).value_or("");
            if (recusa.empty() && !infComplCfop_.empty()) MemoObs->SetText(infComplCfop_);
            infComplCfop_.clear();
            return recusa;
        };
        d.focoAposConsulta = EdtCST;
        campoCfop_ = &Campo(*EdtCFOP, *EdtNomeCFOP, std::move(d));
        campoCfop_->Obrigatorio(true);
    }
}

// The code of the note on screen, or 0 when the field is empty or not a number. Callers take 0 as
// "no saved note" and skip their database work.
int TFrmNotaFiscal::CodNf() const { return platform::sys::StrToIntDef(Trim(EdtCod->Text()), 0); }

// Header and items are edited in turn: while inserting ('N') or altering ('A') the header panel is
// on and the items and complementary data are off, and in the other states it is the reverse.
// Items need the note code, which a new note gets when its header is saved.
void TFrmNotaFiscal::Botoes(char a) {
    if (a == 'C' && Cancelando()) Paginas->SetActivePage(TabNota);
    BotoesCadastro(*this, a);
    const bool edita = a == 'N' || a == 'A';
    PanelCab->SetEnabled(edita);
    PanelItens->SetEnabled(!edita);
    TabComplementares->SetEnabled(!edita);
}

void TFrmNotaFiscal::BotoesDaNota(bool ligados) {
    for (auto* b : {BtnFinalizar, BtnEnviarNFe, BtnEnviarEmail}) b->SetEnabled(ligados);
}

void TFrmNotaFiscal::MostraGravado() {
    Botoes('G');
    BotoesDaNota(true);
}

// Sets up the screen for a new header from today's date and the company defaults. It also clears
// fechando_, which an earlier close may have left set and which would keep the totals from being
// recomputed.
void TFrmNotaFiscal::PreparaInclusao() {
    fechando_ = false;
    Paginas->SetActivePage(TabNota);
    BotoesDaNota(false);
    inserindoItem_ = true;
    EdtEmissao->SetText(platform::sys::DateToStr(platform::sys::Date()));
    EdtDataSaida->SetText(platform::sys::DateToStr(platform::sys::Date()));
    EdtHora->SetText("");
    EdtModelo->SetText(modeloPadrao_);
    EdtSerie->SetText(seriePadrao_);
    // The stored default is an index into the four freight options; a value outside 0 to 3 falls
    // back to the first.
    RdgFrete->SetItemIndex(fretePadrao_ >= 0 && fretePadrao_ < 4 ? fretePadrao_ : 0);
    EdtEspecie->SetText(especiePadrao_);
    EdtMarca->SetText(marcaPadrao_);
    ComboTipo->SetEnabled(true);
    ComboTipo->SetItemIndex(NotaVendas);
    ComboCliFor->SetItemIndex(0);
    // Called by hand so that the captions switch to the customer wording together with the index.
    ComboCliFor->OnChange(*ComboCliFor);
    ComboTipoCliente->SetItemIndex(1);
    Foca(ComboTipo);
    // These two totals are reset here just when the New button started the insertion.
    if (novo_) {
        edtTotalPIS->SetValue(0);
        edtTotalCofins->SetValue(0);
    }
}

// novo_ is on while the base runs its New sequence, so PreparaInclusao can tell this path from
// others that reach it.
void TFrmNotaFiscal::BtnNovoClick() {
    novo_ = true;
    TFrmMestreDetalhe::BtnNovoClick();
    novo_ = false;
}

// The open-note test comes before the base step, so a refusal leaves the current note on screen
// untouched.
bool TFrmNotaFiscal::AntesDeNovo() {
    if (aberta_) {
        ui::ShowMessage("Nota Fiscal Aberta!, Finalize.");
        return false;
    }
    TFrmCadastroNovo::BtnNovoClick();
    return true;
}

// Collects the header as typed, without judging it; ConfereCabecalho has to run first, because a
// date that does not parse is passed over silently here. Codes stay as text, and
// GravaCabecalhoNota refuses those that are not numeric.
CabecalhoNota TFrmNotaFiscal::DaTela() const {
    CabecalhoNota c;
    // Code 0 makes GravaCabecalhoNota insert, any other code updates that note, so an insertion
    // must not send a code left on the screen.
    c.codNf = inserindo_ ? 0 : CodNf();
    c.codEmp = ctx_.codEmp;
    c.tipo = ComboTipo->ItemIndex();
    c.fornecedor = ComboCliFor->ItemIndex() == 1;
    c.codCliFor = EdtCliFor->Text();
    c.codTra = cod_tra->Text();
    c.codTpv = EdtCodTPV->Text();
    c.tipoCliente = ComboTipoCliente->ItemIndex() == 0 ? "C" : "F";
    c.modelo = EdtModelo->Text();
    c.serie = EdtSerie->Text();
    platform::sys::TryStrToDate(EdtEmissao->Text(), c.emissao);
    platform::sys::TryStrToDate(EdtDataSaida->Text(), c.saida);
    c.hora = Hora(EdtHora->Text());
    // The stored freight code counts from 1: the third option, index 2, is saved as "3". Mostra
    // makes the opposite step when it loads a note.
    c.freteConta = std::to_string(RdgFrete->ItemIndex() + 1);
    c.quantidade = EdtQuantidade->Text();
    c.especie = EdtEspecie->Text();
    c.marca = EdtMarca->Text();
    c.numero = EdtNum->Text();
    c.pesoBruto = ValorDe(EdtPesoBruto);
    c.pesoLiquido = ValorDe(EdtPesoLiquido);
    return c;
}

// Runs the base form's own check first, then the dates, then the model, and stops at the first
// failure so that one message shows at a time. Model "2" also gets the focus back for correction.
bool TFrmNotaFiscal::ConfereCabecalho() {
    if (!TFrmCadastroNovo::BtnGravarClick()) return false;
    if (!common::DatasValidas({EdtEmissao, EdtDataSaida})) return false;
    if (Trim(EdtModelo->Text()) == "2") {
        ui::ShowMessage("Modelo 2 tem que ser lançada no PAF-ECF");
        Foca(EdtModelo);
        return false;
    }
    return true;
}

// Saves the header and reports success to the base form. After a successful insert or update the
// note counts as open and has to be finalized before the form can close. What follows the try
// block runs in both outcomes, so the item list on screen matches the database again.
bool TFrmNotaFiscal::GravaCabecalho() {
    bool ok = false;
    try {
        const NumeroNota n = GravaCabecalhoNota(db_, DaTela());
        // The code must be on screen before LimpaItens, which reads it through CodNf to propose
        // the first item order.
        EdtCod->SetText(std::to_string(n.codNf));
        EdtNumero->SetText(std::to_string(n.numero));
        aberta_ = true;
        BotoesDaNota(true);
        LimpaItens();
        ok = true;
    } catch (const ErroNota& e) {
        BotoesDaNota(false);
        aberta_ = false;
        ui::ShowMessage(e.what());
    }
    SetTag(0);
    int cod = 0;
    // Refreshes the cached state of the addressee, which the user may just have changed; item
    // proposals and the CFOP check both rely on it. A code that is not a number leaves the cache
    // as it was.
    if (platform::sys::TryStrToInt(Trim(EdtCliFor->Text()), cod)) LeEstados(ComboCliFor->ItemIndex() == 1, cod);
    BtnCupom->SetEnabled(ComboTipo->ItemIndex() == NotaVendasCupom);
    BuscaItens();
    return ok;
}

// A note counts as sent once its access key is set, and from then on the header is closed to
// changes; PodeExcluir and BtnFinalizarClick apply the same test.
bool TFrmNotaFiscal::PodeAlterar() {
    if (!NotaEnviada(db_, CodNf())) return true;
    ui::MessageBox("NF-e ja foi enviada não pode ser alterada!", "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
    return false;
}

void TFrmNotaFiscal::AposGravar() { Foca(EdtCodPro); }

void TFrmNotaFiscal::PreparaAlteracao() {
    Paginas->SetActivePage(TabNota);
    // The type is fixed once the note exists, because its items were proposed and their CFOPs
    // checked for that type. PreparaInclusao enables the box again.
    ComboTipo->SetEnabled(false);
    Foca(EdtEmissao);
}

bool TFrmNotaFiscal::PodeExcluir() {
    if (!NotaEnviada(db_, CodNf())) return true;
    ui::MessageBox("NF-e ja foi enviada não pode ser excluida!", "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
    return false;
}

void TFrmNotaFiscal::ExcluiCabecalho() {
    try {
        ExcluiNotaFiscal(db_, CodNf());
    } catch (const ErroNota&) {
        // Refused: the note stays as it was (open or finished), its lines and billing shown again.
        BuscaItens();
        // Passed on so that the caller does not take the note for deleted.
        throw;
    }
}

// The deleted note can no longer be finalized, so it must stop counting as open, or closing the
// form and starting a new note would both be refused.
void TFrmNotaFiscal::AposExcluir() {
    aberta_ = false;
    BotoesDaNota(false);
}

// After a cancel nothing is held open, so closing the form or pressing New is not refused.
bool TFrmNotaFiscal::AntesDeCancelar() {
    TFrmCadastroNovo::BtnCancelarClick();
    aberta_ = false;
    return true;
}

void TFrmNotaFiscal::Volta(ui::Control* c) {
    // The field the focus left for is not checked while a check sends it back.
    voltando_ = true;
    Foca(c);
    voltando_ = false;
}

// The lookup calls back with the chosen code while it is still open. Mostra loads the note and
// sets Tag to 1 before FormShow runs, so the form's show step finds a loaded note. Leaving the
// lookup without a choice changes nothing here.
void TFrmNotaFiscal::BtnConsultarClick() {
    TFrmConsNotaFiscal c(this, db_, ctx_.codEmp, [this](int cod) {
        Mostra(cod);
        FormShow();
    });
    c.ShowModal();
}

// Puts a stored note on the screen. A code that is not found returns before a field is touched, so
// the note shown before stays whole.
void TFrmNotaFiscal::Mostra(int codNf) {
    const auto lida = LeNotaFiscal(db_, codNf);
    if (!lida) return;
    const CabecalhoNota& c = lida->cabecalho;
    SetTag(1);
    EdtCod->SetText(std::to_string(c.codNf));
    EdtNumero->SetText(lida->numeroNota);
    ComboTipo->SetItemIndex(c.tipo);
    // The addressee kind and its captions are set before the code, so that the field already
    // stands for the right register when its code and name are filled.
    ComboCliFor->SetItemIndex(c.fornecedor ? 1 : 0);
    ComboCliFor->OnChange(*ComboCliFor);
    // Define places code and name together, both as read with the note, so no further search is
    // needed here.
    campoCliFor_->Define(c.codCliFor, lida->nomeCliFor);
    ComboTipoCliente->SetItemIndex(c.tipoCliente == "C" ? 0 : 1);
    campoTpv_->Define(c.codTpv, lida->nomeTpv);
    campoTra_->Define(c.codTra, lida->nomeTra);
    EdtModelo->SetText(c.modelo);
    EdtSerie->SetText(c.serie);
    EdtEmissao->SetText(platform::sys::DateToStr(c.emissao));
    EdtDataSaida->SetText(platform::sys::DateToStr(c.saida));
    EdtHora->SetText(lida->hora);
    int frete = 0;
    platform::sys::TryStrToInt(c.freteConta, frete);
    // Stored "1" to "4" become index 0 to 3: "3" selects the third option. Text that is not a
    // number, or a value out of that range, selects the first.
    RdgFrete->SetItemIndex(frete >= 1 && frete <= 4 ? frete - 1 : 0);
    EdtQuantidade->SetText(c.quantidade);
    EdtEspecie->SetText(c.especie);
    EdtMarca->SetText(c.marca);
    EdtNum->SetText(c.numero);
    EdtPesoBruto->SetValue(c.pesoBruto.ToDouble());
    EdtPesoLiquido->SetValue(c.pesoLiquido.ToDouble());
    MemoObs->SetText(lida->informacoes);
    // The charges go in before BuscaItens at the end, because the totals are computed from these
    // edits; filled later, the note total would lack the stored freight and discount.
    EdtFrete->SetValue(lida->frete.ToDouble());
    EdtSeguro->SetValue(lida->seguro.ToDouble());
    EdtDesp->SetValue(lida->outras.ToDouble());
    EdtDesconto->SetValue(lida->desconto.ToDouble());
    int cod = 0;
    if (platform::sys::TryStrToInt(Trim(EdtCliFor->Text()), cod)) LeEstados(c.fornecedor, cod);
    BuscaItens();
}

// Recomputes the totals from the stored items plus the charges now on screen. It runs again when a
// charge field is left, so the note total follows typing without saving. The billing comes last,
// because the due dates BuscaFatura shows are given the new EdtTotalNF.
void TFrmNotaFiscal::ItensLidos() {
    const TotaisNota tt = TotaisDaNota(db_, CodNf(), {ValorDe(EdtFrete), ValorDe(EdtSeguro), ValorDe(EdtDesp), ValorDe(EdtDesconto)});
    EdtBaseICMS->SetValue(tt.baseIcms.ToDouble());
    EdtValorICMS->SetValue(tt.valorIcms.ToDouble());
    EdtBaseSub->SetValue(tt.baseSub.ToDouble());
    EdtValorSub->SetValue(tt.valorSub.ToDouble());
    EdtTotalProd->SetValue(tt.totalProdutos.ToDouble());
    EdtIPI->SetValue(tt.ipi.ToDouble());
    edtTotalPIS->SetValue(tt.pis.ToDouble());
    edtTotalCofins->SetValue(tt.cofins.ToDouble());
    EdtTotalNF->SetValue(tt.totalNota.ToDouble());
    const Currency volumes = QuantidadeDosItens(db_, ctx_.codEmp, CodNf());
    // A company that sums quantities gets its typed volumes replaced here: items of 2 and 3 give
    // "5". A result of 0 means no summing or no items, and the typed quantity is kept.
    if (volumes > Currency()) EdtQuantidade->SetText(platform::sys::FloatToStr(volumes.ToDouble()));
    BuscaFatura();
}

// Caches the addressee's state for ContextoItens and the CFOP check. It has to be called again
// whenever a note is loaded or its header saved, since both can bring another addressee.
void TFrmNotaFiscal::LeEstados(bool fornecedor, int codigo) {
    dentroEstado_ = DestinatarioNoEstado(db_, ctx_.codEmp, fornecedor, codigo);
    ufDestinatario_ = UfDestinatario(db_, fornecedor, codigo);
}

void TFrmNotaFiscal::BuscaOrdem() { EdtItens->SetText(std::to_string(ProximaOrdemItem(db_, CodNf()))); }

// Prepares the item fields for a new line and switches to insert mode, so a line loaded from the
// grid is no longer the target of "&Grava". The next order is asked for just when the note is
// saved, since it depends on the lines already stored.
void TFrmNotaFiscal::LimpaItens() {
    for (auto* e : {EdtCodPro, EdtNomePro, EdtUnidade, EdtCST, EdtCodGrp, EdtNomeGrp, EdtCFOP, EdtNomeCFOP, EdtCF,
                    EdtCstPis, EdtCstCofins, EdtCstIpi, EdtCsosn})
        e->SetText("");
    for (auto* e : {EdtQuant, EdtUnit, EdtTotalItem, EdtAliq, EdtBCR, EdtAliqIPI, EdtVrAgregado, EdtAliqEstDestino,
                    EdtAliqPis, EdtAliqCofins})
        e->SetValue(0);
    CheckST->SetChecked(false);
    EdtVrAgregado->SetEnabled(false);
    inserindoItem_ = true;
    if (CodNf() > 0) BuscaOrdem();
    Foca(EdtCodPro);
}

// Everything an item proposal depends on besides the product itself. State and UF come from the
// cache LeEstados fills, the rest straight from the screen.
ContextoItemNota TFrmNotaFiscal::ContextoItens() const {
    ContextoItemNota c;
    c.codEmp = ctx_.codEmp;
    c.tipoNota = ComboTipo->ItemIndex();
    c.dentroEstado = dentroEstado_;
    c.contribuinte = ComboTipoCliente->ItemIndex() == 0;
    c.ufDestinatario = ufDestinatario_;
    // Special prices belong to customers, so with a supplier the code stays 0; passing the
    // supplier's code would pick up a customer with the same number.
    if (ComboCliFor->ItemIndex() == 0) c.codCliente = platform::sys::StrToIntDef(Trim(EdtCliFor->Text()), 0);
    return c;
}

void TFrmNotaFiscal::EdtCodProExit() {
    // Asks the field's own skip rule first, so moving to the toolbar or to BtnItens does not force
    // a product check.
    if (!campoProduto_->Definicao().semVerificar()) campoProduto_->Verifica();
}

bool TFrmNotaFiscal::ConfereCFOP() { return campoCfop_->Verifica(); }

void TFrmNotaFiscal::BtnGravaClick() {
    // Must come before the fields are read: the check can set the ICMS, PIS and COFINS rates to 0
    // for a CFOP that exempts them, and the item has to be saved with those values. It also covers
    // a CFOP field whose exit check was skipped.
    if (!ConfereCFOP()) return;
    ItemNota i;
    platform::sys::TryStrToInt(Trim(EdtItens->Text()), i.ordem);
    i.codPro = EdtCodPro->Text();
    i.cst = EdtCST->Text();
    i.csosn = EdtCsosn->Text();
    i.cstPis = EdtCstPis->Text();
    i.cstCofins = EdtCstCofins->Text();
    i.cstIpi = EdtCstIpi->Text();
    i.unidade = EdtUnidade->Text();
    i.classificacao = EdtCF->Text();
    i.codGrp = EdtCodGrp->Text();
    i.codCfo = EdtCFOP->Text();
    i.quant = ValorDe(EdtQuant);
    i.unit = ValorDe(EdtUnit);
    i.aliq = ValorDe(EdtAliq);
    i.aliqIpi = ValorDe(EdtAliqIPI);
    i.reducaoIcms = ValorDe(EdtBCR);
    i.vrAgregado = ValorDe(EdtVrAgregado);
    i.aliquotaForaEstado = ValorDe(EdtAliqEstDestino);
    i.aliqPis = ValorDe(EdtAliqPis);
    i.aliqCofins = ValorDe(EdtAliqCofins);
    i.subTributaria = CheckST->Checked();
    try {
        // inserindoItem_ decides between a new line and an update of the line whose order is in
        // EdtItens.
        GravaItemNota(db_, CodNf(), ctx_.codEmp, i, inserindoItem_);
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
        const std::string m = e.what();
        // The focus is chosen by comparing the message text, so these strings must stay identical
        // to the ones GravaItemNota throws.
        if (m == "Digite a quantidade") Foca(EdtQuant);
        else if (m == "Digite o valor unitário") Foca(EdtUnit);
        else if (m == "Digite o CST do produto") Foca(EdtCST);
        // A refusal keeps the typed item on screen for correction. A failed write goes on instead,
        // so the list is read again and the fields are cleared.
        if (m != "Erro ao gravar o item") return;
    }
    BotoesDoItem(false);
    inserindoItem_ = true;
    SomaPorCst();
    BuscaItens();
    // Last, because the order it proposes must already take the line just stored into account.
    LimpaItens();
}

// "&Novo" and "&Exclui" act on the item list, "&Grava" on the item being typed.
void TFrmNotaFiscal::BotoesDoItem(bool lista) {
    BtnGrava->SetEnabled(true);
    BtnItens->SetEnabled(true);
    BtnNovoItem->SetEnabled(lista);
    BtnExclui->SetEnabled(lista);
}

void TFrmNotaFiscal::BtnExcluiClick() {
    // Without a deletion there is nothing to sum or read again, and the buttons stay as they are.
    if (!ExcluiItemAtual()) return;
    BotoesDoItem(true);
    SomaPorCst();
    BuscaItens();
}

void TFrmNotaFiscal::SomaPorCst() {
    // For a company that sums by CST, the generated lines replace the whole memo after each item
    // change, text typed there included. Without a result the memo is left alone.
    if (auto texto = InformacoesPorCst(db_, ctx_.codEmp, CodNf())) MemoObs->SetText(*texto);
}

// Sends the charges, volumes and texts on screen to FinalizaNota, which may ask through the
// callback whether to redo the fiscal record. The memo then takes the text it returns, and the
// book record is shown when one was written and the program supplied a viewer.
void TFrmNotaFiscal::BtnFinalizarClick() {
    if (NotaEnviada(db_, CodNf())) {
        ui::MessageBox("NF-e ja foi enviada não pode ser alterada!", "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    DadosFinalizacao f;
    f.frete = ValorDe(EdtFrete);
    f.seguro = ValorDe(EdtSeguro);
    f.outrasDespesas = ValorDe(EdtDesp);
    f.desconto = ValorDe(EdtDesconto);
    // The volumes are passed on just when the field holds a whole number; otherwise the default of
    // DadosFinalizacao stands.
    if (int qt = 0; platform::sys::TryStrToInt(Trim(EdtQuantidade->Text()), qt)) f.quantidadeVolumes = qt;
    f.especie = Trim(EdtEspecie->Text());
    f.marca = Trim(EdtMarca->Text());
    f.numero = Trim(EdtNum->Text());
    f.pesoBruto = ValorDe(EdtPesoBruto);
    f.pesoLiquido = ValorDe(EdtPesoLiquido);
    f.informacoes = MemoObs->Text();
    f.freteConta = std::to_string(RdgFrete->ItemIndex() + 1);
    try {
        // The item query is closed before the note is finalized; the BuscaItens below opens it
        // again, after success and after a refusal alike.
        FechaItens();
        const NotaFinalizada r =
            FinalizaNota(db_, CodNf(), ctx_.codEmp, f, [] { return Sim("Refazer o Registro Fiscal?"); });
        MemoObs->SetText(r.informacoes);
        if (r.codRegistro > 0 && ctx_.mostraRegistro)
            ctx_.mostraRegistro(r.codRegistro, ComboTipo->ItemIndex() == NotaEntradas);
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
    }
    aberta_ = false;
    BuscaItens();
    // Model 55 is sent electronically through BtnEnviarNFeClick; the other models are offered the
    // pre-printed form.
    if (Trim(EdtModelo->Text()) != "55" && Sim("Confirma a Impressão da Nota Fiscal n. " + Trim(EdtNumero->Text())) &&
        ctx_.imprimeMatricial)
        ctx_.imprimeMatricial(CodNf());
}

// Tests run from no note, to already sent, to wrong model, to still open, so the user reads the
// most basic obstacle first. Nothing is sent before the confirmation, which reminds the user that
// the instalments must exist by then. The items and totals are read again after the attempt.
void TFrmNotaFiscal::BtnEnviarNFeClick() {
    const int cod = CodNf();
    if (cod == 0) return;
    if (NotaEnviada(db_, cod)) {
        ui::MessageBox("NF-e ja foi enviada não pode ser alterada!", "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (Trim(EdtModelo->Text()) != "55") {
        ui::MessageBox("Nota precisa ser modelo 55!", "Aviso", ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (aberta_) {
        ui::MessageBox("Nota aberta precisa finalizar!", "Aviso", ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (!Sim("Não Esqueça de gerar as faturas antes de Enviar!\nEnviar a nota fiscal n. " + Trim(EdtNumero->Text()) +
             " ?"))
        return;
    if (ctx_.emiteNFe) ctx_.emiteNFe(cod);
    BuscaItens();
}

void TFrmNotaFiscal::BtnEnviarEmailClick() {
    const int cod = CodNf();
    // Without a provider for the folders the XML and PDF cannot be looked up, so the button does
    // nothing.
    if (cod == 0 || !ctx_.pastasNFe) return;
    try {
        const EmailNota e = PreparaEmailNota(db_, cod, ctx_.pastasNFe());
        if (ctx_.enviaEmail) ctx_.enviaEmail(e);
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
    }
}

// Rebuilds the instalment grid and its sums. The grid and faturas_ run in parallel, with
// instalment k on row k + 1 below the titles, and FaturaSelecionada depends on that. Replacing
// faturas_ invalidates pointers that FaturaSelecionada returned earlier.
void TFrmNotaFiscal::BuscaFatura() {
    faturas_ = CodNf() > 0 ? FaturasDaNota(db_, CodNf()) : std::vector<FaturaNota>{};
    platform::sys::TDateTime emissao;
    platform::sys::TryStrToDate(EdtEmissao->Text(), emissao);
    GridFatura->SetRowCount(static_cast<int>(faturas_.size()) + 1);
    Currency soma;
    for (std::size_t k = 0; k < faturas_.size(); ++k) {
        const auto& f = faturas_[k];
        const int r = static_cast<int>(k) + 1;
        GridFatura->SetCells(0, r, std::to_string(f.parcela));
        GridFatura->SetCells(1, r, VencimentoDaFatura(f, emissao, ValorDe(EdtTotalNF)));
        GridFatura->SetCells(2, r, platform::sys::FormatFloat(",0.00", f.valor.ToDouble()));
        soma += f.valor;
    }
    // The cursor on a duplicate, as the grid keeps it below its title row.
    if (!faturas_.empty() && GridFatura->Row() < 1) GridFatura->SetRow(1);
    EdtTotalParcelas->SetValue(soma.ToDouble());
    // What is still to be billed: a note of 300.00 with instalments of 100.00 and 150.00 shows
    // 50.00, and a negative value means the instalments exceed the note.
    EdtDiferenca->SetValue((ValorDe(EdtAuxTotal) - soma).ToDouble());
}

// Looks at the CFOP of the item under the grid's cursor. With no open query or no current line it
// answers false, so billing is not blocked. The billing buttons that find it true return without a
// message.
bool TFrmNotaFiscal::FaturaBloqueada() {
    auto& q = Itens();
    return q.Active() && !q.Eof() && CfopRegistradoEcf(db_, q.FieldByName("COD_CFO").AsInteger());
}

// Row 0 is the title row, so row 2 gives the second instalment and row 0 gives nullptr. The
// pointer leads into faturas_ and is valid until the next BuscaFatura.
const FaturaNota* TFrmNotaFiscal::FaturaSelecionada() const {
    const int r = GridFatura->Row() - 1;
    return r >= 0 && r < static_cast<int>(faturas_.size()) ? &faturas_[static_cast<std::size_t>(r)] : nullptr;
}

void TFrmNotaFiscal::BtnGerarClick() {
    if (FaturaBloqueada()) return;
    try {
        // The callback lets the generation show messages as it works, apart from the exception
        // that stops it.
        GeraFaturaNota(db_, CodNf(), ctx_.codEmp, ctx_.caixa,
                       {ValorDe(EdtTotalNF), ValorDe(EdtFrete), [](const std::string& m) { ui::ShowMessage(m); }});
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    BuscaItens();
}

void TFrmNotaFiscal::BtnExcluirParcelaClick() {
    const FaturaNota* f = FaturaSelecionada();
    if (!f || FaturaBloqueada()) return;
    if (ui::MessageBox("Confirma a Exclusão da Parcela?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        ExcluiParcelaNota(db_, CodNf(), f->parcela);
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
    }
    // Ends the life of `f`, since the list it points into is replaced; it is read again after a
    // refusal too, so the grid shows what is stored.
    BuscaFatura();
}

void TFrmNotaFiscal::BtnExcluirTudoClick() {
    if (CodNf() <= 0 || FaturaBloqueada()) return;
    if (ui::MessageBox("Confirma a Exclusão das Parcelas?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        ExcluiFaturasNota(db_, CodNf());
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
    }
    BuscaFatura();
}

// Copies the selected instalment into the edit panel. The panel keeps no instalment number of its
// own: BtnOkParcelaClick asks FaturaSelecionada again for the target.
void TFrmNotaFiscal::BtnAlterarParcelaClick() {
    const FaturaNota* f = FaturaSelecionada();
    if (!f || FaturaBloqueada()) return;
    EdtVenc->SetText(platform::sys::DateToStr(f->vencimento));
    EdtValorParcela->SetValue(f->valor.ToDouble());
    PanelParcela->SetVisible(true);
    Foca(EdtVenc);
}

void TFrmNotaFiscal::BtnOkParcelaClick() {
    if (const FaturaNota* f = FaturaSelecionada()) {
        platform::sys::TDateTime venc;
        try {
            // A date that does not parse is thrown as ErroNota, so it takes the same message path
            // as a refused write and AlteraParcelaNota is not reached.
            if (!platform::sys::TryStrToDate(EdtVenc->Text(), venc)) throw ErroNota("Erro ao gravar");
            AlteraParcelaNota(db_, CodNf(), f->parcela, venc, ValorDe(EdtValorParcela));
        } catch (const ErroNota& e) {
            ui::ShowMessage(e.what());
        }
    }
    BuscaFatura();
    Foca(GridFatura);
    PanelParcela->SetVisible(false);
}

// --- invoice lookup ---

TFrmConsNotaFiscal::TFrmConsNotaFiscal(ui::Component* owner, db::Database& db, int codEmp,
                                       std::function<void(int)> escolhe)
    : common::TForm(owner), db_(db), codEmp_(codEmp), escolhe_(std::move(escolhe)) {
    // The choice goes back through the escolhe_ callback, not a modal result, so the lookup knows
    // nothing about the form that opened it.
    SetName("FrmConsNotaFiscal");
    SetCaption("Consulta de Nota Fiscal");
    SetClientSize(780, 460);
    PeriodoDeHoje(this, this, EdtDataIni, EdtDataFin);
    EdtCod = Cria<common::TEdit>(this, this, "EdtCod", "Código", 200, 4, 80);
    SoDigitos(EdtCod);
    Grid = Poe<ui::StringGrid>(this, this, "Grid", 8, 50, 764, 360);
    Titulos(Grid, {"CÓDIGO", "NÚMERO", "SÉRIE", "MODELO", "EMISSÃO", "CLIENTE/FORNECEDOR", "TOTAL", "CANC."},
            [](int c) { return c == 5 ? 240 : 70; });
    BtnOk = Botao(this, this, "BtnOk", "&OK", 520, 422);
    BtnLocalizar = Botao(this, this, "BtnLocalizar", "&Localizar", 606, 422);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 692, 422);
    LigaCliques(this, {{BtnOk, &TFrmConsNotaFiscal::BtnOkClick},
                       {BtnLocalizar, &TFrmConsNotaFiscal::BtnLocalizarClick}});
    Grid->OnDblClick = [this](ui::Component&) { BtnLocalizarClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeNavegacao(true, true);
    Criado();
}

TFrmConsVendasCF::TFrmConsVendasCF(ui::Component* owner, db::Database& db, int codEmp, int codNf,
                                   ContextoItemNota itens)
    : common::TForm(owner), db_(db), codEmp_(codEmp), codNf_(codNf), itens_(std::move(itens)) {
    // The item context arrives from the invoice form and is reused for each import, so all sales
    // taken in one session are proposed for the same addressee and note type.
    SetName("FrmConsVendasCF");
    SetCaption("Vendas com Cupom Fiscal");
    SetClientSize(620, 420);
    PeriodoDeHoje(this, this, EdtDataIni, EdtDataFin);
    Grid = Poe<ui::StringGrid>(this, this, "Grid", 8, 50, 604, 320);
    Titulos(Grid, {"VENDA", "DATA", "COO", "CAIXA", "CLIENTE"}, [](int c) { return c == 4 ? 260 : 80; });
    BtnOk = Botao(this, this, "BtnOk", "&OK", 200, 18);
    BtnImportar = Botao(this, this, "BtnImportar", "&Importar", 446, 382);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 532, 382);
    LigaCliques(this, {{BtnOk, &TFrmConsVendasCF::BtnOkClick}, {BtnImportar, &TFrmConsVendasCF::BtnImportarClick}});
    Grid->OnDblClick = [this](ui::Component&) { BtnImportarClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    Criado();
}

// Lists the pending sales of the period. Both dates must parse, otherwise the previous list stays.
// vendas_ keeps the order of the grid, which is how LinhaEscolhida finds the sale behind a row.
void TFrmConsVendasCF::BtnOkClick() {
    platform::sys::TDateTime ini, fim;
    if (!platform::sys::TryStrToDate(EdtDataIni->Text(), ini) || !platform::sys::TryStrToDate(EdtDataFin->Text(), fim)) {
        ui::ShowMessage("Data Inválida");
        return;
    }
    vendas_ = VendasCupomPendentes(db_, codEmp_, ini, fim);
    MostraLinhas(Grid, vendas_, [](const VendaCupom& v) {
        return std::vector<std::string>{std::to_string(v.codVen), platform::sys::DateToStr(v.data),
                                        std::to_string(v.coo), std::to_string(v.caixa), v.cliente};
    });
}

// Imports the chosen sale into the note and keeps the dialog open for more. A refusal leaves the
// list as it is. `v` points into vendas_, so it must not be used after BtnOkClick has refilled
// that list.
void TFrmConsVendasCF::BtnImportarClick() {
    const VendaCupom* v = LinhaEscolhida(Grid, vendas_);
    if (!v) return;
    try {
        ImportaVendaCupom(db_, codNf_, codEmp_, itens_, *v);
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
        return;
    }
    BtnOkClick();  // the imported sale leaves the list
}

void TFrmConsNotaFiscal::BtnOkClick() {
    std::optional<int> codigo;
    platform::sys::TDateTime i = 0, f = 0;
    // A typed code takes precedence: the period is then not read and both dates stay 0. With the
    // field empty the search goes by period instead.
    if (!Trim(EdtCod->Text()).empty()) {
        int n = 0;
        platform::sys::TryStrToInt(Trim(EdtCod->Text()), n);
        codigo = n;
    } else {
        platform::sys::TryStrToDate(EdtDataIni->Text(), i);
        platform::sys::TryStrToDate(EdtDataFin->Text(), f);
    }
    const auto notas = ConsultaNotasFiscais(db_, codEmp_, codigo, i, f);
    notas_.clear();
    // Each row needs just its code and whether it is cancelled for the later choice. The entries
    // follow the order of the grid rows, so both must be filled from the same result.
    for (const auto& n : notas) notas_.push_back({n.codNf, n.cancelada == "S"});
    MostraLinhas(Grid, notas, [](const auto& n) {
        return std::vector<std::string>{std::to_string(n.codNf), n.numero, n.serie, n.modelo,
                                        platform::sys::DateToStr(n.emissao), n.nome,
                                        platform::sys::FormatFloat(",0.00", n.total), n.cancelada};
    });
}

void TFrmConsNotaFiscal::BtnLocalizarClick() {
    const Nota* escolhida = LinhaEscolhida(Grid, notas_);
    if (!escolhida) return;
    const Nota& n = *escolhida;
    // A cancelled note can be listed but not opened, and the lookup stays open for another choice.
    if (n.cancelada) {
        ui::ShowMessage("Nota Fiscal Cancelada, não pode ser alterada.");
        return;
    }
    // The note is loaded before this form closes, so the invoice is already filled in when the
    // lookup disappears.
    if (escolhe_) escolhe_(n.codNf);
    Close();
}

// --- invoice data of a movement ---

TFrmDadosNotaFiscal::TFrmDadosNotaFiscal(ui::Component* owner, db::Database& db, ContextoNota ctx,
                                         DadosMovimento movimento)
    : common::TForm(owner), db_(db), ctx_(std::move(ctx)), mov_(std::move(movimento)) {
    // Asks for the transport and print data a movement lacks, then creates its note. The movement
    // was moved into mov_, so the code below must read mov_ and not the parameter.
    SetName("FrmDadosNotaFiscal");
    SetCaption("Dados Nota Fiscal");
    SetClientSize(560, 400);
    auto* p = new ui::Panel(this);
    p->SetParent(this);
    p->SetBounds(0, 0, 560, 400);
    EdtDataEmissao = Cria<common::TMaskEdit>(this, p, "EdtDataEmissao", "Emissão", 8, 8, 90);
    EdtDataEmissao->SetEditMask(kMascaraData);
    EdtDataEmissao->SetText(platform::sys::DateToStr(mov_.emissao));
    EdtDataSaida = Cria<common::TMaskEdit>(this, p, "EdtDataSaida", "Data Saída", 104, 8, 90);
    EdtDataSaida->SetEditMask(kMascaraData);
    EdtHoraSaida = Cria<common::TMaskEdit>(this, p, "EdtHoraSaida", "Hora Saída", 200, 8, 70);
    EdtHoraSaida->SetEditMask("99:99:99;1;_");
    EdtCodTransp = Cria<common::TEdit>(this, p, "EdtCodTransp", "Transportadora", 8, 52, 70);
    EdtNomeTransp = Cria<common::TEdit>(this, p, "EdtNomeTransp", "", 82, 52, 300);
    EdtNomeTransp->SetReadOnly(true);
    RdgFrete = Poe<ui::RadioGroup>(this, p, "RdgFrete", 8, 94, 374, 52);
    RdgFrete->SetCaption("Frete por Conta");
    RdgFrete->SetColumns(2);
    RdgFrete->Items().Add("1 Emitente");
    RdgFrete->Items().Add("2 Destinatário");
    RdgFrete->SetItemIndex(0);
    EdtQuantidade = Cria<common::TEdit>(this, p, "EdtQuantidade", "Quantidade", 8, 150, 70);
    EdtEspecie = Cria<common::TEdit>(this, p, "EdtEspecie", "Espécie", 82, 150, 90);
    EdtMarca = Cria<common::TEdit>(this, p, "EdtMarca", "Marca", 176, 150, 90);
    EdtNum = Cria<common::TEdit>(this, p, "EdtNum", "Número", 270, 150, 90);
    EdtPesoBruto = Cria<common::TCurrencyEdit>(this, p, "EdtPesoBruto", "Peso Bruto", 364, 150, 80);
    EdtPesoLiquido = Cria<common::TCurrencyEdit>(this, p, "EdtPesoLiquido", "Peso Líquido", 450, 150, 80);
    auto* l = Poe<ui::Label>(this, p, "", 8, 194, 200, 15);
    l->SetCaption("Informações Complementares");
    MemoObs = Poe<common::TMemo>(this, p, "MemoObs", 8, 210, 540, 100);
    auto* rotuloChave = Poe<ui::Label>(this, p, "", 8, 316, 360, 15);
    rotuloChave->SetCaption("Chave da NF-e devolvida");
    EdtChaveDevolvida = Poe<common::TEdit>(this, p, "EdtChaveDevolvida", 8, 332, 360);
    // An NF-e access key has 44 digits. Label and field appear just when DevolucaoDeEntrada holds
    // for this movement, and an unshown field sends an empty key.
    EdtChaveDevolvida->SetMaxLength(44);
    SoDigitos(EdtChaveDevolvida);
    rotuloChave->SetVisible(DevolucaoDeEntrada(mov_));
    EdtChaveDevolvida->SetVisible(DevolucaoDeEntrada(mov_));
    BtnGeraNF = Botao(this, p, "BtnGeraNF", "Gerar NF", 370, 360, 90);
    BtnSair = Botao(this, p, "BtnSair", "Sair", 466, 360, 80);
    SoDigitos(EdtQuantidade);
    {
        auto d = CampoPorClasse(ctx_.abreForm, "FrmConsTransp", "TFrmConsTransp", 3, "TFrmCadTransp");
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            const auto nome = NomeTransportadora(db_, platform::sys::StrToIntDef(c, 0));
            if (!nome) return std::nullopt;
            return common::CodigoAchado{"", *nome};
        };
        d.mensagem = "Transportadora não Cadastrada";
        // Moving to the exit button skips the check, so an unknown carrier does not trap the user
        // in the form.
        d.semVerificar = [this] { return BtnSair->Focused(); };
        campoTransp_ = std::make_unique<common::CampoCodigo>(*EdtCodTransp, *EdtNomeTransp, std::move(d));
    }
    LigaCliques(this, {{BtnGeraNF, &TFrmDadosNotaFiscal::BtnGeraNFClick}, {BtnSair, &TFrmDadosNotaFiscal::Close}});
    // The carrier's name is shown, not typed: Enter and Tab go past it.
    EdtNomeTransp->SetTabStop(false);
    // Enter moves to the next control in every field; on a button it presses it.
    SetKeyPreview(true);
    // The key is set to 0 so that the focused control does not handle Enter a second time. On
    // either button it acts as a click; elsewhere it moves the focus on.
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k != 13) return;
        k = 0;
        ui::Control* ativo = ActiveControl();
        if (ativo == BtnGeraNF || ativo == BtnSair) static_cast<ui::Button*>(ativo)->Click();
        else SelectNext(ativo);
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

// Runs each time the form is shown, so departure date and time are those of that moment and
// replace whatever was in the fields.
void TFrmDadosNotaFiscal::FormShow() {
    EdtDataSaida->SetText(platform::sys::DateToStr(platform::sys::Date()));
    EdtHoraSaida->SetText(platform::sys::FormatDateTime("hh:nn:ss", platform::sys::Now()));
    // A sale's note starts with the notes of its current item's CFOP, by the
    // state of this sale's customer.
    if (mov_.origem == OrigemNota::Venda && mov_.codProAtual > 0)
        MemoObs->SetText(InformacoesDoCfopVenda(
            db_, mov_.codProAtual, DestinatarioNoEstado(db_, mov_.codEmp, false, mov_.codParte)));
    Foca(EdtDataSaida);
}

void TFrmDadosNotaFiscal::EdtCodTranspExit() {
    if (!BtnSair->Focused()) campoTransp_->Verifica();
}

void TFrmDadosNotaFiscal::BtnGeraNFClick() {
    if (!common::DatasValidas({EdtDataEmissao, EdtDataSaida})) return;
    // Works on a copy, so mov_ keeps the movement as received and a refused attempt can be
    // repeated with corrected fields.
    DadosMovimento d = mov_;
    platform::sys::TryStrToDate(EdtDataEmissao->Text(), d.emissao);
    // Set to 0 first so that the movement's own departure date cannot survive if the typed one is
    // not read; the quantity below is handled the same way. An unreadable time, by contrast,
    // leaves horaSaida as the movement had it.
    d.saida = 0;
    platform::sys::TryStrToDate(EdtDataSaida->Text(), d.saida);
    platform::sys::TDateTime h = 0;
    if (platform::sys::TryStrToTime(Trim(EdtHoraSaida->Text()), h)) d.horaSaida = h;
    d.codTransp = EdtCodTransp->Text();
    d.freteConta = std::to_string(RdgFrete->ItemIndex() + 1);
    d.quantidade = 0;
    platform::sys::TryStrToInt(Trim(EdtQuantidade->Text()), d.quantidade);
    d.especie = EdtEspecie->Text();
    d.marca = EdtMarca->Text();
    d.numero = EdtNum->Text();
    d.pesoBruto = ValorDe(EdtPesoBruto);
    d.pesoLiquido = ValorDe(EdtPesoLiquido);
    d.informacoes = Trim(MemoObs->Text());
    d.chaveDevolvida = EdtChaveDevolvida->Text();
    try {
        gerada_ = GeraNotaMovimento(db_, d);
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
        // Nothing was generated, so the form stays open with the focus on the field the message is
        // about. The match is on the exact text GeraNotaMovimento throws.
        const std::string m = e.what();
        if (m == "Digite o código da transportadora") Foca(EdtCodTransp);
        else if (m == "Data da saída não pode ser menor que data da emissão") Foca(EdtDataSaida);
        else if (m == kMsgChaveDevolvida) Foca(EdtChaveDevolvida);
        return;
    }
    // The note already exists at this point, so a failure to write the service lines is reported
    // and the remaining steps still run.
    if (!d.servicos.empty()) {
        try {
            GravaServicosNota(db_, d.codEmp, gerada_.numero, d.servicos);
        } catch (const ErroNota& e) {
            ui::ShowMessage(e.what());
        }
    }
    // The book record the note wrote, shown on its register (exits, or entries for an entry).
    if (gerada_.codRegistro > 0 && ctx_.mostraRegistro)
        ctx_.mostraRegistro(gerada_.codRegistro, d.origem == OrigemNota::OutraEntrada);
    // A sale's NF-e is sent from the invoice form; the note exists now, so
    // this form makes no second one.
    if (gerada_.modelo == "55" && d.origem == OrigemNota::Venda) {
        // The form stays open with just this button disabled, so pressing it again cannot generate
        // another note for the same sale.
        BtnGeraNF->SetEnabled(false);
        ui::ShowMessage("Enviar nota pelo gerenciador de NF-e!");
        return;
    }
    // An other movement's NF-e goes at once (a return's with the key typed
    // above); the pre-printed form otherwise, when the clerk confirms it.
    if (gerada_.modelo == "55") {
        if (ctx_.emiteNFe) ctx_.emiteNFe(gerada_.codNf);
    } else if (ui::MessageBox("Confirma a Impressão da Nota Fiscal n. " + std::to_string(gerada_.numero), "Atenção",
                              ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES &&
               ctx_.imprimeMatricial) {
        ctx_.imprimeMatricial(gerada_.codNf);
    }
    Close();
}

}  // namespace backoffice::purchases
