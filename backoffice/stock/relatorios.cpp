#include "backoffice/stock/relatorios.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>

namespace backoffice::stock {

namespace db = platform::db;

std::vector<LinhaExtrato> ExtratoEstoque(db::Database& banco, int codEmp, int codPro, TDateTime data) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    q.SetSQL("SELECT ESTOQUE FROM SP_ESTOQUE_ANTERIOR(:CODPRO, :CODEMP, :DATAINI)");
    q.ParamByName("CODPRO").SetAsInteger(codPro);
    q.ParamByName("CODEMP").SetAsInteger(codEmp);
    q.ParamByName("DATAINI").SetAsDate(data - 1);
    q.Open();
    std::vector<LinhaExtrato> linhas;
    LinhaExtrato anterior;
    anterior.saldo = q.Eof() ? Currency() : q.FieldByName("ESTOQUE").AsCurrency();
    anterior.historico = "Saldo Anterior";
    linhas.push_back(anterior);
    q.Close();
    q.SetSQL("SELECT * FROM SP_EXTRATO_ESTOQUE(:CODEMP, :CODPRO, :DATAINI) ORDER BY DATA, TIPO");
    q.ParamByName("CODEMP").SetAsInteger(codEmp);
    q.ParamByName("CODPRO").SetAsInteger(codPro);
    q.ParamByName("DATAINI").SetAsDate(data);
    q.Open();
    Currency saldo = anterior.saldo;
    for (; !q.Eof(); q.Next()) {
        LinhaExtrato l;
        l.data = platform::sys::FormatDateTime("dd/mm/yyyy", q.FieldByName("DATA").AsDateTime());
        const Currency quant = q.FieldByName("QUANT").AsCurrency();
        const int tipo = q.FieldByName("TIPO").AsInteger();
        if (tipo >= 1 && tipo <= 6) {
            l.entradas = quant;
            saldo += quant;
        } else {
            l.saidas = quant;
            saldo -= quant;
        }
        l.saldo = saldo;
        l.historico = q.FieldByName("HISTORICO").AsString();
        l.empresa = q.FieldByName("COD_EMP").AsString();
        linhas.push_back(l);
    }
    q.Close();
    scope.Commit();
    return linhas;
}

std::vector<LinhaBalanco> BalancoCompraVenda(db::Database& banco, int codEmp, BalancoPor por, int codigo,
                                             TDateTime inicio, TDateTime fim, OrdemBalanco ordem) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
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
        l.estoqueFinal = l.estoqueAnterior + l.outrasEntradas + l.compras - l.outrasSaidas - l.vendas;
        linhas.push_back(l);
    }
    q.Close();
    scope.Commit();
    return linhas;
}

}  // namespace backoffice::stock
