/*
 * Shows one invoice on four pages and edits it in memory until it is saved. The items live in
 * itens2, the referenced keys in nfce and the coupons in nfceCupons; the grids are redrawn from
 * these lists, and a grid row minus one is the index into its list. One item at a time is worked
 * on in the copy item_, with editor_ telling whether that is going on, and it enters itens2 only
 * when recorded. Saving gathers the header from the screen and the lists into one object for the
 * service, then offers printing and sending. Instalments work on the stored invoice, so they need
 * a code in EdtCod.
 */
#include <nfeprogram/nota_fiscal_form.h>

#include <common/control_builder.h>
#include <common/data_digitada.h>
#include <common/dialog.h>
#include <common/table_register_forms.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace nfeprogram {

namespace ui = platform::ui;
using common::Cria;
using common::CriaRotulo;
using platform::sys::Currency;
using platform::util::Trim;

namespace {

// One flag for all windows of this form. Only a failed delete sets it; a save, Cancelar or a
// delete that succeeds clears it. While it is set the window refuses to close and a new note is
// refused.
bool notaAberta = false;

constexpr const char* kMascaraData = "!99/99/0000;1;_";

Currency Valor(const ui::CurrencyEdit* e) { return Currency::FromDouble(e->Value()).RoundHalfEven(4); }
void Poe(ui::CurrencyEdit* e, Currency v) { e->SetValue(v.ToDouble()); }
std::string Dinheiro(Currency v) { return platform::sys::FormatFloat("#,##0.00", v.ToDouble()); }
std::string Data(platform::sys::TDateTime d) { return platform::sys::FormatDateTime("dd/mm/yyyy", d); }
// A refused field gets the focus on its own page, whichever page the save was pressed on.
void FocaNaPagina(ui::Control* c) {
    common::MostraPaginasDe(c);
    if (c->CanFocus()) c->SetFocus();
}
// Text that is no date gives day 0, which is 30/12/1899. Paths that store a date therefore check
// the field with DatasValidas before reading it here.
platform::sys::TDateTime LeData(const std::string& t) {
    platform::sys::TDateTime d = 0;
    platform::sys::TryStrToDate(Trim(t), d);
    return d;
}
// Empty or unreadable text gives 0, which the form takes as "no code": an EdtCod that reads 0
// means the invoice has not been saved yet.
int Inteiro(const std::string& t) {
    int n = 0;
    return platform::sys::TryStrToInt(Trim(t), n) ? n : 0;
}

// The control goes 16 below the y given, with or without a label. A field asked for at y 2 stands
// at 18 and one at 44 stands at 60, which is why the small buttons beside them are placed at 18
// and 60.
template <class T>
T* ComRotulo(ui::Component* dono, ui::Control* pai, const char* nome, const std::string& rotulo, int x, int y, int w) {
    if (!rotulo.empty()) CriaRotulo(dono, pai, rotulo, x, y);
    return Cria<T>(dono, pai, nome, x, y + 16, w);
}

ui::Button* Botao(ui::Component* dono, ui::Control* pai, const char* nome, const char* texto, int x, int y,
                  int w = 80) {
    auto* b = Cria<ui::Button>(dono, pai, nome, x, y, w, 25);
    b->SetCaption(texto);
    return b;
}

// The small button beside a code: no tab stop, so Tab and Enter go on as typed.
ui::SpeedButton* Pontinhos(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y,
                           const char* texto = "...") {
    auto* b = Cria<ui::SpeedButton>(dono, pai, nome, x, y, 20, 21);
    b->SetCaption(texto);
    return b;
}

common::DefinicaoCabecalho CabecalhoDaNota() {
    common::DefinicaoCabecalho d;
    d.acesso = kAcessoNotaFiscal;
    d.passosDaBase = false;
    d.fechaPainelCabecalho = false;
    d.confirmaExclusao = "Confirma a Exclusão da Nota Fiscal";
    d.erroExclusao = "";  // the service's own text: why it was refused
    // Only an explicit Yes counts; any other way out of the box means no.
    d.pergunta = [](const std::string& texto) {
        return ui::MessageBox(texto, "Atenção", ui::MB_YESNO) == ui::IDYES;
    };
    return d;
}

// The items as the grid shows them; widths of 100, the grid's own.
common::DefinicaoItens ItensDaNota() {
    // The order of the titles must match the cells LinhasDeTexto builds for a row: eleven of each.
    // "Total" is the net value after discount, not quantity times price.
    common::DefinicaoItens d;
    for (const char* t : {"Item", "Código ( F2 )", "Descrição", "Unid.", "CFOP", "Quant.", "Valor Unit.", "% Desc.",
                          "Desconto", "Total", "CST"})
        d.colunas.push_back({"", t, 100});
    return d;
}

}  // namespace

bool TFrmNotaFiscal::NotaAberta() { return notaAberta; }

// svc_ takes its company from ctx_, the member, because the parameter ctx has been moved from by
// then; ctx_ must stay declared before svc_ in the class. The body builds the controls page by
// page, then wires the code fields and events, and reads the defaults at the end.
TFrmNotaFiscal::TFrmNotaFiscal(ui::Component* owner, platform::db::Database& db, ContextoNotaFiscal ctx)
    : TFrmMestreDetalhe(owner, db, CabecalhoDaNota(), ItensDaNota()), ctx_(std::move(ctx)), svc_(db, ctx_.codEmp) {
    SetName("FrmNotaFiscal");
    SetCaption("Emissão de Nota Fiscal");
    SetClientSize(890, 623);
    // Only "Gravar" and "Cancelar" on the toolbar; F5 and F9 still act.
    for (ui::ToolButton* b : {BtnNovo, BtnAlterar, BtnExcluir, BtnConsultar, BtnSair}) b->SetVisible(false);

    Paginas = Cria<ui::PageControl>(this, Panel1, "Paginas", 0, 0, 890, 540);
    TabNota = new ui::TabSheet(*Paginas);
    TabNota->SetCaption("Nota Fiscal");
    TabComplementares = new ui::TabSheet(*Paginas);
    TabComplementares->SetCaption("Dados Complementares");
    TabFatura = new ui::TabSheet(*Paginas);
    TabFatura->SetCaption("Fatura");
    TabTotais = new ui::TabSheet(*Paginas);
    TabTotais->SetCaption("Totais");

    auto* p = TabNota;
    // Besides showing the code, this read-only field is the form's record of whether the invoice
    // is stored: instalments, charges and the removal of references all read it.
    EdtCod = ComRotulo<common::TEdit>(this, p, "EdtCod", "Código", 8, 2, 60);
    EdtCod->SetReadOnly(true);
    ComboTipo = ComRotulo<common::TComboBox>(this, p, "ComboTipo", "Tipo Nota", 74, 2, 170);
    ComboTipo->SetStyle(ui::ComboStyle::DropDownList);
    // The list's index is the invoice type itself, so the items must go in unsorted and complete.
    for (const auto& t : TiposNotaFiscal()) ComboTipo->Items().Add(t);
    ComboCliFor = ComRotulo<common::TComboBox>(this, p, "ComboCliFor", "Destinatário", 250, 2, 120);
    ComboCliFor->SetStyle(ui::ComboStyle::DropDownList);
    // Index 1 is the supplier and is tested as such throughout the form; index 0 is the client.
    ComboCliFor->Items().Add("CLIENTE");
    ComboCliFor->Items().Add("FORNECEDOR");
    ComboTipoCliente = ComRotulo<common::TComboBox>(this, p, "ComboTipoCliente", "Tipo do Cliente", 376, 2, 150);
    ComboTipoCliente->SetStyle(ui::ComboStyle::DropDownList);
    // Index 0 is the taxpayer, index 1 the final consumer. The choice decides which tax profile a
    // product is read with.
    ComboTipoCliente->Items().Add("CONTRIBUINTE");
    ComboTipoCliente->Items().Add("CONSUMIDOR FINAL");
    EdtModelo = ComRotulo<common::TEdit>(this, p, "EdtModelo", "Modelo", 532, 2, 40);
    BtnConsModelo = Pontinhos(this, p, "BtnConsModelo", 574, 18);
    EdtModelo->SetMaxLength(2);
    EdtSerie = ComRotulo<common::TEdit>(this, p, "EdtSerie", "Série", 600, 2, 40);
    EdtSerie->SetMaxLength(3);
    EdtSerie->SetCharCase(ui::CharCase::UpperCase);
    EdtNumero = ComRotulo<common::TEdit>(this, p, "EdtNumero", "Número", 646, 2, 80);
    EdtNumero->SetReadOnly(true);
    LblCliFor = CriaRotulo(this, p, "Cliente(*)", 8, 44, 90);
    LblCliFor->SetName("LblCliFor");
    LblNomeCliFor = CriaRotulo(this, p, "Nome do Cliente", 120, 44, 200);
    LblNomeCliFor->SetName("LblNomeCliFor");
    // Beside each code "..." is its F2 and "+" its F3.
    EdtCliFor = Cria<common::TEdit>(this, p, "EdtCliFor", 8, 60, 66);
    BtnConsCliFor = Pontinhos(this, p, "BtnConsCliFor", 76, 60);
    BtnCadCliFor = Pontinhos(this, p, "BtnCadCliFor", 97, 60, "+");
    EdtNomeCliFor = Cria<common::TEdit>(this, p, "EdtNomeCliFor", 120, 60, 232);
    EdtNomeCliFor->SetReadOnly(true);
    EdtCodTPV = ComRotulo<common::TEdit>(this, p, "EdtCodTPV", "Tipo Venda", 358, 44, 50);
    BtnConsTPV = Pontinhos(this, p, "BtnConsTPV", 410, 60);
    BtnCadTPV = Pontinhos(this, p, "BtnCadTPV", 431, 60, "+");
    EdtNomeTPV = Cria<common::TEdit>(this, p, "EdtNomeTPV", 454, 60, 118);
    EdtNomeTPV->SetReadOnly(true);
    cod_tra = ComRotulo<common::TEdit>(this, p, "cod_tra", "Transportadora", 578, 44, 50);
    BtnConsTra = Pontinhos(this, p, "BtnConsTra", 630, 60);
    BtnCadTra = Pontinhos(this, p, "BtnCadTra", 651, 60, "+");
    EdtNomeTra = Cria<common::TEdit>(this, p, "EdtNomeTra", 674, 60, 198);
    EdtNomeTra->SetReadOnly(true);
    // What the form fills is no stop of Enter or Tab: they go from a code to the next field typed.
    for (auto* e : {EdtCod, EdtNumero, EdtNomeCliFor, EdtNomeTPV, EdtNomeTra}) e->SetTabStop(false);
    EdtEmissao = ComRotulo<common::TMaskEdit>(this, p, "EdtEmissao", "Emissão", 8, 86, 90);
    EdtEmissao->SetEditMask(kMascaraData);
    EdtDataSaida = ComRotulo<common::TMaskEdit>(this, p, "EdtDataSaida", "Saída", 104, 86, 90);
    EdtDataSaida->SetEditMask(kMascaraData);
    EdtHora = ComRotulo<common::TMaskEdit>(this, p, "EdtHora", "Hora", 200, 86, 60);
    EdtHora->SetEditMask("99:99;1;_");
    RdgFrete = Cria<ui::RadioGroup>(this, p, "RdgFrete", 268, 78, 600, 54);
    RdgFrete->SetCaption("Frete por Conta");
    RdgFrete->SetColumns(4);
    // The captions count from 1 while the index used in the header counts from 0: "(3) Terceiros"
    // is index 2.
    for (const char* f : {"(1) Emitente", "(2) Destinatário", "(3) Terceiros", "(4) Sem Frete"}) RdgFrete->Items().Add(f);

    Panel5 = Cria<ui::Panel>(this, p, "Panel5", 0, 132, 886, 70);
    auto* i = Panel5;
    EdtCodPro = ComRotulo<common::TEdit>(this, i, "EdtCodPro", "Código ( F2 )", 8, 2, 78);
    BtnConsPro = Pontinhos(this, i, "BtnConsPro", 88, 18);
    EdtNomeProduto = ComRotulo<common::TEdit>(this, i, "EdtNomeProduto", "Descrição", 112, 2, 260);
    EdtNomeProduto->SetReadOnly(true);
    EdtNomeProduto->SetTabStop(false);
    EdtQuant = ComRotulo<common::TCurrencyEdit>(this, i, "EdtQuant", "Quantidade", 376, 2, 80);
    EdtQuant->SetDecimalPlaces(3);
    EdtValorUnit = ComRotulo<common::TCurrencyEdit>(this, i, "EdtValorUnit", "Valor Unit.", 460, 2, 90);
    EdtValorUnit->SetDecimalPlaces(3);
    PercDesc = ComRotulo<common::TCurrencyEdit>(this, i, "PercDesc", "% Desc.", 554, 2, 60);
    Desconto = ComRotulo<common::TCurrencyEdit>(this, i, "Desconto", "Desconto", 618, 2, 80);
    edtVTtotal = ComRotulo<common::TCurrencyEdit>(this, i, "edtVTtotal", "Total Líquido", 702, 2, 90);
    edtVTtotal->SetReadOnly(true);
    // Made one by one: Cancelar stands between the line's two buttons in the tab order.
    itNovo = Botao(this, p, "itNovo", "Novo", 8, 206);
    itAlterar = Botao(this, p, "itAlterar", "Alterar", 92, 206);
    // One button under two names, as is itExcluir below with BtnExclui. Its click goes through
    // BtnGravaClick rather than straight to itGravarClick.
    itGravar = BtnGrava = Botao(this, p, "itGravar", "Gravar", 176, 206);
    itCancelar = Botao(this, p, "itCancelar", "Cancelar", 260, 206);
    itExcluir = BtnExclui = Botao(this, p, "itExcluir", "Excluir", 344, 206);
    dbItens = CriaGradeDeTexto(p, {8, 236, 870, 220}, "dbItens");
    auto* tot = Cria<ui::GroupBox>(this, p, "GrupoTotalNFe", 8, 460, 870, 50);
    tot->SetCaption("Total da NF-e");
    // An empty label text creates no label, but the box is still moved down by 16.
    edtTotalBruto = ComRotulo<common::TCurrencyEdit>(this, tot, "edtTotalBruto", "", 8, 4, 100);
    edtPercDesc = ComRotulo<common::TCurrencyEdit>(this, tot, "edtPercDesc", "", 112, 4, 70);
    edtvalordesc = ComRotulo<common::TCurrencyEdit>(this, tot, "edtvalordesc", "", 186, 4, 100);
    edtTotalLiquido = ComRotulo<common::TCurrencyEdit>(this, tot, "edtTotalLiquido", "", 290, 4, 100);
    for (auto* e : {edtTotalBruto, edtPercDesc, edtvalordesc, edtTotalLiquido}) e->SetReadOnly(true);

    auto* c = TabComplementares;
    EdtQuantidade = ComRotulo<common::TEdit>(this, c, "EdtQuantidade", "Quantidade", 8, 2, 80);
    EdtEspecie = ComRotulo<common::TEdit>(this, c, "EdtEspecie", "Espécie", 92, 2, 100);
    EdtMarca = ComRotulo<common::TEdit>(this, c, "EdtMarca", "Marca", 196, 2, 100);
    EdtNum = ComRotulo<common::TEdit>(this, c, "EdtNum", "Número", 300, 2, 100);
    for (auto* e : {EdtQuantidade, EdtEspecie, EdtMarca, EdtNum}) {
        e->SetMaxLength(10);
        e->SetCharCase(ui::CharCase::UpperCase);
    }
    common::SoDigitos(*EdtQuantidade);
    EdtPesoBruto = ComRotulo<common::TCurrencyEdit>(this, c, "EdtPesoBruto", "Peso Bruto", 404, 2, 90);
    EdtPesoLiquido = ComRotulo<common::TCurrencyEdit>(this, c, "EdtPesoLiquido", "Peso Líquido", 498, 2, 90);
    CriaRotulo(this, c, "Informações Complementares", 8, 44);
    MemoObs = Cria<common::TMemo>(this, c, "MemoObs", 8, 60, 580, 130);
    GrupoReferencias = Cria<ui::GroupBox>(this, c, "GrupoReferencias", 8, 196, 580, 200);
    GrupoReferencias->SetCaption(" Notas Referênciadas ( Devoluções ) ");
    // Stays hidden until an invoice type with references is chosen or a loaded invoice brings
    // some.
    GrupoReferencias->SetVisible(false);
    edtRefChave = ComRotulo<common::TEdit>(this, GrupoReferencias, "edtRefChave", "Chave", 8, 16, 360);
    BtnIncluirRef = Botao(this, GrupoReferencias, "BtnIncluirRef", "Incluir", 374, 32);
    BtnImportarTxt = Botao(this, GrupoReferencias, "BtnImportarTxt", "Importar TXT", 458, 32, 110);
    GridReferencias = Cria<ui::StringGrid>(this, GrupoReferencias, "GridReferencias", 8, 64, 560, 128);
    // Keys, then the coupons (ECF and COO, no key).
    GridReferencias->SetColCount(3);
    GridReferencias->SetRowCount(1);
    GridReferencias->SetCells(0, 0, "CHAVE");
    GridReferencias->SetCells(1, 0, "ECF");
    GridReferencias->SetCells(2, 0, "COO");
    GridReferencias->SetColWidths(0, 360);
    GridReferencias->SetColWidths(1, 70);
    GridReferencias->SetColWidths(2, 100);

    auto* f = TabFatura;
    GridFatura = Cria<ui::StringGrid>(this, f, "GridFatura", 8, 8, 400, 300);
    GridFatura->SetColCount(3);
    GridFatura->SetRowCount(1);
    GridFatura->SetCells(0, 0, "Parcela");
    GridFatura->SetCells(1, 0, "Vencimento");
    GridFatura->SetCells(2, 0, "Valor");
    BtnGerar = Botao(this, f, "BtnGerar", "&Gerar", 416, 8);
    BtnExcluirParcela = Botao(this, f, "BtnExcluirParcela", "&Excluir", 416, 38);
    BtnExcluirTudo = Botao(this, f, "BtnExcluirTudo", "&Excluir Tudo", 416, 68);
    BtnAlterarParcela = Botao(this, f, "BtnAlterarParcela", "&Alterar", 416, 98);
    EdtTotalParcelas = ComRotulo<common::TCurrencyEdit>(this, f, "EdtTotalParcelas", "Total das Parcelas", 8, 316, 120);
    EdtAuxTotal = ComRotulo<common::TCurrencyEdit>(this, f, "EdtAuxTotal", "Total da Nota", 136, 316, 120);
    EdtDiferenca = ComRotulo<common::TCurrencyEdit>(this, f, "EdtDiferenca", "Diferença", 264, 316, 120);
    for (auto* e : {EdtTotalParcelas, EdtAuxTotal, EdtDiferenca}) e->SetReadOnly(true);
    PanelParcela = Cria<ui::Panel>(this, f, "PanelParcela", 504, 8, 260, 110);
    PanelParcela->SetVisible(false);
    EdtVenc = ComRotulo<common::TMaskEdit>(this, PanelParcela, "EdtVenc", "Vencimento", 8, 4, 100);
    EdtVenc->SetEditMask(kMascaraData);
    EdtValorParcela = ComRotulo<common::TCurrencyEdit>(this, PanelParcela, "EdtValorParcela", "Valor Parcela", 116, 4, 100);
    BtnOkParcela = Botao(this, PanelParcela, "BtnOkParcela", "&OK", 8, 72);
    BtnCancelarParcela = Botao(this, PanelParcela, "BtnCancelarParcela", "&Cancelar", 96, 72);

    auto* t = TabTotais;
    int x = 8, y = 2;
    // Places the boxes from left to right and keeps the position between calls, since x and y are
    // captured by reference. Boxes stand at x 8, 136, 264, 392, 520 and 648; the next step gives
    // 776, past 700, so the seventh starts a new row at y 46. The order of the calls is therefore
    // the layout.
    auto total = [&](const char* nome, const char* rotulo) {
        auto* e = ComRotulo<common::TCurrencyEdit>(this, t, nome, rotulo, x, y, 120);
        e->SetReadOnly(true);
        x += 128;
        if (x > 700) { x = 8; y += 44; }
        return e;
    };
    EdtBaseICMS = total("EdtBaseICMS", "Base ICMS");
    EdtValorICMS = total("EdtValorICMS", "Valor ICMS");
    EdtBaseSub = total("EdtBaseSub", "Base Subst.");
    EdtValorSub = total("EdtValorSub", "Valor Subst.");
    EdtTotalProd = total("EdtTotalProd", "Total Produtos");
    EdtIPI = total("EdtIPI", "IPI");
    edtTotalPIS = total("edtTotalPIS", "PIS");
    edtTotalCofins = total("edtTotalCofins", "COFINS");
    EdtTotalNF = total("EdtTotalNF", "Total da Nota");
    // Same placement, but open to typing: freight, insurance and other expenses are entered by the
    // user, while the other boxes show results.
    auto editavel = [&](const char* nome, const char* rotulo) {
        auto* e = total(nome, rotulo);
        e->SetReadOnly(false);
        return e;
    };
    EdtFrete = editavel("EdtFrete", "Frete");
    EdtSeguro = editavel("EdtSeguro", "Seguro");
    EdtDesp = editavel("EdtDesp", "Outras Despesas");

    // Code fields: the names come from the service; an unknown code leaves the name empty.
    auto campo = [this](std::function<std::string(int)> nome, const char* consulta, int tag,
                        std::function<std::string()> classeConsulta) {
        common::DefinicaoCampoCodigo d;
        d.busca = [nome](const std::string& cod) -> std::optional<common::CodigoAchado> {
            const std::string n = nome(Inteiro(cod));
            if (n.empty()) return std::nullopt;
            return common::CodigoAchado{cod, n};
        };
        d.voltaFoco = false;
        d.consulta = consulta;
        d.tag = tag;
        d.abreConsulta = [this, classeConsulta, tag] {
            if (ctx_.abreForm) ctx_.abreForm(classeConsulta(), tag);
        };
        return d;
    };
    auto fornecedor = [this] { return ComboCliFor->ItemIndex() == 1; };
    // The kind is read from the combo at the moment of the lookup, not when the field is built, so
    // the same code can name a client or a supplier.
    auto cli = campo([this, fornecedor](int c) { return svc_.NomeCliFor(fornecedor(), c); }, "FrmConsCli", 18,
                     [fornecedor] { return std::string(fornecedor() ? "TFrmConsFor" : "TFrmConsCli"); });
    // The supplier lookup hands back under its own name and Tag 17.
    cli.abreConsulta = [this, fornecedor] {
        if (!ctx_.abreForm) return;
        if (!fornecedor()) {
            ctx_.abreForm("TFrmConsCli", 18);
            return;
        }
        // The receiver is a local object: it takes the choice only while the lookup opened below
        // is running and is gone when this function returns. It has to be created before abreForm.
        common::ReceptorTemporario r("FrmConsFor", 17, [this](const common::Escolha& e) {
            EdtCliFor->SetText(e.codigo);
            EdtNomeCliFor->SetText(e.nome);
        });
        ctx_.abreForm("TFrmConsFor", 17);
    };
    // F3: the register of the kind chosen.
    cli.abreCadastro = [this, fornecedor] {
        if (ctx_.abreCadastro) ctx_.abreCadastro(fornecedor() ? "TFrmCadFor" : "TFrmCadCli");
    };
    // The small buttons beside the codes open their consults, as F2 does.
    campoCliFor_ = std::make_unique<common::CampoCodigo>(*EdtCliFor, *EdtNomeCliFor, cli, BtnConsCliFor);
    auto tpv = campo([this](int c) { return svc_.NomeTipoVenda(c); }, "FrmConsTipoVenda", 9,
                     [] { return std::string("TFrmConsTipoVenda"); });
    tpv.abreCadastro = [this] {
        if (ctx_.abreCadastro) ctx_.abreCadastro("TFrmCadTipoVenda");
    };
    campoTpv_ = std::make_unique<common::CampoCodigo>(*EdtCodTPV, *EdtNomeTPV, tpv, BtnConsTPV);
    auto tra = campo([this](int c) { return svc_.NomeTransportadora(c); }, "FrmConsTransp", 2,
                     [] { return std::string("TFrmConsTransp"); });
    // Remembers the carrier last found; Enter in the field puts this code back before the items
    // begin.
    tra.aoAchar = [this](const common::CodigoAchado& a) { vCodTra = a.codigo; };
    tra.abreCadastro = [this] {
        if (ctx_.abreCadastro) ctx_.abreCadastro("TFrmCadTransp");
    };
    campoTra_ = std::make_unique<common::CampoCodigo>(*cod_tra, *EdtNomeTra, tra, BtnConsTra);
    BtnConsModelo->OnClick = [this](ui::Component&) { AbreConsultaModelo(); };
    // With its message emptied, a field has no text of its own for an unknown code;
    // ConfereCabecalho refuses it at the save with the form's wording. The "+" buttons call
    // whatever abreCadastro the definition holds when they are clicked.
    for (auto [m, b] : {std::pair{campoCliFor_.get(), BtnCadCliFor}, std::pair{campoTpv_.get(), BtnCadTPV},
                        std::pair{campoTra_.get(), BtnCadTra}}) {
        m->Definicao().mensagem.clear();
        b->OnClick = [m](ui::Component&) {
            if (const auto& abre = m->Definicao().abreCadastro) abre();
        };
    }

    // The window's own keys: its toolbar shows only Gravar and Cancelar.
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) { TeclaDoForm(key); };
    // Holds for any way of closing, Esc and Cancelar included, which is why AntesDeCancelar clears
    // the flag before it calls Close.
    OnCloseQuery = [](ui::Component&, bool& pode) {
        if (notaAberta) {
            ui::ShowMessage("Nota Fiscal Aberta! Finalize.");
            pode = false;
        }
    };
    ComboTipo->OnSelect = [this](ui::Component&) { ComboTipoEscolhido(); };
    ComboCliFor->OnSelect = [this](ui::Component&) { ComboCliForChange(); };
    // Enter stays in the memo and the item panel: the form previews no key there.
    // On a focused button it is the button's: Enter presses it.
    OnKeyPress = [this](ui::Component&, char32_t& key) {
        if (key != 13 || SemPrevia() || dynamic_cast<ui::Button*>(ActiveControl())) return;
        // Cleared before the focus moves, so the Enter is used up here.
        key = 0;
        SelectNext(ActiveControl());
    };
    // Only the plain letters a to z are raised; accented ones stay as typed, so "ação" becomes
    // "AçãO".
    MemoObs->OnKeyPress = [](ui::Component&, char32_t& k) {
        if (k >= 'a' && k <= 'z') k = k - 'a' + 'A';
    };
    MemoObs->OnChange = [this](ui::Component&) {
        if (MemoObs->Lines().Count() > 8) ui::ShowMessage("não ultrapasse 7 linhas");
    };
    // Leaving for the toolbar, or to no control at all, skips the check; otherwise a wrong model
    // would hold the user who wants to cancel. A model that is found is written back in its
    // registered form.
    EdtModelo->OnExit = [this](ui::Component&) {
        if (ToolBar1->Focused() || !ActiveControl()) return;
        if (Trim(EdtModelo->Text()) == "02") {
            ui::ShowMessage("Modelo 2 tem que ser lançada no PAF-ECF");
            EdtModelo->SetFocus();
            return;
        }
        const std::string achado = svc_.ModeloDocumento(EdtModelo->Text());
        if (achado.empty()) {
            ui::ShowMessage("Modelo de Nota Fiscal não Cadastrado");
            EdtModelo->SetFocus();
            return;
        }
        EdtModelo->SetText(achado);
    };
    // The header total follows the charges typed on a saved invoice.
    for (auto* e : {EdtFrete, EdtSeguro, EdtDesp})
        e->OnExit = [this](ui::Component&) {
            // Before the first save there are no computed taxes to add to, so the total is left
            // alone.
            if (Inteiro(EdtCod->Text()) <= 0) return;
            const Currency desconto = TotalizaItens(itens2).valorDesc;
            // The same sum as TotalNotaFiscal, done on the boxes: 100.00 products + 5.00 IPI + 0
            // ST − 10.00 discount + 20.00 freight shows 115.00. Only the screen changes here; the
            // stored total follows with the save.
            Poe(EdtTotalNF, Valor(EdtTotalProd) + Valor(EdtIPI) + Valor(EdtValorSub) - desconto + Valor(EdtFrete) +
                                Valor(EdtSeguro) + Valor(EdtDesp));
        };
    // Enter walks the item panel and, on the net total, records the item and starts the next.
    {
        const std::vector<ui::Control*> ordem{EdtCodPro, EdtQuant, EdtValorUnit, PercDesc, Desconto, edtVTtotal};
        // Stops one short of the end, since the last control has its own Enter below. The next
        // control is captured by value, so the handlers outlive the local list.
        for (std::size_t k = 0; k + 1 < ordem.size(); ++k)
            ordem[k]->OnKeyPress = [proximo = ordem[k + 1]](ui::Component&, char32_t& key) {
                if (key == 13) {
                    key = 0;
                    proximo->SetFocus();
                }
            };
        edtVTtotal->OnKeyPress = [this](ui::Component&, char32_t& key) {
            if (key != 13) return;
            key = 0;
            if (editor_ == Editor::Parado) return;
            // Recording can be refused. Only when it went through is the editor idle again, and
            // only then is the next item started; otherwise the user stays on the one at fault.
            itGravarClick();
            if (editor_ == Editor::Parado) itNovoClick();
        };
        // The form's own key handling returns early inside the item panel, so Esc and F2 are dealt
        // with here. Esc drops the item being edited and does not close the window.
        EdtCodPro->OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
            if (key == ui::VK_ESCAPE && itCancelar->Enabled()) {
                key = 0;
                itCancelarClick();
            } else if (key == ui::VK_F2) {
                key = 0;
                AbreConsultaProduto();
            }
        };
    }
    EdtHora->OnExit = [this](ui::Component&) {
        const std::string h = EdtHora->Text();
        platform::sys::TDateTime v;
        // A time left blank is allowed. The mask keeps its colon in the text, so a blank time
        // reads as two spaces, a colon and two spaces, not as an empty string.
        if (h != "  :  " && !Trim(h).empty() && !platform::sys::TryStrToTime(Trim(h), v)) {
            ui::ShowMessage("Hora Inválida");
            EdtHora->SetFocus();
        }
    };
    BtnConsPro->OnClick = [this](ui::Component&) { AbreConsultaProduto(); };
    itNovo->OnClick = [this](ui::Component&) { itNovoClick(); };
    itAlterar->OnClick = [this](ui::Component&) { itAlterarClick(); };
    // Anywhere on the grid, also with no item chosen (which says there is none).
    dbItens->OnDblClick = [this](ui::Component&) { itAlterarClick(); };
    itGravar->OnClick = [this](ui::Component&) { BtnGravaClick(); };
    itCancelar->OnClick = [this](ui::Component&) { itCancelarClick(); };
    itExcluir->OnClick = [this](ui::Component&) { BtnExcluiClick(); };
    // Entering one of the item fields without a recipient sends the focus back to the recipient's
    // code, because the product's tax profile depends on who receives it.
    for (ui::Control* e : {static_cast<ui::Control*>(EdtCodPro), static_cast<ui::Control*>(EdtQuant),
                           static_cast<ui::Control*>(EdtValorUnit), static_cast<ui::Control*>(PercDesc),
                           static_cast<ui::Control*>(Desconto)})
        e->OnEnter = [this](ui::Component&) { ExigeDestinatario(); };
    // F2's lookup taking the focus is no way out of the code (its choice is checked on return), nor is a
    // click on a button that takes no focus (the focus then goes to no control of the form).
    EdtCodPro->OnExit = [this](ui::Component&) {
        if (!common::SaidaParaOutraJanela(*EdtCodPro) && ActiveControl()) EdtCodProExit();
    };
    // While an item is edited, a quantity of zero or less is not worked out here; itGravarClick
    // refuses it. With the editor idle, Linha returns without doing anything.
    EdtQuant->OnExit = [this](ui::Component&) {
        if (editor_ == Editor::Parado || Valor(EdtQuant) > Currency()) Linha(ModoLinha::Quantidade);
    };
    // The same rule written the other way round: a price of zero or less is not worked out while
    // an item is edited. The mode is Valor, so the discount amount stays and the percent follows
    // the new gross.
    EdtValorUnit->OnExit = [this](ui::Component&) {
        if (!(editor_ != Editor::Parado && Valor(EdtValorUnit) <= Currency())) Linha(ModoLinha::Valor);
    };
    // Leaving the percent makes it decide the amount; leaving the amount makes it decide the
    // percent. Going through both on a gross of 9.99 with 10 percent gives a discount of 1.00, and
    // then a percent of about 10.01 taken from that amount.
    PercDesc->OnExit = [this](ui::Component&) { Linha(ModoLinha::Percentual); };
    Desconto->OnExit = [this](ui::Component&) { Linha(ModoLinha::Valor); };
    BtnIncluirRef->OnClick = [this](ui::Component&) { BtnIncluirRefClick(); };
    BtnImportarTxt->OnClick = [this](ui::Component&) { BtnImportarTxtClick(); };
    GridReferencias->OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key != ui::VK_DELETE) return;
        key = 0;
        ExcluiReferenciaClick();
    };
    // The instalments are read again each time the page is shown, since a save may have changed
    // the total in between.
    Paginas->OnChange = [this](ui::Component&) {
        if (Paginas->ActivePage() == TabFatura) AtualizaFatura();
    };
    BtnGerar->OnClick = [this](ui::Component&) { BtnGerarClick(); };
    BtnExcluirParcela->OnClick = [this](ui::Component&) { BtnExcluirParcelaClick(); };
    BtnExcluirTudo->OnClick = [this](ui::Component&) { BtnExcluirTudoClick(); };
    BtnAlterarParcela->OnClick = [this](ui::Component&) { BtnAlterarParcelaClick(); };
    BtnOkParcela->OnClick = [this](ui::Component&) { BtnOkParcelaClick(); };
    BtnCancelarParcela->OnClick = [this](ui::Component&) {
        // The focus leaves the panel before it is hidden; otherwise it would stand on a control no
        // longer visible.
        GridFatura->SetFocus();
        PanelParcela->SetVisible(false);
    };

    try {
        // When this fails the form still opens: padroes_ keeps its initial values, with blank
        // model and series and freight index 0.
        padroes_ = svc_.LePadroes();
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar os parâmetros");
    }
    // Stays at the end: the controls, events and defaults above are all in place when it runs.
    Criado();
}

TFrmNotaFiscal::~TFrmNotaFiscal() = default;

void TFrmNotaFiscal::Aviso(const std::string& texto) { ui::MessageBox(texto, "Atenção", ui::MB_ICONWARNING); }

// True in the memo and on the controls placed directly on the item panel. There Enter belongs to
// the control, and TeclaDoForm and the form's OnKeyPress both leave the key alone.
bool TFrmNotaFiscal::SemPrevia() const {
    const ui::Control* a = ActiveControl();
    return a && (a == MemoObs || a->Parent() == Panel5);
}

// Goes from the particular to the general: keys tied to one field first, then the code fields,
// then the window's function keys. A key that is dealt with is set to 0 so that it goes no
// further. From the memo or the item panel none of this applies, so F6 does not save from there.
void TFrmNotaFiscal::TeclaDoForm(ui::Word& key) {
    if (SemPrevia()) return;
    if (key == ui::VK_RETURN && ActiveControl() == edtRefChave) {
        key = 0;
        edtRefChaveEnter();
        return;
    }
    if (key == ui::VK_F2 && ActiveControl() == EdtModelo) {
        key = 0;
        AbreConsultaModelo();
        return;
    }
    // Enter in the carrier, with no item in the editor, starts the next item.
    if (key == ui::VK_RETURN && ActiveControl() == cod_tra && editor_ == Editor::Parado) {
        key = 0;
        if (!vCodTra.empty()) cod_tra->SetText(vCodTra);
        itNovoClick();
        return;
    }
    // The first field that uses the key ends the handling.
    for (auto* c : {campoCliFor_.get(), campoTpv_.get(), campoTra_.get()})
        if (c->UsaTecla(key)) return;
    switch (key) {
    case ui::VK_ESCAPE: key = 0; Close(); break;
    case ui::VK_F5: key = 0; BtnNovoClick(); break;
    // The key is used up even when Gravar is disabled, as it is after a delete.
    case ui::VK_F6: key = 0; if (BtnGravar->Enabled()) BtnGravarClick(); break;
    case ui::VK_F7: key = 0; BtnCancelarClick(); break;
    case ui::VK_F9: key = 0; BtnExcluirClick(); break;
    // F2 outside a code field and F8 are swallowed without effect.
    case ui::VK_F2:
    case ui::VK_F8: key = 0; break;
    default: break;
    }
    SetModalResult(ui::mrNone);
}

// Fills a blank note from the stored defaults: issued and leaving today, no time, type sale,
// client, final consumer.
void TFrmNotaFiscal::Padroes() {
    Paginas->SetActivePageIndex(0);
    EdtEmissao->SetText(Data(platform::sys::Date()));
    EdtDataSaida->SetText(Data(platform::sys::Date()));
    EdtHora->SetText("  :  ");
    EdtModelo->SetText(padroes_.modelo);
    EdtSerie->SetText(padroes_.serie);
    // A stored index outside 0 to 3 has no radio button, so it falls back to the first.
    RdgFrete->SetItemIndex(padroes_.frete >= 0 && padroes_.frete < 4 ? padroes_.frete : 0);
    EdtEspecie->SetText(padroes_.especie);
    EdtMarca->SetText(padroes_.marca);
    ComboTipo->SetItemIndex(0);
    ComboTipo->SetEnabled(true);
    ComboCliFor->SetItemIndex(0);
    ComboTipoCliente->SetItemIndex(1);
    // Called by hand because the index was set in code; the labels must agree with the kind shown.
    ComboCliForChange();
}

int TFrmNotaFiscal::Codigo() const { return Inteiro(EdtCod->Text()); }

// Marks that the window is opening. The first of Botoes, MostraGravado, AntesDeNovo or
// PreparaInclusao to run consumes the mark, so what the opener asked for is shown once.
void TFrmNotaFiscal::AoMostrar() { naAbertura_ = true; }

// After the opening this does nothing, leaving the buttons to BotoesItens and to the code that
// disables them. During the opening, 'N' passes to the base and leaves the mark standing for
// PreparaInclusao; other actions show the opener's note here.
void TFrmNotaFiscal::Botoes(char acao) {
    if (!naAbertura_) return;
    if (acao == 'N') return TFrmMestreDetalhe::Botoes(acao);
    // Refused at opening: what the opener asked for is still shown, and its
    // save is refused by the service in its own box.
    naAbertura_ = false;
    inserindo_ = false;
    MostraDoChamador();
}

void TFrmNotaFiscal::MostraGravado() {
    naAbertura_ = false;
    MostraDoChamador();
}

// Refused while a failed delete is pending. The opening mark is dropped first, so a
// PreparaInclusao that follows starts a blank note and not the opener's again.
bool TFrmNotaFiscal::AntesDeNovo() {
    naAbertura_ = false;
    if (!notaAberta) return true;
    ui::ShowMessage("Nota Fiscal Aberta! Finalize.");
    return false;
}

void TFrmNotaFiscal::PreparaInclusao() {
    excluida_ = false;  // a new note: its own header
    // The defaults go in before the opener's data, which then overwrites them where it has
    // something to say.
    Padroes();
    if (naAbertura_) {
        naAbertura_ = false;
        // Returns at once afterwards: MostraDoChamador sets the focus itself, and the lines below
        // would wipe the PIS and COFINS totals of a loaded invoice.
        MostraDoChamador();
        return;
    }
    Poe(edtTotalPIS, Currency());
    Poe(edtTotalCofins, Currency());
    ComboTipo->SetFocus();
}

// Fills the window from what the opener left in vAlteraNf, vCodCliente and vCopiaNfce. With all of
// them unset, a new note simply gets sale type 1 and carrier 1.
void TFrmNotaFiscal::MostraDoChamador() {
    if (vAlteraNf > 0) CarregaNota(vAlteraNf);
    // Comes after the load, so a client given by the opener replaces the one of the loaded
    // invoice.
    if (vCodCliente > 0) {
        EdtCliFor->SetText(std::to_string(vCodCliente));
        campoCliFor_->Verifica();
    }
    if (Trim(EdtCodTPV->Text()).empty()) EdtCodTPV->SetText("1");
    if (Trim(cod_tra->Text()).empty()) cod_tra->SetText("1");
    // Fetches the names for the codes just set; CarregaNota puts in only the codes, and the save
    // refuses a code whose name box is empty.
    campoTpv_->Mostra(Trim(EdtCodTPV->Text()));
    campoTra_->Mostra(Trim(cod_tra->Text()));
    if (vCopiaNfce) {
        ComboTipo->SetItemIndex(kTipoVendasCupom);
        if (EdtCodTPV->CanFocus()) EdtCodTPV->SetFocus();
    } else if (EdtCliFor->CanFocus()) {
        EdtCliFor->SetFocus();
    }
    // The lists may have been replaced by the load, so both grids and the item buttons are brought
    // up to date at the end.
    TotalizaNota();
    MostraReferenciasGrid();
    BotoesItens();
}

void TFrmNotaFiscal::LocalizaNota(int codNf) { CarregaNota(codNf); }

void TFrmNotaFiscal::DefineChaveReferencia(const std::string& chave) { edtRefChave->SetText(chave); }

// Puts a stored invoice on the screen and replaces the items, keys and coupons held in memory.
// When the invoice does not exist it returns silently and the window stays as it was.
void TFrmNotaFiscal::CarregaNota(int codNf) {
    auto n = svc_.Le(codNf);
    if (!n) return;
    const auto& c = n->cabecalho;
    EdtCod->SetText(std::to_string(c.codNf));
    // A number of 0 means none has been given yet and is shown as blank.
    EdtNumero->SetText(c.numero ? std::to_string(c.numero) : std::string());
    // The kind is set before the code, because the name lookup of the recipient reads it from the
    // combo.
    ComboCliFor->SetItemIndex(c.fornecedor ? 1 : 0);
    ComboCliForChange();
    campoCliFor_->Define(std::to_string(c.codCliFor), svc_.NomeCliFor(c.fornecedor, c.codCliFor));
    EdtCodTPV->SetText(std::to_string(c.codTpv));
    cod_tra->SetText(std::to_string(c.codTra));
    EdtEmissao->SetText(Data(c.emissao));
    EdtDataSaida->SetText(Data(c.saida));
    EdtHora->SetText(c.hora);
    ComboTipo->SetItemIndex(c.tipo);
    EdtModelo->SetText(c.modelo);
    EdtSerie->SetText(c.serie);
    ComboTipoCliente->SetItemIndex(c.contribuinte ? 0 : 1);
    RdgFrete->SetItemIndex(c.freteConta);
    Poe(EdtFrete, c.frete);
    Poe(EdtSeguro, c.seguro);
    Poe(EdtDesp, c.outras);
    EdtQuantidade->SetText(c.quantidade);
    EdtEspecie->SetText(c.especie);
    EdtMarca->SetText(c.marca);
    EdtNum->SetText(c.numeroVolumes);
    Poe(EdtPesoBruto, c.pesoBruto);
    Poe(EdtPesoLiquido, c.pesoLiquido);
    MemoObs->SetText(c.informacoes);
    itens2 = n->itens;
    nfce = n->referencias;
    nfceCupons = n->cupons;
    // Only ever shows the group; the stored references must be visible whatever the invoice type.
    if (!nfce.empty() || !nfceCupons.empty()) GrupoReferencias->SetVisible(true);
    // Comes after the header because it may replace the quantity of volumes written above with the
    // one kept with the totals.
    MostraTotais(svc_.Totais(codNf));
}

// Reads the header as it stands, without checking it: an unreadable code or date becomes 0 and a
// combo with nothing chosen becomes index 0. EdtCodProExit also uses it on a half-typed header, so
// checks belong in ConfereCabecalho.
CabecalhoNotaFiscal TFrmNotaFiscal::Cabecalho() const {
    CabecalhoNotaFiscal c;
    c.codNf = Inteiro(EdtCod->Text());
    c.numero = Inteiro(EdtNumero->Text());
    c.tipo = ComboTipo->ItemIndex() < 0 ? 0 : ComboTipo->ItemIndex();
    c.fornecedor = ComboCliFor->ItemIndex() == 1;
    c.codCliFor = Inteiro(EdtCliFor->Text());
    c.contribuinte = ComboTipoCliente->ItemIndex() == 0;
    c.codTpv = Inteiro(EdtCodTPV->Text());
    c.codTra = Inteiro(cod_tra->Text());
    c.modelo = Trim(EdtModelo->Text());
    c.serie = Trim(EdtSerie->Text());
    c.emissao = LeData(EdtEmissao->Text());
    c.saida = LeData(EdtDataSaida->Text());
    c.hora = EdtHora->Text();
    c.freteConta = RdgFrete->ItemIndex() < 0 ? 0 : RdgFrete->ItemIndex();
    c.quantidade = Trim(EdtQuantidade->Text());
    c.especie = Trim(EdtEspecie->Text());
    c.marca = Trim(EdtMarca->Text());
    c.numeroVolumes = Trim(EdtNum->Text());
    c.pesoBruto = Valor(EdtPesoBruto);
    c.pesoLiquido = Valor(EdtPesoLiquido);
    c.informacoes = MemoObs->Text();
    c.frete = Valor(EdtFrete);
    c.seguro = Valor(EdtSeguro);
    c.outras = Valor(EdtDesp);
    return c;
}

void TFrmNotaFiscal::MostraTotais(const TotaisNotaFiscal& t) {
    Poe(EdtBaseICMS, t.baseIcms);
    Poe(EdtValorICMS, t.valorIcms);
    Poe(EdtBaseSub, t.baseSub);
    Poe(EdtValorSub, t.valorSub);
    Poe(EdtTotalProd, t.totalProdutos);
    Poe(EdtIPI, t.ipi);
    Poe(edtTotalPIS, t.pis);
    Poe(edtTotalCofins, t.cofins);
    Poe(EdtTotalNF, t.totalNota);
    // An empty stored quantity leaves what the user typed.
    if (!t.quantidadeVolumes.empty()) EdtQuantidade->SetText(t.quantidadeVolumes);
}

// Changes the visibility only. Keys and coupons already listed stay in memory when the group is
// hidden, and they still go along with a save.
void TFrmNotaFiscal::ComboTipoEscolhido() { GrupoReferencias->SetVisible(MostraReferencias(ComboTipo->ItemIndex())); }

void TFrmNotaFiscal::ComboCliForChange() {
    const bool fornecedor = ComboCliFor->ItemIndex() == 1;
    LblCliFor->SetCaption(fornecedor ? "Fornecedor(*)" : "Cliente(*)");
    LblNomeCliFor->SetCaption(fornecedor ? "Nome do Fornecedor" : "Nome do Cliente");
}

// One row for each entry of itens2, deleted ones included and in the same order. The item buttons
// turn a row number straight into an index, so skipping an entry here would make them act on the
// wrong item.
std::vector<std::vector<std::string>> TFrmNotaFiscal::LinhasDeTexto() {
    std::vector<std::vector<std::string>> linhas;
    for (const auto& i : itens2)
        linhas.push_back({std::to_string(i.ordem), std::to_string(i.codPro), i.nomeProduto, i.unidade, i.cfop,
                          platform::sys::FormatFloat("0.000", i.quant.ToDouble()),
                          platform::sys::FormatFloat("#,##0.000", i.unit.ToDouble()), Dinheiro(i.percDesc),
                          Dinheiro(i.desconto), Dinheiro(i.liquido), i.cst});
    return linhas;
}

// A deleted item stays in the list, in red, until the invoice is saved.
void TFrmNotaFiscal::ItensLidos() {
    // Row 0 is the title row, hence the + 1. Items that are not deleted get their colour reset,
    // since a restored one was red before.
    for (std::size_t k = 0; k < itens2.size(); ++k)
        dbItens->SetRowColor(static_cast<int>(k) + 1,
                             itens2[k].deletado ? std::optional<ui::TColor>(ui::clRed) : std::nullopt);
}

// Besides the totals this redraws the item grid, so it has to be called after any change to
// itens2.
void TFrmNotaFiscal::TotalizaNota() {
    const auto t = TotalizaItens(itens2);
    Poe(edtTotalBruto, t.totalBruto);
    Poe(edtPercDesc, t.percDesc);
    Poe(edtvalordesc, t.valorDesc);
    Poe(edtTotalLiquido, t.totalLiquido);
    // The chosen item stays chosen: Alterar and Excluir act on it again.
    const int linha = dbItens->Row();
    BuscaItens();
    if (dbItens->Row() != linha) dbItens->SetRow(linha);
}

// Keys come first and coupons after them, an order ExcluiReferenciaClick relies on. With two keys
// and one coupon there are four rows, and the coupon stands on row 3.
void TFrmNotaFiscal::MostraReferenciasGrid() {
    GridReferencias->SetRowCount(static_cast<int>(nfce.size() + nfceCupons.size()) + 1);
    int r = 1;
    for (const auto& k : nfce) {
        GridReferencias->SetCells(0, r, k);
        GridReferencias->SetCells(1, r, "");
        GridReferencias->SetCells(2, r++, "");
    }
    for (const auto& c : nfceCupons) {
        GridReferencias->SetCells(0, r, "");
        GridReferencias->SetCells(1, r, std::to_string(c.ecf));
        GridReferencias->SetCells(2, r++, std::to_string(c.coo));
    }
}

// While an item is edited the grid is locked, so linhaAlterada_ still points at the same item when
// it is recorded. Called after each change of editor_ or of the list.
void TFrmNotaFiscal::BotoesItens() {
    const bool editando = editor_ != Editor::Parado;
    const bool tem = !itens2.empty();
    itNovo->SetEnabled(!editando);
    itAlterar->SetEnabled(!editando && tem);
    itExcluir->SetEnabled(!editando && tem);
    itGravar->SetEnabled(editando);
    itCancelar->SetEnabled(editando);
    dbItens->SetEnabled(!editando);
}

void TFrmNotaFiscal::EditorParaTela() {
    // Code 0 means no product and is shown as blank.
    EdtCodPro->SetText(item_.codPro ? std::to_string(item_.codPro) : std::string());
    EdtNomeProduto->SetText(item_.nomeProduto);
    Poe(EdtQuant, item_.quant);
    Poe(EdtValorUnit, item_.unit);
    Poe(PercDesc, item_.percDesc);
    Poe(Desconto, item_.desconto);
    Poe(edtVTtotal, item_.liquido);
}

// Only the four typed amounts come from the screen. Product, taxes and unit of measure stay as the
// look-up left them in item_, and the net is worked out, not read.
void TFrmNotaFiscal::TelaParaEditor() {
    item_.quant = Valor(EdtQuant);
    item_.unit = Valor(EdtValorUnit);
    item_.percDesc = Valor(PercDesc);
    item_.desconto = Valor(Desconto);
}

// Moves the focus without setting off the checks of the fields it leaves and enters. Without the
// mark, sending the user from an empty product code to the recipient would also complain about the
// missing product. The former value is restored, not just cleared, so nested calls work.
void TFrmNotaFiscal::DevolveFoco(ui::Control* c) {
    const bool antes = devolvendoFoco_;
    devolvendoFoco_ = true;
    c->SetFocus();
    devolvendoFoco_ = antes;
}

// Asks only that a recipient code was typed; whether it is a known one is checked at the save.
bool TFrmNotaFiscal::ExigeDestinatario() {
    if (devolvendoFoco_ || !Trim(EdtCliFor->Text()).empty()) return true;
    ui::ShowMessage("Por favor informe todos os dados da nota antes de incluir produtos!");
    DevolveFoco(EdtCliFor);
    return false;
}

// Reads the typed amounts, recalculates by the field just left and writes the result back. Without
// an open editor or a product code there is nothing to work out.
void TFrmNotaFiscal::Linha(ModoLinha modo) {
    if (editor_ == Editor::Parado || Trim(EdtCodPro->Text()).empty()) return;
    // A wrong amount is not worked out as 0 over the line: it stays for the save to refuse.
    for (const ui::Control* c : {EdtQuant, EdtValorUnit, PercDesc, Desconto})
        if (common::CampoErrado(*c)) return;
    TelaParaEditor();
    try {
        RecalculaLinha(item_, modo);
    } catch (const ErroLinhaNota& e) {
        // RecalculaLinha has set both discounts to zero by now, so the screen shows zeros before
        // the message appears and the focus returns to the field at fault.
        EditorParaTela();
        (e.campo == ErroLinhaNota::Campo::Percentual ? static_cast<ui::Control*>(PercDesc) : Desconto)->SetFocus();
        ui::ShowMessage(e.what());
        return;
    }
    EditorParaTela();
}

void TFrmNotaFiscal::itNovoClick() {
    item_ = ItemNotaFiscal{};
    vAlterando = false;
    // Set before the focus moves, since the enter and exit handlers of the item fields look at
    // editor_.
    editor_ = Editor::Incluindo;
    // No row is being replaced, so itGravarClick will append.
    linhaAlterada_ = -1;
    EditorParaTela();
    EdtCodPro->SetText("");
    BotoesItens();
    EdtCodPro->SetFocus();
}

void TFrmNotaFiscal::itAlterarClick() {
    if (itens2.empty()) {
        ui::ShowMessage("Nenhum item encontrado para alterar!");
        return;
    }
    // Row 1 is the first item. With only the title row selected, max turns 0 into 1, so the first
    // item is taken.
    const int r = std::max(1, dbItens->Row()) - 1;
    if (r >= static_cast<int>(itens2.size())) return;
    auto& atual = itens2[static_cast<std::size_t>(r)];
    // A deleted item can be edited only after it is restored. The restoring goes straight into the
    // list, so cancelling the edit afterwards does not delete the item again.
    if (atual.deletado) {
        if (!common::MensagemDialogo("Item excluído, deseja reintegrar a lista de produtos lançados?",
                                     "Emissão de Nota Fiscal", "PERGUNTA"))
            return;
        atual.deletado = false;
        TotalizaNota();
    }
    // A copy is edited; the list keeps the old values until itGravarClick, so Cancelar has nothing
    // to undo.
    item_ = atual;
    vAlterando = true;
    editor_ = Editor::Alterando;
    linhaAlterada_ = r;
    EditorParaTela();
    BotoesItens();
    EdtCodPro->SetFocus();
}

void TFrmNotaFiscal::EdtCodProExit() {
    // Nothing to check when no item is open, or when the focus is being moved by the form itself.
    if (editor_ == Editor::Parado || devolvendoFoco_) return;
    const std::string cod = Trim(EdtCodPro->Text());
    if (cod.empty()) {
        ui::ShowMessage("Informe o código do Produto!");
        DevolveFoco(EdtCodPro);
        return;
    }
    // The product is already loaded, so merely passing through the field does not fetch it again
    // over a price the user changed. A bar code works too: the look-up replaces it on screen by
    // the product's code, which matches here the next time.
    if (std::to_string(item_.codPro) == cod && !item_.nomeProduto.empty()) return;
    // Amounts typed before the code go into item_ first; EditorParaTela below would otherwise
    // overwrite them with the old ones.
    TelaParaEditor();
    bool achou = false;
    try {
        // The header goes along because recipient, client kind and invoice type decide the taxes
        // and the CFOP.
        achou = svc_.BuscaProduto(item_, cod, Cabecalho(), vCopiaNfce);
    } catch (const std::exception& e) {
        ui::ShowMessage(std::string(e.what()) + "  Erro ao Buscar os dados do produto");
        EdtCodPro->SetText("");
        return;
    }
    if (!achou) {
        // What a former product left behind is removed, so it cannot be recorded under the code
        // that was not found. Quantity and discount stay.
        item_.codPro = 0;
        item_.nomeProduto.clear();
        item_.unit = Currency();
        item_.cst.clear();
        item_.cfop.clear();
        ui::ShowMessage("Produto não Cadastrado");
        EdtCodPro->SetText("");
        EdtCodPro->SetFocus();
        return;
    }
    EditorParaTela();
    // The price may be new, so gross, net and percent are worked out again, keeping the discount
    // amount.
    Linha(ModoLinha::Valor);
    EdtQuant->SetFocus();
}

// Checks the item and moves it into the list. Each refusal returns with the editor still open,
// which the Enter handler on the net total uses to tell whether the item was taken.
void TFrmNotaFiscal::itGravarClick() {
    if (editor_ == Editor::Parado) return;
    // A wrong amount would read as 0 below (and "Informe a quantidade!" name the wrong fault).
    if (!common::CamposValidos({EdtQuant, EdtValorUnit, PercDesc, Desconto})) return;
    TelaParaEditor();
    if (item_.quant <= Currency()) {
        ui::ShowMessage("Informe a quantidade!");
        EdtQuant->SetFocus();
        return;
    }
    if (item_.codPro == 0 || Trim(EdtCodPro->Text()).empty()) {
        ui::ShowMessage("Informe o código do produto!");
        EdtCodPro->SetFocus();
        return;
    }
    // A price cleared and never left reads as 0: refused, not taken as free.
    if (Trim(EdtValorUnit->Text()).empty()) {
        ui::ShowMessage("Informe o valor unitário!");
        EdtValorUnit->SetFocus();
        return;
    }
    try {
        // Works the line out once more, because a field may still hold the focus and its exit
        // calculation not have run.
        RecalculaLinha(item_, ModoLinha::Quantidade);
    } catch (const ErroLinhaNota& e) {
        EditorParaTela();
        ui::ShowMessage(e.what());
        return;
    }
    if (editor_ == Editor::Alterando && linhaAlterada_ >= 0 && linhaAlterada_ < static_cast<int>(itens2.size())) {
        // A replaced item keeps its place and its order number.
        item_.ordem = itens2[static_cast<std::size_t>(linhaAlterada_)].ordem;
        itens2[static_cast<std::size_t>(linhaAlterada_)] = item_;
    } else {
        // One more than the last item's number: after 1, 2, 3 the new one is 4, also when the
        // third is marked deleted, as it is still in the list.
        item_.ordem = itens2.empty() ? 1 : itens2.back().ordem + 1;
        itens2.push_back(item_);
    }
    editor_ = Editor::Parado;
    vAlterando = false;
    TotalizaNota();
    BotoesItens();
}

// Only the copy is thrown away; a new item disappears and an altered one stays in the list as it
// was.
void TFrmNotaFiscal::itCancelarClick() {
    editor_ = Editor::Parado;
    vAlterando = false;
    item_ = ItemNotaFiscal{};
    EditorParaTela();
    BotoesItens();
}

void TFrmNotaFiscal::itExcluirClick() {
    if (itens2.empty()) {
        ui::ShowMessage("Nenhum item encontrado para excluir!");
        return;
    }
    const int r = std::max(1, dbItens->Row()) - 1;
    if (r >= static_cast<int>(itens2.size())) return;
    auto& i = itens2[static_cast<std::size_t>(r)];
    // Switches the mark, so the same button on a deleted item brings it back. The item is not
    // erased, which keeps row numbers and indexes in step.
    i.deletado = !i.deletado;
    TotalizaNota();
    BotoesItens();
}

// Keeps only the digits, so a key pasted with spaces works: "3520 1234" is taken as "35201234".
// Text without digits and a key already listed are ignored without a message.
void TFrmNotaFiscal::BtnIncluirRefClick() {
    std::string digitos;
    for (char ch : edtRefChave->Text())
        if (ch >= '0' && ch <= '9') digitos += ch;
    if (digitos.empty()) return;
    for (const auto& k : nfce)
        if (k == digitos) return;
    nfce.push_back(digitos);
    MostraReferenciasGrid();
}

void TFrmNotaFiscal::AbreConsultaModelo() {
    if (!ctx_.abreForm) return;
    // The chosen model is checked on leaving the field, as a typed one.
    common::ReceptorTemporario r("FrmConsModelo", 5, [this](const common::Escolha& e) { EdtModelo->SetText(e.codigo); });
    ctx_.abreForm("TFrmConsModelo", 5);
    if (EdtModelo->CanFocus()) EdtModelo->SetFocus();
}

void TFrmNotaFiscal::AbreConsultaProduto() {
    if (!ctx_.abreForm || editor_ == Editor::Parado) return;
    std::optional<std::string> escolhido;
    {
        // The inner block ends the receiver before the choice is used. An empty optional
        // afterwards means the lookup was closed without choosing.
        common::ReceptorTemporario r("FrmConsProd", 31, [&escolhido](const common::Escolha& e) { escolhido = e.codigo; });
        ctx_.abreForm("TFrmConsProd", 31);
    }
    // Left without a choice: back to the code, as its button left it.
    if (!escolhido) {
        if (EdtCodPro->CanFocus()) DevolveFoco(EdtCodPro);
        return;
    }
    // The typed code's path: the product's price, taxes and the quantity next.
    EdtCodPro->SetText(*escolhido);
    // Called directly, since the exit event of the field does not check the code when the focus
    // went to another window.
    EdtCodProExit();
}

void TFrmNotaFiscal::edtRefChaveEnter() {
    // The key-picking mode: the default mode would load the chosen invoice
    // over the one being typed here.
    if (ctx_.abreConsultaNota) ctx_.abreConsultaNota(*this, 2);
}

void TFrmNotaFiscal::BtnConsultarClick() {
    if (ctx_.abreConsultaNota) ctx_.abreConsultaNota(*this, 0);
}

// The file is read completely before the list is touched, so a refused file adds nothing. Coupons
// already listed are skipped, and the message of completion appears even when all of them were. On
// a saved invoice the new ones are stored with the next save.
void TFrmNotaFiscal::BtnImportarTxtClick() {
    ui::OpenDialog dialogo(this);
    dialogo.SetFilter("Arquivos TXT|*.txt");
    if (!dialogo.Execute()) return;
    std::vector<CupomReferenciado> lidos;
    try {
        lidos = LeArquivoCuponsReferenciados(dialogo.FileName());
    } catch (const std::exception& e) {
        Aviso(e.what());
        return;
    }
    AcrescentaCupons(nfceCupons, lidos);
    MostraReferenciasGrid();
    ui::ShowMessage("Importação Concluida");
}

void TFrmNotaFiscal::ExcluiReferenciaClick() {
    // Turns the row into a position over keys and coupons together. With two keys, row 3 gives 2,
    // which is past the keys and so is coupon 2 − 2 = 0.
    const int r = GridReferencias->Row() - 1;
    const int chaves = static_cast<int>(nfce.size());
    if (r < 0 || r >= chaves + static_cast<int>(nfceCupons.size())) return;
    if (!common::MensagemDialogo("Tem certeza que deseja excluir esta nota?", "Emissão de Nota Fiscal", "PERGUNTA"))
        return;
    // The highlighted one goes from the list and, on a saved invoice, from its stored references.
    const int cod = Inteiro(EdtCod->Text());
    try {
        // The stored reference goes first and the list after it: when the service refuses, as for
        // a sent invoice, the list still shows what is stored. An unsaved note has only the list.
        if (cod > 0) {
            if (r < chaves) svc_.ExcluiReferencia(cod, nfce[static_cast<std::size_t>(r)]);
            else svc_.ExcluiReferencia(cod, nfceCupons[static_cast<std::size_t>(r - chaves)]);
        }
    } catch (const std::exception& e) {
        ui::ShowMessage(std::string("Erro ao excluir referencia") + "\r\n" + e.what());
        return;
    }
    if (r < chaves) nfce.erase(nfce.begin() + r);
    else nfceCupons.erase(nfceCupons.begin() + (r - chaves));
    MostraReferenciasGrid();
}

// Stops at the first fault, with its message and, for a code, the focus on the field. A name box
// is empty when its code is unknown, so testing the names tests the codes.
bool TFrmNotaFiscal::ConfereCabecalho() {
    // The code field no longer tells that the note was deleted, so a save now would create a new
    // one out of the emptied window.
    if (excluida_) {
        Aviso(kMsgNotaExcluida);
        return false;
    }
    if (!common::DatasValidas({EdtEmissao, EdtDataSaida})) return false;
    const bool fornecedor = ComboCliFor->ItemIndex() == 1;
    if (Trim(EdtNomeCliFor->Text()).empty()) {
        ui::ShowMessage(fornecedor ? "Forncedor não Cadastrado" : "Cliente não Cadastrado");
        FocaNaPagina(EdtCliFor);
        return false;
    }
    if (Trim(EdtNomeTPV->Text()).empty()) {
        ui::ShowMessage("Tipo de Venda não Cadastrado");
        FocaNaPagina(EdtCodTPV);
        return false;
    }
    if (Trim(EdtNomeTra->Text()).empty()) {
        ui::ShowMessage("Transportadora não Cadastrada");
        FocaNaPagina(cod_tra);
        return false;
    }
    // The item still being edited is not in itens2 and would be left out of the save.
    if (editor_ != Editor::Parado) {
        Aviso("Item da nota em inclusão ou alteração, por favor conclua antess de prosseguir.");
        return false;
    }
    return true;
}

// Hands a copy of the lists to the service, which may change it, and takes the result back.
// Returns true once the invoice is stored; a failure in printing or sending after that is only
// shown, because it does not undo the save.
bool TFrmNotaFiscal::GravaCabecalho() {
    // Emptied before and again after sending, so the key and protocol of one note are not carried
    // into another.
    sChave.clear();
    sProtrocolo.clear();
    NotaFiscalDigitada nota;
    nota.cabecalho = Cabecalho();
    nota.itens = itens2;
    nota.referencias = nfce;
    nota.cupons = nfceCupons;
    // The token goes along only for an invoice made from point-of-sale sales; an empty one tells
    // the service that there are no sales to claim.
    nota.tokenVendas = vCopiaNfce ? tokenVendas : std::string();
    NotaFiscalGravada g;
    try {
        g = svc_.Grava(nota);
    } catch (const ErroNotaFiscal& e) {
        // The marked rows go from the list as the save begins.
        itens2 = nota.itens;
        TotalizaNota();
        Aviso(e.what());
        // The service names the header field at fault; the switch brings its page to the front and
        // puts the focus there.
        switch (e.campo) {
        case ErroNotaFiscal::Campo::CliFor: FocaNaPagina(EdtCliFor); break;
        case ErroNotaFiscal::Campo::TipoVenda: FocaNaPagina(EdtCodTPV); break;
        case ErroNotaFiscal::Campo::Transportadora: FocaNaPagina(cod_tra); break;
        case ErroNotaFiscal::Campo::Modelo: FocaNaPagina(EdtModelo); break;
        case ErroNotaFiscal::Campo::Nenhum: break;
        }
        return false;
    } catch (const std::exception& e) {
        // Other failures leave itens2 alone, marked rows included, so the save can be tried again.
        Aviso(std::string("Erro ao Gravar a Nota Fiscal: ") + e.what());
        return false;
    }
    notaAberta = false;
    // From here on the form counts as holding a stored invoice, and the instalment buttons work.
    EdtCod->SetText(std::to_string(g.codNf));
    EdtNumero->SetText(std::to_string(g.numero));
    // The service's copy replaces the list, since the rows marked as deleted are no longer in it.
    itens2 = nota.itens;
    MemoObs->SetText(nota.cabecalho.informacoes);
    MostraTotais(g.totais);
    TotalizaNota();
    Paginas->SetActivePageIndex(0);
    // An invoice that is no NF-e goes on its pre-printed form.
    if (ctx_.imprimeNotaMatricial && Trim(nota.cabecalho.modelo) != "55" &&
        ui::MessageBox("Confirma a Impressão da Nota Fiscal n. " + std::to_string(g.numero), "Atenção",
                       ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
        try {
            ctx_.imprimeNotaMatricial(g.codNf);
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
        }
    }
    if (common::MensagemDialogo("Enviar a NF-e?", "Envio de NFe", "PERGUNTA") && ctx_.emiteNFe) {
        try {
            ctx_.emiteNFe(g.codNf, sChave, sProtrocolo);
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
        }
        sChave.clear();
        sProtrocolo.clear();
    }
    return true;
}

void TFrmNotaFiscal::AposGravar() { Close(); }

// Cancelar closes the window, the invoice stored as it was.
bool TFrmNotaFiscal::AntesDeCancelar() {
    Paginas->SetActivePageIndex(0);
    // Has to be cleared before Close, or the close query would keep the window open after a failed
    // delete.
    notaAberta = false;
    Close();
    return false;
}

// A note without a code has nothing stored to delete and is refused without a message; a sent one
// is refused with the reason.
bool TFrmNotaFiscal::PodeExcluir() {
    const int cod = Codigo();
    if (cod <= 0) return false;
    if (!svc_.Enviada(cod)) return true;
    ui::MessageBox("NF-e ja foi enviada não pode ser excluida!", "Atenção", ui::MB_ICONWARNING);
    return false;
}

// A failed delete holds the window open until Cancelar.
void TFrmNotaFiscal::ExcluiCabecalho() {
    try {
        svc_.Exclui(Codigo());
        notaAberta = false;
    } catch (const std::exception&) {
        notaAberta = true;
        // Passed on unchanged, so the caller still learns the reason of the failure.
        throw;
    }
}

// Nothing of the note is left to save: the window is cleared and Gravar refuses.
void TFrmNotaFiscal::AposExcluir() {
    // The refusal of a later save rests on this mark, not only on the disabled button.
    // PreparaInclusao takes it away when a new note begins.
    excluida_ = true;
    LimpaCampos();
    itens2.clear();
    nfce.clear();
    nfceCupons.clear();
    item_ = ItemNotaFiscal{};
    editor_ = Editor::Parado;
    EditorParaTela();
    TotalizaNota();
    MostraReferenciasGrid();
    AtualizaFatura();
    BotoesItens();
    itGravar->SetEnabled(false);
    // F6 tests this button too, so the key stops working with it.
    BtnGravar->SetEnabled(false);
}

// Reads the instalments again and redraws the page. parcelas_ is replaced together with the grid,
// because the buttons find the chosen instalment by its row.
void TFrmNotaFiscal::AtualizaFatura() {
    const int cod = Inteiro(EdtCod->Text());
    // A total of zero does not overwrite the one already shown.
    if (cod > 0 && Valor(EdtTotalNF) > Currency()) Poe(EdtAuxTotal, Valor(EdtTotalNF));
    parcelas_ = cod > 0 ? svc_.Faturas(cod) : std::vector<ParcelaNotaFiscal>{};
    GridFatura->SetRowCount(static_cast<int>(parcelas_.size()) + 1);
    Currency soma;
    const auto emissao = LeData(EdtEmissao->Text());
    for (std::size_t k = 0; k < parcelas_.size(); ++k) {
        const auto& p = parcelas_[k];
        const int r = static_cast<int>(k) + 1;
        GridFatura->SetCells(0, r, std::to_string(p.parcela));
        std::string venc = Data(p.vencimento);
        // An instalment due on or before the day of issue is shown as a word instead of a date.
        // For a note of 300.00, one of 300.00 due that day is "A VISTA", and one of 100.00 is
        // "ENTRADA".
        if (p.vencimento <= emissao) venc = p.valor == Valor(EdtTotalNF) ? "A VISTA" : "ENTRADA";
        GridFatura->SetCells(1, r, venc);
        GridFatura->SetCells(2, r, Dinheiro(p.valor));
        soma += p.valor;
    }
    Poe(EdtTotalParcelas, soma);
    // What the instalments still lack: a note of 300.00 with 290.00 in instalments shows 10.00; a
    // negative value means they exceed the note.
    Poe(EdtDiferenca, Valor(EdtAuxTotal) - soma);
}

void TFrmNotaFiscal::BtnGerarClick() {
    const int cod = Inteiro(EdtCod->Text());
    // The instalments come from the saved note's total and sale type.
    if (cod <= 0) return ui::ShowMessage("Grave a nota antes de gerar as parcelas.");
    try {
        // Only "N" turns the option off; an empty setting counts as yes. A false result is not
        // reported: the refresh below shows the instalments unchanged.
        svc_.GeraFaturas(cod, {Trim(ctx_.contasNota) != "N", ctx_.caixa});
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao excluir as faturas");
    }
    AtualizaFatura();
}

void TFrmNotaFiscal::BtnExcluirParcelaClick() {
    const int cod = Inteiro(EdtCod->Text());
    const int r = GridFatura->Row() - 1;
    // The database is asked last, only when a stored invoice and a real row are chosen. A note
    // registered on the coupon printer keeps its instalments, and the click does nothing.
    if (cod <= 0 || r < 0 || r >= static_cast<int>(parcelas_.size()) || svc_.RegistradoEcf(cod)) return;
    if (ui::MessageBox("Confirma a Exclusão da Parcela?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        svc_.ExcluiParcela(cod, parcelas_[static_cast<std::size_t>(r)].parcela);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao excluir as faturas");
    }
    AtualizaFatura();
}

void TFrmNotaFiscal::BtnExcluirTudoClick() {
    const int cod = Inteiro(EdtCod->Text());
    if (cod <= 0 || svc_.RegistradoEcf(cod)) return;
    if (ui::MessageBox("Confirma a Exclusão das Parcelas?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        svc_.ExcluiFaturas(cod);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao excluir as faturas");
    }
    AtualizaFatura();
}

void TFrmNotaFiscal::BtnAlterarParcelaClick() {
    const int cod = Inteiro(EdtCod->Text());
    const int r = GridFatura->Row() - 1;
    if (cod <= 0 || r < 0 || r >= static_cast<int>(parcelas_.size()) || svc_.RegistradoEcf(cod)) return;
    // Taken from parcelas_ and not from the grid, whose cell may say "A VISTA" or "ENTRADA"
    // instead of a date.
    EdtVenc->SetText(Data(parcelas_[static_cast<std::size_t>(r)].vencimento));
    Poe(EdtValorParcela, parcelas_[static_cast<std::size_t>(r)].valor);
    PanelParcela->SetVisible(true);
    EdtVenc->SetFocus();
}

void TFrmNotaFiscal::BtnOkParcelaClick() {
    // A wrong due date or value stays in the panel to be mended, never stored as 30/12/1899 or 0.
    if (!common::DatasValidas({EdtVenc}) || !common::CamposValidos({EdtValorParcela})) return;
    const int cod = Inteiro(EdtCod->Text());
    // The row is read again, so the instalment changed is the one selected when OK is pressed.
    const int r = GridFatura->Row() - 1;
    if (cod > 0 && r >= 0 && r < static_cast<int>(parcelas_.size())) {
        try {
            svc_.AlteraParcela(cod, parcelas_[static_cast<std::size_t>(r)].parcela, LeData(EdtVenc->Text()),
                               Valor(EdtValorParcela));
        } catch (const std::exception&) {
            ui::ShowMessage("Erro ao gravar");
        }
    }
    // Also runs after a failed change: the grid then shows the stored values again, and the panel
    // closes in both cases.
    AtualizaFatura();
    GridFatura->SetFocus();
    PanelParcela->SetVisible(false);
}

ui::Form* CriaFrmNotaFiscal(platform::db::Database& db, const ContextoNotaFiscal& ctx) {
    // Created without an owner component, so the caller has to see to its release.
    return new TFrmNotaFiscal(nullptr, db, ctx);
}

}  // namespace nfeprogram
