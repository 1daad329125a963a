#pragma once
// The checkout stations of a company (CAIXA) with their fiscal-printer
// indices per ICMS group (INDICE_ECF) and per payment form
// (INDICE_FORMA_PAGAMENTO), without windows: the register's save, read and
// delete under the right "C016", the index lists and the lookup's search.
// The form moves texts between its controls and these.
#include <common/table_register.h>

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::stations {

using common::Resultado;
using common::Valores;

inline constexpr const char* kAcessoCaixa = "C016";

// Every column the register writes but the key, in the table's order.
const std::vector<std::string>& ColunasCaixa();

// ---- control <-> column rules (plain functions, tested by table) ----
// The drawer list position (-1 none) and INDICE_GAVETA (position + 1; 0 none).
int GavetaDoItem(int item);
int ItemDaGaveta(int gaveta);
// Decimal places: item 0 "2 Casas", 1 "3 Casas"; 2 when nothing is chosen.
int CasasDoItem(int item);
int ItemDasCasas(const std::string& casas);  // -1 for NULL or another value
// The scale port list ("COM1".."COM9"): the port number, "" (NULL) for none.
std::string PortaBalancaDoItem(int item);
int ItemDaPortaBalanca(const std::string& porta);
// The baud list; "" (NULL) for none, -1 for a rate not listed.
const std::vector<std::string>& BaudsBalanca();
std::string BaudDoItem(int item);
int ItemDoBaud(const std::string& baud);
// "SEM BALANÇA" (item 7) takes no port nor baud.
inline constexpr int kSemBalanca = 7;
// "Data SB" and "Hora SB" as one date-time text, "" when both are empty
// (throws on a date or time that is not one).
std::string DataHoraSB(const std::string& data, const std::string& hora);
struct DataEHora {
    std::string data, hora;
};
DataEHora SeparaDataHoraSB(const std::string& dataHora);
// "Imprimir Ficha": 0 "Sim", 1 "Não".
std::string FichaDoItem(int item);
int ItemDaFicha(const std::string& ficha);
// "COM1"/"COM2" to their item; anything else to none.
int ItemDaPortaImpressora(const std::string& porta);

struct LinhaIndiceEcf {
    int grupo = 0;
    std::string nome, indice, r03;
};
struct LinhaIndiceForma {
    int forma = 0;
    std::string descricao, indice, descricaoEcf;
};

struct GrupoIcmsEcf {
    std::string nome;
    bool ecf = false;
};

class Caixas {
public:
    Caixas(platform::db::Database& db, int codEmp);

    int Empresa() const { return codEmp_; }

    // Right "I" for a new station, "A" otherwise; one insert or update of
    // every column; "Erro ao Gravar o Caixa" on any failure (rolled back).
    Resultado Gravar(bool inserindo, const std::string& codigo, const Valores& v);
    // The station's columns as texts (NULL as ""; R01_DATAHORA_SB as
    // "dd/mm/yyyy hh:nn:ss"); nullopt when there is none.
    std::optional<Valores> Ler(int codigo);
    // Right "E"; refused while a sale, a cash opening or another record
    // still names the station; then its index rows and the station in one
    // transaction ("Erro ao Excluir o Caixa" when the database refuses).
    Resultado PodeExcluir(int codigo);
    Resultado Excluir(int codigo);

    // The index lists of one station, ordered by group and by form.
    std::vector<LinhaIndiceEcf> IndicesEcf(int caixa);
    std::vector<LinhaIndiceForma> IndicesForma(int caixa);
    // The ICMS group of a typed code; nullopt when not registered.
    std::optional<GrupoIcmsEcf> Grupo(int codigo);
    // The payment form's name; nullopt when not registered.
    std::optional<std::string> Forma(int codigo);
    // One index row each, in its own unit of work (the messages of the form
    // on a refusal: "Digite o Índice ECF", "Digite o Índice R03", "Erro ao
    // gravar" ...).
    Resultado GravaIndiceEcf(int caixa, int grupo, const std::string& indice, const std::string& r03);
    Resultado ExcluiIndiceEcf(int caixa, int grupo);
    Resultado GravaIndiceForma(int caixa, int forma, const std::string& indice, const std::string& descricaoEcf);
    Resultado ExcluiIndiceForma(int caixa, int forma);

private:
    platform::db::Database& db_;
    int codEmp_;
};

// The lookup "Consulta de Caixa" over the company's stations.
common::DefinicaoConsulta ConsCaixa();

}  // namespace backoffice::stations
