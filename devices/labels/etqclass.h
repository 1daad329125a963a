#pragma once
// TOrviETQClass: the base of the label-language drivers. A driver holds the
// printer settings, converts lengths between units and turns each drawing
// request into the command text of its language (8-bit bytes). It never
// talks to the port. The base implements no language: drawing operations
// raise "Metodo: <name> não implementada em: <ModeloStr>" and set-up
// operations return empty text.
#include <cstdint>
#include <string>

#include <platform/sys/error.h>

namespace devices::labels {

enum class TOrviETQUnidade { etqMilimetros, etqPolegadas, etqDots, etqDecimoDeMilimetros };
enum class TOrviETQDPI { dpi203, dpi300, dpi600 };
enum class TOrviETQOrientacao { orNormal, or270, or180, or90 };
enum class TOrviETQBarraExibeCodigo { becPadrao, becSIM, becNAO };
enum class TOrviETQBackFeed { bfNone, bfOn, bfOff };
enum class TOrviETQOrigem { ogNone, ogTop, ogBottom };
enum class TOrviETQPaginaCodigo { pceNone, pce437, pce850, pce852, pce860, pce1250, pce1252 };
enum class TOrviETQDeteccaoEtiqueta { mdeNone, mdeGap, mdeBlackMark };
// The symbologies a caller may ask for.
enum class TOrviTipoCodBarra {
    barEAN13, barEAN8, barSTANDARD, barINTERLEAVED, barCODE128, barCODE39, barCODE93, barUPCA, barCODABAR,
    barMSI, barCODE11
};

std::string NomeTipoCodBarra(TOrviTipoCodBarra tipo);
std::string NomeOrientacao(TOrviETQOrientacao orientacao);
std::string NomeExibeCodigo(TOrviETQBarraExibeCodigo exibe);

// A colour laid out as 0x00BBGGRR, with an opacity.
class TOrviETQCor {
public:
    std::uint8_t R() const { return r_; }
    std::uint8_t G() const { return g_; }
    std::uint8_t B() const { return b_; }
    std::uint32_t Color() const { return static_cast<std::uint32_t>(b_) << 16 | static_cast<std::uint32_t>(g_) << 8 | r_; }
    void SetR(std::uint8_t v) { r_ = v; }
    void SetG(std::uint8_t v) { g_ = v; }
    void SetB(std::uint8_t v) { b_ = v; }
    void SetColor(std::uint32_t c) {
        r_ = c & 0xFF;
        g_ = (c >> 8) & 0xFF;
        b_ = (c >> 16) & 0xFF;
    }
    std::uint8_t Opacidade = 0;
    void Clear() {
        SetColor(0);
        Opacidade = 0;
    }

private:
    std::uint8_t r_ = 0, g_ = 0, b_ = 0;
};

// Label size in the driver's unit; -1 is "not set".
struct TOrviETQDimensoes {
    int Largura = -1, Altura = -1, EspacoEntreEtiquetas = -1, EspacoEsquerda = -1;
    void Clear() { *this = TOrviETQDimensoes{}; }
};

// Length conversion in floating point between two units at a resolution.
double ConverterUnidadeDPI(TOrviETQUnidade de, TOrviETQUnidade para, TOrviETQDPI dpi, double valor);

class TOrviETQ;

class TOrviETQClass {
public:
    // Throws "Essa Classe deve ser instanciada por TOrviETQ" without an owner.
    explicit TOrviETQClass(TOrviETQ* owner);
    virtual ~TOrviETQClass() = default;
    TOrviETQClass(const TOrviETQClass&) = delete;
    TOrviETQClass& operator=(const TOrviETQClass&) = delete;

    virtual int ConverterUnidade(TOrviETQUnidade unidade, int valor);
    virtual std::string ComandoAbertura() { return {}; }
    virtual std::string ComandoBackFeed() { return {}; }
    virtual std::string ComandoDeteccao() { return {}; }
    virtual std::string ComandoGuilhotina() { return {}; }
    virtual std::string ComandoDimensoes() { return {}; }
    virtual std::string ComandoUnidade() { return {}; }
    virtual std::string ComandoTemperatura() { return {}; }
    virtual std::string ComandoPaginaDeCodigo() { return {}; }
    virtual std::string ComandoResolucao() { return {}; }
    virtual std::string ComandoOrigemCoordenadas() { return {}; }
    virtual std::string ComandoVelocidade() { return {}; }
    virtual std::string ConverterQRCodeErrorLevel(int errorLevel);
    virtual std::string TratarComandoAntesDeEnviar(const std::string& aCmd);
    virtual std::string ComandoLimparMemoria() { return {}; }
    virtual std::string ComandoCopias(int numCopias);
    virtual std::string ComandoImprimir() { return {}; }
    virtual std::string ComandoAvancarEtiqueta(int) { return {}; }
    virtual std::string ComandosIniciarEtiqueta();
    virtual std::string ComandosFinalizarEtiqueta(int numCopias, int aAvancoEtq);
    virtual std::string ComandoImprimirTexto(TOrviETQOrientacao aOrientacao, const std::string& aFonte,
                                             int aMultHorizontal, int aMultVertical, int aVertical, int aHorizontal,
                                             const std::string& aTexto, int aSubFonte, bool aImprimirReverso);
    virtual std::string ConverterTipoBarras(TOrviTipoCodBarra tipoBarras);
    virtual std::string ComandoImprimirBarras(TOrviETQOrientacao aOrientacao, const std::string& aTipoBarras,
                                              int aBarraLarga, int aBarraFina, int aVertical, int aHorizontal,
                                              const std::string& aTexto, int aAlturaBarras,
                                              TOrviETQBarraExibeCodigo aExibeCodigo);
    virtual std::string ComandoImprimirQRCode(int aVertical, int aHorizontal, const std::string& aTexto,
                                              int aLarguraModulo, int aErrorLevel, int aTipo);
    virtual std::string ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura);
    virtual std::string ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura,
                                             int aEspVertical, int aEspHorizontal, int aCanto);
    virtual std::string ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal,
                                              const std::string& aNomeImagem);
    // aStream holds the image bytes; aNomeImagem may come back normalised.
    virtual std::string ComandoCarregarImagem(const std::string& aStream, std::string& aNomeImagem, bool aFlipped,
                                              const std::string& aTipo);
    virtual std::string ComandoApagarImagem(const std::string& nomeImagem);
    virtual std::string ComandoGravaRFIDHexaDecimal(const std::string& aValue);
    virtual std::string ComandoGravaRFIDASCII(const std::string& aValue);

    const std::string& ModeloStr() const { return ModeloStr_; }
    int LimiteCopias() const { return fpLimiteCopias; }

    bool LimparMemoria = true;
    TOrviETQOrigem Origem = TOrviETQOrigem::ogNone;
    TOrviETQDeteccaoEtiqueta DeteccaoEtiqueta = TOrviETQDeteccaoEtiqueta::mdeGap;
    TOrviETQBackFeed BackFeed = TOrviETQBackFeed::bfNone;
    bool Guilhotina = false;
    TOrviETQPaginaCodigo PaginaDeCodigo = TOrviETQPaginaCodigo::pceNone;
    TOrviETQUnidade Unidade = TOrviETQUnidade::etqDecimoDeMilimetros;
    int Temperatura = 10;
    int Velocidade = -1;
    TOrviETQDPI DPI = TOrviETQDPI::dpi203;
    int Avanco = 0;
    TOrviETQCor CorFrente;
    TOrviETQCor CorFundo;
    TOrviETQDimensoes Dimensoes;

protected:
    [[noreturn]] void NaoImplementado(const std::string& metodo) const;
    // The line break the language wants on the wire.
    virtual std::string QuebraDeLinha() const { return "\n"; }
    TOrviETQ& Owner() const { return *fpOwner; }

    std::string ModeloStr_ = "Não Definida";
    int fpLimiteCopias = 999;

private:
    TOrviETQ* fpOwner;
};

namespace detail {
// Joins a command to a block: empty commands are skipped, CR LF between.
void Juntar(std::string& bloco, const std::string& comando);
// n written with leading zeros to width digits.
std::string Zeros(long long n, int width);
// Letters and digits only, at most len characters, upper case.
std::string SoAlfaNumerico(const std::string& text, std::size_t len);
std::string Maiusculas(std::string text);
// The last three characters of a type text, upper case (fallback when empty).
std::string TipoImagem(const std::string& aTipo, const std::string& fallback);
}  // namespace detail

}  // namespace devices::labels
