// Both readings of the ICMS base reduction, with the edge cases each screen
// pins: the effective rate 12 over 18 gives two thirds of the value, the
// reduction percent takes its share off the base, no rate gives nothing.
#include <backoffice/purchases/reducao_icms.h>

#include <gtest/gtest.h>

namespace {

using backoffice::purchases::CalculaIcmsReduzido;
using backoffice::purchases::LeituraReducaoIcms;
using platform::sys::Currency;

struct Caso {
    const char* nome;
    LeituraReducaoIcms leitura;
    const char *valor, *reducao, *aliquota, *base, *icms;
};

class ReducaoIcms : public ::testing::TestWithParam<Caso> {};

TEST_P(ReducaoIcms, BaseEValor) {
    const Caso& c = GetParam();
    auto r = CalculaIcmsReduzido(c.leitura, Currency::FromString(c.valor), Currency::FromString(c.reducao),
                                 Currency::FromString(c.aliquota));
    EXPECT_EQ(r.base, Currency::FromString(c.base)) << r.base.ToString();
    EXPECT_EQ(r.valor, Currency::FromString(c.icms)) << r.valor.ToString();
}

constexpr auto Efetiva = LeituraReducaoIcms::AliquotaEfetiva;
constexpr auto Percentual = LeituraReducaoIcms::PercentualReducao;

INSTANTIATE_TEST_SUITE_P(
    Leituras, ReducaoIcms,
    ::testing::Values(
        // 12 effective over 18: two thirds of the value, ICMS 12 % of it.
        Caso{"efetiva_dois_tercos", Efetiva, "150", "12", "18", "100", "18"},
        Caso{"efetiva_arredonda", Efetiva, "100", "12", "18", "66,6667", "12"},
        Caso{"efetiva_sem_reducao", Efetiva, "100", "0", "18", "100", "18"},
        Caso{"efetiva_sem_aliquota", Efetiva, "100", "12", "0", "0", "0"},
        // The same figure read as a percent taken off the base.
        Caso{"percentual_reduz", Percentual, "100", "12", "18", "88", "15,84"},
        Caso{"percentual_terco", Percentual, "100", "33,33", "18", "66,67", "12,0006"},
        Caso{"percentual_sem_reducao", Percentual, "100", "-1", "18", "100", "18"},
        Caso{"percentual_sem_aliquota", Percentual, "100", "12", "-5", "0", "0"}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
