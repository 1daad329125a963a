/*
 * Builds the query, title and template for a run of the entries report and drives it from a
 * selection form. The form's controls are copied into an OpcoesRelEntradas, MontaRelEntradas turns
 * that into SQL with bound parameters, and Executa hands the result to the shared report runner.
 * The preparation step depends on the query q_ being open on those rows, because the group and
 * payables shapes read it through once to get a total before printing. The numbers in the options
 * are the item positions of the radio groups and the combo, so the lists and the switch must
 * change together.
 */
#include "backoffice/purchases/rel_entradas.h"

#include <backoffice/base/empresas_usuario.h>
#include <backoffice/purchases/form_helpers.h>
#include <common/control_builder.h>
#include <platform/report/model.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <set>

namespace backoffice::purchases {

namespace db = platform::db;
using platform::sys::Currency;

namespace {

// Opens the WHERE clause, so it has to run before the other helpers, whose own text starts with
// AND. BETWEEN includes both end dates; a start later than the end matches no rows.
void Periodo(reports::ConsultaRelatorio& c, const OpcoesRelEntradas& o, bool porEntrada) {
    c.Acrescenta(porEntrada ? " WHERE E.DATAENT_ENT BETWEEN :DATAINI AND :DATAFIN"
                            : " WHERE E.DATAEMI_ENT BETWEEN :DATAINI AND :DATAFIN")
        .Parametro("DATAINI", db::Value::Date(o.inicio))
        .Parametro("DATAFIN", db::Value::Date(o.fim));
}
// An empty code means no supplier condition. Text such as "12" is converted and bound as the
// number 12, not pasted into the SQL.
void Fornecedor(reports::ConsultaRelatorio& c, const OpcoesRelEntradas& o) {
    if (!o.fornecedor.empty())
        c.Acrescenta(" AND E.COD_FOR = :CODFOR ", "CODFOR", platform::sys::StrToInt(o.fornecedor));
}
// Values besides 0 and 1 add nothing, so 2 ("Todas") also keeps entries whose TIPO_ENT is neither
// 'V' nor 'P'.
void Pagamento(reports::ConsultaRelatorio& c, const OpcoesRelEntradas& o) {
    if (o.pagamento == 0) c.Acrescenta(" AND E.TIPO_ENT = 'V'");
    else if (o.pagamento == 1) c.Acrescenta(" AND E.TIPO_ENT = 'P'");
}
// The column must carry an alias that the query's FROM declares; the ICMS group shape passes the
// item's company instead of the default.
void Empresa(reports::ConsultaRelatorio& c, const OpcoesRelEntradas& o, const char* coluna = "E.COD_EMP") {
    AcrescentaEmpresas(c, coluna, o.todasEmpresas, o.codEmp, o.codUsu);
}

// Indexed by porEntrada, so the issue date must stay at 0 and the entry date at 1.
const char* kPorData[] = {"Data de Emissão", "Data de Entrada"};

}  // namespace

// Needs no form or open database, only the options. Each branch appends in SQL order: conditions
// first, then GROUP BY or ORDER BY, since a filter added after those would make the statement
// invalid.
RelEntradas MontaRelEntradas(const OpcoesRelEntradas& o) {
    RelEntradas r;
    const std::string periodo = kPorData[o.porEntrada ? 1 : 0];
    switch (o.forma) {
        case 1:
            r.consulta = reports::ConsultaRelatorio(
                "SELECT I.COD_PRO, I.CUSTO, I.QTD_PRO, E.DATAENT_ENT, E.DATAEMI_ENT, E.NUMNF_ENT, F.RAZAO_FOR,"
                " P.NOME_PRO FROM ITENS_ENTRADA I INNER JOIN ENTRADAS E ON (I.COD_ENT = E.COD_ENT) INNER JOIN PRODUTO P"
                " ON (I.COD_PRO = P.COD_PRO) INNER JOIN FORNECEDOR F ON (E.COD_FOR = F.COD_FOR)");
            // The base text ends at its joins, so this call supplies the WHERE that the next three
            // calls extend.
            Periodo(r.consulta, o, o.porEntrada);
            Fornecedor(r.consulta, o);
            Empresa(r.consulta, o);
            Pagamento(r.consulta, o);
            // The entry code follows the date so that items of one entry stay together when
            // several entries share a day.
            r.consulta.Acrescenta(o.porEntrada ? " ORDER BY E.DATAENT_ENT, I.COD_ENT" : " ORDER BY E.DATAEMI_ENT, I.COD_ENT");
            r.titulo = "Relatório dos Itens das Entradas por " + periodo + " no período: ";
            r.modelo = "RelItensEntradas.rpt";
            break;
        case 2:
            // Always by entry date, whatever the kind; the company is the item's.
            r.consulta = reports::ConsultaRelatorio(
                "SELECT SUM(I.VALOR_TOTAL) TOTAL, G.NOME_GRP FROM ITENS_ENTRADA I INNER JOIN PRODUTO P ON"
                " (I.COD_PRO = P.COD_PRO) INNER JOIN ENTRADAS E      ON (I.COD_ENT = E.COD_ENT) INNER JOIN GRUPO_ICMS G"
                "    ON (P.ICMS_CF_EST = G.COD_GRP) WHERE E.DATAENT_ENT BETWEEN :DATAINI AND :DATAFIN");
            // The WHERE is already in the text above, so only the two parameters are bound;
            // calling Periodo here would add a second WHERE.
            r.consulta.Parametro("DATAINI", db::Value::Date(o.inicio)).Parametro("DATAFIN", db::Value::Date(o.fim));
            Fornecedor(r.consulta, o);
            Empresa(r.consulta, o, "I.COD_EMP");
            // Grouping by the code as well as the name keeps two groups with the same name as
            // separate rows.
            r.consulta.Acrescenta(" GROUP BY P.ICMS_CF_EST, G.NOME_GRP");
            r.titulo = "Relatório do Resumo das Entradas por Grupo de ICMS no Período: ";
            r.modelo = "RelEntradasGrupoICMS.rpt";
            break;
        // Takes the invoice list (0), the payables list (3) and also an index of -1 when nothing
        // is selected, which then prints as the plain list.
        default: {
            // The LEFT JOIN to CONTAS_PAGAR keeps entries that have no payable, with null payable
            // columns, and repeats an entry once per payable otherwise.
            const bool duplicatas = o.forma == 3;
            r.consulta = reports::ConsultaRelatorio(
                duplicatas
                    ? "SELECT E.COD_ENT, E.COD_EMP, E.DATAEMI_ENT, E.DATAENT_ENT, E.TOTAL_ENT, E.NUMNF_ENT, E.TIPO_ENT,"
                      " F.RAZAO_FOR, P.TIPO_DOC_CTP, P.NUM_DOC_CTP, P.VALOR_CTP, P.DTVENCTO_CTP, P.DTPAGTO_CTP FROM"
                      " ENTRADAS E INNER JOIN FORNECEDOR F ON (E.COD_FOR = F.COD_FOR) LEFT JOIN CONTAS_PAGAR P ON"
                      " (E.COD_ENT = P.COD_ENTRADA)"
                    : "SELECT E.COD_ENT, E.COD_EMP, E.DATAEMI_ENT, E.DATAENT_ENT, E.TOTAL_ENT, E.NUMNF_ENT, E.TIPO_ENT,"
                      " F.RAZAO_FOR FROM ENTRADAS E INNER JOIN FORNECEDOR F ON (E.COD_FOR = F.COD_FOR)");
            Periodo(r.consulta, o, o.porEntrada);
            Fornecedor(r.consulta, o);
            Pagamento(r.consulta, o);
            Empresa(r.consulta, o);
            std::string ordem = o.porEntrada ? " ORDER BY E.DATAENT_ENT, E.COD_ENT" : " ORDER BY E.DATAEMI_ENT, E.COD_ENT";
            // Due date comes last, so an entry's payables stay adjacent and run in order of
            // maturity.
            if (duplicatas) ordem += ", P.DTVENCTO_CTP";
            r.consulta.Acrescenta(ordem);
            r.titulo = "Relatório de Entradas por " + periodo + " no período: ";
            r.modelo = duplicatas ? "RelDuplicatasEntradas.rpt" : "RelEntradas.rpt";
        }
    }
    // The three branches leave the title ending in a colon and a space, ready for the period to be
    // added once here.
    r.titulo = reports::TituloComPeriodo(r.titulo, o.inicio, o.fim);
    return r;
}

// For 50 out of 200 this computes 50 × 100 / 200 = 25 and shows it with two decimals. The guard
// also covers the division by zero.
std::string PercentualGrupo(Currency total, Currency geral) {
    if (total <= Currency() || geral <= Currency()) return "0,00%";
    return platform::sys::FormatFloat("#,##0.00", (total * Currency(100) / geral).ToDouble()) + "%";
}

// The context is moved into the base class, so everything after that, starting with q_, must reach
// it through Contexto() and not through ctx.
TFrmRelEntradas::TFrmRelEntradas(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                                 std::function<ui::Form*()> consultaFornecedor)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::PorSair, reports::TeclaEnter::Proximo),
      codEmp_(codEmp), q_(db, Contexto().transacao) {
    SetName("FrmRelEntradas");
    SetClientSize(560, 330);
    RDG = common::Cria<ui::RadioGroup>(this, this, "RDG", 276, 8, 276, 110);
    // The positions of these captions are the values of forma, 0 to 3, tested in MontaRelEntradas
    // and Executa.
    for (const char* t : {"Nota Fiscal de Entrada", "Itens da Nota Fiscal de Entrada", "Agrupada por Grupo de Icms",
                          "Duplicatas [Contas a Pagar]"})
        RDG->Items().Add(t);
    RdgTipo = common::Cria<ui::RadioGroup>(this, this, "RdgTipo", 276, 124, 276, 44);
    RdgTipo->SetColumns(3);
    // Position 0 filters on 'V' and 1 on 'P'; the third adds no filter.
    for (const char* t : {"A Vista", "A Prazo", "Todas"}) RdgTipo->Items().Add(t);
    common::CriaRotulo(this, this, "Impressão por", 8, 66, 120);
    ComboCons = common::Cria<common::TComboBox>(this, this, "ComboCons", 8, 84, 160);
    // A drop-down list admits no typed text, so the index read in Opcoes stands for one of the two
    // entries below.
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    ComboCons->Items().Add("DATA EMISSÃO");
    ComboCons->Items().Add("DATA ENTRADA");
    CheckFor = common::Cria<ui::CheckBox>(this, this, "CheckFor", 8, 116, 200, 20);
    CheckFor->SetCaption("Todos os Fornecedores");
    GrpFor = common::Cria<ui::GroupBox>(this, this, "GrpFor", 8, 176, 544, 56);
    GrpFor->SetCaption("Fornecedor");
    EdtCodFor = common::Cria<common::TAlignedit>(this, GrpFor, "EdtCodFor", 8, 22, 70);
    BtnConsFor = common::Cria<ui::Button>(this, GrpFor, "BtnConsFor", 80, 21, 28, 24);
    BtnConsFor->SetCaption("...");
    EdtNomeFor = common::Cria<common::TEdit>(this, GrpFor, "EdtNomeFor", 112, 22, 420);
    EdtNomeFor->SetMaxLength(50);
    CheckEmp->SetBounds(8, 140, 200, 20);
    EdtNomeFor->SetCharCase(ui::CharCase::UpperCase);
    common::DefinicaoCampoCodigo d;
    d.busca = common::MantendoCodigo(
        common::BuscaNaTabela(Contexto().transacao.Owner(), "fornecedor", "cod_for", "razao_for"));
    d.mensagem = "Fornecedor não Cadastrado";
    d.vazioSemMensagem = false;
    d.consulta = "FrmConsFor";
    d.tag = 8;
    d.criaConsulta = std::move(consultaFornecedor);
    // Evaluated at each call against the current focus: true while the form closes or when focus
    // is on the date combo, the exit button or the all-suppliers box.
    d.semVerificar = [this] {
        return Fechando() || ComboCons->Focused() || BtnSair->Focused() || CheckFor->Focused();
    };
    campoFor_ = std::make_unique<common::CampoCodigo>(*EdtCodFor, *EdtNomeFor, std::move(d), BtnConsFor);
    reports::LigaCaixaTodos(*CheckFor, *GrpFor, *EdtCodFor, *EdtNomeFor);
    detail::TambemAoMostrar(*this, [this] { FormShow(); });
    Termina("Relatório de Entradas", 250);
}

// Closes the query while the form's context, which holds its transaction, still exists; the base
// part is destroyed only after this body and the members.
TFrmRelEntradas::~TFrmRelEntradas() { q_.Close(); }

// Puts the selection back to plain invoices, both payment kinds, issue date and all suppliers, so
// earlier choices are not kept.
void TFrmRelEntradas::FormShow() {
    RDG->SetItemIndex(0);
    RdgTipo->SetItemIndex(2);
    ComboCons->SetItemIndex(0);
    detail::HojeNoPeriodo(EdtDataIni, EdtDataFin);
    CheckFor->SetChecked(true);
}

OpcoesRelEntradas TFrmRelEntradas::Opcoes() const {
    OpcoesRelEntradas o;
    o.forma = RDG->ItemIndex();
    o.pagamento = RdgTipo->ItemIndex();
    o.porEntrada = ComboCons->ItemIndex() == 1;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.fornecedor = platform::util::Trim(EdtCodFor->Text());
    // With the box unticked the text is replaced by the field's numeric code, which is never an
    // empty string, so the supplier condition is then always added. With it ticked, an empty field
    // means all suppliers.
    if (!CheckFor->Checked()) o.fornecedor = std::to_string(reports::CodigoDoCampo(*EdtCodFor));
    o.todasEmpresas = CheckEmp->Checked();
    o.codEmp = codEmp_;
    o.codUsu = Contexto().codUsu;
    return o;
}

void TFrmRelEntradas::Executa(reports::SaidaRelatorio saida) {
    const OpcoesRelEntradas o = Opcoes();
    RelEntradas r = MontaRelEntradas(o);
    reports::ExecucaoRelatorio e;
    e.modelo = r.modelo;
    e.titulo = r.titulo;
    const bool dataEntrada = o.porEntrada;
    const int forma = o.forma;
    // The flags are captured as copies, while q_ is reached through this, so the form must outlive
    // the run.
    e.prepara = [this, forma, dataEntrada](platform::report::Report& rep) {
        rep.setVariable("DATA_ENTRADA", dataEntrada ? 1 : 0);
        if (forma == 2) {
            // The grand total over every row, then the query back on its first row.
            Currency geral;
            for (q_.First(); !q_.Eof(); q_.Next()) geral += q_.FieldByName("TOTAL").AsCurrency();
            q_.First();
            // The total is captured by value because the local is gone once the preparation
            // returns, whereas the group's own total is read from q_'s current row at print time.
            rep.beforeObjectPrint = [this, geral](platform::report::ReportObject& obj) {
                if (obj.name != "QRPercentual") return;
                // The cast is unchecked, so the template must give the name QRPercentual only to a
                // text object.
                auto& t = static_cast<platform::report::TextObject&>(obj);
                t.literal = true;
                t.text = PercentualGrupo(q_.FieldByName("TOTAL").AsCurrency(), geral);
            };
        } else if (forma == 3) {
            // Each invoice's total counts once, whatever its payables.
            Currency total;
            std::set<int> vistas;
            // An entry of 500 with payables of 200 and 300 arrives as two rows, both with
            // TOTAL_ENT 500. The insert succeeds only for the first, so 500 is added and not 1000.
            for (q_.First(); !q_.Eof(); q_.Next())
                if (vistas.insert(q_.FieldByName("COD_ENT").AsInteger()).second)
                    total += q_.FieldByName("TOTAL_ENT").AsCurrency();
            // The loop leaves the query at its end; without this step printing would not start
            // from the first row.
            q_.First();
            rep.setVariable("TOTAL_NOTAS", total.ToDouble());
        }
    };
    reports::ExecutaRelatorio(Contexto(), q_, r.consulta, e, saida);
}

}  // namespace backoffice::purchases
