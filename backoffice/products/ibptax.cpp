/*
 * Downloads, parses and searches the IBPT table, a semicolon-separated text whose first line is a
 * header. Both sources, the HTTPS answer and a local file, are turned into UTF-8 lines in Arquivo,
 * from which CarregarItens rebuilds the records and the version data. A download is parsed in a
 * separate object and moved over only when it is acceptable, while opening a file loads straight
 * into this one. Procurar needs a table with items, so a download or AbrirTabela must come first.
 */
#include "backoffice/products/ibptax.h"

#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <locale>
#include <sstream>

namespace backoffice::products {

using platform::util::Trim;

namespace {

std::string Maiusculas(std::string s) {
    // The cast to unsigned char is required: toupper is undefined for negative values, which
    // accented bytes can be where char is signed. Only single bytes are converted.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool Inicia(const std::string& s, const std::string& p) {
    return Maiusculas(s.substr(0, p.size())) == Maiusculas(p);
}

std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> r;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) {
        // Dropping the carriage return makes CRLF and LF files give the same lines, and lets
        // SalvarArquivo add its own CRLF without doubling it.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        r.push_back(std::move(l));
    }
    return r;
}

// The answer's charset decides; without one, text that is valid UTF-8 is
// taken as such (plain ASCII tables read the same either way).
std::string DecodificaResposta(const platform::net::HttpResponse& resp) {
    const std::string tipo = Maiusculas(resp.contentType);
    const auto cs = tipo.find("CHARSET=");
    if (cs != std::string::npos) {
        // The value starts 8 characters after the match, the length of "CHARSET=". Any charset not
        // recognised here as UTF-8 is converted as Windows-1252.
        if (tipo.compare(cs + 8, 5, "UTF-8") == 0 || tipo.compare(cs + 8, 4, "UTF8") == 0) return resp.body;
        return platform::sys::Cp1252ToUtf8(resp.body);
    }
    return platform::sys::DecodeText(resp.body, platform::sys::TextEncoding::Utf8);
}

// Accepts only dd/mm/yyyy with both slashes in place; anything else, including an impossible day
// such as 31/02/2024, gives 0 instead of an error.
platform::sys::TDateTime DataIBPT(const std::string& texto) {
    int d = 0, m = 0, a = 0;
    platform::sys::TDateTime r = 0;
    const std::string s = Trim(texto);
    if (s.size() != 10 || s[2] != '/' || s[5] != '/') return 0;
    if (!platform::sys::TryStrToInt(s.substr(0, 2), d) || !platform::sys::TryStrToInt(s.substr(3, 2), m) ||
        !platform::sys::TryStrToInt(s.substr(6, 4), a) || !platform::sys::TryEncodeDate(a, m, d, r))
        return 0;
    return r;
}

// Empty text fails too, which is how a table that lost its version or key is refused.
bool Alfanumerico(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    });
}

}  // namespace

// Splits one line at semicolons, honouring quotes: 0101;"a;b";x gives 0101, a;b and x. A doubled
// quote inside a quoted field stands for one quote, so "a""b" reads as a"b. A blank line gives no
// fields at all, which CarregarItens relies on to find the end of the table.
std::vector<std::string> SeparaCamposIBPT(const std::string& linha) {
    std::vector<std::string> r;
    std::size_t i = 0;
    const std::size_t n = linha.size();
    auto pulaBrancos = [&] {
        while (i < n && static_cast<unsigned char>(linha[i]) <= ' ') ++i;
    };
    pulaBrancos();
    if (i >= n) return r;
    for (;;) {
        std::string campo;
        if (i < n && linha[i] == '"') {
            ++i;
            while (i < n) {
                if (linha[i] == '"') {
                    if (i + 1 < n && linha[i + 1] == '"') {
                        campo += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                campo += linha[i++];
            }
        }
        while (i < n && linha[i] != ';') campo += linha[i++];
        // Text between a closing quote and the next semicolon has been added to the same field, so
        // stray characters do not create a column.
        r.push_back(std::move(campo));
        if (i >= n) break;
        ++i;  // the separator; a line ending in it has an empty last field
        pulaBrancos();
    }
    return r;
}

// The last point or comma is the decimal mark and the earlier ones are dropped: "1.234,56" becomes
// 1234.56, while "1.234" stays 1.234. Empty or malformed text gives 0 and never throws.
double TaxaIBPT(const std::string& texto) {
    std::string s = Trim(texto);
    const auto ultimo = s.find_last_of(".,");
    if (ultimo != std::string::npos) {
        std::string t;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (i == ultimo) t += '.';
            else if (s[i] != '.' && s[i] != ',') t += s[i];
        s = std::move(t);
    }
    if (s.empty()) return 0;
    std::istringstream in(s);
    // The classic locale keeps the point as decimal mark whatever the program's global locale is.
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    // Requiring the end of the text rejects a number followed by anything else, so "12%" is 0 and
    // not 12.
    if (in.fail() || !in.eof()) return 0;
    return v;
}

TOrviIBPTaxRegistro& TOrviIBPTaxRegistros::New() { return itens_.emplace_back(); }

const TOrviIBPTaxRegistro& TOrviIBPTaxRegistros::Items(std::size_t index) const {
    if (index >= itens_.size())
        throw EOrviIBPTax("Índice fora dos limites (" + std::to_string(index) + ")");
    return itens_[index];
}

void TOrviIBPTax::AvisarErroImportacao(const std::string& linha, const std::string& erro) const {
    // Without a handler, rejected lines are skipped silently.
    if (OnErroImportacao) OnErroImportacao(linha, erro);
}

// Rebuilds everything from Arquivo and returns the number of records. The old records and version
// data are cleared first, so nothing of an earlier table survives a short or malformed one.
int TOrviIBPTax::CarregarItens() {
    if (Arquivo.empty()) throw EOrviIBPTax("Arquivo de itens não foi baixado!");
    VersaoArquivo.clear();
    Fonte.clear();
    ChaveArquivo.clear();
    VigenciaInicio = VigenciaFim = 0;
    itens_.Clear();
    // A header alone holds no table.
    if (Arquivo.size() < 2) return 0;
    // Validity, key, version and source are repeated on the data rows, so the first row after the
    // header supplies them. The column check comes before the indexing, and a row of another width
    // leaves them blank.
    if (const auto c = SeparaCamposIBPT(Arquivo[1]); c.size() == kColunas) {
        VigenciaInicio = DataIBPT(c[8]);
        VigenciaFim = DataIBPT(c[9]);
        ChaveArquivo = Trim(c[10]);
        VersaoArquivo = Trim(c[11]);
        Fonte = Trim(c[12]);
    }
    for (std::size_t n = 1; n < Arquivo.size(); ++n) {
        const std::string& linha = Arquivo[n];
        auto c = SeparaCamposIBPT(Trim(linha));
        // An unescaped "Ex" inside a quoted description closes the field early, and a later
        // semicolon in that description then splits it. The second try removes those inner quotes,
        // at their first occurrence, and counts the columns again.
        if (c.size() != kColunas) {
            std::string outra = linha;
            if (const auto p = outra.find("\"Ex\""); p != std::string::npos) outra.replace(p, 4, "Ex");
            c = SeparaCamposIBPT(outra);
        }
        // A blank line ends the table: rows after it are not read.
        if (c.empty()) break;
        const int num = static_cast<int>(n);
        if (c.size() != kColunas) {
            AvisarErroImportacao(linha, "Linha " + std::to_string(num) +
                                            ": Registro inválido, quantidade de colunas \"" +
                                            std::to_string(c.size()) + "\" diferente do esperado \"" +
                                            std::to_string(kColunas) + "\"!");
            continue;
        }
        if (Trim(c[2]).empty()) {
            AvisarErroImportacao(linha, "Linha " + std::to_string(num) + ": Registro inválido, registro em branco!");
            continue;
        }
        auto& it = itens_.New();
        try {
            it.NCM = Trim(c[0]);
            it.Excecao = Trim(c[1]);
            // StrToInt throws on text that is not a number, and the handler below reports it and
            // lets the load go on. The rates cannot raise this way, since TaxaIBPT turns bad text
            // into 0.
            it.Tabela = static_cast<TOrviIBPTaxTabela>(platform::sys::StrToInt(Trim(c[2])));
            it.Descricao = Trim(c[3]);
            it.FederalNacional = TaxaIBPT(c[4]);
            it.FederalImportado = TaxaIBPT(c[5]);
            it.Estadual = TaxaIBPT(c[6]);
            it.Municipal = TaxaIBPT(c[7]);
        } catch (const std::exception& e) {
            AvisarErroImportacao(linha, "Linha " + std::to_string(num + 1) + ": " + e.what());
        }
    }
    return static_cast<int>(itens_.Count());
}

bool TOrviIBPTax::DownloadTabela() {
    if (Trim(URLDownload).empty()) throw EOrviIBPTax("URL do arquivo .csv não foi informado em \"URLDownload!\"");
    if (!Inicia(Trim(URLDownload), "https://"))
        throw EOrviIBPTax("A tabela IBPT só é baixada por HTTPS: " + Trim(URLDownload));
    platform::net::HttpSettings s = Http;
    // Certificate checking is forced on, whatever the Http settings say.
    s.verifyPeer = true;
    platform::net::HttpClient http(s);
    const auto resp = http.get(Trim(URLDownload));
    if (!resp.ok() || resp.httpCode != 200)
        throw EOrviIBPTax("Erro ao baixar a tabela IBPT: " +
                          (resp.errorText.empty() ? "HTTP " + std::to_string(resp.httpCode) : resp.errorText));
    // Parsed on a copy: a table without its version and key, or without any
    // item, leaves what was loaded as it was.
    TOrviIBPTax novo;
    novo.Arquivo = Linhas(DecodificaResposta(resp));
    // Sharing the handler lets the caller hear of bad rows while the copy is parsed, even if the
    // table is then refused.
    novo.OnErroImportacao = OnErroImportacao;
    novo.CarregarItens();
    if (!Alfanumerico(novo.VersaoArquivo) || !Alfanumerico(novo.ChaveArquivo))
        throw EOrviIBPTax("A tabela IBPT baixada não traz versão e chave válidas; não foi aplicada");
    if (novo.itens_.Empty()) throw EOrviIBPTax(kIbptSemItens);
    Arquivo = std::move(novo.Arquivo);
    itens_ = std::move(novo.itens_);
    VigenciaInicio = novo.VigenciaInicio;
    VigenciaFim = novo.VigenciaFim;
    ChaveArquivo = std::move(novo.ChaveArquivo);
    VersaoArquivo = std::move(novo.VersaoArquivo);
    Fonte = std::move(novo.Fonte);
    return true;
}

void TOrviIBPTax::SalvarArquivo(const std::string& arquivo) const {
    // Binary mode keeps the explicit CRLF from being translated again on Windows.
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    for (const auto& l : Arquivo) out << l << "\r\n";
    // Closing flushes the buffer, so a full disk shows up in the test that follows.
    out.close();
    if (!out) throw EOrviIBPTax("Erro ao gravar o arquivo " + arquivo);
}

// A given name always reloads from disk; a blank one keeps the lines already loaded and downloads
// only when there are none. The result is false when the table ends up without items.
bool TOrviIBPTax::AbrirTabela(const std::string& AFileName) {
    if (!Trim(AFileName).empty()) {
        if (!platform::sys::FileExists(AFileName))
            throw EOrviIBPTax("Arquivo informado \"" + AFileName + "\" não encontrando!");
        std::ifstream in(AFileName, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        if (!in && !in.eof()) throw EOrviIBPTax("Erro ao ler o arquivo " + AFileName);
        Arquivo = Linhas(platform::sys::DecodeText(s.str(), platform::sys::TextEncoding::Utf8));
        CarregarItens();
    } else if (Arquivo.empty()) {
        if (Trim(URLDownload).empty()) throw EOrviIBPTax("URL para download da tabela IBPT não foi informada!");
        DownloadTabela();
    }
    return !itens_.Empty();
}

bool TOrviIBPTax::Procurar(const std::string& codigo, TOrviIBPTaxRegistro& item, bool parcial) const {
    // An unopened table is an error and not a miss, so false always means the code was not found.
    if (itens_.Empty()) throw EOrviIBPTax("Tabela de itens ainda não foi aberta!");
    const std::string alvo = Trim(codigo);
    const std::string alvoM = Maiusculas(alvo);
    for (const auto& it : itens_) {
        const std::string ncm = Trim(it.NCM);
        // The exact search ignores case, the partial one does not. The first match in file order
        // wins, so of several rows sharing an NCM only the first is returned. A blank code in a
        // partial search matches the first record.
        if (parcial ? ncm.find(alvo) != std::string::npos : Maiusculas(ncm) == alvoM) {
            item = it;
            return true;
        }
    }
    return false;
}

bool TOrviIBPTax::Procurar(const std::string& ACodigo, std::string& ex, std::string& descricao,
                           TOrviIBPTaxTabela& tabela, double& aliqFedNac, double& aliqFedImp, double& aliqEstadual,
                           double& aliqMunicipal, bool BuscaParcial) const {
    TOrviIBPTaxRegistro it;
    // On a miss the caller's variables keep their previous values.
    if (!Procurar(ACodigo, it, BuscaParcial)) return false;
    ex = it.Excecao;
    descricao = it.Descricao;
    tabela = it.Tabela;
    aliqFedNac = it.FederalNacional;
    aliqFedImp = it.FederalImportado;
    aliqEstadual = it.Estadual;
    aliqMunicipal = it.Municipal;
    return true;
}

}  // namespace backoffice::products
