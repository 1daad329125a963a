/*
 * Builds and runs the service order window: a searchable list of orders on one page and the
 * current order, its lines, history and totals on another. The list's cursor drives the window: a
 * Seguidor on its data source calls MostraAtual, which reads the order into atual_ and fills the
 * inputs, unless an edit is under way. An edit goes from EntraEmEdicao, which asks the service,
 * through LeCampos and Grava to SaiDaEdicao, with new history lines waiting in historico_ until
 * the save. Lines, events and the list's menu actions are written at once through os_, apart from
 * that pending edit.
 */
#include "backoffice/sales/os_mma_form.h"

#include "backoffice/sales/campos_cadastro.h"
#include "backoffice/sales/clientes_form.h"
#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/nomes.h"
#include "backoffice/sales/vendedores_form.h"

#include <common/porta_forms.h>
#include <common/control_builder.h>
#include <common/input_mascara.h>
#include <common/master_detail_form.h>
#include <common/register_forms.h>
#include <common/table_register.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

using ui::TColor;

namespace {

// Shown when an action needs a current order and Atual() gives 0.
constexpr const char* kSemOS = "Você deve inserir um novo registro ou selecionar uma OS";

// Follows the list's current record.
class Seguidor : public ui::DataLink {
public:
    // The callback usually captures the window, so the link must be destroyed before the controls
    // that callback touches.
    explicit Seguidor(std::function<void()> f) : f_(std::move(f)) {}
    void RecordMoved() override { f_(); }
    void DataChanged() override { f_(); }

private:
    std::function<void()> f_;
};

// The two Data overloads are a pair for the date inputs: no date becomes an empty text here, and
// the one below turns the text back into an optional date.
std::string Data(const std::optional<TDateTime>& d) { return d ? sys::DateToStr(*d) : std::string(); }
std::optional<TDateTime> Data(const std::string& texto) {
    TDateTime d = 0;
    // The date masks keep their slashes in the text, so an input left blank reads "  /  /    ",
    // which trims to "/  /". That, an empty text and a text that is no date all give no date,
    // without a message.
    if (Trim(texto).empty() || Trim(texto) == "/  /" || !sys::TryStrToDate(Trim(texto), d)) return std::nullopt;
    return d;
}
// A blank or non-numeric code becomes 0, the value used throughout this window for "no record".
int Numero(const std::string& t) { return sys::StrToIntDef(Trim(t), 0); }
// The input holds a double; sums are made in Currency so that they follow the same fixed-point
// arithmetic as the service.
Currency Valor(const common::TCurrencyEdit& e) { return Currency::FromDouble(e.Value()); }

// CorDoStatus returns 0 for "the grid's default", which the grid expects as no value at all.
// Black, which is also 0, can therefore not be set through this function.
std::optional<TColor> Cor(TColor c) { return c ? std::optional<TColor>(c) : std::nullopt; }

// The order's lines and, beside them, its internal history.
common::DefinicaoItens ItensDaOS(OrdemServicoService& os) {
    // The lambdas below keep a reference to the service, not a copy, so the service must outlive
    // the definition and every query opened through it. The column list is also used by
    // TfrmMMA_ITENS, so a column added here appears in both grids.
    common::DefinicaoItens d;
    d.colunas = {{"COD_PROD", "Código", 60}, {"DESCRICAO", "Descrição", 260}, {"UNID", "Unid", 40},
                 {"QUANT", "Quant.", 60}, {"VALOR_UNID", "V. unid", 80}, {"DESCONTO", "Desc.", 70},
                 {"VALOR_TOTAL", "V. total", 80}, {"COBRAR", "Cobrar", 50}};
    d.abre = [&os](db::Query& q, int cod) { os.AbreItens(q, cod); };
    d.ultimaLinha = false;
    // The first and only side list is the history; the constructor asks for its grid by index 0.
    d.aoLado = {{{{"DATA", "Data", 90}, {"DESCRICAO", "Descrição", 600}},
                 [&os](db::Query& q, int cod) { os.AbreHistorico(q, cod); }}};
    return d;
}

common::DefinicaoCabecalho CabecalhoDaOS() {
    common::DefinicaoCabecalho d;
    d.acesso = kAcessoOS;
    d.barraPropria = true;
    return d;
}

// An order's lines: charged ones in green (#D7FFE1), free ones white.
ui::DBGrid* CoresDosItens(ui::DBGrid* g) {
    g->OnRowBackground = [](db::DataSet& d) -> std::optional<TColor> {
        // Colours are written blue-green-red: 0xE1FFD7 is blue E1, green FF, red D7, which is
        // #D7FFE1 in the usual order. COBRAR is trimmed first, so a padded "S  " still counts as
        // charged.
        return Trim(d.FieldByName("COBRAR").AsString()) == "S" ? 0xE1FFD7 : ui::clWhite;
    };
    return g;
}

// The inputs describing the appliance or car and the order's fields they
// show, once for showing and reading back.
template <class F>
void Descricao(const TFrmMMA_OS& f, F&& cada) {
    // Each pair ties a control to a text member of OrdemMMA. MostraAtual walks the list to fill
    // the controls and LeCampos walks it to read them back, so a field added here is both shown
    // and saved, and one left out is neither. The plate input is kept in carroChassi.
    cada(*f.EdtApModelo, &OrdemMMA::aparelhoModelo);
    cada(*f.EdtApMarca, &OrdemMMA::aparelhoMarca);
    cada(*f.EdtApSerie, &OrdemMMA::aparelhoSerie);
    cada(*f.EdtCarModelo, &OrdemMMA::carroModelo);
    cada(*f.EdtCarMarca, &OrdemMMA::carroMarca);
    cada(*f.EdtCarPlaca, &OrdemMMA::carroChassi);
    cada(*f.EdtCarAno, &OrdemMMA::carroAnoFab);
    cada(*f.MemoDefeito, &OrdemMMA::defeito);
    cada(*f.MemoObs, &OrdemMMA::obs);
}

}  // namespace

GanchosOS& GanchosDaOS() {
    // One set of hooks is shared by all order windows and created on the first call. The
    // constructor of the window passes the product hooks on while it builds the product field, so
    // they should be filled before a window is created.
    static GanchosOS g;
    return g;
}

// ---- the previous-items viewer ---------------------------------------------------

TfrmMMA_ITENS::TfrmMMA_ITENS(ui::Component* owner, db::Database& db, OrdemServicoService& os, int codOS)
    : common::TForm(owner), ListaPropria(db) {
    SetName("frmMMA_ITENS");
    SetCaption("Visualização de itens anteriores");
    SetClientSize(640, 300);
    ds_ = FonteDe(this, q_);
    DBGridItens = CoresDosItens(GradeDe(this, this, "DBGridItens", 4, 4, 632, 292, ds_));
    // Takes the columns of the order window's own definition, so both grids stay alike. The
    // definition is only a temporary here; its query functions are not used.
    for (const auto& c : ItensDaOS(os).colunas) DBGridItens->AddColumn(c.campo, c.titulo, c.largura);
    // The viewer reads in its own transaction, which has to be active before the lines are opened
    // and stays open until the destructor.
    tr_.StartTransaction();
    os.AbreItens(q_, codOS);
    Criado();
}

TfrmMMA_ITENS::~TfrmMMA_ITENS() {
    // The grid is detached before the query closes, so it does not follow a data set that is going
    // away. The commit comes last and only ends the reading transaction; nothing is written here.
    Solta(DBGridItens, ds_);
    q_.Close();
    if (tr_.InTransaction()) tr_.Commit();
}

// ---- the order window ------------------------------------------------------------

TFrmMMA_OS::TFrmMMA_OS(ui::Component* owner, db::Database& db, ContextoOS ctx)
    : TFrmMestreDetalhe(owner, db, CabecalhoDaOS(), ItensDaOS(os_)), ctx_(ctx), os_(db, ctx), tr_(db), lista_(db, tr_) {
    // The base class is constructed before the member os_, so ItensDaOS only gets a reference to
    // storage that is not yet a live object. Its lambdas may not be called until the members
    // exist, that is, not before this body runs.
    SetName("FrmMMA_OS");
    SetCaption("Ordem de Serviço");
    SetClientSize(900, 600);

    auto botao = [this](ui::Control* pai, const char* nome, const char* texto, int x, int y, int w = 120) {
        auto* b = ComTexto<ui::Button>(this, pai, nome, texto, x, y, w, 28);
        return b;
    };
    BtnNovo = botao(this, "BtnNovo", "Nova ordem de serviço", 4, 4, 170);
    BtnEditar = botao(this, "BtnEditar", "Editar", 178, 4, 80);
    BtnExcluir = botao(this, "BtnExcluir", "Excluir ordem de serviço", 262, 4, 180);
    // Salvar and Cancelar lie on the same spot as Novo and Editar. Botoes shows one group or the
    // other, so the two must not be made visible together.
    BtnSalvar = botao(this, "BtnSalvar", "Salvar alterações", 4, 4, 150);
    BtnCancelar = botao(this, "BtnCancelar", "Cancelar alterações", 158, 4, 150);
    BtnImprimir = botao(this, "BtnImprimir", "Imprimir", 446, 4, 90);
    BtnConfig = botao(this, "BtnConfig", "Configurações", 540, 4, 110);
    BtnConfig->SetHint("Configurações da Ordem de Serviço");

    PgPrincipal = Cria<ui::PageControl>(this, this, "PgPrincipal", 4, 38, 892, 558);
    TabConsulta = Pagina(*PgPrincipal, "TabConsulta", "Consulta");
    TabManutencao = Pagina(*PgPrincipal, "TabManutencao", "Manutenção");

    // "Consulta".
    CriaRotulo(this, TabConsulta, "Pesquisar :", 8, 10);
    EdtBusca = Cria<common::TEdit>(this, TabConsulta, "EdtBusca", 90, 6, 300);
    dsLista_ = FonteDe(this, lista_);
    DBGridOS = GradeDe(this, TabConsulta, "DBGridOS", 8, 34, 870, 400, dsLista_);
    for (const auto& c : ColunasDaListaOS()) DBGridOS->AddColumn(c.campo, c.titulo, 90);
    // Both colour functions look at the row being drawn and not at the current order, and run for
    // each row painted, so they should stay cheap and must not move the cursor.
    DBGridOS->OnRowBackground = [](db::DataSet& d) { return Cor(CorDoStatus(d.FieldByName("STATUS").AsString()).fundo); };
    DBGridOS->OnRowColor = [](db::DataSet& d) { return Cor(CorDoStatus(d.FieldByName("STATUS").AsString()).texto); };
    DBGridOS->OnTitleClick = [this](int c) { TituloClicado(c); };
    PnlLegenda = Cria<ui::Panel>(this, TabConsulta, "PnlLegenda", 8, 440, 600, 40);
    PnlLegenda2 = Cria<ui::Panel>(this, TabConsulta, "PnlLegenda2", 8, 484, 600, 40);
    auto legenda = [this](ui::Panel* p, const char* texto, TColor cor, int x) {
        auto* s = Cria<ui::Panel>(this, p, "", x, 10, 16, 16);
        s->SetColor(cor);
        CriaRotulo(this, p, texto, x + 20, 10);
    };
    // The legend's colours and texts are typed in here and are not taken from CorDoStatus. A
    // colour changed there has to be changed here as well, again in blue-green-red order.
    legenda(PnlLegenda, "Ordens entregues prontas", 0xD9FFCC, 4);
    legenda(PnlLegenda, "Ordens canceladas", 0xAEAEFF, 190);
    legenda(PnlLegenda, "Prontas para entregar", ui::clGreen, 330);
    legenda(PnlLegenda, "Prontas para Finalizar", 0x95FF95, 490);
    legenda(PnlLegenda2, "Exportados", 0xEAEAEA, 4);
    legenda(PnlLegenda2, "Entregues sem consertar", 0xF0F0F0, 120);
    legenda(PnlLegenda2, "Não aut. entregar!", ui::clRed, 320);
    PopupOS = new ui::PopupMenu(this);
    MnRetorno = new ui::MenuItem(PopupOS->Items());
    MnRetorno->SetCaption("Retorno desta OS");
    MnEventos = new ui::MenuItem(PopupOS->Items());
    MnEventos->SetCaption("Eventos de orçamento");
    MnAutorizada = new ui::MenuItem(*MnEventos);
    MnAutorizada->SetCaption("Autorizada");
    MnNaoAutorizada = new ui::MenuItem(*MnEventos);
    MnNaoAutorizada->SetCaption("Não autorizada");
    MnCancelar = new ui::MenuItem(PopupOS->Items());
    MnCancelar->SetCaption("Cancelar OS");
    DBGridOS->SetPopupMenu(PopupOS);
    PopupOS->OnPopup = [this](ui::Component&) {
        // The entries follow the status stored for the list's row, not the one chosen in CbStatus.
        // With no row the text is empty and all three entries are disabled. The click handlers
        // test the same statuses again.
        const std::string s = Atual() ? Trim(lista_.FieldByName("STATUS").AsString()) : "";
        MnRetorno->SetEnabled(s == "ENTREGUE PRONTO");
        MnEventos->SetEnabled(s == "ORÇAMENTO");
        MnCancelar->SetEnabled(s == "ABERTA");
    };

    // "Manutenção" and its pages.
    PgManutencao = CriaPaginas(TabManutencao, {4, 4, 876, 520},
                               {{"TabOS", "Ordem de serviço"}, {"TabDefeito", "Defeito / OS"},
                                {"TabItens", "Itens / Serviços"}, {"TabHistorico", "Histórico interno"},
                                {"TabFechamento", "Fechamento"}},
                               "PgManutencao");
    // The names are bound by position, so this order has to match the list of titles given to
    // CriaPaginas just above.
    std::tie(TabOS, TabDefeito, TabItens, TabHistorico, TabFechamento) =
        std::tuple(Paginas[0], Paginas[1], Paginas[2], Paginas[3], Paginas[4]);

    auto campo = [this](ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w, int wr = 0) {
        if (rotulo && *rotulo) CriaRotulo(this, pai, rotulo, x, y + 4, wr);
        // The input starts after its label: at the given width wr, or at about 7 pixels per
        // character plus 8. "Cliente :" at x 8 with wr 112 puts the input at 120; being 70 wide it
        // ends at 190, which leaves room for the lookup button at 194.
        const int dx = rotulo && *rotulo ? (wr ? wr : static_cast<int>(std::string(rotulo).size()) * 7 + 8) : 0;
        return Cria<common::TEdit>(this, pai, nome, x + dx, y, w);
    };
    CriaRotulo(this, TabOS, "Número da OS :", 8, 12);
    EdtCodigo = Cria<common::TEdit>(this, TabOS, "EdtCodigo", 120, 8, 80);
    EdtCodigo->SetReadOnly(true);
    CriaRotulo(this, TabOS, "Status :", 220, 12);
    CbStatus = Cria<common::TComboBox>(this, TabOS, "CbStatus", 280, 8, 180);
    CbStatus->SetStyle(ui::ComboStyle::DropDownList);
    EdtCodCli = campo(TabOS, "EdtCodCli", "Cliente :", 8, 40, 70, 112);
    auto* btnCli = ComTexto<ui::Button>(this, TabOS, "BtnConsCli", "...", 194, 40, 24, 22);
    btnCli->SetHint("Consultar Cliente");
    EdtNomeCli = Cria<common::TEdit>(this, TabOS, "EdtNomeCli", 222, 40, 300);
    EdtTelefone = campo(TabOS, "EdtTelefone", "Telefone :", 540, 40, 140, 70);
    EdtCodResp = campo(TabOS, "EdtCodResp", "Código do responsável :", 8, 72, 70, 170);
    EdtCodResp->SetReadOnly(true);
    EdtNomeResp = campo(TabOS, "EdtNomeResp", "Responsável pelos dados da OS :", 260, 72, 260, 220);
    EdtNomeResp->SetReadOnly(true);
    LblDataOrcamento = CriaRotulo(this, TabOS, "Data do orçamento :", 8, 108, 150);
    EdtDataOrcamento = Cria<common::TMaskEdit>(this, TabOS, "EdtDataOrcamento", 160, 104, 90);
    // The 1 in the mask's second part keeps the slashes in the text, which is why Data has to
    // recognise a blank date by them.
    EdtDataOrcamento->SetEditMask("!99/99/9999;1;_");
    CriaRotulo(this, TabOS, "Data da entrega", 280, 108, 110);
    EdtDataEntrega = Cria<common::TMaskEdit>(this, TabOS, "EdtDataEntrega", 392, 104, 90);
    EdtDataEntrega->SetEditMask("!99/99/9999;1;_");
    EdtDataEntrega->SetReadOnly(true);
    RgRetorno = ComTexto<ui::RadioGroup>(this, TabOS, "RgRetorno", "  Retorno  ", 500, 92, 160, 50);
    RgRetorno->Items().Add("Sim");
    RgRetorno->Items().Add("Não");
    RgRetorno->SetColumns(2);
    // Index 0 is "Sim" and 1 is "Não". MostraAtual and LeCampos rely on these positions when they
    // translate from and to "S" and "N", so the two items may not be swapped or have another put
    // before them.
    RgRetorno->SetItemIndex(1);
    LblCodRetorno = CriaRotulo(this, TabOS, "OS do retorno :", 670, 108, 100);
    EdtCodRetorno = Cria<common::TEdit>(this, TabOS, "EdtCodRetorno", 772, 104, 80);
    EdtCodRetorno->SetReadOnly(true);
    GrpAparelho = ComTexto<ui::GroupBox>(this, TabOS, "GrpAparelho", "  Dados do aparelho  ", 8, 144, 420, 120);
    EdtApModelo = campo(GrpAparelho, "EdtApModelo", "Modelo :", 8, 20, 280, 90);
    EdtApMarca = campo(GrpAparelho, "EdtApMarca", "Marca :", 8, 50, 280, 90);
    EdtApSerie = campo(GrpAparelho, "EdtApSerie", "Nº de série :", 8, 80, 280, 90);
    GrpVeiculo = ComTexto<ui::GroupBox>(this, TabOS, "GrpVeiculo", "  Dados do veículo  ", 440, 144, 420, 150);
    EdtCarModelo = campo(GrpVeiculo, "EdtCarModelo", "Modelo :", 8, 20, 280, 110);
    EdtCarMarca = campo(GrpVeiculo, "EdtCarMarca", "Marca :", 8, 50, 280, 110);
    EdtCarPlaca = campo(GrpVeiculo, "EdtCarPlaca", "Placa do Veículo", 8, 80, 280, 110);
    EdtCarAno = campo(GrpVeiculo, "EdtCarAno", "Ano Fab./Mod. :", 8, 110, 280, 110);
    CriaRotulo(this, TabOS, "Observações :", 8, 304);
    MemoObs = Cria<common::TMemo>(this, TabOS, "MemoObs", 8, 322, 852, 150);

    LblDefeito = CriaRotulo(this, TabDefeito, "Defeito reclamado :", 8, 8, 200);
    MemoDefeito = Cria<common::TMemo>(this, TabDefeito, "MemoDefeito", 8, 28, 852, 440);

    // Items.
    EdtCodPro = campo(TabItens, "EdtCodPro", "Produto :", 8, 8, 70, 70);
    BtnConsPro = ComTexto<ui::Button>(this, TabItens, "BtnConsPro", "...", 152, 8, 24, 22);
    BtnConsPro->SetHint("Consultar Cliente");
    BtnCadPro = ComTexto<ui::Button>(this, TabItens, "BtnCadPro", "+", 180, 8, 24, 22);
    BtnCadPro->SetHint("Cadastrar Cliente");
    EdtDescricao = Cria<common::TEdit>(this, TabItens, "EdtDescricao", 208, 8, 300);
    EdtDescricao->SetMaxLength(151);
    EdtUnid = campo(TabItens, "EdtUnid", "Unid :", 516, 8, 50, 50);
    EdtUnid->SetMaxLength(10);
    auto valor = [this](const char* nome, const char* rotulo, int x, int y) {
        CriaRotulo(this, TabItens, rotulo, x, y + 4, 90);
        auto* e = Cria<common::TCurrencyEdit>(this, TabItens, nome, x + 92, y, 90);
        e->SetDecimalPlaces(2);
        return e;
    };
    EdtValorUnid = valor("EdtValorUnid", "Valor unitário :", 8, 40);
    EdtQuant = valor("EdtQuant", "Quantidade :", 200, 40);
    // Quantities take three decimals, where the money inputs made by the same lambda keep two.
    EdtQuant->SetDecimalPlaces(3);
    EdtDescItem = valor("EdtDescItem", "Desconto :", 392, 40);
    EdtTotalLinha = valor("EdtTotalLinha", "Total :", 584, 40);
    EdtTotalLinha->SetReadOnly(true);
    ChkCobrar = ComTexto<ui::CheckBox>(this, TabItens, "ChkCobrar", "Cobrar Item", 8, 72, 120);
    CriaBotoesDaLinha(TabItens, {140, 70, 120, 28}, {264, 70, 120, 28}, "Adicionar item", "Excluir item",
                      "BtnAdicionarItem", "BtnExcluirItem");
    // CriaBotoesDaLinha leaves its buttons in BtnGrava and BtnExclui; these are second names for
    // the same two controls, not further buttons.
    BtnAdicionarItem = BtnGrava;
    BtnExcluirItem = BtnExclui;
    BtnItensAnteriores = botao(TabItens, "BtnItensAnteriores", "Visualizar itens da OS anterior", 388, 70, 220);
    CriaGrade(TabItens, {8, 104, 852, 340}, "DBGridItens");
    DBGridItens = CoresDosItens(DBGrid1);
    CriaRotulo(this, TabItens, "Itens que serão cobrados", 30, 454);
    CriaRotulo(this, TabItens, "Itens que não serão cobrados", 250, 454);

    // History.
    CriaRotulo(this, TabHistorico, "Data :", 8, 12);
    EdtDataEvento = Cria<ui::DateTimePicker>(this, TabHistorico, "EdtDataEvento", 60, 8, 110);
    CriaRotulo(this, TabHistorico, "Evento :", 180, 12);
    EdtEvento = Cria<common::TEdit>(this, TabHistorico, "EdtEvento", 240, 8, 420);
    EdtEvento->SetMaxLength(100);
    BtnAddEvento = botao(TabHistorico, "BtnAddEvento", "Adicionar evento", 668, 6);
    BtnExcluirEvento = botao(TabHistorico, "BtnExcluirEvento", "Excluir evento", 668, 38);
    // Index 0 selects the first side list of ItensDaOS, the history.
    DBGridHistorico = CriaGradeAoLado(0, TabHistorico, {8, 72, 852, 400}, "DBGridHistorico");

    // Closing.
    auto total = [this](const char* nome, const char* rotulo, int y) {
        CriaRotulo(this, TabFechamento, rotulo, 8, y + 4, 120);
        auto* e = Cria<common::TCurrencyEdit>(this, TabFechamento, nome, 130, y, 120);
        e->SetDecimalPlaces(2);
        e->SetReadOnly(true);
        return e;
    };
    EdtTotalProd = total("EdtTotalProd", "Total Produtos:", 8);
    EdtDescontoOS = total("EdtDescontoOS", "Desconto :", 40);
    // The lambda makes every total read-only, and the discount is the one value typed on this
    // page. From FormShow on, HabilitaCampos decides whether it can be changed.
    EdtDescontoOS->SetReadOnly(false);
    EdtSubTotal = total("EdtSubTotal", "Subtotal :", 72);
    EdtTotalServ = total("EdtTotalServ", "Total Serviços :", 104);
    BtnCalcular = botao(TabFechamento, "BtnCalcular", "Finalizar os calculos", 270, 8, 160);
    BtnEntregarPronto = botao(TabFechamento, "BtnEntregarPronto", "Entregar pronto", 8, 150);
    BtnEntregarSemCons = botao(TabFechamento, "BtnEntregarSemCons", "Entregar sem cons.", 140, 150);
    BtnExportar = botao(TabFechamento, "BtnExportar", "Exportar Para Venda", 272, 150, 150);

    // The opening and return panels.
    PnlAbertura = Cria<ui::Panel>(this, this, "PnlAbertura", 250, 180, 420, 170);
    CriaRotulo(this, PnlAbertura, "Abertura de OS", 8, 6);
    // A code, its lookup button and its name on a panel line.
    auto par = [&](ui::Panel* p, const std::string& nome, const char* rotulo, int y, common::TEdit*& cod,
                   ui::Button*& btn, common::TEdit*& descricao) {
        cod = campo(p, ("Edt" + nome).c_str(), rotulo, 8, y, 60, 70);
        // The control names are derived from one stem by replacing "Cod": "AbCodCli" gives
        // EdtAbCodCli, BtnAbConsCli and EdtAbNomeCli. The stem must contain "Cod", since replace
        // throws when find has no match.
        btn = ComTexto<ui::Button>(this, p, "Btn" + std::string(nome).replace(nome.find("Cod"), 3, "Cons"), "...", 142,
                                   y, 24, 22);
        descricao = Cria<common::TEdit>(this, p, "Edt" + std::string(nome).replace(nome.find("Cod"), 3, "Nome"), 170, y, 240);
    };
    par(PnlAbertura, "AbCodCli", "Cliente :", 34, EdtAbCodCli, BtnAbConsCli, EdtAbNomeCli);
    par(PnlAbertura, "AbCodVend", "Vendedor :", 66, EdtAbCodVend, BtnAbConsVend, EdtAbNomeVend);
    BtnAbConfirmar = botao(PnlAbertura, "BtnAbConfirmar", "Confirmar", 160, 120, 120);
    BtnAbCancelar = botao(PnlAbertura, "BtnAbCancelar", "Cancelar", 290, 120, 120);
    PnlRetorno = Cria<ui::Panel>(this, this, "PnlRetorno", 250, 180, 420, 140);
    CriaRotulo(this, PnlRetorno, "Ordem de retorno", 8, 6);
    par(PnlRetorno, "RetCodVend", "Vendedor :", 40, EdtRetCodVend, BtnRetConsVend, EdtRetNomeVend);
    BtnRetConfirmar = botao(PnlRetorno, "BtnRetConfirmar", "Confirmar", 160, 96, 120);
    BtnRetCancelar = botao(PnlRetorno, "BtnRetCancelar", "Cancelar", 290, 96, 120);
    PnlAbertura->Hide();
    PnlRetorno->Hide();

    // The code fields.
    auto cliente = [this](ui::Edit& cod, ui::Edit& nome, ui::Button* btn, bool abertura) {
        common::DefinicaoCampoCodigo d;
        d.busca = [this, abertura](const std::string& codigo) -> std::optional<common::CodigoAchado> {
            const auto c = os_.BuscaCliente(Numero(codigo));
            if (!c) return std::nullopt;
            // The opening panel has no telephone input, so the number found with the customer is
            // kept aside until BtnAbConfirmarClick hands it to Abre. The field on the order page
            // leaves it alone.
            if (abertura) telefoneAbertura_ = c->telefone;
            return common::CodigoAchado{codigo, c->nome, {}};
        };
        d.mensagem = "Cliente não encontrado!";
        d.limpaCodigo = true;
        // AbreClientes works on the definition and so has to run before it is moved into Campo
        // below. The pointer returned refers to an object Campo keeps, not to one this lambda
        // owns.
        AbreClientes(d, this, db_, 43, ctx_.codEmp);
        d.verificaAposConsulta = true;
        return &Campo(cod, nome, std::move(d), btn);
    };
    cliente_ = cliente(*EdtCodCli, *EdtNomeCli, btnCli, false);
    abCliente_ = cliente(*EdtAbCodCli, *EdtAbNomeCli, BtnAbConsCli, true);
    auto vendedor = [this](ui::Edit& cod, ui::Edit& nome, ui::Button* btn, int tag) {
        common::DefinicaoCampoCodigo d;
        d.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
            const auto v = os_.BuscaVendedor(Numero(codigo));
            if (!v) return std::nullopt;
            return common::CodigoAchado{codigo, v->nome, {}};
        };
        d.mensagem = "Vendedor não encontrado!";
        d.limpaCodigo = true;
        AbreVendedores(d, this, db_, tag, this);
        d.verificaAposConsulta = true;
        return &Campo(cod, nome, std::move(d), btn);
    };
    abVendedor_ = vendedor(*EdtAbCodVend, *EdtAbNomeVend, BtnAbConsVend, 3);
    retVendedor_ = vendedor(*EdtRetCodVend, *EdtRetNomeVend, BtnRetConsVend, 4);
    {
        common::DefinicaoCampoCodigo d;
        d.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
            const auto p = os_.BuscaProduto(Numero(codigo));
            if (!p) return std::nullopt;
            // Finding a product also restarts the rest of the line: unit and price come from the
            // product, quantity becomes 1, discount 0 and the line is charged. A product at 25.50
            // thus shows a total of 25.50. Whatever was typed in those inputs before is replaced
            // each time the lookup succeeds.
            EdtUnid->SetText(p->unid);
            EdtValorUnid->SetValue(p->valor.ToDouble());
            EdtQuant->SetValue(1);
            EdtDescItem->SetValue(0);
            ChkCobrar->SetChecked(true);
            RecalculaLinha();
            return common::CodigoAchado{codigo, p->nome, {}};
        };
        d.voltaFoco = false;  // a code not found changes nothing
        AbreProdutos(d, GanchosDaOS().consultaProduto, GanchosDaOS().cadastroProduto, 33);
        d.verificaAposConsulta = true;
        produto_ = &Campo(*EdtCodPro, *EdtDescricao, std::move(d), BtnConsPro);
    }

    // The link is made only now that all the controls exist, because MostraAtual writes to nearly
    // all of them and a record event before this point would meet null pointers.
    seguidor_ = std::make_unique<Seguidor>([this] { MostraAtual(); });
    seguidor_->SetSource(dsLista_);

    Cliques(this, {{BtnNovo, &TFrmMMA_OS::BtnNovoClick}, {BtnEditar, &TFrmMMA_OS::BtnEditarClick},
            {BtnExcluir, &TFrmMMA_OS::BtnExcluirClick}, {BtnSalvar, &TFrmMMA_OS::BtnSalvarClick},
            {BtnCancelar, &TFrmMMA_OS::BtnCancelarClick}, {BtnImprimir, &TFrmMMA_OS::BtnImprimirClick},
            {BtnConfig, &TFrmMMA_OS::BtnConfigClick}, {BtnAbConfirmar, &TFrmMMA_OS::BtnAbConfirmarClick},
            {BtnAbCancelar, &TFrmMMA_OS::BtnAbCancelarClick}, {BtnRetConfirmar, &TFrmMMA_OS::BtnRetConfirmarClick},
            {BtnEntregarSemCons, &TFrmMMA_OS::BtnEntregarSemConsClick},
            {BtnEntregarPronto, &TFrmMMA_OS::BtnEntregarProntoClick}, {BtnExportar, &TFrmMMA_OS::BtnExportarClick},
            {BtnCalcular, &TFrmMMA_OS::BtnCalcularClick},
            {BtnItensAnteriores, &TFrmMMA_OS::BtnItensAnterioresClick},
            {BtnAddEvento, &TFrmMMA_OS::BtnAddEventoClick}, {BtnExcluirEvento, &TFrmMMA_OS::BtnExcluirEventoClick}});
    // A cancelled return wrote nothing, so closing the panel is enough. Botoes has to follow,
    // since MostraPainel enables every button without asking for rights.
    BtnRetCancelar->OnClick = [this](ui::Component&) {
        MostraPainel(PnlRetorno, false);
        Botoes();
    };
    MnRetorno->OnClick = [this](ui::Component&) { MnRetornoClick(); };
    MnCancelar->OnClick = [this](ui::Component&) { MnCancelarClick(); };
    MnAutorizada->OnClick = [this](ui::Component&) { MnAutorizadaClick(true); };
    MnNaoAutorizada->OnClick = [this](ui::Component&) { MnAutorizadaClick(false); };
    CbStatus->OnChange = [this](ui::Component&) { CbStatusChange(); };
    EdtQuant->OnExit = [this](ui::Component&) { RecalculaLinha(); };
    EdtDescItem->OnExit = [this](ui::Component&) { RecalculaLinha(); };
    EdtBusca->OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_RETURN) {
            // The key is consumed so that Enter only runs the search and is not handled further by
            // the input.
            key = 0;
            EdtBuscaEnter();
        }
    };
    PgPrincipal->OnChange = [this](ui::Component&) {
        // This test also ends the handler quietly when the refusal below switches back to
        // TabConsulta and the change event is raised again.
        if (PgPrincipal->ActivePage() != TabManutencao) return;
        // The second page needs an order: the list's current one or one just being inserted.
        // AbriuOrdem sets inserindo_ before it changes the page for this reason.
        if (!Atual() && !inserindo_) {
            ui::ShowMessage(kSemOS);
            PgPrincipal->SetActivePage(TabConsulta);
            return;
        }
        PgManutencao->SetActivePage(TabOS);
    };
    PgManutencao->OnChange = [this](ui::Component&) {
        auto* p = PgManutencao->ActivePage();
        // Coming to the items page drops a half-typed line, so inputs belonging to a previously
        // shown order are not added to this one.
        if (p == TabItens) ResetaLinha();
        if (p == TabHistorico) {
            EdtDataEvento->SetDate(sys::Date());
            EdtEvento->SetText("");
        }
        if (p == TabFechamento) {
            // The status is taken from the combo box, so one chosen but not yet saved already
            // counts. The buttons are set only on entering this page: "PRONTO" enables the first,
            // "NÃO AUT." the second, and any other status neither.
            const auto st = Trim(CbStatus->Text());
            BtnEntregarPronto->SetEnabled(st == "PRONTO");
            BtnEntregarSemCons->SetEnabled(st == "NÃO AUT.");
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    FechaAoSair(*this, tr_, {&lista_}, [this] { FechaItens(); });
    Criado();
}

// Takes the window apart from the events inwards. The page handlers go first, then the link whose
// callback calls MostraAtual, then the grid and the data source, and only then is the list closed
// and its transaction ended. Closing the list earlier could raise a record event that reads orders
// into controls being destroyed.
TFrmMMA_OS::~TFrmMMA_OS() {
    // The pages are taken down with their controls: nothing may follow them then.
    PgPrincipal->OnChange = {};
    PgManutencao->OnChange = {};
    seguidor_.reset();
    DBGridOS->SetDataSource(nullptr);
    dsLista_->SetDataSet(nullptr);
    lista_.Close();
    if (tr_.InTransaction()) tr_.Commit();
}

// Fits the pages to the local switches. It only hides and relabels, and ctx_ is set once at
// construction, so running it at each show gives the same result.
void TFrmMMA_OS::AjustaModo() {
    const auto& m = ctx_.modo;
    PnlLegenda2->SetVisible(!m.lavanderia);
    // Outside laundry mode the vehicle box is shown, and the appliance box as well when conserto
    // is on. In laundry mode both are hidden.
    GrpAparelho->SetVisible(!m.lavanderia && m.conserto);
    GrpVeiculo->SetVisible(!m.lavanderia);
    if (!m.baixaEstoque) {
        BtnEntregarPronto->Hide();
        BtnEntregarSemCons->Hide();
        LblDefeito->SetCaption("Serviço Realizado");
    }
    BtnExportar->Show();
    if (m.lavanderia) {
        TabDefeito->SetTabVisible(false);
        EdtCodRetorno->Hide();
        LblCodRetorno->Hide();
        RgRetorno->Hide();
        MnRetorno->SetVisible(false);
        LblDataOrcamento->SetCaption("Previsão de entrega :");
        BtnConfig->Hide();
        BtnEntregarSemCons->Hide();
    }
}

void TFrmMMA_OS::FormShow() {
    // The order matters. The search column is chosen and the edit flags are cleared before
    // Recarrega, because the list query needs the first and MostraAtual returns at once while
    // editando_ is set. Botoes comes before the test of the right, so that the buttons disabled at
    // the end stay disabled.
    AjustaModo();
    TituloClicado(0);
    inserindo_ = editando_ = false;
    if (!tr_.InTransaction()) tr_.StartTransaction();
    PgPrincipal->SetActivePage(TabConsulta);
    EdtBusca->SetText("");
    Recarrega();
    HabilitaCampos(false);
    Botoes();
    if (!common::Acesso(kAcessoOS, "I")) {
        ui::MessageBox(common::kSemPermissao, "Aviso", ui::MB_ICONINFORMATION);
        for (auto* b : {BtnNovo, BtnEditar, BtnExcluir, BtnImprimir, BtnConfig}) b->SetEnabled(false);
    }
}

void TFrmMMA_OS::TituloClicado(int coluna) {
    // An empty answer from EscolheTitulo keeps the previous search column, so colunaBusca_ always
    // names the last column accepted.
    if (auto campo = common::EscolheTitulo(*DBGridOS, coluna); !campo.empty()) colunaBusca_ = campo;
}

// Reads the list again with the present search. The old transaction is ended and a new one begun
// so that the list sees what was committed since, including the service's own writes. A refused
// search value, such as a bad date, closes the list and shows the message; Atual() then gives 0
// and MostraAtual empties the order page.
void TFrmMMA_OS::Recarrega() {
    try {
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        os_.Lista(lista_, colunaBusca_, EdtBusca->Text());
    } catch (const std::exception& e) {
        lista_.Close();
        Mostra(e);
    }
    MostraAtual();
}

void TFrmMMA_OS::EdtBuscaEnter() { Recarrega(); }

// Gives the number of the list's current order, or 0 when the list is closed or empty. Callers
// test for 0 before acting. During an edit the order being changed is atual_.cod, which does not
// follow the cursor.
int TFrmMMA_OS::Atual() const {
    if (!lista_.Active() || lista_.IsEmpty()) return 0;
    return lista_.FieldByName("COD").AsInteger();
}

void TFrmMMA_OS::Posiciona(int cod) {
    if (lista_.Active()) lista_.Locate("COD", cod);
    MostraAtual();
}

// Loads the list's current order into atual_ and every input, then its lines and history. During
// an edit it does nothing, so a record event cannot overwrite what was typed; code that wants the
// stored values back must therefore call SaiDaEdicao first. With no current order, or one that
// cannot be read, the page is shown empty.
void TFrmMMA_OS::MostraAtual() {
    if (editando_) return;
    const int cod = Atual();
    atual_ = OrdemMMA{};
    if (cod) {
        try {
            atual_ = os_.Le(cod);
        } catch (const std::exception&) {
            atual_ = OrdemMMA{};
        }
    }
    const auto& o = atual_;
    // Keeps CbStatusChange from treating the refilling of the combo box as a choice by the user,
    // which could ask for a name or add a history line.
    mudandoStatus_ = true;
    CbStatus->Items().Clear();
    auto lista = StatusDaLista(ctx_.modo);
    // A stored status outside the list for this mode is added at the end. An order in "PRONTO
    // FINALIZAR", opened where orders move stock, still shows its status, and LeCampos reads the
    // same one back instead of an empty text.
    if (!o.status.empty() && std::find(lista.begin(), lista.end(), o.status) == lista.end()) lista.push_back(o.status);
    for (const auto& s : lista) CbStatus->Items().Add(s);
    const auto it = std::find(lista.begin(), lista.end(), o.status);
    // The search cannot fail for a status that is not empty, because the line above added it if it
    // was missing. An empty status selects nothing.
    CbStatus->SetItemIndex(o.status.empty() ? -1 : static_cast<int>(it - lista.begin()));
    mudandoStatus_ = false;
    EdtCodigo->SetText(o.cod ? std::to_string(o.cod) : "");
    // Code and name are set together through the field object, without a lookup, so the order
    // shows the customer name stored with it.
    cliente_->Define(o.codCli ? std::to_string(o.codCli) : "", o.cliente);
    EdtTelefone->SetText(o.telefone);
    EdtCodResp->SetText(o.codCai ? std::to_string(o.codCai) : "");
    EdtNomeResp->SetText(o.vendedor);
    EdtDataOrcamento->SetText(Data(o.dataOrcamento));
    EdtDataEntrega->SetText(Data(o.dataFechamento));
    RgRetorno->SetItemIndex(o.retorno == "S" ? 0 : 1);
    EdtCodRetorno->SetText(o.codRetorno ? std::to_string(o.codRetorno) : "");
    Descricao(*this, [&o](auto& c, std::string OrdemMMA::*campo) { c.SetText(o.*campo); });
    EdtTotalProd->SetValue(o.totalProd.ToDouble());
    EdtDescontoOS->SetValue(o.desconto.ToDouble());
    EdtSubTotal->SetValue(o.subTotal.ToDouble());
    EdtTotalServ->SetValue(o.totalServicos.ToDouble());
    CarregaDetalhes();
}

void TFrmMMA_OS::CarregaDetalhes() {
    try {
        // Order 0 closes the lines and the history, so those of the previous order do not remain
        // on the screen.
        if (atual_.cod)
            BuscaItens();
        else
            FechaItens();
    } catch (const std::exception& e) {
        Mostra(e);
    }
}

// Opens or locks the inputs that belong to the order's header. The responsible seller, the
// delivery date and the number of the returned order stay read-only in either state. The inputs
// for lines and events are not touched, as these are written at once and have their own rules in
// the service.
void TFrmMMA_OS::HabilitaCampos(bool on) {
    for (auto* e : {EdtCodCli, EdtTelefone, EdtApModelo, EdtApMarca, EdtApSerie, EdtCarModelo, EdtCarMarca, EdtCarPlaca,
                    EdtCarAno})
        e->SetReadOnly(!on);
    cliente_->SomenteLeitura(!on);
    EdtDataOrcamento->SetReadOnly(!on);
    MemoDefeito->SetReadOnly(!on);
    MemoObs->SetReadOnly(!on);
    EdtDescontoOS->SetReadOnly(!on);
    CbStatus->SetEnabled(on);
    RgRetorno->SetEnabled(on);
}

// Shows the buttons for the present state and sets them by the user's rights. Right "I" governs
// Editar and Excluir here as well; their clicks then ask for more, "A" in the service for editing
// and "E" for deletion. Call it after every change of editando_ or inserindo_ and after a panel
// closes.
void TFrmMMA_OS::Botoes() {
    const bool edicao = editando_ || inserindo_;
    for (auto* b : {BtnNovo, BtnEditar, BtnExcluir}) b->SetVisible(!edicao);
    for (auto* b : {BtnSalvar, BtnCancelar}) b->SetVisible(edicao);
    const bool pode = common::Acesso(kAcessoOS, "I");
    for (auto* b : {BtnNovo, BtnEditar, BtnExcluir}) b->SetEnabled(pode);
    for (auto* b : {BtnSalvar, BtnCancelar}) b->SetEnabled(true);
}

// Makes a panel behave like a dialog: while it is open the pages and the buttons above them are
// disabled. Closing it enables all of them regardless of rights, so Botoes has to run afterwards.
void TFrmMMA_OS::MostraPainel(ui::Panel* p, bool on) {
    p->SetVisible(on);
    PgPrincipal->SetEnabled(!on);
    for (auto* b : {BtnNovo, BtnEditar, BtnExcluir, BtnSalvar, BtnCancelar, BtnImprimir, BtnConfig}) b->SetEnabled(!on);
}

void TFrmMMA_OS::Mostra(const std::exception& e) {
    // The missing right is recognised by its text, so it gets the program's usual message whatever
    // the exception's type.
    if (std::string(e.what()) == common::kSemPermissao) return common::MostraSemPermissao();
    ui::ShowMessage(e.what());
}

bool TFrmMMA_OS::Pergunta(const std::string& titulo, const std::string& prompt, std::string& resposta) {
    return common::InputBoxMascara(titulo, prompt, "", resposta);
}

bool TFrmMMA_OS::PedeSenha(const std::string& cabecalho) {
    // No answer means the box was cancelled and ends quietly; only a wrong password is reported.
    // The heading is passed to the check too, so it should name the action being confirmed.
    const auto resposta = PedeSenhaDeExclusao(cabecalho);
    if (!resposta) return false;
    if (!SenhaExclusaoConfere(db_, ctx_.codEmp, ctx_.codUsu, *resposta, cabecalho)) {
        ui::ShowMessage("Senha inválida!");
        return false;
    }
    return true;
}

// Puts the order in atual_ into edit mode, so that order has to be loaded first. The service
// decides, by right "A" and by status, and its refusal is shown here. Calling it again during an
// edit returns true and leaves the pending history lines as they are.
bool TFrmMMA_OS::EntraEmEdicao() {
    if (editando_) return true;
    try {
        os_.PodeEditar(atual_.cod);
    } catch (const std::exception& e) {
        Mostra(e);
        return false;
    }
    editando_ = true;
    historico_.clear();
    statusAnterior_ = atual_.status;
    HabilitaCampos(true);
    Botoes();
    return true;
}

// Leaves edit mode for a save and for a cancel alike, and drops the pending history lines, so a
// save must have handed them to Grava before. The inputs keep what was typed until MostraAtual
// fills them again.
void TFrmMMA_OS::SaiDaEdicao() {
    editando_ = inserindo_ = false;
    historico_.clear();
    HabilitaCampos(false);
    Botoes();
}

OrdemMMA TFrmMMA_OS::LeCampos() const {
    // Starting from the loaded order carries along the fields that have no input of their own,
    // such as the number, the seller and the entry date; otherwise the save would receive them
    // empty.
    OrdemMMA o = atual_;
    o.status = CbStatus->Text();
    o.codCli = cliente_->Inteiro();
    // Without a customer code the name is dropped too, so an order does not keep the name of a
    // customer it no longer refers to.
    o.cliente = o.codCli ? EdtNomeCli->Text() : "";
    o.telefone = EdtTelefone->Text();
    o.dataOrcamento = Data(EdtDataOrcamento->Text());
    o.retorno = RgRetorno->ItemIndex() == 0 ? "S" : "N";
    Descricao(*this, [&o](auto& c, std::string OrdemMMA::*campo) { o.*campo = c.Text(); });
    o.desconto = Valor(*EdtDescontoOS);
    return o;
}

void TFrmMMA_OS::BtnNovoClick() {
    if (!common::Acesso(kAcessoOS, "I")) return common::MostraSemPermissao();
    // The search is cleared before the order is opened because AbriuOrdem reloads the list with
    // the same search text, and a narrowed list might not contain the new order for Posiciona to
    // find.
    EdtBusca->SetText("");
    Recarrega();
    try {
        // Only a company without orders is asked for its first number. The answer must be above
        // the highest order of the whole table: if that is 500, then 501 is accepted and 500 is
        // refused. A refusal ends here with its message, whereas cancelling the question or
        // leaving it empty goes on with the present numbering.
        if (!os_.EmpresaTemOrdens()) {
            std::string resposta = "1";
            if (Pergunta("Parametrização", "Sua primeira O.S começará em?", resposta)) os_.DefinePrimeiroNumero(resposta);
        }
    } catch (const std::exception& e) {
        return Mostra(e);
    }
    for (auto* c : {abCliente_, abVendedor_}) c->Limpa();
    // Cleared together with the codes, so the telephone of a customer looked up for an earlier
    // order cannot reach this one.
    telefoneAbertura_.clear();
    MostraPainel(PnlAbertura, true);
    if (EdtAbCodCli->CanFocus()) EdtAbCodCli->SetFocus();
}

void TFrmMMA_OS::BtnAbConfirmarClick() {
    if (!abCliente_->Verifica() || !abVendedor_->Verifica()) return;
    AbreDoPainel(PnlAbertura, [this] {
        // A code of 0 stands for nobody, and name and telephone are then sent empty, even if an
        // earlier lookup left a number in telefoneAbertura_.
        return os_.Abre({abCliente_->Inteiro(), abCliente_->Inteiro() ? EdtAbNomeCli->Text() : "",
                         abCliente_->Inteiro() ? telefoneAbertura_ : ""},
                        {abVendedor_->Inteiro(), abVendedor_->Inteiro() ? EdtAbNomeVend->Text() : "", {}});
    });
}

// The opening or return panel closes whether the order opened or not.
void TFrmMMA_OS::AbreDoPainel(ui::Panel* painel, const std::function<int()>& abre) {
    int cod = 0;
    try {
        cod = abre();
    } catch (const std::exception& e) {
        MostraPainel(painel, false);
        // Needed here because closing the panel enabled every button. On success AbriuOrdem does
        // the same.
        Botoes();
        return Mostra(e);
    }
    MostraPainel(painel, false);
    AbriuOrdem(cod);
}

// A new or return order just inserted: shown and put in edit as being
// inserted; dropped again when it may not be edited.
void TFrmMMA_OS::AbriuOrdem(int cod) {
    Recarrega();
    // Moving the list to the new order loads it into atual_, which EntraEmEdicao then checks and
    // opens. Without this step the edit would start on whichever order the reload left current.
    Posiciona(cod);
    novaOrdem_ = cod;
    if (!EntraEmEdicao()) {
        os_.DescartaNova(cod);
        Recarrega();
        return Botoes();
    }
    // Set only once the edit has begun, and before the page changes. From here on Cancelar means
    // dropping the order and not just the changes to it.
    inserindo_ = true;
    Botoes();
    PgPrincipal->SetActivePage(TabManutencao);
    PgManutencao->SetActivePage(TabOS);
}

void TFrmMMA_OS::BtnAbCancelarClick() {
    MostraPainel(PnlAbertura, false);
    Botoes();
}

void TFrmMMA_OS::MnRetornoClick() {
    if (!Atual() || Trim(lista_.FieldByName("STATUS").AsString()) != "ENTREGUE PRONTO") return;
    retVendedor_->Limpa();
    MostraPainel(PnlRetorno, true);
    if (EdtRetCodVend->CanFocus()) EdtRetCodVend->SetFocus();
}

void TFrmMMA_OS::BtnRetConfirmarClick() {
    if (!retVendedor_->Verifica()) return;
    AbreDoPainel(PnlRetorno, [this] {
        // The original order is read from the list at the moment of confirming. The pages are
        // disabled while the panel is open, so the user cannot have moved to another row since the
        // menu was used.
        return os_.AbreRetorno(Atual(),
                               {retVendedor_->Inteiro(), retVendedor_->Inteiro() ? EdtRetNomeVend->Text() : "", {}});
    });
}

void TFrmMMA_OS::BtnEditarClick() {
    if (!Atual()) return ui::ShowMessage(kSemOS);
    // An order in "ENTREGUE PRONTO", or a user without right "A", stops here with the service's
    // message, and the page does not change.
    if (!EntraEmEdicao()) return;
    PgPrincipal->SetActivePage(TabManutencao);
}

bool TFrmMMA_OS::GravaCabecalho() {
    try {
        // Fields and pending history lines go in one transaction, so a failure stores neither. The
        // window then stays in edit mode with everything as typed, and the user can correct it and
        // save again.
        os_.Grava(LeCampos(), historico_);
    } catch (const std::exception& e) {
        Mostra(e);
        return false;
    }
    return true;
}

void TFrmMMA_OS::BtnSalvarClick() {
    if (!editando_) return;
    // The number is copied first because Recarrega makes MostraAtual load another row into atual_.
    // SaiDaEdicao has to come before both, or the page would not be filled with the saved values.
    const int cod = atual_.cod;
    if (!GravaCabecalho()) return;
    SaiDaEdicao();
    Recarrega();
    Posiciona(cod);
}

void TFrmMMA_OS::BtnCancelarClick() {
    // Remembered before SaiDaEdicao clears the flag. After a save inserindo_ is false, so
    // cancelling a later edit of the same order no longer drops it.
    const bool novo = inserindo_;
    SaiDaEdicao();
    if (novo && novaOrdem_) {
        try {
            // The service drops the order only while it has no lines, history or receivables.
            // Items are written as soon as they are added, so a new order with one item remains in
            // the list after a cancel.
            os_.DescartaNova(novaOrdem_);
        } catch (const std::exception& e) {
            Mostra(e);
        }
    }
    novaOrdem_ = 0;
    PgPrincipal->SetActivePage(TabConsulta);
    Recarrega();
}

void TFrmMMA_OS::BtnExcluirClick() {
    if (!common::Acesso(kAcessoOS, "E")) return common::MostraSemPermissao();
    const int cod = Atual();
    if (!cod) return ui::ShowMessage(kSemOS);
    // The password comes last, after the right and the current row have been checked, and its
    // heading names the order: "Excluir OS 152" for order 152.
    if (!PedeSenha("Excluir OS " + std::to_string(cod))) return;
    try {
        ExcluiCabecalho();
    } catch (const std::exception& e) {
        return Mostra(e);
    }
    EdtBusca->SetText("");
    Recarrega();
    ui::ShowMessage("Ordem de serviço excluída com sucesso!");
}

void TFrmMMA_OS::CbStatusChange() {
    // Only a choice made by the user during an edit counts, not the filling done by MostraAtual.
    if (!editando_ || mudandoStatus_) return;
    const std::string novo = CbStatus->Text();
    std::string nome;
    if (const auto p = PerguntaDoStatus(novo)) {
        if (!Pergunta(p->titulo, p->prompt, nome) || Trim(nome).empty()) {
            // The whole pending edit goes, as a cancelled edit does.
            SaiDaEdicao();
            return MostraAtual();
        }
    }
    // Choosing "ORÇAMENTO" puts today's date in the input. It can still be changed and is stored
    // only with the save.
    if (Trim(novo) == "ORÇAMENTO") EdtDataOrcamento->SetText(sys::DateToStr(sys::Date()));
    const auto h = HistoricoDoStatus(novo, nome);
    // The line waits for the save, and a cancel drops it. Changing the status several times before
    // saving keeps one line for each choice that has a history text, not just the last.
    if (!h.empty()) historico_.push_back(h);
}

void TFrmMMA_OS::MnCancelarClick() {
    const int cod = Atual();
    // The status is tested again because the menu entry was enabled for the row that was current
    // when the menu opened.
    if (!cod || Trim(lista_.FieldByName("STATUS").AsString()) != "ABERTA") return;
    std::string motivo;
    if (!Pergunta("Cancelamento de OS", "Motivo de cancelamento :", motivo) || Trim(motivo).empty()) return;
    try {
        // The reason becomes the history line, in the same transaction as the new status, so an
        // order is not cancelled without its reason being recorded. This works outside edit mode
        // and needs no save.
        os_.MudaStatus(cod, "CANCELADA", motivo);
    } catch (const std::exception& e) {
        return Mostra(e);
    }
    Recarrega();
}

void TFrmMMA_OS::MnAutorizadaClick(bool autorizada) {
    const int cod = Atual();
    if (!cod || Trim(lista_.FieldByName("STATUS").AsString()) != "ORÇAMENTO") return;
    std::string nome;
    if (!Pergunta(autorizada ? "Autorização de conserto" : "Reheição de conserto",
                  autorizada ? "Autorizado por :" : "Rejeitado por :", nome) ||
        Trim(nome).empty())
        return;
    try {
        // The texts must match the statuses exactly, accent and full stop included: the Fechamento
        // page, for one, compares with "NÃO AUT." to enable the delivery without repair.
        os_.MudaStatus(cod, autorizada ? "AUTORIZADO" : "NÃO AUT.",
                       (autorizada ? "Autorizado por: " : "Rejeitado por: ") + nome);
    } catch (const std::exception& e) {
        return Mostra(e);
    }
    Recarrega();
}

void TFrmMMA_OS::BtnEntregarSemConsClick() {
    const int cod = atual_.cod;
    if (!cod) return;
    try {
        if (editando_) {
            // An edit under way is saved first, so the typed fields and pending history lines are
            // not lost when the list is reloaded. These are two separate writes: if the delivery
            // is then refused, the save stands and the window has already left edit mode.
            os_.Grava(LeCampos(), historico_);
            SaiDaEdicao();
        }
        os_.EntregaSemConserto(cod);
    } catch (const std::exception& e) {
        return Mostra(e);
    }
    PgPrincipal->SetActivePage(TabConsulta);
    Recarrega();
}

// Puts the item inputs back to an empty line of quantity 1, without discount and charged, the same
// starting values a product lookup sets.
void TFrmMMA_OS::ResetaLinha() {
    produto_->Limpa();
    EdtUnid->SetText("");
    EdtValorUnid->SetValue(0);
    EdtQuant->SetValue(1);
    EdtDescItem->SetValue(0);
    ChkCobrar->SetChecked(true);
    EdtTotalLinha->SetValue(0);
}

void TFrmMMA_OS::RecalculaLinha() {
    // Quantity 2.5 at 10.00 with a discount of 5.00 gives 20.00. The result is only shown;
    // AdicionaItem receives the three values and not this total.
    EdtTotalLinha->SetValue(TotalDaLinhaOS(Valor(*EdtQuant), Valor(*EdtValorUnid), Valor(*EdtDescItem)).ToDouble());
}

void TFrmMMA_OS::EdtCodProExit() { produto_->Verifica(); }

namespace {
// The totals shown from the order as stored, the discount as typed.
void MostraTotais(TFrmMMA_OS& f, const OrdemMMA& o) {
    f.EdtTotalProd->SetValue(o.totalProd.ToDouble());
    f.EdtTotalServ->SetValue(o.totalServicos.ToDouble());
    // The discount comes from the input because it may not have been saved yet: products 100.00
    // and services 50.00 with 20.00 typed show a subtotal of 130.00.
    Currency s = o.totalProd;
    s += o.totalServicos;
    s -= Valor(*f.EdtDescontoOS);
    f.EdtSubTotal->SetValue(s.ToDouble());
}
}  // namespace

void TFrmMMA_OS::BtnAdicionarItemClick() {
    RecalculaLinha();
    const int cod = atual_.cod;
    // A line needs an order, a product code, a description and a unit; if one is missing the click
    // does nothing and the inputs stay as they are.
    if (!cod || produto_->Texto().empty() || Trim(EdtDescricao->Text()).empty() || Trim(EdtUnid->Text()).empty()) return;
    // The values fill ItemOS by position, with the quantity before the unit price. Three
    // neighbouring members are Currency, so a swapped pair would still compile and store a wrong
    // line.
    ItemOS i{produto_->Inteiro(), Trim(EdtDescricao->Text()), Trim(EdtUnid->Text()), Valor(*EdtQuant),
             Valor(*EdtValorUnid), Valor(*EdtDescItem), ChkCobrar->Checked()};
    try {
        os_.AdicionaItem(cod, i);
    } catch (const ErroOS& e) {
        // ErroOS has to be caught before its base std::exception. A refusal carries a text meant
        // for the user and is shown as it is; other errors get the general sentence in front.
        return Mostra(e);
    } catch (const std::exception& e) {
        return ui::ShowMessage(std::string("Erro ao inserir item!\r") + e.what());
    }
    ItensMudaram(cod);
}

// A line added or deleted: the lines read again, the inputs cleared and the
// order's totals as the service left them.
void TFrmMMA_OS::ItensMudaram(int cod) {
    CarregaDetalhes();
    ResetaLinha();
    // Only the two totals are taken from the stored order. MostraAtual would return at once during
    // an edit, and copying the whole order would change the base LeCampos starts from, so the rest
    // of atual_ and the typed inputs are left alone.
    const auto o = os_.Le(cod);
    atual_.totalProd = o.totalProd;
    atual_.totalServicos = o.totalServicos;
    MostraTotais(*this, atual_);
}

void TFrmMMA_OS::BtnExcluirItemClick() {
    const int cod = atual_.cod;
    if (!cod || !Itens().Active() || Itens().IsEmpty()) return;
    try {
        // The line is identified by its own COD, read from the lines' current row, together with
        // the order it belongs to, which the service needs for the editing rule and the new
        // totals.
        os_.ExcluiItem(cod, Itens().FieldByName("COD").AsInteger());
    } catch (const ErroOS& e) {
        return Mostra(e);
    } catch (const std::exception&) {
        return ui::ShowMessage("Erro ao excluir item!");
    }
    ItensMudaram(cod);
}

void TFrmMMA_OS::BtnCalcularClick() {
    if (!atual_.cod) return;
    try {
        const auto t = os_.RecalculaTotais(atual_.cod);
        // The new totals are kept in atual_ as well as shown, because LeCampos starts from atual_
        // and a later save would otherwise send the old ones.
        atual_.totalProd = t.produtos;
        atual_.totalServicos = t.servicos;
    } catch (const std::exception& e) {
        return Mostra(e);
    }
    MostraTotais(*this, atual_);
}

void TFrmMMA_OS::BtnItensAnterioresClick() {
    // The test uses the order as loaded, not the radio group, so a return marked on the page but
    // not saved does not count. Without the number of the earlier order there is nothing to show.
    if (atual_.retorno != "S" || !atual_.codRetorno) return ui::ShowMessage("OS não  possue um código de retorno!");
    // The viewer lives on the stack and is shown modally, so its transaction is ended when this
    // method returns. It borrows os_ and db_, which outlive it.
    TfrmMMA_ITENS f(this, db_, os_, atual_.codRetorno);
    f.ShowModal();
}

void TFrmMMA_OS::BtnAddEventoClick() {
    if (!atual_.cod || Trim(EdtEvento->Text()).empty()) return;
    try {
        // The event is stored at once and is not one of the pending lines in historico_, so
        // cancelling an edit does not take it back.
        os_.AdicionaHistorico(atual_.cod, EdtDataEvento->Date(), EdtEvento->Text());
    } catch (const ErroOS& e) {
        return Mostra(e);
    } catch (const std::exception&) {
        return ui::ShowMessage("Erro ao adicionar evento!");
    }
    EdtDataEvento->SetDate(sys::Date());
    EdtEvento->SetText("");
    CarregaDetalhes();
}

void TFrmMMA_OS::BtnExcluirEventoClick() {
    if (!Historico().Active() || Historico().IsEmpty()) return;
    // The line's number is read before the password box opens, so the line deleted is the one that
    // was selected when the button was clicked.
    const int linha = Historico().FieldByName("COD").AsInteger();
    if (!PedeSenha("Excluir Histórico")) return;
    try {
        os_.ExcluiHistorico(linha);
    } catch (const ErroOS& e) {
        return Mostra(e);
    } catch (const std::exception&) {
        return ui::ShowMessage("Erro ao deletar evento!");
    }
    CarregaDetalhes();
}

}  // namespace backoffice::sales
