/*
 * Runs the windows over a customer's history: the statement report, the grid of products sold with
 * the sales behind each, and the products × customer report. The first two share a customer field
 * built by GrupoCliente, check their input and then call ExtratoClienteService; the third gets its
 * customer from a choice in the customer lookup and runs the SQL of MontaRelProdutoCliente itself.
 * The grids are read to the end before their transaction is committed with its context retained,
 * so a later run or the closing of the window has to end that transaction. Errors raised during a
 * run are caught in the handler and shown as messages.
 */
#include "backoffice/sales/extrato_cliente_form.h"

#include "backoffice/sales/clientes_form.h"
#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/ficha_cliente_form.h"
#include "backoffice/sales/nomes.h"

#include <common/control_builder.h>
#include <common/register_forms.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

using platform::sys::FormatDateTime;

namespace {

constexpr const char* kDataMenor = "A data final não pode ser menor que a data inicial";

// Two overloads because a summary block holds Currency sums beside double increases and nets.
std::string Reais(Currency v) { return platform::sys::FormatCurr(",#0.00", v); }
std::string Reais(double v) { return platform::sys::FormatFloat(",#0.00", v); }

// The customer group of the two forms: code (F2 and the button open the
// lookup under `tag`; a choice focuses `foco`) and the read-only name.
std::unique_ptr<common::CampoCodigo> GrupoCliente(common::TForm& f, pdb::Database& db, int codEmp, int tag, int x, int y,
                                                  common::TAlignedit*& cod, common::TEdit*& nome, ui::Button*& btn,
                                                  ui::Control* foco, std::function<bool()> semVerificar) {
    // `cod`, `nome` and `btn` are set here for the caller. The returned field is built on these
    // controls, so they have to exist before it and remain while it is in use.
    auto* grp = ComTexto<ui::GroupBox>(&f, &f, "GrpCliente", "Cliente", x, y, 400, 52);
    cod = Cria<common::TAlignedit>(&f, grp, "EdtCodCli", 8, 20, 60);
    btn = ComTexto<ui::Button>(&f, grp, "BtnConsCli", "...", 70, 19, 28, 24);
    nome = Cria<common::TEdit>(&f, grp, "EdtNomeCli", 102, 20, 290);
    nome->SetReadOnly(true);
    common::DefinicaoCampoCodigo d;
    d.busca = common::MantendoCodigo(common::BuscaNaTabela(db, "cliente", "cod_cli", "nome_cli"));
    d.mensagem = "Cliente não Cadastrado";
    d.consulta = "FrmConsCli";
    d.tag = tag;
    // Runs later, when the lookup is opened, and holds `db` by reference, so the database must
    // outlive the field. The same tag goes to the definition and to the lookup window; the two
    // forms pass 13 and 12.
    d.criaConsulta = [&db, tag, codEmp]() -> ui::Form* { return CriaTFrmConsCli(nullptr, db, tag, codEmp); };
    d.focoAposConsulta = foco;
    d.semVerificar = std::move(semVerificar);
    auto campo = std::make_unique<common::CampoCodigo>(*cod, *nome, std::move(d), btn);
    // The handler outlives this call, so it keeps a copy of the pointer rather than relying on the
    // reference parameter. Selecting the text on entry lets typing replace the old code.
    auto* c = cod;
    cod->OnEnter = [c](ui::Component&) { c->SelectAll(); };
    return campo;
}

}  // namespace

// `ctx` is moved into the base class, so the user's code has to be read back through Contexto()
// when the service is built.
TFrmRelExtratoCliente::TFrmRelExtratoCliente(ui::Component* owner, pdb::Database& db, reports::ContextoRelatorio ctx,
                                             int codEmp)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::PorSair, reports::TeclaEnter::Proximo), db_(db),
      codEmp_(codEmp), servico_(db, codEmp, Contexto().codUsu) {
    SetName("FrmRelExtratoCliente");
    SetClientSize(430, 170);
    // The choice of companies is hidden because the statement takes none: AbreExtrato reads the
    // companies of the user in every run.
    CheckEmp->SetVisible(false);
    GrpPeriodo->SetBounds(8, 64, 260, 52);
    // EdtDataIni is passed by value and must already exist, which the base class sees to. The
    // lambda reads its state only when called.
    campoCli = GrupoCliente(*this, db_, codEmp_, 13, 8, 8, EdtCodCli, EdtNomeCli, BtnConsCli, EdtDataIni,
                            [this] { return Fechando() || BtnSair->Focused(); });
    // The handler already in place is kept and runs first, so the values set by FormShow are the
    // ones that remain.
    auto show = OnShow;
    OnShow = [this, show](ui::Component& c) {
        if (show) show(c);
        FormShow();
    };
    try {
        // Read once for the life of the form: a change in PARAMETROS is seen by the next form
        // created, not by later runs of this one.
        parametros_ = servico_.Parametros();
    } catch (const std::exception&) {
        parametros_ = {};  // refused or unreadable: no interest; each run asks again
    }
    Termina("Relatório de Extrato de Cliente", 128);
}

TFrmRelExtratoCliente::~TFrmRelExtratoCliente() { dados_.Close(); }

// Runs at each showing, so a customer or period from an earlier use is not carried over; the
// period starts as today to today.
void TFrmRelExtratoCliente::FormShow() {
    campoCli->Limpa();
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
    EdtCodCli->SetFocus();
}

void TFrmRelExtratoCliente::Executa(reports::SaidaRelatorio saida) {
    if (platform::util::Trim(EdtCodCli->Text()).empty()) {
        ui::ShowMessage("Digite o código do cliente");
        return;
    }
    // Equal dates pass, giving a period of one day.
    if (EdtDataIni->Date() > EdtDataFin->Date()) {
        ui::ShowMessage(kDataMenor);
        EdtDataIni->SetFocus();
        return;
    }
    try {
        // AbreExtrato asks the same again, but asking here reports a refusal before the template
        // is loaded.
        if (!common::Acesso(kAcessoExtratoCliente, "C")) throw SemPermissaoExtrato();
        rp::Report r = rp::loadTemplate("RelExtratoCliente.rpt");
        // Fills the dataset and returns the totals in one pass, so the printed rows and the
        // summary agree on the day and the interest settings.
        totais_ = servico_.AbreExtrato(dados_, campoCli->Inteiro(), EdtDataIni->Date(), EdtDataFin->Date(),
                                       platform::sys::Date(), parametros_);
        reports::MontaCabecalho(r);
        r.bindDataSet("Q", dados_);
        r.setVariable("EMPRESA", Contexto().nomeEmpresa);
        r.setVariable("TITULO", "Relatório de Extrato de Cliente no Período: " +
                                    FormatDateTime("dd/mm/yyyy", EdtDataIni->Date()) + " a " +
                                    FormatDateTime("dd/mm/yyyy", EdtDataFin->Date()));
        r.setVariable("CLIENTE", EdtNomeCli->Text());
        const auto& a = totais_.aReceber;
        const auto& b = totais_.recebido;
        r.setVariable("AR_BRUTO", Reais(a.bruto));
        r.setVariable("AR_DEVOL", Reais(a.devolucao));
        // A constant, since SomaExtrato adds no discount to the open block.
        r.setVariable("AR_DESC", "0,00");
        r.setVariable("AR_ACRESC", Reais(a.acrescimo));
        r.setVariable("AR_LIQUIDO", Reais(a.liquido));
        r.setVariable("RE_BRUTO", Reais(b.bruto));
        r.setVariable("RE_DEVOL", Reais(b.devolucao));
        r.setVariable("RE_DESC", Reais(b.desconto));
        r.setVariable("RE_ACRESC", Reais(b.acrescimo));
        r.setVariable("RE_LIQUIDO", Reais(b.liquido));
        dados_.First();
        // The pages are prepared and presented while the dataset is still open; it is closed only
        // after the try block.
        const auto paginas = rp::prepare(r);
        reports::Apresenta(paginas, saida, "Relatório de Extrato de Cliente");
    } catch (const SemPermissaoExtrato&) {
        // This handler must stay ahead of the one for std::exception, from which
        // SemPermissaoExtrato derives, or a refusal would be shown as a plain error.
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    // Placed after the handlers so that the rows are released on success and after a caught error
    // alike, including a statement that was only partly filled.
    dados_.Close();
}

TFrmProdutoCliente::TFrmProdutoCliente(ui::Component* owner, pdb::Database& db, int codEmp, int codUsu)
    : common::TForm(owner), ListaPropria(db), codEmp_(codEmp), servico_(db, codEmp, codUsu) {
    SetName("FrmProdutoCliente");
    SetCaption("Produtos Vendidos");
    SetClientSize(560, 420);
    // Lets the form see keys before the focused control does, as keys handled at form level need.
    SetKeyPreview(true);
    auto* grp = ComTexto<ui::GroupBox>(this, this, "GrpPeriodo", "Período", 8, 64, 260, 52);
    EdtDataIni = Cria<ui::DateTimePicker>(this, grp, "EdtDataIni", 8, 20, 105);
    CriaRotulo(this, grp, "A", 120, 23);
    EdtDataFin = Cria<ui::DateTimePicker>(this, grp, "EdtDataFin", 140, 20, 105);
    // The date field has to be created before this call, because its pointer is copied. BtnSair is
    // created further down; that works because the lambda looks it up through `this` when it runs.
    campoCli = GrupoCliente(*this, db_, codEmp_, 12, 8, 8, EdtCodCli, EdtNomeCli, BtnConsCli, EdtDataIni,
                            [this] { return BtnSair->Focused(); });
    CheckEmp = ComTexto<ui::CheckBox>(this, this, "CheckEmp", "Todas as Empresas", 280, 86, 150);
    BtnOK = ComTexto<ui::Button>(this, this, "BtnOK", "&OK", 440, 14, 110, 26);
    BtnSair = ComTexto<ui::Button>(this, this, "BtnSair", "&Sair", 440, 44, 110, 26);
    ds_ = FonteDe(this, q_);
    DBGrid1 = GradeDe(this, this, "DBGrid1", 8, 124, 544, 250, ds_);
    PoeColunas(*DBGrid1, {{"COD_PRO", "COD", 70}, {"QUANT", "QUANT.", 90, ",#0.000"},
                          {"NOME_PRO", "DESCRIÇÃO DO PRODUTO", 360}});
    BtnVendas = ComTexto<ui::Button>(this, this, "BtnVendas", "&Vendas", 8, 384, 110, 28);
    Cliques(this, {{BtnOK, &TFrmProdutoCliente::BtnOKClick}, {BtnSair, &TFrmProdutoCliente::Close},
            {BtnVendas, &TFrmProdutoCliente::BtnVendasClick}});
    // Leaving by keyboard goes through the button's Click, so both ways out run the same handler.
    TeclasDaConsultaCliente(*this, [this] { BtnSair->Click(); });
    OnShow = [this](ui::Component&) { FormShow(); };
    // On closing, the query is closed first and the transaction then committed if one is active,
    // which after a successful search it still is.
    FechaAoSair(*this, tr_, {&q_});
    Criado();
}

TFrmProdutoCliente::~TFrmProdutoCliente() {
    // Done while q_ is still open, so the grid and its source are dealt with before their data
    // goes.
    Solta(DBGrid1, ds_);
    q_.Close();
}

void TFrmProdutoCliente::FormShow() {
    campoCli->Limpa();
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
    CheckEmp->SetChecked(false);
    EdtCodCli->SetFocus();
}

void TFrmProdutoCliente::BtnOKClick() {
    // A blank code gives no message; the focus simply returns to the field.
    if (platform::util::Trim(EdtCodCli->Text()).empty()) return EdtCodCli->SetFocus();
    if (EdtDataIni->Date() > EdtDataFin->Date()) {
        ui::ShowMessage(kDataMenor);
        EdtDataFin->SetFocus();
        return;
    }
    try {
        // CommitRetaining at the end of a successful search leaves the transaction active, so a
        // second search finds it open and has to end it before starting another.
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        servico_.AbreProdutos(q_, campoCli->Inteiro(), EdtDataIni->Date(), EdtDataFin->Date(), CheckEmp->Checked());
        q_.Last();  // read whole: the grid keeps it while the transaction goes
        q_.First();
        tr_.CommitRetaining();
    } catch (const SemPermissaoExtrato&) {
        // A failed search must not leave its transaction open. The check is needed because the
        // error may come before StartTransaction has succeeded.
        if (tr_.InTransaction()) tr_.Rollback();
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        if (tr_.InTransaction()) tr_.Rollback();
        ui::ShowMessage(e.what());
    }
}

// Takes the product from the current grid row and fills the sales window before showing it, so a
// refusal or an error ends here with a message and the window never appears.
void TFrmProdutoCliente::BtnVendasClick() {
    // Without an open query or rows there is no current product to read.
    if (!q_.Active() || q_.RecordCount() == 0) return;
    // A local object, so it has no owner that could also free it. It reads through its own query
    // and transaction, leaving the product grid in place.
    TFrmVendasProduto f(nullptr, db_);
    try {
        f.Transacao().StartTransaction();
        servico_.AbreVendasProduto(f.Dados(), campoCli->Inteiro(), q_.FieldByName("COD_PRO").AsInteger(),
                                   EdtDataIni->Date(), EdtDataFin->Date());
        f.Dados().Last();
        f.Dados().First();
        f.Transacao().CommitRetaining();
    } catch (const SemPermissaoExtrato&) {
        if (f.Transacao().InTransaction()) f.Transacao().Rollback();
        return common::MostraSemPermissao();
    } catch (const std::exception& e) {
        if (f.Transacao().InTransaction()) f.Transacao().Rollback();
        return ui::ShowMessage(e.what());
    }
    // Modal, so the call returns only once the window has closed, and `f` is destroyed after that.
    f.ShowModal();
}

// Opens no data itself: the caller starts Transacao(), opens Dados() and then shows the window.
TFrmVendasProduto::TFrmVendasProduto(ui::Component* owner, pdb::Database& db)
    : common::TForm(owner), ListaPropria(db) {
    SetName("FrmVendasProduto");
    SetCaption("Produto/Venda");
    SetClientSize(400, 320);
    ds_ = FonteDe(this, q_);
    DBGrid1 = GradeDe(this, this, "DBGrid1", 8, 8, 384, 266, ds_);
    PoeColunas(*DBGrid1, {{"COD_VEN", "COD.", 70}, {"DATA_VEN", "DATA", 90}, {"VALOR", "VALOR", 90, ",#0.00"},
                          {"QUANT", "QUANT", 90, ",#0.00"}});
    BtnSair = ComTexto<ui::Button>(this, this, "BtnSair", "&Sair", 292, 284, 100, 28);
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    BtnSair->SetCancel(true);  // Esc leaves as "&Sair" does
    // No query is passed, so closing the window only commits the transaction; the destructor
    // closes q_.
    FechaAoSair(*this, tr_);
    Criado();
}

TFrmVendasProduto::~TFrmVendasProduto() {
    Solta(DBGrid1, ds_);
    q_.Close();
    // Covers a window destroyed without having been closed, where OnClose did not run. After an
    // error the caller has already rolled back, and nothing is left to commit.
    if (tr_.InTransaction()) tr_.Commit();
}

// Both queries are built on ctx_.transacao, so ctx_ must be declared before them in the class:
// members are initialised in declaration order, whatever the order written here. The parameter
// `ctx` is empty-handed after the move and is not used again.
TSelIntervaloProduto::TSelIntervaloProduto(ui::Component* owner, pdb::Database& db, reports::ContextoRelatorio ctx)
    : common::TForm(owner), db_(db), ctx_(std::move(ctx)), itens_(db, ctx_.transacao), total_(db, ctx_.transacao) {
    SetName("SelIntervaloProduto");
    SetCaption("Relatório Produto X Cliente");
    SetClientSize(300, 130);
    CriaRotulo(this, this, "Data Inicio :", 8, 12, 100);
    EdtDataIni = Cria<common::TMaskEdit>(this, this, "EdtDataIni", 112, 8, 100);
    CriaRotulo(this, this, "Data Final :", 8, 44, 100);
    EdtDataFin = Cria<common::TMaskEdit>(this, this, "EdtDataFin", 112, 40, 100);
    const std::string hoje = FormatDateTime("dd/mm/yyyy", platform::sys::Date());
    for (auto* e : {EdtDataIni, EdtDataFin}) {
        // The 1 in the mask keeps the slashes in Text, so the string read back has the
        // day/month/year form that StrToDate is given.
        e->SetEditMask("!99/99/9999;1; ");
        e->SetText(hoje);
    }
    BtnVisualizar = ComTexto<ui::Button>(this, this, "BtnVisualizar", "Visualizar o relatório", 8, 84, 284, 30);
    BtnVisualizar->OnClick = [this](ui::Component&) { BtnVisualizarClick(); };
    // No button to leave by: Esc closes it.
    TeclasDeNavegacao(false, true);
    Criado();
}

TSelIntervaloProduto::~TSelIntervaloProduto() {
    itens_.Close();
    total_.Close();
}

// A successful preview closes the window. An error returns before that, so the user can correct a
// date and try again.
void TSelIntervaloProduto::BtnVisualizarClick() {
    try {
        if (!common::Acesso(kAcessoProdutosXClientes, "C")) return common::MostraSemPermissao();
        const std::string de = platform::util::Trim(EdtDataIni->Text()), ate = platform::util::Trim(EdtDataFin->Text());
        // StrToDate runs inside the try block, so a date it rejects by throwing ends as a message.
        const RelProdutoCliente sql = MontaRelProdutoCliente(COD, platform::sys::StrToDate(de), platform::sys::StrToDate(ate),
                                                          ctx_.codUsu);
        rp::Report r = rp::loadTemplate("RelProdutoCliente.rpt");
        auto& tr = ctx_.transacao;
        // The transaction comes from the report context and may already be active; what is pending
        // in it is committed before a new one starts.
        if (tr.InTransaction()) tr.Commit();
        tr.StartTransaction();
        sql.itens.Aplica(itens_);
        itens_.Open();
        sql.total.Aplica(total_);
        total_.Open();
        r.bindDataSet("Q", itens_);
        r.setVariable("NOME", Nome);
        r.setVariable("INTERVALO", "de " + de + " à " + ate);
        // An empty result prints as 0,00.
        r.setVariable("TOTAL", Reais(total_.Eof() ? Currency() : total_.FieldByName("TOTAL").AsCurrency()));
        const auto paginas = rp::prepare(r);
        reports::Apresenta(paginas, reports::SaidaRelatorio::Visualizar, "Relatório Produtos X Clientes");
        // The queries feed the report, so they are closed only after it has been presented, and
        // before the commit.
        itens_.Close();
        total_.Close();
        if (tr.InTransaction()) tr.Commit();
    } catch (const std::exception& e) {
        itens_.Close();
        total_.Close();
        if (ctx_.transacao.InTransaction()) ctx_.transacao.Rollback();
        ui::ShowMessage(e.what());
        return;
    }
    // In a window opened by the receiver below, closing also frees the form, so no member may be
    // used after this.
    Close();
}

void RegistraReceptorProdutosXClientes(common::Banco banco, std::function<reports::ContextoRelatorio()> ctx) {
    // `banco` and `ctx` are kept as functions and called at each choice, so every window gets the
    // database and context current at that moment. Only choices made in the lookup under 45 arrive
    // here.
    common::ReceptoresDe("FrmConsCli").Registrar(45, [banco, ctx](const common::Escolha& e) {
        int n = 0;
        // A code that is not a whole number is dropped without a message.
        if (!platform::sys::TryStrToInt(platform::util::Trim(e.codigo), n)) return;
        // Created on the heap without an owner because Show returns at once. OnClose must ask for
        // Free, as nothing else here deletes the form.
        auto* f = new TSelIntervaloProduto(nullptr, banco(), ctx());
        // COD and Nome are set before Show because the report query and its heading read them when
        // the button is clicked.
        f->COD = n;
        f->Nome = e.nome;
        f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
        f->Show();
    });
}

}  // namespace backoffice::sales
