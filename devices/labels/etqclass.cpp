/*
 * Supplies what the label-language drivers share: unit conversion, line-break translation, the
 * copy-count check and the assembly of the blocks that open and close a label.
 * ComandosIniciarEtiqueta and ComandosFinalizarEtiqueta call virtual command methods in a fixed
 * order and join the results with detail::Juntar, so a driver changes a block by overriding single
 * commands. Settings such as Unidade, DPI and LimparMemoria are read at each call and must be set
 * before a block is built. A drawing operation left to the base ends in NaoImplementado, which
 * throws.
 */
#include "etqclass.h"

#include <cctype>
#include <cmath>

#include "etq.h"

namespace devices::labels {

using platform::sys::Exception;

std::string NomeTipoCodBarra(TOrviTipoCodBarra tipo) {
    // Indexed by the numeric value of the enum, so the order here must follow the declaration of
    // TOrviTipoCodBarra.
    static const char* const names[] = {"barEAN13", "barEAN8", "barSTANDARD", "barINTERLEAVED",
                                        "barCODE128", "barCODE39", "barCODE93", "barUPCA",
                                        "barCODABAR", "barMSI", "barCODE11"};
    return names[static_cast<int>(tipo)];
}

std::string NomeOrientacao(TOrviETQOrientacao o) {
    // The enum puts or270 at 1 and or90 at 3; sorting these names by angle would swap them.
    static const char* const names[] = {"orNormal", "or270", "or180", "or90"};
    return names[static_cast<int>(o)];
}

std::string NomeExibeCodigo(TOrviETQBarraExibeCodigo e) {
    static const char* const names[] = {"becPadrao", "becSIM", "becNAO"};
    return names[static_cast<int>(e)];
}

// Goes through millimetres: de is brought to mm, then mm to para. At 203 dpi k is about 7.992, so
// 10 mm give about 79.92 dots.
double ConverterUnidadeDPI(TOrviETQUnidade de, TOrviETQUnidade para, TOrviETQDPI dpi, double v) {
    using U = TOrviETQUnidade;
    if (de == para) return v;
    double res = dpi == TOrviETQDPI::dpi300 ? 300 : dpi == TOrviETQDPI::dpi600 ? 600 : 203;
    double k = res / 2.54 / 10;  // dots per millimetre
    double mm = 0;
    switch (de) {
        case U::etqMilimetros: mm = v; break;
        case U::etqPolegadas: mm = v * 10 * 2.54; break;
        case U::etqDots: mm = v / k; break;
        case U::etqDecimoDeMilimetros: mm = v / 10; break;
    }
    // Inches and dots from inches are taken straight, as the table does.
    if (de == U::etqPolegadas && para == U::etqDots) return v * res;
    // Like the line above, this skips the millimetre step: 203 dots at 203 dpi are exactly 1 inch,
    // with no error from dividing and multiplying by 2.54.
    if (de == U::etqDots && para == U::etqPolegadas) return v / res;
    switch (para) {
        case U::etqMilimetros: return mm;
        case U::etqPolegadas: return mm / 10 / 2.54;
        case U::etqDots: return mm * k;
        case U::etqDecimoDeMilimetros: return mm * 10;
    }
    return v;
}

TOrviETQClass::TOrviETQClass(TOrviETQ* owner) : fpOwner(owner) {
    if (!owner) throw Exception("Essa Classe deve ser instanciada por TOrviETQ");
    // A new colour is black with opacity 0, so the foreground becomes opaque black, while the
    // background turns white and keeps opacity 0.
    CorFrente.Opacidade = 255;
    CorFundo.SetColor(0xFFFFFF);
}

// Converts from the driver's own Unidade to the one asked for. With Unidade in tenths of a
// millimetre at 203 dpi, 100 becomes 79.92 dots and is returned as 80.
int TOrviETQClass::ConverterUnidade(TOrviETQUnidade unidade, int valor) {
    if (unidade == Unidade) return valor;
    // Halves go to the even neighbour, as the runtime's Round did.
    return static_cast<int>(std::nearbyint(ConverterUnidadeDPI(Unidade, unidade, DPI, valor)));
}

std::string TOrviETQClass::ConverterQRCodeErrorLevel(int errorLevel) {
    switch (errorLevel) {
        case 1: return "M";
        case 2: return "Q";
        case 3: return "H";
        default: return "L";
    }
}

// Works in two passes: CR LF, lone CR and lone LF all become LF, then each LF becomes
// QuebraDeLinha(). "A\r\nB\rC" is "A\nB\nC" after the first pass. Text with no byte above 0x20 is
// returned untouched, its line breaks included.
std::string TOrviETQClass::TratarComandoAntesDeEnviar(const std::string& aCmd) {
    bool blank = true;
    for (char c : aCmd)
        if (static_cast<unsigned char>(c) > 0x20) blank = false;
    if (blank) return aCmd;
    std::string lf;
    for (std::size_t i = 0; i < aCmd.size(); ++i) {
        if (aCmd[i] == '\r') {
            // Skips the LF of a CR LF pair, which would otherwise count as a second break.
            if (i + 1 < aCmd.size() && aCmd[i + 1] == '\n') ++i;
            lf += '\n';
        } else {
            lf += aCmd[i];
        }
    }
    std::string quebra = QuebraDeLinha();
    if (quebra == "\n") return lf;
    std::string out;
    for (char c : lf) c == '\n' ? out += quebra : out += c;
    return out;
}

// The base only checks the range and returns no text. An override can call it for the check and
// then write its own command, as the PPLA driver does.
std::string TOrviETQClass::ComandoCopias(int numCopias) {
    if (numCopias < 1 || numCopias > fpLimiteCopias)
        throw Exception("NumCopias deve ser de 1 a " + std::to_string(fpLimiteCopias));
    return {};
}

std::string TOrviETQClass::ComandosIniciarEtiqueta() {
    std::string b;
    detail::Juntar(b, ComandoBackFeed());
    detail::Juntar(b, ComandoAbertura());
    detail::Juntar(b, ComandoDeteccao());
    detail::Juntar(b, ComandoGuilhotina());
    detail::Juntar(b, ComandoDimensoes());
    detail::Juntar(b, ComandoUnidade());
    if (LimparMemoria) detail::Juntar(b, ComandoLimparMemoria());
    detail::Juntar(b, ComandoTemperatura());
    detail::Juntar(b, ComandoResolucao());
    detail::Juntar(b, ComandoOrigemCoordenadas());
    detail::Juntar(b, ComandoVelocidade());
    // pceNone means that no code page was chosen, so the driver isn't asked for a command at all.
    if (PaginaDeCodigo != TOrviETQPaginaCodigo::pceNone) detail::Juntar(b, ComandoPaginaDeCodigo());
    return b;
}

// Zero or negative copies become 1 before ComandoCopias checks the range, so only a count above
// the limit throws in the base. An advance of zero or less falls back to Avanco.
std::string TOrviETQClass::ComandosFinalizarEtiqueta(int numCopias, int aAvancoEtq) {
    if (numCopias <= 0) numCopias = 1;
    if (aAvancoEtq <= 0) aAvancoEtq = Avanco;
    std::string b;
    detail::Juntar(b, ComandoCopias(numCopias));
    detail::Juntar(b, ComandoImprimir());
    detail::Juntar(b, ComandoAvancarEtiqueta(aAvancoEtq));
    return b;
}

void TOrviETQClass::NaoImplementado(const std::string& metodo) const {
    throw Exception("Metodo: " + metodo + " não implementada em: " + ModeloStr_);
}

std::string TOrviETQClass::ComandoImprimirTexto(TOrviETQOrientacao, const std::string&, int, int, int, int,
                                                const std::string&, int, bool) {
    NaoImplementado("ComandoImprimirTexto");
}

// Falls back to the ordinal of the enum as text, so barCODE128 gives "4".
std::string TOrviETQClass::ConverterTipoBarras(TOrviTipoCodBarra tipo) {
    return std::to_string(static_cast<int>(tipo));
}

std::string TOrviETQClass::ComandoImprimirBarras(TOrviETQOrientacao, const std::string&, int, int, int, int,
                                                 const std::string&, int, TOrviETQBarraExibeCodigo) {
    NaoImplementado("ComandoImprimirBarras");
}

std::string TOrviETQClass::ComandoImprimirQRCode(int, int, const std::string&, int, int, int) {
    NaoImplementado("ComandoImprimirQRCode");
}

std::string TOrviETQClass::ComandoImprimirLinha(int, int, int, int) { NaoImplementado("ComandoImprimirLinha"); }

std::string TOrviETQClass::ComandoImprimirCaixa(int, int, int, int, int, int, int) {
    NaoImplementado("ComandoImprimirCaixa");
}

std::string TOrviETQClass::ComandoImprimirImagem(int, int, int, const std::string&) {
    NaoImplementado("ComandoImprimirImagem");
}

std::string TOrviETQClass::ComandoCarregarImagem(const std::string&, std::string&, bool, const std::string&) {
    NaoImplementado("ComandoCarregarImagem");
}

std::string TOrviETQClass::ComandoApagarImagem(const std::string&) { NaoImplementado("ComandoApagarImagem"); }

std::string TOrviETQClass::ComandoGravaRFIDHexaDecimal(const std::string&) {
    NaoImplementado("ComandoGravaRFIDHexaDecimal");
}

std::string TOrviETQClass::ComandoGravaRFIDASCII(const std::string&) { NaoImplementado("ComandoGravaRFIDASCII"); }

namespace detail {

// The separator is written before a command and only when the block has text, so "A", "" and "B"
// give "A\r\nB" with no break at either end.
void Juntar(std::string& bloco, const std::string& comando) {
    if (comando.empty()) return;
    if (!bloco.empty()) bloco += "\r\n";
    bloco += comando;
}

// The sign isn't counted in width: -5 at width 3 gives "-005". A longer number isn't cut, 1234 at
// width 3 stays "1234", so callers that need a fixed field must check the range first.
std::string Zeros(long long n, int width) {
    std::string s = std::to_string(n < 0 ? -n : n);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return n < 0 ? "-" + s : s;
}

// Filters before cutting, so len counts kept characters: "logo-1.bmp" gives "LOGO1BMP". Bytes from
// 128 up are dropped whatever the locale says.
std::string SoAlfaNumerico(const std::string& text, std::size_t len) {
    std::string r;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128) r += c;
    return Maiusculas(r.substr(0, std::min(len, r.size())));
}

std::string Maiusculas(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 128) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Accepts a bare type or a longer text ending in it: ".pcx" gives "PCX". The fallback is returned
// as passed, without upper-casing.
std::string TipoImagem(const std::string& aTipo, const std::string& fallback) {
    if (aTipo.empty()) return fallback;
    return Maiusculas(aTipo.size() > 3 ? aTipo.substr(aTipo.size() - 3) : aTipo);
}

}  // namespace detail

}  // namespace devices::labels
