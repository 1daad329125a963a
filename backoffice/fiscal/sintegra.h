#pragma once
// The Sintegra file of one company and period: the record sources (the books,
// purchases, invoices, summary maps with their coupon sales, inventory and
// product register) turned into the lines of fiscal/sped/sintegra's
// GeraRegistro builders, and the run that writes them. No windows: the form
// hands the run to the worker-thread list and gets its texts through
// JanelaSintegra.
//
// The run opens a connection of its own (it works on a worker while the
// window keeps using the program's) and reads everything in one snapshot
// transaction. The file is written under a temporary name and takes its name
// only when whole: a failed run leaves no file. A coupon item without
// quantity or value is an error naming the item; the file is then not made
// (no quantity or value is invented for it).
#include <platform/db/database.h>
#include <platform/sys/datetime.h>
#include <platform/sys/error.h>

#include <functional>
#include <string>
#include <vector>

namespace backoffice::fiscal {

struct OpcoesSintegra {
    platform::sys::TDateTime inicio = 0, fim = 0;
    int codEmp = 0;
    std::string natureza = "3", finalidade = "1";  // the digits of the combo items
    bool r50 = true, r54 = true, r60M = true, r60A = true, r60D = true, r60I = true, r60R = true;
    bool r61 = true, r61R = true, r70 = true, r74 = true, r75 = true;
    bool incluirCancelados = true;
    int codInventario = 0;  // found by the form when r74 (CodigoInventarioSintegra)
    // The NF-e program's file: no cancelled items at all, the summary's first
    // COO and totaliser values as stored, the gross as the day's grand-total
    // difference, 60D after each 60A for that line's group, the 60R base only
    // for "TRI", and the situation codes without "OUT" (nor "CAN" outside 60A).
    bool programaNFe = false;
};

// What the run shows; each is called on the worker (the form hands it over).
struct JanelaSintegra {
    std::function<void(const std::string&)> progresso;  // EdtRegistro
    std::function<void(const std::string&)> memo;       // a line of Memo
    std::function<void(const std::string&)> mensagem;   // a message box
    std::function<bool()> parar;                        // true: stop the run (program closing)
};

// The run failed on rows that would need invented data; `linhas` names each.
// Records 50/54 asked for while the period's documents are in neither book.
class ESintegraLivrosVazios : public platform::sys::Exception {
public:
    using platform::sys::Exception::Exception;
};

class ESintegraLinhas : public platform::sys::Exception {
public:
    explicit ESintegraLinhas(std::vector<std::string> linhas);
    const std::vector<std::string>& Linhas() const { return linhas_; }

private:
    std::vector<std::string> linhas_;
};

struct ResultadoSintegra {
    int n50 = 0, n54 = 0, n60 = 0, n61 = 0, n70 = 0, n74 = 0, n75 = 0;
    std::string totais;  // the totals text of record 90
};

// The company's inventory of that day, 0 when there is none.
int CodigoInventarioSintegra(platform::db::Database& db, platform::sys::TDateTime data, int codEmp);

// "" when the period can be generated, else the message to show.
std::string ValidaPeriodoSintegra(platform::sys::TDateTime inicio, platform::sys::TDateTime fim);

// The totals text of record 90 from the seven counters.
std::string TotaisSintegra(const ResultadoSintegra& r);

// Writes the file `arquivo` on a connection of its own made from `conexao`.
// Throws (leaving no file) on any failure.
ResultadoSintegra GeraArquivoSintegra(const platform::db::ConnectionSettings& conexao, const OpcoesSintegra& o,
                                      const std::string& arquivo, const JanelaSintegra& janela);

// The validator program the company names, mapped onto this file system ("" for none).
std::string CaminhoValidadorSintegra(platform::db::Database& db, int codEmp);
// Starts it without a shell and without waiting; throws when it cannot start.
void IniciaValidadorSintegra(const std::string& caminho);

// Where the file goes by default: [SINTEGRA] PASTA of the program's INI, a
// Windows path mapped under the data folder; empty: "Sintegra/" under it.
std::string PastaSintegra(const std::string& valorIni);

}  // namespace backoffice::fiscal
