#pragma once
// Promotional prices without windows: the entry checks of the register and
// the period form, the save through SP_INSERT_PROMOCAO (one promotion or the
// marked products in one transaction), the delete and the promotion update.
// Every action asks its right under "C031" itself, whoever opened the form.
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace backoffice::products {

inline constexpr const char* kAcessoPromocao = "C031";

struct Promocao {
    int codPro = 0;
    platform::sys::TDateTime inicio = 0, termino = 0;
    std::string preco;     // the typed promotional price
    std::string codEmp;    // empty: every company
    int tipo = 0;          // 0 "PANFLETO", 1 "DA CASA", 2 "VENCIMENTO"
};

struct Verificacao {
    std::string mensagem;  // "" with campo set: stop without a message
    std::string campo;     // "" when the entry may go on
    bool ok() const { return campo.empty(); }
};

// Steps of the entry; `precoVenda` is given by the register (the period form
// makes no price comparison). A price that reads as zero ("0", "0,00") is no price.
Verificacao VerificaPromocao(const Promocao& p, platform::sys::TDateTime hoje,
                             std::optional<std::string> precoVenda = std::nullopt);

struct ResultadoPromocao {
    bool ok = false;
    std::string mensagem;
    int codigo = 0;  // the key returned by SP_INSERT_PROMOCAO (insertion)
};
// Insertion (codPromocao 0) or alteration; right "I" or "A".
ResultadoPromocao GravaPromocao(platform::db::Database& db, const Promocao& p, int codPromocao = 0);
// The period form: one row per product, one transaction; right "I".
ResultadoPromocao GravaPromocoes(platform::db::Database& db, const std::vector<int>& produtos, const Promocao& p);
// Right "E".
ResultadoPromocao ExcluiPromocao(platform::db::Database& db, int codPromocao);

// Zeroes PROMOCAO_PRO and copies the promotions in force on `data` (started by
// `hoje`, for every company or `codEmp`), the one ending soonest winning; one
// transaction (the menu item P008 guards it). `aoIncluir` runs between the two
// steps, so the window can say which one is under way.
ResultadoPromocao AtualizaPromocoes(platform::db::Database& db, platform::sys::TDateTime data,
                                    platform::sys::TDateTime hoje, int codEmp,
                                    const std::function<void()>& aoIncluir = {});

// The product a promotion is typed for: its name (trimmed) and sale price
// (0 when it has none); nullopt when the code names no product.
struct ProdutoPromocao {
    std::string nome;
    double preco = 0;
};
std::optional<ProdutoPromocao> ProdutoDaPromocao(platform::db::Database& db, int codPro);

// The register's list on the form's open query: the promotions ending on
// `data` or later (of one product, when given), by product name, each with
// the product's name and price and CALC_TIPO ("PANFLETO", "DA CASA",
// "VENCIMENTO"). Sets the text and values; the form opens it.
void PreparaListaPromocoes(platform::db::Query& q, std::optional<int> codPro, platform::sys::TDateTime data);

// The scheduled cash prices (PRECO_PROGRAMADO > 0) become the sale prices and
// are cleared, in one transaction; a failure throws and changes nothing.
void AplicaPrecosProgramados(platform::db::Database& db);

// The consigned stock of one product in one company with the customer's
// name and phones and the product's name, on the view's open query.
void PreparaEstoqueConsignado(platform::db::Query& q, int codPro, int codEmp);

}  // namespace backoffice::products
