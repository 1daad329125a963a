#pragma once
// Stock movements without windows: the booking every writer of movement
// rows goes through, and the adjustment, production and transfer documents.
// Each action runs in the document's own transaction and books its stock
// through SP_ATUALIZA_ESTOQUE before committing, so ESTOQUE always equals
// what a recalculation would rebuild; a failure rolls everything back.
#include <platform/db/database.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::db { class Query; }

namespace backoffice::stock {

using platform::sys::Currency;
using platform::sys::TDateTime;

// A refusal of the rules, carrying the message the form shows.
class ErroMovimento : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool TabelaExiste(platform::db::Transaction& t, std::string_view tabela);

// The stock bookings of many lines in one transaction (BaixaProduto and
// BaixaComponentes below), each statement prepared on first use and kept for
// as long as the booker lives, through commits of `t`; whether the product
// compositions exist is asked once. Given `leitura` (read committed, as `t`),
// what a line books is read there: a unit of work can then learn it before
// it starts and write its stock first.
class LancamentosEstoque {
public:
    explicit LancamentosEstoque(platform::db::Transaction& t);
    LancamentosEstoque(platform::db::Transaction& t, platform::db::Transaction& leitura);
    ~LancamentosEstoque();
    LancamentosEstoque(const LancamentosEstoque&) = delete;
    LancamentosEstoque& operator=(const LancamentosEstoque&) = delete;
    platform::db::Transaction& Transacao() { return t_; }
    void Produto(int codEmp, int codPro, Currency quant, int local);
    void Componentes(int codEmp, int codPro, Currency quant, int local);

    struct Lancamento {
        int codEmp = 0, codPro = 0;
        Currency quant;
        int local = 0;
    };
    // What Produto and Componentes of the line would book, read, not written.
    std::vector<Lancamento> Linha(int codEmp, int codPro, Currency quant, int local);
    void Aplica(const std::vector<Lancamento>& lancamentos);

private:
    platform::db::Query& Consulta(const char* sql, platform::db::Transaction& em);
    bool Controlado(int codPro);
    std::vector<std::pair<int, Currency>> PorUnidade(int codPro);  // controlled components of a controlled kit
    void Atualiza(int codEmp, int codPro, Currency quant, int local);

    platform::db::Transaction& t_;
    platform::db::Transaction& leitura_;
    std::vector<std::pair<const char*, std::unique_ptr<platform::db::Query>>> consultas_;
    std::optional<bool> composicao_;
};

// Adds the signed quantity to the product's stock in the location, through
// SP_ATUALIZA_ESTOQUE, in `t`. Products whose stock is not controlled
// (CONTROLA_ESTOQUE_PRO other than "S") are left alone, as the
// recalculation leaves them at zero.
void BaixaProduto(platform::db::Transaction& t, int codEmp, int codPro, Currency quant, int local);
// For each controlled component of a composed product, the signed `quant`
// times the component's quantity per unit, rounded to 4 places half to even.
void BaixaComponentes(platform::db::Transaction& t, int codEmp, int codPro, Currency quant, int local);

// The stock of the product in one location of the company (0 for no row).
Currency EstoqueLocal(platform::db::Transaction& t, int codPro, int codEmp, int local);

// The product's stock in the company, summed over its locations.
Currency EstoqueEmpresa(platform::db::Transaction& t, int codPro, int codEmp);
// PRODUTO.DATA_VALIDADE := the date, or NULL, in a transaction of its own.
void GravaValidadeProduto(platform::db::Database& db, int codPro, std::optional<TDateTime> validade);

// A product typed in a movement's product field: shorter than 8 characters
// (trimmed) it is a COD_PRO, otherwise a CODIGO_BARRA_PRO.
struct ProdutoDigitado {
    int codPro = 0;
    std::string nome;
    std::optional<TDateTime> validade;
    Currency fatorEntrada;  // QUANT_UNIDADE_ENTRADA
    Currency custo;         // PRECO_CUSTO
};
std::optional<ProdutoDigitado> BuscaProdutoDigitado(platform::db::Transaction& t, std::string_view texto);

// ---- stock adjustment ------------------------------------------------------

struct CabecalhoAcerto {
    int codAce = 0;
    int codMot = 0;
    TDateTime data = 0;
    int codEmp = 0;
    std::string observacao;
    int local = 0;
};

// One line of a collector file: barcode up to the first comma, quantity with
// "." as decimal separator after it.
struct LinhaColetor {
    bool valida = false;
    std::string codigoBarra;  // leading zeros dropped
    Currency quant;
};
LinhaColetor LeLinhaColetor(std::string_view linha);

struct LinhaIgnorada {
    int numero = 0;  // 1-based line of the file
    std::string texto;
    std::string motivo;
};
struct ResultadoImportacao {
    int gravadas = 0;
    std::vector<LinhaIgnorada> ignoradas;
};

struct TabelasDocumento;  // a document's tables (movimentos.cpp)

// What the stock documents share: a transaction of their own and the
// delete of one line or of the whole document (its lines booked back, then
// the header, in one transaction).
class DocumentoEstoque {
public:
    platform::db::Transaction& Transacao() { return tr_; }
    void ExcluiItem(int codigo, int ordem);
    void Exclui(int codigo);

protected:
    DocumentoEstoque(platform::db::Database& db, const TabelasDocumento& d) : db_(db), tr_(db), doc_(d) {}
    platform::db::Database& db_;
    platform::db::Transaction tr_;

private:
    const TabelasDocumento& doc_;
};

class AcertoEstoque : public DocumentoEstoque {
public:
    explicit AcertoEstoque(platform::db::Database& db);

    // New header under the next free COD_ACE; returns the code.
    int Insere(const CabecalhoAcerto& c);
    // Only the date and the observation of a saved adjustment change.
    void Altera(int codAce, TDateTime data, const std::string& observacao);
    std::optional<CabecalhoAcerto> Le(int codAce);
    // A typed line: the quantity (times the entry factor when `usarFator`),
    // the product's cost; books the stock by the reason's direction.
    // Returns the ORDEM given.
    int GravaItem(int codAce, int codPro, Currency quant, bool usarFator = false);
    // An imported line: cost 0, the quantity as read.
    int GravaItemColetor(int codAce, int codPro, Currency custo, Currency quant);
    // Every line of the file in order; lines that give no product line are
    // listed with their reason. "arquivo vazio" for a file without lines.
    ResultadoImportacao ImportaColetor(int codAce, const std::vector<std::string>& linhas,
                                       const std::function<void(int feitas)>& progresso = {});

private:
    int GravaLinha(int codAce, int codPro, Currency quant, Currency custo);
};

// The company check of the movement lookups: "" when the row is the
// signed-in company's, else "Você está logado na empresa " + company, a line
// break and `pertence` + the row's company.
std::string EmpresaDiferente(int codEmp, int empresaDaLinha, std::string_view pertence);
inline constexpr const char* kAcertoPertence = "Este Acerto de Estoque pertence à empresa ";
inline constexpr const char* kRegistroPertence = "Este Registro pertence à empresa ";

// ---- production ------------------------------------------------------------

class RegistroProducao : public DocumentoEstoque {
public:
    explicit RegistroProducao(platform::db::Database& db);
    int Insere(TDateTime data, int codEmp, int local);  // SP_INSERT_REGISTRO_PRODUCAO
    void Altera(int codigo, TDateTime data);
    // Adds the product in the header's location and takes its components
    // from there.
    int GravaItem(int codigo, int codPro, Currency quant);
};

// ---- transfers between locations -------------------------------------------

inline constexpr const char* kOrigemIgualDestino = "Local de Estoque de Origem igual o de Destino";

class TransferenciaLocais : public DocumentoEstoque {
public:
    explicit TransferenciaLocais(platform::db::Database& db);
    // SP_INSERT_TRANSF_LOCAL_ESTOQUE; ErroMovimento(kOrigemIgualDestino)
    // before anything is written when both locations are the same.
    int Insere(TDateTime data, int origem, int destino, int codUsu, int codEmp);
    // Takes the quantity from the origin and adds it to the destination.
    int GravaItem(int codigo, int codPro, Currency quant);
};

// ---- what the movement forms show -----------------------------------------

// A document's lines opened in `q`, whose transaction the caller started:
// ORDEM, COD_PRO, NOME_PRO, QUANT (and the sale unit's DESCRICAO for a
// transfer), by ORDEM.
void LeItensAcerto(platform::db::Query& q, int codAce);
void LeItensProducao(platform::db::Query& q, int codigo);
void LeItensTransferencia(platform::db::Query& q, int codigo);

// The adjustment lookup: the company's adjustments (every company's with
// `todas`) of a period by date, or the one of a code, or all by code.
struct FiltroAcertos {
    int codEmp = 0;
    bool todas = false;
    bool porData = false;
    TDateTime inicio = 0, fim = 0;
    std::optional<int> codigo;
    int codUsu = 0;  // `todas`: this user's companies
};
void ConsultaAcertos(platform::db::Query& q, const FiltroAcertos& f);
// The production records of a period, by date and code.
// `todas`: the companies of `codUsu`.
void ConsultaProducoes(platform::db::Query& q, int codEmp, bool todas, TDateTime inicio, TDateTime fim, int codUsu = 0);

// The company's default transfer locations (PARAMETROS), as stored ("" for none).
struct LocaisPadrao {
    std::string origem, destino;
};
std::optional<LocaisPadrao> LocaisPadraoTransferencia(platform::db::Database& db, int codEmp);

}  // namespace backoffice::stock
