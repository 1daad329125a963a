#pragma once
// One update run without windows: back up the live database, extract both
// structures, compare them with the reference as master, run the change
// script on the live database and record the program version in VERSAO.
// Nothing is changed before the backup is proven (the service ended well
// and left a file that is not empty); the script stops at its first failing
// statement; VERSAO is written only after a script that ran whole.
#include <platform/db/database.h>

#include <functional>
#include <string>
#include <vector>

namespace updater {

struct ConfigAtualizacao {
    std::string pasta;                    // the program's folder, with "/"
    std::string servidor;                 // SERVIDOR ("" the embedded engine)
    int porta = 0;
    std::string caminhoBanco;             // the live database on that host
    std::string usuario, senha;           // the settings' database account
    // Reads dovuzazodav.ini of `pasta` (names not case-sensitive).
    static ConfigAtualizacao Le(const std::string& pasta);
    // SERVIDOR + "/3050:" + CaminhoBanco, or the bare path.
    std::string DadosVelhos() const;
    // The program folder joined with "BaseNova/BANCO.GDB".
    std::string DadosNovo() const;
    // How the reference opens: through this machine's server when the live
    // one is on a server (the live one's own when it runs here, else the one
    // on the default port), else in the embedded engine.
    std::string ConexaoNova() const;
};

// What the run tells the window; every call comes from the run's thread.
struct OuvintesAtualizacao {
    std::function<void(const std::string& passo, const std::string& descricao)> progresso;
    std::function<void(const std::string&)> logVelha, logNova;  // "hh:nn:ss -> text"
    std::function<void(const std::string&)> erro;               // a line for the error list
    std::function<void(const std::vector<std::string>&)> script;
    std::function<void(int)> barra;  // the script's statements run, 0-100
    std::function<void(int)> total;  // the run's steps done, 0-100
    // The two files of a failed script: "ErrosAtu<time>.txt", "ScriptAtu<time>.txt".
    std::function<void(const std::string& sufixo)> salvaArquivos;
};

// The VERSAO row of one version file.
struct LinhaVersao {
    std::string svn, versao, release, data, hora;
};
// [Controle] SVN, versao, Release, Data_Compilacao of a versao.txt-style file.
LinhaVersao LeArquivoVersao(const std::string& arquivo);
// "05/03/2024 14:07:09" -> "05.03.2024" and "14:07:09"; without a blank the
// date is empty and the time is the first 9 characters.
void SeparaDataCompilacao(const std::string& valor, std::string& data, std::string& hora);

class ExecucaoAtualizacao {
public:
    ExecucaoAtualizacao(ConfigAtualizacao config, OuvintesAtualizacao ouvintes);

    // The whole run; `parar` is the stop request. True when nothing failed.
    bool Executa(const std::function<bool()>& parar);
    bool Erro() const { return erro_; }
    // Where the backup went (empty before the run).
    const std::string& ArquivoBackup() const { return backup_; }

private:
    bool Backup(const std::function<bool()>& parar);
    bool ExtrairBases();
    void AtualizaVersao();
    void Progresso(const std::string& passo, const std::string& descricao);
    void Falha(const std::string& passo, const std::string& descricao);
    void Total(int passosFeitos);  // of the five

    ConfigAtualizacao config_;
    OuvintesAtualizacao ouvintes_;
    bool erro_ = false;
    std::string backup_;
};

// "hh:nn:ss" of now.
std::string HoraAtual();

}  // namespace updater
