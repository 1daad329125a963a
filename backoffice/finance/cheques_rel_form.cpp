/*
 * Shows cheque lists in three windows: a lookup that hands a chosen cheque to its caller, a
 * consult by period, and the printed report. They share one row layout, made by CriaCampos and
 * filled by Poe, which feeds the grids through GradeCheques and the report through the dataset
 * "Q". A window gathers its inputs into a filter, calls ConsultaChequesService and shows what
 * returns. Combo and radio positions are cast straight to the enums, so the order of their texts
 * is part of the logic. The destructors undo the ties of grids and code fields before the members
 * they use go away.
 */
#include "backoffice/finance/cheques_rel_form.h"
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/comum_pagar_form.h"
#include "backoffice/finance/receber_form.h"
#include "backoffice/finance/registros_form.h"

#include <backoffice/reports/relatorio.h>
#include <common/control_builder.h>

#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace rep = platform::report;
using namespace form_ui;

namespace {

// One field list for the grids and the report; a name used in Poe or ColunasCheque must exist
// here.
void CriaCampos(db::MemDataSet& m) {
    form_ui::CriaCampos(m,
                        {{"COD_CHE", T::Integer}, {"COD_EMP", T::Integer}, {"VALOR_CHE", T::Currency},
                         {"NOME_BAN", T::String}, {"NOME_CLI", T::String}, {"EMITENTE", T::String},
                         {"AGENCIA_CHE", T::String}, {"CONTA_CHE", T::String}, {"NUMERO_CHE", T::String},
                         {"EMISSAO_CHE", T::Date}, {"VENCTO_CHE", T::Date}, {"PRIDEP_CHE", T::Date},
                         {"PRIDEV_CHE", T::Date}, {"SEGDEP_CHE", T::Date}, {"SEGDEV_CHE", T::Date},
                         {"PAGTODEV_CHE", T::Date}, {"NOME_CONTA", T::String}, {"OBS_CHE", T::String}},
                        100);
}

// Dates that may be missing go through DataOuNulo and so stay null; issue and due dates are
// written as they are.
void Poe(db::MemDataSet& m, const ChequeDeposito& c) {
    form_ui::PoeLinha(m, {{"COD_CHE", db::Value(c.codigo)},          {"COD_EMP", db::Value(c.codEmp)},
                          {"VALOR_CHE", db::Value(c.valor)},         {"NOME_BAN", db::Value(c.banco)},
                          {"NOME_CLI", db::Value(c.cliente)},        {"EMITENTE", db::Value(c.emitente)},
                          {"AGENCIA_CHE", db::Value(c.agencia)},     {"CONTA_CHE", db::Value(c.conta)},
                          {"NUMERO_CHE", db::Value(c.numero)},       {"EMISSAO_CHE", db::Value::DateTime(c.emissao)},
                          {"VENCTO_CHE", db::Value::DateTime(c.vencto)}, {"PRIDEP_CHE", DataOuNulo(c.priDep)},
                          {"PRIDEV_CHE", DataOuNulo(c.priDev)},      {"SEGDEP_CHE", DataOuNulo(c.segDep)},
                          {"SEGDEV_CHE", DataOuNulo(c.segDev)},      {"PAGTODEV_CHE", DataOuNulo(c.pagtoDev)},
                          {"NOME_CONTA", db::Value(c.contaDeposito)}, {"OBS_CHE", db::Value(c.obs)}});
}

// The cheque lists' columns: the value formatted.
void ColunasCheque(ui::DBGrid& g, std::initializer_list<form_ui::Coluna> colunas) {
    // Works on a copy of the column, since the list's elements are const, and sets the value
    // format on VALOR_CHE alone.
    for (auto c : colunas) {
        if (std::string(c.campo) == "VALOR_CHE") c.formato = form_ui::kValor;
        form_ui::Colunas(g, {c});
    }
}

// A code field inside its group: code, button and name.
void GrupoCodigo(ui::Component* dono, ui::GroupBox* g, const std::string& sufixo, common::TAlignedit*& cod,
                 ui::SpeedButton*& btn, common::TEdit*& nome) {
    // cod, btn and nome are references to the window's pointers and are filled here; CampoCliente
    // can be called only afterwards, as its callers dereference them.
    form_ui::CodigoNoGrupo(dono, g, "EdtCod" + sufixo, "BtnCons" + sufixo, "EdtNome" + sufixo, cod, btn, nome, 270);
    common::SoDigitos(*cod);
}

// Shared by the lookup and the report. Unlike the register's customer field it sets no test of the
// credit type, so customers of other types can be searched for too.
std::unique_ptr<common::CampoCodigo> CampoCliente(platform::db::Database& db, common::TAlignedit& cod,
                                                  common::TEdit& nome, ui::SpeedButton* btn, int tag,
                                                  ui::Control* foco, std::function<bool()> semVerificar) {
    auto d = DefinicaoDaTabela(db, "CLIENTE", "COD_CLI", "NOME_CLI", "Cliente não Cadastrado", "FrmConsCli", tag);
    d.criaConsulta = [] { return Ganchos().consultaCliente ? Ganchos().consultaCliente() : nullptr; };
    d.focoAposConsulta = foco;
    d.semVerificar = std::move(semVerificar);
    return std::make_unique<common::CampoCodigo>(cod, nome, std::move(d), btn);
}

}  // namespace

// The rows sit in a dataset local to this function, so the report is prepared here, while the
// dataset still exists, and the prepared result is what leaves.
rep::PreparedReport PreparaRelCheque(const std::vector<ChequeDeposito>& cheques, SituacaoCheques tipo,
                                     const std::string& titulo, const std::string& empresa) {
    db::MemDataSet q;
    CriaCampos(q);
    for (const auto& c : cheques) Poe(q, c);
    q.First();
    rep::Report modelo = rep::loadTemplate(ModeloRelCheque(tipo));
    reports::MontaCabecalho(modelo);
    modelo.bindDataSet("Q", q);
    modelo.setVariable("EMPRESA", empresa);
    modelo.setVariable("TITULO", titulo);
    return rep::prepare(modelo);
}

GradeCheques::GradeCheques(ui::Component* dono) : ds_(new ui::DataSource(dono)) {
    ds_->SetDataSet(&linhas_);
    CriaCampos(linhas_);
}

// The source is owned by the window and may live on after the rows, which belong to this object;
// the link is cut so that it does not point at a dataset already gone.
GradeCheques::~GradeCheques() { ds_->SetDataSet(nullptr); }

void GradeCheques::Preenche(const std::vector<ChequeDeposito>& cheques) {
    linhas_.EmptyDataSet();
    for (const auto& c : cheques) Poe(linhas_, c);
    linhas_.First();
}

// ---- the register's lookup ----------------------------------------------------------

TFrmConsCheque::TFrmConsCheque(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu)
    : TFrmConsNovo(owner, LayoutDescrito{}), servico_(db, codEmp, codUsu), grade_(this) {
    // Makes a builder for a code group. sufixo is copied, while cod, btn and nome refer to the
    // window's own members and so outlast this call.
    auto grupoCodigo = [this](const std::string& sufixo, common::TAlignedit*& cod, ui::SpeedButton*& btn,
                              common::TEdit*& nome) {
        return [this, sufixo, &cod, &btn, &nome](ui::GroupBox& g) { GrupoCodigo(this, &g, sufixo, cod, btn, nome); };
    };
    // The combo's six texts follow BuscaCheque: "DATA EMISSÃO" is position 3, Emissao. Adding or
    // moving one means changing the enum too, and adding one also the 6 in FormShow. The four
    // criteria groups share one place, where ComboConsChange shows one at a time.
    MontaLayout(
        {.nome = "FrmConsCheque", .titulo = "Consulta de Cheques", .largura = 980, .altura = 560,
         .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
         .pecas = {Peca<ui::GroupBox>(nullptr, "GrpConsultar", {8, 4, 180, 50}, "Consultar por")
                       .Com({PecaLista(ComboCons, "ComboCons", {8, 20, 164},
                                       {"CÓDIGO", "CLIENTE", "BANCO", "DATA EMISSÃO", "DATA VENCIMENTO",
                                        "NUM.CHEQUE"})}),
                   Peca(GrpCodigo, "GrpCodigo", {196, 4, 376, 50}).Com({Peca(EdtCodigo, "EdtCodigo", {8, 20, 160})}),
                   Peca(GrpCliente, "GrpCliente", {196, 4, 376, 50}, "Cliente",
                        grupoCodigo("Cli", EdtCodCli, BtnConsCli, EdtNomeCli)),
                   Peca(GrpBanco, "GrpBanco", {196, 4, 376, 50}, "Banco",
                        grupoCodigo("Banco", EdtCodBanco, BtnConsBanco, EdtNomeBanco)),
                   PecaPeriodo("GrpData", "Emissão", 196, 4, EdtDataIni, EdtDataFin, &GrpData),
                   Peca(CheckEmp, "CheckEmp", {580, 22, 150}, "Todas as Empresas"),
                   PecaBotao(BtnOk, "BtnOk", "&OK", {740, 16, 70, 28}),
                   Peca(DBGrid1, "DBGrid1", {8, 62, 964, 400}, {},
                        [this](ui::DBGrid& g) {
                            g.SetDataSource(grade_.Fonte());
                            ColunasCheque(g, {{"COD_CHE", "CÓD.", 50}, {"NOME_BAN", "BANCO", 110},
                                              {"NOME_CLI", "CLIENTE", 150}, {"EMITENTE", "EMITENTE", 150},
                                              {"AGENCIA_CHE", "AGÊNCIA", 60}, {"CONTA_CHE", "CONTA", 70},
                                              {"NUMERO_CHE", "NUMERO", 70}, {"EMISSAO_CHE", "EMISSÃO", 76},
                                              {"VENCTO_CHE", "VENCIMENTO", 76}, {"VALOR_CHE", "VALOR", 80},
                                              {"PRIDEP_CHE", "PRI DEP.", 76}, {"PRIDEV_CHE", "PRI DEV.", 76},
                                              {"SEGDEP_CHE", "SEG.DEP", 76}, {"SEGDEV_CHE", "SEG.DEV.", 76},
                                              {"PAGTODEV_CHE", "PAGAMENTO", 76}, {"OBS_CHE", "OBSERVAÇÃO", 150},
                                              {"NOME_CONTA", "CONTA DEPOSITO", 150}});
                        }),
                   {[this](common::TForm&, ui::Control* pai) -> ui::Control* {
                       CriaTotais(pai, {8, 472, 100},
                                  {{&LAberto, "A Depositar", "LAberto"}, {&LDepositados, "Depositados", "LDepositados"},
                                   {&LDevolvidos, "Devolvidos", "LDevolvidos"}, {&LPagos, "Pagos", "LPagos"},
                                   {&LTotal, "Total", "LTotal"}});
                       return LTotal;
                   }},
                   PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {800, 480, 84, 28}),
                   PecaBotao(BtnSair, "BtnSair", "&Sair", {890, 480, 82, 28})},
         .pesquisa = [this] { BtnOkClick(); },
         .escolha = [this] { BtnLocalizarClick(); },
         .enterComoTab = true,
         .escFecha = true,
         .formShow = true});

    // The code is not checked while Sair or the combo has the focus, so a wrong code does not keep
    // the user from leaving or from choosing another kind.
    auto sem = [this] { return BtnSair->Focused() || ComboCons->Focused(); };
    campoCli_ = CampoCliente(db, *EdtCodCli, *EdtNomeCli, BtnConsCli, 2, BtnOk, sem);
    {
        auto d = DefinicaoDaTabela(db, "BANCO", "COD_BAN", "NOME_BAN", "Banco não Cadastrado", "FrmConsBanco", 2);
        d.criaConsulta = [this, &db]() -> ui::Form* { return CriaTFrmConsBanco(this, db); };
        d.focoAposConsulta = BtnOk;
        d.semVerificar = sem;
        campoBanco_ = std::make_unique<common::CampoCodigo>(*EdtCodBanco, *EdtNomeBanco, std::move(d), BtnConsBanco);
    }
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    OnClose = [this](ui::Component&, ui::CloseAction& a) {
        // The combo's position is stored on closing; FormShow reads it back.
        GravaPosicaoCombo();
        a = Modal() ? ui::CloseAction::Hide : ui::CloseAction::Free;  // the register's Consultar holds it on its stack
    };
    Criado();
}

// The code fields refer to the edits, and the grid to the source of grade_. Members are destroyed
// before the base, so the ties are undone here while both ends exist.
TFrmConsCheque::~TFrmConsCheque() {
    campoCli_.reset();
    campoBanco_.reset();
    DBGrid1->SetDataSource(nullptr);
}

void TFrmConsCheque::FormShow() {
    // Takes the stored position among the six kinds, or 0, "CÓDIGO", when there is none.
    ComboCons->SetItemIndex(LePosicao("ComboCons", 6).value_or(0));
    BtnLocalizar->SetEnabled(false);
    // Called directly so that the visible group and its caption fit the restored kind.
    ComboConsChange();
}

// Shows the group of the chosen kind and empties the inputs, so that nothing typed for one kind is
// carried into a search by another.
void TFrmConsCheque::ComboConsChange() {
    const auto k = static_cast<BuscaCheque>(ComboCons->ItemIndex());
    const bool texto = k == BuscaCheque::Codigo || k == BuscaCheque::NumCheque;
    const bool data = k == BuscaCheque::Emissao || k == BuscaCheque::Vencimento;
    GrpCodigo->SetVisible(texto);
    GrpCodigo->SetCaption(k == BuscaCheque::NumCheque ? "Número do Cheque" : "Código");
    GrpCliente->SetVisible(k == BuscaCheque::Cliente);
    GrpBanco->SetVisible(k == BuscaCheque::Banco);
    GrpData->SetVisible(data);
    GrpData->SetCaption(k == BuscaCheque::Vencimento ? "Vencimento" : "Emissão");
    EdtCodigo->SetText("");
    campoCli_->Limpa();
    campoBanco_->Limpa();
    form_ui::Hoje({EdtDataIni, EdtDataFin});
}

void TFrmConsCheque::BtnOkClick() {
    FiltroConsCheque f;
    f.tipo = static_cast<BuscaCheque>(ComboCons->ItemIndex());
    f.texto = EdtCodigo->Text();
    // Banco reads the bank's code, the other kinds the customer's; Busca looks at codigo just for
    // Cliente and Banco.
    f.codigo = f.tipo == BuscaCheque::Banco ? campoBanco_->Inteiro() : campoCli_->Inteiro();
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.todasEmpresas = CheckEmp->Checked();
    // A false answer ends here, with the grid, the totals and the button left as they were.
    if (!form_ui::Busca(cheques_, [&] { return servico_.Busca(f); })) return;
    // The grid is filled from cheques_ in the same order, which lets BtnLocalizarClick use the row
    // number as an index into it.
    grade_.Preenche(cheques_);
    const TotaisConsCheque t = TotalizaCheques(cheques_);
    LAberto->SetCaption(FormataValor(t.aDepositar));
    LDepositados->SetCaption(FormataValor(t.depositados));
    LDevolvidos->SetCaption(FormataValor(t.devolvidos));
    LPagos->SetCaption(FormataValor(t.pagos));
    LTotal->SetCaption(FormataValor(t.Total()));
    // With no rows there is nothing to pick, so Localizar stays disabled.
    BtnLocalizar->SetEnabled(!cheques_.empty());
    if (!cheques_.empty() && DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

// Returns the selected cheque's code to whoever opened the lookup. A Tag other than 0, or no valid
// row, makes it do nothing.
void TFrmConsCheque::BtnLocalizarClick() {
    const int i = DBGrid1->SelectedRow();
    if (Tag() != 0 || i < 0 || i >= static_cast<int>(cheques_.size())) return;
    const int codigo = cheques_[i].codigo;
    // A modal window ends through its result, and ShowModal returns after this handler; otherwise
    // the window closes itself.
    if (Modal()) SetModalResult(ui::mrOk);
    else Close();
    if (aoEscolher) aoEscolher(codigo);
}

// ---- the menu's consult ------------------------------------------------------------

TFrmConsCheques::TFrmConsCheques(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu)
    : TFrmConsNovo(owner, LayoutDescrito{}), servico_(db, codEmp, codUsu), grade_(this) {
    MontaLayout(
        {.nome = "FrmConsCheques", .titulo = "Consulta de Cheques", .largura = 980, .altura = 540,
         .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
         .pecas = {PecaPeriodo("GrpPeriodo", "Período", 8, 4, EdtDataIni, EdtDataFin),
                   Peca(CheckEmp, "CheckEmp", {266, 22, 150}, "Todas as Empresas"),
                   PecaLista(RdgCheques, "RdgCheques", {424, 4, 380, 50},
                             {"Em aberto", "Devolvidos", "Pagos", "Depositados"}, 4, "Cheques"),
                   PecaBotao(BtnOk, "BtnOk", "&OK", {812, 16, 70, 28}),
                   PecaBotao(BtnSair, "BtnSair", "&Sair", {890, 16, 82, 28}),
                   Peca(DBGrid1, "DBGrid1", {8, 62, 964, 420}, {},
                        [this](ui::DBGrid& g) {
                            g.SetDataSource(grade_.Fonte());
                            // Shows COD_EMP, unlike the lookup, so rows can be told apart when
                            // several companies are listed.
                            ColunasCheque(g, {{"COD_EMP", "COD.EMP", 50}, {"COD_CHE", "COD.CHE", 50},
                                              {"VALOR_CHE", "VALOR", 80}, {"NOME_CLI", "CLIENTE", 150},
                                              {"EMITENTE", "EMITENTE", 150}, {"NOME_BAN", "BANCO", 110},
                                              {"AGENCIA_CHE", "AGÊNCIA", 60}, {"CONTA_CHE", "CONTA", 70},
                                              {"NUMERO_CHE", "NÚMERO", 70}, {"EMISSAO_CHE", "EMISSÃO", 76},
                                              {"VENCTO_CHE", "VENCIMENTO", 76}, {"PRIDEP_CHE", "PRI.DEP", 76},
                                              {"PRIDEV_CHE", "PRI.DEV", 76}, {"SEGDEP_CHE", "SEG.DEP", 76},
                                              {"SEGDEV_CHE", "SEG.DEV", 76}, {"PAGTODEV_CHE", "PAGTO.DEV", 76},
                                              {"NOME_CONTA", "CONTA DEPOSITO", 150}, {"OBS_CHE", "OBS", 150}});
                        }),
                   {[this](common::TForm&, ui::Control* pai) -> ui::Control* {
                       return LTotal = CriaTotal(pai, "LTotal", 780, 496, 150);
                   }}},
         .pesquisa = [this] { BtnOkClick(); },
         .enterComoTab = true,
         .escFecha = true,
         .formShow = true});
    form_ui::LiberaAoFechar(*this);
    Criado();
}

// Unhooks the grid before grade_ and its rows are destroyed.
TFrmConsCheques::~TFrmConsCheques() { DBGrid1->SetDataSource(nullptr); }

// Starts with today's date, the open cheques and a zero total; no search is run here.
void TFrmConsCheques::FormShow() {
    form_ui::Hoje({EdtDataIni, EdtDataFin});
    CheckEmp->SetChecked(false);
    RdgCheques->SetItemIndex(0);
    LTotal->SetCaption("0,00");
}

void TFrmConsCheques::BtnOkClick() {
    FiltroCheques f;
    f.tipo = static_cast<SituacaoCheques>(RdgCheques->ItemIndex());
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.todasEmpresas = CheckEmp->Checked();
    std::vector<ChequeDeposito> lista;
    // An inverted period throws before the grid is touched, so the old list and total stay, and
    // the focus goes to the end date.
    try {
        lista = servico_.Lista(f);
    } catch (const ErroFinanceiro& e) {
        ui::ShowMessage(e.what());
        if (EdtDataFin->CanFocus()) EdtDataFin->SetFocus();
        return;
    }
    grade_.Preenche(lista);
    LTotal->SetCaption(FormataValor(TotalDeposito(lista)));
}

// ---- the report ----------------------------------------------------------------------

TFrmRelCheque::TFrmRelCheque(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                             int codEmp)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo),
      servico_(db, codEmp, Contexto().codUsu) {
    // By now ctx has been moved into the base, so the service was given the user from Contexto()
    // and not from ctx.
    SetName("FrmRelCheque");
    SetClientSize(420, 270);
    GrpPeriodo->SetBounds(8, 4, 260, 52);
    CheckEmp->SetBounds(276, 22, 140, 20);
    RdgTipo = form_ui::ComTexto<ui::RadioGroup>(this, this, "RdgTipo", "Tipo", 8, 62, 404, 64);
    RdgTipo->SetColumns(3);
    for (const char* k : {"Em Aberto", "Devolvidos", "Pagos", "Depositados", "Todos"}) RdgTipo->Items().Add(k);
    GrpCliente = form_ui::ComTexto<ui::GroupBox>(this, this, "GrpCliente", "Cliente", 8, 132, 404, 50);
    GrupoCodigo(this, GrpCliente, "Cli", EdtCodCli, BtnConsCli, EdtNomeCli);
    EdtCodCli->SetHint("Pressione F2 para Consultar");
    CheckCli = form_ui::ComTexto<ui::CheckBox>(this, this, "CheckCli", "Todos os Clientes", 8, 188, 160);
    campoCli_ = CampoCliente(db, *EdtCodCli, *EdtNomeCli, BtnConsCli, 39, BtnVis,
                             [this] { return Fechando() || BtnSair->Focused() || CheckCli->Focused(); });
    reports::LigaCaixaTodos(*CheckCli, *GrpCliente, *EdtCodCli, *EdtNomeCli);
    // The handler set by the base is kept and run first; assigning OnShow alone would lose it.
    // FormShow comes second, so its starting values prevail.
    auto show = OnShow;
    OnShow = [this, show](ui::Component& c) {
        show(c);
        FormShow();
    };
    Termina("Relatório de Cheques", 222);
}

TFrmRelCheque::~TFrmRelCheque() { campoCli_.reset(); }

void TFrmRelCheque::FormShow() {
    form_ui::Hoje({EdtDataIni, EdtDataFin});
    RdgTipo->SetItemIndex(0);
    // The ticked box and the disabled group belong together: both say that no single customer is
    // asked for.
    CheckCli->SetChecked(true);
    campoCli_->Limpa();
    GrpCliente->SetEnabled(false);
}

void TFrmRelCheque::Executa(reports::SaidaRelatorio saida) {
    FiltroCheques f;
    f.tipo = static_cast<SituacaoCheques>(RdgTipo->ItemIndex());
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.todasEmpresas = CheckEmp->Checked();
    if (!CheckCli->Checked()) {
        // Asked for one customer but none given: nothing to print for.
        f.codCli = campoCli_->Inteiro();
        // The filter reads code 0 as every customer, so going on would print the whole list
        // instead of one customer's.
        if (f.codCli == 0) {
            ui::ShowMessage("Cliente não Cadastrado");
            if (EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
            return;
        }
    }
    // An inverted period and a failure in the query or the template end alike, as a message,
    // provided the error derives from std::exception.
    try {
        const auto lista = servico_.Lista(f);
        // One text serves as the report's TITULO and as the title given to Apresenta. For the
        // kinds with a period the customer's name is ignored.
        const std::string titulo = TituloRelCheque(f, campoCli_->Nome());
        reports::Apresenta(PreparaRelCheque(lista, f.tipo, titulo, Contexto().nomeEmpresa), saida, titulo);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::finance
