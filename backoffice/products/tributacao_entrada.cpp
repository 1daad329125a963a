/*
 * Keeps the entry-tax row of one product and company as text in linha, between reading it and
 * saving it. Abre loads or creates the row, CopiaCfop and AoMudarST change only the map, and Grava
 * writes it back, so nothing edited reaches the database before Grava. Abre and Grava work in the
 * caller's transaction, which lets a cancelled form undo the created row along with its edits. The
 * lookups and the template read use short transactions of their own.
 */
#include "backoffice/products/tributacao_entrada.h"

#include <common/data_helpers.h>
#include <platform/db/query.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace backoffice::products {

using platform::util::Trim;

// Keeps the right end when the code is too long, so "060" at width 2 gives "60", and pads on the
// left when short, so "5" at width 3 gives "005". Blank stays blank, which Grava relies on to
// store NULL.
std::string AjustaCst(const std::string& cst, std::size_t largura) {
    std::string s = Trim(cst);
    if (s.empty()) return s;
    if (s.size() > largura) return s.substr(s.size() - largura);
    return std::string(largura - s.size(), '0') + s;
}

namespace {

// Runs f on a query in a transaction of its own, commits if f returns and otherwise rolls back and
// passes the exception on. Results have to be copied out inside f, because the query is closed
// right after it.
template <class F>
void LeNaTransacao(platform::db::Database& db, F&& f) {
    platform::db::Transaction tr(db);
    platform::db::Query q(db, tr);
    tr.StartTransaction();
    try {
        f(q);
        q.Close();
        tr.Commit();
    } catch (...) {
        // The exception may come from Commit itself, so the state is checked before rolling back.
        if (tr.InTransaction()) tr.Rollback();
        throw;
    }
}

// NULL becomes an empty text here and Grava turns empty back into NULL, so an untouched column
// survives the round trip.
std::string Texto(const platform::db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

// The CST columns with their width in the entry-tax row.
const std::vector<std::pair<const char*, std::size_t>>& Csts() {
    static const std::vector<std::pair<const char*, std::size_t>> c = {
        {"CST_DENTRO", 2}, {"CST_FORA", 2}, {"CST_IPI", 2}, {"CST_PIS", 2}, {"CST_COFINS", 2}};
    return c;
}

}  // namespace

// A code that is not found returns an empty text. A failed read is replaced by one fixed message,
// and the original cause is not kept.
std::string carregaCST(platform::db::Database& db, const std::string& codigo, const std::string& tipo) {
    std::string r;
    try {
        LeNaTransacao(db, [&](platform::db::Query& q) {
            q.SetSQL("SELECT CODIGO, DESCRICAO FROM CST_PIS_COFINS WHERE CODIGO = :CODIGO AND TIPO = :TIPO");
            q.ParamByName("CODIGO").SetAsString(Trim(codigo));
            q.ParamByName("TIPO").SetAsString(tipo);
            q.Open();
            if (!q.Eof()) r = Trim(q.FieldByName("CODIGO").AsString()) + " - " + Trim(q.FieldByName("DESCRICAO").AsString());
        });
    } catch (const std::exception&) {
        throw std::runtime_error("Erro ao buscar o CST!");
    }
    return r;
}

// Builds items in the same "code - description" form as carregaCST, so the two texts can be
// compared. Database errors reach the caller unchanged.
std::vector<std::string> ItensCST(platform::db::Database& db, const std::string& tipo) {
    std::vector<std::string> r;
    LeNaTransacao(db, [&](platform::db::Query& q) {
        q.SetSQL("SELECT CODIGO, DESCRICAO FROM CST_PIS_COFINS WHERE TIPO = :TIPO ORDER BY CODIGO");
        q.ParamByName("TIPO").SetAsString(tipo);
        for (q.Open(); !q.Eof(); q.Next())
            r.push_back(Trim(q.FieldByName("CODIGO").AsString()) + " - " + Trim(q.FieldByName("DESCRICAO").AsString()));
    });
    return r;
}

// Drives both the reading in Abre and the UPDATE in Grava, so these must be exact column names. A
// new text column also needs a place in the text branch of Grava; otherwise its value is converted
// to a number.
const std::vector<std::string>& ColunasTributacaoEntrada() {
    static const std::vector<std::string> c = {
        "ORIGEM",   "ICMS_DENTRO", "CST_DENTRO", "TEM_SUBSTITUICAO", "REDU_ICMS_DENTRO", "AGREG_DENTRO",
        "IPI_DENTRO", "COD_CFOP_DENTRO", "ICMS_FORA", "CST_FORA", "REDU_ICMS_FORA", "IPI_FORA",
        "COD_CFOP_FORA", "CST_IPI", "CST_PIS", "CST_COFINS", "ISENTO_PIS_COFINS", "PIS",
        "COFINS", "IR", "CONT_SOCIAL", "OUTRAS"};
    return c;
}

// Returns true only when the row had to be created. The insert is not committed here, so the
// caller decides whether it stays.
bool TributacaoEntrada::Abre(platform::db::Transaction& tr, int codPro) {
    auto le = [&] {
        platform::db::Query q(db_, tr);
        q.SetSQL("SELECT * FROM PRODUTO_TRIBUTACOES_ENT WHERE COD_PROD = :COD_PRO AND COD_EMP = :COD_EMP");
        q.ParamByName("COD_PRO").SetAsInteger(codPro);
        q.ParamByName("COD_EMP").SetAsInteger(codEmp_);
        q.Open();
        const bool achou = !q.Eof();
        // Cleared even when no row is found, so values of a previously opened product cannot
        // remain.
        linha.clear();
        if (achou)
            for (const auto& c : ColunasTributacaoEntrada()) linha[c] = Texto(q.FieldByName(c));
        q.Close();
        return achou;
    };
    tr.EnsureActive();
    bool criada = false;
    if (!le()) {
        platform::db::Query q(db_, tr);
        q.SetSQL("INSERT INTO PRODUTO_TRIBUTACOES_ENT (COD_PROD, COD_EMP, TEM_SUBSTITUICAO, ISENTO_PIS_COFINS) "
                 "VALUES (:COD_PRO, :COD_EMP, 'N', 'S')");
        q.ParamByName("COD_PRO").SetAsInteger(codPro);
        q.ParamByName("COD_EMP").SetAsInteger(codEmp_);
        q.ExecSQL();
        // Reading again after the insert fills linha with every column, including those the
        // database left NULL or set itself.
        le();
        criada = true;
    }
    codPro_ = codPro;
    return criada;
}

void TributacaoEntrada::Grava(platform::db::Transaction& tr) {
    if (!Aberta()) return;
    std::string sets;
    // Produces "ORIGEM = :ORIGEM, ICMS_DENTRO = :ICMS_DENTRO" and so on; the parameters below are
    // found by these same names.
    for (const auto& c : ColunasTributacaoEntrada()) sets += (sets.empty() ? "" : ", ") + c + " = :" + c;
    platform::db::Query q(db_, tr);
    q.SetSQL("UPDATE PRODUTO_TRIBUTACOES_ENT SET " + sets + " WHERE COD_PROD = :COD_PRO AND COD_EMP = :COD_EMP");
    for (const auto& c : ColunasTributacaoEntrada()) {
        std::string v = Trim(linha[c]);
        // Codes typed in the form are fitted here, so "6" is stored as "06".
        for (const auto& [cst, largura] : Csts())
            if (c == cst) v = AjustaCst(v, largura);
        auto& p = q.ParamByName(c);
        // This test comes before the conversions because an empty text is no number; it is saved
        // as NULL, not 0.
        if (v.empty()) {
            p.SetValue({});
        } else if (c == "ICMS_DENTRO" || c == "ICMS_FORA" || c == "COD_CFOP_DENTRO" || c == "COD_CFOP_FORA") {
            // Group and CFOP codes are integers. The next branch takes the text columns, matching
            // every CST column by prefix, and what remains is treated as decimal.
            p.SetAsInteger(platform::sys::StrToInt(v));
        } else if (c.rfind("CST", 0) == 0 || c == "ORIGEM" || c == "TEM_SUBSTITUICAO" || c == "ISENTO_PIS_COFINS") {
            p.SetAsString(v);
        } else {
            p.SetAsFloat(platform::sys::StrToFloat(v));
        }
    }
    tr.EnsureActive();
    q.ParamByName("COD_PRO").SetAsInteger(codPro_);
    q.ParamByName("COD_EMP").SetAsInteger(codEmp_);
    q.ExecSQL();
}

// Returns false and leaves linha untouched when this company has no template for the CFOP or no
// row is open. On success the row still has to be saved with Grava.
bool TributacaoEntrada::CopiaCfop(int codCfop, bool fora) {
    common::Valores t;
    LeNaTransacao(db_, [&](platform::db::Query& q) {
        q.SetSQL("SELECT * FROM CFOP_TRIBUTACOES WHERE COD_CFOP = :COD_CFOP AND COD_EMP = :COD_EMP");
        q.ParamByName("COD_CFOP").SetAsInteger(codCfop);
        q.ParamByName("COD_EMP").SetAsInteger(codEmp_);
        q.Open();
        // A template that is found fills every key, even with empty texts, so an empty t can only
        // mean that there is none.
        if (!q.Eof())
            for (const char* c : {"ORIGEM", "CST_IPI", "ICMS_DENTRO", "CST_DENTRO", "REDU_ICMS_DENTRO", "TEM_SUBSTITUICAO",
                                  "AGREG_DENTRO", "IPI_DENTRO", "CST_PIS", "CST_COFINS", "ISENTO_PIS_COFINS", "PIS",
                                  "COFINS", "CONT_SOCIAL", "IR", "OUTRAS"})
                t[c] = Texto(q.FieldByName(c));
    });
    if (t.empty() || !Aberta()) return false;
    // Overwrites unconditionally: a blank in the template clears the value in the row. The width
    // follows the target column, so "020" becomes "20" in CST_FORA.
    auto copia = [&](const char* para, const char* de) {
        std::string v = t[de];
        for (const auto& [cst, largura] : Csts())
            if (std::string(para) == cst) v = AjustaCst(v, largura);
        linha[para] = v;
    };
    for (const char* c : {"ORIGEM", "CST_IPI"}) copia(c, c);
    // The template's in-state columns feed either side. For the outside, substitution and added
    // value are not copied, because the row has no outside columns for them.
    if (fora) {
        copia("ICMS_FORA", "ICMS_DENTRO");
        copia("CST_FORA", "CST_DENTRO");
        copia("REDU_ICMS_FORA", "REDU_ICMS_DENTRO");
        copia("IPI_FORA", "IPI_DENTRO");
    } else {
        for (const char* c : {"ICMS_DENTRO", "CST_DENTRO", "REDU_ICMS_DENTRO", "TEM_SUBSTITUICAO", "AGREG_DENTRO", "IPI_DENTRO"})
            copia(c, c);
    }
    for (const char* c : {"CST_PIS", "CST_COFINS", "ISENTO_PIS_COFINS", "PIS", "COFINS", "CONT_SOCIAL", "IR", "OUTRAS"})
        copia(c, c);
    return true;
}

// Anything but "S", blank included, sets the added value to "0", which is saved as zero and not as
// NULL.
void TributacaoEntrada::AoMudarST() {
    if (Trim(linha["TEM_SUBSTITUICAO"]) != "S") linha["AGREG_DENTRO"] = "0";
}

// Blank, non-numeric and unknown codes, as well as a group without a name, all return the same
// text, so the result is for display and not for testing whether a group exists.
std::string NomeGrupoIcms(platform::db::Database& db, const std::string& codigo) {
    const std::string c = Trim(codigo);
    int n = 0;
    if (c.empty() || !platform::sys::TryStrToInt(c, n)) return "Grupo não Encontrado";
    std::string nome;
    LeNaTransacao(db, [&](platform::db::Query& q) {
        q.SetSQL("SELECT NOME_GRP FROM GRUPO_ICMS WHERE COD_GRP = :COD");
        q.ParamByName("COD").SetAsInteger(n);
        q.Open();
        if (!q.Eof()) nome = Trim(Texto(q.Fields(0)));
    });
    return nome.empty() ? "Grupo não Encontrado" : nome;
}

// Each pair holds the text to show and the bare code. Only codes beginning with 1, 2 or 3 are
// kept: 1102 stays, 5102 is skipped.
std::vector<std::pair<std::string, std::string>> CfopsEntrada(platform::db::Database& db) {
    std::vector<std::pair<std::string, std::string>> r;
    LeNaTransacao(db, [&](platform::db::Query& q) {
        q.SetSQL("SELECT COD_CFO, NOME_CFO FROM CFOP ORDER BY COD_CFO");
        for (q.Open(); !q.Eof(); q.Next()) {
            const std::string cod = Trim(q.Fields(0).AsString());
            if (cod.empty() || (cod[0] != '1' && cod[0] != '2' && cod[0] != '3')) continue;
            r.emplace_back(cod + " - " + Trim(Texto(q.Fields(1))), cod);
        }
    });
    return r;
}

}  // namespace backoffice::products
