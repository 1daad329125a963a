#pragma once
// The sales registers without windows: sale types with the instalment
// split the sale closing and the invoice billing share, agreements and
// customer classes, and their lookups.
#include <common/cadastro_convenio.h>
#include <common/cadastro_tipo_venda.h>
#include <common/consultas_nota.h>
#include <common/table_register.h>

#include <platform/sys/datetime.h>

#include <cstdint>
#include <string>
#include <vector>

namespace backoffice::sales {

using common::vendas::TipoVenda;
using common::clientes::ClassifCliente;
using common::clientes::Convenio;

using common::consultas::ConsClassifCliente;
using common::consultas::ConsConvenio;
using common::consultas::ConsTipoVenda;

// The plan of a sale type as TIPO_VENDA keeps it.
struct PlanoVenda {
    int parcelas = 1;
    int diasPrimeira = 0;  // NULL counts as 0
    int diasEntre = 0;
    bool entrada = false;
    double percentualEntrada = 0;
};
struct Parcela {
    int numero = 0;
    std::int64_t centavos = 0;
    platform::sys::TDateTime vencimento{};
    bool entrada = false;  // due and paid on the sale date
};
// The entry (its percentage of the amount, rounded to cents) as instalment
// 1, then the rest in equal shares rounded to cents; a positive remainder
// goes to the first share, a negative one to the last. Share k falls due
// on the sale date + the first days + (k - 1) times the days between.
std::vector<Parcela> Parcelamento(std::int64_t centavos, const PlanoVenda& plano, platform::sys::TDateTime data);

// The agreement register's states, in list order.
const std::vector<std::string>& EstadosConvenio();

}  // namespace backoffice::sales
