/*
 * Declares the ZPL II command generator and the EscLabel variant derived from it. The ZPL II class
 * splits a label field into small virtual fragments for position, font, colour, bar code and box,
 * and its print overrides join them. EscLabel therefore changes the output of inherited print
 * methods by overriding a fragment such as ComandoCor. Settings such as Guilhotina and
 * LimparMemoria are inherited state, read when a command is built, so they must be set before the
 * call.
 */
#pragma once
// ZPL II, and the EscLabel dialect built on it.
#include <devices/labels/etqclass.h>

namespace devices::labels {

class TOrviETQZplII : public TOrviETQClass {
public:
    explicit TOrviETQZplII(TOrviETQ* owner);

    // ComandoPaginaDeCodigo calls this virtually, so a dialect can change one number and defer to
    // this version for the rest.
    virtual std::string ConverterPaginaDeCodigo(TOrviETQPaginaCodigo pagina);
    virtual std::string ComandoLarguraBarras(int barraFina, int barraLarga, int altura);
    virtual std::string ComandoCoordenadas(int vertical, int horizontal);
    virtual std::string ComandoReverso(bool reverso);
    // The first multiplier is written first after the orientation. ComandoImprimirTexto
    // deliberately passes its horizontal value in that place, so check both methods before
    // reordering parameters.
    virtual std::string ComandoFonte(const std::string& fonte, int multVertical, TOrviETQOrientacao orientacao,
                                     int multHorizontal);
    // Empty because plain ZPL II has no colour here; the text, bar code, QR code, line and box
    // methods insert it regardless, as the hook for EscLabel. Images do not use it.
    virtual std::string ComandoCor() { return {}; }
    virtual std::string ComandoTipoBarras(const std::string& tipo, TOrviETQOrientacao orientacao,
                                          TOrviETQBarraExibeCodigo exibe, int altura);
    // Height precedes width here, although the command carries width first. The result already
    // ends in ^FS.
    virtual std::string ComandoCaixa(int altura, int largura, int canto, int espessura);
    virtual std::string CalcularCRC16(const std::string& texto);

    std::string ComandoAbertura() override { return "^XA"; }
    std::string ComandoBackFeed() override;
    // Always sends a mode: C for the cutter, T for tear-off, so switching the cutter off also
    // reaches the printer.
    std::string ComandoGuilhotina() override { return Guilhotina ? "^MMC" : "^MMT"; }
    std::string ComandoTemperatura() override;
    std::string ComandoPaginaDeCodigo() override;
    std::string ComandoOrigemCoordenadas() override;
    std::string ComandoVelocidade() override;
    std::string ComandoLimparMemoria() override { return "^MCY"; }
    std::string ComandoCopias(int numCopias) override;
    std::string ComandoImprimir() override { return "^XZ"; }
    // The distance is not carried in the command: 1 and 50 both give a single ^PH, while zero or
    // less gives nothing.
    std::string ComandoAvancarEtiqueta(int aAvancoEtq) override { return aAvancoEtq <= 0 ? "" : "^PH"; }
    std::string ComandoImprimirTexto(TOrviETQOrientacao aOrientacao, const std::string& aFonte, int aMultHorizontal,
                                     int aMultVertical, int aVertical, int aHorizontal, const std::string& aTexto,
                                     int aSubFonte, bool aImprimirReverso) override;
    std::string ConverterTipoBarras(TOrviTipoCodBarra tipoBarras) override;
    std::string ComandoImprimirBarras(TOrviETQOrientacao aOrientacao, const std::string& aTipoBarras, int aBarraLarga,
                                      int aBarraFina, int aVertical, int aHorizontal, const std::string& aTexto,
                                      int aAlturaBarras, TOrviETQBarraExibeCodigo aExibeCodigo) override;
    std::string ComandoImprimirQRCode(int aVertical, int aHorizontal, const std::string& aTexto, int aLarguraModulo,
                                      int aErrorLevel, int aTipo) override;
    std::string ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura) override;
    std::string ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura, int aEspVertical,
                                     int aEspHorizontal, int aCanto) override;
    std::string ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal,
                                      const std::string& aNomeImagem) override;
    std::string ComandoCarregarImagem(const std::string& aStream, std::string& aNomeImagem, bool aFlipped,
                                      const std::string& aTipo) override;
    std::string ComandoApagarImagem(const std::string& nomeImagem) override;
    // H marks the value as hexadecimal, A in the next method as ASCII text.
    std::string ComandoGravaRFIDHexaDecimal(const std::string& aValue) override { return "^RFW,H^FD" + aValue + "^FS"; }
    std::string ComandoGravaRFIDASCII(const std::string& aValue) override { return "^RFW,A^FD" + aValue + "^FS"; }

protected:
    std::string QuebraDeLinha() const override { return "\r\n"; }
    // "R:" when memory is cleared at each label, else "E:".
    std::string Dispositivo() const { return LimparMemoria ? "R:" : "E:"; }
    // Not const, so const methods such as Dispositivo cannot call it.
    int Dots(int valor) { return ConverterUnidade(TOrviETQUnidade::etqDots, valor); }
};

// Inherits the ^XA to ^XZ framing and field composition of ZPL II, and sends its printer setup as
// ^S commands.
class TOrviETQEscLabel : public TOrviETQZplII {
public:
    explicit TOrviETQEscLabel(TOrviETQ* owner);

    std::string ComandoDeteccao() override;
    std::string ComandoDimensoes() override;
    // Returns an empty string so that the ZPL II ~SD command is not sent; the 0 to 30 range check
    // is skipped with it.
    std::string ComandoTemperatura() override { return {}; }
    std::string ComandoResolucao() override;
    std::string ComandoVelocidade() override;
    std::string ConverterPaginaDeCodigo(TOrviETQPaginaCodigo pagina) override;
    std::string ComandoCor() override;
    std::string ComandoCarregarImagem(const std::string& aStream, std::string& aNomeImagem, bool aFlipped,
                                      const std::string& aTipo) override;
    // Both RFID writes produce nothing in this dialect, and the value is dropped without an error.
    std::string ComandoGravaRFIDHexaDecimal(const std::string&) override { return {}; }
    std::string ComandoGravaRFIDASCII(const std::string&) override { return {}; }
};

namespace detail {
// ^FD field data with ZPL escapes (and ^FH\ when any was needed).
std::string CampoZPL(const std::string& texto);
// NAME.EXT: name of letters and digits (8), extension from the name, the type or "GRF".
std::string NomeImagemZPL(const std::string& nome, const std::string& tipo);
}  // namespace detail

}  // namespace devices::labels
