/*
 * Declares the driver that turns label calls into PPLA command text. A caller gets strings back;
 * the start, drawing and finish commands each have their own override of the base class.
 * Coordinates pass through two private helpers for unit and digit layout. The driver carries state
 * between text calls, so the order of those calls affects the output.
 */
#pragma once
// PPLA: fixed-width record lines in STX mode.
#include <devices/labels/etqclass.h>

namespace devices::labels {

class TOrviETQPpla : public TOrviETQClass {
public:
    explicit TOrviETQPpla(TOrviETQ* owner);

    std::string ComandoAbertura() override;
    std::string ComandoGuilhotina() override;
    std::string ComandoUnidade() override;
    std::string ComandoTemperatura() override;
    std::string ComandoPaginaDeCodigo() override;
    // Constant: the DPI setting has no influence on this command.
    std::string ComandoResolucao() override { return "D11"; }
    std::string ComandoVelocidade() override;
    std::string ComandoLimparMemoria() override;
    std::string ComandoCopias(int numCopias) override;
    std::string ComandoImprimir() override { return "E"; }
    std::string ComandoAvancarEtiqueta(int aAvancoEtq) override;
    // Overridden because the order is copies, print, then feed. The feed value is offset by 220,
    // so 600 goes out as f820.
    std::string ComandosFinalizarEtiqueta(int numCopias, int aAvancoEtq) override;
    std::string ComandoImprimirTexto(TOrviETQOrientacao aOrientacao, const std::string& aFonte, int aMultHorizontal,
                                     int aMultVertical, int aVertical, int aHorizontal, const std::string& aTexto,
                                     int aSubFonte, bool aImprimirReverso) override;
    std::string ConverterTipoBarras(TOrviTipoCodBarra tipoBarras) override;
    // The letter case of the type carries the readable-text choice: becSIM gives F and becNAO
    // gives f, whichever case was passed.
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

protected:
    std::string QuebraDeLinha() const override { return "\r"; }

private:
    // Brings a measure from the label's unit to tenths of a millimetre; 80 dots at 203 dpi become
    // 100.
    int UnidadePPLA(int valor);
    std::string Posicao(int vertical, int horizontal);

    // Reverse mode last put into the output. A text call emits a mode record just when its own
    // flag differs from this.
    bool fImprimirReverso = false;
};

}  // namespace devices::labels
