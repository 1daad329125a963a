/*
 * Downloads, saves, parses and searches a ";" separated tax table. The download only fills the
 * list of raw lines; a search works on the parsed items, which come from a file. The usual path is
 * therefore download, save, open and then search, though an existing file can be opened directly.
 */
#include "backoffice/fiscal/ibptax.h"

#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace backoffice::fiscal {

using platform::util::Trim;

namespace {

// A quote switches the quoted state and is itself dropped, so a;"b;c" gives the two fields "a" and
// "b;c". The last field is added after the loop, so even an empty line gives one empty field.
std::vector<std::string> Separa(const std::string& linha) {
    std::vector<std::string> r;
    std::string campo;
    bool aspas = false;
    for (char c : linha) {
        if (c == '"') aspas = !aspas;
        else if (c == ';' && !aspas) r.push_back(std::exchange(campo, {}));
        else campo += c;
    }
    r.push_back(campo);
    return r;
}

// The table writes rates with "." or "," as the decimal separator.
bool Taxa(const std::string& texto, double& valor) {
    std::string s = Trim(texto);
    std::replace(s.begin(), s.end(), ',', '.');
    if (s.empty()) return false;
    // The classic locale keeps the dot as decimal separator whatever the program's locale is. The
    // whole text must be consumed: "4,20" gives 4.2, while "4.2x" is refused.
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    in >> valor;
    return !in.fail() && in.eof();
}

std::string Maiusculas(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void TOrviIBPTax::DownloadTabela() {
    if (Trim(URLDownload).empty()) throw EOrviIBPTax("Endereço de download da tabela IBPT não informado");
    platform::net::HttpClient http(Http);
    const auto resp = http.get(URLDownload);
    if (!resp.ok() || resp.httpCode != 200)
        throw EOrviIBPTax("Erro ao baixar a tabela IBPT: " +
                          (resp.errorText.empty() ? "HTTP " + std::to_string(resp.httpCode) : resp.errorText));
    // Reached only after a good answer, so a failed download keeps the previous lines. CR is
    // stripped below because SalvarArquivo writes it again.
    Arquivo.clear();
    std::istringstream in(resp.body);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        Arquivo.push_back(l);
    }
}

void TOrviIBPTax::SalvarArquivo(const std::string& arquivo) const {
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    for (const auto& l : Arquivo) out << l << "\r\n";
    // Closing flushes the buffer, so a write that fails at the very end is still seen by the test
    // below.
    out.close();
    if (!out) throw EOrviIBPTax("Erro ao gravar o arquivo " + arquivo);
}

bool TOrviIBPTax::AbrirTabela(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) throw EOrviIBPTax("Arquivo " + arquivo + " não encontrado");
    // Parsed into a local list, so the table already loaded stays in use until the new one has
    // been read through.
    std::vector<TIBPTItem> itens;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        const auto c = Separa(l);
        // codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;...
        if (c.size() < 8) continue;
        TIBPTItem it;
        int tipo = 0;
        // A header line drops out here, since its type column holds no integer.
        if (Trim(c[0]).empty() || !platform::sys::TryStrToInt(Trim(c[2]), tipo)) continue;
        if (!Taxa(c[4], it.FederalNacional) || !Taxa(c[5], it.FederalImportado)) continue;
        // The result is ignored on purpose of the format: a blank state or municipal rate stays
        // zero and the item is kept, while both federal rates are required.
        Taxa(c[6], it.Estadual);
        Taxa(c[7], it.Municipal);
        it.NCM = Trim(c[0]);
        it.Excecao = Trim(c[1]);
        it.Tabela = tipo;
        it.Descricao = Trim(c[3]);
        itens.push_back(std::move(it));
    }
    itens_ = std::move(itens);
    // Set even when no item was found: a search then returns false instead of raising.
    aberta_ = true;
    return !itens_.empty();
}

bool TOrviIBPTax::Procurar(const std::string& codigo, TIBPTItem& item, bool parcial) const {
    if (!aberta_) throw EOrviIBPTax("Tabela de itens ainda não foi aberta!");
    const std::string alvo = Maiusculas(Trim(codigo));
    for (const auto& it : itens_) {
        const std::string ncm = Maiusculas(it.NCM);
        // The first match in file order wins, so of several rows with the same code and different
        // exceptions the earliest is returned. An empty code with `parcial` matches the first
        // item. `item` is left untouched when nothing matches.
        if (parcial ? ncm.find(alvo) != std::string::npos : ncm == alvo) {
            item = it;
            return true;
        }
    }
    return false;
}

}  // namespace backoffice::fiscal
