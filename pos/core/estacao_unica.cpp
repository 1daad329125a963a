#include "pos/core/estacao_unica.h"

#include "pos/core/dm.h"
#include "pos/core/consulta.h"

#include <common/serie_nfce.h>
#include <common/shell_steps.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/paths.h>

#include <chrono>
#include <thread>

namespace pos {

std::string NomeDaEstacao() { return common::StationName(); }

std::string VerificaEstacaoUnica(ContextoJanelas& dm, const std::string& estacao) {
    platform::db::Transaction t(dm.IBDatabaseServer());
    const std::string r = VerificaEstacaoUnica(dm, t, estacao);
    t.Commit();
    return r;
}

namespace {

// The seat's mark: the machine and the data root. One copy runs per data
// root (its lock file), so a live connection carrying this station's own
// mark is the one a crash left behind, which the server keeps until it
// notices the client is gone (hours after a power cut).
std::string Marca(const std::string& estacao) { return estacao + "|" + platform::sys::DataRoot(); }
std::string Nome(const std::string& marca) { return marca.substr(0, marca.rfind('|')); }

// Ends the connections that still carry this station's mark for `caixa`.
void EncerraConexoesAntigas(platform::db::Database& db, const std::string& caixa, const std::string& marca) {
    platform::db::Transaction w(db);
    w.StartTransaction();
    db::Execute(w,
                "DELETE FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND EXISTS (SELECT 1 FROM "
             "MON$CONTEXT_VARIABLES C WHERE C.MON$ATTACHMENT_ID = A.MON$ATTACHMENT_ID AND C.MON$VARIABLE_NAME = "
             "'MV_CAIXA' AND C.MON$VARIABLE_VALUE = :CAIXA) AND EXISTS (SELECT 1 FROM MON$CONTEXT_VARIABLES N WHERE "
             "N.MON$ATTACHMENT_ID = A.MON$ATTACHMENT_ID AND N.MON$VARIABLE_NAME = 'MV_ESTACAO' AND "
             "N.MON$VARIABLE_VALUE = :MARCA)",
                {{"CAIXA", caixa}, {"MARCA", marca}});
    w.Commit();
}

}  // namespace

std::string VerificaEstacaoUnica(ContextoJanelas& dm, platform::db::Transaction& t, const std::string& estacao) {
    const std::string caixa = std::to_string(dm.sessao.CodEmp) + "/" + std::to_string(dm.sessao.CodCaixa);
    const std::string marca = Marca(estacao);
    std::string outra = common::ClaimSeat(t, "MV_CAIXA", caixa, marca);
    if (outra == marca) {
        // This station's own seat from before a crash: taken back.
        EncerraConexoesAntigas(dm.IBDatabaseServer(), caixa, marca);
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((outra = common::ClaimSeat(dm.IBDatabaseServer(), "MV_CAIXA", caixa, marca)) == marca &&
               std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!outra.empty())
        return "O caixa " + std::to_string(dm.sessao.CodCaixa) + " já está em uso na estação " + Nome(outra) +
               ". Cada caixa só pode ser usado por uma estação.";
    // A register without a series issues in series 0: two such registers number alike too.
    Query q(dm.IBDatabaseServer(), t);
    q.SetSQL("SELECT COALESCE(NFCE_SERIE, 0), COALESCE(TP_EMISSAO, 0) FROM CAIXA WHERE COD_EMP = :EMP AND COD_CAI = :CAI");
    q.ParamByName("EMP").SetAsInteger(dm.sessao.CodEmp);
    q.ParamByName("CAI").SetAsInteger(dm.sessao.CodCaixa);
    q.Open();
    const bool emite = !q.Eof() && q.Fields(1).AsInteger() != 2;  // 2: mirror sales only, no NFC-e
    const int serie = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    std::string r;
    if (emite) {
        const common::OutroCaixaDaSerie outro = common::OutroCaixaNaSerie(t, dm.sessao.CodEmp, dm.sessao.CodCaixa, serie);
        if (outro.caixa) r = common::TextoSerieEmUso(serie, outro);
    }
    return r;
}

}  // namespace pos
