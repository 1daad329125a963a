#pragma once
// BackupService: the database backup made by the server's backup service
// and packed with the program's XML folders into the chosen folder; the
// list of the archives found there (TEMP_BACKUPS); and the restore of one.
// Only files this backup makes are packed and removed: anything else in
// the folder stays. Every archive is read back before its sources go.
#include <platform/db/database.h>

#include <platform/sys/datetime.h>

#include <functional>
#include <string>
#include <vector>

namespace backoffice::admin {

// The date ("ddmmyyyy", between the first and second underscore) and time
// ("hhnn", between the second underscore and the dot) of an archive name;
// false when the name does not carry them.
bool DataHoraDoArquivo(const std::string& nome, platform::sys::TDateTime& data, platform::sys::TDateTime& hora);

// The progress line a line of the server's backup or restore output gives
// ("" none); `uma` is true for the lines written only once.
struct PassoServico {
    std::vector<std::string> progresso;  // one or two lines
    bool uma = true;
};
const PassoServico* PassoDaLinha(const std::string& linha);

struct ArquivoListado {
    int cod = 0;
    std::string arq, data, hora;  // date and time as the database gives them as text
};

class BackupService {
public:
    BackupService(platform::db::Database& db, int codEmp) : db_(db), codEmp_(codEmp) {}
    using Texto = std::function<void(const std::string&)>;

    struct Feito {
        std::string bck, dts, banco;
        std::vector<std::string> xml;
    };
    // The backup into `pasta` (made when missing): `historico` gets the
    // history lines, `servico` each line of the server's output, `passo`
    // each deleted file. The data module's connection is closed for the
    // service run and opened again, also after a failure.
    Feito Backup(const std::string& pasta, bool comXml, const Texto& historico, const Texto& servico,
                 const std::function<void()>& passo = {});
    // TEMP_BACKUPS refilled from the ".dts" archives of the folder; false
    // when the folder does not exist or anything fails.
    bool BuscaBackups(const std::string& pasta);
    // The rows of TEMP_BACKUPS, newest first; with `ultimos10` only those
    // after today minus 10 days.
    std::vector<ArquivoListado> Lista(bool ultimos10);
    // Other programs attached to the database (a restore needs none).
    int OutrasConexoes();
    // Restores the archive over the database, through a fresh temporary
    // folder; with `recuperaXml` its XML files go to the company's log
    // folder (failures of single copies go to `historico` and the copy goes
    // on). Throws after reopening the connection.
    void Restaura(const std::string& arquivo, bool recuperaXml, const Texto& historico, const Texto& servico);

    // The database path as the server sees it and the services' settings.
    std::string CaminhoBanco() const;

private:
    void Reabre();
    platform::db::Database& db_;
    int codEmp_;
};

}  // namespace backoffice::admin
