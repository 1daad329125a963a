#pragma once
// The integrator's data module: the configuration, the one connection that
// serves each database in turn, the log, and the cycle the worker runs every
// 3 seconds (monitor watch, then the steps against each database). Runs in
// the worker thread; the window only hears status and animation changes
// through the two callbacks, which hand them to the window thread.
#include "integrador/configuracao.h"

#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/transaction.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace integrador {

class TDM {
public:
    explicit TDM(ConfigIntegrador config);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    const ConfigIntegrador& Config() const { return config_; }
    const std::vector<TConfigs>& Configs() const { return config_.Configs; }

    // Of the database being served.
    std::string PastaArquivos, PastaOrcamento;
    bool BancoPAF = false, TiraZeros = false;
    int RetiraZeros = 0;
    int EmpresaAtual = 1;

    platform::db::Database Conec;
    platform::db::Transaction IBTRPaf;
    // One pass of the sale export: its reads and its marks commit together.
    platform::db::Transaction TRvendas;

    // One log line when GRAVALOG is "S".
    void EscreveLog(std::string_view mensagem);
    // The column's highest value in the table plus one (1 when empty), in IBTRPaf.
    // The tables it numbers keep a descending index on the column, so the
    // highest value is read from the index rather than by a scan per row.
    int Prxcod(std::string_view tabela, std::string_view coluna);
    // A statement of IBTRPaf prepared once per connection.
    platform::db::Query& Preparada(const std::string& sql);
    // Closes the connection with the statements prepared on it.
    void FechaConexao();
    // An exchange file of the database being served, on this file system.
    std::string Arquivo(std::string_view nome) const;
    // The monitor program on this file system.
    std::string CaminhoMonitor() const;

    // Status line and icon animation; set by the window.
    std::function<void(const std::string&)> AtualizaStatus;
    // A database that cannot be opened, for the window to show until one opens
    // again ("" then); the log keeps its own line.
    std::function<void(const std::string&)> AvisoBanco;
    std::function<void(bool)> Animar;
    // The bar over an import's records (position, count; 0, 0 at its end).
    std::function<void(int, int)> Progresso;
    // True once the worker is asked to stop: a long import ends at once,
    // rolled back with its file kept, instead of holding the program's end.
    std::function<bool()> Parar;
    bool Parando() const { return Parar && Parar(); }

    // A step of a database's turn; each logs its own errors.
    struct Passo {
        std::string nome;
        std::function<void(TDM&)> executa;
    };
    // The seven steps in their order (steps not built yet are left out).
    std::vector<Passo> Passos;

    // Start of the work: every running monitor ended (waits bounded), one started.
    void ReiniciaMonitor(int limiteMs = 10000);
    // One cycle over all databases (Timer1Timer).
    void Timer1Timer();
    // The worker loop (CicloIntegracao): pause, cycle, until `parar` says so.
    void CicloIntegracao(const std::function<bool()>& parar, int pausaMs = 3000);

    // Step 6: scripts every cash register has exported are deleted.
    void btnLimpaClick();

private:
    void Status(const std::string& s) {
        if (AtualizaStatus) AtualizaStatus(s);
    }
    void Anima(bool on) {
        if (Animar) Animar(on);
    }
    ConfigIntegrador config_;
    platform::db::QueryCache preparadas_{Conec};
};

}  // namespace integrador
