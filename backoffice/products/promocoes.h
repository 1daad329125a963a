#pragma once
// Promotional prices without windows: the entry checks of the register and
// the period form, the save through SP_INSERT_PROMOCAO (one promotion or the
// marked products in one transaction), the delete and the promotion update.
// Every action asks its right under "C031" itself, whoever opened the form.
#include <platform/db/database.h>
#include <platform/sys/datetime.h>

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
// transaction (the menu item P008 guards it).
ResultadoPromocao AtualizaPromocoes(platform::db::Database& db, platform::sys::TDateTime data,
                                    platform::sys::TDateTime hoje, int codEmp);

}  // namespace backoffice::products
