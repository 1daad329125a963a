/*
 * Turns the options of the payables forms into a query, a title and a template name, and runs them
 * through the shared report code. The two Monta functions touch no control and no database: they
 * check the options, then append SQL text and parameters in clause order. The forms read their
 * controls into an options structure, call the matching Monta function and pass its result to the
 * local Roda, which sets the template variables. Refusals arrive as ErroFinanceiro, and each
 * form's Executa shows the text and moves the focus to the field concerned.
 */
#include "backoffice/finance/rel_pagar.h"
#include "backoffice/base/empresas_usuario.h"
#include "backoffice/finance/cons_pagar.h"
#include "backoffice/finance/registros_form.h"

#include <backoffice/reports/relatorio.h>
#include <common/control_builder.h>

#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
using common::Cria;
using common::CriaRotulo;

namespace {

// Stops before FROM on purpose: MontaRelPagar still adds the two aliased date columns to the
// select list, then kJuncoes.
const char* kBaseAbertas =
    "SELECT C.COD_CPT, C.COD_FOR, C.DATA_CTP, C.DTVENCTO_CTP, C.NUM_DOC_CTP, C.OBS_CTP, C.TIPO_DOC_CTP, C.VALOR_CTP,"
    " C.SEQUENCIA_CTP, F.RAZAO_FOR, CL.DESCRICAO";
// Complete as a select list, so kJuncoes follows directly. It carries the payment date, amount
// paid, discount and surcharge, which the open list leaves out.
const char* kBasePagas =
    "SELECT C.COD_CPT, C.DATA_CTP, C.DTVENCTO_CTP, C.DTPAGTO_CTP, C.NUM_DOC_CTP, C.VALOR_CTP, C.VALOR_PAGO_CTP,"
    " C.OBS_CTP, C.COD_FOR, C.DESCONTO_CTP, C.ACRESCIMO_CTP, C.COD_CLASSIFICACAO, F.RAZAO_FOR, CL.DESCRICAO";
// A payable without a classification is still owed: it is not left out.
const char* kJuncoes =
    " FROM CONTAS_PAGAR C INNER JOIN FORNECEDOR F ON (F.COD_FOR = C.COD_FOR)"
    " LEFT JOIN CLASSIFICACAO_CONTAS_PAGAR CL ON (CL.CODIGO = C.COD_CLASSIFICACAO)";

// Drops the time of day, so a picker value of 15:30 on the 10th is bound as the 10th and the
// period ends compare as whole days.
db::Value Dia(TDateTime d) { return db::Value::Date(platform::sys::DateOf(d)); }

std::string Periodo(const char* titulo, TDateTime ini, TDateTime fim) {
    return reports::TituloComPeriodo(titulo, ini, fim, " a ");
}

}  // namespace

// Builds the SQL strictly in clause order. Both the paid and the open branch must end with a
// WHERE, because the supplier, company and classification filters that follow are added as AND
// conditions, and ORDER BY can only come after them.
RelPagar MontaRelPagar(const OpcoesRelPagar& o) {
    // Compared by day: a start at 18:00 and an end at 08:00 on the same date are accepted as a
    // one-day period.
    if (platform::sys::DateOf(o.inicio) > platform::sys::DateOf(o.fim)) throw ErroFinanceiro(kDataFinalMenorPagar);
    // The range is checked only when it will be used; with all suppliers ticked, codIni and codFin
    // are ignored. Equal codes pass and select a single supplier.
    if (!o.todosFornecedores && o.codFin < o.codIni) throw ErroFinanceiro(kFornecedorFinalMenor);
    RelPagar r;
    const bool porFornecedor = o.agrupamento == 1;
    if (o.pagas) {
        r.consulta = reports::ConsultaRelatorio(std::string(kBasePagas) + kJuncoes +
                                                " WHERE C.DTPAGTO_CTP BETWEEN :DATAINI AND :DATAFIN");
        r.consulta.Parametro("DATAINI", Dia(o.inicio)).Parametro("DATAFIN", Dia(o.fim));
    } else {
        // The date kind picks the group date and the date printed beside it.
        const bool emissao = o.data == 1;
        // The aliases let one template serve both date kinds: it groups on DATA_GRUPO and prints
        // DATA_COLUNA, whichever real column lies behind them. "Contabil" (2) is not `emissao`, so
        // it groups by due date like "Por Vencimento".
        r.consulta = reports::ConsultaRelatorio(
            std::string(kBaseAbertas) +
            (emissao ? ", C.DATA_CTP AS DATA_GRUPO, C.DTVENCTO_CTP AS DATA_COLUNA"
                     : ", C.DTVENCTO_CTP AS DATA_GRUPO, C.DATA_CTP AS DATA_COLUNA") +
            kJuncoes);
        // For a period from 1 to 31 March, kind 0 takes unpaid accounts due in March and kind 1
        // unpaid accounts issued in March. Kind 2 rebuilds the position at the end of 31 March: an
        // account issued on 10 February and paid on 5 April is listed, one paid on 20 March is
        // not.
        if (o.data == 0)
            r.consulta.Acrescenta(" WHERE C.DTVENCTO_CTP BETWEEN :DATAINI AND :DATAFIN AND C.DTPAGTO_CTP IS NULL")
                .Parametro("DATAINI", Dia(o.inicio))
                .Parametro("DATAFIN", Dia(o.fim));
        else if (emissao)
            r.consulta.Acrescenta(" WHERE C.DATA_CTP BETWEEN :DATAINI AND :DATAFIN AND C.DTPAGTO_CTP IS NULL")
                .Parametro("DATAINI", Dia(o.inicio))
                .Parametro("DATAFIN", Dia(o.fim));
        else  // what was open on the last date, whatever the first
            r.consulta
                .Acrescenta(" WHERE C.DATA_CTP <= :DATAFIN AND (C.DTPAGTO_CTP IS NULL OR C.DTPAGTO_CTP > :DATAFIN2)")
                .Parametro("DATAFIN", Dia(o.fim))
                .Parametro("DATAFIN2", Dia(o.fim));
        // The labels must follow the aliases chosen above, or the headings would name the wrong
        // date. The paid report leaves both empty, and Roda then does not set those variables.
        r.rotuloGrupo = emissao ? "Emissão." : "Venc.";
        r.rotuloColuna = emissao ? "Vencto" : "Emissão";
    }
    if (!o.todosFornecedores)
        r.consulta.Acrescenta(" AND C.COD_FOR BETWEEN :CODINI AND :CODFIN")
            .Parametro("CODINI", o.codIni)
            .Parametro("CODFIN", o.codFin);
    AcrescentaEmpresas(r.consulta, "C.COD_EMP", o.todasEmpresas, o.codEmp, o.codUsu);
    // Payables without a classification appear only when all are asked for: their
    // COD_CLASSIFICACAO is NULL, and an equality test never matches NULL.
    if (!o.todasClassificacoes) r.consulta.Acrescenta(" AND C.COD_CLASSIFICACAO = :CODCLA", "CODCLA", o.codCla);
    if (o.pagas) {
        // The sort has to keep the rows of a group together, so the grouping column comes first:
        // the supplier code or the payment date.
        r.consulta.Acrescenta(porFornecedor ? " ORDER BY C.COD_FOR, C.DTPAGTO_CTP" : " ORDER BY C.DTPAGTO_CTP, C.COD_FOR");
        r.titulo = Periodo("Relatório de Contas Pagas no Período: ", o.inicio, o.fim);
        r.modelo = porFornecedor ? "RelPagasFornecedor.rpt" : "RelPagasData.rpt";
    } else {
        // Sorted by supplier name for reading, with the code next so that two suppliers of the
        // same name do not get mixed. When grouped by date, the sort column must be the one
        // aliased as DATA_GRUPO.
        r.consulta.Acrescenta(porFornecedor ? " ORDER BY F.RAZAO_FOR, C.COD_FOR, C.DTVENCTO_CTP"
                              : o.data == 1 ? " ORDER BY C.DATA_CTP, C.COD_FOR"
                                            : " ORDER BY C.DTVENCTO_CTP, C.COD_FOR");
        r.titulo = Periodo("Relatório de Contas a Pagar no Período: ", o.inicio, o.fim);
        r.modelo = porFornecedor ? "RelContasPagarFornecedor.rpt" : "RelContasPagarData.rpt";
    }
    r.linha3 = o.todasClassificacoes ? "Classificação: Todas" : "Classificação: " + platform::util::Trim(o.nomeCla);
    return r;
}

// Takes an account that was issued or paid within the period. For March, one issued on 20 January
// and paid on 5 March is listed through its payment date; one issued and paid in March matches
// both halves but still comes out as one row.
RelPagar MontaRelExtratoFor(const OpcoesExtratoFor& o) {
    // Zero is also the default of codFor, so options whose supplier was never filled in are
    // refused here too.
    if (o.codFor <= 0) throw ErroFinanceiro(kDigiteCodigoFornecedor);
    RelPagar r;
    r.consulta = reports::ConsultaRelatorio(
        "SELECT C.COD_CPT, C.COD_EMP, C.DATA_CTP, C.DESCONTO_CTP, C.ACRESCIMO_CTP, C.DTPAGTO_CTP, C.DTVENCTO_CTP,"
        " C.NUM_DOC_CTP, C.SEQUENCIA_CTP, C.VALOR_CTP, C.VALOR_PAGO_CTP FROM CONTAS_PAGAR C"
        " WHERE C.COD_FOR = :CODFOR AND (C.DATA_CTP BETWEEN :DATAINI AND :DATAFIN"
        " OR C.DTPAGTO_CTP BETWEEN :DATAINI2 AND :DATAFIN2)");
    r.consulta.Parametro("CODFOR", o.codFor)
        .Parametro("DATAINI", Dia(o.inicio))
        .Parametro("DATAFIN", Dia(o.fim))
        .Parametro("DATAINI2", Dia(o.inicio))
        .Parametro("DATAFIN2", Dia(o.fim));
    // The parentheses around the OR in the query matter here: without them the company condition
    // would bind only to the payment half.
    AcrescentaEmpresas(r.consulta, "C.COD_EMP", o.todasEmpresas, o.codEmp, o.codUsu);
    r.consulta.Acrescenta(" ORDER BY C.COD_CPT");
    r.titulo = Periodo("Relatório de Extrato de Fornecedor no Período: ", o.inicio, o.fim);
    r.linha3 = "Fornecedor: " + platform::util::Trim(o.nomeFor);
    r.modelo = "RelExtratoFor.rpt";
    return r;
}

namespace {

// A code group: code, lookup button, read-only name.
void Codigo(ui::Component* dono, ui::Control* pai, const char* cod, const char* btn, const char* nome, int x, int y,
            common::TAlignedit*& c, ui::Button*& b, common::TEdit*& n) {
    // The created controls go back through the reference parameters, which are the form's public
    // members. With x = 8 the code starts at 8, the button at 70 and the name at 96, ending at
    // 346, inside the 414-wide group boxes.
    c = Cria<common::TAlignedit>(dono, pai, cod, x, y, 60);
    common::SoDigitos(*c);
    b = Cria<ui::Button>(dono, pai, btn, x + 62, y, 24);
    b->SetCaption("...");
    n = Cria<common::TEdit>(dono, pai, nome, x + 88, y, 250);
    n->SetReadOnly(true);
}

// Builds the lookup behind a supplier code field. `foco` is the control to go to after a lookup,
// and `sem` tells when the code is to be left unverified. The edits are taken by reference, so
// they must outlive the returned object; the forms' destructors see to that.
std::unique_ptr<common::CampoCodigo> Fornecedor(platform::db::Database& db, const JanelasPagar& j,
                                                common::TAlignedit& c, common::TEdit& n, ui::Button* b, int tag,
                                                ui::Control* foco, std::function<bool()> sem) {
    auto d = DefinicaoFornecedor(db, tag, j);
    d.focoAposConsulta = foco;
    d.semVerificar = std::move(sem);
    return std::make_unique<common::CampoCodigo>(c, n, std::move(d), b);
}

void Roda(const reports::ContextoRelatorio& ctx, db::Query& q, const RelPagar& r, reports::SaidaRelatorio saida,
          const std::string& impressora = {}) {
    reports::ExecucaoRelatorio e;
    e.modelo = r.modelo;
    e.titulo = r.titulo;
    e.impressora = impressora;
    // Captures `r` by reference although callers pass a temporary: it lives until the whole call
    // to Roda ends, and ExecutaRelatorio runs inside that call. Keeping `e` beyond it would leave
    // the reference dangling.
    e.prepara = [&r](platform::report::Report& rel) {
        rel.setVariable("LINHA3", r.linha3);
        if (!r.rotuloGrupo.empty()) rel.setVariable("ROTULO_GRUPO", r.rotuloGrupo);
        if (!r.rotuloColuna.empty()) rel.setVariable("ROTULO_COLUNA", r.rotuloColuna);
    };
    reports::ExecutaRelatorio(ctx, q, r.consulta, e, saida);
}

}  // namespace

// ---- open and paid ---------------------------------------------------------------

TFrmRelPagar::TFrmRelPagar(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                           int codEmp, bool pagas, JanelasPagar janelas, std::string impressora)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo),
      pagas_(pagas), codEmp_(codEmp), impressora_(std::move(impressora)), q_(db, Contexto().transacao) {
    // `ctx` has already been moved into the base class when the members are initialised, which is
    // why `q_` reads its transaction from Contexto() and not from the parameter.
    SetName(pagas ? "FrmRelPagas" : "FrmRelContasAPagar");
    SetClientSize(430, pagas ? 330 : 380);
    GrpPeriodo->SetBounds(8, 4, 260, 52);
    CheckEmp->SetBounds(276, 22, 150, 20);
    GrpFornecedor = Cria<ui::GroupBox>(this, this, "GrpFornecedor", 8, 62, 414, 80);
    GrpFornecedor->SetCaption("Fornecedor Inicial/Final");
    Codigo(this, GrpFornecedor, "EdtCodIni", "BtnConsIni", "EdtNomeIni", 8, 20, EdtCodIni, BtnConsIni, EdtNomeIni);
    Codigo(this, GrpFornecedor, "EdtCodFin", "BtnConsFin", "EdtNomeFin", 8, 48, EdtCodFin, BtnConsFin, EdtNomeFin);
    CheckFor = Cria<ui::CheckBox>(this, this, "CheckFor", 8, 146, 180);
    CheckFor->SetCaption("Todos os Fornecedores");
    GrpClassificacao = Cria<ui::GroupBox>(this, this, "GrpClassificacao", 8, 170, 414, 50);
    GrpClassificacao->SetCaption("Classificação");
    Codigo(this, GrpClassificacao, "EdtCodCla", "BtnConsCla", "EdtNomeCla", 8, 20, EdtCodCla, BtnConsCla, EdtNomeCla);
    CheckCla = Cria<ui::CheckBox>(this, this, "CheckCla", 8, 224, 190);
    CheckCla->SetCaption("Todos as Classificações");
    Rdg = Cria<ui::RadioGroup>(this, this, "Rdg", 8, 248, 200, 44);
    Rdg->SetCaption("Agrupado por");
    Rdg->SetColumns(2);
    // The position of an item is its meaning: Opcoes passes the index on as `agrupamento`, and
    // MontaRelPagar takes 1 as supplier. Reordering the items would change the report.
    Rdg->Items().Add(pagas ? "Data Pagamento" : "Data");
    Rdg->Items().Add("Fornecedor");
    // The null pointer marks the paid form; FormShow and Opcoes test it before using the group.
    RdgData = nullptr;
    if (!pagas) {
        RdgData = Cria<ui::RadioGroup>(this, this, "RdgData", 8, 296, 414, 44);
        RdgData->SetCaption("Emissão/Vencimento");
        RdgData->SetColumns(3);
        // The order must match the values 0, 1 and 2 that MontaRelPagar expects in `data`.
        for (const char* k : {"Por Vencimento", "Por Emissão", "Contabil"}) RdgData->Items().Add(k);
    }
    // Leaving a supplier field must not demand a valid code when the user is closing the window,
    // going to the exit button or about to tick all suppliers.
    auto semFor = [this] { return Fechando() || BtnSair->Focused() || CheckFor->Focused(); };
    // The tags differ by field and by report: 9 and 10 on the open form, 11 and 12 on the paid
    // one. After a lookup the focus moves from the first code to the last, and from there to
    // BtnVis.
    campoIni_ = Fornecedor(db, janelas, *EdtCodIni, *EdtNomeIni, BtnConsIni, pagas ? 11 : 9, EdtCodFin, semFor);
    campoFin_ = Fornecedor(db, janelas, *EdtCodFin, *EdtNomeFin, BtnConsFin, pagas ? 12 : 10, BtnVis, semFor);
    {
        auto d = DefinicaoClassifPagar(this, db, pagas ? 2 : 4);
        d.abreCadastro = {};  // the report's F3 opens no register
        d.focoAposConsulta = BtnVis;
        d.semVerificar = [this] { return Fechando() || BtnSair->Focused() || CheckCla->Focused(); };
        campoCla_ = std::make_unique<common::CampoCodigo>(*EdtCodCla, *EdtNomeCla, std::move(d), BtnConsCla);
    }
    // Handled here because the range has two code fields, while the classification below has one
    // and uses the shared LigaCaixaTodos. Both codes are cleared on ticking and on unticking, so
    // no old range comes back. The group is enabled before the focus test, since a field in a
    // disabled group could not take the focus.
    CheckFor->OnClick = [this](ui::Component&) {
        campoIni_->Limpa();
        campoFin_->Limpa();
        GrpFornecedor->SetEnabled(!CheckFor->Checked());
        if (!CheckFor->Checked() && EdtCodIni->CanFocus()) EdtCodIni->SetFocus();
    };
    reports::LigaCaixaTodos(*CheckCla, *GrpClassificacao, *EdtCodCla, *EdtNomeCla);
    // The handler already in place is copied and called first, so FormShow adds to it instead of
    // replacing it, and the defaults set there are applied last.
    auto show = OnShow;
    OnShow = [this, show](ui::Component& c) {
        show(c);
        FormShow();
    };
    Termina(pagas ? "Relatório de Contas Pagas" : "Relatório de Contas a Pagar", pagas ? 298 : 346);
}

// The lookups were built on references to the form's edits, so they are released here, before the
// base class destructor runs.
TFrmRelPagar::~TFrmRelPagar() {
    campoIni_.reset();
    campoFin_.reset();
    campoCla_.reset();
}

// Puts the form back to its defaults at each show: today's date, first options, all suppliers and
// classifications. The codes are cleared and the groups disabled explicitly, so the result does
// not depend on whether SetChecked fires the click handlers.
void TFrmRelPagar::FormShow() {
    Rdg->SetItemIndex(0);
    if (RdgData) RdgData->SetItemIndex(0);
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
    CheckFor->SetChecked(true);
    CheckCla->SetChecked(true);
    campoIni_->Limpa();
    campoFin_->Limpa();
    campoCla_->Limpa();
    GrpFornecedor->SetEnabled(false);
    GrpClassificacao->SetEnabled(false);
    if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
}

// Leaves codIni and codFin at zero. Reading them can fail on an empty field, so Executa does it
// within its own try block, and only when a range is wanted.
OpcoesRelPagar TFrmRelPagar::Opcoes() const {
    OpcoesRelPagar o;
    o.pagas = pagas_;
    o.agrupamento = Rdg->ItemIndex();
    o.data = RdgData ? RdgData->ItemIndex() : 0;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.todosFornecedores = CheckFor->Checked();
    o.todasClassificacoes = CheckCla->Checked();
    o.codCla = campoCla_->Inteiro();
    o.nomeCla = campoCla_->Nome();
    o.todasEmpresas = CheckEmp->Checked();
    o.codEmp = codEmp_;
    o.codUsu = Contexto().codUsu;
    return o;
}

void TFrmRelPagar::Executa(reports::SaidaRelatorio saida) {
    try {
        OpcoesRelPagar o = Opcoes();
        if (!o.todosFornecedores) {
            // Both ends are needed: an empty one stops with the conversion error, nothing printed.
            o.codIni = reports::CodigoDoCampo(*EdtCodIni);
            o.codFin = reports::CodigoDoCampo(*EdtCodFin);
        }
        // Only the open report passes on the configured printer; the paid one passes an empty
        // name.
        Roda(Contexto(), q_, MontaRelPagar(o), saida, pagas_ ? std::string() : impressora_);
    } catch (const ErroFinanceiro& e) {
        ui::ShowMessage(e.what());
        // Both refusals share one exception type, so the message text decides the focus: the
        // supplier range goes to the first code, anything else to the first date. A new refusal
        // about another field would need its own case here.
        ui::Control* foco = std::string(e.what()) == kFornecedorFinalMenor ? static_cast<ui::Control*>(EdtCodIni)
                                                                            : static_cast<ui::Control*>(EdtDataIni);
        if (foco->CanFocus()) foco->SetFocus();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

// ---- supplier statement ----------------------------------------------------------------

TFrmRelExtratoFor::TFrmRelExtratoFor(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                                     int codEmp, JanelasPagar janelas)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo),
      codEmp_(codEmp), q_(db, Contexto().transacao) {
    SetName("FrmRelExtratoFor");
    SetClientSize(430, 200);
    GrpPeriodo->SetBounds(8, 4, 260, 52);
    CheckEmp->SetBounds(276, 22, 150, 20);
    GrpFornecedor = Cria<ui::GroupBox>(this, this, "GrpFornecedor", 8, 62, 414, 50);
    GrpFornecedor->SetCaption("Fornecedor");
    Codigo(this, GrpFornecedor, "EdtCod", "BtnCons", "EdtNome", 8, 20, EdtCod, BtnCons, EdtNome);
    // With a single supplier there is no "all" box, so only closing the form or moving to the exit
    // button skips the code check.
    campoFor_ = Fornecedor(db, janelas, *EdtCod, *EdtNome, BtnCons, 16, BtnVis,
                           [this] { return Fechando() || BtnSair->Focused(); });
    auto show = OnShow;
    OnShow = [this, show](ui::Component& c) {
        show(c);
        FormShow();
    };
    Termina("Relatório de Extrato de Fornecedor", 150);
}

// Released first for the same reason as in TFrmRelPagar: the lookup refers to edits of this form.
TFrmRelExtratoFor::~TFrmRelExtratoFor() { campoFor_.reset(); }

void TFrmRelExtratoFor::FormShow() {
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
    campoFor_->Limpa();
    if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
}

void TFrmRelExtratoFor::Executa(reports::SaidaRelatorio saida) {
    OpcoesExtratoFor o;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.codFor = campoFor_->Inteiro();
    o.nomeFor = campoFor_->Nome();
    o.todasEmpresas = CheckEmp->Checked();
    o.codEmp = codEmp_;
    o.codUsu = Contexto().codUsu;
    try {
        // An empty code is not checked here: it goes into the options, and MontaRelExtratoFor
        // refuses anything not above zero. That refusal concerns the supplier, so the handler goes
        // straight to EdtCod.
        Roda(Contexto(), q_, MontaRelExtratoFor(o), saida);
    } catch (const ErroFinanceiro& e) {
        ui::ShowMessage(e.what());
        if (EdtCod->CanFocus()) EdtCod->SetFocus();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::finance
