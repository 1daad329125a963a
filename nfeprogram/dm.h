#pragma once
// TDM: the NF-e program's data module, without windows. Owns the connection,
// the station's settings (ConfigImpressao.ini, dovuzazodav.ini, PafEcf.ini),
// the values of the signed-in user and company that every form reads, and
// the NF-e component with its DANFE printers (nfeprogram/nfe_config.h sets
// them up). Its services bind every value; the few table and column names
// that go into statement text come from fixed lists.
#include <platform/db/database.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace nfeprogram {

inline constexpr const char* kTituloAplicacao = "Mirvanel NFe -  Sistema de Emissão de NF-e Dravelin";
inline constexpr const char* kIni = "dovuzazodav.ini";

struct TResponsavelTecnico {
    bool Ativar = true;
    std::string CNPJ, NomeContato, Telefone, Email;
};

// DANFE margins as ConfigImpressao.ini [MARGENS] keeps them (centimetres).
struct Margens {
    double Inferior = 0, Superior = 0, Esquerda = 0, Direita = 0;
};

// The program-wide values of the run.
struct Sessao {
    int CodUsu = 0;
    std::string NomeUsu;
    int CodEmp = 0, TipoEmp = 0;
    std::string CnpjEmp, CnpjEmpNumeros, NomeEmp, UFEmp;
    int CodCaixa = 0;
    int AnoAtual = 0;  // the year at start-up; the year folders read AnoDasPastasNFe
    bool ReformaFiscalAtiva = false;
    std::string Md5ArquivosPAF;
    std::string PastaEventosNFe, PastaInutilizadasNFe, PastaAutorizadasNFe, PastaPDF;
    bool SkinAtivo = false;
    std::string PastaSkin, NomeSkin;
};
// The year whose folder holds the newest authorised files: the start-up year,
// moved on to the clock's when the program stays open past 31 December (the
// component saves by the clock).
int AnoDasPastasNFe(const Sessao& s);

struct ComponentesNFe;  // nfeprogram/nfe_config.h

class TDM {
public:
    // `pasta`: the program's folder (its INI files); "" for the real one.
    explicit TDM(std::string pasta = {});
    ~TDM();  // disconnects
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    // Steps 1 to 7 of the creation: the margins, ATIVARCALCULO (written "0"
    // when it is neither "1" nor "0"), the year, the PAF file digest, the
    // skin, the connection (a failure is kept for the sign-in to report) and
    // Caixa, which raises platform::sys::Exception when it is no number.
    void LeConfiguracaoEConecta();
    // Steps 9 to 11, after the sign-in: the technical responsible, the
    // company's state and the three date columns of NOTA_FISCAL.
    void AposEntrada();

    // The company `codEmp` becomes the run's (TipoEmp, CNPJ, name); false
    // when it has no row.
    bool DefineEmpresa(int codEmp);

    // INI files of the program folder; missing files and keys read "".
    std::string LeIni(std::string_view arquivo, std::string_view secao, std::string_view chave) const;
    void GravaIni(std::string_view arquivo, std::string_view secao, std::string_view chave, std::string_view valor) const;

    // One column of the row whose key column equals the key ("" / 0 when no
    // row). Table and column names must be in the program's list; any other
    // raises std::invalid_argument.
    std::string RetornaStringTabela(std::string_view coluna, std::string_view tabela, std::string_view chave, int valor);
    int RetornaIntegerTabela(std::string_view coluna, std::string_view tabela, std::string_view chave, int valor);

    // Sum of the product's stock in the company; on an error "Erro ao buscar
    // o estoque do produto" through Aviso and 0.
    platform::sys::Currency BuscaEstoqueProduto(int codPro, int codEmp);
    int CodigoBarraProduto(const std::string& codigo);
    int CodigoBarraEmbalagem(const std::string& codigo);
    // CODIGO of the first payment form of the (trimmed) kind; on an error
    // "erro ao buscar o código da forma de pagamento" and 0.
    int BuscaFormaPagamento(const std::string& tipo);

    // The signed-in user's right: a super group passes everything; otherwise
    // "I"/"C" read INSERIR, "A" ALTERAR, "E" EXCLUIR of the function whose
    // ITEM_MENU is `codigo`; "C" is granted by the row alone.
    bool Acesso(std::string_view codigo, std::string_view tipo);

    // Marks a NOTA_FISCAL status column 'S' (and the justification unless it
    // is "NULL"). A column outside STATUS_TRANSMITIDA, STATUS_RETORNO,
    // STATUS_CANCELADO, STATUS_EMAIL, or a database error: rollback and
    // "erro atualizando status da NFe" through Aviso; false.
    bool AtualizaStatusNfe(int codNf, std::string_view coluna, const std::string& justificativa);

    // Adds a missing column: 0 present (or not connected), 1 added, 2 the
    // statement failed. Only the (table, column, type) triples of the
    // program's list are accepted; any other raises std::invalid_argument.
    int CriarCampoSenaoExistir(std::string_view tabela, std::string_view coluna, std::string_view tipo);

    // The next model-55 series-1 number of the company: the highest of its
    // NF-e and of its counter (NUMERACAO_NFE) plus one, moved under the
    // counter row's lock in `t`, so two stations never get one number. Given
    // the transaction that stores the invoice, a rollback gives the number
    // back; without one it is reserved in a commit of its own. Raises on a
    // database error.
    int PrxcodNFe(platform::db::Transaction& t, int codEmp);
    int PrxcodNFe(int codEmp);

    // PafEcf.ini [REPONSAVEL_TECNICO] beside the program, read with the
    // installation's defaults and written back whole.
    void CarregaDadosResponsavelTecnico();

    platform::db::Database& IBDatabase() { return *db_; }
    // Opens the connection again if it failed at the start; raises its error.
    void GaranteConexao();
    bool Conectado() const;
    const std::string& ErroConexao() const { return erroConexao_; }
    const std::string& Pasta() const { return pasta_; }

    ComponentesNFe& NFe() { return *nfe_; }

    // The message box (text); unset shows nothing.
    std::function<void(const std::string&)> Aviso;

    Sessao sessao;
    TResponsavelTecnico ResponsavelTecnico;
    Margens MargensDanfe, MargensDanfeRL;

private:
    void AvisoSe(const std::string& texto) const {
        if (Aviso) Aviso(texto);
    }

    std::string pasta_;
    std::unique_ptr<platform::db::Database> db_;
    std::unique_ptr<ComponentesNFe> nfe_;
    std::string erroConexao_;
};

// "server:path" from SERVIDOR and CaminhoBanco, both trimmed: a path that
// already names a host is taken as it is (the configuration tool writes the
// host into it), an empty server gives the path alone.
std::string NomeBanco(const std::string& servidor, const std::string& caminho);

// The program's one data module (set by the start-up, read by the forms).
TDM* DM();
void SetDM(TDM* dm);

}  // namespace nfeprogram
