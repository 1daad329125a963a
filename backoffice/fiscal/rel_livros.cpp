#include "backoffice/fiscal/rel_livros.h"

namespace backoffice::fiscal {

namespace db = platform::db;
using platform::sys::TDateTime;

namespace {

// The aliases are the columns that the grouped shapes give to their templates, so the same names
// serve the totals by CFOP and by invoice.
constexpr const char* kSomas =
    "SUM(I.VALOR_TOTAL) VALORCONTABIL, SUM(I.BASE_CALCULO) BASECALCULO, SUM(I.VALOR_ICMS) VALORICMS,"
    " SUM(I.ISENTA_NAO_TRIBUTADA) ISENTAS, SUM(I.OUTRAS) OUTRAS";

// Runs after `consulta` has been assigned, since assigning a new ConsultaRelatorio would replace
// the one holding these values.
void Periodo(RelLivroFiscal& r, int codEmp, TDateTime inicio, TDateTime fim) {
    r.consulta.Parametro("DATAINI", db::Value::Date(inicio))
        .Parametro("DATAFIN", db::Value::Date(fim))
        .Parametro("CODEMP", codEmp);
}

// A table name cannot be a bound parameter, so `livro` is pasted into the SQL and must stay a
// literal of this code: "SAIDAS" reads ITENS_REGISTRO_LIVRO_SAIDAS joined to
// REGISTRO_LIVRO_SAIDAS.
std::string Livro(const char* livro) {
    return std::string(" FROM ITENS_REGISTRO_LIVRO_") + livro + " I JOIN REGISTRO_LIVRO_" + livro +
           " R ON (R.CODIGO = I.CODIGO)";
}

// BETWEEN takes in both end dates. The text ends in a complete condition, so callers can append "
// AND ..." or go straight to GROUP BY or ORDER BY.
constexpr const char* kFiltro = " WHERE R.DATA BETWEEN :DATAINI AND :DATAFIN AND I.CODIGO_EMPRESA = :CODEMP";

// Every item of the book with its register's columns (and `extra` ones).
std::string Detalhado(const char* livro, const char* extra) {
    // `extra` lands between two listed columns, so it needs a leading space and a trailing comma,
    // as in " R.NUMERO_NOTA_FINAL,"; "" leaves the list valid.
    return std::string("SELECT I.CODIGO, I.ORDEM, I.CFOP, I.VALOR_TOTAL, I.BASE_CALCULO, I.ALIQUOTA, I.VALOR_ICMS,"
                       " I.ISENTA_NAO_TRIBUTADA, I.OUTRAS, R.CNPJ, R.CODIFICACAO_FISCAL, R.DATA, R.INSCRICAO,"
                       " R.NUMERO_NOTA,") +
           extra + " R.SERIE_NOTA, R.SITUACAO, R.UF" + Livro(livro) + kFiltro;
}

// The book's totals by CFOP; `situacao` filters the records counted.
void PorCfop(RelLivroFiscal& r, const char* livro, const char* situacao) {
    // `situacao` follows kFiltro directly, so it is either "" or a text starting with " AND".
    r.consulta = reports::ConsultaRelatorio(std::string("SELECT I.CFOP, ") + kSomas + Livro(livro) + kFiltro +
                                            situacao + " GROUP BY I.CFOP ORDER BY I.CFOP");
    r.modelo = "RelLivroFiscalCFOP.rpt";
}

// The period bound and named in the title.
RelLivroFiscal NoPeriodo(RelLivroFiscal r, const char* titulo, int codEmp, TDateTime inicio, TDateTime fim) {
    Periodo(r, codEmp, inicio, fim);
    r.titulo = reports::TituloComPeriodo(titulo, inicio, fim);
    return r;
}

}  // namespace

RelLivroFiscal MontaRelRegEntradas(int forma, int codEmp, TDateTime inicio, TDateTime fim) {
    RelLivroFiscal r;
    // A `forma` other than 1 or 2, such as the -1 of an empty selection, gives the detailed shape.
    if (forma == 1) {
        PorCfop(r, "ENTRADAS", "");
    } else if (forma == 2) {
        // One row per register: three items of one invoice become one row with their sums. A plain
        // column added to the SELECT has to be added to the GROUP BY as well.
        r.consulta = reports::ConsultaRelatorio(
            std::string("SELECT R.CODIGO, R.DATA, R.NUMERO_NOTA, R.SERIE_NOTA, R.CNPJ, R.CODIFICACAO_FISCAL,"
                        " R.INSCRICAO, R.SITUACAO, R.UF, F.RAZAO_FOR, ") +
            kSomas + ", SUM(I.BASE_CALCULO_RETIDO) BASERETIDO, SUM(I.ICMS_RETIDO) ICMSRETIDO" + Livro("ENTRADAS") +
            " JOIN FORNECEDOR F ON (F.COD_FOR = R.COD_FOR)" + kFiltro +
            " GROUP BY R.CODIGO, R.DATA, R.NUMERO_NOTA, R.SERIE_NOTA, R.CNPJ, R.CODIFICACAO_FISCAL, R.INSCRICAO,"
            " R.SITUACAO, R.UF, F.RAZAO_FOR ORDER BY R.DATA, R.CODIGO");
        r.modelo = "RelRegEntradasNF.rpt";
    } else {
        r.consulta = reports::ConsultaRelatorio(Detalhado("ENTRADAS", "") + " ORDER BY R.DATA, R.CODIGO, I.ORDEM");
        r.modelo = "RelRegEntradas.rpt";
    }
    return NoPeriodo(r, "Relatório do Registro de Entradas no Período: ", codEmp, inicio, fim);
}

RelLivroFiscal MontaRelRegSaidas(int forma, int codEmp, TDateTime inicio, TDateTime fim) {
    RelLivroFiscal r;
    if (forma == 1) {
        PorCfop(r, "SAIDAS", " AND R.SITUACAO = 'N'");
    } else {
        // The SITUACAO test has to come before ORDER BY, which is why Detalhado leaves the
        // ordering to its callers.
        r.consulta = reports::ConsultaRelatorio(Detalhado("SAIDAS", " R.NUMERO_NOTA_FINAL,") +
                                                " AND R.SITUACAO = 'N' ORDER BY R.SERIE_NOTA, R.NUMERO_NOTA, R.CODIGO,"
                                                " I.ORDEM");
        r.modelo = "RelRegSaidas.rpt";
    }
    return NoPeriodo(r, "Relatório do Registro de Saidas no Período: ", codEmp, inicio, fim);
}

RelLivroFiscal MontaRelApuracaoIcms(int codEmp, TDateTime inicio, TDateTime fim) {
    // The period and company are arguments of the procedure, matched by position, so their order
    // here matters.
    const char* sql = "SELECT CFOP, VALORCONTABIL, BASECALCULO, VALORICMS, ISENTAS, OUTRAS, TIPO FROM"
                      " SP_APURACAO_ICMS(:DATAINI, :DATAFIN, :CODEMP) ORDER BY TIPO, CFOP";
    // The braces fill consulta, titulo and modelo in declaration order; the empty title is
    // replaced in NoPeriodo.
    return NoPeriodo({reports::ConsultaRelatorio(sql), "", "RelApuracaoICMS.rpt"}, "Apuração do ICMS no Período: ",
                     codEmp, inicio, fim);
}

RelLivroFiscal MontaConsNFCfop(int codEmp, TDateTime inicio, TDateTime fim) {
    // DISTINCT reduces the items to one row per invoice and CFOP. An invoice of 100.00 with three
    // items of one CFOP and one of another adds 100.00 to each, so the rows together can exceed
    // the period's invoiced total. The LEFT JOIN keeps a code without a CFOP record, with a null
    // name.
    const char* sql =
        "SELECT X.COD_CFO, C.NOME_CFO, SUM(N.VALOR_TOTAL_NF) TOTAL FROM (SELECT DISTINCT COD_NF, COD_CFO FROM"
        " ITENS_NOTA_FISCAL) X JOIN NOTA_FISCAL N ON (N.COD_NF = X.COD_NF) LEFT JOIN CFOP C ON (C.COD_CFO = X.COD_CFO)"
        " WHERE N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIN AND N.COD_EMP = :CODEMP GROUP BY X.COD_CFO,"
        " C.NOME_CFO ORDER BY X.COD_CFO";
    return NoPeriodo({reports::ConsultaRelatorio(sql), "", "RelNFCFOP.rpt"},
                     "Relatório das Notas Fiscais Agrupadas por CFOP no período: ", codEmp, inicio, fim);
}

}  // namespace backoffice::fiscal
