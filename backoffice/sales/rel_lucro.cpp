#include "backoffice/sales/rel_lucro.h"

#include "backoffice/base/empresas_usuario.h"

#include "backoffice/sales/nomes.h"

#include <common/register_forms.h>
#include <platform/report/model.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>

namespace backoffice::sales {

namespace {

constexpr const char* kDiaDaSemana =
    "CASE EXTRACT(WEEKDAY FROM %s) WHEN 0 THEN 'DOMINGO' WHEN 1 THEN 'SEGUNDA-FEIRA' WHEN 2 THEN 'TERÇA-FEIRA' WHEN 3"
    " THEN 'QUARTA-FEIRA' WHEN 4 THEN 'QUINTA-FEIRA' WHEN 5 THEN 'SEXTA-FEIRA' ELSE 'SÁBADO' END";

std::string DiaDaSemana(const std::string& coluna, const std::string& nome) {
    std::string s = kDiaDaSemana;
    s.replace(s.find("%s"), 2, coluna);
    return "CAST(" + s + " AS VARCHAR(20)) " + nome;
}

void Periodo(reports::ConsultaRelatorio& c, const OpcoesRelLucro& o) {
    c.Parametro("DATAINI", db::Value::Date(o.inicio)).Parametro("DATAFIN", db::Value::Date(o.fim));
}
void Empresa(reports::ConsultaRelatorio& c, const OpcoesRelLucro& o) {
    AcrescentaEmpresas(c, "V.COD_EMP", o.todasEmpresas, o.codEmp, o.codUsu);
}

// The sales statements of the period: the select, the company filter, then
// its grouping.
RelLucro DoPeriodo(const OpcoesRelLucro& o, const std::string& select, const char* grupo, const char* titulo,
                   const char* modelo) {
    RelLucro r;
    r.consulta = reports::ConsultaRelatorio(select);
    Periodo(r.consulta, o);
    Empresa(r.consulta, o);
    r.consulta.Acrescenta(grupo);
    r.titulo = reports::TituloComPeriodo(titulo, o.inicio, o.fim);
    r.modelo = modelo;
    return r;
}

// Each run asks its right; the percentage hooks name objects of the templates.
bool Pode(const char* acesso) {
    if (common::Acesso(acesso, "C")) return true;
    common::MostraSemPermissao();
    return false;
}

}  // namespace

RelLucro MontaRelVendasLucro(const OpcoesRelLucro& o, int opcao) {
    RelLucro r;
    if (opcao == 2) {
        // The procedure's company 0 is every company of the database: every
        // company of the user is its own run, their days added up.
        r.consulta = reports::ConsultaRelatorio(
            o.todasEmpresas
                ? "SELECT S.DATA, SUM(S.RECEITA) RECEITA, SUM(S.DESPESA) DESPESA, S.DIASEMANA, " +
                      DiaDaSemana("S.DATA", "STRINGDIA") +
                      ", SUM(S.RECEITA) - SUM(S.DESPESA) LUCRO FROM EMPRESA_USUARIO EU CROSS JOIN"
                      " SP_REL_DESPESA_RECEITA(:DATAINI, :DATAFIN, EU.COD_EMP) S WHERE EU.COD_USU = :" +
                      kParamUsuarioEmpresas + " AND EU.COD_EMP > 0 GROUP BY S.DATA, S.DIASEMANA ORDER BY S.DATA"
                : "SELECT S.DATA, S.RECEITA, S.DESPESA, S.DIASEMANA, " + DiaDaSemana("S.DATA", "STRINGDIA") +
                      ", S.RECEITA - S.DESPESA LUCRO FROM SP_REL_DESPESA_RECEITA(:DATAINI, :DATAFIN, :CODEMP) S"
                      " ORDER BY S.DATA");
        Periodo(r.consulta, o);
        if (o.todasEmpresas) r.consulta.Parametro(kParamUsuarioEmpresas, o.codUsu);
        else r.consulta.Parametro("CODEMP", o.codEmp);
        r.titulo = reports::TituloComPeriodo("Relatório de Receita/Despesa no Período: ", o.inicio, o.fim);
        r.modelo = "RelDespesaReceita.rpt";
        return r;
    }
    // Cancelled sales are counted, as the day's cost was recorded with them.
    return DoPeriodo(o,
                     "SELECT V.DATA_VEN, SUM(V.TOTAL_VEN) TOTAL, SUM(V.TOTAL_CUSTO_VEN) TOTALCUSTO, SUM(V.TOTAL_VEN) -"
                     " SUM(V.TOTAL_CUSTO_VEN) LUCRO, EXTRACT(WEEKDAY FROM V.DATA_VEN) DIASEMANA, " +
                         DiaDaSemana("V.DATA_VEN", "DIASTRING") +
                         " FROM VENDAS V WHERE V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN",
                     " GROUP BY V.DATA_VEN ORDER BY V.DATA_VEN", "Relatório de Vendas/Lucro no Período: ",
                     "RelVendasLucro.rpt");
}

RelLucro MontaRelResumoVendas(const OpcoesRelLucro& o) {
    return DoPeriodo(
        o,
        "SELECT P.CODIGO, P.DESCRICAO, SUM(F.VALOR) TOTAL FROM VENDAS_FORMAS_PAGAMENTO F INNER JOIN VENDAS V ON"
        " (V.COD_VEN = F.COD_VENDA) INNER JOIN FORMAS_PAGAMENTO P ON (P.CODIGO = F.COD_FORMA) WHERE V.CANCELADA_VEN = 0"
        " AND V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND P.DESCRICAO <> 'TROCO'",
        " GROUP BY P.CODIGO, P.DESCRICAO HAVING SUM(F.VALOR) > 0 ORDER BY P.CODIGO", "Relatório de Vendas no período: ",
        "RelResumoVendas.rpt");
}

RelLucro MontaRelVendasSecao(const OpcoesRelLucro& o) {
    // The sale's discount rate on the gross item value; a sale of total plus
    // discount 0 has no rate to divide out.
    return DoPeriodo(
        o,
        "SELECT S.COD_SEC, S.NOME_SEC, CAST(SUM((I.QUANT * I.VALOR - COALESCE(I.DESCONTO, 0)) - CASE WHEN"
        " COALESCE(V.TOTAL_VEN, 0) + COALESCE(V.DESCONTO_VEN, 0) = 0 THEN 0 ELSE CAST(COALESCE(V.DESCONTO_VEN, 0) AS"
        " DOUBLE PRECISION) * 100 / (V.TOTAL_VEN + V.DESCONTO_VEN) * CAST(I.QUANT * I.VALOR AS DOUBLE PRECISION) / 100"
        " END) AS NUMERIC(18,2)) TOTAL FROM ITENS_VENDA I INNER JOIN VENDAS V ON (V.COD_VEN = I.COD_VEN) INNER JOIN"
        " PRODUTO P ON (P.COD_PRO = I.COD_PRO) INNER JOIN SECAO S ON (S.COD_SEC = P.COD_SEC) WHERE I.CANCELADO = 0 AND"
        " I.VENDA_CANCELADA = 0 AND V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN",
        " GROUP BY S.COD_SEC, S.NOME_SEC ORDER BY S.COD_SEC", "Relatório do Resumo das Vendas por Seção no Período: ",
        "RelVendasSecao.rpt");
}

std::string PercentualLucro(Currency valor, Currency base) {
    if (base == Currency()) return "100,00";
    return platform::sys::FormatFloat(",#0.00", ((valor - base) / base * Currency(100)).ToDouble());
}

std::string PercentualSecao(Currency total, Currency geral) {
    if (total <= Currency() || geral <= Currency()) return "0,00";
    return platform::sys::FormatFloat("#,##0.00", (total * Currency(100) / geral).ToDouble());
}

namespace {

OpcoesRelLucro OpcoesDe(const reports::TFrmSelecaoRelatorio& f, int codEmp) {
    OpcoesRelLucro o;
    o.inicio = f.EdtDataIni->Date();
    o.fim = f.EdtDataFin->Date();
    o.todasEmpresas = f.CheckEmp->Checked();
    o.codEmp = codEmp;
    o.codUsu = f.Contexto().codUsu;
    return o;
}

void Inicio(reports::TFrmSelecaoRelatorio& f) {
    auto show = f.OnShow;
    f.OnShow = [&f, show](ui::Component& c) {
        if (show) show(c);
        f.EdtDataIni->SetDate(platform::sys::Date());
        f.EdtDataFin->SetDate(platform::sys::Date());
        if (f.EdtDataIni->CanFocus()) f.EdtDataIni->SetFocus();
    };
}

reports::ExecucaoRelatorio ExecucaoDe(const RelLucro& r) {
    reports::ExecucaoRelatorio e;
    e.modelo = r.modelo;
    e.titulo = r.titulo;
    return e;
}

// A failed run shows its cause; nothing is shown as printed.
void Roda(const reports::ContextoRelatorio& ctx, db::Query& q, const RelLucro& r, const reports::ExecucaoRelatorio& e,
          reports::SaidaRelatorio saida) {
    try {
        reports::ExecutaRelatorio(ctx, q, r.consulta, e, saida);
    } catch (const std::exception& ex) {
        ui::ShowMessage(ex.what());
    }
}

// A text object's value from the current row (or, in the summary, the sums).
void Texto(platform::report::ReportObject& obj, const std::string& texto) {
    auto& t = static_cast<platform::report::TextObject&>(obj);
    t.literal = true;
    t.text = texto;
}

}  // namespace

TFrmRelVendasLucro::TFrmRelVendasLucro(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx,
                                       int codEmp)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::PorSair, reports::TeclaEnter::Proximo),
      codEmp_(codEmp), q_(db, Contexto().transacao) {
    SetName("FrmRelVendasLucro");
    SetClientSize(320, 200);
    RDG = new ui::RadioGroup(this);
    RDG->SetName("RDG");
    RDG->SetParent(this);
    RDG->SetBounds(8, 96, 300, 44);
    RDG->SetColumns(2);
    RDG->Items().Add("1");
    RDG->Items().Add("2");
    RDG->SetItemIndex(0);
    Inicio(*this);
    auto show = OnShow;
    OnShow = [this, show](ui::Component& c) {
        if (show) show(c);
        RDG->SetItemIndex(0);
    };
    Termina("Relatório de Vendas/Lucro", 152);
}

TFrmRelVendasLucro::~TFrmRelVendasLucro() { q_.Close(); }

void TFrmRelVendasLucro::Executa(reports::SaidaRelatorio saida) {
    if (!Pode(kAcessoRelVendasLucro)) return;
    const int opcao = RDG->ItemIndex() == 1 ? 2 : 1;
    if (opcao == 2 && EdtDataFin->Date() < EdtDataIni->Date()) {
        ui::ShowMessage("A data final não pode ser menor que a data inicial");
        if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
        return;
    }
    const RelLucro r = MontaRelVendasLucro(OpcoesDe(*this, codEmp_), opcao);
    reports::ExecucaoRelatorio e = ExecucaoDe(r);
    const char* valor = opcao == 2 ? "RECEITA" : "TOTAL";
    const char* base = opcao == 2 ? "DESPESA" : "TOTALCUSTO";
    e.prepara = [this, valor, base](platform::report::Report& rep) {
        Currency v, b;
        for (q_.First(); !q_.Eof(); q_.Next()) {
            v += q_.FieldByName(valor).AsCurrency();
            b += q_.FieldByName(base).AsCurrency();
        }
        q_.First();
        rep.beforeObjectPrint = [this, valor, base, v, b](platform::report::ReportObject& obj) {
            if (obj.name == "QRPercentual")
                Texto(obj, PercentualLucro(q_.FieldByName(valor).AsCurrency(), q_.FieldByName(base).AsCurrency()));
            else if (obj.name == "QRPercentualTotal")
                Texto(obj, PercentualLucro(v, b));
        };
    };
    Roda(Contexto(), q_, r, e, saida);
}

TFrmRelPeriodoVendas::TFrmRelPeriodoVendas(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx,
                                           int codEmp, DefinicaoRelPeriodo def)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::PorSair, reports::TeclaEnter::Proximo),
      codEmp_(codEmp), def_(def), q_(db, Contexto().transacao) {
    SetName(def_.nome);
    SetClientSize(320, 150);
    Inicio(*this);
    Termina(def_.titulo, 104);
}

TFrmRelPeriodoVendas::~TFrmRelPeriodoVendas() { q_.Close(); }

void TFrmRelPeriodoVendas::Executa(reports::SaidaRelatorio saida) {
    if (!Pode(def_.acesso)) return;
    const RelLucro r = def_.monta(OpcoesDe(*this, codEmp_));
    reports::ExecucaoRelatorio e = ExecucaoDe(r);
    Prepara(e);
    Roda(Contexto(), q_, r, e, saida);
}

TFrmRelResumoVendas::TFrmRelResumoVendas(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx,
                                         int codEmp, std::string impressora)
    : TFrmRelPeriodoVendas(owner, db, std::move(ctx), codEmp,
                           {"FrmRelResumoVendas", "Resumo das Vendas", kAcessoRelResumoVendas, MontaRelResumoVendas}),
      impressora_(std::move(impressora)) {}

void TFrmRelResumoVendas::Prepara(reports::ExecucaoRelatorio& e) { e.impressora = impressora_; }

TFrmRelVendasSecao::TFrmRelVendasSecao(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx,
                                       int codEmp)
    : TFrmRelPeriodoVendas(owner, db, std::move(ctx), codEmp,
                           {"FrmRelVendasSecao", "Resumo das Vendas por Seção", kAcessoRelVendasSecao,
                            MontaRelVendasSecao}) {}

void TFrmRelVendasSecao::Prepara(reports::ExecucaoRelatorio& e) {
    e.prepara = [&q = Dados()](platform::report::Report& rep) {
        Currency geral;
        for (q.First(); !q.Eof(); q.Next()) geral += q.FieldByName("TOTAL").AsCurrency();
        q.First();
        rep.beforeObjectPrint = [&q, geral](platform::report::ReportObject& obj) {
            if (obj.name == "QRPercentual") Texto(obj, PercentualSecao(q.FieldByName("TOTAL").AsCurrency(), geral));
        };
    };
}

}  // namespace backoffice::sales
