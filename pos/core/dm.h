#pragma once
// TDM: the point of sale's data module. The station's context (the
// connection's transactions, the settings, the session and the lookups every
// window calls, core/contexto_janelas.h) plus what only the start-up runs:
// connecting, the schema and generator checks, the backup of closed accounts
// and the second connection. The settings are read from PafEcf.ini and
// dovuzazodav.ini. No windows here: messages go through Aviso/Pergunta,
// which the program sets to the message box and tests answer.
#include "pos/core/contexto_janelas.h"

#include <platform/db/database.h>
#include <platform/db/transaction.h>

#include <future>
#include <string>
#include <vector>

namespace pos {

// PafEcf.ini and dovuzazodav.ini of `pasta`: reads the station's settings
// and writes back the defaults the station must keep ([IMPRESSAO_FRX],
// CNPJ_CREDENCIADORA, the S/N flags, [REPONSAVEL_TECNICO], ATIVARCALCULO,
// DATA_VERFICA_PENDENTES). Non-numeric Caixa, Empresa or NUMZEROS throw.
Configuracao CarregaConfiguracao(const std::string& pasta, const TResponsavelTecnico& padraoResponsavel = {});

// The three configuration switches: PafEcf.ini [OUTROS] PARAMETROS ("SNN"),
// or in an older file the scrambled STRING with the key of the setting
// dovuzazodav.ini [ConfiguracaoLocal] CHAVE_PARAMETROS (then written plain).
// False when they are missing or inconsistent: the program must end with
// "Parametros de configuração inconsistentes!".
bool BuscaParametrosConf(const std::string& pasta, Configuracao& c);

// TipoTEF from CAIXA.ID_LOJA_TEF as stored: two or more characters (trimmed)
// other than "99" mean the SiTef client (4), otherwise the number itself;
// empty keeps `atual`.
int TipoTEFDe(const std::string& idLojaTef, int atual);

// The printer's clock against the station's: the same day and no more than
// 59 minutes apart either way.
bool RelogioECFAceito(platform::sys::TDateTime ecf, platform::sys::TDateTime micro);

// "Foi encontrado no sistema: 001 NFC-e Pendente!" / "Foram encontradas ...".
std::string TextoNFCePendentes(int quantidade);

// The height factor of a centred (not full-screen) form, in percent.
double FatorAlturaForm(int larguraTela, int alturaTela);

class TDM : public ContextoJanelas {
public:
    TDM();
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    // Opens the main connection; the account is the settings' database account.
    void Conecta(const platform::db::ConnectionSettings& settings);
    // The same, with the session's context written in `partida` (started
    // here, left to the caller to end): the start-up's checks follow in it.
    void Conecta(const platform::db::ConnectionSettings& settings, platform::db::Transaction& partida);
    // Starts opening the main connection on another thread, so the engine
    // loads while the program makes its windows. The next Conecta with the
    // same settings takes that connection, or throws what opening it threw;
    // with other settings it opens anew. Nothing else may use the connection
    // before that Conecta.
    void AbreEmSegundoPlano(const platform::db::ConnectionSettings& settings);
    // The second connection to the same database (the sale screen's fallback
    // for its kitchen-order update), opened on demand with the settings'
    // database account of the main connection, never a built-in one.
    platform::db::Database& UDataBase();

    // Raises GNT_COD_VENDA to MAX(COD_VEN) when it lags; never sets it back.
    // Given a transaction, in it (a generator's step is outside transactions,
    // so a read-only one will do), started when not active and left open.
    void AjustaGeradorVenda();
    void AjustaGeradorVenda(platform::db::Transaction& t);
    // Accounts closed two days ago or earlier move to the backup tables, in
    // one transaction (all or nothing). Throws on failure.
    void ExecutaBackupContaCliente();
    // The schema details the point of sale needs (they live in db/); the
    // names of the missing ones, empty when all are there.
    std::vector<std::string> VerificaEsquema();
    std::vector<std::string> VerificaEsquema(platform::db::Transaction& t);  // in `t`, as AjustaGeradorVenda
    // 0 column present (or no connection), 1 added, 2 adding failed. Names
    // are checked; the type must be a plain SQL type name.
    int CriarCampoSenaoExistir(const std::string& tabela, const std::string& campo, const std::string& tipo);
    // Hotel totals and the product flag of the start.
    void AtualizacoesDaPartida();

private:
    // The opening of Conecta: takes the one started by AbreEmSegundoPlano.
    void Abre(const platform::db::ConnectionSettings& settings);

    std::unique_ptr<platform::db::Database> udb_;
    // The opening started by AbreEmSegundoPlano, and its settings.
    std::future<void> abrindo_;
    platform::db::ConnectionSettings abrindoCom_;
};

TDM* DM();
void SetDM(TDM* dm);

}  // namespace pos
