#pragma once
// The IBPT tax table: the ";" text of approximate tax burdens per NCM, NBS
// or service-list item, downloaded over HTTPS from a configured address or
// read from a file, parsed into items and searched by code.
#include <platform/net/http.h>
#include <platform/sys/datetime.h>
#include <platform/sys/error.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::products {

// What a downloaded table that holds no item says.
inline constexpr const char* kIbptSemItens = "A tabela IBPT baixada não tem itens";

class EOrviIBPTax : public platform::sys::Exception {
public:
    using Exception::Exception;
};

enum class TOrviIBPTaxTabela { tabNCM = 0, tabNBS = 1, tabLST = 2 };

// One table line (columns 1 to 8).
struct TOrviIBPTaxRegistro {
    std::string NCM;
    std::string Excecao;
    TOrviIBPTaxTabela Tabela = TOrviIBPTaxTabela::tabNCM;
    std::string Descricao;
    double FederalNacional = 0, FederalImportado = 0, Estadual = 0, Municipal = 0;
};
using TIBPTItem = TOrviIBPTaxRegistro;

// The parsed items in file order.
class TOrviIBPTaxRegistros {
public:
    TOrviIBPTaxRegistro& New();
    // EOrviIBPTax when out of range.
    const TOrviIBPTaxRegistro& Items(std::size_t index) const;
    std::size_t Count() const { return itens_.size(); }
    bool Empty() const { return itens_.empty(); }
    void Clear() { itens_.clear(); }
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

private:
    std::vector<TOrviIBPTaxRegistro> itens_;
};

using TOrviIBPTaxErroImportacao = std::function<void(const std::string& ALinha, const std::string& AErro)>;

// The table's own fields (columns 9 to 13) are read from the first line
// after the header only; the columns are 13 per line.
class TOrviIBPTax {
public:
    static constexpr int kColunas = 13;

    // Where DownloadTabela fetches the table (a setting; no built-in address).
    // Only https addresses are fetched, always with the peer verified.
    std::string URLDownload;
    platform::net::HttpSettings Http;
    // The table text as downloaded or read.
    std::vector<std::string> Arquivo;
    platform::sys::TDateTime VigenciaInicio = 0, VigenciaFim = 0;
    std::string ChaveArquivo, VersaoArquivo, Fonte;
    std::string Token, CNPJEmpresa;  // kept for the callers; nothing here reads them
    TOrviIBPTaxErroImportacao OnErroImportacao;

    // Fetches URLDownload and parses it. The text replaces Arquivo and Itens
    // only when it parsed with its version and key; otherwise what was
    // loaded stays and EOrviIBPTax is raised (a transfer failure, any answer
    // other than 200 included, gives the client's error text).
    bool DownloadTabela();
    // Writes Arquivo to a file (CR LF ended).
    void SalvarArquivo(const std::string& arquivo) const;
    // A named file replaces Arquivo and is parsed; a blank name downloads
    // when nothing is loaded yet. True when Itens holds at least one item.
    bool AbrirTabela(const std::string& AFileName);
    // The first item whose trimmed code equals `codigo` trimmed, case ignored
    // (`parcial`: whose code contains it). EOrviIBPTax "Tabela de itens ainda
    // não foi aberta!" when there is no item.
    bool Procurar(const std::string& codigo, TOrviIBPTaxRegistro& item, bool parcial = false) const;
    // The same look-up into separate results, left as they were without a match.
    bool Procurar(const std::string& ACodigo, std::string& ex, std::string& descricao, TOrviIBPTaxTabela& tabela,
                  double& aliqFedNac, double& aliqFedImp, double& aliqEstadual, double& aliqMunicipal,
                  bool BuscaParcial = false) const;

    const TOrviIBPTaxRegistros& Itens() const { return itens_; }
    // The parser over Arquivo: the number of items.
    int CarregarItens();

private:
    void AvisarErroImportacao(const std::string& linha, const std::string& erro) const;
    TOrviIBPTaxRegistros itens_;
};

// The fields of one table line: ";" separated, a field in double quotes
// with a doubled quote for one, blanks and control characters skipped after
// a separator; an empty text has no field.
std::vector<std::string> SeparaCamposIBPT(const std::string& linha);
// A rate written with "." or "," (all but the last separator dropped);
// empty or unreadable gives 0.
double TaxaIBPT(const std::string& texto);

}  // namespace backoffice::products
