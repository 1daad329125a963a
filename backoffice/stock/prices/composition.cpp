/*
 * Reads and edits the component rows of a composite product and keeps SQL details away from the
 * windows that call it. The two reads run through LeEmTransacao and hand back plain Componente
 * values, so callers hold no open query. The insert and the delete share NoComponente, which runs
 * one statement through GravaEmTransacao; their result is empty on success and otherwise holds the
 * text to show.
 */
#include "backoffice/stock/prices/composition.h"

#include "backoffice/stock/prices/transacao.h"
#include "platform/sys/format.h"
#include "platform/util/text.h"

namespace backoffice::stock::prices {

namespace {

// One statement on a component of a product (its quantity where given), in a transaction of its own.
std::optional<std::string> NoComponente(platform::db::Database& db, const char* sql, int codPro, int componente,
                                        std::optional<Currency> quant, const char* erro) {
    return GravaEmTransacao(
        db,
        [&](platform::db::Query& q) {
            q.SetSQL(sql);
            q.ParamByName("COD").SetAsInteger(codPro);
            q.ParamByName("COMP").SetAsInteger(componente);
            // The delete statement has no :QUANT parameter, so the quantity is bound when the
            // caller passes one and skipped for nullopt.
            if (quant) q.ParamByName("QUANT").SetAsCurrency(*quant);
            q.ExecSQL();
        },
        erro);
}

}  // namespace

std::vector<Componente> ListaComposicao(platform::db::Database& db, int codPro) {
    return LeEmTransacao(db, [&](platform::db::Query& q) {
        q.SetSQL("SELECT C.COD_PRO_COMPOSICAO, P.NOME_PRO, U.DESCRICAO, C.QUANT FROM PRODUTOS_COMPOSICAO C "
                 "INNER JOIN PRODUTO P ON P.COD_PRO = C.COD_PRO_COMPOSICAO "
                 "INNER JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA "
                 "WHERE C.COD_PRO = :COD ORDER BY P.NOME_PRO");
        q.ParamByName("COD").SetAsInteger(codPro);
        q.Open();
        std::vector<Componente> v;
        // The fields are read by position: 0 to 3 fill Codigo, Nome, Unidade and Quant in that
        // order. Reordering the SELECT means reordering this list too.
        for (; !q.Eof(); q.Next())
            v.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                         q.Fields(3).AsCurrency()});
        return v;
    });
}

std::optional<Componente> BuscaComponente(platform::db::Database& db, int codigo) {
    return LeEmTransacao(db, [&](platform::db::Query& q) {
        q.SetSQL("SELECT P.NOME_PRO, U.DESCRICAO FROM PRODUTO P INNER JOIN UNIDADE_MEDIDA U "
                 "ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA WHERE P.COD_PRO = :COD");
        q.ParamByName("COD").SetAsInteger(codigo);
        q.Open();
        std::optional<Componente> c;
        // The code comes from the argument, as the query does not select it. Quant stays at zero
        // because a product looked up here has no quantity yet.
        if (!q.Eof()) c = Componente{codigo, q.Fields(0).AsString(), q.Fields(1).AsString(), {}};
        return c;
    });
}

std::optional<std::string> InsereComponente(platform::db::Database& db, int codPro, const std::string& codigo,
                                            Currency quant) {
    const std::string cod = platform::util::Trim(codigo);
    if (cod.empty()) return std::string(kMsgDigiteCodigoProduto);
    if (quant <= Currency()) return std::string(kMsgVerifiqueQuantidade);
    int n = 0;
    // Text such as "12a" passes the empty check but is no integer, so it ends here with the save
    // message and the database is not touched.
    if (!platform::sys::TryStrToInt(cod, n)) return std::string(kMsgErroGravarComponente);
    return NoComponente(db,
                        "INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (:COD, :COMP, :QUANT)",
                        codPro, n, quant, kMsgErroGravarComponente);
}

std::optional<std::string> ExcluiComponente(platform::db::Database& db, int codPro, int codigo) {
    // A delete that matches no row is not an SQL error, so removing a component already gone also
    // counts as done.
    return NoComponente(db, "DELETE FROM PRODUTOS_COMPOSICAO WHERE COD_PRO = :COD AND COD_PRO_COMPOSICAO = :COMP", codPro,
                        codigo, std::nullopt, kMsgErroExcluirComponente);
}

}  // namespace backoffice::stock::prices
