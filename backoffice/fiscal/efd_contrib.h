#pragma once
// TDMefd: the EFD Contribuições generation. It reads one company, or every company
// ("Gerar Matriz Filial"), over a period in a transaction of its own (TREfd) and fills
// the writer block by block: 0 (one 0140 per company with its participants, units and
// items), A, C (invoices, purchases and fiscal-printer summaries), D, F, 1 and 9.
//
// The NF-e program's variant is an option of the same run (`programaNFe`): always the
// signed-in company in one pass, customers of the period's sales among the participants,
// item codes of six digits, block C without the fiscal printers.
//
// Each run starts from a fresh writer. A run that fails rolls the transaction back,
// drops the writer's registers and its partial file: an older file of the same name
// stays as it was. The settings of each company live in EFD_PISCOFINS.
#include "backoffice/fiscal/icones_sped.h"

#include <fiscal/sped/efdcontrib/spedpiscofins.h>
#include <platform/db/database.h>
#include <platform/db/dataset.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::fiscal {

using platform::sys::TDateTime;

// The company's EFD_PISCOFINS row: each value the position of its radio item.
struct EfdContribConfig {
    int versao = 0;
    int regime = 0;
    int metodo = 0;
    int tipoCont = 0;
    bool existe = false;  // the company already has a row
};

// A company without a row reads as all zeros with existe false.
EfdContribConfig LeConfigEfdContrib(platform::db::Database& db, int codEmp);
// Updates the company's row or inserts it, in one unit of work.
void GravaConfigEfdContrib(platform::db::Database& db, int codEmp, const EfdContribConfig& config);

// The default folder of the files (the setting's default; the NF-e program's own with
// `programaNFe`) and the file name of a period.
std::string PastaPadraoEfdContrib(bool programaNFe = false);
// The folder a setting names (a Windows or local folder, mapped, ending with "/"); an
// empty setting gives the default folder.
std::string PastaEfdContrib(const std::string& valorIni, bool programaNFe = false);
std::string ArquivoEfdContrib(TDateTime dataIni);

struct EfdContribPedido {
    TDateTime dataIni = 0, dataFim = 0;
    int codEmp = 0;             // the signed-in company
    bool matrizFilial = false;  // every company of the user's (never in the NF-e program)
    int codUsu = 0;             // the signed-in user: "Gerar Matriz Filial" takes their companies only
    bool programaNFe = false;   // the NF-e program's variant
    std::string pasta;          // ends with "/"; created when missing
    std::string arquivo;
};

struct EfdContribResultado {
    std::string arquivo;  // the whole path of the file written
    bool comErros = false;
};


class TDMefd {
public:
    // The program's instance (the start-up's) is the one DMefd() finds; a second
    // one made with principal false stays private to its owner.
    explicit TDMefd(bool principal = true);
    ~TDMefd();
    TDMefd(const TDMefd&) = delete;
    TDMefd& operator=(const TDMefd&) = delete;

    // The last run's period, company and option (kept between runs).
    TDateTime DATA_INCIO = 0, DATA_Fim = 0;
    int EmpresaGera = 0;
    bool GeraMatrizFilial = false;
    bool ProgramaNFe = false;
    // Set when the writer reported a check during the current run.
    bool Errogeracao = false;

    // Each progress line (text and icon); the form lists them.
    std::function<void(const std::string&, int)> AdicionaItem;

    // One whole run; raises on a failure after undoing it (no file, no open transaction).
    EfdContribResultado Gera(platform::db::Database& db, const EfdContribPedido& pedido);

    ::fiscal::sped::efdcontrib::TOrviSPEDPisCofins& PisCofins() { return *PisCofins_; }
    bool EmExecucao() const { return emExecucao_; }
    // TREfd still open (never once a run has returned or raised).
    bool EmTransacao() const { return TREfd_ && TREfd_->InTransaction(); }

private:
    void Linha(const std::string& texto, int icone);
    void Executa(const EfdContribPedido& pedido);
    void Bloco_0(const EfdContribPedido& pedido);
    void Bloco_a();
    void Bloco_C();
    void Bloco_d();
    void Bloco_f();
    void FechaTudo();
    void NotasSaida(platform::db::DataSet& notas);
    // The NFC-e of the period: one C100 (model 65) each, its PIS and COFINS per CFOP and CST in C175.
    void NFCe(platform::db::DataSet& vendas);
    void NotasEntrada(platform::db::DataSet& entradas);
    void Ecfs(platform::db::DataSet& caixas);
    void Participantes();
    void Produtos();
    bool BuscaPag(int codNF);
    bool BuscaPagENT(int codEnt);
    bool CSOSN(int codCfo);
    std::vector<int> EmpresasDaRun() const;
    platform::db::Transaction& TREfd() { return *TREfd_; }

    std::unique_ptr<::fiscal::sped::efdcontrib::TOrviSPEDPisCofins> PisCofins_;
    platform::db::Database* db_ = nullptr;
    std::unique_ptr<platform::db::Transaction> TREfd_;
    int empresaLogada_ = 0;
    int codUsu_ = 0;
    bool cComDados_ = false;
    bool emExecucao_ = false;
};

// The instance the start-up created (nullptr before it and after it is gone).
TDMefd* DMefd();

}  // namespace backoffice::fiscal
