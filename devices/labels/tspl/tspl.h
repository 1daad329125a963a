/*
 * Declares the TSPL dialect as a subclass of TOrviETQClass, whose overrides return command text as
 * strings. Callers work through the base interface, so the same label code can drive this class or
 * the ZPL one. Base virtuals that are not overridden here, among them ComandoImprimir,
 * ComandoDimensoes and the RFID writes, keep the base behaviour.
 */
#pragma once
// TSPL: English command words, comma-separated parameters, one command a line.
#include <devices/labels/etqclass.h>

namespace devices::labels {

class TOrviETQTspl : public TOrviETQClass {
public:
    explicit TOrviETQTspl(TOrviETQ* owner);

    std::string ComandoAbertura() override;
    std::string ComandoBackFeed() override;
    std::string ComandoGuilhotina() override;
    std::string ComandoTemperatura() override;
    std::string ComandoPaginaDeCodigo() override;
    std::string ComandoOrigemCoordenadas() override;
    std::string ComandoVelocidade() override;
    std::string ComandoLimparMemoria() override;
    std::string ComandoCopias(int numCopias) override;
    // Multipliers come horizontal first but positions come vertical first. All four are plain
    // ints, so a swapped pair compiles without a warning.
    std::string ComandoImprimirTexto(TOrviETQOrientacao aOrientacao, const std::string& aFonte, int aMultHorizontal,
                                     int aMultVertical, int aVertical, int aHorizontal, const std::string& aTexto,
                                     int aSubFonte, bool aImprimirReverso) override;
    std::string ConverterTipoBarras(TOrviTipoCodBarra tipoBarras) override;
    // The wide bar precedes the narrow one here, the reverse of ComandoLarguraBarras in the ZPL
    // class.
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
    // aNomeImagem is a non-const reference: an implementation may hand back the name under which
    // the image is stored.
    std::string ComandoCarregarImagem(const std::string& aStream, std::string& aNomeImagem, bool aFlipped,
                                      const std::string& aTipo) override;
    std::string ComandoApagarImagem(const std::string& nomeImagem) override;

private:
    // Converts to printer dots through the base class.
    int Dots(int valor) { return ConverterUnidade(TOrviETQUnidade::etqDots, valor); }
    std::string Ponto(int vertical, int horizontal);
};

}  // namespace devices::labels
