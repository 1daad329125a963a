/*
 * Checks typed promotions, stores and deletes them, and carries promotional and scheduled prices
 * into PRODUTO. The save functions test only the access right, so VerificaPromocao has to be
 * called before them. Saves, the delete and the promotion update go through Transacao, which hands
 * the work a query and a result and turns a std::exception into a failed result with a fixed
 * message. AplicaPrecosProgramados instead lets exceptions reach its caller. The two Prepara
 * functions set only SQL and parameters, leaving the opening and the transaction to the owner of
 * the query.
 */
#include "backoffice/products/promocoes.h"

#include <common/register_forms.h>
#include <common/table_register.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cmath>

namespace backoffice::products {

using platform::sys::Currency;
using platform::util::Trim;

namespace {


// Text that does not read as money becomes zero instead of an error, so a blank promotional price
// is stopped by the price test in VerificaPromocao.
Currency Valor(const std::string& s) {
    Currency c;
    return Currency::TryFromString(Trim(s), c) ? c : Currency();
}

// Drops the time of day so that dates compare by whole days: 45000.25 and 45000.75 both give
// 45000.
int Dia(platform::sys::TDateTime d) { return static_cast<int>(std::floor(d)); }

// The product is its own argument and p.codPro is not read, because GravaPromocoes repeats one
// promotion over many products. The names set here appear in both the insert and the update text;
// a rename has to reach all three places.
void Parametros(platform::db::Query& q, int codPro, const Promocao& p) {
    q.ParamByName("CODPRO").SetAsInteger(codPro);
    q.ParamByName("INICIO").SetAsDate(p.inicio);
    q.ParamByName("TERMINO").SetAsDate(p.termino);
    q.ParamByName("PROMOCAO").SetAsCurrency(Valor(p.preco));
    int emp = 0;
    // An empty company does not parse and goes in as an empty value; AtualizaPromocoes accepts a
    // null COD_EMP whichever company it runs for.
    if (platform::sys::TryStrToInt(Trim(p.codEmp), emp)) q.ParamByName("CODEMP").SetAsInteger(emp);
    else q.ParamByName("CODEMP").SetValue({});
    q.ParamByName("TIPO").SetAsInteger(p.tipo);
}

// Runs `trabalho` in one transaction: committed, or rolled back with `erro`.
template <class F>
ResultadoPromocao Transacao(platform::db::Database& db, const char* erro, F trabalho) {
    ResultadoPromocao r;
    platform::db::Transaction tr(db);
    tr.StartTransaction();
    try {
        platform::db::Query q(db, tr);
        trabalho(q, r);
        tr.Commit();
        // Set only after Commit has returned, so a commit that throws is reported as a failure
        // too.
        r.ok = true;
    } catch (const std::exception&) {
        tr.Rollback();
        // Clears a codigo the work may already have filled in, as the row it names was rolled
        // back.
        r = {};
        r.mensagem = erro;
    }
    return r;
}

}  // namespace

Verificacao VerificaPromocao(const Promocao& p, platform::sys::TDateTime hoje, std::optional<std::string> precoVenda) {
    if (precoVenda && p.codPro == 0) return {"", "EdtCodProd"};
    if (Valor(p.preco) <= Currency()) return {"", "EdtPromocao"};
    // Only an earlier day is refused, so a promotion that starts and ends on the same day passes.
    if (Dia(p.termino) < Dia(p.inicio)) return {"O término tem que ser maior que o início", "EdtInicio"};
    if (Dia(p.termino) < Dia(hoje)) return {"O término tem que ser maior ou igual hoje", "EdtInicio"};
    // With a sale price of 10.00, a promotion at 10.00 passes and one at 10.01 is refused. An
    // empty sale price counts as zero, so whatever price got this far is refused.
    if (precoVenda && Valor(*precoVenda) < Valor(p.preco))
        return {"O preço de promocional está maior que o preco de venda", "EdtPromocao"};
    return {};
}

ResultadoPromocao GravaPromocao(platform::db::Database& db, const Promocao& p, int codPromocao) {
    if (!common::Acesso(kAcessoPromocao, codPromocao ? "A" : "I")) return {false, common::kSemPermissao, 0};
    if (codPromocao == 0)
        return Transacao(db, "Erro ao gravar a Promoção", [&](platform::db::Query& q, ResultadoPromocao& r) {
            q.SetSQL("SELECT * FROM SP_INSERT_PROMOCAO(:CODPRO, :INICIO, :TERMINO, :PROMOCAO, :CODEMP, :TIPO)");
            Parametros(q, p.codPro, p);
            // The procedure is selected from, so it is opened like a query and the new key is read
            // from its row before closing.
            q.Open();
            r.codigo = q.FieldByName("CODIGO").AsInteger();
            q.Close();
        });
    return Transacao(db, "Erro ao gravar a promoção", [&](platform::db::Query& q, ResultadoPromocao& r) {
        q.SetSQL("UPDATE PROMOCOES SET COD_PRO = :CODPRO, DATA_INICIO = :INICIO, DATA_TERMINO = :TERMINO, "
                 "VALOR_PROMOCAO = :PROMOCAO, COD_EMP = :CODEMP, TIPO_PROMOCAO = :TIPO WHERE COD_PROMOCAO = :COD");
        Parametros(q, p.codPro, p);
        q.ParamByName("COD").SetAsInteger(codPromocao);
        q.ExecSQL();
        r.codigo = codPromocao;
    });
}

ResultadoPromocao GravaPromocoes(platform::db::Database& db, const std::vector<int>& produtos, const Promocao& p) {
    if (!common::Acesso(kAcessoPromocao, "I")) return {false, common::kSemPermissao, 0};
    return Transacao(db, "Erro ao gravar a Promoção", [&](platform::db::Query& q, ResultadoPromocao& r) {
        // One product that fails undoes the ones before it. After the loop r.codigo holds the last
        // product's key, or 0 when the list is empty, which still counts as success.
        for (int cod : produtos) {
            q.SetSQL("SELECT * FROM SP_INSERT_PROMOCAO(:CODPRO, :INICIO, :TERMINO, :PROMOCAO, :CODEMP, :TIPO)");
            Parametros(q, cod, p);
            q.Open();
            r.codigo = q.FieldByName("CODIGO").AsInteger();
            q.Close();
        }
    });
}

ResultadoPromocao ExcluiPromocao(platform::db::Database& db, int codPromocao) {
    if (!common::Acesso(kAcessoPromocao, "E")) return {false, common::kSemPermissao, 0};
    return Transacao(db, "Erro ao excluir a promoção", [&](platform::db::Query& q, ResultadoPromocao&) {
        q.SetSQL("DELETE FROM PROMOCOES WHERE COD_PROMOCAO = :COD");
        q.ParamByName("COD").SetAsInteger(codPromocao);
        q.ExecSQL();
    });
}

ResultadoPromocao AtualizaPromocoes(platform::db::Database& db, platform::sys::TDateTime data,
                                    platform::sys::TDateTime hoje, int codEmp,
                                    const std::function<void()>& aoIncluir) {
    // Zeroing and applying together: a failure leaves the prices as they were.
    return Transacao(db, "Erro ao atualizar as promoções", [&](platform::db::Query& q, ResultadoPromocao&) {
        q.SetSQL("UPDATE PRODUTO SET PROMOCAO_PRO = 0 WHERE PROMOCAO_PRO > 0");
        q.ExecSQL();
        // Runs inside the open transaction, so a std::exception thrown by the callback also undoes
        // the zeroing.
        if (aoIncluir) aoIncluir();
        // With data 10 May and hoje 3 May, a promotion from 1 to 12 May is taken, one from 1 to 8
        // May has ended and one from 5 to 20 May has not started. The descending order makes the
        // soonest end win: for one product, 8.00 until the 31st is written first and 7.00 until
        // the 12th then overwrites it.
        q.SetSQL("SELECT COD_PRO, VALOR_PROMOCAO FROM PROMOCOES WHERE DATA_TERMINO >= :DATA AND DATA_INICIO <= :HOJE "
                 "AND (COD_EMP IS NULL OR COD_EMP = :EMP) ORDER BY DATA_TERMINO DESC");
        q.ParamByName("DATA").SetAsDate(data);
        q.ParamByName("HOJE").SetAsDate(hoje);
        q.ParamByName("EMP").SetAsInteger(codEmp);
        // A second query is needed because q is still being read in the loop; sharing its
        // transaction keeps these updates and the zeroing in one commit.
        platform::db::Query u(db, q.GetTransaction());
        u.SetSQL("UPDATE PRODUTO SET PROMOCAO_PRO = :VALOR WHERE COD_PRO = :COD");
        for (q.Open(); !q.Eof(); q.Next()) {
            u.ParamByName("VALOR").SetValue(q.FieldByName("VALOR_PROMOCAO").GetValue());
            u.ParamByName("COD").SetAsInteger(q.FieldByName("COD_PRO").AsInteger());
            u.ExecSQL();
        }
        q.Close();
    });
}

std::optional<ProdutoPromocao> ProdutoDaPromocao(platform::db::Database& db, int codPro) {
    auto r = platform::db::QueryRow(db, "SELECT COD_PRO, NOME_PRO, VALOR_PRO FROM PRODUTO WHERE COD_PRO = :CODPRO",
                                    {{"CODPRO", codPro}});
    if (!r) return std::nullopt;
    return ProdutoPromocao{Trim((*r)["NOME_PRO"].AsString()), (*r)["VALOR_PRO"].IsNull() ? 0 : (*r)["VALOR_PRO"].AsFloat()};
}

void PreparaListaPromocoes(platform::db::Query& q, std::optional<int> codPro, platform::sys::TDateTime data) {
    q.SetSQL(std::string("SELECT P.*, Z.NOME_PRO, Z.VALOR_PRO, CASE P.TIPO_PROMOCAO WHEN 0 THEN 'PANFLETO' "
                         "WHEN 1 THEN 'DA CASA' WHEN 2 THEN 'VENCIMENTO' ELSE '' END AS CALC_TIPO "
                         "FROM PROMOCOES P INNER JOIN PRODUTO Z ON (P.COD_PRO = Z.COD_PRO)") +
             (codPro ? " WHERE P.COD_PRO = :CODPRO AND P.DATA_TERMINO >= :DATA" : " WHERE P.DATA_TERMINO >= :DATA") +
             " ORDER BY Z.NOME_PRO");
    // CODPRO exists in the text only when a product was given, so it is set under the same
    // condition.
    if (codPro) q.ParamByName("CODPRO").SetAsInteger(*codPro);
    q.ParamByName("DATA").SetAsDate(data);
}

void AplicaPrecosProgramados(platform::db::Database& db) {
    platform::db::Transaction tr(db);
    platform::db::TransactionScope scope(tr);
    // The copy must come before the clearing: a scheduled 12.50 first becomes VALOR_PRO and is
    // then zeroed. In the other order the copy would find no row above zero.
    for (const char* sql : {"UPDATE PRODUTO SET VALOR_PRO = PRECO_PROGRAMADO WHERE PRECO_PROGRAMADO > 0",
                            "UPDATE PRODUTO SET PRECO_PROGRAMADO = 0 WHERE PRECO_PROGRAMADO > 0"}) {
        platform::db::Query q(db, tr);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    scope.Commit();
}

void PreparaEstoqueConsignado(platform::db::Query& q, int codPro, int codEmp) {
    q.SetSQL("select e.*, c.nome_cli, c.telres_cli, c.celular_cli, p.NOME_PRO from estoque_consignado e inner join "
             "cliente c on ( c.cod_cli = e.cod_cli ) inner join produto P on ( P.cod_pro = E.cod_pro ) where e.cod_pro "
             "= :cod_pro and e.COD_EMP = :cod_emp");
    q.ParamByName("cod_pro").SetAsInteger(codPro);
    q.ParamByName("cod_emp").SetAsInteger(codEmp);
}

}  // namespace backoffice::products
