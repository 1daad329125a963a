/*
 * Writes a company's Sintegra text file for a period and supplies the small helpers around it:
 * date check, inventory lookup, output folder and starting the validator. GeraArquivoSintegra
 * opens the database and a temporary file, then hands both to Execucao, whose Gera runs the
 * queries and writes the records. Its methods share one snapshot transaction, the output stream,
 * the per-type counters and a list of faulty items. The book checks come before the first line,
 * and the totals come after the last counted record. The target file is replaced only when the
 * whole run has succeeded.
 */
#include "backoffice/fiscal/sintegra.h"

#include <common/nota_calculo.h>
#include <backoffice/base/liga.h>
#include <fiscal/sped/sintegra/sintegra_gera.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/sys/process.h>
#include <platform/util/text.h>

#include <cstdio>
#include <functional>
#include <fstream>
#include <thread>

namespace backoffice::fiscal {

namespace db = platform::db;
namespace sg = ::fiscal::sped::sintegra;
using platform::sys::Currency;
using platform::sys::TDateTime;

// The message is fixed text; the offending items travel in linhas_, in the order the run met them,
// for the caller to show.
ESintegraLinhas::ESintegraLinhas(std::vector<std::string> linhas)
    : platform::sys::Exception("Arquivo Sintegra não gerado: há itens sem quantidade ou valor (veja a lista)."),
      linhas_(std::move(linhas)) {}

namespace {

std::string Trim(const std::string& s) { return platform::util::Trim(s); }
// Amounts reach the record builders as formatted text: this pattern gives two decimals and
// thousands separators, while Quant gives three decimals.
std::string Valor(Currency c) { return platform::sys::FormatCurr("#,##0.00", c); }
std::string Quant(Currency c) { return platform::sys::FormatCurr("#,##0.000", c); }
std::string Data(TDateTime d) { return platform::sys::DateToStr(d); }
// A CHAR column of a verbatim field keeps its width, NULL included.
std::string Largura(const std::string& s, std::size_t w) {
    // Pads but never cuts: "S" at width 2 becomes "S ", and a value already longer than w is
    // returned whole.
    std::string r = s;
    if (r.size() < w) r.resize(w, ' ');
    return r;
}

// This list filters the entries book, and both completeness checks apply it to the company's own
// notes. The shorter list below serves the exits book in record 50 and both passes over own notes
// in record 54. Each is spliced into SQL after IN, so it must stay a parenthesised list of quoted
// literals.
const char* const kModelos50E = "('01', '04', '06', '21', '22', '55')";
const char* const kModelos50S = "('01', '06', '21', '22', '55')";

// The net value of a coupon item: its gross less its own discount, less its
// share of the sale's discount.
Currency Liquido(Currency quant, Currency valor, Currency desconto, Currency totalVen, Currency descontoVen) {
    // Example: 2 units at 10.00 with no item discount give g = 20.00. If the sale totals 90.00
    // after a discount of 10.00, base is 100.00, the discount is 10 percent of it, and the item
    // nets 20.00 - 2.00 = 18.00.
    const Currency g = quant * valor - desconto;
    const Currency base = totalVen + descontoVen;
    // With a zero base there is no proportion to compute and the division below would be by zero,
    // so the item keeps its own net.
    if (base == Currency()) return g;
    return g - ((descontoVen * Currency(100) / base) * g / Currency(100));
}

// The coupon items of a day and register, or of the whole period: the items
// neither cancelled nor of a cancelled sale with their group's type, and
// (when asked) the others as "CAN".
std::string SqlItensCupom(bool doDia, const std::string& ordem, bool doGrupo = false) {
    // Builds one half of the union. Both halves must list the same columns in the same order, and
    // both use the same named parameters, so a change to the select list or to the filters has to
    // suit the two of them.
    auto metade = [&](bool cancelados) {
        std::string s =
            "SELECT V.COD_VEN, V.DATA_VEN, V.CUPOM_FISCAL_VEN, V.TOTAL_VEN, V.DESCONTO_VEN, I.ORDEM, I.COD_PRO,"
            " I.QUANT, I.VALOR, I.DESCONTO, ";
        // A cancelled item loses its group's type here but keeps the group's rate and service
        // flag, so in a product's sum it separates from the sold items by type.
        s += cancelados ? "CAST('CAN' AS CHAR(3))" : "G.TIPO_GRP";
        s += " AS TIPO_GRP, G.ALIQUOTA_GRP, G.ICMS_SERVICO_GRP"
             " FROM VENDAS V JOIN ITENS_VENDA I ON I.COD_VEN = V.COD_VEN"
             " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_EST"
             " WHERE V.TOTAL_VEN > 0 AND V.CODIFICACAO_FISCAL = '2D' AND I.COD_EMP = :CODEMP AND V.COD_EMP = :CODEMP";
        // The choice decides which parameters the caller binds: DATA and CODCAI for one register's
        // day, DATAINI and DATAFIN for the period. CODEMP and INCLUI are needed in both forms.
        s += doDia ? " AND V.DATA_VEN = :DATA AND V.COD_CAI = :CODCAI" : " AND V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN";
        if (doGrupo) s += " AND G.COD_GRP = :CODGRP";
        // The two conditions are exact opposites, with NULL flags read as not cancelled, so an
        // item falls in one half and never in both. INCLUI other than 1 empties the cancelled half
        // without changing the statement, which is why it must be bound even when cancelled items
        // are not wanted.
        s += cancelados ? " AND (COALESCE(I.CANCELADO, 0) <> 0 OR COALESCE(I.VENDA_CANCELADA, 0) <> 0)"
                          " AND CAST(:INCLUI AS INTEGER) = 1"
                        : " AND COALESCE(I.CANCELADO, 0) = 0 AND COALESCE(I.VENDA_CANCELADA, 0) = 0";
        return s;
    };
    // The union is wrapped as X so that the order applies to the merged rows. The order text is
    // spliced in and may name only columns that the halves select.
    return "SELECT * FROM (" + metade(false) + " UNION ALL " + metade(true) + ") X ORDER BY " + ordem;
}

// Holds either one coupon item or, when it comes from SomaProduto, the sum of several. In a sum,
// the sale, order, date and coupon number are those of the first row and say nothing about the
// rest.
struct ItemCupom {
    int codVen = 0, ordem = 0;
    TDateTime data = 0;
    std::string cupom, produto, tipo, servico;
    Currency quant, liquido, aliquota;
};

// Reads the current row without moving the cursor. The query must be on a row and must carry the
// columns of SqlItensCupom.
ItemCupom LeItem(const db::Query& q) {
    ItemCupom i;
    i.codVen = q.FieldByName("COD_VEN").AsInteger();
    i.ordem = q.FieldByName("ORDEM").AsInteger();
    i.data = q.FieldByName("DATA_VEN").AsDateTime();
    i.cupom = q.FieldByName("CUPOM_FISCAL_VEN").AsString();
    i.produto = q.FieldByName("COD_PRO").AsString();
    i.tipo = q.FieldByName("TIPO_GRP").AsString();
    i.servico = q.FieldByName("ICMS_SERVICO_GRP").AsString();
    i.aliquota = q.FieldByName("ALIQUOTA_GRP").AsCurrency();
    i.quant = q.FieldByName("QUANT").AsCurrency();
    // The net is worked out per item, before any summing, because the share of the sale's discount
    // depends on the totals of the sale the item belongs to.
    i.liquido = Liquido(i.quant, q.FieldByName("VALOR").AsCurrency(), q.FieldByName("DESCONTO").AsCurrency(),
                        q.FieldByName("TOTAL_VEN").AsCurrency(), q.FieldByName("DESCONTO_VEN").AsCurrency());
    return i;
}

// The rows of one product and group summed, from the current row on (the rows
// come in that order); the cursor is left on the next product's first row.
ItemCupom SomaProduto(db::Query& q) {
    // Needs a cursor that is on a row; the callers test Eof first. The query must be ordered by
    // product, type, rate and service flag, otherwise one product would come out as several
    // partial sums.
    ItemCupom soma = LeItem(q);
    for (q.Next(); !q.Eof(); q.Next()) {
        const ItemCupom i = LeItem(q);
        // Leaving by break skips the loop's Next, so the row that differs stays current and opens
        // the next sum. For example, product A with type TRI and quantities 2 and 3, followed by A
        // as CAN with 1, returns 5 with the cursor on the CAN row; the next call returns 1.
        if (i.produto != soma.produto || i.tipo != soma.tipo || i.aliquota != soma.aliquota ||
            i.servico != soma.servico)
            break;
        soma.quant += i.quant;
        soma.liquido += i.liquido;
    }
    return soma;
}

// One run of the generator, meant for a single call of Gera, since the counters and the error list
// are not reset and the transaction is committed at its end. It keeps references to the database,
// options, stream and callbacks, which must outlive it.
class Execucao {
public:
    // Snapshot isolation makes the queries of the run see the same state of the database, so the
    // book checks, the records and the product list agree even while sales go on.
    Execucao(db::Database& banco, const OpcoesSintegra& o, std::ofstream& out, const JanelaSintegra& j)
        : db_(banco), tr_(banco, db::Isolation::Snapshot), o_(o), out_(out), j_(j) {
        tr_.StartTransaction();
    }

    ResultadoSintegra Gera() {
        // Done before anything is written. The check for empty books goes first: a period with
        // nothing in the books gets one plain message instead of a list naming each of its
        // documents.
        if (o_.r50 || o_.r54) {
            ConfereLivros();
            ConfereLivrosParciais();
        }
        Registros10e11();
        if (o_.r50) Registros50();
        if (o_.r54) Registros54();
        // Any one of the four options starts the pass over the daily maps. Inside it the 60M and
        // 60A lines are written whichever option was set, and only 60D and 60I look at their own.
        if (o_.r60M || o_.r60A || o_.r60D || o_.r60I) Mapas();
        if (o_.r60R) Registros60R();
        if (o_.r61) Registros61();
        if (o_.r61R) Registros61R();
        if (o_.r70) Registros70();
        if (o_.r74) Registros74();
        if (o_.r75) Registros75();
        // Faulty items do not stop the run where they are found. Throwing only here lets the user
        // see the whole list at once, and the caller then discards the temporary file.
        if (!erros_.empty()) throw ESintegraLinhas(erros_);
        // The counters are final only at this point, and record 90 carries the resulting text, so
        // a new counted record must be written above this line.
        r_.totais = TotaisSintegra(r_);
        const auto emp = db::QueryRow(tr_, "SELECT CNPJ_EMP, INSC_EMP FROM EMPRESA WHERE COD_EMP = :CODEMP",
                                      {{"CODEMP", o_.codEmp}});
        if (!emp) throw platform::sys::Exception("Empresa " + std::to_string(o_.codEmp) + " não cadastrada.");
        // Goes straight to the stream rather than through Escreve: no line break is added here,
        // the stop request is not asked again and no counter moves. TotaisSintegra allows for this
        // line in its constant.
        out_ << sg::GeraRegistro90((*emp)["CNPJ_EMP"].AsString(), (*emp)["INSC_EMP"].AsString(), r_.totais, "1");
        tr_.Commit();
        return r_;
    }

private:
    // Records other than 90 go out through here, so the stop request is polled once per line and
    // the counters match what was written. A null counter means a line that belongs to no per-type
    // total.
    void Escreve(const std::string& linha, int* contador) {
        // A stop is raised as an exception so that it unwinds like any failure, and
        // GeraArquivoSintegra removes the partial file. The callbacks are optional and are tested
        // before being called.
        if (j_.parar && j_.parar()) throw platform::sys::Exception("Geração do Sintegra interrompida.");
        out_ << linha << "\r\n";
        if (contador) ++*contador;
    }
    void Progresso(const std::string& t) {
        if (j_.progresso) j_.progresso(t);
    }
    // The returned function holds this object's address, so it must not be kept beyond the run. It
    // drops the warning when the window gave no message callback.
    sg::AvisoSintegra Aviso() {
        return [this](const std::string& m) {
            if (j_.mensagem) j_.mensagem(m);
        };
    }
    // Binds exactly the period and the company. A statement with further parameters needs them
    // bound separately before Open.
    void Periodo(db::Query& q) {
        Liga(q, {{"DATAINI", db::Value::Date(o_.inicio)}, {"DATAFIN", db::Value::Date(o_.fim)}, {"CODEMP", o_.codEmp}});
    }
    static std::string S(const db::Query& q, const char* campo) { return q.FieldByName(campo).AsString(); }
    static Currency C(const db::Query& q, const char* campo) { return q.FieldByName(campo).AsCurrency(); }
    static std::string V(const db::Query& q, const char* campo) { return Valor(C(q, campo)); }
    static std::string D(const db::Query& q, const char* campo) { return Data(q.FieldByName(campo).AsDateTime()); }

    // Cancelled coupon items take part only when asked for and only in the back office variant;
    // under programaNFe the option has no effect.
    bool Inclui() const { return o_.incluirCancelados && !o_.programaNFe; }
    sg::VarianteSintegra Variante() const {
        return o_.programaNFe ? sg::VarianteSintegra::ProgramaNFe : sg::VarianteSintegra::Retaguarda;
    }

    void Registros10e11() {
        const auto linha = db::QueryRow(tr_,
                                       "SELECT CNPJ_EMP, INSC_EMP, RAZAO_EMP, CID_EMP, EST_EMP, FAX_EMP, END_EMP,"
                                       " NUMERO_EMP, BAI_EMP, CEP_EMP, RESP_EMP, TEL_EMP FROM EMPRESA"
                                       " WHERE COD_EMP = :CODEMP",
                                       {{"CODEMP", o_.codEmp}});
        // A missing company ends the run before the first line is written.
        if (!linha) throw platform::sys::Exception("Empresa " + std::to_string(o_.codEmp) + " não cadastrada.");
        const auto t = [&](const char* c) { return (*linha)[c].AsString(); };
        Progresso("Reg.:10");
        // Records 10 and 11 pass a null counter: they have no total of their own and enter the
        // grand total through the constant in TotaisSintegra.
        Escreve(sg::GeraRegistro10(t("CNPJ_EMP"), t("INSC_EMP"), t("RAZAO_EMP"), t("CID_EMP"), Largura(t("EST_EMP"), 2),
                                   t("FAX_EMP"), Data(o_.inicio), Data(o_.fim), "3", o_.natureza, o_.finalidade),
                nullptr);
        Progresso("Reg.:11");
        Escreve(sg::GeraRegistro11(t("END_EMP"), t("NUMERO_EMP"), " ", t("BAI_EMP"), t("CEP_EMP"), t("RESP_EMP"),
                                   t("TEL_EMP")),
                nullptr);
    }

    // A note cancelled at the tax service (or in the back office) is listed as cancelled
    // ("S") without values, whatever its book record kept.
    void Linha50(const db::Query& q, bool zerado) {
        // The caller's flag zeroes items registered on the fiscal printer. The column computed by
        // SqlLivro adds cancelled notes, and either one is enough.
        zerado = zerado || q.FieldByName("NOTA_CANCELADA").AsInteger() == 1;
        const std::string z = "0";
        // One line is written per item of the book record, so a note with two items gives two.
        // Zeroing touches only the amounts and the rate; the number, date, CFOP and the rest still
        // identify the note.
        Escreve(sg::GeraRegistro50(S(q, "CNPJ"), S(q, "INSCRICAO"), D(q, "DATA"), Largura(S(q, "UF"), 2),
                                   S(q, "CODIFICACAO_FISCAL"), S(q, "SERIE_NOTA"), S(q, "NUMERO_NOTA"), S(q, "CFOP"),
                                   Largura(S(q, "EMITENTE"), 1), zerado ? z : V(q, "VALOR_TOTAL"),
                                   zerado ? z : V(q, "BASE_CALCULO"), zerado ? z : V(q, "VALOR_ICMS"),
                                   zerado ? z : V(q, "ISENTA_NAO_TRIBUTADA"), zerado ? z : V(q, "OUTRAS"),
                                   zerado ? z : V(q, "ALIQUOTA"), Largura(S(q, "SITUACAO"), 1)),
                &r_.n50);
    }

    // The book record (alias R) names a note of ours that was cancelled.
    static std::string NotaCancelada(const std::string& livro) {
        // The two books point to the note through different columns, so the name of the table
        // selects the key. The text relies on the enclosing query using the alias R. EXISTS yields
        // true or false even for a NULL key, so a record without a note counts as not cancelled
        // and the condition can be negated.
        const char* chave = livro == "REGISTRO_LIVRO_SAIDAS" ? "R.CODIGO_SAIDA" : "R.CODIGO_NOTA_FISCAL";
        return std::string("EXISTS (SELECT 1 FROM NOTA_FISCAL NC WHERE NC.COD_NF = ") + chave +
               " AND (NC.STATUS_CANCELADO = 'S' OR NC.CANCELADA_NF = 'S'))";
    }

    static std::string SqlLivro(const char* livro, const char* itens, const char* modelos, const char* extra,
                                const char* ordem) {
        // The result has one row per item of the book, with the header's columns repeated. The
        // company is tested on the item, and the left join keeps items whose CFOP has no row in
        // its table.
        return std::string("SELECT R.CODIGO, R.CNPJ, R.INSCRICAO, R.DATA, R.UF, R.CODIFICACAO_FISCAL, R.SERIE_NOTA,"
                           " R.SUB_SERIE, R.EMITENTE, R.NUMERO_NOTA, CASE WHEN " + NotaCancelada(livro) + " THEN CAST('S' AS CHAR(1)) ELSE R.SITUACAO END AS SITUACAO, R.CIF_FOB, I.CFOP, I.VALOR_TOTAL, I.BASE_CALCULO, I.VALOR_ICMS, I.ISENTA_NAO_TRIBUTADA,"
                           " I.OUTRAS, I.ALIQUOTA") +
               extra + ", CASE WHEN " + NotaCancelada(livro) + " THEN 1 ELSE 0 END AS NOTA_CANCELADA FROM " + livro + " R JOIN " + itens + " I ON I.CODIGO = R.CODIGO LEFT JOIN CFOP C ON C.COD_CFO = I.CFOP"
               " WHERE R.DATA BETWEEN :DATAINI AND :DATAFIN AND I.CODIGO_EMPRESA = :CODEMP"
               " AND R.CODIFICACAO_FISCAL IN " +
               modelos + " ORDER BY " + ordem;
    }

    // Records 50 and 54 come from the books: a period whose documents never reached them
    // (the exits book not generated, purchases finished without the entries book) would
    // give a file without its notes, which the tax office takes as a month without any.
    void ConfereLivros() {
        // Runs one count over the period. Periodo binds all three of its parameters, so each
        // statement given here has to contain DATAINI, DATAFIN and CODEMP.
        const auto conta = [&](const std::string& sql) {
            db::Query q(db_, tr_);
            q.SetSQL(sql);
            Periodo(q);
            q.Open();
            const int n = q.Eof() ? 0 : q.Fields(0).AsInteger();
            q.Close();
            return n;
        };
        // The headers are not filtered by company themselves; a record counts only if it holds at
        // least one item of this company.
        const int livros =
            conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_ENTRADAS R WHERE R.DATA BETWEEN :DATAINI AND :DATAFIN AND "
                  "EXISTS (SELECT 1 FROM ITENS_REGISTRO_LIVRO_ENTRADAS I WHERE I.CODIGO = R.CODIGO AND "
                  "I.CODIGO_EMPRESA = :CODEMP)") +
            conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS R WHERE R.DATA BETWEEN :DATAINI AND :DATAFIN AND "
                  "EXISTS (SELECT 1 FROM ITENS_REGISTRO_LIVRO_SAIDAS I WHERE I.CODIGO = R.CODIGO AND "
                  "I.CODIGO_EMPRESA = :CODEMP)");
        // A single record in either book is enough to pass. Gaps in books that are only partly
        // filled are left to ConfereLivrosParciais.
        if (livros > 0) return;
        const int notas = conta(std::string("SELECT COUNT(*) FROM NOTA_FISCAL N WHERE N.COD_EMP = :CODEMP AND "
                                            "N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIN AND N.CANCELADA_NF = 'N' "
                                            "AND N.CODIFICACAO_FISCAL IN ") + kModelos50E);
        const int entradas = conta("SELECT COUNT(*) FROM ENTRADAS E WHERE E.COD_EMP = :CODEMP AND E.DATAENT_ENT "
                                   "BETWEEN :DATAINI AND :DATAFIN");
        // A period with neither valid notes nor purchases may have empty books: the file is then
        // generated without them. Notes marked as cancelled are not counted, so they alone do not
        // block it.
        if (notas + entradas == 0) return;
        throw ESintegraLivrosVazios("Os livros fiscais do período estão vazios, mas o período tem " +
                                    std::to_string(notas) + " nota(s) fiscal(is) e " + std::to_string(entradas) +
                                    " entrada(s).\nGere o livro de saídas e o registro das entradas do período "
                                    "antes de gerar o arquivo Sintegra.");
    }

    // Books partly filled: each note or purchase of the period whose record is missing is named,
    // never skipped in silence.
    void ConfereLivrosParciais() {
        std::vector<std::string> faltam;
        // Collects one name per row found, with nome turning the row into text. Both calls add to
        // the same list, so the error reports the missing notes and the missing purchases
        // together.
        const auto lista = [&](const std::string& sql, const std::function<std::string(db::Query&)>& nome) {
            db::Query q(db_, tr_);
            q.SetSQL(sql);
            Periodo(q);
            for (q.Open(); !q.Eof(); q.Next()) faltam.push_back(nome(q));
            q.Close();
        };
        // A note is missing only if neither book refers to it, because notes issued by the company
        // can be booked as exits or as entries.
        lista(std::string("SELECT N.NUMERO_NOTA_NF FROM NOTA_FISCAL N WHERE N.COD_EMP = :CODEMP AND "
                          "N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIN AND N.CANCELADA_NF = 'N' AND "
                          "N.CODIFICACAO_FISCAL IN ") + kModelos50E +
                  " AND NOT EXISTS (SELECT 1 FROM REGISTRO_LIVRO_SAIDAS R WHERE R.CODIGO_SAIDA = N.COD_NF)"
                  " AND NOT EXISTS (SELECT 1 FROM REGISTRO_LIVRO_ENTRADAS R WHERE R.CODIGO_NOTA_FISCAL = N.COD_NF)"
                  " ORDER BY N.DATA_EMISSAO_NF, N.NUMERO_NOTA_NF",
              [&](db::Query& q) { return "NF " + Trim(S(q, "NUMERO_NOTA_NF")); });
        // A purchase has just one place to be, the entries book, and is matched by its own code.
        // Both its code and its note number are shown, as in "entrada 7 (NF 345)".
        lista(std::string("SELECT E.COD_ENT, E.NUMNF_ENT FROM ENTRADAS E WHERE E.COD_EMP = :CODEMP AND "
                          "E.DATAENT_ENT BETWEEN :DATAINI AND :DATAFIN AND E.CODIFICACAO_FISCAL IN ") +
                  kModelos50E +
                  " AND NOT EXISTS (SELECT 1 FROM REGISTRO_LIVRO_ENTRADAS R WHERE R.CODIGO_ENTRADA = E.COD_ENT)"
                  " ORDER BY E.DATAENT_ENT, E.COD_ENT",
              [&](db::Query& q) {
                  return "entrada " + Trim(S(q, "COD_ENT")) + " (NF " + Trim(S(q, "NUMNF_ENT")) + ")";
              });
        if (faltam.empty()) return;
        std::string nomes;
        // Joins the names with commas and no leading separator, for example "NF 10, NF 12, entrada
        // 7 (NF 345)".
        for (const auto& f : faltam) nomes += (nomes.empty() ? "" : ", ") + f;
        throw ESintegraLivrosVazios("Os livros fiscais do período não têm " + std::to_string(faltam.size()) +
                                    " documento(s) do período: " + nomes +
                                    ".\nGere o livro de saídas e o registro das entradas do período "
                                    "antes de gerar o arquivo Sintegra.");
    }

    // Entries are written first and exits after them, all counted as 50.
    void Registros50() {
        db::Query e(db_, tr_);
        e.SetSQL(SqlLivro("REGISTRO_LIVRO_ENTRADAS", "ITENS_REGISTRO_LIVRO_ENTRADAS", kModelos50E, "",
                          "R.DATA, R.CODIGO, I.ORDEM"));
        Periodo(e);
        for (e.Open(); !e.Eof(); e.Next()) Linha50(e, false);
        e.Close();
        db::Query s(db_, tr_);
        // The extra column decides in the loop below whether an exit keeps its amounts: only the
        // value "N" does, and anything else is written with zeros.
        s.SetSQL(SqlLivro("REGISTRO_LIVRO_SAIDAS", "ITENS_REGISTRO_LIVRO_SAIDAS", kModelos50S, ", C.REGISTRADO_ECF",
                          "R.CODIGO, I.ORDEM"));
        Periodo(s);
        // Exits registered on the fiscal printer carry no amounts here.
        for (s.Open(); !s.Eof(); s.Next()) Linha50(s, Trim(S(s, "REGISTRADO_ECF")) != "N");
        s.Close();
    }

    // The book headers only choose which documents take part; the items come from the documents
    // themselves. Purchases go first, then the company's own notes booked as entries, then those
    // booked as exits.
    void Registros54() {
        db::Query q(db_, tr_);
        q.SetSQL(
            "SELECT R.CNPJ, R.CODIFICACAO_FISCAL, R.SERIE_NOTA, R.NUMERO_NOTA, I.COD_CFOP, I.CST, I.ORDEM, I.COD_PRO,"
            " I.QTD_PRO, I.VALOR_UNIT_PRO, I.VALOR_DESCONTO, I.BASE_CALCULO, I.VALOR_TOTAL, I.PERC_IPI, I.PERC_ICMS"
            " FROM REGISTRO_LIVRO_ENTRADAS R JOIN ITENS_ENTRADA I ON I.COD_ENT = R.CODIGO_ENTRADA"
            " WHERE R.DATA BETWEEN :DATAINI AND :DATAFIN AND I.COD_EMP = :CODEMP AND R.CODIFICACAO_FISCAL IN " +
            std::string(kModelos50E) + " ORDER BY R.DATA, I.COD_ENT, I.ORDEM");
        Periodo(q);
        for (q.Open(); !q.Eof(); q.Next()) {
            const Currency qtd = C(q, "QTD_PRO");
            // The goods value is recomputed as quantity times unit price. The IPI comes from the
            // item's total and percentage: a total of 200.00 at 5 percent gives 10.00.
            Escreve(sg::GeraRegistro54(S(q, "CNPJ"), S(q, "CODIFICACAO_FISCAL"), S(q, "SERIE_NOTA"),
                                       S(q, "NUMERO_NOTA"), S(q, "COD_CFOP"), Largura(S(q, "CST"), 3), S(q, "ORDEM"),
                                       S(q, "COD_PRO"), Quant(qtd), Valor(qtd * C(q, "VALOR_UNIT_PRO")),
                                       V(q, "VALOR_DESCONTO"), V(q, "BASE_CALCULO"), "0",
                                       Valor(C(q, "VALOR_TOTAL") * C(q, "PERC_IPI") / Currency(100)),
                                       V(q, "PERC_ICMS")),
                    &r_.n54);
        }
        q.Close();
        // The two passes over own notes differ only in the book, in the column that links it to
        // the note and in an additional condition. Cancelled notes are left out altogether here,
        // while record 50 lists them with zeros.
        const auto notas = [&](const char* livro, const char* chave, const char* extra) {
            db::Query n(db_, tr_);
            // An IPI code that is NULL or only blanks on the item gives way to the product's. Both
            // joins are left joins, so an item whose product or CFOP has no row is not dropped by
            // the join itself.
            n.SetSQL(std::string("SELECT R.CNPJ, R.CODIFICACAO_FISCAL, R.SERIE_NOTA, R.NUMERO_NOTA, I.COD_CFO, I.CST,"
                                 " I.ORDEM, I.COD_PRO, I.QUANT, I.UNIT, I.BASE_CALCULO, I.ALIQ_IPI, I.ALIQ,"
                                 " COALESCE(NULLIF(TRIM(I.CST_IPI), ''), P.CST_IPI) AS CST_IPI FROM ") +
                     livro + " R JOIN ITENS_NOTA_FISCAL I ON I.COD_NF = R." + chave +
                     " LEFT JOIN CFOP C ON C.COD_CFO = I.COD_CFO LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO"
                     " WHERE R.DATA BETWEEN :DATAINI AND :DATAFIN AND I.COD_EMP = :CODEMP AND R.SITUACAO = 'N'"
                     " AND NOT " + NotaCancelada(livro) + " AND R.CODIFICACAO_FISCAL IN " +
                     kModelos50S + extra + " ORDER BY R.DATA, I.COD_NF, I.ORDEM");
            Periodo(n);
            for (n.Open(); !n.Eof(); n.Next()) {
                // The item's goods and IPI as its NF-e declares them (the IPI on the goods, in cents;
                // none under a CST without IPI: the item's, else its product's).
                const Currency bruto = common::notas::MercadoriaDoItem(C(n, "QUANT"), C(n, "UNIT"));
                // Rounding goes to the even cent on a tie: goods of 2.50 at 5 percent give 0.125,
                // which becomes 0.12. Rounding here, before formatting, fixes how the cent is
                // chosen.
                const Currency ipi = common::notas::IpiTributado(S(n, "CST_IPI"))
                                         ? (bruto * C(n, "ALIQ_IPI") / Currency(100)).RoundHalfEven(2)
                                         : Currency();
                Escreve(sg::GeraRegistro54(S(n, "CNPJ"), S(n, "CODIFICACAO_FISCAL"), S(n, "SERIE_NOTA"),
                                           S(n, "NUMERO_NOTA"), S(n, "COD_CFO"), Largura(S(n, "CST"), 3),
                                           S(n, "ORDEM"), S(n, "COD_PRO"), Quant(C(n, "QUANT")), Valor(bruto), "0",
                                           V(n, "BASE_CALCULO"), "0", Valor(ipi), V(n, "ALIQ")),
                        &r_.n54);
            }
            n.Close();
        };
        notas("REGISTRO_LIVRO_ENTRADAS", "CODIGO_NOTA_FISCAL", "");
        // The condition keeps only exits whose CFOP says "N", so the exits that record 50 writes
        // with zeros for being registered on the printer have no item lines.
        notas("REGISTRO_LIVRO_SAIDAS", "CODIGO_SAIDA", " AND C.REGISTRADO_ECF = 'N'");
    }

    // A coupon item with nothing sold or worth nothing: named, never written with a made-up value.
    bool Confere(const char* registro, const ItemCupom& i, const std::string& onde) {
        // Both tests always run, so one item can add two messages. Zero fails as well as negative.
        // On false the caller skips the line and goes on, and the collected messages make Gera
        // throw at the end.
        bool ok = true;
        if (i.quant <= Currency()) {
            erros_.push_back(std::string("Registro ") + registro + " " + onde + ": quantidade " + Quant(i.quant));
            ok = false;
        }
        if (i.liquido <= Currency()) {
            erros_.push_back(std::string("Registro ") + registro + " " + onde + ": valor " + Valor(i.liquido));
            ok = false;
        }
        return ok;
    }

    // Walks the daily maps by date and register, writing for each the 60M line, its 60A lines and
    // then, if asked, the 60D and 60I lines of that day and register. The inner statements are set
    // up once and reopened with new parameters for each map, so each must be closed before its
    // next use.
    void Mapas() {
        db::Query m(db_, tr_);
        m.SetSQL("SELECT M.CODIGO, M.DATA, M.CHECKOUT, M.COO_INICIAL, M.COO_FINAL, M.GT_INICIAL, M.GT_FINAL,"
                 " M.CONT_REDUCAO,"
                 " M.CONTADOR_REINICIO_OPERACAO, C.R01_NUMERO_SERIE FROM MAPA_RESUMO M"
                 " LEFT JOIN CAIXA C ON C.COD_CAI = M.CHECKOUT AND C.COD_EMP = M.COD_EMP"
                 " WHERE M.DATA BETWEEN :DATAINI AND :DATAFIN AND M.COD_EMP = :CODEMP ORDER BY M.DATA, M.CHECKOUT");
        Periodo(m);
        db::Query a(db_, tr_);
        a.SetSQL("SELECT I.COD_GRP, I.INDICE_R03, I.VALOR, G.TIPO_GRP, G.ALIQUOTA_GRP, G.ICMS_SERVICO_GRP FROM ITENS_MAPA_RESUMO I"
                 " JOIN MAPA_RESUMO M ON M.CODIGO = I.CODIGO AND M.COD_EMP = I.COD_EMP"
                 " LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = I.COD_GRP WHERE I.CODIGO = :CODIGO ORDER BY I.COD_GRP");
        db::Query n1(db_, tr_);
        // Sums quantity times price less the item's own discount. Unlike Liquido, it takes no
        // share of the discount given on the whole sale.
        n1.SetSQL("SELECT SUM(I.QUANT * I.VALOR - COALESCE(I.DESCONTO, 0)) FROM VENDAS V"
                  " JOIN ITENS_VENDA I ON I.COD_VEN = V.COD_VEN JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO"
                  " JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_EST WHERE V.DATA_VEN = :DATA AND V.COD_CAI = :CODCAI"
                  " AND V.COD_EMP = :CODEMP AND I.COD_EMP = :CODEMP AND COALESCE(I.CANCELADO, 0) = 0"
                  " AND COALESCE(I.VENDA_CANCELADA, 0) = 0 AND G.TIPO_GRP = 'OUT'");
        db::Query itens(db_, tr_);
        // Serves two purposes: its first row supplies the opening coupon number when the map has
        // none, and its full result feeds the 60I lines. The order by sale and item suits both.
        itens.SetSQL(SqlItensCupom(true, "COD_VEN, ORDEM"));
        db::Query produtos(db_, tr_);
        // The order is the one SomaProduto depends on. Only for programaNFe does the statement
        // contain CODGRP, so that parameter may be set only on that path.
        produtos.SetSQL(SqlItensCupom(true, "COD_PRO, TIPO_GRP, ALIQUOTA_GRP, ICMS_SERVICO_GRP", o_.programaNFe));
        // Binds what both day statements share. CODGRP is not among them and must be set by the
        // caller before the query is opened.
        const auto dia = [&](db::Query& q, TDateTime data, int caixa) {
            Liga(q, {{"DATA", db::Value::Date(data)}, {"CODCAI", caixa}, {"CODEMP", o_.codEmp},
                     {"INCLUI", Inclui() ? 1 : 0}});
        };
        for (m.Open(); !m.Eof(); m.Next()) {
            const TDateTime data = m.FieldByName("DATA").AsDateTime();
            const int caixa = m.FieldByName("CHECKOUT").AsInteger();
            const std::string serie = S(m, "R01_NUMERO_SERIE");
            // The day's totaliser lines: "N1" is what the day sold of groups "OUT".
            struct Totalizador {
                int grupo;
                std::string tipo, servico;
                Currency aliquota, valor;
                bool opnf;
            };
            std::vector<Totalizador> linhas;
            Currency bruta;
            a.ParamByName("CODIGO").SetAsInteger(m.FieldByName("CODIGO").AsInteger());
            for (a.Open(); !a.Eof(); a.Next()) {
                Totalizador t{a.FieldByName("COD_GRP").AsInteger(), S(a, "TIPO_GRP"), S(a, "ICMS_SERVICO_GRP"),
                              C(a, "ALIQUOTA_GRP"), C(a, "VALOR"), Trim(S(a, "INDICE_R03")) == "OPNF"};
                // For the back office variant, the value stored in the map for the N1 line is
                // replaced by what the sales items add up to, rounded to three decimals.
                if (Trim(S(a, "INDICE_R03")) == "N1" && !o_.programaNFe) {
                    Liga(n1, {{"DATA", db::Value::Date(data)}, {"CODCAI", caixa}, {"CODEMP", o_.codEmp}});
                    n1.Open();
                    t.valor = n1.Fields(0).AsCurrency().RoundTo(3);
                    n1.Close();
                }
                // The gross takes in every line of the map, including those that get no 60A record
                // below.
                bruta += t.valor;
                linhas.push_back(t);
            }
            a.Close();
            // This variant ignores the sum of the lines and takes the movement of the grand total:
            // from 1,200.00 to 1,500.00 the day's gross is 300.00.
            if (o_.programaNFe) bruta = C(m, "GT_FINAL") - C(m, "GT_INICIAL");
            std::string cooIni = S(m, "COO_INICIAL");
            // A zero opening number is replaced by the coupon of the day's first sale item, or
            // left empty if there are no items. The query is closed again because the 60I lines
            // reopen it.
            if (m.FieldByName("COO_INICIAL").AsInteger() == 0 && !o_.programaNFe) {
                dia(itens, data, caixa);
                itens.Open();
                cooIni = itens.Eof() ? "" : S(itens, "CUPOM_FISCAL_VEN");
                itens.Close();
            }
            Progresso("Reg.:60M  " + Data(data) + "   NS.: " + serie);
            Escreve(sg::GeraRegistro60M(Data(data), serie, S(m, "CHECKOUT"), cooIni, S(m, "COO_FINAL"),
                                        S(m, "CONT_REDUCAO"), S(m, "CONTADOR_REINICIO_OPERACAO"), Valor(bruta),
                                        V(m, "GT_FINAL")),
                    &r_.n60);
            for (const auto& t : linhas) {
                // Lines worth nothing or less, and those marked OPNF, get no 60A record. Under
                // programaNFe this also skips the group's 60D lines, which are written further
                // down in the same iteration.
                if (t.valor <= Currency() || t.opnf) continue;
                Progresso("Reg.:60A  " + Data(data) + "   NS.: " + serie);
                Escreve(sg::GeraRegistro60A(Data(data), serie, t.tipo, t.servico, Valor(t.aliquota), Valor(t.valor),
                                            Aviso(), Variante()),
                        &r_.n60);
                // In this variant the products of a group follow that group's 60A line, so the
                // query is narrowed to the group and run once per line.
                if (o_.r60D && o_.programaNFe) {
                    produtos.ParamByName("CODGRP").SetAsInteger(t.grupo);
                    Dia60D(produtos, dia, data, caixa, serie);
                }
            }
            // In the other variant the query has no group filter and runs once, after all the 60A
            // lines of the day.
            if (o_.r60D && !o_.programaNFe) Dia60D(produtos, dia, data, caixa, serie);
            if (o_.r60I) Dia60I(itens, dia, data, caixa, serie);
        }
        m.Close();
    }

    // Writes one line per product and group for the day. It is a template so that the lambda that
    // binds the parameters can be passed in directly.
    template <class Dia>
    void Dia60D(db::Query& q, const Dia& dia, TDateTime data, int caixa, const std::string& serie) {
        dia(q, data, caixa);
        q.Open();
        // There is no Next in this loop because SomaProduto already moves past the rows it sums.
        // That is also why the continue below cannot stay on the same product.
        while (!q.Eof()) {
            const ItemCupom soma = SomaProduto(q);
            const std::string onde = "do dia " + Data(data) + ", caixa " + std::to_string(caixa) + ", produto " +
                                     soma.produto;
            if (!Confere("60D", soma, onde)) continue;
            // The rate alone decides: a net of 50.00 at 18 percent gives a base of 50.00 and a tax
            // of 9.00, while a rate of zero leaves both at zero.
            const bool tributado = soma.aliquota > Currency();
            const Currency base = tributado ? soma.liquido : Currency();
            const Currency icms = tributado ? soma.liquido * soma.aliquota / Currency(100) : Currency();
            Progresso("Reg.:60D  " + Data(data) + "   NS.: " + serie);
            Escreve(sg::GeraRegistro60D(Data(data), serie, soma.produto, Quant(soma.quant), Valor(soma.liquido),
                                        Valor(base), soma.tipo, soma.servico, Valor(soma.aliquota), Valor(icms),
                                        Aviso(), Variante()),
                    &r_.n60);
        }
        q.Close();
    }

    // Writes one line per coupon item, with no summing, so here the loop itself advances the
    // cursor even when a faulty item is skipped.
    template <class Dia>
    void Dia60I(db::Query& q, const Dia& dia, TDateTime data, int caixa, const std::string& serie) {
        dia(q, data, caixa);
        for (q.Open(); !q.Eof(); q.Next()) {
            const ItemCupom i = LeItem(q);
            // A sale without a coupon number is only reported to the memo, if there is one; the
            // item still goes on to the checks and the record.
            if (Trim(i.cupom).empty() || Trim(i.cupom) == "0") {
                if (j_.memo) j_.memo("Venda - " + std::to_string(i.codVen) + "  " + Data(i.data) + "  sem COO");
            }
            const std::string onde = "da venda " + std::to_string(i.codVen) + ", item " + std::to_string(i.ordem) +
                                     ", produto " + i.produto;
            if (!Confere("60I", i, onde)) continue;
            const bool tributado = i.aliquota > Currency();
            const Currency base = tributado ? i.liquido : Currency();
            // Needs no test of the rate, since a rate of zero already makes the tax zero.
            const Currency icms = i.liquido * i.aliquota / Currency(100);
            Progresso("Reg.:60I  " + Data(i.data) + "    " + i.cupom + "-" + std::to_string(i.ordem));
            Escreve(sg::GeraRegistro60I(Data(i.data), serie, i.cupom, std::to_string(i.ordem), i.produto,
                                        Quant(i.quant), Valor(i.liquido), Valor(base), Valor(icms), i.tipo, i.servico,
                                        Valor(i.aliquota), Aviso(), Variante()),
                    &r_.n60);
        }
        q.Close();
    }

    // Sums each product and group over the whole period and all registers, then dates the line
    // with the first day of the period. These lines are counted as 60 together with those from
    // Mapas.
    void Registros60R() {
        db::Query q(db_, tr_);
        q.SetSQL(SqlItensCupom(false, "COD_PRO, TIPO_GRP, ALIQUOTA_GRP, ICMS_SERVICO_GRP"));
        Periodo(q);
        // Periodo does not bind INCLUI, and the union refers to it in its cancelled half, so it is
        // set here before opening.
        q.ParamByName("INCLUI").SetAsInteger(Inclui() ? 1 : 0);
        q.Open();
        while (!q.Eof()) {
            const ItemCupom soma = SomaProduto(q);
            Progresso("Reg.:60R  Produto: " + soma.produto);
            // The NF-e program's file gives a base only to taxed rows.
            const bool comBase = !o_.programaNFe || Trim(soma.tipo) == "TRI";
            Escreve(sg::GeraRegistro60R(Data(o_.inicio), soma.produto, Quant(soma.quant), Valor(soma.liquido),
                                        comBase ? Valor(soma.liquido) : "0", soma.tipo, soma.servico,
                                        Valor(soma.aliquota), Aviso(), Variante()),
                    &r_.n60);
        }
        q.Close();
    }

    // Takes the exits of model 02 from the book. The added column gives the last number of the
    // range that the record covers, next to its first number.
    void Registros61() {
        db::Query q(db_, tr_);
        q.SetSQL(SqlLivro("REGISTRO_LIVRO_SAIDAS", "ITENS_REGISTRO_LIVRO_SAIDAS", "('02')", ", R.NUMERO_NOTA_FINAL",
                          "R.CODIGO, I.ORDEM"));
        Periodo(q);
        for (q.Open(); !q.Eof(); q.Next())
            Escreve(sg::GeraRegistro61(D(q, "DATA"), S(q, "CODIFICACAO_FISCAL"), S(q, "SERIE_NOTA"), "",
                                       S(q, "NUMERO_NOTA"), S(q, "NUMERO_NOTA_FINAL"), V(q, "VALOR_TOTAL"),
                                       V(q, "BASE_CALCULO"), V(q, "VALOR_ICMS"), V(q, "ISENTA_NAO_TRIBUTADA"),
                                       V(q, "OUTRAS"), V(q, "ALIQUOTA")),
                    &r_.n61);
        q.Close();
    }

    // Groups sales of model 02 by product and day. The value is the sum of price times quantity: 2
    // at 5.00 and 1 at 4.50 on the same day give 14.50.
    void Registros61R() {
        db::Query q(db_, tr_);
        q.SetSQL("SELECT I.COD_PRO, P.CODIGO_BARRA_PRO, V.DATA_VEN, G.TIPO_GRP, G.ALIQUOTA_GRP, SUM(I.QUANT) AS QUANT,"
                 " SUM(I.VALOR * I.QUANT) AS VALOR FROM VENDAS V JOIN ITENS_VENDA I ON I.COD_VEN = V.COD_VEN"
                 " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_EST"
                 " WHERE V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND I.COD_EMP = :CODEMP"
                 " AND V.CODIFICACAO_FISCAL = '02' AND COALESCE(I.CANCELADO, 0) = 0"
                 " GROUP BY I.COD_PRO, P.CODIGO_BARRA_PRO, V.DATA_VEN, G.TIPO_GRP, G.ALIQUOTA_GRP"
                 " ORDER BY I.COD_PRO, V.DATA_VEN");
        Periodo(q);
        for (q.Open(); !q.Eof(); q.Next()) {
            const Currency valor = C(q, "VALOR");
            // The base repeats the value only for groups of type TRI and is zero for the others.
            // The line adds to the same counter as record 61, so the two share one total.
            Escreve(sg::GeraRegistro61R(D(q, "DATA_VEN"), S(q, "CODIGO_BARRA_PRO"), Quant(C(q, "QUANT")),
                                        Valor(valor), Trim(S(q, "TIPO_GRP")) == "TRI" ? Valor(valor) : "0",
                                        V(q, "ALIQUOTA_GRP")),
                    &r_.n61);
        }
        q.Close();
    }

    // Reads the entries book like record 50, but for a different set of models, and adds the
    // sub-series and the freight indicator to each line.
    void Registros70() {
        db::Query q(db_, tr_);
        q.SetSQL(SqlLivro("REGISTRO_LIVRO_ENTRADAS", "ITENS_REGISTRO_LIVRO_ENTRADAS",
                          "('07', '08', '09', '10', '11', '26')", "", "R.CODIGO, I.ORDEM"));
        Periodo(q);
        for (q.Open(); !q.Eof(); q.Next())
            Escreve(sg::GeraRegistro70(S(q, "CNPJ"), S(q, "INSCRICAO"), D(q, "DATA"), Largura(S(q, "UF"), 2),
                                       S(q, "CODIFICACAO_FISCAL"), S(q, "SERIE_NOTA"), S(q, "SUB_SERIE"),
                                       S(q, "NUMERO_NOTA"), S(q, "CFOP"), V(q, "VALOR_TOTAL"), V(q, "BASE_CALCULO"),
                                       V(q, "VALOR_ICMS"), V(q, "ISENTA_NAO_TRIBUTADA"), V(q, "OUTRAS"),
                                       Largura(S(q, "CIF_FOB"), 1), Largura(S(q, "SITUACAO"), 1)),
                    &r_.n70);
        q.Close();
    }

    // Lists the items of one inventory, valued at quantity times cost: 10 units at 2.35 give
    // 23.50. The lines carry the last day of the period as their date.
    void Registros74() {
        db::Query q(db_, tr_);
        q.SetSQL("SELECT I.COD_PRO, I.QUANT, I.CUSTO FROM ITENS_INVENTARIO_ESTOQUE I"
                 " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_INVENTARIO = :COD"
                 " ORDER BY P.CODIGO_BARRA_PRO, I.COD_PRO");
        // The inventory code alone selects the rows. The statement has no period or company
        // parameter, which is why Periodo is not called.
        q.ParamByName("COD").SetAsInteger(o_.codInventario);
        for (q.Open(); !q.Eof(); q.Next()) {
            Progresso("Reg.:74  Produto: " + S(q, "COD_PRO"));
            Escreve(sg::GeraRegistro74(Data(o_.fim), S(q, "COD_PRO"), Quant(C(q, "QUANT")),
                                       Valor(C(q, "QUANT") * C(q, "CUSTO"))),
                    &r_.n74);
        }
        q.Close();
    }

    // Lists the products that were sold, purchased, counted in the chosen inventory or put on a
    // note in the period. Testing with EXISTS instead of joining the documents keeps a product
    // from repeating for each document it appears in. The left joins keep products that have no
    // tax group or unit.
    void Registros75() {
        db::Query q(db_, tr_);
        q.SetSQL(
            "SELECT P.COD_PRO, P.COD_NCM, P.NOME_PRO, U.DESCRICAO, G.ALIQUOTA_GRP FROM PRODUTO P"
            " LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_EST"
            " LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA WHERE"
            " EXISTS (SELECT 1 FROM VENDAS V JOIN ITENS_VENDA I ON I.COD_VEN = V.COD_VEN WHERE I.COD_PRO = P.COD_PRO"
            "  AND V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND V.TOTAL_VEN > 0 AND I.COD_EMP = :CODEMP"
            "  AND (CAST(:INCLUI AS INTEGER) = 1 OR (COALESCE(I.CANCELADO, 0) = 0"
            "  AND COALESCE(V.CANCELADA_VEN, 0) = 0)))"
            " OR EXISTS (SELECT 1 FROM ENTRADAS E JOIN ITENS_ENTRADA I ON I.COD_ENT = E.COD_ENT"
            "  WHERE I.COD_PRO = P.COD_PRO AND E.DATAENT_ENT BETWEEN :DATAINI AND :DATAFIN AND I.COD_EMP = :CODEMP)"
            " OR EXISTS (SELECT 1 FROM ITENS_INVENTARIO_ESTOQUE I WHERE I.COD_PRO = P.COD_PRO"
            "  AND I.COD_INVENTARIO = :CODINVENT)"
            " OR EXISTS (SELECT 1 FROM NOTA_FISCAL N JOIN ITENS_NOTA_FISCAL I ON I.COD_NF = N.COD_NF"
            "  WHERE I.COD_PRO = P.COD_PRO AND N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIN"
            "  AND I.COD_EMP = :CODEMP AND N.CANCELADA_NF = 'N'"
            "  AND N.CODIFICACAO_FISCAL IN ('01', '02', '06', '21', '22', '55'))"
            " ORDER BY P.COD_PRO");
        Periodo(q);
        // Adds the two parameters that Periodo does not bind. INCLUI follows the same rule as the
        // coupon records, so products that appear only in cancelled sales are listed when those
        // sales are.
        Liga(q, {{"INCLUI", Inclui() ? 1 : 0}, {"CODINVENT", o_.codInventario}});
        for (q.Open(); !q.Eof(); q.Next()) {
            Progresso("Reg.:75  Produto: " + S(q, "COD_PRO"));
            Escreve(sg::GeraRegistro75(Data(o_.inicio), Data(o_.fim), S(q, "COD_PRO"), S(q, "COD_NCM"),
                                       S(q, "NOME_PRO"), S(q, "DESCRICAO"), V(q, "ALIQUOTA_GRP")),
                    &r_.n75);
        }
        q.Close();
    }

    db::Database& db_;
    db::Transaction tr_;
    // Options, stream and callbacks are references to the caller's objects, not copies.
    const OpcoesSintegra& o_;
    std::ofstream& out_;
    const JanelaSintegra& j_;
    // Holds the line counters that Escreve advances; it is handed back to the caller together with
    // the totals text.
    ResultadoSintegra r_;
    // Filled by Confere and read once, at the end of Gera; a single entry is enough to make the
    // run fail.
    std::vector<std::string> erros_;
};

}  // namespace

// Returns the message to show, or an empty string when the period is valid. The time of day is
// dropped first, so the same day for start and end is accepted whatever the hours.
std::string ValidaPeriodoSintegra(TDateTime inicio, TDateTime fim) {
    return platform::sys::DateOf(inicio) > platform::sys::DateOf(fim)
               ? "A data final não pode ser menor que a data inicial"
               : "";
}

// Matches the exact day and takes the highest code when there are several inventories on it. Zero
// is passed as the default result.
int CodigoInventarioSintegra(db::Database& banco, TDateTime data, int codEmp) {
    return db::QueryInt(banco,
                        "SELECT MAX(COD_INVENTARIO) CODIGO FROM INVENTARIO_ESTOQUE WHERE DATA_INVENTARIO = :DATA"
                        " AND COD_EMP = :CODEMP",
                        {{"DATA", db::Value::Date(platform::sys::DateOf(data))}, {"CODEMP", codEmp}}, 0);
}

// Joins type and eight-digit count for each type that has lines, then adds "99" with the grand
// total. With 12 lines of type 50 and 5 of type 75 the result is "5000000012", "7500000005" and
// "9900000020" in one string.
std::string TotaisSintegra(const ResultadoSintegra& r) {
    const auto oito = [](int n) {
        std::string s = std::to_string(n);
        // Pads with zeros on the left. The size test keeps the unsigned subtraction from wrapping
        // round when the number has more than eight digits, in which case it is returned whole.
        return std::string(s.size() < 8 ? 8 - s.size() : 0, '0') + s;
    };
    std::string t;
    const std::pair<const char*, int> pares[] = {{"50", r.n50}, {"54", r.n54}, {"60", r.n60}, {"61", r.n61},
                                                 {"70", r.n70}, {"74", r.n74}, {"75", r.n75}};
    int soma = 0;
    for (const auto& [tipo, n] : pares) {
        if (n > 0) t += tipo + oito(n);
        soma += n;
    }
    // The 3 stands for the lines the counters leave out: records 10 and 11, written with a null
    // counter, and record 90 itself.
    return t + "99" + oito(soma + 3);
}

ResultadoSintegra GeraArquivoSintegra(const db::ConnectionSettings& conexao, const OpcoesSintegra& o,
                                      const std::string& arquivo, const JanelaSintegra& janela) {
    // Writing beside the target under another name keeps an existing file intact until the new one
    // is complete.
    const std::string temp = arquivo + ".tmp";
    try {
        db::Database banco(conexao);
        banco.Open();
        ResultadoSintegra r;
        {
            // Binary mode stops the platform from translating line ends, since Escreve writes the
            // carriage return and line feed itself.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            if (!out) throw platform::sys::Exception("Não foi possível criar o arquivo " + arquivo);
            Execucao e(banco, o, out, janela);
            r = e.Gera();
            // Closing flushes what is still buffered, and only then does the test below reveal a
            // failed write, such as on a full disk. The block ends before the replacement, so the
            // stream and the transaction object are gone by then.
            out.close();
            if (!out) throw platform::sys::Exception("Não foi possível gravar o arquivo " + arquivo);
        }
        if (!platform::sys::ReplaceFileDurably(temp, arquivo))
            throw platform::sys::Exception("Não foi possível gravar o arquivo " + arquivo);
        return r;
    } catch (...) {
        // Unwinding has already closed the stream when this runs. The result of the removal is
        // ignored because the file may never have been created, and the first error is the one to
        // pass on.
        std::remove(temp.c_str());
        throw;
    }
}

std::string CaminhoValidadorSintegra(db::Database& banco, int codEmp) {
    const std::string c = platform::util::Trim(db::QueryString(
        banco, "SELECT CAMINHO_VALIDADOR_SINTEGRA FROM EMPRESA WHERE COD_EMP = :CODEMP", {{"CODEMP", codEmp}}));
    // An empty result means that no validator is set for the company. It is returned before the
    // path mapping, so the caller can test for it.
    return c.empty() ? c : platform::sys::MapWindowsPath(c);
}

void IniciaValidadorSintegra(const std::string& caminho) {
    if (!platform::sys::FileExists(caminho))
        throw platform::sys::Exception("Validador do Sintegra não encontrado: " + caminho);
    // The path alone, as the program to run: no shell reads it.
    const int pid = platform::sys::StartProcess(caminho, {}, false).pid;
    // The wait runs on its own thread so that the caller does not block while the validator is
    // open. The process id is captured by value because this function returns before the thread
    // ends.
    std::thread([pid] { platform::sys::WaitProcess(pid); }).detach();  // reaped when it ends
}

// Picks the configured folder, or the Sintegra folder under the data root when the setting is
// blank. Both results end in a separator, so a file name can be appended directly; the folder is
// not created here.
std::string PastaSintegra(const std::string& valorIni) {
    const std::string v = platform::util::Trim(valorIni);
    if (v.empty()) return platform::sys::DataRoot() + "Sintegra/";
    return platform::sys::IncludeTrailingPathDelimiter(platform::sys::MapWindowsPath(v));
}

}  // namespace backoffice::fiscal
