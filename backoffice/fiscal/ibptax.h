#pragma once
// The IBPT tax table: the ";" CSV of approximate tax burdens per NCM,
// downloaded over HTTPS from a configured address, parsed from a file and
// searched by code. Only what the product register and the rates refresh
// use; the state and municipal rates are parsed but nobody stores them.
#include <platform/net/http.h>
#include <platform/sys/error.h>

#include <string>
#include <vector>

namespace backoffice::fiscal {

class EOrviIBPTax : public platform::sys::Exception {
public:
    using Exception::Exception;
};

struct TIBPTItem {
    std::string NCM;
    std::string Excecao;
    int Tabela = 0;  // 0 NCM, 1 NBS, 2 LC 116
    std::string Descricao;
    double FederalNacional = 0, FederalImportado = 0, Estadual = 0, Municipal = 0;
};

class TOrviIBPTax {
public:
    // Where DownloadTabela fetches the table (a setting; no built-in address).
    std::string URLDownload;
    platform::net::HttpSettings Http;
    // The lines of the last download.
    std::vector<std::string> Arquivo;

    // Raises EOrviIBPTax without an address or when the transfer fails
    // (any answer other than 200 included).
    void DownloadTabela();
    // Writes the downloaded lines to a file (CR LF ended).
    void SalvarArquivo(const std::string& arquivo) const;
    // Loads and parses a table file (EOrviIBPTax when missing); true when it
    // holds at least one item. The header line and lines that are not items
    // are skipped.
    bool AbrirTabela(const std::string& arquivo);
    // The first item whose code equals `codigo` (trimmed, case ignored;
    // `parcial`: contains it). EOrviIBPTax "Tabela de itens ainda não foi
    // aberta!" when no table is open.
    bool Procurar(const std::string& codigo, TIBPTItem& item, bool parcial = false) const;

    const std::vector<TIBPTItem>& Itens() const { return itens_; }

private:
    bool aberta_ = false;
    std::vector<TIBPTItem> itens_;
};

}  // namespace backoffice::fiscal
