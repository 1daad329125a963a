#pragma once
// What the EFD Contribuições steps share: the queries of a run (its transaction, the
// period and the company of the moment) and the readers of their fields.
#include <common/text_helpers.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cstdint>
#include <string>

namespace backoffice::fiscal::efd_contrib_detail {

namespace db = platform::db;
namespace sys = platform::sys;
using platform::sys::Currency;
using platform::sys::TDateTime;
using platform::util::Trim;

// The six invoice models of the file.
inline constexpr const char* kModelosNota = "('01', '02', '06', '21', '22', '55')";

// An invoice of the company and period that the file lists (alias n); with
// `canceladaNaSefaz` also one cancelled at SEFAZ, whatever else marked it.
inline std::string NotaDoPeriodo(const std::string& n, bool canceladaNaSefaz = false) {
    const std::string valida = canceladaNaSefaz
                                   ? "(" + n + ".CANCELADA_NF = 'N' or " + n + ".STATUS_CANCELADO = 'S')"
                                   : n + ".CANCELADA_NF = 'N'";
    return n + ".COD_EMP = :CODEMP and " + n + ".DATA_EMISSAO_NF between :DATAINI and :DATAFIN and " + valida +
           " and " + n + ".CODIFICACAO_FISCAL in " + kModelosNota;
}

// A sale item that counts (aliases V and IV): the company's, of the period, sale and
// item not cancelled.
inline const std::string kVendaValida =
    "V.COD_EMP = :CODEMP and V.DATA_VEN between :DATAINI and :DATAFIN and V.TOTAL_VEN > 0 and "
    "coalesce(V.CANCELADA_VEN, 0) = 0 and coalesce(IV.CANCELADO, 0) = 0";

inline std::string Txt(const db::DataSet& q, const char* campo) {
    const auto& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : Trim(f.AsString());
}
inline std::string Bruto(const db::DataSet& q, const char* campo) {
    const auto& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}
inline Currency Val(const db::DataSet& q, const char* campo) {
    const auto& f = q.FieldByName(campo);
    return f.IsNull() ? Currency() : f.AsCurrency();
}
inline int Int(const db::DataSet& q, const char* campo) {
    const auto& f = q.FieldByName(campo);
    return f.IsNull() ? 0 : f.AsInteger();
}
inline TDateTime Data(const db::DataSet& q, const char* campo) {
    const auto& f = q.FieldByName(campo);
    return f.IsNull() ? 0 : f.AsDateTime();
}
inline std::string Sem(const db::DataSet& q, const char* campo) { return Trim(common::RetiraMascara(Txt(q, campo))); }
inline std::string Nove(std::int64_t n) { return sys::FormatFloat("000000000", static_cast<double>(n)); }
inline std::string Tres(int n) { return sys::FormatFloat("000", n); }

// Every query of a run: its transaction, the period and the company of the moment.
class Consulta : public db::Query {
public:
    Consulta(db::Database& banco, db::Transaction& tr, const std::string& sql) : db::Query(banco, tr) {
        SetSQL(sql);
    }
    Consulta& P(const char* nome, int v) {
        if (FindParam(nome)) ParamByName(nome).SetAsInteger(v);
        return *this;
    }
    Consulta& Periodo(TDateTime ini, TDateTime fim, int codEmp) {
        if (FindParam("DATAINI")) ParamByName("DATAINI").SetAsDate(ini);
        if (FindParam("DATAFIN")) ParamByName("DATAFIN").SetAsDate(fim);
        return P("CODEMP", codEmp);
    }
};

}  // namespace backoffice::fiscal::efd_contrib_detail
