#pragma once
// The invoice arithmetic lives in common/ (the NF-e program's invoice form
// shares the item taxes, the instalment split and the book lines).
#include <backoffice/purchases/reducao_icms.h>
#include <common/nota_calculo.h>

namespace backoffice::purchases {
using common::notas::Acrescimos;
using common::notas::AjustaLinhasAoTotal;
using common::notas::CalculaItens;
using common::notas::ContadoresMapa;
using common::notas::Currency;
using common::notas::DivideParcelas;
using common::notas::IpiTributado;
using common::notas::ItemCalculo;
using common::notas::LinhaLivroNota;
using common::notas::LinhasLivro;
using common::notas::LinhasLivroDaNota;
using common::notas::MercadoriaDoItem;
using common::notas::OperacaoDoItem;
using common::notas::Parcela;
using common::notas::PercentualFrete;
using common::notas::PlanoPagamento;
using common::notas::PropostaMapa;
using common::notas::RateioNota;
using common::notas::RecusaCalculo;
using common::notas::RegraCalculo;
using common::notas::ResumeMapa;
using common::notas::ResumoMapa;
using common::notas::SomaTotais;
using common::notas::TotaisNota;
using common::notas::TotalizadorMapa;
using common::notas::ValoresIcmsLivro;
using common::notas::ValoresItem;
}  // namespace backoffice::purchases
