#pragma once
// Scheduled prices without windows: the list of products with a scheduled
// price, applying or discarding them, and the shelf label with the scheduled
// price in the PPLA printer language sent to the label port (a setting).
#include <platform/db/database.h>
#include <platform/sys/currency.h>

#include <string>
#include <vector>

namespace backoffice::products {

// COD_PRO, NOME_PRO, PRECO_PROGRAMADO, PRECO_PROGRAMADO_PRAZO, COD_SEC,
// DESC_CUPOM, NOME_SEC and the sale unit's DESCRICAO of the products with a
// scheduled price, by name.
const std::string& SqlPrecosProgramados();

struct Programado {
    int codPro = 0;
    platform::sys::Currency preco, prazo;  // 0 for none
};
// Applies each row's scheduled prices (cash, instalment or both) and clears
// them; one commit per statement, as the rows are independent.
void AplicaProgramados(platform::db::Database& db, const std::vector<Programado>& linhas);
// Clears both scheduled prices of one product. False on a database error
// (rolled back; the form shows "Erro ao excluir").
bool DescartaProgramado(platform::db::Database& db, int codPro);

// The label of one product: STX "O0220", STX "e", STX "L", "H16", "D11",
// the code, the coupon description (29 characters, words capitalised), the
// unit, "R$", the scheduled price grouped by thousands, and "E".
std::string EtiquetaProgramado(int codPro, const std::string& descCupom, const std::string& unidade,
                               platform::sys::Currency preco);
struct LinhaEtiqueta {
    int codPro = 0;
    std::string descCupom, unidade;
    platform::sys::Currency preco;
};
// One label per row; the port is opened, written and closed for each. Throws
// the port's error (platform::device::EOrviDevice) when it cannot be written.
void ImprimeEtiquetasProgramados(const std::vector<LinhaEtiqueta>& linhas, const std::string& porta);
// The label port of this station: [Etiquetas] PortaPrecosProgramados of
// configlocal.ini in the program folder, "LPT1" when unset (mapped to a
// device by the [Portas] map of platform/device).
std::string PortaEtiquetaProgramados();

}  // namespace backoffice::products
