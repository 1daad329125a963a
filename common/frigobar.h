#pragma once
// The hotel's minibar restocking, without windows, for the back office and
// the point of sale: the rooms with a minibar, each room's balance (the
// model's standard quantity less what the point of sale recorded on the
// room's accounts since the last restocking) and the restocking itself.
// Values are bound; the restocking asks its right and writes each room in
// one transaction.
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace common {

inline constexpr const char* kAcessoRelFrigobar = "F1";  // the back office's menu item "Hotelaria > Frigobar"

// The room number of a MESAS_ADICIONAIS row (alias M) without its leading
// zeros, as NumeroDoQuarto gives it, for comparing with a bound number.
inline constexpr const char* kNumeroQuartoSql = "TRIM(LEADING '0' FROM TRIM(M.DESCRICAO))";

// The restocking form counts over every account of the room, the report
// only over its accounts whose STATUS is 0 or 4.
enum class VarianteSaldoFrigobar { Reabastecimento, Relatorio };

// The room number as compared: the digits without leading zeros ("000101" and
// "101" are room 101); "" for an empty text, "0" or one that is not a number.
std::string NumeroDoQuarto(const std::string& texto);

// A statement and the values of its parameters.
struct ConsultaFrigobar {
    std::string sql;
    std::vector<std::pair<std::string, platform::db::Value>> parametros;
    // Sets the text and the values on the query (which stays closed).
    void Aplica(platform::db::Query& q) const;
};

// The company's rooms with a minibar (COD, QUARTO, TIPO, IDFRIGOBAR,
// DATA_HORA_ABASTECIMENTO), by number as text; `numero` ("" for every room)
// keeps the one whose number equals it.
ConsultaFrigobar ConsultaQuartosFrigobar(int codEmp, const std::string& numero);
// The balance lines (COD, QUARTO, DESC_FRIGOBAR, DESC_PROD, QTDE_ENTRADA,
// QTDE_SAIDA, QTDE_ATUAL) of one room (`codQuarto`), or with 0 of every
// room the report lists; only the lines consumed when `soConsumidos`.
ConsultaFrigobar ConsultaSaldoFrigobar(int codEmp, int codQuarto, VarianteSaldoFrigobar variante, bool soConsumidos);

struct QuartoFrigobar {
    int cod = 0;
    std::string numero, tipo;
};

class ReabastecimentoService {
public:
    ReabastecimentoService(platform::db::Database& db, int codEmp);
    // The room of a typed number with its type; nullopt when none.
    std::optional<QuartoFrigobar> BuscaQuarto(const std::string& numero);
    // True when the room was restocked on `hoje`'s date.
    bool AbastecidoHoje(int codQuarto, platform::sys::TDateTime hoje);
    // Right "I" of F1; the room's restocking moment set to `agora` in one
    // transaction, the row count checked (a room that is gone throws).
    void Reabastece(int codQuarto, platform::sys::TDateTime agora);

private:
    platform::db::Database& db_;
    int codEmp_;
};

}  // namespace common
