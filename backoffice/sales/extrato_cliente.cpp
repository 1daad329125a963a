/*
 * Computes a customer's statement and runs the queries on the products sold to one. The service
 * methods that open a dataset check the permission first, then bind the period as whole days. Each
 * statement row passes through CalculaExtrato into a memory dataset and is also kept aside, so
 * that SomaExtrato totals the same rows with the same day and parameters. The statement runs in a
 * transaction of its own, while the product queries stay open in the caller's. The printed list is
 * only built as SQL here; its caller runs it.
 */
#include "backoffice/sales/extrato_cliente.h"

#include "backoffice/base/empresas_usuario.h"

#include "backoffice/sales/ficha_cliente.h"
#include "backoffice/sales/execucao.h"
#include "backoffice/sales/nomes.h"

#include <common/register_forms.h>
#include <common/table_register.h>
#include <platform/db/lookup.h>
#include <platform/db/transaction.h>

#include <cmath>
#include <utility>

namespace backoffice::sales {

namespace {

// Called before a query or dataset is touched, so a refusal leaves whatever the caller had open as
// it was.
void Exige(const char* funcao) {
    if (!common::Acesso(funcao, "C")) throw SemPermissaoExtrato();
}

// Drops the time of day so that differences are whole days: 45010.75 becomes 45010, which less a
// due date of 45000 gives 10, not 10.75.
double Dia(TDateTime d) { return std::floor(d); }

}  // namespace

// A type of its own lets the forms answer a refusal with the standard notice instead of a general
// error text.
SemPermissaoExtrato::SemPermissaoExtrato() : std::runtime_error(common::kSemPermissao) {}

// The payment date alone decides the case. A paid row ignores `hoje` and `p`, and its days are
// negative when it was paid early. An open row has negative days until it falls due: due on 45000
// and seen on 44997, it gives -3.
DiasJurosExtrato CalculaExtrato(const LinhaExtrato& l, TDateTime hoje, const ParametrosExtrato& p) {
    DiasJurosExtrato r;
    if (l.pagamento) {
        r.dias = Dia(*l.pagamento) - Dia(l.vencto);
        r.juros = l.acrescimo.ToDouble();
        return r;
    }
    r.dias = Dia(hoje) - Dia(l.vencto);
    // Interest is worked out on what is left after returns: 100 with 20 returned counts as 80.
    r.juros = JurosDeAtraso((l.valor - l.devolucao).ToDouble(), p.jurosAtraso, r.dias, p.diasCarencia);
    return r;
}

TotaisExtrato SomaExtrato(const std::vector<LinhaExtrato>& linhas, TDateTime hoje, const ParametrosExtrato& p) {
    TotaisExtrato t;
    for (const auto& l : linhas) {
        if (l.pagamento) {
            t.recebido.bruto += l.valor;
            t.recebido.acrescimo += l.acresRec.ToDouble();
            t.recebido.desconto += l.descConcedido;
            t.recebido.devolucao += l.devolucao;
        } else {
            t.aReceber.bruto += l.valor;
            t.aReceber.devolucao += l.devolucao;
            t.aReceber.acrescimo += CalculaExtrato(l, hoje, p).juros;
        }
    }
    // The nets come from the finished sums. Open: gross 200, returns 50 and interest 3 give 153.
    // Received: gross 100, returns 10, discount 5 and increase 2 give 87. An empty list gives
    // zeros.
    t.aReceber.liquido = (t.aReceber.bruto - t.aReceber.devolucao).ToDouble() + t.aReceber.acrescimo;
    t.recebido.liquido =
        (t.recebido.bruto - t.recebido.devolucao - t.recebido.desconto).ToDouble() + t.recebido.acrescimo;
    return t;
}

ParametrosExtrato ExtratoClienteService::Parametros() {
    Exige(kAcessoExtratoCliente);
    ParametrosExtrato p;
    // A company without a PARAMETROS row keeps the defaults: no grace days and no interest.
    if (const auto r = pdb::QueryRow(db_, "SELECT DIAS_CARENCIA, JUROS_ATRASO FROM PARAMETROS WHERE COD_EMP = :EMP",
                                     {{"EMP", codEmp_}})) {
        p.diasCarencia = (*r)["DIAS_CARENCIA"].AsInteger();
        p.jurosAtraso = (*r)["JUROS_ATRASO"].AsFloat();
    }
    return p;
}

std::optional<std::string> ExtratoClienteService::NomeCliente(int codCli) {
    const auto r = pdb::QueryRow(db_, "SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = :COD", {{"COD", codCli}});
    // nullopt tells an unknown code apart from a customer whose name is blank.
    if (!r) return std::nullopt;
    return (*r)["NOME_CLI"].AsString();
}

TotaisExtrato ExtratoClienteService::AbreExtrato(pdb::MemDataSet& ds, int codCli, TDateTime inicio, TDateTime fim,
                                                 TDateTime hoje, const ParametrosExtrato& p) {
    Exige(kAcessoExtratoCliente);
    // The rows are copied into `ds`, so they outlive this transaction. An exception before Commit
    // rolls it back and can leave `ds` partly filled, for the caller to close.
    pdb::Transaction tr(db_);
    pdb::TransactionScope scope(tr);
    pdb::Query q(db_, tr);
    // The procedure reads the customer's receivables of every company: only
    // the user's companies' rows are shown.
    q.SetSQL("SELECT X.CODCTR, X.SEQCTR, X.DATACTR, X.VENCTOCTR, X.VALORCTR, X.DTPAGTOCTR, X.VLRPAGOCTR, X.ACRESRECCTR, "
             "X.ACRESCIMOCTR, X.DESCCONCEDIDO, X.DEVOLUCAO FROM REL_EXTRATO_CLIENTE(:CODCLI, :DATAINI, :DATAFIN) X "
             "WHERE EXISTS (SELECT 1 FROM CONTAS_RECEBER R WHERE R.COD_CTR = X.CODCTR AND R.SEQUENCIA_CTR = X.SEQCTR AND " +
             EmpresasDoUsuario("R.COD_EMP") + ")");
    LigaParametros(q, {{"CODCLI", codCli},
                       {"DATAINI", pdb::Value::Date(Dia(inicio))},
                       {"DATAFIN", pdb::Value::Date(Dia(fim))},
                       {kParamUsuarioEmpresas, codUsu_}});
    q.Open();
    // Must follow Open, since the columns of `ds` are taken from the fields of the open query.
    ColunasDe(ds, q, {{"DIAS", pdb::DataType::Float}, {"JUROS", pdb::DataType::Float}});
    std::vector<LinhaExtrato> linhas;
    for (; !q.Eof(); q.Next()) {
        LinhaExtrato l;
        for (auto [campo, coluna] : {std::pair{&LinhaExtrato::valor, "VALORCTR"}, {&LinhaExtrato::vlrPago, "VLRPAGOCTR"},
                                     {&LinhaExtrato::acresRec, "ACRESRECCTR"}, {&LinhaExtrato::acrescimo, "ACRESCIMOCTR"},
                                     {&LinhaExtrato::descConcedido, "DESCCONCEDIDO"}, {&LinhaExtrato::devolucao, "DEVOLUCAO"}})
            l.*campo = q.FieldByName(coluna).AsCurrency();
        l.vencto = q.FieldByName("VENCTOCTR").AsDateTime();
        // A NULL payment date leaves `pagamento` empty, which is what marks the row as open in
        // CalculaExtrato and SomaExtrato.
        if (!q.FieldByName("DTPAGTOCTR").IsNull()) l.pagamento = q.FieldByName("DTPAGTOCTR").AsDateTime();
        const auto c = CalculaExtrato(l, hoje, p);
        // The new row stays in edit after the copy, so DIAS and JUROS have to be set before Post.
        AcrescentaLinha(ds, q);
        ds.FieldByName("DIAS").SetAsFloat(c.dias);
        ds.FieldByName("JUROS").SetAsFloat(c.juros);
        ds.Post();
        linhas.push_back(l);
    }
    q.Close();
    scope.Commit();
    ds.First();
    return SomaExtrato(linhas, hoje, p);
}

void ExtratoClienteService::AbreProdutos(pdb::Query& q, int codCli, TDateTime inicio, TDateTime fim, bool todas) {
    Exige(kAcessoProdutoCliente);
    // The LEFT JOIN keeps items whose product no longer matches a PRODUTO row; their NOME_PRO is
    // NULL.
    std::string sql =
        "SELECT I.COD_PRO, P.NOME_PRO, SUM(I.QUANT) AS QUANT FROM ITENS_VENDA I "
        "JOIN VENDAS V ON V.COD_VEN = I.COD_VEN LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
        "WHERE V.COD_CLI = :COD AND V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND I.CANCELADO = 0";
    pdb::Binds b{{"COD", codCli}, {"DATAINI", pdb::Value::Date(Dia(inicio))}, {"DATAFIN", pdb::Value::Date(Dia(fim))}};
    // Extends the WHERE clause and the binds together, so it has to come before GROUP BY is
    // appended.
    AcrescentaEmpresas(sql, b, "I.COD_EMP", todas, codEmp_, codUsu_, "EMP");
    sql += " GROUP BY I.COD_PRO, P.NOME_PRO ORDER BY P.NOME_PRO";
    AbreCom(q, sql, b);
}

void ExtratoClienteService::AbreVendasProduto(pdb::Query& q, int codCli, int codPro, TDateTime inicio, TDateTime fim) {
    Exige(kAcessoProdutoCliente);
    q.Close();
    // One row per item, not per sale: a sale holding the product on two lines appears twice.
    q.SetSQL("SELECT V.COD_VEN, V.DATA_VEN, I.VALOR, I.QUANT FROM VENDAS V JOIN ITENS_VENDA I ON I.COD_VEN = V.COD_VEN "
             "WHERE V.COD_CLI = :COD AND I.COD_PRO = :PRO AND V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN "
             "AND I.CANCELADO = 0 ORDER BY V.DATA_VEN");
    LigaParametros(q, {{"COD", codCli}, {"PRO", codPro}, {"DATAINI", db::Value::Date(Dia(inicio))},
                       {"DATAFIN", db::Value::Date(Dia(fim))}});
    q.Open();
}

RelProdutoCliente MontaRelProdutoCliente(int codCli, TDateTime inicio, TDateTime fim, int codUsu) {
    RelProdutoCliente r;
    // Both queries share this FROM and WHERE, so the total covers exactly the listed items and
    // both take the same four parameters.
    const std::string de =
        " FROM ITENS_VENDA I JOIN VENDAS V ON V.COD_VEN = I.COD_VEN LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO"
        " WHERE V.COD_CLI = :COD AND V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND " + EmpresasDoUsuario("V.COD_EMP");
    r.itens = reports::ConsultaRelatorio("SELECT I.*, V.COD_CLI, V.DATA_VEN, P.NOME_PRO, I.QUANT * I.VALOR AS TOTAL" + de +
                                         " ORDER BY I.COD_VEN, I.ORDEM");
    // With no items, SUM still returns one row, with a NULL TOTAL.
    r.total = reports::ConsultaRelatorio("SELECT SUM(I.VALOR * I.QUANT) AS TOTAL" + de);
    for (auto* c : {&r.itens, &r.total})
        c->Parametro("COD", codCli)
            .Parametro("DATAINI", pdb::Value::Date(Dia(inicio)))
            .Parametro("DATAFIN", pdb::Value::Date(Dia(fim)))
            .Parametro(kParamUsuarioEmpresas, codUsu);
    return r;
}

}  // namespace backoffice::sales
