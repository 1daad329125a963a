#pragma once
// The three small period reports of the sales: profit per day (or revenue
// and expense per day), the summary per payment form and the sales per
// section with each item's share of its sale's discount; and their forms
// TFrmRelVendasLucro, TFrmRelResumoVendas and TFrmRelVendasSecao.
#include "backoffice/sales/ui.h"

#include <backoffice/reports/selecao.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>

namespace backoffice::sales {

inline constexpr const char* kAcessoRelVendasLucro = "R122";
inline constexpr const char* kAcessoRelResumoVendas = "R138";
inline constexpr const char* kAcessoRelVendasSecao = "R139";

struct OpcoesRelLucro {
    platform::sys::TDateTime inicio = 0, fim = 0;
    bool todasEmpresas = false;
    int codEmp = 1;
    int codUsu = 0;  // all companies: this user's
};
struct RelLucro {
    reports::ConsultaRelatorio consulta{""};
    std::string titulo, modelo;
};
// RDG option 1 (per day: TOTAL, TOTALCUSTO, DIASEMANA, DIASTRING) or 2 (the
// rows of SP_REL_DESPESA_RECEITA with STRINGDIA).
RelLucro MontaRelVendasLucro(const OpcoesRelLucro& o, int opcao);
RelLucro MontaRelResumoVendas(const OpcoesRelLucro& o);
// A sale whose total plus discount is 0 gives its items no discount share.
RelLucro MontaRelVendasSecao(const OpcoesRelLucro& o);

// "Lucro (%)": 100 when the base (cost, expense) is 0, else the profit over the base × 100, ",#0.00".
std::string PercentualLucro(platform::sys::Currency valor, platform::sys::Currency base);
// "Percentual" of a section: "0,00" unless both its total and the grand total are above 0.
std::string PercentualSecao(platform::sys::Currency total, platform::sys::Currency geral);

class TFrmRelVendasLucro : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelVendasLucro(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ~TFrmRelVendasLucro() override;
    ui::RadioGroup* RDG;
    void Executa(reports::SaidaRelatorio saida) override;

private:
    int codEmp_;
    platform::db::Query q_;
};

// The period reports whose only choices are the period and the companies: one
// window over the report's name, caption, right and statement.
struct DefinicaoRelPeriodo {
    const char* nome;
    const char* titulo;
    const char* acesso;
    RelLucro (*monta)(const OpcoesRelLucro&);
};

class TFrmRelPeriodoVendas : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelPeriodoVendas(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                         DefinicaoRelPeriodo def);
    ~TFrmRelPeriodoVendas() override;
    void Executa(reports::SaidaRelatorio saida) override;

protected:
    // The run's last adjustments (the printer, the template's hooks).
    virtual void Prepara(reports::ExecucaoRelatorio&) {}
    platform::db::Query& Dados() { return q_; }

private:
    int codEmp_;
    DefinicaoRelPeriodo def_;
    platform::db::Query q_;
};

class TFrmRelResumoVendas : public TFrmRelPeriodoVendas {
public:
    // `impressora`: [ConfiguracaoLocal] IMPRESSORA_REL ("" the default printer).
    TFrmRelResumoVendas(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                        std::string impressora = {});

protected:
    void Prepara(reports::ExecucaoRelatorio& e) override;

private:
    std::string impressora_;
};

class TFrmRelVendasSecao : public TFrmRelPeriodoVendas {
public:
    TFrmRelVendasSecao(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);

protected:
    void Prepara(reports::ExecucaoRelatorio& e) override;
};

}  // namespace backoffice::sales
