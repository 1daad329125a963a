/*
 * Generates registers of the exits book from two sources: series D sales, one register per day,
 * and checkout summary maps, one register per map with value. Both generators check the user's
 * access, then work in a single transaction that is committed after the whole period is done. In
 * it they delete the matching registers of an earlier run, insert each register through a stored
 * procedure and use the code it returns for the item lines. Running a period again therefore
 * replaces its registers instead of doubling them.
 */
#include "backoffice/fiscal/reg_saidas.h"

#include <backoffice/base/liga.h>
#include <common/register_forms.h>
#include <common/table_register.h>
#include <common/text_helpers.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/storedproc.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <cmath>
#include <optional>
#include <vector>

namespace backoffice::fiscal {

namespace db = platform::db;
using platform::sys::Currency;
using platform::sys::TDateTime;
using platform::util::Trim;

namespace {

// Read once per run and repeated in each register.
struct Empresa {
    std::string cnpj, insc, uf;
};

// The register's columns are 14 wide: the CNPJ goes without its mask, and
// so does a registration typed with one that would not fit.
std::string CabeEm14(const std::string& texto) {
    const std::string t = Trim(texto);
    return t.size() <= 14 ? t : Trim(common::RetiraMascara(t));
}

Empresa LeEmpresa(db::Database& banco, db::Transaction& t, int codEmp) {
    db::Query q(banco, t);
    q.SetSQL("SELECT CNPJ_EMP, INSC_EMP, EST_EMP FROM EMPRESA WHERE COD_EMP = :CODEMP");
    q.ParamByName("CODEMP").SetAsInteger(codEmp);
    q.Open();
    Empresa e;
    // A company code without a row is not an error here: the three texts stay empty and go into
    // the registers that way.
    if (!q.Eof()) {
        e.cnpj = Trim(common::RetiraMascara(q.FieldByName("CNPJ_EMP").AsString()));
        e.insc = CabeEm14(q.FieldByName("INSC_EMP").AsString());
        e.uf = Trim(q.FieldByName("EST_EMP").AsString());
    }
    q.Close();
    return e;
}

// One register stands for a run of documents, from `numero` to `numeroFinal`. The optional fields
// are sent as null when unset: the series for a map, the map code for series D.
struct Registro {
    TDateTime data = 0;
    std::string cnpj, modelo, uf, insc;
    std::optional<std::string> serie;
    int numero = 0, numeroFinal = 0;
    Currency total;
    std::optional<int> codMapa;
};

int InsereRegistro(db::Database& banco, db::Transaction& t, const Registro& r, int codEmp) {
    db::StoredProc sp(banco, t, "SP_INSERT_REG_SAIDAS");
    Liga(sp, {{"DATA", db::Value::Date(r.data)}, {"CNPJ", r.cnpj}, {"CODMODELO", r.modelo}});
    // Clear sends a null, which is not the same as an empty series.
    if (r.serie) sp.ParamByName("SERIE").SetAsString(*r.serie);
    else sp.ParamByName("SERIE").Clear();
    Liga(sp, {{"NUMERONOTA", r.numero}, {"EMITENTE", "P"}, {"VALORTOTAL", r.total}, {"SITUACAO", "N"},
              {"CODEMP", codEmp}});
    sp.ParamByName("CODSAIDA").Clear();
    Liga(sp, {{"UF", r.uf}, {"INSC", r.insc}, {"NFINAL", r.numeroFinal}});
    if (r.codMapa) sp.ParamByName("CODMAPA").SetAsInteger(*r.codMapa);
    else sp.ParamByName("CODMAPA").Clear();
    // Opened like a select, not executed, because the procedure hands the new register's code back
    // as a row.
    sp.Open();
    const int codigo = sp.FieldByName("CODREG").AsInteger();
    sp.Close();
    // The item lines are keyed by this code, so going on without a valid one would leave them
    // attached to no register. The raise stops the run before its commit.
    if (codigo <= 0) throw ErroLivroSaidas("SP_INSERT_REG_SAIDAS returned no register");
    return codigo;
}

// Keeps one insert statement for the whole run and fills it again for each item line. With
// `comCst` the statement also names the CST column; the retained ICMS and its base are written as
// zero in both forms.
class InsereItem {
public:
    InsereItem(db::Database& banco, db::Transaction& t, bool comCst) : q_(banco, t), comCst_(comCst) {
        q_.SetSQL(comCst ? "INSERT INTO ITENS_REGISTRO_LIVRO_SAIDAS (CODIGO, ORDEM, CFOP, BASE_CALCULO, VALOR_ICMS,"
                           " ISENTA_NAO_TRIBUTADA, OUTRAS, ALIQUOTA, CODIGO_EMPRESA, VALOR_TOTAL, ICMS_RETIDO,"
                           " BASE_CALCULO_RETIDO, CST) VALUES (:CODIGO, :ORDEM, :CFOP, :BASE, :ICMS, :ISENTAS,"
                           " :OUTRAS, :ALIQ, :CODEMP, :TOTAL, 0, 0, :CST)"
                         : "INSERT INTO ITENS_REGISTRO_LIVRO_SAIDAS (CODIGO, ORDEM, CFOP, BASE_CALCULO, VALOR_ICMS,"
                           " ISENTA_NAO_TRIBUTADA, OUTRAS, ALIQUOTA, CODIGO_EMPRESA, VALOR_TOTAL, ICMS_RETIDO,"
                           " BASE_CALCULO_RETIDO) VALUES (:CODIGO, :ORDEM, :CFOP, :BASE, :ICMS, :ISENTAS,"
                           " :OUTRAS, :ALIQ, :CODEMP, :TOTAL, 0, 0)");
    }
    void operator()(int codigo, int ordem, const ValoresItemSaidas& v, int codEmp, const std::string& cst = {}) {
        Liga(q_, {{"CODIGO", codigo}, {"ORDEM", ordem}, {"CFOP", v.cfop}, {"BASE", v.base}, {"ICMS", v.icms},
                  {"ISENTAS", v.isentas}, {"OUTRAS", v.outras}, {"ALIQ", v.aliquota}, {"CODEMP", codEmp},
                  {"TOTAL", v.valorTotal}});
        // The parameter exists only in the longer statement, so it must not be set for the other
        // one.
        if (comCst_) q_.ParamByName("CST").SetAsString(cst);
        q_.ExecSQL();
    }

private:
    db::Query q_;
    bool comCst_;
};

// Deletes the registers the select of codes names, their items first (a
// database without the cascade keeps none behind); the count of registers.
int ExcluiRegistros(db::Database& banco, db::Transaction& t, const std::string& onde, const db::Binds& binds) {
    // `onde` is pasted into the SQL, so it has to be fixed text that refers to the register as R,
    // with its values passed in `binds`. Both statements repeat the condition, and so both receive
    // the same binds.
    int n = 0;
    // The order matters: the items are found through the register rows, which are gone after the
    // second delete.
    for (const char* tabela : {"ITENS_REGISTRO_LIVRO_SAIDAS", "REGISTRO_LIVRO_SAIDAS"}) {
        db::Query q(banco, t);
        q.SetSQL(std::string("DELETE FROM ") + tabela +
                 " WHERE CODIGO IN (SELECT R.CODIGO FROM REGISTRO_LIVRO_SAIDAS R WHERE " + onde + ")");
        for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
        q.ExecSQL();
        // Overwritten in the second round, so the count returned is that of the registers and not
        // of their items.
        n = static_cast<int>(q.RowsAffected());
    }
    return n;
}

// Each row of a select over the company's period (DATAINI, DATAFIN, CODEMP).
void NoPeriodo(db::Database& banco, db::Transaction& t, int codEmp, TDateTime inicio, TDateTime fim, const char* sql,
               const std::function<void(db::Query&)>& linha) {
    // The select stays open while `linha` runs. The callers here just collect rows in it and do
    // their deletes and inserts after it has closed. The SQL has to use all three parameters.
    db::Query q(banco, t);
    q.SetSQL(sql);
    Liga(q, {{"DATAINI", db::Value::Date(inicio)}, {"DATAFIN", db::Value::Date(fim)}, {"CODEMP", codEmp}});
    for (q.Open(); !q.Eof(); q.Next()) linha(q);
    q.Close();
}

// Called before the transaction is opened, so a refusal reaches the caller with its own text and
// nothing has been read or changed.
void ConfereAcesso(const char* codigo) {
    if (!common::Acesso(codigo, "I")) throw ErroLivroSaidas(common::kSemPermissao);
}

// The net value of the items, the sale's discount shared out, as a float.
constexpr const char* kValorLiquido =
    "SUM(CAST(I.QUANT AS DOUBLE PRECISION) * I.VALOR - COALESCE(I.DESCONTO, 0) - CASE WHEN"
    " COALESCE(V.TOTAL_VEN, 0) + COALESCE(V.DESCONTO_VEN, 0) = 0 THEN 0 ELSE ((COALESCE(V.DESCONTO_VEN, 0) * 100 /"
    " (CAST(V.TOTAL_VEN AS DOUBLE PRECISION) + COALESCE(V.DESCONTO_VEN, 0))) * (CAST(I.QUANT AS DOUBLE PRECISION) *"
    " I.VALOR - COALESCE(I.DESCONTO, 0))) / 100 END)";

// Runs `trabalho` inside one transaction and returns the counters it filled, which the caller sees
// only if the commit succeeded.
template <class F>
GeracaoLivroSaidas EmUmaTransacao(db::Database& banco, const char* erro, F&& trabalho) {
    GeracaoLivroSaidas g;
    try {
        db::Transaction t(banco);
        db::TransactionScope escopo(t);
        trabalho(t, g);
        // Reached only when the work raised nothing, so a period is never committed half done by
        // this call.
        escopo.Commit();
    } catch (const ErroLivroSaidas&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroLivroSaidas(erro);
    }
    return g;
}

}  // namespace

Currency IcmsDoItem(Currency valor, Currency aliquota, bool truncar) {
    const Currency icms = Currency::FromDouble(valor.ToDouble() * aliquota.ToDouble() / 100.0);
    if (!truncar) return icms;
    // Cuts to whole cents: 10.99 at 18% is 1.9782, which becomes 197.82 and then 1.97. The small
    // addition makes up for binary fractions: 0.29 times 100 comes out just under 29 and would
    // otherwise be cut to 0.28.
    return Currency::FromDouble(std::trunc(icms.ToDouble() * 100.0 + 0.0009) / 100.0);
}

// Puts the full value into exactly one of base, exempt or other, besides the total. A "TRI" value
// of 200 at 18% gives base 200, ICMS 36 and rate 18; "ISE" and "NT" go to exempt; whatever is
// left, "ST" included, goes to other. Outside "TRI" the rate passed in is not recorded.
ValoresItemSaidas ItemSaidasPorTipo(const std::string& tipoGrp, Currency valor, Currency aliquota, bool truncar,
                                    int cfop) {
    ValoresItemSaidas v;
    v.cfop = cfop;
    v.valorTotal = valor;
    const std::string tipo = Trim(tipoGrp);
    if (tipo == "TRI") {
        v.base = valor;
        v.icms = IcmsDoItem(valor, aliquota, truncar);
        v.aliquota = aliquota;
    } else if (tipo == "ISE" || tipo == "NT") {
        v.isentas = valor;
    } else {
        v.outras = valor;
    }
    return v;
}

GeracaoLivroSaidas GeraRegSaidasSerieD(db::Database& banco, int codEmp, TDateTime inicio, TDateTime fim,
                                       const ProgressoLivroSaidas& progresso) {
    ConfereAcesso(kAcessoRegSaidasSerieD);
    return EmUmaTransacao(banco, kMsgErroRegSaidasSerieD, [&](db::Transaction& t, GeracaoLivroSaidas& g) {
        const Empresa e = LeEmpresa(banco, t, codEmp);
        struct Dia {
            TDateTime data;
            int primeira, ultima;
        };
        // The days are gathered first, so the select on the sales is closed before the registers
        // are rewritten.
        std::vector<Dia> dias;
        // Cancelled sales are not filtered out here, so their numbers count for the first and last
        // of the day. The total and the items below do leave them out: a day with nothing but
        // cancelled sales gets a register with total zero and no items.
        NoPeriodo(banco, t, codEmp, inicio, fim,
                  "SELECT DATA_VEN, MIN(NUMERO_NOTA_FISCAL) PRIMEIRA, MAX(NUMERO_NOTA_FISCAL) ULTIMA FROM VENDAS"
                  " WHERE DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND COD_EMP = :CODEMP AND CODIFICACAO_FISCAL = '02'"
                  " AND SERIE_NOTA_FISCAL = 'D' GROUP BY DATA_VEN ORDER BY DATA_VEN",
                  [&](db::Query& q) {
                      dias.push_back({q.FieldByName("DATA_VEN").AsDateTime(), q.FieldByName("PRIMEIRA").AsInteger(),
                                      q.FieldByName("ULTIMA").AsInteger()});
                  });
        InsereItem item(banco, t, true);
        // Declared outside the loop, so the numbering runs on through the days: after a first day
        // with 3 item lines, the second day begins at 4.
        int ordem = 0;
        for (const Dia& d : dias) {
            if (progresso) progresso("Dia " + platform::sys::DateToStr(d.data));
            // Clears just the day about to be written. The two null tests spare registers that are
            // tied to an exit or to a summary map.
            g.excluidos += ExcluiRegistros(banco, t,
                                           "R.DATA = :DIA AND R.CODIGO_EMPRESA = :CODEMP AND R.CODIFICACAO_FISCAL = '02'"
                                           " AND R.SERIE_NOTA = 'D' AND R.CODIGO_SAIDA IS NULL AND"
                                           " R.CODIGO_MAPA_RESUMO IS NULL",
                                           {{"DIA", db::Value::Date(d.data)}, {"CODEMP", codEmp}});
            Registro r;
            r.data = d.data;
            r.cnpj = e.cnpj;
            r.modelo = "02";
            r.serie = "D";
            r.numero = d.primeira;
            r.numeroFinal = d.ultima;
            r.uf = e.uf;
            r.insc = e.insc;
            // A sum without GROUP BY gives one row even when no sale matches, and COALESCE turns
            // its null into zero, so there is a value to dereference.
            r.total = db::QueryValue(t,
                                     "SELECT COALESCE(SUM(TOTAL_VEN), 0) FROM VENDAS WHERE DATA_VEN = :DIA AND"
                                     " COD_EMP = :CODEMP AND CODIFICACAO_FISCAL = '02' AND SERIE_NOTA_FISCAL = 'D'"
                                     " AND CANCELADA_VEN = 0",
                                     {{"DIA", db::Value::Date(d.data)}, {"CODEMP", codEmp}})
                          ->AsCurrency();
            const int codigo = InsereRegistro(banco, t, r, codEmp);
            ++g.registros;
            db::Query q(banco, t);
            // One row per CFOP, CST and ICMS group. Each item loses its own discount and then its
            // share of the sale's: with 90 paid after a discount of 10, the rate is 10 * 100 / (90
            // + 10) = 10%, so an item of 50 counts as 45. When paid value plus discount is zero
            // the share is taken as zero, which avoids a division by zero.
            q.SetSQL(std::string("SELECT P.CFOP_VENDAS_CF_EST, P.CST_CF_EST, G.ALIQUOTA_GRP, G.ICMS_SERVICO_GRP,"
                                 " G.TIPO_GRP, ") +
                     kValorLiquido +
                     " VALOR FROM ITENS_VENDA I JOIN VENDAS V ON (V.COD_VEN = I.COD_VEN) JOIN PRODUTO P ON"
                     " (P.COD_PRO = I.COD_PRO) JOIN GRUPO_ICMS G ON (G.COD_GRP = P.ICMS_CF_EST) WHERE V.DATA_VEN = :DIA"
                     " AND V.COD_EMP = :CODEMP AND V.CODIFICACAO_FISCAL = '02' AND V.SERIE_NOTA_FISCAL = 'D' AND"
                     " V.CANCELADA_VEN = 0 AND COALESCE(I.CANCELADO, 0) = 0 AND I.COD_EMP = :CODEMP GROUP BY"
                     " P.CFOP_VENDAS_CF_EST, P.CST_CF_EST, G.ALIQUOTA_GRP, G.ICMS_SERVICO_GRP, G.TIPO_GRP"
                     " ORDER BY P.CFOP_VENDAS_CF_EST");
            Liga(q, {{"DIA", db::Value::Date(d.data)}, {"CODEMP", codEmp}});
            for (q.Open(); !q.Eof(); q.Next()) {
                // The shares are summed as floating point in the database and converted once per
                // group, not item by item.
                const Currency valor = Currency::FromDouble(q.FieldByName("VALOR").AsFloat());
                // ICMS is not cut to cents for these sales; the truncation setting belongs to the
                // checkout and is used for the maps.
                const auto v = ItemSaidasPorTipo(q.FieldByName("TIPO_GRP").AsString(), valor,
                                                 q.FieldByName("ALIQUOTA_GRP").AsCurrency(), false,
                                                 q.FieldByName("CFOP_VENDAS_CF_EST").AsInteger());
                item(codigo, ++ordem, v, codEmp, q.FieldByName("CST_CF_EST").AsString());
                ++g.itens;
            }
            q.Close();
        }
    });
}

GeracaoLivroSaidas GeraRegSaidasMapaResumo(db::Database& banco, int codEmp, TDateTime inicio, TDateTime fim,
                                           const ProgressoLivroSaidas& progresso) {
    ConfereAcesso(kAcessoRegSaidasMapa);
    return EmUmaTransacao(banco, kMsgErroRegSaidasMapa, [&](db::Transaction& t, GeracaoLivroSaidas& g) {
        const Empresa e = LeEmpresa(banco, t, codEmp);
        // Unlike the daily generator, this clears the whole period at once, before the maps are
        // read. A map that has since been removed or has lost its value thus keeps no register.
        g.excluidos = ExcluiRegistros(banco, t,
                                      "R.DATA BETWEEN :DATAINI AND :DATAFIN AND R.CODIGO_EMPRESA = :CODEMP AND"
                                      " R.CODIFICACAO_FISCAL = '18'",
                                      {{"DATAINI", db::Value::Date(inicio)},
                                       {"DATAFIN", db::Value::Date(fim)},
                                       {"CODEMP", codEmp}});
        struct Mapa {
            int codigo;
            TDateTime data;
            int cooInicial, cooFinal;
            bool truncar;
        };
        std::vector<Mapa> mapas;
        // The join brings in the truncation setting of the map's own checkout, and a map without a
        // matching checkout is not listed. "S" turns truncation on; any other text leaves it off.
        NoPeriodo(banco, t, codEmp, inicio, fim,
                  "SELECT M.CODIGO, M.DATA, M.COO_INICIAL, M.COO_FINAL, C.TRUNCAR_CAI FROM MAPA_RESUMO M JOIN CAIXA C"
                  " ON (C.COD_CAI = M.CHECKOUT AND C.COD_EMP = M.COD_EMP) WHERE M.DATA BETWEEN :DATAINI AND :DATAFIN"
                  " AND M.COD_EMP = :CODEMP ORDER BY M.DATA, M.CHECKOUT, M.CODIGO",
                  [&](db::Query& q) {
                      mapas.push_back({q.FieldByName("CODIGO").AsInteger(), q.FieldByName("DATA").AsDateTime(),
                                       q.FieldByName("COO_INICIAL").AsInteger(), q.FieldByName("COO_FINAL").AsInteger(),
                                       Trim(q.FieldByName("TRUNCAR_CAI").AsString()) == "S"});
                  });
        InsereItem item(banco, t, false);
        for (const Mapa& m : mapas) {
            if (progresso) progresso("Mapa " + std::to_string(m.codigo));
            // Sums the same four group types that the item select below accepts, so values of
            // other types enter neither the register nor its lines.
            const Currency total =
                db::QueryValue(t,
                               "SELECT COALESCE(SUM(I.VALOR), 0) FROM ITENS_MAPA_RESUMO I JOIN GRUPO_ICMS G ON"
                               " (G.COD_GRP = I.COD_GRP) WHERE I.CODIGO = :MAPA AND TRIM(G.TIPO_GRP) IN"
                               " ('TRI', 'ISE', 'ST', 'NT')",
                               {{"MAPA", m.codigo}})
                    ->AsCurrency();
            // Skips a map without positive value before anything is inserted, so it gets no
            // register and is not counted.
            if (total <= Currency()) continue;
            Registro r;
            r.data = m.data;
            r.cnpj = e.cnpj;
            r.modelo = "18";
            r.numero = m.cooInicial;
            r.numeroFinal = m.cooFinal;
            r.total = total;
            r.uf = e.uf;
            r.insc = e.insc;
            // Links the register to its map; the series stays unset and is stored through a null
            // parameter.
            r.codMapa = m.codigo;
            const int codigo = InsereRegistro(banco, t, r, codEmp);
            ++g.registros;
            db::Query q(banco, t);
            q.SetSQL("SELECT I.VALOR, G.ALIQUOTA_GRP, G.TIPO_GRP FROM ITENS_MAPA_RESUMO I JOIN GRUPO_ICMS G ON"
                     " (G.COD_GRP = I.COD_GRP) WHERE I.CODIGO = :MAPA AND TRIM(G.TIPO_GRP) IN ('TRI', 'ISE', 'ST', 'NT')"
                     " AND I.VALOR > 0 ORDER BY I.COD_GRP");
            q.ParamByName("MAPA").SetAsInteger(m.codigo);
            // Starts again for each map, so the lines of every register here are numbered from 1.
            int ordem = 0;
            for (q.Open(); !q.Eof(); q.Next()) {
                const std::string tipo = Trim(q.FieldByName("TIPO_GRP").AsString());
                // An "ST" group goes out under CFOP 5405 and the other three types under 5102. The
                // trimmed type is used because the comparison with "ST" would fail on a padded
                // column. With truncation on, a "TRI" value of 10.99 at 18% is recorded with ICMS
                // 1.97.
                const auto v = ItemSaidasPorTipo(tipo, q.FieldByName("VALOR").AsCurrency(),
                                                 q.FieldByName("ALIQUOTA_GRP").AsCurrency(), m.truncar,
                                                 tipo == "ST" ? 5405 : 5102);
                item(codigo, ++ordem, v, codEmp);
                ++g.itens;
            }
            q.Close();
        }
    });
}

}  // namespace backoffice::fiscal
