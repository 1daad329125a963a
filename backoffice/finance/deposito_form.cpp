/*
 * Lists the cheques due in a period, lets the user mark several and hands their codes to
 * DepositoService, which does the database work. The constructor builds the controls and ties a
 * memory table, linhas_, to the grid. BtnOkClick fills cheques_ and linhas_ together, in the same
 * order, and BtnConfClick relies on that to turn marked grid rows back into cheque codes. A search
 * therefore has to come before a confirmation, and after a confirmation the same search runs again
 * with the current filters.
 */
#include "backoffice/finance/deposito_form.h"
#include "backoffice/finance/comum_pagar_form.h"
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

// servico_ keeps a reference to db, so the database object must outlive the form.
TFrmDeposito::TFrmDeposito(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa, int codUsu)
    : TForm(owner), servico_(db, codEmp, codCaixa, codUsu) {
    form_ui::Janela(*this, "FrmDeposito", "Depósito de Cheques", 980, 560);

    common::CriaPeriodo(this, this, "GrpVencimento", "Vencimento", 8, 4, EdtDataIni, EdtDataFin);
    CheckEmp = form_ui::ComTexto<ui::CheckBox>(this, this, "CheckEmp", "Todas as Empresas", 266, 10, 140);
    CheckDev = form_ui::ComTexto<ui::CheckBox>(this, this, "CheckDev", "Incluir os Devolvidos", 266, 32, 150);
    auto* grpCli = form_ui::ComTexto<ui::GroupBox>(this, this, "GrpCliente", "Cliente", 420, 4, 390, 50);
    form_ui::CodigoNoGrupo(this, grpCli, "edtcodCli", "BtnConsCli", "EdtNomecli", edtcodCli, BtnConsCli, EdtNomecli,
                           286);
    edtcodCli->SetHint("Pressione F2 para consultar cliente");
    BtnOk = form_ui::Botao(this, this, "BtnOk", "&OK", 820, 18, 70);

    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&linhas_);
    using T = db::DataType;
    // These names are matched by text with the grid columns below and with the pairs BtnOkClick
    // passes to PoeLinha, so a renamed field has to change in all three places.
    const form_ui::CampoLista campos[] = {
        {"COD_CHE", T::Integer}, {"COD_EMP", T::Integer}, {"VALOR_CHE", T::Currency}, {"COD_CLI", T::Integer},
        {"NOME_CLI", T::String}, {"EMITENTE", T::String}, {"NOME_BAN", T::String}, {"AGENCIA_CHE", T::String},
        {"CONTA_CHE", T::String}, {"NUMERO_CHE", T::String}, {"EMISSAO_CHE", T::Date}, {"VENCTO_CHE", T::Date},
        {"PRIDEP_CHE", T::Date}, {"PRIDEV_CHE", T::Date}, {"SEGDEP_CHE", T::Date}, {"SEGDEV_CHE", T::Date},
        {"OBS_CHE", T::String}};
    form_ui::CriaCampos(linhas_, campos, 60);
    DBGrid = Cria<ui::DBGrid>(this, this, "DBGrid", 8, 62, 964, 380);
    DBGrid->SetDataSource(ds_);
    // Needed because BtnConfClick reads the marked rows from SelectedRows and CheckSelClick marks
    // them one by one.
    DBGrid->SetMultiSelect(true);
    form_ui::Colunas(*DBGrid, {{"COD_CHE", "CÓD.", 50}, {"COD_EMP", "EMP", 36},
                               {"VALOR_CHE", "VALOR", 80, form_ui::kValor}, {"COD_CLI", "C.CLIENTE", 64},
                               {"NOME_CLI", "CLIENTE", 160}, {"EMITENTE", "EMITENTE", 160},
                               {"NOME_BAN", "BANCO", 110}, {"AGENCIA_CHE", "AGÊNCIA", 60},
                               {"CONTA_CHE", "CONTA", 70}, {"NUMERO_CHE", "NÚMERO", 70},
                               {"EMISSAO_CHE", "EMISSÃO", 76}, {"VENCTO_CHE", "VENCIMENTO", 76},
                               {"PRIDEP_CHE", "PRI DEP.", 76}, {"PRIDEV_CHE", "PRI DEV.", 76},
                               {"SEGDEP_CHE", "SEG DEP.", 76}, {"SEGDEV_CHE", "SEG DEV.", 76},
                               {"OBS_CHE", "OBS.", 160}});

    CriaRotulo(this, this, "Total Geral:", 800, 450, 76);
    LTotalGeral = Cria<ui::Label>(this, this, "LTotalGeral", 878, 450, 94, 16);
    LTotalGeral->SetAlignment(ui::Alignment::RightJustify);
    LTotalGeral->SetCaption("0,00");
    CheckSel = form_ui::ComTexto<ui::CheckBox>(this, this, "CheckSel", "Selecionar Todos", 8, 450, 130);

    auto* grpConta = form_ui::ComTexto<ui::GroupBox>(this, this, "GrpConta", "Conta para Depósito", 8, 476, 390, 50);
    form_ui::CodigoNoGrupo(this, grpConta, "EdtCodConta", "BtnConsConta", "EdtNomeConta", EdtCodConta, BtnConsConta,
                           EdtNomeConta, 286);
    EdtCodConta->SetHint("Pressione F2 para consultar Conta");
    auto* grpData = form_ui::ComTexto<ui::GroupBox>(this, this, "GrpDataDep", "Data do Depósito", 406, 476, 130, 50);
    EdtDataDep = Cria<ui::DateTimePicker>(this, grpData, "EdtDataDep", 8, 20, 110);
    BtnConf = form_ui::Botao(this, this, "BtnConf", "&Confirmar", 820, 490, 84);
    BtnSair = form_ui::Botao(this, this, "BtnSair", "&Sair", 910, 490, 62);

    {
        common::DefinicaoCampoCodigo d;
        d.busca = form_ui::BuscaPorNumero([this](int cod) { return servico_.NomeCliente(cod); });
        d.mensagem = "Cliente não Cadastrado";
        d.consulta = "FrmConsCli";
        d.tag = 3;
        // The customer search window comes from a hook set elsewhere; when none is set the lambda
        // yields null.
        d.criaConsulta = [] { return Ganchos().consultaCliente ? Ganchos().consultaCliente() : nullptr; };
        // True while Sair has the focus, so that a half-typed customer code need not be resolved
        // just to leave the form.
        d.semVerificar = [this] { return BtnSair->Focused(); };
        d.focoAposConsulta = BtnOk;
        campoCli_ = std::make_unique<common::CampoCodigo>(*edtcodCli, *EdtNomecli, std::move(d), BtnConsCli);
    }
    {
        common::DefinicaoCampoCodigo d;
        d.busca = form_ui::BuscaPorNumero([this](int cod) { return servico_.NomeConta(cod); });
        d.mensagem = "Conta não Cadastrada";
        d.consulta = "FrmConsConta";
        d.tag = 2;
        // db is itself a reference, so capturing it by reference reaches the caller's Database and
        // stays valid after the constructor returns, as long as that object lives.
        d.criaConsulta = [this, &db] { return CriaTFrmConsConta(this, db); };
        d.semVerificar = [this] { return BtnSair->Focused(); };
        d.focoAposConsulta = EdtDataDep;
        campoConta_ = std::make_unique<common::CampoCodigo>(*EdtCodConta, *EdtNomeConta, std::move(d), BtnConsConta);
        // Set for the account and not for the customer: a deposit needs an account, while a search
        // may run with no customer.
        campoConta_->Obrigatorio(true);
    }

    form_ui::Cliques(this, {{BtnOk, &TFrmDeposito::BtnOkClick}, {BtnConf, &TFrmDeposito::BtnConfClick}});
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    CheckSel->OnClick = [this](ui::Component&) { CheckSelClick(); };
    form_ui::FechaComEsc(*this);
    form_ui::EnterComoTab(*this, DBGrid);
    OnShow = [this](ui::Component&) { FormShow(); };
    form_ui::LiberaAoFechar(*this);
    Criado();
}

// Members are destroyed after this body but before the TForm base. The code fields work on
// controls of the form, and ds_ points at the member linhas_, so both ties are undone here, while
// the controls and the table still exist.
TFrmDeposito::~TFrmDeposito() {
    campoCli_.reset();
    campoConta_.reset();
    form_ui::SoltaGrade(DBGrid, ds_);
}

// Puts the filters back to today, every company and no returned cheques. It does not search; the
// grid is filled when OK is clicked.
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
    // Compares whole days, so a time of day carried by a picker cannot matter: the 10th at 18:00
    // to the 10th at 09:00 is accepted as one day. Checking here, before the service does, also
    // lets the focus go to the end date.
    if (platform::sys::DateOf(EdtDataIni->Date()) > platform::sys::DateOf(EdtDataFin->Date())) {
        ui::ShowMessage(kDataFinalMenor);
        if (EdtDataFin->CanFocus()) EdtDataFin->SetFocus();
        return;
    }
    FiltroDeposito f;
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    // A value of 0 means no customer filter, as FiltroDeposito defines it.
    f.codCli = campoCli_->Inteiro();
    f.todasEmpresas = CheckEmp->Checked();
    f.incluirDevolvidos = CheckDev->Checked();
    // When the search fails the method leaves here, so the grid rows and the total shown stay as
    // they were.
    if (!form_ui::Busca(cheques_, [&] { return servico_.Lista(f); })) return;
    linhas_.EmptyDataSet();
    // Row i of the grid must remain cheques_[i]. Sorting or skipping rows here would make
    // BtnConfClick deposit other cheques than the ones marked.
    for (const auto& c : cheques_) {
        using form_ui::DataOuNulo;
        // The four deposit and return dates are optional, so they go through DataOuNulo; a step
        // not yet taken must not show as a date.
        form_ui::PoeLinha(linhas_, {{"COD_CHE", db::Value(c.codigo)},        {"COD_EMP", db::Value(c.codEmp)},
                                    {"VALOR_CHE", db::Value(c.valor)},       {"COD_CLI", db::Value(c.codCli)},
                                    {"NOME_CLI", db::Value(c.cliente)},      {"EMITENTE", db::Value(c.emitente)},
                                    {"NOME_BAN", db::Value(c.banco)},        {"AGENCIA_CHE", db::Value(c.agencia)},
                                    {"CONTA_CHE", db::Value(c.conta)},       {"NUMERO_CHE", db::Value(c.numero)},
                                    {"EMISSAO_CHE", db::Value::DateTime(c.emissao)},
                                    {"VENCTO_CHE", db::Value::DateTime(c.vencto)},
                                    {"PRIDEP_CHE", DataOuNulo(c.priDep)},    {"PRIDEV_CHE", DataOuNulo(c.priDev)},
                                    {"SEGDEP_CHE", DataOuNulo(c.segDep)},    {"SEGDEV_CHE", DataOuNulo(c.segDev)},
                                    {"OBS_CHE", db::Value(c.obs)}});
    }
    linhas_.First();
    // Sums the whole list just read, not the marked rows, so marking cheques does not change it.
    LTotalGeral->SetCaption(FormataValor(TotalDeposito(cheques_)));
}

void TFrmDeposito::CheckSelClick() {
    // ToggleRow flips a row, so the marks are cleared first. With row 1 of three already marked,
    // toggling all of them would leave 0 and 2 marked and 1 not.
    DBGrid->ClearSelection();
    if (CheckSel->Checked())
        for (int i = 0; i < DBGrid->RowCount(); ++i) DBGrid->ToggleRow(i);
    linhas_.First();
}

void TFrmDeposito::BtnConfClick() {
    // Runs before the zero test so that a typed but unknown account stops here. An empty field
    // skips this check and gets the kDigiteConta message below.
    if (!campoConta_->Texto().empty() && !campoConta_->Verifica()) return;  // an account no one registered
    if (campoConta_->Inteiro() == 0) {
        ui::ShowMessage(kDigiteConta);
        if (EdtCodConta->CanFocus()) EdtCodConta->SetFocus();
        return;
    }
    std::vector<int> codigos;
    // Turns grid positions into cheque codes: rows 0 and 2 give the codes of cheques_[0] and
    // cheques_[2]. The bounds test drops a position that has no cheque behind it.
    for (int linha : DBGrid->SelectedRows())
        if (linha >= 0 && linha < static_cast<int>(cheques_.size())) codigos.push_back(cheques_[linha].codigo);
    // An empty selection is not tested here, because Deposita refuses it with kSelecioneCheques
    // before writing anything.
    form_ui::Tenta([&] { servico_.Deposita(codigos, campoConta_->Inteiro(), EdtDataDep->Date()); });
    // Deposited or not, the list is read again: deposited cheques leave it.
    BtnOkClick();
}

}  // namespace backoffice::finance
