/*
 * Reads the rows of two stock reports from stored procedures and returns them as plain structs.
 * Both functions open their own transaction and scope, run their selects on one query, copy the
 * rows out, close the query and then commit, so the vectors returned no longer depend on the
 * database. The statement merges the movements of one or more companies and works out a running
 * balance in memory. The balance report makes one line from each procedure row and derives the
 * final stock from its parts.
 */
#include "backoffice/stock/relatorios.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <algorithm>

namespace backoffice::stock {

namespace db = platform::db;

std::vector<LinhaExtrato> ExtratoEstoque(db::Database& banco, int codEmp, int codPro, TDateTime data, int codUsu) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    // The procedures' company 0 is every company of the database: the user's
    // companies are read one by one instead.
    std::vector<int> empresas;
    // With a company given, `codUsu` is not read at all. With company 0 and a user who has no
    // companies the list stays empty, and the statement is then only the opening line.
    if (codEmp) empresas.push_back(codEmp);
    else
        for (const auto& r : db::QueryRows(t, "SELECT COD_EMP FROM EMPRESA_USUARIO WHERE COD_USU = :USU ORDER BY COD_EMP",
                                           {{"USU", codUsu}}))
            empresas.push_back(r.At(0).AsInteger());
    LinhaExtrato anterior;
    anterior.historico = "Saldo Anterior";
    struct Movimento {
        TDateTime data;
        int tipo;
        Currency quant;
        std::string historico, empresa;
    };
    std::vector<Movimento> movimentos;
    for (const int emp : empresas) {
        q.SetSQL("SELECT ESTOQUE FROM SP_ESTOQUE_ANTERIOR(:CODPRO, :CODEMP, :DATAINI)");
        q.ParamByName("CODPRO").SetAsInteger(codPro);
        q.ParamByName("CODEMP").SetAsInteger(emp);
        // The day before is asked for because the second select already brings the movements of
        // `data` itself; passing `data` here would count that day twice.
        q.ParamByName("DATAINI").SetAsDate(data - 1);
        q.Open();
        // The opening balances add up over the companies: 5 in one and 7 in another open the
        // statement at 12. A company without a row adds nothing.
        if (!q.Eof()) anterior.saldo += q.FieldByName("ESTOQUE").AsCurrency();
        q.Close();
        q.SetSQL("SELECT * FROM SP_EXTRATO_ESTOQUE(:CODEMP, :CODPRO, :DATAINI) ORDER BY DATA, TIPO");
        q.ParamByName("CODEMP").SetAsInteger(emp);
        q.ParamByName("CODPRO").SetAsInteger(codPro);
        q.ParamByName("DATAINI").SetAsDate(data);
        for (q.Open(); !q.Eof(); q.Next())
            movimentos.push_back({q.FieldByName("DATA").AsDateTime(), q.FieldByName("TIPO").AsInteger(),
                                  q.FieldByName("QUANT").AsCurrency(), q.FieldByName("HISTORICO").AsString(),
                                  q.FieldByName("COD_EMP").AsString()});
        q.Close();
    }
    // Each company's rows come sorted, but one company follows another in the list, so the whole
    // must be sorted again before the balance is accumulated. The stable sort keeps company order
    // for equal date and kind.
    std::stable_sort(movimentos.begin(), movimentos.end(), [](const Movimento& a, const Movimento& b) {
        return a.data != b.data ? a.data < b.data : a.tipo < b.tipo;
    });
    std::vector<LinhaExtrato> linhas{anterior};
    Currency saldo = anterior.saldo;
    for (const auto& m : movimentos) {
        LinhaExtrato l;
        l.data = platform::sys::FormatDateTime("dd/mm/yyyy", m.data);
        // Kinds 1 to 6 are entries and the rest are exits, whose quantity is subtracted. From an
        // opening 12, a kind 2 of 5 gives 17 and then a kind 7 of 3 gives 14.
        if (m.tipo >= 1 && m.tipo <= 6) {
            l.entradas = m.quant;
            saldo += m.quant;
        } else {
            l.saidas = m.quant;
            saldo -= m.quant;
        }
        l.saldo = saldo;
        l.historico = m.historico;
        l.empresa = m.empresa;
        linhas.push_back(l);
    }
    scope.Commit();
    return linhas;
}

std::vector<LinhaBalanco> BalancoCompraVenda(db::Database& banco, int codEmp, BalancoPor por, int codigo,
                                             TDateTime inicio, TDateTime fim, OrdemBalanco ordem) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    // Both procedures take the same four parameters, so the binding below serves either one. An
    // order other than Codigo sorts by name.
    q.SetSQL(std::string(por == BalancoPor::Secao ? "SELECT * FROM SP_REL_GIRO(:CODEMP, :COD, :DATAINI, :DATAFIN)"
                                                  : "SELECT * FROM SP_REL_GIRO_FORNECEDOR(:CODEMP, :COD, :DATAINI, :DATAFIN)") +
             (ordem == OrdemBalanco::Codigo ? " ORDER BY CODPRO" : " ORDER BY NOMEPRO"));
    q.ParamByName("CODEMP").SetAsInteger(codEmp);
    q.ParamByName("COD").SetAsInteger(codigo);
    q.ParamByName("DATAINI").SetAsDate(inicio);
    q.ParamByName("DATAFIN").SetAsDate(fim);
    q.Open();
    std::vector<LinhaBalanco> linhas;
    for (; !q.Eof(); q.Next()) {
        LinhaBalanco l;
        l.codPro = q.FieldByName("CODPRO").AsInteger();
        l.nome = q.FieldByName("NOMEPRO").AsString();
        l.referencia = q.FieldByName("REFERENCIA").AsString();
        auto c = [&](const char* f) { return q.FieldByName(f).AsCurrency(); };
        l.estoqueAnterior = c("ESTOQUEANT");
        l.outrasEntradas = c("OUTRASE") + c("ACERTOE");
        l.outrasSaidas = c("OUTRASS") + c("ACERTOS");
        l.compras = c("COMPRAS");
        l.vendas = c("VENDAS");
        // The other entries and exits already include the adjustments added just above. With 10
        // before, 2 other in, 8 bought, 1 other out and 6 sold, the final stock is 13.
        l.estoqueFinal = l.estoqueAnterior + l.outrasEntradas + l.compras - l.outrasSaidas - l.vendas;
        linhas.push_back(l);
    }
    q.Close();
    scope.Commit();
    return linhas;
}

}  // namespace backoffice::stock
