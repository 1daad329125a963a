/*
 * Reads the schema of a Firebird-style database from its RDB$ system tables into an
 * EstruturaBanco, and turns the differences between two such structures into an ordered list of
 * DDL commands. ExtraiEstrutura runs a Leitor, whose reading methods share one snapshot
 * transaction and fill one part of the result after another; constraints are read before indices
 * because the index reader skips what the constraint reader recorded. ComparaEstruturas takes two
 * results and emits what the second needs to reach the first, in an order that lets a command rely
 * on objects created earlier. Objects found just in the second structure produce no command.
 * LinhasDoScript then wraps the commands as script lines with their own terminator.
 */
#include "updater/estrutura.h"

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <sstream>

namespace updater {

namespace {

namespace db = platform::db;
using platform::util::Trim;

// NULL and blank both come back as an empty string, which the callers read as "not set". The trim
// matters because system tables may pad names with blanks, and these names become map keys and
// query parameters that must match exactly.
std::string Campo(db::Query& q, const char* nome) {
    const auto& f = q.FieldByName(nome);
    return f.IsNull() ? std::string() : Trim(f.AsString());
}

// NULL reads as 0, which suits the system tables: an unset flag, precision or length is stored as
// NULL there, and the callers test for 1 or for non-zero.
int Inteiro(db::Query& q, const char* nome) {
    const auto& f = q.FieldByName(nome);
    return f.IsNull() ? 0 : f.AsInteger();
}

// Source texts compared without their line endings' kind and trailing blanks.
std::string Normaliza(const std::string& s) {
    std::string out;
    std::istringstream in(s);
    std::string linha;
    while (std::getline(in, linha)) {
        // The carriage return has to go before the blanks: in "BEGIN  \r" the blanks sit in front
        // of it, and the blank loop would stop at once if the "\r" were still last.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        while (!linha.empty() && (linha.back() == ' ' || linha.back() == '\t')) linha.pop_back();
        out += linha;
        out += '\n';
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    // Trailing empty lines are gone by now, so "BEGIN  \r\nEND\r\n\r\n" and "BEGIN\nEND" give the
    // same text. Differences inside a line, such as letter case or indentation of later lines,
    // still count as differences.
    return Trim(out);
}

// Makes an SQL string literal by doubling each inner quote: D'AGUA becomes 'D''AGUA'. Without the
// doubling the literal would end at the inner quote.
std::string Aspas(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// The separator goes in once something has been written, so an empty string at the head of the
// list leaves no stray separator: {"", "A"} gives "A".
std::string Junta(const std::vector<std::string>& v, const char* sep = ", ") {
    std::string out;
    for (const auto& s : v) {
        if (!out.empty()) out += sep;
        out += s;
    }
    return out;
}

// The type columns of RDB$FIELDS as DDL.
struct TipoCampo {
    // Zero stands for "not recorded" in these numbers, as LeTipo reads NULL as 0. TextoDoTipo
    // relies on that to fall back to a default precision, to the byte length or to no segment
    // size.
    int tipo = 0, sub = 0, comprimento = 0, precisao = 0, escala = 0, caracteres = 0, segmento = 0;
    std::string charset;
};

// The result serves both as DDL and as the value compared between two databases, so a change in
// its spelling changes which columns ComparaEstruturas sees as different.
std::string TextoDoTipo(const TipoCampo& t, const std::string& charsetPadrao) {
    // The scale is stored negative, hence the sign change. With tipo 16, sub 2, precisao 15 and
    // escala -2 this gives DECIMAL(15,2); with tipo 8, sub 0, precisao 0 and escala -2 the default
    // steps in and gives NUMERIC(9,2).
    const auto numerico = [&](int precisaoPadrao) {
        return std::string(t.sub == 2 ? "DECIMAL(" : "NUMERIC(") + std::to_string(t.precisao ? t.precisao : precisaoPadrao) +
               "," + std::to_string(-t.escala) + ")";
    };
    // The character set is written out just when it differs from the database default, so that
    // ordinary text columns keep a short type.
    const std::string cs =
        t.charset.empty() || t.charset == charsetPadrao ? std::string() : " CHARACTER SET " + t.charset;
    // The length in characters is preferred because the other one counts bytes: a UTF8 column of
    // 50 characters has caracteres 50 and comprimento 200, and must come out as VARCHAR(50).
    const int n = t.caracteres ? t.caracteres : t.comprimento;
    switch (t.tipo) {
    // An integer storage type is a plain integer unless it has a scale or a positive subtype. A
    // NUMERIC(4,0) has scale 0, so the subtype is what tells it from SMALLINT.
    case 7: return t.escala < 0 || t.sub > 0 ? numerico(4) : "SMALLINT";
    case 8: return t.escala < 0 || t.sub > 0 ? numerico(9) : "INTEGER";
    case 16: return t.escala < 0 || t.sub > 0 ? numerico(18) : "BIGINT";
    case 10: return "FLOAT";
    case 27: return t.escala < 0 ? numerico(15) : "DOUBLE PRECISION";
    case 12: return "DATE";
    case 13: return "TIME";
    case 35: return "TIMESTAMP";
    case 23: return "BOOLEAN";
    case 14: return "CHAR(" + std::to_string(n) + ")" + cs;
    case 37: return "VARCHAR(" + std::to_string(n) + ")" + cs;
    case 261:
        return "BLOB SUB_TYPE " + std::to_string(t.sub) + (t.segmento ? " SEGMENT SIZE " + std::to_string(t.segmento) : "") +
               (t.sub == 1 ? cs : "");
    // An unlisted code does not stop the extraction; it leaves a marker with its number in the
    // type text, for example UNKNOWN_TYPE_99.
    default: return "UNKNOWN_TYPE_" + std::to_string(t.tipo);
    }
}

// Shared select list whose aliases are the ones LeTipo reads. A query that uses it must call
// RDB$FIELDS F and add kJuntaCharset, which supplies CS. It ends in a blank and without a comma,
// so the next piece of SQL can follow directly.
constexpr const char* kTipoCampo =
    "F.RDB$FIELD_TYPE AS TIPO, F.RDB$FIELD_SUB_TYPE AS SUB, F.RDB$FIELD_LENGTH AS COMPRIMENTO, "
    "F.RDB$FIELD_PRECISION AS PRECISAO, F.RDB$FIELD_SCALE AS ESCALA, F.RDB$CHARACTER_LENGTH AS CARACTERES, "
    "F.RDB$SEGMENT_LENGTH AS SEGMENTO, CS.RDB$CHARACTER_SET_NAME AS CHARSET ";
// A left join, because numeric and date fields have no character set and an inner join would drop
// their rows.
constexpr const char* kJuntaCharset =
    "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID ";

TipoCampo LeTipo(db::Query& q) {
    TipoCampo t;
    t.tipo = Inteiro(q, "TIPO");
    t.sub = Inteiro(q, "SUB");
    t.comprimento = Inteiro(q, "COMPRIMENTO");
    t.precisao = Inteiro(q, "PRECISAO");
    t.escala = Inteiro(q, "ESCALA");
    t.caracteres = Inteiro(q, "CARACTERES");
    t.segmento = Inteiro(q, "SEGMENTO");
    t.charset = Campo(q, "CHARSET");
    return t;
}

// A domain made by the engine for one column or parameter: its type is written out.
bool DominioImplicito(const std::string& nome) { return nome.rfind("RDB$", 0) == 0; }

// One pass over the system tables of one database. It owns the transaction, while the database and
// the log callback are held by reference and must outlive it. Each reading method fills its own
// part of the structure given to it.
class Leitor {
public:
    // Snapshot isolation gives all the queries the same view of the system tables, so a schema
    // change committed by another connection halfway through cannot mix two states in one result.
    Leitor(db::Database& base, const LogExtracao& log) : t_(base, db::Isolation::Snapshot), db_(base), log_(log) {
        t_.StartTransaction();
        auto q = Consulta("SELECT RDB$CHARACTER_SET_NAME AS CS FROM RDB$DATABASE");
        q->Open();
        charsetPadrao_ = Campo(*q, "CS");
        // The default must be settled before the first call to TextoDoTipo, which compares each
        // field's character set with it. A database that records none counts as NONE.
        if (charsetPadrao_.empty()) charsetPadrao_ = "NONE";
    }
    ~Leitor() {
        // The transaction has only run selects, so rolling it back loses nothing, and it also ends
        // properly when a reading method throws.
        if (t_.InTransaction()) t_.Rollback();
    }

    // LeRestricoes must run before LeIndices, since it collects the names of the indices that
    // belong to constraints. Swapped, those indices would also be listed as free-standing ones and
    // be created a second time.
    EstruturaBanco Le() {
        EstruturaBanco e;
        LeDominios(e);
        LeExcecoes(e);
        LeGeradores(e);
        LeTabelas(e);
        LeRestricoes(e);
        LeIndices(e);
        LeVisoes(e);
        LeProcedimentos(e);
        LeFuncoes(e);
        LeGatilhos(e);
        LeDependencias(e);
        return e;
    }

private:
    // Queries are tied to the object's own transaction, which the constructor has to start first.
    std::unique_ptr<db::Query> Consulta(const std::string& sql) {
        auto q = std::make_unique<db::Query>(db_, t_);
        q->SetSQL(sql);
        return q;
    }
    void Log(const std::string& s) {
        // An empty callback is allowed and means no progress messages.
        if (log_) log_(s);
    }

    void LeDominios(EstruturaBanco& e) {
        // Domains whose name starts with RDB$ are left out: they belong to single columns or
        // parameters, and LeCampos and Parametro write their type in place instead.
        auto q = Consulta(std::string("SELECT F.RDB$FIELD_NAME AS NOME, ") + kTipoCampo +
                          ", F.RDB$DEFAULT_SOURCE AS PADRAO, F.RDB$VALIDATION_SOURCE AS VALIDACAO, "
                          "F.RDB$NULL_FLAG AS NAONULO FROM RDB$FIELDS F " + kJuntaCharset +
                          "WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$FIELD_NAME NOT STARTING WITH 'RDB$'");
        for (q->Open(); !q->Eof(); q->Next()) {
            DominioEstrutura d;
            d.nome = Campo(*q, "NOME");
            d.tipo = TextoDoTipo(LeTipo(*q), charsetPadrao_);
            // The default and the validation are kept as source text with their keywords, so
            // ComparaEstruturas can append them to the CREATE DOMAIN as they are.
            d.padrao = Campo(*q, "PADRAO");
            d.validacao = Campo(*q, "VALIDACAO");
            d.naoNulo = Inteiro(*q, "NAONULO") == 1;
            Log("Domínio " + d.nome);
            e.dominios[d.nome] = d;
        }
    }

    void LeExcecoes(EstruturaBanco& e) {
        auto q = Consulta("SELECT RDB$EXCEPTION_NAME AS NOME, RDB$MESSAGE AS MSG FROM RDB$EXCEPTIONS "
                          "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
        for (q->Open(); !q->Eof(); q->Next()) {
            const std::string nome = Campo(*q, "NOME");
            Log("Exceção " + nome);
            // The message is taken untrimmed, unlike the names, because its blanks are part of the
            // text and ComparaEstruturas compares it exactly. NULL becomes an empty message.
            e.excecoes[nome] = q->FieldByName("MSG").IsNull() ? std::string() : q->FieldByName("MSG").AsString();
        }
    }

    void LeGeradores(EstruturaBanco& e) {
        auto q = Consulta("SELECT RDB$GENERATOR_NAME AS NOME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                          "AND RDB$GENERATOR_NAME NOT STARTING WITH 'RDB$' ORDER BY 1");
        for (q->Open(); !q->Eof(); q->Next()) {
            e.geradores.push_back(Campo(*q, "NOME"));
            Log("Gerador " + e.geradores.back());
        }
    }

    // Serves tables and views alike, in column position order. A view needs just the names, a
    // table the full definitions.
    std::vector<CampoEstrutura> LeCampos(const std::string& relacao) {
        auto q = Consulta(std::string("SELECT RF.RDB$FIELD_NAME AS NOME, RF.RDB$FIELD_SOURCE AS DOMINIO, "
                                      "RF.RDB$NULL_FLAG AS NAONULO, RF.RDB$DEFAULT_SOURCE AS PADRAO, "
                                      "F.RDB$DEFAULT_SOURCE AS PADRAO_DOMINIO, F.RDB$COMPUTED_SOURCE AS CALCULADO, ") +
                          kTipoCampo + "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE " +
                          kJuntaCharset + "WHERE RF.RDB$RELATION_NAME = :R ORDER BY RF.RDB$FIELD_POSITION");
        q->ParamByName("R").SetAsString(relacao);
        std::vector<CampoEstrutura> out;
        for (q->Open(); !q->Eof(); q->Next()) {
            CampoEstrutura c;
            c.nome = Campo(*q, "NOME");
            const std::string dominio = Campo(*q, "DOMINIO");
            // A column on a named domain gets the domain's name as its type, so a change inside
            // that domain does not show here. A column on an engine-made one gets the type spelled
            // out, since a name such as RDB$12 means nothing in another database.
            c.tipo = DominioImplicito(dominio) ? TextoDoTipo(LeTipo(*q), charsetPadrao_) : Identificador(dominio);
            c.padrao = Campo(*q, "PADRAO");
            // The column's own default wins. The domain's is copied just for engine-made domains;
            // with a named domain it already comes along with the type.
            if (c.padrao.empty() && DominioImplicito(dominio)) c.padrao = Campo(*q, "PADRAO_DOMINIO");
            c.calculado = Campo(*q, "CALCULADO");
            c.naoNulo = Inteiro(*q, "NAONULO") == 1;
            out.push_back(c);
        }
        return out;
    }

    void LeTabelas(EstruturaBanco& e) {
        // Relations without view BLR are tables and those with it are views; LeVisoes uses the
        // opposite test, so each user relation lands in one of the two.
        auto q = Consulta("SELECT RDB$RELATION_NAME AS NOME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                          "AND RDB$VIEW_BLR IS NULL ORDER BY 1");
        std::vector<std::string> nomes;
        for (q->Open(); !q->Eof(); q->Next()) nomes.push_back(Campo(*q, "NOME"));
        for (const auto& n : nomes) {
            Log("Tabela " + n);
            e.tabelas[n] = TabelaEstrutura{n, LeCampos(n)};
        }
    }

    // Returns the columns of an index in key order, which matters because (A, B) and (B, A) are
    // different keys. An index on an expression has no segments and gives an empty list.
    std::vector<std::string> Segmentos(const std::string& indice) {
        // Built at first use and kept, as it runs for many constraints and indices with nothing
        // but the parameter changing.
        if (!segmentos_) {
            segmentos_ = Consulta("SELECT RDB$FIELD_NAME AS CAMPO FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = :I "
                                  "ORDER BY RDB$FIELD_POSITION");
        }
        // The shared query must be closed before it takes a new parameter; otherwise the next
        // opening would still hold the previous index's rows.
        segmentos_->Close();
        segmentos_->ParamByName("I").SetAsString(indice);
        std::vector<std::string> out;
        for (segmentos_->Open(); !segmentos_->Eof(); segmentos_->Next()) out.push_back(Campo(*segmentos_, "CAMPO"));
        segmentos_->Close();
        return out;
    }

    void LeRestricoes(EstruturaBanco& e) {
        // Pairs a constraint with the name of the unique key it refers to, which is needed just
        // until the second loop has resolved it to a table and columns.
        struct Linha {
            RestricaoEstrutura r;
            std::string unicaReferida;
        };
        std::vector<Linha> linhas;
        // A CHECK is carried out by triggers, and its text is in their source. FIRST 1 keeps the
        // subselect to a single value, as one constraint may have several triggers with the same
        // text. The system tables' other constraint type, NOT NULL, is filtered out here because
        // columns carry it as a flag.
        auto q = Consulta(
            "SELECT RC.RDB$CONSTRAINT_NAME AS NOME, RC.RDB$RELATION_NAME AS TABELA, RC.RDB$CONSTRAINT_TYPE AS TIPO, "
            "RC.RDB$INDEX_NAME AS INDICE, REF.RDB$CONST_NAME_UQ AS UNICA, REF.RDB$UPDATE_RULE AS AO_ALTERAR, "
            "REF.RDB$DELETE_RULE AS AO_EXCLUIR, "
            "(SELECT FIRST 1 T.RDB$TRIGGER_SOURCE FROM RDB$CHECK_CONSTRAINTS CC JOIN RDB$TRIGGERS T "
            " ON T.RDB$TRIGGER_NAME = CC.RDB$TRIGGER_NAME WHERE CC.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME) AS FONTE "
            "FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RC.RDB$RELATION_NAME "
            "LEFT JOIN RDB$REF_CONSTRAINTS REF ON REF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
            "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND RC.RDB$CONSTRAINT_TYPE IN "
            "('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY', 'CHECK') ORDER BY 1");
        std::map<std::string, std::pair<std::string, std::string>> unicas;  // name -> table, index
        for (q->Open(); !q->Eof(); q->Next()) {
            Linha l;
            l.r.nome = Campo(*q, "NOME");
            l.r.tabela = Campo(*q, "TABELA");
            l.r.tipo = Campo(*q, "TIPO");
            l.r.indice = Campo(*q, "INDICE");
            l.r.aoAlterar = Campo(*q, "AO_ALTERAR");
            l.r.aoExcluir = Campo(*q, "AO_EXCLUIR");
            l.r.fonte = Campo(*q, "FONTE");
            l.unicaReferida = Campo(*q, "UNICA");
            // With the four types the query lets through, this leaves primary and unique keys, the
            // possible targets of a foreign key.
            if (l.r.tipo != "FOREIGN KEY" && l.r.tipo != "CHECK") unicas[l.r.nome] = {l.r.tabela, l.r.indice};
            linhas.push_back(l);
        }
        // A second loop is needed because rows come in name order: FK_ITEM is read before the
        // PK_PEDIDO it refers to, so the target is known for certain only once all rows are in.
        for (auto& l : linhas) {
            if (!l.r.indice.empty()) {
                l.r.campos = Segmentos(l.r.indice);
                // Recorded for LeIndices, which leaves these indices out: creating the constraint
                // creates its index too.
                indicesDeRestricao_.insert(l.r.indice);
            }
            if (l.r.tipo == "FOREIGN KEY") {
                // If the key is not found, the reference and its columns stay empty and the
                // constraint is still recorded.
                const auto u = unicas.find(l.unicaReferida);
                if (u != unicas.end()) {
                    l.r.referencia = u->second.first;
                    l.r.camposReferencia = Segmentos(u->second.second);
                }
            }
            Log("Restrição " + l.r.nome);
            // The key is built from the columns and the reference, so it must be computed after
            // both have been filled. Two constraints with the same content on a table share one
            // entry, the later one staying.
            e.restricoes[ChaveRestricao(l.r)] = l.r;
        }
    }

    void LeIndices(EstruturaBanco& e) {
        auto q = Consulta("SELECT I.RDB$INDEX_NAME AS NOME, I.RDB$RELATION_NAME AS TABELA, I.RDB$UNIQUE_FLAG AS UNICO, "
                          "I.RDB$INDEX_TYPE AS DESCENDENTE, I.RDB$EXPRESSION_SOURCE AS EXPRESSAO FROM RDB$INDICES I "
                          "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1");
        std::vector<IndiceEstrutura> lidos;
        for (q->Open(); !q->Eof(); q->Next()) {
            IndiceEstrutura i;
            i.nome = Campo(*q, "NOME");
            // The constraint's own command brings this index with it, so listing it here would
            // create it twice.
            if (indicesDeRestricao_.count(i.nome)) continue;
            i.tabela = Campo(*q, "TABELA");
            i.unico = Inteiro(*q, "UNICO") == 1;
            i.descendente = Inteiro(*q, "DESCENDENTE") == 1;
            i.expressao = Campo(*q, "EXPRESSAO");
            lidos.push_back(i);
        }
        for (auto& i : lidos) {
            // An index has either an expression or a list of columns. CriaIndice makes the same
            // distinction when it writes the command.
            if (i.expressao.empty()) i.campos = Segmentos(i.nome);
            Log("Índice " + i.nome);
            e.indices[i.nome] = i;
        }
    }

    void LeVisoes(EstruturaBanco& e) {
        auto q = Consulta("SELECT RDB$RELATION_NAME AS NOME, RDB$VIEW_SOURCE AS FONTE FROM RDB$RELATIONS "
                          "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NOT NULL ORDER BY 1");
        std::vector<VisaoEstrutura> lidas;
        for (q->Open(); !q->Eof(); q->Next()) lidas.push_back({Campo(*q, "NOME"), {}, Campo(*q, "FONTE")});
        for (auto& v : lidas) {
            for (const auto& c : LeCampos(v.nome)) v.campos.push_back(c.nome);
            Log("Visão " + v.nome);
            e.visoes[v.nome] = v;
        }
    }

    // "NOME TIPO [NOT NULL] [DEFAULT ...]" of a parameter or argument row.
    std::string Parametro(db::Query& q) {
        // Works on a row of either the parameter or the argument query, so both must provide the
        // same aliases along with those of kTipoCampo. The column reference is tested first,
        // because such a parameter has a field source as well and would otherwise lose its link to
        // the column.
        const std::string dominio = Campo(q, "DOMINIO");
        std::string tipo;
        if (!Campo(q, "CAMPO_COLUNA").empty())
            tipo = "TYPE OF COLUMN " + Identificador(Campo(q, "TABELA_COLUNA")) + "." +
                   Identificador(Campo(q, "CAMPO_COLUNA"));
        else if (DominioImplicito(dominio))
            tipo = TextoDoTipo(LeTipo(q), charsetPadrao_);
        else
            tipo = (Inteiro(q, "MECANISMO") == 1 ? "TYPE OF " : "") + Identificador(dominio);
        // A function's return value has no name and comes out as a bare type: "INTEGER" rather
        // than "X INTEGER".
        std::string s = Campo(q, "NOME").empty() ? tipo : Identificador(Campo(q, "NOME")) + " " + tipo;
        if (Inteiro(q, "NAONULO") == 1) s += " NOT NULL";
        const std::string padrao = Campo(q, "PADRAO");
        // The stored source includes its own keyword or sign, so it is appended unchanged. In a
        // parameter the default follows NOT NULL, while in a column it goes before it, as
        // DefinicaoCampo does.
        if (!padrao.empty()) s += " " + padrao;
        return s;
    }

    void LeProcedimentos(EstruturaBanco& e) {
        auto q = Consulta("SELECT RDB$PROCEDURE_NAME AS NOME, RDB$PROCEDURE_SOURCE AS FONTE, RDB$PROCEDURE_TYPE AS TIPO "
                          "FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL ORDER BY 1");
        // Entries are filled by position (name, header, body, selectable), so reordering the
        // fields of RotinaEstrutura would silently mix them up. The header is left empty here and
        // built in the loop below.
        std::vector<RotinaEstrutura> lidos;
        for (q->Open(); !q->Eof(); q->Next())
            lidos.push_back({Campo(*q, "NOME"), {}, q->FieldByName("FONTE").IsNull() ? "" : q->FieldByName("FONTE").AsString(),
                             Inteiro(*q, "TIPO") == 1});
        auto p = Consulta(std::string("SELECT P.RDB$PARAMETER_NAME AS NOME, P.RDB$PARAMETER_TYPE AS SAIDA, "
                                      "P.RDB$FIELD_SOURCE AS DOMINIO, P.RDB$NULL_FLAG AS NAONULO, P.RDB$DEFAULT_SOURCE AS PADRAO, "
                                      "P.RDB$PARAMETER_MECHANISM AS MECANISMO, P.RDB$FIELD_NAME AS CAMPO_COLUNA, "
                                      "P.RDB$RELATION_NAME AS TABELA_COLUNA, ") +
                          kTipoCampo + "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE " +
                          kJuntaCharset + "WHERE P.RDB$PROCEDURE_NAME = :P AND P.RDB$PACKAGE_NAME IS NULL "
                          "ORDER BY P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER");
        for (auto& r : lidos) {
            std::vector<std::string> entrada, saida;
            p->Close();
            p->ParamByName("P").SetAsString(r.nome);
            // Rows are sorted by direction and then by number, so each list keeps the declared
            // order that positional calls depend on.
            for (p->Open(); !p->Eof(); p->Next()) (Inteiro(*p, "SAIDA") == 1 ? saida : entrada).push_back(Parametro(*p));
            p->Close();
            if (!entrada.empty()) r.cabecalho = "(" + Junta(entrada) + ")";
            // An input A and an output B give "(A INTEGER) RETURNS (B DATE)"; without inputs the
            // text starts at RETURNS, and with neither it stays empty.
            if (!saida.empty()) r.cabecalho += std::string(r.cabecalho.empty() ? "" : " ") + "RETURNS (" + Junta(saida) + ")";
            Log("Procedure " + r.nome);
            e.procedimentos[r.nome] = r;
        }
    }

    void LeFuncoes(EstruturaBanco& e) {
        auto q = Consulta("SELECT RDB$FUNCTION_NAME AS NOME, RDB$FUNCTION_SOURCE AS FONTE, RDB$RETURN_ARGUMENT AS RETORNO "
                          "FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL "
                          "AND COALESCE(RDB$LEGACY_FLAG, 0) = 0 ORDER BY 1");
        // Keeps the position of the return argument next to the routine until its arguments are
        // read, as the finished structure has no place for it.
        struct Lida {
            RotinaEstrutura r;
            int retorno;
        };
        std::vector<Lida> lidas;
        for (q->Open(); !q->Eof(); q->Next())
            lidas.push_back({{Campo(*q, "NOME"), {}, q->FieldByName("FONTE").IsNull() ? "" : q->FieldByName("FONTE").AsString()},
                             Inteiro(*q, "RETORNO")});
        auto a = Consulta(std::string("SELECT A.RDB$ARGUMENT_NAME AS NOME, A.RDB$ARGUMENT_POSITION AS POSICAO, "
                                      "A.RDB$FIELD_SOURCE AS DOMINIO, A.RDB$NULL_FLAG AS NAONULO, A.RDB$DEFAULT_SOURCE AS PADRAO, "
                                      "A.RDB$ARGUMENT_MECHANISM AS MECANISMO, A.RDB$FIELD_NAME AS CAMPO_COLUNA, "
                                      "A.RDB$RELATION_NAME AS TABELA_COLUNA, ") +
                          kTipoCampo + "FROM RDB$FUNCTION_ARGUMENTS A JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = A.RDB$FIELD_SOURCE " +
                          kJuntaCharset + "WHERE A.RDB$FUNCTION_NAME = :F AND A.RDB$PACKAGE_NAME IS NULL "
                          "ORDER BY A.RDB$ARGUMENT_POSITION");
        for (auto& l : lidas) {
            std::vector<std::string> args;
            std::string retorno;
            a->Close();
            a->ParamByName("F").SetAsString(l.r.nome);
            for (a->Open(); !a->Eof(); a->Next()) {
                // The return value is stored among the arguments and recognised by its position.
                // With RETORNO 0 the row at position 0 becomes the RETURNS type and the others
                // form the list: "(X INTEGER) RETURNS DATE".
                if (Inteiro(*a, "POSICAO") == l.retorno)
                    retorno = Parametro(*a);
                else
                    args.push_back(Parametro(*a));
            }
            a->Close();
            l.r.cabecalho = (args.empty() ? std::string() : "(" + Junta(args) + ") ") + "RETURNS " + retorno;
            Log("Função " + l.r.nome);
            e.funcoes[l.r.nome] = l.r;
        }
    }

    // Turns the numeric trigger type into the event clause. The database-wide events are plain
    // codes, while a table trigger packs its phase and up to three actions into bits.
    static std::string Evento(int tipo) {
        switch (tipo) {
        case 8192: return "ON CONNECT";
        case 8193: return "ON DISCONNECT";
        case 8194: return "ON TRANSACTION START";
        case 8195: return "ON TRANSACTION COMMIT";
        case 8196: return "ON TRANSACTION ROLLBACK";
        default: break;
        }
        static const char* acoes[] = {"", "INSERT", "UPDATE", "DELETE"};
        std::string s = (tipo & 1) ? "BEFORE" : "AFTER";
        const char* sep = " ";
        for (int desloca : {1, 3, 5}) {
            // Adding 1 moves the phase into bit 0 and leaves each action in two bits above it. For
            // 17, an odd number and so BEFORE, the sum is 18: shift 1 gives 1 (INSERT), shift 3
            // gives 2 (UPDATE) and shift 5 gives 0, hence "BEFORE INSERT OR UPDATE".
            const int a = ((tipo + 1) >> desloca) & 3;
            if (!a) continue;
            s += sep;
            s += acoes[a];
            sep = " OR ";
        }
        return s;
    }

    void LeGatilhos(EstruturaBanco& e) {
        // Triggers that implement a CHECK are excluded, because adding the constraint creates them
        // anew.
        auto q = Consulta("SELECT T.RDB$TRIGGER_NAME AS NOME, T.RDB$RELATION_NAME AS TABELA, T.RDB$TRIGGER_TYPE AS TIPO, "
                          "T.RDB$TRIGGER_SEQUENCE AS POSICAO, T.RDB$TRIGGER_INACTIVE AS INATIVO, T.RDB$TRIGGER_SOURCE AS FONTE "
                          "FROM RDB$TRIGGERS T WHERE COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS "
                          "(SELECT 1 FROM RDB$CHECK_CONSTRAINTS C WHERE C.RDB$TRIGGER_NAME = T.RDB$TRIGGER_NAME) ORDER BY 1");
        for (q->Open(); !q->Eof(); q->Next()) {
            GatilhoEstrutura g;
            g.nome = Campo(*q, "NOME");
            g.tabela = Campo(*q, "TABELA");
            g.evento = Evento(Inteiro(*q, "TIPO"));
            g.posicao = Inteiro(*q, "POSICAO");
            // The column is a flag for inactive, so both 0 and NULL mean an active trigger.
            g.ativo = Inteiro(*q, "INATIVO") == 0;
            g.corpo = q->FieldByName("FONTE").IsNull() ? std::string() : q->FieldByName("FONTE").AsString();
            Log("Trigger " + g.nome);
            e.gatilhos[g.nome] = g;
        }
    }

    void LeDependencias(EstruturaBanco& e) {
        // Views (1), triggers (2), procedures (5) and functions (15).
        auto q = Consulta("SELECT RDB$DEPENDENT_NAME AS QUEM, RDB$DEPENDED_ON_NAME AS DE FROM RDB$DEPENDENCIES "
                          "WHERE RDB$DEPENDENT_TYPE IN (1, 2, 5, 15)");
        for (q->Open(); !q->Eof(); q->Next()) {
            const std::string quem = Campo(*q, "QUEM"), de = Campo(*q, "DE");
            // The system table can hold many rows for the same pair, one per column used, and the
            // set merges them. A routine that calls itself is skipped, as that says nothing about
            // order.
            if (quem != de) e.dependencias[quem].insert(de);
        }
    }

public:
    static std::string ChaveRestricao(const RestricaoEstrutura& r) {
        // Names the engine gave (INTEG_nn) differ between databases: the content is the key.
        std::string k = r.tabela + "|" + r.tipo + "|" + Junta(r.campos, ",");
        // A primary key gives "PEDIDO|PRIMARY KEY|ID", a foreign key "ITEM|FOREIGN
        // KEY|PEDIDO_ID|PEDIDO|ID". The referenced side is part of the key, so the same columns
        // pointing at another table count as another constraint.
        if (r.tipo == "FOREIGN KEY") k += "|" + r.referencia + "|" + Junta(r.camposReferencia, ",");
        // A CHECK has no columns, so its text tells it from others on the table. It is normalised
        // so that line endings alone do not make it look new.
        if (r.tipo == "CHECK") k += "|" + Normaliza(r.fonte);
        return k;
    }

private:
    // Declared before segmentos_, so it is destroyed after the query that was built on it.
    db::Transaction t_;
    db::Database& db_;
    const LogExtracao& log_;
    std::string charsetPadrao_;
    std::unique_ptr<db::Query> segmentos_;
    std::set<std::string> indicesDeRestricao_;
};

std::string Nomes(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& n : v) out += (out.empty() ? "" : ", ") + Identificador(n);
    return out;
}

std::string DefinicaoCampo(const CampoEstrutura& c) {
    // The engine derives type and content from the expression, so the type, default and NOT NULL
    // are left out.
    if (!c.calculado.empty()) return Identificador(c.nome) + " COMPUTED BY " + c.calculado;
    std::string s = Identificador(c.nome) + " " + c.tipo;
    if (!c.padrao.empty()) s += " " + c.padrao;
    if (c.naoNulo) s += " NOT NULL";
    return s;
}

// Tells names the engine picked from names a person chose. The former are not written into
// commands, since the target database may already use the same number for something else.
bool NomeDoMotor(const std::string& nome) { return nome.rfind("INTEG_", 0) == 0 || nome.rfind("RDB$", 0) == 0; }

std::string AdicionaRestricao(const RestricaoEstrutura& r) {
    std::string s = "ALTER TABLE " + Identificador(r.tabela) + " ADD ";
    if (!NomeDoMotor(r.nome)) s += "CONSTRAINT " + Identificador(r.nome) + " ";
    // The stored source already begins with the word CHECK, so it completes the command by itself.
    if (r.tipo == "CHECK") return s + r.fonte;
    s += r.tipo + " (" + Nomes(r.campos) + ")";
    if (r.tipo == "FOREIGN KEY") {
        s += " REFERENCES " + Identificador(r.referencia) + " (" + Nomes(r.camposReferencia) + ")";
        // RESTRICT is what the system tables hold when no rule was declared, so it is expressed by
        // leaving the clause out.
        if (!r.aoAlterar.empty() && r.aoAlterar != "RESTRICT") s += " ON UPDATE " + r.aoAlterar;
        if (!r.aoExcluir.empty() && r.aoExcluir != "RESTRICT") s += " ON DELETE " + r.aoExcluir;
    }
    // By default the index takes the constraint's name, so the clause is needed just for a chosen
    // name that differs from it.
    if (!r.indice.empty() && !NomeDoMotor(r.indice) && r.indice != r.nome) s += " USING INDEX " + Identificador(r.indice);
    return s;
}

std::string CriaIndice(const IndiceEstrutura& i) {
    std::string s = std::string("CREATE ") + (i.unico ? "UNIQUE " : "") + (i.descendente ? "DESCENDING " : "") + "INDEX " +
                    Identificador(i.nome) + " ON " + Identificador(i.tabela);
    return s + (i.expressao.empty() ? " (" + Nomes(i.campos) + ")" : " COMPUTED BY " + i.expressao);
}

// Trigger source usually carries its own AS, so one is added just where it is missing. The
// character after it must be white space or the end, so that a text beginning with a longer word,
// such as ASSUNTO, is not taken for the keyword.
std::string CorpoComAs(const std::string& corpo) {
    const std::string t = Trim(corpo);
    std::string inicio = t.substr(0, 2);
    for (auto& c : inicio) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return inicio == "AS" && (t.size() == 2 || std::isspace(static_cast<unsigned char>(t[2]))) ? t : "AS\n" + t;
}

// `nomes` with what each depends on (among them) before it; a cycle keeps
// the given order.
std::vector<std::string> EmOrdemDeDependencia(const std::vector<std::string>& nomes,
                                              const std::map<std::string, std::set<std::string>>& dependencias) {
    // Dependencies on anything outside the list, such as tables, are ignored, so the result holds
    // the given names and no others.
    const std::set<std::string> entre(nomes.begin(), nomes.end());
    std::set<std::string> vistos;
    std::vector<std::string> out;
    std::function<void(const std::string&)> visita = [&](const std::string& n) {
        // Marking a name on entry, before its dependencies are visited, is what ends the recursion
        // on a cycle and keeps a name from appearing twice.
        if (!vistos.insert(n).second) return;
        const auto d = dependencias.find(n);
        if (d != dependencias.end())
            for (const auto& x : d->second)
                if (entre.count(x)) visita(x);
        // Added after its dependencies: if A depends on B and B on C, then asking for A, B, C
        // yields C, B, A.
        out.push_back(n);
    };
    for (const auto& n : nomes) visita(n);
    return out;
}

template <class M> std::vector<std::string> Chaves(const M& m) {
    std::vector<std::string> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}

}  // namespace

std::string Identificador(const std::string& nome) {
    // Words the engine reserves: a bare one would not parse as a name.
    static const std::set<std::string> kReservadas = {
        "ADD", "ADMIN", "ALL", "ALTER", "AND", "ANY", "AS", "AT", "AVG", "BEGIN", "BETWEEN", "BIGINT", "BIT_LENGTH",
        "BLOB", "BOOLEAN", "BOTH", "BY", "CASE", "CAST", "CHAR", "CHAR_LENGTH", "CHARACTER", "CHARACTER_LENGTH",
        "CHECK", "CLOSE", "COLLATE", "COLUMN", "COMMIT", "CONNECT", "CONSTRAINT", "CORR", "COUNT", "COVAR_POP",
        "COVAR_SAMP", "CREATE", "CROSS", "CURRENT", "CURRENT_CONNECTION", "CURRENT_DATE", "CURRENT_ROLE",
        "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_TRANSACTION", "CURRENT_USER", "CURSOR", "DATE", "DAY", "DEC",
        "DECIMAL", "DECLARE", "DEFAULT", "DELETE", "DELETING", "DETERMINISTIC", "DISCONNECT", "DISTINCT", "DOUBLE",
        "DROP", "ELSE", "END", "ESCAPE", "EXECUTE", "EXISTS", "EXTERNAL", "EXTRACT", "FALSE", "FETCH", "FILTER",
        "FLOAT", "FOR", "FOREIGN", "FROM", "FULL", "FUNCTION", "GDSCODE", "GLOBAL", "GRANT", "GROUP", "HAVING", "HOUR",
        "IN", "INDEX", "INNER", "INSENSITIVE", "INSERT", "INSERTING", "INT", "INTEGER", "INTO", "IS", "JOIN",
        "LEADING", "LEFT", "LIKE", "LONG", "LOWER", "MAX", "MAXVALUE", "MERGE", "MIN", "MINUTE", "MINVALUE", "MONTH",
        "NATIONAL", "NATURAL", "NCHAR", "NO", "NOT", "NULL", "NUMERIC", "OCTET_LENGTH", "OF", "OFFSET", "ON", "ONLY",
        "OPEN", "OR", "ORDER", "OUTER", "OVER", "PARAMETER", "PLAN", "POSITION", "POST_EVENT", "PRECISION", "PRIMARY",
        "PROCEDURE", "RDB$DB_KEY", "RDB$RECORD_VERSION", "REAL", "RECORD_VERSION", "RECREATE", "RECURSIVE",
        "REFERENCES", "REGR_AVGX", "REGR_AVGY", "REGR_COUNT", "REGR_INTERCEPT", "REGR_R2", "REGR_SLOPE", "REGR_SXX",
        "REGR_SXY", "REGR_SYY", "RELEASE", "RETURN", "RETURNING_VALUES", "RETURNS", "REVOKE", "RIGHT", "ROLLBACK",
        "ROW", "ROW_COUNT", "ROWS", "SAVEPOINT", "SCROLL", "SECOND", "SELECT", "SENSITIVE", "SET", "SIMILAR",
        "SMALLINT", "SOME", "SQLCODE", "SQLSTATE", "START", "STDDEV_POP", "STDDEV_SAMP", "SUM", "TABLE", "THEN",
        "TIME", "TIMESTAMP", "TO", "TRAILING", "TRIGGER", "TRIM", "TRUE", "UNION", "UNIQUE", "UNKNOWN", "UPDATE",
        "UPDATING", "UPPER", "USER", "USING", "VALUE", "VALUES", "VAR_POP", "VAR_SAMP", "VARCHAR", "VARIABLE",
        "VARYING", "VIEW", "WHEN", "WHERE", "WHILE", "WITH", "YEAR"};
    // The engine folds unquoted names to upper case, so a name can stay bare only if it is already
    // upper case, starts with a letter and uses just letters, digits, _ and $. PEDIDO stays as it
    // is, while Pedido must become "Pedido" to keep its spelling.
    bool simples = !nome.empty() && nome[0] >= 'A' && nome[0] <= 'Z';
    for (char c : nome)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$')) simples = false;
    if (simples && !kReservadas.count(nome)) return nome;
    std::string out = "\"";
    // Inner quotes are doubled, so A"B is written "A""B". Reserved words come through here too:
    // ORDER becomes "ORDER".
    for (char c : nome) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

// The Leitor is a temporary that lives until the end of the call, so its transaction is finished
// before the caller gets the structure.
EstruturaBanco ExtraiEstrutura(platform::db::Database& base, const LogExtracao& log) { return Leitor(base, log).Le(); }

// Returns the commands, without terminators, that bring `a` towards `m`. Their order is part of
// the result: they are meant to run from first to last, and an empty list means no difference was
// found among the things compared.
std::vector<std::string> ComparaEstruturas(const EstruturaBanco& m, const EstruturaBanco& a) {
    const auto& N = Identificador;
    std::vector<std::string> out;
    for (const auto& [nome, msg] : m.excecoes) {
        const auto it = a.excecoes.find(nome);
        if (it == a.excecoes.end())
            out.push_back("CREATE EXCEPTION " + N(nome) + " " + Aspas(msg));
        else if (it->second != msg)
            out.push_back("ALTER EXCEPTION " + N(nome) + " " + Aspas(msg));
    }
    for (const auto& [nome, d] : m.dominios) {
        // Domains are matched by name alone, so one that exists on both sides is left as it is.
        // New ones must come before the tables, whose columns may use them as types.
        if (a.dominios.count(nome)) continue;
        std::string s = "CREATE DOMAIN " + N(nome) + " AS " + d.tipo;
        if (!d.padrao.empty()) s += " " + d.padrao;
        if (d.naoNulo) s += " NOT NULL";
        if (!d.validacao.empty()) s += " " + d.validacao;
        out.push_back(s);
    }
    const std::set<std::string> geradores(a.geradores.begin(), a.geradores.end());
    for (const auto& g : m.geradores)
        if (!geradores.count(g)) out.push_back("CREATE SEQUENCE " + N(g));

    for (const auto& [nome, t] : m.tabelas) {
        const auto it = a.tabelas.find(nome);
        // A missing table is created with its columns only; its keys, indices and checks follow
        // from the loops further down, where the tables they refer to already exist.
        if (it == a.tabelas.end()) {
            std::vector<std::string> campos;
            for (const auto& c : t.campos) campos.push_back(DefinicaoCampo(c));
            out.push_back("CREATE TABLE " + N(nome) + " (\n  " + Junta(campos, ",\n  ") + "\n)");
            continue;
        }
        for (const auto& c : t.campos) {
            // Columns are matched by name, so position plays no part. A missing one is added with
            // its full definition; for an existing one a command is issued when the type text
            // differs and neither side is computed.
            const auto existe = std::find_if(it->second.campos.begin(), it->second.campos.end(),
                                             [&](const CampoEstrutura& x) { return x.nome == c.nome; });
            if (existe == it->second.campos.end())
                out.push_back("ALTER TABLE " + N(nome) + " ADD " + DefinicaoCampo(c));
            else if (c.calculado.empty() && existe->calculado.empty() && existe->tipo != c.tipo)
                out.push_back("ALTER TABLE " + N(nome) + " ALTER COLUMN " + N(c.nome) + " TYPE " + c.tipo);
        }
    }
    // Keys first (foreign keys refer to them), then indices, then the rest.
    for (const char* tipo : {"PRIMARY KEY", "UNIQUE"})
        for (const auto& [chave, r] : m.restricoes)
            if (r.tipo == tipo && !a.restricoes.count(chave)) out.push_back(AdicionaRestricao(r));
    // Free-standing indices are matched by name, unlike constraints, which are matched by their
    // content key.
    for (const auto& [nome, i] : m.indices)
        if (!a.indices.count(nome)) out.push_back(CriaIndice(i));
    for (const char* tipo : {"FOREIGN KEY", "CHECK"})
        for (const auto& [chave, r] : m.restricoes)
            if (r.tipo == tipo && !a.restricoes.count(chave)) out.push_back(AdicionaRestricao(r));

    // Routines: an empty one first for each missing name (a selectable
    // procedure's stand-in selectable too, as its callers select from it),
    // before the views that may select from them; the bodies after the
    // views, each after the routines it calls.
    const auto difere = [](const std::map<std::string, RotinaEstrutura>& alvo, const RotinaEstrutura& r) {
        // A routine missing from the target counts as different too, which is how one created as
        // an empty stub gets its real body later. The header is compared exactly, the body after
        // Normaliza.
        const auto it = alvo.find(r.nome);
        return it == alvo.end() || it->second.cabecalho != r.cabecalho || Normaliza(it->second.corpo) != Normaliza(r.corpo);
    };
    const auto procedimento = [&](const RotinaEstrutura& p, const std::string& corpo) {
        return "CREATE OR ALTER PROCEDURE " + N(p.nome) + (p.cabecalho.empty() ? "" : " " + p.cabecalho) + "\nAS\n" + corpo;
    };
    // The stub carries the real header, so views and routines that call the function can already
    // be compiled against its arguments and return type.
    for (const auto& [nome, f] : m.funcoes)
        if (!a.funcoes.count(nome))
            out.push_back("CREATE OR ALTER FUNCTION " + N(nome) + " " + f.cabecalho + "\nAS\nBEGIN\n  RETURN NULL;\nEND");
    for (const auto& [nome, p] : m.procedimentos)
        if (!a.procedimentos.count(nome))
            out.push_back(procedimento(p, p.selecionavel ? "BEGIN\n  IF (1 = 0) THEN SUSPEND;\nEND" : "BEGIN\n  EXIT;\nEND"));

    for (const auto& nome : EmOrdemDeDependencia(Chaves(m.visoes), m.dependencias)) {
        const VisaoEstrutura& v = m.visoes.at(nome);
        const auto it = a.visoes.find(nome);
        // The column list is compared besides the source, since renaming a view's columns changes
        // no word of its SELECT.
        if (it != a.visoes.end() && Normaliza(it->second.fonte) == Normaliza(v.fonte) && it->second.campos == v.campos)
            continue;
        out.push_back("CREATE OR ALTER VIEW " + N(nome) + " (" + Nomes(v.campos) + ")\nAS\n" + Trim(v.fonte));
    }
    // Functions and procedures are ordered as one list because they can call each other. A name
    // present in both maps goes in once, and the loop below looks it up in both.
    std::vector<std::string> rotinas = Chaves(m.funcoes);
    for (const auto& [nome, p] : m.procedimentos)
        if (!m.funcoes.count(nome)) rotinas.push_back(nome);
    for (const auto& nome : EmOrdemDeDependencia(rotinas, m.dependencias)) {
        if (const auto f = m.funcoes.find(nome); f != m.funcoes.end() && difere(a.funcoes, f->second))
            out.push_back("CREATE OR ALTER FUNCTION " + N(nome) + " " + f->second.cabecalho + "\nAS\n" + Trim(f->second.corpo));
        if (const auto p = m.procedimentos.find(nome); p != m.procedimentos.end() && difere(a.procedimentos, p->second))
            out.push_back(procedimento(p->second, Trim(p->second.corpo)));
    }
    // Triggers come last, when the tables, sequences, exceptions and routines they may use are in
    // place.
    for (const auto& [nome, g] : m.gatilhos) {
        const auto it = a.gatilhos.find(nome);
        if (it != a.gatilhos.end() && it->second.tabela == g.tabela && it->second.evento == g.evento &&
            it->second.posicao == g.posicao && it->second.ativo == g.ativo && Normaliza(it->second.corpo) == Normaliza(g.corpo))
            continue;
        // A database-wide trigger has no table, so the FOR clause is dropped: "ACTIVE ON CONNECT
        // POSITION 0" follows the name directly.
        out.push_back("CREATE OR ALTER TRIGGER " + N(nome) + (g.tabela.empty() ? "" : " FOR " + N(g.tabela)) +
                      (g.ativo ? " ACTIVE " : " INACTIVE ") + g.evento + " POSITION " + std::to_string(g.posicao) + "\n" +
                      CorpoComAs(g.corpo));
    }
    return out;
}

std::vector<std::string> LinhasDoScript(const std::vector<std::string>& comandos, bool numerar) {
    // Routine bodies contain semicolons, so the script switches its terminator to ^ for the
    // duration and restores it at the end.
    std::vector<std::string> linhas{"SET TERM ^ ;"};
    for (const auto& c : comandos) {
        // The terminator lands at the end of the command's last line. The single command "A\nB"
        // gives the lines SET TERM ^ ;, then A, then B^, then SET TERM ; ^.
        std::istringstream in(c + "^");
        std::string l;
        while (std::getline(in, l)) linhas.push_back(l);
    }
    linhas.push_back("SET TERM ; ^");
    // Numbering starts at 1 and covers the SET TERM lines as well; the prefix makes the lines a
    // listing to read rather than a script to run.
    if (numerar)
        for (size_t i = 0; i < linhas.size(); ++i) linhas[i] = std::to_string(i + 1) + ": " + linhas[i];
    return linhas;
}

}  // namespace updater
