/*
 * Runs the reports of other entries and other exits from one builder and one form, with the note's
 * origin choosing tables, captions, lookups and template. The form fixes the origin at
 * construction, Opcoes combines it with the current selection, and MontaRelOutros produces the
 * query, title, template and party line. Executa passes these to the shared report runner together
 * with q_, which runs inside the context's transaction. Code 0 stands for "all" throughout, both
 * for the type and for the supplier or customer.
 */
#include "backoffice/purchases/rel_outros.h"

#include <backoffice/base/empresas_usuario.h>
#include <backoffice/purchases/form_helpers.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

namespace db = platform::db;

// Only OutraEntrada selects the entries side; other origins fall to the exits side. The text is
// appended in SQL order, so new filters belong between the WHERE and the GROUP BY.
RelOutros MontaRelOutros(const OpcoesRelOutros& o) {
    const bool e = o.origem == OrigemNota::OutraEntrada;
    RelOutros r;
    // The exits compare the recorded value with the product's present price. Two units at 4 and
    // one at 5, with VALOR_PRO 10, give QUANT 3, VALOR 13, TOT_VENDA 30 and PERDA 17. The joins
    // are inner, so an item whose product or type record is absent does not appear.
    r.consulta = reports::ConsultaRelatorio(
        e ? "SELECT O.COD_ES, I.COD_PRO, P.NOME_PRO, T.NOME_ES, SUM(I.QUANT_ITEM) AS QUANT FROM ITENS_OUTRAS_ENTRADAS I"
            " INNER JOIN PRODUTO P ON (P.COD_PRO = I.COD_PRO) INNER JOIN OUTRAS_ENTRADAS O ON (O.COD_OUTRA ="
            " I.COD_OUTRA) INNER JOIN TIPO_ES T ON (T.COD_ES = O.COD_ES)"
          : "SELECT O.COD_ES, I.COD_PRO, P.NOME_PRO, T.NOME_ES, P.VALOR_PRO, P.UNIDADE_SAIDA_PRO, P.MARGEM_LUCRO_PRO,"
            " SUM(I.QUANT_ITEM) AS QUANT, SUM(I.QUANT_ITEM * I.VALOR_ITEM) AS VALOR,"
            " SUM(I.QUANT_ITEM) * P.VALOR_PRO AS TOT_VENDA,"
            " SUM(I.QUANT_ITEM) * P.VALOR_PRO - SUM(I.QUANT_ITEM * I.VALOR_ITEM) AS PERDA FROM ITENS_OUTRAS_SAIDAS I"
            " INNER JOIN PRODUTO P ON (P.COD_PRO = I.COD_PRO) INNER JOIN OUTRAS_SAIDAS O ON (O.COD_OUTRA ="
            " I.COD_OUTRA) INNER JOIN TIPO_ES T ON (T.COD_ES = O.COD_ES)");
    r.consulta.Acrescenta(" WHERE O.DATA_OUTRA BETWEEN :DATAINI AND :DATAFIN")
        .Parametro("DATAINI", db::Value::Date(o.inicio))
        .Parametro("DATAFIN", db::Value::Date(o.fim));
    // Zero or a negative code leaves the condition out.
    if (o.codEs > 0) r.consulta.Acrescenta(" AND O.COD_ES = :CODES", "CODES", db::Value(o.codEs));
    // Both sides share the parameter name but not the column: COD_FOR exists for entries, COD_CLI
    // for exits.
    if (o.codParte > 0)
        r.consulta.Acrescenta(e ? " AND O.COD_FOR = :CODPARTE" : " AND O.COD_CLI = :CODPARTE", "CODPARTE",
                              db::Value(o.codParte));
    AcrescentaEmpresas(r.consulta, "O.COD_EMP", o.todasEmpresas, o.codEmp, o.codUsu);
    // Every plain column of the SELECT has to be listed here, so one added above must be added
    // here too. The type leads the ordering, which keeps its products together.
    r.consulta.Acrescenta(e ? " GROUP BY O.COD_ES, I.COD_PRO, P.NOME_PRO, T.NOME_ES ORDER BY O.COD_ES, P.NOME_PRO"
                            : " GROUP BY O.COD_ES, I.COD_PRO, P.NOME_PRO, T.NOME_ES, P.VALOR_PRO, P.UNIDADE_SAIDA_PRO,"
                              " P.MARGEM_LUCRO_PRO ORDER BY O.COD_ES, P.NOME_PRO");
    r.titulo = reports::TituloComPeriodo(e ? "Relatório de Outras Entradas no Período: "
                                           : "Relatório de Outras Saídas no Período: ",
                                         o.inicio, o.fim);
    r.modelo = e ? "RelOutrasEntradas.rpt" : "RelOutrasSaidas.rpt";
    // Stays empty when no party was chosen, even if nomeParte holds text.
    if (o.codParte > 0) r.parte = (e ? "Fornecedor: " : "Cliente: ") + o.nomeParte;
    return r;
}

// Both derived forms use this constructor and differ only in the origin they pass. Once ctx has
// been moved to the base class, the transaction is taken from Contexto().
TFrmRelOutros::TFrmRelOutros(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                             OrigemNota origem)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::PorSair, reports::TeclaEnter::Proximo),
      codEmp_(codEmp), origem_(origem), q_(db, Contexto().transacao) {
    const bool e = origem == OrigemNota::OutraEntrada;
    SetName(e ? "FrmRelOutrasEntradas" : "FrmRelOutrasSaidas");
    SetClientSize(560, 300);
    auto grupo = [this](const char* nome, const char* titulo, int y) {
        auto* g = new ui::GroupBox(this);
        g->SetName(nome);
        g->SetParent(this);
        g->SetCaption(titulo);
        g->SetBounds(8, y, 544, 56);
        return g;
    };
    auto caixa = [this](const char* nome, const char* texto, int x, int y) {
        auto* c = new ui::CheckBox(this);
        c->SetName(nome);
        c->SetParent(this);
        c->SetCaption(texto);
        c->SetBounds(x, y, 260, 20);
        return c;
    };
    CheckTipo = caixa("CheckTipo", e ? "Todos os Tipos de Outras Entradas" : "Todos os Tipos de Outras Saídas", 280, 20);
    CheckParte = caixa("CheckParte", e ? "Todos os Fornecedores" : "Todos os Clientes", 280, 44);
    GrpTipo = grupo("GrpTipo", e ? "Tipo de Outras Entradas" : "Tipo de Outras Saídas", 100);
    GrpParte = grupo("GrpParte", e ? "Fornecedor" : "Cliente", 160);
    // The last two parameters are references to pointers, so the calls below set the form's own
    // members; those must be filled before the fields are bound to their lookups.
    auto edits = [this](ui::GroupBox* g, const char* cod, const char* nome, common::TAlignedit*& c, common::TEdit*& n) {
        c = new common::TAlignedit(this);
        c->SetName(cod);
        c->SetParent(g);
        c->SetBounds(8, 22, 70, 22);
        n = new common::TEdit(this);
        n->SetName(nome);
        n->SetParent(g);
        n->SetBounds(84, 22, 440, 22);
    };
    edits(GrpTipo, "EdtCodTipo", "EdtNomeTipo", EdtCodTipo, EdtNomeTipo);
    edits(GrpParte, e ? "EdtCodFor" : "EdtCodCli", e ? "EdtNomeFor" : "EdtNomeCli", EdtCodParte, EdtNomeParte);
    // The lookups use the database that owns the report's transaction, not the db argument.
    auto& banco = Contexto().transacao.Owner();
    EdtNomeTipo->SetCharCase(ui::CharCase::UpperCase);
    EdtNomeParte->SetCharCase(ui::CharCase::UpperCase);
    common::DefinicaoCampoCodigo t;
    t.busca = common::MantendoCodigo(common::BuscaNaTabela(banco, "tipo_es", "cod_es", "nome_es"));
    t.mensagem = e ? "Tipo de Outras Entradas não Cadastrado" : "Tipo de Outras Saídas não Cadastrado";
    t.vazioSemMensagem = false;
    t.consulta = "FrmConsTipoES";
    t.tag = e ? 7 : 6;
    // AbreForm is read when the lookup opens, not now, so it may be assigned after construction;
    // while it is unset nothing happens. The tag is copied here, so it must be set before this
    // line.
    t.abreConsulta = [this, tag = t.tag] {
        if (AbreForm) AbreForm("TFrmConsTipoES", tag);
    };
    // True while the form closes or when focus is on the exit button or this field's own "all"
    // box.
    t.semVerificar = [this] { return Fechando() || BtnSair->Focused() || CheckTipo->Focused(); };
    campoTipo_ = std::make_unique<common::CampoCodigo>(*EdtCodTipo, *EdtNomeTipo, std::move(t));
    common::DefinicaoCampoCodigo p;
    // Supplier and customer differ in table and column names only; the rest of the field's
    // behaviour is shared.
    p.busca = e ? common::MantendoCodigo(common::BuscaNaTabela(banco, "fornecedor", "cod_for", "razao_for"))
                : common::MantendoCodigo(common::BuscaNaTabela(banco, "cliente", "cod_cli", "nome_cli"));
    p.mensagem = e ? "Fornecedor não Cadastrado" : "Cliente não Cadastrado";
    p.vazioSemMensagem = false;
    p.consulta = e ? "FrmConsFor" : "FrmConsCli";
    p.tag = e ? 15 : 17;
    p.abreConsulta = [this, e] {
        // Repeats the numbers given to p.tag, so the two places must change together.
        if (AbreForm) AbreForm(e ? "TFrmConsFor" : "TFrmConsCli", e ? 15 : 17);
    };
    p.semVerificar = [this] { return Fechando() || BtnSair->Focused() || CheckParte->Focused(); };
    // The definition is moved away, so p must not be used after this. The field object belongs to
    // the form and works on its two edits by reference.
    campoParte_ = std::make_unique<common::CampoCodigo>(*EdtCodParte, *EdtNomeParte, std::move(p));
    reports::LigaCaixaTodos(*CheckTipo, *GrpTipo, *EdtCodTipo, *EdtNomeTipo);
    reports::LigaCaixaTodos(*CheckParte, *GrpParte, *EdtCodParte, *EdtNomeParte);
    CheckEmp->SetBounds(280, 68, 200, 20);
    // FormShow is not virtual; this registration is what ties it to the form being shown.
    detail::TambemAoMostrar(*this, [this] { FormShow(); });
    Termina(e ? "Relatório de Outras Entradas" : "Relatório de Outras Saídas", 224);
}

// The query is closed before the base class releases the context with the transaction it runs in.
TFrmRelOutros::~TFrmRelOutros() { q_.Close(); }

// Ticks both boxes again, so a type or party chosen earlier does not carry over.
void TFrmRelOutros::FormShow() {
    detail::HojeNoPeriodo(EdtDataIni, EdtDataFin);
    CheckTipo->SetChecked(true);
    CheckParte->SetChecked(true);
}

// Ticked boxes leave the codes at their default of 0, whatever the edits still contain. The
// party's name is taken from the edit as shown, only for the heading, and never filters.
OpcoesRelOutros TFrmRelOutros::Opcoes() const {
    OpcoesRelOutros o;
    o.origem = origem_;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    if (!CheckTipo->Checked()) o.codEs = reports::CodigoDoCampo(*EdtCodTipo);
    if (!CheckParte->Checked()) {
        o.codParte = reports::CodigoDoCampo(*EdtCodParte);
        o.nomeParte = platform::util::Trim(EdtNomeParte->Text());
    }
    o.todasEmpresas = CheckEmp->Checked();
    o.codEmp = codEmp_;
    o.codUsu = Contexto().codUsu;
    return o;
}

void TFrmRelOutros::Executa(reports::SaidaRelatorio saida) {
    const RelOutros r = MontaRelOutros(Opcoes());
    reports::ExecucaoRelatorio e;
    e.modelo = r.modelo;
    e.titulo = r.titulo;
    const std::string parte = r.parte;
    // PARTE is set on each run, to empty text when there is no party, so the template can always
    // refer to it. The lambda keeps its own copy of the string.
    e.prepara = [parte](platform::report::Report& rep) { rep.setVariable("PARTE", parte); };
    reports::ExecutaRelatorio(Contexto(), q_, r.consulta, e, saida);
}

}  // namespace backoffice::purchases
