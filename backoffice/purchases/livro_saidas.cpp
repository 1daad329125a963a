/*
 * Stores and reads exit-book records and their CFOP/rate lines through parameterised SQL, keeping
 * no state between calls. Writes run as a lambda handed to EmTransacao together with the message
 * for a failure; reads go straight to the database, except that the lines are opened in a query
 * the caller owns. The single read and the consult both turn rows into RegistroSaidas through
 * DaLinha, so their selects must bring the same columns. Lines hang on the record's CODIGO and are
 * addressed by CODIGO plus ORDEM, so a new record has to be saved, and its code taken, before
 * lines are written.
 */
#include <backoffice/purchases/livro_saidas.h>

#include <backoffice/purchases/codigos.h>

#include <common/text_helpers.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/storedproc.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

namespace db = platform::db;
using platform::util::Trim;

namespace {

// Columns are fetched by name, so a select feeding this needs the register's own columns plus
// DESCRICAO from the document-model table. Text is trimmed here, which lets the flag comparisons
// below match a padded value.
RegistroSaidas DaLinha(const db::Row& q) {
    RegistroSaidas r;
    auto s = [&](const char* c) { return Trim(q[c].AsString()); };
    r.codigo = q["CODIGO"].AsInteger();
    r.data = q["DATA"].AsDateTime();
    r.nfInicial = s("NUMERO_NOTA");
    r.nfFinal = s("NUMERO_NOTA_FINAL");
    r.modelo = s("CODIFICACAO_FISCAL");
    r.nomeModelo = s("DESCRICAO");
    r.serie = s("SERIE_NOTA");
    r.cnpj = s("CNPJ");
    r.inscricao = s("INSCRICAO");
    r.uf = s("UF");
    r.total = q["VALOR_TOTAL"].AsCurrency();
    // Only "P" and "S" count: another value, such as a blank, reads as false, and saving the
    // record again then writes "T" or "N" in its place.
    r.proprio = s("EMITENTE") == "P";
    r.cancelado = s("SITUACAO") == "S";
    r.codSaida = q["CODIGO_SAIDA"].AsInteger();
    return r;
}

}  // namespace

void LeLinhasSaidas(db::Query& q, int codigo) {
    // Closed first so that one query can be pointed at another record again and again; the left
    // join keeps lines whose CFOP is not in the CFOP table.
    q.Close();
    q.SetSQL("SELECT I.*, C.NOME_CFO, C.REGISTRADO_ECF FROM ITENS_REGISTRO_LIVRO_SAIDAS I LEFT JOIN CFOP C ON "
             "C.COD_CFO = I.CFOP WHERE I.CODIGO = :C ORDER BY I.ORDEM");
    q.ParamByName("C").SetAsInteger(codigo);
    q.Open();
}

// Code 0 inserts through the procedure and returns the code it hands out; any other code updates
// that row and comes back unchanged. The company is bound on insert only, so an update leaves the
// record with the company it has. nomeModelo and codSaida are not written by either path.
int GravaRegistroSaidas(db::Database& banco, const RegistroSaidas& r, int codEmp) {
    // Tested before the transaction starts, so a blank number costs no database work and the stoi
    // below never gets an empty first number.
    if (Trim(r.nfInicial).empty()) throw ErroNota("Digite o número da Nota");
    int resultado = 0;
    const char* const erro = r.codigo == 0 ? "erro ao gravar o registro" : "Erro ao gravar o registro";
    EmTransacao(banco, erro, [&](db::Transaction& t) {
        // The numbers are stored as integers, so leading zeros go: "000123" is saved as 123. Text
        // that does not start with a number makes stoi throw inside the transaction's work.
        const int inicial = std::stoi(Trim(r.nfInicial));
        // A blank last number means a single note: 150 with no last number is saved as 150 to 150.
        const int final = Trim(r.nfFinal).empty() ? inicial : std::stoi(Trim(r.nfFinal));
        int codigo = r.codigo;
        if (codigo == 0) {
            db::StoredProc sp(banco, t, "SP_INSERT_REG_SAIDAS");
            Liga(sp, {{"DATA", db::Value::Date(r.data)}, {"CNPJ", Trim(r.cnpj)}, {"CODMODELO", Trim(r.modelo)}});
            // A blank series is sent as null instead of empty text, here and in the update.
            if (Trim(r.serie).empty()) sp.ParamByName("SERIE").Clear();
            else sp.ParamByName("SERIE").SetAsString(Trim(r.serie));
            Liga(sp, {{"NUMERONOTA", inicial}, {"EMITENTE", r.proprio ? "P" : "T"}, {"VALORTOTAL", r.total},
                      {"SITUACAO", r.cancelado ? "S" : "N"}, {"CODEMP", codEmp}});
            sp.ParamByName("CODSAIDA").Clear();
            Liga(sp, {{"UF", Trim(r.uf)}, {"INSC", Trim(r.inscricao)}, {"NFINAL", final}});
            sp.ParamByName("CODMAPA").Clear();
            // Opened rather than executed because the procedure answers with a row, whose CODREG
            // is the new record's code.
            sp.Open();
            codigo = sp.FieldByName("CODREG").AsInteger();
        } else {
            db::Query q(banco, t);
            q.SetSQL("UPDATE REGISTRO_LIVRO_SAIDAS SET DATA = :D, CNPJ = :CNPJ, CODIFICACAO_FISCAL = :M, SERIE_NOTA = :S, "
                     "NUMERO_NOTA = :N, EMITENTE = :EM, VALOR_TOTAL = :T, SITUACAO = :SIT, UF = :UF, INSCRICAO = :I, "
                     "NUMERO_NOTA_FINAL = :F WHERE CODIGO = :C");
            Liga(q, {{"D", db::Value::Date(r.data)}, {"CNPJ", Trim(r.cnpj)}, {"M", Trim(r.modelo)}});
            if (Trim(r.serie).empty()) q.ParamByName("S").Clear();
            else q.ParamByName("S").SetAsString(Trim(r.serie));
            Liga(q, {{"N", inicial}, {"EM", r.proprio ? "P" : "T"}, {"T", r.total},
                      {"SIT", r.cancelado ? "S" : "N"}, {"UF", Trim(r.uf)}, {"I", Trim(r.inscricao)}, {"F", final},
                      {"C", codigo}});
            q.ExecSQL();
        }
        resultado = codigo;
    });
    return resultado;
}

// A code that matches no record deletes nothing, and that is not reported.
void ExcluiRegistroSaidas(db::Database& banco, int codigo) {
    EmTransacao(banco, "Erro ao Excluir o Lançamento", [&](db::Transaction& t) {
        db::Query q(banco, t);
        q.SetSQL("DELETE FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO = :COD");
        q.ParamByName("COD").SetAsInteger(codigo);
        q.ExecSQL();
    });
}

// The left join still finds a record whose model is missing from CODIFICACAO_DOCUMENTOS. The
// consult below uses an inner join, so it lists only records with a registered model.
std::optional<RegistroSaidas> LeRegistroSaidas(db::Database& banco, int codigo) {
    const auto lido = db::QueryRow(
        banco,
        "SELECT R.*, M.DESCRICAO FROM REGISTRO_LIVRO_SAIDAS R LEFT JOIN CODIFICACAO_DOCUMENTOS M ON "
        "M.CODIGO = R.CODIFICACAO_FISCAL WHERE R.CODIGO = :C", {{"C", codigo}});
    if (!lido) return std::nullopt;
    return DaLinha(*lido);
}

// Hands back the refusal text instead of throwing. "5102" and "6102" pass, "1102" is refused, and
// a blank code passes too. GravaLinhaSaidas does not call this, so the caller has to ask first.
std::optional<std::string> RecusaCfopSaidas(const std::string& cfop) {
    const std::string c = Trim(cfop);
    if (!c.empty() && c[0] != '5' && c[0] != '6') return std::string("CFOP nao é Válido para Saídas");
    return std::nullopt;
}

void GravaLinhaSaidas(db::Database& banco, int codigo, const LinhaSaidas& l, int codEmp) {
    EmTransacao(banco, "Erro ao Gravar o Item", [&](db::Transaction& t) {
        int ordem = l.ordem;
        db::Query q(banco, t);
        if (ordem == 0) {
            db::Query o(banco, t);
            o.SetSQL("SELECT COALESCE(MAX(ORDEM), 0) + 1 FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = :C");
            o.ParamByName("C").SetAsInteger(codigo);
            o.Open();
            ordem = o.Fields(0).AsInteger();
            q.SetSQL("INSERT INTO ITENS_REGISTRO_LIVRO_SAIDAS (CODIGO, ORDEM, CFOP, BASE_CALCULO, VALOR_ICMS, "
                     "ISENTA_NAO_TRIBUTADA, OUTRAS, ALIQUOTA, CODIGO_EMPRESA, VALOR_TOTAL, ICMS_RETIDO, "
                     "BASE_CALCULO_RETIDO) VALUES (:C, :O, :CF, :BC, :VI, :IS, :OU, :AL, :E, :VT, :IR, :BR)");
        } else {
            q.SetSQL("UPDATE ITENS_REGISTRO_LIVRO_SAIDAS SET CFOP = :CF, BASE_CALCULO = :BC, VALOR_ICMS = :VI, "
                     "ISENTA_NAO_TRIBUTADA = :IS, OUTRAS = :OU, ALIQUOTA = :AL, CODIGO_EMPRESA = :E, VALOR_TOTAL = :VT, "
                     "ICMS_RETIDO = :IR, BASE_CALCULO_RETIDO = :BR WHERE CODIGO = :C AND ORDEM = :O");
        }
        // Insert and update use the same twelve parameter names, so this one binding serves both;
        // a column added to one statement needs its parameter in the other as well. The CFOP is
        // stored as a number, and a blank one makes stoi throw.
        Liga(q, {{"C", codigo}, {"O", ordem}, {"CF", std::stoi(Trim(l.cfop))}, {"BC", l.base}, {"VI", l.icms},
                  {"IS", l.isentas}, {"OU", l.outras}, {"AL", l.aliquota}, {"E", codEmp}, {"VT", l.valorContabil},
                  {"IR", l.icmsRetido}, {"BR", l.baseRetido}});
        q.ExecSQL();
    });
}

// The remaining lines keep their ORDEM, so gaps are normal: after removing 2 from 1, 2, 3 the next
// insert still gets 4.
void ExcluiLinhaSaidas(db::Database& banco, int codigo, int ordem) {
    EmTransacao(banco, "Erro ao Excluir o Item", [&](db::Transaction& t) {
        db::Query q(banco, t);
        q.SetSQL("DELETE FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = :C AND ORDEM = :O");
        Liga(q, {{"C", codigo}, {"O", ordem}});
        q.ExecSQL();
    });
}

// The typed digits are formatted before the search because the tables are compared by exact text.
std::optional<ParteLivro> ParteDoCnpj(db::Database& banco, const std::string& digitos) {
    const std::string doc = common::FormataCPFCNPJ(Trim(digitos));
    // A client of that document first, then a supplier; the inscription columns differ.
    const auto cliente = db::QueryRow(
        banco,
        "SELECT NOME_CLI, INSC_ESTADUAL, ESTRES_CLI FROM CLIENTE WHERE CNPJ_CLI = :D",
        {{"D", doc}});
    // The supplier query runs only when no customer was found. Both selects must list name,
    // inscription and state in that order, since the fields are taken by position below.
    const auto parte = cliente ? cliente
                               : db::QueryRow(
                                   banco,
                                   "SELECT RAZAO_FOR, INSC_FOR, EST_FOR FROM FORNECEDOR WHERE CNPJ_FOR = :D",
                                   {{"D", doc}});
    if (!parte) return std::nullopt;
    ParteLivro p{Trim(parte->At(0).AsString()), common::RetiraMascara(Trim(parte->At(1).AsString())),
                 Trim(parte->At(2).AsString())};
    // Only a customer's blank inscription becomes "ISENTO"; a supplier's stays blank.
    if (cliente && p.inscricao.empty()) p.inscricao = "ISENTO";
    return p;
}

// Both ends of the period are included.
std::vector<RegistroSaidas> ConsultaRegistrosSaidas(db::Database& banco, int codEmp, TDateTime inicio, TDateTime fim,
                                                    const std::string& cnpj) {
    db::Binds binds{{"DATAINI", db::Value::Date(inicio)}, {"DATAFIN", db::Value::Date(fim)}, {"CODEMP", codEmp}};
    // The bind is added under the same test that appends the CNPJ condition to the SQL; the two
    // must change together, or a parameter is left without its value. The CNPJ is compared as
    // given, only trimmed.
    if (!Trim(cnpj).empty()) binds.emplace_back("CNPJ", Trim(cnpj));
    std::vector<RegistroSaidas> r;
    for (const auto& q : db::QueryRows(banco,
                                       std::string("SELECT R.*, M.DESCRICAO FROM REGISTRO_LIVRO_SAIDAS R INNER JOIN "
                                                   "CODIFICACAO_DOCUMENTOS M ON (R.CODIFICACAO_FISCAL = M.CODIGO) "
                                                   "WHERE R.DATA BETWEEN :DATAINI AND :DATAFIN AND "
                                                   "R.CODIGO_EMPRESA = :CODEMP") +
                                           (Trim(cnpj).empty() ? "" : " AND R.CNPJ = :CNPJ") +
                                           " ORDER BY R.DATA, R.CODIGO",
                                       binds))
        r.push_back(DaLinha(q));
    return r;
}

}  // namespace backoffice::purchases
