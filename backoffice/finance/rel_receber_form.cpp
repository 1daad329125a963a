/*
 * Builds the windows where a user chooses the period, company and filters of a receivables report,
 * and runs the report from those choices. The constructors only lay out and wire the controls; the
 * starting choices are set by FormShow, which runs after the window is shown. On a run, Executa
 * copies the controls into an options struct, a Monta function turns that into query, title and
 * template, and Roda checks the access right before handing them to the report engine. Tenta wraps
 * this whole path, so a failure ends as a message to the user. Every run of a window goes through
 * the one query q_ held by the common base.
 */
#include "backoffice/finance/rel_receber_form.h"
#include "backoffice/finance/comum_pagar_form.h"

#include "backoffice/finance/registros_form.h"

#include <common/control_builder.h>
#include <common/register_forms.h>

#include <backoffice/reports/relatorio.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace rep = platform::report;
using common::Cria;

// The tick wins over the code field, so a number still in the box does not filter while "all" is
// on. A box not yet built, with neither check nor field, also gives 0.
int FiltroRelReceber::Codigo() const {
    if (todos && todos->Checked()) return 0;
    return controles.campo ? controles.campo->Inteiro() : 0;
}

// Unlike Codigo, this does not look at the tick: it relies on the name being emptied when "all" is
// ticked.
std::string FiltroRelReceber::Nome() const { return controles.campo ? controles.campo->Nome() : std::string(); }

namespace {

// The texts and the table of one filter box, so that CriaFiltro can build the different boxes from
// data. The suffix ends the control names: "Con" gives CheckTodosCon, GrpCon, EdtCodCon,
// BtnConsCon and EdtNomeCon.
struct Caixa {
    const char* sufixo;
    const char* titulo;
    const char* todos;
    const char* tabela;
    const char* codigo;
    const char* nome;
    // Shown when a code is not found; an empty one also tells CriaFiltro that the box has no
    // lookup button.
    const char* mensagem;
};
constexpr Caixa kConvenio{"Con", "Convênio", "Todos os Convênios", "CONVENIO", "COD_CON", "NOME_CON",
                          "Convênio não Cadastrado"};
constexpr Caixa kCobranca{"Cob", "Tipo de Cobrança", "Todos os Tipos de Cobrança", "TIPO_COBRANCA", "COD_COB",
                          "NOME_COB", "Tipo de Cobrança não Cadastrado"};
constexpr Caixa kCliente{"Cli", "Cliente", "Todos os Clientes", "CLIENTE", "COD_CLI", "NOME_CLI",
                         "Cliente não Cadastrado"};
// This table names its columns CODIGO and DESCRICAO, without the suffix the other tables use.
constexpr Caixa kClassificacao{"Cla", "Classificação", "Todas as Classificações", "CLASSIFICACAO_CONTAS_RECEBER",
                               "CODIGO", "DESCRICAO", "Classificação não Cadastrada"};
constexpr Caixa kVendedor{"Vend", " Vendedor ", "Todos os vendedores", "VENDEDOR", "COD_VEND", "NOME_VEND", ""};

// The box with its "all" check above it, ticked; the code field bound to `def`.
void CriaFiltro(FiltroRelReceber& f, reports::TFrmSelecaoRelatorio* dono, platform::db::Database& db, const Caixa& c,
                int x, int y, std::string consulta, int tag, std::function<ui::Form*()> cria,
                ui::Control* foco = nullptr) {
    // The check sits at y and the group 18 below it, 46 high, so a box takes 64 in height. That is
    // why the callers place their rows 70 apart, at 90, 160 and 230.
    const std::string s = c.sufixo;
    f.todos = Cria<ui::CheckBox>(dono, dono, ("CheckTodos" + s).c_str(), x, y, 250, 18);
    f.todos->SetCaption(c.todos);
    // The lambda below keeps this reference, so the filter must stay where it is for as long as
    // its controls live; the windows hold it as a member.
    auto& k = f.controles;
    k.grupo = Cria<ui::GroupBox>(dono, dono, ("Grp" + s).c_str(), x, y + 18, 380, 46);
    k.grupo->SetCaption(c.titulo);
    k.cod = Cria<common::TAlignedit>(dono, k.grupo, ("EdtCod" + s).c_str(), 8, 18, 60);
    k.btn = Cria<ui::Button>(dono, k.grupo, ("BtnCons" + s).c_str(), 70, 18, 24);
    k.btn->SetCaption("...");
    k.nome = Cria<common::TEdit>(dono, k.grupo, ("EdtNome" + s).c_str(), 96, 18, 276);
    k.nome->SetReadOnly(true);
    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(db, c.tabela, c.codigo, c.nome);
    d.mensagem = c.mensagem;
    d.consulta = std::move(consulta);
    d.tag = tag;
    if (cria) d.criaConsulta = std::move(cria);
    d.focoAposConsulta = foco;  // where the lookup's choice moves on, when the window says
    // The code is not checked while the window closes or the exit button has the focus; otherwise
    // a wrong code would hold back a user who only wants to leave.
    d.semVerificar = [dono] { return dono->Fechando() || dono->BtnSair->Focused(); };
    if (std::string(c.mensagem).empty()) {
        // The seller has no lookup; a code not found shows in the name itself.
        d.voltaFoco = false;
        // The button is hidden, not left out, so the control set handed to Liga is the same for
        // every box.
        k.btn->SetVisible(false);
        d.aoLimpar = [&k] {
            if (!platform::util::Trim(k.cod->Text()).empty()) k.nome->SetText("Vendedor não Encontrado");
        };
    }
    k.Liga(std::move(d));
    reports::LigaCaixaTodos(*f.todos, *k.grupo, *k.cod, *k.nome);
}

// Needs CriaFiltro to have run, since the field is used without a null test. The box is emptied
// and disabled here directly, so the result does not depend on the tick raising a click event.
void MarcaTodos(FiltroRelReceber& f) {
    f.todos->SetChecked(true);
    f.controles.campo->Limpa();
    f.controles.grupo->SetEnabled(false);
}

int Dias(const common::TAlignedit& e) { return platform::sys::StrToInt(platform::util::Trim(e.Text())); }

// Both dates today.
void Hoje(reports::TFrmSelecaoRelatorio* f) { form_ui::Hoje({f->EdtDataIni, f->EdtDataFin}); }


// A missing right has its own standard message; for other failures the exception's text is what
// the user reads.
void Mostra(const std::exception& e) {
    if (dynamic_cast<const SemPermissao*>(&e)) common::MostraSemPermissao();
    else ui::ShowMessage(e.what());
}

// A report's run: the right ("C" of its code), then the template with its hook.
void Roda(const reports::ContextoRelatorio& ctx, platform::db::Query& q, const RelReceber& r, const char* acesso,
          reports::SaidaRelatorio saida, std::function<void(rep::Report&)> prepara = {}) {
    // Comes before anything touches the query: a user without the right causes no database work.
    ExigeAcesso(acesso, "C");
    reports::ExecucaoRelatorio e;
    e.modelo = r.modelo;
    e.titulo = r.titulo;
    // An empty hook is passed on as it is; the summary and issued reports need no variables or
    // rows of their own.
    e.prepara = std::move(prepara);
    reports::ExecutaRelatorio(ctx, q, r.consulta, e, saida);
}

// A failure of the run shown; with `foco`, a finance refusal (the dates)
// keeps the query and puts the focus back on the start date.
void Tenta(platform::db::Query& q, ui::Control* foco, const std::function<void()>& corre) {
    // The finance catch has to stand before the general one, which would otherwise take its errors
    // and lose the focus rule.
    try {
        corre();
    } catch (const ErroFinanceiro& e) {
        if (!foco) q.Close();
        Mostra(e);
        // A missing right leaves the focus alone, because no other date would cure it.
        if (foco && !dynamic_cast<const SemPermissao*>(&e) && foco->CanFocus()) foco->SetFocus();
    } catch (const std::exception& e) {
        q.Close();
        Mostra(e);
    }
}

// Adds the items in the order given, and that order is the contract: the item's index goes
// unchanged into opcao, ordem or tipo. Moving a caption here changes what the report does.
ui::RadioGroup* Escolha(reports::TFrmSelecaoRelatorio* f, const char* nome, const char* titulo, int x, int y, int w,
                       int h, std::initializer_list<const char*> itens) {
    auto* r = Cria<ui::RadioGroup>(f, f, nome, x, y, w, h);
    r->SetCaption(titulo);
    for (const char* t : itens) r->Items().Add(t);
    return r;
}

// The "Por Dias" option: the days in the period box in place of the dates.
common::TAlignedit* CriaDias(reports::TFrmSelecaoRelatorio* f, ui::RadioGroup* opcao, bool repoeDatas) {
    // Lives inside the period group, over the place of the dates, so only one of the two may be
    // visible at a time.
    auto* dias = Cria<common::TAlignedit>(f, f->GrpPeriodo, "EdtDias", 10, 20, 80);
    dias->SetVisible(false);
    opcao->OnClick = [f, opcao, dias, repoeDatas](ui::Component&) {
        // Only index 1 means days. In the three-choice window, index 2 ("Contábil") therefore
        // shows the dates just as index 0 does.
        const bool porDias = opcao->ItemIndex() == 1;
        f->GrpPeriodo->SetCaption(porDias ? "Dias" : "Período");
        dias->SetVisible(porDias);
        for (ui::Control* c : {static_cast<ui::Control*>(f->EdtDataIni), static_cast<ui::Control*>(f->EdtDataFin),
                               static_cast<ui::Control*>(f->LblA)})
            c->SetVisible(!porDias);
        // With repoeDatas, going back to the period discards the dates typed before and starts
        // again from today; without it they are kept.
        if (repoeDatas && !porDias) Hoje(f);
    };
    return dias;
}

}  // namespace

// The context is moved into the base class first, so the query must take its transaction from
// Contexto(); the parameter ctx is already emptied when q_ is built.
TFrmRelReceberBase::TFrmRelReceberBase(ui::Component* owner, platform::db::Database& db,
                                       reports::ContextoRelatorio ctx, int codEmp, reports::TeclaEnter enter,
                                       const char* nome, int largura, int altura)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, enter), codEmp_(codEmp),
      q_(db, Contexto().transacao) {
    SetName(nome);
    SetClientSize(largura, altura);
}

// ---- open receivables in detail ------------------------------------------------

TFrmRelCTR::TFrmRelCTR(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                       JanelasConvenio janelas)
    : TFrmRelReceberBase(owner, db, std::move(ctx), codEmp, reports::TeclaEnter::Proximo, "FrmRelCTR", 800, 400) {
    RdgOpcao = Escolha(this, "RdgOpcao", "Opção", 276, 2, 170, 86, {"Período Vencimento", "Por Dias", "Contábil"});
    RdgOrdem = Escolha(this, "RdgOrdem", "Ordem", 454, 2, 130, 86, {"Cliente", "Vencimento", "Cidade"});
    EdtDias = CriaDias(this, RdgOpcao, false);
    // The lambda copies janelas because the parameter dies with the constructor while the lookup
    // may be opened much later. When the caller gives no such window, an empty function goes in
    // and CriaFiltro sets no lookup creator.
    CriaFiltro(Convenio, this, db, kConvenio, 8, 90, "FrmConsConvenio", 7,
               janelas.consultaConvenio ? std::function<ui::Form*()>([j = janelas] { return j.consultaConvenio(7); })
                                        : std::function<ui::Form*()>(),
               BtnVis);
    // This lookup is created here and captures db by reference, so the database must outlive the
    // window.
    CriaFiltro(Cobranca, this, db, kCobranca, 404, 90, "FrmConsTipoCobranca", 3,
               [this, &db] { return CriaTFrmConsTipoCobranca(this, db); }, EdtDataIni);
    CriaFiltro(Cliente, this, db, kCliente, 8, 160, "FrmConsCli", 28,
               janelas.consultaCliente ? std::function<ui::Form*()>([j = janelas] { return j.consultaCliente(28); })
                                       : std::function<ui::Form*()>());
    CriaFiltro(Classificacao, this, db, kClassificacao, 404, 160, "FrmConsClassifContasReceber", 2,
               [this, &db] { return CriaTFrmConsClassifContasReceber(this, db); });
    CriaFiltro(Vendedor, this, db, kVendedor, 8, 230, "", 0, {});
    CheckEmp->SetBounds(8, 310, 200, 20);
    form_ui::AposMostrar(*this, [this] { FormShow(); });
    Termina("Relatório de Contas a Receber", 346);
}

void TFrmRelCTR::FormShow() {
    RdgOpcao->SetItemIndex(0);
    RdgOrdem->SetItemIndex(0);
    Hoje(this);
    // Covers all five filters, so the window opens with no filter active, whatever was chosen at
    // an earlier showing.
    for (auto* f : {&Convenio, &Cobranca, &Cliente, &Classificacao, &Vendedor}) MarcaTodos(*f);
    CheckEmp->SetChecked(true);
}

OpcoesRelCTR TFrmRelCTR::Opcoes() const {
    auto o = Periodo<OpcoesRelCTR>();
    o.opcao = RdgOpcao->ItemIndex();
    o.ordem = RdgOrdem->ItemIndex();
    // The days are converted only when that option is chosen. In the other two the field is
    // hidden, and its text must not be able to stop the report.
    if (o.opcao == 1) o.dias = Dias(*EdtDias);
    // Today is read once per run and travels in the options, so the query and the interest use the
    // same day even when the run crosses midnight.
    o.hoje = platform::sys::Date();
    o.filtros.codCon = Convenio.Codigo();
    o.filtros.nomeConvenio = Convenio.Nome();
    o.filtros.codCob = Cobranca.Codigo();
    o.filtros.codCli = Cliente.Codigo();
    o.filtros.codClassif = Classificacao.Codigo();
    o.filtros.nomeClassif = Classificacao.Nome();
    o.filtros.codVend = Vendedor.Codigo();
    o.filtros.nomeVendedor = Vendedor.Nome();
    return o;
}

void TFrmRelCTR::Executa(reports::SaidaRelatorio saida) {
    Tenta(q_, EdtDataIni, [&] {
        const auto o = Opcoes();
        const auto r = MontaRelCTR(o);
        // The hook holds r and o by reference, so it has to run before this call returns.
        Roda(Contexto(), q_, r, kAcessoRelCTR, saida, [this, &r, &o](rep::Report& rel) {
            // The interest is computed from the open query's rows into linhas_, and that copy is
            // then bound as "Q", the name the template reads. Binding before copying would offer
            // the report rows not yet filled.
            CopiaComJuros(q_, linhas_, o.hoje);
            rel.bindDataSet("Q", linhas_);
            rel.setVariable("LINHA_CONVENIO", r.linhaConvenio);
            rel.setVariable("LINHA_CLASSIF", r.linhaClassif);
            rel.setVariable("LINHA_VENDEDOR", r.linhaVendedor);
        });
    });
}

// ---- open receivables per customer ------------------------------------------------

TFrmRelAReceberRes::TFrmRelAReceberRes(ui::Component* owner, platform::db::Database& db,
                                       reports::ContextoRelatorio ctx, int codEmp)
    : TFrmRelReceberBase(owner, db, std::move(ctx), codEmp, reports::TeclaEnter::Proximo, "FrmRelAReceberRes", 540,
                         170) {
    RdgOpcao = Escolha(this, "RdgOpcao", "Opção", 276, 6, 124, 66, {"Por Período", "Por Dias"});
    RdgOrdem = Escolha(this, "RdgOrdem", "Ordem", 408, 6, 124, 66, {"Alfabética", "Código"});
    EdtDias = CriaDias(this, RdgOpcao, true);
    CheckEmp->SetBounds(8, 76, 200, 20);
    form_ui::AposMostrar(*this, [this] { FormShow(); });
    Termina("Rel.Contas a Receber [Resumido]", 110);
}

void TFrmRelAReceberRes::FormShow() {
    RdgOpcao->SetItemIndex(0);
    RdgOrdem->SetItemIndex(0);
    Hoje(this);
    CheckEmp->SetChecked(true);
}

void TFrmRelAReceberRes::Executa(reports::SaidaRelatorio saida) {
    // No control is given for the focus, so here a refusal of the dates closes the query too.
    Tenta(q_, nullptr, [&] {
        auto o = Periodo<OpcoesRelAReceberRes>();
        o.opcao = RdgOpcao->ItemIndex();
        o.ordem = RdgOrdem->ItemIndex();
        if (o.opcao == 1) o.dias = Dias(*EdtDias);
        o.hoje = platform::sys::Date();
        Roda(Contexto(), q_, MontaRelAReceberRes(o), kAcessoRelAReceberRes, saida);
    });
}

// ---- issued ----------------------------------------------------------------------------

TFrmRelCTREmitidas::TFrmRelCTREmitidas(ui::Component* owner, platform::db::Database& db,
                                       reports::ContextoRelatorio ctx, int codEmp)
    : TFrmRelReceberBase(owner, db, std::move(ctx), codEmp, reports::TeclaEnter::Nenhuma, "FrmRelCTREmitidas", 420,
                         170) {
    RdgOrdem = Escolha(this, "RdgOrdem", "Ordem", 276, 6, 136, 66, {"Alfabética", "Código"});
    CheckEmp->SetBounds(8, 76, 200, 20);
    form_ui::AposMostrar(*this, [this] { FormShow(); });
    Termina("Relatório das Contas a Receber por Emissão", 110);
}

void TFrmRelCTREmitidas::FormShow() {
    RdgOrdem->SetItemIndex(0);
    Hoje(this);
    // Starts with the user's own company only, while the other three windows start with all of
    // them.
    CheckEmp->SetChecked(false);
}

void TFrmRelCTREmitidas::Executa(reports::SaidaRelatorio saida) {
    Tenta(q_, nullptr, [&] {
        auto o = Periodo<OpcoesRelCTREmitidas>();
        o.ordem = RdgOrdem->ItemIndex();
        Roda(Contexto(), q_, MontaRelCTREmitidas(o), kAcessoRelCTREmitidas, saida);
    });
}

// ---- received --------------------------------------------------------------------------

TFrmRelRecebimento::TFrmRelRecebimento(ui::Component* owner, platform::db::Database& db,
                                       reports::ContextoRelatorio ctx, int codEmp, JanelasConvenio janelas)
    : TFrmRelReceberBase(owner, db, std::move(ctx), codEmp, reports::TeclaEnter::Proximo, "FrmRelRecebimento", 540, 260) {
    RdgTipo = Escolha(this, "RdgTipo", "Tipo", 276, 6, 124, 66, {"Detalhada", "Resumida"});
    RdgOrdem = Escolha(this, "RdgOrdem", "Ordem", 408, 6, 124, 66, {"Alfabética", "Código"});
    common::CriaRotulo(this, this, "Caixa", 8, 72, 40);
    CmbCaixa = Cria<common::TComboBox>(this, this, "CmbCaixa", 50, 70, 210);
    CmbCaixa->SetStyle(ui::ComboStyle::DropDownList);
    // The list is read once, when the window is built; a register created later appears only in a
    // new window.
    for (const auto& l : LinhasCaixaRelRecebimento(db)) CmbCaixa->Items().Add(l);
    CriaFiltro(Convenio, this, db, kConvenio, 8, 100, "FrmConsConvenio", 8,
               janelas.consultaConvenio ? std::function<ui::Form*()>([j = janelas] { return j.consultaConvenio(8); })
                                        : std::function<ui::Form*()>(),
               CmbCaixa);
    CheckEmp->SetBounds(8, 170, 200, 20);
    // The second order depends on the type: detailed sorts by payment date, summary by code. The
    // list is rebuilt on a change and returns to its first item, so index 1 never carries over
    // with another meaning.
    RdgTipo->OnClick = [this](ui::Component&) {
        RdgOrdem->Items().Clear();
        RdgOrdem->Items().Add("Alfabética");
        RdgOrdem->Items().Add(RdgTipo->ItemIndex() == 0 ? "Data Pagamento" : "Código");
        RdgOrdem->SetItemIndex(0);
    };
    form_ui::AposMostrar(*this, [this] { FormShow(); });
    Termina("Relatorio de Recebimento", 206);
}

void TFrmRelRecebimento::FormShow() {
    MarcaTodos(Convenio);
    RdgTipo->SetItemIndex(1);
    // Called by hand so that the order list fits the summary type even if setting the index raises
    // no click. It also selects the first order, which is why FormShow does not do so itself.
    RdgTipo->OnClick(*RdgTipo);
    Hoje(this);
    CheckEmp->SetChecked(true);
    CmbCaixa->SetItemIndex(0);
    if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
}

OpcoesRelRecebimento TFrmRelRecebimento::Opcoes() const {
    auto o = Periodo<OpcoesRelRecebimento>();
    o.tipo = RdgTipo->ItemIndex();
    o.ordem = RdgOrdem->ItemIndex();
    o.filtros.codCon = Convenio.Codigo();
    o.filtros.nomeConvenio = Convenio.Nome();
    const int i = CmbCaixa->ItemIndex();
    if (i > 0) o.filtros.codCai = CaixaDaLinha(CmbCaixa->Items()[i]);
    return o;
}

void TFrmRelRecebimento::Executa(reports::SaidaRelatorio saida) {
    Tenta(q_, EdtDataIni, [&] {
        const auto o = Opcoes();
        const auto r = MontaRelRecebimento(o);
        Roda(Contexto(), q_, r, kAcessoRelRecebimento, saida,
             [&r](rep::Report& rel) { rel.setVariable("LINHA_CONVENIO", r.linhaConvenio); });
    });
}

}  // namespace backoffice::finance
