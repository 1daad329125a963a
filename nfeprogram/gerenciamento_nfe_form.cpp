/*
 * Builds the NF-e manager window and joins its buttons to the note, letter and tax-service
 * functions. BtnOkClick reads the list by number or by period; each row read fills a dataset
 * record and a notas_ entry together, so the cursor's record number finds the full note in
 * NotaAtual. Carrega then has AbreCartasNota load that note's letters into cartas_ and QCartas,
 * which are paired the same way. Actions copy the code or row number they need, run, and then
 * reload the list and put the cursor back. While carregando_ is set, cursor events from the
 * datasets are ignored.
 */
#include "nfeprogram/gerenciamento_nfe_form.h"

#include "nfeprogram/acoes_nfe.h"
#include "nfeprogram/carta_correcao.h"
#include "nfeprogram/carta_correcao_form.h"
#include "nfeprogram/cons_vendas_cf_form.h"
#include "nfeprogram/forms.h"
#include "nfeprogram/ger_onvio_form.h"
#include "nfeprogram/itens_venda_nfe_form.h"
#include "nfeprogram/limpa_nfe.h"
#include "nfeprogram/nfe_config.h"
#include "nfeprogram/nota_fiscal_form.h"
#include "nfeprogram/sefaz_nfe.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/input_mascara.h>
#include <common/senhas_tecnico.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/clipboard.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace nfeprogram {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace pdb = platform::db;
namespace util = platform::util;

// Follows a list's cursor (the grids' own scans are not reported).
class TFrmGerenciamentoNFe::Segue : public ui::DataLink {
public:
    explicit Segue(std::function<void()> f) : f_(std::move(f)) {}
    // A changed dataset and a moved cursor run the same callback, and neither says which of them
    // happened. The callback therefore has to work out the current row itself.
    void DataChanged() override { f_(); }
    void RecordMoved() override { f_(); }

private:
    std::function<void()> f_;
};

namespace {

constexpr ui::TColor kVerde = ui::RGB(0, 128, 0);
constexpr ui::TColor kVermelho = ui::RGB(200, 0, 0);

// A date of 0 or less stands for "no date" and gives "", so an unset value is not shown as a real
// day.
std::string Data(sys::TDateTime d) { return d > 0 ? sys::FormatDateTime("dd/mm/yyyy", d) : std::string(); }

}  // namespace

// Controls, datasets and columns are created first and the handlers are attached after them, so no
// handler can run against a pointer that is not set yet. No notes are read here; that waits for
// the timer started by FormShow.
TFrmGerenciamentoNFe::TFrmGerenciamentoNFe(ui::Component* owner, TDM& dm) : TForm(owner), dm_(dm) {
    SetName("FrmGerenciamentoNFe");
    SetCaption("Gerenciamento NFe");
    SetClientSize(1180, 660);
    SetWindowState(ui::WindowState::Maximized);
    SetKeyPreview(true);

    // The image list `Imagens`, in index order.
    Imagens.AddBadge(ui::RGB(200, 0, 0), ui::clWhite, "X");       // 0 cancelled
    // The order of these calls gives each badge its index, and IconesEstadoNFe, IconeCartaCorrecao
    // and LegendaNFe return those indexes as ImagemNFe values. Moving or inserting a badge without
    // changing the enum would draw wrong icons in both grids and in the legend.
    Imagens.AddBadge(ui::RGB(0, 140, 0), ui::clWhite, "✓");       // 1 sent
    Imagens.AddBadge(ui::RGB(0, 90, 200), ui::clWhite, "@");      // 2 e-mailed
    Imagens.AddBadge(ui::RGB(130, 130, 130), ui::clWhite, "N");   // 3 not sent
    Imagens.AddBadge(ui::RGB(130, 60, 170), ui::clWhite, "C");    // 4 correction
    Imagens.AddBadge(ui::RGB(240, 150, 0), ui::clBlack, "!");     // 5 problems
    Imagens.AddBadge(ui::RGB(0, 150, 150), ui::clWhite, "D");     // 6 DEPEC
    Imagens.AddBadge(ui::RGB(40, 40, 40), ui::clWhite, "I");      // 7 voided

    auto* topo = common::Cria<ui::Panel>(this, this, "Panel1", 0, 0, 1180, 64);
    topo->SetAlign(ui::Align::Top);
    auto* periodo = common::Cria<ui::GroupBox>(this, topo, "GroupBox1", 8, 4, 250, 52);
    periodo->SetCaption("Período ");
    EdtDataIni = common::Cria<common::TMaskEdit>(this, periodo, "EdtDataIni", 8, 20, 100);
    EdtDataIni->SetEditMask("99/99/9999");
    common::CriaRotulo(this, periodo, "A", 116, 23, 12);
    EdtDataFin = common::Cria<common::TMaskEdit>(this, periodo, "EdtDataFin", 134, 20, 100);
    EdtDataFin->SetEditMask("99/99/9999");
    auto* status = common::Cria<ui::GroupBox>(this, topo, "GroupBox2", 266, 4, 160, 52);
    status->SetCaption("Status ");
    Combo = common::Cria<common::TComboBox>(this, status, "Combo", 8, 20, 144);
    for (const char* s : {"Todas", "Canceladas", "Não Enviadas"}) Combo->Items().Add(s);
    Combo->SetItemIndex(0);
    auto* numero = common::Cria<ui::GroupBox>(this, topo, "GroupBox3", 434, 4, 150, 52);
    numero->SetCaption("Número da Nota ");
    edtNota = common::Cria<common::TEdit>(this, numero, "edtNota", 8, 20, 134);
    common::SoDigitos(*edtNota);
    btnOK = common::Cria<ui::Button>(this, topo, "btnOK", 596, 22, 80, 28);
    btnOK->SetCaption("OK");
    btnSair = common::Cria<ui::Button>(this, topo, "btnSair", 684, 22, 80, 28);
    btnSair->SetCaption("Sair");

    pStatus = common::Cria<ui::Panel>(this, this, "pStatus", 0, 636, 1180, 24);
    pStatus->SetAlign(ui::Align::Bottom);

    auto* esquerda = common::Cria<ui::Panel>(this, this, "Panel2", 0, 64, 190, 572);
    esquerda->SetAlign(ui::Align::Left);
    int y = 4;
    // Places a button and moves y down by 32 for the next: the first sits at 4, the second at 36.
    // The order of the calls is thus the order on screen, and after the ten note buttons y is 324,
    // from where the separator and the rest continue.
    auto botao = [&](const char* nome, const char* texto) {
        auto* b = common::Cria<ui::SpeedButton>(this, esquerda, nome, 4, y, 182, 30);
        b->SetCaption(texto);
        y += 32;
        return b;
    };
    AdvGlowButton9 = botao("AdvGlowButton9", "Emitir NFe");
    AdvGlowButton14 = botao("AdvGlowButton14", "Copiar NFCe Espelho");
    AdvGlowButton13 = botao("AdvGlowButton13", "Alterar NF-e");
    BtnEnviar = botao("BtnEnviar", "Validar e Enviar");
    BtnInutilizar = botao("BtnInutilizar", "Inutilizar NF-e");
    BtnCancelamento = botao("BtnCancelamento", "Cancelar NF-e");
    AdvGlowButton11 = botao("AdvGlowButton11", "Carta de correção");
    BtnConsultaNFe = botao("BtnConsultaNFe", "Consulta NF-e");
    BtnImprimir = botao("BtnImprimir", "Imprimir DANFE");
    BtnEnviarEmail = botao("BtnEnviarEmail", "Enviar por e-mail");
    auto* separador = common::Cria<ui::Panel>(this, esquerda, "Separador", 4, y + 2, 182, 2);
    (void)separador;
    y += 8;
    BtnConsultarServico = botao("BtnConsultarServico", "Consulta Serviço da NF-e");
    AdvGlowButton10 = botao("AdvGlowButton10", "Gerenciador Contábil");
    // The height is 20 for the caption, 18 for each of the eight legend rows and 4 below them, 168
    // in all. A ninth legend entry needs the 8 changed here as well.
    Legenda = common::Cria<ui::GroupBox>(this, esquerda, "Legenda", 4, y + 4, 182, 20 + 18 * 8 + 4);
    Legenda->SetCaption("Legenda");
    int ly = 20;
    for (const auto& l : LegendaNFe()) {
        auto* img = common::Cria<ui::ImageListPicture>(this, Legenda, "ImgLegenda" + std::to_string(l.imagem), 8, ly,
                                                       16, 16);
        img->SetPicture(&Imagens, l.imagem);
        common::CriaRotulo(this, Legenda, l.legenda, 30, ly, 148);
        ly += 18;
    }

    paginas = common::Cria<ui::PageControl>(this, this, "paginas", 190, 64, 990, 572);
    paginas->SetAlign(ui::Align::Client);
    gridnotas = new ui::TabSheet(*paginas);
    gridnotas->SetName("gridnotas");
    gridnotas->SetCaption("gridnotas");
    carta = new ui::TabSheet(*paginas);
    carta->SetName("carta");
    carta->SetCaption("carta");
    // With the tabs hidden the user cannot change page directly; code does it through
    // SetActivePageIndex, with 0 for the list and 1 for the letters.
    paginas->SetShowTabs(false);

    // The list.
    QConsNfe.AddFieldDef("COD_NF", pdb::DataType::Integer);
    // The order of these definitions is a contract with BtnOkClick, which fills a record by
    // position and not by field name. A field added, removed or moved here needs the same change
    // in the row built there.
    QConsNfe.AddFieldDef("NUMERO_NOTA_NF", pdb::DataType::Integer);
    QConsNfe.AddFieldDef("DATA_EMISSAO_NF", pdb::DataType::Date);
    QConsNfe.AddFieldDef("VALOR_TOTAL_NF", pdb::DataType::Currency);
    QConsNfe.AddFieldDef("CALC_DESTINATARIO", pdb::DataType::String, 100);
    // Holds no value: BtnOkClick stores null in it. The field exists so that the grid has a column
    // in which OnCellPictures can draw the state icons.
    QConsNfe.AddFieldDef("STATUS_GERAL", pdb::DataType::String, 1);
    QConsNfe.AddFieldDef("CALC_TRANSMITIDO", pdb::DataType::String, 20);
    QConsNfe.AddFieldDef("CALC_EMAIL", pdb::DataType::String, 20);
    QConsNfe.AddFieldDef("CALC_CANCELADO", pdb::DataType::String, 20);
    QConsNfe.AddFieldDef("CALC_INUTILIZADO", pdb::DataType::String, 20);
    QConsNfe.AddFieldDef("CHAVE_ACESSO_NFE", pdb::DataType::String, 44);
    dsNotas_ = new ui::DataSource(this);
    dsNotas_->SetDataSet(&QConsNfe);
    DBGrid1 = common::Cria<ui::DBGrid>(this, gridnotas, "DBGrid1", 0, 0, 990, 572);
    DBGrid1->SetAlign(ui::Align::Client);
    DBGrid1->AddColumn("COD_NF", "Código", 60);
    DBGrid1->AddColumn("NUMERO_NOTA_NF", "Número ", 70);
    DBGrid1->AddColumn("DATA_EMISSAO_NF", "Emissão ", 80);
    auto& valor = DBGrid1->AddColumn("VALOR_TOTAL_NF", "Valor", 90);
    valor.displayFormat = ",#0.00";
    valor.alignment = ui::Alignment::RightJustify;
    DBGrid1->AddColumn("CALC_DESTINATARIO", "Destinatário/Emitente", 280);
    DBGrid1->AddColumn("STATUS_GERAL", "Status", 100);
    // These four texts are loaded with each row, but their columns start hidden; the visible sign
    // of the state is the row of icons under STATUS_GERAL. The colours in OnCellColor apply to
    // these same columns.
    for (auto [campo, titulo] : {std::pair{"CALC_TRANSMITIDO", "Status Transmitida"}, {"CALC_EMAIL", "Status Email"},
                                 {"CALC_CANCELADO", "Status Cancel"}, {"CALC_INUTILIZADO", "Status Inutilização"}})
        DBGrid1->AddColumn(campo, titulo, 100).visible = false;
    DBGrid1->AddColumn("CHAVE_ACESSO_NFE", "Chave NFe", 300);
    DBGrid1->OnCellColor = [](pdb::DataSet&, const ui::Column& c) {
        ui::DBGrid::CellColor k;
        if (c.fieldName == "CALC_TRANSMITIDO" || c.fieldName == "CALC_EMAIL") k.text = kVerde;
        if (c.fieldName == "CALC_CANCELADO" || c.fieldName == "CALC_INUTILIZADO") k.text = kVermelho;
        return k;
    };
    DBGrid1->SetImages(&Imagens);
    // The icons come from the note's entry in notas_ and not from the dataset. Record numbers
    // start at 1, so record 3 reads notas_[2]; a record number of 0 or one past the vector draws
    // nothing instead of reading outside it.
    DBGrid1->OnCellPictures = [this](pdb::DataSet& ds, const ui::Column& c) {
        std::vector<ui::DBGrid::CellPicture> r;
        const std::size_t i = ds.RecNo();
        if (c.fieldName != "STATUS_GERAL" || i < 1 || i > notas_.size()) return r;
        const auto icones = IconesEstadoNFe(notas_[i - 1].estado);
        // Each slot has a fixed place, 18 pixels apart: slot 1 is drawn at 5, slot 2 at 23 and
        // slot 5 at 77. An empty slot leaves its gap, so the icons of one slot line up down the
        // whole column.
        for (int slot = 1; slot <= kSlotsEstadoNFe; ++slot)
            if (icones[static_cast<std::size_t>(slot - 1)] != kSemImagem)
                r.push_back({icones[static_cast<std::size_t>(slot - 1)], 5 + 18 * (slot - 1), 1});
        return r;
    };
    DBGrid1->SetDataSource(dsNotas_);

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    auto item = [](ui::MenuItem& pai, const char* nome, const char* texto) {
        auto* m = new ui::MenuItem(pai);
        m->SetName(nome);
        m->SetCaption(texto);
        return m;
    };
    Servicosespeciais1 = item(PopupMenu1->Items(), "Servicosespeciais1", "Serviços especias");
    ResetarNFe1 = item(*Servicosespeciais1, "ResetarNFe1", "Resetar NFe");
    D1 = item(PopupMenu1->Items(), "D1", "Nota de Estorno");
    C1 = item(PopupMenu1->Items(), "C1", "Copiar Chave da NF-e");
    item(PopupMenu1->Items(), "N1", "-");
    ItensdaVendaNFCe1 = item(PopupMenu1->Items(), "ItensdaVendaNFCe1", "Itens da Venda/NF-e");
    DBGrid1->SetPopupMenu(PopupMenu1);

    // The letters page.
    auto* cabecalho = common::Cria<ui::Panel>(this, carta, "PanelCarta", 0, 0, 990, 36);
    cabecalho->SetAlign(ui::Align::Top);
    common::CriaRotulo(this, cabecalho, "Número da NF-e", 8, 10, 120);
    LblNumeroNFe = common::CriaRotulo(this, cabecalho, "", 130, 8, 200, 20);
    LblNumeroNFe->SetName("LblNumeroNFe");
    ui::Font negrito;
    negrito.bold = true;
    negrito.size = 11;
    negrito.color = ui::clBlue;
    LblNumeroNFe->SetFont(negrito);
    QCartas.AddFieldDef("COD", pdb::DataType::Integer);
    QCartas.AddFieldDef("SEQ", pdb::DataType::Integer);
    QCartas.AddFieldDef("DATA", pdb::DataType::Date);
    QCartas.AddFieldDef("CORRECAO", pdb::DataType::String, 1000);
    QCartas.AddFieldDef("STATUS", pdb::DataType::String, 1);
    QCartas.AddFieldDef("PROTOCOLO", pdb::DataType::String, 100);
    dsCartas_ = new ui::DataSource(this);
    dsCartas_->SetDataSet(&QCartas);
    auto* rodape = common::Cria<ui::Panel>(this, carta, "PanelBotoesCarta", 0, 528, 990, 44);
    rodape->SetAlign(ui::Align::Bottom);
    DBGrid2 = common::Cria<ui::DBGrid>(this, carta, "DBGrid2", 0, 36, 990, 492);
    DBGrid2->SetAlign(ui::Align::Client);
    DBGrid2->AddColumn("SEQ", " Sequencia ", 70);
    DBGrid2->AddColumn("DATA", " Data ", 80);
    DBGrid2->AddColumn("CORRECAO", " Correção ", 480);
    DBGrid2->AddColumn("STATUS", " Status ", 60);
    DBGrid2->AddColumn("PROTOCOLO", " Protocolo", 160);
    DBGrid2->SetImages(&Imagens);
    // The status is read from cartas_, since AbreCartasNota does not write the STATUS field of
    // QCartas. The same 1-based record number and range check as in the notes grid apply.
    DBGrid2->OnCellPictures = [this](pdb::DataSet& ds, const ui::Column& c) {
        std::vector<ui::DBGrid::CellPicture> r;
        const std::size_t i = ds.RecNo();
        if (c.fieldName != "STATUS" || i < 1 || i > cartas_.size()) return r;
        const int img = IconeCartaCorrecao(cartas_[i - 1].status);
        if (img != kSemImagem) r.push_back({img, 5, 1});
        return r;
    };
    DBGrid2->SetDataSource(dsCartas_);
    int x = 8;
    // Lays the buttons out from left to right: each is 120 wide and x moves on by 126, giving 8,
    // 134, 260 and so on.
    auto botaoCarta = [&](const char* nome, const char* texto) {
        auto* b = common::Cria<ui::Button>(this, rodape, nome, x, 7, 120, 30);
        b->SetCaption(texto);
        x += 126;
        return b;
    };
    NovaCarta = botaoCarta("NovaCarta", "Nova Carta");
    EditarCarta = botaoCarta("EditarCarta", "Editar Carta");
    ExcluirCarta = botaoCarta("ExcluirCarta", "Excluir Carta");
    ImpCarta = botaoCarta("ImpCarta", "Imprimir Carta");
    EnviaCarta = botaoCarta("EnviaCarta", "Envia a Carta");
    AdvGlowButton8 = botaoCarta("AdvGlowButton8", "Fechar");
    // The letter buttons wait for BotoesCartas or AbreCartasNota to turn them on once a note's
    // letters are known. "Fechar" is left out so that the page can be closed in any state.
    for (auto* b : {NovaCarta, EditarCarta, ExcluirCarta, ImpCarta, EnviaCarta}) b->SetEnabled(false);

    inicia = new ui::Timer(this);
    inicia->SetName("inicia");
    inicia->SetInterval(1);
    // Stays off until FormShow turns it on, so the first list is not read while the window is
    // still being built.
    inicia->SetEnabled(false);

    // Moving to another note loads that note's letters. Without the flag the events raised while
    // Carrega fills the list would start the same database read before the list is ready; Carrega
    // makes the one call itself at the end.
    segueNotas_ = std::make_unique<Segue>([this] {
        if (!carregando_) AbreCartasNota();
    });
    segueNotas_->SetSource(dsNotas_);
    // Moving between letters changes no data, just which buttons make sense. The flag keeps the
    // half-filled letter set in AbreCartasNota from setting them.
    segueCartas_ = std::make_unique<Segue>([this] {
        if (!carregando_) BotoesCartas(true);
    });
    segueCartas_->SetSource(dsCartas_);

    OnShow = [this](ui::Component&) { FormShow(); };
    // Esc closes the window (the program goes on); "Sair" ends the program.
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        // Setting key to 0 marks the keystroke as used, so the focused control does not handle Esc
        // as well.
        if (key == ui::VK_ESCAPE) {
            key = 0;
            Close();
        }
    };
    inicia->OnTimer = [this](ui::Component&) { iniciaTimer(); };
    btnOK->OnClick = [this](ui::Component&) { BtnOkClick(); };
    btnSair->OnClick = [this](ui::Component&) { BtnSairClick(); };
    AdvGlowButton9->OnClick = [this](ui::Component&) { AdvGlowButton9Click(); };
    AdvGlowButton13->OnClick = [this](ui::Component&) { AdvGlowButton13Click(); };
    AdvGlowButton14->OnClick = [this](ui::Component&) { AdvGlowButton14Click(); };
    AdvGlowButton10->OnClick = [this](ui::Component&) { AdvGlowButton10Click(); };
    AdvGlowButton11->OnClick = [this](ui::Component&) { AdvGlowButton11Click(); };
    AdvGlowButton8->OnClick = [this](ui::Component&) { AdvGlowButton8Click(); };
    BtnEnviar->OnClick = [this](ui::Component&) { BtnEnviarClick(); };
    BtnConsultarServico->OnClick = [this](ui::Component&) { BtnConsultarServicoClick(); };
    BtnConsultaNFe->OnClick = [this](ui::Component&) { BtnConsultaNFeClick(); };
    BtnImprimir->OnClick = [this](ui::Component&) { BtnImprimirClick(); };
    BtnCancelamento->OnClick = [this](ui::Component&) { BtnCancelamentoClick(); };
    BtnInutilizar->OnClick = [this](ui::Component&) { BtnInutilizarClick(); };
    BtnEnviarEmail->OnClick = [this](ui::Component&) { BtnEnviarEmailClick(); };
    C1->OnClick = [this](ui::Component&) { C1Click(); };
    ItensdaVendaNFCe1->OnClick = [this](ui::Component&) { ItensdaVendaNFCe1Click(); };
    ResetarNFe1->OnClick = [this](ui::Component&) { ResetarNFe1Click(); };
    D1->OnClick = [this](ui::Component&) { D1Click(); };
    // A double click on a row is the same as "Alterar NF-e", with the same refusals.
    DBGrid1->OnDblClick = [this](ui::Component&) { AdvGlowButton13Click(); };
    NovaCarta->OnClick = [this](ui::Component&) { NovaCartaClick(); };
    EditarCarta->OnClick = [this](ui::Component&) { EditarCartaClick(); };
    ExcluirCarta->OnClick = [this](ui::Component&) { ExcluirCartaClick(); };
    EnviaCarta->OnClick = [this](ui::Component&) { EnviaCartaClick(); };
    ImpCarta->OnClick = [this](ui::Component&) { ImpCartaClick(); };

    // FormCreate: the component set up for the current company, page 0.
    ConfiguraNFe(dm_, [](const std::string& t, const std::string& ti, const std::string& i) {
        common::MensagemDialogo(t, ti, i);
    });
    paginas->SetActivePageIndex(0);
    Criado();
}

// The grids and data sources were created with the form as owner and can outlive the datasets and
// image list they point to. Each link is therefore cut here, the two cursor followers first, so
// that undoing the data sources does not call back into a form being destroyed.
TFrmGerenciamentoNFe::~TFrmGerenciamentoNFe() {
    segueNotas_->SetSource(nullptr);
    segueCartas_->SetSource(nullptr);
    dsNotas_->SetDataSet(nullptr);
    dsCartas_->SetDataSet(nullptr);
    DBGrid1->SetImages(nullptr);
    DBGrid2->SetImages(nullptr);
}

void TFrmGerenciamentoNFe::Aviso(const std::string& texto) { common::MensagemDialogo(texto); }

// Both dates become today, so the first list shows today's notes. The list itself is left to the
// timer, which lets the show finish before the database is read.
void TFrmGerenciamentoNFe::FormShow() {
    const std::string hoje = Data(sys::Date());
    EdtDataIni->SetText(hoje);
    EdtDataFin->SetText(hoje);
    if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
    inicia->SetEnabled(true);
}

void TFrmGerenciamentoNFe::iniciaTimer() {
    // Switched off before the read, so the timer fires once per show. It also stays off if
    // BtnOkClick raises an error, which would otherwise come back at each tick.
    inicia->SetEnabled(false);
    BtnOkClick();
}

// Takes over the row source and makes it the content of QConsNfe. The caller must have emptied
// notas_ first, because the source's callback appends to it as rows are read, and old entries
// would shift every record away from its note.
void TFrmGerenciamentoNFe::Carrega(std::unique_ptr<pdb::QuerySource> fonte) {
    carregando_ = true;
    {
        // Read as the grid wants the rows; it is told once the first is in.
        pdb::ControlsDisabled carga(QConsNfe);
        QConsNfe.Fill(std::move(fonte));
        QConsNfe.First();
    }
    carregando_ = false;
    DBGrid1->ApplyColumns();
    // The cursor events were ignored during the load, so the letters of the first note have to be
    // opened explicitly.
    AbreCartasNota();
}

void TFrmGerenciamentoNFe::BtnOkClick() {
    // 1.
    if (util::Trim(edtNota->Text()).empty()) edtNota->SetText("0");
    // Text that does not convert counts as 0, and 0 means "by period". With 123 in the field the
    // list is searched by number and the dates are not looked at.
    const int numero = sys::StrToIntDef(util::Trim(edtNota->Text()), 0);
    // A date that is no date raises its conversion error, shown by the application.
    sys::TDateTime ini = 0, fim = 0;
    // The dates are converted just for a search by period, so a half-typed date does not block a
    // search by number. A conversion error leaves the method before notas_ is cleared, and the old
    // list stays whole and usable.
    if (numero == 0) {
        ini = sys::StrToDate(EdtDataIni->Text());
        fim = sys::StrToDate(EdtDataFin->Text());
    }
    // 3.-4.
    notas_.clear();
    Carrega(ListaGerenciamentoNFeAoLer(dm_.IBDatabase(), dm_.sessao.CodEmp, numero, ini, fim,
                                       [this](NotaGerenciamentoNFe n, std::vector<pdb::Value>& row) {
                                           // QConsNfe's fields in their order (STATUS_GERAL drawn, not stored).
                                           const auto t = TextosDoEstado(n.estado);
                                           // Eleven values for the eleven fields defined in the
                                           // constructor, by position. The texts go in as
                                           // transmitted, e-mail, cancelled, voided, which is not
                                           // the order of the members of TextosEstadoNFe.
                                           row = {pdb::Value(n.codNf),
                                                  pdb::Value(n.numero),
                                                  n.emissao > 0 ? pdb::Value::DateTime(n.emissao) : pdb::Value::Null(),
                                                  pdb::Value(n.valor),
                                                  pdb::Value(n.Destinatario()),
                                                  pdb::Value::Null(),
                                                  pdb::Value(t.transmitido),
                                                  pdb::Value(t.email),
                                                  pdb::Value(t.cancelado),
                                                  pdb::Value(t.inutilizado),
                                                  pdb::Value(util::Trim(n.estado.chave))};
                                           // Must run exactly once for each row written, because
                                           // record N is looked up as notas_[N - 1]; a skipped row
                                           // would give all later records another note's icons and
                                           // actions. It comes last because the move empties n,
                                           // which the row above still reads.
                                           notas_.push_back(std::move(n));
                                       }));
    // 5.
    paginas->SetActivePageIndex(0);
}

void TFrmGerenciamentoNFe::BtnSairClick() {
    // Terminate asks the whole application to end, while Close alone, as Esc does, would just
    // leave this window.
    ui::Application::Terminate();
    Close();
}

// Turns the cursor's record number into the note read with it: record 3 is notas_[2]. It gives
// nullptr for a closed or empty list and for a record with no entry. The pointer goes into the
// vector and is lost when a reload clears it or a new row makes it grow, so callers copy what they
// need before a dialog or a reload.
const NotaGerenciamentoNFe* TFrmGerenciamentoNFe::NotaAtual() const {
    if (!QConsNfe.Active() || QConsNfe.IsEmpty()) return nullptr;
    const std::size_t i = QConsNfe.RecNo();
    return i >= 1 && i <= notas_.size() ? &notas_[i - 1] : nullptr;
}

// The same lookup for the letters. The pointer is valid until the next AbreCartasNota, which
// clears cartas_.
const CartaCorrecaoNFe* TFrmGerenciamentoNFe::CartaAtual() const {
    if (!QCartas.Active() || QCartas.IsEmpty()) return nullptr;
    const std::size_t i = QCartas.RecNo();
    return i >= 1 && i <= cartas_.size() ? &cartas_[i - 1] : nullptr;
}

void TFrmGerenciamentoNFe::RecarregaNaNota(int codNf) {
    // The list is read again with what the search fields hold now, so the note may no longer be
    // part of it. Looking it up by code also works when its position has changed.
    BtnOkClick();
    // The first row of the note, read up to it.
    if (QConsNfe.Active()) QConsNfe.Locate("COD_NF", pdb::Value(codNf));
}

void TFrmGerenciamentoNFe::RecarregaNaLinha(int linha) {
    BtnOkClick();
    // A row past the list's end leaves the cursor where it is.
    if (linha >= 1 && QConsNfe.Active()) QConsNfe.SetRecNo(static_cast<std::size_t>(linha));
}

// ---- Row actions

void TFrmGerenciamentoNFe::AdvGlowButton9Click() {
    paginas->SetActivePageIndex(0);
    if (ui::Form* f = CriaFormNFe("TFrmNotaFiscal", "Nota Fiscal", 0)) f->ShowModal();
    // The emptied field becomes "0" in BtnOkClick, so an earlier search by number cannot hide the
    // new note.
    edtNota->SetText("");
    BtnOkClick();
    // The list is ordered by number, so its last row has the highest number of the period, where a
    // note just issued is to be expected.
    if (!QConsNfe.IsEmpty()) QConsNfe.Last();
}

void TFrmGerenciamentoNFe::AdvGlowButton13Click() {
    if (const std::string recusa = RecusaAlteracaoNFe(NotaAtual()); !recusa.empty()) {
        Aviso(recusa);
        return;
    }
    paginas->SetActivePageIndex(0);
    // Read before the form opens, because the reload afterwards moves the cursor.
    const int linha = static_cast<int>(QConsNfe.RecNo());
    ui::Form* f = CriaFormNFe("TFrmNotaFiscal", "Nota Fiscal", 0);
    if (!f) return;
    // The note's code has to be set before ShowModal for the form to open on it. NotaAtual cannot
    // be nullptr here, since the check above refuses a missing row.
    if (auto* nota = dynamic_cast<TFrmNotaFiscal*>(f)) nota->vAlteraNf = NotaAtual()->codNf;
    f->ShowModal();
    RecarregaNaLinha(linha);
}

void TFrmGerenciamentoNFe::AdvGlowButton14Click() {
    // 1.-2.
    vCopiaNfce = false;
    paginas->SetActivePageIndex(0);
    ui::Form* f = CriaFormNFe("TFrmNotaFiscal", "Nota Fiscal", 0);
    if (!f) return;
    auto* nota = dynamic_cast<TFrmNotaFiscal*>(f);
    // 3.-5.
    if (nota) {
        // The import fills a form that has been created but not shown, and its result decides
        // whether the form is shown at all. If the form is of another type the flag stays false,
        // and the form is deleted below.
        vCopiaNfce = ImportaVendasCF(dm_, *nota);
        nota->ComboTipo->SetItemIndex(1);
        nota->vCopiaNfce = vCopiaNfce;
    }
    if (vCopiaNfce) {
        f->ShowModal();  // frees itself when closed
    } else {
        // Forms from CriaFormNFe free themselves on closing; one that was never shown never
        // closes, so it has to be deleted by hand.
        delete f;  // never shown
    }
    // 6.
    edtNota->SetText("0");
    BtnOkClick();
    if (!QConsNfe.IsEmpty()) QConsNfe.Last();
}

void TFrmGerenciamentoNFe::AdvGlowButton10Click() { MostraGerOnvio(dm_); }

void TFrmGerenciamentoNFe::C1Click() {
    const auto* n = NotaAtual();
    // A missing row and a note without a key both end as "", and then the clipboard keeps what it
    // had.
    const std::string chave = n ? util::Trim(n->estado.chave) : std::string();
    if (chave.empty()) return;
    ui::Clipboard().SetText(chave);
    ui::ShowMessage("A chave da NF-e foi copiada para a àrea de transferência");
}

void TFrmGerenciamentoNFe::ItensdaVendaNFCe1Click() {
    if (const std::string recusa = RecusaAlteracaoNFe(NotaAtual()); !recusa.empty()) {
        Aviso(recusa);
        return;
    }
    MostraItensVendaNfe(dm_, NotaAtual()->codNf);
}

void TFrmGerenciamentoNFe::ResetarNFe1Click() {
    const auto* n = NotaAtual();
    if (!n) return;
    // Copied now because n points into notas_, which the reload at the end rebuilds.
    const int codNf = n->codNf;
    // 1.
    std::string senha;
    if (!common::InputBoxMascara("Senha programação", "Digite a senha de programação", "", senha, true) || senha.empty())
        return;
    // 2. No configured password refuses every answer.
    pdb::Database& db = dm_.IBDatabase();
    // The check gets a callback for its log entries, which adds the company and user of the
    // session. Anything but Aceita gives the same message, so the user is not told why the
    // password was refused.
    const auto r = common::ConfereSenhaTecnico(db, senha, dm_.sessao.NomeUsu, "RESETAR NFE",
                                               [this, &db](const std::string& acao, const std::string& obs) {
                                                   RegistraLogGerenciamentoNFe(db, dm_.sessao.CodEmp,
                                                                               dm_.sessao.CodUsu, acao, obs);
                                               });
    if (r != common::ResultadoSenhaTecnico::Aceita) {
        Aviso("Senha incorreta!");
        return;
    }
    // 3. Refused for an authorised note; the cleared values go to LOGS.
    try {
        // ErroLimpaNFe is a refusal with a text for the user, and the list is then left as it was.
        // Other errors, such as those of the database, are not caught here.
        LimpaNFe(db, dm_.sessao.CodEmp, codNf, dm_.sessao.CodUsu, "RESETAR NFE");
    } catch (const ErroLimpaNFe& e) {
        Aviso(e.what());
        return;
    }
    // 4.
    RecarregaNaNota(codNf);
}

void TFrmGerenciamentoNFe::D1Click() {
    const auto* n = NotaAtual();
    if (!n) return;
    const int codNf = n->codNf;
    std::string justificativa;
    // Cancelling and a reason made of blanks both stop without a message, so a reversal is not
    // created without a reason.
    if (!common::InputBoxMascara("Nota de estorno", "Justificativa de estorno", "", justificativa) ||
        util::Trim(justificativa).empty())
        return;
    DuplicarNota(codNf, justificativa);
}

bool TFrmGerenciamentoNFe::DuplicarNota(int codNf, const std::string& justificativa) {
    try {
        // The number is drawn through the reversal's own transaction, so it stands or falls with
        // the copied note. Drawing it in a separate transaction could use up a number for a note
        // that was never written.
        DuplicarNotaNFe(dm_.IBDatabase(), dm_.sessao.CodEmp, codNf, justificativa,
                        [this](pdb::Transaction& t, int codEmp) { return dm_.PrxcodNFe(t, codEmp); });
    } catch (const std::exception& e) {
        ui::ShowMessage(std::string("Erro ao duplicar a nota") + "\n" + e.what());
        return false;
    }
    // The cursor goes back to the note that was copied; the code of the new one is not used here.
    RecarregaNaNota(codNf);
    return true;
}

// ---- Tax-service buttons

void TFrmGerenciamentoNFe::Acao(const std::function<AposAcaoNFe(int codNf)>& acao) {
    // Code and row are taken before the action runs, because it may change the note or show
    // dialogs. Without a current note the action receives 0 and has to deal with that itself.
    const auto* n = NotaAtual();
    const int codNf = n ? n->codNf : 0;
    const int linha = static_cast<int>(QConsNfe.Active() ? QConsNfe.RecNo() : 0);
    // The action's answer decides the reload: Recarrega finds the note again by code, MantemLinha
    // goes back to the same position whatever note is there, and Nada leaves list and cursor
    // alone.
    switch (acao(codNf)) {
        case AposAcaoNFe::Recarrega: RecarregaNaNota(codNf); break;
        case AposAcaoNFe::MantemLinha: RecarregaNaLinha(linha); break;
        case AposAcaoNFe::Nada: break;
    }
}

void TFrmGerenciamentoNFe::BtnEnviarClick() {
    Acao([this](int codNf) { return ValidarEEnviarNFe(dm_, codNf); });
}
void TFrmGerenciamentoNFe::BtnConsultarServicoClick() {
    paginas->SetActivePageIndex(0);
    Acao([this](int) { return ConsultaServicoNFe(dm_); });
}
void TFrmGerenciamentoNFe::BtnConsultaNFeClick() {
    Acao([this](int codNf) { return ConsultaNFe(dm_, codNf); });
}
void TFrmGerenciamentoNFe::BtnImprimirClick() {
    Acao([this](int codNf) { return ImprimeDanfeNFe(dm_, codNf); });
}
void TFrmGerenciamentoNFe::BtnCancelamentoClick() {
    Acao([this](int codNf) { return CancelaNFe(dm_, codNf); });
}
void TFrmGerenciamentoNFe::BtnInutilizarClick() {
    Acao([this](int codNf) { return InutilizaNFe(dm_, codNf); });
}
void TFrmGerenciamentoNFe::BtnEnviarEmailClick() {
    paginas->SetActivePageIndex(0);
    // Reads the letters again first, so the letters shown match the database when the e-mail is
    // prepared.
    AbreCartasNota();
    Acao([this](int codNf) { return PreparaEmailNFe(dm_, codNf); });
}

// ---- The letters page

void TFrmGerenciamentoNFe::AbreCartasNota() {
    const auto* n = NotaAtual();
    // Closing, appending and moving to the first record all raise cursor events; the flag keeps
    // them from setting the buttons for a list that is not complete.
    carregando_ = true;
    QCartas.Close();
    // Emptied together with QCartas, as record N must always be cartas_[N - 1]. Both are then
    // filled in the same order, highest sequence first.
    cartas_.clear();
    if (n) {
        cartas_ = CartasDaNota(dm_.IBDatabase(), n->codNf);
        QCartas.CreateDataSet();
        for (const auto& c : cartas_) {
            QCartas.Append();
            QCartas.FieldByName("COD").SetAsInteger(c.cod);
            QCartas.FieldByName("SEQ").SetAsInteger(c.seq);
            // A letter without a date leaves the field null, so the grid shows an empty cell.
            if (c.data > 0) QCartas.FieldByName("DATA").SetAsDateTime(c.data);
            QCartas.FieldByName("CORRECAO").SetAsString(c.correcao);
            QCartas.FieldByName("PROTOCOLO").SetAsString(c.protocolo);
            QCartas.Post();
        }
        QCartas.First();
        LblNumeroNFe->SetCaption(std::to_string(n->numero));
    } else {
        LblNumeroNFe->SetCaption("");
    }
    carregando_ = false;
    DBGrid2->ApplyColumns();
    if (!n) {
        // QCartasAfterClose.
        NovaCarta->SetEnabled(true);
        for (auto* b : {EditarCarta, ExcluirCarta, EnviaCarta}) b->SetEnabled(false);
        return;
    }
    BotoesCartas(false);
}

// Edit, delete and send follow whether there is a current letter. Printing depends on the argument
// too: with a letter it is turned on in either case; without one, true turns it off and false
// leaves it as it was.
void TFrmGerenciamentoNFe::BotoesCartas(bool incluiImprimir) {
    const bool tem = CartaAtual() != nullptr;
    NovaCarta->SetEnabled(true);
    for (auto* b : {EditarCarta, ExcluirCarta, EnviaCarta}) b->SetEnabled(tem);
    if (incluiImprimir || tem) ImpCarta->SetEnabled(tem);
}

void TFrmGerenciamentoNFe::AdvGlowButton11Click() {
    if (const std::string recusa = RecusaPaginaCartas(NotaAtual()); !recusa.empty()) {
        Aviso(recusa);
        return;
    }
    // Reading the letters again on entry shows changes made since the cursor reached this note.
    paginas->SetActivePageIndex(1);
    AbreCartasNota();
}

void TFrmGerenciamentoNFe::AdvGlowButton8Click() { paginas->SetActivePageIndex(0); }

namespace {
// The letter form shown over a date and text; true when confirmed with a text.
bool PedeCarta(sys::TDateTime& data, std::string& texto) {
    std::unique_ptr<ui::Form> f(CriaFormNFe("TfrmCadCartaCorrecao", "Carta de correção", 0));
    auto* c = dynamic_cast<TfrmCadCartaCorrecao*>(f.get());
    if (!c) return false;
    // Closing would otherwise free the form while the unique_ptr still owns it, and the fields
    // read after ShowModal would be gone.
    c->OnClose = nullptr;  // freed here
    c->Correcao->SetText(texto);
    if (data > 0) {
        // The form's own show writes today: the letter's date goes after it.
        auto mostra = c->OnShow;
        const std::string d = Data(data);
        // The form's own handler runs first and the date is written over its result. The text d is
        // copied into the handler, so it does not depend on the caller's variable.
        c->OnShow = [mostra, c, d](ui::Component& s) {
            if (mostra) mostra(s);
            c->Data->SetText(d);
        };
    }
    c->ShowModal();
    // On a cancel or a blank text the caller's date and text are left unchanged.
    if (c->Cancelado || util::Trim(c->Correcao->Text()).empty()) return false;
    // A date that cannot be read becomes today instead of an error, so the typed correction is not
    // lost.
    if (!sys::TryStrToDate(c->Data->Text(), data)) data = sys::Date();
    texto = c->Correcao->Text();
    return true;
}
}  // namespace

void TFrmGerenciamentoNFe::NovaCartaClick() {
    const auto* n = NotaAtual();
    if (const std::string recusa = RecusaCarta(n, CartaAtual(), true); !recusa.empty()) {
        Aviso(recusa);
        return;
    }
    // Code and key are copied before the letter form opens, as n may not survive a reload of the
    // list.
    const int codNf = n->codNf;
    const std::string chave = n->estado.chave;
    // 2. The new letter starts with the previous correction.
    const NovaCartaNFe nova = PreparaNovaCarta(dm_.IBDatabase(), codNf);
    // 0 leaves the form showing its own date, today. If the highest letter is 2, nova.seq is 3 and
    // the text starts with the prefix followed by letter 2's text. That sequence just decides
    // whether the replacement notice appears; GravaNovaCarta reads it again when writing.
    sys::TDateTime data = 0;
    std::string texto = nova.textoInicial;
    // 3.
    if (!PedeCarta(data, texto)) return;
    // 4.
    if (nova.seq > 1) Aviso(kAvisoNovaCarta);
    // 5.-6.
    GravaNovaCarta(dm_.IBDatabase(), codNf, chave, data, texto);
    AbreCartasNota();
}

void TFrmGerenciamentoNFe::EditarCartaClick() {
    if (const std::string recusa = RecusaCarta(NotaAtual(), CartaAtual()); !recusa.empty()) {
        Aviso(recusa);
        return;
    }
    // A full copy, not a pointer, because cartas_ may be rebuilt while the form is open.
    const CartaCorrecaoNFe c = *CartaAtual();
    sys::TDateTime data = c.data > 0 ? c.data : sys::Date();
    std::string texto = c.correcao;
    if (!PedeCarta(data, texto)) return;
    try {
        // The check above used the letters as last loaded, and the letter may have been accepted
        // since. AlteraCarta checks again in the database; after a refusal the reload below shows
        // the true state.
        AlteraCarta(dm_.IBDatabase(), c.cod, data, texto);
    } catch (const ErroCartaNFe& e) {
        Aviso(e.what());
    }
    AbreCartasNota();
}

void TFrmGerenciamentoNFe::ExcluirCartaClick() {
    if (const std::string recusa = RecusaCarta(NotaAtual(), CartaAtual()); !recusa.empty()) {
        Aviso(recusa);
        return;
    }
    try {
        // A letter accepted since the list was loaded is refused here with ErroCartaNFe, and the
        // reload that follows shows its new status.
        ExcluiCarta(dm_.IBDatabase(), CartaAtual()->cod);
    } catch (const ErroCartaNFe& e) {
        Aviso(e.what());
    }
    AbreCartasNota();
}

void TFrmGerenciamentoNFe::EnviaCartaClick() {
    if (const std::string recusa = RecusaCarta(NotaAtual(), CartaAtual()); !recusa.empty()) {
        Aviso(recusa);
        return;
    }
    // Both codes are taken first, since the sending and the reload can replace the vectors these
    // pointers lead into.
    const int cod = CartaAtual()->cod, codNf = NotaAtual()->codNf;
    AmbienteCCe amb;
    // EnviaCCe gets its messages and its printing as callbacks, so it needs to know nothing of
    // this window.
    amb.mensagem = [this](const std::string& m) { Aviso(m); };
    amb.imprime = [this](int c) { ImprimeCarta(c); };
    EnviaCCe(dm_, cod, codNf, amb);
    // The list of notes again, back on the note (its letters with it).
    RecarregaNaNota(codNf);
    // Has to come after the reload, because BtnOkClick always switches to page 0.
    paginas->SetActivePageIndex(1);
}

void TFrmGerenciamentoNFe::ImpCartaClick() {
    const auto* c = CartaAtual();
    if (!c || !NotaAtual()) return;
    ImprimeCarta(c->cod);
}

void TFrmGerenciamentoNFe::ImprimeCarta(int cod) {
    const auto* n = NotaAtual();
    if (!n) return;
    // Read from the database and not from cartas_, because this also runs as the print callback of
    // EnviaCCe, when the loaded letters may be older than the sending.
    const auto cartas = CartasDaNota(dm_.IBDatabase(), n->codNf);
    const CartaCorrecaoNFe* c = nullptr;
    // c points into the local vector cartas, which must therefore live until the end of the
    // method. A code that does not belong to the current note finds nothing, and nothing is
    // printed.
    for (const auto& k : cartas)
        if (k.cod == cod) c = &k;
    if (!c) return;
    constexpr const char* kTitulo = "VNFe - Impressão CCe";
    auto& comp = dm_.NFe().OrviNFe1;
    auto& arq = comp.Configuracoes().Arquivos();
    // Key and sequence form the file names: sequence 1 gives "110110", the key and
    // "01-ProcEventoNFe.xml". The note's folder follows its issue date and the event's folder the
    // letter's date, so the two can lie in different months.
    const std::string chave = util::Trim(n->estado.chave);
    // 1.
    const ArquivosCartaNFe a = ArquivosDaCarta(arq.GetPathNFe(n->emissao, {}, {}, 55),
                                               arq.GetPathEvento(::fiscal::dfe::teCCe, {}, {}, c->data), chave, c->seq,
                                               dm_.sessao.PastaAutorizadasNFe, AnoDasPastasNFe(dm_.sessao));
    // 2.-3.
    if (!a.nfeExiste) {
        common::MensagemDialogo("Arquivo XML NFe não encontrado!\r" + a.nfe, kTitulo, "ERRO");
        return;
    }
    if (!a.eventoExiste) {
        common::MensagemDialogo("Arquivo XML Carta não encontrado!\r" + a.evento, kTitulo, "ERRO");
        return;
    }
    // 4.
    const std::string pastaPdf = PastaPdfCartasNFe(arq.PathNFe);
    // Creates the folder with any missing parents before the PDF is written into it.
    sys::ForceDirectories(pastaPdf);
    // 5. The PDF first, so that a printer that fails leaves it written.
    auto& danfe = dm_.NFe().Danfe;
    // The DANFE component belongs to the data module and is used elsewhere too, so its PDF folder
    // is changed just for this one file. It is put back both on success and in the handler.
    const std::string pdfAntes = danfe.PathPDF();
    try {
        // Notes and events left from an earlier operation are removed first, otherwise they could
        // be printed along with this letter.
        comp.NotasFiscais.Clear();
        comp.NotasFiscais.LoadFromFile(a.nfe);
        comp.EventoNFe.Evento.Clear();
        comp.EventoNFe.LerXML(a.evento);
        danfe.setPathPDF(pastaPdf);
        comp.ImprimirEventoPDF();
        // Restored before printing, so the printing step already runs with the usual folder.
        danfe.setPathPDF(pdfAntes);
        // When ImprimeEvento is set it takes the place of the component's own printing; the PDF
        // has been written by then in either case.
        if (ImprimeEvento) ImprimeEvento(comp);
        else comp.ImprimirEvento();
    } catch (const std::exception& e) {
        // The error may have come before or after the folder was restored; setting it a second
        // time does no harm.
        danfe.setPathPDF(pdfAntes);
        common::MensagemDialogo(std::string("Erro na impressão da CCe, Erro: ") + e.what(), kTitulo, "ERRO");
    }
}

// The form is made without an owner, so no other component will destroy it; whoever asks for it
// has to see to that.
platform::ui::Form* CriaFrmGerenciamentoNFe(TDM& dm) { return new TFrmGerenciamentoNFe(nullptr, dm); }

}  // namespace nfeprogram
