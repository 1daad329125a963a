#pragma once
// What the windows of the point of sale, and the services they call, use of
// the station: the database and its transactions, the session, the settings,
// the program folder, the notice and question callbacks and the station's
// lookups. Windowless. The data module (TDM, core/dm.h) is one and adds what
// only it does: connecting, the start-up's checks and the second
// connection; the start-up hands it to the windows as this.
#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pos {

using platform::sys::Currency;

struct TResponsavelTecnico {
    bool Ativar = true;
    std::string CNPJ, NomeContato, Email, Telefone;
};

struct TFormaPagamento {
    std::string Descricao;
    bool USA_TEF = false;
};

// The station's settings of PafEcf.ini and dovuzazodav.ini, read at start-up.
struct Configuracao {
    bool VendaEspelho = false, MostraTelaFechamento = false;
    bool ColocaZeros = false;
    int NumZeros = 0;
    bool PQSempre = false, InformarDadosPOS = false, TeclasSemQuantidade = false;
    // [VENDAS] SELCLI: the consumer of the coupon is asked as each sale opens.
    bool SelecionaCliente = false;
    std::string CnpjCredenciadora;
    int CodCaixa = 0, CodEmp = 0;
    std::string PastaArqVendas;
    bool IgnorarTags = false;
    std::string FRXsImpressora;
    bool FRXsVisualiza = false, FRXsSetup = false;
    double FRXMargem = 0;
    int FRXTamanhoColuna = 40, FRXMargemColuna = 0;
    std::string DataVerificaPendentes;
    bool AtivarCalculo = false;
    // Folder of the PAF-ECF files, MAPARESUMO.INI and TOTS.INI (a Windows path, mapped).
    std::string PastaPAF = "C:\\PAF_ECF\\";
    // The virtual printer in training mode (its blocked day may be moved).
    bool Treinamento = false;
    bool ParametroConf1 = false, ParametroConf2 = false, ParametroConf3 = false;
    TResponsavelTecnico ResponsavelTecnico;
    // Skin pictures: the program folder's Skin/fundo.jpg and the others.
    std::string FundoCaixa, Fundotroco, FundoFechaVenda, FundoMenTef, FundoEntradaTef, FundoMenuTef, FundoBalanca,
        LogoRestaurante;
};

// The globals of the original unit: station, company, user, printer.
struct Sessao {
    int CodUsu = 0;
    std::string NomeUsu;
    int CodEmp = 0, CodCaixa = 0;
    std::string CnpjEmp, CnpjEmpNum, UFEmp, RazaoEmp;
    int ModeloECF = 99;  // 1 fiscal printer in use, 99 none
    bool SemECF = true;
    bool AgruparItens = false;
    std::string REST_TIPO;
    // CAIXA settings of the main form.
    int TamanhoDescCupom = 0, IndiceGaveta = 0;
    bool TruncarCaixa = false, EcfMFD = false, TefCaixa = false;
    int TipoTEF = 0;
    std::string IPServidorTEF, IdLojaTEF, IdTerminalTEF;
    int IndiceBalanca = 7, PortaBalanca = 0, BaudBalanca = 0;
};

inline constexpr const char* kDefaultCnpjCredenciadora = "20370190000146";
inline constexpr const char* kMsgFuncaoNaoSuportada = "Função não Suportada pelo Modelo de ECF utilizado";

// An SQL name given by the program: letters, digits, "_" and "$", not
// starting with a digit. Anything else throws platform::db::DbError.
const std::string& NomeSQL(const std::string& nome);

class ContextoJanelas {
public:
    ContextoJanelas(const ContextoJanelas&) = delete;
    ContextoJanelas& operator=(const ContextoJanelas&) = delete;

    bool Conectado() const;
    // The connection ended under the program (the server, another program or the
    // network ended it): every later statement fails alike. True when `e` says so
    // (platform::db::DbError::ConnectionLost), and from then on for the program's windows.
    bool ConexaoEncerrada(const std::exception& e);
    bool ConexaoEncerrada() const { return conexaoEncerrada_; }
    // What every window does when `e` says the connection ended: the first time the
    // operator is told (e's message) and AoPerderConexao ends the program; later
    // ones pass in silence. False, doing nothing, for any other error.
    bool SemConexao(const std::exception& e);
    std::function<void()> AoPerderConexao;
    platform::db::Database& IBDatabaseServer() { return *db_; }
    platform::db::Transaction& IBTransaction() { return db_->DefaultTransaction(); }
    platform::db::Transaction& IBTRServer() { return *server_; }
    // Read-only, read committed: lookups that write nothing, so ending them
    // costs no forced write (a read-write unit of work that only read waits
    // for one at its commit). Never holds the sale's own uncommitted rows.
    platform::db::Transaction& IBTRLeitura() { return *leitura_; }
    // Lookups of every sale, prepared once on the read-only transaction (IBTRLeitura).
    platform::db::Query& Leitura(const std::string& sql);

    // Runs / opens the query; on failure the message, the LOGS row (MODULO
    // "MVNFCE", TABELA the first 45 characters of `nome`, OBS the first 400
    // of the SQL as one line), then the error is raised again.
    void EXECUTA_QUERY(platform::db::Query& q, const std::string& nome);
    void ABRE_QUERY(platform::db::Query& q, const std::string& nome);
    // An action row in LOGS; failures are rolled back and kept quiet.
    void gravaLOG(const std::string& tabela, const std::string& acao, const std::string& obs);
    // One line "date time: text" appended to logPDV.txt of the program folder.
    void TextoLog(const std::string& texto);

    std::string RetornaStringTabela(const std::string& campo, const std::string& tabela, const std::string& chave,
                                    int valor, bool server = false);
    // The same read in `t` as it stands (started when not active); `server`
    // names it in the failure's LOGS row as the one above does.
    std::string RetornaStringTabela(platform::db::Transaction& t, const std::string& campo, const std::string& tabela,
                                    const std::string& chave, int valor, bool server = false);
    int RetornaIntegerTabela(const std::string& campo, const std::string& tabela, const std::string& chave, int valor);
    // The same as RetornaStringTabela with two integer keys, in IBTransaction.
    std::string RetornaStringTabela2(const std::string& campo, const std::string& tabela, const std::string& chave1,
                                     int valor1, const std::string& chave2, int valor2);
    // A column of this register's CAIXA row: registers are numbered per company.
    std::string CampoDoCaixa(const std::string& campo);
    // The quantity decimals the DAV and PED windows show: 2 when the register's
    // CASAS_DECIMAIS is 2, else (a failed read too) 3.
    int CasasDaQuantidade();
    static std::string RetiraPonto(std::string_view texto);

    // USER_SESSION context of the connection; given a transaction, written in
    // it (started when not active, left open: the context is the connection's).
    void GravarDadosSessaoUsuario();
    void GravarDadosSessaoUsuario(platform::db::Transaction& t);
    // USER_TRANSACTION context inside the caller's transaction.
    void GravarDadosTrasacaoUsuario(platform::db::Transaction& t, const std::string& usuario, int codigo);

    TFormaPagamento FormaUsaTEF(int codigo);
    // The same read in `t` as it stands (started when not active, left open).
    TFormaPagamento FormaUsaTEF(int codigo, platform::db::Transaction& t);
    int BuscaFormaPagamento(std::string_view tipo);
    bool VerificaCaixaAberto();
    // INDICE_GER_OS / _ORCAMENTO / _MESA by the trimmed kind (case counts); "01" otherwise.
    std::string IndiceRelGerencial(const std::string& tipo);
    // Pending NFC-e of the station's series from `desde` on.
    int ContaNFCePendentes(platform::sys::TDateTime desde);
    // The coupon of today's last sale: 0 without a sale today, -1 when that
    // sale is cancelled or has no coupon.
    int UltimoCOOVendido();
    std::string BuscaIndiceForma(int codForma);
    std::string BuscaDescricaoFormaNaECF(int codForma);
    // Today's sale of this company and register with that coupon, not yet
    // cancelled, marked cancelled with its items; `estorno` (the sale's stock
    // given back) runs first in the same unit of work. Its code, 0 when none.
    int CancelaVenda(int cooVenda, const std::function<void(int codVen)>& estorno = {});
    Currency BuscaEstoqueProduto(int codPro, int codEmp);
    Currency BuscaValorProduto(const std::string& codBarra);
    // COD_PRO of the product with that barcode (trimmed), 0 when none; a database
    // error is rolled back and shown ("Erro ao buscar o código do produto"), 0.
    int BuscaCodigoProduto(const std::string& codBarra);
    // COD_PRO of the product named "DIVERSOS", 0 when none.
    int LocalizaDiversos();
    // TabelaPrecoPrazo := 1 when the sale type takes the instalment table ("P").
    void TabelaPreco(int codTpv);
    bool VerificaTecla(char32_t tecla);
    std::string BuscaIndiceRR(int codCai, int codEmp, int codGrp);
    // The day's order-ticket code (3 random characters) through SP_ATUALIZA_FICHA.
    void VerificaFicha();
    // TP_EMISSAO 1 forces NFC-e, 2 the mirror sale; written to PafEcf.ini.
    bool SetVendaEspelho(bool pedido);
    int TabelaPrecoPrazo = 0;
    // The card-payment client holds keyboard and mouse (no low-paper notice).
    bool TecladoBloqueado = false;

    // CAIXA row of the station into the session (the main form's BuscaDadosECF).
    // False when there is no row.
    bool BuscaDadosECF();
    // The register's scale (index, port, speed); an error leaves no scale (7), told.
    void BuscaIndiceBalanca();

    std::function<void(const std::string& texto, const std::string& titulo, const std::string& tipo)> Aviso;
    std::function<bool(const std::string& texto, const std::string& titulo)> Pergunta;
    // User 1 (the installer's) is offered the error of a failed logged statement
    // for copying, after its message: the query's name and the error text.
    std::function<void(const std::string& nome, const std::string& erro)> DetalhesDoErro;

    std::string Pasta;  // the program folder (INI files, logPDV.txt)
    Configuracao config;
    Sessao sessao;

protected:
    ContextoJanelas();
    ~ContextoJanelas();
    void Mostra(const std::string& texto, const std::string& titulo, const std::string& tipo);

    std::unique_ptr<platform::db::Database> db_;
    std::unique_ptr<platform::db::Transaction> server_, logs_, leitura_;
    std::unique_ptr<platform::db::QueryCache> leituras_;  // on leitura_

private:
    void LogaFalha(platform::db::Query& q, const std::string& nome, const std::exception& erro);
    // A column of the payment form's row for this register; "" with `erro` shown on a failure.
    std::string ColunaDaFormaOuAviso(int codForma, const char* coluna, const char* erro);
    bool conexaoEncerrada_ = false;
    bool semConexaoAvisada_ = false;
};

}  // namespace pos
