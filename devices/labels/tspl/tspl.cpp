/*
 * Builds TSPL command text for the label component. Drawing methods share a few helpers: Ponto
 * converts and orders coordinates, Aspas quotes text, and Nome shapes picture names. Settings are
 * read from the inherited fields at the time of the call. Values outside a permitted range raise
 * an exception before any text is returned, and an empty result means that a setting needs no
 * command.
 */
#include "tspl.h"

#include <devices/labels/imagem.h>

namespace devices::labels {

using platform::sys::Exception;

namespace {

const std::string kAspasEscapadas = "\\[\"]";

std::string Rotacao(TOrviETQOrientacao o) {
    switch (o) {
        case TOrviETQOrientacao::or270: return "270";
        case TOrviETQOrientacao::or180: return "180";
        case TOrviETQOrientacao::or90: return "90";
        default: return "0";
    }
}

std::string Multiplicador(int m) {
    if (m < 1 || m > 10) throw Exception("Multiplicador deve ser de 1 a 10");
    return std::to_string(m);
}

// Text that already holds the escape sequence is taken as prepared and kept unchanged; escaping it
// again would damage it. Otherwise each quote is replaced, since a bare one would end the
// parameter.
std::string Aspas(const std::string& t) {
    std::string out = t;
    if (t.find(kAspasEscapadas) == std::string::npos) {
        out.clear();
        for (char c : t) c == '"' ? out += kAspasEscapadas : out += c;
    }
    return "\"" + out + "\"";
}

// Upload, deletion and printing all pass through here, so the three refer to the same stored name.
std::string Nome(const std::string& n) { return detail::SoAlfaNumerico(n, 8); }

void ChecarBarras(const std::string& tipo, int fina, int larga) {
    int lo = 1, hi = 10;
    // Tested first because the list below contains this type as well and would give it a minimum
    // of 2.
    if (tipo == "CODE128M") {
        lo = 3;
        hi = 4;
    } else if (!tipo.empty() &&
               std::string("CODE128;CODE128M;EAN128;CODE39;CODE39C;CODE39S;CODE93;CODE93EXT").find(tipo) != std::string::npos) {
        lo = 2;
        hi = 4;
    }
    if (fina < lo || fina > hi)
        throw Exception("Barra Fina para o Cod.Barras " + tipo + " deve ser de " + std::to_string(lo) + " a " +
                        std::to_string(hi));
    if (fina < 1 || fina > 10) throw Exception("Barra Fina deve ser de 1 a 10");
    if (larga < 2 || larga > 30) throw Exception("Barra Larga deve ser de 2 a 30");
    if (larga < fina) throw Exception("Barra Fina deve ser inferior ou Igual a Barra Larga");
}

}  // namespace

TOrviETQTspl::TOrviETQTspl(TOrviETQ* owner) : TOrviETQClass(owner) {
    ModeloStr_ = "TSPL";
    fpLimiteCopias = 65535;
    // Callers' measures are millimetres unless they change the unit; at 203 dpi, 10 becomes 80
    // dots.
    Unidade = TOrviETQUnidade::etqMilimetros;
}

// Takes vertical first, as the driver methods do, but writes horizontal first, as TSPL expects.
// Vertical 50 and horizontal 100 in dots give "100,50".
std::string TOrviETQTspl::Ponto(int v, int h) { return std::to_string(Dots(h)) + "," + std::to_string(Dots(v)); }

std::string TOrviETQTspl::ComandoAbertura() { return "SHIFT 0"; }

std::string TOrviETQTspl::ComandoBackFeed() {
    switch (BackFeed) {
        case TOrviETQBackFeed::bfOn: return "SET BACK ON";
        case TOrviETQBackFeed::bfOff: return "SET BACK OFF";
        default: return {};
    }
}

std::string TOrviETQTspl::ComandoGuilhotina() { return Guilhotina ? "SET CUTTER BATCH" : "SET CUTTER OFF"; }

std::string TOrviETQTspl::ComandoTemperatura() {
    if (Temperatura < 0 || Temperatura > 15) throw Exception("Temperatura deve ser de 0 a 15");
    return "DENSITY " + std::to_string(Temperatura);
}

std::string TOrviETQTspl::ComandoPaginaDeCodigo() {
    using P = TOrviETQPaginaCodigo;
    switch (PaginaDeCodigo) {
        case P::pce437: return "CODEPAGE 437";
        case P::pce850: return "CODEPAGE 850";
        case P::pce852: return "CODEPAGE 852";
        case P::pce860: return "CODEPAGE 860";
        case P::pce1250: return "CODEPAGE 1250";
        case P::pce1252: return "CODEPAGE 1252";
        default: return {};
    }
}

std::string TOrviETQTspl::ComandoOrigemCoordenadas() {
    return Origem == TOrviETQOrigem::ogTop ? "DIRECTION 0" : "DIRECTION 1";
}

std::string TOrviETQTspl::ComandoVelocidade() {
    // Zero or less sends nothing and so leaves the printer's speed as it is.
    if (Velocidade <= 0) return {};
    if ((Velocidade >= 1 && Velocidade <= 6) || Velocidade == 8 || Velocidade == 10 || Velocidade == 12)
        return "SPEED " + std::to_string(Velocidade);
    throw Exception("Velocidade inválida. Valores permitidos: 1,2,3,4,5,6,8,10,12");
}

std::string TOrviETQTspl::ComandoLimparMemoria() { return "CLS"; }

std::string TOrviETQTspl::ComandoCopias(int numCopias) {
    // Called for its range check against the limit set in the constructor; the returned text is
    // not used.
    TOrviETQClass::ComandoCopias(numCopias);
    return "PRINT " + std::to_string(numCopias);
}

std::string TOrviETQTspl::ComandoImprimirTexto(TOrviETQOrientacao o, const std::string& aFonte, int mh, int mv, int v,
                                               int h, const std::string& texto, int, bool reverso) {
    // Just the first character counts, and an empty font means 3.
    std::string fonte = aFonte.empty() ? "3" : aFonte.substr(0, 1);
    if (fonte[0] < '0' || fonte[0] > '8') throw Exception("Fonte deve ser de \"0\" a \"8\"");
    std::string cmd = "TEXT " + Ponto(v, h) + ",\"" + fonte + "\"," + Rotacao(o) + "," + Multiplicador(mh) + "," +
                      Multiplicador(mv) + "," + Aspas(texto);
    if (!reverso) return cmd;
    // Character cell widths and heights in dots for fonts 1 to 8, indexed by font number minus
    // one.
    static const int cw[] = {8, 12, 16, 24, 32, 8, 12, 16}, ch[] = {12, 20, 24, 32, 48, 14, 21, 27};
    int n = static_cast<int>(texto.size()), f = fonte[0] - '0', width = 0, height = 0;
    if (f >= 1 && f <= 8) {
        // "ABC" in font 3 at size 1 gives 3 * 16 + 16 + 7 = 71 wide and 24 - 7 = 17 high; with the
        // margins added below, 79 by 20.
        width = n * cw[f - 1] * mh + cw[f - 1] + 7;
        height = ch[f - 1] * mv - 7;
    } else {
        // Font 0 has no cell of its own: sized as a printer font file.
        width = n * 12 * mh + 6;
        height = 24 * mv + 2;
    }
    int x = Dots(h), y = Dots(v);
    // REVERSE inverts an area already drawn, so it must follow the TEXT line. The area starts 3
    // dots left of and 1 dot above the text.
    return cmd + "\nREVERSE " + std::to_string(x - 3) + "," + std::to_string(y - 1) + "," + std::to_string(width + 8) +
           "," + std::to_string(height + 3);
}

std::string TOrviETQTspl::ConverterTipoBarras(TOrviTipoCodBarra t) {
    // Indexed by the enum's numeric value, so the entries must keep its order and a new enum value
    // needs an entry here. An empty string marks a symbology without a code.
    static const char* const codes[] = {"EAN13", "EAN8", "", "25", "128", "39", "93", "UPCA", "CODA", "MSI", ""};
    return codes[static_cast<int>(t)];
}

std::string TOrviETQTspl::ComandoImprimirBarras(TOrviETQOrientacao o, const std::string& tipo, int larga, int fina,
                                                int v, int h, const std::string& texto, int altura,
                                                TOrviETQBarraExibeCodigo exibe) {
    // The checker takes the narrow bar first, the reverse of this method's parameters. Swapping
    // them would still compile.
    ChecarBarras(tipo, fina, larga);
    // Height is converted to dots, but both bar widths go out as given. Readable text is printed
    // for becSIM alone; becPadrao counts as off.
    return "BARCODE " + Ponto(v, h) + ",\"" + tipo + "\"," + std::to_string(Dots(altura)) + "," +
           (exibe == TOrviETQBarraExibeCodigo::becSIM ? "1" : "0") + "," + Rotacao(o) + "," + std::to_string(fina) +
           "," + std::to_string(larga) + "," + Aspas(texto);
}

// The two unnamed parameters, error level and type, have no effect here.
std::string TOrviETQTspl::ComandoImprimirQRCode(int v, int h, const std::string& texto, int modulo, int, int) {
    return "QRCODE " + Ponto(v, h) + ",7," + std::to_string(modulo) + ",A,0," + Aspas(texto);
}

std::string TOrviETQTspl::ComandoImprimirLinha(int v, int h, int largura, int altura) {
    return "BAR " + Ponto(v, h) + "," + std::to_string(Dots(largura)) + "," + std::to_string(Dots(altura));
}

std::string TOrviETQTspl::ComandoImprimirCaixa(int v, int h, int largura, int altura, int espV, int espH, int) {
    // TSPL takes one thickness for the whole box, so the larger one wins; 0 becomes 1.
    int e = std::max(Dots(espV), Dots(espH));
    if (e < 2) e = 1;
    // The size is added to the origin in the caller's unit before conversion, so the far corner is
    // rounded once.
    return "BOX " + Ponto(v, h) + "," + Ponto(v + altura, h + largura) + "," + std::to_string(e);
}

std::string TOrviETQTspl::ComandoImprimirImagem(int, int v, int h, const std::string& nome) {
    return "PUTPCX " + Ponto(v, h) + ",\"" + Nome(nome) + "\"";
}

std::string TOrviETQTspl::ComandoCarregarImagem(const std::string& stream, std::string& nome, bool,
                                                const std::string& aTipo) {
    // Both the declared type and the contents must be PCX; the contents must also be monochrome.
    if (detail::TipoImagem(aTipo, "PCX") != "PCX" || !IsPCXMonocromatico(stream))
        throw Exception("Imagem não é PCX Monocromática");
    // Written back so the caller holds the name under which the picture is stored.
    nome = Nome(nome);
    std::string q = Aspas(nome);
    // The KILL line removes an earlier file of that name first. The byte count must equal the
    // stream's length, because raw picture data follows it and may contain line ends or quotes.
    return "KILL F," + q + "\n" + "DOWNLOAD F," + q + "," + std::to_string(stream.size()) + "," + stream + "\n";
}

std::string TOrviETQTspl::ComandoApagarImagem(const std::string& nome) {
    // Handled before Nome, which keeps letters and digits and would drop the asterisk.
    if (nome == "*") return "KILL F,\"*\"\n";
    return "KILL F," + Aspas(Nome(nome)) + "\n";
}

}  // namespace devices::labels
