/*
 * Clears the six sending columns of one NOTA_FISCAL row and records what they held. The row is
 * read under lock, a missing note or one with a protocol is refused, the old values go into LOGS,
 * and only then are the columns set to NULL. The commit is the last step, so a throw on the way
 * leaves neither the log row nor the clearing committed.
 */
#include "nfeprogram/limpa_nfe.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace nfeprogram {

namespace db = platform::db;
namespace util = platform::util;

void LimpaNFe(db::Database& base, int codEmp, int codNf, int codUsu, const std::string& motivo) {
    // Same order as the SELECT list below: the loop pairs kColunas[i] with Fields(i), so a column
    // added to one must be added to the other and to the loop's count.
    static const char* const kColunas[] = {"PROTOCOLO_NFE", "CHAVE_ACESSO_NFE", "STATUS_TRANSMITIDA",
                                           "STATUS_RETORNO", "STATUS_EMAIL", "CHAVE2"};
    db::Transaction tr(base);
    db::TransactionScope escopo(tr);
    db::Query le(base, tr);
    // The row is locked by the update below before anything else reads it for a send.
    le.SetSQL("SELECT PROTOCOLO_NFE, CHAVE_ACESSO_NFE, STATUS_TRANSMITIDA, STATUS_RETORNO, STATUS_EMAIL, CHAVE2 "
              "FROM NOTA_FISCAL WHERE COD_EMP = :EMP AND COD_NF = :NF WITH LOCK");
    le.ParamByName("EMP").SetAsInteger(codEmp);
    le.ParamByName("NF").SetAsInteger(codNf);
    le.Open();
    if (le.Eof()) throw ErroLimpaNFe("Nota fiscal " + std::to_string(codNf) + " não encontrada");
    // Fields(0) is PROTOCOLO_NFE; a value of blanks counts as no protocol.
    if (!util::Trim(le.Fields(0).AsString()).empty()) throw ErroLimpaNFe(kNFeAutorizadaNaoReseta);
    std::string antes = "COD_NF=" + std::to_string(codNf);
    for (int i = 0; i < 6; ++i) antes += "; " + std::string(kColunas[i]) + "=" + util::Trim(le.Fields(i).AsString());
    le.Close();

    db::Query log(base, tr);
    log.SetSQL("INSERT INTO LOGS (COD_EMP, MODULO, TABELA, USUARIO, ACAO, OBS) "
               "VALUES (:EMP, 'MVNFe', 'NOTA_FISCAL', :USU, :ACAO, :OBS)");
    log.ParamByName("EMP").SetAsInteger(codEmp);
    log.ParamByName("USU").SetAsInteger(codUsu);
    // The prefix takes 11 of the 100 characters, so a `motivo` longer than 89 is cut.
    log.ParamByName("ACAO").SetAsString(util::Copy("RESET NFE: " + motivo, 1, 100));
    log.ParamByName("OBS").SetAsString(util::Copy(antes, 1, 400));
    log.ExecSQL();

    db::Query limpa(base, tr);
    limpa.SetSQL("UPDATE NOTA_FISCAL SET PROTOCOLO_NFE = NULL, CHAVE_ACESSO_NFE = NULL, STATUS_TRANSMITIDA = NULL, "
                 "STATUS_RETORNO = NULL, STATUS_EMAIL = NULL, CHAVE2 = NULL WHERE COD_EMP = :EMP AND COD_NF = :NF");
    limpa.ParamByName("EMP").SetAsInteger(codEmp);
    limpa.ParamByName("NF").SetAsInteger(codNf);
    limpa.ExecSQL();
    escopo.Commit();
}

}  // namespace nfeprogram
