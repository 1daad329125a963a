/*
 * Builds the SQL for one product's purchase and sale items over a period, opens it for the
 * lookups, and packs it with a title and template for the reports. The helpers in the unnamed
 * namespace add the parameters and optional conditions these queries share, taken from one
 * FiltroHistorico. The opening methods ask for the access right and then run the query in a fresh
 * transaction; SomaHistorico can then walk the open rows to give the label functions their
 * figures. Refusals are thrown as exceptions, so the caller decides how to show them.
 */
#include "backoffice/stock/historico_produto.h"
#include "backoffice/base/empresas_usuario.h"

#include <common/register_forms.h>
#include <common/text_helpers.h>
#include <platform/db/transaction.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>

namespace backoffice::stock {

namespace db = platform::db;
using reports::ConsultaRelatorio;

namespace {

// Binds :CODPRO, :DATAINI and :DATAFIN, so the SQL passed in must contain these three names.
// BETWEEN includes both ends of the period.
void Periodo(ConsultaRelatorio& c, const FiltroHistorico& f) {
    c.Parametro("CODPRO", f.codPro)
        .Parametro("DATAINI", db::Value::Date(f.inicio))
        .Parametro("DATAFIN", db::Value::Date(f.fim));
}
void Caixa(ConsultaRelatorio& c, const FiltroHistorico& f) {
    if (f.codCai >= 0) c.Acrescenta(" AND V.COD_CAI = :CODCAI", "CODCAI", f.codCai);
}
void Empresa(ConsultaRelatorio& c, const FiltroHistorico& f) {
    AcrescentaEmpresas(c, "I.COD_EMP", f.todasEmpresas, f.codEmp, f.codUsu);
}

}  // namespace

ConsultaRelatorio ConsultaEntradasProduto(const FiltroHistorico& f) {
    ConsultaRelatorio c(
        "SELECT I.*, F.RAZAO_FOR, E.DATAENT_ENT, U.DESCRICAO FROM ITENS_ENTRADA I INNER JOIN PRODUTO P ON"
        " (I.COD_PRO = P.COD_PRO) INNER JOIN ENTRADAS E ON (I.COD_ENT = E.COD_ENT) INNER JOIN FORNECEDOR F ON"
        " (E.COD_FOR = F.COD_FOR) INNER JOIN UNIDADE_MEDIDA U ON (P.CODIGO_UNIDADE_SAIDA = U.CODIGO) WHERE"
        " I.COD_PRO = :CODPRO AND E.DATAENT_ENT BETWEEN :DATAINI AND :DATAFIN ");
    Periodo(c, f);
    Empresa(c, f);
    // The ORDER BY has to be appended last: a condition added after it would be invalid SQL.
    c.Acrescenta(" ORDER BY E.DATAENT_ENT");
    return c;
}

ConsultaRelatorio ConsultaVendasProduto(const FiltroHistorico& f) {
    ConsultaRelatorio c(
        "SELECT I.QUANT, I.VALOR, I.DESCONTO, I.COD_EMP, I.COD_VEN, V.DATA_VEN, V.CUPOM_FISCAL_VEN, V.R04_CCF,"
        " V.NUMERO_NOTA_FISCAL, CAST(V.DATA_HORA_VEN AS TIME) AS HORA, V.COD_CAI, C.NOME_CLI, U.DESCRICAO,"
        " USU.NOME_USU FROM ITENS_VENDA I INNER JOIN PRODUTO P ON (I.COD_PRO = P.COD_PRO) INNER JOIN VENDAS V ON"
        " (I.COD_VEN = V.COD_VEN) INNER JOIN CLIENTE C ON (V.COD_CLI = C.COD_CLI) INNER JOIN UNIDADE_MEDIDA U ON"
        " (P.CODIGO_UNIDADE_SAIDA = U.CODIGO) INNER JOIN USUARIO USU ON (V.COD_USU = USU.COD_USU) WHERE"
        " I.COD_PRO = :CODPRO AND V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND I.CANCELADO = 0 AND"
        " I.VENDA_CANCELADA = 0");
    Periodo(c, f);
    Caixa(c, f);
    Empresa(c, f);
    c.Acrescenta(" ORDER BY V.DATA_VEN");
    return c;
}

RelHistorico MontaRelEntradasProduto(const FiltroHistorico& f) {
    RelHistorico r;
    // Assigned before Periodo and Empresa run, because the assignment replaces the whole query
    // object and would discard parameters added earlier. UNIDADE_MEDIDA is not joined, so this
    // result has no DESCRICAO column and cannot be given to SomaHistorico.
    r.consulta = ConsultaRelatorio(
        "SELECT I.COD_ENT, I.CUSTO, I.QTD_PRO, I.VALOR_UNIT_PRO, E.NUMNF_ENT, E.DATAENT_ENT, F.RAZAO_FOR FROM"
        " ITENS_ENTRADA I INNER JOIN ENTRADAS E ON (I.COD_ENT = E.COD_ENT) INNER JOIN FORNECEDOR F ON"
        " (E.COD_FOR = F.COD_FOR) WHERE E.DATAENT_ENT BETWEEN :DATAINI AND :DATAFIN AND I.COD_PRO = :CODPRO");
    Periodo(r.consulta, f);
    Empresa(r.consulta, f);
    r.titulo = reports::TituloComPeriodo("Relatório de Entradas por Produto no Período: ", f.inicio, f.fim, " à ");
    r.modelo = "RelEntradasProduto.rpt";
    return r;
}

RelHistorico MontaRelVendasProduto(const FiltroHistorico& f) {
    RelHistorico r;
    // Filters on the same two cancellation flags as ConsultaVendasProduto; a change to one should
    // be weighed against the other.
    r.consulta = ConsultaRelatorio(
        "SELECT I.COD_VEN, I.QUANT, I.VALOR, I.DESCONTO, V.DATA_VEN, C.NOME_CLI FROM ITENS_VENDA I INNER JOIN"
        " VENDAS V ON (I.COD_VEN = V.COD_VEN) INNER JOIN CLIENTE C ON (V.COD_CLI = C.COD_CLI) WHERE V.DATA_VEN"
        " BETWEEN :DATAINI AND :DATAFIN AND I.COD_PRO = :CODPRO AND I.CANCELADO = 0 AND I.VENDA_CANCELADA = 0");
    Periodo(r.consulta, f);
    Caixa(r.consulta, f);
    Empresa(r.consulta, f);
    r.titulo = reports::TituloComPeriodo("Relatório de Vendas por Produto no Período: ", f.inicio, f.fim, " à ");
    r.modelo = "RelVendasProduto.rpt";
    return r;
}

std::string RotuloProduto(const std::string& codigo, const std::string& nome) {
    return "Produto: " + codigo + "- " + nome;
}
std::string RotuloCaixa(const std::string& entrada) { return "Caixa: " + entrada; }

// Needs an open query with a DESCRICAO column. Rows of 2 and 3.5 give two lines and 5.5; an empty
// result gives zero lines, zero quantity and no unit. The unit is the first non-empty one met, so
// the sum assumes that the rows share it.
TotalHistorico SomaHistorico(db::Query& q, const char* coluna) {
    TotalHistorico t;
    for (q.First(); !q.Eof(); q.Next()) {
        ++t.linhas;
        t.quantidade += q.FieldByName(coluna).AsCurrency();
        if (t.unidade.empty()) t.unidade = q.FieldByName("DESCRICAO").AsString();
    }
    // Without this the cursor would stay past the last row, and a grid bound to the query would
    // follow it there.
    q.First();
    return t;
}

std::string RotuloContagem(const TotalHistorico& t, bool entradas) {
    return std::to_string(t.linhas) + (entradas ? " Entrada(s)" : " Venda(s)");
}

std::string RotuloQuantidade(const TotalHistorico& t, bool entradas) {
    return platform::sys::FormatCurr("#,##0.00", t.quantidade) + " " + t.unidade +
           (entradas ? " Comprados(as)" : " Vendidas(os)");
}

void ExigeAcessoHistorico(const char* funcao) {
    if (!common::Acesso(funcao, "C"))
        throw platform::sys::Exception("Você não tem permissão para efetuar esta operação.");
}

namespace {
// A transaction left from the previous lookup is committed first, so StartTransaction never meets
// an active one. The new transaction stays open on return because the caller still reads its rows
// from q.
void Abre(db::Query& q, const ConsultaRelatorio& c) {
    auto& t = q.GetTransaction();
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
    q.Close();
    c.Aplica(q);
    q.Open();
}
}  // namespace

// The right is asked before q is touched, so a refusal leaves an earlier result as it was.
void HistoricoProduto::AbreEntradas(db::Query& q, const FiltroHistorico& f) {
    ExigeAcessoHistorico(kFuncaoConsEntradasProduto);
    Abre(q, ConsultaEntradasProduto(f));
}

void HistoricoProduto::AbreVendas(db::Query& q, const FiltroHistorico& f) {
    ExigeAcessoHistorico(kFuncaoConsProdVenda);
    Abre(q, ConsultaVendasProduto(f));
}

std::vector<EntradaCaixa> HistoricoProduto::Caixas() {
    std::vector<EntradaCaixa> v{{-1, "TODOS"}};
    db::Transaction t(db_);
    db::TransactionScope escopo(t);
    db::Query q(db_, t);
    q.SetSQL("SELECT COD_CAI, DESC_CAI FROM CAIXA ORDER BY COD_CAI");
    q.Open();
    for (; !q.Eof(); q.Next())
        v.push_back({q.FieldByName("COD_CAI").AsInteger(),
                     common::CompletaEsquerda(q.FieldByName("COD_CAI").AsString(), "2", "0") + "-" +
                         q.FieldByName("DESC_CAI").AsString()});
    q.Close();
    escopo.Commit();
    return v;
}

std::optional<TDateTime> HistoricoProduto::InicioEstoque(int codEmp) {
    try {
        db::Transaction t(db_);
        db::TransactionScope escopo(t);
        db::Query q(db_, t);
        q.SetSQL("SELECT DATA_INICIO_ESTOQUE FROM PARAMETROS WHERE COD_EMP = :CODEMP");
        q.ParamByName("CODEMP").SetAsInteger(codEmp);
        q.Open();
        std::optional<TDateTime> d;
        // A company without a row and a null column both give an empty result; neither counts as
        // an error.
        if (!q.Eof() && !q.Fields(0).IsNull()) d = q.Fields(0).AsDateTime();
        q.Close();
        escopo.Commit();
        return d;
    } catch (const std::exception&) {
        throw platform::sys::Exception("Erro ao buscar a data inicial");
    }
}

std::vector<LinhaExtrato> HistoricoProduto::Extrato(int codEmp, int codPro, TDateTime data,
                                                    std::optional<TDateTime> inicio, int codUsu) {
    ExigeAcessoHistorico(kFuncaoExtratoEstoque);
    // Both dates are cut to whole days: with a start of 45000.75, the date 45000.0 is accepted
    // because 45000 < 45000 is false. Without a start date there is no lower limit.
    if (inicio && static_cast<long>(data) < static_cast<long>(*inicio))
        throw platform::sys::Exception(kDataAntesInicioEstoque);
    return ExtratoEstoque(db_, codEmp, codPro, data, codUsu);
}

}  // namespace backoffice::stock
