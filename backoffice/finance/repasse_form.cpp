#include "backoffice/finance/repasse_form.h"

#include <common/control_builder.h>
#include <common/register_forms.h>

#include <backoffice/reports/relatorio.h>

#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
namespace rep = platform::report;
using common::Cria;
using common::CriaRotulo;

namespace {

using T = db::DataType;

void CriaCampos(db::MemDataSet& m, std::initializer_list<std::pair<const char*, T>> campos) {
    for (auto [n, t] : campos) m.AddFieldDef(n, t, t == T::String ? 60 : 0);
    m.CreateDataSet();
}

void Data(db::MemDataSet& m, const char* campo, const std::optional<TDateTime>& d) {
    if (d) m.FieldByName(campo).SetAsDateTime(*d);
}

// The cheque's columns shared by the transfer list and the print.
void PreencheCheque(db::MemDataSet& m, const ChequeRepasse& c) {
    m.FieldByName("COD_CHE").SetAsInteger(c.codigo);
    m.FieldByName("AGENCIA_CHE").SetAsString(c.agencia);
    m.FieldByName("CONTA_CHE").SetAsString(c.conta);
    m.FieldByName("NUMERO_CHE").SetAsString(c.numero);
    m.FieldByName("VALOR_CHE").SetAsCurrency(c.valor);
    m.FieldByName("NOME_BAN").SetAsString(c.banco);
    m.FieldByName("NOME_CLI").SetAsString(c.cliente);
    m.FieldByName("EMITENTE").SetAsString(c.emitente);
    m.FieldByName("EMISSAO_CHE").SetAsDateTime(c.emissao);
    m.FieldByName("VENCTO_CHE").SetAsDateTime(c.vencto);
}

}  // namespace

rep::PreparedReport PreparaRelRepasse(const std::vector<ChequeRepasse>& cheques, const std::string& destino,
                                      int numero, const std::string& empresa) {
    db::MemDataSet q;
    CriaCampos(q, {{"COD_CHE", T::Integer}, {"AGENCIA_CHE", T::String}, {"CONTA_CHE", T::String},
                   {"NUMERO_CHE", T::String}, {"VALOR_CHE", T::Currency}, {"NOME_BAN", T::String},
                   {"NOME_CLI", T::String}, {"EMITENTE", T::String}, {"EMISSAO_CHE", T::Date},
                   {"VENCTO_CHE", T::Date}});
    for (const auto& c : cheques) {
        q.Append();
        PreencheCheque(q, c);
        q.Post();
    }
    q.First();
    rep::Report modelo = rep::loadTemplate("RelRepasseCheque.rpt");
    reports::MontaCabecalho(modelo);
    modelo.bindDataSet("Q", q);
    modelo.setVariable("EMPRESA", empresa);
    modelo.setVariable("TITULO", "Relatório de Cheques");
    modelo.setVariable("DESTINO", "Repassados para: " + destino);
    modelo.setVariable("LOTE", TextoLoteRepasse(numero));
    return rep::prepare(modelo);
}

namespace {

void ImprimeLote(RepasseService& s, int numero, const std::string& destino, const std::string& empresa) {
    reports::Apresenta(PreparaRelRepasse(s.ChequesDoLote(numero), destino, numero, empresa),
                       reports::SaidaRelatorio::Visualizar, "Relatório de Cheques");
}

}  // namespace

// ---- transfer ----------------------------------------------------------------

TFrmRepasseCheque::TFrmRepasseCheque(ui::Component* owner, platform::db::Database& db, int codEmp,
                                     std::string nomeEmpresa)
    : TForm(owner), servico_(db, codEmp), nomeEmpresa_(std::move(nomeEmpresa)) {
    SetName("FrmRepasseCheque");
    SetCaption("Repasse de Cheques");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(980, 560);
    SetKeyPreview(true);

    common::CriaPeriodo(this, this, "GrpVencimento", "Vencimento", 8, 4, EdtDataIni, EdtDataFin);
    CheckDev = Cria<ui::CheckBox>(this, this, "CheckDev", 266, 10, 190);
    CheckDev->SetCaption("Incluir Cheques Devolvidos");
    CheckEmp = Cria<ui::CheckBox>(this, this, "CheckEmp", 266, 32, 150);
    CheckEmp->SetCaption("Todas as Empresas");
    BtnOK = Cria<ui::Button>(this, this, "BtnOK", 470, 18, 70, 28);
    BtnOK->SetCaption("&OK");

    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&linhas_);
    CriaCampos(linhas_, {{"COD_CHE", T::Integer}, {"AGENCIA_CHE", T::String}, {"CONTA_CHE", T::String},
                         {"NUMERO_CHE", T::String}, {"VALOR_CHE", T::Currency}, {"NOME_BAN", T::String},
                         {"NOME_CLI", T::String}, {"EMITENTE", T::String}, {"EMISSAO_CHE", T::Date},
                         {"VENCTO_CHE", T::Date}, {"PRIDEP_CHE", T::Date}, {"PRIDEV_CHE", T::Date},
                         {"SEGDEP_CHE", T::Date}, {"SEGDEV_CHE", T::Date}, {"PAGTODEV_CHE", T::Date},
                         {"COD_EMP", T::Integer}, {"OBS_CHE", T::String}, {"SELECIONADO_CHE", T::String}});
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 62, 964, 400);
    DBGrid1->SetDataSource(ds_);
    const std::tuple<const char*, const char*, int> colunas[] = {
        {"COD_CHE", "COD.", 50},          {"AGENCIA_CHE", "AGÊNCIA", 60},   {"CONTA_CHE", "CONTA", 70},
        {"NUMERO_CHE", "NÚMERO", 70},     {"VALOR_CHE", "VALOR", 80},       {"NOME_BAN", "BANCO", 110},
        {"NOME_CLI", "CLIENTE", 160},     {"EMITENTE", "EMITENTE", 160},    {"EMISSAO_CHE", "EMISSÃO", 76},
        {"VENCTO_CHE", "VENCTO", 76},     {"PRIDEP_CHE", "PRI DEP.", 76},   {"PRIDEV_CHE", "PRI DEV.", 76},
        {"SEGDEP_CHE", "SEG DEP", 76},    {"SEGDEV_CHE", "SEG DEV", 76},    {"PAGTODEV_CHE", "PAGTO", 76},
        {"COD_EMP", "EMP", 36},           {"OBS_CHE", "OSBSERVAÇÃO", 160}};
    for (auto [campo, titulo, largura] : colunas) {
        auto& c = DBGrid1->AddColumn(campo, titulo, largura);
        if (std::string(campo) == "VALOR_CHE") {
            c.displayFormat = ",#0.00";
            c.alignment = ui::Alignment::RightJustify;
        }
    }
    DBGrid1->OnRowColor = [](db::DataSet& d) -> std::optional<ui::TColor> {
        if (platform::util::Trim(d.FieldByName("SELECIONADO_CHE").AsString()) == "S") return ui::clRed;
        return std::nullopt;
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
    BtnGrava = Cria<ui::Button>(this, PanelRepasse, "BtnGrava", 780, 22, 80, 28);
    BtnGrava->SetCaption("&OK");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 900, 18, 72, 28);
    BtnSair->SetCaption("&Sair");

    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnGrava->OnClick = [this](ui::Component&) { BtnGravaClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    // On the grid the form leaves the keys alone: Enter marks, Esc does nothing.
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE && ActiveControl() != DBGrid1) {
            k = 0;
            Close();
        }
    };
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k != 13) return;
        k = 0;
        if (ActiveControl() == DBGrid1) AlternaLinha();
        else SelectNext(ActiveControl());
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    Criado();
}

TFrmRepasseCheque::~TFrmRepasseCheque() {
    DBGrid1->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
}

void TFrmRepasseCheque::FormShow() {
    const auto hoje = platform::sys::Date();
    ultimo_ = 0;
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
    try {
        cheques_ = servico_.Lista(f);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    linhas_.EmptyDataSet();
    for (const auto& c : cheques_) {
        linhas_.Append();
        PreencheCheque(linhas_, c);
        Data(linhas_, "PRIDEP_CHE", c.priDep);
        Data(linhas_, "PRIDEV_CHE", c.priDev);
        Data(linhas_, "SEGDEP_CHE", c.segDep);
        Data(linhas_, "SEGDEV_CHE", c.segDev);
        Data(linhas_, "PAGTODEV_CHE", c.pagtoDev);
        linhas_.FieldByName("COD_EMP").SetAsInteger(c.codEmp);
        linhas_.FieldByName("OBS_CHE").SetAsString(c.obs);
        linhas_.FieldByName("SELECIONADO_CHE").SetAsString(c.marca);
        linhas_.Post();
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
    if (ultimo_) linhas_.Locate("COD_CHE", db::Value(ultimo_));
}

void TFrmRepasseCheque::AlternaLinha() {
    if (linhas_.RecordCount() == 0) return;
    ultimo_ = linhas_.FieldByName("COD_CHE").AsInteger();
    try {
        servico_.AlternaMarca(ultimo_);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    Pesquisa();
}

void TFrmRepasseCheque::BtnGravaClick() {
    if (platform::util::Trim(EdtDestino->Text()).empty()) {
        ui::ShowMessage(kDigiteDestino);
        if (EdtDestino->CanFocus()) EdtDestino->SetFocus();
        return;
    }
    if (ui::MessageBox("Confirma o Repasse dos Cheques?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    std::vector<int> codigos;
    for (const auto& c : cheques_)
        if (c.Marcado()) codigos.push_back(c.codigo);
    const std::string destino = platform::util::UpperCase(platform::util::Trim(EdtDestino->Text()));
    try {
        const int numero = servico_.Repassa(codigos, destino, EdtDataRepasse->Date());
        EdtCod->SetText(std::to_string(numero));
        ImprimeLote(servico_, numero, destino, nomeEmpresa_);
    } catch (const SemPermissao&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    Pesquisa();
}

// ---- consult -------------------------------------------------------------------

TFrmConsRepasse::TFrmConsRepasse(ui::Component* owner, platform::db::Database& db, int codEmp, std::string nomeEmpresa)
    : TForm(owner), servico_(db, codEmp), nomeEmpresa_(std::move(nomeEmpresa)) {
    SetName("FrmConsRepasse");
    SetCaption("Consulta de Repasse de Cheques");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(600, 420);
    SetKeyPreview(true);
    common::CriaPeriodo(this, this, "GrpPeriodo", "Período", 8, 4, EdtDataIni, EdtDataFin);
    BtnOk = Cria<ui::Button>(this, this, "BtnOk", 266, 18, 70, 28);
    BtnOk->SetCaption("&OK");
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&linhas_);
    CriaCampos(linhas_, {{"COD_REPASSE", T::Integer}, {"PRIDEP_CHE", T::Date}, {"TOTAL", T::Currency},
                         {"DESTINO_CHE", T::String}});
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 62, 584, 300);
    DBGrid1->SetDataSource(ds_);
    DBGrid1->AddColumn("COD_REPASSE", "COD.", 60);
    DBGrid1->AddColumn("PRIDEP_CHE", "DATA", 80);
    auto& t = DBGrid1->AddColumn("TOTAL", "TOTAL", 100);
    t.displayFormat = ",#0.00";
    t.alignment = ui::Alignment::RightJustify;
    DBGrid1->AddColumn("DESTINO_CHE", "DESTINO", 320);
    BtnImprimir = Cria<ui::Button>(this, this, "BtnImprimir", 352, 376, 76, 28);
    BtnImprimir->SetCaption("&Imprimir");
    BtnCancelar = Cria<ui::Button>(this, this, "BtnCancelar", 434, 376, 76, 28);
    BtnCancelar->SetCaption("&Cancelar");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 516, 376, 76, 28);
    BtnSair->SetCaption("&Sair");
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnImprimir->OnClick = [this](ui::Component&) { BtnImprimirClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { BtnCancelarClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeNavegacao(false, true);
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    Criado();
}

TFrmConsRepasse::~TFrmConsRepasse() {
    DBGrid1->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
}

void TFrmConsRepasse::FormShow() {
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
    if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
}

void TFrmConsRepasse::BtnOkClick() {
    try {
        lotes_ = servico_.Lotes(EdtDataIni->Date(), EdtDataFin->Date());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    linhas_.EmptyDataSet();
    for (const auto& l : lotes_) {
        linhas_.Append();
        linhas_.FieldByName("COD_REPASSE").SetAsInteger(l.codigo);
        linhas_.FieldByName("PRIDEP_CHE").SetAsDateTime(l.data);
        linhas_.FieldByName("TOTAL").SetAsCurrency(l.total);
        linhas_.FieldByName("DESTINO_CHE").SetAsString(l.destino);
        linhas_.Post();
    }
    linhas_.First();
}

const LoteRepasse* TFrmConsRepasse::Atual() const {
    const int i = DBGrid1->SelectedRow();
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
    try {
        servico_.Cancela(l->codigo);
    } catch (const SemPermissao&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    BtnOkClick();
}

}  // namespace backoffice::finance
