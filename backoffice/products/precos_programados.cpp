/*
 * Lists products with scheduled prices, makes those prices current or discards them, and prints
 * their labels. Each database change goes through Executa in a transaction of its own, so a batch
 * is not one unit. Labels are built as text for the printer and sent one by one to the configured
 * port.
 */
#include "backoffice/products/precos_programados.h"

#include <common/text_helpers.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/device/device.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace backoffice::products {

using platform::sys::Currency;

const std::string& SqlPrecosProgramados() {
    static const std::string s =
        "SELECT P.COD_PRO, P.NOME_PRO, P.PRECO_PROGRAMADO, P.PRECO_PROGRAMADO_PRAZO, P.COD_SEC, P.DESC_CUPOM, "
        "S.NOME_SEC, U.DESCRICAO FROM PRODUTO P "
        // A product without a section keeps its scheduled price in the list.
        "LEFT JOIN SECAO S ON S.COD_SEC = P.COD_SEC "
        "INNER JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA "
        "WHERE P.PRECO_PROGRAMADO > 0 OR P.PRECO_PROGRAMADO_PRAZO > 0 ORDER BY P.NOME_PRO";
    return s;
}

namespace {
// Runs one statement with the product code as its only parameter. A failure is rolled back and
// thrown on, leaving callers to choose between reporting and stopping.
void Executa(platform::db::Database& db, const std::string& sql, int codPro) {
    platform::db::Transaction tr(db);
    platform::db::Query q(db, tr);
    tr.StartTransaction();
    try {
        q.SetSQL(sql);
        q.ParamByName("CODPRO").SetAsInteger(codPro);
        q.ExecSQL();
        tr.Commit();
    } catch (...) {
        tr.Rollback();
        throw;
    }
}
}  // namespace

void AplicaProgramados(platform::db::Database& db, const std::vector<Programado>& linhas) {
    for (const auto& l : linhas) {
        // A price of zero means nothing is scheduled, so it must not overwrite the current one.
        // With 10.00 and 0.00 only VALOR_PRO changes.
        const bool preco = l.preco > Currency(), prazo = l.prazo > Currency();
        if (preco && prazo)
            Executa(db, "UPDATE PRODUTO SET VALOR_PRO = PRECO_PROGRAMADO, PRECO_PRAZO_PRO = PRECO_PROGRAMADO_PRAZO "
                        "WHERE COD_PRO = :CODPRO", l.codPro);
        else if (preco)
            Executa(db, "UPDATE PRODUTO SET VALOR_PRO = PRECO_PROGRAMADO WHERE COD_PRO = :CODPRO", l.codPro);
        else if (prazo)
            Executa(db, "UPDATE PRODUTO SET PRECO_PRAZO_PRO = PRECO_PROGRAMADO_PRAZO WHERE COD_PRO = :CODPRO", l.codPro);
        // Clearing comes last, since the updates above copy from these columns. It also takes the
        // product off the list.
        Executa(db, "UPDATE PRODUTO SET PRECO_PROGRAMADO = 0, PRECO_PROGRAMADO_PRAZO = 0 WHERE COD_PRO = :CODPRO",
                l.codPro);
    }
}

bool DescartaProgramado(platform::db::Database& db, int codPro) {
    try {
        Executa(db, "UPDATE PRODUTO SET PRECO_PROGRAMADO = 0, PRECO_PROGRAMADO_PRAZO = 0 WHERE COD_PRO = :CODPRO", codPro);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string EtiquetaProgramado(int codPro, const std::string& descCupom, const std::string& unidade, Currency preco) {
    const char stx = '\x02';
    const std::string cr = "\r", crlf = "\r\n";
    // The text is cut to 29 before its case is changed.
    const std::string desc =
        common::PrimeiraMaiuscula(platform::util::LowerCase(platform::util::LeftStr(descCupom, 29)));
    std::string s;
    s += stx + std::string("O0220") + cr;
    s += stx + std::string("e") + cr;
    s += stx + std::string("L") + cr;
    s += "H16" + cr;
    s += "D11" + cr;
    s += "490000200100050COD: " + std::to_string(codPro) + crlf;
    s += "190200500600060" + desc + crlf;
    s += "190000500250070" + unidade + crlf;
    s += "190200400000150R$" + crlf;
    s += "192200700000200" + platform::sys::FormatCurr(",0.00", preco) + crlf;
    s += "E" + cr;
    // The printer takes the Windows code page.
    return platform::sys::Utf8ToCp1252(s);
}

void ImprimeEtiquetasProgramados(const std::vector<LinhaEtiqueta>& linhas, const std::string& porta) {
    for (const auto& l : linhas) {
        // The device is opened and closed for each label, on failure too. An error stops the run,
        // with earlier labels already sent.
        platform::device::TOrviDevice d;
        d.SetPorta(porta);
        d.Ativar();
        try {
            d.EnviaString(EtiquetaProgramado(l.codPro, l.descCupom, l.unidade, l.preco));
        } catch (...) {
            d.Desativar();
            throw;
        }
        d.Desativar();
    }
}

std::string PortaEtiquetaProgramados() {
    platform::sys::TIniFile ini(platform::sys::ProgramFolder() + "configlocal.ini");
    const std::string p = platform::util::Trim(ini.ReadString("Etiquetas", "PortaPrecosProgramados", "LPT1"));
    // The default passed to ReadString covers a missing key; this covers one that is present but
    // blank.
    return p.empty() ? "LPT1" : p;
}

}  // namespace backoffice::products
