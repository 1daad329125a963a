/*
 * Hides card data in text bound for logs and backup copies. Text is cut into lines, and each line
 * is judged by its key or its leading word: a sensitive one loses its value, a document field
 * stays as it is, and the rest is searched for card numbers. A digit sequence counts as a card
 * number by its length and its Luhn sum. Key-value content goes through the same line rules. The
 * functions share nothing but constant tables and return new text, so the caller's own is left
 * unchanged.
 */
#include "devices/tef/tefmascara.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace devices::tef {

namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }

// Doubles every second digit counted from the right, taking 9 off a result above 9. For
// 4111111111111111 the plain digits give 8 and the doubled ones 7 x 2 + 8 = 22; the sum 30 ends in
// 0, so it passes. An empty string passes too, which is why the length is tested first.
bool Luhn(const std::string& digitos) {
    int soma = 0;
    bool dobra = false;
    for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
        int d = *it - '0';
        if (dobra) {
            d *= 2;
            if (d > 9) d -= 9;
        }
        soma += d;
        dobra = !dobra;
    }
    return soma % 10 == 0;
}

bool PodeSerCartao(const std::string& digitos) {
    return digitos.size() >= 13 && digitos.size() <= 19 && Luhn(digitos);
}

// Masks the digits at 'posicoes' (text positions of one card number).
void Mascarar(std::string& texto, const std::vector<std::size_t>& posicoes) {
    // With 16 digits this stars indexes 6 to 11. The bound is written as i + 4 because size() - 4
    // would wrap around on a list shorter than four.
    for (std::size_t i = 6; i + 4 < posicoes.size(); ++i) texto[posicoes[i]] = '*';
}

// Fields that hold a holder name or an expiry date (1002/1003: the CliSiTef
// library's expiry and holder; 194/7992: the PayGo Web library's expiry and
// holder, 245/246 its manager and technical passwords), and fields that hold
// documents (CNPJ, CPF) whose digits are never a card number.
constexpr std::array<const char*, 11> kSensiveis = {"300-001",  "300-002",  "741-000",  "747-000",
                                                    "715-017",  "1002-000", "1003-000", "194-000",
                                                    "7992-000", "245-000",  "246-000"};
// A 14-digit document number can pass the Luhn sum by chance, so these lines skip the card search.
constexpr std::array<const char*, 6> kDocumentos = {"002-000", "007-000", "010-001", "140-000", "502-000", "600-000"};

template <std::size_t N>
bool Contem(const std::array<const char*, N>& lista, std::string_view chave) {
    return std::any_of(lista.begin(), lista.end(), [&](const char* c) { return chave == c; });
}

// The word a line starts with (blanks and quotes before it skipped).
std::string PalavraInicial(std::string_view linha) {
    std::size_t a = 0;
    while (a < linha.size() && (linha[a] == ' ' || linha[a] == '\t' || linha[a] == '"' || linha[a] == '\'')) ++a;
    std::string palavra;
    for (std::size_t b = a; b < linha.size(); ++b) {
        // The cast matters: isalnum and tolower are undefined for negative char values, which
        // accented letters can have.
        const unsigned char c = static_cast<unsigned char>(linha[b]);
        if (!(std::isalnum(c) || c == '_' || c == '-')) break;
        palavra += static_cast<char>(std::tolower(c));
    }
    return palavra;
}

}  // namespace

bool ChaveSecreta(std::string_view chave) {
    // Matches anywhere in the key, so "senha_x" counts as well. The comparison is case-sensitive;
    // the caller passes a lower-cased word.
    for (const char* p : {"senha", "validade", "titular", "portador", "cvv", "codigo_seguranca", "trilha"})
        if (chave.find(p) != std::string_view::npos) return true;
    return false;
}

// Blanks and hyphens keep their place: "4111 1111 1111 1111" becomes "4111 11** **** 1111".
std::string MascararNumerosCartao(std::string_view entrada) {
    std::string texto(entrada);
    std::size_t i = 0;
    while (i < texto.size()) {
        if (!Digito(texto[i])) {
            ++i;
            continue;
        }
        // A candidate: digit groups joined by single blanks or hyphens.
        std::vector<std::size_t> posicoes;
        std::vector<std::size_t> inicioGrupo;
        std::size_t j = i;
        while (j < texto.size()) {
            if (Digito(texto[j])) {
                // Holds indexes into posicoes, not into the text, so that the fallback below can
                // cut the list back into its groups.
                if (posicoes.empty() || posicoes.back() + 1 != j) inicioGrupo.push_back(posicoes.size());
                posicoes.push_back(j++);
            } else if ((texto[j] == ' ' || texto[j] == '-') && j + 1 < texto.size() && Digito(texto[j + 1]) &&
                       j > 0 && Digito(texto[j - 1])) {
                ++j;
            } else {
                break;
            }
        }
        std::string digitos;
        for (std::size_t p : posicoes) digitos += texto[p];
        if (PodeSerCartao(digitos)) {
            Mascarar(texto, posicoes);
        } else {
            // Otherwise each group of plain digits on its own.
            for (std::size_t g = 0; g < inicioGrupo.size(); ++g) {
                // In "12 4111111111111111" the 18 digits joined fail the Luhn sum; taken by group,
                // the second one passes and is masked.
                const std::size_t fim = g + 1 < inicioGrupo.size() ? inicioGrupo[g + 1] : posicoes.size();
                std::vector<std::size_t> grupo(posicoes.begin() + static_cast<long>(inicioGrupo[g]),
                                               posicoes.begin() + static_cast<long>(fim));
                std::string d;
                for (std::size_t p : grupo) d += texto[p];
                if (PodeSerCartao(d)) Mascarar(texto, grupo);
            }
        }
        i = j;
    }
    return texto;
}

// The field a line names, however loosely written ("741-000=X", "  741-000  = X").
std::string ChaveSolta(std::string_view linha) {
    std::size_t a = 0;
    while (a < linha.size() && (linha[a] == ' ' || linha[a] == '\t')) ++a;
    std::size_t b = a;
    while (b < linha.size() && linha[b] != '=' && linha[b] != ' ' && linha[b] != '\t' && linha[b] != ':') ++b;
    return std::string(linha.substr(a, b - a));
}

std::string MascararLinha(std::string_view linha) {
    // The added blank lets a line ending in " =" match the separator; its value is then taken as
    // empty.
    const std::string comBranco = std::string(linha) + " ";
    const std::size_t p = comBranco.find(" = ");
    // A line out of the layout still hides the value of a sensitive field.
    if (Contem(kSensiveis, ChaveSolta(linha))) return ChaveSolta(linha) + " = ***";
    const std::string palavra = PalavraInicial(linha);
    if (ChaveSecreta(palavra)) return palavra + " = ***";
    if (p == std::string::npos) return MascararNumerosCartao(linha);
    const std::string chave(linha.substr(0, p));
    const std::string valor = p + 3 <= linha.size() ? std::string(linha.substr(p + 3)) : std::string();
    if (Contem(kSensiveis, chave)) return chave + " = ***";
    if (Contem(kDocumentos, chave)) return std::string(linha);
    // Digits written as escapes would be missed by the search, so the value is unescaped, masked
    // and escaped again.
    if (valor.find("\\x") != std::string::npos)
        return chave + " = " + EscaparBytes(MascararNumerosCartao(DesescaparBytes(valor)));
    return chave + " = " + MascararNumerosCartao(valor);
}

std::string MascararTexto(std::string_view texto) {
    std::string out;
    std::size_t inicio = 0;
    while (inicio <= texto.size()) {
        std::size_t fim = texto.find_first_of("\r\n", inicio);
        if (fim == std::string_view::npos) fim = texto.size();
        out += MascararLinha(texto.substr(inicio, fim - inicio));
        // Line breaks are copied exactly as found, blank lines included.
        std::size_t prox = fim;
        while (prox < texto.size() && (texto[prox] == '\r' || texto[prox] == '\n')) out += texto[prox++];
        if (prox >= texto.size()) break;
        inicio = prox;
    }
    return out;
}

TOrviTEFArquivo ConteudoSeguro(const TOrviTEFArquivo& conteudo) {
    TOrviTEFArquivo seguro;
    for (const auto& l : conteudo.Linhas()) seguro.AdicionarLinha(MascararLinha(l));
    return seguro;
}

}  // namespace devices::tef
