#pragma once
// What the sources of the report forms share: their includes, the names
// they use and the helpers (relatorios_base.cpp). Include it in those
// sources only.
#include "backoffice/stock/relatorios_base.h"

#include "backoffice/stock/formularios.h"
#include "backoffice/stock/layout.h"
#include "backoffice/stock/rel_estoque.h"
#include "backoffice/stock/relatorios_produtos.h"

#include <backoffice/products/formularios.h>
#include <backoffice/products/produto_regras.h>
#include <common/control_builder.h>
#include <common/register_forms.h>
#include <common/text_helpers.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <algorithm>

namespace backoffice::stock {

namespace relatorio {

namespace db = platform::db;
namespace rpt = platform::report;
namespace sys = platform::sys;
using common::Cria;
using platform::util::Trim;
using reports::ConsultaRelatorio;
using reports::ExecucaoRelatorio;
namespace d = reports::escolha;

// The order choice most filter pages offer.
inline const d::Itens kOrdem = {"Código", "Nome"};

// The code of a field, 0 when empty.
int CodigoOuZero(const common::TAlignedit& e);
// A text object of the template by name, nullptr when none.
platform::report::TextObject* Texto(platform::report::Report& r, const std::string& nome);
// "code - text" of each entry, the code padded with zeros to `digitos`.
void Preenche(common::TComboBox& c, const std::vector<EntradaCodigo>& entradas, int digitos = 0);
void Variaveis(platform::report::Report& r, const RelEstoque& rel);

}  // namespace relatorio

}  // namespace backoffice::stock
