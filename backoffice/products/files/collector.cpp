/*
 * Exchanges text files with a collector: writes a fixed-width price list of the active products,
 * and reads counted quantities back into PRODUTOS_COLETADOS. The functions for a single line
 * answer nullopt for data they cannot use, and the loops pass over it, so one bad record does not
 * stop the rest. A file that cannot be opened or written throws instead. The last two functions
 * quote and split fields separated by semicolons.
 */
#include "backoffice/products/files/collector.h"

#include <fstream>
#include <sstream>

#include "common/text_helpers.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/encoding.h"
#include "platform/sys/error.h"
#include "platform/sys/format.h"

namespace backoffice::products::files {

namespace {

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // Nothing but blanks gives an empty string; past this test the search from the end is sure to
    // find a character.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string PadRight(const std::string& s, std::size_t n) {
    // Counts code points, not bytes, so an accented letter fills one column: "AÇÃO" is 4 wide and
    // gets 10 spaces to reach 14. Cutting to `n` first keeps the subtraction below from going
    // under zero.
    const auto cps = platform::sys::Utf8ToCodePoints(s);
    std::u32string out = cps.substr(0, n);
    out.append(n - out.size(), U' ');
    return platform::sys::CodePointsToUtf8(out);
}

}  // namespace

std::optional<std::string> CollectorPriceLine(const std::string& codigoBarra, const std::string& descCupom,
                                              Currency valor) {
    const std::string barra = Trim(codigoBarra);
    if (barra.size() < 8 || barra.size() > 13) return std::nullopt;
    std::string preco = platform::sys::FormatCurr("#,##0.00", valor.RoundTo(2), platform::sys::FormatSettings{});
    // Right-aligned in 9 columns: a price of 5 characters gets 4 spaces in front. A longer one is
    // not cut. The usual line is 13 + 14 + 9 = 36 characters.
    if (preco.size() < 9) preco.insert(0, 9 - preco.size(), ' ');
    return PadRight(barra, 13) + PadRight(descCupom, 14) + preco;
}

std::optional<CountLine> ParseCountLine(const std::string& line) {
    // The first comma splits the line, and a line without one, such as a blank line, is no count.
    // From "789,2.5" come the code 789 and the quantity 2.5.
    const auto comma = line.find(',');
    if (comma == std::string::npos) return std::nullopt;
    std::int64_t barra = 0;
    if (!platform::sys::TryStrToInt64(Trim(line.substr(0, comma)), barra)) return std::nullopt;
    // The collector writes "." as the decimal mark; swapped, it is read with
    // Brazilian settings, where a "." left over is no number.
    const std::string quantidade = common::TrocaPontoVirgula(Trim(line.substr(comma + 1)));
    Currency quant;
    if (quantidade.find('.') != std::string::npos || !Currency::TryFromString(quantidade, quant)) return std::nullopt;
    return CountLine{std::to_string(barra), quant};
}

int ExportCollectorPrices(platform::db::Database& db, const std::string& path, const Progress& progress) {
    // Opened before the query, so a bad path fails without touching the database; an existing file
    // is emptied here.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw platform::sys::Exception("Não foi possível criar o arquivo \"" + path + "\"");
    platform::db::Transaction tr(db);
    tr.StartTransaction();
    platform::db::Query q(db, tr);
    q.SetSQL("SELECT CODIGO_BARRA_PRO, DESC_CUPOM, VALOR_PRO FROM PRODUTO WHERE ATIVO_PRO = 'S' "
             "ORDER BY CODIGO_BARRA_PRO");
    q.Open();
    // Gathered in memory first, so that progress knows the total and the transaction ends before
    // the file is written.
    std::vector<std::string> lines;
    for (; !q.Eof(); q.Next()) {
        try {
            if (auto line = CollectorPriceLine(q.FieldByName("CODIGO_BARRA_PRO").AsString(),
                                               q.FieldByName("DESC_CUPOM").AsString(),
                                               q.FieldByName("VALOR_PRO").AsCurrency()))
                lines.push_back(*line);
        } catch (const std::exception&) {
            // One product that cannot be read does not stop the list.
        }
    }
    q.Close();
    tr.Commit();
    int position = 0;
    for (const auto& line : lines) {
        // The code page has one byte per character, so the columns counted in code points keep
        // their width in the file.
        out << platform::sys::Utf8ToCp1252(line) << "\r\n";
        if (progress) progress(++position, static_cast<int>(lines.size()));
    }
    out.close();
    if (!out) throw platform::sys::Exception("Erro ao gravar o arquivo \"" + path + "\"");
    return static_cast<int>(lines.size());
}

int ImportCounts(platform::db::Database& db, const std::string& path, bool limpar, const Progress& progress) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw platform::sys::Exception("Não foi possível abrir o arquivo \"" + path + "\"");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Binary mode leaves the "\r" of a CR LF ending on the line, so it is taken off here.
        // Blank lines are kept and count in the progress total.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // Tested before the delete below, so an empty file never clears the earlier counts.
    if (lines.empty()) throw platform::sys::Exception("arquivo vazio");

    platform::db::Transaction tr(db);
    if (limpar) {
        tr.StartTransaction();
        platform::db::Query del(db, tr);
        del.SetSQL("DELETE FROM PRODUTOS_COLETADOS");
        del.ExecSQL();
        // Committed on its own: the old counts stay deleted even if lines fail later.
        tr.Commit();
    }
    int added = 0, position = 0;
    for (const auto& text : lines) {
        try {
            const auto line = ParseCountLine(text);
            // Zero and negative quantities are passed over without opening a transaction.
            if (line && line->Quant > Currency()) {
                // One transaction for each line, so a rollback undoes that line and leaves those
                // already added.
                tr.StartTransaction();
                platform::db::Query find(db, tr);
                find.SetSQL("SELECT COD_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :BARRA");
                find.ParamByName("BARRA").SetAsString(line->CodigoBarra);
                find.Open();
                // 0 stands for a bar code no product has; such a line adds nothing.
                const int codPro = find.Eof() || find.FieldByName("COD_PRO").IsNull()
                                       ? 0
                                       : find.FieldByName("COD_PRO").AsInteger();
                find.Close();
                if (codPro > 0) {
                    platform::db::Query ins(db, tr);
                    ins.SetSQL("INSERT INTO PRODUTOS_COLETADOS (CODIGO, COD_PRO, QUANT) "
                               "VALUES (GEN_ID(GNT_COD_PRODUTOS_COLETADOS, 1), :COD_PRO, :QUANT)");
                    ins.ParamByName("COD_PRO").SetAsInteger(codPro);
                    ins.ParamByName("QUANT").SetAsCurrency(line->Quant);
                    ins.ExecSQL();
                    ++added;
                }
                // Also done when no product was found: `tr` must be closed before the next line
                // starts it again.
                tr.Commit();
            }
        } catch (const std::exception&) {
            // A line that fails is passed over; nothing of it stays.
            if (tr.InTransaction()) tr.Rollback();
        }
        if (progress) progress(++position, static_cast<int>(lines.size()));
    }
    return added;
}

// Quotes a value just when it holds a semicolon or a quote, doubling the inner quotes: a;b becomes
// "a;b" and 5"x becomes "5""x".
std::string QuoteField(const std::string& value) {
    if (value.find_first_of(";\"") == std::string::npos) return value;
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Reads back what QuoteField writes: "a;b";c gives a;b and c. Each pass leaves `i` just after a
// separator or at the end of the line.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        std::string field;
        if (line[i] == '"') {
            for (++i; i < line.size(); ++i) {
                if (line[i] == '"') {
                    // Two quotes in a row are one quote of the value; a single one closes the
                    // field.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    field += line[i];
                }
            }
            // Text between the closing quote and the next semicolon is dropped.
            const auto sep = line.find(';', i);
            i = sep == std::string::npos ? line.size() : sep + 1;
        } else {
            const auto sep = line.find(';', i);
            field = line.substr(i, sep == std::string::npos ? std::string::npos : sep - i);
            // A semicolon that ends the line adds no empty field: "a;" gives one field, while
            // "a;;b" gives three. An empty line gives none.
            i = sep == std::string::npos ? line.size() : sep + 1;
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

}  // namespace backoffice::products::files
