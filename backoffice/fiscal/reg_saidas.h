#pragma once
// The exits book written from what the shop recorded, without windows:
// one register per sale day of the model "02" series "D" sales (items by
// CFOP, CST, rate and ICMS group type), or one model "18" register per
// summary map of the period (items per ICMS group). Each run replaces the
// registers it wrote before for the same days (items included) and writes
// the new ones in one transaction, so running it twice leaves one set.
#include <platform/db/database.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace backoffice::fiscal {

// The access codes whose "I" right each generation needs.
inline constexpr const char* kAcessoRegSaidasSerieD = "P011";
inline constexpr const char* kAcessoRegSaidasMapa = "GerarLivroSaidasMapaResumo1";

inline constexpr const char* kMsgErroRegSaidasSerieD = "Erro ao gerar o lançamento";
inline constexpr const char* kMsgErroRegSaidasMapa = "erro ao gravar o Registro";

class ErroLivroSaidas : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The book columns of one item.
struct ValoresItemSaidas {
    int cfop = 0;
    platform::sys::Currency valorTotal, base, icms, isentas, outras, aliquota;
};

// The ICMS of a taxed value: value × rate / 100 rounded to four decimals;
// truncated, the integer part of (ICMS × 100 + 0.0009) / 100 (3.33 at 17 %:
// 0.5661, truncated 0.56).
platform::sys::Currency IcmsDoItem(platform::sys::Currency valor, platform::sys::Currency aliquota, bool truncar);

// The columns of an item by its trimmed group type: "TRI" base, ICMS and rate;
// "ISE"/"NT" exempt; "ST" other values; any other type (series D only) other
// values, so the accounting value is always accounted for. The summary map's
// CFOP is 5405 for "ST" and 5102 otherwise; the series-D one comes in `cfop`.
ValoresItemSaidas ItemSaidasPorTipo(const std::string& tipoGrp, platform::sys::Currency valor,
                                    platform::sys::Currency aliquota, bool truncar, int cfop);

struct GeracaoLivroSaidas {
    int excluidos = 0;  // registers of an earlier run replaced
    int registros = 0;
    int itens = 0;
};

// Progress lines of a run ("Dia 01/02/2024", "Mapa 12"...); may be empty.
using ProgressoLivroSaidas = std::function<void(const std::string&)>;

// Model "02" series "D": one register per sale day of the period (numbers
// from every sale of the day, cancelled ones too; value and items from the
// sales not cancelled and their items not cancelled), item numbers running
// on across the run. The day's earlier model-02 series-D registers not tied
// to an other exit or a map are replaced. A failure rolls the whole run back
// and is ErroLivroSaidas("Erro ao gerar o lançamento").
GeracaoLivroSaidas GeraRegSaidasSerieD(platform::db::Database& banco, int codEmp, platform::sys::TDateTime inicio,
                                       platform::sys::TDateTime fim, const ProgressoLivroSaidas& progresso = {});

// Model "18": the period's model-18 registers are deleted with their items,
// then one register per map whose taxed, exempt, not-taxed and ST groups add
// up to more than 0, with one item per such group above 0, by COD_GRP; the
// ICMS truncated when the map's cash register truncates (TRUNCAR_CAI "S").
// A failure rolls the whole run back and is ErroLivroSaidas("erro ao gravar o Registro").
GeracaoLivroSaidas GeraRegSaidasMapaResumo(platform::db::Database& banco, int codEmp,
                                           platform::sys::TDateTime inicio, platform::sys::TDateTime fim,
                                           const ProgressoLivroSaidas& progresso = {});

}  // namespace backoffice::fiscal
