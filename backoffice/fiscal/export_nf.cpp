/*
 * Turns invoices and their items into "|" separated lines and writes them as a pair of text files.
 * Two column tables drive the lines: each names a field and the way it is rendered, and their
 * order is the file layout. The export first reads the whole period into memory inside one
 * transaction, and ends it before touching the disk. The files are then written under temporary
 * names and moved into place.
 */
#include "backoffice/fiscal/export_nf.h"

#include <backoffice/base/liga.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/encoding.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace backoffice::fiscal {

namespace sys = platform::sys;

namespace {

// Chooses how Campo reads and writes a field, whatever type the database column has.
enum class Tipo { Inteiro, Decimal, Flutuante, Data, Hora, Texto };
struct Coluna {
    const char* nome;
    Tipo tipo;
};

// The position in this table is the position in the line. The shorter layout takes the first 35
// entries, so VALOR_PIS, VALOR_COFINS and INF_COMPL_NF drop out of it; inserting or moving an
// entry before them changes both layouts.
constexpr Coluna kColunasNota[] = {
    {"COD_NF", Tipo::Inteiro}, {"NUMERO_NOTA_NF", Tipo::Inteiro}, {"DATA_EMISSAO_NF", Tipo::Data},
    {"DATA_SAIDA_NF", Tipo::Data}, {"HORA_SAIDA_NF", Tipo::Hora}, {"COD_TRA", Tipo::Inteiro},
    {"BASE_CALCULO_ICMS_NF", Tipo::Decimal}, {"VALOR_ICMS_NF", Tipo::Decimal}, {"BASE_SUBST_NF", Tipo::Decimal},
    {"VALOR_SUBST_NF", Tipo::Decimal}, {"VALOR_TOTAL_PROD_NF", Tipo::Decimal}, {"VALOR_FRETE_NF", Tipo::Decimal},
    {"VALOR_SEGURO_NF", Tipo::Decimal}, {"OUTRAS_DESPESAS_NF", Tipo::Decimal}, {"VALOR_IPI_NF", Tipo::Decimal},
    {"VALOR_TOTAL_NF", Tipo::Decimal}, {"NUMERO_NF", Tipo::Texto}, {"CANCELADA_NF", Tipo::Texto},
    {"FRETE_CONTA_NF", Tipo::Texto}, {"COD_CLI", Tipo::Inteiro}, {"COD_FOR", Tipo::Inteiro},
    {"DESCONTO_NF", Tipo::Decimal}, {"TIPO_CLIENTE", Tipo::Texto}, {"NOTA_IMPRESSA", Tipo::Texto},
    {"SERIE_NOTA", Tipo::Texto}, {"TIPO_NOTA_FISCAL", Tipo::Inteiro}, {"CODIFICACAO_FISCAL", Tipo::Texto},
    {"CHAVE_ACESSO_NFE", Tipo::Texto}, {"PROTOCOLO_NFE", Tipo::Texto}, {"STATUS_TRANSMITIDA", Tipo::Texto},
    {"STATUS_RETORNO", Tipo::Texto}, {"STATUS_CANCELADO", Tipo::Texto}, {"STATUS_INUTILIZADO", Tipo::Texto},
    {"STATUS_EMAIL", Tipo::Texto}, {"JUSTIFICATIVA_CANCEL_INUTIL", Tipo::Texto}, {"VALOR_PIS", Tipo::Decimal},
    {"VALOR_COFINS", Tipo::Decimal}, {"INF_COMPL_NF", Tipo::Texto},
};
// Ties the table to the literal 38 in LinhaExportNota: a column added here without changing that
// number would be cut off silently by Linha.
static_assert(std::size(kColunasNota) == 38);

// The same rule holds here: the shorter layout ends at FRETE, the 24th entry, and loses the PIS
// and COFINS pairs after it. FRETE is the one column written through a float instead of Currency.
constexpr Coluna kColunasItem[] = {
    {"ORDEM", Tipo::Inteiro}, {"COD_NF", Tipo::Inteiro}, {"CST", Tipo::Texto}, {"ALIQ", Tipo::Decimal},
    {"COD_GRP", Tipo::Inteiro}, {"QUANT", Tipo::Decimal}, {"ALIQ_IPI", Tipo::Decimal},
    {"REDUCAO_ICMS", Tipo::Decimal}, {"COD_CFO", Tipo::Inteiro}, {"SUB_TRIBUTARIA", Tipo::Texto},
    {"ALIQUOTA_FORA_ESTADO", Tipo::Decimal}, {"UNIDADE", Tipo::Texto}, {"COD_PRO", Tipo::Inteiro},
    {"VALOR_TOTAL", Tipo::Decimal}, {"BASE_CALCULO", Tipo::Decimal}, {"VALOR_ICMS", Tipo::Decimal},
    {"BASE_SUBTRIB", Tipo::Decimal}, {"VALOR_IPI", Tipo::Decimal}, {"VALOR_SUBTRIB", Tipo::Decimal},
    {"CLASSIFICACAO_FISCAL", Tipo::Texto}, {"UNIT", Tipo::Decimal}, {"ISENTAS", Tipo::Decimal},
    {"OUTRAS", Tipo::Decimal}, {"FRETE", Tipo::Flutuante}, {"CST_PIS", Tipo::Texto}, {"ALIQ_PIS", Tipo::Decimal},
    {"CST_COFINS", Tipo::Texto}, {"ALIQ_COFINS", Tipo::Decimal},
};
static_assert(std::size(kColunasItem) == 28);

// "|" would split the field; a line break would split the line.
std::string TextoExport(std::string s) {
    // Both characters of a CR LF pair become blanks, so "x\r\ny" gives "x", two blanks and "y",
    // while "A|B\r\n" ends as "AB" once the tail is trimmed.
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        if (c == '|') continue;
        r += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return platform::util::TrimRight(r);
}

std::string Campo(const platform::db::Field& f, Tipo t) {
    // Tested before any typed read, so a null stays distinct from zero: a null integer gives an
    // empty field, a zero gives "0".
    if (f.IsNull()) return {};
    switch (t) {
        case Tipo::Inteiro: return std::to_string(f.AsInteger());
        case Tipo::Decimal: return f.AsCurrency().ToString(',');
        case Tipo::Flutuante: return sys::FloatToStr(f.AsFloat());
        case Tipo::Data: return sys::FormatDateTime("dd/mm/yyyy", f.AsDateTime());
        case Tipo::Hora: return sys::FormatDateTime("hh:nn:ss", f.AsDateTime());
        // Text leaves the switch to be cleaned below; the other kinds produce numbers, dates and
        // times, which hold no "|" or line break.
        case Tipo::Texto: break;
    }
    return TextoExport(f.AsString());
}

// N comes from the table itself and `campos` cuts the line short. The bar goes before each field
// except the first, so three fields give "a|b|c" with none at the end. Fields are found by name,
// so the column order of the select does not matter.
template <std::size_t N>
std::string Linha(const platform::db::Query& q, const Coluna (&colunas)[N], std::size_t campos) {
    std::string r;
    for (std::size_t i = 0; i < N && i < campos; ++i) {
        if (i) r += '|';
        r += Campo(q.FieldByName(colunas[i].nome), colunas[i].tipo);
    }
    return r;
}

std::string Conteudo(const std::vector<std::string>& linhas) {
    std::string r;
    // Texts are UTF-8 in memory and Windows-1252 in the file. The last line ends in CR LF like the
    // others.
    for (const auto& l : linhas) r += sys::Utf8ToCp1252(l) + "\r\n";
    return r;
}

}  // namespace

std::string PastaExportacaoNF() {
    sys::TIniFile ini(sys::FindFileNoCase(sys::ProgramFolder(), "configlocal.ini"));
    std::string pasta = platform::util::Trim(ini.ReadString("Exportacao", "PastaNotas", "C:\\"));
    // The default above covers a missing key; this covers a key that is present but blank.
    if (pasta.empty()) pasta = "C:\\";
    return sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(pasta));
}

std::string LinhaExportNota(const platform::db::Query& q, bool programaNFe) {
    return Linha(q, kColunasNota, programaNFe ? 35 : 38);
}
std::string LinhaExportItemNota(const platform::db::Query& q, bool programaNFe) {
    return Linha(q, kColunasItem, programaNFe ? 24 : 28);
}

std::optional<ArquivosExportNF> ExportaNotasTxt(platform::db::Database& db, const OpcoesExportNF& o) {
    std::vector<std::string> notas, itens;
    platform::db::Transaction tr(db);
    tr.StartTransaction();
    try {
        // Declared inside the try block, so both queries are already destroyed when the handler
        // rolls back.
        platform::db::Query qn(db, tr), qi(db, tr);
        // COD_NF as the last sort key fixes the order of invoices that share a number, as may
        // happen between series.
        qn.SetSQL(std::string("SELECT * FROM NOTA_FISCAL WHERE DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIN AND "
                              "COD_EMP = :CODEMP ORDER BY ") +
                  (o.porTransportadora ? "COD_TRA, NUMERO_NOTA_NF, COD_NF" : "NUMERO_NOTA_NF, COD_NF"));
        Liga(qn, {{"DATAINI", platform::db::Value::Date(o.inicio)}, {"DATAFIN", platform::db::Value::Date(o.fim)},
                  {"CODEMP", o.codEmp}});
        qi.SetSQL("SELECT * FROM ITENS_NOTA_FISCAL WHERE COD_NF = :COD_NF");
        for (qn.Open(); !qn.Eof(); qn.Next()) {
            notas.push_back(LinhaExportNota(qn, o.programaNFe));
            // The invoice line is already stored at this point; without a code there is just
            // nothing to look its items up by.
            if (qn.FieldByName("COD_NF").IsNull()) continue;
            // One query serves all the invoices: it is closed, given the next code and opened
            // again, with its text set once.
            qi.Close();
            qi.ParamByName("COD_NF").SetAsInteger(qn.FieldByName("COD_NF").AsInteger());
            for (qi.Open(); !qi.Eof(); qi.Next()) itens.push_back(LinhaExportItemNota(qi, o.programaNFe));
        }
        qi.Close();
        qn.Close();
        tr.Commit();
    } catch (...) {
        if (tr.InTransaction()) tr.Rollback();
        throw;
    }
    // Returns before the folder is created, so an empty period leaves no trace on disk.
    if (notas.empty()) return std::nullopt;
    const std::string pasta = sys::IncludeTrailingPathDelimiter(o.pasta);
    if (!sys::DirectoryExists(pasta) && !sys::ForceDirectories(pasta))
        throw sys::Exception("Não foi possível criar a pasta " + pasta);
    // The name depends on the given day alone, so a second export on the same day into the same
    // folder replaces the first, whatever period it covers.
    const std::string data = sys::FormatDateTime("dd_mm_yyyy", o.hoje);
    ArquivosExportNF r;
    r.notas = pasta + "Notas_" + data + ".txt";
    r.itens = pasta + "Itens_" + data + ".txt";
    r.quantNotas = static_cast<int>(notas.size());
    r.quantItens = static_cast<int>(itens.size());
    // Both written beside their places first, so a failure leaves the old pair.
    const std::string tmpNotas = r.notas + ".tmp", tmpItens = r.itens + ".tmp";
    // The items are not tried when the invoices fail. Both temporary names are deleted in either
    // case, since one may already have been written.
    if (!sys::WriteFileAtomically(tmpNotas, Conteudo(notas)) || !sys::WriteFileAtomically(tmpItens, Conteudo(itens))) {
        sys::DeleteFile(tmpNotas);
        sys::DeleteFile(tmpItens);
        throw sys::Exception("Não foi possível gravar os arquivos em " + pasta);
    }
    if (!sys::ReplaceFileDurably(tmpNotas, r.notas) || !sys::ReplaceFileDurably(tmpItens, r.itens)) {
        sys::DeleteFile(tmpNotas);
        sys::DeleteFile(tmpItens);
        throw sys::Exception("Não foi possível gravar os arquivos em " + pasta);
    }
    return r;
}

}  // namespace backoffice::fiscal
