/*
 * Drives the transfer of cheques and the consult of past batches, both on RepasseService. Each
 * window keeps the list the service last gave and copies it into an in-memory dataset that feeds
 * its grid. After a toggle, a transfer or a cancellation it searches again, so the grid follows
 * the database. In the transfer window a search fills the grid, Enter or a double click toggles a
 * mark, and the second OK writes the batch and prints it. The consult prints a batch through the
 * same ImprimeLote.
 */
#include "backoffice/finance/repasse_form.h"
#include "backoffice/finance/comum_pagar_form.h"

#include <common/control_builder.h>
#include <common/register_forms.h>

#include <backoffice/reports/relatorio.h>

#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace rep = platform::report;
using namespace form_ui;

namespace {

// The print's fields; the transfer list has these and the cheque's history.
constexpr form_ui::CampoLista kCamposRel[] = {
    {"COD_CHE", T::Integer}, {"AGENCIA_CHE", T::String}, {"CONTA_CHE", T::String},  {"NUMERO_CHE", T::String},
    {"VALOR_CHE", T::Currency}, {"NOME_BAN", T::String}, {"NOME_CLI", T::String}, {"EMITENTE", T::String},
    {"EMISSAO_CHE", T::Date}, {"VENCTO_CHE", T::Date}};

void CriaCampos(db::MemDataSet& m, std::initializer_list<form_ui::CampoLista> campos) {
    form_ui::CriaCampos(m, campos, 60);
}

// The cheque's columns shared by the transfer list and the print; the list adds its own.
void PoeCheque(db::MemDataSet& m, const ChequeRepasse& c,
               std::initializer_list<std::pair<const char*, db::Value>> mais = {}) {
    m.Append();
    for (const auto& [campo, v] :
         {std::pair<const char*, db::Value>{"COD_CHE", db::Value(c.codigo)}, {"AGENCIA_CHE", db::Value(c.agencia)},
          {"CONTA_CHE", db::Value(c.conta)}, {"NUMERO_CHE", db::Value(c.numero)}, {"VALOR_CHE", db::Value(c.valor)},
          {"NOME_BAN", db::Value(c.banco)}, {"NOME_CLI", db::Value(c.cliente)}, {"EMITENTE", db::Value(c.emitente)},
          {"EMISSAO_CHE", db::Value::DateTime(c.emissao)}, {"VENCTO_CHE", db::Value::DateTime(c.vencto)}})
        m.FieldByName(campo).SetValue(v);
    // A null extra is skipped, so its field stays as Append left it.
    for (const auto& [campo, v] : mais)
        if (!v.IsNull()) m.FieldByName(campo).SetValue(v);
    m.Post();
}

}  // namespace

rep::PreparedReport PreparaRelRepasse(const std::vector<ChequeRepasse>& cheques, const std::string& destino,
                                      int numero, const std::string& empresa) {
    db::MemDataSet q;
    form_ui::CriaCampos(q, kCamposRel, 60);
    for (const auto& c : cheques) PoeCheque(q, c);
    q.First();
    rep::Report modelo = rep::loadTemplate("RelRepasseCheque.rpt");
    reports::MontaCabecalho(modelo);
    modelo.bindDataSet("Q", q);
    modelo.setVariable("EMPRESA", empresa);
    modelo.setVariable("TITULO", "Relatório de Cheques");
    modelo.setVariable("DESTINO", "Repassados para: " + destino);
    modelo.setVariable("LOTE", TextoLoteRepasse(numero));
    // Has to run here, while q, the local dataset bound as Q, still exists.
    return rep::prepare(modelo);
}

namespace {

// Reads the batch back from the database instead of taking the caller's list, so the print shows
// what was stored and a later reprint works the same way. Errors go on to the caller.
void ImprimeLote(RepasseService& s, int numero, const std::string& destino, const std::string& empresa) {
    reports::Apresenta(PreparaRelRepasse(s.ChequesDoLote(numero), destino, numero, empresa),
                       reports::SaidaRelatorio::Visualizar, "Relatório de Cheques");
}

}  // namespace

// ---- transfer ----------------------------------------------------------------

TFrmRepasseCheque::TFrmRepasseCheque(ui::Component* owner, platform::db::Database& db, int codEmp,
                                     std::string nomeEmpresa, int codUsu)
    : TForm(owner), servico_(db, codEmp, codUsu), nomeEmpresa_(std::move(nomeEmpresa)) {
    form_ui::Janela(*this, "FrmRepasseCheque", "Repasse de Cheques", 980, 560);

    common::CriaPeriodo(this, this, "GrpVencimento", "Vencimento", 8, 4, EdtDataIni, EdtDataFin);
    CheckDev = form_ui::ComTexto<ui::CheckBox>(this, this, "CheckDev", "Incluir Cheques Devolvidos", 266, 10, 190);
    CheckEmp = form_ui::ComTexto<ui::CheckBox>(this, this, "CheckEmp", "Todas as Empresas", 266, 32, 150);
    BtnOK = form_ui::Botao(this, this, "BtnOK", "&OK", 470, 18, 70);

    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&linhas_);
    // The print's ten fields come first, with a size for the strings alone; the history fields
    // that Pesquisa fills through PoeCheque follow. A new column needs its field here, its value
    // in Pesquisa and its column in the grid.
    for (auto [n, t] : kCamposRel) linhas_.AddFieldDef(n, t, t == T::String ? 60 : 0);
    CriaCampos(linhas_, {{"PRIDEP_CHE", T::Date}, {"PRIDEV_CHE", T::Date}, {"SEGDEP_CHE", T::Date},
                         {"SEGDEV_CHE", T::Date}, {"PAGTODEV_CHE", T::Date}, {"COD_EMP", T::Integer},
                         {"OBS_CHE", T::String}, {"SELECIONADO_CHE", T::String}});
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 62, 964, 400);
    DBGrid1->SetDataSource(ds_);
    form_ui::Colunas(*DBGrid1, {
        {"COD_CHE", "COD.", 50},          {"AGENCIA_CHE", "AGÊNCIA", 60},   {"CONTA_CHE", "CONTA", 70},
        {"NUMERO_CHE", "NÚMERO", 70},     {"VALOR_CHE", "VALOR", 80, form_ui::kValor}, {"NOME_BAN", "BANCO", 110},
        {"NOME_CLI", "CLIENTE", 160},     {"EMITENTE", "EMITENTE", 160},    {"EMISSAO_CHE", "EMISSÃO", 76},
        {"VENCTO_CHE", "VENCTO", 76},     {"PRIDEP_CHE", "PRI DEP.", 76},   {"PRIDEV_CHE", "PRI DEV.", 76},
        {"SEGDEP_CHE", "SEG DEP", 76},    {"SEGDEV_CHE", "SEG DEV", 76},    {"PAGTODEV_CHE", "PAGTO", 76},
        {"COD_EMP", "EMP", 36},           {"OBS_CHE", "OSBSERVAÇÃO", 160}});
    DBGrid1->OnRowColor = form_ui::VermelhoQuando("SELECIONADO_CHE");
    // Bold uses the colour rule itself: a row it gives a colour is bold too, so the two signs of a
    // mark can't drift apart.
    DBGrid1->OnRowBold = [marcado = form_ui::VermelhoQuando("SELECIONADO_CHE")](platform::db::DataSet& d) {
        return marcado(d).has_value();
    };
    DBGrid1->OnDblClick = [this](ui::Component&) { AlternaLinha(); };

    PanelRepasse = Cria<ui::Panel>(this, this, "PanelRepasse", 8, 470, 964, 82);
    CriaRotulo(this, PanelRepasse, "Destino", 8, 6, 60);
    EdtDestino = Cria<common::TEdit>(this, PanelRepasse, "EdtDestino", 8, 24, 420);
    EdtDestino->SetMaxLength(60);
    EdtDestino->SetCharCase(ui::CharCase::UpperCase);
    CriaRotulo(this, PanelRepasse, "Total", 436, 6, 60);
    EdtTotal = Cria<common::TCurrencyEdit>(this, PanelRepasse, "EdtTotal", 436, 24, 110);
    EdtTotal->SetReadOnly(true);
    CriaRotulo(this, PanelRepasse, "Data p/Repasse", 554, 6, 100);
    EdtDataRepasse = Cria<ui::DateTimePicker>(this, PanelRepasse, "EdtDataRepasse", 554, 24, 110);
    CriaRotulo(this, PanelRepasse, "Cód.Repasse", 672, 6, 90);
    EdtCod = Cria<common::TEdit>(this, PanelRepasse, "EdtCod", 672, 24, 90);
    EdtCod->SetReadOnly(true);
    BtnGrava = form_ui::Botao(this, PanelRepasse, "BtnGrava", "&OK", 780, 22, 80);
    BtnSair = form_ui::Botao(this, this, "BtnSair", "&Sair", 900, 18, 72);

    form_ui::Cliques(this, {{BtnOK, &TFrmRepasseCheque::BtnOKClick}, {BtnGrava, &TFrmRepasseCheque::BtnGravaClick}});
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    // On the grid the form leaves the keys alone: Enter marks, Esc does nothing.
    form_ui::FechaComEsc(*this, [this] { return ActiveControl() == DBGrid1; });
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k != 13) return;
        // Zero swallows the Enter, so the focused control doesn't handle it as well.
        k = 0;
        if (ActiveControl() == DBGrid1) AlternaLinha();
        else SelectNext(ActiveControl());
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    form_ui::LiberaAoFechar(*this);
    Criado();
}

TFrmRepasseCheque::~TFrmRepasseCheque() {
    // Done in the destructor's body, while linhas_, which the source points to, still exists; the
    // members are destroyed after it.
    form_ui::SoltaGrade(DBGrid1, ds_);
}

void TFrmRepasseCheque::FormShow() {
    const auto hoje = platform::sys::Date();
    // Zero means no cheque to return to, so the first search leaves the cursor on the first row.
    ultimo_ = 0;
    // Stays off until Pesquisa finds cheques, which keeps BtnGrava, placed on this panel, out of
    // reach with an empty list.
    PanelRepasse->SetEnabled(false);
    EdtDataIni->SetDate(hoje);
    EdtDataFin->SetDate(hoje);
    EdtDataRepasse->SetDate(hoje);
    CheckDev->SetChecked(true);
    EdtDestino->SetText("");
    EdtCod->SetText("");
    EdtTotal->SetValue(0);
    if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
}

void TFrmRepasseCheque::BtnOKClick() {
    // Cleared here and not in Pesquisa, because toggling a mark and writing a batch search again
    // too: the typed destination must outlast the toggles, and the new batch number must stay in
    // view.
    EdtDestino->SetText("");
    EdtCod->SetText("");
    Pesquisa();
}

void TFrmRepasseCheque::Pesquisa() {
    FiltroRepasse f;
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.incluirDevolvidos = CheckDev->Checked();
    f.todasEmpresas = CheckEmp->Checked();
    // If Busca gives false, the grid, the total and the panel stay as they were.
    if (!form_ui::Busca(cheques_, [&] { return servico_.Lista(f); })) return;
    linhas_.EmptyDataSet();
    for (const auto& c : cheques_) {
        PoeCheque(linhas_, c,
                  {{"PRIDEP_CHE", DataOuNulo(c.priDep)}, {"PRIDEV_CHE", DataOuNulo(c.priDev)},
                   {"SEGDEP_CHE", DataOuNulo(c.segDep)}, {"SEGDEV_CHE", DataOuNulo(c.segDev)},
                   {"PAGTODEV_CHE", DataOuNulo(c.pagtoDev)}, {"COD_EMP", db::Value(c.codEmp)},
                   {"OBS_CHE", db::Value(c.obs)}, {"SELECIONADO_CHE", db::Value(c.marca)}});
    }
    linhas_.First();
    if (cheques_.empty()) {
        PanelRepasse->SetEnabled(false);
        if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
        EdtTotal->SetValue(0);
        return;
    }
    EdtTotal->SetValue(TotalMarcados(cheques_).ToDouble());
    PanelRepasse->SetEnabled(true);
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    // The refill put the cursor on the first row; this brings it back to the cheque last toggled,
    // so someone marking down the list keeps their place.
    if (ultimo_) linhas_.Locate("COD_CHE", db::Value(ultimo_));
}

void TFrmRepasseCheque::AlternaLinha() {
    if (linhas_.RecordCount() == 0) return;
    // Kept before the toggle because Pesquisa uses it to find the row again.
    ultimo_ = linhas_.FieldByName("COD_CHE").AsInteger();
    try {
        // The service flips the mark stored in the table, not the one on screen. If another
        // station has changed it from N to S meanwhile, this gives N, and the search below shows
        // it.
        servico_.AlternaMarca(ultimo_);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    Pesquisa();
}

void TFrmRepasseCheque::BtnGravaClick() {
    // Asked before the confirmation, so the user isn't made to confirm a transfer that Repassa
    // would refuse for want of a destination.
    if (platform::util::Trim(EdtDestino->Text()).empty()) {
        ui::ShowMessage(kDigiteDestino);
        if (EdtDestino->CanFocus()) EdtDestino->SetFocus();
        return;
    }
    if (ui::MessageBox("Confirma o Repasse dos Cheques?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // Marks as last loaded; Repassa checks each again. With none marked the list is empty and
    // Repassa throws kSelecioneCheques.
    std::vector<int> codigos;
    for (const auto& c : cheques_)
        if (c.Marcado()) codigos.push_back(c.codigo);
    // The same trimming and capitals as in Repassa, so the print carries the destination as
    // stored.
    const std::string destino = platform::util::UpperCase(platform::util::Trim(EdtDestino->Text()));
    form_ui::Tenta([&] {
        // The batch is committed once Repassa returns. Its number goes on screen before the print,
        // so a print that fails still leaves it visible, and the batch can be printed from the
        // consult.
        const int numero = servico_.Repassa(codigos, destino, EdtDataRepasse->Date());
        EdtCod->SetText(std::to_string(numero));
        ImprimeLote(servico_, numero, destino, nomeEmpresa_);
    });
    // Cheques just passed on now have the date that Lista requires to be empty, so they drop out
    // of the grid.
    Pesquisa();
}

// ---- consult -------------------------------------------------------------------

TFrmConsRepasse::TFrmConsRepasse(ui::Component* owner, platform::db::Database& db, int codEmp, std::string nomeEmpresa)
    : TFrmConsNovo(owner, LayoutDescrito{}), servico_(db, codEmp), nomeEmpresa_(std::move(nomeEmpresa)) {
    // PRIDEP_CHE here carries the batch's date, which comes from SEGDEP_CHE for cheques passed on
    // after a return. The fields are made before the layout whose grid columns name them.
    CriaCampos(LinhasConsulta(), {{"COD_REPASSE", T::Integer}, {"PRIDEP_CHE", T::Date}, {"TOTAL", T::Currency},
                                  {"DESTINO_CHE", T::String}});
    MontaLayout({.nome = "FrmConsRepasse",
                 .titulo = "Consulta de Repasse de Cheques", .largura = 600, .altura = 420,
                 .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
                 .pecas = {PecaPeriodo("GrpPeriodo", "Período", 8, 4, EdtDataIni, EdtDataFin),
                           PecaBotao(BtnOk, "BtnOk", "&OK", {266, 18, 70, 28}),
                           PecaGradeLinhas(DBGrid1, "DBGrid1", {8, 62, 584, 300},
                                           {{"COD_REPASSE", "COD.", 60},
                                            {"PRIDEP_CHE", "DATA", 80},
                                            {"TOTAL", "TOTAL", 100, ",#0.00", ui::Alignment::RightJustify},
                                            {"DESTINO_CHE", "DESTINO", 320}}),
                           PecaBotao(BtnImprimir, "BtnImprimir", "&Imprimir", {352, 376, 76, 28},
                                     [this] { BtnImprimirClick(); }),
                           PecaBotao(BtnCancelar, "BtnCancelar", "&Cancelar", {434, 376, 76, 28},
                                     [this] { BtnCancelarClick(); }),
                           PecaBotao(BtnSair, "BtnSair", "&Sair", {516, 376, 76, 28})},
                 .pesquisa = [this] { BtnOkClick(); },
                 .escFecha = true,
                 .formShow = true});
    form_ui::LiberaAoFechar(*this);
    Criado();
}

void TFrmConsRepasse::FormShow() {
    form_ui::Hoje({EdtDataIni, EdtDataFin});
    if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
}

void TFrmConsRepasse::BtnOkClick() {
    if (!form_ui::Busca(lotes_, [&] { return servico_.Lotes(EdtDataIni->Date(), EdtDataFin->Date()); })) return;
    auto& linhas = LinhasConsulta();
    linhas.EmptyDataSet();
    for (const auto& l : lotes_) {
        // Rows go in the order of lotes_, one for each batch: Atual relies on row i being
        // lotes_[i], so a sort or filter here would print or cancel the wrong batch.
        form_ui::PoeLinha(linhas, {{"COD_REPASSE", db::Value(l.codigo)}, {"PRIDEP_CHE", db::Value::DateTime(l.data)},
                                   {"TOTAL", db::Value(l.total)}, {"DESTINO_CHE", db::Value(l.destino)}});
    }
    linhas.First();
}

const LoteRepasse* TFrmConsRepasse::Atual() const {
    const int i = DBGrid1->SelectedRow();
    // Covers a grid with no selection as well as an empty list. The pointer given below leads into
    // lotes_ and is good until the next search refills it.
    if (i < 0 || i >= static_cast<int>(lotes_.size())) return nullptr;
    return &lotes_[i];
}

void TFrmConsRepasse::BtnImprimirClick() {
    const LoteRepasse* l = Atual();
    if (!l) return;
    try {
        ImprimeLote(servico_, l->codigo, l->destino, nomeEmpresa_);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

void TFrmConsRepasse::BtnCancelarClick() {
    const LoteRepasse* l = Atual();
    if (!l) return;
    if (ui::MessageBox("Confirma o cancelamento do Repasse?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // Cancela finishes with l before the search below refills lotes_ and leaves the pointer stale;
    // it must not be used after that.
    form_ui::Tenta([&] { servico_.Cancela(l->codigo); });
    BtnOkClick();
}

}  // namespace backoffice::finance
