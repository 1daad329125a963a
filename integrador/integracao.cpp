#include "integrador/integracao.h"

#include "integrador/exportacao.h"
#include "integrador/importacoes.h"
#include "integrador/produtos.h"
#include "integrador/processos.h"
#include "integrador/registro_log.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>

#include <chrono>
#include <thread>

namespace integrador {

namespace db = platform::db;
namespace sys = platform::sys;

TDM::TDM(ConfigIntegrador config) : IBTRPaf(Conec), TRvendas(Conec), config_(std::move(config)) {
    Conec.Settings().user = config_.UsuarioBanco;
    Conec.Settings().password = config_.SenhaBanco;
    // The order of a database's turn.
    Passos = {{"btnImportaFormas", btnImportaFormasClick},
              {"btnClientes", btnClientesClick},
              {"btnProdutos", btnProdutosClick},
              {"btnvendedores", btnvendedoresClick},
              {"btnUsuarios", btnUsuariosClick},
              {"btnLimpa", [](TDM& dm) { dm.btnLimpaClick(); }},
              {"btnVendas", btnVendasClick}};
}

TDM::~TDM() {
    try {
        if (IBTRPaf.InTransaction()) IBTRPaf.Rollback();
        if (TRvendas.InTransaction()) TRvendas.Rollback();
        FechaConexao();
    } catch (...) {
    }
}

void TDM::FechaConexao() {
    preparadas_.Clear();
    Conec.Close();
}

db::Query& TDM::Preparada(const std::string& sql) { return preparadas_.Get(IBTRPaf, sql); }

void TDM::EscreveLog(std::string_view mensagem) {
    if (config_.GravaLog) integrador::EscreveLog(config_.ArquivoLog, mensagem);
}

int TDM::Prxcod(std::string_view tabela, std::string_view coluna) {
    // Read inside the caller's unit of work: the code and the row it numbers commit together.
    IBTRPaf.EnsureActive();
    const std::string sql =
        "SELECT MAX(" + std::string(coluna) + ") as prxcod  from " + std::string(tabela);
    db::Query& q = preparadas_.Get(IBTRPaf, sql);
    q.Open();
    const std::int64_t alto = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInt64();
    q.Close();
    return static_cast<int>(alto) + 1;
}

std::string TDM::Arquivo(std::string_view nome) const { return sys::MapWindowsPath(PastaArquivos + std::string(nome)); }

std::string TDM::CaminhoMonitor() const { return sys::MapWindowsPath(config_.Monitor); }

void TDM::ReiniciaMonitor(int limiteMs) {
    Status("Parado...");
    const std::string monitor = CaminhoMonitor();
    if (const int n = ContaProcessos(monitor); n > 0 && !EncerraProcesso(monitor, n, limiteMs))
        EscreveLog("Falha ao encerrar o processo!");
    // Bounded: a copy that will not end leaves it running beside the new one.
    AguardaSemProcessos(monitor, limiteMs);
    IniciaPrograma(monitor);
}

void TDM::Timer1Timer() {
    // A monitor that cannot be started gives no message: the next cycle tries again.
    if (ContaProcessos(CaminhoMonitor()) == 0) IniciaPrograma(CaminhoMonitor());
    try {
        for (const TConfigs& c : config_.Configs) {
            FechaConexao();
            EmpresaAtual = c.Empresa;
            PastaArquivos = c.PastaArquivos;
            PastaOrcamento = c.PastaOrcamento;
            BancoPAF = c.BancoPAF;
            RetiraZeros = c.RetiraZeros;
            TiraZeros = c.TiraZeros;
            try {
                Conec.Settings().database = c.NomeBanco();
                Conec.Open();
            } catch (const std::exception& e) {
                if (AvisoBanco) AvisoBanco("Erro ao abrir base de dados:" + c.caminho + "\n" + e.what());
                throw;
            }
            if (AvisoBanco) AvisoBanco("");
            if (Conec.Connected()) {
                for (const Passo& p : Passos) p.executa(*this);
            } else {
                EscreveLog("Erro ao abrir base de dados:" + c.NomeBanco());
            }
            if (IBTRPaf.InTransaction()) IBTRPaf.Commit();
            FechaConexao();
        }
    } catch (const std::exception& e) {
        try {
            if (IBTRPaf.InTransaction()) IBTRPaf.Rollback();
            if (TRvendas.InTransaction()) TRvendas.Rollback();
            FechaConexao();
            EscreveLog(std::string("Erro thread: ") + e.what());
        } catch (...) {
        }
    }
}

void TDM::CicloIntegracao(const std::function<bool()>& parar, int pausaMs) {
    for (;;) {
        Status("Parado...");
        // The pause is cut short when the program ends.
        const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(pausaMs);
        while (std::chrono::steady_clock::now() < fim && !parar())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (parar()) return;
        try {
            Timer1Timer();
        } catch (...) {
            // Only the log itself can fail here; the next cycle tries again.
        }
    }
}

void TDM::btnLimpaClick() {
    Status("Limpando...");
    try {
        db::TransactionScope escopo(IBTRPaf);
        db::Query q(Conec, IBTRPaf);
        q.SetSQL(
            "DELETE FROM SCRIPTS_REPLICA_CAIXA WHERE CODIGO IN (SELECT SC.CODIGO_SCRIPT FROM SCRIPTS_CAIXAS SC "
            "WHERE SC.STATUS_EXPORTA = 1 GROUP BY SC.CODIGO_SCRIPT HAVING COUNT(*) = (SELECT COUNT(*) FROM CAIXA))");
        q.ExecSQL();
        escopo.Commit();
    } catch (const std::exception& e) {
        Anima(false);
        EscreveLog(std::string("Erro Limpar: ") + e.what());
    }
}

}  // namespace integrador
