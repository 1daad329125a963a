// Remittance writing and return reading of the component.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <fstream>
#include <iterator>

#include <sys/mman.h>

#include <platform/sys/encoding.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/estrutura.h"
#include "boleto/detail/memoria.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Splits at CR LF or LF, or at CR alone when the file's first line ends so
// (a transfer that kept only the CR); a final line break does not start an
// empty line. Views into `text`, which must outlive them. With `soAscii` it
// stops (and answers false) at the first line holding a byte above 0x7F: each
// line is checked while it is in the cache, the file is not scanned apart.
bool SplitLines(std::string_view text, TLinhasRetorno& lines, bool soAscii) {
    lines.clear();
    const std::size_t lf = text.find('\n');
    const std::size_t cr = text.find('\r');
    const char fimDeLinha = cr != std::string::npos && cr < lf && cr + 1 != lf ? '\r' : '\n';
    // Return lines are all of one length: the first tells how many there are.
    const std::size_t first = fimDeLinha == '\r' ? cr : lf;
    if (first != std::string::npos) {
        lines.reserve(text.size() / (first + 1) + 1);
        detail::PaginasGrandes(lines.data(), lines.capacity() * sizeof(std::string_view), true);
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(fimDeLinha, start);
        if (end == std::string::npos) end = text.size();
        if (soAscii && !IsAscii(text.substr(start, end - start))) return false;
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return true;
}

bool EmBranco(std::string_view l) {
    for (const char ch : l)
        if (static_cast<unsigned char>(ch) > ' ') return false;
    return true;
}

// Whether the line ends in the six digits of its own sequence number (a CNAB
// 400 record, whose trailing blanks no transfer can reach).
bool TerminaNaSequencia(std::string_view l, std::size_t i) {
    if (l.size() < 6) return false;
    const std::string n = std::to_string(i + 1);
    if (n.size() > 6) return false;
    return l.substr(l.size() - 6) == std::string(6 - n.size(), '0') + n;
}

TLinhasRetorno SplitLines(std::string_view text) {
    TLinhasRetorno lines;
    SplitLines(text, lines, false);
    return lines;
}

enum class Marca { Nenhuma, Utf8, Utf16LE, Utf16BE };

Marca MarcaDeOrdem(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return Marca::Utf8;
    if (bytes.substr(0, 2) == "\xFF\xFE") return Marca::Utf16LE;
    if (bytes.substr(0, 2) == "\xFE\xFF") return Marca::Utf16BE;
    return Marca::Nenhuma;
}

// UTF-16 code units to UTF-8; an unpaired surrogate or a final odd byte
// becomes U+FFFD, so a damaged file still shows where it is damaged.
std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian) {
    std::u32string cps;
    cps.reserve(bytes.size() / 2);
    auto unit = [&](std::size_t i) {
        const auto lo = static_cast<unsigned char>(bytes[littleEndian ? i : i + 1]);
        const auto hi = static_cast<unsigned char>(bytes[littleEndian ? i + 1 : i]);
        return static_cast<char32_t>(hi << 8 | lo);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t v = unit(i + 2);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                cps.push_back(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                i += 2;
                continue;
            }
        }
        cps.push_back(u >= 0xD800 && u <= 0xDFFF ? char32_t{0xFFFD} : u);
    }
    if (i < bytes.size()) cps.push_back(0xFFFD);
    return sys::CodePointsToUtf8(cps);
}

bool CnabLength(std::size_t n) { return n == 240 || n == 400; }

// Text that both conversions leave as it is: printable ASCII, BS, LF, CR.
bool SoImprimivel(std::string_view s) {
    for (const char ch : s) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b < 0x20 || b >= 0x7F) && b != 0x08 && b != 0x0A && b != 0x0D) return false;
    }
    return true;
}

// The file's bytes, handed on in pieces of about a megabyte: every line of
// every entry ending in CR LF (an empty entry is an empty line), each entry
// converted on its own and only when it holds more than ASCII (both
// conversions go code point by code point and leave ASCII bytes alone, so
// converting entry by entry gives the bytes of converting the whole text).
// Entries taken are freed; the list keeps its length (the layouts number
// their records by it).
class SaidaRemessa {
public:
    SaidaRemessa(bool semAcentos, const std::function<void(std::string_view)>& escrever)
        : semAcentos_(semAcentos), escrever_(escrever) {
        text_.reserve(kPedaco + 4096);
    }

    void Tomar(TStringList& remessa) {
        for (; tomadas_ < remessa.size(); ++tomadas_) {
            Acrescentar(remessa[tomadas_]);
            std::string().swap(remessa[tomadas_]);
        }
        if (text_.size() >= kPedaco) {
            escrever_(std::string_view(text_));
            text_.clear();
        }
    }

    void Fim() {
        if (!text_.empty()) escrever_(std::string_view(text_));
        text_.clear();
    }

private:
    static constexpr std::size_t kPedaco = 1 << 20;

    void Acrescentar(const std::string& entry) {
        const std::size_t inicio = text_.size();
        if (entry.empty()) {
            text_.append("\r\n");
            return;
        }
        std::size_t start = 0;
        while (start < entry.size()) {
            std::size_t end = entry.find('\n', start);
            if (end == std::string::npos) end = entry.size();
            std::size_t stop = end;
            if (stop > start && entry[stop - 1] == '\r') --stop;
            text_.append(entry, start, stop - start).append("\r\n");
            start = end + 1;
        }
        const std::string_view escrito = std::string_view(text_).substr(inicio);
        if (semAcentos_ ? SoImprimivel(escrito) : IsAscii(escrito)) return;
        convertido_ = semAcentos_ ? StripAccents(escrito) : sys::Utf8ToCp1252(escrito);
        text_.resize(inicio);
        text_.append(convertido_);
    }

    bool semAcentos_;
    const std::function<void(std::string_view)>& escrever_;
    std::string text_, convertido_;
    std::size_t tomadas_ = 0;
};

}  // namespace

void TOrviBoleto::ComporRemessa(int numeroRemessa, std::string& path,
                                const std::function<void(std::string_view)>& escrever) {
    if (lista_.Count() == 0) throw EOrviBoleto("Lista de Boletos está vazia");
    ChecarDadosObrigatorios();
    if (banco_->Numero() == 77) {
        NumeroArquivo = numeroRemessa;
        NomeArqRemessa.clear();
    }
    path = !NomeArqRemessa.empty()
               ? sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(DirArqRemessa)) + NomeArqRemessa
               : banco_->CalcularNomeArquivoRemessa();
    // A layout that writes no detail for a title (one known by its identity
    // only) must not yield a file the bank would take as valid.
    auto semDetalhe = [&](const char* layout) {
        return EOrviBoleto("O layout do banco " + IntDigits(banco_->Numero(), 3) + " - " + banco_->Nome() +
                           " não gera os registros de detalhe da remessa " + layout);
    };
    SaidaRemessa saida(RemoveAcentosArqRemessa, escrever);
    TStringList remessa;
    remessa.reserve(static_cast<std::size_t>(lista_.Count()) + 2);
    if (LayoutRemessa == c240) {
        remessa.push_back(banco_->GerarRegistroHeader240(numeroRemessa));
        for (int i = 0; i < lista_.Count(); ++i) {
            remessa.push_back(banco_->GerarRegistroTransacao240(lista_[i]));
            if (remessa.back().empty()) throw semDetalhe("CNAB240");
            saida.Tomar(remessa);
        }
        remessa.push_back(banco_->GerarRegistroTrailler240(remessa));
    } else {
        banco_->GerarRegistroHeader400(numeroRemessa, remessa);
        for (int i = 0; i < lista_.Count(); ++i) {
            const std::size_t antes = remessa.size();
            banco_->GerarRegistroTransacao400(lista_[i], remessa);
            if (remessa.size() == antes) throw semDetalhe("CNAB400");
            saida.Tomar(remessa);
        }
        banco_->GerarRegistroTrailler400(remessa);
    }
    saida.Tomar(remessa);
    saida.Fim();
}

std::string TOrviBoleto::GerarRemessaStream(int numeroRemessa, std::ostream& out) {
    // The stream gets the file only when the whole of it was made.
    std::string path, bytes;
    ComporRemessa(numeroRemessa, path, [&](std::string_view pedaco) { bytes.append(pedaco); });
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string TOrviBoleto::GerarRemessa(int numeroRemessa) {
    if (lista_.Count() == 0) throw EOrviBoleto("Lista de Boletos está vazia");
    ChecarDadosObrigatorios();
    const std::string dir = sys::MapWindowsPath(DirArqRemessa);
    if (!sys::DirectoryExists(dir)) sys::ForceDirectories(dir);
    if (!sys::DirectoryExists(dir)) throw EOrviBoleto("Diretório inválido:\n" + DirArqRemessa);
    // Written beside as it is made and put in place whole: a failure leaves the
    // previous file of that name as it was.
    std::string path, temp;
    std::FILE* f = nullptr;
    bool gravou = true;
    auto descartar = [&] {
        if (f) std::fclose(f);
        f = nullptr;
        if (!temp.empty()) std::remove(temp.c_str());
    };
    try {
        ComporRemessa(numeroRemessa, path, [&](std::string_view pedaco) {
            if (path.empty() || !gravou) return;
            if (!f) {
                temp = path + ".tmp";
                f = std::fopen(temp.c_str(), "wb");
                if (!f) {
                    gravou = false;
                    return;
                }
            }
            gravou = std::fwrite(pedaco.data(), 1, pedaco.size(), f) == pedaco.size();
        });
    } catch (...) {
        descartar();
        throw;
    }
    if (path.empty()) return path;
    if (f) {
        gravou = std::fclose(f) == 0 && gravou;
        f = nullptr;
    }
    if (!gravou || temp.empty() || std::rename(temp.c_str(), path.c_str()) != 0) {
        descartar();
        throw EOrviBoleto("Não foi possível gravar o arquivo de remessa: " + path);
    }
    return path;
}

void TOrviBoleto::RecusarTamanho(const std::string& nome, std::uint64_t bytes) const {
    if (bytes <= TamanhoMaximoRetorno) return;
    throw EOrviBoleto(nome + ": o arquivo tem " + std::to_string(bytes) + " bytes, acima de " +
                      std::to_string(TamanhoMaximoRetorno) + " bytes, o maior retorno aceito; nada foi lido do arquivo");
}

void TOrviBoleto::LerLinhasRetorno(std::istream* in, std::string& nome, bool& ascii, TextoRetorno& texto,
                                   TLinhasRetorno& lines) {
    std::string_view bytes;
    regiaoLida_ = nullptr;
    if (in) {
        nome = "Stream de Retorno";
        in->clear();
        in->seekg(0, std::ios::end);
        const std::streamoff fim = in->good() ? static_cast<std::streamoff>(in->tellg()) : -1;
        in->clear();
        if (fim > 0) RecusarTamanho(nome, static_cast<std::uint64_t>(fim));
        in->seekg(0);
        texto.lidos.assign(std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>());
        bytes = texto.lidos;
    } else {
        if (NomeArqRetorno.empty()) throw EOrviBoleto("NomeArqRetorno deve ser informado.");
        std::string path = sys::MapWindowsPath(NomeArqRetorno);
        if (!sys::FileExists(path))
            path = sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(DirArqRetorno)) + NomeArqRetorno;
        if (!sys::FileExists(path)) throw EOrviBoleto("Arquivo não encontrado:\n" + path);
        nome = path;
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : 0;
        if (size > 0) RecusarTamanho(path, static_cast<std::uint64_t>(size));
        const std::size_t n = static_cast<std::size_t>(std::max<std::streamoff>(size, 0));
        texto.arquivo = detail::RegiaoArquivo(n);
        file.seekg(0);
        file.read(texto.arquivo.data(), static_cast<std::streamsize>(n));
        if (!file) throw EOrviBoleto("Não foi possível ler o arquivo de retorno: " + path);
        bytes = std::string_view(texto.arquivo.data(), n);
        regiaoLida_ = &texto.arquivo;
    }
    // A byte-order mark names the encoding; without one the file is ANSI.
    const Marca marca = MarcaDeOrdem(bytes);
    const bool bom = marca != Marca::Nenhuma;
    // An ASCII file is split in place while it is scanned, never copied whole.
    ascii = !bom && SplitLines(bytes, lines, true);
    const bool naoAscii = !bom && !ascii;
    std::string_view conteudo = bytes;
    switch (marca) {
        case Marca::Utf8: conteudo = bytes.substr(3); break;
        case Marca::Utf16LE: conteudo = texto.convertido = Utf16ToUtf8(bytes.substr(2), true); break;
        case Marca::Utf16BE: conteudo = texto.convertido = Utf16ToUtf8(bytes.substr(2), false); break;
        case Marca::Nenhuma:
            if (!naoAscii) break;
            conteudo = texto.convertido = sys::Cp1252ToUtf8(bytes);
            // A UTF-8 file read as ANSI has longer lines wherever it holds accents: read
            // it again as UTF-8 when the first line says so, and also when only later
            // lines hold accents (their fields would shift) and UTF-8 gives a valid first line.
            if (sys::IsValidUtf8(bytes)) {
                const TLinhasRetorno ansi = SplitLines(conteudo), again = SplitLines(bytes);
                if (!again.empty() && (ansi.empty() || !CnabLength(Length(ansi[0])) || CnabLength(Length(again[0]))))
                    conteudo = bytes;
            }
            break;
    }
    if (!ascii) lines = SplitLines(conteudo);
    RefazerTransporte(ascii, texto, lines);
    if (lines.empty())
        throw EOrviBoleto("O Arquivo de Retorno (" + nome + ")\nestá vazio.\n Não há dados para processar");
}

void TOrviBoleto::RefazerTransporte(bool ascii, TextoRetorno& texto, TLinhasRetorno& lines) {
    // Blank lines before the header (a transfer's) are no records, nor are
    // those after the trailer; an end-of-file character (^Z) after the
    // trailer is no part of it.
    std::size_t inicio = 0;
    while (inicio < lines.size() && EmBranco(lines[inicio])) ++inicio;
    if (inicio > 0) lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(inicio));
    while (!lines.empty()) {
        std::string_view& ultima = lines.back();
        while (!ultima.empty() && ultima.back() == '\x1A') ultima.remove_suffix(1);
        if (!EmBranco(ultima)) break;
        lines.pop_back();
    }
    if (lines.empty()) return;
    // A transfer that cut every line's trailing blanks: no full record ends
    // in a blank and some are short. They are filled again to the layout's
    // length; a short line that ends in a blank, or a CNAB 400 record ending
    // in its own sequence number, lost characters elsewhere and stays short.
    const bool c400 = lines[0].substr(0, 9) == "02RETORNO";
    // A CNAB 240 header keeps its "2" (a return) at 143 and its date after it.
    const bool c240 = lines[0].size() > 150 && lines[0][142] == '2' && IsPositiveInteger(std::string(lines[0].substr(0, 3)));
    std::size_t maior = 0;
    for (const std::string_view l : lines) maior = std::max(maior, ascii ? l.size() : Length(l));
    const std::size_t tamanho = c400 ? 400 : (c240 && maior <= 240 ? 240 : 0);
    if (tamanho == 0) return;
    bool curtas = false;
    for (const std::string_view l : lines) {
        const std::size_t n = ascii ? l.size() : Length(l);
        if (n == tamanho && l.back() == ' ') return;
        curtas = curtas || n < tamanho;
    }
    if (!curtas) return;
    std::string completo;
    completo.reserve(lines.size() * (tamanho + 2));
    bool mudou = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view l = lines[i];
        const std::size_t n = ascii ? l.size() : Length(l);
        completo.append(l);
        // A CNAB 400 record carries its sequence number in 395-400: a transfer
        // cuts blanks only from one that ends before it.
        if (n < tamanho && (l.empty() || l.back() != ' ') && !(c400 && (n >= 394 || TerminaNaSequencia(l, i)))) {
            completo.append(tamanho - n, ' ');
            mudou = true;
        }
        completo.append("\r\n");
    }
    if (!mudou) return;
    texto.completado = std::move(completo);
    lines = SplitLines(texto.completado);
}

void TOrviBoleto::ValidarBancoRetorno(const TLinhasRetorno& linhas, const std::string& nome) {
    const std::string primeira(linhas[0]);
    std::string codigo;
    if (Length(primeira) == 240) {
        if (Copy(primeira, 143, 1) != "2")
            throw EOrviBoleto(nome + "\nNão é um arquivo de Retorno de cobrança com layout CNAB240 válido.");
        codigo = Copy(primeira, 1, 3);
        LayoutRemessa = c240;
    } else if (Length(primeira) == 400) {
        if (Copy(primeira, 1, 9) != "02RETORNO")
            throw EOrviBoleto(nome + "\nNão é um arquivo de Retorno de cobrança com layout CNAB400 válido.");
        codigo = Copy(primeira, 77, 3);
        LayoutRemessa = c400;
    } else {
        throw EOrviBoleto(nome +
                          "\nNão é um arquivo de Retorno de cobrança CNAB240 ou CNAB400. Tamanho da linha inesperado.");
    }
    if (codigo == IntDigits(banco_->Numero(), 3) || codigo == IntDigits(banco_->NumeroCorrespondente(), 3)) return;
    if (!LeCedenteRetorno) throw EOrviBoleto("Arquivo de retorno de banco diferente do Cedente");
    // Sofisa on Itaú (109) and Banco Sofisa (121) carry the carteira at 83-85;
    // Sofisa on Santander has no number there (its carteira is one digit at 108).
    std::string carteira = "0";
    if (codigo == "637" && linhas.size() > 1) {
        const std::string c = util::Trim(Copy(linhas[1], 83, 3));
        if (IsPositiveInteger(c)) carteira = c;
    }
    banco_->SetTipoCobranca(GetTipoCobranca(static_cast<int>(ToInt(codigo, -1)), carteira));
}

namespace {

// A return's details in groups a reader takes together (a segment T and the
// U, W, Y after it; a CNAB 400 detail and the records of other types after it);
// every other line (headers, trailers) is the frame each part read keeps.
struct GruposDoRetorno {
    std::vector<std::pair<std::size_t, std::size_t>> grupos;  // [first, last) line indices
    std::vector<bool> moldura;
};

GruposDoRetorno Agrupar(const TLinhasRetorno& linhas, bool c240, const detail::Retorno400DoBanco& r400) {
    GruposDoRetorno g;
    g.moldura.assign(linhas.size(), true);
    const char tipoDetalhe = c240 ? '1' : detail::TipoDetalhe400(linhas, r400.tipos);
    bool aberto = false;
    for (std::size_t i = 1; i < linhas.size(); ++i) {
        const std::string_view l = linhas[i];
        // A CNAB 240 record of no frame type is a detail out of place: a group of its own.
        const bool detalhe = c240 ? !l.empty() && (l.size() < 8 || (l[7] != '0' && l[7] != '1' && l[7] != '5' && l[7] != '9'))
                                  : detail::RegistroDeDetalhe(l, c240);
        if (!detalhe) {
            aberto = false;
            continue;
        }
        const bool inicia = !aberto || detail::IniciaGrupo(linhas, i, c240, tipoDetalhe, r400);
        if (inicia) g.grupos.emplace_back(i, i + 1);
        else g.grupos.back().second = i + 1;
        // A second header inside a CNAB 400 file is a group of its own.
        aberto = c240 || l[0] != '0';
        g.moldura[i] = false;
    }
    return g;
}

// Every "Linha N" / "linha N" in a part's message names the part's line: the
// file's numbers instead. `linha` gets the first one named (left as it was
// when the message names none).
std::string LinhaDoArquivo(const std::string& motivo, const std::vector<std::size_t>& origem, int* linha) {
    std::string r;
    bool primeira = true;
    std::size_t de = 0;
    for (std::size_t p = 0; p + 6 <= motivo.size(); ++p) {
        if (motivo.compare(p + 1, 5, "inha ") != 0 || (motivo[p] != 'L' && motivo[p] != 'l')) continue;
        std::size_t q = p + 6, n = 0;
        while (q < motivo.size() && motivo[q] >= '0' && motivo[q] <= '9' && q - p < 16) n = n * 10 + (motivo[q++] - '0');
        if (q == p + 6 || n == 0 || n > origem.size()) continue;
        const int doArquivo = static_cast<int>(origem[n - 1] + 1);
        if (primeira) *linha = doArquivo;
        primeira = false;
        r.append(motivo, de, p + 6 - de).append(std::to_string(doArquivo));
        de = q;
        p = q - 1;
    }
    return r.append(motivo, de, std::string::npos);
}

}  // namespace

void TOrviBoleto::AnotarCampoNaoLido(std::string_view trecho, std::string motivo) {
    int linha = 1;
    if (linhasLidas_ && !trecho.empty())
        for (std::size_t i = 0; i < linhasLidas_->size(); ++i) {
            // Past the first two lines, lines already given back are searched
            // again over the file read anew.
            if (i >= 2 && linhasLidas_ == linhasLiberaveis_ && liberou_) notaIncerta_ = true;
            if ((*linhasLidas_)[i].find(trecho) != std::string_view::npos) {
                linha = static_cast<int>((origemLidas_ ? (*origemLidas_)[i] : i) + 1);
                break;
            }
        }
    TOrviLinhaNaoLida l{linha, std::move(motivo)};
    if (std::find(camposNaoLidos_.begin(), camposNaoLidos_.end(), l) == camposNaoLidos_.end())
        camposNaoLidos_.push_back(std::move(l));
}

void TOrviBoleto::Liberar(std::uintptr_t p) {
    const std::uintptr_t ate = (p - kMargemLiberar) & ~(std::uintptr_t(4096) - 1);
    if (regiao_) {
        // A file's own region goes by whole pieces, each offered to the title
        // list as a block: reused as it is, not given back and zeroed anew.
        constexpr std::uintptr_t kP = detail::kPedaco;
        for (; liberadoAte_ + kP <= ate; liberadoAte_ += kP) pedacos_.push_back(reinterpret_cast<char*>(liberadoAte_));
        proximoLiberar_ = liberadoAte_ + kP + kMargemLiberar;
        liberou_ = true;
        // Pieces the list does not take (a reader making few titles) go back.
        while (pedacos_.size() > 2) {
            madvise(pedacos_.front(), kP, MADV_DONTNEED);
            pedacos_.erase(pedacos_.begin());
        }
        return;
    }
    if (madvise(reinterpret_cast<void*>(liberadoAte_), ate - liberadoAte_, MADV_DONTNEED) != 0) return;
    liberadoAte_ = ate;
    proximoLiberar_ = liberadoAte_ + kPassoLiberar + kMargemLiberar;
    liberou_ = true;
}

void* TOrviBoleto::PedacoParaLista(void* boleto) {
    TOrviBoleto& b = *static_cast<TOrviBoleto*>(boleto);
    if (b.pedacos_.empty() || !b.regiao_) return nullptr;
    char* p = b.pedacos_.front();
    b.pedacos_.erase(b.pedacos_.begin());
    b.regiao_->Ceder(p);
    return p;
}

void TOrviBoleto::SemPedacos() {
    regiao_ = nullptr;
    pedacos_.clear();
    lista_.FonteDeBlocos(nullptr, nullptr);
}

void TOrviBoleto::LerLinhasPeloLayout(const TLinhasRetorno& linhas, const std::vector<std::size_t>* origem,
                                      bool ascii, bool liberavel) {
    linhasLiberaveis_ = nullptr;
    liberou_ = false;
    notaIncerta_ = false;
    SemPedacos();
    if (liberavel && linhas.size() > 2) {
        // The first two lines (file and batch headers) are kept: in a file's
        // own region the whole first piece.
        const bool porPedacos = regiaoLida_ && regiaoLida_->Contem(linhas[1].data());
        const std::uintptr_t kPagina = porPedacos ? detail::kPedaco : 4096;
        const std::uintptr_t fim = reinterpret_cast<std::uintptr_t>(linhas[1].data() + linhas[1].size());
        liberadoAte_ = (fim + kPagina - 1) & ~(kPagina - 1);
        proximoLiberar_ = liberadoAte_ + (porPedacos ? detail::kPedaco : kPassoLiberar) + kMargemLiberar;
        linhasLiberaveis_ = &linhas;
        if (porPedacos) {
            regiao_ = regiaoLida_;
            lista_.FonteDeBlocos(&TOrviBoleto::PedacoParaLista, this);
        }
    }
    lista_.Clear();
    // At most a title per line: the list's places are made once.
    lista_.Reservar(linhas.size());
    camposNaoLidos_.clear();
    cedente_->CNPJCPFRecusado.clear();
    linhasLidas_ = &linhas;
    origemLidas_ = origem;
    linhasAscii_ = ascii ? &linhas : nullptr;
    // An ASCII file's lines are views into its bytes, in order.
    const std::string_view texto = ascii && !linhas.empty()
                                       ? std::string_view(linhas.front().data(), static_cast<std::size_t>(
                                             linhas.back().data() + linhas.back().size() - linhas.front().data()))
                                       : std::string_view();
    const detail::RegiaoAscii regiao(texto);
    const detail::LeituraDeRetorno leitura(linhas, LayoutRemessa == c240);
    // A record of another length has lost or gained characters: its fields
    // would be read shifted.
    const std::size_t tamanho = LayoutRemessa == c240 ? 240 : 400;
    for (std::size_t i = 1; i < linhas.size(); ++i)
        if (linhas[i].size() != tamanho && detail::RegistroDeDetalhe(linhas[i], LayoutRemessa == c240) &&
            (ascii || Length(linhas[i]) != tamanho))
            throw EOrviBoleto(NomeArqRetorno + ": o registro da linha " + std::to_string(i + 1) + " tem " +
                              std::to_string(Length(linhas[i])) + " posições em vez de " + std::to_string(tamanho));
    const bool em240 = LayoutRemessa == c240;
    // Each record in its place, checked before the layout reads (its pass may
    // give the lines' bytes back) and named after its own refusals of the file
    // (another payee, its header).
    std::exception_ptr foraDoLugar;
    try {
        detail::VerificarRegistrosRetorno(linhas, em240, banco_->BancoClass().Retorno400DoArquivo(linhas.front()),
                                          contaDosT_);
    } catch (const EOrviBoleto&) {
        foraDoLugar = std::current_exception();
    }
    // A part of the file (its details read apart) holding a record out of
    // place is named by that record: the layout would refuse the part for
    // what the record lacks (no detail of its type) without naming it.
    if (foraDoLugar && origem) std::rethrow_exception(foraDoLugar);
    const std::vector<std::size_t> tSemU = em240 ? detail::SegmentosTSemU(linhas) : std::vector<std::size_t>();
    linhasDosTitulos_.clear();
    if (em240)
        banco_->LerRetorno240Linhas(linhas);
    else
        banco_->LerRetorno400Linhas(linhas);
    if (foraDoLugar) std::rethrow_exception(foraDoLugar);
    // A header dated where no return can be refuses the file before any title is judged by it.
    try {
        detail::VerificarDataDoArquivo(DataArquivo, processamentoLeitura_, nomeLido_);
    } catch (...) {
        dataRecusada_ = true;
        throw;
    }
    // Each title's settling values, named by the line it was read from.
    const std::size_t n = static_cast<std::size_t>(lista_.Count());
    const std::size_t de = linhasDosTitulos_.size() > n ? linhasDosTitulos_.size() - n : 0;
    linhasDosTitulosLidos_.assign(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t linha = de + k < linhasDosTitulos_.size() ? linhasDosTitulos_[de + k] : 0;
        const bool sozinho = std::binary_search(tSemU.begin(), tSemU.end(), linha);
        detail::VerificarTituloLido(lista_[static_cast<int>(k)], linha, em240 && !sozinho ? linha + 1 : linha, sozinho,
                                    DataArquivo > 0 ? DataArquivo : processamentoLeitura_);
        if (de + k < linhasDosTitulos_.size())
            linhasDosTitulosLidos_[k] = static_cast<int>((origem && linha < origem->size() ? (*origem)[linha] : linha) + 1);
    }
}

void TOrviBoleto::LerRetorno(std::istream* in) {
    // The titles are read into a new list: a refused file leaves the previous
    // titles as they were, never a half-filled list.
    TListadeBoletos anterior = std::move(lista_);
    std::vector<int> linhasAnteriores = std::move(linhasDosTitulosLidos_);
    // The file's date is this file's or none: an earlier read's would judge its payments.
    const TDateTime dataAnterior = DataArquivo;
    DataArquivo = 0;
    lista_.Clear();
    linhasDosTitulosLidos_.clear();
    linhasNaoLidas_.clear();
    try {
        std::string nome;
        TextoRetorno texto;
        bool ascii = false;
        TLinhasRetorno linhas;
        LerLinhasRetorno(in, nome, ascii, texto, linhas);
        // One processing time for the whole read; the marks end with it.
        struct Leitura {
            TOrviBoleto& b;
            ~Leitura() {
                b.SemPedacos();
                b.regiaoLida_ = nullptr;
                b.linhasLiberaveis_ = nullptr;
                b.liberou_ = false;
                b.processamentoLeitura_ = 0;
                b.linhasAscii_ = nullptr;
                b.linhasLidas_ = nullptr;
                b.origemLidas_ = nullptr;
                b.camposNaoLidos_.clear();
                std::vector<std::size_t>().swap(b.linhasDosTitulos_);
            }
        } leitura{*this};
        processamentoLeitura_ = sys::Now();
        nomeLido_ = nome;
        dataRecusada_ = false;
        ValidarBancoRetorno(linhas, nome);
        // The issuer's agency and account of the whole file's segments T, against which each part is checked.
        contaDosT_ = LayoutRemessa == c240 ? detail::ContaDosSegmentosT(linhas) : std::string();
        // A file cut short, a title left out of it or a frame of another bank
        // is refused whole: it settles nothing (a header alone is the layout's to refuse).
        if (linhas.size() > 1)
            detail::VerificarQuadroRetorno(linhas, LayoutRemessa == c240, nome,
                                           banco_->BancoClass().Retorno240SemTrailerDoArquivo());
        // The file read in again when the first read gave back lines still needed.
        auto reler = [&] {
            if (!liberou_) return;
            liberou_ = false;
            linhasLiberaveis_ = nullptr;
            SemPedacos();
            regiaoLida_ = nullptr;
            linhas.clear();
            texto = TextoRetorno{};
            LerLinhasRetorno(in, nome, ascii, texto, linhas);
            ValidarBancoRetorno(linhas, nome);
        };
        bool lido = false;
        try {
            // Lines are given back only where they can be read in again (a
            // file, a stream that seeks).
            const bool relivel = !in || in->rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in) != std::streampos(-1);
            LerLinhasPeloLayout(linhas, nullptr, ascii, relivel);
            // A field kept as sent names the first line holding it: searched
            // again over the whole file.
            if (notaIncerta_) {
                reler();
                LerLinhasPeloLayout(linhas, nullptr, ascii);
            }
            lido = true;
        } catch (const std::exception&) {
            // The file's own date refuses it whole: no part of it reads otherwise.
            if (dataRecusada_) throw;
            const std::exception_ptr recusa = std::current_exception();
            try {
                reler();
            } catch (...) {
                std::rethrow_exception(recusa);
            }
            // The whole file was refused: read it again without the details the
            // layout refuses, each found by halving the details still in doubt.
            const GruposDoRetorno g =
                Agrupar(linhas, LayoutRemessa == c240, banco_->BancoClass().Retorno400DoArquivo(linhas.front()));
            std::vector<char> incluido(g.grupos.size(), 0);
            TLinhasRetorno parte;
            std::vector<std::size_t> origem;
            auto tentar = [&](std::size_t de, std::size_t ate, std::string* motivo, int* linha) {
                parte.clear();
                origem.clear();
                std::size_t k = 0;
                for (std::size_t i = 0; i < linhas.size(); ++i) {
                    while (k < g.grupos.size() && g.grupos[k].second <= i) ++k;
                    const bool dentro = !g.moldura[i] && k < g.grupos.size() && g.grupos[k].first <= i &&
                                        ((k >= de && k < ate) || incluido[k] == 2);
                    if (!g.moldura[i] && !dentro) continue;
                    parte.push_back(linhas[i]);
                    origem.push_back(i);
                }
                try {
                    LerLinhasPeloLayout(parte, &origem, ascii);
                    return true;
                } catch (const std::exception& e) {
                    if (motivo) *motivo = LinhaDoArquivo(e.what(), origem, linha);
                    return false;
                }
            };
            if (g.grupos.empty()) std::rethrow_exception(recusa);
            std::vector<TOrviLinhaNaoLida> recusadas;
            // A detail refused without naming a line of its own (another payee in
            // the first detail, a header the layout cannot take) refuses the file.
            bool doArquivo = false;
            std::function<void(std::size_t, std::size_t, bool)> dividir = [&](std::size_t de, std::size_t ate,
                                                                               bool sabidoRuim) {
                if (doArquivo) return;
                if (ate - de == 1) {
                    std::string motivo;
                    int linha = 0;
                    if (tentar(de, ate, &motivo, &linha)) incluido[de] = 1;
                    else if (linha > static_cast<int>(g.grupos[de].first) && linha <= static_cast<int>(g.grupos[de].second))
                        recusadas.push_back({linha, motivo});
                    else doArquivo = true;
                    return;
                }
                if (!sabidoRuim && tentar(de, ate, nullptr, nullptr)) {
                    std::fill(incluido.begin() + static_cast<std::ptrdiff_t>(de),
                              incluido.begin() + static_cast<std::ptrdiff_t>(ate), 1);
                    return;
                }
                const std::size_t meio = de + (ate - de) / 2;
                dividir(de, meio, false);
                dividir(meio, ate, false);
            };
            dividir(0, g.grupos.size(), true);
            // No title readable: the file is refused as it was.
            if (doArquivo || std::find(incluido.begin(), incluido.end(), 1) == incluido.end())
                std::rethrow_exception(recusa);
            for (char& c : incluido) c = c == 1 ? 2 : 0;
            if (!tentar(0, 0, nullptr, nullptr)) std::rethrow_exception(recusa);
            linhasNaoLidas_ = camposNaoLidos_;
            linhasNaoLidas_.insert(linhasNaoLidas_.end(), recusadas.begin(), recusadas.end());
            std::sort(linhasNaoLidas_.begin(), linhasNaoLidas_.end(),
                      [](const TOrviLinhaNaoLida& a, const TOrviLinhaNaoLida& b) { return a.linha < b.linha; });
        }
        if (lido) linhasNaoLidas_ = camposNaoLidos_;
    } catch (...) {
        lista_ = std::move(anterior);
        linhasDosTitulosLidos_ = std::move(linhasAnteriores);
        DataArquivo = dataAnterior;
        linhasNaoLidas_.clear();
        throw;
    }
}

}  // namespace boleto
