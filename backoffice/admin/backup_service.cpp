/*
 * Turns the database into archives in a folder, lists them, and puts one back. Backup has the
 * server write a .bck, packs it with the leftovers of earlier runs into a .dts, then replaces the
 * loose files with a zip of the .bck and, if asked, zips of the XML folders. BuscaBackups records
 * the .dts files in TEMP_BACKUPS by the date and time in their names, and has to run before Lista,
 * which reads that table. Restaura unpacks a .dts and hands its .bck to the server. Both close the
 * shared connection for the server's run and reopen it through Reabre, on failure too.
 */
#include "backoffice/admin/backup_service.h"

#include "backoffice/admin/arquivo_zip.h"
#include "backoffice/base/leituras.h"

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/services.h>
#include <platform/db/transaction.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string_view>
#include <thread>

namespace backoffice::admin {

namespace fs = std::filesystem;
using platform::sys::TDateTime;

// "BackupBXSystem_05032024_1430.dts" has its underscores at 14 and 23 and its dot at 28, which
// gives "05032024" and "1430", parsed as 05/03/2024 and 14:30:00. Only the lengths are checked
// here; the two Try functions turn down text that is no date or time. A further underscore in the
// prefix would shift both fields.
bool DataHoraDoArquivo(const std::string& nome, TDateTime& data, TDateTime& hora) {
    const auto u1 = nome.find('_');
    // npos is carried along so that one test at the end covers all three searches. Without this,
    // npos + 1 would wrap to 0 and the next search would start again at the beginning of the name.
    const auto u2 = u1 == std::string::npos ? u1 : nome.find('_', u1 + 1);
    const auto ponto = u2 == std::string::npos ? u2 : nome.find('.', u2 + 1);
    if (ponto == std::string::npos) return false;
    const std::string d = nome.substr(u1 + 1, u2 - u1 - 1), h = nome.substr(u2 + 1, ponto - u2 - 1);
    if (d.size() != 8 || h.size() != 4) return false;
    return platform::sys::TryStrToDate(d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4), data) &&
           platform::sys::TryStrToTime(h.substr(0, 2) + ":" + h.substr(2) + ":00", hora);
}

// Matching is case-sensitive and finds a phrase anywhere in the line. The result points into a
// static table, so the caller may keep it but does not own it; null means the line gives no
// progress.
const PassoServico* PassoDaLinha(const std::string& linha) {
    struct Regra {
        std::vector<const char*> frases;
        PassoServico passo;
    };
    // Built on the first call and kept until the program ends. A rule that leaves out the second
    // value keeps uma at true, so only the domains and the indexes are reported again at each
    // matching line.
    static const std::vector<Regra> regras = {
        {{"writing domains", "started transaction"}, {{"Domínios..."}, false}},
        {{"writing shadow files", "restoring domain"}, {{"Arquivos Ocultos..."}}},
        {{"writing tables", "restoring table"}, {{"Tabelas..."}}},
        {{"writing functions", "restoring function"}, {{"Funções..."}}},
        {{"writing types", "restoring type"}, {{"Tipos..."}}},
        {{"writing filters", "restoring filter"}, {{"Filtros..."}}},
        {{"writing id generators", "restoring generator"}, {{"Geradores..."}}},
        {{"writing stored procedures", "restoring stored procedure"}, {{"Procedimentos..."}}},
        {{"writing exceptions", "restoring exception"}, {{"Exceções..."}}},
        {{"writing Character Sets", "restoring Character"}, {{"Tipo de Caracteres..."}}},
        {{"writing Collations", "restoring data for table"}, {{"Collations...", "Registros..."}}},
        {{"writing triggers", "restoring trigger"}, {{"Gatilhos..."}}},
        {{"writing trigger messages", "restoring trigger message"}, {{"Mensagens..."}}},
        {{"writing table constraints", "restoring table constraints"}, {{"Chaves..."}}},
        {{"restoring privilege"}, {{"Privilégios..."}}},
        {{"writing referential constraints", "restoring referential"}, {{"Referências..."}}},
        {{"writing check constraints", "restoring check constraint"}, {{"Verificações..."}}},
        {{"creating indexes"}, {{"Índices..."}, false}},
        {{"writing SQL roles", "restoring SQL role"}, {{"Páginas..."}}},
    };
    // The longer phrases first, so "restoring trigger message" is not taken as "restoring trigger".
    const Regra* achada = nullptr;
    std::size_t maior = 0;
    // All phrases are tried and the longest match wins, whatever the order of the rules. A line
    // with "restoring table constraints" also contains "restoring table", but 27 characters beat
    // 15 and it gives "Chaves...". With equal lengths the earlier rule stays.
    for (const auto& r : regras)
        for (const char* f : r.frases)
            if (linha.find(f) != std::string::npos && std::string(f).size() > maior) {
                achada = &r;
                maior = std::string(f).size();
            }
    return achada ? &achada->passo : nullptr;
}

namespace {

// The files an earlier backup left in the folder, packed into the next one.
const std::regex kDoBackup(R"((BXSystem_\d{8}_\d{4}\.bck)|(BKPBANCO_\d{8}_\d{4}\.zip)|(BKPXML_.+_\d{8}_\d{4}\.zip))");

// 14:30 on 5 March 2024 gives "05032024_1430", the form DataHoraDoArquivo reads back. Backup calls
// this anew for each file, so the names of one run can differ by some minutes; use the paths in
// Feito rather than rebuilding them.
std::string Agora() { return platform::sys::FormatDateTime("ddmmyyyy_hhnn", platform::sys::Now()); }

// Commits whatever was pending in the default transaction and starts another, so that the queries
// after it see the current state of the database.
void Reinicia(platform::db::Transaction& t) {
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
}

}  // namespace

std::string BackupService::CaminhoBanco() const {
    return platform::db::ParseDatabaseName(db_.Settings().database).path;
}

// Does nothing while the connection is open, so the catch blocks can call it without knowing how
// far the work got.
void BackupService::Reabre() {
    if (!db_.Connected()) db_.Open();
}

BackupService::Feito BackupService::Backup(const std::string& pastaDigitada, bool comXml, const Texto& historico,
                                           const Texto& servico, const std::function<void()>& passo) {
    const std::string pasta = platform::sys::IncludeTrailingPathDelimiter(pastaDigitada);
    Feito f;
    auto& db = db_;
    auto& t = db_.DefaultTransaction();
    // Pending work is committed before the connection closes, so it is part of the dump. It stays
    // committed even if the backup fails later.
    if (t.InTransaction()) t.Commit();
    db.Close();
    try {
        historico("--> INICIO DO BACKUP");
        historico("--> BACKUP BASE DE DADOS");
        f.bck = pasta + "BXSystem_" + Agora() + ".bck";
        platform::db::Services(db.Settings()).Backup(CaminhoBanco(), f.bck, servico, true);
        historico("--> BASE OK");
        // Only the server's run needs the connection closed; the packing that follows works on
        // files with it open again.
        Reabre();

        historico("--> Compactando...");
        // The whole name has to match kDoBackup. That takes in the .bck just written and the
        // BKPBANCO and BKPXML zips of the previous run, but not the .dts archives, so these are
        // neither packed into each other nor deleted below.
        std::vector<std::string> nossos;
        for (const auto& e : fs::directory_iterator(pasta))
            if (e.is_regular_file() && std::regex_match(e.path().filename().string(), kDoBackup))
                nossos.push_back(e.path().string());
        std::sort(nossos.begin(), nossos.end());
        f.dts = pasta + "BackupBXSystem_" + Agora() + ".dts";
        {
            ArquivoZip dts(f.dts);
            for (const auto& a : nossos) dts.Adiciona(a, platform::sys::ExtractFileName(a));
            dts.Fecha();
        }
        // Throws on a bad archive and so leaves through the catch before the deletion loop: the
        // sources are still in the folder then.
        VerificaZip(f.dts);
        historico("--> Compactado para " + f.dts);

        // The new .bck stays until the database's own zip holds it.
        historico("--> Deletando arquivos");
        for (const auto& a : nossos) {
            // All these files lie in the same folder, so comparing the names is enough to spare
            // the new .bck.
            if (fs::path(a).filename() == fs::path(f.bck).filename()) continue;
            std::error_code ec;
            // A file that cannot be deleted does not stop the backup, and passo is called for it
            // all the same. Its name still matches kDoBackup, so the next run packs it and tries
            // again.
            fs::remove(a, ec);
            if (passo) passo();
        }
        historico("--> Arquivos Deletados");

        // The database as the service wrote it, beside the archive (never the live file).
        historico("--> Compactando arquivo do banco");
        // This zip stays loose beside the .dts until the next backup, which finds it through
        // kDoBackup, packs it and removes it.
        f.banco = pasta + "BKPBANCO_" + Agora() + ".zip";
        {
            ArquivoZip banco(f.banco);
            banco.Adiciona(f.bck, platform::sys::ExtractFileName(f.bck));
            banco.Fecha();
        }
        VerificaZip(f.banco);
        {
            std::error_code ec;
            // From here on f.bck names a file that is normally gone; the dump is now inside f.dts
            // and f.banco.
            fs::remove(f.bck, ec);
            if (passo) passo();
        }
        historico("--> FIM DO BACKUP DA BASE DE DADOS");

        if (comXml) {
            historico("--> INICIO BACKUP DO XML");
            historico("Compactando XML...");
            const std::string xmls = platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "XMLs");
            std::vector<fs::path> subpastas;
            // With the error code, a missing XMLs folder gives an empty loop instead of an
            // exception, and the backup ends with no XML zips.
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(xmls, ec))
                if (e.is_directory()) subpastas.push_back(e.path());
            std::sort(subpastas.begin(), subpastas.end());
            for (const auto& n : subpastas) {
                historico("Compactando a pasta " + n.string());
                // A subfolder "2024" becomes "BKPXML_2024_05032024_1430.zip". The prefix and the
                // stamp must keep matching kDoBackup, or later runs would leave these zips behind.
                const std::string destino = pasta + "BKPXML_" + n.filename().string() + "_" + Agora() + ".zip";
                CompactaPasta(n.string(), destino);
                VerificaZip(destino);
                f.xml.push_back(destino);
            }
            historico("--> FIM DO BACKUP");
        }
    } catch (...) {
        // Also reached when one of the callbacks throws. The connection has to be back before the
        // caller handles the error, since the rest of the program shares it.
        Reabre();
        throw;
    }
    return f;
}

bool BackupService::BuscaBackups(const std::string& pastaDigitada) {
    const std::string pasta = platform::sys::IncludeTrailingPathDelimiter(pastaDigitada);
    // The empty test uses the text as typed, because pasta has already been through the delimiter
    // call. Leaving here does not touch TEMP_BACKUPS, which keeps its earlier rows.
    if (pastaDigitada.empty() || !platform::sys::DirectoryExists(pasta)) return false;
    auto& t = db_.DefaultTransaction();
    try {
        Reinicia(t);
        platform::db::Query q(db_, t);
        q.SetSQL("delete from TEMP_BACKUPS");
        q.ExecSQL();
        // The numbering restarts with each refill, so a COD taken from an earlier list may belong
        // to another archive afterwards.
        q.SetSQL("ALTER SEQUENCE GEN_TEMP_BACKUPS_ID RESTART WITH 0");
        q.ExecSQL();
        t.Commit();
        std::vector<std::string> nomes;
        for (const auto& e : fs::directory_iterator(pasta))
            if (e.is_regular_file() && platform::util::UpperCase(e.path().extension().string()) == ".DTS")
                nomes.push_back(e.path().filename().string());
        // Gives a fixed insertion order, since a directory is read in no particular one. It is not
        // the order of the dates: "01042024" sorts before "05032024". Lista takes care of that.
        std::sort(nomes.begin(), nomes.end());
        for (const auto& nome : nomes) {
            TDateTime data = 0, hora = 0;
            // A single .dts whose name carries no valid date and time ends the search with false.
            // The rows inserted before it stay, as each has its own commit, but the form shows the
            // error row instead of reading them.
            if (!DataHoraDoArquivo(nome, data, hora)) return false;
            platform::db::TransactionScope escopo(t);
            platform::db::Query ins(db_, t);
            ins.SetSQL("insert into TEMP_BACKUPS( ARQ, DATA, HORA ) VALUES( :ARQ, :DATA, :HORA )");
            ins.ParamByName("ARQ").SetAsString(pasta + nome);
            ins.ParamByName("DATA").SetAsDate(data);
            ins.ParamByName("HORA").SetAsTime(hora);
            ins.ExecSQL();
            escopo.Commit();
        }
        return true;
    } catch (const std::exception&) {
        if (t.InTransaction()) t.Rollback();
        return false;
    }
}

std::vector<ArquivoListado> BackupService::Lista(bool ultimos10) {
    auto& t = db_.DefaultTransaction();
    Reinicia(t);
    platform::db::TransactionScope escopo(t);
    platform::db::Query q(db_, t);
    if (ultimos10) {
        q.SetSQL("Select * from TEMP_BACKUPS where DATA>:DATA order by DATA DESC, HORA DESC");
        // The bound itself is left out: on 15/03/2024 it is 05/03/2024, so the list starts at
        // 06/03 and covers ten days counting today.
        q.ParamByName("DATA").SetAsDate(platform::sys::Date() - 10);
    } else {
        q.SetSQL("Select * from TEMP_BACKUPS order by DATA DESC, HORA DESC");
    }
    q.Open();
    std::vector<ArquivoListado> v;
    // DATA goes out as the database's text, and ListaTree cuts day, month and year from it at
    // fixed positions.
    for (; !q.Eof(); q.Next())
        v.push_back({q.FieldByName("COD").AsInteger(), q.FieldByName("ARQ").AsString(), q.FieldByName("DATA").AsString(),
                     q.FieldByName("HORA").AsString()});
    q.Close();
    escopo.Commit();
    return v;
}

int BackupService::OutrasConexoes() {
    auto& t = db_.DefaultTransaction();
    // Firebird fixes what the MON$ tables show at their first reading in a transaction. Without a
    // new one, a repeated call could return the old count after the other programs had closed.
    Reinicia(t);
    platform::db::TransactionScope escopo(t);
    platform::db::Query q(db_, t);
    // Leaves out this connection and the engine's own attachments, so 0 means that only this
    // program is connected.
    q.SetSQL("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0");
    q.Open();
    const int n = q.Fields(0).AsInteger();
    q.Close();
    escopo.Commit();
    return n;
}

void BackupService::Restaura(const std::string& arquivo, bool recuperaXml, const Texto& historico, const Texto& servico) {
    platform::sys::TempFolder temp("mvrestore");
    const std::string pasta = temp.Path();
    try {
        // The whole archive is read back before a file is extracted, so a damaged one stops here
        // with the database still open and unchanged.
        VerificaZip(arquivo);
        ExtraiZip(arquivo, pasta);
        if (recuperaXml) {
            historico("-> RESTAURANDO XMLs");
            // The folder comes from the company's row in PARAMETROS, so it has to be read before
            // the connection is closed further down.
            const std::string destino = platform::sys::IncludeTrailingPathDelimiter(platform::sys::MapWindowsPath(
                platform::util::Trim(ValorDaTabela(db_, "CAMINHO_LOG_DANFE", "PARAMETROS", "COD_EMP", codEmp_).AsString())));
            for (const auto& e : fs::directory_iterator(pasta)) {
                if (!e.is_regular_file() || platform::util::UpperCase(e.path().extension().string()) != ".XML") continue;
                // ec ends up with the result of copy_file. If the folder could not be created, the
                // copy fails too and that is the error reported.
                std::error_code ec;
                fs::create_directories(destino, ec);
                fs::copy_file(e.path(), destino + e.path().filename().string(), fs::copy_options::overwrite_existing, ec);
                if (ec) historico("Erro ao copiar " + e.path().string() + " para " + destino + e.path().filename().string());
            }
        }
        std::string bck;
        std::vector<std::string> nomes;
        for (const auto& e : fs::directory_iterator(pasta))
            if (e.is_regular_file() && platform::util::UpperCase(e.path().extension().string()) == ".BCK")
                nomes.push_back(e.path().string());
        std::sort(nomes.begin(), nomes.end());
        // Checked before the database is closed, so an archive without a .bck leaves the current
        // data as it is. XML files copied above stay copied.
        if (nomes.empty()) throw platform::sys::Exception("O arquivo " + arquivo + " não contém o backup do banco (.bck)");
        bck = nomes.front();

        auto& t = db_.DefaultTransaction();
        // This program's own connection would stand in the way of the restore, so its transaction
        // is ended and the connection closed first.
        if (t.InTransaction()) t.Commit();
        db_.Close();
        historico("-> RESTAURANDO BASE DE DADOS");
        historico("");
        // The engine may still be letting go of the database just closed: a
        // restore that finds it shut down is tried again a moment later (the
        // backup replaces whatever a failed try left).
        for (int tentativa = 1;; ++tentativa) {
            try {
                platform::db::Services(db_.Settings()).Restore(bck, CaminhoBanco(), true, servico);
                break;
            } catch (const std::exception& e) {
                // Only an error whose text contains "shutdown" is tried again, at most five tries
                // with four waits of half a second, two seconds in all. The fifth failure, or any
                // other error, goes to the outer catch at once.
                if (tentativa >= 5 || std::string_view(e.what()).find("shutdown") == std::string_view::npos) throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        }
    } catch (...) {
        Reabre();
        throw;
    }
    // Stands outside the try, so an error on opening the restored database goes straight to the
    // caller without a second attempt.
    Reabre();
}

}  // namespace backoffice::admin
