#pragma once
// The mailing without windows: the letters' register and lookup, each user's
// selection of customers (by open instalments in a due period, by birthdays,
// by hand), the rows of the collection letter with their late interest, the
// company block and date line of the letter, and the envelope of a customer
// or supplier to a dot-matrix printer. The forms are in mala_direta_form.h.
#include <common/table_register.h>
#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace backoffice::sales {

inline constexpr const char* kAcessoCarta = "R131";       // the letter register ("I", "A", "E")
inline constexpr const char* kAcessoMalaDireta = "R136";  // selection, list and letter ("C")
inline constexpr const char* kAcessoEnvelope = "R028";    // the envelope ("C")

// A right refused: the form shows the refusal box.
struct MalaSemPermissao : std::runtime_error {
    MalaSemPermissao() : std::runtime_error(common::kSemPermissao) {}
};

common::DefinicaoCadastro CadastroCarta();
// Tags 0 (the register) and 1 (the mailing list's letter field).
common::DefinicaoConsulta ConsCartas();

// Late interest of one instalment: (value − returned) × (monthly rate / 30)
// × days / 100 when the days overdue pass the grace days, else 0.
platform::sys::Currency JurosCarta(platform::sys::Currency valor, platform::sys::Currency devolucao,
                                   double jurosMes, int dias, int carencia);
// "Vitória, 3 de maio de 2024".
std::string DataDaCarta(const std::string& cidade, platform::sys::TDateTime data);

struct EmpresaCarta {
    std::string nome, endereco, cep, data;  // the four lines of the letter's head
};

struct PeriodoCobranca {
    platform::sys::TDateTime inicio = 0, fim = 0;
    bool todasEmpresas = false;
};

// One user's mailing on one company. Every value is bound; each change is one
// transaction that commits or rolls back whole with the Part's message.
class MalaDireta {
public:
    MalaDireta(platform::db::Database& db, int codUsu, int codEmp) : db_(db), codUsu_(codUsu), codEmp_(codEmp) {}

    // Empties this user's selection; `erro` is the message of a failure.
    void Limpa(const std::string& erro = "Erro ao limpar a seleção");
    // Adds the customers with an unpaid instalment due in the period (this
    // company's unless every company); the number added.
    int SelecionaCobranca(const PeriodoCobranca& p);
    // Adds the customers (or the customers whose children) born between the
    // two days and the two months, compared apart.
    int SelecionaAniversario(platform::sys::TDateTime inicio, platform::sys::TDateTime fim, bool filhos);
    void Inclui(int codCli);
    void Exclui(int codCli);
    // The selected customers (COD_CLI, NOME_CLI, ENDRES_CLI, BAIRES_CLI, CIDRES_CLI) by code or name.
    void AbreSelecionados(platform::db::Query& q, bool porNome) const;

    EmpresaCarta Empresa(platform::sys::TDateTime hoje) const;
    std::string Conteudo(int codCarta) const;
    // The letter's rows: the selected customers' unpaid instalments due in the
    // period, with DIAS (to the database's date), CALC_JUROS and CALC_VALORLIQ, by name or code and due date.
    void CarregaParcelas(platform::db::MemDataSet& m, const PeriodoCobranca& p, bool porNome) const;

    int Usuario() const { return codUsu_; }

private:
    void Pode() const;
    platform::db::Database& db_;
    int codUsu_, codEmp_;
};

struct DadosEnvelope {
    std::string nome, endereco, bairro, cidadeEstado, cep, contato;
};
// The address of a customer or a supplier; nullopt when there is none.
std::optional<DadosEnvelope> LeEnvelope(platform::db::Database& db, bool fornecedor, int codigo);
// Right "C" of R028, then the envelope to the port or file: bold, eight lines
// at column 1 ("Destinatário:", name, "A/C Sr(a).", contact, address,
// district, city and state, the CEP as typed; lines 2 to 7 trimmed), bold
// off and the form feed.
void ImprimeEnvelope(const std::string& porta, const DadosEnvelope& d);

}  // namespace backoffice::sales
