#pragma once
// The financial summary without windows: the company's unpaid receivables
// and payables due up to today and in the next five days, their totals and
// the rights asked before any of them is read.
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>

namespace backoffice::admin {

using platform::sys::Currency;
using platform::sys::TDateTime;

inline constexpr const char* kFuncaoResumo = "M300";

struct TotaisResumo {
    Currency receberVencido, receberProximos, pagarVencido, pagarProximos;
    Currency Sub1() const { return receberVencido - pagarVencido; }
    Currency Sub2() const { return receberProximos - pagarProximos; }
};

// "R$ " and the value with two decimals, no grouping.
std::string ValorResumo(Currency v);

class ResumoFinanceiro {
public:
    explicit ResumoFinanceiro(platform::db::Database& db) : db_(db) {}
    // Asks "I" under M300 (refused: throws with "Você não tem permissão para
    // efetuar esta operação."), then opens the four lists in their
    // transaction for the company and `hoje`: receivables due up to today,
    // in the next five days, payables the same; the totals of each.
    TotaisResumo Abre(platform::db::Query& ctrVenc, platform::db::Query& ctr, platform::db::Query& ctpVenc,
                      platform::db::Query& ctp, int codEmp, TDateTime hoje);
    // The customer register row of a receivable's customer, opened in `q`;
    // false (closed) when the customer is gone.
    bool AbreCliente(platform::db::Query& q, int codCli);

private:
    platform::db::Database& db_;
};

}  // namespace backoffice::admin
