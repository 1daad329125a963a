/*
 * Builds the SQL and bound parameters for the minibar report and the room lookup without running
 * them. Two builders convert statements shared through common, and the other two write their own
 * text and append optional conditions. The caller opens the resulting queries.
 */
#include "backoffice/sales/frigobar_rel.h"

#include <platform/util/text.h>

namespace backoffice::sales {

using reports::ConsultaRelatorio;

namespace {

// Carries the text and each named value over unchanged, so the shared statement stays defined in
// one place.
ConsultaRelatorio DoComum(const common::ConsultaFrigobar& c) {
    ConsultaRelatorio r(c.sql);
    for (const auto& [nome, valor] : c.parametros) r.Parametro(nome, valor);
    return r;
}

}  // namespace

ConsultaRelatorio MontaQuartosFrigobar(int codEmp, const std::string& numero) {
    return DoComum(common::ConsultaQuartosFrigobar(codEmp, numero));
}

ConsultaRelatorio MontaSaldoFrigobar(int codEmp, int codQuarto, VarianteSaldoFrigobar variante, bool soConsumidos) {
    return DoComum(common::ConsultaSaldoFrigobar(codEmp, codQuarto, variante, soConsumidos));
}

// EXISTS lists a room once even with several matching accounts. COALESCE keeps QUARTO from turning
// null for a room without a type: "101" becomes "101 - ".
ConsultaRelatorio MontaRelFrigobar(int codEmp, const std::string& numero) {
    ConsultaRelatorio c(
        "SELECT TRIM(M.DESCRICAO) || ' - ' || COALESCE(P.NOME_PRO, '') AS QUARTO, F.DESCRICAO AS FRIGOBAR,"
        " M.DESCRICAO, M.IDFRIGOBAR, M.COD FROM MESAS_ADICIONAIS M"
        " JOIN FRIGOBAR F ON F.IDFRIGOBAR = M.IDFRIGOBAR AND F.COD_EMP = M.COD_EMP"
        " LEFT JOIN PRODUTO P ON P.COD_PRO = M.COD_PRO"
        " WHERE M.COD_EMP = :EMP AND M.IDFRIGOBAR > 0 AND EXISTS (SELECT 1 FROM CONTA_CLIENTE C"
        " WHERE C.CONTA = M.COD AND C.COD_EMP = M.COD_EMP AND C.STATUS IN (0, 4))");
    c.Parametro("EMP", codEmp);
    if (!numero.empty())
        c.Acrescenta(std::string(" AND ") + common::kNumeroQuartoSql + " = CAST(:NUMERO AS VARCHAR(255))", "NUMERO", numero);
    // The order is appended last because the optional room condition still belongs to the WHERE
    // clause. DESCRICAO sorts as text, so "10" comes before "2".
    c.Acrescenta(" ORDER BY M.DESCRICAO");
    return c;
}

ConsultaRelatorio MontaConsQuarto(int codEmp, const std::string& texto) {
    ConsultaRelatorio c(
        "SELECT M.DESCRICAO AS QUARTO, P.NOME_PRO AS TIPO, M.COD FROM MESAS_ADICIONAIS M"
        " LEFT JOIN PRODUTO P ON P.COD_PRO = M.COD_PRO WHERE M.COD_EMP = :EMP");
    c.Parametro("EMP", codEmp);
    const std::string t = platform::util::Trim(texto);
    // Blank text adds no condition, so rooms without a type are listed too; with a text they drop
    // out, since their type is null.
    if (!t.empty()) c.Acrescenta(" AND P.NOME_PRO CONTAINING :TEXTO", "TEXTO", t);
    c.Acrescenta(t.empty() ? " ORDER BY M.DESCRICAO" : " ORDER BY P.NOME_PRO");
    return c;
}

}  // namespace backoffice::sales
