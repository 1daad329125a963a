#include <backoffice/purchases/mapa_resumo.h>

#include <backoffice/purchases/codigos.h>

#include <platform/db/query.h>
#include <platform/db/storedproc.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

namespace db = platform::db;
using platform::util::Trim;

int GravaMapaResumo(db::Database& banco, const MapaResumo& m, int codEmp, bool incluindo) {
    int resultado = 0;
    EmTransacao(banco, "Erro ao gravar o Mapa Resumo", [&](db::Transaction& t) {
        int codigo = m.codigo;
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

std::vector<MapaResumo> MapasDoDia(db::Database& banco, int codEmp, TDateTime data) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    q.SetSQL("SELECT M.*, C.R01_NUMERO_SERIE FROM MAPA_RESUMO M JOIN CAIXA C ON C.COD_CAI = M.CHECKOUT AND "
             "C.COD_EMP = M.COD_EMP WHERE M.DATA = :D AND M.COD_EMP = :E ORDER BY M.CHECKOUT");
    q.ParamByName("D").SetAsDate(data);
    q.ParamByName("E").SetAsInteger(codEmp);
    q.Open();
    std::vector<MapaResumo> r;
    for (; !q.Eof(); q.Next()) {
        MapaResumo m;
        m.codigo = q.FieldByName("CODIGO").AsInteger();
        m.checkout = q.FieldByName("CHECKOUT").AsInteger();
        m.serie = Trim(q.FieldByName("R01_NUMERO_SERIE").AsString());
        m.data = q.FieldByName("DATA").AsDateTime();
        m.contadores.cooInicial = q.FieldByName("COO_INICIAL").AsInteger();
        m.contadores.cooFinal = q.FieldByName("COO_FINAL").AsInteger();
        m.contadores.gtInicial = q.FieldByName("GT_INICIAL").AsCurrency();
        m.contadores.gtFinal = q.FieldByName("GT_FINAL").AsCurrency();
        m.contadores.crz = q.FieldByName("CONT_REDUCAO").AsInteger();
        m.contadores.cro = q.FieldByName("CONTADOR_REINICIO_OPERACAO").AsInteger();
        m.contCancel = q.FieldByName("CONT_CANCEL").AsInteger();
        m.dataEmissao = q.FieldByName("DATA_EMISSAO").AsDateTime();
        if (!q.FieldByName("HORA_EMISSAO").IsNull()) m.horaEmissao = q.FieldByName("HORA_EMISSAO").AsDateTime();
        r.push_back(m);
    }
    return r;
}

std::optional<std::string> SerieDoCaixa(db::Database& banco, int codEmp, int checkout) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    q.SetSQL("SELECT R01_NUMERO_SERIE FROM CAIXA WHERE COD_CAI = :C AND COD_EMP = :E");
    q.ParamByName("C").SetAsInteger(checkout);
    q.ParamByName("E").SetAsInteger(codEmp);
    q.Open();
    if (q.Eof()) return std::nullopt;
    return Trim(q.Fields(0).AsString());
}

std::optional<std::string> GrupoEcf(db::Database& banco, int codGrp) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    q.SetSQL("SELECT NOME_GRP FROM GRUPO_ICMS WHERE COD_GRP = :G AND ECF = 'S'");
    q.ParamByName("G").SetAsInteger(codGrp);
    q.Open();
    if (q.Eof()) return std::nullopt;
    return Trim(q.Fields(0).AsString());
}

std::vector<TotalizadorGravado> TotalizadoresDoMapa(db::Database& banco, int codMapa) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    q.SetSQL("SELECT I.COD_GRP, I.VALOR, I.INDICE_R03, G.NOME_GRP, G.TIPO_GRP FROM ITENS_MAPA_RESUMO I JOIN "
             "GRUPO_ICMS G ON G.COD_GRP = I.COD_GRP WHERE I.CODIGO = :C ORDER BY I.COD_GRP");
    q.ParamByName("C").SetAsInteger(codMapa);
    q.Open();
    std::vector<TotalizadorGravado> r;
    for (; !q.Eof(); q.Next())
        r.push_back({q.FieldByName("COD_GRP").AsInteger(), Trim(q.FieldByName("NOME_GRP").AsString()),
                     Trim(q.FieldByName("TIPO_GRP").AsString()), Trim(q.FieldByName("INDICE_R03").AsString()),
                     q.FieldByName("VALOR").AsCurrency()});
    return r;
}

void GravaTotalizador(db::Database& banco, int codMapa, int codEmp, int checkout, int codGrp, Currency valor) {
    EmTransacao(banco, "Erro ao gravar", [&](db::Transaction& t) {
        std::string indice;
        {
            db::Query q(banco, t);
            q.SetSQL("SELECT INDICE_R03 FROM INDICE_ECF WHERE COD_CAI = :C AND COD_EMP = :E AND COD_GRP = :G");
            Liga(q, {{"C", checkout}, {"E", codEmp}, {"G", codGrp}});
            q.Open();
            if (!q.Eof()) indice = Trim(q.Fields(0).AsString());
        }
        db::Query q(banco, t);
        q.SetSQL("INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03) VALUES (:C, :G, :V, :E, :I)");
        Liga(q, {{"C", codMapa}, {"G", codGrp}, {"V", valor}, {"E", codEmp}, {"I", indice}});
        q.ExecSQL();
    });
}

void ExcluiTotalizador(db::Database& banco, int codMapa, int codGrp) {
    EmTransacao(banco, "Erro ao excluir", [&](db::Transaction& t) {
        db::Query q(banco, t);
        q.SetSQL("DELETE FROM ITENS_MAPA_RESUMO WHERE CODIGO = :C AND COD_GRP = :G");
        q.ParamByName("C").SetAsInteger(codMapa);
        q.ParamByName("G").SetAsInteger(codGrp);
        q.ExecSQL();
    });
}

}  // namespace backoffice::purchases
