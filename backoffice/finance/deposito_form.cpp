#include "backoffice/finance/deposito_form.h"
#include "backoffice/finance/bancos_form.h"
#include "backoffice/finance/receber_form.h"

#include <common/control_builder.h>
#include <common/table_register.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>

namespace backoffice::finance {

namespace db = platform::db;
using common::Cria;
using common::CriaRotulo;

TFrmDeposito::TFrmDeposito(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa)
    : TForm(owner), servico_(db, codEmp, codCaixa) {
    SetName("FrmDeposito");
    SetCaption("Depósito de Cheques");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(980, 560);
    SetKeyPreview(true);

    common::CriaPeriodo(this, this, "GrpVencimento", "Vencimento", 8, 4, EdtDataIni, EdtDataFin);
    CheckEmp = Cria<ui::CheckBox>(this, this, "CheckEmp", 266, 10, 140);
    CheckEmp->SetCaption("Todas as Empresas");
    CheckDev = Cria<ui::CheckBox>(this, this, "CheckDev", 266, 32, 150);
    CheckDev->SetCaption("Incluir os Devolvidos");
    auto* grpCli = Cria<ui::GroupBox>(this, this, "GrpCliente", 420, 4, 390, 50);
    grpCli->SetCaption("Cliente");
    edtcodCli = Cria<common::TAlignedit>(this, grpCli, "edtcodCli", 8, 20, 60);
    edtcodCli->SetHint("Pressione F2 para consultar cliente");
    BtnConsCli = Cria<ui::SpeedButton>(this, grpCli, "BtnConsCli", 70, 20, 24);
    BtnConsCli->SetCaption("...");
    EdtNomecli = Cria<common::TEdit>(this, grpCli, "EdtNomecli", 96, 20, 286);
    EdtNomecli->SetReadOnly(true);
    BtnOk = Cria<ui::Button>(this, this, "BtnOk", 820, 18, 70, 28);
    BtnOk->SetCaption("&OK");

    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&linhas_);
    using T = db::DataType;
    const std::pair<const char*, T> campos[] = {
        {"COD_CHE", T::Integer}, {"COD_EMP", T::Integer}, {"VALOR_CHE", T::Currency}, {"COD_CLI", T::Integer},
        {"NOME_CLI", T::String}, {"EMITENTE", T::String}, {"NOME_BAN", T::String}, {"AGENCIA_CHE", T::String},
        {"CONTA_CHE", T::String}, {"NUMERO_CHE", T::String}, {"EMISSAO_CHE", T::Date}, {"VENCTO_CHE", T::Date},
        {"PRIDEP_CHE", T::Date}, {"PRIDEV_CHE", T::Date}, {"SEGDEP_CHE", T::Date}, {"SEGDEV_CHE", T::Date},
        {"OBS_CHE", T::String}};
    for (auto [n, t] : campos) linhas_.AddFieldDef(n, t, t == T::String ? 60 : 0);
    linhas_.CreateDataSet();
    DBGrid = Cria<ui::DBGrid>(this, this, "DBGrid", 8, 62, 964, 380);
    DBGrid->SetDataSource(ds_);
    DBGrid->SetMultiSelect(true);
    const std::tuple<const char*, const char*, int> colunas[] = {
        {"COD_CHE", "CÓD.", 50},         {"COD_EMP", "EMP", 36},          {"VALOR_CHE", "VALOR", 80},
        {"COD_CLI", "C.CLIENTE", 64},    {"NOME_CLI", "CLIENTE", 160},    {"EMITENTE", "EMITENTE", 160},
        {"NOME_BAN", "BANCO", 110},      {"AGENCIA_CHE", "AGÊNCIA", 60},  {"CONTA_CHE", "CONTA", 70},
        {"NUMERO_CHE", "NÚMERO", 70},    {"EMISSAO_CHE", "EMISSÃO", 76},  {"VENCTO_CHE", "VENCIMENTO", 76},
        {"PRIDEP_CHE", "PRI DEP.", 76},  {"PRIDEV_CHE", "PRI DEV.", 76},  {"SEGDEP_CHE", "SEG DEP.", 76},
        {"SEGDEV_CHE", "SEG DEV.", 76},  {"OBS_CHE", "OBS.", 160}};
    for (auto [campo, titulo, largura] : colunas) {
        auto& c = DBGrid->AddColumn(campo, titulo, largura);
        if (std::string(campo) == "VALOR_CHE") {
            c.displayFormat = ",#0.00";
            c.alignment = ui::Alignment::RightJustify;
        }
    }

    CriaRotulo(this, this, "Total Geral:", 800, 450, 76);
    LTotalGeral = Cria<ui::Label>(this, this, "LTotalGeral", 878, 450, 94, 16);
    LTotalGeral->SetAlignment(ui::Alignment::RightJustify);
    LTotalGeral->SetCaption("0,00");
    CheckSel = Cria<ui::CheckBox>(this, this, "CheckSel", 8, 450, 130);
    CheckSel->SetCaption("Selecionar Todos");

    auto* grpConta = Cria<ui::GroupBox>(this, this, "GrpConta", 8, 476, 390, 50);
    grpConta->SetCaption("Conta para Depósito");
    EdtCodConta = Cria<common::TAlignedit>(this, grpConta, "EdtCodConta", 8, 20, 60);
    EdtCodConta->SetHint("Pressione F2 para consultar Conta");
    BtnConsConta = Cria<ui::SpeedButton>(this, grpConta, "BtnConsConta", 70, 20, 24);
    BtnConsConta->SetCaption("...");
    EdtNomeConta = Cria<common::TEdit>(this, grpConta, "EdtNomeConta", 96, 20, 286);
    EdtNomeConta->SetReadOnly(true);
    auto* grpData = Cria<ui::GroupBox>(this, this, "GrpDataDep", 406, 476, 130, 50);
    grpData->SetCaption("Data do Depósito");
    EdtDataDep = Cria<ui::DateTimePicker>(this, grpData, "EdtDataDep", 8, 20, 110);
    BtnConf = Cria<ui::Button>(this, this, "BtnConf", 820, 490, 84, 28);
    BtnConf->SetCaption("&Confirmar");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 910, 490, 62, 28);
    BtnSair->SetCaption("&Sair");

    {
        common::DefinicaoCampoCodigo d;
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            int cod = 0;
            if (!platform::sys::TryStrToInt(c, cod)) return std::nullopt;
            auto nome = servico_.NomeCliente(cod);
            if (!nome) return std::nullopt;
            return common::CodigoAchado{c, *nome};
        };
        d.mensagem = "Cliente não Cadastrado";
        d.consulta = "FrmConsCli";
        d.tag = 3;
        d.criaConsulta = [] { return Ganchos().consultaCliente ? Ganchos().consultaCliente() : nullptr; };
        d.semVerificar = [this] { return BtnSair->Focused(); };
        d.focoAposConsulta = BtnOk;
        campoCli_ = std::make_unique<common::CampoCodigo>(*edtcodCli, *EdtNomecli, std::move(d), BtnConsCli);
    }
    {
        common::DefinicaoCampoCodigo d;
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            int cod = 0;
            if (!platform::sys::TryStrToInt(c, cod)) return std::nullopt;
            auto nome = servico_.NomeConta(cod);
            if (!nome) return std::nullopt;
            return common::CodigoAchado{c, *nome};
        };
        d.mensagem = "Conta não Cadastrada";
        d.consulta = "FrmConsConta";
        d.tag = 2;
        d.criaConsulta = [this, &db] { return CriaTFrmConsConta(this, db); };
        d.semVerificar = [this] { return BtnSair->Focused(); };
        d.focoAposConsulta = EdtDataDep;
        campoConta_ = std::make_unique<common::CampoCodigo>(*EdtCodConta, *EdtNomeConta, std::move(d), BtnConsConta);
        campoConta_->Obrigatorio(true);
    }

    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnConf->OnClick = [this](ui::Component&) { BtnConfClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    CheckSel->OnClick = [this](ui::Component&) { CheckSelClick(); };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            Close();
        }
    };
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13 && ActiveControl() != DBGrid) {
            k = 0;
            SelectNext(ActiveControl());
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    Criado();
}

TFrmDeposito::~TFrmDeposito() {
    campoCli_.reset();
    campoConta_.reset();
    DBGrid->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
}

void TFrmDeposito::FormShow() {
    const auto hoje = platform::sys::Date();
    EdtDataIni->SetDate(hoje);
    EdtDataFin->SetDate(hoje);
    EdtDataDep->SetDate(hoje);
    campoCli_->Limpa();
    CheckEmp->SetChecked(true);
    CheckDev->SetChecked(false);
    CheckSel->SetChecked(false);
    LTotalGeral->SetCaption("0,00");
}

void TFrmDeposito::BtnOkClick() {
    if (platform::sys::DateOf(EdtDataIni->Date()) > platform::sys::DateOf(EdtDataFin->Date())) {
        ui::ShowMessage(kDataFinalMenor);
        if (EdtDataFin->CanFocus()) EdtDataFin->SetFocus();
        return;
    }
    FiltroDeposito f;
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.codCli = campoCli_->Inteiro();
    f.todasEmpresas = CheckEmp->Checked();
    f.incluirDevolvidos = CheckDev->Checked();
    try {
        cheques_ = servico_.Lista(f);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    auto data = [this](const char* campo, const std::optional<TDateTime>& d) {
        if (d) linhas_.FieldByName(campo).SetAsDateTime(*d);
    };
    linhas_.EmptyDataSet();
    for (const auto& c : cheques_) {
        linhas_.Append();
        linhas_.FieldByName("COD_CHE").SetAsInteger(c.codigo);
        linhas_.FieldByName("COD_EMP").SetAsInteger(c.codEmp);
        linhas_.FieldByName("VALOR_CHE").SetAsCurrency(c.valor);
        linhas_.FieldByName("COD_CLI").SetAsInteger(c.codCli);
        linhas_.FieldByName("NOME_CLI").SetAsString(c.cliente);
        linhas_.FieldByName("EMITENTE").SetAsString(c.emitente);
        linhas_.FieldByName("NOME_BAN").SetAsString(c.banco);
        linhas_.FieldByName("AGENCIA_CHE").SetAsString(c.agencia);
        linhas_.FieldByName("CONTA_CHE").SetAsString(c.conta);
        linhas_.FieldByName("NUMERO_CHE").SetAsString(c.numero);
        linhas_.FieldByName("EMISSAO_CHE").SetAsDateTime(c.emissao);
        linhas_.FieldByName("VENCTO_CHE").SetAsDateTime(c.vencto);
        data("PRIDEP_CHE", c.priDep);
        data("PRIDEV_CHE", c.priDev);
        data("SEGDEP_CHE", c.segDep);
        data("SEGDEV_CHE", c.segDev);
        linhas_.FieldByName("OBS_CHE").SetAsString(c.obs);
        linhas_.Post();
    }
    linhas_.First();
    LTotalGeral->SetCaption(FormataValor(TotalDeposito(cheques_)));
}

void TFrmDeposito::CheckSelClick() {
    DBGrid->ClearSelection();
    if (CheckSel->Checked())
        for (int i = 0; i < DBGrid->RowCount(); ++i) DBGrid->ToggleRow(i);
    linhas_.First();
}

void TFrmDeposito::BtnConfClick() {
    if (campoConta_->Inteiro() == 0) {
        ui::ShowMessage(kDigiteConta);
        if (EdtCodConta->CanFocus()) EdtCodConta->SetFocus();
        return;
    }
    std::vector<int> codigos;
    for (int linha : DBGrid->SelectedRows())
        if (linha >= 0 && linha < static_cast<int>(cheques_.size())) codigos.push_back(cheques_[linha].codigo);
    try {
        servico_.Deposita(codigos, campoConta_->Inteiro(), EdtDataDep->Date());
    } catch (const SemPermissao&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    // Deposited or not, the list is read again: deposited cheques leave it.
    BtnOkClick();
}

}  // namespace backoffice::finance
