#pragma once
// Minibar restocking and the minibar report, without windows: the rooms
// with a minibar, each room's balance (the model's standard quantity less
// what the point of sale recorded on the room's accounts since the last
// restocking), the restocking itself and the room lookup. Values are bound;
// the restocking asks its right and writes each room in one transaction.
#include <backoffice/reports/relatorio.h>

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>

namespace backoffice::sales {

inline constexpr const char* kAcessoRelFrigobar = "F1";  // the reports' menu item "Hotelaria > Frigobar"

// The restocking form counts over every account of the room, the report
// only over its accounts whose STATUS is 0 or 4.
enum class VarianteSaldoFrigobar { Reabastecimento, Relatorio };

// The room number as compared: the digits without leading zeros ("000101" and
// "101" are room 101); "" for an empty text, "0" or one that is not a number.
std::string NumeroDoQuarto(const std::string& texto);

// The company's rooms with a minibar (COD, QUARTO, TIPO, IDFRIGOBAR,
// DATA_HORA_ABASTECIMENTO), by number as text; `numero` ("" for every room)
// keeps the one whose number equals it.
reports::ConsultaRelatorio MontaQuartosFrigobar(int codEmp, const std::string& numero);
// The balance lines (COD, QUARTO, DESC_FRIGOBAR, DESC_PROD, QTDE_ENTRADA,
// QTDE_SAIDA, QTDE_ATUAL) of one room (`codQuarto`), or with 0 of every
// room the report lists; only the lines consumed when `soConsumidos`.
reports::ConsultaRelatorio MontaSaldoFrigobar(int codEmp, int codQuarto, VarianteSaldoFrigobar variante,
                                              bool soConsumidos);
// The report's rooms: the company's rooms with a minibar and an account of
// STATUS 0 or 4 (QUARTO = number + " - " + type, FRIGOBAR, DESCRICAO,
// IDFRIGOBAR, COD), by number as text.
reports::ConsultaRelatorio MontaRelFrigobar(int codEmp, const std::string& numero);
// The room lookup: every room of the company with its type (QUARTO, TIPO,
// COD); with a text, the rows whose type contains it, by type.
reports::ConsultaRelatorio MontaConsQuarto(int codEmp, const std::string& texto);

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

}  // namespace backoffice::sales
