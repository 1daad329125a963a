#pragma once
// The entries book: the lines a purchase books per group of its items, the
// record and its lines written in one transaction (one record per entry),
// the line CFOP rule of the book register, and the hand-off of a finished
// purchase to the payables entry.
#include <platform/db/database.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db { class Query; }

namespace backoffice::purchases {

using platform::sys::Currency;
using platform::sys::TDateTime;

// The items of one (group, CFOP, rate, type) of an entry.
struct GrupoLivro {
    int cfop = 0;
    std::string tipo;  // TIPO_GRP
    Currency aliquota, total, base, icms, ipiTaxas, ipiDigitado;
};
struct LinhaLivro {
    int cfop = 0;
    Currency valorTotal, base, icms, isentas, outras, aliquota, icmsRetido, baseRetido;
};
// "ISE"/"NT": exempt; "OUT"/"ST" and every other type: other values; "TRI":
// the untaxed part as exempt, or as other values when `isentasComoOutras`
// (ISENTAS_OUTRAS_LIVROS_FISCAIS "O"). Every "ST" line carries the header's
// substitution values.
LinhaLivro CalculaLinhaLivro(const GrupoLivro& g, bool isentasComoOutras, Currency icmsSub, Currency baseSub);

// The book register takes line CFOPs beginning with 1 or 2 only.
inline constexpr const char* kCfopInvalidoEntradas = "CFOP nao é Válido para Entradas";
bool CfopValidoParaEntradas(std::string_view cfop);

// A book record as the register shows it.
struct RegistroLivro {
    int codigo = 0, codFor = 0, numero = 0, codEntrada = 0, cifFob = -1;
    TDateTime data = 0;
    std::string cnpj, inscricao, uf, modelo, nomeModelo, serie, subSerie, emitente, situacao, fornecedor;
    Currency total;
};

// The register's lines of a record opened in `q` (its transaction is the
// caller's), by ORDEM, with the CFOP's NOME_CFO.
void LeLinhasLivro(platform::db::Query& q, int codigo);
// The consult: the company's records of the period (of one CNPJ when one is
// given), with RAZAO_FOR and the model's DESCRICAO, by date and code.
void ConsultaRegistrosLivro(platform::db::Query& q, int codEmp, TDateTime inicio, TDateTime fim,
                            const std::string& cnpj);
// The supplier of a CNPJ/CPF as stored (masked).
struct FornecedorLivro {
    int codFor = 0;
    std::string razao, inscricao, uf;
};
std::optional<FornecedorLivro> FornecedorDoCnpj(platform::db::Database& db, const std::string& cnpjMascarado);

class LivroEntradasService {
public:
    explicit LivroEntradasService(platform::db::Database& db) : db_(db) {}
    // The record of a purchase, if any.
    std::optional<int> RegistroDaEntrada(int codEnt);
    // Writes (or, with an existing record, rebuilds) the record and one line
    // per group of the purchase in one transaction; the new record's code.
    int GerarSintegra(int codEnt, int codEmp);
    RegistroLivro Le(int codigo);
    bool GeraLivro(int codEmp);  // PARAMETROS.GERAR_SINTEGRA "S"

    // The register typed by hand: a record through SP_INSERT_REG_ENTRADAS
    // (no purchase), its update, its delete (lines with it), and its lines
    // (ordem 0: the next one).
    int InsereRegistro(const RegistroLivro& r, int codEmp);
    void AlteraRegistro(const RegistroLivro& r);
    void ExcluiRegistro(int codigo);
    void GravaLinha(int codigo, int ordem, const LinhaLivro& l, int codEmp);
    void ExcluiLinha(int codigo, int ordem);

private:
    platform::db::Database& db_;
};

// What the payables entry receives from a finished purchase.
struct PropostaContasPagar {
    int codEnt = 0, codFor = 0;
    std::string fornecedor, numero;
    TDateTime emissao = 0, entrada = 0, vencimento = 0;  // vencimento: emission + 30 days
    Currency valor;
    bool pendente = true;  // "Duplicata Pendente"
};
// The payables entry form is the finance area's; it sets this hook. Until
// it does, each call is only recorded.
using LancamentoContasPagar = std::function<void(const PropostaContasPagar&)>;
void DefineLancamentoContasPagar(LancamentoContasPagar f);
void AbreLancamentoContasPagar(const PropostaContasPagar& p);
const std::vector<PropostaContasPagar>& ChamadasContasPagar();

}  // namespace backoffice::purchases
