#include "pos/core/estacao_unica.h"

#include "pos/core/dm.h"
#include "pos/core/consulta.h"

#include <common/serie_nfce.h>
#include <common/shell_steps.h>

#include <platform/db/beside.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/db/lookup.h>
#include <platform/sys/paths.h>
#include <platform/sys/process.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace pos {

std::string NomeDaEstacao() { return common::StationName(); }

void RenovaPulsoDoAssento(platform::db::Database& db) {
    try {
        platform::db::ExecuteBeside(db, "EXECUTE BLOCK AS DECLARE R INTEGER; BEGIN R = RDB$SET_CONTEXT('USER_SESSION', "
                                        "'MV_PULSO', CAST(CURRENT_TIMESTAMP AS VARCHAR(24))); END");
    } catch (const std::exception&) {
        // A connection lost is told by the sale's own work; the heartbeat only stops.
    }
}

PulsoDoAssento::PulsoDoAssento(platform::db::Database& db)
    : thread_([this, &db] {
          std::unique_lock<std::mutex> l(m_);
          while (!cv_.wait_for(l, std::chrono::seconds(kPulsoIntervalo), [this] { return fim_; })) {
              l.unlock();
              RenovaPulsoDoAssento(db);
              l.lock();
          }
      }) {}

PulsoDoAssento::~PulsoDoAssento() {
    {
        const std::lock_guard<std::mutex> l(m_);
        fim_ = true;
    }
    cv_.notify_all();
    thread_.join();
}

std::string VerificaEstacaoUnica(ContextoJanelas& dm, const std::string& estacao) {
    platform::db::Transaction t(dm.IBDatabaseServer());
    const std::string r = VerificaEstacaoUnica(dm, t, estacao);
    t.Commit();
    return r;
}

namespace {

// The seat's mark: the machine and the data root, the station's name in a
// refusal. Two machines made from one image carry the same mark, so the mark
// alone never shows that its holder is gone.
std::string Marca(const std::string& estacao) { return estacao + "|" + platform::sys::DataRoot(); }
std::string Nome(const std::string& marca) { return marca.substr(0, marca.rfind('|')); }

// Kept in the data root at each start (one copy runs per data root: its lock
// file): the identity this start put on its seat, its attachment and its
// process. A holder is this data root's own earlier run, left by a crash, only
// when it carries that identity on that attachment, from the same address,
// and its heartbeat stopped (a clone of the data root carries the record too,
// and on another machine the holder's process is never visible).
struct RegistroAssento {
    std::string sessao, processo;
    std::int64_t conexao = 0;
};

std::string ArquivoRegistro() { return platform::sys::DataRoot() + "assento_caixa.txt"; }

RegistroAssento LeRegistro() {
    RegistroAssento r;
    std::ifstream in(ArquivoRegistro());
    std::string conexao;
    if (std::getline(in, r.sessao) && std::getline(in, r.processo) && std::getline(in, conexao))
        r.conexao = std::strtoll(conexao.c_str(), nullptr, 10);
    return r;
}

void GravaRegistro(const RegistroAssento& r) {
    const std::string arquivo = ArquivoRegistro(), temporario = arquivo + ".tmp";
    {
        std::ofstream out(temporario, std::ios::trunc);
        out << r.sessao << "\n" << r.processo << "\n" << r.conexao << "\n";
        if (!out.flush()) return;  // no record: a later start after a crash waits for the server instead
    }
    std::rename(temporario.c_str(), arquivo.c_str());
}

std::string NovaSessao() {
    unsigned char b[16] = {};
    std::ifstream("/dev/urandom", std::ios::binary).read(reinterpret_cast<char*>(b), sizeof b);
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (unsigned char c : b) s += {hex[c >> 4], hex[c & 15]};
    return s;
}

// The machine of a connection's address ("127.0.0.1/41234": the address, not the port).
std::string Maquina(const std::string& endereco) { return endereco.substr(0, endereco.find('/')); }

struct Detentor {
    std::int64_t conexao = 0;
    std::string sessao;
    bool mesmoEndereco = false;
    std::string pulso;  // the holder's last heartbeat (the server's time), "" when it has none
    std::int64_t idade = 0;  // seconds since then, by the server's clock
};

// The live connections holding `caixa` with this station's mark, as the
// transaction's view of the monitoring tables shows them.
std::vector<Detentor> Detentores(platform::db::Transaction& t, const std::string& caixa, const std::string& marca) {
    std::vector<Detentor> r;
    for (const auto& linha : db::QueryRows(
             t,
             "SELECT A.MON$ATTACHMENT_ID, COALESCE(S.MON$VARIABLE_VALUE, ''), COALESCE(A.MON$REMOTE_ADDRESS, ''), "
             "COALESCE((SELECT E.MON$REMOTE_ADDRESS FROM MON$ATTACHMENTS E WHERE E.MON$ATTACHMENT_ID = "
             "CURRENT_CONNECTION), ''), COALESCE(P.MON$VARIABLE_VALUE, ''), COALESCE(DATEDIFF(SECOND, "
             "CAST(P.MON$VARIABLE_VALUE AS TIMESTAMP), CURRENT_TIMESTAMP), 0) FROM MON$CONTEXT_VARIABLES C JOIN "
             "MON$ATTACHMENTS A ON "
             "A.MON$ATTACHMENT_ID = C.MON$ATTACHMENT_ID JOIN MON$CONTEXT_VARIABLES N ON N.MON$ATTACHMENT_ID = "
             "C.MON$ATTACHMENT_ID AND N.MON$VARIABLE_NAME = 'MV_ESTACAO' LEFT JOIN MON$CONTEXT_VARIABLES S ON "
             "S.MON$ATTACHMENT_ID = C.MON$ATTACHMENT_ID AND S.MON$VARIABLE_NAME = 'MV_SESSAO' LEFT JOIN "
             "MON$CONTEXT_VARIABLES P ON P.MON$ATTACHMENT_ID = C.MON$ATTACHMENT_ID AND P.MON$VARIABLE_NAME = "
             "'MV_PULSO' WHERE "
             "C.MON$VARIABLE_NAME = 'MV_CAIXA' AND C.MON$VARIABLE_VALUE = :CAIXA AND N.MON$VARIABLE_VALUE = :MARCA "
             "AND C.MON$ATTACHMENT_ID <> CURRENT_CONNECTION",
             {{"CAIXA", caixa}, {"MARCA", marca}}))
        r.push_back({linha.At(0).AsInt64(), linha.At(1).AsString(),
                     Maquina(linha.At(2).AsString()) == Maquina(linha.At(3).AsString()), linha.At(4).AsString(),
                     linha.At(5).AsInt64()});
    return r;
}

// Whether the holders stopped renewing their heartbeat, watched on the server
// (the one clock and the one view every machine shares): true once each has
// gone or its heartbeat is older than kPulsoParado; false as soon as one is
// renewed, or has none to watch. A copy of this station on another machine
// (a clone) cannot tell from its own process table that the holder is gone.
bool PararamDeRenovar(platform::db::Database& db, const std::string& caixa, const std::string& marca,
                      const std::vector<Detentor>& vistos) {
    for (const Detentor& d : vistos)
        if (d.pulso.empty()) return false;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(kPulsoParado + 2 * kPulsoIntervalo);
    while (std::chrono::steady_clock::now() < limite) {
        platform::db::Transaction t(db, platform::db::Isolation::ReadOnlyCommitted);
        t.StartTransaction();
        const std::vector<Detentor> agora = Detentores(t, caixa, marca);
        t.Commit();
        bool parados = true;
        for (const Detentor& d : agora) {
            const auto antes = std::find_if(vistos.begin(), vistos.end(),
                                            [&](const Detentor& v) { return v.conexao == d.conexao; });
            if (antes == vistos.end() || d.pulso != antes->pulso) return false;  // renewed, or another holder
            parados = parados && d.idade >= kPulsoParado;
        }
        if (parados) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return false;
}

// Ends the connection an earlier run of this station left (shown gone above).
void EncerraConexaoDeixada(platform::db::Database& db, std::int64_t conexao, const std::string& sessao) {
    platform::db::Transaction w(db);
    w.StartTransaction();
    db::Execute(w,
                "DELETE FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID = :ID AND A.MON$ATTACHMENT_ID <> "
                "CURRENT_CONNECTION AND EXISTS (SELECT 1 FROM MON$CONTEXT_VARIABLES S WHERE S.MON$ATTACHMENT_ID = "
                "A.MON$ATTACHMENT_ID AND S.MON$VARIABLE_NAME = 'MV_SESSAO' AND S.MON$VARIABLE_VALUE = :SESSAO)",
                {{"ID", conexao}, {"SESSAO", sessao}});
    w.Commit();
}

}  // namespace

std::string VerificaEstacaoUnica(ContextoJanelas& dm, platform::db::Transaction& t, const std::string& estacao) {
    const std::string caixa = std::to_string(dm.sessao.CodEmp) + "/" + std::to_string(dm.sessao.CodCaixa);
    const std::string marca = Marca(estacao);
    const std::string sessao = NovaSessao();
    t.EnsureActive();
    // The identity of this start goes with the seat, on this connection.
    const std::int64_t conexao =
        db::QueryRow(t, "SELECT RDB$SET_CONTEXT('USER_SESSION', 'MV_SESSAO', :SESSAO), CURRENT_CONNECTION, "
                        "RDB$SET_CONTEXT('USER_SESSION', 'MV_PULSO', CAST(CURRENT_TIMESTAMP AS VARCHAR(24))) FROM "
                        "RDB$DATABASE",
                     {{"SESSAO", sessao}})
            ->At(1)
            .AsInt64();
    std::string outra = common::ClaimSeat(t, "MV_CAIXA", caixa, marca);
    if (outra == marca) {
        // Taken back only from this data root's own earlier run, shown gone.
        const RegistroAssento anterior = LeRegistro();
        const std::vector<Detentor> detentores = Detentores(t, caixa, marca);
        const bool deixada = !detentores.empty() && !anterior.sessao.empty() &&
                             std::all_of(detentores.begin(), detentores.end(), [&](const Detentor& d) {
                                 return d.sessao == anterior.sessao && d.conexao == anterior.conexao &&
                                        d.mesmoEndereco;
                             }) &&
                             PararamDeRenovar(dm.IBDatabaseServer(), caixa, marca, detentores);
        if (deixada) {
            for (const Detentor& d : detentores) EncerraConexaoDeixada(dm.IBDatabaseServer(), d.conexao, d.sessao);
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while ((outra = common::ClaimSeat(dm.IBDatabaseServer(), "MV_CAIXA", caixa, marca)) == marca &&
                   std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (!outra.empty())
        return "O caixa " + std::to_string(dm.sessao.CodCaixa) + " já está em uso na estação " + Nome(outra) +
               ". Cada caixa só pode ser usado por uma estação.";
    GravaRegistro({sessao, platform::sys::ProcessIdentity(static_cast<int>(::getpid())), conexao});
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
