/*
 * Turns the base's settings and drawing requests into PPLA command text. Drawing records are made
 * of fixed-width fields with the free text or name last, so the range checks that throw also keep
 * each field at its width. Posicao scales coordinates through UnidadePPLA, whose result must agree
 * with the unit announced by ComandoUnidade. fImprimirReverso carries the print style from one
 * text to the next, so text records must be sent in the order they were built.
 */
#include "ppla.h"

#include <devices/labels/imagem.h>

namespace devices::labels {

using platform::sys::Exception;
using detail::Zeros;

namespace {

const std::string STX = "\x02";

std::string Orientacao(TOrviETQOrientacao o) {
    switch (o) {
        case TOrviETQOrientacao::or270: return "2";
        case TOrviETQOrientacao::or180: return "3";
        case TOrviETQOrientacao::or90: return "4";
        default: return "1";
    }
}

// 0..9 as the digit, 10..23 as "A".."N".
std::string Multiplicador(int m) {
    if (m < 0 || m > 23) throw Exception("Informe um valor entre 0 e 24");
    return std::string(1, static_cast<char>(m <= 9 ? '0' + m : m + 55));
}

// Loading, printing and deleting an image all pass the name through here, so the same input leads
// to the same stored name.
std::string Nome(const std::string& nome) { return detail::SoAlfaNumerico(nome, 16); }

// Zeros doesn't shorten a long number, so the check is what holds the field to three digits.
std::string Tres(int value, const char* message) {
    if (value < 0 || value > 999) throw Exception(message);
    return Zeros(value, 3);
}

}  // namespace

// Replaces base defaults: the unit becomes millimetres instead of tenths, and the copy limit of
// 9999 matches the four digits written by ComandoCopias.
TOrviETQPpla::TOrviETQPpla(TOrviETQ* owner) : TOrviETQClass(owner) {
    ModeloStr_ = "PPLA";
    fpLimiteCopias = 9999;
    Unidade = TOrviETQUnidade::etqMilimetros;
}

// Scales to hundredths of an inch when Unidade is inches and to tenths of a millimetre otherwise:
// 2 inches give 200 and 5 mm give 50. Tenths of a millimetre pass through unchanged.
int TOrviETQPpla::UnidadePPLA(int v) {
    switch (Unidade) {
        case TOrviETQUnidade::etqMilimetros: return v * 10;
        case TOrviETQUnidade::etqPolegadas: return v * 100;
        case TOrviETQUnidade::etqDots: return ConverterUnidade(TOrviETQUnidade::etqMilimetros, v) * 10;
        default: return v;
    }
}

// The limits apply after scaling, so in millimetres 999 is the largest value accepted, since 1000
// becomes 10000. Vertical 5 mm and horizontal 20 mm give "00500200".
std::string TOrviETQPpla::Posicao(int vertical, int horizontal) {
    int v = UnidadePPLA(vertical), h = UnidadePPLA(horizontal);
    if (v < 0 || v > 9999) throw Exception("Vertical deve ser de 0 a 9999");
    if (h < 0 || h > 9999) throw Exception("Horizontal deve ser de 0 a 9999");
    return Zeros(v, 4) + Zeros(h, 4);
}

std::string TOrviETQPpla::ComandoAbertura() { return STX + "L"; }
std::string TOrviETQPpla::ComandoGuilhotina() { return STX + "V" + (Guilhotina ? "1" : "0"); }
std::string TOrviETQPpla::ComandoUnidade() { return STX + (Unidade == TOrviETQUnidade::etqPolegadas ? "n" : "m"); }

// Zero is valid but produces no command, and Juntar then leaves it out of the block.
std::string TOrviETQPpla::ComandoTemperatura() {
    if (Temperatura < 0 || Temperatura > 20) throw Exception("Temperatura deve ser de 0 a 20");
    return Temperatura == 0 ? "" : "H" + Zeros(Temperatura, 2);
}

std::string TOrviETQPpla::ComandoPaginaDeCodigo() {
    if (PaginaDeCodigo == TOrviETQPaginaCodigo::pceNone) return {};
    return STX + "KI<" + (PaginaDeCodigo == TOrviETQPaginaCodigo::pce437 ? "0" : "2");
}

// Speeds 1 to 4 become "PA" to "PD". Anything below 1, such as the default -1, sends nothing.
std::string TOrviETQPpla::ComandoVelocidade() {
    if (Velocidade > 4) throw Exception("Velocidade deve ser de 1 a 4 ");
    if (Velocidade < 1) return {};
    return std::string("P") + static_cast<char>('A' + Velocidade - 1);
}

std::string TOrviETQPpla::ComandoLimparMemoria() { return STX + "Q"; }

std::string TOrviETQPpla::ComandoCopias(int numCopias) {
    // Called only for its range check, which throws; the empty text it returns is dropped.
    TOrviETQClass::ComandoCopias(numCopias);
    return "Q" + Zeros(numCopias, 4);
}

std::string TOrviETQPpla::ComandoAvancarEtiqueta(int avanco) { return avanco < 1 ? "" : STX + "f" + Zeros(avanco, 3); }

// The limit follows from the offset: 779 + 220 is 999, the most that fits the three digits of
// ComandoAvancarEtiqueta. An advance of 0 goes out as "f220".
std::string TOrviETQPpla::ComandosFinalizarEtiqueta(int numCopias, int aAvancoEtq) {
    if (aAvancoEtq < 0 || aAvancoEtq > 779) throw Exception("Avanço de Etiquetas deve ser de 0 a 779");
    return TOrviETQClass::ComandosFinalizarEtiqueta(numCopias, aAvancoEtq + 220);
}

std::string TOrviETQPpla::ComandoImprimirTexto(TOrviETQOrientacao o, const std::string& aFonte, int mh, int mv, int v,
                                               int h, const std::string& texto, int subFonte, bool reverso) {
    if (texto.size() > 255) throw Exception("Tamanho máximo para o texto 255 caracteres");
    // Only the first character of the font name counts, and an empty name means font 0.
    char fonte = aFonte.empty() ? '0' : aFonte[0];
    if (fonte < '0' || fonte > '9') throw Exception("Fonte deve ser de 0 a 9");
    std::string sub = "000";
    if (fonte == '9') {
        if (subFonte < 0 || subFonte > 999) throw Exception("Subfonte deve ser de 0 a 999");
        sub = Zeros(subFonte, 3);
    }
    // Normal orientation, font 2, multipliers 1 and 1 at 5 mm by 20 mm with text "ABC" give
    // "121100000500200ABC". Building the record before the style switch matters: if a check throws
    // here, fImprimirReverso still holds the style last written.
    std::string record = Orientacao(o) + fonte + Multiplicador(mh) + Multiplicador(mv) + sub + Posicao(v, h) + texto;
    std::string prefix;
    // The style command is written only when the style changes, on a line of its own ahead of the
    // record. Later texts of the same style rely on it.
    if (reverso != fImprimirReverso) {
        fImprimirReverso = reverso;
        prefix = std::string(reverso ? "A5" : "A1") + "\r\n";
    }
    return prefix + record;
}

// A type without a letter here, such as barCODE11, gives an empty text instead of throwing.
std::string TOrviETQPpla::ConverterTipoBarras(TOrviTipoCodBarra t) {
    switch (t) {
        case TOrviTipoCodBarra::barEAN13: return "F";
        case TOrviTipoCodBarra::barEAN8: return "G";
        case TOrviTipoCodBarra::barINTERLEAVED: return "D";
        case TOrviTipoCodBarra::barCODE128: return "E";
        case TOrviTipoCodBarra::barCODE39: return "A";
        case TOrviTipoCodBarra::barCODE93: return "O";
        case TOrviTipoCodBarra::barUPCA: return "B";
        case TOrviTipoCodBarra::barCODABAR: return "I";
        case TOrviTipoCodBarra::barMSI: return "K";
        default: return {};
    }
}

std::string TOrviETQPpla::ComandoImprimirBarras(TOrviETQOrientacao o, const std::string& tipo, int larga, int fina,
                                                int v, int h, const std::string& texto, int altura,
                                                TOrviETQBarraExibeCodigo exibe) {
    // The letter's case is set by exibe, whatever case the caller passed. becPadrao acts like
    // becSIM, and only becNAO gives lower case.
    char t = tipo.empty() ? 'a' : tipo[0];
    // Upper case prints the human-readable line.
    t = exibe == TOrviETQBarraExibeCodigo::becNAO ? static_cast<char>(std::tolower(static_cast<unsigned char>(t)))
                                                  : static_cast<char>(std::toupper(static_cast<unsigned char>(t)));
    if (!((t >= 'A' && t <= 'T') || (t >= 'a' && t <= 't')))
        throw Exception("Tipo Cod.Barras deve ser de \"A\" a \"T\"");
    std::string barras = Multiplicador(larga) + Multiplicador(fina);
    // Checked after scaling, so in millimetres the tallest bar accepted is 99, written as "990".
    std::string alt = Tres(UnidadePPLA(altura), "Altura Barras deve ser de 0 a 999");
    // Text past 255 bytes is cut here, whereas ComandoImprimirTexto throws for it.
    return Orientacao(o) + t + barras + alt + Posicao(v, h) + texto.substr(0, std::min<std::size_t>(255, texto.size()));
}

std::string TOrviETQPpla::ComandoImprimirQRCode(int v, int h, const std::string& texto, int modulo, int errorLevel,
                                                int tipo) {
    // One module size fills both multiplier fields. Module 4 at 5 mm by 20 mm with tipo 2 and
    // error level 1 gives "1W1D44000005002002,MA," and then the text.
    std::string m = Multiplicador(modulo);
    return "1W1D" + m + m + "000" + Posicao(v, h) + std::to_string(tipo) + "," + ConverterQRCodeErrorLevel(errorLevel) +
           "A," + texto;
}

std::string TOrviETQPpla::ComandoImprimirLinha(int v, int h, int largura, int altura) {
    std::string w = Tres(largura, "Largura deve ser de 0 a 999");
    std::string a = Tres(altura, "Altura deve ser de 0 a 999");
    return "1X11000" + Posicao(v, h) + "L" + w + a;
}

std::string TOrviETQPpla::ComandoImprimirCaixa(int v, int h, int largura, int altura, int espV, int espH, int) {
    std::string w = Tres(largura, "Largura deve ser de 0 a 999");
    std::string a = Tres(altura, "Altura deve ser de 0 a 999");
    std::string eh = Tres(espH, "Espessura Horizontal deve ser de 0 a 999");
    std::string ev = Tres(espV, "Espessura Vertical deve ser de 0 a 999");
    // The horizontal thickness goes out before the vertical one, the reverse of the parameter
    // order.
    return "1X11000" + Posicao(v, h) + "B" + w + a + eh + ev;
}

std::string TOrviETQPpla::ComandoImprimirImagem(int mult, int v, int h, const std::string& nome) {
    // Zero and negative values are taken as 1, and 99 is the most that the two-digit field holds.
    if (mult < 2) mult = 1;
    if (mult >= 100) throw Exception("Multiplicador Imagem deve ser de 0 a 99");
    return "1Y" + Zeros(mult, 2) + "000" + Posicao(v, h) + Nome(nome);
}

// Produces a header line with the format letter and the name, then the image data. A BMP is
// rewritten as hexadecimal rows, while PCX, IMG and HEX contents are passed on as received.
std::string TOrviETQPpla::ComandoCarregarImagem(const std::string& stream, std::string& nome, bool flipped,
                                                const std::string& aTipo) {
    std::string tipo = detail::TipoImagem(aTipo, "BMP");
    char formato = 0;
    std::string dados;
    if (tipo == "PCX") {
        if (!IsPCXMonocromatico(stream)) throw Exception("Imagem não é PCX Monocromática");
        formato = 'p';
    } else if (tipo == "BMP") {
        if (!IsBMPMonocromatico(stream)) throw Exception("Imagem não é BMP Monocromática");
        formato = 'F';
        // Hexadecimal rows, the bottom of the picture first.
        TRasterMono r = BMPMonoParaRaster(stream, !flipped);
        for (auto row = r.Linhas.rbegin(); row != r.Linhas.rend(); ++row) {
            // The row length is one raw byte shown as two hex digits, so 13 bytes per row give
            // "0D".
            std::string len = HexMaiusculo(std::string(1, static_cast<char>(r.BytesPorLinha)));
            dados += "80" + len + HexMaiusculo(*row) + "\r";
        }
        dados += "FFFF\r";
    } else if (tipo == "IMG") {
        formato = 'i';
    } else if (tipo == "HEX") {
        formato = 'F';
    } else {
        throw Exception("Formato de Imagem deve ser: BMP, PCX, IMG ou HEX, e Monocromática");
    }
    // Subtracting 32 makes an ASCII letter upper case: a flipped PCX goes out as 'P' and an IMG as
    // 'I'. 'F' is upper case already and stays the same.
    if (flipped && formato >= 'a' && formato <= 'z') formato = static_cast<char>(formato - 32);
    if (tipo != "BMP") dados = stream;
    // Written back through the reference, so the caller gets the name as it was sent to the
    // printer.
    nome = Nome(nome);
    return STX + "IA" + formato + nome + "\r" + dados;
}

std::string TOrviETQPpla::ComandoApagarImagem(const std::string& nome) {
    // Must be tested on the raw name, because Nome would strip the asterisk and leave an empty
    // name.
    if (nome == "*") return STX + "qA";
    return STX + "xAG" + Nome(nome) + "\r";
}

}  // namespace devices::labels
