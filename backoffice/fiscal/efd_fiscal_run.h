#pragma once
// What one GeraSped holds while it runs (the files of TdmEFDFiscal only).
#include "backoffice/fiscal/efd_fiscal.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

namespace backoffice::fiscal {

// The period's own ICMS as block C's documents declare it: the exits' (CFOP 5, 6 and 7)
// debits and the entries' (CFOP 1, 2 and 3) credits, for E110.
struct ApuracaoIcms {
    platform::sys::Currency debitos, creditos;
    platform::sys::Currency stRetido;  // ICMS-ST the exits retained as substitute
    void Soma(const std::string& cfop, platform::sys::Currency icms, platform::sys::Currency icmsSt = {}) {
        const char c = cfop.empty() ? ' ' : cfop[0];
        if (c >= '5' && c <= '7') debitos += icms, stRetido += icmsSt;
        else if (c >= '1' && c <= '3') creditos += icms;
    }
};

struct TdmEFDFiscal::Execucao {
    Execucao(platform::db::Database& d, const ProgressoSped& p, std::string dir)
        : db(d), tr(d, platform::db::Isolation::Snapshot), cache(d), progresso(p), pasta(std::move(dir)) {
        tr.StartTransaction();  // TRFiscal: one view of the month for the whole file
    }
    ~Execucao() {
        Fecha();
        if (tr.InTransaction()) tr.Rollback();
    }
    // A query of the run with the parameters it names set.
    std::unique_ptr<platform::db::Query> Abre(const std::string& sql, int codEmp, platform::sys::TDateTime ini,
                                              platform::sys::TDateTime fim, int codInv = 0);
    // A statement prepared once for the run (the per-document lookups).
    platform::db::Query& Cache(const std::string& sql);
    void Fecha();

    platform::db::Database& db;
    platform::db::Transaction tr;
    platform::db::QueryCache cache;
    ProgressoSped progresso;
    std::string pasta;
    efd::TOrviIndPerfil perfil = efd::TOrviIndPerfil::pfPerfilA;
    std::unique_ptr<platform::db::Query> qEmpresa, qClientes, qFornec, qMedidas, qProdutos, natOperacao, nfSaidas,
        qNFCe, nfEntradas, qCaixa;
    std::set<std::string> participantes;  // the COD_PART of the 0150 written
    std::vector<std::string> pendencias;  // rows whose data the file lacks
    ApuracaoIcms apuracao;
};

}  // namespace backoffice::fiscal
