#pragma once
// The register and lookup cycles of the back office's small code tables,
// without windows: one description per table, one class that saves,
// reads and deletes under the form's rights, the lookup search by kind and
// the hand-back of a chosen row to the receiver its opener registered under
// a Tag. The register and lookup forms are thin layers over these.
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace common {

// How a typed text becomes a column value.
enum class Conversao {
    Texto,          // as typed, "" stays ""
    TextoAparado,   // trimmed
    TextoOuNulo,    // trimmed; null when empty
    Inteiro,        // a whole number; anything else fails the save
    InteiroOuNulo,  // null when empty
    Decimal,        // "," or "." decimals; empty is 0
    Data,           // dd/mm/yyyy; anything else fails the save
    DataOuNula,     // null when empty or the blank date mask
    Digitos,        // the digits only; null when none
    MascaraOuNula,  // as shown with its mask; null when no digit was typed
    DecimalOuNulo,  // as Decimal; null when empty or zero
    TextoNuloSeVazio,  // as typed (not trimmed); null only when empty
    DigitosOuVazio,    // the digits only; "" when none
};

struct Campo {
    std::string coluna;
    Conversao conversao = Conversao::Texto;
    bool soNaInsercao = false;  // set when the row is made, never updated
};

// A required value: empty (trimmed when `aparado`) shows the message.
struct Exigencia {
    std::string coluna;
    std::string mensagem;
    bool aparado = true;
};

// Where the code may still be used: rows of `tabela` whose `colunas` equal
// the parents' codes and the code, in that order. Checked only when the
// table and its columns exist in the database (later modules add them).
struct Uso {
    std::string tabela;
    std::vector<std::string> colunas;
};

inline constexpr const char* kSemPermissao = "Você não tem permissão para efetuar esta operação.";
inline constexpr const char* kEmUso = "Registro em uso: não pode ser excluído.";
inline constexpr const char* kErroExcluir = "Erro ao Excluir";

struct DefinicaoCadastro {
    std::string tabela;
    std::string chave;
    std::vector<std::string> pais;  // key columns of the parent the codes restart in
    std::string acesso;             // access code; "" asks no right
    std::vector<Campo> campos;      // all but the key and parents
    std::vector<Exigencia> exigencias;
    std::string erroGravar;
    std::vector<Uso> usos = {};
    bool codigoDigitado = false;  // a typed code is kept on insert
    // Rows of `tabela` whose `colunas` equal the parents' codes and the key,
    // deleted with the row in the same transaction (a group's items).
    std::vector<Uso> excluiJunto = {};
    std::string erroExcluir = kErroExcluir;  // shown when the database refuses the delete
    // The save error followed by its cause (the database's or the typed value's).
    bool causaNoErro = false;
    // Rows a new record brings with it, written after its insert under the
    // next code, in the same transaction (a company's settings).
    std::function<void(platform::db::Transaction&, int codigo)> aoInserir = {};
};

using Valores = std::map<std::string, std::string>;

struct Resultado {
    bool ok = false;
    std::string mensagem;
    std::string titulo;  // "Aviso" for a refused right
    std::string campo;   // the column at fault
    int codigo = 0;
    // The register's own check already told the user (its dialog, its page
    // and focus): the form shows nothing more.
    bool avisado = false;
    bool alerta = false;  // shown as a warning box under `titulo`
};

class RegistroCadastro {
public:
    RegistroCadastro(platform::db::Database& db, DefinicaoCadastro def);
    virtual ~RegistroCadastro() = default;

    const DefinicaoCadastro& Definicao() const { return def_; }
    // The right kind ("I", "A", "E") under the access code.
    bool Pode(const char* tipo) const;
    static Resultado Recusado();

    // The checks of the table in order, then the form's own.
    virtual Resultado Verifica(const Valores& v) const;
    // A table whose rows a service of its own keeps (rules of its own in
    // one transaction) derives and answers these four itself.
    // Rights ("I" for a new record, "A" otherwise), checks, then the insert
    // under the typed or the next code, or the update; one commit or a
    // rollback with the save error.
    virtual Resultado Gravar(bool inserindo, const Valores& v, const std::vector<int>& pais = {},
                     std::optional<int> codigo = std::nullopt);
    // Right "E" and the use check, before the confirmation.
    virtual Resultado PodeExcluir(int codigo, const std::vector<int>& pais = {});
    // PodeExcluir, then the delete; "Erro ao Excluir" when the database refuses.
    virtual Resultado Excluir(int codigo, const std::vector<int>& pais = {});
    // The row as texts (null as ""); nullopt when none.
    virtual std::optional<Valores> Ler(int codigo, const std::vector<int>& pais = {});
    // The same under a text key (a letter ...), always typed, trimmed as stored.
    Resultado GravarTexto(bool inserindo, const Valores& v, const std::string& chave, const std::vector<int>& pais = {});
    Resultado ExcluirTexto(const std::string& chave, const std::vector<int>& pais = {});
    std::optional<Valores> LerTexto(const std::string& chave, const std::vector<int>& pais = {});
    Resultado PodeExcluirTexto(const std::string& chave, const std::vector<int>& pais = {});

    platform::db::Transaction& Transacao() { return tr_; }
    platform::db::Query& Comando() { return stmt_; }
    platform::db::Database& Banco() const { return db_; }

protected:
    virtual bool Permite(const char* tipo) const;

private:
    void Executa(const std::string& sql, const Valores& v, const std::vector<int>& pais,
                 const platform::db::Value& chave);
    Resultado GravaChave(const std::string& sql, const Valores& v, const std::vector<int>& pais,
                         const platform::db::Value& chave);
    std::string Insercao() const;
    std::string Atualizacao() const;
    Resultado PodeExcluirChave(const std::vector<int>& pais, const platform::db::Value& chave);
    Resultado ExcluiChave(const std::vector<int>& pais, const platform::db::Value& chave);
    std::optional<Valores> LeChave(const std::vector<int>& pais, const platform::db::Value& chave);
    std::string Chaves() const;
    int ProximoNoPai(const std::vector<int>& pais);

    platform::db::Database& db_;
    DefinicaoCadastro def_;
    platform::db::Transaction tr_;
    platform::db::Query stmt_;
    platform::db::Query codigo_;
};

// Converts one typed text by the column's rule (throws on a bad number or date).
platform::db::Value Converte(Conversao c, const std::string& texto);
// True when the table exists with all these columns.
bool TabelaExiste(platform::db::Database& db, const std::string& tabela, const std::vector<std::string>& colunas = {});

// ---- lookups ----

struct DefinicaoConsulta {
    std::string nome;                     // form name without "T": the saved kind's key
    std::string ini = "dovuzazodav.ini";  // where the kind is kept; empty: not kept, the first each time
    std::string select;                   // all columns of one table or a derived one
    std::string colunaNome;
    std::string colunaCodigo;
    bool codigoTexto = false;              // the code is a text column
    std::vector<std::string> filtros = {};  // fixed conditions, parameters given at search
    std::vector<int> tags = {};            // the Tags the lookup hands back to
    int tipos = 3;                         // search kinds offered
    bool comecaCom = false;                // every kind finds what starts with the text, the code's digits too
    int primeiroTipo = 0;                  // the kinds before it not offered (1: "Nome" and "Código")
};

// Opens the query for a search kind (0 "Palavra Chave", 1 "Nome", 2
// "Código") and text. A code text that is not a whole number lists nothing.
void Pesquisa(const DefinicaoConsulta& d, platform::db::Query& q, int tipo, const std::string& texto,
              const std::map<std::string, platform::db::Value>& filtros = {});
int LeTipoConsulta(const DefinicaoConsulta& d);
void GravaTipoConsulta(const DefinicaoConsulta& d, int tipo);

// The row chosen in a lookup.
struct Escolha {
    std::string codigo;
    std::string nome;
    Valores linha;
    std::string operator[](const std::string& coluna) const {
        auto it = linha.find(coluna);
        return it == linha.end() ? std::string() : it->second;
    }
};
Escolha EscolhaAtual(platform::db::DataSet& ds, const std::string& colunaCodigo, const std::string& colunaNome);

using Receptor = std::function<void(const Escolha&)>;
// The database at the time a receiver runs (the program's data module).
using Banco = std::function<platform::db::Database&()>;

// The receivers of one lookup's choice, by Tag. Openers register theirs;
// the register of a lookup registers Tag 0 while its lookup is open.
class Receptores {
public:
    void Registrar(int tag, Receptor r) { porTag_[tag] = std::move(r); }
    void Remover(int tag) { porTag_.erase(tag); }
    const Receptor* Busca(int tag) const;
    // The Tags with a receiver, in order.
    std::vector<int> Tags() const;

private:
    std::map<int, Receptor> porTag_;
};
// The program-wide receivers of the lookup named `nome`.
Receptores& ReceptoresDe(const std::string& nome);
// The names of the lookups with receivers registered, in order.
std::vector<std::string> NomesComReceptores();

// A refusal of a chosen row by the lookup's own rule.
struct Recusa {
    std::string mensagem;
    bool fecha = false;
};
using Regra = std::function<std::optional<Recusa>(int tag, const Escolha&)>;

struct Entrega {
    bool entregue = false;
    bool fecha = false;
    std::string mensagem;
};
// The lookup's rule first; then the Tag's receiver, if the lookup knows the
// Tag and one is registered (closing); otherwise nothing and it stays open.
Entrega Entregar(const DefinicaoConsulta& d, int tag, const Escolha& e, const Regra& regra = {});

}  // namespace common
