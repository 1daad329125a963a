/*
 * Produces the account statement for print and shows an account's open cheques, either in a grid
 * where one can be settled or as a report. The statement takes two steps: MontaRelExtratoCC reads
 * lines and opening balance through the service, then PreparaRelExtratoCC copies them into an
 * in-memory dataset bound to the template. The cheque grid reloads itself after a settlement,
 * while the report form gathers its choices in one options struct from which query and title are
 * both made. In the three forms CaixaConta creates the account controls and LigaContaCorrente
 * wires them, and the handlers reach the account through Conta.campo after that.
 */
#include "backoffice/finance/rel_bancos.h"
#include "backoffice/finance/comum_pagar_form.h"

#include <common/control_builder.h>

#include <backoffice/reports/relatorio.h>

#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>

namespace backoffice::finance {

namespace db = platform::db;
namespace rep = platform::report;
using common::Cria;
using common::CriaRotulo;
using namespace form_ui;

RelExtratoCC MontaRelExtratoCC(ContasCorrenteService& s, int codConta, const std::string& nomeConta,
                               TDateTime inicio, TDateTime fim, std::optional<int> soEmpresa) {
    RelExtratoCC r;
    r.titulo = "Relatório de Extrato da Conta: " + nomeConta;
    r.periodo = "Período: " + platform::sys::DateToStr(inicio) + " à " + platform::sys::DateToStr(fim);
    Anteriores a;
    // The same call returns the period's lines and fills `a` with the earlier totals, so both are
    // read under one company filter and the opening balance has to be worked out after it. Earlier
    // credits of 500.00 and debits of 180.00 open the statement at 320.00.
    r.linhas = s.Extrato(codConta, inicio, fim, &a, false, soEmpresa);
    r.saldoAnterior = a.creditos - a.debitos;
    return r;
}

rep::PreparedReport PreparaRelExtratoCC(const RelExtratoCC& r, const std::string& empresa) {
    db::MemDataSet q;
    CriaCampos(q, {{"COD_LAN", db::DataType::Integer}, {"HISTORICO_LAN", db::DataType::String},
               {"DATAVENC_LAN", db::DataType::Date}, {"DATAEMI_LAN", db::DataType::Date},
               {"VALOR", db::DataType::Currency}, {"SALDO", db::DataType::Currency},
               {"DOCUMENTO_LAN", db::DataType::String}}, 100);
    // One balance per line, matched by index, so the loop must keep the order of r.linhas. From an
    // opening 320.00, a line that adds 100.00 and a next one that takes 50.00 show 420.00 and
    // 370.00.
    const auto saldos = SaldoCorrido(r.saldoAnterior, r.linhas);
    for (std::size_t i = 0; i < r.linhas.size(); ++i) {
        const auto& l = r.linhas[i];
        q.Append();
        q.FieldByName("COD_LAN").SetAsInteger(l.codLan);
        q.FieldByName("HISTORICO_LAN").SetAsString(l.historico);
        q.FieldByName("DATAVENC_LAN").SetAsDateTime(l.vencimento);
        q.FieldByName("DATAEMI_LAN").SetAsDateTime(l.emissao);
        q.FieldByName("VALOR").SetAsCurrency(ValorComSinal(l.dc, l.valor));
        q.FieldByName("SALDO").SetAsCurrency(saldos[i]);
        q.FieldByName("DOCUMENTO_LAN").SetAsString(l.documento);
        q.Post();
    }
    // Appending leaves the cursor on the last row; the dataset is handed to the template from its
    // start.
    q.First();
    rep::Report modelo = rep::loadTemplate("RelExtratoCC.rpt");
    reports::MontaCabecalho(modelo);
    modelo.bindDataSet("Q", q);
    modelo.setVariable("EMPRESA", empresa);
    modelo.setVariable("TITULO", r.titulo);
    modelo.setVariable("PERIODO", r.periodo);
    modelo.setVariable("SALDO_ANTERIOR", FormataValor(r.saldoAnterior));
    // The dataset and the template are locals of this function, so the report is prepared here,
    // while the bound rows still exist.
    return rep::prepare(modelo);
}

namespace {

// `dono` owns the controls and `pai` is where the box is placed; they differ when a layout
// supplies the parent. The group comes first because the code, button and name are created inside
// it, and the pointers go back to the form through `c`.
void CaixaConta(common::ControlesCodigo& c, ui::Component* dono, ui::Control* pai, const char* titulo, int x, int y) {
    c.grupo = Cria<ui::GroupBox>(dono, pai, "GrpConta", x, y, 360, 50);
    c.grupo->SetCaption(titulo);
    CodigoNoGrupo(dono, c.grupo, "EdtCodConta", "BtnConsConta", "EdtNomeConta", c.cod, c.btn, c.nome, 256);
}

}  // namespace

// ---- printed statement -------------------------------------------------------

TFrmRelExtratoCC::TFrmRelExtratoCC(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                                   int codEmp)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo),
      servico_(db, codEmp), codEmp_(codEmp) {
    SetName("FrmRelExtratoCC");
    SetClientSize(390, 200);
    CaixaConta(Conta, this, this, "Conta", 8, 4);
    GrpPeriodo->SetBounds(8, 60, 260, 52);
    CheckEmp->SetBounds(8, 118, 200, 20);
    // The condition holds while the form is closing or BtnSair has the focus, when leaving the
    // code field is not an attempt to choose an account.
    LigaContaCorrente(Conta, db, this, 9, [this] { return Fechando() || BtnSair->Focused(); });
    Conta.campo->Definicao().focoAposConsulta = EdtDataIni;
    // FormShow is not an override in this class, so it runs only because it is hooked here.
    form_ui::AposMostrar(*this, [this] { FormShow(); });
    Termina("Relatório de Extrato do Contas Corrente", 150);
}

void TFrmRelExtratoCC::FormShow() {
    form_ui::Hoje({EdtDataIni, EdtDataFin});
    if (Conta.cod->CanFocus()) Conta.cod->SetFocus();
}

// The missing account is thrown rather than shown on the spot, so it ends in the same message box
// as a failure while reading or preparing.
void TFrmRelExtratoCC::Executa(reports::SaidaRelatorio saida) {
    try {
        if (Conta.campo->Inteiro() == 0) throw ErroFinanceiro("Erro ao buscar a Conta");
        // An empty optional means no company filter: ticking CheckEmp gives nullopt, otherwise
        // only codEmp_ is read.
        const auto soEmpresa = CheckEmp->Checked() ? std::nullopt : std::optional<int>(codEmp_);
        const auto r = MontaRelExtratoCC(servico_, Conta.campo->Inteiro(), Conta.campo->Nome(), EdtDataIni->Date(),
                                         EdtDataFin->Date(), soEmpresa);
        reports::Apresenta(PreparaRelExtratoCC(r, Contexto().nomeEmpresa), saida, r.titulo);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

// ---- open cheques --------------------------------------------------------------

TFrmConsCCChequesAberto::TFrmConsCCChequesAberto(ui::Component* owner, platform::db::Database& db)
    : TFrmConsNovo(owner, LayoutDescrito{}), servico_(db, 0) {
    // The grid columns below and BtnOkClick refer to these fields by name, so a renamed or added
    // field has to change in the three places.
    CriaCampos(LinhasConsulta(), {{"COD_LAN", db::DataType::Integer}, {"DATAEMI_LAN", db::DataType::Date},
                                  {"DATAVENC_LAN", db::DataType::Date}, {"NUM_CHEQUE_LAN", db::DataType::String},
                                  {"VALOR_LAN", db::DataType::Currency}, {"HISTORICO_LAN", db::DataType::String},
                                  {"DOCUMENTO_LAN", db::DataType::String}, {"NOME_DOC", db::DataType::String}}, 100);
    const auto direita = ui::Alignment::RightJustify;
    // The layout fills the control pointers passed to it, which is why the wiring that uses Conta,
    // CheckTodos and BtnSair comes after this call. The account box is a lambda because it is
    // several controls built by CaixaConta; it returns the group that holds them.
    MontaLayout({.nome = "FrmConsCCChequesAberto",
                 .titulo = "Consulta de Cheque em Aberto [Contas Corrente]", .largura = 860, .altura = 480,
                 .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
                 .pecas = {{[this](common::TForm&, ui::Control* pai) -> ui::Control* {
                               CaixaConta(Conta, this, pai, "Conta", 8, 4);
                               return Conta.grupo;
                           }},
                           PecaPeriodo("GrpVencimento", "Vencimento", 374, 4, EdtDataIni, EdtDataFin, &GrpVencimento),
                           Peca(CheckTodos, "CheckTodos", {632, 22, 80}, "Todos"),
                           PecaBotao(BtnOk, "BtnOk", "&OK", {720, 14, 60, 28}),
                           PecaBotao(BtnSair, "BtnSair", "&Sair", {788, 14, 64, 28}),
                           PecaGradeLinhas(DBGrid1, "DBGrid1", {8, 62, 844, 360},
                                           {{"COD_LAN", "COD.", 50},
                                            {"DATAEMI_LAN", "EMISSÃO", 80}, {"DATAVENC_LAN", "VENCTO.", 80},
                                            {"NUM_CHEQUE_LAN", "CHEQUE", 70},
                                            {"VALOR_LAN", "VALOR", 90, ",#0.00", direita},
                                            {"HISTORICO_LAN", "HISTÓRICO", 230}, {"DOCUMENTO_LAN", "DOCUMENTO", 100},
                                            {"NOME_DOC", "TIPO DOCUMENTO", 120}}),
                           PecaRotulo("Total", 8, 436, 40),
                           Peca(EdtTotal, "EdtTotal", {50, 432, 120}, {},
                                [](common::TCurrencyEdit& e) { e.SetReadOnly(true); }),
                           PecaBotao(BtnBaixar, "BtnBaixar", "Baixar", {764, 430, 88, 28},
                                     [this] { BtnBaixarClick(); })},
                 .pesquisa = [this] { BtnOkClick(); },
                 .formShow = true});
    LigaContaCorrente(Conta, db, this, 5, [this] { return BtnSair->Focused(); });
    // With every due date asked for, the range is disabled but keeps its dates, ready for when the
    // box is unticked.
    CheckTodos->OnClick = [this](ui::Component&) { GrpVencimento->SetEnabled(!CheckTodos->Checked()); };
    FechaComEsc(*this);
    form_ui::LiberaAoFechar(*this);
    Criado();
}

void TFrmConsCCChequesAberto::FormShow() {
    Conta.campo->Limpa();
    EdtTotal->SetValue(0);
    form_ui::Hoje({EdtDataIni, EdtDataFin});
    CheckTodos->SetChecked(false);
    // Set explicitly, so the range is enabled on showing without depending on whether SetChecked
    // fires OnClick.
    GrpVencimento->SetEnabled(true);
    if (Conta.cod->CanFocus()) Conta.cod->SetFocus();
}

void TFrmConsCCChequesAberto::BtnOkClick() {
    if (Conta.campo->Inteiro() == 0) {
        ui::ShowMessage("Erro ao buscar a Conta");
        return;
    }
    auto& linhas = LinhasConsulta();
    // Emptied only once an account is known, so a refused search leaves the previous rows and
    // total on the screen.
    linhas.EmptyDataSet();
    Currency total;
    for (const auto& l :
         servico_.ChequesEmAberto(Conta.campo->Inteiro(), CheckTodos->Checked(), EdtDataIni->Date(), EdtDataFin->Date())) {
        form_ui::PoeLinha(linhas, {{"COD_LAN", l.codLan}, {"DATAEMI_LAN", db::Value::DateTime(l.emissao)},
                                    {"DATAVENC_LAN", db::Value::DateTime(l.vencimento)}, {"NUM_CHEQUE_LAN", l.numCheque},
                                    {"VALOR_LAN", l.valor}, {"HISTORICO_LAN", l.historico},
                                    {"DOCUMENTO_LAN", l.documento}, {"NOME_DOC", l.tipoDocumento}});
        // Summed in Currency and turned into a double only for the edit: 150.00 and 49.90 show
        // 199.90, and no rows show 0.
        total += l.valor;
    }
    linhas.First();
    EdtTotal->SetValue(total.ToDouble());
}

// Settles the grid's current row, identified by its COD_LAN. With no rows it returns before asking
// anything.
void TFrmConsCCChequesAberto::BtnBaixarClick() {
    if (LinhasConsulta().RecordCount() == 0) return;
    if (ui::MessageBox("Confirma a Baixa do Cheque?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        servico_.BaixaCheque(LinhasConsulta().FieldByName("COD_LAN").AsInteger());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    // The search runs again after a failure too, so the grid shows what is stored rather than what
    // was attempted. It uses the filters as they now stand on the form.
    BtnOkClick();
}

// ---- open cheques report ----------------------------------------------------------

TFrmRelCCAberto::TFrmRelCCAberto(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                                 int codEmp)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo),
      q_(db, Contexto().transacao), codEmp_(codEmp) {
    SetName("FrmRelCCAberto");
    SetClientSize(390, 230);
    CaixaConta(Conta, this, this, "Conta Corrente", 8, 4);
    // CaixaConta names the group GrpConta; this form gives it a name of its own afterwards.
    Conta.grupo->SetName("GrpContaCorrente");
    GrpPeriodo->SetBounds(8, 60, 260, 52);
    CheckTodas = Cria<ui::CheckBox>(this, this, "CheckTodas", 8, 118, 160);
    CheckTodas->SetCaption("Todas as Contas");
    CheckPeriodo = Cria<ui::CheckBox>(this, this, "CheckPeriodo", 180, 118, 140);
    CheckPeriodo->SetCaption("Usar Período");
    CheckEmp->SetBounds(8, 142, 200, 20);
    // CheckTodas counts as a way out as well: moving to it from the code field means that no
    // single account is wanted.
    LigaContaCorrente(Conta, db, this, 8, [this] { return Fechando() || BtnSair->Focused() || CheckTodas->Focused(); });
    Conta.campo->Definicao().mensagem = "Conta Corrente não Cadastrada";
    // The code is cleared on ticking and on unticking, so a disabled box never holds an account
    // left from before.
    CheckTodas->OnClick = [this](ui::Component&) {
        Conta.campo->Limpa();
        Conta.grupo->SetEnabled(!CheckTodas->Checked());
    };
    CheckPeriodo->OnClick = [this](ui::Component&) { GrpPeriodo->SetEnabled(CheckPeriodo->Checked()); };
    form_ui::AposMostrar(*this, [this] { FormShow(); });
    Termina("Relatório de Cheques em Aberto", 176);
}

void TFrmRelCCAberto::FormShow() {
    Conta.campo->Limpa();
    form_ui::Hoje({EdtDataIni, EdtDataFin});
    CheckTodas->SetChecked(false);
    CheckPeriodo->SetChecked(false);
    Conta.grupo->SetEnabled(true);
    // Matches the unticked CheckPeriodo: here the period is opt-in and its dates stay disabled
    // until asked for.
    GrpPeriodo->SetEnabled(false);
    if (Conta.cod->CanFocus()) Conta.cod->SetFocus();
}

// Takes a snapshot of the form without judging it: the dates are copied even when usarPeriodo is
// false, and codConta is 0 when no account is chosen. The flags tell which values count.
OpcoesRelCCAberto TFrmRelCCAberto::Opcoes() const {
    OpcoesRelCCAberto o;
    o.todasContas = CheckTodas->Checked();
    o.usarPeriodo = CheckPeriodo->Checked();
    o.todasEmpresas = CheckEmp->Checked();
    o.codConta = Conta.campo->Inteiro();
    o.codEmp = codEmp_;
    o.codUsu = Contexto().codUsu;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    return o;
}

void TFrmRelCCAberto::Executa(reports::SaidaRelatorio saida) {
    const auto o = Opcoes();
    // A zero account is accepted only together with todasContas; otherwise it stops here, before a
    // query is built.
    if (!o.todasContas && o.codConta == 0) {
        ui::ShowMessage("Conta Corrente não Cadastrada");
        return;
    }
    const auto c = ConsultaChequesAberto(o);
    reports::ExecucaoRelatorio e;
    e.modelo = "RelCCAberto.rpt";
    // Title and query come from the same snapshot, so the heading describes the filters that were
    // run.
    e.titulo = TituloChequesAberto(o);
    try {
        reports::ExecutaRelatorio(Contexto(), q_, c, e, saida);
    } catch (const std::exception& ex) {
        ui::ShowMessage(ex.what());
    }
}

}  // namespace backoffice::finance
