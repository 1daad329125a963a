/*
 * Builds the SQL for the orders of one company and one print location, and runs the reads and
 * stamps on COZINHA. Shared fragments for tables, conditions and key are joined into the SELECTs,
 * so the grid, the list of unprinted keys and the ticket pick open lines by the same rules. A key
 * from ChavesNaoImpressas goes back in as :CHAVE of the ticket query, and the line pairs read
 * there come back to MarcaImpresso. The methods that reach the database open and commit their own
 * transactions.
 */
#include "kitchen/pedidos.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cmath>
#include <stdexcept>

namespace kitchen {

namespace db = platform::db;
namespace sys = platform::sys;

namespace {

// Lines of the company, open, in a sent order, of products printed at the
// location. The table joins on its company too: table codes repeat across
// companies.
constexpr const char* kDe =
    " FROM COZINHA C"
    " JOIN CONTA_CLIENTE CC ON CC.CODIGO = C.CODIGO AND CC.COD_EMP = C.COD_EMP"
    " JOIN MESAS_ADICIONAIS M ON M.COD = CC.CONTA AND M.COD_EMP = CC.COD_EMP"
    " JOIN PRODUTO P ON P.COD_PRO = C.COD_PRO"
    " LEFT JOIN CLIENTE CL ON CL.COD_CLI = CC.COD_CLI"
    " LEFT JOIN VENDEDOR V ON V.COD_VEND = C.COD_VEND";
// The location is tested with IN rather than a join, so a product linked twice to it does not
// repeat the order line. Stamping HORA_ENTREGUE takes a line out of the SELECTs built on this.
constexpr const char* kOnde =
    " WHERE C.COD_EMP = :COD_EMP AND C.HORA_ENTREGUE IS NULL AND C.PEDIDO_FECHADO = 1"
    " AND C.COD_PRO IN (SELECT R.COD_PRO FROM PRODUTO_REST_IMP R WHERE R.COD_LOCAL = :COD_LOCAL AND R.COD_EMP = :COD_EMP)";
// The ten-character date becomes eight digits and the order number follows, so order 17 gives a
// key of ten characters. The key list and the ticket query must share this expression, or :CHAVE
// would match no line.
constexpr const char* kChave =
    "CAST(REPLACE(CAST(CAST(C.PEDIDO_DATA_HORA AS DATE) AS VARCHAR(10)), '-', '') || C.PEDIDO_NUMERO AS VARCHAR(21))";
// The print tickets need the company's settings row.
constexpr const char* kParametros = " JOIN PARAMETROS PA ON PA.COD_EMP = C.COD_EMP";
// The UPDATE statements have no alias C, so the company and location tests are repeated with bare
// column names. A pair from another company or location changes no row.
constexpr const char* kDoLocal =
    " AND COD_EMP = :COD_EMP AND COD_PRO IN (SELECT COD_PRO FROM PRODUTO_REST_IMP WHERE COD_LOCAL = :COD_LOCAL AND COD_EMP = :COD_EMP)";

}  // namespace

// CarregaPedidos copies these columns by name into fields defined in TfrmPrincipal, so a new
// column needs its definition there too.
std::string SqlPedidosCozinha() {
    return std::string(
               "SELECT C.COD_EMP, C.CODIGO, C.ORDEM, C.COD_PRO, P.NOME_PRO, C.QUANT, C.OBSERVACAO, M.DESCRICAO AS MESA,"
               " C.HORA_PEDIDO, C.HORA_PRONTO, C.HORA_ALERTA, C.HORA_ENTREGUE, P.TEMPO_PREPARO, C.CANCELADO,"
               " CL.NOME_CLI, V.NOME_VEND, CAST(NULL AS INTEGER) AS SELECAO, C.PEDIDO_DATA_HORA, C.PEDIDO_NUMERO") +
           kDe + kOnde + " ORDER BY C.PEDIDO_NUMERO DESC, C.ORDEM";
}

// MESA is the table's description when REST_TIPO is 'MESA', otherwise the PEDIDO_MESA kept on the
// line. The LEFT JOIN lets a location without a row of its own still get its ticket.
std::string SqlImprimeCozinha() {
    return std::string(
               "SELECT C.COD_EMP, C.CODIGO, C.ORDEM, C.COD_PRO, P.NOME_PRO, C.QUANT, C.OBSERVACAO,"
               " CASE WHEN PA.REST_TIPO = 'MESA' THEN M.DESCRICAO ELSE C.PEDIDO_MESA END AS MESA,"
               " C.HORA_PEDIDO, C.HORA_PRONTO, C.HORA_ALERTA, C.HORA_ENTREGUE, C.IMPRESSO, C.PEDIDO_NUMERO,"
               " C.COZINHA, C.COPA, C.CANCELADO, PA.REST_TIPO, CL.NOME_CLI, V.NOME_VEND || '.' AS NOME_VEND,"
               " M.DESCRICAO AS COMANDA_DESC,"
               " CAST(SUBSTRING(COALESCE(L.DESCRICAO, '') FROM 1 FOR 12) AS CHAR(12)) AS DESCRICAO_LOCAL, ") +
           kChave + " AS CHAVE, C.PEDIDO_DATA_HORA" + kDe + kParametros +
           " LEFT JOIN REST_LOCAIS_IMP L ON L.COD_EMP = C.COD_EMP AND L.COD = :COD_LOCAL" + kOnde +
           " AND C.IMPRESSO <> 'S' AND " + kChave + " = :CHAVE ORDER BY C.PEDIDO_NUMERO, C.ORDEM";
}

// 3725 gives hour 1, minute 62 - 60 = 2 and second 5. The largest value accepted is 86399; a
// negative one throws as well.
sys::TDateTime SecToTime(long long segundos) {
    if (segundos < 0 || segundos >= 24 * 3600) throw std::out_of_range("'" + std::to_string(segundos) + "' is not a valid time");
    return sys::EncodeTime(static_cast<int>(segundos / 3600), static_cast<int>(segundos / 60 - 60 * (segundos / 3600)),
                           static_cast<int>(segundos % 60));
}

// An order at 12:00 with 15 minutes of preparation is due at 12:15: at 12:20 the result is
// 00:05:00 with "-", at 12:10 it is 00:05:00 with "+". Exactly at the due time the sign is "+".
TempoLinhaCozinha CalculaLinhaCozinha(sys::TDateTime horaPedido, sys::TDateTime tempoPreparo, sys::TDateTime agora,
                                      int cancelado, bool pronto) {
    TempoLinhaCozinha t;
    const double previsto = horaPedido + tempoPreparo;
    // The small addition keeps whole seconds whole: 300 seconds held as a day fraction can come
    // back as 299.9999999, which floor would cut to 299.
    const auto segundos = static_cast<long long>(std::floor(std::abs(previsto - agora) * 86400 + 1e-6));
    try {
        // SecToTime goes first: when it throws, the sign has not been set and stays empty.
        t.TempoRestante = SecToTime(segundos);
        t.FTempoRestante = agora > previsto ? "-" : "+";
    } catch (const std::out_of_range&) {
        t.TempoRestante = 0;
    }
    t.STR_CANCELADO = cancelado == 1 ? "CANCELADO" : pronto ? "PRONTO" : "PREPARAR";
    return t;
}

std::string ArquivoLayoutCozinha(const std::string& pasta, const std::string& layout) {
    const std::string l = platform::util::UpperCase(layout);
    const bool padrao = l == "PADRAO" || l == "PADRÃO";
    return sys::IncludeTrailingPathDelimiter(pasta) + (padrao ? "../Report/VuzuDedovuv.fr3" : "../Report/VuzuDedovuvL2.fr3");
}

std::vector<std::string> PedidosCozinha::ChavesNaoImpressas() {
    db::Transaction tr(db_);
    db::TransactionScope s(tr);
    db::Query q(db_, tr);
    // GROUP BY reduces the lines of an order to one key. The PARAMETROS join keeps out keys for
    // which the ticket query, which needs the same settings row, would find nothing.
    q.SetSQL(std::string("SELECT ") + kChave + " AS CHAVE" + kDe + kParametros + kOnde +
             " AND C.IMPRESSO <> 'S' GROUP BY 1 ORDER BY 1");
    q.ParamByName("COD_EMP").SetAsInteger(emp_);
    q.ParamByName("COD_LOCAL").SetAsInteger(local_);
    std::vector<std::string> chaves;
    for (q.Open(); !q.Eof(); q.Next()) chaves.push_back(q.FieldByName("CHAVE").AsString());
    s.Commit();
    return chaves;
}

void PedidosCozinha::MarcaImpresso(const std::vector<std::pair<int, int>>& linhas) {
    db::Transaction tr(db_);
    db::TransactionScope s(tr);
    db::Query q(db_, tr);
    q.SetSQL(std::string("UPDATE COZINHA SET IMPRESSO = 'S' WHERE CODIGO = :CODIGO AND ORDEM = :ORDEM") + kDoLocal);
    for (const auto& [codigo, ordem] : linhas) {
        q.ParamByName("CODIGO").SetAsInteger(codigo);
        q.ParamByName("ORDEM").SetAsInteger(ordem);
        q.ParamByName("COD_EMP").SetAsInteger(emp_);
        q.ParamByName("COD_LOCAL").SetAsInteger(local_);
        q.ExecSQL();
    }
    s.Commit();
}

int PedidosCozinha::MarcaLinhas(const std::vector<std::pair<int, int>>& linhas, bool entregue, sys::TDateTime hora) {
    int feitas = 0;
    for (const auto& [codigo, ordem] : linhas) {
        // The transaction is opened inside the loop, so lines already committed keep their stamp
        // if a later one fails.
        db::Transaction tr(db_);
        db::TransactionScope s(tr);
        db::Query q(db_, tr);
        // A column name cannot be a bound parameter, so it is chosen from two fixed words. The old
        // value is not tested: marking again replaces the earlier time.
        q.SetSQL(std::string("UPDATE COZINHA SET ") + (entregue ? "HORA_ENTREGUE" : "HORA_PRONTO") +
                 " = :HORA WHERE CODIGO = :CODIGO AND ORDEM = :ORDEM" + kDoLocal);
        q.ParamByName("HORA").SetAsDateTime(hora);
        q.ParamByName("CODIGO").SetAsInteger(codigo);
        q.ParamByName("ORDEM").SetAsInteger(ordem);
        q.ParamByName("COD_EMP").SetAsInteger(emp_);
        q.ParamByName("COD_LOCAL").SetAsInteger(local_);
        q.ExecSQL();
        feitas += static_cast<int>(q.RowsAffected());
        s.Commit();
    }
    return feitas;
}

int PedidosCozinha::EntregaAutomatica(int manter, sys::TDateTime hora) {
    std::vector<int> contas;
    {
        db::Transaction tr(db_);
        db::TransactionScope s(tr);
        db::Query q(db_, tr);
        // With manter 2 and open accounts 10, 11, 12 and 13, the descending order skips 13 and 12
        // and returns 11 and 10. DISTINCT makes the skip count accounts, not lines.
        q.SetSQL(std::string("SELECT SKIP (:QTDE) DISTINCT C.CODIGO") + kDe + kOnde + " ORDER BY C.CODIGO DESC");
        q.ParamByName("QTDE").SetAsInteger(manter);
        q.ParamByName("COD_EMP").SetAsInteger(emp_);
        q.ParamByName("COD_LOCAL").SetAsInteger(local_);
        for (q.Open(); !q.Eof(); q.Next()) contas.push_back(q.FieldByName("CODIGO").AsInteger());
        s.Commit();
    }
    for (int codigo : contas) {
        db::Transaction tr(db_);
        db::TransactionScope s(tr);
        db::Query q(db_, tr);
        // The IS NULL test keeps the time of lines delivered earlier on the same account.
        q.SetSQL(std::string("UPDATE COZINHA SET HORA_ENTREGUE = :HORA WHERE CODIGO = :CODIGO AND HORA_ENTREGUE IS NULL") +
                 kDoLocal);
        q.ParamByName("HORA").SetAsDateTime(hora);
        q.ParamByName("CODIGO").SetAsInteger(codigo);
        q.ParamByName("COD_EMP").SetAsInteger(emp_);
        q.ParamByName("COD_LOCAL").SetAsInteger(local_);
        q.ExecSQL();
        s.Commit();
    }
    return static_cast<int>(contas.size());
}

}  // namespace kitchen
