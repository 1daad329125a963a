/*
 * Builds the bank-account windows on the shared register and lookup forms and on
 * ContasCorrenteService. ContaCorrente and ConsConta are the definitions behind the register and
 * the lookup, and LigaContaCorrente joins that lookup to a code field. In the statement,
 * BtnOkClick reads the postings, copies them into the in-memory rows behind the grid and gives the
 * same list to CalculaExtrato for the totals; a double click toggles one posting and then runs
 * that path again. FormShow sets the reconciliation mode that both handlers depend on.
 */
#include "backoffice/finance/bancos_form.h"
#include "backoffice/finance/comum_pagar_form.h"

#include <common/control_builder.h>
#include <common/register_forms.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>

namespace backoffice::finance {

namespace db = platform::db;
using common::Cria;
using common::CriaRotulo;

// The last list names the columns that point to an account: one in the postings and six in the
// payment forms. A new column holding an account code has to be added here, or it will not keep an
// account in use from being deleted.
common::DefinicaoCadastro ContaCorrente() {
    return {"CONTAS_CORRENTE", "COD_CONTA", {}, "C236", {{"NOME_CONTA"}},
            {{"NOME_CONTA", "Digite o Nome da Conta"}}, "Erro ao Gravar a Conta",
            {{"LANCAMENTOS_CONTAS_CORRENTE", {"COD_CONTA"}},
             {"FORMAS_PAGAMENTO",
              {"CODIGO_CONTA_CTR", "CODIGO_CONTA_CTR_ESTORNO", "CODIGO_CONTA_CTP", "CODIGO_CONTA_CTP_ESTORNO",
               "CODIGO_CONTA_VENDAS", "CODIGO_CONTA_VEN_ESTORNO"}}}};
}

common::DefinicaoConsulta ConsConta() {
    std::vector<int> tags;
    // The bound is inclusive, giving seventeen Tags, 0 to 16. The statement's 6 and the register's
    // 3 fall within it; a caller with a Tag of 17 would be outside the definition.
    for (int t = 0; t <= 16; ++t) tags.push_back(t);
    return {"FrmConsConta", "dovuzazodav.ini", "SELECT * FROM CONTAS_CORRENTE", "NOME_CONTA", "COD_CONTA", false,
            {}, tags};
}

// The register and the code fields both get their lookup here, so its columns are set in one
// place.
common::TFrmConsTabela* CriaTFrmConsConta(ui::Component* owner, platform::db::Database& db) {
    return ConsultaDe(owner, db, ConsConta(), "Consulta de Contas Corrente",
                      {{"COD_CONTA", "COD.", 60}, {"NOME_CONTA", "DESCRIÇÃO", 380}});
}

TFrmCadConta::TFrmCadConta(ui::Component* owner, platform::db::Database& db)
    : common::TFrmCadastroTabela(owner, db, RegistroDe(db, ContaCorrente()), "cod_conta") {
    SetName("FrmCadConta");
    SetCaption("Cadastro de Contas Contas Corrente");
    EdtNome = Texto("NOME_CONTA", "EdtNome", "Nome", 50);
    EdtNome->SetCharCase(ui::CharCase::UpperCase);
    focoNovo_ = EdtNome;
    Termina();
}
// The lookup is owned by this form and reads from the same database as the register.
common::TFrmConsTabela* TFrmCadConta::CriaConsulta() { return CriaTFrmConsConta(this, Logica().Banco()); }

void LigaContaCorrente(common::ControlesCodigo& c, platform::db::Database& db, ui::Component* dono, int tag,
                       std::function<bool()> semVerificar) {
    auto d = form_ui::DefinicaoDaTabela(db, "CONTAS_CORRENTE", "COD_CONTA", "NOME_CONTA", "Erro ao buscar a Conta",
                                        "FrmConsConta", tag);
    // The lookup is made only when this is called. It keeps dono as a pointer and db by reference,
    // so both must live as long as the controls in c.
    d.criaConsulta = [dono, &db] { return CriaTFrmConsConta(dono, db); };
    d.semVerificar = std::move(semVerificar);
    c.Liga(std::move(d));
}

namespace {

// Makes the caption and its value side by side and returns only the value's label. The value
// starts 172 to the right of x and is 110 wide: with x = 610 it runs from 782 to 892, in line with
// the right edge of the statement's grid (8 + 884).
ui::Label* Valor(ui::Component* dono, ui::Control* pai, const char* nome, const char* rotulo, int x, int y) {
    CriaRotulo(dono, pai, rotulo, x, y, 170);
    auto* l = Cria<ui::Label>(dono, pai, nome, x + 172, y, 110, 16);
    l->SetAlignment(ui::Alignment::RightJustify);
    l->SetCaption("0,00");
    return l;
}

// Fills the caller's member through the reference; the click handler is left to the caller.
void Botao(ui::Button*& b, ui::Component* dono, ui::Control* pai, const char* nome, const char* texto, int x, int y) {
    b = Cria<ui::Button>(dono, pai, nome, x, y, 88, 28);
    b->SetCaption(texto);
}

void TeclasDaConsulta(common::TForm& f) {
    // The form has to see keys ahead of the focused control for Esc to close it from any field.
    f.SetKeyPreview(true);
    form_ui::FechaComEsc(f);
}

}  // namespace

TFrmExtratoCC::TFrmExtratoCC(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TForm(owner), servico_(db, codEmp) {
    SetName("FrmExtratoCC");
    SetCaption("Extrato Contas Corrente");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(900, 560);
    Conta.grupo = form_ui::ComTexto<ui::GroupBox>(this, this, "GrpConta", "Conta", 8, 4, 360, 50);
    form_ui::CodigoNoGrupo(this, Conta.grupo, "EdtCodConta", "BtnConsConta", "EdtNomeConta", Conta.cod, Conta.btn,
                           Conta.nome, 256);
    // While Sair has the focus the code goes unverified, so the window can be left with a wrong
    // code typed. BtnSair is read when the lambda runs, not now: the button is only created
    // further down.
    LigaContaCorrente(Conta, db, this, 6, [this] { return BtnSair->Focused(); });
    GrpPeriodo = common::CriaPeriodo(this, this, "GrpPeriodo", "Período", 374, 4, EdtDataIni, EdtDataFin);
    CheckEmp = form_ui::ComTexto<ui::CheckBox>(this, this, "CheckEmp", "Todas as Empresas", 632, 22, 140);
    Botao(BtnOk, this, this, "BtnOk", "&OK", 780, 8);
    using T = db::DataType;
    // These names are repeated in the grid columns below and in the rows BtnOkClick adds, so a
    // renamed field has to change in all three places.
    const form_ui::CampoLista campos[] = {
        {"COD_LAN", T::Integer}, {"CONCILIADO_LAN", T::Integer}, {"DATAEMI_LAN", T::Date},
        {"DATAVENC_LAN", T::Date}, {"VALOR_LAN", T::Currency}, {"DC", T::String}, {"NUM_CHEQUE_LAN", T::String},
        {"HISTORICO_LAN", T::String}, {"NOME_DOC", T::String}, {"DOCUMENTO_LAN", T::String}};
    DBGrid1 = form_ui::CriaGrade(this, this, "DBGrid1", 8, 62, 884, 360, linhas_, ds_, campos, 100,
                                 {{"COD_LAN", "COD.", 45}, {"CONCILIADO_LAN", "CONC.", 45}, {"DATAEMI_LAN", "EMISSÃO", 80},
                                  {"DATAVENC_LAN", "VENCTO", 80}, {"VALOR_LAN", "VALOR", 85, form_ui::kValor},
                                  {"DC", "D/C", 65}, {"NUM_CHEQUE_LAN", "CHEQUE", 60},
                                  {"HISTORICO_LAN", "HISTÓRICO", 210}, {"NOME_DOC", "TIPO DE DOCUMENTO", 130},
                                  {"DOCUMENTO_LAN", "DOCUMENTO", 80}});
    // Pending postings in red, in the reconciliation mode only.
    DBGrid1->OnRowColor = [this](db::DataSet& d) -> std::optional<ui::TColor> {
        if (modo_ && d.FieldByName("CONCILIADO_LAN").AsInteger() == kPendente) return ui::clRed;
        return std::nullopt;
    };
    DBGrid1->OnDblClick = [this](ui::Component&) { DBGrid1DblClick(); };
    LSaldoAnterior = Valor(this, this, "LSaldoAnterior", "Saldo Anterior: ", 8, 432);
    LSaldoAnteriorConc = Valor(this, this, "LSaldoAnteriorConc", "Saldo Anterior Conciliado:", 8, 452);
    LCreditos = Valor(this, this, "LCreditos", "Total dos Créditos", 310, 432);
    LDebitos = Valor(this, this, "LDebitos", "Total dos Débitos", 310, 452);
    LSaldoAtual = Valor(this, this, "LSaldoAtual", "Saldo Atual:", 610, 432);
    LSaldoAtualConc = Valor(this, this, "LSaldoAtualConc", "Saldo Atual Conciliado:", 610, 452);
    Botao(BtnSair, this, this, "BtnSair", "&Sair", 804, 480);
    StatusBar1 = Cria<ui::StatusBar>(this, this, "StatusBar1", 0, 536, 900, 24);
    StatusBar1->SetSimpleText("Uses o duplo click para Conciliar os Lançamentos");
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDaConsulta(*this);
    OnShow = [this](ui::Component&) { FormShow(); };
    form_ui::LiberaAoFechar(*this);
    Criado();
}

// linhas_ is a member and is destroyed before the base class, so the grid is detached from it
// while it still exists.
TFrmExtratoCC::~TFrmExtratoCC() {
    form_ui::SoltaGrade(DBGrid1, ds_);
}

void TFrmExtratoCC::FormShow() {
    modo_ = servico_.ModoConciliacao();
    // Index 1 is CONCILIADO_LAN by the column order given in the constructor; if a column is put
    // before it, this hides the wrong one.
    DBGrid1->Columns()[1].visible = modo_;
    DBGrid1->ApplyColumns();
    form_ui::Hoje({EdtDataIni, EdtDataFin});
    for (auto* l : {LSaldoAnterior, LSaldoAnteriorConc, LSaldoAtual, LSaldoAtualConc, LCreditos, LDebitos})
        l->SetCaption("0,00");
    Conta.campo->Limpa();
    if (Conta.cod->CanFocus()) Conta.cod->SetFocus();
}

// Nothing on screen changes until the service has answered: without an account, or when the read
// fails, the message appears and the previous rows and totals stay.
void TFrmExtratoCC::BtnOkClick() {
    try {
        if (Conta.campo->Inteiro() == 0) throw ErroFinanceiro("Erro ao buscar a Conta");
        Anteriores a;
        // The result comes back in two parts: the period's postings as the return value and the
        // earlier balances through the pointer. CalculaExtrato below takes both, with the same
        // mode.
        const auto linhas = servico_.Extrato(Conta.campo->Inteiro(), EdtDataIni->Date(), EdtDataFin->Date(), &a, modo_);
        linhas_.EmptyDataSet();
        for (const auto& l : linhas)
            form_ui::PoeLinha(linhas_, {{"COD_LAN", db::Value(l.codLan)},
                                        {"CONCILIADO_LAN", db::Value(l.conciliado)},
                                        {"DATAEMI_LAN", db::Value::DateTime(l.emissao)},
                                        {"DATAVENC_LAN", db::Value::DateTime(l.vencimento)},
                                        {"VALOR_LAN", db::Value(l.valor)}, {"DC", db::Value(TextoDC(l.dc))},
                                        {"NUM_CHEQUE_LAN", db::Value(l.numCheque)},
                                        {"HISTORICO_LAN", db::Value(l.historico)},
                                        {"NOME_DOC", db::Value(l.tipoDocumento)},
                                        {"DOCUMENTO_LAN", db::Value(l.documento)}});
        linhas_.First();
        // Set by a double click, 0 after a plain OK. It puts the cursor back on the toggled
        // posting, as the refilled rows would otherwise leave the user at the top.
        if (lembrado_) linhas_.Locate("COD_LAN", db::Value(lembrado_));
        // Used once, so that the next plain OK stays on the first row.
        lembrado_ = 0;
        const auto s = CalculaExtrato(a, linhas, modo_);
        LSaldoAnterior->SetCaption(FormataValor(s.saldoAnterior));
        LSaldoAnteriorConc->SetCaption(FormataValor(s.saldoAnteriorConciliado));
        LSaldoAtual->SetCaption(FormataValor(s.saldoAtual));
        LSaldoAtualConc->SetCaption(FormataValor(s.saldoAtualConciliado));
        LCreditos->SetCaption(FormataValor(s.creditos));
        LDebitos->SetCaption(FormataValor(s.debitos));
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

// The grid row itself is never edited: the service changes the posting and the statement is read
// again, so the mark, the red rows and the balances all follow from the new read. Outside the
// reconciliation mode, or with no rows, the double click does nothing.
void TFrmExtratoCC::DBGrid1DblClick() {
    if (!modo_ || linhas_.RecordCount() == 0) return;
    try {
        // Taken before the reload, which empties linhas_ and loses the current row.
        lembrado_ = linhas_.FieldByName("COD_LAN").AsInteger();
        servico_.AlternaConciliacao(lembrado_);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    // Runs after a failed toggle too, so the grid goes back to what the service reads. It takes
    // the account and dates now in the fields, which may have changed since the rows were loaded.
    BtnOkClick();
}

// The form receives no company, so the service gets 0 as its code; check what a service method
// does with the company before calling anything besides Saldos here.
TFrmSaldoCC::TFrmSaldoCC(ui::Component* owner, platform::db::Database& db) : TForm(owner), servico_(db, 0) {
    SetName("FrmSaldoCC");
    SetCaption("Consulta de Saldo das Contas");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(600, 400);
    using T = db::DataType;
    const form_ui::CampoLista campos[] = {{"CODIGO_CONTA", T::Integer}, {"NOME_CONTA", T::String},
                                          {"SALDO_CONCILIADO", T::Currency}, {"SALDO", T::Currency}};
    DBGrid1 = form_ui::CriaGrade(this, this, "DBGrid1", 8, 8, 584, 340, saldos_, ds_, campos, 50,
                                 {{"CODIGO_CONTA", "COD.", 55}, {"NOME_CONTA", "DESCRIÇÃO DA CONTA", 280},
                                  {"SALDO_CONCILIADO", "SALDO CONC.", 110, form_ui::kValor},
                                  {"SALDO", "SALDO", 110, form_ui::kValor}});
    Botao(BtnSair, this, this, "BtnSair", "&Sair", 504, 360);
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDaConsulta(*this);
    OnShow = [this](ui::Component&) { FormShow(); };
    form_ui::LiberaAoFechar(*this);
    Criado();
}

// Same order as in the statement: the grid lets go of saldos_ before that member is destroyed.
TFrmSaldoCC::~TFrmSaldoCC() {
    form_ui::SoltaGrade(DBGrid1, ds_);
}

// The balances are read only on showing, so new postings appear when the window is shown again.
// The rows are emptied first, or a second showing would list each account twice. An error from the
// service is not caught here and goes to the caller.
void TFrmSaldoCC::FormShow() {
    saldos_.EmptyDataSet();
    for (const auto& s : servico_.Saldos())
        form_ui::PoeLinha(saldos_, {{"CODIGO_CONTA", db::Value(s.codConta)}, {"NOME_CONTA", db::Value(s.nome)},
                                    {"SALDO_CONCILIADO", db::Value(s.saldoConciliado)},
                                    {"SALDO", db::Value(s.saldo)}});
    saldos_.First();
}

void RegistraReceptoresBancos(common::Banco banco) {
    // The name has to match the one in ConsConta, and 3 has to be among its Tags. The register is
    // created without an owner, so no other component frees it.
    common::ReceptoresDe("FrmConsConta")
        .Registrar(3, AbreNaEscolha(banco, [](platform::db::Database& d) { return new TFrmCadConta(nullptr, d); }));
}

}  // namespace backoffice::finance
