#pragma once
// The customer register without windows, shared by the back office and the
// NF-e program: the CPF/CNPJ rule, the save and load of a CLIENTE row, the
// dependants of a holder and the register's country and municipality lookups.
#include <common/table_register.h>

#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace common::clientes {

inline constexpr const char* kAcessoCliente = "C009";
inline constexpr const char* kTituloDocumento = "Validação CPF/CNPJ";

// The company's settings of the document rule (EMPRESA of the company).
struct RegrasDocumento {
    bool semCpf = false;         // CADASTRAR_CLIENTE_SEM_CPF = "S"
    bool validaCpfCnpj = false;  // VALIDA_CPFCNPJ = "S"
};
RegrasDocumento LeRegrasDocumento(platform::db::Database& db, int codEmp);

// The CPF/CNPJ rule on the field's text (punctuation dropped): nullopt when
// the document may be saved, else the message to show under kTituloDocumento.
std::optional<std::string> ValidaDocumento(const std::string& texto, const RegrasDocumento& regras);

// The state a new customer starts with: the company's own (EST_EMP), "ES"
// when the company has none.
std::string EstadoPadraoCliente(platform::db::Database& db, int codEmp);

// The columns the register writes, with how each typed text is stored
// (COD_CLI is the key and not among them).
const std::vector<common::Campo>& ColunasCliente();

struct ErroGravarCliente : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// How the register saves: the back office's, or the NF-e program's earlier
// form, which neither shows nor writes the seller and the country (the
// other 63 columns) and words its failure "Erro ao Gravar o Cliente, Erro: ".
enum class VarianteCliente { Retaguarda, ProgramaNFe };
// The message of a missing class or agreement of the NF-e program's form
// ("Informa o código de Classificação ", "Informa o código de convênio "),
// nullopt when both are typed.
std::optional<std::string> ExigenciasNFe(const common::Valores& v);
// The NF-e program's check on leaving the document: nullopt to go on, else
// the message ("" keeps the focus without one).
std::optional<std::string> DocumentoAoSairNFe(const std::string& texto, bool pessoa, bool semCpf);

// The customer row as the register engine saves and deletes it, with the
// tables that keep a customer; the NF-e program's form neither shows nor
// writes the seller and the country.
common::DefinicaoCadastro DefinicaoCliente(VarianteCliente variante = VarianteCliente::Retaguarda);

// Saves a customer: a new one under the next code (GravaComProximoCodigo),
// returned; otherwise the row `codigo`. Rights "I"/"A" under C009 first
// (refused: kSemPermissao). Values are the controls' texts by column.
// Failures raise ErroGravarCliente "Erro ao Gravar o Cliente:" + the cause.
int GravaCliente(platform::db::Database& db, bool inserindo, const common::Valores& v, int codigo = 0,
                 VarianteCliente variante = VarianteCliente::Retaguarda);
// Every CLIENTE column as text (dates dd/mm/yyyy, null ""), with NOME_CON,
// NOME_CLA and the seller's NOME_VEND; nullopt when there is no such row.
std::optional<common::Valores> LeCliente(platform::db::Database& db, int codigo);
// A customer of exactly this (trimmed) name exists.
bool VerificaCliente(platform::db::Database& db, const std::string& nome);
// A customer with this masked CPF/CNPJ exists.
bool DocumentoCadastrado(platform::db::Database& db, const std::string& mascarado);
// The name of a code in one of the register's code tables; nullopt when none.
std::optional<std::string> NomeCliente(platform::db::Database& db, int codigo);

// A customer that sales, receivables, cheques, invoices or dependants still
// name: its removal is refused (common::kEmUso).
bool ClienteEmUso(platform::db::Database& db, int codigo);

// BLOQUEADO_CLI of the customer, trimmed ("" without a row).
std::string SituacaoBloqueio(platform::db::Database& db, int codigo);
// Blocks or unblocks after the right "A" of C009 (refused: kSemPermissao
// raised), only while the row still holds `antes`: false when another
// station changed it meanwhile (nothing written).
bool DefineBloqueio(platform::db::Database& db, int codigo, bool bloquear, const std::string& antes);

// The address of a postal code from the postal-code service (the account of
// the installation's settings); raises on a fault.
struct EnderecoCep {
    std::string logradouro, bairro, cidade, uf, municipio;
};
EnderecoCep BuscaCep(const std::string& cep);

// The dependants tree of the customer shown: the lines with their level
// (0 root, 1 child) and image index, as the register lists them.
struct LinhaDependente {
    std::string texto;
    int nivel = 0;
    int imagem = 0;
};
std::vector<LinhaDependente> ArvoreDependentes(platform::db::Database& db, int codigo, bool temTitular);
// The code of a tree line ("12 - NAME ..."), nullopt for the roots.
std::optional<int> CodigoDaLinha(const std::string& texto);

// The states a customer's (and an agreement's) address may name.
const std::vector<std::string>& UnidadesFederacao();

// ---- country and municipality lookups ----
common::DefinicaoConsulta ConsPais();
common::DefinicaoConsulta ConsMunicipiosCliente();

}  // namespace common::clientes
