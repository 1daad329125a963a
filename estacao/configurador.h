#pragma once
// The station configurator without its window (configurador_form.h): the
// printer catalogue dadosconfig.s3db, the cash-register row, the tax groups
// and printer indices, the payment indices, the INI files, the auxiliary file
// config_paf.mvpdv and the list of authenticated files MVPDvGen.txt, for the
// point of sale and the configuration tool. Errors are exceptions for the
// window that started the step; questions go through hooks.
#include <devices/ecf/component/ecf.h>
#include <platform/db/database.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace estacao {

inline constexpr const char* kTituloConfigurador = "MVPDV Configurador";
inline constexpr const char* kTituloConfiguradorPdv = "MVPdv Configurador";
// The auxiliary file whose presence marks the station as configured.
inline constexpr const char* kArquivoAuxiliar = "config_paf.mvpdv";

// ---- rules as plain functions ----

// Brand name to the printer component's model code ("NAO FISCAL" 1, ... any other 0).
int RetornaMarca(const std::string& marca);
// Deletes "." and ",".
std::string RetiraPonto(const std::string& texto);
// "CAIXA " + the number padded to 3 with "0".
std::string DescricaoCaixa(int caixa);
// Name and CST of a tax group created on demand ("I" ICMS, else ISS).
std::string NomeGrupoICMS(const std::string& tipo, const std::string& serv, double aliquota);
std::string CstGrupoICMS(const std::string& tipo);
// The fixed totalizer of a type and kind: INDICE_ECF and INDICE_R03.
struct TTotalizadorFixo {
    std::string Tipo, IndiceECF, IndiceR03;
};
// The 8 types in their order for the kind ("I" or "S").
std::vector<TTotalizadorFixo> TotalizadoresFixos(const std::string& serv);
// A printer rate's indices: "18T" and "01T1800".
std::string IndiceECFAliquota(double aliquota, char tipo);
std::string IndiceR03Aliquota(int sequencia, char tipo, double aliquota);
// Database name: server + ":" + the database's path on the server (PafEcf.ini
// [CONFIGURADOR] BANCO_SERVIDOR, default "C:\Mirvanel\DataBase\BANCO.GDB"),
// trimmed: the old text's trailing blank is not part of the name. The server
// "" is this machine's own engine (":" + path); a host inside the path wins.
std::string CaminhoBancoServidor(const std::string& servidor, const std::string& caminho);
// The server "." stands for: the station's own when its dovuzazodav.ini names
// one on this machine (the demo station's, "localhost/<port>"), else "" (the
// embedded engine, which cannot open a file a server holds).
std::string ServidorDestaMaquina(const std::string& pastaPrograma);
std::string CaminhoBancoPadrao(const std::string& pastaPrograma);

// ---- the printer catalogue (SQLite, read only) ----

struct TItemCatalogo {
    std::string Texto, Valor;
};

class TCatalogoImpressoras {
public:
    TCatalogoImpressoras() = default;
    ~TCatalogoImpressoras();
    TCatalogoImpressoras(const TCatalogoImpressoras&) = delete;
    TCatalogoImpressoras& operator=(const TCatalogoImpressoras&) = delete;
    // Opens the file read-only; raises when it is missing or no catalogue.
    void Abre(const std::string& arquivo);
    void Fecha();
    bool Aberto() const { return db_ != nullptr; }
    // impressoras by codigo: text marca, value codigo.
    std::vector<TItemCatalogo> Marcas();
    // impressoras_modelo of a brand: text and value modelo.
    std::vector<TItemCatalogo> Modelos(const std::string& codigoMarca);
    // Trimmed marca + modelo + versao of the cniee row of brand, model and
    // software-basic version texts; "" when none.
    std::string CodigoNacional(const std::string& marca, const std::string& modelo, const std::string& versaoSB);

private:
    std::vector<std::vector<std::string>> Consulta(const std::string& sql, const std::vector<std::string>& params);
    sqlite3* db_ = nullptr;
};

// A catalogue holding only the non-fiscal printer ("NAO FISCAL", model
// "GENERICA"), written when `arquivo` does not exist (a new station's).
void GravaCatalogoPadrao(const std::string& arquivo);

// ---- settings of the station ----

// The software-house identification of the auxiliary file and of MVPDvGen.txt
// (PafEcf.ini [SOFTWARE_HOUSE]), the development-language text and the site
// the DANFCe's footer shows.
struct TSoftwareHouse {
    std::string Laudo, RazaoSocial, CNPJ, IE, IM, Cep, Cidade, Contato, Email, Endereco, Telefone, Uf, Site;
    std::string Linguagem = "C++";
};
TSoftwareHouse LeSoftwareHouse(const std::string& pastaPrograma);

// The administrator passwords: PafEcf.ini [CONFIGURADOR] SENHA_ADMIN1 and
// SENHA_ADMIN2, salted hashes. True when `digitada` matches one.
bool ConfereSenhaAdmin(const std::string& pastaPrograma, const std::string& digitada);
// Stores the salted hash of `senha` as administrator password 1 or 2.
void GravaSenhaAdmin(const std::string& pastaPrograma, int numero, const std::string& senha);

// The database account: dovuzazodav.ini [ConfiguracaoLocal] USUARIO_BANCO
// (default SYSDBA) and MV_DB_PASSWORD or SENHA_BANCO, as the program connects.
platform::db::ConnectionSettings ContaBanco(const std::string& pastaPrograma);

// The program versions recorded in the PAF-ECF files, for the tool's choice:
// the programs' own from versao.txt of the folder ([Controle] versao and
// Release, "7.12" as "7.12.0.0") first, then the earlier 7.11.0.0 and 7.10.0.0.
std::vector<std::string> VersoesPAF(const std::string& pastaPrograma);

// ---- the configuration ----

// "Configurar Caixa" refused: the register's NFC-e series is another register's.
struct TSerieEmUso : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct TEmpresaConfig {
    int Codigo = 0;
    std::string Razao;
};

// Step 5's choices (page "Adicionais").
struct TOpcoesAdicionais {
    bool DavA4 = false, CupomMania = false, MinasLegal = false, Restaurante = false, TrocoCartao = false,
         ParaibaLegal = false, NotaConcomitante = false, Truncar = false;
    bool GravaTruncar = true;  // false: TRUNCAR_CAI keeps its value
    int CasasPreco = 0, CasasQuantidade = 0;  // radio index: 0 "2 Casas", 1 "3 Casas"
    int Tef = 0;                              // 0 "Sem TEF", 1 "VeS Pague", 2 "NTK"
    std::string IpTef;
    std::string Versao = "7.11.0.0";
};

// Where the point of sale's configurator and the configuration tool differ:
// the station's local PAF database, the offline flag, the question's text.
struct TPerfilEstacao {
    std::string CaminhoBancoCaixa = "C:\\MVNFCe\\DATABASE\\PAFECF.GDB";  // CAIXA.CAMINHO_BANCO after the PC name
    std::string CaminhoBancoPAF = "C:\\MVNFCe\\database\\pafecf.gdb";
    std::string Offline = "1";
    std::string CaixaExiste = "Caixa já existe deseja prosseguir?";
    bool LimpaCertificado = true;  // PARAMETROS.CAMINHO_CERTIFICADO emptied
};

// INDICE_FORMA_PAGAMENTO rows of a register from the printer's payment forms
// (loaded here): the first form whose description holds the printer's, the
// printer's index and its description cut to 20; in the default transaction
// of `db`, the caller's unit of work.
void GravaIndicesFormas(platform::db::Database& db, devices::ecf::TOrviECF& impressora, int caixa, int empresa);

class TConfiguradorEstacao {
public:
    explicit TConfiguradorEstacao(std::string pastaPrograma);
    ~TConfiguradorEstacao();

    const std::string& Pasta() const { return pasta_; }
    TPerfilEstacao Perfil;
    TCatalogoImpressoras Catalogo;
    devices::ecf::TOrviECF ECF;

    // The PAF identity a missing PafEcf.ini key leaves: the point of sale's
    // own (requirements "1.12", main file "MVPDV.exe"); the configuration
    // tool sets its own ("2.01", "MVVelkasto.exe").
    std::string VersaoERPadrao = "1.12";
    std::string PrincipalExePadrao = "MVPDV.exe";
    // "Caixa já existe deseja prosseguir?": true goes on.
    std::function<bool(const std::string& texto)> Pergunta;
    // The NFC-e data of the company and register, edited once the register's
    // row is saved (TfrmConfigNFCe.ConfigurarNFCe); not set: skipped.
    std::function<void(platform::db::Database&, int codEmp, int codCai)> ConfiguraNFCe;
    // The printer driver's questions (the non-fiscal printer's legal warning).
    devices::ecf::TOrviECFMensagens* Mensagens = nullptr;
    // Progress texts ("Lendo Aliquotas...").
    std::function<void(const std::string&)> Progresso;

    // Step 1: the catalogue beside the program.
    void AbreCatalogo();
    // Step 2: connects to the server's database; the companies.
    std::vector<TEmpresaConfig> Conecta(const std::string& servidor);
    bool Conectado() const;
    void Desconecta();
    platform::db::Database& Banco() { return *server_; }
    // "Limpar a Base de Dados": backs the database up to `arquivoBackup`
    // (a path on the server), then deletes in one unit of work the company's
    // printer indices, the tax groups the configurator made that nothing
    // else uses, and the script marks of the company's registers.
    void LimpaBase(int codEmp, const std::string& arquivoBackup);
    // Step 3: the CAIXA row (asks before changing an existing one), the
    // NFC-e data, the INIs. False when the user did not go on. A new register
    // gets an NFC-e series no other register of the company issues in (its
    // number when free); TSerieEmUso, and nothing written, when an existing
    // register's series is another register's.
    bool GravaCaixa(int codEmp, int codCai);
    // Step 4: the non-fiscal printer on ArquivoECF.txt, its rates and payment
    // forms into the database and its identification into CAIXA. False when
    // the printer did not become active. The receipt printer stands in for the
    // shop's own: it carries the company's identity, and the register's rates
    // and payment forms are programmed on it first, so a change of printer
    // keeps what the register sells with.
    bool ConfiguraImpressora(const std::string& marca, const std::string& modelo);
    // Steps R on the printer already active: rates, payment forms, its data
    // into CAIXA. `numeroOrdem` not empty replaces the printer's own.
    // ECFModelo and ECFPorta are what Conclui writes to PafEcf.ini [ECF].
    void LeImpressora(const std::string& marca, const std::string& modelo, const std::string& numeroOrdem = "");
    // The tool's "Limpar a Base de Dados": GRUPO_ICMS, SCRIPTS_CAIXAS and
    // SCRIPTS_REPLICA_CAIXA emptied in one unit of work; refused (raises)
    // while a product uses a tax group.
    void LimpaGruposEScripts();
    // Step 5: CAIXA's options, the auxiliary file, PafEcf.ini [ECF] and
    // [OUTROS], MVPDvGen.txt. Returns the list's full name.
    std::string Conclui(const TOpcoesAdicionais& o);
    // "Corrigir GT": the printer of PafEcf.ini [ECF] read and authorised
    // alone in the auxiliary file. Raises with the message to show.
    void CorrigeGT(const std::string& versao);

    void GravaInis(const std::string& servidor, int empresa, int caixa);
    // The database name for the server typed ("." this machine's database).
    std::string NomeDoBanco(const std::string& servidor) const;
    int BuscaGrupoICMS(const std::string& tipo, const std::string& serv, double aliquota);
    void GravaAliquotas();
    void GravaFormaPagamento();
    void GravaDadosCaixa();

    // Filled as the steps go.
    int CodigoCaixa = 0, CodigoEmpresa = 0;
    // An existing register's options as GravaCaixa found them (none for a new
    // one): the options page starts from them, and Conclui writes only those
    // the user changed, so a change of one setting keeps the others.
    std::optional<TOpcoesAdicionais> OpcoesDoCaixa;
    std::string Servidor, PCNomeRede;
    int ECFModelo = 0;
    std::string ECFPorta, ECFVelocidade;
    double ECFGT = 0;
    std::string ECFNumSerie, ECFCro, ECFNumeroOrdem, ECFMemoriaAdicional, ECFTipoECF, ECFMarcaECF, ECFModeloStr,
        ECFVesaoSB, ECFInscEstadual, ECFCNPJ, ECFDataSB, ECFHoraSB;

private:
    void IdentificaEmpresaNaImpressora();
    void ProgramaTabelasDoCaixa();
    void GravaIndiceCaixa(int codEmp, int codCai, int codGrp, const std::string& indiceECF, const std::string& indiceR03);
    std::string pasta_;
    std::unique_ptr<platform::db::Database> server_;
};

// Windows computer name (here the host name); "" with the message raised.
std::string RetNmComp();

}  // namespace estacao
