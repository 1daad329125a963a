/*
 * Builds EPL2 command text, one string per call: methods check ranges, convert positions and sizes
 * to dots and return the command, or an empty string where a setting calls for none. Nothing is
 * queued or sent from here. TOrviETQ queues drawing commands, whose line ends are added when the
 * list is joined, but sends image uploads and deletions directly, so those two carry their own
 * line ends.
 */
#include "epl2.h"

#include <devices/labels/imagem.h>

namespace devices::labels {

using platform::sys::Exception;

namespace {

std::string Rotacao(TOrviETQOrientacao o) {
    switch (o) {
        case TOrviETQOrientacao::or270: return "3";
        case TOrviETQOrientacao::or180: return "2";
        case TOrviETQOrientacao::or90: return "1";
        default: return "0";
    }
}

std::string Multiplicador(int m) {
    if (m < 1 || m > 24) throw Exception("Multiplicador deve ser de 1 a 24");
    return std::to_string(m);
}

// Quotes a text and escapes backslashes and quotes, so a\b becomes "a\\b". Text that already
// begins with a quote counts as quoted and is returned unchanged.
std::string Aspas(const std::string& t) {
    if (!t.empty() && t[0] == '"') return t;
    std::string out = "\"";
    for (char c : t) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '"')
            out += "\\\"";
        else
            out += c;
    }
    return out + "\"";
}

// Storing, printing and deleting an image all pass its name through here, so the three commands
// agree on the stored name.
std::string Nome(const std::string& n) { return detail::SoAlfaNumerico(n, 8); }

// Narrow-bar limits of the types that allow less than 1 to 10.
void ChecarBarras(const std::string& tipo, int fina, int larga) {
    // The narrow-bar range depends on the type: with fina 5, "E30" throws because it allows 2 to
    // 4, while "9" keeps the default 1 to 10.
    int lo = 1, hi = 10;
    if (tipo == "2G") {
        lo = 3;
        hi = 4;
    } else if (!tipo.empty() && std::string("E80;E82;E85;E30;E32;E35;UA0;UA2;UA5;UE0;UE2;UE5;2G").find(tipo) != std::string::npos) {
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

TOrviETQEpl2::TOrviETQEpl2(TOrviETQ* owner) : TOrviETQClass(owner) {
    ModeloStr_ = "EPL2";
    fpLimiteCopias = 65535;
    // Holds only for a driver used as created: TOrviETQ::SetModelo writes the previous driver's
    // unit over it.
    Unidade = TOrviETQUnidade::etqDots;
}

// Callers pass vertical first, but the command text has horizontal first; the swap happens only
// here.
std::string TOrviETQEpl2::Ponto(int v, int h) { return std::to_string(Dots(h)) + "," + std::to_string(Dots(v)); }

std::string TOrviETQEpl2::ComandoAbertura() { return "R0,0"; }

std::string TOrviETQEpl2::ComandoBackFeed() {
    switch (BackFeed) {
        case TOrviETQBackFeed::bfOn: return "JF";
        case TOrviETQBackFeed::bfOff: return "JB";
        default: return {};
    }
}

std::string TOrviETQEpl2::ComandoGuilhotina() { return Guilhotina ? "OC" : "O"; }

std::string TOrviETQEpl2::ComandoTemperatura() {
    if (Temperatura < 0 || Temperatura > 15) throw Exception("Temperatura deve ser de 0 a 15");
    return "D" + std::to_string(Temperatura);
}

// Has to name the page that TextoParaPagina encodes with; both read PaginaDeCodigo. Without a page
// no command is given, and texts arrive as plain ASCII.
std::string TOrviETQEpl2::ComandoPaginaDeCodigo() {
    using P = TOrviETQPaginaCodigo;
    switch (PaginaDeCodigo) {
        case P::pce437: return "I8,0,001";
        case P::pce850: return "I8,1,001";
        case P::pce852: return "I8,2,001";
        case P::pce860: return "I8,3,001";
        case P::pce1250: return "I8,B,001";
        case P::pce1252: return "I8,A,001";
        default: return {};
    }
}

std::string TOrviETQEpl2::ComandoOrigemCoordenadas() { return Origem == TOrviETQOrigem::ogTop ? "ZT" : "ZB"; }

std::string TOrviETQEpl2::ComandoVelocidade() {
    // A negative speed means no speed command, unlike Temperatura, where a negative value throws.
    if (Velocidade < 0) return {};
    if (Velocidade > 6) throw Exception("Velocidade deve ser de 0 a 6");
    return "S" + std::to_string(Velocidade);
}

std::string TOrviETQEpl2::ComandoLimparMemoria() { return "N"; }

std::string TOrviETQEpl2::ComandoCopias(int numCopias) {
    TOrviETQClass::ComandoCopias(numCopias);
    return "P" + std::to_string(numCopias);
}

std::string TOrviETQEpl2::ComandoImprimirTexto(TOrviETQOrientacao o, const std::string& aFonte, int mh, int mv, int v,
                                               int h, const std::string& texto, int, bool reverso) {
    // Only the first character of the font name counts, and an empty name selects font 3.
    char fonte = aFonte.empty() ? '3' : aFonte[0];
    if (fonte < '0' || fonte > '5') throw Exception("Fonte deve ser de \"0\" a \"5\"");
    // Font 5 gets its text in capitals. Font 0 passes the range check above and is then printed as
    // font 3.
    std::string t = fonte == '5' ? detail::Maiusculas(texto) : texto;
    if (fonte == '0') fonte = '3';
    return "A" + Ponto(v, h) + "," + Rotacao(o) + "," + fonte + "," + Multiplicador(mh) + "," + Multiplicador(mv) + "," +
           (reverso ? "R" : "N") + "," + Aspas(t);
}

std::string TOrviETQEpl2::ConverterTipoBarras(TOrviTipoCodBarra t) {
    // Indexed by the position of the TOrviTipoCodBarra value, so the order must follow that enum.
    // An empty entry marks an unsupported type, which TOrviETQ::ImprimirBarras turns into an
    // exception.
    static const char* const codes[] = {"E30", "E80", "", "2", "1", "3", "9", "UA0", "K", "L", ""};
    return codes[static_cast<int>(t)];
}

std::string TOrviETQEpl2::ComandoImprimirBarras(TOrviETQOrientacao o, const std::string& tipo, int larga, int fina,
                                                int v, int h, const std::string& texto, int altura,
                                                TOrviETQBarraExibeCodigo exibe) {
    ChecarBarras(tipo, fina, larga);
    // The narrow width precedes the wide one here, the reverse of the parameter order. Only becSIM
    // prints the readable text; becPadrao gives N.
    return "B" + Ponto(v, h) + "," + Rotacao(o) + "," + tipo + "," + std::to_string(fina) + "," + std::to_string(larga) +
           "," + std::to_string(Dots(altura)) + "," + (exibe == TOrviETQBarraExibeCodigo::becSIM ? "B" : "N") + "," +
           Aspas(texto);
}

std::string TOrviETQEpl2::ComandoImprimirQRCode(int v, int h, const std::string& texto, int modulo, int errorLevel,
                                                int tipo) {
    return "b" + Ponto(v, h) + ",Q,m" + std::to_string(tipo) + ",s" + std::to_string(modulo) + ",e" +
           ConverterQRCodeErrorLevel(errorLevel) + ",iA," + Aspas(texto);
}

std::string TOrviETQEpl2::ComandoImprimirLinha(int v, int h, int largura, int altura) {
    return "LO" + Ponto(v, h) + "," + std::to_string(Dots(largura)) + "," + std::to_string(Dots(altura));
}

std::string TOrviETQEpl2::ComandoImprimirCaixa(int v, int h, int largura, int altura, int espV, int espH, int) {
    // One thickness serves all four sides, so the larger of the two wins, with 1 dot as the
    // minimum.
    int e = std::max(Dots(espV), Dots(espH));
    if (e < 2) e = 1;
    // The command takes the opposite corner, not a size: v 10, h 20, largura 100 and altura 50 end
    // at v 60, h 120.
    return "X" + Ponto(v, h) + "," + std::to_string(e) + "," + Ponto(v + altura, h + largura);
}

std::string TOrviETQEpl2::ComandoImprimirImagem(int, int v, int h, const std::string& nome) {
    return "GG" + Ponto(v, h) + ",\"" + Nome(nome) + "\"";
}

std::string TOrviETQEpl2::ComandoCarregarImagem(const std::string& stream, std::string& nome, bool,
                                                const std::string& aTipo) {
    if (detail::TipoImagem(aTipo, "PCX") != "PCX" || !IsPCXMonocromatico(stream))
        throw Exception("Imagem não é PCX Monocromática");
    // Handed back through the reference, so the caller learns the name to print with.
    nome = Nome(nome);
    std::string q = Aspas(nome);
    // Deletes the name before storing under it. The byte count must match the raw image bytes that
    // follow its line end.
    return "GK" + q + "\n" + "GK" + q + "\n" + "GM" + q + std::to_string(stream.size()) + "\n" + stream;
}

std::string TOrviETQEpl2::ComandoApagarImagem(const std::string& nome) {
    // Compared before Nome runs, so the wildcard reaches the command unaltered.
    if (nome == "*") return "GK\"*\"\n";
    std::string q = Aspas(Nome(nome));
    return "GK" + q + "\n" + "GK" + q + "\n";
}

}  // namespace devices::labels
