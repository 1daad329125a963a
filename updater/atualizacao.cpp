/*
 * Runs the database update as one chain in which each stage starts only if the one before it
 * succeeded: backup, extraction and comparison of the two structures, the change script, and the
 * version rows. The settings read from the ini file give the connection strings and the account
 * that all stages share. Progress, logs and the script itself leave through optional listeners,
 * and erro_ collects failures for the final result. A stop request is heeded during the backup
 * stage alone; once the extraction begins the run goes on to its end or its first failure.
 */
#include "updater/atualizacao.h"
#include "updater/funcoes_referencia.h"

#include "updater/estrutura.h"

#include <common/conta_banco.h>
#include <platform/db/location.h>
#include <platform/db/query.h>
#include <platform/db/scriptrunner.h>
#include <platform/db/services.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format_settings.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <filesystem>

namespace updater {

namespace {

namespace fs = std::filesystem;
namespace db = platform::db;
namespace sys = platform::sys;

// These titles go to the progress listener as the step's name; there are five, matching the
// divisor in Total.
constexpr const char* kBackup = "1: Efetuando Backup";
constexpr const char* kExtracao = "2: Extraindo Bases";
constexpr const char* kComparacao = "3: Comparando Bases";
constexpr const char* kScript = "4: Atualizando base";
constexpr const char* kVersao = "5: Atualizando Versão";

// Thrown from the backup's output when the window asked the run to stop.
struct Parado {};

}  // namespace

// In these formats "nn" is the minutes, since "mm" is the month.
std::string HoraAtual() { return sys::FormatDateTime("hh:nn:ss", sys::Now()); }

ConfigAtualizacao ConfigAtualizacao::Le(const std::string& pasta) {
    ConfigAtualizacao c;
    // The delimiter is added first because DadosNovo and Backup append their names straight to
    // pasta.
    c.pasta = sys::IncludeTrailingPathDelimiter(pasta);
    const sys::TIniFile ini(sys::FindFileNoCase(c.pasta, "DovUzazodav.ini"));
    const auto local = common::LeLocalDoBanco(ini);
    c.servidor = local.host;
    c.porta = local.port;
    c.caminhoBanco = local.path;
    db::ConnectionSettings conta;
    common::AplicaContaDoBanco(ini, conta);
    c.usuario = conta.user;
    c.senha = conta.password;
    return c;
}

std::string ConfigAtualizacao::DadosVelhos() const {
    return db::DatabaseName({servidor, porta, caminhoBanco}, 3050);
}

std::string ConfigAtualizacao::DadosNovo() const { return pasta + "BaseNova/BANCO.GDB"; }

std::string ConfigAtualizacao::ConexaoNova() const {
    if (servidor.empty()) return DadosNovo();
    // The live database's own server when that one runs here (the demo station's, on a port of its own).
    return db::OnThisMachine({servidor, porta, caminhoBanco}) ? db::DatabaseName({servidor, porta, DadosNovo()}, 3050)
                                                              : "127.0.0.1/3050:" + DadosNovo();
}

void SeparaDataCompilacao(const std::string& valor, std::string& data, std::string& hora) {
    const auto branco = valor.find(' ');
    if (branco == std::string::npos) {
        data.clear();
        hora = platform::util::Trim(valor.substr(0, 9));
        return;
    }
    data = platform::util::Trim(valor.substr(0, branco));
    // "05-03-2024" and "05/03/2024" both become "05.03.2024", the one form AtualizaVersao parses.
    for (auto& c : data)
        if (c == '-' || c == '/') c = '.';
    // Nine characters from the blank on: for "05/03/2024 14:07:09" that is the blank plus
    // "14:07:09", and trimming drops the blank.
    hora = platform::util::Trim(valor.substr(branco, 9));
}

LinhaVersao LeArquivoVersao(const std::string& arquivo) {
    const sys::TIniFile ini(arquivo);
    LinhaVersao l;
    l.svn = ini.ReadString("Controle", "SVN");
    l.versao = ini.ReadString("Controle", "versao");
    l.release = ini.ReadString("Controle", "Release");
    SeparaDataCompilacao(ini.ReadString("Controle", "Data_Compilacao"), l.data, l.hora);
    return l;
}

ExecucaoAtualizacao::ExecucaoAtualizacao(ConfigAtualizacao config, OuvintesAtualizacao ouvintes)
    : config_(std::move(config)), ouvintes_(std::move(ouvintes)) {}

void ExecucaoAtualizacao::Progresso(const std::string& passo, const std::string& descricao) {
    if (ouvintes_.progresso) ouvintes_.progresso(passo, descricao);
}

void ExecucaoAtualizacao::Total(int passosFeitos) {
    // Integer percentage of the five steps: 2 done gives 40.
    if (ouvintes_.total) ouvintes_.total(passosFeitos * 100 / 5);
}

// Marks and reports but does not stop anything; the caller has to return after it.
void ExecucaoAtualizacao::Falha(const std::string& passo, const std::string& descricao) {
    erro_ = true;
    Progresso(passo, descricao);
}

// False means either failed or stopped; Erro() tells them apart, as a stop leaves it false. The
// flag is cleared at the start, so an earlier run's failure does not carry over.
bool ExecucaoAtualizacao::Executa(const std::function<bool()>& parar) {
    erro_ = false;
    Total(0);
    if (!Backup(parar)) return false;
    Total(1);
    if (!ExtrairBases()) return false;
    // Returns nothing: a failure here reaches the result only through erro_.
    AtualizaVersao();
    Total(5);
    return !erro_;
}

bool ExecucaoAtualizacao::Backup(const std::function<bool()>& parar) {
    const std::string pasta = config_.pasta + "BackupsAtualizacoes/";
    Progresso(kBackup, HoraAtual() + " -> Inicio...");
    try {
        fs::create_directories(pasta);
        // The name is the moment of the run, such as 05032024140709.bck. It is set before the
        // service starts, so ArquivoBackup() gives a path even when the backup fails.
        backup_ = pasta + sys::FormatDateTime("ddmmyyyyhhnnss", sys::Now()) + ".bck";
        db::ConnectionSettings s;
        // The services manager of the live database's server (its host and port), or the embedded engine's.
        s.database = config_.DadosVelhos();
        s.user = config_.usuario;
        s.password = config_.senha;
        db::Services(s).Backup(
            config_.caminhoBanco, backup_,
            [&](const std::string&) {
                // Throwing is how the callback leaves the running backup. Parado does not derive
                // from std::exception, so the handler for real errors does not take a stop for a
                // failure.
                if (parar && parar()) throw Parado{};
                Progresso(kBackup, HoraAtual() + " -> Aguarde...");
            },
            true);
    } catch (const Parado&) {
        return false;
    } catch (const std::exception& e) {
        // No backup, no change: the run ends here as a failure.
        Falha(kBackup, std::string("Erro ao efetuar Backup:") + e.what());
        return false;
    }
    // Catches a stop requested after the last line of output, while the live database is still
    // unchanged.
    if (parar && parar()) return false;
    std::error_code ec;
    // The final test of ec is needed because file_size reports an error as the largest value, not
    // as 0, which would otherwise pass for a full file.
    if (!fs::exists(backup_, ec) || fs::file_size(backup_, ec) == 0 || ec) {
        Falha(kBackup, "Erro ao efetuar Backup:" + backup_ + " vazio");
        return false;
    }
    Progresso(kBackup, HoraAtual() + " -> Fim...");
    return true;
}

bool ExecucaoAtualizacao::ExtrairBases() {
    // Opens either database with the same configured account; a failure is already reported when
    // it returns false, so callers just return.
    const auto conecta = [&](db::Database& base, const std::string& nome, const char* erro) {
        base.Settings().database = nome;
        base.Settings().user = config_.usuario;
        base.Settings().password = config_.senha;
        try {
            base.Open();
            return true;
        } catch (const std::exception& e) {
            Falha(kExtracao, std::string(erro) + e.what());
            return false;
        }
    };
    db::Database velha, nova;
    if (!conecta(velha, config_.DadosVelhos(), "Erro ao abrir Base Antiga:")) return false;
    if (!conecta(nova, config_.ConexaoNova(), "Erro ao abrir Base Atual:")) return false;

    const auto extrai = [&](db::Database& base, const char* qual, const char* lado,
                            const std::function<void(const std::string&)>& log, EstruturaBanco& e) {
        Progresso(kExtracao, HoraAtual() + " -> Base " + qual + " Inicio...");
        try {
            e = ExtraiEstrutura(base, [&](const std::string& s) {
                if (log) log(HoraAtual() + " -> " + s);
            });
        } catch (const std::exception& x) {
            // Sets the flag directly instead of calling Falha, because this message goes to the
            // error list and not to the progress line.
            erro_ = true;
            if (ouvintes_.erro) ouvintes_.erro(HoraAtual() + " " + lado + " -> " + x.what());
            return false;
        }
        Progresso(kExtracao, HoraAtual() + " -> Base " + qual + " Fim...");
        return true;
    };
    EstruturaBanco mestre, alvo;
    if (!extrai(nova, "Master", "Nova", ouvintes_.logNova, mestre)) return false;
    if (!extrai(velha, "Alvo", "Velha", ouvintes_.logVelha, alvo)) return false;
    Total(2);

    Progresso(kComparacao, HoraAtual() + " -> Inicio...");
    // The order of the arguments matters: the reference is the master and the live database the
    // target, and the resulting commands are run on the live one.
    const auto comandos = ComparaEstruturas(mestre, alvo);
    Progresso(kComparacao, HoraAtual() + " -> Fim...");
    Total(3);
    // Handed over before the first statement runs, so the listener holds the whole script even if
    // it fails midway.
    if (ouvintes_.script) ouvintes_.script(comandos);

    Progresso(kScript, "Iniciando...");
    if (ouvintes_.barra) ouvintes_.barra(0);
    for (size_t i = 0; i < comandos.size(); ++i) {
        try {
            // With "^" as the terminator, semicolons inside a trigger or procedure body do not end
            // the statement early. The terminator is set back after each command, since every
            // command runs as a script of its own.
            db::ScriptRunner(velha).Run("SET TERM ^ ;\n" + comandos[i] + "^\nSET TERM ; ^\n", "script");
        } catch (const std::exception& e) {
            // Stops at the first failing statement; the ones before stay applied.
            if (ouvintes_.erro) ouvintes_.erro(HoraAtual() + " Script -> " + e.what());
            Falha(kScript, "Finalizado com Erros...");
            if (ouvintes_.salvaArquivos) ouvintes_.salvaArquivos(sys::FormatDateTime("ddmmyyyy_hhnndd", sys::Now()));
            return false;
        }
        // The bar counts finished statements: with three commands it shows 33, 66 and 100.
        if (ouvintes_.barra) ouvintes_.barra(static_cast<int>((i + 1) * 100 / comandos.size()));
    }
    // An empty script is a whole one too.
    if (ouvintes_.barra) ouvintes_.barra(100);
    // The reference's access codes the live database lacks, so each can be granted there.
    try {
        CopiaFuncoesDaReferencia(nova, velha);
    } catch (const std::exception& e) {
        if (ouvintes_.erro) ouvintes_.erro(HoraAtual() + " Script -> FUNCOES: " + e.what());
        Falha(kScript, "Finalizado com Erros...");
        // The script's statements have been run by now, but returning false keeps Executa from
        // recording the version.
        return false;
    }
    Progresso(kScript, "Finalizado com Sucesso...");
    Total(4);
    return true;
}

void ExecucaoAtualizacao::AtualizaVersao() {
    Progresso(kVersao, "Iniciando...");
    db::Database base;
    base.Settings().database = config_.DadosVelhos();
    base.Settings().user = config_.usuario;
    base.Settings().password = config_.senha;
    for (const char* nome : {"versao.txt", "versaoCTE.txt"}) {
        const std::string arquivo = sys::FindFileNoCase(config_.pasta, nome);
        // A file that is absent is skipped without an error, so a folder with neither file records
        // no row.
        if (!fs::exists(arquivo)) continue;
        try {
            const LinhaVersao l = LeArquivoVersao(arquivo);
            // Opened at the first file found and kept for the second; with no file there is no
            // connection at all.
            if (!base.Connected()) base.Open();
            db::TransactionScope t(base.DefaultTransaction());
            db::Query q(base, base.DefaultTransaction());
            q.SetSQL("insert into versao (svn, num_versao, num_release, data_compilacao, hora_compilacao) "
                     "values (:SVN, :VERSAO, :RELEASE, :DATA, :HORA)");
            q.ParamByName("SVN").SetAsString(l.svn);
            q.ParamByName("VERSAO").SetAsString(l.versao);
            q.ParamByName("RELEASE").SetAsString(l.release);
            // The date as day.month.year; an empty date or time is no value.
            sys::FormatSettings fs;
            // Must match the dots that SeparaDataCompilacao writes: "05.03.2024" is read as 5
            // March.
            fs.DateSeparator = '.';
            fs.ShortDateFormat = "dd.mm.yyyy";
            if (l.data.empty())
                q.ParamByName("DATA").Clear();
            else
                q.ParamByName("DATA").SetAsDate(sys::StrToDate(l.data, fs));
            if (l.hora.empty())
                q.ParamByName("HORA").Clear();
            else
                q.ParamByName("HORA").SetAsTime(sys::StrToTime(l.hora, fs));
            q.ExecSQL();
            // Each file's row is committed by itself, so the row from versao.txt stays even if
            // versaoCTE.txt then fails.
            t.Commit();
        } catch (const std::exception& e) {
            Falha(kVersao, std::string("Erro: ") + e.what());
            // The first failure ends the loop: an error in versao.txt leaves versaoCTE.txt unread,
            // and "Finalizado." is not reported.
            return;
        }
    }
    Progresso(kVersao, "Finalizado.");
}

}  // namespace updater
