/*
 * Builds ZPL II and EscLabel commands as strings from the settings held in the base class and the
 * arguments of each call. A print method concatenates fragments: position first, then colour, font
 * or bar code settings, and finally the field data, which CampoZPL escapes and closes with ^FS.
 * Image names pass through NomeImagemZPL when loading, printing and deleting, so that the three
 * commands agree on the stored name. Out-of-range settings and unsuitable images raise Exception
 * instead of yielding a command. EscLabel replaces single fragments and inherits the composition.
 */
#include "zplii.h"

#include <cstdio>

#include <devices/labels/etq.h>
#include <devices/labels/imagem.h>

namespace devices::labels {

using platform::sys::Exception;

namespace {

std::string Letra(TOrviETQOrientacao o) {
    switch (o) {
        case TOrviETQOrientacao::or270: return "B";
        case TOrviETQOrientacao::or180: return "I";
        case TOrviETQOrientacao::or90: return "R";
        // Normal orientation, and also the fallback for a value not listed above.
        default: return "N";
    }
}

// Capitals only: a lower-case font or bar code letter is rejected by the callers, not converted.
bool AlfaNum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

}  // namespace

namespace detail {

// Turns bytes that ZPL would interpret into a backslash and two hex digits. "A^B" becomes
// ^FH\^FDA\5EB^FS, while "AB" stays ^FDAB^FS. The loop variable is unsigned so that bytes from 128
// up compare and print as positive values.
std::string CampoZPL(const std::string& texto) {
    std::string out;
    bool escaped = false;
    for (unsigned char c : texto) {
        // The backslash is escaped too, since ^FH makes it the escape mark for the whole field. A
        // multi-byte character gives one escape per byte.
        if (c == '\\' || c == '^' || c == '~' || c < 32 || c >= 128) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "\\%02X", c);
            out += buf;
            escaped = true;
        } else {
            out += static_cast<char>(c);
        }
    }
    // ^FH must come before ^FD, because it applies to the field data that follows it.
    return (escaped ? "^FH\\" : "") + std::string("^FD") + out + "^FS";
}

std::string NomeImagemZPL(const std::string& nome, const std::string& tipo) {
    std::string base = nome, ext;
    // The last dot separates the extension, and an extension in the name wins over tipo. A name
    // ending in a dot yields an empty extension, which ComandoCarregarImagem refuses.
    if (auto dot = nome.rfind('.'); dot != std::string::npos) {
        base = nome.substr(0, dot);
        ext = Maiusculas(nome.substr(dot + 1, 3));
    } else {
        ext = SoAlfaNumerico(tipo, 3);
        if (ext.empty()) ext = "GRF";
    }
    // A monochrome BMP is converted to a ZPL graphic on loading, so it is stored and later
    // recalled as GRF: "LOGO.BMP" becomes "LOGO.GRF".
    if (ext == "BMP") ext = "GRF";
    return SoAlfaNumerico(base, 8) + "." + ext;
}

}  // namespace detail

TOrviETQZplII::TOrviETQZplII(TOrviETQ* owner) : TOrviETQClass(owner) {
    ModeloStr_ = "ZPLII";
    fpLimiteCopias = 999;
}

// An empty result means that the page has no ^CI number here; ComandoPaginaDeCodigo then sends
// nothing and the printer keeps its current setting.
std::string TOrviETQZplII::ConverterPaginaDeCodigo(TOrviETQPaginaCodigo p) {
    using P = TOrviETQPaginaCodigo;
    switch (p) {
        case P::pce437: return "0";
        case P::pce850: case P::pce852: case P::pce860: return "13";
        case P::pce1250: case P::pce1252: return "27";
        default: return {};
    }
}

// The wide bar argument is ignored: the second ^BY parameter is a ratio, not a width, and is left
// empty.
std::string TOrviETQZplII::ComandoLarguraBarras(int fina, int, int altura) {
    return "^BY" + std::to_string(fina) + ",," + std::to_string(altura);
}

// Takes vertical first, while ^FO wants horizontal first. The limits apply to the values as given,
// before conversion to dots.
std::string TOrviETQZplII::ComandoCoordenadas(int v, int h) {
    if (v < 0 || v > 32000) throw Exception("Vertical deve estar entre 0 e 32000");
    if (h < 0 || h > 32000) throw Exception("Horizontal deve estar entre 0 e 32000");
    return "^FO" + std::to_string(Dots(h)) + "," + std::to_string(Dots(v));
}

std::string TOrviETQZplII::ComandoReverso(bool reverso) { return reverso ? "^FR" : ""; }

std::string TOrviETQZplII::ComandoFonte(const std::string& fonte, int mv, TOrviETQOrientacao o, int mh) {
    if (mv > 32000) throw Exception("Multiplicador Vertical deve estar entre 10 e 32000");
    if (mh > 32000) throw Exception("Multiplicador Horizontal deve estar entre 10 e 32000");
    // Only the first character names the font; an empty name selects font A.
    char f = fonte.empty() ? 'A' : fonte[0];
    if (!AlfaNum(f)) throw Exception("Fonte deve \"0\" a \"9\" e \"A\" a \"Z\"");
    if (mv < 2) mv = 1;
    if (mh < 2) mh = 1;
    return std::string("^A") + f + Letra(o) + "," + std::to_string(mv) + "," + std::to_string(mh);
}

std::string TOrviETQZplII::ComandoTipoBarras(const std::string& tipo, TOrviETQOrientacao o,
                                             TOrviETQBarraExibeCodigo exibe, int altura) {
    // An empty type becomes a blank so that the check below rejects it. Type "E" in normal
    // orientation, 50 dots high with visible text, gives ^BEN,50,Y,N.
    char t = tipo.empty() ? ' ' : tipo[0];
    if (!AlfaNum(t)) throw Exception("Tipo Cod.Barras deve estar \"0\" a \"9\" ou \"A\" a \"Z\"");
    return std::string("^B") + t + Letra(o) + "," + std::to_string(Dots(altura)) + "," +
           (exibe == TOrviETQBarraExibeCodigo::becSIM ? "Y" : "N") + ",N";
}

std::string TOrviETQZplII::ComandoCaixa(int altura, int largura, int canto, int espessura) {
    int e = Dots(espessura);
    // Zero or negative thickness still draws one dot, so a thin line cannot vanish when its size
    // rounds down in the conversion.
    if (e < 2) e = 1;
    canto = std::clamp(canto, 0, 8);
    return "^GB" + std::to_string(Dots(largura)) + "," + std::to_string(Dots(altura)) + "," + std::to_string(e) +
           ",B," + std::to_string(canto) + "^FS";
}

// CRC-16 with polynomial 1021h, starting at zero and taking the high bit first; "123456789" gives
// 31C3. The result is padded to four hex digits.
std::string TOrviETQZplII::CalcularCRC16(const std::string& texto) {
    std::uint16_t crc = 0;
    for (unsigned char c : texto) {
        crc ^= static_cast<std::uint16_t>(c << 8);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021) : static_cast<std::uint16_t>(crc << 1);
    }
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", crc);
    return buf;
}

std::string TOrviETQZplII::ComandoBackFeed() {
    switch (BackFeed) {
        case TOrviETQBackFeed::bfOn: return "~JSA";
        case TOrviETQBackFeed::bfOff: return "~JSO";
        default: return {};
    }
}

std::string TOrviETQZplII::ComandoTemperatura() {
    if (Temperatura < 0 || Temperatura > 30) throw Exception("Temperatura deve ser de 0 a 30");
    // Two digits are sent: 5 gives ~SD05.
    return "~SD" + detail::Zeros(Temperatura, 2);
}

std::string TOrviETQZplII::ComandoPaginaDeCodigo() {
    std::string code = ConverterPaginaDeCodigo(PaginaDeCodigo);
    return code.empty() ? "" : "^CI" + code;
}

std::string TOrviETQZplII::ComandoOrigemCoordenadas() { return Origem == TOrviETQOrigem::ogBottom ? "^POI" : "^PON"; }

std::string TOrviETQZplII::ComandoVelocidade() {
    if (Velocidade > 12) throw Exception("Velocidade deve ser de 2 a 12 ");
    // Zero or less means no speed was chosen, so no command is sent; 1 is raised to 2, the lowest
    // speed this dialect sends.
    if (Velocidade <= 0) return {};
    return "^PR" + std::to_string(Velocidade < 2 ? 2 : Velocidade);
}

std::string TOrviETQZplII::ComandoCopias(int numCopias) {
    // The string returned by the base is dropped; the call remains for whatever else the base does
    // with the count. Below, 0 copies still gives ^PQ1.
    TOrviETQClass::ComandoCopias(numCopias);
    return "^PQ" + std::to_string(std::max(numCopias, 1));
}

std::string TOrviETQZplII::ComandoImprimirTexto(TOrviETQOrientacao o, const std::string& fonte, int mh, int mv, int v,
                                                int h, const std::string& texto, int, bool reverso) {
    // Counts bytes before escaping, so an accented letter in UTF-8 uses two of the 255.
    if (texto.size() > 255) throw Exception("Tamanho máximo para o texto 255 caracteres");
    // The first number after the orientation is the horizontal multiplier, as the labels on file expect.
    return ComandoCoordenadas(v, h) + ComandoFonte(fonte, mh, o, mv) + ComandoReverso(reverso) + ComandoCor() +
           detail::CampoZPL(texto);
}

std::string TOrviETQZplII::ConverterTipoBarras(TOrviTipoCodBarra t) {
    static const char* const codes[] = {"E", "8", "J", "2", "C", "3", "A", "U", "K", "M", "1"};
    return codes[static_cast<int>(t)];
}

std::string TOrviETQZplII::ComandoImprimirBarras(TOrviETQOrientacao o, const std::string& tipo, int larga, int fina,
                                                 int v, int h, const std::string& texto, int altura,
                                                 TOrviETQBarraExibeCodigo exibe) {
    return ComandoCoordenadas(v, h) + ComandoCor() + ComandoLarguraBarras(fina, larga, altura) +
           ComandoTipoBarras(tipo, o, exibe, altura) + detail::CampoZPL(texto);
}

std::string TOrviETQZplII::ComandoImprimirQRCode(int v, int h, const std::string& texto, int modulo, int errorLevel,
                                                 int tipo) {
    // The field data starts with the error correction letter, then A for automatic input mode and
    // a comma. With letter M, the text "X" is sent as ^FDMA,X^FS.
    return ComandoCoordenadas(v, h) + ComandoCor() + "^BQN," + std::to_string(tipo) + "," + std::to_string(modulo) +
           "," + detail::CampoZPL(ConverterQRCodeErrorLevel(errorLevel) + "A," + texto);
}

std::string TOrviETQZplII::ComandoImprimirLinha(int v, int h, int largura, int altura) {
    // A line is a box whose border is as thick as its shorter side, which fills it: 100 by 3 dots
    // gives ^GB100,3,3,B,0^FS.
    return ComandoCoordenadas(v, h) + ComandoCor() + ComandoCaixa(altura, largura, 0, std::min(altura, largura));
}

std::string TOrviETQZplII::ComandoImprimirCaixa(int v, int h, int largura, int altura, int espV, int espH, int canto) {
    return ComandoCoordenadas(v, h) + ComandoCor() + ComandoCaixa(altura, largura, canto, std::max(espV, espH)) + "^FS";
}

std::string TOrviETQZplII::ComandoImprimirImagem(int mult, int v, int h, const std::string& nome) {
    // One factor serves both axes, so the image keeps its proportions. An extensionless name is
    // looked up as GRF; a stored PNG or PCX needs its extension.
    if (mult < 2) mult = 1;
    if (mult > 10) throw Exception("Multiplicador Imagem deve ser de 1 a 10");
    std::string m = std::to_string(mult);
    return ComandoCoordenadas(v, h) + "^XG" + Dispositivo() + detail::NomeImagemZPL(nome, "") + "," + m + "," + m +
           "^FS";
}

std::string TOrviETQZplII::ComandoCarregarImagem(const std::string& stream, std::string& nome, bool,
                                                 const std::string& aTipo) {
    // The normalised name goes back to the caller, who should use it for printing and deleting. It
    // is assigned before the checks below, so it has changed even when one of them throws.
    nome = detail::NomeImagemZPL(nome, aTipo);
    std::string tipo = nome.substr(nome.rfind('.') + 1);
    if (tipo.empty() || std::string("PCX,BMP,GRF,PNG").find(tipo) == std::string::npos)
        throw Exception("Formato de Imagem deve ser: PNG, BMP, GRF ou PCX e Monocromática");
    std::string dev = Dispositivo(), cmd;
    if (tipo == "GRF") {
        if (!IsBMPMonocromatico(stream)) throw Exception("Imagem não é BMP Monocromática");
        TRasterMono r = BMPMonoParaRaster(stream, true);
        std::string raster;
        // Rows are joined without separators; the printer splits them again by the bytes-per-row
        // count in the ~DG header.
        for (const auto& row : r.Linhas) raster += row;
        cmd = "~DG" + dev + nome + "," + std::to_string(r.TotalBytes()) + "," + std::to_string(r.BytesPorLinha) + "," +
              HexMaiusculo(raster);
    } else if (tipo == "PNG") {
        if (!IsPNGMonocromatico(stream)) throw Exception("Imagem não é PNG Monocromático");
        std::string b64 = Base64(stream);
        // The checksum covers the Base64 text, not the PNG bytes, so it must be computed after
        // encoding.
        cmd = "~DY" + dev + nome + ",P,P," + std::to_string(stream.size() + 6) + ",0,:B64:" + b64 + ":" +
              CalcularCRC16(b64);
    } else {
        if (!IsPCXMonocromatico(stream)) throw Exception("Imagem não é PCX Monocromática");
        // The image follows as raw bytes, possibly including NUL, so the command must be handled
        // by its length and not as a C string.
        cmd = "~DY" + dev + nome + ",B,X," + std::to_string(stream.size()) + ",0," + stream;
    }
    // Deletes any image stored under the same name before the new one is sent.
    return "^ID" + dev + nome + "^FS" + cmd;
}

std::string TOrviETQZplII::ComandoApagarImagem(const std::string& nome) {
    std::string cmd = "^ID" + Dispositivo() + (nome == "*" ? "*.*" : detail::NomeImagemZPL(nome, "")) + "^FS";
    // Outside an open label the command needs its own ^XA and ^XZ. Inside one, an extra ^XZ would
    // end the label early.
    if (!Owner().EtqInicializada()) cmd = "^XA" + cmd + "^XZ";
    return cmd;
}

// ---- EscLabel ---------------------------------------------------------

TOrviETQEscLabel::TOrviETQEscLabel(TOrviETQ* owner) : TOrviETQZplII(owner) {
    // Runs after the ZPL II constructor and replaces the model name and copy limit set there.
    ModeloStr_ = "EscLabel";
    fpLimiteCopias = 99999999;
}

std::string TOrviETQEscLabel::ComandoDeteccao() {
    switch (DeteccaoEtiqueta) {
        case TOrviETQDeteccaoEtiqueta::mdeNone: return "^S(CLM,D,N";
        case TOrviETQDeteccaoEtiqueta::mdeBlackMark: return "^S(CLM,D,M";
        default: return "^S(CLM,D,W";
    }
}

std::string TOrviETQEscLabel::ComandoDimensoes() {
    std::string b;
    auto add = [&](const char* key, int value) {
        // A dimension of zero or less is omitted, leaving the printer's own setting for it.
        if (value > 0) detail::Juntar(b, std::string("^S(CLS,") + key + "," + std::to_string(Dots(value)));
    };
    add("P", Dimensoes.Largura);
    add("L", Dimensoes.Altura);
    add("C", Dimensoes.EspacoEntreEtiquetas);
    add("G", Dimensoes.EspacoEsquerda);
    return b;
}

std::string TOrviETQEscLabel::ComandoResolucao() {
    // Any DPI setting other than 300 or 600 is sent as 200.
    std::string r = DPI == TOrviETQDPI::dpi300 ? "300" : DPI == TOrviETQDPI::dpi600 ? "600" : "200";
    return "^S(CLR,R," + r + "\r\n^S(CLR,P," + r + "\r\n^S(CLR,Z," + r;
}

std::string TOrviETQEscLabel::ComandoVelocidade() {
    if (Velocidade > 14) throw Exception("Velocidade deve ser de 1 a 14");
    // Unlike ZPL II, speed 1 is sent as it is and the ceiling is 14.
    if (Velocidade < 1) return {};
    return "^S(CMP,S," + std::to_string(Velocidade);
}

std::string TOrviETQEscLabel::ConverterPaginaDeCodigo(TOrviETQPaginaCodigo p) {
    return p == TOrviETQPaginaCodigo::pce1250 ? "31" : TOrviETQZplII::ConverterPaginaDeCodigo(p);
}

std::string TOrviETQEscLabel::ComandoCor() {
    auto n = [](int v) { return std::to_string(v); };
    return "^F(C" + n(CorFrente.R()) + "," + n(CorFrente.G()) + "," + n(CorFrente.B()) + "," + n(CorFrente.Opacidade) +
           ",D," + n(CorFundo.R()) + "," + n(CorFundo.G()) + "," + n(CorFundo.B()) + "," + n(CorFundo.Opacidade) + ",D";
}

std::string TOrviETQEscLabel::ComandoCarregarImagem(const std::string& stream, std::string& nome, bool flipped,
                                                    const std::string& aTipo) {
    std::string normal = detail::NomeImagemZPL(nome, aTipo);
    // Other formats go to the ZPL II loader with the original name, which it normalises itself.
    // PNG is handled here because this dialect accepts colour images, so IsPNG suffices.
    if (normal.substr(normal.rfind('.') + 1) != "PNG")
        return TOrviETQZplII::ComandoCarregarImagem(stream, nome, flipped, aTipo);
    if (!IsPNG(stream)) throw Exception("Imagem não é PNG");
    // Assigned only after the check, so a rejected PNG leaves the caller's name untouched.
    nome = normal;
    return "^IDR:" + nome + "^FS~DYR:" + nome + ",B,P," + std::to_string(stream.size()) + ",0," + stream;
}

}  // namespace devices::labels
