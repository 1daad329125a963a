/*
 * Builds and runs two windows over RemessasService: one lists an issuer's remittances by date
 * range, the other edits the boletos of a single remittance. Each grid shows an in-memory dataset
 * filled from a vector in the same order, and the handlers use the selected row number as an index
 * into that vector, so dataset and vector have to be refilled together. The list window opens the
 * editor modally for a new or existing remittance and reloads its rows after edits, deletions and
 * generations. Failures thrown by the service are caught in the handlers and shown as messages,
 * leaving the window open. Issuer data for the bank file comes through a callback supplied by
 * whoever creates the list window.
 */
#include "backoffice/finance/remessa_form.h"
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/retorno_form.h"
#include "backoffice/finance/comum_pagar_form.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>

namespace backoffice::finance {

namespace db = platform::db;
namespace sys = platform::sys;
using common::Cria;
using common::CriaRotulo;

namespace {

using Coluna = std::tuple<const char*, const char*, int>;

// Adds the columns in the order given. A field whose name starts with VALOR is treated as money:
// right-aligned, with thousands grouping and two decimals, so 0.5 shows with both decimal digits.
// The prefix alone decides this, so a new amount field gets the format by being named the same
// way.
void Colunas(ui::DBGrid* g, std::initializer_list<Coluna> colunas) {
    for (auto [campo, titulo, largura] : colunas) {
        auto& c = g->AddColumn(campo, titulo, largura);
        const std::string n = campo;
        if (n.rfind("VALOR", 0) == 0) {
            c.displayFormat = ",#0.00";
            c.alignment = ui::Alignment::RightJustify;
        }
    }
}

// The two boleto grids of the editor share this structure, which lets EnchePlanilha fill either
// one. A field added here also needs its value there. The link code and boleto status travel with
// each row whether or not a grid shows them as columns.
void CamposBoleto(db::MemDataSet& m) {
    using T = db::DataType;
    const form_ui::CampoLista campos[] = {
        {"COD_LINK", T::Integer},       {"COD_BOLETO", T::Integer},       {"COD_CTR", T::Integer},
        {"COD_CLI", T::Integer},        {"NOME_CLI", T::String},          {"DATA_DOCUMENTO", T::Date},
        {"VENCIMENTO", T::Date},        {"NOSSO_NUMERO", T::String},      {"VALOR_DOCUMENTO", T::Currency},
        {"VALOR_RECEBIDO", T::Currency}, {"DATA_PAGAMENTO", T::Date},     {"DATA_PROTESTO", T::Date},
        {"OCORRENCIA", T::String},      {"STATUS", T::String}};
    form_ui::CriaCampos(m, campos, 200);
}

// Replaces the dataset's contents with one row per element, in vector order. That order is what
// makes grid row 2 mean v[2] in the click handlers, so rows must not be skipped or sorted here.
void EnchePlanilha(db::MemDataSet& m, const std::vector<BoletoDaRemessa>& v) {
    m.EmptyDataSet();
    for (const auto& b : v) {
        // The plain date fields of BoletoDaRemessa use 0 for "not set". It becomes a null so the
        // cell stays empty instead of showing the day that a TDateTime of zero stands for.
        auto data = [](TDateTime d) { return d ? db::Value::DateTime(d) : db::Value::Null(); };
        form_ui::PoeLinha(m, {{"COD_LINK", db::Value(b.codLink)}, {"COD_BOLETO", db::Value(b.cod)},
                              {"COD_CTR", db::Value(b.codCtr)}, {"COD_CLI", db::Value(b.codCli)},
                              {"NOME_CLI", db::Value(b.cliente)}, {"DATA_DOCUMENTO", data(b.dataDocumento)},
                              {"VENCIMENTO", data(b.vencimento)}, {"NOSSO_NUMERO", db::Value(b.nossoNumero)},
                              {"VALOR_DOCUMENTO", db::Value(b.valorDocumento)},
                              {"VALOR_RECEBIDO", b.valorRecebido ? db::Value(*b.valorRecebido) : db::Value::Null()},
                              {"DATA_PAGAMENTO", form_ui::DataOuNulo(b.dataPagamento)},
                              {"DATA_PROTESTO", form_ui::DataOuNulo(b.dataProtesto)},
                              {"OCORRENCIA", db::Value(b.ocorrencia)}, {"STATUS", db::Value(b.status)}});
    }
    // Appending leaves the cursor on the last row added; the grid should open at the top.
    m.First();
}

}  // namespace

// --- TfrmCadRemessa ---------------------------------------------------------

TfrmCadRemessa::TfrmCadRemessa(ui::Component* owner, platform::db::Database& db, int codEmp, int codRemessa,
                               const std::string& cedente, const std::string& status, const std::string& data)
    : TForm(owner), servico_(db, codEmp), codRemessa_(codRemessa) {
    form_ui::Janela(*this, "frmCadRemessa", "Cadastro de Remessa", 980, 520);

    PnlSuperior = Cria<ui::Panel>(this, this, "PnlSuperior", 0, 0, 980, 60);
    CriaRotulo(this, PnlSuperior, "Remessa Código :", 8, 8, 110);
    LblCodigo = Cria<ui::Label>(this, PnlSuperior, "LblCodigo", 120, 8, 80, 16);
    LblCodigo->SetCaption(std::to_string(codRemessa));
    CriaRotulo(this, PnlSuperior, "Remessa Cedente :", 210, 8, 120);
    LblCedente = Cria<ui::Label>(this, PnlSuperior, "LblCedente", 332, 8, 400, 16);
    LblCedente->SetCaption(cedente);
    CriaRotulo(this, PnlSuperior, "Status :", 8, 32, 60);
    LblStatus = Cria<ui::Label>(this, PnlSuperior, "LblStatus", 120, 32, 80, 16);
    LblStatus->SetCaption(status);
    CriaRotulo(this, PnlSuperior, "Data :", 210, 32, 60);
    LblData = Cria<ui::Label>(this, PnlSuperior, "LblData", 332, 32, 100, 16);
    LblData->SetCaption(data);

    CriaRotulo(this, this, "Boletos da Remessa :", 8, 64, 160);
    // The fields have to exist before the dataset is bound to the grid, whose columns refer to
    // them by name.
    CamposBoleto(linhas_);
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&linhas_);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 82, 964, 380);
    DBGrid1->SetDataSource(ds_);
    // Several rows can be picked at once, and BtnExcluirClick unlinks them in one call.
    DBGrid1->SetMultiSelect(true);
    Colunas(DBGrid1, {{"COD_BOLETO", " Código ", 56},          {"COD_CTR", " C. Receber ", 70},
                      {"COD_CLI", " Cód. Cliente ", 76},        {"NOME_CLI", " Cliente", 160},
                      {"DATA_DOCUMENTO", " Data Documento ", 108}, {"VENCIMENTO", " Vencimento ", 80},
                      {"NOSSO_NUMERO", " Nosso Número ", 108},     {"VALOR_DOCUMENTO", " Valor Documento ", 108},
                      {"VALOR_RECEBIDO", " Valor Recebido ", 108},  {"DATA_PAGAMENTO", " Data Pagamento ", 108},
                      {"DATA_PROTESTO", " Data protesto ", 108},    {"OCORRENCIA", " Ocorrência ", 120},
                      {"STATUS", " Status ", 50}});

    PnlBotoes = Cria<ui::Panel>(this, this, "PnlBotoes", 0, 468, 980, 50);
    BtnAcrescentar = form_ui::Botao(this, PnlBotoes, "BtnAcrescentar", "Acrescentar Boletos", 8, 10, 140, 30);
    BtnExcluir = form_ui::Botao(this, PnlBotoes, "BtnExcluir", "Excluir Boletos", 156, 10, 140, 30);

    // The picker of candidate boletos is a panel laid over the form, not a separate window. It is
    // a child of the form itself, so disabling the other panels in Superior leaves it usable.
    PnlPendentes = Cria<ui::Panel>(this, this, "PnlPendentes", 40, 80, 900, 400);
    PnlPendentes->SetCaption("Boletos Pendentes");
    // Hidden until BtnAcrescentarClick has candidates to put in it.
    PnlPendentes->SetVisible(false);
    CriaRotulo(this, PnlPendentes, "Boletos Pendentes", 8, 6, 160);
    CamposBoleto(candidatos_);
    dsPendentes_ = new ui::DataSource(this);
    dsPendentes_->SetDataSet(&candidatos_);
    DBGrid2 = Cria<ui::DBGrid>(this, PnlPendentes, "DBGrid2", 8, 26, 884, 320);
    DBGrid2->SetDataSource(dsPendentes_);
    DBGrid2->SetMultiSelect(true);
    Colunas(DBGrid2, {{"COD_BOLETO", " Código ", 56},          {"COD_CTR", " C. Rec.", 60},
                      {"DATA_DOCUMENTO", " Data Documento ", 108}, {"VENCIMENTO", " Vencimento ", 80},
                      {"NOSSO_NUMERO", " Nosso Número ", 108},     {"COD_CLI", " Cód. Cli.", 60},
                      {"NOME_CLI", " Nome do Cliente", 160},      {"VALOR_DOCUMENTO", " Valor Documento ", 108},
                      {"VALOR_RECEBIDO", " Valor Recebido ", 108},  {"DATA_PAGAMENTO", " Data Pagamento ", 108},
                      {"OCORRENCIA", " Ocorrência ", 120},         {"STATUS", " Status ", 50}});
    ChkTodos = form_ui::ComTexto<ui::CheckBox>(this, PnlPendentes, "ChkTodos", "Selecionar Todos", 8, 360, 140);
    BtnAcrescentarPendentes =
        form_ui::Botao(this, PnlPendentes, "BtnAcrescentarPendentes", "Acrescentar Boletos", 600, 356, 140, 30);
    BtnCancelar = form_ui::Botao(this, PnlPendentes, "BtnCancelar", "Cancelar", 748, 356, 140, 30);

    form_ui::Cliques(this, {{BtnAcrescentar, &TfrmCadRemessa::BtnAcrescentarClick},
                            {BtnExcluir, &TfrmCadRemessa::BtnExcluirClick}, {ChkTodos, &TfrmCadRemessa::ChkTodosClick},
                            {BtnAcrescentarPendentes, &TfrmCadRemessa::BtnAcrescentarPendentesClick},
                            {BtnCancelar, &TfrmCadRemessa::BtnCancelarClick}});
    form_ui::FechaComEsc(*this);
    // The boletos are read when the form is shown, not here, so the constructor itself runs no
    // query.
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

// The grids are detached here because the datasets are members: C++ destroys them after this body
// and before the TForm base, so a grid still bound to one would be left pointing at a dead object.
TfrmCadRemessa::~TfrmCadRemessa() {
    form_ui::SoltaGrade(DBGrid1, ds_);
    form_ui::SoltaGrade(DBGrid2, dsPendentes_);
}

void TfrmCadRemessa::FormShow() { AbreBoletos(); }

// Rereads the remittance's boletos and redraws the grid. On a failed read the vector is emptied as
// well, so the grid shows nothing and no stale row can be picked for removal.
void TfrmCadRemessa::AbreBoletos() {
    try {
        boletos_ = servico_.Boletos(codRemessa_);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        boletos_.clear();
    }
    EnchePlanilha(linhas_, boletos_);
}

// Makes the pending panel behave as modal: everything behind it is disabled while it is open.
// BtnAcrescentarClick passes false, and both ways of closing the panel must pass true again or the
// form stays locked.
void TfrmCadRemessa::Superior(bool ativo) {
    DBGrid1->SetEnabled(ativo);
    PnlSuperior->SetEnabled(ativo);
    PnlBotoes->SetEnabled(ativo);
}

// Answers whether the remittance is already generated and, if so, tells the user, so callers just
// return. It compares the status caption given at construction, which must therefore be the raw
// status text and not a translated or decorated one.
bool TfrmCadRemessa::Enviada() {
    if (LblStatus->Caption() != kStatusGerada) return false;
    common::MensagemDialogo(kRemessaJaEnviada, kTituloGerenciamento, "INFO");
    return true;
}

void TfrmCadRemessa::BtnAcrescentarClick() {
    if (Enviada()) return;
    // A false result ends the click before anything is disabled or shown, so the form stays as it
    // was.
    if (!form_ui::Busca(pendentes_, [&] { return servico_.Candidatos(codRemessa_); })) return;
    EnchePlanilha(candidatos_, pendentes_);
    Superior(false);
    PnlPendentes->SetVisible(true);
    // The panel opens with every candidate selected. The handler is called explicitly so the
    // selection does not depend on the checkbox raising its click; a second run is harmless
    // because it starts by clearing.
    ChkTodos->SetChecked(true);
    ChkTodosClick();
}

void TfrmCadRemessa::ChkTodosClick() {
    // ToggleRow inverts a row, so the selection must start empty. With rows 0 and 2 of three
    // already selected, toggling all of them without this would leave just row 1 selected.
    DBGrid2->ClearSelection();
    if (ChkTodos->Checked())
        for (int i = 0; i < DBGrid2->RowCount(); ++i) DBGrid2->ToggleRow(i);
    candidatos_.First();
}

void TfrmCadRemessa::BtnAcrescentarPendentesClick() {
    // Turns selected grid rows into boleto codes: rows 0 and 2 give pendentes_[0].cod and
    // pendentes_[2].cod. Rows outside the vector are ignored.
    std::vector<int> codigos;
    for (int linha : DBGrid2->SelectedRows())
        if (linha >= 0 && linha < static_cast<int>(pendentes_.size())) codigos.push_back(pendentes_[linha].cod);
    try {
        servico_.Acrescenta(codRemessa_, codigos);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), kTituloGerenciamento, "ERRO");
    }
    // Reached after success and after a refusal alike. Acrescenta links all or none, so the reload
    // shows either the whole selection added or the remittance's boletos as they stand in the
    // database.
    PnlPendentes->SetVisible(false);
    Superior(true);
    AbreBoletos();
}

void TfrmCadRemessa::BtnCancelarClick() {
    PnlPendentes->SetVisible(false);
    Superior(true);
    // The candidates are dropped because they may be taken by another remittance in the meantime;
    // the next opening queries them again.
    pendentes_.clear();
    candidatos_.EmptyDataSet();
}

void TfrmCadRemessa::BtnExcluirClick() {
    if (Enviada()) return;
    // Retira takes link codes, not boleto codes, hence codLink here where the adding handler uses
    // cod.
    std::vector<int> links;
    for (int linha : DBGrid1->SelectedRows())
        if (linha >= 0 && linha < static_cast<int>(boletos_.size())) links.push_back(boletos_[linha].codLink);
    try {
        servico_.Retira(codRemessa_, links);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), kTituloGerenciamento, "ERRO");
    }
    // Reloaded even after an error, so the grid reflects what is stored.
    AbreBoletos();
}

// --- TfrmGerenciaRemessas ---------------------------------------------------

TfrmGerenciaRemessas::TfrmGerenciaRemessas(ui::Component* owner, platform::db::Database& db, int codEmp,
                                           CarregaCedente carrega)
    : TForm(owner), db_(db), codEmp_(codEmp), servico_(db, codEmp), carrega_(std::move(carrega)) {
    form_ui::Janela(*this, "frmGerenciaRemessas", "Gerenciamento de Remessas", 760, 460);

    PnlFiltro = Cria<ui::Panel>(this, this, "PnlFiltro", 0, 0, 760, 56);
    CriaRotulo(this, PnlFiltro, "Cedente", 8, 6, 60);
    CmbCedente = Cria<ui::ComboBox>(this, PnlFiltro, "CmbCedente", 8, 24, 330);
    // A list without free typing, so the text shown comes from an item and its index can be mapped
    // to an issuer code.
    CmbCedente->SetStyle(ui::ComboStyle::DropDownList);
    CriaRotulo(this, PnlFiltro, "Data Inicial", 348, 6, 80);
    EdtDataIni = Cria<ui::DateTimePicker>(this, PnlFiltro, "EdtDataIni", 348, 24, 105);
    CriaRotulo(this, PnlFiltro, "Data Final", 460, 6, 80);
    EdtDataFim = Cria<ui::DateTimePicker>(this, PnlFiltro, "EdtDataFim", 460, 24, 105);
    BtnAtualizar = form_ui::Botao(this, PnlFiltro, "BtnAtualizar", "Atualizar", 576, 20, 90);

    using T = db::DataType;
    form_ui::CriaCampos(linhas_,
                        {{"COD", T::Integer},
                         {"NUMER_REMESSA", T::Integer},
                         {"STATUS", T::String},
                         {"DATA_REMESSA", T::Date},
                         {"DATA_ENVIADA", T::Date}},
                        10);
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&linhas_);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 62, 744, 330);
    DBGrid1->SetDataSource(ds_);
    Colunas(DBGrid1, {{"COD", " Código ", 80}, {"NUMER_REMESSA", " Número Remessa ", 140},
                      {"STATUS", " Status ", 110}, {"DATA_REMESSA", " Data da Remessa ", 150},
                      {"DATA_ENVIADA", " Data Enviada ", 150}});

    PnlBotoes = Cria<ui::Panel>(this, this, "PnlBotoes", 0, 400, 760, 56);
    // Each button is 140 wide and the next starts 148 further on, leaving a gap of 8: lefts of 8,
    // 156, 304, 452 and 600. The last ends at 740, inside the 760 panel, so a sixth would not fit.
    int x = 8;
    auto botao = [&](const char* nome, const char* texto) {
        auto* b = Cria<ui::Button>(this, PnlBotoes, nome, x, 12, 140, 32);
        b->SetCaption(texto);
        x += 148;
        return b;
    };
    // The list order is the order on screen. The button members must be filled here before Cliques
    // below reads them to attach the handlers.
    EmSerie<ui::Button>(botao, {{&BtnNova, "BtnNova", "Nova Remessa"}, {&BtnExcluir, "BtnExcluir", "Excluir Remessa"},
                                {&BtnEditar, "BtnEditar", "Editar Remessa"}, {&BtnGerar, "BtnGerar", "Gerar Remessa"},
                                {&BtnImportar, "BtnImportar", "Importar Retorno"}});

    CmbCedente->OnChange = [this](ui::Component&) { Lista(); };
    form_ui::Cliques(this, {{BtnAtualizar, &TfrmGerenciaRemessas::Lista},
                            {BtnNova, &TfrmGerenciaRemessas::BtnNovaClick},
                            {BtnExcluir, &TfrmGerenciaRemessas::BtnExcluirClick},
                            {BtnEditar, &TfrmGerenciaRemessas::BtnEditarClick},
                            {BtnGerar, &TfrmGerenciaRemessas::BtnGerarClick},
                            {BtnImportar, &TfrmGerenciaRemessas::BtnImportarClick}});
    form_ui::FechaComEsc(*this);
    OnShow = [this](ui::Component&) { FormShow(); };
    form_ui::LiberaAoFechar(*this);
    Criado();
}

// As in the editor, the grid lets go of the dataset before the members are destroyed.
TfrmGerenciaRemessas::~TfrmGerenciaRemessas() {
    form_ui::SoltaGrade(DBGrid1, ds_);
}

// Prepares the folder, the dates and the issuers, then loads the first list. A problem with the
// folder is reported but does not stop the rest, since remittances can be listed and edited
// without it.
void TfrmGerenciaRemessas::FormShow() {
    try {
        // The folder is kept in its Windows form because Gera expects that. The mapped path below
        // serves just to check and create the directory on this machine.
        pastaRemessa_ = servico_.PastaRemessa() + "\\";
        estRemessa_ = servico_.ExtensaoRemessa();
        const std::string pasta = sys::MapWindowsPath(pastaRemessa_);
        if (!sys::DirectoryExists(pasta)) sys::ForceDirectories(pasta);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    // Both ends start at today, so the first list holds the remittances made today. They are set
    // before Lista reads them.
    EdtDataIni->SetDate(sys::Date());
    EdtDataFim->SetDate(sys::Date());
    std::vector<CedenteRemessa> cedentes;
    try {
        cedentes = servico_.Cedentes();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    // cedentes_ and the combo items are parallel: item i belongs to code cedentes_[i]. Both are
    // cleared and filled together to keep that true when the form is shown again.
    cedentes_.clear();
    CmbCedente->Items().Clear();
    for (const auto& c : cedentes) {
        cedentes_.push_back(c.cod);
        CmbCedente->Items().Add(c.linha);
    }
    // Without issuers nothing here can work, so the controls are disabled. A failed read above
    // also leaves the list empty and ends here.
    if (cedentes_.empty()) {
        common::MensagemDialogo(kNenhumCedente, "Gerenciador de Remessas", "INFO");
        PnlFiltro->SetEnabled(false);
        PnlBotoes->SetEnabled(false);
        DBGrid1->SetEnabled(false);
        return;
    }
    // An issuer must be selected first; Lista returns at once when none is chosen.
    CmbCedente->SetItemIndex(0);
    Lista();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

// Returns 0 when nothing is selected, such as an item index of -1. The handlers treat 0 as "no
// issuer" and do nothing.
int TfrmGerenciaRemessas::CedenteEscolhido() const {
    const int i = CmbCedente->ItemIndex();
    if (i < 0 || i >= static_cast<int>(cedentes_.size())) return 0;
    return cedentes_[static_cast<std::size_t>(i)];
}

void TfrmGerenciaRemessas::Lista() {
    const int cedente = CedenteEscolhido();
    if (!cedente) return;
    // Atual points into remessas_, which is about to be replaced, so the code is copied out now
    // and the pointer is not used afterwards.
    const Remessa* atual = Atual();
    const int antes = atual ? atual->cod : 0;
    try {
        remessas_ = servico_.Lista(cedente, EdtDataIni->Date(), EdtDataFim->Date());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        remessas_.clear();
    }
    linhas_.EmptyDataSet();
    for (const auto& r : remessas_)
        form_ui::PoeLinha(linhas_, {{"COD", r.cod}, {"NUMER_REMESSA", r.numero}, {"STATUS", r.status},
                                    {"DATA_REMESSA", platform::db::Value::DateTime(r.data)},
                                    {"DATA_ENVIADA", form_ui::DataOuNulo(r.enviada)}});
    // Starts from the top. If the remembered remittance is not in the new result, for instance
    // after a change of issuer or a deletion, the loop below finds no match and the first row
    // stays current.
    linhas_.First();
    // The remittance worked on stays the current row.
    for (std::size_t i = 0; i < remessas_.size(); ++i)
        if (antes && remessas_[i].cod == antes) DBGrid1->SelectRow(static_cast<int>(i));
}

// The pointer refers to an element of remessas_ and is valid until the next Lista. Handlers must
// finish with it before refreshing. It is null when no row is selected or the row lies outside the
// vector.
const Remessa* TfrmGerenciaRemessas::Atual() const {
    const int i = DBGrid1->SelectedRow();
    if (i < 0 || i >= static_cast<int>(remessas_.size())) return nullptr;
    return &remessas_[static_cast<std::size_t>(i)];
}

void TfrmGerenciaRemessas::BtnNovaClick() {
    const int cedente = CedenteEscolhido();
    if (!cedente) return;
    Remessa r;
    try {
        r = servico_.Nova(cedente);
    } catch (const SemPermissao&) {
        common::MostraSemPermissao();
        return;
    } catch (const std::exception&) {
        common::MensagemDialogo(kErroCadastrarRemessa, kTituloGerenciamento, "ERRO");
        return;
    }
    // The remittance is already stored at this point, so it remains even if the editor is closed
    // without adding boletos. r is a copy, so refreshing the list does not disturb it.
    Lista();
    TfrmCadRemessa cad(this, db_, codEmp_, r.cod, CmbCedente->Text(), kStatusAberta,
                       sys::FormatDateTime("dd/mm/yyyy", r.data));
    cad.ShowModal();
}

void TfrmGerenciaRemessas::BtnExcluirClick() {
    const Remessa* r = Atual();
    if (!r) return;
    if (!common::Acesso(kAcessoRemessas, "E")) {
        common::MostraSemPermissao();
        return;
    }
    // The sent date of the listed row is checked before asking for confirmation, to avoid a
    // pointless question. The service refuses a sent remittance by itself, which covers one sent
    // since the list was read.
    if (r->enviada) {
        common::MensagemDialogo(kNaoExcluiEnviada, "Gerenciamento de remessas", "INFO");
        return;
    }
    if (!common::MensagemDialogo(kConfirmaExcluirRemessa, "Gerenciamento de remessas", "PERGUNTA")) return;
    try {
        servico_.Exclui(r->cod);
    } catch (const SemPermissao&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "Gerenciamento de remessas", "INFO");
    }
    // Runs after a refusal too, so a row changed elsewhere is brought up to date. r must not be
    // used past this line.
    Lista();
}

void TfrmGerenciaRemessas::BtnEditarClick() {
    const Remessa* r = Atual();
    if (!r) return;
    if (!common::Acesso(kAcessoRemessas, "A")) {
        common::MostraSemPermissao();
        return;
    }
    // A generated remittance can be opened too. Its status becomes the editor's caption, and there
    // Enviada turns away adding and removing, so it can be viewed but not changed.
    TfrmCadRemessa cad(this, db_, codEmp_, r->cod, CmbCedente->Text(), r->status,
                       sys::FormatDateTime("dd/mm/yyyy", r->data));
    cad.ShowModal();
    Lista();
}

void TfrmGerenciaRemessas::BtnGerarClick() {
    const Remessa* r = Atual();
    const int cedente = CedenteEscolhido();
    if (!r || !cedente) return;
    // A remittance already generated may be with the bank: written again only when the user says so.
    if (r->status == kStatusGerada || r->enviada) {
        // The date is added when there is one: remittance 7 sent on 05/03/2024 asks "A remessa 7
        // já foi gerada em 05/03/2024."; with the generated status but no date the " em ..." part
        // is left out.
        const std::string quando = r->enviada ? " em " + sys::FormatDateTime("dd/mm/yyyy", *r->enviada) : std::string();
        if (!common::MensagemDialogo("A remessa " + std::to_string(r->numero) + " já foi gerada" + quando +
                                         ".\nGerar o arquivo novamente?",
                                     kTituloGerenciador, "PERGUNTA"))
            return;
    }
    // The callback loads the chosen issuer into the boleto component, which Gera requires
    // beforehand. With no callback, or a null result, the click ends without a message from here.
    boleto::TOrviBoleto* b = carrega_ ? carrega_(cedente) : nullptr;
    if (!b) return;
    std::string caminho;
    try {
        // The folder and extension are those read when the window was shown, so a later change of
        // the settings takes effect the next time it is shown.
        caminho = servico_.Gera(r->cod, cedente, *b, pastaRemessa_, estRemessa_);
    } catch (const std::exception& e) {
        common::MensagemDialogo(std::string(kErroGerarRemessa) + "\n" + e.what(), "Gerenciador de Remessas", "ERRO");
        return;
    }
    // The file's path on this machine (the issuer's folder), not the setting's Windows form of it.
    common::MensagemDialogo("Gerado com sucesso em : \n" + caminho, kTituloGerenciador, "INFO");
    // Brings in the new status and sent date, so another click on this remittance asks before
    // writing it again.
    Lista();
}

void TfrmGerenciaRemessas::BtnImportarClick() {
    const int cedente = CedenteEscolhido();
    if (!cedente) return;
    TfrmImportaRetorno imp(this, db_, codEmp_, carrega_);
    // The issuer must be set before the modal call, which returns when the import window is
    // closed.
    imp.CodCedente = cedente;
    imp.ShowModal();
}

}  // namespace backoffice::finance
