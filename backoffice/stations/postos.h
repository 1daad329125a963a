#pragma once
// The fuel-station settings of a company without windows: the
// concentrator row, the tanks and pumps numbered from 1 per company by the
// insert itself, and the nozzles. Each save is one unit of work committed at
// once, under the right of the menu item "C2".
#include <platform/db/database.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::stations {

inline constexpr const char* kAcessoPostos = "C2";

struct Concentrador {
    int concentrador = -1;  // 0 "CompanyTec", 1 "VW Tech"; -1 none
    int tipoComunicacao = -1;  // 0 "Serial", 1 "TCP/IP"
    std::string porta, ip, velocidade;
};
struct Tanque {
    int codigo = 0;  // 0: a new tank, numbered by the insert
    std::string codPro, produto, capacidade, saldoInicial;
};
struct Bico {
    std::string codigo, tanque, fisico, casaPreco, casaVolume, casaEncerrante;
};
struct Bomba {
    int codigo = 0;  // 0: a new pump
    std::string serie, fabricante, modelo;
    int tipoMedicao = -1;  // 0 "Digital", 1 "Analógica"
    std::string lacre, aplicacao;  // dd/mm/yy, "" or the blank mask for none
};

class Postos {
public:
    Postos(platform::db::Database& db, int codEmp);

    std::optional<Concentrador> LeConcentrador();
    std::vector<Tanque> Tanques();
    std::vector<Bico> Bicos();
    std::vector<Bomba> Bombas();

    // Each throws with the database's own text when the row is refused
    // (a nozzle key twice, a missing required value), and when the right is
    // missing (common::kSemPermissao).
    void GravaConcentrador(const Concentrador& c);
    int GravaTanque(const Tanque& t);  // the tank's number
    // `antigo`: the nozzle's key as read (COD_TAQ, CODIGO_BICO), none for a new one.
    void GravaBico(const Bico& b, const std::optional<std::pair<int, int>>& antigo);
    int GravaBomba(const Bomba& b);
    // The product of a tank: its coupon name, none when not registered.
    std::optional<std::string> Produto(int codPro);

private:
    platform::db::Database& db_;
    int codEmp_;
};

}  // namespace backoffice::stations
