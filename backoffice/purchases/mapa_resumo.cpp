/*
 * Writes and reads the daily summary maps of the cash registers, and the totalisers by ICMS group
 * that hang from each map. A map has to be saved first, because its code, returned by
 * GravaMapaResumo, is the key under which GravaTotalizador files its rows and TotalizadoresDoMapa
 * finds them. Writes run inside EmTransacao, which receives the message for the user, while reads
 * go straight to the database. The functions share no state beyond the connection passed in.
 */
#include <backoffice/purchases/mapa_resumo.h>

#include <backoffice/purchases/codigos.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/storedproc.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

namespace db = platform::db;
using platform::util::Trim;

// The counter check runs before the transaction opens, so a refused map touches nothing. Equal
// counters pass: 100 to 100 is accepted, 99 after 100 is refused. The stored procedure supplies
// the code of a new map; an update returns m.codigo unchanged.
int GravaMapaResumo(db::Database& banco, const MapaResumo& m, int codEmp, bool incluindo) {
    // A final counter below the initial one is a typing error: the books would read a negative day.
    if (m.contadores.cooFinal < m.contadores.cooInicial)
        throw ErroNota("COO Final (" + std::to_string(m.contadores.cooFinal) + ") menor que o COO Inicial (" +
                       std::to_string(m.contadores.cooInicial) + ")");
    int resultado = 0;
    EmTransacao(banco, "Erro ao gravar o Mapa Resumo", [&](db::Transaction& t) {
        int codigo = m.codigo;
        // Generic because it fills either the stored procedure or the UPDATE. Both must therefore
        // use the same parameter names, which is why the UPDATE binds :CRZ and :CRO to columns
        // with longer names.
        auto poe = [&](auto& p) {
            Liga(p, {{"CHECKOUT", m.checkout}, {"DATA", db::Value::Date(m.data)},
                      {"COO_INICIAL", m.contadores.cooInicial}, {"COO_FINAL", m.contadores.cooFinal},
                      {"GT_INICIAL", m.contadores.gtInicial}, {"GT_FINAL", m.contadores.gtFinal},
                      {"CRZ", m.contadores.crz}, {"CONT_CANCEL", m.contCancel}, {"CRO", m.contadores.cro},
                      {"COD_EMP", codEmp}, {"DATA_EMISSAO", db::Value::Date(m.dataEmissao)}});
            if (m.horaEmissao) p.ParamByName("HORA_EMISSAO").SetAsTime(*m.horaEmissao);
            else p.ParamByName("HORA_EMISSAO").Clear();
        };
        if (incluindo) {
            db::StoredProc sp(banco, t, "SP_INSERT_MAPA_RESUMO");
            poe(sp);
            // Opened rather than executed, because the procedure answers with a row holding the
            // new CODMAPA.
            sp.Open();
            codigo = sp.FieldByName("CODMAPA").AsInteger();
        } else {
            db::Query q(banco, t);
            q.SetSQL("UPDATE MAPA_RESUMO SET CHECKOUT = :CHECKOUT, DATA = :DATA, COO_INICIAL = :COO_INICIAL, "
                     "COO_FINAL = :COO_FINAL, GT_INICIAL = :GT_INICIAL, GT_FINAL = :GT_FINAL, CONT_REDUCAO = :CRZ, "
                     "CONT_CANCEL = :CONT_CANCEL, CONTADOR_REINICIO_OPERACAO = :CRO, COD_EMP = :COD_EMP, "
                     "DATA_EMISSAO = :DATA_EMISSAO, HORA_EMISSAO = :HORA_EMISSAO WHERE CODIGO = :C");
            poe(q);
            q.ParamByName("C").SetAsInteger(codigo);
            q.ExecSQL();
        }
        resultado = codigo;
    });
    return resultado;
}

// The join matches the register by number and company together, so a register with the same number
// in another company does not bring in a second row.
std::vector<MapaResumo> MapasDoDia(db::Database& banco, int codEmp, TDateTime data) {
    std::vector<MapaResumo> r;
    for (const auto& q : db::QueryRows(banco,
                                       "SELECT M.*, C.R01_NUMERO_SERIE FROM MAPA_RESUMO M JOIN CAIXA C ON C.COD_CAI = "
                                       "M.CHECKOUT AND C.COD_EMP = M.COD_EMP WHERE M.DATA = :D AND M.COD_EMP = :E "
                                       "ORDER BY M.CHECKOUT",
                                       {{"D", db::Value::Date(data)}, {"E", codEmp}})) {
        MapaResumo m;
        m.codigo = q["CODIGO"].AsInteger();
        m.checkout = q["CHECKOUT"].AsInteger();
        m.serie = Trim(q["R01_NUMERO_SERIE"].AsString());
        m.data = q["DATA"].AsDateTime();
        m.contadores.cooInicial = q["COO_INICIAL"].AsInteger();
        m.contadores.cooFinal = q["COO_FINAL"].AsInteger();
        m.contadores.gtInicial = q["GT_INICIAL"].AsCurrency();
        m.contadores.gtFinal = q["GT_FINAL"].AsCurrency();
        m.contadores.crz = q["CONT_REDUCAO"].AsInteger();
        m.contadores.cro = q["CONTADOR_REINICIO_OPERACAO"].AsInteger();
        m.contCancel = q["CONT_CANCEL"].AsInteger();
        m.dataEmissao = q["DATA_EMISSAO"].AsDateTime();
        // A null time leaves horaEmissao unset, which GravaMapaResumo writes back as null; the
        // round trip keeps "no time" apart from midnight.
        if (!q["HORA_EMISSAO"].IsNull()) m.horaEmissao = q["HORA_EMISSAO"].AsDateTime();
        r.push_back(m);
    }
    return r;
}

// The first column of the first row, trimmed; nullopt when there is no row.
static std::optional<std::string> TextoDaLinha(db::Database& banco, std::string_view sql, const db::Binds& binds) {
    const auto linha = db::QueryRow(banco, sql, binds);
    if (!linha) return std::nullopt;
    return Trim(linha->At(0).AsString());
}

// An existing register with a blank serial gives an empty string, while a missing register gives
// nullopt, so callers can tell the two apart.
std::optional<std::string> SerieDoCaixa(db::Database& banco, int codEmp, int checkout) {
    return TextoDaLinha(banco, "SELECT R01_NUMERO_SERIE FROM CAIXA WHERE COD_CAI = :C AND COD_EMP = :E",
                        {{"C", checkout}, {"E", codEmp}});
}

// A group that exists without ECF = 'S' gives nullopt, just like an unknown code.
std::optional<std::string> GrupoEcf(db::Database& banco, int codGrp) {
    return TextoDaLinha(banco, "SELECT NOME_GRP FROM GRUPO_ICMS WHERE COD_GRP = :G AND ECF = 'S'", {{"G", codGrp}});
}

// The rows are built by position, so the order of the values must follow the fields of
// TotalizadorGravado. INDICE_R03 comes from the stored item, not from the register's present
// setting.
std::vector<TotalizadorGravado> TotalizadoresDoMapa(db::Database& banco, int codMapa) {
    std::vector<TotalizadorGravado> r;
    for (const auto& q : db::QueryRows(banco,
                                       "SELECT I.COD_GRP, I.VALOR, I.INDICE_R03, G.NOME_GRP, G.TIPO_GRP FROM "
                                       "ITENS_MAPA_RESUMO I JOIN GRUPO_ICMS G ON G.COD_GRP = I.COD_GRP WHERE "
                                       "I.CODIGO = :C ORDER BY I.COD_GRP",
                                       {{"C", codMapa}}))
        r.push_back({q["COD_GRP"].AsInteger(), Trim(q["NOME_GRP"].AsString()), Trim(q["TIPO_GRP"].AsString()),
                     Trim(q["INDICE_R03"].AsString()), q["VALOR"].AsCurrency()});
    return r;
}

// The index is looked up in the same transaction as the insert and copied into the row, so later
// changes to INDICE_ECF do not alter totals already saved. A group without an index for this
// register is still saved, with empty text as its index.
void GravaTotalizador(db::Database& banco, int codMapa, int codEmp, int checkout, int codGrp, Currency valor) {
    EmTransacao(banco, "Erro ao gravar", [&](db::Transaction& t) {
        const auto indice = db::QueryRow(
            t, "SELECT INDICE_R03 FROM INDICE_ECF WHERE COD_CAI = :C AND COD_EMP = :E AND COD_GRP = :G",
            {{"C", checkout}, {"E", codEmp}, {"G", codGrp}});
        db::Execute(t,
                    "INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03) VALUES (:C, :G, :V, "
                    ":E, :I)",
                    {{"C", codMapa}, {"G", codGrp}, {"V", valor}, {"E", codEmp},
                     {"I", indice ? Trim(indice->At(0).AsString()) : std::string()}});
    });
}

// Removes the group's rows from this map alone; a group that is not there deletes nothing and
// raises no error.
void ExcluiTotalizador(db::Database& banco, int codMapa, int codGrp) {
    EmTransacao(banco, "Erro ao excluir", [&](db::Transaction& t) {
        db::Execute(t, "DELETE FROM ITENS_MAPA_RESUMO WHERE CODIGO = :C AND COD_GRP = :G",
                    {{"C", codMapa}, {"G", codGrp}});
    });
}

}  // namespace backoffice::purchases
