/*
 * Builds the window in which the cheques of a sale are typed, listed and deleted, leaving the
 * database work to ChequesDaVendaService. BtnOKClick checks the fields, fills a ChequeDaVenda and
 * saves it; BtnExcluirClick deletes the selected row; both then call Carrega to read the list
 * again. The list is held twice, as cheques_ for the codes and as linhas_ for the grid, and the
 * two must keep the same order because a grid row number is used as an index into cheques_.
 */
#include "backoffice/finance/lanc_cheques_form.h"
#include "backoffice/finance/comum_pagar_form.h"
#include "backoffice/finance/registros_form.h"

#include <common/porta_forms.h>
#include <common/control_builder.h>
#include <common/data_digitada.h>
#include <common/register_forms.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

using namespace form_ui;

namespace {

constexpr const char* kMascaraData = "99/99/9999;1;_";

// A masked date left untouched can still hold its slashes and fill characters, so blank is judged
// by the absence of digits: "__/__/____" is blank, "1_/__/____" is not.
bool EmBranco(const std::string& t) { return t.find_first_of("0123456789") == std::string::npos; }

}  // namespace

TFrmLancCheques::TFrmLancCheques(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu,
                                 VendaDosCheques venda)
    : TForm(owner), servico_(db, codEmp, codUsu, std::move(venda)) {
    form_ui::Janela(*this, "FrmLancCheques", "Lançamento dos Cheques", 800, 480);
    // Builds a caption with its input 16 pixels below it and returns the input. A `max` of 0 would
    // leave the length unlimited by this helper.
    auto edit = [&](const char* rotulo, const char* nome, int x, int y, int w, int max) {
        CriaRotulo(this, this, rotulo, x, y);
        auto* e = Cria<common::TEdit>(this, this, nome, x, y + 16, w);
        if (max) e->SetMaxLength(max);
        e->SetCharCase(ui::CharCase::UpperCase);
        return e;
    };
    auto data = [&](const char* rotulo, const char* nome, int x, int y) {
        CriaRotulo(this, this, rotulo, x, y);
        auto* e = Cria<common::TMaskEdit>(this, this, nome, x, y + 16, 96);
        e->SetEditMask(kMascaraData);
        // A bad date takes the focus back, except when the user is heading for BtnSair or leaving
        // the window, who would otherwise be held in the field. A blank date passes here and is
        // refused by Grava when saving.
        e->OnExit = [this, e](ui::Component&) {
            platform::sys::TDateTime d = 0;
            if (BtnSair->Focused() || common::SaindoDaJanela(*e) || EmBranco(e->Text()) || platform::sys::TryStrToDate(Trim(e->Text()), d)) return;
            ui::ShowMessage("Data Inválida");
            if (e->CanFocus()) e->SetFocus();
        };
        return e;
    };
    CriaRotulo(this, this, "Código", 8, 8);
    cod_che = Cria<common::TEdit>(this, this, "cod_che", 8, 24, 70);
    cod_che->SetReadOnly(true);
    CriaRotulo(this, this, "Cod.Banco(*)", 86, 8);
    cod_ban = Cria<common::TAlignedit>(this, this, "cod_ban", 86, 24, 60);
    cod_ban->SetHint("Pressione F2 para Consultar ou F3 para Cadastrar Banco");
    common::SoDigitos(*cod_ban);
    BtnConsBanco = Cria<ui::SpeedButton>(this, this, "BtnConsBanco", 148, 24, 24, 22);
    BtnConsBanco->SetCaption("...");
    BtnCadBanco = Cria<ui::SpeedButton>(this, this, "BtnCadBanco", 174, 24, 24, 22);
    BtnCadBanco->SetCaption("+");
    CriaRotulo(this, this, "Descrição da Banco", 202, 8);
    EdtNomeBanco = Cria<common::TEdit>(this, this, "EdtNomeBanco", 202, 24, 300);
    EdtNomeBanco->SetReadOnly(true);
    EdtAgencia = edit("Agência", "EdtAgencia", 8, 52, 100, 10);
    EdtConta = edit("Conta", "EdtConta", 116, 52, 100, 10);
    EdtNumero = edit("Número Cheque", "EdtNumero", 224, 52, 100, 10);
    EdtDataEmi = data("Emissão(*)", "EdtDataEmi", 332, 52);
    EdtDataVenc = data("Vencimento(*)", "EdtDataVenc", 436, 52);
    CriaRotulo(this, this, "Valor(*)", 540, 52);
    EdtValor = Cria<common::TCurrencyEdit>(this, this, "EdtValor", 540, 68, 110);
    EdtEmitente = edit("Emitente(*)", "EdtEmitente", 8, 96, 380, 50);
    EdtObs = edit("Obs", "EdtObs", 396, 96, 300, 50);
    BtnOK = form_ui::Botao(this, this, "BtnOK", "&OK", 620, 130, 80);
    BtnSair = form_ui::Botao(this, this, "BtnSair", "&Sair", 708, 130, 80);

    ds_ = new ui::DataSource(this);
    // linhas_ is a member of the form, while the data source belongs to the component tree; the
    // destructor has to part them.
    ds_->SetDataSet(&linhas_);
    using T = db::DataType;
    // The grid columns below and the rows built in Carrega find these fields by name, so a renamed
    // field must change in all three places.
    form_ui::CriaCampos(linhas_,
                        {{"COD_CHE", T::Integer}, {"COD_BANCO", T::Integer}, {"NOME_BAN", T::String},
                         {"AGENCIA_CHE", T::String}, {"CONTA_CHE", T::String}, {"NUMERO_CHE", T::String},
                         {"EMITENTE_CHE", T::String}, {"VALOR_CHE", T::Currency}, {"EMISSAO_CHE", T::Date},
                         {"VENCTO_CHE", T::Date}, {"NOME_CLI", T::String}},
                        60);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 166, 784, 264);
    DBGrid1->SetDataSource(ds_);
    form_ui::Colunas(*DBGrid1, {{"COD_CHE", "COD.", 50}, {"COD_BANCO", "COD.BANCO", 60}, {"NOME_BAN", "BANCO", 110},
                                {"AGENCIA_CHE", "AGÊNCIA", 60}, {"CONTA_CHE", "CONTA", 70},
                                {"NUMERO_CHE", "NÚMERO", 70}, {"EMITENTE_CHE", "EMITENTE", 140},
                                {"VALOR_CHE", "VALOR", 80, form_ui::kValor}, {"EMISSAO_CHE", "EMISSÃO", 76},
                                {"VENCTO_CHE", "VENCTO", 76}, {"NOME_CLI", "CLIENTE", 140}});
    BtnExcluir = form_ui::Botao(this, this, "BtnExcluir", "&Excluir", 708, 440, 80);

    common::DefinicaoCampoCodigo d;
    // NomeBanco returns nothing for an unregistered bank, which is what leads the field to "Banco
    // não Cadastrado".
    d.busca = form_ui::BuscaPorNumero([this](int cod) { return servico_.NomeBanco(cod); });
    d.mensagem = "Banco não Cadastrado";
    d.consulta = "FrmConsBanco";
    d.tag = 4;
    d.criaConsulta = [this, &db]() -> ui::Form* { return CriaTFrmConsBanco(this, db); };
    d.focoAposConsulta = EdtAgencia;
    d.abreCadastro = [this, &db] {
        // The bank register opens from the field only if EntraNoForm accepts its form code.
        if (!common::EntraNoForm("C010")) return;
        TFrmCadBanco c(this, db);
        c.SetTag(0);
        c.ShowModal();
    };
    // With the focus on BtnSair the bank code is not checked, so an unknown code does not keep the
    // user from leaving.
    d.semVerificar = [this] { return BtnSair->Focused(); };
    // `d` is moved into the field object here, so its settings have to be complete before this
    // line.
    campoBanco_ = std::make_unique<common::CampoCodigo>(*cod_ban, *EdtNomeBanco, std::move(d), BtnConsBanco);
    BtnCadBanco->OnClick = [this, &db](ui::Component&) {
        TFrmCadBanco c(this, db);
        c.SetTag(0);
        c.ShowModal();
    };
    // The issuer starts as the sale's customer.
    EdtEmitente->OnEnter = [this](ui::Component&) {
        // Only a blank issuer is filled in, so a name typed by hand is still there when the field
        // is entered again.
        if (Trim(EdtEmitente->Text()).empty()) EdtEmitente->SetText(servico_.Venda().nomeCli);
    };
    form_ui::Cliques(this, {{BtnOK, &TFrmLancCheques::BtnOKClick}, {BtnExcluir, &TFrmLancCheques::BtnExcluirClick}});
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeNavegacao(true, true);
    OnShow = [this](ui::Component&) { FormShow(); };
    form_ui::LiberaAoFechar(*this);
    Criado();
}

TFrmLancCheques::~TFrmLancCheques() {
    // The field object refers to controls of this form, so it goes first. Then the grid and ds_
    // are released from linhas_, because members are destroyed before the base class frees the
    // form's controls.
    campoBanco_.reset();
    form_ui::SoltaGrade(DBGrid1, ds_);
}

void TFrmLancCheques::FormShow() {
    LimpaCampos();
    if (cod_ban->CanFocus()) cod_ban->SetFocus();
    Carrega();
}

void TFrmLancCheques::Carrega() {
    // The grid is emptied only after a successful read; when the search fails, the rows already
    // shown stay.
    if (!form_ui::Busca(cheques_, [&] { return servico_.Lista(); })) return;
    linhas_.EmptyDataSet();
    // Row i of the grid is cheques_[i], as BtnExcluirClick expects. Sorting or filtering one
    // without the other would make it delete a different cheque from the one selected.
    for (const auto& c : cheques_) {
        form_ui::PoeLinha(linhas_, {{"COD_CHE", db::Value(c.codigo)},        {"COD_BANCO", db::Value(c.codBanco)},
                                    {"NOME_BAN", db::Value(c.banco)},        {"AGENCIA_CHE", db::Value(c.agencia)},
                                    {"CONTA_CHE", db::Value(c.conta)},       {"NUMERO_CHE", db::Value(c.numero)},
                                    {"EMITENTE_CHE", db::Value(c.emitente)}, {"VALOR_CHE", db::Value(c.valor)},
                                    {"EMISSAO_CHE", db::Value::DateTime(c.emissao)},
                                    {"VENCTO_CHE", db::Value::DateTime(c.vencto)},
                                    {"NOME_CLI", db::Value(c.cliente)}});
    }
    linhas_.First();
}

void TFrmLancCheques::BtnOKClick() {
    // An amount it cannot read and a bank its lookup does not know are refused before the insert.
    if (!common::CamposDaJanelaValidos(*this) || !campoBanco_->Verifica()) return;
    // A date typed must be a real day; an empty one is the save's own refusal.
    std::vector<ui::MaskEdit*> digitadas;
    for (auto* e : {EdtDataEmi, EdtDataVenc})
        if (!platform::util::OnlyNumbers(e->Text()).empty()) digitadas.push_back(e);
    // Checks just the dates that hold a digit. With "__/__/____" for the emission and a full due
    // date, only the due date is checked here.
    if (!common::DatasValidas(digitadas)) return;
    ChequeDaVenda c;
    c.codBanco = campoBanco_->Inteiro();
    c.agencia = EdtAgencia->Text();
    c.conta = EdtConta->Text();
    c.numero = EdtNumero->Text();
    c.emitente = EdtEmitente->Text();
    c.obs = EdtObs->Text();
    // The result can be ignored: a typed date has already passed DatasValidas, and a blank one
    // leaves the field at 0, which Grava refuses.
    platform::sys::TryStrToDate(Trim(EdtDataEmi->Text()), c.emissao);
    platform::sys::TryStrToDate(Trim(EdtDataVenc->Text()), c.vencto);
    c.valor = Currency::FromDouble(EdtValor->Value());
    try {
        const int codigo = servico_.Grava(c);
        cod_che->SetText(std::to_string(codigo));
        // After a save the window is made ready for the next cheque, starting at the bank. When
        // Grava throws, these lines are skipped and the typed values stay for correction.
        LimpaCampos();
        if (cod_ban->CanFocus()) cod_ban->SetFocus();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    Carrega();
}

void TFrmLancCheques::BtnExcluirClick() {
    if (ui::MessageBox("Confirma a Exclusão do Cheque?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // A selected row below 0 or beyond the list deletes nothing; the list is just read again.
    const int i = DBGrid1->SelectedRow();
    if (i >= 0 && i < static_cast<int>(cheques_.size())) {
        try {
            servico_.Exclui(cheques_[i].codigo);
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
        }
    }
    // Reads the list again even after a refusal, so a cheque changed or removed elsewhere shows
    // its present state.
    Carrega();
}

}  // namespace backoffice::finance
